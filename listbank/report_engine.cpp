/*
 * Sends report lines to the printer, steps through the stock positions and runs a report so that a
 * printer left wide or condensed is set back afterwards. Text is gathered in a line, and finished
 * lines and raw bytes both leave through Send. The sink notes width and condensed print in the
 * report context, which RunGuardedReport reads once the report is over.
 */
#include "listbank/report_engine.h"

#include "frame/data/stock_files.h"
#include "frame/text/number_text.h"
#include "frame/ui/error_handler.h"

namespace listbank {

PrinterSink::PrinterSink(ReportContext& rc, int fileNumber)
    : rc_(rc),
      fileNumber_(fileNumber),
      line_([this](const std::string& line) { Send(frame::PrinterLine(line)); }) {
    rc_.files.openDevice(fileNumber_, "LPT1:");
}

PrinterSink::~PrinterSink() {
    // A destructor that throws ends the program, so an error on closing is dropped.
    try {
        rc_.files.close(fileNumber_);
    } catch (...) {
    }
}

void PrinterSink::Send(const std::string& bytes) { frame::PrinterWrite(rc_, fileNumber_, bytes); }

PrinterSink& PrinterSink::Text(std::string_view text) {
    line_.text(text);
    return *this;
}

PrinterSink& PrinterSink::Number(float value) {
    line_.number(value);
    return *this;
}
PrinterSink& PrinterSink::Number(double value) {
    line_.number(value);
    return *this;
}
PrinterSink& PrinterSink::Number(int value) {
    line_.number(static_cast<int32_t>(value));
    return *this;
}

PrinterSink& PrinterSink::Format(std::string_view templ,
                                 std::initializer_list<frame::TemplateValue> values) {
    line_.format(templ, values);
    return *this;
}

PrinterSink& PrinterSink::At(int column) {
    line_.at(column);
    return *this;
}

void PrinterSink::EndLine() { line_.end(); }

void PrinterSink::Line(std::string_view text) {
    Text(text);
    EndLine();
}

void PrinterSink::EmptyLine() { EndLine(); }

void PrinterSink::ControlLine(char byte) {
    Text(std::string(1, byte));
    EndLine();
    // The flag changes after the byte is sent, so a send that throws leaves it as it was; the form
    // feed changes neither flag.
    if (byte == '\x0f') rc_.printerCondensed = true;
    if (byte == '\x12') rc_.printerCondensed = false;
}

void PrinterSink::Raw(std::string_view bytes) { Send(std::string(bytes)); }

void PrinterSink::SetWidth(int width) {
    width_ = width;
    rc_.printerWide = width != 80;
}

bool StockNumberWalk::Next() {
    // With NextRecordNumber 5 the walk gives positions 1 to 4; at the end position_ stays put, so
    // further calls return false too.
    if (position_ + 1 >= index_.NextRecordNumber ||
        static_cast<size_t>(position_ + 1) >= index_.entries.size())
        return false;
    ++position_;
    const int32_t r = index_.at(position_);
    // An entry out of range still counts as a position: Next returns true and Record gives 0,
    // which the caller has to skip.
    record_ = (r >= 1 && r < index_.NextRecordNumber) ? r : 0;
    return true;
}

std::unique_ptr<ItemSource> MakeItemSource(ReportContext& rc) {
    if (rc.profile.makeItemSource) return rc.profile.makeItemSource(rc);
    return std::make_unique<StockNumberWalk>(rc.stockIndex);
}

void ReadItem(ReportContext& rc, int32_t record) {
    // The calls below get no record number, so it is stored first; each unpack follows its read.
    rc.stockState.StockRecordNumber = record;
    frame::ReadStockNumber(rc);
    frame::UnpackStockNumber(rc);
    frame::ReadStockRecord(rc);
    frame::UnpackStockRecord(rc);
}

float OnHand(const frame::StockRecord& stock) {
    return stock.QuantityOnHand - stock.UnpostedQuantitySold;
}

bool BeginsWith(std::string_view field, std::string_view text) {
    return text.size() <= field.size() && field.substr(0, text.size()) == text;
}

bool StopKeyPressed(ReportContext& rc, char stopKey) {
    const platform::Key key = rc.con.pollKey();
    return key.size() == 1 && key[0] == stopKey;
}

void RunGuardedReport(ReportContext& rc, const std::function<void()>& report) {
    // Cleared first, so that only this report's own printing can call for the reset below.
    rc.printerWide = false;
    rc.printerCondensed = false;
    frame::ResumeAfterModuleCall(rc, report);
    if (!rc.printerWide && !rc.printerCondensed) return;
    rc.printerWide = false;
    rc.printerCondensed = false;
    // The printer that failed the report may fail again: no question, the menu comes back.
    ++rc.localTraps;
    try {
        PrinterSink printer(rc);
        printer.SetWidth(80);
        printer.ControlLine('\x12');
    } catch (const platform::RunTimeError&) {
    }
    --rc.localTraps;
}

}  // namespace listbank

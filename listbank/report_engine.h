#pragma once
// The engine every report of the report printers runs on: the printer sink on LPT1:,
// the page counter, the item source that walks the stock, and the stop-key poll.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "frame/text/print_template.h"
#include "frame/text/printed_line.h"
#include "listbank/report_context.h"

namespace listbank {

constexpr int kPrinterFile = 3;

// Printed lines on the first parallel printer. A line is built with Text, Number and At
// and sent with EndLine as its bytes and CR LF, through the frame's printer write so the
// printer question of the general handler works.
class PrinterSink {
  public:
    // Opens "LPT1:" on fileNumber; the destructor closes it.
    explicit PrinterSink(ReportContext& rc, int fileNumber = kPrinterFile);
    ~PrinterSink();
    PrinterSink(const PrinterSink&) = delete;
    PrinterSink& operator=(const PrinterSink&) = delete;

    PrinterSink& Text(std::string_view text);
    // A number without a template: its number text and one blank.
    PrinterSink& Number(float value);
    PrinterSink& Number(double value);
    PrinterSink& Number(int value);
    // Values through a print template.
    PrinterSink& Format(std::string_view templ, std::initializer_list<frame::TemplateValue> values);
    // Moves to print column `column`; a line already past it is ended first.
    PrinterSink& At(int column);
    void EndLine();
    void Line(std::string_view text);
    void EmptyLine();
    // The byte on a line of its own: the form feed 12, condensed 15, normal 18.
    void ControlLine(char byte);
    void FormFeed() { ControlLine('\x0c'); }
    // Bytes as they are, with no line end (printer set-up codes).
    void Raw(std::string_view bytes);
    // The printer's line width: recorded, nothing is sent.
    void SetWidth(int width);
    int Width() const { return width_; }
    // The column the next text goes to.
    int Column() const { return line_.column(); }

  private:
    void Send(const std::string& bytes);
    ReportContext& rc_;
    int fileNumber_;
    frame::PrintedLine line_;
    int width_ = 80;
};

// Lines on the current page and the page number; when a page is full is the report's
// own rule: the count reaching its limit, or exceeding it.
struct PageCounter {
    enum class Rule { Reaches, Exceeds };
    Rule rule = Rule::Reaches;
    float limit = 54;
    float PageNumber = 0;
    float LineCount = 0;

    bool Full() const { return rule == Rule::Reaches ? LineCount >= limit : LineCount > limit; }
};

// The positions a report walks. Each position names a record number, or 0 when it names
// none that can be read (a terminated entry, a record outside 1..N-1).
class ItemSource {
  public:
    virtual ~ItemSource() = default;
    // Back to before the first position.
    virtual void Restart() = 0;
    // The next position; false after the last.
    virtual bool Next() = 0;
    virtual int32_t Record() const = 0;
};

// The stock-number order: StockIndex positions 1..N-1.
class StockNumberWalk : public ItemSource {
  public:
    explicit StockNumberWalk(const frame::RecordIndex& index) : index_(index) {}
    void Restart() override { position_ = 0; }
    bool Next() override;
    int32_t Record() const override { return record_; }

  private:
    const frame::RecordIndex& index_;
    int32_t position_ = 0;
    int32_t record_ = 0;
};

// The item source of the program's profile (stock-number order when it has none).
std::unique_ptr<ItemSource> MakeItemSource(ReportContext& rc);

// Reads the stock number and stock record of record r into the stock variables.
void ReadItem(ReportContext& rc, int32_t record);
// On hand: QuantityOnHand - UnpostedQuantitySold.
float OnHand(const frame::StockRecord& stock);
// True when field begins with text; a text longer than the field never matches.
bool BeginsWith(std::string_view field, std::string_view text);

// Reads the keyboard without waiting; true when the key read is the stop key.
bool StopKeyPressed(ReportContext& rc, char stopKey);

// A report module under its own trap: a run-time error inside it shows its error line
// and waits for a key; a printer left condensed or wide then gets width 80 and the byte
// 18 once (errors of that ignored). The report menu comes back either way.
void RunGuardedReport(ReportContext& rc, const std::function<void()>& report);

}  // namespace listbank

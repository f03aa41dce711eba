// Item look-up for invoice lines and the scanner download.
#include "tillslip/item_lookup.h"

#include "frame/data/stock_files.h"
#include "frame/data/stock_index.h"
#include "frame/text/number_text.h"
#include "frame/text/print_template.h"
#include "frame/ui/screen_frame.h"
#include "platform/runtime_error.h"
#include "tillslip/department_window.h"
#include "tillslip/invoice_screen.h"
#include "tillslip/invoice_totals.h"
#include "tillslip/stock_window.h"
#include "tillslip/till_shell.h"

namespace tillslip {

bool SalePriceInForce(const frame::StockRecord& item, const std::string& programDate) {
    // Only the start date is tested, so a sale price that has started stays in force until the
    // stored price is 0.
    if (item.SalePrice == 0) return false;
    // The two dates compared as YY/MM/DD texts by character code; a blank start
    // orders before every date.
    return frame::DateOrderKey(item.SaleStartDate) <= frame::DateOrderKey(programDate);
}

// StockRecordNumber must name the record and the line must hold its quantity before the call,
// since the line total is worked from both. The stock number is left to the caller, and an earlier
// discount on the line is dropped.
void FillLineFromStock(TillContext& ctx, bool show) {
    frame::ReadStockRecord(ctx);
    frame::UnpackStockRecord(ctx);
    const frame::StockRecord& item = ctx.stockState.stock;
    InvoiceLine& line = ctx.InvoiceLines[ctx.CurrentLine];
    line.LineDescription1 = item.Description1;
    line.LineDescription2 = item.Description2;
    line.LineUnitPrice = item.RetailPrice;
    line.LineDepartment = item.DepartmentName;
    // Sales not yet posted are taken off: 10 on hand with 3 unposted gives 7.
    line.LineInStock = item.QuantityOnHand - item.UnpostedQuantitySold;
    DefaultLineTaxFlag(ctx);
    line.LineListPrice = line.LineUnitPrice;
    // An item without a retail price takes its non-stock price, both as unit price and as list
    // price.
    if (item.RetailPrice == 0) {
        line.LineUnitPrice = item.NonStockPrice;
        line.LineListPrice = item.NonStockPrice;
    }
    // The sale price replaces only the unit price; the list price keeps the regular one. The "*"
    // makes the discount window pass the line by.
    if (SalePriceInForce(item, ctx.ProgramDate)) {
        line.LineUnitPrice = item.SalePrice;
        line.LinePriceFlag = "*";
    } else {
        line.LinePriceFlag = " ";
    }
    line.LineTotal = line.LineQuantity * line.LineUnitPrice;
    line.LineDiscountPercent = 0;
    if (!show) return;
    ShowInvoiceLine(ctx);
    SumTaxableAmounts(ctx);
    ComputeTaxAndTotal(ctx);
    ShowTenderLine(ctx);
}

namespace {
// Declared ahead because LookUpLineStockNumber calls it before its definition; both stand in the
// unnamed namespace so that they name one function.
bool PickInMode(TillContext& ctx, int mode);
}  // namespace

void LookUpLineStockNumber(TillContext& ctx) {
    ctx.field.FieldText.clear();
    ctx.search.StockNumberKey = ctx.InvoiceLines[ctx.CurrentLine].LineStockNumber;
    // An empty number ends as not found, without opening the window.
    if (ctx.search.StockNumberKey.empty()) {
        ctx.search.StockFoundFlag = 0;
        return;
    }
    frame::FindStockNumber(ctx);
    if (ctx.search.StockFoundFlag != 0) {
        FillLineFromStock(ctx);
        return;
    }
    // The browse window at the place of the number not found; nothing chosen: the line
    // keeps the typed number and gets no price.
    if (PickInMode(ctx, 3)) return;
    const InvoiceLine& line = ctx.InvoiceLines[ctx.CurrentLine];
    frame::NormalColours(ctx);
    frame::PrintAt(ctx, ctx.LineRow + 2, 5,
                   frame::FormatWithTemplate("#####.## \\          \\",
                                             {line.LineQuantity, line.LineStockNumber}));
    if (ctx.InvoiceState < 2) ShowEntryKeyHelp(ctx);
}

namespace {

// The window in a mode, the current line kept across it, then the invoice screen again.
void DispatchLookupMode(TillContext& ctx, int mode) {
    ctx.WindowFound = 0;
    const int line = ctx.CurrentLine;
    LookUpStock(ctx, mode);
    // The line number is set back before the redraw and ComputeLineInPage, so that both work from
    // the line the user was on.
    ctx.CurrentLine = line;
    RedrawInvoicePage(ctx);
    ComputeLineInPage(ctx);
    if (ctx.InvoiceState > 1)
        ShowCommandKeyHelp(ctx);
    else
        ShowEntryKeyHelp(ctx);
    frame::NormalColours(ctx);
}

// A picking mode: the chosen live item into the current line.
bool PickInMode(TillContext& ctx, int mode) {
    DispatchLookupMode(ctx, mode);
    const int32_t position = ctx.search.IndexPosition;
    // A pick counts only when the window reports it and the position lies within 1 to
    // NextRecordNumber - 1. Otherwise WindowFound goes back to 0, to agree with the false
    // returned.
    if (ctx.WindowFound != 1 || position < 1 || position >= ctx.stockIndex.NextRecordNumber) {
        ctx.WindowFound = 0;
        return false;
    }
    const int32_t record = ctx.stockIndex.at(position);
    // An index entry below 1 holds no live item.
    if (record < 1) {
        ctx.WindowFound = 0;
        return false;
    }
    // The record number comes first, as the reads here and in FillLineFromStock go by it.
    ctx.stockState.StockRecordNumber = record;
    frame::ReadStockNumber(ctx);
    frame::UnpackStockNumber(ctx);
    ctx.InvoiceLines[ctx.CurrentLine].LineStockNumber = ctx.stockState.StockNumber;
    FillLineFromStock(ctx);
    return true;
}

}  // namespace

// The look-only modes leave no line current.
void BrowseStockNumbers(TillContext& ctx) {
    DispatchLookupMode(ctx, 1);
    ctx.CurrentLine = 0;
}
bool PickStockNumber(TillContext& ctx) { return PickInMode(ctx, 2); }
void SearchDescriptions(TillContext& ctx) {
    DispatchLookupMode(ctx, 4);
    ctx.CurrentLine = 0;
}
bool PickByDescription(TillContext& ctx) { return PickInMode(ctx, 5); }
bool OpenDepartmentWindow(TillContext& ctx) {
    ctx.search.IndexPosition = 0;
    frame::SaveWholeScreen(ctx);
    const bool chosen = ChooseDepartmentStock(ctx);
    frame::RestoreWholeScreen(ctx);
    if (!chosen) return false;
    // The look-up by number can leave another StockRecordNumber behind, so the chosen one is kept
    // and put back for the second fill.
    const int32_t record = ctx.stockState.StockRecordNumber;
    frame::ReadStockNumber(ctx);
    frame::UnpackStockNumber(ctx);
    ctx.InvoiceLines[ctx.CurrentLine].LineStockNumber = ctx.stockState.StockNumber;
    LookUpLineStockNumber(ctx);
    // The line once more from the chosen record itself.
    ctx.stockState.StockRecordNumber = record;
    FillLineFromStock(ctx, false);
    ShowInvoiceLine(ctx);
    return true;
}

std::vector<std::pair<std::string, float>> ReadScannerPairs(const std::vector<std::string>& lines) {
    std::vector<std::pair<std::string, float>> pairs;
    // Steps by two and needs both lines: "A100", "2", "B7" give one pair, A100 with 2, and the
    // lone "B7" is dropped.
    for (size_t i = 0; i + 1 < lines.size(); i += 2)
        pairs.emplace_back(lines[i], frame::ReadSingle(lines[i + 1]));
    return pairs;
}

void DownloadScannerToInvoice(TillContext& ctx, bool fromEditState) {
    ctx.files.close(kScannerFile);
    ctx.files.openSequential(kScannerFile, "DEFAULT.DAT", frame::SequentialFile::Mode::Output);
    int count = 0;
    frame::NormalColours(ctx);
    frame::PrintAt(ctx, 13, 19, "\xC9" + std::string(40, '\xCD') + "\xBB");
    frame::PrintAt(ctx, 14, 19, "\xBA" + std::string(40, ' ') + "\xBA");
    frame::PrintAt(ctx, 15, 19, "\xBA" + std::string(40, ' ') + "\xBA");
    frame::PrintAt(ctx, 16, 19, "\xC8" + std::string(40, '\xCD') + "\xBC");
    frame::ClearRow24(ctx);
    frame::Print(ctx,
                 "Press <XMIT> on the portable scanner, press <ESC> when finished downloading ");
    // Stock number and quantity arrive as separate fields, so two passes make one item. Only Esc
    // ends the loop.
    for (;;) {
        frame::Locate(ctx, 14, 33);
        ctx.field.FieldMaxLength = 12;
        InputFieldHighlighted(ctx);
        if (ctx.field.EscapeFlag) break;
        ++count;
        ctx.files.sequential(kScannerFile).writeTextItem(ctx.field.FieldText);
    }
    for (int row = 13; row <= 16; ++row) frame::PrintAt(ctx, row, 19, std::string(42, ' '));
    ctx.files.close(kScannerFile);

    if (count > 0) {
        std::vector<std::string> lines;
        auto& in = ctx.files.openSequential(kScannerFile, "DEFAULT.DAT",
                                            frame::SequentialFile::Mode::Input);
        // The end of the file is reported by an InputPastEnd error, which ends the reading
        // normally; another error is thrown on.
        try {
            for (;;) lines.push_back(in.readWholeLine());
        } catch (const platform::RunTimeError& e) {
            if (e.code() != platform::err::InputPastEnd) throw;
        }
        ctx.files.close(kScannerFile);
        // In the entry state the empty line under the cursor takes the first item; in
        // the edit state the last line is a real one and the items go after it.
        ctx.CurrentLine = fromEditState ? ctx.LastLine + 1 : ctx.LastLine;
        if (ctx.CurrentLine < 1) ctx.CurrentLine = 1;
        // From here LastLine and CurrentLine move together, both on the line to be filled next.
        if (fromEditState) ctx.LastLine = ctx.CurrentLine;
        for (const auto& [number, quantity] : ReadScannerPairs(lines)) {
            // Stops once the line to be filled is kMaxInvoiceLines, so the download leaves that
            // one unfilled.
            if (ctx.LastLine >= kMaxInvoiceLines) break;
            InvoiceLine& line = ctx.InvoiceLines[ctx.CurrentLine];
            // The whole line is reset, because a dropped pair may have left its quantity and
            // number in it.
            line = InvoiceLine{};
            line.LineQuantity = quantity;
            line.LineStockNumber = number;
            line.LinePriceFlag.clear();
            ctx.search.StockNumberKey = number;
            frame::FindStockNumber(ctx);
            if (ctx.search.StockFoundFlag == 0) continue;  // dropped, the line is reused
            FillLineFromStock(ctx, false);
            ++ctx.CurrentLine;
            ctx.LastLine = ctx.CurrentLine;
        }
        // The line after the last item is empty: clear what a dropped pair left there.
        if (ctx.CurrentLine <= kMaxInvoiceLines) ctx.InvoiceLines[ctx.CurrentLine] = InvoiceLine{};
    } else if (fromEditState) {
        // Nothing was downloaded: the step back below returns to LastLine in the edit state, and
        // in the entry state takes away the empty line under the cursor.
        ctx.CurrentLine = ctx.LastLine + 1;
    } else {
        ctx.CurrentLine = ctx.LastLine;
    }
    ctx.CurrentLine -= 1;
    if (ctx.CurrentLine < 0) ctx.CurrentLine = 0;
    ctx.LastLine = ctx.CurrentLine;
    // State 3 is kept; the others become 2, where the command keys apply.
    if (ctx.InvoiceState != 3) ctx.InvoiceState = 2;
    ctx.ListPage = 1;
    RedrawInvoicePage(ctx);
    // The lines were filled with show off, so the sums and the total are computed once here for
    // all of them.
    SumTaxableAmounts(ctx);
    ComputeTaxAndTotal(ctx);
}

}  // namespace tillslip

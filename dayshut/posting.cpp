#include "dayshut/posting.h"

#include <cmath>
#include <map>
#include <string>

#include "dayshut/closing_shell.h"
#include "frame/data/stock_files.h"
#include "frame/data/stock_index.h"
#include "frame/store/data_store.h"
#include "frame/text/number_text.h"
#include "frame/text/print_template.h"
#include "frame/text/printed_line.h"
#include "frame/ui/prompts.h"
#include "frame/ui/screen_frame.h"
#include "platform/runtime_error.h"

namespace dayshut {

namespace {

using frame::FormatWithTemplate;
using tillslip::InvoiceHeaderRecord;
using tillslip::InvoiceLineRecord;

constexpr int kPostSalesFeature = 8;
constexpr int kSalesPeople = 30;
constexpr int kTaxRates = 4;
constexpr int kNewPageLineCount = 60;
constexpr int kRecapPageLineCount = 51;
const char* const kFormFeed = "\x0C";

// A report line that counts on the page.
void Counted(ClosingContext& ctx, std::vector<std::string>& lines, std::string line) {
    lines.push_back(std::move(line));
    ++ctx.ReportLineCount;
}

// An amount that is no longer a number cannot be written to any file: the invoice
// fails here, before anything of it is written, not in the final writes of the run.
float Finite(float value) {
    if (!std::isfinite(value)) throw platform::RunTimeError(platform::err::Overflow, "amount");
    return value;
}

std::string TrimRight(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The stock records the run changes, each written once at the end of the run. An
// invoice's changes are held apart until the whole invoice has been posted; later
// lines of the same invoice, and later invoices, read the changes made before them.
class RunStockWrites {
  public:
    explicit RunStockWrites(frame::DataStore& files) : files_(files) {}
    std::string read(int32_t record) {
        auto it = invoice_.find(record);
        if (it != invoice_.end()) return it->second;
        it = run_.find(record);
        if (it != run_.end()) return it->second;
        return files_.random(frame::kStockFile).read(record);
    }
    void write(int32_t record, std::string buffer) { invoice_[record] = std::move(buffer); }
    // The invoice is posted: its records join the run's.
    void keepInvoice() {
        for (auto& [record, buffer] : invoice_) run_[record] = std::move(buffer);
        invoice_.clear();
    }
    void dropInvoice() { invoice_.clear(); }
    void apply() {
        auto& file = files_.random(frame::kStockFile);
        for (const auto& [record, buffer] : run_) file.write(record, buffer);
    }

  private:
    frame::DataStore& files_;
    std::map<int32_t, std::string> invoice_, run_;
};

// The stock-number search of the run. Posting never changes STOCKNUM.DAT, so each key
// is read from the file once and kept for the rest of the run.
class StockNumberKeys {
  public:
    // FindStockNumber with the key: the search state and StockRecordNumber as it sets them;
    // returns the record found, 0 when not found.
    int32_t find(ClosingContext& ctx, const std::string& stockNumber) {
        ctx.search.StockNumberKey = stockNumber;
        auto keyOf = [&](int32_t record) -> std::string {
            if (record < 1) return ctx.files.random(frame::kStockNumberFile).read(record);
            if (static_cast<size_t>(record) >= keys_.size()) keys_.resize(record + 1);
            std::string& key = keys_[static_cast<size_t>(record)];
            if (key.empty()) key = ctx.files.random(frame::kStockNumberFile).read(record);
            return key;
        };
        const int32_t found = frame::FindKey(ctx.stockIndex, ctx.search.StockNumberKey,
                                             frame::kStockNumberLength, keyOf, ctx.search);
        if (found != 0) ctx.stockState.StockRecordNumber = found;
        return ctx.search.StockFoundFlag != 0 ? found : 0;
    }

  private:
    std::vector<std::string> keys_;  // by record; empty: not read yet
};

// The part of a run an invoice may change, kept so that a failed invoice leaves none
// of its sums behind.
struct RunState {
    PostingTotals totals;
    LedgerSums ledger;
    std::array<float, frame::kDepartments + 1> departmentToday{};
    size_t reportLines = 0;
    int reportLineCount = 0;
};

RunState Snapshot(const ClosingContext& ctx, const PostingOutcome& outcome) {
    return {outcome.totals, ctx.ledgerSums, ctx.departments.DepartmentSalesToday,
            outcome.report.size(), ctx.ReportLineCount};
}

void Restore(ClosingContext& ctx, PostingOutcome& outcome, const RunState& s) {
    outcome.totals = s.totals;
    ctx.ledgerSums = s.ledger;
    ctx.departments.DepartmentSalesToday = s.departmentToday;
    outcome.report.resize(s.reportLines);
    ctx.ReportLineCount = s.reportLineCount;
}

// Posts one non-void invoice (header already read and checked); the stock writes are
// made at its end.
void PostInvoice(ClosingContext& ctx, StockNumberKeys& keys, RunStockWrites& stock,
                 const frame::SalesControlRecord& control, int32_t record,
                 const InvoiceHeaderRecord& header, bool hardCopy, const PostingProgress& progress,
                 PostingOutcome& outcome) {
    InvoicePostingSums sums;
    sums.LineCount = header.LastLineRecord - header.FirstLineRecord + 1;
    const int32_t firstLine = frame::RoundToLong(header.FirstLineRecord);
    const int32_t lineCount = frame::RoundToLong(sums.LineCount);

    std::vector<InvoiceLineRecord> lines;
    lines.reserve(static_cast<size_t>(lineCount));
    for (int32_t i = 0; i < lineCount; ++i)
        lines.push_back(tillslip::ReadInvoiceLine(ctx.files, firstLine + i));
    CheckInvoiceLines(lines);

    auto& report = outcome.report;
    if (hardCopy)
        Counted(ctx, report,
                FormatWithTemplate(
                    "\\    \\ \\      \\ \\                \\",
                    {header.InvoiceNumber, header.InvoiceDate, header.CustomerName.substr(0, 18)}));

    PostingTotals& totals = outcome.totals;
    for (const InvoiceLineRecord& line : lines) {
        const float extension = Finite(line.Quantity * line.UnitPrice);
        if (line.TaxFlag == "Y")
            sums.InvoiceTaxable += extension;
        else
            sums.InvoiceNonTaxable += extension;
        if (hardCopy)
            Counted(ctx, report,
                    FormatWithTemplate("#####.## \\          \\ \\              \\ ##,###.## ",
                                       {line.Quantity, line.StockNumber,
                                        line.Description1.substr(0, 16), extension}));

        if (!line.StockNumber.empty() && line.StockNumber[0] != ' ') {
            if (keys.find(ctx, line.StockNumber) != 0) {
                const int32_t stockRecord = ctx.stockState.StockRecordNumber;
                std::string buffer = stock.read(stockRecord);
                frame::StockRecord item = frame::UnpackStockRecord(buffer);
                const float cost = Finite(line.Quantity * item.AverageCost);
                const float retail = Finite(line.Quantity * item.RetailPrice);
                if (hardCopy)
                    Counted(ctx, report,
                            FormatWithTemplate("         ###,###.## ###,###.##", {cost, retail}));
                sums.InvoiceCost += cost;
                sums.InvoiceRetail += retail;

                // The day total the invoicing program raised for this line.
                const int d = FiledDepartment(ctx.departments, line.DepartmentName);
                float& today = ctx.departments.DepartmentSalesToday[static_cast<size_t>(d)];
                today = Finite(today - line.Quantity * line.UnitPrice);

                const bool nonStock = item.RetailPrice == 0 && item.NonStockPrice != 0;
                if (!nonStock) item.QuantityOnHand -= line.Quantity;
                item.UnpostedQuantitySold -= line.Quantity;
                item.YearToDateQuantitySold += line.Quantity;
                item.MonthToDateQuantitySold += line.Quantity;
                stock.write(stockRecord, frame::PackStockRecord(item, buffer));
            }
        }
        totals.ItemsSold += line.Quantity;
    }
    Finite(sums.InvoiceTaxable + sums.InvoiceNonTaxable);
    Finite(sums.InvoiceCost);
    Finite(sums.InvoiceRetail);

    if (progress.showRemaining) progress.showRemaining(control.NextInvoiceRecord - record);

    // Taxed at the rate of the invoice's last line; no lines, no tax.
    if (!lines.empty()) {
        const float rate = ctx.settings.TaxRates[static_cast<size_t>(lines.back().TaxRateNumber)];
        sums.InvoiceTax = frame::FloorValue(rate * sums.InvoiceTaxable * 100.0f + 0.5f) / 100.0f;
    }

    totals.InvoicesPosted += 1;
    totals.TaxableSalesPosted += sums.InvoiceTaxable;
    totals.NonTaxableSalesPosted += sums.InvoiceNonTaxable;
    totals.TaxPosted += sums.InvoiceTax;
    totals.InvoicedWithTaxPosted += header.InvoiceTotal;
    totals.CostPosted += sums.InvoiceCost;
    totals.RetailPosted += sums.InvoiceRetail;

    if (GeneralLedgerExport(ctx) == 1) {
        const size_t type = static_cast<size_t>(header.SaleType[0] - '0');
        ctx.ledgerSums.DebitSum[type] += header.InvoiceTotal;
        ctx.ledgerSums.CreditSum[type] -= sums.InvoiceTaxable + sums.InvoiceNonTaxable;
        ctx.ledgerSums.TaxSum -= sums.InvoiceTax;
    }

    if (hardCopy) {
        std::vector<std::string> built;
        frame::PrintedLine(built).at(39).text("__________ ________ __________ __________").end();
        frame::PrintedLine(built)
            .at(39)
            .format("###,###.## #,###.## ###,###.## ###,###.##",
                    {sums.InvoiceTaxable + sums.InvoiceNonTaxable, sums.InvoiceTax,
                     sums.InvoiceCost, sums.InvoiceRetail})
            .end();
        built.push_back(" ");
        for (std::string& l : built) Counted(ctx, report, std::move(l));
    }

    stock.keepInvoice();
}

}  // namespace

void CheckInvoice(const InvoiceHeaderRecord& header, int32_t lineRecordsInFile) {
    const float lineCount = header.LastLineRecord - header.FirstLineRecord + 1;
    if (header.FirstLineRecord < 1 || lineCount < 0 ||
        header.LastLineRecord > static_cast<float>(lineRecordsInFile))
        throw platform::RunTimeError(platform::err::BadRecordNumber, "invoice line records");
    if (lineCount > kMaxInvoiceLines)
        throw platform::RunTimeError(platform::err::SubscriptOutOfRange, "invoice lines");
    if (header.SalesPersonNumber < 1 || header.SalesPersonNumber > kSalesPeople)
        throw platform::RunTimeError(platform::err::SubscriptOutOfRange, "sales person");
    if (header.SaleType.size() != 1 || header.SaleType[0] < '0' || header.SaleType[0] > '8')
        throw platform::RunTimeError(platform::err::SubscriptOutOfRange, "sale type");
}

void CheckInvoiceLines(const std::vector<InvoiceLineRecord>& lines) {
    if (lines.empty()) return;
    const int rate = lines.back().TaxRateNumber;
    if (rate < 0 || rate > kTaxRates)
        throw platform::RunTimeError(platform::err::SubscriptOutOfRange, "tax rate");
}

int FiledDepartment(const frame::DepartmentFiles& departments, std::string_view departmentName) {
    const auto blank = [](std::string_view name) {
        return name.empty() || static_cast<unsigned char>(name[0]) <= ' ';
    };
    // Equal when both, padded with blanks to 12, are the same text.
    const auto samePadded = [](std::string_view a, std::string_view b) {
        constexpr size_t kWidth = frame::kStockNumberLength;
        for (size_t i = 0; i < kWidth; ++i) {
            const char x = i < a.size() ? a[i] : ' ';
            const char y = i < b.size() ? b[i] : ' ';
            if (x != y) return false;
        }
        return true;
    };
    if (blank(departmentName)) return frame::kDepartments;
    for (int d = 1; d <= frame::kDepartments; ++d) {
        const std::string& name = departments.DepartmentNames[static_cast<size_t>(d)];
        if (blank(name) || name.size() > frame::kStockNumberLength) continue;
        if (samePadded(name, departmentName)) return d;
    }
    return frame::kDepartments;
}

void AppendPostingHeader(ClosingContext& ctx, std::vector<std::string>& lines) {
    ++ctx.ReportPageNumber;
    frame::PrintedLine(lines)
        .at(26)
        .text("INVOICE SALES POSTING REPORT")
        .at(62)
        .text(ctx.ProgramDate)
        .end();
    frame::PrintedLine(lines)
        .at(static_cast<int>(frame::RoundToLong(ctx.ShopNameColumn)))
        .text(ctx.ShopName)
        .at(62)
        .text("PAGE" + frame::NumberText(static_cast<int32_t>(ctx.ReportPageNumber)))
        .end();
    lines.push_back(" ");
    frame::PrintedLine(lines)
        .text("INV.#   DATE")
        .at(17)
        .text("CUSTOMER")
        .at(40)
        .text("INVOICE    SALES TAX    COST      RETAIL")
        .end();
    frame::PrintedLine(lines).at(38).text("  W/O TAX                POSTED     POSTED").end();
    lines.push_back(std::string(79, '='));
    lines.push_back(" ");
    ctx.ReportLineCount = 5;
}

PostingOutcome RunPosting(ClosingContext& ctx, const frame::SalesControlRecord& control,
                          bool hardCopy, const PostingProgress& progress) {
    PostingOutcome outcome;
    outcome.control = control;
    auto& report = outcome.report;
    if (hardCopy) AppendPostingHeader(ctx, report);

    frame::DataStore& files = ctx.files;
    {
        frame::Operation operation(files);
        const int32_t lastRecord = control.NextInvoiceRecord - 1;
        const int32_t lineRecordsInFile = files.random(tillslip::kInvoiceLineFile).recordCount();
        int32_t stoppedAfter = 0;
        StockNumberKeys keys;
        RunStockWrites stock(files);
        for (int32_t h = control.FirstUnpostedInvoice; h <= lastRecord; ++h) {
            InvoiceHeaderRecord header;
            const RunState before = Snapshot(ctx, outcome);
            try {
                header = tillslip::ReadInvoiceHeader(files, h);
                if (header.SalesPersonNumber == 0) {
                    // A voided invoice changes nothing; it is passed like any other.
                    if (hardCopy) Counted(ctx, report, "=== VOIDED ===");
                } else {
                    CheckInvoice(header, lineRecordsInFile);
                    PostInvoice(ctx, keys, stock, control, h, header, hardCopy, progress, outcome);
                }
            } catch (const platform::RunTimeError& error) {
                // Nothing of this invoice stays: the run ends before it.
                stock.dropInvoice();
                Restore(ctx, outcome, before);
                outcome.end = PostingEnd::Failed;
                outcome.failedRecord = h;
                outcome.failedInvoiceNumber = TrimRight(header.InvoiceNumber);
                outcome.errorCode = error.code();
                break;
            }
            if (progress.stopRequested && progress.stopRequested()) {
                outcome.end = PostingEnd::Stopped;
                stoppedAfter = h;
                break;
            }
            if (hardCopy && ctx.ReportLineCount >= kNewPageLineCount) {
                report.push_back(kFormFeed);
                AppendPostingHeader(ctx, report);
            }
        }

        frame::SalesControlRecord& c = outcome.control;
        const PostingTotals& t = outcome.totals;
        if (outcome.end == PostingEnd::Complete) {
            c.FirstUnpostedInvoice = control.NextInvoiceRecord;
            c.PostedTaxableSales = c.TaxableSalesTotal;
            c.PostedNonTaxableSales = c.NonTaxableSalesTotal;
            c.PostedSalesTax = c.SalesTaxTotal;
            c.PostedInvoicedWithTax = c.InvoicedWithTaxTotal;
            for (int d = 1; d <= frame::kDepartments; ++d)
                ctx.departments.DepartmentSalesToday[static_cast<size_t>(d)] = 0;
        } else {
            if (hardCopy) {
                report.push_back(" ");
                if (outcome.end == PostingEnd::Stopped)
                    report.push_back("   * PROCESSING TERMINATED *");
                else
                    report.push_back("   * PROCESSING STOPPED BY AN ERROR - INVOICE " +
                                     outcome.failedInvoiceNumber + " NOT POSTED *");
            }
            c.FirstUnpostedInvoice =
                outcome.end == PostingEnd::Stopped ? stoppedAfter + 1 : outcome.failedRecord;
            c.PostedTaxableSales += t.TaxableSalesPosted;
            c.PostedNonTaxableSales += t.NonTaxableSalesPosted;
            c.PostedSalesTax += t.TaxPosted;
            c.PostedInvoicedWithTax += t.InvoicedWithTaxPosted;
        }

        stock.apply();
        frame::SaveDepartmentSales(ctx);
        ctx.totals.TotalInventoryCost -= t.CostPosted;
        ctx.totals.TotalRetailValue -= t.RetailPosted;
        frame::SaveInventoryTotals(ctx);
        ctx.salesControl = c;
        frame::WriteSalesControl(ctx);
        outcome.completionPending = !operation.commit();
    }
    return outcome;
}

std::vector<std::string> RecapLines(ClosingContext& ctx, const PostingTotals& t,
                                    int32_t nextInvoiceRecord) {
    std::vector<std::string> lines;
    lines.push_back(" ");
    ++ctx.ReportLineCount;
    if (ctx.ReportLineCount >= kRecapPageLineCount) {
        lines.push_back(kFormFeed);
        frame::PrintedLine(lines)
            .at(26)
            .text("INVOICE SALES POSTING REPORT")
            .at(62)
            .text(frame::NumberText(static_cast<int32_t>(ctx.ReportPageNumber + 1)))
            .end();
        lines.push_back(" ");
        ctx.ReportLineCount = 2;
    }
    const double sales = t.InvoicedWithTaxPosted - t.TaxPosted;
    lines.push_back(
        FormatWithTemplate("TOTAL ITEMS SOLD :                   ###,###.##", {t.ItemsSold}));
    lines.push_back(
        FormatWithTemplate("TOTAL INVOICES POSTED :              ###,###", {t.InvoicesPosted}));
    lines.push_back(FormatWithTemplate("TOTAL INVOICES IN FILE :             ###,###",
                                       {static_cast<int>(nextInvoiceRecord - 1)}));
    lines.push_back(FormatWithTemplate("TOTAL INVOICED :              $##,###,###.##", {sales}));
    lines.push_back(
        FormatWithTemplate("TOTAL SALES TAX :             $##,###,###.##", {t.TaxPosted}));
    lines.push_back(FormatWithTemplate("TOTAL OF INVOICES W/TAX :     $##,###,###.##",
                                       {t.InvoicedWithTaxPosted}));
    lines.push_back(
        FormatWithTemplate("TOTAL RETAIL VALUE POSTED :   $##,###,###.##", {t.RetailPosted}));
    std::string cost =
        FormatWithTemplate("TOTAL COST POSTED :           $##,###,###.##", {t.CostPosted});
    if (t.RetailPosted != 0)
        cost += "   COST/RETAIL = " +
                FormatWithTemplate("+###.#_%", {t.CostPosted * 100 / t.RetailPosted});
    lines.push_back(cost);
    std::string onRetail = FormatWithTemplate("G.P. ON RETAIL(RETAIL-COST):  $##,###,###.##",
                                              {t.RetailPosted - t.CostPosted});
    if (t.RetailPosted != 0)
        onRetail += "   G.P.        = " +
                    FormatWithTemplate("+###.#_%",
                                       {(t.RetailPosted - t.CostPosted) * 100 / t.RetailPosted});
    lines.push_back(onRetail);
    std::string onSales =
        FormatWithTemplate("G.P. ON SALES (SALES -COST):  $##,###,###.##", {sales - t.CostPosted});
    if (sales != 0)
        onSales += "   G.P.        = " +
                   FormatWithTemplate("+###.#_%", {(sales - t.CostPosted) / sales * 100});
    lines.push_back(onSales);
    return lines;
}

namespace {

// The six lines of the box under the posting messages, from row 16.
void DrawPostingBox(ClosingContext& ctx) {
    const std::string rule(69, '\xCD');
    frame::PrintAt(ctx, 16, 1, "    \xC9" + rule + "\xBB     ");
    for (int row = 17; row <= 20; ++row)
        frame::PrintAt(ctx, row, 1, "    \xBA" + std::string(69, ' ') + "\xBA     ");
    frame::PrintAt(ctx, 21, 1, "    \xC8" + rule + "\xBC     ");
}

// Y, N, or Esc (empty optional) at the hard-copy question.
enum class HardCopyAnswer { Yes, No, Escape };

HardCopyAnswer AskHardCopy(ClosingContext& ctx) {
    for (;;) {
        frame::ClearRow23(ctx);
        frame::Print(ctx, "PRINT A HARD COPY OF THE POSTING REPORT (Y/N)? (ENTER='Y') ");
        switch (frame::AskYesNoWith(ctx, 2, ClosingFieldForm(), frame::Reply::Yes)) {
            case frame::Reply::Escape:
                return HardCopyAnswer::Escape;
            case frame::Reply::Yes:
                return HardCopyAnswer::Yes;
            case frame::Reply::No:
                return HardCopyAnswer::No;
            case frame::Reply::Other:
                break;
        }
    }
}

bool AskRecap(ClosingContext& ctx) {
    frame::Beep(ctx);
    frame::ClearRow23(ctx);
    frame::Print(ctx, "DO YOU WANT A PRINTER LISTING OF RECAP TOTALS ON ITEMS POSTED (Y/N) ");
    // Esc leaves the field empty, and an empty answer counts as yes.
    const frame::Reply r = frame::AskYesNoWith(ctx, 2, ClosingFieldForm(), frame::Reply::Yes);
    return r == frame::Reply::Yes || r == frame::Reply::Escape;
}

// The end of a run that an error stopped: which invoice was not posted, and why.
// The run is stored; the disk filled while the files took it.
void ShowPostingToBeCompleted(ClosingContext& ctx) {
    frame::ClearRow21(ctx);
    frame::PrintAt(ctx, 21, 4,
                   "THE POSTING IS STORED - THE FILES WILL BE COMPLETED WHEN THE DISK HAS ROOM");
    frame::ClearRow24(ctx);
    frame::Print(ctx, "PRESS <ENTER> TO GO ON ");
    ctx.field.FieldMaxLength = 1;
    ClosingInputField(ctx);
}

void ShowPostingError(ClosingContext& ctx, const PostingOutcome& outcome) {
    std::string invoice = outcome.failedInvoiceNumber.empty()
                              ? "RECORD" + frame::NumberText(outcome.failedRecord)
                              : outcome.failedInvoiceNumber;
    frame::ClearRow21(ctx);
    frame::PrintAt(ctx, 21, 10, "POSTING STOPPED - INVOICE " + invoice + " NOT POSTED ");
    ShowClosingErrorLine(ctx, outcome.errorCode);
    frame::ClearRow24(ctx);
    frame::Print(ctx, "PRESS <ENTER> TO RETURN TO MENU ");
    ctx.field.FieldMaxLength = 1;
    ClosingInputField(ctx);
}

}  // namespace

void PostSales(ClosingContext& ctx) {
    if (!CheckClosingFeatureAccess(ctx, kPostSalesFeature)) return;
    frame::NormalColours(ctx);
    frame::ClearScreen(ctx);
    frame::ReadSalesControl(ctx);
    const frame::SalesControlRecord control = ctx.salesControl;
    if (GeneralLedgerExport(ctx) != 0) ctx.ledgerSums = LedgerSums{};

    ctx.ReportPageNumber = 0;
    // A pointer at or past the next invoice record leaves nothing to post.
    if (control.FirstUnpostedInvoice >= control.NextInvoiceRecord) {
        frame::ClearRow23(ctx);
        frame::Beep(ctx);
        frame::PrintAt(ctx, 21, 10, "NO UNPOSTED INVOICES IN FILE");
        frame::PrintAt(ctx, 23, 1, "PRESS <ESC> KEY TO RETURN TO MENU. ");
        ctx.field.FieldMaxLength = 2;
        ClosingInputField(ctx);
        return;
    }

    const HardCopyAnswer answer = AskHardCopy(ctx);
    if (answer == HardCopyAnswer::Escape) return;
    const bool hardCopy = answer == HardCopyAnswer::Yes;

    frame::ClearRow23(ctx);
    DrawPostingBox(ctx);
    frame::PrintAt(ctx, 17, 26, "POSTING INVOICES TO INVENTORY");
    frame::PrintAt(ctx, 21, 10, "PRESS <@> KEY TO TERMINATE POSTING ");
    frame::PrintAt(ctx, 19, 29, "TICKETS REMAINING ");

    PostingProgress progress;
    progress.showRemaining = [&ctx](int32_t remaining) {
        frame::PrintAt(ctx, 19, 46, FormatWithTemplate("#####", {static_cast<int>(remaining)}));
    };
    progress.stopRequested = [&ctx] { return ctx.con.pollKey() == "@"; };
    PostingOutcome outcome = RunPosting(ctx, control, hardCopy, progress);

    // Everything below is output from what the committed run computed.
    bool printerOpen = false;
    if (hardCopy) {
        OpenLinePrinter(ctx);
        printerOpen = true;
        for (const std::string& line : outcome.report) PrintLine(ctx, line);
    }
    if (hardCopy || AskRecap(ctx)) {
        if (!printerOpen) OpenLinePrinter(ctx);
        printerOpen = true;
        for (const std::string& line : RecapLines(ctx, outcome.totals, control.NextInvoiceRecord))
            PrintLine(ctx, line);
    }
    if (hardCopy) PrintLine(ctx, kFormFeed);
    if (printerOpen) CloseLinePrinter(ctx);

    if (outcome.completionPending) ShowPostingToBeCompleted(ctx);
    if (outcome.end == PostingEnd::Failed) ShowPostingError(ctx, outcome);
}

}  // namespace dayshut

#include "dayshut/posting.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "dayshut/closing_shell.h"
#include "dayshut/posting_ledger.h"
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

// The records of one file that a run walks through in order, read in bulk: a window
// of neighbouring records read with one readRange, a chunk at a time.
class RecordWindow {
  public:
    RecordWindow(frame::RandomFile& file, int32_t chunk)
        : file_(file), length_(static_cast<size_t>(file.recordLength())), chunk_(chunk) {}
    // Records first .. first + count - 1 as one piece (past the end of the file blanks).
    std::string_view records(int32_t first, int32_t count) {
        const int64_t end = int64_t{first} + count;
        if (first < first_ || end > int64_t{first_} + count_) {
            const int32_t n = std::max(count, chunk_);
            bytes_ = file_.readRange(first, n);
            first_ = first;
            count_ = n;
        }
        return std::string_view(bytes_).substr(static_cast<size_t>(first - first_) * length_,
                                               static_cast<size_t>(count) * length_);
    }
    std::string_view record(int32_t r) { return records(r, 1); }

  private:
    frame::RandomFile& file_;
    size_t length_;
    int32_t chunk_;
    int32_t first_ = 0, count_ = 0;
    std::string bytes_;
};

// The fields of a stock record the run reads; the four it changes are the last four.
struct StockFields {
    using Record = frame::StockRecord;
    frame::BoundField<Record, float> averageCost =
        frame::FieldOf<&Record::AverageCost>(frame::kStockRecordLayout);
    frame::BoundField<Record, float> retailPrice =
        frame::FieldOf<&Record::RetailPrice>(frame::kStockRecordLayout);
    frame::BoundField<Record, float> nonStockPrice =
        frame::FieldOf<&Record::NonStockPrice>(frame::kStockRecordLayout);
    frame::BoundField<Record, float> onHand =
        frame::FieldOf<&Record::QuantityOnHand>(frame::kStockRecordLayout);
    frame::BoundField<Record, float> unposted =
        frame::FieldOf<&Record::UnpostedQuantitySold>(frame::kStockRecordLayout);
    frame::BoundField<Record, float> yearToDate =
        frame::FieldOf<&Record::YearToDateQuantitySold>(frame::kStockRecordLayout);
    frame::BoundField<Record, float> monthToDate =
        frame::FieldOf<&Record::MonthToDateQuantitySold>(frame::kStockRecordLayout);
};

const StockFields& Fields() {
    static const StockFields fields;
    return fields;
}

// The fields of a line record the run and its ledger work read; the others (the second
// description, the discount, the list price and its flag) are not read.
struct LineFields {
    using Record = InvoiceLineRecord;
    frame::BoundField<Record, float> quantity =
        frame::FieldOf<&Record::Quantity>(tillslip::kInvoiceLineLayout);
    frame::BoundField<Record, std::string> stockNumber =
        frame::FieldOf<&Record::StockNumber>(tillslip::kInvoiceLineLayout);
    frame::BoundField<Record, std::string> description1 =
        frame::FieldOf<&Record::Description1>(tillslip::kInvoiceLineLayout);
    frame::BoundField<Record, float> unitPrice =
        frame::FieldOf<&Record::UnitPrice>(tillslip::kInvoiceLineLayout);
    frame::BoundField<Record, std::string> taxFlag =
        frame::FieldOf<&Record::TaxFlag>(tillslip::kInvoiceLineLayout);
    frame::BoundField<Record, int16_t> taxRateNumber =
        frame::FieldOf<&Record::TaxRateNumber>(tillslip::kInvoiceLineLayout);
    frame::BoundField<Record, std::string> departmentName =
        frame::FieldOf<&Record::DepartmentName>(tillslip::kInvoiceLineLayout);
};

const LineFields& OfLines() {
    static const LineFields fields;
    return fields;
}

// A quantity as its number field holds it: stored as number text and read back, as the
// next line that touches the record reads it. A whole number whose digits fit the
// field (seven at most, the digits of a single) is its own text.
float AsStored(float value, int width) {
    static constexpr float kWholeBelow[] = {0, 0, 10, 100, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f};
    const float limit = kWholeBelow[std::min<size_t>(static_cast<size_t>(width), 8)];
    if (value == std::trunc(value) && std::fabs(value) < limit) return value + 0.0f;  // -0 as 0
    return frame::ReadSingle(frame::StoreNumberField(value, width));
}

// The stock records a run changes. Each is read once, in blocks of neighbouring records,
// and keeps the numbers the run uses from one line to the next; at the end of the run
// the four changed fields are stored into its bytes (the other bytes stay as read) and
// the changed records are written back in runs of near neighbours. The changes of the
// invoice being posted are undone when it fails.
class RunStock {
  public:
    struct Item {
        float averageCost = 0, retailPrice = 0, nonStockPrice = 0;
        float onHand = 0, unposted = 0, yearToDate = 0, monthToDate = 0;
        bool changed = false;
        uint32_t invoice = 0;  // the last invoice that changed it
    };

    explicit RunStock(frame::RandomFile& file) : file_(file) {}

    // The item of the record, to be changed by the invoice being posted.
    Item& change(int32_t record) {
        if (slotOf(record) == 0 && record >= 1 && record <= kNearRecords) loadBlock(record);
        uint32_t& slot = slotOf(record);
        if (slot == 0) {
            // Read alone: a record past the near ones, or one whose numbers cannot be
            // read, which fails the invoice that touches it here and now.
            items_.push_back(Load(bytesOf(record)));
            records_.push_back(record);
            slot = static_cast<uint32_t>(items_.size());
        }
        Item& item = items_[slot - 1];
        if (item.invoice != invoice_) {
            undo_.push_back({slot - 1, item});
            item.invoice = invoice_;
        }
        return item;
    }
    // The invoice is posted: its changes stay.
    void keepInvoice() {
        undo_.clear();
        ++invoice_;
    }
    // The invoice failed: none of its changes stay.
    void dropInvoice() {
        for (auto u = undo_.rbegin(); u != undo_.rend(); ++u) items_[u->slot] = u->before;
        undo_.clear();
        ++invoice_;
    }
    // The changed records, written as held writes of the run's operation.
    void write() {
        const StockFields& f = Fields();
        // In record order, so that the records' bytes are passed through once from the
        // first block to the last rather than in the order the lines first touched them.
        std::vector<std::pair<int32_t, uint32_t>> order;  // record, item
        for (size_t i = 0; i < items_.size(); ++i)
            if (items_[i].changed) order.emplace_back(records_[i], static_cast<uint32_t>(i));
        std::sort(order.begin(), order.end());
        std::vector<int32_t> changed;
        changed.reserve(order.size());
        for (const auto& [record, i] : order) {
            const Item& item = items_[i];
            char* bytes = bytesOf(record);
            f.onHand.store(item.onHand, bytes);
            f.unposted.store(item.unposted, bytes);
            f.yearToDate.store(item.yearToDate, bytes);
            f.monthToDate.store(item.monthToDate, bytes);
            changed.push_back(record);
        }
        for (size_t i = 0; i < changed.size();) {
            // A run: changed records of one block with at most kGap unchanged ones
            // between two of them, written as they were read (one write is cheaper).
            size_t j = i + 1;
            while (j < changed.size() && changed[j] - changed[j - 1] <= 1 + kGap &&
                   BlockOf(changed[j]) == BlockOf(changed[i]))
                ++j;
            const auto count = static_cast<size_t>(changed[j - 1] - changed[i] + 1);
            file_.writeRange(changed[i], std::string_view(bytesOf(changed[i]),
                                                          count * frame::kStockRecordLength));
            i = j;
        }
    }

  private:
    static constexpr int32_t kBlockRecords = 512;
    static constexpr int32_t kGap = 3;
    static constexpr int32_t kNearRecords = 1 << 20;
    static int32_t BlockOf(int32_t record) { return (record - 1) / kBlockRecords; }

    static Item Load(const char* bytes) {
        const StockFields& f = Fields();
        const std::string_view record(bytes, frame::kStockRecordLength);
        Item item;
        item.averageCost = f.averageCost.read(record);
        item.retailPrice = f.retailPrice.read(record);
        item.nonStockPrice = f.nonStockPrice.read(record);
        item.onHand = f.onHand.read(record);
        item.unposted = f.unposted.read(record);
        item.yearToDate = f.yearToDate.read(record);
        item.monthToDate = f.monthToDate.read(record);
        return item;
    }

    // The items of the record's block, read when its first record is needed: the block
    // has just been read, so its records are parsed from the cache in one pass instead
    // of one by one as the lines reach them. A record whose numbers cannot be read is
    // left to change(), so the error still belongs to the invoice that touches it.
    void loadBlock(int32_t record) {
        const int32_t block = BlockOf(record);
        if (blocks_.count(block)) return;
        const char* bytes =
            bytesOf(record) -
            static_cast<size_t>(record - 1 - block * kBlockRecords) * frame::kStockRecordLength;
        const int32_t first = block * kBlockRecords + 1;
        for (int32_t r = first; r < first + kBlockRecords && r <= kNearRecords; ++r) {
            Item item;
            try {
                item = Load(bytes + static_cast<size_t>(r - first) * frame::kStockRecordLength);
            } catch (const platform::RunTimeError&) {
                continue;
            }
            items_.push_back(item);
            records_.push_back(r);
            slotOf(r) = static_cast<uint32_t>(items_.size());
        }
    }

    // The record's bytes as the run leaves them; its block is read when first needed.
    char* bytesOf(int32_t record) {
        const int32_t block = BlockOf(record);
        auto it = blocks_.find(block);
        if (it == blocks_.end())
            it = blocks_.emplace(block, file_.readRange(block * kBlockRecords + 1, kBlockRecords))
                     .first;
        return it->second.data() +
               static_cast<size_t>(record - 1 - block * kBlockRecords) * frame::kStockRecordLength;
    }

    // 1 + the index of the record's item, 0 while the run has not read it.
    uint32_t& slotOf(int32_t record) {
        if (record < 1 || record > kNearRecords) return farSlots_[record];
        if (static_cast<size_t>(record) >= nearSlots_.size())
            nearSlots_.resize(static_cast<size_t>(record) + 1024, 0);
        return nearSlots_[static_cast<size_t>(record)];
    }

    struct Undo {
        uint32_t slot;
        Item before;
    };
    frame::RandomFile& file_;
    std::unordered_map<int32_t, std::string> blocks_;  // by block number
    std::vector<uint32_t> nearSlots_;                  // by record number
    std::unordered_map<int32_t, uint32_t> farSlots_;   // records past kNearRecords
    std::vector<Item> items_;
    std::vector<int32_t> records_;  // the record of each item
    std::vector<Undo> undo_;        // the invoice's changes, each item's state before
    uint32_t invoice_ = 1;
};

// The stock-number search of the run. Posting changes neither STOCKNUM.DAT nor the
// index, so the keys are read in one piece when first needed and searched in memory.
class StockNumberKeys {
  public:
    // FindStockNumber with the key: the search state and StockRecordNumber as it sets them;
    // returns the record found, 0 when not found.
    int32_t find(ClosingContext& ctx, const std::string& stockNumber) {
        if (!table_) {
            auto& file = ctx.files.random(frame::kStockNumberFile);
            table_.emplace(ctx.stockIndex, file.readRange(1, file.recordCount()),
                           frame::kStockNumberLength);
        }
        ctx.search.StockNumberKey = stockNumber;
        const int32_t found = table_->find(stockNumber, ctx.search);
        if (found != 0) ctx.stockState.StockRecordNumber = found;
        return ctx.search.StockFoundFlag != 0 ? found : 0;
    }

  private:
    std::optional<frame::KeySearchTable> table_;
};

// FiledDepartment for the run: the department names do not change while it goes, so
// each department text of a line is matched once.
class FiledDepartments {
  public:
    int of(const frame::DepartmentFiles& departments, const std::string& name) {
        auto it = filed_.find(name);
        if (it == filed_.end()) it = filed_.emplace(name, FiledDepartment(departments, name)).first;
        return it->second;
    }

  private:
    std::unordered_map<std::string, int> filed_;
};

// What the run keeps from one invoice to the next: the files read in bulk, the stock
// records it changes, the searches made.
struct RunFiles {
    RecordWindow headers, lines;
    RunStock stock;
    StockNumberKeys keys;
    FiledDepartments departments;
    explicit RunFiles(frame::DataStore& files)
        : headers(files.random(tillslip::kInvoiceHeaderFile), 512),
          lines(files.random(tillslip::kInvoiceLineFile), 1024),
          stock(files.random(frame::kStockFile)) {}
};

// The invoice being posted: its header and lines as read, and the sums of its posting.
// Work done per invoice or per invoice line goes here, within the run's one operation.
struct InvoiceAtHand {
    int32_t record = 0;  // in SALESNUM.DAT
    InvoiceHeaderRecord header;
    std::vector<InvoiceLineRecord> lines;
    InvoicePostingSums sums;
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

// Reads the lines of the invoice at hand (header already read and checked).
void ReadLines(RunFiles& run, InvoiceAtHand& invoice) {
    invoice.sums = InvoicePostingSums{};
    invoice.sums.LineCount = invoice.header.LastLineRecord - invoice.header.FirstLineRecord + 1;
    const int32_t firstLine = frame::RoundToLong(invoice.header.FirstLineRecord);
    const int32_t lineCount = frame::RoundToLong(invoice.sums.LineCount);
    const std::string_view bytes = run.lines.records(firstLine, lineCount);
    invoice.lines.resize(static_cast<size_t>(lineCount));
    const LineFields& f = OfLines();
    for (int32_t i = 0; i < lineCount; ++i) {
        const std::string_view record = bytes.substr(
            static_cast<size_t>(i) * tillslip::kInvoiceLineLength, tillslip::kInvoiceLineLength);
        InvoiceLineRecord& line = invoice.lines[static_cast<size_t>(i)];
        f.quantity.load(record, line.Quantity);
        f.stockNumber.load(record, line.StockNumber);
        f.description1.load(record, line.Description1);
        f.unitPrice.load(record, line.UnitPrice);
        f.taxFlag.load(record, line.TaxFlag);
        f.taxRateNumber.load(record, line.TaxRateNumber);
        f.departmentName.load(record, line.DepartmentName);
    }
    CheckInvoiceLines(invoice.lines);
}

// Posts one non-void invoice (header already read and checked); its stock changes are
// kept at its end.
void PostInvoice(ClosingContext& ctx, RunFiles& run, PostingLedger& ledger,
                 const frame::SalesControlRecord& control, InvoiceAtHand& invoice, bool hardCopy,
                 const PostingProgress& progress, PostingOutcome& outcome) {
    const InvoiceHeaderRecord& header = invoice.header;
    ReadLines(run, invoice);
    InvoicePostingSums& sums = invoice.sums;

    auto& report = outcome.report;
    if (hardCopy)
        Counted(ctx, report,
                FormatWithTemplate(
                    "\\    \\ \\      \\ \\                \\",
                    {header.InvoiceNumber, header.InvoiceDate, header.CustomerName.substr(0, 18)}));
    ledger.beginInvoice(header);

    PostingTotals& totals = outcome.totals;
    for (const InvoiceLineRecord& line : invoice.lines) {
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
            if (run.keys.find(ctx, line.StockNumber) != 0) {
                RunStock::Item& item = run.stock.change(ctx.stockState.StockRecordNumber);
                const float cost = Finite(line.Quantity * item.averageCost);
                const float retail = Finite(line.Quantity * item.retailPrice);
                if (hardCopy)
                    Counted(ctx, report,
                            FormatWithTemplate("         ###,###.## ###,###.##", {cost, retail}));
                sums.InvoiceCost += cost;
                sums.InvoiceRetail += retail;

                // The day total the invoicing program raised for this line.
                const int d = run.departments.of(ctx.departments, line.DepartmentName);
                float& today = ctx.departments.DepartmentSalesToday[static_cast<size_t>(d)];
                today = Finite(today - line.Quantity * line.UnitPrice);

                const StockFields& f = Fields();
                const bool nonStock = item.retailPrice == 0 && item.nonStockPrice != 0;
                if (!nonStock)
                    item.onHand = AsStored(item.onHand - line.Quantity, f.onHand.width());
                item.unposted = AsStored(item.unposted - line.Quantity, f.unposted.width());
                item.yearToDate = AsStored(item.yearToDate + line.Quantity, f.yearToDate.width());
                item.monthToDate =
                    AsStored(item.monthToDate + line.Quantity, f.monthToDate.width());
                item.changed = true;
            }
        }
        ledger.addLine(header, line);
        totals.ItemsSold += line.Quantity;
    }
    Finite(sums.InvoiceTaxable + sums.InvoiceNonTaxable);
    Finite(sums.InvoiceCost);
    Finite(sums.InvoiceRetail);

    if (progress.showRemaining) progress.showRemaining(control.NextInvoiceRecord - invoice.record);

    // Taxed at the rate of the invoice's last line; no lines, no tax.
    if (!invoice.lines.empty()) {
        const float rate =
            ctx.settings.TaxRates[static_cast<size_t>(invoice.lines.back().TaxRateNumber)];
        sums.InvoiceTax = frame::FloorValue(rate * sums.InvoiceTaxable * 100.0f + 0.5f) / 100.0f;
    }

    totals.InvoicesPosted += 1;
    totals.TaxableSalesPosted += sums.InvoiceTaxable;
    totals.NonTaxableSalesPosted += sums.InvoiceNonTaxable;
    totals.TaxPosted += sums.InvoiceTax;
    totals.InvoicedWithTaxPosted += header.InvoiceTotal;
    totals.CostPosted += sums.InvoiceCost;
    totals.RetailPosted += sums.InvoiceRetail;

    // The account file's balance and line count, the ledger sums of the sale type.
    ledger.endInvoice(invoice.record, header, sums.InvoiceTaxable, sums.InvoiceNonTaxable,
                      sums.InvoiceTax, static_cast<int32_t>(invoice.lines.size()));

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

    run.stock.keepInvoice();
    ledger.keepInvoice();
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
        const int32_t lastRecord = tillslip::LastInvoiceRecord(files, control.NextInvoiceRecord);
        const int32_t lineRecordsInFile = files.random(tillslip::kInvoiceLineFile).recordCount();
        int32_t stoppedAfter = 0;
        RunFiles run(files);
        PostingLedger ledger(ctx, control, progress.note);
        InvoiceAtHand invoice;
        for (int32_t h = control.FirstUnpostedInvoice; h <= lastRecord; ++h) {
            const RunState before = Snapshot(ctx, outcome);
            invoice.record = h;
            bool headerRead = false;
            try {
                tillslip::UnpackInvoiceHeader(run.headers.record(h), invoice.header);
                headerRead = true;
                if (invoice.header.SalesPersonNumber == 0) {
                    // A voided invoice changes nothing; it is passed like any other.
                    if (hardCopy) Counted(ctx, report, "=== VOIDED ===");
                } else {
                    CheckInvoice(invoice.header, lineRecordsInFile);
                    PostInvoice(ctx, run, ledger, control, invoice, hardCopy, progress, outcome);
                }
            } catch (const platform::RunTimeError& error) {
                // Nothing of this invoice stays: the run ends before it.
                run.stock.dropInvoice();
                ledger.dropInvoice();
                Restore(ctx, outcome, before);
                outcome.end = PostingEnd::Failed;
                outcome.failedRecord = h;
                if (headerRead)
                    outcome.failedInvoiceNumber = TrimRight(invoice.header.InvoiceNumber);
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

        ledger.writeAccountFiles(files);
        run.stock.write();
        frame::SaveDepartmentSales(ctx);
        ledger.writeBatch(files);
        ctx.totals.TotalInventoryCost -= t.CostPosted;
        ctx.totals.TotalRetailValue -= t.RetailPosted;
        frame::SaveInventoryTotals(ctx);
        ctx.salesControl = c;
        frame::WriteSalesControl(ctx);
        outcome.completionPending = !operation.commit();
        ledger.committed();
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
    // The ledger and account settings, and the account table when the export is on.
    PostingNotes notes(ctx);
    for (const std::string& warning : StartLedgerRun(ctx)) notes.show(warning);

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
    progress.note = [&notes](const std::string& text) { notes.show(text); };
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

    // With a hard copy no question follows the run: the notes stay until a key.
    if (hardCopy && notes.any() && !outcome.completionPending &&
        outcome.end != PostingEnd::Failed) {
        frame::ClearRow24(ctx);
        frame::Print(ctx, "PRESS <ENTER> TO RETURN TO MENU ");
        ctx.field.FieldMaxLength = 1;
        ClosingInputField(ctx);
    }
    if (outcome.completionPending) ShowPostingToBeCompleted(ctx);
    if (outcome.end == PostingEnd::Failed) ShowPostingError(ctx, outcome);
}

}  // namespace dayshut

/*
 * Prints the cost of goods sold report by department, from choices kept on a selection screen. On
 * F9 the chosen invoice lines are copied to the work file and held in memory as the same records;
 * the listings then read the copy in memory. For each department, keys made of stock number and
 * record number are sorted, and the records are listed in that order, one row per stock number or
 * two per sale. Work record 1 holds the largest record number, so the record at index i has number
 * i + 2. Typing "/" throws out of any stage to the selection loop, which closes the files and
 * ejects the page.
 */
#include "margstat/cost_detail.h"

#include <algorithm>
#include <functional>

#include "frame/data/shared_files.h"
#include "frame/text/number_text.h"
#include "frame/text/print_template.h"
#include "frame/text/printed_line.h"
#include "frame/ui/field_keys.h"
#include "frame/ui/prompts.h"
#include "frame/ui/screen_frame.h"
#include "margstat/cost_lines.h"
#include "platform/process.h"

namespace margstat {

namespace {

using frame::FormatWithTemplate;

constexpr int kWorkFile = 3;
// File number for TEMP.DAT, through which keys pass to and from the external sort.
constexpr int kKeyFile = 8;
// Lines counted below the page heading, which itself is not counted.
constexpr int kPageLines = 50;
// The grand totals take five lines, and 45 + 5 = 50, so above this count they move to a new page
// and stay together.
constexpr int kGrandTotalsRoom = 45;
const std::string kFormFeed = "\x0C";

// The choices kept between reports while the module runs.
struct DetailChoices {
    int selection = 1;  // 1 entire month, 2 unposted, 3 dates
    // Compared as text by DateInRange, where an empty string sets no limit.
    std::string startingDate, endingDate;
    // Zero exactly while allDepartments is true; the two are changed together.
    int department = 0;  // the chosen department, 0 none
    bool allDepartments = true;
    int listing = 6;  // 6 per stock number, 7 per line
};

// "/" typed: the report stops and the selection screen comes back.
struct DetailAborted {};

// Called after each work record and each department heading, so a long report can be stopped
// between steps. Other keys polled here are ignored.
void StopOnSlash(CostContext& ctx) {
    if (ctx.con.pollKey() == "/") throw DetailAborted{};
}

// The default edges suit the inner rows; the corners and the joints of the dividing rows are
// passed in.
std::string Edged(std::string inner, char left = '\xBA', char right = '\xBA') {
    std::string row(1, left);
    row += inner;
    row += right;
    return row;
}

void DrawSelectionScreen(CostContext& ctx, const DetailChoices& c) {
    frame::NormalColours(ctx);
    frame::DrawScreenFrame(ctx);
    frame::PrintAt(ctx, 2, 10, Edged(std::string(58, '\xCD'), '\xC9', '\xBB'));
    for (int row = 3; row <= 18; ++row) frame::PrintAt(ctx, row, 10, Edged(std::string(58, ' ')));
    frame::PrintAt(ctx, 19, 10, Edged(std::string(58, '\xCD'), '\xC8', '\xBC'));
    // 16 + 28 + 14 = 58 characters fill the inside of the box exactly, so a longer or shorter
    // title needs its shading adjusted.
    frame::PrintAt(
        ctx, 3, 10,
        Edged(std::string(16, '\xB1') + " SALES BY DEPARTMENT REPORT " + std::string(14, '\xB1')));
    for (int row : {8, 11, 16})
        frame::PrintAt(ctx, row, 10, Edged(std::string(58, '\xC4'), '\xC7', '\xB6'));
    const std::pair<int, const char*> texts[] = {
        {5, "<1> PROCESS ENTIRE MONTH"},
        {6, "<2> PROCESS CURRENT UNPOSTED SALES"},
        {7, "<3> SEARCH BY RANGE OF DATES"},
        {9, "<4> SEARCH FOR SPECIFIC DEPARTMENT"},
        {10, "<5> PRINT ALL DEPARTMENTS"},
        {12, "<6> PRINT SINGLE STOCK NUMBER"},
        {13, "    with accumulated quantities sold"},
        {14, "<7> PRINT ALL STOCK NUMBERS"},
        {15, "    with invoice number and date"},
    };
    for (const auto& [row, text] : texts) frame::PrintAt(ctx, row, 18, text);
    // An unselected row gets blanks of the same length as its mark. The colours go back to normal
    // after each mark, so the swapped ones do not spill into the next text.
    const auto mark = [&ctx](int row, bool on, const std::string& text) {
        if (on) frame::SwappedColours(ctx);
        frame::PrintAt(ctx, row, 57, on ? text : std::string(text.size(), ' '));
        frame::NormalColours(ctx);
    };
    for (int s = 1; s <= 3; ++s) mark(4 + s, c.selection == s, "SELECTED");
    mark(9, c.department != 0,
         frame::PadKey(c.department != 0 ? ctx.departments.DepartmentNames[c.department] : "", 12));
    mark(10, c.allDepartments, "SELECTED");
    mark(12, c.listing == 6, "SELECTED");
    mark(14, c.listing == 7, "SELECTED");
    const bool dates = c.selection == 3;
    frame::PrintAt(ctx, 17, 18,
                   "STARTING DATE: " + (dates ? c.startingDate : std::string(25, ' ')));
    frame::PrintAt(ctx, 18, 18, "ENDING DATE:   " + (dates ? c.endingDate : std::string(25, ' ')));
}

// The text comes back as the result, while the ending key and the Escape flag stay in ctx.field.
// Test them with Escaped or EndedByKey before asking anything else.
std::string Ask(CostContext& ctx, std::string_view question, int length) {
    frame::ClearRow23(ctx);
    frame::PrintAt(ctx, 23, 1, question);
    return frame::AskText(ctx, length);
}

bool Escaped(const CostContext& ctx) { return ctx.field.EscapeFlag != 0; }

void ChooseDepartment(CostContext& ctx, DetailChoices& c) {
    for (;;) {
        const std::string text = Ask(ctx, "ENTER DEPARTMENT NUMBER (1-60), <H> FOR HELP LIST ", 2);
        // Escape leaves the earlier choice of department untouched.
        if (Escaped(ctx)) return;
        if (text == "H" || text == "h") {
            DrawDepartmentBox(ctx, 30,
                              std::string(21, '\xCD') + "DEPARTMENTS" + std::string(17, '\xCD'));
            frame::NormalColours(ctx);
            continue;
        }
        const double d = frame::ReadNumber(text);
        // The range is tested before the conversion to int, so the cast sees 1 to 60 alone; a
        // number with a fraction is then refused because it differs from its int.
        if (d < 1 || d > kCostDepartments || d != static_cast<int>(d)) {
            frame::Beep(ctx);
            continue;
        }
        c.department = static_cast<int>(d);
        c.allDepartments = false;
        return;
    }
}

bool DateInRange(const DetailChoices& c, const std::string& date) {
    // As many leading characters are compared as the limit has, so a starting date of "03" accepts
    // a date that begins with "03". Both limits are inclusive.
    if (!c.startingDate.empty() && date.substr(0, c.startingDate.size()) < c.startingDate)
        return false;
    if (!c.endingDate.empty() && date.substr(0, c.endingDate.size()) > c.endingDate) return false;
    return true;
}

// The printer side of a report: page headings, the line count and the page rule.
class DetailPrinter {
  public:
    // Opens nothing yet; the printer is opened by the first line printed.
    DetailPrinter(CostContext& ctx, int listing) : ctx_(ctx), listing_(listing) {}
    ~DetailPrinter() {
        if (open_) CloseCostPrinter(ctx_);
    }

    void line(const std::string& text) {
        // open_ is set after the open has returned, so the destructor closes a printer that was
        // really opened. Lines are not counted here; the callers do that.
        if (!open_) {
            OpenCostPrinter(ctx_);
            open_ = true;
        }
        PrintCostLine(ctx_, text);
    }
    void heading() {
        // The first page starts without a form feed, since each report ends with one.
        if (page_ > 0) line(kFormFeed);
        ++page_;
        std::vector<std::string> lines;
        frame::PrintedLine(lines).at(23).text("COST OF GOODS SOLD DETAILED REPORT").end();
        frame::PrintedLine(lines)
            .text(ctx_.ProgramDate)
            .at(70)
            .text("PAGE" + frame::NumberText(static_cast<int32_t>(page_)))
            .end();
        lines.push_back("");
        if (listing_ == 6) {
            lines.push_back(
                "STOCK        DESCRIPTION        VENDOR  QTY      TOTAL   SELLING  GROSS  MARKUP");
            lines.push_back(
                "NUMBER                                  SOLD     COST     PRICE   PROF.        ");
        } else {
            lines.push_back(
                "INVOICE  DATE   STOCK        DESCRIPTION         QTY SOLD   TOTAL    SELLING ");
            lines.push_back(
                "vendor          NUMBER                                      COST    PRICE TTL");
        }
        lines.push_back(std::string(79, '='));
        for (const std::string& l : lines) line(l);
        // Counting restarts below the heading, so the page limits apply to the body lines alone.
        count_ = 0;
    }
    void departmentHeading(int d) {
        std::vector<std::string> lines;
        frame::PrintedLine(lines)
            .text("DEPARTMENT: ")
            .number(static_cast<int32_t>(d))
            .text(ctx_.departments.DepartmentNames[d])
            .end();
        line(lines[0]);
        count_ += 1;
    }
    // The page rule after a listed line: at 50 lines a new page and the department's
    // heading again.
    void counted(int lines, int department) {
        // Called once an entry is complete, so the two rows of a sale are not split between pages.
        // The count may pass 50: 49 + 2 = 51 also starts a new page, which then begins at 1 for
        // the department heading.
        count_ += lines;
        if (count_ >= kPageLines) {
            heading();
            departmentHeading(department);
        }
    }
    // Counts lines without starting a page, because after the department totals there is no more
    // to list under that department's heading.
    void add(int lines) { count_ += lines; }
    int count() const { return count_; }
    void formFeed() { line(kFormFeed); }

  private:
    CostContext& ctx_;
    int listing_;
    bool open_ = false;
    int page_ = 0;
    int count_ = 0;
};

struct Sums {
    float quantity = 0, cost = 0, selling = 0;
    void add(const Sums& o) {
        quantity += o.quantity;
        cost += o.cost;
        selling += o.selling;
    }
};

float GrossProfit(const Sums& s) {
    // Profit as a percentage of selling: cost 100 and selling 150 give 50 * 100 / 150 = 33.3. With
    // no selling the result is 0, which avoids a division by zero.
    return s.selling == 0 ? 0 : (s.selling - s.cost) * 100 / s.selling;
}
// Selling as a percentage of cost, so cost 100 and selling 150 give 150 and not 50.
float Markup(const Sums& s) { return s.cost == 0 ? 0 : s.selling * 100 / s.cost; }
float Limited(float value, float low, float high) {
    // A value outside the limits becomes 0 and is not cut to the nearest limit. Department 60 is
    // listed without cost, so its gross profit of 100 exceeds 99.99 and prints as 0.
    return value > high || value < low ? 0 : value;
}

// The keys of department d in stock-number order.
std::vector<std::string> SortedKeys(CostContext& ctx, const std::vector<DetailWorkRecord>& records,
                                    int d, int width) {
    std::vector<std::string> keys;
    for (size_t i = 0; i < records.size(); ++i)
        if (DetailDepartment(ctx.departments, records[i].DepartmentName) == d)
            keys.push_back(SortKeyLine(records[i].StockNumber, static_cast<int32_t>(i + 2), width));
    if (keys.empty()) return keys;
    if (static_cast<int>(keys.size()) > kInternalSortLimit) {
        frame::SequentialFile& out =
            ctx.files.openSequential(kKeyFile, "TEMP.DAT", frame::SequentialFile::Mode::Output);
        for (const std::string& k : keys) out.writeTextItem(k);
        frame::PrintAt(ctx, 21, 29, "RUNNING EXTERNAL SORT");
        // The file must be closed before the sorting program starts, so that the keys are written
        // out and the program can open it.
        ctx.files.close(kKeyFile);
        platform::RunSiblingToCompletion("keysift");
        frame::SequentialFile& in =
            ctx.files.openSequential(kKeyFile, "TEMP.DAT", frame::SequentialFile::Mode::Input);
        // Reads back as many lines as were written, so the sorting program must keep their number
        // and leave them in order in TEMP.DAT.
        for (std::string& k : keys) k = in.readWholeLine();
        ctx.files.close(kKeyFile);
        return keys;
    }
    frame::PrintAt(ctx, 21, 29, "RUNNING INTERNAL SORT");
    // A single key needs no sort. False from the sort means that "/" was typed, and the report is
    // given up as in StopOnSlash.
    if (keys.size() >= 2 && !BubbleSortKeys(keys, [&ctx] { return ctx.con.pollKey() == "/"; }))
        throw DetailAborted{};
    return keys;
}

Sums ListPerItem(DetailPrinter& printer, const std::vector<DetailWorkRecord>& records,
                 const std::vector<std::string>& keys, int d) {
    Sums department, group;
    std::string stock, description, vendor;
    bool started = false;
    int printed = 0;
    // Prints the totals of one stock number, adds them to the department and clears them for the
    // next. The adding must come before the clearing, and the page rule last, so that a new page
    // starts after the printed row.
    const auto printGroup = [&] {
        const float markup = Limited(Markup(group), -9999, 99999);
        printer.line(
            FormatWithTemplate("\\          \\ \\                 \\ \\   \\ ##### ##,###.## "
                               "##,###.## ###.#_% #####.#",
                               {stock, description, vendor, group.quantity, group.cost,
                                group.selling, GrossProfit(group), markup}));
        department.add(group);
        group = Sums{};
        ++printed;
        printer.counted(1, d);
    };
    for (const std::string& key : keys) {
        // Takes the record number out of the key and turns it back into an index: record 2 is
        // records[0].
        const DetailWorkRecord& r = records[static_cast<size_t>(KeyRecord(key) - 2)];
        // The keys are sorted, so equal stock numbers stand together and a change of number ends a
        // group. Department 60 is not split: its sales gather in one row, which shows the stock
        // number and texts of the last record.
        if (started && d != kCostDepartments && r.StockNumber != stock) printGroup();
        started = true;
        const float cost = d == kCostDepartments ? 0.0f : r.AverageCost;
        stock = r.StockNumber;
        description = r.Description1;
        // The vendor column of the row is five characters wide.
        vendor = r.Vendor.substr(0, 5);
        group.quantity += r.Quantity;
        group.cost += r.Quantity * cost;
        group.selling += r.Quantity * r.UnitPrice;
    }
    if (group.quantity != 0) printGroup();
    if (printed > 0 || d == kCostDepartments) {
        printer.line(
            "                                      ______ _________ _________ ______ _______");
        printer.line(FormatWithTemplate(
            "DEPARTMENT: ##               TOTALS:  ##,### ##,###.## ##,###.## ###.#_% #####.#",
            {d, department.quantity, department.cost, department.selling,
             Limited(GrossProfit(department), -99.99f, 99.99f),
             Limited(Markup(department), -99999, 99999)}));
        printer.line("");
        printer.add(2);
    }
    return department;
}

Sums ListPerLine(DetailPrinter& printer, const std::vector<DetailWorkRecord>& records,
                 const std::vector<std::string>& keys, int d) {
    Sums department;
    for (const std::string& key : keys) {
        const DetailWorkRecord& r = records[static_cast<size_t>(KeyRecord(key) - 2)];
        const float cost = d == kCostDepartments ? 0.0f : r.AverageCost;
        // Two sold with cost 5.00 and price 8.00 give quantity 2, cost 10.00 and selling 16.00.
        // Department 60 is listed with cost 0.
        const Sums line{r.Quantity, r.Quantity * cost, r.Quantity * r.UnitPrice};
        printer.line(FormatWithTemplate(
            "\\    \\ \\      \\ \\          \\ \\                 \\ ##,### ###,###.## ###,###.##",
            {r.InvoiceNumber, r.InvoiceDate, r.StockNumber, r.Description1, line.quantity,
             line.cost, line.selling}));
        printer.line(FormatWithTemplate("                 \\    \\      \\                 \\",
                                        {r.Vendor, r.Description2}));
        department.add(line);
        // Each sale takes two rows, the second with vendor and second description.
        printer.counted(2, d);
    }
    printer.line("                                                 ______ __________ __________");
    printer.line(FormatWithTemplate(
        " TOTAL FOR DEPT: ##  GP ##.##_%  MARKUP #####.#_%  ##,### ###,###.## ###,###.##",
        {d, Limited(GrossProfit(department), -99.99f, 99.99f),
         Limited(Markup(department), -99999, 99999), department.quantity, department.cost,
         department.selling}));
    printer.line("");
    // The rule, the totals and the blank line just printed.
    printer.add(3);
    return department;
}

// Copies the lines of the chosen invoices into DEPT.TMP; returns the records written.
std::vector<DetailWorkRecord> WriteWorkFile(CostContext& ctx, const DetailChoices& c,
                                            const frame::SalesControlRecord& control) {
    std::vector<DetailWorkRecord> records;
    frame::RandomFile& work = ctx.files.openRandom(kWorkFile, "DEPT.TMP", kDetailRecordLength);
    // Record 1 is reserved here and filled in at the end, when the number of records is known.
    work.write(1, std::string(kDetailRecordLength, ' '));
    frame::PrintAt(ctx, 20, 34, "INVOICE ");
    // Unposted sales start at the first unposted invoice; the month and a range of dates both
    // search from record 1.
    const int32_t first = c.selection == 2 ? control.FirstUnpostedInvoice : 1;
    const int32_t last = tillslip::LastInvoiceRecord(ctx.files, control.NextInvoiceRecord);
    for (int32_t h = first; h <= last; ++h) {
        const tillslip::InvoiceHeaderRecord header = tillslip::ReadInvoiceHeader(ctx.files, h);
        // Set before the invoice is tested, so these fields also take the customer of an invoice
        // that is then left out.
        ctx.InvoiceCustomerFields[1] = header.CustomerName;
        ctx.InvoiceCustomerFields[2] = header.CustomerAddress;
        ctx.InvoiceCustomerFields[3] = header.CityStateZip;
        frame::PrintAt(ctx, 20, 42, header.InvoiceNumber);
        // Invoices with sales person number 0 are skipped here, as in the profit graph.
        if (header.SalesPersonNumber == 0) continue;
        if (c.selection == 3 && !DateInRange(c, header.InvoiceDate)) continue;
        const int32_t lastLine = frame::RoundToLong(header.LastLineRecord);
        for (int32_t l = frame::RoundToLong(header.FirstLineRecord); l <= lastLine; ++l) {
            const tillslip::InvoiceLineRecord line = tillslip::ReadInvoiceLine(ctx.files, l);
            const LineItem item = FindLineItem(ctx, line);
            DetailWorkRecord r;
            r.StockNumber = line.StockNumber;
            r.Description1 = line.Description1;
            // Second description and vendor come from the item and stay blank when it is not
            // found; the other texts come from the invoice line.
            r.Description2 = item.found ? item.Description2 : "";
            r.Vendor = item.found ? item.VendorName.substr(0, 6) : "";
            r.DepartmentName = line.DepartmentName;
            r.Quantity = line.Quantity;
            r.AverageCost = item.averageCost;
            r.UnitPrice = line.UnitPrice;
            r.InvoiceNumber = header.InvoiceNumber;
            r.InvoiceDate = header.InvoiceDate;
            const std::string packed = PackDetailRecord(r);
            // Packing and unpacking gives the memory copy the same padded or cut texts and the
            // same number precision as the file. Stock numbers therefore compare at one width.
            records.push_back(UnpackDetailRecord(packed));
            // The record has already been added to the vector, so the first one is written as
            // record 2.
            work.write(static_cast<int32_t>(records.size() + 1), packed);
            StopOnSlash(ctx);
        }
    }
    // Ten lines fill records 2 to 11, so record 1 then holds 11.
    work.write(1, frame::StoreTextField(frame::NumberText(static_cast<int32_t>(records.size() + 1)),
                                        kDetailRecordLength));
    ctx.files.close(kWorkFile);
    return records;
}

void PrintReport(CostContext& ctx, const DetailChoices& c,
                 const std::vector<DetailWorkRecord>& records, DetailPrinter& printer) {
    printer.heading();
    for (int d = 1; d <= kCostDepartments; ++d) {
        std::string& name = ctx.departments.DepartmentNames[d];
        // The names are padded in the shared department table itself and stay padded after the
        // report.
        if (name.size() < 12) name = frame::PadKey(name, 12);
    }
    // Taken from the largest record number, so the keys of the whole report have one length.
    const int width = KeyNumberWidth(static_cast<int32_t>(records.size() + 1));
    Sums grand;
    for (int d = 1; d <= kCostDepartments; ++d) {
        if (!c.allDepartments && d != c.department) continue;
        // The heading is printed before the keys are known, so a department without sales still
        // shows its name.
        printer.departmentHeading(d);
        StopOnSlash(ctx);
        const std::vector<std::string> keys = SortedKeys(ctx, records, d, width);
        if (keys.empty()) continue;
        grand.add(c.listing == 6 ? ListPerItem(printer, records, keys, d)
                                 : ListPerLine(printer, records, keys, d));
    }
    if (printer.count() > kGrandTotalsRoom) printer.heading();
    printer.line("");
    printer.line(
        FormatWithTemplate("TOTAL ITEMS LISTED                         ##,###", {grand.quantity}));
    printer.line(
        FormatWithTemplate("TOTAL COST ITEMS LISTED               $###,###.##", {grand.cost}));
    printer.line(FormatWithTemplate(
        "TOTAL SELLING PRICE OF ITEMS LISTED   $###,###.##  MARKUP PERCENTAGE ####.##_%",
        {grand.selling, Limited(Markup(grand), -1e30f, 9999.99f)}));
    printer.line(FormatWithTemplate(
        "PROFIT ON SALES                       $###,###.##  GROSS PROFIT        ##.##_%",
        {grand.selling - grand.cost, GrossProfit(grand)}));
    ctx.files.close(kWorkFile);
    ctx.files.close(kKeyFile);
    // Ejects the last page; the printer is closed when the DetailPrinter is destroyed.
    printer.formFeed();
}

}  // namespace

std::string PackDetailRecord(const DetailWorkRecord& r) {
    // The fields follow each other without gaps from position 1 to 108: the vendor starts at 51
    // and is 6 wide, so the department starts at 57. UnpackDetailRecord repeats these positions,
    // so a change here must be made there too.
    std::string b(kDetailFieldLength, ' ');
    const auto put = [&b](int start, int width, std::string_view text) {
        // start counts from 1. The text is brought to the field width first, so the fields behind
        // it keep their places.
        b.replace(static_cast<size_t>(start - 1), static_cast<size_t>(width),
                  frame::StoreTextField(text, width));
    };
    put(1, 12, r.StockNumber);
    put(13, 19, r.Description1);
    put(32, 19, r.Description2);
    put(51, 6, r.Vendor);
    put(57, 12, r.DepartmentName);
    put(69, 6, frame::StoreNumberField(r.Quantity, 6));
    put(75, 10, frame::StoreNumberField(r.AverageCost, 10));
    put(85, 10, frame::StoreNumberField(r.UnitPrice, 10));
    put(95, 6, r.InvoiceNumber);
    put(101, 8, r.InvoiceDate);
    return frame::StoreTextField(b, kDetailRecordLength);
}

DetailWorkRecord UnpackDetailRecord(std::string_view bytes) {
    // Bringing the bytes to full length first keeps substr within the string when the input is
    // short. Text fields come back with their padding.
    const std::string b = frame::StoreTextField(bytes, kDetailFieldLength);
    const auto field = [&b](int start, int width) {
        return b.substr(static_cast<size_t>(start - 1), static_cast<size_t>(width));
    };
    DetailWorkRecord r;
    r.StockNumber = field(1, 12);
    r.Description1 = field(13, 19);
    r.Description2 = field(32, 19);
    r.Vendor = field(51, 6);
    r.DepartmentName = field(57, 12);
    r.Quantity = frame::ReadSingle(field(69, 6));
    r.AverageCost = frame::ReadSingle(field(75, 10));
    r.UnitPrice = frame::ReadSingle(field(85, 10));
    r.InvoiceNumber = field(95, 6);
    r.InvoiceDate = field(101, 8);
    return r;
}

int KeyNumberWidth(int32_t largestRecord) {
    // The number text carries its blank: " 9999" is the five characters of the layout.
    const int width = static_cast<int>(frame::NumberText(largestRecord).size());
    // Record 12 gives " 12", three characters, and still takes five; 10000 gives " 10000" and
    // takes six.
    return width < 5 ? 5 : width;
}

std::string SortKeyLine(std::string_view stockNumber, int32_t record, int width) {
    // The stock number stands first, so plain text order sorts by it. Stock number "A100" with
    // record 7 and width 5 gives 17 characters, with the number from the 13th on.
    return frame::PadKey(stockNumber, 12) +
           frame::PadKey(frame::NumberText(record), static_cast<size_t>(width));
}

int32_t KeyRecord(std::string_view key) {
    // Reverses SortKeyLine by reading what follows the 12 characters of the stock number. A key
    // with nothing there gives 0, which is not the number of a sales record, as those start at 2.
    return key.size() > 12 ? frame::RoundToLong(frame::ReadNumber(key.substr(12))) : 0;
}

int DetailDepartment(const frame::DepartmentFiles& departments, std::string_view departmentName) {
    // A line without a department name belongs to department 60.
    if (departmentName.empty() || departmentName[0] == ' ') return kCostDepartments;
    const std::string name = frame::PadKey(departmentName, 12);
    for (int d = 1; d <= kCostDepartments; ++d) {
        const std::string& n = departments.DepartmentNames[d];
        // Table entries that are empty or start with a blank are passed over. Both names are
        // compared at 12 characters, so padding makes no difference, and the first match wins when
        // a name occurs twice.
        if (!n.empty() && static_cast<unsigned char>(n[0]) > ' ' && frame::PadKey(n, 12) == name)
            return d;
    }
    // 0 matches no department from 1 to 60, so SortedKeys does not pick such a line.
    return 0;
}

bool BubbleSortKeys(std::vector<std::string>& keys, const std::function<bool()>& stop) {
    // Each pass moves the largest remaining key to the end, so the next pass can be one shorter: B
    // C A becomes B A C, then A B C. With no key or one key the loop does not run.
    for (size_t unsorted = keys.size(); unsorted > 1; --unsorted) {
        bool swapped = false;
        for (size_t i = 1; i < unsorted; ++i)
            if (keys[i] < keys[i - 1]) {
                std::swap(keys[i], keys[i - 1]);
                swapped = true;
            }
        // A pass without a swap proves the order, so sorted input ends after one pass.
        if (!swapped) return true;
        // Asked once per pass; an empty function means the sort cannot be stopped. After false the
        // keys are all still there but may be only partly in order.
        if (stop && stop()) return false;
    }
    return true;
}

void RunCostOfGoodsDetail(CostContext& ctx) {
    // Read on entry and again after a refused report; between those points the invoice limits stay
    // as they were read.
    frame::SalesControlRecord control = frame::ReadSalesControl(ctx.files);
    DetailChoices c;
    for (;;) {
        DrawSelectionScreen(ctx, c);
        const std::string entry =
            Ask(ctx, "ENTER LINE TO CHANGE, <F9> TO PROCESS REPORT, <ESC> TO EXIT ", 2);
        if (Escaped(ctx)) return;
        if (!frame::EndedByKey(ctx.field, frame::keys::F9)) {
            const double n = frame::ReadNumber(entry);
            if (n < 1 || n > 7 || n != static_cast<int>(n)) {
                frame::Beep(ctx);
                continue;
            }
            switch (static_cast<int>(n)) {
                case 1:
                case 2:
                    c.selection = static_cast<int>(n);
                    // Dates belong to choice 3, so the other two ranges clear them.
                    c.startingDate.clear();
                    c.endingDate.clear();
                    break;
                case 3: {
                    const std::string from =
                        Ask(ctx, "ENTER STARTING INVOICE DATE, <ENTER> FOR CURRENT DATE ", 8);
                    if (Escaped(ctx)) break;
                    c.startingDate = from.empty() ? ctx.ProgramDate : from;
                    const std::string to =
                        Ask(ctx, "ENTER ENDING INVOICE DATE, <ENTER> FOR CURRENT DATE ", 8);
                    if (Escaped(ctx)) break;
                    c.endingDate = to.empty() ? ctx.ProgramDate : to;
                    // Set last, so Escape at either question leaves the selection as it was.
                    c.selection = 3;
                    break;
                }
                case 4:
                    ChooseDepartment(ctx, c);
                    break;
                case 5:
                    c.allDepartments = true;
                    c.department = 0;
                    break;
                default:
                    c.listing = static_cast<int>(n);
                    break;
            }
            continue;
        }
        // A first invoice has record number 1, so a next record below 2 means an empty file. A
        // range of dates is not tested here: when no invoice matches, the report prints its
        // headings and totals of zero.
        if ((c.selection == 1 && control.NextInvoiceRecord < 2) ||
            (c.selection == 2 && control.FirstUnpostedInvoice >= control.NextInvoiceRecord)) {
            frame::Beep(ctx);
            Ask(ctx,
                c.selection == 1 ? "NO SALES IN FILE - PRESS <ENTER> TO RETURN "
                                 : "NO UNPOSTED SALES IN FILE - PRESS <ENTER> TO RETURN ",
                1);
            // Everything returns to the defaults and the control record is read again, so the next
            // attempt works with current figures.
            c = DetailChoices{};
            control = frame::ReadSalesControl(ctx.files);
            continue;
        }
        // A new printer object for each report starts the pages at 1 again. It is declared outside
        // the try block so that the handler can still eject the page.
        DetailPrinter printer(ctx, c.listing);
        try {
            const std::vector<DetailWorkRecord> records = WriteWorkFile(ctx, c, control);
            PrintReport(ctx, c, records, printer);
        } catch (const DetailAborted&) {
            // The stop can come while either file is in use, so both are closed before the
            // selection screen returns.
            ctx.files.close(kWorkFile);
            ctx.files.close(kKeyFile);
            printer.formFeed();
        }
    }
}

}  // namespace margstat

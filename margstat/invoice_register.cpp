/*
 * Prints an invoice register in detail, one line per invoice, as totals or split by tax rate,
 * followed by the report's sums. The menu loop edits one RegisterChoices that lasts from report to
 * report, apart from the customer search and the tax mode, which are cleared on each return to the
 * menu. PrintRegister walks the header records, filters them and passes the accepted ones to
 * ListInvoice or ListTaxRates, which read the invoice lines, print through the shared
 * RegisterPrinter and add to the shared ReportSums. The split-tender file has to be open during
 * that walk, because filter and listing both use its amounts.
 */
#include "margstat/invoice_register.h"

#include <array>
#include <string>
#include <vector>

#include "frame/data/shared_files.h"
#include "frame/text/number_text.h"
#include "frame/text/print_template.h"
#include "frame/text/printed_line.h"
#include "frame/ui/field_keys.h"
#include "frame/ui/prompts.h"
#include "frame/ui/screen_frame.h"
#include "margstat/cost_files.h"
#include "platform/runtime_error.h"

namespace margstat {

namespace {

using frame::FormatWithTemplate;

// The most lines one invoice may have; InvoiceLines throws above it.
constexpr int kMaxLines = 170;
constexpr int kPageLines = 58;
// The closing totals start a new page once this many lines are counted, which keeps the block from
// being cut by a page end.
constexpr int kFinalBlockRoom = 50;
const std::string kFormFeed = "\x0C";
const std::string kRule(79, '=');

// The order matters: the selection screen uses the value as an index into its list of captions.
enum class Listing { Detailed, OneLine, TotalsOnly };

// The choices set when the module is entered and kept between reports.
struct RegisterChoices {
    int person = 0;         // 0 all
    int saleType = 0;       // 0 all
    int fileSelection = 2;  // 1 all, 2 unposted, 3 invoice numbers, 4 dates
    Listing listing = Listing::Detailed;
    std::string startNumber, endNumber;  // 6 characters when given
    std::string startDate, endDate;
    std::string customer;  // the name prefix, for one report
    bool taxMode = false;
};

// A number outside 1 to 30 gives an empty name, so an odd number in a header prints as blank and
// does not index past the table.
std::string PersonName(const CostContext& ctx, int person) {
    return person >= 1 && person <= 30 ? ctx.settings.SalesPersonNames[person] : std::string();
}

// Unlike persons, type 0 is looked up too, since split invoices carry it.
std::string TypeName(const CostContext& ctx, int type) {
    return type >= 0 && type <= 8 ? ctx.settings.SaleTypeNames[type] : std::string();
}

// The type is stored as text. A result of 0 marks an invoice whose amount is divided among types 1
// to 8, held in its split-tender record.
int SaleTypeOf(const tillslip::InvoiceHeaderRecord& h) {
    return static_cast<int>(frame::ReadNumber(h.SaleType));
}

void DrawSelectionScreen(CostContext& ctx, const RegisterChoices& c) {
    frame::NormalColours(ctx);
    frame::DrawScreenFrame(ctx);
    const std::string bar(1, '\xBA');
    frame::PrintAt(ctx, 3, 32, "INVOICE REGISTER");
    frame::PrintAt(
        ctx, 4, 1,
        "          SALE PEOPLE             " + bar + "   SALE TYPE     " + bar + "      OPTIONS");
    frame::PrintAt(ctx, 5, 1,
                   std::string(34, '\xCD') + "\xCE" + std::string(17, '\xCD') + "\xCE" +
                       std::string(25, '\xCD'));
    static const char* options[] = {
        "41 = ALL OF SALES FILE", "42 = UNPOSTED SALES   ",   "43 = RANGE OF INVOICES",
        "44 = RANGE OF DATES   ", "45 = NO LIST-TOTALS ONLY", "46 = DETAILED LISTING ",
        "47 = ONE LINE LISTING ", "48 = LISTING BY CUSTOMER", "49 = LISTING BY TAX RATES"};
    // One row pairs two persons fifteen numbers apart, such as 1 with 16, so that 30 names fit in
    // 15 rows.
    const auto people = [&ctx](int a, int b) {
        return FormatWithTemplate(" ## = \\        \\  ## = \\        \\ ",
                                  {a, PersonName(ctx, a), b, PersonName(ctx, b)});
    };
    for (int i = 0; i < 9; ++i) {
        std::string row = people(1 + i, 16 + i);
        // The two-digit numbers as the screen shows them: 01 to 09.
        if (1 + i < 10) row[1] = '0';
        // Menu numbers 32 to 39 stand for sale types 1 to 8; the menu loop turns them back by
        // subtracting 31, so both places must change together.
        const std::string type =
            i < 8 ? FormatWithTemplate(" ## = \\        \\ ", {32 + i, TypeName(ctx, 1 + i)})
                  : " 40 = ALL TYPES  ";
        frame::PrintAt(ctx, 6 + i, 1, row + bar + type + bar + " " + options[i]);
    }
    // Continues the two person columns with 10 to 15 and 25 to 30, beneath the nine rows that also
    // carry types and options.
    for (int i = 0; i < 6; ++i) frame::PrintAt(ctx, 15 + i, 1, people(10 + i, 25 + i) + bar);
    frame::PrintAt(ctx, 21, 1, "                  31 = ALL PEOPLE " + bar);

    const std::string to = " \xAF ";
    // The file selection runs from 1 to 4 and indexes this list directly, hence the empty first
    // entry.
    static const char* files[] = {"", "ALL OF FILE      ", "UNPOSTED SALES   ", "SELECTED INVOICES",
                                  "SELECTION BY DATE"};
    static const char* listings[] = {"DETAILED", "ONE LINE", "TOTALS ONLY"};
    frame::PrintAt(ctx, 15, 38,
                   "SALES PERSON SELECTED" + to +
                       (c.person == 0 ? std::string("ALL       ") : PersonName(ctx, c.person)));
    frame::PrintAt(ctx, 16, 38,
                   "SALE TYPE SELECTED   " + to +
                       (c.saleType == 0 ? std::string("ALL       ") : TypeName(ctx, c.saleType)));
    frame::PrintAt(ctx, 17, 38, "FILE SELECTION       " + to + files[c.fileSelection]);
    frame::PrintAt(ctx, 18, 38,
                   "START/END INVOICE NO. \xAF" +
                       FormatWithTemplate(" \\    \\   \\    \\", {c.startNumber, c.endNumber}));
    frame::PrintAt(ctx, 19, 38,
                   "START/END INVOICE DATE\xAF" +
                       FormatWithTemplate(" \\      \\ \\      \\", {c.startDate, c.endDate}));
    frame::PrintAt(ctx, 20, 38,
                   "TYPE OF LISTING      " + to + listings[static_cast<int>(c.listing)]);
}

// Gives back the typed text; the way the entry ended stays in ctx.field, which Escaped and the F9
// test read before another question is asked.
std::string Ask(CostContext& ctx, std::string_view question, int length) {
    frame::ClearRow23(ctx);
    frame::PrintAt(ctx, 23, 1, question);
    return frame::AskText(ctx, length);
}

bool Escaped(const CostContext& ctx) { return ctx.field.EscapeFlag != 0; }

// The sums of one report.
struct ReportSums {
    float invoices = 0;
    double stockItems = 0;
    // Report sums are kept in double, although the amounts of a single invoice are worked out in
    // float, so that small invoices are not lost in a large total.
    double taxable = 0, nonTaxable = 0, tax = 0;
    // Built from the totals recomputed from the lines, not from the totals stored in the headers.
    double invoiced = 0;
    std::array<float, 5> rateTaxable{}, rateTax{};  // 1..4
};

// Owns the printer for one report: opened on construction and closed by the destructor, which also
// covers leaving through an exception that is caught further out. It keeps references to the
// context and the choices, so both must outlive it. The count of used lines is kept by hand and
// steers the page breaks.
class RegisterPrinter {
  public:
    RegisterPrinter(CostContext& ctx, const RegisterChoices& c) : ctx_(ctx), c_(c) {
        OpenCostPrinter(ctx_);
    }
    ~RegisterPrinter() { CloseCostPrinter(ctx_); }
    // Prints without counting; callers use counted() or add() for what should bring the page end
    // nearer.
    void line(const std::string& text) { PrintCostLine(ctx_, text); }
    void counted(const std::string& text) {
        line(text);
        ++count_;
    }
    void add(int lines) { count_ += lines; }
    void heading() {
        ++page_;
        std::vector<std::string> lines;
        frame::PrintedLine(lines).at(31).text(" INVOICE  REGISTER ").end();
        frame::PrintedLine(lines)
            .text(ctx_.ProgramDate)
            .at(70)
            .text("Page" + frame::NumberText(static_cast<int32_t>(page_)))
            .end();
        lines.push_back("");
        if (!c_.taxMode) {
            lines.push_back(
                "==" +
                (c_.saleType == 0 ? std::string("ALL SALE TYPES") : TypeName(ctx_, c_.saleType)) +
                "== AND ==" +
                (c_.person == 0 ? std::string("ALL SALES PEOPLE") : PersonName(ctx_, c_.person)) +
                "==");
            if (!c_.startDate.empty() && !c_.endDate.empty())
                lines.push_back("FROM " + c_.startDate + " THROUGH " + c_.endDate);
            if (!c_.customer.empty()) lines.push_back("  CUSTOMER: " + c_.customer);
            lines.push_back(kRule);
            // Assigned, not added, because the heading begins a new page. The 5 are title, date,
            // blank, selection and rule lines.
            count_ = 5;
            if (c_.listing == Listing::OneLine) {
                lines.push_back(
                    "INVOICE  DATE   CUSTOMER                  SALE TYPE  PERSON         AMOUNT");
                lines.push_back(kRule);
                // The column captions and the second rule make two more lines.
                count_ = 7;
            }
        } else {
            lines.push_back(
                "INVOICE RATE 1 TTL---TAX  RATE 2 TTL---TAX  RATE 3 TTL---TAX  RATE 4 TTL----TAX");
            const auto& r = ctx_.settings.TaxRates;
            lines.push_back(FormatWithTemplate(
                "                  .#####            .#####            .#####             .#####",
                {r[1], r[2], r[3], r[4]}));
            lines.push_back(kRule);
            // In tax mode the fixed lines are title, date, blank, captions, rates and rule.
            count_ = 6;
        }
        for (const std::string& l : lines) line(l);
    }
    // Tested after printing, so the line that reaches the limit still belongs to the old page. The
    // heading sets the count back, which keeps the next call from breaking again at once.
    void newPageAt(int lines) {
        if (count_ >= lines) {
            line(kFormFeed);
            heading();
        }
    }

  private:
    CostContext& ctx_;
    const RegisterChoices& c_;
    int page_ = 0;
    int count_ = 0;
};

bool Passes(const RegisterChoices& c, const tillslip::InvoiceHeaderRecord& h,
            const tillslip::SplitAmounts& split) {
    const int type = SaleTypeOf(h);
    // A split invoice also passes if it has an amount under the wanted type: with type 3 chosen, a
    // type 0 invoice with 25 in split[3] is listed and one with 0 there is not.
    if (c.saleType != 0 && type != c.saleType && !(type == 0 && split[c.saleType] != 0))
        return false;
    if (c.person != 0 && h.SalesPersonNumber != c.person) return false;
    // Numbers are compared as text, character by character, with both ends included. The menu pads
    // given bounds to six characters for this; an empty bound sets no limit.
    if (c.fileSelection == 3) {
        if (!c.startNumber.empty() && c.startNumber > h.InvoiceNumber) return false;
        if (!c.endNumber.empty() && c.endNumber < h.InvoiceNumber) return false;
    } else if (c.fileSelection == 4) {
        // Dates are cut to the length of the bound first, so a partly typed ending date still
        // takes in the dates that begin with it.
        const std::string& d = h.InvoiceDate;
        if (!c.startDate.empty() && d.substr(0, c.startDate.size()) < c.startDate) return false;
        if (!c.endDate.empty() && d.substr(0, c.endDate.size()) > c.endDate) return false;
    }
    // Exact comparison on the typed length, upper and lower case being different: "SMI" finds
    // "SMITH" but not "Smith".
    if (!c.customer.empty() && h.CustomerName.substr(0, c.customer.size()) != c.customer)
        return false;
    return true;
}

std::vector<tillslip::InvoiceLineRecord> InvoiceLines(CostContext& ctx,
                                                      const tillslip::InvoiceHeaderRecord& h) {
    std::vector<tillslip::InvoiceLineRecord> lines;
    const int32_t first = frame::RoundToLong(h.FirstLineRecord);
    const int32_t last = frame::RoundToLong(h.LastLineRecord);
    // Both ends count, so records 11 to 13 are three lines. The limit is checked before reading,
    // so an oversized invoice fails without a partial list; a last record below the first gives an
    // empty one.
    if (last - first + 1 > kMaxLines)
        throw platform::RunTimeError(platform::err::SubscriptOutOfRange);
    for (int32_t l = first; l <= last; ++l)
        lines.push_back(tillslip::ReadInvoiceLine(ctx.files, l));
    return lines;
}

float RateOf(const CostContext& ctx, int rateNumber) {
    // Rate 0 is accepted because ListInvoice uses it for an invoice without lines; a number
    // outside the table raises the error instead of reading past it.
    if (rateNumber < 0 || rateNumber > 4)
        throw platform::RunTimeError(platform::err::SubscriptOutOfRange);
    return ctx.settings.TaxRates[static_cast<size_t>(rateNumber)];
}

float TaxOf(float rate, float taxable) {
    // Rounds to the nearest cent, with the rate given as a fraction. Rate .05 on 12.34 gives 61.7
    // cents, plus .5 is 62.2, cut down to 62, so the tax is 0.62.
    return frame::FloorValue(rate * taxable * 100 + 0.5f) / 100;
}

// Lists an invoice that passed the filters; returns the recomputed invoice total.
double ListInvoice(CostContext& ctx, const RegisterChoices& c, RegisterPrinter& printer,
                   const tillslip::InvoiceHeaderRecord& h, const tillslip::SplitAmounts& split,
                   ReportSums& sums) {
    const int type = SaleTypeOf(h);
    const int person = h.SalesPersonNumber;
    if (c.listing == Listing::OneLine) {
        // The amount shown is the total stored in the header, while the value returned for the
        // report's sum is recomputed from the lines.
        printer.counted(FormatWithTemplate(
            "\\    \\ \\      \\ \\                       \\ \\        \\ \\        \\ $###,###.##",
            {h.InvoiceNumber, h.InvoiceDate, h.CustomerName.substr(0, 25), TypeName(ctx, type),
             PersonName(ctx, person), h.InvoiceTotal}));
    } else if (c.listing == Listing::Detailed) {
        std::vector<std::string> heading;
        heading.push_back(h.CustomerName);
        frame::PrintedLine(heading).text(h.CustomerAddress).at(40).text(h.CityStateZip).end();
        frame::PrintedLine(heading)
            .text("ACCT# " + h.AccountNumber)
            .at(25)
            .text("Inv: " + h.InvoiceNumber)
            .at(37)
            .text(h.InvoiceDate)
            .at(46)
            .text("Pers: " + PersonName(ctx, person))
            .at(63)
            .text("Type: " + TypeName(ctx, type))
            .end();
        for (const std::string& l : heading) printer.line(l);
        // The heading lines went out uncounted, so a fixed allowance is added for the invoice.
        printer.add(4);
    }
    // A split invoice shows how its amount is divided, leaving out types with nothing in them; the
    // one-line listing has no room for this.
    if (c.listing != Listing::OneLine && type == 0)
        for (int t = 1; t <= 8; ++t)
            if (split[t] != 0)
                printer.line(
                    FormatWithTemplate("\\        \\ $###,###.## ", {TypeName(ctx, t), split[t]}));
    const std::vector<tillslip::InvoiceLineRecord> lines = InvoiceLines(ctx, h);
    // Just "N" or "n" puts a line among the non-taxable ones; other flags, an empty one included,
    // count as taxable.
    float taxable = 0, nonTaxable = 0;
    for (const tillslip::InvoiceLineRecord& l : lines) {
        const float total = l.Quantity * l.UnitPrice;
        (l.TaxFlag != "N" && l.TaxFlag != "n" ? taxable : nonTaxable) += total;
        // The sums come before the test that skips printing, because the shorter listings need the
        // same totals as the detailed one.
        sums.stockItems += l.Quantity;
        if (c.listing != Listing::Detailed) continue;
        const std::string mark = l.TaxFlag == "Y" || l.TaxFlag == "y" ? "T" : "N";
        // A starred price shows the star in the column where other lines show their discount
        // percentage.
        if (l.PriceFlag == "*")
            printer.counted(
                FormatWithTemplate("#####.## \\          \\ \\                \\ \\\\  \\\\ "
                                   "##,###.## ##,###.## ###,###.##",
                                   {l.Quantity, l.StockNumber, l.Description1, mark, "*",
                                    l.ListPrice, l.UnitPrice, total}));
        else
            printer.counted(
                FormatWithTemplate("#####.## \\          \\ \\                \\ \\\\ ##% "
                                   "##,###.## ##,###.## ###,###.##",
                                   {l.Quantity, l.StockNumber, l.Description1, mark,
                                    l.DiscountPercent, l.ListPrice, l.UnitPrice, total}));
        // Checked after each item, so a long invoice can carry on under a new page heading.
        printer.newPageAt(kPageLines);
    }
    // The last line's rate number serves for the whole invoice. The test for no lines is needed
    // because back() on an empty vector is undefined.
    const int rateNumber = lines.empty() ? 0 : lines.back().TaxRateNumber;
    // Tax is worked out on the invoice's taxable sum and so rounded once, not line by line;
    // rounding per line could give a different cent amount.
    const float tax = TaxOf(RateOf(ctx, rateNumber), taxable);
    if (c.listing == Listing::Detailed)
        printer.counted(FormatWithTemplate(
            "Taxable: $###,###.##  Non-tax: $###,###.## Tax: $###,###.##  Total: $###,###.##",
            {taxable, nonTaxable, tax, h.InvoiceTotal}));
    sums.taxable += taxable;
    sums.nonTaxable += nonTaxable;
    sums.tax += tax;
    // The cast makes the additions run in double before the result goes into the report's sum.
    return static_cast<double>(taxable) + nonTaxable + tax;
}

void ListTaxRates(CostContext& ctx, RegisterPrinter& printer,
                  const tillslip::InvoiceHeaderRecord& h, ReportSums& sums) {
    const std::vector<tillslip::InvoiceLineRecord> lines = InvoiceLines(ctx, h);
    float taxable = 0;
    for (const tillslip::InvoiceLineRecord& l : lines)
        if (l.TaxFlag == "Y") taxable += l.Quantity * l.UnitPrice;
    // Must stay ahead of the next step: it also catches an invoice without lines, for which back()
    // would be undefined.
    if (taxable == 0) return;
    const int r = lines.back().TaxRateNumber;
    const float tax = TaxOf(RateOf(ctx, r), taxable);
    // One column per rate. The invoice fills the column of its own rate and the others print as
    // zero: rate 2 on 100.00 puts the amounts in t[2] and x[2].
    std::array<float, 5> t{}, x{};
    // Rate 0 has no column, so such an invoice adds nothing to the rate totals.
    if (r >= 1) {
        t[static_cast<size_t>(r)] = taxable;
        x[static_cast<size_t>(r)] = tax;
        sums.rateTaxable[static_cast<size_t>(r)] += taxable;
        sums.rateTax[static_cast<size_t>(r)] += tax;
    }
    printer.line(FormatWithTemplate(
        "\\    \\  ##,###.## ####.## ##,###.## ####.## ##,###.## ####.## ##,###.## ####.##",
        {h.InvoiceNumber, t[1], x[1], t[2], x[2], t[3], x[3], t[4], x[4]}));
}

void PrintRegister(CostContext& ctx, const RegisterChoices& c,
                   const frame::SalesControlRecord& control) {
    OpenSplitTenderFile(ctx.files);
    frame::ClearRow23(ctx);
    frame::PrintAt(ctx, 23, 1, "  ** PRINTING **  PRESS <@> TO STOP PRINTING : ");
    ReportSums sums;
    // Lives until the function returns, so the totals and the last form feed still reach the open
    // printer.
    RegisterPrinter printer(ctx, c);
    printer.heading();
    const int32_t first = c.fileSelection == 2 ? control.FirstUnpostedInvoice : 1;
    bool stopped = false;
    const int32_t last = tillslip::LastInvoiceRecord(ctx.files, control.NextInvoiceRecord);
    for (int32_t r = first; r <= last && !stopped; ++r) {
        const tillslip::InvoiceHeaderRecord h = tillslip::ReadInvoiceHeader(ctx.files, r);
        // Set before filtering, so the context keeps the customer of the last header read even if
        // that invoice was not listed.
        ctx.InvoiceCustomerFields[1] = h.CustomerName;
        ctx.InvoiceCustomerFields[2] = h.CustomerAddress;
        ctx.InvoiceCustomerFields[3] = h.CityStateZip;
        // Starts at zero for each header, so an unsplit invoice cannot carry over amounts from the
        // one before. A split record has the same number as its header.
        tillslip::SplitAmounts split{};
        if (SaleTypeOf(h) == 0) split = ReadSplitTenderAmounts(ctx.files, r);
        // Voids are handled ahead of the filters, so they appear in the listing whatever person,
        // type or range is chosen.
        const bool voided = h.SalesPersonNumber == 0;
        double invoiceTotal = 0;
        if (voided) {
            printer.counted(h.InvoiceNumber + "=== VOIDED ===");
        } else {
            // A rejected invoice goes straight to the next record, past the key check and the page
            // check.
            if (!Passes(c, h, split)) continue;
            if (c.taxMode) {
                ListTaxRates(ctx, printer, h, sums);
                continue;
            }
            invoiceTotal = ListInvoice(ctx, c, printer, h, split, sums);
        }
        if (c.listing == Listing::Detailed && !c.taxMode) {
            printer.line(kRule);
            printer.line(" ");
        }
        // The key is looked at once per listed invoice, after it is complete. Stopping ends the
        // walk but not the report: the totals below still print, covering what was listed so far.
        if (ctx.con.pollKey() == "@") {
            printer.line("");
            printer.line("   * TERMINATED *");
            printer.line("");
            stopped = true;
        }
        printer.newPageAt(kPageLines);
        // Voids add neither to the number of invoices nor to the amount invoiced.
        if (!voided) {
            sums.invoices += 1;
            sums.invoiced += invoiceTotal;
        }
    }
    ctx.files.close(tillslip::kSplitTenderFile);
    printer.newPageAt(kFinalBlockRoom);
    printer.line("");
    if (!c.taxMode) {
        printer.line(
            FormatWithTemplate("TOTAL INVOICES:                    #####", {sums.invoices}));
        printer.line(
            FormatWithTemplate("TOTAL STOCK ITEMS:            ###,###.##", {sums.stockItems}));
        printer.line(
            FormatWithTemplate("TOTAL TAXABLE:            $##,###,###.##", {sums.taxable}));
        printer.line(
            FormatWithTemplate("TOTAL NON-TAXABLE:        $##,###,###.##", {sums.nonTaxable}));
        // Sales before tax; the invoiced amount further down includes the tax.
        printer.line(FormatWithTemplate("TOTAL SALES:              $##,###,###.##",
                                        {sums.taxable + sums.nonTaxable}));
        printer.line(FormatWithTemplate("TOTAL TAX:                $##,###,###.##", {sums.tax}));
        printer.line(
            FormatWithTemplate("TOTAL INVOICED:           $##,###,###.##", {sums.invoiced}));
    } else {
        printer.line("TOTAL TAXES ON SALES");
        // The grand totals are added up from the four rates, so they agree with the lines printed
        // above them.
        float allTaxable = 0, allTax = 0;
        for (int r = 1; r <= 4; ++r) {
            printer.line(FormatWithTemplate(
                "RATE #: TAXABLE SALES    $##,###,###.##   TOTAL TAX   $###,###.##",
                {r, sums.rateTaxable[static_cast<size_t>(r)],
                 sums.rateTax[static_cast<size_t>(r)]}));
            allTaxable += sums.rateTaxable[static_cast<size_t>(r)];
            allTax += sums.rateTax[static_cast<size_t>(r)];
        }
        printer.line("                         ______________               ___________");
        printer.line(
            FormatWithTemplate("TOTAL                    $##,###,###.##               $###,###.##",
                               {allTaxable, allTax}));
    }
    // Ejects the last page; the printer is closed after this, when the RegisterPrinter goes out of
    // scope.
    printer.line(kFormFeed);
}

}  // namespace

void RunInvoiceRegister(CostContext& ctx) {
    const frame::SalesControlRecord control = frame::ReadSalesControl(ctx.files);
    RegisterChoices c;
    for (;;) {
        // Both hold for a single report, which is why entries 48 and 49 go on to print in the same
        // pass of the loop.
        c.customer.clear();
        c.taxMode = false;
        DrawSelectionScreen(ctx, c);
        const std::string entry =
            Ask(ctx, "ENTER SELECTION (1-49), <F9> TO PRINT, <ESC> TO EXIT ", 2);
        if (Escaped(ctx)) return;
        bool print = frame::EndedByKey(ctx.field, frame::keys::F9);
        if (!print) {
            const double n = frame::ReadNumber(entry);
            // Refuses fractions as well as numbers off the menu; the range is tested first, so the
            // conversion to int cannot overflow. A refused entry just redraws the screen.
            if (n < 1 || n > 49 || n != static_cast<int>(n)) continue;
            const int k = static_cast<int>(n);
            if (k <= 30) {
                c.person = k;
            } else if (k == 31) {
                c.person = 0;
            } else if (k <= 39) {
                // Undoes the menu numbering: 35 selects type 4.
                c.saleType = k - 31;
            } else if (k == 40) {
                c.saleType = 0;
            } else if (k == 41 || k == 42) {
                // 41 becomes 1, the whole file, and 42 becomes 2, the unposted invoices. Old
                // bounds are cleared so the screen and the heading do not show a range that no
                // longer applies.
                c.fileSelection = k - 40;
                c.startNumber.clear();
                c.endNumber.clear();
                c.startDate.clear();
                c.endDate.clear();
            } else if (k == 43) {
                // Both answers are taken before anything is stored, so Escape at either question
                // leaves the former selection as it was.
                const std::string from = Ask(ctx, "ENTER STARTING INVOICE NUMBER ", 6);
                if (Escaped(ctx)) continue;
                const std::string to = Ask(ctx, "ENTER ENDING INVOICE NUMBER ", 6);
                if (Escaped(ctx)) continue;
                // An empty answer must stay empty, since the filter reads that as no bound;
                // padded, it would become six blanks and be compared.
                c.startNumber = from.empty() ? from : frame::PadKey(from, 6);
                c.endNumber = to.empty() ? to : frame::PadKey(to, 6);
                c.fileSelection = 3;
            } else if (k == 44) {
                const std::string from = Ask(ctx, "ENTER STARTING INVOICE DATE ", 8);
                if (Escaped(ctx)) continue;
                const std::string to = Ask(ctx, "ENTER ENDING INVOICE DATE ", 8);
                if (Escaped(ctx)) continue;
                // Kept as typed, without padding, because the filter compares on the length of the
                // text.
                c.startDate = from;
                c.endDate = to;
                c.fileSelection = 4;
            } else if (k == 45) {
                c.listing = Listing::TotalsOnly;
            } else if (k == 46) {
                c.listing = Listing::Detailed;
            } else if (k == 47) {
                c.listing = Listing::OneLine;
            } else if (k == 48) {
                const std::string name = Ask(ctx, "ENTER CUSTOMER'S NAME FOR SEARCH ", 20);
                // Without a name there is nothing to search for, so the menu returns with the
                // other choices unchanged.
                if (Escaped(ctx) || name.empty()) continue;
                frame::Beep(ctx);
                frame::ClearRow23(ctx);
                frame::PrintAt(ctx, 23, 1, "READY TO START PRINTING WITH CUSTOMER'S NAME SEARCH");
                Ask(ctx, "PRESS <ENTER> TO BEGIN - <ESC> TO STOP ", 1);
                if (Escaped(ctx)) continue;
                c.customer = name;
                print = true;
            } else {
                // This overwrites the listing type that is kept between reports, so the menu shows
                // the detailed listing afterwards.
                c.listing = Listing::Detailed;
                c.taxMode = true;
                print = true;
            }
            if (!print) continue;
        }
        // With nothing unposted the whole module ends here rather than going back to its menu.
        // First unposted 40 with next record 40 is such a case; 40 with 41 leaves one invoice to
        // print.
        if (c.fileSelection == 2 && control.FirstUnpostedInvoice >= control.NextInvoiceRecord) {
            frame::ClearRow23(ctx);
            frame::PrintAt(ctx, 23, 1, "NO UNPOSTED INVOICES");
            Ask(ctx, "TYPE <RETURN> FOR MENU ", 1);
            return;
        }
        PrintRegister(ctx, c, control);
    }
}

}  // namespace margstat

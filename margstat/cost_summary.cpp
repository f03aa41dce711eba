/*
 * Adds up quantity, cost and selling amount per department for a chosen set of invoices, shows the
 * sums on three screen pages and prints them on request. The selection loop fills a SummaryRange;
 * the summing pass uses it to pick header records and follows each accepted header to its line
 * records. The finished sums are handed on to display and printing, so turning a page or printing
 * reads no invoice again. The control record is read once on entry and serves every report until
 * the user leaves.
 */
#include "margstat/cost_summary.h"

#include "frame/data/shared_files.h"
#include "frame/text/number_text.h"
#include "frame/text/print_template.h"
#include "frame/text/printed_line.h"
#include "frame/ui/field_keys.h"
#include "frame/ui/prompts.h"
#include "frame/ui/screen_frame.h"
#include "margstat/cost_lines.h"

namespace margstat {

namespace {

using frame::FormatWithTemplate;

const std::string kFormFeed = "\x0C";
constexpr int kPrintedPageLines = 50;

// The date is cut to the length of the bound before comparing in character order. With an ending
// text of "03/15" the date "03/15/90" is cut to "03/15" and stays in; uncut it would compare
// greater and drop out. An empty date fails a given starting text but passes an ending one.
bool DateInRange(const SummaryRange& range, const std::string& date) {
    const std::string& from = range.StartingDateText;
    const std::string& to = range.EndingDateText;
    if (!from.empty() && date.substr(0, from.size()) < from) return false;
    if (!to.empty() && date.substr(0, to.size()) > to) return false;
    return true;
}

void DrawSelectionScreen(CostContext& ctx, const SummaryRange& range) {
    frame::NormalColours(ctx);
    frame::DrawScreenFrame(ctx);
    frame::PrintAt(ctx, 5, 10, "\xC9" + std::string(58, '\xCD') + "\xBB");
    for (int row = 6; row <= 13; ++row) {
        std::string inner(1, '\xBA');
        inner.append(58, ' ');
        inner += '\xBA';
        frame::PrintAt(ctx, row, 10, inner);
    }
    frame::PrintAt(ctx, 14, 10, "\xC8" + std::string(58, '\xCD') + "\xBC");
    frame::PrintAt(ctx, 7, 18, "<1> PROCESS ENTIRE MONTH");
    frame::PrintAt(ctx, 8, 18, "<2> PROCESS CURRENT UNPOSTED SALES");
    frame::PrintAt(ctx, 9, 18, "<3> SEARCH BY RANGE OF DATES");
    for (int s = 1; s <= 3; ++s) {
        if (s == range.SummarySelection) frame::SwappedColours(ctx);
        frame::PrintAt(ctx, 6 + s, 57, s == range.SummarySelection ? "SELECTED" : "        ");
        frame::NormalColours(ctx);
    }
    const bool dates = range.SummarySelection == 3;
    frame::PrintAt(ctx, 11, 18,
                   "STARTING DATE: " + (dates ? range.StartingDateText : std::string(25, ' ')));
    frame::PrintAt(ctx, 12, 18,
                   "ENDING DATE:   " + (dates ? range.EndingDateText : std::string(25, ' ')));
}

// Returns the typed text; whether Escape or a function key ended the entry has to be read from
// ctx.field afterwards.
std::string Ask(CostContext& ctx, std::string_view question, int length) {
    frame::ClearRow23(ctx);
    frame::PrintAt(ctx, 23, 1, question);
    return frame::AskText(ctx, length);
}

// The answer is thrown away: the question just holds the message on screen until the user
// responds.
void WaitAfterMessage(CostContext& ctx, std::string_view message) {
    frame::Beep(ctx);
    Ask(ctx, message, 1);
}

struct Totals {
    float quantity = 0, cost = 0, selling = 0;
    float profitPercent = 0;
};

Totals TotalsOf(const DepartmentSums& s) {
    Totals t;
    // Element 0 is left out because LineDepartment files lines under 1 to 60.
    for (int d = 1; d <= kCostDepartments; ++d) {
        t.quantity += s.DepartmentQuantity[d];
        t.cost += s.DepartmentCost[d];
        t.selling += s.DepartmentSelling[d];
    }
    // Profit as a share of selling, not of cost: selling 100 and cost 60 give 40. Zero selling
    // gives 0 instead of a division by zero.
    t.profitPercent = t.selling == 0 ? 0 : (t.selling - t.cost) * 100 / t.selling;
    return t;
}

std::string Edged(const std::string& inner) {
    std::string row(1, '\xBA');
    row += inner;
    row += '\xBA';
    return row;
}

void ShowResultPage(CostContext& ctx, const DepartmentSums& s, const Totals& t, int page) {
    frame::SwappedColours(ctx);
    frame::ClearScreen(ctx);
    // Edge pieces and captions together fill 74 columns, the width of the row templates and of the
    // bottom edge; changing a caption means changing a piece to keep the corners in line.
    const std::string e4(4, '\xCD'), e3(3, '\xCD'), e5(5, '\xCD');
    frame::PrintAt(ctx, 1, 3,
                   "\xC9" + e4 + "TOTALS BY DEPARTMENT" + e3 + "QTY SOLD" + e5 + "AVERAGE COST" +
                       e4 + "SELLING PRICE" + e5 + "\xBB");
    const auto& names = ctx.departments.DepartmentNames;
    for (int i = 0; i < 20; ++i) {
        // Page 1 begins at department 1, page 2 at 21 and page 3 at 41.
        const int d = 20 * page - 19 + i;
        frame::PrintAt(ctx, 2 + i, 3,
                       Edged(FormatWithTemplate("       ## \\          \\     ###,###     "
                                                "##,###,###.##    ##,###,###.##     ",
                                                {d, names[d], s.DepartmentQuantity[d],
                                                 s.DepartmentCost[d], s.DepartmentSelling[d]})));
    }
    // These are the totals of the whole report, the same on the three pages.
    frame::PrintAt(ctx, 22, 3,
                   Edged(FormatWithTemplate("       TOTAL FOR ALL       ###,###     "
                                            "##,###,###.##    ##,###,###.##     ",
                                            {t.quantity, t.cost, t.selling})));
    frame::PrintAt(ctx, 23, 3, "\xC8" + std::string(74, '\xCD') + "\xBC");
    // Written over the bottom edge, so it must come after that edge is drawn.
    frame::PrintAt(ctx, 23, 6,
                   FormatWithTemplate("PROFIT $##,###,###.##  G.P. ##.#%",
                                      {t.selling - t.cost, t.profitPercent}));
    frame::NormalColours(ctx);
}

std::string RangeHeading(const SummaryRange& range) {
    switch (range.SummarySelection) {
        case 2:
            return "LISTING FOR UNPOSTED SALES ONLY";
        case 3:
            return "SEARCH RANGE FROM " + range.StartingDateText + " THROUGH " +
                   range.EndingDateText;
        default:
            return "LISTING FOR ENTIRE MONTH";
    }
}

void PrintSummary(CostContext& ctx, const DepartmentSums& s, const Totals& t,
                  const SummaryRange& range) {
    // The listing is built completely in memory first, so the printer is open just while finished
    // lines are sent.
    std::vector<std::string> lines;
    frame::PrintedLine(lines).text(ctx.ProgramDate).at(27).text("SALES TOTALS BY DEPARTMENT").end();
    lines.push_back(RangeHeading(range));
    lines.push_back("");
    lines.push_back(" DEPARTMENT       QUANTITY SOLD    AVERAGE COST     SELLING PRICE    G.P.");
    lines.push_back(std::string(75, '='));
    const auto& names = ctx.departments.DepartmentNames;
    int count = 0;
    for (int d = 1; d <= kCostDepartments; ++d) {
        const std::string& name = names[d];
        // Department 60 is printed even without a name because it collects the lines that match no
        // department. The cast to unsigned keeps names starting with a character above 127, which
        // would be negative, and so skipped, where char is signed.
        if (!(d == kCostDepartments ||
              (!name.empty() && static_cast<unsigned char>(name[0]) > ' ')))
            continue;
        std::string line = FormatWithTemplate(
            " ## \\          \\     ###,###      ##,###,###.##     ##,###,###.##   ",
            {d, name, s.DepartmentQuantity[d], s.DepartmentCost[d], s.DepartmentSelling[d]});
        const float selling = s.DepartmentSelling[d];
        // Without sales the percentage column stays empty, which also avoids dividing by zero.
        if (selling != 0)
            line +=
                FormatWithTemplate("####.##", {(selling - s.DepartmentCost[d]) * 100 / selling});
        lines.push_back(line);
        // Counts department lines, not headings. With at most 60 departments the break after the
        // 50th can happen once, leaving up to ten for the continued page.
        if (++count == kPrintedPageLines) {
            lines.push_back(kFormFeed);
            frame::PrintedLine(lines).at(21).text("SALES TOTALS BY DEPARTMENT (continued)").end();
            lines.push_back("");
            lines.push_back("");
            count = 0;
        }
    }
    lines.push_back("                     _______      _____________     _____________");
    lines.push_back(
        FormatWithTemplate(" TOTAL FOR ALL       ###,###     $##,###,###.##    $##,###,###.## ",
                           {t.quantity, t.cost, t.selling}));
    lines.push_back("");
    lines.push_back(FormatWithTemplate("PROFIT ON SALES     $##,###,###.##         G.P. ####.##%",
                                       {t.selling - t.cost, t.profitPercent}));
    lines.push_back(kFormFeed);
    OpenCostPrinter(ctx);
    for (const std::string& l : lines) PrintCostLine(ctx, l);
    CloseCostPrinter(ctx);
}

// The result pages; returns after Esc or the printing.
void ShowResult(CostContext& ctx, const DepartmentSums& s, const SummaryRange& range) {
    const Totals t = TotalsOf(s);
    int page = 1;
    // The outer loop redraws the page; the inner one repeats the question after a wrong key
    // without redrawing. The page number is held within 1 to 3, so a page key at either end shows
    // the same page again.
    for (;;) {
        ShowResultPage(ctx, s, t, page);
        for (;;) {
            frame::ClearRow24(ctx);
            frame::PrintAt(ctx, 24, 1,
                           "PRESS <F9> TO PRINT LISTING, <PGUP> NEXT PAGE, <PGDN> LAST, <ESC> TO "
                           "EXIT ");
            frame::AskText(ctx, 2);
            const frame::FieldState& f = ctx.field;
            if (f.EscapeFlag != 0) return;
            if (frame::EndedByKey(f, frame::keys::F9)) {
                PrintSummary(ctx, s, t, range);
                return;
            }
            if (frame::EndedByKey(f, frame::keys::PgUp)) {
                if (page > 1) --page;
                break;
            }
            if (frame::EndedByKey(f, frame::keys::PgDn)) {
                if (page < 3) ++page;
                break;
            }
            frame::Beep(ctx);
        }
    }
}

}  // namespace

DepartmentSums SumCostOfGoods(CostContext& ctx, const frame::SalesControlRecord& control,
                              const SummaryRange& range) {
    DepartmentSums s;
    // A date range also starts at record 1, since dates are tested header by header and not
    // located in advance.
    const int32_t first = range.SummarySelection == 2 ? control.FirstUnpostedInvoice : 1;
    const int32_t last = tillslip::LastInvoiceRecord(ctx.files, control.NextInvoiceRecord);
    for (int32_t h = first; h <= last; ++h) {
        const tillslip::InvoiceHeaderRecord header = tillslip::ReadInvoiceHeader(ctx.files, h);
        // Set before the void and date tests, so the context ends up with the customer of the last
        // header read, whether or not it was counted.
        ctx.InvoiceCustomerFields[1] = header.CustomerName;
        ctx.InvoiceCustomerFields[2] = header.CustomerAddress;
        ctx.InvoiceCustomerFields[3] = header.CityStateZip;
        // A salesperson number of 0 marks a voided invoice.
        if (header.SalesPersonNumber == 0) continue;
        if (range.SummarySelection == 3 && !DateInRange(range, header.InvoiceDate)) continue;
        // Both ends are inclusive; a last record below the first simply yields no lines.
        const int32_t firstLine = frame::RoundToLong(header.FirstLineRecord);
        const int32_t lastLine = frame::RoundToLong(header.LastLineRecord);
        for (int32_t l = firstLine; l <= lastLine; ++l) {
            const tillslip::InvoiceLineRecord line = tillslip::ReadInvoiceLine(ctx.files, l);
            const LineItem item = FindLineItem(ctx, line);
            // A line whose item is not found goes to 60 even if its department name would match.
            // Its cost is 0, so its whole selling amount counts as profit there.
            const int d = item.found ? LineDepartment(ctx.departments, line.DepartmentName)
                                     : kCostDepartments;
            // For example, 3 pieces at average cost 4 and unit price 10 add 3, 12 and 30; a
            // negative quantity takes amounts off again.
            s.DepartmentQuantity[d] += line.Quantity;
            s.DepartmentCost[d] += line.Quantity * item.averageCost;
            s.DepartmentSelling[d] += line.Quantity * line.UnitPrice;
        }
    }
    return s;
}

void RunCostOfGoodsSummary(CostContext& ctx) {
    const frame::SalesControlRecord control = frame::ReadSalesControl(ctx.files);
    SummaryRange range;
    const auto restart = [&range] { range = SummaryRange{}; };
    for (;;) {
        DrawSelectionScreen(ctx, range);
        Ask(ctx, "ENTER LINE TO CHANGE, <F9> TO PROCESS REPORT, <ESC> TO EXIT ", 2);
        if (ctx.field.EscapeFlag != 0) return;
        bool process = frame::EndedByKey(ctx.field, frame::keys::F9);
        if (!process) {
            const double line = frame::ReadNumber(ctx.field.FieldText);
            if (line == 1 || line == 2) {
                // Starting from a fresh range drops the dates of an earlier selection 3.
                range = SummaryRange{};
                range.SummarySelection = static_cast<int>(line);
                continue;
            }
            if (line != 3) {
                frame::Beep(ctx);
                continue;
            }
            const std::string from =
                Ask(ctx, "ENTER STARTING INVOICE DATE, <ENTER> FOR CURRENT DATE ", 8);
            // Escape at this first date goes on to the report with the selection already in force;
            // at the second date it resets the selection.
            if (ctx.field.EscapeFlag != 0) {
                process = true;
            } else {
                const std::string to =
                    Ask(ctx, "ENTER ENDING INVOICE DATE, <ENTER> FOR CURRENT DATE ", 8);
                if (ctx.field.EscapeFlag != 0) {
                    restart();
                    continue;
                }
                // Stored after both answers are in, so the range never holds one new date beside
                // an old one.
                range.SummarySelection = 3;
                range.StartingDateText = from.empty() ? ctx.ProgramDate : from;
                range.EndingDateText = to.empty() ? ctx.ProgramDate : to;
                continue;
            }
        }
        // A next record below 2 means that no invoice record has been used yet.
        if (range.SummarySelection == 1 && control.NextInvoiceRecord < 2) {
            WaitAfterMessage(ctx, "NO SALES IN FILE - PRESS <ENTER> TO RETURN ");
            restart();
            continue;
        }
        // Unposted invoices run from the first unposted record up to the one before the next free
        // record: with 15 and 15 there are none, with 15 and 18 there are three.
        if (range.SummarySelection == 2 &&
            control.FirstUnpostedInvoice >= control.NextInvoiceRecord) {
            WaitAfterMessage(ctx, "NO UNPOSTED SALES IN FILE - PRESS <ENTER> TO RETURN ");
            restart();
            continue;
        }
        ShowResult(ctx, SumCostOfGoods(ctx, control, range), range);
        restart();
    }
}

}  // namespace margstat

/*
 * Builds the system status report from the stock and sales control files and shows it on screens
 * or prints it. The figures are read and computed once, then the same set is handed to the summary
 * screen, the department pages and either printed copy. Department names and sales are taken from
 * the context each time instead. The two copy routines only produce lines through a callback, and
 * small wrappers connect them to a printer port. Input files and printer share one file number, so
 * each must be closed before the next is opened.
 */
#include "frame/system_status.h"

#include <cstdio>
#include <vector>

#include "frame/calendar.h"
#include "frame/program.h"
#include "frame/text/number_text.h"
#include "frame/text/print_template.h"
#include "frame/text/printed_line.h"
#include "frame/ui/error_handler.h"
#include "frame/ui/field_keys.h"
#include "frame/ui/screen_frame.h"
#include "platform/runtime_error.h"

namespace frame {
namespace {

// The same number serves STOCKDEX.DAT, STOCKCAP.DAT and both printers, which is why each use sits
// in its own scope with a closer.
constexpr int kPrinterFile = 3;
constexpr int kReceiptPauseMs = 1000;  // the receipt printer's pause of 20000 counts
// Counts printed department lines, not the lines of the whole page; departments without sales do
// not count.
constexpr int kDepartmentLinesPerPage = 35;
constexpr int kReceiptDepartmentsPerPause = 8;

const char* const kReceiptPortCom1 = "COM1:9600,N,8,1,CS6000,DS6000,CD6000";
const char* const kReceiptPortCom2 = "COM2:9600,N,8,1,CS6000,DS6000,CD6000";

using LineSink = std::function<void(const std::string&)>;

std::string DateText(const platform::DateTime& t) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", t.month, t.day, t.year);
    return buf;
}

std::string TimeText(const platform::DateTime& t) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour, t.minute, t.second);
    return buf;
}

std::string Fmt(std::string_view templ, std::initializer_list<TemplateValue> values) {
    return FormatWithTemplate(templ, values);
}

// Spreads a total, posted, unposted array over a template with three numeric fields, in that
// order.
std::string Fmt3(std::string_view templ, const double (&v)[3]) {
    return FormatWithTemplate(templ, {v[0], v[1], v[2]});
}

// Decides whether a department gets a printed line. A negative figure counts as sales; a
// department is left out only when both today and month are exactly zero. The screen pages do not
// use this test.
bool HasSales(const DepartmentFiles& d, int k) {
    return d.DepartmentSalesToday[k] != 0 || d.DepartmentSalesMonth[k] != 0;
}

bool ReceiptPrinterConfigured(const Context& ctx) {
    return ctx.settings.ReceiptPrinterCom1() == 1 || ctx.settings.ReceiptPrinterCom2() == 1;
}

void ShowSummaryScreen(Context& ctx, const StatusFigures& f) {
    NormalColours(ctx);
    ClearScreen(ctx);
    HighlightColours(ctx);
    PrintAt(ctx, 1, 1, std::string(80, ' '));
    PrintAt(ctx, 1, 24, " KANTELO ");
    SetColour(ctx, ctx.colours.HighlightBackground, ctx.colours.HighlightForeground);
    PrintAt(ctx, 22, 1, std::string(80, '\xDF'));
    NormalColours(ctx);
    // 29 + 22 + 29 characters fill the 80 columns exactly.
    PrintAt(ctx, 2, 1,
            std::string(29, '\xDD') + " SYSTEM STATUS REPORT " + std::string(29, '\xDE'));

    HighlightColours(ctx);
    PrintAt(ctx, 4, 1, "INVENTORY                                           TOTALS");
    NormalColours(ctx);
    // The counts are integers and are converted to double here for the template values.
    PrintAt(ctx, 5, 1,
            Fmt("TOTAL INVENTORY ITEMS                                #####",
                {static_cast<double>(f.InventoryItems)}));
    PrintAt(ctx, 6, 1,
            Fmt("TOTAL TERMINATIONS IN FILE                           #####",
                {static_cast<double>(f.Terminations)}));
    PrintAt(ctx, 7, 1,
            Fmt("TOTAL INVENTORY COST                        $##,###,###.##", {f.InventoryCost}));
    PrintAt(ctx, 8, 1,
            Fmt("TOTAL RETAIL VALUE                          $##,###,###.##", {f.RetailValue}));
    PrintAt(
        ctx, 9, 1,
        Fmt("TOTAL BALANCED MARKUP                               +###.#_%", {f.BalancedMarkup}));
    PrintAt(ctx, 10, 1,
            Fmt("TOTAL COST OF ITEMS ORDERED                 $##,###,###.##", {f.CostOnOrder}));

    HighlightColours(ctx);
    PrintAt(ctx, 12, 1,
            "   SALES                         TOTALS             POSTED            UNPOSTED");
    NormalColours(ctx);
    PrintAt(ctx, 13, 1,
            Fmt("TOTAL INVOICES                    #####              #####               #####",
                {static_cast<double>(f.Invoices[0]), static_cast<double>(f.Invoices[1]),
                 static_cast<double>(f.Invoices[2])}));
    PrintAt(ctx, 14, 1,
            Fmt3("TOTAL TAXABLE SALES      $##,###,###.##     $##,###,###.##      $##,###,###.##",
                 f.Taxable));
    PrintAt(ctx, 15, 1,
            Fmt3("TOTAL NON-TAXABLE SALES  $##,###,###.##     $##,###,###.##      $##,###,###.##",
                 f.NonTaxable));
    PrintAt(ctx, 16, 1,
            Fmt3("TOTAL SALES              $##,###,###.##     $##,###,###.##      $##,###,###.##",
                 f.Sales));
    PrintAt(ctx, 17, 1,
            Fmt3("TOTAL SALES TAX          $##,###,###.##     $##,###,###.##      $##,###,###.##",
                 f.Tax));
    PrintAt(ctx, 18, 1,
            Fmt3("TOTAL INVOICED WITH TAX  $##,###,###.##     $##,###,###.##      $##,###,###.##",
                 f.InvoicedWithTax));
}

// Draws one page of twenty departments in two columns of ten. Page 2, for example, runs k from 21
// to 30 on the left and puts 31 to 40 beside them. Page 3 reaches index 60, so the department
// arrays must extend that far. The page number must be 1 to 3, which the caller's key handling
// ensures.
void ShowDepartmentPage(Context& ctx, const StatusFigures& f, int page) {
    const DepartmentFiles& d = ctx.departments;
    NormalColours(ctx);
    ClearScreen(ctx);
    HighlightColours(ctx);
    PrintAt(ctx, 1, 1, std::string(80, ' '));
    PrintAt(ctx, 1, 32, "DEPARTMENT SALES");
    NormalColours(ctx);

    // 78 characters plus one corner on each side give the 80-column frame.
    const std::string rule(78, '\xCD');
    PrintAt(ctx, 3, 1, "\xC9" + rule + "\xBB");
    PrintAt(
        ctx, 4, 1,
        "\xBA NO. DEPARTMENT      TODAY      MONTH   NO. DEPARTMENT      TODAY      MONTH  \xBA");
    PrintAt(ctx, 5, 1, "\xCC" + rule + "\xB9");
    int row = 6;
    for (int k = 20 * page - 19; k <= 20 * page - 10; ++k, ++row) {
        PrintAt(ctx, row, 1,
                "\xBA" +
                    Fmt(" ## \\          \\ ###,###.## ###,###.##  ## \\          \\ ###,###.## "
                        "###,###.## ",
                        {k, d.DepartmentNames[k], d.DepartmentSalesToday[k],
                         d.DepartmentSalesMonth[k], k + 10, d.DepartmentNames[k + 10],
                         d.DepartmentSalesToday[k + 10], d.DepartmentSalesMonth[k + 10]}) +
                    "\xBA");
    }
    // The ten department rows end at 15, so the totals land on row 16 and the bottom border on row
    // 17. The totals cover all departments, not just the twenty on this page.
    PrintAt(
        ctx, row++, 1,
        "\xBA" +
            Fmt("   TOTALS                                               ###,###.## ###,###.## ",
                {f.DepartmentTodayTotal, f.DepartmentMonthTotal}) +
            "\xBA");
    PrintAt(ctx, row, 1, "\xC8" + rule + "\xBC");
    // Overwrites part of the top border, so it has to come after the frame is drawn.
    PrintAt(ctx, 3, 70, "PAGE" + NumberText(int32_t{page}) + " ");

    // The prompts are printed last because the caller takes the cursor position left here as the
    // place for the key entry. An extra prompt on row 24 therefore moves the entry there.
    PrintAt(ctx, 23, 1,
            "PRESS <ESC> TO RETURN, <H> FOR HARDCOPY, <PGUP> LAST SCREEN, <PGDN> NEXT ");
    if (ReceiptPrinterConfigured(ctx))
        PrintAt(ctx, 24, 1, "TYPE <R> FOR HARDCOPY ON 40 COLUMN RECEIPT PRINTER ");
}

void PrintLinePrinterCopy(Context& ctx, const StatusFigures& f) {
    // One clock reading supplies both the date and the time of the heading.
    const platform::DateTime when = ComputerDate(ctx);
    ctx.files.openDevice(kPrinterFile, "LPT1:");
    CloseOnExit closer{ctx.files, kPrinterFile};
    LinePrinterCopy(f, ctx.departments, when, [&](const std::string& line) {
        PrinterWrite(ctx, kPrinterFile, PrinterLine(line));
    });
}

void PrintReceiptCopy(Context& ctx, const StatusFigures& f) {
    const platform::DateTime when = ComputerDate(ctx);
    // COM1 wins when both ports are set. COM2 is simply the other case, so the caller must first
    // check that a receipt printer is configured.
    ctx.files.openDevice(
        kPrinterFile, ctx.settings.ReceiptPrinterCom1() == 1 ? kReceiptPortCom1 : kReceiptPortCom2);
    CloseOnExit closer{ctx.files, kPrinterFile};
    // The receipt printer needs a line feed of its own before the port's carriage return.
    ReceiptCopy(
        f, ctx.departments, when,
        [&](const std::string& line) { PrinterWrite(ctx, kPrinterFile, line + "\n\r"); },
        [&] { ctx.con.sleepMs(kReceiptPauseMs); });
}

// The one-key entry at the cursor; the cursor is put back for each new try. The report
// has its own entry, the plain field editor, in every program.
void AskOneKey(Context& ctx, int row, int column) {
    Locate(ctx, row, column);
    // One character at most, so the callers can compare the field text with single letters.
    ctx.field.FieldMaxLength = 1;
    InputFieldWith(ctx, FieldEditorOptions{});
}

}  // namespace

// Works on its arguments alone, with no file or screen access. Amounts are split into total,
// posted and unposted, and the unposted part is always derived by subtraction.
StatusFigures ComputeStatusFigures(int32_t nextRecordNumber, int32_t terminationCount,
                                   const InventoryTotalsRecord& totals,
                                   const SalesControlRecord& control,
                                   const DepartmentFiles& departments) {
    StatusFigures f;
    // The next record number is one past the last used. With next 101 and 4 terminations, 101 - 4
    // - 1 gives 96 items.
    f.InventoryItems = nextRecordNumber - terminationCount - 1;
    f.Terminations = terminationCount;
    f.InventoryCost = totals.TotalInventoryCost;
    f.RetailValue = totals.TotalRetailValue;
    f.CostOnOrder = totals.TotalCostOnOrder;
    // The markup is a percentage of the retail value, not of the cost: cost 60 and retail 100 give
    // 40. A retail value of zero gives 0 instead of a division by zero.
    f.BalancedMarkup =
        totals.TotalRetailValue == 0
            ? 0
            : (totals.TotalRetailValue - totals.TotalInventoryCost) * 100 / totals.TotalRetailValue;

    // Both control values are record numbers starting at 1. With next 51 and first unposted 41,
    // there are 50 invoices, 40 posted and 10 unposted.
    f.Invoices[0] = control.NextInvoiceRecord - 1;
    f.Invoices[1] = control.FirstUnpostedInvoice - 1;
    f.Invoices[2] = control.NextInvoiceRecord - control.FirstUnpostedInvoice;
    const double all[4] = {control.TaxableSalesTotal, control.NonTaxableSalesTotal,
                           control.SalesTaxTotal, control.InvoicedWithTaxTotal};
    const double posted[4] = {control.PostedTaxableSales, control.PostedNonTaxableSales,
                              control.PostedSalesTax, control.PostedInvoicedWithTax};
    // The order must match the two arrays above, since one index links the total, the posted
    // amount and the destination.
    double* figures[4] = {f.Taxable, f.NonTaxable, f.Tax, f.InvoicedWithTax};
    for (int i = 0; i < 4; ++i) {
        figures[i][0] = all[i];
        figures[i][1] = posted[i];
        figures[i][2] = all[i] - posted[i];
    }
    // Needs the taxable and non-taxable figures from the loop above; the control record is not
    // asked for a sales total.
    for (int i = 0; i < 3; ++i) f.Sales[i] = f.Taxable[i] + f.NonTaxable[i];

    // Departments are numbered from 1, so index 0 is left out of the sums.
    for (int k = 1; k <= kDepartments; ++k) {
        f.DepartmentTodayTotal += departments.DepartmentSalesToday[k];
        f.DepartmentMonthTotal += departments.DepartmentSalesMonth[k];
    }
    return f;
}

// Gathers the inputs from three files, one after the other, and leaves the arithmetic to
// ComputeStatusFigures. The items are read in file order, so the order of the reads decides which
// figure gets which value.
StatusFigures ReadStatusFigures(Context& ctx) {
    DataStore& files = ctx.files;
    int32_t next = 0, terminations = 0;
    {
        SequentialFile& in =
            files.openSequential(kPrinterFile, "STOCKDEX.DAT", SequentialFile::Mode::Input);
        // Closes the file at the end of this block, also when a read throws, so that the next
        // block can reuse the number.
        CloseOnExit closer{files, kPrinterFile};
        next = RoundToLong(in.readNumberItem());
        terminations = RoundToLong(in.readNumberItem());
    }
    InventoryTotalsRecord totals;
    {
        SequentialFile& in =
            files.openSequential(kPrinterFile, "STOCKCAP.DAT", SequentialFile::Mode::Input);
        CloseOnExit closer{files, kPrinterFile};
        totals.TotalInventoryCost = in.readNumberItem();
        totals.TotalRetailValue = in.readNumberItem();
        totals.TotalCostOnOrder = in.readNumberItem();
    }
    // The report writes nothing: a missing sales-control file is not created here.
    if (!files.exists("SALESCAP.DAT"))
        throw platform::RunTimeError(platform::err::FileNotFound, "SALESCAP.DAT");
    SalesControlRecord control;
    {
        RandomFile& salesCap =
            files.openRandom(kSalesControlFile, "SALESCAP.DAT", kSalesControlRecordLength);
        CloseOnExit closer{files, kSalesControlFile};
        control = UnpackSalesControl(salesCap.read(1));
    }
    return ComputeStatusFigures(next, terminations, totals, control, ctx.departments);
}

// Sets only the first line; the invoice template, the double-precision markup and the empty line
// under the page heading remain the defaults of the form.
StatusPrintForm StatusReportPrintForm(const platform::DateTime& when) {
    StatusPrintForm form;
    std::vector<std::string> first;
    PrintedLine(first)
        .text(DateText(when) + "   ")
        .at(29)
        .text(" SYSTEM STATUS REPORT ")
        .at(70)
        .text(TimeText(when))
        .end();
    // The line is taken from the vector that PrintedLine writes to, so end() has to come before
    // this.
    form.firstLine = first.front();
    return form;
}

void LinePrinterCopy(const StatusFigures& f, const DepartmentFiles& d,
                     const platform::DateTime& when, const LineSink& out) {
    LinePrinterCopy(f, d, StatusReportPrintForm(when), out);
}

// Sends the copy line by line to out, which adds whatever line ending the device needs. Programs
// with a different layout pass their own form; the overload with a date builds the report's own.
void LinePrinterCopy(const StatusFigures& f, const DepartmentFiles& d, const StatusPrintForm& form,
                     const LineSink& out) {
    out(form.firstLine);

    out("INVENTORY                              TOTALS                                   ");
    out(Fmt("TOTAL INVENTORY ITEMS                  $##,###",
            {static_cast<double>(f.InventoryItems)}));
    out(Fmt("TOTAL TERMINATIONS IN FILE             $##,###",
            {static_cast<double>(f.Terminations)}));
    out(Fmt("TOTAL INVENTORY COST            $##,###,###.##", {f.InventoryCost}));
    out(Fmt("TOTAL RETAIL VALUE              $##,###,###.##", {f.RetailValue}));
    // Assembled in pieces because the value after the label takes one of three forms.
    PrintedLine markup(out);
    markup.text("TOTAL BALANCED MARKUP :").at(38);
    // With no retail value the paper shows a bare percent sign, where the screen and the receipt
    // print the stored 0.
    if (f.RetailValue == 0) {
        markup.text("      %");
    } else if (form.singlePrecisionMarkup) {
        // Both values are narrowed before the subtraction, so rounding can make the result differ
        // slightly from the stored double figure. Narrowing that figure afterwards would not give
        // the same digits.
        const float retail = static_cast<float>(f.RetailValue);
        const float cost = static_cast<float>(f.InventoryCost);
        markup.format("+###.#_%", {(retail - cost) * 100.0f / retail});
    } else {
        markup.format("+###.#_%", {f.BalancedMarkup});
    }
    markup.end();
    out(Fmt("TOTAL COST OF ITEMS ORDERED     $##,###,###.##", {f.CostOnOrder}));
    out("");

    out("SALES                             TOTALS           POSTED           UNPOSTED    ");
    // The template comes from the form and must have three numeric fields, for total, posted and
    // unposted.
    out(Fmt(form.invoicesTemplate,
            {static_cast<double>(f.Invoices[0]), static_cast<double>(f.Invoices[1]),
             static_cast<double>(f.Invoices[2])}));
    out(Fmt3("TOTAL TAXABLE SALES        $##,###,###.##    $##,###,###.##      $##,###,###.##",
             f.Taxable));
    out(Fmt3("TOTAL NON-TAXABLE SALE     $##,###,###.##    $##,###,###.##      $##,###,###.##",
             f.NonTaxable));
    out(Fmt3("TOTAL TOTAL SALES          $##,###,###.##    $##,###,###.##      $##,###,###.##",
             f.Sales));
    out(Fmt3("TOTAL SALES TAX            $##,###,###.##    $##,###,###.##      $##,###,###.##",
             f.Tax));
    out(Fmt3("TOTAL INVOICES WITH TAX    $##,###,###.##    $##,###,###.##      $##,###,###.##",
             f.InvoicedWithTax));
    out("");

    const std::string heading = "  D E P A R T M E N T   T O T A L S  ";
    PrintedLine(out).at(21).text(heading).at(48).text("TODAY     FOR MONTH").end();

    int printed = 0;
    for (int k = 1; k <= kDepartments; ++k) {
        if (!HasSales(d, k)) continue;
        out(Fmt("   DEPARTMENT   ##     \\          \\       $###,###.##   $###,###.##",
                {k, d.DepartmentNames[k], d.DepartmentSalesToday[k], d.DepartmentSalesMonth[k]}));
        // Starts a new page after the 35th printed department, and again after the 70th if there
        // are that many. The test runs straight after the line is printed, so if the 35th is the
        // last one with sales, the totals still go to a new page.
        if (++printed % kDepartmentLinesPerPage == 0) {
            out("\x0C");
            // 21 + 37 + 21 characters make a ruled heading 79 wide.
            out(std::string(21, '=') + heading + std::string(21, '='));
            out(form.underPageHeading);
        }
    }
    out(Fmt("           TOTALS                         $###,###.##   $###,###.##",
            {f.DepartmentTodayTotal, f.DepartmentMonthTotal}));
    // A closing form feed ejects the last page, so the next job starts on a fresh sheet.
    out("\x0C");
}

// Sends the 40-column version to out and calls pause at the points where the printer must catch
// up. It does no waiting itself, so the caller chooses how long a pause lasts.
void ReceiptCopy(const StatusFigures& f, const DepartmentFiles& d, const platform::DateTime& when,
                 const LineSink& out, const std::function<void()>& pause) {
    PrintedLine(out).text(DateText(when)).at(30).text(TimeText(when)).end();
    out("          SYSTEM STATUS REPORT");
    out("");

    // Follows the text with an empty line, which spaces out the receipt.
    auto withGap = [&](const std::string& text) {
        out(text);
        out("");
    };
    withGap(
        Fmt("TOTAL INVENTORY ITEMS            ##,###", {static_cast<double>(f.InventoryItems)}));
    withGap(Fmt("TOTAL TERMINATIONS IN FILE       ##,###", {static_cast<double>(f.Terminations)}));
    withGap(Fmt("TOTAL INVENTORY COST     $##,###,###.##", {f.InventoryCost}));
    withGap(Fmt("TOTAL RETAIL VALUE       $##,###,###.##", {f.RetailValue}));
    withGap(Fmt("TOTAL BALANCED MARKUP          +###.#_%", {f.BalancedMarkup}));
    withGap(Fmt("COST OF ITEMS ORDERED    $##,###,###.##", {f.CostOnOrder}));
    out("");

    // The two columns are index 0, the total, and index 2, the unposted part. The posted amounts
    // do not appear on the receipt.
    out("SALES          MONTHLY TOTALS     TODAY");
    withGap(Fmt("INVOICES              ##,###     ##,###",
                {static_cast<double>(f.Invoices[0]), static_cast<double>(f.Invoices[2])}));
    withGap(Fmt("TAXABLE SALES     ###,###.## ###,###.##", {f.Taxable[0], f.Taxable[2]}));
    withGap(Fmt("NON-TAXABLE SALE  ###,###.## ###,###.##", {f.NonTaxable[0], f.NonTaxable[2]}));
    withGap(Fmt("TOTAL SALES       ###,###.## ###,###.##", {f.Sales[0], f.Sales[2]}));
    withGap(Fmt("SALES TAX         ###,###.## ###,###.##", {f.Tax[0], f.Tax[2]}));
    withGap(Fmt("INVOICES WITH TAX ###,###.## ###,###.##",
                {f.InvoicedWithTax[0], f.InvoicedWithTax[2]}));

    // Lets the printer work off the inventory and sales part before the departments follow.
    pause();
    out("");
    out("   D E P A R T M E N T   T O T A L S");
    out("");
    out("                    TODAY     FOR MONTH");

    int printed = 0;
    for (int k = 1; k <= kDepartments; ++k) {
        if (!HasSales(d, k)) continue;
        withGap(
            Fmt("## \\          \\ $###,###.## $###,###.##",
                {k, d.DepartmentNames[k], d.DepartmentSalesToday[k], d.DepartmentSalesMonth[k]}));
        // Pauses after the 8th, 16th, 24th printed department and so on; skipped departments do
        // not bring a pause nearer.
        if (++printed % kReceiptDepartmentsPerPause == 0) pause();
    }
    out(Fmt(" TOTALS         $###,###.## $###,###.##",
            {f.DepartmentTodayTotal, f.DepartmentMonthTotal}));
    // The receipt ends with ten empty lines, not with a form feed as on the line printer.
    for (int i = 0; i < 10; ++i) out("");
}

// Runs the dialogue in two stages: the summary, left with S or Escape, then the department pages,
// left with Escape or by printing. There is no way back from the pages to the summary. All reading
// happens before the first screen is drawn, so a missing file raises its error with the old screen
// still in place.
void SystemStatusReport(Context& ctx) {
    const StatusFigures f = ReadStatusFigures(ctx);
    ShowSummaryScreen(ctx, f);
    PrintAt(ctx, 23, 1, "PRESS <ESC> TO RETURN TO MASTER MENU, <S> FOR DEPARTMENT SALES ");
    // Remembers where the prompt left the cursor, because each new try must start at the same
    // place.
    const int fieldRow = ctx.con.screen().cursorRow;
    const int fieldColumn = ctx.con.screen().cursorColumn;
    for (;;) {
        AskOneKey(ctx, fieldRow, fieldColumn);
        if (ctx.field.EscapeFlag == 1) return;
        if (ctx.field.FieldText == "S" || ctx.field.FieldText == "s") break;
    }

    int page = 1;
    // True at the start, so the first pass draws the page and sets row and column before they are
    // used. Afterwards only a page change sets it, and a wrong key does not repaint the screen.
    bool redraw = true;
    int row = 0, column = 0;
    for (;;) {
        if (redraw) {
            ShowDepartmentPage(ctx, f, page);
            row = ctx.con.screen().cursorRow;
            column = ctx.con.screen().cursorColumn;
            redraw = false;
        }
        AskOneKey(ctx, row, column);
        const FieldState& field = ctx.field;
        if (field.EscapeFlag == 1) return;
        // Extended keys are dealt with completely here and never reach the letter tests below.
        // Page Up on page 1 and Page Down on page 3 change nothing and just ask again.
        if (field.ExtendedKeyFlag == 1) {
            if (EndedByKey(field, keys::PgUp) && page > 1) {
                --page;
                redraw = true;
            } else if (EndedByKey(field, keys::PgDn) && page < 3) {
                ++page;
                redraw = true;
            }
            continue;
        }
        // Printing ends the report: the function returns after the copy instead of showing the
        // page again.
        if (field.FieldText == "H" || field.FieldText == "h") {
            PrintLinePrinterCopy(ctx, f);
            return;
        }
        // Without a configured receipt printer, R is treated like any other unknown key. This
        // matches the page, which shows the R prompt under the same condition.
        if ((field.FieldText == "R" || field.FieldText == "r") && ReceiptPrinterConfigured(ctx)) {
            PrintReceiptCopy(ctx, f);
            return;
        }
    }
}

// Stops before any file is read when the access check refuses. The report can return from several
// places, so the normal colours are restored once here, after the call.
void RunSystemStatus(Context& ctx) {
    if (!CheckFeatureAccess(ctx, ctx.program.statusFeature)) return;
    ResumeAfterModuleCall(ctx, [&] { SystemStatusReport(ctx); });
    NormalColours(ctx);
}

}  // namespace frame

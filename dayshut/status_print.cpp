/*
 * Builds the status report as a list of lines from the totals in memory and sends it to the line
 * printer once the user agrees. The form sets this menu's wording and layout, the shared report
 * code fills it with freshly computed figures, and the print routine handles access, the question
 * and the printer.
 */
#include "dayshut/status_print.h"

#include "dayshut/closing_shell.h"
#include "dayshut/posting.h"
#include "frame/store/data_store.h"
#include "frame/text/printed_line.h"
#include "frame/ui/screen_frame.h"

namespace dayshut {

namespace {
constexpr int kPrintedReportsFeature = 5;
}  // namespace

frame::StatusPrintForm ClosingStatusPrintForm(std::string_view programDate) {
    frame::StatusPrintForm form;
    std::vector<std::string> first;
    // The title is set at column 29 whatever the length of the date before it.
    frame::PrintedLine(first).text(programDate).at(29).text(" SYSTEM STATUS REPORT ").end();
    form.firstLine = first.front();
    form.invoicesTemplate =
        "TOTAL INVOICES                    $##,###           $##,###             $##,###";
    form.singlePrecisionMarkup = true;
    form.underPageHeading = " ";
    return form;
}

std::vector<std::string> ClosingStatusReportLines(const frame::Context& ctx) {
    const frame::StatusFigures figures = frame::ComputeStatusFigures(
        ctx.stockIndex.NextRecordNumber, ctx.stockIndex.TerminationCount, ctx.totals,
        ctx.salesControl, ctx.departments);
    std::vector<std::string> lines;
    // The callback collects the lines instead of printing them, so the report can be had without a
    // printer.
    frame::LinePrinterCopy(figures, ctx.departments, ClosingStatusPrintForm(ctx.ProgramDate),
                           [&lines](const std::string& line) { lines.push_back(line); });
    return lines;
}

void PrintSystemStatusReport(ClosingContext& ctx) {
    if (!CheckClosingFeatureAccess(ctx, kPrintedReportsFeature)) return;
    frame::PrintAt(ctx, 5, 1, "PRESS <ENTER> TO PRINT SYSTEM STATUS REPORT, <ESC> TO EXIT ");
    ctx.field.FieldMaxLength = 1;
    ClosingInputField(ctx);
    if (ctx.field.EscapeFlag == 1) return;

    // The lines are complete before the printer is opened, so an error while computing them leaves
    // the printer untouched. The closer then closes it on every way out, an error in mid-print
    // included.
    const std::vector<std::string> lines = ClosingStatusReportLines(ctx);
    OpenLinePrinter(ctx);
    frame::CloseOnExit closer{ctx.files, kPrinterFile};
    for (const std::string& line : lines) PrintLine(ctx, line);
}

}  // namespace dayshut

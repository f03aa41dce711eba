/*
 * Ties the cost reports to the shared program frame. MakeProgram hands over the menu texts, a
 * context factory, the loader of the working files and the handler for the SALES REPORTS menu,
 * which sends the chosen item to its report. The sales analysis gets its printer functions and
 * counters through an AnalysisHost, so it does not depend on CostContext. Printer output goes in
 * the order open, lines, close, on kPrinterFile.
 */
#include "margstat/margstat_program.h"

#include <memory>
#include <string>

#include "frame/program_menus.h"
#include "frame/ui/error_handler.h"
#include "margstat/bar_graph.h"
#include "margstat/cost_context.h"
#include "margstat/cost_detail.h"
#include "margstat/cost_files.h"
#include "margstat/cost_summary.h"
#include "margstat/invoice_register.h"
#include "margstat/sales_analysis.h"
#include "platform/runtime_error.h"

namespace margstat {

frame::ProgramInfo MakeProgramInfo() {
    frame::ProgramInfo info;
    info.name = "margstat";
    info.upperName = "MARGSTAT";
    info.bannerTitle = "COST OF GOODS SOLD REPORTS";
    info.menuTitle = "       COST OF GOODS SOLD REPORTS        ";
    // An entry's place in this list is the item number RunSalesReportsEntry switches on, so the
    // list and the cases must change together.
    frame::SetProgramMenus(info, {" SALES REPORTS ",
                                  {" COST OF GOODS SOLD SUMMARY ", " COST OF GOODS SOLD DETAIL  ",
                                   " SALES REGISTER             ", " SALES ANALYSIS             ",
                                   " BAR GRAPH DISPLAY          ", " EXIT PROGRAM               "},
                                  frame::OtherFunctionItems(
                                      {"shopinit", "stockpad", "buybook", "listbank", "tillslip",
                                       "invoice editing", "dayshut", "ranklist", "vendor database"},
                                      21)});
    info.screeningList = {
        {21, "SYSTEM STATUS REPORTS               "},
        {22, "PRINT REPORTS                       "},
    };
    info.statusFeature = 21;
    info.initialKeyboardDelay = 500;
    return info;
}

// Tries until the device opens. A printer error goes to HandleRunTimeError, and the open is
// repeated once that returns; with a local trap set, or for another kind of error, the exception
// goes on to the caller.
void OpenCostPrinter(frame::Context& ctx) {
    for (;;) {
        try {
            ctx.files.openDevice(kPrinterFile, "LPT1:");
            return;
        } catch (const platform::RunTimeError& error) {
            if (ctx.localTraps > 0 || !platform::IsPrinterError(error.code())) throw;
            frame::HandleRunTimeError(ctx, error);
        }
    }
}

// Callers pass a line without its end; CR and LF are added here so that both go out in one write.
void PrintCostLine(frame::Context& ctx, std::string_view line) {
    std::string bytes(line);
    bytes += "\r\n";
    frame::PrinterWrite(ctx, kPrinterFile, bytes);
}

void CloseCostPrinter(frame::Context& ctx) { ctx.files.close(kPrinterFile); }

namespace {

// Must match the PRINT REPORTS number in screeningList; menu entries 1 to 4 are checked against
// it.
constexpr int kPrintReportsFeature = 22;

// The host keeps pointers into ctx, so it must not outlive that context.
AnalysisHost CostAnalysisHost(CostContext& ctx) {
    AnalysisHost host;
    host.feature = kPrintReportsFeature;
    host.checkFeature = frame::CheckFeatureAccess;
    host.openPrinter = OpenCostPrinter;
    host.printLine = PrintCostLine;
    host.closePrinter = CloseCostPrinter;
    host.ReportLineCount = &ctx.ReportLineCount;
    host.ReportPageNumber = &ctx.ReportPageNumber;
    return host;
}

// A report module under its own trap: a run-time error inside it returns to the menu.
void CallReportModule(frame::Context& ctx, const std::function<void()>& module) {
    if (!frame::CheckFeatureAccess(ctx, kPrintReportsFeature)) return;
    frame::ResumeAfterModuleCall(ctx, module);
}

// The entries of the SALES REPORTS menu; the work of a guarded entry runs behind its
// check (the three report modules under their own trap).
void RunSalesReportsEntry(frame::Context& ctx, int item) {
    switch (item) {
        case 1:  // COST OF GOODS SOLD SUMMARY
            CallReportModule(ctx, [&ctx] { RunCostOfGoodsSummary(Cost(ctx)); });
            return;
        case 2:  // COST OF GOODS SOLD DETAIL
            CallReportModule(ctx, [&ctx] { RunCostOfGoodsDetail(Cost(ctx)); });
            return;
        case 3:  // SALES REGISTER
            CallReportModule(ctx, [&ctx] { RunInvoiceRegister(Cost(ctx)); });
            return;
        case 4:  // SALES ANALYSIS
            // Not passed through CallReportModule, as RunSalesAnalysis makes the feature check
            // itself through the host.
            RunSalesAnalysis(ctx, Cost(ctx).analysis, CostAnalysisHost(Cost(ctx)));
            return;
        case 5:  // BAR GRAPH DISPLAY: never refused
            ShowDepartmentBarGraph(ctx);
            return;
        case 6:  // EXIT PROGRAM
            frame::ExitProgram(ctx);
        default:
            return;
    }
}

}  // namespace

frame::ProgramHooks MakeProgram() {
    frame::ProgramHooks hooks;
    hooks.info = MakeProgramInfo();
    // RunSalesReportsEntry gets its CostContext back with Cost(ctx), so this must create that
    // type.
    hooks.makeContext = [](platform::Console& con) { return std::make_unique<CostContext>(con); };
    hooks.loadWorkingFiles = LoadCostWorkingFiles;
    hooks.runMenu1Entry = RunSalesReportsEntry;
    return hooks;
}

}  // namespace margstat

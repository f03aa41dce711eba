#include "dayshut/closing_program.h"

#include <memory>

#include "dayshut/closing_context.h"
#include "dayshut/closing_shell.h"
#include "dayshut/posting.h"
#include "dayshut/status_print.h"
#include "frame/calendar.h"
#include "frame/system_status.h"
#include "frame/ui/error_handler.h"
#include "frame/working_files.h"
#include "tillslip/invoice_files.h"

namespace dayshut {

namespace {

constexpr int kPrintedReportsFeature = 5;
constexpr int kSystemStatusFeature = 1;
constexpr int kSalesPersonNameLength = 10;

ClosingContext& Closing(frame::Context& ctx) { return static_cast<ClosingContext&>(ctx); }

}  // namespace

void LoadClosingWorkingFiles(frame::Context& ctx) {
    auto& s = ctx.settings;
    for (int n = 1; n <= s.SalesPersonCount && n < static_cast<int>(s.SalesPersonNames.size()); ++n)
        if (s.SalesPersonNames[n].size() > kSalesPersonNameLength)
            s.SalesPersonNames[n].resize(kSalesPersonNameLength);
    // The ledger batches keep the date and day the program started with.
    ClosingContext& c = Closing(ctx);
    c.LedgerDate = ctx.ProgramDate;
    c.LedgerDay = ctx.ProgramDate.size() >= 5 ? ctx.ProgramDate.substr(3, 2) : "";
    c.LedgerBatchCounter = 0;

    frame::LoadCommonWorkingFiles(ctx);
    tillslip::OpenInvoiceFiles(ctx.files);
}

void RunCloseOutEntry(frame::Context& ctx, int item) {
    switch (item) {
        case 1:
            PrintSystemStatusReport(Closing(ctx));
            return;
        case 2: {
            // The sales analysis of the cost program, with this program's access prompt,
            // printer and the report counters of the posting report.
            ClosingContext& c = Closing(ctx);
            margstat::AnalysisHost host;
            host.feature = kPrintedReportsFeature;
            host.checkFeature = CheckClosingFeatureAccess;
            host.openPrinter = OpenLinePrinter;
            host.printLine = PrintLine;
            host.closePrinter = CloseLinePrinter;
            host.ReportLineCount = &c.ReportLineCount;
            host.ReportPageNumber = &c.ReportPageNumber;
            margstat::RunSalesAnalysis(ctx, c.analysis, host);
            return;
        }
        case 3:
            PostSales(Closing(ctx));
            return;
        case 4:  // TALLEY SHEET PROGRAM: back to the menu
            return;
        case 5:
            frame::ExitProgram(ctx);
        default:
            return;
    }
}

void RunClosingStatusEntry(frame::Context& ctx, int item) {
    switch (item) {
        case 1:
            // Refused with this program's access-denied prompt; the frame's own check
            // then passes.
            if (CheckClosingFeatureAccess(ctx, kSystemStatusFeature)) frame::RunSystemStatus(ctx);
            return;
        case 2:
            frame::ChangeDate(ctx);
            return;
        case 3:
            frame::ShowCalendarPopup(ctx);
            return;
        default:
            return;
    }
}

void AddClosingHooks(frame::ProgramHooks& hooks) {
    hooks.makeContext = [](platform::Console& con) {
        return std::make_unique<ClosingContext>(con);
    };
    hooks.loadWorkingFiles = LoadClosingWorkingFiles;
    hooks.runMenu1Entry = RunCloseOutEntry;
    hooks.runStatusEntry = RunClosingStatusEntry;
    // Errors reaching the menu or the start-up road show this program's form of the line.
    hooks.handleRunTimeError = [](frame::Context& ctx, const platform::RunTimeError& error) {
        frame::HandleRunTimeError(ctx, error, ClosingErrorStyle());
    };
}

}  // namespace dayshut

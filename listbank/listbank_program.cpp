#include "listbank/listbank_program.h"

#include <memory>
#include <utility>

#include "frame/ui/prompts.h"
#include "frame/working_files.h"

namespace listbank {

frame::ProgramInfo MakeProgramInfo() {
    frame::ProgramInfo info;
    info.name = "listbank";
    info.upperName = "LISTBANK";
    info.bannerTitle = "REPORT PRINTER";
    info.menuTitle = "         REPORT PRINTING PROGRAM         ";
    info.menuTextData = {{
        {" INVENTORY REPORT PRINTING ", " OTHER FUNCTIONS ", " STATUS "},
        {" PRINT REPORTS    ", " CHANGE CONFIGURATION  ", " SYSTEM STATUS "},
        {" EXIT PROGRAM     ", " COST OF GOODS SOLD    ", " CHANGE DATE   "},
        {"", " PURCHASE ORDERS       ", " CALENDAR      "},
        {"", " INVENTORY MAINTENANCE ", ""},
        {"", " INVOICE WRITING       ", ""},
        {"", " INVOICE EDITING     * ", ""},
        {"", " DAILY CLOSING         ", ""},
        {"", " SORT LIST REPORTS     ", ""},
        {"", " VENDOR DATABASE     * ", ""},
    }};
    info.otherFunctions = {"", "shopinit", "margstat", "buybook", "stockpad", "tillslip",
                           "", "dayshut",  "ranklist", "",        ""};
    info.screeningList = {
        {21, "SYSTEM STATUS REPORTS               "},
        {22, "PRINT REPORTS                       "},
    };
    info.statusFeature = 21;
    info.escEndsMenu = false;
    info.initialKeyboardDelay = 300;
    return info;
}

namespace {

constexpr int kPrintReportsFeature = 22;

// The entries of the INVENTORY REPORT PRINTING menu; the report menu checks its
// feature each time it starts.
void RunReportPrintingEntry(frame::Context& ctx, int item) {
    switch (item) {
        case 1:  // PRINT REPORTS
            frame::CheckFeatureAccess(ctx, kPrintReportsFeature);
            return;
        case 2:  // EXIT PROGRAM
            frame::ExitProgram(ctx);
        default:
            return;
    }
}

}  // namespace

frame::ProgramHooks MakeReportPrinterHooks(frame::ProgramInfo info) {
    frame::ProgramHooks hooks;
    hooks.info = std::move(info);
    // Every field of the report printers is typed with the highlighted editor.
    hooks.makeContext = [](platform::Console& con) {
        auto ctx = std::make_unique<frame::Context>(con);
        ctx->fieldForm = frame::HighlightedFieldForm();
        return ctx;
    };
    hooks.loadWorkingFiles = frame::LoadCommonWorkingFiles;
    hooks.runMenu1Entry = RunReportPrintingEntry;
    return hooks;
}

frame::ProgramHooks MakeProgram() { return MakeReportPrinterHooks(MakeProgramInfo()); }

}  // namespace listbank

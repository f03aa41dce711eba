#include "margstat/margstat_program.h"

#include <memory>

#include "frame/working_files.h"

namespace margstat {

frame::ProgramInfo MakeProgramInfo() {
    frame::ProgramInfo info;
    info.name = "margstat";
    info.upperName = "MARGSTAT";
    info.bannerTitle = "COST OF GOODS SOLD REPORTS";
    info.menuTitle = "       COST OF GOODS SOLD REPORTS        ";
    info.menuTextData = {{
        {" SALES REPORTS ", " OTHER FUNCTIONS ", " STATUS "},
        {" COST OF GOODS SOLD SUMMARY ", " CHANGE CONFIGURATION  ", " SYSTEM STATUS "},
        {" COST OF GOODS SOLD DETAIL  ", " INVENTORY MAINTENANCE ", " CHANGE DATE   "},
        {" SALES REGISTER             ", " PURCHASE ORDERS       ", " CALENDAR      "},
        {" SALES ANALYSIS             ", " REPORT PRINTING       ", ""},
        {" BAR GRAPH DISPLAY          ", " INVOICE WRITING       ", ""},
        {" EXIT PROGRAM               ", " INVOICE EDITING     * ", ""},
        {"", " DAILY CLOSING         ", ""},
        {"", " SORT LIST REPORTS     ", ""},
        {"", " VENDOR DATABASE     * ", ""},
    }};
    info.otherFunctions = {"", "shopinit", "stockpad", "buybook", "listbank", "tillslip",
                           "", "dayshut",  "ranklist", "",        ""};
    info.screeningList = {
        {21, "SYSTEM STATUS REPORTS               "},
        {22, "PRINT REPORTS                       "},
    };
    info.statusFeature = 21;
    info.initialKeyboardDelay = 500;
    return info;
}

namespace {

constexpr int kPrintReportsFeature = 22;

// The entries of the SALES REPORTS menu; the work of a guarded entry runs behind its
// check (the three report modules under their own trap).
void RunSalesReportsEntry(frame::Context& ctx, int item) {
    switch (item) {
        case 1:  // COST OF GOODS SOLD SUMMARY
        case 2:  // COST OF GOODS SOLD DETAIL
        case 3:  // SALES REGISTER
        case 4:  // SALES ANALYSIS
            frame::CheckFeatureAccess(ctx, kPrintReportsFeature);
            return;
        case 5:  // BAR GRAPH DISPLAY: never refused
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
    hooks.loadWorkingFiles = frame::LoadCommonWorkingFiles;
    hooks.runMenu1Entry = RunSalesReportsEntry;
    return hooks;
}

}  // namespace margstat

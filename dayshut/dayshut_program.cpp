#include "dayshut/dayshut_program.h"

#include <memory>

#include "frame/working_files.h"

namespace dayshut {

frame::ProgramInfo MakeProgramInfo() {
    frame::ProgramInfo info;
    info.name = "dayshut";
    info.upperName = "DAYSHUT";
    info.bannerTitle = "CLOSING PROGRAM";
    info.menuTitle = "          DAILY CLOSING PROGRAM          ";
    info.menuTextData = {{
        {" CLOSE OUT ", " OTHER FUNCTIONS ", " STATUS "},
        {" SYSTEM STATUS REPORT  ", " CHANGE CONFIGURATION  ", " SYSTEM STATUS "},
        {" PRINT SALES ANALYSIS  ", " COST OF GOODS SOLD    ", " CHANGE DATE   "},
        {" POST SALES            ", " PURCHASE ORDERS       ", " CALENDAR      "},
        {" TALLEY SHEET PROGRAM *", " INVENTORY MAINTENANCE ", ""},
        {" EXIT PROGRAM          ", " REPORT PRINTING       ", ""},
        {"", " INVOICE WRITING       ", ""},
        {"", " INVOICE EDITING   *   ", ""},
        {"", " SORT LIST REPORTS     ", ""},
        {"", " VENDOR DATABASE   *   ", ""},
    }};
    info.otherFunctions = {"",        "shopinit", "margstat", "buybook", "stockpad", "listbank",
                           "tillslip", "",        "ranklist", "",        ""};
    info.screeningList = {
        {1, "SYSTEM STATUS REPORTS               "},
        {5, "PRINT SYSTEM STATUS REPORT          "},
        {5, "PRINT SALES ANALYSIS REPORT         "},
        {8, "POST SALES                          "},
        {9, "CLOSE MONTH                         "},
    };
    info.statusFeature = 1;
    info.initialKeyboardDelay = 500;
    return info;
}

namespace {

constexpr int kPrintedReportsFeature = 5;
constexpr int kPostSalesFeature = 8;

// The entries of the CLOSE OUT menu; the work of a guarded entry runs behind its check.
void RunCloseOutEntry(frame::Context& ctx, int item) {
    switch (item) {
    case 1:  // SYSTEM STATUS REPORT
    case 2:  // PRINT SALES ANALYSIS
        frame::CheckFeatureAccess(ctx, kPrintedReportsFeature);
        return;
    case 3:  // POST SALES
        frame::CheckFeatureAccess(ctx, kPostSalesFeature);
        return;
    case 4:  // TALLEY SHEET PROGRAM: back to the menu
        return;
    case 5:  // EXIT PROGRAM
        frame::ExitProgram(ctx);
    default:
        return;
    }
}

}  // namespace

frame::ProgramHooks MakeProgram() {
    frame::ProgramHooks hooks;
    hooks.info = MakeProgramInfo();
    hooks.makeContext = [](platform::Console& con) {
        return std::make_unique<frame::Context>(con);
    };
    hooks.readProgramTables = [](frame::Context&) {};
    hooks.loadWorkingFiles = frame::LoadCommonWorkingFiles;
    hooks.runMenu1Entry = RunCloseOutEntry;
    hooks.beforeMenuPass = [](frame::Context&) {};
    return hooks;
}

}  // namespace dayshut

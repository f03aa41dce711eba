#include "buybook/buybook_program.h"

#include <memory>

#include "frame/working_files.h"

namespace buybook {

frame::ProgramInfo MakeProgramInfo() {
    frame::ProgramInfo info;
    info.name = "buybook";
    info.upperName = "BUYBOOK";
    info.bannerTitle = "PURCHASE ORDER PROGRAM";
    info.menuTitle = "         PURCHASE ORDER PROGRAM          ";
    info.menuTextData = {{
        {" PURCHASE ORDERS ", " OTHER FUNCTIONS ", " STATUS "},
        {" WRITE PURCHASE ORDERS ", " CHANGE CONFIGURATION  ", " SYSTEM STATUS "},
        {" PRINT P.O. REPORTS    ", " COST OF GOODS SOLD    ", " CHANGE DATE   "},
        {" FILE MAINTENANCE      ", " REPORT PRINTING       ", " CALENDAR      "},
        {" RECEIVE ORDERS        ", " INVENTORY MAINTENANCE ", ""},
        {" EXIT PROGRAM          ", " INVOICE WRITING       ", ""},
        {"", " INVOICE EDITING    *  ", ""},
        {"", " DAILY CLOSING         ", ""},
        {"", " SORT LIST REPORTS     ", ""},
        {"", " VENDOR DATABASE    *  ", ""},
    }};
    info.otherFunctions = {"", "shopinit", "margstat", "listbank", "stockpad", "tillslip",
                           "", "dayshut",  "ranklist", "",         ""};
    info.screeningList = {
        {31, "SYSTEM STATUS REPORTS               "}, {32, "WRITE PURCHASE ORDERS               "},
        {33, "ERASE PURCHASE ORDERS               "}, {34, "RECEIVE PURCHASE ORDERS INTO STOCK  "},
        {35, "RUN VENDOR DATABASE PROGRAM         "},
    };
    info.statusFeature = 31;
    info.initialKeyboardDelay = 300;
    return info;
}

namespace {

constexpr int kWriteOrdersFeature = 32;
constexpr int kEraseOrdersFeature = 33;

// The entries of the PURCHASE ORDERS menu; the work of a guarded entry runs behind
// its check.
void RunPurchaseOrdersEntry(frame::Context& ctx, int item) {
    switch (item) {
        case 1:  // WRITE PURCHASE ORDERS
        case 2:  // PRINT P.O. REPORTS
        case 4:  // RECEIVE ORDERS
            frame::CheckFeatureAccess(ctx, kWriteOrdersFeature);
            return;
        case 3:  // FILE MAINTENANCE
            frame::CheckFeatureAccess(ctx, kEraseOrdersFeature);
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
    hooks.loadWorkingFiles = frame::LoadCommonWorkingFiles;
    hooks.runMenu1Entry = RunPurchaseOrdersEntry;
    return hooks;
}

}  // namespace buybook

#include "buybook/buybook_program.h"

#include <memory>

#include "frame/program_menus.h"
#include "frame/working_files.h"

namespace buybook {

frame::ProgramInfo MakeProgramInfo() {
    frame::ProgramInfo info;
    info.name = "buybook";
    info.upperName = "BUYBOOK";
    info.bannerTitle = "PURCHASE ORDER PROGRAM";
    info.menuTitle = "         PURCHASE ORDER PROGRAM          ";
    frame::SetProgramMenus(
        info, {" PURCHASE ORDERS ",
               {" WRITE PURCHASE ORDERS ", " PRINT P.O. REPORTS    ", " FILE MAINTENANCE      ",
                " RECEIVE ORDERS        ", " EXIT PROGRAM          "},
               {{" CHANGE CONFIGURATION  ", "shopinit"},
                {" COST OF GOODS SOLD    ", "margstat"},
                {" REPORT PRINTING       ", "listbank"},
                {" INVENTORY MAINTENANCE ", "stockpad"},
                {" INVOICE WRITING       ", "tillslip"},
                {" INVOICE EDITING    *  ", ""},
                {" DAILY CLOSING         ", "dayshut"},
                {" SORT LIST REPORTS     ", "ranklist"},
                {" VENDOR DATABASE    *  ", ""}}});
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

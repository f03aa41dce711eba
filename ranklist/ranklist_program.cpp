#include "ranklist/ranklist_program.h"

#include "frame/program_menus.h"
#include "listbank/listbank_program.h"

namespace ranklist {

frame::ProgramInfo MakeProgramInfo() {
    frame::ProgramInfo info;
    info.name = "ranklist";
    info.upperName = "RANKLIST";
    info.bannerTitle = "RANKLIST REPORT PRINTER";
    info.menuTitle = "    RANKLIST REPORT PRINTING PROGRAM     ";
    // Item 10, a row the menu does not show, returns to the menu like the "*" rows.
    frame::SetProgramMenus(info, {" INVENTORY REPORT PRINTING ",
                                  {" PRINT REPORTS    ", " EXIT PROGRAM     "},
                                  {{" CHANGE CONFIGURATION  ", "shopinit"},
                                   {" COST OF GOODS SOLD    ", "margstat"},
                                   {" PURCHASE ORDERS       ", "buybook"},
                                   {" INVENTORY MAINTENANCE ", "stockpad"},
                                   {" INVOICE WRITING       ", "tillslip"},
                                   {" INVOICE EDITING    *  ", ""},
                                   {" REPORT PRINTING       ", "listbank"},
                                   {" VENDOR DATABASE    *  ", ""},
                                   {" DAILY CLOSING         ", "dayshut"}}});
    info.screeningList = {
        {21, "SYSTEM STATUS REPORTS               "},
        {22, "PRINT REPORTS                       "},
    };
    info.statusFeature = 21;
    info.escEndsMenu = false;
    info.initialKeyboardDelay = 300;
    return info;
}

frame::ProgramHooks MakeProgram() {
    return listbank::MakeReportPrinterHooks(MakeProgramInfo(), listbank::ReportProfile{});
}

}  // namespace ranklist

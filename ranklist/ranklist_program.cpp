#include "ranklist/ranklist_program.h"

#include "listbank/listbank_program.h"

namespace ranklist {

frame::ProgramInfo MakeProgramInfo() {
    frame::ProgramInfo info;
    info.name = "ranklist";
    info.upperName = "RANKLIST";
    info.bannerTitle = "RANKLIST REPORT PRINTER";
    info.menuTitle = "    RANKLIST REPORT PRINTING PROGRAM     ";
    info.menuTextData = {{
        {" INVENTORY REPORT PRINTING ", " OTHER FUNCTIONS ", " STATUS "},
        {" PRINT REPORTS    ", " CHANGE CONFIGURATION  ", " SYSTEM STATUS "},
        {" EXIT PROGRAM     ", " COST OF GOODS SOLD    ", " CHANGE DATE   "},
        {"", " PURCHASE ORDERS       ", " CALENDAR      "},
        {"", " INVENTORY MAINTENANCE ", ""},
        {"", " INVOICE WRITING       ", ""},
        {"", " INVOICE EDITING    *  ", ""},
        {"", " REPORT PRINTING       ", ""},
        {"", " VENDOR DATABASE    *  ", ""},
        {"", " DAILY CLOSING         ", ""},
    }};
    // Item 10, a row the menu does not show, returns to the menu like the "*" rows.
    info.otherFunctions = {"", "shopinit", "margstat", "buybook", "stockpad", "tillslip",
                           "", "listbank", "",         "dayshut", ""};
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

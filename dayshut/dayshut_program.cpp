#include "dayshut/dayshut_program.h"

#include "dayshut/closing_program.h"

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
    info.otherFunctions = {"",         "shopinit", "margstat", "buybook", "stockpad", "listbank",
                           "tillslip", "",         "ranklist", "",        ""};
    info.screeningList = {
        {1, "SYSTEM STATUS REPORTS               "}, {5, "PRINT SYSTEM STATUS REPORT          "},
        {5, "PRINT SALES ANALYSIS REPORT         "}, {8, "POST SALES                          "},
        {9, "CLOSE MONTH                         "},
    };
    info.statusFeature = 1;
    info.initialKeyboardDelay = 500;
    return info;
}

frame::ProgramHooks MakeProgram() {
    frame::ProgramHooks hooks;
    hooks.info = MakeProgramInfo();
    // The closing program's context, working files and CLOSE OUT entries.
    AddClosingHooks(hooks);
    return hooks;
}

}  // namespace dayshut

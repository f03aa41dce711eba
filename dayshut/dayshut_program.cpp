/*
 * Builds the table that makes the frame run as the closing program. MakeProgramInfo fills in
 * names, menus and feature numbers, and MakeProgram joins them with the routines that
 * AddClosingHooks installs.
 */
#include "dayshut/dayshut_program.h"

#include "dayshut/closing_program.h"
#include "frame/program_menus.h"

namespace dayshut {

frame::ProgramInfo MakeProgramInfo() {
    frame::ProgramInfo info;
    info.name = "dayshut";
    info.upperName = "DAYSHUT";
    info.bannerTitle = "CLOSING PROGRAM";
    info.menuTitle = "          DAILY CLOSING PROGRAM          ";
    // The order of the CLOSE OUT items matters: RunCloseOutEntry picks its action by position, so
    // POST SALES must stay third.
    frame::SetProgramMenus(
        info,
        {" CLOSE OUT ",
         {" SYSTEM STATUS REPORT  ", " PRINT SALES ANALYSIS  ", " POST SALES            ",
          " TALLEY SHEET PROGRAM *", " EXIT PROGRAM          "},
         frame::OtherFunctionItems({"shopinit", "margstat", "buybook", "stockpad", "listbank",
                                    "tillslip", "invoice editing", "ranklist", "vendor database"},
                                   19)});
    info.screeningList = {
        {1, "SYSTEM STATUS REPORTS               "}, {5, "PRINT SYSTEM STATUS REPORT          "},
        {5, "PRINT SALES ANALYSIS REPORT         "}, {8, "POST SALES                          "},
        {9, "CLOSE MONTH                         "},
    };
    // Must match the feature number RunClosingStatusEntry checks, so that the frame's own check
    // agrees with it.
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

#include "listbank/listbank_program.h"

#include <memory>
#include <utility>

#include "frame/program_menus.h"
#include "frame/ui/prompts.h"
#include "frame/working_files.h"
#include "listbank/report_menu.h"

namespace listbank {

frame::ProgramInfo MakeProgramInfo() {
    frame::ProgramInfo info;
    info.name = "listbank";
    info.upperName = "LISTBANK";
    info.bannerTitle = "REPORT PRINTER";
    info.menuTitle = "         REPORT PRINTING PROGRAM         ";
    frame::SetProgramMenus(info, {" INVENTORY REPORT PRINTING ",
                                  {" PRINT REPORTS    ", " EXIT PROGRAM     "},
                                  frame::OtherFunctionItems(
                                      {"shopinit", "margstat", "buybook", "stockpad", "tillslip",
                                       "invoice editing", "dayshut", "ranklist", "vendor database"},
                                      21)});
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

// The entries of the INVENTORY REPORT PRINTING menu; the report menu checks its
// feature each time it starts.
void RunReportPrintingEntry(frame::Context& ctx, int item) {
    switch (item) {
        case 1:  // PRINT REPORTS
            RunReportMenu(Reports(ctx));
            return;
        case 2:  // EXIT PROGRAM
            frame::ExitProgram(ctx);
        default:
            return;
    }
}

}  // namespace

frame::ProgramHooks MakeReportPrinterHooks(frame::ProgramInfo info, ReportProfile profile) {
    frame::ProgramHooks hooks;
    hooks.info = std::move(info);
    auto shared = std::make_shared<const ReportProfile>(std::move(profile));
    // Every field of the report printers is typed with the highlighted editor.
    hooks.makeContext = [shared](platform::Console& con) -> std::unique_ptr<frame::Context> {
        std::unique_ptr<ReportContext> ctx = shared->makeContext
                                                 ? shared->makeContext(con, *shared)
                                                 : std::make_unique<ReportContext>(con, *shared);
        ctx->fieldForm = frame::HighlightedFieldForm();
        ctx->keepAlive = shared;
        return ctx;
    };
    // The start-up tables follow ProgramDate as it was at start; a later date change
    // leaves the history headings as they are.
    hooks.loadWorkingFiles = [](frame::Context& ctx) {
        ReportContext& rc = Reports(ctx);
        ReadReportTables(rc);
        if (rc.profile.readTables) rc.profile.readTables(rc);
        frame::LoadCommonWorkingFiles(ctx);
        if (rc.profile.loadWorkingFiles) rc.profile.loadWorkingFiles(rc);
    };
    hooks.runMenu1Entry = RunReportPrintingEntry;
    return hooks;
}

frame::ProgramHooks MakeProgram() {
    return MakeReportPrinterHooks(MakeProgramInfo(), ReportProfile{});
}

}  // namespace listbank

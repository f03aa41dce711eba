#include "tillslip/tillslip_program.h"

#include <memory>

#include "frame/program_menus.h"
#include "frame/ui/error_handler.h"
#include "platform/runtime_error.h"
#include "tillslip/invoice_screen.h"
#include "tillslip/till_context.h"
#include "tillslip/till_shell.h"

namespace tillslip {

frame::ProgramInfo MakeProgramInfo() {
    frame::ProgramInfo info;
    info.name = "tillslip";
    info.upperName = "TILLSLIP";
    info.bannerTitle = "INVOICING PROGRAM";
    info.menuTitle = "        INVOICE WRITING PROGRAM          ";
    info.hasDateAndCalendar = false;
    frame::SetProgramMenus(
        info,
        {" INVOICING ",
         {" WRITE NEW INVOICES       ", " DAILY CLOSE OUT          ", " EXIT PROGRAM             "},
         frame::OtherFunctionItems({"shopinit", "margstat", "buybook", "stockpad", "listbank",
                                    "invoice editing", "ranklist", "vendor database"},
                                   20)});
    // No screening at start-up: the password is asked at each guarded function.
    info.screeningList = {};
    info.statusFeature = kSystemStatusFeature;
    info.screensPasswords = false;
    info.initialKeyboardDelay = 500;
    return info;
}

namespace {

// The entries of the INVOICING menu.
void RunInvoicingEntry(frame::Context& ctx, int item) {
    switch (item) {
        case 1:  // WRITE NEW INVOICES
            WriteNewInvoices(Till(ctx));
            return;
        case 2:  // DAILY CLOSE OUT
            frame::StartOtherProgram(ctx, "dayshut");
        case 3:  // EXIT PROGRAM
            frame::ExitProgram(ctx);
        default:
            return;
    }
}

}  // namespace

frame::ProgramHooks MakeProgram() {
    frame::ProgramHooks hooks;
    hooks.info = MakeProgramInfo();
    hooks.makeContext = [](platform::Console& con) { return std::make_unique<TillContext>(con); };
    hooks.readProgramTables = ReadTillProgramTables;
    hooks.loadWorkingFiles = LoadTillWorkingFiles;
    hooks.runMenu1Entry = RunInvoicingEntry;
    // SYSTEM STATUS asks the password at each call; there is no date or calendar entry.
    hooks.runStatusEntry = [](frame::Context& ctx, int item) {
        if (item == 1) RunTillSystemStatus(Till(ctx));
    };
    hooks.handleRunTimeError = [](frame::Context& ctx, const platform::RunTimeError& error) {
        frame::HandleRunTimeError(ctx, error, TillErrorStyle());
    };
    return hooks;
}

}  // namespace tillslip

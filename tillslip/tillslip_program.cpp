#include "tillslip/tillslip_program.h"

#include <memory>
#include <new>

#include "frame/master_menu.h"
#include "frame/ui/error_handler.h"
#include "frame/ui/screen_frame.h"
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
    info.menuTextData = {{
        {" INVOICING ", " OTHER FUNCTIONS ", " STATUS "},
        {" WRITE NEW INVOICES       ", " CHANGE CONFIGURATION  ", " SYSTEM STATUS "},
        {" DAILY CLOSE OUT          ", " COST OF GOODS SOLD    ", ""},
        {" EXIT PROGRAM             ", " PURCHASE ORDERS       ", ""},
        {"", " INVENTORY MAINTENANCE ", ""},
        {"", " REPORT PRINTING       ", ""},
        {"", " INVOICE EDITING    *  ", ""},
        {"", " SORT LIST REPORTS     ", ""},
        {"", " VENDOR DATABASE    *  ", ""},
        {"", "", ""},
    }};
    info.otherFunctions = {"",         "shopinit", "margstat", "buybook", "stockpad", "listbank",
                           "",         "ranklist", "",         "",        ""};
    // No screening at start-up: the password is asked at each guarded function.
    info.screeningList = {};
    info.statusFeature = kSystemStatusFeature;
    info.screensPasswords = false;
    info.initialKeyboardDelay = 500;
    info.hasDateAndCalendar = false;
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

void DispatchTillMenuChoice(TillContext& ctx, const frame::ProgramHooks& hooks, int menuNumber,
                            int itemNumber) {
    if (menuNumber == 1) {
        RunInvoicingEntry(ctx, itemNumber);
    } else if (menuNumber == 3) {
        if (itemNumber == 1) RunTillSystemStatus(ctx);
    } else {
        frame::DispatchMenuChoice(ctx, hooks, menuNumber, itemNumber);
    }
}

// The master menu of this program: the frame's menu with this program's STATUS entry
// (password at each call) and its own form of the error handler.
[[noreturn]] void RunTillMasterMenu(TillContext& ctx) {
    frame::ProgramHooks hooks;
    hooks.info = ctx.program;
    for (;;) {
        ctx.indexChanged = false;
        ctx.totalsChanged = false;
        frame::NormalColours(ctx);
        int menuNumber = 0;
        int itemNumber = 0;
        std::string menuKey;
        frame::ShowMasterMenu(ctx, menuNumber, itemNumber, menuKey);
        if (menuKey == "\x1b") frame::ExitProgram(ctx);
        try {
            try {
                DispatchTillMenuChoice(ctx, hooks, menuNumber, itemNumber);
            } catch (const std::bad_alloc&) {
                throw platform::RunTimeError(platform::err::OutOfMemory);
            }
        } catch (const platform::RunTimeError& error) {
            // A printer error answered "1" comes back here and the menu returns; any
            // other error ends the program inside the handler.
            frame::HandleRunTimeError(ctx, error, TillErrorStyle());
        }
    }
}

}  // namespace

frame::ProgramHooks MakeProgram() {
    frame::ProgramHooks hooks;
    hooks.info = MakeProgramInfo();
    hooks.makeContext = [](platform::Console& con) { return std::make_unique<TillContext>(con); };
    hooks.readProgramTables = ReadTillProgramTables;
    // The load chain ends in this program's master menu, which never returns.
    hooks.loadWorkingFiles = [](frame::Context& ctx) {
        LoadTillWorkingFiles(ctx);
        RunTillMasterMenu(Till(ctx));
    };
    hooks.runMenu1Entry = RunInvoicingEntry;
    hooks.beforeMenuPass = [](frame::Context&) {};
    return hooks;
}

}  // namespace tillslip

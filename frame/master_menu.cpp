#include "frame/master_menu.h"

#include <new>
#include <string>

#include "frame/calendar.h"
#include "frame/system_status.h"
#include "frame/ui/console_routines.h"
#include "frame/ui/error_handler.h"
#include "frame/ui/pulldown.h"
#include "frame/ui/screen_frame.h"
#include "platform/runtime_error.h"

namespace frame {

namespace {

constexpr char kShade = '\xB1';  // the logo box's shade character
constexpr int kLogoRow = 12;
constexpr int kLogoColumn = 27;
constexpr int kLogoWidth = 26;
constexpr int kTitleColumn = 20;
constexpr int kTitleWidth = 41;

// The logo inside the shade border: four rows of 20 characters (a shelf under the name).
constexpr const char* kLogoRows[4] = {
    "                    ",
    "   S H E L V I O    ",
    " \xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC\xDC ",
    "  \xDF\xDF            \xDF\xDF  ",
};

// A text centred in the 41 columns of the title lines.
std::string CentreInTitle(const std::string& text) {
    std::string line = text.substr(0, kTitleWidth);
    const size_t left = (kTitleWidth - line.size()) / 2;
    line.insert(0, left, ' ');
    line.resize(kTitleWidth, ' ');
    return line;
}

void DrawTitleScreen(Context& ctx) {
    NormalColours(ctx);
    ClearScreen(ctx);

    SetColour(ctx, 14, 1);
    const std::string edge(kLogoWidth, kShade);
    PrintAt(ctx, kLogoRow, kLogoColumn, edge);
    for (int i = 0; i < 4; ++i) {
        PrintAt(ctx, kLogoRow + 1 + i, kLogoColumn,
                std::string(3, kShade) + kLogoRows[i] + std::string(3, kShade));
    }
    PrintAt(ctx, kLogoRow + 5, kLogoColumn, edge);

    std::string title = ctx.program.menuTitle;
    title.resize(kTitleWidth, ' ');
    PrintAt(ctx, 21, kTitleColumn, title);
    PrintAt(ctx, 22, kTitleColumn, CentreInTitle("SHELVIO SYSTEM  VERSION 1.0"));
    PrintAt(ctx, 23, kTitleColumn, CentreInTitle("TORNICK SOFTWARE"));
    PrintAt(ctx, 24, kTitleColumn, CentreInTitle("STORE SYSTEM FOR THE TEXT TERMINAL"));
}

void RunStatusEntry(Context& ctx, int item) {
    switch (item) {
        case 1:
            RunSystemStatus(ctx);
            break;
        case 2:
            if (ctx.program.hasDateAndCalendar) ChangeDate(ctx);
            break;
        case 3:
            if (ctx.program.hasDateAndCalendar) ShowCalendarPopup(ctx);
            break;
        default:
            break;
    }
}

}  // namespace

void ShowMasterMenu(Context& ctx, int& menuNumber, int& itemNumber, std::string& menuKey) {
    DrawTitleScreen(ctx);

    menuNumber = ctx.LastMenuNumber;
    itemNumber = ctx.LastItemNumber;
    ResetMouse(ctx.con);
    ShowMouse(ctx.con);
    PullDownMenu(ctx, ctx.MenuTexts, ctx.MenuItemStatus, menuNumber, itemNumber, menuKey, 0,
                 ctx.menuConfig);
    HideMouse(ctx.con);
    ctx.LastMenuNumber = menuNumber;
    ctx.LastItemNumber = itemNumber;
}

void DispatchMenuChoice(Context& ctx, const ProgramHooks& hooks, int menuNumber, int itemNumber) {
    switch (menuNumber) {
        case 1:
            if (hooks.runMenu1Entry && itemNumber >= 1) hooks.runMenu1Entry(ctx, itemNumber);
            break;
        case 2:
            // An OTHER FUNCTIONS item without a program name (the "*" entries, rows the
            // menu does not show) returns to the menu.
            if (itemNumber >= 1 &&
                itemNumber < static_cast<int>(ctx.program.otherFunctions.size())) {
                const std::string& name = ctx.program.otherFunctions[itemNumber];
                if (!name.empty()) StartOtherProgram(ctx, name);
            }
            break;
        case 3:
            if (hooks.runStatusEntry)
                hooks.runStatusEntry(ctx, itemNumber);
            else
                RunStatusEntry(ctx, itemNumber);
            break;
        default:
            // Menu 0, the symbol at the left of the bar, has no items.
            break;
    }
}

void RunMasterMenu(Context& ctx, const ProgramHooks& hooks) {
    for (;;) {
        // The program writes back what its last entry changed before the flags are
        // cleared (STOCKPAD: the stock index and the inventory totals).
        if (hooks.beforeMenuPass) hooks.beforeMenuPass(ctx);
        ctx.indexChanged = false;
        ctx.totalsChanged = false;
        NormalColours(ctx);

        int menuNumber = 0;
        int itemNumber = 0;
        std::string menuKey;
        ShowMasterMenu(ctx, menuNumber, itemNumber, menuKey);

        if (menuKey == "\x1b") {
            // A cancel never runs the highlighted item; where Esc does not end the
            // program the menu simply comes back.
            if (ctx.program.escEndsMenu) ExitProgram(ctx);
            continue;
        }

        try {
            try {
                DispatchMenuChoice(ctx, hooks, menuNumber, itemNumber);
            } catch (const std::bad_alloc&) {
                throw platform::RunTimeError(platform::err::OutOfMemory);
            }
        } catch (const platform::RunTimeError& error) {
            // The general handler: a printer error answered "1" comes back here and the
            // menu is shown again; any other error ends the program inside the handler.
            if (hooks.handleRunTimeError)
                hooks.handleRunTimeError(ctx, error);
            else
                HandleRunTimeError(ctx, error);
        }
    }
}

}  // namespace frame

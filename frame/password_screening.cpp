// The password screen at start-up and the reading of the access table.
#include "frame/password_screening.h"

#include <string>

#include "frame/program.h"
#include "frame/ui/prompts.h"
#include "frame/ui/screen_frame.h"
#include "platform/runtime_error.h"

namespace frame {

namespace {

// The password files are written by the set-up program only; a program that finds
// them missing or short says so and ends rather than guess at the protection.
[[noreturn]] void ReportDamagedPasswordFiles(Context& ctx) {
    ctx.files.closeAll();
    NormalColours(ctx);
    ClearRow23(ctx);
    Print(ctx, "PASSWORD FILES MISSING OR DAMAGED - RUN CHANGE CONFIGURATION ");
    WaitForKeyField(ctx);
    throw platform::ProgramExit{1};
}

}  // namespace

void LoadPasswords(Context& ctx) {
    auto& a = ctx.access;
    a.PasswordCheckSwitch = 0;
    a.CurrentUserLevel = 0;
    for (auto& p : a.Passwords) p.clear();
    try {
        int16_t sw = LoadPasswordSwitch(ctx.files);
        a.PasswordCheckSwitch = (sw == 1) ? 1 : 0;
        if (a.PasswordCheckSwitch != 1) LoadAccessTable(ctx.files, a);
    } catch (const platform::RunTimeError& e) {
        if (e.code() != platform::err::FileNotFound && e.code() != platform::err::InputPastEnd)
            throw;
        ReportDamagedPasswordFiles(ctx);
    }
    ctx.files.closeAll();
}

void RunPasswordScreening(Context& ctx) {
    LoadPasswords(ctx);
    auto& a = ctx.access;
    if (a.PasswordCheckSwitch == 1) return;

    NormalColours(ctx);
    ClearScreen(ctx);
    SwappedColours(ctx);
    PrintAt(ctx, 1, 1, std::string(80, ' '));
    PrintAt(ctx, 1, 24, " KANTELO ");
    PrintAt(ctx, 2, 24, "     PASSWORD ENTRY SCREENING    ");
    NormalColours(ctx);

    int slot = 0;
    for (int attempt = 1; attempt <= 3 && slot == 0; ++attempt) {
        Locate(ctx, 5, 1);
        Print(ctx, "ENTER PASSWORD ");
        FieldEditorOptions hidden;
        hidden.hidden = true;
        // Esc leaves the answer empty, and an empty entry never matches.
        const std::string typed = AskTextWith(ctx, 4, hidden);
        if (typed.find_first_not_of(' ') == std::string::npos) continue;
        slot = MatchPassword(a, typed);
    }
    if (slot == 0) ExitProgram(ctx);
    a.CurrentUserLevel = a.UserLevels[slot];

    PrintAt(ctx, 5, 1, std::string(30, ' '));
    int row = 5;
    for (const auto& [feature, text] : ctx.program.screeningList) {
        bool approved =
            feature >= 1 && feature <= kFeatures && a.FeatureLevels[feature] <= a.CurrentUserLevel;
        PrintAt(ctx, row++, 1, text + (approved ? "ACCESS APPROVED" : "NO ACCESS"));
    }

    ClearRow23(ctx);
    Print(ctx, "Press <ENTER> for master menu ");
    WaitForKeyField(ctx);
}

}  // namespace frame

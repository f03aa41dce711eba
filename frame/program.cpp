// The whole life of a program: console, directory lock, journal replay, start-up,
// password screening, working files, master menu; leaving and handing over.
#include "frame/program.h"

#include <cctype>
#include <cstdio>
#include <new>
#include <string>

#include "frame/master_menu.h"
#include "frame/password_screening.h"
#include "frame/startup.h"
#include "frame/ui/error_handler.h"
#include "frame/ui/screen_frame.h"
#include "platform/process.h"
#include "platform/runtime_error.h"

namespace frame {

namespace {

// The directory lock of the running program, held by RunProgram until the program
// ends or hands the lock on to the next one.
DirectoryLock* g_directoryLock = nullptr;

const char* const kLockedMessage = "ANOTHER PROGRAM IS RUNNING IN THIS DIRECTORY";

// A centred line of text on the screen as it is.
void ShowRow(platform::Console& con, int row, const std::string& text) {
    auto& screen = con.screen();
    int column = 40 - static_cast<int>(text.size()) / 2;
    if (column < 1) column = 1;
    for (size_t i = 0; i < text.size() && column + static_cast<int>(i) <= platform::kColumns; ++i)
        screen.at(row, column + static_cast<int>(i)) =
            platform::Cell{static_cast<uint8_t>(text[i]), 7};
    con.present();
}

void ShowOnBareScreen(platform::Console& con, int row, const std::string& text) {
    con.screen().clear(7);
    ShowRow(con, row, text);
}

// The start-up road up to the master menu.
void StartUp(Context& ctx, const ProgramHooks& hooks) {
    int replayed = ctx.files.replayJournal();
    if (const std::string& kept = ctx.files.damagedLogKeptAs(); !kept.empty()) {
        // A committed entry failed its check: its work is not in the files. Said until a
        // key is pressed, so that nobody misses it.
        ShowOnBareScreen(ctx.con, 11,
                         "THE JOURNAL WAS DAMAGED: ITS LAST GOOD ENTRIES ARE COMPLETED");
        ShowRow(ctx.con, 13,
                "THE DAMAGED WORK IS NOT IN THE FILES - THE JOURNAL IS KEPT AS " + kept);
        ShowRow(ctx.con, 15, "PRESS ANY KEY TO GO ON");
        ctx.con.waitKey(-1);
    } else if (replayed > 0) {
        // Work a crash interrupted has been completed from the journal: say so briefly.
        ShowOnBareScreen(ctx.con, 12,
                         "UNFINISHED WORK OF THE LAST RUN COMPLETED FROM JOURNAL (" +
                             std::to_string(replayed) + ")");
        ctx.con.sleepMs(1500);
    }
    ProgramEntry(ctx);
    InitialiseProgram(ctx, hooks.readProgramTables);
    if (ctx.program.screensPasswords)
        RunPasswordScreening(ctx);
    else
        LoadPasswords(ctx);
    if (hooks.loadWorkingFiles) hooks.loadWorkingFiles(ctx);
}

std::string LowerCase(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

int RunProgram(int argc, char** argv, const ProgramHooks& hooks) {
    std::unique_ptr<platform::Console> con = platform::OpenConsole();

    DirectoryLock lock(".");
    bool locked = false;
    try {
        locked = lock.acquire();
    } catch (const platform::RunTimeError& e) {
        // The lock file cannot be made (a read-only directory): nothing is touched.
        con->close();
        std::fprintf(stderr, "CANNOT USE THIS DIRECTORY: %s\n", e.what());
        return 1;
    }
    if (!locked) {
        ShowOnBareScreen(*con, 12, kLockedMessage);
        con->sleepMs(1500);
        con->close();
        std::fprintf(stderr, "%s\n", kLockedMessage);
        return 1;
    }
    g_directoryLock = &lock;

    int status = 0;
    {
        std::unique_ptr<Context> ctx =
            hooks.makeContext ? hooks.makeContext(*con) : std::make_unique<Context>(*con);
        ctx->program = hooks.info;
        for (int i = 1; i < argc; ++i) ctx->commandLine.emplace_back(argv[i]);
        ctx->LineNumber = 8000;
        // The program's form of the general handler, or the frame's.
        auto handle = [&](const platform::RunTimeError& e) {
            if (hooks.handleRunTimeError)
                hooks.handleRunTimeError(*ctx, e);
            else
                HandleRunTimeError(*ctx, e);
        };

        try {
            try {
                StartUp(*ctx, hooks);
            } catch (const std::bad_alloc&) {
                throw platform::RunTimeError(platform::err::OutOfMemory);
            }
            for (;;) {
                try {
                    RunMasterMenu(*ctx, hooks);
                } catch (const platform::RunTimeError& e) {
                    // A printer error answered "resume" comes back here: the menu again.
                    handle(e);
                } catch (const std::bad_alloc&) {
                    handle(platform::RunTimeError(platform::err::OutOfMemory));
                }
            }
        } catch (const platform::RunTimeError& e) {
            // An error of the start-up road: the general handler shows it and ends.
            try {
                handle(e);
                status = 1;  // a resumed printer error cannot resume a start-up
            } catch (const platform::ProgramExit& exit) {
                status = exit.status;
            }
        } catch (const platform::ProgramExit& exit) {
            status = exit.status;
        }

        try {
            ctx->files.checkpoint();
        } catch (const platform::RunTimeError& e) {
            // The journal stays behind and the next start replays it.
            std::fprintf(stderr, "%s\n", e.what());
        }
        ctx->files.closeAll();
    }
    g_directoryLock = nullptr;
    con->close();
    return status;
}

void ExitProgram(Context& ctx) {
    ctx.files.closeAll();
    throw platform::ProgramExit{0};
}

void StartOtherProgram(Context& ctx, const std::string& name) {
    std::string program = LowerCase(name);
    // Checked before anything is closed, so that the error handler finds the program
    // as it was.
    if (!platform::SiblingExists(program))
        throw platform::RunTimeError(platform::err::FileNotFound, program);
    ctx.files.checkpoint();
    ctx.files.closeAll();
    std::vector<std::string> env;
    if (g_directoryLock) env = g_directoryLock->handOverEnvironment();
    try {
        platform::StartSibling(ctx.con, program, env);
    } catch (...) {
        if (g_directoryLock) g_directoryLock->keepFromChildren();
        throw;
    }
}

bool CheckFeatureAccess(Context& ctx, int feature) {
    const auto& a = ctx.access;
    if (a.PasswordCheckSwitch == 1) return true;
    if (feature < 1 || feature > kFeatures)
        throw platform::RunTimeError(platform::err::SubscriptOutOfRange);
    if (a.FeatureLevels[feature] <= a.CurrentUserLevel) return true;
    ShowAccessDenied(ctx);
    return false;
}

void ShowAccessDenied(Context& ctx) {
    Beep(ctx);
    SwappedColours(ctx);
    ClearRow23(ctx);
    Print(ctx, "ACCESS TO THIS FEATURE NOT APPROVED - PRESS <ENTER> FOR MENU ");
    WaitForKeyField(ctx);
    NormalColours(ctx);
}

}  // namespace frame

#pragma once
// The common road of every program: console, directory lock, journal replay, program
// entry, InitialiseProgram, password screening, the program's own loading of its
// working files, then the master menu.
#include <functional>
#include <memory>

#include "frame/context.h"
#include "platform/runtime_error.h"

namespace frame {

struct ProgramHooks {
    ProgramInfo info;
    // Builds the program's context (a program may derive its own from Context).
    std::function<std::unique_ptr<Context>(platform::Console&)> makeContext;
    // Extra start-up tables and settings handling of the program, after DATA.SET.
    std::function<void(Context&)> readProgramTables;
    // Loads the index, totals and department files and opens files 1 and 2.
    std::function<void(Context&)> loadWorkingFiles;
    // Runs item n of menu 1 (the EXIT PROGRAM item is handled by the program too,
    // through ExitProgram).
    std::function<void(Context&, int item)> runMenu1Entry;
    // Top of every pass of the master menu loop (STOCKPAD saves index and totals).
    std::function<void(Context&)> beforeMenuPass;
    // Runs item n of the STATUS menu (null: the frame's SYSTEM STATUS, CHANGE DATE and
    // CALENDAR entries). TILLSLIP asks its password before SYSTEM STATUS.
    std::function<void(Context&, int item)> runStatusEntry;
    // The program's form of the general handler at the master menu (null: the frame's).
    std::function<void(Context&, const platform::RunTimeError&)> handleRunTimeError;
};

// The whole life of a program; returns the exit status for main.
int RunProgram(int argc, char** argv, const ProgramHooks& hooks);

// Closes all files and ends the program (ProgramExit{0}).
[[noreturn]] void ExitProgram(Context& ctx);
// Checks the target can start, closes all files, hands over (53 when it cannot).
[[noreturn]] void StartOtherProgram(Context& ctx, const std::string& name);
// The access check of a guarded entry; false after ShowAccessDenied.
bool CheckFeatureAccess(Context& ctx, int feature);
void ShowAccessDenied(Context& ctx);

}  // namespace frame

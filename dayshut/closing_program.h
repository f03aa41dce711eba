#pragma once
// The closing program's start-up, working files and CLOSE OUT entries, as hooks of the
// frame's program road.
#include "frame/program.h"

namespace dayshut {

// The program context, the working files (with the invoice files on 4 and 5) and the
// CLOSE OUT entries behind their feature checks, under the program's error handler.
void AddClosingHooks(frame::ProgramHooks& hooks);

// Start-up after the password screening: sales people's names cut to 10 characters,
// the ledger date and day, the shared working files, SALESDAT.DAT (4), SALESNUM.DAT (5).
void LoadClosingWorkingFiles(frame::Context& ctx);
void RunCloseOutEntry(frame::Context& ctx, int item);
// The STATUS menu: SYSTEM STATUS behind feature 1 with this program's access-denied
// prompt, CHANGE DATE and CALENDAR as the frame's.
void RunClosingStatusEntry(frame::Context& ctx, int item);

}  // namespace dayshut

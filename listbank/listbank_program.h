#pragma once
// LISTBANK, the report printer: its names, menu table, feature list and the entries
// of its INVENTORY REPORT PRINTING menu.
#include "frame/program.h"
#include "listbank/report_context.h"

namespace listbank {

frame::ProgramInfo MakeProgramInfo();
frame::ProgramHooks MakeProgram();
// The hooks both report printers share (RANKLIST is LISTBANK's twin in description
// order): the highlighted field editor, the common load chain, the report menu entries.
frame::ProgramHooks MakeReportPrinterHooks(frame::ProgramInfo info, ReportProfile profile);

}  // namespace listbank

#pragma once
// The report menu of the report printers: the box of eighteen reports, the highlight bar,
// the print-format question and the dispatch to the reports.
#include "listbank/report_context.h"

namespace listbank {

void RunReportMenu(ReportContext& rc);
void DrawReportMenuBox(ReportContext& rc);
// Leaves the chosen key in FieldText (EscapeFlag 1 after Esc).
void MoveReportMenuCursor(ReportContext& rc);
void AskSelectionOption(ReportContext& rc);
void DrawFormatSelectionBox(ReportContext& rc);
// The screen view of listing rc.ListingNumber under its own trap.
void RunScreenListing(ReportContext& rc);

}  // namespace listbank

#pragma once
// The invoice entry screen: opening an invoice, the entry, command and edit states,
// their keys, the line operations and paging, 17 lines a page, 170 at most.
#include <string>

#include "tillslip/till_context.h"

namespace tillslip {

// The screen's texts and templates.
extern const char* const kLineTemplate;
extern const char* const kEmptyLinePattern;

// The menu action WRITE NEW INVOICES; returns to the master menu.
void WriteNewInvoices(TillContext& ctx);

void ResetInvoiceHeader(TillContext& ctx);
// The line as the line template shows it (from column 5, 76 characters).
std::string InvoiceLineText(const InvoiceLine& line);
void ShowInvoiceLine(TillContext& ctx);    // the current line at its row
void DrawInvoiceScreen(TillContext& ctx);  // the frame with an empty page
void RedrawInvoicePage(TillContext& ctx);  // the frame with the page's lines
void ShowSalesPeople(TillContext& ctx);
void ShowSalesPersonLine(TillContext& ctx);
void ShowEntryKeyHelp(TillContext& ctx);
void ShowCommandKeyHelp(TillContext& ctx);
void ComputeLineInPage(TillContext& ctx);
void ComputePageOfLine(TillContext& ctx);
// The page moves of this program; they redraw the screen.
void ShowNextListPage(TillContext& ctx);
void ShowPreviousListPage(TillContext& ctx);

}  // namespace tillslip

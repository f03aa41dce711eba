#pragma once
// Completing a sale: the invoice stored as one journaled operation (header, lines,
// split tender, invoice number, counters and totals, quantities sold, department
// sales), then the total-sale window; and the clearing for the next invoice.
#include <array>
#include <string>

#include "frame/data/shared_files.h"
#include "tillslip/till_context.h"

namespace tillslip {

// What a completion leads to.
enum class SaleOutcome { NextInvoice, BackToMenu, NotStored };

// F7 "A", F8 "B", F9 "C": store, (print), the total-sale window.
SaleOutcome CompleteSale(TillContext& ctx, char keyLetter);

// The file effects in their order, inside one operation of the journal; on any
// failure the operation is dropped, the in-memory state put back and the error
// passed on. Refused (RunTimeError Overflow) before anything is written when a
// counter or the invoice number would pass what its field holds. Once committed the
// sale is stored: false says the data files are still to be completed from the log.
bool StoreInvoice(TillContext& ctx);
// True when the invoice fits: its line records, the header counter and the invoice
// number stay within their 6-character fields.
bool InvoiceFitsFields(const frame::SalesControlRecord& control, int lastLine,
                       float nextInvoiceNumber);

// City, state and zip into one line of at most 29 characters (fields 3, 4, 5).
void BuildCityLine(std::array<std::string, 13>& customerFields);
// The department (1..60) a line's sales go to.
int DepartmentOfLine(const frame::DepartmentFiles& departments, const std::string& lineDepartment);
void AddSalesTotals(TillContext& ctx);
void AddQuantitiesSold(TillContext& ctx);
void AddDepartmentSales(TillContext& ctx);
void ClearForNextInvoice(TillContext& ctx);

}  // namespace tillslip

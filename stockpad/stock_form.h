#pragma once
// The 17-line stock record form shared by entering, editing and receiving: its layout,
// the computed figures beside it, the line editors with the arrow movement, the
// department box, the last-cost prompt and the entry's confirmation prompt.
#include <string>

#include "stockpad/stockpad_context.h"

namespace stockpad {

// Screen places of the form.
constexpr int kFormValueColumn = 31;
constexpr int kFormFirstRow = 3;  // line 0
constexpr int kLineG = 16;
constexpr int kLineD = 13;
constexpr int kLineE = 14;

// The pure figures of the form.
// The integer nearest to (retail - average cost) x 100 / retail (halves to even);
// only meaningful when retail is not 0. Held as a double: a price near 0 with a large
// cost gives a percentage past the 16-bit range, which the screen shows as overflow.
double GrossProfitPercent(float retailPrice, float averageCost);
// The gross-profit text of row 18 at column 71: "+###.#_%", or "      %" at retail 0.
std::string GrossProfitText(float retailPrice, float averageCost);
// The line of a form line key "0".."9", "A".."G" (small letters too); -1 otherwise.
int FormLineOfKey(char key);

void DrawStockForm(StockpadContext& ctx);
void DrawEntryModeTitle(StockpadContext& ctx);
void DrawEditModeTitle(StockpadContext& ctx);
void DrawReceivingModeTitle(StockpadContext& ctx);

void ShowFormFigures(StockpadContext& ctx);
void ShowLowerFormLines(StockpadContext& ctx);  // lines B..G
void ShowMarkupLine(StockpadContext& ctx);      // line G
void ShowFormLine(StockpadContext& ctx, int line);
void ShowCostFigures(StockpadContext& ctx);    // rows 6-7
void ShowRetailFigures(StockpadContext& ctx);  // rows 8, 17, 18
void ShowSaleTotal(StockpadContext& ctx);      // row 9
void ShowOverUnder(StockpadContext& ctx);      // row 11
void ShowOnOrderTotal(StockpadContext& ctx);   // row 13
void ShowSalesCounters(StockpadContext& ctx);  // rows 14-16

// The outcome of editing one line of lines 1..16.
enum class FormLineResult {
    Done,     // the line was entered (or kept); FormLine may have moved by the arrows
    Escaped,  // Esc with nothing typed
};
// Edits FormLine (1..16), following Up and Down to other lines until one is entered.
// In entry mode Esc after typing asks the line again.
FormLineResult EditStockFormLine(StockpadContext& ctx);
// After a line: true when the entry goes on with the next line; otherwise the figures
// are redrawn (the caller then returns or shows the confirmation prompt).
bool FinishFormLine(StockpadContext& ctx);

void PickDepartment(StockpadContext& ctx);
void EditLastCost(StockpadContext& ctx);

enum class ConfirmResult {
    Save,         // "Y"
    CorrectLine,  // a line was chosen: FormLine set, CorrectingLine 1
    Quit,         // Esc: the entry action ends without saving
};
// The prompt after line G or a corrected line; F1 to F3 are handled inside.
ConfirmResult ConfirmStockEntries(StockpadContext& ctx);

// Clears the new item's figures, descriptions, vendor and history slots; dates,
// vendor, department, taxable flag and markup factor carry over to the next item.
void ClearNewItemFields(StockpadContext& ctx);

// Reads a typed number; false (after a beep) when it cannot be held as a single.
bool ReadTypedNumber(StockpadContext& ctx, const std::string& text, float& value);

// This program's row clearing and hints.
void ClearFormRow20(StockpadContext& ctx);
void ShowEntriesDoneHint(StockpadContext& ctx);
void ShowRestartEntriesHint(StockpadContext& ctx);
void ShowStopSearchHint(StockpadContext& ctx);

// The item of StockRecordNumber on the form: ReadStockByIndex reads its stock number
// into the key first; ShowStockRecord reads and unpacks its stock record and shows it.
void ReadStockByIndex(StockpadContext& ctx);
void ShowStockRecord(StockpadContext& ctx);

}  // namespace stockpad

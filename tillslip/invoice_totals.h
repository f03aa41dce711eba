#pragma once
// The invoice's sums, tax and total, the tax flag and tax option rules, the tax-rate
// choice, the sale-type and tender questions, the split-tender window and the
// total-sale window. Money is computed in single precision, step by step.
#include "tillslip/till_context.h"

namespace tillslip {

// The bound below which a total is rounded to cents.
constexpr float kRoundingBound = 3000.0f;
// The tolerance between change and balance due.
constexpr float kTenderTolerance = 0.009f;

// Pure rules.
float RoundInvoiceAmount(float amount);  // below 3000: FloorValue(x*100+0.5)/100
float ComputeTax(float rate, float taxableAmount);
bool IsNonTaxableFlag(const std::string& flag);  // "N" or "n"
bool BalanceIsDue(float amountTendered, float invoiceTotal);
// "B" in the split window: the total less the other seven amounts.
float SplitBalanceFor(const SplitAmounts& amounts, int k, float invoiceTotal);
// An amount typed under type k, cut so that the eight never exceed the total.
void EnterSplitAmount(SplitAmounts& amounts, int k, float value, float invoiceTotal);
float SplitSum(const SplitAmounts& amounts);

// Work on the open invoice.
void SumTaxableAmounts(TillContext& ctx);
void ComputeTaxAndTotalValues(TillContext& ctx);  // without showing them
void ComputeTaxAndTotal(TillContext& ctx);
void ShowInvoiceTotals(TillContext& ctx);
void DefaultLineTaxFlag(TillContext& ctx);
void ChangeTaxOption(TillContext& ctx);
void SelectTaxRate(TillContext& ctx);
void ShowTaxRate(TillContext& ctx);
void ShowTaxOption(TillContext& ctx);
void ShowTenderLine(TillContext& ctx);

// The tender questions: SelectSaleType answers true when a split was made (the amount
// tendered then defaults to the total), EnterCashTendered reads the amount tendered.
bool SelectSaleType(TillContext& ctx);
void EnterCashTendered(TillContext& ctx);
// Where the rest of the tender questions starts, in their order; each ends with the
// tender line shown and the invoice in its tendered state.
enum class TenderFrom {
    SaleTypeCheck,   // a sale type outside 0 to 8 becomes 1
    TenderDefault,   // no amount typed, or a split: the amount tendered is the total
    AmountQuestion,  // the amount tendered asked, or the total when the question is skipped
    TenderLine,      // only the tender line and the state
};
void FinishTenderQuestions(TillContext& ctx, TenderFrom from);
void SplitTenderWindow(TillContext& ctx);
void ApplyCustomerSaleType(TillContext& ctx);

// After a stored sale: true when the next invoice starts, false back to the menu.
bool ShowTotalSaleWindow(TillContext& ctx);

}  // namespace tillslip

#pragma once
// SALES REGISTER: the stored invoices of the period filtered by sales person, sale type,
// number range, date range or customer-name prefix, listed in detail, one line each,
// as totals only, or as taxable sales and tax per tax rate, the tax of each invoice
// computed again from its lines. Writes no file.
#include "margstat/cost_context.h"

namespace margstat {

// The module; returns on Esc at the selection prompt or after "NO UNPOSTED INVOICES".
void RunInvoiceRegister(CostContext& ctx);

}  // namespace margstat

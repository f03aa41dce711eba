#pragma once
// PRINT P.O. REPORTS: printed listings of the saved orders (terminated ones never
// appear), each limited to one vendor when asked, stopped with "/", ended with the totals
// of the file. Reads the order files only.
namespace buybook {

struct BuybookContext;

void OrderReports(BuybookContext& ctx);

}  // namespace buybook

#pragma once
// A synthetic day of invoices for tests and benchmarks, written over a store made by
// WriteSyntheticStore: the header, line and split-tender records, the next
// invoice number, the sales-control counters and totals, the unposted quantities of
// the stock records and the department day and month totals, as storing each invoice
// at the counter leaves them. The same arguments give the same bytes.
#include <cstdint>
#include <string>

namespace synthetic {

struct SyntheticDay {
    int invoices = 0;
    int linesPerInvoice = 5;  // 1..170
    float taxRate = 0.06f;    // the rate of tax-rate number 1
    uint32_t seed = 1;
    // Above 0: invoice n is charged to account "C" and the number n mod accounts + 1
    // (customer "CUSTOMER" and the same number); 0: every invoice a cash customer's.
    int accounts = 0;
};

// Appends the day's invoices after those already in the files (counters of SALESCAP.DAT).
void WriteSyntheticInvoices(const std::string& dir, const SyntheticDay& day);

}  // namespace synthetic

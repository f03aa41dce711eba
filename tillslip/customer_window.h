#pragma once
// The customer window over the invoice (F10): a form of thirteen fields for the
// invoice's customer, backed by the customer files in CustomerWindowMode 1, with the
// account and name searches, the aging box, and F7/F8/F9 to complete the sale at once.
#include <string>

#include "tillslip/customer_files.h"
#include "tillslip/till_context.h"

namespace tillslip {

// Runs the window. On return InvoiceState is 3, WindowMode 0 or 1/2/3 (F7/F8/F9),
// CustomerChosen 1 when a stored customer was taken into the invoice, the customer
// fields and the header's account number as the window left them, and the customer
// index holds any new customer. No customer file is left open.
void EditCustomer(TillContext& ctx);

// The aging shown in the box: payments and credits taken off the oldest buckets first;
// the record itself is not changed. Returns the balance (the sum of the four buckets).
double ApplyPaymentsToAging(CustomerRecord& customer, float currentCharges,
                            float paymentsAndCredits);

// The message lines 8 to 12 centred in 39 characters.
void CenterMessageLines(std::array<std::string, 13>& fields);

}  // namespace tillslip

#pragma once
// The general-ledger batch of a posting run: the account table read from GLTORN.DAT,
// the sums per sale type that the run fills, and the batch appended to GLTORN.FIL for
// the general-ledger package outside this system.
#include <array>
#include <string>
#include <string_view>

#include "tillslip/invoice_files.h"

namespace frame {
class DataStore;
}

namespace dayshut {

constexpr int kLedgerSaleTypes = 8;
constexpr int kLedgerTableItems = 17;
constexpr int kLedgerTableFile = 3;
constexpr int kLedgerBatchFile = 6;
constexpr const char* kLedgerTableFileName = "GLTORN.DAT";
constexpr const char* kLedgerBatchFileName = "GLTORN.FIL";

// Per sale type 0..8 a debit and a credit sum, and one tax sum. Summed in double so
// that a day of invoices keeps its cents; written rounded to cents.
struct LedgerSums {
    std::array<double, 9> DebitSum{};
    std::array<double, 9> CreditSum{};
    double TaxSum = 0;
};

// The account texts of GLTORN.DAT: for sale types 1..8 a debit and a credit account,
// and the sales-tax account. Empty until read.
struct LedgerAccountTable {
    std::array<std::string, 9> DebitAccount;  // 1..8
    std::array<std::string, 9> CreditAccount;
    std::string SalesTaxAccount;
};

// The number text of an amount rounded to `decimals` places (0 to 2): a blank or "-",
// the digits, a point only with a fraction, no trailing zeros, no zero before the point
// below 1 (" 48.23", "-45.5", " .09", " 0"). The digits are those of the rounded value,
// never a neighbouring double's (69.93, not 69.93000000000001).
std::string AmountText(double amount, int decimals = 2);

// Reads GLTORN.DAT on file 3: 17 text items (one per line or several on a line separated
// by commas, trailing blanks dropped), debit and credit account of types 1..8 in turn,
// then the tax account. A missing file, or one that ends early, stops the reading where
// it is: the accounts not read keep what they held. Returns the number of items read.
int ReadLedgerAccountTable(frame::DataStore& files, LedgerAccountTable& table);

// One posted invoice into the sums: its total debited, its sales without tax and its
// tax credited (negative). A split-tender invoice (sale type 0) is spread over the sale
// types of its non-zero split amounts in slot order: each type debited by its amount and
// credited by that amount's share of the sales without tax, rounded to cents; the last
// of them takes what makes the debits add up to the total and the credits to the sales.
// A split invoice whose amounts are all 0 goes to sale type 1.
void AddInvoiceToLedger(LedgerSums& sums, int saleType, float invoiceTotal, float salesWithoutTax,
                        float tax, const tillslip::SplitAmounts& split);

// The sale types 1..8 whose debit, rounded to cents, is not 0: the entries of a batch.
int LedgerEntryTypes(const LedgerSums& sums);

// The batch as GLTORN.FIL takes it, every item a line ending in CR LF: the reference
// "SJ", a blank, the day and the counter; "SALES POSTING"; the date; the entry count
// 2k + 1; for each type with a debit its debit account and amount and its credit account
// and amount; the tax account and the tax. Amounts are rounded to cents.
std::string LedgerBatchText(const LedgerAccountTable& table, const LedgerSums& sums,
                            int batchCounter, std::string_view ledgerDay,
                            std::string_view ledgerDate);

// Appends the batch to GLTORN.FIL (made when missing) on file 6.
void AppendLedgerBatch(frame::DataStore& files, std::string_view batchText);

}  // namespace dayshut

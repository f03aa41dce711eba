/*
 * Turns the posted invoices of a run into one general-ledger batch and appends it to the batch
 * file. AddInvoiceToLedger collects sums per sale type, LedgerBatchText lays them out with the
 * accounts from ReadLedgerAccountTable, and AppendLedgerBatch writes the text. Debits are added
 * while credits and tax are subtracted, so the sums balance to zero when each invoice total equals
 * its sales plus tax.
 */
#include "dayshut/ledger_export.h"

#include <cmath>
#include <cstdint>

#include "frame/store/data_store.h"
#include "frame/text/items.h"
#include "frame/text/number_text.h"
#include "platform/runtime_error.h"

namespace dayshut {

namespace {

double Cents(double amount) { return frame::RoundToCents(amount); }

void TextItem(std::string& out, std::string_view text) {
    out += text;
    out += frame::kLineEnd;
}

// A number item: its number text, one blank and the line end.
void AmountItem(std::string& out, double amount) {
    out += AmountText(amount);
    out += ' ';
    out += frame::kLineEnd;
}

}  // namespace

std::string AmountText(double amount, int decimals) {
    int64_t scale = 1;
    for (int d = 0; d < decimals; ++d) scale *= 10;
    // Works in whole units of the last decimal, rounding halves upward. At 2 decimals 12.5 becomes
    // 1250 units and is written as 12.5 after a leading blank; 0.05 becomes 5 units and is written
    // as .05, with no zero before the point.
    const double units = frame::FloorValue(amount * static_cast<double>(scale) + 0.5);
    // Beyond the digits a double holds exactly the number text is the value's own.
    if (!(std::fabs(units) < 1e15)) return frame::NumberText(units / static_cast<double>(scale));
    const int64_t whole = static_cast<int64_t>(units);
    const int64_t size = whole < 0 ? -whole : whole;
    std::string text = whole < 0 ? "-" : " ";
    if (size / scale != 0 || size % scale == 0) text += std::to_string(size / scale);
    int64_t fraction = size % scale;
    if (fraction != 0) {
        std::string digits = std::to_string(fraction);
        // Puts back the leading zeros the integer lost: 5 units of a cent must read 05, or 0.05
        // would turn into .5.
        digits.insert(0, static_cast<size_t>(decimals) - digits.size(), '0');
        while (digits.back() == '0') digits.pop_back();
        text += '.' + digits;
    }
    return text;
}

int ReadLedgerAccountTable(frame::DataStore& files, LedgerAccountTable& table) {
    int read = 0;
    try {
        frame::SequentialFile& in = files.openSequential(kLedgerTableFile, kLedgerTableFileName,
                                                         frame::SequentialFile::Mode::Input);
        frame::CloseOnExit closer{files, kLedgerTableFile};
        for (int t = 1; t <= kLedgerSaleTypes; ++t) {
            // Accounts come in debit and credit pairs by sale type, with the tax account last. The
            // count rises only after an item is stored, so a full table returns 2 *
            // kLedgerSaleTypes + 1 and a smaller result shows where reading stopped.
            table.DebitAccount[static_cast<size_t>(t)] = in.readItem();
            ++read;
            table.CreditAccount[static_cast<size_t>(t)] = in.readItem();
            ++read;
        }
        table.SalesTaxAccount = in.readItem();
        ++read;
    } catch (const platform::RunTimeError&) {
        // Missing or short: what was read stands.
    }
    return read;
}

void AddInvoiceToLedger(LedgerSums& sums, int saleType, float invoiceTotal, float salesWithoutTax,
                        float tax, const tillslip::SplitAmounts& split) {
    const double total = invoiceTotal;
    const double sales = salesWithoutTax;
    sums.TaxSum -= tax;
    if (saleType != 0) {
        sums.DebitSum[static_cast<size_t>(saleType)] += total;
        sums.CreditSum[static_cast<size_t>(saleType)] -= sales;
        return;
    }
    // Sale type 0 means the invoice is divided by split. The last type with an amount takes what
    // is left, so rounding never loses a cent: with total 107, sales 100 and amounts 40 and 67,
    // the first is credited 37.38 and the last 62.62.
    int last = 0;
    for (int t = 1; t <= kLedgerSaleTypes; ++t)
        if (split[static_cast<size_t>(t)] != 0) last = t;
    if (last == 0) {
        sums.DebitSum[1] += total;
        sums.CreditSum[1] -= sales;
        return;
    }
    double debited = 0, credited = 0;
    for (int t = 1; t < last; ++t) {
        const double amount = split[static_cast<size_t>(t)];
        if (amount == 0) continue;
        // A zero total would divide by zero; the share is then 0 and the last type is credited
        // with all the sales.
        const double share = total == 0 ? 0 : Cents(amount * sales / total);
        sums.DebitSum[static_cast<size_t>(t)] += amount;
        sums.CreditSum[static_cast<size_t>(t)] -= share;
        debited += amount;
        credited += share;
    }
    sums.DebitSum[static_cast<size_t>(last)] += total - debited;
    sums.CreditSum[static_cast<size_t>(last)] -= sales - credited;
}

int LedgerEntryTypes(const LedgerSums& sums) {
    int k = 0;
    // This must stay the same test that LedgerBatchText uses to skip a type, because the entry
    // count it writes comes from here: two types give 2 * 2 + 1 = 5 entries, the fifth being the
    // tax.
    for (int t = 1; t <= kLedgerSaleTypes; ++t)
        if (Cents(sums.DebitSum[static_cast<size_t>(t)]) != 0) ++k;
    return k;
}

std::string LedgerBatchText(const LedgerAccountTable& table, const LedgerSums& sums,
                            int batchCounter, std::string_view ledgerDay,
                            std::string_view ledgerDate) {
    std::string out;
    std::string counter = frame::NumberText(static_cast<int32_t>(batchCounter));
    // The number text can start with a blank, which would split the reference: day 07 and counter
    // 2 must give SJ 072.
    if (!counter.empty() && counter[0] == ' ') counter.erase(0, 1);
    TextItem(out, "SJ " + std::string(ledgerDay) + counter);
    TextItem(out, "SALES POSTING");
    TextItem(out, ledgerDate);
    out += frame::NumberText(static_cast<int32_t>(2 * LedgerEntryTypes(sums) + 1));
    out += ' ';
    out += frame::kLineEnd;
    for (int t = 1; t <= kLedgerSaleTypes; ++t) {
        const size_t i = static_cast<size_t>(t);
        if (Cents(sums.DebitSum[i]) == 0) continue;
        TextItem(out, table.DebitAccount[i]);
        AmountItem(out, sums.DebitSum[i]);
        TextItem(out, table.CreditAccount[i]);
        AmountItem(out, sums.CreditSum[i]);
    }
    TextItem(out, table.SalesTaxAccount);
    AmountItem(out, sums.TaxSum);
    return out;
}

void AppendLedgerBatch(frame::DataStore& files, std::string_view batchText) {
    frame::SequentialFile& out = files.openSequential(kLedgerBatchFile, kLedgerBatchFileName,
                                                      frame::SequentialFile::Mode::Append);
    frame::CloseOnExit closer{files, kLedgerBatchFile};
    out.writeRaw(batchText);
}

}  // namespace dayshut

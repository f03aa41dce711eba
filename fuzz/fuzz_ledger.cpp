// DAYSHUT's files for outside packages as the posting run reads them: the account table
// of GLTORN.DAT (then the sums of one invoice and the batch text), and a customer's
// account history file (.ACC) opened for an invoice, its lines appended, its balance
// raised and the files written in one operation.
// Input: a byte of choices, then GLTORN.DAT, the .ACC file already there, the invoice's
// header, line and split-tender records, parted by fuzz::kFileSeparator.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "dayshut/account_history.h"
#include "dayshut/ledger_export.h"
#include "frame/store/data_store.h"
#include "fuzz/scratch.h"
#include "platform/runtime_error.h"
#include "tillslip/invoice_files.h"

namespace {

using namespace dayshut;

void Ledger(frame::DataStore& files, const tillslip::InvoiceHeaderRecord& header,
            const tillslip::SplitAmounts& split) {
    LedgerAccountTable table;
    const int read = ReadLedgerAccountTable(files, table);
    if (read < 0 || read > kLedgerTableItems) __builtin_trap();
    LedgerSums sums;
    const int saleType = header.SaleType.empty() ? 1 : header.SaleType[0] - '0';
    if (saleType < 0 || saleType > kLedgerSaleTypes) return;
    AddInvoiceToLedger(sums, saleType, header.InvoiceTotal, header.InvoiceTotal * 0.9f,
                       header.InvoiceTotal * 0.1f, split);
    (void)LedgerBatchText(table, sums, 1, "MONDAY", "03/01/24");
}

void History(frame::DataStore& files, unsigned choices, std::string_view existing,
             const tillslip::InvoiceHeaderRecord& header, const tillslip::InvoiceLineRecord& line) {
    const auto key = AccountKey(header.AccountNumber, header.CustomerName);
    if (key && (choices & 2) == 0) fuzz::WriteScratchFile(AccountFileName(*key), existing);
    AccountHistoryFiles history;
    const AccountHistoryFiles::Opened opened = history.OpenAccountHistoryFile(files, header);
    if (!opened.active) return;
    history.AppendAccountHistoryLine(header, line);
    history.AppendAccountHistoryLine(header, line);
    (void)history.UpdateAccountBalance(line.amount() * 2.0, 2);
    if (choices & 4)
        history.dropInvoice();
    else
        history.keepInvoice();
    frame::Operation operation(files);
    history.write(files);
    operation.commit();
    // The file written starts with its 60-character header line.
    if (history.empty()) return;
    frame::RandomFile& back = files.openRandom(kAccountHistoryFile, opened.fileName, 62);
    const std::string start = back.read(1);
    files.close(kAccountHistoryFile);
    if (start.compare(60, 2, "\r\n") != 0) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const unsigned choices = data[0];
    const auto parts =
        fuzz::Files(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1), 5);
    fuzz::EmptyScratch();
    frame::DataStore files(fuzz::ScratchDirectory());
    try {
        const tillslip::InvoiceHeaderRecord header = tillslip::UnpackInvoiceHeader(parts[2]);
        const tillslip::InvoiceLineRecord line = tillslip::UnpackInvoiceLine(parts[3]);
        const tillslip::SplitAmounts split = tillslip::UnpackSplitTender(parts[4]);
        if (choices & 1) {
            fuzz::WriteScratchFile(kLedgerTableFileName, parts[0]);
            Ledger(files, header, split);
        } else {
            History(files, choices, parts[1], header, line);
        }
    } catch (const platform::RunTimeError&) {
    }
    return 0;
}

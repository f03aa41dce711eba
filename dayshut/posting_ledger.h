#pragma once
// What a posting run adds for the general-ledger package and the accounts program: the
// ledger sums of the posted invoices and the batch they make, and the customer account
// history files, all written as held writes of the run's one operation.
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "dayshut/account_history.h"
#include "dayshut/closing_context.h"
#include "frame/data/shared_files.h"
#include "tillslip/invoice_files.h"

namespace dayshut {

// Only 1 turns the ledger export or the account posting on.
bool LedgerExportOn(const frame::Context& ctx);
bool AccountPostingOn(const frame::Context& ctx);

// The start of POST SALES: when the ledger export is on, the account table read from
// GLTORN.DAT and the ledger sums cleared. Returns the warnings for the screen: a setting
// other than 0 and 1, and a missing or short account table.
std::vector<std::string> StartLedgerRun(ClosingContext& ctx);

// The warnings and notes of POST SALES on the screen, one a line from row 2 down to the
// row above the posting box; when the rows are used up the last one says so.
class PostingNotes {
  public:
    explicit PostingNotes(frame::Context& ctx) : ctx_(ctx) {}
    void show(const std::string& text);
    bool any() const { return shown_ > 0; }

  private:
    frame::Context& ctx_;
    int shown_ = 0;
};

class PostingLedger {
  public:
    using Note = std::function<void(const std::string&)>;
    PostingLedger(ClosingContext& ctx, const frame::SalesControlRecord& control, Note note);

    // A non-void invoice, before its lines: the customer's account file, when there is one.
    void beginInvoice(const tillslip::InvoiceHeaderRecord& header);
    void addLine(const tillslip::InvoiceHeaderRecord& header,
                 const tillslip::InvoiceLineRecord& line);
    // After its lines: the account file's balance and line count, and the ledger sums.
    void endInvoice(int32_t record, const tillslip::InvoiceHeaderRecord& header, float taxable,
                    float nonTaxable, float tax, int32_t lineCount);
    // The invoice is posted, or none of it stays.
    void keepInvoice() { accounts_.keepInvoice(); }
    void dropInvoice() { accounts_.dropInvoice(); }

    // The held writes of the run: the account files (before the stock records), then the
    // batch appended to GLTORN.FIL (after SALESSUM.DAT).
    void writeAccountFiles(frame::DataStore& files) { accounts_.write(files); }
    void writeBatch(frame::DataStore& files);
    // After the commit: the batch counter takes the batch written.
    void committed();

  private:
    tillslip::SplitAmounts splitOf(int32_t record);
    void noteOnce(const std::string& key, const std::string& text);

    ClosingContext& ctx_;
    int32_t firstRecord_, lastRecord_;
    Note note_;
    bool ledger_, accountsOn_;
    AccountHistoryFiles accounts_;
    bool accountActive_ = false;
    std::string accountFile_;
    std::optional<std::string> splits_;  // SALESPLT.DAT records of the run, read when needed
    std::set<std::string> noted_;
    bool batchWritten_ = false;
};

}  // namespace dayshut

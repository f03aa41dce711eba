/*
 * Gathers, invoice by invoice, what a posting run hands to the general ledger and the customer
 * account files, and holds it until the run writes its files. StartLedgerRun comes first, as it
 * loads the account table and clears the sums in the context that endInvoice adds to. For an
 * invoice, beginInvoice picks the account file, addLine feeds it, and endInvoice settles its
 * balance and the ledger sums. Writing the batch and counting it are separate steps, so the
 * counter moves only once the run is committed.
 */
#include "dayshut/posting_ledger.h"

#include <algorithm>

#include "frame/store/data_store.h"
#include "frame/text/number_text.h"
#include "frame/ui/screen_frame.h"

namespace dayshut {

namespace {

std::string Trimmed(std::string_view text) {
    size_t b = 0, e = text.size();
    while (b < e && text[b] == ' ') ++b;
    while (e > b && text[e - 1] == ' ') --e;
    return std::string(text.substr(b, e - b));
}

// Judges a field by its first byte alone: a leading blank or zero byte makes it count as not
// filled in, whatever follows. The cast keeps bytes above 127 from comparing as negative numbers
// where char is signed.
bool StartsAboveBlank(std::string_view text) {
    return !text.empty() && static_cast<unsigned char>(text[0]) > ' ';
}

std::string SettingNote(const char* setting, int16_t value, const char* without) {
    return std::string(setting) + " IS SET TO" + frame::NumberText(int32_t{value}) +
           " - ONLY 1 TURNS IT ON: " + without;
}

}  // namespace

// Rows 2 to 13 take twelve notes. The thirteenth call prints the overflow line on row 14 in place
// of its own text, and later calls print nothing.
void PostingNotes::show(const std::string& text) {
    constexpr int kFirstRow = 2;
    constexpr int kLastRow = 14;
    const int row = kFirstRow + shown_;
    if (row > kLastRow) return;
    ++shown_;
    frame::PrintAt(ctx_, row, 1,
                   row == kLastRow ? "MORE NOTES THAN THE SCREEN HOLDS" : text.substr(0, 80));
}

bool LedgerExportOn(const frame::Context& ctx) { return GeneralLedgerExport(ctx) == 1; }
bool AccountPostingOn(const frame::Context& ctx) { return CustomerAccountPosting(ctx) == 1; }

std::vector<std::string> StartLedgerRun(ClosingContext& ctx) {
    std::vector<std::string> notes;
    if (GeneralLedgerExport(ctx) != 0 && !LedgerExportOn(ctx))
        notes.push_back(
            SettingNote("GENERAL LEDGER EXPORT", GeneralLedgerExport(ctx), "NO LEDGER BATCH"));
    if (CustomerAccountPosting(ctx) != 0 && !AccountPostingOn(ctx))
        notes.push_back(SettingNote("CUSTOMER ACCOUNT POSTING", CustomerAccountPosting(ctx),
                                    "NO ACCOUNT LINES"));
    if (LedgerExportOn(ctx)) {
        // Asked before the read, because the count of accounts read cannot tell a missing table
        // from a short one. Either way the run goes on, with a warning.
        const bool present = ctx.files.exists(kLedgerTableFileName);
        const int read = ReadLedgerAccountTable(ctx.files, ctx.ledgerAccounts);
        if (read < kLedgerTableItems)
            notes.push_back(std::string(kLedgerTableFileName) +
                            (present ? " IS SHORT: " : " IS MISSING: ") + std::to_string(read) +
                            " OF ITS 17 LEDGER ACCOUNTS READ");
        ctx.ledgerSums = LedgerSums{};
    }
    return notes;
}

// Both settings are read once here, so a change to them during the run has no effect on it. With
// no invoice waiting, lastRecord_ is one below firstRecord_, which splitOf takes as an empty
// range.
PostingLedger::PostingLedger(ClosingContext& ctx, const frame::SalesControlRecord& control,
                             Note note)
    : ctx_(ctx),
      firstRecord_(control.FirstUnpostedInvoice),
      lastRecord_(control.NextInvoiceRecord - 1),
      note_(std::move(note)),
      ledger_(LedgerExportOn(ctx)),
      accountsOn_(AccountPostingOn(ctx)) {}

// The key decides what counts as a repeat, not the text, which may name a different invoice. The
// prefixes "key ", "file " and "balance " keep one kind of note from silencing another about the
// same file.
void PostingLedger::noteOnce(const std::string& key, const std::string& text) {
    if (!noted_.insert(key).second) return;
    if (note_) note_(text);
}

void PostingLedger::beginInvoice(const tillslip::InvoiceHeaderRecord& header) {
    // Cleared before any return, or the lines of this invoice could go to the account file of the
    // one before it.
    accountActive_ = false;
    accountFile_.clear();
    if (!accountsOn_) return;
    // No customer at all: no file, and nothing to say.
    if (!StartsAboveBlank(header.AccountNumber) && !StartsAboveBlank(header.CustomerName)) return;
    const AccountHistoryFiles::Opened opened = accounts_.OpenAccountHistoryFile(ctx_.files, header);
    accountActive_ = opened.active;
    accountFile_ = opened.fileName;
    if (opened.active) return;
    const std::string invoice = "NO ACCOUNT LINES FOR INVOICE " + Trimmed(header.InvoiceNumber);
    switch (opened.refusal) {
        case AccountRefusal::NoKey: {
            const bool byNumber = StartsAboveBlank(header.AccountNumber);
            // Cash sales are expected to have no account file, so they pass without a note. A
            // filled-in account number takes away this exemption, whatever the customer name says.
            if (!byNumber && header.CustomerName.compare(0, 13, "CASH CUSTOMER") == 0) return;
            const std::string who = byNumber ? "ACCOUNT " + Trimmed(header.AccountNumber)
                                             : "CUSTOMER " + Trimmed(header.CustomerName);
            noteOnce("key " + who, "NO ACCOUNT FILE FOR INVOICE " + Trimmed(header.InvoiceNumber) +
                                       ": " + who + " MAKES NO FILE NAME");
            return;
        }
        case AccountRefusal::NotAFile:
            noteOnce("file " + opened.fileName,
                     invoice + ": " + opened.fileName + " IS A LINK OR CANNOT BE WRITTEN");
            return;
        case AccountRefusal::NotAHistory:
            noteOnce("file " + opened.fileName,
                     invoice + ": " + opened.fileName + " IS NOT AN ACCOUNT HISTORY FILE");
            return;
        default:
            return;
    }
}

void PostingLedger::addLine(const tillslip::InvoiceHeaderRecord& header,
                            const tillslip::InvoiceLineRecord& line) {
    if (accountActive_) accounts_.AppendAccountHistoryLine(header, line);
}

tillslip::SplitAmounts PostingLedger::splitOf(int32_t record) {
    // The split records are read on first need and then kept for the whole run. A missing file
    // leaves an empty string here, so it is not looked for again and its invoices get default
    // amounts.
    if (!splits_) {
        splits_.emplace();
        // Posting never writes SALESPLT.DAT, nor makes it when it is missing.
        if (ctx_.files.exists("SALESPLT.DAT") && lastRecord_ >= firstRecord_) {
            frame::RandomFile& file = ctx_.files.openRandom(
                tillslip::kSplitTenderFile, "SALESPLT.DAT", tillslip::kSplitTenderLength);
            frame::CloseOnExit closer{ctx_.files, tillslip::kSplitTenderFile};
            // The records the file holds: the range comes from SALESCAP.DAT, whatever it says.
            const int32_t last = std::min(lastRecord_, file.recordCount());
            if (last >= firstRecord_)
                *splits_ = file.readRange(firstRecord_, last - firstRecord_ + 1);
        }
    }
    // Records are found by their distance from the first of the run: with firstRecord_ 101, record
    // 103 starts at twice the record length. The cast wraps for a record below the first, which is
    // why the next line tests for that as well as for the end.
    const size_t offset = static_cast<size_t>(record - firstRecord_) * tillslip::kSplitTenderLength;
    if (record < firstRecord_ || offset >= splits_->size()) return tillslip::SplitAmounts{};
    return tillslip::UnpackSplitTender(
        std::string_view(*splits_).substr(offset, tillslip::kSplitTenderLength));
}

void PostingLedger::endInvoice(int32_t record, const tillslip::InvoiceHeaderRecord& header,
                               float taxable, float nonTaxable, float tax, int32_t lineCount) {
    // The account balance takes the sale without its tax. A balance that does not fit leads to a
    // note and does not stop the invoice from reaching the ledger sums.
    if (accountActive_ && !accounts_.UpdateAccountBalance(taxable + nonTaxable, lineCount))
        noteOnce("balance " + accountFile_,
                 accountFile_ + ": THE BALANCE NO LONGER FITS - ITS HEADER IS KEPT AS IT WAS");
    if (!ledger_) return;
    const int type = header.SaleType[0] - '0';
    // Sale type 0 is the one type that looks up split amounts, so a run without it never opens the
    // split file.
    const tillslip::SplitAmounts split = type == 0 ? splitOf(record) : tillslip::SplitAmounts{};
    AddInvoiceToLedger(ctx_.ledgerSums, type, header.InvoiceTotal, taxable + nonTaxable, tax,
                       split);
}

void PostingLedger::writeBatch(frame::DataStore& files) {
    if (!ledger_) return;
    // Uses the next batch number without taking it: with the counter at 7 the batch is numbered 8,
    // and a run that is dropped leaves 8 free for the next one.
    AppendLedgerBatch(
        files, LedgerBatchText(ctx_.ledgerAccounts, ctx_.ledgerSums, ctx_.LedgerBatchCounter + 1,
                               ctx_.LedgerDay, ctx_.LedgerDate));
    batchWritten_ = true;
}

void PostingLedger::committed() {
    if (batchWritten_) ++ctx_.LedgerBatchCounter;
    batchWritten_ = false;
}

}  // namespace dayshut

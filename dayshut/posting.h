#pragma once
// POST SALES: the posting run that moves every unposted invoice into the stock, the
// department day totals, the inventory value totals and the sales-control record, as
// one journaled operation, and the printed posting report and recap that follow it.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "dayshut/closing_context.h"
#include "frame/data/shared_files.h"
#include "tillslip/invoice_files.h"

namespace dayshut {

constexpr int kMaxInvoiceLines = 170;
constexpr int kPrinterFile = 7;

// The sums of the invoice being posted (singles, cleared for each invoice).
struct InvoicePostingSums {
    float LineCount = 0;
    float InvoiceCost = 0;
    float InvoiceRetail = 0;
    float InvoiceTaxable = 0;
    float InvoiceNonTaxable = 0;
    float InvoiceTax = 0;
};

// The sums of a run over its posted non-void invoices (doubles; InvoicesPosted single).
struct PostingTotals {
    double ItemsSold = 0;
    double CostPosted = 0;
    double RetailPosted = 0;
    double TaxPosted = 0;
    double TaxableSalesPosted = 0;
    double NonTaxableSalesPosted = 0;
    double InvoicedWithTaxPosted = 0;
    float InvoicesPosted = 0;
};

enum class PostingEnd {
    Complete,  // every unposted invoice posted
    Stopped,   // "@" after an invoice
    Failed,    // a run-time error on an invoice: the run ends before it
};

struct PostingOutcome {
    PostingEnd end = PostingEnd::Complete;
    PostingTotals totals;
    frame::SalesControlRecord control;  // as written to SALESCAP.DAT
    // Failed: the invoice that was not posted and the error that stopped it.
    int32_t failedRecord = 0;
    std::string failedInvoiceNumber;
    int errorCode = 0;
    // The posting report up to the recap, one entry per printed line (no line end).
    std::vector<std::string> report;
    // Stored, but the data files are still to be completed from the log (a full disk).
    bool completionPending = false;
};

// Raises the run-time error an invoice would raise part-way through its posting, before
// any of it is written: line records outside the line file (63), more lines than an
// invoice holds, a sales person outside 1..30, a sale type that is not a digit 0..8 or
// a tax-rate number outside 0..4 on its last line (9).
void CheckInvoice(const tillslip::InvoiceHeaderRecord& header, int32_t lineRecordsInFile);
void CheckInvoiceLines(const std::vector<tillslip::InvoiceLineRecord>& lines);

// The department the invoicing program filed a line under: departments with an empty
// name are skipped, a blank or unmatched department name is department 60.
int FiledDepartment(const frame::DepartmentFiles& departments, std::string_view departmentName);

// What the run shows and asks while it goes: the tickets remaining after each invoice,
// and whether "@" was pressed.
struct PostingProgress {
    std::function<void(int32_t remaining)> showRemaining;
    std::function<bool()> stopRequested;
    // A customer's invoice whose lines go to no account file, a balance kept as it was.
    std::function<void(const std::string& text)> note;
};

// The file effects of a run from control.FirstUnpostedInvoice to NextInvoiceRecord - 1,
// as one operation committed at its end, in this order: the customer account files
// (when the account posting is on), the stock records, SALESSUM.DAT, the batch appended
// to GLTORN.FIL (when the ledger export is on), STOCKCAP.DAT and SALESCAP.DAT. Changes
// the department, inventory and ledger totals in memory; collects the report lines when
// hardCopy. An invoice that raises a run-time error ends the run before
// it (PostingEnd::Failed); an error of the final writes or the commit drops the whole
// operation and is raised to the caller.
PostingOutcome RunPosting(ClosingContext& ctx, const frame::SalesControlRecord& control,
                          bool hardCopy, const PostingProgress& progress);

// The page header of the posting report; sets ReportLineCount to 5.
void AppendPostingHeader(ClosingContext& ctx, std::vector<std::string>& lines);
// The recap as printed (its leading blank line and page break included); changes
// ReportLineCount as the recap's first step says.
std::vector<std::string> RecapLines(ClosingContext& ctx, const PostingTotals& totals,
                                    int32_t nextInvoiceRecord);

// The POST SALES entry of the CLOSE OUT menu.
void PostSales(ClosingContext& ctx);

}  // namespace dayshut

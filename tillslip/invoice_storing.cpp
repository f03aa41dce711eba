// Completing a sale and storing the invoice.
#include "tillslip/invoice_storing.h"

#include <string>

#include "frame/data/stock_files.h"
#include "frame/data/stock_index.h"
#include "frame/store/data_store.h"
#include "frame/text/number_text.h"
#include "frame/ui/screen_frame.h"
#include "platform/runtime_error.h"
#include "tillslip/invoice_files.h"
#include "tillslip/invoice_printing.h"
#include "tillslip/invoice_screen.h"
#include "tillslip/invoice_totals.h"
#include "tillslip/till_shell.h"

namespace tillslip {

namespace {

// The largest record number a 6-character number field holds with its leading blank.
constexpr int32_t kLargestRecordInField = 99999;
// The largest invoice number the 6-character invoice number field holds.
constexpr float kLargestInvoiceNumber = 999999.0f;

// An invoice refused before anything was written: a counter would not fit its field.
struct InvoiceFilesFull : platform::RunTimeError {
    // Deriving from RunTimeError lets a caller that catches only the base see an ordinary
    // Overflow, while CompleteSale catches this type first and gives it a message of its own.
    InvoiceFilesFull() : platform::RunTimeError(platform::err::Overflow, "invoice counters full") {}
};

// What storing changes in memory, put back when the operation is dropped.
struct StoredState {
    // These are copies of the context members that StoreInvoice and its helpers write to. A
    // further member changed during the store needs a field here, a copy in the constructor and a
    // line in restore, or a dropped operation leaves it altered.
    frame::SalesControlRecord salesControl;
    frame::DepartmentFiles departments;
    frame::StockState stockState;
    frame::StockSearch search;
    int32_t HeaderRecordNumber, LineRecordNumber, FirstLineRecord, LastLineRecord;
    float NextInvoiceNumber, InvoiceTotal;
    std::string InvoiceNumberTextValue;
    std::array<std::string, 14> header;
    std::array<std::string, 13> customer;

    explicit StoredState(const TillContext& c)
        : salesControl(c.salesControl),
          departments(c.departments),
          stockState(c.stockState),
          search(c.search),
          HeaderRecordNumber(c.HeaderRecordNumber),
          LineRecordNumber(c.LineRecordNumber),
          FirstLineRecord(c.FirstLineRecord),
          LastLineRecord(c.LastLineRecord),
          NextInvoiceNumber(c.NextInvoiceNumber),
          InvoiceTotal(c.InvoiceTotal),
          InvoiceNumberTextValue(c.InvoiceNumberTextValue),
          header(c.InvoiceHeaderFields),
          customer(c.InvoiceCustomerFields) {}

    // Field 3 comes back as the joined city line, because the snapshot is taken after
    // BuildCityLine has run. CompleteSale therefore puts the bare city back itself.
    void restore(TillContext& c) const {
        c.salesControl = salesControl;
        c.departments = departments;
        c.stockState = stockState;
        c.search = search;
        c.HeaderRecordNumber = HeaderRecordNumber;
        c.LineRecordNumber = LineRecordNumber;
        c.FirstLineRecord = FirstLineRecord;
        c.LastLineRecord = LastLineRecord;
        c.NextInvoiceNumber = NextInvoiceNumber;
        c.InvoiceTotal = InvoiceTotal;
        c.InvoiceNumberTextValue = InvoiceNumberTextValue;
        c.InvoiceHeaderFields = header;
        c.InvoiceCustomerFields = customer;
    }
};

// An empty hook makes this a no-op. An exception thrown by the hook takes the same path as a
// failed write, since the calls stand inside the try block of StoreInvoice.
void Reached(TillContext& ctx, StoringPoint point) {
    if (ctx.storingPointHook) ctx.storingPointHook(point);
}

// Empty text is tested first so that text[0] is not read from it. The cast keeps characters above
// 127 from turning negative and passing for blanks; control characters do count as blank.
bool StartsBlank(const std::string& text) {
    return text.empty() || static_cast<unsigned char>(text[0]) <= ' ';
}

// Call this only after the invoice number, the first and last line records and the rounded total
// are set in the context, because it copies them as they stand. Record numbers up to 99999 fit a
// float exactly.
InvoiceHeaderRecord HeaderOfOpenInvoice(const TillContext& ctx) {
    InvoiceHeaderRecord h;
    h.SalesPersonNumber = SalesPersonField::AsTyped(ctx.InvoiceHeaderFields[1]);
    h.InvoiceNumber = ctx.InvoiceHeaderFields[2];
    h.SaleType = ctx.InvoiceHeaderFields[3];
    h.InvoiceDate = ctx.InvoiceHeaderFields[4];
    h.FirstLineRecord = static_cast<float>(ctx.FirstLineRecord);
    h.LastLineRecord = static_cast<float>(ctx.LastLineRecord);
    h.CustomerName = ctx.InvoiceCustomerFields[1];
    h.InvoiceTotal = ctx.InvoiceTotal;
    h.AccountNumber = ctx.InvoiceHeaderFields[10];
    h.CustomerAddress = ctx.InvoiceCustomerFields[2];
    h.CityStateZip = ctx.InvoiceCustomerFields[3];
    return h;
}

// The tax rate number comes from the invoice, so the lines of one invoice share it. LineTotal is
// not stored; quantity and unit price are.
InvoiceLineRecord LineRecordOf(const TillContext& ctx, const InvoiceLine& line) {
    InvoiceLineRecord r;
    r.Quantity = line.LineQuantity;
    r.StockNumber = line.LineStockNumber;
    r.Description1 = line.LineDescription1;
    r.Description2 = line.LineDescription2;
    r.UnitPrice = line.LineUnitPrice;
    r.TaxFlag = line.LineTaxFlag;
    r.TaxRateNumber = static_cast<int16_t>(ctx.InvoiceTaxRateNumber);
    r.DepartmentName = line.LineDepartment;
    r.DiscountPercent = line.LineDiscountPercent;
    r.ListPrice = line.LineListPrice;
    r.PriceFlag = line.LinePriceFlag;
    return r;
}

void CloseStoringFiles(TillContext& ctx) {
    for (int n : {3, kInvoiceLineFile, kInvoiceHeaderFile, kSplitTenderFile, kInvoiceNumberFile})
        ctx.files.close(n);
}

// Row 23 is written last, so the cursor has to be moved back to row 24 before the wait. The prompt
// there is 55 characters long, which puts column 57 just past it when it starts in column 1.
void ShowNotStored(TillContext& ctx, const std::string& why) {
    frame::Beep(ctx);
    frame::ClearRow24(ctx);
    frame::Print(ctx, "THE INVOICE STAYS OPEN - PRESS <ENTER> TO RETURN TO IT ");
    frame::SwappedColours(ctx);
    frame::ClearRow23(ctx);
    frame::Print(ctx, "INVOICE NOT STORED: " + why + " ");
    frame::NormalColours(ctx);
    frame::Locate(ctx, 24, 57);
    frame::WaitForKeyField(ctx);
}

// Used when the commit returned false. The sale counts as stored then, so the prompt leads onward
// and not back to the open invoice.
void ShowStoredToBeCompleted(TillContext& ctx) {
    frame::Beep(ctx);
    frame::ClearRow24(ctx);
    frame::Print(ctx, "PRESS <ENTER> TO GO ON ");
    frame::SwappedColours(ctx);
    frame::ClearRow23(ctx);
    frame::Print(ctx, "THE SALE IS STORED - THE FILES WILL BE COMPLETED WHEN THE DISK HAS ROOM ");
    frame::NormalColours(ctx);
    frame::Locate(ctx, 24, 24);
    frame::WaitForKeyField(ctx);
}

}  // namespace

bool InvoiceFitsFields(const frame::SalesControlRecord& control, int lastLine,
                       float nextInvoiceNumber) {
    // The sum is the counter as it will stand after the store, widened to 64 bits so that a huge
    // counter cannot wrap. With NextLineRecord 99990, nine lines give 99999 and fit; ten give
    // 100000 and are refused.
    const int64_t nextLine = static_cast<int64_t>(control.NextLineRecord) + lastLine;
    const int64_t nextHeader = static_cast<int64_t>(control.NextInvoiceRecord) + 1;
    // A counter below 1 is refused as well, so a zeroed control record does not lead to a write at
    // record 0.
    return control.NextLineRecord >= 1 && control.NextInvoiceRecord >= 1 &&
           nextLine <= kLargestRecordInField && nextHeader <= kLargestRecordInField &&
           nextInvoiceNumber <= kLargestInvoiceNumber;
}

// Joins only when city, state and zip all start with a visible character; otherwise field 3 stays
// as typed. Fields 4 and 5 are left alone, so a second call on the same array would append state
// and zip again.
void BuildCityLine(std::array<std::string, 13>& f) {
    if (StartsBlank(f[3]) || StartsBlank(f[4]) || StartsBlank(f[5])) return;
    const std::string& city = f[3];
    int p = 0;
    // Finds the last non-blank among the first 29 characters, which drops trailing blanks. A
    // padded "SPRINGFIELD" gives p = 11, and with "IL" and "62704-1234" the line becomes
    // "SPRINGFIELD, IL 62704".
    for (int i = std::min<int>(29, static_cast<int>(city.size())); i >= 1; --i)
        if (city[i - 1] != ' ') {
            p = i;
            break;
        }
    // Eighteen characters of city leave room for the rest: 18 + 2 + 2 + 1 + 5 = 28 with a
    // two-letter state. A longer state can still pass 29, hence the cut below.
    if (p > 18) p = 18;
    std::string line = city.substr(0, p) + ", " + f[4] + " " + f[5].substr(0, 5);
    if (line.size() > 29) line.resize(29);
    f[3] = line;
}

// The result is a valid index from 1 to kDepartments, so callers can use it unchecked. A blank or
// unknown department falls to the last one, and the first match wins when two names are equal.
int DepartmentOfLine(const frame::DepartmentFiles& departments, const std::string& lineDepartment) {
    if (StartsBlank(lineDepartment)) return frame::kDepartments;
    for (int d = 1; d <= frame::kDepartments; ++d) {
        const std::string& name = departments.DepartmentNames[d];
        if (StartsBlank(name)) continue;
        // The table name is padded to 12 before an exact comparison, so the line's department has
        // to carry its trailing blanks: "GROCERY" matches only "GROCERY" followed by five blanks.
        std::string padded = name;
        if (padded.size() < 12) padded.resize(12, ' ');
        if (padded == lineDepartment) return d;
    }
    return frame::kDepartments;
}

// Changes memory only. It belongs between ReadSalesControl and WriteSalesControl: run earlier, the
// read would overwrite the sums; run later, they would miss the file.
void AddSalesTotals(TillContext& ctx) {
    auto& c = ctx.salesControl;
    c.TaxableSalesTotal += ctx.TaxableAmount;
    c.SalesTaxTotal += ctx.TaxAmount;
    c.NonTaxableSalesTotal += ctx.NonTaxableAmount;
    c.InvoicedWithTaxTotal += ctx.InvoiceTotal;
}

void AddQuantitiesSold(TillContext& ctx) {
    for (int n = 1; n <= ctx.LastLine; ++n) {
        const InvoiceLine& line = ctx.InvoiceLines[n];
        if (StartsBlank(line.LineStockNumber) || line.LineStockNumber[0] == ' ') continue;
        ctx.search.StockNumberKey = frame::PadStockNumber(line.LineStockNumber);
        frame::FindStockNumber(ctx);
        // A line whose number is not in the stock index changes no stock record, yet it stays on
        // the invoice and in the department sales.
        if (ctx.search.StockFoundFlag == 0) continue;
        // The record is read, changed and written back before the next line is taken, so a second
        // line with the same item builds on the first: quantities 2 and 3 add 5.
        frame::ReadStockRecord(ctx);
        frame::UnpackStockRecord(ctx);
        ctx.stockState.stock.UnpostedQuantitySold += line.LineQuantity;
        frame::WriteStockRecord(ctx);
    }
}

// Needs freshly loaded department figures and a save afterwards. The amounts are quantity times
// unit price, so tax is not in them.
void AddDepartmentSales(TillContext& ctx) {
    auto& d = ctx.departments;
    for (int n = 1; n <= ctx.LastLine; ++n) {
        const InvoiceLine& line = ctx.InvoiceLines[n];
        const float total = line.LineQuantity * line.LineUnitPrice;
        const int dept = DepartmentOfLine(d, line.LineDepartment);
        d.DepartmentSalesToday[dept] += total;
        d.DepartmentSalesMonth[dept] += total;
    }
}

bool StoreInvoice(TillContext& ctx) {
    frame::DataStore& files = ctx.files;
    // Taken outside the try block so that the handler can still reach it, and before the first
    // change to the context.
    const StoredState saved(ctx);
    try {
        frame::Operation operation(files);
        // Refused before anything is written when a counter would pass its field (read
        // inside the operation, so that its later reads of the files find them checked).
        {
            // Read into a local, which leaves ctx.salesControl as it was; the split-tender record
            // number below is taken from that held copy.
            const frame::SalesControlRecord fresh = frame::ReadSalesControl(files);
            if (!InvoiceFitsFields(fresh, ctx.LastLine, ReadNextInvoiceNumber(files)))
                throw InvoiceFilesFull();
        }
        // The split-tender record of the header record the program holds.
        const int32_t splitRecord = ctx.salesControl.NextInvoiceRecord;
        ReadSplitTender(files, splitRecord);
        WriteSplitTender(files, splitRecord, ctx.splitAmounts);
        Reached(ctx, StoringPoint::SplitTenderWritten);
        OpenInvoiceFiles(files);
        Reached(ctx, StoringPoint::InvoiceFilesOpened);
        // The invoice takes the number held in SALESFIL.DAT; the next one is one above.
        const float number = ReadNextInvoiceNumber(files);
        ctx.InvoiceNumberTextValue = InvoiceNumberText(number);
        ctx.InvoiceHeaderFields[2] = ctx.InvoiceNumberTextValue;
        Reached(ctx, StoringPoint::InvoiceNumberTaken);
        // The next number is derived from the text just put on the invoice, so the two cannot
        // drift apart: a text reading 1234 gives 1235.
        ctx.NextInvoiceNumber =
            static_cast<float>(frame::ReadNumber(ctx.InvoiceNumberTextValue)) + 1.0f;
        WriteNextInvoiceNumber(files, ctx.NextInvoiceNumber);
        Reached(ctx, StoringPoint::NextInvoiceNumberWritten);
        // Counters and totals fresh from the file.
        frame::ReadSalesControl(ctx);
        Reached(ctx, StoringPoint::SalesControlRead);
        // The header at the next invoice record, the lines from the next line record, the
        // total as it is stored.
        ctx.HeaderRecordNumber = ctx.salesControl.NextInvoiceRecord;
        // With NextLineRecord 501 and three lines, the invoice takes records 501 to 503. The
        // header is written with these bounds before the lines themselves are.
        ctx.FirstLineRecord = ctx.salesControl.NextLineRecord;
        ctx.LastLineRecord = ctx.FirstLineRecord + ctx.LastLine - 1;
        // Rounded before the header is built and before AddSalesTotals, so both carry the same
        // amount.
        ctx.InvoiceTotal = RoundInvoiceAmount(ctx.InvoiceTotal);
        WriteInvoiceHeader(files, ctx.HeaderRecordNumber, HeaderOfOpenInvoice(ctx));
        Reached(ctx, StoringPoint::HeaderWritten);
        for (int n = 1; n <= ctx.LastLine; ++n) {
            ctx.LineRecordNumber = ctx.FirstLineRecord + n - 1;
            WriteInvoiceLine(files, ctx.LineRecordNumber, LineRecordOf(ctx, ctx.InvoiceLines[n]));
        }
        Reached(ctx, StoringPoint::LinesWritten);
        // The counters move past the invoice; its sums go into the sales totals.
        ctx.salesControl.NextLineRecord += ctx.LastLine;
        ctx.LineRecordNumber = ctx.salesControl.NextLineRecord;
        ctx.salesControl.NextInvoiceRecord += 1;
        ctx.HeaderRecordNumber = ctx.salesControl.NextInvoiceRecord;
        AddSalesTotals(ctx);
        frame::WriteSalesControl(ctx);
        Reached(ctx, StoringPoint::SalesControlWritten);
        CloseInvoiceFiles(files);
        // The quantities sold into the stock records, the line totals into the
        // department sales.
        AddQuantitiesSold(ctx);
        Reached(ctx, StoringPoint::QuantitiesSoldAdded);
        frame::LoadDepartmentSales(ctx);
        AddDepartmentSales(ctx);
        frame::SaveDepartmentSales(ctx);
        Reached(ctx, StoringPoint::DepartmentSalesSaved);
        return operation.commit();
    } catch (...) {
        // Unwinding has already destroyed the Operation object when this handler runs, so the
        // files are closed after the operation was dropped.
        CloseStoringFiles(ctx);
        saved.restore(ctx);
        // The bare rethrow keeps the exception's own type, which CompleteSale needs to tell full
        // files from other errors.
        throw;
    }
}

SaleOutcome CompleteSale(TillContext& ctx, char keyLetter) {
    // The line under the cursor is left: its total follows a quantity or price typed.
    if (ctx.LineChanged == 1 && ctx.CurrentLine >= 1 && ctx.CurrentLine <= kMaxInvoiceLines) {
        InvoiceLine& line = ctx.InvoiceLines[ctx.CurrentLine];
        line.LineTotal = line.LineQuantity * line.LineUnitPrice;
        ctx.LineChanged = 0;
        SumTaxableAmounts(ctx);
        ComputeTaxAndTotal(ctx);
    }
    // A split sale type with no amounts (carried from an earlier invoice) is no sale
    // type: the question insists on one.
    bool noSplitAmounts = true;
    for (int t = 1; t <= 8; ++t)
        if (ctx.splitAmounts[t] != 0) noSplitAmounts = false;
    if (ctx.SaleTypeNumber == 0 && noSplitAmounts) {
        ctx.SplitDone = 0;
        // True means a split was entered, and the tender is then set to the whole invoice total.
        if (SelectSaleType(ctx)) ctx.AmountTendered = ctx.InvoiceTotal;
        ShowTenderLine(ctx);
    }
    // Only "x" matters further down in this function: it suppresses the printing. Letters other
    // than B and C end up there.
    ctx.PrintMode = keyLetter == 'B' ? "s" : keyLetter == 'C' ? "a" : "x";
    // The drawer opens before the store, outside its operation.
    PopCashDrawer(ctx);
    frame::ClearRow24(ctx);
    frame::ClearRow23(ctx);
    frame::SwappedColours(ctx);
    frame::Print(ctx,
                 "                      >>>>>>>> PROCESSING INVOICE <<<<<<<<                     ");
    frame::NormalColours(ctx);
    // BuildCityLine overwrites field 3, so the typed city is kept for the two refusals below.
    // Without it, completing the reopened invoice would join state and zip a second time.
    const std::string city = ctx.InvoiceCustomerFields[3];
    BuildCityLine(ctx.InvoiceCustomerFields);
    bool complete = true;
    try {
        complete = StoreInvoice(ctx);
    } catch (const InvoiceFilesFull&) {
        ctx.InvoiceCustomerFields[3] = city;
        ShowNotStored(ctx, "INVOICE FILES FULL, RUN THE PERIOD CLOSING");
        return SaleOutcome::NotStored;
    } catch (const platform::RunTimeError& e) {
        ctx.InvoiceCustomerFields[3] = city;
        ShowNotStored(ctx, "ERROR " + std::to_string(e.code()));
        return SaleOutcome::NotStored;
    }
    // Stored, but the disk filled while the files took it: the store completes them
    // from its log before they are read again (or at the next start); the next
    // invoice number is the one the sale wrote.
    if (!complete) ShowStoredToBeCompleted(ctx);
    // Printing follows the commit and never touches the stored invoice.
    if (ctx.PrintMode != "x" && ctx.InvoiceCopiesToPrint > 0) PrintInvoiceCopies(ctx);
    if (complete) ctx.NextInvoiceNumber = ReadNextInvoiceNumber(ctx.files);
    // From here the context shows the number of the next invoice, so whatever needs the stored
    // number, such as the printing, has to come before.
    ctx.InvoiceNumberTextValue = InvoiceNumberText(ctx.NextInvoiceNumber);
    ctx.InvoiceHeaderFields[2] = ctx.InvoiceNumberTextValue;
    return ShowTotalSaleWindow(ctx) ? SaleOutcome::NextInvoice : SaleOutcome::BackToMenu;
}

// The invoice number set at the end of CompleteSale is left in place, as are the sales person and
// the tax rate.
void ClearForNextInvoice(TillContext& ctx) {
    for (int n = 1; n <= kMaxInvoiceLines; ++n) {
        ctx.InvoiceLines[n] = InvoiceLine{};
        ctx.InvoiceLines[n].LinePriceFlag.clear();
    }
    for (auto& f : ctx.InvoiceCustomerFields) f.clear();
    for (int i = 1; i <= 5; ++i) ctx.InvoiceCustomerFields[7 + i] = ctx.ReceiptMessageLines[i];
    ctx.ListPage = 1;
    ctx.LineRow = 0;
    ctx.CurrentLine = 0;
    ctx.LineChanged = 0;
    ctx.LastLine = 0;
    // State 1 is what lets FinishTenderQuestions ask for the cash again; above 1 it takes the
    // total without asking.
    ctx.InvoiceState = 1;
    ctx.InvoiceCustomerFields[1] = "CASH CUSTOMER";
    ctx.InvoiceHeaderFields[10].clear();
    ctx.AmountTendered = 0;
    ctx.InvoiceTotal = 0;
    // With the setting off, the sale type of the last invoice carries over. If that was a split,
    // type 0 remains and CompleteSale asks for a new one.
    if (ctx.settings.NewInvoiceSaleType1() == 1) {
        ctx.InvoiceHeaderFields[3] = "1";
        ctx.SaleTypeNumber = 1;
    }
    ctx.InvoiceDiscountPercent = 0;
    ctx.TaxOption = ctx.NewInvoiceTaxOption;
    ctx.InvoiceHeaderFields[12] = ctx.TaxOption;
    ctx.splitAmounts.fill(0);
    // A split belongs to its own invoice only.
    ctx.SplitDone = 0;
}

}  // namespace tillslip

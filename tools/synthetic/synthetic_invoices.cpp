/*
 * Plays a day of counter sales into an existing store: it draws invoices over the stock items,
 * writes their header, line and split tender records, and carries the effects into the stock,
 * control and department totals. The running numbers and totals are loaded first and advanced in
 * memory, and the invoice records go out as they are made. Changed stock records follow after the
 * last invoice, then the files are closed and the next invoice number, control record and
 * department sales are saved.
 */
#include "tools/synthetic/synthetic_invoices.h"

#include <cstdio>
#include <map>
#include <vector>

#include "frame/data/shared_files.h"
#include "frame/data/stock_files.h"
#include "frame/data/stock_index.h"
#include "frame/store/data_store.h"
#include "frame/text/number_text.h"
#include "platform/runtime_error.h"
#include "tillslip/invoice_files.h"
#include "tools/synthetic/seeded_draw.h"

namespace synthetic {

// The maker writes the frame's and the invoicing program's record files with their routines.
using namespace frame;
using namespace tillslip;

namespace {

// The department a line is filed under at the counter: empty names are skipped, a
// blank or unknown department is 60.
int FiledDepartment(const frame::DepartmentFiles& departments, const std::string& name) {
    // Only the first byte is tested, so a name that starts with a space or a control character
    // counts as blank whatever follows it.
    auto blank = [](const std::string& n) {
        return n.empty() || static_cast<unsigned char>(n[0]) <= ' ';
    };
    if (blank(name)) return frame::kDepartments;
    for (int d = 1; d <= frame::kDepartments; ++d) {
        const std::string& dn = departments.DepartmentNames[d];
        // Both sides go through the same 12-column key, and the first department that matches
        // wins.
        if (!blank(dn) && frame::PadKey(dn, 12) == frame::PadKey(name, 12)) return d;
    }
    return frame::kDepartments;
}

}  // namespace

void WriteSyntheticInvoices(const std::string& dir, const SyntheticDay& day) {
    // No invoices is a valid day, and it passes even when the store has no stock items.
    if (day.invoices < 0 || day.linesPerInvoice < 1 || day.linesPerInvoice > 170)
        throw platform::RunTimeError(platform::err::IllegalFunctionCall, "invoice day");
    frame::DataStore files(dir);
    const frame::RecordIndex index =
        frame::LoadRecordIndex(files, "STOCKDEX.DAT", frame::kStockIndexCapacity);
    // The index holds the next free record, so the items in use are records 1 to one less than
    // that.
    const int items = index.NextRecordNumber - 1;
    if (items < 1 && day.invoices > 0)
        throw platform::RunTimeError(platform::err::IllegalFunctionCall, "no stock items");

    frame::SalesControlRecord control = frame::ReadSalesControl(files);
    frame::DepartmentFiles departments;
    frame::LoadDepartmentNames(files, departments);
    frame::LoadDepartmentSales(files, departments);
    float nextNumber = ReadNextInvoiceNumber(files);

    frame::RandomFile& numbers =
        files.openRandom(frame::kStockNumberFile, "STOCKNUM.DAT", frame::kStockNumberLength);
    frame::RandomFile& stock =
        files.openRandom(frame::kStockFile, "STOCKDAT.DAT", frame::kStockRecordLength);
    OpenInvoiceFiles(files);
    frame::RandomFile& headers = files.random(kInvoiceHeaderFile);
    frame::RandomFile& lineFile = files.random(kInvoiceLineFile);
    auto& splits = files.openRandom(kSplitTenderFile, "SALESPLT.DAT", kSplitTenderLength);

    // The stock records the day touches, written once at the end.
    std::map<int32_t, frame::StockRecord> touched;
    const std::string blankHeader(kInvoiceHeaderLength, ' ');
    const std::string blankLine(kInvoiceLineLength, ' ');
    const SplitAmounts noSplit{};

    for (int n = 0; n < day.invoices; ++n) {
        // Keyed by the invoice's record number, not by n, so a second run on the same store
        // continues with new draws instead of repeating the first day.
        Draw draw(day.seed ^ 0x1A40u, static_cast<int>(control.NextInvoiceRecord));
        InvoiceHeaderRecord h;
        h.SalesPersonNumber = static_cast<int16_t>(draw.between(1, 3));
        h.InvoiceNumber = frame::StoreTextField(InvoiceNumberText(nextNumber), 6);
        h.SaleType = std::string(1, static_cast<char>('1' + draw.below(8)));
        h.InvoiceDate = "03/15/24";
        h.FirstLineRecord = static_cast<float>(control.NextLineRecord);
        // Both ends are inclusive: with the next line record at 41 and 3 lines per invoice, the
        // header holds 41 and 43.
        h.LastLineRecord = static_cast<float>(control.NextLineRecord + day.linesPerInvoice - 1);
        if (day.accounts > 0) {
            // Accounts are used in rotation: with 3 accounts the invoices go to 1, 2, 3, 1 and so
            // on.
            const std::string number = std::to_string(n % day.accounts + 1);
            h.AccountNumber = frame::StoreTextField("C" + number, 14);
            h.CustomerName = frame::StoreTextField("CUSTOMER " + number, 30);
        } else {
            h.CustomerName = frame::StoreTextField("CASH CUSTOMER", 30);
        }

        float taxable = 0, nonTaxable = 0;
        for (int i = 0; i < day.linesPerInvoice; ++i) {
            const int32_t record = draw.between(1, items);
            // An item is read from the file only on its first sale of the day. Later sales must
            // use the copy in memory, because the file does not yet hold the quantities added so
            // far.
            auto it = touched.find(record);
            if (it == touched.end())
                it = touched.emplace(record, frame::UnpackStockRecord(stock.read(record))).first;
            frame::StockRecord& item = it->second;
            InvoiceLineRecord line;
            line.Quantity = static_cast<float>(draw.between(1, 4));
            line.StockNumber = frame::PadKey(numbers.read(record), 12);
            line.Description1 = item.Description1;
            line.Description2 = item.Description2;
            // An item whose retail price is zero sells at its non-stock price.
            line.UnitPrice = item.RetailPrice != 0 ? item.RetailPrice : item.NonStockPrice;
            line.ListPrice = line.UnitPrice;
            // Anything but exactly "N" is sold as taxable.
            line.TaxFlag = item.Taxable == "N" ? "N" : "Y";
            line.TaxRateNumber = 1;
            line.DepartmentName = item.DepartmentName;
            lineFile.write(control.NextLineRecord + i, PackInvoiceLine(line, blankLine));

            const float amount = line.amount();
            if (line.taxable())
                taxable += amount;
            else
                nonTaxable += amount;
            item.UnpostedQuantitySold += line.Quantity;
            const int d = FiledDepartment(departments, line.DepartmentName);
            departments.DepartmentSalesToday[d] += amount;
            departments.DepartmentSalesMonth[d] += amount;
        }
        // Tax is worked out once on the invoice's taxable sum, not line by line. The rate is a
        // fraction: 0.05 on 20.00 gives 1.00.
        const float tax = frame::RoundToCents(day.taxRate * taxable);
        float total = taxable + nonTaxable + tax;
        // Totals of 3000 and above keep the plain float sum; only smaller ones are rounded to
        // cents.
        if (total < 3000.0f) total = frame::RoundToCents(total);
        h.InvoiceTotal = total;
        headers.write(control.NextInvoiceRecord, PackInvoiceHeader(h, blankHeader));
        // Every invoice gets a split tender record under the same number as its header, even
        // though no tender is split.
        splits.write(control.NextInvoiceRecord, PackSplitTender(noSplit));

        // Moves past this invoice's lines only after the header and the lines have used the old
        // value.
        control.NextLineRecord += day.linesPerInvoice;
        control.NextInvoiceRecord += 1;
        control.TaxableSalesTotal += taxable;
        control.SalesTaxTotal += tax;
        control.NonTaxableSalesTotal += nonTaxable;
        control.InvoicedWithTaxTotal += total;
        nextNumber += 1;
    }
    // The stored record is read again and handed to the pack with the changed item, where the new
    // invoice records hand it blanks.
    for (const auto& [record, item] : touched)
        stock.write(record, frame::PackStockRecord(item, stock.read(record)));
    // Must come after the stock loop, which still writes through an open file.
    files.closeAll();
    // The counters and totals are saved last. If an exception ends the run during the loop, the
    // store keeps its old next record numbers, and a later run writes over the same invoice
    // records.
    WriteNextInvoiceNumber(files, nextNumber);
    frame::WriteSalesControl(files, control);
    frame::SaveDepartmentSales(files, departments);
}

}  // namespace synthetic

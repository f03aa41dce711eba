/*
 * Moves the store-wide figures between four data files and plain records in memory. The sales
 * control figures are one fixed-length record, packed and unpacked through a field table; the
 * other three files are sequences of items whose order alone says what each one means, so a loader
 * and its saver must agree on that order. Each routine opens its file, does its work and closes it
 * again, so no file stays open between calls. The Context versions at the end pass the shared
 * state of a program to the routines that work on a store and plain records. Missing or short
 * files are treated differently from file to file: some raise an error, others give empty or zero
 * entries.
 */
#include "frame/data/shared_files.h"

#include "frame/context.h"
#include "frame/store/data_store.h"
#include "frame/store/record_layout.h"
#include "frame/text/items.h"
#include "frame/text/number_text.h"
#include "platform/runtime_error.h"

namespace frame {

namespace {

// One number serves the three sequential files here and the stock index as well, so a routine has
// to finish with its file before another one opens its own.
constexpr int kSequentialFileNumber = 3;
constexpr const char* kInventoryTotalsFileName = "STOCKCAP.DAT";
constexpr const char* kSalesControlFileName = "SALESCAP.DAT";
constexpr const char* kDepartmentNamesFileName = "SALEDEPT.DAT";
constexpr const char* kDepartmentSalesFileName = "SALESSUM.DAT";

// Three counters of 6 and eight totals of 11. The counters are 32-bit: a counter past
// 32767 reads back instead of overflowing.
constexpr RecordField<SalesControlRecord> kSalesControlFields[] = {
    Field<&SalesControlRecord::NextLineRecord>(1, 6),
    Field<&SalesControlRecord::NextInvoiceRecord>(7, 6),
    Field<&SalesControlRecord::FirstUnpostedInvoice>(13, 6),
    Field<&SalesControlRecord::TaxableSalesTotal>(19, 11),
    Field<&SalesControlRecord::SalesTaxTotal>(30, 11),
    Field<&SalesControlRecord::NonTaxableSalesTotal>(41, 11),
    Field<&SalesControlRecord::InvoicedWithTaxTotal>(52, 11),
    Field<&SalesControlRecord::PostedTaxableSales>(63, 11),
    Field<&SalesControlRecord::PostedSalesTax>(74, 11),
    Field<&SalesControlRecord::PostedNonTaxableSales>(85, 11),
    Field<&SalesControlRecord::PostedInvoicedWithTax>(96, 11),
};
// The fields fill the record without a gap: 3 x 6 + 8 x 11 = 106, and the last one starts at 96
// and ends at 96 + 11 - 1 = 106. A changed width moves every later field and the record length
// with it.
constexpr RecordLayout<SalesControlRecord> kSalesControlLayout{kSalesControlRecordLength,
                                                               kSalesControlFields};

// The item rules within one line: leading blanks skipped, then up to the first comma
// (or from a double quote to the next one).
std::string FirstTextItem(std::string_view line) {
    // Parsing starts at the first character, and what follows the first item is dropped. A line
    // that yields no item counts as an empty name, not as an error.
    size_t pos = 0;
    return ParseTextItem(line, pos).value_or(std::string());
}

}  // namespace

// Needs no old buffer, unlike the stock record, because the fields cover all the bytes and there
// is nothing else to keep.
std::string PackSalesControl(const SalesControlRecord& r) {
    return PackRecord(kSalesControlLayout, r);
}

SalesControlRecord UnpackSalesControl(const std::string& buffer) {
    return UnpackRecord(kSalesControlLayout, buffer);
}

// The three reads must stay in the order SaveInventoryTotals writes them. The figures are gathered
// in a local record, so when a read throws the caller's totals keep their former values.
InventoryTotalsRecord LoadInventoryTotals(DataStore& files) {
    SequentialFile& in = files.openSequential(kSequentialFileNumber, kInventoryTotalsFileName,
                                              SequentialFile::Mode::Input);
    CloseOnExit guard{files, kSequentialFileNumber};
    InventoryTotalsRecord t;
    t.TotalInventoryCost = in.readNumberItem();
    t.TotalRetailValue = in.readNumberItem();
    t.TotalCostOnOrder = in.readNumberItem();
    return t;
}

void SaveInventoryTotals(DataStore& files, const InventoryTotalsRecord& t) {
    SequentialFile& out = files.openSequential(kSequentialFileNumber, kInventoryTotalsFileName,
                                               SequentialFile::Mode::Output);
    out.writeNumberItems({t.TotalInventoryCost, t.TotalRetailValue, t.TotalCostOnOrder});
    files.close(kSequentialFileNumber);
}

SalesControlRecord ReadSalesControl(DataStore& files) {
    // Opening for random access would make an empty file whose counters read 0.
    if (!files.exists(kSalesControlFileName))
        throw platform::RunTimeError(platform::err::FileNotFound, kSalesControlFileName);
    RandomFile& file =
        files.openRandom(kSalesControlFile, kSalesControlFileName, kSalesControlRecordLength);
    CloseOnExit guard{files, kSalesControlFile};
    // The record is unpacked into the result before the guard closes the file.
    return UnpackSalesControl(file.read(1));
}

void WriteSalesControl(DataStore& files, const SalesControlRecord& record) {
    // Packed before the file is opened, so a failure while packing leaves the file untouched.
    // There is no check that the file exists, as there is when reading: opening it here may create
    // it.
    std::string buffer = PackSalesControl(record);
    RandomFile& file =
        files.openRandom(kSalesControlFile, kSalesControlFileName, kSalesControlRecordLength);
    CloseOnExit guard{files, kSalesControlFile};
    file.write(1, buffer);
}

int LoadDepartmentNames(DataStore& files, DepartmentFiles& departments) {
    SequentialFile& in = files.openSequential(kSequentialFileNumber, kDepartmentNamesFileName,
                                              SequentialFile::Mode::Input);
    CloseOnExit guard{files, kSequentialFileNumber};
    auto& names = departments.DepartmentNames;
    // One line per department, so an empty line keeps its department's place.
    int read = 0;
    // The open stands outside this block, so a missing file still reaches the caller as an error.
    // Inside it only reading past the end is taken as the normal end of a short list; other errors
    // are thrown on.
    try {
        while (read < kDepartments) {
            std::string line = in.readWholeLine();
            names[read + 1] = FirstTextItem(line);
            ++read;
        }
    } catch (const platform::RunTimeError& e) {
        if (e.code() != platform::err::InputPastEnd) throw;
    }
    // With 12 lines in the file, read is 12 here, and names 13 to 60 are emptied so that none from
    // an earlier load survives.
    for (int d = read + 1; d <= kDepartments; ++d) names[d].clear();
    return read;
}

void SaveDepartmentNames(DataStore& files, const DepartmentFiles& departments) {
    SequentialFile& out = files.openSequential(kSequentialFileNumber, kDepartmentNamesFileName,
                                               SequentialFile::Mode::Output);
    // Empty names are written too: the loader knows a department only by its place, so leaving one
    // out would shift all those after it.
    for (int d = 1; d <= kDepartments; ++d) out.writeTextItem(departments.DepartmentNames[d]);
    files.close(kSequentialFileNumber);
}

void LoadDepartmentSales(DataStore& files, DepartmentFiles& departments) {
    auto& today = departments.DepartmentSalesToday;
    auto& month = departments.DepartmentSalesMonth;
    int pairs = 0;
    // A missing file or a failing read leaves the departments not read at 0 and 0.
    try {
        // Opened inside the try block, unlike the names file, so that a missing file ends in zeros
        // instead of an error. The guard also lives in this block and is gone before the zeros are
        // filled in.
        SequentialFile& in = files.openSequential(kSequentialFileNumber, kDepartmentSalesFileName,
                                                  SequentialFile::Mode::Input);
        CloseOnExit guard{files, kSequentialFileNumber};
        while (pairs < kDepartments) {
            today[pairs + 1] = static_cast<float>(in.readNumberItem());
            month[pairs + 1] = static_cast<float>(in.readNumberItem());
            // A pair counts only when both numbers were read. If the file ends after five numbers,
            // pairs is 2 and today[3] already holds the fifth; the loop below starts at 3 and sets
            // it back to 0.
            ++pairs;
        }
    } catch (const platform::RunTimeError&) {
    }
    for (int d = pairs + 1; d <= kDepartments; ++d) {
        today[d] = 0;
        month[d] = 0;
    }
}

void SaveDepartmentSales(DataStore& files, const DepartmentFiles& departments) {
    SequentialFile& out = files.openSequential(kSequentialFileNumber, kDepartmentSalesFileName,
                                               SequentialFile::Mode::Output);
    // Today comes before month for each department, as the loader reads them.
    for (int d = 1; d <= kDepartments; ++d)
        out.writeNumberItems(
            {departments.DepartmentSalesToday[d], departments.DepartmentSalesMonth[d]});
    files.close(kSequentialFileNumber);
}

void LoadInventoryTotals(Context& ctx) { ctx.totals = LoadInventoryTotals(ctx.files); }
void SaveInventoryTotals(Context& ctx) { SaveInventoryTotals(ctx.files, ctx.totals); }
void ReadSalesControl(Context& ctx) { ctx.salesControl = ReadSalesControl(ctx.files); }
void WriteSalesControl(Context& ctx) { WriteSalesControl(ctx.files, ctx.salesControl); }
int LoadDepartmentNames(Context& ctx) { return LoadDepartmentNames(ctx.files, ctx.departments); }
void SaveDepartmentNames(Context& ctx) { SaveDepartmentNames(ctx.files, ctx.departments); }
void LoadDepartmentSales(Context& ctx) { LoadDepartmentSales(ctx.files, ctx.departments); }
void SaveDepartmentSales(Context& ctx) { SaveDepartmentSales(ctx.files, ctx.departments); }

}  // namespace frame

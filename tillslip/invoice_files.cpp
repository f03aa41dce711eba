// Record layouts and routines of the invoice files.
#include "tillslip/invoice_files.h"

#include <algorithm>

#include "frame/store/data_store.h"
#include "frame/store/record_layout.h"
#include "frame/text/number_text.h"

namespace tillslip {

using frame::ReadNumber;
using frame::StoreNumberField;
using frame::StoreTextField;

namespace {

using frame::Element;
using frame::Field;
using frame::FieldKind;
using frame::FieldVia;
using frame::RecordField;
using frame::RecordLayout;

// Converts invoice headers, invoice lines, split-tender amounts and the next invoice number to and
// from fixed-length records, and reads and writes them by record number. One field table per
// record, giving first byte (from 1) and width, drives both packing and unpacking. Header and line
// writes read the stored record first, so that bytes outside the table survive. Those routines
// need OpenInvoiceFiles beforehand, while the split-tender and invoice-number routines open and
// close their own file on each call.
std::string& SalesPersonText(InvoiceHeaderRecord& h) { return h.SalesPersonNumber.typed; }

// The fields follow one another without gaps and end at byte 142 (114 + 29 - 1). Bytes 143 to 180
// belong to no field, so a write carries them over from the old record.
constexpr RecordField<InvoiceHeaderRecord> kHeaderFields[] = {
    FieldVia<&SalesPersonText>(1, 2),
    Field<&InvoiceHeaderRecord::InvoiceNumber>(3, 6),
    Field<&InvoiceHeaderRecord::SaleType>(9, 1),
    Field<&InvoiceHeaderRecord::InvoiceDate>(10, 8),
    Field<&InvoiceHeaderRecord::FirstLineRecord>(18, 6),
    Field<&InvoiceHeaderRecord::LastLineRecord>(24, 6),
    Field<&InvoiceHeaderRecord::CustomerName>(30, 30),
    Field<&InvoiceHeaderRecord::InvoiceTotal>(60, 10),
    Field<&InvoiceHeaderRecord::AccountNumber>(70, 14),
    Field<&InvoiceHeaderRecord::CustomerAddress>(84, 30),
    Field<&InvoiceHeaderRecord::CityStateZip>(114, 29),
};
constexpr RecordLayout<InvoiceHeaderRecord> kHeaderLayout{kInvoiceHeaderLength, kHeaderFields};

// The fields end at byte 100 of 120; the last 20 bytes are carried over on a write. Moving a start
// or width changes how records already on disk are read.
constexpr RecordField<InvoiceLineRecord> kLineFields[] = {
    Field<&InvoiceLineRecord::Quantity>(1, 9),
    Field<&InvoiceLineRecord::StockNumber>(10, 12),
    Field<&InvoiceLineRecord::Description1>(22, 19),
    Field<&InvoiceLineRecord::Description2>(41, 19),
    Field<&InvoiceLineRecord::UnitPrice>(60, 10),
    Field<&InvoiceLineRecord::TaxFlag>(70, 1),
    Field<&InvoiceLineRecord::TaxRateNumber>(71, 3),
    Field<&InvoiceLineRecord::DepartmentName>(74, 12),
    Field<&InvoiceLineRecord::DiscountPercent>(86, 4),
    Field<&InvoiceLineRecord::ListPrice>(90, 10),
    Field<&InvoiceLineRecord::PriceFlag>(100, 1),
};
constexpr RecordLayout<InvoiceLineRecord> kLineLayout{kInvoiceLineLength, kLineFields};

// Eight amounts of 10, by sale type.
struct SplitTenderRecord {
    // Indexed by sale type from 1; element 0 has no field and is not stored.
    SplitAmounts Amounts{};
};
constexpr auto kSplitFields = [] {
    std::array<RecordField<SplitTenderRecord>, 8> fields{};
    // Type t starts at byte 10t - 9: type 1 takes bytes 1 to 10 and type 8 takes 71 to 80, which
    // fills the record exactly.
    for (int t = 1; t <= 8; ++t)
        fields[t - 1] = Element<&SplitTenderRecord::Amounts>(t, 10 * t - 9, 10);
    return fields;
}();
constexpr RecordLayout<SplitTenderRecord> kSplitLayout{kSplitTenderLength, kSplitFields};

// Held as a binary single, not as digits, so whole numbers are exact only up to 16,777,216.
struct InvoiceNumberRecord {
    float NextInvoiceNumber = 0;
};
constexpr RecordField<InvoiceNumberRecord> kInvoiceNumberFields[] = {
    Field<&InvoiceNumberRecord::NextInvoiceNumber>(1, 4, FieldKind::SingleLE)};
constexpr RecordLayout<InvoiceNumberRecord> kInvoiceNumberLayout{kInvoiceNumberLength,
                                                                 kInvoiceNumberFields};

}  // namespace

// The layout above is private to this source; the extern declaration in the header gives this copy
// external linkage.
const frame::RecordLayout<InvoiceLineRecord> kInvoiceLineLayout = kLineLayout;

// Assigning a plain integer to the field converts through here, so a typed form such as "02" is
// replaced by the number's own text.
SalesPersonField::SalesPersonField(int number)
    : typed(StoreNumberField(static_cast<int32_t>(number), 2)) {}

// Keeps the text as entered, fitted to two characters, where the integer constructor would rewrite
// it.
SalesPersonField SalesPersonField::AsTyped(std::string_view text) {
    SalesPersonField field;
    field.typed = StoreTextField(text, 2);
    return field;
}

// Works the number out from the text on every use, so there is no second copy to keep in step with
// typed.
SalesPersonField::operator int16_t() const { return frame::RoundToInteger(ReadNumber(typed)); }

std::string PackInvoiceHeader(const InvoiceHeaderRecord& h, std::string_view oldRecord) {
    return frame::PackRecord(kHeaderLayout, h, oldRecord);
}

InvoiceHeaderRecord UnpackInvoiceHeader(std::string_view record) {
    return frame::UnpackRecord(kHeaderLayout, record);
}

std::string PackInvoiceLine(const InvoiceLineRecord& l, std::string_view oldRecord) {
    return frame::PackRecord(kLineLayout, l, oldRecord);
}

InvoiceLineRecord UnpackInvoiceLine(std::string_view record) {
    return frame::UnpackRecord(kLineLayout, record);
}

void UnpackInvoiceHeader(std::string_view record, InvoiceHeaderRecord& header) {
    frame::LoadFields(kHeaderLayout.fields, record, header);
}

void UnpackInvoiceLine(std::string_view record, InvoiceLineRecord& line) {
    frame::LoadFields(kLineLayout.fields, record, line);
}

// Needs no old record, because the eight fields cover all 80 bytes.
std::string PackSplitTender(const SplitAmounts& amounts) {
    return frame::PackRecord(kSplitLayout, SplitTenderRecord{amounts});
}

SplitAmounts UnpackSplitTender(std::string_view record) {
    return frame::UnpackRecord(kSplitLayout, record).Amounts;
}

std::string PackInvoiceNumber(float nextInvoiceNumber) {
    return frame::PackRecord(kInvoiceNumberLayout, InvoiceNumberRecord{nextInvoiceNumber});
}

float UnpackInvoiceNumber(std::string_view record) {
    return frame::UnpackRecord(kInvoiceNumberLayout, record).NextInvoiceNumber;
}

std::string InvoiceNumberText(float nextInvoiceNumber) {
    // Drops the first character whatever it is, so the number must not be negative: 1 becomes " 1"
    // and then "1".
    return frame::NumberText(nextInvoiceNumber).substr(1);
}

// Must come before any header or line routine and before LastInvoiceRecord, which look the files
// up by number in the open table.
void OpenInvoiceFiles(frame::DataStore& files) {
    files.openRandom(kInvoiceLineFile, "SALESDAT.DAT", kInvoiceLineLength);
    files.openRandom(kInvoiceHeaderFile, "SALESNUM.DAT", kInvoiceHeaderLength);
}

void CloseInvoiceFiles(frame::DataStore& files) {
    files.close(kInvoiceLineFile);
    files.close(kInvoiceHeaderFile);
}

InvoiceHeaderRecord ReadInvoiceHeader(frame::DataStore& files, int32_t record) {
    return UnpackInvoiceHeader(files.random(kInvoiceHeaderFile).read(record));
}

int32_t LastInvoiceRecord(frame::DataStore& files, int32_t nextInvoiceRecord) {
    // With a next record of 51, a file of 60 records gives 50 and a file of 40 gives 40. A next
    // record of 1 gives 0, so a walk from record 1 reads nothing.
    return std::min(nextInvoiceRecord - 1, files.random(kInvoiceHeaderFile).recordCount());
}

void WriteInvoiceHeader(frame::DataStore& files, int32_t record, const InvoiceHeaderRecord& h) {
    auto& file = files.random(kInvoiceHeaderFile);
    // The old record is read before the write to supply the bytes that no field covers; packing
    // over a blank one would lose them.
    file.write(record, PackInvoiceHeader(h, file.read(record)));
}

InvoiceLineRecord ReadInvoiceLine(frame::DataStore& files, int32_t record) {
    return UnpackInvoiceLine(files.random(kInvoiceLineFile).read(record));
}

void WriteInvoiceLine(frame::DataStore& files, int32_t record, const InvoiceLineRecord& line) {
    auto& file = files.random(kInvoiceLineFile);
    // Same order as for headers: the stored bytes 101 to 120 go back unchanged.
    file.write(record, PackInvoiceLine(line, file.read(record)));
}

SplitAmounts ReadSplitTender(frame::DataStore& files, int32_t record) {
    auto& file = files.openRandom(kSplitTenderFile, "SALESPLT.DAT", kSplitTenderLength);
    // The bytes are copied into a local string, so they can be unpacked after the file is closed.
    std::string bytes = file.read(record);
    files.close(kSplitTenderFile);
    return UnpackSplitTender(bytes);
}

void WriteSplitTender(frame::DataStore& files, int32_t record, const SplitAmounts& amounts) {
    auto& file = files.openRandom(kSplitTenderFile, "SALESPLT.DAT", kSplitTenderLength);
    // Replaces the whole record, so nothing has to be read first.
    file.write(record, PackSplitTender(amounts));
    files.close(kSplitTenderFile);
}

float ReadNextInvoiceNumber(frame::DataStore& files) {
    auto& file = files.openRandom(kInvoiceNumberFile, "SALESFIL.DAT", kInvoiceNumberLength);
    std::string bytes = file.read(1);
    // The record count, not the bytes read, decides whether a number is stored. It has to be taken
    // before the close, while the file reference is still in use.
    bool missing = file.recordCount() < 1;
    files.close(kInvoiceNumberFile);
    // A store's first invoice is number 1 (the file does not exist yet).
    if (missing) return 1.0f;
    return UnpackInvoiceNumber(bytes);
}

// Stores the number just as given in record 1, the only one used. Neither this nor the read
// advances it, so the caller passes the number already raised.
void WriteNextInvoiceNumber(frame::DataStore& files, float nextInvoiceNumber) {
    auto& file = files.openRandom(kInvoiceNumberFile, "SALESFIL.DAT", kInvoiceNumberLength);
    file.write(1, PackInvoiceNumber(nextInvoiceNumber));
    files.close(kInvoiceNumberFile);
}

}  // namespace tillslip

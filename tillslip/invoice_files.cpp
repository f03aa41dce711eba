// Record layouts and routines of the invoice files.
#include "tillslip/invoice_files.h"

#include <cstring>

#include "frame/store/data_store.h"
#include "frame/text/number_text.h"

namespace tillslip {

using frame::ReadNumber;
using frame::StoreNumberField;
using frame::StoreTextField;

namespace {

// Overwrites width bytes at a 1-based position.
void Put(std::string& record, int from, int width, const std::string& field) {
    record.replace(from - 1, width, field);
}

std::string Field(std::string_view record, int from, int width) {
    return std::string(record.substr(from - 1, width));
}

std::string Sized(std::string_view oldRecord, size_t length) {
    std::string record(oldRecord.substr(0, std::min(oldRecord.size(), length)));
    record.resize(length, ' ');
    return record;
}

}  // namespace

SalesPersonField::SalesPersonField(int number)
    : typed(StoreNumberField(static_cast<int32_t>(number), 2)) {}

SalesPersonField SalesPersonField::AsTyped(std::string_view text) {
    SalesPersonField field;
    field.typed = StoreTextField(text, 2);
    return field;
}

SalesPersonField::operator int16_t() const { return frame::RoundToInteger(ReadNumber(typed)); }

std::string PackInvoiceHeader(const InvoiceHeaderRecord& h, std::string_view oldRecord) {
    std::string r = Sized(oldRecord, kInvoiceHeaderLength);
    Put(r, 1, 2, StoreTextField(h.SalesPersonNumber.typed, 2));
    Put(r, 3, 6, StoreTextField(h.InvoiceNumber, 6));
    Put(r, 9, 1, StoreTextField(h.SaleType, 1));
    Put(r, 10, 8, StoreTextField(h.InvoiceDate, 8));
    Put(r, 18, 6, StoreNumberField(h.FirstLineRecord, 6));
    Put(r, 24, 6, StoreNumberField(h.LastLineRecord, 6));
    Put(r, 30, 30, StoreTextField(h.CustomerName, 30));
    Put(r, 60, 10, StoreNumberField(h.InvoiceTotal, 10));
    Put(r, 70, 14, StoreTextField(h.AccountNumber, 14));
    Put(r, 84, 30, StoreTextField(h.CustomerAddress, 30));
    Put(r, 114, 29, StoreTextField(h.CityStateZip, 29));
    return r;
}

InvoiceHeaderRecord UnpackInvoiceHeader(std::string_view record) {
    std::string r = Sized(record, kInvoiceHeaderLength);
    InvoiceHeaderRecord h;
    h.SalesPersonNumber = SalesPersonField::AsTyped(Field(r, 1, 2));
    h.InvoiceNumber = Field(r, 3, 6);
    h.SaleType = Field(r, 9, 1);
    h.InvoiceDate = Field(r, 10, 8);
    h.FirstLineRecord = static_cast<float>(ReadNumber(Field(r, 18, 6)));
    h.LastLineRecord = static_cast<float>(ReadNumber(Field(r, 24, 6)));
    h.CustomerName = Field(r, 30, 30);
    h.InvoiceTotal = static_cast<float>(ReadNumber(Field(r, 60, 10)));
    h.AccountNumber = Field(r, 70, 14);
    h.CustomerAddress = Field(r, 84, 30);
    h.CityStateZip = Field(r, 114, 29);
    return h;
}

std::string PackInvoiceLine(const InvoiceLineRecord& l, std::string_view oldRecord) {
    std::string r = Sized(oldRecord, kInvoiceLineLength);
    Put(r, 1, 9, StoreNumberField(l.Quantity, 9));
    Put(r, 10, 12, StoreTextField(l.StockNumber, 12));
    Put(r, 22, 19, StoreTextField(l.Description1, 19));
    Put(r, 41, 19, StoreTextField(l.Description2, 19));
    Put(r, 60, 10, StoreNumberField(l.UnitPrice, 10));
    Put(r, 70, 1, StoreTextField(l.TaxFlag, 1));
    Put(r, 71, 3, StoreNumberField(static_cast<int32_t>(l.TaxRateNumber), 3));
    Put(r, 74, 12, StoreTextField(l.DepartmentName, 12));
    Put(r, 86, 4, StoreNumberField(l.DiscountPercent, 4));
    Put(r, 90, 10, StoreNumberField(l.ListPrice, 10));
    Put(r, 100, 1, StoreTextField(l.PriceFlag, 1));
    return r;
}

InvoiceLineRecord UnpackInvoiceLine(std::string_view record) {
    std::string r = Sized(record, kInvoiceLineLength);
    InvoiceLineRecord l;
    l.Quantity = static_cast<float>(ReadNumber(Field(r, 1, 9)));
    l.StockNumber = Field(r, 10, 12);
    l.Description1 = Field(r, 22, 19);
    l.Description2 = Field(r, 41, 19);
    l.UnitPrice = static_cast<float>(ReadNumber(Field(r, 60, 10)));
    l.TaxFlag = Field(r, 70, 1);
    l.TaxRateNumber = frame::RoundToInteger(ReadNumber(Field(r, 71, 3)));
    l.DepartmentName = Field(r, 74, 12);
    l.DiscountPercent = static_cast<float>(ReadNumber(Field(r, 86, 4)));
    l.ListPrice = static_cast<float>(ReadNumber(Field(r, 90, 10)));
    l.PriceFlag = Field(r, 100, 1);
    return l;
}

std::string PackSplitTender(const SplitAmounts& amounts) {
    std::string r(kSplitTenderLength, ' ');
    for (int t = 1; t <= 8; ++t) Put(r, 10 * t - 9, 10, StoreNumberField(amounts[t], 10));
    return r;
}

SplitAmounts UnpackSplitTender(std::string_view record) {
    std::string r = Sized(record, kSplitTenderLength);
    SplitAmounts amounts{};
    for (int t = 1; t <= 8; ++t)
        amounts[t] = static_cast<float>(ReadNumber(Field(r, 10 * t - 9, 10)));
    return amounts;
}

std::string PackInvoiceNumber(float nextInvoiceNumber) {
    uint32_t bits;
    std::memcpy(&bits, &nextInvoiceNumber, 4);
    std::string r(4, '\0');
    for (int i = 0; i < 4; ++i) r[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    return r;
}

float UnpackInvoiceNumber(std::string_view record) {
    uint32_t bits = 0;
    for (int i = 0; i < 4 && i < static_cast<int>(record.size()); ++i)
        bits |= static_cast<uint32_t>(static_cast<uint8_t>(record[i])) << (8 * i);
    float value;
    std::memcpy(&value, &bits, 4);
    return value;
}

std::string InvoiceNumberText(float nextInvoiceNumber) {
    return frame::NumberText(nextInvoiceNumber).substr(1);
}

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

void WriteInvoiceHeader(frame::DataStore& files, int32_t record, const InvoiceHeaderRecord& h) {
    auto& file = files.random(kInvoiceHeaderFile);
    file.write(record, PackInvoiceHeader(h, file.read(record)));
}

InvoiceLineRecord ReadInvoiceLine(frame::DataStore& files, int32_t record) {
    return UnpackInvoiceLine(files.random(kInvoiceLineFile).read(record));
}

void WriteInvoiceLine(frame::DataStore& files, int32_t record, const InvoiceLineRecord& line) {
    auto& file = files.random(kInvoiceLineFile);
    file.write(record, PackInvoiceLine(line, file.read(record)));
}

SplitAmounts ReadSplitTender(frame::DataStore& files, int32_t record) {
    auto& file = files.openRandom(kSplitTenderFile, "SALESPLT.DAT", kSplitTenderLength);
    std::string bytes = file.read(record);
    files.close(kSplitTenderFile);
    return UnpackSplitTender(bytes);
}

void WriteSplitTender(frame::DataStore& files, int32_t record, const SplitAmounts& amounts) {
    auto& file = files.openRandom(kSplitTenderFile, "SALESPLT.DAT", kSplitTenderLength);
    file.write(record, PackSplitTender(amounts));
    files.close(kSplitTenderFile);
}

float ReadNextInvoiceNumber(frame::DataStore& files) {
    auto& file = files.openRandom(kInvoiceNumberFile, "SALESFIL.DAT", kInvoiceNumberLength);
    std::string bytes = file.read(1);
    bool missing = file.recordCount() < 1;
    files.close(kInvoiceNumberFile);
    // A store's first invoice is number 1 (the file does not exist yet).
    if (missing) return 1.0f;
    return UnpackInvoiceNumber(bytes);
}

void WriteNextInvoiceNumber(frame::DataStore& files, float nextInvoiceNumber) {
    auto& file = files.openRandom(kInvoiceNumberFile, "SALESFIL.DAT", kInvoiceNumberLength);
    file.write(1, PackInvoiceNumber(nextInvoiceNumber));
    files.close(kInvoiceNumberFile);
}

}  // namespace tillslip

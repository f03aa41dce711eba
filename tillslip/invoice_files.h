#pragma once
// The invoice files every program reads and TILLSLIP writes: SALESNUM.DAT (headers,
// file 5), SALESDAT.DAT (lines, file 4), SALESPLT.DAT (split-tender amounts, file 6)
// and SALESFIL.DAT (the next invoice number as a 4-byte IEEE single, file 7).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "frame/store/record_layout.h"

namespace frame {
class DataStore;
}

namespace tillslip {

constexpr int kInvoiceLineFile = 4;
constexpr int kInvoiceHeaderFile = 5;
constexpr int kSplitTenderFile = 6;
constexpr int kInvoiceNumberFile = 7;
constexpr int kInvoiceLineLength = 120;
constexpr int kInvoiceHeaderLength = 180;
constexpr int kSplitTenderLength = 80;
constexpr int kInvoiceNumberLength = 4;

// Bytes 1-2 of a header: the sales person's number as it was typed ("2", " 2", "02"),
// stored as text. It reads as an integer: the number the text reads as, 0 for a voided
// invoice. Assigning a number stores its number text.
struct SalesPersonField {
    std::string typed = " 0";
    SalesPersonField() = default;
    SalesPersonField(int number);  // NOLINT: a number stands for its number text
    static SalesPersonField AsTyped(std::string_view text);
    operator int16_t() const;  // NOLINT: the number the field reads as
};

struct InvoiceHeaderRecord {
    SalesPersonField SalesPersonNumber;                  // 1-2; 0 = voided, skipped by readers
    std::string InvoiceNumber = std::string(6, ' ');     // 3-8, number text without its blank
    std::string SaleType = "1";                          // 9: "1".."8", "0" split tender
    std::string InvoiceDate = std::string(8, ' ');       // 10-17 MM/DD/YY
    float FirstLineRecord = 0;                           // 18-23
    float LastLineRecord = 0;                            // 24-29
    std::string CustomerName = std::string(30, ' ');     // 30-59
    float InvoiceTotal = 0;                              // 60-69
    std::string AccountNumber = std::string(14, ' ');    // 70-83
    std::string CustomerAddress = std::string(30, ' ');  // 84-113
    std::string CityStateZip = std::string(29, ' ');     // 114-142
};

struct InvoiceLineRecord {
    float Quantity = 0;                                 // 1-9
    std::string StockNumber = std::string(12, ' ');     // 10-21
    std::string Description1 = std::string(19, ' ');    // 22-40
    std::string Description2 = std::string(19, ' ');    // 41-59
    float UnitPrice = 0;                                // 60-69
    std::string TaxFlag = "Y";                          // 70: "N"/"n" not taxable
    int16_t TaxRateNumber = 0;                          // 71-73
    std::string DepartmentName = std::string(12, ' ');  // 74-85
    float DiscountPercent = 0;                          // 86-89
    float ListPrice = 0;                                // 90-99
    std::string PriceFlag = " ";                        // 100: " ", "*", "L", "A"
    bool taxable() const { return TaxFlag != "N" && TaxFlag != "n"; }
    float amount() const { return Quantity * UnitPrice; }
};

using SplitAmounts = std::array<float, 9>;  // 1..8 by sale type

// The field table of a line record, for runs that read a few of its fields in place.
extern const frame::RecordLayout<InvoiceLineRecord> kInvoiceLineLayout;

// Pack fields into a record, keeping the bytes no field assigns from oldRecord.
std::string PackInvoiceHeader(const InvoiceHeaderRecord& header, std::string_view oldRecord);
InvoiceHeaderRecord UnpackInvoiceHeader(std::string_view record);
std::string PackInvoiceLine(const InvoiceLineRecord& line, std::string_view oldRecord);
InvoiceLineRecord UnpackInvoiceLine(std::string_view record);
// The same into a record the caller keeps, every field set (a run over many records
// reuses the storage of the texts).
void UnpackInvoiceHeader(std::string_view record, InvoiceHeaderRecord& header);
void UnpackInvoiceLine(std::string_view record, InvoiceLineRecord& line);
std::string PackSplitTender(const SplitAmounts& amounts);
SplitAmounts UnpackSplitTender(std::string_view record);
std::string PackInvoiceNumber(float nextInvoiceNumber);  // 4 bytes, little-endian
float UnpackInvoiceNumber(std::string_view record);
// The printed invoice number: the number text without its leading blank.
std::string InvoiceNumberText(float nextInvoiceNumber);

// The routines on the open-file table: files 4 and 5 stay open between
// OpenInvoiceFiles and CloseInvoiceFiles; 6 and 7 are opened and closed by each call.
void OpenInvoiceFiles(frame::DataStore& files);
void CloseInvoiceFiles(frame::DataStore& files);
InvoiceHeaderRecord ReadInvoiceHeader(frame::DataStore& files, int32_t record);
// The last record a walk over the invoices reads: the control record's next record less one,
// but no further than SALESNUM.DAT holds, so that a damaged SALESCAP.DAT naming a record far
// past the file's end does not make a walk over a billion blank records.
int32_t LastInvoiceRecord(frame::DataStore& files, int32_t nextInvoiceRecord);
void WriteInvoiceHeader(frame::DataStore& files, int32_t record, const InvoiceHeaderRecord& h);
InvoiceLineRecord ReadInvoiceLine(frame::DataStore& files, int32_t record);
void WriteInvoiceLine(frame::DataStore& files, int32_t record, const InvoiceLineRecord& line);
SplitAmounts ReadSplitTender(frame::DataStore& files, int32_t record);
void WriteSplitTender(frame::DataStore& files, int32_t record, const SplitAmounts& amounts);
float ReadNextInvoiceNumber(frame::DataStore& files);
void WriteNextInvoiceNumber(frame::DataStore& files, float nextInvoiceNumber);

}  // namespace tillslip

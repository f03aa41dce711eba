#pragma once
// The customer files: CUSTFILE.DAT (name, address, credit limit, status, aging buckets;
// 270-byte records on file 3), CUSTOTAL.DAT (current charges and payments as IEEE
// doubles; 50 bytes on file 7), CUSTDATA.DAT (a blank reserve record of 510 bytes) and
// CINDEX.DAT, the record numbers in account-number order. One customer has the same
// record number in the three record files.
#include <cstdint>
#include <string>
#include <string_view>

#include "frame/data/stock_index.h"
#include "frame/store/record_layout.h"

namespace frame {
class DataStore;
}  // namespace frame

namespace tillslip {

constexpr int kCustomerFile = 3;
constexpr int kCustomerTotalsFile = 7;
constexpr int kCustomerRecordLength = 270;
constexpr int kCustomerTotalsLength = 50;
constexpr int kCustomerDataLength = 510;
constexpr int kAccountNumberLength = 14;
constexpr int32_t kCustomerCapacity = 2000;
constexpr const char* kCustomerFileName = "CUSTFILE.DAT";
constexpr const char* kCustomerTotalsFileName = "CUSTOTAL.DAT";
constexpr const char* kCustomerDataFileName = "CUSTDATA.DAT";
constexpr const char* kCustomerIndexFileName = "CINDEX.DAT";

struct CustomerRecord {
    std::string AccountNumber;    // 14, the key
    std::string CustomerName;     // 30
    std::string CustomerAddress;  // 30
    std::string City;             // 18
    std::string State;            // 2
    std::string Zip;              // 10
    std::string Phone;            // 12
    std::string SpareText1;       // 20
    std::string SpareText2;       // 20
    std::string CreditLimit;      // 10, the text as typed
    std::string SpareText3;       // 8, "1" at creation
    std::string AccountStatus;    // 2: 1 ACTIVE, 2 INACTIVE, 3 SUSPENDED, 4 ACTION PENDG
    double Balance0To30 = 0;      // the four buckets as MBF doubles
    double Balance30To60 = 0;
    double Balance60To90 = 0;
    double BalanceOver90 = 0;
    int32_t SpareCount = 0;  // 6, number text
};

struct CustomerTotalsRecord {
    double CurrentCharges = 0;
    double PaymentsAndCredits = 0;  // a payment or credit is negative
};

// The aging buckets' 8-byte format (bytes and rules in the store layer's layouts).
using frame::MbfDoubleBytes;
using frame::MbfDoubleValue;

// Pack fields over an old record: bytes no field covers keep what oldRecord holds
// (blanks for a new record).
std::string PackCustomer(const CustomerRecord& customer, std::string_view oldRecord);
CustomerRecord UnpackCustomer(std::string_view record);
std::string PackCustomerTotals(const CustomerTotalsRecord& totals, std::string_view oldRecord);
CustomerTotalsRecord UnpackCustomerTotals(std::string_view record);

// The search state of the customer window.
struct CustomerSearch {
    std::string CustomerSearchKey;
    int32_t CustomerIndexPosition = 0;
    int32_t CustomerFound = 0;       // the non-zero step when found
    int32_t WindowRecordNumber = 0;  // the record last read, probed or created
};

// The shared index search over 14-character account keys, each probe reading its
// CUSTFILE.DAT record (open as file 3). Returns the record found, 0 when not found.
int32_t FindCustomer(frame::DataStore& files, const frame::RecordIndex& index,
                     CustomerSearch& search);

// The name search: from index position `position` on, the next live customer whose
// 30-character name holds `text` somewhere (case counts). Returns its position and sets
// `customer`, or 0 after the last position. CUSTFILE.DAT must be open as file 3.
int32_t NextCustomerNamed(frame::DataStore& files, const frame::RecordIndex& index,
                          std::string_view text, int32_t position, CustomerRecord& customer);

// A new customer that the index cannot take: nothing has been written.
bool CustomerIndexIsFull(const frame::RecordIndex& index, frame::DataStore& files,
                         const std::string& key);

// Inserts CustomerSearchKey into the index (appended, moved in, or reusing the first
// terminated record) and writes the CUSTFILE.DAT, CUSTDATA.DAT and CUSTOTAL.DAT records
// of the customer; N and D as the insertion leaves them (the caller adds 1 to N).
// CUSTFILE.DAT must be open as file 3; it is closed afterwards.
void InsertCustomer(frame::DataStore& files, frame::RecordIndex& index, CustomerSearch& search,
                    const CustomerRecord& customer);
void SaveCustomerIndex(frame::DataStore& files, const frame::RecordIndex& index);

// A new customer as one journaled operation: the three records, then CINDEX.DAT with
// the new N and D. The index in memory changes only once the operation has committed;
// on any failure it is as before and the error is passed on.
void AddNewCustomer(frame::DataStore& files, frame::RecordIndex& index, CustomerSearch& search,
                    const CustomerRecord& customer);

// The record of a customer and its totals, read from their files (opened and closed
// here unless already open on their numbers).
CustomerRecord ReadCustomer(frame::DataStore& files, int32_t record);
CustomerTotalsRecord ReadCustomerTotals(frame::DataStore& files, int32_t record);

}  // namespace tillslip

#pragma once
// The vendor files BUYBOOK reads: VENDFILE.DAT (255-byte vendor records, file 3 while
// in use) through its account-number index VENDDEX.DAT; the look-up that fills the
// order header and the vendor pick list.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "frame/data/stock_index.h"

namespace frame {
class DataStore;
}

namespace buybook {

struct BuybookContext;
struct Order;

constexpr int kVendorFile = 3;
constexpr int kVendorRecordLength = 255;
constexpr int32_t kVendorIndexCapacity = 1000;
inline constexpr const char* kVendorFileName = "VENDFILE.DAT";
inline constexpr const char* kVendorIndexFileName = "VENDDEX.DAT";

// Fields 1..10 of a vendor record, as stored.
struct VendorRecord {
    std::string VendorAccountNumber;  // 14
    std::string VendorName;           // 30
    std::string VendorAddress;        // 30
    std::string City;                 // 18
    std::string State;                // 2
    std::string Zip;                  // 11
    std::string Phone;                // 12
    std::string OrderContact;         // 30
    std::string VendorText2;          // 30
    std::string VendorText3;          // 30
};
VendorRecord UnpackVendorRecord(std::string_view record);
std::string PackVendorRecord(const VendorRecord& vendor);  // for set-up tools and tests

// The binary search over the vendor index by the 14-character account number. Landing
// on a deleted entry with an equal key, positions p - 3 to p + 3 are tried in turn for a
// live twin; none found leaves the position at p + 4. An entry naming a record below 1
// is read as a blank record.
struct VendorSearch {
    bool found = false;
    int32_t record = 0;
    int32_t position = 0;  // the position last probed (where a failed search ended)
};
VendorSearch FindVendorAccount(const frame::RecordIndex& index, std::string_view account,
                               const std::function<std::string(int32_t)>& accountOf,
                               int32_t startPosition = 0);

// Loads VENDDEX.DAT into ctx.VendorIndex; any failure (missing, more than 1000
// entries, short) leaves an index that finds nothing.
void LoadVendorIndex(BuybookContext& ctx);

// Vendor record -> header fields 1, 4-9 and 11 (the zip cut to 9; field 10 untouched).
void CopyVendorToOrder(const VendorRecord& vendor, Order& order);

// Header field 1 looked up; when found the header is filled and shown again.
bool LookUpVendor(BuybookContext& ctx);
// The pick list after a failed look-up: true when a vendor was copied into the header.
bool PickVendor(BuybookContext& ctx);

}  // namespace buybook

// Record layouts of the customer files, the account search and the insertion.
#include "tillslip/customer_files.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "frame/store/data_store.h"
#include "frame/store/record_layout.h"
#include "frame/text/number_text.h"
#include "platform/runtime_error.h"

namespace tillslip {

using frame::StoreTextField;

using frame::CloseOnExit;

namespace {

using frame::Field;
using frame::FieldKind;
using frame::RecordField;
using frame::RecordLayout;

// Lays out the customer and totals records byte by byte and uses those layouts to find, list, read
// and add customers. The index in memory holds only record numbers in account-number order, so an
// insertion reads CUSTFILE.DAT for each key it compares. PlanInsert decides where a key goes,
// either as a dry run or changing the index, and both the full check and the insertion rely on it.
// AddNewCustomer runs the insertion and the index save on copies inside one operation, and adds
// the 1 to N that the insertion leaves out.
constexpr RecordField<CustomerRecord> kCustomerFields[] = {
    Field<&CustomerRecord::AccountNumber>(1, 14),
    Field<&CustomerRecord::CustomerName>(15, 30),
    Field<&CustomerRecord::CustomerAddress>(45, 30),
    Field<&CustomerRecord::City>(75, 18),
    Field<&CustomerRecord::State>(93, 2),
    Field<&CustomerRecord::Zip>(95, 10),
    Field<&CustomerRecord::Phone>(105, 12),
    Field<&CustomerRecord::SpareText1>(117, 20),
    Field<&CustomerRecord::SpareText2>(137, 20),
    Field<&CustomerRecord::CreditLimit>(157, 10),
    Field<&CustomerRecord::SpareText3>(167, 8),
    Field<&CustomerRecord::AccountStatus>(175, 2),
    Field<&CustomerRecord::Balance0To30>(177, 8, FieldKind::MbfDouble),
    Field<&CustomerRecord::Balance30To60>(185, 8, FieldKind::MbfDouble),
    Field<&CustomerRecord::Balance60To90>(193, 8, FieldKind::MbfDouble),
    Field<&CustomerRecord::BalanceOver90>(201, 8, FieldKind::MbfDouble),
    Field<&CustomerRecord::SpareCount>(209, 6),
};
// The fields run without a gap from byte 1 to byte 214 (209 + 6 - 1), so bytes 215 to 270 belong
// to no field and survive a repacking.
constexpr RecordLayout<CustomerRecord> kCustomerLayout{kCustomerRecordLength, kCustomerFields};

constexpr RecordField<CustomerTotalsRecord> kCustomerTotalsFields[] = {
    Field<&CustomerTotalsRecord::CurrentCharges>(1, 8, FieldKind::DoubleLE),
    Field<&CustomerTotalsRecord::PaymentsAndCredits>(9, 8, FieldKind::DoubleLE),
};
constexpr RecordLayout<CustomerTotalsRecord> kCustomerTotalsLayout{kCustomerTotalsLength,
                                                                   kCustomerTotalsFields};

frame::RandomFile& OpenIfClosed(frame::DataStore& files, int number, const char* name, int length,
                                bool& opened) {
    // Tells the caller whether this call opened the file, so that its guard closes only then and a
    // file that was already open stays open.
    opened = !files.isOpen(number);
    if (opened) return files.openRandom(number, name, length);
    return files.random(number);
}

// File 3 must be CUSTFILE.DAT here. InsertCustomer opens CUSTDATA.DAT on the same number for a
// while, and no key may be read during that time.
std::string AccountOf(frame::DataStore& files, int32_t record) {
    return files.random(kCustomerFile).read(record).substr(0, kAccountNumberLength);
}

// Where a new key goes: the record it gets, and the index as it is afterwards.
struct InsertPlan {
    int32_t record = 0;
    bool usesPositionN = false;  // the index grows by one entry at position N
};

// Entries 1 to N-1 are in use and N is the first free position. A terminated customer has its
// record number negated but keeps its place in key order, which is why keys are read through abs.
// With apply false the index is only read, and the plan tells what an insertion would do.
InsertPlan PlanInsert(frame::DataStore& files, frame::RecordIndex& index, const std::string& key,
                      bool apply) {
    const int32_t n = index.NextRecordNumber;
    const int32_t d = index.TerminationCount;
    auto grow = [&] {
        if (apply && static_cast<int32_t>(index.entries.size()) <= n)
            index.entries.resize(n + 1, 0);
    };
    InsertPlan plan;
    // An empty index has no last key, so the comparison below would look at entry 0.
    if (n == 1) {
        plan = {1, true};
        if (apply) {
            grow();
            index.entries[1] = 1;
        }
        return plan;
    }
    // A key above the last one is appended at once, even if a terminated record could be reused.
    if (frame::CompareKeys(key, AccountOf(files, std::abs(index.entries[n - 1])),
                           kAccountNumberLength) > 0) {
        plan = {n, true};
        if (apply) {
            grow();
            index.entries[n] = n;
        }
        return plan;
    }
    // The first terminated entry, whose record is reused.
    int32_t t = 0;
    if (d != 0)
        for (int32_t q = 1; q < n; ++q)
            if (index.entries[q] < 0) {
                t = q;
                break;
            }
    // The insertion position.
    int32_t lo = 0, hi = n, p = 0;
    std::string last;
    // Halves the range until lo and hi are neighbours. N is at least 2 here, so at least one key
    // is probed and last is set. With keys A, C, E, G (N = 5), B probes position 2 (C), then 1
    // (A), and ends with p = 1.
    for (;;) {
        const int32_t step = (hi - lo) / 2;
        if (step == 0) break;
        p = lo + step;
        last = AccountOf(files, std::abs(index.entries[p]));
        if (frame::CompareKeys(key, last, kAccountNumberLength) < 0)
            hi = p;
        else
            lo = p;
    }
    // The last probe can lie on either side of the gap. In the example B is above A, so p becomes
    // 2; D would end on E at position 3 and stay there.
    if (frame::CompareKeys(key, last, kAccountNumberLength) > 0) ++p;

    // No terminated entry to reuse (also when D claims one that is not there).
    if (d <= 0 || t == 0) {
        plan = {n, true};
        if (apply) {
            grow();
            // Moves from the top down, since going upward would copy one entry over all the
            // others.
            for (int32_t q = n; q > p; --q) index.entries[q] = index.entries[q - 1];
            index.entries[p] = n;
        }
        return plan;
    }
    const int32_t r = std::abs(index.entries[t]);
    plan = {r, false};
    if (!apply) return plan;
    // Only the entries between the terminated one and the new position move, so the list keeps its
    // length. Entries 3, 4, 2, -1 with p = 2 become 3, 1, 4, 2.
    if (t > p) {
        for (int32_t q = t; q > p; --q) index.entries[q] = index.entries[q - 1];
    } else if (t < p) {
        // Taking out entry t moves everything after it down by one, the target included. Entries
        // 3, -1, 4, 2 with p = 4 become 3, 4, 1, 2.
        --p;
        for (int32_t q = t; q < p; ++q) index.entries[q] = index.entries[q + 1];
    }
    index.entries[p] = r;
    // The caller adds 1 to N after every insertion; taking 1 off here leaves N unchanged when a
    // record is reused.
    index.NextRecordNumber -= 1;
    index.TerminationCount -= 1;
    return plan;
}

}  // namespace

std::string PackCustomer(const CustomerRecord& c, std::string_view oldRecord) {
    return frame::PackRecord(kCustomerLayout, c, oldRecord);
}

CustomerRecord UnpackCustomer(std::string_view record) {
    return frame::UnpackRecord(kCustomerLayout, record);
}

std::string PackCustomerTotals(const CustomerTotalsRecord& t, std::string_view oldRecord) {
    return frame::PackRecord(kCustomerTotalsLayout, t, oldRecord);
}

CustomerTotalsRecord UnpackCustomerTotals(std::string_view record) {
    return frame::UnpackRecord(kCustomerTotalsLayout, record);
}

int32_t FindCustomer(frame::DataStore& files, const frame::RecordIndex& index,
                     CustomerSearch& search) {
    // The padded key is stored back in search, so callers see it at its full 14 characters
    // afterwards.
    search.CustomerSearchKey = frame::PadKey(search.CustomerSearchKey, kAccountNumberLength);
    frame::StockSearch probe;
    auto keyOf = [&](int32_t record) {
        // Records each probe, so after a miss WindowRecordNumber names the last record read, not a
        // match.
        search.WindowRecordNumber = record;
        return AccountOf(files, record);
    };
    const int32_t found =
        frame::FindKey(index, search.CustomerSearchKey, kAccountNumberLength, keyOf, probe);
    search.CustomerFound = probe.StockFoundFlag;
    search.CustomerIndexPosition = probe.IndexPosition;
    if (found != 0) search.WindowRecordNumber = found;
    return found;
}

int32_t NextCustomerNamed(frame::DataStore& files, const frame::RecordIndex& index,
                          std::string_view text, int32_t position, CustomerRecord& customer) {
    const int32_t n = index.NextRecordNumber;
    frame::RandomFile& file = files.random(kCustomerFile);
    for (int32_t p = std::max<int32_t>(position, 1); p < n; ++p) {
        const int32_t record = index.at(p);
        // Skips terminated entries, which are negative, and numbers at or beyond N.
        if (record < 1 || record >= n) continue;
        const std::string bytes = file.read(record);
        // Searches bytes 15 to 44, the name field of the layout, before unpacking, so only a match
        // is unpacked. An empty text matches every live customer.
        if (std::string_view(bytes).substr(14, 30).find(text) == std::string_view::npos) continue;
        customer = UnpackCustomer(bytes);
        return p;
    }
    return 0;
}

bool CustomerIndexIsFull(const frame::RecordIndex& index, frame::DataStore& files,
                         const std::string& key) {
    // N is one more than the entries in use: at 2000 the last place is still free, at 2001 only
    // the reuse of a terminated record can succeed.
    if (index.NextRecordNumber <= kCustomerCapacity) return false;
    bool opened = false;
    OpenIfClosed(files, kCustomerFile, kCustomerFileName, kCustomerRecordLength, opened);
    CloseOnExit guard{files, kCustomerFile, opened};
    frame::RecordIndex copy = index;
    return PlanInsert(files, copy, frame::PadKey(key, kAccountNumberLength), false).usesPositionN;
}

void InsertCustomer(frame::DataStore& files, frame::RecordIndex& index, CustomerSearch& search,
                    const CustomerRecord& customer) {
    const std::string key = frame::PadKey(search.CustomerSearchKey, kAccountNumberLength);
    {
        // A dry run first, so that a full index raises the error before the index or a file has
        // changed.
        frame::RecordIndex copy = index;
        if (PlanInsert(files, copy, key, false).usesPositionN &&
            index.NextRecordNumber > kCustomerCapacity)
            throw platform::RunTimeError(platform::err::SubscriptOutOfRange, "CINDEX.DAT full");
    }
    // The position comes from CustomerSearchKey, but the record stores customer.AccountNumber. The
    // two must agree, or the index order no longer matches the keys on file.
    const int32_t record = PlanInsert(files, index, key, true).record;
    search.WindowRecordNumber = record;

    frame::RandomFile& custfile = files.random(kCustomerFile);
    custfile.write(record, PackCustomer(customer, custfile.read(record)));
    // CUSTDATA.DAT uses file number 3 too, so CUSTFILE.DAT has to be closed first; custfile must
    // not be used after this.
    files.close(kCustomerFile);

    files.openRandom(kCustomerFile, kCustomerDataFileName, kCustomerDataLength)
        .write(record, std::string(kCustomerDataLength, ' '));
    files.close(kCustomerFile);

    frame::RandomFile& totals =
        files.openRandom(kCustomerTotalsFile, kCustomerTotalsFileName, kCustomerTotalsLength);
    // Sets both totals to zero, so a reused record does not pass its former customer's amounts on;
    // bytes 17 to 50 stay as they were.
    totals.write(record, PackCustomerTotals({}, totals.read(record)));
    files.close(kCustomerTotalsFile);
}

void SaveCustomerIndex(frame::DataStore& files, const frame::RecordIndex& index) {
    frame::SaveRecordIndex(files, kCustomerIndexFileName, index);
}

void AddNewCustomer(frame::DataStore& files, frame::RecordIndex& index, CustomerSearch& search,
                    const CustomerRecord& customer) {
    // InsertCustomer changes the index before it writes the records, so it gets copies and a
    // failed write leaves the caller's index and search alone.
    frame::RecordIndex next = index;
    CustomerSearch nextSearch = search;
    try {
        frame::Operation operation(files);
        if (!files.isOpen(kCustomerFile))
            files.openRandom(kCustomerFile, kCustomerFileName, kCustomerRecordLength);
        InsertCustomer(files, next, nextSearch, customer);
        // Completes N before the save: an appended customer raises it by 1, a reused record brings
        // it back to its old value.
        next.NextRecordNumber += 1;
        SaveCustomerIndex(files, next);
        operation.commit();
    } catch (...) {
        // The operation object has already gone out of scope when these closes run.
        files.close(kCustomerFile);
        files.close(kCustomerTotalsFile);
        throw;
    }
    index = std::move(next);
    search = nextSearch;
}

CustomerRecord ReadCustomer(frame::DataStore& files, int32_t record) {
    bool opened = false;
    frame::RandomFile& f =
        OpenIfClosed(files, kCustomerFile, kCustomerFileName, kCustomerRecordLength, opened);
    CloseOnExit guard{files, kCustomerFile, opened};
    return UnpackCustomer(f.read(record));
}

CustomerTotalsRecord ReadCustomerTotals(frame::DataStore& files, int32_t record) {
    bool opened = false;
    frame::RandomFile& f = OpenIfClosed(files, kCustomerTotalsFile, kCustomerTotalsFileName,
                                        kCustomerTotalsLength, opened);
    CloseOnExit guard{files, kCustomerTotalsFile, opened};
    return UnpackCustomerTotals(f.read(record));
}

}  // namespace tillslip

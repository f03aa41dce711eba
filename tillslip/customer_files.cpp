// Record layouts of the customer files, the account search and the insertion.
#include "tillslip/customer_files.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "frame/store/data_store.h"
#include "frame/text/number_text.h"
#include "platform/runtime_error.h"

namespace tillslip {

using frame::StoreTextField;

namespace {

constexpr int kMbfBias = 129;
constexpr int kMbfFractionBits = 55;

std::string Sized(std::string_view oldRecord, size_t length) {
    std::string record(oldRecord.substr(0, std::min(oldRecord.size(), length)));
    record.resize(length, ' ');
    return record;
}

std::string Field(std::string_view record, int offset, int width) {
    return std::string(record.substr(offset, width));
}

void PutText(std::string& record, int offset, int width, std::string_view text) {
    record.replace(offset, width, StoreTextField(text, width));
}

void PutBytes(std::string& record, int offset, const std::string& bytes) {
    record.replace(offset, bytes.size(), bytes);
}

std::string IeeeDoubleBytes(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, 8);
    std::string r(8, '\0');
    for (int i = 0; i < 8; ++i) r[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    return r;
}

double IeeeDoubleValue(std::string_view bytes) {
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits |= uint64_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
    double value;
    std::memcpy(&value, &bits, 8);
    return value;
}

// Closes a file number when the routine leaves, also by an error.
struct CloseOnExit {
    frame::DataStore& files;
    int number;
    bool owned;
    ~CloseOnExit() {
        if (owned) files.close(number);
    }
};

frame::RandomFile& OpenIfClosed(frame::DataStore& files, int number, const char* name, int length,
                                bool& opened) {
    opened = !files.isOpen(number);
    if (opened) return files.openRandom(number, name, length);
    return files.random(number);
}

std::string AccountOf(frame::DataStore& files, int32_t record) {
    return files.random(kCustomerFile).read(record).substr(0, kAccountNumberLength);
}

// Where a new key goes: the record it gets, and the index as it is afterwards.
struct InsertPlan {
    int32_t record = 0;
    bool usesPositionN = false;  // the index grows by one entry at position N
};

InsertPlan PlanInsert(frame::DataStore& files, frame::RecordIndex& index, const std::string& key,
                      bool apply) {
    const int32_t n = index.NextRecordNumber;
    const int32_t d = index.TerminationCount;
    auto grow = [&] {
        if (apply && static_cast<int32_t>(index.entries.size()) <= n)
            index.entries.resize(n + 1, 0);
    };
    InsertPlan plan;
    if (n == 1) {
        plan = {1, true};
        if (apply) {
            grow();
            index.entries[1] = 1;
        }
        return plan;
    }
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
    if (frame::CompareKeys(key, last, kAccountNumberLength) > 0) ++p;

    // No terminated entry to reuse (also when D claims one that is not there).
    if (d <= 0 || t == 0) {
        plan = {n, true};
        if (apply) {
            grow();
            for (int32_t q = n; q > p; --q) index.entries[q] = index.entries[q - 1];
            index.entries[p] = n;
        }
        return plan;
    }
    const int32_t r = std::abs(index.entries[t]);
    plan = {r, false};
    if (!apply) return plan;
    if (t > p) {
        for (int32_t q = t; q > p; --q) index.entries[q] = index.entries[q - 1];
    } else if (t < p) {
        --p;
        for (int32_t q = t; q < p; ++q) index.entries[q] = index.entries[q + 1];
    }
    index.entries[p] = r;
    index.NextRecordNumber -= 1;
    index.TerminationCount -= 1;
    return plan;
}

}  // namespace

std::string MbfDoubleBytes(double value) {
    if (!std::isfinite(value)) throw platform::RunTimeError(platform::err::Overflow);
    std::string r(8, '\0');
    if (value == 0) return r;
    int exponent = 0;
    const double mantissa = std::frexp(std::fabs(value), &exponent);  // [0.5, 1)
    const int e = exponent - 1 + kMbfBias;
    if (e > 255) throw platform::RunTimeError(platform::err::Overflow);
    if (e < 1) return r;  // below the smallest value the format holds
    // 1.f x 2^(exponent-1): the 52 bits of a double's fraction fit the 55 exactly.
    const auto fraction = static_cast<uint64_t>(std::ldexp(mantissa * 2 - 1, kMbfFractionBits));
    for (int i = 0; i < 7; ++i) r[i] = static_cast<char>((fraction >> (8 * i)) & 0xFF);
    if (value < 0) r[6] = static_cast<char>(static_cast<unsigned char>(r[6]) | 0x80);
    r[7] = static_cast<char>(e);
    return r;
}

double MbfDoubleValue(std::string_view bytes) {
    const int e = static_cast<unsigned char>(bytes[7]);
    if (e == 0) return 0;
    uint64_t fraction = 0;
    for (int i = 0; i < 7; ++i)
        fraction |= uint64_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
    const bool negative = (fraction >> 55) & 1;
    fraction &= (uint64_t{1} << kMbfFractionBits) - 1;
    // 56 significant bits round to the double's 53, to nearest.
    const double value =
        std::ldexp(static_cast<double>((uint64_t{1} << kMbfFractionBits) | fraction),
                   e - kMbfBias - kMbfFractionBits);
    return negative ? -value : value;
}

std::string PackCustomer(const CustomerRecord& c, std::string_view oldRecord) {
    std::string r = Sized(oldRecord, kCustomerRecordLength);
    PutText(r, 0, 14, c.AccountNumber);
    PutText(r, 14, 30, c.CustomerName);
    PutText(r, 44, 30, c.CustomerAddress);
    PutText(r, 74, 18, c.City);
    PutText(r, 92, 2, c.State);
    PutText(r, 94, 10, c.Zip);
    PutText(r, 104, 12, c.Phone);
    PutText(r, 116, 20, c.SpareText1);
    PutText(r, 136, 20, c.SpareText2);
    PutText(r, 156, 10, c.CreditLimit);
    PutText(r, 166, 8, c.SpareText3);
    PutText(r, 174, 2, c.AccountStatus);
    PutBytes(r, 176, MbfDoubleBytes(c.Balance0To30));
    PutBytes(r, 184, MbfDoubleBytes(c.Balance30To60));
    PutBytes(r, 192, MbfDoubleBytes(c.Balance60To90));
    PutBytes(r, 200, MbfDoubleBytes(c.BalanceOver90));
    PutBytes(r, 208, frame::StoreNumberField(c.SpareCount, 6));
    return r;
}

CustomerRecord UnpackCustomer(std::string_view record) {
    const std::string r = Sized(record, kCustomerRecordLength);
    CustomerRecord c;
    c.AccountNumber = Field(r, 0, 14);
    c.CustomerName = Field(r, 14, 30);
    c.CustomerAddress = Field(r, 44, 30);
    c.City = Field(r, 74, 18);
    c.State = Field(r, 92, 2);
    c.Zip = Field(r, 94, 10);
    c.Phone = Field(r, 104, 12);
    c.SpareText1 = Field(r, 116, 20);
    c.SpareText2 = Field(r, 136, 20);
    c.CreditLimit = Field(r, 156, 10);
    c.SpareText3 = Field(r, 166, 8);
    c.AccountStatus = Field(r, 174, 2);
    c.Balance0To30 = MbfDoubleValue(Field(r, 176, 8));
    c.Balance30To60 = MbfDoubleValue(Field(r, 184, 8));
    c.Balance60To90 = MbfDoubleValue(Field(r, 192, 8));
    c.BalanceOver90 = MbfDoubleValue(Field(r, 200, 8));
    c.SpareCount = frame::RoundToLong(frame::ReadNumber(Field(r, 208, 6)));
    return c;
}

std::string PackCustomerTotals(const CustomerTotalsRecord& t, std::string_view oldRecord) {
    if (!std::isfinite(t.CurrentCharges) || !std::isfinite(t.PaymentsAndCredits))
        throw platform::RunTimeError(platform::err::Overflow);
    std::string r = Sized(oldRecord, kCustomerTotalsLength);
    // -0 is written as 0.
    PutBytes(r, 0, IeeeDoubleBytes(t.CurrentCharges + 0.0));
    PutBytes(r, 8, IeeeDoubleBytes(t.PaymentsAndCredits + 0.0));
    return r;
}

CustomerTotalsRecord UnpackCustomerTotals(std::string_view record) {
    const std::string r = Sized(record, kCustomerTotalsLength);
    return {IeeeDoubleValue(Field(r, 0, 8)), IeeeDoubleValue(Field(r, 8, 8))};
}

int32_t FindCustomer(frame::DataStore& files, const frame::RecordIndex& index,
                     CustomerSearch& search) {
    search.CustomerSearchKey = frame::PadKey(search.CustomerSearchKey, kAccountNumberLength);
    frame::StockSearch probe;
    auto keyOf = [&](int32_t record) {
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

bool CustomerIndexIsFull(const frame::RecordIndex& index, frame::DataStore& files,
                         const std::string& key) {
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
        frame::RecordIndex copy = index;
        if (PlanInsert(files, copy, key, false).usesPositionN &&
            index.NextRecordNumber > kCustomerCapacity)
            throw platform::RunTimeError(platform::err::SubscriptOutOfRange, "CINDEX.DAT full");
    }
    const int32_t record = PlanInsert(files, index, key, true).record;
    search.WindowRecordNumber = record;

    frame::RandomFile& custfile = files.random(kCustomerFile);
    custfile.write(record, PackCustomer(customer, custfile.read(record)));
    files.close(kCustomerFile);

    files.openRandom(kCustomerFile, kCustomerDataFileName, kCustomerDataLength)
        .write(record, std::string(kCustomerDataLength, ' '));
    files.close(kCustomerFile);

    frame::RandomFile& totals =
        files.openRandom(kCustomerTotalsFile, kCustomerTotalsFileName, kCustomerTotalsLength);
    totals.write(record, PackCustomerTotals({}, totals.read(record)));
    files.close(kCustomerTotalsFile);
}

void SaveCustomerIndex(frame::DataStore& files, const frame::RecordIndex& index) {
    frame::SaveRecordIndex(files, kCustomerIndexFileName, index);
}

void AddNewCustomer(frame::DataStore& files, frame::RecordIndex& index, CustomerSearch& search,
                    const CustomerRecord& customer) {
    frame::RecordIndex next = index;
    CustomerSearch nextSearch = search;
    files.beginOperation();
    try {
        if (!files.isOpen(kCustomerFile))
            files.openRandom(kCustomerFile, kCustomerFileName, kCustomerRecordLength);
        InsertCustomer(files, next, nextSearch, customer);
        next.NextRecordNumber += 1;
        SaveCustomerIndex(files, next);
        files.commitOperation();
    } catch (...) {
        if (files.inOperation()) files.abortOperation();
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

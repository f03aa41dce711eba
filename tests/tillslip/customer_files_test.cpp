// The customer records byte for byte, the MBF doubles of the aging buckets, the
// account search and the three ways a new customer enters the index, and the new
// customer as one operation that a full index refuses before anything is written.
#include "tillslip/customer_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "frame/data/stock_index.h"
#include "frame/store/data_store.h"
#include "platform/runtime_error.h"
#include "tests/support/scenario.h"

namespace {

using namespace tillslip;

// Gives the fixed-width form of a field: longer text is cut first, then shorter text is filled
// with blanks on the right, so the result has exactly width bytes.
std::string Pad(const std::string& text, size_t width) {
    std::string s = text.substr(0, width);
    s.resize(width, ' ');
    return s;
}

std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789ABCDEF";
    std::string r;
    // The bytes are read as unsigned, because a negative char would make b >> 4 a negative index
    // into digits.
    for (unsigned char b : bytes) {
        if (!r.empty()) r += ' ';
        r += digits[b >> 4];
        r += digits[b & 15];
    }
    return r;
}

// Turns a thrown RunTimeError into its code so that tests can compare numbers; 0 means nothing was
// thrown. An exception of another type is not caught here and fails the test.
int ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const platform::RunTimeError& e) {
        return e.code();
    }
    return 0;
}

// The bytes run from the lowest mantissa byte to the exponent, which is biased by 128 for a
// mantissa from 0.5 up to 1. 50 is 0.78125 * 2^6, so the last byte is 86. The mantissa's leading 1
// is not stored; its bit holds the sign, which turns the 0C of 70 into the 8C of -70.
TEST(MbfDouble, ValuesAgainstTheirBytes) {
    struct Case {
        double value;
        const char* bytes;
    };
    const Case cases[] = {
        {1, "00 00 00 00 00 00 00 81"},   {0.5, "00 00 00 00 00 00 00 80"},
        {-1, "00 00 00 00 00 00 80 81"},  {50, "00 00 00 00 00 00 48 86"},
        {30, "00 00 00 00 00 00 70 85"},  {100, "00 00 00 00 00 00 48 87"},
        {-70, "00 00 00 00 00 00 8C 87"}, {0.1, "D0 CC CC CC CC CC 4C 7D"},
        {0, "00 00 00 00 00 00 00 00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Hex(MbfDoubleBytes(c.value)), c.bytes);
        EXPECT_EQ(MbfDoubleValue(MbfDoubleBytes(c.value)), c.value);
    }
    // -0 is written as 0; an exponent byte of 0 is 0 whatever the other bytes hold.
    EXPECT_EQ(MbfDoubleBytes(-0.0), std::string(8, '\0'));
    // The length 8 is passed explicitly so that the closing zero byte, the exponent, is part of
    // the string.
    EXPECT_EQ(MbfDoubleValue(std::string("\xFF\xFF\xFF\xFF\xFF\xFF\xFF\x00", 8)), 0.0);
}

TEST(MbfDouble, ValuesTheFormatCannotHoldAreRefused) {
    const double refused[] = {std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(), 1e39};
    // The exponent byte ends at 255, so values reach just under 2^127, about 1.7e38. 1e39 is a
    // valid double but is refused with the same code 6 as NaN and the infinities.
    for (double v : refused) EXPECT_EQ(ErrorOf([&] { MbfDoubleBytes(v); }), 6) << v;
    // Below the smallest value of the format: 0.
    EXPECT_EQ(MbfDoubleBytes(1e-40), std::string(8, '\0'));
}

TEST(CustomerRecords, NewCustomerRecordByteForByte) {
    CustomerRecord c;
    c.AccountNumber = "1000";
    c.CustomerName = "MARY JONES";
    c.CustomerAddress = "12 OAK LANE";
    c.City = "NORTH SPRINGFIELD HEIGHTS";  // 25 typed: 18 kept
    c.State = "ILL";                       // 3 typed: 2 kept
    c.Zip = "62704-12345";                 // 11 typed: 10 kept
    c.Phone = "555-0101";
    c.CreditLimit = "500";
    c.SpareText3 = "1";
    c.BalanceOver90 = 1;
    const std::string bytes = PackCustomer(c, "");
    ASSERT_EQ(bytes.size(), 270u);
    // The text fields and two blanks take 176 bytes, then come three zero buckets of 8 bytes, the
    // 1 of BalanceOver90 at offset 200 and SpareCount as six characters of text. That makes 214
    // bytes; the last 56 belong to no field and are blank in a new record.
    EXPECT_EQ(bytes, Pad("1000", 14) + Pad("MARY JONES", 30) + Pad("12 OAK LANE", 30) +
                         "NORTH SPRINGFIELD " + "IL" + "62704-1234" + Pad("555-0101", 12) +
                         std::string(40, ' ') + Pad("500", 10) + Pad("1", 8) + "  " +
                         std::string(24, '\0') + std::string("\0\0\0\0\0\0\0\x81", 8) + " 0    " +
                         std::string(56, ' '));
    // A reused record keeps the bytes no field covers.
    const std::string reused = PackCustomer(c, std::string(214, ' ') + std::string(56, 'R'));
    EXPECT_EQ(reused.substr(214), std::string(56, 'R'));

    CustomerRecord back = UnpackCustomer(bytes);
    // Unpacking keeps the padding: City comes back with all 18 characters, so a comparison with
    // typed text has to allow for the trailing blank.
    EXPECT_EQ(back.City, "NORTH SPRINGFIELD ");
    EXPECT_EQ(back.BalanceOver90, 1.0);
    EXPECT_EQ(back.Balance0To30, 0.0);
    EXPECT_EQ(back.SpareCount, 0);
}

TEST(CustomerRecords, TotalsAreLittleEndianDoubles) {
    const std::string bytes = PackCustomerTotals({100, -70}, "");
    // These are IEEE doubles, unlike the MBF buckets of the customer record: 100 is
    // 4059000000000000 in hex, stored lowest byte first. Two of them take 16 bytes and blanks fill
    // the record to 50.
    EXPECT_EQ(Hex(bytes.substr(0, 16)), "00 00 00 00 00 00 59 40 00 00 00 00 00 80 51 C0");
    EXPECT_EQ(bytes.substr(16), std::string(34, ' '));
    // The sign bit of -0 must not reach the file; both amounts are written as zero bytes.
    EXPECT_EQ(PackCustomerTotals({-0.0, 0}, "").substr(0, 16), std::string(16, '\0'));
    const CustomerTotalsRecord back = UnpackCustomerTotals(bytes);
    EXPECT_EQ(back.CurrentCharges, 100);
    EXPECT_EQ(back.PaymentsAndCredits, -70);
    EXPECT_EQ(ErrorOf([] { PackCustomerTotals({std::nan(""), 0}, ""); }), 6);
}

// A data directory with customer records of the given accounts (record 1 upwards) and
// an index over them.
struct CustomerFiles : ::testing::Test {
    scenario::DataDir dir;
    frame::DataStore files{dir.path()};
    frame::RecordIndex index;

    // Sets up the customer file on disk and the index in memory only, so an index file found later
    // was written by the code under test. An entry is a record number, negative when terminated,
    // and terminated must match the count of negative entries.
    void stored(const std::vector<std::string>& accounts, const std::vector<int32_t>& entries,
                int32_t terminated) {
        std::string bytes;
        for (const auto& a : accounts) {
            CustomerRecord c;
            c.AccountNumber = a;
            c.CustomerName = "NAME " + a;
            bytes += PackCustomer(c, "");
        }
        dir.write(kCustomerFileName, bytes);
        index.NextRecordNumber = static_cast<int32_t>(entries.size()) + 1;
        index.TerminationCount = terminated;
        // Position 0 is a filler, so that index positions count from 1 like record numbers.
        index.entries.assign(1, 0);
        index.entries.insert(index.entries.end(), entries.begin(), entries.end());
    }

    std::vector<int32_t> entries() const {
        // Only positions 1 to NextRecordNumber - 1 are in use; the vector may be longer, and what
        // lies beyond is left out of the comparison.
        return {index.entries.begin() + 1, index.entries.begin() + index.NextRecordNumber};
    }

    std::string accountOfRecord(int record) {
        // Records are 270 bytes and count from 1, so record 2 starts at byte 270; the account
        // number is its first 14 bytes.
        return dir.read(kCustomerFileName).substr((record - 1) * 270, 14);
    }

    // Runs the whole add operation with a fresh search and returns that search, so a test can read
    // the record number the customer was given.
    CustomerSearch add(const std::string& key) {
        CustomerSearch s;
        s.CustomerSearchKey = key;
        CustomerRecord c;
        c.AccountNumber = key;
        c.SpareText3 = "1";
        AddNewCustomer(files, index, s, c);
        return s;
    }
};

TEST_F(CustomerFiles, FirstCustomerOfAnEmptyIndex) {
    CustomerSearch s;
    s.CustomerSearchKey = "1000";
    EXPECT_EQ(FindCustomer(files, index, s), 0);  // no record read: none exists
    EXPECT_EQ(s.CustomerFound, 0);
    EXPECT_EQ(s.WindowRecordNumber, 0);
    EXPECT_EQ(s.CustomerSearchKey, Pad("1000", 14));

    s = add("1000");
    EXPECT_EQ(s.WindowRecordNumber, 1);
    EXPECT_EQ(index.NextRecordNumber, 2);
    // The first line holds NextRecordNumber and TerminationCount, then one line follows for each
    // entry in key order.
    EXPECT_EQ(dir.read(kCustomerIndexFileName), " 2  0 \r\n 1 \r\n");
    EXPECT_EQ(dir.read(kCustomerDataFileName), std::string(510, ' '));
    EXPECT_EQ(dir.read(kCustomerTotalsFileName), std::string(16, '\0') + std::string(34, ' '));
    EXPECT_EQ(dir.read(kCustomerFileName).size(), 270u);
    EXPECT_FALSE(files.isOpen(kCustomerFile));
    EXPECT_FALSE(files.isOpen(kCustomerTotalsFile));

    // A smaller key takes position 1 and the next record.
    s = add("0500");
    EXPECT_EQ(s.WindowRecordNumber, 2);
    EXPECT_EQ(dir.read(kCustomerIndexFileName), " 3  0 \r\n 2 \r\n 1 \r\n");
    EXPECT_EQ(accountOfRecord(2), Pad("0500", 14));

    // The add left the customer file closed, so it is opened here for the searches that follow.
    files.openRandom(kCustomerFile, kCustomerFileName, 270);
    s.CustomerSearchKey = "1000";
    EXPECT_EQ(FindCustomer(files, index, s), 1);
    EXPECT_NE(s.CustomerFound, 0);
    // Position and record number differ: "1000" is record 1, but "0500" now stands before it in
    // the index.
    EXPECT_EQ(s.CustomerIndexPosition, 2);
    s.CustomerSearchKey = "0750";
    EXPECT_EQ(FindCustomer(files, index, s), 0);
    files.close(kCustomerFile);
}

TEST_F(CustomerFiles, KeysAreComparedByCharacterCode) {
    stored({"B", "D"}, {1, 2}, 0);
    add("c");  // small letters sort after capitals: appended
    EXPECT_EQ(entries(), (std::vector<int32_t>{1, 2, 3}));
    add("C");
    // "C" lies between "B" and "D", so its new record 4 goes to position 2 and the entries above
    // it move up.
    EXPECT_EQ(entries(), (std::vector<int32_t>{1, 4, 2, 3}));
}

TEST_F(CustomerFiles, ATerminatedRecordIsReusedWhereverItStands) {
    // Records B D F H at positions 1 to 4; one entry terminated.
    struct Case {
        const char* what;
        std::vector<int32_t> before;
        const char* key;
        std::vector<int32_t> after;
        int record;
    };
    const Case cases[] = {
        {"terminated entry at the insertion place", {1, -2, 3, 4}, "C", {1, 2, 3, 4}, 2},
        {"terminated entry above the insertion place", {1, 2, -3, 4}, "A", {3, 1, 2, 4}, 3},
        {"terminated entry below the insertion place", {-1, 2, 3, 4}, "G", {2, 3, 1, 4}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stored({"B", "D", "F", "H"}, c.before, 1);
        const CustomerSearch s = add(c.key);
        EXPECT_EQ(s.WindowRecordNumber, c.record);
        // The reused record leaves its old position and the entries between the two places shift
        // by one. For "G", {-1, 2, 3, 4} closes up over position 1 and record 1 goes in before 4,
        // giving {2, 3, 1, 4}.
        EXPECT_EQ(entries(), c.after);
        // Reuse adds neither an entry nor a record: the next number stays 5, the file keeps four
        // records and only the termination count drops.
        EXPECT_EQ(index.NextRecordNumber, 5);
        EXPECT_EQ(index.TerminationCount, 0);
        EXPECT_EQ(accountOfRecord(c.record), Pad(c.key, 14));
        EXPECT_EQ(dir.read(kCustomerFileName).size(), 4u * 270);
    }
    // A key above every stored one is appended even when a record could be reused.
    stored({"B", "D", "F", "H"}, {1, -2, 3, 4}, 1);
    EXPECT_EQ(add("K").WindowRecordNumber, 5);
    EXPECT_EQ(entries(), (std::vector<int32_t>{1, -2, 3, 4, 5}));
    EXPECT_EQ(index.TerminationCount, 1);
}

TEST_F(CustomerFiles, AFullIndexIsRefusedBeforeAnythingIsWritten) {
    std::vector<std::string> accounts;
    std::vector<int32_t> all;
    for (int i = 1; i <= 2000; ++i) {
        accounts.push_back("A" + std::to_string(10000 + i));
        all.push_back(i);
    }
    stored(accounts, all, 0);
    const std::string before = dir.read(kCustomerFileName);
    // With 2000 entries and none terminated, both a key above all accounts and one below them are
    // refused.
    EXPECT_TRUE(CustomerIndexIsFull(index, files, "B"));
    EXPECT_TRUE(CustomerIndexIsFull(index, files, "A"));
    EXPECT_FALSE(files.isOpen(kCustomerFile));
    EXPECT_EQ(ErrorOf([&] { add("B"); }), 9);
    EXPECT_EQ(index.NextRecordNumber, 2001);
    EXPECT_EQ(dir.read(kCustomerFileName), before);
    // The refused add must leave no trace: the customer file is unchanged and neither the index
    // file nor the data file has been created.
    EXPECT_FALSE(dir.exists(kCustomerIndexFileName));
    EXPECT_FALSE(dir.exists(kCustomerDataFileName));
    // One below the limit still takes a customer.
    stored(std::vector<std::string>(accounts.begin(), accounts.end() - 1),
           std::vector<int32_t>(all.begin(), all.end() - 1), 0);
    EXPECT_FALSE(CustomerIndexIsFull(index, files, "B"));
    // A reused record needs no new entry, so a full index still takes it.
    stored(accounts, all, 1);
    // The entry is made negative by hand to match the termination count of 1 passed above.
    index.entries[5] = -5;
    EXPECT_FALSE(CustomerIndexIsFull(index, files, "A10005"));
    // "Z" sorts above every account and would be appended, which needs a new entry, so the
    // terminated record does not help it.
    EXPECT_TRUE(CustomerIndexIsFull(index, files, "Z"));
}

}  // namespace

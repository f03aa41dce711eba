// The purchase-order records byte for byte, the slot addressing, the count file, and
// the vendor search with deleted twins near and far.
#include "buybook/order_files.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "buybook/vendor_lookup.h"
#include "frame/store/data_store.h"
#include "platform/runtime_error.h"
#include "tests/support/scenario.h"

namespace {

using buybook::Order;
using buybook::OrderLine;

TEST(OrderFiles, LineRecordsOfASlotFollowIn85s) {
    struct Case {
        int64_t slot, line;
        int32_t record;
    } cases[] = {{1, 1, 1}, {1, 85, 85}, {2, 1, 86}, {3, 85, 255}, {25264514, 2, 2147483607}};
    for (const auto& c : cases)
        EXPECT_EQ(buybook::OrderLineRecordNumber(c.slot, c.line), c.record)
            << c.slot << "," << c.line;
    // Past the file's numbering, and below slot or line 1: a bad record number.
    for (auto [slot, line] : {std::pair<int64_t, int64_t>{25264515, 1}, {0, 1}, {1, 0}}) {
        try {
            buybook::OrderLineRecordNumber(slot, line);
            // Reached only when no error was thrown; without it a bad slot or line that was
            // accepted would pass unnoticed.
            ADD_FAILURE() << slot << "," << line;
        } catch (const platform::RunTimeError& e) {
            EXPECT_EQ(e.code(), 63);
        }
    }
}

TEST(OrderFiles, HeaderRecordByteForByteKeepingTheReservedBytes) {
    Order order;
    const char* fields[] = {"",       "V100", "1007",  "03/15/24",     "ACME SUPPLY", "12 MILL",
                            "SPRING", "IL",   "62704", "217-555-0100", "12",          "JANE ROE"};
    for (int n = 1; n <= 11; ++n) order.OrderHeader[n] = fields[n];
    // Field 12 has no place in the record, so this text must not turn up in the expected bytes.
    order.OrderHeader[12] = "NEVER STORED";
    order.LineCount = 3;
    order.OrderStatus = "N";
    order.TotalCost = 12.5f;
    order.TotalList = 20;
    // The old record marks its two parts: the 220 x bytes must all be overwritten, the 35 R bytes
    // must survive, 255 in all.
    const std::string old = std::string(220, 'x') + std::string(35, 'R');
    // Fields 1 to 11 fill 175 bytes, the line count 4, the status 1 and four numbers 10 each,
    // which makes the 220 bytes before the reserved ones.
    const std::string expected =
        "V100          1007          03/15/24ACME SUPPLY                   "
        "12 MILL                       SPRING            IL62704     217-555-0100  12   "
        "JANE ROE                       3  N 12.5      0         20        0        " +
        std::string(35, 'R');
    const std::string bytes = buybook::PackOrderHeader(order, old);
    EXPECT_EQ(bytes, expected);

    Order back;
    buybook::UnpackOrderHeader(bytes, back);
    // Texts come back with the blanks of their field: "1007" returns 14 characters wide, the zip
    // 10.
    EXPECT_EQ(back.OrderHeader[2], "1007          ");
    EXPECT_EQ(back.OrderHeader[8], "62704     ");
    EXPECT_EQ(back.LineCount, 3);
    EXPECT_EQ(back.OrderStatus, "N");
    EXPECT_EQ(back.TotalCost, 12.5f);
    EXPECT_EQ(back.TotalList, 20.0f);
}

TEST(OrderFiles, LineCountsWrittenOutsideTheSystemAreHeldToTheLines) {
    struct Case {
        std::string text;
        int count;
    } cases[] = {{" 85 ", 85}, {" 86 ", 85}, {"9999", 85}, {"-3  ", 0}, {"    ", 0}, {" 2.6", 3}};
    for (const auto& c : cases) {
        Order order;
        // The 175 blanks cover the eleven text fields, so the four characters under test land on
        // the line count. 86 and 9999 are held to 85, a negative or blank count becomes 0 and 2.6
        // rounds to 3. The record ends after the count, so unpacking also has to cope with a short
        // one.
        buybook::UnpackOrderHeader(std::string(175, ' ') + c.text, order);
        EXPECT_EQ(order.LineCount, c.count) << c.text;
    }
}

TEST(OrderFiles, LineRecordByteForByteKeepingTheReservedBytes) {
    OrderLine line;
    line.QuantityOrdered = 10;
    line.QuantityReceived = 4;
    line.StockNumber = "A100";
    line.Description1 = "HAMMER";
    line.Description2 = "NOT STORED";
    line.UnitCost = 2.5f;
    line.NewUnitCost = 2.5f;
    line.ListPrice = 4.99f;
    line.NewListPrice = 5.25f;
    line.DateReceived = "03/15/24";
    // The old record is 91 blanks under the stored fields and nine reserved bytes, 100 together;
    // only the reserved ones may show in the result.
    const std::string bytes = buybook::PackOrderLine(line, std::string(91, ' ') + "RESERVED!");
    EXPECT_EQ(bytes,
              " 10    4    A100        HAMMER              2.5       2.5       4.99     "
              " 5.25     03/15/24RESERVED!");
    OrderLine back;
    // The second description is not in the record, so unpacking must leave whatever the line
    // already holds there.
    back.Description2 = "KEPT";
    buybook::UnpackOrderLine(bytes, back);
    EXPECT_EQ(back.QuantityReceived, 4.0f);
    EXPECT_EQ(back.NewListPrice, 5.25f);
    EXPECT_EQ(back.StockNumber, "A100        ");
    EXPECT_EQ(back.Description2, "KEPT");
}

TEST(OrderFiles, TheCountFileIsOneNumberItem) {
    scenario::DataDir dir;
    // Twelve blank header records of 255 bytes: the count is held to the records in this file, so
    // without them the 12 would read back as 0.
    dir.write("ST-PONUM.DAT", std::string(12 * 255, ' '));
    frame::DataStore files(dir.path());
    buybook::SaveOrderCount(files, 12);
    EXPECT_EQ(dir.read("ST-POCAP.DAT"), " 12 \r\n");
    EXPECT_EQ(buybook::LoadOrderCount(files), 12);
    dir.write("ST-POCAP.DAT", "-4 \r\n");
    EXPECT_EQ(buybook::LoadOrderCount(files), 0);
    // A missing count file is an error, unlike a missing header file, which only brings the count
    // down to 0.
    dir.remove("ST-POCAP.DAT");
    EXPECT_THROW(buybook::LoadOrderCount(files), platform::RunTimeError);
}

// A count file naming more orders than ST-PONUM.DAT holds (found by fuzzing: the purge
// copied 2,147,483,000 header records, 547 GB, and the reports walked as many blank
// slots) reads as the header records there are; a short last record counts.
TEST(OrderFiles, ACountBeyondTheHeaderRecordsIsHeldToThem) {
    struct Case {
        const char* count;
        int headerBytes;  // -1: no header file
        int32_t read;
    } cases[] = {
        {" 2147483000 \r\n", 2 * 255, 2},
        {" 3 \r\n", 2 * 255, 2},
        {" 2 \r\n", 2 * 255, 2},
        {" 1 \r\n", 2 * 255, 1},
        {" 3 \r\n", 2 * 255 + 1, 3},
        {" 5 \r\n", 0, 0},
        {" 5 \r\n", -1, 0},
        {" 1E30 \r\n", 255, 1},
    };
    // 510 bytes are two records, so counts of 3 and 2147483000 both read as 2, while a count of 1
    // stays 1. One byte more starts a third record and lets 3 stand. 1E30 is beyond any 32-bit
    // count and must still come out as the single record present.
    for (const auto& c : cases) {
        // A fresh directory for each case; otherwise the case without a header file would find the
        // one an earlier case wrote.
        scenario::DataDir dir;
        dir.write("ST-POCAP.DAT", c.count);
        if (c.headerBytes >= 0) dir.write("ST-PONUM.DAT", std::string(c.headerBytes, ' '));
        frame::DataStore files(dir.path());
        EXPECT_EQ(buybook::LoadOrderCount(files), c.read) << c.count << " " << c.headerBytes;
    }
}

TEST(OrderFiles, ANewHeaderAndLineKeepWhatTheirRecordsHeld) {
    scenario::DataDir dir;
    dir.write("ST-PODAT.DAT", std::string(85 * 100, ' ') + std::string(100, '#'));
    frame::DataStore files(dir.path());
    buybook::OpenOrderLineFile(files);
    buybook::OpenOrderHeaderFile(files);
    OrderLine line;
    line.QuantityOrdered = 1;
    buybook::WriteOrderLine(files, 2, 1, line);
    Order order;
    order.OrderHeader[2] = "1";
    buybook::WriteOrderHeader(files, 1, order);
    // Closed before the files are read back by path, so the checks see them finished.
    files.closeAll();
    const std::string lines = dir.read("ST-PODAT.DAT");
    // The same size as before: the line replaced its record in place and nothing was appended.
    ASSERT_EQ(lines.size(), 8600u);
    EXPECT_EQ(lines.substr(8500, 6), " 1    ");
    EXPECT_EQ(lines.substr(8591, 9), "#########");
    const std::string header = dir.read("ST-PONUM.DAT");
    ASSERT_EQ(header.size(), 255u);
    // A header record that did not exist before has no reserved bytes to keep, so they are blanks.
    EXPECT_EQ(header.substr(220), std::string(35, ' '));
}

// The vendor index over accounts looked up in a table: record -> account.
struct Vendors {
    std::map<int32_t, std::string> accounts;
    frame::RecordIndex index;
    Vendors(std::initializer_list<std::pair<int32_t, std::string>> entries) {
        // Position 0 is a filler; the first vendor stands at position 1.
        index.entries = {0};
        for (const auto& [entry, account] : entries) {
            index.entries.push_back(entry);
            // A negative entry is a deleted vendor. Its account is filed under the positive record
            // number, so a search that probes it can still compare the account.
            accounts[entry < 0 ? -entry : entry] = account;
        }
        index.NextRecordNumber = static_cast<int32_t>(index.entries.size());
    }
    buybook::VendorSearch find(const std::string& account) const {
        // at() throws for a record that is not in the table, so a search that asks for a record it
        // should not touch fails the test.
        return buybook::FindVendorAccount(index, account,
                                          [&](int32_t r) { return accounts.at(r); });
    }
};

TEST(VendorSearch, ADeletedTwinIsPassedForTheLiveOneWithinThreePositions) {
    // Seven vendors; the search for M lands on position 4 (step 4 of lo 0, hi 8).
    Vendors near{{1, "A"}, {2, "B"}, {3, "C"}, {-4, "M"}, {5, "X"}, {6, "Y"}, {7, "M"}};
    const auto found = near.find("M");
    EXPECT_TRUE(found.found);
    EXPECT_EQ(found.record, 7);
    EXPECT_EQ(found.position, 7);
    // The live twin four positions away is out of reach: not found, the list would
    // open behind the window.
    Vendors far{{1, "A"}, {2, "B"}, {3, "C"}, {-4, "M"}, {5, "X"}, {6, "Y"}, {7, "Z"}, {8, "M"}};
    const auto missed = far.find("M");
    EXPECT_FALSE(missed.found);
    // The window around position 4 ends at 4 + 3 = 7, and 8 is the place just behind it. That the
    // live twin happens to stand there does not make it found.
    EXPECT_EQ(missed.position, 8);
}

TEST(VendorSearch, KeysArePaddedAndCaseCounts) {
    Vendors v{{1, "ACME"}, {2, "BOLT"}, {3, "CORK"}};
    EXPECT_TRUE(v.find("BOLT").found);
    EXPECT_EQ(v.find("BOLT").record, 2);
    EXPECT_FALSE(v.find("bolt").found);
    // Padding does not turn the search into a prefix match: "BOL" gets a blank where "BOLT" has
    // its T.
    EXPECT_FALSE(v.find("BOL").found);
    // An empty index probes nothing.
    Vendors none{};
    // The account table is empty too, so a single probe would throw.
    EXPECT_FALSE(none.find("ACME").found);
    EXPECT_EQ(none.find("ACME").position, 0);
}

TEST(VendorSearch, AnEntryNamingNoRecordMatchesNothing) {
    Vendors v{{1, "ACME"}, {2, "BOLT"}, {3, "CORK"}};
    // Position 2 held BOLT and now names record 0, which has no account in the table. Both
    // searches must pass over it without looking it up, and an empty key must not match it either.
    v.index.entries[2] = 0;
    EXPECT_FALSE(v.find("BOLT").found);
    EXPECT_FALSE(v.find("").found);
}

}  // namespace

// BUYBOOK run headless: the first start, the empty-file refusal, the posting option, the
// header screen with its numbering and vendor look-up, the line screen with found and
// unknown items, the items due for ordering and the options box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/buybook/order_shop.h"

namespace {

using ordertest::OrderShop;
using ordertest::Pad;

// From the menu: WRITE PURCHASE ORDERS, posting option 1.
const std::string kWrite = "<Enter><Enter>";

// A header record as the file holds it: the eleven fields, line count, status, totals.
std::string HeaderRecord(const std::vector<std::string>& fields, const std::string& lines,
                         const std::string& status) {
    const int widths[] = {14, 14, 8, 30, 30, 18, 2, 10, 14, 5, 30};
    std::string r;
    for (int i = 0; i < 11; ++i)
        r += Pad(i < static_cast<int>(fields.size()) ? fields[i] : "", widths[i]);
    return r + Pad(lines, 4) + Pad(status, 1) + Pad(" 0", 10) + Pad(" 0", 10) + Pad(" 0", 10) +
           Pad(" 0", 10) + std::string(35, ' ');
}

buybook::VendorRecord Vendor(const std::string& account, const std::string& name) {
    buybook::VendorRecord v;
    v.VendorAccountNumber = account;
    v.VendorName = name;
    v.VendorAddress = "12 MILL ROAD";
    v.City = "SPRINGFIELD";
    v.State = "IL";
    v.Zip = "62704-1234X";
    v.Phone = "217-555-0100";
    v.OrderContact = "JANE ROE";
    return v;
}

TEST(BuybookStart, FirstStartCreatesTheCountFileAndTwoEmptyRecordFiles) {
    OrderShop shop;
    const auto run = shop.run("<Esc>");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(shop.dir.read("ST-POCAP.DAT"), " 0 \r\n");
    ASSERT_TRUE(shop.dir.exists("ST-PONUM.DAT"));
    ASSERT_TRUE(shop.dir.exists("ST-PODAT.DAT"));
    EXPECT_EQ(shop.dir.read("ST-PONUM.DAT"), "");
    EXPECT_EQ(shop.dir.read("ST-PODAT.DAT"), "");
}

TEST(BuybookStart, ReportsAndMaintenanceRefuseAnEmptyOrderFile) {
    OrderShop shop;
    // PRINT P.O. REPORTS, then FILE MAINTENANCE.
    const auto run = shop.run("<Down><Enter><Snap><Enter><Down><Enter><Snap><Enter><Esc>");
    ASSERT_EQ(run.screens.size(), 3u);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(run.screens[i].trimmedRow(23), "ORDER FILE IS EMPTY - PRESS ENTER TO RETURN");
}

TEST(BuybookEntry, PostingOptionAsksAgainOnAWrongAnswer) {
    OrderShop shop;
    const auto run = shop.run("<Enter><Snap>3<Snap>2<Snap>");
    ASSERT_GE(run.screens.size(), 3u);
    EXPECT_EQ(run.screens[0].text(7, 28, 24), "     POSTING OPTION     ");
    EXPECT_EQ(run.screens[0].trimmedRow(11), "    (1) STOCK QUANTITIES ON ORDER");
    EXPECT_EQ(run.screens[0].trimmedRow(13), "    (2) STOCK QUANTITIES ON HAND");
    EXPECT_EQ(run.screens[1].text(7, 28, 24), "     POSTING OPTION     ");
    EXPECT_EQ(run.screens[1].text(15, 1, 40), "PLEASE SELECT <1> OR <2> FOR YOUR CHOICE");
    EXPECT_EQ(run.screens[2].text(1, 24, 32), ">>>> PURCHASE ORDER FORMAT <<<<<");
}

TEST(BuybookEntry, FirstOrderIsNumberOneOfTheProgramDate) {
    OrderShop shop;
    const auto run = shop.run(kWrite + "<Snap>");
    const auto& s = run.last();
    EXPECT_EQ(s.text(1, 2, 10), "SCREEN #1 ");
    EXPECT_EQ(s.text(5, 55, 14), "1_____________");
    EXPECT_EQ(s.text(6, 55, 8), "03/15/24");
    EXPECT_EQ(s.text(10, 1, 46), " 4 = NAME       ______________________________");
    EXPECT_EQ(s.text(14, 17, 11), "__________ ");
    EXPECT_EQ(s.text(16, 17, 6), "_____ ");
    EXPECT_EQ(s.trimmedRow(21), "PRESS <ESC> TO SKIP REMAINING LINE ENTRIES");
}

TEST(BuybookEntry, NumberingFollowsTheLastSlot) {
    struct Case {
        std::string lastNumber, shown;
    } cases[] = {{"1007", "1008__________"}, {"TERM", "1_____________"}};
    for (const auto& c : cases) {
        OrderShop shop;
        shop.dir.write("ST-POCAP.DAT", " 2 \r\n");
        shop.dir.write("ST-PONUM.DAT", HeaderRecord({"A", "5"}, " 0", "N") +
                                           HeaderRecord({"A", c.lastNumber}, " 0", "N"));
        const auto run = shop.run(kWrite + "<Snap>");
        EXPECT_EQ(run.last().text(5, 55, 14), c.shown) << c.lastNumber;
    }
}

TEST(BuybookEntry, AFoundVendorFillsTheHeaderAndGoesToTheCorrectionPrompt) {
    OrderShop shop;
    shop.writeVendors({Vendor("V100", "ACME SUPPLY")}, {1});
    const std::string before = shop.dir.read("ST-PONUM.DAT");
    const auto run = shop.run(kWrite + "V100<Enter><Snap><Esc><Snap>");
    ASSERT_GE(run.screens.size(), 2u);
    const auto& s = run.screens[0];
    EXPECT_EQ(s.text(4, 55, 14), "V100          ");
    EXPECT_EQ(s.text(5, 55, 14), "1_____________");
    EXPECT_EQ(s.text(6, 55, 8), "03/15/24");
    EXPECT_EQ(s.text(10, 17, 30), Pad("ACME SUPPLY", 30));
    EXPECT_EQ(s.text(11, 17, 30), Pad("12 MILL ROAD", 30));
    EXPECT_EQ(s.text(12, 17, 18), Pad("SPRINGFIELD", 18));
    EXPECT_EQ(s.text(13, 17, 2), "IL");
    // The zip of 11 characters comes cut to 9; the extension stays empty.
    EXPECT_EQ(s.text(14, 17, 10), "62704-123_");
    EXPECT_EQ(s.text(15, 17, 14), "217-555-0100__");
    EXPECT_EQ(s.text(16, 17, 5), "_____");
    EXPECT_EQ(s.text(17, 17, 30), Pad("JANE ROE", 30));
    EXPECT_EQ(s.text(23, 1, 55), "ENTER LINE TO CORRECT, <F1> NEXT SCREEN, <ESC> TO EXIT ");
    // Esc abandons the order: back at the menu, nothing written.
    EXPECT_TRUE(run.screens[1].contains("WRITE PURCHASE ORDERS"));
    EXPECT_EQ(shop.dir.read("ST-POCAP.DAT"), " 0 \r\n");
    EXPECT_EQ(shop.dir.read("ST-PONUM.DAT"), before);
}

// Found by fuzzing: a termination count of -2147483648 in VENDDEX.DAT made the test for
// an index of live vendors overflow. The count is only a count: V100 is still found.
TEST(BuybookEntry, AVendorIsFoundWhateverTheIndexSaysOfItsTerminations) {
    OrderShop shop;
    shop.writeVendors({Vendor("V100", "ACME SUPPLY")}, {1});
    shop.dir.write("VENDDEX.DAT", " 2 -2147483648 \r\n 1 \r\n");
    const auto run = shop.run(kWrite + "V100<Enter><Snap><Esc>");
    ASSERT_GE(run.screens.size(), 1u);
    EXPECT_EQ(run.screens[0].text(10, 17, 30), Pad("ACME SUPPLY", 30));
    EXPECT_EQ(run.screens[0].text(23, 1, 55),
              "ENTER LINE TO CORRECT, <F1> NEXT SCREEN, <ESC> TO EXIT ");
}

TEST(BuybookEntry, AnAccountInOtherLettersOpensThePickList) {
    OrderShop shop;
    shop.writeVendors({Vendor("V100", "ACME SUPPLY"), Vendor("V200", "BOLT BROTHERS")}, {1, 2});
    // "v100" is not "V100": the pick list opens where the search ended (position 2, as
    // small letters sort after capitals); choosing V200 from it fills the header.
    const auto run = shop.run(kWrite + "v100<Enter><Snap>V200<Enter><Snap>");
    ASSERT_GE(run.screens.size(), 2u);
    const auto& pick = run.screens[0];
    EXPECT_EQ(pick.text(7, 4, 50), "ACCOUNT NO.    VENDOR NAME                    CITY");
    EXPECT_EQ(pick.text(8, 4, 61), "V200           BOLT BROTHERS                  SPRINGFIELD    ");
    EXPECT_EQ(pick.text(9, 4, 28), std::string(28, ' '));
    EXPECT_EQ(pick.text(24, 1, 61),
              "Type <F1> to page back, <F2> to page fwd, or enter ACCT. NO. ");
    const auto& header = run.screens[1];
    EXPECT_EQ(header.text(4, 55, 4), "V200");
    EXPECT_EQ(header.text(10, 17, 13), "BOLT BROTHERS");
    EXPECT_EQ(header.text(23, 1, 55), "ENTER LINE TO CORRECT, <F1> NEXT SCREEN, <ESC> TO EXIT ");
}

}  // namespace

// Order labels printed headless from receiving and from order entry: the label counts
// are the quantities received now or the quantities ordered, three labels across, rows
// printed as they fill and the set-up and cancel codes around them; a missing or unusable
// LABEL.DAT ends the labels with its error line.
#include <gtest/gtest.h>

#include <string>

#include "tests/buybook/order_shop.h"

namespace {

using ordertest::OrderShop;
using ordertest::Pad;

const std::string kReceive = "<Down><Down><Down><Enter>";

std::string Header(const std::string& number, const std::string& lines) {
    return Pad("V100", 14) + Pad(number, 14) + "03/01/24" + Pad("ACME SUPPLY", 30) +
           std::string(30 + 18 + 2 + 10 + 14 + 5 + 30, ' ') + Pad(lines, 4) + "N" + Pad(" 20", 10) +
           Pad(" 0", 10) + Pad(" 40", 10) + Pad(" 0", 10) + std::string(35, ' ');
}

std::string Line(const std::string& ordered, const std::string& stock, const std::string& cost,
                 const std::string& list) {
    return Pad(ordered, 6) + Pad(" 0", 6) + Pad(stock, 12) + Pad("ITEM " + stock, 19) +
           Pad(cost, 10) + Pad(cost, 10) + Pad(list, 10) + Pad(list, 10) + std::string(8 + 9, ' ');
}

// Six lines a label, set-up codes ESC and 15, cancel code 18, three across at 1, 21, 41.
const std::string kLabelSettings =
    "6\r\n\\027\\015\r\n\\018\r\n3\r\n1\r\n21\r\n41\r\n61\r\n81\r\n101\r\n";

class OrderLabels : public ::testing::Test {
  protected:
    void SetUp() override {
        shop.add("A100", "ITEM A100", [](frame::StockRecord& r) {
            r.RetailPrice = 4;
            r.QuantityOnOrder = 10;
        });
        shop.add("B200", "ITEM B200", [](frame::StockRecord& r) {
            r.RetailPrice = 2;
            r.QuantityOnOrder = 3;
        });
        shop.writeStock();
        shop.dir.write("STOCKCAP.DAT", " 10  20  23 \r\n");
        shop.dir.write("ST-POCAP.DAT", " 1 \r\n");
        shop.dir.write("ST-PONUM.DAT", Header("1007", " 2"));
        shop.dir.write("ST-PODAT.DAT",
                       Line(" 10", "A100", " 2", " 4") + Line(" 3", "B200", " 1", " 0"));
    }

    OrderShop shop;
};

TEST_F(OrderLabels, ThreeAcrossRowsPrintAsTheyFillAndTheLastAtTheFlush) {
    shop.dir.write("LABEL.DAT", kLabelSettings);
    // 4 of A100 and 3 of B200 received now; the second description and the sale price
    // switched off; F9 prints every line's labels: 7 labels, two full rows and one
    // waiting until Esc leaves the item screen.
    const auto run =
        shop.run(kReceive +
                 "1007<Enter>1<Enter><Enter>4<Enter><Esc>2<Enter><Enter>3<Enter><Esc>"
                 "<F2><Snap>3<Enter>5<Enter><F1><Snap><F2><F9><Sync><Snap><Esc><Esc><Esc><Esc>");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.screens.at(0).text(2, 23, 35), " ***** LABEL PRINTER UTILITY ***** ");
    EXPECT_EQ(run.screens.at(1).text(3, 2, 40), "  1     4  A100         ITEM A100       ");
    EXPECT_EQ(run.screens.at(2).text(21, 1, 28), "LABELS IN PRINTER BUFFER = 1");
    // The stored fields print at their widths: stock numbers of 12, descriptions of 19;
    // a slot with nothing on a line still moves to its tab position.
    const std::string a = "A100" + std::string(16, ' ');
    const std::string b = "B200" + std::string(16, ' ');
    const std::string d = "ITEM A100" + std::string(11, ' ');
    const std::string e = "ITEM B200" + std::string(11, ' ');
    const std::string list4 = "LIST   $      4.00";
    const std::string expected =
        "\x1b\x0f"
        // Row 1: three labels of A100, then three empty lines to six.
        + a + a + "A100" + std::string(8, ' ') + "\r\n" + d + d + "ITEM A100" +
        std::string(10, ' ') + "\r\n" + list4 + "  " + list4 + "  " + list4 +
        "\r\n\r\n\r\n\r\n"
        // Row 2: the last A100 and two of B200, whose list price 0 prints nothing.
        + a + b + "B200" + std::string(8, ' ') + "\r\n" + d + e + "ITEM B200" +
        std::string(10, ' ') + "\r\n" + list4 + std::string(22, ' ') +
        "\r\n\r\n\r\n\r\n"
        // The flush: the third B200 alone, the cancel code and an empty line.
        + "B200" + std::string(8, ' ') + "\r\nITEM B200" + std::string(10, ' ') +
        "\r\n\r\n\r\n\r\n\r\n"
        "\x12\r\n";
    EXPECT_EQ(shop.dir.read("LPT1.PRN"), expected);
}

TEST_F(OrderLabels, FewerLinesPerLabelThanSelectedLinesAreAskedAgain) {
    shop.dir.write("LABEL.DAT", kLabelSettings);
    // With all five lines selected 4 is refused, 7 taken; F2 prints the test label.
    const auto run = shop.run(
        kReceive + "1007<Enter><F2>6<Enter>4<Enter><Snap>7<Enter><Snap><F2><Esc><Esc><Esc>");
    EXPECT_EQ(run.screens.at(0).text(23, 1, 25), "HOW MANY LINES PER LABEL ");
    EXPECT_EQ(run.screens.at(0).text(11, 65, 2), " 6");
    EXPECT_EQ(run.screens.at(1).text(11, 65, 2), " 7");
    const std::string expected =
        "\x1b\x0f"
        "SAMPLE RUN          SAMPLE RUN          SAMPLE RUN\r\n"
        "CHECK ALIGNMENT     CHECK ALIGNMENT     CHECK ALIGNMENT\r\n"
        "POSITION LABELS     POSITION LABELS     POSITION LABELS\r\n"
        "\r\n"
        "\x12"
        "\r\n\r\n\r\n\r\n";
    EXPECT_EQ(shop.dir.read("LPT1.PRN"), expected);
}

TEST_F(OrderLabels, AMissingShortOrUnusableLabelFileEndsTheLabelsWithItsError) {
    struct Case {
        const char* name;
        const char* file;  // nullptr: no LABEL.DAT
        const char* errorLine;
    };
    const Case cases[] = {
        {"missing", nullptr, "ERROR CODE 53 FILE NOT FOUND         OCCURRED ON LINE  8000 "},
        {"short", "6\r\n\\027\\015\r\n",
         "ERROR CODE 62 INPUT PAST END OF FILE OCCURRED ON LINE  8000 "},
        {"seven across", "6\r\n\\027\r\n\\018\r\n7\r\n1\r\n21\r\n41\r\n61\r\n81\r\n101\r\n",
         "ERROR CODE 05 ILLEGAL FUNCTION CALL  OCCURRED ON LINE  8000 "},
        {"a set-up code above 255",
         "6\r\n\\027\\256\r\n\\018\r\n3\r\n1\r\n21\r\n41\r\n61\r\n81\r\n101\r\n",
         "ERROR CODE 05 ILLEGAL FUNCTION CALL  OCCURRED ON LINE  8000 "},
        {"a cancel code above 255",
         "6\r\n\\027\r\n\\300\r\n3\r\n1\r\n21\r\n41\r\n61\r\n81\r\n101\r\n",
         "ERROR CODE 05 ILLEGAL FUNCTION CALL  OCCURRED ON LINE  8000 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shop.dir.remove("LABEL.DAT");
        if (c.file) shop.dir.write("LABEL.DAT", c.file);
        const auto run = shop.run(kReceive + "1007<Enter><F2><Snap><Enter><Snap><Esc><Esc>");
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.screens.at(0).text(23, 1, 60), c.errorLine);
        // Back on the receiving screen, nothing printed.
        EXPECT_EQ(run.screens.at(1).text(1, 1, 8), "PO: 1007");
        EXPECT_FALSE(shop.dir.exists("LPT1.PRN"));
    }
}

// F2 in the options box of order entry: the label counts are the quantities ordered (7 of
// A100, 2 of B200).
class OrderEntryLabels : public ::testing::Test {
  protected:
    void SetUp() override {
        shop.add("A100", "ITEM A100", [](frame::StockRecord& r) {
            r.AverageCost = 2;
            r.RetailPrice = 4;
        });
        shop.add("B200", "ITEM B200", [](frame::StockRecord& r) { r.AverageCost = 1; });
        shop.writeStock();
        shop.dir.write("LABEL.DAT", kLabelSettings);
    }
    // WRITE PURCHASE ORDERS with option 1, account V100 (no vendor file), two lines, the
    // options box, then F2.
    const std::string kOrderThenLabels =
        "<Enter>1V100<Enter><Esc><F1>7<Enter>A100<Enter><Enter>2<Enter>B200<Enter><Enter><F1>"
        "<F2>";
    // Out of the labels, the line screen, the options box, the menu and the program.
    const std::string kLeave = "<Esc><Esc><Esc><Esc><Esc><Esc>";
    OrderShop shop;
};

const std::string kA = "A100" + std::string(16, ' ');
const std::string kItemA = "ITEM A100" + std::string(11, ' ');
const std::string kBlank19 = std::string(19, ' ');
const std::string kList4 = "LIST   $      4.00";

// One full row of A100: stock numbers, descriptions, two blank lines (second description,
// sale price 0) with the blanks up to the third tab, the list price, and one empty line
// to six.
std::string RowOfThreeA() {
    return kA + kA + "A100" + std::string(8, ' ') + "\r\n" + kItemA + kItemA + "ITEM A100" +
           std::string(10, ' ') + "\r\n" + kBlank19 + " " + kBlank19 + " " + kBlank19 + "\r\n" +
           kList4 + "  " + kList4 + "  " + kList4 + "\r\n" + std::string(40, ' ') + "\r\n\r\n";
}

TEST_F(OrderEntryLabels, ALineOfSevenPrintsTwoRowsAtOnceAndTheLastAtTheFlush) {
    // F1 on the item screen, Enter on the first line, Enter for its count: 7 labels.
    const auto run =
        shop.run(kOrderThenLabels + "<F1><Snap><F1><Enter><Enter><Sync><Snap><Esc><Snap>" + kLeave);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.screens.at(0).text(3, 2, 40), "  1     7  A100         ITEM A100       ");
    EXPECT_EQ(run.screens.at(0).text(4, 2, 40), "  2     2  B200         ITEM B200       ");
    EXPECT_EQ(run.screens.at(1).text(21, 1, 28), "LABELS IN PRINTER BUFFER = 1");
    EXPECT_EQ(run.screens.at(2).text(2, 23, 35), " ***** LABEL PRINTER UTILITY ***** ");
    const std::string expected = "\x1b\x0f" + RowOfThreeA() + RowOfThreeA() +
                                 // The flush: the seventh label alone, then the cancel code.
                                 "A100" + std::string(8, ' ') + "\r\nITEM A100" +
                                 std::string(10, ' ') + "\r\n" + kBlank19 + "\r\n" + kList4 +
                                 "\r\n\r\n\r\n"
                                 "\x12\r\n";
    EXPECT_EQ(shop.dir.read("LPT1.PRN"), expected);
}

TEST_F(OrderEntryLabels, F9PrintsEveryLinesQuantityOrdered) {
    // Only the stock number: 7 of A100 and 2 of B200 make three full rows of one line.
    const auto run = shop.run(kOrderThenLabels +
                              "2<Enter>3<Enter>4<Enter>5<Enter>6<Enter>1<Enter>"
                              "<F1><F2><F9><Sync><Snap><Esc>" +
                              kLeave);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.screens.at(0).text(21, 1, 28), "LABELS IN PRINTER BUFFER = 0");
    const std::string a = "A100" + std::string(16, ' ');
    const std::string b = "B200" + std::string(16, ' ');
    const std::string end = std::string(8, ' ') + "\r\n";
    EXPECT_EQ(shop.dir.read("LPT1.PRN"), "\x1b\x0f" + a + a + "A100" + end + a + a + "A100" + end +
                                             a + b + "B200" + end + "\x12\r\n");
}

}  // namespace

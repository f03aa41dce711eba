// One day of the store in one script across the hand-overs: three items entered in
// STOCKPAD, three sales rung up in TILLSLIP, DAILY CLOSE OUT into DAYSHUT and POST SALES
// with a hard copy. Then every changed field of STOCKDAT.DAT, STOCKCAP.DAT, SALESCAP.DAT
// and SALESSUM.DAT, and the printed posting report, byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/data/stock_files.h"
#include "frame/default_setup.h"
#include "frame/text/number_text.h"
#include "tests/support/scenario.h"
#include "tests/support/test_shop.h"

namespace {

struct Item {
    const char* number;
    const char* description;
    float onHand, cost, retail;
    const char* taxable;
    float nonStock;
};

const Item kItems[] = {
    {"HAM100", "CLAW HAMMER 16OZ", 10, 4.5f, 9.99f, "Y", 0},
    {"BRU200", "PAINT BRUSH 2IN", 25, 1.25f, 2.49f, "Y", 0},
    {"SVC001", "KEY CUTTING", 0, 0, 0, "N", 3.5f},  // a service, priced by its non-stock price
};

// Lines 0 to G of the entry form: the number, the first description, on hand, cost and
// retail, the taxable flag and the non-stock price typed; every other line left empty.
std::string EnterItem(const Item& it) {
    auto n = [](float v) { return frame::NumberText(v).substr(1); };
    std::string keys = std::string(it.number) + "<Enter>" + it.description + "<Enter><Enter>";
    keys += n(it.onHand) + "<Enter>" + n(it.cost) + "<Enter>" + n(it.retail) + "<Enter>";
    for (int line = 6; line <= 13; ++line) keys += "<Enter>";  // 6..C and the department pick
    keys += std::string(it.taxable) + "<Enter>";
    keys += (it.nonStock != 0 ? n(it.nonStock) : std::string()) + "<Enter>";
    return keys + "<Enter>Y";  // line G, then "entries are correct"
}

// Each sale: quantity and stock number per line, F7 (no printing) on the next empty
// line, Enter for the same sales person.
std::string Sale(const std::vector<std::pair<int, std::string>>& lines) {
    std::string keys;
    for (const auto& [q, number] : lines)
        keys += std::to_string(q) + "<Enter>" + number + "<Enter>";
    return keys + "<F7><Enter>";
}

TEST(DayshutDay, ItemsEnteredSalesRungUpAndPostedInOneScript) {
    scenario::DataDir dir;
    testshop::Shop(dir).settings([](frame::SetupValues& v) {
        v.Lines[5] = "HARDWARE CORNER";
        v.Lines[14] = ".06";
    });

    std::string keys = "Y<Enter>";  // STOCKPAD's first run creates the files; ENTER STOCK NUMBERS
    for (const Item& it : kItems) keys += EnterItem(it);
    keys += "<Esc><Right><Down><Down><Down><Down><Enter>";  // OTHER FUNCTIONS: INVOICE WRITING
    keys += "<Enter>1<Enter>";                              // WRITE NEW INVOICES, sales person 1
    keys += Sale({{2, "HAM100"}, {1, "SVC001"}});
    keys += Sale({{4, "BRU200"}, {1, "HAM100"}});
    keys += Sale({{3, "BRU200"}});
    keys += "<F2><Down><Enter>";                            // DAILY CLOSE OUT
    keys += "<Down><Down><Enter>Y<Enter><Sync><Esc><Esc>";  // POST SALES with a hard copy
    auto run = scenario::Run(dir, "stockpad", keys);
    ASSERT_EQ(run.status, 0) << run.err;

    // The stock records as entered, with the day's sales posted: on hand lowered (not the
    // service's), nothing left unposted, the quantities in the year and the month.
    const float sold[] = {3, 7, 1};
    const std::string stock = dir.read("STOCKDAT.DAT");
    ASSERT_EQ(stock.size(), 600u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(kItems[i].number);
        const Item& it = kItems[i];
        frame::StockRecord r;
        r.Description1 = frame::StoreTextField(it.description, 19);
        r.QuantityOnHand = it.nonStock != 0 ? it.onHand : it.onHand - sold[i];
        r.LastCost = it.cost;
        r.AverageCost = it.cost;
        r.RetailPrice = it.retail;
        r.NonStockPrice = it.nonStock;
        r.Taxable = it.taxable;
        r.UnpostedQuantitySold = 0;
        r.YearToDateQuantitySold = sold[i];
        r.MonthToDateQuantitySold = sold[i];
        EXPECT_EQ(stock.substr(static_cast<size_t>(i) * 200, 200),
                  frame::PackStockRecord(r, std::string(200, ' ')));
    }

    // The inventory totals less what was sold: cost 10 x 4.50 + 25 x 1.25 - 22.25, retail
    // 10 x 9.99 + 25 x 2.49 - (19.98 + 19.95 + 7.47), in doubles of the singles.
    EXPECT_EQ(dir.read("STOCKCAP.DAT"), " 54  114.7499973773956  0 \r\n");

    // Next line 9 (3 + 3 + 2 lines: each sale keeps the empty line F7 was pressed on),
    // next invoice and first unposted 4; the four day totals and the four posted ones,
    // each storing reading the total back from its 11-character field and adding to it:
    // taxable 19.98 + 19.95 + 7.47, tax 1.20 + 1.20 + .45, non-taxable 3.50, with tax
    // 24.68 + 21.15 + 7.92.
    const std::string totals = " 47.4000004 2.85000006 3.5        53.7499999";
    EXPECT_EQ(dir.read("SALESCAP.DAT"), " 9     4     4    " + totals + totals);

    // No department has a name: every line went to department 60, and posting took the
    // whole day total back out; the month keeps it (19.98 + 3.50 + 9.96 + 9.99 + 7.47).
    std::string sums;
    for (int d = 1; d < 60; ++d) sums += " 0  0 \r\n";
    EXPECT_EQ(dir.read("SALESSUM.DAT"), sums + " 0  50.9 \r\n");

    const std::string costBlank(15, ' ');
    const std::string rule = std::string(38, ' ') + "__________ ________ __________ __________";
    const std::string emptyLine =
        "    0.00 " + std::string(12, ' ') + " " + std::string(16, ' ') + "      0.00 ";
    const std::vector<std::string> printed = {
        "                         INVOICE SALES POSTING REPORT        03/15/24",
        "                                HARDWARE CORNER              PAGE 1",
        " ",
        "INV.#   DATE    CUSTOMER" + std::string(15, ' ') +
            "INVOICE    SALES TAX    COST      RETAIL",
        "                                       W/O TAX                POSTED     POSTED",
        std::string(79, '='),
        " ",
        "1      03/15/24 CASH CUSTOMER     ",
        "    2.00 HAM100       CLAW HAMMER 16OZ     19.98 ",
        costBlank + "9.00      19.98",
        "    1.00 SVC001       KEY CUTTING           3.50 ",
        costBlank + "0.00       0.00",
        emptyLine,
        rule,
        std::string(38, ' ') + "     23.48     1.20       9.00      19.98",
        " ",
        "2      03/15/24 CASH CUSTOMER     ",
        "    4.00 BRU200       PAINT BRUSH 2IN       9.96 ",
        costBlank + "5.00       9.96",
        "    1.00 HAM100       CLAW HAMMER 16OZ      9.99 ",
        costBlank + "4.50       9.99",
        emptyLine,
        rule,
        std::string(38, ' ') + "     19.95     1.20       9.50      19.95",
        " ",
        "3      03/15/24 CASH CUSTOMER     ",
        "    3.00 BRU200       PAINT BRUSH 2IN       7.47 ",
        costBlank + "3.75       7.47",
        emptyLine,
        rule,
        std::string(38, ' ') + "      7.47     0.45       3.75       7.47",
        " ",
        " ",
        "TOTAL ITEMS SOLD :                        11.00",
        "TOTAL INVOICES POSTED :                    3",
        "TOTAL INVOICES IN FILE :                   3",
        "TOTAL INVOICED :              $        50.90",
        "TOTAL SALES TAX :             $         2.85",
        "TOTAL OF INVOICES W/TAX :     $        53.75",
        "TOTAL RETAIL VALUE POSTED :   $        47.40",
        "TOTAL COST POSTED :           $        22.25   COST/RETAIL =  +46.9%",
        "G.P. ON RETAIL(RETAIL-COST):  $        25.15   G.P.        =  +53.1%",
        "G.P. ON SALES (SALES -COST):  $        28.65   G.P.        =  +56.3%",
        "\x0C",
    };
    std::string bytes;
    for (const std::string& l : printed) bytes += l + "\r\n";
    EXPECT_EQ(dir.read("LPT1.PRN"), bytes);
    EXPECT_TRUE(dir.read("JOURNAL.DAT").empty());
}

}  // namespace

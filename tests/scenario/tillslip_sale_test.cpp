// Whole sales rung up headless at the counter, each followed by a byte-for-byte look
// at the invoice files, the sales control record, the department sales and the stock
// records the sale touched.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/text/number_text.h"
#include "tests/tillslip/till_store.h"

namespace {

using tilltest::HeaderBytes;
using tilltest::LineBytes;
using tilltest::Pad;
using tilltest::Record;

// Departments of the synthetic store: line 7 of SALEDEPT.DAT is LUMBER.
constexpr const char* kLumber = "LUMBER";

class TillSale : public ::testing::Test {
  protected:
    void SetUp() override {
        // Item 1: 10.00, taxable, LUMBER (department 7).
        store.setItem(1, [](frame::StockRecord& r) {
            r.RetailPrice = 10;
            r.SalePrice = 0;
            r.Taxable = "Y";
            r.DepartmentName = Pad(kLumber, 12);
            r.UnpostedQuantitySold = 0;
            r.QuantityOnHand = 5;
        });
        // Item 2: 10.00 with a sale price of 8.00 from today.
        store.setItem(2, [](frame::StockRecord& r) {
            r.RetailPrice = 10;
            r.SalePrice = 8;
            r.SaleStartDate = "03/15/24";
            r.Taxable = "Y";
            r.DepartmentName = Pad("PAINT", 12);
            r.UnpostedQuantitySold = 0;
        });
        // Item 3: 5.00, not taxable, a department the store does not have.
        store.setItem(3, [](frame::StockRecord& r) {
            r.RetailPrice = 5;
            r.SalePrice = 0;
            r.Taxable = "N";
            r.DepartmentName = Pad("NOSUCHDEPT", 12);
            r.UnpostedQuantitySold = 0;
        });
        // Item 4: no retail price, a non-stock price of 4.95, no department.
        store.setItem(4, [](frame::StockRecord& r) {
            r.RetailPrice = 0;
            r.NonStockPrice = 4.95f;
            r.SalePrice = 0;
            r.Taxable = "Y";
            r.DepartmentName = std::string(12, ' ');
            r.UnpostedQuantitySold = 0;
        });
        stockBefore = store.dir.read("STOCKDAT.DAT");
        departmentsBefore = store.dir.read("SALESSUM.DAT");
    }

    // The stock file expected after the sale: only UnpostedQuantitySold (166-171) of
    // the given records changes.
    std::string stockAfter(const std::vector<std::pair<int, std::string>>& unposted) const {
        std::string file = stockBefore;
        for (const auto& [record, text] : unposted)
            file.replace(static_cast<size_t>(record - 1) * 200 + 165, 6, Pad(text, 6));
        return file;
    }

    // SALESSUM.DAT line d as two numbers, the other lines as they were.
    void expectDepartmentSales(const std::vector<std::pair<int, float>>& added) const {
        auto lines = [](const std::string& text) {
            std::vector<std::string> out;
            size_t pos = 0;
            while (pos < text.size()) {
                size_t end = text.find("\r\n", pos);
                out.push_back(text.substr(pos, end - pos));
                pos = end + 2;
            }
            return out;
        };
        std::vector<std::string> before = lines(departmentsBefore);
        std::vector<std::string> after = lines(store.dir.read("SALESSUM.DAT"));
        ASSERT_EQ(after.size(), 60u);
        for (int d = 1; d <= 60; ++d) {
            float sum = 0;
            bool touched = false;
            for (const auto& [dept, amount] : added)
                if (dept == d) {
                    sum += amount;
                    touched = true;
                }
            if (!touched) {
                EXPECT_EQ(after[d - 1], before[d - 1]) << "department " << d;
                continue;
            }
            const std::string& b = before[d - 1];
            const size_t split = b.find(' ', b.find_first_not_of(' '));
            const float today = static_cast<float>(frame::ReadNumber(b));
            const float month = static_cast<float>(frame::ReadNumber(b.substr(split)));
            const std::string& a = after[d - 1];
            const size_t splitAfter = a.find(' ', a.find_first_not_of(' '));
            EXPECT_FLOAT_EQ(static_cast<float>(frame::ReadNumber(a)), today + sum)
                << "department " << d;
            EXPECT_FLOAT_EQ(static_cast<float>(frame::ReadNumber(a.substr(splitAfter))),
                            month + sum)
                << "department " << d;
        }
    }

    static std::string Control(const std::string& nextLine, const std::string& nextInvoice,
                               const std::string& taxable, const std::string& tax,
                               const std::string& nonTaxable, const std::string& invoiced) {
        return Pad(nextLine, 6) + Pad(nextInvoice, 6) + Pad(" 1", 6) + Pad(taxable, 11) +
               Pad(tax, 11) + Pad(nonTaxable, 11) + Pad(invoiced, 11) + Pad(" 0", 11) +
               Pad(" 0", 11) + Pad(" 0", 11) + Pad(" 0", 11);
    }

    LineBytes lineOf(int record, const std::string& quantity, const std::string& price,
                     const std::string& taxFlag, const std::string& list,
                     const std::string& priceFlag) const {
        frame::StockRecord r = store.item(record);
        return LineBytes{
            quantity, store.number(record), r.Description1, r.Description2, price,    taxFlag,
            " 1",     r.DepartmentName,     " 0",           list,           priceFlag};
    }

    tilltest::TillStore store;
    std::string stockBefore, departmentsBefore;
};

// Tax option "Y": every line taxable, the non-taxable item included. 20.00 + 5.00
// taxable, tax INT(.0825 x 25 x 100 + .5) / 100 = 2.06, total 27.06, 30 tendered.
TEST_F(TillSale, CashSaleWithTaxOptionY) {
    store.settings([](frame::SetupValues& v) { v.ProgramSettings[16] = 1; });
    auto run = store.run("<Enter><Enter>2<Enter>" + store.number(1) + "<Enter><Enter>" +
                         store.number(3) + "<Enter><F1><Enter>30<Enter><Snap><F7><Snap><Esc><Esc>");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_GE(run.screens.size(), 2u);
    const auto& command = run.screens[0];
    EXPECT_EQ(command.text(21, 67, 11), "$     27.06");
    EXPECT_EQ(command.text(21, 49, 11), "$      2.06");
    EXPECT_EQ(command.text(20, 17, 60),
              "TENDERED: $     30.00    CHANGE: $      2.94     CASH       ");
    const auto& window = run.screens[1];
    EXPECT_EQ(window.text(12, 21, 38), "TOTAL SALE                 $     27.06");
    EXPECT_EQ(window.text(14, 21, 38), "CHANGE DUE                 $      2.94");

    HeaderBytes h;
    h.invoice = "1";
    h.first = " 1";
    h.last = " 2";
    h.total = " 27.06";
    EXPECT_EQ(store.dir.read("SALESNUM.DAT"), h.bytes());
    EXPECT_EQ(store.dir.read("SALESDAT.DAT"), lineOf(1, " 2", " 10", "Y", " 10", " ").bytes() +
                                                  lineOf(3, " 1", " 5", "Y", " 5", " ").bytes());
    EXPECT_EQ(store.dir.read("SALESPLT.DAT"), tilltest::UnsplitBytes());
    EXPECT_EQ(store.dir.read("SALESFIL.DAT"), tilltest::SingleBytes(2.0f));
    // The single totals widened to the double totals: 2.06 is 2.0599999427..., 27.06
    // is 27.059999465...; the fraction digits are cut at the field.
    EXPECT_EQ(store.dir.read("SALESCAP.DAT"),
              Control(" 3", " 2", " 25", " 2.05999994", " 0", " 27.0599994"));
    EXPECT_EQ(store.dir.read("STOCKDAT.DAT"), stockAfter({{1, " 2"}, {3, " 1"}}));
    expectDepartmentSales({{7, 20.0f}, {60, 5.0f}});
}

// Tax option "D": a sale price in force (8.00, list 10.00, "*"), a non-taxable line,
// a non-stock price with no department. Taxable 12.95, tax 1.07, total 24.02.
TEST_F(TillSale, SalePriceNonTaxableLineAndOptionD) {
    auto run = store.run("<Enter><Enter><Enter>" + store.number(2) + "<Enter>2<Enter>" +
                         store.number(3) + "<Enter><Enter>" + store.number(4) +
                         "<Enter><F1>3<Enter><Enter><Snap><F7><Esc><Esc>");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto& command = run.screens.at(0);
    EXPECT_EQ(command.text(3, 5, 76), "    1.00 " + Pad(store.number(2), 12) + " " +
                                          command.text(3, 27, 5) + " " + command.text(3, 33, 19) +
                                          "      8.00 *  Y       8.00  0");
    EXPECT_EQ(command.text(20, 66, 11), "CHARGE     ");
    EXPECT_EQ(command.text(21, 12, 11), "$     12.95");
    EXPECT_EQ(command.text(21, 32, 11), "$     10.00");
    EXPECT_EQ(command.text(21, 49, 11), "$      1.07");

    HeaderBytes h;
    h.invoice = "1";
    h.saleType = "3";
    h.first = " 1";
    h.last = " 3";
    h.total = " 24.02";
    EXPECT_EQ(store.dir.read("SALESNUM.DAT"), h.bytes());
    EXPECT_EQ(store.dir.read("SALESDAT.DAT"),
              lineOf(2, " 1", " 8", "Y", " 10", "*").bytes() +
                  lineOf(3, " 2", " 5", "N", " 5", " ").bytes() +
                  lineOf(4, " 1", " 4.95", "Y", " 4.95", " ").bytes());
    EXPECT_EQ(store.dir.read("SALESPLT.DAT"), tilltest::UnsplitBytes());
    EXPECT_EQ(store.dir.read("SALESCAP.DAT"),
              Control(" 4", " 2", " 12.9499998", " 1.07000005", " 10", " 24.0200004"));
    EXPECT_EQ(store.dir.read("STOCKDAT.DAT"), stockAfter({{2, " 1"}, {3, " 2"}, {4, " 1"}}));
    expectDepartmentSales({{2, 8.0f}, {60, 10.0f + 4.95f}});
}

// Split tender over types 1, 2 and 4 of a total of 100 (tax option "N"): 50, 30 and
// "B" for the balance of 20. The next invoice (the sale type 0 carried over) must ask
// for a sale type and stores no stale split.
TEST_F(TillSale, SplitTenderOverThreeTypesAndNoStaleSplit) {
    store.settings([](frame::SetupValues& v) { v.ProgramSettings[16] = 2; });
    auto run = store.run("<Enter><Enter>10<Enter>" + store.number(1) +
                         "<Enter><F1><F1>50<Enter>30<Enter><Down>B<Enter><Esc><Snap><F7>"
                         "<Enter><Enter>" +
                         store.number(3) + "<Enter><F1><Enter><Snap>2<Enter><Enter><F7><Esc><Esc>");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_GE(run.screens.size(), 2u);
    EXPECT_EQ(run.screens[0].text(20, 17, 60),
              "TENDERED: $    100.00    CHANGE: $      0.00     SPLIT      ");
    // The empty answer does not pass a sale type 0 without a split: asked again.
    EXPECT_EQ(run.screens[1].text(24, 1, 6), "TYPES ");

    HeaderBytes first;
    first.invoice = "1";
    first.saleType = "0";
    first.first = " 1";
    first.last = " 1";
    first.total = " 100";
    HeaderBytes second;
    second.invoice = "2";
    second.saleType = "2";
    second.first = " 2";
    second.last = " 2";
    second.total = " 5";
    EXPECT_EQ(store.dir.read("SALESNUM.DAT"), first.bytes() + second.bytes());
    const std::string split[8] = {" 50", " 30", " 0", " 20", " 0", " 0", " 0", " 0"};
    EXPECT_EQ(store.dir.read("SALESPLT.DAT"),
              tilltest::SplitBytes(split) + tilltest::UnsplitBytes());
    EXPECT_EQ(store.dir.read("SALESDAT.DAT"), lineOf(1, " 10", " 10", "N", " 10", " ").bytes() +
                                                  lineOf(3, " 1", " 5", "N", " 5", " ").bytes());
    EXPECT_EQ(store.dir.read("SALESFIL.DAT"), tilltest::SingleBytes(3.0f));
    EXPECT_EQ(store.dir.read("SALESCAP.DAT"), Control(" 3", " 3", " 0", " 0", " 105", " 105"));
    expectDepartmentSales({{7, 100.0f}, {60, 5.0f}});
}

// F7 on the empty new line of the entry state: that line is stored (quantity 0, no
// stock number, price 0) and adds 0 to department 60. Two lines for one item raise
// its unposted quantity twice. Taxable 50, tax 4.13, total 54.13.
TEST_F(TillSale, F7OnEmptyLineAndTwoLinesForOneItem) {
    auto run = store.run("<Enter><Enter>2<Enter>" + store.number(1) + "<Enter>3<Enter>" +
                         store.number(1) + "<Enter><F7><Esc><Esc>");
    ASSERT_EQ(run.status, 0) << run.err;
    HeaderBytes h;
    h.invoice = "1";
    h.first = " 1";
    h.last = " 3";
    h.total = " 54.13";
    EXPECT_EQ(store.dir.read("SALESNUM.DAT"), h.bytes());
    const LineBytes empty{" 0", "", "", "", " 0", "", " 1", "", " 0", " 0", ""};
    EXPECT_EQ(store.dir.read("SALESDAT.DAT"), lineOf(1, " 2", " 10", "Y", " 10", " ").bytes() +
                                                  lineOf(1, " 3", " 10", "Y", " 10", " ").bytes() +
                                                  empty.bytes());
    EXPECT_EQ(store.dir.read("STOCKDAT.DAT"), stockAfter({{1, " 5"}}));
    expectDepartmentSales({{7, 50.0f}, {60, 0.0f}});
    EXPECT_EQ(store.dir.read("SALESCAP.DAT"),
              Control(" 4", " 2", " 50", " 4.13000011", " 0", " 54.1300010"));
}

// 2999.995 is rounded to 3000; 3000.004 is stored as it is (tax option "N", typed
// prices on lines without a stock number).
TEST_F(TillSale, RoundingBoundOf3000) {
    store.settings([](frame::SetupValues& v) { v.ProgramSettings[16] = 2; });
    auto run = store.run(
        "<Enter><Enter><Enter><Enter>X<Enter>2999.995<Enter><Enter><F7><Enter>"
        "<Enter><Enter>Y<Enter>3000.004<Enter><Enter><Snap><F7><Esc><Esc>");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.screens.at(0).text(21, 67, 11), "$  3,000.00");
    HeaderBytes a;
    a.invoice = "1";
    a.first = " 1";
    a.last = " 2";
    a.total = " 3000";
    HeaderBytes b;
    b.invoice = "2";
    b.first = " 3";
    b.last = " 4";
    b.total = " 3000.004";
    EXPECT_EQ(store.dir.read("SALESNUM.DAT"), a.bytes() + b.bytes());
    const std::string lines = store.dir.read("SALESDAT.DAT");
    EXPECT_EQ(
        Record(lines, 1, 120),
        (LineBytes{" 1", "", "X", "", " 2999.995", "N", " 1", "", " 0", " 2999.995", ""}).bytes());
    EXPECT_EQ(
        Record(lines, 3, 120),
        (LineBytes{" 1", "", "Y", "", " 3000.004", "N", " 1", "", " 0", " 3000.004", ""}).bytes());
}

}  // namespace

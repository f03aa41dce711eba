// SYSTEM STATUS through a real program (BUYBOOK), over a store whose figures are all
// known: the summary screen, the three department pages, and the printed copies on
// the line printer and on the 40-column receipt printer, byte for byte.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "frame/default_setup.h"
#include "platform/cp437.h"
#include "tests/support/scenario.h"
#include "tests/support/test_shop.h"
#include "tools/synthetic/synthetic_store.h"

namespace {

using scenario::ScreenDump;

// STATUS menu, item 1, from the first menu of a freshly started program.
const std::string kSystemStatus = "<Right><Right><Enter>";

// Colours of the default set: "C" and 15/01/00/03.
constexpr int kNormal = 0x1F;
constexpr int kHighlight = 0x30;
constexpr int kHighlightSwapped = 0x03;

// The template with its number fields replaced, in order, by the given texts, which
// must be exactly as wide as their fields; "_x" prints x. The expected figures are
// written out by hand, so this only places them.
std::string Put(const std::string& templ, const std::vector<std::string>& fields) {
    std::string out;
    size_t next = 0;
    for (size_t i = 0; i < templ.size();) {
        const char c = templ[i];
        if (c == '_' && i + 1 < templ.size()) {
            out += templ[i + 1];
            i += 2;
            continue;
        }
        const bool starts = c == '#' || (c == '+' && i + 1 < templ.size() && templ[i + 1] == '#');
        if (!starts) {
            out += c;
            ++i;
            continue;
        }
        size_t end = i + 1;
        while (end < templ.size() &&
               (templ[end] == '#' || ((templ[end] == ',' || templ[end] == '.') &&
                                      end + 1 < templ.size() && templ[end + 1] == '#')))
            ++end;
        if (next >= fields.size()) throw std::logic_error("too few fields for " + templ);
        if (fields[next].size() != end - i)
            throw std::logic_error("field '" + fields[next] + "' does not fit " +
                                   templ.substr(i, end - i));
        out += fields[next++];
        i = end;
    }
    if (next != fields.size()) throw std::logic_error("too many fields for " + templ);
    return out;
}

std::string Padded(std::string s, size_t width) {
    s.resize(width, ' ');
    return s;
}

std::string Utf8(const std::string& cp437) { return platform::Cp437ToUtf8(cp437); }

// SALESCAP.DAT record 1 from the number texts of its eleven fields.
std::string SalesControl(const std::vector<std::string>& fields) {
    std::string record;
    for (size_t i = 0; i < fields.size(); ++i) record += Padded(fields[i], i < 3 ? 6 : 11);
    return record;
}

// The department figures of the store: number, name, today and month as number texts.
struct Department {
    int number;
    const char* name;
    const char* today;
    const char* month;
};
const Department kDepartments[] = {
    {1, "HARDWARE", " 125.5", " 1500.25"}, {2, "PAINT", " 0", " 0"},
    {11, "LUMBER", " 0", " 99999.75"},     {20, "TOYS", " 10", " 20"},
    {25, "GARDEN", " .75", " .75"},        {33, "", " 0", " 5"},
    {41, "SEASONAL", " 3", " 45"},         {55, "PET SUPPLIES", "-12.5", " 300"},
    {60, "AUTOMOTIVE", " 7.25", " 7.25"},
};

// A synthetic store of 12 items with its figure files replaced by known ones:
//   index N 13, D 3 (items 13 - 3 - 1 = 9); cost 1,234,567.89, retail 2,000,000,
//   on order 1,500.50 (markup 38.27..); invoices 20, posted 14, unposted 6;
//   department sales today 134.00, month 101,878.00.
void MakeKnownStore(scenario::DataDir& dir, const frame::SetupValues& setup) {
    testshop::Shop(dir).settings([&](frame::SetupValues& v) { v = setup; }).synthetic(12, 7);

    // Three of the twelve index entries terminated.
    std::string index = " 13  3 \r\n";
    const std::string old = dir.read("STOCKDEX.DAT");
    size_t at = old.find("\r\n") + 2;
    for (int position = 1; position <= 12; ++position) {
        size_t end = old.find("\r\n", at);
        std::string line = old.substr(at, end - at);
        if (position == 4 || position == 7 || position == 12) line[0] = '-';
        index += line + "\r\n";
        at = end + 2;
    }
    dir.write("STOCKDEX.DAT", index);
    dir.write("STOCKCAP.DAT", " 1234567.89  2000000  1500.5 \r\n");
    dir.write("SALESCAP.DAT", SalesControl({" 40", " 21", " 15", " 3000.25", " 247.52", " 1000.75",
                                            " 4248.52", " 2000", " 165", " 600.5", " 2765.5"}));
    std::string names, sales;
    for (int d = 1; d <= 60; ++d) {
        const Department* found = nullptr;
        for (const Department& k : kDepartments)
            if (k.number == d) found = &k;
        names += std::string(found ? found->name : "") + "\r\n";
        sales += found ? std::string(found->today) + "  " + found->month + " \r\n" : " 0  0 \r\n";
    }
    dir.write("SALEDEPT.DAT", names);
    dir.write("SALESSUM.DAT", sales);
}

frame::SetupValues WithReceiptPrinter(int j) {
    frame::SetupValues v = frame::DefaultSetupValues();
    if (j) v.DeviceSettings[j] = 1;
    return v;
}

class SystemStatus : public ::testing::Test {
  protected:
    void SetUp() override { MakeKnownStore(dir, frame::DefaultSetupValues()); }
    scenario::RunResult run(const std::string& keys, const std::vector<std::string>& env = {}) {
        return scenario::Run(dir, "buybook", kSystemStatus + keys, env);
    }
    scenario::DataDir dir;
};

// Every figure of the summary screen at its row and column, in its colours.
TEST_F(SystemStatus, SummaryScreenFigures) {
    auto r = run("<Snap><Esc><Snap><Esc>");
    ASSERT_GE(r.screens.size(), 2u) << r.err;
    const ScreenDump& d = r.screens[0];

    EXPECT_EQ(d.row(1), Padded(std::string(23, ' ') + " KANTELO ", 80));
    EXPECT_EQ(d.attr(1, 1), kHighlight);
    EXPECT_EQ(d.attr(1, 80), kHighlight);
    EXPECT_EQ(d.row(2),
              Utf8(std::string(29, '\xDD') + " SYSTEM STATUS REPORT " + std::string(29, '\xDE')));
    EXPECT_EQ(d.attr(2, 1), kNormal);
    EXPECT_EQ(d.row(22), Utf8(std::string(80, '\xDF')));
    EXPECT_EQ(d.attr(22, 40), kHighlightSwapped);

    const std::vector<std::pair<int, std::string>> rows = {
        {4, "INVENTORY                                           TOTALS"},
        {5, Put("TOTAL INVENTORY ITEMS                                #####", {"    9"})},
        {6, Put("TOTAL TERMINATIONS IN FILE                           #####", {"    3"})},
        {7, Put("TOTAL INVENTORY COST                        $##,###,###.##", {" 1,234,567.89"})},
        {8, Put("TOTAL RETAIL VALUE                          $##,###,###.##", {" 2,000,000.00"})},
        {9, Put("TOTAL BALANCED MARKUP                               +###.#_%", {" +38.3"})},
        {10, Put("TOTAL COST OF ITEMS ORDERED                 $##,###,###.##", {"     1,500.50"})},
        {11, ""},
        {12, "   SALES                         TOTALS             POSTED            UNPOSTED"},
        {13, Put("TOTAL INVOICES                    #####              #####               #####",
                 {"   20", "   14", "    6"})},
        {14, Put("TOTAL TAXABLE SALES      $##,###,###.##     $##,###,###.##      $##,###,###.##",
                 {"     3,000.25", "     2,000.00", "     1,000.25"})},
        {15, Put("TOTAL NON-TAXABLE SALES  $##,###,###.##     $##,###,###.##      $##,###,###.##",
                 {"     1,000.75", "       600.50", "       400.25"})},
        {16, Put("TOTAL SALES              $##,###,###.##     $##,###,###.##      $##,###,###.##",
                 {"     4,001.00", "     2,600.50", "     1,400.50"})},
        {17, Put("TOTAL SALES TAX          $##,###,###.##     $##,###,###.##      $##,###,###.##",
                 {"       247.52", "       165.00", "        82.52"})},
        {18, Put("TOTAL INVOICED WITH TAX  $##,###,###.##     $##,###,###.##      $##,###,###.##",
                 {"     4,248.52", "     2,765.50", "     1,483.02"})},
    };
    for (const auto& [row, text] : rows) EXPECT_EQ(d.row(row), Padded(text, 80)) << "row " << row;
    EXPECT_EQ(d.attr(4, 1), kHighlight);
    EXPECT_EQ(d.attr(12, 1), kHighlight);
    EXPECT_EQ(d.attr(5, 1), kNormal);
    EXPECT_EQ(d.attr(13, 60), kNormal);
    EXPECT_EQ(d.text(23, 1, 63), "PRESS <ESC> TO RETURN TO MASTER MENU, <S> FOR DEPARTMENT SALES ");

    // Esc goes back to the menu; the report wrote nothing.
    EXPECT_EQ(r.screens[1].text(21, 20, 41), "         PURCHASE ORDER PROGRAM          ");
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(dir.exists("LPT1.PRN"));
}

// Keys other than S and Esc on the summary ask again; a small s opens the pages too.
TEST_F(SystemStatus, SummaryAsksAgainForOtherKeys) {
    auto r = run("X<Enter><PgDn><Snap>s<Snap><Esc><Esc>");
    ASSERT_GE(r.screens.size(), 2u) << r.err;
    EXPECT_EQ(r.screens[0].text(4, 1, 9), "INVENTORY");
    EXPECT_EQ(r.screens[1].text(1, 32, 16), "DEPARTMENT SALES");
    EXPECT_EQ(r.status, 0);
}

// One half of a department line: number, name, today, month (figures by hand).
std::string Cell(const char* number, const std::string& name, const char* today,
                 const char* month) {
    return std::string(number) + " " + Padded(name, 12) + " " + today + " " + month;
}
std::string Empty(int k) {
    std::string n = std::to_string(k);
    return Cell((n.size() < 2 ? " " + n : n).c_str(), "", "      0.00", "      0.00");
}
std::string BoxLine(const std::string& inside) { return Utf8("\xBA") + inside + Utf8("\xBA"); }
std::string DepartmentLine(const std::string& left, const std::string& right) {
    return BoxLine(" " + left + "  " + right + " ");
}

// The expected rows 6 to 15 of a page from its non-empty cells.
std::vector<std::string> PageRows(int page, const std::vector<std::pair<int, std::string>>& cells) {
    std::vector<std::string> rows;
    for (int k = 20 * page - 19; k <= 20 * page - 10; ++k) {
        std::string left = Empty(k), right = Empty(k + 10);
        for (const auto& [n, text] : cells) {
            if (n == k) left = text;
            if (n == k + 10) right = text;
        }
        rows.push_back(DepartmentLine(left, right));
    }
    return rows;
}

// A line of the box: a corner or junction, 78 fill characters (CP437), and its other end.
std::string Rule(char left, char fill, char right) {
    std::string s(1, left);
    s.append(78, fill);
    s += right;
    return Utf8(s);
}

void ExpectPage(const ScreenDump& d, int page, const std::vector<std::string>& rows) {
    SCOPED_TRACE("page " + std::to_string(page));
    EXPECT_EQ(d.row(1), Padded(std::string(31, ' ') + "DEPARTMENT SALES", 80));
    EXPECT_EQ(d.attr(1, 1), kHighlight);
    EXPECT_EQ(d.trimmedRow(2), "");
    // "PAGE" and the page number over the top line from column 70.
    std::string top(1, '\xC9');
    top.append(68, '\xCD');
    top += "PAGE ";
    top += std::to_string(page);
    top += ' ';
    top.append(3, '\xCD');
    top += '\xBB';
    EXPECT_EQ(d.row(3), Utf8(top));
    EXPECT_EQ(
        d.row(4),
        BoxLine(" NO. DEPARTMENT      TODAY      MONTH   NO. DEPARTMENT      TODAY      MONTH  "));
    EXPECT_EQ(d.row(5), Rule('\xCC', '\xCD', '\xB9'));
    for (int i = 0; i < 10; ++i) EXPECT_EQ(d.row(6 + i), rows[i]) << "row " << 6 + i;
    EXPECT_EQ(d.row(16),
              BoxLine(Put(
                  "   TOTALS                                               ###,###.## ###,###.## ",
                  {"    134.00", "101,878.00"})));
    EXPECT_EQ(d.row(17), Rule('\xC8', '\xCD', '\xBC'));
    EXPECT_EQ(d.attr(6, 1), kNormal);
    for (int row = 18; row <= 22; ++row) EXPECT_EQ(d.trimmedRow(row), "") << row;
    EXPECT_EQ(d.text(23, 1, 73),
              "PRESS <ESC> TO RETURN, <H> FOR HARDCOPY, <PGUP> LAST SCREEN, <PGDN> NEXT ");
}

// The three pages of twenty departments: PgUp on page 1 and PgDn on page 3 stay;
// departments without sales are shown all the same.
TEST_F(SystemStatus, DepartmentPagesTurnAndStop) {
    auto r = run("S<Snap><PgUp><Snap><PgDn><Snap><PgDn><Snap><PgDn><Snap><PgUp><Snap><Esc><Esc>");
    ASSERT_GE(r.screens.size(), 6u) << r.err;
    const auto page1 = PageRows(1, {{1, Cell(" 1", "HARDWARE", "    125.50", "  1,500.25")},
                                    {2, Cell(" 2", "PAINT", "      0.00", "      0.00")},
                                    {11, Cell("11", "LUMBER", "      0.00", " 99,999.75")},
                                    {20, Cell("20", "TOYS", "     10.00", "     20.00")}});
    const auto page2 = PageRows(2, {{25, Cell("25", "GARDEN", "      0.75", "      0.75")},
                                    {33, Cell("33", "", "      0.00", "      5.00")}});
    const auto page3 = PageRows(3, {{41, Cell("41", "SEASONAL", "      3.00", "     45.00")},
                                    {55, Cell("55", "PET SUPPLIES", "    -12.50", "    300.00")},
                                    {60, Cell("60", "AUTOMOTIVE", "      7.25", "      7.25")}});
    ExpectPage(r.screens[0], 1, page1);
    ExpectPage(r.screens[1], 1, page1);
    ExpectPage(r.screens[2], 2, page2);
    ExpectPage(r.screens[3], 3, page3);
    ExpectPage(r.screens[4], 3, page3);
    ExpectPage(r.screens[5], 2, page2);
    // Without a receipt printer row 24 stays empty.
    EXPECT_EQ(r.screens[0].trimmedRow(24), "");
    EXPECT_EQ(r.status, 0);
}

// The line-printer copy of the known store as the printer receives it.
std::string ExpectedLinePrinterCopy() {
    const std::vector<std::string> lines = {
        "03-15-2024" + std::string(18, ' ') + " SYSTEM STATUS REPORT " + std::string(19, ' ') +
            "09:30:00",
        "INVENTORY                              TOTALS                                   ",
        Put("TOTAL INVENTORY ITEMS                  $##,###", {"     9"}),
        Put("TOTAL TERMINATIONS IN FILE             $##,###", {"     3"}),
        Put("TOTAL INVENTORY COST            $##,###,###.##", {" 1,234,567.89"}),
        Put("TOTAL RETAIL VALUE              $##,###,###.##", {" 2,000,000.00"}),
        "TOTAL BALANCED MARKUP :" + std::string(14, ' ') + " +38.3%",
        Put("TOTAL COST OF ITEMS ORDERED     $##,###,###.##", {"     1,500.50"}),
        "",
        "SALES                             TOTALS           POSTED           UNPOSTED    ",
        Put("TOTAL INVOICES                     ##,###            ##,###              ##,###",
            {"    20", "    14", "     6"}),
        Put("TOTAL TAXABLE SALES        $##,###,###.##    $##,###,###.##      $##,###,###.##",
            {"     3,000.25", "     2,000.00", "     1,000.25"}),
        Put("TOTAL NON-TAXABLE SALE     $##,###,###.##    $##,###,###.##      $##,###,###.##",
            {"     1,000.75", "       600.50", "       400.25"}),
        Put("TOTAL TOTAL SALES          $##,###,###.##    $##,###,###.##      $##,###,###.##",
            {"     4,001.00", "     2,600.50", "     1,400.50"}),
        Put("TOTAL SALES TAX            $##,###,###.##    $##,###,###.##      $##,###,###.##",
            {"       247.52", "       165.00", "        82.52"}),
        Put("TOTAL INVOICES WITH TAX    $##,###,###.##    $##,###,###.##      $##,###,###.##",
            {"     4,248.52", "     2,765.50", "     1,483.02"}),
        "",
        // The heading runs past column 48, so the second part starts a new line there.
        std::string(20, ' ') + "  D E P A R T M E N T   T O T A L S  ",
        std::string(47, ' ') + "TODAY     FOR MONTH",
        "   DEPARTMENT    1     HARDWARE           $    125.50   $  1,500.25",
        "   DEPARTMENT   11     LUMBER             $      0.00   $ 99,999.75",
        "   DEPARTMENT   20     TOYS               $     10.00   $     20.00",
        "   DEPARTMENT   25     GARDEN             $      0.75   $      0.75",
        "   DEPARTMENT   33                        $      0.00   $      5.00",
        "   DEPARTMENT   41     SEASONAL           $      3.00   $     45.00",
        "   DEPARTMENT   55     PET SUPPLIES       $    -12.50   $    300.00",
        "   DEPARTMENT   60     AUTOMOTIVE         $      7.25   $      7.25",
        "           TOTALS                         $    134.00   $101,878.00",
        "\x0C",
    };
    std::string bytes;
    for (const auto& l : lines) bytes += l + "\r\n";
    return bytes;
}

// H on a department page prints the whole report on LPT1 (the default target, a file
// in the data directory) and returns to the menu; department 2, without sales, is left
// out. SHELVIO_LPT1 sends the same bytes elsewhere.
TEST_F(SystemStatus, LinePrinterCopyByteForByte) {
    auto r = run("S<PgDn>H<Snap><Esc>");
    ASSERT_GE(r.screens.size(), 1u) << r.err;
    EXPECT_EQ(r.screens[0].text(21, 20, 41), "         PURCHASE ORDER PROGRAM          ");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(dir.read("LPT1.PRN"), ExpectedLinePrinterCopy());

    dir.remove("LPT1.PRN");
    auto elsewhere = run("s<PgDn><PgDn>h<Esc>", {"SHELVIO_LPT1=file:STATUS.PRN"});
    EXPECT_EQ(elsewhere.status, 0) << elsewhere.err;
    EXPECT_EQ(dir.read("STATUS.PRN"), ExpectedLinePrinterCopy());
    EXPECT_FALSE(dir.exists("LPT1.PRN"));
    EXPECT_FALSE(dir.exists("COM1.OUT"));
}

// R does nothing without a receipt printer: the page stays and H still prints.
TEST_F(SystemStatus, ReceiptKeyIgnoredWithoutReceiptPrinter) {
    auto r = run("S<Snap>R<Snap>rH<Esc>");
    ASSERT_GE(r.screens.size(), 2u) << r.err;
    EXPECT_EQ(r.screens[1].lines, r.screens[0].lines);
    EXPECT_FALSE(dir.exists("COM1.OUT"));
    EXPECT_FALSE(dir.exists("COM2.OUT"));
    EXPECT_EQ(dir.read("LPT1.PRN"), ExpectedLinePrinterCopy());
    EXPECT_EQ(r.status, 0);
}

std::string ExpectedReceiptCopy() {
    const std::vector<std::string> lines = {
        "03-15-2024" + std::string(19, ' ') + "09:30:00",
        "          SYSTEM STATUS REPORT",
        "",
        Put("TOTAL INVENTORY ITEMS            ##,###", {"     9"}),
        "",
        Put("TOTAL TERMINATIONS IN FILE       ##,###", {"     3"}),
        "",
        Put("TOTAL INVENTORY COST     $##,###,###.##", {" 1,234,567.89"}),
        "",
        Put("TOTAL RETAIL VALUE       $##,###,###.##", {" 2,000,000.00"}),
        "",
        Put("TOTAL BALANCED MARKUP          +###.#_%", {" +38.3"}),
        "",
        Put("COST OF ITEMS ORDERED    $##,###,###.##", {"     1,500.50"}),
        "",
        "",
        "SALES          MONTHLY TOTALS     TODAY",
        Put("INVOICES              ##,###     ##,###", {"    20", "     6"}),
        "",
        Put("TAXABLE SALES     ###,###.## ###,###.##", {"  3,000.25", "  1,000.25"}),
        "",
        Put("NON-TAXABLE SALE  ###,###.## ###,###.##", {"  1,000.75", "    400.25"}),
        "",
        Put("TOTAL SALES       ###,###.## ###,###.##", {"  4,001.00", "  1,400.50"}),
        "",
        Put("SALES TAX         ###,###.## ###,###.##", {"    247.52", "     82.52"}),
        "",
        Put("INVOICES WITH TAX ###,###.## ###,###.##", {"  4,248.52", "  1,483.02"}),
        "",
        "",
        "   D E P A R T M E N T   T O T A L S",
        "",
        "                    TODAY     FOR MONTH",
        " 1 HARDWARE     $    125.50 $  1,500.25",
        "",
        "11 LUMBER       $      0.00 $ 99,999.75",
        "",
        "20 TOYS         $     10.00 $     20.00",
        "",
        "25 GARDEN       $      0.75 $      0.75",
        "",
        "33              $      0.00 $      5.00",
        "",
        "41 SEASONAL     $      3.00 $     45.00",
        "",
        "55 PET SUPPLIES $    -12.50 $    300.00",
        "",
        "60 AUTOMOTIVE   $      7.25 $      7.25",
        "",
        " TOTALS         $    134.00 $101,878.00",
    };
    std::string bytes;
    for (const auto& l : lines) bytes += l + "\n\r";
    for (int i = 0; i < 10; ++i) bytes += "\n\r";
    return bytes;
}

// With a receipt printer on a serial port (J6 for COM1, J7 for COM2) row 24 offers it
// and R prints the 40-column copy there, every line with its extra line feed.
TEST(SystemStatusReceipt, FortyColumnCopyOnTheConfiguredPort) {
    for (int j : {6, 7}) {
        SCOPED_TRACE(std::string("J").append(std::to_string(j)));
        scenario::DataDir dir;
        MakeKnownStore(dir, WithReceiptPrinter(j));
        auto r = scenario::Run(dir, "buybook", kSystemStatus + "S<Snap>r<Snap><Esc>");
        ASSERT_GE(r.screens.size(), 2u) << r.err;
        EXPECT_EQ(r.screens[0].text(24, 1, 51),
                  "TYPE <R> FOR HARDCOPY ON 40 COLUMN RECEIPT PRINTER ");
        EXPECT_EQ(r.screens[1].text(21, 20, 41), "         PURCHASE ORDER PROGRAM          ");
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(dir.read(j == 6 ? "COM1.OUT" : "COM2.OUT"), ExpectedReceiptCopy());
        EXPECT_FALSE(dir.exists(j == 6 ? "COM2.OUT" : "COM1.OUT"));
        EXPECT_FALSE(dir.exists("LPT1.PRN"));
    }
}

// A fresh system: no items, no invoices, zero totals; retail 0 shows +0.0 % on the
// screen and a blank markup on the printed copy, which lists no department.
TEST(SystemStatusFresh, ZerosAndBlankMarkup) {
    scenario::DataDir dir;
    testshop::Shop(dir).settings();
    dir.write("STOCKDEX.DAT", " 1  0 \r\n");
    dir.write("STOCKCAP.DAT", " 0  0  0 \r\n");
    dir.write("SALESCAP.DAT",
              SalesControl({" 1", " 1", " 1", " 0", " 0", " 0", " 0", " 0", " 0", " 0", " 0"}));
    dir.write("STOCKDAT.DAT", "");
    dir.write("STOCKNUM.DAT", "");
    auto r = scenario::Run(dir, "margstat", kSystemStatus + "<Snap>S<Snap>H<Esc>");
    ASSERT_GE(r.screens.size(), 2u) << r.err;
    const ScreenDump& d = r.screens[0];
    EXPECT_EQ(d.trimmedRow(5),
              Put("TOTAL INVENTORY ITEMS                                #####", {"    0"}));
    EXPECT_EQ(d.trimmedRow(7),
              Put("TOTAL INVENTORY COST                        $##,###,###.##", {"         0.00"}));
    EXPECT_EQ(d.trimmedRow(9),
              Put("TOTAL BALANCED MARKUP                               +###.#_%", {"  +0.0"}));
    EXPECT_EQ(d.trimmedRow(13),
              Put("TOTAL INVOICES                    #####              #####               #####",
                  {"    0", "    0", "    0"}));
    EXPECT_EQ(d.trimmedRow(16),
              Put("TOTAL SALES              $##,###,###.##     $##,###,###.##      $##,###,###.##",
                  {"         0.00", "         0.00", "         0.00"}));
    // Missing department files: every department empty, shown all the same.
    EXPECT_EQ(r.screens[1].row(6), DepartmentLine(Empty(1), Empty(11)));

    const std::string printed = dir.read("LPT1.PRN");
    EXPECT_NE(printed.find("\r\nTOTAL BALANCED MARKUP :" + std::string(14, ' ') + "      %\r\n"),
              std::string::npos);
    const std::string tail =
        std::string(47, ' ') + "TODAY     FOR MONTH\r\n" +
        "           TOTALS                         $      0.00   $      0.00\r\n\x0C\r\n";
    ASSERT_GE(printed.size(), tail.size());
    EXPECT_EQ(printed.substr(printed.size() - tail.size()), tail);
    EXPECT_EQ(r.status, 0);
}

// A printer that fails inside the report abandons it under the menu entry's trap: the
// message, then the menu again, and the program goes on.
TEST_F(SystemStatus, FailingPrinterReturnsToTheMenu) {
    auto r = run("S<PgDn>H<Snap><Enter><Snap><Enter><Snap><Esc><Esc>", {"SHELVIO_LPT1=fail:1:27"});
    ASSERT_GE(r.screens.size(), 3u) << r.err;
    EXPECT_EQ(r.screens[0].text(23, 1, 54),
              "ERROR CODE 27 " + Padded("OUT OF PAPER", 22) + " OCCURRED ON LINE ");
    EXPECT_FALSE(r.screens[0].contains("Check printer"));
    EXPECT_EQ(r.screens[1].text(21, 20, 41), "         PURCHASE ORDER PROGRAM          ");
    // The menu reopened on SYSTEM STATUS: Enter runs the report again.
    EXPECT_EQ(r.screens[2].text(4, 1, 9), "INVENTORY");
    EXPECT_EQ(r.status, 0);
}

}  // namespace

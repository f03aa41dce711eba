#include "listbank/inventory_recap.h"

#include <array>

#include "frame/text/number_text.h"
#include "frame/ui/field_keys.h"
#include "frame/ui/prompts.h"
#include "frame/ui/screen_frame.h"
#include "listbank/report_engine.h"

namespace listbank {
namespace {

using frame::kDepartments;

// The sums are kept in doubles: a store of 20,000 items loses no cents.
struct RecapTotals {
    double StockNumberCount = 0, ItemsInInventory = 0, OnSaleCount = 0, OutOfStockCount = 0;
    double OnOrderQuantity = 0, OnOrderCost = 0;
    double MonthQuantity = 0, MonthCost = 0, MonthRetail = 0;
    double YearQuantity = 0, YearCost = 0, YearRetail = 0;
    double InventoryCost = 0, InventoryRetail = 0;
    std::array<double, kDepartments + 1> DepartmentOnHand{}, DepartmentMonthSold{},
        DepartmentYearSold{}, DepartmentCost{}, DepartmentRetail{};
    double MatchedMonthCost = 0, MatchedMonthRetail = 0, MatchedYearCost = 0, MatchedYearRetail = 0;
    bool HasMarkup() const { return InventoryRetail > 0 && InventoryCost > 0; }
};

std::string Fmt(std::string_view templ, std::initializer_list<frame::TemplateValue> values) {
    return frame::FormatWithTemplate(templ, values);
}

std::string Pad(std::string text, size_t width) {
    text.resize(width, ' ');
    return text;
}

// The department of a stock record's name: the first of 1..59 whose name, blank-padded to
// 12, equals it; an empty name never matches. 0 when none.
int DepartmentOf(const ReportContext& rc, const std::string& departmentName) {
    for (int d = 1; d <= kDepartments - 1; ++d) {
        const std::string& name = rc.departments.DepartmentNames[d];
        if (name.find_first_not_of(' ') == std::string::npos) continue;
        if (frame::PadKey(name, 12) == frame::PadKey(departmentName, 12)) return d;
    }
    return 0;
}

// False when "/" ended the scan.
bool Scan(ReportContext& rc, RecapTotals& t) {
    frame::NormalColours(rc);
    frame::ClearScreen(rc);
    const std::string rule(38, '\xCD');
    frame::PrintAt(rc, 6, 20, "\xC9" + rule + "\xBB");
    for (int row = 7; row <= 13; ++row) {
        std::string inner(38, ' ');
        if (row == 8) inner = "      RUNNING TOTALS ON INVENTORY     ";
        if (row == 10) inner = "     TYPE THE </> KEY TO TERMINATE    ";
        if (row == 12) inner = "        SCANNING                      ";
        frame::PrintAt(rc, row, 20, "\xBA" + inner + "\xBA");
    }
    frame::PrintAt(rc, 14, 20, "\xC8" + rule + "\xBC");
    auto items = MakeItemSource(rc);
    while (items->Next()) {
        if (items->Record() > 0) {
            ReadItem(rc, items->Record());
            const frame::StockRecord& s = rc.stockState.stock;
            frame::PrintAt(rc, 12, 38, Fmt("\\          \\", {rc.stockState.StockNumber}));
            const float onHand = OnHand(s);
            const double month = s.MonthToDateQuantitySold, year = s.YearToDateQuantitySold;
            const double cost = s.AverageCost, retail = s.RetailPrice;
            t.StockNumberCount += 1;
            t.ItemsInInventory += onHand;
            if (s.SalePrice != 0) t.OnSaleCount += 1;
            if (onHand < 1) t.OutOfStockCount += 1;
            t.OnOrderQuantity += s.QuantityOnOrder;
            t.OnOrderCost += static_cast<double>(s.QuantityOnOrder) * cost;
            t.MonthQuantity += month;
            t.MonthCost += month * cost;
            t.MonthRetail += month * retail;
            t.YearQuantity += year;
            t.YearCost += year * cost;
            t.YearRetail += year * retail;
            t.InventoryCost += onHand * cost;
            t.InventoryRetail += onHand * retail;
            if (const int d = DepartmentOf(rc, s.DepartmentName); d > 0) {
                t.DepartmentOnHand[d] += onHand;
                t.DepartmentCost[d] += onHand * cost;
                t.DepartmentMonthSold[d] += month;
                t.DepartmentYearSold[d] += year;
                t.DepartmentRetail[d] += onHand * retail;
                t.MatchedMonthCost += month * cost;
                t.MatchedMonthRetail += month * retail;
                t.MatchedYearCost += year * cost;
                t.MatchedYearRetail += year * retail;
            }
        }
        if (StopKeyPressed(rc, '/')) return false;
    }
    return true;
}

// The recap lines 6 to 19 without their box, in screen order; "" for a blank line.
std::vector<std::string> RecapLines(const RecapTotals& t) {
    std::vector<std::string> lines = {
        Fmt(" TOTAL STOCK NUMBERS                ##,###", {t.StockNumberCount}),
        Fmt(" TOTAL ITEMS IN INVENTORY       ##,###,###", {t.ItemsInInventory}),
        Fmt(" TOTAL STOCK NUMBERS ON SALE        ##,###", {t.OnSaleCount}),
        Fmt(" TOTAL STOCK NUMBERS OUT OF STOCK   ##,###", {t.OutOfStockCount}),
        Fmt(" TOTAL ITEMS ON ORDER               ##,###  $##,###,###.##",
            {t.OnOrderQuantity, t.OnOrderCost}),
        "",
        Fmt(" MONTH TO DATE QUANTITIES SOLD      ##,###  $##,###,###.##  $##,###,###.##",
            {t.MonthQuantity, t.MonthCost, t.MonthRetail}),
        Fmt(" YEAR TO DATE QUANTITIES SOLD       ##,###  $##,###,###.##  $##,###,###.##",
            {t.YearQuantity, t.YearCost, t.YearRetail}),
        "",
        Fmt(" TOTAL AVERAGE COST OF INVENTORY            $##,###,###.##", {t.InventoryCost}),
        Fmt(" TOTAL RETAIL VALUE OF INVENTORY                            $##,###,###.##",
            {t.InventoryRetail}),
    };
    return lines;
}

std::string MarkupLine(const RecapTotals& t) {
    return Fmt(
        " TOTAL MARKUP (RETAIL OVER COST)            ###,###.##%     $##,###,###.##",
        {(t.InventoryRetail / t.InventoryCost - 1) * 100, t.InventoryRetail - t.InventoryCost});
}

std::string GrossProfitLine(const RecapTotals& t) {
    return Fmt(" TOTAL GROSS PROFIT                         ###,###.##%",
               {(t.InventoryRetail - t.InventoryCost) * 100 / t.InventoryRetail});
}

std::string BoxLine(std::string_view text) {
    return " \xBA" + Pad(std::string(text), 76) + "\xBA ";
}

void ShowRecapScreen(ReportContext& rc, const RecapTotals& t) {
    frame::NormalColours(rc);
    frame::ClearScreen(rc);
    frame::SwappedColours(rc);
    std::vector<std::string> rows = {
        " \xC9" + std::string(76, '\xCD') + "\xBB ",
        BoxLine("                   RECAP TOTALS FROM INVENTORY SCANNED                      "),
        BoxLine(""),
        BoxLine("                                   QUANTITIES       COST           RETAIL   "),
        BoxLine(""),
    };
    for (const std::string& line : RecapLines(t)) rows.push_back(BoxLine(line));
    rows.push_back(BoxLine(""));
    if (t.HasMarkup()) {
        rows.push_back(BoxLine(MarkupLine(t)));
        rows.push_back(BoxLine(GrossProfitLine(t)));
    }
    rows.push_back(BoxLine(""));
    rows.push_back(" \xC8" + std::string(76, '\xCD') + "\xBC ");
    for (size_t i = 0; i < rows.size(); ++i)
        frame::PrintAt(rc, static_cast<int>(i) + 1, 1, rows[i]);
    frame::NormalColours(rc);
}

const char* const kDepartmentLine =
    " ##   \\          \\  ###,###   ###,###   ###,###  ##,###,###.##  ##,###,###.## ";

std::string DepartmentLine(const ReportContext& rc, const RecapTotals& t, int d) {
    return Fmt(kDepartmentLine, {d, rc.departments.DepartmentNames[d], t.DepartmentOnHand[d],
                                 t.DepartmentMonthSold[d], t.DepartmentYearSold[d],
                                 t.DepartmentCost[d], t.DepartmentRetail[d]});
}

struct GrandTotals {
    double onHand = 0, month = 0, year = 0, cost = 0, retail = 0;
};

GrandTotals SumDepartments(const RecapTotals& t) {
    GrandTotals g;
    for (int d = 1; d <= kDepartments; ++d) {
        g.onHand += t.DepartmentOnHand[d];
        g.month += t.DepartmentMonthSold[d];
        g.year += t.DepartmentYearSold[d];
        g.cost += t.DepartmentCost[d];
        g.retail += t.DepartmentRetail[d];
    }
    return g;
}

std::string TotalsLine(const GrandTotals& g) {
    return Fmt(" TOTALS             ###,###   ###,###   ###,###  ##,###,###.##  ##,###,###.## ",
               {g.onHand, g.month, g.year, g.cost, g.retail});
}

void PrintHardCopy(ReportContext& rc, const RecapTotals& t) {
    PrinterSink out(rc);
    const std::string blanks(77, ' ');
    out.EmptyLine();
    out.EmptyLine();
    out.Line("                    RECAP TOTALS FROM INVENTORY SCANNED                      ");
    out.Line(blanks);
    out.Line("                                    QUANTITIES       COST           RETAIL   ");
    out.Line(blanks);
    const std::vector<std::string> lines = RecapLines(t);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;  // the blank lines of the screen become these below
        out.Line(" " + Pad(lines[i], 76));
        if (i == 4 || i == 7 || i == 10) out.Line(blanks);
    }
    if (t.HasMarkup()) {
        out.Line(" " + Pad(MarkupLine(t), 76));
        out.Line(" " + Pad(GrossProfitLine(t), 76));
        out.EmptyLine();
        out.Line(std::string(79, '='));
        out.EmptyLine();
        out.Line("                         RECAP TOTALS ON DEPARTMENTS");
        out.Line("      DEPARTMENT    ON HAND  MTD SOLD  YTD SOLD   AVERAGE COST   RETAIL PRICE ");
        out.Line("                      QTY.     QTY.       QTY.   (QTY. ON HAND) (QTY. ON HAND)");
        out.Line(std::string(79, '='));
        for (int d = 1; d <= kDepartments; ++d) out.Line(DepartmentLine(rc, t, d));
        out.Line(TotalsLine(SumDepartments(t)));
        out.EmptyLine();
        out.Format(" TOTAL COST OF QUANTITIES SOLD MTD               ##,###,###.##",
                   {t.MatchedMonthCost})
            .EndLine();
        out.Format(" TOTAL RETAIL OF QUANTITIES SOLD MTD             ##,###,###.##",
                   {t.MatchedMonthRetail})
            .EndLine();
        out.EmptyLine();
        out.Format(" TOTAL COST OF QUANTITIES SOLD YTD               ##,###,###.##",
                   {t.MatchedYearCost})
            .EndLine();
        out.Format(" TOTAL RETAIL OF QUANTITIES SOLD YTD             ##,###,###.##",
                   {t.MatchedYearRetail})
            .EndLine();
    }
    out.FormFeed();
}

void ShowDepartmentScreen(ReportContext& rc, const RecapTotals& t, int page) {
    frame::NormalColours(rc);
    frame::ClearScreen(rc);
    frame::SwappedColours(rc);
    std::string top = "\xC9" + std::string(78, '\xCD') + "\xBB";
    top.replace(26, 29, " RECAP TOTALS ON DEPARTMENTS ");
    frame::PrintAt(rc, 1, 1, top);
    frame::PrintAt(
        rc, 2, 1,
        "\xBA      DEPARTMENT    ON HAND  MTD SOLD  YTD SOLD   AVERAGE COST   RETAIL PRICE \xBA");
    int row = 3;
    for (int d = 20 * page - 19; d <= 20 * page; ++d)
        frame::PrintAt(rc, row++, 1, "\xBA" + Pad(DepartmentLine(rc, t, d), 78) + "\xBA");
    frame::NormalColours(rc);
    frame::PrintAt(rc, row++, 1, "\xBA" + Pad(TotalsLine(SumDepartments(t)), 78) + "\xBA");
    frame::SwappedColours(rc);
    frame::PrintAt(rc, row, 1, "\xC8" + std::string(78, '\xCD') + "\xBC");
    frame::PrintAt(rc, 1, 70, "PAGE" + frame::NumberText(static_cast<int32_t>(page)) + " ");
    frame::NormalColours(rc);
}

constexpr char kEscape = 27;

// One key through the module's editor, which takes no printable characters: the letter
// of a two-byte key, kEscape for Esc, '\0' for anything else.
char ReadFunctionKey(ReportContext& rc) {
    frame::AskTextWith(rc, 0, frame::FieldEditorOptions{});
    if (rc.field.EscapeFlag == 1) return kEscape;
    return frame::ExtendedKeyOf(rc.field);
}

}  // namespace

void InventoryRecap(ReportContext& rc) {
    RecapTotals t;
    if (!Scan(rc, t)) return;
    enum class Screen { Recap, Departments } screen = Screen::Recap;
    int page = 1;
    for (;;) {
        if (screen == Screen::Recap) {
            ShowRecapScreen(rc, t);
            for (;;) {
                frame::ClearRow24(rc);
                frame::Print(
                    rc,
                    "TYPE <F1> FOR HARD COPY, <F2> DEPARTMENT TOTALS, <ESC> TO RETURN TO MENU ");
                const char key = ReadFunctionKey(rc);
                if (key == kEscape) return;
                if (key == frame::keys::F1) {
                    PrintHardCopy(rc, t);
                    break;
                }
                if (key == frame::keys::F2) {
                    page = 1;
                    screen = Screen::Departments;
                    break;
                }
                frame::Beep(rc);
            }
        } else {
            ShowDepartmentScreen(rc, t, page);
            for (;;) {
                frame::ClearRow24(rc);
                frame::Print(
                    rc, "TYPE <F1> FOR PRINTER, <F2> FIRST SCREEN, <ESC> TO RETURN, <PGUP><PGDN> ");
                const char key = ReadFunctionKey(rc);
                if (key == kEscape || key == frame::keys::F2) {
                    screen = Screen::Recap;
                    break;
                }
                if (key == frame::keys::F1) {
                    PrintHardCopy(rc, t);
                    screen = Screen::Recap;
                    break;
                }
                if (key == frame::keys::PgUp || key == frame::keys::PgDn) {
                    if (key == frame::keys::PgUp && page > 1) --page;
                    if (key == frame::keys::PgDn && page < 3) ++page;
                    break;
                }
                frame::Beep(rc);
            }
        }
    }
}

}  // namespace listbank

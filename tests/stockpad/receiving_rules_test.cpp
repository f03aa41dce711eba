// The stock update of instant receiving, figure by figure, and the department editor's
// moves and name rule.
#include <gtest/gtest.h>

#include "stockpad/department_names.h"
#include "stockpad/receiving.h"

namespace {

// A case holds the stock before the receipt, the receipt itself and the figures wanted after it.
// The retail is the one input that may be ignored: it becomes the price at markup 0, while another
// markup prices the item from its new average cost.
struct ReceiptCase {
    const char* what;
    float onHand, averageCost, markup;
    float received, cost, retail;
    float wantOnHand, wantAverage, wantRetail;
};

// Both costs are weighted by the size of their quantities, whatever the sign: -5 at 2.00 and 5 at
// 4.00 give (10 + 20) / 10 = 3.00, although the quantity on hand comes to 0. With both quantities
// 0 there is nothing to divide by, so the old average stays.
TEST(ReceiveItemIntoStock, AverageCostCases) {
    const ReceiptCase cases[] = {
        {"10 at 2.00 and 10 at 3.00", 10, 2, 0, 10, 3, 4, 20, 2.5f, 4},
        {"3 at 1.00 and 1 at 2.00", 3, 1, 0, 1, 2, 4, 4, 1.25f, 4},
        {"3 at 1.00 and 1 at 1.99: 124.80 cut to 1.24", 3, 1, 0, 1, 1.99f, 4, 4, 1.24f, 4},
        {"oversold -5 at 2.00 and 5 at 4.00", -5, 2, 0, 5, 4, 4, 0, 3, 4},
        {"0 on hand and 0 received keeps the average", 0, 2.5f, 0, 0, 9, 4, 0, 2.5f, 4},
        {"0 and 0 with a markup keeps the retail's basis", 0, 2.5f, 1.5f, 0, 9, 4, 0, 2.5f, 3.75f},
        {"a markup of 1.5 recomputes the retail from 2.50", 10, 2, 1.5f, 10, 3, 4, 20, 2.5f, 3.75f},
        {"a negative receipt weighs by its size", 10, 2, 0, -10, 3, 4, 0, 2.5f, 4},
    };
    for (const ReceiptCase& c : cases) {
        frame::StockRecord s;
        s.QuantityOnHand = c.onHand;
        s.AverageCost = c.averageCost;
        s.MarkupFactor = c.markup;
        // These two values appear in no case, so a routine that touched the quantity on order or
        // the last cost would show up below.
        s.QuantityOnOrder = 7;
        s.LastCost = 1.1f;
        stockpad::ReceiveItemIntoStock(s, c.received, c.cost, c.retail);
        EXPECT_EQ(s.QuantityOnHand, c.wantOnHand) << c.what;
        EXPECT_EQ(s.AverageCost, c.wantAverage) << c.what;
        EXPECT_EQ(s.RetailPrice, c.wantRetail) << c.what;
        EXPECT_EQ(s.QuantityOnOrder, 7) << c.what;
        EXPECT_EQ(s.LastCost, 1.1f) << c.what;  // the caller sets the new last cost
    }
}

// The grid has 15 rows and 4 columns, numbered down the columns: department = (column - 1) x 15 +
// row, so {15, 2} is 30 and {1, 3} is 31. Up and Down run through all 60 and wrap at the ends.
// Left and Right go on to the neighbouring row, but in the first and last row they wrap within it.
TEST(DepartmentGrid, MovesAndWraps) {
    using stockpad::GridCell;
    using stockpad::GridMove;
    struct Case {
        GridCell from;
        GridMove move;
        GridCell to;
    };
    const Case cases[] = {
        {{15, 2}, GridMove::Down, {1, 3}},  // department 30 to 31
        {{1, 3}, GridMove::Up, {15, 2}},    // 31 back to 30
        {{15, 4}, GridMove::Down, {1, 1}}, {{1, 1}, GridMove::Up, {15, 4}},
        {{7, 4}, GridMove::Right, {8, 1}}, {{15, 4}, GridMove::Right, {15, 1}},
        {{7, 1}, GridMove::Left, {6, 4}},  {{1, 1}, GridMove::Left, {1, 4}},
        {{7, 2}, GridMove::Home, {1, 1}},  {{7, 2}, GridMove::End, {15, 4}},
        {{7, 2}, GridMove::Right, {7, 3}}, {{7, 2}, GridMove::Up, {6, 2}},
    };
    for (const Case& c : cases) {
        const GridCell got = stockpad::MoveInGrid(c.from, c.move);
        EXPECT_EQ(got, c.to) << c.from.row << "," << c.from.column << " -> " << got.row << ","
                             << got.column;
    }
}

// A comma ends an unquoted item when it is read back and a quote mark has a meaning of its own
// there, so names with either are refused, as is a leading blank.
TEST(DepartmentGrid, NamesThatReadBackAsTyped) {
    EXPECT_TRUE(stockpad::StorableDepartmentName("PAINT"));
    EXPECT_TRUE(stockpad::StorableDepartmentName("LAWN+GARDEN"));
    EXPECT_FALSE(stockpad::StorableDepartmentName("NUTS,BOLTS"));
    EXPECT_FALSE(stockpad::StorableDepartmentName("12\" TILE"));
    EXPECT_FALSE(stockpad::StorableDepartmentName(" PAINT"));
}

}  // namespace

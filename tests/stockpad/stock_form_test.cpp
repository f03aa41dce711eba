// The stock record form: the line editors and their rules (markup pricing, taxable
// flag, arrows, refused numbers), the computed figures beside the form, the department
// box, the confirmation prompt and the two windows in entry mode.
#include "stockpad/stock_form.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frame/data/stock_files.h"
#include "frame/store/data_store.h"
#include "frame/text/number_text.h"
#include "platform/headless_console.h"
#include "platform/runtime_error.h"
#include "stockpad/stock_windows.h"
#include "tests/data/data_fixture.h"

namespace {

using stockpad::StockpadContext;

class Form : public ::testing::Test {
  protected:
    scenario::DataDir dir;
    datatest::InDataDir here{dir.path()};
    std::unique_ptr<platform::HeadlessConsole> console;
    std::unique_ptr<StockpadContext> ctx;

    // A context in entry mode (menu 1, item 1) whose keyboard types the script.
    StockpadContext& Start(const std::string& script) {
        platform::HeadlessOptions options;
        options.script = script;
        console = std::make_unique<platform::HeadlessConsole>(options);
        ctx = std::make_unique<StockpadContext>(*console);
        stockpad::ReadStockpadTables(*ctx);
        ctx->ProgramDate = "03/15/96";
        stockpad::SetHistoryMonthLabels(*ctx);
        ctx->LastMenuNumber = 1;
        ctx->LastItemNumber = 1;
        ctx->FormMode = 0;
        ctx->stockState.StockRecordNumber = 1;
        return *ctx;
    }
    frame::StockRecord& stock() { return ctx->stockState.stock; }
    // Edits one line from the script; false when the line was asked again until the
    // script ran out.
    bool EditLine(int line, const std::string& script) {
        Start(script);
        return EditPrepared(line);
    }
    bool EditPrepared(int line) {
        ctx->FormLine = line;
        try {
            stockpad::EditStockFormLine(*ctx);
            return true;
        } catch (const platform::ProgramExit& exit) {
            EXPECT_EQ(exit.status, 3);
            return false;
        }
    }
    std::string Text(int row, int column, int length) {
        std::string out;
        for (int c = column; c < column + length; ++c)
            out += static_cast<char>(console->screen().at(row, c).ch);
        return out;
    }
};

// Line G: the markup factor prices the item from its average cost, rounded to cents
// only below 3200; 0 clears the price; an empty entry keeps both.
TEST_F(Form, MarkupFactorSetsTheRetailPrice) {
    struct Case {
        float averageCost;
        const char* typed;
        float factorAfter;
        const char* retailText;  // number text of the price stored
        const char* shown;       // the price on line 5's row
    } cases[] = {
        {10, "1.5", 1.5f, " 15", "     15.00"},
        {10.333f, "1.5", 1.5f, " 15.5", "     15.50"},
        {2000, "1.6", 1.6f, " 3200", "  3,200.00"},
        {2000.123f, "1.6", 1.6f, " 3200.197", "  3,200.20"},
        {1999.99f, "1.6", 1.6f, " 3199.98", "  3,199.98"},
        {10, "0", 0, " 0", "      0.00"},
        {10, "", 1.2f, " 12.34", "     12.34"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Start(std::string(c.typed) + "<Enter>");
        stock().AverageCost = c.averageCost;
        stock().MarkupFactor = 1.2f;
        stock().RetailPrice = 12.34f;
        ASSERT_TRUE(EditPrepared(stockpad::kLineG));
        EXPECT_EQ(stock().MarkupFactor, c.factorAfter);
        EXPECT_EQ(frame::NumberText(stock().RetailPrice), c.retailText);
        // The price is shown on line 5's row.
        EXPECT_EQ(Text(8, 31, 10), c.shown);
    }
}

// Line 4: in entry mode the average cost typed is also the last cost; in edit mode it
// is not. A markup factor reprices the item.
TEST_F(Form, AverageCostIsTheLastCostOnlyInEntryMode) {
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        Start("8<Enter>");
        ctx->FormMode = mode;
        stock().LastCost = 3;
        stock().MarkupFactor = 1.5f;
        ASSERT_TRUE(EditPrepared(4));
        EXPECT_EQ(stock().AverageCost, 8.0f);
        EXPECT_EQ(stock().LastCost, mode == 0 ? 8.0f : 3.0f);
        EXPECT_EQ(stock().RetailPrice, 12.0f);
        EXPECT_TRUE(ctx->totalsChanged);
    }
}

// Line E: Y or N in either case; an empty entry gives Y to an empty flag; another
// letter keeps a stored flag and asks again while the flag is neither Y nor N.
TEST_F(Form, TaxableFlag) {
    struct Case {
        const char* stored;
        const char* typed;
        bool accepted;
        const char* after;
    } cases[] = {
        {" ", "", true, "Y"},  {"N", "", true, "N"},   {"Y", "n", true, "N"}, {"N", "y", true, "Y"},
        {"N", "X", true, "N"}, {" ", "X", false, " "}, {"", "Q", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("stored '") + c.stored + "' typed '" + c.typed + "'");
        Start(std::string(c.typed) + "<Enter>");
        stock().Taxable = c.stored;
        EXPECT_EQ(EditPrepared(stockpad::kLineE), c.accepted);
        EXPECT_EQ(stock().Taxable, c.after);
    }
}

// Up and Down move between lines 1 and G and stop at both ends.
TEST_F(Form, ArrowsMoveBetweenLines) {
    struct Case {
        int line;
        const char* script;
        int lineAfter;
    } cases[] = {
        {1, "<Up>abc<Enter>", 1},
        {stockpad::kLineG, "<Down>2<Enter>", stockpad::kLineG},
        {5, "<Up>7<Enter>", 4},
        {5, "<Down><Down>7<Enter>", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        ASSERT_TRUE(EditLine(c.line, c.script));
        EXPECT_EQ(ctx->FormLine, c.lineAfter);
    }
    EXPECT_EQ(stock().SaleStartDate, "7");
}

// A function key on a line is no entry: the line is asked again and its value kept
// (its two bytes would otherwise be stored as text or read as 0).
TEST_F(Form, FunctionKeyOnALineIsAskedAgain) {
    ASSERT_TRUE(EditLine(1, "<F9>CUP<Enter>"));
    EXPECT_EQ(stock().Description1, "CUP");
    Start("<F5><Enter>");
    stock().QuantityOnHand = 7;
    ASSERT_TRUE(EditPrepared(3));
    EXPECT_EQ(stock().QuantityOnHand, 7.0f);
    EXPECT_FALSE(ctx->totalsChanged);
}

// A typed number beyond the single range cannot be stored: the line is asked again.
TEST_F(Form, NumberBeyondTheSingleRangeIsAskedAgain) {
    ASSERT_TRUE(EditLine(3, "9E99<Enter>5<Enter>"));
    EXPECT_EQ(stock().QuantityOnHand, 5.0f);
    EXPECT_FALSE(EditLine(5, "-9E99<Enter>"));
    EXPECT_EQ(stock().RetailPrice, 0.0f);
    // Text that is no number reads 0.
    ASSERT_TRUE(EditLine(6, "ABC<Enter>"));
    EXPECT_EQ(stock().SalePrice, 0.0f);
    // A markup that would price the item past the single range is refused as well.
    Start("1E30<Enter>");
    stock().AverageCost = 1e30f;
    EXPECT_FALSE(EditPrepared(stockpad::kLineG));
    EXPECT_EQ(stock().MarkupFactor, 0.0f);
}

// In entry mode Esc after typing asks the line again; Esc on an empty line is the
// caller's (the entry restarts).
TEST_F(Form, EscapeInEntryMode) {
    Start("ab<Esc>cd<Enter>");
    ctx->FormLine = 1;
    EXPECT_EQ(stockpad::EditStockFormLine(*ctx), stockpad::FormLineResult::Done);
    EXPECT_EQ(stock().Description1, "cd");
    Start("<Esc>");
    ctx->FormLine = 2;
    EXPECT_EQ(stockpad::EditStockFormLine(*ctx), stockpad::FormLineResult::Escaped);
}

TEST(GrossProfit, NearestWholePercentOrBlankAtNoPrice) {
    struct Case {
        float retail, cost;
        const char* text;
    } cases[] = {
        {0, 5, "      %"}, {20, 15, " +25.0%"},   {10, 15, " -50.0%"},
        {4, 0, "+100.0%"}, {200, 199, "  +0.0%"}, {200, 197, "  +2.0%"},  // halves to even
        {3, 2, " +33.0%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(stockpad::GrossProfitText(c.retail, c.cost), c.text) << c.retail << " " << c.cost;
    // A price near 0 against a large cost is shown as an overflowing field, not an error.
    EXPECT_EQ(stockpad::GrossProfitText(0.01f, 1000).substr(0, 1), "%");
}

// The figures beside the form.
TEST_F(Form, FiguresBesideTheForm) {
    Start("");
    frame::StockRecord& s = stock();
    s.QuantityOnHand = 12;
    s.AverageCost = 2.5f;
    s.RetailPrice = 4;
    s.SalePrice = 3.5f;
    s.ReorderLine = 20;
    s.QuantityOnOrder = 6;
    s.LastCost = 2.25f;
    s.MonthToDateQuantitySold = 7;
    s.YearToDateQuantitySold = 40;
    s.UnpostedQuantitySold = 2;
    ctx->search.StockNumberKey = "HAM-1";
    ctx->LastItemNumber = 2;
    stockpad::DrawEditModeTitle(*ctx);
    stockpad::ShowFormFigures(*ctx);
    EXPECT_EQ(Text(3, 31, 12), "HAM-1.......");
    EXPECT_EQ(Text(6, 31, 10), "     12.00");
    EXPECT_EQ(Text(6, 55, 23), "LAST COST$         2.25");
    EXPECT_EQ(Text(7, 30, 11), "$      2.50");
    EXPECT_EQ(Text(7, 55, 23), "TOTAL =  $        30.00");
    EXPECT_EQ(Text(8, 64, 14), "$        48.00");
    EXPECT_EQ(Text(9, 64, 14), "$        42.00");
    EXPECT_EQ(Text(11, 55, 23), "OVER/UNDER =         -8");
    EXPECT_EQ(Text(13, 64, 14), "$        13.50");
    EXPECT_EQ(Text(14, 73, 5), "    7");
    EXPECT_EQ(Text(15, 73, 5), "   40");
    EXPECT_EQ(Text(16, 73, 5), "    2");
    EXPECT_EQ(Text(17, 55, 23), "MARKUP=  $         1.50");
    // (4 - 2.5) x 100 / 4 = 37.5, nearest even 38.
    EXPECT_EQ(Text(18, 55, 23), "GROSS PROFIT =   +38.0%");
    EXPECT_EQ(Text(1, 23, 35), "   >>>> INVENTORY EDIT MODE <<<<   ");
}

// An item shown from its records: the stock number of its record becomes the key and
// is printed over 12 dots on line 0, the stock record fills the rest of the form.
TEST_F(Form, StockRecordShownFromItsRecords) {
    Start("");
    frame::OpenStockFile(*ctx);
    frame::OpenStockNumberFile(*ctx);
    ctx->stockState.StockRecordNumber = 2;
    ctx->stockState.StockNumber = "NUT-9";
    frame::WriteStockNumber(*ctx);
    stock().Description1 = "WING NUT";
    stock().QuantityOnHand = 40;
    stock().AverageCost = 0.25f;
    stock().RetailPrice = 0.5f;
    frame::WriteStockRecord(*ctx);
    stock() = frame::StockRecord{};
    ctx->search.StockNumberKey = "OTHER-NUMBER";

    ctx->LastItemNumber = 2;
    stockpad::DrawEditModeTitle(*ctx);
    stockpad::ReadStockByIndex(*ctx);
    EXPECT_EQ(ctx->search.StockNumberKey, "NUT-9       ");
    EXPECT_EQ(Text(3, 31, 12), "NUT-9       ");
    EXPECT_EQ(Text(4, 31, 19), "WING NUT           ");
    EXPECT_EQ(Text(6, 31, 10), "     40.00");
    EXPECT_EQ(Text(7, 64, 14), "$        10.00");
    EXPECT_EQ(Text(8, 64, 14), "$        20.00");
    // (0.5 - 0.25) x 100 / 0.5 = 50.
    EXPECT_EQ(Text(18, 71, 7), " +50.0%");
}

// The department box: a number 1..60 picks that name; Enter on an empty department
// takes the first; other numbers are asked again; Esc changes nothing.
TEST_F(Form, DepartmentPickedByNumber) {
    struct Case {
        const char* stored;
        const char* script;
        const char* after;
    } cases[] = {
        {"", "<Enter>", "HARDWARE"},
        {"PAINT", "<Enter>", "PAINT"},
        {"", "61<Enter>0<Enter>3<Enter>", "GARDEN"},
        {"", "2.6<Enter>", "GARDEN"},
        {"PAINT", "<Esc>", "PAINT"},
        {"PAINT", "5<Enter>", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        Start(c.script);
        ctx->departments.DepartmentNames[1] = "HARDWARE";
        ctx->departments.DepartmentNames[2] = "PAINT";
        ctx->departments.DepartmentNames[3] = "GARDEN";
        stock().DepartmentName = c.stored;
        ASSERT_TRUE(EditPrepared(stockpad::kLineD));
        EXPECT_EQ(stock().DepartmentName, c.after);
        // The screen under the box is back; the name is shown on line D.
        EXPECT_EQ(Text(1, 24, 3), "   ");
        EXPECT_EQ(Text(16, 31, 12), frame::PadKey(c.after, 12));
    }
}

TEST_F(Form, ConfirmationPrompt) {
    struct Case {
        const char* script;
        stockpad::ConfirmResult result;
        int line;
    } cases[] = {
        {"y", stockpad::ConfirmResult::Save, 0},
        {"X<Esc>", stockpad::ConfirmResult::Quit, 0},
        {"Nc", stockpad::ConfirmResult::CorrectLine, 12},
        {"N?7", stockpad::ConfirmResult::CorrectLine, 7},
        {"N<Esc>Y", stockpad::ConfirmResult::Save, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        Start(c.script);
        EXPECT_EQ(stockpad::ConfirmStockEntries(*ctx), c.result);
        if (c.result == stockpad::ConfirmResult::CorrectLine) {
            EXPECT_EQ(ctx->FormLine, c.line);
            EXPECT_EQ(ctx->CorrectingLine, 1);
        }
    }
    // F1 edits the last cost in memory, then the prompt comes back.
    Start("<F1>3.5<Enter><F1><Enter>Y");
    EXPECT_EQ(stockpad::ConfirmStockEntries(*ctx), stockpad::ConfirmResult::Save);
    EXPECT_EQ(stock().LastCost, 3.5f);
    // A function key at the last-cost prompt leaves it as well.
    Start("<F1>3.5<Enter><F1><F4>Y");
    EXPECT_EQ(stockpad::ConfirmStockEntries(*ctx), stockpad::ConfirmResult::Save);
    EXPECT_EQ(stock().LastCost, 3.5f);
}

// While a new item is entered the windows change only the slots in memory.
TEST_F(Form, WindowsInEntryModeKeepTheSlotsInMemory) {
    Start(
        "<F2>2ACME<Enter>AC-7<Enter>5.25<Enter>4<Enter><Enter>0<Enter><Esc>"
        "<F3>0<Enter>13<Enter>4<Enter>5<Enter><Enter><Enter><Enter><Enter><Enter><Enter>"
        "<Enter><Enter><Esc>Y");
    ctx->vendors.VendorName[1] = "OLD";
    EXPECT_EQ(stockpad::ConfirmStockEntries(*ctx), stockpad::ConfirmResult::Save);
    const stockpad::StockVendorRecord& v = ctx->vendors;
    // Slot 2 (priced) moved before slot 1 (unpriced); slot 4 got only its date.
    EXPECT_EQ(v.VendorName[1], "ACME");
    EXPECT_EQ(v.VendorCatalogNumber[1], "AC-7");
    EXPECT_EQ(v.VendorCost[1], "5.25");
    EXPECT_EQ(v.VendorUpdateDate[1], "03/15/96");
    EXPECT_EQ(v.VendorName[2], "OLD");
    EXPECT_EQ(v.VendorUpdateDate[4], "03/15/96");
    for (int m = 1; m <= 12; ++m)
        EXPECT_EQ(ctx->history.MonthQuantitySold[m], m == 4 ? "5" : "") << m;
    EXPECT_FALSE(dir.exists("STOCKVND.DAT"));
    EXPECT_FALSE(dir.exists("SHISTORY.DAT"));
}

// While an item is edited (menu item 2) the windows read the item's records and write
// them back; Esc inside a vendor slot drops every change since the window was opened.
TEST_F(Form, WindowsInEditModeWorkOnTheRecords) {
    frame::DataStore& files = Start("").files;
    stockpad::StockVendorRecord stored;
    stored.VendorName[1] = "ACME";
    stored.VendorCost[1] = "9";
    stored.VendorUpdateDate[1] = "01/02/96";
    stockpad::SaveStockVendors(files, 2, stored);
    stockpad::SalesHistoryRecord history;
    history.MonthQuantitySold[1] = " 12";
    stockpad::SaveSalesHistory(files, 2, history);

    // A change, then a slot left with Esc: the window starts again from the record.
    Start("2NEW<Enter><Esc>2ZED<Enter>Z-1<Enter>4<Enter><Esc>");
    ctx->LastItemNumber = 2;
    ctx->stockState.StockRecordNumber = 2;
    ctx->vendors.VendorName[5] = "IN MEMORY ONLY";
    stockpad::RunVendorListWindow(*ctx);
    const stockpad::StockVendorRecord after = stockpad::LoadStockVendors(ctx->files, 2);
    EXPECT_EQ(after.VendorName[1], "ZED            ");
    EXPECT_EQ(after.VendorCatalogNumber[1], "Z-1         ");
    EXPECT_EQ(after.VendorCost[1], "4         ");
    EXPECT_EQ(after.VendorUpdateDate[1], "03/15/96");
    EXPECT_EQ(after.VendorName[2], "ACME           ");
    EXPECT_EQ(after.VendorName[3], std::string(15, ' '));
    EXPECT_EQ(after.VendorName[5], std::string(15, ' '));

    Start("3<Enter>7<Enter><Esc><Esc>");
    ctx->LastItemNumber = 2;
    ctx->stockState.StockRecordNumber = 2;
    stockpad::EditSalesHistory(*ctx);
    const stockpad::SalesHistoryRecord back = stockpad::LoadSalesHistory(ctx->files, 2);
    EXPECT_EQ(back.MonthQuantitySold[1], " 12   ");
    EXPECT_EQ(back.MonthQuantitySold[3], "7     ");
    EXPECT_EQ(back.MonthQuantitySold[4], std::string(6, ' '));
    // The screen under the window is back.
    EXPECT_EQ(Text(7, 57, 23), std::string(23, ' '));
}

TEST(FormLineKeys, DigitsAndLettersBothCases) {
    const std::string keys = "0123456789ABCDEFGabcdefg";
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(stockpad::FormLineOfKey(keys[i]),
                  i < 17 ? static_cast<int>(i) : static_cast<int>(i) - 7);
    for (char c : {'H', 'h', ' ', '-', 'Z'}) EXPECT_EQ(stockpad::FormLineOfKey(c), -1) << c;
}

}  // namespace

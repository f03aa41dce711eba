// The printed lines of a sale: the 40-column serial receipt line by line, and the
// paging of the printed invoice's styles (page breaks, sub-totals, padding, the forms of
// fixed length), from an invoice held in memory.
#include "tillslip/invoice_printing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/fake_console.h"
#include "tillslip/till_context.h"

namespace {

using namespace tillslip;

std::string Blanks(int n) { return std::string(n, ' '); }

struct Printing : ::testing::Test {
    frame::testing::FakeConsole console;
    TillContext ctx{console};

    void SetUp() override {
        auto& s = ctx.settings;
        s.ConfigLines[4] = "Y";
        s.ConfigLines[5] = "SHELVIO STORE";
        s.ConfigLines[6] = "100 MAIN STREET";
        s.ConfigLines[7] = "ANYTOWN, ST 00000";
        s.ConfigLines[8] = "(000) 000-0000";
        s.SalesPersonNames[1] = "HOUSE";
        s.SaleTypeNames[1] = "CASH";
        s.TaxRates[1] = 0.0825f;
        ctx.CurrentSalesPerson = 1;
        ctx.SaleTypeNumber = 1;
        ctx.InvoiceTaxRateNumber = 1;
        ctx.InvoiceHeaderFields[4] = "03/15/24";
        ctx.InvoiceNumberTextValue = "17";
        ctx.InvoiceCustomerFields[1] = "CASH CUSTOMER";
    }

    void line(int i, float quantity, const std::string& stock, const std::string& d1,
              const std::string& d2, float price, const std::string& tax,
              const std::string& flag = " ", float list = 0, float percent = 0) {
        InvoiceLine& l = ctx.InvoiceLines[i];
        l.LineQuantity = quantity;
        l.LineStockNumber = stock;
        l.LineDescription1 = d1;
        l.LineDescription2 = d2;
        l.LineUnitPrice = price;
        l.LineTaxFlag = tax;
        l.LinePriceFlag = flag;
        l.LineListPrice = list;
        l.LineDiscountPercent = percent;
        l.LineTotal = quantity * price;
        if (i > ctx.LastLine) ctx.LastLine = i;
    }

    void lines(int count) {
        for (int i = 1; i <= count; ++i) line(i, 1, "N" + std::to_string(i), "ITEM", "", 2, "Y");
    }

    static int IndexOf(const std::vector<std::string>& printed, const std::string& text,
                       int from = 0) {
        for (size_t i = static_cast<size_t>(from); i < printed.size(); ++i)
            if (printed[i] == text) return static_cast<int>(i);
        return -1;
    }
};

// Whole and fractional quantities, a sale-priced line with its list and the star note,
// a line discount, the amounts, the control codes, a 15-character message line and an
// all-blank one left out, the shop lines centred on 40 columns.
TEST_F(Printing, SerialReceiptLineByLine) {
    line(1, 3, "A100", "HAMMER", "", 20, "Y");
    line(2, 2.5f, "P200", "PAINT", "WHITE GALLON", 8, "N", "*", 10);
    line(3, 1, "S300", "SAW", "", 18, "Y", "L", 20, 10);
    ctx.TaxableAmount = 78;
    ctx.NonTaxableAmount = 20;
    ctx.TaxAmount = 6.44f;
    ctx.InvoiceTotal = 104.44f;
    ctx.AmountTendered = 110;
    ctx.InvoiceCustomerFields[8] = "THANK YOU FOR SHOPPING";
    ctx.InvoiceCustomerFields[9] = "OPEN SUNDAYS 10";
    ctx.InvoiceCustomerFields[10] = Blanks(25);
    const std::vector<std::string> expected = {
        "03/15/24  09:30    INVOICE: 17",
        "SALES PERSON HOUSE      CASH SALE",
        "",
        "    CASH CUSTOMER",
        "",
        "    3    HAMMER              @    20.00",
        "    A100         SALE:    TAX: T ",
        "    2.50 PAINT               @     8.00",
        "    WHITE GALLON",
        "    P200         SALE: *  TAX: N ",
        "    ON SALE--LIST      10.00",
        "    1    SAW                 @    18.00",
        "    S300         SALE: L  TAX: T ",
        "    10% OF LIST =      20.00",
        "  Items with a star (*) are sale priced",
        "",
        "TAXABLE                          78.00",
        "NON-TAXABLE                      20.00",
        "TAX                               6.44",
        "\x1b"
        "4TOTAL" +
            Blanks(26) + " 104.44",
        "TENDERED OR CHARGED             110.00",
        "CHANGE" + Blanks(25) + "   5.56",
        "\x1b"
        "5",
        "",
        "\x0e  **THANK YOU**\x14",
        "",
        "THANK YOU FOR SHOPPING",
        Blanks(13) + "SHELVIO STORE",
        Blanks(12) + "100 MAIN STREET",
        Blanks(11) + "ANYTOWN, ST 00000",
        Blanks(12) + "(000) 000-0000",
        "\x1b"
        "a",
    };
    EXPECT_EQ(SerialReceiptLines(ctx, "09:30"), expected);
}

// A return: the account line, the balance of a short tender, the CREDIT line; a shop
// line longer than 40 characters starts at column 1.
TEST_F(Printing, SerialReceiptOfAReturn) {
    line(1, -1, "A100", "HAMMER", "", 12.5f, "N");
    ctx.InvoiceHeaderFields[10] = "1000";
    ctx.NonTaxableAmount = -12.5f;
    ctx.InvoiceTotal = -12.5f;
    ctx.AmountTendered = -20;
    ctx.settings.ConfigLines[5] = std::string(44, 'S');
    const std::vector<std::string> printed = SerialReceiptLines(ctx, "09:30");
    EXPECT_EQ(printed.at(2), "ACCT. 1000");
    const int balance = IndexOf(printed, "BALANCE" + Blanks(24) + "   7.50");
    ASSERT_GE(balance, 0);
    EXPECT_EQ(printed.at(balance + 1), "************ C R E D I T ************");
    EXPECT_GE(IndexOf(printed, std::string(44, 'S')), 0);
    EXPECT_EQ(printed.at(balance - 2),
              "\x1b"
              "4TOTAL" +
                  Blanks(26) + " -12.50");
}

// Style 1 with 20 lines: page 1 carries lines 1 to 17, the sub-total and a form feed;
// page 2 the heading again, lines 18 to 20 and the totals.
TEST_F(Printing, StyleOnePagesAfterSeventeenLines) {
    lines(20);
    ctx.TaxableAmount = 40;
    ctx.TaxAmount = 3.3f;
    ctx.InvoiceTotal = 43.3f;
    ctx.AmountTendered = 50;
    const std::vector<std::string> printed = PrintedInvoiceLines(ctx, 1, "09:30");
    // The heading: three shop lines, the fourth with the invoice number, then nine.
    EXPECT_EQ(printed.at(0), Blanks(13) + "SHELVIO STORE");
    EXPECT_EQ(printed.at(3),
              Blanks(12) + "(000) 000-0000" + Blanks(23) + "INVOICE NO.    17  09:30");
    EXPECT_EQ(printed.at(4), Blanks(49) + "SALES PERSON   HOUSE");
    EXPECT_EQ(printed.at(5), Blanks(49) + "DATE           03/15/24");
    EXPECT_EQ(printed.at(6), Blanks(7) + "CASH CUSTOMER" + Blanks(29) + "SALE TYPE      CASH");
    EXPECT_EQ(printed.at(7), Blanks(7));  // an empty address, no account
    EXPECT_EQ(printed.at(9), " ");
    EXPECT_EQ(printed.at(10), std::string(79, '='));
    EXPECT_EQ(printed.at(11),
              "   Qty   Stock No.    Description        Tax          List     Unit$      Total");
    EXPECT_EQ(printed.at(13),
              "    1    N1           ITEM                Y           0.00      2.00       2.00");
    EXPECT_EQ(printed.at(14), Blanks(22));
    const std::string subTotal = Blanks(7) + "SUB-TOTAL" + Blanks(53) + "     34.00";
    EXPECT_EQ(printed.at(13 + 34), subTotal);
    EXPECT_EQ(printed.at(13 + 35), "\f");
    EXPECT_EQ(printed.at(13 + 36), Blanks(13) + "SHELVIO STORE");
    EXPECT_EQ(printed.at(13 + 36 + 13).substr(0, 16), "    1    N18    ");
    // Lines 18 to 20, then the five message lines, the star line and the totals.
    const int totals = 13 + 36 + 13 + 6 + 5 + 1;
    EXPECT_EQ(printed.at(totals),
              "Taxable:  $     40.00   Non-Taxable:  $      0.00            Tax:  $      3.30");
    EXPECT_EQ(printed.at(totals + 1), "TAX RATE .08250" + Blanks(46) + "TOTAL $     43.30");
    EXPECT_EQ(printed.at(totals + 2), "TENDERED OR CHARGED $     50.00     CHANGE     $      6.70");
    EXPECT_EQ(printed.at(totals + 3), std::string(80, '*'));
    EXPECT_EQ(printed.at(totals + 4), "\f");
    EXPECT_EQ(printed.size(), static_cast<size_t>(totals + 5));
}

// Padding to the height of 14 items: 5 lines get 18 empty lines after the one empty
// line; 16 lines end the page with the sub-total and start a new one of 28 empty lines.
TEST_F(Printing, StyleOnePaddedForm) {
    ctx.settings.ProgramSettings[18] = 1;
    const std::string firstMessage = Blanks(19) + "ENJOY";
    ctx.InvoiceCustomerFields[8] = "ENJOY";
    lines(5);
    std::vector<std::string> printed = PrintedInvoiceLines(ctx, 1, "09:30");
    EXPECT_EQ(IndexOf(printed, firstMessage), 13 + 10 + 1 + 18);
    for (int i = 13 + 10; i < 13 + 10 + 19; ++i) EXPECT_EQ(printed.at(i), "") << i;

    lines(16);
    printed = PrintedInvoiceLines(ctx, 1, "09:30");
    EXPECT_EQ(printed.at(13 + 32), "");
    EXPECT_EQ(printed.at(13 + 33).substr(0, 16), Blanks(7) + "SUB-TOTAL");
    EXPECT_EQ(printed.at(13 + 34), "\f");
    EXPECT_EQ(IndexOf(printed, firstMessage), 13 + 35 + 13 + 28);
}

// Without the shop heading: three lines holding one blank, and the invoice number
// starts its line at column 50.
TEST_F(Printing, StyleOneWithoutShopHeading) {
    ctx.settings.ConfigLines[4] = "N";
    lines(1);
    const std::vector<std::string> printed = PrintedInvoiceLines(ctx, 1, "09:30");
    EXPECT_EQ(printed.at(0), " ");
    EXPECT_EQ(printed.at(1), " ");
    EXPECT_EQ(printed.at(2), " ");
    EXPECT_EQ(printed.at(3), Blanks(49) + "INVOICE NO.    17  09:30");
}

// Style 2 with 9 lines: the first form holds 8 lines and the sub-total, the second
// line 9 and the totals; a message line of 10 blanks is printed (it is not 39 blanks).
TEST_F(Printing, StyleTwoFormsOfEightLines) {
    lines(9);
    ctx.InvoiceCustomerFields[8] = Blanks(10);
    ctx.InvoiceCustomerFields[9] = Blanks(39);
    const std::vector<std::string> printed = PrintedInvoiceLines(ctx, 2, "09:30");
    // The pre-printed heading: 16 lines.
    EXPECT_EQ(printed.at(0), Blanks(13) + "SHELVIO STORE" + Blanks(38) + "17");
    EXPECT_EQ(printed.at(3),
              Blanks(12) + "(000) 000-0000" + Blanks(31) + "HOUSE" + Blanks(7) + "03/15/24");
    EXPECT_EQ(printed.at(7), Blanks(7) + "CASH CUSTOMER");
    EXPECT_EQ(printed.at(13), Blanks(50) + "CASH");
    EXPECT_EQ(printed.at(16).substr(0, 12), "    1    N1 ");
    EXPECT_EQ(printed.at(16 + 16), "");
    EXPECT_EQ(printed.at(16 + 17), Blanks(7) + "SUB-TOTAL" + Blanks(53) + "     16.00");
    for (int i = 16 + 18; i < 16 + 26; ++i) EXPECT_EQ(printed.at(i), "") << i;
    const int second = 16 + 26;
    EXPECT_EQ(printed.at(second), Blanks(13) + "SHELVIO STORE" + Blanks(38) + "17");
    EXPECT_EQ(printed.at(second + 16).substr(0, 12), "    1    N9 ");
    // Four message lines (the 39 blanks left out), then 17 - 6 empty lines.
    EXPECT_EQ(printed.at(second + 18), Blanks(29));
    EXPECT_EQ(printed.at(second + 19), Blanks(19));
    const int totals = second + 18 + 4 + 11;
    EXPECT_EQ(printed.at(totals).substr(0, 9), "Taxable: ");
    EXPECT_EQ(printed.size(), static_cast<size_t>(totals + 2 + 7));
    for (const auto& l : printed) EXPECT_NE(l, "\f");
}

// Style 4: the receipt on a parallel port, a sale-priced line with its list price.
TEST_F(Printing, StyleFourReceipt) {
    line(1, 1, "P200", "PAINT", "", 8, "Y", "*", 10);
    ctx.ProgramDate = "03/15/24";
    ctx.TaxableAmount = 8;
    ctx.InvoiceTotal = 8.66f;
    ctx.TaxAmount = 0.66f;
    ctx.AmountTendered = 10;
    const std::vector<std::string> printed = PrintedInvoiceLines(ctx, 4, "09:30");
    const std::vector<std::string> head = {
        "03/15/24  09:30\n",
        "INVOICE: 17      SALE TYPE: CASH      ",
        "SALES PERSON HOUSE     ",
        "    CASH CUSTOMER",
        "    1    PAINT               @     8.00\n",
        "    P200         SALE: *  TAX: T ",
        "    ON SALE--LIST      10.00",
        "Items with a star (*) are sale priced",
        "TAXABLE                     $     8.00",
    };
    ASSERT_GE(printed.size(), head.size());
    EXPECT_EQ(std::vector<std::string>(printed.begin(), printed.begin() + 9), head);
    EXPECT_EQ(IndexOf(printed, "CHANGE                      $     1.34"), 13);
    EXPECT_EQ(printed.at(14), Blanks(11) + "** THANK YOU **");
    EXPECT_EQ(printed.at(15), Blanks(13) + "SHELVIO STORE");
    EXPECT_EQ(printed.size(), 15u + 4 + 10);
    EXPECT_EQ(printed.back(), " ");
}

}  // namespace

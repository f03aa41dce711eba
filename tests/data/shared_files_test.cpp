// STOCKCAP.DAT, SALESCAP.DAT, SALEDEPT.DAT and SALESSUM.DAT.
#include "frame/data/shared_files.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/runtime_error.h"
#include "tests/data/data_fixture.h"

namespace {

// Checks the text formats of four data files shared through the program context: inventory totals,
// the sales control record, department names and department sales. The tests fill the context,
// save it and compare the file byte for byte, or write a file by hand and look at what loading
// puts into the context. Before many of the loads the context is cleared or given filler values,
// so a value that was not loaded shows up. Several tests also check that the file number is free
// again, after errors too.
std::string Pad(const std::string& text, size_t width) {
    std::string s = text.substr(0, width);
    s.resize(width, ' ');
    return s;
}

class SharedFiles : public ::testing::Test {
  protected:
    // Must be declared before the reference to its context. It also makes the temporary directory
    // the current one, which the functions under test rely on because they open their files by
    // plain names.
    datatest::DataContext data;
    frame::Context& ctx = data.ctx;

    // Gives the code of a thrown run-time error, or 0 when the call went through.
    int RunError(const std::function<void()>& f) {
        try {
            f();
        } catch (const platform::RunTimeError& e) {
            return e.code();
        }
        return 0;
    }
};

// ---- STOCKCAP.DAT ----

TEST_F(SharedFiles, InventoryTotalsAreThreeNumbersOnOneLine) {
    ctx.totals = {1234.56, 98765.25, 0};
    frame::SaveInventoryTotals(ctx);
    // A number is written with a blank in place of a plus sign and a blank behind it, so two
    // blanks stand between neighbouring numbers.
    EXPECT_EQ(data.dir.read("STOCKCAP.DAT"), " 1234.56  98765.25  0 \r\n");
    EXPECT_FALSE(ctx.files.isOpen(3));
}

TEST_F(SharedFiles, InventoryTotalsComeBackToSixteenDigits) {
    // Values that strain 16 digits: 0.1 + 0.2 needs 17 to come back exactly, hence the comparison
    // within a relative 1e-15. For the 0 that tolerance is itself 0, so it must return exactly.
    const double values[][3] = {
        {0.1 + 0.2, 1.0 / 3.0, -2.0 / 7.0},
        {12345678.12345678, 9876543210.123456, 1e-3},
        {-0.5, 4503599627370497.0, 0},
    };
    for (const auto& v : values) {
        ctx.totals = {v[0], v[1], v[2]};
        frame::SaveInventoryTotals(ctx);
        ctx.totals = {};
        frame::LoadInventoryTotals(ctx);
        double back[3] = {ctx.totals.TotalInventoryCost, ctx.totals.TotalRetailValue,
                          ctx.totals.TotalCostOnOrder};
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(back[i], v[i], std::fabs(v[i]) * 1e-15) << data.dir.read("STOCKCAP.DAT");
    }
}

TEST_F(SharedFiles, MissingOrShortTotalsFileIsAnError) {
    EXPECT_EQ(RunError([&] { frame::LoadInventoryTotals(ctx); }), platform::err::FileNotFound);
    // Two of the three numbers are there; the load must report the end of the file and still close
    // it.
    data.dir.write("STOCKCAP.DAT", " 1  2 \r\n");
    EXPECT_EQ(RunError([&] { frame::LoadInventoryTotals(ctx); }), platform::err::InputPastEnd);
    EXPECT_FALSE(ctx.files.isOpen(3));
}

// ---- SALESCAP.DAT ----

TEST_F(SharedFiles, FreshSalesControlRecord) {
    ctx.salesControl = frame::SalesControlRecord{};
    frame::WriteSalesControl(ctx);
    // The record is three counters of 6 characters and eight amounts of 11, 106 bytes with no line
    // end. The counters of a fresh record start at 1, the amounts at 0.
    std::string expected = Pad(" 1", 6) + Pad(" 1", 6) + Pad(" 1", 6);
    for (int i = 0; i < 8; ++i) expected += Pad(" 0", 11);
    EXPECT_EQ(data.dir.read("SALESCAP.DAT"), expected);
    EXPECT_FALSE(ctx.files.isOpen(frame::kSalesControlFile));
}

TEST_F(SharedFiles, SalesControlFieldsAtTheirWidthsAndBack) {
    frame::SalesControlRecord r;
    r.NextLineRecord = 32767;
    r.NextInvoiceRecord = 40000;  // past the old 16-bit limit
    r.FirstUnpostedInvoice = 12;
    r.TaxableSalesTotal = 12345.67;
    r.SalesTaxTotal = 864.2;
    r.NonTaxableSalesTotal = -3.5;
    r.InvoicedWithTaxTotal = 0.25;
    r.PostedTaxableSales = 1;
    r.PostedSalesTax = 2;
    r.PostedNonTaxableSales = 3;
    r.PostedInvoicedWithTax = 99999999.99;
    ctx.salesControl = r;
    frame::WriteSalesControl(ctx);
    // Fields are filled with blanks on the right and cut there when too long. The sign place
    // counts towards the width: 40000 with its blank fills the 6 characters, and 99999999.99 would
    // need 12, so its last digit is lost.
    std::string expected = " 32767" + std::string(" 40000") + Pad(" 12", 6) + Pad(" 12345.67", 11) +
                           Pad(" 864.2", 11) + Pad("-3.5", 11) + Pad(" .25", 11) + Pad(" 1", 11) +
                           Pad(" 2", 11) + Pad(" 3", 11) + " 99999999.9";
    EXPECT_EQ(data.dir.read("SALESCAP.DAT"), expected);

    ctx.salesControl = {};
    frame::ReadSalesControl(ctx);
    const frame::SalesControlRecord& b = ctx.salesControl;
    EXPECT_EQ(b.NextLineRecord, 32767);
    EXPECT_EQ(b.NextInvoiceRecord, 40000);
    EXPECT_EQ(b.FirstUnpostedInvoice, 12);
    EXPECT_DOUBLE_EQ(b.TaxableSalesTotal, 12345.67);
    EXPECT_DOUBLE_EQ(b.SalesTaxTotal, 864.2);
    EXPECT_DOUBLE_EQ(b.NonTaxableSalesTotal, -3.5);
    EXPECT_DOUBLE_EQ(b.InvoicedWithTaxTotal, 0.25);
    EXPECT_DOUBLE_EQ(b.PostedInvoicedWithTax, 99999999.9);  // the last digit was cut
    EXPECT_FALSE(ctx.files.isOpen(frame::kSalesControlFile));
    // Packing what was read gives the same bytes, so a value that was cut once loses nothing more
    // on later rewrites.
    EXPECT_EQ(frame::PackSalesControl(b), expected);
}

TEST_F(SharedFiles, CountersReadByRounding) {
    // Halves round to the even number, so 7.5 and 8.5 both give 8. A blank field counts as 0, and
    // 12A is read as far as the letter.
    std::string bytes = Pad(" 7.5", 6) + Pad(" 8.5", 6) + Pad("", 6) + Pad("12A", 11);
    frame::SalesControlRecord r = frame::UnpackSalesControl(Pad(bytes, 106));
    EXPECT_EQ(r.NextLineRecord, 8);
    EXPECT_EQ(r.NextInvoiceRecord, 8);
    EXPECT_EQ(r.FirstUnpostedInvoice, 0);
    EXPECT_EQ(r.TaxableSalesTotal, 12);
}

TEST_F(SharedFiles, MissingSalesControlFileIsNotCreated) {
    EXPECT_EQ(RunError([&] { frame::ReadSalesControl(ctx); }), platform::err::FileNotFound);
    // Opening for reading must not leave an empty file behind, which a later read would take for a
    // damaged record instead of a missing one.
    EXPECT_FALSE(data.dir.exists("SALESCAP.DAT"));
}

// The totals of STOCKCAP.DAT and SALESCAP.DAT are doubles and keep 16 digits; the
// department sales of SALESSUM.DAT are singles and keep 7.
TEST_F(SharedFiles, EachFileKeepsTheDigitsOfItsNumberKind) {
    ctx.totals = {1.0 / 3.0, 2.0 / 3.0, 1234567.891};
    frame::SaveInventoryTotals(ctx);
    EXPECT_EQ(data.dir.read("STOCKCAP.DAT"),
              " .3333333333333333  .6666666666666666  1234567.891 \r\n");

    ctx.salesControl = frame::SalesControlRecord{};
    ctx.salesControl.TaxableSalesTotal = 1.0 / 3.0;
    ctx.salesControl.PostedInvoicedWithTax = 1234567.891;
    frame::WriteSalesControl(ctx);
    const std::string record = data.dir.read("SALESCAP.DAT");
    // Offset 18 is the first amount, after three counters of 6, and 95 is the eighth, 7 x 11
    // further on. Here the field width sets the limit before the 16 digits do: a blank, the point
    // and nine digits fill the 11 characters.
    EXPECT_EQ(record.substr(18, 11), " .333333333");
    EXPECT_EQ(record.substr(95, 11), " 1234567.89");

    for (int d = 1; d <= 60; ++d)
        ctx.departments.DepartmentSalesToday[d] = ctx.departments.DepartmentSalesMonth[d] = 0;
    ctx.departments.DepartmentSalesToday[1] = 0.1f;
    ctx.departments.DepartmentSalesMonth[1] = 1.0f / 3.0f;
    frame::SaveDepartmentSales(ctx);
    EXPECT_EQ(data.dir.read("SALESSUM.DAT").substr(0, 16), " .1  .3333333 \r\n");
}

// ---- SALEDEPT.DAT ----

TEST_F(SharedFiles, DepartmentNamesOneLineEach) {
    for (int d = 1; d <= 60; ++d) ctx.departments.DepartmentNames[d] = "";
    ctx.departments.DepartmentNames[1] = "HARDWARE";
    ctx.departments.DepartmentNames[3] = "PAINT";
    ctx.departments.DepartmentNames[60] = "LAST ONE";
    frame::SaveDepartmentNames(ctx);
    // An empty name still takes a line, because the line number is what ties a name to its
    // department.
    std::string expected = "HARDWARE\r\n\r\nPAINT\r\n";
    for (int d = 4; d < 60; ++d) expected += "\r\n";
    expected += "LAST ONE\r\n";
    EXPECT_EQ(data.dir.read("SALEDEPT.DAT"), expected);

    // The filler makes sure that the empty names are really loaded and do not just stay as they
    // were.
    for (int d = 1; d <= 60; ++d) ctx.departments.DepartmentNames[d] = "OLD";
    EXPECT_EQ(frame::LoadDepartmentNames(ctx), 60);
    EXPECT_EQ(ctx.departments.DepartmentNames[1], "HARDWARE");
    EXPECT_EQ(ctx.departments.DepartmentNames[2], "");  // keeps its number
    EXPECT_EQ(ctx.departments.DepartmentNames[3], "PAINT");
    EXPECT_EQ(ctx.departments.DepartmentNames[59], "");
    EXPECT_EQ(ctx.departments.DepartmentNames[60], "LAST ONE");
    EXPECT_FALSE(ctx.files.isOpen(3));
}

TEST_F(SharedFiles, DepartmentNameLinesReadByTheItemRules) {
    data.dir.write("SALEDEPT.DAT",
                   "  GARDEN\r\nTOOLS, HAND\r\n\r\n\"NUTS, BOLTS\"\r\n   \r\nLUMBER");
    for (int d = 1; d <= 60; ++d) ctx.departments.DepartmentNames[d] = "OLD";
    // The result counts lines, including empty ones and the last one without a line end. Leading
    // blanks are dropped, and a comma ends the name unless quotes enclose it, so the rest of the
    // TOOLS line is skipped.
    EXPECT_EQ(frame::LoadDepartmentNames(ctx), 6);
    const auto& n = ctx.departments.DepartmentNames;
    EXPECT_EQ(n[1], "GARDEN");
    EXPECT_EQ(n[2], "TOOLS");
    EXPECT_EQ(n[3], "");
    EXPECT_EQ(n[4], "NUTS, BOLTS");
    EXPECT_EQ(n[5], "");
    EXPECT_EQ(n[6], "LUMBER");
    for (int d = 7; d <= 60; ++d) EXPECT_EQ(n[d], "") << d;  // short file: the rest empty
    EXPECT_FALSE(ctx.files.isOpen(3));
}

TEST_F(SharedFiles, MissingDepartmentNamesFileRaisesFileNotFound) {
    EXPECT_EQ(RunError([&] { frame::LoadDepartmentNames(ctx); }), platform::err::FileNotFound);
}

// ---- SALESSUM.DAT ----

TEST_F(SharedFiles, DepartmentSalesOnePairPerLine) {
    for (int d = 1; d <= 60; ++d) {
        ctx.departments.DepartmentSalesToday[d] = 0;
        ctx.departments.DepartmentSalesMonth[d] = static_cast<float>(d);
    }
    ctx.departments.DepartmentSalesToday[1] = 12.5f;
    ctx.departments.DepartmentSalesMonth[1] = 300;
    ctx.departments.DepartmentSalesToday[2] = -0.75f;
    frame::SaveDepartmentSales(ctx);
    // Today's figure comes first, then the month's. A minus takes the place of the leading blank,
    // and a fraction has no zero before the point.
    std::string expected = " 12.5  300 \r\n-.75  2 \r\n";
    for (int d = 3; d <= 60; ++d) expected += " 0  " + std::to_string(d) + " \r\n";
    EXPECT_EQ(data.dir.read("SALESSUM.DAT"), expected);

    ctx.departments = {};
    frame::LoadDepartmentSales(ctx);
    EXPECT_EQ(ctx.departments.DepartmentSalesToday[1], 12.5f);
    EXPECT_EQ(ctx.departments.DepartmentSalesMonth[1], 300);
    EXPECT_EQ(ctx.departments.DepartmentSalesToday[2], -0.75f);
    EXPECT_EQ(ctx.departments.DepartmentSalesMonth[60], 60);
    EXPECT_FALSE(ctx.files.isOpen(3));
}

TEST_F(SharedFiles, ShortOrMissingDepartmentSalesReadAsZero) {
    struct Case {
        const char* what;
        std::string bytes;  // "-": no file
        // How many departments get both figures. With one number missing, 19 numbers remain and
        // make 9 pairs; the last number, 110, is left without a partner.
        int pairsKept;
    } cases[] = {
        {"ten lines", "", 10},
        {"line 5 with one number", "", 9},
        {"missing", "-", 0},
        {"empty", "", 0},
    };
    std::string ten, oneShort;
    for (int d = 1; d <= 10; ++d) {
        ten += " " + std::to_string(d) + "  " + std::to_string(100 + d) + " \r\n";
        oneShort +=
            d == 5 ? " 5 \r\n" : " " + std::to_string(d) + "  " + std::to_string(100 + d) + " \r\n";
    }
    cases[0].bytes = ten;
    cases[1].bytes = oneShort;
    for (const Case& c : cases) {
        // The data directory is shared by all the cases, so the file of the case before has to be
        // removed to make it missing.
        if (c.bytes == "-")
            data.dir.remove("SALESSUM.DAT");
        else
            data.dir.write("SALESSUM.DAT", c.bytes);
        // A filler of -1 tells a department set to 0 from one the load did not touch.
        for (int d = 1; d <= 60; ++d)
            ctx.departments.DepartmentSalesToday[d] = ctx.departments.DepartmentSalesMonth[d] = -1;
        frame::LoadDepartmentSales(ctx);
        const auto& today = ctx.departments.DepartmentSalesToday;
        const auto& month = ctx.departments.DepartmentSalesMonth;
        // Values are compared for the complete file alone: in the nine-pair case the numbers after
        // the gap move up, so department 6 gets 106 and 7.
        if (c.pairsKept == 10)
            for (int d = 1; d <= 10; ++d) {
                EXPECT_EQ(today[d], d) << c.what;
                EXPECT_EQ(month[d], 100 + d) << c.what;
            }
        for (int d = c.pairsKept + 1; d <= 60; ++d) {
            EXPECT_EQ(today[d], 0) << c.what << " department " << d;
            EXPECT_EQ(month[d], 0) << c.what << " department " << d;
        }
        EXPECT_FALSE(ctx.files.isOpen(3)) << c.what;
    }
}

// Items run across lines: department 5 takes its month figure from line 6.
TEST_F(SharedFiles, PairsAreReadAcrossLines) {
    data.dir.write("SALESSUM.DAT",
                   " 1  101 \r\n 2  102 \r\n 3  103 \r\n 4  104 \r\n 5 \r\n 6  106 \r\n");
    // The file holds 11 numbers, enough for five pairs. Line ends separate numbers just as blanks
    // do, so a lost number shifts those after it.
    frame::LoadDepartmentSales(ctx);
    const auto& today = ctx.departments.DepartmentSalesToday;
    const auto& month = ctx.departments.DepartmentSalesMonth;
    EXPECT_EQ(today[4], 4);
    EXPECT_EQ(month[4], 104);
    EXPECT_EQ(today[5], 5);
    EXPECT_EQ(month[5], 6);
    EXPECT_EQ(today[6], 0);  // 106 alone makes no pair
    EXPECT_EQ(month[6], 0);
}

}  // namespace

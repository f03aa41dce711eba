// The sums and averages of the sales analysis: how an invoice is spread over the sale
// types and sales people, what a number outside its table does, and the cent rounding.
#include <gtest/gtest.h>

#include "margstat/sales_analysis.h"

namespace {

tillslip::InvoiceHeaderRecord Invoice(const char* person, const char* type, float total) {
    tillslip::InvoiceHeaderRecord h;
    h.SalesPersonNumber = tillslip::SalesPersonField::AsTyped(person);
    h.SaleType = type;
    h.InvoiceTotal = total;
    return h;
}

TEST(AnalysisSums, ASplitInvoiceGivesEachNonZeroSlotItsAmountAndOneInvoice) {
    margstat::AnalysisSums s;
    tillslip::SplitAmounts split{};
    split[1] = 20;
    split[3] = 10;
    margstat::AddInvoiceToSums(s, Invoice("2", "0", 30), split, 3);
    EXPECT_EQ(s.TypeSales[1], 20);
    EXPECT_EQ(s.TypeInvoices[1], 1);
    EXPECT_EQ(s.TypeSales[3], 10);
    EXPECT_EQ(s.TypeInvoices[3], 1);
    EXPECT_EQ(s.TypeInvoices[2], 0);
    EXPECT_EQ(s.PersonSales[2], 30);
    EXPECT_EQ(s.PersonInvoices[2], 1);
    EXPECT_EQ(s.AnalysisGrandTotal, 30);
    EXPECT_EQ(s.AnalysisInvoiceCount, 1);
}

TEST(AnalysisSums, ANumberOutsideItsTableSkipsOnlyThatTable) {
    struct Case {
        const char* person;  // the field's two characters
        const char* type;
        bool personCounted, typeCounted;
    };
    // Three sales people on file; the person field may hold 31-99 or a minus, the type
    // field a digit 9.
    const Case cases[] = {
        {" 4", "1", false, true}, {"31", "1", false, true}, {"99", "2", false, true},
        {"-3", "1", false, true}, {" 1", "9", true, false}, {"03", "8", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "person " << c.person << " type " << c.type);
        margstat::AnalysisSums s;
        margstat::AddInvoiceToSums(s, Invoice(c.person, c.type, 12.5f), {}, 3);
        float people = 0, types = 0;
        for (float n : s.PersonInvoices) people += n;
        for (float n : s.TypeInvoices) types += n;
        EXPECT_EQ(people, c.personCounted ? 1 : 0);
        EXPECT_EQ(types, c.typeCounted ? 1 : 0);
        EXPECT_EQ(s.AnalysisGrandTotal, 12.5);
        EXPECT_EQ(s.AnalysisInvoiceCount, 1);
    }
}

TEST(AnalysisAverages, RoundedToCentsAndZeroWithoutADivisor) {
    EXPECT_FLOAT_EQ(margstat::AveragePerDay(100, 3), 33.33f);
    EXPECT_FLOAT_EQ(margstat::AveragePerDay(20, 3), 6.67f);
    EXPECT_FLOAT_EQ(margstat::AveragePerDay(0.05f, 2), 0.03f);
    EXPECT_EQ(margstat::AveragePerDay(100, 0), 0);
    EXPECT_EQ(margstat::AveragePerDay(100, -2), 0);
    EXPECT_FLOAT_EQ(margstat::AveragePerInvoice(25.5f, 2), 12.75f);
    EXPECT_FLOAT_EQ(margstat::AveragePerInvoice(10, 3), 3.33f);
    EXPECT_EQ(margstat::AveragePerInvoice(10, 0), 0);
}

TEST(AnalysisRange, DatesCompareAsTextOnTheTypedLength) {
    margstat::AnalysisState state;
    state.RangeChoice = "3";
    struct Case {
        const char* from;
        const char* to;
        const char* date;
        bool taken;
    };
    const Case cases[] = {
        {"12/01/95", "01/15/96", "12/20/95", false},  // after "01/15/96" as text
        {"12/01/95", "01/15/96", "01/10/96", false},  // before "12/01/95" as text
        {"03/01/24", "03/31/24", "03/15/24", true},
        {"03", "03", "03/15/24", true},  // the first two characters only
        {"03/15/24", "03/15/24", "03/16/24", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        state.StartDate = c.from;
        state.EndDate = c.to;
        tillslip::InvoiceHeaderRecord h = Invoice("1", "1", 1);
        h.InvoiceDate = c.date;
        EXPECT_EQ(margstat::InvoiceTaken(state, h), c.taken);
    }
    EXPECT_FALSE(margstat::InvoiceTaken(state, Invoice("0", "1", 1)));  // a void, never
}

}  // namespace

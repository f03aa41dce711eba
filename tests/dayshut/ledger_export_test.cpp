// The general-ledger batch: reading the account table of GLTORN.DAT, the sums per sale
// type with split-tender invoices spread over their split amounts, and the batch text
// appended to GLTORN.FIL.
#include "dayshut/ledger_export.h"

#include <gtest/gtest.h>

#include <string>

#include "frame/store/data_store.h"
#include "tests/support/scenario.h"

namespace {

using dayshut::LedgerAccountTable;
using dayshut::LedgerSums;

std::string OnePerLine() {
    std::string text;
    for (int t = 1; t <= 8; ++t)
        text += "1" + std::to_string(t) + "00\r\n4" + std::to_string(t) + "00   \r\n";
    return text + "2200\r\n";
}

TEST(LedgerAccountTableTest, ReadOnePerLineOrWithCommasAndShortOrMissingKeepsTheRest) {
    struct Case {
        const char* what;
        std::string text;  // empty: no file
        int read;
    };
    std::string commas;
    for (int t = 1; t <= 8; ++t)
        commas += "1" + std::to_string(t) + "00,4" + std::to_string(t) + "00   ,";
    commas += "2200\r\n";
    for (const Case& c : {Case{"one per line", OnePerLine(), 17}, Case{"commas", commas, 17},
                          Case{"short", "1100\r\n4100,1200\r\n", 3}, Case{"missing", "", 0}}) {
        SCOPED_TRACE(c.what);
        scenario::DataDir dir;
        if (!c.text.empty()) dir.write("GLTORN.DAT", c.text);
        frame::DataStore files(dir.path());
        LedgerAccountTable table;
        table.CreditAccount[2] = "OLD2";
        table.SalesTaxAccount = "OLDTAX";
        EXPECT_EQ(dayshut::ReadLedgerAccountTable(files, table), c.read);
        EXPECT_FALSE(files.isOpen(3));
        if (c.read == 17) {
            EXPECT_EQ(table.DebitAccount[1], "1100");
            EXPECT_EQ(table.CreditAccount[1], "4100");  // trailing blanks dropped
            EXPECT_EQ(table.DebitAccount[8], "1800");
            EXPECT_EQ(table.CreditAccount[8], "4800");
            EXPECT_EQ(table.SalesTaxAccount, "2200");
        } else {
            EXPECT_EQ(table.DebitAccount[1], c.read >= 1 ? "1100" : "");
            EXPECT_EQ(table.CreditAccount[1], c.read >= 2 ? "4100" : "");
            EXPECT_EQ(table.DebitAccount[2], c.read >= 3 ? "1200" : "");
            EXPECT_EQ(table.CreditAccount[2], "OLD2");
            EXPECT_EQ(table.SalesTaxAccount, "OLDTAX");
        }
    }
}

LedgerAccountTable Accounts() {
    LedgerAccountTable table;
    for (int t = 1; t <= 8; ++t) {
        table.DebitAccount[static_cast<size_t>(t)] = "1" + std::to_string(t) + "00";
        table.CreditAccount[static_cast<size_t>(t)] = "4" + std::to_string(t) + "00";
    }
    table.SalesTaxAccount = "2200";
    return table;
}

tillslip::SplitAmounts Split(std::initializer_list<std::pair<int, float>> slots) {
    tillslip::SplitAmounts split{};
    for (auto [t, amount] : slots) split[static_cast<size_t>(t)] = amount;
    return split;
}

// A cash invoice of type 1 (24.68 with 1.20 tax) and a split invoice of 26.05 with 1.60
// tax paid 10.00 as type 1 and 16.05 as type 4: type 1 is credited 10 x 24.45 / 26.05 =
// 9.3858 -> 9.39 of the split's sales, type 4 the rest, 24.45 - 9.39 = 15.06, and takes
// the rest of the total, 16.05. Debits 34.68 + 16.05 = credits 32.87 + 15.06 + 2.80.
TEST(LedgerBatchTest, ASplitInvoiceIsSpreadOverItsSlotsAndTheBatchBalances) {
    LedgerSums sums;
    dayshut::AddInvoiceToLedger(sums, 1, 24.68f, 23.48f, 1.20f, {});
    dayshut::AddInvoiceToLedger(sums, 0, 26.05f, 24.45f, 1.60f, Split({{1, 10}, {4, 16.05f}}));
    EXPECT_EQ(dayshut::LedgerBatchText(Accounts(), sums, 1, "15", "03/15/24"),
              "SJ 151\r\nSALES POSTING\r\n03/15/24\r\n 5 \r\n"
              "1100\r\n 34.68 \r\n4100\r\n-32.87 \r\n"
              "1400\r\n 16.05 \r\n4400\r\n-15.06 \r\n"
              "2200\r\n-2.8 \r\n");
}

TEST(LedgerBatchTest, SplitSharesAreRoundedAndTheLastNonZeroSlotTakesTheRest) {
    struct Case {
        const char* what;
        tillslip::SplitAmounts split;
        // Per type 1..8 the debit and credit expected, 0 where none.
        std::array<double, 9> debit, credit;
    };
    // 15.00 with 1.00 tax, paid 5.00 each as types 2, 5 and 8: each share 5 x 14 / 15 =
    // 4.6667 -> 4.67, the last 14 - 9.34 = 4.66.
    const Case cases[] = {
        {"three slots",
         Split({{2, 5}, {5, 5}, {8, 5}}),
         {0, 0, 5, 0, 0, 5, 0, 0, 5},
         {0, 0, -4.67, 0, 0, -4.67, 0, 0, -4.66}},
        {"all slots 0: sale type 1",
         Split({}),
         {0, 15, 0, 0, 0, 0, 0, 0, 0},
         {0, -14, 0, 0, 0, 0, 0, 0, 0}},
        {"one slot takes it all",
         Split({{6, 2}}),
         {0, 0, 0, 0, 0, 0, 15, 0, 0},
         {0, 0, 0, 0, 0, 0, -14, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LedgerSums sums;
        dayshut::AddInvoiceToLedger(sums, 0, 15, 14, 1, c.split);
        for (size_t t = 1; t <= 8; ++t) {
            EXPECT_NEAR(sums.DebitSum[t], c.debit[t], 1e-9) << t;
            EXPECT_NEAR(sums.CreditSum[t], c.credit[t], 1e-9) << t;
        }
        EXPECT_EQ(sums.DebitSum[0], 0);
        EXPECT_EQ(sums.TaxSum, -1);
    }
}

// Ten thousand invoices of 0.10 add up to 1000.00: summed in single precision they
// would come to 999.90.
TEST(LedgerBatchTest, ADayOfSmallAmountsKeepsItsCents) {
    LedgerSums sums;
    for (int i = 0; i < 10000; ++i) dayshut::AddInvoiceToLedger(sums, 2, 0.10f, 0.10f, 0, {});
    EXPECT_EQ(dayshut::LedgerBatchText(Accounts(), sums, 12, "07", "03/07/24"),
              "SJ 0712\r\nSALES POSTING\r\n03/07/24\r\n 3 \r\n"
              "1200\r\n 1000 \r\n4200\r\n-1000 \r\n2200\r\n 0 \r\n");
}

TEST(LedgerBatchTest, AmountsAreTheTextOfTheirRoundedValue) {
    struct Case {
        double amount;
        int decimals;
        const char* text;
    };
    for (const Case& c :
         {Case{48.234, 2, " 48.23"}, Case{-45.5, 2, "-45.5"}, Case{1234.5, 2, " 1234.5"},
          Case{0.09, 2, " .09"}, Case{-0.004, 2, " 0"}, Case{-69.93, 2, "-69.93"},
          Case{7 * 9.99, 2, " 69.93"}, Case{1234567.89, 1, " 1234567.9"}, Case{99.96, 0, " 100"},
          Case{-0.06, 1, "-.1"}, Case{-0.05, 1, " 0"}}) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(dayshut::AmountText(c.amount, c.decimals), c.text);
    }
}

// Only the tax line when no type has a debit: a day of split invoices with no slots is
// type 1, but a type whose debit rounds to 0 writes nothing even with a credit.
TEST(LedgerBatchTest, ATypeWhoseDebitIsZeroWritesNoLines) {
    LedgerSums sums;
    dayshut::AddInvoiceToLedger(sums, 3, 0, 1.5f, 0.09f, {});
    dayshut::AddInvoiceToLedger(sums, 5, 0.004f, 0, 0, {});
    EXPECT_EQ(dayshut::LedgerBatchText({}, sums, 2, "21", "03/21/24"),
              "SJ 212\r\nSALES POSTING\r\n03/21/24\r\n 1 \r\n\r\n-.09 \r\n");
    LedgerSums none;
    EXPECT_EQ(dayshut::LedgerBatchText(Accounts(), none, 1, "21", "03/21/24"),
              "SJ 211\r\nSALES POSTING\r\n03/21/24\r\n 1 \r\n2200\r\n 0 \r\n");
}

TEST(LedgerBatchTest, BatchesAreAppendedToTheFileMadeWhenMissing) {
    scenario::DataDir dir;
    frame::DataStore files(dir.path());
    dayshut::AppendLedgerBatch(files, "A\r\n");
    EXPECT_EQ(dir.read("GLTORN.FIL"), "A\r\n");
    dayshut::AppendLedgerBatch(files, "B\r\n");
    EXPECT_EQ(dir.read("GLTORN.FIL"), "A\r\nB\r\n");
    EXPECT_FALSE(files.isOpen(6));
}

}  // namespace

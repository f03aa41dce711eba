// The customer account history files: the key and file name taken from the invoice's
// customer, the header and history lines, the balance that must keep its cents, and the
// files of a run written as held writes of one operation.
#include "dayshut/account_history.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <optional>
#include <string>

#include "frame/store/data_store.h"
#include "frame/text/number_text.h"
#include "tests/support/scenario.h"

namespace {

using dayshut::AccountRefusal;

// The account number is used when its first character is above a blank, otherwise the name. The
// choice is final, so "----" gives no key although SMITH would. Blanks and marks such as - / . ' &
// drop out, letters are upper-cased and the result stops at eight characters: "O'BRIEN, PAT"
// becomes OBRIENPAT, then OBRIENPA. A refused character voids the key when it comes before the key
// is full, which is why "A<B" has none but "ABCDEFGH<" does. CASH CUSTOMER is matched as a prefix,
// in capitals.
TEST(AccountKeyTest, TheKeyComesFromTheAccountNumberElseTheName) {
    struct Case {
        const char* account;
        const char* name;
        // nullopt stands for a customer without a key, which is not the same as an empty key.
        std::optional<std::string> key;
    };
    const Case cases[] = {
        {"A-100/7       ", "ACME BUILDERS", "A1007"},
        {"", "O'BRIEN, PAT", "OBRIENPA"},
        {"  123", "SMITH & SONS", "SMITHSON"},  // an account number starting blank
        {"", "CASH CUSTOMER", std::nullopt},
        {"", "CASH CUSTOMERS LTD", std::nullopt},
        {"", "cash customer", "CASHCUST"},  // letters upper-cased
        {"C1", "CASH CUSTOMER", "C1"},
        {"", "", std::nullopt},
        {" ", "\x01NAME", std::nullopt},  // both start at or below a blank
        {"----", "SMITH", std::nullopt},  // nothing left of the account number
        {"../../X", "", "X"},             // no way out of the data directory
        {"..\\..\\Y", "", "Y"},
        {"ABCDEFGHIJ", "", "ABCDEFGH"},
        {"abcdefghXY", "", "ABCDEFGH"},  // shares the file of the one above
        {"ABCDEFGH<", "", "ABCDEFGH"},   // the refused character is cut away
        {"A<B", "", std::nullopt},
        {"A>B", "", std::nullopt},
        {"A?B", "", std::nullopt},
        {"A|B", "", std::nullopt},
        {"A\"B", "", std::nullopt},
        {"[AB]", "", std::nullopt},
        {"A\tB", "", std::nullopt},
        {"A\x7F", "", std::nullopt},
        {"A\x82", "", "A\x82"},  // a letter of the code page stays as it is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.account) + "|" + c.name);
        EXPECT_EQ(dayshut::AccountKey(c.account, c.name), c.key);
    }
}

// The text fields are brought to their record widths here, because the expected header lines count
// on them: account 14 and name 30 fill the 44 columns that come before the balance.
tillslip::InvoiceHeaderRecord Header(const std::string& account, const std::string& name) {
    tillslip::InvoiceHeaderRecord h;
    h.SalesPersonNumber = 1;
    h.InvoiceNumber = "1002";
    h.SaleType = "3";
    h.InvoiceDate = "03/15/24";
    h.AccountNumber = frame::StoreTextField(account, 14);
    h.CustomerName = frame::StoreTextField(name, 30);
    h.CustomerAddress = frame::StoreTextField("12 MILL ROAD", 30);
    h.CityStateZip = frame::StoreTextField("SPRINGFIELD IL 62701", 29);
    return h;
}

// Widths 12 and 19 match columns 21-32 and 33-51 of the history line, so other widths here would
// shift the price and sale type.
tillslip::InvoiceLineRecord Line(float quantity, const std::string& number, const std::string& text,
                                 float price) {
    tillslip::InvoiceLineRecord l;
    l.Quantity = quantity;
    l.StockNumber = frame::StoreTextField(number, 12);
    l.Description1 = frame::StoreTextField(text, 19);
    l.UnitPrice = price;
    return l;
}

TEST(AccountLinesTest, HeaderAndHistoryLinesColumnByColumn) {
    const auto h = Header("A-100/7", "ACME BUILDERS");
    // After the 44 columns of account and name come 16 blanks, later taken by the balance (10) and
    // the line count (6). ACME BUILDERS has 13 characters, so 17 + 16 = 33 blanks follow it.
    EXPECT_EQ(dayshut::AccountHeaderLine1(h), "A-100/7       ACME BUILDERS" + std::string(33, ' '));
    // Address 30, one blank and city 29 make 60 columns: 12 characters and 19 blanks are the first
    // 31.
    EXPECT_EQ(dayshut::AccountHeaderLine2(h),
              "12 MILL ROAD" + std::string(19, ' ') + "SPRINGFIELD IL 62701" + std::string(9, ' '));
    struct Case {
        float quantity, price;
        const char* expected;
    };
    // Columns 1-6 invoice, 7-14 date, 15-20 quantity, 21-32 stock number, 33-51
    // description, 52-61 price, 62 sale type, 63 blank.
    for (const Case& c : {
             // A number starts with a sign column, blank when positive, so -2.5 touches the date
             // while 4 does not. 1234567 would need eight columns with its sign and the field has
             // six, hence " 1E+06".
             Case{4, 2.49f, "1002  03/15/24 4    BRU200      PAINT BRUSH 2IN     2.49     3 "},
             Case{-2.5f, 1234.5f,
                  "1002  03/15/24-2.5  BRU200      PAINT BRUSH 2IN     1234.5   3 "},
             // Whole digits are never cut: exponent form when they do not fit.
             Case{1234567, 0.5f, "1002  03/15/24 1E+06BRU200      PAINT BRUSH 2IN     .5       3 "},
         }) {
        SCOPED_TRACE(c.expected);
        const std::string line =
            dayshut::AccountHistoryLine(h, Line(c.quantity, "BRU200", "PAINT BRUSH 2IN", c.price));
        EXPECT_EQ(line, c.expected);
        EXPECT_EQ(line.size(), 63u);
    }
}

TEST(AccountBalanceTest, TheBalanceKeepsItsCentsOrTheDecimalsThatFit) {
    struct Case {
        double balance;
        std::optional<std::string> text;
    };
    // The text may take ten columns including the sign. Cents are given up first: 1234567.89 needs
    // eleven columns, so one decimal is left, and 99999999.99 rounds up to 100000000. Ten whole
    // digits cannot fit and give nullopt rather than a shortened amount. -0.004 rounds to 0 and
    // loses its minus.
    for (const Case& c :
         {Case{15, " 15"}, Case{0.1f + 0.2f, " .3"}, Case{1234.567, " 1234.57"},
          Case{69.93, " 69.93"}, Case{-0.004, " 0"}, Case{-123456.789, "-123456.79"},
          Case{1234567.89, " 1234567.9"}, Case{99999999.99, " 100000000"},
          Case{123456789.4, " 123456789"}, Case{1234567890, std::nullopt}}) {
        SCOPED_TRACE(c.balance);
        EXPECT_EQ(dayshut::BalanceText(c.balance), c.text);
    }
}

// The line is 44 columns kept as they are, ten of balance and six of line count. Both numbers are
// read back from the text, raised and written again, and blank fields count as 0.
TEST(AccountBalanceTest, TheHeaderTakesTheInvoicesSalesAndLinesOrStaysAsItWas) {
    const std::string blank(60, ' ');
    const std::string head = blank.substr(0, 44);
    // A new file after its first invoice: 10.00 + 5.00 over two lines.
    auto first = dayshut::RaisedHeaderLine(blank, 10.0f + 5.0f, 2);
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, head + " 15       " + " 2    ");
    // The float 0.1f is slightly more than 0.1; rounding to cents keeps that tail out of the
    // stored text.
    auto second = dayshut::RaisedHeaderLine(*first, 0.1f, 1);
    ASSERT_TRUE(second);
    EXPECT_EQ(*second, head + " 15.1     " + " 3    ");
    // Three ways to get no line: 999999999 + 1 needs ten digits, 99999 + 1 needs seven columns
    // with its sign where the count has six, and 1D+999 is beyond the range of a double.
    EXPECT_FALSE(dayshut::RaisedHeaderLine(head + " 999999999" + " 1    ", 1, 1));
    EXPECT_FALSE(dayshut::RaisedHeaderLine(head + " 1        " + " 99999", 1, 1));
    EXPECT_FALSE(dayshut::RaisedHeaderLine(head + " 1D+999   " + " 1    ", 1, 1));
}

// Runs invoices through AccountHistoryFiles in the order it is used: open, append, update the
// balance, then keep or drop, with Write putting the kept result on disk. One accounts object
// serves a whole test, so later invoices build on what earlier ones left in it.
class AccountFilesTest : public ::testing::Test {
  protected:
    // Posts one invoice of the given lines to the customer's file.
    dayshut::AccountHistoryFiles::Opened Post(const tillslip::InvoiceHeaderRecord& h,
                                              std::initializer_list<float> prices,
                                              bool keep = true) {
        // A refused file skips the lines and the balance, but the invoice is still closed below by
        // keep or drop.
        auto opened = accounts.OpenAccountHistoryFile(files, h);
        if (opened.active) {
            float sales = 0;
            for (float p : prices) {
                accounts.AppendAccountHistoryLine(h, Line(1, "HAM100", "CLAW HAMMER", p));
                sales += p;
            }
            accounts.UpdateAccountBalance(sales, static_cast<int32_t>(prices.size()));
        }
        if (keep)
            accounts.keepInvoice();
        else
            accounts.dropInvoice();
        return opened;
    }
    void Write() {
        // The writes are held by the operation until commit, so the files change together.
        // ASSERT_TRUE leaves just this helper when the commit fails; the calling test goes on to
        // its own checks.
        frame::Operation operation(files);
        accounts.write(files);
        ASSERT_TRUE(operation.commit());
    }
    // The price must come with its sign column, " 10" and not "10", because it is padded to ten
    // columns as given.
    static std::string HistoryLine(const char* price) {
        // Invoice, date, quantity, stock number, description, price, sale type.
        return "1002  03/15/24 1    HAM100      " + frame::StoreTextField("CLAW HAMMER", 19) +
               frame::StoreTextField(price, 10) + "3 \r\n";
    }

    // Declared before files, which is constructed from its path; members are built in this order
    // and destroyed in reverse.
    scenario::DataDir dir;
    frame::DataStore files{dir.path()};
    dayshut::AccountHistoryFiles accounts;
};

// The second invoice finds no file on disk yet, so its 2.5 must be added to the header still held
// in memory: 10 + 5 + 2.5 = 17.5 over 3 lines under a single header.
TEST_F(AccountFilesTest, ANewFileTakesItsHeaderAndTheLinesOfEveryInvoice) {
    const auto h = Header("A-100/7", "ACME BUILDERS");
    EXPECT_EQ(Post(h, {10, 5}).fileName, "A1007.ACC");
    Post(h, {2.5f});
    EXPECT_FALSE(dir.exists("A1007.ACC"));  // nothing before the operation
    Write();
    EXPECT_EQ(dir.read("A1007.ACC"),
              "A-100/7       ACME BUILDERS" + std::string(17, ' ') + " 17.5     " + " 3    \r\n" +
                  dayshut::AccountHeaderLine2(h) + "\r\n" + HistoryLine(" 10") + HistoryLine(" 5") +
                  HistoryLine(" 2.5"));
}

// Only the balance and count columns change: 15 + .25 = 15.25 and 2 + 1 = 3. The stored name wins
// over the one on the invoice, and the second line stays even though it is not 60 columns wide.
TEST_F(AccountFilesTest, AnExistingFileGrowsAndItsHeaderIsRewrittenInPlace) {
    const std::string name = "A-100/7       ACME BUILDERS" + std::string(17, ' ');
    const std::string old = name + " 15       " + " 2    \r\nSECOND LINE AS IT WAS\r\nOLD LINE\r\n";
    dir.write("A1007.ACC", old);
    Post(Header("A-100/7", "ANOTHER NAME"), {0.25f});
    Write();
    EXPECT_EQ(dir.read("A1007.ACC"), name + " 15.25    " +
                                         " 3    \r\nSECOND LINE AS IT WAS\r\nOLD LINE\r\n" +
                                         HistoryLine(" .25"));
}

TEST_F(AccountFilesTest, AFileThatIsNoAccountHistoryOrALinkGetsNoLines) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // A history needs 60 characters without a line end, then CR LF. The third case has the right
    // length and fails on its inner LF alone. An existing empty file is refused, whereas a missing
    // one would be started as new.
    for (const Case& c :
         {Case{"short first line", "HELLO\r\nWORLD\r\n"},
          Case{"no CR LF after 60", std::string(62, 'X')},
          Case{"a line end inside the first 60", "AB\n" + std::string(57, ' ') + "\r\n"},
          Case{"empty", ""}}) {
        SCOPED_TRACE(c.what);
        dir.write("A1007.ACC", c.bytes);
        // A new object for each case, since an answer is remembered for the run and the first one
        // would otherwise stand for the later bytes under the same name.
        dayshut::AccountHistoryFiles fresh;
        auto opened = fresh.OpenAccountHistoryFile(files, Header("A-100/7", ""));
        EXPECT_FALSE(opened.active);
        EXPECT_EQ(opened.refusal, AccountRefusal::NotAHistory);
        EXPECT_EQ(opened.fileName, "A1007.ACC");
        fresh.write(files);
        EXPECT_EQ(dir.read("A1007.ACC"), c.bytes);
    }

    dir.write("ELSEWHERE.TXT", "SOMETHING ELSE\r\n");
    ASSERT_EQ(::symlink("ELSEWHERE.TXT", dir.file("LINKED.ACC").c_str()), 0);
    // Nothing exists behind this link, so a write that followed it would create NOWHERE.TXT, which
    // the end of the test looks for.
    ASSERT_EQ(::symlink("NOWHERE.TXT", dir.file("DANGLING.ACC").c_str()), 0);
    for (const char* key : {"LINKED", "DANGLING"}) {
        SCOPED_TRACE(key);
        auto opened = Post(Header(key, ""), {1});
        EXPECT_FALSE(opened.active);
        EXPECT_EQ(opened.refusal, AccountRefusal::NotAFile);
        // Asked again in the same run: the same answer without looking again.
        EXPECT_EQ(Post(Header(key, ""), {1}).refusal, AccountRefusal::NotAFile);
    }
    Write();
    EXPECT_EQ(dir.read("ELSEWHERE.TXT"), "SOMETHING ELSE\r\n");
    EXPECT_FALSE(dir.exists("NOWHERE.TXT"));
}

// Dropping goes back to the state after the last kept invoice, not to the file on disk: B1 keeps
// balance 1 and count 1 from the first invoice and loses the 7. NEW1 has no kept invoice, so its
// file is not created.
TEST_F(AccountFilesTest, ADroppedInvoiceLeavesNothingOfItsLines) {
    dir.write("B1.ACC", "B1" + std::string(58, ' ') + "\r\n" + std::string(60, ' ') + "\r\n");
    Post(Header("B1", ""), {1});
    Post(Header("B1", ""), {7}, false);  // dropped: the file as after the first
    Post(Header("NEW1", ""), {3}, false);
    Write();
    EXPECT_FALSE(dir.exists("NEW1.ACC"));
    EXPECT_EQ(dir.read("B1.ACC"), "B1" + std::string(42, ' ') + " 1        " + " 1    \r\n" +
                                      std::string(60, ' ') + "\r\n" + HistoryLine(" 1"));
}

TEST_F(AccountFilesTest, ABalanceThatNoLongerFitsKeepsTheHeaderButTheLinesGoOn) {
    const std::string line1 = "C9" + std::string(42, ' ') + " 999999999" + " 1    ";
    dir.write("C9.ACC", line1 + "\r\n" + std::string(60, ' ') + "\r\n");
    // The steps are written out because Post discards the result of UpdateAccountBalance, which is
    // what matters here: 999999999 + 5 needs ten digits, so it returns false and leaves the header
    // line alone.
    auto opened = accounts.OpenAccountHistoryFile(files, Header("C9", ""));
    ASSERT_TRUE(opened.active);
    accounts.AppendAccountHistoryLine(Header("C9", ""), Line(1, "HAM100", "CLAW HAMMER", 5));
    EXPECT_FALSE(accounts.UpdateAccountBalance(5, 1));
    accounts.keepInvoice();
    Write();
    EXPECT_EQ(dir.read("C9.ACC"),
              line1 + "\r\n" + std::string(60, ' ') + "\r\n" + HistoryLine(" 5"));
}

}  // namespace

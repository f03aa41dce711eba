// The customer window over the invoice, headless: customers typed and saved with F1,
// the customer files byte for byte, a look-up filling the invoice, the aging box, the
// searches, and the refusals that keep every customer file as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tillslip/till_store.h"
#include "tillslip/customer_files.h"

namespace {

using tilltest::HeaderBytes;
using tilltest::Pad;
using tilltest::Record;

// The expected bytes of a customer record as the window creates it.
std::string NewCustomerBytes(const std::string& account, const std::string& name,
                             const std::string& address = "", const std::string& city = "",
                             const std::string& state = "", const std::string& zip = "",
                             const std::string& phone = "", const std::string& credit = "") {
    return Pad(account, 14) + Pad(name, 30) + Pad(address, 30) + Pad(city, 18) + Pad(state, 2) +
           Pad(zip, 10) + Pad(phone, 12) + std::string(40, ' ') + Pad(credit, 10) + Pad("1", 8) +
           "  " + std::string(32, '\0') + " 0    " + std::string(56, ' ');
}

const std::string kNewTotals = std::string(16, '\0') + std::string(34, ' ');

// A customer record with chosen buckets and status, the MBF bytes given.
std::string CustomerWithBuckets(const std::string& account, const std::string& name,
                                const std::string& status, const std::string& buckets) {
    return Pad(account, 14) + Pad(name, 30) + Pad("", 30) + Pad("DENVER", 18) + "CO" +
           Pad("80201", 10) + Pad("", 12) + std::string(40, ' ') + Pad("250", 10) + Pad("1", 8) +
           Pad(status, 2) + buckets + " 0    " + std::string(56, ' ');
}

std::string Bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += static_cast<char>(v);
    return s;
}

class TillCustomer : public ::testing::Test {
  protected:
    void SetUp() override {
        store.setItem(1, [](frame::StockRecord& r) {
            r.RetailPrice = 10;
            r.SalePrice = 0;
            r.Taxable = "N";
            r.UnpostedQuantitySold = 0;
        });
    }

    void mode(int customerWindowMode, int showAging = 0, int customerSaleType = 1) {
        store.settings([&](frame::SetupValues& v) {
            v.ProgramSettings[1] = static_cast<int16_t>(customerWindowMode);
            v.ProgramSettings[17] = static_cast<int16_t>(showAging);
            v.ProgramSettings[14] = static_cast<int16_t>(customerSaleType);
        });
    }

    // One line of item 1 and the tender questions answered: the command state.
    std::string saleToCommand(bool first = true) const {
        return std::string(first ? "<Enter><Enter>" : "") + "<Enter>" + store.number(1) +
               "<Enter><F1><Enter><Enter>";
    }

    std::string customerFiles() const {
        std::string all;
        for (const char* name : {"CUSTFILE.DAT", "CUSTDATA.DAT", "CUSTOTAL.DAT", "CINDEX.DAT"})
            all += std::string(name) + ":" + store.dir.read(name) + "|";
        return all;
    }

    tilltest::TillStore store;
};

// The first customer typed through the window, saved with F1, then F7: the four
// customer files and the stored header. A second, smaller key takes record 2 and
// index position 1; a look-up of the first then fills the invoice from the stored
// customer and applies the customer sale type (3).
TEST_F(TillCustomer, CustomersSavedThenLookedUpIntoTheInvoice) {
    mode(1, 0, 3);
    const std::string first =
        saleToCommand() +
        "<F10>1000<Enter>MARY JONES<Enter>12 OAK LANE<Enter>SPRINGFIELD<Enter>IL<Enter>"
        "62704<Enter>555-0101<Enter>500<Enter><Esc><F1><Snap><F7><Enter>";
    const std::string second =
        saleToCommand(false) + "<F10>0500<Enter>JOHN SMITH<Enter><Esc><F1><F7><Enter>";
    const std::string third = saleToCommand(false) + "<F10>1000<Enter><Snap><F7><Esc><Esc>";
    auto run = store.run(first + second + third);
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.screens.size(), 3u);  // the last one at the end

    const auto& saved = run.screens[0];
    EXPECT_EQ(saved.text(17, 4, 12), " FILE SAVED ");
    EXPECT_EQ(saved.text(3, 25, 4), "1000");
    EXPECT_EQ(saved.text(3, 30, 9), ".........");
    EXPECT_EQ(saved.text(10, 25, 11), "$    500.00");
    EXPECT_EQ(saved.text(2, 1, 3), "╔══");
    EXPECT_EQ(saved.text(3, 1, 21), "║ < 0> ACCOUNT NUMBER");

    EXPECT_EQ(store.dir.read("CUSTFILE.DAT"),
              NewCustomerBytes("1000", "MARY JONES", "12 OAK LANE", "SPRINGFIELD", "IL", "62704",
                               "555-0101", "500") +
                  NewCustomerBytes("0500", "JOHN SMITH"));
    EXPECT_EQ(store.dir.read("CUSTDATA.DAT"), std::string(2 * 510, ' '));
    EXPECT_EQ(store.dir.read("CUSTOTAL.DAT"), kNewTotals + kNewTotals);
    EXPECT_EQ(store.dir.read("CINDEX.DAT"), " 3  0 \r\n 2 \r\n 1 \r\n");

    // The look-up: the stored fields, blank-padded, and the prompt follows at once.
    const auto& found = run.screens[1];
    EXPECT_EQ(found.text(4, 25, 30), Pad("MARY JONES", 30));
    EXPECT_EQ(found.text(6, 25, 29), Pad("SPRINGFIELD", 18) + "...........");
    EXPECT_EQ(found.text(23, 1, 72),
              "Type (0-12) to edit, <F9> Print Invoice, <ESC> or <F10> for last screen ");

    const std::string headers = store.dir.read("SALESNUM.DAT");
    ASSERT_EQ(headers.size(), 3u * 180);
    HeaderBytes h;
    h.invoice = "1";
    h.first = " 1";
    h.last = " 1";
    h.total = " 10";
    h.customer = "MARY JONES";
    h.account = "1000";
    h.address = "12 OAK LANE";
    h.city = "SPRINGFIELD, IL 62704";
    EXPECT_EQ(Record(headers, 1, 180), h.bytes());
    h.invoice = "2";
    h.first = " 2";
    h.last = " 2";
    h.customer = "JOHN SMITH";
    h.account = "0500";
    h.address = "";
    h.city = "";
    EXPECT_EQ(Record(headers, 2, 180), h.bytes());
    h.invoice = "3";
    h.first = " 3";
    h.last = " 3";
    h.saleType = "3";
    h.customer = "MARY JONES";
    h.account = "1000";
    h.address = "12 OAK LANE";
    h.city = "SPRINGFIELD, IL 62704";
    EXPECT_EQ(Record(headers, 3, 180), h.bytes());
}

// Buckets 90+ 50, 60-90 30, payments -70, charges 100: the box shows 90+ 0, 60-90 10,
// 0-30 100, BAL. 110, status 2 INACTIVE with a beep; the record keeps its bytes.
TEST_F(TillCustomer, AgingBoxAfterALookUp) {
    mode(1, 1);
    const std::string mbf50 = Bytes({0, 0, 0, 0, 0, 0, 0x48, 0x86});
    const std::string mbf30 = Bytes({0, 0, 0, 0, 0, 0, 0x70, 0x85});
    const std::string zero(8, '\0');
    const std::string record =
        CustomerWithBuckets("2000", "ANNA BELL", "2", zero + zero + mbf30 + mbf50);
    store.dir.write("CUSTFILE.DAT", record);
    // 100 and -70 as IEEE doubles.
    store.dir.write("CUSTOTAL.DAT", Bytes({0, 0, 0, 0, 0, 0, 0x59, 0x40}) +
                                        Bytes({0, 0, 0, 0, 0, 0x80, 0x51, 0xC0}) +
                                        std::string(34, ' '));
    store.dir.write("CINDEX.DAT", " 2  0 \r\n 1 \r\n");
    const std::string before = customerFiles();
    auto run = store.run(saleToCommand() + "<F10>2000<Enter><Snap><Esc><F2><Esc>");
    ASSERT_EQ(run.status, 0) << run.err;
    const auto& box = run.screens.at(0);
    EXPECT_EQ(box.text(4, 56, 24), "╔══════════════════════╗");
    EXPECT_EQ(box.text(5, 56, 24), "║  0-30 $       100.00 ║");
    EXPECT_EQ(box.text(6, 56, 24), "║ 30-60 $         0.00 ║");
    EXPECT_EQ(box.text(7, 56, 24), "║ 60-90 $        10.00 ║");
    EXPECT_EQ(box.text(8, 56, 24), "║ 90+   $         0.00 ║");
    EXPECT_EQ(box.text(9, 56, 24), "║ BAL.  $       110.00 ║");
    EXPECT_EQ(box.text(10, 56, 24), "║ STATUS: INACTIVE     ║");
    EXPECT_EQ(box.text(11, 56, 24), "╚══════════════════════╝");
    EXPECT_EQ(box.text(10, 25, 11), "$    250.00");
    EXPECT_EQ(customerFiles(), before);
}

// Mode 0: a plain form, no customer file created; 7 is refused at the prompt, F1 edits
// field 0. Mode 2: the box with zeros, 7 can be chosen, F1 edits field 0.
TEST_F(TillCustomer, PlainFormModes) {
    mode(0, 1);
    auto run = store.run(saleToCommand() +
                         "<F10>77<Enter>PAT KING<Enter><Esc>7<Enter><Snap><F1><Snap>88<Enter>"
                         "<Snap><F7><Esc><Esc>");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.screens.size(), 4u);  // the last one at the end
    // 7 in mode 0: the prompt again, field 7 untouched.
    EXPECT_EQ(run.screens[0].text(23, 1, 11), "Type (0-12)");
    EXPECT_EQ(run.screens[0].text(10, 25, 10), "..........");
    EXPECT_EQ(run.screens[0].text(4, 25, 8), "PAT KING");
    EXPECT_EQ(run.screens[0].text(16, 3, 10), std::string(10, ' '));
    EXPECT_EQ(run.screens[0].text(4, 56, 3), "   ");  // no aging box in mode 0
    // F1 in mode 0: field 0 is entered (the editor's dots over the old "77").
    EXPECT_EQ(run.screens[1].text(3, 26, 13), std::string(13, '.'));
    EXPECT_EQ(run.screens[2].text(3, 25, 2), "88");
    for (const char* name : {"CUSTFILE.DAT", "CUSTDATA.DAT", "CUSTOTAL.DAT", "CINDEX.DAT"})
        EXPECT_FALSE(store.dir.exists(name)) << name;
    HeaderBytes h;
    h.invoice = "1";
    h.first = " 1";
    h.last = " 1";
    h.total = " 10";
    h.customer = "PAT KING";
    h.account = "88";
    EXPECT_EQ(store.dir.read("SALESNUM.DAT"), h.bytes());

    mode(2, 1);
    run = store.run(saleToCommand() +
                    "<F10><Esc><Snap>7<Enter>300<Enter><Snap><F1><Snap><Esc>"
                    "<Esc><F2><Esc>");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.screens.size(), 4u);  // the last one at the end
    const auto& box = run.screens[0];
    EXPECT_EQ(box.text(16, 3, 25), " <F1> save customer file ");
    EXPECT_EQ(box.text(5, 56, 24), "║  0-30 $         0.00 ║");
    EXPECT_EQ(box.text(9, 56, 24), "║ BAL.  $         0.00 ║");
    EXPECT_EQ(box.text(10, 56, 24), "║ STATUS:" + std::string(14, ' ') + "║");
    EXPECT_EQ(run.screens[1].text(10, 25, 3), "300");
    EXPECT_EQ(run.screens[2].text(3, 26, 13), std::string(13, '.'));
    EXPECT_FALSE(store.dir.exists("CUSTFILE.DAT"));
}

// F1 with an empty account number writes nothing and says nothing; F9 from the window
// completes the sale even when no customer was chosen.
TEST_F(TillCustomer, EmptyAccountSavesNothingAndF9Completes) {
    mode(1);
    auto run = store.run(saleToCommand() + "<F10><Esc><F1><Snap><F9><Snap><Esc><Esc>");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.screens.at(0).text(17, 4, 12), "<F2> center ");
    EXPECT_FALSE(store.dir.exists("CINDEX.DAT"));
    EXPECT_TRUE(store.dir.read("CUSTFILE.DAT").empty());
    EXPECT_EQ(store.dir.read("SALESNUM.DAT").size(), 180u);
}

// The unreadable index (" 4  0 " with two entries beside three records): the message at
// start, F1 on a new account refused, every customer file unchanged, the sale completed.
TEST_F(TillCustomer, UnreadableIndexRefusesNewCustomers) {
    mode(1);
    store.dir.write("CUSTFILE.DAT", NewCustomerBytes("A", "ONE") + NewCustomerBytes("B", "TWO") +
                                        NewCustomerBytes("C", "THREE"));
    store.dir.write("CUSTDATA.DAT", std::string(3 * 510, ' '));
    store.dir.write("CUSTOTAL.DAT", kNewTotals + kNewTotals + kNewTotals);
    store.dir.write("CINDEX.DAT", " 4  0 \r\n 1 \r\n 2 \r\n");
    const std::string before = customerFiles();
    auto run = store.run("<Snap><Enter>" + saleToCommand() +
                         "<F10>D<Enter>FOUR<Enter><Esc><F1><Snap><F7><Esc><Esc>");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.screens.size(), 3u);  // the last one at the end
    EXPECT_EQ(run.screens[0].trimmedRow(23), "CUSTOMER INDEX CINDEX.DAT CANNOT BE READ");
    EXPECT_EQ(run.screens[1].trimmedRow(24), "CUSTOMER INDEX CANNOT BE READ - CUSTOMER NOT SAVED");
    EXPECT_EQ(run.screens[1].text(17, 4, 12), "<F2> center ");
    EXPECT_EQ(customerFiles(), before);
    HeaderBytes h;
    h.invoice = "1";
    h.first = " 1";
    h.last = " 1";
    h.total = " 10";
    h.customer = "FOUR";
    h.account = "D";
    EXPECT_EQ(store.dir.read("SALESNUM.DAT"), h.bytes());
}

// A full index of 2000 customers: the next new customer is refused before anything is
// written, the window stays and the sale is completed with the typed customer.
TEST_F(TillCustomer, FullIndexRefusesTheNextCustomer) {
    mode(1);
    std::string records, index = " 2001  0 \r\n";
    for (int i = 1; i <= 2000; ++i) {
        records += NewCustomerBytes("K" + std::to_string(10000 + i), "NAME");
        index += " " + std::to_string(i) + " \r\n";
    }
    store.dir.write("CUSTFILE.DAT", records);
    store.dir.write("CINDEX.DAT", index);
    const std::string before = customerFiles();
    auto run = store.run(saleToCommand() +
                         "<F10>Z1<Enter>NEW ONE<Enter><Esc><F1><Snap><F7>"
                         "<Esc><Esc>");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.screens.at(0).trimmedRow(24), "CUSTOMER FILE FULL - 2000 CUSTOMERS");
    EXPECT_EQ(customerFiles(), before);
    EXPECT_EQ(Record(store.dir.read("SALESNUM.DAT"), 1, 180).substr(29, 30), Pad("NEW ONE", 30));
}

// A function key in the entry pass leaves the field as it was (no NUL byte reaches the
// header or the customer file) and the pass goes on to the next field.
TEST_F(TillCustomer, FunctionKeyInTheEntryPassIsNotText) {
    mode(1);
    auto run =
        store.run(saleToCommand() + "<F10>300<Enter><F6><F8>BOB<Enter><Esc><F1><F7><Esc><Esc>");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(store.dir.read("CUSTFILE.DAT"), NewCustomerBytes("300", "CASH CUSTOMER", "", "BOB"));
    EXPECT_EQ(store.dir.read("SALESNUM.DAT").find('\0'), std::string::npos);
}

// The searches over five customers: the account listing from three positions before
// the place of a key that is not found, PgDn, the name search for a surname inside the
// name (case counts), and Esc back to the window.
TEST_F(TillCustomer, AccountAndNameSearches) {
    mode(1);
    const char* accounts[] = {"A1", "B2", "C3", "D4", "E5", "F6", "G7", "H8", "J9", "K10", "L11"};
    const char* names[] = {"ADA LOVELACE", "BEN SMITH", "CY YOUNG",    "DON SMITHERS",
                           "EVE SMITH",    "FAY WRAY",  "GUS GRISSOM", "HAL JORDAN",
                           "IDA WELLS",    "KIM SMITH", "LEE SMITH"};
    std::string records, index = "12  0 \r\n";
    for (int i = 0; i < 11; ++i) {
        records += NewCustomerBytes(accounts[i], names[i], "", "CITY " + std::to_string(i + 1));
        index += " " + std::to_string(i + 1) + " \r\n";
    }
    store.dir.write("CUSTFILE.DAT", records);
    store.dir.write("CINDEX.DAT", index);
    const std::string before = customerFiles();
    auto run = store.run(saleToCommand() +
                         // Field 0, F3: "E" is not found; the listing starts 3 before
                         // the place last probed.
                         "<F10><F3>E<Enter><Snap><PgDn><Snap><Esc>"
                         // F5 from field 0: SMITH inside names; small letters find none.
                         "<F5>SMITH<Enter><Snap>smith<Enter><Snap><Esc>"
                         "<Esc><F7><Esc><Esc>");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.screens.size(), 5u);  // the last one at the end
    const auto& list = run.screens[0];
    EXPECT_EQ(list.text(6, 2, 3), "╔══");
    EXPECT_EQ(list.text(7, 2, 65),
              "║ ACCOUNT NO.    CUSTOMER NAME                  CITY            ║");
    // "E" sorts between D4 and E5 and was last compared at position 5: the listing
    // runs from position 2, nine lines.
    EXPECT_EQ(list.text(8, 4, 61),
              Pad("B2", 14) + " " + Pad("BEN SMITH", 30) + " " + Pad("CITY 2", 15));
    EXPECT_EQ(list.text(16, 4, 14), Pad("K10", 14));
    EXPECT_EQ(list.text(24, 1, 65),
              "Type <PGUP> to page back, <PGDN> to page fwd, or enter ACCT. NO. ");
    // PgDn: eight further on, from position 10 to the end.
    EXPECT_EQ(run.screens[1].text(8, 4, 14), Pad("K10", 14));
    EXPECT_EQ(run.screens[1].text(9, 4, 14), Pad("L11", 14));
    EXPECT_EQ(run.screens[1].text(10, 4, 14), std::string(14, ' '));
    // The name search lists the SMITHs (SMITHERS too) in account order.
    const auto& names1 = run.screens[2];
    EXPECT_EQ(names1.text(8, 4, 14), Pad("B2", 14));
    EXPECT_EQ(names1.text(9, 4, 14), Pad("D4", 14));
    EXPECT_EQ(names1.text(10, 4, 14), Pad("E5", 14));
    EXPECT_EQ(names1.text(11, 4, 14), Pad("K10", 14));
    EXPECT_EQ(names1.text(12, 4, 14), Pad("L11", 14));
    EXPECT_EQ(names1.text(13, 4, 14), std::string(14, ' '));
    EXPECT_EQ(names1.text(24, 1, 48), "Enter ACCOUNT NUMBER, CUSTOMER NAME, type <ESC> ");
    // "smith" is no account: it becomes the name text, and small letters find nothing.
    EXPECT_EQ(run.screens[3].text(8, 4, 14), std::string(14, ' '));
    EXPECT_EQ(run.screens[3].text(24, 1, 48), "Enter ACCOUNT NUMBER, CUSTOMER NAME, type <ESC> ");
    EXPECT_EQ(customerFiles(), before);
}

}  // namespace

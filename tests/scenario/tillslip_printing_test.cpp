// Sales completed headless with F8 and F9 and the drawer key F5: the receipt on the
// serial port and the printed invoice in the printer's file byte for byte, every row
// of the drawer's device table, and printer faults that never touch the stored sale.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/tillslip/till_store.h"

namespace {

using tilltest::Pad;

std::string Blanks(int n) { return std::string(n, ' '); }

class TillPrinting : public ::testing::Test {
  protected:
    void SetUp() override {
        store.setItem(1, [](frame::StockRecord& r) {
            r.Description1 = Pad("HAMMER", 19);
            r.Description2 = Pad("", 19);
            r.RetailPrice = 10;
            r.SalePrice = 0;
            r.Taxable = "N";
            r.UnpostedQuantitySold = 0;
        });
    }

    void settings(const std::function<void(frame::SetupValues&)>& change) {
        store.settings(change);
    }

    // One line of item 1, 20 tendered, then the key that completes the sale; Esc at
    // the total-sale window and at the menu.
    std::string sale(const std::string& complete) const {
        return "<Enter><Enter><Enter>" + store.number(1) + "<Enter><F1><Enter>20<Enter>" +
               complete + "<Snap><Esc><Esc>";
    }

    static bool ShowsTotalSale(const scenario::ScreenDump& screen) {
        return screen.text(12, 21, 10) == "TOTAL SALE";
    }

    // The files one stored sale writes.
    std::map<std::string, std::string> saleFiles() const {
        std::map<std::string, std::string> files;
        for (const char* name :
             {"SALESNUM.DAT", "SALESDAT.DAT", "SALESCAP.DAT", "SALESFIL.DAT", "SALESSUM.DAT"})
            files[name] = store.dir.read(name);
        return files;
    }

    // The receipt of the sale above, as the serial port gets it.
    std::string receipt(int invoice) const {
        const std::string first = "  09:30    INVOICE: " + std::to_string(invoice);
        const char* const lines[] = {
            first.c_str(),
            "SALES PERSON HOUSE      CASH SALE",
            "",
            "    CASH CUSTOMER",
            "",
            "    1    HAMMER              @    10.00",
            nullptr,  // the stock line
            "",
            "TAXABLE                           0.00",
            "NON-TAXABLE                      10.00",
            "TAX                               0.00",
            "\x1b"
            "4TOTAL                            10.00",
            "TENDERED OR CHARGED              20.00",
            "CHANGE                           10.00",
            "\x1b"
            "5",
            "",
            "\x0e  **THANK YOU**\x14",
            "",
        };
        std::string bytes = "03/15/24";
        for (const char* l : lines) {
            bytes += l ? std::string(l) : "    " + Pad(store.number(1), 12) + " SALE:    TAX: N ";
            bytes += "\n\r";
        }
        bytes += Blanks(13) + "SHELVIO STORE\n\r" + Blanks(12) + "100 MAIN STREET\n\r" +
                 Blanks(11) + "ANYTOWN, ST 00000\n\r" + Blanks(12) + "(000) 000-0000\n\r";
        return bytes +
               "\x1b"
               "a\n\r";
    }

    tilltest::TillStore store;
};

// F8 with a serial receipt printer: the receipt byte for byte; two copies are two
// identical receipts; a copies setting of 12 prints nothing and the sale is stored.
TEST_F(TillPrinting, SerialReceiptCopies) {
    struct Case {
        int copies;
        int receipts;
        int invoice;  // the sales go on in one shop
    };
    for (const Case c : {Case{1, 1, 1}, Case{2, 2, 2}, Case{12, 0, 3}}) {
        SCOPED_TRACE(c.copies);
        store.dir.remove("COM1.OUT");
        settings([&](frame::SetupValues& v) {
            v.DeviceSettings[6] = 1;
            v.ProgramSettings[19] = static_cast<int16_t>(c.copies);
        });
        auto run = store.run(sale("<F8>"));
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(ShowsTotalSale(run.screens.at(0)));
        std::string expected;
        for (int k = 0; k < c.receipts; ++k) expected += receipt(c.invoice);
        EXPECT_EQ(store.dir.read("COM1.OUT"), expected);
        EXPECT_EQ(store.dir.read("SALESNUM.DAT").size(), 180u * c.invoice);
        EXPECT_FALSE(store.dir.exists("LPT1.PRN"));
    }
}

// F9, and F8 with no receipt printer: the style 1 form on LPT1.
TEST_F(TillPrinting, InvoiceFormOnTheLinePrinter) {
    int invoice = 0;
    for (const char* key : {"<F9>", "<F8>"}) {
        SCOPED_TRACE(key);
        ++invoice;  // the second sale follows in the same shop
        store.dir.remove("LPT1.PRN");
        auto run = store.run(sale(key));
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(ShowsTotalSale(run.screens.at(0)));
        const std::string printed = store.dir.read("LPT1.PRN");
        std::vector<std::string> lines;
        for (size_t p = 0; p < printed.size();) {
            if (printed[p] == '\f') {
                lines.push_back("\f");
                ++p;
                continue;
            }
            const size_t end = printed.find("\r\n", p);
            ASSERT_NE(end, std::string::npos);
            lines.push_back(printed.substr(p, end - p));
            p = end + 2;
        }
        ASSERT_EQ(lines.size(), 26u);
        EXPECT_EQ(lines[0], Blanks(13) + "SHELVIO STORE");
        EXPECT_EQ(lines[3], Blanks(12) + "(000) 000-0000" + Blanks(23) + "INVOICE NO.    " +
                                std::to_string(invoice) + "  09:30");
        EXPECT_EQ(lines[13], "    1    " + Pad(store.number(1), 12) + " " + Pad("HAMMER", 19) +
                                 " N" + Blanks(10) + "10.00     10.00      10.00");
        EXPECT_EQ(lines[14], Blanks(22) + Blanks(19));
        // Padding to the height of 14 items is off: the messages follow at once.
        EXPECT_EQ(lines[15], Blanks(19));
        EXPECT_EQ(lines[21],
                  "Taxable:  $      0.00   Non-Taxable:  $     10.00            Tax:  $      0.00");
        EXPECT_EQ(lines[23], "TENDERED OR CHARGED $     20.00     CHANGE     $     10.00");
        EXPECT_EQ(lines.back(), "\f");
    }
}

// Every row of the drawer's table, reached with F5 in the command state; the sale is
// completed with F7, whose own pulse is for cash sales (J8 1 in the default set).
TEST_F(TillPrinting, DrawerDevices) {
    struct Case {
        const char* what;
        std::map<int, int> j;
        const char* file;
        std::string bytes;
    };
    const Case cases[] = {
        {"COM1 transmitter, two signals", {{1, 2}, {17, 500}}, "COM1.OUT", "\x07\x07\x07\x07"},
        {"COM1 at 300 baud", {{1, 1}, {16, 1}}, "COM1.OUT", "\x07\r\x07\r"},
        {"COM1 receipt printer, one line whatever J1",
         {{1, 3}, {6, 1}},
         "COM1.OUT",
         "\x07\r\x07\r"},
        {"COM2 at 300 baud", {{2, 1}, {16, 1}}, "COM2.OUT", "\x07\r\x07\r"},
        {"COM2 transmitter", {{2, 1}}, "COM2.OUT", "\x07\x07"},
        {"COM2 receipt printer", {{2, 2}, {7, 1}}, "COM2.OUT", "\x07\r\x07\r"},
        {"printer drawer on LPT1", {{3, 1}, {4, 1}}, "LPT1.PRN", "\x07\r\n\x07\r\n"},
        {"printer drawer on LPT2", {{3, 1}, {5, 1}}, "LPT2.PRN", "\x07\r\n\x07\r\n"},
        {"J6 neither 0 nor 1 falls through to the printer",
         {{1, 1}, {6, 2}, {3, 1}, {4, 1}},
         "LPT1.PRN",
         "\x07\r\n\x07\r\n"},
        {"a printer drawer with no printer", {{3, 1}}, "LPT1.PRN", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* name : {"COM1.OUT", "COM2.OUT", "LPT1.PRN", "LPT2.PRN"})
            store.dir.remove(name);
        settings([&](frame::SetupValues& v) {
            for (const auto& [n, value] : c.j) v.DeviceSettings[n] = static_cast<int16_t>(value);
        });
        auto run = store.run(sale("<F5><F7>"));
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(store.dir.read(c.file), c.bytes);
        for (const char* name : {"COM1.OUT", "COM2.OUT", "LPT1.PRN", "LPT2.PRN"})
            if (std::string(name) != c.file) {
                EXPECT_FALSE(store.dir.exists(name)) << name;
            }
    }
}

// The sale type decides the drawer: CHARGE (3) with J10 0 opens nothing; F5 opens it
// once and the sale that follows does not again. A missing port is silent.
TEST_F(TillPrinting, DrawerBySaleType) {
    settings([](frame::SetupValues& v) { v.DeviceSettings[1] = 1; });
    const std::string charge =
        "<Enter><Enter><Enter>" + store.number(1) + "<Enter><F1>3<Enter><Enter>";
    auto run = store.run(charge + "<F7><Snap><Esc><Esc>");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(store.dir.exists("COM1.OUT"));
    run = store.run(charge + "<F5><F7><Snap><Esc><Esc>");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(store.dir.read("COM1.OUT"), "\x07");

    settings([](frame::SetupValues& v) {
        v.DeviceSettings[1] = 1;
        v.DeviceSettings[16] = 1;
    });
    run = store.run(sale("<F7>"), {"SHELVIO_COM1=dev:/nonexistent/port"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(ShowsTotalSale(run.screens.at(0)));
    EXPECT_EQ(store.dir.read("SALESNUM.DAT").size(), 3u * 180);
}

// Printer faults after the store: the sale's files are those of a sale printed without
// a fault, and the total-sale window follows. An abandoned form says so on row 23 and
// waits for Enter; a failing receipt line is sent again.
TEST_F(TillPrinting, PrinterFaultsLeaveTheStoredSale) {
    auto reference = store.run(sale("<F7>"));
    ASSERT_EQ(reference.status, 0) << reference.err;
    const auto stored = saleFiles();

    struct Case {
        const char* what;
        const char* key;
        std::vector<std::string> env;
        bool receipt;
        bool abandoned;
    };
    const Case cases[] = {
        {"the form's first line", "<F9>", {"SHELVIO_LPT1=fail:1:25"}, false, true},
        {"a line inside the form", "<F9>", {"SHELVIO_LPT1=fail:7:27"}, false, true},
        {"a receipt line", "<F8>", {"SHELVIO_COM1=fail:3:24"}, true, false},
        {"the receipt port cannot be opened",
         "<F8>",
         {"SHELVIO_COM1=dev:/nonexistent/com1"},
         true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tilltest::TillStore fresh;
        fresh.setItem(1, [](frame::StockRecord& r) {
            r.Description1 = Pad("HAMMER", 19);
            r.Description2 = Pad("", 19);
            r.RetailPrice = 10;
            r.SalePrice = 0;
            r.Taxable = "N";
            r.UnpostedQuantitySold = 0;
        });
        fresh.settings([&](frame::SetupValues& v) {
            if (c.receipt) v.DeviceSettings[6] = 1;
        });
        const std::string keys = "<Enter><Enter><Enter>" + store.number(1) +
                                 "<Enter><F1><Enter>20<Enter>" + c.key +
                                 (c.abandoned ? "<Snap><Enter>" : "") + "<Snap><Esc><Esc>";
        auto run = fresh.run(keys, c.env);
        ASSERT_EQ(run.status, 0) << run.err;
        size_t window = 0;
        if (c.abandoned) {
            EXPECT_EQ(run.screens.at(0).text(23, 1, 11), "ERROR CODE ");
            window = 1;
        }
        EXPECT_TRUE(ShowsTotalSale(run.screens.at(window)));
        for (const auto& [name, bytes] : stored) EXPECT_EQ(fresh.dir.read(name), bytes) << name;
    }
}

}  // namespace

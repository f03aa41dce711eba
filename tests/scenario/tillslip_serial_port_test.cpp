// A real serial port stand-in: the COM target on one side of a pseudo-terminal pair.
// The receipt of an F8 sale arrives on the other side exactly as the file target gets
// it, with the port set to 9600 baud 8N1; the slow drawer sets it to 300 baud.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

#include "tests/tillslip/till_store.h"

namespace {

using tilltest::Pad;

struct Pty {
    int master = -1, slave = -1;
    std::string name;
    Pty() {
        master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return;
        name = ptsname(master);
        // Held open here too, so that the port keeps its settings after the program
        // closes it.
        slave = ::open(name.c_str(), O_RDWR | O_NOCTTY);
    }
    ~Pty() {
        if (slave >= 0) ::close(slave);
        if (master >= 0) ::close(master);
    }
    std::string received() const {
        std::string bytes;
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n <= 0) break;
            bytes.append(buffer, static_cast<size_t>(n));
        }
        return bytes;
    }
    speed_t speed() const {
        termios t{};
        ::tcgetattr(slave, &t);
        return cfgetospeed(&t);
    }
    termios settings() const {
        termios t{};
        ::tcgetattr(slave, &t);
        return t;
    }
};

void Prepare(tilltest::TillStore& store, int j1, int j6, int j16) {
    store.setItem(1, [](frame::StockRecord& r) {
        r.Description1 = Pad("HAMMER", 19);
        r.RetailPrice = 10;
        r.SalePrice = 0;
        r.Taxable = "N";
    });
    store.settings([&](frame::SetupValues& v) {
        v.DeviceSettings[1] = static_cast<int16_t>(j1);
        v.DeviceSettings[6] = static_cast<int16_t>(j6);
        v.DeviceSettings[16] = static_cast<int16_t>(j16);
    });
}

std::string Sale(const tilltest::TillStore& store, const std::string& key) {
    return "<Enter><Enter><Enter>" + store.number(1) + "<Enter><F1><Enter>20<Enter>" + key +
           "<Esc><Esc>";
}

TEST(TillSerialPort, ReceiptOnAPseudoTerminalAt9600Baud) {
    Pty pty;
    ASSERT_GE(pty.slave, 0);
    tilltest::TillStore reference;
    Prepare(reference, 0, 1, 0);
    ASSERT_EQ(reference.run(Sale(reference, "<F8>")).status, 0);
    const std::string expected = reference.dir.read("COM1.OUT");
    ASSERT_GT(expected.size(), 500u);

    tilltest::TillStore store;
    Prepare(store, 0, 1, 0);
    auto run = store.run(Sale(store, "<F8>"), {"SHELVIO_COM1=dev:" + pty.name});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(pty.received(), expected);
    EXPECT_EQ(pty.speed(), static_cast<speed_t>(B9600));
    const termios t = pty.settings();
    EXPECT_EQ(t.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(t.c_cflag & PARENB, 0u);
    EXPECT_EQ(t.c_cflag & CSTOPB, 0u);
    EXPECT_EQ(t.c_oflag & OPOST, 0u);  // the bytes go out as they are
}

TEST(TillSerialPort, SlowDrawerAt300Baud) {
    Pty pty;
    ASSERT_GE(pty.slave, 0);
    tilltest::TillStore store;
    Prepare(store, 1, 0, 1);
    auto run = store.run(Sale(store, "<F7>"), {"SHELVIO_COM1=dev:" + pty.name});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(pty.received(), "\x07\r");
    EXPECT_EQ(pty.speed(), static_cast<speed_t>(B300));
}

}  // namespace

// A receipt printer that fails every write (/dev/full): each line is tried three times,
// then the handler's printer question; "1" tries the line again, "2" ends the program.
// The sale was stored before any of it.
TEST(TillSerialPort, FailingReceiptLineAsksThePrinterQuestion) {
    tilltest::TillStore store;
    Prepare(store, 0, 1, 0);
    const std::string keys =
        "<Enter><Enter><Enter>" + store.number(1) + "<Enter><F1><Enter>20<Enter><F8><Snap>1<Snap>2";
    auto run = store.run(keys, {"SHELVIO_COM1=dev:/dev/full"});
    EXPECT_EQ(run.status, 1) << run.err;
    ASSERT_GE(run.screens.size(), 2u);
    EXPECT_EQ(run.screens[0].text(23, 1, 11), "ERROR CODE ");
    EXPECT_EQ(run.screens[1].text(23, 1, 11), "ERROR CODE ");
    EXPECT_EQ(store.dir.read("SALESNUM.DAT").size(), 180u);
}

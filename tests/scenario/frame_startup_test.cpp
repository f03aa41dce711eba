// The start-up road of the real programs: the directory lock, a large synthetic store,
// the password screening, a missing or short DATA.SET, and a journal left behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "frame/data/access_table.h"
#include "frame/default_setup.h"
#include "frame/store/data_store.h"
#include "frame/store/journal.h"
#include "tests/support/scenario.h"
#include "tests/support/test_shop.h"

namespace {

using scenario::ScreenDump;

struct Program {
    const char* name;
    const char* title;  // row 21 of the title screen
};
const Program kPrograms[] = {
    {"stockpad", "      INVENTORY MAINTENANCE PROGRAM      "},
    {"tillslip", "        INVOICE WRITING PROGRAM          "},
    {"margstat", "       COST OF GOODS SOLD REPORTS        "},
    {"dayshut", "          DAILY CLOSING PROGRAM          "},
    {"buybook", "         PURCHASE ORDER PROGRAM          "},
    {"listbank", "         REPORT PRINTING PROGRAM         "},
    {"ranklist", "    RANKLIST REPORT PRINTING PROGRAM     "},
};
const char* const kBuybookTitle = "         PURCHASE ORDER PROGRAM          ";
const std::string kSystemStatus = "<Right><Right><Enter>";

void MakeStore(scenario::DataDir& dir) { testshop::MakeEmptyShop(dir); }

// Every file of the directory with its bytes and its time of last change.
std::map<std::string, std::pair<std::string, std::filesystem::file_time_type>> Snapshot(
    const scenario::DataDir& dir) {
    std::map<std::string, std::pair<std::string, std::filesystem::file_time_type>> files;
    for (const auto& name : dir.files())
        files[name] = {dir.read(name), std::filesystem::last_write_time(dir.file(name))};
    return files;
}

// A program started while another holds the directory says so and ends with status 1,
// before it reads or writes any file; once the lock is free it starts normally.
TEST(DirectoryLocked, EveryProgramEndsTouchingNothing) {
    scenario::DataDir dir;
    MakeStore(dir);
    {
        frame::DirectoryLock lock(dir.path());
        ASSERT_TRUE(lock.acquire());
        const auto before = Snapshot(dir);
        for (const Program& p : kPrograms) {
            SCOPED_TRACE(p.name);
            auto r = scenario::Run(dir, p.name, "<Esc>");
            EXPECT_EQ(r.status, 1) << r.err;
            ASSERT_EQ(r.screens.size(), 1u);
            EXPECT_EQ(r.screens[0].trimmedRow(12),
                      std::string(17, ' ') + "ANOTHER PROGRAM IS RUNNING IN THIS DIRECTORY");
            EXPECT_NE(r.err.find("ANOTHER PROGRAM IS RUNNING IN THIS DIRECTORY"),
                      std::string::npos);
            EXPECT_EQ(Snapshot(dir), before);
        }
    }
    auto free = scenario::Run(dir, "buybook", "<Esc>");
    EXPECT_EQ(free.status, 0) << free.err;
}

// Not even STOCKPAD's first run, which would create the inventory, gets that far.
TEST(DirectoryLocked, FirstRunCreatesNothing) {
    scenario::DataDir dir;
    testshop::Shop(dir).settings();
    frame::DirectoryLock lock(dir.path());
    ASSERT_TRUE(lock.acquire());
    const auto before = Snapshot(dir);
    auto r = scenario::Run(dir, "stockpad", "Y<Esc>");
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_EQ(Snapshot(dir), before);
}

// mkstore's store of 20,000 items loads in each of the seven programs: each reaches its
// menu (STOCKPAD without the first-run question) and the figures agree with the store.
TEST(LargeStore, EveryProgramLoadsMkstore20000) {
    scenario::DataDir dir;
    auto made = scenario::Run(dir, "mkstore", "", {}, 120000, {".", "20000"});
    ASSERT_EQ(made.status, 0) << made.err;
    ASSERT_TRUE(dir.exists("STOCKDEX.DAT"));
    for (const Program& p : kPrograms) {
        SCOPED_TRACE(p.name);
        auto r = scenario::Run(dir, p.name, "<Snap><End><Enter>", {}, 60000);
        ASSERT_GE(r.screens.size(), 1u) << r.err;
        EXPECT_EQ(r.screens[0].text(21, 20, 41), p.title);
        EXPECT_FALSE(r.screens[0].contains("FILES DO NOT EXIST"));
        EXPECT_EQ(r.status, 0);
    }
    auto status = scenario::Run(dir, "buybook", kSystemStatus + "<Snap><Esc><Esc>");
    ASSERT_GE(status.screens.size(), 1u) << status.err;
    EXPECT_EQ(status.screens[0].trimmedRow(5),
              "TOTAL INVENTORY ITEMS                                20000");
    EXPECT_EQ(status.screens[0].trimmedRow(6),
              "TOTAL TERMINATIONS IN FILE                               0");
}

// Protection on (switch 0): BOSS at level 9, "CLK" (stored with a blank) at level 2.
class Screening : public ::testing::Test {
  protected:
    void SetUp() override {
        MakeStore(dir);
        frame::AccessTable t = frame::DefaultAccessTable();
        t.PasswordCheckSwitch = 0;
        for (int slot = 1; slot <= frame::kPasswordSlots; ++slot) t.Passwords[slot] = "    ";
        t.Passwords[1] = "BOSS";
        t.UserLevels[1] = 9;
        t.Passwords[2] = "CLK ";
        t.UserLevels[2] = 2;
        const int levels[] = {1, 2, 5, 2, 9};  // BUYBOOK's features 31 to 35
        for (int i = 0; i < 5; ++i) t.FeatureLevels[31 + i] = static_cast<int16_t>(levels[i]);
        frame::SaveAccessTable(dir.path(), t);
    }
    scenario::DataDir dir;
};

// The right password: the feature list with each verdict, then the menu; a refused
// feature says so, a granted one runs.
TEST_F(Screening, RightPasswordListsTheFeaturesThenTheMenu) {
    auto r = scenario::Run(dir, "buybook",
                           "<Snap>CL<Snap>K<Enter><Snap><Enter><Snap>"
                           "<Down><Down><Enter><Snap><Enter>"  // FILE MAINTENANCE: level 5
                           "<Right><Right><Enter><Snap><Esc><Esc>");
    ASSERT_EQ(r.screens.size(), 7u) << r.err;
    const ScreenDump& ask = r.screens[0];
    EXPECT_EQ(ask.text(1, 24, 9), " KANTELO ");
    EXPECT_EQ(ask.text(2, 24, 33), "     PASSWORD ENTRY SCREENING    ");
    EXPECT_EQ(ask.text(5, 1, 15), "ENTER PASSWORD ");
    // What is typed is not shown.
    EXPECT_EQ(r.screens[1].text(5, 1, 15), "ENTER PASSWORD ");
    EXPECT_EQ(r.screens[1].row(5).find("CL"), std::string::npos);

    const ScreenDump& list = r.screens[2];
    const std::vector<std::string> lines = {
        "SYSTEM STATUS REPORTS               ACCESS APPROVED",
        "WRITE PURCHASE ORDERS               ACCESS APPROVED",
        "ERASE PURCHASE ORDERS               NO ACCESS",
        "RECEIVE PURCHASE ORDERS INTO STOCK  ACCESS APPROVED",
        "RUN VENDOR DATABASE PROGRAM         NO ACCESS",
    };
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(list.trimmedRow(5 + static_cast<int>(i)), lines[i]);
    EXPECT_EQ(list.text(23, 1, 30), "Press <ENTER> for master menu ");

    EXPECT_EQ(r.screens[3].text(21, 20, 41), kBuybookTitle);
    EXPECT_EQ(r.screens[4].text(23, 1, 61),
              "ACCESS TO THIS FEATURE NOT APPROVED - PRESS <ENTER> FOR MENU ");
    EXPECT_EQ(r.screens[5].text(4, 1, 9), "INVENTORY");
    EXPECT_EQ(r.status, 0);
}

// Three wrong tries end the program normally without the menu: a wrong password, the
// right one in the wrong letter case, and Esc (an empty entry).
TEST_F(Screening, ThreeWrongPasswordsEndTheProgram) {
    auto r = scenario::Run(dir, "buybook", "AAAA<Enter>boss<Enter><Esc><Enter><Enter>");
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.screens.size(), 1u);
    EXPECT_EQ(r.screens[0].text(2, 24, 33), "     PASSWORD ENTRY SCREENING    ");
    EXPECT_NE(r.screens[0].text(21, 20, 41), kBuybookTitle);
    EXPECT_FALSE(r.screens[0].contains("ACCESS APPROVED"));
}

// A missing or short PW1.DAT is reported, and the program ends.
TEST_F(Screening, MissingOrShortAccessTableIsReported) {
    const std::string table = dir.read("PW1.DAT");
    for (const std::string& bytes : {std::string(), table.substr(0, 100)}) {
        SCOPED_TRACE(bytes.size());
        if (bytes.empty())
            dir.remove("PW1.DAT");
        else
            dir.write("PW1.DAT", bytes);
        auto r = scenario::Run(dir, "buybook", "<Snap><Enter><Esc>");
        ASSERT_GE(r.screens.size(), 1u) << r.err;
        EXPECT_EQ(r.screens[0].text(23, 1, 61),
                  "PASSWORD FILES MISSING OR DAMAGED - RUN CHANGE CONFIGURATION ");
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.last().text(21, 20, 41), kBuybookTitle);
    }
}

// DATA.SET missing, empty or shorter than its 47 lines: the general handler's message
// on rows 23 and 24, then the end with status 1.
TEST(SettingsFile, MissingOrShortEndsThroughTheErrorHandler) {
    std::string lines20;
    for (int i = 0; i < 20; ++i) lines20 += "C\r\n";
    struct Case {
        const char* what;
        bool present;
        std::string bytes;
        const char* code;
        std::string text;  // in its 22-character field
    } cases[] = {
        {"missing", false, "", "53", "FILE NOT FOUND        "},
        {"empty", true, "", "62", "INPUT PAST END OF FILE"},
        {"20 lines", true, lines20, "62", "INPUT PAST END OF FILE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scenario::DataDir dir;
        MakeStore(dir);
        if (c.present)
            dir.write("DATA.SET", c.bytes);
        else
            dir.remove("DATA.SET");
        auto r = scenario::Run(dir, "buybook", "<Snap><Enter>");
        ASSERT_GE(r.screens.size(), 1u) << r.err;
        EXPECT_EQ(r.screens[0].text(23, 1, 60),
                  std::string("ERROR CODE ") + c.code + " " + c.text + " OCCURRED ON LINE  8000 ");
        EXPECT_EQ(r.screens[0].text(24, 1, 76),
                  "Fatal error - no resume. Make note of error message, press <ENTER> to exit. ");
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.last().text(21, 20, 41), kBuybookTitle);
        EXPECT_EQ(dir.exists("DATA.SET"), c.present);
    }
}

// DATA.SET that is not text, read one line at a time: NUL bytes or a line longer than a
// string can hold (32,767 characters) make it damaged, found in whichever group they
// stand; the general handler's message and status 1, in memory far below the file's
// size. A line of 32,767 characters is still a line.
const std::string kBadFileModeLine =
    std::string("ERROR CODE 54 ") + "BAD FILE MODE         " + " OCCURRED ON LINE  8000 ";

TEST(SettingsFile, NotTextEndsThroughTheErrorHandlerInBoundedMemory) {
    scenario::DataDir shop;
    MakeStore(shop);
    const std::string good = shop.read("DATA.SET");
    ASSERT_GT(good.size(), 100u);
    std::string nulInLastGroup = good;
    nulInLastGroup[good.size() - 4] = '\0';
    struct Case {
        const char* what;
        std::string bytes;
        bool damaged;
    } cases[] = {
        {"NUL-filled", std::string(4096, '\0'), true},
        {"a NUL in the device group", nulInLastGroup, true},
        {"a first line of 32,768 characters", std::string(32768, 'C') + "\r\n" + good, true},
        {"a last line of 32,768 characters", good + std::string(32768, ' ') + "\r\n", true},
        {"a last line of 32,767 characters", good + std::string(32767, ' ') + "\r\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scenario::DataDir dir;
        MakeStore(dir);
        dir.write("DATA.SET", c.bytes);
        auto r = scenario::Run(dir, "buybook", "<Snap><Enter>");
        ASSERT_GE(r.screens.size(), 1u) << r.err;
        if (!c.damaged) {
            EXPECT_EQ(r.screens[0].text(21, 20, 41), kBuybookTitle);
            continue;
        }
        EXPECT_EQ(r.screens[0].text(23, 1, 60), kBadFileModeLine);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(dir.read("DATA.SET"), c.bytes);
    }

    // 100 MB with no line end, written in pieces.
    scenario::DataDir dir;
    MakeStore(dir);
    {
        std::ofstream out(dir.file("DATA.SET"), std::ios::binary | std::ios::trunc);
        const std::string piece(1 << 20, 'C');
        for (int i = 0; i < 100; ++i) out << piece;
    }
    auto r = scenario::Run(dir, "buybook", "<Snap><Enter>");
    ASSERT_GE(r.screens.size(), 1u) << r.err;
    EXPECT_EQ(r.screens[0].text(23, 1, 60), kBadFileModeLine);
    EXPECT_EQ(r.status, 1);
    // Well below the file (a sanitizer build holds more of its own than a plain one).
    EXPECT_LT(r.maxResidentKb, 64 * 1024);
    EXPECT_EQ(std::filesystem::file_size(dir.file("DATA.SET")), 100u << 20);
}

// A journal left behind by a crash: the committed entry is replayed before anything is
// read (the report shows its figures), the torn entry after it is dropped, and the log
// is emptied.
TEST(JournalLeftBehind, CommittedEntryIsReplayedAtStart) {
    scenario::DataDir dir;
    MakeStore(dir);
    using frame::store::Effect;
    std::string salesControl = dir.read("SALESCAP.DAT");
    salesControl.replace(6, 12, " 31    11    ");  // NextInvoiceRecord 31, FirstUnposted 11
    salesControl.resize(106, ' ');
    const std::string committed = frame::store::EncodeEntry({
        {Effect::Kind::WholeFile, "STOCKCAP.DAT", 0, " 5000  8000  250 \r\n"},
        {Effect::Kind::Write, "SALESCAP.DAT", 0, salesControl},
    });
    std::string torn = frame::store::EncodeEntry({
        {Effect::Kind::WholeFile, "STOCKCAP.DAT", 0, " 1  1  1 \r\n"},
    });
    torn.resize(torn.size() - 4);  // no commit mark
    dir.write("JOURNAL.DAT", committed + torn);

    auto r = scenario::Run(dir, "buybook", kSystemStatus + "<Snap><Esc><Esc>");
    ASSERT_GE(r.screens.size(), 1u) << r.err;
    EXPECT_EQ(r.status, 0);
    const ScreenDump& d = r.screens[0];
    EXPECT_EQ(d.text(7, 1, 58), "TOTAL INVENTORY COST                        $     5,000.00");
    EXPECT_EQ(d.text(9, 1, 59), "TOTAL BALANCED MARKUP                                +37.5%");
    EXPECT_EQ(d.text(13, 1, 78),
              "TOTAL INVOICES                       30                 10                  20");
    EXPECT_EQ(dir.read("STOCKCAP.DAT"), " 5000  8000  250 \r\n");
    EXPECT_EQ(dir.read("SALESCAP.DAT"), salesControl);
    EXPECT_EQ(dir.read("JOURNAL.DAT"), "");
}

// The same journal in a real terminal: the program says on the screen that it has
// completed the work of the last run, then reaches its menu (headless dumps are only
// taken at key reads, so this looks at what a terminal receives).
TEST(JournalLeftBehind, TheProgramSaysSoOnTheTerminal) {
    scenario::DataDir dir;
    MakeStore(dir);
    using frame::store::Effect;
    dir.write("JOURNAL.DAT", frame::store::EncodeEntry({{Effect::Kind::WholeFile, "STOCKCAP.DAT", 0,
                                                         " 5000  8000  250 \r\n"}}));

    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const std::string slave = ptsname(master);
    struct winsize size {};
    size.ws_row = 25;
    size.ws_col = 80;
    ASSERT_EQ(ioctl(master, TIOCSWINSZ, &size), 0);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int fd : {0, 1, 2})
        posix_spawn_file_actions_addopen(&actions, fd, slave.c_str(), O_RDWR, 0);
    posix_spawn_file_actions_addchdir_np(&actions, dir.path().c_str());
    std::vector<std::string> env = {"TERM=xterm-256color", "SHELVIO_NOW=2024-03-15T09:30:00",
                                    "SHELVIO_MOUSE=0", "PATH=/usr/bin:/bin"};
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string exe = scenario::ProgramPath("buybook");
    char* argv[] = {exe.data(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);

    // Everything the terminal receives until the menu is up (or 20 s have passed).
    std::string received;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool sentEsc = false;
    int status = -1;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{master, POLLIN, 0};
        if (poll(&p, 1, 50) > 0 && (p.revents & POLLIN)) {
            char buf[4096];
            ssize_t n = read(master, buf, sizeof buf);
            if (n > 0) received.append(buf, static_cast<size_t>(n));
        }
        if (!sentEsc && received.find("PURCHASE ORDER PROGRAM          ") != std::string::npos &&
            received.find("OTHER FUNCTIONS") != std::string::npos) {
            ASSERT_EQ(write(master, "\x1b", 1), 1);
            sentEsc = true;
        }
        int w = 0;
        if (waitpid(pid, &w, WNOHANG) == pid) {
            status = WIFEXITED(w) ? WEXITSTATUS(w) : -1;
            break;
        }
    }
    if (status == -1) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    close(master);
    EXPECT_NE(received.find("UNFINISHED WORK OF THE LAST RUN COMPLETED FROM JOURNAL (1)"),
              std::string::npos);
    EXPECT_TRUE(sentEsc);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(dir.read("STOCKCAP.DAT"), " 5000  8000  250 \r\n");
    EXPECT_EQ(dir.read("JOURNAL.DAT"), "");
}

}  // namespace

namespace {

// A committed entry with one byte changed on the disk: the good entry before it is
// completed, the damaged one is not applied, the log is kept as JOURNAL.BAD, the
// screen says so until a key, and the program starts as usual.
TEST(DamagedJournal, KeptAsideAndSaidOnTheScreen) {
    scenario::DataDir dir;
    MakeStore(dir);
    using frame::store::Effect;
    const std::string good = frame::store::EncodeEntry(
        {{Effect::Kind::WholeFile, "STOCKCAP.DAT", 0, " 5000  8000  250 \r\n"}});
    std::string damaged = frame::store::EncodeEntry(
        {{Effect::Kind::WholeFile, "STOCKCAP.DAT", 0, " 9999  9999  999 \r\n"}});
    damaged[damaged.size() - 20] ^= 0x04;  // a digit of the figures
    dir.write("JOURNAL.DAT", good + damaged);

    auto r = scenario::Run(dir, "buybook", "<Snap><Enter>" + kSystemStatus + "<Snap><Esc><Esc>");
    ASSERT_GE(r.screens.size(), 2u) << r.err;
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.screens[0].text(11, 10, 60),
              "THE JOURNAL WAS DAMAGED: ITS LAST GOOD ENTRIES ARE COMPLETED");
    EXPECT_EQ(r.screens[0].text(13, 4, 73),
              "THE DAMAGED WORK IS NOT IN THE FILES - THE JOURNAL IS KEPT AS JOURNAL.BAD");
    EXPECT_EQ(r.screens[1].text(7, 1, 58),
              "TOTAL INVENTORY COST                        $     5,000.00");
    EXPECT_EQ(dir.read("STOCKCAP.DAT"), " 5000  8000  250 \r\n");
    EXPECT_EQ(dir.read("JOURNAL.BAD"), good + damaged);
    EXPECT_FALSE(dir.exists("JOURNAL.DAT"));
}

// A journal that is a link to a file outside the data directory is never followed: the
// program ends with a message and status 1 and the file it names keeps its bytes.
TEST(LinkedJournal, RefusedWithItsTargetUntouched) {
    scenario::DataDir dir;
    MakeStore(dir);
    scenario::DataDir outside;
    outside.write("NOTES.TXT", "private notes\n");
    ASSERT_EQ(::symlink(outside.file("NOTES.TXT").c_str(), dir.file("JOURNAL.DAT").c_str()), 0);
    auto r = scenario::Run(dir, "buybook", "<Snap><Esc><Esc>");
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.screenText.find("ERROR CODE 75 PATH/FILE ACCESS ERROR"), std::string::npos)
        << r.screenText;
    EXPECT_EQ(outside.read("NOTES.TXT"), "private notes\n");
}

}  // namespace

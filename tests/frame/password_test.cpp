// Password screening and access checks over PW1.DAT / PW3.DAT written byte by byte.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "frame/password_screening.h"
#include "frame/program.h"
#include "platform/headless_console.h"
#include "platform/runtime_error.h"

namespace {

// One 2-byte little-endian record per value.
std::string Records(const std::vector<int16_t>& values) {
    // Each value goes out low byte first, so 7920 (0x1EF0) becomes the two bytes F0 1E.
    std::string s;
    for (int16_t v : values) {
        s += static_cast<char>(v & 0xFF);
        // The cast to uint16_t shifts the bit pattern instead of a signed number, so a negative
        // value still gives its plain high byte: -1 is written as FF FF.
        s += static_cast<char>((static_cast<uint16_t>(v) >> 8) & 0xFF);
    }
    return s;
}

// One password slot as a test states it. WriteTable pads the password with blanks to four
// characters and stores the level in a separate part of the file.
struct Slot {
    std::string password;
    int16_t level;
};

class PasswordTest : public ::testing::Test {
  protected:
    // The code under test is given a context but no path, so the current directory is what leads
    // it to the files written here. The process id keeps parallel test processes apart, and the
    // counter keeps the tests of one process apart.
    void SetUp() override {
        old_ = std::filesystem::current_path();
        dir_ = std::filesystem::temp_directory_path() /
               ("password_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
        std::filesystem::create_directories(dir_);
        std::filesystem::current_path(dir_);
    }
    void TearDown() override {
        // The context was built on the console, so it goes first. The old directory is restored
        // before the temporary one is removed, so the process is not left in a deleted directory.
        ctx_.reset();
        con_.reset();
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(dir_);
    }
    // Begins a run with a fresh context and key script. Files already written stay, so a test may
    // call this several times over changed files.
    void Start(const std::string& keys) {
        platform::HeadlessOptions o;
        o.script = keys;
        con_ = std::make_unique<platform::HeadlessConsole>(o);
        ctx_ = std::make_unique<frame::Context>(*con_);
        // Each entry pairs a feature number with a label padded to 36 characters. The verdict
        // follows the label directly on the screen, so the padding is what lines the verdicts up.
        ctx_->program.screeningList = {{1, "SYSTEM STATUS REPORTS               "},
                                       {2, "ENTER NEW STOCK NUMBERS             "}};
    }
    // The switch is stored with 7919 added: 0 (protection on) is written as 7919 and 1 (off) as
    // 7920.
    void WriteSwitch(int16_t value) {
        Write("PW3.DAT", Records({static_cast<int16_t>(value + 7919)}));
    }
    // Slots 1.. as given, the rest empty; feature 1 level 5, feature 2 level 6, others 1.
    void WriteTable(const std::vector<Slot>& slots, size_t records = 190) {
        // The table holds 30 user levels at 0 to 29, 30 passwords of four characters at 30 to 149,
        // and 40 feature levels at 150 to 189. Indexes start at 0 here, so slot 1 is p = 0.
        std::vector<int16_t> v(190, 0);
        for (int p = 0; p < 30; ++p) {
            std::string pw = p < static_cast<int>(slots.size()) ? slots[p].password : "";
            pw.resize(4, ' ');
            v[p] = p < static_cast<int>(slots.size()) ? slots[p].level : 0;
            // Each character takes a record of its own with 1301 added: the "B" (66) of a password
            // in the first slot is stored as 1367 in record 30.
            for (int k = 0; k < 4; ++k)
                v[30 + 4 * p + k] = static_cast<int16_t>(static_cast<unsigned char>(pw[k]) + 1301);
        }
        for (int f = 0; f < 40; ++f) v[150 + f] = 1;
        v[150] = 5;
        v[151] = 6;
        // Cutting the table to 150 records keeps the levels and passwords and drops all the
        // feature levels, which makes a damaged file for the tests.
        v.resize(records);
        Write("PW1.DAT", Records(v));
    }
    void Write(const std::string& name, const std::string& bytes) {
        // The temporary stream is closed at the end of the statement, so the bytes are in the file
        // before the code under test opens it.
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    // Runs the screening; the exit status when it ended the program, else -1.
    int Screen() {
        try {
            frame::RunPasswordScreening(*ctx_);
        } catch (const platform::ProgramExit& e) {
            return e.status;
        }
        return -1;
    }
    std::string Row(int row) const {
        std::string s;
        // Rows and columns count from 1. Trailing blanks are dropped afterwards, so an untouched
        // row compares equal to "".
        for (int c = 1; c <= 80; ++c) s += static_cast<char>(con_->screen().at(row, c).ch);
        while (!s.empty() && s.back() == ' ') s.pop_back();
        return s;
    }

    std::filesystem::path old_, dir_;
    static inline int counter_ = 0;
    // Declared before the context, so that the console is destroyed after it even without
    // TearDown.
    std::unique_ptr<platform::HeadlessConsole> con_;
    std::unique_ptr<frame::Context> ctx_;
};

TEST_F(PasswordTest, SwitchOneSkipsTheScreenAndGrantsEverything) {
    WriteSwitch(1);  // no PW1.DAT needed while protection is off
    Start("");       // any key wait would end the run
    EXPECT_EQ(Screen(), -1);
    EXPECT_EQ(ctx_->access.PasswordCheckSwitch, 1);
    EXPECT_EQ(Row(2), "");
    // No table exists here, so the grants for all 40 features can come from the switch alone and
    // not from a level.
    for (int f = 1; f <= 40; ++f) EXPECT_TRUE(frame::CheckFeatureAccess(*ctx_, f)) << f;
}

TEST_F(PasswordTest, SwitchOutsideZeroToOneMeansProtectionOn) {
    WriteSwitch(5);
    WriteTable({{"BOSS", 9}});
    // The first Enter submits the password, the second leaves the list of approved features.
    Start("BOSS<Enter><Enter>");
    EXPECT_EQ(Screen(), -1);
    EXPECT_EQ(ctx_->access.PasswordCheckSwitch, 0);
    EXPECT_EQ(ctx_->access.CurrentUserLevel, 9);
}

TEST_F(PasswordTest, LevelEqualToTheFeatureGrantsAndBelowRefuses) {
    WriteSwitch(0);
    WriteTable({{"CLRK", 1}, {"BOSS", 5}});
    // BOSS has level 5: feature 1 needs 5 and is granted, feature 2 needs 6 and is refused. The
    // third Enter is kept for the refusal message further down.
    Start("BOSS<Enter><Enter><Enter>");
    EXPECT_EQ(Screen(), -1);
    EXPECT_EQ(ctx_->access.CurrentUserLevel, 5);
    EXPECT_EQ(Row(1), std::string(23, ' ') + " KANTELO");
    EXPECT_EQ(Row(2), std::string(23, ' ') + "     PASSWORD ENTRY SCREENING");
    EXPECT_EQ(Row(5), "SYSTEM STATUS REPORTS               ACCESS APPROVED");
    EXPECT_EQ(Row(6), "ENTER NEW STOCK NUMBERS             NO ACCESS");
    // A search from the end limited to position 0 is a test for a prefix, so whatever follows the
    // message on the row does not matter.
    EXPECT_EQ(Row(23).rfind("Press <ENTER> for master menu", 0), 0u);

    EXPECT_TRUE(frame::CheckFeatureAccess(*ctx_, 1));
    EXPECT_EQ(con_->beeps(), 0);
    EXPECT_FALSE(frame::CheckFeatureAccess(*ctx_, 2));  // takes the last Enter
    EXPECT_EQ(con_->beeps(), 1);
    EXPECT_EQ(Row(23).rfind("ACCESS TO THIS FEATURE NOT APPROVED - PRESS <ENTER> FOR MENU", 0), 0u);
}

TEST_F(PasswordTest, TwoTypedCharactersMatchAStoredTwoCharacterPassword) {
    WriteSwitch(0);
    // The two-character password is stored as "AB" and two blanks, so the typed answer has to
    // match it despite the padding. Its place in the second slot also shows that the search goes
    // past the first.
    WriteTable({{"XYZW", 2}, {"AB", 4}});
    Start("AB<Enter><Enter>");
    EXPECT_EQ(Screen(), -1);
    EXPECT_EQ(ctx_->access.CurrentUserLevel, 4);
}

TEST_F(PasswordTest, AFailedTryIsAskedAgain) {
    WriteSwitch(0);
    WriteTable({{"BOSS", 7}});
    // The second try differs from the password in letter case only and counts as a failure; the
    // third is still accepted.
    Start("NOPE<Enter>boss<Enter>BOSS<Enter><Enter>");
    EXPECT_EQ(Screen(), -1);
    EXPECT_EQ(ctx_->access.CurrentUserLevel, 7);
}

TEST_F(PasswordTest, ThreeFailuresEndTheProgramWithoutAMessage) {
    struct Case {
        const char* what;
        const char* keys;
    };
    const Case cases[] = {
        {"wrong words", "XXXX<Enter>YYYY<Enter>ZZZZ<Enter><Enter>"},
        {"letter case counts", "boss<Enter>Boss<Enter>bOSS<Enter><Enter>"},
        // An empty slot never matches: not by Esc, not by Enter, not by four blanks.
        {"empty answers", "<Esc><Enter>    <Enter><Enter>"},
    };
    for (const Case& c : cases) {
        WriteSwitch(0);
        // The empty slot carries level 9, so an empty answer that matched it would show up as a
        // level other than 0.
        WriteTable({{"", 9}, {"BOSS", 9}});
        Start(c.keys);
        // Three failed tries end with status 0, unlike the status 1 of damaged files. The spare
        // Enter in each script lets a wrongly accepted password leave the results page and return
        // -1 here.
        EXPECT_EQ(Screen(), 0) << c.what;
        EXPECT_EQ(ctx_->access.CurrentUserLevel, 0) << c.what;
        EXPECT_EQ(Row(23), "") << c.what;
    }
}

TEST_F(PasswordTest, MissingOrShortPasswordFilesAreReportedAndEndTheProgram) {
    struct Case {
        const char* what;
        bool pw3;
        // The number of records to write; -1 leaves PW1.DAT out altogether.
        int pw1Records;
    };
    const Case cases[] = {
        {"no PW3.DAT", false, 190},
        {"no PW1.DAT", true, -1},
        {"short PW1.DAT", true, 150},
    };
    for (const Case& c : cases) {
        // Both files are removed first, so that no case finds those of the case before it.
        std::filesystem::remove(dir_ / "PW1.DAT");
        std::filesystem::remove(dir_ / "PW3.DAT");
        if (c.pw3) WriteSwitch(0);
        if (c.pw1Records >= 0) WriteTable({{"BOSS", 9}}, c.pw1Records);
        Start("<Enter>");
        EXPECT_EQ(Screen(), 1) << c.what;
        EXPECT_EQ(Row(23).rfind("PASSWORD FILES MISSING OR DAMAGED - RUN CHANGE CONFIGURATION", 0),
                  0u)
            << c.what;
        // Where PW3.DAT was missing, the failed read must not have created it.
        EXPECT_FALSE(std::filesystem::exists(dir_ / "PW3.DAT") && !c.pw3) << c.what;
        // A switch of 1 means protection off, so a failed load must not leave that value behind.
        EXPECT_NE(ctx_->access.PasswordCheckSwitch, 1) << c.what;
    }
}

TEST_F(PasswordTest, LoadPasswordsReadsTheTableOnlyWhenProtectionIsOn) {
    WriteSwitch(1);
    Start("");
    // No PW1.DAT has been written yet, so this load succeeds only if the table is left unread.
    frame::LoadPasswords(*ctx_);
    EXPECT_EQ(ctx_->access.PasswordCheckSwitch, 1);

    WriteSwitch(0);
    WriteTable({{"BOSS", 9}, {"CLRK", 2}});
    Start("");
    frame::LoadPasswords(*ctx_);
    EXPECT_EQ(ctx_->access.PasswordCheckSwitch, 0);
    // The loaded arrays count from 1: the second slot written is entry 2, and the 6 in record 151
    // is the level of feature 2.
    EXPECT_EQ(ctx_->access.Passwords[2], "CLRK");
    EXPECT_EQ(ctx_->access.UserLevels[2], 2);
    EXPECT_EQ(ctx_->access.FeatureLevels[2], 6);
    EXPECT_EQ(ctx_->access.CurrentUserLevel, 0);
}

}  // namespace

// The password files PW1.DAT and PW3.DAT and the password match.
#include "frame/data/access_table.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "frame/store/data_store.h"
#include "platform/runtime_error.h"
#include "tests/data/data_fixture.h"

namespace {

using datatest::Le16;
using frame::AccessTable;

// Checks how an access table is stored on disk and how a typed password finds its slot. The file
// tests save one sample table into a fresh data directory, then compare raw bytes and permissions
// or load it back through a DataStore on the same directory. The sample holds a short password, a
// control character and a negative level, so padding, odd characters and signs all take part. The
// matching tests build their tables in memory and touch no file.
AccessTable SampleTable() {
    AccessTable t;
    for (int p = 1; p <= frame::kPasswordSlots; ++p) t.Passwords[p] = "    ";
    t.PasswordCheckSwitch = 0;
    t.Passwords[1] = "BOSS";
    t.UserLevels[1] = 9;
    t.Passwords[2] = "AB";  // shorter: padded with blanks
    t.UserLevels[2] = 3;
    t.Passwords[30] = "z\x01~ ";
    t.UserLevels[30] = -2;
    for (int f = 1; f <= frame::kFeatures; ++f) t.FeatureLevels[f] = static_cast<int16_t>(f % 7);
    return t;
}

class PasswordFiles : public ::testing::Test {
  protected:
    scenario::DataDir dir;
    frame::DataStore files{dir.path()};

    // Gives the code of a thrown run-time error, or 0 when nothing was thrown; an exception of
    // another type escapes and fails the test.
    int RunError(const std::function<void()>& f) {
        try {
            f();
        } catch (const platform::RunTimeError& e) {
            return e.code();
        }
        return 0;
    }
    int Mode(const std::string& name) {
        struct stat st {};
        if (::stat(dir.file(name).c_str(), &st) != 0) return -1;
        return st.st_mode & 0777;
    }
};

TEST_F(PasswordFiles, SavedAsTwoByteRecordsWithTheAddends) {
    frame::SaveAccessTable(dir.path(), SampleTable());
    std::string expected;
    // Thirty levels, 30 x 4 password characters and 40 feature levels make 190 two-byte records,
    // 380 bytes. A character is stored as its code plus 1301: the B of BOSS is 66 and becomes
    // 1367.
    for (int p = 1; p <= 30; ++p) expected += Le16(SampleTable().UserLevels[p]);
    for (int p = 1; p <= 30; ++p) {
        std::string pw = SampleTable().Passwords[p];
        pw.resize(4, ' ');
        for (char c : pw) expected += Le16(static_cast<unsigned char>(c) + 1301);
    }
    for (int f = 1; f <= 40; ++f) expected += Le16(f % 7);
    EXPECT_EQ(dir.read("PW1.DAT"), expected);
    EXPECT_EQ(dir.read("PW1.DAT").size(), 380u);
    EXPECT_EQ(dir.read("PW3.DAT"), Le16(7919));
    EXPECT_EQ(Mode("PW1.DAT"), 0600);
    EXPECT_EQ(Mode("PW3.DAT"), 0600);
}

TEST_F(PasswordFiles, ExistingFilesBecomePrivateToo) {
    // The mode given when a file is created has no effect on one that already exists, so this
    // starts from 0644 to show that saving tightens it.
    dir.write("PW1.DAT", "old");
    ::chmod(dir.file("PW1.DAT").c_str(), 0644);
    frame::SaveAccessTable(dir.path(), SampleTable());
    EXPECT_EQ(Mode("PW1.DAT"), 0600);
    EXPECT_EQ(dir.read("PW1.DAT").size(), 380u);
}

TEST_F(PasswordFiles, TableComesBack) {
    frame::SaveAccessTable(dir.path(), SampleTable());
    AccessTable back;
    frame::LoadAccessTable(files, back);
    AccessTable want = SampleTable();
    want.Passwords[2] = "AB  ";
    for (int p = 1; p <= 30; ++p) {
        EXPECT_EQ(back.Passwords[p], want.Passwords[p]) << p;
        EXPECT_EQ(back.UserLevels[p], want.UserLevels[p]) << p;
    }
    for (int f = 1; f <= 40; ++f) EXPECT_EQ(back.FeatureLevels[f], want.FeatureLevels[f]) << f;
    EXPECT_EQ(frame::LoadPasswordSwitch(files), 0);
    EXPECT_FALSE(files.isOpen(1));
}

TEST_F(PasswordFiles, SwitchOutsideZeroToOneCountsAsOn) {
    struct Case {
        int stored;
        int16_t value;
    } cases[] = {{7920, 1}, {7919, 0}, {7921, 0}, {7918, 0}, {0, 0}, {-32768, 0}, {32767, 0}};
    // The switch is the stored number less 7919, so 7920 gives 1. Results other than 0 and 1 are
    // read as 0, which leaves the password check on: 7921 would be 2 and becomes 0.
    for (const Case& c : cases) {
        dir.write("PW3.DAT", Le16(c.stored));
        EXPECT_EQ(frame::LoadPasswordSwitch(files), c.value) << c.stored;
    }
    AccessTable off = SampleTable();
    off.PasswordCheckSwitch = 1;
    frame::SaveAccessTable(dir.path(), off);
    EXPECT_EQ(frame::LoadPasswordSwitch(files), 1);
}

TEST_F(PasswordFiles, MissingOrShortFilesRaiseErrorsAndAreNotCreated) {
    EXPECT_EQ(RunError([&] { frame::LoadPasswordSwitch(files); }), platform::err::FileNotFound);
    AccessTable t;
    EXPECT_EQ(RunError([&] { frame::LoadAccessTable(files, t); }), platform::err::FileNotFound);
    EXPECT_FALSE(dir.exists("PW1.DAT"));
    EXPECT_FALSE(dir.exists("PW3.DAT"));

    dir.write("PW3.DAT", "\x01");
    EXPECT_EQ(RunError([&] { frame::LoadPasswordSwitch(files); }), platform::err::InputPastEnd);
    frame::SaveAccessTable(dir.path(), SampleTable());
    // Just the last feature level is cut off, so the load has to notice the end at record 190 and
    // still close file 1.
    dir.write("PW1.DAT", dir.read("PW1.DAT").substr(0, 378));  // 189 records
    EXPECT_EQ(RunError([&] { frame::LoadAccessTable(files, t); }), platform::err::InputPastEnd);
    EXPECT_FALSE(files.isOpen(1));
}

TEST(MatchPassword, FirstEqualSlotWinsAndEmptyNeverMatches) {
    AccessTable t;
    for (int p = 1; p <= frame::kPasswordSlots; ++p) t.Passwords[p] = "    ";
    t.Passwords[3] = "AB  ";
    t.Passwords[5] = "ABCD";
    t.Passwords[7] = "ABCD";
    t.Passwords[9] = " X  ";
    struct Case {
        std::string typed;
        int slot;
    } cases[] = {
        {"AB", 3},   {"AB  ", 3}, {"ABCD", 5}, {"abcd", 0}, {"ABC", 0},   {"", 0},
        {"    ", 0}, {"  ", 0},   {" X", 9},   {"X", 0},    {"ABCDE", 0},
    };
    // Trailing blanks do not count, but leading blanks, letter case and a fifth character do. ABCD
    // stands in slots 5 and 7, and the lower one is returned.
    for (const Case& c : cases)
        EXPECT_EQ(frame::MatchPassword(t, c.typed), c.slot) << '"' << c.typed << '"';
}

TEST(MatchPassword, TableOfOnlyEmptySlotsMatchesNothing) {
    AccessTable t;  // default slots are empty texts
    EXPECT_EQ(frame::MatchPassword(t, ""), 0);
    EXPECT_EQ(frame::MatchPassword(t, "    "), 0);
    // Four typed blanks now equal the slots exactly, so the 0 has to come from a rule about empty
    // passwords and not from the comparison.
    for (int p = 1; p <= frame::kPasswordSlots; ++p) t.Passwords[p] = "    ";
    EXPECT_EQ(frame::MatchPassword(t, "    "), 0);
}

}  // namespace

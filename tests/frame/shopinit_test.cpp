// The set-up program: the default set it writes, that every program reads without
// falling back to any default, and its editing screens run headless.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "frame/confirmation.h"
#include "frame/default_setup.h"
#include "frame/password_screening.h"
#include "frame/startup.h"
#include "frame/store/data_store.h"
#include "platform/headless_console.h"
#include "tests/support/scenario.h"

namespace {

int Mode(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return -1;
    return static_cast<int>(st.st_mode & 0777);
}

// Runs a routine with the data directory as the current directory.
template <typename F>
void InDirectory(const std::string& dir, F f) {
    auto old = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    try {
        f();
    } catch (...) {
        std::filesystem::current_path(old);
        throw;
    }
    std::filesystem::current_path(old);
}

TEST(ShopInitDefaults, WritesTheFourFilesInAnEmptyDirectory) {
    scenario::DataDir dir;
    auto run = scenario::Run(dir, "shopinit", "", {}, 30000, {"--defaults"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(dir.exists("DATA.SET"));
    EXPECT_EQ(dir.read("DATA.SET"), frame::DefaultDataSet());
    EXPECT_EQ(dir.read("PW1.DAT").size(), 190u * 2);
    EXPECT_EQ(dir.read("PW3.DAT"), std::string("\xF0\x1E", 2));  // 1 + 7919, little-endian
    std::string er = dir.read("ER.DAT");
    ASSERT_EQ(er.size(), 52u * 25);
    EXPECT_EQ(er.substr(51 * 25, 2), "99");
    EXPECT_EQ(Mode(dir.file("PW1.DAT")), 0600);
    EXPECT_EQ(Mode(dir.file("PW3.DAT")), 0600);
    // Nothing else is left behind.
    for (const auto& name : dir.files()) {
        if (name == "DATA.SET" || name == "PW1.DAT" || name == "PW3.DAT" || name == "ER.DAT" ||
            name == "SHELVIO.LCK")
            continue;
        ADD_FAILURE() << "left behind: " << name;
    }
}

TEST(ShopInitDefaults, EveryProgramReadsThemWithoutFallingBack) {
    scenario::DataDir dir;
    frame::WriteDefaultSetup(dir.path(), false);
    InDirectory(dir.path(), [] {
        platform::HeadlessOptions o;
        platform::HeadlessConsole con(o);
        frame::Context ctx(con);
        frame::SettingsTraps traps;
        frame::LoadSystemSettings(ctx, &traps);
        EXPECT_FALSE(traps.programSettings);
        EXPECT_FALSE(traps.saleTypeNames);
        EXPECT_FALSE(traps.deviceSettings);
        const auto& s = ctx.settings;
        EXPECT_EQ(s.I(14), 1);
        EXPECT_EQ(s.I(16), 3);
        EXPECT_EQ(s.I(19), 1);
        EXPECT_EQ(s.I(20), 500);
        EXPECT_EQ(s.SaleTypeNames[2], "CHECK");
        EXPECT_EQ(s.SaleTypeNames[8], "LAYAWAY");
        EXPECT_EQ(s.J(8), 1);
        EXPECT_EQ(s.SalesPersonCount, 3);
        EXPECT_EQ(s.TaxRates[1], 0.0825f);

        frame::ApplyColourScheme(ctx);
        EXPECT_EQ(ctx.colours.NormalForeground, 15);
        EXPECT_EQ(ctx.colours.NormalBackground, 1);

        frame::LoadPasswords(ctx);
        EXPECT_EQ(ctx.access.PasswordCheckSwitch, 1);
        frame::LoadAccessTable(ctx.files, ctx.access);
        EXPECT_EQ(ctx.access.Passwords[1], "BOSS");
        EXPECT_EQ(ctx.access.UserLevels[1], 9);
        EXPECT_EQ(ctx.access.Passwords[2], "    ");
    });
}

TEST(ShopInitDefaults, KeepsExistingFilesUnlessForced) {
    scenario::DataDir dir;
    dir.write("DATA.SET", "MINE\r\n");
    auto run = scenario::Run(dir, "shopinit", "", {}, 30000, {"--defaults"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(dir.read("DATA.SET"), "MINE\r\n");
    EXPECT_TRUE(dir.exists("PW1.DAT"));
    EXPECT_EQ(run.out.find("DATA.SET"), std::string::npos);

    run = scenario::Run(dir, "shopinit", "", {}, 30000, {"--defaults", "--force"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(dir.read("DATA.SET"), frame::DefaultDataSet());
}

TEST(ShopInitDefaults, RefusesADirectoryAnotherProgramHolds) {
    scenario::DataDir dir;
    frame::DirectoryLock lock(dir.path());
    ASSERT_TRUE(lock.acquire());
    auto run = scenario::Run(dir, "shopinit", "", {}, 30000, {"--defaults"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("ANOTHER PROGRAM IS RUNNING IN THIS DIRECTORY"), std::string::npos);
    EXPECT_FALSE(dir.exists("DATA.SET"));
}

TEST(ShopInitEditor, EditsTheShopNameAndSaves) {
    scenario::DataDir dir;
    frame::WriteDefaultSetup(dir.path(), false);
    auto run = scenario::Run(dir, "shopinit", "1<Snap>1<Enter>NEW CORNER SHOP<Enter><Esc>S");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_FALSE(run.screens.empty());
    EXPECT_TRUE(run.screens[0].contains("SHOP NAME"));
    std::string expected = frame::DefaultDataSet();
    expected.replace(expected.find("SHELVIO STORE"), 13, "NEW CORNER SHOP");
    EXPECT_EQ(dir.read("DATA.SET"), expected);
}

TEST(ShopInitEditor, EscLeavesEverythingAsItWas) {
    scenario::DataDir dir;
    auto run = scenario::Run(dir, "shopinit", "1<Enter>CHANGED<Enter><Esc><Esc>");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(dir.exists("DATA.SET"));
    EXPECT_FALSE(dir.exists("PW1.DAT"));
}

TEST(ShopInitEditor, AFreshDirectoryGetsTheWholeSetOnSave) {
    scenario::DataDir dir;
    auto run = scenario::Run(dir, "shopinit", "S");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(dir.read("DATA.SET"), frame::DefaultDataSet());
    EXPECT_EQ(dir.read("PW3.DAT"), std::string("\xF0\x1E", 2));
    EXPECT_EQ(dir.read("ER.DAT").size(), 52u * 25);
}

// Labels and values never run together: the longest labels (26 characters) end one
// blank before their value.
TEST(ShopInitEditor, LabelsEndBeforeTheirValues) {
    scenario::DataDir dir;
    frame::WriteDefaultSetup(dir.path(), false);
    auto run = scenario::Run(dir, "shopinit", "2<Snap><Esc>5<Snap><Esc><Esc>");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_GE(run.screens.size(), 2u);
    // "  1 " from column 2, the label from column 6, the value after one blank.
    EXPECT_EQ(run.screens[0].text(3, 2, 31), "  1 TAX RATE 1 (.0825 = 8.25%) ");
    EXPECT_EQ(run.screens[1].text(13, 2, 31), " 11 I11 QUANTITY DEFAULTS TO 1 ");
}

// A typed value the settings cannot hold is refused with its reason and the old value
// stays; one they can hold is taken.
TEST(ShopInitEditor, RefusesValuesTheSettingsCannotHold) {
    struct Case {
        const char* keys;  // after the menu choice and the field number
        const char* menu;
        bool taken;
        const char* reason;
    } cases[] = {
        {"7%", "2", false, "A TAX RATE IS A NUMBER FROM 0 TO 1 (.0825 = 8.25%)"},
        {"abc", "2", false, "A TAX RATE IS A NUMBER FROM 0 TO 1 (.0825 = 8.25%)"},
        {"8.25", "2", false, "A TAX RATE IS A NUMBER FROM 0 TO 1 (.0825 = 8.25%)"},
        {"1.2.3", "2", false, "A TAX RATE IS A NUMBER FROM 0 TO 1 (.0825 = 8.25%)"},
        {".0625", "2", true, ""},
        {"SECRET", "7", false, "PASSWORDS ARE 1 TO 4 CHARACTERS"},
        {"OPEN", "7", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        scenario::DataDir dir;
        frame::WriteDefaultSetup(dir.path(), false);
        const std::string dataSet = dir.read("DATA.SET");
        const std::string passwords = dir.read("PW1.DAT");
        auto run = scenario::Run(dir, "shopinit",
                                 std::string(c.menu) + "1<Enter>" + c.keys + "<Enter><Snap><Esc>S");
        ASSERT_EQ(run.status, 0) << run.err;
        ASSERT_GE(run.screens.size(), 1u);
        EXPECT_EQ(run.screens[0].trimmedRow(21), *c.reason ? std::string(" ") + c.reason : "");
        const bool taxRate = std::string(c.menu) == "2";
        if (!c.taken) {
            EXPECT_EQ(dir.read("DATA.SET"), dataSet);
            EXPECT_EQ(dir.read("PW1.DAT"), passwords);
        } else if (taxRate) {
            EXPECT_NE(dir.read("DATA.SET").find("\r\n.0625\r\n"), std::string::npos);
        } else {
            EXPECT_NE(dir.read("PW1.DAT"), passwords);
        }
        const std::string shown = run.screens[0].row(3).substr(31);  // the value
        if (c.taken)
            EXPECT_NE(shown.find(c.keys), std::string::npos) << shown;
        else
            EXPECT_EQ(shown.find(c.keys), std::string::npos) << shown;
    }
}

TEST(ShopInitEditor, WithProtectionOnOnlyTheHighestLevelMayEnter) {
    struct Case {
        const char* what;
        const char* keys;
        bool saved;
    };
    const Case cases[] = {
        {"lower level refused three times", "CLRK<Enter>CLRK<Enter>CLRK<Enter>S", false},
        {"highest level admitted", "BOSS<Enter>80S", true},
    };
    for (const Case& c : cases) {
        scenario::DataDir dir;
        frame::AccessTable t = frame::DefaultAccessTable();
        t.PasswordCheckSwitch = 0;
        t.Passwords[2] = "CLRK";
        t.UserLevels[2] = 1;
        frame::SaveAccessTable(dir.path(), t);
        // "80": protection off from the protection screen.
        auto run = scenario::Run(dir, "shopinit", c.keys);
        EXPECT_EQ(run.status, 0) << c.what << run.err;
        EXPECT_EQ(dir.exists("DATA.SET"), c.saved) << c.what;
        if (c.saved) {
            EXPECT_EQ(dir.read("PW3.DAT"), std::string("\xF0\x1E", 2)) << c.what;
        }
    }
}

TEST(ConfirmationPassword, DefaultWithoutTheFileAndTheHashWithIt) {
    scenario::DataDir dir;
    InDirectory(dir.path(), [] {
        EXPECT_TRUE(frame::CheckConfirmationPassword("QZV"));
        EXPECT_FALSE(frame::CheckConfirmationPassword("qzv"));
        EXPECT_FALSE(frame::CheckConfirmationPassword(""));
    });
    auto run = scenario::Run(dir, "shopinit", "9SECRET1<Enter>SECRET1<Enter><Enter>S");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_TRUE(dir.exists("CONFIRM.DAT"));
    EXPECT_EQ(Mode(dir.file("CONFIRM.DAT")), 0600);
    EXPECT_EQ(dir.read("CONFIRM.DAT").find("SECRET1"), std::string::npos);
    InDirectory(dir.path(), [] {
        EXPECT_TRUE(frame::CheckConfirmationPassword("SECRET1"));
        EXPECT_FALSE(frame::CheckConfirmationPassword("QZV"));
        EXPECT_FALSE(frame::CheckConfirmationPassword("SECRET"));
    });
}

}  // namespace

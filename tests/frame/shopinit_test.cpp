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

// Gives the permission bits alone, or -1 when the file cannot be examined, which no expected mode
// can equal. The mask removes the file type bits that st_mode also holds.
int Mode(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return -1;
    return static_cast<int>(st.st_mode & 0777);
}

// Runs a routine with the data directory as the current directory.
template <typename F>
void InDirectory(const std::string& dir, F f) {
    // The current directory belongs to the whole process, so it is put back on both ways out.
    // Without the catch, an exception in the routine would leave later tests running in this
    // test's directory.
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
    // The key script is empty: with --defaults the program writes its files without asking for
    // anything.
    auto run = scenario::Run(dir, "shopinit", "", {}, 30000, {"--defaults"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(dir.exists("DATA.SET"));
    EXPECT_EQ(dir.read("DATA.SET"), frame::DefaultDataSet());
    EXPECT_EQ(dir.read("PW1.DAT").size(), 190u * 2);
    EXPECT_EQ(dir.read("PW3.DAT"), std::string("\xF0\x1E", 2));  // 1 + 7919, little-endian
    std::string er = dir.read("ER.DAT");
    // The file is 52 records of 25 bytes. The last one starts at byte 51 * 25 = 1275 and has to
    // begin with "99".
    ASSERT_EQ(er.size(), 52u * 25);
    EXPECT_EQ(er.substr(51 * 25, 2), "99");
    // Both password files may be read and written by their owner only.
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
        // Each flag tells that a group of settings could not be read and was replaced by defaults.
        // The values below could come from such a fallback too, so the flags are checked first.
        frame::SettingsTraps traps;
        frame::LoadSystemSettings(ctx, &traps);
        EXPECT_FALSE(traps.programSettings);
        EXPECT_FALSE(traps.saleTypeNames);
        EXPECT_FALSE(traps.deviceSettings);
        const auto& s = ctx.settings;
        // The items count from 1 under the numbers the editor shows: I(14) is its field I14 and
        // J(8) its field J8.
        EXPECT_EQ(s.I(14), 1);
        EXPECT_EQ(s.I(16), 3);
        EXPECT_EQ(s.I(19), 1);
        EXPECT_EQ(s.I(20), 500);
        EXPECT_EQ(s.SaleTypeNames[2], "CHECK");
        EXPECT_EQ(s.SaleTypeNames[8], "LAYAWAY");
        EXPECT_EQ(s.J(8), 1);
        EXPECT_EQ(s.SalesPersonCount, 3);
        // The f suffix is needed for an exact comparison: 0.0825 has no exact binary form, and its
        // float and double roundings are different numbers.
        EXPECT_EQ(s.TaxRates[1], 0.0825f);

        // Takes its colours from the settings loaded above, so it has to come after them. The
        // default colour string 15/01/00/03 gives the normal text 15 on background 1.
        frame::ApplyColourScheme(ctx);
        EXPECT_EQ(ctx.colours.NormalForeground, 15);
        EXPECT_EQ(ctx.colours.NormalBackground, 1);

        frame::LoadPasswords(ctx);
        EXPECT_EQ(ctx.access.PasswordCheckSwitch, 1);
        // The default switch is 1, and with protection off LoadPasswords does not read the table.
        // This call reads it regardless, so that the stored slots can be checked.
        frame::LoadAccessTable(ctx.files, ctx.access);
        EXPECT_EQ(ctx.access.Passwords[1], "BOSS");
        EXPECT_EQ(ctx.access.UserLevels[1], 9);
        // An unused slot comes back as four blanks and not as an empty string.
        EXPECT_EQ(ctx.access.Passwords[2], "    ");
    });
}

TEST(ShopInitDefaults, KeepsExistingFilesUnlessForced) {
    scenario::DataDir dir;
    // Any content will do here: the file counts as existing although it is no valid set of
    // settings.
    dir.write("DATA.SET", "MINE\r\n");
    auto run = scenario::Run(dir, "shopinit", "", {}, 30000, {"--defaults"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(dir.read("DATA.SET"), "MINE\r\n");
    // The files are judged one by one: DATA.SET is kept while the missing PW1.DAT is still
    // written. The output then does not name the file that was kept.
    EXPECT_TRUE(dir.exists("PW1.DAT"));
    EXPECT_EQ(run.out.find("DATA.SET"), std::string::npos);

    // The same directory again: only the added --force lets the default set replace the existing
    // DATA.SET.
    run = scenario::Run(dir, "shopinit", "", {}, 30000, {"--defaults", "--force"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(dir.read("DATA.SET"), frame::DefaultDataSet());
}

TEST(ShopInitDefaults, RefusesADirectoryAnotherProgramHolds) {
    scenario::DataDir dir;
    // The lock is held until the end of the test and so is in force during the whole run below.
    // The program must then stop with status 1 before it writes anything.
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
    // "1" opens the shop screen and <Snap> keeps a copy of it. "1" and Enter choose the first
    // field, the new name and Enter fill it, Esc goes back to the menu and S saves and exits.
    auto run = scenario::Run(dir, "shopinit", "1<Snap>1<Enter>NEW CORNER SHOP<Enter><Esc>S");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_FALSE(run.screens.empty());
    EXPECT_TRUE(run.screens[0].contains("SHOP NAME"));
    // The expected file is the default set with the 13 characters of the old name exchanged.
    // Comparing the whole file shows that saving one field leaves the other bytes alone.
    std::string expected = frame::DefaultDataSet();
    expected.replace(expected.find("SHELVIO STORE"), 13, "NEW CORNER SHOP");
    EXPECT_EQ(dir.read("DATA.SET"), expected);
}

TEST(ShopInitEditor, EscLeavesEverythingAsItWas) {
    scenario::DataDir dir;
    // The first Esc leaves the shop screen and the second leaves the program. The edit is made
    // before that, so the missing files show that changes reach the disk on S and not on entry.
    auto run = scenario::Run(dir, "shopinit", "1<Enter>CHANGED<Enter><Esc><Esc>");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(dir.exists("DATA.SET"));
    EXPECT_FALSE(dir.exists("PW1.DAT"));
}

TEST(ShopInitEditor, AFreshDirectoryGetsTheWholeSetOnSave) {
    scenario::DataDir dir;
    // A single S with nothing edited still has to write the set, because the directory holds none.
    // The switch bytes F0 1E are 7920, so protection starts switched off.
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
    // Field 11 stands on row 13, since the fields of a page start on row 3.
    EXPECT_EQ(run.screens[1].text(13, 2, 31), " 11 I11 QUANTITY DEFAULTS TO 1 ");
}

// A typed value the settings cannot hold is refused with its reason on row 21 and the
// old value stays, on the screen and in the files; one they can hold is taken.
TEST(ShopInitEditor, RefusesValuesTheSettingsCannotHold) {
    // The messages are compared as whole rows, so these texts have to agree with the program's
    // wording to the character. Those used by a single case stand in the table itself.
    const char* const kTaxRate = "A TAX RATE IS A NUMBER FROM 0 TO 1 (.0825 = 8.25%)";
    const char* const kColours = "COLOURS ARE FF/BB/FF/BB: TEXT 00-31, BACKGROUND 00-15";
    const char* const kSameColour = "THE TEXT CANNOT BE IN THE COLOUR OF ITS BACKGROUND";
    const char* const kLevel = "ENTER A WHOLE NUMBER FROM -99 TO 999";
    const char* const kAnyNumber = "ENTER A WHOLE NUMBER FROM -32768 TO 32767";
    // One entry typed into one field. The reason decides which checks apply: with a reason the
    // files must stay as they were, without one the value must be found in the file it belongs to.
    struct Case {
        const char* menu;
        // The number shown on the screen. It runs on across pages, so 19 is the third field of the
        // second page.
        int field;
        const char* typed;
        const char* reason;  // "" when the value is taken
        const char* shown;   // the field's row after the entry
        // Also nullptr for refused values, where it is not looked at. The line ends around a text
        // make it match whole lines, so "\r\n3\r\n.0625\r\n" is the sales people count followed by
        // the first tax rate.
        const char* saved;   // taken: what DATA.SET holds now (nullptr: PW1.DAT changed)
    } cases[] = {
        // Tax rates: a plain number from 0 to 1.
        {"2", 1, "7%", kTaxRate, "   1 TAX RATE 1 (.0825 = 8.25%) .0825", nullptr},
        {"2", 1, "abc", kTaxRate, "   1 TAX RATE 1 (.0825 = 8.25%) .0825", nullptr},
        {"2", 1, "8.25", kTaxRate, "   1 TAX RATE 1 (.0825 = 8.25%) .0825", nullptr},
        {"2", 1, "1.2.3", kTaxRate, "   1 TAX RATE 1 (.0825 = 8.25%) .0825", nullptr},
        {"2", 1, ".0625", "", "   1 TAX RATE 1 (.0825 = 8.25%) .0625", "\r\n3\r\n.0625\r\n"},
        // Passwords: one to four characters.
        {"7", 1, "SECRET", "PASSWORDS ARE 1 TO 4 CHARACTERS", "   1 PASSWORD 1                BOSS",
         nullptr},
        {"7", 1, "OPEN", "", "   1 PASSWORD 1                OPEN", nullptr},
        // The number of sales people: 0 to 30, the names DATA.SET holds.
        {"3", 1, "31", "ENTER A WHOLE NUMBER FROM 0 TO 30", "   1 NUMBER OF SALES PEOPLE    3",
         nullptr},
        {"3", 1, "-1", "ENTER A WHOLE NUMBER FROM 0 TO 30", "   1 NUMBER OF SALES PEOPLE    3",
         nullptr},
        {"3", 1, " ", "ENTER A WHOLE NUMBER FROM 0 TO 30", "   1 NUMBER OF SALES PEOPLE    3",
         nullptr},
        {"3", 1, "12", "", "   1 NUMBER OF SALES PEOPLE    12", "\r\n12\r\n.0825\r\n"},
        // Program settings: the invoice copies 0 to 9, the keyboard delay from 1, the
        // others any whole number a settings item holds.
        {"5", 19, "10", "ENTER A WHOLE NUMBER FROM 0 TO 9", "  19 I19 INVOICE COPIES         1",
         nullptr},
        {"5", 19, "9", "", "  19 I19 INVOICE COPIES         9",
         "\r\n 0  0  0  0  0  0  0  0  0  0  0  0  0  1  0  3  0  0  9  500 \r\n"},
        {"5", 20, "0", "ENTER A WHOLE NUMBER FROM 1 TO 32767",
         "  20 I20 KEYBOARD DELAY         500", nullptr},
        {"5", 20, "1.5", "ENTER A WHOLE NUMBER FROM 1 TO 32767",
         "  20 I20 KEYBOARD DELAY         500", nullptr},
        {"5", 1, "40000", kAnyNumber, "   1 I1 CUSTOMER WINDOW MODE    0", nullptr},
        {"5", 1, "TWO", kAnyNumber, "   1 I1 CUSTOMER WINDOW MODE    0", nullptr},
        {"5", 1, "-2", "", "   1 I1 CUSTOMER WINDOW MODE    -2",
         "\r\n-2  0  0  0  0  0  0  0  0  0  0  0  0  1  0  3  0  0  1  500 \r\n"},
        // Device settings: pulses and the pulse delay are counts from 0.
        {"6", 1, "-1", "ENTER A WHOLE NUMBER FROM 0 TO 32767", "   1 J1 DRAWER PULSES COM1     0",
         nullptr},
        {"6", 17, "-5", "ENTER A WHOLE NUMBER FROM 0 TO 32767", "  17 J17 DRAWER PULSE DELAY    0",
         nullptr},
        {"6", 1, "3", "", "   1 J1 DRAWER PULSES COM1     3",
         "\r\n 3  0  0  0  0  0  0  1  1  0  0  0  0  0  0  0  0  0  0  0 \r\n"},
        // Levels: what their three characters hold as a number.
        {"7", 2, "ABC", kLevel, "   2 USER LEVEL 1              9", nullptr},
        {"7", 2, "5", "", "   2 USER LEVEL 1              5", nullptr},
        // Colour strings: two digits each, foregrounds to 31, backgrounds to 15, the
        // normal text not in its background's colour.
        {"1", 7, "07/07/00/07", kSameColour, "   7 MONOCHROME COLOURS        07/00/00/07", nullptr},
        {"1", 7, "7/0/0/7", kColours, "   7 MONOCHROME COLOURS        07/00/00/07", nullptr},
        {"1", 7, "32/00/00/07", kColours, "   7 MONOCHROME COLOURS        07/00/00/07", nullptr},
        {"1", 7, "07/16/00/07", kColours, "   7 MONOCHROME COLOURS        07/00/00/07", nullptr},
        {"1", 7, "07/00/00/A7", kColours, "   7 MONOCHROME COLOURS        07/00/00/07", nullptr},
        {"1", 7, "07/00/31/15", "", "   7 MONOCHROME COLOURS        07/00/31/15",
         "\r\n07/00/31/15\r\n15/01/00/03\r\n"},
        {"1", 8, "15-01-00-03", kColours, "   8 COLOUR COLOURS            15/01/00/03", nullptr},
        {"1", 8, "14/01/00/03", "", "   8 COLOUR COLOURS            14/01/00/03",
         "\r\n07/00/00/07\r\n14/01/00/03\r\n"},
    };
    for (const Case& c : cases) {
        // All cases share the same checks, so the trace names the menu, field and typed text of
        // the one that fails.
        SCOPED_TRACE(std::string(c.menu) + " field " + std::to_string(c.field) + " [" + c.typed +
                     "]");
        // A new directory with the default set for each case, so that a value taken in one case
        // cannot change the old value another expects.
        scenario::DataDir dir;
        frame::WriteDefaultSetup(dir.path(), false);
        // Both files are kept as they were before the run, since an entry must change at most one
        // of them.
        const std::string dataSet = dir.read("DATA.SET");
        const std::string passwords = dir.read("PW1.DAT");
        // For menu 5, field 19 and the value 10 the script is "519<Enter>10<Enter><Snap><Esc>S".
        // The picture is taken before Esc, while the message is still on the screen. S is pressed
        // after a refusal too, so the files show what the program kept and not just that nothing
        // was saved.
        auto run = scenario::Run(dir, "shopinit",
                                 std::string(c.menu) + std::to_string(c.field) + "<Enter>" +
                                     c.typed + "<Enter><Snap><Esc>S");
        ASSERT_EQ(run.status, 0) << run.err;
        ASSERT_GE(run.screens.size(), 1u);
        const auto& screen = run.screens[0];
        // A reason is drawn after one blank. For a value that was taken, row 21 has to be empty.
        EXPECT_EQ(screen.trimmedRow(21), *c.reason ? std::string(" ") + c.reason : "");
        // A page holds 16 fields from row 3 on: field 19 gives 3 + 18 % 16 = 5. The row is found
        // there without a page key in the script, so choosing a number also has to turn to its
        // page.
        EXPECT_EQ(screen.trimmedRow(3 + (c.field - 1) % 16), c.shown);
        if (*c.reason) {
            EXPECT_EQ(dir.read("DATA.SET"), dataSet);
            EXPECT_EQ(dir.read("PW1.DAT"), passwords);
        } else if (c.saved) {
            // Only the part around the changed value is searched for, and the whole file is
            // printed when it is not found.
            EXPECT_NE(dir.read("DATA.SET").find(c.saved), std::string::npos)
                << dir.read("DATA.SET");
            EXPECT_EQ(dir.read("PW1.DAT"), passwords);
        } else {
            // Passwords and levels are stored in PW1.DAT, so DATA.SET must be unchanged. For
            // PW1.DAT the check is that its bytes differ from before, not what they are.
            EXPECT_EQ(dir.read("DATA.SET"), dataSet);
            EXPECT_NE(dir.read("PW1.DAT"), passwords);
        }
    }
}

// Every screen of the set-up program with the default set: its title, and each label
// with its value after it, the values of a screen in one column one blank or more
// after the longest label; the pages of the long lists.
TEST(ShopInitEditor, EveryScreenShowsItsLabelsAndValues) {
    // One screen to visit and what it has to show. The rows are a selection; an empty text states
    // that the row is blank, which marks the end of a list.
    struct Screen {
        const char* keys;  // from the set-up menu; Esc goes back
        const char* title;
        std::vector<std::pair<int, std::string>> rows;  // row, its text without trailing blanks
    };
    // The order here is the order of the visits and of the pictures. The page numbers follow from
    // 16 fields a page: 1 count and 30 names make 31 fields on 2 pages, while 30 passwords with
    // their levels and 40 feature levels make 100 fields on 7 pages. Feature level 1 is therefore
    // field 61.
    const std::vector<Screen> screens = {
        {"",
         "STORE SET-UP",
         {{4, "                   1  SHOP NAME, ADDRESS AND COLOURS"},
          {6, "                   2  TAX RATES"},
          {8, "                   3  SALES PEOPLE"},
          {10, "                   4  SALE TYPE NAMES"},
          {12, "                   5  PROGRAM SETTINGS"},
          {14, "                   6  DEVICE SETTINGS"},
          {16, "                   7  PASSWORDS AND ACCESS LEVELS"},
          {18, "                   8  PASSWORD PROTECTION ON/OFF"},
          {20, "                   9  CONFIRMATION PASSWORD"},
          {23, "CHOOSE 1-9, <S> TO SAVE AND EXIT, <ESC> TO EXIT WITHOUT SAVING"}}},
        {"1",
         "SHOP",
         {{3, "   1 SHOP NAME                 SHELVIO STORE"},
          {4, "   2 ADDRESS LINE 1            100 MAIN STREET"},
          {5, "   3 ADDRESS LINE 2            ANYTOWN, ST 00000"},
          {6, "   4 ADDRESS LINE 3            (000) 000-0000"},
          {7, "   5 NAME ON P.O. FORM (Y/N)   Y"},
          {8, "   6 COLOUR SCHEME (C/M)       C"},
          {9, "   7 MONOCHROME COLOURS        07/00/00/07"},
          {10, "   8 COLOUR COLOURS            15/01/00/03"},
          {11, ""},
          {23, "FIELD NUMBER, <ESC> WHEN DONE  .."}}},
        {"2",
         "TAX RATES",
         {{3, "   1 TAX RATE 1 (.0825 = 8.25%) .0825"},
          {4, "   2 TAX RATE 2 (.0825 = 8.25%) 0"},
          {5, "   3 TAX RATE 3 (.0825 = 8.25%) 0"},
          {6, "   4 TAX RATE 4 (.0825 = 8.25%) 0"},
          {7, ""}}},
        {"3",
         "SALES PEOPLE",
         {{3, "   1 NUMBER OF SALES PEOPLE    3"},
          {4, "   2 SALES PERSON 1            HOUSE"},
          {5, "   3 SALES PERSON 2            SALES 2"},
          {6, "   4 SALES PERSON 3            SALES 3"},
          {7, "   5 SALES PERSON 4"},
          {18, "  16 SALES PERSON 15"},
          {19, ""},
          {23, "FIELD NUMBER (PAGE 1 OF 2, <PGUP> <PGDN>), <ESC> WHEN DONE  .."}}},
        {"3<PgDn>",
         "SALES PEOPLE",
         {{3, "  17 SALES PERSON 16"},
          {17, "  31 SALES PERSON 30"},
          {18, ""},
          {23, "FIELD NUMBER (PAGE 2 OF 2, <PGUP> <PGDN>), <ESC> WHEN DONE  .."}}},
        {"4",
         "SALE TYPES",
         {{3, "   1 SALE TYPE 1               CASH"},
          {4, "   2 SALE TYPE 2               CHECK"},
          {5, "   3 SALE TYPE 3               CHARGE"},
          {6, "   4 SALE TYPE 4               VISA"},
          {7, "   5 SALE TYPE 5               MASTERCARD"},
          {8, "   6 SALE TYPE 6               AMEX"},
          {9, "   7 SALE TYPE 7               DISCOVER"},
          {10, "   8 SALE TYPE 8               LAYAWAY"},
          {11, ""}}},
        {"5",
         "PROGRAM SETTINGS",
         {{3, "   1 I1 CUSTOMER WINDOW MODE    0"},
          {4, "   2 I2 (NOT USED)              0"},
          {5, "   3 I3 INVOICE FORM STYLE 2    0"},
          {6, "   4 I4 INVOICE FORM STYLE 3    0"},
          {7, "   5 I5 COMPACT P.O. FORM       0"},
          {8, "   6 I6 (NOT USED)              0"},
          {9, "   7 I7 (NOT USED)              0"},
          {10, "   8 I8 (NOT USED)              0"},
          {11, "   9 I9 GENERAL LEDGER EXPORT   0"},
          {12, "  10 I10 CUSTOMER ACCOUNTS      0"},
          {13, "  11 I11 QUANTITY DEFAULTS TO 1 0"},
          {14, "  12 I12 SKIP TENDERED          0"},
          {15, "  13 I13 SKIP SALE TYPE         0"},
          {16, "  14 I14 CUSTOMER SALE TYPE     1"},
          {17, "  15 I15 NEW INVOICE TYPE 1     0"},
          {18, "  16 I16 TAX 1=Y 2=N 3=D        3"}}},
        {"5<PgDn>",
         "PROGRAM SETTINGS",
         {{3, "  17 I17 SHOW AGING BOX         0"},
          {4, "  18 I18 INVOICE OPTION         0"},
          {5, "  19 I19 INVOICE COPIES         1"},
          {6, "  20 I20 KEYBOARD DELAY         500"},
          {7, ""}}},
        {"6",
         "DEVICE SETTINGS",
         {{3, "   1 J1 DRAWER PULSES COM1     0"},
          {4, "   2 J2 DRAWER PULSES COM2     0"},
          {5, "   3 J3 DRAWER ON PRINTER      0"},
          {6, "   4 J4 RECEIPT PRINTER LPT1   0"},
          {7, "   5 J5 RECEIPT PRINTER LPT2   0"},
          {8, "   6 J6 RECEIPT PRINTER COM1   0"},
          {9, "   7 J7 RECEIPT PRINTER COM2   0"},
          {10, "   8 J8 DRAWER SALE TYPE 1     1"},
          {11, "   9 J9 DRAWER SALE TYPE 2     1"},
          {12, "  10 J10 DRAWER SALE TYPE 3    0"},
          {13, "  11 J11 DRAWER SALE TYPE 4    0"},
          {14, "  12 J12 DRAWER SALE TYPE 5    0"},
          {15, "  13 J13 DRAWER SALE TYPE 6    0"},
          {16, "  14 J14 DRAWER SALE TYPE 7    0"},
          {17, "  15 J15 DRAWER SALE TYPE 8    0"},
          {18, "  16 J16 DRAWER AT 300 BAUD    0"}}},
        {"6<PgDn>",
         "DEVICE SETTINGS",
         {{3, "  17 J17 DRAWER PULSE DELAY    0"},
          {4, "  18 J18 (NOT USED)            0"},
          {5, "  19 J19 (NOT USED)            0"},
          {6, "  20 J20 (NOT USED)            0"},
          {7, ""}}},
        {"7",
         "PASSWORDS",
         {{3, "   1 PASSWORD 1                BOSS"},
          {4, "   2 USER LEVEL 1              9"},
          {5, "   3 PASSWORD 2"},
          {6, "   4 USER LEVEL 2              0"},
          {18, "  16 USER LEVEL 8              0"},
          {23, "FIELD NUMBER (PAGE 1 OF 7, <PGUP> <PGDN>), <ESC> WHEN DONE  .."}}},
        {"7<PgDn>",
         "PASSWORDS",
         {{3, "  17 PASSWORD 9"}, {18, "  32 USER LEVEL 16             0"}}},
        {"7<PgDn><PgDn>",
         "PASSWORDS",
         {{3, "  33 PASSWORD 17"}, {18, "  48 USER LEVEL 24             0"}}},
        {"7<PgDn><PgDn><PgDn>",
         "PASSWORDS",
         {{13, "  59 PASSWORD 30"},
          {14, "  60 USER LEVEL 30             0"},
          {15, "  61 FEATURE LEVEL 1           1"},
          {17, "  63 FEATURE LEVEL 3           9"},
          {18, "  64 FEATURE LEVEL 4           1"}}},
        {"7<PgDn><PgDn><PgDn><PgDn>",
         "PASSWORDS",
         {{3, "  65 FEATURE LEVEL 5           1"},
          {7, "  69 FEATURE LEVEL 9           9"},
          {8, "  70 FEATURE LEVEL 10          9"},
          {18, "  80 FEATURE LEVEL 20          1"}}},
        {"7<PgDn><PgDn><PgDn><PgDn><PgDn>",
         "PASSWORDS",
         {{3, "  81 FEATURE LEVEL 21          1"}, {15, "  93 FEATURE LEVEL 33          9"}}},
        {"7<PgDn><PgDn><PgDn><PgDn><PgDn><PgDn>",
         "PASSWORDS",
         {{3, "  97 FEATURE LEVEL 37          1"},
          {6, " 100 FEATURE LEVEL 40          1"},
          {7, ""},
          {23, "FIELD NUMBER (PAGE 7 OF 7, <PGUP> <PGDN>), <ESC> WHEN DONE  .."}}},
        {"8",
         "PROTECTION",
         {{5, " PASSWORD PROTECTION IS NOW OFF"},
          {23, "PRESS <1> FOR PROTECTION ON, <0> FOR OFF, <ESC> TO KEEP"}}},
        {"9",
         "CONFIRMATION PASSWORD",
         {{5, " THE PASSWORD THAT GUARDS ERASING AND PURGING (UP TO 8 CHARACTERS)"},
          {7, " NEW PASSWORD    ......."}}},
    };
    std::string keys;
    // All screens are visited in one run. Each entry adds its keys, one picture and an Esc back to
    // the menu; the first entry is the menu itself, where an Esc would end the program. A single
    // Esc is enough from a later page as well.
    for (const Screen& s : screens)
        keys += std::string(s.keys) + "<Snap>" + (*s.keys ? "<Esc>" : "");
    // Leaves the program from the menu without saving.
    keys += "<Esc>";

    scenario::DataDir dir;
    frame::WriteDefaultSetup(dir.path(), false);
    auto run = scenario::Run(dir, "shopinit", keys);
    ASSERT_EQ(run.status, 0) << run.err;
    // Has to stop the test when it fails, because the loop below takes a picture for each entry by
    // its index.
    ASSERT_GE(run.screens.size(), screens.size());
    for (size_t i = 0; i < screens.size(); ++i) {
        const Screen& s = screens[i];
        const scenario::ScreenDump& dump = run.screens[i];
        SCOPED_TRACE(std::string(s.title) + " after [" + s.keys + "]");
        const std::string title = " SHOPINIT - " + std::string(s.title) + " ";
        // The title is read from column 40 of row 1 for exactly its own length, including the
        // blank on either side, as in " SHOPINIT - TAX RATES ".
        EXPECT_EQ(dump.text(1, 40, static_cast<int>(title.size())), title);
        for (const auto& [row, text] : s.rows)
            EXPECT_EQ(dump.trimmedRow(row), text) << "row " << row;
    }
}

TEST(ShopInitEditor, WithProtectionOnOnlyTheHighestLevelMayEnter) {
    struct Case {
        const char* what;
        const char* keys;
        // Whether DATA.SET exists after the run. The directory starts without it and both scripts
        // end in S, so the file shows that the editor was reached.
        bool saved;
    };
    const Case cases[] = {
        {"lower level refused three times", "CLRK<Enter>CLRK<Enter>CLRK<Enter>S", false},
        {"highest level admitted", "BOSS<Enter>80S", true},
    };
    for (const Case& c : cases) {
        scenario::DataDir dir;
        frame::AccessTable t = frame::DefaultAccessTable();
        // 0 switches protection on; the default table has it off. The first slot still holds BOSS
        // with level 9.
        t.PasswordCheckSwitch = 0;
        t.Passwords[2] = "CLRK";
        // CLRK is a valid password, so its refusal has to come from level 1 and not from a failed
        // match.
        t.UserLevels[2] = 1;
        frame::SaveAccessTable(dir.path(), t);
        // "80": protection off from the protection screen.
        auto run = scenario::Run(dir, "shopinit", c.keys);
        // Being refused three times ends the program with status 0 as well, so the status cannot
        // tell the two cases apart; the saved file does.
        EXPECT_EQ(run.status, 0) << c.what << run.err;
        EXPECT_EQ(dir.exists("DATA.SET"), c.saved) << c.what;
        if (c.saved) {
            // The "0" on the protection screen means off and is stored as 1 + 7919 = 7920, the
            // bytes F0 1E.
            EXPECT_EQ(dir.read("PW3.DAT"), std::string("\xF0\x1E", 2)) << c.what;
        }
    }
}

TEST(ConfirmationPassword, DefaultWithoutTheFileAndTheHashWithIt) {
    scenario::DataDir dir;
    // No CONFIRM.DAT exists yet, so the built-in password counts. Letter case matters, and an
    // empty answer is refused.
    InDirectory(dir.path(), [] {
        EXPECT_TRUE(frame::CheckConfirmationPassword("QZV"));
        EXPECT_FALSE(frame::CheckConfirmationPassword("qzv"));
        EXPECT_FALSE(frame::CheckConfirmationPassword(""));
    });
    // "9" opens the confirmation password screen, where the new password is typed twice. One more
    // Enter is needed before S reaches the menu.
    auto run = scenario::Run(dir, "shopinit", "9SECRET1<Enter>SECRET1<Enter><Enter>S");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_TRUE(dir.exists("CONFIRM.DAT"));
    EXPECT_EQ(Mode(dir.file("CONFIRM.DAT")), 0600);
    // The typed password must not be readable in the file.
    EXPECT_EQ(dir.read("CONFIRM.DAT").find("SECRET1"), std::string::npos);
    InDirectory(dir.path(), [] {
        EXPECT_TRUE(frame::CheckConfirmationPassword("SECRET1"));
        // Once the file exists the built-in password is no longer accepted. The next check shows
        // that the beginning of the new password is not enough either.
        EXPECT_FALSE(frame::CheckConfirmationPassword("QZV"));
        EXPECT_FALSE(frame::CheckConfirmationPassword("SECRET"));
    });
}

}  // namespace

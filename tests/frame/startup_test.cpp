// Start-up: DATA.SET and its three groups, the colour scheme, the menu colours and
// the rest of InitialiseProgram, on a headless console in a scratch directory.
#include "frame/startup.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "frame/default_setup.h"
#include "frame/program.h"
#include "platform/headless_console.h"
#include "platform/runtime_error.h"
#include "tests/support/scenario.h"

namespace {

using frame::Colours;

// The 47 whole lines of a DATA.SET.
std::vector<std::string> BaseLines() {
    std::vector<std::string> l = {"C",           "",     "",  "Y",     "CORNER SHOP",
                                  "1 HIGH ST",   "TOWN", "",  "LINE9", "07/00/00/07",
                                  "15/01/00/03", "",     "2", ".05",   "0.0825",
                                  "0",           "0"};
    for (int n = 1; n <= 30; ++n) l.push_back(n <= 2 ? "PERSON " + std::to_string(n) : "");
    return l;
}

// The last line gets its CR LF too, so a group of items can be appended directly and still begins
// on a line of its own.
std::string Lines(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\r\n";
    return s;
}

// Each test gets a fresh scratch directory and makes it the current one, because the load is given
// no path and DATA.SET has to be found there. A test usually writes the file, calls Load and then
// looks at ctx_.
class StartupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A value inherited from the shell must not reach the code under test.
        unsetenv("SHELVIO_MONITOR");
        old_ = std::filesystem::current_path();
        // The process id keeps parallel test processes apart, and the counter keeps apart the
        // tests that run one after another in the same process.
        dir_ = std::filesystem::temp_directory_path() /
               ("startup_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
        std::filesystem::create_directories(dir_);
        std::filesystem::current_path(dir_);
        MakeContext(7, "");
    }
    void TearDown() override {
        // The context was built on a reference to the console, so it has to go first.
        ctx_.reset();
        con_.reset();
        // Leave the scratch directory before deleting it; otherwise the process would be left in a
        // directory that no longer exists, and the next SetUp could not read its current path.
        std::filesystem::current_path(old_);
        std::filesystem::remove_all(dir_);
    }
    // Gives a test a new console and an empty context while DATA.SET stays on disk. The old
    // context is dropped before con_ is replaced, since it still refers to the old console.
    // Anything a test set on ctx_ is lost here, so set it after this call.
    void MakeContext(int monitor, const std::string& keys) {
        ctx_.reset();
        platform::HeadlessOptions o;
        o.script = keys;
        o.monitor = monitor;
        con_ = std::make_unique<platform::HeadlessConsole>(o);
        ctx_ = std::make_unique<frame::Context>(*con_);
        ctx_->program.upperName = "BUYBOOK";
        ctx_->program.bannerTitle = "PURCHASE ORDER PROGRAM";
    }
    // Binary mode writes the CR LF pairs as given. The temporary stream truncates an earlier file
    // and is closed at the end of the statement, so a following Load sees the complete bytes.
    void WriteDataSet(const std::string& bytes) {
        std::ofstream(dir_ / "DATA.SET", std::ios::binary) << bytes;
    }
    // Starts from a new SettingsTraps on each call, so flags from an earlier load in the same test
    // cannot leak into the result. A RunTimeError passes through to the caller.
    frame::SettingsTraps Load() {
        frame::SettingsTraps traps;
        frame::LoadSystemSettings(*ctx_, &traps);
        return traps;
    }
    // Reads the characters back from the console's screen cell by cell, so the result has exactly
    // the given length, blanks included.
    std::string Row(int row, int column, int length) const {
        std::string s;
        for (int c = column; c < column + length; ++c)
            s += static_cast<char>(con_->screen().at(row, c).ch);
        return s;
    }

    std::filesystem::path old_, dir_;
    static inline int counter_ = 0;
    std::unique_ptr<platform::HeadlessConsole> con_;
    // Declared after con_, so it is also destroyed before it if TearDown never runs.
    std::unique_ptr<frame::Context> ctx_;
};

// Ten numbers parted by blanks and ten parted by commas, so both separators are covered and the
// group is seen to run over a line end. Item 16 is the sixth number of the second line, 3, and
// item 20 is 250.
const char* kTwentyItems = " 1  0  2  0  1  0  0  0  1  1\r\n 1, 1, 0, 2, 1, 3, 1, 0, 2, 250\r\n";
// The quotes in the third name keep its comma inside one item; without them the group would split
// into nine.
const char* kEightNames =
    "CASH\r\nCHECK\r\n\"CHARGE, 30 DAYS\"\r\nVISA\r\nMC\r\nAMEX\r\nDISC\r\nLAYAWAY\r\n";
// The 40 stands at item 17, well inside the list, so a group read from the wrong place shows up in
// J(17).
const char* kDeviceItems = " 1  0  0  1  0  0  0  1  1  0  0  0  0  0  0  0  40  0  0  0 \r\n";

TEST_F(StartupTest, CompleteFileReadsEveryGroupAsWritten) {
    WriteDataSet(Lines(BaseLines()) + kTwentyItems + kEightNames + kDeviceItems);
    auto traps = Load();
    const auto& s = ctx_->settings;
    EXPECT_FALSE(traps.programSettings || traps.saleTypeNames || traps.deviceSettings);
    EXPECT_EQ(s.ConfigLines[5], "CORNER SHOP");
    EXPECT_EQ(s.ConfigLines[9], "  ");
    EXPECT_EQ(s.SalesPersonCount, 2);
    EXPECT_EQ(s.TaxRates[1], 0.05f);
    EXPECT_EQ(s.TaxRates[2], 0.0825f);
    EXPECT_EQ(s.SalesPersonNames[2], "PERSON 2");
    EXPECT_EQ(s.I(1), 1);
    EXPECT_EQ(s.I(3), 2);
    EXPECT_EQ(s.I(16), 3);
    EXPECT_EQ(s.I(20), 250);
    EXPECT_EQ(ctx_->KeyboardDelay, 250);
    // Entry 0 does not come from the file: it is fixed text padded to ten characters. The names
    // read from the file begin at entry 1 and are not padded.
    EXPECT_EQ(s.SaleTypeNames[0], "SPLIT     ");
    EXPECT_EQ(s.SaleTypeNames[1], "CASH");
    EXPECT_EQ(s.SaleTypeNames[3], "CHARGE, 30 DAYS");
    EXPECT_EQ(s.SaleTypeNames[8], "LAYAWAY");
    EXPECT_EQ(s.J(1), 1);
    EXPECT_EQ(s.J(4), 1);
    EXPECT_EQ(s.J(17), 40);
    EXPECT_FALSE(ctx_->files.isOpen(3));
}

TEST_F(StartupTest, FileEndingAfterLine47StartsWithAllDefaults) {
    WriteDataSet(Lines(BaseLines()));
    auto traps = Load();
    const auto& s = ctx_->settings;
    EXPECT_TRUE(traps.programSettings && traps.saleTypeNames && traps.deviceSettings);
    for (int n = 1; n <= 20; ++n) {
        // Items 14 and 19 default to 1 and item 20 to 500; the remaining seventeen are 0. Item 16
        // is 0 here because the fixture's program name is BUYBOOK.
        int expected = n == 14 || n == 19 ? 1 : n == 20 ? 500 : 0;
        EXPECT_EQ(s.I(n), expected) << "I" << n;
        EXPECT_EQ(s.J(n), 0) << "J" << n;
    }
    EXPECT_EQ(s.SaleTypeNames[1], "LINE9");
    EXPECT_EQ(s.SaleTypeNames[2], "07/00/00/07");
    EXPECT_EQ(s.SaleTypeNames[3], "15/01/00/03");
    for (int n = 4; n <= 8; ++n) EXPECT_EQ(s.SaleTypeNames[n], "") << n;
    EXPECT_EQ(ctx_->KeyboardDelay, 500);
}

TEST_F(StartupTest, NineteenItemGroupTakesDefaultsAndNamesStartAfterThem) {
    // The last number is 7 while the default of item 19 is 1, so the check on I(19) tells a value
    // left from the file from a proper default.
    std::string nineteen = " 1  1  1  1  1  1  1  1  1  1  1  1  1  1  1  1  1  1  7 \r\n";
    WriteDataSet(Lines(BaseLines()) + nineteen + kEightNames + kDeviceItems);
    auto traps = Load();
    const auto& s = ctx_->settings;
    EXPECT_TRUE(traps.programSettings);
    EXPECT_FALSE(traps.saleTypeNames);
    EXPECT_FALSE(traps.deviceSettings);
    // The file has 1 here. A short group must not leave the items already read in place; the whole
    // group goes back to defaults.
    EXPECT_EQ(s.I(1), 0);
    EXPECT_EQ(s.I(14), 1);
    EXPECT_EQ(s.I(19), 1);
    EXPECT_EQ(s.I(20), 500);
    // The failed read for item 20 must not swallow the next line; otherwise CASH would be lost and
    // each name would move up by one.
    EXPECT_EQ(s.SaleTypeNames[1], "CASH");
    EXPECT_EQ(s.SaleTypeNames[8], "LAYAWAY");
    EXPECT_EQ(s.J(17), 40);
}

TEST_F(StartupTest, InvoiceProgramDefaultsItsTaxOption) {
    // The name has to be set before Load, since the default of item 16 depends on it: 3 for this
    // program, 0 for BUYBOOK with the same file.
    ctx_->program.upperName = "TILLSLIP";
    WriteDataSet(Lines(BaseLines()));
    Load();
    EXPECT_EQ(ctx_->settings.I(16), 3);
}

TEST_F(StartupTest, ShortOrBadLaterGroupsFallBackOnTheirOwn) {
    // Three names only: the name trap; the device group then finds nothing.
    WriteDataSet(Lines(BaseLines()) + kTwentyItems + "CASH\r\nCHECK\r\nCHARGE\r\n");
    auto traps = Load();
    EXPECT_FALSE(traps.programSettings);
    EXPECT_TRUE(traps.saleTypeNames);
    EXPECT_EQ(ctx_->settings.SaleTypeNames[1], "LINE9");
    EXPECT_EQ(ctx_->settings.SaleTypeNames[4], "");
    EXPECT_TRUE(traps.deviceSettings);

    // A word among the device numbers: all twenty become 0.
    WriteDataSet(Lines(BaseLines()) + kTwentyItems + kEightNames + " 1  1  X  1 \r\n");
    traps = Load();
    EXPECT_FALSE(traps.saleTypeNames);
    EXPECT_TRUE(traps.deviceSettings);
    // The first number in the file is 1, so a 0 shows that the values read before the X were
    // discarded.
    EXPECT_EQ(ctx_->settings.J(1), 0);
}

TEST_F(StartupTest, KeyboardDelayBelowOneBecomes500) {
    // Item 20, the last number, is 0. The group is complete and raises no trap, but the delay is
    // still replaced, both in the settings and in KeyboardDelay.
    WriteDataSet(Lines(BaseLines()) + " 0 0 0 0 0 0 0 0 0 0 0 0 0 1 0 0 0 0 1 0\r\n" + kEightNames +
                 kDeviceItems);
    auto traps = Load();
    EXPECT_FALSE(traps.programSettings);
    EXPECT_EQ(ctx_->settings.I(20), 500);
    EXPECT_EQ(ctx_->KeyboardDelay, 500);
}

TEST_F(StartupTest, MissingOrShortFileRaisesTheError) {
    // This half must come before the first WriteDataSet, while the scratch directory has no
    // DATA.SET.
    try {
        Load();
        FAIL() << "no error for a missing DATA.SET";
    } catch (const platform::RunTimeError& e) {
        EXPECT_EQ(e.code(), platform::err::FileNotFound);
    }
    auto lines = BaseLines();
    // Dropping the last name leaves 46 lines. The lines up to 47 have no defaults, so running out
    // here is an error and not a trap.
    lines.pop_back();
    WriteDataSet(Lines(lines));
    MakeContext(7, "");
    try {
        Load();
        FAIL() << "no error for a 46-line DATA.SET";
    } catch (const platform::RunTimeError& e) {
        EXPECT_EQ(e.code(), platform::err::InputPastEnd);
    }
}

TEST_F(StartupTest, SalesPersonCountStaysWithinThirty) {
    struct Case {
        const char* line;
        int count;
    };
    // The limits are tried from both sides: 45 and 99999, which is beyond a 16 bit integer, give
    // 30, while -3 and an empty line give 0. 2.5 gives 2, which cutting and rounding half to even
    // would both produce.
    for (Case c : {Case{"7", 7}, Case{"45", 30}, Case{"99999", 30}, Case{"-3", 0}, Case{"", 0},
                   Case{"2.5", 2}}) {
        auto lines = BaseLines();
        lines[12] = c.line;
        WriteDataSet(Lines(lines));
        MakeContext(7, "");
        Load();
        EXPECT_EQ(ctx_->settings.SalesPersonCount, c.count) << "line 13 \"" << c.line << "\"";
    }
}

TEST_F(StartupTest, ColourSchemeFromLine1AndTheColourStrings) {
    struct Case {
        const char* line1;
        const char* line10;
        const char* line11;
        Colours expected;
        const char* chosenLineAfter;
    };
    // Fields are taken by position, two characters each with one between, not by splitting at
    // slashes: 7//01/15/04 gives "7/", "01", "15" and "04", so 7, 1, 15, 4. A value out of range,
    // a blank field or a short string brings in the default scheme and rewrites the line. Equal
    // foreground and background, as in 07/07/00/07, give 7, 0, 0, 7 but leave the line as it was.
    const Case cases[] = {
        {"M", "14/01/15/04", "15/01/00/03", {14, 1, 15, 4}, "14/01/15/04"},
        {"M", "07/07/00/07", "15/01/00/03", {7, 0, 0, 7}, "07/07/00/07"},
        {"C", "14/01/15/04", "02/04/14/06", {2, 4, 14, 6}, "02/04/14/06"},
        {"COLOUR", "", "31/15/00/07", {31, 15, 0, 7}, "31/15/00/07"},
        {"C", "", "99/99/99/99", {15, 1, 0, 3}, "15/01/00/03"},
        {"M", "99/99/99/99", "", {7, 0, 0, 7}, "07/00/00/07"},
        {"C", "", "14/16/00/03", {15, 1, 0, 3}, "15/01/00/03"},
        // Each field is read as a number is read from text: letters read 0, and the
        // number stops at the first character that cannot continue it.
        {"C", "", "AB/01/00/03", {0, 1, 0, 3}, "AB/01/00/03"},
        {"C", "", "AB/AB/00/03", {7, 0, 0, 7}, "AB/AB/00/03"},
        {"M", "7//01/15/04", "", {7, 1, 15, 4}, "7//01/15/04"},
        {"M", "7 /01/1./4 ", "", {7, 1, 1, 4}, "7 /01/1./4 "},
        {"C", "", "-1/01/00/03", {15, 1, 0, 3}, "15/01/00/03"},
        {"C", "", "15/01", {15, 1, 0, 3}, "15/01/00/03"},
        {"C", "", "  /01/00/03", {15, 1, 0, 3}, "15/01/00/03"},
        {"", "", "14/01/15/04", {7, 0, 0, 7}, "07/00/00/07"},
        {"c", "14/01/15/04", "", {14, 1, 15, 4}, "14/01/15/04"},
    };
    for (const Case& c : cases) {
        // The context is reused for all cases and the call may rewrite a line, so the three inputs
        // are set again each time round.
        auto& lines = ctx_->settings.ConfigLines;
        lines[1] = c.line1;
        lines[10] = c.line10;
        lines[11] = c.line11;
        frame::ApplyColourScheme(*ctx_);
        const Colours& got = ctx_->colours;
        std::string what = std::string(c.line1) + " " + c.line10 + " " + c.line11;
        EXPECT_EQ(got.NormalForeground, c.expected.NormalForeground) << what;
        EXPECT_EQ(got.NormalBackground, c.expected.NormalBackground) << what;
        EXPECT_EQ(got.HighlightForeground, c.expected.HighlightForeground) << what;
        EXPECT_EQ(got.HighlightBackground, c.expected.HighlightBackground) << what;
        bool colour = c.line1[0] == 'C';
        EXPECT_EQ(colour ? lines[11] : lines[10], c.chosenLineAfter) << what;
    }
}

TEST_F(StartupTest, MenuColoursFollowTheMonitorAndTheCommandLine) {
    struct Case {
        int monitor;
        std::vector<std::string> args;
        bool coloured;
        int cursorLine;
    };
    // Monitors 3, 5, 7 and 11 give coloured menus, and 3, 4 and 5 put the cursor line at 7 instead
    // of 12. /B in either case, anywhere inside one argument, turns the colours off but leaves the
    // cursor line alone; split over two arguments it has no effect.
    const Case cases[] = {
        {7, {}, true, 12},           {3, {}, true, 7},         {5, {}, true, 7},
        {4, {}, false, 7},           {1, {}, false, 12},       {2, {}, false, 12},
        {10, {}, false, 12},         {11, {}, true, 12},       {7, {"/B"}, false, 12},
        {7, {"/b"}, false, 12},      {7, {"X/BY"}, false, 12}, {7, {"/", "B"}, true, 12},
        {7, {"/A", "-b"}, true, 12},
    };
    for (const Case& c : cases) {
        MakeContext(c.monitor, "");
        ctx_->program.initialKeyboardDelay = 500;
        ctx_->commandLine = c.args;
        ctx_->colours = Colours{14, 1, 15, 4};
        frame::ProgramEntry(*ctx_);
        const auto& m = ctx_->menuConfig;
        std::string what =
            "monitor " + std::to_string(c.monitor) + " args " + (c.args.empty() ? "" : c.args[0]);
        EXPECT_EQ(m.MonitorType, c.monitor) << what;
        // These are text attributes, foreground + 16 * background: 48 is 0 on 3, 52 is 4 on 3, 31
        // is 15 on 1, 30 is 14 on 1 and 112 is 0 on 7.
        EXPECT_EQ(m.BarColour, c.coloured ? 48 : 112) << what;
        EXPECT_EQ(m.InactiveItemColour, c.coloured ? 52 : 112) << what;
        EXPECT_EQ(m.SelectedItemColour, c.coloured ? 31 : 15) << what;
        EXPECT_EQ(m.SpareColour2, c.coloured ? 30 : 7) << what;
        EXPECT_EQ(m.CursorLine, c.cursorLine) << what;
        EXPECT_EQ(m.MousePresent, -1) << what;
        EXPECT_EQ(ctx_->KeyboardDelay, 500) << what;
        // The screen colours are not the menu's business.
        EXPECT_EQ(ctx_->colours.NormalForeground, 14) << what;
    }
}

TEST_F(StartupTest, InitialiseProgramShowsTheBannerAndSetsTheTables) {
    ctx_->program.menuTextData[0] = {" ORDERS ", " OTHER FUNCTIONS ", " STATUS "};
    ctx_->program.menuTextData[1] = {" WRITE ", " CHANGE CONFIGURATION  ", " SYSTEM STATUS "};
    bool tablesRead = false;
    WriteDataSet(Lines(BaseLines()));
    // The callback checks a setting itself, which proves that DATA.SET has been loaded by the time
    // a program reads its own tables.
    frame::InitialiseProgram(*ctx_, [&](frame::Context& c) {
        tablesRead = true;
        EXPECT_EQ(c.settings.ConfigLines[5], "CORNER SHOP");
    });
    EXPECT_TRUE(tablesRead);
    // Banner lines are centred by their length: 16 characters start at (80 - 16) / 2 = 32, 14 at
    // 33 and 22 at 29.
    EXPECT_EQ(Row(8, 32, 16), "TORNICK SOFTWARE");
    EXPECT_EQ(Row(10, 33, 14), "SHELVIO SYSTEM");
    EXPECT_EQ(Row(12, 29, 22), "PURCHASE ORDER PROGRAM");
    EXPECT_EQ(Row(16, 37, 7), "* *** *");
    EXPECT_NE(Row(14, 1, 80).find_first_not_of(' '), std::string::npos);
    // Colour scheme of line 1 "C": 15 on 1.
    EXPECT_EQ(con_->screen().at(8, 32).attr, 15 + 16 * 1);
    EXPECT_EQ(ctx_->ShopName, "CORNER SHOP");
    // The name has 11 characters, and 40 less the whole half of that, 5, is 35.
    EXPECT_EQ(ctx_->ShopNameColumn, 35.0f);
    EXPECT_EQ(ctx_->ProgramDate.size(), 8u);
    EXPECT_EQ(ctx_->ProgramDate[2], '/');
    // Entry 0 of the menu bar is a single symbol added by the program, so the texts from
    // menuTextData move up by one: its second text in list 1 is found at MenuTexts[1][2].
    EXPECT_EQ(ctx_->MenuTexts[0][0], std::string(1, '\xF0'));
    EXPECT_EQ(ctx_->MenuTexts[0][1], " ORDERS ");
    EXPECT_EQ(ctx_->MenuTexts[1][2], " CHANGE CONFIGURATION  ");
    EXPECT_EQ(ctx_->LastMenuNumber, 1);
    EXPECT_EQ(ctx_->LastItemNumber, 1);
    EXPECT_EQ(ctx_->LineNumber, 8000);
}

TEST_F(StartupTest, ShopNameColumnStaysOnTheScreen) {
    struct Case {
        std::string name;
        float column;
        size_t kept;
    };
    // The column is 40 less half the length, rounded down: 4 characters give 38 and 79 give 1.
    // With 80 the result would be 0, off the screen, so longer names are cut to 79 first.
    const Case cases[] = {
        {"", 40.0f, 0},
        {"A", 40.0f, 1},
        {"ABCD", 38.0f, 4},
        {std::string(79, 'S'), 1.0f, 79},
        {std::string(80, 'S'), 1.0f, 79},
        {std::string(200, 'S'), 1.0f, 79},
    };
    for (const Case& c : cases) {
        auto lines = BaseLines();
        lines[4] = c.name;
        WriteDataSet(Lines(lines));
        MakeContext(7, "");
        frame::InitialiseProgram(*ctx_);
        EXPECT_EQ(ctx_->ShopNameColumn, c.column) << c.name.size();
        EXPECT_EQ(ctx_->ShopName.size(), c.kept) << c.name.size();
    }
}

// The whole road through RunProgram, in this process, on a headless console.
class ProgramRoadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        old_ = std::filesystem::current_path();
        std::filesystem::current_path(dir_.path());
        hooks_.info.name = "roadtest";
        hooks_.info.upperName = "ROADTEST";
        hooks_.info.bannerTitle = "ROAD TEST PROGRAM";
        hooks_.info.menuTextData[0] = {" WORK ", " OTHER FUNCTIONS ", " STATUS "};
        hooks_.info.menuTextData[1] = {" START MISSING  ", " CHANGE CONFIGURATION  ",
                                       " SYSTEM STATUS "};
        hooks_.info.screeningList = {{1, "SYSTEM STATUS REPORTS               "}};
        // The two callbacks append to steps_, so one string shows which stages ran and in which
        // order.
        hooks_.readProgramTables = [this](frame::Context&) { steps_ += "tables "; };
        hooks_.loadWorkingFiles = [this](frame::Context& c) {
            steps_ += "files ";
            EXPECT_EQ(c.KeyboardDelay, 500);
        };
    }
    void TearDown() override {
        // dir_ is a member and is destroyed after TearDown, so the process has left the directory
        // by then.
        std::filesystem::current_path(old_);
        unsetenv("SHELVIO_KEYS");
        unsetenv("SHELVIO_SCREEN");
    }
    // The args are taken by value because argv points into their buffers, which must stay alive
    // and writable until RunProgram returns. The screen file is emptied first, so dumps from an
    // earlier run cannot be mistaken for new ones.
    int Run(const std::string& keys, std::vector<std::string> args = {}) {
        std::string keyFile = dir_.runFolder() + "/road.keys";
        screenFile_ = dir_.runFolder() + "/road.screen";
        scenario::WriteFileBytes(keyFile, keys);
        scenario::WriteFileBytes(screenFile_, "");
        setenv("SHELVIO_KEYS", keyFile.c_str(), 1);
        setenv("SHELVIO_SCREEN", screenFile_.c_str(), 1);
        unsetenv("SHELVIO_MONITOR");
        std::vector<char*> argv = {const_cast<char*>("roadtest")};
        for (auto& a : args) argv.push_back(a.data());
        return frame::RunProgram(static_cast<int>(argv.size()), argv.data(), hooks_);
    }
    std::vector<scenario::ScreenDump> Screens() const {
        return scenario::ParseDumps(scenario::ReadFileBytes(screenFile_));
    }

    scenario::DataDir dir_;
    std::filesystem::path old_;
    frame::ProgramHooks hooks_;
    std::string steps_;
    std::string screenFile_;
};

TEST_F(ProgramRoadTest, WithoutDataSetTheHandlerEndsTheProgram) {
    EXPECT_EQ(Run("<Snap><Enter>"), 1);
    auto screens = Screens();
    ASSERT_FALSE(screens.empty());
    bool shown = false;
    for (const auto& d : screens) shown = shown || d.contains("ERROR CODE 53");
    EXPECT_TRUE(shown);
    // Neither callback ran: the missing file stops the start before the program's own tables.
    EXPECT_EQ(steps_, "");
    EXPECT_FALSE(dir_.exists("DATA.SET"));
}

TEST_F(ProgramRoadTest, DefaultSetRunsTheRoadToTheMenu) {
    frame::WriteDefaultSetup(dir_.path(), false);
    EXPECT_EQ(Run("<Snap><Esc>"), 0);
    EXPECT_EQ(steps_, "tables files ");
    auto screens = Screens();
    ASSERT_FALSE(screens.empty());
    EXPECT_TRUE(screens[0].contains(" WORK "));
}

TEST_F(ProgramRoadTest, ThreeWrongPasswordsEndBeforeTheWorkingFiles) {
    frame::WriteDefaultSetup(dir_.path(), false);
    frame::AccessTable t = frame::DefaultAccessTable();
    // With 0 here the passwords are asked for. The table is saved after the default set, so it is
    // the one the run finds.
    t.PasswordCheckSwitch = 0;
    frame::SaveAccessTable(dir_.path(), t);
    // The result is 0, an ordinary end and not an error. If the third wrong word were let through,
    // the last key would leave the menu, and "files" in steps_ would give it away.
    EXPECT_EQ(Run("AAAA<Enter>BBBB<Enter>CCCC<Enter><Esc>"), 0);
    EXPECT_EQ(steps_, "tables ");
}

TEST_F(ProgramRoadTest, AProgramThatCannotStartReachesTheHandler) {
    frame::WriteDefaultSetup(dir_.path(), false);
    hooks_.runMenu1Entry = [](frame::Context& c, int) {
        frame::StartOtherProgram(c, "NOSUCHPROGRAM");
    };
    // The first Enter picks the entry whose hook tries to start the unknown program; the error
    // then has to travel out of the menu to the same handler as a failed start, with exit code 1.
    EXPECT_EQ(Run("<Enter><Snap><Enter>"), 1);
    bool shown = false;
    for (const auto& d : Screens()) shown = shown || d.contains("ERROR CODE 53");
    EXPECT_TRUE(shown);
}

}  // namespace

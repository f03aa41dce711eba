/*
 * Drives a console that takes its input from a key script and writes its screens to text files,
 * first directly and then through the termdemo program. Reads consume the script in order, and the
 * script also moves a virtual clock, acts on the mouse and asks for screen dumps. The Headless
 * helper joins a console to a temporary directory and parses the dumps written there. Time
 * therefore passes without real waiting, and tests can check exact milliseconds. The order of
 * calls matters throughout, because a poll, a timed wait and an endless wait treat the same script
 * differently.
 */
#include "platform/headless_console.h"

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/runtime_error.h"
#include "tests/support/scenario.h"

namespace {

using platform::HeadlessConsole;
using platform::HeadlessOptions;

// The console is declared after the directory, so it is destroyed first, while the directory of
// its dump files still exists.
struct Headless {
    scenario::DataDir dir;
    std::unique_ptr<HeadlessConsole> con;

    // The last three arguments are the state one program passes to the next: clock, script
    // position and number of dumps already written.
    explicit Headless(const std::string& script, int64_t clock = 0, size_t pos = 0, int count = 0) {
        HeadlessOptions o;
        o.script = script;
        o.position = pos;
        o.clockMs = clock;
        o.dumpCount = count;
        o.screenFile = dir.file("screen.txt");
        o.attrFile = dir.file("attrs.txt");
        con = std::make_unique<HeadlessConsole>(o);
    }
    // Reads the files afresh at each call, so call it after the action whose dump is wanted.
    std::vector<scenario::ScreenDump> dumps() const {
        return scenario::ParseDumps(dir.read("screen.txt"), dir.read("attrs.txt"));
    }
};

// Gives -1 when a key arrives instead of the end of the run, a value that cannot be mistaken for
// the expected status 3.
int ExitStatusOfWait(HeadlessConsole& con) {
    try {
        con.waitKey(-1);
    } catch (const platform::ProgramExit& e) {
        return e.status;
    }
    return -1;
}

TEST(HeadlessConsole, WaitEndsTheRunWhenTheScriptIsUsedUpWithOneFinalDump) {
    Headless h("A");
    EXPECT_EQ(h.con->waitKey(-1), "A");
    // The change is made after the last key, so finding Z in the dump proves it was taken at the
    // end of the run and not earlier.
    h.con->screen().at(1, 1).ch = 'Z';
    EXPECT_EQ(ExitStatusOfWait(*h.con), 3);
    h.con->close();  // the program's closing path must not dump again
    auto d = h.dumps();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].number, 1);
    EXPECT_EQ(d[0].text(1, 1, 2), "Z ");
}

TEST(HeadlessConsole, PollTakesTypedAheadKeysAndOtherwiseAnswersNoKey) {
    Headless h("xy");
    EXPECT_EQ(h.con->pollKey(), "x");
    EXPECT_EQ(h.con->pollKey(), "y");
    // An empty script does not end the run from a poll, however often it is asked. Only the wait
    // below does that.
    EXPECT_EQ(h.con->pollKey(), "");
    EXPECT_EQ(h.con->pollKey(), "");
    EXPECT_EQ(ExitStatusOfWait(*h.con), 3);
}

// Each Sync blocks polls until a wait passes it. The first wait releases N, the second Sync then
// holds Y back, and a wait with a time limit releases it just as well.
TEST(HeadlessConsole, SyncHoldsKeysBackFromPollsUntilTheNextWait) {
    Headless h("<Sync>N<Sync>Y");
    EXPECT_EQ(h.con->pollKey(), "");
    EXPECT_EQ(h.con->pollKey(), "");
    EXPECT_EQ(h.con->waitKey(-1), "N");
    EXPECT_EQ(h.con->pollKey(), "");
    EXPECT_EQ(h.con->waitKey(100), "Y");
}

TEST(HeadlessConsole, SnapDumpsAtTheNextReadWithTheCursorOrZeroWhenHidden) {
    Headless h("<Snap>a<Snap>b");
    auto& s = h.con->screen();
    s.clear(0x1E);
    s.at(25, 80) = platform::Cell{201, 0x9F};
    s.cursorRow = 3;
    s.cursorColumn = 7;
    EXPECT_EQ(h.con->waitKey(-1), "a");
    s.cursorVisible = false;
    // A poll triggers the pending Snap just as a wait does, and this dump is taken with the cursor
    // hidden.
    EXPECT_EQ(h.con->pollKey(), "b");
    // Closing adds the final dump, which makes three from two Snaps.
    h.con->close();
    auto d = h.dumps();
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0].cursorRow, 3);
    EXPECT_EQ(d[0].cursorColumn, 7);
    EXPECT_EQ(d[1].cursorRow, 0);
    EXPECT_EQ(d[1].cursorColumn, 0);
    EXPECT_EQ(d[2].number, 3);
    EXPECT_EQ(d[0].text(25, 80, 1), "╔");
    EXPECT_EQ(d[0].attr(25, 80), 0x9F);
    EXPECT_EQ(d[0].attr(1, 1), 0x1E);
    // Exactly 25 lines of 80 characters after each header.
    for (const auto& dump : d) {
        ASSERT_EQ(dump.lines.size(), 25u);
        ASSERT_EQ(dump.attrs.size(), 25u);
        for (int r = 1; r <= 25; ++r) {
            EXPECT_EQ(dump.text(r, 1, 100), dump.row(r));
            // Each attribute takes two characters, so 80 cells make 160.
            EXPECT_EQ(dump.attrs[r - 1].size(), 160u);
        }
    }
    EXPECT_EQ(h.dir.read("screen.txt").substr(0, 28), "=== screen 1 cursor 3,7 ===\n");
}

// The clock starts at 5000 and the first wait adds 1000. Two time-outs of 300 bring it to 6600,
// the last 100 of the 700 ms pause to 6700, and the sleep to 6950.
TEST(HeadlessConsole, VirtualClockMovesOnlyByWaitsAndTimeOuts) {
    Headless h("<Wait 1000>a<Wait 700>b", 5000);
    EXPECT_EQ(platform::ElapsedMs(), 5000);
    EXPECT_EQ(h.con->waitKey(-1), "a");
    EXPECT_EQ(platform::ElapsedMs(), 6000);
    // A blink loop waiting 300 ms at a time times out twice inside a 700 ms pause.
    EXPECT_EQ(h.con->waitKey(300), "");
    EXPECT_EQ(h.con->waitKey(300), "");
    EXPECT_EQ(platform::ElapsedMs(), 6600);
    // Only 100 ms of the pause remain, so the key comes before the 300 ms limit and the clock
    // moves by 100.
    EXPECT_EQ(h.con->waitKey(300), "b");
    EXPECT_EQ(platform::ElapsedMs(), 6700);
    h.con->sleepMs(250);
    EXPECT_EQ(platform::ElapsedMs(), 6950);
}

// Adding 45 seconds to 23:59:30 crosses midnight to 00:00:15, and since 2024 is a leap year the
// next day is 29 February.
TEST(HeadlessConsole, NowAddsTheVirtualClockToShelvioNow) {
    setenv("SHELVIO_NOW", "2024-02-28T23:59:30", 1);
    Headless h("<Wait 45000>x");
    h.con->waitKey(-1);
    auto t = platform::Now();
    EXPECT_EQ(t.year, 2024);
    EXPECT_EQ(t.month, 2);
    EXPECT_EQ(t.day, 29);
    EXPECT_EQ(t.hour, 0);
    EXPECT_EQ(t.minute, 0);
    EXPECT_EQ(t.second, 15);
    // The variable is read again at each call of Now, and a date without a time counts from
    // midnight.
    setenv("SHELVIO_NOW", "2023-07-04", 1);
    t = platform::Now();
    EXPECT_EQ(t.year, 2023);
    EXPECT_EQ(t.month, 7);
    EXPECT_EQ(t.day, 4);
    EXPECT_EQ(t.hour, 0);
    unsetenv("SHELVIO_NOW");
}

TEST(HeadlessConsole, HandOverContinuesTheScriptDumpNumberingAndClock) {
    const std::string script = "ab<Wait 40>\n<Snap>cd";
    std::vector<std::string> env;
    {
        Headless first(script);
        EXPECT_EQ(first.con->waitKey(-1), "a");
        EXPECT_EQ(first.con->waitKey(-1), "b");
        EXPECT_EQ(first.con->waitKey(-1), "c");  // passes the wait and writes dump 1
        env = first.con->handOverEnvironment();
    }
    ASSERT_EQ(env.size(), 3u);
    // The script has 20 characters and only d is unread, so the position handed over is 19.
    EXPECT_EQ(env[0], "SHELVIO_KEYS_POS=" + std::to_string(script.size() - 1));
    EXPECT_EQ(env[1], "SHELVIO_SCREEN_COUNT=1");
    EXPECT_EQ(env[2], "SHELVIO_VCLOCK_MS=40");
    // Position, clock and dump count are the values just handed over, so this console carries on
    // where the first stopped.
    Headless second(script, 40, script.size() - 1, 1);
    EXPECT_EQ(second.con->waitKey(-1), "d");
    second.con->close();
    auto d = second.dumps();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].number, 2);
}

TEST(HeadlessConsole, MouseActionsByCellInPixelsWithPressCounts) {
    Headless h("<Move 11,3><Click L 5,2><Click L 7,4><Press R 80,25>k");
    EXPECT_TRUE(h.con->mousePresent());
    // Each mouse action lets a poll come back empty so the program can look.
    EXPECT_EQ(h.con->pollKey(), "");
    // Script cells count from 1 and pixels from 0, eight to a cell: column 11 gives (11 - 1) * 8 =
    // 80 and row 3 gives 16.
    EXPECT_EQ(h.con->mouseState().x, 80);
    EXPECT_EQ(h.con->mouseState().y, 16);
    EXPECT_EQ(h.con->waitKey(100), "");
    EXPECT_EQ(h.con->waitKey(100), "");
    // Reports both clicks with the place of the latest, cell 7,4. Status is 0 because a click also
    // releases the button, and asking clears the count, so the next call gives 0.
    auto left = h.con->mouseButtonPresses(1);
    EXPECT_EQ(left.count, 2);
    EXPECT_EQ(left.x, 48);
    EXPECT_EQ(left.y, 24);
    EXPECT_EQ(left.status, 0);
    EXPECT_EQ(h.con->mouseButtonPresses(1).count, 0);
    // A wait for ever goes past mouse actions to the key.
    EXPECT_EQ(h.con->waitKey(-1), "k");
    auto right = h.con->mouseButtonPresses(2);
    EXPECT_EQ(right.count, 1);
    // Press has no matching release, so the right button still counts as held here and in
    // mouseState.
    EXPECT_EQ(right.status, 2);
    EXPECT_EQ(right.x, 79 * 8);
    EXPECT_EQ(right.y, 24 * 8);
    EXPECT_EQ(h.con->mouseState().buttons, 2);
}

TEST(HeadlessConsole, MouseWindowLimitsThePointerAndShowHideIsACounter) {
    Headless h("<Move 70,20>");
    // Arguments are first row, first column, last row, last column. The move to column 70, row 20
    // is therefore held at column 40, row 10.
    h.con->setMouseWindow(1, 1, 10, 40);
    h.con->pollKey();
    EXPECT_EQ(h.con->mouseState().x, 39 * 8);
    EXPECT_EQ(h.con->mouseState().y, 9 * 8);
    EXPECT_FALSE(h.con->mouseVisible());
    h.con->showMouse();
    EXPECT_TRUE(h.con->mouseVisible());
    h.con->hideMouse();
    h.con->hideMouse();
    // Two hides need two shows to undo them, so the pointer is still hidden after this one.
    h.con->showMouse();
    EXPECT_FALSE(h.con->mouseVisible());
    h.con->showMouse();
    EXPECT_TRUE(h.con->mouseVisible());
}

// Both script forms give the same key code. Only the named form carries Alt, so altHeld cannot be
// worked out from the code alone.
TEST(HeadlessConsole, AltHeldOnlyWhileTheLastKeyCarriedAlt) {
    Headless h("<Alt-X><0:45>x");
    EXPECT_EQ(h.con->waitKey(-1), platform::ExtendedKey(45));
    EXPECT_TRUE(h.con->altHeld());
    EXPECT_EQ(h.con->waitKey(-1), platform::ExtendedKey(45));
    EXPECT_FALSE(h.con->altHeld());
    EXPECT_EQ(h.con->pollKey(), "x");
    EXPECT_FALSE(h.con->altHeld());
}

// termdemo run headless from a key script, as every scenario test runs a program.
TEST(HeadlessRun, TermdemoShowsKeysClicksBoxAndColours) {
    scenario::DataDir dir;
    // Two Snaps and the dump at the program's end make the three screens checked below.
    auto run = scenario::Run(dir, "termdemo",
                             "<F1><Alt-F4><Snap><Ctrl-PgDn><Click L 9,7><Wait 10><Snap><Esc>");
    EXPECT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.screens.size(), 3u);
    const auto& first = run.screens[0];
    // The program shows codes in hexadecimal: Alt-F4 is 107, or 6B, F1 is 59, or 3B, and Ctrl-PgDn
    // is 118, or 76.
    EXPECT_EQ(first.text(4, 8, 12), "KEY:   00 6B");
    EXPECT_EQ(first.text(5, 8, 10), "ALT:   YES");
    EXPECT_EQ(first.text(8, 8, 18), "KEYS: 00 3B,00 6B ");
    EXPECT_EQ(first.cursorRow, 4);
    // The twelve characters of the KEY text start at column 8, so the cursor stands just after
    // them.
    EXPECT_EQ(first.cursorColumn, 20);
    EXPECT_EQ(first.text(2, 5, 3), "╔══");
    EXPECT_EQ(first.text(12, 76, 1), "╝");
    EXPECT_EQ(first.byte(2, 5), 201);
    EXPECT_EQ(first.attr(2, 5), 0x1E);
    EXPECT_EQ(first.attr(2, 30), 0x4F);
    EXPECT_EQ(first.attr(10, 8), 0x9A);
    EXPECT_EQ(first.attr(20, 1), 0x07);
    const auto& second = run.screens[1];
    EXPECT_EQ(second.text(4, 8, 12), "KEY:   00 76");
    EXPECT_EQ(second.text(5, 8, 9), "ALT:   NO");
    EXPECT_EQ(second.text(7, 8, 20), "CLICK L 9,7 COUNT 1 ");
    EXPECT_EQ(run.last().text(8, 8, 30), "KEYS: 00 3B,00 6B,00 76,1B    ");
}

TEST(HeadlessRun, ScriptUsedUpEndsWithStatusThree) {
    scenario::DataDir dir;
    auto run = scenario::Run(dir, "termdemo", "x");
    EXPECT_EQ(run.status, 3);
    ASSERT_EQ(run.screens.size(), 1u);
    EXPECT_EQ(run.screens[0].text(4, 8, 9), "KEY:   78");
}

// Status 2 keeps a faulty script apart from one that merely ran out, which ends with 3. The
// message must name the faulty part.
TEST(HeadlessRun, BadScriptIsReportedNotTyped) {
    scenario::DataDir dir;
    auto run = scenario::Run(dir, "termdemo", "ab<Fx>");
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("<Fx>"), std::string::npos) << run.err;
}

}  // namespace

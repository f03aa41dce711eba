/*
 * Checks the parser that turns a written key script into a list of events: keys, mouse actions,
 * waits, screen dumps and sync points. Plain characters stand for themselves, while names in angle
 * brackets give special keys and actions. Each event also records where it ends in the text, which
 * lets a later run continue from there. Malformed scripts must throw KeyScriptError, so a typing
 * mistake is not taken for input.
 */
#include "platform/key_script.h"

#include <gtest/gtest.h>

namespace {

using platform::ExtendedKey;
using platform::Key;
using platform::ParseKeyScript;
using platform::ScriptEvent;
using Kind = ScriptEvent::Kind;

// Keys only, as the program would read them.
std::vector<Key> Keys(const std::string& script) {
    std::vector<Key> keys;
    for (const auto& ev : ParseKeyScript(script)) {
        // An event of another kind is reported as a failure, but the loop goes on, so the
        // comparison in the calling test is still made.
        EXPECT_EQ(ev.kind, Kind::Key) << script;
        keys.push_back(ev.key);
    }
    return keys;
}

// Function keys run in blocks of ten: plain from 59, Shift from 84, Ctrl from 94, Alt from 104, so
// Alt-F4 is 104 + 3 = 107. A number after # gives a single byte, 0: gives an extended key without
// the Alt flag, and a doubled < gives the character itself.
TEST(KeyScript, NamedKeysGiveThePcCodes) {
    struct Case {
        const char* script;
        Key key;
        bool alt;
    } cases[] = {
        {"<Enter>", "\r", false},
        {"<Esc>", "\x1b", false},
        {"<BS>", "\b", false},
        {"<Tab>", "\t", false},
        {"<F1>", ExtendedKey(59), false},
        {"<F10>", ExtendedKey(68), false},
        {"<Shift-F1>", ExtendedKey(84), false},
        {"<Shift-F10>", ExtendedKey(93), false},
        {"<Ctrl-F1>", ExtendedKey(94), false},
        {"<Ctrl-F10>", ExtendedKey(103), false},
        {"<Alt-F1>", ExtendedKey(104), true},
        {"<Alt-F4>", ExtendedKey(107), true},
        {"<Alt-F10>", ExtendedKey(113), true},
        {"<Up>", ExtendedKey(72), false},
        {"<Down>", ExtendedKey(80), false},
        {"<Left>", ExtendedKey(75), false},
        {"<Right>", ExtendedKey(77), false},
        {"<Home>", ExtendedKey(71), false},
        {"<End>", ExtendedKey(79), false},
        {"<PgUp>", ExtendedKey(73), false},
        {"<PgDn>", ExtendedKey(81), false},
        {"<Ins>", ExtendedKey(82), false},
        {"<Del>", ExtendedKey(83), false},
        {"<Ctrl-PgUp>", ExtendedKey(132), false},
        {"<Ctrl-PgDn>", ExtendedKey(118), false},
        {"<Ctrl-Home>", ExtendedKey(119), false},
        {"<Ctrl-End>", ExtendedKey(117), false},
        {"<Alt-A>", ExtendedKey(30), true},
        {"<Alt-Q>", ExtendedKey(16), true},
        {"<Alt-P>", ExtendedKey(25), true},
        {"<Alt-L>", ExtendedKey(38), true},
        {"<Alt-Z>", ExtendedKey(44), true},
        {"<Alt-M>", ExtendedKey(50), true},
        {"<Alt-1>", ExtendedKey(120), true},
        {"<Alt-9>", ExtendedKey(128), true},
        {"<Alt-0>", ExtendedKey(129), true},
        {"<Ctrl-A>", "\x01", false},
        {"<Ctrl-Z>", "\x1a", false},
        {"<#200>", "\xc8", false},
        {"<#1>", "\x01", false},
        {"<0:59>", ExtendedKey(59), false},
        {"<0:0>", ExtendedKey(0), false},
        {"<<", "<", false},
    };
    for (const auto& c : cases) {
        auto evs = ParseKeyScript(c.script);
        ASSERT_EQ(evs.size(), 1u) << c.script;
        EXPECT_EQ(evs[0].kind, Kind::Key) << c.script;
        EXPECT_EQ(evs[0].key, c.key) << c.script;
        EXPECT_EQ(evs[0].alt, c.alt) << c.script;
    }
}

TEST(KeyScript, TextIsTypedAsItStandsAndLineEndsAreIgnored) {
    // Line ends may be used to lay out a long script, so a real Return has to be written as
    // <Enter>.
    EXPECT_EQ(Keys("AB c\r\n1<<2\n<Enter>"),
              (std::vector<Key>{"A", "B", " ", "c", "1", "<", "2", "\r"}));
    EXPECT_EQ(Keys("a>b"), (std::vector<Key>{"a", ">", "b"}));
}

TEST(KeyScript, MouseWaitSnapAndSync) {
    // Column comes before row in the script, and L and R become buttons 1 and 2. A click stays one
    // event here and is not split into press and release.
    auto evs = ParseKeyScript(
        "<Press L 3,4><Release R 80,25><Click L 1,1><Move 10,2><Wait 250><Snap><Sync>");
    ASSERT_EQ(evs.size(), 7u);
    EXPECT_EQ(evs[0].kind, Kind::Press);
    EXPECT_EQ(evs[0].button, 1);
    EXPECT_EQ(evs[0].column, 3);
    EXPECT_EQ(evs[0].row, 4);
    EXPECT_EQ(evs[1].kind, Kind::Release);
    EXPECT_EQ(evs[1].button, 2);
    EXPECT_EQ(evs[1].column, 80);
    EXPECT_EQ(evs[2].kind, Kind::Click);
    EXPECT_EQ(evs[3].kind, Kind::Move);
    EXPECT_EQ(evs[3].column, 10);
    EXPECT_EQ(evs[3].row, 2);
    EXPECT_EQ(evs[4].kind, Kind::Wait);
    EXPECT_EQ(evs[4].ms, 250);
    EXPECT_EQ(evs[5].kind, Kind::Snap);
    EXPECT_EQ(evs[6].kind, Kind::Sync);
}

TEST(KeyScript, EventsKnowWhereTheyEndSoARunCanContinueThere) {
    const std::string script = "ab\n<F1>c";
    auto evs = ParseKeyScript(script);
    ASSERT_EQ(evs.size(), 4u);
    // The letters take positions 0 and 1, the line end 2 and <F1> 3 to 6, so the event ends at 7,
    // where c begins.
    EXPECT_EQ(evs[2].end, 7u);
    auto rest = ParseKeyScript(script, evs[2].end);
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_EQ(rest[0].key, "c");
}

// Several cases sit just outside a limit: 0 and 256 for a byte, column 81 on an 80-column screen,
// F11 after F10. Others are a name never closed and one broken by a line end.
TEST(KeyScript, BadNamesAreRefused) {
    for (const char* bad :
         {"<Foo>", "<F11>", "<Alt-F11>", "<#0>", "<#256>", "<0:300>", "<Wait x>", "<Click M 1,1>",
          "<Click L 81,1>", "<Move 1>", "<Enter", "<Ctrl-1>", "a<b\n>"}) {
        EXPECT_THROW(ParseKeyScript(bad), platform::KeyScriptError) << bad;
    }
}

}  // namespace

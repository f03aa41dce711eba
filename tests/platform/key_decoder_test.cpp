/*
 * Feeds raw terminal bytes to a decoder and checks the PC key codes, Alt flags and mouse events
 * that come out. Bytes go in with a time stamp and events are drawn with next at a later time,
 * because an ESC byte may be a key of its own or the start of a longer sequence. The tables give
 * the forms sent by different terminals, which must all lead to the same codes. Times are plain
 * numbers passed in by the tests, so no test really waits.
 */
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::ExtendedKey;
using platform::InputEvent;
using platform::Key;
using platform::KeyDecoder;

// Entry i of alts belongs to entry i of keys. Mouse events are kept apart, so their order relative
// to keys is lost.
struct Got {
    std::vector<Key> keys;
    std::vector<bool> alts;
    std::vector<InputEvent> mouse;
};

// Feeds bytes at time 0 and reads at time `at` (well past the ESC delay by default).
Got Decode(const std::string& bytes, int64_t at = 1000) {
    KeyDecoder d(50);
    d.feed(bytes, 0);
    Got g;
    // An empty result from next ends the loop: nothing more can be decided at that time. With the
    // default of 1000 the 50 ms delay is long over, so a lone ESC is settled too.
    while (auto e = d.next(at)) {
        if (e->kind == InputEvent::Kind::Mouse) {
            g.mouse.push_back(*e);
        } else {
            g.keys.push_back(e->key);
            g.alts.push_back(e->alt);
        }
    }
    return g;
}

struct Case {
    const char* what;
    std::string bytes;
    Key key;
    bool alt;
};

void ExpectOneKey(const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        Got g = Decode(c.bytes);
        // Stops at the first case with a wrong number of keys, since reading element 0 of an empty
        // list would be undefined. Later cases in that table are then not tried.
        ASSERT_EQ(g.keys.size(), 1u) << c.what;
        EXPECT_EQ(g.keys[0], c.key) << c.what;
        EXPECT_EQ(g.alts[0], c.alt) << c.what;
    }
}

Key X(int scan) { return ExtendedKey(scan); }

// In these sequences the number after the semicolon is the modifier: 2 for Shift, 3 for Alt, 5 for
// Ctrl. So ESC [1;5Q is Ctrl-F2, code 95. Shift with an arrow has no code of its own and gives the
// plain arrow.
TEST(KeyDecoder, XtermAndVteForms) {
    ExpectOneKey({
        {"F1 SS3", "\x1bOP", X(59), false},
        {"F4 SS3", "\x1bOS", X(62), false},
        {"F5", "\x1b[15~", X(63), false},
        {"F6", "\x1b[17~", X(64), false},
        {"F10", "\x1b[21~", X(68), false},
        {"F11", "\x1b[23~", X(133), false},
        {"Shift-F1", "\x1b[1;2P", X(84), false},
        {"Shift-F5", "\x1b[15;2~", X(88), false},
        {"Ctrl-F2", "\x1b[1;5Q", X(95), false},
        {"Ctrl-F10", "\x1b[21;5~", X(103), false},
        {"Alt-F4", "\x1b[1;3S", X(107), true},
        {"Alt-F10", "\x1b[21;3~", X(113), true},
        {"Up", "\x1b[A", X(72), false},
        {"Down app", "\x1bOB", X(80), false},
        {"Right", "\x1b[C", X(77), false},
        {"Left", "\x1b[D", X(75), false},
        {"Home", "\x1b[H", X(71), false},
        {"End", "\x1b[F", X(79), false},
        {"Home app", "\x1bOH", X(71), false},
        {"End app", "\x1bOF", X(79), false},
        {"Ins", "\x1b[2~", X(82), false},
        {"Del", "\x1b[3~", X(83), false},
        {"PgUp", "\x1b[5~", X(73), false},
        {"PgDn", "\x1b[6~", X(81), false},
        {"Ctrl-PgUp", "\x1b[5;5~", X(132), false},
        {"Ctrl-PgDn", "\x1b[6;5~", X(118), false},
        {"Ctrl-Home", "\x1b[1;5H", X(119), false},
        {"Ctrl-End", "\x1b[1;5F", X(117), false},
        {"Ctrl-Left", "\x1b[1;5D", X(115), false},
        {"Ctrl-Right", "\x1b[1;5C", X(116), false},
        {"Shift-Up is Up", "\x1b[1;2A", X(72), false},
        {"Alt-Up", "\x1b[1;3A", X(152), true},
        {"Shift-Tab", "\x1b[Z", X(15), false},
    });
}

// Here rxvt marks Ctrl with a final ^ and Shift with $, sends lower-case letters for Ctrl with
// arrows, and doubles the ESC for Alt. Shifted function keys have numbers of their own, such as 25
// for Shift-F3.
TEST(KeyDecoder, TmuxScreenRxvtAndLinuxConsoleForms) {
    ExpectOneKey({
        {"tmux Home", "\x1b[1~", X(71), false},
        {"tmux End", "\x1b[4~", X(79), false},
        {"rxvt Home", "\x1b[7~", X(71), false},
        {"rxvt End", "\x1b[8~", X(79), false},
        {"rxvt F1", "\x1b[11~", X(59), false},
        {"rxvt F4", "\x1b[14~", X(62), false},
        {"rxvt Ctrl-PgDn", "\x1b[6^", X(118), false},
        {"rxvt Ctrl-Home", "\x1b[7^", X(119), false},
        {"rxvt Ctrl-F3", "\x1b[13^", X(96), false},
        {"rxvt Shift-F3", "\x1b[25~", X(86), false},
        {"rxvt Shift-F10", "\x1b[34~", X(93), false},
        {"rxvt Shift-Home", "\x1b[7$", X(71), false},
        {"rxvt Ctrl-Up", "\x1bOa", X(141), false},
        {"rxvt Ctrl-Left", "\x1bOd", X(115), false},
        {"rxvt Alt-Up", "\x1b\x1b[A", X(152), true},
        {"rxvt Alt-F1", "\x1b\x1b[11~", X(104), true},
        {"linux F1", "\x1b[[A", X(59), false},
        {"linux F5", "\x1b[[E", X(63), false},
        {"konsole Alt-PgDn", "\x1b[6;3~", X(161), true},
        {"keypad Enter", "\x1bOM", "\r", false},
    });
}

TEST(KeyDecoder, AltAsEscPrefixAndPlainCharacters) {
    // The literals for Alt-1 and Alt-0 are split because a hex escape takes in every hex digit
    // that follows it. ESC O also begins function key sequences, so it becomes Alt-O only when the
    // delay has passed. Alt with a comma keeps the plain character and sets just the flag.
    ExpectOneKey({
        {"Alt-x", "\x1bx", X(45), true},
        {"Alt-X", "\x1bX", X(45), true},
        {"Alt-q", "\x1bq", X(16), true},
        {"Alt-m", "\x1bm", X(50), true},
        {"Alt-1",
         "\x1b"
         "1",
         X(120), true},
        {"Alt-0",
         "\x1b"
         "0",
         X(129), true},
        {"Alt-O after delay", "\x1bO", X(24), true},
        {"Alt-comma", "\x1b,", ",", true},
        {"BS 127", "\x7f", "\b", false},
        {"BS 8", "\x08", "\b", false},
        {"Enter", "\r", "\r", false},
        {"Tab", "\t", "\t", false},
        {"Ctrl-A", "\x01", "\x01", false},
        {"letter", "q", "q", false},
    });
}

// The ESC arrives at 100 with a delay of 50, so at 120 there are 30 ms left, and at exactly 150 it
// is released. A pending time of -1 means nothing is waiting.
TEST(KeyDecoder, LoneEscWaitsForTheDelay) {
    KeyDecoder d(50);
    d.feed("\x1b", 100);
    EXPECT_FALSE(d.next(120));
    EXPECT_EQ(d.pendingMs(120), 30);
    auto e = d.next(150);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->key, "\x1b");
    EXPECT_FALSE(e->alt);
    EXPECT_EQ(d.pendingMs(150), -1);
}

TEST(KeyDecoder, EscThenLetterWithinTheDelayIsAltButLaterItIsEscAndTheLetter) {
    KeyDecoder quick(50);
    quick.feed("\x1b", 0);
    EXPECT_FALSE(quick.next(10));
    quick.feed("a", 10);
    auto e = quick.next(10);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->key, X(30));
    EXPECT_TRUE(e->alt);

    KeyDecoder slow(50);
    slow.feed("\x1b", 0);
    // Reading at 60 already delivers the ESC as a key, so the letter fed at 70 has no prefix left
    // to join.
    auto esc = slow.next(60);
    ASSERT_TRUE(esc);
    EXPECT_EQ(esc->key, "\x1b");
    slow.feed("a", 70);
    auto a = slow.next(70);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->key, "a");
    EXPECT_FALSE(a->alt);
}

TEST(KeyDecoder, EscDelayComesFromTheEnvironment) {
    setenv("ESCDELAY", "200", 1);
    EXPECT_EQ(KeyDecoder::EscDelayFromEnvironment(), 200);
    // Text that is no number counts as if the variable were unset, giving the default of 50.
    setenv("ESCDELAY", "junk", 1);
    EXPECT_EQ(KeyDecoder::EscDelayFromEnvironment(), 50);
    unsetenv("ESCDELAY");
    EXPECT_EQ(KeyDecoder::EscDelayFromEnvironment(), 50);
}

TEST(KeyDecoder, SplitReadsMakeTheSameKeys) {
    const std::string stream = "a\x1b[15;5~\x1bOP\x1b[<0;12;7M\x1b[6;5~\xc3\xa9z\x1b[1;3S";
    // Tries each place where a read could split the stream, including inside an escape sequence, a
    // mouse report and a two-byte character.
    for (size_t cut = 1; cut < stream.size(); ++cut) {
        KeyDecoder d(50);
        std::vector<Key> keys;
        int mice = 0;
        d.feed(stream.substr(0, cut), 0);
        while (auto e = d.next(10))
            e->kind == InputEvent::Kind::Key ? keys.push_back(e->key) : void(++mice);
        d.feed(stream.substr(cut), 20);
        // Time 30 is still within 50 ms of the first bytes. A later read could turn a split-off
        // ESC into a key of its own.
        while (auto e = d.next(30))
            e->kind == InputEvent::Kind::Key ? keys.push_back(e->key) : void(++mice);
        EXPECT_EQ(keys, (std::vector<Key>{"a", X(98), X(59), X(118), "z", X(107)}))
            << "cut at " << cut;
        EXPECT_EQ(mice, 1) << "cut at " << cut;
    }
}

TEST(KeyDecoder, UnknownSequencesAndNonAsciiAreSwallowedNeverTyped) {
    struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"unknown tilde", "\x1b[99~"},
        {"focus in", "\x1b[I"},
        {"private mode report", "\x1b[?1;2c"},
        {"cursor report", "\x1b[12;40R"},
        {"keypad 5", "\x1b[E"},
        {"two-byte UTF-8", "\xc3\xa9"},
        {"three-byte UTF-8", "\xe2\x82\xac"},
        {"four-byte UTF-8", "\xf0\x9f\x98\x80"},
        {"Alt with UTF-8", "\x1b\xc3\xa9"},
        {"stray continuation", "\x80"},
        {"cut UTF-8", "\xe2\x82"},
        {"unknown SS3", "\x1bOz"},
    };
    for (const auto& c : cases) {
        // The k shows that the decoder is back in step: the unknown bytes give nothing, and the
        // next character is not lost with them.
        Got g = Decode(c.bytes + "k");
        EXPECT_EQ(g.keys, std::vector<Key>{"k"}) << c.what;
    }
    // A sequence cut off and never finished is dropped once the delay has passed.
    for (const char* cut : {"\x1b[12;", "\x1b[<0;3", "\x1bO2", "\xe2\x82"}) {
        // Nothing follows these fragments, so it is the read at time 1000 that gives them up,
        // without producing a key or a mouse event.
        EXPECT_TRUE(Decode(cut).keys.empty()) << cut;
        EXPECT_TRUE(Decode(cut).mouse.empty()) << cut;
    }
}

// The modifier may stand directly after ESC O or after a leading 1 and a semicolon, so O2P and
// O1;2P both mean Shift-F1.
TEST(KeyDecoder, Ss3FormsWithAModifierParameter) {
    ExpectOneKey({
        {"konsole Shift-F1", "\x1bO2P", X(84), false},
        {"old VTE Shift-F1", "\x1bO1;2P", X(84), false},
        {"old VTE Ctrl-F4", "\x1bO1;5S", X(97), false},
        {"old VTE Alt-F2", "\x1bO1;3Q", X(105), true},
        {"SS3 Ctrl-Home", "\x1bO5H", X(119), false},
        {"SS3 Ctrl-End", "\x1bO1;5F", X(117), false},
    });
    // None of the parameter bytes is ever typed.
    Got g = Decode("\x1bO1;2Pk");
    EXPECT_EQ(g.keys, (std::vector<Key>{X(84), "k"}));
}

// The unfinished part is thrown away but the control byte is not, so Enter still works after a
// broken sequence. An ESC can also start a new one: after the cut-off console prefix, ESC O P is
// still read as F1.
TEST(KeyDecoder, AControlByteEndsAnUnfinishedSequenceAndIsKeptAsAKey) {
    struct {
        const char* what;
        std::string bytes;
        std::vector<Key> keys;
    } cases[] = {
        {"SS3 then Esc", "\x1bO\x1b", {"\x1b"}},
        {"SS3 then Enter", "\x1bO\r", {"\r"}},
        {"SS3 with digits then Tab", "\x1bO5\t", {"\t"}},
        {"linux console prefix then Esc F1", "\x1b[[\x1bOP", {X(59)}},
        {"CSI then Enter", "\x1b[12\r", {"\r"}},
    };
    for (const auto& c : cases) EXPECT_EQ(Decode(c.bytes).keys, c.keys) << c.what;
}

TEST(KeyDecoder, NulIsTheTwoByteKeyOfCtrlAt) {
    // The length of 2 is needed because the string would otherwise end at the NUL and be empty.
    Got g = Decode(std::string("\0k", 2));
    EXPECT_EQ(g.keys, (std::vector<Key>{X(3), "k"}));
}

// Each report holds a button number, a column and a row, and ends in M for a press or m for a
// release. Adding 32 to the button number marks motion, and 64 marks the wheel.
TEST(KeyDecoder, SgrMouseReports) {
    Got g =
        Decode("\x1b[<0;10;5M\x1b[<0;10;5m\x1b[<2;80;25M\x1b[<32;11;6M\x1b[<35;1;1M\x1b[<64;3;3M");
    ASSERT_EQ(g.mouse.size(), 6u);
    EXPECT_TRUE(g.keys.empty());
    const auto& press = g.mouse[0].mouse;
    EXPECT_EQ(press.button, 0);
    EXPECT_TRUE(press.press);
    EXPECT_EQ(press.column, 10);
    EXPECT_EQ(press.row, 5);
    EXPECT_FALSE(g.mouse[1].mouse.press);
    EXPECT_EQ(g.mouse[2].mouse.button, 2);
    EXPECT_EQ(g.mouse[2].mouse.column, 80);
    EXPECT_TRUE(g.mouse[3].mouse.motion);
    // Motion reports end in M as presses do, so the motion mark must win or a drag would count as
    // a new click.
    EXPECT_FALSE(g.mouse[3].mouse.press);
    // 35 is 32 for motion plus 3, which stands for no button held.
    EXPECT_EQ(g.mouse[4].mouse.button, 3);
    EXPECT_TRUE(g.mouse[5].mouse.wheel);
}

}  // namespace

// The yes/no question and the questions that hand back what was typed.
#include "frame/ui/prompts.h"

#include <gtest/gtest.h>

#include "frame/context.h"
#include "frame/ui/field_keys.h"
#include "frame/ui/screen_frame.h"
#include "platform/keys.h"
#include "tests/support/fake_console.h"

namespace frame {
namespace {

using testing::FakeConsole;

// Checks how typed text turns into a Reply and how the key that ended a field is recognised.
// ReadYesNo is tried on plain strings, while AskYesNo, AskText and AskTextWith read keys queued
// beforehand on a FakeConsole. Details that the returned text lacks, such as Esc or a function
// key, stay in ctx.field, where the tests, ExtendedKeyOf and EndedByKey look them up right after
// the question.
TEST(ReadYesNo, EachAnswer) {
    struct Case {
        const char* text;
        Reply blank;
        Reply expected;
    };
    // The blank reply stands in for the empty text only: "X" with blank set to Yes is still Other.
    // Nothing is trimmed or cut short, so " Y" and "YE" are no answers.
    const Case cases[] = {
        {"Y", Reply::Other, Reply::Yes},  {"y", Reply::Other, Reply::Yes},
        {"N", Reply::Other, Reply::No},   {"n", Reply::Other, Reply::No},
        {"", Reply::Other, Reply::Other}, {"", Reply::Yes, Reply::Yes},
        {"YE", Reply::Yes, Reply::Other}, {"X", Reply::Yes, Reply::Other},
        {" Y", Reply::Yes, Reply::Other}, {"yn", Reply::Yes, Reply::Other},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadYesNo(c.text, c.blank), c.expected) << '"' << c.text << '"';
}

struct AskCase {
    const char* what;
    std::vector<platform::Key> keys;
    int length;
    Reply blank;
    Reply expected;
};

TEST(AskYesNo, KeysToReply) {
    // With length 1 the letter itself ends the question; with length 2 it takes Enter, Esc or a
    // two-byte key.
    const AskCase cases[] = {
        {"one-key field takes the letter without Enter", {"y"}, 1, Reply::Other, Reply::Yes},
        {"two-key field waits for Enter", {"n", "\r"}, 2, Reply::Other, Reply::No},
        {"Enter alone where it means yes", {"\r"}, 2, Reply::Yes, Reply::Yes},
        {"Enter alone where it means nothing", {"\r"}, 2, Reply::Other, Reply::Other},
        {"Esc is told apart from an empty answer", {"\x1b"}, 2, Reply::Yes, Reply::Escape},
        {"Esc after typing", {"y", "\x1b"}, 2, Reply::Yes, Reply::Escape},
        {"a function key is no answer", {platform::ExtendedKey(59)}, 2, Reply::Yes, Reply::Other},
        {"two letters are no answer", {"y", "y", "\r"}, 2, Reply::Yes, Reply::Other},
    };
    for (const AskCase& c : cases) {
        FakeConsole con;
        Context ctx{con};
        ctx.KeyboardDelay = 40;
        for (const auto& k : c.keys) con.key(k);
        EXPECT_EQ(AskYesNo(ctx, c.length, c.blank), c.expected) << c.what;
        // An empty queue shows that the question read its ending key instead of leaving it to the
        // next reader.
        EXPECT_TRUE(con.events.empty()) << c.what;
    }
}

TEST(AskText, ReturnsTheTypedTextInTheFormGiven) {
    FakeConsole con;
    Context ctx{con};
    ctx.KeyboardDelay = 40;
    NormalColours(ctx);
    Locate(ctx, 3, 5);
    con.keys("ABCDE\r");
    EXPECT_EQ(AskTextWith(ctx, 3, HighlightedFieldForm()), "ABC");
    // The highlighted form types in swapped colours (black on white) and ends in the
    // normal ones.
    EXPECT_EQ(con.screen().at(3, 5).attr, 0x70);
    EXPECT_EQ(CurrentAttribute(ctx), 0x07);

    con.keys("\x1b");
    EXPECT_EQ(AskText(ctx, 3), "");
    // An empty text could also come from Enter alone; the flag is what marks Esc.
    EXPECT_EQ(ctx.field.EscapeFlag, 1);
}

// The key that ended a field, by the name the screens use, for keys as the terminal
// sends them: F1 is scan code 59 (";"), Alt-F1 104 ("h"), Ctrl-PgDn 118 ("v").
TEST(FieldKeys, TheKeyThatEndedTheField) {
    struct Case {
        int scan;
        char named;
        char letter;
    };
    const Case cases[] = {
        {59, keys::F1, ';'},     {68, keys::F10, 'D'},    {104, keys::AltF1, 'h'},
        {109, keys::AltF6, 'm'}, {96, keys::CtrlF3, '`'}, {103, keys::CtrlF10, 'g'},
        {72, keys::Up, 'H'},     {81, keys::PgDn, 'Q'},   {118, keys::CtrlPgDn, 'v'},
    };
    for (const Case& c : cases) {
        FakeConsole con;
        Context ctx{con};
        ctx.KeyboardDelay = 40;
        con.extended(c.scan);
        AskText(ctx, 4);
        EXPECT_EQ(c.named, c.letter) << c.scan;
        EXPECT_EQ(ExtendedKeyOf(ctx.field), c.letter) << c.scan;
        EXPECT_TRUE(EndedByKey(ctx.field, c.named)) << c.scan;
        // F2 is not among the cases, so it must not match in any row.
        EXPECT_FALSE(EndedByKey(ctx.field, keys::F2)) << c.scan;
    }
    FakeConsole con;
    Context ctx{con};
    // '<' is character 60, the scan code of F2, so this would match if typed text were taken for a
    // key code.
    con.keys("<\r");  // the letter typed is no key
    AskText(ctx, 4);
    EXPECT_EQ(ExtendedKeyOf(ctx.field), '\0');
    EXPECT_FALSE(EndedByKey(ctx.field, keys::F2));
}

}  // namespace
}  // namespace frame

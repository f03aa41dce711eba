// The one-line field editor and its hidden twin, key by key.
#include <gtest/gtest.h>

#include "frame/context.h"
#include "frame/ui/screen_frame.h"
#include "platform/keys.h"
#include "tests/support/fake_console.h"

namespace frame {
namespace {

using testing::FakeConsole;
using testing::RowText;

constexpr int kRow = 5, kColumn = 10;

struct FieldEditorTest : ::testing::Test {
    FakeConsole con;
    Context ctx{con};
    void SetUp() override {
        ctx.KeyboardDelay = 40;
        NormalColours(ctx);
        Locate(ctx, kRow, kColumn);
    }
    std::string fieldCells(int count) const { return RowText(con.screen(), kRow, kColumn, count); }
};

// Code 67 is the character 'C', which is why the cases expect "C" in ExtendedKeyLetter after this
// key.
const platform::Key F9 = platform::ExtendedKey(67);

struct EditCase {
    const char* what;
    float maxLength;
    std::vector<platform::Key> keys;
    std::string text;
    int escape;
    float extendedFlag;
    std::string extendedLetter;
    // The string's own length sets how many cells are compared, so "abcd " for a length of 4 also
    // checks the cell behind the field.
    std::string cells;  // the field's cells afterwards, from the entry column
    size_t keysLeft;    // keys the editor must not have read
};

TEST_F(FieldEditorTest, KeySequences) {
    // Unused places show dots and the entry cell a blank: with length 6, typing 1 and 2 leaves
    // "12", the blank and three dots. A length of 2.5 counts as 2, while 3.6 counts as 4. The zero
    // byte is built with std::string(1, '\0') because a literal would end at that byte and give an
    // empty key.
    const EditCase cases[] = {
        {"one-key answer needs no Enter", 1, {"y", "z"}, "y", 0, 0, "", "y", 1},
        {"Enter alone gives an empty text", 1, {"\r"}, "", 0, 0, "", " ", 0},
        {"a full field ignores further keys",
         4,
         {"a", "b", "c", "d", "e", "\r"},
         "abcd",
         0,
         0,
         "",
         "abcd ",
         0},
        {"Backspace removes the last character and leaves dots",
         4,
         {"a", "b", "c", "d", "e", "\b", "\r"},
         "abc",
         0,
         0,
         "",
         "abc .",
         0},
        {"Backspace on an empty field is ignored", 3, {"\b", "x", "\r"}, "x", 0, 0, "", "x .", 0},
        {"a two-byte key replaces what was typed",
         6,
         {"1", "2", F9, "\r"},
         F9,
         0,
         1,
         "C",
         "12 ...",
         1},
        {"a two-byte key ends a one-character field too", 1, {F9}, F9, 0, 1, "C", " ", 0},
        {"braces, bar and tilde are ignored",
         5,
         {"a", "{", "|", "}", "~", "b", "\r"},
         "ab",
         0,
         0,
         "",
         "ab ..",
         0},
        {"control keys and codes above 127 are ignored",
         5,
         {"\t", "\x01", "\x7f", "\xc8", std::string(1, '\0'), "q", "\r"},
         "q",
         0,
         0,
         "",
         "q ...",
         0},
        {"Esc after typing empties the text", 5, {"a", "b", "\x1b"}, "", 1, 0, "", "ab ..", 0},
        {"blank and small z are typed", 3, {" ", "z", "\r"}, " z", 0, 0, "", " z ", 0},
        {"no case is changed", 3, {"a", "B", "\r"}, "aB", 0, 0, "", "aB ", 0},
        {"a fractional length is its rounded length",
         2.5f,
         {"a", "b", "c", "d", "\r"},
         "ab",
         0,
         0,
         "",
         "ab ",
         0},
        {"a fraction above a half rounds up",
         3.6f,
         {"a", "b", "c", "d", "e", "\r"},
         "abcd",
         0,
         0,
         "",
         "abcd ",
         0},
        {"length 0: no dots, printable keys ignored", 0, {"a", "\r"}, "", 0, 0, "", "  ", 0},
        {"a negative length behaves as 0", -3, {"a", "\r"}, "", 0, 0, "", " ", 0},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Some cases leave a key unread, such as the Enter after F9, and it would otherwise become
        // the first key of the next case.
        con.events.clear();
        con.screen().clear(7);
        // The editor starts at the cursor and moves it, so each case has to go back to the entry
        // cell.
        Locate(ctx, kRow, kColumn);
        for (const auto& k : c.keys) con.key(k);
        ctx.field.FieldMaxLength = c.maxLength;
        InputField(ctx);
        EXPECT_EQ(ctx.field.FieldText, c.text);
        // Nothing in this loop resets ctx.field, so the zeros expected after the Esc case and the
        // F9 cases hold only if the editor clears its flags itself.
        EXPECT_EQ(ctx.field.EscapeFlag, c.escape);
        EXPECT_EQ(ctx.field.ExtendedKeyFlag, c.extendedFlag);
        EXPECT_EQ(ctx.field.ExtendedKeyLetter, c.extendedLetter);
        EXPECT_EQ(fieldCells(static_cast<int>(c.cells.size())), c.cells);
        EXPECT_EQ(con.events.size(), c.keysLeft);
    }
}

TEST_F(FieldEditorTest, ResultsOfTheLastKey) {
    ctx.field.FieldMaxLength = 4;
    con.keys("ab\r");
    InputField(ctx);
    EXPECT_EQ(ctx.field.KeyCode, 13);
    EXPECT_EQ(ctx.field.FieldLength, 2);
    EXPECT_EQ(ctx.field.SavedCursorRow, kRow);
    // Two typed characters move the entry cell from column 10 to 12, and Enter leaves the cursor
    // there.
    EXPECT_EQ(ctx.field.SavedCursorColumn, kColumn + 2);
    EXPECT_EQ(con.screen().cursorColumn, kColumn + 2);
}

TEST_F(FieldEditorTest, BlinksAtTheEntryCellPacedByTheKeyboardDelay) {
    ctx.field.FieldMaxLength = 3;
    // Each idle() lets one wait run out, which flips the blink half, and each snap() records the
    // screen at that point, so the four pictures alternate between blank and cursor.
    con.snap().idle().snap().idle().snap().idle().snap().key("\r");
    InputField(ctx);
    ASSERT_EQ(con.snapshots.size(), 4u);
    EXPECT_EQ(RowText(con.snapshots[0], kRow, kColumn, 3), " ..");  // first half: blank
    EXPECT_EQ(RowText(con.snapshots[1], kRow, kColumn, 3), "_..");  // second half: cursor
    EXPECT_EQ(RowText(con.snapshots[2], kRow, kColumn, 3), " ..");
    EXPECT_EQ(RowText(con.snapshots[3], kRow, kColumn, 3), "_..");
    // Enter came in a cursor half: handled with the blank showing all the same.
    EXPECT_EQ(fieldCells(3), " ..");
    // Every half is one timed wait of KeyboardDelay ms: no spinning, no endless wait.
    for (int w : con.timeouts) EXPECT_EQ(w, 40);
    // Three waits run out and the fourth brings Enter.
    EXPECT_EQ(con.timeouts.size(), 4u);
}

TEST_F(FieldEditorTest, TheFieldIsDrawnInTheCurrentColour) {
    SetColour(ctx, 14, 1);
    ctx.field.FieldMaxLength = 2;
    con.keys("k\r");
    InputField(ctx);
    // Colour 14 on 1 is 1 * 16 + 14 = 0x1E, for the typed letter and the empty cell behind it
    // alike.
    EXPECT_EQ(con.screen().at(kRow, kColumn).attr, 0x1E);
    EXPECT_EQ(con.screen().at(kRow, kColumn + 1).attr, 0x1E);
}

TEST_F(FieldEditorTest, AFieldPastColumn80DrawsNothingOffTheScreen) {
    // Only columns 79 and 80 of this three-character field are on the screen; the third character
    // still counts in FieldText although it is not drawn.
    Locate(ctx, kRow, 79);
    ctx.field.FieldMaxLength = 3;
    con.keys("abc\r");
    InputField(ctx);
    EXPECT_EQ(ctx.field.FieldText, "abc");
    EXPECT_EQ(RowText(con.screen(), kRow, 79, 2), "ab");  // no blink over the last cell
}

TEST_F(FieldEditorTest, HiddenFieldEchoesXAndWaitsForEnter) {
    ctx.field.FieldMaxLength = 4;
    // The letter set below differs from the "C" that F9 would store, so an overwrite would show.
    ctx.field.ExtendedKeyFlag = 1;
    ctx.field.ExtendedKeyLetter = "H";
    // F9 and the brace are ignored, Backspace removes the w, then 1, 2 and 3 fill the four places.
    con.keys("pw").key(F9).key("{").keys("\b1").keys("23\r");
    InputHiddenField(ctx);
    EXPECT_EQ(ctx.field.FieldText, "p123");
    EXPECT_EQ(fieldCells(5), "XXXX ");
    EXPECT_EQ(ctx.field.EscapeFlag, 0);
    // Two-byte keys are ignored and the extended-key results left as they were.
    EXPECT_EQ(ctx.field.ExtendedKeyFlag, 1);
    EXPECT_EQ(ctx.field.ExtendedKeyLetter, "H");
}

TEST_F(FieldEditorTest, HiddenOneCharacterFieldHasNoOneKeyAnswer) {
    ctx.field.FieldMaxLength = 1;
    con.keys("ab\r");
    InputHiddenField(ctx);
    EXPECT_EQ(ctx.field.FieldText, "a");
    EXPECT_TRUE(con.events.empty());
    con.keys("a\x1b");
    InputHiddenField(ctx);
    EXPECT_EQ(ctx.field.FieldText, "");
    EXPECT_EQ(ctx.field.EscapeFlag, 1);
}

TEST_F(FieldEditorTest, WaitForKeyFieldTakesAnyKey) {
    ctx.field.FieldMaxLength = 12;
    // No Enter follows: if the call wanted a second key, the empty queue would make it throw.
    con.keys("q");
    WaitForKeyField(ctx);
    EXPECT_EQ(ctx.field.FieldText, "q");
}

TEST_F(FieldEditorTest, AWaitWithNoKeysLeftEndsTheRun) {
    ctx.field.FieldMaxLength = 2;
    EXPECT_THROW(InputField(ctx), platform::ProgramExit);
}

TEST_F(FieldEditorTest, VariantWithSwappedColoursAndDotCursor) {
    ctx.colours.NormalForeground = 15;
    ctx.colours.NormalBackground = 1;
    NormalColours(ctx);
    FieldEditorOptions options;
    options.cursorCharacter = '.';
    options.swappedColoursOnEntry = true;
    options.normalColoursAtEnd = true;
    ctx.field.FieldMaxLength = 2;
    // The idle wait passes the blank half first, so the snapshot falls in the cursor half, where
    // the '.' cursor looks like the unused place beside it.
    con.idle().snap().keys("a\r");
    InputFieldWith(ctx, options);
    EXPECT_EQ(RowText(con.snapshots[0], kRow, kColumn, 2), "..");
    EXPECT_EQ(con.screen().at(kRow, kColumn).attr, 0x71);  // 1 on 15: background 15 & 7
    EXPECT_EQ(CurrentAttribute(ctx), 0x1F);
}

}  // namespace
}  // namespace frame

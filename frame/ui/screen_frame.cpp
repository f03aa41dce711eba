/*
 * Draws text through a cursor and a current colour kept in the context, and builds on that the
 * one-line field editor, the fixed rows of the screen frame, a one-level screen save and the
 * paging of lists. The editor keeps its state in ctx.field: the cursor position at the call
 * becomes the entry cell, which moves with the typing, and the key that ended the input stays
 * there for the caller. Position the cursor and set FieldMaxLength before calling the editor.
 */
#include "frame/ui/screen_frame.h"

#include <algorithm>
#include <cmath>

#include "frame/ui/console_routines.h"
#include "platform/keys.h"
#include "platform/screen.h"

namespace frame {
namespace {

using platform::kColumns;
using platform::kRows;

constexpr int kPageLines = 17;

void WriteAt(Context& ctx, int row, int column, std::string_view text) {
    Locate(ctx, row, column);
    Print(ctx, text);
}

// One cell of the entry in the current colour, the cursor left behind it. A field that
// runs past column 80 keeps taking characters without drawing them off the screen.
void PutEntryCell(Context& ctx, int row, int column, char ch) {
    if (row < 1 || row > kRows || column < 1 || column > kColumns) return;
    platform::Cell& cell = ctx.con.screen().at(row, column);
    cell.ch = static_cast<unsigned char>(ch);
    cell.attr = static_cast<uint8_t>(CurrentAttribute(ctx));
    Locate(ctx, row, column + 1);
}

// One blink cycle after another until a key comes: a blank at the entry cell, half a
// blink, then the cursor character, the other half. The key is handled with the blank
// showing and the cursor on the entry cell, whichever half it arrived in.
platform::Key BlinkUntilKey(Context& ctx, char cursorCharacter) {
    // The saved cursor position is the entry cell, not the start of the field.
    FieldState& f = ctx.field;
    const int delay = std::max(ctx.KeyboardDelay, 1);
    for (;;) {
        PutEntryCell(ctx, f.SavedCursorRow, f.SavedCursorColumn, ' ');
        Locate(ctx, f.SavedCursorRow, f.SavedCursorColumn);
        platform::Key key = ctx.con.waitKey(delay);
        if (!key.empty()) return key;
        PutEntryCell(ctx, f.SavedCursorRow, f.SavedCursorColumn, cursorCharacter);
        key = ctx.con.waitKey(delay);
        if (!key.empty()) {
            PutEntryCell(ctx, f.SavedCursorRow, f.SavedCursorColumn, ' ');
            Locate(ctx, f.SavedCursorRow, f.SavedCursorColumn);
            return key;
        }
    }
}

}  // namespace

TextColour& CurrentColour(Context& ctx) { return ctx.textColour; }

const TextColour& CurrentColour(const Context& ctx) { return ctx.textColour; }

// Packs foreground in bits 0 to 3, background in bits 4 to 6 and blink in bit 7. Adding 16 to the
// foreground asks for blink: 23 on 0 gives 7 + 128 = 135.
int AttributeOf(int foreground, int background) {
    return (foreground & 15) | ((background & 7) << 4) | ((foreground & 16) ? 128 : 0);
}

int CurrentAttribute(const Context& ctx) {
    const TextColour& c = CurrentColour(ctx);
    return AttributeOf(c.foreground, c.background);
}

// Clamping keeps the cursor on the screen, which Print relies on when it addresses the cell there.
void Locate(Context& ctx, int row, int column) {
    platform::TextScreen& s = ctx.con.screen();
    s.cursorRow = std::clamp(row, 1, kRows);
    s.cursorColumn = std::clamp(column, 1, kColumns);
}

void SetColour(Context& ctx, int foreground, int background) {
    TextColour& c = CurrentColour(ctx);
    c.foreground = foreground;
    c.background = background;
}

void NormalColours(Context& ctx) {
    SetColour(ctx, ctx.colours.NormalForeground, ctx.colours.NormalBackground);
}

void HighlightColours(Context& ctx) {
    SetColour(ctx, ctx.colours.HighlightForeground, ctx.colours.HighlightBackground);
}

// Built from the configured normal colours, not the current ones, so a second call does not swap
// them back.
void SwappedColours(Context& ctx) {
    SetColour(ctx, ctx.colours.NormalBackground, ctx.colours.NormalForeground);
}

void Print(Context& ctx, std::string_view text) {
    platform::TextScreen& s = ctx.con.screen();
    const auto attr = static_cast<uint8_t>(CurrentAttribute(ctx));
    for (unsigned char ch : text) {
        platform::Cell& cell = s.at(s.cursorRow, s.cursorColumn);
        cell.ch = ch;
        cell.attr = attr;
        // After column 80 the cursor goes straight to column 1 of the next row, even when no text
        // follows.
        if (s.cursorColumn < kColumns) {
            ++s.cursorColumn;
        } else if (s.cursorRow < kRows) {
            ++s.cursorRow;
            s.cursorColumn = 1;
        } else {
            break;  // the last cell of the screen: no scrolling
        }
    }
}

void PrintAt(Context& ctx, int row, int column, std::string_view text) {
    WriteAt(ctx, row, column, text);
}

void ClearScreen(Context& ctx) {
    ctx.con.screen().clear(static_cast<uint8_t>(CurrentAttribute(ctx)));
    Locate(ctx, 1, 1);
}

void Beep(Context& ctx) { ctx.con.beep(); }

void SaveCursorPosition(Context& ctx) {
    ctx.field.SavedCursorRow = ctx.con.screen().cursorRow;
    ctx.field.SavedCursorColumn = ctx.con.screen().cursorColumn;
}

int FieldLimit(float fieldMaxLength) {
    // The length is compared as a whole number: a fractional one must still end the
    // typing at its rounded length.
    if (!(fieldMaxLength > 0)) return 0;
    // Under the default rounding mode halves go to the even number, so 2.5 gives 2 and 3.5 gives
    // 4. The cap keeps the conversion to int in range.
    double rounded = std::nearbyint(static_cast<double>(fieldMaxLength));
    return static_cast<int>(std::min(rounded, 32767.0));
}

void InputFieldWith(Context& ctx, const FieldEditorOptions& options) {
    FieldState& f = ctx.field;
    // Must precede the dots, which move the cursor away from the first entry cell.
    SaveCursorPosition(ctx);
    if (options.swappedColoursOnEntry) SwappedColours(ctx);
    f.KeyCode = 0;
    f.FieldText.clear();
    f.EscapeFlag = 0;
    f.FieldLength = 0;
    // A hidden field leaves the extended-key result of an earlier input untouched, as it ignores
    // such keys itself.
    if (!options.hidden) {
        f.ExtendedKeyLetter.clear();
        f.ExtendedKeyFlag = 0;
    }
    // The length is read once here, so the limit is fixed for the whole input. The dots show the
    // free places, and those not typed over stay on the screen.
    const int limit = FieldLimit(f.FieldMaxLength);
    Print(ctx, std::string(std::min(limit, kRows * kColumns), '.'));

    for (;;) {
        platform::Key key = BlinkUntilKey(ctx, options.cursorCharacter);
        const int code = static_cast<unsigned char>(key[0]);
        f.KeyCode = code;
        if (code == 13) break;
        if (code == 27) {
            // Esc throws away what was typed; EscapeFlag tells this apart from Enter on an empty
            // field.
            f.FieldText.clear();
            f.EscapeFlag = 1;
            break;
        }
        if (platform::IsExtended(key)) {
            if (options.hidden) continue;
            // The extended key replaces any text typed so far, so the caller must check
            // ExtendedKeyFlag before using FieldText as an answer.
            f.FieldText = key;
            f.ExtendedKeyLetter = key.substr(1);
            f.ExtendedKeyFlag = 1;
            break;
        }
        if (code >= 32 && code <= 122) {
            const std::string typed(1, static_cast<char>(code));
            // A visible one-character field ends with its first character, without Enter. A hidden
            // one still waits for Enter.
            if (!options.hidden && limit == 1) {
                PutEntryCell(ctx, f.SavedCursorRow, f.SavedCursorColumn, typed[0]);
                f.FieldText = typed;
                f.FieldLength = 1;
                break;
            }
            // A full field ignores further characters but still takes Backspace, Enter and Esc.
            if (f.FieldLength >= limit) continue;
            PutEntryCell(ctx, f.SavedCursorRow, f.SavedCursorColumn,
                         options.hidden ? options.hiddenEcho : typed[0]);
            f.FieldText += typed;
            ++f.FieldLength;
            ++f.SavedCursorColumn;
            continue;
        }
        if (code == 8 && f.FieldLength > 0) {
            f.FieldText.pop_back();
            --f.FieldLength;
            // Three characters typed from column 10 put the entry cell at 13; Backspace moves it
            // to 12. The cell left behind gets a dot, since the blink had blanked it.
            const int oldColumn = f.SavedCursorColumn--;
            PutEntryCell(ctx, f.SavedCursorRow, oldColumn, '.');
            PutEntryCell(ctx, f.SavedCursorRow, f.SavedCursorColumn, '.');
        }
        // Every other key is ignored.
    }
    // Enter, Esc, an extended key and the one-character field all leave the loop by break, so each
    // passes here.
    if (options.normalColoursAtEnd) NormalColours(ctx);
}

void InputField(Context& ctx) { InputFieldWith(ctx, ctx.fieldForm); }

void InputHiddenField(Context& ctx) {
    // Starts from the default options, so the form set in ctx.fieldForm does not apply to hidden
    // input.
    FieldEditorOptions options;
    options.hidden = true;
    InputFieldWith(ctx, options);
}

void WaitForKeyField(Context& ctx) {
    // The length stays 1 afterwards; the next field needs its own set before the call.
    ctx.field.FieldMaxLength = 1;
    InputField(ctx);
}

void DrawScreenFrame(Context& ctx) {
    // The order matters: the screen is cleared in the normal colours before the top row is laid
    // over it, and DrawScreenRule leaves the normal colours set for the caller.
    NormalColours(ctx);
    ClearScreen(ctx);
    HighlightColours(ctx);
    WriteAt(ctx, 1, 1, std::string(80, ' '));
    WriteAt(ctx, 1, 24, " KANTELO ");
    DrawScreenRule(ctx);
}

void DrawScreenRule(Context& ctx) {
    SetColour(ctx, ctx.colours.HighlightBackground, ctx.colours.HighlightForeground);
    WriteAt(ctx, 22, 1, std::string(80, '\xDF'));
    NormalColours(ctx);
}

void ClearRow20(Context& ctx) {
    // Only columns 1 to 60 are cleared, in the current colour; the rest of the row stays.
    WriteAt(ctx, 20, 1, std::string(60, ' '));
    Locate(ctx, 20, 1);
}

void ClearRow21(Context& ctx) {
    WriteAt(ctx, 21, 1, std::string(79, ' '));
    Locate(ctx, 21, 1);
}

void ClearRow23(Context& ctx) {
    WriteAt(ctx, 23, 1, std::string(79, ' '));
    Locate(ctx, 23, 1);
}

void ClearRow24(Context& ctx) {
    WriteAt(ctx, 24, 1, std::string(79, ' '));
    Locate(ctx, 24, 1);
}

void ShowExitToMenuHint(Context& ctx) {
    WriteAt(ctx, 21, 1, "PRESS <ESC> TO EXIT TO MASTER MENU      ");
}

// There is one buffer, so a second save replaces the first. After the resize it is never empty,
// which is how RestoreWholeScreen knows that something was saved.
void SaveWholeScreen(Context& ctx) {
    SaveScreenArea(ctx.con, 1, 1, kRows, kColumns, ctx.ScreenSaveBuffer);
    ctx.ScreenSaveBuffer.resize(2001, 0);
}

void RestoreWholeScreen(Context& ctx) {
    if (ctx.ScreenSaveBuffer.empty()) return;  // nothing saved
    RestoreScreenArea(ctx.con, 1, 1, kRows, kColumns, ctx.ScreenSaveBuffer);
    // Emptying the buffer makes a save good for one restore; another call does nothing.
    ctx.ScreenSaveBuffer.clear();
    ctx.ScreenSaveBuffer.shrink_to_fit();
}

int ComputeLineInPage(const ListPaging& paging, int line) {
    return line - paging.ListPage * kPageLines + kPageLines;
}

void ComputePageOfLine(ListPaging& paging, int line) {
    paging.ListPage = static_cast<int>(std::floor(static_cast<double>(line - 1) / kPageLines)) + 1;
}

bool ShowNextListPage(ListPaging& paging, int lineCount) {
    // Another page needs at least one line beyond the current one: on page 2, 34 lines give none
    // and 35 do.
    if (lineCount < paging.ListPage * kPageLines + 1) return false;
    ++paging.ListPage;
    paging.PreviousPage = paging.ListPage;
    return true;
}

bool ShowPreviousListPage(ListPaging& paging) {
    if (paging.ListPage == 1) return false;
    --paging.ListPage;
    paging.PreviousPage = paging.ListPage;
    return true;
}

// PreviousPage starts at 0, so the first call on page 1 asks for a redraw.
bool RedrawPageIfChanged(ListPaging& paging) {
    if (paging.ListPage == paging.PreviousPage) return false;
    paging.PreviousPage = paging.ListPage;
    return true;
}

}  // namespace frame

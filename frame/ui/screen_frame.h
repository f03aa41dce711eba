#pragma once
// The screen frame every screen is drawn on and the one-line field editor.
// Text output goes through a BASIC-like cursor: Locate, Colour, Print.
#include <string>
#include <string_view>

#include "frame/context.h"

namespace frame {

TextColour& CurrentColour(Context& ctx);
const TextColour& CurrentColour(const Context& ctx);
// The attribute byte of a COLOR pair.
int AttributeOf(int foreground, int background);

// Cursor and colour of the running program's text output.
void Locate(Context& ctx, int row, int column);
void SetColour(Context& ctx, int foreground, int background);
void NormalColours(Context& ctx);     // NormalForeground on NormalBackground
void HighlightColours(Context& ctx);  // HighlightForeground on HighlightBackground
void SwappedColours(Context& ctx);    // normal colours with foreground and background swapped
// Prints at the cursor in the current colour and moves the cursor on (no scrolling,
// stops at column 80 of row 25).
void Print(Context& ctx, std::string_view text);
void PrintAt(Context& ctx, int row, int column, std::string_view text);
void ClearScreen(Context& ctx);  // current colour, cursor at 1,1
void Beep(Context& ctx);
// Attribute of the current colour.
int CurrentAttribute(const Context& ctx);

void SaveCursorPosition(Context& ctx);
void InputField(Context& ctx);
void InputHiddenField(Context& ctx);
// The field editor with a one-character field, for "press a key" prompts.
void WaitForKeyField(Context& ctx);

void InputFieldWith(Context& ctx, const FieldEditorOptions& options);
// The rounded field length the editor works with (never below 0).
int FieldLimit(float fieldMaxLength);

void DrawScreenFrame(Context& ctx);
void DrawScreenRule(Context& ctx);
void ClearRow20(Context& ctx);
void ClearRow21(Context& ctx);
void ClearRow23(Context& ctx);
void ClearRow24(Context& ctx);
void ShowExitToMenuHint(Context& ctx);
void SaveWholeScreen(Context& ctx);
void RestoreWholeScreen(Context& ctx);

// The 17-line page arithmetic of the list screens.
struct ListPaging {
    int ListPage = 1;
    int PreviousPage = 0;
};
int ComputeLineInPage(const ListPaging& paging, int line);
void ComputePageOfLine(ListPaging& paging, int line);
// Return true when the list is to be redrawn; PreviousPage then holds the page shown.
bool ShowNextListPage(ListPaging& paging, int lineCount);
bool ShowPreviousListPage(ListPaging& paging);
bool RedrawPageIfChanged(ListPaging& paging);

}  // namespace frame

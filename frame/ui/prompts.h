#pragma once
// Questions on the one-line field editor that hand back what was answered, and the
// highlighted form of the editor that the invoicing program and the report printers type
// with.
#include <string>
#include <string_view>

#include "frame/context.h"

namespace frame {

// The field and the typing in the normal colours swapped, "." as the blinking cursor,
// the normal colours back at every way out.
FieldEditorOptions HighlightedFieldForm();

// The field editor on a field of `length` characters, in the program's form or in
// `form`; returns the text typed (empty after Esc). ctx.field keeps the editor's whole
// state for the callers that look at the key that ended it.
std::string AskText(Context& ctx, int length);
std::string AskTextWith(Context& ctx, int length, const FieldEditorOptions& form);

// A yes/no answer: "Y" or "y" is Yes, "N" or "n" No, any other text Other.
enum class Reply { Yes, No, Other, Escape };
// Reads a typed text as a yes/no answer; an empty text is `blank` (Other unless Enter
// stands for an answer at this question).
Reply ReadYesNo(std::string_view text, Reply blank = Reply::Other);
bool IsYes(std::string_view text);
bool IsNo(std::string_view text);
// The yes/no question on a field of `length` characters: Escape when Esc ended it,
// otherwise the answer read as ReadYesNo reads it.
Reply AskYesNo(Context& ctx, int length, Reply blank = Reply::Other);
Reply AskYesNoWith(Context& ctx, int length, const FieldEditorOptions& form,
                   Reply blank = Reply::Other);

}  // namespace frame

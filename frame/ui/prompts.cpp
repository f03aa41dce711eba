/*
 * Asks for a text or a yes/no answer through the field editor, which leaves its result in
 * ctx.field. The plain forms use the context's own editor options, the With forms those they are
 * given.
 */
#include "frame/ui/prompts.h"

#include "frame/ui/screen_frame.h"

namespace frame {

FieldEditorOptions HighlightedFieldForm() {
    FieldEditorOptions options;
    options.cursorCharacter = '.';
    options.swappedColoursOnEntry = true;
    options.normalColoursAtEnd = true;
    return options;
}

std::string AskText(Context& ctx, int length) { return AskTextWith(ctx, length, ctx.fieldForm); }

std::string AskTextWith(Context& ctx, int length, const FieldEditorOptions& form) {
    ctx.field.FieldMaxLength = static_cast<float>(length);
    InputFieldWith(ctx, form);
    return ctx.field.FieldText;
}

bool IsYes(std::string_view text) { return text == "Y" || text == "y"; }

bool IsNo(std::string_view text) { return text == "N" || text == "n"; }

// Just the single letter counts: "YES" or " Y" gives Other, and an empty text gives the caller's
// default.
Reply ReadYesNo(std::string_view text, Reply blank) {
    if (text.empty()) return blank;
    if (IsYes(text)) return Reply::Yes;
    if (IsNo(text)) return Reply::No;
    return Reply::Other;
}

Reply AskYesNo(Context& ctx, int length, Reply blank) {
    return AskYesNoWith(ctx, length, ctx.fieldForm, blank);
}

Reply AskYesNoWith(Context& ctx, int length, const FieldEditorOptions& form, Reply blank) {
    const std::string text = AskTextWith(ctx, length, form);
    // Tested before the text, so Escape wins over typed letters and over the default for a blank
    // answer.
    if (ctx.field.EscapeFlag != 0) return Reply::Escape;
    return ReadYesNo(text, blank);
}

}  // namespace frame

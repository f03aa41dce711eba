/*
 * Fits the frame's field entry, access check, error line and printer output to the closing
 * program. ClosingErrorStyle hands ClosingInputField to the frame's error handler, so answers to
 * its question are typed in the same field form as other entries. The printer calls share
 * kPrinterFile in ctx.files: OpenLinePrinter must come before PrintLine, and CloseLinePrinter ends
 * the job.
 */
#include "dayshut/closing_shell.h"

#include <string>

#include "dayshut/posting.h"
#include "frame/program.h"
#include "frame/text/print_template.h"
#include "frame/text/printed_line.h"
#include "frame/ui/screen_frame.h"
#include "platform/runtime_error.h"

namespace dayshut {

frame::ErrorHandlerStyle ClosingErrorStyle() {
    frame::ErrorHandlerStyle style;
    // The message field is 25 wide, so the 23 characters of an ER.DAT text show whole.
    style.messageTemplate = "ERROR CODE \\\\ \\                       \\ OCCURRED ON LINE ##### ";
    style.readAnswer = ClosingInputField;
    return style;
}

frame::FieldEditorOptions ClosingFieldForm() {
    frame::FieldEditorOptions options;
    options.cursorCharacter = '.';
    return options;
}

void ClosingInputField(frame::Context& ctx) { frame::InputFieldWith(ctx, ClosingFieldForm()); }

bool CheckClosingFeatureAccess(frame::Context& ctx, int feature) {
    const auto& a = ctx.access;
    // With the switch at 1 every feature passes, and the number is not even range-checked.
    // Otherwise the range test must come before FeatureLevels is indexed.
    if (a.PasswordCheckSwitch == 1) return true;
    if (feature < 1 || feature > frame::kFeatures)
        throw platform::RunTimeError(platform::err::SubscriptOutOfRange);
    // A user needs at least the feature's level: level 3 opens features of levels 1 to 3 but not
    // 4.
    if (a.FeatureLevels[feature] <= a.CurrentUserLevel) return true;
    ShowClosingAccessDenied(ctx);
    return false;
}

void ShowClosingAccessDenied(frame::Context& ctx) {
    frame::Beep(ctx);
    frame::SwappedColours(ctx);
    frame::ClearRow23(ctx);
    frame::Print(ctx, "ACCESS TO THIS FEATURE NOT APPROVED - PRESS <ENTER> FOR MENU ");
    ctx.field.FieldMaxLength = 1;
    frame::FieldEditorOptions options;
    options.cursorCharacter = static_cast<char>(219);
    options.swappedColoursOnEntry = true;
    frame::InputFieldWith(ctx, options);
    frame::NormalColours(ctx);
}

void ShowClosingErrorLine(frame::Context& ctx, int errorNumber) {
    frame::ErrorMessage message = frame::FindErrorMessage(ctx, errorNumber);
    frame::Beep(ctx);
    frame::SetColour(ctx, ctx.colours.NormalBackground + 16, ctx.colours.NormalForeground);
    frame::ClearRow23(ctx);
    frame::Print(ctx, frame::FormatWithTemplate(ClosingErrorStyle().messageTemplate,
                                                {message.code, message.text, ctx.LineNumber}));
    frame::NormalColours(ctx);
}

void OpenLinePrinter(frame::Context& ctx) {
    for (;;) {
        try {
            ctx.files.openDevice(kPrinterFile, "LPT1:");
            return;
        } catch (const platform::RunTimeError& error) {
            // While a local trap is set the error belongs to the caller, so it is passed on, as is
            // an error that is not the printer's. Otherwise, when the handler returns, the loop
            // tries the open again.
            if (ctx.localTraps > 0 || !platform::IsPrinterError(error.code())) throw;
            frame::HandleRunTimeError(ctx, error, ClosingErrorStyle());
        }
    }
}

void PrintLine(frame::Context& ctx, std::string_view line) {
    const std::string bytes = frame::PrinterLine(line);
    try {
        ctx.files.device(kPrinterFile).write(bytes);
    } catch (const platform::RunTimeError& error) {
        // Resumed: the program goes on as if the line had been printed.
        if (ctx.localTraps > 0 || !platform::IsPrinterError(error.code())) throw;
        // Unlike the open, the write is not repeated after the handler returns, since part of the
        // line may already be on paper.
        frame::HandleRunTimeError(ctx, error, ClosingErrorStyle());
    }
}

void CloseLinePrinter(frame::Context& ctx) { ctx.files.close(kPrinterFile); }

}  // namespace dayshut

#pragma once
// The closing program's own forms of the frame routines: the field editor with a "."
// cursor, the access-denied prompt, the error line with a 25-character message and the
// printer writes that go through its error handler.
#include <string_view>

#include "dayshut/closing_context.h"
#include "frame/ui/error_handler.h"

namespace dayshut {

frame::ErrorHandlerStyle ClosingErrorStyle();
// InputField whose blinking cursor alternates between a blank and ".".
frame::FieldEditorOptions ClosingFieldForm();
void ClosingInputField(frame::Context& ctx);
// The frame's access check, with this program's access-denied prompt.
bool CheckClosingFeatureAccess(frame::Context& ctx, int feature);
void ShowClosingAccessDenied(frame::Context& ctx);
// The blinking error line on row 23 (no question).
void ShowClosingErrorLine(frame::Context& ctx, int errorNumber);

// The line printer on kPrinterFile: opened (a printer error asks the handler's question
// and "1" tries again), written line by line (CR LF added), closed.
void OpenLinePrinter(frame::Context& ctx);
void PrintLine(frame::Context& ctx, std::string_view line);
void CloseLinePrinter(frame::Context& ctx);

}  // namespace dayshut

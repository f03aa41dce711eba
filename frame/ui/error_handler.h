#pragma once
// The general run-time error handler and the trap convention.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/context.h"
#include "platform/runtime_error.h"

namespace frame {

// The built-in error-message table (52 records of code + message), the same that
// shopinit writes to ER.DAT; the programs use it when ER.DAT is missing or short.
struct ErrorMessage {
    std::string code;  // 2 characters, blank for unused records
    std::string text;  // at most 22 characters
};
const std::vector<ErrorMessage>& BuiltInErrorMessages();

// The code of an error number as ER.DAT holds it: "05", "53".
std::string ErrorCode(int errorNumber);
// The message line: the ER.DAT record for the code (the built-in table when ER.DAT
// is missing or short), record 52 when none matches.
std::string ErrorMessageLine(Context& ctx, int errorNumber, int lineNumber);
// The record the message line shows: the first one holding the code, else record 52.
// The text is the record's 23 characters (the built-in ones blank-padded).
ErrorMessage FindErrorMessage(Context& ctx, int errorNumber);

// What a program's own form of the handler changes: the message template and the
// editor that reads the one-character answers (FieldMaxLength is 1 when it is called).
struct ErrorHandlerStyle {
    std::string messageTemplate =
        "ERROR CODE \\\\ \\                    \\ OCCURRED ON LINE ##### ";
    std::function<void(Context&)> readAnswer;  // empty: InputField
};

// Shows the error on rows 23 and 24. A printer error asks "1 resume / 2 end": returns
// normally on 1 (the caller goes on after the failing statement); 2 closes all files
// and throws ProgramExit{1}. Any other error: the fatal message, a key, all files
// closed, screen cleared, ProgramExit{1}.
void HandleRunTimeError(Context& ctx, const platform::RunTimeError& error);
void HandleRunTimeError(Context& ctx, const platform::RunTimeError& error,
                        const ErrorHandlerStyle& style);

// The local trap of a module call from a menu entry: a run-time error inside the
// module shows its error line and waits for a key, then the menu comes back.
void ResumeAfterModuleCall(Context& ctx, const std::function<void()>& module);
void ResumeAfterModuleCall(Context& ctx, const std::function<void()>& module,
                           const ErrorHandlerStyle& style);

// A write to a printer or port open on fileNumber. Under the general handler (no local
// trap active) a printer error asks the handler's question and "1" returns as if the
// write had completed; inside a local trap the error goes on to that trap.
void PrinterWrite(Context& ctx, int fileNumber, std::string_view bytes);

}  // namespace frame

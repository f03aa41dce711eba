/*
 * Turns a run-time error into a message on the screen and decides whether the program goes on. The
 * error number becomes a two-character code, which is looked up in ER.DAT or, failing that, in the
 * built-in table. The general handler then resumes or throws ProgramExit, while a module call has
 * its own trap that returns to the caller. The two are linked by ctx.localTraps: while it is above
 * zero, PrinterWrite leaves printer errors to the trap.
 */
#include "frame/ui/error_handler.h"

#include <fstream>
#include <optional>

#include "frame/text/number_text.h"
#include "frame/text/print_template.h"
#include "frame/ui/screen_frame.h"

namespace frame {
namespace {

constexpr int kErrorRecords = 52;
constexpr int kErrorRecordLength = 25;
constexpr const char* kErrorFile = "ER.DAT";

// The 52 records of ER.DAT, or nothing when the file is missing, short or unreadable.
std::optional<std::vector<std::string>> ErrorFileRecords(Context& ctx) {
    if (!ctx.files.exists(kErrorFile)) return std::nullopt;
    std::vector<std::string> records;
    if (!ctx.files.isOpen(6)) {
        try {
            RandomFile& file = ctx.files.openRandom(6, kErrorFile, kErrorRecordLength);
            if (file.recordCount() >= kErrorRecords)
                for (int r = 1; r <= kErrorRecords; ++r) records.push_back(file.read(r));
        } catch (const platform::RunTimeError&) {
            // Drops the records read before the failure, so the size test below rejects the file
            // as a whole instead of using part of it.
            records.clear();
        }
        // Reached after success and after a caught error alike, so number 6 is free again for the
        // program.
        ctx.files.close(6);
    } else {
        // File 6 holds one of the program's own files, which must stay open for a
        // resumed program: read the table beside it.
        std::ifstream in(ctx.files.path(kErrorFile), std::ios::binary);
        std::string bytes(kErrorRecords * kErrorRecordLength, ' ');
        // The read succeeds only if all 52 * 25 = 1300 bytes are there; a shorter file leaves the
        // records empty. Record 2 starts at byte 25.
        if (in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
            for (int r = 0; r < kErrorRecords; ++r)
                records.push_back(bytes.substr(r * kErrorRecordLength, kErrorRecordLength));
    }
    if (records.size() != kErrorRecords) return std::nullopt;
    return records;
}

// Reads a one-character answer with the style's editor, or InputField when it has none, and
// returns it as a number. Normal colours are set afterwards, whatever the editor left.
int ReadAnswer(Context& ctx, const ErrorHandlerStyle& style) {
    ctx.field.FieldMaxLength = 1;
    if (style.readAnswer)
        style.readAnswer(ctx);
    else
        InputField(ctx);
    NormalColours(ctx);
    return static_cast<int>(ReadNumber(ctx.field.FieldText));
}

// Steps common to the general handler and the module trap: the blinking message line
// on row 23.
void ShowErrorLine(Context& ctx, int errorNumber, const ErrorHandlerStyle& style) {
    // The lookup comes before any output because it may open and close ER.DAT.
    ErrorMessage message = FindErrorMessage(ctx, errorNumber);
    Beep(ctx);
    SetColour(ctx, ctx.colours.NormalBackground + 16, ctx.colours.NormalForeground);
    ClearRow23(ctx);
    Print(ctx,
          FormatWithTemplate(style.messageTemplate, {message.code, message.text, ctx.LineNumber}));
    NormalColours(ctx);
}

// All files closed; an operation cut short by the error leaves none of its writes.
// The program ends after an error: an unfinished operation and any output the error
// cut short are dropped, so no file is left half written.
void CloseEverything(Context& ctx) {
    // The abort is called only while an operation is open. Outputs are dropped before closeAll,
    // which would otherwise meet them still open.
    if (ctx.files.inOperation()) ctx.files.abortOperation();
    ctx.files.dropOpenOutputs();
    ctx.files.closeAll();
}

}  // namespace

const std::vector<ErrorMessage>& BuiltInErrorMessages() {
    static const std::vector<ErrorMessage> table = [] {
        std::vector<ErrorMessage> t = {
            {"05", "ILLEGAL FUNCTION CALL"},
            {"06", "OVERFLOW"},
            {"07", "OUT OF MEMORY"},
            {"09", "SUBSCRIPT OUT OF RANGE"},
            {"11", "DIVISION BY ZERO"},
            {"24", "DEVICE TIMEOUT"},
            {"25", "DEVICE FAULT"},
            {"27", "OUT OF PAPER"},
            {"52", "BAD FILE NUMBER"},
            {"53", "FILE NOT FOUND"},
            {"54", "BAD FILE MODE"},
            {"55", "FILE ALREADY OPEN"},
            {"57", "DEVICE I/O ERROR"},
            {"58", "FILE ALREADY EXISTS"},
            {"61", "DISK FULL"},
            {"62", "INPUT PAST END OF FILE"},
            {"63", "BAD RECORD NUMBER"},
            {"64", "BAD FILE NAME"},
            {"67", "TOO MANY FILES"},
            {"68", "DEVICE UNAVAILABLE"},
            {"70", "PERMISSION DENIED"},
            {"71", "DISK NOT READY"},
            {"75", "PATH/FILE ACCESS ERROR"},
            {"76", "PATH NOT FOUND"},
        };
        // Blank records fill the table up to 51, so that code 99 lands in record 52, the fallback
        // that FindErrorMessage takes from the back.
        t.resize(kErrorRecords - 1, ErrorMessage{"  ", ""});
        t.push_back({"99", "UNPRINTABLE ERROR"});
        return t;
    }();
    return table;
}

// Takes the last two characters of the number text, whose first is a sign or blank: 5 gives " 5"
// and then "05", 53 gives " 53" and then "53".
std::string ErrorCode(int errorNumber) {
    std::string text = NumberText(static_cast<int32_t>(errorNumber));
    std::string code = text.size() >= 2 ? text.substr(text.size() - 2) : text;
    if (!code.empty() && code[0] == ' ') code[0] = '0';
    return code;
}

// ER.DAT, when usable, replaces the built-in table completely; the two are not mixed. Unused
// records cannot match, since ErrorCode turns a leading blank into "0". Error 14 has no built-in
// record and so gets the last one, "99".
ErrorMessage FindErrorMessage(Context& ctx, int errorNumber) {
    const std::string code = ErrorCode(errorNumber);
    if (auto records = ErrorFileRecords(ctx)) {
        for (const std::string& record : *records)
            if (record.compare(0, 2, code) == 0) return {record.substr(0, 2), record.substr(2)};
        const std::string& last = records->back();
        return {last.substr(0, 2), last.substr(2)};
    }
    const auto& table = BuiltInErrorMessages();
    for (const ErrorMessage& m : table)
        if (m.code == code) return {m.code, StoreTextField(m.text, 23)};
    return {table.back().code, StoreTextField(table.back().text, 23)};
}

std::string ErrorMessageLine(Context& ctx, int errorNumber, int lineNumber) {
    ErrorMessage message = FindErrorMessage(ctx, errorNumber);
    return FormatWithTemplate(ErrorHandlerStyle{}.messageTemplate,
                              {message.code, message.text, lineNumber});
}

void HandleRunTimeError(Context& ctx, const platform::RunTimeError& error) {
    HandleRunTimeError(ctx, error, ErrorHandlerStyle{});
}

void HandleRunTimeError(Context& ctx, const platform::RunTimeError& error,
                        const ErrorHandlerStyle& style) {
    ShowErrorLine(ctx, error.code(), style);
    if (platform::IsPrinterError(error.code())) {
        // An answer other than 1 or 2 clears row 24 and asks again. On 1 the files stay open and
        // the failed statement is not repeated here.
        for (;;) {
            ClearRow24(ctx);
            Print(ctx, "Check printer and press <1> to resume, or <2> to end session. ");
            int answer = ReadAnswer(ctx, style);
            if (answer == 1) return;
            if (answer == 2) {
                CloseEverything(ctx);
                throw platform::ProgramExit{1};
            }
        }
    }
    ClearRow24(ctx);
    Print(ctx, "Fatal error - no resume. Make note of error message, press <ENTER> to exit. ");
    // The answer is ignored; the read just holds the message on the screen until the user has seen
    // it.
    ReadAnswer(ctx, style);
    CloseEverything(ctx);
    NormalColours(ctx);
    ClearScreen(ctx);
    throw platform::ProgramExit{1};
}

void ResumeAfterModuleCall(Context& ctx, const std::function<void()>& module) {
    ResumeAfterModuleCall(ctx, module, ErrorHandlerStyle{});
}

void ResumeAfterModuleCall(Context& ctx, const std::function<void()>& module,
                           const ErrorHandlerStyle& style) {
    // Counts traps instead of setting a flag, so a module may itself call another through this
    // function. The destructor takes the count back on a normal return, a caught error or another
    // exception passing through.
    struct TrapArmed {
        Context& ctx;
        explicit TrapArmed(Context& c) : ctx(c) { ++ctx.localTraps; }
        ~TrapArmed() { --ctx.localTraps; }
    };
    // Kept outside the inner block, which ends before the error is shown: the trap is already
    // disarmed while ShowErrorLine and ReadAnswer run.
    int errorNumber = 0;
    {
        TrapArmed armed(ctx);
        try {
            module();
            return;
        } catch (const platform::RunTimeError& error) {
            errorNumber = error.code();
        }
    }
    // The module is abandoned: its unfinished operation leaves nothing behind, and the
    // user sees why before the menu comes back.
    if (ctx.files.inOperation()) ctx.files.abortOperation();
    ShowErrorLine(ctx, errorNumber, style);
    ReadAnswer(ctx, style);
}

void PrinterWrite(Context& ctx, int fileNumber, std::string_view bytes) {
    try {
        ctx.files.device(fileNumber).write(bytes);
    } catch (const platform::RunTimeError& error) {
        // Rethrows the same error for a local trap, such as ResumeAfterModuleCall, and for errors
        // that do not come from the printer. Otherwise the handler either returns, and the bytes
        // are not sent again, or ends the program.
        if (ctx.localTraps > 0 || !platform::IsPrinterError(error.code())) throw;
        HandleRunTimeError(ctx, error);
    }
}

}  // namespace frame

// The small files the programs read at start-up or on the way: the till's receipt
// messages (SALESMSG.DAT), the error messages (ER.DAT, read with file 6 free or, as a
// resumed program reads it, beside an open file 6), the password files (PW3.DAT, then
// PW1.DAT when protection is on) and the date set through CLOCK.DAT.
// Input: a byte that picks the file, then the file's bytes; for ER.DAT a byte of the
// error number looked up before them, for the passwords PW3.DAT, PW1.DAT and the
// password typed, parted by fuzz::kFileSeparator.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "frame/calendar.h"
#include "frame/context.h"
#include "frame/data/access_table.h"
#include "frame/password_screening.h"
#include "frame/store/data_store.h"
#include "frame/ui/error_handler.h"
#include "fuzz/scratch.h"
#include "platform/headless_console.h"
#include "platform/runtime_error.h"
#include "tillslip/till_context.h"
#include "tillslip/till_shell.h"

namespace {

void Read(unsigned which, std::string_view bytes) {
    platform::HeadlessOptions options;
    options.script = "<ENTER>";
    platform::HeadlessConsole console(options);
    switch (which % 5) {
        case 0: {
            fuzz::WriteScratchFile("SALESMSG.DAT", bytes);
            tillslip::TillContext ctx(console);
            tillslip::LoadReceiptMessages(ctx);
            for (const std::string& line : ctx.ReceiptMessageLines)
                if (line.size() > 39) __builtin_trap();
            break;
        }
        case 1:
        case 2: {
            // The error number looked up, then the file.
            const int number = bytes.empty() ? 0 : static_cast<unsigned char>(bytes[0]);
            fuzz::WriteScratchFile("ER.DAT", bytes.substr(bytes.empty() ? 0 : 1));
            frame::Context ctx(console);
            if (which % 5 == 2) ctx.files.openRandom(6, "STOCKVND.DAT", 10);
            const frame::ErrorMessage message = frame::FindErrorMessage(ctx, number);
            if (message.code.size() != 2 || message.text.size() > 23) __builtin_trap();
            (void)frame::ErrorMessageLine(ctx, number, 100);
            break;
        }
        case 3: {
            const auto files = fuzz::Files(bytes, 3);
            fuzz::WriteScratchFile("PW3.DAT", files[0]);
            fuzz::WriteScratchFile("PW1.DAT", files[1]);
            frame::Context ctx(console);
            frame::LoadPasswords(ctx);
            (void)frame::MatchPassword(ctx.access, std::string(files[2].substr(0, 8)));
            break;
        }
        default: {
            fuzz::WriteScratchFile("CLOCK.DAT", bytes);
            frame::Context ctx(console);
            const platform::DateTime today = frame::ComputerDate(ctx);
            if (today.month < 1 || today.month > 12 || today.day < 1 || today.day > 31)
                __builtin_trap();
            if (frame::TodayProgramDate(ctx).size() != 8) __builtin_trap();
            break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    fuzz::EmptyScratch();
    fuzz::InScratch here;
    try {
        Read(data[0], std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    } catch (const platform::RunTimeError&) {
    } catch (const platform::ProgramExit&) {
    }
    return 0;
}

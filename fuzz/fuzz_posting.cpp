// DAYSHUT's posting run over fuzzed invoice files: the load chain of the closing
// program, the sales-control record, the ledger settings and GLTORN.DAT at the start of
// POST SALES, then the run itself over SALESNUM.DAT, SALESDAT.DAT and SALESPLT.DAT with
// a customer's account history file beside them, posting into a small synthetic store
// (six items of seed 3, as `mkstore DIR 6 --seed 3` makes them).
// Input: a byte of choices (ledger export and account posting settings 0..3, the hard
// copy), then SALESCAP.DAT, SALESNUM.DAT, SALESDAT.DAT, SALESPLT.DAT, GLTORN.DAT and the
// account file A100.ACC, parted by fuzz::kFileSeparator.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "dayshut/closing_context.h"
#include "dayshut/dayshut_program.h"
#include "dayshut/posting.h"
#include "dayshut/posting_ledger.h"
#include "frame/data/shared_files.h"
#include "frame/program.h"
#include "frame/store/data_store.h"
#include "fuzz/scratch.h"
#include "platform/headless_console.h"
#include "platform/runtime_error.h"
#include "tools/synthetic/synthetic_store.h"

namespace {

// The synthetic store's files, made once in a directory of their own.
const std::map<std::string, std::string>& StoreFiles() {
    static const std::map<std::string, std::string> files = [] {
        std::map<std::string, std::string> out;
        const std::filesystem::path dir =
            std::filesystem::path(fuzz::ScratchDirectory()).parent_path() /
            (std::filesystem::path(fuzz::ScratchDirectory()).filename().string() + "_store");
        std::filesystem::create_directories(dir);
        synthetic::WriteSyntheticStore(dir.string(), 6, 3);
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            std::ifstream in(entry.path(), std::ios::binary);
            out[entry.path().filename().string()] =
                std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        std::filesystem::remove_all(dir);
        return out;
    }();
    return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const unsigned choices = data[0];
    const auto parts =
        fuzz::Files(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1), 6);
    const auto& store = StoreFiles();
    fuzz::EmptyScratch();
    for (const auto& [name, bytes] : store) fuzz::WriteScratchFile(name, bytes);
    const char* const names[] = {"SALESCAP.DAT", "SALESNUM.DAT", "SALESDAT.DAT",
                                 "SALESPLT.DAT", "GLTORN.DAT",   "A100.ACC"};
    for (int i = 0; i < 6; ++i)
        if (!(i >= 3 && parts[i].empty())) fuzz::WriteScratchFile(names[i], parts[i]);
    fuzz::InScratch here;
    static const frame::ProgramHooks hooks = dayshut::MakeProgram();
    platform::HeadlessConsole console(platform::HeadlessOptions{});
    const std::unique_ptr<frame::Context> context = hooks.makeContext(console);
    auto& ctx = static_cast<dayshut::ClosingContext&>(*context);
    try {
        ctx.settings.ProgramSettings[9] = static_cast<int16_t>(choices & 3);
        ctx.settings.ProgramSettings[10] = static_cast<int16_t>((choices >> 2) & 3);
        ctx.ProgramDate = "03/01/24";
        hooks.loadWorkingFiles(ctx);
        frame::ReadSalesControl(ctx);
        const frame::SalesControlRecord control = ctx.salesControl;
        (void)dayshut::StartLedgerRun(ctx);
        if (control.FirstUnpostedInvoice >= control.NextInvoiceRecord) return 0;
        dayshut::PostingProgress progress;
        progress.note = [](const std::string&) {};
        const dayshut::PostingOutcome outcome =
            dayshut::RunPosting(ctx, control, (choices & 16) != 0, progress);
        if (outcome.end == dayshut::PostingEnd::Complete &&
            outcome.control.FirstUnpostedInvoice != control.NextInvoiceRecord)
            __builtin_trap();
    } catch (const platform::RunTimeError&) {
    } catch (const platform::ProgramExit&) {
    }
    return 0;
}

// The vendor files as BUYBOOK reads them: VENDDEX.DAT loaded at start-up, then the order
// header's vendor look-up over VENDFILE.DAT and, when it finds nothing, the pick list
// paged forward and back (F2, F2, F1) before an account is typed into it.
// Input: a byte of choices, then VENDDEX.DAT, VENDFILE.DAT and the account typed, parted
// by fuzz::kFileSeparator.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "buybook/buybook_context.h"
#include "buybook/vendor_lookup.h"
#include "frame/store/data_store.h"
#include "fuzz/scratch.h"
#include "platform/headless_console.h"
#include "platform/runtime_error.h"

namespace {

// The pick list's keys: pages as the first byte chooses, then the account typed again
// (letters and digits only, the rest of the key script's syntax left out) and Enter,
// then Esc.
std::string PickKeys(unsigned choices, std::string_view account) {
    static const char* const kPaging[] = {"", "<F2>", "<F2><F2><F1>", "<F1><F2><F2><F2>"};
    std::string keys = kPaging[choices & 3];
    for (char c : account.substr(0, 14))
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == ' ') keys += c;
    return keys + "<ENTER><ESC>";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const unsigned choices = data[0];
    const auto files =
        fuzz::Files(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1), 3);
    fuzz::EmptyScratch();
    if ((choices & 4) == 0) fuzz::WriteScratchFile(buybook::kVendorIndexFileName, files[0]);
    fuzz::WriteScratchFile(buybook::kVendorFileName, files[1]);
    fuzz::InScratch here;
    platform::HeadlessOptions options;
    options.script = PickKeys(choices, files[2]);
    platform::HeadlessConsole console(options);
    buybook::BuybookContext ctx(console);
    try {
        buybook::LoadVendorIndex(ctx);
        const frame::RecordIndex& index = ctx.VendorIndex;
        if (index.NextRecordNumber - 1 > buybook::kVendorIndexCapacity) __builtin_trap();
        ctx.order.OrderHeader[1] = std::string(files[2].substr(0, 14));
        if (!buybook::LookUpVendor(ctx)) (void)buybook::PickVendor(ctx);
    } catch (const platform::RunTimeError&) {
    } catch (const platform::ProgramExit&) {
    }
    return 0;
}

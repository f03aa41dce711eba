// The purchase-order files as BUYBOOK reads them: ST-POCAP.DAT's count at start-up, the
// walk of the reports over slots 1 to the count (each header and its lines from
// ST-PONUM.DAT and ST-PODAT.DAT), the next order number taken from the last slot, and,
// as the first byte chooses, FILE MAINTENANCE's terminate, purge or erase over them.
// Input: a byte of choices, then ST-POCAP.DAT, ST-PONUM.DAT, ST-PODAT.DAT and the order
// number typed, parted by fuzz::kFileSeparator.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "buybook/buybook_context.h"
#include "buybook/order_files.h"
#include "buybook/order_maintenance.h"
#include "frame/store/data_store.h"
#include "frame/text/number_text.h"
#include "fuzz/scratch.h"
#include "platform/headless_console.h"
#include "platform/runtime_error.h"

namespace {

using namespace buybook;

// The maintenance keys: 0 none, 1 terminate the typed order, 2 purge, 3 erase all
// (behind the default confirmation password). Typed text keeps letters, digits and
// blanks only, the rest of the key script's syntax left out.
std::string MaintenanceKeys(unsigned choice, std::string_view number) {
    std::string typed;
    for (char c : number.substr(0, 14))
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == ' ') typed += c;
    switch (choice) {
        case 1:
            return "1<ENTER>" + typed + "<ENTER>Y<ENTER><ENTER><ESC>";
        case 2:
            return "2<ENTER>Y<ENTER><ENTER><ESC>";
        case 3:
            return "3<ENTER>Y<ENTER>QZV<ENTER><ENTER><ESC>";
        default:
            return "";
    }
}

void Read(BuybookContext& ctx, unsigned choices) {
    // Start-up: a count file that cannot be read is an empty order file.
    try {
        ctx.PurchaseOrderCount = LoadOrderCount(ctx.files);
    } catch (const platform::RunTimeError&) {
        ctx.PurchaseOrderCount = 0;
        ctx.files.closeAll();
        SaveOrderCount(ctx.files, 0);
    }
    if (ctx.PurchaseOrderCount < 0) __builtin_trap();
    OpenOrderLineFile(ctx.files);
    OpenOrderHeaderFile(ctx.files);
    // The slots the count names lie within the header file.
    if (ctx.PurchaseOrderCount > ctx.files.random(kOrderHeaderFile).recordCount()) __builtin_trap();
    // The reports' walk.
    for (int32_t slot = 1; slot <= ctx.PurchaseOrderCount; ++slot) {
        Order order;
        UnpackOrderHeader(ReadOrderHeader(ctx.files, slot), order);
        if (order.LineCount < 0 || order.LineCount > kLinesPerOrder) __builtin_trap();
        for (int n = 1; n <= order.LineCount; ++n)
            UnpackOrderLine(ReadOrderLine(ctx.files, slot, n), order.OrderLines[n]);
    }
    // The next order number of order entry.
    if (ctx.PurchaseOrderCount > 0) {
        Order last;
        UnpackOrderHeader(ReadOrderHeader(ctx.files, ctx.PurchaseOrderCount), last);
        (void)frame::ReadNumber(last.OrderHeader[2]);
    }
    if ((choices & 3) != 0) (void)OrderFileMaintenance(ctx);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const unsigned choices = data[0];
    const auto files =
        fuzz::Files(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1), 4);
    fuzz::EmptyScratch();
    if ((choices & 4) == 0) fuzz::WriteScratchFile(kOrderCountFileName, files[0]);
    fuzz::WriteScratchFile(kOrderHeaderFileName, files[1]);
    fuzz::WriteScratchFile(kOrderLineFileName, files[2]);
    fuzz::InScratch here;
    platform::HeadlessOptions options;
    options.script = MaintenanceKeys(choices & 3, files[3]);
    platform::HeadlessConsole console(options);
    BuybookContext ctx(console);
    try {
        Read(ctx, choices);
    } catch (const platform::RunTimeError&) {
    } catch (const platform::ProgramExit&) {
    }
    return 0;
}

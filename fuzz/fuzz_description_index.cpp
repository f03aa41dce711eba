// RANKLIST's description index as its reports read it: the sort state in DESCTOTL.DAT
// at start-up, then the description order walked over DESCDEX.DAT for a stock file of
// as many records as the first bytes say (the index is not built here: that runs the
// outside sort program).
// Input: two bytes for the stock index's next record number, then DESCTOTL.DAT and
// DESCDEX.DAT, parted by fuzz::kFileSeparator.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "frame/program.h"
#include "frame/store/data_store.h"
#include "fuzz/scratch.h"
#include "platform/headless_console.h"
#include "platform/runtime_error.h"
#include "ranklist/description_index.h"
#include "ranklist/ranklist_program.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const int32_t next = 1 + (data[0] | (data[1] << 8)) % frame::kStockIndexCapacity;
    const auto files =
        fuzz::Files(std::string_view(reinterpret_cast<const char*>(data + 2), size - 2), 2);
    fuzz::EmptyScratch();
    fuzz::WriteScratchFile("DESCTOTL.DAT", files[0]);
    fuzz::WriteScratchFile("DESCDEX.DAT", files[1]);
    fuzz::InScratch here;
    static const frame::ProgramHooks hooks = ranklist::MakeProgram();
    platform::HeadlessConsole console(platform::HeadlessOptions{});
    const std::unique_ptr<frame::Context> context = hooks.makeContext(console);
    ranklist::RankContext& rc = ranklist::Ranks(*context);
    try {
        rc.stockIndex.NextRecordNumber = next;
        rc.stockIndex.entries.assign(static_cast<size_t>(next), 0);
        for (int32_t i = 1; i < next; ++i) rc.stockIndex.entries[i] = i;
        ranklist::ReadSortState(rc);
        rc.sort.IndexLine = rc.sort.SortedDescriptionLine;
        (void)ranklist::IndexNeedsBuilding(rc);
        ranklist::OpenDescriptionIndex(rc);
        if (rc.sort.DescriptionIndexMissing == 0) {
            ranklist::DescriptionWalk walk(rc);
            for (int pass = 0; pass < 2; ++pass) {
                while (walk.Next())
                    if (walk.Record() < 0 || walk.Record() >= next) __builtin_trap();
                walk.Restart();
            }
        }
    } catch (const platform::RunTimeError&) {
    }
    return 0;
}

// The record index loaded from a fuzzed STOCKDEX.DAT and searched over a fuzzed
// STOCKNUM.DAT. The input is the index text, a NUL, the stock-number file's bytes, a
// NUL and the key searched for.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "frame/data/stock_files.h"
#include "frame/data/stock_index.h"
#include "frame/store/data_store.h"
#include "fuzz/scratch.h"
#include "platform/runtime_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto pieces =
        fuzz::Pieces(std::string_view(reinterpret_cast<const char*>(data), size), 3);
    fuzz::EmptyScratch();
    fuzz::WriteScratchFile("STOCKDEX.DAT", pieces[0]);
    fuzz::WriteScratchFile("STOCKNUM.DAT", pieces[1]);
    frame::DataStore files(fuzz::ScratchDirectory());
    try {
        const frame::RecordIndex index =
            frame::LoadRecordIndex(files, "STOCKDEX.DAT", frame::kStockIndexCapacity);
        if (index.entries.size() != static_cast<size_t>(index.NextRecordNumber)) __builtin_trap();
        auto& numbers =
            files.openRandom(frame::kStockNumberFile, "STOCKNUM.DAT", frame::kStockNumberLength);
        frame::StockSearch search;
        const int32_t found = frame::FindKey(
            index, pieces[2], frame::kStockNumberLength,
            [&](int32_t record) { return numbers.read(record); }, search);
        if (found != 0 && search.StockFoundFlag == 0) __builtin_trap();
        if (search.IndexPosition < 0 || search.IndexPosition > index.NextRecordNumber)
            __builtin_trap();
    } catch (const platform::RunTimeError&) {
    }
    return 0;
}

// The scanner download as the till reads it back: DEFAULT.DAT line by line, then the
// pairs of stock number and quantity.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "frame/store/data_store.h"
#include "fuzz/scratch.h"
#include "platform/runtime_error.h"
#include "tillslip/item_lookup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::WriteScratchFile("DEFAULT.DAT",
                           std::string_view(reinterpret_cast<const char*>(data), size));
    frame::DataStore files(fuzz::ScratchDirectory());
    std::vector<std::string> lines;
    try {
        auto& in = files.openSequential(4, "DEFAULT.DAT", frame::SequentialFile::Mode::Input);
        try {
            for (;;) lines.push_back(in.readWholeLine());
        } catch (const platform::RunTimeError& e) {
            if (e.code() != platform::err::InputPastEnd) throw;
        }
        files.close(4);
        const auto pairs = tillslip::ReadScannerPairs(lines);
        if (pairs.size() > lines.size()) __builtin_trap();
    } catch (const platform::RunTimeError&) {
    }
    return 0;
}

// The redo log's replay at start-up over a fuzzed JOURNAL.DAT in a scratch directory.
// The first byte picks the form: the log's bytes as they stand, or (odd) the rest taken
// as entry payloads, each a 2-byte length and that many bytes, each sealed with its length,
// checksum and commit mark so that the effects themselves are tried, not only the checksum.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "frame/store/data_store.h"
#include "frame/store/journal.h"
#include "fuzz/scratch.h"
#include "platform/runtime_error.h"

namespace {

void Put(std::string& out, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

std::string Sealed(std::string_view payload) {
    std::string covered;
    Put(covered, payload.size(), 4);
    covered += payload;
    std::string entry = "SHJ2" + covered;
    Put(entry, frame::store::Xxh64(covered), 8);
    return entry + "SHJC";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string log;
    if (data[0] & 1) {
        while (!rest.empty()) {
            size_t length = static_cast<unsigned char>(rest[0]);
            if (rest.size() > 1)
                length |= static_cast<size_t>(static_cast<unsigned char>(rest[1])) << 8;
            rest.remove_prefix(std::min<size_t>(2, rest.size()));
            length = std::min(length, rest.size());
            log += Sealed(rest.substr(0, length));
            rest.remove_prefix(length);
        }
    } else {
        log = rest;
    }
    fuzz::EmptyScratch();
    fuzz::WriteScratchFile("STOCKNUM.DAT", "A           B           ");
    fuzz::WriteScratchFile("JOURNAL.DAT", log);
    try {
        frame::DataStore files(fuzz::ScratchDirectory());
        files.replayJournal();
        // The store goes on working after the replay.
        files.beginOperation();
        files.openRandom(1, "STOCKNUM.DAT", 12).write(3, "C           ");
        files.commitOperation();
        files.close(1);
    } catch (const platform::RunTimeError&) {
    }
    return 0;
}

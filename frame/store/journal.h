#pragma once
// The entries of the redo log JOURNAL.DAT. One entry is one committed operation:
//
//   "SHJ2"  u32 payload length  payload  u64 checksum  "SHJC" (the commit mark)
//
// The checksum is XXH64 (seed 0) of the length and the payload: eight bytes a step in
// four lanes, where a bulk operation's entry of megabytes would take milliseconds one
// byte at a time. Entries of the first form, "SHJE" with a 64-bit FNV-1a checksum of the
// same bytes, written by earlier builds, are still read, so a log one of them left replays.
// The payload is a u32 effect count and the effects in the order they were made:
//
//   u8 kind  u16 name length  name  u64 position  u64 data length  data
//
// Every effect is absolute, so applying an entry twice gives what applying it once does:
// a record write puts its bytes at a position (a gap before it filled with blanks), a
// whole file replaces the file, an append first cuts the file back to the length it had
// before the append, a removal removes. Numbers are little-endian.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace frame::store {

struct Effect {
    enum class Kind : uint8_t { Write = 1, WholeFile = 2, Append = 3, Remove = 4 };
    Kind kind;
    std::string name;
    int64_t position = 0;  // Write: the byte offset; Append: the length before the append
    std::string data;
};

uint64_t Fnv64(std::string_view bytes, uint64_t hash = 14695981039346656037ull);
uint64_t Xxh64(std::string_view bytes);

std::string EncodeEntry(const std::vector<Effect>& effects);

// The committed entries from the start of the log. Reading stops at the first entry
// that is torn (short), fails its checksum or lacks its commit mark; validBytes says
// where the good entries end. `damaged` tells an entry that is whole and carries its
// commit mark but fails its checksum (bytes changed on the disk) from a torn one.
struct DecodedLog {
    std::vector<std::vector<Effect>> entries;
    size_t validBytes = 0;
    bool damaged = false;
};
DecodedLog DecodeLog(std::string_view log);

}  // namespace frame::store

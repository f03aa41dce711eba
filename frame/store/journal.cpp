/*
 * Turns a list of effects into the bytes of one log entry and reads a log back into such lists.
 * EncodeEntry lays down the marks, length, payload and checksum; DecodeLog walks the log from its
 * first byte, tests the same parts and hands the payload to DecodePayload. Both directions rely on
 * the same field order and widths, so a change to one needs the matching change to the other. No
 * file is touched here: bytes come in and go out as strings.
 */
#include "frame/store/journal.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>

namespace frame::store {

namespace {

constexpr std::string_view kEntryMark = "SHJ2";
constexpr std::string_view kFirstFormMark = "SHJE";  // FNV-1a checksum
constexpr std::string_view kCommitMark = "SHJC";
constexpr size_t kHeader = 8;    // mark + payload length
constexpr size_t kTrailer = 12;  // checksum + commit mark

// Appends the low bytes of v, lowest first: 258 in two bytes becomes 02 01. Higher bits are
// dropped silently, so v has to fit the width.
void Put(std::string& out, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Reads little-endian numbers and byte runs from a bounded buffer.
struct Reader {
    std::string_view b;
    size_t pos = 0;
    // Goes false at the first read that asks for more than is left and stays so, which lets a
    // caller read several values and test once.
    bool ok = true;
    uint64_t get(int bytes) {
        if (b.size() - pos < static_cast<size_t>(bytes)) {
            ok = false;
            return 0;
        }
        uint64_t v = 0;
        for (int i = 0; i < bytes; ++i)
            v |= static_cast<uint64_t>(static_cast<unsigned char>(b[pos + i])) << (8 * i);
        pos += bytes;
        return v;
    }
    std::string take(uint64_t n) {
        // n is read from the log and may be near 2^64. Comparing it with what is left avoids the
        // overflow that pos + n could have, and pos never passes b.size(), so the subtraction
        // cannot wrap.
        if (b.size() - pos < n) {
            ok = false;
            return {};
        }
        std::string s(b.substr(pos, n));
        pos += n;
        return s;
    }
};

std::optional<std::vector<Effect>> DecodePayload(std::string_view payload) {
    Reader r{payload};
    uint64_t count = r.get(4);
    std::vector<Effect> effects;
    // count is read from the entry, so no memory is reserved by it, and the first short read ends
    // the loop.
    for (uint64_t i = 0; r.ok && i < count; ++i) {
        Effect e;
        uint64_t kind = r.get(1);
        // A failed get gives 0, which is refused here too because kinds start at 1.
        if (kind < 1 || kind > 4) return std::nullopt;
        e.kind = static_cast<Effect::Kind>(kind);
        e.name = r.take(r.get(2));
        e.position = static_cast<int64_t>(r.get(8));
        e.data = r.take(r.get(8));
        // A position no file offset can hold, or whose end cannot, is not one the store
        // wrote: the entry is refused whole, as a damaged one is.
        if (r.ok &&
            (e.position < 0 || e.data.size() > static_cast<uint64_t>(INT64_MAX - e.position)))
            return std::nullopt;
        if (r.ok) effects.push_back(std::move(e));
    }
    // Bytes left over after the last effect refuse the payload just as missing ones do.
    if (!r.ok || r.pos != payload.size()) return std::nullopt;
    return effects;
}

}  // namespace

// The xor comes before the multiplication, as FNV-1a has it. DecodeLog checks entries of the first
// form with this, so its result must not change. Passing an earlier result as hash carries it on
// over further bytes.
uint64_t Fnv64(std::string_view bytes, uint64_t hash) {
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

namespace {

constexpr uint64_t kPrime1 = 0x9E3779B185EBCA87ull;
constexpr uint64_t kPrime2 = 0xC2B2AE3D27D4EB4Full;
constexpr uint64_t kPrime3 = 0x165667B19E3779F9ull;
constexpr uint64_t kPrime4 = 0x85EBCA77C2B2AE63ull;
constexpr uint64_t kPrime5 = 0x27D4EB2F165667C5ull;

// memcpy because p may have any alignment; the swap gives the same checksum on hosts of either
// byte order.
uint64_t Load64(const char* p) {
    uint64_t v;
    std::memcpy(&v, p, sizeof v);
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
    return v;
}

uint64_t Load32(const char* p) {
    uint32_t v;
    std::memcpy(&v, p, sizeof v);
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap32(v);
    return v;
}

uint64_t Round(uint64_t lane, uint64_t word) {
    return std::rotl(lane + word * kPrime2, 31) * kPrime1;
}

uint64_t Merge(uint64_t hash, uint64_t lane) { return (hash ^ Round(0, lane)) * kPrime1 + kPrime4; }

}  // namespace

// Whole 32-byte blocks go through the four lanes, and the rest in steps of 8, 4 and 1 bytes. For
// 45 bytes that is one block, one step of 8, one of 4 and one of 1. Input under 32 bytes skips the
// lanes.
uint64_t Xxh64(std::string_view bytes) {
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    uint64_t hash;
    if (bytes.size() >= 32) {
        uint64_t lane1 = kPrime1 + kPrime2, lane2 = kPrime2, lane3 = 0, lane4 = 0 - kPrime1;
        for (; end - p >= 32; p += 32) {
            lane1 = Round(lane1, Load64(p));
            lane2 = Round(lane2, Load64(p + 8));
            lane3 = Round(lane3, Load64(p + 16));
            lane4 = Round(lane4, Load64(p + 24));
        }
        hash =
            std::rotl(lane1, 1) + std::rotl(lane2, 7) + std::rotl(lane3, 12) + std::rotl(lane4, 18);
        hash = Merge(Merge(Merge(Merge(hash, lane1), lane2), lane3), lane4);
    } else {
        hash = kPrime5;
    }
    hash += bytes.size();
    for (; end - p >= 8; p += 8)
        hash = std::rotl(hash ^ Round(0, Load64(p)), 27) * kPrime1 + kPrime4;
    if (end - p >= 4) {
        hash = std::rotl(hash ^ (Load32(p) * kPrime1), 23) * kPrime2 + kPrime3;
        p += 4;
    }
    for (; p < end; ++p)
        hash = std::rotl(hash ^ (static_cast<unsigned char>(*p) * kPrime5), 11) * kPrime1;
    // A multiplication carries only upwards, so the shifts bring the high bits down into the low
    // ones.
    hash ^= hash >> 33;
    hash *= kPrime2;
    hash ^= hash >> 29;
    hash *= kPrime3;
    hash ^= hash >> 32;
    return hash;
}

std::string EncodeEntry(const std::vector<Effect>& effects) {
    // Built in one piece of its final size: a bulk operation's entry holds megabytes.
    size_t payloadSize = 4;
    // The sum is also written as the payload length, so it must agree with the loop below byte for
    // byte. One effect with a 1-byte name and 3 data bytes gives 4 + 23 = 27, and an entry of 47
    // bytes.
    for (const Effect& e : effects) payloadSize += 1 + 2 + e.name.size() + 8 + 8 + e.data.size();
    std::string entry;
    entry.reserve(kHeader + payloadSize + kTrailer);
    entry += kEntryMark;
    Put(entry, payloadSize, 4);
    Put(entry, effects.size(), 4);
    for (const Effect& e : effects) {
        Put(entry, static_cast<uint8_t>(e.kind), 1);
        Put(entry, e.name.size(), 2);
        entry += e.name;
        Put(entry, static_cast<uint64_t>(e.position), 8);
        Put(entry, e.data.size(), 8);
        entry += e.data;
    }
    // Taken before the checksum itself is appended; DecodeLog sums the same range, from the length
    // to the end of the payload.
    uint64_t sum = Xxh64(std::string_view(entry).substr(kEntryMark.size()));
    Put(entry, sum, 8);
    entry += kCommitMark;
    return entry;
}

DecodedLog DecodeLog(std::string_view log) {
    DecodedLog out;
    size_t pos = 0;
    while (log.size() - pos >= kHeader + kTrailer) {
        const std::string_view mark = log.substr(pos, kEntryMark.size());
        if (mark != kEntryMark && mark != kFirstFormMark) break;
        Reader header{log.substr(pos + kEntryMark.size(), 4)};
        uint64_t length = header.get(4);
        // The loop condition keeps this subtraction from wrapping. A length that runs past the end
        // of the log means a torn entry, so damaged stays false.
        if (log.size() - pos - kHeader - kTrailer < length) break;
        std::string_view covered = log.substr(pos + kEntryMark.size(), 4 + length);
        Reader trailer{log.substr(pos + kHeader + length, kTrailer)};
        uint64_t sum = trailer.get(8);
        const bool committed =
            log.substr(pos + kHeader + length + 8, kCommitMark.size()) == kCommitMark;
        // Tested before the checksum, so that an entry without its commit mark counts as torn and
        // not as damaged.
        if (!committed) break;
        if (sum != (mark == kEntryMark ? Xxh64(covered) : Fnv64(covered))) {
            // Whole and committed, yet not what was written: damaged on the disk.
            out.damaged = true;
            break;
        }
        auto effects = DecodePayload(log.substr(pos + kHeader, length));
        if (!effects) break;
        out.entries.push_back(std::move(*effects));
        // Only an accepted entry gets here, so validBytes stays at the end of the last good one.
        // Two entries of 47 bytes and then a torn one leave it at 94.
        pos += kHeader + length + kTrailer;
        out.validBytes = pos;
    }
    return out;
}

}  // namespace frame::store

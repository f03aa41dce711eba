// The terminal key decoder over bytes arriving in bursts at fuzzed times: each burst is
// one byte of delay (ms) followed by a length byte and that many bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    platform::KeyDecoder decoder(data[0] % 200);
    int64_t now = 0;
    size_t pos = 1;
    while (pos < size) {
        now += data[pos++];
        size_t length = pos < size ? data[pos++] % 32 : 0;
        if (length > size - pos) length = size - pos;
        decoder.feed(std::string_view(reinterpret_cast<const char*>(data + pos), length), now);
        pos += length;
        int guard = 0;
        while (decoder.next(now)) {
            if (++guard > 10000) __builtin_trap();  // bytes fed cannot give more keys
        }
        const int wait = decoder.pendingMs(now);
        if (wait < -1) __builtin_trap();
    }
    // Time passes with nothing more: everything waiting resolves.
    now += 1000;
    int guard = 0;
    while (decoder.next(now))
        if (++guard > 10000) __builtin_trap();
    if (decoder.pendingMs(now) > 0) __builtin_trap();
    return 0;
}

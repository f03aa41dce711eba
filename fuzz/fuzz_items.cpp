// The sequential-item readers and the number reading of number text, over any text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "frame/text/items.h"
#include "frame/text/number_text.h"
#include "platform/runtime_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        (void)frame::ReadNumber(text);
    } catch (const platform::RunTimeError&) {
    }
    try {
        (void)frame::ReadSingle(text);
    } catch (const platform::RunTimeError&) {
    }
    // A file read the way the programs read theirs: the first byte picks the mix of
    // text items, number items and whole lines.
    const unsigned mix = size > 0 ? data[0] : 0;
    size_t pos = 0;
    for (unsigned step = 0; pos <= text.size(); ++step) {
        const size_t before = pos;
        bool more = false;
        try {
            switch ((mix >> (2 * (step % 4))) & 3) {
                case 0:
                    more = frame::ParseTextItem(text, pos).has_value();
                    break;
                case 1:
                    more = frame::ParseNumberItem(text, pos).has_value();
                    break;
                case 2: {
                    double value = 0;
                    more = frame::ParseNumberItem(text, pos, value);
                    break;
                }
                default:
                    more = frame::ParseWholeLine(text, pos).has_value();
                    break;
            }
        } catch (const platform::RunTimeError&) {
            // A number beyond the double range: the item is still taken.
            more = pos > before;
        }
        (void)frame::AtLastItem(text, pos);
        if (!more) break;
        if (pos <= before || pos > text.size()) __builtin_trap();  // every item moves on
    }
    return 0;
}

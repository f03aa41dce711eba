// The key-script notation of headless runs.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        size_t last = 0;
        for (const platform::ScriptEvent& e : platform::ParseKeyScript(text)) {
            // Ends are offsets into the script text: each must be at or past the one before and
            // within the text, so equal ends pass but a step back traps.
            if (e.end < last || e.end > text.size()) __builtin_trap();
            last = e.end;
        }
    } catch (const platform::KeyScriptError&) {
    }
    return 0;
}

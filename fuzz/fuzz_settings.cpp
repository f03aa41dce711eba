// DATA.SET with its three item groups, read at start-up by every program.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "frame/context.h"
#include "frame/startup.h"
#include "fuzz/scratch.h"
#include "platform/headless_console.h"
#include "platform/runtime_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The programs read DATA.SET from the current directory: the scratch one for the
    // read, the fuzzer's own again after it (it writes its corpus by relative names).
    static const std::filesystem::path home = std::filesystem::current_path();
    fuzz::WriteScratchFile("DATA.SET", std::string_view(reinterpret_cast<const char*>(data), size));
    platform::HeadlessOptions options;
    platform::HeadlessConsole console(options);
    std::filesystem::current_path(fuzz::ScratchDirectory());
    {
        frame::Context ctx(console);
        frame::SettingsTraps traps;
        try {
            frame::LoadSystemSettings(ctx, &traps);
        } catch (const platform::RunTimeError&) {
        }
    }
    std::filesystem::current_path(home);
    return 0;
}

#pragma once
// A program context working in a fresh temporary data directory: the directory is
// made the current one (the data files are opened by plain names) for the fixture's
// life, and the console is headless.
#include <unistd.h>

#include <climits>
#include <memory>
#include <string>

#include "frame/context.h"
#include "platform/headless_console.h"
#include "tests/support/scenario.h"

namespace datatest {

class InDataDir {
  public:
    explicit InDataDir(const std::string& path) {
        char buffer[PATH_MAX];
        if (::getcwd(buffer, sizeof buffer)) old_ = buffer;
        if (::chdir(path.c_str()) != 0) throw std::runtime_error("chdir " + path);
    }
    ~InDataDir() {
        if (!old_.empty()) (void)::chdir(old_.c_str());
    }

  private:
    std::string old_;
};

struct DataContext {
    scenario::DataDir dir;
    InDataDir here{dir.path()};
    platform::HeadlessConsole console{platform::HeadlessOptions{}};
    frame::Context ctx{console};
};

// Little-endian 16-bit record bytes.
inline std::string Le16(int value) {
    auto v = static_cast<uint16_t>(static_cast<int16_t>(value));
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

}  // namespace datatest

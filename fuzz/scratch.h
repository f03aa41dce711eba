#pragma once
// A scratch data directory for the fuzz targets that read files: made once per process,
// emptied before each input, and files written into it as the input gives them. File
// sizes are held to a few megabytes so that a hostile length makes a write fail (as a
// full disk does) instead of filling the disk.
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// Memory-backed when the machine has it: the store syncs what it writes, and syncs on a
// disk would make each input take milliseconds.
inline std::filesystem::path ScratchParent() {
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec)) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

inline const std::string& ScratchDirectory() {
    static const std::string dir = [] {
        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit {};
        limit.rlim_cur = limit.rlim_max = 8 << 20;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::string pattern = (ScratchParent() / "shelvio_fuzz_XXXXXX").string();
        if (!::mkdtemp(pattern.data())) ::abort();
        // Kept apart from `dir`, which is gone by the time exit handlers run.
        static const std::string* removed = new std::string(pattern);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(*removed, ec);
        });
        return pattern;
    }();
    return dir;
}

// The scratch directory with nothing in it.
inline const std::string& EmptyScratch() {
    const std::string& dir = ScratchDirectory();
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        std::filesystem::remove_all(entry.path());
    return dir;
}

inline void WriteScratchFile(std::string_view name, std::string_view bytes) {
    std::ofstream out(std::filesystem::path(ScratchDirectory()) / name, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The input cut into pieces at each NUL byte (at most `count` pieces; the last one takes
// the rest, NULs included).
inline std::vector<std::string_view> Pieces(std::string_view input, size_t count) {
    std::vector<std::string_view> out;
    while (out.size() + 1 < count) {
        size_t cut = input.find('\0');
        if (cut == std::string_view::npos) break;
        out.push_back(input.substr(0, cut));
        input.remove_prefix(cut + 1);
    }
    out.push_back(input);
    while (out.size() < count) out.push_back({});
    return out;
}

// The input cut into `count` files at each kFileSeparator, for targets whose files hold
// binary fields (where a NUL is an ordinary byte). Missing pieces are empty; the last
// one takes the rest.
inline constexpr std::string_view kFileSeparator = "~~~~";
inline std::vector<std::string_view> Files(std::string_view input, size_t count) {
    std::vector<std::string_view> out;
    while (out.size() + 1 < count) {
        size_t cut = input.find(kFileSeparator);
        if (cut == std::string_view::npos) break;
        out.push_back(input.substr(0, cut));
        input.remove_prefix(cut + kFileSeparator.size());
    }
    out.push_back(input);
    while (out.size() < count) out.push_back({});
    return out;
}

// The programs read their files from the current directory: the scratch directory
// while an input is read, the fuzzer's own again after it (it writes its corpus and
// crash files by relative names).
class InScratch {
  public:
    InScratch() : home_(std::filesystem::current_path()) {
        std::filesystem::current_path(ScratchDirectory());
    }
    ~InScratch() { std::filesystem::current_path(home_); }
    InScratch(const InScratch&) = delete;
    InScratch& operator=(const InScratch&) = delete;

  private:
    std::filesystem::path home_;
};

}  // namespace fuzz

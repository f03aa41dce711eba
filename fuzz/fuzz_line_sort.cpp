// The outside sort programs (keysift, rowsift) over a fuzzed TEMP.DAT: their one line
// sort, as each runs it in the data directory, then the sorted file read back.
// Input: a byte for the key columns (0 the whole line, as keysift sorts; else that many
// columns, rowsift sorts by 19), then TEMP.DAT.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "fuzz/scratch.h"
#include "tools/sort/line_sort.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t width = data[0] == 0 ? std::string::npos : data[0];
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    fuzz::EmptyScratch();
    fuzz::WriteScratchFile("TEMP.DAT", bytes);
    fuzz::InScratch here;
    linesort::SortJob job{"fuzz", "TEMP.DAT", "TEMP.DAT", "TEMP.DAT.SORT"};
    job.keyColumns = width;
    if (linesort::SortLines(job) != 0) return 0;
    std::ifstream in("TEMP.DAT", std::ios::binary);
    const std::string sorted((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
    // The same lines, in key order, each ending in CR LF.
    std::vector<std::string> before = linesort::Lines(bytes);
    const std::vector<std::string> after = linesort::Lines(sorted);
    if (before.size() != after.size()) __builtin_trap();
    if (!sorted.empty() && sorted.compare(sorted.size() - 2, 2, "\r\n") != 0) __builtin_trap();
    for (size_t i = 1; i < after.size(); ++i)
        if (std::string_view(after[i]).substr(0, width) <
            std::string_view(after[i - 1]).substr(0, width))
            __builtin_trap();
    std::vector<std::string> copy = after;
    std::sort(before.begin(), before.end());
    std::sort(copy.begin(), copy.end());
    if (before != copy) __builtin_trap();
    return 0;
}

// Reading a headless key script: the time from handing the script text to the headless
// console to its first key, for scripts holding the keys of 1,000 and 4,000 new stock
// items (about 120 and 480 KB, written as one line, as the scenario tests write them).
// The second should take about four times the first.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "platform/headless_console.h"

namespace {

// The keys of n stock items entered one after the other on STOCKPAD's entry form.
std::string ItemScript(int n) {
    std::string s;
    char number[16];
    for (int i = 0; i < n; ++i) {
        std::snprintf(number, sizeof number, "ITEM-%05d", i);
        s += number;
        s += "<Enter>CLAW HAMMER<Enter>16 OZ<Enter>12<Enter>7.5<Enter>12.99<Enter>";
        s += "<Enter>1<Enter><Enter><Enter>1.5<Enter><F10>";
    }
    s += "<Esc>";
    return s;
}

void BM_KeyScriptToFirstKey(benchmark::State& state) {
    const std::string script = ItemScript(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        platform::HeadlessOptions o;
        o.script = script;
        platform::HeadlessConsole console(std::move(o));
        benchmark::DoNotOptimize(console.waitKey(-1));
    }
    state.counters["script_kb"] = static_cast<double>(script.size()) / 1024.0;
    state.counters["keys"] =
        benchmark::Counter(static_cast<double>(platform::ParseKeyScript(script).size()),
                           benchmark::Counter::kDefaults);
}
BENCHMARK(BM_KeyScriptToFirstKey)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

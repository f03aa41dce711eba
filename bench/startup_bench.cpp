// Start-up to the master menu over a store of 20,000 items (what `mkstore DIR 20000`
// writes): a program run headless as a child process with the key script "<Esc>",
// from the spawn to its exit. The banner and the other waits of the start-up run on the
// headless console's virtual clock, so the figure is the real work: exec, directory
// lock, DATA.SET, password files, the 20,000-entry index, totals, departments, menu.
// BM_StartUpCpu runs each program over an empty store and over the 20,000-item store in
// turn and reports the CPU time of each start (the child's user + system time) and the
// ratio of the two.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frame/default_setup.h"
#include "tools/synthetic/synthetic_store.h"

namespace {

constexpr int kItems = 20000;

struct Store {
    std::string root, dir, keys;
    explicit Store(int items) {
        char pattern[] = "/tmp/shelvio-startup-bench-XXXXXX";
        if (!::mkdtemp(pattern)) std::abort();
        root = pattern;
        dir = root + "/data";
        keys = root + "/keys.txt";
        std::filesystem::create_directory(dir);
        // The same two steps as tools/mkstore.
        frame::WriteDefaultSetup(dir, false);
        synthetic::WriteSyntheticStore(dir, items, 1);
        std::ofstream(keys) << "<Esc>";
    }
    ~Store() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
};

Store& TheStore() {
    static Store store(kItems);
    return store;
}

Store& EmptyStore() {
    static Store store(0);
    return store;
}

// One headless run of the program in the store's directory; its exit status. cpuMs, when
// given, gets the CPU time the run used.
int RunOnce(const Store& s, const std::string& program, double* cpuMs = nullptr) {
    const std::string exe = std::string(SHELVIO_BIN) + "/" + program;
    std::vector<std::string> env = {"TERM=xterm-256color", "SHELVIO_KEYS=" + s.keys,
                                    "SHELVIO_NOW=2024-03-15T09:30:00", "PATH=/usr/bin:/bin"};
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string arg0 = exe;
    char* argv[] = {arg0.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, s.dir.c_str());
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return -1;
    auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    if (cpuMs) *cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_StartUpToMenu(benchmark::State& state, const char* program) {
    Store& s = TheStore();
    for (auto _ : state) {
        if (RunOnce(s, program) != 0) {
            state.SkipWithError("the program did not end with status 0");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK_CAPTURE(BM_StartUpToMenu, buybook, "buybook")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_StartUpToMenu, margstat, "margstat")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_StartUpToMenu, stockpad, "stockpad")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_StartUpCpu(benchmark::State& state, const char* program) {
    Store& full = TheStore();
    Store& empty = EmptyStore();
    double emptyMs = 0, fullMs = 0;
    for (auto _ : state) {
        double a = 0, b = 0;
        if (RunOnce(empty, program, &a) != 0 || RunOnce(full, program, &b) != 0) {
            state.SkipWithError("the program did not end with status 0");
            break;
        }
        emptyMs += a;
        fullMs += b;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["cpu_empty_ms"] = emptyMs / n;
    state.counters["cpu_full_ms"] = fullMs / n;
    state.counters["ratio"] = emptyMs > 0 ? fullMs / emptyMs : 0;
}
BENCHMARK_CAPTURE(BM_StartUpCpu, buybook, "buybook")->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK_CAPTURE(BM_StartUpCpu, margstat, "margstat")->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK_CAPTURE(BM_StartUpCpu, stockpad, "stockpad")->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK_CAPTURE(BM_StartUpCpu, tillslip, "tillslip")->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

BENCHMARK_MAIN();

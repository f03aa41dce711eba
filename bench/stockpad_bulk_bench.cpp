// The bulk changes of STOCKPAD over a store of 20,000 items, each run as the real program
// headless (a child process with a key script): a markup run (kinds 1 and 3, hard copy
// off) and a month close, each one journaled operation. Beside them the start and end of
// the program alone, and the floor of the work: every touched record read and written
// once in one journaled operation (stock records; stock and history records for the
// close), in process.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frame/default_setup.h"
#include "frame/store/data_store.h"
#include "tools/synthetic/synthetic_store.h"

namespace {

constexpr int kItems = 20000;

struct Store {
    std::string root, dir;
    Store() {
        char pattern[] = "/tmp/shelvio-bulk-bench-XXXXXX";
        if (!::mkdtemp(pattern)) std::abort();
        root = pattern;
        dir = root + "/data";
        std::filesystem::create_directory(dir);
        frame::WriteDefaultSetup(dir, false);
        synthetic::WriteSyntheticStore(dir, kItems, 1);
    }
    ~Store() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
};

Store& TheStore() {
    static Store store;
    return store;
}

// One headless run of STOCKPAD with the keys; its exit status.
int RunStockpad(const Store& s, const std::string& keys) {
    const std::string script = s.root + "/keys.txt";
    std::ofstream(script) << keys;
    const std::string exe = std::string(SHELVIO_BIN) + "/stockpad";
    std::vector<std::string> env = {"TERM=xterm-256color", "SHELVIO_KEYS=" + script,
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
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_Run(benchmark::State& state, const char* keys) {
    Store& s = TheStore();
    for (auto _ : state)
        if (RunStockpad(s, keys) != 0) state.SkipWithError("the program did not end with 0");
}

// The program's start and end alone, to be taken off the runs below.
BENCHMARK_CAPTURE(BM_Run, StartAndEnd, "<Esc>")->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Run, MarkupKinds1And3,
                  "<Down><Down><Down><Down><Enter>10<Enter>1.01<Enter>12<Enter>1.01<Enter>"
                  "<F10><F1><Sync><Esc><Esc>")
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Run, MonthClose,
                  "<Down><Down><Down><Down><Down><Down><Enter>2OK<Enter><Esc><Esc>")
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// The floor: each record of the files read and written once, one operation, one commit.
void BM_Floor(benchmark::State& state) {
    Store& s = TheStore();
    char here[PATH_MAX];
    if (!::getcwd(here, sizeof here)) std::abort();
    if (::chdir(s.dir.c_str()) != 0) std::abort();
    {
        frame::DataStore files;
        frame::RandomFile& stock = files.openRandom(2, "STOCKDAT.DAT", 200);
        frame::RandomFile& history = files.openRandom(7, "SHISTORY.DAT", 72);
        const bool withHistory = state.range(0) == 1;
        for (auto _ : state) {
            frame::Operation operation(files);
            for (int32_t r = 1; r <= kItems; ++r) {
                stock.write(r, stock.read(r));
                if (withHistory) history.write(r, history.read(r));
            }
            operation.commit();
            files.checkpoint();
        }
        files.closeAll();
    }
    if (::chdir(here) != 0) std::abort();
}
BENCHMARK(BM_Floor)->Arg(0)->Arg(1)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

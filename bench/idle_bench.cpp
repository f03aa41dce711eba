// An idle program waiting for a key on the terminal console must use no CPU: termdemo
// runs on a pseudo-terminal of our own and its CPU time over a second of waiting is
// reported (counter cpu_ms; the goal is 0).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

// posix_spawn takes the environment as an argument, and POSIX leaves this declaration to the
// program.
extern char** environ;

namespace {

// utime + stime of a process in milliseconds.
double CpuMs(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The second field is the program name in parentheses and may itself hold spaces or
    // parentheses, so counting starts after the last one.
    auto close = all.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream rest(all.substr(close + 2));
    std::string field;
    long utime = 0, stime = 0;
    // Skipping ") " lands on field 3, hence the start at 3; fields 14 and 15 are user and system
    // time in clock ticks.
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::stol(field);
        if (i == 15) stime = std::stol(field);
    }
    // At 100 ticks a second one tick is 10 ms, so smaller use can show as 0.
    return 1000.0 * static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// Reads what the program writes until text shows (or two seconds pass).
bool ReadUntil(int master, const std::string& text) {
    // Output is collected across reads because the text may arrive split. The 50 ms poll lets the
    // deadline be checked while nothing arrives.
    std::string seen;
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (std::chrono::steady_clock::now() < end) {
        pollfd p{master, POLLIN, 0};
        if (poll(&p, 1, 50) > 0) {
            char buf[4096];
            ssize_t n = read(master, buf, sizeof buf);
            if (n > 0) seen.append(buf, static_cast<size_t>(n));
            if (seen.find(text) != std::string::npos) return true;
        }
    }
    return false;
}

void BM_IdleKeyWaitCpu(benchmark::State& state) {
    int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        state.SkipWithError("no pseudo-terminal");
        return;
    }
    // 25 rows by 80 columns, set before the program starts so that it finds the size in place.
    winsize ws{25, 80, 0, 0};
    ioctl(master, TIOCSWINSZ, &ws);
    const std::string slave = ptsname(master);
    const std::string exe = std::string(SHELVIO_BIN) + "/termdemo";
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, slave.c_str(), O_RDWR, 0);
    posix_spawn_file_actions_adddup2(&fa, 0, 1);
    // The child must not hold the master side of its own terminal open.
    posix_spawn_file_actions_addclose(&fa, master);
    unsetenv("SHELVIO_KEYS");
    std::string arg0 = exe;
    char* argv[] = {arg0.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawn(&pid, exe.c_str(), &fa, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&fa);
    // Waiting for the first screen keeps start-up work out of the measured second.
    if (rc != 0 || !ReadUntil(master, "DEMO")) {
        state.SkipWithError("termdemo did not start");
        // Only a started child is killed: kill with pid 0 would signal this whole process group.
        if (rc == 0) kill(pid, SIGKILL), waitpid(pid, nullptr, 0);
        close(master);
        return;
    }
    double cpu = 0;
    for (auto _ : state) {
        const double before = CpuMs(pid);
        std::this_thread::sleep_for(std::chrono::seconds(1));
        cpu = CpuMs(pid) - before;
    }
    state.counters["cpu_ms"] = cpu;
    // Escape asks the program to leave; it gets 200 waits of 10 ms, about two seconds.
    ssize_t ignored = write(master, "\x1b", 1);
    (void)ignored;
    int status = 0;
    for (int i = 0; i < 200 && waitpid(pid, &status, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // If the loop already reaped the child, waitpid returns -1 here, not 0, and no kill is sent.
    if (waitpid(pid, &status, WNOHANG) == 0) kill(pid, SIGKILL), waitpid(pid, &status, 0);
    close(master);
}
// One iteration is one full second of sleep, so the count is fixed.
BENCHMARK(BM_IdleKeyWaitCpu)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();

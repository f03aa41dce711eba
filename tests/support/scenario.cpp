/*
 * Runs a program as a child process on a throwaway directory and turns what it leaves behind into
 * values a test can compare. DataDir makes the directory, with one folder for the program's data
 * and one for the files of the runs. Run writes the keys to a file, names that file and the dump
 * files in the child's environment, starts the child in the data folder and waits for its end or
 * the time-out. It then reads the dumps and ParseDumps splits them into ScreenDump objects, whose
 * methods count rows and columns from 1.
 */
#include "tests/support/scenario.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "platform/cp437.h"

extern char** environ;

namespace scenario {
namespace {

// Splits UTF-8 text into its characters.
std::vector<std::string> Characters(const std::string& s) {
    // The first byte gives the length: C3 shifted right by 5 is 6, so two bytes; E2 shifted by 4
    // is 14, so three. A byte that starts no character counts as one, so the loop moves on even in
    // broken text.
    std::vector<std::string> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char b = static_cast<unsigned char>(s[i]);
        size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
        out.push_back(s.substr(i, len));
        i += len;
    }
    return out;
}

std::vector<std::string> Lines(const std::string& text) {
    // A line break at the end adds no empty last line, and empty text gives no lines.
    std::vector<std::string> out;
    std::stringstream ss(text);
    std::string line;
    while (std::getline(ss, line)) out.push_back(line);
    return out;
}

bool ParseHeader(const std::string& line, int& number, int& row, int& column) {
    // sscanf returns how many numbers it read: "=== screen 2 cursor 5,10 ===" gives 2, 5 and 10,
    // and an ordinary screen row fails the test for 3.
    return std::sscanf(line.c_str(), "=== screen %d cursor %d,%d ===", &number, &row, &column) == 3;
}

}  // namespace

std::string ScreenDump::text(int r, int c, int length) const {
    // Columns are characters, not bytes: a line-drawing character takes three bytes in UTF-8 but
    // one cell. A range past the end of the row gives a shorter text, not an error.
    auto chars = Characters(row(r));
    std::string out;
    for (int i = c - 1; i < c - 1 + length && i < static_cast<int>(chars.size()); ++i)
        out += chars[i];
    return out;
}

std::string ScreenDump::trimmedRow(int r) const {
    std::string s = row(r);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Each cell is two hex digits, so column 3 starts at digit 4 and "1F" gives 31. The result is -1
// when the dump has no attributes; a row beyond those read throws std::out_of_range.
int ScreenDump::attr(int r, int c) const {
    if (attrs.empty()) return -1;
    return std::stoi(attrs.at(r - 1).substr((c - 1) * 2, 2), nullptr, 16);
}

uint8_t ScreenDump::byte(int r, int c) const {
    std::string b = platform::Utf8ToCp437(text(r, c, 1));
    // A cell past the end of its row has no text and gives 0.
    return b.empty() ? 0 : static_cast<uint8_t>(b[0]);
}

// Looks at one row at a time, so text that runs on into the next row is not found.
bool ScreenDump::contains(const std::string& t) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(t) != std::string::npos; });
}

std::vector<ScreenDump> ParseDumps(const std::string& screenText, const std::string& attrText) {
    std::vector<ScreenDump> dumps;
    auto lines = Lines(screenText);
    for (size_t i = 0; i < lines.size(); ++i) {
        ScreenDump d;
        if (!ParseHeader(lines[i], d.number, d.cursorRow, d.cursorColumn)) continue;
        // Takes at most 25 rows, fewer when the dump is cut short.
        for (size_t k = i + 1; k < lines.size() && k <= i + 25; ++k) d.lines.push_back(lines[k]);
        // Skips the rows just taken, so that a row which looks like a header does not start a new
        // dump. It must come before the move, which empties d.
        i += d.lines.size();
        dumps.push_back(std::move(d));
    }
    auto alines = Lines(attrText);
    size_t next = 0;
    for (size_t i = 0; i < alines.size() && next < dumps.size(); ++i) {
        int n = 0, r = 0, c = 0;
        if (!ParseHeader(alines[i], n, r, c)) continue;
        // Attribute blocks are matched by their order, not by the number in the header: the second
        // block goes to the second dump. Dumps left without a block keep attrs empty.
        auto& d = dumps[next++];
        for (size_t k = i + 1; k < alines.size() && k <= i + 25; ++k) d.attrs.push_back(alines[k]);
        i += d.attrs.size();
    }
    return dumps;
}

std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A missing file reads like an empty one. Run relies on this when the child ended before it
    // wrote a dump.
    if (!in) return {};
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The last line gets its CR LF too: {"A", "B"} becomes "A\r\nB\r\n".
std::string PrintedBytes(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& l : lines) bytes += l + "\r\n";
    return bytes;
}

void WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    // A failed open leaves the stream in error as well, so this one check covers both steps.
    if (!out) throw std::runtime_error("cannot write " + path);
}

std::string ProgramPath(const std::string& program) {
    // An absolute path is used as it is; other names are looked up in the SHELVIO_BIN folder.
    if (!program.empty() && program[0] == '/') return program;
    return std::string(SHELVIO_BIN) + "/" + program;
}

DataDir::DataDir() {
    const char* tmp = std::getenv("TMPDIR");
    std::string templ = std::string(tmp && *tmp ? tmp : "/tmp") + "/shelvio-test-XXXXXX";
    // mkdtemp replaces the X characters in place, so it needs a writable buffer with its own
    // closing zero.
    std::vector<char> buf(templ.begin(), templ.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) throw std::runtime_error("mkdtemp failed");
    root_ = buf.data();
    // Kept apart from the run folder, so files() does not list the keys, dumps and outputs of the
    // runs.
    data_ = root_ + "/data";
    run_ = root_ + "/run";
    std::filesystem::create_directory(data_);
    std::filesystem::create_directory(run_);
}

DataDir::~DataDir() {
    const char* keep = std::getenv("SHELVIO_KEEP_TEST_DIRS");
    if (keep && *keep && std::strcmp(keep, "0") != 0) return;
    // With an error code remove_all reports failure without throwing a filesystem error, which
    // must not leave a destructor.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

void DataDir::write(const std::string& name, const std::string& bytes) const {
    WriteFileBytes(file(name), bytes);
}
std::string DataDir::read(const std::string& name) const { return ReadFileBytes(file(name)); }
// Follows links: a link whose target is missing counts as absent.
bool DataDir::exists(const std::string& name) const { return std::filesystem::exists(file(name)); }
void DataDir::remove(const std::string& name) const { std::filesystem::remove(file(name)); }

std::vector<std::string> DataDir::files() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(data_))
        names.push_back(e.path().filename());
    // The directory is read in no fixed order; sorting lets tests compare the list directly.
    std::sort(names.begin(), names.end());
    return names;
}

RunResult Run(DataDir& dir, const std::string& program, const std::string& keys,
              const std::vector<std::string>& env, int timeoutMs,
              const std::vector<std::string>& args) {
    // The run number keeps the files of several runs on the same directory apart.
    const std::string stem = dir.runFolder() + "/" + std::to_string(dir.nextRunNumber()) + "-";
    const std::string keysFile = stem + "keys.txt", screenFile = stem + "screen.txt",
                      attrFile = stem + "attrs.txt", outFile = stem + "out.txt",
                      errFile = stem + "err.txt";
    WriteFileBytes(keysFile, keys);

    // Environment: the test's own minus the run's controls, then defaults, then extras.
    std::map<std::string, std::string> vars;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        auto eq = entry.find('=');
        if (eq == std::string::npos) continue;
        std::string name = entry.substr(0, eq);
        // Settings from the tester's shell, or from a FaultAt in this process, do not reach the
        // child unless passed in env.
        if (name.rfind("SHELVIO_", 0) == 0 || name == "NO_COLOR") continue;
        vars[name] = entry.substr(eq + 1);
    }
    vars["TERM"] = "xterm-256color";
    vars["SHELVIO_NOW"] = "2024-03-15T09:30:00";
    vars["SHELVIO_KEYS"] = keysFile;
    vars["SHELVIO_SCREEN"] = screenFile;
    vars["SHELVIO_ATTRS"] = attrFile;
    // Applied last, so a test can override the defaults: "TERM=dumb" replaces the value and
    // "-TERM" removes it. The first '=' splits, so a value may contain more of them.
    for (const auto& entry : env) {
        if (!entry.empty() && entry[0] == '-') {
            vars.erase(entry.substr(1));
            continue;
        }
        auto eq = entry.find('=');
        if (eq == std::string::npos)
            throw std::invalid_argument("environment entry without '=': " + entry);
        vars[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    std::vector<std::string> envStrings;
    for (const auto& [k, v] : vars) envStrings.push_back(k + "=" + v);
    std::vector<char*> envp;
    // The pointers lead into envStrings, which must be complete before this loop and stay
    // unchanged until the spawn; the same holds for argStrings.
    for (auto& s : envStrings) envp.push_back(s.data());
    envp.push_back(nullptr);

    std::string exe = ProgramPath(program);
    std::vector<std::string> argStrings{exe};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& s : argStrings) argv.push_back(s.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // A read from standard input meets the end at once instead of waiting for the tester's
    // terminal.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // Changes the folder in the child only; the test process stays where it is.
    posix_spawn_file_actions_addchdir_np(&actions, dir.path().c_str());
    pid_t pid = 0;
    int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    RunResult result;
    if (rc != 0) {
        // posix_spawn returns the error number itself and does not set errno. The caller gets the
        // reason in err, not an exception.
        result.err = "cannot start " + exe + ": " + std::strerror(rc);
        return result;
    }

    int wstatus = 0;
    // The steady clock is not moved by changes to the system time.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        rusage usage{};
        // Returns 0 at once while the child runs. wait4 also fills in the resource usage, from
        // which the peak memory is taken; a timed-out run does not set it.
        pid_t done = wait4(pid, &wstatus, WNOHANG, &usage);
        if (done == pid) {
            result.maxResidentKb = usage.ru_maxrss;
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // Waits for the killed child, so no zombie stays and wstatus is valid below.
            waitpid(pid, &wstatus, 0);
            result.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // An exit code is kept as it is and a signal becomes negative: exit 3 gives 3, SIGKILL gives
    // -9.
    result.status = WIFEXITED(wstatus)     ? WEXITSTATUS(wstatus)
                    : WIFSIGNALED(wstatus) ? -WTERMSIG(wstatus)
                                           : -1;
    // Read only once the child has ended, so the files no longer grow. After a time-out they show
    // how far it came.
    result.screenText = ReadFileBytes(screenFile);
    result.attrText = ReadFileBytes(attrFile);
    result.screens = ParseDumps(result.screenText, result.attrText);
    result.out = ReadFileBytes(outFile);
    result.err = ReadFileBytes(errFile);
    return result;
}

}  // namespace scenario

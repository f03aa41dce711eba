#pragma once
// Helpers for scenario tests that run the real programs headless.
//
//   scenario::DataDir dir;                       // fresh temporary data directory
//   dir.write("DATA.SET", bytes);                // files go in dir.path()
//   auto run = scenario::Run(dir, "stockpad", "1234<Enter><Snap><Esc>",
//                            {"SHELVIO_NOW=2024-05-02"});
//   EXPECT_EQ(run.status, 0);
//   EXPECT_EQ(run.screens.at(0).text(3, 10, 12), "STOCK SYSTEM");
//   EXPECT_EQ(dir.read("LPT1.PRN"), expectedBytes);
//
// Run() starts SHELVIO_BIN/<program> (or the program at an absolute path) with posix_spawn
// (no shell) in the data directory, standard input on /dev/null, standard output and
// error captured. The environment is the test's own without any SHELVIO_* and NO_COLOR
// variables, plus TERM=xterm-256color, SHELVIO_NOW=2024-03-15T09:30:00, SHELVIO_KEYS /
// SHELVIO_SCREEN / SHELVIO_ATTRS on files of the run (kept outside the data directory),
// then the extra entries ("NAME=value"; they override the defaults, "NAME=" with nothing
// sets it empty, "-NAME" removes it).
// The run is killed after timeoutMs (timedOut is then true, status -9).
// Set SHELVIO_KEEP_TEST_DIRS=1 to keep the directories for a look after the test.
#include <cstdint>
#include <string>
#include <vector>

namespace scenario {

// One dump of a headless run. Rows and columns are 1-based like the screen's.
struct ScreenDump {
    int number = 0;
    int cursorRow = 0, cursorColumn = 0;  // 0,0 when the cursor was hidden
    std::vector<std::string> lines;       // 25 lines of 80 characters, UTF-8
    std::vector<std::string>
        attrs;  // 25 lines of 80 two-digit hex values ("" without SHELVIO_ATTRS)

    // Row r as UTF-8 text (80 characters).
    const std::string& row(int r) const { return lines.at(r - 1); }
    // length characters from (r, c), UTF-8.
    std::string text(int r, int c, int length) const;
    // Row r with trailing blanks removed.
    std::string trimmedRow(int r) const;
    // The attribute byte at (r, c); -1 without attribute dumps.
    int attr(int r, int c) const;
    // The CP437 byte at (r, c).
    uint8_t byte(int r, int c) const;
    // True when some row contains the UTF-8 text.
    bool contains(const std::string& text) const;
};

// Parses the text of SHELVIO_SCREEN and (optionally) SHELVIO_ATTRS files.
std::vector<ScreenDump> ParseDumps(const std::string& screenText, const std::string& attrText = {});

class DataDir {
  public:
    DataDir();
    ~DataDir();
    DataDir(const DataDir&) = delete;
    DataDir& operator=(const DataDir&) = delete;

    const std::string& path() const { return data_; }
    std::string file(const std::string& name) const { return data_ + "/" + name; }
    void write(const std::string& name, const std::string& bytes) const;
    std::string read(const std::string& name) const;  // "" when missing
    bool exists(const std::string& name) const;
    void remove(const std::string& name) const;
    // Names of the files in the data directory, sorted.
    std::vector<std::string> files() const;
    // The folder that holds the key scripts and dumps of the runs.
    const std::string& runFolder() const { return run_; }
    int nextRunNumber() { return ++runs_; }

  private:
    std::string root_, data_, run_;
    int runs_ = 0;
};

struct RunResult {
    int status = -1;  // exit status, or minus the signal that ended it
    bool timedOut = false;
    std::vector<ScreenDump> screens;
    std::string screenText, attrText;  // the dump files as written
    std::string out, err;              // standard output and error
    long maxResidentKb = 0;            // the most memory the program held at once

    const ScreenDump& last() const { return screens.at(screens.size() - 1); }
};

RunResult Run(DataDir& dir, const std::string& program, const std::string& keys,
              const std::vector<std::string>& env = {}, int timeoutMs = 30000,
              const std::vector<std::string>& args = {});

// Full path of a built executable; a program given by an absolute path (a script's
// interpreter, for example) is that path.
std::string ProgramPath(const std::string& program);
std::string ReadFileBytes(const std::string& path);  // "" when missing
void WriteFileBytes(const std::string& path, const std::string& bytes);
// The bytes a printer file holds for these lines: each ended with CR LF.
std::string PrintedBytes(const std::vector<std::string>& lines);

}  // namespace scenario

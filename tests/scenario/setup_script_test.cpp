// The set-up script (scripts/setup.sh) on a stand-in machine: commands that are only
// stand-ins on a PATH of their own (id answers the user number, sudo and apt-get write
// what they were asked into a log) and the looked-for files under a stand-in root.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/scenario.h"

namespace {

// The macro is a string literal; wrapping it in std::string lets the + join the path.
const std::string kScript = std::string(SHELVIO_SOURCE) + "/scripts/setup.sh";

void WriteScript(const std::string& path, const std::string& body) {
    scenario::WriteFileBytes(path, "#!/bin/sh\n" + body);
    ::chmod(path.c_str(), 0755);
}

// The cases below fill this by position, so the order of the fields matters. sudoFails has an
// effect only when sudo is set, and the defaults describe an ordinary user with a working sudo and
// apt-get.
struct Machine {
    bool root = false;
    bool sudo = true;
    bool sudoFails = false;
    bool aptGet = true;
    std::vector<std::string> absent;  // stand-ins left out, under the machine's folder
};

// Lays out the stand-in machine in the data directory and runs the script on it.
scenario::RunResult RunSetup(scenario::DataDir& dir, const Machine& m) {
    const std::string base = dir.path();
    const std::string bin = base + "/bin", log = base + "/log";
    std::filesystem::create_directories(bin);
    for (const char* tool : {"cmake", "ninja", "g++", "tmux", "clang-format", "iconv", "clang++"})
        WriteScript(bin + "/" + tool, "exit 0\n");
    // Answers the same number whatever it is asked, 0 standing for root.
    WriteScript(bin + "/id", std::string("echo ") + (m.root ? "0" : "1000") + "\n");
    // The request is logged before anything else, so a refusal still leaves its line. When it
    // succeeds, exec runs the given command, and one request leaves two log lines: sudo's, then
    // apt-get's.
    if (m.sudo)
        WriteScript(bin + "/sudo", "echo \"sudo $*\" >> " + log + "\n" +
                                       (m.sudoFails ? "exit 1\n" : "exec \"$@\"\n"));
    if (m.aptGet)
        WriteScript(bin + "/apt-get",
                    "echo \"apt-get $* [$DEBIAN_FRONTEND]\" >> " + log + "\nexit 0\n");
    std::filesystem::create_symlink("/usr/bin/env", bin + "/env");
    // Empty files are enough here, as the cases only turn on whether they exist.
    for (const char* file :
         {"/usr/lib/llvm-14/lib/clang/14.0.6/lib/linux/libclang_rt.fuzzer-x86_64.a",
          "/usr/include/gtest/gtest.h", "/usr/include/benchmark/benchmark.h",
          "/usr/include/crypt.h"}) {
        const std::string path = base + "/root" + file;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        scenario::WriteFileBytes(path, "");
    }
    // Runs last, once everything is laid out. Removing a path that does not exist is not an error,
    // so a misspelt name would leave the machine complete.
    for (const std::string& name : m.absent) std::filesystem::remove(base + "/" + name);
    // Bash is given by its full path because the PATH set here has no shell on it.
    return scenario::Run(
        dir, "/bin/bash", "",
        {"PATH=" + bin, "SHELVIO_SETUP_ROOT=" + base + "/root", "-DEBIAN_FRONTEND"}, 30000,
        {kScript});
}

TEST(SetupScript, InstallsWhatIsMissingAsRootThroughSudoOrSaysWhat) {
    // One command and one header, so both kinds of lookup are covered, and the header's package
    // has a name unlike its file: libgtest-dev.
    const std::vector<std::string> twoMissing = {"bin/tmux", "root/usr/include/gtest/gtest.h"};
    const std::string withSudo = "sudo env DEBIAN_FRONTEND=noninteractive apt-get";
    struct Case {
        const char* what;
        Machine machine;
        int status;
        std::string out, err, log;
    } cases[] = {
        {"everything there: nothing installed, no root needed", {}, 0, "", "", ""},
        {"everything there, no sudo and no apt-get",
         {false, false, false, false, {}},
         0,
         "",
         "",
         ""},
        {"as root: apt-get itself",
         {true, false, false, true, twoMissing},
         0,
         "setup.sh: missing packages: tmux libgtest-dev; installing them\n",
         "",
         "apt-get update -q [noninteractive]\n"
         "apt-get install -y -q tmux libgtest-dev [noninteractive]\n"},
        {"not root: through sudo, said before it asks",
         {false, true, false, true, twoMissing},
         0,
         "setup.sh: missing packages: tmux libgtest-dev; installing them with sudo, which may ask "
         "for your password\n",
         "",
         withSudo + " update -q\napt-get update -q [noninteractive]\n" + withSudo +
             " install -y -q tmux libgtest-dev\napt-get install -y -q tmux libgtest-dev "
             "[noninteractive]\n"},
        {"not root and no sudo",
         {false, false, false, true, twoMissing},
         1,
         "",
         "setup.sh: missing packages: tmux libgtest-dev\nsetup.sh: not root and no sudo: install "
         "them as root with: apt-get install tmux libgtest-dev\n",
         ""},
        {"sudo refused",
         {false, true, true, true, twoMissing},
         1,
         "setup.sh: missing packages: tmux libgtest-dev; installing them with sudo, which may ask "
         "for your password\n",
         "setup.sh: could not install the missing packages: tmux libgtest-dev\nsetup.sh: install "
         "them as root with: apt-get install tmux libgtest-dev\n",
         withSudo + " update -q\n"},
        {"no apt-get",
         {true, false, false, false, {"bin/clang-format"}},
         1,
         "",
         "setup.sh: missing packages: clang-format\nsetup.sh: there is no apt-get here: install "
         "them (Debian names) by hand\n",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scenario::DataDir dir;
        auto run = RunSetup(dir, c.machine);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(dir.read("log"), c.log);
    }
}

}  // namespace

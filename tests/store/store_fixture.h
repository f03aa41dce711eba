#pragma once
// A fresh data directory per test, the bytes of all its data files, and running a piece
// of work in a child process (for crashes and locks).
#include <dirent.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <map>
#include <string>

#include "tests/support/scenario.h"

namespace storetest {

// Every data file of the directory by name (the log and the lock file left out).
inline std::map<std::string, std::string> Snapshot(const scenario::DataDir& dir) {
    std::map<std::string, std::string> files;
    DIR* d = ::opendir(dir.path().c_str());
    if (!d) return files;
    while (dirent* e = ::readdir(d)) {
        std::string n = e->d_name;
        if (n == "." || n == ".." || n == "JOURNAL.DAT" || n == "SHELVIO.LCK") continue;
        files[n] = dir.read(n);
    }
    ::closedir(d);
    return files;
}

struct ChildEnd {
    bool killed = false;  // ended by SIGKILL
    int status = -1;      // exit status otherwise
};

// Runs work in a forked child; the child's environment gets the entries first.
inline ChildEnd RunInChild(const std::map<std::string, std::string>& env,
                           const std::function<int()>& work) {
    pid_t pid = ::fork();
    if (pid == 0) {
        for (const auto& [k, v] : env) ::setenv(k.c_str(), v.c_str(), 1);
        int status = 99;
        try {
            status = work();
        } catch (...) {
            status = 98;
        }
        ::_exit(status);
    }
    int raw = 0;
    ::waitpid(pid, &raw, 0);
    ChildEnd end;
    if (WIFSIGNALED(raw)) end.killed = WTERMSIG(raw) == SIGKILL;
    if (WIFEXITED(raw)) end.status = WEXITSTATUS(raw);
    return end;
}

}  // namespace storetest

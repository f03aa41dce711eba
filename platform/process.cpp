/*
 * Starts sibling programs in two ways: replacing the running process, or spawning a child and
 * waiting for it. Both turn the name into a path beside the running executable, check it, and
 * report failure as RunTimeError. The replacing way also merges the environment and gives up the
 * console first, because nothing after a successful execve runs here.
 */
#include "platform/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <iostream>
#include <map>

#include "platform/runtime_error.h"

extern char** environ;

namespace platform {
namespace {

// "ROWSIFT.COM" -> ".../rowsift": lower case, without a DOS extension.
std::string SiblingPath(std::string_view name) {
    std::string n(name);
    for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* ext : {".com", ".exe"}) {
        // The size test keeps a bare ".com" whole. Each extension is tried once in this order, so
        // "a.exe.com" loses both and "a.com.exe" only the last.
        if (n.size() > 4 && n.compare(n.size() - 4, 4, ext) == 0) n.resize(n.size() - 4);
    }
    return ExecutableDirectory() + "/" + n;
}

// The environment with the entries of `extra` set over it.
std::vector<std::string> MergedEnvironment(const std::vector<std::string>& extra) {
    std::map<std::string, std::string> vars;
    std::vector<std::string> order;
    // Maps a name to its whole "NAME=value" entry. A later entry replaces the text but keeps the
    // first one's place; an entry without "=" is dropped.
    auto set = [&](const std::string& entry) {
        auto eq = entry.find('=');
        if (eq == std::string::npos) return;
        std::string name = entry.substr(0, eq);
        if (!vars.count(name)) order.push_back(name);
        vars[name] = entry;
    };
    for (char** e = environ; *e; ++e) set(*e);
    for (const auto& e : extra) set(e);
    std::vector<std::string> out;
    for (const auto& name : order) out.push_back(vars[name]);
    return out;
}

}  // namespace

std::string ExecutableDirectory() {
    char buf[4096];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return ".";
    std::string path(buf, static_cast<size_t>(n));
    auto slash = path.rfind('/');
    // For a program directly under the root the slash is at 0 and stays, giving "/" and not an
    // empty string.
    return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

bool SiblingExists(std::string_view name) {
    std::string path = SiblingPath(name);
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

void StartSibling(Console& console, std::string_view name,
                  const std::vector<std::string>& extraEnv) {
    const std::string path = SiblingPath(name);
    if (!SiblingExists(name)) throw RunTimeError(err::FileNotFound, path);
    std::vector<std::string> extra = console.handOverEnvironment();
    // Appended last, so extraEnv wins over a hand-over entry of the same name.
    extra.insert(extra.end(), extraEnv.begin(), extraEnv.end());
    std::vector<std::string> env = MergedEnvironment(extra);
    std::vector<char*> envp;
    // These pointers lead into the strings of env, which must stay unchanged until execve.
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string arg0 = path;
    char* argv[] = {arg0.data(), nullptr};

    console.suspend();
    // execve discards unwritten buffers with the old process image, so they are flushed here.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    ::execve(path.c_str(), argv, envp.data());
    console.resume();
    throw RunTimeError(err::FileNotFound, path);
}

void RunSiblingToCompletion(std::string_view name) {
    const std::string path = SiblingPath(name);
    if (!SiblingExists(name)) throw RunTimeError(err::FileNotFound, path);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    std::string arg0 = path;
    char* argv[] = {arg0.data(), nullptr};
    pid_t pid = 0;
    int rc = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) throw RunTimeError(err::FileNotFound, path);
    int status = 0;
    // A signal can interrupt the wait before the child's status is collected, so EINTR asks again.
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) throw RunTimeError(err::IllegalFunctionCall, path);
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw RunTimeError(err::IllegalFunctionCall, path + " failed");
}

}  // namespace platform

#pragma once
// The one sort of the outside sort programs: reads a text file of the current directory,
// sorts its lines ascending by the unsigned bytes of their first key columns (the whole
// line when no width is given), lines with equal keys in their file order, and writes them
// with CR LF line ends to the output through a temporary file, a sync and a rename. A link
// is never followed. Exit status 0, or 1 with a message on standard error and the output
// untouched.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace linesort {

struct SortJob {
    const char* program;  // for messages
    const char* input;
    const char* output;  // may be the input
    const char* temp;
    size_t keyColumns = std::string::npos;
};

// The lines of the file: split at LF, a CR before it dropped; a last line without its
// line end counts.
inline std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

inline bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

inline int Fail(const SortJob& job, const char* what) {
    std::fprintf(stderr, "%s: %s: %s\n", job.program, what, std::strerror(errno));
    return 1;
}

inline int SortLines(const SortJob& job) {
    const int in = ::open(job.input, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0) return Fail(job, job.input);
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(in);
            return Fail(job, job.input);
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(in);

    std::vector<std::string> lines = Lines(bytes);
    // A shorter key compares as if padded with nothing, so it sorts first among equals;
    // std::string_view compares as unsigned bytes.
    const size_t width = job.keyColumns;
    std::stable_sort(lines.begin(), lines.end(),
                     [width](const std::string& a, const std::string& b) {
                         return std::string_view(a).substr(0, std::min(a.size(), width)) <
                                std::string_view(b).substr(0, std::min(b.size(), width));
                     });
    std::string out;
    out.reserve(bytes.size() + lines.size());
    for (const std::string& line : lines) {
        out += line;
        out += "\r\n";
    }

    ::unlink(job.temp);
    const int fd = ::open(job.temp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(job, job.temp);
    if (!WriteAll(fd, out) || ::fsync(fd) != 0) {
        ::close(fd);
        ::unlink(job.temp);
        return Fail(job, job.temp);
    }
    ::close(fd);
    if (::rename(job.temp, job.output) != 0) {
        ::unlink(job.temp);
        return Fail(job, job.output);
    }
    return 0;
}

}  // namespace linesort

// KEYSIFT: the outside sort program of the cost of goods detail. Sorts the lines of
// TEMP.DAT in the current directory in ascending byte order of the whole line (trailing
// blanks count, no case folding) and rewrites it with CR LF line ends through a
// temporary file and a rename. Exit status 0, or 1 with a message on standard error.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kFile = "TEMP.DAT";
constexpr const char* kTemp = "TEMP.DAT.KEYSIFT";

// The lines of the file: split at LF, a CR before it dropped; a last line without its
// line end counts.
std::vector<std::string> Lines(const std::string& bytes) {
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

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

int Fail(const char* what) {
    std::fprintf(stderr, "keysift: %s: %s\n", what, std::strerror(errno));
    return 1;
}

}  // namespace

int main() {
    const int in = ::open(kFile, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0) return Fail(kFile);
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Fail(kFile);
        if (n == 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(in);

    std::vector<std::string> lines = Lines(bytes);
    // Byte order: compare as unsigned characters, which std::string's char_traits do.
    std::sort(lines.begin(), lines.end());
    std::string out;
    out.reserve(bytes.size() + lines.size());
    for (const std::string& line : lines) {
        out += line;
        out += "\r\n";
    }

    ::unlink(kTemp);
    const int fd = ::open(kTemp, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(kTemp);
    if (!WriteAll(fd, out) || ::fsync(fd) != 0) {
        ::close(fd);
        ::unlink(kTemp);
        return Fail(kTemp);
    }
    ::close(fd);
    if (::rename(kTemp, kFile) != 0) {
        ::unlink(kTemp);
        return Fail(kFile);
    }
    return 0;
}

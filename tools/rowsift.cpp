// ROWSIFT: the outside sort program of the description index. Reads TEMP.DAT in the
// current directory and writes DESCDEX.DAT with every line unchanged, ascending by the
// unsigned bytes of columns 1-19, lines with equal descriptions in their TEMP.DAT order,
// CR LF line ends, through a temporary file and a rename. Exit status 0, or 1 with a
// message on standard error and DESCDEX.DAT untouched.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kInput = "TEMP.DAT";
constexpr const char* kOutput = "DESCDEX.DAT";
constexpr const char* kTemp = "DESCDEX.DAT.ROWSIFT";
constexpr size_t kKeyColumns = 19;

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

// Columns 1-19 of a line, compared as unsigned bytes (std::string_view's char_traits);
// a shorter line compares as if padded with nothing, so it sorts first among equals.
std::string_view Key(const std::string& line) {
    return std::string_view(line).substr(0, std::min(line.size(), kKeyColumns));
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
    std::fprintf(stderr, "rowsift: %s: %s\n", what, std::strerror(errno));
    return 1;
}

}  // namespace

int main() {
    const int in = ::open(kInput, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0) return Fail(kInput);
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(in);
            return Fail(kInput);
        }
        if (n == 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    ::close(in);

    std::vector<std::string> lines = Lines(bytes);
    std::stable_sort(lines.begin(), lines.end(),
                     [](const std::string& a, const std::string& b) { return Key(a) < Key(b); });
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
    if (::rename(kTemp, kOutput) != 0) {
        ::unlink(kTemp);
        return Fail(kOutput);
    }
    return 0;
}

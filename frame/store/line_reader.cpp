#include "frame/store/line_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "frame/store/file_io.h"
#include "platform/runtime_error.h"

namespace frame::store {

namespace {
constexpr size_t kBufferSize = 65536;
}

LineReader::LineReader(const std::string& path, std::string_view name)
    : fd_(OpenFile(path, O_RDONLY, name)), name_(name), buffer_(kBufferSize, '\0') {}

LineReader::~LineReader() { CloseFile(fd_); }

void LineReader::fail() {
    damaged_ = true;
    throw platform::RunTimeError(platform::err::BadFileMode, name_);
}

bool LineReader::fill() {
    pos_ = end_ = 0;
    for (;;) {
        ssize_t n = ::read(fd_, buffer_.data(), buffer_.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ThrowErrno(errno, name_);
        end_ = static_cast<size_t>(n);
        return n > 0;
    }
}

bool LineReader::next(std::string& line) {
    if (damaged_) fail();
    line.clear();
    bool any = false;  // something of a line was read, if only its line end
    for (;;) {
        if (pos_ == end_ && !fill()) return any;
        any = true;
        const char* begin = buffer_.data() + pos_;
        const size_t left = end_ - pos_;
        size_t n = 0;
        while (n < left && begin[n] != '\r' && begin[n] != '\n') {
            if (begin[n] == '\0') fail();
            ++n;
        }
        if (line.size() + n > kLongestLine) fail();
        line.append(begin, n);
        pos_ += n;
        if (pos_ == end_) continue;  // the line goes on in the next buffer
        // A line end: CR LF is one, a CR or an LF alone is one.
        const char first = buffer_[pos_++];
        if (first == '\r') {
            if (pos_ == end_ && !fill()) return true;
            if (buffer_[pos_] == '\n') ++pos_;
        }
        return true;
    }
}

}  // namespace frame::store

#pragma once
// Reading a text file one line at a time in bounded memory: a line ends at CR LF, LF or
// CR, and a last line without a line end counts. A line longer than a string can hold
// (32,767 characters) or a NUL byte anywhere makes the file damaged: the read raises
// Bad file mode (54) and the reader stays damaged. Only the current line and a fixed
// buffer are held, whatever the size of the file.
#include <cstddef>
#include <string>
#include <string_view>

namespace frame::store {

class LineReader {
  public:
    static constexpr size_t kLongestLine = 32767;

    // Opens the file (53 when missing).
    LineReader(const std::string& path, std::string_view name);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // The next line without its line end; false at the end of the file.
    bool next(std::string& line);
    bool damaged() const { return damaged_; }

  private:
    bool fill();  // more bytes into the buffer; false at the end of the file
    [[noreturn]] void fail();

    int fd_ = -1;
    std::string name_;
    std::string buffer_;
    size_t pos_ = 0;
    size_t end_ = 0;
    bool damaged_ = false;
};

}  // namespace frame::store

#pragma once
// Printed lines built as a report prints them: text and numbers one after the other, at
// print positions as TAB(n) sets them, a finished line handed on without its line end.
// Page and line counting stay with the report.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frame/text/items.h"
#include "frame/text/print_template.h"

namespace frame {

class PrintedLine {
  public:
    // Takes each finished line, without its line end.
    using Sink = std::function<void(const std::string& line)>;

    explicit PrintedLine(Sink sink) : sink_(std::move(sink)) {}
    // Appends each finished line to `lines`.
    explicit PrintedLine(std::vector<std::string>& lines)
        : sink_([&lines](const std::string& line) { lines.push_back(line); }) {}

    // Print position `column` (1 is the first): blanks up to it. A line already past it
    // is finished and the text goes on at that column of the next line. A column below 1
    // counts as 1.
    PrintedLine& at(int column);
    PrintedLine& text(std::string_view text);
    // Values through a print template (see FormatWithTemplate).
    PrintedLine& format(std::string_view templ, std::initializer_list<TemplateValue> values);
    // A number as a printed number: its number text (sign or blank first) and one blank.
    PrintedLine& number(int32_t value);
    PrintedLine& number(float value);
    PrintedLine& number(double value);
    // Finishes the line; with nothing printed on it, an empty line.
    void end();

    // The next print position on the line being built.
    int column() const { return static_cast<int>(line_.size()) + 1; }

  private:
    Sink sink_;
    std::string line_;
};

// A finished line as the line printer takes it: the text, then CR LF.
inline std::string PrinterLine(std::string_view line) {
    std::string bytes(line);
    bytes += kLineEnd;
    return bytes;
}

}  // namespace frame

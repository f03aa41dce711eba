/*
 * Builds one print line in a buffer and hands it to the sink when it is finished, either by end()
 * or by a move to a column already passed.
 */
#include "frame/text/printed_line.h"

#include "frame/text/number_text.h"

namespace frame {

PrintedLine& PrintedLine::at(int column) {
    if (column < 1) column = 1;
    if (this->column() > column) {
        sink_(line_);
        line_.clear();
    }
    // The test above leaves at most column - 1 characters, so the unsigned count cannot wrap:
    // after "abc", at(6) adds 6 - 1 - 3 = 2 blanks.
    line_.append(static_cast<size_t>(column) - 1 - line_.size(), ' ');
    return *this;
}

PrintedLine& PrintedLine::text(std::string_view text) {
    line_ += text;
    return *this;
}

PrintedLine& PrintedLine::format(std::string_view templ,
                                 std::initializer_list<TemplateValue> values) {
    return text(FormatWithTemplate(templ, values));
}

PrintedLine& PrintedLine::number(int32_t value) { return text(NumberText(value) + " "); }
PrintedLine& PrintedLine::number(float value) { return text(NumberText(value) + " "); }
PrintedLine& PrintedLine::number(double value) { return text(NumberText(value) + " "); }

void PrintedLine::end() {
    sink_(line_);
    line_.clear();
}

}  // namespace frame

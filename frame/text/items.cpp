#include "frame/text/items.h"

#include "frame/text/number_text.h"

namespace frame {

namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// Takes one line end (CR LF, LF or CR) at pos, if there is one.
void TakeLineEnd(std::string_view b, size_t& pos) {
    if (pos < b.size() && b[pos] == '\r') ++pos;
    if (pos < b.size() && b[pos] == '\n') ++pos;
}

void SkipBlanksAndLineEnds(std::string_view b, size_t& pos) {
    while (pos < b.size() && (b[pos] == ' ' || IsLineEnd(b[pos]))) ++pos;
}

// After an item: blanks, then a comma or one line end.
void TakeSeparator(std::string_view b, size_t& pos) {
    while (pos < b.size() && b[pos] == ' ') ++pos;
    if (pos < b.size() && b[pos] == ',')
        ++pos;
    else
        TakeLineEnd(b, pos);
}

}  // namespace

std::optional<std::string> ParseTextItem(std::string_view b, size_t& pos) {
    size_t p = pos;
    SkipBlanksAndLineEnds(b, p);
    if (p >= b.size()) return std::nullopt;
    std::string item;
    if (b[p] == '"') {
        ++p;
        while (p < b.size() && b[p] != '"' && !IsLineEnd(b[p])) item += b[p++];
        if (p < b.size() && b[p] == '"') ++p;
        // Whatever stands between the closing quote and the comma or line end is dropped.
        while (p < b.size() && b[p] != ',' && !IsLineEnd(b[p])) ++p;
    } else {
        while (p < b.size() && b[p] != ',' && !IsLineEnd(b[p])) item += b[p++];
        while (!item.empty() && item.back() == ' ') item.pop_back();
    }
    TakeSeparator(b, p);
    pos = p;
    return item;
}

std::optional<double> ParseNumberItem(std::string_view b, size_t& pos) {
    size_t p = pos;
    SkipBlanksAndLineEnds(b, p);
    if (p >= b.size()) return std::nullopt;
    const size_t start = p;
    while (p < b.size() && b[p] != ' ' && b[p] != ',' && !IsLineEnd(b[p])) ++p;
    const double value = ReadNumber(b.substr(start, p - start));
    TakeSeparator(b, p);
    pos = p;
    return value;
}

std::optional<std::string> ParseWholeLine(std::string_view b, size_t& pos) {
    if (pos >= b.size()) return std::nullopt;
    size_t p = pos;
    while (p < b.size() && !IsLineEnd(b[p])) ++p;
    std::string line(b.substr(pos, p - pos));
    TakeLineEnd(b, p);
    pos = p;
    return line;
}

bool AtLastItem(std::string_view b, size_t pos) {
    SkipBlanksAndLineEnds(b, pos);
    return pos >= b.size();
}

std::string FormatTextItem(std::string_view text) {
    std::string line(text);
    line += kLineEnd;
    return line;
}

namespace {
template <class Texts>
std::string NumberLine(const Texts& texts) {
    std::string line;
    for (const auto& t : texts) {
        line += t;
        line += ' ';
    }
    line += kLineEnd;
    return line;
}
}  // namespace

std::string FormatNumberItems(std::initializer_list<std::string_view> numberTexts) {
    return NumberLine(numberTexts);
}

std::string FormatNumberItems(const std::vector<std::string>& numberTexts) {
    return NumberLine(numberTexts);
}

}  // namespace frame

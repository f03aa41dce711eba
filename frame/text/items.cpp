#include "frame/text/items.h"

#include <bit>
#include <cstdint>
#include <cstring>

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

// When the eight bytes at k hold one to seven digits and then something else, reads
// those digits into value and moves k past them, without a branch per digit (the index
// files are long runs of such numbers). False, nothing changed, in every other case.
bool LeadingDigitsOfEight(std::string_view b, size_t& k, uint64_t& value) {
    if (b.size() - k < 8) return false;
    // The first of the eight bytes is the lowest of x.
    uint64_t x = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&x, b.data() + k, 8);
    } else {
        for (int i = 7; i >= 0; --i) x = (x << 8) | static_cast<unsigned char>(b[k + i]);
    }
    // A byte is a digit when its high half is 3 and stays 3 with 6 added. A byte that is
    // not a digit carries at most into the bytes after it, which are not looked at.
    constexpr uint64_t kHigh = 0xF0F0F0F0F0F0F0F0ull;
    constexpr uint64_t kThrees = 0x3030303030303030ull;
    const uint64_t notDigit =
        ((x & kHigh) ^ kThrees) | (((x + 0x0606060606060606ull) & kHigh) ^ kThrees);
    if (notDigit == 0) return false;
    const int digits = std::countr_zero(notDigit) / 8;
    if (digits == 0) return false;
    // The digits as byte values, moved up so that the bytes before them read as zeros.
    uint64_t d = (x - kThrees) << (8 * (8 - digits));
    d = (d * 10 + (d >> 8)) & 0x00FF00FF00FF00FFull;
    d = (d * 100 + (d >> 16)) & 0x0000FFFF0000FFFFull;
    d = (d * 10000 + (d >> 32)) & 0xFFFFFFFFull;
    value = d;
    k += static_cast<size_t>(digits);
    return true;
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
    double value = 0;
    if (!ParseNumberItem(b, pos, value)) return std::nullopt;
    return value;
}

bool ParseNumberItem(std::string_view b, size_t& pos, double& out) {
    size_t p = pos;
    SkipBlanksAndLineEnds(b, p);
    if (p >= b.size()) return false;
    const size_t start = p;
    // The common item, a plain whole number, is read in the same pass that finds its end.
    {
        size_t k = p;
        const bool negative = b[k] == '-';
        if (negative) ++k;
        const size_t first = k;
        uint64_t whole = 0;
        if (!LeadingDigitsOfEight(b, k, whole)) {
            while (k < b.size() && k - first < 16 && b[k] >= '0' && b[k] <= '9')
                whole = whole * 10 + static_cast<uint64_t>(b[k++] - '0');
        }
        if (k > first && k - first <= 15 &&
            (k == b.size() || b[k] == ' ' || b[k] == ',' || IsLineEnd(b[k]))) {
            const double value = static_cast<double>(whole);
            TakeSeparator(b, k);
            pos = k;
            out = negative ? -value : value;
            return true;
        }
    }
    while (p < b.size() && b[p] != ' ' && b[p] != ',' && !IsLineEnd(b[p])) ++p;
    out = ReadNumber(b.substr(start, p - start));
    TakeSeparator(b, p);
    pos = p;
    return true;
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

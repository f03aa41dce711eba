#include "frame/text/print_template.h"

#include <array>
#include <functional>

#include "frame/text/decimal_digits.h"
#include "platform/runtime_error.h"

namespace frame {

namespace {

using detail::DecimalDigits;

struct Token {
    enum class Kind { Literal, Number, Text } kind = Kind::Literal;
    std::string literal;
    int width = 0;            // characters the field takes, sign, commas and point included
    bool plus = false;        // "+" sign position before the field
    bool comma = false;       // group the integral digits in threes
    bool hashBefore = false;  // a "#" before the point: a 0 is printed below 1
    bool point = false;
    int decimals = 0;
};

bool StartsNumberField(std::string_view t, size_t i) {
    if (i >= t.size()) return false;
    return t[i] == '#' || (t[i] == '.' && i + 1 < t.size() && t[i + 1] == '#');
}

void AddLiteral(std::vector<Token>& tokens, char c) {
    if (tokens.empty() || tokens.back().kind != Token::Kind::Literal) tokens.emplace_back();
    tokens.back().literal += c;
}

std::vector<Token> ParseTemplate(std::string_view t) {
    std::vector<Token> tokens;
    size_t i = 0;
    const size_t n = t.size();
    while (i < n) {
        const char c = t[i];
        if (c == '_') {
            AddLiteral(tokens, i + 1 < n ? t[i + 1] : '_');
            i += 2;
            continue;
        }
        if (c == '\\') {
            size_t j = i + 1;
            while (j < n && t[j] == ' ') ++j;
            if (j < n && t[j] == '\\') {
                Token f;
                f.kind = Token::Kind::Text;
                f.width = static_cast<int>(j - i + 1);
                tokens.push_back(f);
                i = j + 1;
                continue;
            }
            AddLiteral(tokens, c);
            ++i;
            continue;
        }
        const bool plus = c == '+' && StartsNumberField(t, i + 1);
        if (plus || StartsNumberField(t, i)) {
            Token f;
            f.kind = Token::Kind::Number;
            f.plus = plus;
            const size_t start = i;
            if (plus) ++i;
            while (i < n) {
                if (t[i] == '#') {
                    if (f.point)
                        ++f.decimals;
                    else
                        f.hashBefore = true;
                } else if (t[i] == ',' && !f.point && i + 1 < n &&
                           (t[i + 1] == '#' || t[i + 1] == '.')) {
                    f.comma = true;
                } else if (t[i] == '.' && !f.point) {
                    f.point = true;
                } else {
                    break;
                }
                ++i;
            }
            f.width = static_cast<int>(i - start);
            tokens.push_back(f);
            continue;
        }
        AddLiteral(tokens, c);
        ++i;
    }
    return tokens;
}

// A template's tokens, parsed once: a report formats the same few templates for every
// line it prints. Each slot of a small table, chosen by the text's hash, holds the last
// template that fell into it.
const std::vector<Token>& ParsedTemplate(std::string_view t) {
    struct Slot {
        bool filled = false;
        std::string text;
        std::vector<Token> tokens;
    };
    thread_local std::array<Slot, 64> slots;
    Slot& slot = slots[std::hash<std::string_view>{}(t) % slots.size()];
    if (!slot.filled || slot.text != t) {
        slot.filled = false;
        slot.tokens = ParseTemplate(t);
        slot.text.assign(t);
        slot.filled = true;
    }
    return slot.tokens;
}

std::string Group(const std::string& digits) {
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::string FormatNumber(const Token& f, const TemplateValue& v) {
    // A single is rounded from its 7-digit decimal, a double from its 16-digit one,
    // so the printed figure agrees with the number text.
    const DecimalDigits d = v.isSingle() ? detail::DigitsOf(static_cast<float>(v.number()), 7)
                                         : detail::DigitsOf(v.number(), 16);
    const DecimalDigits r = detail::RoundDigits(d, d.exponent + 1 + f.decimals);
    std::string integral, fraction;
    detail::FixedParts(r, f.decimals, integral, fraction);
    // A value that rounds to zero prints as zero, without a minus sign.
    const bool negative = r.negative && !r.isZero();
    const std::string sign = f.plus ? (negative ? "-" : "+") : (negative ? "-" : "");
    const std::string tail = f.point ? "." + fraction : "";
    const std::string digits = f.comma ? Group(integral) : integral;
    const std::string plain = sign + digits + tail;
    std::string shown = plain;
    if (integral.empty() && f.hashBefore) {
        // The 0 before the point gives way to the sign when there is no room for both.
        const std::string zero = sign + "0" + tail;
        if (static_cast<int>(zero.size()) <= f.width || static_cast<int>(plain.size()) > f.width)
            shown = zero;
    }
    if (static_cast<int>(shown.size()) > f.width) return "%" + shown;
    return std::string(static_cast<size_t>(f.width) - shown.size(), ' ') + shown;
}

std::string FormatText(const Token& f, const std::string& text) {
    std::string s = text.substr(0, static_cast<size_t>(f.width));
    s.resize(static_cast<size_t>(f.width), ' ');
    return s;
}

template <class Values>
std::string Format(std::string_view templ, const Values& values) {
    const std::vector<Token>& tokens = ParsedTemplate(templ);
    size_t fields = 0;
    for (const Token& t : tokens) fields += t.kind != Token::Kind::Literal;
    if (fields == 0 && values.size() != 0)
        throw platform::RunTimeError(platform::err::IllegalFunctionCall);
    std::string out;
    size_t t = 0;
    for (const TemplateValue& v : values) {
        // Literal text up to the next field, starting the template again at its end.
        for (;;) {
            if (t == tokens.size()) t = 0;
            if (tokens[t].kind != Token::Kind::Literal) break;
            out += tokens[t++].literal;
        }
        const Token& f = tokens[t++];
        if ((f.kind == Token::Kind::Text) != v.isText())
            throw platform::RunTimeError(platform::err::IllegalFunctionCall);
        out += f.kind == Token::Kind::Text ? FormatText(f, v.text()) : FormatNumber(f, v);
    }
    // After the last value: the literal text up to the next field or the end.
    while (t < tokens.size() && tokens[t].kind == Token::Kind::Literal) out += tokens[t++].literal;
    return out;
}

}  // namespace

std::string FormatWithTemplate(std::string_view templ,
                               std::initializer_list<TemplateValue> values) {
    return Format(templ, values);
}

std::string FormatWithTemplate(std::string_view templ, const std::vector<TemplateValue>& values) {
    return Format(templ, values);
}

}  // namespace frame

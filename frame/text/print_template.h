#pragma once
// Print templates: "#" digit positions with "," and "." inside, "+" sign position,
// "\  \" text fields, "_" literal next character, "%" prefix on overflow; the template
// starts again when there are more values than fields.
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace frame {

class TemplateValue {
  public:
    TemplateValue(float v) : value_(static_cast<double>(v)), single_(true) {}
    TemplateValue(double v) : value_(v) {}
    TemplateValue(int v) : value_(static_cast<double>(v)) {}
    TemplateValue(long v) : value_(static_cast<double>(v)) {}
    TemplateValue(const char* s) : value_(std::string(s)) {}
    TemplateValue(std::string s) : value_(std::move(s)) {}
    TemplateValue(std::string_view s) : value_(std::string(s)) {}

    bool isText() const { return std::holds_alternative<std::string>(value_); }
    const std::string& text() const { return std::get<std::string>(value_); }
    double number() const { return std::get<double>(value_); }
    // A single is rounded from its 7-significant-digit decimal value, as it prints.
    bool isSingle() const { return single_; }

  private:
    std::variant<double, std::string> value_;
    bool single_ = false;
};

// Each value takes the next field, after the literal text before it; at the template's
// end it starts again. After the last value the literal text up to the next field (or the
// end) is printed. A number field rounds halves away from zero; a value that rounds to
// zero prints without "-". A text value for a number field, a number for a text field, or
// values for a template without fields raise Illegal function call (5).
std::string FormatWithTemplate(std::string_view templ, std::initializer_list<TemplateValue> values);
std::string FormatWithTemplate(std::string_view templ, const std::vector<TemplateValue>& values);

}  // namespace frame

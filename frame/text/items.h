#pragma once
// Items of sequential text files as pure functions over the file's text: reading items
// and whole lines from a position, and the line forms written.
//
// Lines end with CR LF; on reading a bare LF (or a bare CR) ends a line too.
// Each reader advances `pos` past what it took and answers nullopt when nothing is left
// (the caller raises input past end, 62); nothing is taken then.
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace frame {

inline constexpr std::string_view kLineEnd = "\r\n";

// Skips blanks and line ends, then takes a text item: up to a comma or the line end,
// trailing blanks dropped; one that starts with a double quote runs to the next quote
// (or the line end when none follows) and keeps its blanks and commas. The comma or line
// end after the item is taken with it.
std::optional<std::string> ParseTextItem(std::string_view buffer, size_t& pos);

// Skips blanks and line ends, then takes a number item: up to a blank, a comma or the
// line end, read by ReadNumber ("12A" is 12, an empty item 0). Blanks after it, and a
// comma or one line end following them, are taken with it.
std::optional<double> ParseNumberItem(std::string_view buffer, size_t& pos);
// The same, the number into value; false at the end of the buffer (value untouched). For
// the long runs of numbers of the index files.
bool ParseNumberItem(std::string_view buffer, size_t& pos, double& value);

// The rest of the current line, blanks and commas included, without its line end (which
// is taken). A last line without a line end counts; nullopt only at the very end.
std::optional<std::string> ParseWholeLine(std::string_view buffer, size_t& pos);

// True when nothing but blanks and line ends remains from pos.
bool AtLastItem(std::string_view buffer, size_t pos);

// A text item line: the text as it is, then CR LF.
std::string FormatTextItem(std::string_view text);
// A line of numbers: each number text (see NumberText) followed by one blank, then CR LF.
std::string FormatNumberItems(std::initializer_list<std::string_view> numberTexts);
std::string FormatNumberItems(const std::vector<std::string>& numberTexts);

}  // namespace frame

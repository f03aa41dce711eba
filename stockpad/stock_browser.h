#pragma once
// The stock browser: the index as a pick list of 18 items a page in stock-number
// order, paged and moved with a highlight bar, an item picked with Enter.
#include <array>
#include <cstdint>
#include <string>

#include "stockpad/stockpad_context.h"

namespace stockpad {

constexpr int kBrowseLines = 18;

// One line of a page: the index position (0 for an empty line) and what it shows.
struct BrowseLine {
    int32_t position = 0;
    std::string stockNumber, description1, description2, department;
};

// Fills a page from the position before the first one to show: positions below 1
// count as 1, terminated entries are skipped, at most 18 lines; `position` is left at
// the last position read, or N when the index ran out.
struct BrowsePage {
    std::array<BrowseLine, kBrowseLines + 1> lines{};  // 1..18
    int count = 0;
};
BrowsePage BuildBrowsePage(StockpadContext& ctx, int32_t& position);

enum class BrowseResult {
    Picked,  // the picked item is current and shown under the caller's title
    Left,    // Esc, or nothing live to pick
};

// Entered with IndexPosition where the caller's failed search ended, or with
// BrowseAsksForKey 1 to ask for a search key first.
BrowseResult BrowseStockNumbers(StockpadContext& ctx);

}  // namespace stockpad

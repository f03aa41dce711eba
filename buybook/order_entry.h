#pragma once
// WRITE PURCHASE ORDERS: the posting option, the header screen, the line screen with
// its five pages of 17 lines, and the options box from which an order is changed,
// printed, exported, labelled or saved.
#include <string>
#include <string_view>

namespace buybook {

struct BuybookContext;
struct OrderLine;

void WritePurchaseOrders(BuybookContext& ctx);

// The header screen's labels and values (the values of fields 1-3 at column 55 of rows
// 4-6, fields 4-11 at column 17 of rows 10-17, each padded with "_" to its width).
void ShowOrderFormatScreen(BuybookContext& ctx);
void ShowHeaderFields(BuybookContext& ctx);

// The line screen: heading rows, the 17 lines of the current page, the total on row 20.
void ShowOrderLines(BuybookContext& ctx);
void ShowLineEntryPrompt(BuybookContext& ctx);
void ShowRunningTotal(BuybookContext& ctx);

// A line on the line screen: "### ##### ..." in full, or its dotted empty form.
std::string FullOrderLine(int n, const OrderLine& line);
std::string EmptyOrderLine(int n);

// Replaces the order's lines by the items due for ordering, in stock-number order, of
// the vendors whose name starts with the prefix (all when empty), at most 85; no file is
// written. Returns the line count.
int ProposeItemsDue(BuybookContext& ctx, std::string_view prefix);

// The quantity that brings an item back to its reorder line: the smallest whole
// multiple of the reorder quantity (at least one) with available + q not below the line.
float ItemsDueQuantity(float available, float reorderLine, float reorderQuantity);

}  // namespace buybook

/*
 * Shows the stock index a page at a time and makes the item picked with Enter the current one.
 * BrowseStockNumbers turns keys into moves of IndexPosition or of the highlight, and ShowPage has
 * BuildBrowsePage read the lines from that position on. Building a page moves IndexPosition to its
 * end, and the paging keys count from there. It also reads each item through the shared stock
 * state, so a pick has to be read again before it is shown.
 */
#include "stockpad/stock_browser.h"

#include <cstdlib>

#include "frame/data/stock_files.h"
#include "frame/data/stock_index.h"
#include "frame/text/print_template.h"
#include "frame/ui/screen_frame.h"
#include "platform/cp437.h"
#include "stockpad/stock_form.h"

namespace stockpad {

namespace {

constexpr int kEditingItem = 2;  // master-menu item EDIT STOCK NUMBERS
constexpr int kBoxColumn = 8;
constexpr int kLineColumn = 10;
constexpr int kFirstLineRow = 3;

// A field is as wide as its two backslashes plus the blanks between them: 12 for the stock number,
// 10 for the department.
constexpr const char* kLineTemplate =
    " ##    \\          \\ \\                 \\ \\                 \\ \\        \\";

void DrawBox(StockpadContext& ctx) {
    frame::NormalColours(ctx);
    const std::string rule(71, static_cast<char>(0xCD));  // ═
    const std::string side(1, static_cast<char>(0xBA));   // ║
    frame::PrintAt(
        ctx, 1, kBoxColumn,
        std::string(1, static_cast<char>(0xC9)) + rule + std::string(1, static_cast<char>(0xBB)));
    for (int row = 2; row <= 20; ++row)
        frame::PrintAt(ctx, row, kBoxColumn, side + std::string(71, ' ') + side);
    frame::PrintAt(
        ctx, 21, kBoxColumn,
        std::string(1, static_cast<char>(0xC8)) + rule + std::string(1, static_cast<char>(0xBC)));
    frame::HighlightColours(ctx);
    frame::PrintAt(ctx, 2, 9,
                   "       STOCK NO.    DESCRIPTION         SUB-DESCRIPTION     DEPARTMENT ");
    frame::NormalColours(ctx);
}

// Lines count from 1 and element 0 of the page is unused. A line past the page's count prints its
// number with empty fields, which clears old text.
void PrintLine(StockpadContext& ctx, const BrowsePage& page, int line) {
    const BrowseLine& l = page.lines[line];
    frame::PrintAt(ctx, kFirstLineRow + line - 1, kLineColumn,
                   frame::FormatWithTemplate(kLineTemplate, {line, l.stockNumber, l.description1,
                                                             l.description2, l.department}));
}

void ShowHighlight(StockpadContext& ctx, const BrowsePage& page, int line) {
    frame::SwappedColours(ctx);
    PrintLine(ctx, page, line);
    frame::Locate(ctx, kFirstLineRow + line - 1, 14);
    frame::NormalColours(ctx);
}

// Prints the same line again in normal colours, so the page must still be the one on screen.
void RemoveHighlight(StockpadContext& ctx, const BrowsePage& page, int line) {
    frame::NormalColours(ctx);
    PrintLine(ctx, page, line);
}

void ShowPage(StockpadContext& ctx, BrowsePage& page, int& highlight) {
    DrawBox(ctx);
    // IndexPosition is passed by reference and comes back at the last position read.
    page = BuildBrowsePage(ctx, ctx.search.IndexPosition);
    for (int line = 1; line <= kBrowseLines; ++line) PrintLine(ctx, page, line);
    highlight = 1;
    ShowHighlight(ctx, page, highlight);
}

// Position 0, which marks an empty line, fails here, as do terminated entries and positions at or
// past NextRecordNumber.
bool LiveAt(const frame::RecordIndex& index, int32_t position) {
    return position >= 1 && position < index.NextRecordNumber && index.entries[position] >= 1;
}

}  // namespace

BrowsePage BuildBrowsePage(StockpadContext& ctx, int32_t& position) {
    BrowsePage page;
    const frame::RecordIndex& index = ctx.stockIndex;
    frame::StockState& state = ctx.stockState;
    for (;;) {
        // Steps before reading, so a caller passes one less than the first position wanted: 0
        // starts at 1.
        position += 1;
        if (position < 1) position = 1;
        if (position >= index.NextRecordNumber) {
            position = index.NextRecordNumber;
            break;
        }
        const int32_t entry = index.entries[position];
        if (entry < 0) continue;
        // Overwrites the current item; after the call the stock state holds the last item read.
        state.StockRecordNumber = entry;
        frame::ReadStockNumber(ctx);
        frame::UnpackStockNumber(ctx);
        frame::ReadStockRecord(ctx);
        frame::UnpackStockRecord(ctx);
        BrowseLine& l = page.lines[++page.count];
        l.position = position;
        l.stockNumber = state.StockNumber;
        l.description1 = state.stock.Description1;
        l.description2 = state.stock.Description2;
        l.department = state.stock.DepartmentName.substr(0, 10);
        if (page.count == kBrowseLines) break;
    }
    return page;
}

BrowseResult BrowseStockNumbers(StockpadContext& ctx) {
    frame::FieldState& f = ctx.field;
    frame::StockSearch& search = ctx.search;
    // Kept from before any search or paging, as the fallback when Enter falls on an empty line.
    const int32_t saved = search.IndexPosition;
    frame::ClearRow23(ctx);
    frame::ClearRow24(ctx);
    if (ctx.BrowseAsksForKey == 1) {
        frame::NormalColours(ctx);
        frame::PrintAt(ctx, 24, 1,
                       "BROWSE MODE ACTIVE - ENTER A SEARCH KEY TO BEGIN, <ESC> to return ");
        f.FieldMaxLength = 12;
        frame::InputField(ctx);
        if (f.EscapeFlag == 1) return BrowseResult::Left;
        search.StockNumberKey = f.FieldText;
        frame::FindStockNumber(ctx);
        // Makes up for the step BuildBrowsePage takes first: a search that ended at 7 becomes 6,
        // and the page opens with 7.
        search.IndexPosition -= 1;
        ctx.BrowseAsksForKey = 0;
    } else {
        search.IndexPosition -= 1;
        frame::PrintAt(ctx, 24, 1, "ITEM NOT FOUND. SELECT A NUMBER FROM ABOVE");
    }

    BrowsePage page;
    int highlight = 1;
    ShowPage(ctx, page, highlight);
    const int32_t n = ctx.stockIndex.NextRecordNumber;
    for (;;) {
        frame::NormalColours(ctx);
        frame::ClearRow23(ctx);
        // The prompt is 82 characters: its last two fall on row 24, cleared next.
        frame::Print(ctx,
                     "<PgUp/Dn> Page Up/Down, <Home> 1st pg, <End> Last pg, <ENTER> Select, "
                     "<ESC> return");
        frame::ClearRow24(ctx);
        frame::Print(ctx, std::string("<Up/Dn ") + static_cast<char>(18) +
                              "> Move Up/Down, <Enter> select choice ");
        f.FieldMaxLength = 1;
        frame::InputField(ctx);
        if (f.EscapeFlag == 1) return BrowseResult::Left;
        if (f.ExtendedKeyFlag == 1) {
            const std::string& k = f.ExtendedKeyLetter;
            if (k == "G") {  // Home
                search.IndexPosition = 0;
                ShowPage(ctx, page, highlight);
            } else if (k == "O") {  // End
                // With N = 51 this gives 33, so the page runs from 34 to 50. A small index gives a
                // negative value, which counts as 1.
                search.IndexPosition = n - kBrowseLines;
                ShowPage(ctx, page, highlight);
            } else if (k == "I") {  // PgUp
                // Back over the page shown and the one before it: after 35 to 52 the position is
                // 52, and 52 - 36 = 16 starts the page at 17. It counts index positions, so
                // skipped entries shift the result.
                search.IndexPosition -= 2 * kBrowseLines;
                ShowPage(ctx, page, highlight);
            } else if (k == "Q") {  // PgDn: the last line again at the top
                // After a full page 1 to 18 the position is 18; 17 makes the next page run from 18
                // to 35.
                search.IndexPosition -= 1;
                ShowPage(ctx, page, highlight);
            } else if (k == "H") {  // Up
                RemoveHighlight(ctx, page, highlight);
                // Wraps within the page without turning it, and may stop on an empty line.
                highlight = highlight == 1 ? kBrowseLines : highlight - 1;
                ShowHighlight(ctx, page, highlight);
            } else if (k == "P") {  // Down
                RemoveHighlight(ctx, page, highlight);
                highlight = highlight == kBrowseLines ? 1 : highlight + 1;
                ShowHighlight(ctx, page, highlight);
            }
            continue;
        }
        // A typed character is ignored; only an empty entry counts as a choice.
        if (!f.FieldText.empty()) continue;

        // Enter: the highlighted item, or the position the browser was entered at.
        int32_t position = page.lines[highlight].position;
        if (!LiveAt(ctx.stockIndex, position)) position = saved;
        if (!LiveAt(ctx.stockIndex, position)) return BrowseResult::Left;
        // Paging left this at the end of the page, so it is set to the item picked.
        search.IndexPosition = position;
        frame::StockState& state = ctx.stockState;
        state.StockRecordNumber = ctx.stockIndex.entries[position];
        frame::ReadStockNumber(ctx);
        frame::UnpackStockNumber(ctx);
        // The caller goes on with this key as if the number had been typed.
        search.StockNumberKey = state.StockNumber;
        frame::NormalColours(ctx);
        frame::DrawScreenFrame(ctx);
        if (ctx.LastItemNumber == kEditingItem)
            DrawEditModeTitle(ctx);
        else
            DrawReceivingModeTitle(ctx);
        ShowStockRecord(ctx);
        return BrowseResult::Picked;
    }
}

}  // namespace stockpad

/*
 * Edits the department names in a grid on the screen and saves them together at the end. The loop
 * works on a copy of the names: it reads a field at the current cell, checks the text, puts it in
 * the copy and moves or repaints the cell. Leaving the loop, by Esc or by Enter on an empty field,
 * copies the grid back to the context and writes the file.
 */
#include "stockpad/department_names.h"

#include <array>
#include <string>

#include "frame/data/shared_files.h"
#include "frame/data/stock_files.h"
#include "frame/program.h"
#include "frame/text/print_template.h"
#include "frame/ui/screen_frame.h"

namespace stockpad {

namespace {

constexpr int kNamesFeature = 4;
constexpr int kGridRows = 15;
constexpr int kGridColumns = 4;
constexpr int kNameWidth = 12;
// Screen column of each name field, counted from 1, with slot 0 as filler. The fields are 19
// columns apart and must match the template in DrawGrid.
constexpr int kFieldColumn[kGridColumns + 1] = {0, 6, 25, 44, 63};

// Numbers run down the columns: row 2 of column 3 is 2 x 15 + 2 = 32.
int Department(GridCell c) { return (c.column - 1) * kGridRows + c.row; }

using Grid = std::array<std::string, frame::kDepartments + 1>;  // by department, 1..60

void ShowCell(StockpadContext& ctx, const Grid& grid, GridCell c, bool current) {
    if (current)
        frame::NormalColours(ctx);
    else
        frame::SwappedColours(ctx);
    // Grid row 1 is on screen row 4. The mask is 12 characters wide, like kNameWidth, so a shorter
    // name also wipes what was left in the field.
    frame::PrintAt(ctx, c.row + 3, kFieldColumn[c.column],
                   frame::FormatWithTemplate("\\          \\", {grid[Department(c)]}));
    frame::NormalColours(ctx);
}

void DrawGrid(StockpadContext& ctx, const Grid& grid) {
    frame::SwappedColours(ctx);
    frame::ClearScreen(ctx);
    frame::PrintAt(ctx, 1, 21, " DEPARTMENT NAMES MAINTENANCE UTILITY ");
    frame::PrintAt(ctx, 2, 1, "\xC9" + std::string(78, '\xCD') + "\xBB");
    frame::PrintAt(ctx, 3, 1,
                   "\xBA ## DEPARTMENT      ## DEPARTMENT      ## DEPARTMENT      ## DEPARTMENT   "
                   "    \xBA");
    // Row r holds departments r, r + 15, r + 30 and r + 45, the same numbering as Department.
    for (int r = 1; r <= kGridRows; ++r)
        frame::PrintAt(
            ctx, r + 3, 1,
            frame::FormatWithTemplate(
                "\xBA ## \\          \\    ## \\          \\    ## \\          \\    ## "
                "\\          \\     \xBA",
                {r, grid[r], r + 15, grid[r + 15], r + 30, grid[r + 30], r + 45, grid[r + 45]}));
    frame::PrintAt(ctx, 19, 1, "\xC8" + std::string(78, '\xCD') + "\xBC");
    frame::PrintAt(ctx, 20, 1,
                   " Use arrow keys, PGup,PGdn, Home, End keys in place of Enter key to move "
                   "around");
    frame::PrintAt(
        ctx, 21, 1,
        "                              Type <ESC> to exit                               ");
    frame::NormalColours(ctx);
}

// A movement key ends the field with the key as its text: what was typed before it is
// still in the field's cells.
std::string TypedBeforeKey(StockpadContext& ctx, GridCell at) {
    std::string typed;
    const platform::TextScreen& screen = ctx.con.screen();
    // Must run before ShowCell repaints the cell, since the screen is the only source of this
    // text.
    for (int i = 0; i < ctx.field.FieldLength; ++i)
        typed += static_cast<char>(screen.at(at.row + 3, kFieldColumn[at.column] + i).ch);
    return typed;
}

bool MoveOfKey(const std::string& letter, GridMove& move) {
    // The letters are PC scan codes of the extended keys read as characters, such as 0x47, "G",
    // for Home. For another key move is left untouched.
    if (letter == "G")
        move = GridMove::Home;
    else if (letter == "O")
        move = GridMove::End;
    else if (letter == "M")
        move = GridMove::Right;
    else if (letter == "K")
        move = GridMove::Left;
    else if (letter == "P")
        move = GridMove::Down;
    else if (letter == "H")
        move = GridMove::Up;
    else
        return false;
    return true;
}

}  // namespace

GridCell MoveInGrid(GridCell at, GridMove move) {
    switch (move) {
        case GridMove::Home:
            return {1, 1};
        case GridMove::End:
            return {kGridRows, kGridColumns};
        case GridMove::Right:
            if (at.column < kGridColumns) return {at.row, at.column + 1};
            // Past the last column the cursor goes to the start of the next row, {3, 4} to {4, 1};
            // on the last row it stays in that row, {15, 4} to {15, 1}.
            return {at.row < kGridRows ? at.row + 1 : kGridRows, 1};
        case GridMove::Left:
            if (at.column > 1) return {at.row, at.column - 1};
            // The mirror of Right: {3, 1} goes to {2, 4}, and {1, 1} to {1, 4}.
            return {at.row > 1 ? at.row - 1 : 1, kGridColumns};
        case GridMove::Down:
            if (at.row < kGridRows) return {at.row + 1, at.column};
            // The bottom of a column leads to the top of the next, {15, 2} to {1, 3}, and the last
            // cell leads to the first.
            return {1, at.column < kGridColumns ? at.column + 1 : 1};
        case GridMove::Up:
            if (at.row > 1) return {at.row - 1, at.column};
            // The top of a column leads to the bottom of the one before, and {1, 1} to {15, 4}.
            return {kGridRows, at.column > 1 ? at.column - 1 : kGridColumns};
    }
    return at;
}

bool StorableDepartmentName(std::string_view name) {
    // Empty text passes this check; the editor takes it as no change.
    if (!name.empty() && name[0] == ' ') return false;
    return name.find_first_of(",\"") == std::string_view::npos;
}

void MaintainDepartmentNames(StockpadContext& ctx) {
    if (!frame::CheckFeatureAccess(ctx, kNamesFeature)) return;
    frame::FieldState& f = ctx.field;
    frame::NormalColours(ctx);
    frame::DrawScreenFrame(ctx);
    frame::ClearRow24(ctx);
    Grid grid = ctx.departments.DepartmentNames;
    DrawGrid(ctx, grid);
    GridCell at;
    ShowCell(ctx, grid, at, true);
    for (;;) {
        frame::NormalColours(ctx);
        frame::Locate(ctx, at.row + 3, kFieldColumn[at.column]);
        f.FieldMaxLength = kNameWidth;
        frame::InputField(ctx);
        // Esc drops only the text in the current field; names accepted earlier are still saved
        // below.
        if (f.EscapeFlag == 1) break;
        const std::string typed = f.ExtendedKeyFlag == 1 ? TypedBeforeKey(ctx, at) : f.FieldText;
        if (!StorableDepartmentName(typed)) {
            frame::Beep(ctx);
            ShowCell(ctx, grid, at, true);
            continue;
        }
        // Empty text does not compare greater than a blank, so moving through a cell keeps its old
        // name.
        if (typed > " ") grid[Department(at)] = typed;
        GridMove move{};
        if (f.ExtendedKeyFlag == 1) {
            // Repaints the old cell from the grid before moving; a key without a move just shows
            // the same cell again.
            ShowCell(ctx, grid, at, false);
            if (MoveOfKey(f.ExtendedKeyLetter, move)) at = MoveInGrid(at, move);
            ShowCell(ctx, grid, at, true);
            continue;
        }
        // Enter on an empty field ends the editing, while Enter after a name stays on the cell.
        if (typed.empty()) break;
        ShowCell(ctx, grid, at, true);
    }
    frame::PrintAt(ctx, 21, 32, "UPDATING FILE");
    ctx.departments.DepartmentNames = grid;
    // The last department is stored as twelve blanks, whatever its cell holds.
    ctx.departments.DepartmentNames[frame::kDepartments] = std::string(kNameWidth, ' ');
    frame::SaveDepartmentNames(ctx);
}

}  // namespace stockpad

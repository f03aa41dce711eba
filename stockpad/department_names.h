#pragma once
// UPDATE DEPARTMENT NAMES: the 60 names of SALEDEPT.DAT edited in a grid of four
// columns of fifteen and written back whole when the editor is left.
#include <string_view>

#include "stockpad/stockpad_context.h"

namespace stockpad {

// A cell of the grid: row 1..15, column 1..4; department (column - 1) x 15 + row.
struct GridCell {
    int row = 1;
    int column = 1;
    bool operator==(const GridCell&) const = default;
};
enum class GridMove { Home, End, Right, Left, Down, Up };
// The cell a movement key leads to, with the wraps at the edges of the grid.
GridCell MoveInGrid(GridCell at, GridMove move);

// A name that reads back from the file as typed: no comma, no double quote, not
// starting with a blank.
bool StorableDepartmentName(std::string_view name);

void MaintainDepartmentNames(StockpadContext& ctx);

}  // namespace stockpad

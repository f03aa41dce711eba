#pragma once
// BAR GRAPH DISPLAY: one value per department for the 60 departments, drawn on the
// graphics screen: today's or the month's sales of SALESSUM.DAT, or the profit of the
// unposted or of all invoices computed from their lines.
#include <array>
#include <string>
#include <vector>

#include "frame/context.h"

namespace margstat {

constexpr int kGraphDepartments = 60;

using GraphValues = std::array<float, kGraphDepartments + 1>;  // 1..60

struct GraphCaptions {
    std::string title;
    std::string horizontal;
    std::string vertical;
};

// The scale of a graph: the unit (a power of ten that keeps the largest magnitude
// within about 316 units) and the largest and smallest value in units.
struct GraphScale {
    double unit = 1;
    int maxUnits = 0;
    int minUnits = 0;
};
GraphScale ComputeGraphScale(float max, float min);

// Selling less cost per department over the invoices from firstRecord on; lines of
// items not found or of departments matching no name add their selling to 60.
void ComputeDepartmentProfit(frame::Context& ctx, int32_t firstRecord, GraphValues& values);

// Draws the bars of values[1..n] with their labels and captions and returns the key
// typed afterwards in upper case. Leaves the screen in graphics mode.
std::string DrawBarGraph(frame::Context& ctx, const GraphCaptions& captions,
                         const std::vector<std::string>& labels, const GraphValues& values, int n);

// The menu entry.
void ShowDepartmentBarGraph(frame::Context& ctx);

}  // namespace margstat

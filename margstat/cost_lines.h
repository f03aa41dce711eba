#pragma once
// What the cost reports share about an invoice line: the department it is filed under
// and the item's current average cost.
#include <string>
#include <string_view>

#include "frame/context.h"
#include "tillslip/invoice_files.h"

namespace margstat {

constexpr int kCostDepartments = 60;

// A line's item as the cost reports find it.
struct LineItem {
    bool found = false;     // a stock number found by the search
    float averageCost = 0;  // today's AverageCost of the item; 0 when not found
    int32_t stockRecord = 0;
    std::string Description2;  // the item's, when found
    std::string VendorName;
};
LineItem FindLineItem(frame::Context& ctx, const tillslip::InvoiceLineRecord& line);

// The first department of 1..59 whose name, padded to 12, equals the line's department
// name; 60 for a name beginning with a blank or matching none.
int LineDepartment(const frame::DepartmentFiles& departments, std::string_view departmentName);

// The department box of the 60 numbers and names in the highlight colours at `column`,
// rows 1 to 22; `topEdge` holds the 49 characters between the top corners.
void DrawDepartmentBox(frame::Context& ctx, int column, const std::string& topEdge);

}  // namespace margstat

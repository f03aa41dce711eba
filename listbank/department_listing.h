#pragma once
// The inventory listing by department: all items in stock-number order, department by
// department with sub-totals, or one department; 80 or 132 columns.
#include "listbank/report_context.h"

namespace listbank {

void DepartmentListing(ReportContext& rc);

}  // namespace listbank

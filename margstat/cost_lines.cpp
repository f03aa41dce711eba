#include "margstat/cost_lines.h"

#include "frame/data/stock_files.h"
#include "frame/data/stock_index.h"
#include "frame/text/number_text.h"

namespace margstat {

LineItem FindLineItem(frame::Context& ctx, const tillslip::InvoiceLineRecord& line) {
    LineItem item;
    if (line.StockNumber.empty() || line.StockNumber[0] == ' ') return item;
    ctx.search.StockNumberKey = frame::PadStockNumber(line.StockNumber);
    frame::FindStockNumber(ctx);
    if (ctx.search.StockFoundFlag == 0) return item;
    frame::ReadStockRecord(ctx);
    frame::UnpackStockRecord(ctx);
    item.found = true;
    item.averageCost = ctx.stockState.stock.AverageCost;
    item.stockRecord = ctx.stockState.StockRecordNumber;
    return item;
}

int LineDepartment(const frame::DepartmentFiles& departments, std::string_view departmentName) {
    if (departmentName.empty() || departmentName[0] == ' ') return kCostDepartments;
    const std::string name = frame::PadKey(departmentName, 12);
    for (int d = 1; d < kCostDepartments; ++d)
        if (frame::PadKey(departments.DepartmentNames[d], 12) == name) return d;
    return kCostDepartments;
}

}  // namespace margstat

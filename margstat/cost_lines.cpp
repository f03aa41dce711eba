/*
 * Links an invoice line to its stock item and its department, and draws the numbered department
 * list. FindLineItem works through the search and stock state in the context, so a call replaces
 * the key left there.
 */
#include "margstat/cost_lines.h"

#include "frame/data/stock_files.h"
#include "frame/data/stock_index.h"
#include "frame/text/number_text.h"
#include "frame/text/print_template.h"
#include "frame/ui/screen_frame.h"

namespace margstat {

LineItem FindLineItem(frame::Context& ctx, const tillslip::InvoiceLineRecord& line) {
    LineItem item;
    // A blank-first number returns before the search, with cost 0 and the search state untouched.
    if (line.StockNumber.empty() || line.StockNumber[0] == ' ') return item;
    ctx.search.StockNumberKey = frame::PadStockNumber(line.StockNumber);
    frame::FindStockNumber(ctx);
    if (ctx.search.StockFoundFlag == 0) return item;
    frame::ReadStockRecord(ctx);
    frame::UnpackStockRecord(ctx);
    item.found = true;
    item.averageCost = ctx.stockState.stock.AverageCost;
    item.stockRecord = ctx.stockState.StockRecordNumber;
    item.Description2 = ctx.stockState.stock.Description2;
    item.VendorName = ctx.stockState.stock.VendorName;
    return item;
}

int LineDepartment(const frame::DepartmentFiles& departments, std::string_view departmentName) {
    if (departmentName.empty() || departmentName[0] == ' ') return kCostDepartments;
    const std::string name = frame::PadKey(departmentName, 12);
    // Department 60 needs no comparison, being the fallback anyway; among equal names the lowest
    // number wins.
    for (int d = 1; d < kCostDepartments; ++d)
        if (frame::PadKey(departments.DepartmentNames[d], 12) == name) return d;
    return kCostDepartments;
}

void DrawDepartmentBox(frame::Context& ctx, int column, const std::string& topEdge) {
    const auto& names = ctx.departments.DepartmentNames;
    frame::HighlightColours(ctx);
    frame::PrintAt(ctx, 1, column, "\xC9" + topEdge + "\xBB");
    // Three columns of twenty: row 1 shows departments 1, 21 and 41, row 20 shows 20, 40 and 60.
    for (int i = 1; i <= 20; ++i) {
        std::string row(1, '\xBA');
        row +=
            frame::FormatWithTemplate(" ## \\          \\ ## \\          \\ ## \\          \\ ",
                                      {i, names[i], i + 20, names[i + 20], i + 40, names[i + 40]});
        row += '\xBA';
        frame::PrintAt(ctx, 1 + i, column, row);
    }
    frame::PrintAt(ctx, 22, column, "\xC8" + std::string(49, '\xCD') + "\xBC");
}

}  // namespace margstat

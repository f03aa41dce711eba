#include "frame/working_files.h"

#include "frame/data/shared_files.h"
#include "frame/data/stock_files.h"
#include "frame/data/stock_index.h"
#include "platform/runtime_error.h"

namespace frame {

namespace {

constexpr int kSequentialFile = 3;

// The trap around the department names: whatever stops the reading, the names after
// the last one read are empty and loading goes on.
void LoadDepartmentNamesFillingMissing(Context& ctx) {
    auto& names = ctx.departments.DepartmentNames;
    for (auto& name : names) name.clear();
    int read = 0;
    try {
        read = LoadDepartmentNames(ctx);
    } catch (const platform::RunTimeError&) {
        // The names read before the error stay; the rest were emptied above.
        ctx.files.close(kSequentialFile);
        return;
    }
    for (int i = (read < 0 ? 0 : read) + 1; i <= kDepartments; ++i) names[i].clear();
}

}  // namespace

void LoadCommonWorkingFiles(Context& ctx) {
    LoadStockIndex(ctx);
    LoadInventoryTotals(ctx);
    ReadSalesControl(ctx);
    LoadDepartmentNamesFillingMissing(ctx);
    LoadDepartmentSales(ctx);
    OpenStockFile(ctx);
    OpenStockNumberFile(ctx);
}

}  // namespace frame

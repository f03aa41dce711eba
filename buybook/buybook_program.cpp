/*
 * Describes the purchase-order program to the frame and supplies three hooks: one makes the
 * context, one loads the working files and one runs a chosen menu entry. Loading leaves the order
 * count, the open files and the vendor index in that context, and the menu entries work from
 * there. Reports and file maintenance also turn back when the order count is zero.
 */
#include "buybook/buybook_program.h"

#include <memory>

#include "buybook/buybook_context.h"
#include "buybook/order_entry.h"
#include "buybook/order_files.h"
#include "buybook/order_maintenance.h"
#include "buybook/order_receiving.h"
#include "buybook/order_reports.h"
#include "buybook/vendor_lookup.h"
#include "frame/data/shared_files.h"
#include "frame/data/stock_files.h"
#include "frame/data/stock_index.h"
#include "frame/program_menus.h"
#include "frame/store/data_store.h"
#include "frame/ui/error_handler.h"
#include "frame/ui/screen_frame.h"
#include "platform/runtime_error.h"

namespace buybook {

frame::ProgramInfo MakeProgramInfo() {
    frame::ProgramInfo info;
    info.name = "buybook";
    info.upperName = "BUYBOOK";
    info.bannerTitle = "PURCHASE ORDER PROGRAM";
    info.menuTitle = "         PURCHASE ORDER PROGRAM          ";
    // The place of an entry in this list is the item number RunPurchaseOrdersEntry switches on:
    // WRITE PURCHASE ORDERS is 1, EXIT PROGRAM is 5. Change the two together.
    frame::SetProgramMenus(
        info,
        {" PURCHASE ORDERS ",
         {" WRITE PURCHASE ORDERS ", " PRINT P.O. REPORTS    ", " FILE MAINTENANCE      ",
          " RECEIVE ORDERS        ", " EXIT PROGRAM          "},
         frame::OtherFunctionItems({"shopinit", "margstat", "listbank", "stockpad", "tillslip",
                                    "invoice editing", "dayshut", "ranklist", "vendor database"},
                                   20)});
    // Numbers 32 and 33 are repeated below as the constants the menu entries check, so a
    // renumbering has to reach both places.
    info.screeningList = {
        {31, "SYSTEM STATUS REPORTS               "}, {32, "WRITE PURCHASE ORDERS               "},
        {33, "ERASE PURCHASE ORDERS               "}, {34, "RECEIVE PURCHASE ORDERS INTO STOCK  "},
        {35, "RUN VENDOR DATABASE PROGRAM         "},
    };
    info.statusFeature = 31;
    info.initialKeyboardDelay = 300;
    return info;
}

namespace {

constexpr int kWriteOrdersFeature = 32;
constexpr int kEraseOrdersFeature = 33;
constexpr int kSequentialFile = 3;

// PRINT P.O. REPORTS and FILE MAINTENANCE need orders in the file.
bool RefuseEmptyOrderFile(BuybookContext& ctx) {
    // True tells the caller to stop; the message has then been shown and a key waited for.
    if (ctx.PurchaseOrderCount >= 1) return false;
    frame::Beep(ctx);
    frame::ClearRow23(ctx);
    frame::Print(ctx, "ORDER FILE IS EMPTY - PRESS ENTER TO RETURN ");
    frame::WaitForKeyField(ctx);
    return true;
}

void RunOrderReports(BuybookContext& ctx) {
    if (!frame::CheckFeatureAccess(ctx, kWriteOrdersFeature)) return;
    frame::ResumeAfterModuleCall(ctx, [&] {
        if (RefuseEmptyOrderFile(ctx)) return;
        OrderReports(ctx);
    });
}

void RunOrderFileMaintenance(BuybookContext& ctx) {
    if (!frame::CheckFeatureAccess(ctx, kEraseOrdersFeature)) return;
    if (RefuseEmptyOrderFile(ctx)) return;
    bool erased = false;
    // The result is carried out of the lambda so that the message below is printed after the
    // module call has ended.
    frame::ResumeAfterModuleCall(ctx, [&] { erased = OrderFileMaintenance(ctx); });
    if (!erased) return;
    frame::ClearRow23(ctx);
    frame::Print(ctx, "THE ENTIRE PURCHASE ORDER FILE HAS BEEN ERASED - PRESS <ENTER> ");
    frame::WaitForKeyField(ctx);
}

void RunOrderReceiving(BuybookContext& ctx) {
    if (!frame::CheckFeatureAccess(ctx, kWriteOrdersFeature)) return;
    frame::ResumeAfterModuleCall(ctx, [&] { OrderReceiving(ctx); });
}

// The entries of the PURCHASE ORDERS menu.
void RunPurchaseOrdersEntry(frame::Context& base, int item) {
    BuybookContext& ctx = Buybook(base);
    switch (item) {
        case 1:
            WritePurchaseOrders(ctx);
            return;
        case 2:
            RunOrderReports(ctx);
            return;
        case 3:
            RunOrderFileMaintenance(ctx);
            return;
        case 4:
            RunOrderReceiving(ctx);
            return;
        case 5:
            // Should ExitProgram come back, control drops into the default case, which only
            // returns.
            frame::ExitProgram(ctx);
        default:
            return;
    }
}

// BUYBOOK's load chain: the shared files, the department names and the order count
// under their fallbacks, the order and stock files, the vendor index.
void LoadBuybookFiles(frame::Context& base) {
    BuybookContext& ctx = Buybook(base);
    ctx.OrderFormStyle = ctx.settings.OrderFormStyle();
    frame::LoadStockIndex(ctx);
    frame::LoadInventoryTotals(ctx);
    frame::ReadSalesControl(ctx);
    try {
        frame::LoadDepartmentNames(ctx);
    } catch (const platform::RunTimeError&) {
        // Without readable department names the program still starts, with blank names; the file
        // number is freed for the loads that follow.
        for (auto& name : ctx.departments.DepartmentNames) name.clear();
        ctx.files.close(kSequentialFile);
    }
    frame::LoadDepartmentSales(ctx);
    ctx.files.close(kSequentialFile);
    try {
        ctx.PurchaseOrderCount = LoadOrderCount(ctx.files);
    } catch (const platform::RunTimeError&) {
        // An unreadable count becomes zero and is written back, so the next start finds a count
        // file. The number is closed first because the failed read may have left it open.
        ctx.PurchaseOrderCount = 0;
        ctx.files.close(kSequentialFile);
        SaveOrderCount(ctx.files, 0);
    }
    ctx.files.close(kSequentialFile);
    OpenOrderLineFile(ctx.files);
    OpenOrderHeaderFile(ctx.files);
    frame::OpenStockFile(ctx);
    frame::OpenStockNumberFile(ctx);
    frame::NormalColours(ctx);
    LoadVendorIndex(ctx);
}

}  // namespace

// The context made here must be a BuybookContext: both other hooks receive it as the base type and
// cast it down through Buybook, which checks nothing.
frame::ProgramHooks MakeProgram() {
    frame::ProgramHooks hooks;
    hooks.info = MakeProgramInfo();
    hooks.makeContext = [](platform::Console& con) -> std::unique_ptr<frame::Context> {
        return std::make_unique<BuybookContext>(con);
    };
    hooks.loadWorkingFiles = LoadBuybookFiles;
    hooks.runMenu1Entry = RunPurchaseOrdersEntry;
    return hooks;
}

}  // namespace buybook

#include "stockpad/stockpad_program.h"

#include <memory>

#include "frame/data/shared_files.h"
#include "frame/data/stock_files.h"
#include "frame/data/stock_index.h"
#include "frame/program_menus.h"
#include "frame/ui/prompts.h"
#include "frame/ui/screen_frame.h"
#include "platform/runtime_error.h"
#include "stockpad/department_names.h"
#include "stockpad/edit_items.h"
#include "stockpad/enter_items.h"
#include "stockpad/file_maintenance.h"
#include "stockpad/markup_prices.h"
#include "stockpad/new_inventory.h"
#include "stockpad/receiving.h"
#include "stockpad/stockpad_context.h"
#include "tillslip/invoice_files.h"

namespace stockpad {

frame::ProgramInfo MakeProgramInfo() {
    frame::ProgramInfo info;
    info.name = "stockpad";
    info.upperName = "STOCKPAD";
    info.bannerTitle = "INVENTORY MAINTENANCE PROGRAM";
    info.menuTitle = "      INVENTORY MAINTENANCE PROGRAM      ";
    frame::SetProgramMenus(
        info,
        {" INVENTORY MAINTENANCE ",
         {" ENTER STOCK NUMBERS     ", " EDIT STOCK NUMBERS      ", " INSTANT STOCK RECEIVING ",
          " UPDATE DEPARTMENT NAMES ", " MARKUP PRICES           ", " CREATE NEW INVENTORY    ",
          " FILE MAINTENANCE        ", " EXIT PROGRAM            "},
         frame::OtherFunctionItems({"shopinit", "margstat", "buybook", "listbank", "tillslip",
                                    "invoice editing", "dayshut", "ranklist", "vendor database"},
                                   21)});
    info.screeningList = {
        {1, "SYSTEM STATUS REPORTS               "}, {2, "ENTER NEW STOCK NUMBERS             "},
        {3, "DELETE STOCK NUMBERS                "}, {4, "CHANGE STOCK NUMBERS                "},
        {5, "VIEW STOCK NUMBERS                  "}, {6, "RESET SALES PRICES TO ZERO          "},
        {7, "MARKUP PRICES                       "}, {8, "POST SALES                          "},
        {9, "CLOSE MONTH                         "}, {10, "ERASE INVENTORY                     "},
    };
    // SYSTEM STATUS is STOCKPAD's feature 11.
    info.statusFeature = 11;
    info.initialKeyboardDelay = 500;
    return info;
}

namespace {

// Each time the menu regains control the changed index and totals are written back.
void SaveChangedFiles(frame::Context& ctx) {
    if (ctx.indexChanged) frame::SaveStockIndex(ctx);
    if (ctx.totalsChanged) frame::SaveInventoryTotals(ctx);
}

// The entries of the INVENTORY MAINTENANCE menu. A guarded entry checks its feature
// first (a refusal is shown and the menu comes back); the work of an entry runs
// behind its check and returns to the menu.
void RunInventoryEntryChoice(frame::Context& ctx, int item) {
    switch (item) {
        case 1:  // ENTER STOCK NUMBERS (checks feature 2 itself)
            EnterStockNumbers(Stockpad(ctx));
            return;
        case 2:  // EDIT STOCK NUMBERS (checks feature 5 itself)
            EditStockNumbers(Stockpad(ctx));
            return;
        case 3:  // INSTANT STOCK RECEIVING: no feature check
            InstantStockReceiving(Stockpad(ctx));
            return;
        case 4:  // UPDATE DEPARTMENT NAMES (checks feature 4 itself)
            MaintainDepartmentNames(Stockpad(ctx));
            return;
        case 5:  // MARKUP PRICES (checks feature 7 itself)
            RunMarkupPricing(Stockpad(ctx));
            return;
        case 6:  // CREATE NEW INVENTORY (checks feature 10 itself)
            CreateNewInventory(Stockpad(ctx));
            return;
        case 7:  // FILE MAINTENANCE (checks feature 8 itself)
            RunFileMaintenance(Stockpad(ctx));
            return;
        case 8:  // EXIT PROGRAM
            frame::ExitProgram(ctx);
        default:
            return;
    }
}

// A program that ends inside an entry (a closed terminal, the end of a key script)
// still writes the index and the totals it changed: the records of the items entered
// are on file already, and without their index entries the next item would overwrite
// them. After a fatal error the error handler's end stands as it is.
void RunInventoryEntry(frame::Context& ctx, int item) {
    try {
        RunInventoryEntryChoice(ctx, item);
    } catch (const platform::ProgramExit& exit) {
        if (exit.status != 1) {
            try {
                SaveChangedFiles(ctx);
            } catch (const platform::RunTimeError&) {
                // The end goes on; the files keep what they held.
            }
        }
        throw;
    }
}

constexpr int kSequentialFile = 3;

// SALESSUM.DAT holds a today and a month figure for each of the 60 departments.
bool SalesSummaryComplete(frame::Context& ctx) {
    try {
        auto& in = ctx.files.openSequential(kSequentialFile, "SALESSUM.DAT",
                                            frame::SequentialFile::Mode::Input);
        for (int i = 0; i < 2 * frame::kDepartments; ++i) in.readNumberItem();
    } catch (const platform::RunTimeError&) {
        ctx.files.close(kSequentialFile);
        return false;
    }
    ctx.files.close(kSequentialFile);
    return true;
}

// The stock and invoice record files a first run creates empty; records in any of
// them mean an inventory exists and only its index is missing.
bool RecordFilesHoldData(frame::Context& ctx) {
    for (const char* name : {"STOCKDAT.DAT", "STOCKNUM.DAT", "SALESDAT.DAT", "SALESNUM.DAT"})
        if (ctx.files.fileSize(name) > 0) return true;
    return false;
}

// A missing index beside stock or invoice records: creating the files would empty the
// index and the totals of an inventory that exists, so the program ends, changing
// nothing.
[[noreturn]] void RefuseMissingIndex(frame::Context& ctx) {
    frame::Beep(ctx);
    frame::NormalColours(ctx);
    frame::ClearScreen(ctx);
    frame::PrintAt(ctx, 10, 1, "STOCKDEX.DAT IS MISSING BUT THE STOCK OR INVOICE FILES HOLD DATA");
    frame::PrintAt(ctx, 12, 1, "NO FILE HAS BEEN CHANGED - PRESS <ENTER> TO END ");
    frame::WaitForKeyField(ctx);
    ctx.files.closeAll();
    throw platform::ProgramExit{1};
}

// The very first run: without STOCKDEX.DAT the user is asked whether the inventory is
// being created; "Y" writes the empty index, zero totals and a fresh sales control
// record. Any other answer leaves the error to the general handler.
bool CreateFirstInventory(frame::Context& ctx) {
    if (RecordFilesHoldData(ctx)) RefuseMissingIndex(ctx);
    frame::Beep(ctx);
    frame::NormalColours(ctx);
    frame::ClearScreen(ctx);
    frame::PrintAt(ctx, 10, 1,
                   "FILES DO NOT EXIST.  ARE YOU CREATING INVENTORY FOR THE FIRST TIME ");
    if (frame::AskYesNo(ctx, 1) != frame::Reply::Yes) return false;

    ctx.files.closeAll();
    ctx.stockIndex = frame::RecordIndex{};
    ctx.totals = frame::InventoryTotalsRecord{};
    ctx.salesControl = frame::SalesControlRecord{};
    frame::SaveStockIndex(ctx);
    frame::SaveInventoryTotals(ctx);
    frame::WriteSalesControl(ctx);
    return true;
}

// The files that stay open for the whole run: the invoice lines and headers (4, 5)
// and the stock files (2, 1); opening them creates them empty on the first run.
void OpenStockpadFiles(frame::Context& ctx) {
    tillslip::OpenInvoiceFiles(ctx.files);
    frame::OpenStockFile(ctx);
    frame::OpenStockNumberFile(ctx);
}

// STOCKPAD's loading of its working files. A missing or short SALEDEPT.DAT or
// SALESSUM.DAT is written out whole, which is how these files come into being.
void LoadStockpadFiles(frame::Context& ctx) {
    // Today's date is known from here on: the month labels of the history window.
    SetHistoryMonthLabels(Stockpad(ctx));
    try {
        frame::LoadStockIndex(ctx);
    } catch (const platform::RunTimeError& error) {
        if (error.code() != platform::err::FileNotFound || !CreateFirstInventory(ctx)) throw;
        // The department files come into being at the next start.
        OpenStockpadFiles(ctx);
        return;
    }
    frame::LoadInventoryTotals(ctx);
    frame::ReadSalesControl(ctx);

    int names = 0;
    try {
        names = frame::LoadDepartmentNames(ctx);
    } catch (const platform::RunTimeError&) {
        // Missing or unreadable: the names not read stay empty.
        ctx.files.close(kSequentialFile);
    }
    if (names < frame::kDepartments) frame::SaveDepartmentNames(ctx);

    const bool salesComplete = SalesSummaryComplete(ctx);
    frame::LoadDepartmentSales(ctx);
    if (!salesComplete) frame::SaveDepartmentSales(ctx);

    OpenStockpadFiles(ctx);
}

}  // namespace

frame::ProgramHooks MakeProgram() {
    frame::ProgramHooks hooks;
    hooks.info = MakeProgramInfo();
    hooks.makeContext = [](platform::Console& con) -> std::unique_ptr<frame::Context> {
        return std::make_unique<StockpadContext>(con);
    };
    hooks.readProgramTables = [](frame::Context& ctx) { ReadStockpadTables(Stockpad(ctx)); };
    hooks.loadWorkingFiles = LoadStockpadFiles;
    hooks.runMenu1Entry = RunInventoryEntry;
    hooks.beforeMenuPass = SaveChangedFiles;
    return hooks;
}

}  // namespace stockpad

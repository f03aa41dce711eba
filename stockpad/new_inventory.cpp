/*
 * Empties the stock and sales files after two gates, a yes or no answer and a password, and starts
 * the index, totals and sales figures again from their defaults. CreateNewInventory runs the
 * dialogue, and nothing is written before both gates are passed. EraseInventory then does the file
 * work inside one frame::Operation and changes the context along the way, so it keeps copies to
 * put back if a step throws. The stock and invoice files are opened again only after the commit.
 */
#include "stockpad/new_inventory.h"

#include <string>

#include "frame/confirmation.h"
#include "frame/data/shared_files.h"
#include "frame/data/stock_files.h"
#include "frame/data/stock_index.h"
#include "frame/program.h"
#include "frame/text/number_text.h"
#include "frame/ui/prompts.h"
#include "frame/ui/screen_frame.h"
#include "tillslip/invoice_files.h"

namespace stockpad {

namespace {

constexpr int kNewInventoryFeature = 10;
constexpr int kSequentialFile = 3;
constexpr int kBoxColumn = 4;
constexpr int kBoxInner = 72;

// The erased files in their order; each is emptied (created when missing).
constexpr const char* kErasedFiles[] = {"STOCKNUM.DAT", "STOCKDAT.DAT", "SALESNUM.DAT",
                                        "SALESDAT.DAT", "STOCKVND.DAT"};

// The text is padded to the inner width, so a new line also wipes the longer one that stood on its
// row.
void BoxLine(StockpadContext& ctx, int row, const std::string& text) {
    frame::PrintAt(ctx, row, kBoxColumn, "\xBA" + frame::PadKey(text, kBoxInner) + "\xBA");
}

void DrawWarningBox(StockpadContext& ctx) {
    frame::SwappedColours(ctx);
    frame::PrintAt(ctx, 2, kBoxColumn, "\xC9" + std::string(kBoxInner, '\xCD') + "\xBB");
    // The title has 22 characters, so (72 - 22) / 2 = 25 blanks centre it.
    const std::string title = "NEW INVENTORY CREATION";
    BoxLine(ctx, 3, std::string((kBoxInner - title.size()) / 2, ' ') + title);
    BoxLine(ctx, 4, " THIS FUNCTION WILL DELETE ALL INVENTORY AND SALES DATA FILES.");
    BoxLine(ctx, 5, " DO YOU WISH TO CONTINUE ?");
    for (int row = 6; row <= 10; ++row) BoxLine(ctx, row, "");
    frame::PrintAt(ctx, 11, kBoxColumn, "\xC8" + std::string(kBoxInner, '\xCD') + "\xBC");
}

// The emptied files, the fresh index, totals, sales control and department sales, as
// one logged operation; the in-memory state follows once it is committed.
void EraseInventory(StockpadContext& ctx) {
    frame::DataStore& files = ctx.files;
    // No number may still hold one of the files when it is emptied below.
    files.closeAll();
    StockpadContext& c = ctx;
    // The save calls below take their data from the context, so it must be cleared before the
    // commit; these copies undo that if a step fails.
    const frame::RecordIndex index = c.stockIndex;
    const frame::InventoryTotalsRecord totals = c.totals;
    const frame::SalesControlRecord control = c.salesControl;
    const frame::DepartmentFiles departments = c.departments;
    try {
        frame::Operation operation(files);
        int row = 13;
        for (const char* name : kErasedFiles) {
            frame::PrintAt(ctx, row++, 5, std::string("ERASING ") + name);
            // Opening for output and closing at once leaves the file empty and number 3 free for
            // the next name.
            files.openSequential(kSequentialFile, name, frame::SequentialFile::Mode::Output);
            files.close(kSequentialFile);
        }
        row = 13;
        for (const char* name : kErasedFiles)
            frame::PrintAt(ctx, row++, 45, std::string("OPENING ") + name);
        c.stockIndex = frame::RecordIndex{};
        c.totals = frame::InventoryTotalsRecord{};
        c.salesControl = frame::SalesControlRecord{};
        c.search.IndexPosition = 0;
        // Only the sales of the day and month are cleared; the rest of the department data stays,
        // unlike the three records replaced whole above.
        for (int d = 1; d <= frame::kDepartments; ++d) {
            c.departments.DepartmentSalesToday[d] = 0;
            c.departments.DepartmentSalesMonth[d] = 0;
        }
        frame::SaveInventoryTotals(ctx);
        frame::WriteSalesControl(ctx);
        frame::SaveStockIndex(ctx);
        frame::SaveDepartmentSales(ctx);
        operation.commit();
    } catch (...) {
        // The operation has already ended without its commit when control gets here, so memory
        // goes back to match.
        c.stockIndex = index;
        c.totals = totals;
        c.salesControl = control;
        c.departments = departments;
        throw;
    }
    // The operation has just written both, so no change is pending.
    ctx.indexChanged = false;
    ctx.totalsChanged = false;
    ctx.stockState.StockRecordNumber = 1;
    // Files 1, 2, 4 and 5 open again as at start-up.
    frame::OpenStockNumberFile(ctx);
    frame::OpenStockFile(ctx);
    tillslip::OpenInvoiceFiles(files);
}

}  // namespace

void CreateNewInventory(StockpadContext& ctx) {
    if (!frame::CheckFeatureAccess(ctx, kNewInventoryFeature)) return;
    frame::FieldState& f = ctx.field;
    frame::NormalColours(ctx);
    frame::DrawScreenFrame(ctx);
    DrawWarningBox(ctx);
    for (;;) {
        frame::Locate(ctx, 5, 34);
        frame::WaitForKeyField(ctx);
        // Any answer other than yes, no or Esc asks again.
        if (f.EscapeFlag == 1 || frame::IsNo(f.FieldText)) {
            frame::NormalColours(ctx);
            return;
        }
        if (frame::IsYes(f.FieldText)) break;
    }
    BoxLine(ctx, 7, std::string(17, ' ') + "* DATA ERASING INSTRUCTIONS INVOKED *");
    for (;;) {
        frame::SwappedColours(ctx);
        // Drawn anew on each try, which covers what the last entry left on the row.
        BoxLine(ctx, 8, " PLEASE ENTER PASSWORD OR <TYPE ESC> TO RETURN TO MENU.");
        frame::Locate(ctx, 8, 61);
        f.FieldMaxLength = 8;
        frame::InputHiddenField(ctx);
        if (f.EscapeFlag == 1) {
            frame::NormalColours(ctx);
            return;
        }
        if (frame::CheckConfirmationPassword(f.FieldText)) break;
    }
    frame::PrintAt(ctx, 10, 36, "THANK YOU");
    frame::NormalColours(ctx);
    EraseInventory(ctx);
    frame::PrintAt(ctx, 21, 5, "ALL DATA FILES ERASED - SYSTEM READY");
    do {
        frame::ClearRow23(ctx);
        frame::Print(ctx, "PRESS <ESC> KEY TO RETURN TO MENU. ");
        frame::WaitForKeyField(ctx);
    } while (f.EscapeFlag != 1);
}

}  // namespace stockpad

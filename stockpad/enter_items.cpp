#include "stockpad/enter_items.h"

#include "frame/data/stock_files.h"
#include "frame/data/stock_index.h"
#include "frame/program.h"
#include "frame/store/data_store.h"
#include "frame/text/number_text.h"
#include "frame/ui/screen_frame.h"
#include "stockpad/index_routines.h"
#include "stockpad/stock_change.h"
#include "stockpad/stock_form.h"

namespace stockpad {

namespace {

constexpr int kEnterFeature = 2;

const char* const kDuplicateMessage =
    "DUPLICATE ENTRY - STOCK NUMBER ALREAD IN FILE - PRESS <RETURN> TO RESTART ";
const char* const kIndexFullMessage =
    "STOCK INDEX FULL - 20,000 STOCK NUMBERS IN FILE - PRESS <RETURN> TO RESTART ";

// Saved makes the entered number the one shown on the next form, Restart brings a cleared form
// with the shown number unchanged, and EndAction leaves the action.
enum class ItemOutcome { Saved, Restart, EndAction };

// True for an empty text as well as for one of spaces only.
bool IsBlank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

void ShowRow21Message(StockpadContext& ctx, const char* message) {
    frame::Beep(ctx);
    frame::ClearRow21(ctx);
    frame::Print(ctx, message);
    frame::WaitForKeyField(ctx);
    frame::ClearRow21(ctx);
}

// Line 0: a stock number that no live item has; false when Esc on an empty line ends
// the action.
bool EnterStockNumberLine(StockpadContext& ctx, const std::string& lastSaved) {
    frame::FieldState& f = ctx.field;
    for (;;) {
        frame::NormalColours(ctx);
        frame::PrintAt(ctx, 2, 68, frame::PadKey(lastSaved, frame::kStockNumberLength));
        ShowEntriesDoneHint(ctx);
        f.FieldMaxLength = ctx.StockFormWidths[0];
        frame::Locate(ctx, 3, kFormValueColumn);
        frame::InputField(ctx);
        if (f.EscapeFlag == 1) {
            // Esc after some typing only drops the text and asks again; it takes Esc with nothing
            // typed to leave.
            if (f.FieldLength > 0) continue;
            return false;
        }
        // The arrows (and any other two-byte key) are not taken on line 0.
        if (f.ExtendedKeyFlag == 1) continue;
        const std::string typed = f.FieldText;
        if (typed.empty() || typed[0] == ' ') continue;

        ctx.search.StockNumberKey = typed;
        frame::FindStockNumber(ctx);
        const bool live = ctx.search.StockFoundFlag != 0;
        ctx.stockState.StockRecordNumber = ctx.stockIndex.NextRecordNumber;
        // Kept as typed (a terminated twin's stored number does not replace it).
        ctx.search.StockNumberKey = typed;
        // The duplicate test comes before the room test, so a number already live is reported as a
        // duplicate even when the index is full.
        if (live) {
            ShowRow21Message(ctx, kDuplicateMessage);
            continue;
        }
        if (!IndexHasRoomFor(ctx, typed)) {
            ShowRow21Message(ctx, kIndexFullMessage);
            continue;
        }
        return true;
    }
}

ItemOutcome EnterOneItem(StockpadContext& ctx, const std::string& lastSaved) {
    for (;;) {
        if (ctx.FormLine == 0) {
            if (!EnterStockNumberLine(ctx, lastSaved)) return ItemOutcome::EndAction;
        } else {
            if (ctx.FormLine == 1) ShowRestartEntriesHint(ctx);
            if (EditStockFormLine(ctx) == FormLineResult::Escaped) return ItemOutcome::Restart;
        }
        // A false result from FinishFormLine and the last line, kLineG, both lead to the
        // confirmation prompt.
        if (FinishFormLine(ctx) && ctx.FormLine < kLineG) {
            ++ctx.FormLine;
            continue;
        }
        switch (ConfirmStockEntries(ctx)) {
            case ConfirmResult::Quit:
                return ItemOutcome::EndAction;
            // The entries stay as they are, and the loop takes up whichever line FormLine now
            // names.
            case ConfirmResult::CorrectLine:
                continue;
            case ConfirmResult::Save:
                if (!SaveNewStockItem(ctx)) {
                    ShowRow21Message(ctx, kIndexFullMessage);
                    return ItemOutcome::Restart;
                }
                return ItemOutcome::Saved;
        }
    }
}

}  // namespace

bool SaveNewStockItem(StockpadContext& ctx) {
    frame::StockState& state = ctx.stockState;
    frame::StockRecord& s = state.stock;
    const std::string key = ctx.search.StockNumberKey;
    // Planned and tested before any field changes, so a refusal leaves the form's values
    // untouched.
    const InsertionPlan plan = PlanStockNumberInsertion(ctx, key);
    if (!InsertionFits(ctx.stockIndex, plan)) return false;

    s.YearToDateQuantitySold = 0;
    s.MonthToDateQuantitySold = 0;
    if (IsBlank(s.Taxable)) s.Taxable.assign(1, 'Y');
    if (IsBlank(s.DepartmentName)) s.DepartmentName = ctx.departments.DepartmentNames[1];
    ctx.CorrectingLine = 0;

    // The four records of the item, its index entry and the totals with its share
    // reach their files together or not at all.
    frame::DataStore& files = ctx.files;
    CommitStockChange(ctx, [&] {
        state.StockRecordNumber = plan.record;
        frame::ReadStockNumber(ctx);
        state.StockNumber = key;
        frame::WriteStockNumber(ctx);
        // No unpack follows this read, unlike ReadItem in file_maintenance.cpp: unpacking would
        // put the record's old contents over the form's values before they are written.
        frame::ReadStockRecord(ctx);
        frame::WriteStockRecord(ctx);
        SaveStockVendors(files, plan.record, ctx.vendors);
        SaveSalesHistory(files, plan.record, ctx.history);
        frame::AddItemToInventoryTotals(ctx);
        ApplyInsertion(ctx.stockIndex, plan);
        ctx.stockIndex.NextRecordNumber += 1;
        ctx.indexChanged = true;
        ctx.totalsChanged = true;
    });
    // The commit left this at plan.record; the next form starts from the new free number.
    state.StockRecordNumber = ctx.stockIndex.NextRecordNumber;
    return true;
}

void EnterStockNumbers(StockpadContext& ctx) {
    if (!frame::CheckFeatureAccess(ctx, kEnterFeature)) return;
    frame::NormalColours(ctx);
    ctx.FormMode = 0;
    ctx.CorrectingLine = 0;
    ctx.stockState.StockRecordNumber = ctx.stockIndex.NextRecordNumber;
    ctx.search.StockNumberKey.clear();
    std::string lastSaved;
    for (;;) {
        ClearNewItemFields(ctx);
        frame::DrawScreenFrame(ctx);
        DrawEntryModeTitle(ctx);
        // The last item left FormLine further down the form; without this the next one would skip
        // its stock number.
        ctx.FormLine = 0;
        ctx.CorrectingLine = 0;
        switch (EnterOneItem(ctx, lastSaved)) {
            case ItemOutcome::EndAction:
                return;
            case ItemOutcome::Saved:
                lastSaved = ctx.search.StockNumberKey;
                break;
            case ItemOutcome::Restart:
                break;
        }
    }
}

}  // namespace stockpad

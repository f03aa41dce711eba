/*
 * Runs the two pop-up windows of an item, its vendor list and its sales history by month, on the
 * copies held in ctx. When an existing item is edited, each window first loads its record by
 * StockRecordNumber and saves it on the way out; in other cases the changes stay in ctx.vendors
 * and ctx.history for the caller to use. Costs and quantities are kept as typed text:
 * StorableNumber decides whether a text may go into a slot, and ShownValue turns it into a number
 * for the screen.
 */
#include "stockpad/stock_windows.h"

#include <string>

#include "frame/text/number_text.h"
#include "frame/text/print_template.h"
#include "frame/ui/error_handler.h"
#include "frame/ui/screen_frame.h"
#include "platform/cp437.h"
#include "platform/runtime_error.h"

namespace stockpad {

namespace {

constexpr int kEditingItem = 2;  // master-menu item EDIT STOCK NUMBERS

bool Editing(const StockpadContext& ctx) { return ctx.LastItemNumber == kEditingItem; }

// A slot text's decimal reading for the screen; text beyond the single range, which
// the windows refuse to take, shows as 0 if a file holds it.
float ShownValue(std::string_view text) {
    try {
        return frame::ReadSingle(text);
    } catch (const platform::RunTimeError&) {
        return 0;
    }
}

// An entry that is a number the single range holds (or no number at all, read 0).
bool StorableNumber(std::string_view text) {
    // The reading itself is discarded; only whether it overflows matters, as the slot keeps the
    // typed text.
    try {
        frame::ReadSingle(text);
        return true;
    } catch (const platform::RunTimeError& error) {
        if (error.code() != platform::err::Overflow) throw;
        return false;
    }
}

constexpr int kVendorColumn = 25;
// Converted first because code page 437 gives each box character one byte, which keeps template
// positions equal to screen columns.
const std::string kVendorRow =
    platform::Utf8ToCp437("║ ## \\             \\ \\          \\ ###,###.## \\      \\ ║");

void DrawVendorBox(StockpadContext& ctx) {
    const StockVendorRecord& v = ctx.vendors;
    frame::SwappedColours(ctx);
    frame::PrintAt(
        ctx, 11, kVendorColumn,
        platform::Utf8ToCp437("╔════════════════════════VENDORS══════════════════════╗"));
    frame::PrintAt(
        ctx, 12, kVendorColumn,
        platform::Utf8ToCp437("║ No. Vendor         Catalog          Cost   Last     ║"));
    frame::PrintAt(
        ctx, 13, kVendorColumn,
        platform::Utf8ToCp437("║     Name           Number                  Update   ║"));
    frame::PrintAt(
        ctx, 14, kVendorColumn,
        platform::Utf8ToCp437("╟─────────────────────────────────────────────────────╢"));
    for (int s = 1; s <= kVendorSlots; ++s)
        frame::PrintAt(ctx, 14 + s, kVendorColumn,
                       frame::FormatWithTemplate(
                           kVendorRow, {s, v.VendorName[s], v.VendorCatalogNumber[s],
                                        ShownValue(v.VendorCost[s]), v.VendorUpdateDate[s]}));
    frame::PrintAt(
        ctx, 21, kVendorColumn,
        platform::Utf8ToCp437("╚═════════════════════════════════════════════════════╝"));
    frame::NormalColours(ctx);
}

// One input of a vendor slot; false after Esc.
bool InputSlotField(StockpadContext& ctx, int row, int column, int width) {
    ctx.field.FieldMaxLength = static_cast<float>(width);
    frame::Locate(ctx, row, column);
    frame::InputField(ctx);
    return ctx.field.EscapeFlag == 0;
}

// The three entries of slot n; false when Esc left the slot.
bool EditVendorSlot(StockpadContext& ctx, int n) {
    StockVendorRecord& v = ctx.vendors;
    const int row = 14 + n;
    frame::SwappedColours(ctx);
    // The box starts at column 25, so the fields of kVendorRow fall at 30, 46, 59 and 70; a change
    // of its spacing has to be made in these columns too.
    if (!InputSlotField(ctx, row, 30, kVendorNameWidth)) return false;
    // Enter alone or a two-byte key keeps the stored name, which is then redrawn over whatever was
    // typed.
    if (!ctx.field.FieldText.empty() && ctx.field.ExtendedKeyFlag == 0)
        v.VendorName[n] = ctx.field.FieldText;
    frame::PrintAt(ctx, row, 30, frame::FormatWithTemplate("\\             \\", {v.VendorName[n]}));

    // Each field is stored as soon as it is entered, so Esc at this or the next field returns
    // false with the earlier ones already in ctx.vendors.
    if (!InputSlotField(ctx, row, 46, kVendorCatalogNumberWidth)) return false;
    if (!ctx.field.FieldText.empty() && ctx.field.ExtendedKeyFlag == 0)
        v.VendorCatalogNumber[n] = ctx.field.FieldText;
    frame::PrintAt(ctx, row, 46,
                   frame::FormatWithTemplate("\\          \\", {v.VendorCatalogNumber[n]}));

    for (;;) {
        if (!InputSlotField(ctx, row, 59, kVendorCostWidth)) return false;
        const std::string& text = ctx.field.FieldText;
        if (text.empty() || ctx.field.ExtendedKeyFlag == 1) break;
        // A cost beyond the single range cannot be read back by the programs that use it.
        if (!StorableNumber(text)) {
            frame::Beep(ctx);
            continue;
        }
        v.VendorCost[n] = text;
        break;
    }
    frame::PrintAt(ctx, row, 59,
                   frame::FormatWithTemplate("###,###.##", {ShownValue(v.VendorCost[n])}));
    // Passing through all three fields stamps the slot with ProgramDate even when none was
    // changed; Esc leaves before this.
    v.VendorUpdateDate[n] = ctx.ProgramDate;
    frame::PrintAt(ctx, row, 70, frame::FormatWithTemplate("\\      \\", {v.VendorUpdateDate[n]}));
    frame::NormalColours(ctx);
    return true;
}

}  // namespace

void EditStockVendors(StockpadContext& ctx) {
    const int32_t record = ctx.stockState.StockRecordNumber;
    if (record < 1) return;
    for (;;) {
        // (Re)start: an edited item's slots come from its record.
        if (Editing(ctx)) ctx.vendors = LoadStockVendors(ctx.files, record);
        frame::ClearRow24(ctx);
        DrawVendorBox(ctx);
        bool restart = false;
        for (;;) {
            frame::NormalColours(ctx);
            frame::ClearRow23(ctx);
            frame::Print(ctx, "ENTER LINE NUMBER TO CHANGE, <ESC> TO EXIT ");
            frame::WaitForKeyField(ctx);
            if (ctx.field.EscapeFlag == 1) break;
            if (ctx.field.ExtendedKeyFlag == 1) continue;
            const double n = frame::ReadNumber(ctx.field.FieldText);
            // The range test comes first, so the cast to int only sees small values; 2.5 is turned
            // away because it differs from its cast 2.
            if (n < 1 || n > kVendorSlots || n != static_cast<int>(n)) continue;
            if (!EditVendorSlot(ctx, static_cast<int>(n))) {
                // Esc inside a slot starts the window over. For an edited item that reloads the
                // record and drops the changes made to other slots since the last load, as nothing
                // is saved until the end; otherwise the slots in memory stay as they are.
                restart = true;
                break;
            }
        }
        if (!restart) break;
    }
    frame::NormalColours(ctx);
    // Ordering is done in memory before the save, so the record is written in that order, and an
    // item that is not saved here gets the ordered list as well.
    OrderStockVendors(ctx.vendors);
    if (Editing(ctx)) SaveStockVendors(ctx.files, record, ctx.vendors);
}

void RunVendorListWindow(StockpadContext& ctx) {
    frame::SaveWholeScreen(ctx);
    frame::ResumeAfterModuleCall(ctx, [&] { EditStockVendors(ctx); });
    frame::NormalColours(ctx);
    frame::RestoreWholeScreen(ctx);
}

void EditSalesHistory(StockpadContext& ctx) {
    SalesHistoryRecord& h = ctx.history;
    const int32_t record = ctx.stockState.StockRecordNumber;
    frame::SaveWholeScreen(ctx);
    frame::HighlightColours(ctx);
    if (Editing(ctx)) h = LoadSalesHistory(ctx.files, record);

    const std::string slotRow = platform::Utf8ToCp437("║ ## \\ \\ ##    ##,### ║");
    frame::PrintAt(ctx, 5, 57, platform::Utf8ToCp437("╔══════════════════════╗"));
    frame::PrintAt(ctx, 6, 57,
                   frame::FormatWithTemplate(platform::Utf8ToCp437("║    CURRENT   ##,### ║"),
                                             {ctx.stockState.stock.MonthToDateQuantitySold}));
    const auto& labels = ctx.historyLabels;
    auto showSlot = [&](int m) {
        frame::PrintAt(ctx, m + 6, 57,
                       frame::FormatWithTemplate(
                           slotRow, {m, labels[m].month, static_cast<int>(labels[m].year),
                                     ShownValue(h.MonthQuantitySold[m])}));
    };
    // Redraws the quantity alone: it begins 15 characters into slotRow, and 57 + 15 = 72.
    auto showValue = [&](int m) {
        frame::PrintAt(ctx, m + 6, 72,
                       frame::FormatWithTemplate("##,###", {ShownValue(h.MonthQuantitySold[m])}));
    };
    for (int m = 1; m <= kHistoryMonths; ++m) showSlot(m);
    frame::PrintAt(ctx, 19, 57, platform::Utf8ToCp437("╚══════════════════════╝"));

    for (;;) {
        frame::ClearRow24(ctx);
        frame::Print(ctx, "PRESS <ESC> TO EXIT WINDOW");
        frame::ClearRow23(ctx);
        frame::Print(ctx, "ENTER SALES HISTORY LINE TO EDIT (1-12) ");
        ctx.field.FieldMaxLength = 2;
        frame::InputField(ctx);
        if (ctx.field.EscapeFlag == 1) break;
        if (ctx.field.ExtendedKeyFlag == 1) continue;
        const double chosen = frame::ReadNumber(ctx.field.FieldText);
        if (chosen < 1 || chosen > kHistoryMonths || chosen != static_cast<int>(chosen)) continue;
        // Enter moves down the column to line 12.
        for (int m = static_cast<int>(chosen); m <= kHistoryMonths;) {
            ctx.field.FieldMaxLength = kMonthQuantityWidth;
            frame::Locate(ctx, m + 6, 72);
            frame::InputField(ctx);
            // Esc puts the stored quantity back on the screen and ends the column only; quantities
            // entered before it stay.
            if (ctx.field.EscapeFlag == 1) {
                showValue(m);
                break;
            }
            const std::string& text = ctx.field.FieldText;
            if (!text.empty() && ctx.field.ExtendedKeyFlag == 0) {
                if (!StorableNumber(text)) {
                    frame::Beep(ctx);
                    continue;
                }
                h.MonthQuantitySold[m] = text;
            }
            showValue(m);
            // Reached only when the entry was accepted or left empty, so a refused quantity is
            // asked again on the same row. Starting at 10 the cursor takes 10, 11 and 12, then the
            // line prompt returns.
            ++m;
        }
    }
    // Esc at the line prompt is the normal way out and keeps the accepted quantities, so an edited
    // item has them written here.
    if (Editing(ctx)) SaveSalesHistory(ctx.files, record, h);
    frame::RestoreWholeScreen(ctx);
    frame::NormalColours(ctx);
}

}  // namespace stockpad

/*
 * Books goods into stock item by item and, on request, prints each receipt with running totals.
 * InstantStockReceiving shows the opening screens and then calls ReceiveOneItem until Esc at the
 * stock number ends the run. Each item is found by number or picked in the browser, its figures
 * are asked into local variables, and only then are the record and the inventory totals changed in
 * one commit. The items share the context's current stock record and search state, which the form,
 * the browser and the report also read.
 */
#include "stockpad/receiving.h"

#include <cmath>
#include <string>
#include <string_view>

#include "frame/data/stock_index.h"
#include "frame/text/number_text.h"
#include "frame/text/print_template.h"
#include "frame/text/printed_line.h"
#include "frame/ui/error_handler.h"
#include "frame/ui/field_keys.h"
#include "frame/ui/screen_frame.h"
#include "stockpad/stock_browser.h"
#include "stockpad/stock_change.h"
#include "stockpad/stock_form.h"

namespace stockpad {

namespace {

// The report's printer stays open on a number of its own for the whole action, so that
// the totals file of each item can be written on file 3 meanwhile.
constexpr int kReportPrinterFile = 8;
// Counts item lines only; the heading comes on top of these.
constexpr int kLinesPerPage = 55;

const std::string kBoxTop = "\xC9" + std::string(78, '\xCD') + "\xBB";
const std::string kBoxBottom = "\xC8" + std::string(78, '\xCD') + "\xBC";

// The receiving report on the line printer.
class ReceivingReport {
  public:
    explicit ReceivingReport(StockpadContext& ctx) : ctx_(ctx) {}
    // Closes the printer however the run ends, even when an exception passes through, but only if
    // a listing was started.
    ~ReceivingReport() {
        if (open_) ctx_.files.close(kReportPrinterFile);
    }
    bool active() const { return open_; }

    void start() {
        ctx_.files.openDevice(kReportPrinterFile, "LPT1:");
        // Set before the heading is printed, so the destructor still closes the printer if that
        // print throws.
        open_ = true;
        heading();
    }

    // Expects the record after the receipt: the amounts use the new last cost and the final retail
    // price, which a markup factor may have recomputed.
    void item(const std::string& number, const frame::StockRecord& s, float received) {
        line(frame::FormatWithTemplate(
            "\\          \\ \\                 \\   ##,### ##,###,###.##   ##,###,###.##",
            {number, s.Description1, received, s.LastCost, s.RetailPrice}));
        totalQuantity_ += received;
        totalCost_ += received * s.LastCost;
        totalRetail_ += received * s.RetailPrice;
        // The new page starts right after the 55th item, not before the 56th, so with exactly 55
        // items the totals stand on page 2 under its heading.
        if (++lines_ == kLinesPerPage) {
            line("\x0C");
            heading();
        }
    }

    void totals() {
        line("                                  _______ _____________    _____________");
        line(frame::FormatWithTemplate(
            "                                  ###,### ##,###,###.##    ##,###,###.##",
            {totalQuantity_, totalCost_, totalRetail_}));
        line("\x0C");
    }

  private:
    void line(const std::string& text) {
        frame::PrinterWrite(ctx_, kReportPrinterFile, frame::PrinterLine(text));
    }
    // Also restarts the line count, so each page gets its full number of items.
    void heading() {
        ++page_;
        frame::PrintedLine([this](const std::string& l) { line(l); })
            .text(ctx_.ProgramDate)
            .at(32)
            .text("RECEIVING REPORT")
            .at(70)
            .text("PAGE")
            .number(page_)
            .end();
        line("");
        line("STOCK NO.    DESCRIPTION         RECEIVED    LAST COST     RETAIL PRICE");
        line(std::string(79, '='));
        lines_ = 0;
    }

    StockpadContext& ctx_;
    bool open_ = false;
    float page_ = 0;
    int lines_ = 0;
    float totalQuantity_ = 0, totalCost_ = 0, totalRetail_ = 0;
};

// The information box of the opening screen.
void ShowInformationBox(StockpadContext& ctx) {
    static const char* const kLines[] = {
        "  This feature will bypass the PURCHASE ORDER PROGRAM for receiving items     ",
        "  into stock.",
        "  You enter the stock number, quantity to be received into inventory, then    ",
        "  the new cost and selling price if these prices changed.",
        "",
        "  The quantity on hand will be updated.",
        "  The quantity on order will not be changed.",
        "  A printed listing is available if you want it."};
    // The top is on row 3, the eight text lines fill rows 4 to 11 and the bottom falls on row 12.
    frame::PrintAt(ctx, 3, 1, kBoxTop);
    int row = 4;
    for (const char* text : kLines)
        frame::PrintAt(ctx, row++, 1, "\xBA" + frame::PadKey(text, 78) + "\xBA");
    frame::PrintAt(ctx, row, 1, kBoxBottom);
}

// The two-line hint box at rows 2-5, column 50.
void ShowHintBox(StockpadContext& ctx, std::string_view first, std::string_view second) {
    frame::NormalColours(ctx);
    frame::PrintAt(ctx, 2, 50, "\xC9" + std::string(28, '\xCD') + "\xBB");
    frame::PrintAt(ctx, 3, 50, "\xBA " + frame::PadKey(first, 27) + "\xBA");
    frame::PrintAt(ctx, 4, 50, "\xBA " + frame::PadKey(second, 27) + "\xBA");
    frame::PrintAt(ctx, 5, 50, "\xC8" + std::string(28, '\xCD') + "\xBC");
}

void DrawReceivingScreen(StockpadContext& ctx) {
    frame::NormalColours(ctx);
    frame::DrawScreenFrame(ctx);
    DrawReceivingModeTitle(ctx);
    frame::PrintAt(ctx, 21, 1, "PRESS <ESC> TO EXIT TO MASTER MENU      ");
}

// A number typed at row 23 after a prompt. False after Esc; an empty entry leaves
// `value`; a number that cannot be held is refused with a beep and asked again.
bool AskNumber(StockpadContext& ctx, const char* prompt, int width, float& value) {
    frame::FieldState& f = ctx.field;
    for (;;) {
        frame::NormalColours(ctx);
        frame::ClearRow23(ctx);
        frame::Print(ctx, prompt);
        f.FieldMaxLength = static_cast<float>(width);
        frame::InputField(ctx);
        if (f.EscapeFlag == 1) return false;
        if (f.ExtendedKeyFlag == 1) continue;
        if (f.FieldText.empty()) return true;
        if (ReadTypedNumber(ctx, f.FieldText, value)) return true;
    }
}

// Next also covers an item given up halfway; Done alone ends the run.
enum class ItemStep { Next, Done };

// One item: its number, the quantity, cost and retail, then the receipt.
ItemStep ReceiveOneItem(StockpadContext& ctx, ReceivingReport& report) {
    frame::FieldState& f = ctx.field;
    frame::StockRecord& s = ctx.stockState.stock;
    ShowHintBox(ctx, "Enter the stock number to", "be updated.");
    frame::ClearRow23(ctx);
    frame::Print(ctx, "ENTER STOCK NO. --> ");
    f.FieldMaxLength = 12;
    frame::InputField(ctx);
    // Esc ends the run only here; at the later prompts it drops just this item, with nothing
    // changed yet.
    if (f.EscapeFlag == 1) return ItemStep::Done;
    if (f.ExtendedKeyFlag == 1) return ItemStep::Next;
    ctx.search.StockNumberKey = f.FieldText;
    ClearFormRow20(ctx);
    frame::FindStockNumber(ctx);
    if (ctx.search.StockFoundFlag == 0) {
        // With 0 the browser asks for no key and opens at the place where the failed search ended.
        ctx.BrowseAsksForKey = 0;
        if (BrowseStockNumbers(ctx) != BrowseResult::Picked) {
            // The browser has drawn over the form, so the whole screen is built again.
            DrawReceivingScreen(ctx);
            return ItemStep::Next;
        }
        // A pick redraws the frame and the form, but not this line.
        frame::PrintAt(ctx, 21, 1, "PRESS <ESC> TO EXIT TO MASTER MENU      ");
    }
    ShowHintBox(ctx, "Only the quantity on hand", "will be updated.");
    ShowStockRecord(ctx);

    // Enter alone leaves 0, and the receipt still goes on, so a new cost or price can be booked
    // without goods.
    float quantity = 0;
    if (!AskNumber(ctx, "QUANTITY RECEIVED: ", 8, quantity)) return ItemStep::Next;
    ShowHintBox(ctx, "Enter new cost and retail", "retail. ENTER if no change");
    float cost = s.LastCost;
    if (!AskNumber(ctx, "ENTER NEW COST OR PRESS <ENTER> IF USING LAST COST ", 10, cost))
        return ItemStep::Next;
    float retail = s.RetailPrice;
    if (!AskNumber(ctx, "ENTER NEW RETAIL PRICE OR PRESS <ENTER> IF NO CHANGE ", 11, retail))
        return ItemStep::Next;

    // The record and the totals as one operation; the screen and the report after it.
    const frame::StockRecord before = s;
    try {
        CommitStockChange(ctx, [&] {
            // The share leaves the totals before the new last cost changes it.
            frame::RemoveItemFromInventoryTotals(ctx);
            s.LastCost = cost;
            ReceiveItemIntoStock(s, quantity, cost, retail);
            // Added back only once quantity, costs and price are final, so the totals hold the
            // same item that is written.
            frame::AddItemToInventoryTotals(ctx);
            s.LastOrderDate = ctx.ProgramDate;
            frame::WriteStockRecord(ctx);
            ctx.totalsChanged = true;
        });
    } catch (...) {
        s = before;
        throw;
    }
    // The form shows the item as received, before its date of last order changed.
    const std::string orderDate = s.LastOrderDate;
    s.LastOrderDate = before.LastOrderDate;
    ShowFormFigures(ctx);
    // The new date goes back in, so the record in memory equals the one written.
    s.LastOrderDate = orderDate;
    // Printed after the commit, under the key that the browser replaces with the picked number.
    if (report.active()) report.item(ctx.search.StockNumberKey, s, quantity);
    return ItemStep::Next;
}

}  // namespace

// Leaves LastCost and the inventory totals to the caller, which must take the item out of the
// totals before the call and add it back after.
void ReceiveItemIntoStock(frame::StockRecord& s, float receivedQuantity, float receivedCost,
                          float receivedRetail) {
    s.RetailPrice = receivedRetail;
    // Absolute values keep both weights between 0 and 1 with a sum of 1, even when the quantity on
    // hand is negative: -5 on hand and 5 received weigh one half each.
    const float sum = std::fabs(s.QuantityOnHand) + std::fabs(receivedQuantity);
    if (sum != 0) {
        const float onHandWeight = std::fabs(s.QuantityOnHand) / sum;
        const float receivedWeight = std::fabs(receivedQuantity) / sum;
        const float weighted = s.AverageCost * onHandWeight + receivedCost * receivedWeight;
        // Cuts rather than rounds: 1 on hand at 1.00 and 2 received at 2.00 give 1.6667, then
        // 166.72, then 1.66. The 0.05 keeps a result such as 2.50, held slightly too low in single
        // precision, from dropping to 2.49.
        s.AverageCost = frame::TruncateValue(weighted * 100.0f + 0.05f) / 100.0f;
    }
    // Must follow the averaging, which weighs the old quantity.
    s.QuantityOnHand = s.QuantityOnHand + receivedQuantity;
    // A markup factor overrides the retail price typed in, and works from the new average cost.
    if (s.MarkupFactor != 0)
        s.RetailPrice = frame::ComputeRetailPrice(s.AverageCost, s.MarkupFactor);
}

void InstantStockReceiving(StockpadContext& ctx) {
    frame::FieldState& f = ctx.field;
    frame::NormalColours(ctx);
    frame::DrawScreenFrame(ctx);
    ShowInformationBox(ctx);
    frame::ClearRow23(ctx);
    frame::Print(ctx, "PRESS <ENTER> TO CONTINUE, <ESC> TO EXIT ");
    frame::WaitForKeyField(ctx);
    if (f.EscapeFlag == 1) return;

    ctx.FormMode = 1;
    DrawReceivingScreen(ctx);
    ReceivingReport report(ctx);
    ShowHintBox(ctx, "Type <F1> for a printed", "listing of items received.");
    frame::ClearRow23(ctx);
    frame::SwappedColours(ctx);
    frame::Print(ctx, "TYPE <F1> TO PRINT A LISTING, <ENTER> TO SKIP PRINTED LISTING ");
    frame::NormalColours(ctx);
    frame::WaitForKeyField(ctx);
    // Any other key goes on without a listing.
    if (frame::EndedByKey(f, frame::keys::F1)) report.start();

    while (ReceiveOneItem(ctx, report) == ItemStep::Next) {
    }
    // Still inside the report's lifetime, so the totals reach the printer before the destructor
    // closes it.
    if (report.active()) report.totals();
}

}  // namespace stockpad

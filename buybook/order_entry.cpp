/*
 * Runs the writing of a purchase order as a chain of screens: header, line entry, options box, and
 * the question about another order. Each screen works on the one order in the context and returns
 * the next Step, which RunOrderEntry follows until the menu is reached. Lines are numbered from 1;
 * LineNo is the line being worked on, LineCount the last one that belongs to the order, and paging
 * with RowOnPage places it on screen. Line totals are recomputed after changes of quantity or
 * cost, and RunningTotal is summed from them again rather than adjusted. The item search, the pick
 * list and the items-due proposal fill lines from the stock files.
 */
#include "buybook/order_entry.h"

#include <algorithm>
#include <cmath>

#include "buybook/buybook_context.h"
#include "buybook/order_export.h"
#include "buybook/order_form.h"
#include "buybook/order_labels.h"
#include "buybook/order_posting.h"
#include "buybook/vendor_lookup.h"
#include "frame/data/stock_files.h"
#include "frame/data/stock_index.h"
#include "frame/program.h"
#include "frame/store/data_store.h"
#include "frame/text/number_text.h"
#include "frame/text/print_template.h"
#include "frame/ui/field_keys.h"
#include "frame/ui/prompts.h"
#include "frame/ui/screen_frame.h"

namespace buybook {

namespace {

constexpr int kWriteOrdersFeature = 32;
// Lines take screen rows 3 to 19; row 20 holds the total.
constexpr int kPageLines = 17;
// Whole pages only: a line limit that is no multiple of 17 would leave its last lines beyond the
// page <END> jumps to.
constexpr int kLastPage = kLinesPerOrder / kPageLines;

// Quantity starts in column 5, stock number in 11, first description in 24 and unit cost in 59.
// The Input calls of line entry and line change use these columns, so a change of width here must
// be made there too.
constexpr const char* kLineTemplate =
    "### ##### \\          \\ \\                  \\ \\           \\ ###,###.## ###,###.##";
// The same without the line number, drawn from column 5 while a line is entered.
constexpr const char* kOrderLineTemplate =
    "##### \\          \\ \\                  \\ \\           \\ ###,###.## ###,###.##";
constexpr const char* kHeadingTemplate =
    "\\            \\ \\            \\ \\      \\ \\                            \\           ";
// Comes to 57 characters, the inner width of the box ShowVendorSlots draws around it.
constexpr const char* kVendorSlotTemplate =
    " VENDOR #  \\             \\ \\          \\ \\   \\ ###,###.## ";

// Scan codes of the two-byte keys, as the field editor leaves them in
// ExtendedKeyLetter.
namespace key = frame::keys;

bool Key(const frame::FieldState& f, char letter) { return frame::EndedByKey(f, letter); }
// Tells a field ended by a two-byte key from one ended by plain <ENTER>; where it is tested, the
// field's text is then not taken as an answer.
bool AnyKey(const frame::FieldState& f) { return f.ExtendedKeyFlag == 1; }

void Input(BuybookContext& ctx, int row, int column, int width) {
    frame::Locate(ctx, row, column);
    ctx.field.FieldMaxLength = static_cast<float>(width);
    frame::InputField(ctx);
}

// Fields 1 to 3 stand on rows 4 to 6, fields from 4 on start at row 10, so field 11 is on row 17.
// ShowOrderFormatScreen prints its labels on the same rows.
int HeaderRow(int n) { return n <= 3 ? n + 3 : n + 6; }
int HeaderColumn(int n) { return n <= 3 ? 55 : 17; }

void ShowHeaderField(BuybookContext& ctx, int n) {
    frame::PrintAt(ctx, HeaderRow(n), HeaderColumn(n),
                   PadWithUnderscores(ctx.order, n, kOrderHeaderWidths[n]));
}

// Empties every line slot, used or not, but carries DateReceived over; ResetForNextOrder clears
// that one itself.
void ClearOrderLines(Order& order) {
    for (int n = 1; n <= kLinesPerOrder; ++n) {
        OrderLine& line = order.OrderLines[n];
        const std::string dateReceived = line.DateReceived;
        line = OrderLine{};
        line.DateReceived = dateReceived;
    }
}

// The last order number of the file and the next one on the header.
void NumberNewOrder(BuybookContext& ctx) {
    // Stays 0 when the file holds no orders, which makes the first order number 1. With 1042 on
    // the last header the new order gets 1043.
    ctx.LastOrderNumber = 0;
    if (ctx.PurchaseOrderCount > 0) {
        Order last;
        UnpackOrderHeader(ReadOrderHeader(ctx.files, ctx.PurchaseOrderCount), last);
        ctx.LastOrderNumber = frame::ReadNumber(last.OrderHeader[2]);
    }
    std::string next = frame::NumberText(ctx.LastOrderNumber + 1);
    // The number text can begin with a blank in the sign's place, which must not get into the
    // header field.
    if (!next.empty() && next[0] == ' ') next.erase(0, 1);
    ctx.order.OrderHeader[2] = next;
}

void StartNewOrder(BuybookContext& ctx) {
    ctx.SingleFieldMode = 0;
    ctx.HeaderState = 0;
    Order& order = ctx.order;
    order.LineCount = 0;
    ClearOrderLines(order);
    // The header is emptied before NumberNewOrder, which writes the new number into field 2; the
    // other way round the number would be lost.
    for (auto& field : order.OrderHeader) field.clear();
    NumberNewOrder(ctx);
    order.TotalCost = order.TotalNewCost = order.TotalList = order.TotalNewList = 0;
    ctx.LabelCountsPreset = 0;
}

// Asks until the answer is 1, 2 or empty. It is asked again when the vendor data is cleared for
// another order, but a further order to the same vendor keeps the choice made here.
void AskPostingOption(BuybookContext& ctx) {
    frame::DrawScreenFrame(ctx);
    frame::SwappedColours(ctx);
    frame::PrintAt(ctx, 7, 28, "     POSTING OPTION     ");
    frame::NormalColours(ctx);
    frame::PrintAt(ctx, 9, 1, "YOU CAN INCREASE EITHER ........");
    frame::PrintAt(ctx, 11, 1, "    (1) STOCK QUANTITIES ON ORDER");
    frame::PrintAt(ctx, 13, 1, "    (2) STOCK QUANTITIES ON HAND");
    for (;;) {
        frame::PrintAt(ctx, 15, 1,
                       "PLEASE SELECT <1> OR <2> FOR YOUR CHOICE ( <ENTER> defaults to <1> ) ");
        ctx.field.FieldMaxLength = 1;
        frame::InputField(ctx);
        const std::string& answer = ctx.field.FieldText;
        if (answer.empty() || answer == "1") {
            ctx.PostingOption = 1;
            return;
        }
        if (answer == "2") {
            ctx.PostingOption = 2;
            return;
        }
    }
}

// The screens of order entry. Restart begins a fresh order after asking for access and the posting
// option again; Menu leaves order entry.
enum class Step { Header, StartLines, EnterLines, Options, Restart, Menu };

// Kept covers both an empty entry and a field left by a two-byte key; the value then stays, except
// for the date.
enum class FieldEdit { Escaped, Kept, Typed };

// One header field at its place; a typed account number is looked up at once.
FieldEdit EditHeaderField(BuybookContext& ctx, int n) {
    Order& order = ctx.order;
    frame::FieldState& f = ctx.field;
    for (;;) {
        Input(ctx, HeaderRow(n), HeaderColumn(n), kOrderHeaderWidths[n]);
        if (f.EscapeFlag == 1) return FieldEdit::Escaped;
        const std::string typed = AnyKey(f) ? std::string() : f.FieldText;
        if (typed.empty()) {
            // Field 3 left empty takes the program date, even over a date typed before.
            if (n == 3) order.OrderHeader[3] = ctx.ProgramDate;
            ShowHeaderField(ctx, n);
            return FieldEdit::Kept;
        }
        // "TERM" marks a terminated order everywhere the number is read.
        if (n == 2 && typed.compare(0, 4, "TERM") == 0) {
            frame::Beep(ctx);
            continue;
        }
        // Stored before the lookup, which gets no account argument and has to find it in the order
        // header.
        order.OrderHeader[n] = typed;
        ShowHeaderField(ctx, n);
        if (n == 1 && !LookUpVendor(ctx)) {
            if (PickVendor(ctx)) {
                ctx.SingleFieldMode = 1;
                if (ctx.HeaderState == 0) ctx.HeaderState = 1;
            } else {
                // No vendor was picked, so the header is drawn again with the typed account number
                // still in it.
                ShowHeaderFields(ctx);
            }
        }
        return FieldEdit::Typed;
    }
}

// Walks through the fields only for a new order (HeaderState 0). On a later visit, by <F1> from
// the options box or for another order to the same vendor, it goes straight to the correction
// prompt.
Step EditOrderHeader(BuybookContext& ctx) {
    ctx.order.OrderHeader[3] = ctx.ProgramDate;
    frame::NormalColours(ctx);
    frame::DrawScreenFrame(ctx);
    ShowOrderFormatScreen(ctx);
    if (ctx.HeaderState <= 0) {
        bool walked = true;
        for (int n = 1; n <= kHeaderFields; ++n) {
            const FieldEdit edit = EditHeaderField(ctx, n);
            if (edit == FieldEdit::Escaped) {
                ShowHeaderFields(ctx);
                walked = false;
                break;
            }
            // A typed account number ends the walk: the rest comes from the vendor file.
            if (n == 1 && edit == FieldEdit::Typed) {
                walked = false;
                break;
            }
            if (ctx.SingleFieldMode == 1) {
                ShowHeaderFields(ctx);
                walked = false;
                break;
            }
        }
        if (walked && ctx.HeaderState != 2) ctx.HeaderState = 1;
    }
    frame::FieldState& f = ctx.field;
    for (;;) {
        frame::ClearRow21(ctx);
        frame::ClearRow23(ctx);
        ctx.SingleFieldMode = 0;
        frame::Print(ctx, "ENTER LINE TO CORRECT, <F1> NEXT SCREEN, <ESC> TO EXIT ");
        f.FieldMaxLength = 2;
        frame::InputField(ctx);
        if (f.EscapeFlag == 1) return Step::Menu;
        if (Key(f, key::F1)) return Step::StartLines;
        // A two-byte key counts as 0 and a fraction such as 2.5 fails the floor test, so both end
        // in the beep below.
        const double n = AnyKey(f) ? 0 : frame::ReadNumber(f.FieldText);
        if (n >= 1 && n <= kHeaderFields && n == std::floor(n)) {
            ctx.SingleFieldMode = 1;
            EditHeaderField(ctx, static_cast<int>(n));
            // The whole header is drawn again because a new account number can change the vendor
            // fields too.
            ShowHeaderFields(ctx);
            continue;
        }
        frame::Beep(ctx);
    }
}

double SumOfLineTotals(const Order& order) {
    double sum = 0;
    for (int n = 1; n <= order.LineCount; ++n) sum += order.OrderLines[n].LineTotal;
    return sum;
}

// RowOnPage 1 is screen row 3, where ShowOrderLines puts the first line of a page.
int LineRow(BuybookContext& ctx) { return ctx.RowOnPage + 2; }

// Starts in column 5, so the line number already on the row stays.
void ShowEntryLine(BuybookContext& ctx, const OrderLine& line) {
    frame::PrintAt(
        ctx, LineRow(ctx), 5,
        frame::FormatWithTemplate(kOrderLineTemplate,
                                  {line.QuantityOrdered, line.StockNumber, line.Description1,
                                   line.Description2, line.UnitCost, line.LineTotal}));
}

void ShowQuantity(BuybookContext& ctx, const OrderLine& line) {
    frame::PrintAt(ctx, LineRow(ctx), 5,
                   frame::FormatWithTemplate("#####", {line.QuantityOrdered}));
}

// The item found by the last search into the line.
void FillLineFromStock(BuybookContext& ctx, OrderLine& line, bool withVendorSlots) {
    // Reads the record that stockState points at, so it may only follow a search that found an
    // item. The cost taken is the average cost, whereas ProposeItemsDue takes the last cost.
    frame::ReadStockRecord(ctx);
    frame::UnpackStockRecord(ctx);
    // Line entry wants the vendor slots for its box; ChangeOrderLine shows no such box and saves
    // the read.
    if (withVendorSlots)
        ctx.stockVendors = frame::LoadStockVendors(ctx.files, ctx.stockState.StockRecordNumber);
    const frame::StockRecord& s = ctx.stockState.stock;
    line.Description1 = s.Description1;
    line.Description2 = s.Description2;
    line.UnitCost = s.AverageCost;
    line.ListPrice = s.RetailPrice;
    line.SalePrice = s.SalePrice;
    line.LineTotal = line.QuantityOrdered * line.UnitCost;
}

bool PickStockNumber(BuybookContext& ctx, std::string typed);

// A typed stock number searched; not found, the pick list. True when an item fills
// the line's number (the stored form); false keeps the typed number.
bool SearchStockNumber(BuybookContext& ctx, OrderLine& line, std::string typed) {
    line.StockNumber = typed;
    ctx.search.StockNumberKey = typed;
    frame::FindStockNumber(ctx);
    if (ctx.search.StockFoundFlag != 0) {
        // The search leaves the number in its stored form in the key, and the line takes that form
        // instead of what was typed.
        line.StockNumber = ctx.search.StockNumberKey;
        return true;
    }
    if (PickStockNumber(ctx, typed)) {
        line.StockNumber = ctx.search.StockNumberKey;
        return true;
    }
    line.StockNumber = typed;
    return false;
}

// Returns true only when the box was drawn. The screen has then been saved, and the caller must
// restore it.
bool ShowVendorSlots(BuybookContext& ctx) {
    const frame::StockVendorRecord& v = ctx.stockVendors;
    bool any = false;
    // A slot counts as filled when its name begins with something above a blank. The cast keeps
    // characters from 0x80 up from turning negative and being taken for blanks.
    for (int s = 1; s <= frame::kVendorSlots; ++s)
        if (!v.VendorName[s].empty() && static_cast<unsigned char>(v.VendorName[s][0]) > ' ')
            any = true;
    if (!any) return false;
    frame::SaveWholeScreen(ctx);
    frame::SwappedColours(ctx);
    // The box is eight rows high: rows 11 to 18, or rows 2 to 9 when the line is the twelfth or
    // later on its page. The fixed bottom offset of 7 leaves six rows for slots.
    const int top = ctx.RowOnPage > 11 ? 2 : 11;
    frame::PrintAt(ctx, top, 5, "\xC9" + std::string(57, '\xCD') + "\xBB");
    for (int s = 1; s <= frame::kVendorSlots; ++s) {
        // Padding to 8 first makes the cut give five characters even for an empty date, so the
        // columns hold.
        const std::string date = frame::PadKey(v.VendorUpdateDate[s], 8).substr(0, 5);
        frame::PrintAt(ctx, top + s, 5,
                       "\xBA" +
                           frame::FormatWithTemplate(kVendorSlotTemplate,
                                                     {s, v.VendorName[s], v.VendorCatalogNumber[s],
                                                      date, frame::ReadSingle(v.VendorCost[s])}) +
                           "\xBA");
    }
    frame::PrintAt(ctx, top + 7, 5, "\xC8" + std::string(57, '\xCD') + "\xBC");
    frame::NormalColours(ctx);
    return true;
}

// How one line ended. EnterOrderLines sets LineNo and LineCount from it, since EnterOneLine
// changes neither.
enum class LineResult { Added, Ended, NoLine, ItemsDue, Scanner };

// Types straight into the slot of LineNo, before LineCount includes it. <ESC> after the quantity
// goes back to the quantity field, and what was already typed stays in the slot, so an empty entry
// then keeps the earlier quantity.
LineResult EnterOneLine(BuybookContext& ctx) {
    frame::FieldState& f = ctx.field;
    OrderLine& line = ctx.order.OrderLines[ctx.LineNo];
    const int row = LineRow(ctx);
    for (;;) {
        Input(ctx, row, 5, 5);
        if (Key(f, key::Ins)) return LineResult::Scanner;
        if (Key(f, key::F10)) return LineResult::ItemsDue;
        if (f.EscapeFlag == 1 || Key(f, key::F1))
            return ctx.LineNo > 1 ? LineResult::Ended : LineResult::NoLine;
        if (AnyKey(f)) continue;
        if (f.FieldText.empty()) {
            // An empty quantity means 1 on a new line and no change on one already filled.
            if (line.QuantityOrdered == 0) line.QuantityOrdered = 1;
        } else {
            line.QuantityOrdered = frame::ReadSingle(f.FieldText);
        }
        line.LineTotal = line.QuantityOrdered * line.UnitCost;
        ShowQuantity(ctx, line);

        Input(ctx, row, 11, 12);
        if (Key(f, key::Ins)) return LineResult::Scanner;
        if (f.EscapeFlag == 1) continue;
        // Cleared for each item, or a line typed by hand would show the vendor box of the item
        // before it.
        ctx.stockVendors = frame::StockVendorRecord{};
        bool found = false;
        if (!AnyKey(f) && !f.FieldText.empty()) {
            found = SearchStockNumber(ctx, line, f.FieldText);
            if (found) {
                FillLineFromStock(ctx, line, true);
                ShowEntryLine(ctx, line);
            }
        }
        // The description is asked for only when no stock item supplied one.
        if (!found) {
            Input(ctx, row, 24, 19);
            if (f.EscapeFlag == 1) continue;
            if (!AnyKey(f) && !f.FieldText.empty()) line.Description1 = f.FieldText;
        }

        const bool box = ShowVendorSlots(ctx);
        frame::ClearRow23(ctx);
        frame::SwappedColours(ctx);
        frame::Print(ctx, "Type NEW PRICE, <ENTER> to leave unchanged, <ESC> to restart ");
        f.FieldMaxLength = 11;
        frame::InputField(ctx);
        frame::NormalColours(ctx);
        const bool escaped = f.EscapeFlag == 1;
        // An empty price, <ESC> or a two-byte key leaves the cost that came from stock. A new
        // price of 2.50 with quantity 12 gives a line total of 30.00.
        if (!escaped && !AnyKey(f) && !f.FieldText.empty())
            line.UnitCost = frame::ReadSingle(f.FieldText);
        line.LineTotal = line.QuantityOrdered * line.UnitCost;
        // Restoring comes before the line is shown, since the saved screen still holds the line as
        // it was before the new price.
        if (box) frame::RestoreWholeScreen(ctx);
        ShowEntryLine(ctx, line);
        if (escaped) continue;
        return LineResult::Added;
    }
}

Step LoadItemsDue(BuybookContext& ctx);

Step EndLineEntry(BuybookContext& ctx) {
    ctx.RunningTotal = SumOfLineTotals(ctx.order);
    ShowRunningTotal(ctx);
    frame::ClearRow20(ctx);
    return Step::Options;
}

// LineNo is raised at the top of the loop, so it has to stand on the last finished line on entry;
// StartLineEntry sets it to 0 for this.
Step EnterOrderLines(BuybookContext& ctx) {
    Order& order = ctx.order;
    for (;;) {
        frame::ClearRow23(ctx);
        frame::Print(ctx, "Type <INS> to download from portable scanner ");
        ctx.LineNo += 1;
        if (ctx.LineNo > kLinesPerOrder) {
            // A full order ends the entry by itself, with LineNo brought back onto the last slot.
            ctx.LineNo = kLinesPerOrder;
            order.LineCount = kLinesPerOrder;
            return EndLineEntry(ctx);
        }
        if (ctx.LineNo == kPageLines * ctx.paging.ListPage + 1 &&
            frame::ShowNextListPage(ctx.paging, kLinesPerOrder))
            ShowOrderLines(ctx);
        ctx.RowOnPage = frame::ComputeLineInPage(ctx.paging, ctx.LineNo);
        switch (EnterOneLine(ctx)) {
            case LineResult::Added:
                // LineCount takes in the new line before the sum, or its total would be missing.
                order.LineCount = ctx.LineNo;
                ctx.RunningTotal = SumOfLineTotals(order);
                ShowRunningTotal(ctx);
                continue;
            case LineResult::Ended:
                // The row goes back to dots because the line was offered but not entered, and
                // LineCount stops at the line before.
                frame::PrintAt(ctx, LineRow(ctx), 1, EmptyOrderLine(ctx.LineNo));
                order.LineCount = ctx.LineNo - 1;
                return EndLineEntry(ctx);
            case LineResult::NoLine:
                ctx.LineNo -= 1;
                return Step::Options;
            case LineResult::ItemsDue:
                // The proposal replaces the lines entered so far; <ESC> at its vendor question
                // keeps them.
                return LoadItemsDue(ctx);
            case LineResult::Scanner:
                // The unfinished line is given up, so that LineNo is again the last line entered
                // when the download starts.
                ctx.LineNo -= 1;
                DownloadScannerToOrder(ctx);
                return Step::Options;
        }
    }
}

Step StartLineEntry(BuybookContext& ctx) {
    ctx.paging = frame::ListPaging{};
    ctx.LineNo = 0;
    ctx.RowOnPage = 0;
    // Summed before the lines are drawn, because ShowOrderLines prints the total as it finds it.
    ctx.RunningTotal = SumOfLineTotals(ctx.order);
    frame::DrawScreenFrame(ctx);
    ShowOrderLines(ctx);
    ShowLineEntryPrompt(ctx);
    ctx.SingleFieldMode = 0;
    return ctx.HeaderState == 2 ? Step::Options : Step::EnterLines;
}

void EndOfChange(BuybookContext& ctx, bool escaped) {
    Order& order = ctx.order;
    if (ctx.LineNo > order.LineCount && escaped)
        ctx.LineNo -= 1;
    else if (ctx.LineNo > order.LineCount)
        order.LineCount = ctx.LineNo;
    ctx.RunningTotal = SumOfLineTotals(order);
    ShowRunningTotal(ctx);
}

void DeleteOrderLine(BuybookContext& ctx) {
    Order& order = ctx.order;
    for (int n = ctx.LineNo; n < order.LineCount; ++n) {
        OrderLine& to = order.OrderLines[n];
        const OrderLine& from = order.OrderLines[n + 1];
        to.QuantityOrdered = from.QuantityOrdered;
        to.UnitCost = from.UnitCost;
        to.ListPrice = from.ListPrice;
        to.LineTotal = from.LineTotal;
        to.SalePrice = from.SalePrice;
        to.StockNumber = from.StockNumber;
        to.Description1 = from.Description1;
        to.Description2 = from.Description2;
    }
    if (order.LineCount >= 1) {
        OrderLine& last = order.OrderLines[order.LineCount];
        last.QuantityOrdered = last.UnitCost = last.ListPrice = last.LineTotal = last.SalePrice = 0;
        last.StockNumber.clear();
        last.Description1.clear();
        last.Description2.clear();
        order.LineCount -= 1;
    }
    frame::ComputePageOfLine(ctx.paging, std::max(ctx.LineNo, 1));
    ShowOrderLines(ctx);
    EndOfChange(ctx, true);
}

// Changes one line and returns to the options box, but after the last line it runs on into new
// ones until <ESC>, <F1> or the line limit. <ESC> in a later field skips just that field here,
// where EnterOneLine starts the line over.
Step ChangeOrderLine(BuybookContext& ctx) {
    Order& order = ctx.order;
    frame::FieldState& f = ctx.field;
    for (;;) {
        if (ctx.LineNo == kPageLines * ctx.paging.ListPage + 1 &&
            frame::ShowNextListPage(ctx.paging, kLinesPerOrder))
            ShowOrderLines(ctx);
        ctx.RowOnPage = frame::ComputeLineInPage(ctx.paging, ctx.LineNo);
        const int row = LineRow(ctx);
        OrderLine& line = order.OrderLines[ctx.LineNo];
        // Taken before any input: <INS> is accepted on the last line only, because the download
        // appends at the end.
        const bool lastLine = ctx.LineNo == order.LineCount;

        Input(ctx, row, 5, 5);
        if (Key(f, key::Ins) && lastLine) {
            // The last line gives way to the download, which appends behind the others.
            ctx.LineNo -= 1;
            order.LineCount -= 1;
            DownloadScannerToOrder(ctx);
            return Step::Options;
        }
        // A slash in place of the quantity deletes the line.
        if (!AnyKey(f) && f.FieldText == "/") {
            DeleteOrderLine(ctx);
            return Step::Options;
        }
        const bool escaped = f.EscapeFlag == 1;
        // Only at the quantity field do <ESC> and <F1> end the change, and the line's values are
        // then left as they were.
        const bool ended = escaped || Key(f, key::F1);
        if (!ended) {
            if (AnyKey(f) || f.FieldText.empty()) {
                if (line.QuantityOrdered == 0) line.QuantityOrdered = 1;
            } else {
                line.QuantityOrdered = frame::ReadSingle(f.FieldText);
            }
            line.LineTotal = line.QuantityOrdered * line.UnitCost;
            ShowQuantity(ctx, line);

            Input(ctx, row, 11, 12);
            if (Key(f, key::Ins) && lastLine) {
                ctx.LineNo -= 1;
                order.LineCount -= 1;
                DownloadScannerToOrder(ctx);
                return Step::Options;
            }
            if (f.EscapeFlag != 1 && !AnyKey(f) && !f.FieldText.empty()) {
                // When no item is found the typed number stays on the line, with its old
                // description and cost still open to change below.
                if (SearchStockNumber(ctx, line, f.FieldText)) FillLineFromStock(ctx, line, false);
                ctx.RowOnPage = frame::ComputeLineInPage(ctx.paging, ctx.LineNo);
            }
            ShowEntryLine(ctx, line);

            Input(ctx, row, 24, 19);
            if (f.EscapeFlag != 1 && !AnyKey(f) && !f.FieldText.empty())
                line.Description1 = f.FieldText;
            Input(ctx, row, 59, 11);
            if (f.EscapeFlag != 1 && !AnyKey(f) && !f.FieldText.empty())
                line.UnitCost = frame::ReadSingle(f.FieldText);
            line.LineTotal = line.QuantityOrdered * line.UnitCost;
            ShowEntryLine(ctx, line);
        }
        EndOfChange(ctx, escaped);
        if (ended) return Step::Options;
        // EndOfChange may just have raised LineCount, so a line newly added at the end also leads
        // on to the next one.
        if (ctx.LineNo == order.LineCount) {
            ctx.LineNo += 1;
            if (ctx.LineNo > kLinesPerOrder) {
                ctx.LineNo = kLinesPerOrder;
                return Step::Options;
            }
            continue;
        }
        return Step::Options;
    }
}

// Empties the order before the return to the menu, received dates included. The number comes from
// LastOrderNumber in memory; the header file is not read again as in NumberNewOrder.
void ResetForNextOrder(BuybookContext& ctx) {
    Order& order = ctx.order;
    ClearOrderLines(order);
    for (int n = 1; n <= kLinesPerOrder; ++n) order.OrderLines[n].DateReceived.clear();
    for (auto& field : order.OrderHeader) field.clear();
    std::string next = frame::NumberText(ctx.LastOrderNumber + 1);
    if (!next.empty() && next[0] == ' ') next.erase(0, 1);
    order.OrderHeader[2] = next;
    order.TotalCost = order.TotalNewCost = order.TotalList = order.TotalNewList = 0;
}

// Follows a successful save. <ESC> at either question counts as no further order. Clearing the
// vendor data leads to Restart, keeping it leads straight back to the header with a new number.
Step AskForNextOrder(BuybookContext& ctx) {
    frame::DrawScreenRule(ctx);
    frame::ClearRow20(ctx);
    frame::ClearRow21(ctx);
    frame::ClearRow23(ctx);
    frame::ClearRow24(ctx);
    for (;;) {
        frame::ClearRow23(ctx);
        frame::Print(ctx, "DO YOU HAVE ANOTHER PURCHASE ORDER TO WRITE <Y/N> ? ");
        const frame::Reply reply = frame::AskYesNo(ctx, 1);
        if (reply == frame::Reply::Escape || reply == frame::Reply::No) {
            ResetForNextOrder(ctx);
            return Step::Menu;
        }
        if (reply == frame::Reply::Yes) break;
        frame::Beep(ctx);
    }
    for (;;) {
        frame::ClearRow23(ctx);
        frame::Print(ctx, "DO YOU WANT TO CLEAR THE VENDOR DATA FROM THE SCREEN <Y/N> ? ");
        const frame::Reply reply = frame::AskYesNo(ctx, 1);
        if (reply == frame::Reply::Escape) {
            ResetForNextOrder(ctx);
            return Step::Menu;
        }
        if (reply == frame::Reply::Yes) return Step::Restart;
        if (reply == frame::Reply::No) {
            // The next order to the same vendor: the header stays, the lines go.
            Order& order = ctx.order;
            ctx.SingleFieldMode = 1;
            order.LineCount = 0;
            order.OrderStatus = "N";
            ctx.HeaderState = 1;
            ClearOrderLines(order);
            order.TotalCost = order.TotalNewCost = order.TotalList = order.TotalNewList = 0;
            NumberNewOrder(ctx);
            return Step::Header;
        }
        frame::Beep(ctx);
    }
}

// Takes rows 20 to 24, over the total and the prompts. The last text ends on row 24, where the
// line number or key is then typed.
void DrawOptionsBox(BuybookContext& ctx) {
    const std::string h = "\xCD", v = "\xBA";
    auto line = [](int n) { return std::string(n, '\xCD'); };
    frame::HighlightColours(ctx);
    frame::PrintAt(ctx, 20, 1,
                   "\xC9" + h + "Edit Print & Save options" + line(13) + "\xBB \xC9" + h +
                       "Screen change" + h + "\xBB");
    frame::PrintAt(
        ctx, 21, 1,
        v + " <F1> VENDOR SCREEN  <F2> PRINT LABELS " + v + " " + v + " <PGUP> <HOME> " + v);
    frame::PrintAt(
        ctx, 22, 1,
        v + " <F9> PRINT ORDER    <F10> SAVE ORDER  " + v + " " + v + " <PGDN> <END>  " + v);
    frame::PrintAt(ctx, 23, 1,
                   v + " <CTRL_F10 WRITE ORDER TO ASCII FILE   " + v + " \xC8" + line(15) + "\xBC");
    frame::PrintAt(ctx, 24, 1, "\xC8" + line(39) + "\xBC" + " Enter line to change ");
}

Step ShowOrderOptions(BuybookContext& ctx) {
    Order& order = ctx.order;
    frame::FieldState& f = ctx.field;
    // From now on the header and the line screen lead back here instead of into new line entry.
    ctx.HeaderState = 2;
    ctx.SingleFieldMode = 0;
    frame::ClearRow21(ctx);
    frame::ClearRow23(ctx);
    frame::ClearRow24(ctx);
    DrawOptionsBox(ctx);
    f.FieldMaxLength = 2;
    frame::InputField(ctx);
    frame::NormalColours(ctx);
    // Leaves without saving; the next order written starts from a cleared one.
    if (f.EscapeFlag == 1) return Step::Menu;
    frame::ListPaging& paging = ctx.paging;
    if (AnyKey(f)) {
        bool redraw = false;
        if (Key(f, key::Home)) {
            // The page shown so far is noted before the jump, so that RedrawPageIfChanged has
            // something to compare and an unchanged page is not drawn again.
            paging.PreviousPage = paging.ListPage;
            paging.ListPage = 1;
            redraw = frame::RedrawPageIfChanged(paging);
        } else if (Key(f, key::End)) {
            paging.PreviousPage = paging.ListPage;
            paging.ListPage = kLastPage;
            redraw = frame::RedrawPageIfChanged(paging);
        } else if (Key(f, key::PgUp)) {
            redraw = frame::ShowPreviousListPage(paging);
        } else if (Key(f, key::PgDn)) {
            redraw = frame::ShowNextListPage(paging, kLinesPerOrder);
        } else if (Key(f, key::F1)) {
            return Step::Header;
        } else if (Key(f, key::F2)) {
            // The labels start from the quantities ordered; the line screen is drawn again.
            ctx.LabelCountsPreset = 0;
            RunOrderLabels(ctx);
            return Step::StartLines;
        } else if (Key(f, key::F9)) {
            PrintOrder(ctx, order, ctx.RunningTotal);
        } else if (Key(f, key::F10)) {
            // Only a successful save goes on to the next order; otherwise the options box returns
            // with the order intact on screen.
            if (PostOrderToStock(ctx)) return AskForNextOrder(ctx);
        } else if (Key(f, key::CtrlF10)) {
            ExportOrderToAscii(ctx);
        }
        if (redraw) ShowOrderLines(ctx);
        return Step::Options;
    }
    if (f.FieldText.empty()) return Step::Options;
    const double value = frame::ReadNumber(f.FieldText);
    // Accepts the lines in use and one more: with 5 lines, 6 opens a new line and 7 is ignored.
    // Fractions are ignored too.
    if (value < 1 || value > kLinesPerOrder || value > order.LineCount + 1 ||
        value != std::floor(value))
        return Step::Options;
    const int n = static_cast<int>(value);
    if (n == order.LineCount + 1) order.LineCount = n;
    paging.PreviousPage = paging.ListPage;
    // The page holding the line must be set and drawn before ChangeOrderLine works out the row.
    frame::ComputePageOfLine(paging, n);
    if (frame::RedrawPageIfChanged(paging)) ShowOrderLines(ctx);
    ctx.LineNo = n;
    return ChangeOrderLine(ctx);
}

void DrawStockPickBox(BuybookContext& ctx) {
    const int width = 56;
    frame::HighlightColours(ctx);
    frame::PrintAt(ctx, 6, 2, "\xC9" + std::string(width - 2, '\xCD') + "\xBB");
    frame::PrintAt(ctx, 7, 2,
                   "\xBA " + frame::PadKey("STOCK NO.    DESCRIPTION", width - 3) + "\xBA");
    // Blanking these rows removes the items of the page shown before, which may have been longer.
    for (int row = 8; row <= 16; ++row)
        frame::PrintAt(ctx, row, 2, "\xBA" + std::string(width - 2, ' ') + "\xBA");
    frame::PrintAt(ctx, 17, 2, "\xC8" + std::string(width - 2, '\xCD') + "\xBC");
}

// Lists up to eight items around the place where the search failed and asks for a number until one
// is found or the entry is kept. On true, the search key and stockState belong to the chosen item,
// as SearchStockNumber and FillLineFromStock need.
bool PickStockNumber(BuybookContext& ctx, std::string typed) {
    const frame::RecordIndex& index = ctx.stockIndex;
    // Positions run from 1 to below this bound; the smaller value keeps the walk inside the
    // entries actually loaded.
    const int32_t next =
        std::min<int32_t>(index.NextRecordNumber, static_cast<int32_t>(index.entries.size()));
    frame::FieldState& f = ctx.field;
    frame::ClearRow23(ctx);
    frame::Print(ctx, "ITEM NOT FOUND - SELECT A NUMBER FROM LIST, OR PRESS <ENTER> TO KEEP ENTRY");
    // Begins three entries before the place where the search stopped, so 40 gives 37, but not
    // before position 1.
    int32_t start = std::max<int32_t>(ctx.search.IndexPosition - 3, 1);
    for (;;) {
        DrawStockPickBox(ctx);
        int row = 8;
        // The last index position looked at, skipped entries included. Paging counts from it,
        // since the number of rows shown can be smaller.
        int32_t examined = start;
        for (int32_t p = start; p < next && row <= 15; ++p) {
            examined = p;
            if (index.at(p) <= 0) continue;
            ctx.stockState.StockRecordNumber = index.at(p);
            frame::ReadStockNumber(ctx);
            frame::UnpackStockNumber(ctx);
            frame::ReadStockRecord(ctx);
            frame::UnpackStockRecord(ctx);
            frame::PrintAt(ctx, row++, 4,
                           frame::FormatWithTemplate(
                               "\\          \\ \\                 \\ \\                 \\",
                               {ctx.stockState.StockNumber, ctx.stockState.stock.Description1,
                                ctx.stockState.stock.Description2}));
        }
        frame::NormalColours(ctx);
        frame::ClearRow24(ctx);
        frame::Print(ctx, "Type <F1> to page back, <F2> to page forward ");
        frame::ClearRow23(ctx);
        frame::Print(ctx, "Select another stock number, or press <ENTER> ");
        f.FieldMaxLength = 12;
        frame::InputField(ctx);
        if (Key(f, key::F1)) {
            // Counts back from the end of the page: one that ran from 20 to 27 is followed by one
            // starting at 11.
            start = std::max<int32_t>(examined - 16, 1);
            continue;
        }
        if (Key(f, key::F2)) {
            // Paging past the last item gives an empty box, and <F1> finds the way back from
            // there.
            start = examined + 1;
            continue;
        }
        if (AnyKey(f)) continue;
        if (f.EscapeFlag == 1 || f.FieldText.empty()) {
            // The failed searches have changed the key, so the entry is put back; the lines are
            // drawn again because the box covered them.
            ctx.search.StockNumberKey = typed;
            frame::ClearRow24(ctx);
            ShowOrderLines(ctx);
            ShowLineEntryPrompt(ctx);
            return false;
        }
        ctx.search.StockNumberKey = f.FieldText;
        frame::FindStockNumber(ctx);
        if (ctx.search.StockFoundFlag == 0) {
            // A number that is not found moves the list to its neighbourhood.
            start = std::max<int32_t>(ctx.search.IndexPosition - 3, 1);
            continue;
        }
        frame::ClearRow24(ctx);
        ShowOrderLines(ctx);
        ShowLineEntryPrompt(ctx);
        return true;
    }
}

Step LoadItemsDue(BuybookContext& ctx) {
    frame::FieldState& f = ctx.field;
    frame::ClearRow23(ctx);
    frame::Print(ctx, "ENTER VENDOR NAME (or press ENTER to search all inventory) ");
    f.FieldMaxLength = 12;
    frame::InputField(ctx);
    if (f.EscapeFlag == 1) return Step::StartLines;
    // A two-byte key counts as an empty name, which searches the whole inventory.
    const std::string prefix = AnyKey(f) ? std::string() : f.FieldText;
    ProposeItemsDue(ctx, prefix);
    // Line entry and the options box take the last proposed line as the current one.
    ctx.LineNo = ctx.order.LineCount;
    Order& order = ctx.order;
    ShowOrderLines(ctx);
    ctx.RunningTotal = SumOfLineTotals(order);
    ShowRunningTotal(ctx);
    return Step::Options;
}

// Calls the screen for each step and takes its result as the next step. Restart repeats the
// opening of WritePurchaseOrders, and a refusal of access there ends order entry.
void RunOrderEntry(BuybookContext& ctx, Step step) {
    for (;;) {
        switch (step) {
            case Step::Header:
                step = EditOrderHeader(ctx);
                break;
            case Step::StartLines:
                step = StartLineEntry(ctx);
                break;
            case Step::EnterLines:
                step = EnterOrderLines(ctx);
                break;
            case Step::Options:
                step = ShowOrderOptions(ctx);
                break;
            case Step::Restart:
                if (!frame::CheckFeatureAccess(ctx, kWriteOrdersFeature)) return;
                AskPostingOption(ctx);
                StartNewOrder(ctx);
                step = Step::Header;
                break;
            case Step::Menu:
                return;
        }
    }
}

}  // namespace

// Replaces the order's lines with the items whose available stock is below their reorder line, in
// stock index order, until the order is full. Returns the number of lines.
int ProposeItemsDue(BuybookContext& ctx, std::string_view prefix) {
    Order& order = ctx.order;
    order.LineCount = 0;
    ClearOrderLines(order);
    const frame::RecordIndex& index = ctx.stockIndex;
    const int32_t next =
        std::min<int32_t>(index.NextRecordNumber, static_cast<int32_t>(index.entries.size()));
    frame::StockState& state = ctx.stockState;
    // The stock records in one read: the walk visits every item once.
    const int32_t records = std::max<int32_t>(next - 1, 0);
    const std::string stock =
        records > 0 ? ctx.files.random(frame::kStockFile).readRange(1, records) : std::string();
    for (int32_t p = 1; p < next && order.LineCount < kLinesPerOrder; ++p) {
        const int32_t record = index.at(p);
        if (record <= 0) continue;
        state.StockRecordNumber = record;
        // Records are numbered from 1, so record 3 starts two record lengths into the block. One
        // beyond the data read is taken as a default record.
        const size_t offset = static_cast<size_t>(record - 1) * frame::kStockRecordLength;
        state.stock = offset < stock.size()
                          ? frame::UnpackStockRecord(
                                std::string_view(stock).substr(offset, frame::kStockRecordLength))
                          : frame::StockRecord{};
        const frame::StockRecord& s = state.stock;
        // The vendor name is padded before comparing, so a prefix typed with a trailing blank
        // still matches a short name: "ACME " finds "ACME". An empty prefix accepts every vendor.
        if (!prefix.empty() &&
            frame::PadKey(s.VendorName, 15).compare(0, prefix.size(), prefix) != 0)
            continue;
        // ItemsDueQuantity divides by this quantity, so it must be above zero.
        if (!(s.ReorderQuantity > 0)) continue;
        // With 5 on order, 3 sold but not posted and 4 on hand, 6 are available; against a reorder
        // line of 10 the item is due.
        const float available = s.QuantityOnOrder - s.UnpostedQuantitySold + s.QuantityOnHand;
        if (!(available < s.ReorderLine)) continue;
        // Read only for items that are due; it uses the record number set above.
        frame::ReadStockNumber(ctx);
        frame::UnpackStockNumber(ctx);
        // The slot after the last line is filled first and counted at the end of the pass.
        OrderLine& line = order.OrderLines[order.LineCount + 1];
        line.QuantityOrdered = ItemsDueQuantity(available, s.ReorderLine, s.ReorderQuantity);
        line.UnitCost = s.LastCost;
        line.ListPrice = s.RetailPrice;
        line.SalePrice = s.SalePrice;
        line.LineTotal = line.QuantityOrdered * line.UnitCost;
        line.StockNumber = state.StockNumber;
        line.Description1 = s.Description1;
        line.Description2 = s.Description2;
        order.LineCount += 1;
    }
    return order.LineCount;
}

// Returns the smallest multiple of the reorder quantity that brings the available stock up to the
// reorder line. With 6 available and a line of 10, a quantity of 5 is enough once, while a
// quantity of 3 gives ceil(4 / 3) = 2 times, so 6. The reorder quantity must be above zero.
float ItemsDueQuantity(float available, float reorderLine, float reorderQuantity) {
    float q = reorderQuantity;
    if (!(available + q < reorderLine)) return q;
    // k x the reorder quantity for the smallest whole k that reaches the line, then the
    // same test the stepwise count makes, a step either way where rounding needs it.
    const double k = std::ceil((static_cast<double>(reorderLine) - available) / reorderQuantity);
    q = static_cast<float>(std::max(k, 1.0) * reorderQuantity);
    for (int i = 0; i < 4 && available + q < reorderLine; ++i) {
        const float more = q + reorderQuantity;
        // With very large values a small addition can vanish in float rounding; going on would
        // change nothing.
        if (more == q) break;
        q = more;
    }
    // Takes one quantity off again while the line would still be reached without it, but does not
    // go below a single reorder quantity.
    for (int i = 0;
         i < 4 && q > reorderQuantity && !(available + (q - reorderQuantity) < reorderLine); ++i)
        q -= reorderQuantity;
    return q;
}

std::string FullOrderLine(int n, const OrderLine& line) {
    return frame::FormatWithTemplate(kLineTemplate,
                                     {n, line.QuantityOrdered, line.StockNumber, line.Description1,
                                      line.Description2, line.UnitCost, line.LineTotal});
}

// The dots and blanks fill the same columns as FullOrderLine, so printing this over a line wipes
// it completely.
std::string EmptyOrderLine(int n) {
    return frame::FormatWithTemplate("###", {n}) + " ..... ............" + std::string(36, ' ') +
           ".......... ..........";
}

void ShowOrderFormatScreen(BuybookContext& ctx) {
    frame::HighlightColours(ctx);
    frame::PrintAt(ctx, 1, 2, "SCREEN #1 ");
    frame::PrintAt(ctx, 1, 24, ">>>> PURCHASE ORDER FORMAT <<<<<");
    frame::NormalColours(ctx);
    frame::PrintAt(ctx, 4, 1, " 1 = VENDOR ACCOUNT NUMBER --------------->");
    frame::PrintAt(ctx, 5, 1, " 2 = PURCHASE ORDER NO. ------------------>");
    frame::PrintAt(ctx, 6, 1, " 3 = DATE OF ORDER ----------------------->");
    frame::PrintAt(ctx, 8, 1, "======= VENDOR INFORMATION =======");
    const char* const labels[] = {" 4 = NAME", " 5 = ADDRESS", " 6 = CITY",      " 7 = STATE",
                                  " 8 = ZIP",  " 9 = PHONE",   "10 = EXTENSION", "11 = ORDER BY"};
    // Label i belongs to field i + 4 and stands on the row HeaderRow gives for it.
    for (int i = 0; i < 8; ++i) frame::PrintAt(ctx, 10 + i, 1, labels[i]);
    ShowHeaderFields(ctx);
    frame::PrintAt(ctx, 21, 1, "PRESS <ESC> TO SKIP REMAINING LINE ENTRIES ");
}

void ShowHeaderFields(BuybookContext& ctx) {
    for (int n = 1; n <= kHeaderFields; ++n) ShowHeaderField(ctx, n);
}

// Draws the whole current page, with dotted rows after the last line. The total is printed from
// RunningTotal without a new sum, so callers that changed lines update it themselves.
void ShowOrderLines(BuybookContext& ctx) {
    const Order& order = ctx.order;
    frame::HighlightColours(ctx);
    frame::PrintAt(
        ctx, 1, 1,
        frame::FormatWithTemplate(kHeadingTemplate, {order.OrderHeader[1], order.OrderHeader[2],
                                                     order.OrderHeader[3], order.OrderHeader[4]}));
    frame::PrintAt(ctx, 2, 1,
                   "LINE/QTY. STOCK NO.    DESCRIPTION                        UNIT PRICE     "
                   "TOTALS ");
    frame::NormalColours(ctx);
    const int first = kPageLines * ctx.paging.ListPage - (kPageLines - 1);
    for (int n = first; n < first + kPageLines; ++n) {
        const int row = n - first + 3;
        // The second test keeps the index inside the order's slots when the last page reaches past
        // the line limit.
        if (n <= order.LineCount && n <= kLinesPerOrder)
            frame::PrintAt(ctx, row, 1, FullOrderLine(n, order.OrderLines[n]));
        else
            frame::PrintAt(ctx, row, 1, EmptyOrderLine(n));
    }
    ShowRunningTotal(ctx);
}

void ShowLineEntryPrompt(BuybookContext& ctx) {
    frame::ClearRow21(ctx);
    frame::Print(ctx, "PRESS <F1> KEY IF DONE WITH ENTRIES, <F10> TO LOAD ITEMS DUE FOR ORDERING");
}

void ShowRunningTotal(BuybookContext& ctx) {
    frame::PrintAt(ctx, 20, 61, "TOTAL");
    frame::PrintAt(ctx, 20, 69, frame::FormatWithTemplate("$###,###.##", {ctx.RunningTotal}));
}

// Access is checked before anything is asked or cleared. The order in the context is then emptied
// and numbered, so an order left unsaved from an earlier visit is gone at this point.
void WritePurchaseOrders(BuybookContext& ctx) {
    if (!frame::CheckFeatureAccess(ctx, kWriteOrdersFeature)) return;
    AskPostingOption(ctx);
    StartNewOrder(ctx);
    RunOrderEntry(ctx, Step::Header);
}

}  // namespace buybook

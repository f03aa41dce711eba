/*
 * Receives goods against a saved purchase order, on a paged screen of its lines. An order is
 * loaded by number or from a neighbouring slot, and a Receiving record keeps its quantities and
 * stock numbers as they were at load. Line edits, receive-all and the scanner download change the
 * order in memory, with the quantity received now held in each line's label count. Posting first
 * reverses the loaded position of each item found in stock, then applies the current lines, and
 * writes stock, totals, lines and header in one operation. Loading another order before posting
 * drops the pending line changes.
 */
#include "buybook/order_receiving.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "buybook/buybook_context.h"
#include "buybook/order_files.h"
#include "buybook/order_form.h"
#include "buybook/order_labels.h"
#include "buybook/order_posting.h"
#include "frame/data/shared_files.h"
#include "frame/data/stock_files.h"
#include "frame/data/stock_index.h"
#include "frame/store/data_store.h"
#include "frame/text/number_text.h"
#include "frame/text/print_template.h"
#include "frame/text/printed_line.h"
#include "frame/ui/error_handler.h"
#include "frame/ui/field_keys.h"
#include "frame/ui/prompts.h"
#include "frame/ui/screen_frame.h"

namespace buybook {

namespace {

namespace key = frame::keys;

constexpr int kPageLines = 17;
// Integer division: END reaches the last line only while kLinesPerOrder is a multiple of 17;
// otherwise the remainder lies one page further on.
constexpr int kLastPage = kLinesPerOrder / kPageLines;
constexpr int kPrinterFile = 4;
constexpr int kNoNumberFile = 5;
constexpr int kScannerFile = 6;
inline constexpr const char* kScannerFileName = "DEFAULT.DAT";
inline constexpr const char* kNoNumberFileName = "NONUMBER.DAT";
constexpr const char* kLineTemplate =
    "## #### #### #### \\          \\ \\             \\ #####.## ####.## ####.## ####.##";

bool Key(const frame::FieldState& f, char letter) { return frame::EndedByKey(f, letter); }
bool AnyKey(const frame::FieldState& f) { return f.ExtendedKeyFlag == 1; }

// The module's state beside the order in memory: the slot, the copies taken at load,
// the page and whether there is something to report.
struct Receiving {
    int32_t slot = 0;
    int lineCountAtLoad = 0;
    // Indexed from 1 like the order's lines, but not shifted when a line is deleted, because
    // posting reverses these figures by their position at load.
    std::array<float, kLinesPerOrder + 2> orderedAtLoad{}, receivedAtLoad{}, nowAtLoad{};
    std::array<std::string, kLinesPerOrder + 2> stockAtLoad{};
    frame::ListPaging paging;
    bool reportFlag = false;
};

// The quantity received now is held in the line's label count: the labels printed
// from here are one per unit received now.
float& Now(OrderLine& line) { return line.LabelCount; }

// Tests the first four characters, so a number such as TERM12 counts as terminated too.
bool IsTerminated(const Order& order) { return order.OrderHeader[2].compare(0, 4, "TERM") == 0; }

void ClearOrder(BuybookContext& ctx, Receiving& r) {
    ctx.order = Order{};
    r = Receiving{};
}

bool FindItem(BuybookContext& ctx, const std::string& number) {
    ctx.search.StockNumberKey = number;
    frame::FindStockNumber(ctx);
    return ctx.search.StockFoundFlag != 0;
}

void Input(BuybookContext& ctx, int row, int column, int width) {
    frame::Locate(ctx, row, column);
    ctx.field.FieldMaxLength = static_cast<float>(width);
    frame::InputField(ctx);
}

void ShowLine(BuybookContext& ctx, const Receiving& r, int n) {
    const int row = n - kPageLines * r.paging.ListPage + kPageLines + 3;
    if (n > ctx.order.LineCount) {
        frame::PrintAt(
            ctx, row, 1,
            frame::FormatWithTemplate("##", {n}) + " .... .... ...." + std::string(62, ' '));
        return;
    }
    OrderLine& l = ctx.order.OrderLines[n];
    frame::PrintAt(
        ctx, row, 1,
        frame::FormatWithTemplate(kLineTemplate,
                                  {n, l.QuantityOrdered, l.QuantityReceived, Now(l), l.StockNumber,
                                   frame::PadKey(l.Description1, 15).substr(0, 15), l.UnitCost,
                                   l.NewUnitCost, l.ListPrice, l.NewListPrice}));
}

void ShowReceivingScreen(BuybookContext& ctx, const Receiving& r) {
    const Order& order = ctx.order;
    frame::DrawScreenFrame(ctx);
    frame::HighlightColours(ctx);
    frame::PrintAt(
        ctx, 1, 1,
        frame::FormatWithTemplate("PO: \\            \\ \\      \\ \\            \\ \\             "
                                  "               \\ PAGE #",
                                  {order.OrderHeader[2], order.OrderHeader[3], order.OrderHeader[1],
                                   order.OrderHeader[4], r.paging.ListPage}));
    frame::NormalColours(ctx);
    frame::PrintAt(
        ctx, 2, 1,
        "NO P.O. TOTL RECV STOCK NO.    DESCRIPTION        LAST    NEW     LAST    NEW   ");
    frame::PrintAt(
        ctx, 3, 1,
        "   QTY. RCVD NOW                                  COST    COST    LIST    LIST  ");
    const int first = kPageLines * r.paging.ListPage - (kPageLines - 1);
    for (int n = first; n < first + kPageLines; ++n) ShowLine(ctx, r, n);
}

// The slot's header and lines; a line whose new cost or new list is 0 takes the cost or
// list of the order, and those lines are rewritten at once, as one operation.
void LoadOrderForReceiving(BuybookContext& ctx, Receiving& r, int32_t slot) {
    ClearOrder(ctx, r);
    Order& order = ctx.order;
    r.slot = slot;
    UnpackOrderHeader(ReadOrderHeader(ctx.files, slot), order);
    bool rewrite = false;
    std::array<bool, kLinesPerOrder + 2> changed{};
    for (int n = 1; n <= order.LineCount; ++n) {
        OrderLine& l = order.OrderLines[n];
        UnpackOrderLine(ReadOrderLine(ctx.files, slot, n), l);
        if (l.NewUnitCost == 0) {
            l.NewUnitCost = l.UnitCost;
            changed[n] = true;
        }
        if (l.NewListPrice == 0) {
            l.NewListPrice = l.ListPrice;
            changed[n] = true;
        }
        rewrite = rewrite || changed[n];
        r.orderedAtLoad[n] = l.QuantityOrdered;
        r.receivedAtLoad[n] = l.QuantityReceived;
        r.nowAtLoad[n] = Now(l);
        r.stockAtLoad[n] = l.StockNumber;
    }
    r.lineCountAtLoad = order.LineCount;
    if (rewrite) {
        frame::Operation operation(ctx.files);
        for (int n = 1; n <= order.LineCount; ++n)
            if (changed[n]) WriteOrderLine(ctx.files, slot, n, order.OrderLines[n]);
        operation.commit();
    }
    for (int n = 1; n <= order.LineCount; ++n) {
        OrderLine& l = order.OrderLines[n];
        // The second description and the sale price come from the stock record; a line whose item
        // is not found keeps what it had after unpacking.
        if (!FindItem(ctx, l.StockNumber)) continue;
        frame::ReadStockRecord(ctx);
        frame::UnpackStockRecord(ctx);
        l.Description2 = ctx.stockState.stock.Description2;
        l.SalePrice = ctx.stockState.stock.SalePrice;
    }
    ShowReceivingScreen(ctx, r);
}

// The order-number prompt; false when Esc leaves the module.
bool FindOrderByNumber(BuybookContext& ctx, Receiving& r) {
    // The order in memory goes first, with any line changes not yet posted, even if Esc then ends
    // the prompt.
    ClearOrder(ctx, r);
    ShowReceivingScreen(ctx, r);
    frame::PrintAt(ctx, 8, 20, "\xC9" + std::string(38, '\xCD') + "\xBB");
    for (int row = 9; row <= 13; ++row)
        frame::PrintAt(ctx, row, 20, "\xBA" + std::string(38, ' ') + "\xBA");
    frame::PrintAt(ctx, 10, 23, "BATCH INVENTORY RECEIVING UTILITY");
    frame::PrintAt(ctx, 12, 23, "ENTER PURCHASE ORDER NUMBER");
    frame::PrintAt(ctx, 14, 20, "\xC8" + std::string(38, '\xCD') + "\xBC");
    frame::FieldState& f = ctx.field;
    for (;;) {
        frame::ClearRow23(ctx);
        frame::Print(ctx, "ENTER P.O. NUMBER FOR INVENTORY UPDATE ");
        f.FieldMaxLength = 14;
        frame::InputField(ctx);
        if (f.EscapeFlag == 1) return false;
        // A function key, an empty entry, or one starting with a blank or control character asks
        // again without a message.
        if (AnyKey(f) || f.FieldText.empty() || static_cast<unsigned char>(f.FieldText[0]) <= ' ')
            continue;
        const std::string key = frame::PadKey(f.FieldText, 14);
        for (int32_t s = 1; s <= ctx.PurchaseOrderCount; ++s) {
            Order header;
            UnpackOrderHeader(ReadOrderHeader(ctx.files, s), header);
            // Both sides are padded to 14, so trailing blanks do not matter. The search runs up
            // from slot 1: of two open orders with the same number, the lower slot is loaded.
            if (IsTerminated(header) || frame::PadKey(header.OrderHeader[2], 14) != key) continue;
            LoadOrderForReceiving(ctx, r, s);
            return true;
        }
        frame::Beep(ctx);
        frame::ClearRow23(ctx);
        frame::Print(ctx, "********** NUMBER NOT FOUND - PRESS ENTER TO TRY AGAIN ");
        frame::WaitForKeyField(ctx);
    }
}

// The next (step 1) or previous (-1) slot that is not terminated; false past the ends.
bool LoadNeighbour(BuybookContext& ctx, Receiving& r, int step) {
    // Terminated slots are stepped over: from slot 5 with slot 4 terminated, step -1 loads slot 3.
    // When false is returned the order in memory is untouched, and the caller falls back to the
    // number prompt.
    for (int32_t s = r.slot + step; s >= 1 && s <= ctx.PurchaseOrderCount; s += step) {
        Order header;
        UnpackOrderHeader(ReadOrderHeader(ctx.files, s), header);
        if (IsTerminated(header)) continue;
        LoadOrderForReceiving(ctx, r, s);
        return true;
    }
    return false;
}

void ReceiveAllItems(BuybookContext& ctx, Receiving& r) {
    frame::Beep(ctx);
    for (;;) {
        frame::ClearRow23(ctx);
        frame::Print(ctx, "This will select all items which have not been received in inventory");
        frame::ClearRow24(ctx);
        frame::Print(ctx, "Type <Y> to select all items, <ESC> to return ");
        const frame::Reply reply = frame::AskYesNo(ctx, 1);
        if (reply == frame::Reply::Escape) break;
        if (reply != frame::Reply::Yes) continue;
        r.reportFlag = true;
        for (int n = 1; n <= ctx.order.LineCount; ++n) {
            OrderLine& l = ctx.order.OrderLines[n];
            // 10 ordered with 4 received sets 6 now, replacing whatever was typed; a line received
            // beyond its order keeps its figure. Stock does not change until the order is posted.
            if (!(l.QuantityReceived > l.QuantityOrdered))
                Now(l) = l.QuantityOrdered - l.QuantityReceived;
        }
        break;
    }
    ShowReceivingScreen(ctx, r);
}

void PrintLines(BuybookContext& ctx, const std::vector<std::string>& lines) {
    ctx.files.close(kPrinterFile);
    ctx.files.openDevice(kPrinterFile, "LPT1:");
    frame::CloseOnExit closer{ctx.files, kPrinterFile};
    for (const std::string& line : lines)
        frame::PrinterWrite(ctx, kPrinterFile, frame::PrinterLine(line));
}

// The whole report is built in memory and then sent to the printer. It reads the quantities
// received now, so it shows what is about to be posted, not what the order has received so far.
void PrintReceivingReport(BuybookContext& ctx, Receiving& r) {
    std::vector<std::string> out;
    frame::PrintedLine p(out);
    const Order& order = ctx.order;
    double page = 0;
    auto header = [&] {
        page += 1;
        p.text(ctx.ProgramDate).at(30).text("INVENTORY RECEIVING INTO STOCK").at(70).text("PAGE");
        p.number(page).end();
        p.text("PURCHASE ORDER NUMBER: " + order.OrderHeader[2]).end();
        p.text("VENDOR NAME:           " + order.OrderHeader[4]).end();
        p.text(" QTY   STOCK NO.    DESCRIPTION             COST     TOTAL      LIST     TOTAL")
            .end();
        p.text(" RCVD                                                COST                LIST")
            .end();
        p.text(std::string(79, '=')).end();
    };
    header();
    int items = 0;
    float count = 0;
    double cost = 0, list = 0;
    for (int n = 1; n <= order.LineCount; ++n) {
        const OrderLine& l = order.OrderLines[n];
        const float q = l.LabelCount;
        // Quantities below 1, negative ones included, are left out of both the lines and the
        // totals.
        if (!(q >= 1)) continue;
        // After 53 items the 54th starts a new page; the items > 0 test keeps a form feed from
        // coming before the first item.
        if (items > 0 && items % 53 == 0) {
            p.text(kFormFeed).end();
            header();
        }
        ++items;
        const float lineCost = q * l.NewUnitCost;
        const float lineList = q * l.NewListPrice;
        p.format(
             "##,### \\          \\ \\                 \\ ##,###.## ##,###.## ##,###.## ##,###.##",
             {q, l.StockNumber, l.Description1, l.NewUnitCost, lineCost, l.NewListPrice, lineList})
            .end();
        count += q;
        cost += lineCost;
        list += lineList;
    }
    p.end();
    p.format("TOTAL ITEMS RECEIVED                            ##,###", {count}).end();
    p.format("TOTAL COST OF ITEMS RECEIVED            $##,###,###.##", {cost}).end();
    p.format("TOTAL LIST OF ITEMS RECEIVED            $##,###,###.##", {list}).end();
    p.text(kFormFeed).end();
    PrintLines(ctx, out);
    // Once printed, the listing is not offered again at posting until another quantity is typed or
    // receive-all is confirmed.
    r.reportFlag = false;
}

// Works in two passes through one file: the entries are saved as they arrive, then read back as
// pairs of barcode and quantity and added to the order lines in memory.
void DownloadScannerToReceiving(BuybookContext& ctx, Receiving& r) {
    frame::DataStore& files = ctx.files;
    int written = 0;
    {
        // This block ends the closer's scope, so the file number is closed before the same number
        // opens the file for input.
        files.close(kScannerFile);
        auto& out = files.openSequential(kScannerFile, kScannerFileName,
                                         frame::SequentialFile::Mode::Output);
        frame::CloseOnExit closer{files, kScannerFile};
        frame::PrintAt(ctx, 13, 19, "\xC9" + std::string(40, '\xCD') + "\xBB");
        for (int row = 14; row <= 15; ++row)
            frame::PrintAt(ctx, row, 19, "\xBA" + std::string(40, ' ') + "\xBA");
        frame::PrintAt(ctx, 16, 19, "\xC8" + std::string(40, '\xCD') + "\xBC");
        frame::ClearRow24(ctx);
        frame::Print(
            ctx, "Press <XMIT> on the portable scanner, press <ESC> when finished downloading ");
        for (;;) {
            Input(ctx, 14, 33, 12);
            if (ctx.field.EscapeFlag == 1) break;
            // A function key is stored as an empty entry, so it still takes a place in the
            // sequence of barcodes and quantities.
            out.writeTextItem(AnyKey(ctx.field) ? std::string() : ctx.field.FieldText);
            ++written;
        }
        for (int row = 13; row <= 16; ++row) frame::PrintAt(ctx, row, 19, std::string(42, ' '));
    }
    if (written == 0) return;
    std::vector<std::string> unmatched;
    {
        auto& in = files.openSequential(kScannerFile, kScannerFileName,
                                        frame::SequentialFile::Mode::Input);
        frame::CloseOnExit closeIn{files, kScannerFile};
        files.close(kNoNumberFile);
        auto& list = files.openSequential(kNoNumberFile, kNoNumberFileName,
                                          frame::SequentialFile::Mode::Output);
        frame::CloseOnExit closeList{files, kNoNumberFile};
        while (!in.atEnd()) {
            const std::string code = in.readWholeLine();
            // A last barcode without a quantity counts as 1: the entries A, 3, B give 3 of A and 1
            // of B.
            const std::string quantity = in.atEnd() ? std::string("1") : in.readWholeLine();
            const std::string key = frame::PadKey(code, 12);
            bool matched = false;
            for (int n = 1; n <= ctx.order.LineCount && !matched; ++n) {
                OrderLine& l = ctx.order.OrderLines[n];
                if (frame::PadKey(l.StockNumber, 12) != key) continue;
                // Adds to what is already there, so a barcode scanned twice accumulates. When two
                // lines hold the same item, the first one gets it all.
                Now(l) = Now(l) + frame::ReadSingle(quantity);
                matched = true;
            }
            if (!matched) {
                list.writeTextItem(code);
                unmatched.push_back(code);
            }
        }
    }
    if (!unmatched.empty()) {
        frame::Beep(ctx);
        frame::ClearRow24(ctx);
        frame::Print(ctx,
                     "PRESS <ENTER> FOR LISTING OF NON-MATCHING BARCODE NUMBERS, <ESC> TO SKIP ");
        frame::WaitForKeyField(ctx);
        // Only a bare Enter prints; Esc or typed text skips the listing.
        if (ctx.field.EscapeFlag == 0 && ctx.field.FieldText.empty()) {
            unmatched.push_back(kFormFeed);
            PrintLines(ctx, unmatched);
        }
    }
    ShowReceivingScreen(ctx, r);
}

// Edits the four header fields in memory until Esc, which saves rather than cancels: the header is
// written even if nothing was changed.
void ChangeReceivingHeader(BuybookContext& ctx, Receiving& r) {
    Order& order = ctx.order;
    frame::FieldState& f = ctx.field;
    frame::PrintAt(ctx, 13, 25, "\xC9" + std::string(53, '\xCD') + "\xBB");
    const char* labels[] = {"<1> = Vendor Number ", "<2> = P.O. Number   ", "<3> = Order Date    ",
                            "<4> = Vendor Name   "};
    for (int i = 0; i < 4; ++i)
        frame::PrintAt(
            ctx, 14 + i, 25,
            "\xBA " + frame::PadKey(std::string(labels[i]) + " " + order.OrderHeader[i + 1], 51) +
                "\xBA");
    frame::PrintAt(ctx, 18, 25, "\xC8" + std::string(53, '\xCD') + "\xBC");
    for (;;) {
        frame::ClearRow24(ctx);
        frame::Print(ctx, "ENTER LINE NUMBER TO CHANGE ");
        f.FieldMaxLength = 2;
        frame::InputField(ctx);
        if (f.EscapeFlag == 1) break;
        const double n = AnyKey(f) ? 0 : frame::ReadNumber(f.FieldText);
        if (n < 1 || n > 4 || n != std::floor(n)) {
            frame::Beep(ctx);
            continue;
        }
        const int field = static_cast<int>(n);
        frame::ClearRow24(ctx);
        frame::Print(ctx, "ENTER NEW DATA ");
        f.FieldMaxLength = static_cast<float>(kOrderHeaderWidths[field]);
        frame::InputField(ctx);
        if (AnyKey(f) || f.FieldText.empty() || static_cast<unsigned char>(f.FieldText[0]) <= ' ')
            continue;
        // "TERM" would mark the order terminated everywhere its number is read.
        if (field == 2 && f.FieldText.compare(0, 4, "TERM") == 0) {
            frame::Beep(ctx);
            continue;
        }
        order.OrderHeader[field] = f.FieldText;
        // Column 48 is where the value starts: border at 25, a blank, the 20-character label and
        // another blank.
        frame::PrintAt(ctx, field + 13, 48, frame::PadKey(f.FieldText, kOrderHeaderWidths[field]));
    }
    {
        frame::Operation operation(ctx.files);
        WriteOrderHeader(ctx.files, r.slot, order);
        operation.commit();
    }
    ShowReceivingScreen(ctx, r);
}

// Removes line n from the order in memory and moves the later lines up: deleting 2 of 4 moves 3 to
// 2 and 4 to 3, clears 4 and leaves a count of 3. The copies taken at load stay as they were,
// which lets posting reverse the deleted item. The last remaining line cannot be deleted.
void DeleteReceivingLine(BuybookContext& ctx, Receiving& r, int n) {
    Order& order = ctx.order;
    if (order.LineCount <= 1) return;
    for (int k = n; k < order.LineCount; ++k) {
        OrderLine& to = order.OrderLines[k];
        const OrderLine& from = order.OrderLines[k + 1];
        to.QuantityOrdered = from.QuantityOrdered;
        to.QuantityReceived = from.QuantityReceived;
        Now(to) = from.LabelCount;
        to.UnitCost = from.UnitCost;
        to.NewUnitCost = from.NewUnitCost;
        to.ListPrice = from.ListPrice;
        to.NewListPrice = from.NewListPrice;
        to.SalePrice = from.SalePrice;
        to.StockNumber = from.StockNumber;
        to.Description1 = from.Description1;
        to.Description2 = from.Description2;
        to.DateReceived = from.DateReceived;
    }
    order.OrderLines[order.LineCount] = OrderLine{};
    order.LineCount -= 1;
    ShowReceivingScreen(ctx, r);
}

// Takes the fields in screen order and redraws the line after each. Esc stops but keeps what the
// earlier fields received, and nothing reaches the files before posting. n may be one past the
// last line, which adds a line; the caller checks the range.
void EditReceivingLine(BuybookContext& ctx, Receiving& r, int n) {
    Order& order = ctx.order;
    frame::FieldState& f = ctx.field;
    if (n == order.LineCount + 1) order.LineCount = n;
    r.paging.PreviousPage = r.paging.ListPage;
    frame::ComputePageOfLine(r.paging, n);
    if (frame::RedrawPageIfChanged(r.paging)) ShowReceivingScreen(ctx, r);
    const int row = n - kPageLines * r.paging.ListPage + kPageLines + 3;
    OrderLine& l = order.OrderLines[n];
    // An empty entry, a function key or Esc leaves the field as it is.
    auto typed = [&] { return f.EscapeFlag == 0 && !AnyKey(f) && !f.FieldText.empty(); };
    // A slash in one of the first three fields deletes the line; from the description on it is not
    // tested for.
    auto deleted = [&] { return !AnyKey(f) && f.FieldText == "/"; };

    Input(ctx, row, 4, 4);
    if (f.EscapeFlag == 1) return ShowLine(ctx, r, n);
    // Must return at once: after a deletion, l refers to whatever moved into position n.
    if (deleted()) return DeleteReceivingLine(ctx, r, n);
    if (typed()) l.QuantityOrdered = frame::ReadSingle(f.FieldText);
    ShowLine(ctx, r, n);

    Input(ctx, row, 14, 4);
    if (f.EscapeFlag == 1) return ShowLine(ctx, r, n);
    if (deleted()) return DeleteReceivingLine(ctx, r, n);
    if (typed()) {
        Now(l) = frame::ReadSingle(f.FieldText);
        r.reportFlag = true;
        if (Now(l) != 0) l.DateReceived = ctx.ProgramDate;
    }
    ShowLine(ctx, r, n);

    Input(ctx, row, 19, 12);
    if (f.EscapeFlag == 1) return ShowLine(ctx, r, n);
    if (deleted()) return DeleteReceivingLine(ctx, r, n);
    if (typed()) {
        // Kept as typed when the search fails; such a line can be received on the order but
        // changes no stock.
        l.StockNumber = f.FieldText;
        if (FindItem(ctx, f.FieldText)) {
            frame::ReadStockRecord(ctx);
            frame::UnpackStockRecord(ctx);
            const frame::StockRecord& s = ctx.stockState.stock;
            l.StockNumber = ctx.search.StockNumberKey;
            l.Description1 = s.Description1;
            l.Description2 = s.Description2;
            l.SalePrice = s.SalePrice;
            // The ordered and the new figures are both reset from stock, at average cost and
            // retail price. Editing ends here; to change them, open the line again and press Enter
            // past the stock number.
            l.UnitCost = l.NewUnitCost = s.AverageCost;
            l.ListPrice = l.NewListPrice = s.RetailPrice;
            return ShowLine(ctx, r, n);
        }
    }
    ShowLine(ctx, r, n);

    Input(ctx, row, 32, 19);
    if (f.EscapeFlag == 1) return ShowLine(ctx, r, n);
    if (typed()) l.Description1 = f.FieldText;
    ShowLine(ctx, r, n);
    Input(ctx, row, 57, 7);
    if (f.EscapeFlag == 1) return ShowLine(ctx, r, n);
    if (typed()) l.NewUnitCost = frame::ReadSingle(f.FieldText);
    ShowLine(ctx, r, n);
    Input(ctx, row, 73, 7);
    if (typed()) l.NewListPrice = frame::ReadSingle(f.FieldText);
    ShowLine(ctx, r, n);
}

// One stock record of the last search through BUYBOOK's receiving step.
void ReceiveIntoFound(BuybookContext& ctx, float q, float c, float rPrice, float o, bool dated) {
    frame::RandomFile& stockFile = ctx.files.random(frame::kStockFile);
    const std::string old = stockFile.read(ctx.stockState.StockRecordNumber);
    frame::StockRecord& s = ctx.stockState.stock;
    s = frame::UnpackStockRecord(old);
    frame::RemoveItemFromInventoryTotals(ctx);
    if (dated) {
        s.LastOrderDate = ctx.ProgramDate;
        // Markup is off here, so the line's new list price becomes the retail price as entered.
        ReceiveItemIntoStock(s, q, c, rPrice, o, false);
    } else {
        // The order's outstanding quantity as loaded taken off the quantity on order.
        s.QuantityOnHand = s.QuantityOnHand - q;
        s.QuantityOnOrder = s.QuantityOnOrder + o;
    }
    frame::AddItemToInventoryTotals(ctx);
    stockFile.write(ctx.stockState.StockRecordNumber, PackBuybookStockRecord(s, old));
}

// Posts in two passes over the stock: the first undoes each line as loaded, the second applies the
// lines as they stand, so edits, additions and deletions come out as differences. The quantity
// received now is not cleared, so the order must be cleared or reloaded before another posting.
void PostReceivedItems(BuybookContext& ctx, Receiving& r) {
    Order& order = ctx.order;
    // Asked before the operation opens, so neither this prompt nor the printing happens inside it.
    if (r.reportFlag) {
        for (;;) {
            frame::ClearRow24(ctx);
            frame::Print(ctx, "DO YOU WANT TO PRINT A LISTING OF ITEMS RECEIVED INTO STOCK (Y/N) ");
            const frame::Reply reply = frame::AskYesNo(ctx, 1);
            if (reply == frame::Reply::Yes) {
                PrintReceivingReport(ctx, r);
                break;
            }
            if (reply == frame::Reply::No || reply == frame::Reply::Escape) break;
        }
    }
    frame::Operation operation(ctx.files);
    frame::LoadInventoryTotals(ctx);
    // Each position as loaded: its item, whatever the line holds now, so that a line
    // renumbered or deleted meanwhile cannot leave the old item's quantity on order.
    for (int n = 1; n <= r.lineCountAtLoad; ++n) {
        if (!FindItem(ctx, r.stockAtLoad[n])) continue;
        // With 10 ordered, 4 received and 0 now at load, o is -6 and the quantity on order falls
        // by 6.
        ReceiveIntoFound(ctx, r.nowAtLoad[n], 0, 0,
                         r.receivedAtLoad[n] + r.nowAtLoad[n] - r.orderedAtLoad[n], false);
    }
    for (int n = 1; n <= order.LineCount; ++n) {
        OrderLine& l = order.OrderLines[n];
        // For that same line, 2 received now gives o = 4 + 2 - 10 = -4, and subtracting it puts 4
        // back: on order ends down 2 and on hand up 2.
        if (FindItem(ctx, l.StockNumber))
            ReceiveIntoFound(ctx, Now(l), l.NewUnitCost, l.NewListPrice,
                             l.QuantityReceived + Now(l) - l.QuantityOrdered, true);
        // Done for items not found in stock too, and only after the stock call, which needs the
        // old quantity received.
        l.QuantityReceived = l.QuantityReceived + Now(l);
    }
    frame::SaveInventoryTotals(ctx);
    bool complete = true;
    for (int n = 1; n <= order.LineCount; ++n) {
        OrderLine& l = order.OrderLines[n];
        if (Now(l) != 0) l.DateReceived = ctx.ProgramDate;
        WriteOrderLine(ctx.files, r.slot, n, l);
        // One line short of its ordered quantity leaves the status as it was; receiving more than
        // ordered counts as complete.
        if (l.QuantityReceived < l.QuantityOrdered) complete = false;
    }
    if (complete) order.OrderStatus = "Y";
    WriteOrderHeader(ctx.files, r.slot, order);
    operation.commit();
}

// Rows 21 to 23 lie below the list. Some prompts clear row 23, so the main loop draws the help
// again on each turn.
void ShowKeyHelp(BuybookContext& ctx) {
    frame::HighlightColours(ctx);
    frame::PrintAt(
        ctx, 21, 1,
        "<PGUP> PRIOR SCREEN, <PGDN> NEXT SCREEN,  <HOME> FIRST SCREEN, <END> LAST SCREEN");
    frame::PrintAt(
        ctx, 22, 1,
        "<F3> CHANGE PO No., Order Date, Vendor Number, Vendor Name  <F10> Post inventory");
    frame::PrintAt(
        ctx, 23, 1,
        "<F1> Receive all <F2> labels <F9> receiving report <INS> download M-3000 scanner");
    frame::NormalColours(ctx);
}

}  // namespace

// Receives the rest of one order without asking anything: the report flag is false after the load,
// so posting skips its question. It replaces the order in memory and draws the receiving screen on
// the way. The slot is taken as given; termination is not tested here.
void ReceiveEverythingOutstanding(BuybookContext& ctx, int32_t slot) {
    Receiving r;
    LoadOrderForReceiving(ctx, r, slot);
    for (int n = 1; n <= ctx.order.LineCount; ++n) {
        OrderLine& l = ctx.order.OrderLines[n];
        if (!(l.QuantityReceived > l.QuantityOrdered))
            Now(l) = l.QuantityOrdered - l.QuantityReceived;
    }
    PostReceivedItems(ctx, r);
}

// Runs the key loop until Esc, here or at the order-number prompt. Branches whose functions draw
// the screen themselves leave redraw false.
void OrderReceiving(BuybookContext& ctx) {
    ctx.LabelCountsPreset = 1;
    Receiving r;
    if (!FindOrderByNumber(ctx, r)) return;
    frame::FieldState& f = ctx.field;
    for (;;) {
        ShowKeyHelp(ctx);
        frame::ClearRow24(ctx);
        frame::Print(ctx,
                     "<S>earch for order, <N>ext order, <L>ast, or enter line to receive items ");
        f.FieldMaxLength = 2;
        frame::InputField(ctx);
        if (f.EscapeFlag == 1) return;
        if (AnyKey(f)) {
            bool redraw = false;
            if (Key(f, key::PgUp)) {
                redraw = frame::ShowPreviousListPage(r.paging);
            } else if (Key(f, key::PgDn)) {
                redraw = frame::ShowNextListPage(r.paging, kLinesPerOrder);
            } else if (Key(f, key::Home)) {
                // Compared before the page is set, so HOME on page 1 redraws nothing.
                redraw = r.paging.ListPage != 1;
                r.paging.ListPage = 1;
            } else if (Key(f, key::End)) {
                redraw = r.paging.ListPage != kLastPage;
                r.paging.ListPage = kLastPage;
            } else if (Key(f, key::F1)) {
                ReceiveAllItems(ctx, r);
            } else if (Key(f, key::F2)) {
                // The label counts are the quantities received now.
                ctx.LabelCountsPreset = 1;
                RunOrderLabels(ctx);
                redraw = true;
            } else if (Key(f, key::F3)) {
                ChangeReceivingHeader(ctx, r);
            } else if (Key(f, key::F9)) {
                PrintReceivingReport(ctx, r);
            } else if (Key(f, key::F10)) {
                PostReceivedItems(ctx, r);
                // Asking for the next order also clears the posted one, so a second F10 cannot
                // post the same quantities again.
                if (!FindOrderByNumber(ctx, r)) return;
            } else if (Key(f, key::Ins)) {
                DownloadScannerToReceiving(ctx, r);
            }
            if (redraw) ShowReceivingScreen(ctx, r);
            continue;
        }
        const std::string& text = f.FieldText;
        if (text == "S" || text == "s") {
            if (!FindOrderByNumber(ctx, r)) return;
            continue;
        }
        if (text == "N" || text == "n" || text == "L" || text == "l") {
            // L moves to the previous slot, not to the last order in the file.
            const int step = (text == "N" || text == "n") ? 1 : -1;
            if (!LoadNeighbour(ctx, r, step) && !FindOrderByNumber(ctx, r)) return;
            continue;
        }
        // One past the last line is allowed, to add a line, but not beyond kLinesPerOrder. With 3
        // lines, 4 is taken, while 5 or 2.5 asks again.
        const double value = frame::ReadNumber(text);
        if (text.empty() || value < 1 || value > kLinesPerOrder ||
            value > ctx.order.LineCount + 1 || value != std::floor(value))
            continue;
        EditReceivingLine(ctx, r, static_cast<int>(value));
    }
}

}  // namespace buybook

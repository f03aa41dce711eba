/*
 * Removes purchase orders from the order files in three ways: terminating one, purging those no
 * longer open, or erasing all. An order owns a header slot and a fixed block of line records at
 * the same position, so the purge moves both together. Terminating and erasing also take what is
 * still outstanding off the stock records and the inventory totals; the purge leaves stock alone.
 * Related file changes are grouped in one operation and committed at its end. After the order
 * files are rewritten they must be reopened and the count in the context set anew.
 */
#include "buybook/order_maintenance.h"

#include <string>
#include <vector>

#include "buybook/buybook_context.h"
#include "buybook/order_files.h"
#include "buybook/order_posting.h"
#include "frame/confirmation.h"
#include "frame/data/shared_files.h"
#include "frame/data/stock_files.h"
#include "frame/data/stock_index.h"
#include "frame/store/data_store.h"
#include "frame/text/number_text.h"
#include "frame/text/print_template.h"
#include "frame/ui/prompts.h"
#include "frame/ui/screen_frame.h"

namespace buybook {

namespace {

// One file number serves the temporary copies and the rewritten order files in turn, so
// ReplaceWhole closes it after each use.
constexpr int kPurgeCopyFile = 4;
inline constexpr const char* kHeaderCopyName = "TEMP1";
inline constexpr const char* kLineCopyName = "TEMP2";

// The mark stands in the order number field itself. Only the first four characters are compared,
// because a stored field is padded with blanks to its width.
bool IsTerminated(const Order& order) { return order.OrderHeader[2].compare(0, 4, "TERM") == 0; }

// Fills in the header fields only. The line records must be read separately with ReadLines.
Order ReadHeader(BuybookContext& ctx, int32_t slot) {
    Order order;
    UnpackOrderHeader(ReadOrderHeader(ctx.files, slot), order);
    return order;
}

// Depends on LineCount from the header, so ReadHeader comes first. Lines are numbered from 1.
void ReadLines(BuybookContext& ctx, int32_t slot, Order& order) {
    for (int n = 1; n <= order.LineCount; ++n)
        UnpackOrderLine(ReadOrderLine(ctx.files, slot, n), order.OrderLines[n]);
}

// The outstanding quantity of each line taken off its item's quantity on order and off
// the cost on order, at the given cost of each line: every line whose quantities differ
// (a termination), or only those ordered above what was received (the erase).
template <class CostOf>
void RemoveOutstanding(BuybookContext& ctx, const Order& order, bool onlyAbove, CostOf costOf) {
    // The inventory totals must be loaded before this runs and saved after it, as only the copy in
    // the context is changed here. With 10 ordered, 4 received and a cost of 2.50, the item's
    // quantity on order falls by 6 and the total cost by 15.00.
    for (int n = 1; n <= order.LineCount; ++n) {
        const OrderLine& line = order.OrderLines[n];
        if (line.QuantityOrdered == line.QuantityReceived) continue;
        // Without this limit a line received above its order counts negatively: 10 ordered and 12
        // received gives -2, which raises the quantity on order by 2 and the cost with it.
        if (onlyAbove && !(line.QuantityOrdered > line.QuantityReceived)) continue;
        ctx.search.StockNumberKey = line.StockNumber;
        frame::FindStockNumber(ctx);
        // An item no longer in the stock file is passed over entirely, so the cost total is not
        // changed for it either.
        if (ctx.search.StockFoundFlag == 0) continue;
        frame::RandomFile& stock = ctx.files.random(frame::kStockFile);
        const std::string old = stock.read(ctx.stockState.StockRecordNumber);
        frame::StockRecord s = frame::UnpackStockRecord(old);
        const float outstanding = line.QuantityOrdered - line.QuantityReceived;
        s.QuantityOnOrder = s.QuantityOnOrder - outstanding;
        // The cost comes from the caller: the line's own unit cost for a termination, the item's
        // average cost for the erase.
        const float cost = costOf(line, s) * outstanding;
        ctx.totals.TotalCostOnOrder = ctx.totals.TotalCostOnOrder - cost;
        stock.write(ctx.stockState.StockRecordNumber, PackBuybookStockRecord(s, old));
    }
}

void ShowOrder(BuybookContext& ctx, const Order& o) {
    const auto& h = o.OrderHeader;
    frame::PrintAt(ctx, 4, 1, "VENDOR ACCOUNT NUMBER   " + h[1]);
    frame::PrintAt(ctx, 4, 44, "PURCH.ORDER NO.: " + h[2]);
    frame::PrintAt(ctx, 5, 1, "VENDOR    : " + h[4]);
    frame::PrintAt(ctx, 5, 44, "DATE           : " + h[3]);
    const char* labels[] = {"ADDRESS   : ", "CITY      : ", "STATE     : ", "ZIP       : ",
                            "PHONE     : ", "EXTENSION : ", "ORDER BY  : "};
    // The seven labels belong to header fields 5 to 11 in this order, so labels and fields must be
    // changed together.
    for (int i = 0; i < 7; ++i) frame::PrintAt(ctx, 6 + i, 1, labels[i] + h[5 + i]);
    frame::PrintAt(ctx, 13, 1, std::string(79, '='));
    frame::PrintAt(
        ctx, 14, 1,
        frame::FormatWithTemplate("TOTAL COST                  $##,###,###.##", {o.TotalCost}));
    frame::PrintAt(
        ctx, 15, 1,
        frame::FormatWithTemplate("TOTAL NEW COST              $##,###,###.##", {o.TotalNewCost}));
    frame::PrintAt(
        ctx, 16, 1,
        frame::FormatWithTemplate("TOTAL LIST                  $##,###,###.##", {o.TotalList}));
    frame::PrintAt(
        ctx, 17, 1,
        frame::FormatWithTemplate("TOTAL NEW LIST              $##,###,###.##", {o.TotalNewList}));
}

// Waits for a key, so the text stays readable before the caller clears or redraws the screen.
void Message(BuybookContext& ctx, const char* text) {
    frame::ClearRow23(ctx);
    frame::Print(ctx, text);
    frame::WaitForKeyField(ctx);
}

// Asks for a number, looks through the slots from the first, and terminates the order once the
// user says yes. The header record stays in its slot and the order count is unchanged; a later
// purge drops it.
void TerminateOrder(BuybookContext& ctx) {
    frame::FieldState& f = ctx.field;
    frame::ClearScreen(ctx);
    frame::PrintAt(ctx, 1, 9, "********* > > > > P U R C H A S E   O R D E R < < < < *********");
    std::string key;
    for (;;) {
        frame::ClearRow23(ctx);
        frame::Print(ctx, "ENTER PURCHASE ORDER NUMBER ");
        f.FieldMaxLength = 14;
        frame::InputField(ctx);
        if (f.EscapeFlag == 1) return;
        // A special key, an empty field or one starting with a blank or control character is asked
        // again, so the search never runs with a blank number.
        if (f.ExtendedKeyFlag == 1 || f.FieldText.empty() ||
            static_cast<unsigned char>(f.FieldText[0]) <= ' ')
            continue;
        // Both the typed number and the stored one are padded to 14 characters, so the whole
        // number must match: "12" does not find "123".
        key = frame::PadKey(f.FieldText, 14);
        break;
    }
    for (int32_t slot = 1; slot <= ctx.PurchaseOrderCount; ++slot) {
        // A "/" typed meanwhile stops the search.
        if (ctx.con.pollKey() == "/") break;
        Order order = ReadHeader(ctx, slot);
        // Terminated orders are skipped, which keeps their quantities from being taken off stock a
        // second time.
        if (IsTerminated(order) || frame::PadKey(order.OrderHeader[2], 14) != key) continue;
        ShowOrder(ctx, order);
        for (;;) {
            frame::Beep(ctx);
            frame::ClearRow23(ctx);
            frame::Print(ctx, "DO YOU WANT TO TERMINATE THIS ORDER (Y/N) ");
            const frame::Reply reply = frame::AskYesNo(ctx, 1);
            if (reply == frame::Reply::Escape) return;
            // Leaves the question only; the search goes on with the next slot, so another order
            // with the same number can still be offered.
            if (reply == frame::Reply::No) break;
            if (reply != frame::Reply::Yes) continue;
            // Only a plain yes terminates: a stray key changes no stock.
            {
                // The stock records, the totals and the header mark belong together. Committing
                // them as one keeps an order from being marked while its quantities are still on
                // order, or the reverse.
                frame::Operation operation(ctx.files);
                // A completed order gets the mark only; its lines are not read and stock is left
                // alone.
                if (order.OrderStatus != "Y") {
                    ReadLines(ctx, slot, order);
                    frame::LoadInventoryTotals(ctx);
                    RemoveOutstanding(
                        ctx, order, false,
                        [](const OrderLine& l, const frame::StockRecord&) { return l.UnitCost; });
                    frame::SaveInventoryTotals(ctx);
                }
                // Overwrites the order number, so the order can no longer be found by it.
                order.OrderHeader[2] = "TERM";
                WriteOrderHeader(ctx.files, slot, order);
                operation.commit();
            }
            frame::PrintAt(
                ctx, 20, 22,
                "<< RECORD TERMINATED - INCOMPLETE ORDERS WERE REMOVED FROM STOCK NUMBER FILE >>");
            Message(ctx, "ORDER TERMINATED - PRESS <ENTER> ");
            return;
        }
    }
    Message(ctx, "ORDER NOT FOUND - PRESS <ENTER> ");
}

// A whole record file replaced by the given bytes (held in the running operation).
void ReplaceWhole(BuybookContext& ctx, const char* name, const std::string& bytes) {
    // Output mode starts the file anew, so empty bytes leave an empty file. An order file must be
    // closed under its own number before it is replaced here.
    auto& out = ctx.files.openSequential(kPurgeCopyFile, name, frame::SequentialFile::Mode::Output);
    out.writeRaw(bytes);
    ctx.files.close(kPurgeCopyFile);
}

// Rebuilds both files in memory from the open orders and then replaces them in one operation.
// Orders keep their sequence but move up to close the gaps: if slots 1 and 3 of 3 are open, they
// become slots 1 and 2.
void PurgeOrders(BuybookContext& ctx) {
    frame::PrintAt(ctx, 15, 1,
                   "THIS WILL RE-WRITE THE ORDER FILE, KEEPING ONLY THE INCOMPLETED ORDERS.");
    frame::PrintAt(ctx, 16, 1, "COMPLETED AND/OR TERMINATED ORDERS WILL BE ERASED.");
    frame::PrintAt(ctx, 17, 1, "BE SURE YOU HAVE RUN ALL ORDER REPORTS YOU NEED FIRST.");
    frame::PrintAt(ctx, 18, 1,
                   "A TEMPORARY FILE WILL BE CREATED UNTIL THE FILE CHANGES ARE COMPLETED.");
    frame::PrintAt(ctx, 19, 1,
                   "IF YOU DO NOT HAVE ENOUGH DISK SPACE, THE JOB WILL BE STOPPED WITHOUT.");
    frame::PrintAt(ctx, 20, 1, "LOSS OF DATA.");
    for (;;) {
        frame::ClearRow23(ctx);
        frame::Print(ctx, "TYPE <Y> TO PROCEDE, <ESC> TO EXIT ");
        const frame::Reply reply = frame::AskYesNo(ctx, 1);
        if (reply == frame::Reply::Escape) return;
        if (reply == frame::Reply::Yes) break;
        frame::Beep(ctx);
    }
    frame::PrintAt(ctx, 12, 1, "CREATING TEMPORARY FILES");
    const int32_t count = ctx.PurchaseOrderCount;
    frame::RandomFile& headers = ctx.files.random(kOrderHeaderFile);
    frame::RandomFile& lines = ctx.files.random(kOrderLineFile);
    const std::string headerCopy = headers.readRange(1, count);
    // Each order has room for kLinesPerOrder lines whether used or not, so the last record needed
    // is the last line of the last slot.
    const std::string lineCopy = lines.readRange(1, OrderLineRecordNumber(count, kLinesPerOrder));
    // The copies first, each written whole: the order files are not touched until they are.
    ReplaceWhole(ctx, kHeaderCopyName, headerCopy);
    ReplaceWhole(ctx, kLineCopyName, lineCopy);

    frame::PrintAt(ctx, 13, 1, "READING INCOMPLETE RECORDS FROM TEMPORARY FILES");
    frame::PrintAt(ctx, 14, 1, "TRANSFERRING ORDER NO. ");
    std::string newHeaders, newLines;
    int32_t kept = 0;
    for (int32_t slot = 1; slot <= count; ++slot) {
        // Slots count from 1 and bytes from 0: slot 3 begins after two header records.
        const std::string_view record =
            std::string_view(headerCopy)
                .substr(static_cast<size_t>(slot - 1) * kOrderHeaderRecordLength,
                        kOrderHeaderRecordLength);
        Order order;
        UnpackOrderHeader(record, order);
        if (order.OrderStatus == "Y" || IsTerminated(order)) continue;
        kept += 1;
        int keptLines = 0;
        for (int n = 1; n <= order.LineCount; ++n) {
            const std::string_view line = std::string_view(lineCopy).substr(
                (static_cast<size_t>(slot - 1) * kLinesPerOrder + (n - 1)) * kOrderLineRecordLength,
                kOrderLineRecordLength);
            OrderLine l;
            UnpackOrderLine(line, l);
            // Lines received in full are dropped, and the rest move up within the order. An order
            // of 5 lines with 2 of them received keeps 3, and its LineCount becomes 3.
            if (!(l.QuantityReceived < l.QuantityOrdered)) continue;
            keptLines += 1;
            // At its record of the new slot; the records between stay blank.
            newLines.resize((static_cast<size_t>(kept - 1) * kLinesPerOrder + (keptLines - 1)) *
                                kOrderLineRecordLength,
                            ' ');
            newLines += line;
        }
        // Set before packing, so the new header agrees with the lines just moved. An open order
        // with no line left is still kept, with a count of 0.
        order.LineCount = keptLines;
        newHeaders += PackOrderHeader(order, record);
    }
    {
        frame::Operation operation(ctx.files);
        // Both files are closed before they are replaced by name. The references headers and lines
        // taken above must not be used from here on.
        ctx.files.close(kOrderHeaderFile);
        ctx.files.close(kOrderLineFile);
        ReplaceWhole(ctx, kOrderHeaderFileName, newHeaders);
        ReplaceWhole(ctx, kOrderLineFileName, newLines);
        // The stored count changes in the same operation as the files, since it tells later
        // readers how many slots to read.
        SaveOrderCount(ctx.files, kept);
        operation.commit();
    }
    // Other code reaches these files by number, so they are opened again before returning.
    OpenOrderLineFile(ctx.files);
    OpenOrderHeaderFile(ctx.files);
    ctx.PurchaseOrderCount = kept;
    Message(ctx, "JOB COMPLETE.  FILES NOW HAVE ONLY INCOMPLETED ORDERS - PRESS ENTER ");
}

// Returns true only after the files were emptied; No or Escape at the first question, or Escape at
// the password, returns false with nothing changed.
bool EraseAllOrders(BuybookContext& ctx) {
    frame::FieldState& f = ctx.field;
    for (;;) {
        frame::ClearRow23(ctx);
        frame::Print(ctx, "THIS WILL ERASE THE ENTIRE PURCHASE ORDER FILE - CONTINUE (Y/N) ");
        const frame::Reply reply = frame::AskYesNo(ctx, 1);
        if (reply == frame::Reply::Escape || reply == frame::Reply::No) return false;
        if (reply == frame::Reply::Yes) break;
    }
    for (;;) {
        frame::Beep(ctx);
        frame::ClearRow23(ctx);
        frame::Print(ctx, "****** ENTER PASSWORD ****** ");
        f.FieldMaxLength = 8;
        frame::InputHiddenField(ctx);
        if (f.EscapeFlag == 1) return false;
        // A password that does not pass is asked again, with no limit on tries; Escape is the way
        // out.
        if (frame::CheckConfirmationPassword(f.FieldText)) break;
    }
    frame::ClearRow23(ctx);
    frame::Print(ctx, "SCANNING ORDER FILES FOR INCOMPLETE ORDERS");
    {
        frame::Operation operation(ctx.files);
        frame::LoadInventoryTotals(ctx);
        for (int32_t slot = 1; slot <= ctx.PurchaseOrderCount; ++slot) {
            Order order = ReadHeader(ctx, slot);
            // Terminated orders had their outstanding quantities removed when they were marked,
            // and completed ones are left out as well.
            if (IsTerminated(order) || order.OrderStatus == "Y") continue;
            ReadLines(ctx, slot, order);
            // Here only lines with goods still to come are taken off, at the item's average cost
            // from its stock record.
            RemoveOutstanding(ctx, order, true, [](const OrderLine&, const frame::StockRecord& s) {
                return s.AverageCost;
            });
        }
        // Saved once, after every open order has been taken off the loaded totals, and committed
        // together with the emptied files.
        frame::SaveInventoryTotals(ctx);
        ctx.files.close(kOrderHeaderFile);
        ctx.files.close(kOrderLineFile);
        ReplaceWhole(ctx, kOrderLineFileName, "");
        ReplaceWhole(ctx, kOrderHeaderFileName, "");
        SaveOrderCount(ctx.files, 0);
        operation.commit();
    }
    OpenOrderLineFile(ctx.files);
    OpenOrderHeaderFile(ctx.files);
    ctx.PurchaseOrderCount = 0;
    return true;
}

}  // namespace

// Returns true only when the whole file was erased, and false when the user leaves with Escape or
// there are no orders.
bool OrderFileMaintenance(BuybookContext& ctx) {
    frame::FieldState& f = ctx.field;
    for (;;) {
        frame::NormalColours(ctx);
        frame::ClearScreen(ctx);
        frame::SwappedColours(ctx);
        frame::PrintAt(ctx, 3, 20, " PURCHASE ORDER FILE MAINTENANCE ");
        frame::NormalColours(ctx);
        // Read again on every round, because the purge may have changed it. A purge that kept no
        // order therefore ends in the empty-file message.
        ctx.PurchaseOrderCount = LoadOrderCount(ctx.files);
        if (ctx.PurchaseOrderCount < 1) {
            frame::Beep(ctx);
            Message(ctx, "ORDER FILE IS EMPTY - PRESS ENTER TO RETURN ");
            return false;
        }
        frame::PrintAt(ctx, 5, 1, "<1> = ERASE A PURCHASE ORDER FROM FILE ");
        frame::PrintAt(ctx, 6, 1, "<2> = PURGE COMPLETED AND TERMINATED ORDERS FROM FILE ");
        frame::PrintAt(ctx, 7, 1, "<3> = ERASE ENTIRE PURCHASE ORDER FILE ");
        frame::PrintAt(ctx, 8, 1, "<ESC> RETURN TO MENU");
        // Repeats the prompt for other input. Leaving this loop after a job redraws the menu,
        // since the jobs write over the screen.
        for (;;) {
            frame::ClearRow23(ctx);
            frame::Print(ctx, "SELECTION ");
            f.FieldMaxLength = 1;
            frame::InputField(ctx);
            if (f.EscapeFlag == 1) return false;
            if (f.FieldText == "1") {
                TerminateOrder(ctx);
                break;
            }
            if (f.FieldText == "2") {
                PurgeOrders(ctx);
                break;
            }
            if (f.FieldText == "3") {
                if (EraseAllOrders(ctx)) return true;
                break;
            }
        }
    }
}

}  // namespace buybook

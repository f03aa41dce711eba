/*
 * Prints listings of saved purchase orders on LPT1, picked from a menu that returns after each
 * one. A listing asks for a vendor filter, opens a Report, prints a heading and lets ForEachOrder
 * hand it each order that passes. The order's lines are added into a Sums, and PrintFileTotals
 * closes the paper with that sum. Report only writes: the headings set its line count and the
 * listings add to it by hand, so a change in printed lines needs the matching change in the count.
 * A single selected order bypasses all this and goes to PrintSavedOrder.
 */
#include "buybook/order_reports.h"

#include <optional>
#include <string>

#include "buybook/buybook_context.h"
#include "buybook/order_files.h"
#include "buybook/order_form.h"
#include "frame/store/data_store.h"
#include "frame/text/print_template.h"
#include "frame/text/printed_line.h"
#include "frame/ui/error_handler.h"
#include "frame/ui/field_keys.h"
#include "frame/ui/prompts.h"
#include "frame/ui/screen_frame.h"

namespace buybook {

namespace {

constexpr int kPrinterFile = 4;
// Compared with Report::lines, which starts at the height of the heading and not at zero.
constexpr int kPageFull = 55;
constexpr int kRoomForTotals = 53;

// What the listings add up, per order and for the file.
struct Sums {
    // Raised by the listings themselves, once for each order they accept; add() deals with single
    // lines and leaves it alone.
    int orders = 0;
    float ordered = 0, received = 0;
    float receivedCost = 0, notReceivedCost = 0, receivedList = 0, notReceivedList = 0;

    // Values use the new cost and list price, not the ordering cost. With 10 ordered, 4 received
    // and a new unit cost of 2.50, received cost grows by 10.00 and not received cost by 15.00.
    void add(const OrderLine& l) {
        ordered += l.QuantityOrdered;
        received += l.QuantityReceived;
        receivedCost += l.QuantityReceived * l.NewUnitCost;
        notReceivedCost += (l.QuantityOrdered - l.QuantityReceived) * l.NewUnitCost;
        receivedList += l.QuantityReceived * l.NewListPrice;
        notReceivedList += (l.QuantityOrdered - l.QuantityReceived) * l.NewListPrice;
    }
};

// A terminated order is known by the text in its order number field, the same field that is
// searched and printed as the P.O. number. Only the first four characters count, and case matters.
bool IsTerminated(const Order& order) { return order.OrderHeader[2].compare(0, 4, "TERM") == 0; }

// Cuts or fills to an exact width, so "AB" at width 4 becomes "AB" and two blanks, and "ABCDE"
// becomes "ABCD". Keys are compared with plain string equality, so both sides have to pass through
// here with the same width.
std::string Padded(const std::string& text, size_t width) {
    std::string out = text.substr(0, width);
    out.resize(width, ' ');
    return out;
}

// The printer and the page being printed.
class Report {
  public:
    // File number 4 is closed first, because the device is about to be opened under that same
    // number.
    explicit Report(BuybookContext& ctx) : ctx_(ctx), closer_(ctx.files, kPrinterFile) {
        ctx.files.close(kPrinterFile);
        ctx.files.openDevice(kPrinterFile, "LPT1:");
    }
    // Does not touch the line count; whoever calls it must add to lines.
    void line(const std::string& text) {
        frame::PrinterWrite(ctx_, kPrinterFile, frame::PrinterLine(text));
    }
    // Neither the page number nor the line count changes here. Where the listing goes on, a
    // heading function must follow, since that is what advances page and resets lines.
    void formFeed() { line(kFormFeed); }
    // Condensed print for 132 columns and back to normal, each code alone without a line
    // end.
    void condensedPrint() { frame::PrinterWrite(ctx_, kPrinterFile, "\x0F"); }
    void normalPrint() { frame::PrinterWrite(ctx_, kPrinterFile, "\x12"); }
    // The returned object calls back into this Report, so it must not outlive it. What it prints
    // goes through line() and is not counted either.
    frame::PrintedLine printed() {
        return frame::PrintedLine([this](const std::string& l) { line(l); });
    }

    // Raised by the heading functions before printing, so the first page shows 1.
    int page = 0;
    int lines = 0;

  private:
    BuybookContext& ctx_;
    frame::CloseOnExit closer_;
};

// The totals of the file after a listing; in 132-column mode they end by setting the
// printer back to normal print, whichever listing they close.
void PrintFileTotals(Report& r, const Sums& s, bool wide) {
    // The totals take seven lines and are kept together: at a count of 53 they still go on the
    // current page, at 54 they start a new one, which gets no heading.
    if (r.lines > kRoomForTotals) r.formFeed();
    r.line(frame::FormatWithTemplate("TOTAL ORDERS LISTED                       ####", {s.orders}));
    r.line(frame::FormatWithTemplate(
        "TOTAL ITEMS ORDERED: #####     RECEIVED: #####     NOT RECEIVED: #####",
        {s.ordered, s.received, s.ordered - s.received}));
    r.line("");
    r.line(frame::FormatWithTemplate(
        "ITEMS RECEIVED:      COST: $##,###,###.##    LIST:  $##,###,###.##",
        {s.receivedCost, s.receivedList}));
    r.line(frame::FormatWithTemplate(
        "ITEMS NOT RECEIVED:  COST: $##,###,###.##    LIST:  $##,###,###.##",
        {s.notReceivedCost, s.notReceivedList}));
    r.line("                            _____________            _____________");
    r.line(frame::FormatWithTemplate(
        "TOTAL ITEMS:         COST: $##,###,###.##    LIST:  $##,###,###.##",
        {s.receivedCost + s.notReceivedCost, s.receivedList + s.notReceivedList}));
    // Ejects the last page, so that the next print job starts on a fresh sheet.
    r.formFeed();
    if (wide) r.normalPrint();
}

// Esc: no listing (nullopt); an entry not above a blank: every vendor (empty).
std::optional<std::string> AskVendorFilter(BuybookContext& ctx) {
    frame::ClearRow23(ctx);
    frame::Print(ctx, "ENTER VENDOR NO. FOR SEARCH, <ENTER> TO PROCESS ENTIRE FILE ");
    const std::string entry = frame::AskText(ctx, 14);
    // Esc has to be tested before the text, because an empty entry would otherwise be taken as a
    // request for every vendor.
    if (ctx.field.EscapeFlag == 1) return std::nullopt;
    // The cast keeps characters above 127 from turning negative where char is signed, which would
    // make them count as blank.
    if (entry.empty() || static_cast<unsigned char>(entry[0]) <= ' ') return std::string();
    return Padded(entry, 14);
}

// Walks the orders that are not terminated and pass the filter, showing the number of
// the one being read; a "/" typed meanwhile ends the walk.
template <class Each>
void ForEachOrder(BuybookContext& ctx, const std::string& filter, Each each,
                  const bool* stopped = nullptr) {
    // Slots are numbered from 1 and the count itself is a valid slot.
    for (int32_t slot = 1; slot <= ctx.PurchaseOrderCount; ++slot) {
        // Tested before the slot is read, so the order already handed over is complete unless the
        // callback cut it short itself. The walk just returns, and the callers go on to print
        // totals for what was listed so far.
        if ((stopped && *stopped) || ctx.con.pollKey() == "/") return;
        frame::PrintAt(ctx, 17, 43, std::to_string(slot) + " ");
        Order order;
        UnpackOrderHeader(ReadOrderHeader(ctx.files, slot), order);
        if (IsTerminated(order)) continue;
        // The filter arrives padded to 14, so the stored vendor number is padded alike; "ACME"
        // then matches only "ACME" and not "ACME2".
        if (!filter.empty() && Padded(order.OrderHeader[1], 14) != filter) continue;
        // Lines are read only for orders that passed both tests, and they are stored from index 1,
        // leaving element 0 unused.
        for (int n = 1; n <= order.LineCount; ++n)
            UnpackOrderLine(ReadOrderLine(ctx.files, slot, n), order.OrderLines[n]);
        each(order);
    }
}

// Prints the title, an empty line from the second end(), two column lines and the rule: the five
// lines that the count is set to.
void TwoLineHeading(Report& r) {
    ++r.page;
    frame::PrintedLine p = r.printed();
    p.at(23).text("PURCHASE ORDER LISTING OF ENTIRE FILE").at(70).text("PAGE").number(r.page);
    p.end();
    p.end();
    r.line("(1st LINE)\xCD\xAF PURC ORDER   VENDOR NO.    DATE WRITTEN     COST     NEW COST");
    r.line("(2nd LINE)\xCD\xAF VENDOR NAME                COMPLETED(Y/N)   LIST     NEW LIST");
    r.line(std::string(79, '='));
    r.lines = 5;
}

void TwoLineListing(BuybookContext& ctx, Sums& file, bool wide) {
    const auto filter = AskVendorFilter(ctx);
    // Leaving here comes before the Report is built, so Esc never opens the printer.
    if (!filter) return;
    Report r(ctx);
    TwoLineHeading(r);
    ForEachOrder(ctx, *filter, [&](const Order& o) {
        ++file.orders;
        r.line("");
        // Counts the blank line just printed and the two lines still to come, so the page is
        // changed before the pair and never between its halves. On the first page 16 orders bring
        // the count from 5 to 53; the 17th makes 56 and moves to the next page.
        r.lines += 3;
        if (r.lines >= kPageFull) {
            r.formFeed();
            TwoLineHeading(r);
        }
        // The file totals are summed from the order lines, while the amounts printed below come
        // from the order's own total fields.
        for (int n = 1; n <= o.LineCount; ++n) file.add(o.OrderLines[n]);
        const auto& h = o.OrderHeader;
        r.line(frame::FormatWithTemplate(
            "####       \\            \\ \\            \\ \\          \\ ###,###.## ###,###.##",
            {file.orders, h[2], h[1], h[3], o.TotalCost, o.TotalNewCost}));
        r.line(frame::FormatWithTemplate(
            "           \\                            \\    \\\\       ###,###.## ###,###.##",
            {h[4], o.OrderStatus, o.TotalList, o.TotalNewList}));
    });
    r.line("");
    PrintFileTotals(r, file, wide);
}

void SelectedOrder(BuybookContext& ctx) {
    std::string key;
    for (;;) {
        frame::ClearRow23(ctx);
        frame::Print(ctx, "ENTER ORDER NUMBER TO BE PRINTED ");
        const std::string entry = frame::AskText(ctx, 14);
        if (ctx.field.EscapeFlag == 1) return;
        // A blank entry asks again; here it does not stand for the whole file as it does in the
        // vendor prompt.
        if (entry.empty() || static_cast<unsigned char>(entry[0]) <= ' ') continue;
        key = Padded(entry, 14);
        break;
    }
    // The search does not stop at a match, so if several slots carry the number each of them is
    // printed. If none does, the function returns without printing.
    for (int32_t slot = 1; slot <= ctx.PurchaseOrderCount; ++slot) {
        Order order;
        UnpackOrderHeader(ReadOrderHeader(ctx.files, slot), order);
        if (IsTerminated(order) || Padded(order.OrderHeader[2], 14) != key) continue;
        // The second description is not stored; each line is priced at its ordering cost.
        double total = 0;
        for (int n = 1; n <= order.LineCount; ++n) {
            OrderLine& l = order.OrderLines[n];
            UnpackOrderLine(ReadOrderLine(ctx.files, slot, n), l);
            l.Description2.clear();
            l.LineTotal = l.QuantityOrdered * l.UnitCost;
            // For 3 pieces at 4.00 and 2 at 1.50 the total passed on is 15.00.
            total += l.LineTotal;
        }
        PrintSavedOrder(ctx, order, total);
    }
}

// The title, the column line and the rule make the three lines counted.
void ReceivedHeading(Report& r) {
    ++r.page;
    frame::PrintedLine p = r.printed();
    p.at(13)
        .text("<< PRINT LISTING OF ORDERS WITH SOME ITEMS RECEIVED >>")
        .at(70)
        .text("PAGE")
        .number(r.page);
    p.end();
    r.line("P.O. NUMBER    DATE     VENDOR NUMBER  VENDOR NAME                      AMOUNT");
    r.line(std::string(79, '='));
    r.lines = 3;
}

void SomeReceivedListing(BuybookContext& ctx, Sums& file, bool wide) {
    const auto filter = AskVendorFilter(ctx);
    if (!filter) return;
    Report r(ctx);
    ReceivedHeading(r);
    ForEachOrder(ctx, *filter, [&](const Order& o) {
        // One line with a nonzero received quantity is enough. Nothing checks for outstanding
        // quantities, so a fully received order is listed too.
        bool someReceived = false;
        for (int n = 1; n <= o.LineCount; ++n)
            if (o.OrderLines[n].QuantityReceived != 0) someReceived = true;
        if (!someReceived) return;
        ++file.orders;
        // Uses the ordering cost, whereas the file totals use the new cost. Ten pieces ordered at
        // 2.00 with a new cost of 2.20 show 20.00 here and add 22.00 to the totals, so this column
        // need not add up to them.
        float amount = 0;
        for (int n = 1; n <= o.LineCount; ++n) {
            file.add(o.OrderLines[n]);
            amount += o.OrderLines[n].QuantityOrdered * o.OrderLines[n].UnitCost;
        }
        const auto& h = o.OrderHeader;
        r.line(
            frame::FormatWithTemplate("\\            \\ \\      \\ \\            \\ \\             "
                                      "           \\ ##,###,###.##",
                                      {h[2], h[3], h[1], h[4].substr(0, 26), amount}));
        // Checked after printing: from a heading count of 3, the 52nd order on a page reaches 55
        // and brings up the next heading, even if no order follows.
        if (++r.lines >= kPageFull) {
            r.formFeed();
            ReceivedHeading(r);
        }
    });
    r.line("");
    PrintFileTotals(r, file, wide);
}

// The detailed listings: completed orders ("Y"), open ones ("N") or all (empty).
struct Detailed {
    std::string status;
    const char* title132;
    const char* title80;
};
// The position matters: menu keys 3, 4 and 5 index this table as 0, 1 and 2.
const Detailed kDetailed[] = {
    {"Y", "PURCHASE ORDER LISTING OF COMPLETED ORDERS",
     " PURCHASE ORDER LISTING OF COMPLETED ORDERS "},
    {"N", "PURCHASE ORDER LISTING OF INCOMPLETED ORDERS",
     "PURCHASE ORDER LISTING OF INCOMPLETED ORDERS"},
    {"", "PURCHASE ORDER LISTING WITH COMPLETIONS", "  PURCHASE ORDER LISTING WITH COMPLETIONS   "},
};
// Serves both as the number template and as the pattern for the underscores above it, which keeps
// the two aligned.
constexpr const char* kWideTotals =
    "#####    #####                                             ##,###,###.## ##,###,###.##      "
    "         ##,###,###.## ##,###,###.##";

// The count set at the end covers the title, the filter line, an empty line and the column heads
// with their rule: six lines in wide mode, five in narrow.
void DetailedHeading(Report& r, const Detailed& d, bool wide, const std::string& filter) {
    ++r.page;
    frame::PrintedLine p = r.printed();
    p.at(wide ? 45 : 18).text(wide ? d.title132 : d.title80).at(wide ? 120 : 70).text("PAGE");
    p.number(r.page);
    p.end();
    r.line("VENDOR NUMBER SEARCH:        " + filter);
    r.line("");
    if (wide) {
        r.line(
            "Ordered Received Stock No.    Description           Date     Received    Not "
            "Received         Unit      Received    Not Received");
        r.line(
            "                                                  Received   Ttl. Cost    Ttl. "
            "Cost           List      Ttl List      Ttl List ");
        r.line(std::string(130, '='));
        r.lines = 6;
    } else {
        r.line("Order  Rcvd  NotRcvd  Stock No.    Description         Last Cost     List");
        r.line(std::string(79, '='));
        r.lines = 5;
    }
}

void DetailedListing(BuybookContext& ctx, Sums& file, const Detailed& d, bool wide) {
    const auto filter = AskVendorFilter(ctx);
    if (!filter) return;
    Report r(ctx);
    // 132 columns in condensed print; the totals set the printer back, and so does the
    // end of the listing.
    if (wide) r.condensedPrint();
    DetailedHeading(r, d, wide, *filter);
    // Called after lines have been printed and counted; below 55 it does nothing.
    const auto pageCheck = [&] {
        if (r.lines < kPageFull) return;
        r.formFeed();
        DetailedHeading(r, d, wide, *filter);
    };
    // Set inside an order's lines and read by ForEachOrder through the pointer, because a callback
    // cannot end the walk by returning.
    bool stopped = false;
    ForEachOrder(
        ctx, *filter,
        [&](const Order& o) {
            // Orders with another status leave before being counted, so the file totals cover only
            // what is printed.
            if (!d.status.empty() && o.OrderStatus != d.status) return;
            ++file.orders;
            const auto& h = o.OrderHeader;
            r.line(
                frame::FormatWithTemplate("PO: \\            \\ DATE: \\      \\  COMPLETED: \\\\",
                                          {h[2], h[3], o.OrderStatus}));
            r.line(frame::FormatWithTemplate(
                "VENDOR: \\            \\ VENDOR NAME: \\                         \\ ",
                {h[1], h[4]}));
            r.lines += 2;
            pageCheck();
            Sums order;
            for (int n = 1; n <= o.LineCount; ++n) {
                // Leaves only the line loop. The order's subtotals for the lines printed so far
                // still follow, then the walk ends and the file totals are printed.
                if (ctx.con.pollKey() == "/") {
                    stopped = true;
                    break;
                }
                const OrderLine& l = o.OrderLines[n];
                order.add(l);
                file.add(l);
                if (wide)
                    r.line(frame::FormatWithTemplate(
                               "#####    #####   \\          \\ \\                 \\ \\      \\ "
                               "##,###,###.## ##,###,###.##",
                               {l.QuantityOrdered, l.QuantityReceived, l.StockNumber,
                                l.Description1, l.DateReceived, l.QuantityReceived * l.NewUnitCost,
                                (l.QuantityOrdered - l.QuantityReceived) * l.NewUnitCost}) +
                           frame::FormatWithTemplate(
                               " ##,###,###.## ##,###,###.## ##,###,###.##",
                               {l.NewListPrice, l.QuantityReceived * l.NewListPrice,
                                (l.QuantityOrdered - l.QuantityReceived) * l.NewListPrice}));
                else
                    r.line(frame::FormatWithTemplate(
                        "##### #####  #####    \\          \\ \\                 \\ ###,###.## "
                        "###,###.##",
                        {l.QuantityOrdered, l.QuantityReceived,
                         l.QuantityOrdered - l.QuantityReceived, l.StockNumber, l.Description1,
                         l.NewUnitCost, l.NewListPrice}));
                ++r.lines;
                pageCheck();
            }
            if (wide) {
                // Works on a copy, as the template is needed intact for the numbers; "##,###.##"
                // turns into nine underscores.
                std::string rule = kWideTotals;
                for (char& c : rule)
                    if (c != ' ') c = '_';
                r.line(rule);
                r.line(frame::FormatWithTemplate(
                    kWideTotals,
                    {order.ordered, order.received, order.receivedCost, order.notReceivedCost,
                     order.receivedList, order.notReceivedList}));
                r.line("");
                r.lines += 3;
            } else {
                r.line("_____ _____  _____ ");
                r.line(frame::FormatWithTemplate(
                    "##### #####  #####       COST RCVD:     ###,###.## LIST RCVD:     ###,###.##",
                    {order.ordered, order.received, order.ordered - order.received,
                     order.receivedCost, order.receivedList}));
                r.line(frame::FormatWithTemplate(
                    "                         COST NOT RCVD: ###,###.## LIST NOT RCVD: ###,###.##",
                    {order.notReceivedCost, order.notReceivedList}));
                r.line("");
                r.lines += 4;
            }
            // The subtotal block is checked only once it is complete, so it stays on one page. The
            // count before it is at most 54, which lets a narrow block run to 58.
            pageCheck();
        },
        &stopped);
    PrintFileTotals(r, file, wide);
    if (wide) r.normalPrint();
}

// A columns value of 1 means 80 columns, anything else 132. The blank at the end of the shorter
// text gives both coloured bars the same length.
void ShowMenu(BuybookContext& ctx, int columns) {
    frame::NormalColours(ctx);
    frame::ClearScreen(ctx);
    frame::SwappedColours(ctx);
    frame::PrintAt(ctx, 3, 28, " PURCHASE ORDER PRINTING ");
    frame::NormalColours(ctx);
    const char* items[] = {"<1> = PRINT TWO LINE LISTING OF ORDER FILE",
                           "<2> = PRINT DETAILED LISTING OF SELECTED ORDER",
                           "<3> = PRINT LISTING OF COMPLETED ORDERS",
                           "<4> = PRINT LISTING OF OPEN ORDERS",
                           "<5> = PRINT LISTING SHOWING COMPLETIONS",
                           "<6> = PRINT LISTING OF ORDERS WITH SOME ITEMS RECEIVED",
                           "<F1>= TOGGLE BETWEEN 80 & 132 COLUMN PRINT MODE",
                           "<ESC> RETURN TO MENU"};
    for (int i = 0; i < 8; ++i) frame::PrintAt(ctx, 5 + i, 1, items[i]);
    frame::SwappedColours(ctx);
    frame::PrintAt(ctx, 20, 50,
                   columns == 1 ? "80 column printer selected " : "132 column printer selected");
    frame::NormalColours(ctx);
}

}  // namespace

void OrderReports(BuybookContext& ctx) {
    // Declared outside the loop so that the chosen width lasts from one listing to the next.
    int columns = 1;
    for (;;) {
        // A new Sums for each pass, so totals never carry over from the previous listing.
        Sums file;
        ShowMenu(ctx, columns);
        for (;;) {
            frame::ClearRow23(ctx);
            frame::Print(ctx, "SELECTION ");
            const std::string entry = frame::AskText(ctx, 1);
            if (ctx.field.EscapeFlag == 1) return;
            if (frame::EndedByKey(ctx.field, frame::keys::F1)) {
                columns = columns == 1 ? 2 : 1;
                ShowMenu(ctx, columns);
                continue;
            }
            // Also guards the table lookup below, which relies on a single character from 3 to 5.
            if (entry.size() != 1 || entry[0] < '1' || entry[0] > '6') continue;
            frame::PrintAt(ctx, 15, 1, "PRESS SLASH KEY </> TO TERMINATE LISTING");
            frame::PrintAt(ctx, 17, 35, "READING ");
            if (entry == "1") TwoLineListing(ctx, file, columns == 2);
            if (entry == "2") SelectedOrder(ctx);
            if (entry == "6") SomeReceivedListing(ctx, file, columns == 2);
            if (entry >= "3" && entry <= "5")
                DetailedListing(ctx, file, kDetailed[entry[0] - '3'], columns == 2);
            // Leaves the prompt loop, so the menu is drawn again with fresh sums.
            break;
        }
    }
}

}  // namespace buybook

/*
 * Lays out a purchase order as text rows in one of two forms and sends them to the printer. The
 * form functions touch no device: they fill a vector through a PrintedLine, and SendToPrinter then
 * writes it row by row. PrintOrder and PrintSavedOrder pick the form by OrderFormStyle, 1 for the
 * compact one and anything else for the full one. Both forms print the running total they are
 * given and don't add up the lines, so the caller must keep it current.
 */
#include "buybook/order_form.h"

#include <algorithm>

#include "buybook/buybook_context.h"
#include "frame/store/data_store.h"
#include "frame/text/number_text.h"
#include "frame/text/printed_line.h"
#include "frame/ui/error_handler.h"

namespace buybook {

namespace {

constexpr int kPrinterFile = 4;
const std::string kRule(79, '=');
constexpr const char* kFullItemTemplate =
    "##### \\          \\ \\                 \\ \\                 \\ ##,###.## ###,###.##";
constexpr const char* kCompactItemTemplate =
    "#####     \\          \\ \\                 \\ \\          \\##,###.##    ###,###.##";

// Item ranges of the full form's pages: 25 rows, 46, then 14 and 32 empty ones.
struct ItemRange {
    int first, last;
};
constexpr ItemRange kPageRanges[] = {{1, 25}, {26, 71}, {72, 85}};
constexpr int kRowsAfterLastRange = 32;

// Text of blanks alone comes back empty.
std::string RightTrimmed(std::string text) {
    const size_t end = text.find_last_not_of(' ');
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}

ShopHeading ShopHeadingOf(const BuybookContext& ctx) {
    ShopHeading shop;
    for (int i = 0; i < 4; ++i) shop.lines[i] = ctx.settings.ConfigLines[5 + i];
    shop.printOnCompactForm = ctx.settings.ConfigLines[4] == "Y";
    return shop;
}

void SendToPrinter(BuybookContext& ctx, const std::vector<std::string>& lines) {
    ctx.files.close(kPrinterFile);
    ctx.files.openDevice(kPrinterFile, "LPT1:");
    frame::CloseOnExit closer{ctx.files, kPrinterFile};
    for (const std::string& line : lines)
        frame::PrinterWrite(ctx, kPrinterFile, frame::PrinterLine(line));
}

}  // namespace

std::vector<std::string> FullOrderForm(const Order& order, const ShopHeading& shop,
                                       double runningTotal, HeaderFill fill) {
    std::vector<std::string> out;
    frame::PrintedLine p(out);
    const auto& h = order.OrderHeader;
    // The width matters only for underscores; a field printed as stored keeps the length it has.
    const auto HeaderField = [&order, fill](int n, int width) {
        return fill == HeaderFill::Underscores ? PadWithUnderscores(order, n, width)
                                               : order.OrderHeader[n];
    };
    p.at(9).text("********* > > > > P U R C H A S E   O R D E R < < < < *********").end();
    p.end();
    p.text("VENDOR ACCOUNT NUMBER   " + HeaderField(1, 14))
        .at(44)
        .text("PURCH.ORDER NO.: " + HeaderField(2, 14))
        .end();
    p.end();
    p.text("VENDOR    : " + HeaderField(4, 30))
        .at(44)
        .text("DATE           : " + HeaderField(3, 8))
        .end();
    p.text("ADDRESS   : " + HeaderField(5, 30)).end();
    p.text("CITY      : " + HeaderField(6, 18)).at(44).text("***** FROM *****").end();
    p.text("STATE     : " + HeaderField(7, 3)).at(44).text(shop.lines[0]).end();
    p.text("ZIP       : " + HeaderField(8, 9)).at(44).text(shop.lines[1]).end();
    p.text("PHONE     : " + HeaderField(9, 14)).at(44).text(shop.lines[2]).end();
    p.text("EXTENSION : " + HeaderField(10, 5)).at(44).text(shop.lines[3]).end();
    p.text("ORDER BY  : " + HeaderField(11, 30)).end();
    p.end();
    p.text("=================================== REMARKS ===================================").end();
    p.end();
    p.text(std::string(79, '_') + " ").end();
    p.end();
    p.text(std::string(79, '_') + " ").end();
    p.end();
    p.text(kRule).end();
    p.end();
    p.text("      DATE ORDERED_____________           F.O.B._______________").end();
    p.end();
    p.text("      SHIP VIA    _____________           TERMS _______________").end();
    p.end();
    p.text(kRule).end();
    p.text(" QTY. STOCK NO.    DESCRIPTION                                COST  TOTAL COST").end();
    p.text(kRule).end();

    double page = 1;
    for (size_t r = 0; r < std::size(kPageRanges); ++r) {
        const ItemRange range = kPageRanges[r];
        if (r > 0) {
            p.text(kFormFeed).end();
            page += 1;
            p.at(16).text("********** P U R C H A S E   O R D E R *********").at(70).text("PAGE");
            p.number(page).end();
            p.end();
            p.text("DATE: " + h[3]).at(45).text("PURCH.ORDER NO.: " + h[2]).end();
            p.text("VENDOR ACCOUNT NUMBER:   " + h[1]).end();
            p.text("VENDOR               :   " + h[4]).end();
            p.text(kRule).end();
        }
        // Each row of the range is ended, with or without an item, so the total below stays at a
        // fixed place on its page.
        for (int n = range.first; n <= range.last; ++n) {
            if (n <= order.LineCount) {
                const OrderLine& l = order.OrderLines[n];
                p.format(kFullItemTemplate, {l.QuantityOrdered, l.StockNumber, l.Description1,
                                             l.Description2, l.UnitCost, l.LineTotal});
            }
            p.end();
        }
        if (r + 1 == std::size(kPageRanges))
            for (int i = 0; i < kRowsAfterLastRange; ++i) p.end();
        // Stops at the first range that holds the last line: 25 lines need one page, 26 need two,
        // 72 need three. An order without lines still prints one page of empty rows.
        if (order.LineCount <= range.last) break;
    }
    p.text(kRule).end();
    p.format("   TOTAL:                                                        $##,###,###.##",
             {runningTotal})
        .end();
    p.text(kRule).end();
    p.text(kFormFeed).end();
    return out;
}

// Takes the order by mutable reference because the heading trims field 6 in place, which changes
// the caller's order.
std::vector<std::string> CompactOrderForm(Order& order, const ShopHeading& shop,
                                          double runningTotal) {
    std::vector<std::string> out;
    frame::PrintedLine p(out);
    auto& h = order.OrderHeader;
    double page = 0;
    // Each call takes 27 rows, whatever the shop flag says: without it the four shop rows are
    // ended empty, so the vendor's address stays in place.
    auto header = [&] {
        page += 1;
        p.at(64).format("\\              \\", {h[2]}).end();
        p.end();
        p.at(64).format("\\              \\", {h[1]}).end();
        p.end();
        p.at(56).text("DATE: " + h[3]).end();
        p.at(56).text("PAGE ").number(page).end();
        for (int i = 0; i < 4; ++i) {
            if (shop.printOnCompactForm) p.at(8).text(shop.lines[i]);
            p.end();
        }
        for (int i = 0; i < 4; ++i) p.end();
        p.at(8).text(h[4]).end();
        p.at(8).text(h[5]).end();
        // Without the trim, the padding of an 18-wide city would stand before the comma; "DENVER"
        // plus 12 blanks gives "DENVER, CO".
        h[6] = RightTrimmed(h[6]);
        p.at(8).text(h[6] + ", " + h[7] + " " + h[8]).end();
        for (int i = 0; i < 10; ++i) p.end();
    };
    header();
    int items = 0;
    for (int n = 1; n <= order.LineCount; ++n) {
        items += 1;
        // Breaks before items 40 and 80, so the first page holds up to 39 items and the second up
        // to 40.
        if (items % 40 == 0) {
            p.text(kFormFeed).end();
            header();
        }
        const OrderLine& l = order.OrderLines[n];
        // This form has 12 columns for the second description, so it is padded and then cut to
        // exactly 12.
        p.format(kCompactItemTemplate,
                 {l.QuantityOrdered, l.StockNumber, l.Description1,
                  frame::PadKey(l.Description2, 12).substr(0, 12), l.UnitCost, l.LineTotal})
            .end();
    }
    // Fills a short first page to 40 rows: 10 items are followed by 30 empty rows. From 39 items
    // on, the total comes right after the last item.
    if (items < 39)
        for (int i = items; i < 40; ++i) p.end();
    p.format("  TOTAL:                                                        $##,###,###.##",
             {runningTotal})
        .end();
    p.text(kFormFeed).end();
    return out;
}

void PrintOrder(BuybookContext& ctx, Order& order, double runningTotal) {
    const ShopHeading shop = ShopHeadingOf(ctx);
    SendToPrinter(ctx, ctx.OrderFormStyle == 1 ? CompactOrderForm(order, shop, runningTotal)
                                               : FullOrderForm(order, shop, runningTotal));
}

void PrintSavedOrder(BuybookContext& ctx, const Order& order, double runningTotal) {
    // Works on a copy, since both the padding here and the trim in the compact form change the
    // header fields.
    Order stored = order;
    for (int n = 1; n <= kHeaderFields; ++n) {
        std::string& field = stored.OrderHeader[n];
        // The max lets the resize only lengthen: a 4-character order number gets 10 blanks to
        // reach 14, and a longer text isn't cut.
        field.resize(std::max(field.size(), static_cast<size_t>(kOrderHeaderWidths[n])), ' ');
    }
    const ShopHeading shop = ShopHeadingOf(ctx);
    SendToPrinter(ctx, ctx.OrderFormStyle == 1
                           ? CompactOrderForm(stored, shop, runningTotal)
                           : FullOrderForm(stored, shop, runningTotal, HeaderFill::AsStored));
}

}  // namespace buybook

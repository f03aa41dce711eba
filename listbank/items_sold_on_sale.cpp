/*
 * Prints two reports from one walk of the stock index each: quantities sold by month or year, and
 * items that have a sale price. Each report settles its questions first, then opens a PrinterSink,
 * prints a heading, tests and prints one item at a time, and ends with totals and a form feed. The
 * headings, item loops and page breaks share rc.ReportLineCount and rc.ReportPageNumber: a heading
 * sets the one and raises the other, an item adds the lines it takes, and a count above 55 starts
 * a new page. The stop key ends a walk early, but closing totals still follow for the items
 * reached.
 */
#include "listbank/items_sold_on_sale.h"

#include "frame/text/number_text.h"
#include "frame/ui/prompts.h"
#include "frame/ui/screen_frame.h"
#include "listbank/report_engine.h"
#include "listbank/report_menu.h"

namespace listbank {
namespace {

// The count returns to 0 with the paper, so callers that go on printing must follow this with a
// heading, which sets the count for the new page.
void FormFeedPage(ReportContext& rc, PrinterSink& out) {
    out.FormFeed();
    rc.ReportLineCount = 0;
}

void DateShopPageLine(ReportContext& rc, PrinterSink& out) {
    // Raised before printing, so a starting value of 0 gives PAGE 1. Nothing in these reports
    // resets it.
    rc.ReportPageNumber += 1;
    out.Text(rc.ProgramDate).At(frame::RoundToInteger(rc.ShopNameColumn)).Text(rc.ShopName);
    out.At(65).Text("PAGE").Number(rc.ReportPageNumber).EndLine();
}

void PrintItemsSoldHeading(ReportContext& rc, PrinterSink& out, int option) {
    if (option == 1) out.At(22).Text("* INVENTORY ITEMS SOLD FOR MONTH *").EndLine();
    if (option == 2) out.At(20).Text("* INVENTORY ITEMS SOLD FOR YEAR *").EndLine();
    if (option == 3)
        out.At(12).Text("* INVENTORY ITEMS SOLD MONTH-TO-DATE AND YEAR-TO-DATE *").EndLine();
    DateShopPageLine(rc, out);
    out.Line(" ");
    // The variant changes the column heads of option 3 only; options 1 and 2 share the
    // single-quantity heads in the last branch.
    if (option == 3 && rc.profile.variant.itemsSoldWideHeads) {
        out.Line("STOCK NO.    DESCRIPTION           MTD       TOTAL    YTD       TOTAL");
        out.Line("                                   SOLD      COST     SOLD      COST");
    } else if (option == 3) {
        out.Line("STOCK NO.    DESCRIPTION           MTD     TOTAL   YTD         TOTAL");
        out.Line("                                   SOLD    COST    SOLD        COST");
    } else {
        out.Line("STOCK NO.   DESCRIPTION            QTY.      UNIT       TOTAL ");
        out.Line("                                   SOLD      COST       COST  ");
    }
    out.Line(std::string(79, '='));
    // Starting from 7, the 49th item line brings the count to 56, which is the first value above
    // 55 and turns the page.
    rc.ReportLineCount = 7;
}

void PrintItemsOnSaleHeading(ReportContext& rc, PrinterSink& out) {
    out.At(27).Text("* INVENTORY ITEMS ON SALE *").EndLine();
    DateShopPageLine(rc, out);
    out.Line(" ");
    out.Line("STOCK NO.    DESCRIPTION          QTY.      COST    RETAIL     SALE   SALE");
    out.Line("                                ON HAND              PRICE     PRICE  DATE");
    out.Line(std::string(79, '='));
    out.Line(" ");
    rc.ReportLineCount = 7;
}

// Declared ahead because PrintItemsOnSale calls both before their bodies; the unnamed namespace
// reopened below is the same one, so these stay private to the file.
bool AskViewOrPrint(ReportContext& rc);
void PrintItemsOnSaleLines(ReportContext& rc, PrinterSink& out);

}  // namespace

void PrintItemsSold(ReportContext& rc) {
    frame::DrawScreenFrame(rc);
    frame::PrintAt(rc, 5, 1, "ITEMS SOLD FOR MONTH AND YEAR TO DATE");
    frame::PrintAt(rc, 7, 1, "TYPE <1> TO PRINT MONTH-TO-DATE TOTALS");
    frame::PrintAt(rc, 8, 1, "TYPE <2> TO PRINT YEAR-TO-DATE ");
    frame::PrintAt(rc, 9, 1, "TYPE <3> TO PRINT MONTH-TO-DATE AND YEAR-TO-DATE ");
    const bool viewing = rc.profile.variant.mainReportsOfferViewing;
    if (viewing)
        frame::PrintAt(rc, 10, 1, "TYPE <V> TO VIEW MONTH-TO-DATE AND YEAR-TO-DATE ON SCREEN");
    int option = 0;
    for (;;) {
        const std::string key = frame::AskText(rc, 1);
        // Escape is tested before the key is looked at, and leaves before a PrinterSink exists.
        // Any key not offered just asks again.
        if (rc.field.EscapeFlag == 1) return;
        if (viewing && (key == "V" || key == "v")) {
            // RunScreenListing receives nothing but rc, so the selection has to be stored there
            // before the call.
            rc.ListingNumber = 8;
            RunScreenListing(rc);
            return;
        }
        if (key == "1" || key == "2" || key == "3") {
            option = key[0] - '0';
            break;
        }
    }
    PrinterSink out(rc);
    PrintItemsSoldHeading(rc, out, option);
    double items = 0, monthCost = 0, yearCost = 0;
    // Both report printers list these in stock-number order.
    auto source = std::make_unique<StockNumberWalk>(rc.stockIndex);
    while (source->Next()) {
        // Index entries without a positive record number are passed over, yet the stop key below
        // is still polled for them.
        if (source->Record() > 0) {
            ReadItem(rc, source->Record());
            // This is a reference into the shared stock state, not a copy, so its values hold only
            // until another item is read there.
            const frame::StockRecord& s = rc.stockState.stock;
            const float month = s.MonthToDateQuantitySold, year = s.YearToDateQuantitySold;
            // The test is for non-zero, so a negative quantity is listed too. Option 3 takes an
            // item when either period has moved: month 0 and year 5 is listed under 2 and 3 but
            // not under 1.
            const bool listed = option == 1   ? month != 0
                                : option == 2 ? year != 0
                                              : (month != 0 || year != 0);
            if (listed) {
                if (option == 3) {
                    out.Format(
                        "\\          \\ \\                \\ ###,### ###,###,## ###,### "
                        "###,###,##",
                        {rc.stockState.StockNumber, s.Description1, month, month * s.AverageCost,
                         year, year * s.AverageCost});
                } else {
                    const float q = option == 1 ? month : year;
                    out.Format("\\          \\ \\                \\ ###,### ###,###.## ###,###.## ",
                               {rc.stockState.StockNumber, s.Description1, q, s.AverageCost,
                                q * s.AverageCost});
                }
                out.EndLine();
                rc.ReportLineCount += 1;
                items += 1;
                // Both costs are summed whatever the option, but over listed items only. Under
                // option 1 an item with month 0 and year 5 therefore adds nothing to the year
                // total. The sums are double to lose less in long additions.
                monthCost += static_cast<double>(month * s.AverageCost);
                yearCost += static_cast<double>(year * s.AverageCost);
                // Tested after the item is printed, so when the last item fills a page the totals
                // come out under a fresh heading.
                if (rc.ReportLineCount > 55) {
                    FormFeedPage(rc, out);
                    PrintItemsSoldHeading(rc, out, option);
                }
            }
        }
        if (StopKeyPressed(rc, rc.profile.variant.mainReportStopKey)) {
            out.Line(" ");
            out.Line("**** PRINTING TERMINATED ****");
            break;
        }
    }
    // Reached both at the end of the walk and after a stop; in the second case the totals cover
    // only the items printed so far.
    out.EmptyLine();
    out.Format("TOTAL ITEMS LISTED                                 ##,###", {items}).EndLine();
    out.Format("TOTAL COST OF MONTH-TO-DATE SALES          $##,###,###.##", {monthCost}).EndLine();
    out.Format("TOTAL COST OF YEAR-TO-DATE SALES           $##,###,###.##", {yearCost}).EndLine();
    FormFeedPage(rc, out);
}

void PrintItemsOnSale(ReportContext& rc) {
    const ReportVariant& v = rc.profile.variant;
    // Where the variant offers no viewing, the short circuit skips the question and printing
    // starts at once.
    if (v.mainReportsOfferViewing && !AskViewOrPrint(rc)) return;
    PrinterSink out(rc);
    PrintItemsOnSaleHeading(rc, out);
    frame::ClearRow23(rc);
    // The key named here is the same variant field the item loop polls, so the prompt follows any
    // change to it.
    frame::Print(rc, std::string("PRESS <") + v.mainReportStopKey + "> TO STOP PRINTING");
    PrintItemsOnSaleLines(rc, out);
}

namespace {

// The box and question of report I; false when it was left or viewed on screen.
bool AskViewOrPrint(ReportContext& rc) {
    frame::PrintAt(rc, 15, 42, "\xC9" + std::string(35, '\xCD') + "\xBB");
    // The text between the borders is 35 characters in each row, matching the 35 repeated in the
    // top and bottom edges. The space after the first \xBA is needed: a hex escape swallows any
    // hex digits that follow it.
    frame::PrintAt(rc, 16, 42, "\xBA      ITEMS ON SALE LISTING        \xBA");
    frame::PrintAt(rc, 17, 42, "\xBA Type <V> to view on screen.       \xBA");
    frame::PrintAt(rc, 18, 42, "\xBA Press <ENTER> to print listing.   \xBA");
    frame::PrintAt(rc, 19, 42, "\xC8" + std::string(35, '\xCD') + "\xBC");
    frame::ClearRow23(rc);
    frame::Print(rc, "PRESS <V> TO VIEW ON SCREEN, <ENTER> TO PRINT, <ESC> TO EXIT ");
    const std::string key = frame::AskText(rc, 1);
    if (rc.field.EscapeFlag == 1) return false;
    // Only V and Escape are singled out; any other answer falls through to true and prints, not
    // just ENTER.
    if (key == "V" || key == "v") {
        rc.ListingNumber = 9;
        RunScreenListing(rc);
        return false;
    }
    return true;
}

void PrintItemsOnSaleLines(ReportContext& rc, PrinterSink& out) {
    double items = 0, quantity = 0, onOrder = 0, salePrices = 0;
    double cost = 0, retail = 0, onOrderCost = 0;
    bool stopped = false;
    // Both report printers list these in stock-number order.
    auto source = std::make_unique<StockNumberWalk>(rc.stockIndex);
    while (source->Next()) {
        if (source->Record() > 0) {
            ReadItem(rc, source->Record());
            const frame::StockRecord& s = rc.stockState.stock;
            // A non-zero sale price is the whole test. The start date is printed but not compared
            // with the program date.
            if (s.SalePrice != 0) {
                const float onHand = OnHand(s);
                out.Format(
                    "\\          \\ \\                 \\ ##### ##,###.## ##,###.## ##,###.## "
                    "\\      \\",
                    {rc.stockState.StockNumber, s.Description1, onHand, s.AverageCost,
                     s.RetailPrice, s.SalePrice, s.SaleStartDate});
                out.EndLine();
                out.At(14).Text(s.Description2).EndLine();
                // Each item takes two lines, the second for Description2. From 7, the 25th item
                // brings the count to 57 and turns the page, so an item is never split.
                rc.ReportLineCount += 2;
                items += 1;
                quantity += onHand;
                cost += static_cast<double>(onHand * s.AverageCost);
                retail += static_cast<double>(onHand * s.RetailPrice);
                onOrder += s.QuantityOnOrder;
                onOrderCost += static_cast<double>(s.QuantityOnOrder * s.AverageCost);
                // Values stock on hand at the sale price, where retail uses the regular price: 10
                // on hand at 5.00, on sale at 4.00, add 50.00 to retail and 40.00 here.
                salePrices += static_cast<double>(onHand * s.SalePrice);
                if (rc.ReportLineCount > 55) {
                    FormFeedPage(rc, out);
                    PrintItemsOnSaleHeading(rc, out);
                }
            }
        }
        if (StopKeyPressed(rc, rc.profile.variant.mainReportStopKey)) {
            out.Line(" ");
            out.Line("**** PRINTING TERMINATED ****");
            stopped = true;
            break;
        }
    }
    // This total alone is dropped after a stop; those below are printed either way.
    if (!stopped)
        out.Text("TOTAL RETAIL OF ITEMS LISTED:")
            .At(35)
            .Format("$##,###,###.##", {salePrices})
            .EndLine();
    // Only an exact "N" shows the cost and gross profit totals, so an empty value or "n" leaves
    // them out.
    const bool showCosts = rc.HideCosts == "N";
    out.EmptyLine();
    out.Format("TOTAL ITEMS LISTED                        ###,###", {items}).EndLine();
    out.Format("TOTAL QUANTITY IN STOCK                   ###,###", {quantity}).EndLine();
    if (showCosts)
        out.Format("TOTAL COST OF ITEMS LISTED         $##,###,###.##", {cost}).EndLine();
    out.Format("TOTAL RETAIL OF ITEMS LISTED       $##,###,###.##", {retail}).EndLine();
    // Retail is 0 when nothing was listed or nothing listed is on hand, and GrossProfitPercent
    // divides by it.
    if (showCosts && retail != 0)
        out.Format("AVERAGE GROSS PROFIT                       +###.#_%",
                   {GrossProfitPercent(static_cast<float>(retail), static_cast<float>(cost))})
            .EndLine();
    out.Format("TOTAL ITEMS ON ORDER               $##,###,###.##", {onOrder}).EndLine();
    out.Format("TOTAL COST OF ITEMS ON ORDER       $##,###,###.##", {onOrderCost}).EndLine();
    FormFeedPage(rc, out);
}

}  // namespace
}  // namespace listbank

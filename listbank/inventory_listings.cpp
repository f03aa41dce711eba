#include "listbank/inventory_listings.h"

#include <cmath>
#include <memory>

#include "frame/text/number_text.h"
#include "frame/ui/prompts.h"
#include "frame/ui/screen_frame.h"
#include "listbank/report_engine.h"

namespace listbank {
namespace {

using frame::StockRecord;

const std::string kRule79(79, '=');
const std::string kRule130(130, '=');

// The module's own form of the field editor: dotted field, blinking "_".
std::string AskPlain(ReportContext& rc, int length) {
    return frame::AskTextWith(rc, length, frame::FieldEditorOptions{});
}

struct ListingTotals {
    float ItemsListed = 0;
    float QuantityTotal = 0;
    double CostTotal = 0;
    double RetailTotal = 0;
    float OnOrderTotal = 0;
    double OnOrderCostTotal = 0;
};

class Listing {
  public:
    Listing(ReportContext& rc, PrinterSink& printer, std::string selection)
        : rc_(rc), out_(printer), selection_(std::move(selection)) {
        const bool wide = rc.PrintFormat >= 4;
        const ReportVariant& v = rc.profile.variant;
        page_.rule = wide ? PageCounter::Rule::Exceeds : PageCounter::Rule::Reaches;
        page_.limit = wide ? v.wideListingLimit : v.listingLimit;
    }

    void Run() {
        if (rc_.ListingNumber == 6 && rc_.profile.variant.vendorSearchLine)
            out_.Line("SEARCHING FOR VENDOR:  " + selection_);
        Heading();
        bool stopped = false;
        auto items = MakeItemSource(rc_);
        while (items->Next()) {
            bool poll = !rc_.profile.variant.pollAfterFirstTest;
            if (items->Record() > 0) {
                ReadItem(rc_, items->Record());
                poll = poll || PassesFirstTest(rc_.stockState.stock);
                if (Selected(rc_.stockState.stock)) PrintItem();
            }
            if (poll && StopKeyPressed(rc_, '/')) {
                stopped = true;
                break;
            }
        }
        if (stopped) {
            out_.EmptyLine();
            out_.Line("   * TERMINATED *");
        }
        Totals();
        if (Wide()) Narrow();
        out_.FormFeed();
    }

  private:
    bool Wide() const { return rc_.PrintFormat >= 4; }
    bool ShowCosts() const { return rc_.HideCosts == "N"; }

    // The description line the items are ordered by, for the description prefix.
    const std::string& PrefixField(const StockRecord& s) const {
        if (!rc_.profile.variant.descriptionPrefix) return rc_.stockState.StockNumber;
        return rc_.profile.sortedLine && rc_.profile.sortedLine(rc_) == 2 ? s.Description2
                                                                          : s.Description1;
    }

    // The listing's first test, after which the twin reads its stop key.
    bool PassesFirstTest(const StockRecord& s) const {
        switch (rc_.ListingNumber) {
            case 1:
                return BeginsWith(PrefixField(s), selection_);
            case 4:
                return s.QuantityOnOrder != 0;
            case 5:
            case 7:
                return s.ReorderQuantity > 0;
            case 6:
                return BeginsWith(s.VendorName, selection_);
            default:
                return true;
        }
    }

    bool Selected(const StockRecord& s) const {
        const float onHand = OnHand(s);
        switch (rc_.ListingNumber) {
            case 1:
                return BeginsWith(PrefixField(s), selection_);
            case 3:
                return onHand <= 0;
            case 4:
                return s.QuantityOnOrder != 0;
            case 5:
                return s.ReorderQuantity > 0 && onHand + s.QuantityOnOrder < s.ReorderLine;
            case 6:
                return BeginsWith(s.VendorName, selection_);
            case 7:
                return onHand > 0 &&
                       (!rc_.profile.variant.inStockNeedsReorderQuantity || s.ReorderQuantity > 0);
            default:
                return true;
        }
    }

    void Narrow() {
        out_.SetWidth(80);
        if (rc_.PrintFormat == 4) out_.ControlLine('\x12');
    }

    void NewPage() {
        out_.FormFeed();
        if (Wide()) Narrow();
        Heading();
    }

    void Heading() {
        static const char* const kTitles[] = {"",
                                              "* STOCK LISTING BY NUMERICAL PREFIX *",
                                              "* INVENTORY STOCK LISTING *",
                                              "* INVENTORY ITEMS OUT OF STOCK *",
                                              "* INVENTORY ITEMS ON ORDER *",
                                              "* INVENTORY ITEMS ON OR BELOW ORDER LINE *",
                                              "* INVENTORY LISTING BY VENDOR: ",
                                              "* INVENTORY ITEMS IN STOCK *"};
        static const int kTitleColumns[] = {0, 21, 26, 24, 26, 19, 20, 24};
        const int n = rc_.ListingNumber;
        out_.Text("Listing No.").Number(n).At(kTitleColumns[n]).Text(kTitles[n]);
        if (n == 6) {
            out_.Text(selection_).EndLine();
        }
        out_.At(65).Text(rc_.ProgramDate).EndLine();
        page_.PageNumber += 1;
        out_.At(frame::RoundToInteger(rc_.ShopNameColumn)).Text(rc_.ShopName);
        out_.At(65).Text("PAGE").Number(page_.PageNumber).EndLine();
        static const char* const kFormatNames[] = {"",
                                                   "PRICE AND PROFIT OPTION",
                                                   "ORDER AND VENDER OPTION",
                                                   "PRICE EXTENSION OPTION",
                                                   "CONDENSED DETAILED LISTING",
                                                   ""};
        out_.Line(std::string(kFormatNames[rc_.PrintFormat]) + " ");
        switch (rc_.PrintFormat) {
            case 1:
                out_.Line(
                    "STOCK NO.    DESCRIPTION          QTY.      COST    RETAIL     SALE    GROSS  "
                    " ");
                out_.Line(
                    "                                ON HAND              PRICE     PRICE   PROFIT "
                    " ");
                out_.Line(kRule79);
                out_.Line(" ");
                break;
            case 2:
                out_.Line(
                    "STOCK NO.    DESCRIPTION          QTY.   R/O   R/O   ON    ORDER   VENDOR");
                out_.Line(
                    "                                         LINE  QTY. ORDER  DATE     NAME ");
                out_.Line(kRule79);
                out_.Line(" ");
                break;
            case 3:
                out_.Line(
                    "STOCK NO.    DESCRIPTION         QTY.       UNIT      TOTAL    UNIT      "
                    "TOTAL ");
                out_.Line(
                    "                                            COST      COST    RETAIL     "
                    "RETAIL");
                out_.Line(kRule79);
                break;
            default:
                out_.SetWidth(132);
                if (rc_.PrintFormat == 4) out_.ControlLine('\x0f');
                out_.Line(
                    "STOCK NUMBER   DESCRIPTION         QTY   AVERAGE     LAST    RETAIL    SALE   "
                    "  "
                    "NONSTK  MONTH  YTD   R/O   R/O  QTY   DEPARTMENT");
                out_.Line(
                    "                                          COST       COST              PRICE  "
                    "  "
                    "PRICE   SALES SALES  PT    QTY  ORD             ");
                out_.Line(kRule130);
                out_.Line(" ");
                break;
        }
        page_.LineCount = 7;
    }

    void PrintItem() {
        const StockRecord& s = rc_.stockState.stock;
        const std::string& number = rc_.stockState.StockNumber;
        const float onHand = OnHand(s);
        switch (rc_.PrintFormat) {
            case 1:
                if (ShowCosts()) {
                    const float profit = s.RetailPrice == 0
                                             ? 0.0f
                                             : GrossProfitPercent(s.RetailPrice, s.AverageCost);
                    out_.Format(
                        "\\          \\ \\                 \\ ##### ##,###.## ###,###.## "
                        "###,###.## "
                        "+###.#",
                        {number, s.Description1, onHand, s.AverageCost, s.RetailPrice, s.SalePrice,
                         profit});
                } else {
                    out_.Format(
                        "\\          \\ \\                 \\ #####    ====== ###,###.## "
                        "###,###.##  "
                        "     ",
                        {number, s.Description1, onHand, s.RetailPrice, s.SalePrice});
                }
                out_.EndLine();
                out_.At(14).Text(s.Description2).EndLine();
                break;
            case 2:
                out_.Format(
                    "\\          \\ \\                 \\ ##### ##### ##### ##### \\      \\ \\    "
                    "\\",
                    {number, s.Description1, onHand, s.ReorderLine, s.ReorderQuantity,
                     s.QuantityOnOrder, s.LastOrderDate, s.VendorName.substr(0, 6)});
                out_.EndLine();
                out_.At(14).Text(s.Description2).EndLine();
                break;
            case 3:
                if (ShowCosts()) {
                    out_.Format(
                        "\\          \\ \\                 \\ ##,### ##,###.## ##,###.## ##,###.## "
                        "##,###.##",
                        {number, s.Description1, onHand, s.AverageCost, onHand * s.AverageCost,
                         s.RetailPrice, onHand * s.RetailPrice});
                } else {
                    out_.Format(
                        "\\          \\ \\                 \\ ##,###    ======    ====== ##,###.## "
                        "##,###.##",
                        {number, s.Description1, onHand, s.RetailPrice, onHand * s.RetailPrice});
                }
                out_.EndLine();
                out_.At(14).Text(s.Description2).EndLine();
                break;
            default:
                out_.Format(
                    "\\          \\ \\                 \\ ##### ##,###.## ##,###.## ##,###.## "
                    "##,###.## #,###.## ##### ##### ##### ##### ##### \\           \\",
                    {number, s.Description1, onHand, s.AverageCost, s.LastCost, s.RetailPrice,
                     s.SalePrice, s.NonStockPrice, s.MonthToDateQuantitySold,
                     s.YearToDateQuantitySold, s.ReorderLine, s.ReorderQuantity, s.QuantityOnOrder,
                     s.DepartmentName});
                out_.EndLine();
                out_.Format("             \\                 \\ VENDOR: \\             \\ ",
                            {s.Description2, s.VendorName});
                out_.EndLine();
                break;
        }
        totals_.ItemsListed += 1;
        totals_.QuantityTotal += onHand;
        totals_.CostTotal += static_cast<double>(onHand * s.AverageCost);
        totals_.RetailTotal += static_cast<double>(onHand * s.RetailPrice);
        totals_.OnOrderTotal += s.QuantityOnOrder;
        totals_.OnOrderCostTotal += static_cast<double>(s.QuantityOnOrder * s.AverageCost);
        page_.LineCount += 2;
        if (page_.Full()) NewPage();
    }

    void Totals() {
        if (page_.LineCount >= 52) NewPage();
        out_.EmptyLine();
        const std::string money = "$##,###,###.##";
        out_.Format("TOTAL ITEMS LISTED                        ###,###", {totals_.ItemsListed})
            .EndLine();
        out_.Format("TOTAL QUANTITY IN STOCK                   ###,###", {totals_.QuantityTotal})
            .EndLine();
        if (ShowCosts())
            out_.Format("TOTAL COST OF ITEMS LISTED         " + money, {totals_.CostTotal})
                .EndLine();
        out_.Format("TOTAL RETAIL OF ITEMS LISTED       " + money, {totals_.RetailTotal}).EndLine();
        if (ShowCosts() && totals_.RetailTotal != 0)
            out_.Format("AVERAGE GROSS PROFIT                       +###.#_%",
                        {(totals_.RetailTotal - totals_.CostTotal) * 100 / totals_.RetailTotal})
                .EndLine();
        out_.Format("TOTAL ITEMS ON ORDER               " + money, {totals_.OnOrderTotal})
            .EndLine();
        out_.Format("TOTAL COST OF ITEMS ON ORDER       " + money, {totals_.OnOrderCostTotal})
            .EndLine();
    }

    ReportContext& rc_;
    PrinterSink& out_;
    std::string selection_;
    PageCounter page_;
    ListingTotals totals_;
};

// The prompt of listings 1 and 6 on row 23; false after Esc.
bool AskSelectionText(ReportContext& rc, std::string& text) {
    const bool prefix = rc.ListingNumber == 1;
    const ReportVariant& v = rc.profile.variant;
    for (;;) {
        if (prefix || v.vendorSearchLine) frame::Beep(rc);
        frame::ClearRow23(rc);
        if (prefix && v.descriptionPrefix)
            frame::Print(rc, "ENTER UP TO 19 LETTERS FOR DESCRIPTION --> ");
        else if (prefix)
            frame::Print(rc, "ENTER UP TO 12 LETTERS FOR PREFIX OF STOCK NUMBER --> ");
        else
            frame::Print(rc, "ENTER VENDOR NAME --> ");
        text = AskPlain(rc, prefix ? (v.descriptionPrefix ? 19 : 12) : 15);
        if (rc.field.EscapeFlag == 1) return false;
        if (!text.empty()) return true;
    }
}

void RunListing(ReportContext& rc) {
    std::string selection;
    if ((rc.ListingNumber == 1 || rc.ListingNumber == 6) && !AskSelectionText(rc, selection))
        return;
    frame::SwappedColours(rc);
    if (rc.profile.variant.twoProgressLines) {
        frame::PrintAt(rc, 11, 27, "PRINTING");
        frame::PrintAt(rc, 12, 17, "PRESS </> TO TERMINATE PRINTING");
    } else {
        frame::PrintAt(rc, 15, 18, "* PRINTING * PRESS </> TO STOP *");
    }
    frame::NormalColours(rc);
    PrinterSink printer(rc);
    Listing(rc, printer, selection).Run();
}

void ShowPrintingNotice(ReportContext& rc) {
    frame::PrintAt(rc, 18, 33, "** PRINTING **");
    frame::PrintAt(rc, 23, 3, "PRESS </> TO STOP PRINTING");
}

void OrderHeading(ReportContext& rc, PrinterSink& out, const std::string& vendor, bool first) {
    if (rc.profile.variant.orderTitleEveryPage) {
        out.At(26).Text("* SUGGESTED PURCHASE ORDER *").EndLine();
        out.Line("SEARCHING FOR VENDOR:  " + vendor);
    } else {
        if (first) out.At(26).Text("* SUGGESTED PURCHASE ORDER *").EndLine();
        out.Line("VENDOR " + vendor);
    }
    out.Line("STOCK NO.    DESCRIPTION          QTY. R/O  R/O  QTY.  QTY.   UNIT    EXTENDED ");
    out.Line("                                  ON   LINE QTY. ON    TO     COST    TOTALS   ");
    out.Line("                                  HAND          ORDER ORDER");
    out.Line(kRule79);
    out.Line(" ");
}

void SuggestedPurchaseOrder(ReportContext& rc) {
    frame::DrawScreenFrame(rc);
    frame::PrintAt(rc, 7, 26, "* SUGGESTED PURCHASE ORDER *");
    frame::PrintAt(rc, 10, 10, "ENTER VENDOR NAME (or press ENTER for all inventory) ");
    const std::string vendor = AskPlain(rc, 15);
    if (rc.field.EscapeFlag == 1) return;
    ShowPrintingNotice(rc);
    PrinterSink out(rc);
    OrderHeading(rc, out, vendor, true);
    PageCounter page;
    page.limit = rc.profile.variant.orderLimit;
    page.LineCount = 6;
    float items = 0, toOrder = 0;
    double cost = 0;
    auto source = MakeItemSource(rc);
    while (source->Next()) {
        if (source->Record() > 0) {
            ReadItem(rc, source->Record());
            const StockRecord& s = rc.stockState.stock;
            const float available = s.QuantityOnOrder - s.UnpostedQuantitySold + s.QuantityOnHand;
            if ((vendor.empty() || BeginsWith(s.VendorName, vendor)) && s.ReorderQuantity > 0 &&
                available < s.ReorderLine) {
                const float order =
                    SuggestedOrderQuantity(available, s.ReorderLine, s.ReorderQuantity);
                out.Format(
                    "\\          \\ \\                 \\ ##### #### #### #### #### ##,###.## "
                    "##,###.##",
                    {rc.stockState.StockNumber, s.Description1, OnHand(s), s.ReorderLine,
                     s.ReorderQuantity, s.QuantityOnOrder, order, s.AverageCost,
                     order * s.AverageCost});
                out.EndLine();
                out.Format("             \\                 \\ ", {s.Description2}).EndLine();
                items += 1;
                toOrder += order;
                cost += static_cast<double>(order * s.AverageCost);
                page.LineCount += 2;
                if (page.Full()) {
                    out.FormFeed();
                    OrderHeading(rc, out, vendor, false);
                    page.LineCount = 6;
                }
            }
        }
        if (StopKeyPressed(rc, '/')) {
            out.EmptyLine();
            out.Line("** TERMINATED **");
            break;
        }
    }
    out.EmptyLine();
    out.Format("TOTAL ITEMS LISTED:                       ###,###", {items}).EndLine();
    out.Format("TOTAL ITEMS TO ORDER:              $##,###,###.##", {toOrder}).EndLine();
    out.Format("TOTAL COST OF ITEMS TO ORDER:      $##,###,###.##", {cost}).EndLine();
    out.FormFeed();
}

void WorkSheetHeading(ReportContext& rc, PrinterSink& out, PageCounter& page) {
    const bool shortHeading = rc.profile.variant.workSheetShortHeading;
    page.PageNumber += 1;
    out.At(shortHeading ? 1 : 65).Text(rc.ProgramDate).EndLine();
    out.At(30).Text("INVENTORY WORK SHEET").At(65).Text("PAGE").Number(page.PageNumber).EndLine();
    out.EmptyLine();
    out.Line(
        shortHeading
            ? "                    STOCK NO.    DESCRIPTION"
            : "LINE           STOCK NO.    DESCRIPTION                            COMMENTS    ");
    out.Line(kRule79);
    page.LineCount = shortHeading ? 5 : 0;
}

void InventoryWorkSheet(ReportContext& rc) {
    frame::DrawScreenFrame(rc);
    const std::string rule(60, '\xCD');
    frame::PrintAt(rc, 5, 10, "\xC9" + rule + "\xBB");
    for (int row = 6; row <= 9; ++row) {
        std::string inner;
        if (row == 7) inner = " TYPE <Y> TO INSERT AN EXTRA LINE,";
        if (row == 8) inner = " TYPE <ENTER> FOR ONE LINE PER STOCK NUMBER.";
        inner.resize(60, ' ');
        frame::PrintAt(rc, row, 10, "\xBA" + inner + "\xBA");
    }
    frame::PrintAt(rc, 10, 10, "\xC8" + rule + "\xBC");
    frame::ClearRow23(rc);
    frame::Print(rc, "SELECTION ");
    const std::string answer = AskPlain(rc, 1);
    if (rc.field.EscapeFlag == 1) return;
    const bool extraLine = frame::IsYes(answer);
    if (rc.profile.variant.twoProgressLines) {
        frame::PrintAt(rc, 20, 27, "PRINTING");
        frame::PrintAt(rc, 21, 17, "PRESS </> TO TERMINATE PRINTING");
    } else {
        ShowPrintingNotice(rc);
    }
    PrinterSink out(rc);
    PageCounter page;
    WorkSheetHeading(rc, out, page);
    int line = 0;
    auto source = MakeItemSource(rc);
    while (source->Next()) {
        if (source->Record() > 0) {
            ReadItem(rc, source->Record());
            const StockRecord& s = rc.stockState.stock;
            ++line;
            out.Format("#### ", {line}).Text("______________ ");
            out.Format("\\          \\ \\                \\ \\                 \\ ",
                       {rc.stockState.StockNumber, s.Description1, s.Description2});
            out.EndLine();
            page.LineCount += 1;
            if (extraLine) {
                out.EmptyLine();
                page.LineCount += 1;
            }
            if (page.LineCount >= 52) {
                out.FormFeed();
                WorkSheetHeading(rc, out, page);
            }
        }
        if (StopKeyPressed(rc, '/')) break;
    }
    out.FormFeed();
}

}  // namespace

float SuggestedOrderQuantity(float available, float reorderLine, float reorderQuantity) {
    auto reaches = [&](double k) {
        return available + static_cast<float>(k) * reorderQuantity >= reorderLine;
    };
    double k = std::ceil((static_cast<double>(reorderLine) - available) / reorderQuantity);
    if (!(k >= 1)) k = 1;
    // The division may land one step off the comparison made in singles.
    if (!reaches(k))
        k += 1;
    else if (k > 1 && reaches(k - 1))
        k -= 1;
    return static_cast<float>(k) * reorderQuantity;
}

void InventoryListings(ReportContext& rc) {
    if (rc.ListingNumber >= 1 && rc.ListingNumber <= 7)
        RunListing(rc);
    else if (rc.ListingNumber == 8)
        SuggestedPurchaseOrder(rc);
    else if (rc.ListingNumber == 10)
        InventoryWorkSheet(rc);
}

}  // namespace listbank

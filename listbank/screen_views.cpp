/*
 * Shows stock items on the screen in two ways: a listing that picks items by a rule and pages
 * through them, and a window of up to 21 items around a stock number. Both walk positions of the
 * stock index and read each item with ReadItem, which puts it into the shared stock state, so an
 * item has to be printed before the next one is read. Keys come back through the shared field
 * state, where Esc and extended keys are tested before the typed text. The screen is drawn afresh
 * for each page.
 */
#include "listbank/screen_views.h"

#include "frame/data/stock_index.h"
#include "frame/text/number_text.h"
#include "frame/ui/field_keys.h"
#include "frame/ui/prompts.h"
#include "frame/ui/screen_frame.h"
#include "listbank/report_engine.h"

namespace listbank {
namespace {

// The values index kHeads in DrawEmptyPage, so a new layout needs its headings at the same place.
enum class Layout { Price, Sales, Sale, Order };

Layout LayoutOf(int listing) {
    switch (listing) {
        case 4:
        case 5:
            return Layout::Order;
        case 8:
            return Layout::Sales;
        case 9:
            return Layout::Sale;
        default:
            return Layout::Price;
    }
}

std::string Fmt(std::string_view templ, std::initializer_list<frame::TemplateValue> values) {
    return frame::FormatWithTemplate(templ, values);
}

// One viewing of one listing. Selected reads an item and tests it, ShowItem prints the item just
// read, and DrawEmptyPage clears the page and its counters; Run ties them together by the action
// numbers that the prompts return.
class ListingViewer {
  public:
    explicit ListingViewer(ReportContext& rc)
        : rc_(rc), listing_(rc.ListingNumber), layout_(LayoutOf(listing_)) {
        // A Sale item takes one screen line and the others two, so 18 x 1 or 9 x 2 fills rows 3 to
        // 20, between the headings and the prompt on row 23.
        pageSize_ = layout_ == Layout::Sale ? 18 : 9;
    }

    void Run() {
        if ((listing_ == 1 || listing_ == 6) && !AskSelection()) return;
        const int last = rc_.stockIndex.NextRecordNumber - 1;
        int start = 1;
        DrawEmptyPage();
        for (;;) {
            // The walk from start. A full page waits for the next selected item: the prompt
            // comes with it, and the position it stands at is the walk position.
            int position = start;
            int action = 0;
            for (; position <= last; ++position) {
                if (Selected(position)) {
                    // The item that finds the page full is not shown yet: it only proves that
                    // there is more. With exactly nine items in a nine-item listing the end prompt
                    // comes instead of this one.
                    if (pageLines_ == pageSize_) {
                        action = PageFullPrompt();
                        break;
                    }
                    ShowItem();
                    ++pageLines_;
                }
                if (StopKeyPressed(rc_, '@')) return;
            }
            if (action == 0) action = EndOfListPrompt();
            if (action == 5) return;
            DrawEmptyPage();
            if (action == 1) {
                // position is at the item that did not fit, so the next page begins with it.
                // EndOfListPrompt never returns 1.
                start = position;
            } else if (action == 3) {
                start = 1;
            } else {
                // With nine items to a page, page back counts those shown and the nine before: if
                // every item is selected and 19 to 27 are on the screen, position is 28 and the
                // search from 27 stops at 10. Action 4 finds the last nine: of 100 items, 92 is
                // the start.
                start = action == 2 ? BackwardSearch(position - 1, 18) : BackwardSearch(last, 9);
                if (start < 0) return;
            }
        }
    }

  private:
    bool AskSelection() {
        const bool prefix = listing_ == 1;
        for (;;) {
            frame::ClearRow23(rc_);
            frame::Print(rc_, prefix ? "ENTER UP TO 12 LETTERS FOR PREFIX OF STOCK NUMBER --> "
                                     : "ENTER PART OR ALL OF VENDOR NAME ");
            selection_ = frame::AskTextWith(rc_, 12, frame::FieldEditorOptions{});
            if (rc_.field.EscapeFlag == 1) return false;
            // An empty text would match every item in BeginsWith, so the question is put again.
            if (!selection_.empty()) return true;
        }
    }

    // Reads the entry at position when it names a record and tells whether the listing
    // shows it.
    bool Selected(int position) {
        const int32_t r = rc_.stockIndex.at(position);
        if (r < 1 || r >= rc_.stockIndex.NextRecordNumber) return false;
        ReadItem(rc_, r);
        const frame::StockRecord& s = rc_.stockState.stock;
        switch (listing_) {
            case 1:
                return BeginsWith(rc_.stockState.StockNumber, selection_);
            case 3:
                return s.QuantityOnHand <= 0;
            case 4:
                return s.QuantityOnOrder != 0;
            case 5:
                // Stock already on order counts: with a reorder line of 10, 4 on hand and 5 on
                // order is listed, 4 and 6 is not.
                return s.QuantityOnHand + s.QuantityOnOrder < s.ReorderLine;
            case 6:
                return BeginsWith(s.VendorName, selection_);
            case 7:
                return s.QuantityOnHand >= 1;
            case 8:
                return s.MonthToDateQuantitySold != 0 || s.YearToDateQuantitySold != 0;
            case 9:
                return s.SalePrice != 0;
            default:
                return true;
        }
    }

    void DrawEmptyPage() {
        frame::NormalColours(rc_);
        frame::ClearScreen(rc_);
        frame::HighlightColours(rc_);
        static const char* const kHeads[4][2] = {
            {"STOCK NO.    DESCRIPTION          QTY.   AVG. COST   RETAIL  VENDOR  DEPARTMENT ",
             "                                ON HAND  LAST COST   PRICE                      "},
            {"STOCK NO.    DESCRIPTION          QTY.   SOLD      RETAIL    SOLD     RETAIL    ",
             "                                ON HAND  MTD       (COST)     YTD     (COST)    "},
            {"STOCK NO.    DESCRIPTION          QTY.     COST     RETAIL   SALE   DATE GOING  ",
             "                                ON HAND             PRICE    PRICE  ON SALE     "},
            {"STOCK NO.    DESCRIPTION        QTY.ON  R/O   R/O  ON   VENDOR  LAST   AVG. COST",
             "                                 HAND  POINT  QTY. ORDER        ORDER  LAST COST"},
        };
        const int k = static_cast<int>(layout_);
        frame::PrintAt(rc_, 1, 1, kHeads[k][0]);
        frame::PrintAt(rc_, 2, 1, kHeads[k][1]);
        frame::NormalColours(rc_);
        // Both counters belong to the cleared page; rows 1 and 2 are taken by the headings.
        pageLines_ = 0;
        row_ = 3;
    }

    void Line(const std::string& text) { frame::PrintAt(rc_, row_++, 1, text); }

    // Prints from rc_.stockState, so Selected must just have accepted the item. The lines per
    // layout have to stay in step with pageSize_, and the values follow the order of the
    // template's fields.
    void ShowItem() {
        const frame::StockRecord& s = rc_.stockState.stock;
        const std::string& n = rc_.stockState.StockNumber;
        switch (layout_) {
            case Layout::Price:
                Line(
                    Fmt("\\          \\ \\                 \\ #####  ##,###.## ###,###.## \\    \\ "
                        "\\          \\",
                        {n, s.Description1, s.QuantityOnHand, s.AverageCost, s.RetailPrice,
                         s.VendorName.substr(0, 6), s.DepartmentName}));
                Line(
                    Fmt("             \\                 \\        ##,###.##                     "
                        "          ",
                        {s.Description2, s.LastCost}));
                break;
            case Layout::Sales:
                // Amounts are worked out from the item's present price and cost: 5 sold at a
                // retail of 2.00 and an average cost of 1.20 show 10.00, with (6.00) on the line
                // below.
                Line(
                    Fmt("\\          \\ \\                 \\ #####  #####   ###,###.##  #####   "
                        "##,###.##  ",
                        {n, s.Description1, s.QuantityOnHand, s.MonthToDateQuantitySold,
                         s.MonthToDateQuantitySold * s.RetailPrice, s.YearToDateQuantitySold,
                         s.YearToDateQuantitySold * s.RetailPrice}));
                Line(
                    Fmt("             \\                 \\               (###,###.##)        "
                        "(##,###.##) ",
                        {s.Description2, s.MonthToDateQuantitySold * s.AverageCost,
                         s.YearToDateQuantitySold * s.AverageCost}));
                break;
            case Layout::Sale:
                Line(
                    Fmt("\\          \\ \\                 \\ ##### ##,###.## ##,###.## #,###.## "
                        "\\          \\",
                        {n, s.Description1, OnHand(s), s.AverageCost, s.RetailPrice, s.SalePrice,
                         s.SaleStartDate}));
                break;
            case Layout::Order:
                Line(
                    Fmt("\\          \\ \\                 \\ ##### ##### ##### ##### \\    \\ "
                        "\\   \\ ##,###.## ",
                        {n, s.Description1, OnHand(s), s.ReorderLine, s.ReorderQuantity,
                         s.QuantityOnOrder, s.VendorName.substr(0, 6), s.LastOrderDate.substr(0, 5),
                         s.AverageCost}));
                Line(
                    Fmt("             \\                 \\                                     "
                        "(##,###.##)",
                        {s.Description2, s.LastCost}));
                break;
        }
    }

    // One key through the module's editor: 1..5 for the paging keys, 0 for any other.
    int ReadPagingKey(bool enterLeaves) {
        frame::AskTextWith(rc_, 1, frame::FieldEditorOptions{});
        const frame::FieldState& f = rc_.field;
        // 1 is next page, 2 page back, 3 restart, 4 end of list and 5 leave; Run acts on these
        // numbers.
        if (f.EscapeFlag == 1) return 5;
        if (f.ExtendedKeyFlag == 1) {
            switch (frame::ExtendedKeyOf(f)) {
                case frame::keys::PgDn:
                    return 1;
                case frame::keys::PgUp:
                    return 2;
                case frame::keys::Home:
                    return 3;
                case frame::keys::End:
                    return 4;
                default:
                    return 0;
            }
        }
        // Enter leaves only at the end of the list; on a full page it gives 0 and the prompt is
        // repeated.
        if (enterLeaves && f.FieldText.empty()) return 5;
        return 0;
    }

    int PageFullPrompt() {
        for (;;) {
            frame::ClearRow23(rc_);
            frame::Print(
                rc_,
                "<PGDN> NEXT PAGE, <PGUP> LAST PAGE, <HOME> RESTART, <END> FILE END or <ESC> ");
            const int action = ReadPagingKey(false);
            if (action != 0) return action;
        }
    }

    int EndOfListPrompt() {
        frame::Beep(rc_);
        for (;;) {
            frame::ClearRow23(rc_);
            frame::Print(
                rc_, "PRESS <PGUP> FOR LAST PAGE, <HOME> TO RESTART, <ENTER> or <ESC> TO EXIT ");
            const int action = ReadPagingKey(true);
            if (action == 2 || action == 3 || action == 5) return action;
            frame::Beep(rc_);
        }
    }

    // Counts the selected items going down from `from`; the position where the count
    // reaches `count` is the new start (1 when the positions run out); -1 after "@".
    int BackwardSearch(int from, int count) {
        int found = 0;
        for (int position = from; position >= 1; --position) {
            if (Selected(position) && ++found == count) return position;
            if (StopKeyPressed(rc_, '@')) return -1;
        }
        return 1;
    }

    ReportContext& rc_;
    int listing_;
    // Declared after listing_, because it is initialised from it.
    Layout layout_;
    int pageSize_ = 9;
    int pageLines_ = 0;
    int row_ = 3;
    std::string selection_;
};

}  // namespace

void ScreenListingViewer(ReportContext& rc) { ListingViewer(rc).Run(); }

// Three loops: the outer one searches for the typed number, the middle one draws the window and
// the inner one asks for a key. Esc is the way out of all of them.
void ViewInventory(ReportContext& rc) {
    frame::DrawScreenFrame(rc);
    frame::NormalColours(rc);
    frame::ClearRow23(rc);
    frame::Print(rc, "Enter stock number for starting of file to be displayed,");
    frame::ClearRow24(rc);
    frame::Print(rc, "Type <ENTER> to default to beginning of file, <ESC> to exit ");
    std::string typed = frame::AskText(rc, 12);
    if (rc.field.EscapeFlag == 1) return;
    const frame::RecordIndex& index = rc.stockIndex;
    for (;;) {
        // Enter alone becomes a blank key, which sorts ahead of letters and digits.
        rc.search.StockNumberKey = frame::PadStockNumber(typed.empty() ? " " : typed);
        frame::FindStockNumber(rc);
        int32_t centre = rc.search.IndexPosition;
        for (;;) {
            frame::NormalColours(rc);
            frame::ClearScreen(rc);
            frame::SwappedColours(rc);
            frame::PrintAt(
                rc, 1, 1,
                "STOCK NO.    DESCRIPTION          QTY.  AVG.  COST     RETAIL   ON SALE  VENDOR");
            frame::NormalColours(rc);
            // The lower limit is applied last and so wins in a short index. With 100 positions, 95
            // becomes 90 and the window is 80 to 100; with 5, the centre goes to -5 and then to
            // 11, and positions past 5 are skipped below.
            if (centre + 10 >= index.NextRecordNumber) centre = index.NextRecordNumber - 11;
            if (centre - 10 < 1) centre = 11;
            int row = 2;
            // Up to 21 items go on rows 2 to 22, just above the question; row moves on for printed
            // items only, so skipped entries leave no gaps.
            for (int32_t k = centre - 10; k <= centre + 10; ++k) {
                if (k < 1 || k > index.NextRecordNumber - 1) continue;
                const int32_t r = index.at(k);
                if (r < 1 || r >= index.NextRecordNumber) continue;
                ReadItem(rc, r);
                const frame::StockRecord& s = rc.stockState.stock;
                frame::PrintAt(
                    rc, row++, 1,
                    Fmt("\\          \\ \\                 \\ ##,### ###,###.## "
                        "###,###.## ###,###.## \\    \\",
                        {rc.stockState.StockNumber, s.Description1, OnHand(s), s.AverageCost,
                         s.RetailPrice, s.SalePrice, s.VendorName.substr(0, 6)}));
            }
            // True when a number was typed and a new search is due, false when a page key moved
            // the centre.
            bool another = false;
            for (;;) {
                frame::ClearRow23(rc);
                frame::Print(rc, "Type <PGUP> page backwards, <PGDN> page forward, ");
                frame::ClearRow24(rc);
                frame::Print(rc, "Enter another number, or type <ESC> to exit  ");
                typed = frame::AskText(rc, 12);
                const frame::FieldState& f = rc.field;
                if (f.EscapeFlag == 1) return;
                if (f.ExtendedKeyFlag == 1) {
                    if (frame::EndedByKey(f, frame::keys::PgUp)) {
                        // A step of 20 in a window of 21 keeps one position in view: 80 to 100
                        // becomes 60 to 80.
                        centre -= 20;
                        break;
                    }
                    if (frame::EndedByKey(f, frame::keys::PgDn)) {
                        centre += 20;
                        break;
                    }
                    continue;
                }
                if (typed.empty()) continue;
                another = true;
                break;
            }
            if (another) break;
        }
    }
}

}  // namespace listbank

// The stock look-up window: browse list and description search.
#include "tillslip/stock_window.h"

#include <array>
#include <string>

#include "frame/data/stock_files.h"
#include "frame/data/stock_index.h"
#include "frame/store/data_store.h"
#include "frame/text/number_text.h"
#include "frame/text/print_template.h"
#include "frame/ui/prompts.h"
#include "frame/ui/screen_frame.h"

namespace tillslip {

namespace {

// The slots take rows 3 to 20, between the heading in row 2 and the bottom of the frame in row 21;
// a larger page would overwrite the frame.
constexpr int kPageSlots = 18;
// The matches take rows 3 to 16, above the bottom of the frame in row 17.
constexpr int kMatchesPerScreen = 14;

namespace key {
// Scan codes of the keys as characters: Home is 71, which is 'G'.
constexpr char Home = 'G', End = 'O', PgUp = 'I', PgDn = 'Q', Up = 'H', Down = 'P';
}

// One row of the browse page; an empty stockNumber marks a row without an item.
struct Slot {
    int32_t position = 0;
    std::string stockNumber, description1, description2;
    float onHand = 0, price = 0;
};

// Modes 1 to 3 browse by number, 4 and 5 search descriptions. Modes 1 and 4 only look; 2, 3 and 5
// can choose. A choice leaves WindowFound at 1 and IndexPosition on the item, and PickInMode reads
// both after the window closes.
class StockWindow {
  public:
    StockWindow(TillContext& ctx, int mode) : ctx_(ctx), mode_(mode) {}

    void run() {
        ctx_.WindowFound = 0;
        // Kept before the first search or page, which overwrite the key.
        savedKey_ = ctx_.search.StockNumberKey;
        if (mode_ >= 4)
            searchDescriptions();
        else
            browse();
        frame::NormalColours(ctx_);
    }

  private:
    // A reference into the shared context: a search moves it, and the caller of the window reads
    // it afterwards.
    int32_t& position() { return ctx_.search.IndexPosition; }
    // One past the last index position, so the valid positions are 1 to n() - 1.
    int32_t n() const { return ctx_.stockIndex.NextRecordNumber; }

    std::string ask(int length) {
        return frame::AskTextWith(ctx_, length, frame::FieldEditorOptions{});
    }
    bool escaped() const { return ctx_.field.EscapeFlag != 0; }
    char letter() const {
        const std::string& l = ctx_.field.ExtendedKeyLetter;
        return (ctx_.field.ExtendedKeyFlag == 1 && l.size() == 1) ? l[0] : '\0';
    }

    void prompt(int row, const std::string& text) {
        frame::PrintAt(ctx_, row, 1, std::string(79, ' '));
        frame::PrintAt(ctx_, row, 1, text);
    }
    void clearPrompts() {
        frame::PrintAt(ctx_, 23, 1, std::string(79, ' '));
        frame::PrintAt(ctx_, 24, 1, std::string(79, ' '));
    }

    // Leaves position() on the item or, when it is not found, at its place in the order. Callers
    // that show a page then subtract 1, because fillPage steps forward before it reads.
    void search(const std::string& key) {
        ctx_.search.StockNumberKey = key;
        frame::FindStockNumber(ctx_);
    }

    // The record goes to the caller alone and not into ctx.stockState, so paging does not replace
    // the record held there.
    frame::StockRecord recordAt(int32_t record) {
        return frame::UnpackStockRecord(ctx_.files.random(frame::kStockFile).read(record));
    }
    std::string numberAt(int32_t record) {
        return ctx_.files.random(frame::kStockNumberFile).read(record);
    }

    // The width counts both side bars; the rows between top and bottom are blanked, so the old
    // contents go with the drawing.
    void box(int top, int bottom, int column, int width) {
        frame::PrintAt(ctx_, top, column, "\xC9" + std::string(width - 2, '\xCD') + "\xBB");
        for (int r = top + 1; r < bottom; ++r)
            frame::PrintAt(ctx_, r, column, "\xBA" + std::string(width - 2, ' ') + "\xBA");
        frame::PrintAt(ctx_, bottom, column, "\xC8" + std::string(width - 2, '\xCD') + "\xBC");
    }

    // --- the browse list ---

    void drawBrowse() {
        frame::NormalColours(ctx_);
        box(1, 21, 8, 73);
        frame::HighlightColours(ctx_);
        frame::PrintAt(ctx_, 2, 9,
                       "    STOCK NO.    DESCRIPTION         SUB-DESCRIPTION    QTY.     PRICE ");
        frame::NormalColours(ctx_);
    }

    // Reads on from the entry after position() until the page is full or the index ends.
    // position() stays on the last entry read, or at n() when the end was reached, and the paging
    // keys count from there.
    void fillPage() {
        for (Slot& s : slots_) s = Slot{};
        int filled = 0;
        while (filled < kPageSlots) {
            // Steps first, then raises the result to 1, so paging back beyond the start shows the
            // first page.
            position() = std::max<int32_t>(position() + 1, 1);
            if (position() >= n()) break;
            const int32_t record = ctx_.stockIndex.at(position());
            // An entry without a live item uses up no row.
            if (record < 1) continue;
            const std::string number = numberAt(record);
            ctx_.search.StockNumberKey = number;
            const frame::StockRecord item = recordAt(record);
            // Slots count from 1, like the numbers shown in the first column; slot 0 stays unused.
            slots_[++filled] = {position(),
                                number,
                                item.Description1,
                                item.Description2,
                                item.QuantityOnHand - item.UnpostedQuantitySold,
                                item.RetailPrice};
        }
    }

    void showSlot(int r, bool selected) {
        if (selected)
            frame::SwappedColours(ctx_);
        else
            frame::NormalColours(ctx_);
        const Slot& s = slots_[r];
        frame::PrintAt(ctx_, r + 2, 10,
                       frame::FormatWithTemplate(
                           "## \\          \\ \\                 \\ \\               \\ ##### "
                           "###,###.##",
                           {r, s.stockNumber, s.description1, s.description2, s.onHand, s.price}));
        frame::NormalColours(ctx_);
    }

    // The frame is drawn first because the box blanks the rows. The selected row number is kept
    // from page to page.
    void showPage() {
        drawBrowse();
        fillPage();
        for (int r = 1; r <= kPageSlots; ++r) showSlot(r, r == selected_);
    }

    void browse() {
        selected_ = 1;
        // In mode 3 the caller has already searched for the number on the line, so the list opens
        // at its place without asking.
        if (mode_ == 3) {
            position() -= 1;
        } else {
            clearPrompts();
            prompt(23, "Enter stock number, <ESC> to return ");
            const std::string text = ask(12);
            if (escaped() || text.empty()) return leaveBrowse();
            search(text);
            position() -= 1;
        }
        showPage();
        for (;;) {
            clearPrompts();
            frame::PrintAt(
                ctx_, 23, 1,
                "<PgUp/Dn> Page Up/Down, <Home> 1st pg, <End> Last pg, Press <Enter> to select");
            frame::PrintAt(ctx_, 24, 1,
                           "<Up/Dn \x12> Move Up/Down, enter another number or <ESC> to return ");
            const std::string text = ask(12);
            if (escaped()) return leaveBrowse();
            switch (letter()) {
                case key::Home:
                    position() = 0;
                    showPage();
                    continue;
                case key::End:
                    // With n() at 101 the page starts at position 84 and ends with 100; on a short
                    // index the negative result is raised to 1 by fillPage.
                    position() = n() - kPageSlots;
                    showPage();
                    continue;
                case key::PgUp:
                    // Two pages back, since position() stands at the end of the shown one: from 35
                    // it goes to -1, and fillPage starts at 1. The step counts index positions,
                    // entries without an item included.
                    position() -= 2 * kPageSlots;
                    showPage();
                    continue;
                case key::PgDn:
                    // One step back makes the last item of a page open the next: after positions 1
                    // to 18 come 18 to 35.
                    position() -= 1;
                    showPage();
                    continue;
                case key::Up:
                case key::Down: {
                    // The old row is repainted plain before the bar moves; the bar wraps between
                    // rows 1 and 18 and does not turn the page.
                    showSlot(selected_, false);
                    if (letter() == key::Up)
                        selected_ = selected_ == 1 ? kPageSlots : selected_ - 1;
                    else
                        selected_ = selected_ == kPageSlots ? 1 : selected_ + 1;
                    showSlot(selected_, true);
                    continue;
                }
                default:
                    break;
            }
            // The remaining extended keys do nothing; without this test they would pass for a bare
            // Enter.
            if (ctx_.field.ExtendedKeyFlag == 1) continue;
            if (text.empty()) {
                // An empty row chooses nothing.
                if (mode_ == 1 || slots_[selected_].stockNumber.empty()) continue;
                // position() stands at the end of the page, not on the selected row, so the number
                // is searched again to move it to the chosen item.
                search(slots_[selected_].stockNumber);
                if (ctx_.search.StockFoundFlag == 0) continue;
                ctx_.WindowFound = 1;
                return;
            }
            // A text that starts with a blank is ignored; another one is taken as a number and the
            // list moves to its place.
            if (static_cast<unsigned char>(text[0]) > ' ') {
                search(text);
                position() -= 1;
                showPage();
            }
        }
    }

    void leaveBrowse() {
        // The other modes have no typed number on a line to put back.
        if (mode_ != 3) return;
        // The line keeps the number typed on it, still not found.
        ctx_.InvoiceLines[ctx_.CurrentLine].LineStockNumber = savedKey_;
        search(savedKey_);
    }

    // --- the description search ---

    void drawSearch() {
        frame::HighlightColours(ctx_);
        box(1, 17, 1, 80);
        frame::NormalColours(ctx_);
        frame::PrintAt(ctx_, 2, 2,
                       " STOCK NO.    DESCRIPTION                           QTY.     LIST   SALE "
                       "PRICE");
        // A fresh frame starts a fresh count, so the next match goes to the top row again.
        count_ = 0;
        frame::HighlightColours(ctx_);
    }

    // A plain match anywhere in the field, in which upper and lower case differ.
    static bool Holds(const std::string& field, const std::string& text) {
        return text.size() <= field.size() && field.find(text) != std::string::npos;
    }

    void showMatch(const std::string& number, const frame::StockRecord& item) {
        // Counted before printing, so the first match lands in row 3.
        ++count_;
        frame::HighlightColours(ctx_);
        frame::PrintAt(ctx_, count_ + 2, 2,
                       frame::FormatWithTemplate(
                           "\\          \\ \\                  \\ \\               \\ ##### "
                           "###,###.## ##,###.##",
                           {number, item.Description1, item.Description2,
                            item.QuantityOnHand - item.UnpostedQuantitySold, item.RetailPrice,
                            item.SalePrice}));
    }

    // What the scan does next: Ask returns to the description question, Scan goes on from
    // position(), Leave ends without a choice and Chosen ends with one.
    enum class Next { Ask, Scan, Leave, Chosen };

    // Mode 5's choice after a full screen or at the end of the index.
    Next choose() {
        for (;;) {
            frame::NormalColours(ctx_);
            clearPrompts();
            frame::PrintAt(ctx_, 23, 1, "Press ENTER for next screen, type <HOME> restart");
            frame::PrintAt(ctx_, 24, 1, "Enter stock number to select or <ESC> to exit ");
            const std::string text = ask(12);
            if (escaped()) return Next::Leave;
            if (letter() == key::Home) return Next::Ask;
            if (ctx_.field.ExtendedKeyFlag == 1) continue;
            if (text.empty()) {
                drawSearch();
                return Next::Scan;
            }
            // A failed search moves position(), so the place of the scan is kept and put back. A
            // number not found then acts like Enter and shows the next screen.
            const int32_t at = position();
            search(text);
            if (ctx_.search.StockFoundFlag != 0) {
                ctx_.WindowFound = 1;
                return Next::Chosen;
            }
            position() = at;
            drawSearch();
            return Next::Scan;
        }
    }

    void searchDescriptions() {
        drawSearch();
        for (;;) {  // ask for the text
            std::string text;
            for (;;) {
                frame::Beep(ctx_);
                frame::NormalColours(ctx_);
                clearPrompts();
                frame::PrintAt(ctx_, 23, 1, "Enter DESCRIPTION, <ESC> to return ");
                text = ask(19);
                if (escaped()) return leaveSearch();
                // An empty text would match all items, so the question is repeated.
                if (!text.empty() && ctx_.field.ExtendedKeyFlag != 1) break;
            }
            drawSearch();
            position() = 0;
            Next next = Next::Scan;
            while (next == Next::Scan) {
                ++position();
                // At the end of the index mode 4 asks for a new description, with the matches
                // still on the screen; mode 5 offers its choice once more.
                if (position() >= n()) {
                    if (mode_ == 4) {
                        next = Next::Ask;
                        break;
                    }
                    --position();  // the end stays the end for the next Enter
                    next = choose();
                    continue;
                }
                const int32_t record = ctx_.stockIndex.at(position());
                if (record < 1) continue;
                // A "/" breaks off a long scan. It is looked for at each live entry, before the
                // record is read.
                if (ctx_.con.pollKey() == "/") {
                    next = Next::Ask;
                    break;
                }
                const frame::StockRecord item = recordAt(record);
                if (!Holds(item.Description1, text) && !Holds(item.Description2, text)) continue;
                showMatch(numberAt(record), item);
                if (count_ < kMatchesPerScreen) continue;
                if (mode_ == 5) {
                    next = choose();
                    continue;
                }
                frame::NormalColours(ctx_);
                clearPrompts();
                frame::PrintAt(ctx_, 23, 1, "Press ENTER for next screen, type <HOME> restart");
                // Only the key matters here: Esc leaves, Home asks for a new text, and other
                // answers go on to the next screen.
                ask(1);
                if (escaped()) return leaveSearch();
                if (letter() == key::Home) {
                    next = Next::Ask;
                    break;
                }
                drawSearch();
            }
            if (next == Next::Leave) return leaveSearch();
            if (next == Next::Chosen) return;
        }
    }

    void leaveSearch() {
        if (mode_ == 4) ctx_.search.StockNumberKey = savedKey_;
    }

    TillContext& ctx_;
    const int mode_;
    std::string savedKey_;
    // One element more than the page has rows, because the slots are numbered from 1.
    std::array<Slot, kPageSlots + 1> slots_{};
    int selected_ = 1;
    int count_ = 0;
};

}  // namespace

void LookUpStock(TillContext& ctx, int mode) { StockWindow(ctx, mode).run(); }

}  // namespace tillslip

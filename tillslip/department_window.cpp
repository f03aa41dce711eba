// The department stock window.
#include "tillslip/department_window.h"

#include <algorithm>
#include <array>
#include <string>

#include "frame/data/stock_files.h"
#include "frame/store/data_store.h"
#include "frame/text/number_text.h"
#include "frame/ui/prompts.h"
#include "frame/ui/screen_frame.h"

namespace tillslip {

namespace {

// Lets the clerk pick a department from a paged list, then one of its stock items from a second
// pane. run() reads keys for the department pane and hands over to listDepartment on Enter, which
// fills slots_ by scanning the stock index and reading each entry's record. The shared scan
// position is ctx_.search.IndexPosition: forwardListing leaves it where it stopped, PgDn goes on
// from there and backwardCount walks back from it. A choice leaves its record in StockRecordNumber
// and sets WindowFound to 1.
constexpr int kRows = 12;
constexpr int kPages = 5;
// Two full pages of kRows: the page on screen and the one before it.
constexpr int kBackwardMatches = 24;

namespace key {
// These letters count as keys only when the field editor flags an extended key, so a typed "H"
// does not move the bar.
constexpr char PgUp = 'I', PgDn = 'Q', Up = 'H', Down = 'P', Home = 'G', End = 'O';
}

// One listed item. An empty stock number with record 0 marks a row the listing did not reach.
struct Slot {
    std::string stockNumber;
    std::string description;
    int32_t record = 0;
};

class DepartmentWindow {
  public:
    explicit DepartmentWindow(TillContext& ctx) : ctx_(ctx) {}

    // Only the return value and WindowFound tell whether an item was chosen, because listing a
    // department also moves StockRecordNumber.
    bool run() {
        ctx_.stockState.StockRecordNumber = 0;
        ctx_.WindowFound = 0;
        page_ = 1;
        drawDepartmentBox();
        frame::PrintAt(ctx_, 23, 1, std::string(79, ' '));
        frame::PrintAt(ctx_, 23, 1,
                       " <PGUP> last page  <PGDN> next page  <UP-ARROW> move up  <DN-ARROW> move "
                       "down  ");
        frame::PrintAt(ctx_, 24, 1, std::string(79, ' '));
        frame::PrintAt(ctx_, 24, 1,
                       " <HOME> top of window  <END> bottom of window  <ENTER> to select <ESC> "
                       "to exit ");
        showDepartmentPage();
        for (;;) {
            const char k = readKey(5, departmentRow_);
            if (k == kEscape) {
                frame::NormalColours(ctx_);
                return false;
            }
            if (k == kEnter) {
                // Takes the bar off the department while the stock pane has its own. After Esc
                // from that pane the page is redrawn with the bar back on row 1.
                showDepartmentRow(departmentRow_, false);
                if (listDepartment()) return true;
                showDepartmentPage();
                continue;
            }
            switch (k) {
                case key::PgUp:
                    if (page_ > 1) --page_;
                    showDepartmentPage();
                    break;
                case key::PgDn:
                    if (page_ < kPages) ++page_;
                    showDepartmentPage();
                    break;
                default:
                    moveRow(k, departmentRow_, [&](int r, bool on) { showDepartmentRow(r, on); });
                    break;
            }
        }
    }

  private:
    static constexpr char kEscape = 27, kEnter = 13, kOther = 0;

    // A one-character field at the selected row: Esc, Enter, a cursor key's letter, or
    // kOther (a typed character stays echoed and is ignored).
    char readKey(int column, int row) {
        frame::Locate(ctx_, 7 + row, column);
        frame::AskTextWith(ctx_, 1, frame::FieldEditorOptions{});
        if (ctx_.field.EscapeFlag != 0) return kEscape;
        if (ctx_.field.ExtendedKeyFlag == 1 && ctx_.field.ExtendedKeyLetter.size() == 1)
            return ctx_.field.ExtendedKeyLetter[0];
        if (ctx_.field.KeyCode == 13) return kEnter;
        return kOther;
    }

    // Shared by both panes, with show drawing a row of the pane concerned. The row stays within 1
    // to 12 without wrapping: Down on row 12 leaves next at 12 and returns with nothing redrawn.
    template <typename Show>
    void moveRow(char k, int& row, Show show) {
        int next = row;
        if (k == key::Up && row >= 2) next = row - 1;
        if (k == key::Down && row <= kRows - 1) next = row + 1;
        if (k == key::Home) next = 1;
        if (k == key::End) next = kRows;
        if (next == row && k != key::Home && k != key::End) return;
        show(row, false);
        row = next;
        show(row, true);
    }

    void box(int column, int width, const std::string& title) {
        frame::NormalColours(ctx_);
        const int inner = width - 2;
        const int side = (inner - static_cast<int>(title.size())) / 2;
        frame::PrintAt(ctx_, 7, column,
                       "\xC9" + std::string(side, '\xCD') + title +
                           std::string(inner - side - title.size(), '\xCD') + "\xBB");
        for (int r = 8; r <= 19; ++r)
            frame::PrintAt(ctx_, r, column, "\xBA" + std::string(inner, ' ') + "\xBA");
        frame::PrintAt(ctx_, 20, column, "\xC8" + std::string(inner, '\xCD') + "\xBC");
    }

    void drawDepartmentBox() { box(3, 17, " DEPARTMENTS "); }

    std::string departmentName(int row) const {
        // Names are indexed from 1: page 1 row 1 gives 1, and page 5 row 12 gives 60 - 12 + 12 =
        // 60.
        return ctx_.departments.DepartmentNames[kRows * page_ - kRows + row];
    }

    void showDepartmentRow(int row, bool selected) {
        if (selected)
            frame::SwappedColours(ctx_);
        else
            frame::NormalColours(ctx_);
        // The leading blank covers column 5, where readKey echoes a typed character, and puts the
        // name in column 6 as showDepartmentPage does.
        frame::PrintAt(ctx_, 7 + row, 5, " " + frame::StoreTextField(departmentName(row), 12));
        frame::NormalColours(ctx_);
    }

    void showDepartmentPage() {
        drawDepartmentBox();
        for (int r = 1; r <= kRows; ++r)
            frame::PrintAt(ctx_, 7 + r, 6, frame::StoreTextField(departmentName(r), 12));
        departmentRow_ = 1;
        showDepartmentRow(1, true);
    }

    // --- the stock pane ---

    void clearStockPane() {
        box(43, 37, " STOCK NUMBERS ");
        // Emptying the slots with the drawing keeps a short page from offering items of the page
        // before.
        for (Slot& s : slots_) s = Slot{};
    }

    void showStockRow(int row, bool selected) {
        if (selected)
            frame::SwappedColours(ctx_);
        else
            frame::NormalColours(ctx_);
        const Slot& s = slots_[row];
        frame::PrintAt(ctx_, 7 + row, 45,
                       " " + frame::StoreTextField(s.stockNumber, 12) + " " +
                           frame::StoreTextField(s.description, 19));
        frame::NormalColours(ctx_);
    }

    frame::StockRecord recordAt(int32_t record) {
        return frame::UnpackStockRecord(ctx_.files.random(frame::kStockFile).read(record));
    }
    std::string numberAt(int32_t record) {
        return ctx_.files.random(frame::kStockNumberFile).read(record);
    }

    // From the position after IndexPosition until 12 items of the department are listed.
    void forwardListing() {
        // NextRecordNumber is one past the last index position, so the scan covers positions up to
        // n - 1. Callers must set count_ to 0 first, since it picks the slot to fill.
        const int32_t n = ctx_.stockIndex.NextRecordNumber;
        int32_t& p = ctx_.search.IndexPosition;
        for (;;) {
            // Steps before reading, so the last item listed is not repeated. Both starting values,
            // 0 and -1, lead to position 1.
            p = std::max<int32_t>(p + 1, 1);
            if (p > n - 1) return;
            const int32_t record = ctx_.stockIndex.at(p);
            ctx_.stockState.StockRecordNumber = record;
            if (record < 1) continue;
            const frame::StockRecord item = recordAt(record);
            // An exact comparison, which is why listDepartment fits the chosen name to 12
            // characters.
            if (item.DepartmentName != chosen_) continue;
            ++count_;
            slots_[count_] = {numberAt(record), item.Description1, record};
            showStockRow(count_, false);
            if (count_ == kRows) return;
        }
    }

    // PgUp: back 24 matches (this page and the one before), then forward; false when
    // the clerk stopped the count with "@".
    bool backwardCount() {
        int32_t& p = ctx_.search.IndexPosition;
        count_ = 0;
        const int32_t n = ctx_.stockIndex.NextRecordNumber;
        // With full pages, if matches 25 to 36 are shown, the position is on match 36 and the 24th
        // match back is 13, so 13 to 24 are listed.
        for (int32_t q = p; q >= 1; --q) {
            // A position past the index (where a listing that ran out stopped) names no item.
            const int32_t record = q < n ? ctx_.stockIndex.at(q) : 0;
            if (record > 0 && recordAt(record).DepartmentName == chosen_) {
                numberAt(record);
                if (++count_ == kBackwardMatches) {
                    // One before the match, because forwardListing steps forward before it reads.
                    p = q - 1;
                    count_ = 0;
                    clearStockPane();
                    forwardListing();
                    return true;
                }
            }
            if (ctx_.con.pollKey() == "@") return false;
        }
        // Fewer than 24 matches lie behind, so the listing starts again from the top of the index.
        p = -1;
        count_ = 0;
        clearStockPane();
        forwardListing();
        return true;
    }

    // Enter in the department pane: the department's items; true when one was chosen.
    bool listDepartment() {
        chosen_ = frame::StoreTextField(departmentName(departmentRow_), 12);
        ctx_.search.IndexPosition = 0;
        count_ = 0;
        ctx_.stockState.StockRecordNumber = 0;
        clearStockPane();
        forwardListing();
        int row = 1;
        showStockRow(row, true);
        const int32_t n = ctx_.stockIndex.NextRecordNumber;
        for (;;) {
            const char k = readKey(45, row);
            if (k == kEscape) {
                frame::NormalColours(ctx_);
                return false;
            }
            if (k == kEnter) {
                // On an unfilled row this stores 0, and the test below keeps the window open.
                ctx_.stockState.StockRecordNumber = slots_[row].record;
                const std::string& number = slots_[row].stockNumber;
                // An empty row chooses nothing.
                if (!number.empty() && static_cast<unsigned char>(number[0]) > ' ') {
                    ctx_.WindowFound = 1;
                    frame::NormalColours(ctx_);
                    return true;
                }
                continue;
            }
            if (k == key::PgDn) {
                // Goes on only while an unread position remains: with n = 101 the last is 100, so
                // PgDn works at 99 and is ignored at 100.
                if (ctx_.search.IndexPosition <= n - 2) {
                    count_ = 0;
                    clearStockPane();
                    forwardListing();
                    row = 1;
                    showStockRow(row, true);
                }
                continue;
            }
            if (k == key::PgUp) {
                // A listing stops on position 1 only when the index is empty, so there is nothing
                // to go back to.
                if (ctx_.search.IndexPosition == 1) continue;
                showStockRow(row, false);
                if (!backwardCount()) {
                    frame::NormalColours(ctx_);
                    return false;
                }
                row = 1;
                showStockRow(row, true);
                continue;
            }
            moveRow(k, row, [&](int r, bool on) { showStockRow(r, on); });
        }
    }

    TillContext& ctx_;
    int page_ = 1;
    int departmentRow_ = 1;
    std::string chosen_;
    // Indexed by screen row from 1; element 0 is not used.
    std::array<Slot, kRows + 1> slots_{};
    // Rows filled during forwardListing, but matches passed during backwardCount, which resets it
    // to 0 before listing.
    int count_ = 0;
};

}  // namespace

// Each call builds a new window, so it opens on page 1, row 1.
bool ChooseDepartmentStock(TillContext& ctx) { return DepartmentWindow(ctx).run(); }

}  // namespace tillslip

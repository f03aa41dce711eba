/*
 * Runs the dialogue that turns the lines of the order in the context into rows of labels on LPT1.
 * RunOrderLabels reads the settings and prepares the label counts, then an OrderLabelPrinter stays
 * in its options loop until Escape. Both ways of printing from the item screen, one chosen line or
 * the whole order, go through PrintLabels into a row buffer that prints when a row is full. The
 * buffer is kept between picks, so a part-filled row is continued by the next pick and flushed
 * when the item screen is left. The printer is open only during a test label or the item screen.
 */
#include "buybook/order_labels.h"

#include <array>
#include <string>

#include "frame/data/label_rows.h"
#include "frame/data/label_settings.h"
#include "frame/text/number_text.h"
#include "frame/text/printed_line.h"
#include "frame/ui/error_handler.h"
#include "frame/ui/field_keys.h"
#include "frame/ui/prompts.h"
#include "frame/ui/screen_frame.h"

namespace buybook {
namespace {

constexpr int kLabelFile = 3;
constexpr int kPrinterFile = 4;
constexpr int kItemsPerPage = 17;
constexpr int kLastItemPage = 5;
namespace key = frame::keys;

// The order labels' prices at their widths; descriptions print whole, a short row only
// as far as its last label.
frame::LabelStyle OrderLabelStyle() {
    frame::LabelStyle style;
    style.listPriceTemplate = "LIST   $###,###.##";
    style.salePriceTemplate = "SALE   $###,###.##";
    style.emptyLineAfterTestLines = true;
    return style;
}

// Holds the choices of one run of the utility: the marked label lines, the lines per label and the
// row being filled. It keeps references to the context and the settings, so both must outlive it.
class OrderLabelPrinter {
  public:
    // The lines per label start from the settings and may be changed for this run without touching
    // them. The row printer's callback captures this object's address, so the object must not be
    // copied or moved once built.
    OrderLabelPrinter(BuybookContext& ctx, const frame::LabelSettings& settings)
        : ctx_(ctx),
          settings_(settings),
          lines_(settings.LinesPerLabel),
          row_(settings, OrderLabelStyle(), [this](std::string_view bytes) { Send(bytes); }) {}

    // Flags and typed text come back through the shared field state, so Escape and the function
    // keys are tested before the text is read as a number. F1 redraws the options afterwards
    // because the item screen clears the display; the test label leaves it standing.
    void Run() {
        DrawOptionsScreen();
        frame::FieldState& f = ctx_.field;
        for (;;) {
            frame::ClearRow23(ctx_);
            frame::Print(ctx_,
                         "SELECTION (1-6) (selecting lines 1-5 disables/enables selections) ");
            const std::string typed = Ask(2);
            if (f.EscapeFlag == 1) return;
            if (f.ExtendedKeyFlag == 1) {
                if (frame::EndedByKey(f, key::F1)) {
                    ItemScreen();
                    DrawOptionsScreen();
                } else if (frame::EndedByKey(f, key::F2)) {
                    TestLabel();
                } else {
                    frame::Beep(ctx_);
                }
                continue;
            }
            const double n = frame::ReadNumber(typed);
            // The range is tested before the cast, so the conversion to int only sees values from
            // 1 to 5. The result indexes the flags directly, which are used from 1, not 0.
            if (n >= 1 && n <= 5 && n == static_cast<int>(n)) {
                int& flag = flags_[static_cast<int>(n)];
                // Flips between 1 and 0, so typing the same number twice restores the mark.
                flag = 1 - flag;
                ShowMarks();
            } else if (n == 6) {
                AskLinesPerLabel();
            } else {
                frame::Beep(ctx_);
            }
        }
    }

  private:
    std::string Ask(int length) { return frame::AskTextWith(ctx_, length, {}); }

    int SelectedLineCount() const { return frame::SelectedLabelLines(flags_); }

    void DrawOptionsScreen() {
        frame::NormalColours(ctx_);
        frame::ClearScreen(ctx_);
        frame::HighlightColours(ctx_);
        frame::PrintAt(ctx_, 2, 1, std::string(80, ' '));
        frame::PrintAt(ctx_, 2, 23, " ***** LABEL PRINTER UTILITY ***** ");
        frame::SwappedColours(ctx_);
        frame::PrintAt(ctx_, 3, 5, "\xC9" + std::string(70, '\xCD') + "\xBB");
        // Row 5 is the divider under the title, drawn with joining corners; the other rows get
        // plain sides. The texts go on afterwards, since these rows blank the whole inside of the
        // box.
        for (int row = 4; row <= 16; ++row)
            frame::PrintAt(ctx_, row, 5,
                           row == 5 ? "\xCC" + std::string(70, '\xCD') + "\xB9"
                                    : "\xBA" + std::string(70, ' ') + "\xBA");
        frame::PrintAt(ctx_, 17, 5, "\xC8" + std::string(70, '\xCD') + "\xBC");
        frame::PrintAt(ctx_, 4, 34, "PRINT OPTIONS");
        static const char* const kTexts[] = {
            "<1> = PRINT STOCK NUMBER",
            "<2> = PRINT FIRST DESCRIPTION LINE",
            "<3> = PRINT SECOND DESCRIPTION LINE",
            "<4> = PRINT LIST PRICE",
            "<5> = PRINT SALE PRICE",
            "<6> = LINES PER LABEL             (DEFAULT = 6)",
            "TOTAL LABELS ACROSS PAGE",
            "PRINTER SETUP/CANCEL CODES",
            "TABS POSITIONS",
        };
        // The nine texts fill rows 6 to 14, so selection 1 stands on row 6 and selection 5 on row
        // 10. ShowMarks, ShowLinesPerLabel and the values printed below rely on these rows.
        for (int row = 6; row <= 14; ++row) frame::PrintAt(ctx_, row, 8, kTexts[row - 6]);
        frame::PrintAt(ctx_, 15, 8, "\xAETYPE <F1> TO BEGIN PRINTING\xAF");
        frame::PrintAt(ctx_, 15, 42, "\xAETYPE <F2> TO TEST PRINT LABEL\xAF");
        frame::PrintAt(ctx_, 16, 8, "Type <ESC>ape to return to purchase order screen");
        frame::PrintAt(
            ctx_, 13, 43,
            frame::FormatWithTemplate("  \\         \\ \\         \\",
                                      {settings_.PrinterSetupCodes, settings_.PrinterCancelCodes}));
        std::string tabs;
        for (int k = 1; k <= frame::kMaxLabelsAcross; ++k)
            tabs += frame::FormatWithTemplate(" ### ", {settings_.TabPositions[k]});
        frame::PrintAt(ctx_, 14, 43, tabs);
        frame::PrintAt(ctx_, 12, 65, frame::FormatWithTemplate("##", {settings_.LabelsAcross}));
        ShowMarks();
        ShowLinesPerLabel();
    }

    // Option i is marked on row 5 + i. An unselected one is overwritten with eight blanks, the
    // width of "SELECTED", so that an earlier mark disappears.
    void ShowMarks() {
        for (int i = 1; i <= 5; ++i) {
            if (flags_[i] == 1) {
                frame::NormalColours(ctx_);
                frame::PrintAt(ctx_, 5 + i, 65, "SELECTED");
            } else {
                frame::SwappedColours(ctx_);
                frame::PrintAt(ctx_, 5 + i, 65, "        ");
            }
        }
        frame::NormalColours(ctx_);
    }

    void ShowLinesPerLabel() {
        frame::SwappedColours(ctx_);
        frame::PrintAt(ctx_, 11, 65, frame::FormatWithTemplate("##", {lines_}));
        frame::NormalColours(ctx_);
    }

    // Escape or an empty answer keeps the present value. A number below 1, or below the count of
    // selected lines, is asked again: with four lines selected, 3 is refused and 4 is taken.
    void AskLinesPerLabel() {
        for (;;) {
            frame::ClearRow23(ctx_);
            frame::Print(ctx_, "HOW MANY LINES PER LABEL ");
            const std::string answer = Ask(2);
            if (ctx_.field.EscapeFlag == 1 || answer.empty()) return;
            const double n = frame::ReadNumber(answer);
            if (n < 1 || n < SelectedLineCount()) continue;
            lines_ = static_cast<int>(n);
            ShowLinesPerLabel();
            return;
        }
    }

    // --- the printer ---

    void Send(std::string_view bytes) { frame::PrinterWrite(ctx_, kPrinterFile, bytes); }

    // The file number is closed before it is opened, so each use starts with a fresh LPT1 device
    // under that number.
    void OpenPrinter() {
        ctx_.files.close(kPrinterFile);
        ctx_.files.openDevice(kPrinterFile, "LPT1:");
    }

    void TestLabel() {
        OpenPrinter();
        // Closes the printer when the function is left, also when an error leaves it early.
        frame::CloseOnExit closer{ctx_.files, kPrinterFile};
        row_.printTestLabel(lines_);
    }

    // A row prints as soon as it is full.
    void AddLabel(const OrderLine& l) {
        // The flags are applied as the label is added, the lines per label when the row prints. A
        // row that is not yet full stays in the buffer.
        if (row_.add({l.StockNumber, l.Description1, l.Description2, l.ListPrice, l.SalePrice},
                     flags_))
            row_.printRow(lines_);
    }

    // Looks at the keyboard without waiting. Only the single character "/" counts, so a special
    // key or another letter does not stop the printing.
    bool StopTyped() {
        const platform::Key k = ctx_.con.pollKey();
        return k.size() == 1 && k[0] == '/';
    }

    // Prints n labels of line i; false when "/" stopped them.
    bool PrintLabels(int i, long n) {
        // A count below 1 prints nothing but returns true, so printing the entire order goes on
        // past lines without labels.
        if (n < 1) return true;
        frame::PrintAt(ctx_, 21, 53, "PRESS </> TO STOP PRINTING");
        bool stopped = false;
        for (long k = 1; k <= n; ++k) {
            AddLabel(ctx_.order.OrderLines[i]);
            // The key is looked at between labels but not after the last one: for 3 labels it is
            // polled after the first and the second. AllLines makes its own check between order
            // lines. Labels added before a stop remain in the buffer.
            if (k < n && StopTyped()) {
                stopped = true;
                break;
            }
        }
        frame::ClearRow21(ctx_);
        ShowBufferCount();
        return !stopped;
    }

    void ShowBufferCount() {
        frame::PrintAt(ctx_, 21, 1, "LABELS IN PRINTER BUFFER = ");
        frame::Print(ctx_, frame::FormatWithTemplate("#", {row_.count()}));
    }

    // --- the item screen ---

    void DrawItemScreen() {
        frame::NormalColours(ctx_);
        frame::ClearScreen(ctx_);
        frame::PrintAt(ctx_, 1, 1, "\xC9" + std::string(78, '\xCD') + "\xBB");
        for (int row = 2; row <= 19; ++row)
            frame::PrintAt(ctx_, row, 1, "\xBA" + std::string(78, ' ') + "\xBA");
        frame::PrintAt(ctx_, 20, 1, "\xC8" + std::string(78, '\xCD') + "\xBC");
        frame::SwappedColours(ctx_);
        frame::PrintAt(ctx_, 2, 2,
                       "LINE QTY. STOCK NO.    DESCRIPTION                      LIST PRICE SALE "
                       "PRICE ");
        frame::NormalColours(ctx_);
        const Order& order = ctx_.order;
        for (int r = 0; r < kItemsPerPage; ++r) {
            const int i = (page_ - 1) * kItemsPerPage + r + 1;
            if (i > order.LineCount) continue;
            const OrderLine& l = order.OrderLines[i];
            frame::PrintAt(ctx_, 3 + r, 2,
                           frame::FormatWithTemplate(
                               " ## #####  \\          \\ \\                 \\ \\        \\  "
                               "###,###.## ###,###.## ",
                               {i, l.LabelCount, l.StockNumber, l.Description1, l.Description2,
                                l.ListPrice, l.SalePrice}));
        }
        ShowBufferCount();
        frame::HighlightColours(ctx_);
        frame::PrintAt(ctx_, 22, 1,
                       "<PGUP> PRIOR SCREEN, <PGDN> NEXT SCREEN,  <HOME> FIRST SCREEN, <END> "
                       "LAST SCREEN");
        frame::NormalColours(ctx_);
    }

    // The setup codes go out once on entry and the buffer is emptied, so the session starts a new
    // row. On leaving, the part-filled row must be printed before the cancel codes, or its labels
    // would print after the printer had been reset; an empty line closes the output.
    void ItemScreen() {
        OpenPrinter();
        frame::CloseOnExit closer{ctx_.files, kPrinterFile};
        row_.sendSetupCodes();
        row_.clear();
        page_ = 1;
        DrawItemScreen();
        frame::FieldState& f = ctx_.field;
        for (;;) {
            frame::ClearRow23(ctx_);
            frame::Print(ctx_,
                         "TYPE <F1> TO SELECT STOCK ITEMS TO PRINT, <F2> TO PRINT ALL LABELS ON "
                         "ORDER");
            frame::ClearRow24(ctx_);
            frame::Print(ctx_, "MAKE SELECTION OR TYPE <ESC> TO EXIT ");
            Ask(2);
            if (f.EscapeFlag == 1) break;
            if (f.ExtendedKeyFlag != 1) continue;
            // The page keys stop at page 1 and at the last page. The page is remembered first so
            // the screen is redrawn only when it really changed.
            const int before = page_;
            if (frame::EndedByKey(f, key::Home)) page_ = 1;
            if (frame::EndedByKey(f, key::End)) page_ = kLastItemPage;
            if (frame::EndedByKey(f, key::PgUp) && page_ > 1) --page_;
            if (frame::EndedByKey(f, key::PgDn) && page_ < kLastItemPage) ++page_;
            if (page_ != before) DrawItemScreen();
            if (frame::EndedByKey(f, key::F1)) ChooseLine();
            if (frame::EndedByKey(f, key::F2)) AllLines();
        }
        // The flush.
        row_.printRow(lines_);
        row_.sendCancelCodes();
        Send(frame::PrinterLine(""));
    }

    // Needs F9 as confirmation; another key returns without printing. Each line prints its label
    // count with the fraction cut off, so 2.5 gives 2 labels.
    void AllLines() {
        frame::ClearRow23(ctx_);
        frame::Print(ctx_, "PRESS <F9> TO PRINT LABELS ON ENTIRE ORDER, <ESC> TO EXIT ");
        Ask(2);
        frame::FieldState& f = ctx_.field;
        if (f.EscapeFlag == 1 || !frame::EndedByKey(f, key::F9)) return;
        // A "/" seen inside PrintLabels ends the whole run, not just the current line. The second
        // check catches one typed between two lines.
        for (int i = 1; i <= ctx_.order.LineCount; ++i) {
            if (!PrintLabels(i, static_cast<long>(ctx_.order.OrderLines[i].LabelCount))) break;
            if (StopTyped()) break;
        }
    }

    // Works in two steps: the arrow keys move a highlighted stock number until Enter picks the
    // line, then the count is asked. Escape in either step returns to the item screen with nothing
    // printed.
    void ChooseLine() {
        const int first = (page_ - 1) * kItemsPerPage + 1;
        int last = first + kItemsPerPage - 1;
        int at = first;
        frame::FieldState& f = ctx_.field;
        // Uses the current value of the position, so the highlight has to be taken off before the
        // keys below change it. Otherwise the old row would stay highlighted.
        auto show = [&](bool reverse) {
            if (reverse) frame::SwappedColours(ctx_);
            const std::string& s = ctx_.order.OrderLines[at].StockNumber;
            frame::PrintAt(ctx_, 3 + at - first, 13, frame::StoreTextField(s, 12));
            frame::NormalColours(ctx_);
        };
        for (;;) {
            show(true);
            frame::ClearRow23(ctx_);
            Ask(1);
            show(false);
            if (f.EscapeFlag == 1) return;
            if (f.ExtendedKeyFlag != 1) break;  // Enter picks the line
            if (frame::EndedByKey(f, key::Up)) at = at == first ? last : at - 1;
            if (frame::EndedByKey(f, key::Down)) at = at == last ? first : at + 1;
            if (frame::EndedByKey(f, key::Home)) at = first;
            if (frame::EndedByKey(f, key::End)) at = last;
        }
        for (;;) {
            frame::ClearRow23(ctx_);
            frame::SwappedColours(ctx_);
            frame::Print(ctx_, "ENTER COUNT OF LABELS TO PRINT, <ENTER> FOR QUANTITY ORDERED ");
            frame::NormalColours(ctx_);
            const std::string typed = Ask(4);
            if (f.EscapeFlag == 1) return;
            // Enter alone takes the line's label count, which is the quantity ordered unless the
            // caller preset the counts.
            const double n =
                typed.empty() ? ctx_.order.OrderLines[at].LabelCount : frame::ReadNumber(typed);
            // Only a typed number below 1 is asked again. An empty answer on a line whose count is
            // 0 goes on, and PrintLabels then prints nothing.
            if (!typed.empty() && n < 1) continue;
            // The limit is applied before the cast, so a very large count becomes 99999.
            PrintLabels(at, static_cast<long>(n > 99999 ? 99999 : n));
            return;
        }
    }

    BuybookContext& ctx_;
    const frame::LabelSettings& settings_;
    frame::LabelLineFlags flags_ = frame::kAllLabelLines;
    int lines_;
    int page_ = 1;
    // Collects labels until a row across the page is full, and sends its bytes through Send.
    frame::LabelRowPrinter row_;
};

}  // namespace

// The settings are read before the counts are touched, so a failure there leaves the order's label
// counts as they were. The counts are written into the order in the context, where both item
// screen paths read them.
void RunOrderLabels(BuybookContext& ctx) {
    frame::ResumeAfterModuleCall(ctx, [&ctx] {
        // A missing or short LABEL.DAT, or settings that cannot be printed with, end the
        // module with their error.
        const frame::LabelSettings settings = frame::ReadLabelSettings(ctx.files, kLabelFile, 5);
        if (ctx.LabelCountsPreset == 0)
            for (int i = 1; i <= ctx.order.LineCount; ++i)
                ctx.order.OrderLines[i].LabelCount = ctx.order.OrderLines[i].QuantityOrdered;
        OrderLabelPrinter(ctx, settings).Run();
    });
}

}  // namespace buybook

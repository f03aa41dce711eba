#include "buybook/order_labels.h"

#include <array>
#include <string>
#include <vector>

#include "frame/data/label_settings.h"
#include "frame/text/number_text.h"
#include "frame/text/printed_line.h"
#include "frame/ui/error_handler.h"
#include "frame/ui/field_keys.h"
#include "frame/ui/prompts.h"
#include "frame/ui/screen_frame.h"
#include "platform/runtime_error.h"

namespace buybook {
namespace {

constexpr int kLabelFile = 3;
constexpr int kPrinterFile = 4;
constexpr int kItemsPerPage = 17;
constexpr int kLastItemPage = 5;
namespace key = frame::keys;

// Which lines a label carries, in their order on the label.
enum LabelLine { kStockNumber = 1, kDescription1, kDescription2, kListPrice, kSalePrice };

struct LabelText {
    LabelLine kind = kStockNumber;
    std::string text;
    float value = 0;
};

class OrderLabelPrinter {
  public:
    OrderLabelPrinter(BuybookContext& ctx, const frame::LabelSettings& settings)
        : ctx_(ctx), settings_(settings), lines_(settings.LinesPerLabel) {}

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
            if (n >= 1 && n <= 5 && n == static_cast<int>(n)) {
                int& flag = flags_[static_cast<int>(n)];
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

    int SelectedLineCount() const {
        int count = 0;
        for (int i = 1; i <= 5; ++i) count += flags_[i];
        return count;
    }

    void DrawOptionsScreen() {
        frame::NormalColours(ctx_);
        frame::ClearScreen(ctx_);
        frame::HighlightColours(ctx_);
        frame::PrintAt(ctx_, 2, 1, std::string(80, ' '));
        frame::PrintAt(ctx_, 2, 23, " ***** LABEL PRINTER UTILITY ***** ");
        frame::SwappedColours(ctx_);
        frame::PrintAt(ctx_, 3, 5, "\xC9" + std::string(70, '\xCD') + "\xBB");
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

    void BeginPrinting() {
        ctx_.files.close(kPrinterFile);
        ctx_.files.openDevice(kPrinterFile, "LPT1:");
        Send(frame::LabelCodeBytes(settings_.PrinterSetupCodes));
    }

    void EndPrinting() { ctx_.files.close(kPrinterFile); }

    frame::PrintedLine Line() {
        return frame::PrintedLine(
            [this](const std::string& line) { Send(frame::PrinterLine(line)); });
    }

    // Label `slot`'s text starts at its tab position; a text of the label before that
    // reached past it is followed by one blank instead.
    void AtTab(frame::PrintedLine& line, int slot) {
        const int tab = settings_.TabPositions[slot];
        if (line.column() > tab)
            line.text(" ");
        else
            line.at(tab);
    }

    void TestLabel() {
        BeginPrinting();
        frame::CloseOnExit closer{ctx_.files, kPrinterFile};
        frame::PrintedLine line = Line();
        for (const char* text : {"SAMPLE RUN", "CHECK ALIGNMENT", "POSITION LABELS"}) {
            for (int slot = 1; slot <= settings_.LabelsAcross; ++slot) {
                AtTab(line, slot);
                line.text(text);
            }
            line.end();
        }
        line.end();
        Send(frame::LabelCodeBytes(settings_.PrinterCancelCodes));
        for (int n = 4; n <= lines_; ++n) line.end();
    }

    void PrintRow() {
        frame::PrintedLine line = Line();
        const int count = SelectedLineCount();
        for (int i = 0; i < count; ++i) {
            for (int slot = 1; slot <= buffered_; ++slot) {
                const LabelText& t = buffer_[slot][i];
                AtTab(line, slot);
                if (t.kind == kListPrice) {
                    if (t.value != 0) line.format("LIST   $###,###.##", {t.value});
                } else if (t.kind == kSalePrice) {
                    if (t.value != 0) line.format("SALE   $###,###.##", {t.value});
                } else {
                    line.text(t.text);
                }
            }
            line.end();
        }
        for (int n = count + 1; n <= lines_; ++n) line.end();
        buffered_ = 0;
    }

    void AddLabel(const OrderLine& l) {
        std::vector<LabelText>& slot = buffer_[++buffered_];
        slot.clear();
        for (int i = 1; i <= 5; ++i) {
            if (flags_[i] != 1) continue;
            LabelText t;
            t.kind = static_cast<LabelLine>(i);
            if (i == kStockNumber) t.text = l.StockNumber;
            if (i == kDescription1) t.text = l.Description1;
            if (i == kDescription2) t.text = l.Description2;
            if (i == kListPrice) t.value = l.ListPrice;
            if (i == kSalePrice) t.value = l.SalePrice;
            slot.push_back(t);
        }
        if (buffered_ == settings_.LabelsAcross) PrintRow();
    }

    bool StopTyped() {
        const platform::Key k = ctx_.con.pollKey();
        return k.size() == 1 && k[0] == '/';
    }

    // Prints n labels of line i; false when "/" stopped them.
    bool PrintLabels(int i, long n) {
        if (n < 1) return true;
        frame::PrintAt(ctx_, 21, 53, "PRESS </> TO STOP PRINTING");
        bool stopped = false;
        for (long k = 1; k <= n; ++k) {
            AddLabel(ctx_.order.OrderLines[i]);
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
        frame::Print(ctx_, frame::FormatWithTemplate("#", {buffered_}));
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

    void ItemScreen() {
        BeginPrinting();
        frame::CloseOnExit closer{ctx_.files, kPrinterFile};
        buffered_ = 0;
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
        if (buffered_ > 0) PrintRow();
        Send(frame::LabelCodeBytes(settings_.PrinterCancelCodes));
        Line().end();
    }

    void AllLines() {
        frame::ClearRow23(ctx_);
        frame::Print(ctx_, "PRESS <F9> TO PRINT LABELS ON ENTIRE ORDER, <ESC> TO EXIT ");
        Ask(2);
        frame::FieldState& f = ctx_.field;
        if (f.EscapeFlag == 1 || !frame::EndedByKey(f, key::F9)) return;
        for (int i = 1; i <= ctx_.order.LineCount; ++i) {
            if (!PrintLabels(i, static_cast<long>(ctx_.order.OrderLines[i].LabelCount))) break;
            if (StopTyped()) break;
        }
    }

    void ChooseLine() {
        const int first = (page_ - 1) * kItemsPerPage + 1;
        int last = first + kItemsPerPage - 1;
        int at = first;
        frame::FieldState& f = ctx_.field;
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
            const double n =
                typed.empty() ? ctx_.order.OrderLines[at].LabelCount : frame::ReadNumber(typed);
            if (!typed.empty() && n < 1) continue;
            PrintLabels(at, static_cast<long>(n > 99999 ? 99999 : n));
            return;
        }
    }

    BuybookContext& ctx_;
    const frame::LabelSettings& settings_;
    std::array<int, 6> flags_{0, 1, 1, 1, 1, 1};
    int lines_;
    int page_ = 1;
    std::array<std::vector<LabelText>, frame::kMaxLabelsAcross + 1> buffer_{};
    int buffered_ = 0;
};

}  // namespace

void RunOrderLabels(BuybookContext& ctx) {
    frame::ResumeAfterModuleCall(ctx, [&ctx] {
        const frame::LabelSettings settings = frame::ReadLabelSettings(ctx.files, kLabelFile, 5);
        // Settings that cannot be printed with end the module like a missing file.
        if (!frame::LabelSettingsProblem(settings).empty()) throw platform::RunTimeError(5);
        if (ctx.LabelCountsPreset == 0)
            for (int i = 1; i <= ctx.order.LineCount; ++i)
                ctx.order.OrderLines[i].LabelCount = ctx.order.OrderLines[i].QuantityOrdered;
        OrderLabelPrinter(ctx, settings).Run();
    });
}

}  // namespace buybook

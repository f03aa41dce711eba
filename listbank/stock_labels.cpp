#include "listbank/stock_labels.h"

#include <array>
#include <memory>
#include <string>

#include "frame/data/label_rows.h"
#include "frame/data/label_settings.h"
#include "frame/data/stock_index.h"
#include "frame/text/number_text.h"
#include "frame/ui/field_keys.h"
#include "frame/ui/prompts.h"
#include "frame/ui/screen_frame.h"
#include "listbank/report_engine.h"

namespace listbank {
namespace {

constexpr int kLabelFile = 4;
constexpr int kMarkColumn = 65;
// The stock labels' prices at their widths; descriptions cut to 16 characters for narrow
// labels in condensed print; every slot of a short row still moves to its tab position.
frame::LabelStyle StockLabelStyle(const frame::LabelSettings& settings) {
    frame::LabelStyle style;
    style.listPriceTemplate = "LIST  $##,###.##";
    style.salePriceTemplate = "SALE  $##,###.##";
    const std::string& codes = settings.PrinterSetupCodes;
    const bool narrow = settings.LabelsAcross >= 2 && codes.size() >= 4 &&
                        codes.substr(0, 4) == "\\015" &&
                        settings.TabPositions[2] - settings.TabPositions[1] < 18;
    if (narrow) style.descriptionWidth = 16;
    style.blankSlotsToTab = true;
    return style;
}

class LabelPrinter {
  public:
    LabelPrinter(ReportContext& rc, const frame::LabelSettings& settings)
        : rc_(rc),
          settings_(settings),
          lines_(settings.LinesPerLabel),
          row_(settings, StockLabelStyle(settings),
               [this](std::string_view bytes) { printer_->Raw(bytes); }) {}

    void Run() {
        DrawMainScreen();
        frame::FieldState& f = rc_.field;
        for (;;) {
            frame::ClearRow23(rc_);
            frame::Print(rc_,
                         "SELECTION (1-11) (selecting lines 6-10 disables/enables selections) ");
            const std::string typed = AskPlain(2);
            if (f.EscapeFlag == 1) return;
            if (f.ExtendedKeyFlag == 1) {
                if (frame::EndedByKey(f, frame::keys::F1)) {
                    PrintRun();
                    DrawMainScreen();
                } else if (frame::EndedByKey(f, frame::keys::F2)) {
                    TestLabel();
                } else {
                    frame::Beep(rc_);
                }
                continue;
            }
            const double n = frame::ReadNumber(typed);
            if (n >= 1 && n <= 5 && n == static_cast<int>(n)) {
                option_ = static_cast<int>(n);
                ShowOptionMarks();
            } else if (n >= 6 && n <= 10 && n == static_cast<int>(n)) {
                int& flag = flags_[static_cast<int>(n) - 5];
                flag = 1 - flag;
                ShowLineMarks();
                if (lines_ < EnabledLineCount()) {
                    lines_ = EnabledLineCount();
                    ShowValues();
                }
            } else if (n == 11) {
                AskLinesPerLabel();
            } else {
                frame::Beep(rc_);
            }
        }
    }

  private:
    std::string AskPlain(int length) {
        return frame::AskTextWith(rc_, length, frame::FieldEditorOptions{});
    }

    int EnabledLineCount() const { return frame::SelectedLabelLines(flags_); }

    void DrawMainScreen() {
        frame::NormalColours(rc_);
        frame::ClearScreen(rc_);
        frame::HighlightColours(rc_);
        frame::PrintAt(rc_, 2, 1, std::string(80, ' '));
        frame::PrintAt(rc_, 2, 23, " ***** LABEL PRINTER UTILITY ***** ");
        frame::NormalColours(rc_);
        std::string top = "\xC9" + std::string(69, '\xCD') + "\xBB";
        top.replace(28, 16, " SEARCH OPTIONS ");
        frame::PrintAt(rc_, 3, 5, top);
        for (int row = 4; row <= 20; ++row)
            frame::PrintAt(rc_, row, 5,
                           row == 10 ? "\xCC" + std::string(69, '\xCD') + "\xB9"
                                     : "\xBA" + std::string(69, ' ') + "\xBA");
        frame::PrintAt(rc_, 21, 5, "\xC8" + std::string(69, '\xCD') + "\xBC");
        static const char* const kTexts[] = {
            "<1> = PRINT LABELS FROM YOUR SELECTION",
            "<2> = PRINT LABELS SELECTED BY STOCK NUMBER PREFIX",
            "<3> = PRINT BY ORDER DATE",
            "<4> = PRINT BY VENDOR NAME",
            "<5> = PRINT LABELS ON ENTIRE INVENTORY WITH COUNT OPTION",
            nullptr,
            "<6> = PRINT STOCK NUMBER",
            "<7> = PRINT FIRST DESCRIPTION LINE",
            "<8> = PRINT SECOND DESCRIPTION LINE",
            "<9> = PRINT RETAIL PRICE",
            "<10> = PRINT SALE PRICE",
            "<11> = LINES PER LABEL             (DEFAULT = 6)",
            "TOTAL LABELS ACROSS PAGE",
            "PRINTER SETUP/CANCEL CODES",
            "TABS POSITIONS",
        };
        for (int row = 5; row <= 19; ++row)
            if (kTexts[row - 5]) frame::PrintAt(rc_, row, 8, kTexts[row - 5]);
        frame::PrintAt(rc_, 20, 8, "\xAETYPE <F1> TO BEGIN PRINTING\xAF");
        frame::PrintAt(rc_, 20, 42, "\xAETYPE <F2> TO TEST PRINT LABEL\xAF");
        frame::PrintAt(rc_, 5, kMarkColumn, "SELECTED");
        ShowLineMarks();
        ShowValues();
        frame::PrintAt(
            rc_, 18, 43,
            frame::FormatWithTemplate("  \\         \\ \\         \\",
                                      {settings_.PrinterSetupCodes, settings_.PrinterCancelCodes}));
        std::string tabs;
        for (int k = 1; k <= frame::kMaxLabelsAcross; ++k)
            tabs += frame::FormatWithTemplate(" ### ", {settings_.TabPositions[k]});
        frame::PrintAt(rc_, 19, 43, tabs);
    }

    void Mark(int row, bool selected) {
        if (selected) {
            frame::NormalColours(rc_);
            frame::PrintAt(rc_, row, kMarkColumn, "SELECTED");
        } else {
            frame::SwappedColours(rc_);
            frame::PrintAt(rc_, row, kMarkColumn, "        ");
        }
        frame::NormalColours(rc_);
    }

    void ShowOptionMarks() {
        for (int k = 1; k <= 5; ++k) Mark(4 + k, k == option_);
    }

    void ShowLineMarks() {
        for (int i = 1; i <= 5; ++i) Mark(10 + i, flags_[i] == 1);
    }

    void ShowValues() {
        frame::PrintAt(rc_, 16, kMarkColumn, frame::FormatWithTemplate("##", {lines_}));
        frame::PrintAt(rc_, 17, kMarkColumn,
                       frame::FormatWithTemplate("##", {settings_.LabelsAcross}));
    }

    void AskLinesPerLabel() {
        for (;;) {
            frame::ClearRow23(rc_);
            frame::Print(rc_, "HOW MANY LINES PER LABEL ");
            const std::string answer = AskPlain(2);
            if (rc_.field.EscapeFlag == 1 || answer.empty()) return;
            const double n = frame::ReadNumber(answer);
            if (n < 1 || n < EnabledLineCount() || n > 99) continue;
            lines_ = static_cast<int>(n);
            if (lines_ < EnabledLineCount()) lines_ = EnabledLineCount();
            ShowValues();
            return;
        }
    }

    // The printer for one print run or test label, in 132 columns.
    void OpenPrinter() {
        printer_ = std::make_unique<PrinterSink>(rc_);
        printer_->SetWidth(132);
    }

    void ClosePrinter() {
        printer_->SetWidth(80);
        printer_.reset();
    }

    void TestLabel() {
        OpenPrinter();
        row_.printTestLabel(lines_);
        ClosePrinter();
    }

    // --- the print run ---

    void ShowBufferCount() {
        frame::PrintAt(rc_, 12, 9, "LABELS IN PRINTER BUFFER = ");
        frame::Print(rc_, frame::FormatWithTemplate("#", {row_.count()}));
    }

    void DrawSelectionsScreen() {
        frame::NormalColours(rc_);
        frame::ClearScreen(rc_);
        std::string top = "\xC9" + std::string(69, '\xCD') + "\xBB";
        top.replace(26, 18, " LABEL SELECTIONS ");
        frame::PrintAt(rc_, 3, 5, top);
        for (int row = 4; row <= 12; ++row)
            frame::PrintAt(rc_, row, 5, "\xBA" + std::string(69, ' ') + "\xBA");
        frame::PrintAt(rc_, 13, 5, "\xC8" + std::string(69, '\xCD') + "\xBC");
        const char* captions[] = {
            "STOCK NUMBER",       "DESCRIPTION LINE 1",
            "DESCRIPTION LINE 2", option_ == 3 ? "QUANTITY ON ORDER" : "QUANTITY ON HAND",
            "RETAIL PRICE",       "SALE PRICE"};
        for (int i = 0; i < 6; ++i) frame::PrintAt(rc_, 5 + i, 9, captions[i]);
        ShowBufferCount();
    }

    // Adds the current item to the row. A full row waits for the next label or the end of
    // the run when "/" was typed at it; false then (the item's other labels are dropped).
    bool AddLabel() {
        if (row_.full()) row_.printRow(lines_);
        const frame::StockRecord& s = rc_.stockState.stock;
        if (row_.add({rc_.stockState.StockNumber, s.Description1, s.Description2, s.RetailPrice,
                      s.SalePrice},
                     flags_)) {
            if (StopKeyPressed(rc_, '/')) return false;
            row_.printRow(lines_);
        }
        return true;
    }

    enum class ItemAnswer { Done, Escape };

    ItemAnswer LabelsForItem() {
        const frame::StockRecord& s = rc_.stockState.stock;
        const float quantity = option_ == 3 ? s.QuantityOnOrder : OnHand(s);
        frame::PrintAt(rc_, 5, 35, frame::StoreTextField(rc_.stockState.StockNumber, 12));
        frame::PrintAt(rc_, 6, 35, frame::StoreTextField(s.Description1, 19));
        frame::PrintAt(rc_, 7, 35, frame::StoreTextField(s.Description2, 19));
        frame::PrintAt(rc_, 8, 35, frame::FormatWithTemplate("      ##,###", {quantity}));
        frame::PrintAt(rc_, 9, 35,
                       frame::FormatWithTemplate("LIST PRICE  ###,###.##", {s.RetailPrice}));
        frame::PrintAt(rc_, 10, 35,
                       frame::FormatWithTemplate("SALE PRICE  ###,###.##", {s.SalePrice}));
        frame::ClearRow23(rc_);
        frame::Print(rc_, frame::FormatWithTemplate(
                              "Press <F9> to print #### labels (QUANTITY DISPLAYED),", {quantity}));
        frame::ClearRow24(rc_);
        frame::Print(rc_, "Enter your own quantity, type <ENTER> to skip, or <ESC>ape if done ");
        const std::string typed = AskPlain(3);
        frame::FieldState& f = rc_.field;
        if (f.EscapeFlag == 1) return ItemAnswer::Escape;
        double count = 0;
        if (f.ExtendedKeyFlag == 1) {
            if (frame::EndedByKey(f, frame::keys::F9)) count = quantity;
        } else {
            count = frame::ReadNumber(typed);
        }
        if (count >= 1) {
            frame::PrintAt(rc_, 19, 1, "PRESS </> TO STOP PRINTING");
            const long n = static_cast<long>(count > 99999 ? 99999 : count);
            for (long k = 1; k <= n; ++k) {
                if (!AddLabel()) break;
                if (StopKeyPressed(rc_, '/')) break;
            }
            frame::PrintAt(rc_, 19, 1, std::string(79, ' '));
            ShowBufferCount();
        }
        return ItemAnswer::Done;
    }

    // The question of options 1 to 4 on row 23; false after Esc.
    bool AskText(const char* prompt, int length, std::string& text) {
        for (;;) {
            frame::ClearRow23(rc_);
            frame::Print(rc_, prompt);
            text = AskPlain(length);
            if (rc_.field.EscapeFlag == 1) return false;
            if (!text.empty()) return true;
        }
    }

    void PrintRun() {
        row_.clear();
        OpenPrinter();
        row_.sendSetupCodes();
        DrawSelectionsScreen();
        std::string text;
        if (option_ == 1) {
            for (;;) {
                if (!AskText("ENTER STOCK NUMBER ", 12, text)) break;
                rc_.search.StockNumberKey = frame::PadStockNumber(text);
                frame::FindStockNumber(rc_);
                if (rc_.search.StockFoundFlag == 0) {
                    frame::Beep(rc_);
                    frame::PrintAt(rc_, 19, 1, "ITEM NOT IN LISTING");
                    continue;
                }
                frame::PrintAt(rc_, 19, 1, std::string(19, ' '));
                ReadItem(rc_, rc_.stockState.StockRecordNumber);
                LabelsForItem();
            }
        } else if (option_ >= 2 && option_ <= 4) {
            static const char* const kPrompts[] = {"ENTER STOCK NUMBER PREFIX ",
                                                   "ENTER ORDER DATE FOR SEARCH ",
                                                   "ENTER VENDOR NAME FOR SEARCH "};
            static const int kLengths[] = {12, 8, 6};
            while (AskText(kPrompts[option_ - 2], kLengths[option_ - 2], text)) {
                auto items = MakeItemSource(rc_);
                while (items->Next()) {
                    if (items->Record() <= 0) continue;
                    ReadItem(rc_, items->Record());
                    const frame::StockRecord& s = rc_.stockState.stock;
                    const std::string& field = option_ == 2   ? rc_.stockState.StockNumber
                                               : option_ == 3 ? s.LastOrderDate
                                                              : s.VendorName;
                    if (!BeginsWith(field, text)) continue;
                    if (LabelsForItem() == ItemAnswer::Escape) break;
                }
            }
        } else {
            auto items = MakeItemSource(rc_);
            while (items->Next()) {
                if (items->Record() <= 0) continue;
                ReadItem(rc_, items->Record());
                if (LabelsForItem() == ItemAnswer::Escape) break;
            }
        }
        row_.printRow(lines_);
        row_.sendCancelCodes();
        printer_->SetWidth(80);
        printer_->EmptyLine();
        printer_.reset();
    }

    ReportContext& rc_;
    const frame::LabelSettings& settings_;
    int option_ = 1;
    frame::LabelLineFlags flags_ = frame::kAllLabelLines;
    int lines_;
    std::unique_ptr<PrinterSink> printer_;
    frame::LabelRowPrinter row_;
};

}  // namespace

void StockLabelPrinter(ReportContext& rc) {
    // A missing or short LABEL.DAT, or settings that cannot be printed with, end the report
    // with their error.
    const frame::LabelSettings settings = frame::ReadLabelSettings(rc.files, kLabelFile, 3);
    LabelPrinter(rc, settings).Run();
}

}  // namespace listbank

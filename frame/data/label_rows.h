#pragma once
// Label rows as every program that prints labels prints them: the labels collected for one
// row across the page, each label's lines starting at its tab position of LABEL.DAT, and
// the printer codes of LABEL.DAT around them. What the programs print differently (the
// price texts, shortened descriptions, the slots of a short row, the test label's end) is
// given as a LabelStyle; when a full row prints is the caller's to decide.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/data/label_settings.h"

namespace frame {

class PrintedLine;

// The lines a label can carry, in their order on the label.
enum LabelLine {
    kLabelStockNumber = 1,
    kLabelDescription1,
    kLabelDescription2,
    kLabelListPrice,
    kLabelSalePrice
};
constexpr int kLabelLineKinds = 5;

// Which lines the labels carry, by LabelLine: 1 prints the line, 0 leaves it off.
using LabelLineFlags = std::array<int, kLabelLineKinds + 1>;
constexpr LabelLineFlags kAllLabelLines{0, 1, 1, 1, 1, 1};
int SelectedLabelLines(const LabelLineFlags& flags);

// What one label can show.
struct LabelItem {
    std::string StockNumber;
    std::string Description1;
    std::string Description2;
    float ListPrice = 0;
    float SalePrice = 0;
};

struct LabelStyle {
    // The price lines, each printed only for a price other than 0.
    std::string listPriceTemplate;
    std::string salePriceTemplate;
    // Descriptions cut to this many characters; 0 prints them whole.
    size_t descriptionWidth = 0;
    // The slots of a row that has fewer labels than labels across still move the printer
    // to their tab positions (blanks up to each).
    bool blankSlotsToTab = false;
    // The test label's three lines are followed by an empty line before the cancel codes.
    bool emptyLineAfterTestLines = false;
};

class LabelRowPrinter {
  public:
    // Takes the bytes for the printer as they are: the codes, each finished line with its
    // line end.
    using Send = std::function<void(std::string_view bytes)>;

    LabelRowPrinter(const LabelSettings& settings, LabelStyle style, Send send);

    void sendSetupCodes();
    void sendCancelCodes();

    // Adds a label carrying the selected lines of `item`; true when the row is full then.
    bool add(const LabelItem& item, const LabelLineFlags& flags);
    int count() const { return count_; }
    bool full() const { return count_ >= settings_.LabelsAcross; }
    void clear() { count_ = 0; }

    // Prints the labels of the row and empties it: for each selected line one printer line
    // with every label's text at its tab position, then empty lines up to linesPerLabel. A
    // text reaching past the next label's tab position is followed by one blank on the
    // same line, so that no label spills onto the next line. An empty row prints nothing.
    void printRow(int linesPerLabel);

    // The alignment test: the set-up codes; "SAMPLE RUN", "CHECK ALIGNMENT" and "POSITION
    // LABELS" at every tab position of the labels across; the cancel codes; empty lines up
    // to linesPerLabel when it is above 3.
    void printTestLabel(int linesPerLabel);

  private:
    struct LabelText {
        LabelLine kind = kLabelStockNumber;
        std::string text;
        float value = 0;
    };

    PrintedLine line();
    void atTab(PrintedLine& line, int slot) const;

    const LabelSettings& settings_;
    LabelStyle style_;
    Send send_;
    std::array<std::vector<LabelText>, kMaxLabelsAcross + 1> slots_{};
    int count_ = 0;
};

}  // namespace frame

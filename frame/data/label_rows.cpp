/*
 * Gathers labels into the slots of one row and prints them side by side, line by line, through the
 * send function. The caller adds items until add returns true, then calls printRow, which empties
 * the row for the next labels. A last row that is only partly filled needs its own printRow call.
 */
#include "frame/data/label_rows.h"

#include <utility>

#include "frame/text/printed_line.h"

namespace frame {

int SelectedLabelLines(const LabelLineFlags& flags) {
    int count = 0;
    for (int i = 1; i <= kLabelLineKinds; ++i) count += flags[i] == 1;
    return count;
}

LabelRowPrinter::LabelRowPrinter(const LabelSettings& settings, LabelStyle style, Send send)
    : settings_(settings), style_(std::move(style)), send_(std::move(send)) {}

void LabelRowPrinter::sendSetupCodes() { send_(LabelCodeBytes(settings_.PrinterSetupCodes)); }

void LabelRowPrinter::sendCancelCodes() { send_(LabelCodeBytes(settings_.PrinterCancelCodes)); }

PrintedLine LabelRowPrinter::line() {
    // The callback holds this printer's address, so the line must not outlive the printer.
    return PrintedLine([this](const std::string& text) { send_(PrinterLine(text)); });
}

void LabelRowPrinter::atTab(PrintedLine& line, int slot) const {
    const int tab = settings_.TabPositions[slot];
    // Text that has already run past the tab gets one space, which keeps neighbouring labels
    // apart.
    if (line.column() > tab)
        line.text(" ");
    else
        line.at(tab);
}

bool LabelRowPrinter::add(const LabelItem& item, const LabelLineFlags& flags) {
    // A full row that was kept waiting is the caller's to print first; a label beyond
    // the slots is never stored.
    if (full()) return true;
    std::vector<LabelText>& slot = slots_[++count_];
    // printRow resets only the count, so the slot may still hold lines of an earlier row.
    slot.clear();
    for (int i = 1; i <= kLabelLineKinds; ++i) {
        // Unselected kinds leave no gap; the lines after them move up.
        if (flags[i] != 1) continue;
        LabelText t;
        t.kind = static_cast<LabelLine>(i);
        if (i == kLabelStockNumber) t.text = item.StockNumber;
        if (i == kLabelDescription1) t.text = item.Description1;
        if (i == kLabelDescription2) t.text = item.Description2;
        if (i == kLabelListPrice) t.value = item.ListPrice;
        if (i == kLabelSalePrice) t.value = item.SalePrice;
        slot.push_back(t);
    }
    return full();
}

void LabelRowPrinter::printRow(int linesPerLabel) {
    if (count_ < 1) return;
    PrintedLine out = line();
    // With three labels across and one filled, this is 3 or 1, depending on whether the style also
    // tabs over blank slots.
    const int slotsToTab = style_.blankSlotsToTab ? settings_.LabelsAcross : count_;
    // The first label sets the number of lines for the whole row, so all labels of a row should be
    // added with the same flags.
    const size_t lines = slots_[1].size();
    for (size_t i = 0; i < lines; ++i) {
        for (int slot = 1; slot <= slotsToTab; ++slot) {
            atTab(out, slot);
            if (slot > count_ || i >= slots_[slot].size()) continue;
            const LabelText& t = slots_[slot][i];
            switch (t.kind) {
                case kLabelListPrice:
                    // A zero price prints nothing but keeps its line, so the lines below stay in
                    // place.
                    if (t.value != 0) out.format(style_.listPriceTemplate, {t.value});
                    break;
                case kLabelSalePrice:
                    if (t.value != 0) out.format(style_.salePriceTemplate, {t.value});
                    break;
                case kLabelDescription1:
                case kLabelDescription2:
                    out.text(style_.descriptionWidth > 0 ? t.text.substr(0, style_.descriptionWidth)
                                                         : t.text);
                    break;
                default:
                    out.text(t.text);
                    break;
            }
        }
        out.end();
    }
    // Feeds to the next label: 4 printed lines on a 6-line label add 2 empty ones.
    for (int n = static_cast<int>(lines) + 1; n <= linesPerLabel; ++n) out.end();
    count_ = 0;
}

void LabelRowPrinter::printTestLabel(int linesPerLabel) {
    sendSetupCodes();
    PrintedLine out = line();
    for (const char* text : {"SAMPLE RUN", "CHECK ALIGNMENT", "POSITION LABELS"}) {
        for (int slot = 1; slot <= settings_.LabelsAcross; ++slot) {
            atTab(out, slot);
            out.text(text);
        }
        out.end();
    }
    if (style_.emptyLineAfterTestLines) out.end();
    sendCancelCodes();
    // Counting starts at 4 because three test lines are out; the style's optional empty line is
    // not counted.
    for (int n = 4; n <= linesPerLabel; ++n) out.end();
}

}  // namespace frame

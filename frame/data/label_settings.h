#pragma once
// LABEL.DAT, the label printer's settings, read the same way by every program that
// prints labels: lines per label, set-up and cancel codes, labels across, six tabs.
#include <array>
#include <string>
#include <string_view>

namespace frame {

class DataStore;

constexpr int kMaxLabelsAcross = 6;

struct LabelSettings {
    int LinesPerLabel = 5;
    std::string PrinterSetupCodes;   // up to two codes "\nnn" at characters 1-4 and 5-8
    std::string PrinterCancelCodes;  // the same form, sent after printing
    int LabelsAcross = 1;            // 1..6
    std::array<int, kMaxLabelsAcross + 1> TabPositions{};  // 1..6, never below 1
};

// Reads LABEL.DAT on fileNumber and closes it: a text item (lines per label, by its
// number rounded; outside lowestLinesPerLabel..60 it becomes 5), a text item (set-up
// codes), a whole line (cancel codes), a whole line (labels across, by its number) and
// six number items (tab positions, rounded; below 1 they count as 1). A missing file
// raises 53, a short one 62; settings that cannot be printed with (labels across not a
// whole number 1..6, a printer code above 255) raise 5, as a module call reports them.
LabelSettings ReadLabelSettings(DataStore& files, int fileNumber, int lowestLinesPerLabel);

// The bytes of a code text: at characters 1 and 5, a backslash followed by exactly
// three digits gives the byte of that value; anything else gives nothing. A value above
// 255 is no byte: it raises 5.
std::string LabelCodeBytes(std::string_view codes);

}  // namespace frame

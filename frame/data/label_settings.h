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
    int LabelsAcross = 0;            // 0 when the line holds no whole number 1..6
    std::array<int, kMaxLabelsAcross + 1> TabPositions{};  // 1..6, never below 1
};

// Reads LABEL.DAT on fileNumber and closes it: a text item (lines per label, by its
// number rounded; outside lowestLinesPerLabel..60 it becomes 5), a text item (set-up
// codes), a whole line (cancel codes), a whole line (labels across, by its number) and
// six number items (tab positions, rounded; below 1 they count as 1). A missing file
// raises 53, a short one 62.
LabelSettings ReadLabelSettings(DataStore& files, int fileNumber, int lowestLinesPerLabel);

// The message for settings that cannot be printed with, "" when they can.
std::string LabelSettingsProblem(const LabelSettings& settings);

// The bytes of a code text: at characters 1 and 5, a backslash followed by exactly
// three digits of a value 0..255 gives that byte; anything else gives nothing.
std::string LabelCodeBytes(std::string_view codes);

}  // namespace frame

#include "frame/data/label_settings.h"

#include <cctype>
#include <cmath>

#include "frame/store/data_store.h"
#include "frame/text/number_text.h"
#include "platform/runtime_error.h"

namespace frame {
namespace {

constexpr std::string_view kLabelFileName = "LABEL.DAT";
constexpr int kMostLinesPerLabel = 60;

// The value as a whole number when it is one within the int16 range, else nullopt-like 0
// with ok false; halves round to even as the integer conversion does.
bool WholeNumber(double value, int& out) {
    if (!(std::fabs(value) < 32767.5)) return false;
    out = RoundToInteger(value);
    return true;
}

}  // namespace

LabelSettings ReadLabelSettings(DataStore& files, int fileNumber, int lowestLinesPerLabel) {
    SequentialFile& in =
        files.openSequential(fileNumber, kLabelFileName, SequentialFile::Mode::Input);
    CloseOnExit guard{files, fileNumber};
    LabelSettings s;
    int lines = 0;
    if (!WholeNumber(ReadNumber(in.readItem()), lines) || lines < lowestLinesPerLabel ||
        lines > kMostLinesPerLabel)
        lines = 5;
    s.LinesPerLabel = lines;
    s.PrinterSetupCodes = in.readItem();
    s.PrinterCancelCodes = in.readWholeLine();
    int across = 0;
    double acrossValue = ReadNumber(in.readWholeLine());
    const bool acrossUsable = WholeNumber(acrossValue, across) && across == acrossValue &&
                              across >= 1 && across <= kMaxLabelsAcross;
    for (int k = 1; k <= kMaxLabelsAcross; ++k) {
        double value = in.readNumberItem();
        int tab = 1;
        if (!WholeNumber(value, tab)) tab = value > 0 ? 32767 : 1;
        s.TabPositions[k] = tab < 1 ? 1 : tab;
    }
    // Checked once the whole file is read, so that a short file still reports 62; more
    // labels than the row has slots, or a code no byte holds, cannot be printed with.
    if (!acrossUsable) throw platform::RunTimeError(platform::err::IllegalFunctionCall);
    s.LabelsAcross = across;
    LabelCodeBytes(s.PrinterSetupCodes);
    LabelCodeBytes(s.PrinterCancelCodes);
    return s;
}

std::string LabelCodeBytes(std::string_view codes) {
    std::string bytes;
    for (size_t start : {size_t{0}, size_t{4}}) {
        if (codes.size() < start + 4 || codes[start] != '\\') continue;
        int value = 0;
        bool digits = true;
        for (size_t i = start + 1; i < start + 4; ++i) {
            if (!std::isdigit(static_cast<unsigned char>(codes[i]))) digits = false;
            value = value * 10 + (codes[i] - '0');
        }
        if (!digits) continue;
        if (value > 255) throw platform::RunTimeError(platform::err::IllegalFunctionCall);
        bytes += static_cast<char>(value);
    }
    return bytes;
}

}  // namespace frame

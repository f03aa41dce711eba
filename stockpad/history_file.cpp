/*
 * Converts an item's monthly sales between the twelve-slot structure and its fixed-width file
 * record, and works out which month each slot stands for. Packing and unpacking share one field
 * layout, so both directions agree on the columns. Read and Write work on a history file that is
 * already open; Load and Save open it for a single record and close it again. The month labels
 * come from the date text alone and touch no file.
 */
#include "stockpad/history_file.h"

#include "frame/store/data_store.h"
#include "frame/store/record_layout.h"
#include "frame/text/number_text.h"

namespace stockpad {

using frame::CloseOnExit;

namespace {

// Characters from..from+count-1 (1-based) of a text, read as a number.
int ReadDigits(std::string_view text, size_t from, size_t count) {
    // substr throws when its start lies past the end, so a text too short to reach from gives 0
    // instead.
    if (text.size() < from) return 0;
    return static_cast<int>(frame::ReadNumber(text.substr(from - 1, count)));
}

// Twelve months of 6, the last closed month first.
constexpr auto kHistoryFields = [] {
    // Slot m starts at column 1 + 6 * (m - 1): slot 1 fills 1..6 and slot 12 fills 67..72, the end
    // of the record.
    std::array<frame::RecordField<SalesHistoryRecord>, kHistoryMonths> fields{};
    for (int m = 1; m <= kHistoryMonths; ++m)
        fields[m - 1] = frame::Element<&SalesHistoryRecord::MonthQuantitySold>(
            m, 1 + kMonthQuantityWidth * (m - 1), kMonthQuantityWidth);
    return fields;
}();
constexpr frame::RecordLayout<SalesHistoryRecord> kHistoryLayout{kSalesHistoryRecordLength,
                                                                 kHistoryFields};

}  // namespace

std::string PackSalesHistory(const SalesHistoryRecord& h) {
    return frame::PackRecord(kHistoryLayout, h);
}

SalesHistoryRecord UnpackSalesHistory(std::string_view record) {
    return frame::UnpackRecord(kHistoryLayout, record);
}

void ClearSalesHistory(SalesHistoryRecord& h) { h = SalesHistoryRecord{}; }

float MonthQuantityValue(std::string_view text) { return frame::ReadSingle(text); }

HistoryMonthLabels ComputeHistoryMonthLabels(
    std::string_view programDate, const std::array<std::string, kHistoryMonths + 1>& monthNames) {
    HistoryMonthLabels labels;
    int month = ReadDigits(programDate, 1, 2);
    int year = ReadDigits(programDate, 7, 2);
    for (int i = 1; i <= kHistoryMonths; ++i) {
        // Stepping back before storing makes slot 1 the previous month: from 02/10/00 slot 1 is
        // month 1 of 00 and slot 2 is month 12 of 99.
        --month;
        if (month < 1) {
            month = 12;
            // Two-digit years: the year before 00 is 99.
            year = year > 0 ? year - 1 : 99;
        }
        // A date with a month outside 1..12 gives no name rather than a wrong one.
        labels[i].month = month >= 1 && month <= 12 ? monthNames[month] : std::string();
        labels[i].year = static_cast<int16_t>(year);
    }
    return labels;
}

void OpenSalesHistoryFile(frame::DataStore& files) {
    files.openRandom(kSalesHistoryFile, kSalesHistoryFileName, kSalesHistoryRecordLength);
}

SalesHistoryRecord ReadSalesHistory(frame::DataStore& files, int32_t record) {
    return UnpackSalesHistory(files.random(kSalesHistoryFile).read(record));
}

void WriteSalesHistory(frame::DataStore& files, int32_t record, const SalesHistoryRecord& h) {
    files.random(kSalesHistoryFile).write(record, PackSalesHistory(h));
}

SalesHistoryRecord LoadSalesHistory(frame::DataStore& files, int32_t record) {
    files.close(kSalesHistoryFile);
    OpenSalesHistoryFile(files);
    // Declared after the open, so the file is closed once the result is built, and also when the
    // read throws.
    CloseOnExit guard{files, kSalesHistoryFile};
    return ReadSalesHistory(files, record);
}

void SaveSalesHistory(frame::DataStore& files, int32_t record, const SalesHistoryRecord& h) {
    files.close(kSalesHistoryFile);
    OpenSalesHistoryFile(files);
    CloseOnExit guard{files, kSalesHistoryFile};
    WriteSalesHistory(files, record, h);
}

}  // namespace stockpad

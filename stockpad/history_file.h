#pragma once
// SHISTORY.DAT: the quantities sold in the twelve most recently closed months of each
// stock item, one 72-byte record per item, parallel to STOCKDAT.DAT by record number.
// Slot 1 is the last closed month. Other programs read the same layout.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace frame {
class DataStore;
}

namespace stockpad {

constexpr int kSalesHistoryFile = 7;
constexpr int kSalesHistoryRecordLength = 72;
constexpr int kHistoryMonths = 12;
constexpr int kMonthQuantityWidth = 6;
inline constexpr const char* kSalesHistoryFileName = "SHISTORY.DAT";

// The twelve slots, indexed 1..12 (element 0 unused): number text as the month close
// stores it or text as typed; readers take the decimal reading.
struct SalesHistoryRecord {
    std::array<std::string, kHistoryMonths + 1> MonthQuantitySold{};
};

std::string PackSalesHistory(const SalesHistoryRecord& history);
// A short or never-written record reads as blanks.
SalesHistoryRecord UnpackSalesHistory(std::string_view record);
void ClearSalesHistory(SalesHistoryRecord& history);
// The decimal reading of slot text as a single (Overflow beyond the single range).
float MonthQuantityValue(std::string_view text);

// The month name and two-digit year of each slot, from today's date (MM/DD/YY) and the
// twelve month abbreviations (1..12): slot 1 is the month before the current one.
struct HistoryMonthLabel {
    std::string month;
    int16_t year = 0;
};
using HistoryMonthLabels = std::array<HistoryMonthLabel, kHistoryMonths + 1>;
HistoryMonthLabels ComputeHistoryMonthLabels(
    std::string_view programDate, const std::array<std::string, kHistoryMonths + 1>& monthNames);

// File 7 of the store, created when missing.
void OpenSalesHistoryFile(frame::DataStore& files);
SalesHistoryRecord ReadSalesHistory(frame::DataStore& files, int32_t record);
void WriteSalesHistory(frame::DataStore& files, int32_t record, const SalesHistoryRecord& history);
// Closes file 7, opens SHISTORY.DAT on it, reads or writes one record, closes it again.
SalesHistoryRecord LoadSalesHistory(frame::DataStore& files, int32_t record);
void SaveSalesHistory(frame::DataStore& files, int32_t record, const SalesHistoryRecord& history);

}  // namespace stockpad

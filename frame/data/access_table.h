#pragma once
// The access table: PW3.DAT (the protection switch) and PW1.DAT (30 passwords with
// their user levels, and the levels of 40 features), 2-byte little-endian records.
#include <array>
#include <cstdint>
#include <string>

namespace frame {

class DataStore;

constexpr int16_t kSwitchAddend = 7919;
constexpr int16_t kPasswordCharacterAddend = 1301;
constexpr int kPasswordSlots = 30;
constexpr int kFeatures = 40;

struct AccessTable {
    int16_t PasswordCheckSwitch = 1;  // 1 protection off, 0 on
    std::array<int16_t, kPasswordSlots + 1> UserLevels{};
    std::array<std::string, kPasswordSlots + 1> Passwords{};  // 4 characters each
    std::array<int16_t, kFeatures + 1> FeatureLevels{};
    int16_t CurrentUserLevel = 0;
};

// Reads the switch; a missing or short PW3.DAT raises 53 / 62 (the caller says so).
int16_t LoadPasswordSwitch(DataStore& files);
// Reads PW1.DAT into the table; missing or short raises 53 / 62.
void LoadAccessTable(DataStore& files, AccessTable& table);
// Writes both files (the set-up program), mode 0600.
void SaveAccessTable(const std::string& directory, const AccessTable& table);
// The first slot whose password equals the typed text padded to 4; empty slots
// (four blanks) never match. Returns the slot, or 0.
int MatchPassword(const AccessTable& table, const std::string& typed);

}  // namespace frame

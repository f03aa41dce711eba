#pragma once
// The working default set of the set-up program: DATA.SET, PW1.DAT, PW3.DAT (protection
// off) and ER.DAT, written into a directory (shopinit --defaults, mkstore, tests).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "frame/context.h"
#include "frame/data/access_table.h"

namespace frame {

// Writes the four files; an existing file is kept unless force is set. Returns the
// names written.
std::vector<std::string> WriteDefaultSetup(const std::string& directory, bool force);

// What DATA.SET holds, as the set-up program edits it.
struct SetupValues {
    std::array<std::string, 48> Lines{};         // the 47 whole lines, 1..47
    std::array<int16_t, 21> ProgramSettings{};   // I1..I20
    std::array<std::string, 9> SaleTypeNames{};  // 1..8
    std::array<int16_t, 21> DeviceSettings{};    // J1..J20
};
SetupValues DefaultSetupValues();
// The values as a program read them (line 9, emptied by the reading, becomes the
// first sale-type name again).
SetupValues SetupValuesFrom(const SystemSettings& settings);
// DATA.SET's bytes: 47 lines, the 20 program settings on one line, the 8 sale-type
// names one per line, the 20 device settings on one line; CR LF line ends.
std::string DataSetText(const SetupValues& values);
// Writes DATA.SET in the directory through a temporary file and a rename.
void SaveDataSet(const std::string& directory, const SetupValues& values);

// The default contents: DATA.SET's bytes (CR LF lines), the access table (protection
// off, slot 1 "BOSS" at level 9) and ER.DAT's 52 records of 25 bytes.
std::string DefaultDataSet();
AccessTable DefaultAccessTable();
std::string DefaultErrorTable();

}  // namespace frame

/*
 * Converts the two password files to an AccessTable and back, and finds the slot of a typed
 * password. Loading reads 2-byte records through the DataStore under one shared file number, while
 * saving builds each file's bytes in memory and replaces the file whole. Both directions rely on
 * the same record order: user levels, password characters, feature levels. LoadAccessTable leaves
 * the protection switch alone, so a caller has to store the result of LoadPasswordSwitch itself.
 */
#include "frame/data/access_table.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "frame/store/data_store.h"
#include "frame/store/synced_file.h"
#include "frame/text/number_text.h"
#include "platform/runtime_error.h"

namespace frame {

namespace {

constexpr int kPasswordFileNumber = 1;
constexpr const char* kAccessFileName = "PW1.DAT";
constexpr const char* kSwitchFileName = "PW3.DAT";
constexpr int kRecordLength = 2;
constexpr int kPasswordLength = 4;
constexpr int kFirstCharacterRecord = kPasswordSlots + 1;  // 31
constexpr int kFirstFeatureRecord =
    kFirstCharacterRecord + kPasswordSlots * kPasswordLength;        // 151
constexpr int kAccessRecords = kFirstFeatureRecord + kFeatures - 1;  // 190

// The bytes pass through uint8_t because a signed char of 0x80 or more would spread its sign into
// the other byte. Bytes 15 05 (hex) give 5 * 256 + 21 = 1301.
int16_t DecodeRecord(const std::string& bytes) {
    auto lo = static_cast<uint8_t>(bytes[0]);
    auto hi = static_cast<uint8_t>(bytes[1]);
    return static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
}

void EncodeRecord(std::string& out, int value) {
    auto v = static_cast<uint16_t>(static_cast<int16_t>(value));
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

// Opens a password file that must hold at least `records` records: a missing file
// raises 53, a short one 62 (random access would otherwise read blanks or create it).
RandomFile& OpenPasswordFile(DataStore& files, const char* name, int32_t records) {
    if (!files.exists(name)) throw platform::RunTimeError(platform::err::FileNotFound, name);
    // For PW1.DAT this asks for 190 * 2 = 380 bytes; a longer file is accepted.
    if (files.fileSize(name) < static_cast<int64_t>(records) * kRecordLength)
        throw platform::RunTimeError(platform::err::InputPastEnd, name);
    return files.openRandom(kPasswordFileNumber, name, kRecordLength);
}

// Writes a whole file with mode 0600 through a temporary file renamed over the old one.
void WritePrivateFile(const std::string& directory, const std::string& name,
                      const std::string& bytes) {
    const std::string path = directory + "/" + name;
    ReplaceSyncedFile(path, path + ".tmp", bytes, 0600, true);
}

}  // namespace

int16_t LoadPasswordSwitch(DataStore& files) {
    RandomFile& file = OpenPasswordFile(files, kSwitchFileName, 1);
    // Both loaders use the same file number, so it must be free again on leaving, also when a read
    // throws.
    CloseOnExit guard{files, kPasswordFileNumber};
    // Only a stored 7920 gives 1, protection off; every other value gives 0 and leaves protection
    // on.
    int value = DecodeRecord(file.read(1)) - kSwitchAddend;
    return static_cast<int16_t>(value == 1 ? 1 : 0);
}

void LoadAccessTable(DataStore& files, AccessTable& table) {
    RandomFile& file = OpenPasswordFile(files, kAccessFileName, kAccessRecords);
    CloseOnExit guard{files, kPasswordFileNumber};
    std::vector<int16_t> records(kAccessRecords + 1, 0);
    for (int r = 1; r <= kAccessRecords; ++r) records[r] = DecodeRecord(file.read(r));
    for (int p = 1; p <= kPasswordSlots; ++p) {
        table.UserLevels[p] = records[p];
        std::string password;
        for (int c = 0; c < kPasswordLength; ++c) {
            // Each character has a record of its own: the third character of slot 2 is in record
            // 31 + 4 * 1 + 2 = 37, and an "A" (65) is stored there as 1366.
            int code = records[kFirstCharacterRecord + kPasswordLength * (p - 1) + c] -
                       kPasswordCharacterAddend;
            password.push_back(static_cast<char>(static_cast<uint8_t>(code)));
        }
        table.Passwords[p] = password;
    }
    for (int f = 1; f <= kFeatures; ++f)
        table.FeatureLevels[f] = records[kFirstFeatureRecord + f - 1];
}

void SaveAccessTable(const std::string& directory, const AccessTable& table) {
    std::string access;
    access.reserve(kAccessRecords * kRecordLength);
    for (int p = 1; p <= kPasswordSlots; ++p) EncodeRecord(access, table.UserLevels[p]);
    for (int p = 1; p <= kPasswordSlots; ++p) {
        // Each slot must fill exactly four records; a shorter password would shift all the records
        // after it.
        std::string password = PadKey(table.Passwords[p], kPasswordLength);
        for (char c : password)
            EncodeRecord(access, static_cast<uint8_t>(c) + kPasswordCharacterAddend);
    }
    for (int f = 1; f <= kFeatures; ++f) EncodeRecord(access, table.FeatureLevels[f]);
    std::string sw;
    EncodeRecord(sw, table.PasswordCheckSwitch + kSwitchAddend);
    WritePrivateFile(directory, kAccessFileName, access);
    WritePrivateFile(directory, kSwitchFileName, sw);
}

// Text over four characters is refused before padding, so it cannot match by its first four. "AB"
// matches a slot holding "AB" and two blanks, and of two equal passwords the lower slot wins.
int MatchPassword(const AccessTable& table, const std::string& typed) {
    const std::string blank(kPasswordLength, ' ');
    if (typed.size() > static_cast<size_t>(kPasswordLength)) return 0;
    std::string entry = PadKey(typed, kPasswordLength);
    if (entry == blank) return 0;
    for (int p = 1; p <= kPasswordSlots; ++p) {
        std::string stored = PadKey(table.Passwords[p], kPasswordLength);
        if (stored != blank && stored == entry) return p;
    }
    return 0;
}

}  // namespace frame

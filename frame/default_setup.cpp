// The working default set of the set-up program: DATA.SET, PW3.DAT (protection off),
// PW1.DAT and ER.DAT.
#include "frame/default_setup.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "frame/data/access_table.h"
#include "frame/store/synced_file.h"
#include "frame/text/items.h"
#include "frame/text/number_text.h"
#include "frame/ui/error_handler.h"
#include "platform/runtime_error.h"

namespace frame {

namespace {

std::string Line(const std::string& text) { return text + "\r\n"; }

// Takes a pointer to the first value wanted. The setting arrays leave element 0 unused, so callers
// pass the address of element 1 with a count of 20, which covers 1..20.
std::string NumberLine(const int16_t* values, int count) {
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) texts.push_back(NumberText(static_cast<int32_t>(values[i])));
    return FormatNumberItems(texts);
}

// Moves a file written in the work folder into place: over the old one when forced,
// else only where none exists yet (link fails on an existing name).
bool PutInPlace(const std::string& from, const std::string& to, bool force) {
    if (force) {
        // A rename replaces an existing target in one step, so a reader finds either the old file
        // or the new one, never a missing name.
        if (::rename(from.c_str(), to.c_str()) != 0)
            throw platform::RunTimeError(platform::RunTimeErrorFromErrno(errno), to);
        return true;
    }
    if (::link(from.c_str(), to.c_str()) != 0) {
        // An existing target is a normal outcome here, reported as false so the caller leaves that
        // name out of its list. On success the file has two names until the caller's clean-up
        // removes the one in the work folder.
        if (errno == EEXIST) return false;
        throw platform::RunTimeError(platform::RunTimeErrorFromErrno(errno), to);
    }
    return true;
}

}  // namespace

SetupValues DefaultSetupValues() {
    SetupValues v;
    const char* lines[17] = {"C",  // colour scheme
                             "",   // stock-side prefix
                             "",   // sales-side prefix
                             "Y",  // shop heading on purchase orders
                             "SHELVIO STORE",
                             "100 MAIN STREET",
                             "ANYTOWN, ST 00000",
                             "(000) 000-0000",
                             "CASH",  // fallback sale-type name
                             "07/00/00/07",
                             "15/01/00/03",
                             "",
                             "3",  // sales people
                             ".0825",
                             "0",
                             "0",
                             "0"};
    for (int n = 1; n <= 17; ++n) v.Lines[n] = lines[n - 1];
    const char* people[] = {"HOUSE", "SALES 2", "SALES 3"};
    for (int n = 1; n <= 3; ++n) v.Lines[17 + n] = people[n - 1];

    v.ProgramSettings[14] = 1;    // customer sale type
    v.ProgramSettings[16] = 3;    // tax option "D"
    v.ProgramSettings[19] = 1;    // invoice copies
    v.ProgramSettings[20] = 500;  // keyboard delay

    const char* saleTypes[] = {"CASH",       "CHECK", "CHARGE",   "VISA",
                               "MASTERCARD", "AMEX",  "DISCOVER", "LAYAWAY"};
    for (int n = 1; n <= 8; ++n) v.SaleTypeNames[n] = saleTypes[n - 1];

    v.DeviceSettings[8] = 1;  // cash sales open the drawer
    v.DeviceSettings[9] = 1;  // check sales open the drawer
    return v;
}

SetupValues SetupValuesFrom(const SystemSettings& s) {
    SetupValues v;
    for (int n = 1; n <= 13; ++n) v.Lines[n] = s.ConfigLines[n];
    v.Lines[9] = s.SaleTypeNames[1];
    for (int n = 1; n <= 4; ++n) v.Lines[13 + n] = s.TaxRateLines[n];
    for (int n = 1; n <= 30; ++n) v.Lines[17 + n] = s.SalesPersonNames[n];
    v.ProgramSettings = s.ProgramSettings;
    for (int n = 1; n <= 8; ++n) v.SaleTypeNames[n] = s.SaleTypeNames[n];
    v.DeviceSettings = s.DeviceSettings;
    return v;
}

std::string DataSetText(const SetupValues& v) {
    std::string s;
    // These lines go out exactly as they are, without the quoting that the sale-type names get, so
    // commas and leading blanks in them stay bare.
    for (int n = 1; n <= 47; ++n) s += Line(v.Lines[n]);
    s += NumberLine(&v.ProgramSettings[1], 20);
    for (int n = 1; n <= 8; ++n) {
        // A text item ends at a comma and an empty line holds no item: such names
        // are written in quotes.
        std::string name;
        // Quote marks inside a name are dropped, since one would end the quoted item early.
        // Trailing blanks go next, so a name of blanks only becomes empty and is written as a pair
        // of quotes.
        for (char c : v.SaleTypeNames[n])
            if (c != '"') name += c;
        while (!name.empty() && name.back() == ' ') name.pop_back();
        // CASH is written bare, while a name such as GIFT,CARD gets quotes. The empty test must
        // come first, because front() may not be called on an empty string.
        bool quoted = name.empty() || name.find(',') != std::string::npos || name.front() == ' ';
        s += Line(quoted ? "\"" + name + "\"" : name);
    }
    s += NumberLine(&v.DeviceSettings[1], 20);
    return s;
}

std::string DefaultDataSet() { return DataSetText(DefaultSetupValues()); }

void SaveDataSet(const std::string& directory, const SetupValues& values) {
    std::string dir = directory.empty() ? "." : directory;
    // The temporary file lies in the target directory itself because a rename cannot cross file
    // systems.
    std::string temp = dir + "/DATA.SET.tmp";
    WriteSyncedFile(temp, DataSetText(values), 0644);
    if (::rename(temp.c_str(), (dir + "/DATA.SET").c_str()) != 0) {
        // Kept before the unlink, which may change errno and hide the real cause.
        int e = errno;
        ::unlink(temp.c_str());
        throw platform::RunTimeError(platform::RunTimeErrorFromErrno(e), "DATA.SET");
    }
}

AccessTable DefaultAccessTable() {
    AccessTable t;
    // The value 1 means no password checking: the screening returns at once and every feature
    // check passes. The levels below only count once the switch holds something else.
    t.PasswordCheckSwitch = 1;
    for (int p = 1; p <= kPasswordSlots; ++p) {
        t.UserLevels[p] = 0;
        t.Passwords[p] = "    ";
    }
    t.Passwords[1] = "BOSS";
    t.UserLevels[1] = 9;
    // A feature is open when its level is at or below the user's. Level 1 therefore shuts out a
    // user still at level 0, and slot 1 at level 9 reaches every feature.
    for (int f = 1; f <= kFeatures; ++f) t.FeatureLevels[f] = 1;
    // The functions that erase or close the books need the highest level.
    for (int f : {3, 6, 9, 10, 33}) t.FeatureLevels[f] = 9;
    t.CurrentUserLevel = 0;
    return t;
}

// Builds 52 records of 25 bytes, 1300 in all: a 2-character code, then 23 characters of text.
// Records beyond the built-in messages stay blank, and messages beyond the 52nd are left out.
std::string DefaultErrorTable() {
    const auto& messages = BuiltInErrorMessages();
    std::string bytes;
    for (size_t r = 0; r < 52; ++r) {
        std::string record(25, ' ');
        if (r < messages.size()) {
            const auto& m = messages[r];
            // As many blanks are replaced as characters put in, so the record keeps its 25 bytes:
            // a one-character code takes one blank and leaves the second column empty.
            record.replace(0, std::min<size_t>(2, m.code.size()), m.code.substr(0, 2));
            record.replace(2, std::min<size_t>(23, m.text.size()), m.text.substr(0, 23));
        }
        bytes += record;
    }
    return bytes;
}

std::vector<std::string> WriteDefaultSetup(const std::string& directory, bool force) {
    std::string dir = directory.empty() ? "." : directory;
    // The work folder sits inside the target directory so that link and rename stay on one file
    // system. mkdtemp overwrites the X's in place, so work holds the real folder name afterwards.
    std::string work = dir + "/.shopinit.XXXXXX";
    if (!::mkdtemp(work.data()))
        throw platform::RunTimeError(platform::RunTimeErrorFromErrno(errno), work);

    std::vector<std::string> written;
    // Runs on success and on failure alike. Errors are ignored, because a file already renamed
    // away or never written is simply not there; the files go first since rmdir removes only an
    // empty folder.
    auto cleanUp = [&] {
        for (const char* name : {"DATA.SET", "ER.DAT", "PW1.DAT", "PW3.DAT"})
            ::unlink((work + "/" + name).c_str());
        ::rmdir(work.c_str());
    };
    try {
        // All files are written completely before the first is put in place, so a failed write
        // leaves the existing set untouched. A failure while moving them can still leave the
        // earlier names in place.
        WriteSyncedFile(work + "/DATA.SET", DefaultDataSet(), 0644);
        WriteSyncedFile(work + "/ER.DAT", DefaultErrorTable(), 0644);
        SaveAccessTable(work, DefaultAccessTable());
        for (const char* name : {"DATA.SET", "PW1.DAT", "PW3.DAT", "ER.DAT"}) {
            // Each name is decided separately: without force, and with only PW1.DAT already
            // present, the result is DATA.SET, PW3.DAT and ER.DAT.
            if (PutInPlace(work + "/" + name, dir + "/" + name, force)) written.push_back(name);
        }
    } catch (...) {
        cleanUp();
        throw;
    }
    cleanUp();
    return written;
}

}  // namespace frame

// The confirmation password, kept as a salted crypt(3) hash in CONFIRM.DAT.
#include "frame/confirmation.h"

#include <crypt.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <string>

#include "frame/store/synced_file.h"
#include "platform/runtime_error.h"

namespace frame {

// The stored hash itself serves as the crypt setting, since it begins with the method and salt, so
// the same password gives the same string again. The file is looked up in the current directory.
bool CheckConfirmationPassword(const std::string& typed) {
    std::ifstream in("CONFIRM.DAT", std::ios::binary);
    if (!in) return typed == kDefaultConfirmationPassword;
    std::string hash;
    std::getline(in, hash);
    // SaveConfirmationPassword ends the line with CR LF and getline removes only the LF; a
    // leftover CR would make the comparison fail.
    while (!hash.empty() && (hash.back() == '\r' || hash.back() == '\n' || hash.back() == ' '))
        hash.pop_back();
    // An empty file refuses every password; the default counts only when the file cannot be
    // opened.
    if (hash.empty()) return false;
    struct crypt_data data {};
    const char* result = crypt_r(typed.c_str(), hash.c_str(), &data);
    // crypt answers a string starting with "*" on failure; never a match.
    return result && result[0] != '*' && hash == result;
}

void SaveConfirmationPassword(const std::string& directory, const std::string& password) {
    // Null prefix and null random bytes let the library choose its default method and draw the
    // salt itself.
    const char* salt = crypt_gensalt(nullptr, 0, nullptr, 0);
    if (!salt) throw platform::RunTimeError(platform::err::IllegalFunctionCall, "crypt_gensalt");
    std::string setting = salt;
    struct crypt_data data {};
    const char* hash = crypt_r(password.c_str(), setting.c_str(), &data);
    if (!hash || hash[0] == '*')
        throw platform::RunTimeError(platform::err::IllegalFunctionCall, "crypt");
    std::string line = std::string(hash) + "\r\n";

    std::string dir = directory.empty() ? "." : directory;
    std::string path = dir + "/CONFIRM.DAT";
    std::string temp = path + ".tmp";
    ReplaceSyncedFile(path, temp, line, 0600, true);
}

}  // namespace frame

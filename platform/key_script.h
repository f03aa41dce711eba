#pragma once
// The key-script notation of headless runs: text typed as it stands, line ends
// ignored, "<<" for "<", named keys in angle brackets, raw <#N> and <0:N>, mouse
// actions, <Wait N>, <Snap> and <Sync>.
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keys.h"

namespace platform {

struct ScriptEvent {
    enum class Kind { Key, Press, Release, Click, Move, Wait, Snap, Sync };
    Kind kind = Kind::Key;
    Key key;                  // Key
    bool alt = false;         // Key: it carried Alt
    int button = 1;           // Press/Release/Click: 1 left, 2 right
    int column = 1, row = 1;  // mouse position
    int ms = 0;               // Wait
    size_t end = 0;           // byte offset just after the event in the script
};

class KeyScriptError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Parses the script from byte offset start; raises KeyScriptError on a bad name.
std::vector<ScriptEvent> ParseKeyScript(std::string_view text, size_t start = 0);

}  // namespace platform

/*
 * Turns key-script text into a list of events for keys, pauses, dumps and mouse actions.
 * ParseKeyScript scans from left to right, taking a plain byte as a key and passing text in angle
 * brackets to ParseName, which ignores case. The first bad name raises KeyScriptError with its
 * byte offset, so a caller gets either the full list or none. Every event records the offset just
 * after it, which lets a caller resume at an event boundary.
 */
#include "platform/key_script.h"

#include <cctype>
#include <charconv>
#include <map>

namespace platform {
namespace {

std::string Upper(std::string_view s) {
    std::string out(s);
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

bool ParseInt(std::string_view s, int& out) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    if (s.empty()) return false;
    // The whole text must be used up, so "5x" fails, as does a number too large for int. A leading
    // minus is accepted, which is why callers check the range themselves; out may be changed even
    // on failure.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && p == s.data() + s.size();
}

// "c,r" -> column and row.
bool ParsePosition(std::string_view s, int& column, int& row) {
    // Splits at the first comma: "10,5" is column 10, row 5. A second comma ends up in the row
    // text and makes it fail.
    auto comma = s.find(',');
    if (comma == std::string_view::npos) return false;
    return ParseInt(s.substr(0, comma), column) && ParseInt(s.substr(comma + 1), row) &&
           column >= 1 && column <= 80 && row >= 1 && row <= 25;
}

// Built on the first call and then shared. The names are in upper case because ParseName looks
// them up after Upper().
const std::map<std::string, int>& NamedExtendedKeys() {
    static const std::map<std::string, int> keys = [] {
        std::map<std::string, int> m{
            {"UP", scan::Up},
            {"DOWN", scan::Down},
            {"LEFT", scan::Left},
            {"RIGHT", scan::Right},
            {"HOME", scan::Home},
            {"END", scan::End},
            {"PGUP", scan::PgUp},
            {"PGDN", scan::PgDn},
            {"INS", scan::Ins},
            {"DEL", scan::Del},
            {"CTRL-PGUP", scan::CtrlPgUp},
            {"CTRL-PGDN", scan::CtrlPgDn},
            {"CTRL-HOME", scan::CtrlHome},
            {"CTRL-END", scan::CtrlEnd},
            {"CTRL-LEFT", scan::CtrlLeft},
            {"CTRL-RIGHT", scan::CtrlRight},
            {"SHIFT-TAB", scan::ShiftTab},
        };
        // The codes of each group run in sequence, so F10 is F1 + 9 and SHIFT-F3 is ShiftF1 + 2.
        // The Alt group is left to ParseName, which must also set the alt flag.
        for (int i = 1; i <= 10; ++i) {
            m["F" + std::to_string(i)] = scan::F1 + i - 1;
            m["SHIFT-F" + std::to_string(i)] = scan::ShiftF1 + i - 1;
            m["CTRL-F" + std::to_string(i)] = scan::CtrlF1 + i - 1;
        }
        return m;
    }();
    return keys;
}

// One name between angle brackets; false when it is not a known name.
bool ParseName(std::string_view name, ScriptEvent& ev) {
    const std::string up = Upper(name);
    // The default for the branches below; those that are not keys replace it.
    ev.kind = ScriptEvent::Kind::Key;
    if (up == "ENTER") {
        ev.key = "\r";
        return true;
    }
    if (up == "ESC") {
        ev.key = "\x1b";
        return true;
    }
    if (up == "BS") {
        ev.key = "\b";
        return true;
    }
    if (up == "TAB") {
        ev.key = "\t";
        return true;
    }
    if (up == "SNAP") {
        ev.kind = ScriptEvent::Kind::Snap;
        return true;
    }
    if (up == "SYNC") {
        ev.kind = ScriptEvent::Kind::Sync;
        return true;
    }
    // Names such as CTRL-LEFT are found here, before the CTRL- branch, which accepts a single
    // letter and nothing longer.
    if (auto it = NamedExtendedKeys().find(up); it != NamedExtendedKeys().end()) {
        ev.key = ExtendedKey(it->second);
        return true;
    }
    if (up.rfind("ALT-", 0) == 0) {
        std::string rest = up.substr(4);
        ev.alt = true;
        if (rest.size() == 1 && rest[0] >= 'A' && rest[0] <= 'Z') {
            ev.key = ExtendedKey(scan::AltLetter(rest[0]));
            return true;
        }
        if (rest.size() == 1 && rest[0] >= '0' && rest[0] <= '9') {
            // 0 comes after 9 in this row of codes: ALT-1 is AltDigit1, ALT-3 is AltDigit1 + 2 and
            // ALT-0 is AltDigit1 + 9.
            ev.key =
                ExtendedKey(rest[0] == '0' ? scan::AltDigit1 + 9 : scan::AltDigit1 + rest[0] - '1');
            return true;
        }
        int n = 0;
        // At least two characters are needed, so ALT-F is the letter, taken above, and ALT-F1 the
        // function key.
        if (rest.size() >= 2 && rest[0] == 'F' && ParseInt(rest.substr(1), n) && n >= 1 &&
            n <= 10) {
            ev.key = ExtendedKey(scan::AltF1 + n - 1);
            return true;
        }
        return false;
    }
    if (up.size() == 6 && up.rfind("CTRL-", 0) == 0 && up[5] >= 'A' && up[5] <= 'Z') {
        // Letters map to control codes 1 to 26: CTRL-C gives 'C' - 'A' + 1 = 3.
        ev.key = Key(1, static_cast<char>(up[5] - 'A' + 1));
        return true;
    }
    int n = 0;
    if (up.size() > 1 && up[0] == '#') {
        // A single byte by number, so #27 equals ESC. Zero is refused here, while the 0: form
        // below accepts it as an extended code.
        if (!ParseInt(up.substr(1), n) || n < 1 || n > 255) return false;
        ev.key = Key(1, static_cast<char>(n));
        return true;
    }
    if (up.rfind("0:", 0) == 0) {
        if (!ParseInt(up.substr(2), n) || n < 0 || n > 255) return false;
        ev.key = ExtendedKey(n);
        return true;
    }
    if (up.rfind("WAIT ", 0) == 0) {
        ev.kind = ScriptEvent::Kind::Wait;
        // A negative pause is refused; HeadlessConsole relies on this, since it uses -1 to mark
        // that no part of a pause is left over.
        return ParseInt(up.substr(5), ev.ms) && ev.ms >= 0;
    }
    if (up.rfind("MOVE ", 0) == 0) {
        ev.kind = ScriptEvent::Kind::Move;
        return ParsePosition(up.substr(5), ev.column, ev.row);
    }
    for (auto [word, kind] : {std::pair{"PRESS ", ScriptEvent::Kind::Press},
                              std::pair{"RELEASE ", ScriptEvent::Kind::Release},
                              std::pair{"CLICK ", ScriptEvent::Kind::Click}}) {
        std::string_view w(word);
        if (up.rfind(w, 0) != 0) continue;
        std::string_view rest = std::string_view(up).substr(w.size());
        // The length is checked before the two characters are read. For "PRESS L 10,5" rest is "L
        // 10,5", and the position starts at its third character.
        if (rest.size() < 2 || (rest[0] != 'L' && rest[0] != 'R') || rest[1] != ' ') return false;
        ev.kind = kind;
        // Buttons are 1 for left and 2 for right here, unlike MouseReport, where left is 0.
        ev.button = rest[0] == 'L' ? 1 : 2;
        return ParsePosition(rest.substr(2), ev.column, ev.row);
    }
    return false;
}

}  // namespace

// start must lie on an event boundary, since starting inside a name would read its letters as
// keys. A start at or past the end gives an empty list.
std::vector<ScriptEvent> ParseKeyScript(std::string_view text, size_t start) {
    std::vector<ScriptEvent> events;
    size_t i = start;
    while (i < text.size()) {
        char c = text[i];
        // Line breaks only lay out the script and are not keys; the Enter key is written <ENTER>.
        if (c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        ScriptEvent ev;
        // Must be tested before the name branch, so that "<<UP>" gives the four keys <, U, P and
        // >.
        if (c == '<' && i + 1 < text.size() && text[i + 1] == '<') {
            ev.key = "<";
            i += 2;
        } else if (c == '<') {
            // A name ends at the next '>' on the same line; only the name itself is
            // looked through, so reading a script stays linear in its length.
            size_t close = text.find('>', i + 1);
            std::string_view name = close == std::string_view::npos
                                        ? std::string_view{}
                                        : text.substr(i + 1, close - i - 1);
            if (close == std::string_view::npos ||
                name.find_first_of("\r\n") != std::string_view::npos)
                throw KeyScriptError("key script: unclosed '<' at byte " + std::to_string(i));
            if (!ParseName(name, ev))
                throw KeyScriptError("key script: unknown key <" + std::string(name) +
                                     "> at byte " + std::to_string(i));
            i = close + 1;
        } else {
            // One byte makes one key, with no UTF-8 decoding.
            ev.key = Key(1, c);
            ++i;
        }
        // Counted from the beginning of text, not from start, so it can be used as a later start.
        ev.end = i;
        events.push_back(std::move(ev));
    }
    return events;
}

}  // namespace platform

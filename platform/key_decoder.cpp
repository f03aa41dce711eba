#include "platform/key_decoder.h"

#include <cstdlib>
#include <vector>

namespace platform {
namespace {

// Modifier bits as xterm sends them (parameter - 1).
constexpr int kShift = 1, kAlt = 2, kCtrl = 4;

enum class Base {
    None,
    Up,
    Down,
    Right,
    Left,
    Home,
    End,
    PgUp,
    PgDn,
    Ins,
    Del,
    Fn,
    ShiftTab,
    Enter
};

struct Decoded {
    enum class State { NeedMore, Done } state = State::Done;
    size_t consumed = 0;
    std::optional<InputEvent> event;
};

InputEvent KeyEvent(Key k, bool alt) {
    InputEvent e;
    e.key = std::move(k);
    e.alt = alt;
    return e;
}

// A navigation or function key with xterm modifier bits as the PC keyboard gives it.
std::optional<InputEvent> PcKey(Base base, int fn, int mods) {
    const bool alt = mods & kAlt, ctrl = mods & kCtrl, shift = mods & kShift;
    auto ext = [&](int scan) { return KeyEvent(ExtendedKey(scan), alt); };
    if (base == Base::Fn) {
        if (fn >= 1 && fn <= 10) {
            int first = alt ? scan::AltF1 : ctrl ? scan::CtrlF1 : shift ? scan::ShiftF1 : scan::F1;
            return ext(first + fn - 1);
        }
        if (fn == 11 || fn == 12) {
            int first = alt ? 139 : ctrl ? 137 : shift ? 135 : 133;
            return ext(first + fn - 11);
        }
        return std::nullopt;
    }
    struct Codes {
        Base base;
        int plain, ctrl, alt;
    };
    static constexpr Codes kCodes[] = {
        {Base::Up, scan::Up, 141, 152},
        {Base::Down, scan::Down, 145, 160},
        {Base::Left, scan::Left, scan::CtrlLeft, 155},
        {Base::Right, scan::Right, scan::CtrlRight, 157},
        {Base::Home, scan::Home, scan::CtrlHome, 151},
        {Base::End, scan::End, scan::CtrlEnd, 159},
        {Base::PgUp, scan::PgUp, scan::CtrlPgUp, 153},
        {Base::PgDn, scan::PgDn, scan::CtrlPgDn, 161},
        {Base::Ins, scan::Ins, 146, 162},
        {Base::Del, scan::Del, 147, 163},
    };
    if (base == Base::ShiftTab) return ext(scan::ShiftTab);
    if (base == Base::Enter) return KeyEvent("\r", alt);
    for (const auto& c : kCodes) {
        if (c.base == base) return ext(alt ? c.alt : ctrl ? c.ctrl : c.plain);
    }
    return std::nullopt;
}

std::vector<int> Numbers(std::string_view params) {
    std::vector<int> out;
    int cur = -1;
    for (char c : params) {
        if (c >= '0' && c <= '9') {
            cur = (cur < 0 ? 0 : cur * 10) + (c - '0');
            if (cur > 100000) cur = 100000;
        } else if (c == ';' || c == ':') {
            out.push_back(cur);
            cur = -1;
        }
    }
    out.push_back(cur);
    return out;
}

int ModsFromParam(int p) { return p >= 2 ? (p - 1) & 7 : 0; }

Base LetterBase(char f) {
    switch (f) {
        case 'A':
            return Base::Up;
        case 'B':
            return Base::Down;
        case 'C':
            return Base::Right;
        case 'D':
            return Base::Left;
        case 'H':
            return Base::Home;
        case 'F':
            return Base::End;
        case 'Z':
            return Base::ShiftTab;
        case 'M':
            return Base::Enter;  // keypad Enter in application mode
        default:
            return Base::None;
    }
}

int LetterFunction(char f) {
    switch (f) {
        case 'P':
            return 1;
        case 'Q':
            return 2;
        case 'R':
            return 3;
        case 'S':
            return 4;
        default:
            return 0;
    }
}

// The "ESC [ n ~" keys: navigation and function keys by number.
std::optional<InputEvent> TildeKey(int n, int mods) {
    switch (n) {
        case 1:
        case 7:
            return PcKey(Base::Home, 0, mods);
        case 2:
            return PcKey(Base::Ins, 0, mods);
        case 3:
            return PcKey(Base::Del, 0, mods);
        case 4:
        case 8:
            return PcKey(Base::End, 0, mods);
        case 5:
            return PcKey(Base::PgUp, 0, mods);
        case 6:
            return PcKey(Base::PgDn, 0, mods);
        case 11:
        case 12:
        case 13:
        case 14:
        case 15:
            return PcKey(Base::Fn, n - 10, mods);
        case 17:
        case 18:
        case 19:
        case 20:
        case 21:
            return PcKey(Base::Fn, n - 11, mods);
        case 23:
        case 24:
            return PcKey(Base::Fn, n - 12, mods);
        // rxvt and the Linux console send shifted F3..F10 as F13..F20.
        case 25:
        case 26:
            return PcKey(Base::Fn, n - 22, mods | kShift);
        case 28:
        case 29:
            return PcKey(Base::Fn, n - 23, mods | kShift);
        case 31:
        case 32:
        case 33:
        case 34:
            return PcKey(Base::Fn, n - 24, mods | kShift);
        default:
            return std::nullopt;
    }
}

size_t Utf8Length(uint8_t lead) {
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;  // a stray continuation or invalid byte
}

// A plain byte (not ESC) as the PC delivers it; alt when an ESC came before it.
Decoded PlainKey(std::string_view b, bool alt) {
    Decoded d;
    uint8_t c = static_cast<uint8_t>(b[0]);
    if (c >= 0x80) {
        size_t len = Utf8Length(c);
        for (size_t k = 1; k < len && k < b.size(); ++k) {
            if ((static_cast<uint8_t>(b[k]) & 0xC0) != 0x80) {  // broken character: drop its start
                d.consumed = k;
                return d;
            }
        }
        if (b.size() < len) {
            d.state = Decoded::State::NeedMore;
            return d;
        }
        d.consumed = len;  // characters above ASCII are not PC keys: dropped
        return d;
    }
    d.consumed = 1;
    if (c == 0) {
        d.event =
            KeyEvent(ExtendedKey(3), alt);  // Ctrl-@ (Ctrl-2): the PC gives 0 and 3, never a lone 0
    } else if (c == 0x7F || c == 0x08) {
        d.event = KeyEvent("\b", alt);
    } else if (alt && c >= 'a' && c <= 'z') {
        d.event = KeyEvent(ExtendedKey(scan::AltLetter(static_cast<char>(c - 'a' + 'A'))), true);
    } else if (alt && c >= 'A' && c <= 'Z') {
        d.event = KeyEvent(ExtendedKey(scan::AltLetter(static_cast<char>(c))), true);
    } else if (alt && c >= '1' && c <= '9') {
        d.event = KeyEvent(ExtendedKey(scan::AltDigit1 + c - '1'), true);
    } else if (alt && c == '0') {
        d.event = KeyEvent(ExtendedKey(scan::AltDigit1 + 9), true);
    } else {
        d.event = KeyEvent(Key(1, static_cast<char>(c)), alt);
    }
    return d;
}

// b starts with ESC [ . Parameters, intermediates, then a final byte.
Decoded Csi(std::string_view b, int extra) {
    Decoded d;
    d.state = Decoded::State::NeedMore;
    if (b.size() < 3) return d;
    // Linux console F1..F5: ESC [ [ A..E
    if (b[2] == '[') {
        if (b.size() < 4) return d;
        d.state = Decoded::State::Done;
        const uint8_t f = static_cast<uint8_t>(b[3]);
        d.consumed = f >= 0x20 && f <= 0x7E ? 4 : 3;  // a control byte after the prefix is kept
        if (b[3] >= 'A' && b[3] <= 'E') d.event = PcKey(Base::Fn, b[3] - 'A' + 1, extra);
        return d;
    }
    size_t i = 2;
    while (i < b.size()) {
        uint8_t c = static_cast<uint8_t>(b[i]);
        if (c == '$' && i > 2) break;       // rxvt shift form ends in '$'
        if (c >= 0x40 && c <= 0x7E) break;  // final byte
        if (c < 0x20 || c > 0x7E) {         // not part of a sequence: drop what came
            d.state = Decoded::State::Done;
            d.consumed = i;
            return d;
        }
        ++i;
    }
    if (i >= b.size()) return d;
    const char final = b[i];
    std::string_view params = b.substr(2, i - 2);
    d.state = Decoded::State::Done;
    d.consumed = i + 1;

    // X10 mouse report: ESC [ M and three bytes.
    if (final == 'M' && params.empty()) {
        if (b.size() < i + 4) {
            d.state = Decoded::State::NeedMore;
            return d;
        }
        d.consumed = i + 4;
        int cb = static_cast<uint8_t>(b[i + 1]) - 32;
        InputEvent e;
        e.kind = InputEvent::Kind::Mouse;
        e.mouse.button = cb & 3;
        e.mouse.motion = cb & 32;
        e.mouse.wheel = cb & 64;
        e.mouse.press = (cb & 3) != 3 && !e.mouse.motion;
        e.mouse.column = static_cast<uint8_t>(b[i + 2]) - 32;
        e.mouse.row = static_cast<uint8_t>(b[i + 3]) - 32;
        d.event = e;
        return d;
    }
    // SGR mouse report: ESC [ < b ; x ; y M (press) or m (release).
    if (!params.empty() && params[0] == '<') {
        auto n = Numbers(params.substr(1));
        if ((final == 'M' || final == 'm') && n.size() == 3 && n[0] >= 0 && n[1] >= 1 &&
            n[2] >= 1) {
            InputEvent e;
            e.kind = InputEvent::Kind::Mouse;
            e.mouse.button = n[0] & 3;
            e.mouse.motion = n[0] & 32;
            e.mouse.wheel = n[0] & 64;
            e.mouse.press = final == 'M' && !e.mouse.motion;
            e.mouse.column = n[1];
            e.mouse.row = n[2];
            d.event = e;
        }
        return d;
    }
    if (!params.empty() && (params[0] < '0' || params[0] > '9') && params[0] != ';')
        return d;  // private
    auto n = Numbers(params);
    if (final == '~' || final == '^' || final == '$' || final == '@') {
        int mods = (n.size() >= 2 ? ModsFromParam(n[1]) : 0) | extra;
        if (final == '^') mods |= kCtrl;
        if (final == '$') mods |= kShift;
        if (final == '@') mods |= kCtrl | kShift;
        d.event = TildeKey(n[0], mods);
        return d;
    }
    int mods =
        (n.size() >= 2 ? ModsFromParam(n[1]) : (n[0] >= 2 ? ModsFromParam(n[0]) : 0)) | extra;
    // F1..F4 with modifiers come as "1;m"; other numbers (a cursor report) are not keys.
    if (int fn = LetterFunction(final)) {
        if (n[0] <= 1) d.event = PcKey(Base::Fn, fn, mods);
        return d;
    }
    if (Base base = LetterBase(final); base != Base::None) {
        d.event = PcKey(base, 0, mods);
        return d;
    }
    // rxvt shifted arrows: ESC [ a..d
    if (final >= 'a' && final <= 'd' && params.empty()) {
        d.event = PcKey(LetterBase(static_cast<char>(final - 'a' + 'A')), 0, extra);
    }
    return d;
}

// b starts with ESC O: SS3 keys (xterm F1..F4, application cursor keys, rxvt Ctrl arrows).
// A modifier may stand before the final byte, alone ("ESC O 5 P") or after a 1 ("ESC O 1;5 P").
Decoded Ss3(std::string_view b, int extra) {
    Decoded d;
    d.state = Decoded::State::NeedMore;
    size_t i = 2;
    while (i < b.size() && ((b[i] >= '0' && b[i] <= '9') || b[i] == ';')) ++i;
    if (i >= b.size()) return d;
    d.state = Decoded::State::Done;
    const char final = b[i];
    if (final < 0x20 || final > 0x7E) {  // a control byte ends the sequence unfinished and is kept
        d.consumed = i;
        return d;
    }
    d.consumed = i + 1;
    const auto n = Numbers(b.substr(2, i - 2));
    int mods = (n.back() >= 0 ? ModsFromParam(n.back()) : 0) | extra;
    if (int fn = LetterFunction(final)) {
        d.event = PcKey(Base::Fn, fn, mods);
    } else if (Base base = LetterBase(final); base != Base::None) {
        d.event = PcKey(base, 0, mods);
    } else if (final >= 'a' && final <= 'd') {
        d.event = PcKey(LetterBase(static_cast<char>(final - 'a' + 'A')), 0, kCtrl | extra);
    }
    return d;
}

// One event from the front of b (b not empty). flush: the ESC delay has passed, so an
// unfinished sequence is taken as it stands.
Decoded DecodeFront(std::string_view b, bool flush) {
    auto finish = [&](Decoded d) {
        if (d.state == Decoded::State::NeedMore && flush) {
            d.state = Decoded::State::Done;  // an unfinished sequence is swallowed
            d.consumed = b.size();
            d.event.reset();
        }
        return d;
    };
    if (b[0] != '\x1b') return finish(PlainKey(b, false));
    Decoded d;
    if (b.size() == 1) {
        d.state = flush ? Decoded::State::Done : Decoded::State::NeedMore;
        d.consumed = 1;
        if (flush) d.event = KeyEvent("\x1b", false);
        return d;
    }
    if (b[1] == '[' || b[1] == 'O') {
        // ESC [ or ESC O alone after the delay: Alt with that character.
        if (b.size() == 2 && flush) {
            Decoded k = PlainKey(b.substr(1), true);
            k.consumed += 1;
            return k;
        }
        return finish(b[1] == '[' ? Csi(b, 0) : Ss3(b, 0));
    }
    if (b[1] == '\x1b') {
        // ESC ESC [ ... : rxvt's Alt with a cursor or function key.
        if (b.size() == 2 && !flush) {
            d.state = Decoded::State::NeedMore;
            return d;
        }
        if (b.size() >= 3 && (b[2] == '[' || b[2] == 'O')) {
            Decoded inner = finish(b[2] == '[' ? Csi(b.substr(1), kAlt) : Ss3(b.substr(1), kAlt));
            if (inner.state == Decoded::State::Done && inner.consumed < b.size())
                inner.consumed += 1;
            return inner;
        }
        d.consumed = 1;
        d.event = KeyEvent("\x1b", false);
        return d;
    }
    // ESC and a character: Alt with it.
    Decoded k = PlainKey(b.substr(1), true);
    if (k.state == Decoded::State::NeedMore) return finish(k);
    k.consumed += 1;
    return k;
}

}  // namespace

int KeyDecoder::EscDelayFromEnvironment() {
    const char* v = std::getenv("ESCDELAY");
    if (!v || !*v) return kDefaultEscDelayMs;
    char* end = nullptr;
    long n = std::strtol(v, &end, 10);
    return (*end == '\0' && n >= 0 && n <= 10000) ? static_cast<int>(n) : kDefaultEscDelayMs;
}

void KeyDecoder::feed(std::string_view bytes, int64_t nowMs) {
    if (bytes.empty()) return;
    buffer_.append(bytes);
    lastFeedMs_ = nowMs;
}

std::optional<InputEvent> KeyDecoder::next(int64_t nowMs) {
    while (!buffer_.empty()) {
        const bool flush = nowMs - lastFeedMs_ >= escDelayMs_;
        Decoded d = DecodeFront(buffer_, flush);
        if (d.state == Decoded::State::NeedMore) return std::nullopt;
        buffer_.erase(0, d.consumed == 0 ? 1 : d.consumed);
        if (d.event) return d.event;
    }
    return std::nullopt;
}

int KeyDecoder::pendingMs(int64_t nowMs) const {
    if (buffer_.empty()) return -1;
    int64_t left = lastFeedMs_ + escDelayMs_ - nowMs;
    return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace platform

// The terminal console in a real terminal: termdemo run under tmux.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/cp437.h"
#include "platform/screen.h"
#include "platform/terminal_render.h"
#include "tests/support/scenario.h"

namespace {

// Runs command through the shell and returns what it wrote to standard output, final newline
// included. The exit status is dropped and a failed popen gives an empty string, so callers judge
// only by the text, as the "command -v" checks do.
std::string Capture(const std::string& command) {
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        ::pclose(p);
    }
    return out;
}

// One private tmux server for each object. The tests declare it after their DataDir, so it is
// destroyed first: the server is told to end before the directory object goes.
class Tmux {
  public:
    // A socket of its own: a server that an earlier one's kill-server has not yet ended
    // would take the next session on the same name and die under it.
    Tmux() : socket_("shelvio-h1-" + std::to_string(::getpid()) + "-" + std::to_string(++made_)) {}
    ~Tmux() { Capture(tmux() + " kill-server 2>/dev/null"); }
    // The -f /dev/null keeps the user's own tmux configuration from changing keys, colours or
    // sizes.
    std::string tmux() const { return "tmux -L " + socket_ + " -f /dev/null"; }
    // The arguments pass through the shell unquoted. No target is named, which works because each
    // server holds a single session with a single pane.
    void send(const std::string& args) { Capture(tmux() + " send-keys " + args); }
    std::string pane(bool escapes = false) {
        return Capture(tmux() + " capture-pane -p" + (escapes ? " -e" : ""));
    }
    // Waits until the pane shows text; false after twenty seconds (a loaded machine starts slowly).
    bool waitFor(const std::string& text) {
        // The sleeps alone make 2000 x 10 ms = 20 s; each turn also runs a tmux command, so the
        // real limit is a little longer.
        for (int i = 0; i < 2000; ++i) {
            if (pane().find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

  private:
    // Counts the servers of this process, so that a loop creating several gets a new socket name
    // each time; the process id in the name keeps parallel test processes apart.
    static inline int made_ = 0;
    std::string socket_;
};

TEST(TerminalConsole, TermdemoUnderTmuxGetsKeysAndClicksAndRestoresTheTerminal) {
    if (Capture("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
    scenario::DataDir dir;
    Tmux t;
    const std::string exitFile = dir.file("exit"), sttyFile = dir.file("stty");
    // The pane's shell outlives termdemo: it writes the exit status, then the terminal settings,
    // then sleeps so that the pane stays. The backslash before $? stops the outer shell of popen
    // from putting in its own status. The env options keep the caller's environment from steering
    // the demo.
    Capture(t.tmux() +
            " new-session -d -x 80 -y 25 \"env -u SHELVIO_KEYS -u NO_COLOR -u SHELVIO_MONITOR "
            "TERM=xterm-256color " +
            scenario::ProgramPath("termdemo") + "; echo EXIT=\\$? > " + exitFile + "; stty -a > " +
            sttyFile + "; sleep 30\"");
    ASSERT_TRUE(t.waitFor("SHELVIO TERMINAL DEMO")) << t.pane();

    // Each key is awaited before the next is sent, since the pane shows only the latest one on its
    // KEY line. F10 lies nine codes after F1: 0x3B + 9 = 0x44.
    t.send("F1");
    EXPECT_TRUE(t.waitFor("KEY:   00 3B")) << t.pane();
    t.send("F10");
    EXPECT_TRUE(t.waitFor("KEY:   00 44")) << t.pane();
    t.send("M-F4");
    EXPECT_TRUE(t.waitFor("KEY:   00 6B")) << t.pane();
    EXPECT_TRUE(t.waitFor("ALT:   YES")) << t.pane();
    // NPage is tmux's name for Page Down. Sent without Alt, it must also turn the ALT line back to
    // NO.
    t.send("C-NPage");
    EXPECT_TRUE(t.waitFor("KEY:   00 76")) << t.pane();
    EXPECT_TRUE(t.waitFor("ALT:   NO")) << t.pane();
    // A left click at column 10, row 7 as the terminal reports it (SGR 1006).
    t.send("-H 1b 5b 3c 30 3b 31 30 3b 37 4d 1b 5b 3c 30 3b 31 30 3b 37 6d");
    // The bytes sent spell ESC [ < 0 ; 10 ; 7 M for the press and the same with a small m for the
    // release; together they must count as one click.
    EXPECT_TRUE(t.waitFor("CLICK L 10,7 COUNT 1")) << t.pane();
    // The blank after 76 matters: a further key would put a comma there, so this also shows that
    // the mouse bytes were not taken for keys.
    EXPECT_TRUE(t.waitFor("KEYS: 00 3B,00 44,00 6B,00 76 ")) << t.pane();

    const std::string plain = t.pane();
    EXPECT_NE(plain.find("╔════"), std::string::npos);
    EXPECT_NE(plain.find("╝"), std::string::npos);
    // Yellow on blue for the box (PC 0x1E), white on red for the title (0x4F).
    const std::string coloured = t.pane(true);
    // tmux writes its own sequences here, one for each colour, unlike the single combined sequence
    // that AttributeSgr returns.
    EXPECT_NE(coloured.find("\x1b[93m\x1b[44m╔"), std::string::npos) << coloured;
    EXPECT_NE(coloured.find("\x1b[97m\x1b[41m SHELVIO"), std::string::npos) << coloured;

    t.send("Escape");
    // The settings file is written last, so once it has text the exit file is complete. Searching
    // for "echo" matches "-echo" too: the loop waits for the output and leaves the judging to the
    // checks below.
    for (int i = 0; i < 3000 && scenario::ReadFileBytes(sttyFile).find("echo") == std::string::npos;
         ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(scenario::ReadFileBytes(exitFile), "EXIT=0\n");
    const std::string stty = scenario::ReadFileBytes(sttyFile);
    // The leading blank tells the setting switched on from "-icanon", which is the same setting
    // switched off.
    EXPECT_NE(stty.find(" icanon"), std::string::npos) << stty;
    EXPECT_EQ(stty.find("-icanon"), std::string::npos) << stty;
    // With blanks on both sides, neither "-echo" nor longer names such as "echoe" can match.
    EXPECT_NE(stty.find(" echo "), std::string::npos) << stty;
}

TEST(TerminalConsole, ASmallWindowSaysSoAndATermSignalEndsWithItsStatus) {
    if (Capture("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
    scenario::DataDir dir;
    Tmux t;
    const std::string exitFile = dir.file("exit"), sttyFile = dir.file("stty");
    Capture(t.tmux() + " new-session -d -x 60 -y 20 \"env -u SHELVIO_KEYS TERM=xterm-256color " +
            scenario::ProgramPath("termdemo") + "; echo EXIT=\\$? > " + exitFile + "; stty -a > " +
            sttyFile + "; sleep 30\"");
    ASSERT_TRUE(t.waitFor("TERMINAL TOO SMALL")) << t.pane();
    // The same process must notice the new size and draw its screen; it is not started again.
    Capture(t.tmux() + " resize-window -x 80 -y 25");
    EXPECT_TRUE(t.waitFor("SHELVIO TERMINAL DEMO")) << t.pane();
    // The pane's shell runs termdemo as its one child: signal that process by its id.
    const std::string shellPid = Capture(t.tmux() + " display-message -p '#{pane_pid}'");
    const int demoPid = std::atoi(Capture("ps -o pid= --ppid " + shellPid).c_str());
    // atoi gives 0 when ps finds no child, and kill with process id 0 would signal the test's own
    // process group.
    ASSERT_GT(demoPid, 0);
    ::kill(demoPid, SIGTERM);
    for (int i = 0; i < 3000 && scenario::ReadFileBytes(sttyFile).find("echo") == std::string::npos;
         ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // 128 + 15, as a shell reports a program that SIGTERM ended.
    EXPECT_EQ(scenario::ReadFileBytes(exitFile), "EXIT=143\n");
    EXPECT_EQ(scenario::ReadFileBytes(sttyFile).find("-icanon"), std::string::npos);
}

TEST(TerminalConsole, SignalsThatKillTheProgramStillRestoreTheTerminal) {
    if (Capture("command -v tmux").empty()) GTEST_SKIP() << "tmux is not installed";
    // By default each of these signals ends a process at once, without running its normal exit
    // code. Every turn has its own directory and server, so no settings file is left over from the
    // signal before.
    for (int sig : {SIGQUIT, SIGUSR1, SIGALRM, SIGPIPE}) {
        scenario::DataDir dir;
        Tmux t;
        const std::string sttyFile = dir.file("stty");
        Capture(t.tmux() +
                " new-session -d -x 80 -y 25 \"env -u SHELVIO_KEYS TERM=xterm-256color " +
                scenario::ProgramPath("termdemo") + "; stty -a > " + sttyFile + "; sleep 30\"");
        ASSERT_TRUE(t.waitFor("SHELVIO TERMINAL DEMO")) << t.pane();
        const std::string shellPid = Capture(t.tmux() + " display-message -p '#{pane_pid}'");
        const int demoPid = std::atoi(Capture("ps -o pid= --ppid " + shellPid).c_str());
        ASSERT_GT(demoPid, 0);
        ::kill(demoPid, sig);
        for (int i = 0;
             i < 3000 && scenario::ReadFileBytes(sttyFile).find("echo") == std::string::npos; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const std::string stty = scenario::ReadFileBytes(sttyFile);
        EXPECT_NE(stty.find(" icanon"), std::string::npos) << "signal " << sig << ": " << stty;
        EXPECT_EQ(stty.find("-icanon"), std::string::npos) << "signal " << sig;
    }
}

// The glyphs of 32..255 are those of iconv's IBM437 (127 is the PC's house glyph).
TEST(Cp437, PrintableCodesMatchIconv) {
    if (Capture("command -v iconv").empty()) GTEST_SKIP() << "iconv is not installed";
    scenario::DataDir dir;
    std::string bytes;
    // c is an int because an unsigned char would wrap from 255 to 0 and never end the loop. The
    // result is 224 - 1 = 223 bytes.
    for (int c = 32; c <= 255; ++c)
        if (c != 127) bytes += static_cast<char>(c);
    dir.write("in", bytes);
    const std::string expected = Capture("iconv -f IBM437 -t UTF-8 " + dir.file("in"));
    EXPECT_EQ(platform::Cp437ToUtf8(bytes), expected);
    EXPECT_EQ(platform::Utf8ToCp437(expected), bytes);
}

TEST(Cp437, ControlCodesHaveTheirPcGlyphs) {
    EXPECT_EQ(platform::Cp437Glyph(1), "☺");
    EXPECT_EQ(platform::Cp437Glyph(13), "♪");
    EXPECT_EQ(platform::Cp437Glyph(27), "←");
    EXPECT_EQ(platform::Cp437Glyph(31), "▼");
    EXPECT_EQ(platform::Cp437Glyph(127), "⌂");
    EXPECT_EQ(platform::Cp437Glyph(0), " ");
}

// The low four bits are the foreground, the next three the background and the top bit blinking. PC
// and ANSI codes swap the red and blue bits: 0x9A is blink (5), bright green (8 + 2 gives 92) on
// blue (1 becomes 4, so 44).
TEST(TerminalRender, PcColoursBecomeAnsiSgr) {
    struct {
        uint8_t attr;
        const char* sgr;
    } cases[] = {
        {0x07, "\x1b[0;37;40m"},   {0x1E, "\x1b[0;93;44m"},   {0x4F, "\x1b[0;97;41m"},
        {0x70, "\x1b[0;30;47m"},   {0x21, "\x1b[0;34;42m"},   {0x53, "\x1b[0;36;45m"},
        {0x9A, "\x1b[0;5;92;44m"}, {0xFC, "\x1b[0;5;91;47m"}, {0x08, "\x1b[0;90;40m"},
    };
    // The cast prints the attribute as a number; a uint8_t would be streamed as a character.
    for (const auto& c : cases) EXPECT_EQ(platform::AttributeSgr(c.attr), c.sgr) << int(c.attr);
}

TEST(TerminalRender, OnlyChangedCellsAreSent) {
    platform::TextScreen a;
    a.clear(0x07);
    a.cursorVisible = false;
    // With no earlier frame the whole screen is cleared and drawn.
    const std::string full = platform::RenderFrame(std::nullopt, a);
    EXPECT_EQ(full.rfind("\x1b[0m\x1b[2J", 0), 0u);
    EXPECT_EQ(platform::RenderFrame(a, a), "");
    platform::TextScreen b = a;
    // The two neighbours share an attribute, so they need one cursor move and one colour sequence
    // between them; the far corner needs its own of both.
    b.at(3, 10) = platform::Cell{'A', 0x1F};
    b.at(3, 11) = platform::Cell{201, 0x1F};
    b.at(25, 80) = platform::Cell{'Z', 0x07};
    EXPECT_EQ(platform::RenderFrame(a, b),
              "\x1b[3;10H\x1b[0;97;44mA╔\x1b[25;80H\x1b[0;37;40mZ\x1b[?25l");
    // Only the cursor differs here, so no cell and no colour may be sent.
    platform::TextScreen c = b;
    c.cursorVisible = true;
    c.cursorRow = 5;
    c.cursorColumn = 7;
    EXPECT_EQ(platform::RenderFrame(b, c), "\x1b[5;7H\x1b[?25h");
}

}  // namespace

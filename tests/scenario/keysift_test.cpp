// KEYSIFT on its own: the lines of TEMP.DAT sorted in byte order of the whole line and
// written back with CR LF.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/scenario.h"

namespace {

// Runs the sorter as a program over a directory that holds nothing but TEMP.DAT and compares the
// bytes left in that file. Each SiftCase carries the text before and after and a label for the
// failure message, and gets its own directory so that no case sees another's files. A last test
// runs the sorter with no file there.
struct SiftCase {
    const char* what;
    std::string before, after;
};

TEST(Keysift, SortsTheLinesOfTempDatInByteOrder) {
    const std::vector<SiftCase> cases = {
        {"an empty file stays empty", "", ""},
        {"equal keys all kept", "B   7\r\nA   2\r\nB   7\r\n", "A   2\r\nB   7\r\nB   7\r\n"},
        {"trailing blanks count: a blank sorts before letters and after the end",
         "AB \r\nABA\r\nAB\r\n", "AB\r\nAB \r\nABA\r\n"},
        {"bytes above 127 after every ASCII byte, no case folding",
         "\xE9t\xE9\r\nzz\r\nZZ\r\naa\r\n", "ZZ\r\naa\r\nzz\r\n\xE9t\xE9\r\n"},
        {"bare line ends and a last line without one come back with CR LF", "b\na", "a\r\nb\r\n"},
        {"keys of the detail report: stock number, then the record number",
         "HAM100         12\r\nBRU200          3\r\nHAM100          4\r\n",
         "BRU200          3\r\nHAM100          4\r\nHAM100         12\r\n"},
    };
    for (const SiftCase& c : cases) {
        SCOPED_TRACE(c.what);
        scenario::DataDir dir;
        dir.write("TEMP.DAT", c.before);
        auto run = scenario::Run(dir, "keysift", "");
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(dir.read("TEMP.DAT"), c.after);
        // The sorted text has to end up in TEMP.DAT itself; a work file left beside it fails the
        // case.
        EXPECT_EQ(dir.files(), std::vector<std::string>{"TEMP.DAT"});
    }
}

TEST(Keysift, AMissingFileIsAFailure) {
    scenario::DataDir dir;
    auto run = scenario::Run(dir, "keysift", "");
    EXPECT_EQ(run.status, 1);
    // The failed run must not create the file it missed.
    EXPECT_TRUE(dir.files().empty());
}

}  // namespace

// The closing program's own forms of the frame routines: the error line whose message
// field holds a whole 23-character ER.DAT text, and the access check of its entries.
#include "dayshut/closing_shell.h"

#include <gtest/gtest.h>

#include <string>

#include "frame/ui/screen_frame.h"
#include "platform/headless_console.h"
#include "tests/data/data_fixture.h"

namespace {

// Screen rows and columns count from 1, so the string's index 0 is column 1.
std::string Row(platform::Console& con, int row) {
    std::string text;
    for (int c = 1; c <= 80; ++c) text += static_cast<char>(con.screen().at(row, c).ch);
    return text;
}

// The order of the members matters: here is built from the path of dir, and ctx from console. The
// scripted keys go in through Options because the console takes them when it is constructed.
struct Closing {
    explicit Closing(const std::string& keys = "") : console(Options(keys)), ctx(console) {}
    static platform::HeadlessOptions Options(const std::string& keys) {
        platform::HeadlessOptions o;
        o.script = keys;
        return o;
    }
    scenario::DataDir dir;
    datatest::InDataDir here{dir.path()};
    platform::HeadlessConsole console;
    dayshut::ClosingContext ctx;
};

TEST(ClosingShellTest, TheErrorLineShowsAWholeTwentyThreeCharacterMessage) {
    Closing c;
    std::string table;
    // Records are 25 characters, a two-digit code and 23 of text. Code 09 sits in record 4, so
    // record number and error number differ. The literal is 26 long and resize cuts its G, leaving
    // the text to end in RAN.
    for (int r = 1; r <= 52; ++r) {
        std::string record = r == 4    ? "09SUBSCRIPT IS OUT OF RANG"
                             : r == 52 ? "99UNPRINTABLE ERROR"
                                       : "";
        record.resize(25, ' ');
        table += record;
    }
    c.dir.write("ER.DAT", table);
    c.ctx.LineNumber = 5102;
    dayshut::ShowClosingErrorLine(c.ctx, 9);
    EXPECT_EQ(Row(c.console, 23).substr(0, 63),
              "ERROR CODE 09 SUBSCRIPT IS OUT OF RAN   OCCURRED ON LINE  5102 ");
}

TEST(ClosingShellTest, AGuardedEntryIsRefusedBelowItsFeatureLevelUnlessProtectionIsOff) {
    struct Case {
        int checkSwitch, level, userLevel;
        bool allowed;
    };
    // A user level equal to the feature level is enough (3 and 3); one below is refused (3 and 4).
    // Switch 1 lets even level 0 into a level 9 feature.
    for (const Case& k : {Case{1, 9, 0, true}, Case{0, 3, 3, true}, Case{0, 4, 3, false}}) {
        SCOPED_TRACE(k.level);
        // The key answers the prompt of the refused case, which asks for <ENTER>.
        Closing c("<Enter>");
        c.ctx.access.PasswordCheckSwitch = static_cast<int16_t>(k.checkSwitch);
        c.ctx.access.FeatureLevels[8] = static_cast<int16_t>(k.level);
        c.ctx.access.CurrentUserLevel = static_cast<int16_t>(k.userLevel);
        EXPECT_EQ(dayshut::CheckClosingFeatureAccess(c.ctx, 8), k.allowed);
        const std::string denied = "ACCESS TO THIS FEATURE NOT APPROVED - PRESS <ENTER> FOR MENU ";
        // Compares both ways, so the message must also be absent when access is allowed.
        EXPECT_EQ(Row(c.console, 23).substr(0, denied.size()) == denied, !k.allowed);
    }
}

}  // namespace

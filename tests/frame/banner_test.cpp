// The opening banner step by step: each line grown out of the centre, the fourth line
// typed behind the flashing characters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/startup.h"
#include "tests/support/fake_console.h"

namespace {

using frame::testing::FakeConsole;
using frame::testing::RowText;

struct BannerCase {
    const char* title;
    int titleLength;
    int centre;  // FloorValue(L / 2) + 40
};

class Banner : public ::testing::TestWithParam<BannerCase> {};

// A line of length L grows from c = FloorValue(L / 2) + 40: after step i its first i
// characters stand at column c - i and end at column c - 1; nothing else is on the row.
void ExpectGrown(const std::vector<platform::TextScreen>& steps, size_t first, int row,
                 const std::string& text, int centre) {
    const int length = static_cast<int>(text.size());
    for (int i = 1; i <= length; ++i) {
        const platform::TextScreen& s = steps.at(first + i - 1);
        const std::string expected = std::string(centre - i - 1, ' ') + text.substr(0, i) +
                                     std::string(80 - centre + 1, ' ');
        EXPECT_EQ(RowText(s, row, 1, 80), expected) << text << " step " << i;
    }
}

TEST_P(Banner, LinesGrowFromTheCentreAndTheFourthIsTyped) {
    const BannerCase c = GetParam();
    FakeConsole con{FakeConsole::PollEndsRun{}};  // keeps the screen at every pause
    frame::Context ctx(con);
    ctx.colours = frame::Colours{14, 1, 15, 4};
    ctx.program.bannerTitle = c.title;
    ASSERT_EQ(static_cast<int>(ctx.program.bannerTitle.size()), c.titleLength);

    frame::ShowOpeningBanner(ctx);

    const std::vector<platform::TextScreen>& steps = con.pauses;
    ExpectGrown(steps, 0, 8, "TORNICK SOFTWARE", 48);
    ExpectGrown(steps, 16, 10, "SHELVIO SYSTEM", 47);
    ExpectGrown(steps, 30, 12, c.title, c.centre);

    // The fourth line: before each of its characters 61 to 70 flash at row 16,
    // column 39; the characters are typed from column 40 - FloorValue(L / 2).
    const size_t typing = 30 + static_cast<size_t>(c.titleLength);
    const std::string fourth = RowText(con.screen(), 14, 1, 80);
    const size_t start = fourth.find_first_not_of(' ');
    const size_t end = fourth.find_last_not_of(' ');
    ASSERT_NE(start, std::string::npos);
    const int length = static_cast<int>(end - start + 1);
    EXPECT_EQ(static_cast<int>(start) + 1, 40 - length / 2);
    ASSERT_EQ(steps.size(), typing + 10 * static_cast<size_t>(length));
    for (int k = 0; k < length; ++k) {
        for (int code = 61; code <= 70; ++code) {
            const platform::TextScreen& s = steps[typing + 10 * k + (code - 61)];
            EXPECT_EQ(s.at(16, 39).ch, code) << "character " << k;
            EXPECT_EQ(RowText(s, 14, 1, 80),
                      fourth.substr(0, start + k) + std::string(80 - start - k, ' '))
                << "character " << k;
        }
    }

    const platform::TextScreen& last = con.screen();
    EXPECT_EQ(RowText(last, 16, 1, 80), std::string(36, ' ') + "* *** *" + std::string(37, ' '));
    // All in the normal colours.
    EXPECT_EQ(last.at(8, 32).attr, 14 + 16 * 1);
    EXPECT_EQ(last.at(16, 37).attr, 14 + 16 * 1);
}

INSTANTIATE_TEST_SUITE_P(Startup, Banner,
                         ::testing::Values(BannerCase{"PURCHASE ORDER PROGRAM", 22, 51},
                                           BannerCase{"CLOSING PROGRAM", 15, 47},
                                           BannerCase{"INVENTORY MAINTENANCE PROGRAM", 29, 54}));

}  // namespace

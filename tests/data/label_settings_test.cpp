// LABEL.DAT as the label printers read it: the order of its items, the lines-per-label
// rule, labels across outside 1..6 and printer codes above 255 refused, tab positions
// below 1, and the printer code texts.
#include "frame/data/label_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "frame/store/data_store.h"
#include "platform/runtime_error.h"
#include "tests/support/scenario.h"

namespace {

int ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const platform::RunTimeError& e) {
        return e.code();
    }
    return 0;
}

class LabelSettingsFile : public ::testing::Test {
  protected:
    frame::LabelSettings Read(const std::string& bytes, int lowest = 3) {
        dir_.write("LABEL.DAT", bytes);
        return frame::ReadLabelSettings(files_, 3, lowest);
    }
    scenario::DataDir dir_;
    frame::DataStore files_{dir_.path()};
};

TEST_F(LabelSettingsFile, ReadsTheItemsInTheirOrder) {
    auto s = Read("6\r\n\\015\\027\r\n\\018, x\r\n3\r\n1 30 59 0 0 0\r\n");
    EXPECT_EQ(s.LinesPerLabel, 6);
    EXPECT_EQ(s.PrinterSetupCodes, "\\015\\027");
    EXPECT_EQ(s.PrinterCancelCodes, "\\018, x");  // a whole line keeps its comma
    EXPECT_EQ(s.LabelsAcross, 3);
    EXPECT_EQ(s.TabPositions[1], 1);
    EXPECT_EQ(s.TabPositions[2], 30);
    EXPECT_EQ(s.TabPositions[3], 59);
    EXPECT_EQ(s.TabPositions[4], 1);  // 0 counts as column 1
    EXPECT_EQ(s.TabPositions[6], 1);
    EXPECT_FALSE(files_.isOpen(3));
}

TEST_F(LabelSettingsFile, LinesPerLabelOutsideItsRangeBecomeFive) {
    struct Case {
        const char* text;
        int lowest;
        int expected;
    } cases[] = {
        {"2", 3, 5}, {"3", 3, 3},   {"60", 3, 60}, {"61", 3, 5},  {"X", 3, 5},   {"4", 5, 5},
        {"5", 5, 5}, {"1E9", 3, 5}, {"-7", 3, 5},  {"7.6", 3, 8}, {"2.5", 3, 5},  // halves to even:
                                                                                  // 2, below 3
    };
    for (const auto& c : cases) {
        auto s = Read(std::string(c.text) + "\r\n-\r\n\r\n1\r\n1 1 1 1 1 1\r\n", c.lowest);
        EXPECT_EQ(s.LinesPerLabel, c.expected) << c.text << " lowest " << c.lowest;
    }
}

TEST_F(LabelSettingsFile, LabelsAcrossMustBeAWholeNumberOneToSix) {
    struct Case {
        const char* text;
        int expected;  // 0: error 5
    } cases[] = {{"1", 1}, {"6", 6},   {"0", 0},   {"7", 0},
                 {"", 0},  {"ABC", 0}, {"2.5", 0}, {"-1", 0}};
    for (const auto& c : cases) {
        const std::string file = std::string("5\r\n-\r\n\r\n") + c.text + "\r\n1 1 1 1 1 1\r\n";
        if (c.expected) {
            EXPECT_EQ(Read(file).LabelsAcross, c.expected) << c.text;
        } else {
            EXPECT_EQ(ErrorOf([&] { Read(file); }), 5) << c.text;
        }
        EXPECT_FALSE(files_.isOpen(3));
    }
}

// A code of three digits above 255 holds no byte: the settings cannot be printed with,
// whether it stands in the set-up or the cancel codes, first or second.
TEST_F(LabelSettingsFile, APrinterCodeAbove255RaisesFive) {
    struct Case {
        const char* setup;
        const char* cancel;
        int error;
    } cases[] = {
        {"\\255\\027", "\\018", 0},
        {"\\256", "\\018", 5},
        {"\\027\\999", "\\018", 5},
        {"\\015", "\\300", 5},
        {"\\015", "\\018\\256", 5},
        // Not a code at all: nothing is sent, nothing is refused.
        {"\\2X6", "256", 0},
    };
    for (const auto& c : cases) {
        const std::string file =
            std::string("5\r\n") + c.setup + "\r\n" + c.cancel + "\r\n3\r\n1 20 40 0 0 0\r\n";
        EXPECT_EQ(ErrorOf([&] { Read(file); }), c.error) << c.setup << " " << c.cancel;
        EXPECT_FALSE(files_.isOpen(3));
    }
    // A short file is reported as short even with a code above 255 in it.
    EXPECT_EQ(ErrorOf([&] { Read("5\r\n\\256\r\n\r\n3\r\n1 20\r\n"); }), 62);
}

TEST_F(LabelSettingsFile, MissingOrShortFileRaisesItsError) {
    EXPECT_EQ(ErrorOf([&] { frame::ReadLabelSettings(files_, 3, 3); }), 53);
    EXPECT_EQ(ErrorOf([&] { Read("5\r\n\\015\r\n\r\n3\r\n1 20 40\r\n"); }), 62);
    EXPECT_FALSE(files_.isOpen(3));
}

TEST(LabelCodes, OnlyBackslashAndThreeDigitsAreSent) {
    struct Case {
        const char* codes;
        std::string bytes;
    } cases[] = {
        {"\\015", "\x0f"},
        {"\\015\\018", "\x0f\x12"},
        {"\\027\\000", std::string("\x1b\0", 2)},
        {"\\255", "\xff"},
        {"\\15", ""},
        {"\\01X", ""},
        {"015", ""},
        {"", ""},
        {"    \\018", "\x12"},
    };
    for (const auto& c : cases) EXPECT_EQ(frame::LabelCodeBytes(c.codes), c.bytes) << c.codes;
    for (const char* codes : {"\\256", "\\256\\012", "\\012\\999"})
        EXPECT_EQ(ErrorOf([&] { frame::LabelCodeBytes(codes); }), 5) << codes;
}

}  // namespace

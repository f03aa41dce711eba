// The general run-time error handler: the message lookup in ER.DAT, the printer
// question, the fatal end, the module trap and printer writes under both traps.
#include "frame/ui/error_handler.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "frame/ui/screen_frame.h"
#include "tests/support/fake_console.h"
#include "tests/support/scenario.h"

namespace frame {
namespace {

using testing::FakeConsole;
using testing::RowText;

// A record is 25 bytes, two for the code and 23 for the text; resize both pads a short text and
// cuts a longer one.
std::string Record(const std::string& code, const std::string& text) {
    std::string r = code + text;
    r.resize(25, ' ');
    return r;
}

// 52 records: a few codes in their places, record 52 the catch-all.
std::string ErrorFile(int records = 52) {
    // Unused places are filled with blank records so that the others keep their record numbers. A
    // count below 52 gives a file without its catch-all, and code 53 stands twice to show which of
    // the two is taken.
    std::string bytes;
    for (int r = 1; r <= records; ++r) {
        if (r == 3)
            bytes += Record("05", "ILLEGAL FUNCTION CALL");
        else if (r == 5)
            bytes += Record("25", "PRINTER NOT READY");
        else if (r == 9)
            bytes += Record("53", "FILE NOT ON THE DISK");
        else if (r == 20)
            bytes += Record("53", "SECOND RECORD OF 53");
        else if (r == 30)
            bytes += Record("62", "INPUT PAST END");
        else if (r == 52)
            bytes += Record("99", "UNPRINTABLE ERROR");
        else
            bytes += Record("  ", "");
    }
    return bytes;
}

// Builds the expected message line, 60 characters in all: 11 + 2 + 1 for the code part, 22 for the
// text, 18 for the words after it, 5 for the number and a closing blank. The tests therefore
// compare the first 60 columns of row 23.
std::string Line(const std::string& code, std::string text, int line) {
    text.resize(22, ' ');
    std::string number = std::to_string(line);
    // The number is right-aligned in five places. It must have no more than five digits, because
    // the unsigned subtraction would wrap round.
    return "ERROR CODE " + code + " " + text + " OCCURRED ON LINE " +
           std::string(5 - number.size(), ' ') + number + " ";
}

// Runs each test with an empty data directory as the current one, since the handler and the tests
// open files by bare name. The context exists only between SetUp and TearDown, so ctx() must not
// be used outside them.
class ErrorHandlerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Called with a null buffer, getcwd allocates the result itself, so it is copied and then
        // freed.
        char* cwd = getcwd(nullptr, 0);
        oldDirectory_ = cwd;
        std::free(cwd);
        ASSERT_EQ(chdir(dir_.path().c_str()), 0);
        ctx_ = std::make_unique<Context>(con);
        ctx_->KeyboardDelay = 10;
        // HandleRunTimeError takes the line it reports from here, which is why the expected lines
        // below name 8000.
        ctx_->LineNumber = 8000;
        NormalColours(*ctx_);
    }
    void TearDown() override {
        // The context goes before the directory changes back and while the console it refers to is
        // still alive.
        ctx_.reset();
        // The environment belongs to the whole process, so a printer fault set by one test would
        // otherwise reach the next.
        unsetenv("SHELVIO_LPT1");
        ASSERT_EQ(chdir(oldDirectory_.c_str()), 0);
    }
    Context& ctx() { return *ctx_; }
    void writeErrorFile(int records = 52) { dir_.write("ER.DAT", ErrorFile(records)); }
    std::string row(int r) { return RowText(con.screen(), r); }

    // Declared before the context, so it is destroyed after it.
    FakeConsole con;
    scenario::DataDir dir_;

  private:
    std::string oldDirectory_;
    std::unique_ptr<Context> ctx_;
};

TEST(ErrorCodeTest, TwoCharactersWithALeadingZero) {
    EXPECT_EQ(ErrorCode(5), "05");
    EXPECT_EQ(ErrorCode(53), "53");
    // Only the last two digits are kept, as the code field has two characters.
    EXPECT_EQ(ErrorCode(100), "00");
}

TEST(BuiltInErrorMessagesTest, FiftyTwoRecordsOfShortUpperCaseMessages) {
    const auto& table = BuiltInErrorMessages();
    ASSERT_EQ(table.size(), 52u);
    EXPECT_EQ(table[51].code, "99");
    EXPECT_EQ(table[51].text, "UNPRINTABLE ERROR");
    for (const ErrorMessage& m : table) {
        EXPECT_EQ(m.code.size(), 2u);
        // 22 is the width of the text in the message line; a longer one would be cut.
        EXPECT_LE(m.text.size(), 22u) << m.text;
        for (char ch : m.text) EXPECT_FALSE(std::islower(static_cast<unsigned char>(ch))) << m.text;
    }
    for (int n : {5,  6,  7,  9,  11, 24, 25, 27, 52, 53, 54, 55,
                  57, 58, 61, 62, 63, 64, 67, 68, 70, 71, 75, 76}) {
        int found = 0;
        // Adds 1 for a record with this code and a text. A total of 0 would send the error to the
        // catch-all, and a total of 2 would leave a record that the lookup never reaches.
        for (const ErrorMessage& m : table) found += m.code == ErrorCode(n) && !m.text.empty();
        EXPECT_EQ(found, 1) << n;
    }
}

TEST_F(ErrorHandlerTest, LooksTheCodeUpInTheErrorFile) {
    writeErrorFile();
    struct Case {
        int error;
        const char* code;
        const char* text;
    };
    const Case cases[] = {
        {53, "53", "FILE NOT ON THE DISK"},  // record 9, the first of the two
        {5, "05", "ILLEGAL FUNCTION CALL"},  // looked up as 05
        {77, "99", "UNPRINTABLE ERROR"},     // absent: record 52
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        // The line comes from the argument, 1234, and not from the 8000 held in the context.
        EXPECT_EQ(ErrorMessageLine(ctx(), c.error, 1234), Line(c.code, c.text, 1234));
    }
    EXPECT_FALSE(ctx().files.isOpen(6));
}

TEST_F(ErrorHandlerTest, MissingOrShortErrorFileUsesTheBuiltInTable) {
    // The built-in text for 53 differs from the one in ErrorFile, so the wording tells which
    // source was used.
    EXPECT_EQ(ErrorMessageLine(ctx(), 53, 8000), Line("53", "FILE NOT FOUND", 8000));
    EXPECT_EQ(ErrorMessageLine(ctx(), 77, 8000), Line("99", "UNPRINTABLE ERROR", 8000));
    EXPECT_FALSE(dir_.exists("ER.DAT"));  // never created by the programs
    // Ten records still include code 53 in record 9, yet the built-in text is expected: a file
    // without all its records is passed over as a whole.
    writeErrorFile(10);
    EXPECT_EQ(ErrorMessageLine(ctx(), 53, 8000), Line("53", "FILE NOT FOUND", 8000));
}

TEST_F(ErrorHandlerTest, ALongTextIsCutToItsField) {
    // The new record replaces record 1, so the file keeps its 52 records and this 53 is found
    // before the one in record 9. Its 23 letters fill the record, and the last, W, does not fit
    // the 22 of the line.
    dir_.write("ER.DAT", Record("53", "ABCDEFGHIJKLMNOPQRSTUVW") + ErrorFile().substr(25));
    EXPECT_EQ(ErrorMessageLine(ctx(), 53, 1), Line("53", "ABCDEFGHIJKLMNOPQRSTUV", 1));
}

TEST_F(ErrorHandlerTest, TheProgramsFileSixStaysOpen) {
    writeErrorFile();
    ctx().files.openRandom(6, "SALESCAP.DAT", 106);
    EXPECT_EQ(FindErrorMessage(ctx(), 53).code, "53");
    ASSERT_TRUE(ctx().files.isOpen(6));
    // The name is checked too, since number 6 could be open but on another file.
    EXPECT_EQ(ctx().files.random(6).name(), "SALESCAP.DAT");
}

TEST_F(ErrorHandlerTest, PrinterErrorAsksUntilOneOrTwo) {
    writeErrorFile();
    // None of 3, Enter, Escape and x ends the question; the final 1 does. The empty queue
    // afterwards shows that all of them were read.
    con.keys("3").key("\r").key("\x1b").keys("x1");
    HandleRunTimeError(ctx(), platform::RunTimeError(25));
    EXPECT_TRUE(con.events.empty());
    EXPECT_EQ(con.beeps, 1);
    EXPECT_EQ(row(23).substr(0, 60), Line("25", "PRINTER NOT READY", 8000));
    EXPECT_EQ(con.screen().at(23, 1).attr, 0xF0);  // blinking 0 on 7
    EXPECT_EQ(row(24).substr(0, 63),
              "Check printer and press <1> to resume, or <2> to end session. 1");
    // The blinking colour of the message must not stay in force for what the program prints next.
    EXPECT_EQ(CurrentAttribute(ctx()), 0x07);
}

TEST_F(ErrorHandlerTest, PrinterErrorAnsweredTwoEndsWithAllFilesClosed) {
    // Together with 25 these codes get the printer question. The file is opened anew in each round
    // because the round before closed it.
    for (int error : {24, 27, 57, 68}) {
        SCOPED_TRACE(error);
        ctx().files.openRandom(2, "STOCKDAT.DAT", 10);
        con.keys("2");
        // Caught by hand rather than with EXPECT_THROW so that the exit status can be checked as
        // well.
        try {
            HandleRunTimeError(ctx(), platform::RunTimeError(error));
            ADD_FAILURE() << "returned";
        } catch (const platform::ProgramExit& e) {
            EXPECT_EQ(e.status, 1);
        }
        EXPECT_FALSE(ctx().files.isOpen(2));
    }
}

TEST_F(ErrorHandlerTest, OtherErrorsAreFatal) {
    writeErrorFile();
    ctx().files.openRandom(2, "STOCKDAT.DAT", 10);
    // The handler clears the message before it ends the program, so the text can be read only from
    // a picture taken while it waits. The 1 that resumes after a printer error does not resume
    // here.
    con.snap().keys("1");
    try {
        HandleRunTimeError(ctx(), platform::RunTimeError(53));
        ADD_FAILURE() << "returned";
    } catch (const platform::ProgramExit& e) {
        EXPECT_EQ(e.status, 1);
    }
    ASSERT_EQ(con.snapshots.size(), 1u);
    EXPECT_EQ(RowText(con.snapshots[0], 23, 1, 60), Line("53", "FILE NOT ON THE DISK", 8000));
    EXPECT_EQ(RowText(con.snapshots[0], 24, 1, 76),
              "Fatal error - no resume. Make note of error message, press <ENTER> to exit. ");
    EXPECT_FALSE(ctx().files.isOpen(2));
    EXPECT_EQ(row(23), std::string(80, ' '));  // cleared before the end
}

// A rewrite cut short by the error that ends the program keeps the old file: the
// handler's closing of all files must not put the half-written one in its place.
TEST_F(ErrorHandlerTest, FatalErrorKeepsAFileItsErrorCutShort) {
    writeErrorFile();
    dir_.write("SALESSUM.DAT", "OLD\r\n");
    // The output stays open and unfinished when the error comes, so the handler is the one that
    // has to get rid of it.
    auto& out = ctx().files.openSequential(3, "SALESSUM.DAT", SequentialFile::Mode::Output);
    out.writeTextItem("HALF");
    con.keys("1");
    EXPECT_THROW(HandleRunTimeError(ctx(), platform::RunTimeError(61)), platform::ProgramExit);
    EXPECT_FALSE(ctx().files.isOpen(3));
    EXPECT_EQ(dir_.read("SALESSUM.DAT"), "OLD\r\n");
}

TEST_F(ErrorHandlerTest, ModuleTrapShowsTheErrorAndReturns) {
    writeErrorFile();
    int trapsInside = 0;
    con.keys("\r");
    ResumeAfterModuleCall(ctx(), [&] {
        // The count is noted inside the call because it is back to 0 once the trap returns.
        trapsInside = ctx().localTraps;
        throw platform::RunTimeError(62);
    });
    EXPECT_EQ(trapsInside, 1);
    EXPECT_EQ(ctx().localTraps, 0);
    EXPECT_TRUE(con.events.empty());
    EXPECT_EQ(row(23).substr(0, 60), Line("62", "INPUT PAST END", 8000));

    // A module that ends normally shows nothing and reads no key.
    con.screen().clear(7);
    // This key must still be in the queue afterwards, which proves that a normal end does not wait
    // for one.
    con.keys("x");
    bool ran = false;
    ResumeAfterModuleCall(ctx(), [&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_EQ(con.events.size(), 1u);
    EXPECT_EQ(row(23), std::string(80, ' '));
}

TEST_F(ErrorHandlerTest, ModuleTrapDropsTheUnfinishedOperation) {
    ctx().files.openRandom(2, "STOCKDAT.DAT", 10);
    con.keys("\r");
    ResumeAfterModuleCall(ctx(), [&] {
        ctx().files.beginOperation();
        ctx().files.random(2).write(1, "HALFDONE");
        throw platform::RunTimeError(61);
    });
    EXPECT_FALSE(ctx().files.inOperation());
    // The write belonged to the operation that was dropped, so record 1 was never stored and reads
    // as ten blanks.
    EXPECT_EQ(ctx().files.random(2).read(1), std::string(10, ' '));
}

TEST_F(ErrorHandlerTest, ProgramEndPassesTheModuleTrap) {
    // An exit is not a run-time error and has to reach the program's end, but the trap count must
    // come down on this way out too.
    EXPECT_THROW(ResumeAfterModuleCall(ctx(), [] { throw platform::ProgramExit{0}; }),
                 platform::ProgramExit);
    EXPECT_EQ(ctx().localTraps, 0);
}

TEST_F(ErrorHandlerTest, PrinterWriteResumedByTheGeneralHandler) {
    writeErrorFile();
    // Makes the first write to the printer fail with error 27; the one after it succeeds.
    setenv("SHELVIO_LPT1", "fail:1:27", 1);
    ctx().files.openDevice(3, "LPT1:");
    con.keys("1");
    PrinterWrite(ctx(), 3, "LINE ONE\r\n");  // fails, answered 1: goes on
    EXPECT_TRUE(con.events.empty());
    PrinterWrite(ctx(), 3, "LINE TWO\r\n");  // the printer works again
    // Still the one beep of the first write: the second raised no question.
    EXPECT_EQ(con.beeps, 1);
}

TEST_F(ErrorHandlerTest, PrinterWriteInsideAModuleGoesToItsTrap) {
    writeErrorFile();
    setenv("SHELVIO_LPT1", "fail:1:25", 1);
    ctx().files.openDevice(3, "LPT1:");
    con.keys("\r");
    bool after = false;
    ResumeAfterModuleCall(ctx(), [&] {
        // With a module trap in force the error does not go to the general handler. It leaves the
        // module at once, so the next statement is not reached, and the trap shows the message and
        // takes the Enter.
        PrinterWrite(ctx(), 3, "LINE\r\n");
        after = true;
    });
    EXPECT_FALSE(after);
    EXPECT_EQ(row(23).substr(0, 60), Line("25", "PRINTER NOT READY", 8000));
    EXPECT_EQ(row(24), std::string(80, ' '));  // no printer question
}

TEST_F(ErrorHandlerTest, ProgramStyleChangesTemplateAndAnswerEditor) {
    writeErrorFile();
    ErrorHandlerStyle style;
    style.messageTemplate = "ERROR CODE \\\\ \\                       \\ OCCURRED ON LINE ##### ";
    int answers = 0;
    // Takes the place of the keyboard: the handler sets the field length to 1, calls this and
    // reads the answer from FieldText. The 5 is refused, so a second call follows, which answers
    // 1.
    style.readAnswer = [&](Context& c) {
        ++answers;
        EXPECT_EQ(c.field.FieldMaxLength, 1);
        c.field.FieldText = answers < 2 ? "5" : "1";
    };
    HandleRunTimeError(ctx(), platform::RunTimeError(25), style);
    EXPECT_EQ(answers, 2);
    // 14 characters for the code part and 25 for the wider text field make 39. With the usual 22
    // the beginning of OCCURRED would already show in columns 38 and 39.
    EXPECT_EQ(row(23).substr(0, 39), "ERROR CODE 25 PRINTER NOT READY        ");
}

}  // namespace
}  // namespace frame

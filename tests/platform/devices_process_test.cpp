/*
 * Checks that port names such as LPT1: open onto files, devices or a print command, that sibling
 * programs are found and run, and that failures surface as numbered platform::RunTimeError codes.
 * Device tests set a SHELVIO_ variable, call OpenDevice, write, and read the result back from a
 * temporary data directory that is also the current directory. Environment and current directory
 * belong to the whole process, so the fixtures set them up before a test and put them back after
 * it. ErrorOf turns a thrown error into a plain number that the tests compare.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <functional>

#include "platform/devices.h"
#include "platform/headless_console.h"
#include "platform/process.h"
#include "platform/runtime_error.h"
#include "tests/support/scenario.h"

namespace {

// Runs a test body in a fresh data directory as the current directory.
class InDataDir : public ::testing::Test {
  protected:
    void SetUp() override {
        // The returned string is allocated with malloc, so TearDown releases it with std::free
        // rather than delete.
        old_ = get_current_dir_name();
        ASSERT_EQ(::chdir(dir_.path().c_str()), 0);
        // A port variable inherited from the caller's shell would redirect output away from the
        // default files, so all four are cleared before the body runs.
        for (const char* v : {"SHELVIO_LPT1", "SHELVIO_LPT2", "SHELVIO_COM1", "SHELVIO_COM2"})
            unsetenv(v);
    }
    void TearDown() override {
        // The process leaves the data directory here, while dir_ still exists, because fixture
        // members are destroyed only after TearDown.
        if (old_) ::chdir(old_);
        std::free(old_);
        for (const char* v : {"SHELVIO_LPT1", "SHELVIO_LPT2", "SHELVIO_COM1", "SHELVIO_COM2"})
            unsetenv(v);
    }
    scenario::DataDir dir_;
    char* old_ = nullptr;
};

// Gives 0 when f throws nothing, so an expected 0 means success. Exceptions of other types pass
// through and fail the test.
int ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const platform::RunTimeError& e) {
        return e.code();
    }
    return 0;
}

using DeviceTest = InDataDir;

TEST_F(DeviceTest, DefaultTargetsAreFilesInTheDataDirectoryAppendedTo) {
    // Existing content tells appending from truncating: LPT1.PRN must keep this line in front of
    // the new job.
    dir_.write("LPT1.PRN", "old\r\n");
    for (const char* name :
         {"LPT1:", "LPT2:", "COM1:9600,N,8,1,CD0,CS0,DS0,RS", "COM2:300,N,8,1"}) {
        auto d = platform::OpenDevice(name);
        d->write("A\x0c\r\n");
        // The explicit length keeps the NUL inside the data. Without it the string would end after
        // ESC and p, two bytes instead of four.
        d->write(
            std::string("\x1b"
                        "p\0\x19",
                        4));
        d->close();
    }
    // Both writes joined: four bytes of text and four of control codes, with no translation of CR,
    // LF or NUL.
    const std::string job = std::string("A\x0c\r\n\x1bp\0\x19", 8);
    EXPECT_EQ(dir_.read("LPT1.PRN"), "old\r\n" + job);
    EXPECT_EQ(dir_.read("LPT2.PRN"), job);
    EXPECT_EQ(dir_.read("COM1.OUT"), job);
    EXPECT_EQ(dir_.read("COM2.OUT"), job);
}

TEST_F(DeviceTest, TargetsFromTheEnvironment) {
    // The path passes through out, so that directory has to exist before OpenDevice runs, yet the
    // file lands in the data directory itself.
    setenv("SHELVIO_LPT1", "file:out/../REPORT.TXT", 1);
    ::mkdir("out", 0755);
    setenv("SHELVIO_LPT2", "null", 1);
    setenv("SHELVIO_COM1", "dev:/dev/null", 1);
    for (const char* name : {"LPT1:", "LPT2:", "COM1:9600,N,8,1"}) {
        auto d = platform::OpenDevice(name);
        d->write("xyz");
        d->close();
    }
    EXPECT_EQ(dir_.read("REPORT.TXT"), "xyz");
    EXPECT_FALSE(dir_.exists("LPT2.PRN"));
    EXPECT_FALSE(dir_.exists("COM1.OUT"));
}

// A target such as fail:3:25 lets writes 1 and 2 through, raises 25 at write 3, and lets writes 4
// and 5 through again.
TEST_F(DeviceTest, FailTargetRaisesTheGivenErrorAtTheGivenWriteOnly) {
    struct {
        const char* target;
        int failingWrite, error;
    } cases[] = {
        {"fail:1:27", 1, 27}, {"fail:3:25", 3, 25}, {"fail:2:24", 2, 24}, {"fail:4:57", 4, 57}};
    for (const auto& c : cases) {
        setenv("SHELVIO_LPT1", c.target, 1);
        auto d = platform::OpenDevice("LPT1:");
        // Five writes go one past the largest failing number, 4, so recovery after the error is
        // seen in each case.
        for (int w = 1; w <= 5; ++w) {
            EXPECT_EQ(ErrorOf([&] { d->write("line\r\n"); }), w == c.failingWrite ? c.error : 0)
                << c.target << " write " << w;
        }
    }
}

// Covers a missing directory, a missing device, an unknown kind of target, a write number that is
// not a number, and an empty file name. Each fails at opening, before any write.
TEST_F(DeviceTest, TargetsThatCannotOpenRaiseDeviceUnavailable) {
    for (const char* target :
         {"file:no/such/dir/X.PRN", "dev:/no/such/device", "bogus", "fail:x:27", "file:"}) {
        setenv("SHELVIO_LPT1", target, 1);
        EXPECT_EQ(ErrorOf([] { platform::OpenDevice("LPT1:"); }), 68) << target;
    }
    EXPECT_EQ(ErrorOf([] { platform::OpenDevice("SCRN:"); }), 68);
}

// Linux answers a write to /dev/full with ENOSPC. On a printer port that must become 27, although
// the general errno mapping tested below turns ENOSPC into 61.
TEST_F(DeviceTest, AFullDiskIsOutOfPaper) {
    if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
    setenv("SHELVIO_LPT1", "dev:/dev/full", 1);
    auto d = platform::OpenDevice("LPT1:");
    EXPECT_EQ(ErrorOf([&] { d->write("x"); }), 27);
}

// A stand-in for lp in a directory put first on PATH for the test.
class FakeLp : public InDataDir {
  protected:
    void SetUp() override {
        InDataDir::SetUp();
        const char* path = std::getenv("PATH");
        oldPath_ = path ? path : "";
        ::mkdir(dir_.file("bin").c_str(), 0755);
        // The old PATH stays behind the new entry, so the fake script can still find cat and head.
        setenv("PATH", (dir_.file("bin") + ":" + oldPath_).c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", oldPath_.c_str(), 1);
        InDataDir::TearDown();
    }
    // Replaces the previous script, so one test can try several behaviours in turn. The file needs
    // its execute bits to be run as a command.
    void lp(const std::string& body) {
        dir_.write("bin/lp", "#!/bin/sh\n" + body + "\n");
        ::chmod(dir_.file("bin/lp").c_str(), 0755);
    }
    std::string oldPath_;
};

TEST_F(FakeLp, CupsTargetHandsTheWholeJobToLpAtItsEnd) {
    // The script records its arguments and standard input in the current directory, then writes to
    // both output streams so that a leak would show.
    lp("echo \"$@\" > ARGS; cat > JOB; echo 'request id is q-1' ; echo noise >&2");
    setenv("SHELVIO_LPT1", "cups:frontdesk", 1);
    auto d = platform::OpenDevice("LPT1:");
    d->write("LINE 1\r\n");
    d->write("\x0c");
    // Two writes have been made, but lp must not have started its work before close.
    EXPECT_FALSE(dir_.exists("JOB"));
    // Nothing of lp reaches the program's own output (the terminal).
    const int savedErr = ::dup(2);
    const int errFile = ::open(dir_.file("stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(errFile, 2);
    // Descriptor 2 points at the file only around close, and is restored before the checks so that
    // their messages reach the real stderr.
    EXPECT_EQ(ErrorOf([&] { d->close(); }), 0);
    ::dup2(savedErr, 2);
    ::close(savedErr);
    ::close(errFile);
    EXPECT_EQ(dir_.read("stderr"), "");
    EXPECT_EQ(dir_.read("JOB"), "LINE 1\r\n\x0c");
    EXPECT_EQ(dir_.read("ARGS"), "-d frontdesk -o raw\n");
}

TEST_F(FakeLp, AnLpThatFailsIsADeviceFaultNotACrash) {
    // An lp that ends without reading its input leaves the job's writes with no reader.
    struct {
        const char* what;
        const char* body;
    } cases[] = {{"exits at once", "exit 1"},
                 {"reads a little, then fails", "head -c 10 >/dev/null; exit 2"},
                 {"refuses the queue", "echo 'lp: no such queue' >&2; exit 1"}};
    for (const auto& c : cases) {
        lp(c.body);
        setenv("SHELVIO_LPT1", "cups:nosuchqueue", 1);
        auto d = platform::OpenDevice("LPT1:");
        // One megabyte is more than a Linux pipe holds by default, so the job cannot just sit in
        // the buffer of an lp that never reads. Writing to a pipe with no reader raises SIGPIPE,
        // which by default would kill the test process.
        d->write(std::string(1 << 20, 'x'));
        EXPECT_EQ(ErrorOf([&] { d->close(); }), 25) << c.what;
    }
}

TEST(Process, SiblingsAreFoundBesideTheRunningExecutable) {
    EXPECT_EQ(platform::ExecutableDirectory(), std::string(SHELVIO_BIN));
    EXPECT_TRUE(platform::SiblingExists("termdemo"));
    // The upper-case spelling must find the same program, so the lookup cannot depend on the case
    // of the name.
    EXPECT_TRUE(platform::SiblingExists("TERMDEMO"));
    EXPECT_FALSE(platform::SiblingExists("nosuchprogram"));
}

TEST(Process, RunToCompletionRaisesWhenTheProgramFailsOrIsMissing) {
    // termdemo without a terminal or a script ends with status 1.
    unsetenv("SHELVIO_KEYS");
    // A program that runs but ends with a non-zero status gives 5, while one that cannot be found
    // gives 53.
    EXPECT_EQ(ErrorOf([] { platform::RunSiblingToCompletion("termdemo"); }), 5);
    EXPECT_EQ(ErrorOf([] { platform::RunSiblingToCompletion("NOSUCH.COM"); }), 53);
}

TEST(Process, StartingAMissingSiblingRaisesFileNotFoundAndKeepsRunning) {
    platform::HeadlessOptions o;
    o.script = "x";
    platform::HeadlessConsole con(o);
    EXPECT_EQ(ErrorOf([&] { platform::StartSibling(con, "nosuchprogram"); }), 53);
    // The scripted key is still there to read, so the failed start neither ended the console nor
    // used up its input.
    EXPECT_EQ(con.waitKey(-1), "x");
}

TEST(RunTimeErrors, ErrnoMapsToTheClassicNumbers) {
    struct {
        int e, code;
    } cases[] = {{ENOENT, 53}, {ENOTDIR, 76}, {EACCES, 70}, {EEXIST, 58},
                 {ENOSPC, 61}, {EMFILE, 67},  {EIO, 57},    {ENAMETOOLONG, 64}};
    for (const auto& c : cases) EXPECT_EQ(platform::RunTimeErrorFromErrno(c.e), c.code) << c.e;
}

// Codes follow the rows of the keyboard: Q to P is 16 to 25, A to L is 30 to 38, Z to M is 44 to
// 50. Lower case counts as upper case, so x is 45, and a character that is no letter gives 0.
TEST(Keys, AltLetterScanCodes) {
    EXPECT_EQ(platform::scan::AltLetter('Q'), 16);
    EXPECT_EQ(platform::scan::AltLetter('P'), 25);
    EXPECT_EQ(platform::scan::AltLetter('A'), 30);
    EXPECT_EQ(platform::scan::AltLetter('L'), 38);
    EXPECT_EQ(platform::scan::AltLetter('Z'), 44);
    EXPECT_EQ(platform::scan::AltLetter('M'), 50);
    EXPECT_EQ(platform::scan::AltLetter('x'), 45);
    EXPECT_EQ(platform::scan::AltLetter('1'), 0);
}

}  // namespace

// Data safety of the store: a disk that fills while a committed operation is applied,
// links in the data directory, a damaged log entry, new files of an operation.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "frame/store/data_store.h"
#include "frame/store/journal.h"
#include "platform/runtime_error.h"
#include "tests/store/store_fixture.h"

using frame::DataStore;
using frame::store::Effect;
using Mode = frame::SequentialFile::Mode;
using storetest::Snapshot;
using Files = std::map<std::string, std::string>;

namespace {

// Returns the error's code, or 0 when f ends normally, so a call that wrongly succeeds shows up as
// 0 in the comparison. An exception of another type passes through and fails the test.
int ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const platform::RunTimeError& e) {
        return e.code();
    }
    return 0;
}

// SHELVIO_FAULT_AT for the stores made while it lives.
struct FaultAt {
    // The setting is in the environment of the whole test process, so the tests make this object
    // before the store that is to fail.
    explicit FaultAt(const std::string& setting) {
        ::setenv("SHELVIO_FAULT_AT", setting.c_str(), 1);
    }
    ~FaultAt() { ::unsetenv("SHELVIO_FAULT_AT"); }
};

// STOCKDAT.DAT is used with records of 4 bytes: the sale keeps record 1, replaces record 2 and
// adds record 3. SALESPLT.DAT is missing here because the sale has to create it.
const Files kBefore = {{"STOCKDAT.DAT", "AAAABBBB"}, {"SALESSUM.DAT", " 1  2 \r\n"}};
const Files kAfter = {
    {"STOCKDAT.DAT", "AAAAXXXXYYYY"}, {"SALESSUM.DAT", " 3  4 \r\n"}, {"SALESPLT.DAT", "SPLT"}};

// Three effects: a record write, a whole-file rewrite, a record of a new file.
bool StoreSale(DataStore& s) {
    // Begun before the first open, so the opens and writes below all belong to it. Leaving the
    // function without commit would drop them.
    frame::Operation operation(s);
    auto& stock = s.openRandom(2, "STOCKDAT.DAT", 4);
    // Record 2 starts at byte 4, so the eight bytes fill records 2 and 3 and the file grows from 8
    // to 12 bytes.
    stock.writeRange(2, "XXXXYYYY");
    auto& sum = s.openSequential(3, "SALESSUM.DAT", Mode::Output);
    sum.writeNumberItems({3, 4});
    s.close(3);
    s.openRandom(6, "SALESPLT.DAT", 4).write(1, "SPLT");
    s.close(6);
    s.close(2);
    // False does not mean that the sale is lost: it is in the log, but the data files still have
    // to be finished, and completionPending() tells so.
    return operation.commit();
}

void WriteBefore(const scenario::DataDir& dir) {
    for (const auto& [name, bytes] : kBefore) dir.write(name, bytes);
}

TEST(FullDisk, ApplyFailingOnceIsFinishedAtOnceFromTheLog) {
    // One turn for each effect of StoreSale, in a fresh directory, so that the fault strikes each
    // of the three files once.
    for (int n = 1; n <= 3; ++n) {
        scenario::DataDir dir;
        WriteBefore(dir);
        FaultAt fault("apply:" + std::to_string(n));
        DataStore s(dir.path());
        EXPECT_TRUE(StoreSale(s)) << "apply:" << n;
        EXPECT_FALSE(s.completionPending());
        // Snapshot leaves out the log and the lock only, so a temporary file left behind would
        // also break the comparison.
        Files now = Snapshot(dir);
        EXPECT_EQ(now, kAfter) << "apply:" << n;
    }
}

TEST(FullDisk, ApplyStillFailingIsStoredAndFinishedBeforeTheNextRead) {
    for (int n = 1; n <= 3; ++n) {
        scenario::DataDir dir;
        WriteBefore(dir);
        {
            FaultAt fault("apply:" + std::to_string(n) + ":2");  // the second try fails too
            DataStore s(dir.path());
            EXPECT_FALSE(StoreSale(s)) << "apply:" << n;
            EXPECT_TRUE(s.completionPending());
            // The operation is over although commit returned false, so the store takes further
            // calls outside it.
            EXPECT_FALSE(s.inOperation());
            // The disk has room again: the next read finishes the files first.
            auto& stock = s.openRandom(2, "STOCKDAT.DAT", 4);
            // Record 3 exists only after the sale is applied; reading "YYYY" shows that the files
            // were finished before the read and not after it.
            EXPECT_EQ(stock.read(3), "YYYY");
            EXPECT_FALSE(s.completionPending());
            EXPECT_EQ(Snapshot(dir), kAfter) << "apply:" << n;
        }
    }
}

TEST(FullDisk, ApplyThatCannotFinishIsCompletedByTheNextStart) {
    scenario::DataDir dir;
    WriteBefore(dir);
    {
        // With a count of 1000 the retries within this store fail as well, so the work is left to
        // the next one.
        FaultAt fault("apply:2:1000");
        DataStore s(dir.path());
        EXPECT_FALSE(StoreSale(s));
    }  // the program ends with the files half done and the entry in the log
    EXPECT_NE(Snapshot(dir), kAfter);
    // Made after the fault's scope has ended, so it can apply the entry. The 1 below is the number
    // of log entries replayed.
    DataStore next(dir.path());
    EXPECT_EQ(next.replayJournal(), 1);
    EXPECT_EQ(Snapshot(dir), kAfter);
}

TEST(FullDisk, ReadWhileTheFilesCannotBeFinishedFailsRatherThanReadHalfDone) {
    scenario::DataDir dir;
    WriteBefore(dir);
    // The log's write is the first; every write after it fails, as on a full disk.
    FaultAt fault("write:2:1000");
    DataStore s(dir.path());
    EXPECT_FALSE(StoreSale(s));
    auto& stock = s.openRandom(2, "STOCKDAT.DAT", 4);
    // Opening the file is let through; the error comes with the read. Record 2 could hold old or
    // new bytes at this point, so neither may be returned.
    EXPECT_EQ(ErrorOf([&] { stock.read(2); }), platform::err::DiskFull);
    // A question about a different file is refused too, since the pending entry covers several
    // files.
    EXPECT_EQ(ErrorOf([&] { s.exists("SALESSUM.DAT"); }), platform::err::DiskFull);
    EXPECT_TRUE(s.completionPending());
}

TEST(NewFiles, NothingOfAnOperationReachesTheDiskBeforeItsCommit) {
    scenario::DataDir dir;
    DataStore s(dir.path());
    {
        frame::Operation operation(s);
        auto& split = s.openRandom(6, "SALESPLT.DAT", 4);
        EXPECT_TRUE(s.exists("SALESPLT.DAT"));  // the operation sees the file it made
        split.write(1, "SPLT");
        EXPECT_FALSE(dir.exists("SALESPLT.DAT"));
        s.close(6);
    }  // left without a commit
    // Dropping the operation also takes back the store's own view: the file it reported as
    // existing above is gone for both.
    EXPECT_FALSE(dir.exists("SALESPLT.DAT"));
    EXPECT_FALSE(s.exists("SALESPLT.DAT"));
    {
        frame::Operation operation(s);
        // An open alone counts as a change: the commit must create the file with no bytes in it.
        s.openRandom(7, "SALESFIL.DAT", 4);  // opened, never written
        s.close(7);
        EXPECT_FALSE(dir.exists("SALESFIL.DAT"));
        operation.commit();
    }
    EXPECT_TRUE(dir.exists("SALESFIL.DAT"));
    EXPECT_EQ(dir.read("SALESFIL.DAT"), "");
}

TEST(NewFiles, RecordFileOfAnAbortedOperationIsMadeWhenNextUsed) {
    scenario::DataDir dir;
    DataStore s(dir.path());
    // The operation ends uncommitted as the lambda returns, but channel 6 is still open, so the
    // reference stays usable while its file was never made.
    auto& split = [&]() -> frame::RandomFile& {
        frame::Operation operation(s);
        return s.openRandom(6, "SALESPLT.DAT", 4);
    }();
    EXPECT_FALSE(dir.exists("SALESPLT.DAT"));
    // A record beyond the end of the file reads as blanks of the record length.
    EXPECT_EQ(split.read(1), "    ");
    split.write(2, "TWO");
    // "TWO" is padded to 4 bytes, and record 1, never written, is filled with blanks, which gives
    // 8 bytes.
    EXPECT_EQ(dir.read("SALESPLT.DAT"), "    TWO ");
}

// Links are made in the store's directory and point into a second one, so a write that follows a
// link shows up in outside.
struct Links : ::testing::Test {
    scenario::DataDir dir;
    scenario::DataDir outside;
    void link(const std::string& name, const std::string& target) {
        ASSERT_EQ(::symlink(outside.file(target).c_str(), dir.file(name).c_str()), 0);
    }
};

TEST_F(Links, LinkedLogIsRefusedAndItsTargetUntouched) {
    outside.write("PRECIOUS", "KEEP ME");
    link("JOURNAL.DAT", "PRECIOUS");
    DataStore s(dir.path());
    EXPECT_EQ(ErrorOf([&] { s.replayJournal(); }), platform::err::PathFileAccessError);
    dir.write("STOCKDAT.DAT", "AAAA");
    // Open, write and commit share one lambda because the test does not care which step raises the
    // error, only that the data file stays as it was.
    EXPECT_EQ(ErrorOf([&] {
                  frame::Operation operation(s);
                  s.openRandom(2, "STOCKDAT.DAT", 4).write(1, "BBBB");
                  operation.commit();
              }),
              platform::err::PathFileAccessError);
    EXPECT_EQ(outside.read("PRECIOUS"), "KEEP ME");
    EXPECT_EQ(dir.read("STOCKDAT.DAT"), "AAAA");  // not committed: nothing written
}

TEST_F(Links, LinkedLockIsRefusedAndItsTargetUntouched) {
    outside.write("PRECIOUS", "KEEP ME");
    link("SHELVIO.LCK", "PRECIOUS");
    // Making the lock object does not touch the link yet; the refusal comes from acquire.
    frame::DirectoryLock lock(dir.path());
    EXPECT_EQ(ErrorOf([&] { lock.acquire(); }), platform::err::PathFileAccessError);
    EXPECT_EQ(outside.read("PRECIOUS"), "KEEP ME");
}

TEST_F(Links, LinkedTemporaryIsRefusedAndItsTargetUntouched) {
    outside.write("PRECIOUS", "KEEP ME");
    dir.write("SALESSUM.DAT", " 1  2 \r\n");
    link(".~SALESSUM.DAT.new", "PRECIOUS");
    DataStore s(dir.path());
    // The rewrite goes through a temporary file beside the target. Write and close are both inside
    // the lambda, as either may be the one to report the error.
    EXPECT_EQ(ErrorOf([&] {
                  s.openSequential(3, "SALESSUM.DAT", Mode::Output).writeNumberItems({5, 6});
                  s.close(3);
              }),
              platform::err::PathFileAccessError);
    EXPECT_EQ(outside.read("PRECIOUS"), "KEEP ME");
    EXPECT_EQ(dir.read("SALESSUM.DAT"), " 1  2 \r\n");
}

TEST_F(Links, LinkedDataFileIsWrittenThroughByEveryKindOfWrite) {
    outside.write("STOCKDAT.DAT", "AAAA");
    outside.write("SALESSUM.DAT", " 1  2 \r\n");
    link("STOCKDAT.DAT", "STOCKDAT.DAT");
    link("SALESSUM.DAT", "SALESSUM.DAT");
    DataStore s(dir.path());
    // Writes both linked files through an operation; the calls after it write them again directly,
    // so both ways are covered.
    StoreSale(s);
    s.openRandom(2, "STOCKDAT.DAT", 4).write(1, "ZZZZ");
    s.close(2);
    s.openSequential(3, "SALESSUM.DAT", Mode::Output).writeNumberItems({7, 8});
    s.close(3);
    s.checkpoint();
    // Record 1 comes from the direct write, records 2 and 3 from the sale.
    EXPECT_EQ(outside.read("STOCKDAT.DAT"), "ZZZZXXXXYYYY");
    EXPECT_EQ(outside.read("SALESSUM.DAT"), " 7  8 \r\n");
    struct stat st;
    // lstat looks at the link itself, where stat would follow it. A rewrite that renamed its new
    // file over the name would leave a plain file here.
    ASSERT_EQ(::lstat(dir.file("SALESSUM.DAT").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));  // still the link the user made
}

// A log of two committed entries; the second one's payload has one byte changed.
struct DamagedLog : ::testing::Test {
    scenario::DataDir dir;
    // Offset 4 turns AAAABBBB into AAAASOLD. The second entry writes at offset 0, so GONE at the
    // front would betray that it was applied.
    const std::string first =
        frame::store::EncodeEntry({{Effect::Kind::Write, "STOCKDAT.DAT", 4, "SOLD"}});
    const std::string second =
        frame::store::EncodeEntry({{Effect::Kind::Write, "STOCKDAT.DAT", 0, "GONE"}});
    void SetUp() override { dir.write("STOCKDAT.DAT", "AAAABBBB"); }
};

TEST_F(DamagedLog, CommittedEntryFailingItsChecksumIsKeptAsideNotApplied) {
    std::string damaged = second;
    // Flipping one bit keeps the length, so the entry still looks complete and only the checksum
    // can reject it.
    damaged[damaged.size() - 16] ^= 0x01;  // a byte of the data, before the checksum
    dir.write("JOURNAL.DAT", first + damaged);
    DataStore s(dir.path());
    EXPECT_EQ(s.replayJournal(), 1);
    EXPECT_EQ(s.damagedLogKeptAs(), "JOURNAL.BAD");
    EXPECT_EQ(dir.read("STOCKDAT.DAT"), "AAAASOLD");  // as before the damaged entry
    // The whole log is kept, including the sound entry that was already applied.
    EXPECT_EQ(dir.read("JOURNAL.BAD"), first + damaged);
    EXPECT_FALSE(dir.exists("JOURNAL.DAT"));
    // Work goes on with a new log; a second damaged log never replaces the first.
    s.openRandom(2, "STOCKDAT.DAT", 4);
    {
        frame::Operation operation(s);
        s.random(2).write(1, "NEXT");
        operation.commit();
    }
    EXPECT_EQ(dir.read("STOCKDAT.DAT"), "NEXTSOLD");
    s.close(2);
    // This log holds the damaged entry alone, so nothing is replayed, and since JOURNAL.BAD is
    // taken the log goes to the next name.
    dir.write("JOURNAL.DAT", damaged);
    DataStore again(dir.path());
    EXPECT_EQ(again.replayJournal(), 0);
    EXPECT_EQ(again.damagedLogKeptAs(), "JOURNAL.B01");
    EXPECT_EQ(dir.read("JOURNAL.BAD"), first + damaged);
}

TEST_F(DamagedLog, TornLastEntryIsStillDroppedQuietly) {
    // The cuts run from a few bytes of the second entry to all but its last byte.
    for (size_t cut : {size_t{3}, size_t{12}, second.size() - 1}) {
        // The turn before has changed this file, so it is put back first.
        dir.write("STOCKDAT.DAT", "AAAABBBB");
        dir.write("JOURNAL.DAT", first + second.substr(0, cut));
        DataStore s(dir.path());
        EXPECT_EQ(s.replayJournal(), 1) << cut;
        EXPECT_EQ(s.damagedLogKeptAs(), "") << cut;
        EXPECT_EQ(dir.read("STOCKDAT.DAT"), "AAAASOLD");
        EXPECT_FALSE(dir.exists("JOURNAL.BAD"));
        // A torn log is emptied in place, while a damaged one is moved aside.
        EXPECT_EQ(dir.read("JOURNAL.DAT"), "");
    }
}

}  // namespace

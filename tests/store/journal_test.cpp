// The redo log: held writes and their reads, commit and abort, torn and corrupt entries,
// idempotent replay, and an operation killed at every step leaving all of it or none.
#include "frame/store/journal.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "frame/store/data_store.h"
#include "platform/runtime_error.h"
#include "tests/store/store_fixture.h"

using frame::DataStore;
using Mode = frame::SequentialFile::Mode;
using frame::store::Effect;
using storetest::Snapshot;
using Files = std::map<std::string, std::string>;

namespace {

// A small store: stock records, an index, an invoice file, a log and a scrap file.
void WriteStartFiles(const scenario::DataDir& dir) {
    dir.write("STOCKDAT.DAT", "STOCK-1   STOCK-2   STOCK-3   ");
    dir.write("STOCKDEX.DAT", " 4  0 \r\n 1 \r\n 2 \r\n 3 \r\n");
    dir.write("SALESDAT.DAT", "LINE-1    ");
    dir.write("GLTORN.DAT", "BATCH 1\r\n");
    dir.write("OLD.TMP", "SCRAP");
}

// One operation touching every kind of effect, several of them on one file.
void RunOperation(DataStore& s) {
    s.beginOperation();
    auto& stock = s.openRandom(2, "STOCKDAT.DAT", 10);
    auto& lines = s.openRandom(4, "SALESDAT.DAT", 10);
    stock.write(2, "SOLD-2");
    lines.write(4, "LINE-4");  // past the end: records 2 and 3 become blanks
    auto& dex = s.openSequential(3, "STOCKDEX.DAT", Mode::Output);
    dex.writeNumberItems({4, 0});
    dex.writeNumberItems({3});
    s.close(3);
    s.openSequential(3, "GLTORN.DAT", Mode::Append).writeTextItem("BATCH 2");
    s.close(3);
    s.removeFile("OLD.TMP");
    stock.write(2, "SOLD-2B");
    lines.write(2, "LINE-2");
    s.close(2);
    s.close(4);
    s.commitOperation();
}

const Files kBefore = {
    {"STOCKDAT.DAT", "STOCK-1   STOCK-2   STOCK-3   "},
    {"STOCKDEX.DAT", " 4  0 \r\n 1 \r\n 2 \r\n 3 \r\n"},
    {"SALESDAT.DAT", "LINE-1    "},
    {"GLTORN.DAT", "BATCH 1\r\n"},
    {"OLD.TMP", "SCRAP"},
};
const Files kAfter = {
    {"STOCKDAT.DAT", "STOCK-1   SOLD-2B   STOCK-3   "},
    {"STOCKDEX.DAT", " 4  0 \r\n 3 \r\n"},
    {"SALESDAT.DAT", "LINE-1    LINE-2              LINE-4    "},
    {"GLTORN.DAT", "BATCH 1\r\nBATCH 2\r\n"},
};

// A log grown past its size (a megabyte) by a bulk operation keeps its entry after the
// commit; the next operation empties it before it begins.
TEST(Journal, ALongLogIsCheckpointedWhenTheNextOperationBegins) {
    scenario::DataDir dir;
    WriteStartFiles(dir);
    DataStore s(dir.path());
    s.beginOperation();
    auto& stock = s.openRandom(2, "STOCKDAT.DAT", 10);
    stock.writeRange(1, std::string(1200000, 'X'));  // 120,000 records in one write
    s.commitOperation();
    EXPECT_EQ(dir.read("STOCKDAT.DAT").size(), 1200000u);
    EXPECT_GT(dir.read("JOURNAL.DAT").size(), 1200000u);

    s.beginOperation();
    EXPECT_EQ(dir.read("JOURNAL.DAT"), "");
    stock.write(1, "SOLD-1");
    s.commitOperation();
    EXPECT_EQ(dir.read("STOCKDAT.DAT").substr(0, 12), "SOLD-1    XX");
    EXPECT_GT(dir.read("JOURNAL.DAT").size(), 0u);
}

TEST(Journal, CommittedOperationGivesTheExpectedFilesAndEmptiesAtCheckpoint) {
    scenario::DataDir dir;
    WriteStartFiles(dir);
    DataStore s(dir.path());
    RunOperation(s);
    EXPECT_EQ(Snapshot(dir), kAfter);
    EXPECT_GT(dir.read("JOURNAL.DAT").size(), 0u);
    s.checkpoint();
    EXPECT_EQ(dir.read("JOURNAL.DAT"), "");
    EXPECT_EQ(Snapshot(dir), kAfter);
}

TEST(Journal, HeldWritesAreSeenByTheOperationOnlyAndAbortDropsThem) {
    scenario::DataDir dir;
    WriteStartFiles(dir);
    DataStore s(dir.path());
    auto& stock = s.openRandom(2, "STOCKDAT.DAT", 10);
    s.beginOperation();
    stock.write(5, "NEW-5");
    EXPECT_EQ(stock.read(5), "NEW-5     ");
    EXPECT_EQ(stock.read(4), std::string(10, ' '));
    EXPECT_EQ(stock.read(1), "STOCK-1   ");
    EXPECT_EQ(stock.recordCount(), 5);
    s.openSequential(3, "NEWFILE.DAT", Mode::Output).writeTextItem("HELD");
    s.close(3);
    s.openSequential(3, "GLTORN.DAT", Mode::Append).writeTextItem("MORE");
    s.close(3);
    s.removeFile("OLD.TMP");
    EXPECT_TRUE(s.exists("NEWFILE.DAT"));
    EXPECT_EQ(s.fileSize("NEWFILE.DAT"), 6);
    EXPECT_FALSE(s.exists("OLD.TMP"));
    EXPECT_EQ(s.fileSize("OLD.TMP"), -1);
    EXPECT_EQ(s.fileSize("STOCKDAT.DAT"), 50);
    EXPECT_EQ(s.openSequential(3, "NEWFILE.DAT", Mode::Input).readItem(), "HELD");
    s.close(3);
    auto& gl = s.openSequential(3, "GLTORN.DAT", Mode::Input);
    EXPECT_EQ(gl.readWholeLine(), "BATCH 1");
    EXPECT_EQ(gl.readWholeLine(), "MORE");
    s.close(3);
    EXPECT_EQ(Snapshot(dir), kBefore);  // nothing reached the disk
    s.abortOperation();
    EXPECT_FALSE(s.inOperation());
    EXPECT_EQ(stock.read(5), std::string(10, ' '));
    EXPECT_EQ(stock.recordCount(), 3);
    EXPECT_FALSE(s.exists("NEWFILE.DAT"));
    EXPECT_TRUE(s.exists("OLD.TMP"));
    EXPECT_EQ(Snapshot(dir), kBefore);
    EXPECT_EQ(dir.read("JOURNAL.DAT"), "");
}

TEST(Journal, RemovedThenRewrittenInOneOperation) {
    scenario::DataDir dir;
    dir.write("TEMP1", "OLD RECORDS");
    DataStore s(dir.path());
    s.beginOperation();
    s.removeFile("TEMP1");
    auto& r = s.openRandom(1, "TEMP1", 4);
    EXPECT_EQ(r.recordCount(), 0);
    r.write(2, "NEW");
    EXPECT_EQ(r.read(2), "NEW ");
    s.close(1);
    s.commitOperation();
    EXPECT_EQ(dir.read("TEMP1"), "    NEW ");
}

TEST(Journal, AbortDropsSequentialFilesLeftOpenByTheOperation) {
    // The routine failed while writing; its trap aborts and then closes the files, or
    // the store ends with the operation still open.
    for (bool endStore : {false, true}) {
        scenario::DataDir dir;
        WriteStartFiles(dir);
        {
            DataStore s(dir.path());
            try {
                s.beginOperation();
                s.openSequential(3, "STOCKDEX.DAT", Mode::Output).writeTextItem("HALF");
                s.openSequential(5, "GLTORN.DAT", Mode::Append).writeTextItem("PART");
                throw platform::RunTimeError(platform::err::Overflow);
            } catch (const platform::RunTimeError&) {
                if (!endStore) {
                    s.abortOperation();
                    s.closeAll();
                }
            }
        }
        EXPECT_EQ(Snapshot(dir), kBefore) << (endStore ? "store ended" : "aborted");
        EXPECT_EQ(dir.read("JOURNAL.DAT"), "");
    }
}

TEST(Journal, EntryCommittedAfterAFailedReplayIsFoundByTheNextReplay) {
    scenario::DataDir dir;
    WriteStartFiles(dir);
    // A committed entry whose file cannot be written yet (a directory has its name),
    // then the torn tail of the crash.
    ASSERT_EQ(::mkdir(dir.file("BLOCKED.DAT").c_str(), 0755), 0);
    const std::string good =
        frame::store::EncodeEntry({{Effect::Kind::Write, "BLOCKED.DAT", 0, "X"}});
    const std::string torn =
        frame::store::EncodeEntry({{Effect::Kind::Write, "STOCKDAT.DAT", 0, "RUINED"}});
    dir.write("JOURNAL.DAT", good + torn.substr(0, torn.size() / 2));
    auto end = storetest::RunInChild({{"SHELVIO_CRASH_AT", "commit:1"}}, [&] {
        DataStore s(dir.path());
        try {
            s.replayJournal();
            return 1;
        } catch (const platform::RunTimeError&) {
        }
        ::rmdir(dir.file("BLOCKED.DAT").c_str());
        s.beginOperation();
        auto& stock = s.openRandom(2, "STOCKDAT.DAT", 10);
        EXPECT_EQ(stock.read(1), "STOCK-1   ");
        stock.write(1, "SOLD-1");
        s.commitOperation();  // killed here: only the log holds the sale
        return 2;
    });
    ASSERT_TRUE(end.killed) << end.status;
    DataStore s(dir.path());
    s.replayJournal();
    EXPECT_EQ(dir.read("STOCKDAT.DAT"), "SOLD-1    STOCK-2   STOCK-3   ");
    EXPECT_EQ(dir.read("BLOCKED.DAT"), "X");
}

// ---- the log's entries ----

std::vector<Effect> SomeEffects() {
    return {{Effect::Kind::Write, "A.DAT", 10, "XYZ"},
            {Effect::Kind::WholeFile, "B.DAT", 0, "WHOLE\r\n"},
            {Effect::Kind::Append, "C.DAT", 3, "TAIL"},
            {Effect::Kind::Remove, "D.DAT", 0, ""}};
}

// The entry checksum is XXH64 with seed 0: figures of the reference tool, over every
// path of the hash (under 32 bytes, whole stripes, and tails of 8, 4 and single bytes).
TEST(JournalEntries, ChecksumIsXxh64) {
    struct Case {
        const char* bytes;
        uint64_t sum;
    };
    const Case cases[] = {
        {"", 0xef46db3751d8e999ull},
        {"a", 0xd24ec4f1a98c6e5bull},
        {"abc", 0x44bc2cf5ad770999ull},
        {"Hello, World", 0xac714c20f2d3c751ull},
        {"0123456789abcdefghijklmnopqrstu", 0x80adfc1d42020f39ull},
        {"0123456789abcdefghijklmnopqrstuv", 0xbf7c9dbe16b5c6e2ull},
        {"0123456789abcdefghijklmnopqrstuvwxyz!", 0xdde9d7f125de8f22ull},
        {"The quick brown fox jumps over the lazy dog, and then over the lazy dog once more..",
         0x35efce77e0a88de6ull},
    };
    for (const Case& c : cases) EXPECT_EQ(frame::store::Xxh64(c.bytes), c.sum) << c.bytes;
}

// An entry of the first form ("SHJE", FNV-1a checksum), as earlier builds wrote them, is
// read before and after one of the present form; a damaged one is told from a torn one.
TEST(JournalEntries, EntriesOfTheFirstFormAreStillRead) {
    auto le = [](uint64_t v, int bytes) {
        std::string out;
        for (int i = 0; i < bytes; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
        return out;
    };
    // The length, then a payload of 31 bytes: one write of "OLD" at 7 in A.DAT.
    const std::string covered =
        le(31, 4) + le(1, 4) + le(1, 1) + le(5, 2) + "A.DAT" + le(7, 8) + le(3, 8) + "OLD";
    const std::string old = "SHJE" + covered + le(frame::store::Fnv64(covered), 8) + "SHJC";
    const std::string now = frame::store::EncodeEntry({{Effect::Kind::Write, "B.DAT", 0, "NEW"}});
    ASSERT_EQ(now.substr(0, 4), "SHJ2");

    const auto log = frame::store::DecodeLog(old + now + old);
    ASSERT_EQ(log.entries.size(), 3u);
    EXPECT_EQ(log.validBytes, 2 * old.size() + now.size());
    EXPECT_EQ(log.entries[0][0].name, "A.DAT");
    EXPECT_EQ(log.entries[0][0].position, 7);
    EXPECT_EQ(log.entries[0][0].data, "OLD");
    EXPECT_EQ(log.entries[1][0].data, "NEW");
    EXPECT_FALSE(log.damaged);

    std::string changed = old;
    changed[old.size() - 14] ^= 0x20;  // a byte of the payload
    const auto damaged = frame::store::DecodeLog(now + changed);
    EXPECT_EQ(damaged.entries.size(), 1u);
    EXPECT_TRUE(damaged.damaged);
    // A first-form mark on a present-form checksum is not a good entry either.
    const auto swapped = frame::store::DecodeLog("SHJE" + now.substr(4));
    EXPECT_TRUE(swapped.entries.empty());
    EXPECT_TRUE(swapped.damaged);
}

TEST(JournalEntries, DecodeStopsAtATornOrDamagedLastEntry) {
    const std::string first = frame::store::EncodeEntry(SomeEffects());
    const std::string second = frame::store::EncodeEntry({{Effect::Kind::Write, "E.DAT", 0, "Q"}});
    auto damaged = [&](size_t at, char c) {
        std::string s = second;
        s[at] = c;
        return s;
    };
    struct Case {
        const char* what;
        std::string tail;
        size_t entries;
    };
    const Case cases[] = {
        {"whole", second, 2},
        {"torn in the middle", second.substr(0, second.size() / 2), 1},
        {"commit mark missing", second.substr(0, second.size() - 4), 1},
        {"commit mark damaged", damaged(second.size() - 1, 'X'), 1},
        {"payload damaged", damaged(20, '\x7F'), 1},
        {"length damaged", damaged(5, '\x01'), 1},
        {"checksum damaged", damaged(second.size() - 6, '\x55'), 1},
        {"zero bytes", std::string(second.size(), '\0'), 1},
        {"nothing", "", 1},
    };
    for (const Case& c : cases) {
        const auto log = frame::store::DecodeLog(first + c.tail);
        EXPECT_EQ(log.entries.size(), c.entries) << c.what;
        EXPECT_EQ(log.validBytes, c.entries == 2 ? first.size() + second.size() : first.size())
            << c.what;
    }
    const auto log = frame::store::DecodeLog(first);
    ASSERT_EQ(log.entries.size(), 1u);
    ASSERT_EQ(log.entries[0].size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(log.entries[0][i].kind, SomeEffects()[i].kind);
        EXPECT_EQ(log.entries[0][i].name, SomeEffects()[i].name);
        EXPECT_EQ(log.entries[0][i].position, SomeEffects()[i].position);
        EXPECT_EQ(log.entries[0][i].data, SomeEffects()[i].data);
    }
}

TEST(Journal, ReplayAppliesGoodEntriesDropsTheTornOneAndEmptiesTheLog) {
    const std::string good =
        frame::store::EncodeEntry({{Effect::Kind::Write, "STOCKDAT.DAT", 10, "SOLD-2    "},
                                   {Effect::Kind::Append, "GLTORN.DAT", 9, "BATCH 2\r\n"}});
    const std::string torn =
        frame::store::EncodeEntry({{Effect::Kind::WholeFile, "STOCKDEX.DAT", 0, "RUINED"}});
    for (const std::string& last : {torn.substr(0, torn.size() - 3), torn.substr(0, 9)}) {
        scenario::DataDir dir;
        WriteStartFiles(dir);
        dir.write("JOURNAL.DAT", good + last);
        DataStore s(dir.path());
        EXPECT_EQ(s.replayJournal(), 1);
        Files expected = kBefore;
        expected["STOCKDAT.DAT"] = "STOCK-1   SOLD-2    STOCK-3   ";
        expected["GLTORN.DAT"] = "BATCH 1\r\nBATCH 2\r\n";
        EXPECT_EQ(Snapshot(dir), expected);
        EXPECT_EQ(dir.read("JOURNAL.DAT"), "");
        EXPECT_EQ(s.replayJournal(), 0);
    }
}

TEST(Journal, ReplayingTwiceGivesTheSameFilesAppendsIncluded) {
    scenario::DataDir dir;
    WriteStartFiles(dir);
    // The operation applied in full, then killed before the checkpoint: the log stays.
    auto end = storetest::RunInChild({{"SHELVIO_CRASH_AT", "checkpoint:1"}}, [&] {
        DataStore s(dir.path());
        RunOperation(s);
        s.checkpoint();
        return 0;
    });
    ASSERT_TRUE(end.killed);
    const std::string log = dir.read("JOURNAL.DAT");
    ASSERT_FALSE(log.empty());
    for (int round = 0; round < 3; ++round) {
        dir.write("JOURNAL.DAT", log);  // as if the previous replay was killed before emptying
        DataStore s(dir.path());
        EXPECT_EQ(s.replayJournal(), 1);
        EXPECT_EQ(Snapshot(dir), kAfter) << "round " << round;
    }
}

TEST(Journal, ALaterDirectWriteIsNotUndoneByReplay) {
    scenario::DataDir dir;
    WriteStartFiles(dir);
    auto end = storetest::RunInChild({}, [&] {
        DataStore s(dir.path());
        auto& stock = s.openRandom(2, "STOCKDAT.DAT", 10);
        s.beginOperation();
        stock.write(1, "IN-OP");
        s.commitOperation();
        stock.write(1, "AFTER");  // straight to the file, after the commit
        s.openSequential(3, "GLTORN.DAT", Mode::Append).writeTextItem("X");
        s.close(3);
        ::raise(SIGKILL);
        return 0;
    });
    ASSERT_TRUE(end.killed);
    DataStore s(dir.path());
    s.replayJournal();
    EXPECT_EQ(dir.read("STOCKDAT.DAT"), "AFTER     STOCK-2   STOCK-3   ");
    EXPECT_EQ(dir.read("GLTORN.DAT"), "BATCH 1\r\nX\r\n");
}

TEST(Journal, LeftoverLogIsReplayedBeforeTheFirstWrite) {
    scenario::DataDir dir;
    WriteStartFiles(dir);
    dir.write("JOURNAL.DAT",
              frame::store::EncodeEntry({{Effect::Kind::Write, "STOCKDAT.DAT", 0, "LOGGED    "}}));
    DataStore s(dir.path());
    s.openRandom(2, "STOCKDAT.DAT", 10).write(2, "DIRECT");
    EXPECT_EQ(dir.read("STOCKDAT.DAT"), "LOGGED    DIRECT    STOCK-3   ");
    EXPECT_EQ(dir.read("JOURNAL.DAT"), "");
}

// The log grows in steps of zeros past its last entry: a replay stops at them, and an
// entry torn over them is dropped as one torn at the file's end is.
TEST(Journal, EntryTornOverTheLogsGrownZerosIsDropped) {
    scenario::DataDir dir;
    WriteStartFiles(dir);
    auto end = storetest::RunInChild({{"SHELVIO_CRASH_AT", "log-write:3"}}, [&] {
        DataStore s(dir.path());
        auto& stock = s.openRandom(2, "STOCKDAT.DAT", 10);
        for (const char* sold : {"SOLD-1", "SOLD-1B", "RUINED"}) {
            s.beginOperation();
            stock.write(1, sold);
            s.commitOperation();  // the third is killed half written
        }
        return 0;
    });
    ASSERT_TRUE(end.killed);
    EXPECT_EQ(dir.read("JOURNAL.DAT").size(), 65536u);
    DataStore s(dir.path());
    EXPECT_EQ(s.replayJournal(), 2);
    EXPECT_EQ(s.damagedLogKeptAs(), "");
    EXPECT_EQ(dir.read("STOCKDAT.DAT"), "SOLD-1B   STOCK-2   STOCK-3   ");
    EXPECT_EQ(dir.read("JOURNAL.DAT"), "");
}

TEST(Journal, LogPastItsThresholdIsCheckpointed) {
    scenario::DataDir dir;
    DataStore s(dir.path());
    auto& big = s.openRandom(1, "BIG.DAT", 4096);
    for (int i = 1; i <= 300; ++i) {
        s.beginOperation();
        big.write(i, std::string(4096, static_cast<char>('A' + i % 26)));
        s.commitOperation();
        ASSERT_LE(dir.read("JOURNAL.DAT").size(), (1u << 20) + 8192u) << i;
    }
    EXPECT_EQ(big.recordCount(), 300);
}

// ---- killed at every step ----

struct CrashCase {
    const char* point;
    const char* outcome;  // "before", "after" or "either"
};

void PrintTo(const CrashCase& c, std::ostream* os) { *os << c.point << " (" << c.outcome << ")"; }

class KilledOperation : public ::testing::TestWithParam<CrashCase> {};

TEST_P(KilledOperation, LeavesAllOrNothing) {
    const CrashCase c = GetParam();
    int killedRuns = 0;
    for (int n = 1; n <= 200; ++n) {
        scenario::DataDir dir;
        WriteStartFiles(dir);
        const std::string at = std::string(c.point) + ":" + std::to_string(n);
        auto end = storetest::RunInChild({{"SHELVIO_CRASH_AT", at}}, [&] {
            DataStore s(dir.path());
            RunOperation(s);
            s.checkpoint();
            return 0;
        });
        if (!end.killed) {
            ASSERT_EQ(end.status, 0) << at;
            break;  // the point is not reached n times
        }
        ++killedRuns;
        DataStore fresh(dir.path());
        fresh.replayJournal();
        const Files files = Snapshot(dir);
        const bool before = files == kBefore, after = files == kAfter;
        EXPECT_TRUE(before || after) << "killed at " << at;
        if (std::string(c.outcome) == "before") {
            EXPECT_TRUE(before) << at;
        } else if (std::string(c.outcome) == "after") {
            EXPECT_TRUE(after) << at;
        }
        EXPECT_EQ(dir.read("JOURNAL.DAT"), "") << at;
    }
    EXPECT_GT(killedRuns, 0) << c.point << " was never reached";
}

INSTANTIATE_TEST_SUITE_P(
    EveryStep, KilledOperation,
    ::testing::Values(CrashCase{"hold", "before"}, CrashCase{"log-write", "before"},
                      CrashCase{"commit", "after"}, CrashCase{"apply", "after"},
                      CrashCase{"checkpoint", "after"}, CrashCase{"write", "either"}),
    [](const auto& info) {
        std::string n = info.param.point;
        for (char& ch : n)
            if (ch == '-') ch = '_';
        return n;
    });

TEST(Journal, ReplayKilledPartWayIsFinishedByTheNextReplay) {
    for (int n = 1; n <= 10; ++n) {
        scenario::DataDir dir;
        WriteStartFiles(dir);
        auto first = storetest::RunInChild({{"SHELVIO_CRASH_AT", "commit:1"}}, [&] {
            DataStore s(dir.path());
            RunOperation(s);
            return 0;
        });
        ASSERT_TRUE(first.killed);
        const std::string at = "replay:" + std::to_string(n);
        auto second = storetest::RunInChild({{"SHELVIO_CRASH_AT", at}}, [&] {
            DataStore s(dir.path());
            s.replayJournal();
            return 0;
        });
        DataStore s(dir.path());
        s.replayJournal();
        EXPECT_EQ(Snapshot(dir), kAfter) << at;
        if (!second.killed) break;
    }
}

}  // namespace

// Found by fuzzing the replay: an entry whole and sealed with its checksum, yet holding a
// position whose end no file offset can hold. Reading stops before it; the good entry
// before it is replayed and the data files are not touched by it.
TEST(JournalEntries, PositionBeyondAFileOffsetEndsTheLog) {
    const std::string good =
        frame::store::EncodeEntry({{Effect::Kind::Write, "STOCKDAT.DAT", 10, "SOLD-2    "}});
    struct Case {
        const char* what;
        Effect::Kind kind;
        int64_t position;
        std::string data;
    };
    const Case cases[] = {
        {"write whose end overflows", Effect::Kind::Write, INT64_MAX - 7, "ZZZZZZZZZZZZ"},
        {"append whose end overflows", Effect::Kind::Append, INT64_MAX - 7, "ZZZZZZZZZZZZ"},
        {"negative write", Effect::Kind::Write, -16, "ZZZZZZZZZZZZ"},
        {"negative append", Effect::Kind::Append, -1, ""},
    };
    for (const Case& c : cases) {
        const std::string hostile =
            frame::store::EncodeEntry({{c.kind, "STOCKDAT.DAT", c.position, c.data}});
        const auto log = frame::store::DecodeLog(good + hostile);
        EXPECT_EQ(log.entries.size(), 1u) << c.what;
        EXPECT_EQ(log.validBytes, good.size()) << c.what;
    }
    // The largest end a file offset holds is still an entry.
    const auto edge = frame::store::DecodeLog(
        frame::store::EncodeEntry({{Effect::Kind::Write, "E.DAT", INT64_MAX - 1, "Z"}}));
    EXPECT_EQ(edge.entries.size(), 1u);

    std::ifstream in(
        std::string(SHELVIO_SOURCE) + "/tests/store/fixtures/journal_position_overflow.dat",
        std::ios::binary);
    const std::string fixture((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
    ASSERT_EQ(fixture.size(), 132u);  // entries of 65 and 67 bytes
    scenario::DataDir dir;
    WriteStartFiles(dir);
    dir.write("JOURNAL.DAT", fixture);
    DataStore s(dir.path());
    EXPECT_EQ(s.replayJournal(), 1);
    Files expected = kBefore;
    expected["STOCKDAT.DAT"] = "STOCK-1   SOLD-2    STOCK-3   ";
    EXPECT_EQ(Snapshot(dir), expected);
}

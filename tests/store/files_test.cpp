// Record files and sequential files byte for byte: file numbers, modes, gaps, blanks
// past the end, whole-file replacement, CR LF items, CP437 bytes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <functional>
#include <stdexcept>
#include <vector>

#include "frame/store/data_store.h"
#include "platform/runtime_error.h"
#include "tests/store/store_fixture.h"

using frame::DataStore;
using frame::SequentialFile;
using Mode = frame::SequentialFile::Mode;

namespace {

// Gives the code of the run-time error that f raises, or 0 when it raises none. An exception of
// another type is not caught here and fails the test that called it.
int ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const platform::RunTimeError& e) {
        return e.code();
    }
    return 0;
}

// The store is declared after the directory it works in, so it is built second and destroyed
// first, while its files still exist. Each test gets a new pair.
struct Files : ::testing::Test {
    scenario::DataDir dir;
    DataStore store{dir.path()};
};

TEST_F(Files, RandomFileIsCreatedAndGapsFillWithBlankRecords) {
    auto& f = store.openRandom(1, "STOCKDAT.DAT", 5);
    EXPECT_TRUE(store.exists("STOCKDAT.DAT"));
    EXPECT_EQ(store.fileSize("STOCKDAT.DAT"), 0);
    // Record n starts at byte (n - 1) x 5, so record 3 of the empty file starts at byte 10 and the
    // ten bytes before it are filled with blanks.
    f.write(3, "AB");
    EXPECT_EQ(dir.read("STOCKDAT.DAT"), "          AB   ");
    EXPECT_EQ(f.recordCount(), 3);
    // Longer text is cut to the record length, so it cannot run into record 2.
    f.write(1, "TOOLONGRECORD");
    EXPECT_EQ(dir.read("STOCKDAT.DAT"), "TOOLO     AB   ");
    EXPECT_EQ(f.read(3), "AB   ");
    EXPECT_EQ(f.read(2), "     ");
    EXPECT_EQ(f.read(9), "     ");  // past the end: blanks, file unchanged
    EXPECT_EQ(f.recordCount(), 3);
    store.close(1);
    EXPECT_EQ(dir.read("STOCKDAT.DAT"), "TOOLO     AB   ");
}

TEST_F(Files, ShortLastRecordReadsPaddedAndGapStartsAfterIt) {
    dir.write("PART.DAT", "ABCDEFG");  // one record and two bytes of the next
    auto& f = store.openRandom(2, "PART.DAT", 5);
    // A partial last record counts as one: 7 bytes in records of 5 give 2.
    EXPECT_EQ(f.recordCount(), 2);
    EXPECT_EQ(f.read(2), "FG   ");
    // Record 4 starts at byte 15. The file ends at byte 7, so 8 blanks go between them and the two
    // bytes of the short record stay.
    f.write(4, "Z");
    EXPECT_EQ(dir.read("PART.DAT"), "ABCDEFG" + std::string(8, ' ') + "Z    ");
}

TEST_F(Files, RecordFileKeepsBytesAsTheyAre) {
    const std::string bytes = "\xC9\xCD\xBB\x00\x0D\x0A\xFF";
    auto& f = store.openRandom(1, "BIN.DAT", 7);
    f.write(1, std::string(bytes.data(), 7));
    EXPECT_EQ(f.read(1), std::string(bytes.data(), 7));
    EXPECT_EQ(dir.read("BIN.DAT"), std::string(bytes.data(), 7));
}

// One number is opened for records, one for input and one for output, so that each case can misuse
// a number in a known state. File numbers run from 1 to 8 and record numbers start at 1.
TEST_F(Files, NumbersModesAndRecordNumbersRaiseTheirErrors) {
    dir.write("IN.DAT", "A\r\n");
    store.openRandom(1, "R.DAT", 4);
    store.openSequential(3, "IN.DAT", Mode::Input);
    store.openSequential(4, "OUT.DAT", Mode::Output);
    struct Case {
        const char* what;
        std::function<void()> f;
        int code;
    };
    const Case cases[] = {
        {"number 0", [&] { store.openRandom(0, "X.DAT", 4); }, 52},
        {"number 9", [&] { store.openSequential(9, "X.DAT", Mode::Output); }, 52},
        {"already open", [&] { store.openRandom(1, "X.DAT", 4); }, 55},
        {"already open seq", [&] { store.openSequential(3, "X.DAT", Mode::Output); }, 55},
        {"random of a sequential", [&] { store.random(3); }, 52},
        {"sequential of a random", [&] { store.sequential(1); }, 52},
        {"device of a file", [&] { store.device(1); }, 52},
        {"not open", [&] { store.random(5); }, 52},
        {"record 0 read", [&] { store.random(1).read(0); }, 63},
        {"record -1 write", [&] { store.random(1).write(-1, "X"); }, 63},
        {"write to input", [&] { store.sequential(3).writeTextItem("X"); }, 54},
        {"raw to input", [&] { store.sequential(3).writeRaw("X"); }, 54},
        {"read from output", [&] { store.sequential(4).readItem(); }, 54},
        {"line from output", [&] { store.sequential(4).readWholeLine(); }, 54},
        {"missing input", [&] { store.openSequential(5, "NONE.DAT", Mode::Input); }, 53},
        {"path in name", [&] { store.openRandom(6, "../ESCAPE.DAT", 4); }, 64},
        {"empty name", [&] { store.openSequential(6, "", Mode::Output); }, 64},
        {"remove missing", [&] { store.removeFile("NONE.DAT"); }, 53},
        {"remove open record file", [&] { store.removeFile("R.DAT"); }, 55},
    };
    for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.f), c.code) << c.what;
    // The input file that was missing must not leave its number taken.
    EXPECT_FALSE(store.isOpen(5));
    store.close(7);  // not open: nothing
    store.closeAll();
    for (int n = 1; n <= 8; ++n) EXPECT_FALSE(store.isOpen(n));
}

TEST_F(Files, OutputReplacesTheFileAtCloseWithCrLfLines) {
    dir.write("STOCKDEX.DAT", "OLD CONTENT\r\n");
    auto& out = store.openSequential(3, "STOCKDEX.DAT", Mode::Output);
    // A number is written with a blank or a minus sign before it and a blank after it, and a
    // fraction below 1 has no leading 0. Each call ends its line with CR LF.
    out.writeNumberItems({int32_t{1}, int32_t{0}});
    out.writeNumberItems({-17});
    out.writeNumberItems({0.5f, 2.25});
    // A text item is written without quotes even when it holds a comma, so readItem would read it
    // back as two items, and readWholeLine as one.
    out.writeTextItem("HAMMER, CLAW");
    // Raw bytes get no line end, so the file ends with the form feed.
    out.writeRaw("\xB0\x0C");
    // Until the close the old file stands as it was, and no other file appears.
    EXPECT_EQ(dir.read("STOCKDEX.DAT"), "OLD CONTENT\r\n");
    store.close(3);
    EXPECT_EQ(dir.read("STOCKDEX.DAT"), " 1  0 \r\n-17 \r\n .5  2.25 \r\nHAMMER, CLAW\r\n\xB0\x0C");
    EXPECT_EQ(storetest::Snapshot(dir).size(), 1u);  // no temporary file left
}

TEST_F(Files, AppendExtendsOrCreates) {
    dir.write("LOG.DAT", "A\r\n");
    auto& a = store.openSequential(3, "LOG.DAT", Mode::Append);
    a.writeTextItem("B");
    store.close(3);
    // The file does not exist yet: append creates it, where input would raise 53.
    store.openSequential(3, "NEW.DAT", Mode::Append).writeTextItem("C");
    store.close(3);
    EXPECT_EQ(dir.read("LOG.DAT"), "A\r\nB\r\n");
    EXPECT_EQ(dir.read("NEW.DAT"), "C\r\n");
}

TEST_F(Files, FullDiskRaises61AndLeavesNoPartOfTheWrite) {
    // The child may grow no file past 64 bytes: a longer write stops part-way.
    const std::string line(100, 'B');
    struct Case {
        const char* what;
        std::function<void(DataStore&)> write;
    };
    // The same 102 bytes, line end included, are written by an append, by a replacement and by an
    // append inside an operation. Opening, writing, closing and committing all lie within the
    // case, so the error may come from whichever step reaches the disk.
    const Case cases[] = {
        {"append",
         [&](DataStore& s) {
             s.openSequential(3, "LOG.DAT", Mode::Append).writeTextItem(line);
             s.close(3);
         }},
        {"whole file",
         [&](DataStore& s) {
             s.openSequential(3, "SALEDEPT.DAT", Mode::Output).writeTextItem(line);
             s.close(3);
         }},
        {"logged operation",
         [&](DataStore& s) {
             s.beginOperation();
             s.openSequential(3, "LOG.DAT", Mode::Append).writeTextItem(line);
             s.close(3);
             s.commitOperation();
         }},
    };
    for (const Case& c : cases) {
        // Both files are written again for each case, before the limit applies, so that no case
        // depends on what an earlier one left.
        dir.write("LOG.DAT", "A\r\n");
        dir.write("SALEDEPT.DAT", "KEPT\r\n");
        // The limit holds for a whole process and a lowered hard limit cannot normally be raised
        // again, so it is set in a child. The signal for passing it would end the child; once
        // ignored, the write fails with an error instead, and its code comes back as the exit
        // status.
        auto end = storetest::RunInChild({}, [&] {
            ::signal(SIGXFSZ, SIG_IGN);
            struct rlimit limit = {64, 64};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            DataStore s(dir.path());
            return ErrorOf([&] { c.write(s); });
        });
        EXPECT_EQ(end.status, 61) << c.what;
        // The log holds 3 bytes, so up to 61 bytes of the append could fit under the limit. They
        // must be gone again.
        EXPECT_EQ(dir.read("LOG.DAT"), "A\r\n") << c.what;
        EXPECT_EQ(dir.read("SALEDEPT.DAT"), "KEPT\r\n") << c.what;
        EXPECT_EQ(dir.read("JOURNAL.DAT"), "") << c.what;
    }
}

TEST_F(Files, InputReadsItemsAndRaises62PastTheEnd) {
    dir.write("ITEMS.DAT", " 1  0 \r\nSMITH, JOHN\r\n\"A, B\"\r\nWHOLE, LINE  \r\n  \r\n");
    auto& in = store.openSequential(3, "ITEMS.DAT", Mode::Input);
    EXPECT_EQ(in.readNumberItem(), 1.0);
    EXPECT_EQ(in.readNumberItem(), 0.0);
    EXPECT_EQ(in.readItem(), "SMITH");
    EXPECT_EQ(in.readItem(), "JOHN");
    EXPECT_EQ(in.readItem(), "A, B");
    EXPECT_EQ(in.readWholeLine(), "WHOLE, LINE  ");
    // Only a blank line is left. That counts as the end for items, and the failed reads below do
    // not consume it, so readWholeLine can still return its two blanks.
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(ErrorOf([&] { in.readItem(); }), 62);
    EXPECT_EQ(ErrorOf([&] { in.readNumberItem(); }), 62);
    EXPECT_EQ(in.readWholeLine(), "  ");
    EXPECT_EQ(ErrorOf([&] { in.readWholeLine(); }), 62);
}

// A large input is read in pieces of 32 KB as it is parsed: an item cut by the end of
// a piece reads as it does in a small file.
TEST_F(Files, LargeInputReadsItemsAcrossItsPieces) {
    struct Case {
        const char* before;  // the bytes that end at 32,768, the end of the first piece
        const char* after;
        std::function<void(SequentialFile&)> reads;
    };
    // The cuts fall between CR and LF, inside quotes, inside a number, right before the blank that
    // ends a number, inside a line, and among blanks before an item. A CR LF taken as two line
    // ends would give an empty item before NEXT.
    const Case cases[] = {
        {"SMITH, JOHN\r", "\nNEXT",
         [](SequentialFile& in) {
             EXPECT_EQ(in.readItem(), "SMITH");
             EXPECT_EQ(in.readItem(), "JOHN");
             EXPECT_EQ(in.readItem(), "NEXT");
         }},
        {"\"A, ", "B\"", [](SequentialFile& in) { EXPECT_EQ(in.readItem(), "A, B"); }},
        {"12", "345.5", [](SequentialFile& in) { EXPECT_EQ(in.readNumberItem(), 12345.5); }},
        {"1234567", "8 ", [](SequentialFile& in) { EXPECT_EQ(in.readNumberItem(), 12345678.0); }},
        {"WHOLE, L", "INE  ",
         [](SequentialFile& in) { EXPECT_EQ(in.readWholeLine(), "WHOLE, LINE  "); }},
        {"   \r\n  ", "  7",
         [](SequentialFile& in) {
             // The first piece ends in blanks, so the end can be judged only after looking into
             // the next one.
             EXPECT_FALSE(in.atEnd());
             EXPECT_EQ(in.readNumberItem(), 7.0);
         }},
    };
    const std::string tail(40000, 'Y');
    for (const Case& c : cases) {
        const std::string before = c.before;
        // The head and its CR LF fill what the case's bytes leave of the first piece: for "12"
        // that is 32,764 + 2 + 2 = 32,768.
        const std::string head(32768 - 2 - before.size(), 'X');
        dir.write("BIG.DAT",
                  head + "\r\n" + before + c.after + "\r\n" + tail + "\r\nEND \r\n \r\n");
        auto& in = store.openSequential(3, "BIG.DAT", Mode::Input);
        EXPECT_EQ(in.readWholeLine(), head) << before;
        c.reads(in);
        // The tail is longer than a piece, so this line crosses a boundary too and shows that
        // reading goes on correctly after the cut item.
        EXPECT_EQ(in.readWholeLine(), tail) << before;
        EXPECT_EQ(in.readItem(), "END") << before;
        EXPECT_TRUE(in.atEnd()) << before;
        EXPECT_EQ(ErrorOf([&] { in.readItem(); }), 62) << before;
        store.close(3);
    }
}

// The numbers of a large index, every piece boundary somewhere inside one of them.
TEST_F(Files, LargeInputOfWholeNumbersReadsEveryOne) {
    std::string index;
    // The lines grow from 5 to 9 bytes, 168,894 bytes in all, so the five piece boundaries fall at
    // different places in a line.
    for (int n = 1; n <= 20000; ++n) index += " " + std::to_string(n) + " \r\n";
    dir.write("INDEX.DAT", index);
    auto& in = store.openSequential(3, "INDEX.DAT", Mode::Input);
    for (int n = 1; n <= 20000; ++n) ASSERT_EQ(in.readNumberItem(), n);
    EXPECT_TRUE(in.atEnd());
}

// Whole number items in bulk: plain ones in one pass, every other form as readNumberItem
// reads it and rounded as a counter is (2.5 to 2, halves to even).
TEST_F(Files, WholeNumberItemsReadInBulkAsOneByOne) {
    dir.write("NUMS.DAT",
              " 12 \r\n-7,3\r\n1234567890 \r\n 2.5 \r\n007 \r\n-2147483648 \r\n 1E3 \r\n 5");
    auto& in = store.openSequential(3, "NUMS.DAT", Mode::Input);
    // Nine numbers stand on eight lines, because the comma splits one of them. The last has no
    // line end and must still be read.
    int32_t numbers[9] = {};
    in.readWholeNumberItems(numbers, 9);
    // The smallest int32_t is written as a difference because 2147483648 itself does not fit an
    // int.
    EXPECT_EQ(std::vector<int32_t>(numbers, numbers + 9),
              (std::vector<int32_t>{12, -7, 3, 1234567890, 2, 7, -2147483647 - 1, 1000, 5}));
    EXPECT_EQ(ErrorOf([&] { in.readWholeNumberItems(numbers, 1); }), 62);
    store.close(3);
    std::string index;
    for (int n = 1; n <= 20000; ++n) index += " " + std::to_string(n) + " \r\n";
    dir.write("INDEX.DAT", index);
    auto& big = store.openSequential(3, "INDEX.DAT", Mode::Input);
    std::vector<int32_t> all(20000);
    big.readWholeNumberItems(all.data(), all.size());
    for (int n = 1; n <= 20000; ++n) ASSERT_EQ(all[n - 1], n);
    EXPECT_TRUE(big.atEnd());
}

// A large input reads the file as it was when opened, whatever the store writes to it
// while it is open: the rest is read before the write.
TEST_F(Files, LargeInputReadsTheFileAsOpenedWhileItIsWritten) {
    // "LAST" at byte 70,010: records 35,006 and 35,007 of two bytes.
    const std::string middle(70001, 'Y');
    // Outside an operation the write happens at once, inside one it is held until the commit. The
    // open input must keep its old contents in both cases.
    for (bool inOperation : {false, true}) {
        dir.write("BIG.DAT", "FIRST\r\n" + middle + "\r\nLAST\r\n");
        auto& in = store.openSequential(3, "BIG.DAT", Mode::Input);
        // This read needs no more than the first piece, so LAST, more than 70,000 bytes in, is
        // still unread when the records change.
        EXPECT_EQ(in.readItem(), "FIRST");
        auto& records = store.openRandom(4, "BIG.DAT", 2);
        if (inOperation) store.beginOperation();
        // Four bytes make two records of two bytes, which replace LAST exactly and leave its CR LF
        // alone.
        records.writeRange(35006, "NEWS");
        if (inOperation) store.commitOperation();
        store.close(4);
        EXPECT_EQ(in.readWholeLine(), middle) << inOperation;
        EXPECT_EQ(in.readItem(), "LAST") << inOperation;
        store.close(3);
        EXPECT_EQ(dir.read("BIG.DAT").substr(70010), "NEWS\r\n") << inOperation;
    }
}

TEST_F(Files, EmptyInputFileRaises62AtOnce) {
    dir.write("EMPTY.DAT", "");
    auto& in = store.openSequential(3, "EMPTY.DAT", Mode::Input);
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(ErrorOf([&] { in.readWholeLine(); }), 62);
}

TEST_F(Files, OutputClosedByAnErrorKeepsTheOldFile) {
    dir.write("SALEDEPT.DAT", "KEPT\r\n");
    // Closes the file while the exception leaves the block. The same close after normal work would
    // replace the old file, so the store has to tell the two apart.
    struct CloseOnExit {
        DataStore& s;
        ~CloseOnExit() { s.close(3); }
    };
    EXPECT_THROW(
        {
            auto& out = store.openSequential(3, "SALEDEPT.DAT", Mode::Output);
            CloseOnExit guard{store};
            out.writeTextItem("HALF");
            throw platform::RunTimeError(platform::err::Overflow);
        },
        platform::RunTimeError);
    EXPECT_FALSE(store.isOpen(3));
    EXPECT_EQ(dir.read("SALEDEPT.DAT"), "KEPT\r\n");
}

TEST_F(Files, RemoveFile) {
    dir.write("OLD.TMP", "X");
    store.removeFile("OLD.TMP");
    EXPECT_FALSE(store.exists("OLD.TMP"));
    // A missing file has size -1, which keeps it apart from an empty one, whose size is 0.
    EXPECT_EQ(store.fileSize("OLD.TMP"), -1);
}

TEST_F(Files, ReplacingAFileOpenAsRecordsIsSeenThroughTheRecordFile) {
    dir.write("SHARED.DAT", "AAAABBBB");
    auto& r = store.openRandom(1, "SHARED.DAT", 4);
    store.openSequential(3, "SHARED.DAT", Mode::Output).writeRaw("CCCC");
    store.close(3);
    // The record file was opened before the replacement and must follow it: had it kept to the old
    // contents, it would read AAAA and count 2 records.
    EXPECT_EQ(r.read(1), "CCCC");
    EXPECT_EQ(r.recordCount(), 1);
    r.write(2, "DD");
    EXPECT_EQ(dir.read("SHARED.DAT"), "CCCCDD  ");
}

}  // namespace

namespace {

TEST_F(Files, RecordsReadAndWrittenInRuns) {
    auto& f = store.openRandom(1, "STOCKNUM.DAT", 3);
    // Seven bytes in records of 3 fill records 2 to 4, and the skipped record 1 becomes blanks.
    f.writeRange(2, "AAABBBC");  // the last record padded
    EXPECT_EQ(dir.read("STOCKNUM.DAT"), "   AAABBBC  ");
    EXPECT_EQ(f.readRange(3, 3), "BBBC     ");  // past the end: blanks
    EXPECT_EQ(f.readRange(1, 0), "");
    // An empty run does not extend the file to its start: the count stays 4, not 5.
    f.writeRange(5, "");  // nothing to write: the file stays as it was
    EXPECT_EQ(f.recordCount(), 4);
    // Inside an operation the run is one held write, seen by the run's own reads.
    store.beginOperation();
    f.writeRange(1, "XXXYYY");
    // Records 1 and 2 come from the held write and records 3 and 4 from the file, joined in one
    // result.
    EXPECT_EQ(f.readRange(1, 4), "XXXYYYBBBC  ");
    EXPECT_EQ(dir.read("STOCKNUM.DAT"), "   AAABBBC  ");
    store.commitOperation();
    EXPECT_EQ(dir.read("STOCKNUM.DAT"), "XXXYYYBBBC  ");
    // A run may go past the end of the file but may not start before record 1.
    EXPECT_EQ(ErrorOf([&] { f.readRange(0, 1); }), platform::err::BadRecordNumber);
}

}  // namespace

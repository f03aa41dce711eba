// The record index file and the binary search over it.
#include "frame/data/stock_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <numeric>
#include <random>
#include <vector>

#include "frame/text/number_text.h"
#include "platform/runtime_error.h"
#include "tests/data/data_fixture.h"

namespace {

using frame::RecordIndex;
using frame::StockSearch;

// Checks the record index from its text file to the searches that use it. An index lists record
// numbers in key order from position 1, with an unused slot 0; a negative entry is a terminated
// record and 0 names none. MakeIndex adds the slot and sets the next record number to the entry
// count plus one. FindKey is tested with keys served from memory, FindKeyIn with a key file held
// as one string, and KeySearchTable by comparison with FindKeyIn. The last tests run the search
// through a context and real files, where the found record number lands in the stock state.
RecordIndex MakeIndex(std::vector<int32_t> entries, int32_t terminations = 0) {
    RecordIndex index;
    index.NextRecordNumber = static_cast<int32_t>(entries.size()) + 1;
    index.TerminationCount = terminations;
    index.entries = {0};
    index.entries.insert(index.entries.end(), entries.begin(), entries.end());
    return index;
}

// Returns the code of a run-time error, or 0 when the call finishes. Other exception types are not
// caught and fail the test, so a stray standard exception cannot pass for an expected error.
int RunError(const std::function<void()>& f) {
    try {
        f();
    } catch (const platform::RunTimeError& e) {
        return e.code();
    }
    return 0;
}

// ---- The index file ---------------------------------------------------------------

class IndexFile : public ::testing::Test {
  protected:
    // The store is built from the directory's path, so dir must be declared first. Members are
    // destroyed in reverse order, which means the store goes before its directory.
    scenario::DataDir dir;
    frame::DataStore files{dir.path()};
};

TEST_F(IndexFile, SavedAsCountsLineThenOneEntryPerLine) {
    // Two entries give a next record number of 3, the first number of the counts line. Each number
    // is followed by a blank, and one that is not negative also has a blank in front, hence the
    // two blanks between 3 and 1.
    frame::SaveRecordIndex(files, "STOCKDEX.DAT", MakeIndex({2, -1}, 1));
    EXPECT_EQ(dir.read("STOCKDEX.DAT"), " 3  1 \r\n 2 \r\n-1 \r\n");
    // Saving an empty index over the longer file must leave only the counts line. Entry lines left
    // over from the first save would show up here.
    frame::SaveRecordIndex(files, "STOCKDEX.DAT", RecordIndex{});
    EXPECT_EQ(dir.read("STOCKDEX.DAT"), " 1  0 \r\n");
}

TEST_F(IndexFile, LoadGivesBackWhatWasSaved) {
    // The entry -17 names a record beyond the five entries. Loading hands it back unchanged, sign
    // included.
    RecordIndex saved = MakeIndex({4, -17, 1, 3, 2}, 1);
    frame::SaveRecordIndex(files, "VENDDEX.DAT", saved);
    RecordIndex loaded = frame::LoadRecordIndex(files, "VENDDEX.DAT", 1000);
    EXPECT_EQ(loaded.NextRecordNumber, 6);
    EXPECT_EQ(loaded.TerminationCount, 1);
    EXPECT_EQ(loaded.entries, saved.entries);
    // File number 3 must be free again after loading, or a later open under that number would find
    // it in use.
    EXPECT_FALSE(files.isOpen(3));
}

TEST_F(IndexFile, AnEntryWithNoPositiveTwinNamesNoRecord) {
    // The smallest 32-bit integer cannot be negated within its type, so it cannot mean a
    // terminated record. It loads as 0, and the entry after it keeps its position.
    dir.write("STOCKDEX.DAT", " 3  0 \r\n-2147483648 \r\n 1 \r\n");
    RecordIndex loaded = frame::LoadRecordIndex(files, "STOCKDEX.DAT", 20000);
    EXPECT_EQ(loaded.entries, (std::vector<int32_t>{0, 0, 1}));
}

TEST_F(IndexFile, FaultyFilesRaiseTheirErrors) {
    struct Case {
        const char* what;
        std::string bytes;  // "-": no file
        int32_t capacity;
        // The first number of the file is one more than the entry count, so 4 asks for three entry
        // lines. Two lines run past the end of input, while three lines with a capacity of 2 fail
        // on the subscript.
        int error;
    } cases[] = {
        {"missing", "-", 20000, platform::err::FileNotFound},
        {"fewer entry lines than N - 1", " 4  0 \r\n 1 \r\n 2 \r\n", 20000,
         platform::err::InputPastEnd},
        {"more entries than the capacity", " 4  0 \r\n 1 \r\n 2 \r\n 3 \r\n", 2,
         platform::err::SubscriptOutOfRange},
        {"a next record number below 1", " 0  0 \r\n", 20000, platform::err::SubscriptOutOfRange},
        {"an empty file", "", 20000, platform::err::InputPastEnd},
    };
    for (const Case& c : cases) {
        // An empty string is a case of its own, a file with no bytes, so a missing file needs a
        // different mark. The two raise different errors.
        if (c.bytes == "-")
            dir.remove("STOCKDEX.DAT");
        else
            dir.write("STOCKDEX.DAT", c.bytes);
        EXPECT_EQ(RunError([&] { frame::LoadRecordIndex(files, "STOCKDEX.DAT", c.capacity); }),
                  c.error)
            << c.what;
        // The file must also be closed when loading ends in an error, since the next pass rewrites
        // or removes the same file.
        EXPECT_FALSE(files.isOpen(3)) << c.what;
    }
    // This is the boundary of the capacity case above: a next record number of 3 means two
    // entries, which just fit a capacity of 2. The limit applies to the entries, not to the number
    // in the file.
    dir.write("STOCKDEX.DAT", " 3  0 \r\n 1 \r\n 2 \r\n");
    EXPECT_EQ(frame::LoadRecordIndex(files, "STOCKDEX.DAT", 2).NextRecordNumber, 3);
}

// ---- The search, over keys in memory -------------------------------------------------

struct Probe {
    Probe(std::map<int32_t, std::string> k = {}) : keys(std::move(k)) {}
    std::map<int32_t, std::string> keys;  // record -> stored key
    std::vector<int32_t> read;            // records read, in order
    // The callback stands in for reading a key from a file and logs each record asked for. It
    // captures this, so the Probe must outlive the callback. The log is not cleared between
    // searches.
    std::function<std::string(int32_t)> keyOf() {
        return [this](int32_t record) {
            read.push_back(record);
            EXPECT_GT(record, 0) << "record 0 was read";
            // A record without a key makes at() throw, so a search that strays outside the test's
            // records fails. Terminated entries must arrive here as positive record numbers, as
            // the check above demands.
            return keys.at(record);
        };
    }
};

TEST(FindKey, EmptyIndexFindsNothingWithoutReading) {
    Probe probe;
    StockSearch search;
    // The 7 is a marker: a search of an empty index must leave the position as it was and only
    // clear the found flag.
    search.IndexPosition = 7;
    EXPECT_EQ(frame::FindKey(RecordIndex{}, "A", 12, probe.keyOf(), search), 0);
    EXPECT_EQ(search.StockFoundFlag, 0);
    EXPECT_EQ(search.IndexPosition, 7);
    EXPECT_TRUE(probe.read.empty());
}

TEST(FindKey, OneItemIsProbedAtPositionOneOnly) {
    Probe probe{{{1, "A"}}};
    StockSearch search;
    EXPECT_EQ(frame::FindKey(MakeIndex({1}), "B", 12, probe.keyOf(), search), 0);
    EXPECT_EQ(probe.read, std::vector<int32_t>{1});
    // A miss still reports where the search ended, here the only position there is.
    EXPECT_EQ(search.IndexPosition, 1);
    EXPECT_EQ(search.StockFoundFlag, 0);
}

TEST(FindKey, MiddleKeyIsProbedFirstAndFound) {
    Probe probe{{{1, "A"}, {2, "B"}, {3, "C"}}};
    StockSearch search;
    EXPECT_EQ(frame::FindKey(MakeIndex({1, 2, 3}), "B", 12, probe.keyOf(), search), 2);
    // The middle of positions 1 to 3 is 2, which holds B. A live match ends the search, so no
    // second record is read.
    EXPECT_EQ(probe.read, std::vector<int32_t>{2});
    EXPECT_NE(search.StockFoundFlag, 0);
    EXPECT_EQ(search.IndexPosition, 2);
    EXPECT_EQ(search.StockNumberKey, frame::PadStockNumber("B"));
}

TEST(FindKey, EveryKeyFoundAndMissingKeysNot) {
    // Records in another order than their keys.
    std::vector<int32_t> entries;
    Probe probe;
    for (int i = 1; i <= 37; ++i) {
        // Since 37 is prime and 11 is not a multiple of it, the formula yields each record from 1
        // to 37 once: i = 1 gives 12 and i = 37 gives 1. Positions and records thus differ, and
        // mixing them up would be noticed.
        int32_t record = (i * 11) % 37 + 1;
        char key[8];
        // The stored keys have even numbers, K002 to K074, which leaves the odd ones as missing
        // keys. Three digits with leading zeros make text order the same as number order.
        std::snprintf(key, sizeof key, "K%03d", i * 2);
        probe.keys[record] = key;
        entries.push_back(record);
    }
    RecordIndex index = MakeIndex(entries);
    for (int i = 1; i <= 37; ++i) {
        char key[16];
        std::snprintf(key, sizeof key, "K%03d", i * 2);
        StockSearch search;
        EXPECT_EQ(frame::FindKey(index, key, 12, probe.keyOf(), search), entries[i - 1]) << key;
        EXPECT_EQ(search.IndexPosition, i);
        std::snprintf(key, sizeof key, "K%03d", i * 2 + 1);
        // The same search state was just used for a hit, so a miss must actively set the flag back
        // to 0. The odd keys fall between two stored keys, or after the last one for K075.
        EXPECT_EQ(frame::FindKey(index, key, 12, probe.keyOf(), search), 0) << key;
        EXPECT_EQ(search.StockFoundFlag, 0);
    }
}

TEST(FindKey, SmallLettersDoNotFindCapitals) {
    Probe probe{{{1, "ABC"}, {2, "XYZ"}}};
    StockSearch search;
    // Keys are compared by character, with no folding of case. In ASCII the small letters come
    // after the capitals, so "abc" belongs behind both stored keys.
    EXPECT_EQ(frame::FindKey(MakeIndex({1, 2}), "abc", 12, probe.keyOf(), search), 0);
    EXPECT_EQ(search.StockFoundFlag, 0);
    EXPECT_EQ(frame::FindKey(MakeIndex({1, 2}), "ABC", 12, probe.keyOf(), search), 1);
}

// A number terminated several times and entered again: the live entry is found
// wherever it stands in the run of equal keys, also more than three places away
// from where the search lands.
TEST(FindKey, LiveTwinFoundAnywhereInARunOfTerminatedKeys) {
    // The run fills positions 11 to 25 of 35, between ten smaller and ten greater keys. The
    // midpoint 18 falls inside it, so a live entry at either end of the run is seven places from
    // there, and the search has to look in both directions.
    constexpr int kRun = 15;
    for (int live = 0; live < kRun; ++live) {
        Probe probe;
        std::vector<int32_t> entries;
        int32_t record = 0;
        for (int i = 0; i < 10; ++i) {
            probe.keys[++record] = "A" + std::to_string(i);
            entries.push_back(record);
        }
        int firstOfRun = static_cast<int>(entries.size()) + 1;
        for (int i = 0; i < kRun; ++i) {
            probe.keys[++record] = "M";
            // Terminated twins keep their key and their place and are marked only by the sign.
            // Records are numbered in step with positions here, so one number serves as expected
            // record and expected position.
            entries.push_back(i == live ? record : -record);
        }
        for (int i = 0; i < 10; ++i) {
            probe.keys[++record] = "Z" + std::to_string(i);
            entries.push_back(record);
        }
        StockSearch search;
        int32_t found =
            frame::FindKey(MakeIndex(entries, kRun - 1), "M", 12, probe.keyOf(), search);
        EXPECT_EQ(found, firstOfRun + live) << "live at run place " << live;
        EXPECT_NE(search.StockFoundFlag, 0);
        EXPECT_EQ(search.IndexPosition, firstOfRun + live);
        EXPECT_EQ(search.StockNumberKey, frame::PadStockNumber("M"));
    }
}

TEST(FindKey, RunOfOnlyTerminatedKeysFindsNothing) {
    Probe probe{{{1, "A"}, {2, "M"}, {3, "M"}, {4, "M"}, {5, "Z"}}};
    StockSearch search;
    // Positions 2 to 4 hold the key, but all are terminated, so the result is 0 although the key
    // was met.
    EXPECT_EQ(frame::FindKey(MakeIndex({1, -2, -3, -4, 5}, 3), "M", 12, probe.keyOf(), search), 0);
    EXPECT_EQ(search.StockFoundFlag, 0);
    EXPECT_EQ(search.IndexPosition, 5);  // the place after the run
}

TEST(FindKey, EntryZeroNamesNoRecord) {
    Probe probe{{{1, "A"}, {2, "B"}, {3, "C"}}};
    StockSearch search;
    // The zero stands in the middle, where the search starts, so there is no key to compare. The
    // search must get past it and still reach C at position 3.
    EXPECT_EQ(frame::FindKey(MakeIndex({1, 0, 3}), "C", 12, probe.keyOf(), search), 3);
    EXPECT_EQ(frame::FindKey(MakeIndex({0, 0, 0}), "C", 12, probe.keyOf(), search), 0);
    EXPECT_EQ(frame::FindKey(MakeIndex({1, -2, 0}, 1), "B", 12, probe.keyOf(), search), 0);
}

TEST(FindKey, IndexSmallerThanItsCountIsAnError) {
    RecordIndex index = MakeIndex({1, 2});
    // The count now claims four entries while the vector holds two and its slot 0. The mismatch
    // must end in a subscript error rather than a read outside the vector.
    index.NextRecordNumber = 5;
    Probe probe{{{1, "A"}, {2, "B"}}};
    StockSearch search;
    EXPECT_EQ(RunError([&] { frame::FindKey(index, "A", 12, probe.keyOf(), search); }),
              platform::err::SubscriptOutOfRange);
}

// The search over a key file read in one piece: record r's key at (r - 1) x 12, a
// record past the end of the keys with a blank key.
TEST(FindKeyIn, SearchesTheKeysOfAWholeKeyFile) {
    const std::string keys = frame::PadKey("BOLT", 12) + frame::PadKey("NAIL", 12) +
                             frame::PadKey("NAIL", 12) + frame::PadKey("SCREW", 12);
    // Positions: the blank key of record 5, BOLT, NAIL terminated, NAIL, SCREW.
    const RecordIndex index = MakeIndex({5, 1, -3, 2, 4}, 1);
    struct Case {
        const char* key;
        int32_t record, position, flag;
        const char* found;  // StockNumberKey after the search
    };
    const Case cases[] = {
        {"NAIL", 2, 4, 3, "NAIL        "},  // the live twin of the terminated key
        {"SCREW", 4, 5, 1, "SCREW       "}, {"BOLT", 1, 2, 1, "BOLT        "},
        {"", 5, 1, 1, "            "},  // record 5 reads blank
        {"GLUE", 0, 2, 0, "GLUE"},      // not found: the key as it was
    };
    for (const Case& c : cases) {
        StockSearch search;
        // The sought key is put into the state beforehand because the search leaves it alone on a
        // miss: GLUE stays four characters long. A hit replaces it with the stored key at its full
        // twelve.
        search.StockNumberKey = c.key;
        EXPECT_EQ(frame::FindKeyIn(index, c.key, 12, keys, search), c.record) << c.key;
        EXPECT_EQ(search.IndexPosition, c.position) << c.key;
        EXPECT_EQ(search.StockFoundFlag, c.flag) << c.key;
        EXPECT_EQ(search.StockNumberKey, c.found) << c.key;
    }
}

// The table gives what FindKeyIn gives, result and search state, for every key of
// the index and keys it lacks, over indexes in key order and out of it: unique keys,
// runs of a key terminated and entered again, positions naming no record, records past
// the end of the key file or cut short, and an index shorter than its count.
TEST(KeySearchTable, GivesWhatTheBinarySearchGives) {
    // A fixed seed makes the generated indexes repeatable. All shapes draw from the same generator
    // in turn, so adding a draw or a shape changes the data of the shapes after it.
    std::mt19937 random(20261227);
    // A rate of 0 means never, and because of the short circuit it does not draw a number either.
    // A rate of 4 means one time in four on average.
    auto oneIn = [&](int n) { return n > 0 && random() % static_cast<unsigned>(n) == 0; };
    struct Shape {
        const char* name;
        // The fields ending in OneIn are rates for oneIn, whereas leadingZeros and pastEnd are
        // plain counts. Records past the end are part of the records count, not added to it.
        int records, equalOneIn, terminatedOneIn, leadingZeros, zerosOneIn, pastEnd;
        bool shuffled, cutShort, badCount;
        bool tabled;  // keys found by one look-up: only in an index in key order
    };
    const Shape shapes[] = {
        {"unique", 300, 0, 0, 0, 0, 0, false, false, false, true},
        {"runs and terminated", 300, 4, 3, 0, 0, 0, false, false, false, true},
        {"leading zeros", 100, 0, 5, 7, 0, 0, false, false, false, true},
        {"zeros among keys", 100, 0, 0, 0, 9, 0, false, false, false, false},
        {"one record past the end", 100, 0, 4, 0, 0, 1, false, true, false, true},
        {"records past the end", 100, 6, 4, 0, 0, 3, false, true, false, true},
        {"out of order", 100, 0, 0, 0, 0, 0, true, false, false, false},
        {"one record", 1, 0, 0, 0, 0, 0, false, false, false, true},
        {"no records", 0, 0, 0, 2, 0, 0, false, false, false, false},
        {"bad count", 20, 0, 0, 0, 0, 0, false, false, true, false},
    };
    for (const Shape& shape : shapes) {
        // Positions in key order: records past the end of the key file (blank keys)
        // first, then the stored records' keys, some equal to the one before.
        const int stored = shape.records - shape.pastEnd;
        // Each key is K and six digits, because 100000 + 7 x 299 is still below a million. Equal
        // length keeps the text order the same as the number order. Repeating the previous key
        // builds runs of equal keys.
        std::vector<std::string> sorted;
        for (int i = 0; i < stored; ++i) {
            if (!sorted.empty() && oneIn(shape.equalOneIn))
                sorted.push_back(sorted.back());
            else
                sorted.push_back("K" + std::to_string(100000 + 7 * i));
        }
        // Shuffling the keys breaks the index order on purpose. The search result is then of
        // little use by itself, but the table must still give the same one.
        if (shape.shuffled) std::shuffle(sorted.begin(), sorted.end(), random);
        std::vector<int32_t> records(static_cast<size_t>(stored));
        std::iota(records.begin(), records.end(), 1);
        // Record numbers are handed out at random, so a key's place in the file says nothing about
        // its position in the index.
        std::shuffle(records.begin(), records.end(), random);
        std::string keys(static_cast<size_t>(stored) * 12, ' ');
        for (size_t i = 0; i < records.size(); ++i)
            keys.replace(static_cast<size_t>(records[i] - 1) * 12, 12,
                         frame::PadKey(sorted[i], 12));
        // A stored key has 7 characters and 5 blanks of padding, so cutting 5 bytes removes only
        // the padding of the last record. That short record must still compare as its full key.
        if (shape.cutShort) keys.resize(keys.size() - 5);
        std::vector<int32_t> entries(static_cast<size_t>(shape.leadingZeros), 0);
        // These records have no bytes in the key file and read as blank. A blank sorts before K,
        // so they have to come first to keep the index in key order.
        for (int r = stored + 1; r <= shape.records; ++r) entries.push_back(r);
        for (int32_t record : records) {
            // No termination count is passed to MakeIndex below, so it stays 0 even when entries
            // are negated here. Both searches see the same index.
            entries.push_back(oneIn(shape.terminatedOneIn) ? -record : record);
            if (oneIn(shape.zerosOneIn)) entries.push_back(0);
        }
        RecordIndex index = MakeIndex(entries);
        // The count now promises three entries more than there are. The table must raise the same
        // error as the search, or none, key by key.
        if (shape.badCount) index.NextRecordNumber += 3;

        const frame::KeySearchTable table(index, keys, 12);
        // A count of 0 means that the look-up table was not used for this index. The find calls
        // below must agree with the search in that case too.
        EXPECT_EQ(table.keysInTable() > 0, shape.tabled) << shape.name;
        std::vector<std::string> asked(sorted.begin(), sorted.end());
        // These keys probe the edges: before the first key, after the last, one longer than the
        // stored keys, and one that continues a stored-looking key after a blank. The empty key is
        // not absent in the shapes with records past the end, where it matches their blank keys.
        for (const char* absent : {"", "A", "K1000001", "K9", "ZZZZ", "K100007 X"})
            asked.push_back(absent);
        for (const std::string& key : asked) {
            StockSearch viaSearch, viaTable;
            viaSearch.StockNumberKey = viaTable.StockNumberKey = key;
            // Both results start at -1, so if both calls raise an error they remain equal and only
            // the error codes decide.
            int32_t fromSearch = -1, fromTable = -1;
            const int searchError =
                RunError([&] { fromSearch = frame::FindKeyIn(index, key, 12, keys, viaSearch); });
            const int tableError = RunError([&] { fromTable = table.find(key, viaTable); });
            const std::string what = std::string(shape.name) + ": " + key;
            // This one is an ASSERT because results and states are not worth comparing once one
            // side failed and the other did not.
            ASSERT_EQ(tableError, searchError) << what;
            EXPECT_EQ(fromTable, fromSearch) << what;
            EXPECT_EQ(viaTable.IndexPosition, viaSearch.IndexPosition) << what;
            EXPECT_EQ(viaTable.StockFoundFlag, viaSearch.StockFoundFlag) << what;
            EXPECT_EQ(viaTable.StockNumberKey, viaSearch.StockNumberKey) << what;
        }
    }
}

// ---- The stock index of a program ----------------------------------------------------

class StockIndex : public ::testing::Test {
  protected:
    datatest::DataContext data;
    frame::Context& ctx = data.ctx;

    // Writes STOCKNUM.DAT: record r holds keys[r - 1].
    void WriteNumbers(const std::vector<std::string>& keys) {
        std::string bytes;
        // Padding to the fixed width keeps the records aligned; one short key would shift all the
        // records after it.
        for (const std::string& k : keys) bytes += frame::PadStockNumber(k);
        data.dir.write("STOCKNUM.DAT", bytes);
    }
};

TEST_F(StockIndex, LoadAndSaveUseStockdexDat) {
    data.dir.write("STOCKDEX.DAT", " 4  1 \r\n 3 \r\n-1 \r\n 2 \r\n");
    frame::LoadStockIndex(ctx);
    EXPECT_EQ(ctx.stockIndex.entries, (std::vector<int32_t>{0, 3, -1, 2}));
    ctx.stockIndex.entries.push_back(4);
    // The next record number has to grow together with the entries. It is 5 for four entries, and
    // it is what the first line of the saved file shows.
    ctx.stockIndex.NextRecordNumber = 5;
    frame::SaveStockIndex(ctx);
    EXPECT_EQ(data.dir.read("STOCKDEX.DAT"), " 5  1 \r\n 3 \r\n-1 \r\n 2 \r\n 4 \r\n");
}

TEST_F(StockIndex, EmptyIndexNeedsNoStockNumberFile) {
    ctx.stockIndex = RecordIndex{};
    ctx.search.StockNumberKey = "ANY";
    frame::FindStockNumber(ctx);  // file 1 is not even open
    EXPECT_EQ(ctx.search.StockFoundFlag, 0);
}

TEST_F(StockIndex, FindsTheLiveTwinAmongTwentyThousandKeys) {
    // 20,000 records; keys K00000.. in key order, records in reverse order. Around
    // the live key K12345 stand its terminated twins: six before it, five after.
    constexpr int kItems = 20000;
    std::vector<std::string> keys(kItems);
    std::vector<int32_t> entries;
    int position = 0;
    int livePosition = 0;
    for (int i = 0; i < kItems; ++i) {
        char key[16];
        int keyNumber = i;
        // Twelve neighbouring places share one key, so K12339 to K12344 and K12346 to K12350 do
        // not exist. That is why K12340 is expected to be missing below.
        if (i >= 12339 && i <= 12350) keyNumber = 12345;  // the run of twelve twins
        std::snprintf(key, sizeof key, "K%05d", keyNumber);
        // Records run against the key order: the first key belongs to record 20000 and the last to
        // record 1. The live twin at i = 12345 therefore has position 12346 and record 7655.
        int32_t record = kItems - i;
        keys[record - 1] = key;
        ++position;
        bool live = i == 12345;
        if (live) livePosition = position;
        entries.push_back(keyNumber == 12345 && !live ? -record : record);
    }
    WriteNumbers(keys);
    ctx.stockIndex = MakeIndex(entries, 11);
    // With entries in the index the search reads keys from the stock number file, so the file must
    // be written and opened before the first search.
    frame::OpenStockNumberFile(ctx);

    ctx.search.StockNumberKey = "K12345";
    frame::FindStockNumber(ctx);
    EXPECT_NE(ctx.search.StockFoundFlag, 0);
    EXPECT_EQ(ctx.search.IndexPosition, livePosition);
    EXPECT_EQ(ctx.stockState.StockRecordNumber, kItems - 12345);
    EXPECT_EQ(ctx.search.StockNumberKey, frame::PadStockNumber("K12345"));

    // K12338 and K12351 are the live neighbours on either side of the run, and K00000 and K19999
    // the two ends of the index. K1234 is a mere prefix of stored keys and must not match.
    struct Case {
        const char* key;
        bool found;
        int32_t record;
    } cases[] = {{"K00000", true, kItems},
                 {"K19999", true, 1},
                 {"K07777", true, kItems - 7777},
                 {"K12338", true, kItems - 12338},
                 {"K12351", true, kItems - 12351},
                 {"K12340", false, 0},
                 {"k12345", false, 0},
                 {"K1234", false, 0},
                 {"", false, 0},
                 {"ZZZ", false, 0}};
    for (const Case& c : cases) {
        ctx.search.StockNumberKey = c.key;
        frame::FindStockNumber(ctx);
        EXPECT_EQ(ctx.search.StockFoundFlag != 0, c.found) << c.key;
        // The record number is compared only after a hit; for a missing key the test relies on the
        // flag alone.
        if (c.found) {
            EXPECT_EQ(ctx.stockState.StockRecordNumber, c.record) << c.key;
        }
    }
}

}  // namespace

// The index changes of the inventory program: insertion with reuse of terminated
// records, termination, change of number, and the 20,000-entry limit.
#include "stockpad/index_maintenance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "frame/text/number_text.h"
#include "platform/runtime_error.h"

namespace {

using stockpad::InsertionKind;

// Stored stock numbers by record, as STOCKNUM.DAT would hold them.
struct Keys {
    std::map<int32_t, std::string> byRecord;
    int reads = 0;
    stockpad::KeyReader reader() {
        return [this](int32_t record) {
            ++reads;
            return byRecord.at(record);
        };
    }
};

// An index of the given entries (position 1 first); the counts follow from them.
frame::RecordIndex MakeIndex(const std::vector<int32_t>& entries) {
    frame::RecordIndex index;
    index.entries.assign(1, 0);
    index.entries.insert(index.entries.end(), entries.begin(), entries.end());
    index.NextRecordNumber = static_cast<int32_t>(entries.size()) + 1;
    index.TerminationCount = static_cast<int32_t>(
        std::count_if(entries.begin(), entries.end(), [](int32_t e) { return e < 0; }));
    return index;
}

std::vector<int32_t> Entries(const frame::RecordIndex& index) {
    return std::vector<int32_t>(index.entries.begin() + 1,
                                index.entries.begin() + index.NextRecordNumber);
}

// The positional cases of insertion: the records 1..n hold the keys given, the index
// holds entries in key order; a key is inserted and the caller's increment follows.
struct InsertCase {
    const char* name;
    std::vector<std::string> keys;  // key of record 1, 2, ...
    std::vector<int32_t> entries;   // the index before
    std::string key;                // inserted
    InsertionKind kind;
    int32_t record;              // the record the item gets
    std::vector<int32_t> after;  // the index after
    int32_t terminationsAfter;
};

const InsertCase kInsertCases[] = {
    {"FirstItemOfEmptyIndex", {}, {}, "A", InsertionKind::First, 1, {1}, 0},
    {"SmallerKeyBeforeTheOnlyEntry", {"M"}, {1}, "A", InsertionKind::Shift, 2, {2, 1}, 0},
    {"GreaterKeyAppended", {"A", "B"}, {1, 2}, "C", InsertionKind::Append, 3, {1, 2, 3}, 0},
    {"AppendedEvenWithTerminations",
     {"A", "B"},
     {-1, 2},
     "Z",
     InsertionKind::Append,
     3,
     {-1, 2, 3},
     1},
    {"MiddleKeyShiftsTheEntriesAbove",
     {"A", "C", "E"},
     {1, 2, 3},
     "D",
     InsertionKind::Shift,
     4,
     {1, 2, 4, 3},
     0},
    // A and C live, B terminated at position 2: BB lands after it, steps back over the
    // terminated entry and takes its record.
    {"ReuseStepsBackOverTheTerminatedEntry",
     {"A", "B", "C"},
     {1, -2, 3},
     "BB",
     InsertionKind::Reuse,
     2,
     {1, 2, 3},
     0},
    // First termination at position 1, insertion point 5: 2..4 move down to 1..3.
    {"TerminationBelowTheInsertionPoint",
     {"B", "C", "D", "E", "G", "H"},
     {-1, 2, 3, 4, 5, 6},
     "F",
     InsertionKind::Reuse,
     1,
     {2, 3, 4, 1, 5, 6},
     0},
    // First termination at position 9, insertion point 3: 3..8 move up to 4..9.
    {"TerminationAboveTheInsertionPoint",
     {"A", "B", "C", "D", "E", "F", "G", "H", "I"},
     {1, 2, 3, 4, 5, 6, 7, 8, -9},
     "BB",
     InsertionKind::Reuse,
     9,
     {1, 2, 9, 3, 4, 5, 6, 7, 8},
     0},
    // The first terminated entry in index order is reused, not the lowest record.
    {"FirstTerminationInIndexOrder",
     {"D", "B", "A", "C"},
     {3, 2, -4, -1},
     "AA",
     InsertionKind::Reuse,
     4,
     {3, 4, 2, -1},
     1},
    // A key equal to a terminated one: the search lands on it and the new key takes its
    // place and record.
    {"KeyOfATerminatedItem",
     {"A", "B", "C"},
     {1, -2, 3},
     "B",
     InsertionKind::Reuse,
     2,
     {1, 2, 3},
     0},
    // Keys compare blank-padded by character code: capitals before small letters.
    {"NoCaseFolding", {"a", "B"}, {2, 1}, "C", InsertionKind::Shift, 3, {2, 3, 1}, 0},
};

class Insertion : public ::testing::TestWithParam<InsertCase> {};

TEST_P(Insertion, PlacesTheKeyAndKeepsTheCounts) {
    const InsertCase& c = GetParam();
    Keys keys;
    for (size_t i = 0; i < c.keys.size(); ++i)
        keys.byRecord[static_cast<int32_t>(i) + 1] = c.keys[i];
    frame::RecordIndex index = MakeIndex(c.entries);
    const int32_t nBefore = index.NextRecordNumber;
    const int32_t dBefore = index.TerminationCount;

    const stockpad::InsertionPlan plan = stockpad::PlanInsertion(index, c.key, keys.reader());
    EXPECT_EQ(plan.kind, c.kind);
    EXPECT_EQ(plan.record, c.record);
    stockpad::ApplyInsertion(index, plan);
    if (c.kind == InsertionKind::Reuse) {
        // Lowered inside the insertion ...
        EXPECT_EQ(index.NextRecordNumber, nBefore - 1);
        EXPECT_EQ(index.TerminationCount, dBefore - 1);
    } else {
        EXPECT_EQ(index.NextRecordNumber, nBefore);
        EXPECT_EQ(index.TerminationCount, dBefore);
    }
    // ... and the caller's increment gives the net result.
    index.NextRecordNumber += 1;
    EXPECT_EQ(Entries(index), c.after);
    EXPECT_EQ(index.TerminationCount, c.terminationsAfter);
    EXPECT_EQ(index.entries[plan.position], c.record);
    EXPECT_EQ(index.NextRecordNumber, c.kind == InsertionKind::Reuse ? nBefore : nBefore + 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, Insertion, ::testing::ValuesIn(kInsertCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FindFirstTermination, FollowsTheCountAndThePositions) {
    frame::RecordIndex index = MakeIndex({3, -1, 2, -4});
    stockpad::Termination t = stockpad::FindFirstTermination(index);
    EXPECT_EQ(t.position, 2);
    EXPECT_EQ(t.record, 1);
    // A count of 0 looks no further.
    index.TerminationCount = 0;
    t = stockpad::FindFirstTermination(index);
    EXPECT_EQ(t.position, 0);
    EXPECT_EQ(t.record, 0);
}

// A count that promises a termination the entries do not hold must not hand out
// record 0: the item gets a new record.
TEST(Insertion, CountWithoutNegativeEntryGivesANewRecord) {
    Keys keys;
    keys.byRecord = {{1, "A"}, {2, "C"}};
    frame::RecordIndex index = MakeIndex({1, 2});
    index.TerminationCount = 1;
    auto record = stockpad::InsertKey(index, "B", keys.reader());
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(*record, 3);
    EXPECT_EQ(Entries(index), (std::vector<int32_t>{1, 3, 2}));
    EXPECT_EQ(index.NextRecordNumber, 4);
}

TEST(FindInsertPosition, EmptyIndexReadsNoKey) {
    Keys keys;
    frame::RecordIndex index;
    EXPECT_EQ(stockpad::FindInsertPosition(index, "A", keys.reader()), 0);
    EXPECT_EQ(keys.reads, 0);
}

// The limit: an insertion that would grow the index past its capacity is refused with
// nothing changed; one that reuses a terminated record still fits.
TEST(IndexLimit, GrowthRefusedReuseAllowed) {
    Keys keys;
    keys.byRecord = {{1, "B"}, {2, "D"}, {3, "F"}};
    struct Case {
        const char* key;
        std::vector<int32_t> entries;
        bool fits;
    } cases[] = {
        {"Z", {1, 2, 3}, false},   // append
        {"C", {1, 2, 3}, false},   // shift
        {"Z", {-1, 2, 3}, false},  // append, though a record could be reused
        {"C", {-1, 2, 3}, true},   // reuse
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.entries[0] < 0 ? " with a termination" : ""));
        frame::RecordIndex index = MakeIndex(c.entries);
        const frame::RecordIndex before = index;
        auto plan = stockpad::PlanInsertion(index, c.key, keys.reader());
        EXPECT_EQ(stockpad::InsertionFits(index, plan, 3), c.fits);
        auto record = stockpad::InsertKey(index, c.key, keys.reader(), 3);
        EXPECT_EQ(record.has_value(), c.fits);
        if (!c.fits) {
            EXPECT_EQ(index.entries, before.entries);
            EXPECT_EQ(index.NextRecordNumber, before.NextRecordNumber);
            EXPECT_EQ(index.TerminationCount, before.TerminationCount);
        }
        // One below the capacity everything fits.
        frame::RecordIndex roomy = MakeIndex(c.entries);
        EXPECT_TRUE(stockpad::InsertKey(roomy, c.key, keys.reader(), 4).has_value());
    }
}

TEST(Termination, MarksTheEntryAndCountsIt) {
    frame::RecordIndex index = MakeIndex({2, 1, 3});
    stockpad::TerminateIndexEntry(index, 2);
    EXPECT_EQ(Entries(index), (std::vector<int32_t>{2, -1, 3}));
    EXPECT_EQ(index.TerminationCount, 1);
    EXPECT_EQ(index.NextRecordNumber, 4);
    // A terminated entry, position 0 and a position past the end are refused.
    for (int32_t position : {2, 0, 4}) {
        try {
            stockpad::TerminateIndexEntry(index, position);
            ADD_FAILURE() << "position " << position;
        } catch (const platform::RunTimeError& e) {
            EXPECT_EQ(e.code(), platform::err::IllegalFunctionCall);
        }
    }
    EXPECT_EQ(index.TerminationCount, 1);
}

// A change of number: terminate, insert, raise the next record number.
struct RenumberCase {
    const char* name;
    std::vector<std::string> keys;
    std::vector<int32_t> entries;
    int32_t position;
    std::string newKey;
    int32_t record;
    std::vector<int32_t> after;
    int32_t nextAfter, terminationsAfter;
};

const RenumberCase kRenumberCases[] = {
    // B becomes BB: the just-terminated record is the first termination: kept.
    {"KeepsItsRecord", {"A", "B", "C"}, {1, 2, 3}, 2, "BB", 2, {1, 2, 3}, 4, 0},
    // C becomes AA while B's old record is terminated ahead of it: the older record.
    {"TakesAnOlderTerminatedRecord", {"A", "B", "C"}, {1, -2, 3}, 3, "AA", 2, {1, 2, -3}, 4, 1},
    // B becomes Z, above every key: a new record; the old one stays terminated under B.
    {"NewRecordAtTheEnd", {"A", "B", "C"}, {1, 2, 3}, 2, "Z", 4, {1, -2, 3, 4}, 5, 1},
};

class Renumber : public ::testing::TestWithParam<RenumberCase> {};

TEST_P(Renumber, MovesTheItemToItsNewPlace) {
    const RenumberCase& c = GetParam();
    Keys keys;
    for (size_t i = 0; i < c.keys.size(); ++i)
        keys.byRecord[static_cast<int32_t>(i) + 1] = c.keys[i];
    frame::RecordIndex index = MakeIndex(c.entries);
    auto plan = stockpad::RenumberIndexEntry(index, c.position, c.newKey, keys.reader());
    ASSERT_TRUE(plan.has_value());
    EXPECT_EQ(plan->record, c.record);
    EXPECT_EQ(Entries(index), c.after);
    EXPECT_EQ(index.NextRecordNumber, c.nextAfter);
    EXPECT_EQ(index.TerminationCount, c.terminationsAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, Renumber, ::testing::ValuesIn(kRenumberCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Renumber, FullIndexKeepsTheOldNumber) {
    Keys keys;
    keys.byRecord = {{1, "A"}, {2, "B"}};
    frame::RecordIndex index = MakeIndex({1, 2});
    EXPECT_FALSE(stockpad::RenumberIndexEntry(index, 1, "Z", keys.reader(), 2).has_value());
    EXPECT_EQ(Entries(index), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(index.TerminationCount, 0);
    EXPECT_EQ(index.NextRecordNumber, 3);
}

// A long random run of insertions (new and previously terminated numbers), terminations
// and changes of number against a plain model: the index stays sorted, the counts
// match the entries, every live number is found by the shared search and no record
// holds two live items.
TEST(IndexModel, RandomChangesKeepTheIndexSortedAndSearchable) {
    std::mt19937 random(20240315);
    Keys keys;
    frame::RecordIndex index;
    std::set<std::string> live;
    auto randomKey = [&] {
        std::string k;
        const int length = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < length; ++i) k.push_back(static_cast<char>('A' + random() % 6));
        return k;
    };
    auto positionOf = [&](const std::string& key) {
        frame::StockSearch search;
        auto reader = keys.reader();
        int32_t record = frame::FindKey(index, key, 12, reader, search);
        return record == 0 ? 0 : search.IndexPosition;
    };
    for (int step = 0; step < 3000; ++step) {
        const int op = static_cast<int>(random() % 10);
        if (op < 6 || live.empty()) {
            const std::string key = randomKey();
            if (live.count(key)) continue;
            auto plan = stockpad::PlanInsertion(index, key, keys.reader());
            stockpad::ApplyInsertion(index, plan);
            index.NextRecordNumber += 1;
            keys.byRecord[plan.record] = key;  // the insertion writes the number there
            live.insert(key);
        } else {
            auto it = live.begin();
            std::advance(it, random() % live.size());
            const std::string key = *it;
            const int32_t position = positionOf(key);
            ASSERT_GT(position, 0) << key;
            if (op < 8) {
                stockpad::TerminateIndexEntry(index, position);
                live.erase(key);
            } else {
                const std::string newKey = randomKey();
                if (live.count(newKey)) continue;
                auto plan = stockpad::RenumberIndexEntry(index, position, newKey, keys.reader());
                ASSERT_TRUE(plan.has_value());
                keys.byRecord[plan->record] = newKey;
                live.erase(key);
                live.insert(newKey);
            }
        }
        // Invariants after every step.
        const std::vector<int32_t> entries = Entries(index);
        ASSERT_EQ(static_cast<int32_t>(entries.size()), index.NextRecordNumber - 1);
        ASSERT_EQ(index.TerminationCount,
                  std::count_if(entries.begin(), entries.end(), [](int32_t e) { return e < 0; }));
        std::set<int32_t> records;
        for (size_t i = 0; i < entries.size(); ++i) {
            ASSERT_NE(entries[i], 0);
            ASSERT_TRUE(records.insert(std::abs(entries[i])).second) << "record used twice";
            if (i > 0) {
                ASSERT_LE(frame::CompareKeys(keys.byRecord[std::abs(entries[i - 1])],
                                             keys.byRecord[std::abs(entries[i])], 12),
                          0)
                    << "step " << step << " position " << i + 1;
            }
        }
    }
    for (const std::string& key : live) EXPECT_GT(positionOf(key), 0) << key;
}

}  // namespace

/*
 * Builds and reads the file that puts the stock items in description order. The build writes a
 * line for each live item to a work file, runs the outside sort, checks the line count of the
 * result and then stores the count and line in the state file. DescriptionWalk later loads the
 * whole order into memory and hands out one record number per step. The shared state is rc.sort,
 * which decides whether a new build is due.
 */
#include "ranklist/description_index.h"

#include "frame/data/stock_files.h"
#include "frame/store/data_store.h"
#include "frame/text/number_text.h"
#include "frame/ui/error_handler.h"
#include "frame/ui/screen_frame.h"
#include "platform/process.h"
#include "platform/runtime_error.h"

namespace ranklist {
namespace {

constexpr int kStateFile = 3;
// The work file and the sorted index both use this number, so one must be closed before the other
// is opened.
constexpr int kIndexFile = 4;
constexpr const char* kStateFileName = "DESCTOTL.DAT";
constexpr const char* kIndexFileName = "DESCDEX.DAT";
constexpr const char* kWorkFileName = "TEMP.DAT";

// Frees a file number before it is used again; an error from the close is dropped.
void CloseQuietly(frame::DataStore& files, int number) {
    try {
        files.close(number);
    } catch (...) {
    }
}

// The record numbers named by the lines of DESCDEX.DAT (0 for a line naming none).
std::vector<int32_t> IndexRecords(RankContext& rc) {
    frame::DataStore& files = rc.files;
    CloseQuietly(files, kIndexFile);
    frame::SequentialFile& in =
        files.openSequential(kIndexFile, kIndexFileName, frame::SequentialFile::Mode::Input);
    std::vector<int32_t> records;
    try {
        while (!in.atEnd()) {
            const std::string line = in.readWholeLine();
            // The number is taken from columns 20 to 25; a line of 19 characters or fewer gives
            // empty text instead of a substr past its end.
            const double value = frame::ReadNumber(line.size() > 19 ? line.substr(19, 6) : "");
            const bool usable = value >= 0.5 && value < rc.stockIndex.NextRecordNumber;
            // An unusable line still adds an entry, so the size equals the number of lines, which
            // the build compares with its live count.
            records.push_back(usable ? frame::RoundToLong(value) : 0);
        }
    } catch (...) {
        // The number is released before the error goes on, or file 4 would stay open for the next
        // user.
        CloseQuietly(files, kIndexFile);
        throw;
    }
    files.close(kIndexFile);
    return records;
}

}  // namespace

// The cast is unchecked: it holds because the profile's makeContext creates a RankContext.
RankContext& Ranks(frame::Context& ctx) { return static_cast<RankContext&>(ctx); }

void ReadSortState(RankContext& rc) {
    frame::DataStore& files = rc.files;
    CloseQuietly(files, kStateFile);
    rc.sort.SortedCount = 0;
    rc.sort.SortedDescriptionLine = 1;
    try {
        frame::SequentialFile& in =
            files.openSequential(kStateFile, kStateFileName, frame::SequentialFile::Mode::Input);
        // Both items are read before either is stored, and a run-time error in between leads back
        // to 0 and 1.
        const double count = in.readNumberItem();
        const double line = in.readNumberItem();
        rc.sort.SortedCount = frame::RoundToLong(count);
        rc.sort.SortedDescriptionLine = frame::RoundToInteger(line);
    } catch (const platform::RunTimeError&) {
        rc.sort.SortedCount = 0;
        rc.sort.SortedDescriptionLine = 1;
    }
    CloseQuietly(files, kStateFile);
}

void ToggleSortLine(RankContext& rc) {
    rc.sort.SortedDescriptionLine = rc.sort.SortedDescriptionLine == 1 ? 2 : 1;
    // A zero count forces a rebuild even when a second toggle brings back the line the index was
    // built on.
    rc.sort.SortedCount = 0;
}

bool IndexNeedsBuilding(RankContext& rc) {
    return rc.sort.IndexLine != rc.sort.SortedDescriptionLine || rc.sort.SortedCount == 0 ||
           !rc.files.exists(kIndexFileName);
}

std::string DescriptionIndexLine(std::string_view description, int32_t record) {
    std::string line(25, ' ');
    line.replace(0, 19, frame::StoreTextField(description, 19));
    const std::string number = frame::NumberText(record);
    // Number text longer than six characters is cut to six, which keeps the line at 25 characters.
    line.replace(19, std::min<size_t>(number.size(), 6), number.substr(0, 6));
    return line;
}

void BuildDescriptionIndex(RankContext& rc) {
    const frame::RecordIndex& index = rc.stockIndex;
    // The live entries are counted, not taken from the termination count.
    std::vector<int32_t> live;
    for (int32_t i = 1; i < index.NextRecordNumber; ++i) {
        const int32_t r = index.at(i);
        // With NextRecordNumber 4 and entries 3, -1, 2, the live list is 3, 2.
        if (r >= 1 && r < index.NextRecordNumber) live.push_back(r);
    }
    // Leaves before any file is touched, so the stored state and the old index stay as they are.
    if (live.empty()) return;
    frame::NormalColours(rc);
    frame::DrawScreenFrame(rc);
    frame::SwappedColours(rc);
    frame::PrintAt(rc, 3, 16, "  SORTING BY DESCRIPTION - BUILDING INDEX FILE  ");
    frame::PrintAt(rc, 5, 24, "  WRITING TEMPORARY SORT FILE  ");
    frame::NormalColours(rc);
    frame::DataStore& files = rc.files;
    CloseQuietly(files, kIndexFile);
    {
        frame::SequentialFile& out =
            files.openSequential(kIndexFile, kWorkFileName, frame::SequentialFile::Mode::Output);
        // The two descriptions are the first two 19-character fields of the record, at offsets 0
        // and 19.
        const size_t from = rc.sort.SortedDescriptionLine == 2 ? 19 : 0;
        for (int32_t r : live) {
            const std::string buffer = files.random(frame::kStockFile).read(r);
            out.writeTextItem(DescriptionIndexLine(std::string_view(buffer).substr(from, 19), r));
        }
        // Closed before the sort starts, so that the work file is complete and the number is free
        // for IndexRecords.
        files.close(kIndexFile);
    }
    frame::SwappedColours(rc);
    frame::PrintAt(rc, 16, 24, "     RUNNING EXTERNAL SORT     ");
    frame::NormalColours(rc);
    int failure = 0;
    try {
        platform::RunSiblingToCompletion("rowsift");
        // One line per live item must come back; a different count is treated as a failed sort.
        if (IndexRecords(rc).size() != live.size())
            throw platform::RunTimeError(platform::err::DeviceIOError, kIndexFileName);
    } catch (const platform::RunTimeError& e) {
        failure = e.code();
    }
    if (failure != 0) {
        // Not recorded as a build: the next report tries again.
        rc.sort.SortedCount = 0;
        frame::ClearRow21(rc);
        frame::Print(rc, "DESCRIPTION INDEX NOT BUILT");
        frame::ClearRow23(rc);
        frame::Print(rc, frame::ErrorMessageLine(rc, failure, rc.LineNumber));
        frame::WaitForKeyField(rc);
        return;
    }
    rc.sort.SortedCount = static_cast<int>(live.size());
    CloseQuietly(files, kStateFile);
    frame::SequentialFile& state =
        files.openSequential(kStateFile, kStateFileName, frame::SequentialFile::Mode::Output);
    state.writeNumberItems({frame::NumberItem(static_cast<int32_t>(rc.sort.SortedCount))});
    state.writeNumberItems(
        {frame::NumberItem(static_cast<int32_t>(rc.sort.SortedDescriptionLine))});
    // IndexLine names the line the index on disk is sorted by, so it changes only after a build
    // that passed the check.
    rc.sort.IndexLine = rc.sort.SortedDescriptionLine;
    files.close(kStateFile);
    frame::NormalColours(rc);
    frame::PrintAt(rc, 15, 1, std::string(80, ' '));
    frame::PrintAt(rc, 16, 1, std::string(80, ' '));
    frame::PrintAt(rc, 17, 1, std::string(80, ' '));
}

void OpenDescriptionIndex(RankContext& rc) {
    CloseQuietly(rc.files, kIndexFile);
    // Only the presence of the file is tested here; DescriptionWalk opens and closes it by itself.
    rc.sort.DescriptionIndexMissing = rc.files.exists(kIndexFileName) ? 0 : 1;
}

DescriptionWalk::DescriptionWalk(RankContext& rc) : rc_(rc) { Restart(); }

void DescriptionWalk::Restart() {
    // The file is read whole and closed here, so a later change to it is not seen until the next
    // Restart.
    records_ = IndexRecords(rc_);
    next_ = 0;
    record_ = 0;
}

bool DescriptionWalk::Next() {
    if (next_ >= records_.size()) return false;
    // Record 0 is handed out like the others, for a line that names no record; after the last line
    // Record keeps its value.
    record_ = records_[next_++];
    return true;
}

}  // namespace ranklist

#pragma once
// RANKLIST's description index: DESCDEX.DAT, the stock items in the order of one of their
// description lines, built through TEMP.DAT and the outside sort program rowsift, with
// its state in DESCTOTL.DAT; and the walk of the reports over it.
#include <cstdint>
#include <string>
#include <vector>

#include "listbank/report_context.h"
#include "listbank/report_engine.h"

namespace ranklist {

struct SortState {
    int SortedCount = 0;
    int SortedDescriptionLine = 1;
    int IndexLine = 1;
    int DescriptionIndexMissing = 0;
};

struct RankContext : listbank::ReportContext {
    using listbank::ReportContext::ReportContext;
    SortState sort;
};

RankContext& Ranks(frame::Context& ctx);

// DESCTOTL.DAT: the count and the line; 0 and 1 when it is missing or short.
void ReadSortState(RankContext& rc);
void ToggleSortLine(RankContext& rc);
// True when the next report needs a new index: another line, no build on record, or no
// DESCDEX.DAT.
bool IndexNeedsBuilding(RankContext& rc);
// Writes TEMP.DAT, runs rowsift and records the build. A sort that fails leaves the state
// as it was (SortedCount 0) and says so; nothing is done when no item is live.
void BuildDescriptionIndex(RankContext& rc);
// A TEMP.DAT line: the description field as stored (19 characters), the record number as
// number text from column 20, 25 characters in all.
std::string DescriptionIndexLine(std::string_view description, int32_t record);
// DescriptionIndexMissing := 1 when DESCDEX.DAT cannot be opened.
void OpenDescriptionIndex(RankContext& rc);

// The description order: the lines of DESCDEX.DAT from its first line, read when the walk
// starts. A line whose record number is not one of 1..N-1 names no record.
class DescriptionWalk : public listbank::ItemSource {
  public:
    explicit DescriptionWalk(RankContext& rc);
    void Restart() override;
    bool Next() override;
    int32_t Record() const override { return record_; }

  private:
    RankContext& rc_;
    std::vector<int32_t> records_;
    size_t next_ = 0;
    int32_t record_ = 0;
};

}  // namespace ranklist

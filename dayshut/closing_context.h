#pragma once
// The closing program's state: the frame's context plus the report counters that the
// posting report and the sales analysis share, and the general-ledger date and counter
// taken when the program starts.
#include <cstdint>
#include <string>

#include "dayshut/ledger_export.h"
#include "frame/context.h"
#include "margstat/sales_analysis.h"

namespace dayshut {

struct ClosingContext : frame::Context {
    // This program's field editor blinks "." in place of "_".
    explicit ClosingContext(platform::Console& console) : frame::Context(console) {
        fieldForm.cursorCharacter = '.';
    }

    int ReportLineCount = 0;
    int ReportPageNumber = 0;
    int LedgerBatchCounter = 0;
    std::string LedgerDate;  // ProgramDate at start
    std::string LedgerDay;   // the day of the month at start, two digits
    LedgerSums ledgerSums;
    LedgerAccountTable ledgerAccounts;  // as GLTORN.DAT was last read
    margstat::AnalysisState analysis;   // PRINT SALES ANALYSIS, kept between its runs
};

// The settings this program reads from DATA.SET's program settings.
inline int16_t GeneralLedgerExport(const frame::Context& ctx) {
    return ctx.settings.GeneralLedgerExport();
}
inline int16_t CustomerAccountPosting(const frame::Context& ctx) {
    return ctx.settings.CustomerAccountPosting();
}

}  // namespace dayshut

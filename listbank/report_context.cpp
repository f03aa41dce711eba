/*
 * Builds the context's start-up tables and supplies two small helpers, a downcast and a margin
 * formula. ReadReportTables fills the month names before it calls BuildHistoryHeadings, which
 * copies from them.
 */
#include "listbank/report_context.h"

#include "listbank/report_engine.h"

namespace listbank {

// The profile is held by reference and must outlive the context; keepAlive is set separately,
// after construction.
ReportContext::ReportContext(platform::Console& console, const ReportProfile& reportProfile)
    : frame::Context(console), profile(reportProfile) {}

// The cast is unchecked, so the context passed in must really be a ReportContext.
ReportContext& Reports(frame::Context& ctx) { return static_cast<ReportContext&>(ctx); }

void BuildHistoryHeadings(ReportContext& rc) {
    const std::string& date = rc.ProgramDate;
    // Month and year are read from characters 0-1 and 6-7. The leading "0" lets text that doesn't
    // start with a digit parse as 0 instead of making stoi throw.
    int month = date.size() >= 2 ? std::stoi("0" + date.substr(0, 2)) : 1;
    int year = date.size() >= 8 ? std::stoi("0" + date.substr(6, 2)) : 0;
    for (int k = 1; k <= 12; ++k) {
        // Steps back before storing, so slot 1 is the previous month. For 03/15/24 the slots run
        // FEB 24, JAN 24, DEC 23 and so on to MAR 23 in slot 12.
        if (--month < 1) {
            month = 12;
            --year;
        }
        if (month > 12) month = 12;  // a month text above 12 counts back from December
        rc.HistoryMonthNames[k] = rc.MonthAbbreviations[month];
        rc.HistoryYears[k] = year;
    }
}

void ReadReportTables(ReportContext& rc) {
    static const char* const kTemplates[] = {"#####",          "###,###.##", "$###,###.##",
                                             "$##,###,###.##", "+###.#_%",   "+#####",
                                             "##,###,###.##",  ".#####"};
    // Slots count from 1 while the source array counts from 0, hence the i - 1; slot 0 stays
    // empty.
    for (int i = 1; i <= 8; ++i) rc.PrintTemplates[i] = kTemplates[i - 1];
    static const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                          "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    for (int m = 1; m <= 12; ++m) rc.MonthAbbreviations[m] = kMonths[m - 1];
    BuildHistoryHeadings(rc);
    static const char* const kCells[9][2] = {
        {" PRINTOUT BY STOCK PREFIX       *", " PRINT CATALOG                   "},
        {" PRINTOUT INVENTORY LISTING     *", " INVENTORY LISTS BY DEPARTMENT   "},
        {" PRINTOUT ITEMS NOT IN STOCK    *", " ITEMS ON SALE                  *"},
        {" PRINTOUT ITEMS ON ORDER        *", " LABELS FOR STOCK                "},
        {" PRINTOUT ITEMS DUE TO REORDER  *", " SUMMARY OF INVENTORY TOTALS    *"},
        {" PRINTOUT ITEMS BY VENDOR       *", " VIEW INVENTORY                 *"},
        {" PRINTOUT ITEMS IN STOCK        *", " 6 VENDOR LISTING ON INVENTORY   "},
        {" PRINTOUT SUGGEST ORDER          ", " 12 MONTH HISTORY ON INVENTORY   "},
        {" PRINTOUT MTD/YTD QUANTITIES SOLD", " WORKSHEET FOR TAKING INVENTORY  "},
    };
    // Letter r - 1 belongs to the second cell of row r, so D goes with the department lists.
    // Reordering the cells means reordering these letters too.
    static const char kColumn2Keys[] = "CDILNVSHW";
    for (int r = 1; r <= 9; ++r) {
        rc.ReportMenuKeys[r][1] = std::string(1, static_cast<char>('0' + r));
        rc.ReportMenuKeys[r][2] = std::string(1, kColumn2Keys[r - 1]);
        rc.ReportMenuCells[r][1] = kCells[r - 1][0];
        rc.ReportMenuCells[r][2] = kCells[r - 1][1];
    }
}

// A price of 200 and a cost of 150 give 25; a cost above the price gives a negative result.
float GrossProfitPercent(float price, float cost) { return (price - cost) * 100.0f / price; }

}  // namespace listbank

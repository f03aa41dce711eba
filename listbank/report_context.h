#pragma once
// The program-wide state of the report printers (LISTBANK and its twin RANKLIST): the
// start-up tables, the report menu's place and the report state, and the profile that
// holds what the twin does differently.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "frame/context.h"

namespace listbank {

class ItemSource;
struct ReportContext;

// Where the twins' reports differ: page limits, stop keys, headings and texts.
struct ReportVariant {
    float listingLimit = 54;      // formats 1-3: a new page when the count reaches it
    float wideListingLimit = 55;  // formats 4-5: when the count exceeds it
    float orderLimit = 54;        // report 8: when the count reaches it
    // Report 8: the title and "SEARCHING FOR VENDOR:  " on every page.
    bool orderTitleEveryPage = false;
    // The work sheet: the date at column 1, the short column head, the count left at 5.
    bool workSheetShortHeading = false;
    // Listing 1 by the description line the items are ordered by.
    bool descriptionPrefix = false;
    // Listing 6: a BEEP before its question and the vendor line before the first heading.
    bool vendorSearchLine = false;
    // Listing 7 also needs a reorder quantity above 0.
    bool inStockNeedsReorderQuantity = false;
    // The stop key is read only after an item passes the listing's first test.
    bool pollAfterFirstTest = false;
    // "PRINTING" and "PRESS </> TO TERMINATE PRINTING" on two rows.
    bool twoProgressLines = false;
    float catalogLimit = 54;
    bool catalogReturnsToMenu = false;
    float departmentLimit = 54;
    const char* departmentOption1 =
        " <1> PRINT ALL INVENTORY IN STOCK NUMBER ORDER                                ";
    float vendorLimit = 54;  // exceeded
    char vendorStopKey = '@';
    float historyLimit = 54;
    // The history's first figure is the item's total sold, with a grand total.
    bool historyItemTotals = false;
    char mainReportStopKey = '@';  // reports 9 and I
    // Report I asks (view or print) before it prints; report 9 offers "V".
    bool mainReportsOfferViewing = true;
    bool itemsSoldWideHeads = false;  // report 9 option 3's column heads
};

// What the twin report printers differ in, as data and small hooks on one engine.
struct ReportProfile {
    ReportVariant variant;
    // The keys of the report menu in report-number order, upper and lower case.
    std::string reportKeys = "123456789CDILNVSHW";
    std::string reportKeysLower = "123456789cdilnvshw";
    // The order in which the stock reports walk the items (null: stock-number order).
    std::function<std::unique_ptr<ItemSource>(ReportContext&)> makeItemSource;
    // The description line (1 or 2) the items are ordered by (null: none).
    std::function<int(const ReportContext&)> sortedLine;
    // The program's own context, derived from ReportContext (null: a ReportContext).
    std::function<std::unique_ptr<ReportContext>(platform::Console&, const ReportProfile&)>
        makeContext;
    // The program's own report-menu tables after the shared ones (null: none).
    std::function<void(ReportContext&)> readTables;
    // Extra loading after the shared working files (null: none).
    std::function<void(ReportContext&)> loadWorkingFiles;
    // The report menu's box (null: LISTBANK's).
    std::function<void(ReportContext&)> drawReportMenuBox;
    // "V" at the selection option views a listing on screen.
    bool viewOnScreen = true;
    // F1 at the report menu (null: ignored): runs, then the menu is drawn again.
    std::function<void(ReportContext&)> onF1;
    // Runs before every chosen report (null: nothing).
    std::function<void(ReportContext&)> beforeReport;
    // Runs a report module (null: under its own trap, listings 1-8 and W without one).
    std::function<void(ReportContext&, bool listing, const std::function<void()>&)> runModule;
};

struct ReportContext : frame::Context {
    explicit ReportContext(platform::Console& console, const ReportProfile& reportProfile);

    const ReportProfile& profile;
    std::shared_ptr<const ReportProfile> keepAlive;  // the profile's owner

    // Start-up tables.
    std::array<std::string, 9> PrintTemplates{};                   // 1..8
    std::array<std::string, 13> MonthAbbreviations{};              // 1..12
    std::array<std::string, 13> HistoryMonthNames{};               // 1..12: k months back
    std::array<int, 13> HistoryYears{};                            // 1..12: two-digit years
    std::array<std::array<std::string, 3>, 10> ReportMenuCells{};  // rows 1..9, columns 1..2
    std::array<std::array<std::string, 3>, 10> ReportMenuKeys{};
    std::array<int, 3> ReportMenuColumns{0, 6, 45};
    int ReportMenuRows = 9;

    // The report menu's highlighted cell, kept between visits.
    int ReportMenuRow = 1;
    int ReportMenuColumn = 1;

    // Report state.
    int ReportNumber = 0;
    int ListingNumber = 0;
    int PrintFormat = 1;    // kept for the run
    std::string HideCosts;  // kept for the run; empty hides like "Y"
    int ViewOnScreen = 0;
    float ReportPageNumber = 0;
    float ReportLineCount = 0;

    // The printer was left wide or condensed by the report running now.
    bool printerWide = false;
    bool printerCondensed = false;
};

ReportContext& Reports(frame::Context& ctx);

// The history headings of ProgramDate: slot k is the month k months before its month.
void BuildHistoryHeadings(ReportContext& rc);
// The start-up tables of the report printers (print templates, month names, history
// headings, report menu tables); run once, after ProgramDate is set.
void ReadReportTables(ReportContext& rc);

// (price - cost) x 100 / price, for callers that have checked price <> 0.
float GrossProfitPercent(float price, float cost);

}  // namespace listbank

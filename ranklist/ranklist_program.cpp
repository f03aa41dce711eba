/*
 * Sets up the ranklist program as data and callbacks for the shared report printer. MakeProgram
 * joins the program's names and menus with a profile whose callbacks create the context, load the
 * sort state, draw the report menu and wrap each report. F1 only changes the wanted description
 * line; the index is rebuilt, if needed, in the callback before a report, and the report then
 * takes its items from a DescriptionWalk. The callbacks share the sort state held in RankContext.
 */
#include "ranklist/ranklist_program.h"

#include <memory>

#include "frame/program_menus.h"
#include "frame/text/print_template.h"
#include "frame/ui/screen_frame.h"
#include "listbank/listbank_program.h"
#include "listbank/report_engine.h"
#include "ranklist/description_index.h"

namespace ranklist {

frame::ProgramInfo MakeProgramInfo() {
    frame::ProgramInfo info;
    info.name = "ranklist";
    info.upperName = "RANKLIST";
    info.bannerTitle = "RANKLIST REPORT PRINTER";
    info.menuTitle = "    RANKLIST REPORT PRINTING PROGRAM     ";
    // Item 10, a row the menu does not show, returns to the menu like the "*" rows.
    frame::SetProgramMenus(info, {" INVENTORY REPORT PRINTING ",
                                  {" PRINT REPORTS    ", " EXIT PROGRAM     "},
                                  frame::OtherFunctionItems(
                                      {"shopinit", "margstat", "buybook", "stockpad", "tillslip",
                                       "invoice editing", "listbank", "vendor database", "dayshut"},
                                      20)});
    info.screeningList = {
        {21, "SYSTEM STATUS REPORTS               "},
        {22, "PRINT REPORTS                       "},
    };
    // The same number as the first entry of the screening list above.
    info.statusFeature = 21;
    info.escEndsMenu = false;
    info.initialKeyboardDelay = 300;
    return info;
}

namespace {

// The report menu's tables: no screen views, a blank ninth cell on the right.
void ReadRanklistTables(listbank::ReportContext& rc) {
    static const char* const kLeft[] = {
        " PRINTOUT BY STOCK PREFIX        ", " PRINTOUT INVENTORY LISTING      ",
        " PRINTOUT ITEMS NOT IN STOCK     ", " PRINTOUT ITEMS ON ORDER         ",
        " PRINTOUT ITEMS DUE TO REORDER   ", " PRINTOUT ITEMS BY VENDOR        ",
        " PRINTOUT ITEMS IN STOCK         ", " PRINTOUT SUGGEST ORDER          ",
        " PRINTOUT MTD/YTD QUANTITIES SOLD"};
    static const char* const kRight[] = {
        " PRINT CATALOG                   ", " INVENTORY LISTS BY DEPARTMENT   ",
        " ITEMS ON SALE                   ", " LABELS FOR STOCK                ",
        " SUMMARY OF INVENTORY TOTALS     ", " 6 VENDOR LISTING ON INVENTORY   ",
        " 12 MONTH HISTORY ON INVENTORY   ", " WORKSHEET FOR TAKING INVENTORY  ",
        "                                 "};
    // Keys pair with kRight by position, and the blank ninth key marks the empty cell that
    // DrawRanklistMenuBox leaves without brackets.
    static const char kRightKeys[] = "CDILNSHW ";
    // The menu tables count from 1 and the arrays from 0. The keys of the left column are not set
    // here.
    for (int r = 1; r <= 9; ++r) {
        rc.ReportMenuCells[r][1] = kLeft[r - 1];
        rc.ReportMenuCells[r][2] = kRight[r - 1];
        rc.ReportMenuKeys[r][2] = std::string(1, kRightKeys[r - 1]);
    }
}

// Cuts or pads to exactly the given width, which keeps the right-hand borders of the box in line.
std::string Fit(std::string_view text, size_t width) {
    std::string s(text.substr(0, width));
    s.resize(width, ' ');
    return s;
}

std::string Centred(std::string_view text) {
    // The text must not exceed 78 characters, since the subtraction is unsigned. A text of 27 gets
    // (78 - 27) / 2 = 25 blanks on the left, and Fit adds the other 26 on the right.
    const size_t left = (78 - text.size()) / 2;
    return Fit(std::string(left, ' ') + std::string(text), 78);
}

void DrawRanklistMenuBox(listbank::ReportContext& base) {
    RankContext& rc = Ranks(base);
    frame::SwappedColours(rc);
    const std::string rule(78, '\xCD');
    // A full-width row: 78 characters between two borders, 80 in all.
    auto whole = [&](int row, const std::string& inner) {
        frame::PrintAt(rc, row, 1, "\xBA" + inner + "\xBA");
    };
    // A split row: borders at columns 1, 40 and 80 around halves of 38 and 39 characters, 80 in
    // all. A filled half begins with a blank; an empty right half stays blank.
    auto halves = [&](int row, std::string_view left, std::string_view right) {
        frame::PrintAt(rc, row, 1,
                       "\xBA" + Fit(" " + std::string(left), 38) + "\xBA" +
                           Fit(right.empty() ? "" : " " + std::string(right), 39) + "\xBA");
    };
    frame::PrintAt(rc, 1, 1, "\xC9" + rule + "\xBB");
    whole(2, Centred("R E P O R T   P R I N T I N G   O P T I O N S"));
    whole(3, Centred("RANKLIST INVENTORY REPORT PRINTING"));
    frame::PrintAt(rc, 4, 1,
                   "\xCC" + std::string(38, '\xCD') + "\xCB" + std::string(39, '\xCD') + "\xB9");
    halves(5, "", "");
    for (int r = 1; r <= 9; ++r) {
        const std::string key2 = rc.ReportMenuKeys[r][2];
        // Entries 1 to 9 land on rows 6 to 14. The key text is compared with a single blank, so
        // the ninth right cell prints nothing.
        halves(r + 5, "<" + rc.ReportMenuKeys[r][1] + ">" + rc.ReportMenuCells[r][1],
               key2 == " " ? "" : "<" + key2 + ">" + rc.ReportMenuCells[r][2]);
    }
    halves(15, "", "");
    halves(16, "<F1> Toggle between sorted listing", "");
    halves(17, "     between description line 1 & 2", "");
    frame::PrintAt(rc, 18, 1,
                   "\xCC" + std::string(38, '\xCD') + "\xCA" + std::string(39, '\xCD') + "\xB9");
    whole(19, Centred("<ESC> RETURN TO MASTER MENU"));
    whole(20, Fit("     Move cursor to highlight selection, press ENTER to select choice", 78));
    whole(21, Fit("                  or type letter or number for selection.", 78));
    frame::PrintAt(rc, 22, 1, "\xC8" + rule + "\xBC");
    // The two figures go into the blank right halves of rows 16 and 17, so they must be printed
    // after those rows. Column 42 is one cell in from the half's first column, 41.
    frame::PrintAt(rc, 16, 42,
                   frame::FormatWithTemplate("Total items sorted    #####", {rc.sort.SortedCount}));
    frame::PrintAt(
        rc, 17, 42,
        frame::FormatWithTemplate("Description line sorted   #", {rc.sort.SortedDescriptionLine}));
    frame::NormalColours(rc);
}

// Every report module runs on the description index under its own trap; the index is
// closed after it. Without an index the report says so and the menu comes back.
void RunOnDescriptionIndex(listbank::ReportContext& base, bool,
                           const std::function<void()>& module) {
    RankContext& rc = Ranks(base);
    // Sets the missing flag that the next test reads, so it has to come first.
    OpenDescriptionIndex(rc);
    if (rc.sort.DescriptionIndexMissing == 1) {
        frame::ClearRow23(rc);
        frame::Print(rc, "DESCRIPTION INDEX NOT AVAILABLE");
        frame::WaitForKeyField(rc);
        return;
    }
    // The modules read their items through a DescriptionWalk, which loads the index when it is
    // created; that is why a missing file has been turned away above.
    listbank::RunGuardedReport(rc, module);
    try {
        // This is the file number that description_index.cpp names kIndexFile; the two must stay
        // equal. An error from the close is dropped so that the menu still comes back.
        rc.files.close(4);
    } catch (...) {
    }
}

listbank::ReportProfile MakeProfile() {
    listbank::ReportProfile p;
    // Digits for the left column, then the letters of kRightKeys in the same order. The lower-case
    // string below must keep the same length and order.
    p.reportKeys = "123456789CDILNSHW";
    p.reportKeysLower = "123456789cdilnshw";
    p.viewOnScreen = false;
    listbank::ReportVariant& v = p.variant;
    v.listingLimit = 52;
    v.wideListingLimit = 52;
    v.orderLimit = 52;
    v.orderTitleEveryPage = true;
    v.workSheetShortHeading = true;
    v.descriptionPrefix = true;
    v.vendorSearchLine = true;
    v.inStockNeedsReorderQuantity = true;
    v.pollAfterFirstTest = true;
    v.twoProgressLines = true;
    v.catalogLimit = 52;
    v.catalogReturnsToMenu = true;
    v.departmentLimit = 52;
    v.departmentOption1 =
        " <1> PRINT ALL INVENTORY IN DESCRIPTION NAME ORDER                            ";
    v.vendorLimit = 52;
    v.vendorStopKey = '/';
    v.historyLimit = 50;
    v.historyItemTotals = true;
    v.mainReportStopKey = '/';
    v.mainReportsOfferViewing = false;
    v.itemsSoldWideHeads = true;
    // Listing 1 compares the line the index is sorted by.
    p.sortedLine = [](const listbank::ReportContext& rc) {
        // IndexLine and not SortedDescriptionLine: F1 changes the latter at once, while the former
        // follows only when the state is loaded or a build succeeds.
        return static_cast<const RankContext&>(rc).sort.IndexLine;
    };
    p.makeContext =
        [](platform::Console& con,
           const listbank::ReportProfile& profile) -> std::unique_ptr<listbank::ReportContext> {
        // Ranks and the cast in sortedLine rely on this being the type of every context made for
        // this profile.
        return std::make_unique<RankContext>(con, profile);
    };
    p.readTables = ReadRanklistTables;
    p.loadWorkingFiles = [](listbank::ReportContext& rc) {
        ReadSortState(Ranks(rc));
        // The stored line is taken as the one the index on disk is sorted by. With no readable
        // state file the count is 0, so the first report asks for a build whatever the line.
        Ranks(rc).sort.IndexLine = Ranks(rc).sort.SortedDescriptionLine;
    };
    p.drawReportMenuBox = DrawRanklistMenuBox;
    // Nothing is sorted here, so pressing F1 several times costs no build until a report is
    // chosen.
    p.onF1 = [](listbank::ReportContext& rc) { ToggleSortLine(Ranks(rc)); };
    p.beforeReport = [](listbank::ReportContext& rc) {
        // Runs when a report is chosen; an index that is still good for the wanted line is used
        // again without a sort.
        if (IndexNeedsBuilding(Ranks(rc))) BuildDescriptionIndex(Ranks(rc));
    };
    p.runModule = RunOnDescriptionIndex;
    p.makeItemSource = [](listbank::ReportContext& rc) -> std::unique_ptr<listbank::ItemSource> {
        // The walk reads the index in its constructor, so the build must have ended by now.
        return std::make_unique<DescriptionWalk>(Ranks(rc));
    };
    return p;
}

}  // namespace

frame::ProgramHooks MakeProgram() {
    return listbank::MakeReportPrinterHooks(MakeProgramInfo(), MakeProfile());
}

}  // namespace ranklist

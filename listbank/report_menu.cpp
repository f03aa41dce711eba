/*
 * Draws the report menu, moves a highlight bar over its two columns of nine cells and starts the
 * report that is chosen. The functions hand the choice on through the shared context: the key
 * arrives in FieldText, EscapeFlag tells of Esc, and ViewOnScreen, PrintFormat, HideCosts and
 * ListingNumber carry the answers to the report. The place of the key in the profile's key string
 * gives the report number, and numbers below 8 first ask for a print format. The profile can
 * replace the box and the module runner and can add an F1 action.
 */
#include "listbank/report_menu.h"

#include "frame/program.h"
#include "frame/ui/field_keys.h"
#include "frame/ui/prompts.h"
#include "frame/ui/screen_frame.h"
#include "listbank/catalog.h"
#include "listbank/department_listing.h"
#include "listbank/inventory_listings.h"
#include "listbank/inventory_recap.h"
#include "listbank/items_sold_on_sale.h"
#include "listbank/report_engine.h"
#include "listbank/screen_views.h"
#include "listbank/stock_labels.h"
#include "listbank/vendor_history_reports.h"

namespace listbank {
namespace {

constexpr int kPrintReportsFeature = 22;
// The digit keys give listing numbers by key - '0', which stays below 10, so this number cannot
// clash with them.
constexpr int kWorkSheetListing = 10;
// Double-line box characters of the PC character set, one byte per screen column, so widths can be
// counted in chars.
constexpr char kTopLeft = '\xC9', kTopRight = '\xBB', kBottomLeft = '\xC8', kBottomRight = '\xBC';
constexpr char kHorizontal = '\xCD', kVertical = '\xBA';
constexpr char kLeftJoin = '\xCC', kRightJoin = '\xB9', kTopJoin = '\xCB', kBottomJoin = '\xCA';

// Gives exactly `width` characters: with width 5, "AB" gets three blanks and "ABCDEFG" becomes
// "ABCDE". A text of the wrong length therefore cannot push the right border out of line.
std::string Fit(std::string_view text, size_t width) {
    std::string s(text.substr(0, width));
    s.resize(width, ' ');
    return s;
}

// A box row of 80 characters: the borders at columns 1 and 80, the inner text between.
std::string BoxRow(std::string_view inner) {
    return std::string(1, kVertical) + Fit(inner, 78) + std::string(1, kVertical);
}

// A row split at column 40 by the join or line character `middle`.
std::string SplitRow(char left, char fill, char middle, char right, std::string_view leftText = {},
                     std::string_view rightText = {}) {
    std::string row(1, left);
    // An empty text fills its half with `fill`, which is how the horizontal rules are made. The
    // widths 1 + 38 + 1 + 39 + 1 come to 80.
    row += leftText.empty() ? std::string(38, fill) : Fit(leftText, 38);
    row += middle;
    row += rightText.empty() ? std::string(39, fill) : Fit(rightText, 39);
    row += right;
    return row;
}

void BoxColours(ReportContext& rc) { frame::SwappedColours(rc); }

// Draws the cell at ReportMenuRow and ReportMenuColumn, both counted from 1; cell rows 1 to 9 are
// screen rows 6 to 14, as in the box.
void DrawCell(ReportContext& rc, bool highlighted) {
    if (highlighted)
        frame::NormalColours(rc);
    else
        BoxColours(rc);
    const int r = rc.ReportMenuRow, k = rc.ReportMenuColumn;
    frame::PrintAt(rc, r + 5, rc.ReportMenuColumns[k], rc.ReportMenuCells[r][k]);
}

void MoveTo(ReportContext& rc, int row, int column) {
    // The old cell is redrawn first, since DrawCell takes the position from rc and would no longer
    // find it after the change.
    DrawCell(rc, false);
    rc.ReportMenuRow = row;
    rc.ReportMenuColumn = column;
    DrawCell(rc, true);
}

}  // namespace

// ListingNumber has to be set before the call, because the viewer takes it when it is built.
void RunScreenListing(ReportContext& rc) {
    RunGuardedReport(rc, [&] { ScreenListingViewer(rc); });
}

void DrawReportMenuBox(ReportContext& rc) {
    if (rc.profile.drawReportMenuBox) {
        rc.profile.drawReportMenuBox(rc);
        return;
    }
    BoxColours(rc);
    std::string rule(78, kHorizontal);
    auto put = [&](int row, const std::string& text) { frame::PrintAt(rc, row, 1, text); };
    put(1, std::string(1, kTopLeft) + rule + std::string(1, kTopRight));
    put(2,
        BoxRow("                 R E P O R T   P R I N T I N G   O P T I O N S                "));
    put(3,
        BoxRow("                          INVENTORY REPORT PRINTING                           "));
    put(4, SplitRow(kLeftJoin, kHorizontal, kTopJoin, kRightJoin));
    put(5, SplitRow(kVertical, ' ', kVertical, kVertical));
    for (int r = 1; r <= 9; ++r) {
        std::string right = rc.ReportMenuCells[r][2];
        if (r == 1) right = " PRINTOUT CATALOG                ";
        // With a one-character key the prefix is four characters, so the cell texts start at
        // columns 6 and 45; ReportMenuColumns has to agree with that for the bar to cover them.
        put(r + 5, SplitRow(kVertical, ' ', kVertical, kVertical,
                            " <" + rc.ReportMenuKeys[r][1] + ">" + rc.ReportMenuCells[r][1],
                            " <" + rc.ReportMenuKeys[r][2] + ">" + right));
    }
    put(15, SplitRow(kVertical, ' ', kVertical, kVertical));
    put(16, SplitRow(kLeftJoin, kHorizontal, kBottomJoin, kRightJoin));
    put(17,
        BoxRow("                         <ESC> RETURN TO MASTER MENU                          "));
    put(18,
        BoxRow("  (Options followed by an asterisk <*> can be viewed on screen or printed)    "));
    put(19,
        BoxRow("     Move cursor to highlight selection, press ENTER to select choice         "));
    put(20,
        BoxRow("                  or type letter or number for selection.                     "));
    put(21, std::string(1, kBottomLeft) + rule + std::string(1, kBottomRight));
    frame::NormalColours(rc);
}

void MoveReportMenuCursor(ReportContext& rc) {
    DrawCell(rc, true);
    for (;;) {
        const int r = rc.ReportMenuRow, k = rc.ReportMenuColumn;
        frame::Locate(rc, r + 5, rc.ReportMenuColumns[k]);
        frame::AskText(rc, 1);
        frame::FieldState& f = rc.field;
        // Enter alone picks the cell under the bar. RunReportMenu looks at EscapeFlag before it
        // uses this key.
        if (f.FieldText.empty()) {
            DrawCell(rc, false);
            f.FieldText = rc.ReportMenuKeys[r][k];
            return;
        }
        if (f.ExtendedKeyFlag == 1) {
            // F1 goes back to the caller, which runs the hook and draws the menu again; without a
            // hook it falls to the default case and does nothing.
            if (rc.profile.onF1 && frame::EndedByKey(f, frame::keys::F1)) {
                DrawCell(rc, false);
                return;
            }
            switch (frame::ExtendedKeyOf(f)) {
                case frame::keys::Home:
                    if (r != 1 || k != 1) MoveTo(rc, 1, 1);
                    break;
                case frame::keys::End:
                    if (r != 9 || k != 2) MoveTo(rc, 9, 2);
                    break;
                case frame::keys::Right:
                case frame::keys::Left:
                    // There are two columns, so 3 - k is the other one for both arrows: 1 gives 2,
                    // 2 gives 1.
                    MoveTo(rc, r, 3 - k);
                    break;
                case frame::keys::Up:  // past the top of a column to the foot of the other
                    // From row 1 of column 1, Up goes to row 9 of column 2, and Down from there
                    // comes back.
                    if (r == 1)
                        MoveTo(rc, 9, 3 - k);
                    else
                        MoveTo(rc, r - 1, k);
                    break;
                case frame::keys::Down:  // past the foot of a column to the top of the other
                    if (r == 9)
                        MoveTo(rc, 1, 3 - k);
                    else
                        MoveTo(rc, r + 1, k);
                    break;
                default:
                    break;
            }
            continue;
        }
        DrawCell(rc, false);
        // The length test matters because find would also match a longer text as a run of keys.
        if (f.FieldText.size() == 1 &&
            (rc.profile.reportKeys.find(f.FieldText) != std::string::npos ||
             rc.profile.reportKeysLower.find(f.FieldText) != std::string::npos))
            return;
        DrawCell(rc, true);
    }
}

void DrawFormatSelectionBox(ReportContext& rc) {
    frame::HighlightColours(rc);
    static const char* const kLines[] = {
        "<1> = PRINT COST, RETAIL, AND GROSS PROFIT LISTING",
        "<2> = PRINT ORDER AND VENDOR LISTING",
        "<3> = PRINT EXTENDED TOTALS OF COST AND RETAIL",
        "<4> = PRINT CONDENSED LISTING (For dot-graphics printers)",
        "<5> = PRINT 14 INCH WIDE CARRIAGE LISTING",
        "<V> = VIEW ON SCREEN",
    };
    // Without viewing on screen the box has no "V" line and ends a row higher.
    const int lines = rc.profile.viewOnScreen ? 6 : 5;
    // Text fills rows 5 to 10 or 5 to 9, so three blank rows stay above the bottom border either
    // way.
    const int bottom = rc.profile.viewOnScreen ? 14 : 13;
    frame::PrintAt(
        rc, 2, 2,
        std::string(1, kTopLeft) + std::string(60, kHorizontal) + std::string(1, kTopRight));
    for (int row = 3; row < bottom; ++row) {
        std::string inner;
        if (row >= 5 && row < 5 + lines) inner = "  " + std::string(kLines[row - 5]);
        frame::PrintAt(rc, row, 2,
                       std::string(1, kVertical) + Fit(inner, 60) + std::string(1, kVertical));
    }
    frame::PrintAt(
        rc, bottom, 2,
        std::string(1, kBottomLeft) + std::string(60, kHorizontal) + std::string(1, kBottomRight));
    frame::SetColour(rc, rc.colours.HighlightBackground, rc.colours.HighlightForeground);
    // Written last, as the loop above has blanked row 3.
    frame::PrintAt(rc, 3, 18, "   PRINT FORMAT SELECTION   ");
    frame::NormalColours(rc);
}

void AskSelectionOption(ReportContext& rc) {
    DrawFormatSelectionBox(rc);
    frame::FieldState& f = rc.field;
    for (;;) {
        frame::ClearRow23(rc);
        frame::Print(rc, "SELECTION OPTION: ");
        frame::AskText(rc, 1);
        if (f.EscapeFlag == 1) return;
        rc.ViewOnScreen = 0;
        if (rc.profile.viewOnScreen && (f.FieldText == "V" || f.FieldText == "v")) {
            rc.ViewOnScreen = 1;
            return;
        }
        if (f.FieldText.size() == 1 && f.FieldText[0] >= '1' && f.FieldText[0] <= '5') break;
        frame::Beep(rc);
    }
    rc.PrintFormat = f.FieldText[0] - '0';
    // Formats 4 and 5 are not asked about costs; HideCosts is still set, so that an earlier "Y"
    // does not carry over.
    if (rc.PrintFormat >= 4) {
        rc.HideCosts = "N";
        return;
    }
    frame::ClearRow23(rc);
    frame::Print(rc, "DO YOU WANT TO HIDE COSTS AND PROFIT? (Y/N) ");
    frame::AskText(rc, 1);
    // PrintFormat is already set here, but the caller drops the report on EscapeFlag.
    if (f.EscapeFlag == 1) return;
    rc.HideCosts = frame::IsYes(f.FieldText) ? "Y" : "N";
}

namespace {

// A report module: through the program's own runner, or under its own trap (the printed
// listings 1-8 and W without one, so that the printer question of the general handler can
// resume them).
void RunModule(ReportContext& rc, bool listing, const std::function<void()>& module) {
    // A runner in the profile takes over both cases and is told by `listing` which one it has.
    if (rc.profile.runModule)
        rc.profile.runModule(rc, listing, module);
    else if (listing)
        module();
    else
        RunGuardedReport(rc, module);
}

void RunChosenReport(ReportContext& rc, char key) {
    switch (key) {
        case '9':
            PrintItemsSold(rc);
            return;
        case 'C':
            RunModule(rc, false, [&] { CatalogReport(rc); });
            return;
        case 'D':
            RunModule(rc, false, [&] { DepartmentListing(rc); });
            return;
        case 'I':
            PrintItemsOnSale(rc);
            return;
        case 'L':
            RunModule(rc, false, [&] { StockLabelPrinter(rc); });
            return;
        case 'N':
            RunModule(rc, false, [&] { InventoryRecap(rc); });
            return;
        case 'V':
            ViewInventory(rc);
            return;
        case 'S':
            RunModule(rc, false, [&] { VendorPriceListing(rc); });
            return;
        case 'H':
            RunModule(rc, false, [&] { SalesHistoryReport(rc); });
            return;
        case 'W':
            rc.ListingNumber = kWorkSheetListing;
            RunModule(rc, true, [&] { InventoryListings(rc); });
            return;
        default:
            // Digits turn into their value, '3' into 3. A letter without a case would land here
            // too, 'Z' as 42, so a new letter needs its own case.
            rc.ListingNumber = key - '0';
            RunModule(rc, true, [&] { InventoryListings(rc); });
            return;
    }
}

}  // namespace

void RunReportMenu(ReportContext& rc) {
    const ReportProfile& profile = rc.profile;
    for (;;) {
        if (!frame::CheckFeatureAccess(rc, kPrintReportsFeature)) return;
        rc.ReportPageNumber = 0;
        rc.ReportLineCount = 0;
        rc.ViewOnScreen = 0;
        // F1 (when the program has it) draws the menu again without a new access check.
        for (;;) {
            frame::NormalColours(rc);
            frame::DrawScreenFrame(rc);
            DrawReportMenuBox(rc);
            rc.field.FieldMaxLength = 1;
            MoveReportMenuCursor(rc);
            if (profile.onF1 && frame::EndedByKey(rc.field, frame::keys::F1)) {
                profile.onF1(rc);
                continue;
            }
            break;
        }
        if (rc.field.EscapeFlag == 1) return;
        const std::string key = rc.field.FieldText;
        // find on an empty text returns 0 and would pick the first report, hence the length test.
        size_t at = key.size() == 1 ? profile.reportKeys.find(key) : std::string::npos;
        // Both strings need the same order, because the place found in either gives the report
        // number.
        if (at == std::string::npos && key.size() == 1) at = profile.reportKeysLower.find(key);
        if (at == std::string::npos) continue;
        rc.ReportNumber = static_cast<int>(at) + 1;
        if (rc.ReportNumber < 8) {
            AskSelectionOption(rc);
            if (rc.field.EscapeFlag == 1) continue;
        }
        if (rc.ViewOnScreen == 1) {
            rc.ListingNumber = rc.ReportNumber;
            RunScreenListing(rc);
            continue;
        }
        if (profile.beforeReport) profile.beforeReport(rc);
        // The key is taken from reportKeys, so a lower-case letter reaches the switch as the one
        // listed at the same place.
        RunChosenReport(rc, profile.reportKeys[at]);
    }
}

}  // namespace listbank

/*
 * Lists the inventory with quantities, costs and retail, either in the order of the item source or
 * grouped by department with sub-totals. DepartmentListing owns the Settings and the page number
 * and loops over one question; its answers change the Settings, after which DrawSettings paints
 * the screen again. F9 hands both to a DepartmentPrinter, which loads records into rc.stockState
 * with ReadItem. The matching, printing and summing code reads the current item from there, so a
 * record must be loaded before it is called.
 */
#include "listbank/department_listing.h"

#include <array>
#include <vector>

#include "frame/text/number_text.h"
#include "frame/ui/field_keys.h"
#include "frame/ui/prompts.h"
#include "frame/ui/screen_frame.h"
#include "listbank/report_engine.h"

namespace listbank {
namespace {

using frame::kDepartments;

// PrintWidth and SecondLineOption hold 1 or 2 and are flipped with 3 - value: width 1 is 80
// columns and 2 is 132, and a second line is printed at 2. DrawTableRows takes DepartmentPage 1 to
// 3.
struct Settings {
    // 1 lists in stock number order and 2 by department. 3 prints in the same order as 1 and
    // relies on the department search to narrow it.
    int FileOption = 1;
    std::string PrefixText, VendorText;
    int DepartmentSearchNumber = 0;
    std::string DepartmentSearchText;
    int PrintWidth = 1;
    int SecondLineOption = 1;
    int DepartmentPage = 1;
};

// The seven sums of the department order.
struct Sums {
    double onHand = 0, cost = 0, lastCost = 0, retail = 0, month = 0, year = 0, onOrder = 0;
    // Adds one item with its values weighted by the quantity on hand: 3 pieces at an average cost
    // of 2.50 add 3 to onHand and 7.50 to cost. The month, year and on-order figures are plain
    // quantities.
    void Add(const frame::StockRecord& s) {
        const double q = OnHand(s);
        onHand += q;
        cost += q * s.AverageCost;
        lastCost += q * s.LastCost;
        retail += q * s.RetailPrice;
        month += s.MonthToDateQuantitySold;
        year += s.YearToDateQuantitySold;
        onOrder += s.QuantityOnOrder;
    }
};

std::string AskPlain(ReportContext& rc, int length) {
    return frame::AskTextWith(rc, length, frame::FieldEditorOptions{});
}

std::string Fit(std::string_view text, size_t width) {
    std::string s(text.substr(0, width));
    s.resize(width, ' ');
    return s;
}

// Shows 20 departments in four columns of five, numbered downwards. On page 2, row i = 3 starts at
// 20 * 1 + 3 = 23 and holds 23, 28, 33 and 38. Page 3 ends at department 60, so the page must stay
// within 1 to 3 for the name look-up.
void DrawTableRows(ReportContext& rc, int page) {
    frame::SwappedColours(rc);
    for (int i = 1; i <= 5; ++i) {
        const int first = 20 * (page - 1) + i;
        std::string row = "\xBA";
        for (int k = 0; k < 4; ++k) {
            const int d = first + 5 * k;
            row += frame::FormatWithTemplate(" ## \\          \\",
                                             {d, rc.departments.DepartmentNames[d]});
        }
        row += " \xBA";
        frame::PrintAt(rc, 14 + i, 6, row);
    }
    frame::NormalColours(rc);
}

// Paints the settings from row 2 down and goes back to the first page of departments, which is why
// it needs to change s.
void DrawSettings(ReportContext& rc, Settings& s) {
    s.DepartmentPage = 1;
    frame::SwappedColours(rc);
    static const char* const kRows[] = {
        "                                  FILE OPTIONS                                ",
        nullptr,
        "     (lists inventory first to last, prints department names)                 ",
        " <2> PRINT ALL INVENTORY IN DEPARTMENT ORDER                                  ",
        "     (prints department 1, sub-totals, then department 2, etc.)               ",
        " <3> PRINT ONLY ONE DEPARTMENT                                                ",
        nullptr,
        "                                 SEARCH OPTIONS                               ",
        " <4> SEARCH BY STOCK NUMBER PREFIX                                            ",
        " <5> SEARCH BY VENDOR NAME                                                    ",
        " <6> SEARCH BY DEPARTMENT NUMBER                                              ",
    };
    frame::PrintAt(rc, 2, 1, "\xC9" + std::string(78, '\xCD') + "\xBB");
    for (int row = 3; row <= 13; ++row) {
        // Row 4 takes its text from the program variant. The other null entry, at row 9, draws the
        // dividing line between file and search options.
        const char* text = row == 4 ? rc.profile.variant.departmentOption1 : kRows[row - 3];
        frame::PrintAt(
            rc, row, 1,
            text ? "\xBA" + Fit(text, 78) + "\xBA" : "\xCC" + std::string(78, '\xCD') + "\xB9");
    }
    frame::PrintAt(rc, 14, 1, "\xC8" + std::string(78, '\xCD') + "\xBC");
    frame::PrintAt(
        rc, 14, 6,
        "\xC9" + std::string(27, '\xCD') + "DEPARTMENTS" + std::string(27, '\xCD') + "\xBB");
    DrawTableRows(rc, 1);
    frame::SwappedColours(rc);
    frame::PrintAt(rc, 20, 6, "\xC8" + std::string(65, '\xCD') + "\xBC");
    frame::PrintAt(rc, 21, 3,
                   std::string("PRESS <F9> TO COMMENCE PRINTING   <F10> TOGGLE PRINT WIDTH    ") +
                       (s.PrintWidth == 1 ? " 80 COLUMN" : "132 COLUMN"));
    // File options 1, 2 and 3 stand on rows 4, 6 and 8, so option 3 gives 2 * 3 + 2 = 8.
    frame::PrintAt(rc, 2 * s.FileOption + 2, 67, "SELECTED");
    if (!s.PrefixText.empty()) frame::PrintAt(rc, 11, 67, s.PrefixText);
    if (!s.VendorText.empty()) frame::PrintAt(rc, 12, 67, s.VendorText);
    if (s.DepartmentSearchNumber > 0) frame::PrintAt(rc, 13, 67, s.DepartmentSearchText);
    frame::PrintAt(rc, 22, 6,
                   std::string("PRESS <F3> TO PRINT/SKIP SECOND DESCRIPTION LINE   ") +
                       (s.SecondLineOption == 1 ? "2nd line disabled" : "2nd line selected"));
    frame::NormalColours(rc);
}

class DepartmentPrinter {
  public:
    DepartmentPrinter(ReportContext& rc, const Settings& s, float& pageNumber)
        : rc_(rc), s_(s), pageNumber_(pageNumber), out_(rc) {}

    void Run() {
        frame::ClearRow23(rc_);
        frame::Print(rc_, "TYPE </> TO TERMINATE LISTING ");
        if (Wide()) {
            out_.SetWidth(132);
            out_.ControlLine('\x0f');
        }
        Heading();
        if (s_.FileOption == 2)
            DepartmentOrder();
        else
            StockNumberOrder();
        out_.FormFeed();
        // Undoes the width and control line sent before the heading. A stop with / gets here too,
        // because it just ends the loops.
        if (Wide()) {
            out_.SetWidth(80);
            out_.ControlLine('\x12');
        }
    }

  private:
    bool Wide() const { return s_.PrintWidth == 2; }

    // Both sides of the department test are 12 characters wide, so a short name matches despite
    // trailing blanks. Department order passes false, as it sorts the items by department itself
    // and leaves that search out.
    bool SearchesMatch(bool withDepartment) const {
        const frame::StockRecord& st = rc_.stockState.stock;
        if (!BeginsWith(rc_.stockState.StockNumber, s_.PrefixText)) return false;
        if (!BeginsWith(st.VendorName, s_.VendorText)) return false;
        if (withDepartment && s_.DepartmentSearchNumber > 0 &&
            frame::PadKey(st.DepartmentName, 12) != s_.DepartmentSearchText)
            return false;
        return true;
    }

    void Heading() {
        pageNumber_ += 1;
        if (Wide()) {
            out_.At(120).Text("PAGE").Number(pageNumber_);
            out_.At(46).Text("   INVENTORY LISTING BY DEPARTMENT   ").EndLine();
            out_.Line(
                "STOCK NO.    DESCRIPTION          QTY.   AVG.COST       LAST COST        RETAIL   "
                "MTD   YTD  DEPARTMENT   VENDOR   ON");
            out_.Line(
                "                                ON HAND                                           "
                "SOLD  SOLD                      ORDER");
            out_.Line(std::string(130, '='));
            out_.EmptyLine();
            lineCount_ = 7;
        } else {
            out_.At(70).Text("PAGE").Number(pageNumber_);
            out_.At(21).Text("   INVENTORY LISTING BY DEPARTMENT   ").EndLine();
            out_.Line(
                "STOCK NO.    DESCRIPTION          QTY.  AVG. COST     RETAIL DEPARTMENT  VENDOR");
            out_.Line(std::string(79, '='));
            out_.EmptyLine();
            lineCount_ = 6;
        }
    }

    // Called once a whole item or sub-total is out, so neither is split by a page turn. The test
    // is >= because the count can grow by two: with a limit of 60 it may go from 59 to 61.
    void CheckPage() {
        if (lineCount_ >= rc_.profile.variant.departmentLimit) {
            out_.FormFeed();
            Heading();
        }
    }

    void PrintItem() {
        const frame::StockRecord& st = rc_.stockState.stock;
        const std::string& n = rc_.stockState.StockNumber;
        if (Wide())
            out_.Format(
                "\\          \\ \\                 \\ ##### ##,###,###.## ##,###,###.## "
                "##,###,###.## ##### ##### \\          \\ \\    \\ #####",
                {n, st.Description1, OnHand(st), st.AverageCost, st.LastCost, st.RetailPrice,
                 st.MonthToDateQuantitySold, st.YearToDateQuantitySold, st.DepartmentName,
                 st.VendorName.substr(0, 6), st.QuantityOnOrder});
        else
            out_.Format(
                "\\          \\ \\                 \\ ##### ###,###.## ###,###.## "
                "\\          \\ \\   \\",
                {n, st.Description1, OnHand(st), st.AverageCost, st.RetailPrice, st.DepartmentName,
                 st.VendorName.substr(0, 5)});
        out_.EndLine();
        lineCount_ += 1;
        if (s_.SecondLineOption == 2) {
            out_.Format("             \\                 \\", {st.Description2}).EndLine();
            lineCount_ += 1;
        }
        CheckPage();
    }

    // Prints in one pass and sums what it prints, so after a stop with / the totals cover the
    // items listed so far.
    void StockNumberOrder() {
        double items = 0, quantity = 0, month = 0, year = 0, cost = 0, retail = 0;
        auto source = MakeItemSource(rc_);
        while (source->Next()) {
            if (source->Record() > 0) {
                ReadItem(rc_, source->Record());
                if (SearchesMatch(true)) {
                    const frame::StockRecord& st = rc_.stockState.stock;
                    PrintItem();
                    items += 1;
                    quantity += OnHand(st);
                    month += st.MonthToDateQuantitySold;
                    year += st.YearToDateQuantitySold;
                    // The product is formed in the operands' own types and widened afterwards,
                    // whereas Sums::Add multiplies in double. Where those types are narrower, the
                    // two can round differently, so moving the cast may change the printed totals.
                    cost += static_cast<double>(OnHand(st) * st.AverageCost);
                    retail += static_cast<double>(OnHand(st) * st.RetailPrice);
                }
            }
            if (StopKeyPressed(rc_, '/')) break;
        }
        out_.Format("TOTAL ITEMS LISTED                     ###,###", {items}).EndLine();
        out_.Format("TOTAL QUANTITY IN STOCK                ###,###", {quantity}).EndLine();
        out_.Format("TOTAL QUANTITY SOLD FOR MONTH          ###,###", {month}).EndLine();
        out_.Format("TOTAL QUANTITY SOLD FOR YEAR           ###,###", {year}).EndLine();
        out_.Format("TOTAL COST                      $##,###,###.##", {cost}).EndLine();
        out_.Format("TOTAL RETAIL                    $##,###,###.##", {retail}).EndLine();
    }

    // The label becomes part of the format template, so it must hold no template characters such
    // as # or a backslash. Its blanks bring the sums under the quantity column. The narrow layout
    // shows three of the seven sums.
    void SumsLine(const char* label, const Sums& s) {
        if (Wide())
            out_.Format(std::string(label) +
                            "##### ##,###,###.## ##,###,###.## ##,###,###.## ##### #####          "
                            "           #####",
                        {s.onHand, s.cost, s.lastCost, s.retail, s.month, s.year, s.onOrder});
        else
            out_.Format(std::string(label) + "##### ###,###.## ###,###.##",
                        {s.onHand, s.cost, s.retail});
        out_.EndLine();
    }

    // The departments are filled in one pass over the stock: each matching item goes to
    // every named department 1..59 whose name it carries, in index order. A "/" during the
    // pass stops it there, and only the first department is printed, as far as the pass came.
    void DepartmentOrder() {
        std::array<std::vector<int32_t>, kDepartments + 1> members{};
        std::array<bool, kDepartments + 1> named{};
        std::vector<std::pair<std::string, int>> names;
        for (int d = 1; d <= kDepartments - 1; ++d) {
            const std::string& name = rc_.departments.DepartmentNames[d];
            // A name counts when its first character lies above the blank. The unsigned cast keeps
            // characters from 128 up on that side where char is signed.
            named[d] = !name.empty() && static_cast<unsigned char>(name[0]) > ' ';
            if (named[d]) names.emplace_back(frame::PadKey(name, 12), d);
        }
        bool stopped = false;
        auto source = MakeItemSource(rc_);
        while (source->Next()) {
            if (source->Record() > 0) {
                ReadItem(rc_, source->Record());
                if (SearchesMatch(false)) {
                    const std::string key = frame::PadKey(rc_.stockState.stock.DepartmentName, 12);
                    // The search goes on after a match: if departments 4 and 9 share a name, the
                    // item is listed under both and enters the grand total twice.
                    for (const auto& [name, d] : names)
                        if (name == key) members[d].push_back(source->Record());
                }
            }
            if (StopKeyPressed(rc_, '/')) {
                stopped = true;
                break;
            }
        }
        Sums total;
        for (int d = 1; d <= kDepartments - 1; ++d) {
            if (!named[d]) continue;
            Sums department;
            for (int32_t record : members[d]) {
                // rc_.stockState still holds the last item the pass read, so the record is loaded
                // again before printing and adding.
                ReadItem(rc_, record);
                PrintItem();
                department.Add(rc_.stockState.stock);
                total.Add(rc_.stockState.stock);
            }
            // The narrow layout drops a sub-total whose three printed sums are zero; the wide one
            // prints it regardless, as with a department that has no items.
            if (Wide() || department.onHand != 0 || department.cost != 0 ||
                department.retail != 0) {
                SumsLine("  Sub-Total                      ", department);
                out_.Line(std::string(79, '='));
                lineCount_ += 2;
                CheckPage();
            }
            if (stopped) break;
        }
        SumsLine("  Total                          ", total);
    }

    ReportContext& rc_;
    const Settings& s_;
    float& pageNumber_;
    PrinterSink out_;
    float lineCount_ = 0;
};

// The search question of options 4 and 5: the entry, "" to leave it unchanged, and a
// first blank erases the search.
void AskSearch(ReportContext& rc, const char* prompt, int length, std::string& text) {
    frame::ClearRow23(rc);
    frame::Print(rc, prompt);
    const std::string answer = AskPlain(rc, length);
    if (rc.field.EscapeFlag == 1 || answer.empty()) return;
    text = answer[0] == ' ' ? "" : answer;
}

// Sets the department search for options 3 and 6. Entries outside the whole numbers 1 to
// kDepartments ask again, apart from 0; Esc or Enter alone keeps the search there was.
void AskDepartment(ReportContext& rc, Settings& s) {
    for (;;) {
        frame::ClearRow23(rc);
        frame::Print(rc, "ENTER DEPARTMENT NUMBER FOR SEARCH, ENTER <0> TO ERASE SEARCH ");
        const std::string answer = AskPlain(rc, 2);
        if (answer == "0") {
            s.DepartmentSearchNumber = 0;
            s.DepartmentSearchText.clear();
            return;
        }
        if (rc.field.EscapeFlag == 1 || answer.empty()) break;
        const double v = frame::ReadNumber(answer);
        if (v < 1 || v > kDepartments || v != static_cast<int>(v)) continue;
        s.DepartmentSearchNumber = static_cast<int>(v);
        // The last number, kDepartments, does not use the name table: it searches for 12 blanks
        // and so finds items with a blank department.
        s.DepartmentSearchText =
            v == kDepartments
                ? std::string(12, ' ')
                : frame::PadKey(rc.departments.DepartmentNames[static_cast<int>(v)], 12);
        if (v != kDepartments) return;
        break;
    }
    // Option 3 without a department has nothing to narrow the list, so leaving the question that
    // way goes back to option 1.
    if (s.DepartmentSearchNumber == 0 && s.FileOption == 3) s.FileOption = 1;
}

}  // namespace

void DepartmentListing(ReportContext& rc) {
    Settings s;
    // Lives as long as the settings screen, so a second F9 continues the page numbers of the
    // first.
    float pageNumber = 0;
    frame::NormalColours(rc);
    frame::ClearScreen(rc);
    frame::HighlightColours(rc);
    frame::PrintAt(rc, 1, 21, "   INVENTORY LISTING BY DEPARTMENT   ");
    frame::NormalColours(rc);
    DrawSettings(rc, s);
    frame::FieldState& f = rc.field;
    for (;;) {
        frame::ClearRow23(rc);
        frame::Print(rc,
                     "ENTER LINE TO CHANGE, <PGUP> FOR LAST 20 DEPTS, <PGDN> FOR NEXT 20 DEPTS ");
        const std::string typed = AskPlain(rc, 2);
        if (f.EscapeFlag == 1) return;
        if (f.ExtendedKeyFlag == 1) {
            // In this switch, continue returns to the question without the full redraw, while
            // break goes on to it below. The paging keys need continue, since DrawSettings would
            // put the table back on page 1.
            switch (frame::ExtendedKeyOf(f)) {
                case frame::keys::PgUp:
                    if (s.DepartmentPage > 1) DrawTableRows(rc, --s.DepartmentPage);
                    continue;
                case frame::keys::PgDn:
                    if (s.DepartmentPage < 3) DrawTableRows(rc, ++s.DepartmentPage);
                    continue;
                case frame::keys::F9:
                    DepartmentPrinter(rc, s, pageNumber).Run();
                    break;
                case frame::keys::F10:
                    s.PrintWidth = 3 - s.PrintWidth;
                    break;
                case frame::keys::F3:
                    s.SecondLineOption = 3 - s.SecondLineOption;
                    break;
                default:
                    frame::Beep(rc);
                    continue;
            }
            DrawSettings(rc, s);
            continue;
        }
        const double n = frame::ReadNumber(typed);
        if (n < 1 || n > 6 || n != static_cast<int>(n)) {
            frame::Beep(rc);
            continue;
        }
        switch (static_cast<int>(n)) {
            case 1:
            case 2:
                // Choosing either order drops the vendor and department searches but keeps the
                // stock number prefix.
                s.FileOption = static_cast<int>(n);
                s.VendorText.clear();
                s.DepartmentSearchNumber = 0;
                s.DepartmentSearchText.clear();
                break;
            case 3:
                // Set before the question, because AskDepartment tests for 3 when it is left
                // without a department.
                s.FileOption = 3;
                AskDepartment(rc, s);
                break;
            case 4:
                AskSearch(rc, "STOCK NUMBER PREFIX FOR SEARCH, PRESS <SPACE> TO ERASE SEARCH ", 12,
                          s.PrefixText);
                break;
            case 5:
                AskSearch(rc, "ENTER VENDOR NAME FOR SEARCH, PRESS <SPACE> TO ERASE SEARCH ", 6,
                          s.VendorText);
                break;
            default:
                AskDepartment(rc, s);
                break;
        }
        // A new drawing clears the marks of the old settings: the box is drawn whole.
        frame::NormalColours(rc);
        DrawSettings(rc, s);
    }
}

}  // namespace listbank

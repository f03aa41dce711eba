/*
 * Draws one stock record as labelled lines with computed figures beside them, and turns what is
 * typed on a line into a change of that record. kLines ties a line number to its label, template
 * and record field, so drawing, showing and editing work from the same table. EditStockFormLine
 * reads a field, ApplyLineEntry checks and stores it, and the Show functions redraw what depends
 * on it. Entries go into ctx.stockState.stock in memory, and totalsChanged is raised where the
 * inventory totals are affected. FormLine, FormMode and CorrectingLine in ctx carry the state from
 * one call to the next.
 */
#include "stockpad/stock_form.h"

#include <cmath>
#include <string_view>

#include "frame/data/stock_files.h"
#include "frame/text/number_text.h"
#include "frame/text/print_template.h"
#include "frame/ui/field_keys.h"
#include "frame/ui/prompts.h"
#include "frame/ui/screen_frame.h"
#include "platform/cp437.h"
#include "platform/runtime_error.h"
#include "stockpad/stock_windows.h"

namespace stockpad {

namespace {

constexpr int kFigureLabelColumn = 55;
constexpr int kFigureColumn = 64;
constexpr int kLineA = 10;
constexpr int kLineB = 11;

constexpr const char* kMoneyTemplate = "###,###.##";
constexpr const char* kTotalTemplate = "$##,###,###.##";
constexpr const char* kCountTemplate = "#####";

// A line of the form: its label, how its value is shown, and the field of the stock
// record it holds (a text or a number; line 0 shows the stock number key instead).
struct FormLine {
    const char* label;
    const char* shown;
    std::string frame::StockRecord::*text;
    float frame::StockRecord::*number;
};

using R = frame::StockRecord;
const FormLine kLines[kFormLines] = {
    {"  0 - STOCK NO.            >", nullptr, nullptr, nullptr},
    {"  1 - DESCRIPTION          >", "\\                 \\", &R::Description1, nullptr},
    {"  2 - SUB LINE DESC.       >", "\\                 \\", &R::Description2, nullptr},
    {"  3 - STOCK QUANTITY       >", "##,###.##", nullptr, &R::QuantityOnHand},
    {"  4 - AVERAGE COST         >", kMoneyTemplate, nullptr, &R::AverageCost},
    {"  5 - RETAIL PRICE         >", kMoneyTemplate, nullptr, &R::RetailPrice},
    {"  6 - SALE PRICE           >", kMoneyTemplate, nullptr, &R::SalePrice},
    {"  7 - SALE STARTING DATE   >", "\\      \\", &R::SaleStartDate, nullptr},
    {"  8 - REORDER LINE         >", kCountTemplate, nullptr, &R::ReorderLine},
    {"  9 - REORDER QTY          >", kCountTemplate, nullptr, &R::ReorderQuantity},
    {"  A - NO. ON ORDER         >", kCountTemplate, nullptr, &R::QuantityOnOrder},
    {"  B - DATE LAST ORDER      >", "\\      \\", &R::LastOrderDate, nullptr},
    {"  C - VENDOR               >", "\\             \\", &R::VendorName, nullptr},
    {"  D - DEPARTMENT           >", "\\          \\", &R::DepartmentName, nullptr},
    {"  E - TAXABLE (Y/N)        >", "\\\\", &R::Taxable, nullptr},
    {"  F - NON-STOCK PRICE      >", kMoneyTemplate, nullptr, &R::NonStockPrice},
    {"  G - RETAIL MARKUP PERCENT>", "###.##", nullptr, &R::MarkupFactor},
};

int RowOf(int line) { return line + kFormFirstRow; }

frame::StockRecord& Stock(StockpadContext& ctx) { return ctx.stockState.stock; }

void Show(StockpadContext& ctx, int row, int column, std::string_view templ,
          frame::TemplateValue value) {
    frame::PrintAt(ctx, row, column, frame::FormatWithTemplate(templ, {value}));
}

// A product of two singles as the form shows it: in single precision, or in double
// when the single would overflow.
frame::TemplateValue Product(float a, float b) {
    // With a = 1e30 and b = 1e10 the single product is infinite, so the double 1e40 is handed to
    // the template instead.
    const float p = a * b;
    if (std::isfinite(p)) return p;
    return static_cast<double>(a) * static_cast<double>(b);
}

bool IsBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string::npos; }

bool IsArrow(const frame::FieldState& f) {
    return frame::EndedByKey(f, frame::keys::Up) || frame::EndedByKey(f, frame::keys::Down);
}

// Applies a non-empty or empty entry of line 1..16 (not D); false asks the line again.
bool ApplyLineEntry(StockpadContext& ctx, int line) {
    frame::StockRecord& s = Stock(ctx);
    const std::string text = ctx.field.FieldText;
    const bool empty = text.empty();
    const int row = RowOf(line);
    const FormLine& form = kLines[line];
    float value = 0;
    // The number is read before the switch, so an overflowing entry returns while the record is
    // still untouched. An empty entry or a text line leaves value at 0, and the cases below test
    // empty before they store it.
    if (!empty && form.number && !ReadTypedNumber(ctx, text, value)) return false;

    switch (line) {
        case 3:
            if (empty) break;
            s.QuantityOnHand = value;
            ctx.totalsChanged = true;
            Show(ctx, row, kFormValueColumn, ctx.QuantityTemplate, s.QuantityOnHand);
            return true;
        case 4: {
            if (empty) break;
            // A markup that would price the item beyond the single range is refused.
            const float retail = s.MarkupFactor != 0
                                     ? frame::ComputeRetailPrice(value, s.MarkupFactor)
                                     : s.RetailPrice;
            if (!std::isfinite(retail)) {
                frame::Beep(ctx);
                return false;
            }
            s.AverageCost = value;
            // Has to come before ShowCostFigures, which prints LastCost on row 6. Any FormMode
            // other than 0 leaves the last cost as it was.
            if (ctx.FormMode == 0) s.LastCost = value;
            ShowFormLine(ctx, 4);
            ShowCostFigures(ctx);
            ctx.totalsChanged = true;
            if (ctx.CorrectingLine == 1 || ctx.FormMode == 1) ShowOnOrderTotal(ctx);
            // A markup in force makes retail follow cost, so the price tested above is stored now.
            // With a markup of 0 the retail price stays as it is.
            if (s.MarkupFactor != 0) {
                s.RetailPrice = retail;
                ShowFormLine(ctx, 5);
                ShowRetailFigures(ctx);
            }
            return true;
        }
        case 5:
            if (empty) break;
            s.RetailPrice = value;
            ShowFormLine(ctx, 5);
            ShowRetailFigures(ctx);
            ctx.totalsChanged = true;
            return true;
        case 6:
            if (empty) break;
            s.SalePrice = value;
            ShowFormLine(ctx, 6);
            ShowSaleTotal(ctx);
            return true;
        case 8:
            if (!empty) s.ReorderLine = value;
            ShowFormLine(ctx, 8);
            ShowOverUnder(ctx);
            return true;
        case kLineA:
            if (!empty) {
                s.QuantityOnOrder = value;
                ctx.totalsChanged = true;
            }
            ShowFormLine(ctx, kLineA);
            ShowOnOrderTotal(ctx);
            return true;
        case kLineE:
            if (empty) {
                // Enter alone turns a blank flag into Y and keeps any other. Text that is neither
                // yes nor no changes nothing, so the test below accepts it when the flag already
                // holds Y or N and asks again otherwise.
                if (IsBlank(s.Taxable)) s.Taxable = "Y";
            } else if (frame::IsYes(text)) {
                s.Taxable = "Y";
            } else if (frame::IsNo(text)) {
                s.Taxable = "N";
            }
            if (s.Taxable != "Y" && s.Taxable != "N") return false;
            break;
        case kLineG: {
            if (!empty) {
                // The new price is worked out from the typed markup and tested before either field
                // is stored, so a refused markup leaves the old markup and price together.
                const float retail = frame::ComputeRetailPrice(s.AverageCost, value);
                if (!std::isfinite(retail)) {
                    frame::Beep(ctx);
                    return false;
                }
                s.MarkupFactor = value;
                ctx.totalsChanged = true;
                s.RetailPrice = retail;
            }
            ShowFormLine(ctx, 5);
            ShowRetailFigures(ctx);
            ShowMarkupLine(ctx);
            return true;
        }
        default:
            // A line that only takes what is typed.
            if (!empty && form.text) s.*form.text = text;
            if (!empty && form.number) s.*form.number = value;
            break;
    }
    ShowFormLine(ctx, line);
    return true;
}

}  // namespace

double GrossProfitPercent(float retailPrice, float averageCost) {
    // Retail 8 and cost 7 give 1 x 100 / 8 = 12.5, which becomes 12 under the default rounding
    // mode. A cost above a positive retail price gives a negative result.
    const float percent = (retailPrice - averageCost) * 100.0f / retailPrice;
    return std::nearbyint(static_cast<double>(percent));
}

std::string GrossProfitText(float retailPrice, float averageCost) {
    if (retailPrice == 0) return "      %";
    const double percent = GrossProfitPercent(retailPrice, averageCost);
    // A retail price close to 0 can push the single-precision percentage to infinity; it is shown
    // like a price of 0.
    if (!std::isfinite(percent)) return "      %";
    return frame::FormatWithTemplate("+###.#_%", {percent});
}

int FormLineOfKey(char key) {
    static constexpr std::string_view kKeys = "0123456789ABCDEFGabcdefg";
    const size_t at = kKeys.find(key);
    if (at == std::string_view::npos) return -1;
    // The first 17 characters stand at their own line number; small letters start at 17 and are
    // moved back by 7, so 'b' at 18 gives 11, the same as 'B'.
    return at < 17 ? static_cast<int>(at) : static_cast<int>(at) - 7;
}

bool ReadTypedNumber(StockpadContext& ctx, const std::string& text, float& value) {
    try {
        value = frame::ReadSingle(text);
        return true;
    } catch (const platform::RunTimeError& error) {
        // Only an overflow is answered with a beep and false; other errors pass on to the caller.
        // value is not written when the read throws.
        if (error.code() != platform::err::Overflow) throw;
        frame::Beep(ctx);
        return false;
    }
}

void ClearFormRow20(StockpadContext& ctx) {
    frame::PrintAt(ctx, 20, 1, std::string(79, ' '));
    frame::Locate(ctx, 20, 1);
}

void ShowEntriesDoneHint(StockpadContext& ctx) {
    frame::PrintAt(ctx, 21, 1, "PRESS <ESC> WHEN COMPLETED WITH ENTRIES ");
}

void ShowRestartEntriesHint(StockpadContext& ctx) {
    frame::PrintAt(ctx, 21, 1, "PRESS <ESC> TO RESTART ENTRIES          ");
}

void ShowStopSearchHint(StockpadContext& ctx) {
    ClearFormRow20(ctx);
    frame::PrintAt(ctx, 21, 1, "PRESS </> TO STOP SEARCHING ");
}

void ReadStockByIndex(StockpadContext& ctx) {
    frame::ReadStockNumber(ctx);
    frame::UnpackStockNumber(ctx);
    ctx.search.StockNumberKey = ctx.stockState.StockNumber;
    ShowStockRecord(ctx);
}

void ShowStockRecord(StockpadContext& ctx) {
    frame::NormalColours(ctx);
    frame::PrintAt(ctx, RowOf(0), kFormValueColumn, std::string(frame::kStockNumberLength, '.'));
    frame::ReadStockRecord(ctx);
    frame::UnpackStockRecord(ctx);
    ShowFormFigures(ctx);
}

void DrawStockForm(StockpadContext& ctx) {
    frame::NormalColours(ctx);
    for (int line = 0; line < kFormLines; ++line)
        frame::PrintAt(ctx, RowOf(line), 1, kLines[line].label);
    frame::PrintAt(ctx, 6, kFigureLabelColumn, "LAST COST");
    for (int row : {7, 8, 9}) {
        frame::PrintAt(ctx, row, kFigureLabelColumn, "TOTAL =");
        frame::PrintAt(ctx, row, 30, "$");
    }
    frame::PrintAt(ctx, 11, kFigureLabelColumn, "OVER/UNDER =");
    frame::PrintAt(ctx, 13, kFigureLabelColumn, "TOTAL =");
    frame::PrintAt(ctx, 14, kFigureLabelColumn, "MONTHLY SALES");
    frame::PrintAt(ctx, 15, kFigureLabelColumn, "YTD SALES");
    frame::PrintAt(ctx, 16, kFigureLabelColumn, "UNPOSTED SALES");
    frame::PrintAt(ctx, 17, kFigureLabelColumn, "MARKUP=");
    frame::PrintAt(ctx, 18, kFigureLabelColumn, "GROSS PROFIT =");
    frame::PrintAt(ctx, 18, 30, "$");
    frame::PrintAt(ctx, 18, 77, "%");
    // The dots mark how much each line takes, and they wipe any value already there, so figures
    // can only be shown after this loop.
    for (int line = 0; line < kFormLines; ++line)
        frame::PrintAt(
            ctx, RowOf(line), kFormValueColumn,
            std::string(static_cast<size_t>(frame::FieldLimit(ctx.StockFormWidths[line])), '.'));
    // At menu 1, item 1 the lines B to G are filled at once, because ClearNewItemFields leaves the
    // vendor, department, taxable flag and markup in place and the dots just drawn would hide
    // them.
    if (ctx.LastMenuNumber == 1 && ctx.LastItemNumber == 1) {
        ShowLowerFormLines(ctx);
        frame::PrintAt(
            ctx, 20, 3,
            "IF USING NON-STOCK PRICING FOR SERVICES, LEAVE COST AND RETAIL PRICES AT ZERO");
    }
}

namespace {
void DrawTitle(StockpadContext& ctx, std::string_view title) {
    frame::HighlightColours(ctx);
    frame::PrintAt(ctx, 1, 23, title);
    frame::NormalColours(ctx);
}
}  // namespace

void DrawEntryModeTitle(StockpadContext& ctx) {
    DrawTitle(ctx, "     >>>> INVENTORY ENTRY <<<<     ");
    frame::PrintAt(ctx, 2, 53, "LAST STOCK NO.");
    DrawStockForm(ctx);
}

void DrawEditModeTitle(StockpadContext& ctx) {
    DrawTitle(ctx, "   >>>> INVENTORY EDIT MODE <<<<   ");
    DrawStockForm(ctx);
}

void DrawReceivingModeTitle(StockpadContext& ctx) {
    DrawTitle(ctx, ">>>> INVENTORY RECEIVING MODE <<<<");
    DrawStockForm(ctx);
}

void ShowFormLine(StockpadContext& ctx, int line) {
    frame::NormalColours(ctx);
    if (line < 0 || line >= kFormLines) return;
    const frame::StockRecord& s = Stock(ctx);
    const FormLine& form = kLines[line];
    const int row = RowOf(line);
    if (form.text)
        Show(ctx, row, kFormValueColumn, form.shown, s.*form.text);
    else if (form.number)
        Show(ctx, row, kFormValueColumn, form.shown, s.*form.number);
    else
        frame::PrintAt(ctx, row, kFormValueColumn, ctx.search.StockNumberKey);
}

void ShowMarkupLine(StockpadContext& ctx) { ShowFormLine(ctx, kLineG); }

void ShowLowerFormLines(StockpadContext& ctx) {
    for (int line = kLineB; line < kLineG; ++line) ShowFormLine(ctx, line);
    ShowMarkupLine(ctx);
}

void ShowCostFigures(StockpadContext& ctx) {
    const frame::StockRecord& s = Stock(ctx);
    Show(ctx, 6, kFigureColumn, kTotalTemplate, s.LastCost);
    Show(ctx, 7, kFigureColumn, kTotalTemplate, Product(s.QuantityOnHand, s.AverageCost));
}

void ShowRetailFigures(StockpadContext& ctx) {
    const frame::StockRecord& s = Stock(ctx);
    Show(ctx, 8, kFigureColumn, kTotalTemplate, Product(s.QuantityOnHand, s.RetailPrice));
    // The markup on row 17 is the money difference, not the factor of line G: retail 10.00 and
    // average cost 7.50 show 2.50 here and 25 percent on row 18.
    Show(ctx, 17, kFigureColumn, kTotalTemplate, s.RetailPrice - s.AverageCost);
    frame::PrintAt(ctx, 18, 71, GrossProfitText(s.RetailPrice, s.AverageCost));
}

void ShowSaleTotal(StockpadContext& ctx) {
    const frame::StockRecord& s = Stock(ctx);
    Show(ctx, 9, kFigureColumn, kTotalTemplate, Product(s.QuantityOnHand, s.SalePrice));
}

void ShowOverUnder(StockpadContext& ctx) {
    const frame::StockRecord& s = Stock(ctx);
    // 12 on hand against a reorder line of 20 gives -8, so a negative figure means the stock is
    // under the line.
    Show(ctx, 11, 72, "+#####", s.QuantityOnHand - s.ReorderLine);
}

void ShowOnOrderTotal(StockpadContext& ctx) {
    const frame::StockRecord& s = Stock(ctx);
    // Goods on order are valued at the last cost, while row 7 values goods on hand at the average
    // cost.
    Show(ctx, 13, kFigureColumn, kTotalTemplate, Product(s.QuantityOnOrder, s.LastCost));
}

void ShowSalesCounters(StockpadContext& ctx) {
    const frame::StockRecord& s = Stock(ctx);
    Show(ctx, 14, 73, kCountTemplate, s.MonthToDateQuantitySold);
    Show(ctx, 15, 73, kCountTemplate, s.YearToDateQuantitySold);
    Show(ctx, 16, 73, kCountTemplate, s.UnpostedQuantitySold);
}

void ShowFormFigures(StockpadContext& ctx) {
    const frame::StockRecord& s = Stock(ctx);
    frame::NormalColours(ctx);
    ShowFormLine(ctx, 0);
    ShowFormLine(ctx, 1);
    ShowFormLine(ctx, 2);
    // The quantity takes its template from ctx, as ApplyLineEntry does after an entry, so it is
    // printed directly instead of through ShowFormLine, which uses the fixed template in kLines.
    Show(ctx, RowOf(3), kFormValueColumn, ctx.QuantityTemplate, s.QuantityOnHand);
    for (int line = 4; line <= kLineA; ++line) ShowFormLine(ctx, line);
    ShowCostFigures(ctx);
    ShowRetailFigures(ctx);
    ShowSaleTotal(ctx);
    ShowOverUnder(ctx);
    ShowOnOrderTotal(ctx);
    ShowSalesCounters(ctx);
    ShowLowerFormLines(ctx);
}

FormLineResult EditStockFormLine(StockpadContext& ctx) {
    frame::FieldState& f = ctx.field;
    for (;;) {
        // Read afresh on each pass, because the arrows change it; arriving at D by an arrow
        // therefore opens the department box at once.
        const int line = ctx.FormLine;
        if (line == kLineD) {
            PickDepartment(ctx);
            return FormLineResult::Done;
        }
        frame::NormalColours(ctx);
        f.FieldMaxLength = ctx.StockFormWidths[line];
        frame::Locate(ctx, RowOf(line), kFormValueColumn);
        frame::InputField(ctx);
        if (IsArrow(f)) {
            // An arrow drops what was typed: the stored value is drawn over it before the line
            // moves. The arrows are handled ahead of the test for other two-byte keys, which would
            // swallow them.
            ShowFormLine(ctx, line);
            if (frame::EndedByKey(f, frame::keys::Up) && line > 1) --ctx.FormLine;
            if (frame::EndedByKey(f, frame::keys::Down) && line < kLineG) ++ctx.FormLine;
            continue;
        }
        // Another two-byte key is no entry: the line is asked again.
        if (f.ExtendedKeyFlag == 1) continue;
        if (f.EscapeFlag == 1) {
            if (ctx.FormMode == 0 && f.FieldLength > 0) continue;
            return FormLineResult::Escaped;
        }
        if (!ApplyLineEntry(ctx, line)) continue;
        return FormLineResult::Done;
    }
}

bool FinishFormLine(StockpadContext& ctx) {
    // Correcting a line during entry counts as finished too, so the entry does not run on through
    // the lines after it.
    if (ctx.FormMode == 0 && ctx.CorrectingLine == 0) return true;
    ShowCostFigures(ctx);
    ShowRetailFigures(ctx);
    ShowOverUnder(ctx);
    return false;
}

void PickDepartment(StockpadContext& ctx) {
    frame::StockRecord& s = Stock(ctx);
    const auto& names = ctx.departments.DepartmentNames;
    // The box covers the form, so the screen is kept here and put back at the end; line D is drawn
    // after that, or the restored screen would show the old department.
    frame::SaveWholeScreen(ctx);
    frame::SwappedColours(ctx);
    frame::PrintAt(
        ctx, 1, 24,
        platform::Utf8ToCp437("╔═════════════════╦═══DEPARTMENTS═══╦═════════════════╗"));
    const std::string row =
        platform::Utf8ToCp437("║ ## \\          \\ ║ ## \\          \\ ║ ## \\          \\ ║");
    // Three columns of 20: the first row holds departments 1, 21 and 41, the last 20, 40 and 60,
    // so names needs valid entries 1 to 60.
    for (int i = 1; i <= 20; ++i)
        frame::PrintAt(ctx, i + 1, 24,
                       frame::FormatWithTemplate(
                           row, {i, names[i], i + 20, names[i + 20], i + 40, names[i + 40]}));
    frame::PrintAt(
        ctx, 22, 24,
        platform::Utf8ToCp437("╚═════════════════╩═════════════════╩═════════════════╝"));
    frame::NormalColours(ctx);
    for (;;) {
        frame::ClearRow23(ctx);
        ctx.field.FieldMaxLength = ctx.StockFormWidths[kLineD];
        frame::InputField(ctx);
        const frame::FieldState& f = ctx.field;
        if (f.EscapeFlag == 1) break;
        if (f.FieldText.empty()) {
            // Enter alone keeps a department already set and takes the first one only for a blank
            // field. Esc skips this default.
            if (IsBlank(s.DepartmentName)) s.DepartmentName = names[1];
            break;
        }
        double n = 0;
        try {
            n = frame::ReadNumber(f.FieldText);
        } catch (const platform::RunTimeError& error) {
            if (error.code() != platform::err::Overflow) throw;
            continue;
        }
        // The range is tested on the double, so the number that becomes an index into names is
        // already within 1 to kDepartments.
        if (n < 1 || n > frame::kDepartments) continue;
        s.DepartmentName = names[frame::RoundToInteger(n)];
        break;
    }
    frame::RestoreWholeScreen(ctx);
    frame::NormalColours(ctx);
    ShowFormLine(ctx, kLineD);
}

void EditLastCost(StockpadContext& ctx) {
    for (;;) {
        frame::NormalColours(ctx);
        frame::ClearRow23(ctx);
        frame::Print(ctx, "ENTER LAST COST, (PRESS <ENTER> OR <ESC> TO LEAVE UNCHANGED) ");
        ctx.field.FieldMaxLength = 10;
        frame::InputField(ctx);
        const frame::FieldState& f = ctx.field;
        // A function key is no cost: like Enter and Esc it leaves the last cost.
        if (f.EscapeFlag == 1 || f.FieldText.empty() || f.ExtendedKeyFlag == 1) return;
        float value = 0;
        if (!ReadTypedNumber(ctx, f.FieldText, value)) continue;
        Stock(ctx).LastCost = value;
        ShowCostFigures(ctx);
        return;
    }
}

ConfirmResult ConfirmStockEntries(StockpadContext& ctx) {
    frame::FieldState& f = ctx.field;
    // The outer loop asks for confirmation and the inner one for a line. F1 to F3 come back to the
    // outer prompt, Y and Esc leave it, and only N reaches the inner loop.
    for (;;) {
        frame::NormalColours(ctx);
        frame::ClearRow23(ctx);
        frame::Print(ctx,
                     "TYPE <F1> TO EDIT LAST COST, <F2> TO EDIT VENDOR LIST, <F3> TO EDIT HISTORY");
        frame::ClearRow24(ctx);
        frame::Print(ctx, "TYPE <Y> IF ENTRIES ARE CORRECT, <N> TO EDIT LINES ");
        frame::WaitForKeyField(ctx);
        if (f.EscapeFlag == 1) return ConfirmResult::Quit;
        if (f.ExtendedKeyFlag == 1) {
            if (frame::EndedByKey(f, frame::keys::F1)) EditLastCost(ctx);
            if (frame::EndedByKey(f, frame::keys::F2)) RunVendorListWindow(ctx);
            if (frame::EndedByKey(f, frame::keys::F3)) EditSalesHistory(ctx);
            continue;
        }
        if (frame::IsYes(f.FieldText)) return ConfirmResult::Save;
        if (!frame::IsNo(f.FieldText)) continue;
        for (;;) {
            frame::ClearRow23(ctx);
            frame::Print(ctx, "LINE NO. TO CORRECT ? ");
            frame::WaitForKeyField(ctx);
            // Esc here goes back to the confirmation prompt and does not quit the entry.
            if (f.EscapeFlag == 1) break;
            // A key text of another length is no line, which also keeps an empty text from being
            // indexed. Key 0 is accepted, so FormLine can become 0 here, a line outside the range
            // EditStockFormLine takes.
            const int line = f.FieldText.size() == 1 ? FormLineOfKey(f.FieldText[0]) : -1;
            if (line < 0) continue;
            ctx.CorrectingLine = 1;
            ctx.FormLine = line;
            return ConfirmResult::CorrectLine;
        }
    }
}

void ClearNewItemFields(StockpadContext& ctx) {
    frame::StockRecord& s = Stock(ctx);
    s.SalePrice = 0;
    s.UnpostedQuantitySold = 0;
    s.QuantityOnHand = 0;
    s.ReorderLine = 0;
    s.ReorderQuantity = 0;
    s.QuantityOnOrder = 0;
    s.AverageCost = 0;
    s.RetailPrice = 0;
    s.LastCost = 0;
    s.NonStockPrice = 0;
    s.Description1.clear();
    s.Description2.clear();
    // The slots live in ctx beside the stock record, so clearing the record's fields does not
    // reach them.
    ClearSalesHistory(ctx.history);
    ClearStockVendors(ctx.vendors);
}

}  // namespace stockpad

// Sums, tax, tender, the split-tender window and the total-sale window.
#include "tillslip/invoice_totals.h"

#include <cmath>
#include <string>

#include "frame/text/number_text.h"
#include "frame/text/print_template.h"
#include "frame/ui/field_keys.h"
#include "frame/ui/prompts.h"
#include "frame/ui/screen_frame.h"
#include "tillslip/invoice_screen.h"
#include "tillslip/till_shell.h"

namespace tillslip {

using frame::FormatWithTemplate;

namespace {

constexpr const char* kMoney = "$###,###.##";
// Each pair of backslashes encloses a 10-character name field. The digits in the two rows are the
// answers SelectSaleType accepts, so names have to be passed in that order.
const std::string kSaleTypeRow23 =
    "SALE  <1> \\        \\ <2> \\        \\ <3> \\        \\ <4> \\        \\ <F1> Split";
const std::string kSaleTypeRow24 =
    "TYPES <5> \\        \\ <6> \\        \\ <7> \\        \\ <8> \\        \\ CHOICE: ";

// Looks at how the last field input ended, so it is meaningful only until the next input is taken.
bool IsKey(const TillContext& ctx, char letter) { return frame::EndedByKey(ctx.field, letter); }

// The answer comes back in ctx.field as text, escape flag and extended-key flag. The next question
// reuses them, so callers read or copy what they need first.
void AskField(TillContext& ctx, int length) {
    ctx.field.FieldMaxLength = static_cast<float>(length);
    InputFieldHighlighted(ctx);
}

// Returns a reference, so the empty result for a number outside 0 to 8 has to be a static string
// that outlives the call.
const std::string& SaleTypeName(const TillContext& ctx, int type) {
    static const std::string none;
    if (type < 0 || type > 8) return none;
    return ctx.settings.SaleTypeNames[type];
}

}  // namespace

// Rounds to the nearest cent, a half going upward: 2.375 becomes 237.5, then 238, then 2.38, while
// -2.375 becomes -2.37. Amounts at or above kRoundingBound come back unrounded.
float RoundInvoiceAmount(float amount) {
    if (amount < kRoundingBound) return frame::FloorValue(amount * 100.0f + 0.5f) / 100.0f;
    return amount;
}

// The rate is a fraction: 0.0625 on 20.50 gives 1.28125, then 128.125, then 1.28. Each step is
// held in a float, and wider arithmetic could settle a half cent the other way.
float ComputeTax(float rate, float taxableAmount) {
    float product = rate * taxableAmount;
    product = product * 100.0f;
    return frame::FloorValue(product + 0.5f) / 100.0f;
}

bool IsNonTaxableFlag(const std::string& flag) { return frame::IsNo(flag); }

// The tolerance keeps a tiny float remainder from showing as money owed. A shortfall smaller than
// it counts as paid.
bool BalanceIsDue(float amountTendered, float invoiceTotal) {
    return amountTendered + kTenderTolerance < invoiceTotal;
}

float SplitSum(const SplitAmounts& amounts) {
    float sum = 0;
    for (int t = 1; t <= 8; ++t) sum += amounts[t];
    return sum;
}

// The amount already held by type k is left out, because the result replaces it. With a total of
// 100 and 30 and 25 on other types, the answer is 45 whatever k held before.
float SplitBalanceFor(const SplitAmounts& amounts, int k, float invoiceTotal) {
    float others = 0;
    for (int t = 1; t <= 8; ++t)
        if (t != k) others += amounts[t];
    return invoiceTotal - others;
}

void EnterSplitAmount(SplitAmounts& amounts, int k, float value, float invoiceTotal) {
    amounts[k] = value;
    const float sum = SplitSum(amounts);
    // Cuts the new entry back so that the split does not pass the total. With a total of 100 and
    // 70 on other types, an entry of 50 makes 120 and is reduced by 20 to 30.
    if (sum > invoiceTotal) amounts[k] = amounts[k] - (sum - invoiceTotal);
}

// Adds up the stored LineTotal values, so a changed quantity or price has to be worked into its
// line first. A flag that IsNo does not accept counts as taxable.
void SumTaxableAmounts(TillContext& ctx) {
    ctx.TaxableAmount = 0;
    ctx.NonTaxableAmount = 0;
    for (int n = 1; n <= ctx.LastLine && n <= kMaxInvoiceLines; ++n) {
        const InvoiceLine& line = ctx.InvoiceLines[n];
        if (IsNonTaxableFlag(line.LineTaxFlag))
            ctx.NonTaxableAmount += line.LineTotal;
        else
            ctx.TaxableAmount += line.LineTotal;
    }
}

// Expects SumTaxableAmounts to have run. It prints nothing, which lets ChangeTaxOption compute
// first and redraw the page afterwards.
void ComputeTaxAndTotalValues(TillContext& ctx) {
    const int n = ctx.InvoiceTaxRateNumber;
    // A rate number outside 1 to 4 means no tax; SelectTaxRate stores 0 for an empty answer.
    const float rate = (n >= 1 && n <= 4) ? ctx.settings.TaxRates[n] : 0.0f;
    ctx.TaxAmount = ComputeTax(rate, ctx.TaxableAmount);
    float total = ctx.TaxableAmount + ctx.NonTaxableAmount;
    total = total + ctx.TaxAmount;
    ctx.InvoiceTotal = RoundInvoiceAmount(total);
}

void ComputeTaxAndTotal(TillContext& ctx) {
    ComputeTaxAndTotalValues(ctx);
    ShowInvoiceTotals(ctx);
}

void ShowInvoiceTotals(TillContext& ctx) {
    frame::NormalColours(ctx);
    // Without a discount, four blanks wipe the percentage that an earlier call may have left in
    // the same cells.
    if (ctx.InvoiceDiscountPercent != 0)
        frame::PrintAt(ctx, 20, 10, FormatWithTemplate("###%", {ctx.InvoiceDiscountPercent}));
    else
        frame::PrintAt(ctx, 20, 10, "    ");
    frame::PrintAt(ctx, 21, 12, FormatWithTemplate(kMoney, {ctx.TaxableAmount}));
    frame::PrintAt(ctx, 21, 32, FormatWithTemplate(kMoney, {ctx.NonTaxableAmount}));
    frame::PrintAt(ctx, 21, 49, FormatWithTemplate(kMoney, {ctx.TaxAmount}));
    frame::PrintAt(ctx, 21, 67, FormatWithTemplate(kMoney, {ctx.InvoiceTotal}));
}

// A flag already set to Y or N is kept. After that the invoice's tax option decides, and only then
// the item.
void DefaultLineTaxFlag(TillContext& ctx) {
    if (ctx.CurrentLine < 1 || ctx.CurrentLine > kMaxInvoiceLines) return;
    std::string& flag = ctx.InvoiceLines[ctx.CurrentLine].LineTaxFlag;
    if (flag == "Y" || flag == "N") return;
    if (ctx.TaxOption == "Y") {
        flag = "Y";
    } else if (ctx.TaxOption == "N") {
        flag = "N";
    } else {
        // Uses the stock record currently held in the context, so the item of this line has to be
        // the last one read. An item with neither Y nor N is taxed.
        const std::string& item = ctx.stockState.stock.Taxable;
        flag = (item == "Y" || item == "N") ? item : "Y";
    }
}

void ShowTaxOption(TillContext& ctx) {
    frame::SwappedColours(ctx);
    frame::PrintAt(ctx, 22, 65, FormatWithTemplate("TAX OPTION: \\\\", {ctx.TaxOption}));
    frame::NormalColours(ctx);
}

void ShowTaxRate(TillContext& ctx) {
    const int n = ctx.InvoiceTaxRateNumber;
    const float rate = (n >= 1 && n <= 4) ? ctx.settings.TaxRates[n] : 0.0f;
    frame::SwappedColours(ctx);
    frame::PrintAt(ctx, 22, 1, FormatWithTemplate("TAX RATE .#####", {rate}));
    frame::NormalColours(ctx);
}

void ChangeTaxOption(TillContext& ctx) {
    frame::Beep(ctx);
    frame::ClearRow24(ctx);
    frame::ClearRow23(ctx);
    frame::Print(ctx, "Type <D>efault, <T>ax, <N>on-tax on all items ");
    AskField(ctx, 2);
    // Escape leaves before anything is changed, as does an answer other than T, N or D.
    if (ctx.field.EscapeFlag) return;
    const std::string& answer = ctx.field.FieldText;
    bool askRecalculation = true;
    if (answer == "T" || answer == "t") {
        ctx.TaxOption = "Y";
    } else if (answer == "N" || answer == "n") {
        ctx.TaxOption = "N";
    } else if (answer == "D" || answer == "d") {
        ctx.TaxOption = "D";
        // The default option has no single flag to put on every line, so lines already entered
        // keep theirs and no recalculation is offered.
        askRecalculation = false;
    } else {
        return;
    }
    ctx.InvoiceHeaderFields[12] = ctx.TaxOption;
    if (askRecalculation) {
        frame::Beep(ctx);
        frame::ClearRow23(ctx);
        frame::Print(ctx, "DO YOU WANT TO RECALCULATE THE TAX ON THE ENTIRE INVOICE? (Y/N) ");
        if (frame::AskYesNoWith(ctx, 2, frame::HighlightedFieldForm()) == frame::Reply::Yes) {
            // Overwrites flags set on single lines too. TaxOption can only be Y or N here, and the
            // sums and tax below depend on the new flags.
            for (int n = 1; n <= ctx.LastLine; ++n) ctx.InvoiceLines[n].LineTaxFlag = ctx.TaxOption;
            SumTaxableAmounts(ctx);
            ComputeTaxAndTotalValues(ctx);
            ComputePageOfLine(ctx);
            RedrawInvoicePage(ctx);
        }
    }
    ShowTaxOption(ctx);
    ShowTenderLine(ctx);
}

void SelectTaxRate(TillContext& ctx) {
    for (;;) {
        frame::ClearRow24(ctx);
        for (int n = 1; n <= 4; ++n)
            frame::Print(ctx, "  <" + std::to_string(n) + "> = " +
                                  FormatWithTemplate(".#####", {ctx.settings.TaxRates[n]}));
        frame::Beep(ctx);
        frame::ClearRow23(ctx);
        frame::Print(ctx, "Select tax rate (1-4), or <ESC> to leave unchanged ");
        AskField(ctx, 2);
        if (ctx.field.EscapeFlag) break;
        const std::string answer = ctx.field.FieldText;
        const double value = frame::ReadNumber(answer);
        // Rejects input ended by a function key and fractions: 2.5 differs from its floor of 2, so
        // the question is put again.
        const bool whole = ctx.field.ExtendedKeyFlag == 0 && value == std::floor(value);
        if (!answer.empty() && !(whole && value >= 1 && value <= 4)) {
            frame::Beep(ctx);
            continue;
        }
        // The typed text and the number are set together, so the header field and the rate used
        // for the tax agree.
        ctx.InvoiceHeaderFields[0] = answer;
        ctx.InvoiceTaxRateNumber = static_cast<int>(value);  // an empty answer: rate 0
        SumTaxableAmounts(ctx);
        ComputeTaxAndTotal(ctx);
        break;
    }
    ShowTaxRate(ctx);
    ShowTenderLine(ctx);
}

void ShowTenderLine(TillContext& ctx) {
    frame::NormalColours(ctx);
    frame::PrintAt(ctx, 20, 17,
                   "TENDERED: " + FormatWithTemplate(kMoney, {ctx.AmountTendered}) + "   ");
    frame::SwappedColours(ctx);
    // Uses the same test as the total-sale window, so both agree on whether a balance or change is
    // shown. The subtraction is turned round between the branches to keep the figure from showing
    // a true shortfall as change.
    if (BalanceIsDue(ctx.AmountTendered, ctx.InvoiceTotal))
        frame::Print(
            ctx, " BALANCE " + FormatWithTemplate(kMoney, {ctx.InvoiceTotal - ctx.AmountTendered}));
    else
        frame::Print(
            ctx, " CHANGE: " + FormatWithTemplate(kMoney, {ctx.AmountTendered - ctx.InvoiceTotal}));
    frame::Print(ctx, "     " + frame::PadKey(SaleTypeName(ctx, ctx.SaleTypeNumber), 11));
    frame::NormalColours(ctx);
}

// True means a split was entered; false means a plain type was chosen or the current one kept. The
// loop ends only with one of these.
bool SelectSaleType(TillContext& ctx) {
    const auto& names = ctx.settings.SaleTypeNames;
    for (;;) {
        frame::SwappedColours(ctx);
        frame::ClearRow23(ctx);
        frame::Print(ctx,
                     FormatWithTemplate(kSaleTypeRow23, {names[1], names[2], names[3], names[4]}));
        frame::ClearRow24(ctx);
        frame::Print(ctx,
                     FormatWithTemplate(kSaleTypeRow24, {names[5], names[6], names[7], names[8]}));
        AskField(ctx, 2);
        frame::NormalColours(ctx);
        if (IsKey(ctx, frame::keys::AltF1)) continue;  // the help window: then the question again
        if (IsKey(ctx, frame::keys::F1)) {
            SplitTenderWindow(ctx);
            // The window sets SplitDone only when an amount was entered. Leaving it with none
            // brings the question back.
            if (ctx.SplitDone == 1) return true;
            continue;
        }
        if (ctx.field.ExtendedKeyFlag == 1) continue;
        const std::string& answer = ctx.field.FieldText;
        if (answer.empty()) {
            // An empty answer keeps the current type, but only if there is one: type 0 is accepted
            // only together with a finished split.
            const bool noSplit = ctx.SaleTypeNumber == 0 && ctx.SplitDone != 1;
            if (noSplit || ctx.SaleTypeNumber > 8 || ctx.SaleTypeNumber < 0) continue;
            return false;
        }
        const double value = frame::ReadNumber(answer);
        if (value >= 1 && value <= 8 && value == std::floor(value)) {
            ctx.SaleTypeNumber = static_cast<int>(value);
            ctx.InvoiceHeaderFields[3] = std::to_string(ctx.SaleTypeNumber);
            // Choosing a plain type discards an earlier split, so its amounts are not stored with
            // this sale.
            if (ctx.SplitDone == 1) {
                ctx.splitAmounts.fill(0);
                ctx.SplitDone = 0;
            }
            return false;
        }
    }
}

void EnterCashTendered(TillContext& ctx) {
    for (;;) {
        frame::ClearRow24(ctx);
        frame::ClearRow23(ctx);
        frame::Print(ctx, "CASH TENDERED ");
        AskField(ctx, 10);
        if (IsKey(ctx, frame::keys::AltF1)) continue;
        break;
    }
    // An empty answer means the exact amount was paid. TenderedEntered is not set on this path.
    if (ctx.field.FieldText.empty()) {
        ctx.AmountTendered = ctx.InvoiceTotal;
        return;
    }
    // A function key reads as an amount of 0.
    float amount = ctx.field.ExtendedKeyFlag == 1 ? 0.0f : frame::ReadSingle(ctx.field.FieldText);
    // TenderedEntered keeps the default step of FinishTenderQuestions from replacing a typed
    // amount, unless a split is in force.
    ctx.AmountTendered = RoundInvoiceAmount(amount);
    ctx.TenderedEntered = 1;
}

// The steps run from the given entry point onward, earlier ones being skipped. This relies on the
// TenderFrom values being declared in step order.
void FinishTenderQuestions(TillContext& ctx, TenderFrom from) {
    // Type 0 passes this check because it stands for a split; only numbers outside 0 to 8 fall
    // back to 1.
    if (from <= TenderFrom::SaleTypeCheck && (ctx.SaleTypeNumber < 0 || ctx.SaleTypeNumber > 8)) {
        ctx.SaleTypeNumber = 1;
        ctx.InvoiceHeaderFields[3] = "1";
    }
    if (from <= TenderFrom::TenderDefault && (ctx.TenderedEntered == 0 || ctx.SplitDone == 1))
        ctx.AmountTendered = ctx.InvoiceTotal;
    if (from <= TenderFrom::AmountQuestion) {
        // Cash is asked for only while the invoice is in state 1. The last line of this function
        // and the split window both raise the state, so a later pass takes the total.
        if (ctx.settings.SkipTenderedPrompt() == 1 || ctx.InvoiceState > 1) {
            ctx.AmountTendered = ctx.InvoiceTotal;
            ctx.TenderedEntered = 1;
        } else {
            EnterCashTendered(ctx);
        }
    }
    ShowTenderLine(ctx);
    if (ctx.InvoiceState != 3) ctx.InvoiceState = 2;
}

void SplitTenderWindow(TillContext& ctx) {
    frame::SaveWholeScreen(ctx);
    frame::HighlightColours(ctx);
    if (ctx.InvoiceState != 3) ctx.InvoiceState = 2;
    // The title strip is 9 + 19 + 10 = 38 characters wide, the same as the rows and the bottom
    // edge. A change to one of them has to be made in all three.
    const std::string top =
        std::string(9, '\xCD') + "SPLIT TENDER WINDOW" + std::string(10, '\xCD');
    frame::PrintAt(ctx, 10, 40, "\xC9" + top + "\xBB");
    // In this template the amount falls at column 56, where a single amount is reprinted after
    // entry, and the blanks behind it hold the input cell at column 68.
    auto showRow = [&](int t) {
        frame::HighlightColours(ctx);
        frame::PrintAt(
            ctx, 10 + t, 40,
            "\xBA" +
                FormatWithTemplate(" #  \\        \\ $###,###.##            ",
                                   {t, ctx.settings.SaleTypeNames[t], ctx.splitAmounts[t]}) +
                "\xBA");
    };
    for (int t = 1; t <= 8; ++t) showRow(t);
    frame::PrintAt(ctx, 19, 40, "\xC8" + std::string(38, '\xCD') + "\xBC");
    // The key help of the window in its highlight colours, too.
    frame::HighlightColours(ctx);
    frame::ClearRow24(ctx);
    frame::ClearRow23(ctx);
    frame::Print(ctx, "<UP-ARROW>, <DN-ARROW>, ENTER AMOUNT, <B> TO BALANCE, <ESC> TO EXIT ");
    int k = 1;
    // Captures k by reference and clears the row it points to at that moment, so it has to be
    // called before k moves.
    auto clearCell = [&] {
        frame::HighlightColours(ctx);
        frame::PrintAt(ctx, 10 + k, 68, std::string(10, ' '));
    };
    for (;;) {
        frame::SetColour(ctx, ctx.colours.HighlightBackground, ctx.colours.HighlightForeground);
        frame::Locate(ctx, 10 + k, 68);
        ctx.field.FieldMaxLength = 10;
        frame::InputField(ctx);
        if (ctx.field.EscapeFlag) break;
        if (IsKey(ctx, frame::keys::Up) || IsKey(ctx, frame::keys::Down)) {
            clearCell();
            k += IsKey(ctx, frame::keys::Up) ? -1 : 1;
            // The rows wrap round: up from 1 goes to 8, down from 8 goes to 1.
            if (k < 1) k = 8;
            if (k > 8) k = 1;
            continue;
        }
        if (ctx.field.ExtendedKeyFlag == 1) continue;
        const std::string& answer = ctx.field.FieldText;
        // B gives this type whatever the other types leave open; a typed amount goes through
        // EnterSplitAmount and may be cut. Both replace the old value of the row.
        if (answer == "B" || answer == "b")
            ctx.splitAmounts[k] = SplitBalanceFor(ctx.splitAmounts, k, ctx.InvoiceTotal);
        else
            EnterSplitAmount(ctx.splitAmounts, k, frame::ReadSingle(answer), ctx.InvoiceTotal);
        clearCell();
        frame::PrintAt(ctx, 10 + k, 56, FormatWithTemplate(kMoney, {ctx.splitAmounts[k]}));
        // Moves on to the next row after an entry: 3 gives 4, and 8 gives 8 % 8 + 1 = 1.
        k = k % 8 + 1;
    }
    // Decided afresh from the amounts on leaving, so a split whose amounts were all set back to 0
    // no longer counts as one.
    ctx.SplitDone = 0;
    bool any = false;
    for (int t = 1; t <= 8; ++t)
        if (ctx.splitAmounts[t] != 0) any = true;
    if (any) {
        ctx.AmountTendered = SplitSum(ctx.splitAmounts);
        ctx.SplitDone = 1;
        // Type 0 marks the invoice as split. Without amounts this block is skipped and the earlier
        // sale type stays.
        ctx.SaleTypeNumber = 0;
        ctx.InvoiceHeaderFields[3] = "0";
    }
    frame::RestoreWholeScreen(ctx);
    frame::NormalColours(ctx);
}

void ApplyCustomerSaleType(TillContext& ctx) {
    const int type = ctx.settings.CustomerSaleType();
    // A setting of 0 or less leaves the current type alone; one above 8 falls back to 1, so 9
    // gives type 1.
    if (type > 0) {
        ctx.SaleTypeNumber = (type >= 1 && type <= 8) ? type : 1;
        ctx.InvoiceHeaderFields[3] = std::to_string(ctx.SaleTypeNumber);
    }
    ShowTenderLine(ctx);
}

// False comes only from Escape and sends CompleteSale back to the menu; true goes on to the next
// invoice. The sale is already stored, so nothing here can undo it.
bool ShowTotalSaleWindow(TillContext& ctx) {
    frame::DrawScreenFrame(ctx);
    frame::NormalColours(ctx);
    const int left = 16, inner = 46;
    frame::PrintAt(ctx, 11, left, "\xC9" + std::string(inner, '\xCD') + "\xBB");
    for (int row = 12; row <= 19; ++row)
        frame::PrintAt(ctx, row, left, "\xBA" + std::string(inner, ' ') + "\xBA");
    frame::PrintAt(ctx, 20, left, "\xC8" + std::string(inner, '\xCD') + "\xBC");
    frame::PrintAt(
        ctx, 12, 21,
        FormatWithTemplate("TOTAL SALE                 $###,###.##", {ctx.InvoiceTotal}));
    frame::PrintAt(
        ctx, 13, 21,
        FormatWithTemplate("CASH TENDERED              $###,###.##", {ctx.AmountTendered}));
    if (BalanceIsDue(ctx.AmountTendered, ctx.InvoiceTotal))
        frame::PrintAt(ctx, 14, 21,
                       FormatWithTemplate("BALANCE DUE                $###,###.##",
                                          {ctx.InvoiceTotal - ctx.AmountTendered}));
    else
        frame::PrintAt(ctx, 14, 21,
                       FormatWithTemplate("CHANGE DUE                 $###,###.##",
                                          {ctx.AmountTendered - ctx.InvoiceTotal}));
    frame::PrintAt(ctx, 15, 17, " Enter sales person's no.( <ENTER> if same ) ");
    const int person = ctx.CurrentSalesPerson;
    // The range test guards the name table; a number outside 1 to 30 shows an empty name.
    const std::string name =
        (person >= 1 && person <= 30) ? ctx.settings.SalesPersonNames[person] : std::string();
    frame::PrintAt(ctx, 16, 17,
                   FormatWithTemplate("      Active Sales Person  \\        \\         ", {name}));
    frame::PrintAt(ctx, 17, left, "\xC7" + std::string(inner, '\xC4') + "\xB6");
    frame::PrintAt(ctx, 18, 21, "SALES PERSON NO.  >");
    frame::PrintAt(ctx, 19, 17, " (Type <F1> to display list of sales person's ");
    for (;;) {
        frame::Locate(ctx, 18, 40);
        AskField(ctx, 2);
        if (ctx.field.EscapeFlag) return false;
        if (IsKey(ctx, frame::keys::F1)) {
            ShowSalesPeople(ctx);
            continue;
        }
        if (ctx.field.ExtendedKeyFlag == 1) continue;
        const std::string& answer = ctx.field.FieldText;
        // An empty answer keeps the current sales person.
        if (answer.empty()) return true;
        const double value = frame::ReadNumber(answer);
        // The number has to be whole, within the configured count and within the 30 names;
        // anything else repeats the question without a message.
        if (value < 1 || value > ctx.settings.SalesPersonCount || value > 30 ||
            value != std::floor(value))
            continue;
        // Set after the store, so the new sales person goes into the header of the next invoice
        // and not of the one just completed.
        ctx.InvoiceHeaderFields[1] = answer;
        ctx.CurrentSalesPerson = static_cast<int>(value);
        return true;
    }
}

}  // namespace tillslip

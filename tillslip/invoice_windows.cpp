// The help box and the discount window of the invoice screen.
#include "tillslip/invoice_windows.h"

#include <string>

#include "frame/text/number_text.h"
#include "frame/text/print_template.h"
#include "frame/ui/prompts.h"
#include "frame/ui/screen_frame.h"
#include "platform/keys.h"
#include "tillslip/invoice_screen.h"
#include "tillslip/invoice_totals.h"

namespace tillslip {

namespace {

constexpr int kBlack = 0, kBrown = 6;
// The two half cells and the bar between them fill the full cell, 31 + 1 + 33 = 65, so that both
// kinds of row close at the same column; change them together.
constexpr int kLeftCell = 31, kRightCell = 33, kFullCell = 65;

// Pads a short text with blanks and cuts a longer one, so that the closing bar of a row stays in
// its column.
std::string Cell(const std::string& text, int width) {
    std::string s = text;
    s.resize(static_cast<size_t>(width), ' ');
    return s;
}

std::string TwoCells(const std::string& left, const std::string& right) {
    return "\xBA" + Cell(left, kLeftCell) + "\xBA" + Cell(right, kRightCell) + "\xBA";
}

std::string FullCell(const std::string& text) { return "\xBA" + Cell(text, kFullCell) + "\xBA"; }

void ShowHelpKeys(TillContext& ctx) {
    frame::PrintAt(ctx, 24, 1, std::string(79, ' '));
    frame::SetColour(ctx, kBlack, kBrown);
    // Row r of the array goes to screen row r + 1, so the 22 rows end just above the prompt in row
    // 23.
    const std::string rows[22] = {
        "\xC9" + std::string(kFullCell, '\xCD') + "\xBB",
        FullCell(std::string(18, ' ') + "HELP WINDOW ON CONTROL KEYS"),
        "\xCC" + std::string(kLeftCell, '\xCD') + "\xCB" + std::string(kRightCell, '\xCD') + "\xB9",
        TwoCells(" CONTROL KEYS", " CONTROL KEYS"),
        "\xC7" + std::string(kLeftCell, '\xC4') + "\xD7" + std::string(kRightCell, '\xC4') + "\xB6",
        TwoCells(" F1   done with entries", " ALT-F1   this help window"),
        TwoCells(" F2   quit invoicing", " ALT_F2   clear screen"),
        TwoCells(" F3   discount", " ALT_F3   undo discount"),
        TwoCells("", " CTL_F3   sale type"),
        TwoCells(" F4   S/N browse", " ALT_F4   description search"),
        TwoCells("", " CTL_F4   cash tendered"),
        TwoCells(" F5   pop drawer", " ALT_F5   sales person"),
        TwoCells(" F6   tax rate change", " ALT_F6   tax default change"),
        FullCell(" F7   complete sale without printing invoice"),
        FullCell(" F8   complete sale, print on receipt printer"),
        FullCell(" F9   complete sale, print on 80 column printer"),
        FullCell(" F10  customer window"),
        FullCell(" ESC  backup columns"),
        FullCell(" INS  open department window browsing in qty and S/N columns"),
        FullCell(" PGUP, PGDN, HOME, END change screens when finished with entries "),
        FullCell(" ARROW KEYS change lines and columns"),
        "\xC8" + std::string(kFullCell, '\xCD') + "\xBC",
    };
    for (int r = 0; r < 22; ++r) frame::PrintAt(ctx, r + 1, 3, rows[r]);
    frame::PrintAt(ctx, 23, 1, std::string(79, ' '));
    frame::PrintAt(ctx, 23, 1, "PRESS <ENTER> TO RESUME ");
    // Whatever is typed is echoed and thrown away; it never runs past row 23.
    auto& screen = ctx.con.screen();
    std::string typed;
    for (;;) {
        const platform::Key key = ctx.con.waitKey(-1);
        if (key == "\r") break;
        if (platform::IsExtended(key) || key.empty()) continue;
        const auto code = static_cast<unsigned char>(key[0]);
        if (code == 8) {
            if (typed.empty()) continue;
            typed.pop_back();
            // The prompt is 24 characters long, so typing starts at column 25. After pop_back the
            // size gives the place of the removed character: with three typed, two remain and
            // column 27 is blanked. Locate then puts the cursor back there, since printing the
            // blank moved it on.
            frame::PrintAt(ctx, 23, 25 + static_cast<int>(typed.size()), " ");
            frame::Locate(ctx, 23, 25 + static_cast<int>(typed.size()));
            continue;
        }
        if (code < 32 || screen.cursorColumn >= 80) continue;
        typed += key;
        frame::Print(ctx, key);
    }
    frame::NormalColours(ctx);
}

// The window's questions: a field of 2 characters at the cursor.
std::string Ask(TillContext& ctx) {
    return frame::AskTextWith(ctx, 2, frame::FieldEditorOptions{});
}
bool Escaped(const TillContext& ctx) { return ctx.field.EscapeFlag != 0; }
// '\0' stands for no usable key, so callers can compare the result with key letters without
// testing the flag themselves.
char Letter(const TillContext& ctx) {
    const std::string& l = ctx.field.ExtendedKeyLetter;
    return (ctx.field.ExtendedKeyFlag == 1 && l.size() == 1) ? l[0] : '\0';
}

// Blanks the row first, or the tail of a longer earlier prompt would stay behind a shorter one.
void Prompt(TillContext& ctx, int row, const std::string& text) {
    frame::PrintAt(ctx, row, 1, std::string(79, ' '));
    frame::PrintAt(ctx, row, 1, text);
}

// Sets unit price and line total together so that they agree. The quantity must already be in the
// line; the total is not rounded here.
void Price(InvoiceLine& line, float price) {
    line.LineUnitPrice = price;
    line.LineTotal = line.LineQuantity * line.LineUnitPrice;
}

// Asks for a line number until one of 1..LastLine whose flag is not refused; 0 on Esc.
int AskLine(TillContext& ctx, const char* templ, bool refusesInvoiceDiscount) {
    for (;;) {
        frame::PrintAt(ctx, 24, 1, std::string(79, ' '));
        Prompt(ctx, 23, frame::FormatWithTemplate(templ, {ctx.LastLine}));
        const std::string answer = Ask(ctx);
        if (Escaped(ctx)) return 0;
        const double n = frame::ReadNumber(answer);
        // The range is tested on the number as typed, before rounding: with five lines, 0.7 and
        // 5.2 are both refused. On an invoice without lines each number is refused and only Esc
        // leaves the loop.
        const int line = (n >= 1 && n <= ctx.LastLine) ? frame::RoundToInteger(n) : 0;
        const std::string flag = line >= 1 ? ctx.InvoiceLines[line].LinePriceFlag : "";
        // "*" marks a line at its sale price, which is neither discounted nor restored here. "A"
        // marks a line priced by the whole-invoice discount; the single-line restore refuses it
        // and InvoiceRestore takes it back.
        if (line < 1 || flag == "*" || (refusesInvoiceDiscount && flag == "A")) {
            frame::Beep(ctx);
            continue;
        }
        return line;
    }
}

// A percent above 0 at row 24; false on Esc.
bool AskPercent(TillContext& ctx, const char* text, float& percent) {
    for (;;) {
        Prompt(ctx, 24, text);
        const std::string answer = Ask(ctx);
        if (Escaped(ctx)) return false;
        const float value = frame::ReadSingle(answer);
        if (value > 0) {
            percent = value;
            return true;
        }
        frame::Beep(ctx);
    }
}

void LineDiscount(TillContext& ctx) {
    const int n = AskLine(ctx, "ENTER LINE NUMBER TO DISCOUNT (1 TO ##) ", false);
    if (n == 0) return;
    float percent = 0;
    if (!AskPercent(ctx, "ENTER PERCENT DISCOUNT ", percent)) return;
    InvoiceLine& line = ctx.InvoiceLines[n];
    line.LineDiscountPercent = percent;
    if (line.LineUnitPrice > 0) {
        // The price is worked from the list price, so a second discount replaces the first and
        // does not add to it. List 19.99 at 10 percent: 19.99 * 0.9 = 17.991, times 100 plus 0.5
        // is 1799.6, cut to 1799, which gives 17.99.
        const float factor = (100.0f - line.LineDiscountPercent) / 100.0f;
        Price(line, frame::FloorValue(line.LineListPrice * factor * 100.0f + 0.5f) / 100.0f);
        // "L" shields the line's own discount: InvoiceDiscount skips the flag because it orders
        // above a blank, and InvoiceRestore skips it by name.
        line.LinePriceFlag = "L";
    }
}

void LineRestore(TillContext& ctx) {
    const int n = AskLine(ctx, "ENTER LINE NUMBER TO RESTORE (1 TO ##) ", true);
    if (n == 0) return;
    InvoiceLine& line = ctx.InvoiceLines[n];
    line.LineDiscountPercent = 0;
    line.LinePriceFlag = " ";
    Price(line, line.LineListPrice);
}

void InvoiceDiscount(TillContext& ctx) {
    float percent = 0;
    if (!AskPercent(ctx, "ENTER PERCENT DISCOUNT FOR ENTIRE INVOICE ", percent)) return;
    ctx.InvoiceDiscountPercent = percent;
    for (int i = 1; i <= ctx.LastLine; ++i) {
        InvoiceLine& line = ctx.InvoiceLines[i];
        // A regular line: its flag orders at or below a blank.
        if (line.LineUnitPrice == 0 || line.LinePriceFlag > " ") continue;
        // The percent is multiplied in before the division by 100, while LineDiscount divides
        // first. In single precision the two orders can differ in the last digit, so merging them
        // could move a price by a cent.
        const float amount = (100.0f - ctx.InvoiceDiscountPercent) * line.LineListPrice / 100.0f;
        Price(line, frame::FloorValue(amount * 100.0f + 0.5f) / 100.0f);
        line.LinePriceFlag = "A";
        line.LineDiscountPercent = ctx.InvoiceDiscountPercent;
    }
}

void InvoiceRestore(TillContext& ctx) {
    // The percent is set to 0 at the end, so a second call stops here and leaves the lines alone.
    if (ctx.InvoiceDiscountPercent == 0) return;
    for (int i = 1; i <= ctx.LastLine; ++i) {
        InvoiceLine& line = ctx.InvoiceLines[i];
        if (line.LinePriceFlag == "*" || line.LinePriceFlag == "L") continue;
        Price(line, line.LineListPrice);
        line.LineDiscountPercent = 0;
        line.LinePriceFlag = " ";
    }
    ctx.InvoiceDiscountPercent = 0;
}

}  // namespace

void ShowHelp(TillContext& ctx) {
    frame::SaveWholeScreen(ctx);
    // The help window moves the cursor, so its place is taken before and set again once the screen
    // is back.
    const int row = ctx.con.screen().cursorRow, column = ctx.con.screen().cursorColumn;
    ShowHelpKeys(ctx);
    frame::RestoreWholeScreen(ctx);
    frame::Locate(ctx, row, column);
}

void ApplyDiscounts(TillContext& ctx, int mode) {
    if (mode == 2) {
        InvoiceRestore(ctx);
        frame::NormalColours(ctx);
        return;
    }
    for (;;) {
        frame::SwappedColours(ctx);
        Prompt(ctx, 23, "Type <F1> discount single line, <F2> restore discount on single line ");
        Prompt(ctx, 24,
               "Type <F3> discount entire invoice, <F4> restore entire invoice, <ESC> Exit ");
        // What is typed is dropped; only the Esc flag and the key letter left in ctx.field count.
        Ask(ctx);
        frame::NormalColours(ctx);
        if (Escaped(ctx)) break;
        const char k = Letter(ctx);
        // The key letters are scan codes as characters: F1 to F4 are 59 to 62, that is ; < = and
        // >. Another key shows the menu again; after one action, or Esc within its questions, the
        // menu closes.
        if (k == ';') {
            LineDiscount(ctx);
        } else if (k == '<') {
            LineRestore(ctx);
        } else if (k == '=') {
            InvoiceDiscount(ctx);
        } else if (k == '>') {
            InvoiceRestore(ctx);
        } else {
            continue;
        }
        break;
    }
    frame::NormalColours(ctx);
}

void RunDiscount(TillContext& ctx, int mode) {
    // ApplyDiscounts changes only the lines and the invoice percent, so page, sums and total are
    // brought up to date after it, also when the user left with Esc.
    ApplyDiscounts(ctx, mode);
    RedrawInvoicePage(ctx);
    SumTaxableAmounts(ctx);
    ComputeTaxAndTotal(ctx);
    frame::PrintAt(ctx, 20, 10, frame::FormatWithTemplate("###%", {ctx.InvoiceDiscountPercent}));
}

}  // namespace tillslip

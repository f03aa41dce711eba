// The invoice entry screen: its drawing, the three input states and their keys.
#include "tillslip/invoice_screen.h"

#include <cmath>
#include <span>
#include <string>

#include "frame/program.h"
#include "frame/text/number_text.h"
#include "frame/text/print_template.h"
#include "frame/ui/field_keys.h"
#include "frame/ui/prompts.h"
#include "frame/ui/screen_frame.h"
#include "tillslip/customer_window.h"
#include "tillslip/invoice_files.h"
#include "tillslip/invoice_printing.h"
#include "tillslip/invoice_storing.h"
#include "tillslip/invoice_totals.h"
#include "tillslip/invoice_windows.h"
#include "tillslip/item_lookup.h"
#include "tillslip/till_shell.h"

namespace tillslip {

// Runs the entry of an invoice as a state machine: InvoiceEntry::run calls step until it gets
// Go::Menu, and the routines return the Go value of whatever comes next. The invoice, the cursor
// and the last field read all live in TillContext, so they survive from step to step. column reads
// one field and hands a function key to a rule table or typed text to the rule of that column.
// CurrentLine, ListPage and LineRow must agree before a field is read or shown, so the page is
// computed first and the row after it. WriteNewInvoices takes the invoice number and record
// positions and asks for the sales person before it starts the machine.
const char* const kLineTemplate =
    "#####.## \\          \\ ##### \\                 \\ ##,###.## \\\\ \\\\ ##,###.## ##";
// Belongs at column 5, right after the four characters of the line number; endEntries prints it
// there directly to blank a line.
const char* const kEmptyLinePattern =
    "........ ............                                           .........   ";

namespace {

using frame::FormatWithTemplate;

const char* const kColumnTitles =
    "NO.     QTY. STOCK NO.  IN_STK  DESCRIPTION         UNIT PRICE   TAX   TOTALS   ";

namespace key = frame::keys;

// The editing columns: position and width.
constexpr int kColumnPosition[6] = {0, 5, 14, 33, 53, 66};
// Entry 0 of both tables is a filler, so EntryColumn, which runs from 1 to 5, can be used as the
// index. The widths match the fields of kLineTemplate.
constexpr int kColumnWidth[6] = {0, 8, 12, 19, 9, 2};

// Where control passes next between the routines of the screen.
enum class Go {
    StartEntry,
    EnterLine,
    EntryColumn,
    FinishEntryLine,
    EndEntries,
    // Taken when the line after the last possible one would begin. It skips the check that keeps
    // the operator on an empty first line.
    EndEntriesAtLineLimit,
    TenderQuestions,
    SaleTypeQuestion,
    TenderCash,
    AmountTenderedQuestion,
    TenderLine,
    Command,
    EditColumn,
    FinishEdit,
    Complete,
    Menu,
};

// Keeps typed numbers such as 2.5 from being cut to a valid line or sales person number.
bool IsWhole(double v) { return v == std::floor(v); }

class InvoiceEntry {
  public:
    explicit InvoiceEntry(TillContext& ctx) : ctx_(ctx) {}

    void run() {
        // Control comes back here between steps, so a long session doesn't deepen the call stack.
        Go go = Go::StartEntry;
        while (go != Go::Menu) go = step(go);
    }

  private:
    Go step(Go go) {
        switch (go) {
            case Go::StartEntry:
                return startInvoiceEntry();
            case Go::EnterLine:
                return enterInvoiceLine();
            case Go::EntryColumn:
                return entryColumn();
            case Go::FinishEntryLine:
                return finishEntryLine();
            case Go::EndEntries:
                return endEntries(true);
            case Go::EndEntriesAtLineLimit:
                return endEntries(false);
            case Go::TenderQuestions:
                return tenderQuestions();
            case Go::SaleTypeQuestion:
                return saleTypeQuestion();
            case Go::TenderCash:
                // The cash amount is entered first; the tender questions then resume at the tender
                // line, past the question for the amount.
                EnterCashTendered(ctx_);
                FinishTenderQuestions(ctx_, TenderFrom::TenderLine);
                return Go::Command;
            case Go::AmountTenderedQuestion:
                FinishTenderQuestions(ctx_, TenderFrom::AmountQuestion);
                return Go::Command;
            case Go::TenderLine:
                FinishTenderQuestions(ctx_, TenderFrom::TenderLine);
                return Go::Command;
            case Go::Command:
                return commandLoop();
            case Go::EditColumn:
                return editColumn();
            case Go::FinishEdit:
                return finishLineEdit();
            case Go::Complete:
                return complete();
            case Go::Menu:
                return Go::Menu;
        }
        return Go::Menu;
    }

    // Looks up the line under the cursor at the moment of the call. Once CurrentLine changes, a
    // reference taken earlier still means the old line.
    InvoiceLine& line() { return ctx_.InvoiceLines[ctx_.CurrentLine]; }
    bool extended() const { return ctx_.field.ExtendedKeyFlag == 1; }
    char letter() const { return frame::ExtendedKeyOf(ctx_.field); }
    static bool isArrow(char k) {
        return k == key::Up || k == key::Down || k == key::Left || k == key::Right;
    }

    // The first line of a page stands on screen row 3, hence the 2 added to LineRow. LineRow must
    // be up to date, and the answer is left in ctx_.field.
    void readColumn(int column) {
        frame::Locate(ctx_, ctx_.LineRow + 2, kColumnPosition[column]);
        ctx_.field.FieldMaxLength = static_cast<float>(kColumnWidth[column]);
        InputFieldHighlighted(ctx_);
    }

    // A typed quantity (empty: 1 when the line has none), shown; the stock number follows.
    void takeQuantity(InvoiceLine& l, const std::string& text) {
        if (text.empty()) {
            // An empty answer keeps an existing quantity, so Enter passes over the column without
            // changing the line.
            if (l.LineQuantity == 0) l.LineQuantity = 1;
        } else {
            l.LineQuantity = frame::ReadSingle(text);
            // Marks the stored total as out of date; the routines that leave or finish the line
            // test this flag.
            ctx_.LineChanged = 1;
        }
        showColumnValue(1);
        ctx_.EntryColumn = 2;
    }

    // The column's value at its place in the normal colours.
    void showColumnValue(int column) {
        const InvoiceLine& l = line();
        const int row = ctx_.LineRow + 2;
        // The field was highlighted while it was read, so printing the value again in normal
        // colours also removes the highlight.
        frame::NormalColours(ctx_);
        switch (column) {
            case 1:
                frame::PrintAt(ctx_, row, 5, FormatWithTemplate("#####.##", {l.LineQuantity}));
                break;
            case 2:
                frame::PrintAt(ctx_, row, 14,
                               FormatWithTemplate("\\          \\", {l.LineStockNumber}));
                break;
            case 3:
                frame::PrintAt(ctx_, row, 33,
                               FormatWithTemplate("\\                 \\", {l.LineDescription1}));
                break;
            case 4:
                frame::PrintAt(ctx_, row, 53, FormatWithTemplate("##,###.##", {l.LineUnitPrice}));
                break;
            default:
                frame::PrintAt(ctx_, row, 66, frame::PadKey(l.LineTaxFlag, 1) + " ");
                break;
        }
    }

    void recomputeChangedLine() {
        // Does nothing for an unchanged line, so it can be called on every way out of one. For a
        // changed line the order counts: a quantity of 3 at 2.50 must be stored as 7.50 before the
        // line is shown and the invoice summed.
        if (ctx_.LineChanged != 1) return;
        line().LineTotal = line().LineQuantity * line().LineUnitPrice;
        ShowInvoiceLine(ctx_);
        SumTaxableAmounts(ctx_);
        ComputeTaxAndTotal(ctx_);
        ctx_.LineChanged = 0;
    }

    void redrawPageIfChanged() {
        // DrawFrame records the page it drew in ShownListPage, so moving within that page costs no
        // redraw.
        if (ctx_.ListPage != ctx_.ShownListPage) RedrawInvoicePage(ctx_);
    }

    // The edit state sums the invoice only when the edit is finished, but a line left
    // for another one takes its new total with it, so that it never disagrees with the
    // quantity and price shown.
    void leaveChangedEditLine() {
        if (ctx_.LineChanged != 1) return;
        line().LineTotal = line().LineQuantity * line().LineUnitPrice;
        ShowInvoiceLine(ctx_);
        ctx_.LineChanged = 0;
    }

    // The arrow keys in the entry (entry true) and the edit state.
    Go cursorMove(char k, bool entry) {
        showColumnValue(ctx_.EntryColumn);
        // Up and Down stay on the visible page: Up stops at its first row, Down at its last row or
        // at the last line of the invoice.
        const bool up = k == key::Up && ctx_.LineRow != 1;
        const bool down =
            k == key::Down && ctx_.CurrentLine < ctx_.LastLine && ctx_.LineRow != kLinesPerPage;
        // Must come before CurrentLine changes, because the total is computed for the line under
        // the cursor. The entry state updates the totals on any arrow, the edit state only when
        // the line is really left.
        if (entry)
            recomputeChangedLine();
        else if (up || down)
            leaveChangedEditLine();
        if (up) --ctx_.CurrentLine;
        if (down) ++ctx_.CurrentLine;
        if (k == key::Left && ctx_.EntryColumn > 1) --ctx_.EntryColumn;
        if (k == key::Right && ctx_.EntryColumn < 5) ++ctx_.EntryColumn;
        ComputeLineInPage(ctx_);
        return entry ? Go::EntryColumn : Go::EditColumn;
    }

    Go endKey(bool entry) {
        showColumnValue(ctx_.EntryColumn);
        // The line is left like with the arrows: a typed quantity or price counts.
        if (entry)
            recomputeChangedLine();
        else if (ctx_.CurrentLine != ctx_.LastLine)
            leaveChangedEditLine();
        ctx_.CurrentLine = ctx_.LastLine;
        // The page has to be known before the row, since ComputeLineInPage works from ListPage.
        ComputePageOfLine(ctx_);
        redrawPageIfChanged();
        ComputeLineInPage(ctx_);
        ctx_.EntryColumn = 1;
        return entry ? Go::EntryColumn : Go::EditColumn;
    }

    Go startInvoiceEntry() {
        ctx_.AmountTendered = 0;
        ctx_.TenderedEntered = 0;
        ctx_.AddingLine = 0;
        ctx_.ListPage = 1;
        ctx_.CurrentLine = 0;
        ctx_.LineRow = 0;
        // The sums of the lines the invoice holds (none after a clear): the last
        // invoice's taxable, non-taxable and tax amounts must neither show nor be
        // stored with this one when it is completed before a line is finished.
        SumTaxableAmounts(ctx_);
        ComputeTaxAndTotalValues(ctx_);
        if (ctx_.InvoiceState > 1) {
            RedrawInvoicePage(ctx_);
            ShowCommandKeyHelp(ctx_);
            return Go::TenderLine;
        }
        DrawInvoiceScreen(ctx_);
        ShowEntryKeyHelp(ctx_);
        ++ctx_.CurrentLine;
        return Go::EnterLine;
    }

    Go enterInvoiceLine() {
        // Here CurrentLine is one past the last slot, so no line may be touched. endEntries then
        // takes CurrentLine - 1, the last slot, as the last line.
        if (ctx_.CurrentLine > kMaxInvoiceLines) return Go::EndEntriesAtLineLimit;
        ShowEntryKeyHelp(ctx_);
        // A line counts as part of the invoice as soon as it is begun, not when it is finished;
        // endEntries takes the unfinished one off again.
        if (ctx_.CurrentLine > ctx_.LastLine) ctx_.LastLine = ctx_.CurrentLine;
        // True only for the first line after the page shown. The page must turn before LineRow is
        // computed, or the row would lie below the list.
        if (ctx_.CurrentLine == kLinesPerPage * ctx_.ListPage + 1) ShowNextListPage(ctx_);
        ComputeLineInPage(ctx_);
        if (ctx_.settings.QuantityDefaultsToOne() == 1 && line().LineQuantity == 0) {
            line().LineQuantity = 1;
            showColumnValue(1);
            // The quantity is already filled in, so the cursor starts at the stock number. Left
            // still leads back to the quantity.
            ctx_.EntryColumn = 2;
        } else {
            ctx_.EntryColumn = 1;
        }
        return Go::EntryColumn;
    }

    // What Esc does at a column: an empty entry, back to the column before, or the
    // end of the line's edit.
    enum class Escape { AsEmpty, Back, EndEdit };

    // A column's rules for a typed entry (Esc handled before) in the entry and the edit
    // state.
    using EntryRule = Go (InvoiceEntry::*)(InvoiceLine&, const std::string&);
    // Pairs the two states of a column. Both have the same form, so column can serve entry and
    // edit with one piece of code.
    struct ColumnRules {
        Escape entryEscape;
        EntryRule entry;
        Escape editEscape;
        EntryRule edit;
    };
    static const ColumnRules kColumnRules[6];

    // A function key that columns first..last of a state act on.
    using KeyAction = Go (*)(InvoiceEntry&, char);
    // The column range includes both ends. The action receives the key, so one kind of action can
    // serve the four arrows and another F7 to F9.
    struct KeyRule {
        char key;
        int firstColumn, lastColumn;
        KeyAction action;
    };
    static const KeyRule kEntryKeys[];
    static const KeyRule kEditKeys[];

    // The rule of the key at the column; every other key reads the column again.
    Go functionKey(std::span<const KeyRule> rules, char k, Go again);
    // The line's columns typed one after the other, in the entry (entry true) or the
    // edit state.
    Go column(bool entry);

    Go entryColumn() { return column(true); }

    Go enterQuantity(InvoiceLine& l, const std::string& text) {
        takeQuantity(l, text);
        return Go::EntryColumn;
    }

    Go enterStockNumber(InvoiceLine& l, const std::string& text) {
        if (!text.empty()) {
            l.LineStockNumber = text;
            LookUpLineStockNumber(ctx_);
        }
        // After an empty entry it is the last look-up made that counts.
        const bool found = ctx_.search.StockFoundFlag != 0;
        showColumnValue(2);
        // Without a price the line can't be finished, so the beep sends the operator on through
        // description and price. A price from the look-up or from before avoids that.
        if (l.LineUnitPrice == 0) {
            frame::Beep(ctx_);
            ctx_.EntryColumn = 3;
            return Go::EntryColumn;
        }
        // A stock item with a price is complete: description, price and tax columns are passed
        // over. An unknown number goes on to the description even when the line already has a
        // price.
        if (found) return Go::FinishEntryLine;
        ctx_.EntryColumn = 3;
        return Go::EntryColumn;
    }

    Go enterDescription(InvoiceLine& l, const std::string& text) {
        if (!text.empty()) l.LineDescription1 = text;
        showColumnValue(3);
        ctx_.EntryColumn = 4;
        return Go::EntryColumn;
    }

    Go enterPrice(InvoiceLine& l, const std::string& text) {
        if (!text.empty()) {
            l.LineUnitPrice = frame::ReadSingle(text);
            ctx_.LineChanged = 1;
            // A list price already on the line is kept; only a line without one takes the typed
            // price. editPrice replaces it in any case.
            if (l.LineListPrice == 0 && l.LineUnitPrice != 0) l.LineListPrice = l.LineUnitPrice;
        }
        // Computed even after an empty answer, because the quantity may have changed since the
        // total was last shown.
        l.LineTotal = l.LineQuantity * l.LineUnitPrice;
        frame::NormalColours(ctx_);
        frame::PrintAt(ctx_, ctx_.LineRow + 2, 53,
                       FormatWithTemplate("##,###.##", {l.LineUnitPrice}));
        frame::PrintAt(ctx_, ctx_.LineRow + 2, 69, FormatWithTemplate("##,###.##", {l.LineTotal}));
        DefaultLineTaxFlag(ctx_);
        ctx_.EntryColumn = 5;
        return Go::EntryColumn;
    }

    Go enterTaxFlag(InvoiceLine& l, const std::string& text) {
        // An answer that is neither yes nor no leaves the flag as it was, and the line is finished
        // all the same.
        if (frame::IsYes(text)) {
            l.LineTaxFlag = "Y";
        } else if (frame::IsNo(text)) {
            l.LineTaxFlag = "N";
        }
        DefaultLineTaxFlag(ctx_);
        return Go::FinishEntryLine;
    }

    // The tender is the total with the line under the cursor as typed.
    Go completeFromEntry(char k) {
        recomputeChangedLine();
        ctx_.AmountTendered = ctx_.InvoiceTotal;
        // complete reads both members, so they must be set before Go::Complete is returned. After
        // a sale that was not stored, the operator comes back to this column.
        completeLetter_ = k;
        resumeAfterFailure_ = Go::EntryColumn;
        return Go::Complete;
    }

    Go finishEntryLine() {
        // Computed whatever LineChanged says, because a line can be finished from a look-up or a
        // pick list without a typed quantity or price. The line is shown before CurrentLine moves
        // on, since ShowInvoiceLine draws the current one.
        line().LineTotal = line().LineQuantity * line().LineUnitPrice;
        ctx_.LineChanged = 0;
        ShowInvoiceLine(ctx_);
        SumTaxableAmounts(ctx_);
        ComputeTaxAndTotal(ctx_);
        ++ctx_.CurrentLine;
        return Go::EnterLine;
    }

    Go endEntries(bool byKey) {
        // Ending at once on the only line would leave an invoice without lines, so the key just
        // returns to the quantity.
        if (byKey && ctx_.CurrentLine == 1 && ctx_.LastLine == 1) {
            ctx_.EntryColumn = 1;
            return Go::EntryColumn;
        }
        // At the line limit the cursor is past the last slot and has no row on the screen to
        // blank.
        if (ctx_.CurrentLine >= 1 && ctx_.CurrentLine <= kMaxInvoiceLines) {
            frame::NormalColours(ctx_);
            frame::PrintAt(ctx_, ctx_.LineRow + 2, 5, kEmptyLinePattern);
        }
        ctx_.LastLine = ctx_.CurrentLine - 1;
        // The line under the cursor and those below it leave the invoice: nothing of
        // them may come back when a line is added later.
        for (int n = ctx_.LastLine + 1; n <= kMaxInvoiceLines; ++n)
            ctx_.InvoiceLines[n] = InvoiceLine{};
        ctx_.FirstLineRecord = ctx_.LineRecordNumber;
        // The lines take consecutive records: 3 lines from record 120 on take 120 to 122. With no
        // lines the last record lies one before the first.
        ctx_.LastLineRecord = ctx_.LastLine + ctx_.LineRecordNumber - 1;
        ctx_.LineChanged = 0;
        SumTaxableAmounts(ctx_);
        ComputeTaxAndTotal(ctx_);
        if (ctx_.AddingLine == 1) {
            // No tender questions, but the tender line must not keep showing the
            // change or balance against the total before the added line.
            ShowTenderLine(ctx_);
            return Go::Command;
        }
        return Go::TenderQuestions;
    }

    Go tenderQuestions() {
        // The sale type is asked only for a new invoice, and only when the settings don't skip the
        // question.
        if (ctx_.settings.SkipSaleTypePrompt() == 1 || ctx_.InvoiceState > 1) {
            FinishTenderQuestions(ctx_, TenderFrom::SaleTypeCheck);
            return Go::Command;
        }
        return saleTypeQuestion();
    }

    Go saleTypeQuestion() {
        const bool split = SelectSaleType(ctx_);
        // The answer of SelectSaleType decides where the tender questions begin: true starts them
        // at the tender default, false at the sale type check.
        FinishTenderQuestions(ctx_, split ? TenderFrom::TenderDefault : TenderFrom::SaleTypeCheck);
        return Go::Command;
    }

    // Handles one key or line number and returns. Go::Command brings control back here, with the
    // key help and the input field set up again.
    Go commandLoop() {
        ShowCommandKeyHelp(ctx_);
        frame::Locate(ctx_, 24, 65);
        ctx_.field.FieldMaxLength = 3;
        InputFieldHighlighted(ctx_);
        if (extended()) {
            switch (letter()) {
                case key::Home:
                    ctx_.ListPage = 1;
                    RedrawInvoicePage(ctx_);
                    break;
                case key::End:
                    ctx_.ListPage = kMaxListPage;
                    RedrawInvoicePage(ctx_);
                    break;
                case key::PgUp:
                    ShowPreviousListPage(ctx_);
                    break;
                case key::PgDn:
                    ShowNextListPage(ctx_);
                    break;
                case key::F2:
                    return Go::Menu;
                case key::F3:
                    RunDiscount(ctx_, 1);
                    // The tender line shows change or balance against the total, so it is drawn
                    // again after anything here that may change the total.
                    ShowTenderLine(ctx_);
                    break;
                case key::AltF3:
                    RunDiscount(ctx_, 2);
                    ShowTenderLine(ctx_);
                    break;
                case key::AltF1:
                    ShowHelp(ctx_);
                    break;
                case key::F4:
                    BrowseStockNumbers(ctx_);
                    break;
                case key::AltF4:
                    SearchDescriptions(ctx_);
                    break;
                case key::F5:
                    ctx_.DrawerForced = 1;
                    PopCashDrawer(ctx_);
                    break;
                case key::F6:
                    SelectTaxRate(ctx_);
                    break;
                case key::AltF5:
                    changeSalesPerson();
                    break;
                case key::AltF6:
                    ChangeTaxOption(ctx_);
                    ShowTenderLine(ctx_);
                    break;
                case key::AltF2:
                    // Only a confirmed answer clears; after Esc the invoice stays open as it is.
                    if (clearInvoice()) {
                        ClearForNextInvoice(ctx_);
                        return Go::StartEntry;
                    }
                    break;
                case key::F7:
                case key::F8:
                case key::F9:
                    completeLetter_ = letter();
                    resumeAfterFailure_ = Go::Command;
                    return Go::Complete;
                case key::CtrlF3:
                    return Go::SaleTypeQuestion;
                case key::CtrlF4:
                    return Go::TenderCash;
                case key::F10:
                    return openCustomerWindow();
                default:
                    break;
            }
            return Go::Command;
        }
        const std::string text = ctx_.field.FieldText;
        if (text.empty()) return Go::Command;
        const double n = frame::ReadNumber(text);
        // With 4 lines, 1 to 4 select a line for editing and 5 adds one. 6, 0 and 2.5 are ignored
        // and the command is read again.
        if (n < 1 || n > kMaxInvoiceLines || n > ctx_.LastLine + 1 || !IsWhole(n))
            return Go::Command;
        ctx_.CurrentLine = static_cast<int>(n);
        if (ctx_.CurrentLine == ctx_.LastLine + 1) {
            ctx_.LastLine = ctx_.CurrentLine;
            ctx_.LastLineRecord = ctx_.LastLine + ctx_.LineRecordNumber - 1;
            // The slot is emptied first, so the new line can't begin with values left there.
            ctx_.InvoiceLines[ctx_.CurrentLine] = InvoiceLine{};
            ComputePageOfLine(ctx_);
            redrawPageIfChanged();
            // Tells endEntries to return to the commands without asking the tender questions
            // again.
            ctx_.AddingLine = 1;
            return Go::EnterLine;
        }
        ComputePageOfLine(ctx_);
        redrawPageIfChanged();
        ComputeLineInPage(ctx_);
        ctx_.EntryColumn = 1;
        return Go::EditColumn;
    }

    void changeSalesPerson() {
        for (;;) {
            frame::ClearRow24(ctx_);
            frame::ClearRow23(ctx_);
            frame::Print(ctx_,
                         "PLEASE ENTER YOUR SALES PERSON'S NUMBER, OR PRESS <ENTER> IF NO CHANGE ");
            ctx_.field.FieldMaxLength = 2;
            InputFieldHighlighted(ctx_);
            if (ctx_.field.EscapeFlag || ctx_.field.FieldText.empty()) return;
            // A function key reads as the number 0: the question again.
            const double v = extended() ? 0 : frame::ReadNumber(ctx_.field.FieldText);
            // The number must be within the people on file and also within the 30 names the table
            // holds. Anything else asks again; only Esc or an empty answer leaves without a
            // change.
            if (v < 1 || v > ctx_.settings.SalesPersonCount || v > 30 || !IsWhole(v)) continue;
            ctx_.InvoiceHeaderFields[1] = ctx_.field.FieldText;
            ctx_.CurrentSalesPerson = static_cast<int>(v);
            ShowSalesPersonLine(ctx_);
            return;
        }
    }

    bool clearInvoice() {
        // Asks until it gets a clear answer: Esc keeps the invoice, yes clears it, and any other
        // reply repeats the question.
        for (;;) {
            frame::ClearRow23(ctx_);
            frame::Print(ctx_, "This will clear all entries and restart the invoice ");
            frame::ClearRow24(ctx_);
            frame::Print(ctx_, "Type <Y> to procede or <ESC> to resume invoice ");
            switch (
                frame::AskYesNoWith(ctx_, 2, frame::HighlightedFieldForm(), frame::Reply::Yes)) {
                case frame::Reply::Escape:
                    return false;
                case frame::Reply::Yes:
                    return true;
                default:
                    break;
            }
        }
    }

    Go editColumn() {
        // The hint appears at the quantity and goes away at the stock number. Later columns leave
        // the two rows alone.
        if (ctx_.EntryColumn == 1) {
            frame::ClearRow23(ctx_);
            frame::Print(ctx_, "Type </> in quantity column to delete this line ");
        } else if (ctx_.EntryColumn == 2) {
            frame::ClearRow24(ctx_);
            frame::ClearRow23(ctx_);
        }
        return column(false);
    }

    Go editQuantity(InvoiceLine& l, const std::string& text) {
        // Has to be tested before takeQuantity, which would read the slash as a number and
        // overwrite the quantity.
        if (text == "/") return deleteInvoiceLine();
        takeQuantity(l, text);
        return Go::EditColumn;
    }

    Go editStockNumber(InvoiceLine& l, const std::string& text) {
        if (text.empty()) {
            showColumnValue(2);
            ctx_.EntryColumn = 3;
            return Go::EditColumn;
        }
        l.LineStockNumber = text;
        // Emptied so that the flag shows afterwards what the look-up did. If it is still empty, it
        // gets its default and the edit ends; if it was filled, the cursor goes to the price for a
        // stock item found, otherwise to the description.
        l.LineTaxFlag.clear();
        LookUpLineStockNumber(ctx_);
        showColumnValue(2);
        if (l.LineTaxFlag.empty()) {
            DefaultLineTaxFlag(ctx_);
            return Go::FinishEdit;
        }
        ctx_.EntryColumn = ctx_.search.StockFoundFlag != 0 ? 4 : 3;
        return Go::EditColumn;
    }

    Go editDescription(InvoiceLine& l, const std::string& text) {
        // Padded to the 19 characters of the field, where the entry state stores the text as
        // typed.
        if (!text.empty()) l.LineDescription1 = frame::PadKey(text, 19);
        showColumnValue(3);
        ctx_.EntryColumn = 4;
        return Go::EditColumn;
    }

    Go editPrice(InvoiceLine& l, const std::string& text) {
        if (!text.empty()) {
            l.LineUnitPrice = frame::ReadSingle(text);
            ctx_.LineChanged = 1;
            // A price typed in the edit state becomes the list price too, and the discount and
            // price flag no longer apply. Otherwise the line would show a percentage that doesn't
            // fit its price.
            l.LineListPrice = l.LineUnitPrice;
            l.LineDiscountPercent = 0;
            l.LinePriceFlag = " ";
        }
        l.LineTotal = l.LineQuantity * l.LineUnitPrice;
        frame::NormalColours(ctx_);
        frame::PrintAt(ctx_, ctx_.LineRow + 2, 69, FormatWithTemplate("##,###.##", {l.LineTotal}));
        frame::PrintAt(ctx_, ctx_.LineRow + 2, 53,
                       FormatWithTemplate("##,###.##", {l.LineUnitPrice}));
        ctx_.EntryColumn = 5;
        return Go::EditColumn;
    }

    Go editTaxFlag(InvoiceLine& l, const std::string& text) {
        if (text.empty()) {
            // Enter keeps a flag that is already there; only a line without one takes the
            // invoice's tax option.
            if (l.LineTaxFlag.empty()) l.LineTaxFlag = ctx_.TaxOption;
        } else if (frame::IsYes(text)) {
            l.LineTaxFlag = "Y";
        } else if (frame::IsNo(text)) {
            l.LineTaxFlag = "N";
        } else {
            DefaultLineTaxFlag(ctx_);
        }
        showColumnValue(5);
        return Go::FinishEdit;
    }

    Go finishLineEdit() {
        if (ctx_.LineChanged == 1) {
            line().LineTotal = line().LineQuantity * line().LineUnitPrice;
            ctx_.LineChanged = 0;
        }
        // The sums are taken even when no quantity or price was typed, because the edit may have
        // changed the tax flag alone.
        SumTaxableAmounts(ctx_);
        ShowInvoiceLine(ctx_);
        ComputeTaxAndTotal(ctx_);
        return Go::AmountTenderedQuestion;
    }

    Go deleteInvoiceLine() {
        if (ctx_.CurrentLine != ctx_.LastLine) {
            for (int n = ctx_.CurrentLine; n <= ctx_.LastLine - 1; ++n)
                ctx_.InvoiceLines[n] = ctx_.InvoiceLines[n + 1];
            // line() must now mean the old last slot, since that is the one emptied below; its
            // former content has moved up by one.
            ctx_.CurrentLine = ctx_.LastLine;
        }
        --ctx_.LastLine;
        InvoiceLine& emptied = line();
        emptied = InvoiceLine{};
        ctx_.LastLineRecord = ctx_.LastLine + ctx_.LineRecordNumber - 1;
        ctx_.LineChanged = 0;
        SumTaxableAmounts(ctx_);
        ComputeTaxAndTotal(ctx_);
        ComputePageOfLine(ctx_);
        // Drawn even when the page stays the same, because the lines below the deleted one have
        // moved up.
        RedrawInvoicePage(ctx_);
        return Go::AmountTenderedQuestion;
    }

    // The customer window; F7, F8 or F9 there completes the sale at once.
    Go openCustomerWindow() {
        EditCustomer(ctx_);
        if (ctx_.CustomerChosen == 1) ApplyCustomerSaleType(ctx_);
        if (ctx_.WindowMode >= 1 && ctx_.WindowMode <= 3) {
            // Window modes 1, 2 and 3 become F7, F8 and F9, which relies on the three key codes
            // following one another.
            completeLetter_ = static_cast<char>(key::F7 + ctx_.WindowMode - 1);
            resumeAfterFailure_ = Go::Command;
            return Go::Complete;
        }
        // Starting again zeroes the tender and draws the screen anew after the window; an invoice
        // past its first state then goes on to its tender line.
        return Go::StartEntry;
    }

    Go complete() {
        switch (CompleteSale(ctx_, completeLetter_)) {
            case SaleOutcome::NextInvoice:
                ClearForNextInvoice(ctx_);
                return Go::StartEntry;
            case SaleOutcome::BackToMenu:
                return Go::Menu;
            case SaleOutcome::NotStored:
            default:
                // The open invoice stays to be completed again.
                RedrawInvoicePage(ctx_);
                // The cursor's row is computed again so that a return to the entry column reads at
                // the right place.
                ComputeLineInPage(ctx_);
                // Returns to where the completion was asked for: the entry column for F7 to F9
                // typed in a line, the commands otherwise.
                if (resumeAfterFailure_ == Go::EntryColumn) {
                    ShowEntryKeyHelp(ctx_);
                    return Go::EntryColumn;
                }
                ShowTenderLine(ctx_);
                return Go::Command;
        }
    }

    TillContext& ctx_;
    // The starting values are never used: each path to Go::Complete sets this member and the next
    // one first.
    char completeLetter_ = key::F7;
    Go resumeAfterFailure_ = Go::Command;
};

// Quantity, stock number, description, unit price, tax flag.
const InvoiceEntry::ColumnRules InvoiceEntry::kColumnRules[6] = {
    {},
    {Escape::AsEmpty, &InvoiceEntry::enterQuantity, Escape::EndEdit, &InvoiceEntry::editQuantity},
    {Escape::Back, &InvoiceEntry::enterStockNumber, Escape::EndEdit,
     &InvoiceEntry::editStockNumber},
    {Escape::Back, &InvoiceEntry::enterDescription, Escape::EndEdit,
     &InvoiceEntry::editDescription},
    {Escape::Back, &InvoiceEntry::enterPrice, Escape::EndEdit, &InvoiceEntry::editPrice},
    {Escape::Back, &InvoiceEntry::enterTaxFlag, Escape::Back, &InvoiceEntry::editTaxFlag},
};

// Arrows, End and the help work in all five columns. The other keys work only at the quantity and
// stock number, so later in the line they just read the column again.
const InvoiceEntry::KeyRule InvoiceEntry::kEntryKeys[] = {
    {key::Up, 1, 5, [](InvoiceEntry& e, char k) { return e.cursorMove(k, true); }},
    {key::Down, 1, 5, [](InvoiceEntry& e, char k) { return e.cursorMove(k, true); }},
    {key::Left, 1, 5, [](InvoiceEntry& e, char k) { return e.cursorMove(k, true); }},
    {key::Right, 1, 5, [](InvoiceEntry& e, char k) { return e.cursorMove(k, true); }},
    {key::End, 1, 5, [](InvoiceEntry& e, char) { return e.endKey(true); }},
    {key::F7, 1, 2, [](InvoiceEntry& e, char k) { return e.completeFromEntry(k); }},
    {key::F8, 1, 2, [](InvoiceEntry& e, char k) { return e.completeFromEntry(k); }},
    {key::F9, 1, 2, [](InvoiceEntry& e, char k) { return e.completeFromEntry(k); }},
    {key::CtrlPgDn, 1, 2,
     [](InvoiceEntry& e, char) {
         e.recomputeChangedLine();  // the line is left for the download
         DownloadScannerToInvoice(e.ctx_, false);
         return Go::TenderLine;
     }},
    {key::Ins, 1, 2,
     [](InvoiceEntry& e, char) {
         // The window is opened before a quantity was typed, so the line gets one here; from the
         // stock number column the quantity stays as it is.
         if (e.ctx_.EntryColumn == 1) e.line().LineQuantity = 1;
         if (OpenDepartmentWindow(e.ctx_))
             return e.ctx_.InvoiceState < 2 ? Go::FinishEntryLine : Go::FinishEdit;
         e.ctx_.EntryColumn = 2;
         return Go::EntryColumn;
     }},
    {key::AltF1, 1, 5,
     [](InvoiceEntry& e, char) {
         ShowHelp(e.ctx_);
         return Go::EntryColumn;
     }},
    {key::F1, 1, 2, [](InvoiceEntry&, char) { return Go::EndEntries; }},
    {key::F2, 1, 2, [](InvoiceEntry&, char) { return Go::Menu; }},
    {key::F4, 1, 2,
     [](InvoiceEntry& e, char) {
         // A chosen item finishes the line at once; without a choice the same column is read
         // again.
         return PickStockNumber(e.ctx_) ? Go::FinishEntryLine : Go::EntryColumn;
     }},
    {key::AltF4, 1, 2,
     [](InvoiceEntry& e, char) {
         return PickByDescription(e.ctx_) ? Go::FinishEntryLine : Go::EntryColumn;
     }},
    {key::F5, 1, 2,
     [](InvoiceEntry& e, char) {
         // Must be set before the call: PopCashDrawer then opens whatever the sale type is, and
         // clears the flag.
         e.ctx_.DrawerForced = 1;
         PopCashDrawer(e.ctx_);
         return Go::EntryColumn;
     }},
    {key::AltF6, 1, 2,
     [](InvoiceEntry& e, char) {
         ChangeTaxOption(e.ctx_);
         ShowEntryKeyHelp(e.ctx_);
         return Go::EntryColumn;
     }},
};

// Fewer keys than in the entry: F1 finishes the edit from any column, F2 works only at the
// quantity, Ins only at the stock number, and there is no direct completion.
const InvoiceEntry::KeyRule InvoiceEntry::kEditKeys[] = {
    {key::F1, 1, 5, [](InvoiceEntry&, char) { return Go::FinishEdit; }},
    {key::Up, 1, 5, [](InvoiceEntry& e, char k) { return e.cursorMove(k, false); }},
    {key::Down, 1, 5, [](InvoiceEntry& e, char k) { return e.cursorMove(k, false); }},
    {key::Left, 1, 5, [](InvoiceEntry& e, char k) { return e.cursorMove(k, false); }},
    {key::Right, 1, 5, [](InvoiceEntry& e, char k) { return e.cursorMove(k, false); }},
    {key::End, 1, 5, [](InvoiceEntry& e, char) { return e.endKey(false); }},
    {key::CtrlPgDn, 1, 2,
     [](InvoiceEntry& e, char) {
         // Stores the new total before the download, which may move away from this line. The
         // invoice is not summed here, unlike in the entry state.
         e.leaveChangedEditLine();
         DownloadScannerToInvoice(e.ctx_, true);
         return Go::TenderLine;
     }},
    {key::F2, 1, 1, [](InvoiceEntry&, char) { return Go::Menu; }},
    {key::Ins, 2, 2,
     [](InvoiceEntry& e, char) {
         // Nothing chosen: the same column again.
         return OpenDepartmentWindow(e.ctx_) ? Go::FinishEdit : Go::EditColumn;
     }},
};

Go InvoiceEntry::functionKey(std::span<const KeyRule> rules, char k, Go again) {
    const int column = ctx_.EntryColumn;
    // The first rule that fits both key and column acts. If none does, nothing has changed and the
    // caller's own state is repeated.
    for (const KeyRule& r : rules)
        if (r.key == k && column >= r.firstColumn && column <= r.lastColumn)
            return r.action(*this, k);
    return again;
}

Go InvoiceEntry::column(bool entry) {
    const int column = ctx_.EntryColumn;
    const Go again = entry ? Go::EntryColumn : Go::EditColumn;
    readColumn(column);
    // Function keys are dealt with before Esc and text, so they never reach the column's own rule.
    if (extended()) {
        const std::span<const KeyRule> keys =
            entry ? std::span<const KeyRule>(kEntryKeys) : std::span<const KeyRule>(kEditKeys);
        return functionKey(keys, letter(), again);
    }
    const ColumnRules& rules = kColumnRules[column];
    if (ctx_.field.EscapeFlag == 1) {
        switch (entry ? rules.entryEscape : rules.editEscape) {
            case Escape::AsEmpty:
                break;
            case Escape::Back:
                showColumnValue(column);
                // Can't lead to column 0, because in kColumnRules the first column has no Back
                // rule in either state.
                ctx_.EntryColumn = column - 1;
                return again;
            case Escape::EndEdit:
                return Go::FinishEdit;
        }
    }
    // A copy, so the rule keeps what was typed even if the field is used for another question
    // meanwhile.
    const std::string text = ctx_.field.FieldText;
    return (this->*(entry ? rules.entry : rules.edit))(line(), text);
}

void DrawFrame(TillContext& ctx, bool withLines) {
    frame::NormalColours(ctx);
    frame::ClearScreen(ctx);
    frame::HighlightColours(ctx);
    frame::PrintAt(ctx, 1, 1, kColumnTitles);
    frame::PrintAt(ctx, 2, 1, std::string(80, '\xCD'));
    frame::NormalColours(ctx);
    for (int i = 1; i <= kLinesPerPage; ++i) {
        // Row 1 of page 2 shows line kLinesPerPage + 1. On the last page n may pass
        // kMaxInvoiceLines, so it is tested before the line is read.
        const int n = kLinesPerPage * (ctx.ListPage - 1) + i;
        frame::PrintAt(ctx, i + 2, 1, FormatWithTemplate("### ", {n}));
        if (withLines && n <= ctx.LastLine && n <= kMaxInvoiceLines)
            frame::Print(ctx, InvoiceLineText(ctx.InvoiceLines[n]));
        else
            frame::Print(ctx, kEmptyLinePattern);
    }
    frame::PrintAt(ctx, 20, 1, "DISCOUNT:");
    frame::PrintAt(ctx, 21, 3, "TAXABLE");
    frame::PrintAt(ctx, 21, 24, "NON-TAX");
    frame::PrintAt(ctx, 21, 44, "TAX");
    frame::PrintAt(ctx, 21, 61, "TOTAL");
    frame::DrawScreenRule(ctx);
    ShowTaxRate(ctx);
    ShowSalesPersonLine(ctx);
    ShowTaxOption(ctx);
    ShowInvoiceTotals(ctx);
    ShowTenderLine(ctx);
    // Set once the page is on the screen; redrawPageIfChanged relies on it to tell whether a
    // redraw is needed.
    ctx.ShownListPage = ctx.ListPage;
}

void RedrawOnPageMove(TillContext& ctx) {
    // A new invoice still on its first line has nothing to list, so the page is drawn with empty
    // rows.
    if (ctx.CurrentLine > 1 || ctx.InvoiceState > 1)
        RedrawInvoicePage(ctx);
    else
        DrawInvoiceScreen(ctx);
}

bool AskSalesPerson(TillContext& ctx) {
    for (;;) {
        // Runs on every pass, so a refused number or a function key starts again with a fresh
        // header.
        ResetInvoiceHeader(ctx);
        ClearForNextInvoice(ctx);
        frame::NormalColours(ctx);
        frame::ClearScreen(ctx);
        frame::PrintAt(ctx, 3, 15, "\xC9" + std::string(27, '\xCD') + "\xBB");
        frame::PrintAt(ctx, 4, 15, "\xBA ENTER SALES PERSON NUMBER \xBA");
        frame::PrintAt(ctx, 5, 15, "\xC8" + std::string(27, '\xCD') + "\xBC");
        ShowSalesPeople(ctx);
        frame::ClearRow23(ctx);
        frame::Print(ctx, "ENTER SALES PERSON NUMBER ");
        ctx.field.FieldMaxLength = 2;
        InputFieldHighlighted(ctx);
        if (ctx.field.EscapeFlag) return false;
        if (ctx.field.ExtendedKeyFlag == 1) continue;
        const std::string answer = ctx.field.FieldText;
        const double v = answer.empty() ? ctx.CurrentSalesPerson : frame::ReadNumber(answer);
        // A number outside the sales people on file is refused, also when it is the
        // current one taken by an empty answer.
        if (v < 1 || v > ctx.settings.SalesPersonCount || v > 30 || !IsWhole(v)) continue;
        ctx.CurrentSalesPerson = static_cast<int>(v);
        // The header holds the number as text beside the numeric CurrentSalesPerson. An empty
        // answer has no text of its own, so the number is turned into text.
        ctx.InvoiceHeaderFields[1] =
            answer.empty() ? frame::NumberText(static_cast<int32_t>(ctx.CurrentSalesPerson))
                           : answer;
        frame::PrintAt(ctx, 6, 45, ctx.settings.SalesPersonNames[ctx.CurrentSalesPerson]);
        return true;
    }
}

}  // namespace

std::string InvoiceLineText(const InvoiceLine& l) {
    // The values must stand in the order of the fields in kLineTemplate, which ends with the
    // discount after the line total.
    return FormatWithTemplate(kLineTemplate, {l.LineQuantity, l.LineStockNumber, l.LineInStock,
                                              l.LineDescription1, l.LineUnitPrice, l.LinePriceFlag,
                                              l.LineTaxFlag, l.LineTotal, l.LineDiscountPercent});
}

void ResetInvoiceHeader(TillContext& ctx) {
    // Several fields repeat a context member as text, such as the sales person, the sale type and
    // the tax option, so both are set together. Field 2 is left alone: WriteNewInvoices puts the
    // invoice number there before this runs.
    auto& h = ctx.InvoiceHeaderFields;
    ctx.settings.TaxRates[0] = 0;
    h[0] = "1";
    ctx.InvoiceTaxRateNumber = 1;
    h[1] = "1";
    ctx.CurrentSalesPerson = 1;
    h[3] = "1";
    ctx.SaleTypeNumber = 1;
    h[4] = ctx.ProgramDate;
    for (int i = 5; i <= 8; ++i) h[i] = " ";
    h[10] = " ";
    h[11] = "Y";
    // A valid tax option carries over from the last invoice; anything else becomes "D".
    if (ctx.TaxOption != "Y" && ctx.TaxOption != "N" && ctx.TaxOption != "D") ctx.TaxOption = "D";
    h[12] = ctx.TaxOption;
    ctx.NewInvoiceTaxOption = ctx.TaxOption;
}

void ShowInvoiceLine(TillContext& ctx) {
    const int n = ctx.CurrentLine;
    if (n < 1 || n > kMaxInvoiceLines) return;
    const int row = n - kLinesPerPage * ctx.ListPage + kLinesPerPage;
    // A line on another page is not drawn. The row is computed from ListPage instead of LineRow,
    // which may not be up to date yet.
    if (row < 1 || row > kLinesPerPage) return;
    frame::NormalColours(ctx);
    frame::PrintAt(ctx, row + 2, 1, FormatWithTemplate("### ", {n}));
    frame::Print(ctx, InvoiceLineText(ctx.InvoiceLines[n]));
}

void DrawInvoiceScreen(TillContext& ctx) { DrawFrame(ctx, false); }
void RedrawInvoicePage(TillContext& ctx) { DrawFrame(ctx, true); }

void ShowSalesPeople(TillContext& ctx) {
    frame::NormalColours(ctx);
    frame::PrintAt(ctx, 4, 45, std::string(32, '\xDC'));
    for (int row = 5; row <= 20; ++row)
        frame::PrintAt(ctx, row, 45, "\xDB" + std::string(30, ' ') + "\xDB");
    frame::PrintAt(ctx, 21, 45, std::string(32, '\xDF'));
    frame::SwappedColours(ctx);
    frame::PrintAt(ctx, 5, 47, "        SALES PEOPLE        ");
    frame::NormalColours(ctx);
    const auto& names = ctx.settings.SalesPersonNames;
    // Two columns of 15: row 1 shows persons 1 and 16, row 15 shows 15 and 30. Unused numbers
    // appear with an empty name.
    for (int i = 1; i <= 15; ++i) {
        frame::PrintAt(ctx, i + 5, 47, FormatWithTemplate("## \\        \\", {i, names[i]}));
        frame::PrintAt(ctx, i + 5, 62,
                       FormatWithTemplate("## \\        \\", {i + 15, names[i + 15]}));
    }
}

void ShowSalesPersonLine(TillContext& ctx) {
    const int p = ctx.CurrentSalesPerson;
    // Without a valid sales person the row is left as it is, the invoice number included.
    if (p < 1 || p > ctx.settings.SalesPersonCount || p > 30) return;
    frame::SwappedColours(ctx);
    frame::PrintAt(
        ctx, 22, 19,
        FormatWithTemplate(" SALES PERSON \\          \\  INVOICE: \\    \\",
                           {ctx.settings.SalesPersonNames[p], ctx.InvoiceNumberTextValue}));
    frame::NormalColours(ctx);
}

void ShowEntryKeyHelp(TillContext& ctx) {
    frame::NormalColours(ctx);
    frame::ClearRow23(ctx);
    frame::Print(ctx, "ALT_F1 <HELP>, <ESC>, <END>, F1, F2, F4, F5, F7, F8, F9, ALT_F4");
    frame::ClearRow24(ctx);
    frame::Print(ctx, "CTRL_PGDN M3000 scanner");
}

void ShowCommandKeyHelp(TillContext& ctx) {
    frame::NormalColours(ctx);
    frame::ClearRow23(ctx);
    frame::Print(ctx, "ALT_F1 <HELP>, F2, F3, F4, F5, F6, F7, F8, F9, F10, CTL_F3, CTL_F4");
    frame::ClearRow24(ctx);
    frame::Print(ctx, "<PGUP><PGDN><HOME><END>, ALT_F2, ALT_F3, ALT_F4, ALT_F5, ALT_F6 ");
}

void ComputeLineInPage(TillContext& ctx) {
    // Gives 1 to kLinesPerPage only while ListPage is the page of CurrentLine; line kLinesPerPage
    // + 3 on page 2 gives row 3.
    ctx.LineRow = ctx.CurrentLine - kLinesPerPage * ctx.ListPage + kLinesPerPage;
}

void ComputePageOfLine(TillContext& ctx) {
    // Before the first line CurrentLine is 0, which counts as page 1. The division puts line
    // kLinesPerPage still on page 1 and the next one on page 2.
    const int line = ctx.CurrentLine < 1 ? 1 : ctx.CurrentLine;
    ctx.ListPage = (line - 1) / kLinesPerPage + 1;
}

void ShowNextListPage(TillContext& ctx) {
    // Stops when the next page would begin past the last possible line.
    if (kLinesPerPage * ctx.ListPage + 1 > kMaxInvoiceLines) return;
    ++ctx.ListPage;
    RedrawOnPageMove(ctx);
}

void ShowPreviousListPage(TillContext& ctx) {
    if (ctx.ListPage <= 1) return;
    --ctx.ListPage;
    RedrawOnPageMove(ctx);
}

void WriteNewInvoices(TillContext& ctx) {
    if (!GuardFeature(ctx, kWriteNewInvoicesFeature)) return;
    ctx.NextInvoiceNumber = ReadNextInvoiceNumber(ctx.files);
    ctx.InvoiceNumberTextValue = InvoiceNumberText(ctx.NextInvoiceNumber);
    ctx.InvoiceHeaderFields[2] = ctx.InvoiceNumberTextValue;
    // The record positions below come from the control data read here, so this call must precede
    // them.
    frame::ReadSalesControl(ctx);
    ctx.HeaderRecordNumber = ctx.salesControl.NextInvoiceRecord;
    ctx.LineRecordNumber = ctx.salesControl.NextLineRecord;
    ctx.InvoiceHeaderFields[4] = ctx.ProgramDate;
    // Esc at the sales person question leaves before any line is entered.
    if (!AskSalesPerson(ctx)) return;
    InvoiceEntry(ctx).run();
    frame::NormalColours(ctx);
}

}  // namespace tillslip

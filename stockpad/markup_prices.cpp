/*
 * Changes the costs and retail prices of selected stock items by typed factors and can print an
 * audit trail of old and new prices. RunMarkupPricing checks access, runs the screen until Esc and
 * then has the program's working figures read again. The screen loop fills in a selection and its
 * factors; processing walks the index, changes the matching items and carries the inventory totals
 * along in the same operation. Audit lines are collected in memory during the run and reach the
 * printer after the commit.
 */
#include "stockpad/markup_prices.h"

#include <cstdio>
#include <string>

#include "frame/calendar.h"
#include "frame/data/shared_files.h"
#include "frame/data/stock_index.h"
#include "frame/program.h"
#include "frame/store/data_store.h"
#include "frame/text/number_text.h"
#include "frame/text/print_template.h"
#include "frame/text/printed_line.h"
#include "frame/ui/error_handler.h"
#include "frame/ui/screen_frame.h"
#include "platform/runtime_error.h"
#include "stockpad/file_maintenance.h"
#include "stockpad/stock_form.h"

namespace stockpad {

namespace {

constexpr int kMarkupFeature = 7;
constexpr int kPrinterFile = 3;
// Compared with Audit::PrintedLines. Without search criteria a heading sets that counter to 7 and
// each item adds 3, so the 17th item finds 56 and starts a new page.
constexpr float kLinesPerPage = 55;

constexpr const char* kItemTemplate =
    "#### \\          \\ \\                \\ ##,### ###,###.## ###,###.## ###,###.##";
// Five blanks stand where kItemTemplate has the line number and its space, so the changed prices
// line up under the original ones.
constexpr const char* kChangedTemplate =
    "     \\          \\ \\                \\ ##,### ###,###.## ###,###.## ###,###.##";

bool Prefixed(const std::string& text, const std::string& prefix, int length) {
    // compare clamps both ranges to the text available, so a text shorter than the prefix does not
    // match: with length 3, AB1 matches AB100 but not AB. Upper and lower case differ.
    return text.compare(0, static_cast<size_t>(length), prefix, 0, static_cast<size_t>(length)) ==
           0;
}

// The run's audit trail, built while the run goes and printed after its commit.
struct Audit {
    // Points at the screen's own selection. It must be set before heading() runs, which reads it
    // without a test.
    MarkupSelection const* selection = nullptr;
    std::string time;
    std::vector<std::string> lines;
    // PageNumber carries on from one run to the next until F2 sets it back to 0; PrintedLines
    // starts again with each heading.
    float PageNumber = 0, PrintedLines = 0;
    int LineNumber = 0;

    void line(const std::string& text) { lines.push_back(text); }
    void heading() {
        PageNumber += 1;
        auto sink = [this](const std::string& l) { line(l); };
        frame::PrintedLine(sink).at(53).text("KANTELO").end();
        frame::PrintedLine(sink)
            .text(" " + time)
            .at(54)
            .text("AUDIT TRAIL FOR CHANGES")
            .at(100)
            .text("Page")
            .number(PageNumber)
            .end();
        frame::PrintedLine(sink).at(25).text("").end();
        PrintedLines = 3;
        const MarkupSelection& s = *selection;
        // Just the criteria in use are printed, one line each, so the counter after a heading lies
        // between 7 and 10.
        if (s.PrefixLength > 0) criterion("STOCK NUMBER PREFIX SEARCH ON ", s.PrefixText);
        if (s.DepartmentLength > 0) criterion("DEPARTMENT SEARCH ON          ", s.DepartmentText);
        if (s.VendorLength > 0) criterion("VENDOR NAME SEARCH ON         ", s.VendorText);
        line("FIRST LINE IS ORIGINAL PRICES - SECOND LINE IS CHANGED PRICES");
        line("LINE STOCK NO.    DESCRIPTION         QTY.    AVERAGE      LAST       RETAIL");
        line("                                    ON HAND    COST        COST       PRICE ");
        line(std::string(79, '='));
        line(" ");
        PrintedLines += 4;
    }
    void criterion(const char* label, const std::string& text) {
        line(label + text);
        PrintedLines += 1;
    }
    void item(const char* templ, std::initializer_list<frame::TemplateValue> values) {
        line(frame::FormatWithTemplate(templ, values));
    }
};

std::string TimeOfDay(StockpadContext& ctx) {
    const platform::DateTime now = frame::ComputerDate(ctx);
    char text[16];
    // The remainders keep each part to two digits, so the text is eight characters and fits the
    // buffer.
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", now.hour % 100, now.minute % 100,
                  now.second % 100);
    return text;
}

// Holds the selection, the audit and the inventory totals for as long as the screen is open, so
// choices stay in force from one run to the next. The totals are read on entry and on F2; between
// those, each run starts from the figures the last one left.
class MarkupScreen {
  public:
    explicit MarkupScreen(StockpadContext& ctx) : ctx_(ctx) {
        totals_ = frame::LoadInventoryTotals(ctx_.files);
    }

    void run() {
        drawScreen();
        frame::FieldState& f = ctx_.field;
        for (;;) {
            frame::NormalColours(ctx_);
            frame::ClearRow23(ctx_);
            frame::Print(ctx_,
                         "TYPE <F1> TO PROCESS CHANGES, <F2> RESET, <F10> TO TOGGLE HARD COPY "
                         "PRINTOUT");
            frame::ClearRow24(ctx_);
            frame::Print(ctx_, "ENTER LINE NUMBER TO CHANGE, OR <ESC> TO QUIT ");
            f.FieldMaxLength = 2;
            frame::InputField(ctx_);
            frame::ClearRow24(ctx_);
            if (f.EscapeFlag == 1) return;
            if (f.ExtendedKeyFlag == 1) {
                // Extended keys arrive as the character of their scan code: F1 is 59, a semicolon,
                // F2 is 60, a less-than sign, and F10 is 68, the letter D.
                if (f.ExtendedKeyLetter == ";") process();
                if (f.ExtendedKeyLetter == "<") reset();
                if (f.ExtendedKeyLetter == "D") {
                    s_.HardCopy = s_.HardCopy == 1 ? 0 : 1;
                    frame::Beep(ctx_);
                    showFields();
                }
                // A function key leaves no line number to read, so the prompt starts again.
                continue;
            }
            double n = 0;
            // Text that raises a runtime error when read as a number is ignored and the prompt
            // comes back.
            try {
                n = frame::ReadNumber(f.FieldText);
            } catch (const platform::RunTimeError&) {
                continue;
            }
            const int line = static_cast<int>(frame::RoundToInteger(n));
            if (line == 1) {
                // Choosing the whole file drops the three criteria too, so neither the screen nor
                // the audit heading shows one that no longer counts.
                s_.SelectAll = 1;
                s_.PrefixText.clear();
                s_.DepartmentText.clear();
                s_.VendorText.clear();
                s_.PrefixLength = s_.DepartmentLength = s_.VendorLength = 0;
            } else if (line == 2) {
                askCriterion("Enter stock number PREFIX, type <SPACE><ENTER> to de-select ", 12,
                             s_.PrefixText, s_.PrefixLength);
            } else if (line == 3) {
                askCriterion("Enter DEPARTMENT NAME, type <SPACE><ENTER> to de-select ", 12,
                             s_.DepartmentText, s_.DepartmentLength);
            } else if (line == 4) {
                askCriterion("Enter VENDOR NAME, type <SPACE><ENTER> to de-select ", 6,
                             s_.VendorText, s_.VendorLength);
            } else if (line >= 10 && line <= 13) {
                askFactor(line - 9);
            } else {
                continue;
            }
            showFields();
        }
    }

  private:
    void drawScreen() {
        frame::NormalColours(ctx_);
        frame::ClearScreen(ctx_);
        const std::string rule(78, '\xCD');
        const std::string empty = "\xBA" + std::string(78, ' ') + "\xBA";
        const std::string rows[] = {
            "\xC9" + rule + "\xBB",
            "\xBA                          SEARCH METHOD FOR MARKUP                            "
            "\xBA",
            "\xBA <1> ALL OF INVENTORY FILE                 <3> BY DEPARTMENT                  "
            "\xBA",
            "\xBA <2> BY STOCK NUMBER PREFIX                <4> BY VENDOR                      "
            "\xBA",
            "\xCC" + std::string(29, '\xCD') + "MARKUP SELECTIONS" + std::string(32, '\xCD') +
                "\xB9",
            empty,
            "\xBA <10> AVERAGE COST      BY PERCENTAGE                                         "
            "\xBA",
            "\xBA <11> LAST COST         BY PERCENTAGE                                         "
            "\xBA",
            "\xBA <12> RETAIL PRICE      BY PERCENTAGE                                         "
            "\xBA",
            "\xBA <13> RETAIL PRICE      BY PERCENTAGE OVER LAST COST                          "
            "\xBA",
            empty,
            empty,
            "\xC8" + rule + "\xBC",
        };
        // The order of the rows matters: showFields writes to fixed positions, with factors on
        // rows 7 to 10 and the hard copy state on row 12, so a row added above them means changing
        // those numbers.
        int row = 1;
        for (const std::string& text : rows) frame::PrintAt(ctx_, row++, 1, text);
        showFields();
    }

    void showFields() {
        frame::SwappedColours(ctx_);
        // Fixed widths let a new value cover the old one completely. The criteria fields are 12,
        // 12 and 6 characters wide, the same as the lengths askCriterion accepts for them.
        frame::PrintAt(ctx_, 3, 30, s_.SelectAll == 1 ? "  SELECTED  " : std::string(12, ' '));
        frame::PrintAt(ctx_, 4, 30, frame::FormatWithTemplate("\\          \\", {s_.PrefixText}));
        frame::PrintAt(ctx_, 3, 65,
                       frame::FormatWithTemplate("\\          \\", {s_.DepartmentText}));
        frame::PrintAt(ctx_, 4, 65, frame::FormatWithTemplate("\\    \\", {s_.VendorText}));
        for (int kind = 1; kind <= 4; ++kind)
            frame::PrintAt(ctx_, kind + 6, 60,
                           frame::FormatWithTemplate("###.####", {s_.MarkupFactors[kind]}));
        // Both texts are 22 characters long, so either one overwrites the other in full.
        frame::PrintAt(ctx_, 12, 29,
                       s_.HardCopy == 1 ? "  HARD COPY SELECTED  " : "HARD COPY NOT SELECTED");
        frame::NormalColours(ctx_);
    }

    void askCriterion(const char* prompt, int width, std::string& text, int& length) {
        frame::ClearRow23(ctx_);
        frame::Print(ctx_, prompt);
        ctx_.field.FieldMaxLength = static_cast<float>(width);
        frame::InputField(ctx_);
        const frame::FieldState& f = ctx_.field;
        // Esc, a function key or an empty entry keeps the criterion as it was.
        if (f.EscapeFlag == 1 || f.ExtendedKeyFlag == 1 || f.FieldText.empty()) return;
        text = f.FieldText;
        // A single space switches the criterion off through its length, since MarkupSelects skips
        // a criterion of length 0. SelectAll is left alone here.
        if (text == " ") {
            length = 0;
            return;
        }
        length = static_cast<int>(text.size());
        // MarkupSelects accepts an item on SelectAll before it looks at a criterion, so the flag
        // has to go for the new one to have an effect.
        s_.SelectAll = 0;
    }

    void askFactor(int kind) {
        frame::SwappedColours(ctx_);
        frame::PrintAt(ctx_, 21, 1, "A MARKUP OF 1.10 PERCENT ON $2.00 WOULD BECOME $2.20");
        frame::PrintAt(ctx_, 22, 1, "ENTER A VALUE OF ZERO (0) TO DISABLE A MARKUP");
        frame::NormalColours(ctx_);
        for (;;) {
            frame::ClearRow23(ctx_);
            frame::Print(ctx_, "ENTER PERCENTAGE MARKUP TO BE APPLIED TO YOUR SELECTION ");
            ctx_.field.FieldMaxLength = 7;
            frame::InputField(ctx_);
            const frame::FieldState& f = ctx_.field;
            // Leaves the loop rather than the method, so the hints on rows 21 and 22 are cleared
            // on this way out too.
            if (f.EscapeFlag == 1 || f.ExtendedKeyFlag == 1 || f.FieldText.empty()) break;
            float value = 0;
            // An entry that cannot be taken as a number is asked for again and the old factor
            // stays.
            if (!ReadTypedNumber(ctx_, f.FieldText, value)) continue;
            s_.MarkupFactors[kind] = value;
            break;
        }
        frame::ClearRow21(ctx_);
        frame::PrintAt(ctx_, 22, 1, std::string(80, ' '));
    }

    void reset() {
        // Clears the criteria, the factors and the choices together, then reads the totals from
        // the file again in place of the figures held here.
        s_ = MarkupSelection{};
        audit_.PageNumber = 0;
        totals_ = frame::LoadInventoryTotals(ctx_.files);
        drawScreen();
    }

    // One run over the live items as one operation; the audit printed after its commit.
    void process() {
        MarkupChanges run;
        // The run works on its own copy of the totals; totals_ takes the new figures after the
        // loop.
        run.TotalInventoryCost = totals_.TotalInventoryCost;
        run.TotalRetailValue = totals_.TotalRetailValue;
        audit_.selection = &s_;
        audit_.time = TimeOfDay(ctx_);
        audit_.lines.clear();
        const bool hardCopy = s_.HardCopy == 1;
        if (hardCopy) audit_.heading();
        frame::ClearRow23(ctx_);
        frame::Print(ctx_, "********* TYPE </> TO TERMINATE PRINTING ********");
        frame::StockState& state = ctx_.stockState;
        // A reference into the stock variables: unpacking a record refreshes it, and the prices
        // changed through it are the ones WriteStockRecord is called to store.
        frame::StockRecord& item = state.stock;
        {
            // The item records and the totals belong to one operation, and commit comes last, so
            // an error on the way leaves it uncommitted.
            frame::Operation operation(ctx_.files);
            bool stop = false;
            const frame::RecordIndex& index = ctx_.stockIndex;
            for (int32_t p = 1; p < index.NextRecordNumber && !stop; ++p) {
                // A negative entry is a terminated item and is not a usable record number.
                if (index.entries[p] < 0) continue;
                state.StockRecordNumber = index.entries[p];
                frame::ReadStockNumber(ctx_);
                frame::UnpackStockNumber(ctx_);
                frame::ReadStockRecord(ctx_);
                frame::UnpackStockRecord(ctx_);
                if (!MarkupSelects(s_, state.StockNumber, item)) continue;
                if (hardCopy)
                    audit_.item(kItemTemplate, {++audit_.LineNumber, state.StockNumber,
                                                item.Description1, item.QuantityOnHand,
                                                item.AverageCost, item.LastCost, item.RetailPrice});
                if (hardCopy) audit_.PrintedLines += 1;
                for (int kind = 1; kind <= 4; ++kind) {
                    const float factor = s_.MarkupFactors[kind];
                    // Zero means the markup is disabled, so neither the price nor the record is
                    // touched.
                    if (factor == 0) continue;
                    ApplyMarkupKind(kind, factor, item, run);
                    frame::WriteStockRecord(ctx_);
                    if (hardCopy && audit_.PrintedLines >= kLinesPerPage) {
                        audit_.line("\x0C");
                        audit_.heading();
                    }
                    // The flag is tested by the item loop, so the current item still gets its
                    // remaining factors. The totals are saved and the operation committed after a
                    // stop as well, which keeps the items already changed.
                    if (ctx_.con.pollKey() == "/") stop = true;
                }
                if (hardCopy) {
                    audit_.item(kChangedTemplate,
                                {state.StockNumber, item.Description1, item.QuantityOnHand,
                                 item.AverageCost, item.LastCost, item.RetailPrice});
                    audit_.line("");
                    audit_.PrintedLines += 2;
                }
            }
            totals_.TotalInventoryCost = run.TotalInventoryCost;
            totals_.TotalRetailValue = run.TotalRetailValue;
            frame::SaveInventoryTotals(ctx_.files, totals_);
            operation.commit();
        }
        if (hardCopy) {
            audit_.line("");
            audit_.item("TOTAL CHANGE IN AVERAGE COST            $###,###.##",
                        {run.AverageCostChange});
            audit_.item("TOTAL CHANGE IN RETAIL                  $###,###.##", {run.RetailChange});
            audit_.line("\x0C");
            // The commit is already done, so a printer error from here on does not take back the
            // prices.
            ctx_.files.openDevice(kPrinterFile, "LPT1:");
            // Closes the printer file when the block ends, also if a line fails to print.
            frame::CloseOnExit closer{ctx_.files, kPrinterFile};
            for (const std::string& l : audit_.lines)
                frame::PrinterWrite(ctx_, kPrinterFile, frame::PrinterLine(l));
        }
        drawScreen();
    }

    StockpadContext& ctx_;
    MarkupSelection s_;
    Audit audit_;
    frame::InventoryTotalsRecord totals_;
};

}  // namespace

bool MarkupSelects(const MarkupSelection& s, const std::string& stockNumber,
                   const frame::StockRecord& item) {
    // The criteria below combine, so an item must pass each one in use. With SelectAll off and all
    // three lengths 0 there is nothing to fail and the item is selected.
    if (s.SelectAll == 1) return true;
    if (s.PrefixLength > 0 && !Prefixed(stockNumber, s.PrefixText, s.PrefixLength)) return false;
    if (s.DepartmentLength > 0 &&
        !Prefixed(item.DepartmentName, s.DepartmentText, s.DepartmentLength))
        return false;
    if (s.VendorLength > 0 && !Prefixed(item.VendorName, s.VendorText, s.VendorLength))
        return false;
    return true;
}

void ApplyMarkupKind(int kind, float factor, frame::StockRecord& item, MarkupChanges& c) {
    const float q = item.QuantityOnHand;
    switch (kind) {
        case 1: {
            // The item's old value is taken out of the totals before the price changes and its new
            // value put in afterwards. With 10 on hand and a cost going from 2.00 to 2.20, 20 goes
            // out and 22 comes in, so both the total and the change rise by 2.
            const float before = q * item.AverageCost;
            c.TotalInventoryCost -= before;
            c.AverageCostChange -= before;
            item.AverageCost = frame::ComputeRetailPrice(item.AverageCost, factor);
            const float after = q * item.AverageCost;
            c.TotalInventoryCost += after;
            c.AverageCostChange += after;
            return;
        }
        case 2:
            // The totals hold average cost and retail value, so a new last cost leaves them as
            // they are.
            item.LastCost = frame::ComputeRetailPrice(item.LastCost, factor);
            return;
        case 3:
        case 4: {
            const float before = q * item.RetailPrice;
            c.TotalRetailValue -= before;
            c.RetailChange -= before;
            item.RetailPrice =
                frame::ComputeRetailPrice(kind == 3 ? item.RetailPrice : item.LastCost, factor);
            const float after = q * item.RetailPrice;
            c.TotalRetailValue += after;
            c.RetailChange += after;
            return;
        }
        default:
            return;
    }
}

void RunMarkupPricing(StockpadContext& ctx) {
    if (!frame::CheckFeatureAccess(ctx, kMarkupFeature)) return;
    // The screen is built inside the call, so the totals read by its constructor come under the
    // same handling as the run.
    frame::ResumeAfterModuleCall(ctx, [&] { MarkupScreen(ctx).run(); });
    // Reached after the screen is left, because a run may have rewritten the stock records and the
    // totals.
    ReloadWorkingFigures(ctx);
}

}  // namespace stockpad

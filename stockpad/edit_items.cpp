/*
 * Runs the edit screen for stock items as a small state machine. EditStockNumbers passes control
 * between a find step, which makes an item current by number, browser or description search, and
 * an options step, which edits, deletes or steps from that item; each step returns the one to run
 * next. The current item lives in the context as an index position, a record number and the
 * unpacked record, and these must agree. Changes to stock and totals are written inside
 * CommitStockChange.
 */
#include "stockpad/edit_items.h"

#include <cstdlib>
#include <string>

#include "frame/data/shared_files.h"
#include "frame/data/stock_files.h"
#include "frame/data/stock_index.h"
#include "frame/program.h"
#include "frame/text/number_text.h"
#include "frame/ui/field_keys.h"
#include "frame/ui/prompts.h"
#include "frame/ui/screen_frame.h"
#include "platform/runtime_error.h"
#include "stockpad/index_routines.h"
#include "stockpad/stock_browser.h"
#include "stockpad/stock_change.h"
#include "stockpad/stock_form.h"
#include "stockpad/stock_windows.h"

namespace stockpad {

namespace {

// The screen as a whole needs feature 5; deleting and changing are checked again when chosen, and
// a refusal there returns to the options.
constexpr int kEditFeature = 5;
constexpr int kDeleteFeature = 3;
constexpr int kChangeFeature = 4;

const char* const kDuplicateMessage =
    "DUPLICATE ENTRY - STOCK NUMBER ALREADY IN FILE - PRESS <ENTER> TO RESTART ";
const char* const kIndexFullMessage =
    "STOCK INDEX FULL - 20,000 STOCK NUMBERS IN FILE - PRESS <RETURN> TO RESTART ";

// Where the action goes next.
enum class Next { Find, Options, End };

bool Extended(const frame::FieldState& f, char letter) { return frame::EndedByKey(f, letter); }

bool LiveAtCurrent(StockpadContext& ctx) {
    const int32_t p = ctx.search.IndexPosition;
    const frame::RecordIndex& index = ctx.stockIndex;
    // A positive entry is the record number of a live item. After a delete the position may still
    // be in range without being live, so callers test this before they change anything.
    return p >= 1 && p < index.NextRecordNumber && index.entries[p] > 0;
}

// The item at a live position becomes current and is shown.
void ShowItemAt(StockpadContext& ctx, int32_t position) {
    // Position and record number are set together before the read. The position must be live,
    // because its entry is used as the record number unchecked.
    ctx.search.IndexPosition = position;
    ctx.stockState.StockRecordNumber = ctx.stockIndex.entries[position];
    ReadStockByIndex(ctx);
}

void ShowRow21Message(StockpadContext& ctx, const char* message) {
    frame::Beep(ctx);
    frame::ClearRow21(ctx);
    frame::Print(ctx, message);
    frame::WaitForKeyField(ctx);
    frame::ClearRow21(ctx);
}

void ShowFindPrompt(StockpadContext& ctx) {
    frame::ClearRow23(ctx);
    frame::HighlightColours(ctx);
    frame::PrintAt(ctx, 23, 5, " <F10> to browse ");
    frame::PrintAt(ctx, 23, 25, " <INS> for description search ");
    frame::PrintAt(ctx, 23, 57, " <ESC> to exit ");
    frame::NormalColours(ctx);
    frame::ClearRow24(ctx);
    frame::Print(ctx, "ENTER STOCK NUMBER  ");
}

Next OpenBrowser(StockpadContext& ctx, int asksForKey) {
    // 1 when the browser is opened by F10, 0 when a typed number was not found. Leaving the
    // browser without a pick ends the whole edit action.
    ctx.BrowseAsksForKey = asksForKey;
    return BrowseStockNumbers(ctx) == BrowseResult::Picked ? Next::Options : Next::End;
}

// The description search over the live items from the first position.
Next SearchDescriptions(StockpadContext& ctx) {
    frame::FieldState& f = ctx.field;
    std::string text;
    for (;;) {
        frame::NormalColours(ctx);
        frame::ClearRow23(ctx);
        frame::Print(ctx, "Search is performed from beginning to end on both description lines.");
        frame::ClearRow24(ctx);
        frame::Print(ctx, "Enter DESCRIPTION (Type <ESC> to restart) ----> ");
        f.FieldMaxLength = 19;
        frame::InputField(ctx);
        if (f.EscapeFlag == 1) return Next::Find;
        // Enter on an empty field or a function key asks again, so the search below has text to
        // look for.
        if (f.ExtendedKeyFlag == 1 || f.FieldText.empty()) continue;
        text = f.FieldText;
        break;
    }
    // Kept because a search without a match has to return to the item that was current.
    const int32_t startPosition = ctx.search.IndexPosition;
    const bool hadItem = LiveAtCurrent(ctx);
    int32_t lastMatch = 0;
    ShowStopSearchHint(ctx);
    frame::ClearRow23(ctx);
    frame::Print(ctx, "******** TYPE </> KEY TO TERMINATE SEARCH ********");
    frame::StockState& state = ctx.stockState;
    for (int32_t p = 1; p < ctx.stockIndex.NextRecordNumber; ++p) {
        // The keyboard is polled once per index position, so a long search can be broken off; that
        // leads back to the find prompt.
        if (ctx.con.pollKey() == "/") return Next::Find;
        const int32_t entry = ctx.stockIndex.entries[p];
        if (entry < 0) continue;
        state.StockRecordNumber = entry;
        // Each read replaces the record in the shared state, even for items that do not match, so
        // the search must show an item again when it ends.
        frame::ReadStockRecord(ctx);
        frame::UnpackStockRecord(ctx);
        int line = 0;
        if (frame::PadKey(state.stock.Description1, 19).find(text) != std::string::npos)
            line = 1;
        else if (frame::PadKey(state.stock.Description2, 19).find(text) != std::string::npos)
            line = 2;
        if (line == 0) continue;
        // Remembered for the end of the search, where the last match is shown again after later
        // records have been read over it.
        lastMatch = p;
        ShowItemAt(ctx, p);
        frame::ClearRow23(ctx);
        frame::Print(ctx, line == 1 ? "MATCH FOUND ON LINE 1. Type <F1> to continue search, any "
                                      "other key to stop "
                                    : "MATCH FOUND ON LINE 2. Type <F1> to continue search, any "
                                      "other key to stop ");
        f.FieldMaxLength = 2;
        frame::InputField(ctx);
        // F1 goes on with the next position; any other answer, Esc included, stops with the match
        // as the current item.
        if (!Extended(f, frame::keys::F1)) return Next::Options;
        frame::ClearRow23(ctx);
        frame::Print(ctx, "******** TYPE </> KEY TO TERMINATE SEARCH ********");
    }
    frame::Beep(ctx);
    ClearFormRow20(ctx);
    frame::Print(ctx, lastMatch == 0
                          ? "ITEM NOT IN LISTING"
                          : "NO OTHER SEARCH RECORDS FOUND.  LAST ONE FOUND IS DISPLAYED ");
    // Three endings: the last match is shown, or the item that was current before, or, if there
    // was no live item, only the position is put back because there is no record to read.
    if (lastMatch != 0) {
        ShowItemAt(ctx, lastMatch);
    } else if (hadItem) {
        ShowItemAt(ctx, startPosition);
    } else {
        ctx.search.IndexPosition = startPosition;
    }
    return Next::Options;
}

Next FindStockOrDescription(StockpadContext& ctx) {
    frame::FieldState& f = ctx.field;
    for (;;) {
        frame::NormalColours(ctx);
        ShowFindPrompt(ctx);
        f.FieldMaxLength = 12;
        frame::InputField(ctx);
        if (f.EscapeFlag == 1) return Next::End;
        if (Extended(f, frame::keys::F10)) return OpenBrowser(ctx, 1);
        if (Extended(f, frame::keys::Ins)) {
            const Next next = SearchDescriptions(ctx);
            // A search that was broken off only redraws the find prompt here, without going back
            // to the main loop.
            if (next == Next::Find) continue;
            return next;
        }
        if (f.ExtendedKeyFlag == 1) continue;
        frame::ClearRow23(ctx);
        frame::ClearRow24(ctx);
        const std::string typed = f.FieldText;
        // An empty number or one that starts with a blank is not looked up; the prompt simply
        // returns.
        if (typed.empty() || typed[0] == ' ') continue;
        // The key has to be set first, as the lookup and, when nothing is found, the browser work
        // from the context.
        ctx.search.StockNumberKey = typed;
        ClearFormRow20(ctx);
        frame::FindStockNumber(ctx);
        if (ctx.search.StockFoundFlag == 0) return OpenBrowser(ctx, 0);
        ShowStockRecord(ctx);
        return Next::Options;
    }
}

// Next and previous: the nearest live item in that direction, or a beep.
Next StepToNeighbour(StockpadContext& ctx, int direction) {
    const frame::RecordIndex& index = ctx.stockIndex;
    // The direction is 1 or -1 and dead entries are passed over. With entries 12, -7, 9 at
    // positions 4, 5, 6, a step forward from 4 lands on 6.
    for (int32_t p = ctx.search.IndexPosition + direction; p >= 1 && p < index.NextRecordNumber;
         p += direction) {
        if (index.entries[p] > 0) {
            ShowItemAt(ctx, p);
            return Next::Options;
        }
    }
    frame::Beep(ctx);
    // Without a neighbour the current item stays, but if it has been deleted there is nothing to
    // offer options on, so a new search begins.
    return LiveAtCurrent(ctx) ? Next::Options : Next::Find;
}

Next DeleteItem(StockpadContext& ctx) {
    if (!frame::CheckFeatureAccess(ctx, kDeleteFeature)) return Next::Options;
    frame::FieldState& f = ctx.field;
    for (;;) {
        frame::NormalColours(ctx);
        frame::ClearRow23(ctx);
        frame::Print(ctx, "TYPE <ESC> TO EXIT ** <Y> TO DELETE STOCK NO. " +
                              ctx.search.StockNumberKey + "  ");
        frame::WaitForKeyField(ctx);
        // Esc here leads to the find prompt and not back to the options; an answer other than yes
        // repeats the question.
        if (f.EscapeFlag == 1) return Next::Find;
        if (frame::IsYes(f.FieldText)) break;
    }
    ClearFormRow20(ctx);
    frame::Print(ctx, "  ** DELETING ** " + ctx.search.StockNumberKey);
    const int32_t position = ctx.search.IndexPosition;
    // Ending the stock number and taking the item out of the totals belong to one change, so they
    // go into one commit with both flags set.
    CommitStockChange(ctx, [&] {
        TerminateStockNumber(ctx, position);
        frame::RemoveItemFromInventoryTotals(ctx);
        ctx.indexChanged = true;
        ctx.totalsChanged = true;
    });
    // The position now holds no live item. The options that need one test LiveAtCurrent first,
    // while next and previous still step from here.
    return Next::Options;
}

Next AdjustQuantity(StockpadContext& ctx) {
    if (!frame::CheckFeatureAccess(ctx, kChangeFeature)) return Next::Options;
    frame::FieldState& f = ctx.field;
    float change = 0;
    for (;;) {
        frame::NormalColours(ctx);
        frame::ClearRow23(ctx);
        frame::Print(ctx, "ENTER + OR - AND CHANGE IN QUANTITY ---> ");
        f.FieldMaxLength = 5;
        frame::InputField(ctx);
        if (f.EscapeFlag == 1) return Next::Options;
        if (f.ExtendedKeyFlag == 1) continue;
        // A number too large for a float gives false and a beep, and the question is asked again.
        if (ReadQuantityChange(f.FieldText, change)) break;
        frame::Beep(ctx);
    }
    frame::StockRecord& s = ctx.stockState.stock;
    CommitStockChange(ctx, [&] {
        // The totals move by the change alone. With average cost 2.50, retail price 4.00 and a
        // change of -3, the cost total falls by 7.50 and the retail total by 12.00.
        s.QuantityOnHand += change;
        ctx.totals.TotalInventoryCost += s.AverageCost * change;
        ctx.totals.TotalRetailValue += s.RetailPrice * change;
        frame::WriteStockRecord(ctx);
        ctx.totalsChanged = true;
    });
    // The figures are redrawn only after the commit has returned, so a change that threw is not
    // shown as done.
    ShowFormFigures(ctx);
    return Next::Options;
}

// Line 0: a new number for the current item.
void ChangeNumber(StockpadContext& ctx) {
    frame::FieldState& f = ctx.field;
    const int32_t savedPosition = ctx.search.IndexPosition;
    const std::string savedKey = ctx.search.StockNumberKey;
    // Looking up the new number works through the same key and position as the current item, so
    // the three fields that identify the item are put back after each lookup.
    auto restore = [&] {
        ctx.search.IndexPosition = savedPosition;
        ctx.search.StockNumberKey = savedKey;
        ctx.stockState.StockRecordNumber = ctx.stockIndex.entries[savedPosition];
    };
    for (;;) {
        frame::NormalColours(ctx);
        frame::ClearRow23(ctx);
        frame::Print(ctx, "STOCK NUMBER SELECTED FOR CHANGE.  ENTER NEW NUMBER ");
        f.FieldMaxLength = 12;
        frame::InputField(ctx);
        if (f.EscapeFlag == 1) {
            restore();
            // The record is read again so that the form shows the item under its old number.
            ReadStockByIndex(ctx);
            return;
        }
        if (f.ExtendedKeyFlag == 1) continue;
        const std::string typed = f.FieldText;
        if (typed.empty() || typed[0] == ' ') {
            frame::Beep(ctx);
            continue;
        }
        ctx.search.StockNumberKey = typed;
        frame::FindStockNumber(ctx);
        const bool live = ctx.search.StockFoundFlag != 0;
        // Done before the result is acted on: the change below and the next round of the loop both
        // need the old item as the current one.
        restore();
        if (live) {
            ShowRow21Message(ctx, kDuplicateMessage);
            continue;
        }
        // False means that the index has no room for another number; the item is then read again
        // and keeps its old one.
        if (!ChangeStockNumber(ctx, savedPosition, typed)) {
            ShowRow21Message(ctx, kIndexFullMessage);
            ReadStockByIndex(ctx);
            return;
        }
        ReadStockByIndex(ctx);
        return;
    }
}

// E: lines edited one at a time, each with its share of the totals taken out and put
// back around it, until Esc.
Next EditLines(StockpadContext& ctx) {
    if (!frame::CheckFeatureAccess(ctx, kChangeFeature)) return Next::Options;
    frame::FieldState& f = ctx.field;
    for (;;) {
        frame::NormalColours(ctx);
        frame::ClearRow23(ctx);
        frame::Print(ctx, "Enter line number to change, <ESC> exit edit mode ");
        frame::WaitForKeyField(ctx);
        if (f.EscapeFlag == 1) {
            // Leaving by Esc writes the totals at once, and the flag is cleared because nothing is
            // then left to save.
            frame::SaveInventoryTotals(ctx);
            ctx.totalsChanged = false;
            return Next::Options;
        }
        // A function key or anything but a single character leaves the line editor for the
        // options.
        if (f.ExtendedKeyFlag == 1 || f.FieldText.size() != 1) return Next::Options;
        if (f.FieldText == "0") {
            ChangeNumber(ctx);
            return Next::Options;
        }
        const int line = FormLineOfKey(f.FieldText[0]);
        if (line < 1) return Next::Options;
        frame::ClearRow23(ctx);
        frame::Print(ctx, "Use UP-arrow and DN-arrow keys to move to different lines");
        // A full copy of the totals, kept so that a commit that fails can be undone in memory.
        const frame::InventoryTotalsRecord before = ctx.totals;
        // The old share must come out before the edit overwrites the values it is worked out from.
        // An item that counts 20 before the edit and 30 after it raises the total by 10.
        frame::RemoveItemFromInventoryTotals(ctx);
        ctx.FormLine = line;
        // The finishing step runs only for a line that ended as Done; the share goes back into the
        // totals in either case.
        if (EditStockFormLine(ctx) == FormLineResult::Done) FinishFormLine(ctx);
        frame::AddItemToInventoryTotals(ctx);
        try {
            CommitStockChange(ctx, [&] {
                frame::WriteStockRecord(ctx);
                ctx.totalsChanged = true;
            });
        } catch (...) {
            // Only the totals are put back; the error then goes on to the caller.
            ctx.totals = before;
            throw;
        }
        ShowFormFigures(ctx);
    }
}

// F1: the last cost, and with it the item's share of the cost on order, which the
// totals carry as on order x last cost.
void ChangeLastCost(StockpadContext& ctx) {
    // An item that is no longer live has no share in the totals, so its record is written without
    // touching them.
    if (!LiveAtCurrent(ctx)) {
        EditLastCost(ctx);
        frame::WriteStockRecord(ctx);
        return;
    }
    const frame::InventoryTotalsRecord before = ctx.totals;
    // Taken out with the old last cost and added back with the new one, so the edit must stay
    // between the two calls.
    frame::RemoveItemFromInventoryTotals(ctx);
    EditLastCost(ctx);
    frame::AddItemToInventoryTotals(ctx);
    try {
        CommitStockChange(ctx, [&] {
            frame::WriteStockRecord(ctx);
            ctx.totalsChanged = true;
        });
    } catch (...) {
        // If the record could not be committed, the totals must not keep the new cost.
        ctx.totals = before;
        throw;
    }
}

// The options on the current item until Esc ends the action or a new search begins.
Next StockRecordOptions(StockpadContext& ctx) {
    frame::FieldState& f = ctx.field;
    for (;;) {
        frame::NormalColours(ctx);
        frame::ClearRow24(ctx);
        frame::HighlightColours(ctx);
        frame::PrintAt(ctx, 24, 5, " <F1> EDIT LAST COST ");
        frame::PrintAt(ctx, 24, 30, " <F2> EDIT VENDOR LIST ");
        frame::PrintAt(ctx, 24, 57, " <F3> EDIT HISTORY ");
        frame::NormalColours(ctx);
        frame::PrintAt(
            ctx, 21, 1,
            "OPT: (E)DIT, (S)EARCH, (PGdn) NEXT, (PGup) LAST, (DEL) DELETE, (A)DJ QUANTITY ");
        frame::ClearRow23(ctx);
        frame::Print(ctx, "SELECTION:  ");
        frame::WaitForKeyField(ctx);
        if (f.EscapeFlag == 1) return Next::End;
        Next next = Next::Options;
        if (f.ExtendedKeyFlag == 1) {
            // PC scan codes read as characters: "S" is Del, "Q" PgDn, "I" PgUp, and ";", "<" and
            // "=" are F1, F2 and F3. Other extended keys only redraw the options.
            const std::string k = f.ExtendedKeyLetter;
            if (k == "S") {  // DEL
                if (LiveAtCurrent(ctx)) next = DeleteItem(ctx);
            } else if (k == "Q") {
                next = StepToNeighbour(ctx, 1);
            } else if (k == "I") {
                next = StepToNeighbour(ctx, -1);
            } else if (k == ";") {
                ChangeLastCost(ctx);
            } else if (k == "<") {
                RunVendorListWindow(ctx);
            } else if (k == "=") {
                EditSalesHistory(ctx);
            }
        } else {
            ClearFormRow20(ctx);
            frame::ClearRow21(ctx);
            const std::string& t = f.FieldText;
            if (t == "S" || t == "s") return Next::Find;
            if ((t == "E" || t == "e") && LiveAtCurrent(ctx)) next = EditLines(ctx);
            if ((t == "A" || t == "a") && LiveAtCurrent(ctx)) next = AdjustQuantity(ctx);
        }
        // Options means to stay on this item, so the loop goes round; anything else is handed to
        // the main loop.
        if (next != Next::Options) return next;
    }
}

}  // namespace

bool ReadQuantityChange(const std::string& text, float& change) {
    try {
        // If the text does not fit, the assignment never happens and change keeps its old value.
        change = frame::ReadSingle(text);
        return true;
    } catch (const platform::RunTimeError& error) {
        // Only an overflow is turned into a plain false; other run-time errors go on to the
        // caller.
        if (error.code() != platform::err::Overflow) throw;
        return false;
    }
}

void EditStockNumbers(StockpadContext& ctx) {
    if (!frame::CheckFeatureAccess(ctx, kEditFeature)) return;
    // The form's mode is set before anything is drawn, so the screen starts in edit mode with no
    // line under correction.
    ctx.FormMode = 1;
    ctx.CorrectingLine = 0;
    auto drawForm = [&] {
        frame::NormalColours(ctx);
        frame::DrawScreenFrame(ctx);
        DrawEditModeTitle(ctx);
        frame::PrintAt(ctx, 21, 1, "PRESS <ESC> TO EXIT TO MASTER MENU      ");
    };
    drawForm();
    Next next = Next::Find;
    // The only way out of this loop is End; an error thrown by a step passes straight through it.
    for (;;) {
        switch (next) {
            case Next::End:
                return;
            case Next::Find:
                next = FindStockOrDescription(ctx);
                break;
            case Next::Options:
                next = StockRecordOptions(ctx);
                break;
        }
    }
}

}  // namespace stockpad

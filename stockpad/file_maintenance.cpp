/*
 * Runs the period-closing menu: bulk resets over the whole stock file, each behind its own
 * confirmation. The options that work on stock records load them one at a time into
 * ctx.stockState, so the helpers that set StockRecordNumber all share one current record. Some
 * options write as they walk, and a few of these can be stopped part way; month closing, the
 * quantity resets and the purge are each grouped as one operation. RunFileMaintenance is the
 * guarded way in, and it reloads the index, totals and sales figures afterwards because month
 * closing writes files without updating the copies in ctx.
 */
#include "stockpad/file_maintenance.h"

#include <cstdlib>
#include <string>
#include <string_view>

#include "frame/confirmation.h"
#include "frame/data/shared_files.h"
#include "frame/data/stock_files.h"
#include "frame/data/stock_index.h"
#include "frame/program.h"
#include "frame/store/data_store.h"
#include "frame/text/number_text.h"
#include "frame/text/print_template.h"
#include "frame/ui/error_handler.h"
#include "frame/ui/screen_frame.h"
#include "platform/runtime_error.h"
#include "stockpad/history_file.h"
#include "stockpad/stock_change.h"
#include "stockpad/vendor_file.h"
#include "tillslip/invoice_files.h"

namespace stockpad {

namespace {

constexpr int kMaintenanceFeature = 8;
// The file number on which CloseMonth empties the two sales files; ReloadWorkingFigures closes it
// after a failed load.
constexpr int kSequentialFile = 3;

// DrawMenu prints these in order from row 3, while the keys are matched separately in
// ClosingPeriodProcessing, so the two must be changed together.
const char* const kMenuLines[] = {
    " <1> = ERASE SALE PRICES",
    " <2> = CLOSE MONTH - Erases sales files, not inventory files.",
    " <3> = RESET MONTH TO DATE QUANTITIES SOLD TO ZERO on all stock numbers",
    " <4> = RESET YEAR TO DATE QUANTITIES SOLD TO ZERO on all stock numbers",
    " <5> = RESET UNPOSTED QUANTITIES SOLD TO ZERO on sales items not posted",
    " <6> = RESET NEGATIVE QUANTITIES ON HAND TO ZERO",
    " <7> = RESET ALL QUANTITIES ON HAND TO ZERO",
    " <8> = RESET ALL QUANTITIES ON ORDER TO ZERO",
    " <9> = DELETE STOCK NUMBERS WITH ZERO QUANTITIES ON HAND",
    " <A> = ERASE SIX VENDORS ON EACH STOCK NUMBERS",
    " <B> = RESET 12-MONTH SALES HISTORY FILE TO ZERO on all stock numbers"};

std::string Rule(int width) { return std::string(width, '\xCD'); }

// A double-line box of `inner` columns at `column`, its lines from the row after the top.
void DrawBox(StockpadContext& ctx, int top, int column, int inner,
             std::initializer_list<std::string_view> lines, int bottom) {
    frame::PrintAt(ctx, top, column, "\xC9" + Rule(inner) + "\xBB");
    int row = top + 1;
    for (std::string_view line : lines)
        frame::PrintAt(ctx, row++, column, "\xBA" + frame::PadKey(line, inner) + "\xBA");
    // Rows left over are drawn blank: the purge box has three lines between rows 6 and 15, so rows
    // 10 to 14 stay empty for its questions and progress. There may be at most bottom - top - 1
    // lines, or the bottom edge lands on one of them.
    for (; row < bottom; ++row)
        frame::PrintAt(ctx, row, column, "\xBA" + std::string(inner, ' ') + "\xBA");
    frame::PrintAt(ctx, bottom, column, "\xC8" + Rule(inner) + "\xBC");
}

// Pads on the left only, so a caller that needs the full width adds the rest: a 36-character title
// in 72 columns gets 18 spaces in front. The text must fit the width, since a negative count would
// turn into a huge string length.
std::string Centred(std::string_view text, int width) {
    return std::string((width - static_cast<int>(text.size())) / 2, ' ') + std::string(text);
}

void DrawMenu(StockpadContext& ctx) {
    frame::NormalColours(ctx);
    frame::ClearScreen(ctx);
    frame::HighlightColours(ctx);
    frame::PrintAt(ctx, 1, 21, "       CLOSING PERIOD PROCESSING       ");
    frame::NormalColours(ctx);
    frame::PrintAt(ctx, 2, 1, "\xC9" + Rule(78) + "\xBB");
    int row = 3;
    for (const char* line : kMenuLines)
        frame::PrintAt(ctx, row++, 1, "\xBA" + frame::PadKey(line, 78) + "\xBA");
    frame::PrintAt(ctx, row, 1, "\xC8" + Rule(78) + "\xBC");
}

// A field of `width` at row 23 after a prompt; the text typed, Esc as nothing.
std::string AskRow23(StockpadContext& ctx, std::string_view prompt, int width) {
    frame::NormalColours(ctx);
    frame::ClearRow23(ctx);
    frame::Print(ctx, prompt);
    ctx.field.FieldMaxLength = static_cast<float>(width);
    frame::InputField(ctx);
    // Callers look at EscapeFlag before using this text, which by itself does not tell Esc from an
    // empty entry.
    return ctx.field.FieldText;
}

// Both letters must be of the same case: "Ok" is not accepted, and the callers then ask again.
bool IsOk(const std::string& t) { return t == "OK" || t == "ok"; }
bool IsYes(const std::string& t) { return t == "Y" || t == "y"; }
bool IsNo(const std::string& t) { return t == "N" || t == "n"; }

// The confirmation password on a hidden field at (row, column), or where the prompt
// left the cursor when column is 0; false after Esc.
bool AskPassword(StockpadContext& ctx, int row, int column, bool beepOnWrong,
                 const std::function<void()>& prompt) {
    for (;;) {
        // The prompt is redrawn for every try, and where column is 0 it must also leave the cursor
        // at the place for the field.
        prompt();
        if (column > 0) frame::Locate(ctx, row, column);
        ctx.field.FieldMaxLength = 8;
        frame::InputHiddenField(ctx);
        if (ctx.field.EscapeFlag == 1) return false;
        if (frame::CheckConfirmationPassword(ctx.field.FieldText)) return true;
        if (beepOnWrong) frame::Beep(ctx);
    }
}

void WaitForEsc(StockpadContext& ctx, std::string_view prompt) {
    do {
        frame::ClearRow23(ctx);
        frame::Print(ctx, prompt);
        frame::WaitForKeyField(ctx);
    } while (ctx.field.EscapeFlag != 1);
}

// Polled once per record by the walks that can be stopped, so a stop takes effect between records
// and not in the middle of one.
bool StopKey(StockpadContext& ctx, const char* key) { return ctx.con.pollKey() == key; }

// Makes `record` the current one and unpacks it into stockState.stock, where callers change fields
// before WriteStockRecord. The argument is a record number, not an index position, and an entry
// taken from the index must lose its sign first.
void ReadItem(StockpadContext& ctx, int32_t record) {
    ctx.stockState.StockRecordNumber = record;
    frame::ReadStockRecord(ctx);
    frame::UnpackStockRecord(ctx);
}

// Also moves StockRecordNumber. EraseSalePrices and ResetQuantities therefore call this before
// ReadItem, and the purge calls it for the record it has just read, so the current record stays
// the right one.
std::string StockNumberOf(StockpadContext& ctx, int32_t record) {
    ctx.stockState.StockRecordNumber = record;
    frame::ReadStockNumber(ctx);
    frame::UnpackStockNumber(ctx);
    return ctx.stockState.StockNumber;
}

void ShowPosition(StockpadContext& ctx, int row, int32_t position, const std::string& number) {
    frame::PrintAt(ctx, row, 20,
                   frame::FormatWithTemplate("#####         \\          \\", {position, number}));
}

// NextRecordNumber is the first free one, so 101 means records 1 to 100. The same count bounds the
// walks over index positions, which also start at 1.
int32_t Records(StockpadContext& ctx) { return ctx.stockIndex.NextRecordNumber - 1; }

// Option 1: every sale price 0, written as the walk goes.
void EraseSalePrices(StockpadContext& ctx) {
    for (;;) {
        frame::SwappedColours(ctx);
        DrawBox(ctx, 2, 4, 72,
                {Centred("SALE PRICE RESET SUPERVISORY UTILITY", 72),
                 " This program scans inventory for any stock numbers with sale prices.",
                 " Each  sale price will be reset to zero.",
                 " This utility is intended to make clearing of sale prices fast and easy",
                 " after the sale has expired.", " Type <OK> to reset sale prices to zero",
                 " Type <ESC> to return to the menu"},
                10);
        const std::string typed = AskRow23(ctx, "SELECTION ", 2);
        if (ctx.field.EscapeFlag == 1) return;
        if (IsOk(typed)) break;
    }
    frame::NormalColours(ctx);
    frame::PrintAt(ctx, 12, 6, "Press the slash </> key to stop updating ");
    for (int32_t p = 1; p <= Records(ctx); ++p) {
        // A terminated item has its record number negated in the index, so an entry of -57 still
        // means record 57, and its sale price is reset too.
        const int32_t record = std::abs(ctx.stockIndex.entries[p]);
        ShowPosition(ctx, 11, p, StockNumberOf(ctx, record));
        ReadItem(ctx, record);
        ctx.stockState.stock.SalePrice = 0;
        frame::WriteStockRecord(ctx);
        // Tested after the write, so the item showing when the walk stops has already been reset,
        // like those before it.
        if (StopKey(ctx, "/")) {
            frame::PrintAt(ctx, 12, 6, "PROCEDURE INTERRUPTED              ");
            break;
        }
    }
    WaitForEsc(ctx, "JOB COMPLETED - PRESS <ESC> TO RETURN TO MENU ");
}

// Option 2: the invoice files emptied, the sales figures reset and each item's month
// moved into its history, as one operation.
void CloseMonth(StockpadContext& ctx) {
    frame::DataStore& files = ctx.files;
    frame::NormalColours(ctx);
    frame::ClearScreen(ctx);
    frame::PrintAt(ctx, 2, 31, "MONTH END CLOSING");
    frame::PrintAt(ctx, 5, 26, "MONTH ENDING CLEARING PROCESS");
    const frame::SalesControlRecord control = frame::ReadSalesControl(files);
    // Equal numbers mean that nothing awaits posting: 41 and 41 go straight on, while 41 against
    // 38 brings the warning.
    if (control.NextInvoiceRecord != control.FirstUnpostedInvoice) {
        for (;;) {
            frame::SwappedColours(ctx);
            for (int row = 6; row <= 11; ++row) frame::PrintAt(ctx, row, 5, std::string(72, ' '));
            frame::PrintAt(ctx, 7, 45, "WARNING !!");
            frame::PrintAt(ctx, 8, 27, "UNPOSTED INVOICES IN FILE");
            frame::PrintAt(ctx, 9, 7,
                           "IF YOU CONTINUE, THESE SALES WILL NOT BE POSTED TO THE INVENTORY.");
            frame::PrintAt(ctx, 10, 32, "CONTINUE (Y/N) ? ");
            ctx.field.FieldMaxLength = 2;
            frame::InputField(ctx);
            frame::NormalColours(ctx);
            const std::string t = ctx.field.FieldText;
            // Nothing has been written yet, so leaving here or at the <OK> prompt below changes no
            // file.
            if (ctx.field.EscapeFlag == 1 || IsNo(t)) return;
            if (IsYes(t)) break;
        }
    }
    frame::NormalColours(ctx);
    int row = 14;
    for (const char* line : {"THIS ERASES THE FOLLOWING INFORMATION...",
                             ">> ALL INVOICE RECORDS - THE INVOICES WILL NO LONGER BE IN FILE.",
                             ">> ALL SALES TOTALS - THE SALES TOTALS WILL BE RESET TO ZERO.",
                             "BEFORE CLEARING INVOICES YOU NEED TO DO THE FOLLOWING..",
                             ">> PRINT ALL REPORTS FOR THE MONTH",
                             ">> BACKUP YOUR DATA DISKETTE FOR PERMANENT FILE STORAGE"})
        frame::PrintAt(ctx, row++, 5, line);
    for (;;) {
        frame::PrintAt(ctx, 21, 1, "TYPE <OK> TO CONTINUE, OR <ESC> TO QUIT AND RETURN TO MENU. ");
        ctx.field.FieldMaxLength = 2;
        frame::InputField(ctx);
        if (ctx.field.EscapeFlag == 1) return;
        if (IsOk(ctx.field.FieldText)) break;
    }

    // Everything from here to commit() belongs to one operation. All questions are answered before
    // it begins, so it is never held open waiting for a key.
    frame::Operation operation(files);
    frame::WriteSalesControl(files, frame::SalesControlRecord{});
    for (int r = 14; r <= 19; ++r) frame::PrintAt(ctx, r, 1, std::string(80, ' '));
    tillslip::CloseInvoiceFiles(files);
    frame::PrintAt(ctx, 15, 29, "ERASING SALESNUM.DAT");
    frame::PrintAt(ctx, 16, 29, "ERASING SALESDAT.DAT");
    for (const char* name : {"SALESNUM.DAT", "SALESDAT.DAT"}) {
        // Opening for output and closing with nothing written leaves the file empty.
        files.openSequential(kSequentialFile, name, frame::SequentialFile::Mode::Output);
        files.close(kSequentialFile);
    }
    // A copy is cleared and saved, so ctx.departments keeps the old sales until
    // ReloadWorkingFigures reads the file again.
    frame::DepartmentFiles departments = ctx.departments;
    for (int d = 1; d <= frame::kDepartments; ++d) {
        departments.DepartmentSalesToday[d] = 0;
        departments.DepartmentSalesMonth[d] = 0;
    }
    frame::SaveDepartmentSales(files, departments);
    frame::ClearRow23(ctx);
    frame::Print(ctx, "SHIFTING MONTHLY QUANTITIES SOLD INTO NEXT MONTH");
    files.close(kSalesHistoryFile);
    OpenSalesHistoryFile(files);
    // Goes by record number and not through the index, so live and terminated items are both
    // shifted, and stock record r pairs with history record r.
    for (int32_t r = 1; r <= Records(ctx); ++r) {
        frame::PrintAt(ctx, 23, 35, frame::FormatWithTemplate("#####", {r}));
        SalesHistoryRecord h = ReadSalesHistory(files, r);
        ReadItem(ctx, r);
        // Works from the oldest slot down, so that each value is copied on before it is
        // overwritten: 5, 8, 2 in slots 1 to 3 become 5, 5, 8, and slot 1 then takes the month
        // just ended. Counting upwards would spread the 5 over every slot.
        for (int slot = kHistoryMonths; slot >= 2; --slot)
            h.MonthQuantitySold[slot] = h.MonthQuantitySold[slot - 1];
        frame::StockRecord& s = ctx.stockState.stock;
        // Must be taken before the month's figure is set to 0 on the next line; the history holds
        // it as text.
        h.MonthQuantitySold[1] = frame::NumberText(s.MonthToDateQuantitySold);
        s.MonthToDateQuantitySold = 0;
        frame::WriteStockRecord(ctx);
        WriteSalesHistory(files, r, h);
    }
    files.close(kSalesHistoryFile);
    // Reached once the last record is written and the history file closed; the invoice files are
    // opened again only after it.
    operation.commit();
    tillslip::OpenInvoiceFiles(files);
}

// Options 3, 4, 5: one quantity sold set to 0 on every record, written as the walk goes.
void ResetQuantitiesSold(StockpadContext& ctx, int option) {
    const char* question =
        option == 3   ? "DO YOU WANT THE MONTHLY SALES COUNT RESET TO ZERO (Y/N)? "
        : option == 4 ? "DO YOU WANT THE YEAR TO DATE COUNT RESET TO ZERO (Y/N)? "
                      : "DO YOU WANT THE UNPOSTED QUANTITIES SOLD COUNT RESET TO ZERO (Y/N)? ";
    for (;;) {
        const std::string t = AskRow23(ctx, question, 2);
        if (ctx.field.EscapeFlag == 1 || IsNo(t)) return;
        if (IsYes(t)) break;
    }
    frame::PrintAt(ctx, 22, 2, "PRESS <@> KEY TO TERMINATE POSTING ");
    frame::PrintAt(ctx, 22, 50, "PROCESSING RECORD NO. ");
    // The index is not consulted, so the records of terminated items are reset as well.
    for (int32_t r = 1; r <= Records(ctx); ++r) {
        ReadItem(ctx, r);
        frame::StockRecord& s = ctx.stockState.stock;
        if (option == 3) s.MonthToDateQuantitySold = 0;
        if (option == 4) s.YearToDateQuantitySold = 0;
        if (option == 5) s.UnpostedQuantitySold = 0;
        frame::PrintAt(ctx, 22, 72, frame::FormatWithTemplate("#####", {r}));
        // Tested before the write, unlike in EraseSalePrices: the record whose number is showing
        // stays as it was on file, while the earlier ones remain reset.
        if (StopKey(ctx, "@")) break;
        frame::WriteStockRecord(ctx);
    }
}

// Options 6, 7, 8: quantities on hand or on order set to 0 with the totals, as one
// operation.
void ResetQuantities(StockpadContext& ctx, int option) {
    const char* first = option == 6   ? "This program scans inventory for any quantities on hand "
                                        "which are less than"
                        : option == 7 ? "This program resets all quantities on hand to zero."
                                      : "This program resets all quantities on order to zero.";
    const char* second = option == 6 ? "zero and change them to zero.  Type <OK> to proceed, or "
                                       "<ESC> to EXIT "
                                     : "Type <OK> to proceed, or <ESC> to EXIT ";
    for (;;) {
        frame::NormalColours(ctx);
        frame::ClearRow23(ctx);
        frame::Print(ctx, first);
        frame::ClearRow24(ctx);
        frame::Print(ctx, second);
        ctx.field.FieldMaxLength = 2;
        frame::InputField(ctx);
        if (ctx.field.EscapeFlag == 1) return;
        if (IsOk(ctx.field.FieldText)) break;
    }
    // Read before anything is written: a missing totals file stops the option here.
    ctx.totals = frame::LoadInventoryTotals(ctx.files);
    // No stop key is polled inside, since records reset without their totals would leave the two
    // disagreeing.
    CommitStockChange(ctx, [&] {
        frame::InventoryTotalsRecord& t = ctx.totals;
        for (int32_t p = 1; p <= Records(ctx); ++p) {
            // The signed entry is kept beside the record number because option 6 needs the sign to
            // tell live items from terminated ones.
            const int32_t entry = ctx.stockIndex.entries[p];
            const int32_t record = std::abs(entry);
            ShowPosition(ctx, 21, p, StockNumberOf(ctx, record));
            ReadItem(ctx, record);
            frame::StockRecord& s = ctx.stockState.stock;
            if (option == 6) {
                if (s.QuantityOnHand >= 0) continue;
                // A terminated item's share left the totals at its deletion.
                if (entry > 0) {
                    // Subtracting a negative share raises the totals: -3 on hand at a cost of 2.00
                    // and a price of 5.00 adds 6.00 to cost and 15.00 to retail. This must come
                    // before the quantity is reset, which would make the share 0.
                    t.TotalInventoryCost -= s.QuantityOnHand * s.AverageCost;
                    t.TotalRetailValue -= s.QuantityOnHand * s.RetailPrice;
                }
                s.QuantityOnHand = 0;
            } else if (option == 7) {
                s.QuantityOnHand = 0;
            } else {
                s.QuantityOnOrder = 0;
            }
            frame::WriteStockRecord(ctx);
        }
        // With nothing left on hand, or on order for option 8, the totals are 0 by definition, so
        // they are set outright and no share is worked out per item.
        if (option == 7) t.TotalInventoryCost = t.TotalRetailValue = 0;
        if (option == 8) t.TotalCostOnOrder = 0;
        ctx.totalsChanged = true;
    });
}

// Option 9: live items with exactly nothing on hand terminated, their shares out of the
// totals; the index and the totals as one operation.
void PurgeZeroQuantityItems(StockpadContext& ctx) {
    frame::FieldState& f = ctx.field;
    frame::SwappedColours(ctx);
    DrawBox(ctx, 6, 4, 72,
            {Centred("STOCK NUMBER PURGE UTILITY", 72),
             " THIS FUNCTION WILL DELETE ALL STOCK NUMBERS WITH ZERO QUANTITY ON HAND.",
             " DO YOU WISH TO CONTINUE ?"},
            15);
    for (;;) {
        frame::Locate(ctx, 10, 34);
        // A single key answers here; anything but Y, N or Esc just waits again at the same spot.
        frame::WaitForKeyField(ctx);
        if (f.EscapeFlag == 1 || IsNo(f.FieldText)) return;
        if (IsYes(f.FieldText)) break;
    }
    frame::PrintAt(ctx, 11, 5, Centred("* ERASING INSTRUCTIONS INVOKED *", 72));
    if (!AskPassword(ctx, 12, 61, false, [&] {
            frame::SwappedColours(ctx);
            frame::PrintAt(ctx, 12, 5,
                           frame::PadKey(" PLEASE ENTER PASSWORD OR <TYPE ESC> TO EXIT.", 72));
        }))
        return;
    frame::PrintAt(ctx, 13, 21, "THANK YOU - SEARCHING INVENTORY FILES");
    // Loaded only after the password is accepted and before any index entry is changed, so the
    // shares are taken out of the totals as they stand on file.
    ctx.totals = frame::LoadInventoryTotals(ctx.files);
    CommitStockChange(ctx, [&] {
        frame::RecordIndex& index = ctx.stockIndex;
        for (int32_t p = 1; p <= Records(ctx); ++p) {
            // Entries already terminated are passed over; negating one again would make the item
            // live, and its share would leave the totals a second time.
            if (index.entries[p] <= 0) continue;
            const int32_t record = index.entries[p];
            ReadItem(ctx, record);
            // Only an exact zero qualifies: an item at -2 is kept, just like one with stock.
            if (ctx.stockState.stock.QuantityOnHand != 0) continue;
            frame::PrintAt(ctx, 14, 29,
                           frame::FormatWithTemplate("DELETING: \\          \\",
                                                     {StockNumberOf(ctx, record)}));
            // Only the sign changes: entry 57 becomes -57 and keeps its position, so the walk goes
            // on undisturbed and the stock record itself is not rewritten.
            index.entries[p] = -record;
            frame::RemoveItemFromInventoryTotals(ctx);
            index.TerminationCount += 1;
        }
        ctx.indexChanged = true;
        ctx.totalsChanged = true;
    });
    frame::NormalColours(ctx);
    frame::ClearRow23(ctx);
    frame::Print(ctx, "PURGE COMPLETED - PRESS <ENTER> TO RETURN ");
    frame::WaitForKeyField(ctx);
}

// Options A and B: every vendor or history record blank, written as the walk goes.
void EraseCompanionRecords(StockpadContext& ctx, bool vendors) {
    frame::DataStore& files = ctx.files;
    frame::Beep(ctx);
    // Column 0 leaves the hidden field where the printed prompt ends.
    if (!AskPassword(ctx, 23, 0, true, [&] {
            frame::NormalColours(ctx);
            frame::ClearRow23(ctx);
            frame::Print(ctx, vendors ? "ENTER PASSWORD TO ERASE SIX VENDORS ON ALL STOCK NUMBERS, "
                                        "<ESC> TO EXIT "
                                      : "ENTER PASSWORD TO RESET 12-MONTH HISTORY FILE TO ZERO, "
                                        "<ESC>=EXIT ");
        }))
        return;
    if (vendors) {
        // The copy in ctx is emptied along with the file, or the old vendors would still be held
        // there after the erasure.
        ClearStockVendors(ctx.vendors);
        files.close(kStockVendorFile);
        OpenStockVendorFile(files);
    } else {
        ClearSalesHistory(ctx.history);
        files.close(kSalesHistoryFile);
        OpenSalesHistoryFile(files);
    }
    // Each record from 1 up is replaced by an empty one, those of terminated items included.
    for (int32_t r = 1; r <= Records(ctx); ++r) {
        frame::PrintAt(ctx, 23, 40, frame::FormatWithTemplate("#####", {r}));
        if (vendors) {
            ReadStockVendors(files, r);
            WriteStockVendors(files, r, StockVendorRecord{});
        } else {
            ReadSalesHistory(files, r);
            WriteSalesHistory(files, r, SalesHistoryRecord{});
        }
    }
    files.close(vendors ? kStockVendorFile : kSalesHistoryFile);
    if (vendors) frame::Beep(ctx);
    frame::ClearRow23(ctx);
    frame::Print(ctx, vendors ? "ALL VENDORS RECORDS HAVE BEEN ERASED - PRESS <ENTER> "
                              : "12-MONTH HISTORY FILE HAS BEEN RESET - PRESS <ENTER> ");
    frame::WaitForKeyField(ctx);
}

}  // namespace

// Every option comes back to this loop, which draws the menu again; Esc at the selection prompt is
// the only way out.
void ClosingPeriodProcessing(StockpadContext& ctx) {
    frame::FieldState& f = ctx.field;
    for (;;) {
        DrawMenu(ctx);
        frame::ClearRow23(ctx);
        frame::Print(ctx, "SELECT FUNCTION (1-9) ");
        frame::WaitForKeyField(ctx);
        if (f.EscapeFlag == 1) return;
        // Refusing two-byte keys and empty entries here also guarantees that FieldText[0] exists
        // for the switch.
        if (f.ExtendedKeyFlag == 1 || f.FieldText.size() != 1) continue;
        switch (f.FieldText[0]) {
            case '1':
                EraseSalePrices(ctx);
                break;
            case '2':
                CloseMonth(ctx);
                break;
            case '3':
            case '4':
            case '5':
                // The digit's character becomes the option number the function tests: '4' - '0'
                // gives 4.
                ResetQuantitiesSold(ctx, f.FieldText[0] - '0');
                break;
            case '6':
            case '7':
            case '8':
                ResetQuantities(ctx, f.FieldText[0] - '0');
                break;
            case '9':
                PurgeZeroQuantityItems(ctx);
                break;
            case 'A':
            case 'a':
                EraseCompanionRecords(ctx, true);
                break;
            case 'B':
            case 'b':
                EraseCompanionRecords(ctx, false);
                break;
            default:
                break;
        }
    }
}

// Brings the figures in ctx back in line with the files. The loads stop at the first that fails:
// if the totals cannot be read, the index is already the new one, while the totals, sales control
// and department sales stay as they were held.
void ReloadWorkingFigures(StockpadContext& ctx) {
    try {
        frame::LoadStockIndex(ctx);
        frame::LoadInventoryTotals(ctx);
        frame::ReadSalesControl(ctx);
        frame::LoadDepartmentSales(ctx);
    } catch (const platform::RunTimeError&) {
        // A file the module could not read stays as the program held it.
        ctx.files.close(kSequentialFile);
    }
    // Lowered after the loads, so that figures just taken from the files do not count as changes
    // still to be written.
    ctx.indexChanged = false;
    ctx.totalsChanged = false;
}

void RunFileMaintenance(StockpadContext& ctx) {
    if (!frame::CheckFeatureAccess(ctx, kMaintenanceFeature)) return;
    frame::ResumeAfterModuleCall(ctx, [&] { ClosingPeriodProcessing(ctx); });
    // Has to follow the menu: CloseMonth, for one, writes the sales control and department sales
    // without touching the copies in ctx, which would otherwise go on showing the closed month.
    ReloadWorkingFigures(ctx);
}

}  // namespace stockpad

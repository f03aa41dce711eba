/*
 * Writes the order on screen to a text file and turns scanned entries into order lines. For the
 * export, a name is derived from header field 1 and checked, and the user may replace it before
 * the file is opened. The download makes two passes over one scanner file: entries are first
 * stored one by one, then read back in pairs of stock number and quantity. Only the download
 * changes the order, so it also recomputes the running total and redraws the line screen.
 */
#include "buybook/order_export.h"

#include <algorithm>

#include "buybook/buybook_context.h"
#include "buybook/order_entry.h"
#include "frame/data/stock_files.h"
#include "frame/data/stock_index.h"
#include "frame/store/data_store.h"
#include "frame/text/number_text.h"
#include "frame/text/print_template.h"
#include "frame/ui/screen_frame.h"
#include "platform/runtime_error.h"

namespace buybook {

namespace {

// Number 3 also serves the order count file in order_files.h, so the export closes it both before
// and after its own use.
constexpr int kExportFile = 3;
constexpr int kScannerFile = 5;
inline constexpr const char* kScannerFileName = "DEFAULT.DAT";
// With the dot refused, the .ASC added later is the only extension; without colon, slash or
// backslash a name can't carry a drive or folder.
constexpr std::string_view kRefusedCharacters = " ,./;':\\=_+!@#$%&*()?><|\"[]";

// Width counts both border columns and must be at least 2. The blank inside also wipes the text of
// an earlier prompt.
void DrawBox(BuybookContext& ctx, int top, int bottom, int column, int width) {
    frame::PrintAt(ctx, top, column, "\xC9" + std::string(width - 2, '\xCD') + "\xBB");
    for (int row = top + 1; row < bottom; ++row)
        frame::PrintAt(ctx, row, column, "\xBA" + std::string(width - 2, ' ') + "\xBA");
    frame::PrintAt(ctx, bottom, column, "\xC8" + std::string(width - 2, '\xCD') + "\xBC");
}

// An extended key returns an empty name whatever the field holds. The export then keeps the
// default if one was offered, and asks again if not.
std::string AskName(BuybookContext& ctx) {
    ctx.field.FieldMaxLength = 8;
    frame::InputField(ctx);
    return ctx.field.ExtendedKeyFlag == 1 ? std::string() : ctx.field.FieldText;
}

}  // namespace

// "ACME 12345" is cut to "ACME 123" and then at the blank to "ACME". "A/B" comes back unchanged,
// and it is CheckExportFileName that refuses it.
std::string DefaultExportName(std::string_view account) {
    if (account.empty() || static_cast<unsigned char>(account[0]) <= ' ') return {};
    std::string name(account.substr(0, 8));
    const size_t blank = name.find(' ');
    if (blank != std::string::npos) name.erase(blank);
    return name;
}

bool CheckExportFileName(std::string_view name) {
    if (name.empty() || name.size() > 8) return false;
    for (char c : name) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 33 || code > 126) return false;
        if (kRefusedCharacters.find(c) != std::string_view::npos) return false;
    }
    return true;
}

// The count above the rule equals the number of item rows below it. With four shop lines and three
// items the result has 2 + 4 + 2 + 3 = 11 lines.
std::vector<std::string> ExportLines(const Order& order,
                                     const std::vector<std::string>& shopLines) {
    std::vector<std::string> lines;
    lines.push_back("         ********* > > > > P U R C H A S E   O R D E R < < < < *********");
    lines.push_back(frame::FormatWithTemplate(
        "PURCHASE ORDER NUMBER:  \\            \\                         DATE: \\      \\",
        {order.OrderHeader[2], order.OrderHeader[3]}));
    for (const std::string& line : shopLines) lines.push_back(line);
    lines.push_back("TOTAL LINES TO FOLLOW    " + frame::NumberText(int32_t{order.LineCount}) +
                    " ");
    lines.push_back(std::string(79, '='));
    for (int n = 1; n <= order.LineCount; ++n) {
        const OrderLine& l = order.OrderLines[n];
        lines.push_back(
            frame::FormatWithTemplate("#####     \\          \\   \\                 \\",
                                      {l.QuantityOrdered, l.StockNumber, l.Description1}));
    }
    return lines;
}

void ExportOrderToAscii(BuybookContext& ctx) {
    frame::SaveWholeScreen(ctx);
    std::string name = DefaultExportName(ctx.order.OrderHeader[1]);
    bool acceptable = CheckExportFileName(name);
    // Each pass redraws the box and so clears the last prompt. Once a typed name has been refused,
    // the default is no longer offered.
    for (;;) {
        DrawBox(ctx, 16, 19, 10, 60);
        if (!acceptable) {
            frame::PrintAt(ctx, 17, 12, "Cannot use default file name. Enter file name ");
            name = AskName(ctx);
            acceptable = CheckExportFileName(name);
            if (!acceptable) continue;
            break;
        }
        frame::PrintAt(ctx, 17, 12, "Press ENTER to use default file name " + name);
        frame::PrintAt(ctx, 18, 12, "or enter another file name ");
        const std::string typed = AskName(ctx);
        if (typed.empty()) break;
        name = typed;
        acceptable = CheckExportFileName(name);
        if (acceptable) break;
    }
    name += ".ASC";
    frame::PrintAt(ctx, 18, 12, "Opening purchase order file using filename " + name);
    std::vector<std::string> shop;
    for (int i = 5; i <= 8; ++i) shop.push_back(ctx.settings.ConfigLines[i]);
    try {
        ctx.files.close(kExportFile);
        // Written whole through a temporary file and a rename: an older file of the name
        // stays as it was when anything fails.
        auto& out =
            ctx.files.openSequential(kExportFile, name, frame::SequentialFile::Mode::Output);
        for (const std::string& line : ExportLines(ctx.order, shop)) out.writeTextItem(line);
        ctx.files.close(kExportFile);
    } catch (const platform::RunTimeError&) {
        // Dropping comes before the close, so that the close finds no half-written output to put
        // in the older file's place.
        ctx.files.dropOpenOutputs();
        ctx.files.close(kExportFile);
        frame::PrintAt(ctx, 18, 12, "FILE ERROR OCCURRED, COULD NOT COMPLETE FILE UPDATE");
        frame::ClearRow24(ctx);
        frame::Print(ctx, "PRESS ENTER TO RETURN ");
        frame::WaitForKeyField(ctx);
    }
    frame::RestoreWholeScreen(ctx);
}

void DownloadScannerToOrder(BuybookContext& ctx) {
    frame::DataStore& files = ctx.files;
    files.close(kScannerFile);
    int written = 0;
    {
        auto& out = files.openSequential(kScannerFile, kScannerFileName,
                                         frame::SequentialFile::Mode::Output);
        // The closer ends with this block, so file 5 is closed before it is reopened below for
        // reading.
        frame::CloseOnExit closer{files, kScannerFile};
        DrawBox(ctx, 13, 16, 19, 42);
        frame::ClearRow24(ctx);
        frame::Print(
            ctx, "Press <XMIT> on the portable scanner, press <ESC> when finished downloading ");
        for (;;) {
            frame::Locate(ctx, 14, 33);
            ctx.field.FieldMaxLength = 12;
            frame::InputField(ctx);
            if (ctx.field.EscapeFlag == 1) break;
            // An extended key still writes an item, an empty one, which counts as one half of a
            // number and quantity pair.
            out.writeTextItem(ctx.field.ExtendedKeyFlag == 1 ? std::string() : ctx.field.FieldText);
            ++written;
        }
        for (int row = 13; row <= 16; ++row) frame::PrintAt(ctx, row, 19, std::string(42, ' '));
    }
    Order& order = ctx.order;
    if (written > 0) {
        auto& in = files.openSequential(kScannerFile, kScannerFileName,
                                        frame::SequentialFile::Mode::Input);
        frame::CloseOnExit closer{files, kScannerFile};
        ctx.LineNo = order.LineCount;
        while (!in.atEnd() && order.LineCount < kLinesPerOrder) {
            const std::string number = in.readWholeLine();
            const std::string quantity = in.atEnd() ? std::string() : in.readWholeLine();
            ctx.LineNo += 1;
            order.LineCount = ctx.LineNo;
            OrderLine& line = order.OrderLines[ctx.LineNo];
            line.QuantityOrdered = frame::ReadSingle(quantity);
            // Cleared before the lookup, because an unknown number leaves through the continue
            // below: its line keeps number and quantity but adds 0 to the total.
            line.Description1.clear();
            line.Description2.clear();
            line.UnitCost = line.ListPrice = line.LineTotal = line.SalePrice = 0;
            line.StockNumber = number;
            ctx.search.StockNumberKey = number;
            frame::FindStockNumber(ctx);
            if (ctx.search.StockFoundFlag == 0) continue;
            frame::ReadStockRecord(ctx);
            frame::UnpackStockRecord(ctx);
            ctx.stockVendors = frame::LoadStockVendors(files, ctx.stockState.StockRecordNumber);
            const frame::StockRecord& s = ctx.stockState.stock;
            line.Description1 = s.Description1;
            line.Description2 = s.Description2;
            line.UnitCost = s.AverageCost;
            line.ListPrice = s.RetailPrice;
            line.SalePrice = s.SalePrice;
            line.LineTotal = line.QuantityOrdered * line.UnitCost;
        }
    }
    // Summed afresh over old and new lines, even when nothing was scanned.
    double total = 0;
    for (int n = 1; n <= order.LineCount; ++n) total += order.OrderLines[n].LineTotal;
    ctx.RunningTotal = total;
    ctx.paging = frame::ListPaging{};
    ShowOrderLines(ctx);
}

}  // namespace buybook

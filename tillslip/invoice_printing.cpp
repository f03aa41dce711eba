// The cash drawer, the copies after a sale, the serial receipt and the printed invoice.
#include "tillslip/invoice_printing.h"

#include <cmath>
#include <string>
#include <vector>

#include "frame/store/data_store.h"
#include "frame/text/number_text.h"
#include "frame/text/print_template.h"
#include "frame/text/printed_line.h"
#include "frame/ui/error_handler.h"
#include "frame/ui/screen_frame.h"
#include "platform/clock.h"
#include "platform/devices.h"
#include "platform/runtime_error.h"
#include "tillslip/till_shell.h"

namespace tillslip {

namespace {

// Turns the invoice held in TillContext into lines of text and sends them to a serial or parallel
// port, and signals the cash drawer. The lines are first built in memory through PrintedLine with
// the context read only, and a device sees them afterwards, so layout and sending can be changed
// apart. PrintInvoiceCopies chooses a serial receipt or one of the FormPrinter styles for each
// copy. Drawer and copies share file number 3, so the senders close it before they open it and
// again when they are done. A device error in the drawer is swallowed, one on a form or at the
// opening of the serial port abandons the copy, and one on a receipt line leads to retries and a
// question.
constexpr int kDeviceFile = 3;
// Serves as a marker as well as a control code: SendFormLines compares a whole entry with it, so a
// form feed must stand alone in the line vector and never be joined to text.
constexpr const char* kFormFeed = "\f";
// Amounts are floats, so a tender short by less than this counts as paid in full: 19.995 against
// 20.00 compares as 20.004 and leaves no balance, while 19.99 compares as 19.999 and does.
constexpr float kTenderTolerance = 0.009f;
// A receipt line that fails is sent this many times before the printer question.
constexpr int kReceiptLineTries = 3;

using frame::FormatWithTemplate;
using frame::PrintedLine;

// Looks at the first character alone, so text that begins with a blank counts as empty. The cast
// matters where char is signed: characters above 127 would be negative there and fall below the
// blank.
bool StartsAboveBlank(const std::string& text) {
    return !text.empty() && static_cast<unsigned char>(text[0]) > ' ';
}

std::string TimeNow() {
    const platform::DateTime now = platform::Now();
    auto two = [](int v) {
        // Tens digit, then units digit, so a single digit gets its leading zero: 7 becomes "07"
        // and five past nine prints as "09:05".
        return std::string(1, static_cast<char>('0' + v / 10 % 10)) +
               static_cast<char>('0' + v % 10);
    };
    return two(now.hour) + ":" + two(now.minute);
}

// The column that centres a shop line on a 40-column receipt (at least 1).
int CentredColumn(const std::string& text) {
    // Half the length is rounded down, so 10 and 11 characters both start at column 20 - 5 = 15.
    return 20 - static_cast<int>(std::floor(static_cast<double>(text.size()) / 2.0));
}

std::string SalesPersonName(const TillContext& ctx) {
    // The names are counted from 1. A number outside 1 to 30 gives an empty name instead of an
    // index past the table.
    const int n = ctx.CurrentSalesPerson;
    return (n >= 1 && n <= 30) ? ctx.settings.SalesPersonNames[n] : std::string();
}

std::string SaleTypeName(const TillContext& ctx) {
    // Unlike the sales people, sale types start at 0, so 0 is a valid index here.
    const int t = ctx.SaleTypeNumber;
    return (t >= 0 && t <= 8) ? ctx.settings.SaleTypeNames[t] : std::string();
}

// The quantity without a point prints whole; with one, two decimals.
std::string QuantityText(float quantity) {
    // The choice is made on the number's text, not its value. Both templates are eight characters
    // wide, so 2 (followed by three blanks) and 1.50 leave the next column in the same place.
    const bool whole = frame::NumberText(quantity).find('.') == std::string::npos;
    return FormatWithTemplate(whole ? "#####   " : "#####.##", {quantity});
}

// Anything but an exact "Y", an empty flag included, prints as N.
std::string TaxLetter(const InvoiceLine& line) { return line.LineTaxFlag == "Y" ? "T" : "N"; }

// True while money is still owed. An exact tender is no balance and prints as CHANGE of zero; so
// does a credit with nothing tendered, where a total of -5.00 gives a change of 0 - (-5.00) =
// 5.00.
bool Balance(const TillContext& ctx) {
    return ctx.AmountTendered + kTenderTolerance < ctx.InvoiceTotal;
}

// The lines of a 40-column receipt for one invoice line (serial and parallel alike);
// `after` is what ends the first of them.
void ReceiptItemLines(PrintedLine& out, const InvoiceLine& line, const std::string& after,
                      bool& starSeen) {
    // The parallel receipt passes "\n" as `after`, which puts an extra line feed inside this
    // line's own text; the serial receipt passes an empty string.
    out.text(QuantityText(line.LineQuantity))
        .format(" \\                 \\ @ #####.##", {line.LineDescription1, line.LineUnitPrice})
        .text(after);
    out.end();
    if (StartsAboveBlank(line.LineDescription2)) {
        out.at(5).text(line.LineDescription2);
        out.end();
    }
    out.at(5).format("\\          \\ SALE: \\\\ TAX: \\\\",
                     {line.LineStockNumber, line.LinePriceFlag, TaxLetter(line)});
    out.end();
    // Flags L and A add a line with the percentage and list price, "*" adds one with the list
    // price alone, and other flags add nothing, so an item takes two to four lines.
    if (line.LinePriceFlag == "L" || line.LinePriceFlag == "A") {
        out.at(5).format("##% OF LIST = ###,###.##",
                         {line.LineDiscountPercent, line.LineListPrice});
        out.end();
    } else if (line.LinePriceFlag == "*") {
        out.at(5).format("ON SALE--LIST ###,###.##", {line.LineListPrice});
        out.end();
        // Set here and never cleared, so one starred item is enough for the caller's note below
        // the items.
        starSeen = true;
    }
}

void ShopLines(PrintedLine& out, const TillContext& ctx) {
    // An empty shop line is still ended, so this block takes four lines whatever the settings
    // hold.
    for (int k = 5; k <= 8; ++k) {
        const std::string& text = ctx.settings.ConfigLines[k];
        out.at(CentredColumn(text)).text(text);
        out.end();
    }
}

// --- the 80-column forms ---

class FormPrinter {
  public:
    // One object builds one copy, because its counters carry over from method to method.
    // PrintedLine and lines_ write to the same vector: end the pending line before pushing a form
    // feed directly, or the two change places.
    FormPrinter(const TillContext& ctx, std::vector<std::string>& lines, const std::string& time)
        : ctx_(ctx), lines_(lines), out_(lines), time_(time) {}

    void style1() {
        formHeading();
        itemLines(false);
        // With padding on, the items fill the height of 14 items at two lines each, so the
        // messages and amounts start at a fixed height: 10 items are followed by 2 * (14 - 10) = 8
        // empty lines. With more than 14 items since the last heading the totals go to a new page,
        // padded by the full 28.
        if (ctx_.settings.PadInvoiceForm() == 1) {
            empty();
            if (count_ > 14) {
                newPage(false);
                empty(28);
            } else if (count_ < 14) {
                empty(2 * (14 - count_));
            }
        } else if (count_ > 14) {
            newPage(false);
            empty(2);
        }
        messageLines();
        // The note and the empty line take the same room, so the amounts below don't move.
        if (starSeen_)
            line("Items with a star (*) are sale priced");
        else
            empty();
        amountsLines();
        creditLine();
        tenderLine();
        line(std::string(80, '*'));
        lines_.push_back(kFormFeed);
    }

    // Works by line count alone, without form feeds, so each path must add up to the same form
    // length of 42 lines. A full form is 16 heading lines, 16 item lines, an empty line, the
    // sub-total and 8 empty lines.
    void style2() {
        preprintedHeading();
        for (int i = 1; i <= ctx_.LastLine; ++i) {
            itemLine(i);
            // Here count_ counts printed lines, two an item, so 16 is reached after eight items.
            // The other styles count items.
            count_ += 2;
            if (count_ == 16) {
                empty();
                subTotalLine();
                empty(8);
                preprintedHeading();
            }
        }
        // The five messages may need lines up to 17, so more than 12 item lines leave no room for
        // them. With 14 lines used, 26 - 14 = 12 empty lines finish this form (16 + 14 + 12 = 42)
        // and the rest goes on the next.
        if (count_ > 12) {
            empty(26 - count_);
            preprintedHeading();
        }
        for (int i = 8; i <= 12; ++i) {
            const std::string& m = ctx_.InvoiceCustomerFields[i];
            // Only a message of exactly 39 blanks is skipped. Those printed raise count_, so the
            // padding that follows shrinks to match: 4 item lines and 2 messages leave 17 - 6 = 11
            // empty lines.
            if (m == std::string(39, ' ')) continue;
            out_.at(20).text(m);
            out_.end();
            ++count_;
        }
        if (count_ < 17) empty(17 - count_);
        amountsLines();
        // Completes the form: 16 heading lines, 17 for items and messages, 2 for the amounts and
        // these 7 make 42, which puts the next copy at the top of its form.
        empty(7);
    }

    void style3() {
        preprintedHeading();
        itemLines(true);
        // The padding follows the same 14-item rule as the plain form but depends on no setting,
        // since the totals have a fixed height on pre-printed paper.
        if (count_ < 14) {
            empty(2 * (14 - count_));
        } else if (count_ > 14) {
            newPage(true);
            empty(28);
        }
        messageLines();
        empty();
        if (starSeen_)
            line("Items with a star (*) are sale priced");
        else
            empty();
        amountsLines();
        // Unlike the plain form, this one gives an invoice that is no credit an empty line, so the
        // tender line keeps its height.
        if (ctx_.InvoiceTotal < 0)
            creditLine();
        else
            empty();
        tenderLine();
        lines_.push_back(kFormFeed);
    }

    // A receipt has no pages, so nothing is counted or padded and its length follows the content.
    // Empty account and customer fields take no line at all.
    void style4() {
        line(ctx_.ProgramDate + "  " + time_ + "\n");
        out_.format("INVOICE: \\    \\  SALE TYPE: \\        \\",
                    {ctx_.InvoiceNumberTextValue, SaleTypeName(ctx_)});
        out_.end();
        out_.format("SALES PERSON \\        \\", {SalesPersonName(ctx_)});
        out_.end();
        const std::string& account = ctx_.InvoiceHeaderFields[10];
        if (StartsAboveBlank(account)) {
            out_.format("ACCT. \\            \\", {account});
            out_.end();
        }
        for (int k = 1; k <= 3; ++k) {
            const std::string& f = ctx_.InvoiceCustomerFields[k];
            if (!StartsAboveBlank(f)) continue;
            out_.at(5).text(f);
            out_.end();
        }
        for (int i = 1; i <= ctx_.LastLine; ++i)
            ReceiptItemLines(out_, ctx_.InvoiceLines[i], "\n", starSeen_);
        if (starSeen_) line("Items with a star (*) are sale priced");
        if (ctx_.InvoiceDiscountPercent != 0) {
            out_.text("DISCOUNT: ").format("##### %", {ctx_.InvoiceDiscountPercent});
            out_.end();
        }
        const char* const labels[5] = {"TAXABLE", "NON-TAXABLE", "TAX", "TOTAL",
                                       "TENDERED OR CHARGED"};
        const float amounts[5] = {ctx_.TaxableAmount, ctx_.NonTaxableAmount, ctx_.TaxAmount,
                                  ctx_.InvoiceTotal, ctx_.AmountTendered};
        for (int k = 0; k < 5; ++k) receiptAmount(labels[k], amounts[k]);
        if (!Balance(ctx_))
            receiptAmount("CHANGE", ctx_.AmountTendered - ctx_.InvoiceTotal);
        else
            receiptAmount("BALANCE", ctx_.InvoiceTotal - ctx_.AmountTendered);
        if (ctx_.InvoiceTotal < 0) line("************ C R E D I T ************");
        out_.at(12).text("** THANK YOU **");
        out_.end();
        for (int i = 8; i <= 12; ++i) {
            const std::string& m = ctx_.InvoiceCustomerFields[i];
            // The comparison is by text order: an empty message or a shorter run of blanks sorts
            // below twenty blanks and is left out along with a blank one.
            if (m.substr(0, 20) > std::string(20, ' ')) line(m);
        }
        ShopLines(out_, ctx_);
        for (int k = 0; k < 10; ++k) line(" ");
    }

  private:
    void line(const std::string& text) {
        out_.text(text);
        out_.end();
    }
    // Ending a line that holds nothing gives an empty entry. blankLines advances the paper just as
    // far but sends a single blank in each line.
    void empty(int count = 1) {
        for (int k = 0; k < count; ++k) out_.end();
    }
    void blankLines(int count) {
        for (int k = 0; k < count; ++k) line(" ");
    }

    void receiptAmount(const std::string& label, float amount) {
        std::string text = label;
        // Pads the label to 28 characters, so the amounts line up. With the ten of the amount the
        // line is 38 wide, within the 40 columns.
        text.resize(28, ' ');
        out_.text(text).format("$##,###.##", {amount});
        out_.end();
    }

    bool shopHeading() const { return ctx_.settings.ConfigLines[4] == "Y"; }
    bool noShopHeading() const { return ctx_.settings.ConfigLines[4] == "N"; }

    void centred(int k) {
        const std::string& text = ctx_.settings.ConfigLines[k];
        out_.at(CentredColumn(text)).text(text);
    }

    void formHeading() {
        for (int k = 5; k <= 7; ++k) {
            if (noShopHeading()) {
                line(" ");
                continue;
            }
            centred(k);
            out_.end();
        }
        // The line is not ended here because the fourth shop line shares its row with the invoice
        // number at column 50.
        if (shopHeading()) centred(8);
        out_.at(50).text("INVOICE NO.    " + ctx_.InvoiceNumberTextValue + "  " + time_);
        out_.end();
        out_.at(50).text("SALES PERSON   " + SalesPersonName(ctx_));
        out_.end();
        out_.at(50).text("DATE           " + ctx_.InvoiceHeaderFields[4]);
        out_.end();
        out_.at(8).text(ctx_.InvoiceCustomerFields[1]);
        out_.at(50).text("SALE TYPE      " + SaleTypeName(ctx_));
        out_.end();
        out_.at(8).text(ctx_.InvoiceCustomerFields[2]);
        if (StartsAboveBlank(ctx_.InvoiceHeaderFields[10]))
            out_.at(50).text("ACCOUNT NO.    " + ctx_.InvoiceHeaderFields[10]);
        out_.end();
        out_.at(8).text(ctx_.InvoiceCustomerFields[3]);
        out_.end();
        line(" ");
        line(std::string(79, '='));
        line("   Qty   Stock No.    Description        Tax          List     Unit$      Total");
        line(std::string(79, '='));
        count_ = 0;
    }

    // Takes 16 lines whatever the settings and fields hold, because rows are ended even when
    // nothing is printed on them. The fixed form length of style 2 depends on that number.
    void preprintedHeading() {
        if (shopHeading()) centred(5);
        out_.at(65).text(ctx_.InvoiceNumberTextValue);
        out_.end();
        for (int k = 6; k <= 7; ++k) {
            if (shopHeading()) centred(k);
            out_.end();
        }
        if (shopHeading()) centred(8);
        out_.at(58).text(SalesPersonName(ctx_));
        out_.at(70).text(ctx_.InvoiceHeaderFields[4]);
        out_.end();
        blankLines(3);
        for (int k = 1; k <= 3; ++k) {
            out_.at(8).text(ctx_.InvoiceCustomerFields[k]);
            out_.end();
        }
        blankLines(3);
        out_.text(ctx_.InvoiceHeaderFields[10]);
        out_.at(51).text(SaleTypeName(ctx_));
        out_.end();
        blankLines(2);
        count_ = 0;
    }

    // Prints two lines even when the second description is blank; the page arithmetic counts on
    // it. The three templates differ only in the five characters after the tax flag, so the price
    // columns stay aligned.
    void itemLine(int i) {
        const InvoiceLine& l = ctx_.InvoiceLines[i];
        out_.text(QuantityText(l.LineQuantity));
        if (l.LinePriceFlag == "L" || l.LinePriceFlag == "A") {
            out_.format(
                " \\          \\ \\                 \\ \\\\ ##% ##,###.## ##,###.## ###,###.##",
                {l.LineStockNumber, l.LineDescription1, l.LineTaxFlag, l.LineDiscountPercent,
                 l.LineListPrice, l.LineUnitPrice, l.LineTotal});
        } else if (l.LinePriceFlag == "*") {
            out_.format(
                " \\          \\ \\                 \\ \\\\ \\\\  ##,###.## ##,###.## ###,###.##",
                {l.LineStockNumber, l.LineDescription1, l.LineTaxFlag, l.LinePriceFlag,
                 l.LineListPrice, l.LineUnitPrice, l.LineTotal});
            starSeen_ = true;
        } else {
            out_.format(
                " \\          \\ \\                 \\ \\\\     ##,###.## ##,###.## ###,###.##",
                {l.LineStockNumber, l.LineDescription1, l.LineTaxFlag, l.LineListPrice,
                 l.LineUnitPrice, l.LineTotal});
        }
        out_.end();
        out_.at(23).text(l.LineDescription2);
        out_.end();
        subTotal_ += l.LineTotal;
    }

    // Style 1 and 3: 17 lines a page, a sub-total and a form feed after each full page.
    void itemLines(bool preprinted) {
        for (int i = 1; i <= ctx_.LastLine; ++i) {
            itemLine(i);
            ++count_;
            // The test uses the invoice's line number, so page breaks fall after items 17, 34 and
            // so on. An invoice of exactly 17 lines therefore has its totals on a page of their
            // own, with count_ back at 0.
            if (i % 17 == 0) newPage(preprinted);
        }
    }

    // The sub-total has to end its line before the form feed is pushed. The heading comes last and
    // sets count_ back to 0 for the new page.
    void newPage(bool preprinted) {
        subTotalLine();
        lines_.push_back(kFormFeed);
        if (preprinted)
            preprintedHeading();
        else
            formHeading();
    }

    void subTotalLine() {
        out_.at(8).text("SUB-TOTAL");
        out_.at(70).format("###,###.##", {subTotal_});
        out_.end();
    }

    void messageLines() {
        for (int i = 8; i <= 12; ++i) {
            out_.at(20).text(ctx_.InvoiceCustomerFields[i]);
            out_.end();
        }
    }

    void amountsLines() {
        out_.format(
            "Taxable:  $###,###.##   Non-Taxable:  $###,###.##            Tax:  $###,###.##",
            {ctx_.TaxableAmount, ctx_.NonTaxableAmount, ctx_.TaxAmount});
        out_.end();
        const int rate = ctx_.InvoiceTaxRateNumber;
        // A rate number outside 1 to 4 prints a rate of zero instead of reading past the table.
        const float taxRate = (rate >= 1 && rate <= 4) ? ctx_.settings.TaxRates[rate] : 0.0f;
        out_.text("TAX RATE ").format(".#####", {taxRate});
        if (ctx_.InvoiceDiscountPercent != 0)
            out_.at(20).text("DISCOUNT: ").format("##### %", {ctx_.InvoiceDiscountPercent});
        out_.at(62).text("TOTAL ").format("$###,###.##", {ctx_.InvoiceTotal});
        out_.end();
    }

    void creditLine() {
        if (ctx_.InvoiceTotal < 0)
            line("               ****************** C R E D I T ******************");
    }

    void tenderLine() {
        out_.format("TENDERED OR CHARGED $###,###.##", {ctx_.AmountTendered});
        if (!Balance(ctx_))
            out_.format("     CHANGE     $###,###.##", {ctx_.AmountTendered - ctx_.InvoiceTotal});
        else
            out_.format("     BALANCE    $###,###.##", {ctx_.InvoiceTotal - ctx_.AmountTendered});
        out_.end();
    }

    const TillContext& ctx_;
    std::vector<std::string>& lines_;
    PrintedLine out_;
    std::string time_;
    // Items since the last heading in styles 1 and 3, printed lines since the last heading in
    // style 2.
    int count_ = 0;
    bool starSeen_ = false;
    // Headings don't reset it, so the sub-total on a later page covers the pages before it too.
    float subTotal_ = 0;
};

// --- the devices ---

// The error of an abandoned copy on row 23 in this program's template; Enter goes on.
void ShowAbandonedCopy(TillContext& ctx, const platform::RunTimeError& error) {
    frame::ClearRow23(ctx);
    frame::ClearRow24(ctx);
    frame::PrintAt(
        ctx, 23, 1,
        FormatWithTemplate(TillErrorStyle().messageTemplate,
                           {frame::ErrorCode(error.code()),
                            frame::FindErrorMessage(ctx, error.code()).text, ctx.LineNumber}));
    frame::Beep(ctx);
    frame::Locate(ctx, 24, 1);
    frame::Print(ctx, "PRESS <ENTER> TO CONTINUE ");
    frame::WaitForKeyField(ctx);
    frame::ClearRow23(ctx);
    frame::ClearRow24(ctx);
}

// Sends one receipt line; a line that keeps failing is tried three times, then the
// handler's printer question: "1" sends it again, "2" ends the program.
void SendReceiptLine(TillContext& ctx, platform::Device& port, const std::string& bytes) {
    for (;;) {
        // The inner loop counts the tries. After the third failure the handler asks, and if it
        // returns, the break starts the outer loop again with three new tries. The function
        // returns only once the line is written.
        for (int tries = 1;; ++tries) {
            try {
                port.write(bytes);
                return;
            } catch (const platform::RunTimeError& error) {
                if (tries < kReceiptLineTries) continue;
                frame::HandleRunTimeError(ctx, error, TillErrorStyle());
                break;
            }
        }
    }
}

// Returns false when the port could not be opened (no further copies).
bool PrintSerialReceipt(TillContext& ctx) {
    ctx.files.close(kDeviceFile);
    const char* port = ctx.settings.ReceiptPrinterCom1() == 1
                           ? "COM1:9600,N,8,1,CS6000,DS6000,CD6000"
                           : "COM2:9600,N,8,1,CS6000,DS6000,CD6000";
    platform::Device* device = nullptr;
    try {
        device = &ctx.files.openDevice(kDeviceFile, port);
    } catch (const platform::RunTimeError& error) {
        ctx.files.close(kDeviceFile);
        ShowAbandonedCopy(ctx, error);
        return false;
    }
    const std::vector<std::string> lines = SerialReceiptLines(ctx, TimeNow());
    const std::string& date = ctx.InvoiceHeaderFields[4];
    SendReceiptLine(ctx, *device, date);
    for (size_t i = 0; i < lines.size(); ++i) {
        // The date went out first, on the first line.
        const std::string text = i == 0 ? lines[0].substr(date.size()) : lines[i];
        SendReceiptLine(ctx, *device, text + "\n\r");
    }
    ctx.files.close(kDeviceFile);
    return true;
}

void SendFormLines(platform::Device& device, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        if (line == kFormFeed)
            device.write(line);
        else
            device.write(frame::PrinterLine(line));
    }
}

void PrintForm(TillContext& ctx, int style) {
    // The lines are complete before the port is opened, so the device isn't held while they are
    // built.
    const std::vector<std::string> lines = PrintedInvoiceLines(ctx, style, TimeNow());
    ctx.files.close(kDeviceFile);
    const char* port = "LPT1:";
    if (style == 4 && ctx.settings.ReceiptPrinterLpt1() != 1) port = "LPT2:";
    ++ctx.localTraps;
    try {
        SendFormLines(ctx.files.openDevice(kDeviceFile, port), lines);
        ctx.files.close(kDeviceFile);
        --ctx.localTraps;
    } catch (const platform::RunTimeError& error) {
        // The counter goes down on both paths, and here before the message is shown, so the wait
        // for a key no longer counts as locally trapped. The caller isn't told of the failure and
        // goes on with the next copy.
        --ctx.localTraps;
        ctx.files.close(kDeviceFile);
        ShowAbandonedCopy(ctx, error);
    }
}

void SendDrawerLine(TillContext& ctx, const char* device, const std::string& bytes, int times,
                    bool delay, int preDelayMs = 0) {
    ctx.files.close(kDeviceFile);
    platform::Device& d = ctx.files.openDevice(kDeviceFile, device);
    if (preDelayMs > 0) ctx.con.sleepMs(preDelayMs);
    for (int k = 0; k < times; ++k) {
        d.write(bytes);
        // The setting is divided by ten to give milliseconds, so 500 waits 50 ms after each write.
        // Errors are not caught here; PopCashDrawer closes the file then.
        if (delay && ctx.settings.DrawerPulseDelay() > 0)
            ctx.con.sleepMs(ctx.settings.DrawerPulseDelay() / 10);
    }
    ctx.files.close(kDeviceFile);
}

void PulseCashDrawer(TillContext& ctx) {
    const auto& s = ctx.settings;
    // A forced opening wins over the sale type and is used up before anything is sent, so a
    // failing device doesn't leave it waiting for the next sale. Sale type 0 opens the drawer
    // without asking a setting; types 1 to 8 ask settings 8 to 15, type 3 for example setting 10.
    if (ctx.DrawerForced == 1) {
        ctx.DrawerForced = 0;
    } else if (ctx.SaleTypeNumber == 0) {
    } else if (ctx.SaleTypeNumber >= 1 && ctx.SaleTypeNumber <= 8 &&
               s.J(7 + ctx.SaleTypeNumber) == 1) {
    } else {
        return;
    }
    // The first matching device gets the signal: COM1, COM2, LPT1, then LPT2. In the modes without
    // 9600 baud the port's own setting is also the number of times the bell is sent. When nothing
    // matches, nothing is sent.
    const int j1 = s.J(1), j2 = s.J(2), j6 = s.J(6), j7 = s.J(7);
    const bool slow = s.J(16) == 1;
    const std::string serialBell = "\x07\r", printerBell = "\x07\r\n";
    // The transmitter: the byte 7 as it is, on the port as it is set.
    if (j1 > 0 && j6 == 0 && slow)
        return SendDrawerLine(ctx, "COM1:300,N,8,1", serialBell, j1, true);
    if (j1 > 0 && j6 == 0) return SendDrawerLine(ctx, "COM1:", "\x07", j1, true);
    if (j1 > 0 && j6 == 1) return SendDrawerLine(ctx, "COM1:9600,N,8,1", serialBell, 1, false);
    if (j2 > 0 && j7 == 0 && slow)
        return SendDrawerLine(ctx, "COM2:300,N,8,1", serialBell, j2, true, 10);
    if (j2 > 0 && j7 == 0) return SendDrawerLine(ctx, "COM2:", "\x07", j2, true);
    if (j2 > 0 && j7 == 1) return SendDrawerLine(ctx, "COM2:9600,N,8,1", serialBell, 1, false);
    if (s.J(3) == 1 && s.J(4) == 1) return SendDrawerLine(ctx, "LPT1:", printerBell, 1, false);
    if (s.J(3) == 1 && s.J(5) == 1) return SendDrawerLine(ctx, "LPT2:", printerBell, 1, false);
}

}  // namespace

void PopCashDrawer(TillContext& ctx) {
    ++ctx.localTraps;
    try {
        PulseCashDrawer(ctx);
    } catch (const platform::RunTimeError&) {
        // The drawer stays shut; the sale goes on. File 3 is free for what follows.
        ctx.files.close(kDeviceFile);
    }
    // Reached with and without an error because the handler falls through, so the counter is back
    // at its old value either way.
    --ctx.localTraps;
}

std::vector<std::string> SerialReceiptLines(const TillContext& ctx, const std::string& time) {
    std::vector<std::string> lines;
    PrintedLine out(lines);
    // The date must stay the first text of the first line: PrintSerialReceipt sends it separately
    // and cuts its length off this line.
    out.text(ctx.InvoiceHeaderFields[4]).text("  " + time);
    out.at(20).text("INVOICE: " + ctx.InvoiceNumberTextValue);
    out.end();
    out.text("SALES PERSON " + SalesPersonName(ctx));
    out.at(25).text(SaleTypeName(ctx) + " SALE");
    out.end();
    const std::string& account = ctx.InvoiceHeaderFields[10];
    if (StartsAboveBlank(account)) {
        out.text("ACCT. " + account);
        out.end();
    }
    out.end();
    for (int k = 1; k <= 3; ++k) {
        const std::string& f = ctx.InvoiceCustomerFields[k];
        if (!StartsAboveBlank(f)) continue;
        out.at(5).text(f);
        out.end();
    }
    out.end();
    bool starSeen = false;
    for (int i = 1; i <= ctx.LastLine; ++i)
        ReceiptItemLines(out, ctx.InvoiceLines[i], "", starSeen);
    if (starSeen) {
        out.text("  Items with a star (*) are sale priced");
        out.end();
    }
    if (ctx.InvoiceDiscountPercent != 0)
        out.text("DISCOUNT: ").format("##### %", {ctx.InvoiceDiscountPercent});
    // Ends the discount line, or leaves an empty one when there is no discount, so the amounts
    // start at the same distance.
    out.end();
    out.format("TAXABLE                        ####.##", {ctx.TaxableAmount});
    out.end();
    out.format("NON-TAXABLE                    ####.##", {ctx.NonTaxableAmount});
    out.end();
    out.format("TAX                            ####.##", {ctx.TaxAmount});
    out.end();
    // The escape and the digit are separate literals because a hex escape takes in all hex digits
    // that follow; written together, the 4 would become part of the escape. The same holds for the
    // "5" and "a" further down.
    out.text(
           "\x1b"
           "4")
        .format("TOTAL                          ####.##", {ctx.InvoiceTotal});
    out.end();
    out.format("TENDERED OR CHARGED            ####.##", {ctx.AmountTendered});
    out.end();
    if (Balance(ctx))
        out.format("BALANCE                        ####.##",
                   {ctx.InvoiceTotal - ctx.AmountTendered});
    else
        out.format("CHANGE                         ####.##",
                   {ctx.AmountTendered - ctx.InvoiceTotal});
    out.end();
    if (ctx.InvoiceTotal < 0) {
        out.text("************ C R E D I T ************");
        out.end();
    }
    out.text(
        "\x1b"
        "5");
    out.end();
    out.end();
    out.text("\x0e").at(4).text("**THANK YOU**").text("\x14");
    out.end();
    out.end();
    for (int i = 8; i <= 12; ++i) {
        const std::string& m = ctx.InvoiceCustomerFields[i];
        // Stricter than the parallel receipt: a message shorter than twenty characters is left out
        // even when it holds text.
        if (m.size() >= 20 && m.substr(0, 20) != std::string(20, ' ')) {
            out.text(m);
            out.end();
        }
    }
    ShopLines(out, ctx);
    out.text(
        "\x1b"
        "a");
    out.end();
    return lines;
}

std::vector<std::string> PrintedInvoiceLines(const TillContext& ctx, int style,
                                             const std::string& time) {
    std::vector<std::string> lines;
    FormPrinter form(ctx, lines, time);
    switch (style) {
        case 1:
            form.style1();
            break;
        case 2:
            form.style2();
            break;
        case 3:
            form.style3();
            break;
        case 4:
            form.style4();
            break;
        // An unknown style gives no lines, so nothing is printed for it.
        default:
            break;
    }
    return lines;
}

void PrintInvoiceCopies(TillContext& ctx) {
    const auto& s = ctx.settings;
    for (int copy = 1; copy <= ctx.InvoiceCopiesToPrint; ++copy) {
        if (ctx.PrintMode == "s" && (s.J(6) == 1 || s.J(7) == 1)) {
            // Ends the whole run, where a failed form only loses its own copy.
            if (!PrintSerialReceipt(ctx)) return;
            continue;
        }
        // Plain paper is the fallback. In mode "s" a parallel receipt comes before the invoice
        // forms, and if both form settings are 1, style 2 wins.
        int style = 1;
        if (ctx.PrintMode == "s" && (s.J(4) == 1 || s.J(5) == 1))
            style = 4;
        else if (s.I(3) == 1)
            style = 2;
        else if (s.I(4) == 1)
            style = 3;
        PrintForm(ctx, style);
    }
}

}  // namespace tillslip

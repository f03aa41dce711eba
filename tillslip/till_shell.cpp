// TILLSLIP's forms of the field editors, the error handler and the password
// question, and its load chain.
#include "tillslip/till_shell.h"

#include <cstdlib>
#include <string>

#include "frame/data/access_table.h"
#include "frame/data/shared_files.h"
#include "frame/data/stock_files.h"
#include "frame/data/stock_index.h"
#include "frame/program.h"
#include "frame/system_status.h"
#include "frame/text/number_text.h"
#include "frame/ui/screen_frame.h"
#include "platform/runtime_error.h"
#include "tillslip/customer_files.h"

namespace tillslip {

namespace {

// LoadReceiptMessages opens SALESMSG.DAT under this file number. The error paths of the other
// loads close the same number, so that a load that stopped halfway does not keep it in use for the
// next one.
constexpr int kSequentialFile = 3;
constexpr char kHiddenCursor = '\xD7';  // character 215

}  // namespace

// The cast is unchecked: the context must have been made as a TillContext, which the makeContext
// hook in MakeProgram does. The hooks receive a plain frame::Context and come through here to
// reach the invoice fields.
TillContext& Till(frame::Context& ctx) { return static_cast<TillContext&>(ctx); }

void InputFieldHighlighted(frame::Context& ctx) {
    frame::InputFieldWith(ctx, frame::HighlightedFieldForm());
}

void InputHiddenTillField(frame::Context& ctx) {
    frame::FieldEditorOptions options;
    options.hidden = true;
    options.cursorCharacter = kHiddenCursor;
    options.swappedColoursOnEntry = true;
    frame::InputFieldWith(ctx, options);
}

frame::ErrorHandlerStyle TillErrorStyle() {
    frame::ErrorHandlerStyle style;
    // In the notation of BASIC's PRINT USING, two backslashes make a field of 2 characters for the
    // code. The second pair with 23 blanks between makes 23 + 2 = 25 characters for the message,
    // and ##### takes the line number.
    style.messageTemplate =
        "ERROR CODE \\\\ \\" + std::string(23, ' ') + "\\ OCCURRED ON LINE ##### ";
    style.readAnswer = InputFieldHighlighted;
    return style;
}

void ReadTillProgramTables(frame::Context& base) {
    TillContext& ctx = Till(base);
    auto& s = ctx.settings;
    // The invoice copies count only from 0 to 9; anything else prints nothing.
    const int copies = s.InvoiceCopies();
    // Set to 0 before the range test, so a setting of 12 gives no copies and leaves header field 9
    // as it was, while 3 gives the text of 3 there and the count 3 here.
    ctx.InvoiceCopiesToPrint = 0;
    if (copies >= 0 && copies <= 9) {
        ctx.InvoiceHeaderFields[9] = frame::NumberText(static_cast<int32_t>(copies));
        ctx.InvoiceCopiesToPrint = copies;
    }
    // The default tax option: 1 "Y", 2 "N", 3 "D"; another value is made "D" later.
    switch (s.DefaultTaxOption()) {
        case 1:
            ctx.TaxOption = "Y";
            break;
        case 2:
            ctx.TaxOption = "N";
            break;
        case 3:
            ctx.TaxOption = "D";
            break;
        default:
            ctx.TaxOption.clear();
            break;
    }
    // Copied after the switch, so that the header field and the option for new invoices agree with
    // TaxOption, also when it was emptied.
    ctx.InvoiceHeaderFields[12] = ctx.TaxOption;
    ctx.NewInvoiceTaxOption = ctx.TaxOption;
    // The count comes from the settings, so the loop also stops at 30. The set-up program takes
    // names of up to 30 characters; they are cut to 10 here in memory, and shorter ones are not
    // padded.
    for (int n = 1; n <= s.SalesPersonCount && n <= 30; ++n)
        if (s.SalesPersonNames[n].size() > kSalesPersonNameWidth)
            s.SalesPersonNames[n].resize(kSalesPersonNameWidth);
}

void AskPassword(TillContext& ctx) {
    auto& a = ctx.access;
    // The level drops to 0 before the question, so Esc, a blank answer and a password that matches
    // no slot all end without the level of an earlier answer.
    a.CurrentUserLevel = 0;
    frame::Beep(ctx);
    frame::SwappedColours(ctx);
    frame::ClearRow23(ctx);
    frame::Print(ctx, "\xAF\xAF\xAF> ENTER PASSWORD ");
    ctx.field.FieldMaxLength = 4;
    InputHiddenTillField(ctx);
    // Colours go back before the Esc test, so every way out below leaves the screen in normal
    // colours.
    frame::NormalColours(ctx);
    if (ctx.field.EscapeFlag) return;
    // An empty answer never matches: an empty slot is an unused one.
    const std::string& typed = ctx.field.FieldText;
    if (typed.find_first_not_of(' ') == std::string::npos) return;
    const int slot = frame::MatchPassword(a, typed);
    // The range test keeps a no-match result from being used as an index into UserLevels.
    if (slot >= 1 && slot <= frame::kPasswordSlots) a.CurrentUserLevel = a.UserLevels[slot];
}

bool GuardFeature(TillContext& ctx, int feature) {
    // The switch works the other way round from its name: 1 means protection is off, and any other
    // value leads to the question.
    if (ctx.access.PasswordCheckSwitch == 1) return true;
    AskPassword(ctx);
    return frame::CheckFeatureAccess(ctx, feature);
}

namespace {

// The index must describe records 1..N-1, each named at most once.
bool IndexShapeIsSound(const frame::RecordIndex& index) {
    const int32_t n = index.NextRecordNumber;
    // NextRecordNumber is one past the last record, so an empty index has n = 1 and must have a
    // TerminationCount of 0.
    if (n < 1 || index.TerminationCount < 0 || index.TerminationCount > n - 1) return false;
    // Slot 0 is not looked at; slots 1 to n-1 are read below, which takes a table of at least n
    // entries.
    if (static_cast<int32_t>(index.entries.size()) < n) return false;
    for (int32_t i = 1; i < n; ++i) {
        // An entry may carry a minus sign, so its size alone is taken as the record number. With n
        // = 4, entries 1 to 3 must lie within 1..3 or -3..-1; a 0 is refused.
        const int32_t record = std::abs(index.entries[i]);
        if (record < 1 || record >= n) return false;
    }
    return true;
}

void ReportUnreadableCustomerIndex(TillContext& ctx) {
    ctx.CustomerIndexUnreadable = true;
    frame::NormalColours(ctx);
    frame::ClearRow24(ctx);
    frame::Print(ctx, "NO NEW CUSTOMERS CAN BE ADDED IN THIS RUN - PRESS <ENTER> ");
    frame::Beep(ctx);
    frame::SwappedColours(ctx);
    frame::ClearRow23(ctx);
    frame::Print(ctx, "CUSTOMER INDEX CINDEX.DAT CANNOT BE READ ");
    frame::NormalColours(ctx);
    // The text in row 24 is 58 characters long, so column 59 puts the cursor right behind it after
    // row 23 was printed.
    Locate(ctx, 24, 59);
    frame::WaitForKeyField(ctx);
    frame::ClearRow23(ctx);
    frame::ClearRow24(ctx);
}

}  // namespace

void LoadCustomerIndex(TillContext& ctx) {
    ctx.CustomerIndex = frame::RecordIndex{};
    ctx.CustomerIndexUnreadable = false;
    if (!ctx.files.exists("CINDEX.DAT")) {
        // No index and no customer records: a store without customers yet. Customer
        // records without their index cannot be found again, so none may be added.
        if (ctx.files.fileSize("CUSTFILE.DAT") > 0) ReportUnreadableCustomerIndex(ctx);
        return;
    }
    try {
        // Loaded into a local first and moved to the context once its shape has passed, so a
        // refused index leaves CustomerIndex empty.
        frame::RecordIndex index =
            frame::LoadRecordIndex(ctx.files, kCustomerIndexFileName, kCustomerCapacity);
        if (!IndexShapeIsSound(index)) {
            ReportUnreadableCustomerIndex(ctx);
            return;
        }
        ctx.CustomerIndex = std::move(index);
    } catch (const platform::RunTimeError&) {
        ctx.files.close(kSequentialFile);
        ctx.CustomerIndex = frame::RecordIndex{};
        ReportUnreadableCustomerIndex(ctx);
    }
}

void LoadReceiptMessages(TillContext& ctx) {
    for (auto& line : ctx.ReceiptMessageLines) line.clear();
    try {
        auto& file = ctx.files.openSequential(kSequentialFile, "SALESMSG.DAT",
                                              frame::SequentialFile::Mode::Input);
        for (int i = 1; i <= 5; ++i) {
            std::string line = file.readWholeLine();
            if (line.size() > kReceiptMessageWidth) line.resize(kReceiptMessageWidth);
            ctx.ReceiptMessageLines[i] = line;
        }
    } catch (const platform::RunTimeError&) {
        // A missing file, or the end of it, ends the reading.
    }
    // Reached after a full read and after an error alike.
    ctx.files.close(kSequentialFile);
}

void LoadTillWorkingFiles(frame::Context& base) {
    TillContext& ctx = Till(base);
    // Run-time errors of these three loads are not caught here and go to the caller, whereas
    // LoadCustomerIndex deals with its own.
    frame::LoadStockIndex(ctx);
    frame::LoadInventoryTotals(ctx);
    frame::ReadSalesControl(ctx);
    LoadCustomerIndex(ctx);
    // Department names: a missing or short file leaves the rest empty.
    auto& names = ctx.departments.DepartmentNames;
    for (auto& name : names) name.clear();
    try {
        frame::LoadDepartmentNames(ctx);
    } catch (const platform::RunTimeError&) {
        // The names read before the error are kept; the file is closed before the next load.
        ctx.files.close(kSequentialFile);
    }
    frame::LoadDepartmentSales(ctx);
    LoadReceiptMessages(ctx);
    frame::OpenStockFile(ctx);
    frame::OpenStockNumberFile(ctx);
}

void RunTillSystemStatus(TillContext& ctx) {
    if (!GuardFeature(ctx, kSystemStatusFeature)) return;
    frame::ResumeAfterModuleCall(
        ctx, [&] { frame::SystemStatusReport(ctx); }, TillErrorStyle());
    frame::NormalColours(ctx);
}

}  // namespace tillslip

// shopinit: the set-up program. Writes DATA.SET, PW1.DAT, PW3.DAT and ER.DAT in the
// current directory.
//   shopinit --defaults [--force]   writes the working default set without asking
//   shopinit                        edits the settings on screens of the common frame
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/confirmation.h"
#include "frame/context.h"
#include "frame/data/access_table.h"
#include "frame/default_setup.h"
#include "frame/startup.h"
#include "frame/store/data_store.h"
#include "frame/text/number_text.h"
#include "frame/ui/screen_frame.h"
#include "platform/console.h"
#include "platform/keys.h"
#include "platform/runtime_error.h"

namespace {

using frame::Context;

// Shared by both ways of running the program, since the editor and --defaults take the same
// directory lock.
const char* const kLockedMessage = "ANOTHER PROGRAM IS RUNNING IN THIS DIRECTORY";

bool FileExists(const char* name) {
    // Whatever stat can reach counts, a directory included. A name it cannot reach counts as
    // missing, whatever the reason.
    struct stat st {};
    return ::stat(name, &st) == 0;
}

// Takes off blanks at both ends but no other white space; a text of blanks alone becomes empty.
std::string Trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    size_t first = s.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : s.substr(first);
}

// The reason a typed value cannot be held, "" when it can.
using Refusal = std::function<std::string(const std::string&)>;

// One editable field of a list screen.
struct Field {
    std::string label;
    // Changed by EditFields once a typed value has been accepted. The calling editor then copies
    // it back into the set-up values by its position in the list.
    std::string value;
    // The most characters the editor lets in. It can be wider than what refuse accepts, as for the
    // passwords.
    int width;
    Refusal refuse = {};  // none: every value is taken
};

// A whole number from low to high: digits, a minus sign before them below 0.
Refusal WholeNumber(int low, int high) {
    // Built once and copied into the returned function together with the limits, because that
    // function lives on after this call has ended.
    const std::string reason =
        "ENTER A WHOLE NUMBER FROM " + std::to_string(low) + " TO " + std::to_string(high);
    return [=](const std::string& text) {
        const size_t first = !text.empty() && text[0] == '-' ? 1 : 0;
        const size_t digits = text.size() - first;
        // A lone minus sign or an empty text has no digits and is refused, so a number field
        // cannot be blanked. The limit of 5 digits lets -32768 through and keeps stol below far
        // from overflowing.
        if (digits == 0 || digits > 5 ||
            text.find_first_not_of("0123456789", first) != std::string::npos)
            return reason;
        const long value = std::stol(text);
        return value < low || value > high ? reason : std::string();
    };
}

// A colour string as the colour call takes it: four two-digit numbers separated by
// "/", normal foreground and background, highlight foreground and background; the
// normal text not in the colour of its background (the programs would take the
// defaults instead).
std::string RefuseColours(const std::string& text) {
    char form[80];
    std::snprintf(form, sizeof form, "COLOURS ARE FF/BB/FF/BB: TEXT 00-%02d, BACKGROUND 00-%02d",
                  frame::kHighestForeground, frame::kHighestBackground);
    // Four numbers of 2 characters and three slashes make 11. The length is settled first, so the
    // indexes below stay inside the text.
    if (text.size() != 11) return form;
    int values[4];
    // Number k starts at position 3k, so the pairs stand at 0, 3, 6 and 9 and the slashes at 2, 5
    // and 8. "07/00/15/01" is split into 7, 0, 15 and 1.
    for (int k = 0; k < 4; ++k) {
        const char tens = text[3 * k], ones = text[3 * k + 1];
        if (tens < '0' || tens > '9' || ones < '0' || ones > '9') return form;
        if (k < 3 && text[3 * k + 2] != '/') return form;
        values[k] = 10 * (tens - '0') + (ones - '0');
        // Even places are text colours and odd ones backgrounds, and each kind has its own limit.
        if (values[k] > (k % 2 == 0 ? frame::kHighestForeground : frame::kHighestBackground))
            return form;
    }
    if (values[0] == values[1]) return "THE TEXT CANNOT BE IN THE COLOUR OF ITS BACKGROUND";
    return "";
}

// A full page fills rows 3 to 18, which leaves row 21 for a refusal and row 23 for the prompt.
constexpr int kFieldsPerPage = 16;
constexpr int kSalesPeople = 30;  // names in DATA.SET; the programs count at most these

void ShowTitle(Context& ctx, const std::string& title) {
    frame::DrawScreenFrame(ctx);
    frame::HighlightColours(ctx);
    frame::PrintAt(ctx, 1, 40, " SHOPINIT - " + title + " ");
    frame::NormalColours(ctx);
}

// A numbered list of fields: the number of a field, then its new value (Enter alone
// keeps the old one, a blank empties it). PgDn and PgUp turn the pages; Esc ends.
void EditFields(Context& ctx, const std::string& title, std::vector<Field>& fields) {
    // Rounds up: 16 fields give 31 / 16 = 1 page, 31 fields give 46 / 16 = 2.
    int pages = (static_cast<int>(fields.size()) + kFieldsPerPage - 1) / kFieldsPerPage;
    int page = 0;
    // Values start one blank after the longest label.
    size_t labelWidth = 26;
    // The labels of the tax rates are 26 characters long, so their values start after 27; shorter
    // labels keep the width of 26.
    for (const Field& f : fields) labelWidth = std::max(labelWidth, f.label.size() + 1);
    std::string refusal;  // why the last value typed was not taken
    // Each pass draws the list anew, so a changed value, another page or a refusal shows up after
    // any of the continues below.
    for (;;) {
        ShowTitle(ctx, title);
        int first = page * kFieldsPerPage;
        int last = std::min<int>(first + kFieldsPerPage, static_cast<int>(fields.size()));
        for (int i = first; i < last; ++i) {
            char number[16];
            std::snprintf(number, sizeof number, "%3d ", i + 1);
            std::string label = fields[i].label;
            label.resize(labelWidth, ' ');
            frame::PrintAt(ctx, 3 + i - first, 2, number + label + fields[i].value);
        }
        // Shown once and then emptied. The check after a value is typed looks at this same string,
        // so a leftover text would turn down a value for a field that has no refuse function.
        if (!refusal.empty()) {
            frame::PrintAt(ctx, 21, 2, refusal);
            refusal.clear();
        }
        frame::ClearRow23(ctx);
        std::string prompt = "FIELD NUMBER";
        if (pages > 1)
            prompt += " (PAGE " + std::to_string(page + 1) + " OF " + std::to_string(pages) +
                      ", <PGUP> <PGDN>)";
        frame::Print(ctx, prompt + ", <ESC> WHEN DONE ");
        ctx.field.FieldMaxLength = 3;
        frame::InputField(ctx);
        // Esc here ends the list but undoes nothing: values accepted so far stay in fields and the
        // caller copies them back.
        if (ctx.field.EscapeFlag) return;
        if (ctx.field.ExtendedKeyFlag) {
            int scan = platform::ScanCode(ctx.field.FieldText);
            // The pages stop at the first and the last; they do not wrap round.
            if (scan == platform::scan::PgDn && page + 1 < pages) ++page;
            if (scan == platform::scan::PgUp && page > 0) --page;
            continue;
        }
        int n = static_cast<int>(frame::ReadNumber(ctx.field.FieldText));
        if (n < 1 || n > static_cast<int>(fields.size())) continue;
        Field& f = fields[n - 1];
        // The number may belong to a page that is not shown, so the page follows it: field 17
        // gives 16 / 16 = 1, the second page.
        page = (n - 1) / kFieldsPerPage;
        frame::ClearRow23(ctx);
        frame::Print(ctx, f.label + ": ");
        ctx.field.FieldMaxLength = static_cast<float>(f.width);
        frame::InputField(ctx);
        // Esc at this prompt drops just this entry and goes back to the list. An empty text means
        // Enter alone; typed blanks are not empty yet and pass on to the next step.
        if (ctx.field.EscapeFlag || ctx.field.ExtendedKeyFlag || ctx.field.FieldText.empty())
            continue;
        // Trimmed before the check, so blanks arrive there as an empty text. A field without a
        // refuse function is emptied by them, while a number field refuses them.
        const std::string typed = Trimmed(ctx.field.FieldText);
        if (f.refuse) refusal = f.refuse(typed);
        if (!refusal.empty()) {
            frame::Beep(ctx);
            continue;
        }
        f.value = typed;
    }
}

int16_t IntegerOf(const std::string& text) {
    double v = frame::ReadNumber(text);
    // Brought into the 16-bit range before the conversion, so 40000 becomes 32767 and does not
    // overflow.
    v = std::clamp(v, -32768.0, 32767.0);
    return frame::RoundToInteger(v);
}

std::string IntegerText(int v) { return Trimmed(frame::NumberText(static_cast<int32_t>(v))); }

// The working copy of a whole session. The editors change nothing but this copy, and Save writes
// it to the files, so leaving without saving drops all edits together.
struct Setup {
    frame::SetupValues values;
    frame::AccessTable access;
    std::string newConfirmation;  // "" when unchanged
};

void EditShop(Context& ctx, Setup& s) {
    auto& L = s.values.Lines;
    std::vector<Field> f = {
        {"SHOP NAME", L[5], 40},
        {"ADDRESS LINE 1", L[6], 40},
        {"ADDRESS LINE 2", L[7], 40},
        {"ADDRESS LINE 3", L[8], 40},
        {"NAME ON P.O. FORM (Y/N)", L[4], 1},
        {"COLOUR SCHEME (C/M)", L[1], 1},
        {"MONOCHROME COLOURS", L[10], 11, RefuseColours},
        {"COLOUR COLOURS", L[11], 11, RefuseColours},
    };
    EditFields(ctx, "SHOP", f);
    // The list positions do not follow the line numbers: f[4] belongs to L[4], but f[5] to L[1]
    // and f[6] to L[10]. A field put into the list above shifts all positions after it, so both
    // places must change together.
    L[5] = f[0].value;
    L[6] = f[1].value;
    L[7] = f[2].value;
    L[8] = f[3].value;
    L[4] = f[4].value;
    L[1] = f[5].value;
    L[10] = f[6].value;
    L[11] = f[7].value;
}

// A tax rate is a plain number from 0 to 1: digits with at most one decimal point.
std::string RefuseTaxRate(const std::string& text) {
    const std::string reason = "A TAX RATE IS A NUMBER FROM 0 TO 1 (.0825 = 8.25%)";
    // Counting points and digits leaves the length open but refuses signs, blanks and letters.
    int points = 0, digits = 0;
    for (char c : text) {
        if (c == '.')
            ++points;
        else if (c >= '0' && c <= '9')
            ++digits;
        else
            return reason;
    }
    // ".0825" and "1.0" pass. "8.25" is refused as above 1, which catches a rate typed as a
    // percentage; "." and an empty text fail for want of a digit.
    if (points > 1 || digits == 0 || frame::ReadNumber(text) > 1.0) return reason;
    return "";
}

void EditTaxRates(Context& ctx, Setup& s) {
    std::vector<Field> f;
    for (int n = 1; n <= 4; ++n)
        f.push_back({"TAX RATE " + std::to_string(n) + " (.0825 = 8.25%)", s.values.Lines[13 + n],
                     10, RefuseTaxRate});
    EditFields(ctx, "TAX RATES", f);
    for (int n = 1; n <= 4; ++n) s.values.Lines[13 + n] = f[n - 1].value;
}

void EditSalesPeople(Context& ctx, Setup& s) {
    std::vector<Field> f = {
        {"NUMBER OF SALES PEOPLE", s.values.Lines[13], 2, WholeNumber(0, kSalesPeople)}};
    for (int n = 1; n <= 30; ++n)
        f.push_back({"SALES PERSON " + std::to_string(n), s.values.Lines[17 + n], 30});
    EditFields(ctx, "SALES PEOPLE", f);
    // Clamped although typed counts are checked: a count that was loaded and not retyped has not
    // passed the check. A loaded 45 becomes 30.
    int count = std::clamp<int>(IntegerOf(f[0].value), 0, kSalesPeople);
    s.values.Lines[13] = IntegerText(count);
    for (int n = 1; n <= 30; ++n) s.values.Lines[17 + n] = f[n].value;
}

void EditSaleTypes(Context& ctx, Setup& s) {
    std::vector<Field> f;
    for (int n = 1; n <= 8; ++n)
        f.push_back({"SALE TYPE " + std::to_string(n), s.values.SaleTypeNames[n], 10});
    EditFields(ctx, "SALE TYPES", f);
    for (int n = 1; n <= 8; ++n) s.values.SaleTypeNames[n] = f[n - 1].value;
}

// An item of a settings group: its label and the numbers it takes.
struct Item {
    const char* label;
    // The default limits are those of the int16_t the value is stored in.
    int low = -32768, high = 32767;
};

// labels must point to 20 entries. The settings use places 1 to 20 of the 21, so setting n goes
// with labels[n - 1].
void EditIntegers(Context& ctx, const std::string& title, const Item* labels,
                  std::array<int16_t, 21>& items) {
    std::vector<Field> f;
    for (int n = 1; n <= 20; ++n) {
        const Item& item = labels[n - 1];
        f.push_back({item.label, IntegerText(items[n]), 6, WholeNumber(item.low, item.high)});
    }
    EditFields(ctx, title, f);
    // All 20 are converted back, also those not touched. The limits of an Item apply to typed
    // values, so an odd number that was loaded stays as it is until someone retypes it.
    for (int n = 1; n <= 20; ++n) items[n] = IntegerOf(f[n - 1].value);
}

// The counts take what their users can work with: the invoice copies 0 to 9 (another
// number prints none), the keyboard delay from 1 (below that the programs take 500),
// drawer pulses and the pulse delay from 0; the other items any whole number.
const Item kProgramLabels[20] = {{"I1 CUSTOMER WINDOW MODE"},
                                 {"I2 (NOT USED)"},
                                 {"I3 INVOICE FORM STYLE 2"},
                                 {"I4 INVOICE FORM STYLE 3"},
                                 {"I5 COMPACT P.O. FORM"},
                                 {"I6 (NOT USED)"},
                                 {"I7 (NOT USED)"},
                                 {"I8 (NOT USED)"},
                                 {"I9 GENERAL LEDGER EXPORT"},
                                 {"I10 CUSTOMER ACCOUNTS"},
                                 {"I11 QUANTITY DEFAULTS TO 1"},
                                 {"I12 SKIP TENDERED"},
                                 {"I13 SKIP SALE TYPE"},
                                 {"I14 CUSTOMER SALE TYPE"},
                                 {"I15 NEW INVOICE TYPE 1"},
                                 {"I16 TAX 1=Y 2=N 3=D"},
                                 {"I17 SHOW AGING BOX"},
                                 {"I18 INVOICE OPTION"},
                                 {"I19 INVOICE COPIES", 0, 9},
                                 {"I20 KEYBOARD DELAY", 1, 32767}};

// The place in this table decides which setting is edited, not the number in the label: the first
// entry is for items[1], the last for items[20]. Unused ones must therefore keep their places.
const Item kDeviceLabels[20] = {{"J1 DRAWER PULSES COM1", 0, 32767},
                                {"J2 DRAWER PULSES COM2", 0, 32767},
                                {"J3 DRAWER ON PRINTER"},
                                {"J4 RECEIPT PRINTER LPT1"},
                                {"J5 RECEIPT PRINTER LPT2"},
                                {"J6 RECEIPT PRINTER COM1"},
                                {"J7 RECEIPT PRINTER COM2"},
                                {"J8 DRAWER SALE TYPE 1"},
                                {"J9 DRAWER SALE TYPE 2"},
                                {"J10 DRAWER SALE TYPE 3"},
                                {"J11 DRAWER SALE TYPE 4"},
                                {"J12 DRAWER SALE TYPE 5"},
                                {"J13 DRAWER SALE TYPE 6"},
                                {"J14 DRAWER SALE TYPE 7"},
                                {"J15 DRAWER SALE TYPE 8"},
                                {"J16 DRAWER AT 300 BAUD"},
                                {"J17 DRAWER PULSE DELAY", 0, 32767},
                                {"J18 (NOT USED)"},
                                {"J19 (NOT USED)"},
                                {"J20 (NOT USED)"}};

void EditPasswords(Context& ctx, Setup& s) {
    auto& a = s.access;
    // Levels are compared as numbers: what the three-character field holds.
    const Refusal kLevel = WholeNumber(-99, 999);
    // Passwords and levels alternate: slot p has its password at 2(p - 1) and its level right
    // behind. The feature levels follow after all the slots, and the copying back below counts on
    // this layout.
    std::vector<Field> f;
    for (int p = 1; p <= frame::kPasswordSlots; ++p) {
        // Longer entries are taken in so that they can be refused rather than cut.
        f.push_back({"PASSWORD " + std::to_string(p), Trimmed(a.Passwords[p]), 8,
                     [](const std::string& typed) {
                         return typed.size() > 4 ? std::string("PASSWORDS ARE 1 TO 4 CHARACTERS")
                                                 : std::string();
                     }});
        f.push_back({"USER LEVEL " + std::to_string(p), IntegerText(a.UserLevels[p]), 3, kLevel});
    }
    for (int n = 1; n <= frame::kFeatures; ++n)
        f.push_back(
            {"FEATURE LEVEL " + std::to_string(n), IntegerText(a.FeatureLevels[n]), 3, kLevel});
    EditFields(ctx, "PASSWORDS", f);
    for (int p = 1; p <= frame::kPasswordSlots; ++p) {
        // Stored padded to 4 characters and trimmed for the screen. Typed blanks empty the slot,
        // which AdmitUser then passes over as unused.
        a.Passwords[p] = frame::PadKey(f[2 * (p - 1)].value, 4);
        a.UserLevels[p] = IntegerOf(f[2 * (p - 1) + 1].value);
    }
    // Feature 1 stands directly behind the level of the last slot, at 2 * kPasswordSlots.
    for (int n = 1; n <= frame::kFeatures; ++n)
        a.FeatureLevels[n] = IntegerOf(f[2 * frame::kPasswordSlots + n - 1].value);
}

void EditProtection(Context& ctx, Setup& s) {
    ShowTitle(ctx, "PROTECTION");
    frame::PrintAt(ctx, 5, 2,
                   std::string("PASSWORD PROTECTION IS NOW ") +
                       (s.access.PasswordCheckSwitch == 1 ? "OFF" : "ON"));
    frame::ClearRow23(ctx);
    frame::Print(ctx, "PRESS <1> FOR PROTECTION ON, <0> FOR OFF, <ESC> TO KEEP ");
    ctx.field.FieldMaxLength = 1;
    frame::InputField(ctx);
    // The stored switch is the reverse of the answer: 0 is protection on, 1 is off. An answer
    // other than these two digits leaves it alone.
    if (ctx.field.FieldText == "1") s.access.PasswordCheckSwitch = 0;
    if (ctx.field.FieldText == "0") s.access.PasswordCheckSwitch = 1;
}

void EditConfirmation(Context& ctx, Setup& s) {
    ShowTitle(ctx, "CONFIRMATION PASSWORD");
    frame::PrintAt(ctx, 5, 2, "THE PASSWORD THAT GUARDS ERASING AND PURGING (UP TO 8 CHARACTERS)");
    frame::Locate(ctx, 7, 2);
    frame::Print(ctx, "NEW PASSWORD   ");
    ctx.field.FieldMaxLength = 8;
    frame::InputHiddenField(ctx);
    // Kept as a copy, because the second question overwrites FieldText.
    std::string first = Trimmed(ctx.field.FieldText);
    if (ctx.field.EscapeFlag || first.empty()) return;
    frame::Locate(ctx, 8, 2);
    frame::Print(ctx, "TYPE IT AGAIN  ");
    frame::InputHiddenField(ctx);
    frame::ClearRow23(ctx);
    // Both entries are compared without their outer blanks, and a mismatch leaves newConfirmation
    // as it was before.
    if (ctx.field.EscapeFlag || Trimmed(ctx.field.FieldText) != first) {
        frame::Print(ctx, "THE TWO ENTRIES DIFFER - PASSWORD NOT CHANGED ");
    } else {
        s.newConfirmation = first;
        frame::Print(ctx, "NEW PASSWORD TAKEN - SAVED WITH THE SETTINGS ");
    }
    // Without this wait the menu would be drawn over the message at once.
    frame::WaitForKeyField(ctx);
}

// With protection on, only a user of the highest level in the table may change it.
bool AdmitUser(Context& ctx, const frame::AccessTable& a) {
    if (a.PasswordCheckSwitch == 1) return true;
    int16_t highest = 0;
    bool any = false;
    for (int p = 1; p <= frame::kPasswordSlots; ++p) {
        // An empty slot is skipped, so that a high level left on an unused slot does not set a
        // mark nobody can reach.
        if (Trimmed(a.Passwords[p]).empty()) continue;
        // The first used slot sets the mark whatever its level. With levels -5 and -2 the result
        // is -2, where a plain comparison with the starting 0 would have kept 0 and matched no
        // one.
        if (!any || a.UserLevels[p] > highest) highest = a.UserLevels[p];
        any = true;
    }
    // A table without any password would lock everyone out: set-up is the way back.
    if (!any) return true;
    ShowTitle(ctx, "SET-UP");
    for (int attempt = 1; attempt <= 3; ++attempt) {
        frame::Locate(ctx, 5, 1);
        frame::Print(ctx, "ENTER PASSWORD ");
        ctx.field.FieldMaxLength = 4;
        frame::InputHiddenField(ctx);
        // Esc and a blank answer use up one of the three attempts; neither leaves the question
        // early.
        if (ctx.field.EscapeFlag || Trimmed(ctx.field.FieldText).empty()) continue;
        int slot = frame::MatchPassword(a, ctx.field.FieldText);
        // A known password of a lower level is not enough. Several slots may share the highest
        // level, and any of them will do.
        if (slot > 0 && a.UserLevels[slot] == highest) return true;
    }
    return false;
}

void Save(Context& ctx, const Setup& s) {
    frame::SaveDataSet(".", s.values);
    frame::SaveAccessTable(".", s.access);
    // Comes after the two saves above and without force, to supply a missing ER.DAT.
    if (!FileExists("ER.DAT")) frame::WriteDefaultSetup(".", false);
    // Written last, so nothing the defaults put down can replace the new password. An empty text
    // means that it was not changed.
    if (!s.newConfirmation.empty()) frame::SaveConfirmationPassword(".", s.newConfirmation);
    ctx.files.closeAll();
}

int RunEditor() {
    // The console is opened before the lock is tried, which is why a refusal must close it before
    // the message goes to standard error.
    std::unique_ptr<platform::Console> con = platform::OpenConsole();
    frame::DirectoryLock lock(".");
    if (!lock.acquire()) {
        con->close();
        std::fprintf(stderr, "%s\n", kLockedMessage);
        return 1;
    }
    Context ctx(*con);
    ctx.program.name = "shopinit";
    ctx.program.upperName = "SHOPINIT";
    int status = 0;
    try {
        Setup s;
        // Defaults go in first, so that a directory without DATA.SET still opens in the editor
        // with a full set of values.
        s.values = frame::DefaultSetupValues();
        s.access = frame::DefaultAccessTable();
        if (FileExists("DATA.SET")) {
            try {
                frame::LoadSystemSettings(ctx);
                // Reached when the whole load succeeded; an error before it leaves the defaults in
                // s.values untouched.
                s.values = frame::SetupValuesFrom(ctx.settings);
            } catch (const platform::RunTimeError&) {
                ctx.files.closeAll();  // a damaged file: start again from the defaults
            }
        }
        // The colour scheme is read from the context's settings, which a failed load may have left
        // half filled. Copying the scheme letter and the two colour strings back makes the screen
        // follow the values being edited.
        ctx.settings.ConfigLines[1] = s.values.Lines[1];
        ctx.settings.ConfigLines[10] = s.values.Lines[10];
        ctx.settings.ConfigLines[11] = s.values.Lines[11];
        frame::ApplyColourScheme(ctx);
        try {
            // Whatever is read other than 1 becomes 0, which means protection on.
            s.access.PasswordCheckSwitch = frame::LoadPasswordSwitch(ctx.files) == 1 ? 1 : 0;
            // Reads straight into s.access, so an error can leave the table partly changed. The
            // handler therefore resets it as a whole, together with the switch read just before.
            frame::LoadAccessTable(ctx.files, s.access);
        } catch (const platform::RunTimeError&) {
            // Missing or short password files: the defaults are written at the save.
            s.access = frame::DefaultAccessTable();
        }
        ctx.files.closeAll();

        // The throw goes to the ProgramExit handler below, so a user who is turned away still
        // leaves by way of the common closing steps, with status 0.
        if (!AdmitUser(ctx, s.access)) throw platform::ProgramExit{0};

        for (;;) {
            ShowTitle(ctx, "STORE SET-UP");
            const char* items[] = {"SHOP NAME, ADDRESS AND COLOURS",
                                   "TAX RATES",
                                   "SALES PEOPLE",
                                   "SALE TYPE NAMES",
                                   "PROGRAM SETTINGS",
                                   "DEVICE SETTINGS",
                                   "PASSWORDS AND ACCESS LEVELS",
                                   "PASSWORD PROTECTION ON/OFF",
                                   "CONFIRMATION PASSWORD"};
            for (int i = 0; i < 9; ++i)
                frame::PrintAt(ctx, 4 + 2 * i, 20, std::to_string(i + 1) + "  " + items[i]);
            frame::ClearRow23(ctx);
            frame::Print(ctx, "CHOOSE 1-9, <S> TO SAVE AND EXIT, <ESC> TO EXIT WITHOUT SAVING ");
            ctx.field.FieldMaxLength = 1;
            frame::InputField(ctx);
            if (ctx.field.EscapeFlag) break;
            // A copy and not a reference: the editors below put their own answers into FieldText,
            // and the ifs go on testing k after an editor has returned.
            std::string k = ctx.field.FieldText;
            if (k == "S" || k == "s") {
                // An error while saving leaves the loop for the handler below and ends the program
                // with status 1.
                Save(ctx, s);
                break;
            }
            if (k == "1") EditShop(ctx, s);
            if (k == "2") EditTaxRates(ctx, s);
            if (k == "3") EditSalesPeople(ctx, s);
            if (k == "4") EditSaleTypes(ctx, s);
            if (k == "5")
                EditIntegers(ctx, "PROGRAM SETTINGS", kProgramLabels, s.values.ProgramSettings);
            if (k == "6")
                EditIntegers(ctx, "DEVICE SETTINGS", kDeviceLabels, s.values.DeviceSettings);
            if (k == "7") EditPasswords(ctx, s);
            if (k == "8") EditProtection(ctx, s);
            if (k == "9") EditConfirmation(ctx, s);
        }
        frame::NormalColours(ctx);
        frame::ClearScreen(ctx);
    } catch (const platform::ProgramExit& e) {
        status = e.status;
    } catch (const platform::RunTimeError& e) {
        frame::ClearRow23(ctx);
        frame::Print(ctx, "SET-UP FAILED: " + std::string(e.what()) + " ");
        try {
            // A ProgramExit thrown inside this handler would not be caught by the one beside it
            // and would skip the closing of the files and the console, so it is swallowed here.
            frame::WaitForKeyField(ctx);
        } catch (const platform::ProgramExit&) {
        }
        status = 1;
    }
    ctx.files.closeAll();
    con->close();
    return status;
}

int WriteDefaults(bool force) {
    frame::DirectoryLock lock(".");
    if (!lock.acquire()) {
        std::fprintf(stderr, "%s\n", kLockedMessage);
        return 1;
    }
    try {
        // The call finishes before the first name is printed, so an error in it prints no names at
        // all.
        for (const auto& name : frame::WriteDefaultSetup(".", force))
            std::printf("%s\n", name.c_str());
    } catch (const platform::RunTimeError& e) {
        std::fprintf(stderr, "shopinit: %s\n", e.what());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    bool defaults = false, force = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--defaults") == 0) {
            defaults = true;
        } else if (std::strcmp(argv[i], "--force") == 0) {
            force = true;
        } else {
            std::fprintf(stderr, "usage: shopinit [--defaults [--force]]\n");
            // Status 2 stands for a wrong command line; 1 is kept for a run that failed.
            return 2;
        }
    }
    // Tested after the loop, so the two options may come in either order. The editor has no use
    // for --force, so it is refused without --defaults.
    if (force && !defaults) {
        std::fprintf(stderr, "usage: shopinit [--defaults [--force]]\n");
        return 2;
    }
    return defaults ? WriteDefaults(force) : RunEditor();
}

// The customer window: the form, the entry pass, the command prompt, the look-up,
// the aging box, saving a customer and the two searches.
#include "tillslip/customer_window.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "frame/store/data_store.h"
#include "frame/text/number_text.h"
#include "frame/text/print_template.h"
#include "frame/ui/field_keys.h"
#include "frame/ui/prompts.h"
#include "frame/ui/screen_frame.h"
#include "platform/runtime_error.h"

namespace tillslip {

namespace {

using frame::FormatWithTemplate;

namespace key = frame::keys;

// Runs the customer window: it draws the form, takes the entries and obeys the command prompt
// until the user leaves. Field texts live in the context and change as soon as they are entered,
// while work_ holds the customer record behind them and search_ the state of the last index
// search. A found account number fills both from the customer files, with payments already taken
// off the aging balances. Saving goes the other way and puts only the form's fields over the
// stored record. EditCustomer is the way in and closes the customer files if an error escapes.
constexpr int kFieldColumn = 25;
// Shorter than the 14 characters of the stored key; FindCustomer pads what was typed before
// comparing.
constexpr int kAccountTyped = 8;  // account numbers are typed and looked up in 8 characters
constexpr int kMessageWidth = 39;
constexpr int kLastField = 12;
constexpr const char* kMoneyTemplate = "$###,###.##";
// The columns take account number, name and city. The last is 15 wide, which is why showListLine
// cuts the 18-character city.
constexpr const char* kListTemplate =
    "\\            \\ \\                            \\ \\             \\";

// The position in this list is the field number used throughout: 0 is the key, 7 the credit limit,
// 8 to 12 the message lines.
const char* const kFieldLabels[13] = {
    "< 0> ACCOUNT NUMBER", "< 1> NAME",      "< 2> ADDRESS",   "< 3> CITY",
    "< 4> STATE",          "< 5> ZIP",       "< 6> PHONE",     "< 7> CREDIT LIMIT",
    "< 8> MESSAGE 1",      "< 9> MESSAGE 2", "<10> MESSAGE 3", "<11> MESSAGE 4",
    "<12> MESSAGE 5",
};

const char* const kAgingTemplates[5] = {
    "  0-30 $##,###,###.## ", " 30-60 $##,###,###.## ", " 60-90 $##,###,###.## ",
    " 90+   $##,###,###.## ", " BAL.  $##,###,###.## ",
};

// Looks at the first character only, so a text that starts with a space counts as blank whatever
// follows.
bool StartsBlank(const std::string& text) {
    return text.empty() || static_cast<unsigned char>(text[0]) <= ' ';
}

std::string Line(const std::string& left, int inner, const std::string& fill,
                 const std::string& right) {
    std::string s = left;
    for (int i = 0; i < inner; ++i) s += fill;
    return s + right;
}

std::string Cut(const std::string& text, size_t width) {
    return text.size() > width ? text.substr(0, width) : text;
}

// What the entry of one field leads to.
enum class After { Next, Escape, Restart, Command };

// Keeps references into the context, which must outlive the window. The mode and the aging setting
// are read once, so a change of settings shows only in a new window.
class CustomerWindow {
  public:
    explicit CustomerWindow(TillContext& ctx)
        : ctx_(ctx),
          mode_(ctx.settings.CustomerWindowMode()),
          showAging_(ctx.settings.ShowAgingBox() != 0),
          fields_(ctx.InvoiceCustomerFields) {}

    void run() {
        ctx_.CustomerChosen = 0;
        ctx_.WindowMode = 0;
        // Each turn redraws everything, because a search started from the prompt leaves its list
        // box over the form. The entry pass runs only while the account number is blank; otherwise
        // the prompt comes at once.
        for (;;) {
            drawWindow();
            if (StartsBlank(fields_[0])) {
                entryPass();
            }
            if (!commandPrompt()) return;
        }
    }

  private:
    // --- the form ---

    frame::FieldEditorOptions form() const { return frame::FieldEditorOptions{}; }

    // Every question sets the key flags in ctx_.field anew. The three tests below therefore speak
    // of the latest answer only and must be made before another question is asked.
    std::string ask(int length) { return frame::AskTextWith(ctx_, length, form()); }
    bool escaped() const { return ctx_.field.EscapeFlag != 0; }
    bool extended() const { return ctx_.field.ExtendedKeyFlag == 1; }
    char letter() const { return frame::ExtendedKeyOf(ctx_.field); }

    int row(int i) const { return ctx_.CustomerFieldRows[i]; }
    int width(int i) const { return ctx_.CustomerFieldWidths[i]; }

    void swapped() { frame::SwappedColours(ctx_); }
    void normal() { frame::NormalColours(ctx_); }

    void drawWindow() {
        frame::PrintAt(ctx_, 2, 1, Line("\xC9", 65, "\xCD", "\xBB"));
        for (int i = 0; i <= kLastField; ++i) {
            std::string inner = std::string(" ") + kFieldLabels[i];
            inner.resize(65, ' ');
            // Labels go to fixed rows from 3 on, while the values use CustomerFieldRows; the two
            // have to be kept in step.
            frame::PrintAt(ctx_, 3 + i, 1, "\xBA" + inner + "\xBA");
        }
        frame::PrintAt(ctx_, 16, 1, "\xBA" + std::string(65, ' ') + "\xBA");
        frame::PrintAt(ctx_, 17, 1, "\xBA" + std::string(65, ' ') + "\xBA");
        frame::PrintAt(ctx_, 18, 1, Line("\xC8", 65, "\xCD", "\xBC"));
        swapped();
        if (mode_ != 0)
            frame::PrintAt(ctx_, 16, 3,
                           " <F1> save customer file <F3> Account search <F5> Name search  ");
        frame::PrintAt(ctx_, 17, 3,
                       " <F2> center message lines    <F4> erase message    <F9> print ");
        normal();
        // Comes last, because the values and the aging box are printed over the empty form.
        showValues();
    }

    void showMoney(int i) {
        // Only the display is formatted; the field keeps the text as typed, and that text is what
        // gets saved.
        frame::PrintAt(ctx_, row(i), kFieldColumn,
                       FormatWithTemplate(kMoneyTemplate, {frame::ReadNumber(fields_[i])}));
    }

    // A field as its text followed by dots up to its width.
    void showDotted(int i) {
        std::string text = Cut(fields_[i], width(i));
        text.resize(width(i), '.');
        frame::PrintAt(ctx_, row(i), kFieldColumn, text);
    }

    void showValues() {
        normal();
        for (int i = 0; i <= kLastField; ++i) {
            frame::PrintAt(ctx_, row(i), kFieldColumn, std::string(width(i), '.'));
            // The credit limit is left out of the dotted display. It appears as an amount in mode
            // 1 and otherwise stays a row of dots.
            if (i <= 6 || i >= 8) showDotted(i);
        }
        if (mode_ == 1) showMoney(7);
        if (mode_ != 0 && showAging_) drawAgingBox();
    }

    void drawAgingBox() {
        const double values[5] = {work_.Balance0To30, work_.Balance30To60, work_.Balance60To90,
                                  work_.BalanceOver90, agingTotal_};
        // The box starts at column 56, inside the 67-column form, so it must be drawn after the
        // form or the border would cut through it.
        frame::PrintAt(ctx_, 4, 56, Line("\xC9", 22, "\xCD", "\xBB"));
        for (int k = 0; k < 5; ++k)
            frame::PrintAt(ctx_, 5 + k, 56,
                           "\xBA" + FormatWithTemplate(kAgingTemplates[k], {values[k]}) + "\xBA");
        frame::PrintAt(ctx_, 10, 56, "\xBA STATUS:              \xBA");
        frame::PrintAt(ctx_, 11, 56, Line("\xC8", 22, "\xCD", "\xBC"));
        const double status = frame::ReadNumber(work_.AccountStatus);
        const char* const texts[5] = {"", "ACTIVE      ", "INACTIVE    ", "SUSPENDED   ",
                                      "ACTION PENDG"};
        // A status other than 1 to 4 prints nothing and leaves the blanks after STATUS. Any status
        // but ACTIVE beeps each time the box is drawn.
        for (int s = 1; s <= 4; ++s) {
            if (status != s) continue;
            frame::PrintAt(ctx_, 10, 66, texts[s]);
            if (s != 1) frame::Beep(ctx_);
        }
    }

    // --- entering fields ---

    void entryPass() {
        // Only After::Next moves on. Restart goes back to the account number after a search
        // without a result, and the other two end the pass and leave the later fields as they are.
        for (int i = 0; i <= kLastField;) {
            frame::ClearRow23(ctx_);
            frame::Print(ctx_,
                         "Enter line data, <SPACE BAR><ENTER> erases line, <ESC> to skip entries");
            // Row 24 is left alone at the account number, so a text already there stays readable
            // until the next field.
            if (i != 0) frame::ClearRow24(ctx_);
            switch (enterField(i, true)) {
                case After::Escape:
                case After::Command:
                    return;
                case After::Restart:
                    i = 0;
                    break;
                case After::Next:
                    ++i;
                    break;
            }
        }
    }

    // Enters one field and tells the caller how to go on. Esc or an empty answer keeps the old
    // text. The account number does more in mode 1: it can start a search or fill the form from a
    // stored customer.
    After enterField(int i, bool inPass) {
        frame::Locate(ctx_, row(i), kFieldColumn);
        const std::string text = ask(i == 0 ? kAccountTyped : width(i));
        if (escaped()) return After::Escape;
        // A function key ends the field without becoming its text.
        if (!text.empty() && !extended()) fields_[i] = text;
        // The credit limit is shown as an amount after any answer. Another field is reprinted only
        // if nothing was taken, to bring its old text back over the input.
        if (i == 7 && mode_ == 1)
            showMoney(7);
        else if (text.empty() || extended())
            showDotted(i);
        // The function keys are tested further down, so F3 and F5 count only when ask returns a
        // text along with them.
        if (i != 0 || text.empty()) return After::Next;

        // Header field 10 is a copy of the account number, so every change of field 0 by entry or
        // by a record must reach it.
        ctx_.InvoiceHeaderFields[10] = fields_[0];
        if (mode_ != 1) return After::Next;
        if (letter() == key::F3 || letter() == key::F5) {
            frame::PrintAt(ctx_, row(0), kFieldColumn, ".");
            // The key is tested before the search starts, because the questions asked there
            // replace the flags it is read from.
            if (letter() == key::F3)
                searchByAccount();
            else
                searchByName();
            // The list box has covered part of the form.
            drawWindow();
            if (search_.CustomerFound != 0) {
                ctx_.CustomerChosen = 1;
                return After::Command;
            }
            // In a pass the user returns to the account number; a single field edit just goes back
            // to the prompt.
            return inPass ? After::Restart : After::Next;
        }
        if (extended()) return After::Next;
        if (lookUp()) {
            ctx_.CustomerChosen = 1;
            return After::Command;
        }
        return After::Next;
    }

    // --- the command prompt: false when the window ends ---

    bool commandPrompt() {
        for (;;) {
            ctx_.InvoiceState = 3;
            frame::ClearRow24(ctx_);
            // A refusal stays on row 24 under the prompt that follows it.
            if (!refusal_.empty()) {
                frame::Print(ctx_, refusal_);
                refusal_.clear();
            }
            frame::ClearRow23(ctx_);
            frame::Print(ctx_, FormatWithTemplate("Type (0-##) to edit, <F9> Print Invoice, "
                                                  "<ESC> or <F10> for last screen ",
                                                  {kLastField}));
            const std::string answer = ask(2);
            if (escaped()) {
                ctx_.WindowMode = 0;
                return false;
            }
            // Stays 0 for a function key that breaks out of the switch, so such a key opens the
            // account number for editing.
            int choice = 0;
            if (extended()) {
                switch (letter()) {
                    case key::F10:
                        // WindowMode still holds the 0 set by run, so F10 leaves with the same
                        // value as Esc.
                        return false;
                    case key::F7:
                        ctx_.WindowMode = 1;
                        return false;
                    case key::F8:
                        ctx_.WindowMode = 2;
                        return false;
                    case key::F9:
                        ctx_.WindowMode = 3;
                        return false;
                    case key::F2:
                        CenterMessageLines(fields_);
                        // Centred lines are filled up with blanks, since dots would hide how they
                        // will look; the erased lines under F4 get their dots back.
                        showMessageLines(false);
                        continue;
                    case key::F4:
                        for (int i = 8; i <= kLastField; ++i) fields_[i].clear();
                        showMessageLines(true);
                        continue;
                    case key::F1:
                        if (mode_ != 1) break;
                        saveCustomer();
                        continue;
                    case key::F3:
                        if (mode_ != 1) break;
                        searchByAccount();
                        // Returning true makes run redraw the form that the list box covers.
                        return true;
                    case key::F5:
                        if (mode_ != 1) break;
                        searchByName();
                        return true;
                    default:
                        break;
                }
            } else {
                // Rounds to a whole number, so \".6\" opens field 1. A number outside 0 to 12,
                // such as 13, just asks again.
                const double n = std::nearbyint(frame::ReadNumber(answer));
                if (n < 0 || n > kLastField) continue;
                choice = static_cast<int>(n);
            }
            if (choice == 7 && mode_ == 0) continue;
            // The result does not matter here: whatever the entry led to, the prompt follows.
            enterField(choice, false);
        }
    }

    void showMessageLines(bool dots) {
        normal();
        for (int i = 8; i <= kLastField; ++i) {
            std::string text = Cut(fields_[i], kMessageWidth);
            text.resize(kMessageWidth, dots ? '.' : ' ');
            frame::PrintAt(ctx_, row(i), kFieldColumn, text);
        }
    }

    // --- the customer files ---

    frame::RandomFile& openCustomers() {
        // Can be called while the file is open, so each search step may ask for it. The reference
        // must not be used after closeCustomers.
        if (!ctx_.files.isOpen(kCustomerFile))
            return ctx_.files.openRandom(kCustomerFile, kCustomerFileName, kCustomerRecordLength);
        return ctx_.files.random(kCustomerFile);
    }

    void closeCustomers() {
        ctx_.files.close(kCustomerFile);
        ctx_.files.close(kCustomerTotalsFile);
    }

    // Fills fields 0 to 7 only; the message lines belong to the invoice and stay.
    void takeRecordIntoFields() {
        fields_[0] = work_.AccountNumber;
        fields_[1] = work_.CustomerName;
        fields_[2] = work_.CustomerAddress;
        fields_[3] = work_.City;
        fields_[4] = work_.State;
        fields_[5] = work_.Zip;
        fields_[6] = work_.Phone;
        fields_[7] = work_.CreditLimit;
        ctx_.InvoiceHeaderFields[10] = fields_[0];
    }

    // Field 0 to a stored customer: true when found.
    bool lookUp() {
        std::string& account = fields_[0];
        // After an earlier look-up the field can hold the longer stored key, so it is cut to the
        // length that can be typed.
        if (account.size() > kAccountTyped) account.resize(kAccountTyped);
        search_.CustomerSearchKey = account;
        // Cleared before the search, so a number that is not found does not keep the previous
        // customer's balances.
        work_.Balance0To30 = work_.Balance30To60 = work_.Balance60To90 = work_.BalanceOver90 = 0;
        agingTotal_ = 0;
        currentCharges_ = paymentsAndCredits_ = 0;
        // Declared before the file is opened, so every way out closes it, a miss and an error
        // included.
        struct Closer {
            CustomerWindow& w;
            ~Closer() { w.closeCustomers(); }
        } closer{*this};
        frame::RandomFile& file = openCustomers();
        if (FindCustomer(ctx_.files, ctx_.CustomerIndex, search_) == 0) return false;
        work_ = UnpackCustomer(file.read(search_.WindowRecordNumber));
        search_.CustomerSearchKey = work_.AccountNumber;
        takeRecordIntoFields();
        for (int i = 1; i <= 6; ++i) showDotted(i);
        if (mode_ == 1) showMoney(7);
        const CustomerTotalsRecord totals =
            ReadCustomerTotals(ctx_.files, search_.WindowRecordNumber);
        // Narrowed to single precision, the type in which ApplyPaymentsToAging works.
        currentCharges_ = static_cast<float>(totals.CurrentCharges);
        paymentsAndCredits_ = static_cast<float>(totals.PaymentsAndCredits);
        // Changes the buckets in work_ only. They no longer match the file, so work_ must not be
        // written back as a whole.
        agingTotal_ = ApplyPaymentsToAging(work_, currentCharges_, paymentsAndCredits_);
        showValues();
        return true;
    }

    void refuse(const char* text) {
        // Kept rather than printed, because commandPrompt clears row 24 before its next question
        // and shows the text then.
        refusal_ = text;
        frame::Beep(ctx_);
    }

    void saveCustomer() {
        // The whole form is copied into work_ before any check, so work_ follows the fields even
        // if nothing is saved.
        work_.AccountNumber = fields_[0];
        work_.CustomerName = fields_[1];
        work_.CustomerAddress = fields_[2];
        work_.City = fields_[3];
        work_.State = fields_[4];
        work_.Zip = fields_[5];
        work_.Phone = fields_[6];
        work_.CreditLimit = fields_[7];
        if (StartsBlank(fields_[0])) return;
        // An index that could not be read lists no customer: any record written now
        // could overwrite one it does not show.
        if (ctx_.CustomerIndexUnreadable) {
            refuse("CUSTOMER INDEX CANNOT BE READ - CUSTOMER NOT SAVED");
            return;
        }
        struct Closer {
            CustomerWindow& w;
            ~Closer() { w.closeCustomers(); }
        } closer{*this};
        frame::RandomFile& file = openCustomers();
        search_.CustomerSearchKey = fields_[0];
        if (FindCustomer(ctx_.files, ctx_.CustomerIndex, search_) != 0) {
            // Starts from the record on file, so status, spare fields and balances stay as stored
            // and the aged balances in work_ never reach the disk.
            CustomerRecord stored = UnpackCustomer(file.read(search_.WindowRecordNumber));
            stored.AccountNumber = work_.AccountNumber;
            stored.CustomerName = work_.CustomerName;
            stored.CustomerAddress = work_.CustomerAddress;
            stored.City = work_.City;
            stored.State = work_.State;
            stored.Zip = work_.Zip;
            stored.Phone = work_.Phone;
            stored.CreditLimit = work_.CreditLimit;
            // The old bytes are the base for packing, which keeps bytes 215 to 270.
            const std::string old = file.read(search_.WindowRecordNumber);
            file.write(search_.WindowRecordNumber, PackCustomer(stored, old));
        } else {
            // Tested here so that a full file gives a message at the prompt instead of the error
            // InsertCustomer would raise.
            if (CustomerIndexIsFull(ctx_.CustomerIndex, ctx_.files, search_.CustomerSearchKey)) {
                refuse("CUSTOMER FILE FULL - 2000 CUSTOMERS");
                return;
            }
            CustomerRecord fresh = work_;
            // work_ may still carry the status, spare fields and balances of a customer looked up
            // before; a new one must not inherit them.
            fresh.SpareText1.clear();
            fresh.SpareText2.clear();
            fresh.SpareText3 = "1";
            fresh.AccountStatus.clear();
            fresh.Balance0To30 = fresh.Balance30To60 = fresh.Balance60To90 = fresh.BalanceOver90 =
                0;
            fresh.SpareCount = 0;
            // Closes file 3 on its way, so file must not be used after this call.
            AddNewCustomer(ctx_.files, ctx_.CustomerIndex, search_, fresh);
        }
        swapped();
        frame::PrintAt(ctx_, 17, 4, " FILE SAVED ");
        normal();
    }

    // --- the searches ---

    void drawListBox() {
        frame::PrintAt(ctx_, 6, 2, Line("\xC9", 63, "\xCD", "\xBB"));
        frame::PrintAt(ctx_, 7, 2,
                       "\xBA ACCOUNT NO.    CUSTOMER NAME                  CITY            \xBA");
        // The nine blank rows also wipe an earlier listing, which is how the searches turn a page.
        for (int r = 8; r <= 16; ++r)
            frame::PrintAt(ctx_, r, 2, "\xBA" + std::string(63, ' ') + "\xBA");
        frame::PrintAt(ctx_, 17, 2, Line("\xC8", 63, "\xCD", "\xBC"));
    }

    void showListLine(int k, const CustomerRecord& c) {
        // k counts from 1 to 9, giving rows 8 to 16 inside the box.
        frame::PrintAt(
            ctx_, 7 + k, 4,
            FormatWithTemplate(kListTemplate, {c.AccountNumber, c.CustomerName, Cut(c.City, 15)}));
    }

    bool liveEntry(int32_t position, int32_t& record) const {
        // A terminated customer has a negative number and fails the test, as does a number at or
        // beyond N.
        record = ctx_.CustomerIndex.at(position);
        return record >= 1 && record < ctx_.CustomerIndex.NextRecordNumber;
    }

    // A found key: into field 0 and looked up; the search ends.
    bool takeFound() {
        // On a miss the file stays open for the listing that follows, and CustomerIndexPosition
        // tells where the search ended.
        if (FindCustomer(ctx_.files, ctx_.CustomerIndex, search_) == 0) return false;
        fields_[0] = UnpackCustomer(openCustomers().read(search_.WindowRecordNumber)).AccountNumber;
        closeCustomers();
        // Reads the customer again through the normal look-up, which also loads the totals and
        // ages the balances. It opens and closes the files itself.
        lookUp();
        normal();
        return true;
    }

    // Esc out of a search: the customer last read before it comes back into the fields.
    void leaveSearch(int32_t remembered) {
        search_.WindowRecordNumber = remembered;
        const int32_t n = ctx_.CustomerIndex.NextRecordNumber;
        if (remembered >= 1 && remembered <= n - 2) {
            work_ = UnpackCustomer(openCustomers().read(remembered));
            FindCustomer(ctx_.files, ctx_.CustomerIndex, search_);
            takeRecordIntoFields();
        }
        closeCustomers();
        normal();
    }

    void searchByAccount() {
        frame::HighlightColours(ctx_);
        // Every probe overwrites WindowRecordNumber, so the record shown before the search is
        // saved now for leaveSearch.
        const int32_t remembered = search_.WindowRecordNumber;
        openCustomers();
        drawListBox();
        for (;;) {  // the account number asked until one is found or Esc
            frame::ClearRow23(ctx_);
            frame::ClearRow24(ctx_);
            frame::Print(ctx_, "Enter ACCOUNT NUMBER, <ESC> to return ");
            std::string answer = ask(kAccountTyped);
            if (escaped()) return leaveSearch(remembered);
            search_.CustomerSearchKey = answer;
            if (takeFound()) return;
            for (;;) {  // the listing and its paging prompt
                // Starts three places before the point where the search ended, so the neighbours
                // on both sides show. From position 20 the list begins at 17.
                listFrom(search_.CustomerIndexPosition - 3);
                frame::ClearRow24(ctx_);
                frame::Print(ctx_,
                             "Type <PGUP> to page back, <PGDN> to page fwd, or enter ACCT. NO. ");
                answer = ask(kAccountTyped);
                if (escaped()) return leaveSearch(remembered);
                // An empty answer returns to the first question instead of ending the search.
                if (answer.empty()) break;
                if (letter() == key::PgUp || letter() == key::PgDn) {
                    // Nine lines are shown but a page moves by 8, so one line is repeated: if all
                    // are live, 17 to 25 is followed by 25 to 33.
                    search_.CustomerIndexPosition += letter() == key::PgUp ? -8 : 8;
                    drawListBox();
                    continue;
                }
                drawListBox();
                search_.CustomerSearchKey = answer;
                if (takeFound()) return;
            }
        }
    }

    void listFrom(int32_t position) {
        const int32_t n = ctx_.CustomerIndex.NextRecordNumber;
        frame::RandomFile& file = openCustomers();
        int k = 0;
        // Start positions below 1, possible near the top or after paging back, begin at 1.
        // Terminated entries take up no line.
        for (int32_t p = std::max(1, position); p < n && k < 9; ++p) {
            int32_t record = 0;
            if (!liveEntry(p, record)) continue;
            showListLine(++k, UnpackCustomer(file.read(record)));
        }
    }

    void searchByName() {
        frame::HighlightColours(ctx_);
        const int32_t remembered = search_.WindowRecordNumber;
        openCustomers();
        drawListBox();
        std::string text;
        for (;;) {
            frame::ClearRow24(ctx_);
            frame::Print(ctx_, "Enter CUSTOMER NAME (or prefix), <ESC> to return ");
            text = ask(30);
            if (escaped()) return leaveSearch(remembered);
            // A single space, an empty answer or a function key asks again, since a blank text
            // would match nearly any name.
            if (!(text.empty() || text == " " || extended())) break;
        }
        for (;;) {
            drawListBox();
            int k = 0;
            CustomerRecord c;
            // NextCustomerNamed returns the position of the match, and ++p resumes just behind it;
            // without that step the same customer would be found forever.
            for (int32_t p = 1;
                 (p = NextCustomerNamed(ctx_.files, ctx_.CustomerIndex, text, p, c)) != 0; ++p) {
                showListLine(++k, c);
                // Pauses after every ninth line. With 20 matches it stops after 9 and 18 and ends
                // with 2 lines in the box.
                if (k < 9) continue;
                frame::ClearRow24(ctx_);
                frame::Print(ctx_,
                             "Press <ENTER> to continue with listing, <ESC> for another search ");
                ask(2);
                // Ends the listing only; the question below still follows.
                if (escaped()) break;
                drawListBox();
                k = 0;
            }
            frame::ClearRow24(ctx_);
            frame::Print(ctx_, "Enter ACCOUNT NUMBER, CUSTOMER NAME, type <ESC> ");
            const std::string answer = ask(30);
            if (escaped() || answer.empty()) return leaveSearch(remembered);
            // The answer is tried as an account number first, cut to 8 characters. If none
            // matches, the full answer becomes the next name to list.
            search_.CustomerSearchKey = Cut(answer, kAccountTyped);
            if (takeFound()) return;
            text = answer;
        }
    }

    TillContext& ctx_;
    const int mode_;
    const bool showAging_;
    std::array<std::string, 13>& fields_;
    // After a look-up the four balances here are the aged ones, not those on file.
    CustomerRecord work_;
    float currentCharges_ = 0;
    float paymentsAndCredits_ = 0;
    double agingTotal_ = 0;
    CustomerSearch search_;
    std::string refusal_;
};

}  // namespace

// Takes a negative payments amount off the oldest balance first and carries the rest on. With 50
// over 90 days, 30 at 60 to 90, charges of 100 and payments of -70, the 50 is used up, -20 carries
// on, 30 becomes 10, and the total is 110. The balances change in place, so a second call on the
// same record would deduct the payments twice.
double ApplyPaymentsToAging(CustomerRecord& c, float currentCharges, float paymentsAndCredits) {
    float p = paymentsAndCredits;
    for (double* bucket : {&c.BalanceOver90, &c.Balance60To90, &c.Balance30To60}) {
        // An empty or negative bucket is passed over. A positive p touches no old bucket and ends
        // up in the newest one.
        if (*bucket > 0 && p < 0) {
            *bucket += p;
            p = 0;
            if (*bucket < 0) {
                p = static_cast<float>(*bucket);
                *bucket = 0;
            }
        }
    }
    // Replaces the stored 0 to 30 balance instead of adding to it. A payment larger than all the
    // older balances lowers this one, even below zero.
    c.Balance0To30 = currentCharges + p;
    return c.Balance0To30 + c.Balance30To60 + c.Balance60To90 + c.BalanceOver90;
}

void CenterMessageLines(std::array<std::string, 13>& fields) {
    for (int i = 8; i <= kLastField; ++i) {
        std::string& t = fields[i];
        // Blank lines are skipped, since the search for the first non-blank below would find
        // nothing to trim to.
        if (t.size() < 2 || t.find_first_not_of(' ') == std::string::npos) continue;
        // Trimming both ends first means that centring a line twice gives the same result.
        t.erase(t.find_last_not_of(' ') + 1);
        t.erase(0, t.find_first_not_of(' '));
        // Rounds down, so an odd space goes to the right: 4 characters in 39 get 17 blanks. A line
        // longer than 39 gives a negative pad, which is raised to 0.
        const int pad =
            static_cast<int>(std::floor((kMessageWidth - static_cast<int>(t.size())) / 2.0));
        t = std::string(std::max(pad, 0), ' ') + t;
    }
}

void EditCustomer(TillContext& ctx) {
    CustomerWindow window(ctx);
    try {
        window.run();
    } catch (...) {
        // A search keeps its files open between questions and has no closing guard of its own, so
        // an error there would otherwise leave them open.
        ctx.files.close(kCustomerFile);
        ctx.files.close(kCustomerTotalsFile);
        throw;
    }
}

}  // namespace tillslip

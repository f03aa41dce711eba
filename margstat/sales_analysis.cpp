/*
 * Adds up the stored invoices of a chosen range by sale type and by sales person, and shows totals
 * and averages on the screen and, on request, on the printer after a listing. RunSalesAnalysis
 * drives it as a small state machine: each question function stores its answer in AnalysisState
 * and returns the next Step. A run reads the headers in record order, filters them with
 * InvoiceTaken and adds them with AddInvoiceToSums; ShowSalesTotals then works from those sums.
 * The Reset step clears the sums, so it has to come between two runs.
 */
#include "margstat/sales_analysis.h"

#include "frame/text/number_text.h"
#include "frame/text/print_template.h"
#include "frame/text/printed_line.h"
#include "frame/ui/prompts.h"
#include "frame/ui/screen_frame.h"
#include "margstat/cost_files.h"

namespace margstat {

namespace {

using frame::FormatWithTemplate;
using frame::NumberText;

// A field between backslashes is as wide as the backslashes and the blanks between them, ten
// columns for the name here. The whole line takes 58 columns, which leaves room for the panel
// ShowSalesTotals puts at column 60.
constexpr const char* kResultTemplate =
    "\\        \\ $###,###.## $###,###.##       ##### $###,###.##";
// The first four fields stand as in kResultTemplate, so the totals fall under their columns; there
// is no average per invoice.
constexpr const char* kTotalsTemplate = "\\        \\ $###,###.## $###,###.##       #####";
constexpr const char* kListingTemplate =
    "\\    \\ \\      \\ \\                 \\ ## \\        \\ ## \\        \\   $###,###.##";
constexpr int kListingPageLines = 56;
// Sales persons take rows 14 to 22 and their totals row 23, so nine is all the screen holds.
constexpr int kScreenPeople = 9;
const std::string kFormFeed = "\x0C";
// The parentheses matter: braces would make a string of two characters, the one with code 79 and
// an equals sign.
const std::string kRule(79, '=');

int SaleTypeNumber(const tillslip::InvoiceHeaderRecord& header) {
    return static_cast<int>(frame::ReadNumber(header.SaleType));
}

// A number outside 1 to count gives an empty name instead of a wrong index; count itself must not
// exceed 30, the last index of the array.
std::string NameOrBlank(const std::array<std::string, 31>& names, int n, int count) {
    return n >= 1 && n <= count ? names[n] : std::string();
}

// Type 0 is looked up too, unlike person 0, because the listing prints it for invoices split over
// several sale types.
std::string SaleTypeName(const frame::Context& ctx, int type) {
    return type >= 0 && type <= kAnalysisSaleTypes ? ctx.settings.SaleTypeNames[type]
                                                   : std::string();
}

// Cuts the stored count to the range 0 to kAnalysisSalesPeople, so that loops and indexes stay
// inside the person arrays of the sums.
int PersonCount(const frame::Context& ctx) {
    int n = ctx.settings.SalesPersonCount;
    return n < 0 ? 0 : n > kAnalysisSalesPeople ? kAnalysisSalesPeople : n;
}

// One answer read on row 23 after its question.
struct Answer {
    // Callers that use the text test this first, because an empty text without Esc means ENTER and
    // takes the default.
    bool escape = false;
    std::string text;
};

Answer Ask(frame::Context& ctx, std::string_view question, int length) {
    frame::ClearRow23(ctx);
    frame::Print(ctx, question);
    std::string text = frame::AskText(ctx, length);
    return Answer{ctx.field.EscapeFlag != 0, std::move(text)};
}

void ShowAnalysisOptions(frame::Context& ctx) {
    frame::PrintAt(ctx, 2, 29, "SALES ANALYSIS PROGRAM");
    frame::PrintAt(ctx, 3, 1,
                   "This program will analyze a range of invoices, report the results to the "
                   "screen,or printer, or save the results to a disk file.");
    struct Heading {
        int row;
        const char* key;
        const char* text;
        const char* blank;
    };
    // The same rows are written into the question functions, each of which puts its answer over
    // the blanks at column 70, so a moved heading needs its function changed too.
    const Heading headings[] = {
        {6, " <A> = RANGE ", " - CHOICE OF INVOICES FOR SALES REPORT...", "____"},
        {13, " <B> = HARDCOPY ", " - SEND THE REPORT TO THE PRINTER  ", "____"},
        {16, " <C> = REFERENCE DATE ", " - ENDING DATE FOR ANALYSIS PERIOD ", "________"},
        {19, " <D> = DAYS ", " - NUMBER OF WORK DAYS             ", "____"},
    };
    for (const Heading& h : headings) {
        frame::Locate(ctx, h.row, 1);
        frame::SwappedColours(ctx);
        frame::Print(ctx, h.key);
        frame::NormalColours(ctx);
        frame::Print(ctx, h.text);
        frame::PrintAt(ctx, h.row, 70, h.blank);
    }
    frame::PrintAt(ctx, 7, 1, "     <1> = select from a range of INVOICE NUMBERS");
    frame::PrintAt(ctx, 8, 1, "     <2> = process all UNPOSTED invoices");
    frame::PrintAt(ctx, 9, 1, "     <3> = select from a range of DATES");
    frame::PrintAt(ctx, 10, 1, "     <4> = process ALL invoices");
}

// Zeroing the sums here keeps a second run from adding to the first, and a cleared redo sends the
// user through all the questions again.
void ResetAnalysisTotals(frame::Context& ctx, AnalysisState& state) {
    frame::DrawScreenFrame(ctx);
    ShowAnalysisOptions(ctx);
    state.sums = AnalysisSums{};
    state.redo = false;
    state.StartDate.clear();
    state.EndDate.clear();
    state.StartInvoice = 0;
    state.EndInvoice = 0;
}

float InvoiceNumberOf(frame::Context& ctx, int32_t record) {
    return static_cast<float>(
        frame::ReadNumber(tillslip::ReadInvoiceHeader(ctx.files, record).InvoiceNumber));
}

// The numbers of the first and the last record of the range; none without records.
void TakeRangeInvoiceNumbers(frame::Context& ctx, AnalysisState& state) {
    if (state.firstRecord < 1 || state.lastRecord < state.firstRecord) return;
    // For these choices the numbers only label the report: InvoiceTaken compares numbers for
    // choice 1 alone, where they are typed in.
    state.StartInvoice = InvoiceNumberOf(ctx, state.firstRecord);
    state.EndInvoice = InvoiceNumberOf(ctx, state.lastRecord);
}

// On the first pass the steps follow this order up to Run, and then start again at Reset. Once
// Confirm has set redo, a question answered again goes straight back to Confirm.
enum class Step { Reset, Range, Output, Reference, Days, Confirm, Run, Menu };

// The range question and the questions of its choice.
Step SelectAnalysisRange(frame::Context& ctx, AnalysisState& state) {
    const frame::SalesControlRecord& control = ctx.salesControl;
    for (;;) {
        Answer a =
            Ask(ctx, "SELECT INVOICE (A) RANGE FROM LINES 1-4 ABOVE (ESCape to exit, ENTER=2) ", 1);
        if (a.escape) return Step::Menu;
        if (a.text.empty()) {
            a.text.push_back('2');
            frame::Print(ctx, a.text);
        }
        const double choice = frame::ReadNumber(a.text);
        if (choice < 1 || choice > 4) continue;
        state.RangeChoice = a.text;
        // Choices 1 and 3 read all records and leave the selection to InvoiceTaken; choice 2 moves
        // the first record up, and choice 4 keeps these limits as they are.
        state.firstRecord = 1;
        state.lastRecord = tillslip::LastInvoiceRecord(ctx.files, control.NextInvoiceRecord);
        if (state.RangeChoice == "1") {
            Answer from = Ask(ctx, "ENTER STARTING INVOICE NUMBER ", 6);
            if (from.escape) return Step::Reset;
            state.StartInvoice = from.text.empty() ? 1.0f : frame::ReadSingle(from.text);
            Answer to = Ask(ctx, "ENTER ENDING INVOICE NUMBER   ", 6);
            if (to.escape) return Step::Reset;
            state.EndInvoice = to.text.empty() ? 999999.0f : frame::ReadSingle(to.text);
        } else if (state.RangeChoice == "2") {
            // Equal values mean an empty range: with both at 120 there is no record from 120 on to
            // take. The range question is then put again, whatever the answer to the restart
            // prompt.
            if (control.NextInvoiceRecord <= control.FirstUnpostedInvoice) {
                frame::ClearRow21(ctx);
                frame::PrintAt(ctx, 21, 1, "NO UNPOSTED INVOICES");
                Ask(ctx, "TYPE <ENTER> TO RESTART ", 1);
                frame::ClearRow21(ctx);
                continue;
            }
            state.firstRecord = control.FirstUnpostedInvoice;
            TakeRangeInvoiceNumbers(ctx, state);
        } else if (state.RangeChoice == "3") {
            Answer from = Ask(ctx, "ENTER STARTING DATE ", 8);
            if (from.escape) return Step::Reset;
            state.StartDate = from.text.empty() ? ctx.ProgramDate : from.text;
            Answer to = Ask(ctx, "ENTER ENDING DATE   ", 8);
            if (to.escape) return Step::Reset;
            state.EndDate = to.text.empty() ? ctx.ProgramDate : to.text;
        } else {
            TakeRangeInvoiceNumbers(ctx, state);
        }
        break;
    }
    // The trailing blanks wipe digits left by a longer number when the range is chosen again.
    frame::PrintAt(ctx, 7, 61, "STARTING " + NumberText(state.StartInvoice) + "   ");
    frame::PrintAt(ctx, 8, 61, "ENDING   " + NumberText(state.EndInvoice) + "   ");
    frame::PrintAt(ctx, 9, 61, FormatWithTemplate("STARTING \\      \\", {state.StartDate}));
    frame::PrintAt(ctx, 10, 61, FormatWithTemplate("ENDING   \\      \\", {state.EndDate}));
    frame::PrintAt(ctx, 6, 70, state.RangeChoice);
    return state.redo ? Step::Confirm : Step::Output;
}

Step AskAnalysisOutput(frame::Context& ctx, AnalysisState& state) {
    for (;;) {
        Answer a = Ask(ctx, "DO YOU WANT RESULTS SENT TO YOUR PRINTER (Y/N) (ENTER=N) ", 1);
        // Esc goes one question back to the range, while in the date and days questions it starts
        // over at Reset.
        if (a.escape) return Step::Range;
        const frame::Reply reply = frame::ReadYesNo(a.text, frame::Reply::No);
        if (reply == frame::Reply::Yes) {
            state.AnalysisPrinter = 'Y';
        } else if (reply == frame::Reply::No) {
            state.AnalysisPrinter = 'N';
        } else {
            continue;
        }
        frame::PrintAt(ctx, 13, 70, std::string(1, state.AnalysisPrinter));
        return state.redo ? Step::Confirm : Step::Reference;
    }
}

Step AskReferenceDate(frame::Context& ctx, AnalysisState& state) {
    // This date selects no invoices; it is shown on the screen and in the printed headings.
    Answer a = Ask(ctx, "WHAT IS THE DATE BEING ANALYZED (ENTER=TODAY) ", 12);
    if (a.escape) return Step::Reset;
    state.ReferenceDate = a.text.empty() ? ctx.ProgramDate : a.text;
    frame::PrintAt(ctx, 16, 70, state.ReferenceDate);
    return state.redo ? Step::Confirm : Step::Days;
}

Step AskBusinessDays(frame::Context& ctx, AnalysisState& state) {
    Answer a = Ask(ctx, "HOW MANY BUSINESS DAYS IN THE PERIOD BEING ANALYZED (ENTER=1) ", 3);
    if (a.escape) return Step::Reset;
    state.BusinessDays = frame::RoundToInteger(frame::ReadNumber(a.text));
    // A count of 0 becomes 1, so the averages per day then equal the sales.
    if (state.BusinessDays == 0) state.BusinessDays = 1;
    frame::PrintAt(ctx, 19, 70, NumberText(static_cast<int32_t>(state.BusinessDays)));
    return Step::Confirm;
}

Step Confirm(frame::Context& ctx, AnalysisState& state) {
    // Cleared first, so that Esc leaves no redo behind. After another answer it is set, which
    // makes the chosen question return here instead of leading on through the later ones.
    state.redo = false;
    for (;;) {
        Answer a =
            Ask(ctx,
                "CORRECT (Y/N)?--TO REDO TYPE <A> FOR RANGE, <B> HARDCOPY, <C> DATE, <D> DAYS ", 1);
        if (a.escape) return Step::Menu;
        state.redo = true;
        if (frame::IsYes(a.text)) return Step::Run;
        if (a.text == "A" || a.text == "a") {
            // A date range sets no invoice numbers, so without this it would show those of the
            // earlier choice.
            state.StartInvoice = 0;
            state.EndInvoice = 0;
            return Step::Range;
        }
        if (a.text == "B" || a.text == "b") return Step::Output;
        if (a.text == "C" || a.text == "c") return Step::Reference;
        if (a.text == "D" || a.text == "d") return Step::Days;
    }
}

// The printer side of a run: the listing with its page rule, then the summary.
class AnalysisPrinter {
  public:
    // Keeps references only, so the context, the state and the host must live as long as this
    // object.
    AnalysisPrinter(frame::Context& ctx, const AnalysisState& state, const AnalysisHost& host)
        : ctx_(ctx), state_(state), host_(host) {}

    void open() { host_.openPrinter(ctx_); }
    void close() { host_.closePrinter(ctx_); }

    void listingHeader() {
        std::vector<std::string> lines;
        // Raised before use, so a counter at 0 prints page 1. The counter belongs to the host and
        // is shared with the summary, which takes the next number after the listing.
        const int page = ++*host_.ReportPageNumber;
        frame::PrintedLine(lines).at(27).text("SALE FILE ANALYSIS LISTING").end();
        pageLine(lines, page);
        lines.push_back("DATE OF BUSINESS REFERENCE " + state_.ReferenceDate);
        lines.push_back(" ");
        lines.push_back(
            "INVOICE  DATE     CUSTOMER           SALE TYPE    SALES PERSON        AMOUNT ");
        lines.push_back(kRule);
        lines.push_back(" ");
        print(lines);
        *host_.ReportLineCount = 6;
    }

    void listingLine(const tillslip::InvoiceHeaderRecord& h) {
        const int type = SaleTypeNumber(h);
        const int person = h.SalesPersonNumber;
        line(FormatWithTemplate(
            kListingTemplate,
            {h.InvoiceNumber, h.InvoiceDate, h.CustomerName, type, SaleTypeName(ctx_, type), person,
             NameOrBlank(ctx_.settings.SalesPersonNames, person, PersonCount(ctx_)),
             h.InvoiceTotal}));
        // The header sets the counter to 6, so the 51st invoice on a page makes it 57, passes the
        // limit of 56 and starts a new page.
        if (++*host_.ReportLineCount > kListingPageLines) {
            line(kFormFeed);
            listingHeader();
        }
    }

    // The summary up to its first result line.
    void summaryHead() {
        // The leading form feed starts the summary on a new page after the listing.
        std::vector<std::string> lines{kFormFeed};
        const int page = ++*host_.ReportPageNumber;
        frame::PrintedLine(lines).at(20).text("SALE FILE ANALYSIS LISTING").end();
        pageLine(lines, page);
        lines.push_back(" ");
        frame::PrintedLine(lines)
            .text("SALES ANALYSIS REFERENCE DATE")
            .at(40)
            .text(state_.ReferenceDate)
            .end();
        frame::PrintedLine(lines)
            .text("TOTAL DAYS ANALYZED")
            .at(39)
            .text(NumberText(static_cast<int32_t>(state_.BusinessDays)))
            .end();
        frame::PrintedLine(lines)
            .text("FIRST INVOICE NUMBER ")
            .at(39)
            .text(NumberText(state_.StartInvoice))
            .end();
        frame::PrintedLine(lines)
            .text("LAST  INVOICE NUMBER ")
            .at(39)
            .text(NumberText(state_.EndInvoice))
            .end();
        lines.push_back(" ");
        columnHeadings(lines, "SALE TYPE       TOTAL     AVERAGE    TOTAL     AVERAGE");
        print(lines);
    }

    void summaryPeopleHead() {
        std::vector<std::string> lines{" ", " "};
        frame::PrintedLine(lines)
            .text("TOTAL SALES PEOPLE ")
            .at(40)
            .text(NumberText(static_cast<int32_t>(ctx_.settings.SalesPersonCount)))
            .end();
        lines.push_back(" ");
        lines.push_back("SALE PERSON     TOTAL     AVERAGE    TOTAL     AVERAGE");
        frame::PrintedLine(lines).at(17).text("SALES     PER DAY    INVOICES  PER INVOICE").end();
        lines.push_back(kRule);
        lines.push_back(" ");
        print(lines);
    }

    // Prints without counting; only listingLine raises the line counter and breaks the page.
    void line(std::string_view text) { host_.printLine(ctx_, text); }

  private:
    void pageLine(std::vector<std::string>& lines, int page) {
        frame::PrintedLine(lines)
            .text(ctx_.ProgramDate)
            .at(static_cast<int>(frame::RoundToLong(ctx_.ShopNameColumn)))
            .text(ctx_.ShopName)
            .at(65)
            .text("PAGE" + NumberText(static_cast<int32_t>(page)))
            .end();
    }
    static void columnHeadings(std::vector<std::string>& lines, const std::string& first) {
        lines.push_back(kRule);
        lines.push_back(first);
        frame::PrintedLine(lines).at(17).text("SALES     PER DAY    INVOICES  PER INVOICE").end();
        lines.push_back(kRule);
        lines.push_back(" ");
    }
    void print(const std::vector<std::string>& lines) {
        for (const std::string& l : lines) line(l);
    }

    frame::Context& ctx_;
    const AnalysisState& state_;
    const AnalysisHost& host_;
};

void ShowReadingProgress(frame::Context& ctx) {
    frame::NormalColours(ctx);
    frame::ClearScreen(ctx);
    frame::PrintAt(ctx, 2, 1, "READING SALES FILE NO.             INVOICE NO.");
}

// The result on the screen, each line printed in the summary after it is shown.
void ShowSalesTotals(frame::Context& ctx, const AnalysisState& state, AnalysisPrinter* printer) {
    const AnalysisSums& s = state.sums;
    const std::string heading2 =
        "                SALES     PER DAY    INVOICES  PER INVOICE                     ";
    frame::ClearScreen(ctx);
    frame::SwappedColours(ctx);
    frame::PrintAt(
        ctx, 1, 1,
        "SALE TYPE       TOTAL     AVERAGE    TOTAL     AVERAGE                         ");
    frame::PrintAt(ctx, 2, 1, heading2);
    frame::NormalColours(ctx);
    frame::PrintAt(ctx, 3, 60,
                   "FIRST INVOICE " + FormatWithTemplate("######", {state.StartInvoice}));
    frame::PrintAt(ctx, 4, 60, "LAST  INVOICE " + FormatWithTemplate("######", {state.EndInvoice}));
    frame::PrintAt(
        ctx, 5, 60,
        "TOTAL DAYS    " + FormatWithTemplate("######", {static_cast<int>(state.BusinessDays)}));
    if (printer) printer->summaryHead();

    // The total is the sum of the rounded averages, so the column adds up as shown. Sales of 10.00
    // in each of two types over 3 days give 3.33 twice and a total of 6.66, where 20.00 over 3
    // days would round to 6.67.
    float typeDayTotal = 0;
    for (int t = 1; t <= kAnalysisSaleTypes; ++t) {
        const float perDay = AveragePerDay(s.TypeSales[t], state.BusinessDays);
        typeDayTotal += perDay;
        const std::string line = AnalysisResultLine(
            ctx.settings.SaleTypeNames[t], s.TypeSales[t], perDay, s.TypeInvoices[t],
            AveragePerInvoice(s.TypeSales[t], s.TypeInvoices[t]));
        // Types start on row 3 and their totals stand on the fixed row 11, so there is room for
        // eight types.
        frame::PrintAt(ctx, 2 + t, 1, line);
        if (printer) printer->line(line);
    }
    // Sales and count come from the run's own totals and not from the rows, because a split
    // invoice counts once here but can count in several type rows.
    const std::string typeTotals =
        AnalysisTotalsLine(s.AnalysisGrandTotal, typeDayTotal, s.AnalysisInvoiceCount);
    frame::PrintAt(ctx, 11, 1, typeTotals);
    if (printer) printer->line(typeTotals);

    frame::SwappedColours(ctx);
    frame::PrintAt(
        ctx, 12, 1,
        "SALE PERSON     TOTAL     AVERAGE    TOTAL     AVERAGE                         ");
    frame::PrintAt(ctx, 13, 1, heading2);
    frame::NormalColours(ctx);
    frame::PrintAt(ctx, 14, 60, "FIRST NINE SALES");
    frame::PrintAt(ctx, 15, 60, "PERSONS DISPLAYED");
    if (printer) printer->summaryPeopleHead();

    float personDayTotal = 0;
    const int people = PersonCount(ctx);
    for (int p = 1; p <= people; ++p) {
        const float perDay = AveragePerDay(s.PersonSales[p], state.BusinessDays);
        personDayTotal += perDay;
        const std::string line = AnalysisResultLine(
            ctx.settings.SalesPersonNames[p], s.PersonSales[p], perDay, s.PersonInvoices[p],
            AveragePerInvoice(s.PersonSales[p], s.PersonInvoices[p]));
        // Persons after the ninth appear only in the printed summary, but their averages still go
        // into the total on the screen.
        if (p <= kScreenPeople) frame::PrintAt(ctx, 13 + p, 1, line);
        if (printer) printer->line(line);
    }
    const std::string personTotals =
        AnalysisTotalsLine(s.AnalysisGrandTotal, personDayTotal, s.AnalysisInvoiceCount);
    frame::PrintAt(ctx, 23, 1, personTotals);
    if (printer) {
        printer->line(personTotals);
        printer->line(kFormFeed);
    }
}

void AccumulateSalesTotals(frame::Context& ctx, AnalysisState& state, const AnalysisHost& host) {
    OpenSplitTenderFile(ctx.files);
    ShowReadingProgress(ctx);
    const bool printing = state.AnalysisPrinter == 'Y';
    AnalysisPrinter printer(ctx, state, host);
    if (printing) {
        printer.open();
        printer.listingHeader();
    }
    // Both ends are included. A last record below the first means no pass at all, and the summary
    // then shows zeros.
    for (int32_t r = state.firstRecord; r <= state.lastRecord; ++r) {
        const tillslip::InvoiceHeaderRecord h = tillslip::ReadInvoiceHeader(ctx.files, r);
        if (!InvoiceTaken(state, h)) continue;
        tillslip::SplitAmounts split{};
        // The split amounts are found by the header's own record number, so the two files must
        // stay in step. Only type 0 needs this read; for other types the zeros are passed on and
        // ignored.
        if (frame::ReadNumber(h.SaleType) == 0) split = ReadSplitTenderAmounts(ctx.files, r);
        AddInvoiceToSums(state.sums, h, split, PersonCount(ctx));
        frame::PrintAt(ctx, 2, 24, NumberText(r));
        frame::PrintAt(ctx, 2, 48, h.InvoiceNumber);
        if (printing) printer.listingLine(h);
    }
    ctx.files.close(tillslip::kSplitTenderFile);
    // The summary is printed inside this call, so the printer may be closed only afterwards.
    ShowSalesTotals(ctx, state, printing ? &printer : nullptr);
    if (printing) printer.close();
}

}  // namespace

// A type from 1 up takes the whole invoice total. Type 0 spreads the split amounts: 60.00 under
// type 1 and 40.00 under type 3 raise the sales and the invoice count of both types, while the
// person, the grand total and AnalysisInvoiceCount take the invoice once, at InvoiceTotal. A type
// outside the range still goes into the grand total.
void AddInvoiceToSums(AnalysisSums& sums, const tillslip::InvoiceHeaderRecord& header,
                      const tillslip::SplitAmounts& split, int salesPersonCount) {
    const double type = frame::ReadNumber(header.SaleType);
    if (type >= 1 && type <= kAnalysisSaleTypes) {
        const int t = static_cast<int>(type);
        sums.TypeSales[t] += header.InvoiceTotal;
        sums.TypeInvoices[t] += 1;
    } else if (type == 0) {
        for (int t = 1; t <= kAnalysisSaleTypes; ++t) {
            sums.TypeSales[t] += split[t];
            if (split[t] != 0) sums.TypeInvoices[t] += 1;
        }
    }
    const int person = header.SalesPersonNumber;
    // The second limit protects the arrays when a caller passes a count that PersonCount has not
    // cut.
    if (person >= 1 && person <= salesPersonCount && person <= kAnalysisSalesPeople) {
        sums.PersonInvoices[person] += 1;
        sums.PersonSales[person] += header.InvoiceTotal;
    }
    sums.AnalysisGrandTotal += header.InvoiceTotal;
    sums.AnalysisInvoiceCount += 1;
}

// An invoice with sales person 0 is left out under every choice. Choices 2 and 4 have no further
// test here, as their record limits already define the range.
bool InvoiceTaken(const AnalysisState& state, const tillslip::InvoiceHeaderRecord& header) {
    if (header.SalesPersonNumber == 0) return false;
    if (state.RangeChoice == "1") {
        const double number = frame::ReadNumber(header.InvoiceNumber);
        if (number < state.StartInvoice || number > state.EndInvoice) return false;
    } else if (state.RangeChoice == "3") {
        const std::string& date = header.InvoiceDate;
        // Dates are compared as text, on no more characters than the bound has: a start of 03
        // looks at the first two characters of the date. An empty bound lets every date pass.
        if (date.substr(0, state.StartDate.size()) < state.StartDate) return false;
        if (date.substr(0, state.EndDate.size()) > state.EndDate) return false;
    }
    return true;
}

// Zero or fewer days give 0 instead of a division.
float AveragePerDay(float sum, int16_t businessDays) {
    if (businessDays <= 0) return 0;
    // Rounds to cents by adding half a cent and cutting: 200.00 over 3 days is 66.667, times 100
    // plus 0.5 is 6667.17, cut to 6667, which gives 66.67.
    return frame::TruncateValue(sum / static_cast<float>(businessDays) * 100.0f + 0.5f) / 100.0f;
}

// A type or person without invoices gives 0 instead of a division by zero; the rounding is that of
// AveragePerDay.
float AveragePerInvoice(float sum, float invoices) {
    if (invoices <= 0) return 0;
    return frame::TruncateValue(sum / invoices * 100.0f + 0.5f) / 100.0f;
}

std::string AnalysisResultLine(std::string_view name, float sales, float perDay, float invoices,
                               float perInvoice) {
    return FormatWithTemplate(kResultTemplate, {name, sales, perDay, invoices, perInvoice});
}

std::string AnalysisTotalsLine(double grandTotal, float dayTotal, float invoiceCount) {
    return FormatWithTemplate(kTotalsTemplate, {"TOTALS", grandTotal, dayTotal, invoiceCount});
}

void RunSalesAnalysis(frame::Context& ctx, AnalysisState& state, const AnalysisHost& host) {
    // Checked before the Reset step, so a refusal leaves the state of the last analysis as it was.
    if (!host.checkFeature(ctx, host.feature)) return;
    Step step = Step::Reset;
    for (;;) {
        switch (step) {
            case Step::Reset:
                ResetAnalysisTotals(ctx, state);
                step = Step::Range;
                break;
            case Step::Range:
                step = SelectAnalysisRange(ctx, state);
                break;
            case Step::Output:
                step = AskAnalysisOutput(ctx, state);
                break;
            case Step::Reference:
                step = AskReferenceDate(ctx, state);
                break;
            case Step::Days:
                step = AskBusinessDays(ctx, state);
                break;
            case Step::Confirm:
                step = Confirm(ctx, state);
                break;
            case Step::Run:
                AccumulateSalesTotals(ctx, state, host);
                frame::Locate(ctx, 24, 1);
                frame::Print(ctx, "PROCESSING COMPLETED - PRESS <ESC> TO CLEAR SCREEN ");
                // One character is enough, as the entry only holds the result on the screen; the
                // Reset that follows redraws it and clears the sums.
                ctx.field.FieldMaxLength = 1;
                frame::InputField(ctx);
                step = Step::Reset;
                break;
            case Step::Menu:
                return;
        }
    }
}

}  // namespace margstat

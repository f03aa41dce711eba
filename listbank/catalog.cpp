/*
 * Lets the user set up and print a price catalog of the stock. CatalogReport keeps one set of
 * settings while its question loop runs; a numbered option changes the settings and the marks on
 * the screen. F9 builds a CatalogPrinter over those settings, which steps through the item source,
 * loads a record into rc.stockState, tests it with Wanted and prints it from there. The page
 * number belongs to CatalogReport and is shared by reference, so a second printing in the same
 * visit continues the numbering.
 */
#include "listbank/catalog.h"

#include "frame/text/number_text.h"
#include "frame/ui/field_keys.h"
#include "frame/ui/prompts.h"
#include "frame/ui/screen_frame.h"
#include "listbank/report_engine.h"

namespace listbank {
namespace {

constexpr int kValueColumn = 55;

// The starting values agree with the marks ShowSettingsScreen draws: price option 1 on row 4,
// search 4 on row 14 and regular page breaks on row 16. Change a default and its mark together.
struct CatalogSettings {
    int CatalogPriceOption = 1;
    std::string BeginStockNumber;
    // With the flag at 0 there is no lower bound and BeginStockNumber is not compared; EndSet does
    // the same for the upper bound.
    int BeginSet = 0;
    std::string EndStockNumber = "zzzzzzzz";
    int EndSet = 0;
    // 1 searches by stock number prefix, 2 by vendor name, 3 by last order date; 4 takes the
    // entire file. The numbers are the screen's options 6 to 9 less 5.
    int CatalogSearch = 4;
    // At most one of these holds text: options 6 to 8 fill one and empty the other two, and option
    // 9 empties all three.
    std::string PrefixText, VendorText, DateText;
    int PrefixPageBreak = 0;
    int PrefixCharacters = 0;
};

// How the entry ended is left in rc.field, so callers test EscapeFlag or ExtendedKeyFlag there
// before using the returned text.
std::string AskPlain(ReportContext& rc, int length) {
    return frame::AskTextWith(rc, length, frame::FieldEditorOptions{});
}

void ShowSettingsScreen(ReportContext& rc) {
    frame::NormalColours(rc);
    frame::ClearScreen(rc);
    auto heading = [&](int row, const char* text) {
        frame::HighlightColours(rc);
        frame::PrintAt(rc, row, 1, text);
        frame::NormalColours(rc);
    };
    heading(3, "SELECT ONE OF THE FOLLOWING   ");
    frame::PrintAt(rc, 4, 1, "         <1> = PRINT RETAIL PRICE");
    frame::PrintAt(rc, 5, 1, "         <2> = PRINT SALE PRICE");
    frame::PrintAt(rc, 6, 1, "         <3> = PRINT RETAIL PRICE AND SALE PRICE");
    heading(7, "SELECT RANGE OF FILE TO PRINT ");
    frame::PrintAt(rc, 8, 1, "         <4> = BEGINNING STOCK NUMBER ");
    frame::PrintAt(rc, 9, 1, "         <5> = ENDING STOCK NUMBER ");
    heading(10, "SELECT SEARCH STRING          ");
    frame::PrintAt(rc, 11, 1, "         <6> = STOCK NUMBER PREFIX");
    frame::PrintAt(rc, 12, 1, "         <7> = VENDOR NAME");
    frame::PrintAt(rc, 13, 1, "         <8> = LAST ORDER DATE");
    frame::PrintAt(rc, 14, 1, "         <9> = ENTIRE FILE");
    heading(15, "PAGE BREAKS                   ");
    frame::PrintAt(rc, 16, 1, "        <10> = REGULAR PAGE BREAKS");
    frame::PrintAt(rc, 17, 1, "        <11> = STOCK NUMBER PREFIX PAGE BREAKS ON");
    for (int row : {4, 14, 16}) frame::PrintAt(rc, row, kValueColumn, "SELECTED");
}

void ShowSearchTexts(ReportContext& rc, const CatalogSettings& s) {
    frame::PrintAt(rc, 11, kValueColumn, frame::StoreTextField(s.PrefixText, 12));
    frame::PrintAt(rc, 12, kValueColumn, frame::StoreTextField(s.VendorText, 12));
    frame::PrintAt(rc, 13, kValueColumn, frame::StoreTextField(s.DateText, 12));
}

// The settings question on row 23; false after Esc.
bool AskSetting(ReportContext& rc, const char* prompt, int length, std::string& answer,
                bool mustAnswer) {
    for (;;) {
        frame::ClearRow23(rc);
        frame::Print(rc, prompt);
        answer = AskPlain(rc, length);
        // Esc is tested before the empty entry, so it leaves the question even when an answer is
        // required. By then answer is already overwritten, so callers keep their settings apart
        // from it.
        if (rc.field.EscapeFlag == 1) return false;
        if (!mustAnswer || !answer.empty()) return true;
    }
}

// The first n characters of a text (all of it when shorter).
std::string_view Head(std::string_view text, size_t n) { return text.substr(0, n); }

// Made anew for a printing, so the line count starts over while the page number carries on. It
// holds references to the settings and the page number, which must outlive it.
class CatalogPrinter {
  public:
    CatalogPrinter(ReportContext& rc, const CatalogSettings& s, float& pageNumber)
        : rc_(rc), s_(s), pageNumber_(pageNumber), out_(rc) {}

    void Run() {
        Heading();
        std::string previous;
        bool printedOne = false;
        auto items = MakeItemSource(rc_);
        while (items->Next()) {
            if (items->Record() > 0) {
                ReadItem(rc_, items->Record());
                // This refers into rc_.stockState, which the next ReadItem fills again; previous
                // therefore has to be a copy.
                const std::string& number = rc_.stockState.StockNumber;
                if (Wanted(number)) {
                    // A new page when the leading characters change from the item printed
                    // before this one.
                    if (s_.PrefixPageBreak == 1 && printedOne &&
                        Head(number, s_.PrefixCharacters) != Head(previous, s_.PrefixCharacters))
                        NewPage();
                    PrintItem();
                    previous = number;
                    printedOne = true;
                    lineCount_ += 1;
                    // Heading sets the count to 5, so with a limit of 60, for example, the page
                    // turns after 55 items.
                    if (lineCount_ >= rc_.profile.variant.catalogLimit) NewPage();
                }
            }
            if (StopKeyPressed(rc_, '/')) break;
        }
        out_.FormFeed();
    }

  private:
    // Works on the record ReadItem has just loaded. A bound is compared with as many leading
    // characters of the number as the bound itself has, so it includes what begins with it: an end
    // of AB still lets ABC12 through, since AB is not greater than AB, while AC1 is left out.
    bool Wanted(const std::string& number) const {
        const frame::StockRecord& st = rc_.stockState.stock;
        if (s_.BeginSet != 0 &&
            Head(number, s_.BeginStockNumber.size()) < std::string_view(s_.BeginStockNumber))
            return false;
        if (s_.EndSet != 0 &&
            Head(number, s_.EndStockNumber.size()) > std::string_view(s_.EndStockNumber))
            return false;
        switch (s_.CatalogSearch) {
            case 1:
                if (!BeginsWith(number, s_.PrefixText)) return false;
                break;
            case 2:
                if (!BeginsWith(st.VendorName, s_.VendorText)) return false;
                break;
            case 3:
                if (!BeginsWith(st.LastOrderDate, s_.DateText)) return false;
                break;
            default:
                break;
        }
        // An item with no sale price is left out of the sale-price catalog.
        return !(s_.CatalogPriceOption == 2 && st.SalePrice == 0);
    }

    void PrintItem() {
        const frame::StockRecord& st = rc_.stockState.stock;
        const std::string& number = rc_.stockState.StockNumber;
        // Options 1 and 2 share one layout and differ in the price taken; option 3 cuts the second
        // description to 16 characters to make room for both prices.
        switch (s_.CatalogPriceOption) {
            case 1:
            case 2:
                out_.Format(
                    "   \\          \\ \\                 \\ \\                 \\  $###,###.##",
                    {number, st.Description1, st.Description2,
                     s_.CatalogPriceOption == 1 ? st.RetailPrice : st.SalePrice});
                break;
            default:
                out_.Format(
                    "   \\          \\ \\                 \\ \\              \\  $###,###.##  "
                    "$###,###.##",
                    {number, st.Description1, st.Description2.substr(0, 16), st.RetailPrice,
                     st.SalePrice});
                break;
        }
        out_.EndLine();
    }

    void NewPage() {
        out_.FormFeed();
        Heading();
    }

    void Heading() {
        // Counted up before it is printed: the caller's 0 becomes page 1.
        pageNumber_ += 1;
        out_.At(5).Text(rc_.ProgramDate).EndLine();
        out_.At(70).Text("PAGE").Number(pageNumber_).At(38).Text("** CATALOG **").EndLine();
        out_.EmptyLine();
        static const char* const kHeads[] = {
            "",
            "    STOCK NO.    DESCRIPTION                                 PRICE",
            "    STOCK NO.    DESCRIPTION                              SALE PRICE",
            "    STOCK NO.    DESCRIPTION                               PRICE    SALE PRICE",
        };
        out_.Line(kHeads[s_.CatalogPriceOption]);
        out_.Line(std::string(79, '='));
        lineCount_ = 5;
    }

    ReportContext& rc_;
    const CatalogSettings& s_;
    float& pageNumber_;
    PrinterSink out_;
    float lineCount_ = 0;
};

}  // namespace

// Runs the question loop until Esc, or until a printing ends when the variant's
// catalogReturnsToMenu is set. A number that matches no option falls through the branches and the
// question is asked again.
void CatalogReport(ReportContext& rc) {
    CatalogSettings s;
    float pageNumber = 0;
    ShowSettingsScreen(rc);
    frame::FieldState& f = rc.field;
    for (;;) {
        frame::ClearRow23(rc);
        frame::Print(rc, "TYPE LINE NUMBER TO CHANGE, <F9> TO PRINT, <ESC> TO EXIT ");
        const std::string typed = AskPlain(rc, 2);
        if (f.EscapeFlag == 1) return;
        if (f.ExtendedKeyFlag == 1) {
            if (frame::EndedByKey(f, frame::keys::F9)) {
                frame::PrintAt(rc, 20, 1, "** PRINTING **        PRESS </> TO STOP PRINTING");
                CatalogPrinter(rc, s, pageNumber).Run();
                frame::ClearRow20(rc);
                if (rc.profile.variant.catalogReturnsToMenu) return;
            }
            continue;
        }
        const double n = frame::ReadNumber(typed);
        std::string answer;
        if (n == 1 || n == 2 || n == 3) {
            s.CatalogPriceOption = static_cast<int>(n);
            for (int option = 1; option <= 3; ++option)
                frame::PrintAt(rc, 3 + option, kValueColumn,
                               option == s.CatalogPriceOption ? "SELECTED " : "         ");
        } else if (n == 4) {
            if (!AskSetting(rc, "ENTER BEGINNING STOCK NUMBER (PRESS ENTER FOR FIRST OF FILE) ", 12,
                            answer, false))
                continue;
            // Enter alone removes the lower bound: the flag drops to 0 and the blank is just what
            // the screen shows. After Esc the earlier bound stays.
            s.BeginSet = answer.empty() ? 0 : 1;
            s.BeginStockNumber = answer.empty() ? " " : answer;
            frame::PrintAt(rc, 8, kValueColumn, frame::StoreTextField(s.BeginStockNumber, 12));
        } else if (n == 5) {
            if (!AskSetting(rc, "ENTER ENDING STOCK NUMBER    (PRESS ENTER FOR END OF FILE)   ", 12,
                            answer, false))
                continue;
            s.EndSet = answer.empty() ? 0 : 1;
            s.EndStockNumber = answer.empty() ? "zzzzzzzz" : answer;
            frame::PrintAt(rc, 9, kValueColumn, frame::StoreTextField(s.EndStockNumber, 12));
        } else if (n >= 6 && n <= 8) {
            static const char* const kPrompts[] = {
                "ENTER UP TO 12 LETTERS FOR PREFIX OF STOCK NUMBER --> ",
                "ENTER UP TO 6 LETTERS FOR VENDOR NAME --> ",
                "ENTER UP TO 8 LETTERS FOR LAST ORDER DATE --> "};
            static const int kLengths[] = {12, 6, 8};
            // Options 6 to 8 become 0 to 2 for the tables and 1 to 3 for CatalogSearch. Option 7
            // gives k = 1: the vendor prompt, up to 6 letters, and search 2.
            const int k = static_cast<int>(n) - 6;
            if (!AskSetting(rc, kPrompts[k], kLengths[k], answer, true)) continue;
            s.CatalogSearch = k + 1;
            s.PrefixText = k == 0 ? answer : "";
            s.VendorText = k == 1 ? answer : "";
            s.DateText = k == 2 ? answer : "";
            frame::PrintAt(rc, 14, kValueColumn, std::string(12, ' '));
            ShowSearchTexts(rc, s);
        } else if (n == 9) {
            s.CatalogSearch = 4;
            s.PrefixText.clear();
            s.VendorText.clear();
            s.DateText.clear();
            ShowSearchTexts(rc, s);
        } else if (n == 10) {
            s.PrefixPageBreak = 0;
            s.PrefixCharacters = 0;
            frame::PrintAt(rc, 16, kValueColumn, "SELECTED");
            frame::PrintAt(rc, 17, kValueColumn, "  ");
        } else if (n == 11) {
            // Stays 0 if the user leaves with Esc, and the page break settings are then left as
            // they were.
            int characters = 0;
            for (;;) {
                if (!AskSetting(rc, "HOW MANY PREFIX CHARACTERS TO BE CHECKED FOR NUMBER CHANGE ",
                                2, answer, false))
                    break;
                const double c = frame::ReadNumber(answer);
                // The range is checked before the cast, so the conversion stays within int; the
                // last test turns away fractions.
                if (c >= 1 && c <= 12 && c == static_cast<int>(c)) {
                    characters = static_cast<int>(c);
                    break;
                }
            }
            if (characters == 0) continue;
            s.PrefixCharacters = characters;
            s.PrefixPageBreak = 1;
            frame::PrintAt(rc, 16, kValueColumn, "        ");
            frame::PrintAt(rc, 17, kValueColumn, frame::FormatWithTemplate("##", {characters}));
        }
    }
}

}  // namespace listbank

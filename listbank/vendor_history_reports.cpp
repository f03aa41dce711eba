#include "listbank/vendor_history_reports.h"

#include <array>

#include "frame/data/stock_vendors.h"
#include "frame/text/number_text.h"
#include "frame/ui/field_keys.h"
#include "frame/ui/prompts.h"
#include "frame/ui/screen_frame.h"
#include "listbank/report_engine.h"
#include "stockpad/history_file.h"

namespace listbank {
namespace {

constexpr int kCompanionFile = 7;

std::string AskPlain(ReportContext& rc, int length) {
    return frame::AskTextWith(rc, length, frame::FieldEditorOptions{});
}

std::string Fit(std::string_view text, size_t width) {
    std::string s(text.substr(0, width));
    s.resize(width, ' ');
    return s;
}

// One record of a companion file (STOCKVND.DAT, SHISTORY.DAT) parallel to the stock file.
// A report writes no data file: a missing file reads as blank records and stays missing.
class CompanionFile {
  public:
    CompanionFile(ReportContext& rc, const char* name, int recordLength)
        : rc_(rc), length_(recordLength) {
        rc_.files.close(kCompanionFile);
        open_ = rc_.files.exists(name);
        if (open_) rc_.files.openRandom(kCompanionFile, name, recordLength);
    }
    ~CompanionFile() {
        try {
            rc_.files.close(kCompanionFile);
        } catch (...) {
        }
    }
    std::string Read(int32_t record) {
        return open_ ? rc_.files.random(kCompanionFile).read(record) : std::string(length_, ' ');
    }

  private:
    ReportContext& rc_;
    int length_;
    bool open_ = false;
};

struct Search {
    std::string text;
    bool on() const { return !text.empty(); }
};

// A search question: "" or Esc leave the search as it was; a first blank erases it.
bool AskSearch(ReportContext& rc, const char* prompt, int length, Search& search) {
    frame::ClearRow23(rc);
    frame::Print(rc, prompt);
    const std::string answer = AskPlain(rc, length);
    if (rc.field.EscapeFlag == 1 || answer.empty()) return false;
    search.text = answer[0] == ' ' ? "" : answer;
    return true;
}

void DrawOptionBox(ReportContext& rc, int top, const std::vector<std::string>& inner) {
    frame::NormalColours(rc);
    frame::ClearScreen(rc);
    frame::PrintAt(rc, top, 1, "\xC9" + std::string(78, '\xCD') + "\xBB");
    int row = top + 1;
    for (const std::string& text : inner)
        frame::PrintAt(rc, row++, 1, "\xBA" + Fit(text, 78) + "\xBA");
    frame::PrintAt(rc, row, 1, "\xC8" + std::string(78, '\xCD') + "\xBC");
}

void Mark(ReportContext& rc, int row, const std::string& text) {
    frame::SwappedColours(rc);
    frame::PrintAt(rc, row, 50, text);
    frame::NormalColours(rc);
}

// --- vendor price listing ---

struct VendorSearches {
    Search vendor, prefix, department;
};

void DrawVendorScreen(ReportContext& rc, const VendorSearches& s) {
    DrawOptionBox(
        rc, 5,
        {"                             VENDOR LIST PRINTING                             ", "",
         "        <1>  VENDOR NAME SEARCH", "        <2>  STOCK NUMBER PREFIX SEARCH",
         "        <3>  DEPARTMENT SEARCH", "        <F9> TO COMMENCE PRINTING", "", "", "",
         "                       PRINTS REPORT IN CONDENSED TYPE ONLY                   "});
    if (s.vendor.on()) Mark(rc, 8, frame::FormatWithTemplate("\\             \\", {s.vendor.text}));
    if (s.prefix.on()) Mark(rc, 9, frame::FormatWithTemplate("\\          \\", {s.prefix.text}));
    if (s.department.on())
        Mark(rc, 10, frame::FormatWithTemplate("\\          \\", {s.department.text}));
}

class VendorPrinter {
  public:
    VendorPrinter(ReportContext& rc, const VendorSearches& s, float& pageNumber)
        : rc_(rc), s_(s), pageNumber_(pageNumber), out_(rc) {}

    void Run() {
        out_.SetWidth(132);
        out_.ControlLine('\x0f');
        Heading();
        CompanionFile vendors(rc_, frame::kStockVendorFileName, frame::kStockVendorRecordLength);
        auto source = MakeItemSource(rc_);
        while (source->Next()) {
            if (source->Record() > 0) {
                ReadItem(rc_, source->Record());
                const frame::StockVendorRecord v =
                    frame::UnpackStockVendors(vendors.Read(source->Record()));
                if (Selected(v)) PrintBlock(v);
            }
            if (StopKeyPressed(rc_, rc_.profile.variant.vendorStopKey)) break;
        }
        out_.EmptyLine();
        if (lineCount_ >= 50) {
            out_.FormFeed();
            Heading();
        }
        out_.Format("TOTAL ITEMS LISTED:                                       ###,###", {items_})
            .EndLine();
        out_.Format("TOTAL QUANTITY IN STOCK:                                  ###,###",
                    {quantity_})
            .EndLine();
        out_.Format("TOTAL COST OF ITEMS LISTED:                        $##,###,###.##", {cost_})
            .EndLine();
        out_.Format("TOTAL ITEMS ON ORDER:                                     ###,###", {onOrder_})
            .EndLine();
        out_.Format("TOTAL COST OF ITEMS ON ORDER:                      $##,###,###.##",
                    {onOrderCost_})
            .EndLine();
        out_.SetWidth(80);
        out_.ControlLine('\x12');
    }

  private:
    bool Selected(const frame::StockVendorRecord& v) const {
        const frame::StockRecord& st = rc_.stockState.stock;
        if (s_.vendor.on()) {
            bool found = BeginsWith(st.VendorName, s_.vendor.text);
            for (int k = 1; k <= frame::kVendorSlots && !found; ++k)
                found = BeginsWith(frame::PadKey(v.VendorName[k], frame::kVendorNameWidth),
                                   s_.vendor.text);
            if (!found) return false;
        }
        if (s_.prefix.on() && !BeginsWith(rc_.stockState.StockNumber, s_.prefix.text)) return false;
        if (s_.department.on() && !BeginsWith(st.DepartmentName, s_.department.text)) return false;
        return true;
    }

    void Heading() {
        pageNumber_ += 1;
        out_.Text(rc_.ProgramDate).At(56).Text("VENDOR PRICE LISTING").At(125).Text("PAGE");
        out_.Number(pageNumber_).EndLine();
        out_.Line(
            "STOCK        DESCRIPTION         AVERAGE COST    "
            "--------------------------------VENDOR "
            "PRICING------------------------------------");
        out_.Line("             SUB-DESCRIPTON      (LAST COST)");
        out_.Line(std::string(130, '='));
        lineCount_ = 3;
    }

    static std::vector<frame::TemplateValue> Slot(const frame::StockVendorRecord& v, int k) {
        return {v.VendorName[k].substr(0, 12), v.VendorCatalogNumber[k].substr(0, 11),
                static_cast<float>(frame::ReadNumber(v.VendorCost[k])),
                v.VendorUpdateDate[k].substr(0, 5)};
    }

    void SlotLine(std::vector<frame::TemplateValue> values, const frame::StockVendorRecord& v,
                  int a, int b, std::string_view templ) {
        for (auto& x : Slot(v, a)) values.push_back(x);
        for (auto& x : Slot(v, b)) values.push_back(x);
        out_.Text(frame::FormatWithTemplate(templ, values)).EndLine();
    }

    void PrintBlock(const frame::StockVendorRecord& v) {
        const frame::StockRecord& st = rc_.stockState.stock;
        SlotLine({rc_.stockState.StockNumber, st.Description1, st.AverageCost}, v, 1, 4,
                 "\\          \\ \\                 \\  ##,###.## 1= \\          \\ \\         \\ "
                 "##,###.## \\   \\ 4= \\          \\ \\         \\ ##,###.## \\   \\");
        SlotLine({st.Description2, st.LastCost}, v, 2, 5,
                 "             \\                 \\ (##,###.##)2= \\          \\ \\         \\ "
                 "##,###.## \\   \\ 5= \\          \\ \\         \\ ##,###.## \\   \\");
        SlotLine({}, v, 3, 6,
                 "                                            3= \\          \\ \\         \\ "
                 "##,###.## \\   \\ 6= \\          \\ \\         \\ ##,###.## \\   \\");
        out_.EmptyLine();
        items_ += 1;
        quantity_ += st.QuantityOnHand;
        cost_ += static_cast<double>(st.QuantityOnHand * st.AverageCost);
        onOrder_ += st.QuantityOnOrder;
        onOrderCost_ += static_cast<double>(st.QuantityOnOrder * st.AverageCost);
        lineCount_ += 4;
        if (lineCount_ > rc_.profile.variant.vendorLimit) {
            out_.FormFeed();
            Heading();
        }
    }

    ReportContext& rc_;
    const VendorSearches& s_;
    float& pageNumber_;
    PrinterSink out_;
    float lineCount_ = 0;
    float items_ = 0, quantity_ = 0, onOrder_ = 0;
    double cost_ = 0, onOrderCost_ = 0;
};

// --- sales history ---

struct HistorySelection {
    bool entireFile = true;
    Search vendor, prefix, department;
};

void DrawHistoryScreen(ReportContext& rc, const HistorySelection& s) {
    DrawOptionBox(
        rc, 3,
        {"                         TWELVE MONTH HISTORY OF SALES                        ", "",
         "       <1> PROCESS ENTIRE FILE", "       <2> SEARCH BY VENDOR NAME PREFIX",
         "       <3> SEARCH BY STOCK NUMBER PREFIX", "       <4> SEARCH BY DEPARTMENT NAME", "", "",
         "", "                       PRINTS REPORT IN CONDENSED TYPE ONLY                   ",
         "                            TYPE <F9> TO PRINT LISTING                        "});
    if (s.entireFile) Mark(rc, 6, "SELECTED");
    if (s.vendor.on()) Mark(rc, 7, frame::FormatWithTemplate("\\             \\", {s.vendor.text}));
    if (s.prefix.on()) Mark(rc, 8, frame::FormatWithTemplate("\\          \\", {s.prefix.text}));
    if (s.department.on())
        Mark(rc, 9, frame::FormatWithTemplate("\\          \\", {s.department.text}));
}

class HistoryPrinter {
  public:
    HistoryPrinter(ReportContext& rc, const HistorySelection& s, float& pageNumber)
        : rc_(rc), s_(s), pageNumber_(pageNumber), out_(rc) {}

    void Run() {
        out_.SetWidth(132);
        out_.ControlLine('\x0f');
        Heading();
        std::array<double, 13> totals{};
        double items = 0, grandTotal = 0;
        const bool itemTotals = rc_.profile.variant.historyItemTotals;
        {
            CompanionFile history(rc_, stockpad::kSalesHistoryFileName,
                                  stockpad::kSalesHistoryRecordLength);
            auto source = MakeItemSource(rc_);
            while (source->Next()) {
                if (source->Record() <= 0) continue;
                ReadItem(rc_, source->Record());
                if (!Selected()) continue;
                const frame::StockRecord& st = rc_.stockState.stock;
                const stockpad::SalesHistoryRecord h =
                    stockpad::UnpackSalesHistory(history.Read(source->Record()));
                std::array<float, 13> q{};
                q[0] = st.MonthToDateQuantitySold;
                for (int m = 1; m <= 12; ++m)
                    q[m] = stockpad::MonthQuantityValue(h.MonthQuantitySold[m]);
                float itemTotal = 0;
                for (int m = 0; m <= 12; ++m) {
                    totals[m] += q[m];
                    itemTotal += q[m];
                }
                grandTotal += itemTotal;
                items += 1;
                out_.Format(
                    "\\          \\ \\                 \\ ##### #####  #####  #####  #####  "
                    "#####  #####  #####  #####  #####  #####  #####  #####  #####",
                    {rc_.stockState.StockNumber, st.Description1,
                     itemTotals ? itemTotal : OnHand(st), q[0], q[1], q[2], q[3], q[4], q[5], q[6],
                     q[7], q[8], q[9], q[10], q[11], q[12]});
                out_.EndLine();
                lineCount_ += 1;
                if (lineCount_ >= rc_.profile.variant.historyLimit) {
                    out_.FormFeed();
                    Heading();
                }
            }
        }
        out_.EmptyLine();
        if (itemTotals)
            out_.Format("  TOTAL LINES:  ###             #####", {items, grandTotal});
        else
            out_.Format("  TOTAL LINES:  ###                  ", {items});
        for (double t : totals) out_.Format(" ######", {t});
        out_.EndLine();
        out_.FormFeed();
        out_.SetWidth(80);
        out_.ControlLine('\x12');
    }

  private:
    bool Selected() const {
        if (s_.entireFile) return true;
        const frame::StockRecord& st = rc_.stockState.stock;
        return BeginsWith(st.VendorName, s_.vendor.text) &&
               BeginsWith(rc_.stockState.StockNumber, s_.prefix.text) &&
               BeginsWith(st.DepartmentName, s_.department.text);
    }

    void Heading() {
        pageNumber_ += 1;
        const bool itemTotals = rc_.profile.variant.historyItemTotals;
        out_.Text(rc_.ProgramDate)
            .At(51)
            .Text("TWELVE MONTH HISTORY OF SALES")
            .At(120)
            .Text("PAGE");
        out_.Number(pageNumber_).EndLine();
        if (itemTotals) out_.EmptyLine();
        out_.Text(itemTotals ? "STOCK NO.    DESCRIPTION        TOTAL  THIS  "
                             : "STOCK NO.    DESCRIPTION          ON   THIS  ");
        for (int k = 1; k <= 12; ++k) out_.Format("   \\ \\ ", {rc_.HistoryMonthNames[k]});
        out_.EndLine();
        out_.Text(itemTotals ? "                                       MONTH "
                             : "                                 HAND  MONTH ");
        for (int k = 1; k <= 12; ++k) out_.Format("  19## ", {rc_.HistoryYears[k]});
        out_.EndLine();
        out_.Line(std::string(131, '='));
        lineCount_ = 0;
    }

    ReportContext& rc_;
    const HistorySelection& s_;
    float& pageNumber_;
    PrinterSink out_;
    float lineCount_ = 0;
};

}  // namespace

void VendorPriceListing(ReportContext& rc) {
    VendorSearches s;
    float pageNumber = 0;
    for (;;) {
        DrawVendorScreen(rc, s);
        for (;;) {
            frame::ClearRow23(rc);
            frame::Print(rc, "TYPE <1>, <2> OR <3> TO SELECT SEARCH OPTIONS");
            frame::ClearRow24(rc);
            frame::Print(rc, "TYPE <F9> TO PRINT, <ESC> TO EXIT ");
            const std::string key = AskPlain(rc, 1);
            if (rc.field.EscapeFlag == 1) return;
            if (frame::EndedByKey(rc.field, frame::keys::F9)) {
                VendorPrinter(rc, s, pageNumber).Run();
                s = VendorSearches{};
                break;
            }
            if (key != "1" && key != "2" && key != "3") continue;
            frame::ClearRow24(rc);
            static const char* const kPrompts[] = {
                "ENTER VENDOR NAME ", "ENTER STOCK NUMBER PREFIX ", "ENTER DEPARTMENT NAME "};
            Search* searches[] = {&s.vendor, &s.prefix, &s.department};
            const int n = key[0] - '1';
            if (AskSearch(rc, kPrompts[n], n == 0 ? 15 : 12, *searches[n])) break;
        }
    }
}

void SalesHistoryReport(ReportContext& rc) {
    HistorySelection s;
    float pageNumber = 0;
    for (;;) {
        DrawHistoryScreen(rc, s);
        for (;;) {
            frame::ClearRow23(rc);
            frame::Print(rc, "TYPE <1>, <2>, <3>, <4> OR <F9> ");
            const std::string key = AskPlain(rc, 1);
            if (rc.field.EscapeFlag == 1) return;
            if (frame::EndedByKey(rc.field, frame::keys::F9)) {
                HistoryPrinter(rc, s, pageNumber).Run();
                s = HistorySelection{};
                break;
            }
            if (key == "1") {
                s = HistorySelection{};
                break;
            }
            if (key != "2" && key != "3" && key != "4") {
                frame::Beep(rc);
                continue;
            }
            frame::ClearRow23(rc);
            static const char* const kPrompts[] = {
                "ENTER VENDOR NAME ", "ENTER STOCK NUMBER PREFIX ", "ENTER DEPARTMENT NAME "};
            Search* searches[] = {&s.vendor, &s.prefix, &s.department};
            const int n = key[0] - '2';
            if (!AskSearch(rc, kPrompts[n], n == 0 ? 15 : 12, *searches[n])) continue;
            if (searches[n]->on()) s.entireFile = false;
            break;
        }
    }
}

}  // namespace listbank

/*
 * Draws a bar graph of sales or profit for the 60 departments on the graphics screen. The menu
 * entry checks the monitor, asks for one of four graphs and fills one value per department, either
 * from the stored department totals or by adding up invoice lines. Those values go through a test
 * for all zeros to the drawing routine, which scales them, draws the bars and hands back the key
 * typed. "D" shows the department list and draws again; other keys end the entry. A graph with
 * nothing to show leads back to the options.
 */
#include "margstat/bar_graph.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "frame/text/number_text.h"
#include "frame/text/print_template.h"
#include "frame/ui/console_routines.h"
#include "frame/ui/graphics.h"
#include "frame/ui/screen_frame.h"
#include "margstat/cost_lines.h"
#include "platform/runtime_error.h"
#include "tillslip/invoice_files.h"

namespace margstat {

namespace {

using frame::RoundToInteger;

// The plot area: the vertical axis at x 48 from y 24 down to 171, 147 pixels high.
constexpr int kAxisX = 48;
constexpr int kTopY = 24;
constexpr int kBottomY = 171;
// This is kBottomY - kTopY, 171 - 24 = 147, so the three constants must change together.
constexpr int kPlotHeight = 147;
// From the axis at x 48 this width reaches x 624, where the zero line ends.
constexpr int kPlotWidth = 576;

// Corner, 78 line characters and corner make 80 columns, the width BoxRow gives the inner rows.
const std::string kTopEdge = "\xC9" + std::string(78, '\xCD') + "\xBB";
const std::string kBottomEdge = "\xC8" + std::string(78, '\xCD') + "\xBC";

// An inner row of a box between its double-line edges.
std::string Edged(const std::string& inner) {
    std::string row(1, '\xBA');
    row += inner;
    row += '\xBA';
    return row;
}

std::string BoxRow(const std::string& inner) { return Edged(frame::PadKey(inner, 78)); }

// One key with the field editor (length 1).
frame::FieldState& OneKey(frame::Context& ctx) {
    // The result is a reference to ctx.field itself, so a caller must read the answer before the
    // next input overwrites it.
    ctx.field.FieldMaxLength = 1;
    frame::InputField(ctx);
    return ctx.field;
}

void ShowMonitorRefusal(frame::Context& ctx) {
    frame::DrawScreenFrame(ctx);
    frame::PrintAt(ctx, 5, 1, kTopEdge);
    frame::PrintAt(ctx, 6, 1,
                   BoxRow("           This monitor is not capable to displaying the bar graph"));
    frame::PrintAt(ctx, 7, 1, BoxRow("           Press <ENTER> to return to the main menu"));
    frame::PrintAt(ctx, 8, 1, kBottomEdge);
    frame::Locate(ctx, 7, 55);
    OneKey(ctx);
}

void ShowGraphOptions(frame::Context& ctx) {
    frame::DrawScreenFrame(ctx);
    const std::string optionIndent(10, ' ');  // the texts start at box column 12
    const std::vector<std::string> rows = {
        kTopEdge,
        BoxRow("                           BAR GRAPH DISPLAY OPTIONS"),
        BoxRow(""),
        BoxRow(optionIndent + "<1>  Daily sales by department"),
        BoxRow(optionIndent + "<2>  Monthly sales by department"),
        "\xC7" + std::string(78, '\xC4') + "\xB6",
        BoxRow(optionIndent + "<3>  Daily sales PROFIT by department"),
        BoxRow(optionIndent + "<4>  Monthly sales PROFIT by department"),
        BoxRow(""),
        BoxRow(optionIndent + "Press <ESC> to return to the main menu"),
        kBottomEdge,
    };
    for (size_t i = 0; i < rows.size(); ++i)
        frame::PrintAt(ctx, 5 + static_cast<int>(i), 1, rows[i]);
}

void ShowRestartMessage(frame::Context& ctx, const std::string& message) {
    frame::Beep(ctx);
    frame::ClearRow23(ctx);
    frame::PrintAt(ctx, 23, 1, message);
    frame::ClearRow24(ctx);
    frame::PrintAt(ctx, 24, 1, "TYPE <ENTER> TO RESTART ");
    OneKey(ctx);
}

GraphCaptions SetGraphCaptions(int kind) {
    static const char* titles[] = {"", "SALES GRAPH FOR TODAY", "SALES GRAPH FOR MONTH",
                                   "SALES PROFIT GRAPH FOR TODAY", "SALES PROFIT GRAPH FOR MONTH"};
    // kind must be 1 to 4, as it indexes the titles directly; the empty title at 0 lets the menu
    // numbers serve as indexes. The values follow the field order of GraphCaptions: title,
    // horizontal, vertical.
    return GraphCaptions{titles[kind], "DEPARTMENTS", "SALES"};
}

std::string Trimmed(const std::string& text) {
    // Trailing blanks are cut and leading ones stay. For a text of blanks alone the search gives
    // npos, which becomes an empty string.
    size_t end = text.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

int HalfLength(const std::string& text) {
    // Captions are centred by starting this far left of column 44: the 28 characters of "SALES
    // PROFIT GRAPH FOR TODAY" give 14, so that title starts in column 30.
    return RoundToInteger(static_cast<double>(text.size()) / 2);
}

void ShowDepartmentList(frame::Context& ctx) {
    DrawDepartmentBox(ctx, 20, std::string(49, '\xCD'));
    frame::PrintAt(ctx, 23, 20, "Press <ENTER> ");
    OneKey(ctx);
    frame::NormalColours(ctx);
    frame::ClearScreen(ctx);
}

// Leaves the graphics screen on every way out, so that an error inside the graph is
// shown by the handler on the text screen.
struct TextModeOnExit {
    frame::Context& ctx;
    ~TextModeOnExit() {
        // An error can come before graphics mode is entered; then there is nothing to leave and
        // the text screen is kept as it is.
        if (ctx.con.screen().graphicsMode) {
            frame::LeaveGraphicsMode(ctx);
            frame::NormalColours(ctx);
            frame::ClearScreen(ctx);
        }
    }
};

// Shows the graph and, on "D", the department list and the graph again. False when all
// values are 0 (the options come back).
bool DisplayBarGraph(frame::Context& ctx, int kind, const GraphValues& values) {
    bool any = false;
    // Negative values count too, so a graph made up of losses alone is still drawn.
    for (int d = 1; d <= kGraphDepartments; ++d) any = any || values[d] != 0;
    if (!any) {
        ShowRestartMessage(ctx, "NO VALUES TO BE DISPLAYED");
        return false;
    }
    const GraphCaptions captions = SetGraphCaptions(kind);
    std::vector<std::string> labels(kGraphDepartments + 1);
    for (int i = 1; i <= kGraphDepartments; ++i) labels[i] = std::to_string(i);
    for (;;) {
        std::string key;
        {
            // The inner block ends this guard before the key is looked at, so the department list
            // is drawn on the text screen and not in graphics mode.
            TextModeOnExit textMode{ctx};
            key = DrawBarGraph(ctx, captions, labels, values, kGraphDepartments);
        }
        if (key != "D") return true;
        ShowDepartmentList(ctx);
    }
}

}  // namespace

GraphScale ComputeGraphScale(float max, float min) {
    const double a = std::fabs(max) > std::fabs(min) ? max : min;
    // A largest magnitude of 5000 gives log10(50) = 1.7, rounded to 2, so the unit is 100 and the
    // value counts 50 units. Zero is handled apart because its logarithm is not finite.
    int e = a == 0 ? 0 : RoundToInteger(std::log10(std::fabs(a) / 100));
    // Small amounts would give a fraction as unit: 20 gives log10(0.2) = -0.7, rounded to -1. The
    // unit therefore stays at 1 or more.
    if (e < 0) e = 0;
    GraphScale s;
    s.unit = std::pow(10.0, e);
    s.maxUnits = RoundToInteger(max / s.unit);
    s.minUnits = RoundToInteger(min / s.unit);
    return s;
}

void ComputeDepartmentProfit(frame::Context& ctx, int32_t firstRecord, GraphValues& values) {
    values.fill(0);
    const int32_t lastRecord =
        tillslip::LastInvoiceRecord(ctx.files, ctx.salesControl.NextInvoiceRecord);
    for (int32_t r = firstRecord; r <= lastRecord; ++r) {
        const tillslip::InvoiceHeaderRecord h = tillslip::ReadInvoiceHeader(ctx.files, r);
        // A header with sales person number 0 is left out together with its lines.
        if (h.SalesPersonNumber == 0) continue;
        const int32_t first = frame::RoundToLong(h.FirstLineRecord);
        const int32_t last = frame::RoundToLong(h.LastLineRecord);
        for (int32_t l = first; l <= last; ++l) {
            const tillslip::InvoiceLineRecord line = tillslip::ReadInvoiceLine(ctx.files, l);
            const float selling = line.Quantity * line.UnitPrice;
            // Without its item a line has no cost to take off, so it goes to department 60
            // whatever department name it carries.
            const LineItem item = FindLineItem(ctx, line);
            const int department = item.found ? LineDepartment(ctx.departments, line.DepartmentName)
                                              : kGraphDepartments;
            // Department 60 takes the whole selling amount, no cost taken off.
            if (department == kGraphDepartments) {
                values[kGraphDepartments] += selling;
                continue;
            }
            // Three sold at 10.00 with an average cost of 6.00 add 30.00 - 18.00 = 12.00. Selling
            // below cost lowers the sum, so a department can end up negative.
            values[department] += selling - line.Quantity * item.averageCost;
        }
    }
}

std::string DrawBarGraph(frame::Context& ctx, const GraphCaptions& captions,
                         const std::vector<std::string>& labels, const GraphValues& values, int n) {
    // Both start at 0, so the scale includes the zero line even when the values all have the same
    // sign.
    float max = 0, min = 0;
    for (int i = 1; i <= n; ++i) {
        if (values[i] < min) min = values[i];
        if (values[i] > max) max = values[i];
    }
    // For 60 departments 576 / 60 = 9.6 rounds to a slot of 10 pixels, split into a gap of 2 and a
    // bar of 8.
    const int slot = RoundToInteger(static_cast<double>(kPlotWidth) / n);
    const int gap = RoundToInteger(slot * 0.2);
    const int bar = slot - gap;

    frame::EnterGraphicsMode(ctx);
    frame::DrawLine(ctx, kAxisX, kTopY, kAxisX, kBottomY);

    const std::string title = Trimmed(captions.title);
    frame::PrintAt(ctx, 2, 44 - HalfLength(title), title);
    const std::string vertical = Trimmed(captions.vertical);
    // The vertical caption is written one character to a row around row 13: "SALES" takes rows 11
    // to 15.
    const int firstRow = 13 - static_cast<int>(vertical.size() / 2);
    for (size_t i = 0; i < vertical.size(); ++i)
        frame::PrintAt(ctx, firstRow + static_cast<int>(i), 1, vertical.substr(i, 1));

    const GraphScale scale = ComputeGraphScale(max, min);
    frame::PrintAt(ctx, 3, 1, frame::NumberText(max));
    frame::DrawLine(ctx, 45, kTopY, 48, kTopY);
    frame::DrawLine(ctx, 45, kBottomY, 48, kBottomY);
    frame::PrintAt(ctx, 22, 2, frame::FormatWithTemplate("####", {scale.minUnits}));

    const double top = scale.maxUnits * scale.unit;
    const double bottom = scale.minUnits * scale.unit;
    // A largest value that rounds to no unit leaves no range: take one unit.
    const double range = top - bottom == 0 ? scale.unit : top - bottom;
    const std::string horizontal = Trimmed(captions.horizontal);
    frame::PrintAt(ctx, 25, 44 - HalfLength(horizontal), horizontal);

    int y0 = kBottomY;
    if (bottom < 0) {
        // Negative values lift the zero line off the bottom. With values from -100 to 300 the
        // range is 400, and 100 * 147 / 400 = 36.75 puts the line at 171 - 37 = 134. Text rows are
        // 8 pixels high, so the "0" lands in row 17.
        y0 = kBottomY - RoundToInteger(-bottom * kPlotHeight / range);
        frame::PrintAt(ctx, static_cast<int>(frame::FloorValue((y0 - 1) / 8.0)) + 1, 5, "0");
    }
    frame::DrawLine(ctx, 45, y0, 624, y0);

    // Half a gap separates the first bar from the axis; each later bar starts one slot further
    // right.
    int x = RoundToInteger(gap / 2.0 + kAxisX);
    for (int i = 1; i <= n; ++i) {
        const std::string& label = labels[static_cast<size_t>(i)];
        const int middle = RoundToInteger(x + bar / 2.0);
        // Turns the middle of the bar into a text column of 8 pixels. Two-digit labels are split
        // over rows 23 and 24, one digit below the other.
        int column = static_cast<int>(frame::FloorValue((middle - 1) / 8.0)) + 1 -
                     static_cast<int>(label.size() / 2);
        if (!label.empty() && (label[0] == '8' || label[0] == '9')) --column;
        if (!label.empty()) frame::PrintAt(ctx, 23, column, label.substr(0, 1));
        if (label.size() > 1) frame::PrintAt(ctx, 24, column, label.substr(1, 1));
        // A negative value gives a negative height, so its box runs down from the zero line: -100
        // in a range of 400 gives -37, from y 134 to 171.
        const int height = RoundToInteger(values[static_cast<size_t>(i)] * kPlotHeight / range);
        frame::FillBox(ctx, x, y0, x + bar, y0 - height);
        x += bar + gap;
    }

    frame::PrintAt(ctx, 1, 1, "Type <D> for departments ");
    ctx.con.screen().cursorVisible = true;
    std::string key = OneKey(ctx).FieldText;
    // The cast to unsigned char matters because toupper is undefined for negative values, which
    // characters above 127 can have. DisplayBarGraph compares with a capital "D".
    for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return key;
}

void ShowDepartmentBarGraph(frame::Context& ctx) {
    for (;;) {
        const int monitor = frame::DetectMonitor(ctx.con);
        if (monitor != 5 && monitor != 7 && monitor != 10) {
            ShowMonitorRefusal(ctx);
            return;
        }
        ShowGraphOptions(ctx);
        int kind = 0;
        while (kind == 0) {
            frame::ClearRow23(ctx);
            // The answer refers to ctx.field, so the Escape flag and the text are read before the
            // loop asks again.
            const frame::FieldState& answer = OneKey(ctx);
            if (answer.EscapeFlag != 0) return;
            const double k = frame::ReadNumber(answer.FieldText);
            if (k >= 1 && k <= 4) kind = static_cast<int>(k);
        }
        const frame::SalesControlRecord& control = ctx.salesControl;
        const bool daily = kind == 1 || kind == 3;
        // NextInvoiceRecord is one past the newest invoice, so equal numbers mean that nothing is
        // unposted.
        if (daily && control.NextInvoiceRecord - control.FirstUnpostedInvoice <= 0) {
            ShowRestartMessage(ctx, "NO UNPOSTED INVOICES");
            continue;
        }
        if (!daily && control.NextInvoiceRecord <= 1) {
            ShowRestartMessage(ctx, "NO INVOICES");
            continue;
        }
        GraphValues values{};
        if (kind == 1) {
            for (int d = 1; d <= kGraphDepartments; ++d)
                values[d] = ctx.departments.DepartmentSalesToday[d];
        } else if (kind == 2) {
            for (int d = 1; d <= kGraphDepartments; ++d)
                values[d] = ctx.departments.DepartmentSalesMonth[d];
        } else {
            // Today's profit starts at the first unposted invoice, the month's at record 1; both
            // run to the last invoice.
            ComputeDepartmentProfit(ctx, kind == 3 ? control.FirstUnpostedInvoice : 1, values);
        }
        // False means all values were zero, and the loop offers the options again.
        if (DisplayBarGraph(ctx, kind, values)) return;
    }
}

}  // namespace margstat

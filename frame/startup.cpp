// Program entry and InitialiseProgram: the common start-up of every program.
#include "frame/startup.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/calendar.h"
#include "frame/store/line_reader.h"
#include "frame/text/items.h"
#include "frame/text/number_text.h"
#include "frame/ui/console_routines.h"
#include "frame/ui/screen_frame.h"
#include "platform/runtime_error.h"

namespace frame {

namespace {

// The classic "type mismatch": a number item that holds no number.
constexpr int kTypeMismatch = 13;

// The items after the 47 lines of DATA.SET, read by the item rules of sequential
// files from the file's lines as they are needed, one line held at a time. A number
// item that is not a number raises an error and stays unread, so the next read starts
// at it.
class SettingsItemReader {
  public:
    explicit SettingsItemReader(store::LineReader& lines) : lines_(lines) {}

    int16_t readInteger() {
        fill();
        size_t start = pos_;
        while (start < text_.size() && (text_[start] == ' ' || text_[start] == '\t' ||
                                        text_[start] == '\r' || text_[start] == '\n'))
            ++start;
        // An empty item before a comma reads 0; anything else must start as a number.
        if (start < text_.size() && text_[start] != ',' &&
            !StartsAsNumber(std::string_view(text_).substr(start)))
            throw platform::RunTimeError(kTypeMismatch, "DATA.SET number item");
        size_t pos = pos_;
        std::optional<double> value = ParseNumberItem(text_, pos);
        if (!value) throw platform::RunTimeError(platform::err::InputPastEnd, "DATA.SET");
        int16_t integer = RoundToInteger(*value);
        pos_ = pos;
        return integer;
    }

    std::string readText() {
        fill();
        std::optional<std::string> item = ParseTextItem(text_, pos_);
        if (!item) throw platform::RunTimeError(platform::err::InputPastEnd, "DATA.SET");
        return *item;
    }

  private:
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
    static bool StartsAsNumber(std::string_view t) {
        size_t i = 0;
        if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
        if (i < t.size() && IsDigit(t[i])) return true;
        return i + 1 < t.size() && t[i] == '.' && IsDigit(t[i + 1]);
    }

    // Past what is left of the held line when that is only blanks and line ends: the
    // next line that holds more, or the end of the file.
    void fill() {
        std::string line;
        while (AtLastItem(text_, pos_) && lines_.next(line)) {
            text_ = std::move(line);
            text_ += "\r\n";
            pos_ = 0;
        }
    }

    store::LineReader& lines_;
    std::string text_;
    size_t pos_ = 0;
};

void SetDefaultProgramSettings(Context& ctx) {
    auto& p = ctx.settings.ProgramSettings;
    p.fill(0);
    p[14] = 1;
    p[19] = 1;
    p[20] = 500;
    // The invoice program defaults its tax option to "D".
    if (ctx.program.upperName == "TILLSLIP") p[16] = 3;
}

void SetDefaultSaleTypeNames(Context& ctx) {
    auto& s = ctx.settings;
    s.SaleTypeNames[1] = s.ConfigLines[9];
    s.SaleTypeNames[2] = s.ConfigLines[10];
    s.SaleTypeNames[3] = s.ConfigLines[11];
    for (int n = 4; n <= 8; ++n) s.SaleTypeNames[n].clear();
}

// Number of sales people: the line's number kept within the 30 names the file holds.
int16_t SalesPersonCountOf(const std::string& line) {
    double v = ReadNumber(line);
    if (!(v >= 0)) v = 0;
    if (v > 30) v = 30;
    return RoundToInteger(v);
}

std::string UpperCase(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// One two-character colour field of a colour string, read as a number is read from
// text: "7/" is 7, "AB" is 0.
int ColourField(std::string_view field) { return RoundToInteger(ReadNumber(field)); }

void GrowFromCentre(Context& ctx, int row, const std::string& text) {
    int length = static_cast<int>(text.size());
    int c = static_cast<int>(FloorValue(static_cast<float>(length) / 2.0f)) + 40;
    for (int i = 1; i <= length; ++i) {
        PrintAt(ctx, row, std::max(1, c - i), text.substr(0, i));
        if (!ctx.con.headless()) ctx.con.present();
        ctx.con.sleepMs(3);
    }
}

}  // namespace

void ProgramEntry(Context& ctx) {
    auto& m = ctx.menuConfig;
    m.MousePresent = ResetMouse(ctx.con);
    m.MonitorType = DetectMonitor(ctx.con);

    bool coloured = false;
    switch (m.MonitorType) {
        case 3:
        case 5:
        case 6:
        case 7:
        case 8:
        case 9:
        case 11:
            coloured = true;
            break;
        default:
            break;
    }
    std::string commandLine;
    for (const auto& arg : ctx.commandLine) commandLine += arg + " ";
    if (UpperCase(commandLine).find("/B") != std::string::npos) coloured = false;

    if (coloured) {
        m.BarColour = 48;
        m.BoxColour = 49;
        m.ItemColour = 48;
        m.InactiveItemColour = 52;
        m.SelectedItemColour = 31;
        m.SpareColour1 = 64;
        m.SpareColour2 = 30;
    } else {
        m.BarColour = 112;
        m.BoxColour = 112;
        m.ItemColour = 112;
        m.InactiveItemColour = 112;
        m.SelectedItemColour = 15;
        m.SpareColour1 = 80;
        m.SpareColour2 = 7;
    }
    m.CursorLine = (m.MonitorType >= 3 && m.MonitorType <= 5) ? 7 : 12;
    ctx.KeyboardDelay = ctx.program.initialKeyboardDelay;
}

void LoadSystemSettings(Context& ctx) { LoadSystemSettings(ctx, nullptr); }

void LoadSystemSettings(Context& ctx, SettingsTraps* traps) {
    SettingsTraps fired;
    auto& s = ctx.settings;
    // One line at a time: a file that is not text (a NUL byte, a line longer than a
    // string) is damaged and ends the program through the error handler, as a short
    // one does, whichever group it is found in.
    store::LineReader file(ctx.files.directory() + "/DATA.SET", "DATA.SET");
    auto readWholeLine = [&file] {
        std::string line;
        if (!file.next(line)) throw platform::RunTimeError(platform::err::InputPastEnd, "DATA.SET");
        return line;
    };
    for (int n = 1; n <= 13; ++n) s.ConfigLines[n] = readWholeLine();
    s.SalesPersonCount = SalesPersonCountOf(s.ConfigLines[13]);
    for (int n = 1; n <= 4; ++n) {
        s.TaxRateLines[n] = readWholeLine();
        s.TaxRates[n] = ReadSingle(s.TaxRateLines[n]);
    }
    for (int n = 1; n <= 30; ++n) s.SalesPersonNames[n] = readWholeLine();

    // The groups behind the 47 lines are read as items, several to a line.
    SettingsItemReader items(file);
    try {
        for (int n = 1; n <= 20; ++n) s.ProgramSettings[n] = items.readInteger();
    } catch (const platform::RunTimeError&) {
        if (file.damaged()) throw;
        SetDefaultProgramSettings(ctx);
        fired.programSettings = true;
    }
    try {
        for (int n = 1; n <= 8; ++n) s.SaleTypeNames[n] = items.readText();
    } catch (const platform::RunTimeError&) {
        if (file.damaged()) throw;
        SetDefaultSaleTypeNames(ctx);
        fired.saleTypeNames = true;
    }
    s.ConfigLines[9] = "  ";
    try {
        for (int n = 1; n <= 20; ++n) s.DeviceSettings[n] = items.readInteger();
    } catch (const platform::RunTimeError&) {
        if (file.damaged()) throw;
        s.DeviceSettings.fill(0);
        fired.deviceSettings = true;
    }
    // The rest of the file is read through as well, so that damage anywhere is found.
    for (std::string line; file.next(line);) {
    }

    s.SaleTypeNames[0] = "SPLIT     ";
    if (s.ProgramSettings[20] < 1) s.ProgramSettings[20] = 500;
    ctx.KeyboardDelay = s.ProgramSettings[20];
    if (traps) *traps = fired;
}

void ApplyColourScheme(Context& ctx) {
    auto& lines = ctx.settings.ConfigLines;
    bool colourScheme = !lines[1].empty() && lines[1][0] == 'C';
    std::string& scheme = colourScheme ? lines[11] : lines[10];
    auto& c = ctx.colours;

    bool usable = scheme.size() >= 11 && scheme.substr(0, 2) > "  ";
    int values[4] = {-1, -1, -1, -1};
    if (usable) {
        for (int k = 0; k < 4; ++k)
            values[k] = ColourField(std::string_view(scheme).substr(3 * k, 2));
        // Only what the colour call takes. A colour outside that would stop every
        // program at start-up with an illegal function call, so such a string counts
        // as unusable and the scheme's defaults serve.
        for (int k = 0; k < 4; ++k)
            usable = usable && values[k] >= 0 &&
                     values[k] <= (k % 2 == 0 ? kHighestForeground : kHighestBackground);
    }
    if (!usable) {
        if (colourScheme) {
            c = Colours{15, 1, 0, 3};
            scheme = "15/01/00/03";
        } else {
            c = Colours{7, 0, 0, 7};
            scheme = "07/00/00/07";
        }
    } else {
        c = Colours{values[0], values[1], values[2], values[3]};
    }
    if (c.NormalBackground == c.NormalForeground) c = Colours{7, 0, 0, 7};
}

void ShowOpeningBanner(Context& ctx) {
    NormalColours(ctx);
    GrowFromCentre(ctx, 8, "TORNICK SOFTWARE");
    GrowFromCentre(ctx, 10, "SHELVIO SYSTEM");
    GrowFromCentre(ctx, 12, ctx.program.bannerTitle);

    const std::string fourth = "STOCK - SALES - PURCHASING";
    int length = static_cast<int>(fourth.size());
    int column = 40 - static_cast<int>(FloorValue(static_cast<float>(length) / 2.0f));
    for (int i = 0; i < length; ++i) {
        for (int code = 61; code <= 70; ++code) {
            PrintAt(ctx, 16, 39, std::string(1, static_cast<char>(code)));
            if (!ctx.con.headless()) ctx.con.present();
            ctx.con.sleepMs(1);
        }
        PrintAt(ctx, 14, column + i, fourth.substr(i, 1));
    }
    PrintAt(ctx, 16, 37, "* *** *");
    if (!ctx.con.headless()) ctx.con.present();
}

void InitialiseProgram(Context& ctx) { InitialiseProgram(ctx, nullptr); }

void InitialiseProgram(Context& ctx, const std::function<void(Context&)>& readProgramTables) {
    ctx.colours = Colours{7, 0, 0, 7};
    ctx.LineNumber = 8000;
    LoadSystemSettings(ctx);
    ApplyColourScheme(ctx);
    NormalColours(ctx);
    ClearScreen(ctx);
    ShowOpeningBanner(ctx);

    // The program's own print templates, field widths and settings handling.
    if (readProgramTables) readProgramTables(ctx);

    auto& s = ctx.settings;
    s.SalesPersonCount = SalesPersonCountOf(s.ConfigLines[13]);
    ctx.ProgramDate = TodayProgramDate(ctx);

    // The data paths are taken from lines 2 and 3 and then emptied: every data file
    // is opened by its plain name in the current directory.
    ctx.ShopName = s.ConfigLines[5];
    // A name longer than the screen is cut, so that its column stays on the screen.
    if (ctx.ShopName.size() > 79) ctx.ShopName.resize(79);
    ctx.ShopNameColumn = 40.0f - FloorValue(static_cast<float>(ctx.ShopName.size()) / 2.0f);

    for (auto& row : ctx.MenuItemStatus) row.fill(0);
    for (int row = 0; row <= 10; ++row)
        for (int menu = 0; menu <= 3; ++menu) ctx.MenuTexts[row][menu].clear();
    for (int row = 0; row <= 9; ++row)
        for (int menu = 1; menu <= 3; ++menu)
            ctx.MenuTexts[row][menu] = ctx.program.menuTextData[row][menu - 1];
    ctx.MenuTexts[0][0] = std::string(1, static_cast<char>(240));
    ctx.LastMenuNumber = 1;
    ctx.LastItemNumber = 1;
}

}  // namespace frame

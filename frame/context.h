#pragma once
// The program-wide state of one running program. Every routine of the frame and of
// the programs takes it by reference; a test can build one around a headless console.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/data/access_table.h"
#include "frame/data/shared_files.h"
#include "frame/data/stock_files.h"
#include "frame/data/stock_index.h"
#include "frame/store/data_store.h"
#include "platform/console.h"

namespace frame {

// DATA.SET, as every program reads it at start.
struct SystemSettings {
    std::array<std::string, 14> ConfigLines{};       // 1..13
    std::array<std::string, 5> TaxRateLines{};       // 1..4
    std::array<float, 5> TaxRates{};                 // 1..4
    std::array<std::string, 31> SalesPersonNames{};  // 1..30
    std::array<int16_t, 21> ProgramSettings{};       // I1..I20
    std::array<std::string, 9> SaleTypeNames{};      // 0 "SPLIT     ", 1..8
    std::array<int16_t, 21> DeviceSettings{};        // J1..J20
    int16_t SalesPersonCount = 0;

    // By item number, as DATA.SET holds them.
    int16_t I(int n) const { return ProgramSettings[n]; }
    int16_t J(int n) const { return DeviceSettings[n]; }

    // The program settings by name.
    int16_t CustomerWindowMode() const { return ProgramSettings[1]; }
    int16_t InvoiceFormStyle2() const { return ProgramSettings[3]; }
    int16_t InvoiceFormStyle3() const { return ProgramSettings[4]; }
    int16_t OrderFormStyle() const { return ProgramSettings[5]; }
    int16_t GeneralLedgerExport() const { return ProgramSettings[9]; }
    int16_t CustomerAccountPosting() const { return ProgramSettings[10]; }
    int16_t QuantityDefaultsToOne() const { return ProgramSettings[11]; }
    int16_t SkipTenderedPrompt() const { return ProgramSettings[12]; }
    int16_t SkipSaleTypePrompt() const { return ProgramSettings[13]; }
    int16_t CustomerSaleType() const { return ProgramSettings[14]; }
    int16_t NewInvoiceSaleType1() const { return ProgramSettings[15]; }
    int16_t DefaultTaxOption() const { return ProgramSettings[16]; }
    int16_t ShowAgingBox() const { return ProgramSettings[17]; }
    int16_t PadInvoiceForm() const { return ProgramSettings[18]; }
    int16_t InvoiceCopies() const { return ProgramSettings[19]; }
    int16_t KeyboardDelay() const { return ProgramSettings[20]; }

    // The device settings by name.
    int16_t DrawerPulsesCom1() const { return DeviceSettings[1]; }
    int16_t DrawerPulsesCom2() const { return DeviceSettings[2]; }
    int16_t DrawerOnPrinter() const { return DeviceSettings[3]; }
    int16_t ReceiptPrinterLpt1() const { return DeviceSettings[4]; }
    int16_t ReceiptPrinterLpt2() const { return DeviceSettings[5]; }
    int16_t ReceiptPrinterCom1() const { return DeviceSettings[6]; }
    int16_t ReceiptPrinterCom2() const { return DeviceSettings[7]; }
    int16_t DrawerForSaleType(int saleType) const { return DeviceSettings[7 + saleType]; }  // 1..8
    int16_t DrawerSlowSerial() const { return DeviceSettings[16]; }
    int16_t DrawerPulseDelay() const { return DeviceSettings[17]; }
};

// The ten integers handed to the pull-down menu.
struct MenuConfig {
    int MonitorType = 7;
    int BarColour = 48;
    int BoxColour = 49;
    int ItemColour = 48;
    int InactiveItemColour = 52;
    int SelectedItemColour = 31;
    int SpareColour1 = 64;
    int SpareColour2 = 30;
    int CursorLine = 12;
    int MousePresent = 0;
};

// The field editor's results and the screen colours.
struct FieldState {
    float FieldMaxLength = 0;
    std::string FieldText;
    int FieldLength = 0;
    int EscapeFlag = 0;
    float ExtendedKeyFlag = 0;
    std::string ExtendedKeyLetter;
    int KeyCode = 0;
    int SavedCursorRow = 1;
    int SavedCursorColumn = 1;
};

// The current colour of the text output, as COLOR sets it: foreground 0..31 (16 and
// up blink), background 0..7.
struct TextColour {
    int foreground = 7;
    int background = 0;
};

// The area under the pop-up calendar while it is shown: saved when it first appears,
// so that removing it gives back the screen from before, whatever months were shown.
struct CalendarArea {
    bool shown = false;
    int topRow = 0;
    int leftColumn = 0;
    int cursorRow = 1;
    int cursorColumn = 1;
    std::vector<uint16_t> CalendarBuffer;
};

// The program variants of the editor keep its algorithm and change only these.
struct FieldEditorOptions {
    char cursorCharacter = '_';  // the character of the blink's second half
    bool hidden = false;         // echo hiddenEcho, no one-key answer, two-byte keys ignored
    char hiddenEcho = 'X';
    bool swappedColoursOnEntry = false;  // the field drawn in the normal colours swapped
    bool normalColoursAtEnd = false;     // every way of ending restores the normal colours
};

struct Colours {
    int NormalForeground = 7;
    int NormalBackground = 0;
    int HighlightForeground = 0;
    int HighlightBackground = 7;
};

// Menu texts: rows 0..10 by menus 0..3.
using MenuTable = std::array<std::array<std::string, 4>, 11>;
using MenuStatusTable = std::array<std::array<int, 4>, 11>;

// What one program brings to the shared frame: its names, banner title, menu
// texts, feature list and the entries of its menu 1.
struct ProgramInfo {
    std::string name;         // "stockpad": the executable's name
    std::string upperName;    // "STOCKPAD"
    std::string bannerTitle;  // row 12 of the opening banner
    std::string menuTitle;    // row 21 of the title screen, 41 characters
    std::array<std::array<std::string, 3>, 10> menuTextData{};  // rows 0..9, menus 1..3
    // Program names started by OTHER FUNCTIONS items 1..10 ("" returns to the menu).
    std::array<std::string, 11> otherFunctions{};
    // The program's screening list: (feature number, list text).
    std::vector<std::pair<int, std::string>> screeningList;
    int statusFeature = 0;         // feature checked by SYSTEM STATUS
    bool screensPasswords = true;  // TILLSLIP asks at each guarded function instead
    bool escEndsMenu = true;       // LISTBANK and RANKLIST ignore Esc at the menu
    int initialKeyboardDelay = 300;
    bool hasDateAndCalendar = true;  // STATUS items 2 and 3
};

struct Context {
    explicit Context(platform::Console& console) : con(console) {}
    virtual ~Context() = default;

    platform::Console& con;
    ProgramInfo program;
    std::vector<std::string> commandLine;

    // Start-up state.
    SystemSettings settings;
    MenuConfig menuConfig;
    Colours colours;
    int KeyboardDelay = 300;
    std::string ProgramDate;  // MM/DD/YY
    std::string ShopName;
    float ShopNameColumn = 40;
    MenuTable MenuTexts{};
    MenuStatusTable MenuItemStatus{};
    int LastMenuNumber = 1;
    int LastItemNumber = 1;
    int LineNumber = 8000;  // last numbered step passed, shown by the error handler
    int localTraps = 0;     // local traps active (module calls); 0: the general handler

    // Text output: the current colour of Print, and the field editor.
    TextColour textColour;
    FieldState field;
    FieldEditorOptions fieldForm;  // this program's form of InputField
    std::vector<uint16_t> ScreenSaveBuffer;
    CalendarArea calendar;  // the cells under the calendar while it is shown

    // Files and shared data.
    DataStore files;
    AccessTable access;
    StockState stockState;
    RecordIndex stockIndex;
    StockSearch search;
    InventoryTotalsRecord totals;
    SalesControlRecord salesControl;
    DepartmentFiles departments;
    bool indexChanged = false;
    bool totalsChanged = false;
};

}  // namespace frame

#pragma once
// The invoicing program's state: the frame's context plus the open invoice, its
// lines, totals and tender, and the screen state of the invoice entry.
#include <array>
#include <functional>
#include <string>

#include "frame/context.h"
#include "frame/data/stock_index.h"
#include "frame/ui/prompts.h"
#include "tillslip/invoice_files.h"

namespace tillslip {

constexpr int kMaxInvoiceLines = 170;
constexpr int kLinesPerPage = 17;
constexpr int kMaxListPage = 10;

struct InvoiceLine {
    float LineQuantity = 0;
    std::string LineStockNumber;  // as typed, scanned or found (not padded)
    std::string LineDescription1;
    std::string LineDescription2;
    float LineUnitPrice = 0;
    std::string LineTaxFlag;          // "Y", "N" (another character counts as taxable)
    float LineTotal = 0;              // LineQuantity x LineUnitPrice, single, never rounded
    std::string LineDepartment;       // 12
    std::string LinePriceFlag = " ";  // " " regular, "*" sale, "L" line, "A" invoice discount
    float LineListPrice = 0;
    float LineDiscountPercent = 0;
    float LineInStock = 0;  // shown only
};

// The points the storing of an invoice passes, each after what it names is done.
enum class StoringPoint {
    SplitTenderWritten,
    InvoiceFilesOpened,
    InvoiceNumberTaken,
    NextInvoiceNumberWritten,
    SalesControlRead,
    HeaderWritten,
    LinesWritten,
    SalesControlWritten,
    QuantitiesSoldAdded,
    DepartmentSalesSaved,
};

struct TillContext : frame::Context {
    // Every field of this program is typed with the highlighted form of the editor.
    explicit TillContext(platform::Console& console) : frame::Context(console) {
        fieldForm = frame::HighlightedFieldForm();
    }

    // The open invoice.
    std::array<std::string, 14> InvoiceHeaderFields{};
    std::array<std::string, 13> InvoiceCustomerFields{};
    std::array<InvoiceLine, kMaxInvoiceLines + 1> InvoiceLines{};  // 1..170
    int CurrentLine = 0;
    int LastLine = 0;

    // Totals, tax and tender (singles as the invoice computes them).
    float TaxableAmount = 0;
    float NonTaxableAmount = 0;
    float TaxAmount = 0;
    float InvoiceTotal = 0;
    int InvoiceTaxRateNumber = 1;
    std::string TaxOption = "D";
    std::string NewInvoiceTaxOption = "D";
    int SaleTypeNumber = 1;
    float AmountTendered = 0;
    int TenderedEntered = 0;
    SplitAmounts splitAmounts{};
    int SplitDone = 0;
    float InvoiceDiscountPercent = 0;
    int InvoiceState = 0;
    std::string PrintMode = "x";  // "x" none (F7), "s" receipt (F8), "a" invoice printer (F9)

    // Invoice numbering.
    float NextInvoiceNumber = 1;
    std::string InvoiceNumberTextValue;
    int32_t HeaderRecordNumber = 1;
    int32_t LineRecordNumber = 1;
    int32_t FirstLineRecord = 1;
    int32_t LastLineRecord = 0;

    // Entry screen state.
    int ListPage = 1;
    int ShownListPage = 0;  // the page drawn last
    int LineRow = 0;
    int EntryColumn = 1;
    int LineChanged = 0;
    int AddingLine = 0;
    int CurrentSalesPerson = 1;
    int WindowMode = 0;
    int WindowFound = 0;
    int DrawerForced = 0;
    int CustomerChosen = 0;

    // Start-up tables of this program.
    int InvoiceCopiesToPrint = 0;                      // InvoiceCopies when 0..9, else 0
    std::array<std::string, 6> ReceiptMessageLines{};  // 1..5
    std::array<int, 13> CustomerFieldWidths{14, 30, 30, 29, 3, 11, 12, 10, 39, 39, 39, 39, 39};
    std::array<int, 13> CustomerFieldRows{3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

    // The customer index (CINDEX.DAT). When the file could not be read as an index
    // the program says so and adds no customers in this run, so that no customer
    // record is overwritten.
    frame::RecordIndex CustomerIndex;
    bool CustomerIndexUnreadable = false;

    // Tests may stop the storing of an invoice at one of the points it reaches (a disk
    // error stand-in); empty in the program.
    std::function<void(StoringPoint point)> storingPointHook;
};

}  // namespace tillslip

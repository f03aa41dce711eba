#pragma once
// The sales analysis: a chosen range of stored invoices totalled by sale type and by
// sales person, with averages per business day and per invoice, shown on the screen and
// on request printed with a listing of every invoice taken. MARGSTAT runs it from SALES
// ANALYSIS, DAYSHUT from PRINT SALES ANALYSIS; the program hands in what differs.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/context.h"
#include "tillslip/invoice_files.h"

namespace margstat {

constexpr int kAnalysisSaleTypes = 8;
constexpr int kAnalysisSalesPeople = 30;

// The sums of one run (singles, the grand total a double).
struct AnalysisSums {
    std::array<float, kAnalysisSaleTypes + 1> TypeSales{};  // 1..8
    std::array<float, kAnalysisSaleTypes + 1> TypeInvoices{};
    std::array<float, kAnalysisSalesPeople + 1> PersonSales{};  // 1..30
    std::array<float, kAnalysisSalesPeople + 1> PersonInvoices{};
    double AnalysisGrandTotal = 0;
    float AnalysisInvoiceCount = 0;
};

// The analysis state the program keeps between runs of the entry.
struct AnalysisState {
    std::string RangeChoice = "2";
    float StartInvoice = 0;
    float EndInvoice = 0;
    std::string StartDate;
    std::string EndDate;
    int32_t firstRecord = 1;
    int32_t lastRecord = 0;
    char AnalysisPrinter = 'N';  // 'Y' or 'N'
    std::string ReferenceDate;
    int16_t BusinessDays = 1;
    AnalysisSums sums;
    bool redo = false;
};

// What the running program brings: its feature and access check, and its printer.
// The report counters are the program's own (DAYSHUT shares them with its posting
// report), so printed pages are numbered on across runs.
struct AnalysisHost {
    int feature = 22;
    std::function<bool(frame::Context&, int feature)> checkFeature;
    std::function<void(frame::Context&)> openPrinter;
    std::function<void(frame::Context&, std::string_view line)> printLine;
    std::function<void(frame::Context&)> closePrinter;
    int* ReportLineCount = nullptr;
    int* ReportPageNumber = nullptr;
};

// Adds an invoice taken to the sums: a sale type 1..8 takes the total, a split invoice
// (type 0) its eight amounts, each non-zero one an invoice; the sales person takes the
// total. A person outside 1..salesPersonCount or a type outside 0..8 is skipped in
// its own table; the invoice still counts in the grand total and the invoice count.
void AddInvoiceToSums(AnalysisSums& sums, const tillslip::InvoiceHeaderRecord& header,
                      const tillslip::SplitAmounts& split, int salesPersonCount);

// Whether an invoice of the range's records is taken: never a void; with choice "1"
// its number inside StartInvoice..EndInvoice; with "3" its date inside the typed dates,
// compared as text on their lengths.
bool InvoiceTaken(const AnalysisState& state, const tillslip::InvoiceHeaderRecord& header);

// sum / days and sum / invoices rounded to cents; 0 when the divisor is not above 0.
float AveragePerDay(float sum, int16_t businessDays);
float AveragePerInvoice(float sum, float invoices);

// One line of the result, on the screen and in the summary.
std::string AnalysisResultLine(std::string_view name, float sales, float perDay, float invoices,
                               float perInvoice);
std::string AnalysisTotalsLine(double grandTotal, float dayTotal, float invoiceCount);

// The menu entry.
void RunSalesAnalysis(frame::Context& ctx, AnalysisState& state, const AnalysisHost& host);

}  // namespace margstat

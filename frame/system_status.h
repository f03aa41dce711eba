#pragma once
// The system status report: summary screen, department sales screens, and printed
// copies on the line printer and the 40-column receipt printer.
#include <cstdint>
#include <functional>
#include <string>

#include "frame/context.h"
#include "platform/clock.h"

namespace frame {

// The STATUS menu entry: access check, then the report under a module trap.
void RunSystemStatus(Context& ctx);
void SystemStatusReport(Context& ctx);

// The report's figures; index 0 total, 1 posted, 2 unposted.
struct StatusFigures {
    int32_t InventoryItems = 0;
    int32_t Terminations = 0;
    double InventoryCost = 0;
    double RetailValue = 0;
    double BalancedMarkup = 0;  // 0 when the retail value is 0
    double CostOnOrder = 0;
    int32_t Invoices[3] = {0, 0, 0};
    double Taxable[3] = {0, 0, 0};
    double NonTaxable[3] = {0, 0, 0};
    double Sales[3] = {0, 0, 0};
    double Tax[3] = {0, 0, 0};
    double InvoicedWithTax[3] = {0, 0, 0};
    float DepartmentTodayTotal = 0;
    float DepartmentMonthTotal = 0;
};

StatusFigures ComputeStatusFigures(int32_t nextRecordNumber, int32_t terminationCount,
                                   const InventoryTotalsRecord& totals,
                                   const SalesControlRecord& control,
                                   const DepartmentFiles& departments);
// Reads STOCKDEX.DAT line 1, STOCKCAP.DAT and SALESCAP.DAT record 1 (each opened, read,
// closed); a missing file raises 53.
StatusFigures ReadStatusFigures(Context& ctx);

// What a program's line-printer copy of the report holds in its own way: the first
// line, the invoice counts, the precision of the markup and the line under the ruled
// department heading of every new page.
struct StatusPrintForm {
    std::string firstLine;
    std::string invoicesTemplate =
        "TOTAL INVOICES                     ##,###            ##,###              ##,###";
    // The markup computed from the cost and retail value taken as singles.
    bool singlePrecisionMarkup = false;
    std::string underPageHeading;
};
// The report's own form: the date (MM-DD-YYYY) and the time on the first line.
StatusPrintForm StatusReportPrintForm(const platform::DateTime& when);

// The printed copies line by line (without line ends); pause marks the receipt's
// waits for the slow printer.
void LinePrinterCopy(const StatusFigures& f, const DepartmentFiles& departments,
                     const StatusPrintForm& form,
                     const std::function<void(const std::string&)>& line);
void LinePrinterCopy(const StatusFigures& f, const DepartmentFiles& departments,
                     const platform::DateTime& when,
                     const std::function<void(const std::string&)>& line);
void ReceiptCopy(const StatusFigures& f, const DepartmentFiles& departments,
                 const platform::DateTime& when,
                 const std::function<void(const std::string&)>& line,
                 const std::function<void()>& pause);

}  // namespace frame

#pragma once
// The cost program's state beyond the frame's: the sales analysis kept between runs
// of its entry, and the printer's line count and page number, which go on across the
// reports printed in one run of the program.
#include <array>
#include <string>
#include <string_view>

#include "frame/context.h"
#include "margstat/sales_analysis.h"

namespace margstat {

constexpr int kPrinterFile = 7;

struct CostContext : frame::Context {
    explicit CostContext(platform::Console& console) : frame::Context(console) {}

    AnalysisState analysis;
    // The customer name, address and city line of the invoice a report read last (1..3).
    std::array<std::string, 4> InvoiceCustomerFields{};
    int ReportLineCount = 0;
    int ReportPageNumber = 0;
};

inline CostContext& Cost(frame::Context& ctx) { return static_cast<CostContext&>(ctx); }

// The line printer on kPrinterFile, under the general handler: a printer error asks its
// question and "1" goes on (the open tries again, a line counts as printed).
void OpenCostPrinter(frame::Context& ctx);
void PrintCostLine(frame::Context& ctx, std::string_view line);
void CloseCostPrinter(frame::Context& ctx);

}  // namespace margstat

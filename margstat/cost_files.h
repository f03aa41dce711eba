#pragma once
// The file routines of the cost program that its reports and the sales analysis share:
// the working files opened for the run of the program, and the split-tender amounts of
// an invoice read from SALESPLT.DAT while it is open on file 6.
#include <cstdint>

#include "frame/context.h"
#include "tillslip/invoice_files.h"

namespace margstat {

// The frame's working files (index, totals, control record, departments, files 2 and
// 1), then the invoice lines (4) and headers (5) for the run of the program.
void LoadCostWorkingFiles(frame::Context& ctx);

// SALESPLT.DAT for random access on file 6, record length 80.
void OpenSplitTenderFile(frame::DataStore& files);
// The eight amounts of the split invoice in record `record` of the open file 6; a
// blank slot and a record past the end read 0.
tillslip::SplitAmounts ReadSplitTenderAmounts(frame::DataStore& files, int32_t record);

}  // namespace margstat

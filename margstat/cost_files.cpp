/*
 * Gives the cost program its file access: opening the working and split-tender files and decoding
 * a split record, which can be read only once OpenSplitTenderFile has run.
 */
#include "margstat/cost_files.h"

#include "frame/working_files.h"

namespace margstat {

void LoadCostWorkingFiles(frame::Context& ctx) {
    frame::LoadCommonWorkingFiles(ctx);
    tillslip::OpenInvoiceFiles(ctx.files);
}

void OpenSplitTenderFile(frame::DataStore& files) {
    files.openRandom(tillslip::kSplitTenderFile, "SALESPLT.DAT", tillslip::kSplitTenderLength);
}

tillslip::SplitAmounts ReadSplitTenderAmounts(frame::DataStore& files, int32_t record) {
    return tillslip::UnpackSplitTender(files.random(tillslip::kSplitTenderFile).read(record));
}

}  // namespace margstat

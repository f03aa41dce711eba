// The store-wide files the programs read as text: the department names and sales, the
// inventory totals, the sales control record and the label printer's settings. The first
// byte picks the file, the rest is its bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "frame/data/label_settings.h"
#include "frame/data/shared_files.h"
#include "frame/store/data_store.h"
#include "fuzz/scratch.h"
#include "platform/runtime_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const unsigned which = data[0] % 5;
    static const char* const kNames[] = {"SALEDEPT.DAT", "SALESSUM.DAT", "STOCKCAP.DAT",
                                         "SALESCAP.DAT", "LABEL.DAT"};
    fuzz::EmptyScratch();
    fuzz::WriteScratchFile(kNames[which], bytes);
    frame::DataStore files(fuzz::ScratchDirectory());
    try {
        frame::DepartmentFiles departments;
        switch (which) {
            case 0: {
                const int read = frame::LoadDepartmentNames(files, departments);
                if (read < 0 || read > frame::kDepartments) __builtin_trap();
                break;
            }
            case 1:
                frame::LoadDepartmentSales(files, departments);
                break;
            case 2:
                (void)frame::LoadInventoryTotals(files);
                break;
            case 3:
                (void)frame::ReadSalesControl(files);
                break;
            default: {
                const frame::LabelSettings label = frame::ReadLabelSettings(files, 5, 1);
                if (label.LabelsAcross < 1 || label.LabelsAcross > frame::kMaxLabelsAcross)
                    __builtin_trap();
                (void)frame::LabelCodeBytes(label.PrinterSetupCodes);
                break;
            }
        }
    } catch (const platform::RunTimeError&) {
    }
    return 0;
}

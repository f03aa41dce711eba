// The customer files as the till reads them: CINDEX.DAT loaded at start-up, then the
// customer window's look-up of an account (its CUSTFILE.DAT record and CUSTOTAL.DAT
// totals), the account listing around it, the name search and, when the first byte
// says so, a new customer inserted into the index; or (choices & 4) the customer window
// itself run over them with keys that look an account up, page the account search or
// run the name search, and save.
// Input: a byte of choices, then CINDEX.DAT, CUSTFILE.DAT, CUSTOTAL.DAT, the account
// typed and the name searched for, parted by fuzz::kFileSeparator.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "frame/store/data_store.h"
#include "fuzz/scratch.h"
#include "platform/headless_console.h"
#include "platform/runtime_error.h"
#include "tillslip/customer_files.h"
#include "tillslip/customer_window.h"
#include "tillslip/till_context.h"
#include "tillslip/till_shell.h"

namespace {

using namespace tillslip;

// What the window relies on once the index is taken: records 1..N-1, none twice.
void CheckShape(const frame::RecordIndex& index) {
    const int32_t n = index.NextRecordNumber;
    if (n < 1 || n - 1 > kCustomerCapacity + 1) __builtin_trap();
    if (static_cast<int32_t>(index.entries.size()) < n) __builtin_trap();
    for (int32_t i = 1; i < n; ++i) {
        const int32_t record = std::abs(index.entries[i]);
        if (record < 1 || record >= n) __builtin_trap();
    }
}

// Typed text: letters, digits and blanks only, the rest of the key script's syntax left out.
std::string Typed(std::string_view text, size_t width) {
    std::string typed;
    for (char c : text.substr(0, width))
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == ' ') typed += c;
    return typed;
}

// The keys of the window: the look-up of the account and a save (F1) at the command prompt, the
// account search paged down and up, the name search listed on, or a new customer typed and saved.
std::string WindowKeys(unsigned choices, std::string_view account, std::string_view name) {
    const std::string a = Typed(account, 8), n = Typed(name, 30);
    switch ((choices >> 3) & 3) {
        case 0:
            return a + "<ENTER><ESC><F1><ESC><ESC>";
        case 1:
            return "<F3>" + a + "<ENTER><PGDN><PGDN><PGUP><ENTER><ESC><ESC><ESC>";
        case 2:
            return "<F5>" + n + "<ENTER><ENTER><ENTER>" + a + "<ENTER><ESC><ESC><ESC>";
        default:
            return a + "<ENTER>" + n + "<ENTER><ESC><F1><F1><ESC><ESC>";
    }
}

void Read(TillContext& ctx, unsigned choices, std::string_view account, std::string_view name) {
    LoadCustomerIndex(ctx);
    if (ctx.CustomerIndexUnreadable) return;
    const frame::RecordIndex& index = ctx.CustomerIndex;
    CheckShape(index);

    // The look-up of field 0 (typed in 8 characters).
    frame::RandomFile& file =
        ctx.files.openRandom(kCustomerFile, kCustomerFileName, kCustomerRecordLength);
    CustomerSearch search;
    search.CustomerSearchKey = std::string(account.substr(0, 8));
    const int32_t found = FindCustomer(ctx.files, index, search);
    if (found != 0) {
        if (found < 1 || found >= index.NextRecordNumber) __builtin_trap();
        CustomerRecord customer = UnpackCustomer(file.read(search.WindowRecordNumber));
        const CustomerTotalsRecord totals = ReadCustomerTotals(ctx.files, found);
        (void)ApplyPaymentsToAging(customer, static_cast<float>(totals.CurrentCharges),
                                   static_cast<float>(totals.PaymentsAndCredits));
    }
    // The account listing from three above where the search ended.
    int shown = 0;
    for (int32_t p = std::max(1, search.CustomerIndexPosition - 3);
         p < index.NextRecordNumber && shown < 9; ++p) {
        const int32_t record = index.at(p);
        if (record < 1 || record >= index.NextRecordNumber) continue;
        (void)UnpackCustomer(file.read(record));
        ++shown;
    }
    // The name search, every match in turn.
    if (!name.empty()) {
        CustomerRecord customer;
        int32_t last = 0;
        for (int32_t p = 1; (p = NextCustomerNamed(ctx.files, index, name, p, customer)) != 0;
             ++p) {
            if (p <= last || p >= index.NextRecordNumber) __builtin_trap();
            last = p;
        }
    }
    ctx.files.close(kCustomerFile);

    // A customer not found is added when the index has room.
    if ((choices & 2) == 0 || found != 0 || account.empty() || account[0] == ' ') return;
    if (CustomerIndexIsFull(index, ctx.files, search.CustomerSearchKey)) return;
    const int32_t before = index.NextRecordNumber;
    CustomerRecord fresh;
    fresh.AccountNumber = search.CustomerSearchKey;
    fresh.CustomerName = std::string(name.substr(0, 30));
    fresh.SpareText3 = "1";
    AddNewCustomer(ctx.files, ctx.CustomerIndex, search, fresh);
    CheckShape(ctx.CustomerIndex);
    if (ctx.CustomerIndex.NextRecordNumber < before) __builtin_trap();
    // The index written is the one in memory.
    const frame::RecordIndex back =
        frame::LoadRecordIndex(ctx.files, kCustomerIndexFileName, kCustomerCapacity);
    if (back.NextRecordNumber != ctx.CustomerIndex.NextRecordNumber ||
        back.TerminationCount != ctx.CustomerIndex.TerminationCount ||
        !std::equal(back.entries.begin() + 1, back.entries.end(),
                    ctx.CustomerIndex.entries.begin() + 1))
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const unsigned choices = data[0];
    const auto files =
        fuzz::Files(std::string_view(reinterpret_cast<const char*>(data + 1), size - 1), 5);
    fuzz::EmptyScratch();
    if ((choices & 1) == 0) fuzz::WriteScratchFile(kCustomerIndexFileName, files[0]);
    fuzz::WriteScratchFile(kCustomerFileName, files[1]);
    fuzz::WriteScratchFile(kCustomerTotalsFileName, files[2]);
    fuzz::InScratch here;
    if (choices & 4) {
        // The index as the till loads it at start-up (answering its notice), then the
        // window over it in a till of its own, as the invoice screen opens it.
        frame::RecordIndex index;
        bool unreadable = false;
        {
            platform::HeadlessOptions options;
            options.script = "<ENTER><ENTER>";
            platform::HeadlessConsole console(options);
            TillContext loader(console);
            try {
                LoadCustomerIndex(loader);
            } catch (const platform::ProgramExit&) {
            }
            index = loader.CustomerIndex;
            unreadable = loader.CustomerIndexUnreadable;
        }
        platform::HeadlessOptions options;
        options.script = WindowKeys(choices, files[3], files[4]);
        platform::HeadlessConsole console(options);
        TillContext ctx(console);
        ctx.settings.ProgramSettings[1] = 1;  // the window backed by the customer files
        ctx.CustomerIndex = std::move(index);
        ctx.CustomerIndexUnreadable = unreadable;
        try {
            EditCustomer(ctx);
        } catch (const platform::RunTimeError&) {
        } catch (const platform::ProgramExit&) {
        }
        if (!ctx.CustomerIndexUnreadable) CheckShape(ctx.CustomerIndex);
        return 0;
    }
    platform::HeadlessOptions options;
    options.script = "<ENTER><ENTER>";  // the notice of an unreadable index
    platform::HeadlessConsole console(options);
    TillContext ctx(console);
    try {
        Read(ctx, choices, files[3], files[4]);
    } catch (const platform::RunTimeError&) {
    } catch (const platform::ProgramExit&) {
    }
    return 0;
}

/*
 * Finds the vendor for the order being entered, by account number or from a paged pick box, and
 * copies its data into the order header. The index in ctx holds signed record numbers in account
 * order but no keys, so the binary search reads a vendor record for each comparison.
 * LoadVendorIndex has to run before either way of searching. LookUpVendor leaves the place where
 * its search ended in ctx.VendorIndexPosition, and PickVendor opens its list there.
 */
#include "buybook/vendor_lookup.h"

#include <algorithm>

#include "buybook/buybook_context.h"
#include "buybook/order_entry.h"
#include "frame/store/data_store.h"
#include "frame/store/record_layout.h"
#include "frame/text/number_text.h"
#include "frame/text/print_template.h"
#include "frame/ui/field_keys.h"
#include "frame/ui/screen_frame.h"
#include "platform/runtime_error.h"

namespace buybook {

namespace {

using V = VendorRecord;
// Each pair is a start position, counted from 1, and a length. The fields adjoin, 1 + 14 giving 15
// and so on up to position 207, so changing one length shifts all that follow.
constexpr frame::RecordField<V> kVendorFieldTable[] = {
    frame::Field<&V::VendorAccountNumber>(1, 14),
    frame::Field<&V::VendorName>(15, 30),
    frame::Field<&V::VendorAddress>(45, 30),
    frame::Field<&V::City>(75, 18),
    frame::Field<&V::State>(93, 2),
    frame::Field<&V::Zip>(95, 11),
    frame::Field<&V::Phone>(106, 12),
    frame::Field<&V::OrderContact>(118, 30),
    frame::Field<&V::VendorText2>(148, 30),
    frame::Field<&V::VendorText3>(178, 30),
};
constexpr frame::RecordLayout<V> kVendorLayout{kVendorRecordLength, kVendorFieldTable};

// The account number of a vendor record (the key of the index).
std::string AccountOf(std::string_view record) {
    // Takes the key straight from the front of the record without unpacking it; the 14 must agree
    // with the first entry of the field table.
    return frame::PadKey(record.substr(0, std::min<size_t>(record.size(), 14)), 14);
}

constexpr const char* kPickRowTemplate =
    "\\            \\ \\                            \\ \\             \\";
// Matches the empty rows 8 to 16 of the pick box.
constexpr int kPickRows = 9;

// Keeps the vendor file open for the life of the object and closes it on every way out of the
// caller. A copy would close the file under the original.
struct VendorFileOpen {
    frame::DataStore& files;
    explicit VendorFileOpen(frame::DataStore& f) : files(f) {
        files.close(kVendorFile);
        files.openRandom(kVendorFile, kVendorFileName, kVendorRecordLength);
    }
    ~VendorFileOpen() { files.close(kVendorFile); }
    std::string read(int32_t record) {
        // Record numbers start at 1; anything lower yields a blank record without touching the
        // file.
        if (record < 1) return std::string(kVendorRecordLength, ' ');
        return files.random(kVendorFile).read(record);
    }
};

// Redrawn for every page, which also wipes the rows left by the previous one.
void DrawVendorPickBox(BuybookContext& ctx) {
    frame::HighlightColours(ctx);
    const int width = 65;
    frame::PrintAt(ctx, 6, 2, "\xC9" + std::string(width - 2, '\xCD') + "\xBB");
    const std::string heading = "ACCOUNT NO.    VENDOR NAME                    CITY";
    frame::PrintAt(ctx, 7, 2, "\xBA " + frame::PadKey(heading, width - 3) + "\xBA");
    for (int row = 8; row <= 16; ++row)
        frame::PrintAt(ctx, row, 2, "\xBA" + std::string(width - 2, ' ') + "\xBA");
    frame::PrintAt(ctx, 17, 2, "\xC8" + std::string(width - 2, '\xCD') + "\xBC");
}

}  // namespace

VendorRecord UnpackVendorRecord(std::string_view record) {
    return frame::UnpackRecord(kVendorLayout, record);
}

std::string PackVendorRecord(const VendorRecord& vendor) {
    return frame::PackRecord(kVendorLayout, vendor);
}

// Both bounds are exclusive: position 0 and NextRecordNumber are never probed. With 8 as the next
// number, the first probe is 4, then 2 and 1 for a key sorting before them all, and the search
// ends when the half step becomes 0.
VendorSearch FindVendorAccount(const frame::RecordIndex& index, std::string_view account,
                               const std::function<std::string(int32_t)>& accountOf,
                               int32_t startPosition) {
    const std::string key = PadAccountNumber(account);
    const int32_t next = index.NextRecordNumber;
    // Limited by the counter and by the entries really held, so a counter that is too large cannot
    // lead past the end of the vector.
    const int32_t last =
        std::min<int32_t>(next - 1, static_cast<int32_t>(index.entries.size()) - 1);
    VendorSearch result;
    // Stays the answer when the index is empty and nothing is probed.
    result.position = startPosition;
    auto entry = [&](int32_t p) { return p >= 1 && p <= last ? index.entries[p] : 0; };
    auto stored = [&](int32_t record) {
        return record < 1 ? std::string(14, ' ') : frame::PadKey(accountOf(record), 14);
    };
    int32_t lo = 0, hi = next;
    for (;;) {
        const int32_t step = static_cast<int32_t>(frame::FloorValue((hi - lo) / 2.0));
        if (step <= 0) return result;
        const int32_t p = lo + step;
        result.position = p;
        const int32_t e = entry(p);
        // A negative entry marks a deleted vendor. Its sign is dropped for the comparison, because
        // the record's key still shows the search which way to go.
        const int cmp = frame::CompareKeys(key, stored(e < 0 ? -e : e), 14);
        if (cmp == 0) {
            if (e > 0) {
                result.found = true;
                result.record = e;
                return result;
            }
            // A deleted vendor: its live twin lies within three positions.
            for (int32_t q = p - 3; q <= p + 3; ++q) {
                if (q < 1 || q >= next) continue;
                const int32_t twin = entry(q);
                if (twin <= 0) continue;
                if (frame::CompareKeys(key, stored(twin), 14) == 0) {
                    result.found = true;
                    result.record = twin;
                    result.position = q;
                    return result;
                }
            }
            // The first position behind the seven just examined; found has not been set.
            result.position = p + 4;
            return result;
        }
        if (cmp < 0)
            hi = p;
        else
            lo = p;
    }
}

void LoadVendorIndex(BuybookContext& ctx) {
    try {
        ctx.VendorIndex =
            frame::LoadRecordIndex(ctx.files, kVendorIndexFileName, kVendorIndexCapacity);
    } catch (const platform::RunTimeError&) {
        // An index that cannot be loaded is treated as empty: LookUpVendor then returns false and
        // the pick box has no rows.
        ctx.VendorIndex = frame::RecordIndex{};
        ctx.VendorIndex.NextRecordNumber = 0;
        ctx.VendorIndex.TerminationCount = 0;
    }
    ctx.files.close(kVendorFile);
}

// Header elements not named here, such as 10, keep their values. The zip is cut from 11 characters
// to 9.
void CopyVendorToOrder(const VendorRecord& v, Order& order) {
    order.OrderHeader[1] = v.VendorAccountNumber;
    order.OrderHeader[4] = v.VendorName;
    order.OrderHeader[5] = v.VendorAddress;
    order.OrderHeader[6] = v.City;
    order.OrderHeader[7] = v.State;
    order.OrderHeader[8] = v.Zip.substr(0, 9);
    order.OrderHeader[9] = v.Phone;
    order.OrderHeader[11] = v.OrderContact;
}

bool LookUpVendor(BuybookContext& ctx) {
    // The next number is one past the last entry, so a difference below 2 means no live vendor: 4
    // with 3 terminated gives 1 and ends the lookup.
    const frame::RecordIndex& index = ctx.VendorIndex;
    // Taken in 64 bits: the termination count is whatever the index file says.
    if (int64_t{index.NextRecordNumber} - index.TerminationCount < 2) return false;
    VendorFileOpen file(ctx.files);
    const VendorSearch search = FindVendorAccount(
        index, ctx.order.OrderHeader[1], [&](int32_t r) { return AccountOf(file.read(r)); });
    // Stored before the result is tested, so after a miss the pick box opens near the account
    // typed.
    ctx.VendorIndexPosition = search.position;
    if (!search.found) return false;
    CopyVendorToOrder(UnpackVendorRecord(file.read(search.record)), ctx.order);
    ShowHeaderFields(ctx);
    return true;
}

bool PickVendor(BuybookContext& ctx) {
    const frame::RecordIndex& index = ctx.VendorIndex;
    const int32_t next = index.NextRecordNumber;
    const int32_t last = static_cast<int32_t>(index.entries.size()) - 1;
    VendorFileOpen file(ctx.files);
    int32_t start = std::max<int32_t>(ctx.VendorIndexPosition, 1);
    frame::FieldState& f = ctx.field;
    for (;;) {
        DrawVendorPickBox(ctx);
        int row = 8;
        // Remembers the last position looked at, including skipped ones; both paging keys count
        // from it.
        int32_t examined = start;
        for (int32_t p = start; p < next && p <= last && row < 8 + kPickRows; ++p) {
            examined = p;
            const int32_t record = index.entries[p];
            // Skips deleted entries, empty ones and numbers outside the file's count, without
            // using up a row.
            if (record < 1 || record >= next) continue;
            const VendorRecord v = UnpackVendorRecord(file.read(record));
            frame::PrintAt(ctx, row++, 4,
                           frame::FormatWithTemplate(
                               kPickRowTemplate, {v.VendorAccountNumber, v.VendorName, v.City}));
        }
        frame::NormalColours(ctx);
        frame::ClearRow24(ctx);
        frame::Print(ctx, "Type <F1> to page back, <F2> to page fwd, or enter ACCT. NO. ");
        f.FieldMaxLength = 14;
        frame::InputField(ctx);
        if (frame::EndedByKey(f, frame::keys::F1)) {
            // With no gaps, a page from 20 ends at 28, and 28 - 17 gives 11, so the page before
            // shows 11 to 19.
            start = std::max<int32_t>(examined - 17, 1);
            continue;
        }
        if (frame::EndedByKey(f, frame::keys::F2)) {
            // The last position shown becomes the first of the next page.
            start = std::max<int32_t>(examined, 1);
            continue;
        }
        if (f.ExtendedKeyFlag == 1) continue;
        if (f.EscapeFlag == 1 || f.FieldText.empty()) {
            frame::DrawScreenFrame(ctx);
            ShowOrderFormatScreen(ctx);
            return false;
        }
        const VendorSearch search = FindVendorAccount(
            index, f.FieldText, [&](int32_t r) { return AccountOf(file.read(r)); });
        if (!search.found) {
            // An unknown account does not close the box; the list moves to where the search ended.
            start = std::max<int32_t>(search.position, 1);
            continue;
        }
        // The order screen must be restored before the header fields are shown, or the redraw
        // would cover them.
        frame::DrawScreenFrame(ctx);
        ShowOrderFormatScreen(ctx);
        CopyVendorToOrder(UnpackVendorRecord(file.read(search.record)), ctx.order);
        ShowHeaderFields(ctx);
        return true;
    }
}

}  // namespace buybook

/*
 * Gathers the account lines and raised header totals of a posting run in memory and writes them to
 * one file per customer at the end. For each invoice, OpenAccountHistoryFile picks the file by its
 * AccountKey and makes it current, AppendAccountHistoryLine and UpdateAccountBalance work on that
 * file, and keepInvoice or dropInvoice settles it. files_ holds the files in the order first
 * opened, byName_ their indexes and refused_ the names turned down. before_ and currentAdded_ hold
 * what dropInvoice needs to undo one invoice.
 */
#include "dayshut/account_history.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "dayshut/ledger_export.h"
#include "frame/store/data_store.h"
#include "frame/text/items.h"
#include "frame/text/number_text.h"
#include "platform/runtime_error.h"

namespace dayshut {

namespace {

using frame::StoreNumberField;
using frame::StoreTextField;

constexpr size_t kKeyLength = 8;
constexpr std::string_view kRemovedFromKey = " ,./;':\\-=_+!@#$%&*()";
// Characters no file name of the shop's DOS could hold.
constexpr std::string_view kRefusedInName = "\"*+<>?[]|/\\";
constexpr std::string_view kCashCustomer = "CASH CUSTOMER";
// Columns count from 1: the balance takes 45 to 54 and the count 55 to 60, the end of the header.
// RaisedHeaderLine blanks both with one replace, so they must stay side by side.
constexpr size_t kBalanceColumn = 45;
constexpr size_t kBalanceWidth = 10;
constexpr size_t kCountColumn = 55;
constexpr size_t kCountWidth = 6;

bool StartsAboveBlank(std::string_view text) {
    return !text.empty() && static_cast<unsigned char>(text[0]) > ' ';
}

// Places text from a 1-based column.
void Put(std::string& line, size_t column, std::string_view text) {
    // Replaces as many characters as the text has, so the line keeps its length only while the
    // text ends inside it.
    line.replace(column - 1, text.size(), text);
}

}  // namespace

std::optional<std::string> AccountKey(std::string_view accountNumber,
                                      std::string_view customerName) {
    // With a blank account number, the name "Smith & Sons, Inc" becomes SmithSonsInc after the
    // removals, then SmithSon, then SMITHSON. The account number is taken first, so a cash
    // customer who has one still gets a key.
    std::string_view source;
    if (StartsAboveBlank(accountNumber)) {
        source = accountNumber;
    } else if (StartsAboveBlank(customerName)) {
        if (customerName.substr(0, kCashCustomer.size()) == kCashCustomer) return std::nullopt;
        source = customerName;
    } else {
        return std::nullopt;
    }
    std::string key;
    for (char c : source)
        if (kRemovedFromKey.find(c) == std::string_view::npos) key += c;
    // The cut comes after the removals, so punctuation uses up none of the 8 places. Customers
    // whose keys agree in those 8 characters share one file.
    if (key.size() > kKeyLength) key.resize(kKeyLength);
    if (key.empty()) return std::nullopt;
    for (char& c : key) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < ' ' || u == 127 || kRefusedInName.find(c) != std::string_view::npos)
            return std::nullopt;
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return key;
}

std::string AccountHeaderLine1(const tillslip::InvoiceHeaderRecord& header) {
    std::string line(kAccountHeaderLength, ' ');
    Put(line, 1, StoreTextField(header.AccountNumber, 14));
    Put(line, 15, StoreTextField(header.CustomerName, 30));
    return line;
}

std::string AccountHeaderLine2(const tillslip::InvoiceHeaderRecord& header) {
    std::string line(kAccountHeaderLength, ' ');
    Put(line, 1, StoreTextField(header.CustomerAddress, 30));
    Put(line, 32, StoreTextField(header.CityStateZip, 29));
    return line;
}

std::string AccountHistoryLine(const tillslip::InvoiceHeaderRecord& header,
                               const tillslip::InvoiceLineRecord& line) {
    // The fields abut (7 + 8 = 15, 15 + 6 = 21, and so on to 62), so a wider field would be partly
    // overwritten by the next one. Column 63 stays blank.
    std::string out(kAccountLineLength, ' ');
    Put(out, 1, StoreTextField(header.InvoiceNumber, 6));
    Put(out, 7, StoreTextField(header.InvoiceDate, 8));
    Put(out, 15, StoreNumberField(line.Quantity, 6));
    Put(out, 21, StoreTextField(line.StockNumber, 12));
    Put(out, 33, StoreTextField(line.Description1, 19));
    Put(out, 52, StoreNumberField(line.UnitPrice, 10));
    Put(out, 62, StoreTextField(header.SaleType, 1));
    return out;
}

std::optional<std::string> BalanceText(double balance) {
    // Drops decimals until the text fits, with the sign place counted in the 10: 1234567.89 takes
    // 11 characters with cents, so it is kept as 1234567.9.
    for (int decimals = 2; decimals >= 0; --decimals) {
        const std::string text = AmountText(balance, decimals);
        if (text.size() <= kBalanceWidth) return text;
    }
    return std::nullopt;
}

std::optional<std::string> RaisedHeaderLine(std::string_view line1, double sales,
                                            int32_t lineCount) {
    std::string line(line1);
    line.resize(kAccountHeaderLength, ' ');
    try {
        const double balance =
            frame::ReadNumber(line.substr(kBalanceColumn - 1, kBalanceWidth)) + sales;
        const double count =
            frame::ReadNumber(line.substr(kCountColumn - 1, kCountWidth)) + lineCount;
        const std::optional<std::string> balanceText = BalanceText(balance);
        if (!balanceText || !std::isfinite(count)) return std::nullopt;
        const std::string countText = frame::NumberText(frame::RoundToLong(count));
        if (countText.size() > kCountWidth) return std::nullopt;
        // The old figures are blanked first because the new text may be shorter: 100.25 less 0.25
        // is written as 100, and without this the old .25 would still stand behind it.
        line.replace(kBalanceColumn - 1, kBalanceWidth + kCountWidth, kBalanceWidth + kCountWidth,
                     ' ');
        Put(line, kBalanceColumn, *balanceText);
        Put(line, kCountColumn, countText);
        return line;
    } catch (const platform::RunTimeError&) {
        // A header whose figures read as no number this file can hold.
        return std::nullopt;
    }
}

AccountHistoryFiles::Opened AccountHistoryFiles::OpenAccountHistoryFile(
    frame::DataStore& files, const tillslip::InvoiceHeaderRecord& header) {
    // Settles the invoice before this one, so its lines stay. It also clears current_, so that
    // after a refusal below the append and update calls do nothing.
    if (current_) keepInvoice();
    Opened opened;
    const std::optional<std::string> key = AccountKey(header.AccountNumber, header.CustomerName);
    if (!key) {
        opened.refusal = AccountRefusal::NoKey;
        return opened;
    }
    opened.fileName = AccountFileName(*key);
    const std::string& name = opened.fileName;

    if (auto known = byName_.find(name); known != byName_.end()) {
        current_ = known->second;
        const File& file = files_[known->second];
        before_ = {file.appended.size(), file.line1, file.line1Changed};
        opened.active = true;
        return opened;
    }
    if (auto refused = refused_.find(name); refused != refused_.end()) {
        opened.refusal = refused->second;
        return opened;
    }

    File file;
    file.name = name;
    AccountRefusal refusal = AccountRefusal::None;
    namespace fs = std::filesystem;
    const std::string path = files.path(name);
    std::error_code error;
    // Looks at the name itself and does not follow a link, so a link is refused wherever it
    // points, even to nothing.
    const fs::file_status status = fs::symlink_status(path, error);
    if (fs::is_symlink(status)) {
        refusal = AccountRefusal::NotAFile;
    } else if (!fs::exists(status)) {
        file.isNew = true;
        file.line1 = AccountHeaderLine1(header);
        file.line2 = AccountHeaderLine2(header);
    } else if (!fs::is_regular_file(status) || ::access(path.c_str(), R_OK | W_OK) != 0) {
        refusal = AccountRefusal::NotAFile;
    } else {
        try {
            // Record 1 at a length of 62 is the 60-character line plus its line end, so one read
            // is enough to check both.
            frame::RandomFile& in =
                files.openRandom(kAccountHistoryFile, name, kAccountHeaderLength + 2);
            frame::CloseOnExit closer{files, kAccountHistoryFile};
            const std::string start = in.read(1);
            const std::string_view first(start.data(), kAccountHeaderLength);
            if (start.compare(kAccountHeaderLength, 2, frame::kLineEnd) != 0 ||
                first.find_first_of("\r\n") != std::string_view::npos)
                refusal = AccountRefusal::NotAHistory;
            else
                file.line1 = std::string(first);
        } catch (const platform::RunTimeError&) {
            refusal = AccountRefusal::NotAFile;
        }
    }
    if (refusal != AccountRefusal::None) {
        refused_[name] = refusal;
        opened.refusal = refusal;
        return opened;
    }
    // The index is the size before push_back, which is where the file will land.
    byName_[name] = files_.size();
    current_ = files_.size();
    currentAdded_ = true;
    files_.push_back(std::move(file));
    opened.active = true;
    return opened;
}

void AccountHistoryFiles::AppendAccountHistoryLine(const tillslip::InvoiceHeaderRecord& header,
                                                   const tillslip::InvoiceLineRecord& line) {
    if (!current_) return;
    File& file = files_[*current_];
    file.appended += AccountHistoryLine(header, line);
    file.appended += frame::kLineEnd;
}

bool AccountHistoryFiles::UpdateAccountBalance(double sales, int32_t lineCount) {
    if (!current_) return false;
    File& file = files_[*current_];
    const std::optional<std::string> raised = RaisedHeaderLine(file.line1, sales, lineCount);
    if (!raised) return false;
    file.line1 = *raised;
    file.line1Changed = true;
    return true;
}

void AccountHistoryFiles::keepInvoice() {
    current_.reset();
    currentAdded_ = false;
}

void AccountHistoryFiles::dropInvoice() {
    if (current_) {
        // A file first opened by this invoice is the last in files_, so removing it shifts no
        // other index in byName_. If it was new it is not made at all, unless a later invoice
        // opens it again.
        if (currentAdded_) {
            byName_.erase(files_.back().name);
            files_.pop_back();
        } else {
            File& file = files_[*current_];
            file.appended.resize(before_.appendedSize);
            file.line1 = std::move(before_.line1);
            file.line1Changed = before_.line1Changed;
        }
    }
    keepInvoice();
}

void AccountHistoryFiles::write(frame::DataStore& files) {
    // Lines of an invoice still current are written too, so keep or drop it first. Nothing is
    // cleared here, so a second call would append the same lines again.
    for (const File& file : files_) {
        if (file.isNew) {
            frame::SequentialFile& out = files.openSequential(kAccountHistoryFile, file.name,
                                                              frame::SequentialFile::Mode::Output);
            frame::CloseOnExit closer{files, kAccountHistoryFile};
            std::string text = file.line1;
            text += frame::kLineEnd;
            text += file.line2;
            text += frame::kLineEnd;
            out.writeRaw(text + file.appended);
            continue;
        }
        if (!file.appended.empty()) {
            frame::SequentialFile& out = files.openSequential(kAccountHistoryFile, file.name,
                                                              frame::SequentialFile::Mode::Append);
            frame::CloseOnExit closer{files, kAccountHistoryFile};
            out.writeRaw(file.appended);
        }
        if (file.line1Changed) {
            // At a length of 60, not 62, record 1 covers the header text alone, and the line end
            // after it is left as it is.
            frame::RandomFile& header =
                files.openRandom(kAccountHistoryFile, file.name, kAccountHeaderLength);
            frame::CloseOnExit closer{files, kAccountHistoryFile};
            header.write(1, file.line1);
        }
    }
}

}  // namespace dayshut

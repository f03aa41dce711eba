#pragma once
// The customer account history files of a posting run: one text file per charge
// customer, named after the account number (or the name) with ".ACC", whose two header
// lines hold the customer, a running sales total and a running line count, followed by
// one line per posted invoice line. The files are kept for an accounts program outside
// this system.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tillslip/invoice_files.h"

namespace frame {
class DataStore;
}

namespace dayshut {

constexpr int kAccountHistoryFile = 3;
constexpr int kAccountHeaderLength = 60;
constexpr int kAccountLineLength = 63;

// The file-name key of an invoice's customer: the account number when it starts above a
// blank, else the name (none for a name starting "CASH CUSTOMER", or when both start
// with a blank or lower); the characters " ,./;':\-=_+!@#$%&*()" taken out, the first 8
// kept, letters upper-cased. None when nothing is left, or when the key holds a control
// character, DEL or a character a file name cannot hold ("*+<>?[]| and the slashes).
std::optional<std::string> AccountKey(std::string_view accountNumber,
                                      std::string_view customerName);
inline std::string AccountFileName(const std::string& key) { return key + ".ACC"; }

// The two header lines of a new file, 60 characters each (without line ends): account
// number at column 1 and name at 15; address at 1 and city, state and zip at 32.
std::string AccountHeaderLine1(const tillslip::InvoiceHeaderRecord& header);
std::string AccountHeaderLine2(const tillslip::InvoiceHeaderRecord& header);
// One posted line, 63 characters: invoice number at 1, date at 7, quantity at 15 (6),
// stock number at 21, description at 33, unit price at 52 (10), sale type at 62.
std::string AccountHistoryLine(const tillslip::InvoiceHeaderRecord& header,
                               const tillslip::InvoiceLineRecord& line);
// The balance as columns 45-54 hold it: rounded to cents, or to the decimals that fit
// in 10 characters; none when its whole part does not fit.
std::optional<std::string> BalanceText(double balance);
// Header line 1 with the invoice's sales added to the balance (columns 45-54) and its
// line count to the count (55-60); none when either no longer fits its columns.
std::optional<std::string> RaisedHeaderLine(std::string_view line1, double sales,
                                            int32_t lineCount);

// Why an invoice's lines go to no file.
enum class AccountRefusal {
    None,
    NoKey,        // no customer, a cash customer, or a key that makes no file name
    NotAFile,     // a link, a directory, or a file this program may not write
    NotAHistory,  // an existing file that does not start with a 60-character line
};

// The account history files a posting run writes, gathered in memory invoice by invoice
// and handed to the run's operation at its end as held writes.
class AccountHistoryFiles {
  public:
    struct Opened {
        bool active = false;
        std::string fileName;  // empty without a key
        AccountRefusal refusal = AccountRefusal::None;
    };
    // The file of the invoice's customer, for this invoice's lines: an existing file is
    // checked once per run (a plain file of the data directory, writable, starting with
    // a 60-character line and CR LF), a missing one is made at the end.
    Opened OpenAccountHistoryFile(frame::DataStore& files,
                                  const tillslip::InvoiceHeaderRecord& header);
    void AppendAccountHistoryLine(const tillslip::InvoiceHeaderRecord& header,
                                  const tillslip::InvoiceLineRecord& line);
    // The invoice's sales and line count into header line 1; false (the header kept)
    // when they no longer fit.
    bool UpdateAccountBalance(double sales, int32_t lineCount);
    // The invoice is posted: its lines and header stay. Dropped: none of them.
    void keepInvoice();
    void dropInvoice();
    // Held writes, file by file in the order first opened: a new file whole; an existing
    // one its appended lines and then its header line rewritten in place.
    void write(frame::DataStore& files);
    bool empty() const { return files_.empty(); }

  private:
    struct File {
        std::string name;
        bool isNew = false;
        std::string line1, line2;
        std::string appended;
        bool line1Changed = false;
    };
    std::vector<File> files_;
    std::map<std::string, size_t> byName_;
    std::map<std::string, AccountRefusal> refused_;
    // The invoice being posted: its file and what that file held before it.
    struct Before {
        size_t appendedSize = 0;
        std::string line1;
        bool line1Changed = false;
    };
    std::optional<size_t> current_;
    Before before_;
    bool currentAdded_ = false;
};

}  // namespace dayshut

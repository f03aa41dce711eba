#pragma once
// The order on screen meets the outside: Ctrl+F10 writes it as a text file named after
// the vendor account (NAME.ASC), INS downloads stock numbers and quantities from the
// portable scanner through DEFAULT.DAT and appends them as lines.
#include <string>
#include <string_view>
#include <vector>

namespace buybook {

struct BuybookContext;
struct Order;

// The default export name: the account number cut to 8 characters and then at its
// first blank; empty when the account is empty or starts with a blank or below.
std::string DefaultExportName(std::string_view account);
// A name is refused when empty, longer than 8, or holding a character outside 33..126,
// one of " ,./;':\=_+!@#$%&*()?><|" or one of the quote and the brackets.
bool CheckExportFileName(std::string_view name);
// The lines of the export file, without line ends.
std::vector<std::string> ExportLines(const Order& order, const std::vector<std::string>& shopLines);

void ExportOrderToAscii(BuybookContext& ctx);
void DownloadScannerToOrder(BuybookContext& ctx);

}  // namespace buybook

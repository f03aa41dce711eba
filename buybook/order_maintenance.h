#pragma once
// FILE MAINTENANCE: terminating one order (its outstanding quantities taken off the
// stock's quantity on order, its number "TERM"), purging completed and terminated orders
// (the open ones compacted into slots 1, 2, ...), and erasing the whole file behind the
// confirmation password. Each change of the files is one journaled operation.
namespace buybook {

struct BuybookContext;

// Returns true when the whole file was erased (the menu item says so).
bool OrderFileMaintenance(BuybookContext& ctx);

}  // namespace buybook

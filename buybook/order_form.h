#pragma once
// The printed purchase order: the full form (a self-contained order with the vendor and
// shop blocks, remarks, terms and a fixed item area of 25, 46 and 14 + 32 rows) and the
// compact form for preprinted stationery (40 rows a page). Order entry prints the order
// on screen; the P.O. reports print a saved one through the same routine.
#include <array>
#include <string>
#include <vector>

namespace buybook {

struct BuybookContext;
struct Order;

// The lines of a printout, without line ends; a form feed is a line of its own
// holding character 12.
inline constexpr const char* kFormFeed = "\x0C";

// The shop's name and address lines (ConfigLines 5-8) and whether the compact form
// prints them (ConfigLines 4 "Y").
struct ShopHeading {
    std::array<std::string, 4> lines{};
    bool printOnCompactForm = false;
};

// How the full form prints the header fields: filled with "_" to the form's print
// widths (the order on screen), or as they are (a saved order's fields as stored).
enum class HeaderFill { Underscores, AsStored };

std::vector<std::string> FullOrderForm(const Order& order, const ShopHeading& shop,
                                       double runningTotal,
                                       HeaderFill fill = HeaderFill::Underscores);
// The compact form cuts the city of the order header at its last non-blank character.
std::vector<std::string> CompactOrderForm(Order& order, const ShopHeading& shop,
                                          double runningTotal);

// F9: the order on LPT1 in the form the settings choose (I5 1: compact), through the
// frame's printer writes (a printer error asks its retry question).
void PrintOrder(BuybookContext& ctx, Order& order, double runningTotal);
// A saved order (the P.O. reports) in the form the settings choose, its header fields
// printed as stored: blank-padded to their field widths, no "_".
void PrintSavedOrder(BuybookContext& ctx, const Order& order, double runningTotal);

}  // namespace buybook

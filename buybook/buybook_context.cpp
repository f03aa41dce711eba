/*
 * Turns the frame's base context into the purchase-order one by a plain cast, and pads vendor and
 * stock keys and header fields to their widths.
 */
#include "buybook/buybook_context.h"

#include "frame/text/number_text.h"

namespace buybook {

BuybookContext& Buybook(frame::Context& ctx) { return static_cast<BuybookContext&>(ctx); }

std::string PadAccountNumber(std::string_view account) { return frame::PadKey(account, 14); }

std::string PadWithUnderscores(const Order& order, int n, int width) {
    std::string text = order.OrderHeader[n];
    // A text already as long as the width comes back uncut.
    if (static_cast<int>(text.size()) < width) text.append(width - text.size(), '_');
    return text;
}

}  // namespace buybook

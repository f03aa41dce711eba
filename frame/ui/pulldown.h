#pragma once
// The pull-down menu: a bar on row 1 and a framed box of items under the open title,
// driven by keys and the mouse. Modal: returns with a choice or a cancel.
#include <string>

#include "frame/context.h"

namespace frame {

void PrintMenuBar(Context& ctx, const MenuTable& texts, int barColour);
// MenuNumber and ItemNumber in: where to open; out: the choice. MenuKey: "\r" for a
// choice, "\x1b" for a cancel.
void PullDownMenu(Context& ctx, const MenuTable& texts, const MenuStatusTable& status,
                  int& menuNumber, int& itemNumber, std::string& menuKey, int menuAction,
                  const MenuConfig& config);

}  // namespace frame

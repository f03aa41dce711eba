#include "frame/program_menus.h"

#include <stdexcept>

namespace frame {

void SetProgramMenus(ProgramInfo& info, const ProgramMenus& menus) {
    constexpr size_t kItems = 9;
    if (menus.items.size() > kItems || menus.otherFunctions.size() > kItems)
        throw std::logic_error("a menu holds at most nine items");
    info.menuTextData = {};
    info.otherFunctions = {};
    info.menuTextData[0] = {menus.title, " OTHER FUNCTIONS ", " STATUS "};
    for (size_t i = 0; i < menus.items.size(); ++i) info.menuTextData[i + 1][0] = menus.items[i];
    for (size_t i = 0; i < menus.otherFunctions.size(); ++i) {
        info.menuTextData[i + 1][1] = menus.otherFunctions[i].text;
        info.otherFunctions[i + 1] = menus.otherFunctions[i].program;
    }
    info.menuTextData[1][2] = " SYSTEM STATUS ";
    if (info.hasDateAndCalendar) {
        info.menuTextData[2][2] = " CHANGE DATE   ";
        info.menuTextData[3][2] = " CALENDAR      ";
    }
}

}  // namespace frame

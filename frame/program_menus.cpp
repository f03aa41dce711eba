/*
 * Turns a program's menu tables into the fixed grid of menu texts kept in its ProgramInfo.
 * OtherFunctionItems makes the second menu's items from entry names, and SetProgramMenus writes
 * all three menus, one column each, with bar titles in row 0 and items from row 1.
 * InitialiseProgram later copies that grid into the context, so it must be filled before then.
 */
#include "frame/program_menus.h"

#include <stdexcept>
#include <utility>

namespace frame {
namespace {

constexpr size_t kItemWidth = 23;

// The other programs and the item each is offered under.
const std::pair<const char*, const char*> kOtherPrograms[] = {
    {"shopinit", " CHANGE CONFIGURATION  "}, {"margstat", " COST OF GOODS SOLD    "},
    {"buybook", " PURCHASE ORDERS       "},  {"stockpad", " INVENTORY MAINTENANCE "},
    {"listbank", " REPORT PRINTING       "}, {"tillslip", " INVOICE WRITING       "},
    {"dayshut", " DAILY CLOSING         "},  {"ranklist", " SORT LIST REPORTS     "},
};
// Kept without trailing blanks, because the text's length is the lowest position the mark may
// take.
const std::pair<const char*, const char*> kNotOffered[] = {
    {"invoice editing", " INVOICE EDITING"},
    {"vendor database", " VENDOR DATABASE"},
};

}  // namespace

std::vector<OtherFunction> OtherFunctionItems(const std::vector<std::string>& entries, int starAt) {
    std::vector<OtherFunction> items;
    for (const std::string& entry : entries) {
        bool found = false;
        for (const auto& [program, text] : kOtherPrograms)
            if (entry == program) {
                items.push_back({text, program});
                found = true;
            }
        for (const auto& [name, text] : kNotOffered)
            if (entry == name) {
                std::string item = text;
                // Both texts are 16 characters long, so 16 to 22 pass; 15 would overwrite the
                // final letter and 23 would fall outside the item.
                if (starAt < static_cast<int>(item.size()) ||
                    starAt >= static_cast<int>(kItemWidth))
                    throw std::logic_error("the mark of an item not offered is past its text");
                item.resize(kItemWidth, ' ');
                item[static_cast<size_t>(starAt)] = '*';
                items.push_back({item, ""});
                found = true;
            }
        if (!found) throw std::logic_error("no OTHER FUNCTIONS item for " + entry);
    }
    return items;
}

void SetProgramMenus(ProgramInfo& info, const ProgramMenus& menus) {
    constexpr size_t kItems = 9;
    // Checked before anything is cleared, so a refused table leaves info as it was.
    if (menus.items.size() > kItems || menus.otherFunctions.size() > kItems)
        throw std::logic_error("a menu holds at most nine items");
    // The loops below fill only the rows in use, so texts from an earlier call would otherwise
    // remain.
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

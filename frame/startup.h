#pragma once
// Program entry and InitialiseProgram: monitor and menu colours, DATA.SET with its
// defaults, the colour scheme, the opening banner, tables, today's date, file names.
#include <functional>

#include "frame/context.h"

namespace frame {

// Program entry: mouse, monitor type, MenuConfig colours ("/B" forces monochrome).
void ProgramEntry(Context& ctx);
// Reads DATA.SET (53 when missing, 62 when shorter than 47 lines) with the three
// settings groups and their local-trap defaults.
void LoadSystemSettings(Context& ctx);
// Which of the three groups' local traps fell back to their defaults.
struct SettingsTraps {
    bool programSettings = false;
    bool saleTypeNames = false;
    bool deviceSettings = false;
};
void LoadSystemSettings(Context& ctx, SettingsTraps* traps);
// What the colour call takes: foregrounds 0-31 (16 and above blink), backgrounds 0-15.
// A colour string outside that, or too short, gives the scheme's defaults; so does
// one whose normal foreground is its normal background.
constexpr int kHighestForeground = 31;
constexpr int kHighestBackground = 15;
void ApplyColourScheme(Context& ctx);
void ShowOpeningBanner(Context& ctx);
// The common steps of InitialiseProgram up to the password screening.
void InitialiseProgram(Context& ctx);
// The same, with the program's own tables read where the common road reads them.
void InitialiseProgram(Context& ctx, const std::function<void(Context&)>& readProgramTables);

}  // namespace frame

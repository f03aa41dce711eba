#pragma once
// Program entry and InitialiseProgram: monitor and menu colours, DATA.SET with its
// defaults, the colour scheme, the opening banner, tables, today's date, file names.
#include "frame/context.h"

namespace frame {

// Program entry: mouse, monitor type, MenuConfig colours ("/B" forces monochrome).
void ProgramEntry(Context& ctx);
// Reads DATA.SET (53 when missing, 62 when shorter than 47 lines) with the three
// settings groups and their local-trap defaults.
void LoadSystemSettings(Context& ctx);
void ApplyColourScheme(Context& ctx);
void ShowOpeningBanner(Context& ctx);
// The common steps of InitialiseProgram up to the password screening.
void InitialiseProgram(Context& ctx);

}  // namespace frame

#pragma once
// The low-level screen, keyboard-flag and mouse routines over the console's cells.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"

namespace frame {

int DetectMonitor(platform::Console& con);  // 1..11; SHELVIO_MONITOR forces it
struct VideoInfo {
    int mode = 3, page = 0, pageSize = 4096, columns = 80, rows = 25;
};
VideoInfo GetVideoInfo();
void FillAttributes(platform::Console& con, int topRow, int leftColumn, int bottomRow,
                    int rightColumn, int colour);
// Writes at the cursor without moving it; colour 255 keeps the attributes.
void PrintAtCursor(platform::Console& con, std::string_view text, int colour);
void PrintAtCursorMouse(platform::Console& con, std::string_view text, int colour);
// access: 1..3, or minus a monitor type looked up in the access table; other values
// write nothing. colour 255 keeps the attributes.
void PrintColouredAt(platform::Console& con, std::string_view text, int colour, int access, int row,
                     int column);
// Rectangles as one word per cell (character low byte, attribute high byte).
void SaveScreenArea(platform::Console& con, int topRow, int leftColumn, int bottomRow,
                    int rightColumn, std::vector<uint16_t>& area);
void RestoreScreenArea(platform::Console& con, int topRow, int leftColumn, int bottomRow,
                       int rightColumn, const std::vector<uint16_t>& area);
// The same with the mouse pointer hidden meanwhile.
void SaveScreenAreaMouse(platform::Console& con, int topRow, int leftColumn, int bottomRow,
                         int rightColumn, std::vector<uint16_t>& area);
void RestoreScreenAreaMouse(platform::Console& con, int topRow, int leftColumn, int bottomRow,
                            int rightColumn, const std::vector<uint16_t>& area);
int AltKeyState(platform::Console& con);   // -1 while the key being handled carried Alt
int FirstCharCode(std::string_view text);  // -1 for an empty text
int GetDosVersion();                       // 500
int ResetMouse(platform::Console& con);    // -1 with a mouse, 0 without
void ShowMouse(platform::Console& con);
void HideMouse(platform::Console& con);
void GetMouseState(platform::Console& con, int& x, int& y, int& buttons);
void MouseButtonPresses(platform::Console& con, int button, int& status, int& count, int& x,
                        int& y);
void SetMouseWindow(platform::Console& con, int topRow, int leftColumn, int bottomRow,
                    int rightColumn);

}  // namespace frame

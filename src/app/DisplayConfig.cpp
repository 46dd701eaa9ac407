/*
 * Turns display mode requests into messages sent to the game window and stores the sim's mode.
 */
#include "app/DisplayConfig.h"

#include "app/GameFlowMessages.h"
#include "app/log/StaticInit.h"

DisplayConfig gDisplayConfig CALIX_STATIC_INIT(kInitDisplayConfig);

// Device goes into the low 16 bits of lParam and driver into the high 16: device 1, driver 2 gives
// 0x00020001.
void DisplayConfig::EnterMode(int mode, int device, int driver) {
  platform::SendMessage(Window(), GameFlow::kEnterDisplayMode, static_cast<uintptr_t>(mode),
                        static_cast<intptr_t>((static_cast<uint32_t>(device) & 0xffff) | (static_cast<uint32_t>(driver) << 16)));
}

void DisplayConfig::LeaveMode() { platform::SendMessage(Window(), GameFlow::kLeaveDisplayMode); }

void DisplayConfig::SetSimMode(int width, int height, int depth) {
  widths[kSimMode] = width;
  heights[kSimMode] = height;
  depths[kSimMode] = depth;
}


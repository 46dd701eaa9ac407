#pragma once
// The munitions window's grid (client area 1 of window 16000): one row per store, one column per
// hardpoint (hardpoint 1 rightmost), a button where the store fits the hardpoint. A button's
// state shows the count (2 per store, odd while the selected aircraft differ), its images come
// from the table below by the store's kind, the hardpoint's maximum and the column's side.
#include <cstdint>

class C_Window;

// Image IDs of a hardpoint button by state 0..20, the disabled image and the background (the
// state-0 image); `maximum` is what the button's user number 1 takes and `entryMaximum` its user
// number 2 (kind 105 on an external hardpoint counts as one store).
struct HardpointButtonImages {
  static constexpr int kStates = 21;
  int32_t state[kStates] = {};
  int32_t disabled = 0;
  int32_t back = 0;
  int maximum = 0;
  int entryMaximum = 1;
};
HardpointButtonImages HardpointButtonImageSet(int kind, int maximum, int hardpoint, int hardpoints, bool external);

// The grid's column of a hardpoint: the buttons' left edge and the header's centre.
int32_t GridFirstColumn(int hardpoints);
int32_t HardpointButtonX(int hardpoints, int hardpoint);

// Control IDs of the grid's rows and buttons.
inline int32_t StockTextId(int weapon) { return 0x2000000 + weapon; }
inline int32_t CountTextId(int weapon) { return 0x1000000 + weapon; }
inline int32_t HardpointButtonId(int hardpoint, int weapon) { return hardpoint * 65536 + weapon; }

void BuildMunitionsGrid(C_Window* window, int32_t client, bool rescan);

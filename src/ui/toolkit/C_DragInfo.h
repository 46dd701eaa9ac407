#pragma once
// What the handler remembers of a press and of a drag: the hit ID, the mouse and the hit item's
// position at the press, the event, and the window and control pressed.
#include <cstdint>

class C_Base;
class C_Window;

struct C_DragInfo {
  int32_t itemID = 0;
  int32_t mouseX = 0, mouseY = 0;
  int32_t itemX = 0, itemY = 0;
  int32_t event = 0;
  C_Window* window = nullptr;
  C_Base* control = nullptr;

  void Clear() { *this = C_DragInfo{}; }
};

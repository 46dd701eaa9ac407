#include "ui/controls/C_Custom.h"

#include "ui/resources/ToolkitSymbols.h"

C_Custom::C_Custom() {
  SetClassCode(C_CLASS_CUSTOM);
  SetDefaultFlags(kDefaultFlags);
}

void C_Custom::Setup(int32_t id, int16_t type) {
  SetFlags(kDefaultFlags);
  SetID(id);
  SetType(type);
}

int C_Custom::TimerUpdate() {
  if (timer_ != nullptr) timer_(GetID(), C_TYPE_TIMER, this);
  return GetReady() != 0 ? 1 : 0;
}

void C_Custom::Refresh() {
  if (GetReady() == 0 || (GetFlags() & C_BIT_INVISIBLE) != 0) return;
  MarkRectDirty();
  if (refresh_ != nullptr) refresh_(GetID(), C_TYPE_TIMER, this);
}

void C_Custom::Draw(UISurface*, const platform::Rect* clip) {
  if (GetReady() == 0 || (GetFlags() & C_BIT_INVISIBLE) != 0 || clip == nullptr) return;
  // The window hands every pending rect to every control: one elsewhere in the window is no draw
  // and leaves the control ready for the rect over it.
  const int32_t x = GetX(), y = GetY();
  if (x > clip->right || x + GetW() < clip->left || y > clip->bottom || y + GetH() < clip->top) return;
  if ((GetFlags() & C_BIT_TIMER) != 0) SetReady(0);
  if (draw_ != nullptr) draw_(GetID(), C_TYPE_TIMER, this);
}

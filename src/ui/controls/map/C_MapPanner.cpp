/*
 * Turns mouse drags into steps for a callback and paints nothing itself. FindHotSpot claims the
 * point, Drag stores the step and calls the callback, which can read it from the control, and
 * Process passes on events and ends the drag.
 */
#include "ui/controls/map/C_MapPanner.h"

#include "ui/resources/ToolkitSymbols.h"
#include "ui/toolkit/C_DragInfo.h"
#include "ui/toolkit/C_Window.h"

C_MapPanner::C_MapPanner() {
  SetClassCode(kClassCode);
  SetDefaultFlags(kDefaultFlags);
}

C_MapPanner::~C_MapPanner() { C_MapPanner::Cleanup(); }

void C_MapPanner::Setup(int32_t id, int16_t type) {
  SetID(id);
  SetType(type);
  SetFlags(kDefaultFlags);
  SetReady(1);
}

void C_MapPanner::Refresh() {
  if (GetReady() == 0 || !Visible() || GetParent() == nullptr) return;
  GetParent()->SetUpdateRect(GetX(), GetY(), GetX() + GetW() + 1, GetY() + GetH() + 1, GetFlags(), GetClient());
}

void C_MapPanner::Draw(UISurface*, const platform::Rect*) {
  if (GetReady() == 0 || !Visible()) return;
  if (draw_ != nullptr) draw_(GetID(), C_TYPE_NOTHING, this);
}

void C_MapPanner::Cleanup() {
  draw_ = nullptr;
  SetReady(0);
}

int32_t C_MapPanner::FindHotSpot(int32_t x, int32_t y) {
  if (!Visible() || (GetFlags() & C_BIT_ENABLED) == 0 || GetReady() == 0) return 0;
  // Right and bottom edges count as inside: X 10 with W 100 accepts 10 to 110, which is why
  // Refresh adds 1 to its far edges.
  if (x < GetX() || x > GetX() + GetW() || y < GetY() || y > GetY() + GetH()) return 0;
  SetRelXY(x - GetX(), y - GetY());
  return GetID();
}

int C_MapPanner::Process(int32_t, int16_t event) {
  if (GetReady() == 0) return 0;
  if (event == C_TYPE_LMOUSEUP) {
    // Cleared before the callback, so a release reports no movement; dragging_ is cleared only
    // after it, so the callback can still tell a finished drag from a plain click.
    dx_ = dy_ = 0;
    Refresh();
  }
  PlayEventSound(event);
  if (GetCallback() != nullptr) GetCallback()(GetID(), event, this);
  if (event == C_TYPE_LMOUSEUP) dragging_ = 0;
  return 1;
}

void C_MapPanner::GetItemXY(int32_t, int32_t* x, int32_t* y) {
  if (x != nullptr) *x = 0;
  if (y != nullptr) *y = 0;
}

int C_MapPanner::Drag(C_DragInfo* drag, int32_t x, int32_t y, C_Window*) {
  if (!Visible() || drag == nullptr) return 0;
  OwnerLock lock(this);
  dragging_ = 1;
  dx_ = drag->itemX + x - drag->mouseX;
  dy_ = drag->itemY + y - drag->mouseY;
  // Moving the start makes the next step relative to this one: with item 0, a mouse going 100,
  // 110, 115 reports 10 and then 5, not 15.
  drag->mouseX = x;
  drag->mouseY = y;
  if (GetCallback() != nullptr) GetCallback()(GetID(), C_TYPE_MOUSEMOVE, this);
  return 1;
}

// C_MapIcon: the visibility rule, drawing, refreshing, hit tests, hovering and dragging.
#include <algorithm>

#include "ui/controls/map/C_MapIcon.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/toolkit/C_DragInfo.h"
#include "ui/toolkit/C_Window.h"
#include "ui/toolkit/O_Output.h"

// The invisible bit is only set here, never cleared, and it stays on the icon, so Shown() and the
// hit tests that use it skip the contact as well.
bool C_MapIcon::PassesVisibility(MapIconEntry& icon, bool refreshing) {
  const bool unidentified = (icon.Flags & MapIconEntry::kUnidentified) != 0;
  if (!gMapIdentifySwitch && unidentified) {
    icon.Flags |= C_BIT_INVISIBLE;
    // The caller skips RefreshOutputs for an icon that fails, so the place where its image stood
    // must be marked here or the old picture would stay on screen.
    if (refreshing) {
      SetXY(icon.x, icon.y);
      icon.Icon.Refresh();
    }
  }
  // A hidden list still lets unidentified contacts through while the switch is on. With the list
  // invisible and the switch on, an icon with 0x8000 goes on to Shown(), while one without it
  // stops here.
  if (Hidden() && !(gMapIdentifySwitch && unidentified)) return false;
  return icon.Shown();
}

void C_MapIcon::RefreshOutputs(MapIconEntry& icon) {
  // The outputs hold offsets from the icon's position, so the list takes on that position before
  // each icon's outputs are used. Its own X and Y therefore change from icon to icon.
  SetXY(icon.x, icon.y);
  icon.Icon.Refresh();
  if ((GetFlags() & C_BIT_NOLABEL) != 0) return;
  // The name is refreshed even beside numbers, where DrawIcon leaves it out, so the marked area
  // may be larger than what gets painted.
  for (O_Output* label : {icon.LeftNum.get(), icon.RightNum.get(), icon.LowerNum.get(), icon.Label.get(),
                          icon.Marker.get(), icon.Count.get()}) {
    if (label != nullptr) label->Refresh();
  }
}

void C_MapIcon::Refresh() {
  if (GetReady() == 0 || GetParent() == nullptr || icons_ == nullptr) return;
  OwnerLock lock(this);
  ForEachIcon([&](MapIconEntry& icon) {
    if (PassesVisibility(icon, true)) RefreshOutputs(icon);
  });
}

void C_MapIcon::RefreshIcon(MapIconEntry* icon) {
  if (GetReady() == 0 || icon == nullptr || GetParent() == nullptr) return;
  OwnerLock lock(this);
  if (PassesVisibility(*icon, true)) RefreshOutputs(*icon);
}

void C_MapIcon::DrawIcon(MapIconEntry& icon, UISurface* surface, const platform::Rect* clip) {
  SetXY(icon.x, icon.y);
  icon.Icon.Draw(surface, clip);
  if ((GetFlags() & C_BIT_NOLABEL) != 0) return;
  bool numbered = false;
  for (O_Output* label : {icon.LeftNum.get(), icon.RightNum.get(), icon.LowerNum.get()}) {
    if (label == nullptr) continue;
    label->Draw(surface, clip);
    numbered = true;
  }
  // Any one of the three numbers replaces the name; marker and count are drawn either way.
  if (!numbered && icon.Label != nullptr) icon.Label->Draw(surface, clip);
  if (icon.Marker != nullptr) icon.Marker->Draw(surface, clip);
  if (icon.Count != nullptr) icon.Count->Draw(surface, clip);
}

void C_MapIcon::Draw(UISurface* surface, const platform::Rect* clip) {
  if (GetReady() == 0 || GetParent() == nullptr) return;
  if (!gMapIdentifySwitch && Hidden()) return;
  // Reached by a hidden list only while the switch is on: it goes on if it is a team's flight
  // list, or if no test is set.
  if (gMapIdentifySwitch && Hidden() && gMapFlightListTest != nullptr && !gMapFlightListTest(this)) return;
  ForEachIcon([&](MapIconEntry& icon) {
    if (PassesVisibility(icon, false)) DrawIcon(icon, surface, clip);
  });
}

// The last shown icon in table order under the point (the one drawn on top): the first one found
// from the end.
MapIconEntry* C_MapIcon::IconAt(int32_t x, int32_t y) const {
  for (auto icon = order_.rbegin(); icon != order_.rend(); ++icon) {
    if ((*icon)->Shown() && (*icon)->Contains(x, y)) return *icon;
  }
  return nullptr;
}

int32_t C_MapIcon::FindHotSpot(int32_t x, int32_t y) {
  if (GetReady() == 0 || Hidden() || GetParent() == nullptr || (GetFlags() & C_BIT_ENABLED) == 0) return 0;
  // Drag moves the icon remembered here. A miss clears it, but the early return above keeps the
  // earlier hit.
  hit_ = IconAt(x, y);
  if (hit_ == nullptr) return 0;
  SetRelXY(x - GetX(), y - GetY());
  return hit_->ID;
}

int C_MapIcon::MouseOver(int32_t x, int32_t y, C_Base*) {
  if (GetReady() == 0 || Hidden() || GetParent() == nullptr) return 0;
  over_ = IconAt(x, y);
  if (over_ == nullptr) return 0;
  // The control takes the hovered image's rectangle: an icon at x 100 with a real X of -8 and a
  // width of 16 gives X 92, W 16.
  SetXY(over_->x + over_->Icon.GetRealX(), over_->y + over_->Icon.GetRealY());
  SetWH(over_->Icon.GetW(), over_->Icon.GetH());
  return 1;
}

int C_MapIcon::Drag(C_DragInfo* drag, int32_t x, int32_t y, C_Window* window) {
  const uint32_t flags = GetFlags();
  if (drag == nullptr || Hidden() || (flags & C_BIT_ENABLED) == 0 || (flags & C_BIT_DRAGABLE) == 0) return 0;
  if (window == nullptr || window != GetParent()) return 0;
  const platform::Rect* client = window->ClientRect(GetClient());
  if (client == nullptr) return 0;
  if ((flags & C_BIT_ABSOLUTE) == 0) {
    const int32_t rx = x - window->GetX(), ry = y - window->GetY();
    if (rx < client->left || rx > client->right || ry < client->top || ry > client->bottom) return 0;
  }
  if (hit_ == nullptr || (hit_->Flags & C_BIT_DRAGABLE) == 0) return 0;
  OwnerLock lock(this);
  // Marks the old place before the move; the second Refresh marks the new one. Refresh takes the
  // lock again, so its holder must be able to take it twice.
  Refresh();
  const int32_t originX = window->ClientOriginX(GetClient()), originY = window->ClientOriginY(GetClient());
  // The mouse start in drag stays unchanged, so each step counts from the start of the drag: item
  // 100, mouse from 250 to 262 gives 112. With client edges 0 and 400 and origin -50 the allowed
  // range is 50 to 450.
  const int32_t newX = std::clamp(drag->itemX + x - drag->mouseX, client->left - originX, client->right - originX);
  const int32_t newY = std::clamp(drag->itemY + y - drag->mouseY, client->top - originY, client->bottom - originY);
  hit_->x = static_cast<int16_t>(newX);
  hit_->y = static_cast<int16_t>(newY);
  hit_->worldx = static_cast<float>(hit_->x) / GetScale();
  hit_->worldy = static_cast<float>(hit_->y) / GetScale();
  Refresh();
  if (GetCallback() != nullptr) GetCallback()(hit_->ID, C_TYPE_MOUSEMOVE, this);
  return 1;
}

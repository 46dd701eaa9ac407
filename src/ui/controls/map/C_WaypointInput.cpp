// C_Waypoint: drawing, refreshing, hit tests and dragging.
#include <algorithm>

#include "ui/controls/map/C_Waypoint.h"
#include "ui/resources/C_SoundList.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_DragInfo.h"
#include "ui/toolkit/C_Window.h"

// Lines join neighbours in list order, so the order of AddWaypoint calls is the order of the
// route. A hidden item still becomes previous, and the next line starts at its position.
void C_Waypoint::Draw(UISurface* surface, const platform::Rect* clip) {
  if (!Shown() || items_.empty()) return;
  const WaypointItem* previous = items_.front().get();
  for (const auto& entry : items_) {
    const WaypointItem& item = *entry;
    // An item with ID 0 is passed over without becoming previous.
    if (item.ID == 0) continue;
    if (item.Visible()) {
      if ((item.Flags & C_BIT_USELINE) != 0 && &item != previous && item.Group == previous->Group) {
        // LineColor has three entries, while State can be any 16-bit value; state 5 uses colour 2.
        const uint32_t colour = item.LineColor[static_cast<size_t>(std::clamp<int16_t>(item.State, 0, 2))];
        GetParent()->DrawLine(surface, colour, previous->x, previous->y, item.x, item.y, GetFlags(), GetClient(),
                              clip);
      }
      item.Icon->Draw(surface, clip);
    }
    previous = &item;
  }
}

void C_Waypoint::Refresh() {
  if (!Shown()) return;
  // Starts inside out so that the first visible icon sets the edges. Lines between visible items
  // run from centre to centre and so stay inside the box around their icons.
  platform::Rect box{5000, 5000, 0, 0};
  for (const auto& item : items_) {
    if (!item->Visible()) continue;
    const C_Button& icon = *item->Icon;
    box.left = std::min(box.left, icon.GetX());
    box.top = std::min(box.top, icon.GetY());
    box.right = std::max(box.right, icon.GetX() + icon.GetW());
    box.bottom = std::max(box.bottom, icon.GetY() + icon.GetH());
  }
  C_Window* window = GetParent();
  // The area of the last refresh is invalidated as well, otherwise a moved icon would leave its
  // old picture behind.
  window->SetUpdateRect(lastRect_.left, lastRect_.top, lastRect_.right, lastRect_.bottom, GetFlags(), GetClient());
  window->SetUpdateRect(box.left, box.top, box.right, box.bottom, GetFlags(), GetClient());
  lastRect_ = box;
}

int32_t C_Waypoint::FindHotSpot(int32_t x, int32_t y) {
  last_ = nullptr;
  for (const auto& item : items_) {
    if (!item->Visible() || (item->Flags & C_BIT_ENABLED) == 0) continue;
    // There is no early exit: where icons overlap, the last one in the list wins, which is also
    // the one drawn on top. Drag and Process then work on last_, so a miss leaves them without an
    // item.
    if (item->Icon->FindHotSpot(x, y) != 0) last_ = item.get();
  }
  if (last_ == nullptr) return 0;
  SetRelXY(x - GetX(), y - GetY());
  return last_->ID;
}

int C_Waypoint::MouseOver(int32_t x, int32_t y, C_Base* previous) {
  for (const auto& item : items_) {
    if (!item->Visible() || (item->Flags & C_BIT_ENABLED) == 0) continue;
    // Stops at the first hit in list order and leaves last_ alone, unlike FindHotSpot.
    if (item->Icon->MouseOver(x, y, previous) != 0) return 1;
  }
  return 0;
}

int C_Waypoint::Process(int32_t id, int16_t event) {
  PlayEventSound(event);
  if (GetCallback() != nullptr) GetCallback()(id, event, this);
  // last_ is read after the callback, so an item erased there through the control's own methods is
  // not touched.
  return last_ != nullptr ? last_->Icon->Process(id, event) : 0;
}

// Drag has already stored the final position, so ending the drag only clears the mark.
int C_Waypoint::Drop(C_DragInfo*, int32_t, int32_t, C_Window*) {
  dragging_ = 0;
  return 0;
}

int C_Waypoint::Drag(C_DragInfo* drag, int32_t pointerX, int32_t pointerY, C_Window* window) {
  const uint32_t flags = GetFlags();
  if (drag == nullptr || (flags & C_BIT_INVISIBLE) != 0 || (flags & C_BIT_ENABLED) == 0 ||
      (flags & C_BIT_DRAGABLE) == 0 || window == nullptr || window != GetParent()) {
    return 0;
  }
  const int32_t px = static_cast<uint16_t>(pointerX), py = static_cast<uint16_t>(pointerY);
  const platform::Rect* client = window->ClientRect(GetClient());
  if (client == nullptr) return 0;
  if ((flags & C_BIT_ABSOLUTE) == 0) {
    const int32_t rx = px - window->GetX(), ry = py - window->GetY();
    if (rx < client->left || rx > client->right || ry < client->top || ry > client->bottom) return 0;
  }
  if (last_ == nullptr || (last_->Flags & C_BIT_DRAGABLE) == 0) return 0;
  C_WindowLock lock(window);
  dragging_ = 1;
  WaypointItem& item = *last_;
  const int16_t type = GetType();
  const bool alongX = type == C_TYPE_DRAGXY || type == C_TYPE_DRAGX;
  const bool alongY = type == C_TYPE_DRAGXY || type == C_TYPE_DRAGY;
  // The position is the drag's item position plus the pointer's distance from its mouse position:
  // item 100, mouse 310 and pointer 325 give 115. An axis the type does not allow keeps its
  // current value.
  const int32_t wantedX = alongX ? drag->itemX + px - drag->mouseX : item.x;
  const int32_t wantedY = alongY ? drag->itemY + py - drag->mouseY : item.y;
  const int32_t originX = window->ClientOriginX(GetClient()), originY = window->ClientOriginY(GetClient());
  // The client rectangle is in window coordinates and items count from the client's origin, so the
  // origin is taken off. Left 50, right 450 and origin 50 allow columns 0 to 400 for the item's
  // centre.
  item.x = static_cast<int16_t>(std::clamp(wantedX, client->left - originX, client->right - originX));
  item.y = static_cast<int16_t>(std::clamp(wantedY, client->top - originY, client->bottom - originY));
  // Must come before the leg labels, which are computed from world positions.
  WorldFromScreen(item);
  PlaceIcon(item);
  if ((item.ID & WaypointItem::kNotRoutePoint) == 0) UpdateLegLabels(item);
  window->RefreshClient(GetClient());
  // The lock is held until the function returns, so the callback runs under it.
  if (GetCallback() != nullptr) GetCallback()(item.ID, C_TYPE_MOUSEMOVE, this);
  return 1;
}

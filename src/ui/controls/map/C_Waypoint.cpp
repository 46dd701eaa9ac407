/*
 * Keeps a list of map or profile items, each with a world position, a derived 16-bit screen
 * position and an owned icon button. A change of position, scale or profile rectangle runs from
 * world to screen and ends in PlaceIcon, while dragging runs the other way through
 * WorldFromScreen. Callers address items by ID, which FindID resolves with a linear search. The
 * raw pointer last_ may name an item in the list, so code that frees items has to clear it. Setup
 * comes before AddWaypoint, because new icons take over the control's flags, client and parent
 * window.
 */
#include "ui/controls/map/C_Waypoint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_Window.h"

namespace {

constexpr double kLogRows = 86.559;          // rows per unit of ln(1 + altitude / 10000 ft)
constexpr double kRowsPerLog = 0.011552813;  // its inverse
constexpr double kFeetToMiles = 0.0001646;

// The clamp comes before the casts because converting a double outside the integer's range is
// undefined. A far-off point such as 40000.7 ends at 32767 instead of wrapping to the other side.
int16_t Clamp16(double value) {
  return static_cast<int16_t>(static_cast<int32_t>(std::clamp(std::trunc(value), -32768.0, 32767.0)));
}

}  // namespace

WaypointItem::WaypointItem() = default;
WaypointItem::~WaypointItem() = default;

C_Waypoint::C_Waypoint() {
  SetClassCode(kClassCode);
  SetDefaultFlags(kDefaultFlags);
}

C_Waypoint::~C_Waypoint() {
  for (auto& item : items_) item->Icon->Cleanup();
}

// kDefaultFlags has no C_BIT_DRAGABLE, so Drag returns 0 until the control is given that bit.
// Shown also needs the ready mark set here before anything is drawn.
void C_Waypoint::Setup(int32_t id, int16_t type) {
  SetID(id);
  SetType(type);
  SetFlags(kDefaultFlags);
  SetReady(1);
}

// ---- Placement ----

int16_t C_Waypoint::ScreenY(float worldY) const {
  switch (scaleType_) {
    case kLogAltitude:
      // The min keeps the logarithm's argument at 1 or more. With yBase_ 200 and worldY -10000
      // this is 200 - ln(2) x 86.559 = 140.002, so row 140; the linear scale below gives 200 - 100
      // = row 100.
      return Clamp16(yBase_ - std::log(1.0 - std::min(worldY, 0.0f) * 0.0001) * kLogRows);
    case kLinearAltitude: return Clamp16(static_cast<double>(worldY) * 0.01 + yBase_);
    default: return Clamp16(static_cast<double>(worldY * scale_));
  }
}

// The item's x and y are its centre, the icon's its top left corner. The halves are whole numbers:
// an icon 15 wide starts 7 columns left of x.
void C_Waypoint::PlaceIcon(WaypointItem& item) const {
  item.Icon->SetXY(item.x - item.Icon->GetW() / 2, item.y - item.Icon->GetH() / 2);
}

void C_Waypoint::Place(WaypointItem& item) const {
  item.x = Clamp16(static_cast<double>(item.worldx * scale_));
  item.y = ScreenY(item.worldy);
  PlaceIcon(item);
}

// Uses the map formula for y whatever scaleType_ says, unlike Place, which asks ScreenY.
void C_Waypoint::PlaceOnMap(WaypointItem& item) const {
  item.x = Clamp16(static_cast<double>(item.worldx * scale_));
  item.y = Clamp16(static_cast<double>(item.worldy * scale_));
  PlaceIcon(item);
}

// Inverse of the placing formulas, to be called once x and y are final. The profile cases leave
// worldx alone and hold worldy at 0 or below, so an item dragged under the base row gets altitude
// 0. Row 140 over a base of 200 gives about -10000.4 on the log scale, since the row was
// truncated.
void C_Waypoint::WorldFromScreen(WaypointItem& item) const {
  switch (scaleType_) {
    case kLogAltitude:
      item.worldy = std::min(static_cast<float>((std::exp((yBase_ - item.y) * kRowsPerLog) - 1.0) * -10000.0), 0.0f);
      break;
    case kLinearAltitude: item.worldy = std::min(-((yBase_ - item.y) * 100.0f), 0.0f); break;
    default:
      // scale_ starts at 1 and SetScaleFactor refuses 0 or less, so this cannot divide by zero.
      // The result is as coarse as a pixel: at scale 0.01 one column is 100 world units.
      item.worldx = static_cast<float>(item.x) / scale_;
      item.worldy = static_cast<float>(item.y) / scale_;
      break;
  }
}

// ---- Items ----

WaypointItem* C_Waypoint::AddWaypoint(int32_t id, int16_t type, int32_t image0, int32_t image1, int32_t image2,
                                      float worldX, float worldY, int32_t dragable) {
  auto item = std::make_unique<WaypointItem>();
  item->ID = id;
  item->Type = type;
  item->Dragable = dragable;
  item->worldx = worldX;
  item->worldy = worldY;
  // Only the low 16 bits count: 0x10000 makes an item that cannot be dragged, though Dragable
  // keeps the full value.
  const bool draggable = (dragable & 0xFFFF) != 0;
  item->Flags = C_BIT_ENABLED | (draggable ? C_BIT_DRAGABLE : 0u);
  item->Icon = std::make_unique<C_Button>();
  C_Button& icon = *item->Icon;
  icon.Setup(id, C_TYPE_CUSTOM, 0, 0);
  icon.SetImageID(0, image0);
  icon.SetImageID(1, image1);
  icon.SetImageID(2, image2);
  icon.SetFlags(draggable ? GetFlags() | C_BIT_DRAGABLE : GetFlags() & ~C_BIT_DRAGABLE);
  icon.SetClient(GetClient());
  icon.SetParentWindow(GetParent());
  // Has to follow the icon's creation and images, because PlaceIcon reads the icon's width and
  // height.
  Place(*item);
  items_.push_back(std::move(item));
  // The list holds pointers, so the returned item stays where it is when the vector grows; it is
  // valid until the item is erased.
  return items_.back().get();
}

// Call it before the item is freed, so that Drag and Process do not follow a dangling last_.
void C_Waypoint::Forget(const WaypointItem* item) {
  if (last_ == item) last_ = nullptr;
}

void C_Waypoint::EraseWaypointList() {
  // Without a parent window the list is left as it is, which is why Cleanup has its own loop for
  // that case.
  if (items_.empty() || GetParent() == nullptr) return;
  for (auto& item : items_) item->Icon->Cleanup();
  items_.clear();
  last_ = nullptr;
}

void C_Waypoint::EraseWaypointGroup(int32_t group) {
  if (items_.empty() || GetParent() == nullptr) return;
  // The predicate also does the clean-up; it runs once per item, before the matching ones are
  // destroyed.
  std::erase_if(items_, [&](const std::unique_ptr<WaypointItem>& item) {
    if (item->Group != group) return false;
    Forget(item.get());
    item->Icon->Cleanup();
    return true;
  });
}

void C_Waypoint::SetGroupState(int32_t group, int16_t state) {
  for (auto& item : items_) {
    if (item->Group != group) continue;
    // The state is stored twice: Draw picks the line colour from the item's copy, and the button
    // keeps its own.
    item->State = state;
    item->Icon->SetState(state);
  }
}

void C_Waypoint::SetScaleFactor(float scale) {
  if (scale <= 0.0f || scale == scale_ || scaleType_ != kMapScale) return;
  scale_ = scale;
  for (auto& item : items_) Place(*item);
}

// Only y is worked out again, as the formula for x is the same under every scale type.
void C_Waypoint::SetScaleType(int16_t type) {
  scaleType_ = type;
  if (type != kLogAltitude && type != kLinearAltitude) return;
  for (auto& item : items_) {
    item->y = ScreenY(item->worldy);
    PlaceIcon(*item);
  }
}

void C_Waypoint::SetWaypointProfileRect(float left, float top, float right, float bottom) {
  profileRect_ = {left, top, right, bottom};
  yBase_ = bottom;
  // Passing the current type back in places the items against the new base row, so yBase_ must be
  // set first.
  SetScaleType(scaleType_);
}

// With duplicate IDs the first item added wins, and later ones cannot be reached by ID.
WaypointItem* C_Waypoint::FindID(int32_t id) const {
  for (const auto& item : items_) {
    if (item->ID == id) return item.get();
  }
  return nullptr;
}

int C_Waypoint::SetWPPos(int32_t id, float worldX, float worldY) {
  WaypointItem* item = FindID(id);
  if (item == nullptr || (item->worldx == worldX && item->worldy == worldY)) return 0;
  const int16_t oldX = item->x, oldY = item->y;
  item->worldx = worldX;
  item->worldy = worldY;
  PlaceOnMap(*item);
  if ((item->ID & WaypointItem::kNotRoutePoint) == 0) UpdateLegLabels(*item);
  // A move smaller than a pixel updates the world position but returns 0: at scale 0.01, worldX
  // from 1000 to 1050 stays in column 10.
  return (item->x != oldX || item->y != oldY) && item->Visible() ? 1 : 0;
}

void C_Waypoint::UpdateLegLabel(const WaypointItem* from, const WaypointItem* to, int32_t labelID) {
  WaypointItem* label = FindID(labelID);
  // The first and last points of a route lack one neighbour, so that leg is skipped here.
  if (from == nullptr || to == nullptr || label == nullptr) return;
  label->worldx = from->worldx + (to->worldx - from->worldx) * 0.5f;
  label->worldy = from->worldy + (to->worldy - from->worldy) * 0.5f;
  PlaceOnMap(*label);
  const double dx = to->worldx - from->worldx, dy = to->worldy - from->worldy;
  char text[32];
  // Legs of 30000 and 40000 ft give 50000 x 0.0001646 = 8.23, shown as "8.2" padded to six
  // characters.
  std::snprintf(text, sizeof text, "%6.1f", std::sqrt(dx * dx + dy * dy) * kFeetToMiles);
  SetLabel(labelID, text);
}

// Moving point 5 changes the leg from 4, whose label is 5 + kLabelBit, and the leg to 6, whose
// label is 6 + kLabelBit.
void C_Waypoint::UpdateLegLabels(const WaypointItem& point) {
  const int32_t n = point.ID;
  UpdateLegLabel(FindID(n - 1), &point, n + WaypointItem::kLabelBit);
  UpdateLegLabel(&point, FindID(n + 1), n + 1 + WaypointItem::kLabelBit);
}

// The button keeps the string table's own copy of the text, released when it is replaced.
void C_Waypoint::SetLabel(int32_t id, const char* text) {
  if (WaypointItem* item = FindID(id)) item->Icon->SetAllLabel(text);
}

void C_Waypoint::SetLabelColor(int32_t id, uint32_t c0, uint32_t c1, uint32_t c2) {
  WaypointItem* item = FindID(id);
  if (item == nullptr) return;
  item->Icon->SetLabelColor(0, c0);
  item->Icon->SetLabelColor(1, c1);
  item->Icon->SetLabelColor(2, c2);
}

void C_Waypoint::SetLineColor(int32_t id, uint32_t c0, uint32_t c1, uint32_t c2) {
  if (WaypointItem* item = FindID(id)) item->LineColor = {c0, c1, c2};
}

void C_Waypoint::SetTextOffset(int32_t id, int32_t dx, int32_t dy) {
  WaypointItem* item = FindID(id);
  if (item == nullptr) return;
  for (int16_t state = 0; state < 3; ++state) item->Icon->SetTextOffset(state, dx, dy);
  item->Icon->RefreshLabels();
}

void C_Waypoint::SetGroup(int32_t id, int32_t group) {
  if (WaypointItem* item = FindID(id)) item->Group = group;
}

void C_Waypoint::SetState(int32_t id, int16_t state) {
  WaypointItem* item = FindID(id);
  if (item == nullptr) return;
  item->State = state;
  item->Icon->SetState(state);
}

// An unknown ID leaves both outputs untouched, so callers should set them beforehand.
void C_Waypoint::GetItemXY(int32_t id, int32_t* x, int32_t* y) {
  const WaypointItem* item = FindID(id);
  if (item == nullptr) return;
  if (x != nullptr) *x = item->x;
  if (y != nullptr) *y = item->y;
}

void C_Waypoint::SetParent(C_Window* window) {
  for (auto& item : items_) {
    item->Icon->SetParentWindow(window);
    item->Icon->SetParent(window);
  }
}

void C_Waypoint::Cleanup() {
  if (!items_.empty()) EraseWaypointList();
  for (auto& item : items_) item->Icon->Cleanup();
  items_.clear();
  last_ = nullptr;
}

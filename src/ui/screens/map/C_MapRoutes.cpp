// The current entity's route (map and altitude profile) and every team's routes.
//
// Lock order: the map window's lock, then "campCritical" (the toolkit's lock before the
// campaign's, as everywhere): the route walks read waypoints the campaign thread changes.
#include <atomic>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "app/NamedCriticalSection.h"
#include "app/log/LogFile.h"
#include "campaign/Campaign.h"
#include "campaign/core/CampaignSimHooks.h"
#include "campaign/entities/CampOrderedList.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/FrontLine.h"
#include "campaign/map/WayPoint.h"
#include "ui/controls/CompositeRows.h"
#include "campaign/units/base/Unit.h"
#include "ui/controls/map/C_Waypoint.h"
#include "ui/screens/map/C_Map.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/entities/GameThreads.h"
#include "vu/core/VuDatabase.h"

// SetCurrentEntity writes this together with currentEntity_, even when the id is null or finds no
// unit.
VU_ID gCurrentMapEntity{};

namespace {

constexpr float kNauticalMilesPerFoot = 0.0001646f;
constexpr int32_t kLegLabelBit = WaypointItem::kLabelBit, kMarkerBit = WaypointItem::kMarkerBit;
constexpr uint8_t kLandingAction = 7, kTakeoffAction = 1, kStrikeAction = 4;
constexpr int32_t kLandingText = 200, kAfterLandingText = 202;
// Waypoint display of a unit on its team's route layer: a battalion or brigade commanded by a
// player. Nothing sets the bit on a flight (for flights it would mean nothing else either), so a
// flight's route shows whenever a screen asks for it: the current entity, the flight list's
// flights, a package's toggle.
constexpr uint32_t kWaypointDisplay = 0x10;

bool WaypointDisplay(UnitClass& unit) { return unit.IsFlight() || (unit.GetUnitFlags() & kWaypointDisplay) != 0; }
constexpr uint32_t kGreyed = 153;

// Gives an empty string when the table is not loaded or has no such text, so the result can go
// straight into a %s.
const char* Text(int32_t id) {
  const char* text = gStringTable != nullptr ? gStringTable->GetString(id) : nullptr;
  return text != nullptr ? text : "";
}

// Images (normal, selected, third state) by waypoint flags from the first of three triples.
struct Images {
  int32_t normal, selected, third;
};
// Bit 1 wins over bit 8, and a point with neither takes the last triple. With first = 10501 and
// flags = 8 the base is 10504, giving 10504, 10505 and 10506.
Images ImagesFor(uint32_t flags, int32_t first) {
  const int32_t base = (flags & 1) != 0 ? first : (flags & 8) != 0 ? first + 3 : first + 6;
  return {base, base + 1, base + 2};
}

// The window's lock when there is a window.
class WindowHold {
 public:
  // A null window leaves lock_ null, and the destructor then has nothing to release. Otherwise the
  // lock is held until the end of the scope, early returns included.
  explicit WindowHold(C_Window* window) : lock_(window != nullptr ? window->EnterCritical() : nullptr) {}
  ~WindowHold() {
    if (lock_ != nullptr) C_Window::LeaveCritical(lock_);
  }
  // Not copyable: a copy would leave the same lock a second time.
  WindowHold(const WindowHold&) = delete;
  WindowHold& operator=(const WindowHold&) = delete;

 private:
  NamedCriticalSection* lock_;
};

// Takes both locks in the file's order: the member initializer enters the window's lock before the
// constructor body enters campCritical. The destructor releases them in reverse. With no window
// only campCritical is held.
class WindowThenCampaign {
 public:
  explicit WindowThenCampaign(C_Window* window) : window_(window != nullptr ? window->EnterCritical() : nullptr) {
    EnterNamedCriticalSection(campCritical);
  }
  ~WindowThenCampaign() {
    LeaveNamedCriticalSection(campCritical);
    if (window_ != nullptr) C_Window::LeaveCritical(window_);
  }
  WindowThenCampaign(const WindowThenCampaign&) = delete;
  WindowThenCampaign& operator=(const WindowThenCampaign&) = delete;

 private:
  NamedCriticalSection* window_;
};

}  // namespace

// GetLocation fills north before east, while the map wants x as east and y counted down from the
// top edge. On a map 1000 feet high, a point at north 200 and east 300 becomes x 300, y 800.
void C_Map::GetMapPosition(WayPointClass& waypoint, float* x, float* y) const {
  float north = 0.0f, east = 0.0f, z = 0.0f;
  waypoint.GetLocation(&north, &east, &z);
  *x = east;
  *y = heightFeet_ - north;
}

// Returns 1 only when a unit was found and its route built. A null id, or one that finds no unit,
// still clears the old route and returns 0.
int C_Map::SetCurrentEntity(VU_ID id) {
  // While the user drags a point of either list nothing may change, since erasing the list would
  // remove the item being dragged. The caller gets 0 and the old entity stays.
  if ((current_ != nullptr && current_->IsDragging() != 0) || (profile_ != nullptr && profile_->IsDragging() != 0)) {
    return 0;
  }
  int shown = 0;
  {
    WindowThenCampaign lock(window_);
    if (current_ != nullptr) current_->EraseWaypointList();
    if (profile_ != nullptr) profile_->EraseWaypointList();
    // The bounds start afresh here because WalkRoute only widens them; the old route's extent
    // would otherwise carry over into the new one.
    bounds_ = {-1, -1, -1, -1};
    currentEntity_ = id;
    gCurrentMapEntity = id;
    if (id != VU_ID{}) {
      auto* entity = dynamic_cast<UnitClass*>(vuDatabase != nullptr ? vuDatabase->Find(id) : nullptr);
      if (entity != nullptr && entity->IsUnit()) {
        ShowCurrentWaypoints(entity);
        dirty_ |= kDirtyRefresh;
        shown = 1;
      }
    }
  }
  // The refreshes come after the block, when both locks have been released.
  if (current_ != nullptr) current_->Refresh();
  if (profile_ != nullptr) profile_->Refresh();
  return shown;
}

void C_Map::ClearCurrentEntity() {
  if (current_ != nullptr) {
    current_->Refresh();
    current_->EraseWaypointList();
  }
  if (profile_ != nullptr) {
    profile_->Refresh();
    profile_->EraseWaypointList();
  }
  if (drawList_ != nullptr) {
    drawList_->Cleanup();
    drawList_->Setup(kDrawListID, 0);
  }
  currentEntity_ = VU_ID{};
}

void C_Map::CheckCurrentEntity() {
  // Without a database no entity can be looked up, so that counts as the entity being gone.
  if (currentEntity_ != VU_ID{} && (vuDatabase == nullptr || vuDatabase->Find(currentEntity_) == nullptr)) {
    ClearCurrentEntity();
  }
}

// A flight shows its whole route. Other units start one point before the current one, so the leg
// under way has both its ends; with no previous point they start at the current one, and with no
// current one at the first. A battalion heading for its third point is shown from the second, and
// that point is then number 1.
WayPointClass* C_Map::FirstShownWaypoint(UnitClass& unit) {
  if (unit.IsFlight()) return unit.GetFirstUnitWP();
  WayPointClass* current = unit.GetCurrentUnitWP();
  if (current != nullptr && current->GetPrevWP() != nullptr) return current->GetPrevWP();
  return current != nullptr ? current : unit.GetFirstUnitWP();
}

// Works in two passes: the first sets markers and bounds and counts the points, the second adds
// the points and needs that count to space the profile. Item keys are the unit's camp ID times 256
// plus the point's number from 1, so unit 3 has points 769, 770 and so on. The key range leaves
// room for 255 points per unit. SelectWaypoint and RemoveTeamWaypoints compute the same keys and
// must change with this.
void C_Map::WalkRoute(UnitClass& unit, C_Waypoint& route, C_Waypoint* profile, int32_t firstImage, bool dragable) {
  const bool flight = unit.IsFlight();
  WayPointClass* first = FirstShownWaypoint(unit);
  WayPointClass* current = unit.GetCurrentUnitWP();
  const int32_t base = static_cast<int32_t>(unit.GetCampID()) * 256;
  // Markers and the bounds of the route. Markers and leg labels are kept apart from the points
  // (a line joins a point to the item before it in its group).
  int count = 0;
  int n = 1;
  for (WayPointClass* wp = first; wp != nullptr; wp = wp->GetNextWP(), ++n) {
    float x = 0.0f, y = 0.0f;
    GetMapPosition(*wp, &x, &y);
    // The bounds are world feet (x north, y east), as the zoom to the route reads them.
    WidenBounds(static_cast<int32_t>(heightFeet_ - y), static_cast<int32_t>(x));
    // Flag bit 1 decides first, so a takeoff or landing point that carries it gets 10519, not
    // 10520. Zero means no marker.
    const int32_t marker = (wp->GetWPFlags() & 1) != 0 ? 10519
                           : (wp->GetWPAction() == kTakeoffAction || wp->GetWPAction() == kLandingAction) ? 10520
                                                                                                           : 0;
    if (marker != 0 && route.AddWaypoint(base + n + kMarkerBit, 0, marker, marker, marker, x, y, 0) != nullptr) {
      route.SetGroup(base + n + kMarkerBit, base + kMarkerBit);
    }
    ++count;
  }
  // The points, numbered up to the landing.
  struct Leg {
    int32_t key;
    float x, y;
    std::string miles;
  };
  std::vector<Leg> legs;
  // beforeCurrent marks the points a flight has already passed. It starts false for other units,
  // and when the current point is the first or is missing.
  bool numbering = true, beforeCurrent = flight && current != nullptr && current != first;
  bool havePrevious = false;
  float previousX = 0.0f, previousY = 0.0f;
  n = 1;
  for (WayPointClass* wp = first; wp != nullptr; wp = wp->GetNextWP(), ++n) {
    // Cleared before the state is chosen, so the current point itself is not counted as passed.
    if (wp == current) beforeCurrent = false;
    float x = 0.0f, y = 0.0f;
    GetMapPosition(*wp, &x, &y);
    const Images images = ImagesFor(wp->GetWPFlags(), firstImage);
    const int32_t key = base + n;
    // Kept from before the label step, which ends the numbering at the landing: the leg into the
    // landing must still get its distance, and the legs after it none.
    const bool wasNumbering = numbering;
    char label[32] = "";
    // The landing still gets its number, and numbering stops after it. With the landing fourth,
    // the labels run 1 to 4; later points stay blank unless they are another landing or a strike,
    // which get a text.
    if (numbering) {
      std::snprintf(label, sizeof label, "%1d", n);
      if (wp->GetWPAction() == kLandingAction) numbering = false;
    } else if (wp->GetWPAction() == kLandingAction) {
      std::snprintf(label, sizeof label, "%s", Text(kLandingText));
    } else if (wp->GetWPAction() == kStrikeAction) {
      std::snprintf(label, sizeof label, "%s", Text(kAfterLandingText));
    }
    if (WaypointItem* item = route.AddWaypoint(key, 0, images.normal, images.selected, images.third, x, y,
                                               dragable ? 1 : 0);
        item != nullptr) {
      item->Flags |= C_BIT_USELINE;
      route.SetGroup(key, base);
      route.SetLabel(key, label);
      route.SetTextOffset(key, 0, -15);
      // State 1 is the current point, 2 a point the flight has passed, 0 any other.
      route.SetState(key, static_cast<int16_t>(wp == current ? 1 : beforeCurrent ? 2 : 0));
    }
    // The label sits at the middle of the leg. Offsets of 30000 and 40000 feet make 50000 feet,
    // times 0.0001646 is 8.23, shown as 8.2.
    if (flight && wasNumbering && havePrevious) {
      const float dx = x - previousX, dy = y - previousY;
      char miles[32];
      std::snprintf(miles, sizeof miles, "%1.1f", std::sqrt(dx * dx + dy * dy) * kNauticalMilesPerFoot);
      // Collected here and added after the loop, so that the labels don't come between the points.
      legs.push_back({key + kLegLabelBit, (x + previousX) / 2, (y + previousY) / 2, miles});
    }
    // Points left without a label are not put in the profile, so code that looks up a key there
    // must expect to find nothing.
    if (profile != nullptr && label[0] != '\0') {
      // Points are spaced evenly by number, not by distance. With 5 points the third is at 650 / 5
      // * 2 + 60 = 320. The count can't be zero here, as the first pass walked the same points.
      const float px = 650.0f / static_cast<float>(count) * static_cast<float>(n - 1) + 60.0f;
      // Takeoff and landing can't be dragged in the profile; the altitude of the other points can.
      const bool fixed = wp->GetWPAction() == kTakeoffAction || wp->GetWPAction() == kLandingAction;
      if (profile->AddWaypoint(key, 0, images.normal, images.selected, images.third, px,
                               -static_cast<float>(wp->GetWPAltitude()), fixed ? 0 : 1) != nullptr) {
        profile->SetLabel(key, label);
      }
    }
    havePrevious = true;
    previousX = x;
    previousY = y;
  }
  // Only flights have entries in legs. Outside the campaign editor, all of a flight's distances
  // turn grey once its current point is no longer the first.
  const bool greyed = !TheCampaign.HasFlags(CampFlag::teEdit) && current != first;
  for (const Leg& leg : legs) {
    if (route.AddWaypoint(leg.key, 0, 10521, 10522, 10521, leg.x, leg.y, 0) == nullptr) continue;
    route.SetGroup(leg.key, base + kLegLabelBit);
    route.SetLabel(leg.key, leg.miles.c_str());
    if (greyed) route.SetLabelColor(leg.key, kGreyed, kGreyed, kGreyed);
  }
}

void C_Map::ShowCurrentWaypoints(UnitClass* unit) {
  if (unit == nullptr || current_ == nullptr) return;
  const bool flight = unit->IsFlight();
  const int32_t menu = flight ? 18198 : 0;
  current_->SetMenu(menu);
  if (profile_ != nullptr) profile_->SetMenu(menu);
  // A route can be dragged in the campaign editor, for any unit that is not a flight, and for a
  // flight still on its first point.
  const bool dragable = TheCampaign.HasFlags(CampFlag::teEdit) || FirstShownWaypoint(*unit) == unit->GetCurrentUnitWP() || !flight;
  for (C_Waypoint* route : {current_.get(), profile_.get()}) {
    if (route == nullptr) continue;
    dragable ? route->SetFlagBitOn(C_BIT_DRAGABLE) : route->SetFlagBitOff(C_BIT_DRAGABLE);
  }
  WalkRoute(*unit, *current_, flight ? profile_.get() : nullptr, 10501, dragable);
  int n = 1;
  for (WayPointClass* wp = FirstShownWaypoint(*unit); wp != nullptr; wp = wp->GetNextWP(), ++n) {
    LogPrint(LogCat::gui, LogLevel::debug, "Route of unit %d on map: point %d at %d, %d\n", unit->GetCampID(), n,
             wp->GetWPX(), wp->GetWPY());
  }
}

void C_Map::BuildTeamWaypoints(C_Waypoint* route, UnitClass* unit) {
  if (route == nullptr || unit == nullptr || !WaypointDisplay(*unit)) return;
  WalkRoute(*unit, *route, nullptr, 10510, false);
  const int32_t base = static_cast<int32_t>(unit->GetCampID()) * 256;
  const uint32_t normal = SpecialSquadronMode ? 0x999999 : 0xC0C0C0, selected = SpecialSquadronMode ? 0xFFFFFF : 0xC0C0FF;
  for (const auto& item : route->Items()) {
    // The layer holds other units' routes too, and this unit's markers and leg labels, whose keys
    // are raised by their bits. Only the points proper are recoloured, so grey distances stay
    // grey.
    if (item->ID < base || item->ID >= base + 256) continue;
    route->SetLabelColor(item->ID, normal, selected, normal);
    route->SetLineColor(item->ID, normal, selected, normal);
  }
}

// Erases the three groups WalkRoute makes for a unit: points, markers and leg labels. The base is
// the camp ID times 256.
void C_Map::RemoveTeamWaypoints(int team, int32_t base) {
  if (team < 0 || team >= kTeams || teams_[team].waypoints == nullptr) return;
  for (int32_t group : {base, base + kMarkerBit, base + kLegLabelBit}) teams_[team].waypoints->EraseWaypointGroup(group);
}

int C_Map::RefreshTeamWaypoints(VU_ID id) {
  if (id == VU_ID{} || vuDatabase == nullptr) return 0;
  auto* unit = dynamic_cast<UnitClass*>(vuDatabase->Find(id));
  if (unit == nullptr) return 0;
  const int team = unit->GetTeam();
  if (team < 0 || team >= kTeams || teams_[team].waypoints == nullptr) return 0;
  {
    WindowThenCampaign lock(window_);
    // The old items go first because the new ones reuse their keys. Both steps run under one hold
    // of the locks. A unit whose display bit is now off simply loses its route, and the result is
    // still 1.
    RemoveTeamWaypoints(team, static_cast<int32_t>(unit->GetCampID()) * 256);
    BuildTeamWaypoints(teams_[team].waypoints.get(), unit);
  }
  teams_[team].waypoints->Refresh();
  return 1;
}

namespace {

// Carries the request from RequestFrontLine to TakeFrontLineRequest; atomic because the two may
// run on different threads.
std::atomic<bool> gFrontLineStale{false};

}  // namespace

void RequestFrontLine() {
  // Set before the map is marked dirty, so an update started by that mark already finds the
  // request. With no map open the request stays pending.
  gFrontLineStale = true;
  if (C_Map* map = gMapMgr; map != nullptr) map->SetDirty(C_Map::kDirtyRefresh);
}

void C_Map::BuildFrontLine() {
  if (frontLine_ == nullptr) return;
  constexpr int32_t kFirstKey = 100001, kLineGroup = 100000;
  constexpr uint32_t kWhite = 0xFFFFFF;
  frontLine_->Refresh();
  // The window's lock is taken before FLOTCritical; other code that needs both must keep that
  // order.
  const WindowHold lock(window_);
  frontLine_->EraseWaypointList();
  const float limit = gFlot.drawDistance;
  const NamedLockGuard flot(FLOTCritical);
  if (FLOTList == nullptr) return;
  int32_t key = kFirstKey;
  bool havePrevious = false;
  int32_t previousX = 0, previousY = 0;
  for (const CampListNode* node = FLOTList->Head(); node != nullptr; node = node->next, ++key) {
    const uint32_t point = CampOrderedList::PointOf(node);
    // A list point packs two signed 16-bit grid coordinates, x in the low half and y in the high
    // half: 0x00140005 is x 5, y 20.
    const int32_t x = static_cast<int16_t>(point & 0xFFFF), y = static_cast<int16_t>(point >> 16);
    const float worldX = GridToFeet(static_cast<GridIndex>(x)), worldY = heightFeet_ - GridToFeet(static_cast<GridIndex>(y));
    WaypointItem* item = frontLine_->AddWaypoint(key, 0, 0, 0, 0, worldX, worldY, 0);
    frontLine_->SetGroup(key, kLineGroup);
    frontLine_->SetLineColor(key, kWhite, kWhite, kWhite);
    const int32_t dx = x - previousX, dy = y - previousY;
    // Compares squares to spare a root; a limit of 0 joins everything. With a limit of 5 cells, a
    // step of 3 and 3 (18 < 25) is joined, while 3 and 4 (25) leaves a gap.
    const bool joined = limit == 0.0f || static_cast<float>(dx * dx + dy * dy) < limit * limit;
    if (havePrevious && joined) item->Flags |= C_BIT_USELINE;
    havePrevious = true;
    previousX = x;
    previousY = y;
  }
  dirty_ |= kDirtyRefresh;
}

void C_Map::TakeFrontLineRequest() {
  // The exchange reads and clears the flag in one step before building, so a request that arrives
  // during the build is kept for the next call.
  if (gFrontLineStale.exchange(false)) BuildFrontLine();
}

void AddCampaignMapHooks(CampaignSimHooks& hooks) { hooks.refreshCampaignMap = &RequestFrontLine; }

// Moves the highlight by changing the states of existing items, without rebuilding the route. It
// counts from FirstShownWaypoint, as WalkRoute does, so the numbers match the keys.
void C_Map::SelectWaypoint(UnitClass* unit) {
  if (unit == nullptr) return;
  const int team = unit->GetTeam();
  C_Waypoint* teamRoute = team >= 0 && team < kTeams ? teams_[team].waypoints.get() : nullptr;
  const int32_t base = static_cast<int32_t>(unit->GetCampID()) * 256;
  WayPointClass* first = FirstShownWaypoint(*unit);
  WayPointClass* current = unit->GetCurrentUnitWP();
  const WindowHold lock(window_);
  // A unit that is not the current entity appears only on its team's layer. Its points and
  // distances are all set to 0, then the current ones to 1.
  if (unit->Id() != currentEntity_) {
    if (teamRoute == nullptr) return;
    teamRoute->SetGroupState(base, 0);
    teamRoute->SetGroupState(base + kLegLabelBit, 0);
    int n = 1;
    for (WayPointClass* wp = first; wp != nullptr; wp = wp->GetNextWP(), ++n) {
      if (wp != current) continue;
      teamRoute->SetState(base + n, 1);
      teamRoute->SetState((base + n) | kLegLabelBit, 1);
    }
    teamRoute->Refresh();
    return;
  }
  const bool flight = unit->IsFlight();
  const bool editing = TheCampaign.HasFlags(CampFlag::teEdit);
  bool beforeCurrent = flight && current != nullptr && current != first;
  int n = 1, count = 0;
  for (WayPointClass* wp = first; wp != nullptr; wp = wp->GetNextWP(), ++n) {
    if (wp == current) beforeCurrent = false;
    const int16_t state = static_cast<int16_t>(wp == current ? 1 : beforeCurrent ? 2 : 0);
    for (C_Waypoint* route : {teamRoute, current_.get(), profile_.get()}) {
      // The lookup is needed because a list may lack the point: the profile skips unlabelled ones,
      // and the team layer may not show this unit.
      if (route != nullptr && route->FindID(base + n) != nullptr) route->SetState(base + n, state);
    }
    // Outside the campaign editor, points a flight has passed turn grey and can no longer be
    // dragged.
    if (!editing && state == 2 && current_ != nullptr) {
      if (WaypointItem* item = current_->FindID(base + n); item != nullptr) {
        current_->SetLabelColor(base + n, kGreyed, kGreyed, kGreyed);
        item->Dragable = 0;
        item->Flags &= ~C_BIT_DRAGABLE;
      }
    }
    ++count;
  }
  if (!editing && count > 1) {
    for (C_Waypoint* route : {current_.get(), profile_.get()}) {
      if (route != nullptr) route->SetFlagBitOff(C_BIT_DRAGABLE);
    }
  }
  if (current_ != nullptr) current_->Refresh();
  if (profile_ != nullptr) profile_->Refresh();
}

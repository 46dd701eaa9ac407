// The map's controls (made once per window, deleted by Cleanup) and which of its lists are shown.
#include <functional>
#include <vector>

#include "campaign/Campaign.h"
#include "ui/controls/CompositeRows.h"
#include "ui/controls/C_StretchImage.h"
#include "ui/controls/map/C_BullsEye.h"
#include "ui/controls/map/C_CircleList.h"
#include "ui/controls/map/C_MapIcon.h"
#include "ui/controls/map/C_Waypoint.h"
#include "ui/screens/map/C_Map.h"
#include "ui/toolkit/C_Window.h"

// Builds the map's controls, hands them to its two windows and switches whole layers of icons on
// and off. CreateControls makes for each team whatever is still absent, then adds it to the
// window; Cleanup detaches everything before destroying it. Callers name layers by category bits,
// which the tables below turn into list indices. The layer masks hold the user's choice by index
// and outlive the controls, so a choice made without a window takes effect when the lists are
// made. Ground units have a further dimension, the level, of which one at a time is visible.
C_Map* gMapMgr = nullptr;

namespace {

// The position in this table is the list index, and list IDs, list types and objectiveMask_ are
// all built from it, so reordering entries changes all three. The order is not numeric: category
// 8192 is list 0, 1 is list 2 and 2048 is list 13.
constexpr uint32_t kObjectiveBits[C_Map::kObjectiveLists] = {8192, 2,   1,    4,    8,    16,   32,
                                                             64,   128, 256, 512, 1024, 4096, 2048};
constexpr uint32_t kGroundBits[C_Map::kGroundKinds] = {1, 2, 4, 8};
constexpr uint32_t kFlightBits[C_Map::kFlightKinds] = {4, 16, 32, 64, 128};
constexpr uint32_t kTaskForceBits[C_Map::kTaskForceKinds] = {2, 4};
constexpr uint32_t kThreatBits[C_Map::kThreatKinds] = {1, 2, 4, 8};
// A ground unit's level bits (of its icon group) in level order: divisions, brigades, battalions.
constexpr uint32_t kGroundLevelBits[C_Map::kGroundLevels] = {0x4000000, 0x2000000, 0x1000000};
// Indexed by subtype, giving a category bit and not a list index: subtype 6 gives 64, which
// kFlightBits places in list 3. Entry 0 doubles as the answer for subtypes outside 1 to 14.
constexpr uint32_t kFlightOfSubType[15] = {4, 4, 4, 16, 32, 4, 64, 4, 128, 128, 4, 4, 32, 4, 32};
constexpr int32_t kIconCursor = 4, kWaypointCursor = 14, kFrontLineCursor = 1, kLabelFont = 6;
// The current route and the profile share the ID kCurrentWaypointsID; the type, and the window
// each is added to, tell them apart.
constexpr int16_t kRouteType = 68, kProfileType = 67;

// Wants exactly one table bit. A combination such as 2|4 equals no entry and gives -1, as does 0,
// so callers must mask off other bits first and test for a negative result.
template <size_t N>
int IndexIn(const uint32_t (&table)[N], uint32_t bit) {
  for (size_t i = 0; i < N; ++i) {
    if (table[i] == bit) return static_cast<int>(i);
  }
  return -1;
}

// The inverse of IndexIn. The sign is tested before the cast, since a negative index would become
// a huge size_t; 0 is in none of the tables, so it can stand for "no such list".
template <size_t N>
uint32_t BitAt(const uint32_t (&table)[N], int index) {
  return index >= 0 && static_cast<size_t>(index) < N ? table[index] : 0;
}

bool EditingEngagement() { return TheCampaign.HasFlags(CampFlag::teEdit); }

void SetInvisible(C_Base* control, bool invisible) {
  if (invisible) {
    control->SetFlagBitOn(C_BIT_INVISIBLE);
  } else {
    control->SetFlagBitOff(C_BIT_INVISIBLE);
  }
}

// The list starts with its labels off, whatever its layer, until ShowLabels clears the bit. The
// caller keeps ownership; the window is only given the raw pointer later.
std::unique_ptr<C_MapIcon> MakeList(int32_t id, int16_t type, int team, const C_Map::ImageSet& set, int32_t menu,
                                    bool shown) {
  auto list = std::make_unique<C_MapIcon>();
  list->Setup(id, type);
  list->SetAllImageSets(set.normal, set.second, set.alternative, set.fourth);
  list->SetMenu(menu);
  list->SetCursorID(kIconCursor);
  list->SetFlagBitOn(C_BIT_NOLABEL);
  list->SetTeam(static_cast<int16_t>(team));
  SetInvisible(list.get(), !shown);
  return list;
}

std::unique_ptr<C_Waypoint> MakeRoute(int32_t id, int16_t type, bool dragable) {
  auto route = std::make_unique<C_Waypoint>();
  route->Setup(id, type);
  route->SetFont(kLabelFont);
  route->SetFlagBitOn(C_BIT_TOP);
  if (dragable) route->SetFlagBitOn(C_BIT_DRAGABLE);
  route->SetCursorID(kWaypointCursor);
  return route;
}

// The window refuses (and deletes) a second control of a positive ID it holds: a control the map
// owns goes in once.
void AddOnce(C_Window* window, C_Base* control) {
  // The lookup goes by the control itself, which lets CreateControls run again on the same window.
  // A null window is skipped, so the profile can exist while there is no second window.
  if (window != nullptr && window->FindControlEntry(control) == nullptr) window->AddControl(control);
}

bool MapHasFlightList(const C_MapIcon* list) { return gMapMgr != nullptr && gMapMgr->IsFlightList(list); }

}  // namespace

int C_Map::ObjectiveIndex(uint32_t bit) { return IndexIn(kObjectiveBits, bit); }
int C_Map::GroundKindIndex(uint32_t bit) { return IndexIn(kGroundBits, bit); }
int C_Map::FlightKindIndex(uint32_t bit) { return IndexIn(kFlightBits, bit); }
int C_Map::TaskForceIndex(uint32_t bit) { return IndexIn(kTaskForceBits, bit); }
int C_Map::ThreatIndex(uint32_t bit) { return IndexIn(kThreatBits, bit); }
// Masks the kind bits away first, so a whole icon group can be passed: 0x2000004 becomes
// 0x2000000, level 1. The other lookups expect an already isolated bit.
int C_Map::GroundLevelIndex(uint32_t bits) { return IndexIn(kGroundLevelBits, bits & kGroundLevelMask); }
uint32_t C_Map::ObjectiveBit(int index) { return BitAt(kObjectiveBits, index); }
uint32_t C_Map::GroundKindBit(int index) { return BitAt(kGroundBits, index); }
uint32_t C_Map::FlightKindBit(int index) { return BitAt(kFlightBits, index); }
uint32_t C_Map::TaskForceBit(int index) { return BitAt(kTaskForceBits, index); }

// Subtypes outside 1 to 14 fall back to entry 0, so the result is always a bit that
// FlightKindIndex can find.
uint32_t C_Map::FlightKindOfSubType(int subType) {
  return subType >= 1 && subType <= 14 ? kFlightOfSubType[subType] : kFlightOfSubType[0];
}

// Team takes the units, kind the tens and level the hundreds: team 3, kind 2, level 1 gives the
// base plus 123. The IDs stay distinct only while team and kind are below 10. The casts cut the
// sum to 16 bits, so one above 32767 comes out negative.
int16_t C_Map::GroundListID(int team, int kind, int level) {
  return static_cast<int16_t>(static_cast<uint16_t>(kGroundBaseID + team + 10 * kind + 100 * level));
}

// The newest map becomes the global one. The flight list test is a plain function without an
// object, so it reaches the map through gMapMgr.
C_Map::C_Map() {
  gMapMgr = this;
  gMapFlightListTest = &MapHasFlightList;
}

// The controls go first, while the window pointers are still usable; the windows must therefore
// outlive the map unless Cleanup ran earlier. The globals are cleared only if they still belong to
// this map, so destroying an older map leaves a newer one registered.
C_Map::~C_Map() {
  DeleteAll();
  if (gMapMgr == this) {
    gMapMgr = nullptr;
    gMapFlightListTest = nullptr;
  }
}

// Compares addresses, not IDs or types, and looks at hidden lists too.
bool C_Map::IsFlightList(const C_MapIcon* list) const {
  for (const Team& team : teams_) {
    if (team.flights == nullptr) continue;
    for (const auto& own : team.flights->lists) {
      if (own.get() == list) return true;
    }
  }
  return false;
}

// Each container is made once and its visibility taken from the layer masks at that moment; later
// changes go through the Show and Hide methods. The adding to the window stands outside the null
// checks, so lists that already exist also reach a newly set window.
void C_Map::MakeTeamContainers(int t) {
  Team& team = teams_[t];
  const TeamImages& images = images_[t];
  const bool edit = EditingEngagement();
  if (team.threats == nullptr) {
    team.threats = std::make_unique<ThreatContainer>();
    for (int k = 0; k < kThreatKinds; ++k) {
      auto& list = team.threats->lists[k];
      list = std::make_unique<C_CircleList>();
      // Threat circles all get ID 0 and are not added to a window here, unlike the icon lists, so
      // ForEachWindowControl leaves them out as well.
      list->Setup(0, 0);
      team.threats->shown[k] = (threatMask_ & kThreatBits[k]) != 0;
      SetInvisible(list.get(), !team.threats->shown[k]);
    }
  }
  if (team.objectives == nullptr) {
    team.objectives = std::make_unique<ObjectiveContainer>();
    for (int l = 0; l < kObjectiveLists; ++l) {
      const uint32_t bit = kObjectiveBits[l];
      // The menu follows the category bit, not the index: list 12 (4096) gets the package menu,
      // list 13 (2048) the squadron menu, and the rest share one.
      const int32_t menu = bit == 4096 ? kPackageMenu : bit == 2048 ? kSquadronMenu : kNoSquadronMenu;
      const bool shown = (objectiveMask_ & (1u << l)) != 0;
      team.objectives->lists[l] =
          MakeList(kObjectiveBaseID + t + 10 * l, static_cast<int16_t>(l), t, images.objective, menu, shown);
      team.objectives->shown[l] = shown;
    }
  }
  // The lists go into every window the map is set to, not only the first.
  for (auto& list : team.objectives->lists) AddOnce(window_, list.get());
  team.word |= kHasThreats | kHasObjectives;
  if (team.taskForces == nullptr) {
    team.taskForces = std::make_unique<TaskForceContainer>();
    for (int k = 0; k < kTaskForceKinds; ++k) {
      const bool shown = (taskForceMask_ & (1u << k)) != 0;
      auto list = MakeList(kTaskForceBaseID + t + 10 * k, static_cast<int16_t>(k), t, images.taskForce,
                           kTaskForceMenu, shown);
      list->SetFont(kLabelFont);
      if (edit) list->SetFlagBitOn(C_BIT_DRAGABLE);
      team.taskForces->shown[k] = shown;
      team.taskForces->lists[k] = std::move(list);
    }
  }
  for (auto& list : team.taskForces->lists) AddOnce(window_, list.get());
  team.word |= kHasTaskForces;
  if (team.ground == nullptr) {
    team.ground = std::make_unique<GroundContainer>();
    for (int k = 0; k < kGroundKinds; ++k) {
      team.ground->shown[k] = (groundMask_ & (1u << k)) != 0;
      for (int l = 0; l < kGroundLevels; ++l) {
        // The type packs the kind in the low byte and the level above it: kind 2 at level 1 is
        // 258. Ground lists are made hidden whatever the mask says, because only SetGroundLevel
        // knows which level to reveal.
        auto list = MakeList(GroundListID(t, k, l), static_cast<int16_t>(k + 256 * l), t, images.ground, kGroundMenu,
                             false);
        list->SetFont(kLabelFont);
        if (edit) list->SetFlagBitOn(C_BIT_DRAGABLE);
        team.ground->lists[k][l] = std::move(list);
      }
    }
  }
  for (auto& kind : team.ground->lists) {
    for (auto& list : kind) AddOnce(window_, list.get());
  }
  team.word |= kHasGround;
}

// Can be called again: existing controls are kept and only added where the window lacks them.
// Without a main window nothing is made, not even the profile, which belongs to the second window.
void C_Map::CreateControls() {
  if (window_ == nullptr) return;
  if (picture_ == nullptr) {
    // Not kPictureID: the window holds one control per positive ID, and the first objective list
    // of team 0 has that one.
    picture_ = std::make_unique<C_StretchImage>();
    picture_->SetID(kPictureByImageID);
  }
  AddOnce(window_, picture_.get());
  if (bullseye_ == nullptr) {
    bullseye_ = std::make_unique<C_BullsEye>();
    bullseye_->Setup(kBullseyeID, 0);
    bullseye_->SetColor(SpecialSquadronMode ? 0xCCCC : 0xFF00);
    bullseye_->SetFlagBitOn(C_BIT_INVISIBLE);
    // Uses the stored position, so a SetBullseye call made before the control existed is not lost.
    bullseye_->SetWorldPos(bullseyeX_, bullseyeY_);
  }
  AddOnce(window_, bullseye_.get());
  for (int t = 0; t < kTeams; ++t) MakeTeamContainers(t);
  // Must follow the loop that makes the ground lists, since it reveals those whose kind is in
  // groundMask_. It also puts the map back to level 0, divisions, on each call.
  SetGroundLevel(0);
  if (drawList_ == nullptr) {
    drawList_ = std::make_unique<C_MapIcon>();
    drawList_->Setup(kDrawListID, 0);
  }
  AddOnce(window_, drawList_.get());
  for (int t = 0; t < kTeams; ++t) {
    Team& team = teams_[t];
    if (team.waypoints == nullptr) team.waypoints = MakeRoute(kWaypointBaseID + t, kRouteType, false);
    AddOnce(window_, team.waypoints.get());
    team.word |= kHasWaypoints;
  }
  if (current_ == nullptr) current_ = MakeRoute(kCurrentWaypointsID, kRouteType, true);
  AddOnce(window_, current_.get());
  const bool edit = EditingEngagement();
  for (int t = 0; t < kTeams; ++t) {
    Team& team = teams_[t];
    if (team.flights == nullptr) {
      team.flights = std::make_unique<FlightContainer>();
      for (int k = 0; k < kFlightKinds; ++k) {
        const bool shown = (flightMask_ & (1u << k)) != 0;
        auto list = MakeList(kFlightBaseID + t + 10 * k, static_cast<int16_t>(k), t, images_[t].flights[0],
                             kFlightMenu, shown);
        // MakeList gave all image sets the pictures of heading 0; this loop then gives each of the
        // eight headings its own.
        for (int s = 0; s < 8; ++s) {
          const ImageSet& set = images_[t].flights[s];
          list->SetImageSet(s, set.normal, set.second, set.alternative, set.fourth);
        }
        if (edit) list->SetFlagBitOn(C_BIT_DRAGABLE);
        team.flights->shown[k] = shown;
        team.flights->lists[k] = std::move(list);
      }
    }
    for (auto& list : team.flights->lists) AddOnce(window_, list.get());
    team.word |= kHasFlights;
  }
  if (profile_ == nullptr) {
    profile_ = MakeRoute(kCurrentWaypointsID, kProfileType, true);
    profile_->SetScaleType(C_Waypoint::kLogAltitude);
    // Entry 0 is the rectangle of the logarithmic scale set just above; the two must match, as
    // they do in SetAltitudeScale.
    const std::array<float, 4>& rect = profileRects_[0];
    profile_->SetWaypointProfileRect(rect[0], rect[1], rect[2], rect[3]);
    profile_->SetClient(1);
  }
  AddOnce(second_, profile_.get());
  if (frontLine_ == nullptr) {
    frontLine_ = std::make_unique<C_Waypoint>();
    frontLine_->Setup(kFrontLineID, 0);
    frontLine_->SetFlagBitOn(C_BIT_TOP);
    frontLine_->SetCursorID(kFrontLineCursor);
    frontLine_->SetFlagBitOn(C_BIT_INVISIBLE);
  }
  AddOnce(window_, frontLine_.get());
}

// Visits the controls that belong to the main window. The profile is left out because it sits in
// the second window, and RemoveControls handles it separately.
void C_Map::ForEachWindowControl(const std::function<void(C_Base*)>& f) {
  if (picture_ != nullptr) f(picture_.get());
  if (bullseye_ != nullptr) f(bullseye_.get());
  ForEachIconList([&f](C_MapIcon& list) { f(&list); });
  if (drawList_ != nullptr) f(drawList_.get());
  for (Team& team : teams_) {
    if (team.waypoints != nullptr) f(team.waypoints.get());
  }
  if (current_ != nullptr) f(current_.get());
  if (frontLine_ != nullptr) f(frontLine_.get());
}

// Detaches without deleting: the controls stay owned by the map, and CreateControls can add them
// again.
void C_Map::RemoveControls() {
  // By entry, not by ID: the map's controls are not all told apart by their IDs.
  auto detach = [](C_Window* window, C_Base* control) {
    if (window != nullptr) window->RemoveControlEntry(window->FindControlEntry(control));
  };
  if (window_ != nullptr) ForEachWindowControl([this, &detach](C_Base* control) { detach(window_, control); });
  if (profile_ != nullptr) detach(second_, profile_.get());
}

// Detaching has to come first, while both window pointers and the controls are still set;
// otherwise a window would keep pointers to deleted controls. Masks, image sets, the bullseye
// position and the profile rectangles are left alone, so the next CreateControls builds from them.
void C_Map::Cleanup() {
  RemoveControls();
  window_ = nullptr;
  second_ = nullptr;
  picture_.reset();
  frontLine_.reset();
  bullseye_.reset();
  for (Team& team : teams_) {
    team.threats.reset();
    team.objectives.reset();
    team.taskForces.reset();
    team.ground.reset();
    team.flights.reset();
    team.waypoints.reset();
    team.word = 0;
  }
  drawList_.reset();
  current_.reset();
  profile_.reset();
}

void C_Map::DeleteAll() {
  if (picture_ != nullptr || window_ != nullptr) Cleanup();
}

// The caller's flag decides, not the control's own bit: with the flag already true nothing
// happens, so a repeated call costs no refresh.
void C_Map::ShowList(C_MapIcon* list, bool* shown) {
  if (list == nullptr || *shown) return;
  *shown = true;
  list->SetFlagBitOff(C_BIT_INVISIBLE);
  list->Refresh();
}

void C_Map::HideList(C_MapIcon* list, bool* shown) {
  if (list == nullptr || !*shown) return;
  // Refresh comes before the invisible bit here and after its clearing in ShowList, so in both
  // cases it is called on a visible list.
  list->Refresh();
  *shown = false;
  list->SetFlagBitOn(C_BIT_INVISIBLE);
}

namespace {

// The list indices of the bits of a layer word found in its table.
template <size_t N>
std::vector<int> IndicesOf(const uint32_t (&table)[N], uint32_t bits) {
  // Any number of bits may be set, and those not in the table are ignored. With the objective
  // table, 8192|2048 gives indices 0 and 13.
  std::vector<int> out;
  for (size_t i = 0; i < N; ++i) {
    if ((bits & table[i]) != 0) out.push_back(static_cast<int>(i));
  }
  return out;
}

}  // namespace

void C_Map::ShowObjectives(uint32_t bits) {
  const std::vector<int> indices = IndicesOf(kObjectiveBits, bits);
  // The mask is kept by list index, not by category bit: 8192|2048 sets bits 0 and 13, that is
  // 0x2001. It is updated before the window check so that MakeTeamContainers finds the choice
  // later.
  for (int i : indices) objectiveMask_ |= 1u << i;
  if (window_ == nullptr) return;
  C_WindowLock lock(window_);
  for (Team& team : teams_) {
    if (team.objectives == nullptr) continue;
    for (int i : indices) ShowList(team.objectives->lists[i].get(), &team.objectives->shown[i]);
  }
}

void C_Map::HideObjectives(uint32_t bits) {
  const std::vector<int> indices = IndicesOf(kObjectiveBits, bits);
  for (int i : indices) objectiveMask_ &= ~(1u << i);
  if (window_ == nullptr) return;
  C_WindowLock lock(window_);
  for (Team& team : teams_) {
    if (team.objectives == nullptr) continue;
    for (int i : indices) HideList(team.objectives->lists[i].get(), &team.objectives->shown[i]);
  }
}

// A kind has three lists, but only that of the current level is revealed. shown[k] records the
// kind as a whole, so the list's own visibility is read from its flag and passed to ShowList
// through a local.
void C_Map::ShowGroundUnits(uint32_t bits) {
  const std::vector<int> indices = IndicesOf(kGroundBits, bits);
  for (int i : indices) groundMask_ |= 1u << i;
  if (window_ == nullptr) return;
  C_WindowLock lock(window_);
  for (Team& team : teams_) {
    if (team.ground == nullptr) continue;
    for (int k : indices) {
      team.ground->shown[k] = true;
      C_MapIcon* list = team.ground->lists[k][groundLevel_].get();
      bool levelShown = (list->GetFlags() & C_BIT_INVISIBLE) == 0;
      ShowList(list, &levelShown);
    }
  }
}

void C_Map::HideGroundUnits(uint32_t bits) {
  const std::vector<int> indices = IndicesOf(kGroundBits, bits);
  for (int i : indices) groundMask_ &= ~(1u << i);
  if (window_ == nullptr) return;
  C_WindowLock lock(window_);
  for (Team& team : teams_) {
    if (team.ground == nullptr) continue;
    for (int k : indices) {
      if (!team.ground->shown[k]) continue;
      // Goes through all levels, though HideList acts only on the visible one. groundLevel_ is
      // untouched, so showing the kind again brings back the same level.
      for (auto& list : team.ground->lists[k]) {
        bool levelShown = (list->GetFlags() & C_BIT_INVISIBLE) == 0;
        HideList(list.get(), &levelShown);
      }
      team.ground->shown[k] = false;
    }
  }
}

// Keeps at most one level visible per kind. Going from level 0 to 2 with groundMask_ 5, kinds 0
// and 2 swap their division list for their battalion list, while kinds 1 and 3 stay hidden. A
// level out of range is ignored; a valid one is stored even without a window.
void C_Map::SetGroundLevel(int level) {
  if (level < 0 || level >= kGroundLevels) return;
  groundLevel_ = level;
  if (window_ == nullptr) return;
  C_WindowLock lock(window_);
  for (Team& team : teams_) {
    if (team.ground == nullptr) continue;
    for (int k = 0; k < kGroundKinds; ++k) {
      for (int l = 0; l < kGroundLevels; ++l) {
        C_MapIcon* list = team.ground->lists[k][l].get();
        if (l != level && (list->GetFlags() & C_BIT_INVISIBLE) == 0) list->Refresh();
        // Hides the chosen level too, without a refresh. The block below clears the bit again if
        // the kind is on, and its false flag makes ShowList act even when that list was visible
        // before.
        list->SetFlagBitOn(C_BIT_INVISIBLE);
        team.ground->level[k][l] = l == level;
      }
      team.ground->shown[k] = (groundMask_ & (1u << k)) != 0;
      if (team.ground->shown[k]) {
        bool levelShown = false;
        ShowList(team.ground->lists[k][level].get(), &levelShown);
      }
    }
  }
}

void C_Map::ShowFlights(uint32_t bits) {
  const std::vector<int> indices = IndicesOf(kFlightBits, bits);
  // Category bits 16|32 are indices 1 and 2, so they set 6 in flightMask_.
  for (int i : indices) flightMask_ |= 1u << i;
  if (window_ == nullptr) return;
  C_WindowLock lock(window_);
  for (Team& team : teams_) {
    if (team.flights == nullptr) continue;
    for (int i : indices) ShowList(team.flights->lists[i].get(), &team.flights->shown[i]);
  }
}

void C_Map::HideFlights(uint32_t bits) {
  const std::vector<int> indices = IndicesOf(kFlightBits, bits);
  for (int i : indices) flightMask_ &= ~(1u << i);
  if (window_ == nullptr) return;
  C_WindowLock lock(window_);
  for (Team& team : teams_) {
    if (team.flights == nullptr) continue;
    for (int i : indices) HideList(team.flights->lists[i].get(), &team.flights->shown[i]);
  }
}

// Leaves out hidden kinds and changes no visibility.
void C_Map::RefreshFlights() {
  for (Team& team : teams_) {
    if (team.flights == nullptr) continue;
    for (int k = 0; k < kFlightKinds; ++k) {
      if (team.flights->shown[k]) team.flights->lists[k]->Refresh();
    }
  }
}

void C_Map::ShowTaskForces(uint32_t bits) {
  const std::vector<int> indices = IndicesOf(kTaskForceBits, bits);
  // The category bits are 2 and 4 but the indices 0 and 1: category 4 sets mask bit 1, value 2,
  // the form in which MakeTeamContainers tests it.
  for (int i : indices) taskForceMask_ |= 1u << i;
  if (window_ == nullptr) return;
  C_WindowLock lock(window_);
  for (Team& team : teams_) {
    if (team.taskForces == nullptr) continue;
    for (int i : indices) ShowList(team.taskForces->lists[i].get(), &team.taskForces->shown[i]);
  }
}

void C_Map::HideTaskForces(uint32_t bits) {
  const std::vector<int> indices = IndicesOf(kTaskForceBits, bits);
  for (int i : indices) taskForceMask_ &= ~(1u << i);
  if (window_ == nullptr) return;
  C_WindowLock lock(window_);
  for (Team& team : teams_) {
    if (team.taskForces == nullptr) continue;
    for (int i : indices) HideList(team.taskForces->lists[i].get(), &team.taskForces->shown[i]);
  }
}

// Works on the flag of every list ForEachIconList visits, hidden layers included, so a layer shown
// later has its labels right. Marking the picture dirty takes the place of refreshing each list.
void C_Map::ShowLabels() {
  labels_ = true;
  ForEachIconList([](C_MapIcon& list) { list.SetFlagBitOff(C_BIT_NOLABEL); });
  dirty_ |= kDirtyPicture;
}

void C_Map::HideLabels() {
  labels_ = false;
  ForEachIconList([](C_MapIcon& list) { list.SetFlagBitOn(C_BIT_NOLABEL); });
  dirty_ |= kDirtyPicture;
}

void C_Map::ShowBullseye() {
  bullseyeShown_ = true;
  if (bullseye_ != nullptr) bullseye_->SetFlagBitOff(C_BIT_INVISIBLE);
  dirty_ |= kDirtyPicture;
}

// The wish is recorded even when the control does not exist, and the picture is marked dirty
// either way.
void C_Map::HideBullseye() {
  bullseyeShown_ = false;
  if (bullseye_ != nullptr) bullseye_->SetFlagBitOn(C_BIT_INVISIBLE);
  dirty_ |= kDirtyPicture;
}

void C_Map::ShowFrontLine() {
  frontLineShown_ = true;
  if (frontLine_ != nullptr) frontLine_->SetFlagBitOff(C_BIT_INVISIBLE);
  dirty_ |= kDirtyPicture;
}

void C_Map::HideFrontLine() {
  frontLineShown_ = false;
  if (frontLine_ != nullptr) frontLine_->SetFlagBitOn(C_BIT_INVISIBLE);
  dirty_ |= kDirtyPicture;
}

void C_Map::SetBullseye(float x, float y) {
  bullseyeX_ = x;
  bullseyeY_ = y;
  if (bullseye_ != nullptr) bullseye_->SetWorldPos(x, y);
}

// Takes a list index, not a category bit; ObjectiveIndex converts one to the other. The callback
// is not stored in the map, so this must run after CreateControls, and again after a Cleanup, to
// reach the lists.
void C_Map::SetObjectiveCallback(int category, C_CallbackFunction callback) {
  if (category < 0 || category >= kObjectiveLists) return;
  for (Team& team : teams_) {
    if (team.objectives != nullptr) team.objectives->lists[category]->SetCallback(callback);
  }
}

void C_Map::SetObjectiveCallbacks(C_CallbackFunction callback) {
  for (int l = 0; l < kObjectiveLists; ++l) SetObjectiveCallback(l, callback);
}

void C_Map::SetFlightCallbacks(C_CallbackFunction callback) {
  for (Team& team : teams_) {
    if (team.flights == nullptr) continue;
    for (auto& list : team.flights->lists) list->SetCallback(callback);
  }
}

void C_Map::SetGroundCallbacks(C_CallbackFunction callback) {
  for (Team& team : teams_) {
    if (team.ground == nullptr) continue;
    for (auto& kind : team.ground->lists) {
      for (auto& list : kind) list->SetCallback(callback);
    }
  }
}

void C_Map::SetTaskForceCallbacks(C_CallbackFunction callback) {
  for (Team& team : teams_) {
    if (team.taskForces == nullptr) continue;
    for (auto& list : team.taskForces->lists) list->SetCallback(callback);
  }
}

// Only stores the set, one per heading from 0 to 7. Existing lists keep their pictures until
// ApplyTeamIcons; lists made later pick the set up themselves. Indices out of range are ignored.
void C_Map::SetTeamFlightImages(int team, int set, const ImageSet& images) {
  if (team >= 0 && team < kTeams && set >= 0 && set < 8) images_[team].flights[set] = images;
}

void C_Map::SetTeamGroundImages(int team, const ImageSet& images) {
  if (team >= 0 && team < kTeams) images_[team].ground = images;
}

void C_Map::SetTeamTaskForceImages(int team, const ImageSet& images) {
  if (team >= 0 && team < kTeams) images_[team].taskForce = images;
}

void C_Map::SetTeamObjectiveImages(int team, const ImageSet& images) {
  if (team >= 0 && team < kTeams) images_[team].objective = images;
}

// Works in two passes: every list of the team first gets its new image sets, then the icons
// already in the lists are remapped. Remapping first would look the icons up in the old sets.
void C_Map::ApplyTeamIcons(int t) {
  if (t < 0 || t >= kTeams) return;
  Team& team = teams_[t];
  const TeamImages& images = images_[t];
  auto apply = [](C_MapIcon& list, const ImageSet& set) {
    list.SetAllImageSets(set.normal, set.second, set.alternative, set.fourth);
  };
  if (team.objectives != nullptr) {
    for (auto& list : team.objectives->lists) apply(*list, images.objective);
  }
  if (team.taskForces != nullptr) {
    for (auto& list : team.taskForces->lists) apply(*list, images.taskForce);
  }
  if (team.ground != nullptr) {
    for (auto& kind : team.ground->lists) {
      for (auto& list : kind) apply(*list, images.ground);
    }
  }
  if (team.flights != nullptr) {
    for (auto& list : team.flights->lists) {
      // Flights need one call per heading, since a single set for all would lose the difference
      // between the eight directions.
      for (int s = 0; s < 8; ++s) {
        const ImageSet& set = images.flights[s];
        list->SetImageSet(s, set.normal, set.second, set.alternative, set.fourth);
      }
    }
  }
  if (team.objectives != nullptr) {
    for (auto& list : team.objectives->lists) list->RemapIconImages();
  }
  if (team.taskForces != nullptr) {
    for (auto& list : team.taskForces->lists) list->RemapIconImages();
  }
  if (team.ground != nullptr) {
    for (auto& kind : team.ground->lists) {
      for (auto& list : kind) list->RemapIconImages();
    }
  }
  if (team.flights != nullptr) {
    for (auto& list : team.flights->lists) list->RemapIconImages();
  }
}

// Does nothing before the profile exists, and the scale is not remembered: a newly made profile
// starts logarithmic. Rectangle and scale change together, scale 1 using entry 0 and scale 2 entry
// 1.
void C_Map::SetAltitudeScale(int scale) {
  if (profile_ == nullptr || (scale != C_Waypoint::kLogAltitude && scale != C_Waypoint::kLinearAltitude)) return;
  const std::array<float, 4>& rect = profileRects_[static_cast<size_t>(scale - 1)];
  profile_->SetWaypointProfileRect(rect[0], rect[1], rect[2], rect[3]);
  profile_->SetScaleType(static_cast<int16_t>(scale));
}

// Only stores the rectangle. A profile already on screen takes it at the next SetAltitudeScale
// with this scale.
void C_Map::SetProfileRect(int scale, float left, float top, float right, float bottom) {
  if (scale != C_Waypoint::kLogAltitude && scale != C_Waypoint::kLinearAltitude) return;
  profileRects_[static_cast<size_t>(scale - 1)] = {left, top, right, bottom};
}

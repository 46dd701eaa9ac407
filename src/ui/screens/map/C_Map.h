#pragma once
// The one map of the campaign and tactical engagement screens: the stretched theater picture, one
// icon list per team and category, the threat circles painted into the picture's overlay, the
// waypoint controls and the markers, the part of the picture shown (centre and zoom) and which
// categories are visible.
//
// Positions: one picture pixel is 1639.99 feet; a map position is (east feet, map height in feet
// - north feet), so north is up. The view is in picture pixels.
//
// The map owns every control it makes and adds them to its windows; Cleanup takes them out and
// deletes them. Every change of a list's visibility holds the map window's lock, because the
// toolkit's output thread draws the lists. Where the campaign lock is needed as well it is taken
// after the window's (the order the toolkit keeps everywhere).
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "ui/controls/map/C_MapIcon.h"
#include "ui/toolkit/C_Base.h"
#include "vu/base/VU_ID.h"

class C_BullsEye;
class DivisionClass;
class CampBaseClass;
struct MapIconEntry;
struct CircleRecord;
class C_CircleList;
class C_ResEntry;
class C_StretchImage;
class C_Waypoint;
class C_Window;
class UnitClass;
class WayPointClass;
class VictoryConditionClass;

class C_Map {
 public:
  static constexpr float kFeetPerPixel = 1639.99f;
  static constexpr int kTeams = 8;
  static constexpr int kObjectiveLists = 14, kGroundKinds = 4, kGroundLevels = 3, kFlightKinds = 5,
                       kTaskForceKinds = 2, kThreatKinds = 4;
  // Bits of a team word: which containers exist.
  static constexpr uint32_t kHasObjectives = 0x1000000, kHasGround = 0x2000000, kHasFlights = 0x4000000,
                            kHasTaskForces = 0x8000000, kHasWaypoints = 0x10000000, kHasThreats = 0x20000000;
  // Dirty bits.
  static constexpr uint32_t kDirtyRefresh = 1, kDirtyPicture = 2;
  // Control IDs.
  static constexpr int32_t kPictureID = 5551000, kPictureByImageID = 5551200, kBullseyeID = 5550900,
                           kFrontLineID = 5550800, kDrawListID = 5553000, kCurrentWaypointsID = 5555000,
                           kObjectiveBaseID = 5551000, kTaskForceBaseID = 5551800, kFlightBaseID = 5551201,
                           kWaypointBaseID = 5551272;
  static constexpr int16_t kGroundBaseID = -19260;
  static constexpr int32_t kNoSquadronMenu = 18199, kSquadronMenu = 18216, kPackageMenu = 18348,
                           kTaskForceMenu = 18197, kGroundMenu = 18200, kFlightMenu = 18710;

  // The list index of a layer bit (as the menu and the options use it), -1 when it is not in its
  // table.
  static int ObjectiveIndex(uint32_t bit);
  static int GroundKindIndex(uint32_t bit);
  static int FlightKindIndex(uint32_t bit);
  static int TaskForceIndex(uint32_t bit);
  static int ThreatIndex(uint32_t bit);
  // The ground level (0 divisions, 1 brigades, 2 battalions) of a unit's icon group bits, -1 when
  // they name none.
  static constexpr uint32_t kGroundLevelMask = 0x7000000;
  static int GroundLevelIndex(uint32_t bits);
  static uint32_t ObjectiveBit(int index);
  static uint32_t GroundKindBit(int index);
  static uint32_t FlightKindBit(int index);
  static uint32_t TaskForceBit(int index);
  // The flight kind bit of a flight sub-type (1..14; others take the first row's).
  static uint32_t FlightKindOfSubType(int subType);
  // The ID of a ground list (kind, level) of a team: computed in 16 bits, taken as signed.
  static int16_t GroundListID(int team, int kind, int level);

  struct ThreatContainer {
    std::array<bool, kThreatKinds> shown{};
    std::array<std::unique_ptr<C_CircleList>, kThreatKinds> lists;
  };
  struct ObjectiveContainer {
    std::array<bool, kObjectiveLists> shown{};
    std::array<std::unique_ptr<C_MapIcon>, kObjectiveLists> lists;
  };
  struct TaskForceContainer {
    std::array<bool, kTaskForceKinds> shown{};
    std::array<std::unique_ptr<C_MapIcon>, kTaskForceKinds> lists;
  };
  struct GroundContainer {
    std::array<bool, kGroundKinds> shown{};
    std::array<std::array<bool, kGroundLevels>, kGroundKinds> level{};
    std::array<std::array<std::unique_ptr<C_MapIcon>, kGroundLevels>, kGroundKinds> lists;
  };
  struct FlightContainer {
    std::array<bool, kFlightKinds> shown{};
    std::array<std::unique_ptr<C_MapIcon>, kFlightKinds> lists;
  };
  struct Team {
    uint32_t word = 0;
    std::unique_ptr<ThreatContainer> threats;
    std::unique_ptr<ObjectiveContainer> objectives;
    std::unique_ptr<TaskForceContainer> taskForces;
    std::unique_ptr<GroundContainer> ground;
    std::unique_ptr<FlightContainer> flights;
    std::unique_ptr<C_Waypoint> waypoints;
  };
  struct ImageSet {
    int32_t normal = 0, second = 0, alternative = 0, fourth = 0;
  };
  struct TeamImages {
    std::array<ImageSet, 8> flights{};
    ImageSet ground, taskForce, objective;
  };

  C_Map();
  ~C_Map();
  C_Map(const C_Map&) = delete;
  C_Map& operator=(const C_Map&) = delete;

  // ---- view and controls (C_MapView.cpp) ----
  void SetWindow(C_Window* window);
  void SetSecondWindow(C_Window* window) { second_ = window; }
  C_Window* GetWindow() const { return window_; }
  void SetMapImage(int32_t imageID);
  // The same with an image in hand (its ID unknown: 0).
  void SetMapImage(C_ResEntry* image);
  void SetZoomLevel(int level);
  void ZoomIn();
  void ZoomOut();
  void CenterAt(int32_t x, int32_t y);
  void Scroll(float dx, float dy);  // pixels of the window
  // x and y in feet, already in the picture's orientation.
  void CenterOnPosition(float x, float y);
  // The area in feet: x (north) min, y (east) min, x max, y max; nothing when any is negative.
  void ZoomToArea(int32_t xMin, int32_t yMin, int32_t xMax, int32_t yMax);
  void WindowToMap(int32_t* x, int32_t* y) const;
  void UpdateView();
  void SetScale(float scale);
  void Refresh();

  // ---- controls and layers (C_MapLayers.cpp) ----
  void CreateControls();
  void RemoveControls();
  void Cleanup();
  void DeleteAll();
  void ShowObjectives(uint32_t bits);
  void HideObjectives(uint32_t bits);
  void ShowGroundUnits(uint32_t bits);
  void HideGroundUnits(uint32_t bits);
  void SetGroundLevel(int level);
  void ShowFlights(uint32_t bits);
  void HideFlights(uint32_t bits);
  void RefreshFlights();
  void ShowTaskForces(uint32_t bits);
  void HideTaskForces(uint32_t bits);
  void ShowLabels();
  void HideLabels();
  void ShowBullseye();
  void HideBullseye();
  void ShowFrontLine();
  void HideFrontLine();
  void SetBullseye(float x, float y);
  // The altitude profile's scale: 1 logarithmic, 2 linear, each with its profile rectangle
  // (altitude 0 on its bottom row); other values change nothing.
  void SetAltitudeScale(int scale);
  // The profile rectangle of scale 1 or 2 (others ignored); the profile takes the first when made.
  void SetProfileRect(int scale, float left, float top, float right, float bottom);
  void SetObjectiveCallback(int category, C_CallbackFunction callback);
  void SetObjectiveCallbacks(C_CallbackFunction callback);
  void SetFlightCallbacks(C_CallbackFunction callback);
  void SetGroundCallbacks(C_CallbackFunction callback);
  void SetTaskForceCallbacks(C_CallbackFunction callback);
  void SetTeamFlightImages(int team, int set, const ImageSet& images);
  void SetTeamGroundImages(int team, const ImageSet& images);
  void SetTeamTaskForceImages(int team, const ImageSet& images);
  void SetTeamObjectiveImages(int team, const ImageSet& images);
  void ApplyTeamIcons(int team);
  bool IsFlightList(const C_MapIcon* list) const;

  // ---- threats (C_MapThreats.cpp) ----
  void ShowThreats(uint32_t bit);
  void HideThreats(uint32_t bits);
  void ResetThreatOverlay();
  // An entity's circles, one per threat list (null where it has none).
  struct MapThreatRecord {
    std::array<CircleRecord*, kThreatKinds> circles{};
  };
  // The air defence rings of an entity the viewing team (below 0: the player's team, war only)
  // is at war with (threat side enemy) or allied to (side friendly), in its team's threat lists,
  // in grid cells, north up: list 3 weapons against air, 2 weapons against ground (by radar
  // sector), 1 detection of air, 0 detection of ground (by sector).
  MapThreatRecord AddThreatCircles(CampBaseClass* entity, int viewingTeam);
  // The same ranges again: a ring whose range became 0 goes, a missing one is made.
  void UpdateThreatCircles(CampBaseClass* entity, int viewingTeam, MapThreatRecord* record);

  // ---- routes (C_MapRoutes.cpp) ----
  // 1 when the entity's waypoints are shown; 0 while a route is dragged, for the null id or an
  // entity that is no live unit (the route is emptied all the same).
  int SetCurrentEntity(VU_ID id);
  void ShowCurrentWaypoints(UnitClass* unit);
  // The states of a unit's route items again: for another unit its current waypoint selected in
  // its team's routes; for the current entity 1 current, 0 others, 2 passed (a flight's), passed
  // points greyed and fixed outside an engagement's editing.
  void SelectWaypoint(UnitClass* unit);
  void BuildTeamWaypoints(C_Waypoint* route, UnitClass* unit);
  // 1 when the unit's items in its team's route control were built again.
  int RefreshTeamWaypoints(VU_ID id);
  // Every item of the unit whose keys start at base (campaign id x 256).
  void RemoveTeamWaypoints(int team, int32_t base);
  void ClearCurrentEntity();
  void CheckCurrentEntity();
  // The front-line control again from the campaign's front-line points: a point is joined to the
  // one before when nearer than the front line's drawing distance (any distance when that is 0).
  void BuildFrontLine();
  // Rebuilds the front line when the campaign asked for it since the last call (Refresh calls it).
  void TakeFrontLineRequest();
  // Smallest and largest x and y (feet) of the current route's waypoints; -1 when not known.
  const std::array<int32_t, 4>& RouteBounds() const { return bounds_; }

  // ---- victory conditions' icons (C_MapVictory.cpp) ----
  // The icon of a condition at its target (a unit or an objective; none for others), labelled
  // with the condition's number, in the condition team's victory list (objective category 8192).
  void AddVictoryCondition(VictoryConditionClass* condition);
  // The icon follows the target; it goes when the target is gone.
  void UpdateVictoryCondition(VictoryConditionClass* condition);
  void RemoveVictoryCondition(int team, int number);

  // ---- icons (C_MapIcons.cpp) ----
  // The team index whose lists take an icon of the team: the team itself, or with relation
  // colouring (SpecialSquadronMode in a campaign, or in a tactical engagement not being edited)
  // 0 for a team allied to the player's, 1 for one at war with it, 2 for the others. Sets the
  // relation-colour flag the icon lists read.
  static int IconTeamIndex(int team);

  // ---- adders (C_MapIcons.cpp) ----
  // The icon of an entity in its team's list of its kind, null when it has none: objectives
  // labelled with their names, ground units too (a battalion with its strength, and a trace line
  // in the log), flights with their callsigns for the viewing team and their aircraft type for
  // others, squadrons with their names (logged with their base: its name, "Unit" or "Unknown"),
  // packages with text 91 and their campaign id.
  MapIconEntry* AddIcon(C_MapIcon* list, int32_t id, int16_t type, int32_t image, float x, float y, int16_t drag,
                        const char* label);
  MapIconEntry* AddObjective(CampBaseClass* objective);
  // A ground unit by its icon group: with level bits in the ground list of its kind and level
  // (brigades numbered with their own number, battalions with their parent's and their own, and
  // carrying their strength), with the task force bit in the task force list of its kind.
  MapIconEntry* AddGroundUnit(UnitClass* unit);
  // A division in the level-0 list of its dominant type's kind, keyed by its id | 0x10000, its
  // number as number label and its strength as user value; none when that list holds it already.
  MapIconEntry* AddDivision(DivisionClass* division);
  MapIconEntry* AddFlight(UnitClass* flight, int viewingTeam);
  MapIconEntry* AddSquadron(UnitClass* squadron);
  MapIconEntry* AddPackage(UnitClass* package);

  // ---- state ----
  uint32_t GetTeamValue(int team) const { return team >= 0 && team < kTeams ? teams_[team].word : 0; }
  void SetTeamValue(int team, uint32_t value) {
    if (team >= 0 && team < kTeams) teams_[team].word = value;
  }
  const Team& GetTeam(int team) const { return teams_[team]; }
  uint32_t ObjectiveMask() const { return objectiveMask_; }
  uint32_t GroundMask() const { return groundMask_; }
  uint32_t FlightMask() const { return flightMask_; }
  uint32_t TaskForceMask() const { return taskForceMask_; }
  uint32_t ThreatMask() const { return threatMask_; }
  int GroundLevel() const { return groundLevel_; }
  uint32_t Dirty() const { return dirty_; }
  void SetDirty(uint32_t bits) { dirty_ |= bits; }
  float CenterX() const { return centerX_; }
  float CenterY() const { return centerY_; }
  int32_t ZoomWidth() const { return width_; }
  int32_t MinimumWidth() const { return minWidth_; }
  int32_t MaximumWidth() const { return maxWidth_; }
  int32_t ZoomStep() const { return step_; }
  const platform::Rect& Shown() const { return shown_; }
  float ScreenScale() const { return scale_; }
  float MapHeightFeet() const { return heightFeet_; }
  C_StretchImage* Picture() const { return picture_.get(); }
  C_BullsEye* Bullseye() const { return bullseye_.get(); }
  C_Waypoint* FrontLine() const { return frontLine_.get(); }
  C_Waypoint* CurrentWaypoints() const { return current_.get(); }
  C_Waypoint* ProfileWaypoints() const { return profile_.get(); }
  C_MapIcon* DrawList() const { return drawList_.get(); }
  bool LabelsShown() const { return labels_; }
  bool BullseyeShown() const { return bullseyeShown_; }
  bool FrontLineShown() const { return frontLineShown_; }
  VU_ID CurrentEntity() const { return currentEntity_; }

 private:
  int32_t PictureWidth() const;
  int32_t PictureHeight() const;
  void CopyClientRect();
  C_StretchImage& MakePicture();
  void TakePictureSize();
  void ApplyWidth(int32_t width);
  void ClampCentre();
  template <typename F>
  void ForEachIconList(F&& f);
  void GetMapPosition(WayPointClass& waypoint, float* x, float* y) const;
  static WayPointClass* FirstShownWaypoint(UnitClass& unit);
  void WalkRoute(UnitClass& unit, C_Waypoint& route, C_Waypoint* profile, int32_t firstImage, bool dragable);
  void WidenBounds(int32_t x, int32_t y) {
    if (bounds_[0] < 0 || x < bounds_[0]) bounds_[0] = x;
    if (bounds_[1] < 0 || y < bounds_[1]) bounds_[1] = y;
    if (x > bounds_[2]) bounds_[2] = x;
    if (y > bounds_[3]) bounds_[3] = y;
  }
  void MakeTeamContainers(int team);
  void ShowList(C_MapIcon* list, bool* shown);
  void HideList(C_MapIcon* list, bool* shown);
  void RefreshTeam(Team& team);
  void PlaceCircles(CampBaseClass& entity, int viewingTeam, MapThreatRecord& record);
  // Every control the map adds to its map window.
  void ForEachWindowControl(const std::function<void(C_Base*)>& f);

  C_Window* window_ = nullptr;
  C_Window* second_ = nullptr;
  platform::Rect client_;
  int32_t imageID_ = 0;
  std::unique_ptr<C_StretchImage> picture_;
  float centerX_ = 0.0f, centerY_ = 0.0f;
  int32_t width_ = 0, maxWidth_ = 0, minWidth_ = 1, step_ = 0;
  platform::Rect shown_;
  float scale_ = 1.0f;
  float heightFeet_ = 0.0f;
  uint32_t dirty_ = kDirtyRefresh | kDirtyPicture;
  std::array<TeamImages, kTeams> images_{};
  float bullseyeX_ = 0.0f, bullseyeY_ = 0.0f;
  std::array<std::array<float, 4>, 2> profileRects_{};
  uint32_t objectiveMask_ = 0, groundMask_ = 0, taskForceMask_ = 0, flightMask_ = 0, threatMask_ = 0;
  int groundLevel_ = 0;
  bool labels_ = false, bullseyeShown_ = false, frontLineShown_ = false;
  std::array<Team, kTeams> teams_;
  std::unique_ptr<C_Waypoint> current_, profile_, frontLine_;
  std::unique_ptr<C_MapIcon> drawList_;
  std::unique_ptr<C_BullsEye> bullseye_;
  VU_ID currentEntity_{};
  std::array<int32_t, 4> bounds_{-1, -1, -1, -1};  // x min, y min, x max, y max
};

template <typename F>
inline void C_Map::ForEachIconList(F&& f) {
  for (Team& team : teams_) {
    if (team.objectives != nullptr) {
      for (auto& list : team.objectives->lists) f(*list);
    }
    if (team.taskForces != nullptr) {
      for (auto& list : team.taskForces->lists) f(*list);
    }
    if (team.ground != nullptr) {
      for (auto& kind : team.ground->lists) {
        for (auto& list : kind) f(*list);
      }
    }
    if (team.flights != nullptr) {
      for (auto& list : team.flights->lists) f(*list);
    }
  }
}

// The one map of the campaign screens; null while they are not open.
extern C_Map* gMapMgr;
// The entity whose route the map shows, shared with the planner; the null id when none.
extern VU_ID gCurrentMapEntity;

// The player's team, which the map colours icons and threats against (the campaign screen sets it).
extern int gMapPlayerTeam;

struct CampaignSimHooks;
// The campaign's map refresh: it only asks (the campaign thread holds its own lock, which the map
// takes after its window's); the map's next refresh on the menu thread rebuilds the front line.
void AddCampaignMapHooks(CampaignSimHooks& hooks);
// Any thread: the front line is rebuilt by the map's next refresh.
void RequestFrontLine();

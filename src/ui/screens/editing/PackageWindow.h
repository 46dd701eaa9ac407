#pragma once
// The package window (40075) and the flight window (40035 in an engagement, 40930 in a campaign
// game; the same controls in both): the player starts a package at a place or on a target, adds
// up to five flights of a chosen aircraft, mission, squadron, size and skill, times the package
// by its take-off or its time on target, and accepts or cancels it. OK in the flight window plans
// the flight through the campaign's mission machinery and adds it to the package (made first when
// there is none). Menu thread; the callbacks answer a release (82) or a list choice (58).
//
// Files: PackageWindow.cpp (the package window and its buttons), PackageTimes.cpp (times and
// priority), FlightWindow.cpp (the flight window's lists), FlightPlanning.cpp (OK).
#include <cstdint>

#include "ui/toolkit/C_Base.h"
#include "vu/base/VU_ID.h"

class C_ListBox;
class C_Window;
class CampBaseClass;
class SquadronClass;
class UnitClass;

namespace editing {

inline constexpr int16_t kReleased = 82, kListChosen = 58;

// Windows.
inline constexpr int32_t kPackageWindow = 40075, kFlightWindow = 40035, kCampaignFlightWindow = 40930;
// The package window's controls.
inline constexpr int32_t kPackageTree = 1234001, kPackageNameText = 40055, kPackageTypeList = 40040,
                         kTakeoffToggle = 40056, kTakeoffClock = 40057, kTimeOnTargetToggle = 40064,
                         kTimeOnTargetClock = 40065, kPriorityList = 40091, kTargetText = 40098,
                         kAddFlightButton = 40076, kDeleteFlightButton = 40078, kCancelPackageButton = 40079,
                         kAcceptPackageButton = 40080;
inline constexpr int32_t kTakeoffArrows[] = {40058, 40059}, kTimeOnTargetArrows[] = {40066, 40067};
// The flight window's controls.
inline constexpr int32_t kAircraftList = 40046, kMissionList = 40036, kFlightTargetList = 40099,
                         kFlightSizeList = 40042, kSquadronList = 40050, kAirbaseList = 40048, kSkillList = 40905,
                         kTimingList = 40100, kFlightCancelButton = 21921, kFlightOkButton = 21922;
// Target list items that name no entity.
inline constexpr int32_t kLocationItem = 10000, kNoTargetItem = 10001;
inline constexpr int kMaxPackageFlights = 5;

// A campaign game (not an engagement).
bool InCampaignGame();
// The flight window of the game being played (40930 in a campaign game).
C_Window* FlightWindow();
C_Window* PackageWindow();
C_ListBox* List(C_Window* window, int32_t id);

// ---- Package window (PackageWindow.cpp) ----
// A new package for the current mission at the working position, owned by the current team; null
// when none can be made.
UnitClass* CreatePackageFromWindow();
void AcceptPackageCB(int32_t id, int16_t event, C_Base* control);
void CancelNewPackage();
void CancelPackageCB(int32_t id, int16_t event, C_Base* control);
void DeleteFlightCB(int32_t id, int16_t event, C_Base* control);
void PackageTreeItemCB(int32_t id, int16_t event, C_Base* control);
void TakeoffToggleCB(int32_t id, int16_t event, C_Base* control);
void TimeOnTargetToggleCB(int32_t id, int16_t event, C_Base* control);
void SetupPackageWindow(C_Window* window, const C_Base* askingControl);
// The package category list 40040's item for a mission.
int PackageCategoryOfMission(int mission);
// A new package at the map point (feet), or on the entity.
void NewPackageAt(VU_ID entity, float feetX, float feetY, const C_Base* askingControl);
void EditPackage(VU_ID package, const C_Base* askingControl);
// The flight's row in tree 1234001 (laid out and refreshed).
void AddPackageTreeItem(UnitClass* flight);

// ---- Flight window (FlightWindow.cpp) ----
// Opens the flight window: from a button at the working position (timing mode 1), else for the
// entity or the map point in feet with a time on target a minute from now (timing mode 4).
void OpenFlightWindow(VU_ID entity, const C_Base* askingControl, float feetX, float feetY);
void AddFlightButtonCB(int32_t id, int16_t event, C_Base* control);
void AircraftTypeListCB(int32_t id, int16_t event, C_Base* control);
void FlightMissionListCB(int32_t id, int16_t event, C_Base* control);
void SquadronListCB(int32_t id, int16_t event, C_Base* control);
void FlightSkillListCB(int32_t id, int16_t event, C_Base* control);
void FlightTargetListCB(int32_t id, int16_t event, C_Base* control);
// The list's squadrons of the team flying the aircraft: in edit mode first the new-squadron item
// (1, text 151); "NONE" (1) only outside edit mode when no squadron matched.
void FillSquadronList(C_ListBox* list, int team, int aircraftType);
// The rounded mean skill of the squadron's ready and flying pilots; 0 without one.
int AveragePilotSkill(const SquadronClass& squadron);
// The map's filter menu shows the unit's kind of flight.
void ShowUnitKindOnMap(const UnitClass& unit);

// ---- Planning (FlightPlanning.cpp) ----
void AddFlightOKCB(int32_t id, int16_t event, C_Base* control);
// The result codes of a flight's mission building and their message texts.
int32_t PlanningFailureText(int result);

}  // namespace editing

#pragma once
// The flight list of the campaign screen (window 6100) and the tactical engagement game screen
// (window 30305): tree control 6130, one row per flight the player may fly, with its take-off
// time, mission, package number, status and priority letter. The unit view manager decides when
// a flight gets, updates or loses its row (through the hooks AddFlightListViewHooks fills); the
// sort buttons 6131-6135 choose the order. Menu thread.
#include <cstdint>
#include <string>

#include "campaign/core/CampaignTime.h"
#include "ui/controls/C_TreeList.h"
#include "ui/controls/CompositeRows.h"

class C_Base;
class C_UnitViewEntry;
class FlightClass;
struct UnitViewHooks;

// A flight's row: five texts (take-off, mission, package, status, priority letter) and the values
// the comparators read. User numbers: 0 owner country, 1 first waypoint's departure, 2 1000 - the
// flight's priority value, 3 mission.
class FlightRow : public C_StatusRow {
 public:
  CampaignTime takeoff = 0;  // arrival time of the first waypoint
  int mission = 0;
  int package = 0;           // the package's campaign id
  int16_t status = 0;        // GetFlightStatus
  int priority = 0;          // 255 - package priority
};

// A mission type's name (the campaign's text 300 + mission, at most 19 characters).
std::string MissionTypeName(int mission);

inline constexpr int32_t kFlightListControl = 6130;
inline constexpr int32_t kCampaignWindow = 6100, kTacticalGameWindow = 30305;
// Sort buttons.
inline constexpr int32_t kSortByPriority = 6131, kSortByTime = 6132, kSortByMission = 6133, kSortByPackage = 6134,
                         kSortByStatus = 6135;

// Flight status values.
enum FlightStatus : int16_t {
  kStatusTakeoff = 0, kStatusEnroute = 1, kStatusToTarget = 2, kStatusToMissionTarget = 3, kStatusEgress = 4,
  kStatusNothingAhead = 5, kStatusLanding = 6,
};
int16_t GetFlightStatus(FlightClass* flight);
// The string ID of a status text.
int32_t FlightStatusText(int16_t status);

FlightRow* RowOf(const C_TreeList::Item* item);
C_TreeList::Item* MakeFlightListItem(C_TreeList* tree, FlightClass* flight);
void UpdateFlightListItem(FlightClass* flight, FlightRow* row);
void UpdateFlightListTime(FlightClass* flight, FlightRow* row);
// The manager's update of a flight's row: time, status and visibility.
void UpdateFlightRowView(C_UnitViewEntry& entry, FlightClass& flight);

// The comparators of the flight list (non-zero: the new row goes before the chain's).
int CompareFlightTime(C_TreeList::Item* chain, C_TreeList::Item* added);
int CompareFlightPriority(C_TreeList::Item* chain, C_TreeList::Item* added);
int CompareFlightMission(C_TreeList::Item* chain, C_TreeList::Item* added);
int CompareFlightPackage(C_TreeList::Item* chain, C_TreeList::Item* added);
int CompareFlightStatus(C_TreeList::Item* chain, C_TreeList::Item* added);
C_TreeList::CompareFunction FlightComparator(int32_t button);
// Buttons 6131-6135 (on C_TYPE_LMOUSEUP): the comparator of the window's flight list, re-sorted.
void FlightListSortCB(int32_t id, int16_t event, C_Base* control);

// The flight list's answers to the unit view manager.
void AddFlightListViewHooks(UnitViewHooks& hooks);

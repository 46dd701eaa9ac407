#pragma once
// WayPointClass: one point of a unit's route, in a doubly linked chain the unit owns. A waypoint is
// a grid cell with an altitude in tens of feet, an arrival and a departure time (campaign ms; the
// difference is the station time), what to do there (action, route action, target entity and
// target feature), flags, a formation, a tactic and the speed of the leg that ends here (knots).
// The sim position (feet, z negative up) is cached and worked out again from the cell whenever the
// cell or the altitude changed.
//
// The chain functions below (copying, timing a route, deleting) walk from a waypoint to the end of
// its chain. A chain is freed with DeleteWPList, or held in a WayPointList, which does that.
//
// Threads: a route is read and changed by the campaign thread and the sim under "campCritical".
#include <cstdint>
#include <memory>

#include "campaign/core/CampaignTime.h"
#include "vortlib/entities/GridCell.h"
#include "vu/base/VU_ID.h"

class CampBaseClass;

namespace platform {
class ByteReader;
class ByteWriter;
}  // namespace platform

// Flags this class and the route timing read; the route builders own the others.
namespace WPFlag {
enum : uint32_t {
  reportDeparture = 0x100,  // ShiftWPTimes reports the latest departure of these
  relativeTimes = 0x400,    // the timing routines leave only its station time (arrival 0)
  midpointAltitude = 0x800, // a midpoint inserted before it takes the altitude of the one before
};
}

// Flags of SetWPTimes and ShiftWPTimes.
namespace WPTiming {
enum : int {
  keepDepartures = 1,  // arrivals move; a departure only rises to its arrival
  keepRelative = 2,    // leave relative-time waypoints at their real times
};
}

class WayPointClass {
 public:
  static constexpr int kMaxSaveSize = 31;
  static constexpr uint8_t kNoFeature = 255;
  // Campaign data up to this version stores the flags in 2 bytes.
  static constexpr int kShortFlagsVersion = 71;

  WayPointClass() = default;
  WayPointClass(const WayPointClass&) = delete;
  WayPointClass& operator=(const WayPointClass&) = delete;

  // The saved record. Decode reads one record of campaign data of the version (false, with the
  // waypoint unchanged, when the bytes are short); Save writes the current form and returns the
  // bytes written (0 when the room is too small). SaveSize is the current form's size.
  bool Decode(platform::ByteReader& in, int campaignVersion);
  int Save(platform::ByteWriter& out) const;
  int SaveSize() const;

  // Cell clamped into the map (0..GridWidth - 1, 0..GridHeight - 1); altitude in feet (values up to 10 are stored as they
  // are, larger ones in tens); departure = arrival + station time; action in both action bytes;
  // no target; links cleared.
  void SetWaypoint(GridIndex x, GridIndex y, int altitudeFeet, float speed, CampaignTime arrival,
                   CampaignTime stationTime, uint8_t action, uint32_t flags);
  // Sim position (north, east, z negative up) of the cell's centre at the altitude.
  void GetLocation(float* north, float* east, float* z);
  // From a sim position: cell x from east, y from north, altitude -z / 10; GetLocation then gives
  // back exactly these values.
  void SetLocation(float north, float east, float z);
  void GetWPLocation(GridIndex* x, GridIndex* y) const;
  void SetWPLocation(GridIndex x, GridIndex y);
  GridIndex GetWPX() const { return gridX_; }
  GridIndex GetWPY() const { return gridY_; }
  int GetWPAltitude() const { return altitude_ * 10; }  // feet
  int16_t GetWPAltitudeTens() const { return altitude_; }
  void SetWPAltitude(int feet);
  void SetWPAltitudeTens(int16_t tens);

  CampaignTime GetWPArrivalTime() const { return arrival_; }
  CampaignTime GetWPDepartureTime() const { return departure_; }
  CampaignTime GetWPStationTime() const { return departure_ - arrival_; }
  // Arrival = time; the departure moves by the same amount.
  void SetArrival(CampaignTime time);
  void SetWPArrive(CampaignTime time) { arrival_ = time; }
  void SetWPDepartTime(CampaignTime time) { departure_ = time; }
  void SetWPStationTime(CampaignTime time) { departure_ = arrival_ + time; }

  VU_ID GetWPTargetID() const { return target_; }
  // The target from the entity database; null when none.
  CampBaseClass* GetWPTarget() const;
  void SetWPTarget(VU_ID id) { target_ = id; }
  uint8_t GetWPTargetBuilding() const { return targetFeature_; }
  void SetWPTargetBuilding(uint8_t feature) { targetFeature_ = feature; }
  uint8_t GetWPAction() const { return action_; }
  uint8_t GetWPRouteAction() const { return routeAction_; }
  void SetWPAction(uint8_t action) { action_ = action; }
  void SetWPRouteAction(uint8_t action) { routeAction_ = action; }
  uint8_t GetWPFormation() const { return formation_; }
  void SetWPFormation(uint8_t formation) { formation_ = formation; }
  uint32_t GetWPFlags() const { return flags_; }
  void SetWPFlags(uint32_t flags) { flags_ = flags; }
  void SetWPFlag(uint32_t flag) { flags_ |= flag; }
  void UnSetWPFlag(uint32_t flag) { flags_ &= ~flag; }
  int16_t GetWPTactic() const { return tactic_; }
  void SetWPTactic(int16_t tactic) { tactic_ = tactic; }
  float GetWPSpeed() const { return speed_; }
  void SetWPSpeed(float speed) { speed_ = speed; }

  WayPointClass* GetNextWP() const { return next_; }
  WayPointClass* GetPrevWP() const { return prev_; }
  // Links `next` after this waypoint and sets its leg speed from the two positions and arrivals;
  // a waypoint that already has a next one logs a warning and changes nothing.
  void SetNextWP(WayPointClass* next);
  // Detaches the rest of the chain after this waypoint (the caller owns it then).
  void UnlinkNext();
  // Links the whole chain after this waypoint, the old next following its last waypoint; returns
  // that last waypoint.
  WayPointClass* InsertAfter(WayPointClass* chain);
  // Splits this waypoint's leg to its next one (for the last waypoint, the leg from its previous
  // one) with a new waypoint at the midpoint; returns it, null when there is no leg.
  WayPointClass* InsertMidpoint();
  // Unlinks this waypoint, joining its neighbours, and frees it.
  void DeleteWP();
  // Every field but the links; the speed becomes 0.
  void CloneWP(const WayPointClass& source);
  // GridDistance between the two cells.
  float DistanceTo(const WayPointClass& other) const;
  // The leg speed from the previous waypoint's cell and departure to this arrival (SetLegSpeed).
  void SetSpeedFromTimes();

 private:
  void InvalidateCache() { cacheValid_ = false; }

  GridIndex gridX_ = 0, gridY_ = 0;
  int16_t altitude_ = 0;  // tens of feet
  float north_ = 0.0f, east_ = 0.0f, z_ = 0.0f;
  bool cacheValid_ = false;
  CampaignTime arrival_ = 0, departure_ = 0;
  VU_ID target_ = vuNullId;
  uint8_t action_ = 0, routeAction_ = 0, formation_ = 0, targetFeature_ = kNoFeature;
  uint32_t flags_ = 0;
  int16_t tactic_ = 0;
  float speed_ = 0.0f;
  WayPointClass* prev_ = nullptr;
  WayPointClass* next_ = nullptr;
};

// Frees the chain from `first` on (first is unlinked from its previous waypoint). Null is fine.
void DeleteWPList(WayPointClass* first);

// A chain owned as one value: freed with DeleteWPList.
struct WayPointListDeleter {
  void operator()(WayPointClass* first) const { DeleteWPList(first); }
};
using WayPointList = std::unique_ptr<WayPointClass, WayPointListDeleter>;

// A new chain of clones of `first` and every waypoint after it (up to, not including, `stop`);
// null for an empty chain. Leg speeds are 0 in the copy.
WayPointClass* CopyRoute(const WayPointClass* first);
WayPointClass* CopyRouteUntil(const WayPointClass* first, const WayPointClass* stop);

// Times the route from `start` at `speed` (km/h) along its cells; returns the total time (ms).
CampaignTime SetWPTimes(WayPointClass* first, CampaignTime start, float speed, int flags);
// Moves every time by `delta`; returns the latest departure of the report-departure waypoints
// (0 when none) minus delta minus the first waypoint's arrival before the shift.
int32_t ShiftWPTimes(WayPointClass* first, int32_t delta, int flags);
// Times the route as if starting now from cell (x, y): the travel time to the first waypoint plus
// SetWPTimes from the arrival there.
CampaignTime SetWPTimesFrom(WayPointClass* first, GridIndex x, GridIndex y, float speed, int flags);
// The waypoint's speed from its previous waypoint's cell and departure to its arrival (cells per
// hour); 0 when the times are equal or there is no previous waypoint.
void SetLegSpeed(WayPointClass* waypoint);
// z (negative up) lowered by the terrain's minimum en-route altitude at the position when above
// sea level.
float AdjustForMEA(float north, float east, float z);

#pragma once
// GroundAIClass: the small AI record of one land or sea vehicle of a deaggregated unit. The records
// of a unit form a tree over the 48 vehicle slots (GroundAITables.h): the unit leader follows the
// unit's campaign route (or the vehicle's own waypoint list) and every other record keeps its
// formation slot relative to its parent, at the company, platoon and vehicle levels. Each frame
// Move turns the desired point into the vehicle's heading, turn rate and velocity.
//
// The vehicle calls Formation at its own interval and Move every frame, both on the machine that
// owns it. Cost: a few dozen operations per call; FollowRoute's water test looks at up to
// (2N - 1)^2 cells (N = g_nlookAroundWaterTiles, the
// configuration variable).
#include <cstdint>
#include <memory>

#include "sim/ground/GroundAIUnit.h"
#include "vu/base/VU_ID.h"

class SimVehicleClass;
class SimTargetEntry;
class VuEntity;

class GroundAIClass {
 public:
  // moveFlags
  static constexpr uint16_t kRouteStepRan = 0x4, kHoldHeading = 0x8, kArrived = 0x10;
  // arrival in square feet, and the follower's stopping distance (10 feet) squared
  static constexpr float kArrivalSq = 50.0f, kStopSq = 100.0f;

  // Builds the record for a vehicle slot 0..47 (a slot beyond is placed as a vehicle under the unit
  // leader, with a log line). With `first` the unit's slot table is cleared and this record leads
  // the later ones. The unit link may be null (a vehicle without a unit).
  static std::unique_ptr<GroundAIClass> Create(SimVehicleClass* vehicle, std::unique_ptr<GroundAIUnit> unit,
                                               int slot, int skill, bool first, uint32_t now);
  ~GroundAIClass();
  GroundAIClass(const GroundAIClass&) = delete;
  GroundAIClass& operator=(const GroundAIClass&) = delete;

  // Adds the slot's offsets (walking up its parents) to the vehicle's position, rotated by the
  // vehicle's heading; the vehicle offset with a random spread.
  void PlaceInitially();
  // Chooses the desired point: the follower step for modes 14, 12 and 8, FollowRoute otherwise.
  void Formation();
  void FollowRoute();
  // Turns the desired point into heading, turn rate and velocity over a frame of `frame` seconds.
  void Move(float frame);
  // The unit leader's vehicle went: the next record of the unit not dead or dying leads.
  void PromoteLeader();
  // The leader's closeness to the viewpoint (0..1); no viewpoint gives 0.
  void Closeness();
  // The vehicle's think, plan and stop steps. The think step chooses the vehicle's target.
  void Think();
  void Plan();
  void Stop();

  // Replace the ground or air target entry, referencing the new one and releasing the old; a new
  // ground target's campaign entity is marked spotted and identified by the vehicle's team.
  void SetGroundTarget(SimTargetEntry* entry);
  void SetAirTarget(SimTargetEntry* entry);

  bool IsLeaderRecord() const { return battalionLead == this; }

  // The fire step (GroundGunnery.cpp), once a frame for a local vehicle with stores: picks the
  // weapon and fires it at the vehicle's target when its fire time is due, reschedules the fire
  // times by what was fired, and points the turret at the target.
  void FireControl();
  // One target choice for the vehicle (GroundAITargets.cpp): the unit leader refreshes the unit's
  // ground and air targets, the vehicle takes one of them as its candidate by what it carries and
  // keeps, takes or switches to it; then the radar step and the gun aim (GroundAIRadar.cpp).
  void ChooseTargets();
  // Releases and clears the ground and air targets.
  void ClearTargets();

  // timers[]: the fire step's times (sim ms): the next air shot, the next ground shot, the
  // earliest missile launch.
  enum FireTimer : int { kAirFireTime = 0, kGroundFireTime = 1, kMissileTime = 2 };
  // The fire intervals (ms) by which the fire step reschedules its air and ground shots.
  uint32_t AirFireInterval() const { return fireCheckPeriod; }
  uint32_t GroundFireInterval() const { return targetPeriod; }
  // The unit's last launched missile, held referenced by the unit's records (null for none).
  VuEntity* LastLaunched() const;
  void SetLastLaunched(VuEntity* weapon);

  // The records of this record's unit (its slot table).
  GroundAIClass* SlotRecord(int slot) const;

  SimVehicleClass* vehicle = nullptr;
  std::unique_ptr<GroundAIUnit> campUnit;
  GroundAIClass* parentAI = nullptr;
  GroundAIClass* battalionLead = nullptr;
  int slot = 0;
  uint16_t moveMode = 0;
  int companyPos = 0, platoonPos = 0, vehiclePos = 0;
  int formation = 4;
  int savedFormation = -1;
  float desiredX = 0.0f, desiredY = 0.0f, desiredHeading = 0.0f;
  float anchorX = 0.0f, anchorY = 0.0f;
  float leaderCos = 1.0f, leaderSin = 0.0f;
  float reverse = 0.0f;
  float maxSpeed = 0.0f, cruiseSpeed = 0.0f;
  float distSq = 0.0f;
  int canMove = 0;
  int canMoveSaved = -1;
  uint16_t moveFlags = 0;
  int detourState = 0, detourSide = 1;
  VU_ID detourObjective;
  GridIndex detourCellX = 0, detourCellY = 0;
  GridIndex routeCellX = 0, routeCellY = 0;
  int pathDirection = 8;
  int skill = 0;
  uint32_t timers[4] = {};
  uint32_t targetPeriod = 0, fireCheckPeriod = 0;
  SimTargetEntry* groundTarget = nullptr;
  SimTargetEntry* airTarget = nullptr;
  // The loft (radians) added to the target's elevation when the fire step points the turret, and
  // the sim time until which the turret holds its last aim.
  float aimLoft = 0.0f;
  uint32_t nextAimTime = 0;
  float closeness = 0.0f;
  int order = 0, savedOrder = -1;
  int labelMode = 0;

 private:
  struct UnitSlots;
  GroundAIClass() = default;
  void FollowerStep();
  bool ObjectiveCheck();
  bool GroundTargetStep();
  bool OwnWaypointStep();
  bool DetourStep();
  bool PathStep();
  void DetourEnd();
  void WaterTest();
  void StandStill();
  void TakeNewPoint(float x, float y, float heading);
  float Turn(float frame);
  float Speed(float heading) const;
  void SetVelocity(float speed, float heading, float vx, float vy, float frame);
  bool IsLeader() const { return battalionLead == this; }
  // Target choice steps (GroundAITargets.cpp, GroundAIRadar.cpp).
  void RefreshUnitTargets();
  SimTargetEntry* ScanPlayers();
  SimTargetEntry* Candidate() const;
  void WeaponReach(SimTargetEntry* candidate, float* maxReach, bool* canReach) const;
  void KeepOrTake(SimTargetEntry* candidate);
  bool SwitchWanted(SimTargetEntry* candidate, float maxReach, bool same) const;
  void RadarStep(bool same);
  void GunAim();

  std::shared_ptr<UnitSlots> unitSlots_;
};

// Adds the offsets of a slot (walking up its parents in the slot table) in the formation (0..6;
// another value is taken as 4), rotated by the heading, to (x, y): the vehicle level with its
// random spread. A slot beyond the table is a vehicle at index 1 under the leader.
void PlaceInFormation(int slot, int formation, float heading, float* x, float* y);
// The vehicle of a campaign record moved from its unit's position to its formation slot (roster
// slot x 3 + index in the slot) in the formation of the unit's tactic, turned by the record's
// heading, on the ground: the campaign's placement of a deaggregating unit's vehicles.
struct CampaignVehicleRecord;
void PlaceVehicleInFormation(CampaignVehicleRecord* record);
// What the switch of a vehicle's present target for a nearer candidate (another sim object)
// weighs: the ranges (feet) of both and the longest reach of the unit's weapons against the
// candidate (0: none), the candidate's angle off its nose towards the vehicle, whether both belong
// to one campaign entity, and, for a battalion with missiles in flight, whether its last missile
// rides the unit's radar and whether its flight has ended.
struct TargetSwitchCase {
  float present = 0.0f, candidate = 0.0f, maxReach = 0.0f, candidateAtaFrom = 0.0f;
  bool same = false, battalion = false, missilesInFlight = false, guided = false, ended = false;
};
bool NearerTargetWins(const TargetSwitchCase& facts);
// Bearing (radians, 0 north, clockwise) from one point to another, x north and y east.
float GroundBearing(float fromX, float fromY, float toX, float toY);

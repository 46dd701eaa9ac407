#pragma once
// TaskForceClass: the campaign's naval unit, a group of ships on a sea cell that patrols, spots
// and fights. It derives from UnitClass directly; its radar (SiteRadar.h), contact rules
// (GroundUnit.h's AssessUnitContact and ChooseUnitTarget) and vehicle placement (GroundPlacement.h)
// are those of battalions with a few differences of its own. A task force without waypoints makes
// up its own patrol: out to the first open water 20 cells away and back, forty minutes in all.
// Task forces of class-table subtype 3 (carriers) do not move in the campaign and, read from a
// file or the wire, register as TACAN stations.
//
// The task force part of the record (11 bytes behind the unit's; 2 up to campaign version 74) is
// described in TaskForce.cpp; the move and the patrol in TaskForceMove.cpp; combat, targets and
// the radar in TaskForceCombat.cpp; vehicle placement in TaskForcePlacement.cpp.
//
// Threads: the move and combat run on the campaign thread under "campCritical"; the radar and
// CanFireWeapon also on the sim loop for deaggregated task forces. Placement keeps its search in
// the vehicle record of the deaggregation, so deaggregations on two threads never share one.
#include <cstdint>

#include "campaign/core/CampaignSimHooks.h"
#include "campaign/map/CampPath.h"
#include "campaign/units/base/UnitBuilder.h"
#include "campaign/units/ground/GroundUnit.h"
#include "campaign/units/ground/SiteRadar.h"

class WayPointClass;

class TaskForceClass : public UnitClass {
 public:
  static constexpr int kTaskForcePartSize = 11;
  static constexpr int kOldTaskForcePartSize = 2;
  // The carriers' subtype: TACAN stations that stay where they are.
  static constexpr uint8_t kCarrierSubtype = 3;
  // The square pattern's spacing (feet).
  static constexpr float kSquareSpacing = 1500.0f;

  // A new task force of the type: no path, orders 0, supply 100, top level.
  explicit TaskForceClass(uint16_t typeId);
  // A task force read from its record (a carrier becomes a TACAN station).
  TaskForceClass(platform::ByteReader& stream, int campaignVersion);
  ~TaskForceClass() override;

  int SaveSize() const override;
  using UnitClass::Save;
  int Save(platform::ByteWriter& out) const override;
  // The copy's orders and supply, then the unit part.
  using UnitClass::Handle;
  int Handle(VuFullUpdateEvent* event) override;
  bool IsReal() const override { return true; }
  int GetMovementType() const override { return MoveNaval; }

  // Radar (TaskForceCombat.cpp).
  int GetRadarMode() const override { return radar_.mode; }
  void SetRadarMode(int mode) override { radar_.mode = static_cast<uint8_t>(mode); }
  // Missiles in flight, or not emitting, keep the mode (off when not emitting); otherwise the
  // pending mode, and emitting stops when that is off.
  int SettleRadarMode() override;
  void SetRadarAlert(int alert) override { radar_.pending = static_cast<uint8_t>(alert); }
  void SetRadarContactTime(VU_TIME time) override { radar_.contactTime = time; }
  void SetRadarModeTimer(VU_TIME time) override { radar_.modeTimer = time; }
  // The target choice's radar push reaches the radar's steps through this.
  void SetPendingRadarMode(int mode) override { radar_.pending = static_cast<uint8_t>(mode); }
  VU_TIME GetRadarContactTime() const override { return radar_.contactTime; }
  VU_TIME GetRadarModeTimer() const override { return radar_.modeTimer; }
  int GetPendingRadarMode() const { return radar_.pending; }
  int StepRadar(int canFire, int targetSeen, float range) override;
  // Radar-guided weapons wait while more than one missile is in flight and while the radar neither
  // guides nor is held.
  int CanFireWeapon(int weapon) override;
  int GetMissilesInFlight() const { return radar_.missilesInFlight; }
  void SetMissilesInFlight(int n) { radar_.missilesInFlight = static_cast<uint8_t>(n); }

  // Combat and targets (TaskForceCombat.cpp).
  int ScoreTarget(CampBaseClass* target) override { return ScoreTarget(target, 0, 0.0f); }
  int ScoreTarget(CampBaseClass* target, int engagement, float range);
  int DoCombat() override;
  int CheckTactic(int) override { return 0; }
  // The contact assessment of the damage code and of the target choice.
  int AssessNavalContact(CampBaseClass* other, ContactFindings& found);
  int ChooseTarget() override;
  // The choice while engaged or on a moved count that is not a multiple of 5; else 0.
  int DetectOnMove() override;

  // Movement (TaskForceMove.cpp). The waypoint to steer for, past those whose time is over; null
  // at the end of the route.
  WayPointClass* GetMoveWaypoint();
  int MoveUnit(CampaignTime now) override;
  int GetUnitSpeed() const override { return GetMaxSpeed(); }
  // "NavalMoveCheckInterval" and "NavalCombatCheckInterval" seconds.
  CampaignTime GetMoveCheckInterval() const override;
  CampaignTime GetCombatCheckInterval() const override;

  // Placement (TaskForcePlacement.cpp). With prepare: the search starts over on the objective at
  // the task force's cell and the answer is its first ship-station header (0 none). Else the next
  // station point (0 none left).
  int GetFormationPoint(int slot, CampaignVehicleRecord::PointSearch& search, bool prepare);
  // One ship's record: two successive station points of the objective, or the square pattern
  // around the task force; the route copied. 0x40000.
  int GetDeaggregationData(CampaignVehicleRecord* record, bool remote) override;
  void GetUnitPosition3D(float* x, float* y, float* z) const override;

  // Times.
  void SetLastMove(CampaignTime time) override { lastMove_ = static_cast<uint32_t>(time); }
  void AddToLastMove(CampaignTime ms) override { lastMove_ += static_cast<uint32_t>(ms); }
  CampaignTime GetLastMove() const { return lastMove_; }
  CampaignTime TimeSinceMove() const override;
  void SetLastCombat(CampaignTime time) override { lastCombat_ = static_cast<uint32_t>(time); }
  CampaignTime GetLastCombat() const { return lastCombat_; }
  CampaignTime TimeSinceCombat() const override;

  // The air target.
  VU_ID GetAirTargetId() const { return airTarget_; }
  CampBaseClass* GetAirTarget() const;
  void SetAirTarget(const VuEntity* target) { airTarget_ = target != nullptr ? target->Id() : vuNullId; }

  // Orders and supply: kept, saved and sent; stored unmarked.
  int GetUnitOrders() const override { return orders_; }
  void SetUnitOrdersValue(int orders) { orders_ = static_cast<uint8_t>(orders); }
  int GetSupply() const { return supply_; }
  int GetUnitSupply() const override { return supply_; }
  void SetSupplyValue(int supply) { supply_ = static_cast<uint8_t>(supply); }

  // The octant of the last step.
  uint8_t GetHeading() const { return heading_; }
  void SetHeading(int heading) { heading_ = static_cast<uint8_t>(heading); }

  // The grid path (the task force's own move does not fill it).
  CampPath& Path() { return path_; }
  void AdvancePath() { path_.Advance(); }
  void ClearPath() { path_.Clear(); }
  int GetNextPathDirection() override { return path_.GetNextStep(); }

 private:
  bool IsCarrier() const { return ClassByte(VU_STYPE) == kCarrierSubtype; }
  // The patrol of a task force without waypoints; the turn-around cell of its search.
  void MakePatrol(GridIndex x, GridIndex y, CampaignTime now);

  mutable uint32_t lastMove_ = 0;
  uint32_t lastCombat_ = 0;
  uint8_t orders_ = 0;
  uint8_t heading_ = 0;
  uint8_t supply_ = 100;
  CampPath path_;
  VU_ID airTarget_;
  SiteRadar radar_;
};

// The patrol's turn-around cell from (x, y): on the bearings 0, 45, .. 315 degrees the cell 20 steps
// out when all 21 cells are open water on the map; else the first blocked cell of the last bearing.
void FindPatrolTurnAround(GridIndex x, GridIndex y, GridIndex* tx, GridIndex* ty);
// The octant a task force heading h turns to when it wants the octant d: one octant at a time, the
// short way round (d itself when equal).
int TurnTowards(int heading, int wanted);

// A new task force (entity numbers from the campaign's range); null for a type that is not one.
TaskForceClass* NewTaskForce(uint16_t typeId);
UnitBuilder TaskForceBuilder();

#pragma once
// BattalionClass: the campaign's real ground unit, the formation that stands on a cell, moves,
// fights, is supplied and, near the player, becomes the sim's vehicles. It may stand alone or be
// one of a brigade's up to five elements (its parent). It keeps its supply, fatigue and morale
// (0..100), its heading and the heading it turns to at its destination, the times of its last move
// and combat check, the objective it last stood on, the air unit its air defence engages, and the
// air-defence radar's state machine its sites step through (not saved).
//
// The battalion part of the record (30 bytes, behind the ground unit's) and its dirty part
// (DirtyPart::battalion) are described in BattalionRecord.cpp; orders, the front, combat and target
// scores in BattalionOrders.cpp; the radar in BattalionRadar.cpp.
//
// Threads: the campaign thread, except the radar interface and CanFireWeapon, which the sim loop
// calls for deaggregated battalions (it holds "campCritical" then).
#include <cstdint>
#include <memory>

#include "campaign/core/CampaignSimHooks.h"
#include "campaign/map/CampPath.h"
#include "campaign/units/base/UnitBuilder.h"
#include "campaign/units/ground/GroundUnit.h"
#include "campaign/units/ground/SiteRadar.h"

// The battalion part's dirty bits.
namespace BattalionChange {
enum : uint8_t { supply = 0x02, morale = 0x04, fatigue = 0x08 };
}  // namespace BattalionChange

// Where a battalion's vehicles stood when it was last reaggregated: for each of the 16 roster
// slots three (x, y, heading) triples, one per vehicle, and the cell it stood on.
struct FormationPointSet {
  static constexpr int kPerSlot = 3;
  static constexpr int kEntries = 16 * kPerSlot;
  float points[kEntries * 3] = {};
  int recorded = 0;
  GridIndex x = 0, y = 0;
};

class BattalionClass : public GroundUnitClass {
 public:
  static constexpr int kBattalionPartSize = 30;
  static constexpr uint8_t kNoHeading = 255;
  static constexpr uint8_t kAnyHeading = 8;

  // A new battalion of the type, an element of the brigade when there is one.
  BattalionClass(uint16_t typeId, UnitClass* brigade);
  // A battalion read from its record; times in the future come back to the present.
  BattalionClass(platform::ByteReader& stream, int campaignVersion);
  ~BattalionClass() override;

  int SaveSize() const override;
  using GroundUnitClass::Save;
  int Save(platform::ByteWriter& out) const override;
  using GroundUnitClass::Handle;
  int Handle(VuFullUpdateEvent* event) override;
  bool IsReal() const override { return true; }

  // Radar (BattalionRadar.cpp).
  int GetRadarMode() const override { return radar_.mode; }
  void SetRadarMode(int mode) override { radar_.mode = static_cast<uint8_t>(mode); }
  void SetRadarAlert(int alert) override;
  int GetRadarAlert() const { return radarAlert_; }
  void SetRadarContactTime(VU_TIME time) override { radar_.contactTime = time; }
  void SetRadarModeTimer(VU_TIME time) override { radar_.modeTimer = time; }
  void SetPendingRadarMode(int mode) override { radar_.pending = static_cast<uint8_t>(mode); }
  VU_TIME GetRadarContactTime() const override { return radar_.contactTime; }
  VU_TIME GetRadarModeTimer() const override { return radar_.modeTimer; }
  int GetPendingRadarMode() const { return radar_.pending; }
  int GetMissilesInFlight() const { return radar_.missilesInFlight; }
  void SetMissilesInFlight(int n) { radar_.missilesInFlight = static_cast<uint8_t>(n); }
  // The radar vehicle's reach, only while that slot has vehicles; detection adds the eye's.
  int GetRadarRange(int movementType) override;
  int GetDetectionRange(int movementType) override;
  // One update of the site's radar: can fire, target seen, range (feet; unused in aggregate form).
  // The mode, or the pending mode while it is off.
  int StepRadar(int canFire, int targetSeen, float range) override;
  // After a campaign shot: back to the pending mode when alerted, else off.
  int SettleRadarMode() override;
  // Radar-guided weapons wait for guidance and for room in the air.
  int CanFireWeapon(int weapon) override;

  // Combat (BattalionOrders.cpp).
  int ScoreTarget(CampBaseClass* target) override { return ScoreTarget(target, 0, 0.0f); }
  int ScoreTarget(CampBaseClass* target, int engagement, float range);
  int DoCombat() override;
  float GetCombatStrengthFactor() const override;

  // Speeds (cells per hour) and check intervals.
  int GetFullSpeed() const;
  int GetRoadSpeed() const;
  int GetCombatSpeed() const;
  int GetUnitSpeed() const override;
  CampaignTime GetMoveCheckInterval() const override;
  CampaignTime GetCombatCheckInterval() const override;
  void SetUnitLocation(float x, float y, float z) override;

  // Supply, fatigue and morale: held to 0..100, a change marked.
  int GetSupplyNeed() const override { return SupplyNeed(false); }
  int GetFuelNeed() const override { return FuelNeed(false); }
  int SupplyNeed(bool held) const;
  int FuelNeed(bool held) const;
  void Supply(int supply, int fuel) override;
  void SetSupply(int supply);
  void SetMorale(int morale);
  void SetFatigue(int fatigue) override;
  int GetSupply() const { return supply_; }
  int GetMorale() const { return morale_; }
  int GetFatigue() const override { return fatigue_; }
  int GetUnitSupply() const override { return supply_; }
  int GetUnitMorale() const override { return morale_; }
  void SetUnitSupply(int supply) override { SetSupply(supply); }
  void SetUnitMorale(int morale) override { SetMorale(morale); }
  CampaignTime GetLastSupplyTime() const override { return lastSupplyTime_; }
  void SetLastSupplyTime(CampaignTime time) override { lastSupplyTime_ = static_cast<uint32_t>(time); }
  // Morale regained toward the present strength over the minutes; the broken flag.
  int CheckMorale(int minutes);
  int CheckMorale() override { return CheckMorale(0); }

  // Times.
  void SetLastMove(CampaignTime time) override { lastMove_ = static_cast<uint32_t>(time); }
  void AddToLastMove(CampaignTime ms) override { lastMove_ += static_cast<uint32_t>(ms); }
  CampaignTime GetLastMove() const { return lastMove_; }
  CampaignTime TimeSinceMove() const override;
  void SetLastCombat(CampaignTime time) override { lastCombat_ = static_cast<uint32_t>(time); }
  CampaignTime GetLastCombat() const { return lastCombat_; }
  CampaignTime TimeSinceCombat() const override;

  // The air unit the air defence engages.
  VU_ID GetAirTargetId() const { return airTarget_; }
  CampBaseClass* GetAirTarget() const;
  void SetAirTarget(const VuEntity* target) { airTarget_ = target != nullptr ? target->Id() : vuNullId; }

  // Orders (BattalionOrders.cpp): a new order or objective re-plans the position and, on the
  // owner, is announced with a Unit Assignment message.
  void SetUnitOrders(int orders, VU_ID objective) override;
  // Where to stand for the present order; false only when it replaced the order.
  bool ChooseOrdersPosition();
  // The octant from the objective toward its linked objective nearest the front (+1) or farthest
  // from it (-1); 8 for no particular one.
  int GetFrontDirection(CampBaseClass* objective, int sign, int team) const;

  // Movement (BattalionMove.cpp): keeps the orders and objective sensible, chooses the tactic,
  // keeps route and path up to date and, while aggregated, steps cell by cell. Returns 0.
  int MoveUnit(CampaignTime now) override;
  int ChooseTactic() override;
  int CheckTactic(int tactic) override;

  // Placement of the vehicles (BattalionPlacement.cpp). One vehicle's record; 0x40000. The search
  // for site points lives in the record, so each deaggregation has its own.
  int GetDeaggregationData(CampaignVehicleRecord* record, bool remote) override;
  // With prepare: the search starts over on the objective the battalion stands on, and the answer
  // is the header of its site list (0 none). Else the next site point for a vehicle of the slot
  // (0 none left).
  int GetFormationPoint(int slot, CampaignVehicleRecord::PointSearch& search, bool prepare);
  // The positions kept at reaggregation (null when none), and their end.
  const FormationPointSet* GetFormationPoints() const { return formationPoints_.get(); }
  std::unique_ptr<FormationPointSet> TakeFormationPoints();
  void KeepFormationPoints(std::unique_ptr<FormationPointSet> points);
  void FreeFormationPoints() override;
  // Reaggregation: the components' positions become the formation points.
  void KeepPositionSnapshot() override;
  // Between two cells while moving (the sim clock since the last move at the unit's speed).
  void GetUnitPosition3D(float* x, float* y, float* z) const override;

  // The brigade.
  UnitClass* GetUnitParent() const override;
  VU_ID GetUnitParentId() const override { return parent_; }
  void SetUnitParent(UnitClass* parent) override { parent_ = parent != nullptr ? parent->Id() : vuNullId; }
  int GetElementIndex() const;
  VU_ID GetLastObjective() const { return lastObjective_; }
  void SetLastObjective(VU_ID id) { lastObjective_ = id; }

  uint8_t GetHeading() const { return heading_; }
  void SetHeading(int heading) { heading_ = static_cast<uint8_t>(heading); }
  uint8_t GetFinalHeading() const { return finalHeading_; }
  void SetFinalHeading(int heading) { finalHeading_ = static_cast<uint8_t>(heading); }
  uint8_t GetSpareByte() const { return spare_; }
  void SetSpareByte(int value) { spare_ = static_cast<uint8_t>(value); }

  // The grid path being followed.
  CampPath& Path() { return path_; }
  void AdvancePath() { path_.Advance(); }
  void ClearPath() { path_.Clear(); }
  int GetNextPathDirection() override { return path_.GetNextStep(); }

  void MakeBattalionDirty(uint8_t bits, int priorityEntry);
  uint8_t BattalionDirtyBits() const { return static_cast<uint8_t>(changes_.Pending()); }

 protected:
  bool EncodeDirtyBlock(uint32_t part, platform::ByteWriter& out) override;
  bool DecodeDirtyBlock(uint32_t part, platform::ByteReader& in, bool apply) override;
  void ClearDirtyBlock(uint32_t part) override;

 private:
  struct DirtyBlock;
  // The light and tactic factor on the class data's speed.
  float SpeedFactor() const;
  // Sets an 8-bit value held to 0..100, marking the change.
  void SetPercent(uint8_t* field, int value, uint8_t bit, int priorityEntry);
  // The steps of MoveUnit (BattalionMove.cpp); a false answer ends the move.
  bool TakeSensibleObjective(bool commanded, CampBaseClass** objective);
  void HoldTakenObjective(CampBaseClass* objective);
  bool TakeTacticDestination(GridIndex x, GridIndex y, bool* chosen);
  void RenewRoute(CampaignTime now);
  void StandOnDestination();
  bool TakeWaypointCell(GridIndex x, GridIndex y, GridIndex* nx, GridIndex* ny, bool* hadWaypoint);
  bool TacticLetsMove(CampaignTime now, GridIndex x, GridIndex y, GridIndex* nx, GridIndex* ny);
  bool KeepGridPath(CampaignTime now, GridIndex x, GridIndex y, GridIndex nx, GridIndex ny, CampBaseClass* objective);
  void StepOverGrid();
  void PassWaypoint();

  uint8_t supply_ = 100;
  uint8_t fatigue_ = 0;
  uint8_t morale_ = 100;
  uint8_t finalHeading_ = 0;
  uint8_t heading_ = 0;
  mutable uint8_t fullStrength_ = 0;
  uint8_t spare_ = 0;
  uint8_t radarAlert_ = 0;
  SiteRadar radar_;
  uint32_t lastSupplyTime_ = 0;
  mutable uint32_t lastMove_ = 0;
  uint32_t lastCombat_ = 0;
  VU_ID parent_;
  VU_ID lastObjective_;
  VU_ID airTarget_;
  CampPath path_;
  DirtyChangeWord changes_;
  std::unique_ptr<FormationPointSet> formationPoints_;
};

// A new battalion (entity numbers from the campaign's range), an element of the brigade when one
// is given; null for a type that is not a battalion.
BattalionClass* NewBattalion(uint16_t typeId, UnitClass* brigade);
UnitBuilder BattalionBuilder();

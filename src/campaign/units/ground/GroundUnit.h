#pragma once
// GroundUnitClass: the base of the campaign's land formations, battalions and brigades (naval
// task forces derive from UnitClass directly). On top of the unit it keeps the unit's orders, its
// division and three objectives: the unit objective its orders name, and the secondary and primary
// objectives that objective belongs to. The orders imply a role, and each order has a priority
// that support units and brigades rank by.
//
// The ground unit part of the record (11 bytes, behind the unit's) and its dirty part
// (DirtyPart::groundUnit) are described in GroundUnit.cpp. The primary and secondary objectives are
// not saved: they are derived from the unit objective whenever a unit is read.
//
// Threads: as every unit, under "campCritical"; marks are made only on the owning machine.
#include <cstdint>

#include "campaign/units/base/ContactSpotting.h"
#include "campaign/units/base/Unit.h"

// The orders a ground unit can be given (index into the order names and priorities).
namespace GroundOrders {
enum : int {
  reserve = 0,
  capture = 1,
  secure = 2,
  assault = 3,
  airborne = 4,
  commando = 5,
  defend = 6,
  support = 7,
  repair = 8,
  airDefense = 9,
  recon = 10,
  radar = 11,
};
inline constexpr int kCount = 12;
}  // namespace GroundOrders

// The ground unit part's dirty bits (the order of the dirty block).
namespace GroundChange {
enum : uint8_t {
  orders = 0x01,
  division = 0x02,
  unitObjective = 0x04,
  secondaryObjective = 0x08,
  primaryObjective = 0x10,
};
}  // namespace GroundChange

// What AssessContact finds besides its score. Each finding is only ever set (attackers only added
// to), so that a caller gathers them over many assessments; the range is that of the last.
struct ContactFindings {
  float range = 0.0f;  // cells
  bool canFire = false;
  bool spotted = false;  // the other side has seen this unit
  bool objectiveContact = false;
  bool battalionContact = false;
  int attackers = 0;  // vehicles of enemies aiming at this unit
  void Merge(const ContactFindings& other) {
    canFire |= other.canFire;
    spotted |= other.spotted;
    objectiveContact |= other.objectiveContact;
    battalionContact |= other.battalionContact;
    attackers += other.attackers;
  }
};

class GroundUnitClass : public UnitClass {
 public:
  static constexpr int kGroundPartSize = 11;
  // The speed a moving ground unit reports to the entity library (feet per second and knots).
  static constexpr float kMovingSpeed = 40.0f;

  // A new unit of the type: reserve orders, no division, no objectives.
  explicit GroundUnitClass(uint16_t typeId);
  // A unit read from its record; the reader fails on a short ground part.
  GroundUnitClass(platform::ByteReader& stream, int campaignVersion);

  int SaveSize() const override;
  using UnitClass::Save;
  int Save(platform::ByteWriter& out) const override;
  // The copy's orders and objectives (not its division), then the unit part.
  using UnitClass::Handle;
  int Handle(VuFullUpdateEvent* event) override;

  // 40 while the unit moves (unit flag 0x400), else 0.
  float GetSpeedFeetPerSecond() const;
  float GetSpeedKnots() const;
  int GetMovementType() const override;
  // "GroundUpdateCheckInterval" seconds.
  CampaignTime GetMoveCheckInterval() const override;
  // The class data's role; the role the present orders imply.
  int GetUnitNormalRole() const override;
  int GetUnitRole() const override;

  // Objectives: stored without marking; looked up in the database (null when absent).
  void SetPrimaryObjective(VU_ID id) { primaryObjective_ = id; }
  void SetSecondaryObjective(VU_ID id) { secondaryObjective_ = id; }
  void SetUnitObjective(VU_ID id) override { unitObjective_ = id; }
  CampBaseClass* GetPrimaryObjective() const;
  CampBaseClass* GetSecondaryObjective() const;
  CampBaseClass* GetUnitObjective() const override;
  VU_ID GetPrimaryObjectiveId() const { return primaryObjective_; }
  VU_ID GetSecondaryObjectiveId() const { return secondaryObjective_; }
  VU_ID GetUnitObjectiveID() const override { return unitObjective_; }

  int GetUnitOrders() const override { return orders_; }
  int GetUnitDivision() const override { return division_; }
  // Store and mark (when the value changes).
  void SetOrders(int orders);
  void SetDivision(int division);
  // Plain stores, nothing marked.
  void SetOrdersValue(int orders) { orders_ = static_cast<uint8_t>(orders); }
  void SetDivisionValue(int division) { division_ = static_cast<uint16_t>(division); }

  // The movement type for a link of the objective: wheeled and tracked subtypes (2 and 8) take
  // their alternative type (4 or 6) where its link cost is strictly lower.
  int GetLinkMovementType(const CampBaseClass* objective, int link) const override;
  // A unit that cannot find a route: a broken one, or a battalion whose morale fails, is killed
  // (0, a surrender); any other holds where it stands (1).
  int HoldOrSurrender() override;
  // The friendly objective of the kind to fall back on, through the objective links
  // (GroundRoutes.h).
  CampBaseClass* FindFriendlyObjective(int kind, int flags) override;

  // Contact (GroundContact.cpp). One pair: the other's worth as a target (0 without contact), the
  // sightings recorded for both teams, the findings added to *found.
  int AssessContact(CampBaseClass* other, ContactFindings& found);
  // At most once per update: the ground and air targets among the enemy real units around, and
  // the odds. -1 a held target kept (Support orders) or an enemy battalion in close contact; 1 a
  // target chosen; 0 none. Chosen already: whether the unit is engaged.
  int ChooseTarget() override;
  // After a grid step: the choice, then the enemy objectives reached are taken. -1 when the move
  // must not stand (close contact, or an attack before its team's ground action starts).
  int DetectOnMove() override;

  // Marks ground-unit changes with the dirty-priority entry (owner, in the database only).
  void MakeGroundUnitDirty(uint8_t bits, int priorityEntry);
  uint8_t GroundDirtyBits() const { return static_cast<uint8_t>(changes_.Pending()); }

 protected:
  bool EncodeDirtyBlock(uint32_t part, platform::ByteWriter& out) override;
  bool DecodeDirtyBlock(uint32_t part, platform::ByteReader& in, bool apply) override;
  void ClearDirtyBlock(uint32_t part) override;

 private:
  struct Saved;
  struct DirtyBlock;
  void DeriveObjectives();

  uint8_t orders_ = GroundOrders::reserve;
  uint16_t division_ = 0;
  VU_ID primaryObjective_;
  VU_ID secondaryObjective_;
  VU_ID unitObjective_;
  DirtyChangeWord changes_;
};

// The role an order implies (0 for an unknown order), and a role's default order.
int GetRoleFromOrders(int orders);
int GetDefaultOrdersForRole(int role);
// The rank of an order among support units and brigade elements; 0 for an unknown order.
int GetOrderPriority(int orders);
// The order's name ("Reserve" .. "Radar"); "" for an unknown order.
const char* GetOrdersName(int orders);
// The unit's normal role when it is air defence, support or repair (5, 6, 7), else 0.
int GetGroundSupportRole(const UnitClass* unit);

// The contact rules battalions and task forces share (GroundContact.cpp). A task force identifies
// every contact by range and counts no attackers, objective or battalion contacts; its choice keeps
// a held target whatever its orders, leaves its targets as they are when nothing is found and
// never answers -1 for close contact. GroundUnitClass::AssessContact and ChooseTarget are these.
// The enemies around are found through the proximity grid (a few cells' worth of look-ups); the
// scan of every real unit, each distance worked out, gives the same choice at the cost of the whole
// list and serves as the grid's reference.
enum class ContactScan { grid, allUnits };
int AssessUnitContact(UnitClass* unit, CampBaseClass* other, ContactFindings& found);
int ChooseUnitTarget(UnitClass* unit, ContactScan scan = ContactScan::grid);
// How many real units lie within the unit's search radius: those the choice weighs.
int CountContactCandidates(UnitClass* unit, ContactScan scan);

#pragma once
// A small campaign world for the tests of the campaign's entities, lists and finders: the entity
// library's collections, a class table of campaign kinds with class data, a theater of 64 x 64
// cells, the campaign's lists, two hostile teams (1 and 2) and their allies, and a campaign
// entity whose unit and objective answers a test sets.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "VuTestLibrary.h"
#include "campaign/entities/CampBase.h"

// The class table: type id, then domain, class, type, subtype.
enum CampTestType : uint16_t {
  kAirbaseObjective = 100,  // 3, 4, 1
  kAirstripObjective,       // 3, 4, 2
  kBridgeObjective,         // 3, 4, 6
  kTownObjective,           // 3, 4, 3
  kDepotObjective,          // 3, 4, 17
  kArmorBattalion,          // 3, 6, 1, 2: a real land unit
  kAirDefenseBattalion,     // 3, 6, 1, 1
  kBrigade,                 // 3, 6, 2: a parent
  kFlightUnit,              // 2, 6, 1
  kSquadronUnit,            // 2, 6, 3
  kTaskForce,               // 4, 6, 1
  kNoDataObjective,         // 3, 4, 3 without class data
  kTeamEntity,              // 1, 3, 1
  kAircraftVehicle,         // 2, 7, 1: a sim object of a flight
  kJunctionObjective,       // 3, 4, 19: lets ships and trains through, roads near it
  kPortObjective,           // 3, 4, 4
  kTankVehicle,             // 3, 7, 4, 1: vehicle data
  kSamVehicle,              // 3, 7, 4, 8: vehicle data
  kCannonWeapon,            // 1, 8, 3, 1: weapon data
  kSamWeapon,               // 2, 7, 6, 5: a surface-to-air missile
  kOddUnit,                 // 3, 6, 3: a unit class no unit kind serves
  kHelicopterFlight,        // 2, 6, 1, 4: helicopters
  kAirManagerEntity,        // 2, 3, 1: the tasking managers
  kGroundManagerEntity,     // 3, 3, 1
  kNavalManagerEntity,      // 4, 3, 1
  kStrayManagerEntity,      // 5, 3, 1: a manager class of no domain a team knows
  kFactoryObjective,        // 3, 4, 11: produces supply and replacements
  kRefineryObjective,       // 3, 4, 25: produces fuel
  kPackageUnit,             // 2, 6, 2: a package
  kCampTestTypeEnd,
};

// A campaign entity that answers the unit and objective questions as a test sets them.
class TestCampEntity : public CampBaseClass {
 public:
  explicit TestCampEntity(uint16_t type) : CampBaseClass(type) {}
  TestCampEntity(platform::ByteReader& stream, int version) : CampBaseClass(stream, version) {}

  bool IsUnit() const override { return ClassByte(VU_CLASS) == kUnitClass; }
  bool IsObjective() const override { return ClassByte(VU_CLASS) == kObjectiveClass; }
  bool IsBattalion() const override { return IsUnit() && ClassByte(VU_DOMAIN) == 3 && GetClassType() == 1; }
  bool IsFlight() const override { return IsUnit() && ClassByte(VU_DOMAIN) == 2 && GetClassType() == 1; }
  bool IsDead() const override { return dead; }
  int GetMovementType() const override { return movementType; }
  int GetRadarMode() const override { return radarMode; }
  void SetRadarMode(int mode) override {
    if (!holdsRadarMode) radarMode = mode;
  }
  void SetRadarAlert(int alert) override { radarAlert = alert; }
  int GetRadarRange(int movement) override { return radarRange[movement]; }
  int GetDetectionRange(int movement) override { return detectionRange[movement]; }
  int EstimateHitChance(int movement, int) override { return hitChance[movement]; }
  int GetBestWeaponRange(int movement, CampBaseClass*) override { return weaponRange[movement]; }
  float GetArcRatio(int arc) override { return arcRatio[arc]; }
  int GetUnitNormalRole() const override { return normalRole; }
  float GetLinkCost(int link, int movement) const override { return linkCosts[static_cast<size_t>(link)][movement]; }
  CampaignTime GetNextRepairRequest() const override { return nextRepairRequest; }

  uint32_t GetUnitFlags() const override { return unitFlags; }
  bool IsReal() const override { return IsUnit() && GetClassType() == 1; }
  int GetUnitType() const override { return unitType; }
  int CountVehicles() const override { return vehicles; }
  int GetUnitOrders() const override { return orders; }
  VU_ID GetUnitObjectiveID() const override { return ordersTarget; }
  int GetSkillValue(int index) const override { return skills[index]; }
  void SetFlag4000000(bool on) override { unitFlags = on ? (unitFlags | 0x4000000) : (unitFlags & ~0x4000000u); }
  PilotSlotTable* GetPilotSlotTable() override { return IsFlight() ? &pilotSlots : nullptr; }

  int NumLinks() const override { return static_cast<int>(links.size()); }
  CampBaseClass* GetLinkedObjective(int i) override { return i < NumLinks() ? links[i] : nullptr; }
  uint32_t GetObjectiveFlags() const override { return objectiveFlags; }
  void SetObjectiveFlags(uint32_t flags) override { objectiveFlags = flags; }
  bool IsPrimary() const override { return primary; }
  bool IsSecondary() const override { return secondary; }
  void SetArrivalFlag(bool on) override { arrival = on; }
  void Capture(uint8_t country, CampBaseClass* unit) override {
    captures.push_back({country, unit});
    SetOwner(country);
  }
  bool HasRadarArcs() const override { return radarArcs; }
  void FindParent() override { ++parentSearches; }
  VU_ID GetParentId() const override { return parent; }
  int GetObjectiveStatus() const override { return status; }
  int GetEffectiveRate() const override { return effectiveRate; }
  int TotalFeatureValue() const override { return featureValue; }
  void SetNextRepairRequest(CampaignTime time) override { nextRepairRequest = time; }
  int CountUsableRunways() const override { return runways; }

  // Links both ways, at the same cost for every movement type.
  void Link(TestCampEntity* other, uint8_t cost = 10) {
    links.push_back(other);
    other->links.push_back(this);
    std::array<float, kMovementTypes> costs;
    costs.fill(cost);
    linkCosts.push_back(costs);
    other->linkCosts.push_back(costs);
  }

  using VuEntity::SetId;
  using VuEntity::SetOwnerIdQuietly;

  struct CaptureRecord {
    uint8_t country;
    CampBaseClass* unit;
  };
  bool dead = false;
  int movementType = MoveNone;
  int radarMode = 0, radarAlert = -1;
  bool holdsRadarMode = false;
  int radarRange[kMovementTypes] = {};
  int detectionRange[kMovementTypes] = {};
  int hitChance[kMovementTypes] = {};
  int weaponRange[kMovementTypes] = {};
  float arcRatio[8] = {};
  int normalRole = 0;
  std::vector<std::array<float, kMovementTypes>> linkCosts;
  uint32_t unitFlags = 0;
  int unitType = 0, vehicles = 0, orders = 0;
  VU_ID ordersTarget;
  int skills[3] = {};
  PilotSlotTable pilotSlots;
  std::vector<CampBaseClass*> links;
  uint32_t objectiveFlags = 0;
  bool primary = false, secondary = false, arrival = true, radarArcs = false;
  std::vector<CaptureRecord> captures;
  int parentSearches = 0;
  VU_ID parent;
  int status = 100, featureValue = 0, runways = 0, effectiveRate = 1;
  CampaignTime nextRepairRequest = 0;
};

// A sim object standing for part of a deaggregated entity.
class TestComponent : public VortanEntity {
 public:
  TestComponent(int slot, bool airplane) : VortanEntity(kAircraftVehicle), slot_(slot), airplane_(airplane) {
    SetEntityKind(EntityKind::sim);
  }
  void Wake() override {}
  void Sleep() override {}
  bool IsAirplane() const override { return airplane_; }
  bool IsDead() const override { return dead; }
  int GetPilotSlot() const override { return slot_; }
  float GetStrengthRatio() const override { return strength; }
  uint32_t AircraftStatusWord() const override { return status; }
  float strength = 1.0f;
  uint32_t status = 0;
  bool dead = false;

 private:
  int slot_;
  bool airplane_;
};

class CampaignWorldTest : public VuLibraryTest {
 protected:
  static constexpr int kTheaterSize = 64;
  void SetUp() override;
  void TearDown() override;

  // A campaign entity of the type in the cell, owned by the country, in the database.
  TestCampEntity* Add(uint16_t type, int16_t x, int16_t y, uint8_t owner);
  // Sets the relation both ways.
  static void Relate(int teamA, int teamB, int16_t relation);
  static std::vector<CampBaseClass*> Members(VuLinkedList* list);
  static std::vector<std::string> Calls() { return TakeNotBuiltYetTrace(); }
};

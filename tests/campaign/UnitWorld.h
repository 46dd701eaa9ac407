#pragma once
// The campaign world of CampaignWorld.h with units: a ground and an air unit class standing in for
// the unit kinds (their records are the unit record alone), registered as the builders of the
// battalion, brigade, flight and squadron kinds for the test's length, and class data to rate.
#include <vector>

#include "CampaignWorld.h"
#include "campaign/units/UnitFactory.h"
#include "campaign/units/air/AirUnit.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"

class TestGroundUnit : public UnitClass {
 public:
  explicit TestGroundUnit(uint16_t type) : UnitClass(type) {}
  TestGroundUnit(platform::ByteReader& stream, int version) : UnitClass(stream, version) {}
  bool IsReal() const override { return GetClassType() == 1; }
  bool IsParent() const override { return GetClassType() == 2; }
  int GetUnitNormalRole() const override { return normalRole; }
  int GetUnitRole() const override { return role; }
  int GetUnitSupply() const override { return supply; }
  int GetUnitOrders() const override { return orders; }
  UnitClass* GetElement(int i) const override { return i < GetElementCount() ? elements[i] : nullptr; }
  int GetElementCount() const override { return static_cast<int>(elements.size()); }
  int normalRole = 0, role = 0, supply = 100, orders = 0;
  std::vector<UnitClass*> elements;
};

class TestAirUnit : public AirUnitClass {
 public:
  explicit TestAirUnit(uint16_t type) : AirUnitClass(type) {}
  TestAirUnit(platform::ByteReader& stream, int version) : AirUnitClass(stream, version) {}
  bool IsReal() const override { return IsFlight(); }
  bool IsECMOn() const override { return jamming; }
  int GetSpeedForSchedule() const override { return scheduleSpeed; }
  UnitClass* GetPackageJammer() const override { return jammer; }
  void ResetPlayerSlots() override { ++playerSlotResets; }
  bool jamming = false;
  int scheduleSpeed = 777;
  int playerSlotResets = 0;
  UnitClass* jammer = nullptr;
};

class UnitWorldTest : public CampaignWorldTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A unit of the type made by the factory's builder, in the cell, owned by the country, in the
  // database.
  template <class Unit>
  Unit* AddUnit(uint16_t type, int16_t x, int16_t y, uint8_t owner) {
    auto* unit = new Unit(type);
    unit->SetOwner(owner);
    unit->SetGridLocation(x, y);
    EXPECT_EQ(vuDatabase->SilentInsert(unit), 1);
    return unit;
  }
  using Bytes = std::vector<uint8_t>;
  // A unit of the type read by the factories from the bytes (campaign data of the version); *left
  // the bytes it did not read.
  static UnitClass* ReadUnit(uint16_t type, const Bytes& bytes, int version, size_t* left = nullptr);
  // The unit's saved record.
  static Bytes Saved(const UnitClass* unit);
  static void Release(VuEntity* entity);
  // The owner's dirty record, read into the copy; the record's size (the record in *record).
  static int SendDirty(VortanEntity* owner, VortanEntity* copy, Bytes* record = nullptr);
  // What is marked goes out (to nobody) and is forgotten, as the senders do.
  static void Sent(VortanEntity* entity);
  static UnitClassData& UnitData(uint16_t type) { return gClassTables.units[type - 100]; }
  static VehicleClassData& Vehicle(uint16_t type) { return gClassTables.vehicles[type - 100]; }
  static WeaponClassData& Weapon(uint16_t type) { return gClassTables.weapons[type - 100]; }

 private:
  std::vector<std::pair<UnitKind, UnitBuilder>> saved_;
};

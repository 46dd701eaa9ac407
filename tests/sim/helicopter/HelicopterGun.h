#pragma once
// A helicopter armed for the tests: the gun class's data, the helicopter class's vehicle entry
// that names it, and a gun with 200 rounds on the first hardpoint.
#include <cstdint>
#include <memory>

#include "SimCoreFixture.h"
#include "SimVehicleTestSupport.h"
#include "sim/helicopter/Helicopter.h"
#include "sim/weapons/Gun.h"
#include "sim/weapons/SMSBase.h"
#include "sim/weapons/WeaponStation.h"
#include "vortlib/classtable/ClassTable.h"

namespace simtest {

inline void DefineHelicopterGun() {
  WeaponClassData& gunData = gClassTables.weapons[1];
  gunData.Index = static_cast<int16_t>(gun);
  gunData.Flags = 0x20;
  gunData.field45 = 0x63;
  gunData.Range = 10;
  gunData.FireRate = 10;
  ClassTableEntry& entry = gClassTables.entries[static_cast<size_t>(helicopter)];
  entry.dataType = ClassDataKind::vehicle;
  entry.dataPtr = &gClassTables.vehicles[2];
  gClassTables.vehicles[2].Weapon[0] = 1;
}

inline void ArmHelicopterWithGun(HelicopterClass* heli) {
  uint16_t ids[SMSBaseClass::kMaxHardpoints] = {1};
  uint8_t counts[SMSBaseClass::kMaxHardpoints] = {200};
  auto stores = std::make_unique<SMSBaseClass>(heli, ids, counts, false);
  WeaponStation* station = stores->NumHardpoints() >= 1 ? stores->Hardpoint(0) : nullptr;
  heli->gun = station != nullptr ? dynamic_cast<GunClass*>(station->GetGun()) : nullptr;
  heli->Sms = std::move(stores);
}

}  // namespace simtest

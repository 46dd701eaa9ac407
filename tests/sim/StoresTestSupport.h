#pragma once
// The stores tests' world: the aircraft tests' fighter with a weapon of each kind in the class
// data (gun, missile, bomb, rocket pod, rocket, an unknown kind, the seven rack kinds and the
// default rocket), their sim weapon data, and a display that records where stores are attached.
#include <memory>
#include <string>
#include <vector>

#include "AircraftTestSupport.h"
#include "sim/weapons/SMS.h"

namespace simtest {

// Weapon ids (weapon class-data indices) of the stores tests.
enum StoresWeapon : int {
  kGun = 1, kMissile = 2, kBomb = 3, kPod = 4, kRocket = 5, kUnknown = 6, kRackKind1 = 7,  // kinds 1..7: 7..13
  kDefaultRocket = 14, kStoresWeapons = 15,
};
inline constexpr float kMissileWeight = 200.0f, kBombWeight = 2000.0f, kRackWeight = 100.0f;

class StoresTest : public AircraftTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The fighter's class data: hardpoint weapon ids and masks.
  VehicleClassData& Fighter() { return gClassTables.vehicles[1]; }
  // An SMS on an airborne aircraft with the loadout (weapon id and count per hardpoint).
  std::unique_ptr<SMSClass> Stores(AircraftClass* aircraft, std::vector<std::pair<int, int>> loadout);
  int RackKind(int kind) const { return kRackKind1 + kind - 1; }

  // Where the display attached stores: "slot n" on the vehicle's model, "rack n" on a rack.
  std::vector<std::string> attached_;
  std::vector<std::unique_ptr<RecordingDrawable>> storeDrawables_;
  bool realistic_ = false;
};

}  // namespace simtest

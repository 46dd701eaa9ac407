// SMSClass: what the stores weigh and drag, and the g and speed limits they allow the airframe.
#include <algorithm>
#include <cmath>

#include "app/PlayerOptions.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/weapons/SMS.h"
#include "sim/weapons/WeaponData.h"
#include "vortlib/classtable/ClassData.h"

namespace {

constexpr int kStoresLimitOption = 5;
// A weapon class, unrelated to the option number above that happens to have the same value.
constexpr int kTankClass = 5;
constexpr int kCombatAutopilot = 2;
// A station whose sideways position is beyond this in either direction is treated as having no
// arm.
constexpr float kFarArm = 16384.0f;

bool IsTank(int weaponClass) { return weaponClass == kTankClass; }

struct StoreLoad {
  float weight = 0.0f;
  float drag = 0.0f;
};

StoreLoad LoadOf(int weaponId) {
  const WeaponClassData* data = WeaponDataOf(weaponId);
  // A weapon without class data weighs nothing and adds no drag, both when hung and when removed.
  if (data == nullptr) return {};
  return {static_cast<float>(data->Weight), static_cast<float>(data->Drag)};
}

bool CombatAutopilot(const SimVehicleClass* vehicle) {
  // The cast also gives null for a null vehicle, so the answer is then false.
  const auto* aircraft = dynamic_cast<const AircraftClass*>(vehicle);
  return aircraft != nullptr && aircraft->autopilotType == kCombatAutopilot;
}

}  // namespace

// Decides which stores limit the airframe at all: classes 0, 3 and 4 never do, and tanks (5) do.
bool SMSClass::IsHeavy(int weaponClass) {
  return weaponClass == 1 || weaponClass == 2 || (weaponClass >= 5 && weaponClass <= 9);
}

// Weight always counts, but drag and arm only for a visible store. The limits are only ever
// tightened here, through std::min; raising them again takes UpdateStoresLimits.
void SMSClass::AddStore(int n, int weaponId, bool visible) {
  AirframeClass* airframe = Airframe();
  const WeaponStation* station = Hardpoint(n);
  // With unlimited stores neither AddStore nor RemoveStore touches the airframe, which keeps the
  // two in balance.
  if (airframe == nullptr || station == nullptr || (smsFlags & kUnlimitedStores) != 0) return;
  float x = 0.0f, y = 0.0f, z = 0.0f;
  station->GetPosition(&x, &y, &z);
  const float arm = std::fabs(y) > kFarArm ? 0.0f : y;
  const StoreLoad load = LoadOf(weaponId);
  airframe->AddWeight(load.weight, visible ? load.drag : 0.0f, visible ? arm : 0.0f);
  const int weaponClass = station->GetWeaponClass();
  if (!airframe->HasOption(kStoresLimitOption) || !IsHeavy(weaponClass)) return;
  const bool tank = IsTank(weaponClass);
  if (!IsRealisticAvionics()) {
    airframe->flags |= AirframeClass::CATIII;
    // From 9 g a bomb brings the limit to 6.0, and a tank added afterwards leaves it there, since
    // 7.5 is higher.
    airframe->gsLimit = std::min(airframe->gsLimit, tank ? 7.5f : 6.0f);
    return;
  }
  if (airframe->IsSet(AirframeClass::ComputerFlown)) airframe->flags |= AirframeClass::CATIII;
  if (!tank) {
    airframe->gsLimit = std::min(airframe->gsLimit, 5.5f);
    airframe->curMaxStoreSpeed = std::min(airframe->curMaxStoreSpeed, 550.0f);
  } else if (n == 5) {
    airframe->gsLimit = std::min(airframe->gsLimit, 7.0f);
    airframe->curMaxStoreSpeed = std::min(airframe->curMaxStoreSpeed, 600.0f);
    airframe->flags &= ~AirframeClass::CATIII;
  } else {
    airframe->gsLimit = std::min(airframe->gsLimit, 6.5f);
    airframe->curMaxStoreSpeed = std::min(airframe->curMaxStoreSpeed, 600.0f);
    airframe->flags |= AirframeClass::CATIII;
  }
}

void SMSClass::RemoveStore(int n, int weaponId) {
  AirframeClass* airframe = Airframe();
  const WeaponStation* station = Hardpoint(n);
  if (airframe == nullptr || station == nullptr || station->weaponCount < 0 || (smsFlags & kUnlimitedStores) != 0) return;
  float x = 0.0f, y = 0.0f, z = 0.0f;
  station->GetPosition(&x, &y, &z);
  const float arm = std::fabs(y) > kFarArm ? 0.0f : y;
  // This must match the visibility passed to AddStore; otherwise the drag and arm taken off differ
  // from those put on.
  const bool visible = Visible(n);
  const StoreLoad load = LoadOf(weaponId);
  airframe->RemoveWeight(load.weight, visible ? load.drag : 0.0f, visible ? arm : 0.0f);
  // A minimum cannot be undone by subtraction, so the limits are worked out again from the stores
  // that remain.
  UpdateStoresLimits();
}

void SMSClass::UpdateStoresLimits() {
  AirframeClass* airframe = Airframe();
  if (airframe == nullptr) return;
  // Starts from the clean airframe's values, so a limit whose store has gone disappears by itself.
  float gLimit = airframe->maxGs;
  float speedLimit = kNoSpeedLimit;
  const bool aiFlown = airframe->IsSet(AirframeClass::ComputerFlown);
  const bool combatAutopilot = CombatAutopilot(ownship);
  // Cleared before the loop so that ApplyStoreLimit can set it again if a store still calls for
  // it. With realistic avionics and neither the computer nor the combat autopilot flying, the flag
  // is left as it stands.
  if (!IsRealisticAvionics() || aiFlown || combatAutopilot) airframe->flags &= ~AirframeClass::CATIII;
  if (airframe->HasOption(kStoresLimitOption)) {
    for (int n = 0; n < numHardpoints; ++n) {
      const WeaponStation& station = *hardpoints[static_cast<size_t>(n)];
      if (station.weapons == nullptr || station.weaponCount <= 0 || !IsHeavy(station.GetWeaponClass())) continue;
      ApplyStoreLimit(n, station.GetWeaponClass(), &gLimit, &speedLimit);
    }
  }
  airframe->gsLimit = gLimit;
  airframe->curMaxStoreSpeed = speedLimit;
}

void SMSClass::ApplyStoreLimit(int n, int weaponClass, float* gLimit, float* speedLimit) const {
  // Dereferenced without a test: UpdateStoresLimits has already returned if there is no airframe.
  AirframeClass& airframe = *Airframe();
  const bool tank = IsTank(weaponClass);
  const bool catIIIByPilot = airframe.IsSet(AirframeClass::ComputerFlown) || CombatAutopilot(ownship);
  if (!IsRealisticAvionics()) {
    airframe.flags |= AirframeClass::CATIII;
    *gLimit = std::min(*gLimit, tank ? 7.5f : 6.0f);
    return;
  }
  // The middle station, by integer division: index 5 of 11. A tank there returns before the CATIII
  // step below.
  if (tank && n == numHardpoints / 2) {
    *gLimit = std::min(*gLimit, 7.0f);
    *speedLimit = std::min(*speedLimit, 600.0f);
    return;
  }
  // Each store can only lower the running limits, so station order does not matter: a tank off the
  // middle (6.5 g, 600) and a bomb (5.5 g, 550) end at 5.5 g and 550.
  if (catIIIByPilot) airframe.flags |= AirframeClass::CATIII;
  *gLimit = std::min(*gLimit, tank ? 6.5f : 5.5f);
  *speedLimit = std::min(*speedLimit, tank ? 600.0f : 550.0f);
}

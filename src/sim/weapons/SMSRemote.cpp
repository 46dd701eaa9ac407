// SMSClass: the other machines' side of the owner's releases, stores that strike the ground, and
// what the rest of the sim asks of the stations.
#include <algorithm>
#include <cmath>

#include "sim/core/objects/SimVehicle.h"
#include "sim/weapons/Gun.h"
#include "sim/sensors/Sensor.h"
#include "sim/weapons/Missile.h"
#include "sim/weapons/MissileData.h"
#include "sim/weapons/SMS.h"
#include "sim/weapons/SimWeapon.h"
#include "sim/weapons/WeaponGraphics.h"

namespace {

// StoreStrike does nothing once the magnitude of its argument reaches this limit.
constexpr float kStrikeLimit = 0.2588f;
constexpr float kWingDown = 0.5f;
// StoreStrike compares these with Roll(). The bands overlap on purpose of the tests below: a bank
// of 0.25 lies between kBankNear and kBankFar and also under kBankLevel, so one inner group and
// the middle station are struck together.
constexpr float kBankFar = 0.52359873f, kBankNear = 0.1745329f, kBankLevel = 0.3490658f;
// The seekers that home on radar: the missile's own radar, and the two that home on the launcher's.
constexpr int kActiveRadarSeeker = 1, kSemiActiveSeeker = 6, kSemiActiveInfraredSeeker = 7;

}  // namespace

// Despite its name this yields guns only: a station whose first store is a missile or bomb gives
// null, as does a bad or empty station. CurrentWeaponObject below returns whatever is selected.
SimWeapon* SMSClass::GetHardpointWeapon(int n) const {
  const WeaponStation* station = Hardpoint(n);
  SimWeapon* first = station != nullptr ? station->weapons : nullptr;
  return first != nullptr && first->IsGun() ? first : nullptr;
}

// The aircraft's gun step: the gun of hardpoint 0 fires while asked (false once out of rounds).
bool SMSClass::GunExec(bool fire, const float (*dmx)[3], SimTargetEntry* targetList, bool player) {
  auto* gun = dynamic_cast<GunClass*>(GetHardpointWeapon(0));
  if (gun == nullptr) return false;
  // The trigger goes in by address, so the gun can clear it during Exec; what is left in it
  // afterwards is the answer, not the fire argument.
  int trigger = fire ? 1 : 0;
  gun->Exec(&trigger, dmx, targetList, player ? 1 : 0);
  return trigger != 0;
}

SimBaseClass* SMSClass::GunObject() const { return GetHardpointWeapon(0); }
SimBaseClass* SMSClass::CurrentWeaponObject() const { return curWeapon; }

bool SMSClass::CurrentWeaponRadarGuided() const {
  const auto* missile = dynamic_cast<const MissileClass*>(curWeapon);
  // The -1 matches none of the seeker constants, so an empty selection, a bomb or a gun answers
  // false.
  const int seeker = missile != nullptr ? missile->SeekerType() : -1;
  return seeker == kActiveRadarSeeker || seeker == kSemiActiveSeeker || seeker == kSemiActiveInfraredSeeker;
}

SimStores::MissileSeeker SMSClass::SeekerOf(const SimBaseClass* weapon) const {
  const auto* missile = dynamic_cast<const MissileClass*>(weapon);
  // Each link is tested before it is read. Callers must look at valid first, because it is set
  // here only when both the missile's data and its first seeker exist.
  if (missile == nullptr || missile->inputData == nullptr || missile->Seeker(0) == nullptr) return {};
  MissileSeeker seeker;
  seeker.valid = true;
  seeker.firstSensorType = missile->Seeker(0)->Type();
  seeker.homingType = missile->inputData->seekerType;
  seeker.gimbalLimit = missile->inputData->gimbalLimit;
  return seeker;
}

void SMSClass::SetMissileTarget(SimBaseClass* weapon, SimTargetEntry* target) {
  if (auto* missile = dynamic_cast<MissileClass*>(weapon)) missile->SetTarget(target);
}

float SMSClass::EstimateTimeOfFlight(float altitude, float launcherSpeed, float targetAspect, float targetSpeed,
                                     float range) const {
  return EstimateMissileTOF(altitude, launcherSpeed, targetAspect, targetSpeed, range);
}

float SMSClass::CurrentMissileRMax(float altitude, float launcherSpeed, float offAngle) const {
  auto* missile = dynamic_cast<MissileClass*>(curWeapon);
  return missile != nullptr ? missile->GetRMax(altitude, launcherSpeed, offAngle, 0.0f, 0.0f) : 0.0f;
}

void SMSClass::SetUnlimitedStores(bool on) {
  smsFlags = on ? (smsFlags | kUnlimitedStores) : (smsFlags & ~kUnlimitedStores);
  for (const auto& station : hardpoints) {
    // The flag in smsFlags serves the rocket pods, which LaunchRocket refills; a gun carries its
    // own switch, so both must change together. Only the first store of each station is looked at.
    if (auto* gun = dynamic_cast<GunClass*>(station->weapons)) gun->unlimitedAmmo = on ? 1 : 0;
  }
}

int SMSClass::HasWeaponClass(int weaponClass) const {
  for (const auto& station : hardpoints) {
    if (station->GetWeaponClass() == weaponClass && station->weapons != nullptr) return 1;
  }
  return 0;
}

int SMSClass::HasClusterStores() const {
  for (const auto& station : hardpoints) {
    // This asks the station's data and not its chain of weapons, so a station counts even after
    // its stores have gone.
    const StationWeaponData* data = station->GetWeaponData();
    if (data != nullptr && (data->flags & kStationClusterBit) != 0) return 1;
  }
  return 0;
}

// Takes one store off the picture without launching it: the weapon stays on the station's chain
// and weaponCount is not lowered here. On a rack, shownOnStation records the progress: with stores
// A, B and C the first call hides A, the second skips A and hides B, and a fourth finds none and
// returns.
void SMSClass::RemoteRelease(int n) {
  auto* station = static_cast<DetailedWeaponStation*>(Hardpoint(n));
  if (station == nullptr || station->weapons == nullptr || station->weaponCount <= 0) return;
  SimWeapon* weapon = station->weapons;
  const bool onRack = station->GetRackDrawable() != nullptr || station->rackCounted;
  if (onRack) {
    while (weapon != nullptr && !weapon->shownOnStation) weapon = weapon->nextOnStation;
    if (weapon == nullptr) return;
  }
  weapon->ClearTarget();
  // RemoveStore must run before the flag is cleared, and only for a store still shown, or a
  // repeated call without a rack would take the same store off twice.
  if (weapon->shownOnStation) RemoveStore(n, station->weaponId);
  weapon->shownOnStation = false;
  if (SimDrawable* drawable = weapon->Drawable(); drawable != nullptr) {
    // The parent and the slot have to agree: a rack numbers its own points, while a store hung
    // directly on the aircraft uses the model slot of the hardpoint.
    SimDrawable* parent = station->GetRackDrawable() != nullptr ? station->GetRackDrawable() : ownship->Drawable();
    const int slot = station->GetRackDrawable() != nullptr ? std::clamp(weapon->rackSlot, 0, station->NumPoints() - 1)
                                                           : ModelSlot(n);
    if (parent != nullptr) weapongraphics::Detach(parent, drawable, slot);
    weapongraphics::Remove(drawable);
    // Cleared last, after detaching and removing, so the weapon no longer refers to a drawable
    // that has left the scene.
    weapon->SetDrawable(nullptr);
  }
}

void SMSClass::StoreStrike(float value) {
  if (std::fabs(value) >= kStrikeLimit || numHardpoints < 2 || ownship == nullptr) return;
  const int b = numHardpoints - 1;
  // Station 0 is left out, 1 and b are the outermost, and the rest split round the middle. With b
  // = 9, m and c are 5, and the inner groups are 2 to 4 and 6 to 8. With b = 8 there is no middle
  // station, c is -1, and the groups are 2 to 4 and 5 to 7.
  const int m = b / 2 + 1;
  const int c = b % 2 == 1 ? m : -1;
  const float lateralZ = ownship->DmxRows()[1][2];
  const float bank = ownship->Roll();
  auto strike = [this](int n) {
    // The selection is dropped before the store is detached, so curWeapon does not go on pointing
    // at a weapon that has left its station.
    if (n == curHardpoint) {
      curHardpoint = -1;
      curWeapon = nullptr;
    }
    DetachWeapon(n, 0);
  };
  if (lateralZ < -kWingDown) strike(1);
  if (bank > -kBankFar && bank < -kBankNear) {
    for (int n = 2; n < m; ++n) strike(n);
  }
  if (std::fabs(bank) < kBankLevel && c >= 0) strike(c);
  if (bank > kBankNear && bank < kBankFar) {
    for (int n = c >= 0 ? m + 1 : m; n < b; ++n) strike(n);
  }
  if (lateralZ > kWingDown) strike(b);
}

/*
 * These are the fallbacks of a stores system without stations: nearly all of them report a name
 * through NotBuiltYet and change nothing, and those with a result give a neutral one. The two
 * setters also keep their value, so the base's getters read back what was last set.
 */
#include "sim/core/base/SimStores.h"

#include "app/log/NotBuiltYet.h"

void SimStores::SetMasterArm(int arm) {
  NotBuiltYet("SMSClass::SetMasterArm");
  masterArm_ = arm;
}

void SimStores::SetUnlimitedAmmo(bool) { NotBuiltYet("SMSClass::SetUnlimitedAmmo"); }

SimStores::HardpointStore SimStores::StoreOnHardpoint(int) const {
  NotBuiltYet("SMSClass::GetHardpointWeaponType");
  // The defaults of HardpointStore stand for an empty station: weapon type 12, count 0 and range
  // 0, whatever hardpoint was asked for.
  return {};
}
void SimStores::SelectWeapon(int, int) { NotBuiltYet("SMSClass::SetWeaponType"); }
void SimStores::SetGunPosition(float, float, float) { NotBuiltYet("GunClass::SetPosition"); }
void SimStores::Exec() { NotBuiltYet("SMSClass::Exec"); }
void SimStores::EmergencyJettison() { NotBuiltYet("SMSClass::EmergencyJettison"); }
// Unlike its neighbours this one does nothing and reports nothing.
void SimStores::JettisonStation(int) {}
void SimStores::ScrapeOff(float) { NotBuiltYet("SMSClass::ScrapeOff"); }
void SimStores::RemoteRelease(int) { NotBuiltYet("SMSClass::RemoteRelease"); }

int SimStores::FindWeaponClass(int, int) {
  NotBuiltYet("SMSClass::FindWeaponClass");
  return 0;
}

int SimStores::FindWeaponType(int) {
  NotBuiltYet("SMSClass::FindWeaponType");
  return 0;
}

void SimStores::SetWeaponType(int type) {
  NotBuiltYet("SMSClass::SetWeaponType");
  // Kept unchecked for CurWeaponType; GetCurrentWeaponType still answers 0, since it speaks of a
  // hardpoint's store.
  weaponType_ = type;
}

void SimStores::SelectSrmById(int) { NotBuiltYet("SMSClass::SelectSrmById"); }
void SimStores::SelectMrmById(int) { NotBuiltYet("SMSClass::SelectMrmById"); }
void SimStores::SelectNextWeapon(int) { NotBuiltYet("SMSClass::SelectNextWeapon"); }
void SimStores::SetMissilePowerState(int) { NotBuiltYet("SMSClass::SetMissilePowerState"); }
void SimStores::SetProfileBombSubMode(int) { NotBuiltYet("SMSClass bomb profile"); }

bool SimStores::GunExec(bool, const float (*)[3], SimTargetEntry*, bool) {
  NotBuiltYet("GunClass::Exec");
  return false;
}

int SimStores::LaunchMissile() {
  NotBuiltYet("SMSClass::LaunchMissile");
  // 0 means that no store left, as for DropBomb and LaunchRocket.
  return 0;
}

int SimStores::DropBomb(int) {
  NotBuiltYet("SMSClass::DropBomb");
  return 0;
}

int SimStores::LaunchRocket() {
  NotBuiltYet("SMSClass::LaunchRocket");
  return 0;
}

void SimStores::LaserRelease() { NotBuiltYet("SMSClass laser designation release"); }
void SimStores::LaserBombSequence(int, SimTargetEntry*) { NotBuiltYet("SMSClass laser bomb sequence"); }

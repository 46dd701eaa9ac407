/*
 * Gives the stores operations default bodies that report their owner's function as not built yet
 * and, the master arm apart, change nothing.
 */
#include "sim/core/SimStores.h"

#include "app/NotBuiltYet.h"

// Still stores the value as passed, so GetMasterArm answers with it afterwards.
void SimStores::SetMasterArm(int arm) {
  NotBuiltYet("SMSClass::SetMasterArm");
  masterArm_ = arm;
}

void SimStores::SetUnlimitedAmmo(bool) { NotBuiltYet("SMSClass::SetUnlimitedAmmo"); }
void SimStores::SelectWeapon(int, int) { NotBuiltYet("SMSClass::SetWeaponType"); }
void SimStores::SetGunPosition(float, float, float) { NotBuiltYet("GunClass::SetPosition"); }
void SimStores::Exec() { NotBuiltYet("SMSClass::Exec"); }
void SimStores::EmergencyJettison() { NotBuiltYet("SMSClass::EmergencyJettison"); }
void SimStores::ScrapeOff(float) { NotBuiltYet("SMSClass::ScrapeOff"); }

// The weapon kinds' creation functions (SMSBase.h): plain weapon objects until the bombs and gun
// give them their own classes (missiles are made in Missile.cpp).
#include "sim/core/objects/SimVehicle.h"
#include "sim/weapons/SMSBase.h"
#include "sim/weapons/SimWeapon.h"
#include "sim/weapons/WeaponData.h"

namespace {

constexpr int32_t kGunFlag = 0x100000;

SimWeapon* MakeWeapon(SimVehicleClass* vehicle, int weaponId, int32_t flag, int rackSlot) {
  const uint16_t typeId = WeaponTypeIdOf(weaponId);
  if (typeId == 0) return nullptr;
  auto* weapon = new SimWeapon(typeId);
  if (vehicle != nullptr) weapon->SetCountry(vehicle->GetCountry());
  if (flag != 0) weapon->SetFlagNoDirty(flag);
  weapon->rackSlot = rackSlot;
  weapon->parent = vehicle;
  return weapon;
}

}  // namespace

SimWeapon* CreateBomb(SimVehicleClass* vehicle, int weaponId, int rackSlot) {
  return MakeWeapon(vehicle, weaponId, 0, rackSlot);
}

SimWeapon* CreateGun(SimVehicleClass* vehicle, int weaponId, int) { return MakeWeapon(vehicle, weaponId, kGunFlag, -1); }

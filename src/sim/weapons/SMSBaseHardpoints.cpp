// SMSBaseClass: the hardpoints built from the class data and the loadout, and their teardown.
#include <algorithm>

#include "app/PlayerOptions.h"
#include "app/log/LogFile.h"
#include "sim/core/base/SimMath.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/weapons/MissileData.h"
#include "sim/weapons/Gun.h"
#include "sim/weapons/SMSBase.h"
#include "sim/weapons/SimWeapon.h"
#include "sim/weapons/WeaponData.h"
#include "vortlib/classtable/ClassTable.h"

namespace {

// Builds one station for each hardpoint up to the last one used in the vehicle's class data, fills
// it from the loadout arrays and later releases what hangs there. BuildHardpoint sorts a store by
// KindOf and passes it to HangWeapons, by way of HangRocketPod for pods. A station's weapons form
// a chain through nextOnStation, and the station holds one entity reference to each weapon in it;
// code that unlinks a weapon takes over that reference. Hardpoint answers null for an index out of
// range, which the lookups below rely on.
constexpr uint16_t kTimesTenFlag = 0x80;

enum KeyByte : int { kDomain = 0, kClass = 1, kType = 2, kSubtype = 3, kSpecific = 4 };

int HighestHardpoint(const VehicleClassData* vehicle) {
  if (vehicle == nullptr) return 0;
  // Searching from the top keeps gaps inside the count: weapons in entries 0 and 3 give 4
  // hardpoints, with 1 and 2 left empty.
  for (int n = SMSBaseClass::kMaxHardpoints - 1; n >= 0; --n) {
    if (vehicle->Weapon[n] != 0) return n + 1;
  }
  return 0;
}

}  // namespace

SMSBaseClass::StoreKind SMSBaseClass::KindOf(const ClassTableEntry& entry) {
  // Type 3 is split by class, 8 for a gun and 7 for a bomb, and types 4, 5 and 7 count only with
  // the right subtype. Whatever falls through is unknown, which BuildHardpoint logs and leaves
  // without weapon objects.
  const int type = entry.Key(kType), cls = entry.Key(kClass), subtype = entry.Key(kSubtype);
  if (type == 3 && cls == 8) return StoreKind::gun;
  if (type == 2 || (type == 3 && cls == 7) || ((type == 4 || type == 7) && subtype == 1)) return StoreKind::bomb;
  if (type == 5 && subtype == 2) return StoreKind::rocketPod;
  if (type == 6 || type == 8) return StoreKind::missile;
  return StoreKind::unknown;
}

SMSBaseClass::SMSBaseClass(SimVehicleClass* vehicle, const uint16_t* weaponIds, const uint8_t* counts, bool detailed)
    : SimStores(vehicle), ownship(vehicle) {
  masterArm_ = IsRealisticAvionics() ? kSafe : kArm;
  numHardpoints = HighestHardpoint(VehicleClass());
  // The slots must exist before BuildHardpoint indexes them. Each gets a station even when its
  // loadout is empty, so code that walks the hardpoints can dereference them without a test.
  hardpoints.resize(static_cast<size_t>(numHardpoints));
  for (int n = 0; n < numHardpoints; ++n) {
    BuildHardpoint(n, weaponIds != nullptr ? weaponIds[n] : 0, counts != nullptr ? counts[n] : 0, detailed);
  }
}

SMSBaseClass::~SMSBaseClass() {
  for (auto& station : hardpoints) {
    for (SimWeapon* weapon = station->weapons; weapon != nullptr;) {
      // The link is read first because releasing the reference may destroy the weapon.
      SimWeapon* const next = weapon->nextOnStation;
      weapon->nextOnStation = nullptr;
      VuDeReferenceEntity(weapon);
      weapon = next;
    }
    station->weapons = nullptr;
  }
}

const VehicleClassData* SMSBaseClass::VehicleClass() const {
  return ownship != nullptr ? ownship->VehicleData() : nullptr;
}

bool SMSBaseClass::OnRack(int n) const {
  const VehicleClassData* vehicle = VehicleClass();
  return vehicle != nullptr && (vehicle->RackMask & (1u << n)) != 0;
}

bool SMSBaseClass::Visible(int n) const {
  const VehicleClassData* vehicle = VehicleClass();
  return vehicle != nullptr && (vehicle->VisibleMask & (1u << n)) != 0;
}

// With a gun aboard the model's slots begin at hardpoint 1, so the index moves down by one:
// hardpoint 3 uses slot 2.
int SMSBaseClass::ModelSlot(int n) const { return HasGun() ? n - 1 : n; }

WeaponStation* SMSBaseClass::Hardpoint(int n) const {
  return n >= 0 && n < numHardpoints ? hardpoints[static_cast<size_t>(n)].get() : nullptr;
}

bool SMSBaseClass::HasWeapons() const {
  for (const auto& station : hardpoints) {
    if (station->weapons != nullptr) return true;
  }
  return false;
}

SimStores::HardpointStore SMSBaseClass::StoreOnHardpoint(int n) const {
  HardpointStore store;
  const WeaponStation* station = Hardpoint(n);
  if (station == nullptr || station->weaponId == 0 || station->weaponCount == 0) return store;
  store.weaponId = station->weaponId;
  const SimWeaponData* data = SimWeaponDataOf(station->weaponId);
  // The id is already filled in, so a store without weapon data is reported by its id alone, the
  // other fields at their defaults.
  if (data == nullptr) return store;
  store.weaponType = data->weaponType;
  store.count = station->weaponCount;
  store.weaponClass = data->weaponClass;
  // The missile data's longest launch range (its table is in feet).
  const MissileDataSet* set = SelectData(data->dataIdx);
  if (set != nullptr && set->rangeData != nullptr && !set->rangeData->table.empty()) {
    const float longest = *std::max_element(set->rangeData->table.begin(), set->rangeData->table.end());
    store.missileRangeNm = longest / kFeetPerNauticalMile;
  }
  return store;
}

void SMSBaseClass::BuildHardpoint(int n, int weaponId, int count, bool detailed) {
  auto& slot = hardpoints[static_cast<size_t>(n)];
  // SMSClass's graphics cast its stations to DetailedWeaponStation without a check, so stores of
  // that class have to be built with detailed set.
  slot = detailed ? std::make_unique<DetailedWeaponStation>() : std::make_unique<WeaponStation>();
  WeaponStation& station = *slot;
  station.weaponId = static_cast<int16_t>(weaponId);
  station.weaponCount = static_cast<int16_t>(count);
  if (weaponId == 0 || count == 0) return;
  const WeaponClassData* data = WeaponDataOf(weaponId);
  // Counts for weapons with this flag come in tens: a loadout of 12 becomes 120.
  if (data != nullptr && (data->Flags & kTimesTenFlag) != 0) station.weaponCount = static_cast<int16_t>(count * 10);
  const ClassTableEntry* entry = WeaponEntryOf(weaponId);
  const StoreKind kind = entry != nullptr ? KindOf(*entry) : StoreKind::unknown;
  if (kind == StoreKind::unknown) {
    const ClassTableEntry* own = GetClassEntry(ownship != nullptr ? ownship->Type() : 0);
    LogPrint(LogCat::weapon, LogLevel::debug, "Vehicle with class data (%d:%d:%d:%d:%d) has unknown weapon type %d.\n",
             own != nullptr ? own->Key(kDomain) : 0, own != nullptr ? own->Key(kClass) : 0,
             own != nullptr ? own->Key(kType) : 0, own != nullptr ? own->Key(kSubtype) : 0,
             own != nullptr ? own->Key(kSpecific) : 0, entry != nullptr ? entry->Key(kType) : 0);
    return;
  }
  if (kind == StoreKind::rocketPod) {
    HangRocketPod(station);
    return;
  }
  // A gun counts its rounds in tens itself: it takes the loadout's count, the station the rounds.
  HangWeapons(station, kind, kind == StoreKind::gun ? count : OnRack(n) ? station.weaponCount : 1);
}

void SMSBaseClass::HangRocketPod(WeaponStation& station) {
  // Both ids are taken before weaponId changes from the pod to the rocket inside it; DrawStation
  // compares them to see whether the pod is itself the rack.
  station.SetRackId(station.weaponId);
  station.SetPodId(station.weaponId);
  if (const RocketData* rockets = RocketDataOf(station.weaponId); rockets != nullptr) {
    if (rockets->rocketId != 0) station.weaponId = rockets->rocketId;
    station.weaponCount = rockets->numRockets;
  } else {
    station.weaponId = static_cast<int16_t>(gClassTables.cache.weapon_2_7_8_2_4);
    station.weaponCount = kDefaultRocketCount;
  }
  HangWeapons(station, StoreKind::missile, station.weaponCount);
}

void SMSBaseClass::HangWeapons(WeaponStation& station, StoreKind kind, int objects) {
  if (kind == StoreKind::gun) {
    // A gun is one object that is given the count, not a chain with an object for each round.
    station.weapons = CreateGun(ownship, station.weaponId, objects);
    if (station.weapons != nullptr) VuReferenceEntity(station.weapons);
    smsFlags |= kHasGun;
    return;
  }
  // The head is made last: object i takes rack slot objects - 1 - i, so the chain runs from rack
  // slot 0 at its head upward.
  for (int i = 0; i < objects; ++i) {
    const int rackSlot = objects - 1 - i;
    SimWeapon* weapon = kind == StoreKind::bomb ? CreateBomb(ownship, station.weaponId, rackSlot)
                                                : CreateMissile(ownship, station.weaponId, rackSlot);
    // A weapon that cannot be made is passed over, so the chain can be shorter than weaponCount
    // and readers have to test the chain as well as the count.
    if (weapon == nullptr) continue;
    VuReferenceEntity(weapon);
    weapon->nextOnStation = station.weapons;
    station.weapons = weapon;
  }
}

void SMSBaseClass::DetachFromStation(int n, SimWeapon* weapon) {
  WeaponStation* station = Hardpoint(n);
  if (station == nullptr || weapon == nullptr) return;
  // Walking the links rather than the weapons lets the head and a later weapon be removed by the
  // same assignment. The reference stays with the caller, who has to release it.
  for (SimWeapon** link = &station->weapons; *link != nullptr; link = &(*link)->nextOnStation) {
    if (*link == weapon) {
      *link = weapon->nextOnStation;
      weapon->nextOnStation = nullptr;
      return;
    }
  }
}

void SMSBaseClass::SetGunPosition(float x, float y, float z) {
  WeaponStation* station = Hardpoint(0);
  if (auto* gun = station != nullptr ? dynamic_cast<GunClass*>(station->weapons) : nullptr) gun->SetPosition(x, y, z, 0.0f, 0.0f);
}

bool SMSBaseClass::GunHasRounds() const {
  const WeaponStation* station = Hardpoint(0);
  const auto* gun = station != nullptr ? dynamic_cast<const GunClass*>(station->weapons) : nullptr;
  return gun != nullptr && gun->numRoundsRemaining > 0;
}

SimWeapon* SMSBaseClass::GetCurrentWeapon() const {
  const WeaponStation* station = Hardpoint(curHardpoint);
  return station != nullptr ? station->weapons : nullptr;
}

// SMSClass: construction, the stations' set-up from the sim weapon data, racks and rack points.
#include <cstring>

#include "app/ConfigVars.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/weapons/Gun.h"
#include "sim/weapons/SMS.h"
#include "sim/weapons/SimWeapon.h"
#include "sim/weapons/WeaponData.h"
#include "vortlib/classtable/ClassTable.h"

namespace {

constexpr uint8_t kClusterFlag = 0x10;
constexpr uint8_t kNoRackModelFlag = 0x40;
// kBombTypeByte is matched against the class table's type key, while the other four are matched
// against a station's weapon class, so equal numbers in the two sets are unrelated.
constexpr int kRocketClass = 1, kLauncherClass = 0, kBombTypeByte = 2, kGunClass = 3, kSmallRackClass = 6;

enum KeyByte : int { kType = 2, kSubtype = 3, kSpecific = 4 };

// Kinds count from 1: kind 1 reads slot 0 of the cache. A kind of 0 would index before the array.
int RackKindWeapon(int kind) { return gClassTables.cache.rackWeapon[kind - 1]; }

StationWeaponData LoadingData(const SimWeaponData& record) {
  StationWeaponData data;
  data.flags = record.flags;
  data.dragFactor = record.dragFactor;
  data.weight = record.weight;
  data.area = record.area;
  data.xEjection = record.xEjection;
  data.yEjection = record.yEjection;
  data.zEjection = record.zEjection;
  // The size is the destination's, so the record's mnemonic must be at least as long, and no
  // terminator is added.
  std::memcpy(data.mnemonic, record.mnemonic, sizeof data.mnemonic);
  data.weaponClass = record.weaponClass;
  data.domain = record.domain;
  return data;
}

// A bomb's drag: 1.0 for subtype 1 with specific 7; else diluted below 1.0 and 0.9 from 1.0 up.
float BombDragFactor(const ClassTableEntry& entry, float factor) {
  if (entry.Key(kSubtype) == 1 && entry.Key(kSpecific) == 7) return 1.0f;
  // With a dilution factor of 1.0, a drag factor of 0.5 becomes 0.1, while 1.0 and 2.0 both become
  // 0.9.
  return factor < 1.0f ? factor * g_fDragDilutionFactor * 0.2f : 0.9f;
}

}  // namespace

SMSClass::SMSClass(SimVehicleClass* vehicle, const uint16_t* weaponIds, const uint8_t* counts)
    : SMSBaseClass(vehicle, weaponIds, counts, true) {
  for (int n = 0; n < numHardpoints; ++n) SetupStation(n);
  // Must follow the loop, because it reads the classCount totals that SetupStation adds up station
  // by station.
  SetLimitFlags();
}

SMSClass::~SMSClass() {
  SetDisplay(0);
  curWeapon = nullptr;
  curHardpoint = -1;
  // SetupStation made each gun pointer an alias of the station's weapons pointer; the aliases are
  // cleared here, before the base class is destroyed.
  for (auto& station : hardpoints) station->SetGun(nullptr);
}

namespace {
// One set of hooks serves every SMSClass in the process.
SmsPageHooks gSmsPageHooks;
}  // namespace

void SetSmsPageHooks(const SmsPageHooks& hooks) { gSmsPageHooks = hooks; }
const SmsPageHooks& CurrentSmsPageHooks() { return gSmsPageHooks; }

// Switching on does nothing when a drawable is already set or no make hook is installed. Switching
// off destroys only a drawable that was made here, but forgets the pointer in either case.
void SMSClass::SetDisplay(int on) {
  const SmsPageHooks& hooks = gSmsPageHooks;
  if (on != 0) {
    if (drawable != nullptr || hooks.make == nullptr) return;
    drawable = hooks.make(this);
    ownsDrawable_ = drawable != nullptr;
    return;
  }
  if (ownsDrawable_ && drawable != nullptr && hooks.destroy != nullptr) hooks.destroy(drawable);
  drawable = nullptr;
  ownsDrawable_ = false;
}

std::unique_ptr<SimStores> MakeAircraftStores(SimVehicleClass* vehicle, const uint16_t* weaponIds, const uint8_t* counts) {
  return std::make_unique<SMSClass>(vehicle, weaponIds, counts);
}

// Gives null when the owner is not an aircraft or has no airframe yet, so callers test the result
// before using it.
AirframeClass* SMSClass::Airframe() const {
  auto* aircraft = dynamic_cast<AircraftClass*>(ownship);
  return aircraft != nullptr ? aircraft->theAirframe.get() : nullptr;
}

void SMSClass::SetupStation(int n) {
  // The cast is unchecked: every hardpoint must really be a DetailedWeaponStation.
  auto& station = static_cast<DetailedWeaponStation&>(*hardpoints[static_cast<size_t>(n)]);
  if (station.weaponId == 0 || station.weapons == nullptr) return;
  const SimWeaponData* record = SimWeaponDataOf(station.weaponId);
  const ClassTableEntry* entry = WeaponEntryOf(station.weaponId);
  const WeaponClassData* data = WeaponDataOf(station.weaponId);
  if (record != nullptr) {
    StationWeaponData loading = LoadingData(*record);
    if (entry != nullptr && entry->Key(kType) == kBombTypeByte) loading.dragFactor = BombDragFactor(*entry, loading.dragFactor);
    if (data != nullptr && (data->Flags & kClusterFlag) != 0) loading.flags |= kStationClusterBit;
    // The loading carries the weapon class, so it goes in before GetWeaponClass is asked for the
    // counts and the gun test below.
    station.SetWeaponData(loading);
    station.SetWeaponType(record->weaponType);
  }
  // Runs after the record's weapon type is set, so that for this one key (6, 1, 10) wtAim120 wins
  // over whatever the record says.
  if (entry != nullptr && entry->Key(kType) == 6 && entry->Key(kSubtype) == 1 && entry->Key(kSpecific) == 10) {
    station.SetWeaponType(wtAim120);
  }
  const int weaponClass = station.GetWeaponClass();
  // Counts weapons, not stations: two stations holding 2 and 3 weapons of one class add 5. The
  // range test keeps an unknown class from indexing outside the array.
  if (weaponClass >= 0 && weaponClass < kWeaponClasses) classCount[weaponClass] += station.weaponCount;
  if (station.weapons->IsGun() || weaponClass == kGunClass) {
    smsFlags |= kHasGun;
    station.SetGun(station.weapons);
    if (auto* gun = dynamic_cast<GunClass*>(station.weapons)) {
      // Replaces the domain just copied from the record with the gun's own, unless the
      // configuration asks for the defined one.
      if (!g_bUseDefinedGunDomain) station.GetWeaponData()->domain = static_cast<uint32_t>(gun->GetTargetDomains());
      gun->CreateTracers();
    }
  }
  SetupRackPoints(n, station, data);
}

void SMSClass::SetupRackPoints(int n, DetailedWeaponStation& station, const WeaponClassData* data) {
  if (!OnRack(n)) {
    station.SetupPoints(1);
    station.SetRackId(0);
    return;
  }
  // A rack number of 0 or less means that no specific rack was found, and the default by weapon
  // class and count is used.
  const int rack = FindRack(n, data, station.weaponCount);
  if (const Rack* found = rack > 0 ? gClassTables.racks.GetRack(rack) : nullptr; found != nullptr) {
    station.SetupPoints(found->capacity);
    // A weapon with this flag still gets the rack's number of points, but its rack id and launch
    // mode stay as they were.
    if (data == nullptr || (data->Flags & kNoRackModelFlag) == 0) {
      const ClassTableEntry* rackEntry = GetClassEntry(found->classIndex + VU_LAST_ENTITY_TYPE);
      station.SetRackId(rackEntry != nullptr && rackEntry->dataType == ClassDataKind::weapon
                            ? static_cast<int>(rackEntry->dataIndex)
                            : 0);
      station.weapons->launchMode = found->launchMode;
    }
    return;
  }
  // Read first because ChooseDefaultRack leaves the id untouched for the rocket class, and the old
  // value is then written back.
  int rackId = station.GetRackId();
  station.SetupPoints(ChooseDefaultRack(station.GetWeaponClass(), station.weaponCount, &rackId));
  station.SetRackId(rackId);
}

int SMSClass::FindRack(int, const WeaponClassData*, int) const {
  // The airframes of this program carry no per-hardpoint rack groups: the default rack by count
  // stands for every aircraft.
  return -1;
}

// Returns the number of points, which can exceed the weapon count. Two weapons of class 0 get kind
// 6 with 2 points, two of class 2 get kind 2 with 3 points, and five of any class but rockets get
// kind 3 with 6 points. The tests run from small counts to large, so their order matters.
int SMSClass::ChooseDefaultRack(int weaponClass, int count, int* rackId) {
  if (weaponClass == kRocketClass) return 1;
  if (count == 1) {
    *rackId = RackKindWeapon(weaponClass == kLauncherClass ? 5 : 1);
    return 1;
  }
  if (count <= 2 && weaponClass == kLauncherClass) {
    *rackId = RackKindWeapon(6);
    return 2;
  }
  if (count <= 3) {
    *rackId = RackKindWeapon(weaponClass == kSmallRackClass ? 7 : 2);
    return 3;
  }
  if (count == 4) {
    *rackId = RackKindWeapon(4);
    return 4;
  }
  *rackId = RackKindWeapon(3);
  return 6;
}

void SMSClass::SetLimitFlags() {
  const VehicleClassData* vehicle = VehicleClass();
  if (classCount[7] > 0) smsFlags |= kHasClass7;
  if (classCount[9] > 0) smsFlags |= kHasClass9;
  // The vehicle's lowest flag bit raises this flag even when no class 4 weapon is loaded.
  if (classCount[4] > 0 || (vehicle != nullptr && (vehicle->FlagsWord & 0x1) != 0)) smsFlags |= kHasClass4;
}

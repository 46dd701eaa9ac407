/*
 * Gives the stores fixture its weapon class data and a display that records instead of drawing.
 * SetUp links each weapon row into three class tables, then installs graphics hooks. Those hook
 * lambdas capture nothing, so they reach the running fixture through the pointers at namespace
 * scope. Stores() comes after SetUp: it writes a loadout into the fighter's data and builds the
 * SMS whose attachments the hooks log.
 */
#include "StoresTestSupport.h"

#include "app/PlayerOptions.h"
#include "sim/weapons/WeaponGraphics.h"
#include "vortlib/classtable/ClassTable.h"

namespace simtest {
namespace {

StoresTest* gStoresTest = nullptr;
std::vector<std::string>* gAttached = nullptr;
std::vector<std::unique_ptr<RecordingDrawable>>* gStoreDrawables = nullptr;
// The aircraft drawable the attach hook compares parents with. It is null until Stores() runs, and
// a later call replaces it, so labels are right for the latest aircraft only.
SimDrawable* gModel = nullptr;

struct WeaponRow {
  int id;
  std::initializer_list<uint8_t> key;
  int weaponClass;
  int weaponType;
  uint16_t weight;
  int16_t drag;
};

// The fixture's vector owns the drawable and the caller borrows it. Holding it by unique_ptr keeps
// its address valid when the vector grows.
SimDrawable* NewStoreDrawable() {
  gStoreDrawables->push_back(std::make_unique<RecordingDrawable>());
  return gStoreDrawables->back().get();
}

}  // namespace

void StoresTest::SetUp() {
  AircraftTest::SetUp();
  gStoresTest = this;
  realistic_ = IsRealisticAvionics();
  const WeaponRow rows[] = {
      {kGun, {1, 8, 3, 1, 1}, 3, wtGuns, 300, 0},
      {kMissile, {1, 8, 6, 1, 1}, 0, wtAim9, 200, 5},
      {kBomb, {1, 8, 2, 1, 1}, 2, wtMk84, 2000, 20},
      {kPod, {1, 8, 5, 2, 1}, 1, wtLAU, 500, 10},
      {kRocket, {1, 8, 6, 2, 1}, 1, wtLAU, 20, 0},
      {kUnknown, {1, 8, 9, 1, 1}, 4, wtNone, 10, 0},
      {kRackKind1 + 0, {1, 8, 4, 1, 1}, 11, wtNone, 100, 2},
      {kRackKind1 + 1, {1, 8, 4, 1, 2}, 11, wtNone, 100, 2},
      {kRackKind1 + 2, {1, 8, 4, 1, 3}, 11, wtNone, 100, 2},
      {kRackKind1 + 3, {1, 8, 4, 1, 4}, 11, wtNone, 100, 2},
      {kRackKind1 + 4, {1, 8, 4, 1, 5}, 11, wtNone, 100, 2},
      {kRackKind1 + 5, {1, 8, 4, 1, 6}, 11, wtNone, 100, 2},
      {kRackKind1 + 6, {1, 8, 4, 1, 7}, 11, wtNone, 100, 2},
      {kDefaultRocket, {2, 7, 8, 2, 4}, 1, wtLAU, 20, 0},
  };
  // The vehicle tests' gun and missile entries are replaced by these (their records move).
  auto& entries = gClassTables.entries;
  // Cuts off entries past the vehicle tests' own, so the first row below lands at index
  // vehicleTestEnd.
  entries.resize(static_cast<size_t>(vehicleTestEnd));
  for (int old : {static_cast<int>(gun), static_cast<int>(missileWeapon)}) {
    entries[static_cast<size_t>(old)].dataType = ClassDataKind::none;
    entries[static_cast<size_t>(old)].dataPtr = nullptr;
  }
  // Both tables get their full size before the loop, because entries keep pointers to elements and
  // growth would move them. Element 0 stays default, as no row has id 0.
  gClassTables.weapons.assign(kStoresWeapons, WeaponClassData{});
  gClassTables.simWeapons.assign(kStoresWeapons, SimWeaponData{});
  for (const WeaponRow& row : rows) {
    // Taken before the push, so it equals the new entry's position; the weapon record and the
    // entry then refer to each other.
    const int index = static_cast<int>(entries.size());
    entries.push_back(gamelayer::MakeEntry(index, row.key));
    WeaponClassData& data = gClassTables.weapons[static_cast<size_t>(row.id)];
    data.Index = static_cast<int16_t>(index);
    data.Weight = row.weight;
    data.Drag = row.drag;
    data.Strength = 100;
    SimWeaponData& record = gClassTables.simWeapons[static_cast<size_t>(row.id)];
    record.weaponClass = row.weaponClass;
    record.weaponType = row.weaponType;
    record.weight = row.weight;
    ClassTableEntry& entry = entries.back();
    entry.dataType = ClassDataKind::weapon;
    entry.dataIndex = static_cast<uint32_t>(row.id);
    entry.dataPtr = &data;
  }
  // The cache counts from zero: kind 1 (id 7) goes to element 0, kind 7 (id 13) to element 6.
  for (int k = 1; k <= 7; ++k) gClassTables.cache.rackWeapon[k - 1] = RackKind(k);
  gClassTables.cache.weapon_2_7_8_2_4 = kDefaultRocket;
  gAttached = &attached_;
  gStoreDrawables = &storeDrawables_;
  WeaponGraphicsHooks hooks;
  hooks.createWeapon = [](SimWeapon*) { return NewStoreDrawable(); };
  hooks.createModel = [](int) { return NewStoreDrawable(); };
  hooks.childOffset = [](SimDrawable*, int slot, float* x, float* y, float* z) {
    *x = 0.0f, *y = static_cast<float>(slot), *z = 0.0f;
    return true;
  };
  hooks.attach = [](SimDrawable* parent, SimDrawable*, int slot) {
    gAttached->push_back((parent == gModel ? "slot " : "rack ") + std::to_string(slot));
  };
  hooks.detach = [](SimDrawable*, SimDrawable*, int) {};
  hooks.remove = [](SimDrawable*) {};
  SetWeaponGraphicsHooks(hooks);
}

void StoresTest::TearDown() {
  SetWeaponGraphicsHooks(WeaponGraphicsHooks{});
  SetRealisticAvionics(realistic_);
  gModel = nullptr;
  AircraftTest::TearDown();
  gStoresTest = nullptr;
}

// Pair n describes hardpoint n, so at most kMaxHardpoints pairs fit. With {{0, 0}, {3, 2}},
// hardpoint 1 gets two of weapon 3 and Weapon[1] becomes 3, while id 0 leaves Weapon[0] as it was.
std::unique_ptr<SMSClass> StoresTest::Stores(AircraftClass* aircraft, std::vector<std::pair<int, int>> loadout) {
  uint16_t ids[SMSBaseClass::kMaxHardpoints] = {};
  uint8_t counts[SMSBaseClass::kMaxHardpoints] = {};
  for (size_t n = 0; n < loadout.size(); ++n) {
    ids[n] = static_cast<uint16_t>(loadout[n].first);
    counts[n] = static_cast<uint8_t>(loadout[n].second);
    if (loadout[n].first != 0) Fighter().Weapon[n] = static_cast<int16_t>(loadout[n].first);
  }
  gModel = aircraft->Drawable();
  return std::make_unique<SMSClass>(aircraft, ids, counts);
}

}  // namespace simtest

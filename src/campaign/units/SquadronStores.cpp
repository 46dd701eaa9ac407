// A squadron's weapon and fuel stocks as flights take their stores and give them back.
#include <algorithm>

#include "campaign/units/Squadron.h"
#include "vortlib/classtable/WeaponScore.h"
#include "vortlib/messages/TaskingMessages.h"

namespace {

// Guns and the classes flagged 2 and 4 are not counted against the stocks.
constexpr int kUncountedWeaponFlags = 0x1 | 0x2 | 0x4;
constexpr int kMaxStock = 254;

// The loadout's weapons by class: count x aircraft per class, at most one entry per hardpoint.
struct StoreTotals {
  int weapon[LoadoutStruct::kHardpoints] = {};
  int total[LoadoutStruct::kHardpoints] = {};
  int classes = 0;
};

StoreTotals TotalsOf(const LoadoutStruct& stores, int aircraft) {
  StoreTotals totals;
  for (int h = 0; h < LoadoutStruct::kHardpoints; ++h) {
    const int weapon = stores.WeaponID[h];
    if (stores.WeaponCount[h] == 0 || (GetWeaponFlags(weapon) & kUncountedWeaponFlags) != 0) continue;
    int i = 0;
    while (i < totals.classes && totals.weapon[i] != weapon) ++i;
    if (i == totals.classes) totals.weapon[totals.classes++] = weapon;
    totals.total[i] += stores.WeaponCount[h] * aircraft;
  }
  return totals;
}

uint8_t HeldStock(int stock) { return static_cast<uint8_t>(std::clamp(stock, 0, kMaxStock)); }

}  // namespace

void SquadronClass::UseStores(const LoadoutStruct& stores, int32_t fuel, int aircraft) {
  if (!IsLocal()) {
    SendSquadronStores(Id(), OwnerId(), stores, static_cast<uint32_t>(fuel), static_cast<uint32_t>(aircraft));
    return;
  }
  const StoreTotals totals = TotalsOf(stores, aircraft);
  for (int i = 0; i < totals.classes; ++i) {
    const int total = totals.total[i];
    const int used = (total > 0 ? total + 3 : total - 3) / 4;
    SetUnitStores(totals.weapon[i], HeldStock(GetUnitStores(totals.weapon[i]) - used));
  }
  SetSquadronFuel(std::max(0, GetSquadronFuel() - fuel * aircraft / 100));
}

void SquadronClass::ReturnStores(const LoadoutStruct& stores, int32_t fuel, int aircraft) {
  if (!IsLocal()) {
    SendSquadronStores(Id(), OwnerId(), stores, static_cast<uint32_t>(fuel), static_cast<uint32_t>(-aircraft));
    return;
  }
  const StoreTotals totals = TotalsOf(stores, aircraft);
  for (int i = 0; i < totals.classes; ++i) {
    SetUnitStores(totals.weapon[i], HeldStock(GetUnitStores(totals.weapon[i]) + totals.total[i] / 4));
  }
  SetSquadronFuel(std::max(0, GetSquadronFuel() + fuel * aircraft / 100));
}

// A flight's campaign combat: the periodic combat step, the weapons one attack takes out of the
// loadouts, and the best loaded weapon of an aircraft against a target.
#include <algorithm>

#include "app/ConfigVars.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/entities/FindGeometry.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/base/UnitCombat.h"
#include "platform/Rand.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/classtable/WeaponScore.h"
#include "vortlib/messages/game/CombatMessages.h"
#include "vu/core/VuDatabase.h"

namespace {

// Tactics from this one on do not fight.
constexpr int kFirstPeacefulTactic = 9;
constexpr int kNoOctant = 8;
constexpr int kGunHardpoint = 0;
// A guided weapon's flags bit that keeps its mirror hardpoint from firing with it.
constexpr int kNoMirrorFlag = 0x2;
// Air-to-air missiles that fire at any range class.
constexpr uint8_t kMissileType = 6, kAirToAirStype = 1;
constexpr uint8_t kAnyRangeMissiles[] = {4, 18};

// Whether the target lies ahead: the octant to it within one of the heading (8: the same cell).
bool TargetAhead(int octant, int heading) {
  if (octant == kNoOctant) return true;
  const int difference = std::abs(octant - heading);
  return difference <= 1 || difference >= 7;
}

bool FiresAtAnyRange(int weapon) {
  const ClassTableEntry* entry = GetClassEntry(GetWeaponClassIndex(weapon) + VU_LAST_ENTITY_TYPE);
  if (entry == nullptr || entry->Key(VU_TYPE) != kMissileType || entry->Key(VU_STYPE) != kAirToAirStype) return false;
  return std::find(std::begin(kAnyRangeMissiles), std::end(kAnyRangeMissiles), entry->Key(VU_SPTYPE)) !=
         std::end(kAnyRangeMissiles);
}

// With the hit chances corrected, close air-to-air shots are taken only now and then.
bool TakesTheShot(int weapon, int mt, int range) {
  if (!g_bHitProbsCorr || (mt != MoveLowAir && mt != MoveAir)) return true;
  if (range >= 2 || FiresAtAnyRange(weapon)) return true;
  const int roll = platform::Rand() % 100;
  return range == 1 ? roll >= 50 : roll >= 90;
}

// The hardpoint holding the most rounds of the weapon (the first of equals); -1 for none.
int FullestHardpoint(const LoadoutStruct& loadout, int weapon) {
  int best = -1;
  for (int h = 0; h < LoadoutStruct::kHardpoints; ++h) {
    if (loadout.WeaponID[h] != weapon || loadout.WeaponCount[h] == 0) continue;
    if (best < 0 || loadout.WeaponCount[h] > loadout.WeaponCount[best]) best = h;
  }
  return best;
}

int LastLoadedHardpoint(const LoadoutStruct& loadout) {
  for (int h = LoadoutStruct::kHardpoints - 1; h >= 0; --h) {
    if (loadout.WeaponID[h] != 0 && loadout.WeaponCount[h] > 0) return h;
  }
  return -1;
}

}  // namespace

CampaignTime FlightClass::GetMoveCheckInterval() const {
  return static_cast<CampaignTime>(gCampAIInputs.FlightMoveCheckInterval) * 1000;
}

CampaignTime FlightClass::GetCombatCheckInterval() const {
  return static_cast<CampaignTime>(gCampAIInputs.FlightCombatCheckInterval) * 1000;
}

int FlightClass::DoCombat() {
  const CampaignTime now = CurrentCampaign().CurrentTime.load();
  SetLastCombat(now);
  const uint32_t fighting = UnitFlag::engaged | UnitFlag::canFire | UnitFlag::inPlay;
  if ((GetUnitFlags() & fighting) != fighting) return 0;
  auto* target = dynamic_cast<VortanEntity*>(vuDatabase != nullptr ? vuDatabase->Find(GetTargetId()) : nullptr);
  if (target == nullptr || target->IsDead()) {
    SetTarget(nullptr);
    SetEngaged(false);
    SetFlag4000(false);
    return 0;
  }
  if (GetTactic() >= kFirstPeacefulTactic) return 0;
  GridIndex x = 0, y = 0;
  GetLocation(&x, &y);
  const GridIndex tx = FeetToGrid(static_cast<float>(target->YPos()));
  const GridIndex ty = FeetToGrid(static_cast<float>(target->XPos()));
  if (!TargetAhead(DirectionTo(x, y, tx, ty), GetHeading())) return 0;
  if (DoCombatRound(this, target) < 0) {
    SetTarget(nullptr);
    return 0;
  }
  SetLastCombat(CurrentCampaign().CurrentTime.load());
  return 1;
}

int FlightClass::GetBestVehicleWeapon(int slot, const uint8_t* targetModifiers, int mt, int range, int* hardpoint) {
  if (hardpoint != nullptr) *hardpoint = -1;
  const LoadoutStruct* loadout = GetLoadout(slot);
  if (loadout == nullptr) return 0;
  int best = 0, bestScore = 0;
  for (int h = 0; h < LoadoutStruct::kHardpoints; ++h) {
    const int weapon = loadout->WeaponID[h];
    if (weapon == 0 || loadout->WeaponCount[h] == 0) continue;
    const int score = GetWeaponScore(weapon, targetModifiers, mt, range);
    if (score <= bestScore) continue;
    best = weapon;
    bestScore = score;
    if (hardpoint != nullptr) *hardpoint = h;
  }
  return best;
}

int FlightClass::CollectWeapons(const uint8_t* modifiers, int mt, int16_t* weapons, uint8_t* shots, int range) {
  if (weapons == nullptr || shots == nullptr || GetLoadoutCount() == 0) return 0;
  const bool shared = GetLoadoutCount() == 1;
  const int multiplier = shared ? CountVehicles() : 1;
  const VehicleClassData* aircraft = GetVehicleData(GetSlotVehicleType(0));
  const uint16_t mask = aircraft != nullptr ? aircraft->HardpointMask : 0;
  int count = 0;
  bool fired = false;
  for (int i = 0; i < (shared ? 1 : GetLoadoutCount()) && count < CampWeaponFireMsg::kWeapons; ++i) {
    if (!shared && GetAircraftStatus(i) != FlightAircraft::present) continue;
    const int weapon = GetBestVehicleWeapon(i, modifiers, mt, range, nullptr);
    if (weapon == 0 || !TakesTheShot(weapon, mt, range)) continue;
    LoadoutStruct& loadout = *GetLoadout(i);
    const int h = FullestHardpoint(loadout, weapon);
    if (h < 0) continue;
    const int rounds = loadout.WeaponCount[h];
    const int flags = GetWeaponFlags(weapon);
    const int rate = std::max(GetWeaponFireRate(weapon), 1);
    int n = rounds;
    if ((h == kGunHardpoint || (mask & (1u << h)) != 0) && (mt != MoveNone || flags != 0)) {
      n = rounds < rate || mt == MoveNone ? 1 : rate;
    }
    const int last = LastLoadedHardpoint(loadout);
    loadout.WeaponCount[h] = static_cast<uint8_t>(rounds - n);
    int out = n * multiplier;
    // The pair of an outer hardpoint fires with it; the gun, and an index past the last hardpoint,
    // has none.
    const int mirror = last + 1 - h;
    if ((flags == 0 || mt == MoveNone) && (flags & kNoMirrorFlag) == 0 && mirror >= 1 &&
        mirror < LoadoutStruct::kHardpoints && mirror != h && loadout.WeaponID[mirror] == weapon &&
        loadout.WeaponCount[mirror] >= n) {
      loadout.WeaponCount[mirror] = static_cast<uint8_t>(loadout.WeaponCount[mirror] - n);
      out *= 2;
    }
    weapons[count] = static_cast<int16_t>(weapon);
    shots[count] = static_cast<uint8_t>(std::min(out, 255));
    ++count;
    fired = true;
  }
  if (fired) MarkLoadoutDirty();
  return count;
}

// The missile against the air target: every missile station the stores carry is rated by its
// maximum range against the target's range (a margin of 80 % of it, a tolerance of 10 %), heat
// seekers kept among themselves; and whether the gun is left to a lone ace out of missiles.
#include <algorithm>
#include <cstdio>

#include "app/ConfigVars.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/ai/brain/GameEntityOf.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/base/SimStores.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/weapons/Missile.h"
#include "sim/weapons/MissileData.h"
#include "sim/weapons/SMS.h"
#include "sim/weapons/SMSBase.h"
#include "sim/weapons/SimWeapon.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/LocalSession.h"

namespace {

// Picks the missile for the current air target and derives the ranges and the gun permission that
// depend on it. SelectMissile first clears the old choice, has MissileCandidates list one missile
// per station with its maximum range, and lets ChooseMissile pick from that list. The result goes
// to curMissile, the station fields and the stores' current hardpoint together. maxMissileRange
// and weaponRMax cover the whole load, gun included, and not just the chosen missile.
constexpr int kInfrared = 0;
constexpr float kGunRange = 6000.0f;
constexpr float kFiveNm = 30381.055f;
constexpr float kThreeNm = 18228.63f;
constexpr float kSevenNm = 42533.48f;
constexpr float kDegreesPerRadian = 57.29578f;
constexpr int32_t kMissileArmed = 0x4000;
// The fourth byte of the debug-label mask: the missile label.
constexpr uint32_t kMissileLabelBit = 0x04000000;
constexpr int kMaxCandidates = 32;

bool RadioSeeker(int kind) { return kind == 1 || (kind >= 6 && kind <= 8); }

}  // namespace

// Returns an index into candidates, or -1 for a negative range or when nothing fits. Margin is
// what remains of 80 % of the maximum range: at 40000 ft, a missile of 60000 has 8000 left and one
// of 50000 has none. The list is walked once, so the order of the stations matters.
int DigitalBrain::ChooseMissile(const MissileCandidate* candidates, int count, float range) {
  if (range < 0.0f) return -1;
  int best = -1;
  float bestMargin = 0.0f, bestTolerance = 0.0f, longestSoFar = 0.0f;
  for (int i = 0; i < count; ++i) {
    const MissileCandidate& c = candidates[i];
    const float margin = 0.8f * c.rMax - range, tolerance = 0.1f * c.rMax;
    bool take = false;
    if (best < 0) {
      // A heat seeker is accepted as first choice even out of range. Another kind needs a positive
      // margin and, within 3 nm, more than a third of the longest range seen before it.
      take = c.seekerKind == kInfrared || (range > kThreeNm && margin > 0.0f) ||
             (margin > 0.0f && c.rMax * 3.0f > longestSoFar);
    } else if (candidates[best].seekerKind == kInfrared) {
      // Once a heat seeker leads, only another heat seeker with a larger positive margin replaces
      // it.
      take = c.seekerKind == kInfrared && margin > 0.0f && margin > bestMargin;
    } else if (RadioSeeker(candidates[best].seekerKind)) {
      // Margin and tolerance both grow with rMax, so a radio seeker gives way to a candidate of
      // any kind that reaches farther and has margin left. A leader of a remaining kind is never
      // replaced.
      take = (tolerance > range || tolerance > bestTolerance) && margin > 0.0f && margin > bestMargin;
    }
    if (take) {
      best = i;
      bestMargin = margin;
      bestTolerance = tolerance;
    }
    // Updated after the decision, so that a candidate is compared only with those before it.
    longestSoFar = std::max(longestSoFar, c.rMax);
  }
  return best;
}

int DigitalBrain::MissileCandidates(MissileCandidate* out, int capacity, bool infraredOnly) {
  auto* stores = dynamic_cast<SMSBaseClass*>(self->GetSMS());
  if (stores == nullptr) return 0;
  const SimTargetLocalData* data = targetEntry != nullptr ? targetEntry->LocalData() : nullptr;
  // Target is looked up only when data exists, so the non-null target tested for rMax below also
  // guarantees data.
  const auto* target = data != nullptr ? dynamic_cast<const VortanEntity*>(targetEntry->BaseData()) : nullptr;
  const float altitude = static_cast<float>(-self->ZPos()), speed = self->GetVt();
  int count = 0;
  // Hardpoint 0 is left out, and the walk stops when the caller's array is full.
  for (int n = 1; n < stores->NumHardpoints() && count < capacity; ++n) {
    const WeaponStation* station = stores->Hardpoint(n);
    SimWeapon* weapon = station != nullptr ? station->weapons : nullptr;
    auto* missile = dynamic_cast<MissileClass*>(weapon);
    if (missile == nullptr || missile->IsGun()) continue;
    // A missile without input data is treated as a heat seeker.
    const int kind = missile->inputData != nullptr ? missile->inputData->seekerType : kInfrared;
    if (infraredOnly && kind != kInfrared) continue;
    MissileCandidate& c = out[count++];
    c.missile = missile;
    c.station = n;
    c.slot = 0;
    c.seekerKind = kind;
    // Without a target the missile is still listed, with range 0, so the count tells whether any
    // missile is aboard.
    c.rMax = target != nullptr ? missile->GetRMax(altitude, speed, data->ata, target->GetSpeed(), data->ataFrom) : 0.0f;
    c.gimbalDegrees = missile->inputData != nullptr ? missile->inputData->gimbalLimit * kDegreesPerRadian : 0.0f;
  }
  return count;
}

void DigitalBrain::SelectMissile() {
  SimBaseClass* const previous = curMissile;
  curMissile = nullptr;
  missileStation = missileSlot = -1;
  if (self->IsSetFlag(kMissileArmed)) self->UnSetFlag(kMissileArmed);
  longRangeMissiles = 0;
  // The stores' current station follows the choice: the fire control's launch zone and the
  // release both take the current station's weapon.
  auto* selector = dynamic_cast<SMSClass*>(self->GetSMS());
  if (selector != nullptr) selector->SetCurrentHardpoint(-1, nullptr);
  const SimStores* stores = self->GetSMS();
  const bool gun = stores != nullptr && stores->HasGun() && stores->GunHasRounds();
  maxMissileRange = gun ? kGunRange : 0.0f;
  const SimTargetLocalData* data = targetEntry != nullptr ? targetEntry->LocalData() : nullptr;
  const VortanEntity* target = targetEntry != nullptr ? GameEntityOf(targetEntry->BaseData()) : nullptr;
  MissileCandidate candidates[kMaxCandidates];
  // Against a helicopter only heat seekers are listed, so the other missiles do not count towards
  // the ranges or the armed flag either.
  const int count = MissileCandidates(candidates, kMaxCandidates, target != nullptr && target->IsHelicopter());
  float missileRange = 0.0f;
  for (int i = 0; i < count; ++i) {
    missileRange = std::max(missileRange, candidates[i].rMax);
    if (candidates[i].rMax > kFiveNm) ++longRangeMissiles;
  }
  maxMissileRange = std::max(maxMissileRange, missileRange);
  // Set for any listed missile, even when none is chosen below.
  if (count > 0) self->SetFlag(kMissileArmed);
  // The -1 for no target makes ChooseMissile return -1, so data is never null where the label
  // reads data->ata.
  const float range = data != nullptr ? data->range : -1.0f;
  if (const int best = ChooseMissile(candidates, count, range); best >= 0) {
    const MissileCandidate& chosen = candidates[best];
    curMissile = chosen.missile;
    missileStation = chosen.station;
    missileSlot = chosen.slot;
    if (selector != nullptr) selector->SetCurrentHardpoint(chosen.station, dynamic_cast<SimWeapon*>(chosen.missile));
    MissileLabel(chosen, range, data->ata);
  }
  weaponRMax = maxMissileRange;
  // The missile given up loses its target only while still carried; one already launched keeps it.
  if (auto* dropped = dynamic_cast<MissileClass*>(previous);
      dropped != nullptr && dropped != curMissile && dropped->launchState == MissileClass::Carried) {
    dropped->SetTarget(nullptr);
  }
  const int game = LocalGameType();
  const bool alone = numMembers < 2 && (game == GameType::dogfight || game == GameType::tacticalEngagement);
  // The gun is withheld only when every condition holds: skill level 4, a gun aboard, no missile
  // chosen or with any range, the target beyond 7 nm, and a lone aircraft in one of the two game
  // types. missileRange is tested because maxMissileRange already contains the gun's 6000 ft. With
  // no target the range is -1 and the gun stays allowed.
  gunsAllowed = !(skillLevel == 4 && stores != nullptr && stores->HasGun() && curMissile == nullptr &&
                  missileRange <= 0.0f && range > kSevenNm && alone);
}

// The text is emptied before the mask is tested, so switching labels off leaves no stale one.
void DigitalBrain::MissileLabel(const MissileCandidate& chosen, float range, float ata) {
  missileLabel[0] = '\0';
  if ((static_cast<uint32_t>(g_nShowDebugLabels) & kMissileLabelBit) == 0) return;
  char name[48];
  FormatEntityName(chosen.missile, name, sizeof name);
  int used = std::snprintf(missileLabel, sizeof missileLabel, "%s (rmax=%.1f rng=%.1f gimb=%.0f ata=%.0f)", name,
                           chosen.rMax / kNm, range / kNm, chosen.gimbalDegrees, ata * kDegreesPerRadian);
  const VU_TIME now = gSimElapsedMs.load();
  // snprintf returns the length it needed, not what it wrote, so the wait is appended only if the
  // first part fitted. With 2500 ms left it adds " wt 2.5".
  if (used > 0 && static_cast<size_t>(used) < sizeof missileLabel && static_cast<int32_t>(launchWaitTime - now) > 0) {
    std::snprintf(missileLabel + used, sizeof missileLabel - static_cast<size_t>(used), " wt %.1f",
                  static_cast<float>(launchWaitTime - now) / 1000.0f);
  }
}

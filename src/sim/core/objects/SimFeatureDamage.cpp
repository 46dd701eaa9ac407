// SimFeatureClass: damage, the damaged and destroyed states, the neighbours, the effects; and the
// debris damage of the effects.
#include <algorithm>
#include <cmath>
#include <functional>

#include "app/ConfigVars.h"
#include "app/log/LogFile.h"
#include "campaign/CampaignSimServices.h"
#include "campaign/objectives/Objective.h"
#include "platform/Rand.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimFeature.h"
#include "sim/core/objects/SimFeatureHooks.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/GameRandom.h"
#include "vortlib/messages/game/CombatMessages.h"

namespace {

// Indexed by SimDamage::kind, so the order must follow SimDamageKind. ApplyDamage refuses kinds
// from `count` up before it reads this table.
constexpr const char* kKindNames[SimDamageKind::count] = {
    "BulletDamage",          "MissileDamage",          "CollisionDamage", "BombDamage",
    "FODDamage",             "GroundCollisionDamage",  "ObjectCollisionDamage",
    "FeatureCollisionDamage", "DebrisDamage",          "ProximityDamage", "OtherDamage",
};

constexpr float kDebrisSearch = 9114.316f;
// In feet: effects on a narrow feature still spread over at least this much to each side of its
// centre.
constexpr float kSmallestHalfSize = 20.0f;

// Effect kinds.
enum : int {
  kCraterEffect = 37, kFireEffect = 57, kSmokeColumn = 104, kDebrisEffect = 42, kFlameEffect = 54, kCollapse = 55,
  kFireball = 18, kDebrisPiece = 89,
};
// The first of six consecutive sound ids; a random 0 to 5 is added, giving 28 to 33.
constexpr int kBurningSounds = 28;

const WeaponClassData* WeaponData(uint16_t type) {
  // Type 0 stands for no weapon and is not looked up. An entry of another data kind also gives
  // null, since its dataPtr could not be read as weapon data.
  const ClassTableEntry* entry = type != 0 ? GetClassEntry(type) : nullptr;
  if (entry == nullptr || entry->dataType != ClassDataKind::weapon) return nullptr;
  return static_cast<const WeaponClassData*>(entry->dataPtr);
}

// n is a divisor and must be above 0.
int RandomBelow(int n) { return platform::Rand() % n; }

// Only the kind and place are set; every other field keeps its zero default until the caller fills
// it.
FeatureEffect Effect(int kind, float x, float y, float z) {
  FeatureEffect effect;
  effect.kind = kind;
  effect.x = x;
  effect.y = y;
  effect.z = z;
  return effect;
}

}  // namespace

// Gives the hit points before the message's random factor is applied. Weapon hits scale the
// weapon's strength by the class's percentage for its damage type, collisions and debris take the
// strength as sent, and a result of 0 makes ApplyDamage stop without effects.
float SimFeatureClass::HitPointsOf(const SimDamage& damage) const {
  const FeatureClassData* data = ClassData();
  if (data == nullptr) return 0.0f;
  // The modifier of a damage kind; a kind the table has no byte for is refused.
  const auto modifier = [&](int32_t kind, float* percent) {
    // The kind can come from the weapon's class data, not from the message, so ApplyDamage's own
    // check does not cover it and the array index is checked here.
    if (kind < 0 || kind >= static_cast<int32_t>(SimDamageKind::count)) {
      LogPrint(LogCat::weapon, LogLevel::warn, "Feature %u: a weapon of damage kind %d refused\n", Id().num, kind);
      return false;
    }
    *percent = data->DamageMod[kind];
    return true;
  };
  const WeaponClassData* weapon = WeaponData(damage.weaponType);
  float percent = 0.0f;
  switch (damage.kind) {
    case SimDamageKind::bullet:
    case SimDamageKind::missile:
    case SimDamageKind::bomb:
      if (weapon == nullptr || !modifier(weapon->DamageType, &percent)) return 0.0f;
      // A modifier of 50 and a weapon strength of 200 give 100 hit points.
      return percent * weapon->Strength / 100.0f;
    case SimDamageKind::collision:
    case SimDamageKind::groundCollision:
    case SimDamageKind::objectCollision:
    case SimDamageKind::featureCollision:
    case SimDamageKind::debris:
      return damage.strength;
    case SimDamageKind::fod:
      // The full maximum strength, so a neighbour brought down this way falls whatever strength it
      // has left.
      return MaxStrength();
    case SimDamageKind::proximity:
      // The weapon's own damage type counts only when the message names a weapon and the setting
      // is on; otherwise the modifier for collisions is used. Either way it scales the strength in
      // the message, not the weapon's.
      if (damage.weaponFlag && g_bFixProximityDamage) {
        if (weapon == nullptr || !modifier(weapon->DamageType, &percent)) return 0.0f;
      } else {
        modifier(SimDamageKind::collision, &percent);
      }
      return percent * damage.strength / 100.0f;
    default:
      return 0.0f;
  }
}

void SimFeatureClass::ApplyDamage(const DamageMsg& message) {
  const CombatParties& parties = message.parties;
  SimDamage damage;
  damage.kind = message.damageType;
  damage.strength = message.damageStrength;
  damage.multiplier = message.damageRandomFact;
  damage.shooterId = parties.fEntityID;
  damage.shooterCampId = parties.fCampID;
  damage.shooterPilot = parties.fPilotID;
  damage.shooterType = parties.fIndex;
  damage.shooterSide = parties.fSide;
  damage.weaponType = parties.fWeaponID;
  damage.weaponId = parties.fWeaponUID;
  // An all-default weapon id means that the message names no weapon.
  damage.weaponFlag = parties.fWeaponUID != VU_ID{};
  ApplyDamage(damage);
}

// Takes one hit through its whole course: refuse or ignore it, subtract the hit points, change
// state if a threshold is crossed, then show effects. Destroying a feature can call this again on
// its neighbours before the outer call returns.
void SimFeatureClass::ApplyDamage(const SimDamage& damage) {
  // Must come before the trace line below, which uses the kind as an index into kKindNames.
  if (damage.kind >= SimDamageKind::count) {
    LogPrint(LogCat::weapon, LogLevel::warn, "Feature %u: a damage message of kind %u from %08x:%08x refused\n",
             Id().num, damage.kind, damage.shooterId.num, damage.shooterId.creator);
    return;
  }
  // A feature already down takes no more damage, but its look is refreshed. This also ends the
  // chain between neighbours that destroy each other.
  if (IsDead() || IsExploding() || strengthRatio_ < 0.0f || FeatureStatus() == kDestroyed) {
    RefreshVisual();
    return;
  }
  // Stored before the hit is weighed, so a hit that does no damage still changes the last shooter.
  SetLastShooterId(damage.shooterId);
  float hits = HitPointsOf(damage);
  LogPrint(LogCat::weapon, LogLevel::trace, "Feature::Applydamage start with type %s hitpoints %g cur strength is %g %g%%",
           kKindNames[damage.kind], hits, Strength(), strengthRatio_ * 100.0f);
  if (hits == 0.0f) return;
  // A multiplier of 1 turns 40 points into 50; a multiplier of 0 leaves them unchanged.
  hits *= 1.0f + 0.25f * damage.multiplier;
  strength_ -= hits;
  // A class without hit points falls to the first hit.
  const float most = MaxStrength();
  // With a maximum of 200, a first hit of 50 leaves a ratio of 0.75, which already counts as
  // damaged. With a maximum of 0 the strength drops below zero, the ratio becomes 0 and the
  // feature is destroyed.
  strengthRatio_ = most > 0.0f ? strength_ / most : (strength_ > 0.0f ? 1.0f : 0.0f);
  // The part of the full strength that this one hit took, capped at 1; it decides how likely and
  // how strong the effects are.
  const float share = most > 0.0f ? std::min(hits / most, 1.0f) : 1.0f;
  LogPrint(LogCat::weapon, LogLevel::trace, "Feature %u took %d hits at %8ld (%d%% damaged)\n", Id().num,
           static_cast<int>(hits), static_cast<long>(gSimElapsedMs.load()),
           static_cast<int>((1.0f - strengthRatio_) * 100.0f));
  if (strengthRatio_ > 0.0f) {
    if (strengthRatio_ <= 0.75f && FeatureStatus() != kDamaged) BecomeDamaged();
  } else if (FeatureStatus() != kDestroyed) {
    BecomeDestroyed(damage);
  }
  // Comes after the state change, because MakeEffects picks between damage and collapse by the new
  // ratio, and the visual may just have been rebuilt.
  if (share > 0.0f && IsAwake() && Drawable() != nullptr) MakeEffects(share);
}

// Writes to the objective's record of its features, not to this object's status bits, which
// callers set themselves. Without an objective nothing is stored.
void SimFeatureClass::SetFeatureStatus(int status) {
  VortanEntity* objective = GetCampaignObject();
  if (objective != nullptr && objective->IsObjective()) {
    static_cast<ObjectiveClass*>(objective)->StoreFeatureStatus(FeatureIndex(), status);
  }
}

void SimFeatureClass::BecomeDamaged() {
  LogPrint(LogCat::weapon, LogLevel::trace, "Feature %u DAMAGED at %8ld\n", Id().num,
           static_cast<long>(gSimElapsedMs.load()));
  SetFeatureStatus(kDamaged);
  // Recorded before the bits change, since the old status is read from them.
  featurehook::RecordStatus(this, FeatureStatus(), kDamaged);
  // All three bits are cleared first because the states are numbers, not flags: setting 2 on top
  // of a leftover 1 would read as 3, destroyed.
  ClearStatusBit(7);
  SetStatusBit(kDamaged);
  if ((CreationFlags() & kTimedDrawable) != 0) featurehook::RemoveTimed(this);
  RefreshVisual();
}

void SimFeatureClass::BecomeDestroyed(const SimDamage& damage) {
  featurehook::RecordStatus(this, FeatureStatus(), kDestroyed);
  ClearStatusBit(7);
  SetStatusBit(kDestroyed);
  // A destroyed radar site loses its range, so nothing is left of what InitData gave it.
  if (GetRadarType() != 0) SetRdrRange(0.0f);
  if ((CreationFlags() & kTimedDrawable) != 0) featurehook::RemoveTimed(this);
  // Only the machine that owns the feature announces the death and stores it with the objective.
  // The status bits, the neighbours and the look are handled wherever the damage is applied.
  if (IsLocal()) {
    FeatureDeath death;
    death.damageKind = damage.kind;
    death.featureId = Id();
    if (VortanEntity* objective = GetCampaignObject()) {
      death.objectiveCampId = objective->GetCampID();
      death.objectiveOwner = objective->GetCountry();
    }
    death.featureType = Type();
    death.shot = damage;
    death.strengthRatio = strengthRatio_;
    featurehook::SendDeath(death);
    SetFeatureStatus(kDestroyed);
  }
  LogPrint(LogCat::weapon, LogLevel::trace, "Feature %u DEAD at %8ld\n", Id().num, static_cast<long>(gSimElapsedMs.load()));
  // The copy keeps the shooter and weapon, so a neighbour that falls is put down to the same
  // shooter. The zero multiplier keeps the random factor at exactly 1.
  SimDamage fod = damage;
  fod.kind = SimDamageKind::fod;
  fod.multiplier = 0.0f;
  // This feature's status is already destroyed here. A neighbour whose flags point back therefore
  // just refreshes it, and the recursion along a row of spans comes to an end.
  HandToNeighbours(fod);
  RefreshVisual();
}

SimFeatureClass* SimFeatureClass::Neighbour(int offset) const {
  VortanEntity* objective = GetCampaignObject();
  if (objective == nullptr) return nullptr;
  const int count = CampBaseCountComponents(objective);
  // Looks for the slot number, not the place in the component list, as the two need not agree. The
  // first slot has no previous neighbour and gets null.
  for (int i = 0; i < count; ++i) {
    auto* component = dynamic_cast<VortanEntity*>(CampBaseGetComponentByIndex(objective, i));
    if (component == nullptr || !component->IsSimEntity() || !component->IsStatic()) continue;
    // Rests on static sim components of an objective being SimFeatureClass objects; the checks
    // above do not prove the exact type.
    auto* feature = static_cast<SimFeatureClass*>(component);
    if (feature->FeatureIndex() == FeatureIndex() + offset) return feature;
  }
  return nullptr;
}

void SimFeatureClass::HandToNeighbours(const SimDamage& fod) {
  const struct {
    int offset;
    uint32_t destroy, refresh;
    const char* side;
  } sides[] = {{-1, kDestroyPrevious, kRefreshPrevious, "previous"}, {1, kDestroyNext, kRefreshNext, "next"}};
  for (const auto& side : sides) {
    if ((neighbourFlags_ & (side.destroy | side.refresh)) == 0) continue;
    SimFeatureClass* neighbour = Neighbour(side.offset);
    if (neighbour == nullptr) continue;
    // Destroying goes before refreshing. A neighbour that is already down is just refreshed, even
    // if only the destroy flag is set.
    if ((neighbourFlags_ & side.destroy) != 0 && neighbour->FeatureStatus() != kDestroyed) {
      LogPrint(LogCat::weapon, LogLevel::trace, "ID %u taking %s neighbor with it!\n", Id().num, side.side);
      neighbour->ApplyDamage(fod);
    } else {
      neighbour->RefreshVisual();
    }
  }
}

// Has two halves: a feature with strength left gets chance effects weighed by `share`, a fallen
// one gets its collapse once. The caller has checked that there is a drawable, which is used here
// without a test.
void SimFeatureClass::MakeEffects(float share) {
  const SimDrawable* drawable = Drawable();
  const FeatureClassData* data = ClassData();
  const uint16_t flags = data != nullptr ? data->Flags : 0;
  float box[6];
  // Up is negative z, so without a model box a radius of 50 and a height of 30 give a box from
  // (-50, -50, -30) to (50, 50, 0).
  if (!featurehook::BoundingBox(this, box)) {
    const float r = drawable->Radius();
    const float fallback[6] = {-r, -r, -drawable->BoxHeight(), r, r, 0.0f};
    std::copy(fallback, fallback + 6, box);
  }
  // The box's half sizes turned into the world frame.
  const float ex = (box[3] - box[0]) / 2.0f, ey = (box[4] - box[1]) / 2.0f;
  // Absolute values give the upright rectangle that encloses the turned box: half sizes of 100 and
  // 20 at a yaw of 90 degrees become about 20 and 100.
  const float cosY = std::fabs(std::cos(Yaw())), sinY = std::fabs(std::sin(Yaw()));
  const float hx = std::max(cosY * ex + sinY * ey, kSmallestHalfSize);
  const float hy = std::max(sinY * ex + cosY * ey, kSmallestHalfSize);
  const float cx = static_cast<float>(drawable->X()), cy = static_cast<float>(drawable->Y());
  // z0 is the top of the box and negative for anything that rises above its origin, so adding a
  // part of it to cz moves an effect upwards.
  const float cz = static_cast<float>(ZPos()), z0 = box[2];
  // One pair of draws is shared by the effects below, so on a damaged feature a larger fire also
  // burns longer.
  const float u = RandomUnitFloat(), r = RandomSigned();
  const float widest = std::max(hx, hy);
  // The fire is raised by half its size, so that it does not sit half in the ground, and by up to
  // 0.3 of the height more. The smoke starts at the ground at twice the fire's size.
  const auto fireAndSmoke = [&](float x, float y, float k, float time, int kind) {
    FeatureEffect fire = Effect(kind, x, y, cz - k / 2.0f + 0.3f * u * z0);
    fire.time = time;
    fire.scale = k;
    featurehook::AddEffect(fire);
    FeatureEffect smoke = Effect(kSmokeColumn, x, y, cz);
    smoke.scale = 2.0f * k;
    featurehook::AddEffect(smoke);
  };
  if (strengthRatio_ > 0.0f) {
    featurehook::ResetDynamicParts(this);
    // Makes weak hits often go without fire or debris: a hit that took a tenth of the strength
    // needs u above 0.2.
    if (u * share > 0.02f) {
      if ((flags & FeatureClassData::kLargeStructure) != 0) {
        // Between 30 and 100 percent of the wider half size, but at most twice the height. With a
        // half size of 60, u of 0.5 and a height of 15, the 39 is cut to 30.
        const float k = std::min(widest * 0.3f + u * widest * 0.7f, 2.0f * std::fabs(z0));
        fireAndSmoke(cx + 0.7f * r * hx, cy + 0.7f * r * hy, k, 20.0f + 90.0f * u,
                     RandomBelow(2) == 0 ? kFireEffect : kCraterEffect);
      }
      if ((flags & FeatureClassData::kCollapses) != 0) {
        // The debris starts between half the height (u near 0) and the top (u near 1).
        FeatureEffect debris = Effect(kDebrisEffect, cx + r * hx, cy + r * hy, cz + (u + 1.0f) * z0 / 2.0f);
        debris.count = (1 + RandomBelow(4)) * 10;
        featurehook::AddEffect(debris);
      }
    }
    // Independent of the test on u above: the hit took over a tenth, or less than 30 percent is
    // left, and then one chance in four.
    if ((flags & FeatureClassData::kBurns) != 0 && (share > 0.1f || strengthRatio_ < 0.3f) && RandomBelow(4) == 0) {
      // One draw per line: as arguments of one call, the order of the draws would be the compiler's.
      const float x = cx + RandomSigned() * hx;
      const float y = cy + RandomSigned() * hy;
      const float z = cz + RandomUnitFloat() * z0;
      FeatureEffect flame = Effect(kFlameEffect, x, y, z);
      flame.time = 3.0f;
      featurehook::AddEffect(flame);
      featurehook::PlaySoundAt(kBurningSounds + RandomBelow(6), cx, cy, cz);
    }
    return;
  }
  // The flag is set before any effect and also for classes that show none, so the collapse is
  // played once at most.
  if (IsSetFlag(kCollapsed)) return;
  SetFlag(kCollapsed);
  const bool burns = (flags & FeatureClassData::kBurns) != 0;
  const bool large = (flags & FeatureClassData::kLargeStructure) != 0;
  // Small things that neither burn nor count as large get five pieces thrown about instead of
  // fire; the negative dz sends them upwards.
  if (!burns && !large && (flags & FeatureClassData::kCollapses) != 0) {
    for (int piece = 0; piece < 5; ++piece) {
      const float x = cx + RandomSigned() * hx;
      const float y = cy + RandomSigned() * hy;
      FeatureEffect debris = Effect(kDebrisPiece, x, y, cz - 4.0f);
      debris.dx = 30.0f * RandomSigned();
      debris.dy = 30.0f * RandomSigned();
      debris.dz = -70.0f;
      debris.flags = 131;
      debris.scale = 3.0f;
      debris.time = 5.0f;
      featurehook::AddEffect(debris);
    }
  }
  if (!burns && !large) return;
  FeatureEffect collapse = Effect(kCollapse, cx, cy, cz + 0.15f * z0);
  // For this kind the second vector is the extent of the collapse, not a velocity as for the
  // pieces above.
  collapse.dx = 0.8f * hx;
  collapse.dy = 0.8f * hy;
  collapse.dz = 0.1f * z0;
  collapse.count = burns ? 1 + RandomBelow(3) : 1;
  collapse.scale = 0.8f;
  featurehook::AddEffect(collapse);
  if (burns) {
    FeatureEffect fireball = Effect(kFireball, cx, cy, cz);
    fireball.dx = fireball.dy = 8.0f * widest;
    fireball.scale = 2.8f + 4.0f * u;
    featurehook::AddEffect(fireball);
  }
  // Gives 3 to 8 fires, each with its own smoke column.
  const int pairs = 3 + RandomBelow(6);
  for (int pair = 0; pair < pairs; ++pair) {
    // Drawn anew for each pair, so the fires differ in place, size and duration. Only the extra
    // lift inside fireAndSmoke still uses the outer u and is the same for them all.
    const float v = RandomUnitFloat(), w = RandomSigned();
    const float k = std::min(widest * 0.3f + v * widest * 0.7f, 2.0f * std::fabs(z0));
    fireAndSmoke(cx + 0.7f * w * hx, cy + 0.7f * w * hy, k, 30.0f + 120.0f * v,
                 RandomBelow(4) == 0 ? kCraterEffect : kFireEffect);
  }
}

namespace {

// The debris damage message: the object names itself as the source.
void SendDebrisDamage(SimBaseClass* target) {
  SimDamage debris;
  debris.kind = SimDamageKind::debris;
  debris.strength = 1.0f;
  // On a feature, strength 1 with multiplier 1 comes to 1.25 hit points.
  debris.multiplier = 1.0f;
  debris.shooterId = target->Id();
  debris.shooterCampId = static_cast<int16_t>(target->GetCampID());
  debris.shooterType = target->Type();
  debris.shooterSide = target->GetCountry();
  featurehook::SendDamage(target, debris);
}

// The nearest of the sim components of the campaign entities found by `near` whose horizontal
// distance from (x, y) is below the radius and that `counts` takes; `within` counts them all.
template <typename Near, typename Counts>
SimBaseClass* NearestComponent(float x, float y, float radius, Near near, Counts counts, int* within) {
  // Null if nothing qualifies. The count is added to `within`, so the caller must set it to 0
  // first.
  SimBaseClass* nearest = nullptr;
  double best = 0.0;
  // The search reaches past the radius because a component can stand far from the centre of its
  // campaign entity; the exact distance is tested per component below.
  near(x, y, kDebrisSearch + radius, [&](VortanEntity* entity) {
    const int count = CampBaseCountComponents(entity);
    for (int i = 0; i < count; ++i) {
      auto* component = dynamic_cast<VortanEntity*>(CampBaseGetComponentByIndex(entity, i));
      // Makes the static_cast below valid; components that are not sim objects are passed over.
      if (component == nullptr || !component->IsSimEntity()) continue;
      auto* object = static_cast<SimBaseClass*>(component);
      if (!counts(object)) continue;
      const double distance = std::hypot(object->XPos() - x, object->YPos() - y);
      // An object exactly at the radius is out. Height plays no part in the distance.
      if (distance >= radius) continue;
      ++*within;
      // At equal distance the one found first is kept.
      if (nearest == nullptr || distance < best) {
        nearest = object;
        best = distance;
      }
    }
  });
  return nearest;
}

}  // namespace

bool DamageNearestVehicle(float x, float y, float radius) {
  int within = 0;
  const auto alive = [](SimBaseClass* object) {
    // Dead and invulnerable objects are left out of the count as well as the choice, so they do
    // not affect the return value.
    return !object->IsDead() && !object->IsEntityFlagSet(LocalFlag::invulnerable);
  };
  // Units are searched within the debris range alone.
  const auto near = [](float px, float py, float, const std::function<void(VortanEntity*)>& visit) {
    ForEachRealUnitNear(px, py, kDebrisSearch, visit);
  };
  if (SimBaseClass* nearest = NearestComponent(x, y, radius, near, alive, &within)) SendDebrisDamage(nearest);
  // A single object in reach is damaged although the answer is false.
  return within > 1;
}

bool DamageNearestFeature(const float position[3], float radius) {
  int within = 0;
  const auto standing = [](SimBaseClass* object) {
    const auto* feature = dynamic_cast<SimFeatureClass*>(object);
    // Components of other types fail the cast and are skipped, and so are fallen features: the
    // damage goes to the nearest one that still stands.
    return feature != nullptr && !feature->IsDead() && feature->FeatureStatus() != SimFeatureClass::kDestroyed;
  };
  // A feature may stand well away from its objective's centre: objectives are searched over the
  // radius beyond the debris range.
  SimBaseClass* nearest = NearestComponent(position[0], position[1], radius, ForEachObjectiveNear, standing, &within);
  // Here one feature in reach is enough for true, unlike DamageNearestVehicle, so the count is not
  // used.
  if (nearest == nullptr) return false;
  SendDebrisDamage(nearest);
  return true;
}

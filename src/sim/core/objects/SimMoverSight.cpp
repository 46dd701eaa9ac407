// SimMoverClass: line of sight to targets, collisions with the features of nearby objectives, and
// the heights of features.
#include <cmath>
#include <limits>

#include "campaign/CampaignSimServices.h"
#include "sim/core/base/SimDrawable.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimLoopState.h"
#include "sim/core/base/SimMath.h"
#include "sim/core/objects/SimMover.h"
#include "sim/core/base/SimTarget.h"
#include "vortlib/classtable/DamageTypes.h"
#include "vortlib/entities/VortanSessionEntity.h"

namespace {

// The line of sight result is kept longest when both ends are on the ground and shortest when this
// mover flies.
constexpr uint32_t kBothOnGroundRecheckMs = 5000;
constexpr uint32_t kOnGroundRecheckMs = 1000;
constexpr uint32_t kRecheckMs = 200;
constexpr float kCollisionSearchRange = 18228.633f;  // 3 nm
constexpr float kHeightSearchRange = 6076.211f;      // 1 nm
// Start value of the nearest-feature search, ten times kHeightSearchRange, so that a feature over
// the point beats it.
constexpr float kHeightNearest = 60762.1f;
constexpr float kHeightCentreRange = 40.0f;
constexpr uint32_t kGroundHeightRefreshMs = 2000;
constexpr float kAboveEnrouteMargin = 1000.0f;
constexpr uint32_t kStandOnFeature = 0x100;  // a feature's creation flag: movers stand on it

// Null, or an entity that is no VortanEntity, counts as not on the ground and so gets a shorter
// recheck interval.
bool TargetOnGround(VuEntity* entity) {
  auto* game = dynamic_cast<VortanEntity*>(entity);
  return game != nullptr && game->OnGround();
}

// The sim object of a campaign entity's component, or null.
SimBaseClass* SimComponent(VortanEntity* owner, int index) {
  auto* game = dynamic_cast<VortanEntity*>(CampBaseGetComponentByIndex(owner, index));
  // The IsSimEntity test has to come before the static_cast, since a component may be a game
  // entity without being a sim object.
  return game != nullptr && game->IsSimEntity() ? static_cast<SimBaseClass*>(game) : nullptr;
}

bool IsLocalPlayerVehicle(const VuEntity* entity) {
  const auto* local = dynamic_cast<VortanSessionEntity*>(vuLocalSessionEntity);
  return local != nullptr && local->PlayerEntity() == entity;
}

}  // namespace

// Fills the terrain and cloud flags that CheckLOS and CheckCompositeLOS share, so whichever asks
// first pays for the queries and the other reads the stored answer. Until the next check is due,
// or when the target is null, the old flags stay. The entry must not be null; both callers test
// it. The signed difference tolerates a clock wrap.
void SimMoverClass::RefreshLineOfSight(SimTargetEntry* entry) {
  SimTargetLocalData* data = entry->LocalData();
  VuEntity* target = entry->BaseData();
  const uint32_t now = gSimElapsedMs.load();
  if (target == nullptr || static_cast<int32_t>(now - data->nextLOSCheck) < 0) return;
  // Above the highest terrain of the loaded area nothing can stand between the two.
  const float ceiling = simhook::AreaCeiling();
  // Z grows downward, so smaller means higher. With a ceiling of -10000, movers at -12000 and
  // -11000 skip the terrain query, while -12000 and -9000 need it.
  const bool terrain = (ZPos() < ceiling && target->ZPos() < ceiling) || simhook::TerrainLineOfSight(this, target);
  const bool clouds = simhook::CloudLineOfSight(this, target);
  data->losFlags = (terrain ? SimTargetLocalData::kTerrainClear : 0) | (clouds ? SimTargetLocalData::kCloudClear : 0);
  const bool grounded = OnGround();
  // Refreshed at 10000 ms, the entry is due again at 15000 with both on the ground, at 11000 with
  // only this mover there, and at 10200 when this mover is off the ground, whatever the target
  // does.
  data->nextLOSCheck =
      now + (grounded && TargetOnGround(target) ? kBothOnGroundRecheckMs : grounded ? kOnGroundRecheckMs : kRecheckMs);
}

// Clouds are ignored here, and the answer can be as old as the recheck interval.
bool SimMoverClass::CheckLOS(SimTargetEntry* entry) {
  if (entry == nullptr) return false;
  RefreshLineOfSight(entry);
  return (entry->LocalData()->losFlags & SimTargetLocalData::kTerrainClear) != 0;
}

// Both bits must be set, so a cloud alone makes this false where CheckLOS is true.
bool SimMoverClass::CheckCompositeLOS(SimTargetEntry* entry) {
  if (entry == nullptr) return false;
  RefreshLineOfSight(entry);
  constexpr uint32_t kBoth = SimTargetLocalData::kTerrainClear | SimTargetLocalData::kCloudClear;
  return (entry->LocalData()->losFlags & kBoth) == kBoth;
}

// Searches the features of nearby objectives for one that this frame's travel meets and returns
// the first real hit. A feature that a weapon touches but cannot damage is only remembered, and
// returned when no real hit turns up; the last one remembered wins. groundZ matters only for a
// mover on the ground. Each call clears onFeature_ and sets it again if a non-weapon touches a
// feature that can be stood on.
SimBaseClass* SimMoverClass::FeatureCollision(float groundZ) {
  onFeature_ = 0;
  const float frame = gMajorFrameSec;
  const float travel[3] = {XDelta() * frame, YDelta() * frame, ZDelta() * frame};
  const float own[3] = {static_cast<float>(XPos()), static_cast<float>(YPos()), static_cast<float>(ZPos())};
  const float ownRadius = Drawable() != nullptr ? Drawable()->Radius() : 0.0f;
  SimBaseClass* hit = nullptr;
  SimBaseClass* remembered = nullptr;

  auto touches = [&](SimBaseClass* feature, SimDrawable* drawable) {
    const float other[3] = {static_cast<float>(feature->XPos()), static_cast<float>(feature->YPos()),
                            static_cast<float>(feature->ZPos())};
    for (int axis = 0; axis < 3; ++axis) {
      // A cheap box test before the exact one. Radii of 50 and 20 with a travel of 10 rule out a
      // feature 80 or more away on that axis.
      if (std::fabs(own[axis] - other[axis]) >= drawable->Radius() + ownRadius + std::fabs(travel[axis])) return false;
    }
    float startZ = own[2], dz = travel[2];
    if (OnGround()) {
      const bool standOn = (feature->CreationFlags() & kStandOnFeature) != 0;
      // On the ground the height comes from groundZ, not from the mover. For a feature to stand
      // on, the segment runs from 50 above the ground to 1450 below it; for others it stays level,
      // half a unit above.
      startZ = groundZ - (standOn ? 50.0f : 0.5f);
      dz = standOn ? 1500.0f : 0.0f;
    }
    return drawable->SegmentHits(own[0], own[1], startZ, travel[0], travel[1], dz);
  };

  auto examine = [&](SimBaseClass* feature) {
    SimDrawable* drawable = feature->Drawable();
    if (drawable == nullptr) return;
    const uint32_t realNow = gRealTimeMs.load();
    // A height of exactly 0 counts as not yet set and is looked up whatever the refresh time says.
    if ((drawable->GroundHeight() == 0.0f || static_cast<int32_t>(realNow - drawable->GroundHeightRefreshTime()) > 0) &&
        gSimActive.load() && !simhook::HasMainViewpoint()) {
      drawable->SetGroundHeight(simhook::GroundLevel(static_cast<float>(drawable->X()), static_cast<float>(drawable->Y())),
                                realNow + kGroundHeightRefreshMs);
    }
    if (!touches(feature, drawable)) return;
    if (IsWeapon()) {
      const int kind = WeaponDamageKind();
      const uint8_t* modifiers = feature->GetDamageModifiers();
      // The range test guards the table index. A kind outside the table is treated like a modifier
      // of 0: the feature is remembered, not hit.
      if (kind >= 0 && kind < kDamageTypes && modifiers[kind] != 0) {
        hit = feature;
      } else {
        remembered = feature;
      }
      return;
    }
    // Standing on a feature is no collision, so the search goes on and may still find a real hit.
    // Weapons have returned above and leave onFeature_ at 0.
    if ((feature->CreationFlags() & kStandOnFeature) != 0) {
      onFeature_ = 1;
      return;
    }
    hit = feature;
  };

  ForEachObjectiveNear(own[0], own[1], kCollisionSearchRange, [&](VortanEntity* objective) {
    // The callback has no way to stop the walk, so after a hit the remaining objectives are given
    // no components and fall through.
    const int components = hit != nullptr ? 0 : CampBaseCountComponents(objective);
    if (components == 0) return;
    if (OnGround()) {
      const float predictedAltitude = -(own[2] + travel[2]) + kAboveEnrouteMargin;
      if (predictedAltitude > simhook::MinimumEnrouteAltitude(static_cast<float>(objective->XPos()),
                                                              static_cast<float>(objective->YPos()))) {
        return;
      }
    }
    for (int i = 0; i < components && hit == nullptr; ++i) {
      if (SimBaseClass* feature = SimComponent(objective, i); feature != nullptr) examine(feature);
    }
  });
  SimBaseClass* result = hit != nullptr ? hit : remembered;
  // A remembered feature counts as a collision as well, but only for the vehicle of the local
  // session's player.
  if (result != nullptr && IsLocalPlayerVehicle(this)) simhook::CountCollision();
  return result;
}

// Returns the box height of the nearest feature whose radius covers the point on both axes, or 0
// if there is none. Without anyDistance the centre must also lie within 40: a feature of radius
// 100 centred 60 away is found only with anyDistance set.
float FindFeatureHeight(float x, float y, bool anyDistance) {
  float best = kHeightNearest;
  float height = 0.0f;
  ForEachObjectiveNear(x, y, kHeightSearchRange, [&](VortanEntity* objective) {
    const int components = CampBaseCountComponents(objective);
    for (int i = 0; i < components; ++i) {
      SimBaseClass* feature = SimComponent(objective, i);
      SimDrawable* drawable = feature != nullptr ? feature->Drawable() : nullptr;
      if (drawable == nullptr) continue;
      const float dx = static_cast<float>(drawable->X()) - x, dy = static_cast<float>(drawable->Y()) - y;
      const float distance = std::sqrt(dx * dx + dy * dy);
      // At equal distance the feature found first is kept.
      if (distance >= best || std::fabs(dx) >= drawable->Radius() || std::fabs(dy) >= drawable->Radius()) continue;
      if (!anyDistance && distance >= kHeightCentreRange) continue;
      best = distance;
      height = std::fabs(drawable->BoxHeight());
    }
  });
  return height;
}

// BombClass: the blast around the burst, the end message with the crater, the miss log.
#include <algorithm>
#include <cmath>

#include "app/ConfigVars.h"
#include "app/log/LogFile.h"
#include "campaign/CampaignSimServices.h"
#include "campaign/core/CampaignTime.h"
#include "campaign/map/Persistents.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/weapons/Bomb.h"
#include "sim/weapons/WeaponData.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/CombatMessages.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuHashTable.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuSessionEntity.h"

namespace {

constexpr float kNauticalMile = 6076.2109375f;
constexpr float kSearchMiles = 3.5f;
constexpr float kClusterScale = 9999.0f;
constexpr uint32_t kReasonFeature = 10, kReasonGround = 11;
constexpr CampaignTime kCraterLife = 900000;
constexpr uint32_t kFeatureDestroyed = 0x40;

// Scales a squared distance, so 0.25 halves the reach: with R = 10000 the blast reaches 50 ft
// instead of 100.
float DamageFactor(int damageType) {
  switch (damageType) {
    case 1: case 3: case 4: case 6: case 8: return 0.25f;
    default: return 1.0f;
  }
}

// True for a parent aircraft flown by the AI or by the combat autopilot, which its own
// conventional bomb does not hurt. Other parents are damaged like the rest.
bool SparedParent(const SimBaseClass* object) {
  const auto* aircraft = dynamic_cast<const AircraftClass*>(object);
  return aircraft != nullptr && (aircraft->isDigital != 0 || aircraft->autopilotType == AircraftClass::kCombatAP);
}

}  // namespace

// Sends damage to the sim objects around the burst, then to the features of the objectives nearby.
// Objects are measured in three dimensions from burstZ, features only horizontally. Without a
// parent nobody is damaged and the bomb just dies. The height matters only for a bomb with a burst
// altitude.
void BombClass::ApplyProximitydamage(float burstZ, float height, VU_ID excludedId) {
  const WeaponClassData* data = WeaponDataOfType(Type());
  const int damageType = data != nullptr ? data->DamageType : 0;
  const bool nuclear = damageType == NuclearDam;
  if (parent == nullptr) {
    SetDead(true);
    return;
  }
  float R = lethalRadiusSq, m = 1.0f;
  if (burstAltitude > 0.0f) {
    // For a cluster bomb the squared reach grows with the opening height: about half of
    // lethalRadiusSq at 5000 ft. Below about 500 ft the floor of one twentieth applies, also for a
    // bomb that hit the ground unopened with height 0.
    R = std::max(lethalRadiusSq / 20.0f, height * lethalRadiusSq / kClusterScale);
    // Multiplies the squared distance that is reported, so the same object counts as farther away
    // after a high opening: about 2 at 5000 ft, 3 at 9999 ft.
    m = 1.0f + 2.0f * height / kClusterScale;
  }
  const float k = DamageFactor(damageType);
  const float bx = static_cast<float>(XPos()), by = static_cast<float>(YPos());
  auto damage = [&](SimBaseClass* object, float d2, bool horizontal) {
    if (nuclear) {
      // Under a nuclear burst an aircraft is one more object in the blast.
      if (d2 < g_fNukeDamageMod * R) SendDamageMessage(object, d2 * g_fNukeStrengthFactor * m, static_cast<int>(DamageKind::ProximityDamage));
    } else if (d2 < k * R) {
      SendDamageMessage(object, d2 * m, static_cast<int>(DamageKind::ProximityDamage));
    }
    (void)horizontal;
  };
  // The sim objects are searched only while the bomb holds its parent's reference; the features
  // below are searched either way.
  if (parentReferenced != 0 && SimDriver.SimDcomb != nullptr) {
    LogPrint(LogCat::weapon, LogLevel::trace,
             "Bomb::ApplyProximitydamage start with type %d from %s damagemod %g in range of %g", damageType,
             data != nullptr ? data->Name : "", static_cast<double>(k), static_cast<double>(std::sqrt(R)));
    VuHashIterator objects(SimDriver.SimDcomb);
    for (VuEntity* entity = objects.GetFirst(); entity != nullptr; entity = objects.GetNext()) {
      auto* object = dynamic_cast<SimBaseClass*>(entity);
      if (object == nullptr || object == this) continue;
      // A nuclear burst does not spare the parent.
      if (!nuclear && object == parent && SparedParent(object)) continue;
      const float dx = static_cast<float>(object->XPos()) - bx, dy = static_cast<float>(object->YPos()) - by;
      const float dz = static_cast<float>(object->ZPos()) - burstZ;
      damage(object, dx * dx + dy * dy + dz * dz, false);
    }
  }
  const float r = nuclear ? g_fNukeDamageRadius : 1.0f;
  // About 21267 ft for a conventional bomb. This only picks the objectives; the distance test in
  // damage decides for each feature.
  ForEachObjectiveNear(bx, by, r * kSearchMiles * kNauticalMile, [&](VortanEntity* objective) {
    const int n = CampBaseCountComponents(objective);
    for (int i = 0; i < n; ++i) {
      auto* game = dynamic_cast<VortanEntity*>(CampBaseGetComponentByIndex(objective, i));
      // The check for a sim entity must come before the static_cast below.
      if (game == nullptr || !game->IsSimEntity()) continue;
      auto* feature = static_cast<SimBaseClass*>(game);
      if ((feature->CreationFlags() & kFeatureDestroyed) != 0 || feature->IsDead()) continue;
      // The feature that was hit has already had its BombDamage message from GroundTest, so a
      // conventional blast leaves it out.
      if (!nuclear && feature->Id() == excludedId) continue;
      const float dx = static_cast<float>(feature->XPos()) - bx, dy = static_cast<float>(feature->YPos()) - by;
      damage(feature, dx * dx + dy * dy, true);
    }
  });
}

// Position and velocity are passed in because they are not always the bomb's own: an opening
// cluster reports a point two frames ahead, and after Detonate the live velocity is already zero.
// Without a parent the bomb names itself as launcher.
void BombClass::SendEndMessage(uint32_t reason, uint8_t groundType, const float at[3], const float velocity[3]) {
  VuTargetEntity* game = vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Game() : nullptr;
  auto* message = new MissileEndMsg(Id(), game, true);
  if (parent != nullptr) {
    message->launcherId = parent->Id();
    const VortanEntity* unit = parent->GetCampaignObject();
    message->launcherCampId = static_cast<int16_t>(unit != nullptr ? unit->GetCampID() : 0);
    message->launcherType = parent->Type();
    message->launcherState = parent->GetCountry();
  } else {
    message->launcherId = Id();
  }
  message->launcherSlot = shooterPilotSlot;
  message->endState = reason;
  message->missileId = Id();
  message->missileType = Type();
  message->x = at[0], message->y = at[1], message->z = at[2];
  message->vx = velocity[0], message->vy = velocity[1], message->vz = velocity[2];
  message->groundType = groundType;
  VortanSendMessage(message, true);
}

// Runs over two frames for a bomb that exploded. The first call sends the end message, leaves a
// crater and sets kOpenedFlag; the next finds the flag and marks the bomb dead. A cluster bomb
// that opened in the air has the flag already, so it dies at the first call with no second message
// and no crater.
void BombClass::EndFlight() {
  if (IsSetFlag(kOpenedFlag)) {
    if (!IsDead()) SetDead(true);
    return;
  }
  const float at[3] = {static_cast<float>(XPos()), static_cast<float>(YPos()), static_cast<float>(ZPos())};
  const int groundType = simhook::GroundType(at[0], at[1]);
  const bool struck = struckFeature != nullptr;
  // Detonate saved impactVelocity before it stopped the bomb.
  SendEndMessage(struck ? kReasonFeature : kReasonGround, static_cast<uint8_t>(groundType), at, impactVelocity);
  // Ground types 1 and 2 get no crater.
  if (!struck && groundType != 1 && groundType != 2) {
    // A slot of -1 means no crater feature was hit. Otherwise the crater is linked to the
    // objective's slot, or becomes a timed one if the objective is no longer in the database.
    if (craterSlot < 0) {
      SendTimedPersistent(MapVisId(kVisualCrater), GetCampaignTime() + kCraterLife, at[0], at[1]);
    } else if (vuDatabase != nullptr && vuDatabase->Find(craterObjective) != nullptr) {
      SendLinkedPersistent(MapVisId(kVisualFeatureCrater), craterObjective, craterSlot, at[0], at[1]);
    } else {
      SendTimedPersistent(MapVisId(kVisualFeatureCrater), GetCampaignTime() + kCraterLife, at[0], at[1]);
    }
  }
  SetFlagNoDirty(kOpenedFlag);
}

// Does nothing for decoys or without a target or a drawable. The distance includes height: offsets
// of 30, 40 and 0 ft log 50 ft.
void BombClass::LogMissDistance() {
  if (bombKind != kBomb || target_ == nullptr || Drawable() == nullptr) return;
  VuEntity* object = target_->BaseData();
  if (object == nullptr) return;
  const float dx = static_cast<float>(object->XPos() - XPos()), dy = static_cast<float>(object->YPos() - YPos());
  const float dz = static_cast<float>(object->ZPos() - ZPos());
  LogPrint(LogCat::weapon, LogLevel::trace, "BombClass::LogMissDistance - bomb missed target by %3.0f ft",
           static_cast<double>(std::sqrt(dx * dx + dy * dy + dz * dz)));
}

// The missile's end: the proximity fuse, the end-of-flight test with its reasons, the blast on
// the target and around the burst, and the end message every machine draws.
#include <algorithm>
#include <cmath>

#include "app/ConfigVars.h"
#include "app/log/LogFile.h"
#include "campaign/CampaignSimServices.h"
#include "platform/Rand.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/sensors/RadarHoming.h"
#include "sim/sensors/Sensor.h"
#include "sim/weapons/Missile.h"
#include "sim/weapons/MissileData.h"
#include "sim/weapons/WeaponData.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/WeaponScore.h"
#include "vortlib/entities/VortanEntity.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/CombatMessages.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuSessionEntity.h"
#include "vu/core/VuHashTable.h"
#include "vu/core/VuIterator.h"

namespace {

constexpr float kMinFuseRange = 5.0f;
constexpr float kFuseGrowth = 1.2f;
constexpr float kEarlyFlight = 1.5f;
constexpr float kLowFlight = 800.0f;
constexpr int kDefaultFuseRange = 1000;
constexpr uint32_t kMissileFixNotArmedDud = 0x4;
constexpr uint32_t kMissileFixFuseInRange = 0x2;
constexpr uint32_t kMissileFixLostAtTarget = 0x20;
constexpr uint32_t kBlastDomain = 2;
constexpr int kBlastRadius = 199;
constexpr uint32_t kMissileFixBlastTarget = 0x8;
constexpr float kObjectiveBlastHeight = 900.0f;
constexpr float kObjectiveBlastRange = 12152.42f;  // 2 nm

// Takes an entity type as Type() gives it and removes the offset before the lookup, so callers
// must not subtract it themselves.
const SimWeaponData* SimWeaponDataOfType(int type) {
  return SimWeaponDataOf(GetWeaponIndex(type - VU_LAST_ENTITY_TYPE));
}

// Whether the entity moves by speed and heading (a campaign unit).
bool MovesBySpeedAndHeading(const VuEntity* entity) {
  const auto* game = dynamic_cast<const VortanEntity*>(entity);
  return game != nullptr && game->IsCampaignEntity();
}

}  // namespace

// The low three bits give 0 to 7: values up to 4 stand as they are, while 5, 6 and 7 become 10, 12
// and 14. CheckEnd compares the result with runTime. Without weapon data it is 0, so the missile
// counts as armed at once.
int MissileClass::ArmingTime() const {
  const WeaponClassData* data = WeaponDataOfType(Type());
  const int t = data != nullptr ? (data->field45 & 0x7) : 0;
  return t > 4 ? t * 2 : t;
}

// Needs both the blast domain and a radius above the limit; a radius of exactly 199 does not
// qualify. CheckEnd keeps these missiles out of the ordinary hit and ground tests.
bool MissileClass::IsBlastMissile() const {
  const SimWeaponData* swd = SimWeaponDataOfType(Type());
  const WeaponClassData* data = WeaponDataOfType(Type());
  return swd != nullptr && data != nullptr && swd->domain == kBlastDomain && data->BlastRadius > kBlastRadius;
}

// Runs once per step and leaves its findings in range, ricept (the smallest approach so far) and
// flags, which CheckEnd then judges. It does not end the flight itself.
void MissileClass::ProximityFuse(float frameTime) {
  if (IsSubtype6()) return;
  const int fuseRange = auxData != nullptr ? auxData->proximityfuserange : kDefaultFuseRange;
  const VuEntity* target = targetPtr != nullptr ? targetPtr->BaseData() : nullptr;
  // Without a target the range keeps its last value, and the branches below still compare that
  // value.
  if (target != nullptr) range = CalcRangeToTarget();
  if (target != nullptr && range <= static_cast<float>(fuseRange) && range >= kMinFuseRange) {
    flags |= kInFuseRange;
    float p1[3] = {x, y, z};
    // Movement over the whole step goes in with the positions, because the closest point can fall
    // between two steps: closing at 3000 ft/s for 0.05 s covers 150 ft.
    float s1[3] = {xdot * frameTime, ydot * frameTime, zdot * frameTime};
    float p2[3] = {static_cast<float>(target->XPos()), static_cast<float>(target->YPos()),
                   static_cast<float>(target->ZPos())};
    // A campaign unit at height exactly 0 is put on the terrain, or the approach would be measured
    // to a point above or below it.
    if (MovesBySpeedAndHeading(target) && p2[2] == 0.0f) p2[2] = simhook::GroundLevel(p2[0], p2[1]);
    float s2[3] = {target->XDelta() * frameTime, target->YDelta() * frameTime, target->ZDelta() * frameTime};
    const float d = CalcClosestApproach(p1, s1, p2, s2);
    // Growth of a fifth over the best approach means the missile is moving away. With ricept at
    // 40, an approach of 45 does nothing, while 50 exceeds 48 and fires the fuse; ricept stays at
    // 40.
    if (d > kFuseGrowth * ricept) flags |= kFuseFired;
    ricept = std::min(ricept, d);
  } else if ((target == nullptr || range < kMinFuseRange) && auxData != nullptr &&
             range <= static_cast<float>(fuseRange)) {
    // The draw runs from 0 to 99, so a setting of 100 fires for certain and 0 does not fire. It is
    // repeated each step, so the chance adds up while the missile stays in this case.
    if (static_cast<float>(platform::Rand() % 100) < auxData->ProximityfuseChange) flags |= kFuseFired;
  } else {
    ricept = std::min(range, ricept);
  }
}

// Decides the end reason from what the fuse step left behind. A lethal approach comes first, then
// a lost target, a fuse that fired outside the radius, and ground or features. The speed and time
// limits come last and overwrite the earlier result.
void MissileClass::CheckEnd() {
  const float L = lethalRadiusSq;
  // Distances are compared as squares because the lethal radius is stored squared. The marker for
  // no approach measured yet is kept unsquared so that it stays recognisable.
  const float D2 = ricept >= kNoMiss ? kNoMiss : ricept * ricept;
  const float R2 = range * range;
  const float t = runTime;
  const bool noWarhead = (GetFailures() & FAIL_DETONATE) != 0;
  const bool blast = IsBlastMissile();
  const SimWeaponData* swd = SimWeaponDataOfType(Type());
  const WeaponClassData* weaponData = WeaponDataOfType(Type());
  const float guideDelay = inputData != nullptr ? inputData->guideDelay : 0.0f;
  // What touching the ground amounts to: with a failed warhead it is a dud.
  const int dud = noWarhead ? Dud : GroundImpact;
  if (launchState == OnRail) {
    done = NotDone;
  } else if (D2 <= L && !blast && !noWarhead) {
    // The closest approach was lethal, so time decides. With a guide delay of 1 s and an arming
    // time of 3 s, 0.5 s gives NotArmed, 2 s gives Dud or NotArmed by the option bit, and 3 s
    // gives Hit.
    if (t < guideDelay) {
      done = NotArmed;
    } else if (t >= static_cast<float>(ArmingTime())) {
      done = Hit;
    } else {
      done = (g_nMissileFix & kMissileFixNotArmedDud) != 0 ? Dud : NotArmed;
    }
  } else {
    // Once set, the later tests of this branch are passed over, so a fused miss or ground contact
    // cannot replace a reason already chosen.
    bool settled = false;
    if (t > kEarlyFlight && (flags & kTargetLost) != 0 && targetPtr == nullptr) {
      // The ceiling is in thousands: 30 is compared with a height of 30000. Zero switches the
      // height test off.
      const int ceiling = weaponData != nullptr ? weaponData->fields56[2] : 0;
      const bool atTarget = ((g_nMissileFix & kMissileFixLostAtTarget) != 0 && R2 < L) ||
                            (ceiling != 0 && std::fabs(z) > static_cast<float>(ceiling) * 1000.0f);
      if (atTarget && !noWarhead) {
        // The modifier scales the squared radius, so a value of 4 doubles the reach allowed to the
        // closest approach.
        done = R2 < L && D2 < g_fLethalRadiusModifier * L ? Hit : Missed;
        settled = true;
      }
    }
    // With the option bit set, a close approach earlier on is not enough; the present range must
    // be lethal too.
    const bool inside = D2 <= L && ((g_nMissileFix & kMissileFixFuseInRange) == 0 || R2 <= L);
    if (!settled && (flags & kFuseFired) != 0 && !inside && (swd == nullptr || swd->domain != kBlastDomain) &&
        !noWarhead) {
      done = Missed;
      settled = true;
    }
    if (!settled) {
      if (AtOrUnderGround() && !blast) {
        // A ground-launched missile may touch the ground during its first 1.5 s without ending, as
        // it starts there.
        if (!(t <= kEarlyFlight && groundLaunch)) done = dud;
      } else if (groundZ - z < kLowFlight && t > kEarlyFlight) {
        // Features are searched for only below 800 ft and after the early flight, which spares the
        // rest of the flight the collision test.
        SimBaseClass* object = FeatureCollision(groundZ);
        if (object != nullptr) {
          const VuEntity* targetObject = targetPtr != nullptr ? targetPtr->BaseData() : nullptr;
          if (blast && (targetObject == nullptr || targetObject == object)) {
            // A blast missile that meets its target's feature scores when the approach was lethal.
            // With no target, or a wider approach, it counts as a ground burst, whose damage
            // Detonate spreads by distance.
            done = noWarhead ? Dud : (targetObject == nullptr || D2 >= L ? GroundImpact : BlastFeatureHit);
          } else if (noWarhead) {
            done = Dud;
          } else {
            done = FeatureImpact;
            // The struck object gets its direct damage here, because Detonate sends direct damage
            // just for Hit and BlastFeatureHit.
            SendDamageMessage(object, 0.0f, static_cast<int>(DamageKind::MissileDamage));
          }
        }
        // Checked against NotDone so that a feature result from above is not replaced by plain
        // ground contact.
        if (done == NotDone && AtOrUnderGround()) done = dud;
      }
    }
  }
  if (inputData != nullptr) {
    // The minimum Mach test waits until the last thrust time has passed, or a missile still
    // gathering speed after launch would be ended as too slow.
    const bool burntOut = engineData != nullptr && !engineData->times.empty() && t > engineData->times.back();
    if (engineData != nullptr && mach < inputData->minMach && burntOut) done = BelowMinMach;
    // Comes last, so a missile that is both slow and out of time ends as TimedOut.
    if (t > inputData->maxTime) done = TimedOut;
  }
}

// Settles the final reason first, because the log, the damage and the end message all read done.
// The end message goes out even when Detonate is not called.
void MissileClass::EndFlight() {
  if (auto* homing = dynamic_cast<RadarHomingClass*>(Seeker(0)); homing != nullptr && targetPtr != nullptr) {
    // The unlock is sent while targetPtr still names the target it concerns.
    homing->SendTrackMsg(targetPtr, RadarClass::kUnlock, 0);
  }
  if (done != Hit && done != Dud && done != GroundImpact && done != FeatureImpact && done != BlastFeatureHit) {
    if ((flags & kTargetLost) != 0) done = TargetLostEnd;
    VuEntity* object = targetPtr != nullptr ? targetPtr->BaseData() : nullptr;
    const auto* sim = dynamic_cast<const SimBaseClass*>(object);
    const VortanEntity* campaign = sim != nullptr ? sim->GetCampaignObject() : dynamic_cast<VortanEntity*>(object);
    // An aggregated campaign unit counts as hit whatever the reason was, even a lost target. If
    // the target is the unit itself, Detonate finds no sim object for direct damage, and the Hit
    // is carried by the end message.
    if (campaign != nullptr && campaign->IsAggregate()) done = Hit;
  }
  SetExploding(true);
  LogEnd();
  const float guideDelay = inputData != nullptr ? inputData->guideDelay : 0.0f;
  // No damage comes from a dud, from a missile without a parent, or from a ground launch still
  // within its guide delay.
  if (parent != nullptr && done != Dud && !(runTime <= guideDelay && groundLaunch)) Detonate();
  SendEndMessage();
}

void MissileClass::LogEnd() const {
  // Leaves before the distance is worked out when no one would see the line.
  if (!TheLogFile.Passes(LogCat::missile, LogLevel::trace)) return;
  const VuEntity* object = targetPtr != nullptr ? targetPtr->BaseData() : nullptr;
  const double range = object != nullptr ? std::hypot(std::hypot(object->XPos() - x, object->YPos() - y), object->ZPos() - z) : -1.0;
  LogPrint(LogCat::missile, LogLevel::trace, "Missile: 0x%X ends: reason %d, run time %.2f s, target 0x%X at %.0f ft",
           static_cast<unsigned>(Id().num), static_cast<int>(done), static_cast<double>(runTime),
           object != nullptr ? static_cast<unsigned>(object->Id().num) : 0u, range);
}

// Damage is sent in up to three stages: the target itself, the objects around a miss or ground
// burst, and the objectives' features when low. A clean hit in the air skips the second stage.
void MissileClass::Detonate() {
  VuEntity* targetObject = targetPtr != nullptr ? targetPtr->BaseData() : nullptr;
  if ((done == Hit || done == BlastFeatureHit) && targetObject != nullptr) {
    if (auto* object = dynamic_cast<SimBaseClass*>(targetObject)) {
      SendDamageMessage(object, 0.0f, static_cast<int>(DamageKind::MissileDamage));
    }
  }
  if ((done == Missed || done == GroundImpact || AtOrUnderGround()) && SimDriver.SimDcomb != nullptr) {
    VuHashIterator objects(SimDriver.SimDcomb);
    for (VuEntity* entity = objects.GetFirst(); entity != nullptr; entity = objects.GetNext()) {
      auto* object = dynamic_cast<SimBaseClass*>(entity);
      // The missile may be in the list it walks, so it has to be left out.
      if (object == nullptr || object == this) continue;
      const float dx = static_cast<float>(object->XPos()) - x;
      const float dy = static_cast<float>(object->YPos()) - y;
      const float dz = static_cast<float>(object->ZPos()) - z;
      // Height is ignored for objects on the ground. One 30 ft aside and 60 ft below gives 900 and
      // is within a 50 ft radius (2500), whereas in the air it would give 4500 and be spared.
      const float d2 = object->OnGround() ? dx * dx + dy * dy : dx * dx + dy * dy + dz * dz;
      // The message is given the squared distance, not the distance.
      if (d2 <= lethalRadiusSq) SendDamageMessage(object, d2, static_cast<int>(DamageKind::ProximityDamage));
    }
  }
  if (groundZ - z < kObjectiveBlastHeight) DamageNearbyFeatures();
}

// The objectives' sim features within 2 nm that the burst reaches, its height above the ground
// counted in. The target's own object is spared (the hits above dealt with it), unless the
// missile-fix bit says otherwise for a burst that was no hit. An objective not woken into
// features takes nothing here: the damage message names a sim object.
void MissileClass::DamageNearbyFeatures() {
  const VuEntity* targetObject = targetPtr != nullptr ? targetPtr->BaseData() : nullptr;
  const bool hit = done == Hit || done == BlastFeatureHit;
  const bool spareTarget = (g_nMissileFix & kMissileFixBlastTarget) == 0 || hit;
  // One height, taken above the ground under the missile, serves for every feature; their own
  // heights are not read. A burst 300 ft up and 400 ft aside counts as 500 ft away.
  const float h = groundZ - z;
  // The 2 nm circle only picks objectives; each feature must still pass the lethal radius test
  // below.
  ForEachObjectiveNear(x, y, kObjectiveBlastRange, [&](VortanEntity* objective) {
    const int n = CampBaseCountComponents(objective);
    for (int i = 0; i < n; ++i) {
      auto* game = dynamic_cast<VortanEntity*>(CampBaseGetComponentByIndex(objective, i));
      // The cast on the next line is unchecked, so this test for a sim entity has to come before
      // it.
      if (game == nullptr || !game->IsSimEntity() || game->IsDead()) continue;
      auto* feature = static_cast<SimBaseClass*>(game);
      if (spareTarget && feature == targetObject) continue;
      const float dx = static_cast<float>(feature->XPos()) - x, dy = static_cast<float>(feature->YPos()) - y;
      const float d2 = dx * dx + dy * dy + h * h;
      if (d2 < lethalRadiusSq) SendDamageMessage(feature, d2, static_cast<int>(DamageKind::ProximityDamage));
    }
  });
}

// release() gives up the pointer, so from here the message belongs to the sending side.
void MissileClass::SendEndMessage() { VortanSendMessage(BuildEndMessage().release(), true); }

// Builds the message without sending it. With no target or no parent the matching fields keep the
// message's own initial values, and without a session the game is null.
std::unique_ptr<MissileEndMsg> MissileClass::BuildEndMessage() const {
  VuTargetEntity* game = vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Game() : nullptr;
  auto message = std::make_unique<MissileEndMsg>(Id(), game, true);
  VuEntity* targetObject = targetPtr != nullptr ? targetPtr->BaseData() : nullptr;
  if (const auto* target = dynamic_cast<const VortanEntity*>(targetObject)) {
    message->targetId = target->Id();
    message->targetCampId = static_cast<int16_t>(target->GetCampID());
    const auto* sim = dynamic_cast<const SimBaseClass*>(target);
    const auto* mover = dynamic_cast<const SimMoverClass*>(target);
    // Only a moving sim object has a pilot slot; other targets report 0.
    message->targetSlot = sim != nullptr && mover != nullptr ? mover->PilotSlot() : 0;
    message->targetType = target->Type();
    message->targetState = target->GetCountry();
  }
  if (parent != nullptr) {
    message->launcherId = parent->Id();
    message->launcherCampId = static_cast<int16_t>(parent->GetCampID());
    // The slot comes from the missile's own record, not from the parent as it is at the end of the
    // flight.
    message->launcherSlot = shooterPilotSlot;
    message->launcherType = parent->Type();
    message->launcherState = parent->GetCountry();
  }
  message->endState = static_cast<uint32_t>(done);
  message->missileId = Id();
  const bool underGround = done == GroundImpact || AtOrUnderGround();
  message->x = x;
  message->y = y;
  // A burst at or below the surface is lifted to ground level; z grows downward, so the raw value
  // could lie under the terrain.
  message->z = underGround ? groundZ : z;
  message->vx = xdot;
  message->vy = ydot;
  message->vz = zdot;
  // The terrain is asked for its type only when the burst is on it; otherwise the in-air marker is
  // sent.
  message->groundType = underGround ? static_cast<uint8_t>(simhook::GroundType(x, y)) : MissileEndMsg::kInAir;
  message->missileType = Type();
  return message;
}

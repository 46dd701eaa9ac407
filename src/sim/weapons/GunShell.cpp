// GunClass: the shell gun (heavy flak). One shell at a time against a target entry; 1.5 s after
// the shot it hits or misses by chance and every machine is told where it burst.
#include <cmath>

#include "app/ConfigVars.h"
#include "platform/Rand.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimMover.h"
#include "sim/weapons/Gun.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/CombatMessages.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuSessionEntity.h"

namespace {

constexpr float kHitScale = 31.0f;
constexpr float kHitBound = 0.0325f;
constexpr float kMissScale = 40.0f;
constexpr float kGroundMissScale = 1.5f;
constexpr int kGroundHitOdds = 8;
constexpr uint32_t kFlakAltitudeHold = 10000;
constexpr float kDefaultFlakBias = 100000.0f;
constexpr uint32_t kReasonHit = 1, kReasonMissed = 4;

float Uniform01() { return static_cast<float>(platform::Rand()) / static_cast<float>(platform::kRandMax); }

// The flak bias; a value at or below 0 would divide by zero or take a root of a negative number.
float FlakBias() { return g_fBiasFactorForFlaks > 0.0f ? g_fBiasFactorForFlaks : kDefaultFlakBias; }

}  // namespace

bool FlakHitsAirborne(float u, float speed, float range) {
  return u * kHitScale * std::sqrt(speed * range / FlakBias()) < kHitBound;
}

void GunClass::SetShellTarget(SimTargetEntry* entry) {
  if (entry == shellTarget) return;
  if (entry != nullptr && shellTarget != nullptr) return;  // a shell is in flight
  if (shellTarget != nullptr) shellTarget->Release();
  shellTarget = entry;
  if (entry == nullptr) return;
  entry->Reference();
  shellArrivalTime = gSimElapsedMs.load() + kShellFlight;
}

void GunClass::ExecShell() {
  if (shellTarget == nullptr || gSimElapsedMs.load() < shellArrivalTime) return;
  auto* victim = dynamic_cast<SimBaseClass*>(shellTarget->BaseData());
  const float range = shellTarget->LocalData() != nullptr ? shellTarget->LocalData()->range : 0.0f;
  const float blast = wcPtr != nullptr ? static_cast<float>(wcPtr->BlastRadius) : 0.0f;
  bool damaged = false;
  float miss = 0.0f;
  if (victim != nullptr) {
    const float speed = victim->GetKias();
    const bool airborne = !victim->OnGround();
    if (blast == 0.0f) {
      damaged = airborne ? FlakHitsAirborne(Uniform01(), speed, range) : platform::Rand() % kGroundHitOdds == 0;
      if (damaged) SendDamageMessage(victim, 0.0f, static_cast<int>(DamageKind::BulletDamage));
    } else {
      miss = airborne ? Uniform01() * kMissScale * std::sqrt(speed * range / FlakBias()) * blast
                      : Uniform01() * blast * kGroundMissScale;
      if (miss < blast) {
        damaged = true;
        SendDamageMessage(victim, miss * miss, static_cast<int>(DamageKind::ProximityDamage));
      }
    }
  }
  SendShellEnd(victim, damaged, miss);
  shellTarget->Release();
  shellTarget = nullptr;
}

void GunClass::SendShellEnd(SimBaseClass* victim, bool damaged, float missDistance) {
  VuTargetEntity* game = vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Game() : nullptr;
  auto* message = new MissileEndMsg(Id(), game, true);
  if (victim != nullptr) {
    message->targetId = victim->Id();
    const VortanEntity* unit = victim->GetCampaignObject();
    message->targetCampId = static_cast<int16_t>(unit != nullptr ? unit->GetCampID() : 0);
    const auto* mover = dynamic_cast<const SimMoverClass*>(victim);
    message->targetSlot = mover != nullptr ? mover->PilotSlot() : kNoShooterSlot;
    message->targetType = victim->Type();
    message->targetState = victim->GetCountry();
  } else {
    message->targetSlot = kNoShooterSlot;
  }
  if (parent != nullptr) {
    message->launcherId = parent->Id();
    const VortanEntity* unit = parent->GetCampaignObject();
    message->launcherCampId = static_cast<int16_t>(unit != nullptr ? unit->GetCampID() : 0);
    message->launcherSlot = shooterPilotSlot;
    message->launcherType = parent->Type();
    message->launcherState = parent->GetCountry();
  }
  message->endState = damaged ? kReasonHit : kReasonMissed;
  message->missileId = Id();
  message->missileType = Type();
  message->vx = message->vy = message->vz = 0.0f;
  if (victim != nullptr && !victim->OnGround()) {
    const uint32_t now = gSimElapsedMs.load();
    if (flakAltHeld != 0 || now - flakAltHoldTime >= kFlakAltitudeHold) {
      flakAlt = static_cast<float>(victim->ZPos());
      flakAltHoldTime = now;
      flakAltHeld = 0;
    }
    const float lead = missDistance == 0.0f ? gMajorFrameSec : 2.0f;
    message->x = static_cast<float>(victim->XPos()) + victim->XDelta() * lead;
    message->y = static_cast<float>(victim->YPos()) + victim->YDelta() * lead;
    message->z = flakAlt;
    message->groundType = MissileEndMsg::kInAir;
  } else if (victim != nullptr) {
    const float blast = wcPtr != nullptr ? static_cast<float>(wcPtr->BlastRadius) : 0.0f;
    message->x = static_cast<float>(victim->XPos()) + blast * (2.0f * Uniform01() - 1.0f);
    message->y = static_cast<float>(victim->YPos()) + blast * (2.0f * Uniform01() - 1.0f);
    message->z = static_cast<float>(victim->ZPos());
    message->groundType = static_cast<uint8_t>(simhook::GroundType(message->x, message->y));
  }
  VortanSendMessage(message, true);
}

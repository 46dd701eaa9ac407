// GunClass: the shell gun (heavy flak). One shell at a time against a target entry; 1.5 s after
// the shot it hits or misses by chance and every machine is told where it burst.
#include <cmath>

#include "app/ConfigVars.h"
#include "campaign/CampaignSimServices.h"
#include "platform/Rand.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/base/SimBrain.h"
#include "sim/core/objects/SimMover.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/weapons/Gun.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/classtable/WeaponScore.h"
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
// Milliseconds: one burst altitude serves for ten seconds.
constexpr uint32_t kFlakAltitudeHold = 10000;
constexpr float kDefaultFlakBias = 100000.0f;
constexpr uint32_t kReasonHit = 1, kReasonMissed = 4;

constexpr float kLowAirCeiling = 10000.0f;
constexpr float kFeetPerRangeUnit = 3279.98f;
constexpr int kLowAir = 4, kAir = 5;

float Uniform01() { return static_cast<float>(platform::Rand()) / static_cast<float>(platform::kRandMax); }

float Distance(const VuEntity& a, const VuEntity& b, bool horizontal = false) {
  const double dx = a.XPos() - b.XPos(), dy = a.YPos() - b.YPos(), dz = horizontal ? 0.0 : a.ZPos() - b.ZPos();
  return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
}

// A null entity also ends as null, because dynamic_cast passes null through.
SimBaseClass* SimObjectOf(VuEntity* entity) {
  auto* game = dynamic_cast<VortanEntity*>(entity);
  return game != nullptr && game->IsSimEntity() ? static_cast<SimBaseClass*>(game) : nullptr;
}

// The flak bias; a value at or below 0 would divide by zero or take a root of a negative number.
float FlakBias() { return g_fBiasFactorForFlaks > 0.0f ? g_fBiasFactorForFlaks : kDefaultFlakBias; }

}  // namespace

// The chance falls with the root of speed times range. At 400 knots, 10000 ft and a bias of 100000
// the root is about 6.3, so u must be under about 0.00017; at zero range or speed every draw hits.
bool FlakHitsAirborne(float u, float speed, float range) {
  return u * kHitScale * std::sqrt(speed * range / FlakBias()) < kHitBound;
}

// Setting an entry is the shot itself: it takes a reference and starts the 1.5 s clock. A
// different entry is ignored while a shell is in flight, and null drops the shell without a burst
// or a message.
void GunClass::SetShellTarget(SimTargetEntry* entry) {
  if (entry == shellTarget) return;
  if (entry != nullptr && shellTarget != nullptr) return;  // a shell is in flight
  if (shellTarget != nullptr) shellTarget->Release();
  shellTarget = entry;
  if (entry == nullptr) return;
  entry->Reference();
  shellArrivalTime = gSimElapsedMs.load() + kShellFlight;
}

// Starts at a random member so that the shells spread over the flight, and wraps by the modulo:
// with 4 members and start 3 the order is 3, 0, 1, 2. The first victim can be picked like any
// other member. When nobody qualifies it is returned and range keeps the caller's value.
SimBaseClass* GunClass::FlakVictim(SimBaseClass* first, float* range) const {
  VortanEntity* flight = first->GetCampaignObject();
  const int members = flight != nullptr ? CampBaseCountComponents(flight) : 0;
  if (members <= 0 || parent == nullptr) return first;
  const int weapon = GetWeaponIndex(Type() - 100);
  const int start = platform::Rand() % members;
  for (int i = 0; i < 2 * members; ++i) {
    SimBaseClass* member = SimObjectOf(CampBaseGetComponentByIndex(flight, (start + i) % members));
    if (member == nullptr) continue;
    // World z points down, so the gun's z minus the member's is the member's height above the gun.
    const float above = static_cast<float>(parent->ZPos() - member->ZPos());
    // Height picks the range class: a member 8000 ft above the gun is held to the low air range,
    // one at 12000 ft to the other.
    const float reach = static_cast<float>(GetWeaponRange(weapon, above < kLowAirCeiling ? kLowAir : kAir)) * kFeetPerRangeUnit;
    const float distance = Distance(*member, *parent);
    // Besides being in reach, the member must be close to the first victim, with height and
    // horizontal distance limited separately.
    if (distance < reach && std::fabs(static_cast<float>(member->ZPos() - first->ZPos())) < g_fMaxAltDiffForFlaks &&
        Distance(*member, *first, true) < g_fMaxRangeDiffForFlaks) {
      *range = distance;
      return member;
    }
  }
  return first;
}

// Called every frame, it waits for the arrival time and then settles the shell once; clearing
// shellTarget at the end lets SetShellTarget accept the next one.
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
    // With no blast radius there is no miss distance to work out: an airborne victim is hit by the
    // speed and range chance, one on the ground one time in eight.
    if (blast == 0.0f) {
      damaged = airborne ? FlakHitsAirborne(Uniform01(), speed, range) : platform::Rand() % kGroundHitOdds == 0;
      if (damaged) SendDamageMessage(victim, 0.0f, static_cast<int>(DamageKind::BulletDamage));
    } else {
      float r = range;
      if (airborne) victim = FlakVictim(victim, &r);
      // Airborne, blast cancels out of the later miss < blast test: at 400 knots, 10000 ft and a
      // bias of 100000 it needs a draw below 1 / (40 x 6.3), about 0.004. On the ground the miss
      // is at most 1.5 blast radii, so about two draws in three do damage.
      miss = airborne ? Uniform01() * kMissScale * std::sqrt(victim->GetKias() * r / FlakBias()) * blast
                      : Uniform01() * blast * kGroundMissScale;
      const auto* shooter = dynamic_cast<const SimVehicleClass*>(parent);
      if (airborne && g_bUseSkillForFlaks && shooter != nullptr && shooter->IsGroundVehicle() && shooter->theBrain) {
        const float skill = static_cast<float>(shooter->theBrain->skillLevel);
        // Skill shrinks the miss: level 0 multiplies it by 1.75, level 2 by 0.875 and level 4 by
        // 0.35.
        miss *= 7.0f / (skill * skill + 4.0f);
      }
      if (miss < blast) {
        damaged = true;
        // The damage message takes the squared miss distance here, and 0 for a direct hit.
        SendDamageMessage(victim, miss * miss, static_cast<int>(DamageKind::ProximityDamage));
      }
    }
  }
  // Sent even when the entry no longer yields a sim object; the message then carries no target
  // ids. The entry is released after this, since the victim was reached through it.
  SendShellEnd(victim, damaged, miss);
  shellTarget->Release();
  shellTarget = nullptr;
}

// Reports the burst in the form of a missile's end, with the gun's own id standing as the missile.
// An airborne victim puts the burst near its path, one on the ground puts it on the terrain around
// it.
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
    // The altitude is taken at the first burst and again once ten seconds have passed. Between
    // those, bursts stay at the old height even if the victim climbs or dives. The unsigned
    // difference stays right when the clock wraps.
    if (flakAltHeld != 0 || now - flakAltHoldTime >= kFlakAltitudeHold) {
      flakAlt = static_cast<float>(victim->ZPos());
      flakAltHoldTime = now;
      flakAltHeld = 0;
    }
    // A miss distance of 0 places the burst one frame ahead of the victim, any other two seconds
    // ahead: 1200 ft at 600 ft/s.
    const float lead = missDistance == 0.0f ? gMajorFrameSec : 2.0f;
    message->x = static_cast<float>(victim->XPos()) + victim->XDelta() * lead;
    message->y = static_cast<float>(victim->YPos()) + victim->YDelta() * lead;
    message->z = flakAlt;
    message->groundType = MissileEndMsg::kInAir;
  } else if (victim != nullptr) {
    const float blast = wcPtr != nullptr ? static_cast<float>(wcPtr->BlastRadius) : 0.0f;
    // Scatters the burst by up to one blast radius either way on each axis; the ground type is
    // then read at the scattered point, not at the victim.
    message->x = static_cast<float>(victim->XPos()) + blast * (2.0f * Uniform01() - 1.0f);
    message->y = static_cast<float>(victim->YPos()) + blast * (2.0f * Uniform01() - 1.0f);
    message->z = static_cast<float>(victim->ZPos());
    message->groundType = static_cast<uint8_t>(simhook::GroundType(message->x, message->y));
  }
  VortanSendMessage(message, true);
}

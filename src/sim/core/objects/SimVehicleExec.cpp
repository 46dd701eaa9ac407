// SimVehicleClass: the frame step, the dying effects, the explosion with its blast damage.
#include <algorithm>

#include "app/ConfigVars.h"
#include "campaign/CampaignSimServices.h"
#include "platform/Rand.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"
#include "vortlib/entities/GameRandom.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/CombatMessages.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuHashTable.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuSessionEntity.h"

namespace {

constexpr int kPuff = 85;
constexpr int kSmoke = 44;
constexpr int kFire = 92;
constexpr int kFlames = 2;
constexpr float kBurnRate = 0.05f;  // of the hit points per second
// The blast at distance 0, before the victim's modifier and random factor; SendBlastDamage lets it
// fall off with distance.
constexpr float kBlastDamage = 120.0f;
constexpr uint8_t kSeaDomain = 4;
constexpr uint8_t kCarrierType = 4, kCarrierSubtype = 2;

struct Point {
  float x, y, z;
};

void Effect(int kind, const Point& at, float timeToLive, float scale) {
  SimSfxRequest request;
  request.kind = kind;
  request.x = at.x, request.y = at.y, request.z = at.z;
  request.timeToLive = timeToLive;
  request.scale = scale;
  simhook::AddSfx(request);
}

void MovingEffect(int kind, const Point& at, const Point& velocity, float timeToLive, float scale) {
  SimSfxRequest request;
  request.kind = kind;
  request.x = at.x, request.y = at.y, request.z = at.z;
  request.dx = velocity.x, request.dy = velocity.y, request.dz = velocity.z;
  request.timeToLive = timeToLive;
  request.scale = scale;
  request.moving = true;
  simhook::AddSfx(request);
}

// The puff of smoke of a dying or shaking vehicle.
void Puff(const Point& at, float base, float spread) { Effect(kPuff, at, 0.5f, RandomUnitFloat() * spread + base); }

// The effect pattern of variant 4 (and of 3 and 7 outside their puff bands), behind the vehicle.
void TrailingFire(const Point& behind, const Point& offsets) {
  const int k = RandomInt6();
  if (k <= 1) {
    Effect(kSmoke, behind, 4.5f, 12.5f);
  } else if (k == 2) {
    Effect(kSmoke, behind, 1.5f, 12.5f);
  } else {
    MovingEffect(kFire, behind, offsets, 4.5f, 20.5f);
  }
}

// The ratios at which variants 3 and 7 puff instead of trailing fire. At 5 % per second the first
// band lasts about 2 s and the narrower ones about 1 s each, so the two looks alternate while the
// vehicle burns.
bool InPuffBand(float ratio) {
  return (ratio > -0.6f && ratio <= -0.5f) || (ratio > -0.7f && ratio < -0.65f) || (ratio > -0.8f && ratio < -0.75f) ||
         (ratio > -0.9f && ratio < -0.85f);
}

}  // namespace

// After the mover's step a living vehicle only ages and lets its shake fade. A dying one also
// shows its effects, burns down and finally explodes.
bool SimVehicleClass::Exec() {
  const float frame = gMajorFrameSec;
  SimMoverClass::Exec();
  lifeTimer_ += frame;
  if (shakeMagnitude > 0.0f) {
    // A bullet sets the shake to exactly 0.5 and so never puffs by itself. The 2.0 of a heavier
    // hit stays above the limit for about 3 s, with a chance of one in 64 per frame.
    if (shakeMagnitude > 0.5f && g_bDisableFunkyChicken && (platform::Rand() & 63) == 63) {
      Puff({static_cast<float>(XPos()), static_cast<float>(YPos()), static_cast<float>(ZPos())}, 20.0f, 50.0f);
    }
    shakeMagnitude = std::max(shakeMagnitude - 0.5f * frame, 0.0f);
  }
  // The exploding flag stops the burn here, so the blast and the death message go out once even if
  // the object stays for more frames.
  if (strengthRatio_ > 0.0f || IsExploding()) return true;
  // Low detail skips only the drawing. The burn below still runs, so the time of the explosion
  // does not depend on the effects setting.
  if (simhook::EffectsDetail() >= 0.5f) DyingEffects(frame);
  strength_ -= frame * maxStrength_ * kBurnRate;
  // Without a maximum strength the burn could never lower the ratio, so -1 makes the vehicle
  // explode in this frame.
  strengthRatio_ = maxStrength_ > 0.0f ? strength_ / maxStrength_ : -1.0f;
  if (strengthRatio_ > -1.0f && !OnGround()) return true;
  Explode();
  if (GetDomain() == kSeaDomain && EntityType()->classInfo[VU_TYPE] == kCarrierType &&
      EntityType()->classInfo[VU_STYPE] == kCarrierSubtype) {
    KillCarrier();
  }
  return true;
}

// Three stages by ratio: nothing down to -0.07, a smoke trail down to -0.5, then the pattern of
// deathVariant. Here deathTimer_ measures the time since the last effect, not since the hit, and
// restarts at 0 with each one.
void SimVehicleClass::DyingEffects(float frame) {
  deathTimer_ += frame;
  if (strengthRatio_ > -0.07f) return;
  const Point at{static_cast<float>(XPos()), static_cast<float>(YPos()), static_cast<float>(ZPos())};
  // The position one frame ago, so that trails start behind the vehicle rather than inside it.
  const Point behind{at.x - XDelta() * frame, at.y - YDelta() * frame, at.z - ZDelta() * frame};
  if (strengthRatio_ > -0.5f) {
    if (deathTimer_ > 0.3f) {
      Effect(kSmoke, behind, 1.0f, 12.0f);
      deathTimer_ = 0.0f;
    }
    return;
  }
  const float detail = simhook::EffectsDetail();
  // The seconds between effects: 0.25 at detail 0.5, the lowest Exec lets through, and 0.1 at
  // detail 1.
  const float interval = (1.0f - detail) * 0.3f + 0.1f;
  if (deathTimer_ <= interval) return;
  deathTimer_ = 0.0f;
  const bool deep = strengthRatio_ <= -0.7f;
  const Point offsets{RandomSigned() * 40.0f, RandomSigned() * 40.0f, RandomSigned() * 40.0f};
  switch (deathVariant) {
    case 0:
    case 5: {
      const int k = RandomInt6();
      if (k == 0) {
        Effect(kSmoke, at, 4.5f, 7.5f);
      } else if (k == 1) {
        MovingEffect(kFire, at, offsets, 4.5f, 20.5f);
      } else {
        MovingEffect(kFlames, at, offsets, 4.5f, 10.5f);
      }
      break;
    }
    case 1:
      Puff(at, 40.0f, 30.0f);
      break;
    case 2:
    case 6:
      if (!deep) {
        Puff(at, 20.0f, 50.0f);
        break;
      }
      switch (RandomInt6()) {
        case 0: Effect(kSmoke, behind, 4.5f, 12.5f); break;
        case 1: Effect(kSmoke, behind, 1.5f, 12.5f); break;
        default: MovingEffect(kFire, behind, offsets, 4.5f, 20.5f); break;
      }
      break;
    case 3:
    case 7:
      if (InPuffBand(strengthRatio_)) {
        Puff(at, 20.0f, 50.0f);
      } else {
        TrailingFire(behind, offsets);
      }
      break;
    // ApplyDamage rolls 0 to 7, so of its variants only 4 comes here.
    default:
      TrailingFire(behind, offsets);
      break;
  }
}

// Hits the neighbours, sets the flag that ends Exec's burning, then sends the stored death
// message. The release hands the message over and leaves the pointer empty.
void SimVehicleClass::Explode() {
  SendBlastDamage();
  SetExploding(true);
  if (deathMessage) VortanSendMessage(deathMessage.release(), true);
}

void SimVehicleClass::KillCarrier() { CampaignCarrierLost(GetCampaignObject()); }

void SimVehicleClass::SendBlastDamage() {
  // The reach in feet, shorter on the ground than in the air.
  const float radius = OnGround() ? 150.0f : 300.0f;
  const float r2 = radius * radius;
  if (SimDriver.SimDobj == nullptr) return;
  // The list is copied and the iterator closed before any message is sent, so nothing the sending
  // does to the object list can disturb the walk. The references keep the neighbours valid until
  // the loop ends.
  std::vector<VuScopedReference> near;
  {
    VuHashIterator walk(SimDriver.SimDobj);
    for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) near.emplace_back(entity);
  }
  for (const VuScopedReference& held : near) {
    auto* game = dynamic_cast<VortanEntity*>(held.Get());
    if (game == nullptr || !game->IsSimEntity() || game == this) continue;
    auto* victim = static_cast<SimBaseClass*>(game);
    // Vehicles already below 0 are dying or dead and get no further blast; one at exactly 0 still
    // does.
    if (victim->StrengthRatio() < 0.0f) continue;
    const float dx = static_cast<float>(victim->XPos() - XPos()), dy = static_cast<float>(victim->YPos() - YPos()),
                dz = static_cast<float>(victim->ZPos() - ZPos());
    const float d2 = dx * dx + dy * dy + dz * dz;
    if (d2 >= r2) continue;
    // Falls from 1 at the centre to 0 at the radius and is squared for the damage. In the air at
    // 150 ft: (90000 - 22500) / 90000 = 0.75, squared 0.5625, so 67.5 points.
    const float share = (r2 - d2) / r2;
    auto* message = new DamageMsg(victim->Id(), OwnerSessionOf(victim), true);
    message->damageType = DamageKind::ProximityDamage;
    message->damageStrength = share * share * kBlastDamage;
    // A fixed 1 instead of a roll, so ApplyDamage always adds its full quarter: 67.5 becomes about
    // 84.4 before the modifier.
    message->damageRandomFact = 1.0f;
    CombatParties& p = message->parties;
    VortanEntity* ownUnit = GetCampaignObject();
    p.fEntityID = Id();
    p.fCampID = static_cast<int16_t>(ownUnit != nullptr ? ownUnit->GetCampID() : 0);
    p.fSide = GetCountry();
    p.fPilotID = PilotSlot();
    p.fIndex = Type();
    // The exploding vehicle stands as its own weapon. Its type has no weapon entry, which makes
    // DamageAmount fall back to the high-explosive modifier.
    p.fWeaponID = Type();
    p.fWeaponUID = Id();
    VortanEntity* victimUnit = victim->GetCampaignObject();
    p.dEntityID = victim->Id();
    p.dCampID = static_cast<int16_t>(victimUnit != nullptr ? victimUnit->GetCampID() : 0);
    p.dSide = victim->GetCountry();
    p.dIndex = victim->Type();
    const uint8_t slot = victim->IsMover() ? static_cast<SimMoverClass*>(victim)->PilotSlot() : 0;
    // An invulnerable victim is reported with 255 in place of its pilot slot.
    p.dPilotID = victim->IsEntityFlagSet(LocalFlag::invulnerable) ? 255 : slot;
    VortanSendMessage(message, true);
  }
}

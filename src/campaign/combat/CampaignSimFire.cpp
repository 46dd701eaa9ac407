// Campaign fire at sim objects: a unit's engagement of a deaggregated target turned into shells
// and missiles of the sim, and the tracers and bursts drawn for an engagement near the player.
#include <algorithm>
#include <cmath>

#include "campaign/combat/CampaignCombat.h"
#include "campaign/core/CampaignSimHooks.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/objectives/Objective.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/base/Unit.h"
#include "platform/DebugOutput.h"
#include "platform/Rand.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/classtable/WeaponScore.h"
#include "vortlib/entities/GameRandom.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/CombatMessages.h"
#include "vortlib/messages/game/MessageHooks.h"
#include "vu/base/VuEntityType.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuSessionEntity.h"

namespace {

constexpr int kAirDomain = 2;
constexpr uint8_t kWeaponClass = 8;
constexpr uint8_t kGunType = 3;
constexpr uint8_t kMissileType = 6;
// A gun record with this flag is not fired as shells.
constexpr int kNoShellFlag = 0x20;
constexpr uint32_t kMissEnd = 4;
constexpr int kGunCause = 1;
// The least elevation of a missile launched from the ground.
constexpr float kGroundLaunchElevation = 0.78539807f;
constexpr int kLaunchEffect = 20;
// Farther than this (feet, the larger axis difference plus half the smaller) the camera sees the
// tracers of an engagement; nearer only its bursts.
constexpr float kFarView = 40000.0f;

// Class table entries are looked up by entity type, which is the class index plus 100: index 250
// is asked for as 350. The messages below use the same offset.
const ClassTableEntry* WeaponEntry(int weapon) { return GetClassEntry(GetWeaponClassIndex(weapon) + 100); }

bool FromGround(const UnitClass* shooter) { return shooter->GetDomain() != kAirDomain; }

// Sets the form, type and position only; count, interval, vector and lifetime are left to the
// caller.
GameSfx Effect(GameSfx::Form form, int type, const VuEntity* at) {
  GameSfx sfx;
  sfx.form = form;
  sfx.type = type;
  sfx.x = static_cast<float>(at->XPos());
  sfx.y = static_cast<float>(at->YPos());
  sfx.z = static_cast<float>(at->ZPos());
  return sfx;
}

// A shell at a sim object: a hit or a miss by the weapon's blast radius, drawn when it arrives
// (the display applies the damage of a hit then).
void FireShell(UnitClass* shooter, VortanEntity* target, int weapon) {
  const auto r = static_cast<float>(GetWeaponBlastRadius(weapon));
  const int weaponClass = GetWeaponClassIndex(weapon);
  float miss = r;
  bool hit = false;
  // With a blast radius, the miss distance is drawn up to one and a half radii and hits inside one
  // radius. For a radius of 30, a draw of 0.5 gives 22.5 and hits, while 0.8 gives 36 and misses.
  if (r > 0.0f) {
    miss = RandomUnitFloat() * r * 1.5f;
    hit = r > miss;
  } else {
    // Without a radius the hit is one chance in eight: the low three bits of the random number
    // must all be set.
    hit = (platform::Rand() & 7) == 7;
    if (hit) miss = 0.0f;
  }
  std::unique_ptr<DamageMsg> damage;
  // The damage takes the squared distance, so the 22.5 above is passed as 506.25. On a miss the
  // pointer stays null and the shell is only drawn.
  if (hit) damage = BuildCampaignDamage(shooter, target, miss * miss, kGunCause, weaponClass);

  auto end = std::make_unique<MissileEndMsg>(target->Id(), nullptr, false);
  end->launcherId = shooter->Id();
  end->launcherCampId = static_cast<int16_t>(shooter->GetCampID());
  end->launcherSlot = shooter->IsFlight() ? FacingPilotSlot(static_cast<FlightClass*>(shooter)) : kNoSlot;
  end->launcherType = shooter->Type();
  end->targetId = target->Id();
  end->targetCampId = static_cast<int16_t>(target->GetCampID());
  end->targetSlot = static_cast<uint8_t>(target->GetPilotSlot());
  end->targetType = target->Type();
  end->endState = hit ? MissileEnd::hit : kMissEnd;
  end->missileType = static_cast<uint16_t>(weaponClass + 100);
  if (target->OnGround()) {
    // The two axes are scattered separately, so the drawn point need not lie at the rolled
    // distance; the damage was already built from the roll.
    end->x = static_cast<float>(target->XPos()) + RandomSigned() * miss;
    end->y = static_cast<float>(target->YPos()) + RandomSigned() * miss;
    end->z = static_cast<float>(target->ZPos());
    // Looked up at the scattered point, so it must follow x and y.
    end->groundType = static_cast<uint8_t>(msghook::GroundType(end->x, end->y));
  } else {
    // In the air the shell ends where the target will be one frame later, and the miss distance is
    // not applied.
    const float frame = msghook::FrameSeconds();
    end->x = static_cast<float>(target->XPos()) + target->XDelta() * frame;
    end->y = static_cast<float>(target->YPos()) + target->YDelta() * frame;
    end->z = static_cast<float>(target->ZPos()) + target->ZDelta() * frame;
    end->groundType = MissileEndMsg::kInAir;
  }
  msghook::AddShellEffect(std::move(end), std::move(damage));
}

}  // namespace

// Uses only the first weapon and its shot count. A component is picked anew for each shot, so
// without a usable vehicle slot the fire spreads over the target.
void CampaignShootAtSim(UnitClass* shooter, CampBaseClass* target, const int16_t* weapons, const uint8_t* shots,
                        uint8_t vehicleSlot) {
  if (!msghook::SimRunning()) return;
  for (int i = 0; i < shots[0]; ++i) {
    VortanEntity* component = PickSimComponent(target, vehicleSlot);
    if (component == nullptr) {
      platform::DebugOutput("Sim Target is NULL?\n");
      continue;
    }
    CampaignFireAtSim(shooter, component, weapons[0]);
  }
}

// The wanted vehicle is tried first; if it is not found, a random component is taken instead. The
// result can be null, which callers must test.
VortanEntity* PickSimComponent(CampBaseClass* entity, uint8_t vehicleSlot) {
  if (entity == nullptr || entity->GetComponentList() == nullptr) return nullptr;
  if (vehicleSlot != kNoSlot) {
    if (VortanEntity* component = entity->FindComponentByNumber(vehicleSlot)) return component;
  }
  int count = 0;
  if (const UnitClass* unit = AsUnit(entity)) {
    count = unit->CountVehicles();
  } else if (const ObjectiveClass* objective = AsObjective(entity)) {
    count = objective->GetFeatureCount();
  }
  // Also catches entities that are neither unit nor objective, and keeps the remainder below from
  // dividing by zero.
  if (count <= 0) return nullptr;
  return entity->GetComponentByIndex(platform::Rand() % count);
}

// Guns become shells unless flagged otherwise and missiles are launched; other weapons do nothing
// here.
void CampaignFireAtSim(UnitClass* shooter, VortanEntity* target, int weapon) {
  const ClassTableEntry* entry = WeaponEntry(weapon);
  if (entry == nullptr || entry->Key(VU_CLASS) != kWeaponClass) return;
  if (entry->Key(VU_TYPE) == kGunType && (GetWeaponFlags(weapon) & kNoShellFlag) == 0) {
    FireShell(shooter, target, weapon);
  } else if (entry->Key(VU_TYPE) == kMissileType) {
    CampaignLaunchMissile(shooter, target, weapon);
  }
}

// The azimuth runs from the x axis towards y, in radians. With dx 4000, dy 3000 and the target
// 5000 higher, the ground distance is 5000 and the elevation 45 degrees.
void LaunchDirection(const VuEntity* shooter, const VuEntity* target, bool fromGround, float* azimuth,
                     float* elevation) {
  const double dx = target->XPos() - shooter->XPos(), dy = target->YPos() - shooter->YPos();
  const double up = shooter->ZPos() - target->ZPos();  // z grows downwards
  *azimuth = static_cast<float>(std::atan2(dy, dx));
  *elevation = static_cast<float>(std::atan2(up, std::hypot(dx, dy)));
  // A target seen at 10 degrees is still launched at with 45, while a steeper elevation is kept.
  if (fromGround) *elevation = std::max(*elevation, kGroundLaunchElevation);
}

void CampaignLaunchMissile(UnitClass* shooter, VortanEntity* target, int weapon) {
  CampaignMissileLaunch launch;
  launch.shooter = shooter;
  launch.target = target;
  launch.weapon = weapon;
  const bool fromGround = FromGround(shooter);
  LaunchDirection(shooter, target, fromGround, &launch.azimuth, &launch.elevation);
  launch.dx = shooter->XDelta();
  launch.dy = shooter->YDelta();
  launch.dz = shooter->ZDelta();
  if (shooter->IsFlight()) launch.pilotSlot = FacingPilotSlot(static_cast<FlightClass*>(shooter));
  VuEntity* missile = LaunchSimMissile(launch);
  // Without a missile there is no launch effect and no fire message, which needs the missile's id.
  if (missile == nullptr) return;
  if (fromGround) {
    GameSfx effect = Effect(GameSfx::Form::plain, kLaunchEffect, shooter);
    effect.timeToLive = 1.0f;
    effect.scale = 1.0f;
    msghook::AddSfx(effect);
  }
  msghook::WeaponFired();
  auto* fire = new WeaponFireMsg(shooter->Id(), vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Game() : nullptr,
                                 true);
  fire->weaponKind = 1;
  fire->fEntityID = shooter->Id();
  fire->fCampID = static_cast<int16_t>(shooter->GetCampID());
  fire->fPilotID = launch.pilotSlot;
  fire->fIndex = shooter->Type();
  fire->fSide = shooter->GetOwner();
  fire->fWeaponID = static_cast<uint16_t>(GetWeaponClassIndex(weapon) + 100);
  fire->fWeaponUID = missile->Id();
  fire->targetId = target->Id();
  VortanSendMessage(fire, true);
}

void CampaignCombatEffect(UnitClass* shooter, CampBaseClass* target, int weapon, int shots) {
  // The shot test also protects the division by count below.
  if (!msghook::SimRunning() || shots <= 0) return;
  bool far = false;
  if (VuEntity* camera = vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Camera(0) : nullptr) {
    const auto ax = static_cast<float>(std::fabs(camera->XPos() - target->XPos()));
    const auto ay = static_cast<float>(std::fabs(camera->YPos() - target->YPos()));
    // Estimates the distance without a square root: 30000 and 24000 give 42000 and count as far,
    // though the true distance is about 38400. Without a camera the engagement counts as near.
    far = std::max(ax, ay) + std::min(ax, ay) / 2.0f > kFarView;
  }
  const int count = 2 * shots;
  const int interval = shooter->GetDomain() == kAirDomain ? gCampAIInputs.FlightCombatCheckInterval
                                                           : gCampAIInputs.GroundCombatCheckInterval;
  // Spreads two effects per shot over one combat check interval: 5 shots in an interval of 60 give
  // 10 effects, 6 apart.
  const float value = static_cast<float>(interval) / static_cast<float>(count);
  const ClassTableEntry* entry = WeaponEntry(weapon);
  const int subtype = entry != nullptr ? entry->Key(VU_STYPE) : 0;
  int spray = 0, burst = 0;
  // Subtypes 1 to 5 set both effects, so from afar tracers and bursts are drawn together; subtype
  // 6 draws one or the other. An unknown weapon has subtype 0 and draws nothing.
  switch (subtype) {
    case 1: spray = 34, burst = 26; break;
    case 2: case 4: spray = 35, burst = 27; break;
    case 3: case 5: spray = 34, burst = 27; break;
    case 6:
      if (far) {
        spray = 34;
      } else {
        burst = 27;
      }
      break;
    default: return;
  }
  if (far && spray != 0) {
    GameSfx tracers = Effect(GameSfx::Form::spray, spray, shooter);
    // The whole vector from shooter to target, not a speed.
    tracers.vx = static_cast<float>(target->XPos() - shooter->XPos());
    tracers.vy = static_cast<float>(target->YPos() - shooter->YPos());
    tracers.vz = static_cast<float>(target->ZPos() - shooter->ZPos());
    tracers.count = count;
    tracers.interval = value;
    msghook::AddSfx(tracers);
  }
  if (burst != 0) {
    GameSfx hits = Effect(GameSfx::Form::burst, burst, target);
    hits.count = count;
    hits.interval = value;
    msghook::AddSfx(hits);
  }
}

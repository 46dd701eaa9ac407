// SimVehicleClass: the damage path, the death message, and the sim's side of received damage and
// death messages.
#include <cmath>

#include "app/ConfigVars.h"
#include "platform/Rand.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/GameRandom.h"
#include "vortlib/messages/game/CombatMessages.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuSessionEntity.h"

namespace {

// The bullet, missile and crash values are bases: ApplyDamage adds a RandomInt6 roll so that
// repeated hits vary. The water and ground values are played as they stand.
constexpr int kBulletSound = 20;
constexpr int kMissileSound = 43;
constexpr int kCrashSound = 28;
constexpr int kWaterImpactSound = 14;
constexpr int kGroundImpactSound = 13;
constexpr int kWaterSkimSound = 107;
constexpr int kGroundSkimSound = 43;
constexpr int kWaterSplash = 59;
constexpr int kGroundDust = 79;
constexpr int kDebrisEffect = 44;
constexpr int kHighExplosiveKind = 2;

bool OverWater(int groundType) { return groundType == 1 || groundType == 2; }

// Gives two answers, because a weapon entry can lack its data: isWeapon tells whether the type is
// a weapon at all, and the pointer is null both for a non-weapon and for a weapon without data.
const WeaponClassData* WeaponData(uint16_t typeId, bool* isWeapon) {
  const ClassTableEntry* entry = GetClassEntry(typeId);
  *isWeapon = entry != nullptr && entry->dataType == ClassDataKind::weapon;
  return *isWeapon ? static_cast<const WeaponClassData*>(entry->dataPtr) : nullptr;
}

// A weapon's damage kind as an index of the modifiers; -1 outside them.
int ModifierIndex(int32_t kind) { return kind >= 0 && kind < kDamageTypes ? kind : -1; }

}  // namespace

float SimVehicleClass::DamageAmount(const DamageMsg& message) const {
  const uint8_t* modifiers = GetDamageModifiers();
  switch (message.damageType) {
    case DamageKind::CollisionDamage:
    case DamageKind::GroundCollisionDamage:
    case DamageKind::ObjectCollisionDamage:
    case DamageKind::FeatureCollisionDamage:
    case DamageKind::DebrisDamage:
      return message.damageStrength;
    // Costs the full hit points, so an undamaged vehicle lands on a ratio of 0, which already
    // counts as lethal. ApplyDamage has no case for this kind and leaves the amount unscaled.
    case DamageKind::FODDamage:
      return maxStrength_;
    case DamageKind::ProximityDamage: {
      bool isWeapon = false;
      const WeaponClassData* weapon = WeaponData(message.parties.fWeaponID, &isWeapon);
      // The default for a blast whose source is not a weapon, such as an exploding vehicle, which
      // SendBlastDamage enters under its own type. With g_bFixProximityDamage off, weapons use
      // this modifier too.
      int kind = kHighExplosiveKind;
      if (isWeapon && g_bFixProximityDamage) {
        if (weapon == nullptr) return 0.0f;
        kind = ModifierIndex(weapon->DamageType);
        if (kind < 0) return 0.0f;
      }
      return message.damageStrength * static_cast<float>(modifiers[kind]) / 100.0f;
    }
    // Bullets, missiles and bombs end here. Without weapon data, or with a damage kind outside the
    // modifiers, the hit costs nothing.
    default: {
      bool isWeapon = false;
      const WeaponClassData* weapon = WeaponData(message.parties.fWeaponID, &isWeapon);
      const int kind = weapon != nullptr ? ModifierIndex(weapon->DamageType) : -1;
      if (kind < 0) return 0.0f;
      return static_cast<float>(weapon->Strength) * static_cast<float>(modifiers[kind]) / 100.0f;
    }
  }
}

// Works in a fixed order: the raw amount, its random scaling with shake and sound, the cap and the
// invulnerable flag, the subtraction, and last the test for death. The later steps rely on q being
// final by then.
void SimVehicleClass::ApplyDamage(const DamageMsg& message) {
  SimBaseClass::ApplyDamage(message);
  float q = DamageAmount(message);
  const float r = message.damageRandomFact;
  const auto x = static_cast<float>(XPos()), y = static_cast<float>(YPos()), z = static_cast<float>(ZPos());
  int sound = -1;
  switch (message.damageType) {
    case DamageKind::BulletDamage:
      // The random factor only weakens bullets: r = 0 keeps the full amount, r = 0.5 keeps 65 %
      // and r = 1 keeps 30 %. The other kinds scaled here grow instead, by up to a quarter at r =
      // 1.
      q *= 1.0f - 0.7f * r;
      shakeMagnitude = 0.5f;
      sound = kBulletSound + RandomInt6();
      break;
    case DamageKind::MissileDamage:
    case DamageKind::DebrisDamage:
      q *= 1.0f + 0.25f * r;
      shakeMagnitude = 2.0f;
      sound = kMissileSound + RandomInt6();
      break;
    case DamageKind::CollisionDamage:
    case DamageKind::BombDamage:
    case DamageKind::ObjectCollisionDamage:
    case DamageKind::FeatureCollisionDamage:
      q *= 1.0f + 0.25f * r;
      shakeMagnitude = 2.0f;
      sound = kCrashSound + RandomInt6();
      break;
    // Leaves sound at -1, so a blast shakes the vehicle without playing a hit sound of its own.
    case DamageKind::ProximityDamage:
      q *= 1.0f + 0.25f * r;
      shakeMagnitude = 2.0f;
      break;
    case DamageKind::GroundCollisionDamage: {
      q *= 1.0f + 0.25f * r;
      shakeMagnitude = 2.0f;
      const bool water = OverWater(simhook::GroundType(x, y));
      // Compares the scaled amount with the points still left, before they are subtracted: more
      // than that sounds like an impact, otherwise the vehicle skims the surface and throws up
      // spray or dust.
      if (q > strength_) {
        sound = water ? kWaterImpactSound : kGroundImpactSound;
      } else {
        sound = water ? kWaterSkimSound : kGroundSkimSound;
        SimSfxRequest spray;
        spray.kind = water ? kWaterSplash : kGroundDust;
        spray.x = x, spray.y = y, spray.z = z;
        // Negative z is up, so the spray keeps the vehicle's velocity but rises 40 ft/s faster.
        spray.dx = XDelta(), spray.dy = YDelta(), spray.dz = ZDelta() - 40.0f;
        spray.timeToLive = 3.0f;
        spray.scale = water ? 10.0f : 8.0f;
        spray.moving = true;
        simhook::AddSfx(spray);
      }
      for (int i = 0; i < 5; ++i) {
        SimSfxRequest debris;
        debris.kind = kDebrisEffect;
        // Scatters the debris back along the path, up to two frames of travel behind the vehicle.
        debris.x = x - RandomUnitFloat() * XDelta() * gMajorFrameSec * 2.0f;
        debris.y = y - RandomUnitFloat() * YDelta() * gMajorFrameSec * 2.0f;
        debris.z = z;
        debris.timeToLive = 2.9f;
        debris.scale = 14.3f;
        simhook::AddSfx(debris);
      }
      break;
    }
    default:
      break;
  }
  // Caps a missile hit on an undamaged airplane so that it burns before it explodes. With 100
  // points, a hit of 180 would leave a ratio of -0.8 and about 4 s of burning; capped to 100 it
  // leaves 0 and about 20 s. The hit stays lethal either way.
  if (IsAirplane() && strength_ == maxStrength_ && message.damageType == DamageKind::MissileDamage && q > strength_) {
    q = strength_;
  }
  // Comes after the switch, so an invulnerable vehicle still gets the sound, the effects and the
  // shake magnitude but loses no points.
  if (IsEntityFlagSet(LocalFlag::invulnerable)) q = 0.0f;
  strength_ -= q;
  // A vehicle with no maximum strength gets ratio 0, which the test below takes as dead.
  strengthRatio_ = maxStrength_ > 0.0f ? strength_ / maxStrength_ : 0.0f;
  if (q > 0.0f) {
    const bool player = IsEntityFlagSet(LocalFlag::flownByPlayer);
    // The view offset is kicked for a player on every hit with g_bDisableFunkyChicken, otherwise
    // on one roll in four; failing that, the one in eight that holds for any vehicle still
    // applies. A player without the option thus gets about 11 kicks in 32 hits.
    if ((player && (g_bDisableFunkyChicken || (platform::Rand() & 3) == 3)) || (platform::Rand() & 7) == 7) {
      for (float& offset : shakeOffset) offset += RandomSigned() * shakeMagnitude / 2.0f;
    }
  }
  if (g_bNewDamageEffects) HitEngine(q);
  if (sound >= 0) simhook::PlaySfxAt(sound, x, y, z);
  // A negative deathTimer_ marks a vehicle that is not dying yet. Setting it to 0 below makes this
  // block run once, so later hits on the burning vehicle neither replace the death message nor
  // change the variant.
  if (strengthRatio_ <= 0.0f && deathTimer_ < 0.0f) {
    // Must precede MakeDeathMessage, which copies the ratio. At -1 a ground vehicle has no burning
    // phase and explodes in its next Exec.
    if (IsGroundVehicle()) strengthRatio_ = -1.0f;
    // Only the owning machine makes the message, and only for a vehicle of a campaign unit.
    // Otherwise deathMessage stays empty and Explode sends none.
    if (IsLocal() && GetCampaignObject() != nullptr) MakeDeathMessage(message);
    deathTimer_ = 0.0f;
    deathVariant = platform::Rand() & 7;
  }
}

void SimVehicleClass::SetVictimParties(CombatParties& p) const {
  p.dEntityID = Id();
  p.dCampID = static_cast<int16_t>(GetCampID());
  p.dSide = GetCountry();
  p.dPilotID = PilotSlot();
  p.dIndex = Type();
}

// Campaign id and side come from the shooter's unit when it has one. A sim object without a unit
// reports id 0 and its own side, and one that is not a mover reports pilot 0.
void SimVehicleClass::SetShooterParties(CombatParties& p, const VortanEntity& shooter) {
  p.fEntityID = shooter.Id();
  p.fIndex = shooter.Type();
  if (shooter.IsSimEntity()) {
    const auto& object = static_cast<const SimBaseClass&>(shooter);
    VortanEntity* unit = object.GetCampaignObject();
    p.fCampID = static_cast<int16_t>(unit != nullptr ? unit->GetCampID() : 0);
    p.fSide = unit != nullptr ? unit->GetCountry() : object.GetCountry();
    p.fPilotID = object.IsMover() ? static_cast<const SimMoverClass&>(object).ReportedPilotSlot() : 0;
  } else {
    p.fCampID = static_cast<int16_t>(shooter.GetCampID());
    p.fSide = shooter.GetCountry();
    p.fPilotID = 0;
  }
}

// Builds the message at the lethal hit, while the shooter can still be looked up, and stores it
// for Explode to send.
void SimVehicleClass::MakeDeathMessage(const DamageMsg& message) {
  auto death = std::make_unique<DeathMsg>(Id(), LocalGameTarget(), true);
  death->damageType = message.damageType;
  CombatParties& p = death->parties;
  SetVictimParties(p);
  death->firstWord = (IsAirplane() || IsHelicopter()) && OnGround() ? 1 : 0;
  auto* last = dynamic_cast<VortanEntity*>(vuDatabase != nullptr ? vuDatabase->Find(LastShooterId()) : nullptr);
  // The shooter's live entity is used only if it is still in the database, is no ejected pilot and
  // is the one the damage message names. The weapon fields are then set to 0xFFFF and the null id;
  // otherwise all shooter fields are copied from the damage message.
  if (last != nullptr && !last->IsEject() && last->Id() == message.parties.fEntityID) {
    SetShooterParties(p, *last);
    p.fWeaponID = 0xFFFF;
    p.fWeaponUID = vuNullId;
  } else {
    p.fEntityID = message.parties.fEntityID;
    p.fIndex = message.parties.fIndex;
    p.fCampID = message.parties.fCampID;
    p.fSide = message.parties.fSide;
    p.fPilotID = message.parties.fPilotID;
    p.fWeaponID = message.parties.fWeaponID;
    p.fWeaponUID = message.parties.fWeaponUID;
  }
  death->deadValue = strengthRatio_;
  deathMessage = std::move(death);
}

// SimWeapon: the damage a burst does to the objects near it.
#include "app/PlayerOptions.h"
#include "app/log/LogFile.h"
#include "platform/Rand.h"
#include "sim/weapons/SimWeapon.h"
#include "sim/weapons/WeaponData.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/CombatMessages.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuSessionEntity.h"

namespace {

constexpr float kNuclearStrength = 2000000.0f;
constexpr float kNuclearRandom = 5.0f;

// Indexed by damage kind, so the names must stay in the order of DamageKind's values.
const char* const kDamageNames[DamageKind::kCount] = {
    "BulletDamage",          "MissileDamage",          "CollisionDamage",        "BombDamage",
    "FODDamage",             "GroundCollisionDamage",  "ObjectCollisionDamage",  "FeatureCollisionDamage",
    "DebrisDamage",          "ProximityDamage",        "OtherDamage",
};

const char* DamageName(int type) {
  return type >= 0 && type < static_cast<int>(DamageKind::kCount) ? kDamageNames[type] : "OtherDamage";
}

// Both ends are included if the generator can return 0 and kRandMax.
float Uniform01() { return static_cast<float>(platform::Rand()) / static_cast<float>(platform::kRandMax); }

void DescribeTarget(CombatParties& p, SimBaseClass* target) {
  const VortanEntity* unit = target->GetCampaignObject();
  p.dEntityID = target->Id();
  p.dCampID = static_cast<int16_t>(unit != nullptr ? unit->GetCampID() : 0);
  // The mover test also guards the static_cast in the next line; a target that fails either test
  // is reported with kNoSlot.
  const bool slotted = target->IsEntityFlagSet(LocalFlag::playerSlots) && target->IsMover();
  p.dPilotID = slotted ? static_cast<SimMoverClass*>(target)->PilotSlot() : kNoSlot;
  p.dIndex = target->Type();
  p.dSide = target->GetCountry();
}

// The pilot slot comes from the weapon's stored shooterPilotSlot, not from the shooter as it is
// when the burst happens.
void DescribeShooter(CombatParties& p, const SimBaseClass& shooter, uint8_t shooterSlot) {
  const VortanEntity* unit = shooter.GetCampaignObject();
  p.fEntityID = shooter.Id();
  p.fCampID = static_cast<int16_t>(unit != nullptr ? unit->GetCampID() : 0);
  const bool anonymous = shooter.IsEntityFlagSet(LocalFlag::held | LocalFlag::invulnerable);
  p.fPilotID = anonymous ? kNoSlot : shooterSlot;
  p.fIndex = shooter.Type();
  p.fSide = shooter.GetCountry();
}

}  // namespace

// Falls with the square of the remaining share. At half the lethal radius rangeSq is a quarter of
// lethalRadiusSq, the share is 0.75 and the fraction 0.5625.
float DamageFraction(float lethalRadiusSq, float rangeSq) {
  // Avoids dividing by zero: a weapon with no lethal radius does full damage on a direct hit and
  // none at a distance.
  if (lethalRadiusSq <= 0.0f) return rangeSq <= 0.0f ? 1.0f : 0.0f;
  const float share = (lethalRadiusSq - rangeSq) / lethalRadiusSq;
  return share * share;
}

// The thresholds do not rise in step with the setting: 1 has the lowest, 0 comes next, and any
// other value gives 0.9.
float CertainHitThreshold(int weaponEffects) {
  if (weaponEffects == 0) return 0.8f;
  return weaponEffects == 1 ? 0.7f : 0.9f;
}

// The draw is skipped when f meets the threshold, so certain hits do not advance the generator. At
// f = 0.5 a draw up to 0.25 passes.
bool BurstReachesTarget(float f, float threshold) { return f >= threshold || 2.0f * Uniform01() <= f; }

void SimWeapon::SendDamageMessage(SimBaseClass* target, float rangeSq, int damageType) {
  if (target == nullptr || target->IsMissile() || target->IsBomb()) return;
  LogPrint(LogCat::weapon, LogLevel::trace, "SimWeapon::SendDamageMessage to %u range %g type %s", target->Id().num,
           static_cast<double>(rangeSq), DamageName(damageType));
  // The message names its shooter: a weapon that was never launched has none and does no damage.
  if (parent == nullptr) return;
  const int effects = gPlayerOptions.WeaponEffects;
  const float f = DamageFraction(lethalRadiusSq, rangeSq);
  const float t = CertainHitThreshold(effects);
  if (!BurstReachesTarget(f, t)) {
    LogPrint(LogCat::weapon, LogLevel::trace, "SimWeapon::SendDamageMessage ignore as %g < %g or random",
             static_cast<double>(f), static_cast<double>(t));
    return;
  }
  // Without a local session the message is built with a null game.
  VuTargetEntity* game = vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Game() : nullptr;
  auto* message = new DamageMsg(target->Id(), game, true);
  DescribeTarget(message->parties, target);
  DescribeShooter(message->parties, *parent, shooterPilotSlot);
  message->parties.fWeaponID = Type();
  message->parties.fWeaponUID = Id();
  // At setting 2 a fraction of 0.5625 is below 0.9, so a burst that got through by chance is sent
  // as ProximityDamage, whatever type the caller gave.
  FillStrength(*message, f, f >= t ? damageType : static_cast<int>(DamageKind::ProximityDamage), effects);
  LogPrint(LogCat::weapon, LogLevel::trace, "SimWeapon::SendDamageMessage type %s strength %g random %g",
           DamageName(static_cast<int>(message->damageType)), static_cast<double>(message->damageStrength),
           static_cast<double>(message->damageRandomFact));
  // Comes last: every field is filled and logged first, and the message is not touched after it is
  // handed over.
  VortanSendMessage(message, true);
}

void SimWeapon::FillStrength(DamageMsg& message, float f, int damageType, int weaponEffects) const {
  const WeaponClassData* data = WeaponDataOfType(Type());
  // Going through uint16_t reads the stored strength as 0 to 65535, so a stored -1 counts as
  // 65535.
  const float strength = data != nullptr ? static_cast<float>(static_cast<uint16_t>(data->Strength)) : 0.0f;
  if (data != nullptr && data->DamageType == NuclearDam) {
    // A strength of 100 at f = 0.5 becomes 100 million here, against 50 in the ordinary branch.
    message.damageStrength = strength * kNuclearStrength * f;
    message.damageRandomFact = kNuclearRandom;
  } else {
    message.damageStrength = strength * f;
    // Gives -1 to 1. The setting then shifts it: 3 to 5 at setting 0, 1 to 3 at setting 1. The
    // fixed nuclear value of 5 becomes 9 or 7 in the same way.
    message.damageRandomFact = 2.0f * Uniform01() - 1.0f;
  }
  message.damageType = static_cast<uint32_t>(damageType);
  if (weaponEffects == 0) message.damageRandomFact += 4.0f;
  if (weaponEffects == 1) message.damageRandomFact += 2.0f;
  message.lastByte = 1;
}

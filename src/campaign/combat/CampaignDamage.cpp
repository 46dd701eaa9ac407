// The campaign's damage by message: a campaign entity hit through a damage message, and the damage
// messages a campaign unit's fire at sim objects makes.
#include "campaign/combat/CampaignCombat.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/base/Unit.h"
#include "vortlib/classtable/WeaponScore.h"
#include "vortlib/messages/base/GameEntityLookup.h"
#include "vortlib/messages/game/CombatMessages.h"
#include "vu/core/VuSessionEntity.h"

namespace {

constexpr int kMessageHitBonus = 200;
// Closer than this (squared feet) a shell hits directly.
constexpr float kDirectHitSquared = 400.0f;

// The campaign unit behind an entity: a sim object's campaign object, or the entity itself.
UnitClass* ShootingUnit(VortanEntity* entity) {
  // The null test must come first, as IsSimEntity is called on the entity. Callers pass lookup
  // results straight in.
  if (entity == nullptr) return nullptr;
  return AsUnit(entity->IsSimEntity() ? entity->GetCampaignObject() : entity);
}

}  // namespace

uint8_t FacingPilotSlot(const FlightClass* flight) {
  if (flight == nullptr) return kNoSlot;
  const int slot = flight->GetPresentSlot(0);
  // Slots 0 to 3 pass; anything else, including a negative answer for no aircraft, becomes
  // kNoSlot.
  return slot >= 0 && slot < 4 ? static_cast<uint8_t>(slot) : kNoSlot;
}

void DamageByMessage(CampBaseClass* damaged, const DamageMsg& message) {
  UnitClass* shooter = ShootingUnit(FindGameEntity(message.parties.fEntityID));
  // Only aggregated entities take damage this way, and a message whose shooter leads to no
  // campaign unit does nothing.
  if (!damaged->IsAggregate() || shooter == nullptr) return;
  // This comes before the local test, so the shooter's radar mode is settled even on machines that
  // do not own the damaged entity.
  shooter->SettleRadarMode();
  // Only the owning machine applies the damage, so one hit is not counted once per machine.
  if (!damaged->IsLocal()) return;
  CampWeaponFireMsg engagement(damaged->Id(), nullptr, false);
  engagement.shooterId = shooter->Id();
  engagement.shooterSlot = PilotSlotOrNone(message.parties.fPilotID);
  engagement.targetSlot = VehicleSlotOrNone(message.parties.dPilotID);
  // Messages carry the weapon class plus 100, as BuildCampaignDamage writes it: class 250 travels
  // as 350 and is brought back here before the index lookup.
  engagement.weapons[0] = static_cast<int16_t>(GetWeaponIndex(message.parties.fWeaponID - 100));
  engagement.shots[0] = 1;
  engagement.weaponId = message.parties.fWeaponUID;
  damaged->ApplyDamage(&engagement, kMessageHitBonus);
}

// Only builds the message; the caller owns it and has to send it. The distance stays squared
// throughout, so no root is taken.
std::unique_ptr<DamageMsg> BuildCampaignDamage(UnitClass* shooter, VortanEntity* target, float distanceSquared,
                                               uint32_t cause, int weaponClass) {
  auto message = std::make_unique<DamageMsg>(target->Id(), vuLocalSessionEntity, true);
  CombatParties& p = message->parties;
  p.dEntityID = target->Id();
  p.dCampID = static_cast<int16_t>(target->GetCampID());
  p.dPilotID = target->IsMover() ? static_cast<uint8_t>(target->GetPilotSlot()) : kNoSlot;
  p.dIndex = target->Type();
  p.dSide = target->GetCountry();
  p.fEntityID = shooter->Id();
  p.fCampID = static_cast<int16_t>(shooter->GetCampID());
  p.fPilotID = shooter->IsFlight() ? FacingPilotSlot(static_cast<FlightClass*>(shooter)) : kNoSlot;
  p.fIndex = shooter->Type();
  p.fSide = shooter->GetOwner();
  p.fWeaponID = static_cast<uint16_t>(weaponClass + 100);
  p.fWeaponUID = shooter->Id();
  message->damageRandomFact = 1.0f;
  message->lastByte = 1;
  const int weapon = GetWeaponIndex(weaponClass);
  const auto strength = static_cast<float>(GetWeaponStrength(weapon));
  // The comparison is strict: exactly 400 square feet is already proximity damage.
  if (distanceSquared < kDirectHitSquared) {
    message->damageType = cause;
    message->damageStrength = strength;
  } else {
    // The caller's cause is dropped here; it is kept only for direct hits.
    message->damageType = DamageKind::ProximityDamage;
    const auto r = static_cast<float>(GetWeaponBlastRadius(weapon));
    const float reach = r * r;
    // With r = 100 and a squared distance of 2500, the factor is (10000 - 2500) / 10000 = 0.75, so
    // strength 80 gives 60. The test also keeps the result from going negative beyond the radius
    // and avoids dividing by zero when the radius is 0.
    message->damageStrength = reach > distanceSquared ? (reach - distanceSquared) / reach * strength : 0.0f;
  }
  return message;
}

// The campaign's answers to the game's messages (MessageHooks.h).
#include "campaign/combat/CampaignCombat.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/entities/Find.h"
#include "campaign/map/MapGrids.h"
#include "campaign/map/Persistents.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/base/Unit.h"
#include "campaign/units/base/UnitCombat.h"
#include "campaign/units/base/UnitDamage.h"
#include "campaign/units/base/UnitDeaggregation.h"
#include "vortlib/joindata/GameClock.h"
#include "vortlib/messages/game/CombatMessages.h"
#include "vortlib/messages/game/MessageHooks.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuSessionEntity.h"

namespace {

// Null unless the entity is a campaign object whose IsFlight holds; that test is what makes the
// static_cast valid.
FlightClass* AsFlight(VuEntity* entity) {
  CampBaseClass* base = AsCampBase(entity);
  return base != nullptr && base->IsFlight() ? static_cast<FlightClass*>(base) : nullptr;
}
// A dynamic_cast of null is null, so an absent party of a message passes through as null.
VortanEntity* AsGame(VuEntity* entity) { return dynamic_cast<VortanEntity*>(entity); }

}  // namespace

// Fills the hook tables with functions that hold no state of their own: they look up the campaign
// and the session at each call, so registering once is enough.
void RegisterCampaignCombatHooks() {
  CampaignCombatMessageHooks hooks;
  hooks.time = [] { return static_cast<VU_TIME>(CurrentCampaign().CurrentTime.load()); };
  hooks.findByCampId = [](uint16_t campId) -> VuEntity* { return FindCampEntityByCampId(campId); };
  hooks.inPackage = [](VuEntity* entity) {
    const CampBaseClass* base = AsCampBase(entity);
    return base != nullptr && base->InPackage();
  };
  hooks.damage = [](VuEntity* damaged, const DamageMsg& message) {
    // Entities that are not campaign objects are passed over without effect.
    if (CampBaseClass* base = AsCampBase(damaged)) DamageByMessage(base, message);
  };
  hooks.death = [](const DeathMsg& message, VuEntity* dead, VuEntity* deadCampaign, VuEntity* killer,
                   VuEntity* killerCampaign) {
    DeathByMessage(message, AsGame(dead), AsGame(deadCampaign), AsGame(killer), AsGame(killerCampaign));
  };
  hooks.flightRadio = [](VuEntity* entity, int slot, FlightRadioIdentity* identity) {
    const FlightClass* flight = AsFlight(entity);
    // On false the identity is left untouched, so the caller must test the result before using it.
    if (flight == nullptr) return false;
    identity->voice = flight->GetPilotVoiceId(slot);
    identity->callsign = flight->GetCallsignId();
    identity->callNumber = flight->GetPilotCallNumber(slot);
    return true;
  };
  hooks.cellOwner = [](int16_t x, int16_t y) { return GetMapGridNibble(CurrentCampaign().OwnershipGrid, x, y); };
  // An entity that is not a flight arrives at SetFlightPilotStatus as a null flight.
  hooks.setPilotStatus = [](VuEntity* entity, int slot, int status) {
    SetFlightPilotStatus(AsFlight(entity), slot, status);
  };
  // -1 means that the target is no campaign object or the shooter no unit; otherwise the result is
  // that of ApplyCampaignWeaponFire.
  hooks.weaponFire = [](CampWeaponFireMsg& message, VuEntity* target, VuEntity* shooter) {
    CampBaseClass* victim = AsCampBase(target);
    UnitClass* unit = AsUnit(shooter);
    return victim != nullptr && unit != nullptr ? ApplyCampaignWeaponFire(message, victim, unit) : -1;
  };
  hooks.addPersistent = &AddPersistentFromMessage;
  hooks.simCamp = &HandleSimCampRequest;
  hooks.ownershipNotice = [](VuEntity* entity, const std::vector<uint8_t>& data) {
    if (CampBaseClass* base = AsCampBase(entity)) base->TransferOwnershipFromData(static_cast<int>(data.size()), data.data());
  };
  // Time compression goes back to 1 before the deaggregated units are sent. Without a local
  // session there is no game to send them to, and only the compression changes.
  hooks.playerEnteringSim = [] {
    SetTimeCompression(1);
    if (vuLocalSessionEntity != nullptr) SendDeaggregatedUnitsTo(vuLocalSessionEntity->Game());
  };
  SetCampaignCombatMessageHooks(hooks);
  SetCampaignHitRecorder(&ScoreCampaignHit);
  CombatRoundHooks round;
  // A combat round names no particular vehicle of the target, hence kNoSlot;
  // ApplyCampaignWeaponFire calls the same function with the slot from its message.
  round.shootAtComponents = [](UnitClass* shooter, CampBaseClass* target, const int16_t* weapons,
                               const uint8_t* shots) { CampaignShootAtSim(shooter, target, weapons, shots, kNoSlot); };
  round.fireAtSimObject = [](UnitClass* shooter, VortanEntity* target, int weapon) {
    CampaignFireAtSim(shooter, target, weapon);
  };
  SetCombatRoundHooks(round);
}

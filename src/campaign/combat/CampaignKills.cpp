// The campaign's side of a death: the unit's components and losses, and the kill scoring.
#include "app/ConfigVars.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/combat/CampaignCombat.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/map/MapGrids.h"
#include "campaign/teams/Team.h"
#include "campaign/units/air/Flight.h"
#include "campaign/units/air/Squadron.h"
#include "campaign/units/base/Unit.h"
#include "campaign/units/base/UnitDamage.h"
#include "vortlib/messages/game/CombatMessages.h"
#include "vortlib/messages/game/MessageHooks.h"
#include "vu/core/VuLinkedList.h"

namespace {

// The rules of engagement's role of a captured pilot.
constexpr int kRescueRole = 9;

// The squadron pilot record of a flight's pilot slot; null for a slot without a pilot or a pilot
// number of 48 or more.
SquadronPilot* FlightPilotRecord(FlightClass* flight, int slot, int* pilotNumber = nullptr) {
  // A slot outside 0 to 3 ends here, so ScoreKill can pass the slots it works out without testing
  // them.
  if (flight == nullptr || slot < 0 || slot >= 4) return nullptr;
  SquadronClass* squadron = flight->GetSquadron();
  const int pilot = flight->GetPilot(slot);
  if (squadron == nullptr || pilot >= SquadronClass::kPilots) return nullptr;
  // Written only once the squadron and the pilot number have passed, so on an early null the
  // caller's variable keeps its old value.
  if (pilotNumber != nullptr) *pilotNumber = pilot;
  return squadron->GetPilotData(pilot);
}

// The pilot slot of a killer: the slot of its vehicle, or for the flight itself the aircraft that
// engaged.
int KillerSlot(VortanEntity* killer, FlightClass* flight) {
  // A campaign unit that kills without a sim vehicle has no slot of its own, hence the fallback to
  // the flight's engaging aircraft.
  if (killer != nullptr && killer->IsSimEntity()) return killer->GetPilotSlot();
  return FacingPilotSlot(flight);
}

}  // namespace

int GetKillCategory(const VortanEntity* dead, const CampBaseClass* deadCampaign) {
  // Tested before the campaign entity, so an aircraft flown by a player scores as a player and not
  // as a flight, even when deadCampaign is null.
  if (dead != nullptr && dead->IsEntityFlagSet(LocalFlag::flownByPlayer)) return KillCategory::player;
  if (deadCampaign == nullptr) return KillCategory::none;
  if (deadCampaign->IsObjective()) return KillCategory::objective;
  if (deadCampaign->IsFlight()) return KillCategory::flight;
  if (deadCampaign->IsBattalion()) return KillCategory::battalion;
  if (deadCampaign->IsTaskForce()) return KillCategory::taskForce;
  return KillCategory::none;
}

void SetFlightPilotStatus(FlightClass* flight, int slot, int status) {
  if (SquadronPilot* record = FlightPilotRecord(flight, slot)) record->status = static_cast<uint8_t>(status);
}

// The unit's component list and recorded state are settled first, and the scoring runs last for
// units and other campaign entities alike.
void DeathByMessage(const DeathMsg& message, VortanEntity* dead, VortanEntity* deadCampaign, VortanEntity* killer,
                    VortanEntity* killerCampaign) {
  if (UnitClass* unit = AsUnit(deadCampaign)) {
    // Only a deaggregated unit loses the entity from its component list; one flagged
    // keepsCreationData stays in it.
    if (dead != nullptr && !unit->IsAggregate() && !dead->IsEntityFlagSet(LocalFlag::keepsCreationData)) {
      if (VuLinkedList* components = unit->GetComponentList()) components->Remove(dead);
    }
    if (unit->IsLocal()) unit->RecordCurrentState(nullptr, 0);
    if (unit->IsBattalion() && unit->IsAggregate()) NotBuiltYet("BattalionClass lead vehicle");
  }
  ScoreKill(&message, killer, AsCampBase(killerCampaign), dead, AsCampBase(deadCampaign));
}

// Credits the killer's pilot first, then settles the dead pilot's status, then tells the message
// hooks. A null death still does the first two.
void ScoreKill(const DeathMsg* death, VortanEntity* killer, CampBaseClass* killerCampaign, VortanEntity* dead,
               CampBaseClass* deadCampaign) {
  if (killerCampaign == nullptr || deadCampaign == nullptr) return;
  const int category = GetKillCategory(dead, deadCampaign);
  // Kills within one team and kills without a category earn the pilot nothing.
  if (killerCampaign->IsFlight() && killerCampaign->GetTeam() != deadCampaign->GetTeam() &&
      category != KillCategory::none) {
    auto* flight = static_cast<FlightClass*>(killerCampaign);
    int pilot = 0;
    // A record found here also proves that the flight has a squadron, which the next line uses
    // without a test.
    if (FlightPilotRecord(flight, KillerSlot(killer, flight), &pilot) != nullptr) {
      flight->GetSquadron()->AddPilotKill(pilot, category);
    }
  }
  const int deadSlot = dead != nullptr ? PilotSlotOrNone(static_cast<uint8_t>(dead->GetPilotSlot())) : kNoSlot;
  // Stays -1 for the hook when the loser is no flight or the slot has no pilot record.
  int status = -1;
  if (deadCampaign->IsFlight()) {
    auto* flight = static_cast<FlightClass*>(deadCampaign);
    if (SquadronPilot* record = FlightPilotRecord(flight, deadSlot)) {
      // A pilot already returning is not turned into a killed one by a further death.
      if (record->status != PilotStatus::returning) record->status = PilotStatus::killed;
      const bool withDead = death == nullptr || death->parties.dEntityID != vuNullId;
      // An ejection replaces the status set above. The owner of the map cell under the flight
      // decides the outcome: rules of engagement of 1 for the rescue role give returning, other
      // values missing.
      if (withDead && flight->GetAircraftStatus(deadSlot) == FlightAircraft::lostEjected) {
        int16_t x = 0, y = 0;
        flight->GetLocation(&x, &y);
        const int owner = GetMapGridNibble(CurrentCampaign().OwnershipGrid, x, y);
        record->status = GetRoE(owner, flight->GetTeam(), kRescueRole) == 1 ? PilotStatus::returning
                                                                             : PilotStatus::missing;
      }
      // Comes after every other status change, so pilot id 1 ends as ready whatever happened to
      // the aircraft.
      if (record->pilotId == 1) record->status = PilotStatus::ready;
      status = record->status;
    }
  }
  if (death == nullptr) return;
  // The kill hook needs a package on either side or event logging; the loss hook below runs for
  // each death that has a message.
  if (killerCampaign->InPackage() || deadCampaign->InPackage() || g_bLogEvents) {
    msghook::EvaluateKill(*death, category, status);
  }
  msghook::EvaluateLoss(*death, deadCampaign, killerCampaign, dead != nullptr ? deadSlot : kNoSlot);
}

// The shooter stands in as both killer and killer's campaign entity. With no dead entity the
// category comes from the target alone, so it is never the player category.
void ScoreCampaignHit(const CampaignHit& hit) {
  if (hit.record != nullptr) {
    hit.record->parties.dPilotID = static_cast<uint8_t>(hit.pilot);
    hit.record->parties.dIndex = static_cast<uint16_t>(hit.vehicleClass + VU_LAST_ENTITY_TYPE);
  }
  ScoreKill(hit.record, hit.shooter, hit.shooter, nullptr, hit.target);
}

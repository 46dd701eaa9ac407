/*
 * Fills the hook tables that other layers call with small functions that pass each report on to
 * the mission evaluation. The evaluation is looked up anew at every call, so a table may be filled
 * before one exists; while there is none, reports are dropped and questions get a neutral answer
 * such as 0, false or empty records. RegisterMissionEvaluationHooks fills and installs the message
 * and dogfight tables and the records source. The planning and exchange tables belong to their
 * callers, who pass them in to be completed. Player status and the clock restart are plain
 * functions that follow the same rule.
 */
#include "campaign/evaluation/EvaluationHooks.h"

#include "campaign/core/CampaignPlanningHooks.h"
#include "campaign/core/EvaluationRecords.h"
#include "campaign/entities/CampBase.h"
#include "campaign/evaluation/MissionEvaluation.h"
#include "campaign/modes/Dogfight.h"
#include "campaign/units/air/Flight.h"
#include "vortlib/messages/game/CombatMessages.h"
#include "vortlib/messages/game/EnvironmentMessages.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/messages/game/CampaignMessageHooks.h"
#include "vortlib/messages/game/MessageHooks.h"

namespace {

// Each report goes to the evaluation of the game, when there is one.
template <class Call>
void WithEvaluation(Call call) {
  if (MissionEvaluationClass* evaluation = TheMissionEvaluation()) call(*evaluation);
}

// Gives null for a null entity and for one that is no flight; UpdateFlightProgress returns at once
// on null.
FlightClass* AsFlight(CampBaseClass* entity) { return dynamic_cast<FlightClass*>(entity); }
// Null when the entity is not a campaign one, so RegisterLoss can receive null for the killer, the
// dead or both.
CampBaseClass* AsCamp(VuEntity* entity) { return dynamic_cast<CampBaseClass*>(entity); }

// The records are fetched through Snapshot at each request; without an evaluation the caller gets
// default-constructed records.
EvaluationRecords Records() {
  MissionEvaluationClass* evaluation = TheMissionEvaluation();
  return evaluation != nullptr ? evaluation->Snapshot() : EvaluationRecords{};
}

// The array starts zeroed, so each team reads 0 when no evaluation fills it. A team outside 0 to
// kDogfightTeams - 1 also scores 0 and never indexes the array.
int TeamScore(int team) {
  int16_t scores[MissionEvaluationClass::kDogfightTeams] = {};
  WithEvaluation([&](MissionEvaluationClass& e) { e.GetTeamScores(scores); });
  return team >= 0 && team < MissionEvaluationClass::kDogfightTeams ? scores[team] : 0;
}

int TopScore() {
  int top = 0;
  WithEvaluation([&](MissionEvaluationClass& e) { top = e.GetTopScore(); });
  return top;
}

}  // namespace

// Needs both a player session and an evaluation. The status is filed under the flight's campaign
// id and the pilot's slot, so a player without a flight gets no status entry.
void EvaluatePlayerStatus(VuSessionEntity* session, int status) {
  auto* player = dynamic_cast<VortanSessionEntity*>(session);
  MissionEvaluationClass* evaluation = TheMissionEvaluation();
  if (player == nullptr || evaluation == nullptr) return;
  // Comes before the flight check, so a joining player is registered even when he has no flight
  // yet. The slot is read only afterwards, because joining may assign it.
  if (status == 2) evaluation->RegisterPlayerJoin(session);
  auto* flight = dynamic_cast<CampBaseClass*>(player->PlayerFlight());
  if (flight == nullptr) return;
  const auto campId = static_cast<int16_t>(flight->GetCampID());
  evaluation->PlayerStatus(campId, player->PilotSlot(), status, player->Callsign());
  // The local player leaving the sim leaves his debriefing record behind.
  if (status == 4 && session == vuLocalSessionEntity) evaluation->WriteDebriefFile(campId, player->PilotSlot(), player->Country());
}

void RestartEvaluationClock() { WithEvaluation([](MissionEvaluationClass& e) { e.RestartClock(); }); }

void AddMissionEvaluationPlanningHooks(CampaignPlanningHooks& hooks) {
  // The table hands over a general campaign entity, while the evaluation wants a flight, hence the
  // cast.
  hooks.missionEvaluationFlightMoved = [](CampBaseClass* flight) {
    WithEvaluation([&](MissionEvaluationClass& e) { e.UpdateFlightProgress(AsFlight(flight)); });
  };
  hooks.missionEvaluationAbort = [](FlightClass* flight) { WithEvaluation([&](MissionEvaluationClass& e) { e.RegisterAbort(flight); }); };
  hooks.missionEvaluationReturned = [](FlightClass* flight) {
    WithEvaluation([&](MissionEvaluationClass& e) { e.RegisterReturnedAircraft(flight); });
  };
  hooks.missionEvaluationMissionChange = [](FlightClass* flight, MissionRequestClass* request) {
    WithEvaluation([&](MissionEvaluationClass& e) { e.RegisterMissionChange(flight, request); });
  };
  // The slot is narrowed to eight bits: -1 would arrive as 255.
  hooks.missionEvaluationPrepare = [](FlightClass* flight, int pilotSlot) {
    WithEvaluation([&](MissionEvaluationClass& e) { e.PreMissionEval(flight, static_cast<uint8_t>(pilotSlot)); });
  };
}

void AddMissionEvaluationMessageHooks(EvaluationMessageHooks& hooks) {
  hooks.exists = [] { return TheMissionEvaluation() != nullptr; };
  hooks.damage = [](const DamageMsg& m) { WithEvaluation([&](MissionEvaluationClass& e) { e.RegisterWeaponHit(m); }); };
  hooks.shot = [](const WeaponFireMsg& m) { WithEvaluation([&](MissionEvaluationClass& e) { e.RegisterShot(m); }); };
  hooks.shotAtPlayer = [](const WeaponFireMsg& m, int16_t flight, int slot) {
    WithEvaluation([&](MissionEvaluationClass& e) { e.ShotAtPlayer(m, flight, slot); });
  };
  // The two unnamed numbers of the hook are not used; the evaluation works from the message and
  // the status.
  hooks.kill = [](const DeathMsg& m, int, int status) { WithEvaluation([&](MissionEvaluationClass& e) { e.RegisterKill(m, status); }); };
  // The hook names the dead first and the killer second, but RegisterLoss takes the killer first.
  // Keep the swap, or losses are credited to the wrong side.
  hooks.loss = [](const DeathMsg&, VuEntity* dead, VuEntity* killer, int slot) {
    WithEvaluation([&](MissionEvaluationClass& e) { e.RegisterLoss(AsCamp(killer), AsCamp(dead), slot); });
  };
  hooks.eject = [](const EjectMsg& m, int status) { WithEvaluation([&](MissionEvaluationClass& e) { e.RegisterEject(m, status); }); };
  // A landing message carries no pilot status into the evaluation here; it is filed as ok.
  hooks.landing = [](const LandingMsg& m) {
    WithEvaluation([&](MissionEvaluationClass& e) { e.RegisterLanding(m.landed.flightCampId, m.landed.pilotSlot, EvalPilotStatus::ok); });
  };
  hooks.atcViolation = [](const ATCViolationMsg& m) {
    WithEvaluation([&](MissionEvaluationClass& e) { e.ATCViolation(m.violator.flightCampId, m.violator.pilotSlot, EvalPilotStatus::ok); });
  };
}

void AddMissionEvaluationDogfightHooks(DogfightEvaluationHooks& hooks) {
  hooks.refreshRecords = [] { WithEvaluation([](MissionEvaluationClass& e) { e.RefreshDogfightRecords(); }); };
  hooks.teamScore = &TeamScore;
  hooks.topScore = &TopScore;
  hooks.markWinners = [](int team) { WithEvaluation([&](MissionEvaluationClass& e) { e.MarkWinners(team); }); };
  hooks.addTeamRound = [](int team) { WithEvaluation([&](MissionEvaluationClass& e) { e.AddTeamRound(team); }); };
  hooks.setupGameEval = [] { WithEvaluation([](MissionEvaluationClass& e) { e.SetupGameEval(); }); };
}

void AddMissionEvaluationExchangeHooks(CampaignMessageHooks& hooks) {
  hooks.sendAllEvalData = [] { WithEvaluation([](MissionEvaluationClass& e) { e.SendAllPilotEvaluations(); }); };
  // The answer stays false, and counts is not written here, when there is no evaluation. The
  // flight id keeps its 16 bits but changes sign: 40000 is looked up as -25536, and the store hook
  // below converts the same way, so both address the same pilot.
  hooks.findEvalPilot = [](uint16_t flight, uint8_t slot, EvalPilotCounts* counts) {
    bool found = false;
    WithEvaluation([&](MissionEvaluationClass& e) { found = e.FindPilotCounts(static_cast<int16_t>(flight), slot, counts); });
    return found;
  };
  hooks.storeEvalPilot = [](uint16_t flight, uint8_t slot, const EvalPilotCounts& counts) {
    WithEvaluation([&](MissionEvaluationClass& e) { e.StorePilotCounts(static_cast<int16_t>(flight), slot, counts); });
  };
  hooks.setEvalResendTime = [](VU_TIME time) {
    WithEvaluation([&](MissionEvaluationClass& e) { e.requestTime = static_cast<uint32_t>(time); });
  };
}

// Both tables are completed locally before they are handed over, so no half-filled table is
// installed. The planning and exchange hooks are not set here; whoever owns those tables must call
// their Add functions.
void RegisterMissionEvaluationHooks() {
  EvaluationMessageHooks messages;
  AddMissionEvaluationMessageHooks(messages);
  SetEvaluationMessageHooks(messages);
  DogfightEvaluationHooks dogfight;
  AddMissionEvaluationDogfightHooks(dogfight);
  SetDogfightEvaluationHooks(dogfight);
  SetEvaluationRecordsSource(&Records);
}

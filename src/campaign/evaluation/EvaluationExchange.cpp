// The pilots' counters shared between the machines of a game, so every machine's debriefing
// agrees: each record is sent by the one session responsible for it.
#include "app/NamedCriticalSection.h"
#include "app/log/LogFile.h"
#include "campaign/entities/Find.h"
#include "campaign/evaluation/MissionEvaluation.h"
#include "vortlib/entities/GameThreads.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/messages/game/CampaignMessageHooks.h"
#include "vortlib/messages/game/MenuMessages.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuSessionEntity.h"

namespace {

// Packs a pilot's counters into a message and unpacks them again at the receiver. Each machine can
// call the send methods: `ResponsibleSession` names one session for a record, and a machine sends
// only if that session is its own. `CountsOf` fixes which counter goes in which place and
// `StorePilotCounts` reads them back from the same places, so the two must change together. The
// public methods hold `campCritical` while they touch the records.
int16_t Clamp16(int value) { return static_cast<int16_t>(value > 32767 ? 32767 : value); }

// The counters of the record: the score's byte, air kills, deaths to the AI and to players, the
// pilot's and the aircraft's status, the rating and the kills of human players.
EvalPilotCounts CountsOf(const PilotEvalRecord& pilot, const std::array<uint8_t, MissionEvaluationClass::kDogfightTeams>& rounds) {
  EvalPilotCounts counts;
  // Only the low byte travels. A score of -5 goes out as 251 and the receiver turns it back into
  // -5; scores outside -128 to 127 do not survive the trip.
  counts.score = static_cast<uint8_t>(pilot.score);
  counts.counts[0] = pilot.aaKills;
  counts.counts[1] = pilot.deathsByAI;
  // Capped because the field is signed: 40000 goes out as 32767 instead of turning negative.
  counts.counts[2] = Clamp16(pilot.deathsByPlayers);
  // The rounds travel with every pilot's counters, but a receiver takes them over only in a
  // dogfight.
  for (size_t i = 0; i < rounds.size(); ++i) counts.teamScores[i] = rounds[i];
  counts.recordBytes[0] = pilot.pilotStatus;
  counts.recordBytes[1] = pilot.aircraftStatus;
  counts.recordBytes[2] = pilot.rating;
  counts.lastByte = pilot.playerKills;
  return counts;
}

// Needs a local session, which `SendPilotEvaluation` checks first. A session without a game owns
// none, so the answer is false.
bool LocalSessionOwnsGame() {
  VuGameEntity* game = vuLocalSessionEntity->Game();
  return game != nullptr && game->OwnerId() == vuLocalSessionEntity->Id();
}

// The session that flies the pilot, or without one the session that speaks for the unflown records.
VuSessionEntity* ResponsibleSession(const MissionEvaluationClass& evaluation, const FlightEvalRecord& record,
                                    const PilotEvalRecord& pilot) {
  // A slot whose session is not found falls through to the rules for unflown records.
  if (pilot.pilotSlot != MissionEvaluationClass::kNoSlot) {
    if (VuSessionEntity* session = FindPlayerSessionById(record.flightId, pilot.aircraftSlot, pilot.pilotSlot)) return session;
  }
  // In a dogfight the game's owner speaks for them; every other machine gets null and stays
  // silent.
  if (LocalGameType() == GameType::dogfight) return LocalSessionOwnsGame() ? vuLocalSessionEntity : nullptr;
  for (const auto& flight : evaluation.Flights()) {
    for (const auto& other : flight->pilots) {
      if (other->session == VU_ID{}) continue;
      // The first pilot record that names a session decides, even if that session cannot be found.
      // The result is then null and this machine sends nothing.
      return dynamic_cast<VuSessionEntity*>(vuDatabase->Find(other->session));
    }
  }
  return nullptr;
}

}  // namespace

void MissionEvaluationClass::SendPilotEvaluation(FlightEvalRecord* record, PilotEvalRecord* pilot) {
  if (record == nullptr || pilot == nullptr || vuLocalSessionEntity == nullptr) return;
  const NamedLockGuard lock(campCritical);
  VuSessionEntity* session = ResponsibleSession(*this, *record, *pilot);
  if (session == nullptr) return;
  if (session->GameId() != vuLocalSessionEntity->GameId()) {
    LogPrint(LogCat::campaign, LogLevel::warn, "Session not in this local game\n");
    return;
  }
  // Another session is responsible and sends the record from its own machine; sending here too
  // would duplicate it.
  if (session != vuLocalSessionEntity) return;
  SendPilotEvalData(static_cast<uint16_t>(record->campId), pilot->pilotSlot, CountsOf(*pilot, roundsWon));
}

void MissionEvaluationClass::SendAllPilotEvaluations() {
  // `SendPilotEvaluation` takes the same lock again inside the loop, so `campCritical` must allow
  // nested entry by one thread.
  const NamedLockGuard lock(campCritical);
  for (const auto& record : flights_) {
    for (const auto& pilot : record->pilots) SendPilotEvaluation(record.get(), pilot.get());
  }
}

bool MissionEvaluationClass::FindPilotCounts(int16_t flightCampId, int pilotSlot, EvalPilotCounts* counts) {
  const NamedLockGuard lock(campCritical);
  const PilotEvalRecord* pilot = FindPilot(flightCampId, pilotSlot);
  if (pilot == nullptr) return false;
  // A null `counts` is allowed and turns the call into a plain test for whether the pilot exists.
  if (counts != nullptr) *counts = CountsOf(*pilot, roundsWon);
  return true;
}

void MissionEvaluationClass::StorePilotCounts(int16_t flightCampId, int pilotSlot, const EvalPilotCounts& counts) {
  const NamedLockGuard lock(campCritical);
  PilotEvalRecord* pilot = FindPilot(flightCampId, pilotSlot);
  if (pilot == nullptr) return;
  // Going through `int8_t` restores the sign, so 251 becomes -5.
  pilot->score = static_cast<int16_t>(static_cast<int8_t>(counts.score));
  // Brought into the range of a byte rather than cut off: 300 is stored as 255 and -1 as 0.
  pilot->aaKills = static_cast<uint8_t>(counts.counts[0] < 0 ? 0 : counts.counts[0] > 255 ? 255 : counts.counts[0]);
  pilot->deathsByAI = counts.counts[1];
  pilot->deathsByPlayers = static_cast<uint16_t>(counts.counts[2] < 0 ? 0 : counts.counts[2]);
  if (LocalGameType() == GameType::dogfight) {
    for (size_t i = 0; i < roundsWon.size(); ++i) roundsWon[i] = counts.teamScores[i];
    scoresChanged_.store(true);
    // A dogfight ends here, leaving the local status, rating and player kills as they were. The
    // flag is raised only after the new rounds are in place.
    return;
  }
  pilot->pilotStatus = counts.recordBytes[0];
  pilot->aircraftStatus = counts.recordBytes[1];
  pilot->rating = counts.recordBytes[2];
  pilot->playerKills = counts.lastByte;
}

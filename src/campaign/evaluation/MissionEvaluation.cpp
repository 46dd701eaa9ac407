// The evaluation object, its records' look-ups, the dogfight helpers and the results windows' copy.
#include "campaign/evaluation/MissionEvaluation.h"

#include <algorithm>
#include <cstring>

#include "app/NamedCriticalSection.h"
#include "app/log/LogFile.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/core/EvaluationRecords.h"
#include "campaign/entities/CampBase.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/modes/Dogfight.h"
#include "vortlib/entities/GameThreads.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/LocalSession.h"
#include "vu/base/VuTime.h"
#include "vu/core/VuDatabase.h"

namespace {

// Holds the single evaluation object and answers look-ups over its flight, pilot and weapon
// records. The flight records own their pilot records, and the plain pointers to the primary
// flight, player flight and player pilot point into that same storage. Most methods lock
// campCritical and then walk the records; the nested calls rely on that lock being re-entrant. The
// dogfight helpers sum, compare and mark the same records, and Snapshot copies them out so that a
// reader needs no lock afterwards.
std::unique_ptr<MissionEvaluationClass> gEvaluation;

int PilotKills(const PilotEvalRecord& pilot) { return pilot.aaKills; }
int PilotDeaths(const PilotEvalRecord& pilot) { return pilot.deathsByAI + pilot.deathsByPlayers; }
int PilotScore(const PilotEvalRecord& pilot) { return pilot.score; }

}  // namespace

void EvalEvent::SetText(const std::string& value) {
  // A 200-character text gives n = 127, so the terminator lands on text[127], the last byte of the
  // array.
  const size_t n = std::min(value.size(), kTextSize - 1);
  std::memcpy(text, value.data(), n);
  text[n] = '\0';
}

WeaponEvalRecord* PilotEvalRecord::FindWeapon(int weaponIndex) {
  for (WeaponEvalRecord& weapon : weapons) {
    // Index 0 marks an empty entry. Without the first test, a look-up for an unknown weapon, whose
    // index is also 0, would return the first empty entry.
    if (weapon.weaponIndex != 0 && weapon.weaponIndex == weaponIndex) return &weapon;
  }
  return nullptr;
}

PilotEvalRecord* FlightEvalRecord::FindPilotBySlot(int pilotSlot) {
  for (auto& pilot : pilots) {
    if (pilot->pilotSlot == pilotSlot) return pilot.get();
  }
  return nullptr;
}

PilotEvalRecord* FlightEvalRecord::FindPilotByAircraftSlot(int aircraftSlot) {
  PilotEvalRecord* found = nullptr;
  for (auto& pilot : pilots) {
    // No early return, so the last match wins. With records kept in pilot-slot order, an aircraft
    // slot held by pilot slots 1 and 5 yields the record of slot 5.
    if (pilot->aircraftSlot == aircraftSlot) found = pilot.get();
  }
  return found;
}

// Assigning the new object destroys the old one, so an evaluation or record pointer obtained
// earlier must not be used after this call.
void MissionEvaluationClass::Init() { gEvaluation = std::make_unique<MissionEvaluationClass>(); }

MissionEvaluationClass* TheMissionEvaluation() { return gEvaluation.get(); }

void MissionEvaluationClass::ClearRecords() {
  const NamedLockGuard lock(campCritical);
  // Clearing the list frees the records, so the three pointers into it are reset under the same
  // lock.
  flights_.clear();
  resultsApplied_ = false;
  primaryFlight_ = nullptr;
  playerFlight_ = nullptr;
  playerPilot_ = nullptr;
}

// The lock ends with the call. A caller that goes on to use the returned record has to hold
// campCritical itself, as the event handlers do.
FlightEvalRecord* MissionEvaluationClass::FindFlightRecord(VU_ID flight) {
  const NamedLockGuard lock(campCritical);
  for (auto& record : flights_) {
    if (record->flightId == flight) return record.get();
  }
  return nullptr;
}

FlightEvalRecord* MissionEvaluationClass::FindFlightRecord(int16_t campId) {
  const NamedLockGuard lock(campCritical);
  for (auto& record : flights_) {
    if (record->campId == campId) return record.get();
  }
  return nullptr;
}

PilotEvalRecord* MissionEvaluationClass::FindPilot(int16_t flightCampId, int pilotSlot) {
  const NamedLockGuard lock(campCritical);
  FlightEvalRecord* record = FindFlightRecord(flightCampId);
  return record != nullptr ? record->FindPilotBySlot(pilotSlot) : nullptr;
}

int MissionEvaluationClass::GetPilotNameInSlot(int pilotSlot, char* buffer, size_t size) {
  const NamedLockGuard lock(campCritical);
  if (buffer == nullptr || size == 0) return 0;
  buffer[0] = '\0';
  PilotEvalRecord* pilot = playerFlight_ != nullptr ? playerFlight_->FindPilotBySlot(pilotSlot) : nullptr;
  // A pilot id of 255 counts as nobody; the caller gets 0 and the empty string set above.
  if (pilot == nullptr || pilot->pilotId == 255) return 0;
  std::strncpy(buffer, pilot->name, size - 1);
  buffer[size - 1] = '\0';
  return 1;
}

bool MissionEvaluationClass::IsPlayerInSlot(int aircraftSlot, const FlightEvalRecord& record) {
  return std::any_of(record.pilots.begin(), record.pilots.end(), [aircraftSlot](const auto& pilot) {
    return (pilot->flags & PilotEvalRecord::kHumanFlag) != 0 && pilot->aircraftSlot == aircraftSlot;
  });
}

void MissionEvaluationClass::MarkFlights(bool on) {
  const NamedLockGuard lock(campCritical);
  for (auto& record : flights_) {
    // A recorded flight may have left the database; the cast then gives null and the flight is
    // skipped.
    if (auto* flight = dynamic_cast<CampBaseClass*>(vuDatabase != nullptr ? vuDatabase->Find(record->flightId) : nullptr)) {
      flight->SetInPackage(on);
    }
  }
}

void MissionEvaluationClass::RestartClock() {
  const NamedLockGuard lock(campCritical);
  startTime = vuxGameTime.load();
}

void MissionEvaluationClass::TeamSums(int16_t* out, int (*value)(const PilotEvalRecord&)) {
  // Takes no lock, so the callers hold it. The output needs room for kDogfightTeams values, which
  // are zeroed first because the loop adds to them.
  std::fill(out, out + kDogfightTeams, static_cast<int16_t>(0));
  for (auto& record : flights_) {
    if (record->team >= kDogfightTeams) continue;
    for (auto& pilot : record->pilots) out[record->team] = static_cast<int16_t>(out[record->team] + value(*pilot));
  }
}

void MissionEvaluationClass::GetTeamKills(int16_t* out) {
  const NamedLockGuard lock(campCritical);
  TeamSums(out, &PilotKills);
}

void MissionEvaluationClass::GetTeamDeaths(int16_t* out) {
  const NamedLockGuard lock(campCritical);
  TeamSums(out, &PilotDeaths);
}

void MissionEvaluationClass::GetTeamScores(int16_t* out) {
  const NamedLockGuard lock(campCritical);
  if (TheDogfight.Settings().gameType == DogfightGameType::matchPlay) {
    std::copy(roundsWon.begin(), roundsWon.end(), out);
    return;
  }
  TeamSums(out, &PilotScore);
}

int MissionEvaluationClass::GetTopScore() {
  const NamedLockGuard lock(campCritical);
  // Starting at 0 means the result is not negative even when every pilot's score is.
  int top = 0;
  for (auto& record : flights_) {
    for (auto& pilot : record->pilots) top = std::max(top, static_cast<int>(pilot->score));
  }
  return top;
}

void MissionEvaluationClass::MarkWinners(int team) {
  const NamedLockGuard lock(campCritical);
  const int top = GetTopScore();
  const bool networked = LocalSessionHasGame() && !LocalGameIsLocal();
  evalFlags |= EvalFlag::winnersMarked;
  for (auto& record : flights_) {
    for (auto& pilot : record->pilots) {
      // A team of 0 or more wins as a whole; a negative team picks by score instead. Scores of 3,
      // 7 and 7 mark both pilots with 7, while all zeros mark everybody, because the top is then
      // 0.
      const bool winner = team >= 0 ? record->team == team : pilot->score >= top;
      if (!winner) continue;
      pilot->flags |= PilotEvalRecord::kWinnerFlag;
      if (pilot->playerKills > 0 && networked) evalFlags |= EvalFlag::beatHumans;
    }
  }
}

void MissionEvaluationClass::AddTeamRound(int team) {
  const NamedLockGuard lock(campCritical);
  if (team < 0 || team >= kDogfightTeams) return;
  ++roundsWon[static_cast<size_t>(team)];
  scoresChanged_.store(true);
}

namespace {

std::vector<EvaluationEvent> CopyEvents(const std::vector<EvalEvent>& events) {
  std::vector<EvaluationEvent> copy;
  copy.reserve(events.size());
  for (const EvalEvent& event : events) copy.push_back({event.time, event.text});
  return copy;
}

}  // namespace

EvaluationRecords MissionEvaluationClass::Snapshot() {
  const NamedLockGuard lock(campCritical);
  EvaluationRecords records;
  for (auto& record : flights_) {
    EvaluationFlightRecord flight;
    flight.team = record->team;
    flight.events = CopyEvents(record->events);
    for (auto& pilot : record->pilots) {
      EvaluationPilotRecord copy;
      copy.name = pilot->name;
      copy.aaKills = pilot->aaKills;
      copy.deathsByPlayer = static_cast<int16_t>(pilot->deathsByPlayers);
      copy.deathsOther = pilot->deathsByAI;
      copy.score = pilot->score;
      copy.isPlayer = pilot.get() == playerPilot_;
      // One list is added per weapon, even an empty one, so a position in entryEvents equals the
      // weapon's position in the record.
      for (int w = 0; w < pilot->weaponCount; ++w) copy.entryEvents.push_back(CopyEvents(pilot->weapons[static_cast<size_t>(w)].events));
      flight.pilots.push_back(std::move(copy));
    }
    records.flights.push_back(std::move(flight));
  }
  std::copy(roundsWon.begin(), roundsWon.end(), records.roundsWon.begin());
  return records;
}

#pragma once
// What the results screens read of the mission evaluation after a flight: per flight its team,
// its timed events and its pilots (name, air-to-air kills, the two death counters, score, the
// events of each of the pilot's entries), and in match play the rounds each team won. The
// evaluation copies its records out under "campCritical" when it registers its source
// (SetEvaluationRecordsSource); until it does, the records are empty and the call reports itself
// once as not built yet.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct EvaluationEvent {
  uint32_t time = 0;  // ms of the day
  std::string text;   // up to 127 characters
};

struct EvaluationPilotRecord {
  std::string name;
  uint8_t aaKills = 0;
  int16_t deathsByPlayer = 0, deathsOther = 0;
  int16_t score = 0;
  bool isPlayer = false;  // the evaluation's record of the local player
  std::vector<std::vector<EvaluationEvent>> entryEvents;
};

struct EvaluationFlightRecord {
  uint8_t team = 0;
  std::vector<EvaluationEvent> events;
  std::vector<EvaluationPilotRecord> pilots;
};

struct EvaluationRecords {
  std::vector<EvaluationFlightRecord> flights;
  std::array<int16_t, 8> roundsWon{};
};

using EvaluationRecordsSource = EvaluationRecords (*)();
void SetEvaluationRecordsSource(EvaluationRecordsSource source);
EvaluationRecords MissionEvaluationRecords();

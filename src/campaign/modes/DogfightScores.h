#pragma once
// The in-flight score tables of dogfights and tactical engagements: ten entries of a name, a score
// text and a colour index, highest score first, empty entries last. The evaluation's records are
// handed in, so the tables are built the same way whichever machine keeps them.
#include <array>
#include <string>
#include <vector>

struct ScoreEntry {
  static constexpr size_t kNameLength = 30;
  static constexpr size_t kScoreLength = 10;
  std::string name;   // at most kNameLength characters
  std::string score;  // "%1ld", at most kScoreLength characters
  int colour = 0;
  long value = 0;
  bool used = false;
};
using ScoreTable = std::array<ScoreEntry, 10>;

// One pilot of the evaluation's dogfight records.
struct DogfightPilotScore {
  std::string name;
  int team = 0;
  long score = 0;
};

namespace DogfightScoreKind {
enum : int { pilots = 0, teamSums = 1, teamScores = 2 };
}

// kind 0: the ten best pilots (the first ten fill the table; each later one replaces the lowest
// entry when its score is higher); kind 1: per team the sum of its pilots' scores; kind 2:
// teamScores[t] for teams 1..4 that have flights (teamHasFlights). Team names and colours come
// from the teams.
ScoreTable BuildDogfightScores(int kind, const std::vector<DogfightPilotScore>& pilots,
                               const std::array<long, 8>& teamScores, const std::array<bool, 8>& teamHasFlights);
// The engagement's points of every team that exists (1..7), with its name and colour.
ScoreTable BuildTacticalScores(const std::array<long, 8>& teamPoints);
// Sorts highest first, empty entries last, and writes the score texts.
void SortScoreTable(ScoreTable& table);

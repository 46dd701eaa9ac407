#pragma once
// The dogfight score board shown when the menus come back after a dogfight: the teams in order of
// their scores, the pilots in order of theirs, and the bits of how the local player stands, which
// choose the voice line. Built from the mission evaluation's flight and pilot records, which are
// handed in.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One pilot of the evaluation's records, with its flight's team (0..7).
struct DogfightPilotRecord {
  std::string name;
  int team = 0;
  int kills = 0;
  int deaths = 0;  // both death counters
  int score = 0;
  bool isPlayer = false;
};

struct DogfightTeamScore {
  int16_t kills = 0, deaths = 0, score = 0;
};

// Flights carry teams 0..7, so every team has a record; the board orders and shows teams 0..4.
struct DogfightScoreBoard {
  static constexpr int kTeams = 8;
  static constexpr int kShownTeams = 5;
  std::array<DogfightTeamScore, kTeams> teams{};
  std::array<bool, kTeams> present{};
  std::array<int, kShownTeams> order{0, 1, 2, 3, 4};
  // Highest score first; a pilot goes before earlier ones with the same score.
  std::vector<const DogfightPilotRecord*> pilots;
};

// Collects the teams (in match play a team's score is its rounds won, given by team), orders
// them by the exchange rule and sorts the pilots.
DogfightScoreBoard BuildDogfightScoreBoard(const std::vector<DogfightPilotRecord>& pilots, bool matchPlay,
                                           const std::array<int16_t, 8>& roundsWon);
// Inserts before the first pilot whose score is not higher.
void InsertPilotScore(std::vector<const DogfightPilotRecord*>& list, const DogfightPilotRecord* pilot);

namespace Standing {
enum : int { first = 0x1, second = 0x2, third = 0x4, behind = 0x8, mostKills = 0x10, fewestKills = 0x20,
             absent = 0x40, mostDeaths = 0x80 };
}
// The local player's standing bits; localTeam is his country's team.
int GetPlayerStanding(const DogfightScoreBoard& board, int localTeam, bool teamGame);
// The voice line of the standing bits; 0 for none.
int StandingVoiceLine(int standing, bool teamGame);
// The team colours (0x00BBGGRR), teams 0..4; others white.
uint32_t DogfightTeamColour(int team);

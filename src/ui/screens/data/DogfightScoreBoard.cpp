/*
 * Turns pilot records into a score board, then reads the local player's standing from it as bits
 * and picks one voice line from those bits. The board has to be built first, because the standing
 * relies on its team order and sorted pilot list. The board holds pointers to the caller's
 * records, not copies, so that vector must outlive it and stay unchanged.
 */
#include "ui/screens/data/DogfightScoreBoard.h"

#include <utility>

void InsertPilotScore(std::vector<const DogfightPilotRecord*>& list, const DogfightPilotRecord* pilot) {
  auto at = list.begin();
  while (at != list.end() && pilot->score < (*at)->score) ++at;
  // The strict comparison stops at an equal score: a new 20 put into 30, 20, 10 lands before the
  // old 20.
  list.insert(at, pilot);
}

DogfightScoreBoard BuildDogfightScoreBoard(const std::vector<DogfightPilotRecord>& pilots, bool matchPlay,
                                           const std::array<int16_t, 8>& roundsWon) {
  DogfightScoreBoard board;
  for (const DogfightPilotRecord& pilot : pilots) {
    // Skips the whole record, so such a pilot is missing from the list as well as from the totals.
    if (pilot.team < 0 || pilot.team >= DogfightScoreBoard::kTeams) continue;
    DogfightTeamScore& team = board.teams[static_cast<size_t>(pilot.team)];
    team.kills = static_cast<int16_t>(team.kills + pilot.kills);
    team.deaths = static_cast<int16_t>(team.deaths + pilot.deaths);
    if (!matchPlay) team.score = static_cast<int16_t>(team.score + pilot.score);
    board.present[static_cast<size_t>(pilot.team)] = true;
    InsertPilotScore(board.pilots, &pilot);
  }
  if (matchPlay) {
    // Runs over all eight teams, so a team without pilots still gets its rounds won and can be
    // placed in the order.
    for (int t = 0; t < DogfightScoreBoard::kTeams; ++t) board.teams[static_cast<size_t>(t)].score = roundsWon[static_cast<size_t>(t)];
  }
  auto score = [&](int team) { return board.teams[static_cast<size_t>(team)].score; };
  // After each k the places 0 to k are sorted, highest first. Equal teams may change places:
  // scores 1, 1, 2, 0, 0 give the order 2, 1, 0, 3, 4.
  for (int k = 1; k < DogfightScoreBoard::kShownTeams; ++k) {
    for (int j = 0; j < k; ++j) {
      if (score(board.order[static_cast<size_t>(j)]) < score(board.order[static_cast<size_t>(k)])) {
        std::swap(board.order[static_cast<size_t>(j)], board.order[static_cast<size_t>(k)]);
      }
    }
  }
  return board;
}

int GetPlayerStanding(const DogfightScoreBoard& board, int localTeam, bool teamGame) {
  const DogfightPilotRecord* player = nullptr;
  const DogfightPilotRecord* mostDeaths = nullptr;
  const DogfightPilotRecord* fewestKills = nullptr;
  const DogfightPilotRecord* mostKills = nullptr;
  int position = 0;
  for (size_t i = 0; i < board.pilots.size(); ++i) {
    const DogfightPilotRecord* node = board.pilots[i];
    if (node->isPlayer && player == nullptr) {
      player = node;
      position = static_cast<int>(i);
    }
    // In these three comparisons a tie keeps the pilot nearer the front of the list, so a player
    // who only equals an earlier pilot does not get the bit.
    if (mostDeaths == nullptr || node->deaths > mostDeaths->deaths) mostDeaths = node;
    if (fewestKills == nullptr || node->kills < fewestKills->kills) fewestKills = node;
    if (mostKills == nullptr || node->kills > mostKills->kills) mostKills = node;
  }
  int bits = 0;
  if (player == mostKills) bits |= Standing::mostKills;
  if (player == mostDeaths) bits |= Standing::mostDeaths;
  if (player == nullptr) bits |= Standing::absent;
  if (player == fewestKills) bits |= Standing::fewestKills;
  if (teamGame) {
    const auto& o = board.order;
    // The local team can hold only one place, so at least two of these three lines add the behind
    // bit. In a team game it is therefore set even beside a place bit.
    bits |= o[0] == localTeam && board.present[1] ? Standing::first : Standing::behind;
    bits |= o[1] == localTeam && board.present[2] ? Standing::second : Standing::behind;
    bits |= o[2] == localTeam && board.present[3] ? Standing::third : Standing::behind;
    if (o[3] == localTeam) bits |= Standing::behind;
  } else if (player == nullptr || board.pilots.empty() || player != board.pilots.back()) {
    if (player == nullptr) position = 0;
    // A player at the end of the list does not get here: of two pilots, the lower one gets no
    // second bit.
    if (position == 0) bits |= Standing::first;
    if (position == 1) bits |= Standing::second;
    if (position == 2) bits |= Standing::third;
  }
  return bits;
}

int StandingVoiceLine(int s, bool teamGame) {
  // The order of the tests is the priority. Place bits must come before behind, since a team game
  // can set both: second with behind (0xA) gives 450019, not 450023.
  if (teamGame && (s & (Standing::first | Standing::mostKills)) != 0) return 450025;
  if ((s & Standing::first) != 0) return 450015;
  if ((s & Standing::second) != 0) return 450019;
  if ((s & Standing::third) != 0) return 450021;
  if ((s & Standing::behind) != 0) return 450023;
  if ((s & Standing::absent) != 0) return 450031;
  if ((s & Standing::fewestKills) != 0) return 450029;
  if ((s & Standing::mostDeaths) != 0) return 450032;
  return 0;
}

uint32_t DogfightTeamColour(int team) {
  // Blue is the high byte: 0x2303C1 is blue 0x23, green 0x03, red 0xC1.
  constexpr uint32_t kColours[5] = {0xFFFFFF, 0x2303C1, 0x918316, 0xFFFFFF, 0x03C0E8};
  return team >= 0 && team < 5 ? kColours[team] : 0xFFFFFF;
}

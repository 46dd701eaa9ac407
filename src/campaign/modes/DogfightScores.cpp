/*
 * Builds fixed tables of ten rows for the score display from plain pilot and team numbers. Both
 * builders fill rows from the front through Entry, which takes names and colours from the team
 * objects, and finish with SortScoreTable, which orders the rows and writes the score texts. Rows
 * that were not filled keep used false and end up last. No state is kept between calls, but the
 * team objects must be in place for real names to appear.
 */
#include "campaign/modes/DogfightScores.h"

#include <algorithm>
#include <cstdio>

#include "campaign/teams/Team.h"

namespace {

// Leaves the score text empty; SortScoreTable writes it from value.
ScoreEntry Entry(const std::string& name, long value, int colour) {
  ScoreEntry entry;
  entry.name = name.substr(0, ScoreEntry::kNameLength);
  entry.value = value;
  entry.colour = colour;
  entry.used = true;
  return entry;
}

// Null for a number out of range as well as for a missing team. The name then falls back to "Team
// 3" for team 3, and the colour to the number itself.
const TeamClass* TeamOf(int team) { return team >= 0 && team < kNumTeams ? TeamInfo[team] : nullptr; }
std::string TeamName(int team) {
  const TeamClass* object = TeamOf(team);
  return object != nullptr ? object->GetName() : "Team " + std::to_string(team);
}
int TeamColour(int team) {
  const TeamClass* object = TeamOf(team);
  return object != nullptr ? object->Data().colour : team;
}

}  // namespace

void SortScoreTable(ScoreTable& table) {
  // Equal scores keep the order in which they were filled in.
  std::stable_sort(table.begin(), table.end(), [](const ScoreEntry& a, const ScoreEntry& b) {
    // Compared before the value, or an empty row with value 0 would come ahead of a pilot with -5.
    if (a.used != b.used) return a.used;
    return a.value > b.value;
  });
  for (ScoreEntry& entry : table) {
    if (!entry.used) continue;
    char text[32];
    std::snprintf(text, sizeof text, "%1ld", entry.value);
    // A text over ten characters loses its end: -1234567890 shows as -123456789.
    entry.score = std::string(text).substr(0, ScoreEntry::kScoreLength);
  }
}

ScoreTable BuildDogfightScores(int kind, const std::vector<DogfightPilotScore>& pilots,
                               const std::array<long, 8>& teamScores, const std::array<bool, 8>& teamHasFlights) {
  ScoreTable table{};
  if (kind == DogfightScoreKind::pilots) {
    size_t filled = 0;
    for (const DogfightPilotScore& pilot : pilots) {
      const ScoreEntry entry = Entry(pilot.name, pilot.score, TeamColour(pilot.team));
      if (filled < table.size()) {
        table[filled++] = entry;
        continue;
      }
      auto lowest = std::min_element(table.begin(), table.end(),
                                     [](const ScoreEntry& a, const ScoreEntry& b) { return a.value < b.value; });
      // A tie does not displace the lowest entry, so the earlier pilot stays.
      if (pilot.score > lowest->value) *lowest = entry;
    }
  } else if (kind == DogfightScoreKind::teamSums) {
    std::array<long, 8> sums{};
    std::array<bool, 8> present{};
    for (const DogfightPilotScore& pilot : pilots) {
      if (pilot.team < 0 || pilot.team >= 8) continue;
      sums[pilot.team] += pilot.score;
      present[pilot.team] = true;
    }
    size_t filled = 0;
    for (int team = 0; team < 8 && filled < table.size(); ++team) {
      // Presence is tracked apart from the sum, so a team whose pilots total 0 still gets a row.
      if (present[team]) table[filled++] = Entry(TeamName(team), sums[team], TeamColour(team));
    }
  } else if (kind == DogfightScoreKind::teamScores) {
    size_t filled = 0;
    for (int team = 1; team <= 4; ++team) {
      if (teamHasFlights[team]) table[filled++] = Entry(TeamName(team), teamScores[team], TeamColour(team));
    }
  }
  SortScoreTable(table);
  return table;
}

ScoreTable BuildTacticalScores(const std::array<long, 8>& teamPoints) {
  ScoreTable table{};
  size_t filled = 0;
  for (int team = 1; team < 8; ++team) {
    if (TeamOf(team) != nullptr) table[filled++] = Entry(TeamName(team), teamPoints[team], TeamColour(team));
  }
  SortScoreTable(table);
  return table;
}

#pragma once
// The two history files of a running game, appended once per campaign hour and copied with every
// save: the force history (kind "frc") and the unit history (kind "his"), both named "tmp" in the
// save folder while the game runs. The campaign screens draw the war's course from them.
//
// Force history record (little-endian), 134 bytes:
// Offset  Size  Field
//      0     4  campaign time (ms)
//      4     2  team count (8)
//      6   128  the 16-byte statistics of teams 0..7 (Team.h: seven u16 counts, supply %, fuel %)
//
// Unit history record (little-endian), 6 + 5n bytes:
// Offset  Size  Field
//      0     4  campaign time (ms)
//      4     2  n, the number of battalions
//      6    5n  per battalion, in the order of the units list: team (1), grid x (2), grid y (2)
#include <array>
#include <cstdint>
#include <vector>

#include "campaign/teams/Team.h"

struct ForceHistoryRecord {
  uint32_t time = 0;
  uint16_t teams = kNumTeams;
  std::array<TeamStatistics, kNumTeams> statistics{};

  template <class Io>
  constexpr void Fields(Io& io) {
    io.U32(time);
    io.U16(teams);
    io.Check(teams == kNumTeams);
    for (TeamStatistics& team : statistics) team.Fields(io);
  }
};

struct UnitHistoryEntry {
  uint8_t team = 0;
  uint16_t x = 0, y = 0;
};

struct UnitHistoryRecord {
  uint32_t time = 0;
  std::vector<UnitHistoryEntry> battalions;

  template <class Io>
  void Fields(Io& io) {
    io.U32(time);
    io.List16(battalions, [](auto& each, UnitHistoryEntry& entry) {
      each.U8(entry.team);
      each.U16(entry.x);
      each.U16(entry.y);
    });
  }
};

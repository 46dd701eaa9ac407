#pragma once
// The padlock's ranking of candidate targets: a priority by the kind of search (air, ground or
// navigation) and what the object is to the player, lower first; equal priorities go by range.
// Pure functions of the facts, a few comparisons each.
enum class PadlockKind { air, ground, navigation };

// What the ranking reads of one candidate. Class, type and subtype are the class table's bytes.
struct PadlockFacts {
  int classByte = 0, type = 0, subtype = 0;
  bool sameTeam = false;
  bool isLock = false;    // the player radar's locked target
  bool attacker = false;  // aiming at the player
  bool contact = false;
  bool playerHasRadar = true;
};

int PadlockPriority(PadlockKind kind, const PadlockFacts& facts);

// The kind of search from the padlock filter, the player's fire-control master mode and submode
// and whether its radar is in a ground mode. The comparison of two candidates does not count
// master mode 0 with submode 11 as ground.
PadlockKind PadlockKindFor(int filter, int masterMode, int subMode, bool radarGround, bool forComparison);

// A ranked candidate.
struct PadlockRank {
  const void* object = nullptr;
  int priority = 0;
  float range = 0.0f;
};
// True when the first wins: a lower priority, or an equal one at a range not greater; a missing
// first always wins, a missing second always loses, and an object wins against itself.
bool PadlockFirstWins(const PadlockRank* first, const PadlockRank* second);

/*
 * Tallies players by squadron in one file-level list: a recount empties it and walks the game's
 * sessions, and a lookup searches it entry by entry. Lookups give the numbers of the last count,
 * even when sessions have since joined, left or changed squadron.
 */
#include "ui/screens/data/SquadronPlayers.h"

#include <forward_list>
#include <utility>

#include "vortlib/entities/VortanSessionEntity.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuSessionEntity.h"

namespace {

struct SquadronPlayers {
  VU_ID squadron;
  int count = 0;
};
std::forward_list<SquadronPlayers> gCounts;

void CountOne(VU_ID squadron) {
  for (SquadronPlayers& entry : gCounts) {
    if (entry.squadron == squadron) {
      ++entry.count;
      return;
    }
  }
  gCounts.push_front({squadron, 1});
}

}  // namespace

void CountSquadronPlayers() {
  // Emptied before the game is looked up, so that with no game the old counts do not linger.
  gCounts.clear();
  VuGameEntity* game = vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Game() : nullptr;
  if (game == nullptr) return;
  for (VuSessionEntity* member : game->Members()) {
    const auto* session = dynamic_cast<const VortanSessionEntity*>(member);
    // Sessions with a null squadron id are left out, so asking for the null id gives 0.
    if (session != nullptr && session->PlayerSquadronId() != VU_ID{}) CountOne(session->PlayerSquadronId());
  }
}

int SquadronPlayerCount(VU_ID squadron) {
  for (const SquadronPlayers& entry : gCounts) {
    if (entry.squadron == squadron) return entry.count;
  }
  return 0;
}

void ForgetSquadronPlayers() { gCounts.clear(); }

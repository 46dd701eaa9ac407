/*
 * Decides whether a menu item can be picked and in which colour its text shows. EvaluateItems
 * walks the current page and asks ItemEnabled, which sends conditions 0 to 4 through the table and
 * answers the others from the manager's fields or a fresh PlayerState. PreparePage sets those
 * fields, so it has to run before an evaluation.
 */
#include "sim/cockpit/radiomenu/MenuItemConditions.h"

#include "sim/cockpit/radiomenu/MenuManager.h"
#include "sim/core/objects/SimDriver.h"

namespace {

bool Never(int, int, int, int, VU_ID) { return false; }
bool Always(int, int, int, int, VU_ID) { return true; }

bool CanCommandWithTarget(int slot, int flightSize, int extent, int mode, VU_ID target) {
  return CanCommandExtent(slot, flightSize, extent, mode, target) && target != vuNullId;
}

bool CanCommandLargeFlight(int slot, int flightSize, int extent, int mode, VU_ID target) {
  return CanCommandExtent(slot, flightSize, extent, mode, target) && flightSize > 2;
}

}  // namespace

// Slot 0 of a flight of two passes with extent 0 but fails with extent 1; slot 2 passes in a
// flight of four but fails in one of three.
bool CanCommandExtent(int slot, int flightSize, int extent, int, VU_ID) {
  return (slot == 0 && flightSize > 2) || (slot == 0 && flightSize == 2 && extent == 0) ||
         (slot == 2 && flightSize == 4 && extent == 0);
}

const MenuItemCondition ItemConditionTable[10] = {Never, Always, CanCommandWithTarget, CanCommandExtent,
                                                  CanCommandLargeFlight, Never, Never, Never, Never, Never};

bool MenuManager::ItemEnabled(const MenuItem& item) const {
  const int c = item.condition;
  if (c < 0) return true;
  if (c <= 4) return ItemConditionTable[c](playerSlot, flightSize, extent, evaluationMode, target);
  switch (c) {
    case 5: return onGround == 0;
    case 6: return awacsAvailable != 0;
    case 7: return onGround != 0;
    case 8: {
      const MenuPlayerState player = PlayerState();
      return player.exists && player.promote && flightSize > 1;
    }
    case 9: case 13: return facWaypoint != 0;
    case 10: return PlayerState().facMode;
    case 11: return facCheckIn != 0;
    case 12: return facCheckOut != 0;
    default: return false;
  }
}

// Mode 0 evaluates every item; another mode skips those with live 0, which keep their enabled flag
// and colour.
void MenuManager::EvaluateItems(int mode) {
  evaluationMode = mode;
  if (page == nullptr) return;
  for (MenuItem& item : page->items) {
    if (mode != 0 && item.live == 0) continue;
    const bool on = ItemEnabled(item);
    item.enabled = on ? 1 : 0;
    item.currentColour = on ? item.colour : colours.inactive;
  }
}

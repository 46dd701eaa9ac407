// The program's own registration answers the shared loadout message with the munitions window:
// the edited flight names the message's subject, and another player's change reaches the working
// copy's checks.
#include <gtest/gtest.h>

#include "shell/GameLayerHooks.h"
#include "ui/screens/planner/MunitionsWorkingCopy.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/messages/game/MenuMessages.h"

namespace {

TEST(MunitionsMessageHooks, TheProgramsRegistrationHandsOtherPlayersChangesToTheMunitionsWindow) {
  const MenuMessageHooks saved = CurrentMenuMessageHooks();
  RegisterGameLayerHooks();
  const MenuMessageHooks hooks = CurrentMenuMessageHooks();
  ASSERT_NE(hooks.editedEntity, nullptr);
  ASSERT_NE(hooks.sharedTableValue, nullptr);

  gClassTables.entries.resize(12);
  gClassTables.weapons.resize(6);
  gClassTables.weapons[5].Index = 11;
  MunitionsWorkingCopy& copy = MunitionsCopy();
  copy.Reset();
  EXPECT_EQ(hooks.editedEntity(), VU_ID{});
  copy.flight = VU_ID(7, 99);
  copy.aircraftCount = 4;
  StoresEntry* bomb = copy.stores.FindOrCreate(5, "MK-82", StoreKind::bomb, 500, 0, 0.5f, 100);
  bomb->maxCount[3] = 2;
  copy.stores.AppendEntry(bomb, 1);
  EXPECT_EQ(hooks.editedEntity(), VU_ID(7, 99));

  // The flight is not in this machine's database: the change is refused and nothing moves.
  hooks.sharedTableValue(VU_ID(9, 1), 1, 3, 5, 2);
  for (const LoadoutStruct& l : copy.loadout) EXPECT_EQ(l, LoadoutStruct());

  copy.Reset();
  gClassTables.Clear();
  SetMenuMessageHooks(saved);
}

}  // namespace

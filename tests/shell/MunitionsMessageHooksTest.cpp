// The program's own registration answers the shared loadout message with the munitions window:
// the edited flight names the message's subject, and another player's change goes into the
// working copy or is refused.
#include <gtest/gtest.h>

#include "shell/GameLayerHooks.h"
#include "ui/screens/planner/MunitionsWorkingCopy.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/messages/game/MenuMessages.h"

namespace {

TEST(MunitionsMessageHooks, TheProgramsRegistrationTakesOtherPlayersChangesIntoTheWorkingCopy) {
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

  const VU_ID peer(9, 1);
  hooks.sharedTableValue(peer, 1, 3, 5, 2);
  EXPECT_EQ(copy.loadout[1].WeaponID[3], 5);
  EXPECT_EQ(copy.loadout[1].WeaponCount[3], 2);
  hooks.sharedTableValue(peer, 4, 3, 5, 1);   // no aircraft 4
  hooks.sharedTableValue(peer, 2, 3, 5, 3);   // above the maximum
  hooks.sharedTableValue(peer, 2, 16, 5, 1);  // no hardpoint 16
  EXPECT_EQ(copy.loadout[2], LoadoutStruct());

  copy.Reset();
  gClassTables.Clear();
  SetMenuMessageHooks(saved);
}

}  // namespace

// The unit view manager's pass over a small campaign world: entries for new entities, removal of
// the dead and of reused ids, inactive units, the pending deactivations with their log lines,
// and the order-of-battle entries of enemy units under hidden orders. The order-of-battle tree
// is another screen's, so its entries are recorded by stand-in answers.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "LogCapture.h"
#include "ToolkitFixture.h"
#include "UnitWorld.h"
#include "app/ConfigVars.h"
#include "app/NamedCriticalSection.h"
#include "graphics/device/ImageBuffer.h"
#include "app/log/LogFile.h"
#include "campaign/core/CampEntityNumbers.h"
#include "campaign/core/CampaignTime.h"
#include "campaign/entities/UnitFlags.h"
#include "ui/controls/C_TreeList.h"
#include "ui/screens/map/C_UnitViewEntry.h"
#include "ui/screens/map/C_UnitViewManager.h"
#include "ui/toolkit/C_Handler.h"
#include "vortlib/entities/GameThreads.h"
#include "vu/core/VuDatabase.h"

namespace {

std::vector<uint16_t> g_added, g_removed, g_updated;
C_TreeList g_fakeEntry;  // any control stands for an order-of-battle entry

// Every entity gets the same control back, so the recorded campaign id is the only thing that
// tells the calls apart.
C_Base* AddEntry(C_TreeList*, CampBaseClass& entity, int32_t) {
  g_added.push_back(entity.GetCampID());
  return &g_fakeEntry;
}
void UpdateEntry(C_UnitViewEntry& entry, CampBaseClass*) { g_updated.push_back(entry.CampId()); }
void RemoveEntry(C_UnitViewEntry& entry) { g_removed.push_back(entry.CampId()); }

int Count(const std::vector<uint16_t>& ids, uint16_t id) { return static_cast<int>(std::count(ids.begin(), ids.end(), id)); }

// Puts a manager over the unit world with the three order-of-battle hooks replaced by recorders.
// It views as team 1, so units of owner 1 are its own and units of owner 2 are the enemy.
class UnitViewManagerTest : public UnitWorldTest {
 protected:
  void SetUp() override {
    UnitWorldTest::SetUp();
    saved_ = GetUnitViewHooks();
    // Starts from a copy of the present hooks, so those the test does not replace keep working.
    UnitViewHooks hooks = saved_;
    hooks.addOrderOfBattleEntry = &AddEntry;
    hooks.updateOrderOfBattleEntry = &UpdateEntry;
    hooks.removeOrderOfBattleEntry = &RemoveEntry;
    SetUnitViewHooks(hooks);
    // The recorders outlive a test, so each one starts by emptying them.
    g_added.clear();
    g_removed.clear();
    g_updated.clear();
    gMainHandler = &orderOfBattle.handler;
    manager = std::make_unique<C_UnitViewManager>();
    manager->SetOrderOfBattleTree(&tree);
    manager->SetWantedViews(C_UnitViewEntry::kOrderOfBattleView);
    manager->SetViewingTeam(1);
    // The pending counts are static and belong to no one manager; a count left by an earlier test
    // would deactivate units in this one.
    C_UnitViewManager::pendingBattalions = 0;
    C_UnitViewManager::pendingSquadrons = 0;
  }
  void TearDown() override {
    // The manager goes while the handler and the recording hooks are still in place, and only then
    // are those taken away.
    manager.reset();
    gMainHandler = nullptr;
    SetUnitViewHooks(saved_);
    UnitWorldTest::TearDown();
  }
  TestGroundUnit* Battalion(uint8_t owner) { return AddUnit<TestGroundUnit>(kArmorBattalion, 10, 10, owner); }

  UnitViewHooks saved_;
  ListedWindow orderOfBattle{100, 100, C_UnitViewManager::kOrderOfBattleWindow};
  C_TreeList tree;
  std::unique_ptr<C_UnitViewManager> manager;
};

TEST_F(UnitViewManagerTest, ADeadEntityLosesItsViewsAtTheNextPass) {
  TestCampEntity* town = Add(kTownObjective, 5, 5, 1);
  TestGroundUnit* unit = Battalion(1);
  // Nothing is announced to the manager: entries come and go only by a pass over the world, so
  // each change in these tests is followed by a Refresh.
  manager->Refresh();
  ASSERT_NE(manager->Find(town->GetCampID()), nullptr);
  ASSERT_NE(manager->Find(unit->GetCampID()), nullptr);
  EXPECT_EQ(Count(g_added, unit->GetCampID()), 1);
  EXPECT_EQ(manager->Find(unit->GetCampID())->Views(), C_UnitViewEntry::kOrderOfBattleView);

  // The town stays in the database; the flag alone must make the pass drop its entry.
  town->dead = true;
  manager->Refresh();
  EXPECT_EQ(manager->Find(town->GetCampID()), nullptr);
  EXPECT_EQ(Count(g_removed, town->GetCampID()), 1);
  EXPECT_NE(manager->Find(unit->GetCampID()), nullptr);
  EXPECT_EQ(Count(g_removed, unit->GetCampID()), 0);
  EXPECT_EQ(manager->RefreshFlags(), 0u) << "cleared at the end of the pass";
}

TEST_F(UnitViewManagerTest, AReusedIdOfAnotherKindGetsAFreshEntry) {
  TestCampEntity* town = Add(kTownObjective, 5, 5, 1);
  const uint16_t id = town->GetCampID();
  manager->Refresh();
  ASSERT_EQ(manager->Find(id)->Kind(), town->GetClassType());
  // The town has to leave the database first, so that its id is free for the unit.
  vuDatabase->Remove(town);
  // New ids follow on from the last one given. Had the town been number 5, this sets 4 and the
  // battalion gets 5; the assertion below makes sure of it.
  gCampEntityNumbers.lastCampId = static_cast<uint16_t>(id - 1);
  TestGroundUnit* unit = Battalion(1);
  ASSERT_EQ(unit->GetCampID(), id);
  manager->Refresh();
  C_UnitViewEntry* entry = manager->Find(id);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->Kind(), unit->GetClassType());
  EXPECT_EQ(entry->Id(), unit->Id());
  // The id alone would match the old entry, so the pass must also compare the kind: one removal
  // and a second addition under the same id.
  EXPECT_EQ(Count(g_removed, id), 1) << "the old views go first";
  EXPECT_EQ(Count(g_added, id), 2);
}

TEST_F(UnitViewManagerTest, InactiveUnitsGetNoEntryButKeepOne) {
  TestGroundUnit* reserve = Battalion(1);
  // Being cargo makes the unit inactive. Set before the first pass it keeps the unit from getting
  // an entry; set after one, as for the other unit, it takes nothing away.
  reserve->SetCargo(true);
  TestGroundUnit* line = Battalion(1);
  manager->Refresh();
  EXPECT_EQ(manager->Find(reserve->GetCampID()), nullptr);
  ASSERT_NE(manager->Find(line->GetCampID()), nullptr);

  line->SetCargo(true);
  manager->Refresh();
  EXPECT_NE(manager->Find(line->GetCampID()), nullptr);
  EXPECT_EQ(Count(g_removed, line->GetCampID()), 0);
}

TEST_F(UnitViewManagerTest, APendingCountOfThreeDeactivatesTheFirstThreeBattalionsMet) {
  LogCapture log("gui");
  TheLogFile.Configure("gui trace");
  for (int i = 0; i < 5; ++i) Battalion(1);
  // A sixth battalion that is inactive, beside five active ones.
  TestGroundUnit* reserve = Battalion(1);
  reserve->SetCargo(true);
  // Index 0 sets the count for battalions and 1 the one for squadrons.
  C_UnitViewManager::SetDeactivationCount(0, 3);
  C_UnitViewManager::SetDeactivationCount(1, 2);
  manager->Refresh();
  EXPECT_EQ(log.Count("Deactivating battalion "), 3);
  // Each deactivation uses up one of the count, so it ends at 0 and the second pass below logs
  // nothing more.
  EXPECT_EQ(C_UnitViewManager::pendingBattalions.load(), 0);
  EXPECT_EQ(C_UnitViewManager::pendingSquadrons.load(), 2) << "no squadron was met";
  manager->Refresh();
  EXPECT_EQ(log.Count("Deactivating battalion "), 3);
}

TEST_F(UnitViewManagerTest, AnEnemyBattalionAppearsInTheOrderOfBattleOnceSpotted) {
  // The whole test rests on hidden enemy orders; with the setting off the enemy would be listed
  // from the start.
  ASSERT_TRUE(g_bHideEnemyOrders);
  TestGroundUnit* enemy = Battalion(2);
  const uint16_t id = enemy->GetCampID();
  manager->Refresh();
  manager->Refresh();
  // The manager does keep an entry for the unseen enemy. Only its line in the order of battle is
  // held back, which is why Find succeeds while nothing was added.
  ASSERT_NE(manager->Find(id), nullptr);
  EXPECT_EQ(Count(g_added, id), 0) << "never spotted: no entry";

  enemy->SetSpotted(1, GetCampaignTime(), false);
  manager->Refresh();
  EXPECT_EQ(Count(g_added, id), 1);
  // Taken as a starting value, because the pass that added the entry may have updated it too.
  const int updates = Count(g_updated, id);
  manager->Refresh();
  EXPECT_EQ(Count(g_added, id), 1) << "it stays";
  EXPECT_GT(Count(g_updated, id), updates) << "updated while spotted";

  manager->SetViewingTeam(-1);
  // A second enemy, never spotted, shows that the listing now comes from the viewing team and not
  // from a sighting.
  TestGroundUnit* other = Battalion(2);
  manager->Refresh();
  EXPECT_EQ(Count(g_added, other->GetCampID()), 1) << "a viewing team of -1 sees everything";
}

TEST_F(UnitViewManagerTest, CleanupRemovesEveryEntrysViews) {
  TestCampEntity* town = Add(kTownObjective, 5, 5, 1);
  // Gives Cleanup an entry to remove.
  manager->Refresh();
  manager->Cleanup();
  EXPECT_EQ(Count(g_removed, town->GetCampID()), 1);
  EXPECT_EQ(manager->WantedViews(), 0u);
  EXPECT_EQ(manager->OrderOfBattleTree(), nullptr);
  // The wanted views and the tree are gone, so this pass must not bring the town back although it
  // is still in the world.
  manager->Refresh();  // nothing left to walk with
  EXPECT_EQ(manager->Find(town->GetCampID()), nullptr);
}

// The campaign thread changes the entities under "campCritical" while the menu thread's passes
// run: the pass takes the campaign lock for its whole length, so neither sees the other's changes
// half made (a ThreadSanitizer build checks the order and the data).
TEST_F(UnitViewManagerTest, ThePassRunsBesideTheCampaignThread) {
  // Creates the campaign lock only if there is none, and remembers that, so the end of the test
  // destroys just what it made.
  const bool made = campCritical == nullptr;
  if (made) campCritical = CreateNamedCriticalSection("campCritical");
  std::vector<TestGroundUnit*> units;
  // Owners alternate between 1 and 2, ten units each, so both own and enemy units go through every
  // pass.
  for (int i = 0; i < 20; ++i) units.push_back(Battalion(static_cast<uint8_t>(1 + i % 2)));
  // The handler set up for real: its lock is the toolkit's, and its output thread draws under it.
  ImageBuffer front;
  orderOfBattle.handler.Setup(nullptr, &front);
  std::atomic<bool> stop{false};
  std::thread campaign([&] {
    for (int round = 0; !stop.load(); ++round) {
      {
        // The inner braces release the campaign lock before the handler's is taken, so this thread
        // never holds both and cannot block a pass by taking them in the wrong order.
        const NamedLockGuard hold(campCritical);
        // The last argument flips each round, so the units' spotted state keeps changing under the
        // passes.
        for (TestGroundUnit* unit : units) unit->SetSpotted(1, GetCampaignTime(), round % 2 == 0);
      }
      // Its calls into the screens come after it has left the campaign lock.
      orderOfBattle.handler.EnterCritical();
      orderOfBattle.handler.LeaveCritical();
    }
  });
  for (int pass = 0; pass < 50; ++pass) manager->Refresh();
  stop = true;
  // The thread uses the handler's lock, so it must have ended before the handler is cleaned up.
  campaign.join();
  orderOfBattle.handler.Cleanup();
  // Fifty passes over the same 20 units leave one entry for each, with none lost or doubled.
  EXPECT_EQ(manager->EntryCount(), units.size());
  if (made) {
    DestroyNamedCriticalSection(campCritical);
    campCritical = nullptr;
  }
}

}  // namespace

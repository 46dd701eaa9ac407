// A campaign loaded, run headless and ended within one process, twice: the ended campaign keeps
// none of its entities alive, so each load starts from what the first end left; and while it runs,
// what waits to be sent is no more than what the database holds; and ending needs no campaign thread
// to drain the queue. Run headless (see HeadlessSampleRun.h).
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "HeadlessSampleRun.h"
#include "QueuedCampaignNote.h"
#include "campaign/Campaign.h"
#include "campaign/entities/CampBase.h"
#include "platform/Rand.h"
#include "vortlib/entities/DirtyBuckets.h"
#include "vortlib/entities/TailInsertList.h"
#include "vu/VuMainThread.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuMessageQueue.h"

namespace {

constexpr double kHours = 3.0;

int WaitingToBeSent() {
  int waiting = 0;
  for (int bucket = 0; bucket < VortanEntity::kBuckets; ++bucket) {
    if (DirtyBucket(bucket) != nullptr) waiting += DirtyBucket(bucket)->Count();
  }
  return waiting;
}

// Every unit and objective in the database, held.
std::vector<VuScopedReference> HoldCampaignEntities() {
  std::vector<VuScopedReference> held;
  VuDatabaseIterator walk;
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    if (dynamic_cast<CampBaseClass*>(entity) != nullptr) held.emplace_back(entity);
  }
  return held;
}

class EndedCampaignTest : public HeadlessSampleTest {};

// The second load takes the local session from the ended game to its own, which lets the events
// of the first end's removals go out: after it, the test's references are the first game's last.
TEST_F(EndedCampaignTest, AnEndedCampaignKeepsNoneOfItsEntitiesAlive) {
  std::vector<VuScopedReference> ended;
  for (int round = 1; round <= 2; ++round) {
    platform::Srand(5);
    ASSERT_TRUE(StartSampleGame("Save0")) << "round " << round;
    vuCollectionManager->GarbageCollect();
    int kept = 0;
    for (const VuScopedReference& entity : ended) kept += entity.Get()->RefCount() > 1 ? 1 : 0;
    EXPECT_EQ(kept, 0) << "of the ended game's " << ended.size()
                       << " units and objectives, these are still kept alive by more than the test";
    ended.clear();
    RunHeadlessHours(kHours);
    ASSERT_GT(WaitingToBeSent(), 0) << "round " << round << ": the run changed nothing worth sending";
    ended = HoldCampaignEntities();
    ASSERT_FALSE(ended.empty());
    EndCampaign();
    EXPECT_EQ(WaitingToBeSent(), 0) << "round " << round << ": the ended game's changes still wait to be sent";
  }
}

// Two games of the sample begun, run and ended in one process with no campaign thread, each
// ended with a message still in the campaign's queue: the first end leaves the run flag set, and
// the second must not wait for a thread that is not there to drain the queue.
TEST_F(EndedCampaignTest, TwoCampaignsEndedWithMessagesQueuedAndNoThreadBothEnd) {
  for (int round = 1; round <= 2; ++round) {
    platform::Srand(5);
    ASSERT_TRUE(StartSampleGame("Save0")) << "round " << round;
    RunHeadlessHours(1.0);
    ASSERT_EQ(TheCampaign.ThreadObject->Queue()->AddMessage(new QueuedCampaignNote), 1);
    ASSERT_TRUE(EndCampaignWithin(std::chrono::seconds(60))) << "ending game " << round << " hangs";
    EXPECT_GT(TheCampaign.ThreadObject->Queue()->Count(), 0) << "round " << round;
  }
}

// Headless, no sender gets its half second of real time, so whatever marking files stays; hours
// of the sample remove hundreds of flights and packages, which must not wait with it.
TEST_F(EndedCampaignTest, OnlyEntitiesInTheDatabaseWaitToBeSent) {
  platform::Srand(5);
  ASSERT_TRUE(StartSampleGame("Save0"));
  RunHeadlessHours(6.0);
  int waiting = 0, gone = 0;
  for (int bucket = 1; bucket < VortanEntity::kBuckets; ++bucket) {
    VuListIterator walk(DirtyBucket(bucket));
    for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
      ++waiting;
      gone += vuDatabase->Find(entity->Id()) == entity ? 0 : 1;
    }
  }
  EXPECT_GT(waiting, 0) << "the run changed nothing worth sending";
  EXPECT_EQ(gone, 0) << "of " << waiting << " entities waiting to be sent, these left the database";
  EndCampaign();
}

}  // namespace

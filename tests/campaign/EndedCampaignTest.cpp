// A campaign loaded, run headless and ended within one process, twice: the ended campaign keeps
// none of its entities alive, so each load starts from what the first end left; and while it runs,
// what waits to be sent is no more than what the database holds. Run as
// tests/campaign/CampaignRun.cpp runs the sample, passes with the game clock stepped 100 ms at
// compression 1024 and the removed entities' nodes freed after each.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SampleCampaign.h"
#include "TempFolder.h"
#include "app/ConfigVars.h"
#include "app/ProgramState.h"
#include "campaign/CampaignLoop.h"
#include "campaign/entities/CampBase.h"
#include "platform/Rand.h"
#include "vortlib/entities/DirtyBuckets.h"
#include "vortlib/entities/TailInsertList.h"
#include "vortlib/joindata/GameClock.h"
#include "vu/base/VuTime.h"
#include "vu/core/VuCollectionManager.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuIterator.h"

namespace {

constexpr int kCompression = 1024;
constexpr double kHours = 3.0;

int WaitingToBeSent() {
  int waiting = 0;
  for (int bucket = 0; bucket < VortanEntity::kBuckets; ++bucket) {
    if (DirtyBucket(bucket) != nullptr) waiting += DirtyBucket(bucket)->Count();
  }
  return waiting;
}

void RunHours(double hours) {
  const auto end = static_cast<CampaignTime>(TheCampaign.CurrentTime.load() + hours * kCampaignHour);
  InitGameTime(TheCampaign.CurrentTime.load());
  g_nMaxSimTimeAcceleration = std::max(kCompression, static_cast<int>(g_nMaxSimTimeAcceleration));
  SetTimeCompression(kCompression);
  Program().menusRunning = true;
  while (TheCampaign.CurrentTime.load() < end) {
    vuxGameTime = vuxGameTime + static_cast<VU_TIME>(100 * kCompression);
    CampaignThreadPass(false);
    vuCollectionManager->GarbageCollect();
  }
  Program().menusRunning = false;
  SetTimeCompression(0);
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

class EndedCampaignTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sample_.Ready()) << sample_.Problem();
    RegisterCampaignAnswers();
    ASSERT_TRUE(LoadCampaignPlanningData());
    session_.Make();
  }

  TempFolder save_;
  CampaignMachineSession session_;  // outlives the sample's campaign, whose game holds it
  SampleCampaign sample_{CALIX_SAMPLE_DATA, save_.Path(), true};
  CampaignMessageQueue queue_;
};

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
    RunHours(kHours);
    ASSERT_GT(WaitingToBeSent(), 0) << "round " << round << ": the run changed nothing worth sending";
    ended = HoldCampaignEntities();
    ASSERT_FALSE(ended.empty());
    EndCampaign();
    EXPECT_EQ(WaitingToBeSent(), 0) << "round " << round << ": the ended game's changes still wait to be sent";
  }
}

// Headless, no sender gets its half second of real time, so whatever marking files stays; hours
// of the sample remove hundreds of flights and packages, which must not wait with it.
TEST_F(EndedCampaignTest, OnlyEntitiesInTheDatabaseWaitToBeSent) {
  platform::Srand(5);
  ASSERT_TRUE(StartSampleGame("Save0"));
  RunHours(6.0);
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

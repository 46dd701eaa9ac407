// A save killed at random points, again and again, leaves the previous saved game or the new one,
// and always one that reads whole.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

#include "CampaignTestFolders.h"
#include "PeerProcess.h"
#include "SaveGenerations.h"

TEST(KilledSaveTest, AKilledSaveLeavesTheOldGameOrTheNewOne) {
  const CampaignFolders folders;
  ASSERT_TRUE(savegen::Save(0));
  std::mt19937 random(22);
  int last = 0;
  for (int kill = 0; kill < 50; ++kill) {
    PeerProcess child(CAMPAIGN_SAVE_CHILD, {folders / "save"});
    ASSERT_TRUE(child.Started());
    ASSERT_TRUE(child.WaitForLine("ready", std::chrono::seconds(10))) << "kill " << kill;
    // The first child saves whole at least once, however slow the machine, so a newer game exists.
    if (kill == 0) {
      ASSERT_TRUE(child.WaitForLine("saved", std::chrono::seconds(30)));
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 25000));
    child.Kill();
    const int generation = savegen::Read();
    ASSERT_GE(generation, last) << "after kill " << kill;
    last = generation;
  }
  EXPECT_GT(last, 0);
}

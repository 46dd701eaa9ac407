// A save killed at random points, again and again, leaves the previous saved game or the new one,
// and always one that reads whole: the archive alone, and a running campaign's whole save.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "CampaignTestFolders.h"
#include "PeerProcess.h"
#include "SaveGenerations.h"
#include "campaign/Campaign.h"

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

// A running campaign's SaveCampaign killed again and again: its archive is the previous save or
// the new one, whole; each history file is one save's whole copy, never newer than the archive
// and at most one behind; and every next child loads the game before it saves again.
TEST(KilledSaveTest, AKilledCampaignSaveLeavesAGameThatLoads) {
  const CampaignFolders folders;
  const std::string save = folders / "save";
  std::filesystem::copy(std::string(CALIX_SAMPLE_DATA) + "/Campaign/Save", save,
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
  std::mt19937 random(23);
  int last = 0;
  for (int kill = 0; kill < 25; ++kill) {
    PeerProcess child(CAMPAIGN_GAME_SAVE_CHILD, {CALIX_SAMPLE_DATA, save});
    ASSERT_TRUE(child.Started());
    ASSERT_TRUE(child.WaitForLine("ready", std::chrono::seconds(30))) << "the game did not load after kill " << kill;
    if (kill == 0) {
      ASSERT_TRUE(child.WaitForLine("saved", std::chrono::seconds(30)));
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 40000));
    child.Kill();

    ASSERT_EQ(TheCampaign.LoadCampaign(4, savegen::kGameName), 1) << "after kill " << kill;
    const int generation = savegen::GameGeneration(TheCampaign.CurrentTime.load());
    TheCampaign.FreeStateData();
    ASSERT_GE(generation, last) << "after kill " << kill;
    for (const char* kind : {"his", "frc"}) {
      const int history = savegen::ReadHistory(save + "/" + savegen::kGameName + "." + kind);
      EXPECT_GE(history, generation - 1) << kind << " after kill " << kill;
      EXPECT_LE(history, generation) << kind << " after kill " << kill;
    }
    last = generation;
  }
  EXPECT_GT(last, 0);
  TheCampaign.Reset();
}

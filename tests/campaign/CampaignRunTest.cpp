// The headless run of the sample campaign: two runs of the same hours, compression and seed end
// in saves whose every entry is the same; another seed ends in another save.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "CampaignTestFolders.h"
#include "PeerProcess.h"
#include "campaign/files/CampArchive.h"
#include "resmgr/CampFile.h"

namespace {

std::map<std::string, std::string> RunEntries(const CampaignFolders& folders, const std::string& run, const char* seed) {
  const std::string folder = folders / run;
  std::filesystem::create_directories(folder);
  PeerProcess child(CAMPAIGN_RUN, {CALIX_SAMPLE_DATA, folder, "6", "1024", seed});
  EXPECT_TRUE(child.Started());
  EXPECT_TRUE(child.WaitForLine("saved", std::chrono::seconds(120))) << run;
  EXPECT_EQ(child.Wait(std::chrono::seconds(60)), 0) << run;
  gFolders.campaignSave = folder;
  std::map<std::string, std::string> entries;
  EXPECT_TRUE(StartReadCampArchive(4, "Run")) << run;
  for (const char* kind : {"cmp", "ver", "obd", "uni", "tea", "pol"}) entries[kind] = ReadCampText("Run", kind);
  EndReadCampArchive();
  return entries;
}

TEST(CampaignRunTest, TwoRunsWithOneSeedEndInTheSameSave) {
  const CampaignFolders folders;
  const auto first = RunEntries(folders, "first", "5");
  const auto second = RunEntries(folders, "second", "5");
  for (const auto& [kind, bytes] : first) {
    EXPECT_NE(bytes, "(none)") << kind;
    EXPECT_TRUE(second.at(kind) == bytes) << "entry " << kind << " differs";
  }
}

TEST(CampaignRunTest, AnotherSeedEndsInAnotherSave) {
  const CampaignFolders folders;
  const auto first = RunEntries(folders, "five", "5");
  const auto other = RunEntries(folders, "six", "6");
  EXPECT_NE(first, other) << "the cycle's draws leave no trace of the seed in the save";
}

}  // namespace

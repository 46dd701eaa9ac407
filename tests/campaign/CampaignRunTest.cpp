// The headless run of the sample campaign: left to itself it plans, flies and moves; two runs of
// the same hours, compression and seed end in saves whose every entry is the same; another seed
// ends in another save.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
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

// The counts a started run prints before "saved", by name ("took off 3" gives "took off").
std::map<std::string, int> ReadSummary(PeerProcess& child, const std::string& run) {
  std::map<std::string, int> counts;
  for (;;) {
    const std::optional<std::string> line = child.ReadLine(std::chrono::seconds(240));
    if (!line.has_value() || line->rfind("saved", 0) == 0) break;
    const size_t space = line->rfind(' ');
    if (space != std::string::npos) counts[line->substr(0, space)] = std::stoi(line->substr(space + 1));
  }
  EXPECT_EQ(child.Wait(std::chrono::seconds(60)), 0) << run;
  return counts;
}

std::unique_ptr<PeerProcess> StartRun(const CampaignFolders& folders, const std::string& run, const char* hours,
                                      const char* seed) {
  const std::string folder = folders / run;
  std::filesystem::create_directories(folder);
  auto child = std::make_unique<PeerProcess>(CAMPAIGN_RUN, std::vector<std::string>{CALIX_SAMPLE_DATA, folder, hours, "1024", seed});
  EXPECT_TRUE(child->Started()) << run;
  return child;
}

std::map<std::string, int> RunSummary(const CampaignFolders& folders, const std::string& run, const char* hours,
                                      const char* seed) {
  const std::unique_ptr<PeerProcess> child = StartRun(folders, run, hours, seed);
  return ReadSummary(*child, run);
}

TEST(CampaignRunTest, LeftToItselfTheSampleCampaignPlansFliesAndMovesItsUnits) {
  const CampaignFolders folders;
  const auto counts = RunSummary(folders, "alone", "6", "5");
  for (const char* name : {"requests", "packages", "flights", "took off", "landed", "units ordered", "units moved"}) {
    ASSERT_TRUE(counts.count(name) == 1) << "no count of " << name;
    EXPECT_GT(counts.at(name), 0) << name;
  }
  EXPECT_LE(counts.at("packages"), counts.at("requests")) << "a package answers a request";
  EXPECT_LE(counts.at("took off"), counts.at("flights"));
  EXPECT_LE(counts.at("landed"), counts.at("took off")) << "only a flight that took off lands";
}

// A day of the sample campaign lives on both sides: each team asks for missions, builds packages
// and flights that take off and land, and orders and moves its ground units, every battalion of
// its brigades among them; for two seeds, two runs each end in the same save, and the seeds in
// different ones.
TEST(CampaignRunTest, ADayOfTheSampleCampaignLivesOnBothSidesTheSameForOneSeed) {
  const CampaignFolders folders;
  // The four runs side by side, each in its own folder.
  const std::vector<std::pair<std::string, const char*>> runs = {{"5a", "5"}, {"5b", "5"}, {"6a", "6"}, {"6b", "6"}};
  std::vector<std::unique_ptr<PeerProcess>> children;
  for (const auto& [name, seed] : runs) children.push_back(StartRun(folders, name, "24", seed));
  std::map<std::string, std::map<std::string, std::string>> saves;
  for (size_t i = 0; i < runs.size(); ++i) {
    const std::string& name = runs[i].first;
    const auto counts = ReadSummary(*children[i], name);
    for (const char* team : {"team 1 ", "team 2 "}) {
      for (const char* what : {"requests", "packages", "flights", "took off", "landed", "units ordered", "units moved"}) {
        const std::string key = std::string(team) + what;
        EXPECT_GT(counts.count(key) == 1 ? counts.at(key) : 0, 0) << key << " in run " << name;
      }
    }
    ASSERT_EQ(counts.count("idle brigade battalions"), 1u) << name;
    EXPECT_EQ(counts.at("idle brigade battalions"), 0) << "battalions of brigades never ordered in run " << name;
    gFolders.campaignSave = folders / name;
    std::map<std::string, std::string>& entries = saves[name];
    EXPECT_TRUE(StartReadCampArchive(4, "Run")) << name;
    for (const char* kind : {"cmp", "ver", "obd", "uni", "tea", "pol"}) entries[kind] = ReadCampText("Run", kind);
    EndReadCampArchive();
  }
  EXPECT_TRUE(saves["5a"] == saves["5b"]) << "seed 5 twice";
  EXPECT_TRUE(saves["6a"] == saves["6b"]) << "seed 6 twice";
  EXPECT_FALSE(saves["5a"] == saves["6a"]) << "two seeds";
}

// Both sides go on flying after the first day: the flights that take off in a run of three days
// outnumber the first day's by far on each side (a squadron whose shot-down flights kept their
// pilots "flying" ran out of pilots within a day and never flew again).
TEST(CampaignRunTest, BothSidesStillFlyOnTheSecondAndThirdDays) {
  const CampaignFolders folders;
  const std::unique_ptr<PeerProcess> day = StartRun(folders, "day", "24", "7");
  const std::unique_ptr<PeerProcess> days = StartRun(folders, "days", "72", "7");
  const auto first = ReadSummary(*day, "day");
  const auto three = ReadSummary(*days, "days");
  for (const char* key : {"team 1 took off", "team 2 took off"}) {
    ASSERT_TRUE(first.count(key) == 1 && three.count(key) == 1) << key;
    EXPECT_GT(first.at(key), 0) << key;
    EXPECT_GT(three.at(key), first.at(key) * 3 / 2) << key << ": " << first.at(key) << " on the first day";
  }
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

// The sample installation's saved games loaded whole and saved again, in a copy of its save folder:
// the campaign "Save0" with its objectives, units and teams, and the scenario "Instant" that instant
// action loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "SampleCampaign.h"
#include "TempFolder.h"
#include "app/NotBuiltYet.h"
#include "campaign/Campaign.h"
#include "campaign/units/Squadron.h"
#include "vu/VuDatabase.h"
#include "vu/VuIterator.h"

namespace {

class SampleSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetNotBuiltYetTrace(true);
    ASSERT_TRUE(sample_.Ready()) << sample_.Problem();
  }
  void TearDown() override { SetNotBuiltYetTrace(false); }

  // Every entry of a saved game, by kind.
  static std::map<std::string, std::vector<uint8_t>> Entries(int kind, const char* name) {
    std::map<std::string, std::vector<uint8_t>> entries;
    EXPECT_TRUE(StartReadCampArchive(kind, name));
    for (const char* k : {"cmp", "ver", "obj", "obd", "uni", "tea", "pol", "wth", "ValidAC"}) {
      FILE* file = OpenCampFile(name, k, "rb");
      if (file == nullptr) continue;
      CloseCampFile(file);
      const CampFileBytes bytes = ReadCampFile(name, k);
      if (bytes) entries[k].assign(bytes.data.get(), bytes.data.get() + bytes.size);
    }
    EndReadCampArchive();
    return entries;
  }

  static int Count(bool (*is)(VuEntity*)) {
    int n = 0;
    VuDatabaseIterator walk;
    for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) n += is(entity) ? 1 : 0;
    return n;
  }

  TempFolder save_;
  SampleCampaign sample_{CALIX_SAMPLE_DATA, save_.Path(), true};
};

bool IsSquadron(VuEntity* entity) { return AsSquadron(entity) != nullptr; }
bool IsObjective(VuEntity* entity) {
  auto* camp = dynamic_cast<CampBaseClass*>(entity);
  return camp != nullptr && camp->IsObjective();
}

TEST_F(SampleSaveTest, TheSampleCampaignLoadsWhole) {
  ASSERT_EQ(TheCampaign.LoadScenarioData(4, "Save0"), 1);
  EXPECT_TRUE(TheCampaign.HasFlags(CampFlag::loaded));
  EXPECT_EQ(TheCampaign.ScenarioName, "Save0");
  EXPECT_EQ(TheCampaign.TheaterName, "Korea");
  EXPECT_EQ(TheCampaign.TheaterSizeX, 128);
  EXPECT_EQ(Count(IsSquadron), 2);
  EXPECT_GT(Count(IsObjective), 10);
  for (int team = 0; team < 4; ++team) EXPECT_NE(GetTeamObject(team), nullptr) << team;
}

TEST_F(SampleSaveTest, SaveLoadAndSaveAgainGiveTheSameEntries) {
  ASSERT_EQ(TheCampaign.LoadScenarioData(4, "Save0"), 1);
  ASSERT_EQ(TheCampaign.SaveCampaign(4, "Save1", 0), 1);
  const auto first = Entries(4, "Save1");
  for (const char* kind : {"cmp", "ver", "obd", "uni", "tea", "pol"}) EXPECT_EQ(first.count(kind), 1u) << kind;
  EXPECT_EQ(first.count("obj"), 0u) << "a normal save leaves the scenario's objectives to the scenario";

  EndCampaign();
  EXPECT_EQ(Count(IsSquadron), 0) << "ended";
  ASSERT_EQ(TheCampaign.LoadScenarioData(4, "Save1"), 1);
  EXPECT_EQ(Count(IsSquadron), 2);
  ASSERT_EQ(TheCampaign.SaveCampaign(4, "Save1", 0), 1);
  const auto second = Entries(4, "Save1");
  ASSERT_EQ(first.size(), second.size());
  for (const auto& [kind, bytes] : first) {
    ASSERT_EQ(second.count(kind), 1u) << kind;
    const std::vector<uint8_t>& other = second.at(kind);
    size_t at = 0;
    while (at < bytes.size() && at < other.size() && bytes[at] == other[at]) ++at;
    EXPECT_TRUE(other == bytes) << "entry " << kind << " differs from byte " << at << " of " << bytes.size() << " / "
                                << other.size();
  }
}

TEST_F(SampleSaveTest, TheInstantScenarioLoadsWithoutACampaignModel) {
  ASSERT_EQ(TheCampaign.LoadScenarioData(1, "Instant"), 1);
  EXPECT_TRUE(TheCampaign.HasFlags(CampFlag::loaded | CampFlag::noCampaignModel));
  EXPECT_TRUE(TheCampaign.HasFlags(CampFlag::noCampaignModel));
  EXPECT_EQ(TheCampaign.ScenarioName, "Instant");
  EXPECT_GT(Count(IsObjective), 10);
  EXPECT_EQ(TheCampaign.SaveCampaign(1, "Instant", 0), 0) << "no campaign to save";
}

TEST_F(SampleSaveTest, AGameOfAnotherTheaterFallsBackAndFails) {
  // The state names a theater whose cells are not installed.
  ASSERT_EQ(TheCampaign.LoadCampaign(4, "Save0"), 1);
  TheCampaign.TheaterName = "Nowhere";
  EXPECT_EQ(TheCampaign.LoadScenarioData(4, "Save0"), 0);
  EXPECT_FALSE(TheCampaign.HasFlags(CampFlag::loaded));
  EXPECT_EQ(Count(IsObjective), 0);
}

}  // namespace

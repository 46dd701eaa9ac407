// The editor's ownership map and team removal on the sample campaign's objectives: the painted
// map gives every objective the owner of its block (and its second owner field), and removing a
// team hands only that team's objectives to the highest team left.
#include <gtest/gtest.h>

#include <vector>

#include "SampleCampaign.h"
#include "TempFolder.h"
#include "campaign/map/MapGrids.h"
#include "campaign/map/TheaterCells.h"
#include "ui/screens/tactical/OwnershipMap.h"
#include "ui/screens/tactical/TacticalScreens.h"
#include "ui/screens/tactical/TeamEditor.h"

namespace {

// Changes land ownership in a loaded sample campaign and reads the result back from its
// objectives. SetUp loads the scenario and collects the objective pointers. Two tests then fill or
// paint TheCampaign.OwnershipGrid and apply it, and the third calls the callback that deletes a
// team. The grid, the team objects and the state behind TacticalScreens() are shared by the whole
// program, so TearDown cleans up the ownership map and resets the screen state.
class OwnershipApplyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sample_.Ready()) << sample_.Problem();
    ASSERT_EQ(TheCampaign.LoadScenarioData(4, "Save0"), 1);
    ForEachObjective([&](CampBaseClass* o) {
      if (auto* objective = dynamic_cast<ObjectiveClass*>(o)) objectives_.push_back(objective);
    });
    // The removal test writes to objectives 0, 1 and 2, so fewer than three would put it out of
    // range.
    ASSERT_GE(objectives_.size(), 3u);
  }
  void TearDown() override {
    CleanupOwnershipMap();
    tactical::TacticalScreens() = tactical::TacticalState{};
  }
  // Slots are visited in ascending order, so front() is the lowest existing team and back() the
  // highest. The tests rely on this order.
  std::vector<int> Teams() const {
    std::vector<int> teams;
    for (int slot = 0; slot < 8; ++slot) {
      if (GetTeamObject(slot) != nullptr) teams.push_back(slot);
    }
    return teams;
  }

  // Must stay above sample_, whose initializer uses save_.Path(): members are built in the order
  // they are declared and destroyed in reverse.
  TempFolder save_;
  SampleCampaign sample_{CALIX_SAMPLE_DATA, save_.Path(), true};
  std::vector<ObjectiveClass*> objectives_;
};

TEST_F(OwnershipApplyTest, ThePaintedMapGivesEveryObjectiveItsBlocksOwner) {
  const std::vector<int> teams = Teams();
  ASSERT_GE(teams.size(), 2u);
  const int team = teams.back();
  BuildGridMap(GridMapKind::ownership, TheCampaign.OwnershipGrid);
  ASSERT_FALSE(TheCampaign.OwnershipGrid.empty());
  // One grid byte holds the owners of two blocks, four bits each, so the team goes into both
  // halves: team 2 gives 0x22.
  const uint8_t nibbles = static_cast<uint8_t>(team | team << 4);
  std::fill(TheCampaign.OwnershipGrid.begin(), TheCampaign.OwnershipGrid.end(), nibbles);
  ApplyOwnershipMap();
  for (const ObjectiveClass* o : objectives_) {
    EXPECT_EQ(o->GetOwner(), team);
    EXPECT_EQ(o->GetHomeOwner(), team);
  }
  // A team slot that does not exist owns nothing: its land goes to no one.
  int missing = 0;
  for (int slot = 1; slot < 8 && missing == 0; ++slot) {
    if (GetTeamObject(slot) == nullptr) missing = slot;
  }
  // The search starts at slot 1, so a value still at 0 means that no free slot was found.
  ASSERT_NE(missing, 0);
  std::fill(TheCampaign.OwnershipGrid.begin(), TheCampaign.OwnershipGrid.end(), static_cast<uint8_t>(missing | missing << 4));
  ApplyOwnershipMap();
  for (const ObjectiveClass* o : objectives_) EXPECT_EQ(o->GetOwner(), 0);
}

TEST_F(OwnershipApplyTest, APendingChangeIsAppliedOnceAndThenForgotten) {
  BuildGridMap(GridMapKind::ownership, TheCampaign.OwnershipGrid);
  const int team = Teams().back();
  ObjectiveClass* first = objectives_.front();
  GridIndex x = 0, y = 0;
  first->GetLocation(&x, &y);
  // Settles anything pending first, so that the owner read next already agrees with the map.
  ApplyPendingOwnership();
  const uint8_t before = first->GetOwner();
  // A brush stroke over the objective's block with another team, then the tab switch's apply.
  tactical::TacticalScreens().paintTeam = static_cast<uint8_t>(team == before ? Teams().front() : team);
  ResetOwnershipCB(tactical::kResetButton, tactical::kRelease, nullptr);
  ASSERT_TRUE(OwnershipDirty());
  tactical::OwnershipBlocks blocks = tactical::OwnershipBlocks::Campaign();
  // The location is in cells and the map in blocks, so both coordinates are divided by the block
  // size.
  blocks.Set(x / kOwnerBlock, y / kOwnerBlock, tactical::TacticalScreens().paintTeam);
  ApplyPendingOwnership();
  EXPECT_FALSE(OwnershipDirty());
  EXPECT_EQ(first->GetOwner(), tactical::TacticalScreens().paintTeam);
}

TEST_F(OwnershipApplyTest, RemovingATeamHandsOnlyItsOwnObjectivesToTheHighestTeam) {
  const std::vector<int> teams = Teams();
  ASSERT_GE(teams.size(), 3u);
  // With teams 0, 1, 4 and 6, the removed team is 4, the highest 6 and the kept one 1.
  const int removed = teams[teams.size() - 2], highest = teams.back(), kept = teams[1];
  ASSERT_NE(kept, removed);
  for (const int slot : teams) GetTeamObject(slot)->SetFlags(tactical::kTeamActive);
  objectives_[0]->SetOwner(static_cast<uint8_t>(removed));
  objectives_[1]->SetOwner(static_cast<uint8_t>(kept));
  objectives_[2]->SetOwner(static_cast<uint8_t>(removed));
  tactical::TacticalScreens().currentTeam = static_cast<uint8_t>(removed);
  DeleteTeamCB(30218, tactical::kRelease, nullptr);
  EXPECT_EQ(GetTeamObject(removed), nullptr);
  EXPECT_EQ(objectives_[0]->GetOwner(), highest);
  EXPECT_EQ(objectives_[0]->GetHomeOwner(), highest);
  EXPECT_EQ(objectives_[2]->GetOwner(), highest);
  EXPECT_EQ(objectives_[1]->GetOwner(), kept) << "another team's objective stays its own";
  EXPECT_NE(tactical::TacticalScreens().currentTeam, removed);
  // Removing the current team must move the selection to a slot that still has a team.
  EXPECT_NE(GetTeamObject(tactical::TacticalScreens().currentTeam), nullptr);
}

}  // namespace

/*
 * Checks how priority sliders, the table of primary objectives and the OK button turn slider
 * positions into stored priorities. The first tests cover pure conversions: position to value and
 * back, the average shown for several priorities, and a priority's colour. The table tests load
 * objective records with Fill, pick one with Select, change it from a slider value and write it
 * back with ApplyTo, in that order. The last group runs AcceptPriorities over a window built in
 * code and reads the outcome from the global teams and objective records.
 */
#include "ui/screens/campaign/PrioritiesWindow.h"

#include <gtest/gtest.h>

#include <vector>

#include "campaign/planning/PrimaryObjectiveData.h"
#include "campaign/teams/Team.h"
#include "ui/resources/ColorTables.h"
#include "ui/screens/campaign/PrimaryObjectivePriorityTable.h"

namespace {

TEST(PrioritySliders, ConvertBetweenValueAndPosition) {
  struct Case {
    int32_t position, min, max, steps;
    int value;
  };
  // Minimum gives 0, maximum the step count, no steps count as one.
  for (const Case& c : {Case{10, 10, 110, 100, 0}, Case{110, 10, 110, 100, 100}, Case{60, 10, 110, 100, 50},
                        Case{0, 0, 40, 0, 0}, Case{40, 0, 40, 0, 1}, Case{5, 5, 5, 10, 0}}) {
    // The value is the share of the track times the steps: (60 - 10) x 100 / (110 - 10) = 50. The
    // last case has a track of no length, which must give 0 instead of a division by zero.
    EXPECT_EQ(SliderValueAt(c.position, c.min, c.max, c.steps), c.value) << c.position << " " << c.steps;
  }
  EXPECT_EQ(SliderPositionFor(100, 10, 110, 100), 110);
  EXPECT_EQ(SliderPositionFor(1, 0, 40, 0), 40);
  EXPECT_EQ(SliderPositionFor(25, 0, 200, 100), 50);
  EXPECT_EQ(GetSliderValue(nullptr), 0);
}

TEST(PrioritySliders, ASliderOverSeveralPrioritiesShowsTheirAverage) {
  TeamData team;
  team.objectiveTypePriority[7] = 10;
  team.objectiveTypePriority[11] = 20;
  team.objectiveTypePriority[17] = 30;
  team.objectiveTypePriority[20] = 40;
  team.objectiveTypePriority[25] = 51;
  team.unitTypePriority[5] = 3;
  team.unitTypePriority[6] = 4;
  team.missionPriority[10] = 77;
  const auto& targets = TargetPrioritySliders();
  ASSERT_EQ(targets.size(), 15u);
  EXPECT_EQ(CoverAverage(team, targets[8]), 30);  // 6331: (10 + 20 + 30 + 40 + 51) / 5
  EXPECT_EQ(CoverAverage(team, targets[13]), 3);  // 6336: (3 + 4) / 2
  EXPECT_EQ(CoverAverage(team, targets[0]), 77);  // 6323: mission 10
  EXPECT_EQ(MissionPrioritySliders().size(), 8u);
  EXPECT_EQ(MissionPrioritySliders()[6].indices, (std::vector<int>{1, 2, 3, 4, 5, 6, 9}));
}

TEST(PriorityColours, RunFromWhiteToRed) {
  UI_SetScreenMasks(0xF800, 0x07E0, 0x001F);
  UI_BuildColorTables();
  BuildPriorityColourRamp();
  EXPECT_EQ(PriorityColour(0), UI_RGBTo16(0xFFFFFF));
  EXPECT_EQ(PriorityColour(100), 0xF800);  // pure red in 5-6-5
  // Red stays full in the low byte while the other two channels fall as the priority rises.
  // Priorities outside 0 to 100 take the colour of the nearer end.
  EXPECT_EQ(PriorityColour(50), UI_RGBTo16(0x7F7FFF));  // 255 x 50 / 100 = 127
  EXPECT_EQ(PriorityColour(33), UI_RGBTo16(0xAAAAFF));  // 255 x 67 / 100 = 170
  EXPECT_EQ(PriorityColour(-5), PriorityColour(0));
  EXPECT_EQ(PriorityColour(150), PriorityColour(100));
}

class ObjectiveTable : public ::testing::Test {
 protected:
  void SetUp() override {
    records.resize(3);
    // Objectives 1, 2 and 3 get the default priorities 10, 20 and 30. The records are sized before
    // this loop because a later resize could move them and leave the pointers dangling.
    for (size_t i = 0; i < records.size(); ++i) {
      records[i].groundPriority.fill(static_cast<int16_t>(10 * (i + 1)));
      pointers.push_back(&records[i]);
    }
  }
  std::vector<PrimaryObjectiveData> records;
  std::vector<PrimaryObjectiveData*> pointers;
  PrimaryObjectivePriorityTable table;
  uint16_t palette[50] = {};
};

TEST_F(ObjectiveTable, WithoutPlayerPrioritiesTheDefaultsShow) {
  // Fill returns true when it loaded the defaults. Objectives count from 1, so At(2, 2) is
  // records[1], whose default is 20, and its colour goes to palette[2].
  EXPECT_TRUE(table.Fill(pointers, 2, palette, false));
  EXPECT_EQ(table.At(2, 2).priority, 20);
  EXPECT_EQ(palette[2], PriorityColour(20));
  records[1].playerPriority[5] = 70;
  EXPECT_FALSE(table.Fill(pointers, 5, palette, false));
  EXPECT_EQ(table.At(2, 5).priority, 70);
  EXPECT_EQ(palette[2], PriorityColour(70));
  EXPECT_TRUE(table.Fill(pointers, 5, palette, true));
  EXPECT_EQ(table.At(2, 5).priority, 20);
  records[1].playerPriority[5] = -1;
  // With the player priority back at -1, meaning none, the flag on a single record is enough for
  // Fill to report player priorities.
  records[0].poFlags = PrimaryObjectivePriorityTable::kPlayerSet;
  EXPECT_FALSE(table.Fill(pointers, 5, palette, false));
}

TEST_F(ObjectiveTable, SelectingBeyondTheTableChangesNothing) {
  table.Fill(pointers, 1, palette, false);
  int value = -1;
  EXPECT_TRUE(table.Select(3, 1, palette, &value));
  // The slider runs opposite to the priority: objective 3 has 30, so its slider value is 100 - 30
  // = 70.
  EXPECT_EQ(value, 70);
  // Refused are objective 50, team 8, objective 0 and team -1. A refusal must leave both the
  // caller's value and the earlier selection as they were.
  for (const auto& [n, team] : {std::pair{50, 1}, std::pair{3, 8}, std::pair{0, 1}, std::pair{2, -1}}) {
    value = -1;
    EXPECT_FALSE(table.Select(n, team, palette, &value));
    EXPECT_EQ(value, -1);
    EXPECT_EQ(table.selected(), 3);
  }
}

TEST_F(ObjectiveTable, TheSelectionBlinksEveryFourthTickAndComesBackWhenLeft) {
  table.Fill(pointers, 1, palette, false);
  int32_t ticks = 0;
  EXPECT_FALSE(table.BlinkTick(ticks, 1, palette));  // nothing selected
  table.Select(2, 1, palette, nullptr);
  int redraws = 0;
  // The caller holds the tick count between calls. Four calls give one redraw, which blanks the
  // colour of objective 2 and leaves blink() negative for the dark phase.
  for (int i = 0; i < 4; ++i) redraws += table.BlinkTick(ticks, 1, palette) ? 1 : 0;
  EXPECT_EQ(redraws, 1);
  EXPECT_EQ(palette[2], 0);
  EXPECT_LT(table.blink(), 0);
  // Moving the selection during the dark phase has to put the old objective's colour back, or its
  // palette entry would stay 0.
  table.Select(1, 1, palette, nullptr);
  EXPECT_EQ(palette[2], PriorityColour(20));
}

TEST_F(ObjectiveTable, TheSliderAtItsMaximumGivesOneHundredLessTheSteps) {
  table.Fill(pointers, 1, palette, false);
  table.Select(1, 1, palette, nullptr);
  const int steps = 80;
  // Full travel gives the value 80, so the stored priority is 100 - 80 = 20 in place of the
  // default 10.
  table.SetSelectedFromSlider(1, SliderValueAt(200, 0, 200, steps));
  EXPECT_EQ(table.At(1, 1).priority, 100 - steps);
  EXPECT_EQ(table.At(1, 1).changed, 1);
  table.ApplyTo(pointers, 1);
  EXPECT_EQ(records[0].playerPriority[1], 20);
  // This objective was not edited: its 20 is the default that Fill loaded, which ApplyTo writes
  // out as well. Team 2 was not applied and so keeps -1 below.
  EXPECT_EQ(records[1].playerPriority[1], 20);
  EXPECT_NE(records[0].poFlags & PrimaryObjectivePriorityTable::kPlayerSet, 0);
  EXPECT_EQ(table.At(1, 1).changed, 0);
  EXPECT_EQ(records[0].playerPriority[2], -1);
}

TEST_F(ObjectiveTable, ObjectivesBeyondFortyNineAreLeftOut) {
  records.resize(60);
  pointers.clear();
  for (auto& r : records) {
    r.groundPriority.fill(33);
    pointers.push_back(&r);
  }
  uint16_t wide[50] = {};
  table.Fill(pointers, 0, wide, false);
  EXPECT_EQ(table.At(49, 0).priority, 33);
  // Marks each record with its index after the Fill, so that a write by ApplyTo shows as 33 and an
  // untouched record keeps its index.
  for (int i = 0; i < 60; ++i) records[static_cast<size_t>(i)].playerPriority[0] = static_cast<int16_t>(i);
  table.ApplyTo(pointers, 0);
  EXPECT_EQ(records[48].playerPriority[0], 33);
  EXPECT_EQ(records[49].playerPriority[0], 49);  // objective 50 untouched
}

}  // namespace

#include "CampaignWorld.h"
#include "PlayerSession.h"
#include "campaign/teams/PrioritySets.h"
#include "ui/controls/C_Slider.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/toolkit/C_Button.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"
#include "vortlib/entities/VortanSessionEntity.h"

namespace {

// Window 6321 made in code over the campaign world's teams 0..3; the player flies for country 1.
class PrioritiesAccept : public CampaignWorldTest {
 protected:
  void SetUp() override {
    CampaignWorldTest::SetUp();
    gMainHandler = &handler_;
    window_.Setup(6321, 0, 800, 600);
    for (const int32_t id : {6354, 6509}) {
      auto* toggle = new C_Button();
      toggle->Setup(id, C_TYPE_TOGGLE, 0, 0);
      window_.AddControl(toggle);
    }
    auto* slider = new C_Slider();
    slider->Setup(6331, C_TYPE_HORIZONTAL);
    slider->SetSteps(1);
    window_.AddControl(slider);
    EXPECT_EQ(handler_.AddWindow(&window_, 0), 1);
    // The test player's session stands in as the local one to supply country 1. The reference
    // taken here is held until TearDown has put the old session back.
    savedLocal_ = vuLocalSessionEntity;
    player_ = new TestPlayerSession(vuLocalSession);
    VuReferenceEntity(player_);
    player_->SetCountry(1);
    vuLocalSessionEntity = player_;
    PrioritySet defaults;
    defaults.objectiveTypes[7] = 44;
    defaults.missions[10] = 42;
    SetPrioritySet(kTeamStartPrioritySet, defaults);
    for (int t = 0; t < 4; ++t) ASSERT_NE(TeamInfo[static_cast<size_t>(t)], nullptr);
    // Team 2 starts away from the default of 42, so a reset team and an untouched one can be told
    // apart.
    TeamInfo[2]->SetMissionPriority(10, 90);
    record_.playerPriority[1] = 50;
    record_.poFlags = PrimaryObjectivePriorityTable::kPlayerSet;
    PrimaryObjectiveRecords().push_back(record_);
  }
  void TearDown() override {
    vuLocalSessionEntity = savedLocal_;
    VuDeReferenceEntity(player_);
    PrimaryObjectiveRecords().clear();
    SetPrioritySet(kTeamStartPrioritySet, PrioritySet());
    handler_.RemoveWindow(&window_);
    window_.Cleanup();
    gMainHandler = nullptr;
    CampaignWorldTest::TearDown();
  }
  C_Base* Control(int32_t id) { return window_.FindControl(id); }

  C_Handler handler_;
  C_Window window_;
  PrimaryObjectiveData record_;
  TestPlayerSession* player_ = nullptr;
  VuSessionEntity* savedLocal_ = nullptr;
};

TEST_F(PrioritiesAccept, OkWithTheDefaultsCheckedResetsEveryTeam) {
  Control(6354)->SetState(1);
  // The slider is moved too, to show that the checked defaults win: type 7 ends at 44, not 1.
  SetSliderValue(1, dynamic_cast<C_Slider*>(Control(6331)));
  AcceptPriorities(16027, C_TYPE_LMOUSEUP, nullptr);
  for (int t = 0; t < 4; ++t) {
    EXPECT_EQ(TeamInfo[static_cast<size_t>(t)]->Data().missionPriority[10], 42) << t;
    EXPECT_EQ(TeamInfo[static_cast<size_t>(t)]->Data().objectiveTypePriority[7], 44) << t;
  }
  const PrimaryObjectiveData& record = PrimaryObjectiveRecords().front();
  for (const int16_t p : record.playerPriority) EXPECT_EQ(p, -1);
  EXPECT_EQ(record.poFlags & PrimaryObjectivePriorityTable::kPlayerSet, 0);
}

TEST_F(PrioritiesAccept, OkWithoutTheDefaultsWritesTheSliderIntoEachPriorityItCovers) {
  Control(6354)->SetState(0);
  Control(6509)->SetState(0);
  SetSliderValue(1, dynamic_cast<C_Slider*>(Control(6331)));
  AcceptPriorities(16027, C_TYPE_LMOUSEUP, nullptr);
  // Each covered type gets the slider's value itself, neither divided among the five nor taken
  // from 100 as in the objective table.
  for (const int type : {7, 11, 17, 20, 25}) EXPECT_EQ(TeamInfo[1]->Data().objectiveTypePriority[static_cast<size_t>(type)], 1) << type;
  EXPECT_EQ(TeamInfo[2]->Data().missionPriority[10], 90);  // another team keeps its own
  EXPECT_EQ(TeamInfo[1]->Data().automaticPlanning, 0u);
}

}  // namespace

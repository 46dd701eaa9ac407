// The campaign difficulty arithmetic: the level of the six settings, the presets, the lists'
// values, the sliders at their ends, the size setting's slot count held to its table, and the
// player options' word order.
#include "ui/screens/data/CampaignDifficulty.h"

#include <gtest/gtest.h>

#include "app/PlayerOptions.h"

namespace {

TEST(CampaignDifficulty, TheLevelFollowsSkillsUpAndSizesDown) {
  const struct {
    uint8_t air, ground, s1, s2, s3, s4, level;
  } cases[] = {{2, 2, 2, 2, 2, 2, 2}, {4, 4, 0, 0, 0, 0, 4}, {0, 0, 4, 4, 4, 4, 0}, {3, 3, 1, 1, 1, 1, 3},
               {1, 1, 3, 3, 3, 3, 1}, {4, 0, 2, 2, 2, 2, 2}, {4, 4, 4, 0, 0, 0, 3}};
  for (const auto& c : cases) {
    DifficultySettings s;
    s.airSkill = c.air;
    s.groundSkill = c.ground;
    s.sizes = {c.s1, c.s2, c.s3, c.s4};
    EXPECT_EQ(ComputeDifficultyLevel(s), c.level) << int(c.air) << int(c.ground) << int(c.s1);
  }
}

// Outside a new campaign the sizes keep the 2 that a fresh DifficultySettings holds, yet the level
// is still worked out again: skills 4 with sizes 2 give 16 / 6, cut to 2. The unknown item 12345
// acts like 40332.
TEST(CampaignDifficulty, PresetsSetSkillsAndInANewCampaignSizes) {
  const struct {
    int32_t item;
    bool newCampaign;
    uint8_t skill, size, level;
  } cases[] = {{40328, true, 4, 0, 4},  {40329, true, 3, 1, 3},  {40330, true, 2, 2, 2}, {40331, true, 1, 3, 1},
               {40332, true, 0, 4, 0},  {12345, true, 0, 4, 0},  {40328, false, 4, 2, 2}, {40332, false, 0, 2, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.item) + (c.newCampaign ? " new" : " saved"));
    DifficultySettings s;
    ApplyDifficultyPreset(s, c.item, c.newCampaign);
    EXPECT_EQ(s.airSkill, c.skill);
    EXPECT_EQ(s.groundSkill, c.skill);
    for (const uint8_t size : s.sizes) EXPECT_EQ(size, c.size);
    EXPECT_EQ(s.level, c.level);
  }
  for (int value = 0; value <= 4; ++value) EXPECT_EQ(DifficultyItemValue(DifficultyItemOf(value)), value);
  EXPECT_EQ(DifficultyItemOf(7), 40332);
}

// The value is cut down, not rounded: 99 in 0..100 is 3.96 and gives 3, so 4 needs the very end.
// Positions outside the range are held to it, and an empty range gives 0 even at its maximum.
TEST(CampaignDifficulty, SlidersGiveFourAtTheirMaximumAndZeroForAnEmptyRange) {
  const struct {
    int32_t position, minimum, maximum;
    int value;
  } cases[] = {{100, 0, 100, 4}, {99, 0, 100, 3}, {0, 0, 100, 0}, {50, 0, 100, 2}, {30, 10, 30, 4},
               {29, 10, 30, 3},  {10, 10, 10, 0}, {5, 10, 10, 0}, {140, 0, 100, 4}, {-5, 0, 100, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(SliderSettingValue(c.position, c.minimum, c.maximum), c.value) << c.position << " in " << c.minimum << ".." << c.maximum;
  }
  // Because the value is cut down, a position even one step short of its mark would come back one
  // lower.
  for (int value = 0; value <= 4; ++value) EXPECT_EQ(SliderSettingValue(SliderPositionOf(value, 0, 200), 0, 200), value);
}

TEST(CampaignDifficulty, TheSizeSettingsSlotCountIsHeldToItsTable) {
  const struct {
    int setting, slots;
  } cases[] = {{0, 8}, {1, 12}, {2, 12}, {3, 16}, {4, 16}, {5, 16}, {200, 16}, {-1, 8}};
  for (const auto& c : cases) EXPECT_EQ(UnitSlotCount(c.setting), c.slots) << c.setting;
}

TEST(CampaignDifficulty, ThePlayerOptionsKeepSize3Size1Size2Size4AirGround) {
  PlayerOptionsClass options;
  for (int i = 0; i < 6; ++i) options.CampaignLevels[i] = i % 5;  // 0 1 2 3 4 0
  options.CampaignLevels[0] = 9;                                  // out of range: held to 4
  // Word 0 feeds sizes[2], so its 9 shows up there as 4, while words 1, 2 and 3 feed sizes[0], [1]
  // and [3].
  const DifficultySettings s = DifficultyFromOptions(options);
  EXPECT_EQ(s.sizes[0], 1);
  EXPECT_EQ(s.sizes[1], 2);
  EXPECT_EQ(s.sizes[2], 4);
  EXPECT_EQ(s.sizes[3], 3);
  EXPECT_EQ(s.airSkill, 4);
  EXPECT_EQ(s.groundSkill, 0);
  DifficultySettings edited;
  edited.airSkill = 1;
  edited.groundSkill = 3;
  edited.sizes = {0, 1, 2, 4};
  PlayerOptionsClass out;
  // 7 lies outside the settings' 0 to 4, so a word still holding it was not written.
  for (int32_t& word : out.CampaignLevels) word = 7;
  DifficultyIntoOptions(edited, out, false);
  EXPECT_EQ(out.CampaignLevels[0], 7);
  EXPECT_EQ(out.CampaignLevels[4], 1);
  EXPECT_EQ(out.CampaignLevels[5], 3);
  DifficultyIntoOptions(edited, out, true);
  EXPECT_EQ((std::vector<int32_t>(out.CampaignLevels, out.CampaignLevels + 6)), (std::vector<int32_t>{2, 0, 1, 4, 1, 3}));
}

}  // namespace

#pragma once
// The campaign's six difficulty settings as the campaign select screen's difficulty window edits
// them: the air and ground skills and four size settings, each 0 to 4, and the overall level
// derived from them. The player options keep them as six 32-bit words in the order size 3, size 1,
// size 2, size 4, air skill, ground skill. The window's lists hold five items whose IDs stand for
// values (40328 = 4, 40329 = 3, 40330 = 2, 40331 = 1, 40332 = 0); its sliders map their range onto
// 0..4. Everything here is arithmetic on values: cheap, no state.
#include <array>
#include <cstdint>

class PlayerOptionsClass;

struct DifficultySettings {
  uint8_t level = 2;
  uint8_t airSkill = 2, groundSkill = 2;
  std::array<uint8_t, 4> sizes{2, 2, 2, 2};  // size settings 1 to 4
};

// ((air + ground - the four sizes + 16) as a byte) / 6: all at 2 give 2, skills 4 and sizes 0 give
// 4, skills 0 and sizes 4 give 0.
uint8_t ComputeDifficultyLevel(const DifficultySettings& settings);
// The value a list item stands for (0 for any other ID), and the item of a value (40332 for any
// value outside 1..4).
uint8_t DifficultyItemValue(int32_t itemID);
int32_t DifficultyItemOf(int value);
// A preset item: level and skills take its skill value; in a new campaign (mode 0) the sizes take
// its size value too. The level is then computed again.
void ApplyDifficultyPreset(DifficultySettings& settings, int32_t itemID, bool newCampaign);
// A slider's value for its knob position: 0..4 over its range; 0 for a range that is empty.
int SliderSettingValue(int32_t position, int32_t minimum, int32_t maximum);
// The knob position that shows a value.
int32_t SliderPositionOf(int value, int32_t minimum, int32_t maximum);
// The roster slots a size setting counts ({8, 12, 12, 16, 16}); a setting outside 0..4 is held to
// the nearest end.
int UnitSlotCount(int sizeSetting);
// The settings from and into the player options' six words (the level computed, not stored).
DifficultySettings DifficultyFromOptions(const PlayerOptionsClass& options);
void DifficultyIntoOptions(const DifficultySettings& settings, PlayerOptionsClass& options, bool sizesToo);

/*
 * Converts the difficulty window's list items and slider positions to settings of 0 to 4 and back,
 * and carries the settings to and from the option words. The functions share no state beyond
 * constant tables. Values from sliders and options pass through one clamp, which also keeps table
 * lookups in bounds. The level is worked out from the skills and sizes, so it has to be computed
 * after they change.
 */
#include "ui/screens/data/CampaignDifficulty.h"

#include <algorithm>

#include "app/PlayerOptions.h"

namespace {

constexpr int32_t kItemFour = 40328, kItemThree = 40329, kItemTwo = 40330, kItemOne = 40331, kItemZero = 40332;
constexpr int kSlotCounts[] = {8, 12, 12, 16, 16};
// The option words' order: size 3, size 1, size 2, size 4, air skill, ground skill.
constexpr int kSizeWord[] = {1, 2, 0, 3};
constexpr int kAirWord = 4, kGroundWord = 5;

// Clamps before narrowing: a stored 256 becomes 4, where a bare cast to a byte would give 0.
uint8_t Setting(int32_t value) { return static_cast<uint8_t>(std::clamp<int32_t>(value, 0, 4)); }

}  // namespace

uint8_t ComputeDifficultyLevel(const DifficultySettings& s) {
  // The 16 offsets the largest total of the sizes, so with settings of 0 to 4 the sum stays within
  // 0 to 24 and cannot wrap as a byte. Skills 4 with sizes 2 give 8 - 8 + 16 = 16, level 2.
  const auto sum = static_cast<uint8_t>(s.airSkill + s.groundSkill - s.sizes[0] - s.sizes[1] - s.sizes[2] - s.sizes[3] + 16);
  return static_cast<uint8_t>(sum / 6);
}

uint8_t DifficultyItemValue(int32_t itemID) {
  switch (itemID) {
    case kItemFour: return 4;
    case kItemThree: return 3;
    case kItemTwo: return 2;
    case kItemOne: return 1;
    default: return 0;
  }
}

int32_t DifficultyItemOf(int value) {
  switch (value) {
    case 1: return kItemOne;
    case 2: return kItemTwo;
    case 3: return kItemThree;
    case 4: return kItemFour;
    default: return kItemZero;
  }
}

void ApplyDifficultyPreset(DifficultySettings& settings, int32_t itemID, bool newCampaign) {
  const uint8_t skill = DifficultyItemValue(itemID);
  const auto size = static_cast<uint8_t>(4 - skill);
  settings.level = settings.airSkill = settings.groundSkill = skill;
  if (newCampaign) settings.sizes.fill(size);
  // Needed because a running campaign keeps its sizes: item 40328 with sizes at 2 ends at level 2,
  // not 4.
  settings.level = ComputeDifficultyLevel(settings);
}

int SliderSettingValue(int32_t position, int32_t minimum, int32_t maximum) {
  if (maximum <= minimum) return 0;
  // The division truncates, so over 0 to 100 position 49 gives 1 and 50 gives 2; only the far end
  // gives 4.
  return Setting(((position - minimum) * 4) / (maximum - minimum));
}

int32_t SliderPositionOf(int value, int32_t minimum, int32_t maximum) {
  return minimum + (maximum - minimum) * Setting(value) / 4;
}

int UnitSlotCount(int sizeSetting) { return kSlotCounts[Setting(sizeSetting)]; }

DifficultySettings DifficultyFromOptions(const PlayerOptionsClass& options) {
  DifficultySettings settings;
  for (size_t i = 0; i < settings.sizes.size(); ++i) settings.sizes[i] = Setting(options.CampaignLevels[kSizeWord[i]]);
  settings.airSkill = Setting(options.CampaignLevels[kAirWord]);
  settings.groundSkill = Setting(options.CampaignLevels[kGroundWord]);
  settings.level = ComputeDifficultyLevel(settings);
  return settings;
}

void DifficultyIntoOptions(const DifficultySettings& settings, PlayerOptionsClass& options, bool sizesToo) {
  options.CampaignLevels[kAirWord] = settings.airSkill;
  options.CampaignLevels[kGroundWord] = settings.groundSkill;
  if (!sizesToo) return;
  for (size_t i = 0; i < settings.sizes.size(); ++i) options.CampaignLevels[kSizeWord[i]] = settings.sizes[i];
}

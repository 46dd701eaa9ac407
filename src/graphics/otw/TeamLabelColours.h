#pragma once
// The label colours of the teams' colour indices (0xAABBGGRR as the labels draw them).
#include <cstdint>

inline constexpr uint32_t kTeamLabelColours[] = {0xff00ff00u, 0xffff0000u, 0xff0000ffu, 0xff00ffffu,
                                                 0xffff00ffu, 0xffffff00u, 0xff0080ffu, 0xffffffffu};

// White for an index beyond the table.
constexpr uint32_t TeamLabelColour(int index) {
  constexpr int count = sizeof kTeamLabelColours / sizeof kTeamLabelColours[0];
  return index >= 0 && index < count ? kTeamLabelColours[index] : 0xffffffffu;
}

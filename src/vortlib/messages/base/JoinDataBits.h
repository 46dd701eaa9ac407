#pragma once
// The parts of the campaign a joining machine asks for and receives, one bit each (the join data
// messages, vortlib/joindata/JoinDataMessages.h); the messages that carry a part post its bit.
#include <cstdint>

// The data bits: what a joining machine still needs and what a request asks for; and the two
// refusals a host sends back in their place.
namespace JoinData {
enum : uint32_t {
  entities = 0x00100000,
  weather = 0x00200000,
  persistent = 0x00400000,
  objectives = 0x00800000,
  preload = 0x01000000,
  teams = 0x02000000,
  units = 0x04000000,
  victoryConditions = 0x08000000,
  priorities = 0x10000000,
  voices = 0x20000000,
  all = 0x3FF00000,
  // The rest of an instant action or dogfight join, and of a campaign or engagement join.
  restOfQuickJoin = 0x04E00000,
  restOfCampaignJoin = 0x3EE00000,
  gameFull = 0x00010000,
  matchPlay = 0x00020000,
};
}  // namespace JoinData

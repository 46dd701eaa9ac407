#pragma once
// The types of game a game entity can be.
namespace GameType {
enum : int { none = 0, instantAction = 1, dogfight = 2, tacticalEngagement = 3, campaign = 4 };
}

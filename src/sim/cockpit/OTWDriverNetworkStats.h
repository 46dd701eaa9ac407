#pragma once
// The network statistics among the display's debug lines: how long the entity library's update
// and the campaign thread's pass took, every processed-message counter of the game and of the
// entity library by name, the busiest sender, each session of the game with its bandwidth, and
// the traffic rates of the communications layer.
#include <string>
#include <vector>

// The lines as they stand now; shown while the game is online.
std::vector<std::string> NetworkStatisticsLines();

#pragma once
#include <cmath>

class Installation;

// The cell grid's layout, x east and y north, which the terrain follows (SampleTerrain.h).
inline constexpr int kSampleCellCount = 128;
inline constexpr int kSampleCoast = 6;   // sea west of this column
inline constexpr int kSampleRoadY = 64;  // the east-west road (the bridge over the river) and, a row north, the railway
inline constexpr int kSampleRoadX = 90;  // the north-south road
// The hills rise towards this cell, the mountains around it.
inline constexpr int kSampleHillX = 110, kSampleHillY = 110;
// The river's column at row y: it winds around column 40; its cells are the column and the one
// either side.
inline int SampleRiverX(int y) { return 40 + static_cast<int>(std::lround(6.0 * std::sin(y / 11.0))); }

// The sample theater's cell grid "Campaign\Save\Vortan4.thr": 128 x 128 cells of varied cover and
// relief, a coast to the west, a river from north to south, an east-west road that crosses it on
// a bridge, a north-south road meeting it, and a railway beside the east-west road.
void WriteSampleCells(const Installation& data);

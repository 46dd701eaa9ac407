#pragma once
// The sample theater's terrain, in terrdata\korea\terrain\: Theater.map, Theater.MEA and the block
// files Theater.o0 to .o4 and .l0 to .l4.
//
// 32 x 32 blocks of 820-foot posts at level 0 (512 x 512 posts, 419,840 feet a side), levels 0 to
// 4, near textures up to level 2 (one tile per level-2 post: a campaign cell), far textures at
// levels 3 and 4. The heights follow the sample cells (SampleCells.h; a cell's column is the
// terrain's y, its row the terrain's x): sea at 0 feet west of column 6 and a beach rising from
// it; land rising gently to the east; a valley round the river near column 40 down to the river
// at 30 feet, crossed by the road's bridge at row 64; hills rising towards cell (110, 110) to
// about 5,000 feet; and a flat at 200 feet round the airbase cell (20, 58), whose runway of three
// tiles runs 9,840 feet north to south along column 20. One MEA cell per campaign cell: its
// highest post plus 1,000 feet.
class Installation;

inline constexpr float kSampleFeetPerPost = 820.0f;
inline constexpr int kSampleLevelCount = 5;
inline constexpr int kSampleLevel0Blocks = 32;
inline constexpr int kSampleAirbaseX = 20, kSampleAirbaseY = 58;  // the airbase's cell
inline constexpr float kSampleAirbaseHeight = 200.0f;

void WriteSampleTerrain(const Installation& data);

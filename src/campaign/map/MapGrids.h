#pragma once
// The campaign's coarse grids over the theater. The ownership grid holds the team of each block of
// 6 x 6 cells in 4 bits (block k = by x W6 + bx in byte k / 2, low nibble for even k; 15: no
// objective near; 0: sea or unset). The two threat grids hold one byte per 6 x 6 block: the lower-
// and upper-band levels (0..3, 2 bits each) of the air defences (kind 2) or radars (kind 3) of
// teams that do not engage the local team in the low four bits, of those that do in the high four.
// The primary-area grids index the primary objectives by 4 x 4 blocks for the map screens (kind 4
// read from a file, kind 5 computed, rows from the top).
//
// Every look-up goes through GetMapGridNibble, which checks the cell against the theater and the
// grid's size, so a cell outside reads 0.
//
// Threads: the grids are replaced under "campCritical"; readers do not lock and check the size.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "vortlib/entities/GridCell.h"

class CampaignCore;

inline constexpr int kOwnerBlock = 6;
inline constexpr int kPrimaryBlock = 4;
inline constexpr int kNoOwner = 15;

namespace GridMapKind {
enum : int { ownership = 1, airDefence = 2, radar = 3, primaryFile = 4, primaryComputed = 5 };
}

// The bytes a grid of the kind takes for the current theater.
size_t GridMapBytes(int kind);
// The 4-bit value of the cell's 6 x 6 block in a nibble grid; 0 outside the theater or the grid.
int GetMapGridNibble(const std::vector<uint8_t>& grid, GridIndex x, GridIndex y);
// Whether the team is allied with the owner of the cell.
bool IsCellFriendly(GridIndex x, GridIndex y, int team);
// The team of the local session, 0 when beyond the teams.
int LocalGridTeam();
// Sizes the grid for the kind (under "campCritical" when the size changes), clears it and fills it.
void BuildGridMap(int kind, std::vector<uint8_t>& grid);
// Sets the ownership of the blocks whose origin lies within 20 cells of (x, y) into the grid
// (modes other than 2 and 3); the grid's other blocks are kept.
std::vector<uint8_t>& FillOwnershipWindow(int mode, std::vector<uint8_t>& grid, GridIndex x, GridIndex y);
// Reads the primary-area grid (kind 4) from the "pak" file of the name; false when it is missing
// or short.
bool ReadPrimaryAreaGrid(const char* name, std::vector<uint8_t>& grid);
// The campaign object's grid of the kind (CampaignClass::RebuildGridMap): an air-defence or radar
// threat grid, else the ownership grid, after which the map screen is redrawn.
void RebuildCampaignGridMap(CampaignCore& campaign, int kind);

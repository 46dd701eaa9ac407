/*
 * Turns the theater's objectives, air defences and radars into coarse block grids that map screens
 * and route costs can look up by cell. RebuildCampaignGridMap picks one of the campaign's grids
 * and hands it to BuildGridMap, which sizes it, zeroes it and runs the filler for the kind. The
 * ownership filler asks for the objective nearest each block, while the threat fillers walk the
 * entity lists and raise 2-bit levels around each emitter or site. The primary-area filler reads
 * the campaign's ownership grid, so that one has to be filled first.
 */
#include "campaign/map/MapGrids.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "app/NamedCriticalSection.h"
#include "campaign/core/CampaignCore.h"
#include "campaign/core/CampaignSimHooks.h"
#include "campaign/entities/CampBase.h"
#include "campaign/entities/CampListWalk.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/Find.h"
#include "campaign/map/TheaterCells.h"
#include "campaign/teams/Team.h"
#include "resmgr/CampFile.h"
#include "vortlib/entities/GameThreads.h"
#include "vortlib/entities/VortanLists.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vu/core/VuIterator.h"

namespace {

constexpr int kNearObjective = 10, kFarObjective = 80;
constexpr int kWindow = 20;
constexpr int kMaxLevel = 3;
constexpr int kMaxPrimaries = 49;
constexpr uint8_t kNoPrimary = 255;
constexpr float kRadarReference = 2500.0f;  // the campaign constants' radar reference
constexpr float kFeetToKm = 0.0003048f;
constexpr uint32_t kUnitInactive = 0x400;
constexpr int kRadarRole = 5;
constexpr int kEngageRole = 4;

int BlocksWide() { return GridWidth() / kOwnerBlock; }
int BlocksHigh() { return GridHeight() / kOwnerBlock; }
bool TheaterLoaded() { return HasCellGrid() && GridWidth() > 0 && GridHeight() > 0; }

void SetNibble(std::vector<uint8_t>& grid, int block, int value) {
  // Two blocks share a byte: block 7 lives in byte 3 with a shift of 4. A block outside the grid
  // is dropped.
  if (block < 0 || static_cast<size_t>(block / 2) >= grid.size()) return;
  uint8_t& byte = grid[static_cast<size_t>(block / 2)];
  const int shift = (block % 2) * 4;
  // Cleared first: a window filled again over a grid replaces the owners it held.
  byte = static_cast<uint8_t>((byte & ~(0x0F << shift)) | ((value & 0x0F) << shift));
}

// The owner of the block at (bx, by): the team of the nearest objective, 15 when none is near;
// 0 for open sea.
int BlockOwner(int bx, int by) {
  const auto x = static_cast<GridIndex>(bx * kOwnerBlock), y = static_cast<GridIndex>(by * kOwnerBlock);
  const int edge = kOwnerBlock - 1;
  // Three corner cells stand for the whole block; it counts as sea when cover is 0 at all three,
  // and no objective is looked up for it.
  if (GetGroundCover(x, y) == 0 && GetGroundCover(static_cast<GridIndex>(x + edge), y) == 0 &&
      GetGroundCover(x, static_cast<GridIndex>(y + edge)) == 0) {
    return 0;
  }
  CampBaseClass* nearest = FindNearestObjective(x, y, nullptr, kNearObjective);
  // The wide search runs only when the near one finds nothing, so 15 means that both radii came up
  // empty.
  if (nearest == nullptr) nearest = FindNearestObjective(x, y, nullptr, kFarObjective);
  return nearest != nullptr ? nearest->GetTeam() : kNoOwner;
}

// Both ends of the block range are included, so a range whose end lies before its start fills
// nothing.
void FillOwnership(std::vector<uint8_t>& grid, int x0, int y0, int x1, int y1) {
  if (!TheaterLoaded()) return;
  for (int by = y0; by <= y1; ++by) {
    for (int bx = x0; bx <= x1; ++bx) SetNibble(grid, by * BlocksWide() + bx, BlockOwner(bx, by));
  }
}

// Raises one 2-bit level of the block's byte (at most 3); `shift` picks the side and band.
void RaiseLevel(std::vector<uint8_t>& grid, int block, int shift) {
  uint8_t& byte = grid[static_cast<size_t>(block)];
  const int level = (byte >> shift) & 3;
  // Stopping at 3 keeps the sum from carrying into the neighbouring field. With byte 0x05 and
  // shift 2 the level goes from 1 to 2 and the byte becomes 0x09. The index is not checked here;
  // callers get it from ForEachBlockNear, which clamps to the grid.
  if (level < kMaxLevel) byte = static_cast<uint8_t>((byte & ~(3 << shift)) | ((level + 1) << shift));
}

// The bits of the threat's side: 0 for teams that do not engage the local team, 4 for those that do.
int SideShift(const CampBaseClass* threat) {
  // Sides are taken relative to the local team at the time of filling, and GetRouteThreatCost
  // picks its half of the byte by the same team.
  return GetRoE(threat->GetTeam(), LocalGridTeam(), kEngageRole) == 1 ? 4 : 0;
}

// Each block within `reach` blocks of (bx, by), clamped to the grid, with its block distance - 1.
template <class Visit>
void ForEachBlockNear(int bx, int by, int reach, Visit visit) {
  const int wide = BlocksWide(), high = BlocksHigh();
  for (int j = std::max(0, by - reach); j <= std::min(high - 1, by + reach); ++j) {
    for (int i = std::max(0, bx - reach); i <= std::min(wide - 1, bx + reach); ++i) {
      // Taking one off widens the cover by a block: a range of 3 blocks still takes in a block at
      // distance 4, where d is 3.
      const float d = GridDistance(static_cast<GridIndex>(bx), static_cast<GridIndex>(by), static_cast<GridIndex>(i),
                                   static_cast<GridIndex>(j)) - 1.0f;
      visit(j * wide + i, i, j, d);
    }
  }
}

void FillAirDefence(std::vector<uint8_t>& grid) {
  ForEachCampEntityInHash(AirDefenseList, [&](CampBaseClass* site) {
    // The flag is read only for units; objectives in the list always count.
    if (site->IsUnit() && (site->GetUnitFlags() & kUnitInactive) != 0) return;
    GridIndex x = 0, y = 0;
    site->GetLocation(&x, &y);
    // Ranges become fractions of a block here, so 15 cells give 2.5, the same unit as d below.
    const float low = static_cast<float>(site->GetBestWeaponRange(MoveLowAir, nullptr)) / kOwnerBlock;
    const float high = static_cast<float>(site->GetBestWeaponRange(MoveAir, nullptr)) / kOwnerBlock;
    // The extra block matches the one taken off in ForEachBlockNear; without it the outermost
    // blocks that pass the range test would not be visited.
    const int reach = static_cast<int>(std::lround(std::max(low, high))) + 1;
    const int side = SideShift(site);
    ForEachBlockNear(x / kOwnerBlock, y / kOwnerBlock, reach, [&](int block, int, int, float d) {
      const int range = static_cast<int>(std::lround(kOwnerBlock * d));
      // A level counts the sites that reach the block with some chance of a hit, up to 3. The low
      // band sits in the lower two bits of the side's half and the high band two bits above.
      if (low >= d && site->EstimateHitChance(MoveLowAir, range) != 0) RaiseLevel(grid, block, side);
      if (high >= d && site->EstimateHitChance(MoveAir, range) != 0) RaiseLevel(grid, block, side + 2);
    });
  });
}


// The objective whose arcs describe the emitter's radar; null when it has none (or is skipped, *skip).
CampBaseClass* RadarSite(CampBaseClass* emitter, bool* skip) {
  *skip = false;
  if (emitter->IsObjective()) return emitter;
  // A radar battalion borrows the arcs of an objective found with a search radius of 1. If none is
  // there the result is null with skip left false, so the battalion still counts, with its full
  // range in every sector.
  if (emitter->IsBattalion() && (emitter->GetUnitFlags() & kUnitInactive) == 0 &&
      emitter->GetUnitNormalRole() == kRadarRole) {
    GridIndex x = 0, y = 0;
    emitter->GetLocation(&x, &y);
    return FindNearestObjective(x, y, nullptr, 1);
  }
  *skip = true;
  return nullptr;
}

void FillRadar(std::vector<uint8_t>& grid) {
  ForEachCampEntityInHash(EmitterList, [&](CampBaseClass* emitter) {
    bool skip = false;
    CampBaseClass* site = RadarSite(emitter, &skip);
    if (skip) return;
    const float detection = static_cast<float>(emitter->GetDetectionRange(MoveLowAir)) / kOwnerBlock;
    std::array<float, 8> sector{};
    for (int s = 0; s < 8; ++s) {
      const float ratio = site != nullptr ? site->GetArcRatio(s) : 0.0f;
      // The arc ratio limits low-level sight: 2500 feet over a ratio of 0.05 is 50000 feet, or
      // 15.24 km, which is 2.54 blocks when a cell is taken as 1 km. The emitter's own detection
      // range caps it, and a ratio of 0 means no limit, which also avoids the division.
      sector[s] = ratio != 0.0f ? std::min(kRadarReference / ratio * kFeetToKm / kOwnerBlock, detection)
                                : detection;
    }
    const float high = static_cast<float>(emitter->GetDetectionRange(MoveAir)) / kOwnerBlock;
    // The scan has to cover the longest of the eight sectors and the high band, since each block
    // is tested against both afterwards.
    const float widest = std::max(high, *std::max_element(sector.begin(), sector.end()));
    const int reach = static_cast<int>(std::lround(widest)) + 1;
    const int side = SideShift(emitter);
    GridIndex x = 0, y = 0;
    emitter->GetLocation(&x, &y);
    const int bx = x / kOwnerBlock, by = y / kOwnerBlock;
    ForEachBlockNear(bx, by, reach, [&](int block, int i, int j, float d) {
      const int s = SectorTo(static_cast<GridIndex>(bx), static_cast<GridIndex>(by), static_cast<GridIndex>(i),
                             static_cast<GridIndex>(j));
      // The modulo keeps the sector index inside the array whatever SectorTo returns. Only the low
      // band depends on the sector; the high band uses one range all round.
      if (sector[static_cast<size_t>(s) % 8] >= d) RaiseLevel(grid, block, side);
      if (high >= d) RaiseLevel(grid, block, side + 2);
    });
  });
}

// Numbers the primary objectives in list order and gives each 4 x 4 block the number of the
// nearest one of its owner.
void FillPrimaryAreas(std::vector<uint8_t>& grid) {
  if (!TheaterLoaded() || POList == nullptr) return;
  std::vector<CampBaseClass*> primaries;
  ForEachCampEntityIn(POList, [&](CampBaseClass* objective) {
    // Primaries past the 49th get no number. The list order fixes the numbers, so a change in that
    // order changes the meaning of the grid.
    if (primaries.size() < kMaxPrimaries) primaries.push_back(objective);
  });
  const int wide = GridWidth() / kPrimaryBlock, high = GridHeight() / kPrimaryBlock;
  for (int by = 0; by < high - 1; ++by) {
    for (int bx = 0; bx < wide - 1; ++bx) {
      const auto x = static_cast<GridIndex>(bx * kPrimaryBlock), y = static_cast<GridIndex>(by * kPrimaryBlock);
      const int owner = GetMapGridNibble(CurrentCampaign().OwnershipGrid, x, y);
      // Sea and unset blocks keep the 0 that BuildGridMap wrote, which sets them apart from 255,
      // an owned block without a numbered primary.
      if (owner == 0) continue;
      uint8_t number = kNoPrimary;
      float beyond = -1.0f;
      // The loop relies on the search to move beyond outwards on each call; otherwise an objective
      // of another team would be found again without end.
      while (CampBaseClass* found = FindNearestObjectiveInList(POList, x, y, &beyond)) {
        if (found->GetTeam() != owner) continue;
        const auto at = std::find(primaries.begin(), primaries.end(), found);
        // Numbers start at 1 because 0 is taken. If the nearest primary of the owner is not among
        // the numbered ones, the block stays 255 and no farther one is tried.
        if (at != primaries.end()) number = static_cast<uint8_t>(at - primaries.begin() + 1);
        break;
      }
      // Rows are stored from the top, so by 0 goes into the last row of the grid.
      grid[static_cast<size_t>((high - by - 1) * wide + bx)] = number;
    }
  }
}

}  // namespace

size_t GridMapBytes(int kind) {
  // Clamping at 0 comes before the cast, as a negative size would turn into a huge unsigned one.
  const auto wide = static_cast<size_t>(std::max(0, BlocksWide())), high = static_cast<size_t>(std::max(0, BlocksHigh()));
  switch (kind) {
    case GridMapKind::airDefence:
    case GridMapKind::radar: return wide * high;
    case GridMapKind::primaryFile:
    case GridMapKind::primaryComputed:
      return static_cast<size_t>(std::max(0, GridWidth() / kPrimaryBlock)) *
             static_cast<size_t>(std::max(0, GridHeight() / kPrimaryBlock));
    // Two blocks fit a byte and an odd count rounds up: 25 blocks take 13 bytes.
    default: return (wide * high + 1) / 2;
  }
}

int GetMapGridNibble(const std::vector<uint8_t>& grid, GridIndex x, GridIndex y) {
  // Negative cells need their own test, because integer division would turn -3 / 6 into block 0.
  // In a theater 10 blocks wide, cell (20, 8) is block 13, the high nibble of byte 6.
  if (grid.empty() || x < 0 || y < 0 || x / kOwnerBlock >= BlocksWide() || y / kOwnerBlock >= BlocksHigh()) return 0;
  const int block = (y / kOwnerBlock) * BlocksWide() + x / kOwnerBlock;
  if (static_cast<size_t>(block / 2) >= grid.size()) return 0;
  return (grid[static_cast<size_t>(block / 2)] >> ((block % 2) * 4)) & 0x0F;
}

bool IsCellFriendly(GridIndex x, GridIndex y, int team) {
  // A cell at sea or outside the theater reads owner 0, so the answer is then the relation with
  // team 0.
  return GetRelations(GetMapGridNibble(CurrentCampaign().OwnershipGrid, x, y), team) == Relation::allied;
}

int LocalGridTeam() {
  const VortanSessionEntity* local = LocalSession();
  const int team = local != nullptr ? local->GetTeam() : 0;
  return team >= 0 && team <= 8 ? team : 0;
}

void BuildGridMap(int kind, std::vector<uint8_t>& grid) {
  const size_t bytes = GridMapBytes(kind);
  if (grid.size() != bytes) {
    const NamedLockGuard hold(campCritical);
    grid.assign(bytes, 0);
  }
  // The threat fillers add to what is there, so without this a rebuild would stack new levels on
  // the old ones.
  std::fill(grid.begin(), grid.end(), 0);
  switch (kind) {
    case GridMapKind::airDefence: FillAirDefence(grid); break;
    case GridMapKind::radar: FillRadar(grid); break;
    // This kind is left zeroed; its contents come from ReadPrimaryAreaGrid.
    case GridMapKind::primaryFile: break;
    case GridMapKind::primaryComputed: FillPrimaryAreas(grid); break;
    default: FillOwnership(grid, 0, 0, BlocksWide() - 1, BlocksHigh() - 1); break;
  }
}

std::vector<uint8_t>& FillOwnershipWindow(int mode, std::vector<uint8_t>& grid, GridIndex x, GridIndex y) {
  if (mode == GridMapKind::airDefence || mode == GridMapKind::radar) return grid;
  if (grid.size() != GridMapBytes(GridMapKind::ownership)) grid.assign(GridMapBytes(GridMapKind::ownership), 0);
  const int x0 = std::max(0, x - kWindow), x1 = std::min(GridWidth() - 1, x + kWindow);
  const int y0 = std::max(0, y - kWindow), y1 = std::min(GridHeight() - 1, y + kWindow);
  // The lower edge rounds up and the upper edge rounds down, so only blocks whose origin lies in
  // the window are set. For x 51 the window is 31..71, which gives blocks 6 to 11 with origins 36
  // to 66.
  const int bx0 = (x0 + kOwnerBlock - 1) / kOwnerBlock, by0 = (y0 + kOwnerBlock - 1) / kOwnerBlock;
  const int bx1 = std::min(BlocksWide() - 1, x1 / kOwnerBlock), by1 = std::min(BlocksHigh() - 1, y1 / kOwnerBlock);
  FillOwnership(grid, bx0, by0, bx1, by1);
  return grid;
}

bool ReadPrimaryAreaGrid(const char* name, std::vector<uint8_t>& grid) {
  grid.assign(GridMapBytes(GridMapKind::primaryFile), 0);
  const CampFileBytes bytes = ReadCampFile(name, "pak");
  // On failure the caller is left with a zeroed grid of the right size. A longer file is accepted
  // and its tail ignored.
  if (!bytes || bytes.size < grid.size()) return false;
  std::memcpy(grid.data(), bytes.data.get(), grid.size());
  return true;
}

void RebuildCampaignGridMap(CampaignCore& campaign, int kind) {
  switch (kind) {
    case GridMapKind::airDefence: BuildGridMap(kind, campaign.ThreatGrid2); break;
    case GridMapKind::radar: BuildGridMap(kind, campaign.ThreatGrid3); break;
    default:
      // Both primary-area kinds also end up here. The map is refreshed last, once the grid and its
      // byte count agree.
      BuildGridMap(GridMapKind::ownership, campaign.OwnershipGrid);
      campaign.MapGridBytes = static_cast<int32_t>(campaign.OwnershipGrid.size());
      RefreshCampaignMap();
      break;
  }
}

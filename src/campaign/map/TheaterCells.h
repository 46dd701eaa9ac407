#pragma once
// The theater's cell grid: one byte per grid cell giving its ground cover (0..7, 0 water), relief
// class (0..3) and the road and rail marks, read from the theater's cell file (kind "thr"). Its
// size is the campaign's map size (GridWidth x GridHeight cells), the bounds of every search and
// clamp. Every accessor checks its cell: outside the map, or without a grid, a cell reads 0
// (water, no road, no rail), which every ground movement finds impassable.
//
// Threads: the grid is replaced only while the campaign loads (the campaign thread paused);
// readers do not lock.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "vortlib/entities/GridCell.h"

// The campaign's map size in cells (x, then y).
int GridWidth();
int GridHeight();
// The cell lies on the map (0 <= x < GridWidth, 0 <= y < GridHeight).
bool InsideTheater(GridIndex x, GridIndex y);

// The bits of a cell byte.
namespace CellBits {
enum : uint8_t { cover = 0x0F, relief = 0x30, road = 0x40, rail = 0x80 };
inline constexpr int kReliefShift = 4;
}  // namespace CellBits

inline constexpr uint8_t MakeCell(int cover, int relief, bool road, bool rail) {
  return static_cast<uint8_t>((cover & CellBits::cover) | ((relief & 3) << CellBits::kReliefShift) |
                              (road ? CellBits::road : 0) | (rail ? CellBits::rail : 0));
}

// The cell file, little-endian:
// Offset  Size   Field
//      0     2   width in cells (unsigned, 1..32767)
//      2     2   height in cells (unsigned, 1..32767)
//      4   w x h cell bytes, x-major: cell (x, y) is byte x x height + y
struct TheaterCellFile {
  uint16_t width = 0, height = 0;
  std::vector<uint8_t> cells;
};
std::vector<uint8_t> EncodeTheaterCells(const TheaterCellFile& file);
// False, with the reason in *error, for a file whose length is not its stated size or whose
// sizes are 0 or beyond a grid index.
bool DecodeTheaterCells(const uint8_t* bytes, size_t size, TheaterCellFile* file, std::string* error);

// Reads the cell file of the name (kind "thr"): 1 with the grid and the map size set; 0, logged
// with the file's name, when it cannot be read or is malformed, leaving no grid.
int LoadTheaterCells(const char* name);
// Takes the cells as the grid and their sizes as the map size (the loader's last step; tests).
void SetTheaterCells(TheaterCellFile file);
// A zeroed grid of the current map size, replacing any old one; FreeCellGrid releases it.
void AllocateCellGrid();
void FreeCellGrid();
bool HasCellGrid();

// The grid as a reader that asks for many cells takes it once: the map size (GridWidth x
// GridHeight, with a grid or without), the cells and their memo words (GetCellMemo) as they are
// now. It answers as GetCellByte and GetCellMemo do while the
// grid and the map size stay as they were, which they do through a route search.
class TheaterCellView {
 public:
  TheaterCellView();
  int Width() const { return width_; }
  int Height() const { return height_; }
  uint8_t Byte(GridIndex x, GridIndex y) const {
    size_t index = 0;
    return Index(x, y, &index) ? cells_[index] : 0;
  }
  std::atomic<uint64_t>* Memo(GridIndex x, GridIndex y) const {
    size_t index = 0;
    return memo_ != nullptr && Index(x, y, &index) ? &memo_[index] : nullptr;
  }

 private:
  // The index of the cell in the grid; false outside the map or the grid.
  bool Index(GridIndex x, GridIndex y, size_t* index) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    *index = static_cast<size_t>(x) * static_cast<size_t>(height_) + static_cast<size_t>(y);
    return *index < count_;
  }

  const uint8_t* cells_ = nullptr;
  std::atomic<uint64_t>* memo_ = nullptr;
  size_t count_ = 0;
  int width_ = 0, height_ = 0;
};

// The cell's byte; null without a grid or outside the map.
uint8_t* GetCellPointer(GridIndex x, GridIndex y);
// The cell's byte; 0 without a grid or outside the map.
uint8_t GetCellByte(GridIndex x, GridIndex y);
// A word per cell in which the cell costs keep what they work out from slower lookups, with the
// stamp it holds under (0: nothing kept); every word is cleared whenever the grid is set or freed.
// Any thread may read and write it. Null without a grid or outside the map.
std::atomic<uint64_t>* GetCellMemo(GridIndex x, GridIndex y);
int GetGroundCover(GridIndex x, GridIndex y);
int GetRelief(GridIndex x, GridIndex y);
bool GetRoad(GridIndex x, GridIndex y);
bool GetRail(GridIndex x, GridIndex y);
inline int GetCoverFromCell(const uint8_t* cell) { return *cell & CellBits::cover; }

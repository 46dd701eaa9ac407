/*
 * Holds the one grid of the loaded theater, converts it to and from cell files and answers lookups
 * by cell. Loading drops the old grid, decodes and checks the file, then installs the cells
 * together with the map size, which lives in the campaign object rather than here. The memo array
 * is rebuilt whenever the cells are replaced, so that the two match in length. Single-cell reads
 * go through a temporary view that checks the bounds.
 */
#include "campaign/map/TheaterCells.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "app/log/LogFile.h"
#include "campaign/core/CampaignCore.h"
#include "platform/ByteFields.h"
#include "resmgr/CampFile.h"

namespace {

constexpr uint16_t kMaxCells = 32767;  // a cell index is a signed 16-bit number

// The one grid of the theater loaded; empty when none.
std::vector<uint8_t> gCells;
// Its memo words (GetCellMemo), as many as it has cells.
std::unique_ptr<std::atomic<uint64_t>[]> gCellMemo;

// Must follow each change of the length of gCells, because memo words are indexed with bounds
// taken from the cells. The new words start at 0, nothing kept.
void ClearCellMemo() { gCellMemo = gCells.empty() ? nullptr : std::make_unique<std::atomic<uint64_t>[]>(gCells.size()); }

struct CellFileHeader {
  uint16_t width = 0, height = 0;

  template <class Io>
  constexpr void Fields(Io& io) {
    io.U16(width);
    io.U16(height);
  }
};
constexpr size_t kHeaderSize = platform::FieldsSize(CellFileHeader{});

// The index of the cell in the grid; false outside the map or the grid.
bool CellIndex(GridIndex x, GridIndex y, size_t* index) {
  if (gCells.empty()) return false;
  const CampaignCore& campaign = CurrentCampaign();
  const int width = campaign.TheaterSizeX, height = campaign.TheaterSizeY;
  if (x < 0 || y < 0 || x >= width || y >= height) return false;
  *index = static_cast<size_t>(x) * static_cast<size_t>(height) + static_cast<size_t>(y);
  // With a height of 100, cell (2, 3) is byte 203. The map size is stored apart from the cells, so
  // a cell inside the map is still checked against the grid's length.
  return *index < gCells.size();
}

uint8_t CellAt(GridIndex x, GridIndex y) { return GetCellByte(x, y); }

}  // namespace

int GridWidth() { return CurrentCampaign().TheaterSizeX; }
int GridHeight() { return CurrentCampaign().TheaterSizeY; }
bool InsideTheater(GridIndex x, GridIndex y) { return x >= 0 && y >= 0 && x < GridWidth() && y < GridHeight(); }

std::vector<uint8_t> EncodeTheaterCells(const TheaterCellFile& file) {
  std::vector<uint8_t> bytes(kHeaderSize + file.cells.size());
  // The writer covers the header alone; the cells follow as raw bytes. Their count is not compared
  // with width x height here, but DecodeTheaterCells refuses a mismatch.
  platform::ByteWriter out(bytes.data(), kHeaderSize);
  platform::EncodeFields(CellFileHeader{file.width, file.height}, out);
  std::copy(file.cells.begin(), file.cells.end(), bytes.begin() + kHeaderSize);
  return bytes;
}

bool DecodeTheaterCells(const uint8_t* bytes, size_t size, TheaterCellFile* file, std::string* error) {
  CellFileHeader header;
  platform::ByteReader in(bytes, size);
  if (!platform::DecodeFields(header, in)) {
    *error = "shorter than its 4-byte header";
    return false;
  }
  if (header.width == 0 || header.height == 0 || header.width > kMaxCells || header.height > kMaxCells) {
    *error = "map size " + std::to_string(header.width) + " x " + std::to_string(header.height) + " is not usable";
    return false;
  }
  // The length must match exactly: a 3 x 2 map needs 6 cell bytes, so a 10-byte file. *file is
  // written only after this check, so a refusal leaves it unchanged.
  const size_t cells = static_cast<size_t>(header.width) * header.height;
  if (in.Left() != cells) {
    *error = "holds " + std::to_string(in.Left()) + " cell bytes where its size " + std::to_string(header.width) +
             " x " + std::to_string(header.height) + " needs " + std::to_string(cells);
    return false;
  }
  file->width = header.width;
  file->height = header.height;
  file->cells.assign(bytes + kHeaderSize, bytes + size);
  return true;
}

int LoadTheaterCells(const char* name) {
  // Freed first, so that both failure returns below leave no grid; the map size then keeps its
  // earlier values.
  FreeCellGrid();
  const CampFileBytes bytes = ReadCampFile(name, "thr");
  if (!bytes) {
    LogPrint(LogCat::campaign, LogLevel::warn, "Theater cell file %s.thr cannot be read\n", name);
    return 0;
  }
  TheaterCellFile file;
  std::string error;
  if (!DecodeTheaterCells(reinterpret_cast<const uint8_t*>(bytes.data.get()), bytes.size, &file, &error)) {
    // The theater cannot be flown over without its cells: the player hears of it.
    LogDataFileProblem(LogCat::campaign, true, "Theater cell file %s.thr is refused: %s", name, error.c_str());
    return 0;
  }
  SetTheaterCells(std::move(file));
  return 1;
}

void SetTheaterCells(TheaterCellFile file) {
  CurrentCampaign().TheaterSizeX = static_cast<int16_t>(file.width);
  CurrentCampaign().TheaterSizeY = static_cast<int16_t>(file.height);
  gCells = std::move(file.cells);
  // Makes the grid fit the stated size: missing cells become 0, extra ones are cut off.
  gCells.resize(static_cast<size_t>(file.width) * file.height);
  ClearCellMemo();
}

void AllocateCellGrid() {
  // A negative size counts as 0; converted straight to size_t it would ask for a huge grid.
  gCells.assign(static_cast<size_t>(std::max(0, GridWidth())) * static_cast<size_t>(std::max(0, GridHeight())), 0);
  ClearCellMemo();
}

void FreeCellGrid() {
  // Swapping with an empty vector gives the memory back, which clear() would not.
  std::vector<uint8_t>().swap(gCells);
  ClearCellMemo();
}

bool HasCellGrid() { return !gCells.empty(); }

TheaterCellView::TheaterCellView()
    : cells_(gCells.data()), memo_(gCellMemo.get()), count_(gCells.size()), width_(GridWidth()), height_(GridHeight()) {}

// A write through this pointer leaves the cell's memo word as it was.
uint8_t* GetCellPointer(GridIndex x, GridIndex y) {
  size_t index = 0;
  return CellIndex(x, y, &index) ? &gCells[index] : nullptr;
}

uint8_t GetCellByte(GridIndex x, GridIndex y) { return TheaterCellView().Byte(x, y); }

std::atomic<uint64_t>* GetCellMemo(GridIndex x, GridIndex y) { return TheaterCellView().Memo(x, y); }

// As an example for these four, byte 0xB5 reads as cover 5, relief 3, no road, rail.
int GetGroundCover(GridIndex x, GridIndex y) { return CellAt(x, y) & CellBits::cover; }
int GetRelief(GridIndex x, GridIndex y) { return (CellAt(x, y) & CellBits::relief) >> CellBits::kReliefShift; }
bool GetRoad(GridIndex x, GridIndex y) { return (CellAt(x, y) & CellBits::road) != 0; }
bool GetRail(GridIndex x, GridIndex y) { return (CellAt(x, y) & CellBits::rail) != 0; }

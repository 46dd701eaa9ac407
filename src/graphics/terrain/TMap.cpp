/*
 * Loads a theater's terrain description into TMap and keeps its colour tables lit for the time of
 * day. Setup decodes Theater.map, publishes the global values, creates the levels, reads the
 * altitude grid, lights the tables and only then registers for time updates. Cleanup undoes this
 * and runs at the start of each Setup as well as on destruction. The altitude grid has its own
 * reader/writer lock, so GetMEA can be called while a map is being replaced.
 */
#include "graphics/terrain/TMap.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <mutex>

#include "graphics/device/TimeOfDayLight.h"
#include "graphics/loader/Loader.h"
#include "graphics/loader/TimeManager.h"
#include "graphics/terrain/TerrainErrors.h"
#include "graphics/terrain/TheaterMapFile.h"
#include "graphics/terrain/TheaterOrigin.h"

// Cleanup leaves these four as they are, so they hold the last map's values until the next Setup
// succeeds in reading one.
float gFeetPerPost = 0.0f;
bool gExtendedPosts = false;
bool gLargeTheater = false;
float gTerrainCeiling = -20000.0f;

TMap TheMap;

namespace {

constexpr const char* kSource = "Tmap";
// Far more than the header, sixteen levels and the tail take.
constexpr size_t kMapReadLimit = 64 * 1024;

// The feet text also serves when the file cannot be read at all; a fault in a level's block counts
// gets the general text after the switch.
const char* FieldMessage(TheaterMapField field) {
  switch (field) {
    case TheaterMapField::feet: return "Bad terrain header read (feet) - CD Error?";
    case TheaterMapField::meaSize: return "Bad terrain header read (MEAsize) - CD Error?";
    case TheaterMapField::levels: return "Bad terrain header read (levels)";
    case TheaterMapField::nearLevel: return "Bad terrain header read (near textured LOD)";
    case TheaterMapField::farLevel: return "Bad terrain header read (far textured LOD)";
    case TheaterMapField::colours: return "Bad terrain header read (color table)";
    case TheaterMapField::levelBlocks:
    case TheaterMapField::none: break;
  }
  return "Bad terrain header read - CD Error?";
}

// The cell index of a coordinate: the fraction dropped, clamped to 0 .. count - 1.
int CellIndex(float coordinate, float scale, int count) {
  const float at = coordinate * scale;
  // The negated test also sends a value that is no number to cell 0, along with negatives. With
  // scale 0.5 and 10 cells, 5 gives 2.5 and so cell 2, while 40 gives 20 and is held to cell 9.
  if (!(at >= 1.0f)) return 0;
  if (at >= static_cast<float>(count)) return count - 1;
  return static_cast<int>(at);
}

}  // namespace

TMap::~TMap() { Cleanup(); }

int TMap::Setup(const char* folder) {
  // The old map goes first, so a folder without Theater.map leaves no map loaded rather than the
  // previous one.
  Cleanup();
  const std::string base = folder != nullptr ? folder : "";
  const std::string path = base + "\\Theater.map";
  if (!platform::fs::OpenUniqueFile(path, "rb")) return 0;
  std::vector<uint8_t> bytes;
  uint64_t size = 0;
  // Cleared so that an older error is not reported as this one's cause; a failure that sets no
  // errno is reported as EIO.
  errno = 0;
  if (!platform::fs::ReadFileStart(path, kMapReadLimit, bytes, size)) {
    TerrainFatal(kSource, __LINE__,
                 TerrainFileMessage(path, FieldMessage(TheaterMapField::feet), std::strerror(errno != 0 ? errno : EIO)));
  }
  TheaterMapFile file;
  TheaterMapFault fault;
  if (!DecodeTheaterMap(bytes.data(), bytes.size(), file, fault)) {
    TerrainFatal(kSource, __LINE__, TerrainFileMessage(path, FieldMessage(fault.field), fault.reason));
  }

  const TheaterMapHeader& header = file.header;
  gFeetPerPost = header.feetPerPost;
  meaWidth_ = header.meaWidth;
  meaHeight_ = header.meaHeight;
  meaScale_ = header.meaScale;
  nearTexturedLevel_ = header.nearTexturedLevel;
  farTexturedLevel_ = header.farTexturedLevel;
  SetColours(header.colours);
  // The tail's values are known before the levels are set up: their blocks' form follows flag 0.
  flags_ = file.tailFields >= 1 ? file.tail.flags : 0;
  gExtendedPosts = (flags_ & kMapFlagExtendedPosts) != 0;
  gLargeTheater = (flags_ & kMapFlagLargeTheater) != 0;
  // The tail may be short, and tailFields says how many of its values are present. The file's
  // ceiling is a positive height and z is negative up: 15000 becomes -15000.
  gTerrainCeiling = file.tailFields >= 4 ? -file.tail.ceiling : -20000.0f;

  // A level's place in the vector is its number, which Level(n) relies on. Each is allocated on
  // its own because blocks keep a pointer to their level, which must not move as the vector grows.
  for (size_t i = 0; i < file.levels.size(); ++i) {
    levels_.push_back(std::make_unique<TLevel>());
    levels_.back()->Setup(static_cast<int>(i), file.levels[i].blocksY, file.levels[i].blocksX, base.c_str());
  }
  if (file.tailFields >= 3) {
    SendTheaterOrigin(file.tail.latitude, file.tail.longitude);
  } else {
    SendDefaultTheaterOrigin();
  }

  ReadMEA(base);
  // Lit once here, so the tables are usable before the first time-of-day callback.
  Relight();
  TheTimeManager.RegisterTimeUpdateCB(&TMap::TimeUpdateCallback, this);
  registered_ = true;
  loaded_ = 1;
  LogPrint(LogCat::graphics, LogLevel::notice, "TMap::Setup - %s: %d levels, %d x %d blocks at level 0, %g feet per post",
           platform::fs::NativePath(path).c_str(), LevelCount(), levels_[0]->BlocksAlongX(), levels_[0]->BlocksAlongY(),
           static_cast<double>(gFeetPerPost));
  return LevelCount();
}

// Each entry takes four bytes, of which the first three are used. The green weights (a quarter
// red, a quarter blue, half green) add up to 1, so white stays 1 and pure red becomes 0.25.
void TMap::SetColours(const std::array<uint8_t, 1024>& bytes) {
  for (size_t i = 0; i < 256; ++i) {
    TerrainColour& colour = colours_[i];
    colour.red = static_cast<float>(bytes[i * 4]) / 255.0f;
    colour.green = static_cast<float>(bytes[i * 4 + 1]) / 255.0f;
    colour.blue = static_cast<float>(bytes[i * 4 + 2]) / 255.0f;
    greens_[i] = TerrainColour{0.0f, (colour.red + colour.blue) * 0.25f + colour.green * 0.5f, 0.0f};
  }
}

void TMap::ReadMEA(const std::string& folder) {
  const std::string path = folder + "\\Theater.MEA";
  // Two bytes a cell: a grid of 100 x 80 needs 16000.
  const size_t needed = static_cast<size_t>(meaWidth_) * static_cast<size_t>(meaHeight_) * 2;
  std::vector<uint8_t> bytes;
  uint64_t size = 0;
  errno = 0;
  std::vector<int16_t> cells;
  std::string why;
  if (!platform::fs::ReadFileStart(path, needed, bytes, size)) {
    why = errno != 0 ? std::strerror(errno) : "the file cannot be read";
  } else {
    DecodeTheaterMEA(bytes.data(), bytes.size(), meaWidth_, meaHeight_, cells, &why);
  }
  if (!why.empty()) TerrainFatal(kSource, __LINE__, TerrainFileMessage(path, "Bad MEA table read - CD Error?", why));
  // Held only for the move, so readers do not wait for the disk.
  const std::unique_lock hold(meaLock_);
  meaCells_ = std::move(cells);
}

void TMap::Cleanup() {
  if (loaded_ == 0) return;
  loaded_ = 0;
  if (registered_) TheTimeManager.ReleaseTimeUpdateCB(&TMap::TimeUpdateCallback, this, false);
  registered_ = false;
  // A loader the sim left paused would never serve the levels' reads, nor go idle: take them
  // back before waiting.
  for (auto& level : levels_) level->CancelQueuedReads();
  if (!TheLoader.Paused()) TheLoader.WaitForIdle();
  for (auto level = levels_.rbegin(); level != levels_.rend(); ++level) (*level)->Cleanup();
  levels_.clear();
  const std::unique_lock hold(meaLock_);
  meaCells_.clear();
  meaWidth_ = meaHeight_ = 0;
}

float TMap::GetMEA(float x, float y) const {
  const std::shared_lock hold(meaLock_);
  // Tested before the sizes are used: Setup stores the new sizes while the grid is still empty.
  if (meaCells_.empty()) return 0.0f;
  const int row = CellIndex(x, meaScale_, meaHeight_);
  const int column = CellIndex(y, meaScale_, meaWidth_);
  // Rows run north and hold meaWidth_ cells each: at width 100, row 2 and column 5 is cell 205.
  return static_cast<float>(meaCells_[static_cast<size_t>(row) * static_cast<size_t>(meaWidth_) + static_cast<size_t>(column)]);
}

// Computed from the unlit tables each time, so repeated calls do not darken the result. Red and
// blue of the lit greens keep their initial 0.
void TMap::Relight() {
  const TimeOfDayLight light = CurrentTimeOfDayLight();
  for (size_t i = 0; i < 256; ++i) {
    litColours_[i] = TerrainColour{light.red * colours_[i].red, light.green * colours_[i].green, light.blue * colours_[i].blue};
    litGreens_[i].green = light.green * greens_[i].green;
  }
}

void TMap::TimeUpdateCallback(void* self) { static_cast<TMap*>(self)->Relight(); }

TLevel* TMap::Level(int n) const {
  if (n < 0 || n >= LevelCount()) return nullptr;
  return levels_[static_cast<size_t>(n)].get();
}

float TMap::FeetAlongX() const {
  const TLevel* level = Level(0);
  return level != nullptr ? static_cast<float>(level->BlocksAlongX()) * level->BlockSize() : 0.0f;
}

float TMap::FeetAlongY() const {
  const TLevel* level = Level(0);
  return level != nullptr ? static_cast<float>(level->BlocksAlongY()) * level->BlockSize() : 0.0f;
}

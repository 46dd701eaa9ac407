/*
 * Holds the weather map's cells, the cloud shadow buffer and the drift, and answers questions
 * about single cells. The terrain's extents come through registered functions, and BuildMap
 * divides them by the cell size to get the grid; until then there are no cells. Cover, base and
 * thickness are read from a cell, and rain, lightning and visibility are derived from the
 * thickness. The methods guard the shared state with one lock and call each other while holding
 * it, so the same thread must be able to take it again.
 */
#include "sim/core/environment/WXMap.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <new>

#include "app/ConfigVars.h"
#include "app/log/LogFile.h"
#include "sim/core/environment/Tod.h"

namespace {

std::atomic<float (*)()> gExtentX{nullptr};
std::atomic<float (*)()> gExtentY{nullptr};

float Extent(const std::atomic<float (*)()>& source) {
  // Loaded once, so the pointer tested is the pointer called even if another thread registers a
  // new source meanwhile. Without a source the extent is 0 and the map comes out empty.
  float (*extent)() = source.load();
  return extent != nullptr ? extent() : 0.0f;
}

}  // namespace

void SetTerrainExtentSource(const TerrainExtentSource& source) {
  gExtentX.store(source.extentX);
  gExtentY.store(source.extentY);
}

WeatherMapClass::WeatherMapClass() = default;
WeatherMapClass::~WeatherMapClass() = default;

float WeatherMapClass::GetTerrainExtentX() { return Extent(gExtentX); }
float WeatherMapClass::GetTerrainExtentY() { return Extent(gExtentY); }

void WeatherMapClass::BuildMap() {
  const WeatherMapLock hold(lock_);
  FreeMap();
  cellSize_ = kCellSize;
  // Rounded to the nearest whole cell: an extent of 10.4 cells gives 10, one of 10.6 gives 11.
  width_ = static_cast<int>(std::lround(GetTerrainExtentX() / cellSize_));
  height_ = static_cast<int>(std::lround(GetTerrainExtentY() / cellSize_));
  // A negative size would turn into a huge count in the cast to size_t below.
  width_ = std::max(width_, 0);
  height_ = std::max(height_, 0);
  shiftX_ = shiftY_ = 0;
  driftX_ = driftY_ = 0.0f;
  try {
    cells_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), Cell{});
  } catch (const std::bad_alloc&) {
    ErrorExit("Failed to allocate memory for the weather map.", __LINE__, __FILE__, __DATE__);
  }
}

void WeatherMapClass::FreeMap() {
  const WeatherMapLock hold(lock_);
  cells_.clear();
  // clear alone keeps the capacity; this asks for the memory back.
  cells_.shrink_to_fit();
  width_ = height_ = 0;
}

void WeatherMapClass::ClearMap() {
  const WeatherMapLock hold(lock_);
  std::fill(cells_.begin(), cells_.end(), Cell{});
}

bool WeatherMapClass::HasMap() const {
  const WeatherMapLock hold(lock_);
  return !cells_.empty();
}

void WeatherMapClass::AllocShadowMap(int n) {
  const WeatherMapLock hold(lock_);
  // The shadow window is never larger than the map: 12 asked for on a map 10 wide gives 10. The
  // map must therefore be built first, or the buffer is empty.
  shadowWidth_ = std::max(std::min(n, width_), 0);
  shadowHeight_ = std::max(std::min(n, height_), 0);
  try {
    shadow_.assign(static_cast<size_t>(shadowWidth_) * static_cast<size_t>(shadowHeight_) * kShadowBytesPerCell, 0);
  } catch (const std::bad_alloc&) {
    char message[96];
    std::snprintf(message, sizeof message, "Failed to allocate memory for cloud shadows map of %d size.", n);
    ErrorExit(message, __LINE__, __FILE__, __DATE__);
  }
}

void WeatherMapClass::FreeShadowMap() {
  const WeatherMapLock hold(lock_);
  shadow_.clear();
  shadowWidth_ = shadowHeight_ = 0;
}

void WeatherMapClass::ClearShadowMap() {
  const WeatherMapLock hold(lock_);
  std::fill(shadow_.begin(), shadow_.end(), uint8_t{0});
}

bool WeatherMapClass::Inside(int x, int y) const {
  const WeatherMapLock hold(lock_);
  // x counts rows and is held against the height, y counts columns and is held against the width.
  // On a map 4 wide and 6 high, (5, 3) is inside and (3, 5) is not.
  return x >= 0 && y >= 0 && x < height_ && y < width_ && !cells_.empty();
}

float WeatherMapClass::VisibilityOf(float precipitation) {
  // Rain takes visibility away down to the floor of the time of day: rain 0.9 with a floor of 0.25
  // gives 0.25, not 0.1.
  return std::max(1.0f - precipitation, TheTimeOfDay.GetMinVisibility());
}

int WeatherMapClass::GetCloudCover(int x, int y) const {
  const WeatherMapLock hold(lock_);
  return FactsOf(x, y).cover;
}

int WeatherMapClass::GetBaseCode(int x, int y) const {
  const WeatherMapLock hold(lock_);
  // Outside the map the sky counts as clear.
  return Inside(x, y) ? At(x, y).baseCode : kClearBase;
}

float WeatherMapClass::GetCloudBase(int x, int y) const {
  const WeatherMapLock hold(lock_);
  return FactsOf(x, y).base;
}

float WeatherMapClass::GetCloudThickness(int x, int y) const {
  const WeatherMapLock hold(lock_);
  return FactsOf(x, y).thickness;
}

float WeatherMapClass::GetCloudTop(int x, int y) const {
  const WeatherMapLock hold(lock_);
  return FactsOf(x, y).Top();
}

float WeatherMapClass::GetPrecipitation(int x, int y) const { return PrecipitationOf(GetCloudThickness(x, y)); }

bool WeatherMapClass::HasLightning(int x, int y) const { return LightningOf(GetCloudThickness(x, y)); }

// Goes from thickness to precipitation to visibility, the same chain WeatherCell::Setup follows
// for an overcast tile.
float WeatherMapClass::GetCellVisibility(int x, int y) const { return VisibilityOf(GetPrecipitation(x, y)); }

int WeatherMapClass::GetCellIndexX(float x) const {
  const WeatherMapLock hold(lock_);
  return CellIndexX(x);
}

int WeatherMapClass::GetCellIndexY(float y) const {
  const WeatherMapLock hold(lock_);
  return CellIndexY(y);
}

int WeatherMapClass::GetCellIndex(float coordinate) const {
  // A size that is not positive falls back on the standard cell, which also avoids dividing by
  // zero.
  const float size = cellSize_ > 0.0f ? cellSize_ : kCellSize;
  // Floor rather than truncation: half a cell before the origin gives -1, so Inside refuses it
  // instead of taking it for cell 0.
  return static_cast<int>(std::lround(std::floor(coordinate / size)));
}

// Returns a copy made under the lock, so later changes to the map do not reach the caller.
std::vector<WeatherMapClass::Cell> WeatherMapClass::Cells() const {
  const WeatherMapLock hold(lock_);
  return cells_;
}

void WeatherMapClass::SetCell(int x, int y, Cell cell) {
  const WeatherMapLock hold(lock_);
  // A cell outside the map is ignored without a message.
  if (Inside(x, y)) At(x, y) = cell;
}

// With z down, 20 degrees at z = 0 and 3 fewer for each 1000 up: z = -10000 gives -10. The
// position does not matter.
float WeatherMapClass::GetTemperature(float, float, float z) const { return 20.0f - 3.0f * (-z / 1000.0f); }

void WeatherMapClass::SetDrift(float x, float y) {
  const WeatherMapLock hold(lock_);
  driftX_ = x;
  driftY_ = y;
  HoldDrift();
}

// Takes no lock of its own; SetDrift calls it with the lock held.
void WeatherMapClass::HoldDrift() {
  // One cell's drift beyond the whole map moves every cell: more would only repeat the shifts.
  const auto hold = [](float drift, int cells) {
    const float most = static_cast<float>(kGridCellsPerCell) * static_cast<float>(cells + 1);
    // Tested before clamping because NaN would pass through the clamp; a drift that is not finite
    // becomes 0.
    return std::isfinite(drift) ? std::clamp(drift, -most, most) : 0.0f;
  };
  // The x drift moves rows, so its limit comes from the height.
  driftX_ = hold(driftX_, height_);
  driftY_ = hold(driftY_, width_);
}

float WeatherMapClass::DriftX() const {
  const WeatherMapLock hold(lock_);
  return driftX_;
}

float WeatherMapClass::DriftY() const {
  const WeatherMapLock hold(lock_);
  return driftY_;
}

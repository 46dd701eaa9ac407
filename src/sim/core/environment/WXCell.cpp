/*
 * Fills a square window of weather cells around the viewer from the weather map and keeps it in
 * step with the viewer and the map's shifts. CloudGrid::Setup sizes the window and must come
 * before Update, which does nothing without a map. Update works out the move in cells, then either
 * scrolls the ring by a row or column or rebuilds everything; both ways end in WeatherCell::Setup,
 * which reads the map and makes the drawable. Update holds the map's lock throughout, so the cells
 * it sets up see one state of the map. The drawables come from a factory shared behind its own
 * lock, of which the grid keeps a copy.
 */
#include "sim/core/environment/WXCell.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <utility>

#include "app/log/LogFile.h"
#include "app/log/NotBuiltYet.h"
#include "platform/Rand.h"
#include "sim/core/environment/Weather.h"

namespace {

std::mutex gFactoryLock;
CloudDrawableFactory gFactory;

// Returns a copy, so the renderers' functions are called without this lock held.
CloudDrawableFactory Factory() {
  const std::lock_guard<std::mutex> hold(gFactoryLock);
  return gFactory;
}

// Between 0 and 29 whole seconds from now, in milliseconds.
float NextFlashAfter(float now) { return now + static_cast<float>(platform::Rand() % 30) * 1000.0f; }

}  // namespace

void SetCloudDrawableFactory(const CloudDrawableFactory& factory) {
  const std::lock_guard<std::mutex> hold(gFactoryLock);
  gFactory = factory;
}

CloudDrawableFactory CurrentCloudDrawableFactory() { return Factory(); }

WeatherCell::~WeatherCell() { Cleanup(); }

// The member initialisers have already set the drawable to null, so the Cleanup inside the
// assignment finds nothing to delete.
WeatherCell::WeatherCell(WeatherCell&& other) noexcept { *this = std::move(other); }

WeatherCell& WeatherCell::operator=(WeatherCell&& other) noexcept {
  if (this == &other) return *this;
  // Must come before list_ and remove_ are overwritten: the old drawable has to leave the list it
  // was inserted in.
  Cleanup();
  // The drawable has one owner. Nulling the source keeps its destructor from deleting what this
  // cell now holds.
  drawable = std::exchange(other.drawable, nullptr);
  list_ = std::exchange(other.list_, nullptr);
  remove_ = other.remove_;
  cloudBase = other.cloudBase;
  cloudTop = other.cloudTop;
  visibility = other.visibility;
  precipitation = other.precipitation;
  lightning = other.lightning;
  nextFlash = other.nextFlash;
  mask = other.mask;
  seed = other.seed;
  return *this;
}

void WeatherCell::Setup(const WeatherMapClass& map, int x, int y, DrawableList* list, float now) {
  const WeatherMapLock hold(map.Lock());
  Setup(map, Factory(), x, y, list, now);
}

void WeatherCell::Setup(const WeatherMapClass& map, const CloudDrawableFactory& factory, int x, int y,
                        DrawableList* list, float now) {
  Cleanup();
  list_ = list;
  remove_ = factory.remove;
  precipitation = 0.0f;
  lightning = 0;
  visibility = 1.0f;
  nextFlash = 0.0f;
  const WeatherMapClass::CellFacts facts = map.FactsOf(x, y);
  // Taking the shift counts off keeps the seed of a cell that the map has shifted: index 12 at
  // count 3 and index 13 at count 4 both contribute 9. The sum wraps to one byte.
  seed = static_cast<uint8_t>(static_cast<int>(map.MorningHazeTop()) + facts.cover + (x - map.ShiftCountX()) +
                              (y - map.ShiftCountY()));
  mask = (map.OvercastAt(x, y) ? 1 : 0) | (map.OvercastAt(x, y + 1) ? 2 : 0) | (map.OvercastAt(x + 1, y) ? 4 : 0) |
         (map.OvercastAt(x + 1, y + 1) ? 8 : 0);
  if (mask == 0) {
    // All four corners are clear here, so these tests look one cell beyond them.
    const bool nearOvercast = map.OvercastAt(x - 1, y) || map.OvercastAt(x, y - 1) || map.OvercastAt(x + 2, y + 1) ||
                              map.OvercastAt(x + 1, y + 2);
    if (!nearOvercast) {
      if (facts.cover >= 1 && facts.cover <= 3) {
        if (factory.makeCloud == nullptr) {
          NotBuiltYet("DrawableCloud");
        } else if ((drawable = factory.makeCloud(facts.cover, x, y, seed)) != nullptr && factory.insert != nullptr) {
          factory.insert(list_, drawable);
        }
      }
      // Base and top are equal, so a cumulus or clear cell has no layer depth. Its rain, lightning
      // and visibility stay as reset above.
      cloudBase = cloudTop = facts.base;
      return;
    }
    // The mask is no longer 0, so the cell goes on as an overcast tile, and the corner getters
    // will ask its drawable.
    mask = kFringeMask + WeatherRandom(&seed, 4);
  }
  if (factory.makeOvercast == nullptr) {
    NotBuiltYet("DrawableOvercast");
  } else {
    drawable = factory.makeOvercast(mask, x, y);
    // A registered factory must deliver an overcast tile, whereas a null cumulus above merely
    // leaves the cell without a drawable.
    if (drawable == nullptr) ErrorExit("Failed to create the overcast drawable object", __LINE__, __FILE__, __DATE__);
    if (factory.insert != nullptr) factory.insert(list_, drawable);
  }
  precipitation = WeatherMapClass::PrecipitationOf(facts.thickness);
  lightning = WeatherMapClass::LightningOf(facts.thickness) ? 1 : 0;
  visibility = WeatherMapClass::VisibilityOf(precipitation);
  if (lightning != 0) nextFlash = NextFlashAfter(now);
  cloudBase = facts.base;
  // Z points down, so a real layer has negative thickness and its top is the smaller number.
  // Otherwise the layer has no depth.
  cloudTop = facts.thickness < 0.0f ? facts.Top() : cloudBase;
}

// The drawable leaves the display list before it is deleted, so the list is not left pointing at
// freed memory. A second call does nothing.
void WeatherCell::Cleanup() {
  if (drawable == nullptr) return;
  if (remove_ != nullptr) remove_(list_, drawable);
  delete drawable;
  drawable = nullptr;
}

bool WeatherCell::LightningFlash(float now) {
  if (lightning == 0 || now < nextFlash) return false;
  // Counted from now rather than from the missed time, so a late call gives one flash and not a
  // burst.
  nextFlash = NextFlashAfter(now);
  return true;
}

// Without an overcast tile every corner has the cell's single top.
float WeatherCell::GetCornerTop(int corner) const {
  return drawable != nullptr && mask != 0 ? drawable->CornerTop(corner) : cloudTop;
}

float WeatherCell::GetCornerBase(int corner) const {
  return drawable != nullptr && mask != 0 ? drawable->CornerBase(corner) : cloudBase;
}

CloudGrid::~CloudGrid() { Cleanup(); }

void CloudGrid::Setup(float range, DrawableList* list, const WeatherMapClass* map, float now) {
  Cleanup();
  map_ = map != nullptr ? map : TheWeather;
  list_ = list;
  range_ = range;
  now_ = now;
  n_ = static_cast<int>(std::ceil(range / WeatherMapClass::kCellSize));
  side_ = 2 * n_ + 1;
  cells_.clear();
  cells_.resize(static_cast<size_t>(side_) * static_cast<size_t>(side_));
  originI_ = originJ_ = 0;
  factory_ = Factory();
  if (TheWeather != nullptr && map_ == TheWeather) TheWeather->AllocShadowMap(side_ + 5);
  viewerX_ = viewerY_ = kNoViewer;
  // So far from real indices that the first Update counts as a jump and fills the whole window
  // through Rebuild.
  centreX_ = centreY_ = kNoCentre;
  shiftX_ = shiftY_ = 0;
  rebuilds_ = 0;
}

void CloudGrid::Cleanup() {
  // Needs side_ and the cells, so it runs before either is cleared.
  CleanupCells();
  cells_.clear();
  // Matches the condition in Setup: only a grid on the program's own weather has a shadow map to
  // free.
  if (map_ != nullptr && map_ == TheWeather) TheWeather->FreeShadowMap();
  map_ = nullptr;
  side_ = n_ = 0;
}

void CloudGrid::CleanupCells() {
  for (int i = 0; i < side_; ++i) {
    for (int j = 0; j < side_; ++j) At(i, j).Cleanup();
  }
}

void CloudGrid::SetupCell(int i, int j) {
  At(i, j).Setup(*map_, factory_, centreX_ - n_ + i, centreY_ - n_ + j, list_, now_);
}

void CloudGrid::Update(float x, float y, float now) {
  if (map_ == nullptr || cells_.empty()) return;
  const WeatherMapLock hold(map_->Lock());
  now_ = now;
  viewerX_ = x;
  viewerY_ = y;
  const int a = map_->CellIndexX(x), b = map_->CellIndexY(y);
  int h = a - centreX_, g = b - centreY_;
  if (map_->ShiftCountX() != shiftX_ || map_->ShiftCountY() != shiftY_) {
    // A map shift moves the cells under a still viewer: with the count going from 3 to 4, h
    // becomes -1 and the window scrolls one row.
    h += shiftX_ - map_->ShiftCountX();
    g += shiftY_ - map_->ShiftCountY();
    shiftX_ = map_->ShiftCountX();
    shiftY_ = map_->ShiftCountY();
  }
  if (h != 0 || g != 0) {
    // Set before any scroll, because SetupCell derives map indices from the centre.
    centreX_ = a;
    centreY_ = b;
    if (std::abs(h) > 1 || std::abs(g) > 1) {
      Rebuild();
    } else {
      if (h != 0) ShiftX(h);
      if (g != 0) ShiftY(g);
    }
    UpdateExtremes();
  }
  PlaceDrawables();
}

void CloudGrid::Rebuild() {
  ++rebuilds_;
  // Factories registered after Setup take effect here; scrolls keep using the copy already held.
  factory_ = Factory();
  CleanupCells();
  shiftX_ = map_->ShiftCountX();
  shiftY_ = map_->ShiftCountY();
  for (int i = 0; i < side_; ++i) {
    for (int j = 0; j < side_; ++j) SetupCell(i, j);
  }
}

// A scroll by one row or column: the cells leaving the window come back on the other side, set
// up for their new map cells; the leaving drawables go first, as the window order has them.
void CloudGrid::ShiftX(int h) {
  const int fresh = h < 0 ? 0 : side_ - 1;
  // Adding side_ - 1 steps back by one without going negative, which Wrap does not handle. With
  // side 5 and origin 0 the origin becomes 4, so the former last row is now the first.
  originI_ = Wrap(originI_ + (h < 0 ? side_ - 1 : 1), side_);
  for (int j = 0; j < side_; ++j) At(fresh, j).Cleanup();
  for (int j = 0; j < side_; ++j) SetupCell(fresh, j);
}

void CloudGrid::ShiftY(int g) {
  const int fresh = g < 0 ? 0 : side_ - 1;
  originJ_ = Wrap(originJ_ + (g < 0 ? side_ - 1 : 1), side_);
  // Each cell's Setup removes its old drawable first, so no separate pass is needed.
  for (int i = 0; i < side_; ++i) SetupCell(i, fresh);
}

// With z down, the lowest base is the largest z and the highest top the smallest. LineOfSight uses
// them as early outs.
void CloudGrid::UpdateExtremes() {
  lowestBase_ = 1.0f - 45000.0f;
  highestTop_ = 1e12f;
  for (const WeatherCell& cell : cells_) {
    lowestBase_ = std::max(lowestBase_, cell.cloudBase);
    highestTop_ = std::min(highestTop_, cell.cloudTop);
  }
}

void CloudGrid::PlaceDrawables() {
  // A window row is two runs of its storage row: from the column origin to the end, then the rest.
  const int split = side_ - originJ_;
  for (int i = 0; i < side_; ++i) {
    WeatherCell* row = &cells_[static_cast<size_t>(Wrap(i + originI_, side_) * side_)];
    for (int j = 0; j < side_; ++j) {
      if (CloudDrawable* drawable = row[j < split ? originJ_ + j : j - split].drawable) {
        drawable->SetCell(centreX_ - n_ + i, centreY_ - n_ + j);
      }
    }
  }
}

WeatherCell* CloudGrid::GetCell(int dx, int dy) {
  if (cells_.empty() || std::abs(dx) > n_ || std::abs(dy) > n_) return nullptr;
  return &At(dx + n_, dy + n_);
}

const WeatherCell* CloudGrid::GetCell(int dx, int dy) const { return const_cast<CloudGrid*>(this)->GetCell(dx, dy); }

float CloudGrid::GetPrecipitation() const {
  const WeatherCell* cell = GetCell(0, 0);
  return cell != nullptr ? cell->precipitation : 0.0f;
}

float CloudGrid::GetVisibility() const {
  const WeatherCell* cell = GetCell(0, 0);
  return cell != nullptr ? cell->visibility : 1.0f;
}

float CloudGrid::GetCloudTop() const {
  const WeatherCell* cell = GetCell(0, 0);
  return cell != nullptr ? cell->cloudTop : 1.0f;
}

bool CloudGrid::LightningFlash(float now) {
  WeatherCell* cell = GetCell(0, 0);
  return cell != nullptr && cell->LightningFlash(now);
}

// Both points below every base, or both above every top, are clear at once. Otherwise only the two
// end points are tested, and a point outside the window counts as clear.
int CloudGrid::LineOfSight(const float a[3], const float b[3]) const {
  if (a[2] > lowestBase_ && b[2] > lowestBase_) return 1;
  if (a[2] < highestTop_ && b[2] < highestTop_) return 1;
  if (map_ == nullptr) return 1;
  for (const float* point : {a, b}) {
    const WeatherCell* cell = GetCell(map_->GetCellIndexX(point[0]) - centreX_, map_->GetCellIndexY(point[1]) - centreY_);
    if (cell != nullptr && cell->cloudTop <= point[2] && point[2] <= cell->cloudBase) return 0;
  }
  return 1;
}

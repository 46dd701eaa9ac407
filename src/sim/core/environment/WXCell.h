#pragma once
// The weather around the viewer: CloudGrid, a square window of (2N + 1) x (2N + 1) cells of the
// weather map (WXMap.h) centred on the viewer's cell, each a WeatherCell that owns the cloud
// drawable of its map cell (an overcast tile or a cumulus cloud) and keeps the cell's cloud base,
// top, visibility, precipitation and lightning. The grid scrolls by whole rows and columns as
// the viewer moves or the map shifts, answers the renderer's questions about the viewer's cell
// and tests lines of sight against the cloud layers. The renderer's viewpoint owns one grid; its
// drawables come from the cloud drawables the renderers register (SetCloudDrawableFactory):
// until they do, the cells keep their values and make no drawable, reported once.
//
// A cell's corner mask: bit 1 when its map cell (x, y) is overcast (cover 4 or more), 2 for
// (x, y + 1), 4 for (x + 1, y), 8 for (x + 1, y + 1); an overcast tile draws by it. A cell with no
// overcast corner next to an overcast cell becomes a fringe tile, masks 16..19.
//
// Cost: moving by one cell sets up one row or column of cells; only a jump of more than one cell
// sets up the whole grid again. Every update tells each drawable its cell.
#include <cstddef>
#include <cstdint>
#include <vector>

class DrawableList;
class WeatherMapClass;

// A cloud drawable as the grid sees it.
class CloudDrawable {
 public:
  virtual ~CloudDrawable() = default;
  // The map cell the drawable stands for, as absolute indices.
  virtual void SetCell(int x, int y) = 0;
  // An overcast tile's cloud top and base z at its corners 0..3.
  virtual float CornerTop(int corner) const = 0;
  virtual float CornerBase(int corner) const = 0;
};

// The renderers' cloud drawables: an overcast tile of a corner mask and a cumulus of a kind (1..3,
// choosing its model with the cell's seed, PickCloudModel), both for the map cell (x, y), and the
// display list's insert and remove. Unset, no drawable is made.
struct CloudDrawableFactory {
  CloudDrawable* (*makeOvercast)(int mask, int x, int y) = nullptr;
  CloudDrawable* (*makeCloud)(int kind, int x, int y, uint8_t seed) = nullptr;
  void (*insert)(DrawableList* list, CloudDrawable* drawable) = nullptr;
  void (*remove)(DrawableList* list, CloudDrawable* drawable) = nullptr;
};
void SetCloudDrawableFactory(const CloudDrawableFactory& factory);
CloudDrawableFactory CurrentCloudDrawableFactory();

class WeatherCell {
 public:
  static constexpr int kFringeMask = 16;

  WeatherCell() = default;
  ~WeatherCell();
  WeatherCell(const WeatherCell&) = delete;
  WeatherCell& operator=(const WeatherCell&) = delete;
  WeatherCell(WeatherCell&& other) noexcept;
  WeatherCell& operator=(WeatherCell&& other) noexcept;

  // The cell of map row x, column y; now is the sim loop's real-time clock (ms). The second form
  // runs under the map's lock the caller holds, with the drawables of the factory given.
  void Setup(const WeatherMapClass& map, int x, int y, DrawableList* list, float now);
  void Setup(const WeatherMapClass& map, const CloudDrawableFactory& factory, int x, int y, DrawableList* list,
             float now);
  void Cleanup();
  // With lightning, once the next flash is due: true, and the one after it set.
  bool LightningFlash(float now);

  float GetCornerTop(int corner) const;
  float GetCornerBase(int corner) const;

  CloudDrawable* drawable = nullptr;
  float cloudBase = 0.0f, cloudTop = 0.0f;
  float visibility = 1.0f, precipitation = 0.0f;
  int32_t lightning = 0;
  float nextFlash = 0.0f;
  // What the set-up chose: the corner mask of an overcast tile (0 for a cumulus or a clear cell)
  // and the cell's seed.
  int mask = 0;
  uint8_t seed = 0;

 private:
  DrawableList* list_ = nullptr;
  void (*remove_)(DrawableList* list, CloudDrawable* drawable) = nullptr;
};

class CloudGrid {
 public:
  static constexpr float kNoViewer = -1000000.0f;
  static constexpr int kNoCentre = -5000;

  ~CloudGrid();

  // Cells for the view range around the viewer (N = ceil(range / cell size)) of the weather map
  // given (the program's weather when none is), and the renderer's shadow window.
  void Setup(float range, DrawableList* list, const WeatherMapClass* map = nullptr, float now = 0.0f);
  void Cleanup();
  // The viewer at (x, y) feet: the grid scrolls, or is set up again, then every drawable is
  // placed.
  void Update(float x, float y, float now = 0.0f);

  // The cell at an offset from the centre, or null beyond N.
  WeatherCell* GetCell(int dx, int dy);
  const WeatherCell* GetCell(int dx, int dy) const;
  // The viewer's cell's values (without a cell: 0, 1, 1 and no flash).
  float GetPrecipitation() const;
  float GetVisibility() const;
  float GetCloudTop() const;
  bool LightningFlash(float now);
  // 1 when the line from a to b (x, y, z feet, z down) does not end inside a cloud layer, else 0.
  int LineOfSight(const float a[3], const float b[3]) const;

  int N() const { return n_; }
  int Side() const { return side_; }
  int CentreX() const { return centreX_; }
  int CentreY() const { return centreY_; }
  float LowestBase() const { return lowestBase_; }
  float HighestTop() const { return highestTop_; }
  // How often the whole grid was set up again (for tests and the benchmark).
  int Rebuilds() const { return rebuilds_; }

 private:
  // The grid is a ring in both directions: row i, column j of the window lies at storage row
  // originI_ + i and column originJ_ + j, wrapped, so a scroll moves the origin, not the cells.
  static int Wrap(int k, int side) { return k >= side ? k - side : k; }
  WeatherCell& At(int i, int j) {
    return cells_[static_cast<size_t>(Wrap(i + originI_, side_) * side_ + Wrap(j + originJ_, side_))];
  }
  const WeatherCell& At(int i, int j) const { return const_cast<CloudGrid*>(this)->At(i, j); }
  // Every cell's drawable removed, in window order.
  void CleanupCells();
  void SetupCell(int i, int j);
  void Rebuild();
  void ShiftX(int h);
  void ShiftY(int g);
  void UpdateExtremes();
  void PlaceDrawables();

  DrawableList* list_ = nullptr;
  const WeatherMapClass* map_ = nullptr;
  float viewerX_ = kNoViewer, viewerY_ = kNoViewer;
  int centreX_ = kNoCentre, centreY_ = kNoCentre;
  int shiftX_ = 0, shiftY_ = 0;
  float range_ = 0.0f;
  int n_ = 0, side_ = 0;
  int originI_ = 0, originJ_ = 0;
  float lowestBase_ = 1.0f - 45000.0f, highestTop_ = 1e12f;
  std::vector<WeatherCell> cells_;
  float now_ = 0.0f;
  int rebuilds_ = 0;
  CloudDrawableFactory factory_;
};

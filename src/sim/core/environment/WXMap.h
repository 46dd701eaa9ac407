#pragma once
// WeatherMapClass: the theater's grid of cloud cells, two bytes each, and the questions the sim,
// the sensors and the renderers ask of it. WeatherClass (Weather.h) builds on it with the
// campaign-wide conditions; the base answers those with fixed values.
//
// A cell (row-major; row i covers sim x, north, from i cell sizes; column j sim y, east; the row
// is the campaign grid y / 8 and the column the campaign grid x / 8):
//
// Offset  Size  Field
//      0     1  base code 0..255: the cloud base stands 50 feet per code above the lowest cloud
//               base (2000 feet, or g_fCloudMinHeight when that is 0 or more); 255 when clear
//      1     1  cover: 0 clear, 1..3 scattered cloud of that kind, 4 and above an overcast layer
//               (cover - 4) x 250 feet thick; 0 when clear
//
// Heights are z values (feet, down positive, so a cloud base is negative). Outside the map every
// cell is clear: cover 0, base z 1 - 45000 (above every flight), thickness 1.
//
// The map's size comes from the terrain: its extent in feet over the cell size (8 campaign grid
// cells, 26239.84 feet), through the extent source the terrain registers.
//
// Threads: the map changes on the campaign thread (the weather's step, a load) and on the sim
// loop (the display frame's step, weather messages) and is read by both: every operation takes
// the map's lock (recursive; readers that ask many questions in a row may hold it through a
// WeatherMapLock).
//
// Cost: every query is an index check and two array reads under an uncontended lock.
#include <cmath>
#include <cstdint>
#include <mutex>
#include <vector>

#include "app/ConfigVars.h"

// The terrain map's size in feet along x (north) and y (east); the terrain registers it. Unset,
// the extents are 0 and the map is empty.
struct TerrainExtentSource {
  float (*extentX)() = nullptr;
  float (*extentY)() = nullptr;
};
void SetTerrainExtentSource(const TerrainExtentSource& source);

class WeatherMapClass {
 public:
  static constexpr float kCellSize = 26239.84f;
  static constexpr int kGridCellsPerCell = 8;
  static constexpr int kShadowBytesPerCell = 324;
  static constexpr uint8_t kClearBase = 255;
  static constexpr float kOutsideBase = 1.0f - 45000.0f;
  static constexpr int kLayerCover = 4;

  struct Cell {
    uint8_t baseCode = kClearBase;
    uint8_t cover = 0;
  };

  WeatherMapClass();
  virtual ~WeatherMapClass();
  WeatherMapClass(const WeatherMapClass&) = delete;
  WeatherMapClass& operator=(const WeatherMapClass&) = delete;

  // The terrain's extents; 0 when it registered none.
  static float GetTerrainExtentX();
  static float GetTerrainExtentY();

  // The map for the terrain's extents (rounded to whole cells), cleared; shifts and drift 0.
  void BuildMap();
  void FreeMap();
  // Every cell clear.
  void ClearMap();
  bool HasMap() const;
  // The renderer's cloud shadows: a window of min(n, width) x min(n, height) cells, zeroed.
  void AllocShadowMap(int n);
  void FreeShadowMap();
  void ClearShadowMap();
  uint8_t* ShadowMap() { return shadow_.data(); }
  int ShadowWidth() const { return shadowWidth_; }
  int ShadowHeight() const { return shadowHeight_; }

  // What one cell holds, as the queries below answer it.
  struct CellFacts {
    int cover = 0;
    float base = kOutsideBase;
    float thickness = 1.0f;  // a z difference: negative for a layer
    float Top() const { return base + thickness; }
  };
  // The same without taking the lock, for a caller that holds it through many (WeatherMapLock).
  CellFacts FactsOf(int x, int y) const {
    CellFacts facts;
    if (!Holds(x, y)) return facts;
    const Cell& cell = At(x, y);
    facts.cover = cell.cover;
    facts.base = CloudBaseOf(cell);
    facts.thickness = static_cast<float>(cell.cover - kLayerCover) * -250.0f;
    return facts;
  }
  bool OvercastAt(int x, int y) const { return Holds(x, y) && At(x, y).cover >= kLayerCover; }
  int CellIndexX(float x) const { return static_cast<int>(std::floor((x - driftX_) / kCellSize)); }
  int CellIndexY(float y) const { return static_cast<int>(std::floor((y - driftY_) / kCellSize)); }
  static float PrecipitationOf(float thickness) {
    const float t = thickness < 0.0f ? -thickness : thickness;
    if (t <= g_fMinCloudWeather) return 0.0f;
    const float share = (t - g_fMinCloudWeather) / g_fCloudThicknessFactor;
    return share < 1.0f ? share : 1.0f;
  }
  static bool LightningOf(float thickness) {
    const float t = thickness < 0.0f ? -thickness : thickness;
    return (t - g_fMinCloudWeather) / g_fCloudThicknessFactor > 1.0f;
  }
  // 1 - precipitation, at least the time of day's minimum visibility.
  static float VisibilityOf(float precipitation);

  // Cell queries by (row x, column y).
  bool Inside(int x, int y) const;
  int GetCloudCover(int x, int y) const;
  int GetBaseCode(int x, int y) const;
  float GetCloudBase(int x, int y) const;
  float GetCloudThickness(int x, int y) const;
  float GetCloudTop(int x, int y) const;
  float GetPrecipitation(int x, int y) const;
  bool HasLightning(int x, int y) const;
  // 1 - precipitation, at least the time of day's minimum visibility.
  float GetCellVisibility(int x, int y) const;
  float GetCloudCoverFactor(int x, int y) const { return GetCellVisibility(x, y); }
  // The cell of a world coordinate: floor((v - drift) / cell size) along x, and along y.
  int GetCellIndexX(float x) const;
  int GetCellIndexY(float y) const;
  // The cell along either axis of a coordinate already reduced by the map's origin.
  int GetCellIndex(float coordinate) const;

  int Width() const { return width_; }    // columns
  int Height() const { return height_; }  // rows
  float CellSize() const { return cellSize_; }
  int LoadValue() const { return loadValue_; }
  int ShiftCountX() const { return shiftX_; }
  int ShiftCountY() const { return shiftY_; }
  // The raw cells (for tests, the network and the files).
  std::vector<Cell> Cells() const;
  void SetCell(int x, int y, Cell cell);

  // The weather's values; the base answers fixed ones. A position is sim feet (z down).
  virtual float GetTemperature(float x, float y, float z) const;
  virtual float HazeEnd() const { return 223038.65625f; }
  virtual float HazeStart() const { return 104959.37f; }
  virtual float HazeTop() const { return 1000.0f; }
  virtual float MorningHazeEnd() const { return HazeEnd(); }
  virtual float MorningHazeStart() const { return HazeStart(); }
  virtual float MorningHazeTop() const { return HazeTop(); }
  virtual void SetHazeTop(float) {}
  virtual void SetHaze(float, float, float) {}
  virtual void SetMorningHaze(float, float, float) {}
  virtual float Visibility() const { return 100.0f; }
  virtual void SetVisibility(float) {}
  virtual int GetBandLow() const { return 0; }
  virtual int GetBandHigh() const { return 0; }
  virtual void SetWind(float, float) {}
  virtual void SetTemperature(int) {}
  // Held to one cell beyond the map's size.
  virtual void SetDrift(float x, float y);
  virtual void SetLastChangeTime(uint32_t) {}
  virtual float GetWindHeading() const { return 0.0f; }
  virtual float GetWindSpeed() const { return 0.0f; }
  virtual float BaseTemperature() const { return 0.0f; }
  virtual float DriftX() const;
  virtual float DriftY() const;

  std::recursive_mutex& Lock() const { return lock_; }

 protected:
  // Under the lock.
  Cell& At(int x, int y) { return cells_[static_cast<size_t>(x) * static_cast<size_t>(width_) + static_cast<size_t>(y)]; }
  const Cell& At(int x, int y) const {
    return cells_[static_cast<size_t>(x) * static_cast<size_t>(width_) + static_cast<size_t>(y)];
  }
  bool Holds(int x, int y) const { return x >= 0 && y >= 0 && x < height_ && y < width_; }
  static float CloudBaseOf(const Cell& cell) {
    const float lowest = g_fCloudMinHeight >= 0.0f ? -g_fCloudMinHeight : -2000.0f;
    return lowest - 50.0f * cell.baseCode;
  }
  // Holds the drift to one cell beyond the map's size (and a drift that is no number to 0).
  void HoldDrift();

  mutable std::recursive_mutex lock_;
  std::vector<Cell> cells_;
  std::vector<uint8_t> shadow_;
  int shadowWidth_ = 0, shadowHeight_ = 0;
  int width_ = 0, height_ = 0;
  float cellSize_ = 0.0f;
  int loadValue_ = 0;
  int shiftX_ = 0, shiftY_ = 0;
  float driftX_ = 0.0f, driftY_ = 0.0f;
};

// Holds the map's lock for a run of questions.
using WeatherMapLock = std::lock_guard<std::recursive_mutex>;

#pragma once
// The renderer's viewpoint: a terrain viewpoint with the display lists of the 3D scene in five
// altitude layers plus one weather list (clouds, overcast tiles, trails and sprites), the weather
// cells around the viewer, the fog at the viewer, and the sun and moon textures.
//
// Layer tops, z down (a smaller top is higher): 0 the highest terrain, 1 the lowest cloud base,
// 2 the highest cloud top, 3 the roof at 45,000 ft, 4 above everything. An object belongs to the
// first layer, from 0 up, whose top is at or above it.
//
// Cost: an update moves the terrain block lists, re-ranges and re-sorts every list (insertion
// sorts, cheap when little changes) and scrolls the weather cells.
#include <memory>

#include "graphics/device/Texture.h"
#include "graphics/otw/DrawableList.h"
#include "graphics/otw/OTWEnvironment.h"
#include "graphics/terrain/TViewPoint.h"

class RViewPoint : public TViewPoint {
 public:
  static constexpr int kLayers = LayerMigrationTable::kLayers;
  static constexpr float kRoofZ = -45000.0f;
  static constexpr float kSkyTop = -1e13f;
  static constexpr float kGridCell = 3279.98f;  // feet in a campaign grid cell

  RViewPoint() = default;
  ~RViewPoint() override;

  // range in feet of the view, the levels kept, the weather radius in feet (none at 1 or less),
  // and whether the terrain blocks bring their textures.
  void Setup(float range, int lowestLevel, int highestLevel, float weatherRadius, bool requestTextures);
  void Cleanup() override;

  void Update(double x, double y, double z);
  void Update(const Tpoint& p) { Update(p.x, p.y, p.z); }

  // Into the weather list or the layer of its altitude; taken out of any list it is in first.
  void InsertObject(DrawableObject* object);
  void RemoveObject(DrawableObject* object);
  // The first layer with z below its top, or -1 (logged) when z is above them all.
  int GetLayerOfZ(float z) const;
  void ResetDrawCursors();
  void SetWeatherRadius(float radius);
  int CloudLineOfSight(const Tpoint& from, const Tpoint& to) const;

  float GetPrecipitation() const { return grid_ ? grid_->Precipitation() : 0.0f; }
  float GetVisibility() const { return grid_ ? grid_->Visibility() : 1.0f; }
  float GetCloudBase() const { return grid_ ? grid_->CentreCloudBase() : 0.0f; }
  bool GetLightning() const { return grid_ && grid_->CentreLightning(); }

  void LoadSunMoonTextures();
  void ReleaseSunMoonTextures();
  static void UpdateMoon(void* self);
  void UpdateMoon();

  DrawableList* Layer(int i) { return layers_ ? &layers_[static_cast<size_t>(i)] : nullptr; }
  DrawableList* WeatherList() { return &weather_; }
  float LayerTop(int i) const { return tops_[i]; }
  int LayerCount() const { return layerCount_; }
  bool HasWeatherGrid() const { return grid_ != nullptr; }
  float FogAmount() const { return fogAmount_; }
  const OTWColor& FogColor() const { return fogColor_; }
  float TerrainLowZ() const { return terrainLowZ_; }
  float TerrainHighZ() const { return terrainHighZ_; }
  float CloudBaseZ() const { return cloudBaseZ_; }
  float CloudTopZ() const { return cloudTopZ_; }

  Texture sunTexture, nvgSunTexture, moonImage, moonPhase, nvgMoonPhase;

 private:
  void ComputeFog(const Tpoint& viewer);

  bool moonDirty_ = false;
  bool moonRegistered_ = false;
  std::unique_ptr<OTWWeatherGrid> grid_;
  int layerCount_ = 0;
  std::unique_ptr<DrawableList[]> layers_;
  float tops_[kLayers] = {kSkyTop, kSkyTop, kSkyTop, kSkyTop, kSkyTop};
  DrawableList weather_;
  float fogAmount_ = 0.0f;
  OTWColor fogColor_;
  float terrainLowZ_ = 0.0f, terrainHighZ_ = 0.0f;
  float cloudBaseZ_ = -44999.9f, cloudTopZ_ = -45000.0f, roofZ_ = kRoofZ;
  bool setUp_ = false;
};

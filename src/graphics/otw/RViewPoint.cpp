/*
 * Sorts the scene's drawables into altitude layers and a weather list around a moving viewer, and
 * keeps the sun and moon textures. Setup builds the terrain, textures, layers and weather grid;
 * each Update then moves the terrain and clouds, derives the layer tops from them, migrates
 * objects between layers, sorts, and takes the fog from the nearest cloud. InsertObject files
 * objects by the tops of the last Update. The moon runs apart from this, through a time manager
 * callback that must be released before the viewpoint dies.
 */
#include "graphics/otw/RViewPoint.h"

#include <chrono>
#include <cstdio>
#include <vector>

#include "app/ConfigVars.h"
#include "app/log/LogFile.h"
#include "app/Version.h"
#include "graphics/device/Palette.h"
#include "graphics/device/TextureHandle.h"
#include "graphics/loader/TimeManager.h"
#include "graphics/otw/CloudFogDrawable.h"

namespace {

constexpr const char* kSource = "Rviewpnt";

float NowMs() {
  using namespace std::chrono;
  static const steady_clock::time_point start = steady_clock::now();
  return static_cast<float>(duration_cast<milliseconds>(steady_clock::now() - start).count());
}

}  // namespace

RViewPoint::~RViewPoint() {
  if (setUp_) Cleanup();
  // Repeated outside Cleanup because LoadSunMoonTextures can be called without Setup, and its
  // callback holds this pointer.
  ReleaseSunMoonTextures();
}

void RViewPoint::Setup(float range, int lowestLevel, int highestLevel, float weatherRadius, bool requestTextures) {
  std::vector<float> ranges(static_cast<size_t>(highestLevel < 0 ? 0 : highestLevel + 1), 0.0f);
  float r = range;
  for (int level = highestLevel; level >= 0; --level) {
    // With range 80000 and highest level 4, level 4 gets 113120 and levels 3 to 0 get 40000,
    // 20000, 10000 and 5000.
    ranges[static_cast<size_t>(level)] = level == highestLevel ? 1.414f * range : r;
    r /= 2.0f;
    if (level == highestLevel) r = range / 2.0f;
  }
  // The setting replaces the range of level 4 alone, in grid cells: 10 gives 32799.8 ft.
  if (g_nRendererViewPointMinLODSize != 0 && highestLevel == 4) {
    ranges[4] = static_cast<float>(g_nRendererViewPointMinLODSize) * kGridCell;
  }
  // The terrain's set-up cleans up first, which here drops the lists and textures: it goes first.
  TViewPoint::Setup(lowestLevel, highestLevel, ranges.data(), requestTextures);
  LoadSunMoonTextures();
  layerCount_ = kLayers;
  layers_ = std::make_unique<DrawableList[]>(kLayers);
  // Until the first Update all tops are equal, so inserted objects land in layer 0; the layered
  // update then moves them to their bands.
  for (float& top : tops_) top = kSkyTop;
  SetWeatherRadius(weatherRadius);
  setUp_ = true;
}

void RViewPoint::Cleanup() {
  ReleaseSunMoonTextures();
  layers_.reset();
  // A zero count keeps the loops over the layers from touching the released array.
  layerCount_ = 0;
  grid_.reset();
  TViewPoint::Cleanup();
  setUp_ = false;
}

void RViewPoint::SetWeatherRadius(float radius) {
  grid_.reset();
  if (radius > 1.0f) grid_ = CurrentOTWEnvironment().MakeWeatherGrid(radius, &weather_);
  if (!grid_) {
    // Without a grid the cloud base sits just under the roof, so everything between the terrain
    // top and there falls in layer 1.
    cloudBaseZ_ = -44999.9f;
    cloudTopZ_ = kRoofZ;
    roofZ_ = kRoofZ;
  }
}

void RViewPoint::Update(double x, double y, double z) {
  TViewPoint::Update(x, y, z);
  GetAreaFloorAndCeiling(&terrainLowZ_, &terrainHighZ_);
  if (grid_) {
    grid_->Update(static_cast<float>(x), static_cast<float>(y), NowMs());
    cloudBaseZ_ = grid_->LowestBase();
    cloudTopZ_ = grid_->HighestTop();
  }
  roofZ_ = kRoofZ;
  tops_[0] = terrainHighZ_;
  tops_[1] = cloudBaseZ_;
  tops_[2] = cloudTopZ_;
  tops_[3] = roofZ_;
  tops_[4] = kSkyTop;
  const Tpoint viewer{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
  if (layers_) {
    LayerMigrationTable table;
    for (int i = 0; i < kLayers; ++i) {
      // Each band runs from its own top, inclusive, to the top below it, exclusive, matching the
      // test in InsertObject. With tops -5000 and -20000, layer 1 keeps z = -20000 and gives z =
      // -5000 to layer 0. The outer bounds are so large that nothing leaves past either end.
      table.lowerBound[i] = i == 0 ? 1e13f : tops_[i - 1];
      table.upperBound[i] = i == kLayers - 1 ? -1e30f : tops_[i];
    }
    // Three separate passes: all layers give up their strays before any is reinserted, so a moved
    // object is not visited again by a later layer, and sorting comes last because insertion puts
    // objects at the head.
    for (int i = 0; i < kLayers; ++i) layers_[static_cast<size_t>(i)].UpdateMetricsLayered(i, &viewer, &table);
    for (int i = 0; i < kLayers; ++i) {
      while (DrawableObject* moved = table.PopPending(i)) layers_[static_cast<size_t>(i)].InsertObject(moved);
    }
    for (int i = 0; i < kLayers; ++i) layers_[static_cast<size_t>(i)].SortByRange();
  }
  weather_.UpdateMetrics3D(&viewer);
  weather_.SortByRange();
  // Needs the weather list already sorted, since it searches from the near end.
  ComputeFog(viewer);
}

void RViewPoint::ComputeFog(const Tpoint& viewer) {
  fogAmount_ = 0.0f;
  // The list runs far to near: the nearest cloud is the last one.
  for (DrawableObject* o = weather_.Tail(); o != nullptr; o = o->Previous()) {
    if (o->GetType() != DrawableObject::kOvercast && o->GetType() != DrawableObject::kCloud) continue;
    if (const auto* cloud = dynamic_cast<const CloudFogDrawable*>(o)) fogAmount_ = cloud->GetLocalFog(viewer, &fogColor_);
    // Only the nearest cloud or overcast tile counts, even if it yields no fog; trails and sprites
    // in front of it are skipped.
    break;
  }
  if (fogAmount_ == 0.0f) fogColor_ = CurrentOTWEnvironment().Color(OTWColorName::kVisibility);
}

void RViewPoint::InsertObject(DrawableObject* object) {
  if (object == nullptr) return;
  // Linking an object that is still in a list would corrupt both lists.
  if (object->ParentList() != nullptr) object->ParentList()->RemoveObject(object);
  if (object->ParentList() != nullptr) return;  // frozen: it stays where it is
  const int type = object->GetType();
  // These go by kind, not altitude, so they never migrate between layers; without the z-buffer,
  // trails are layered like other objects.
  if ((g_bZBuffer && type == DrawableObject::kTrail) || type == DrawableObject::k2D) {
    weather_.InsertObject(object);
    return;
  }
  for (int i = 0; i < layerCount_; ++i) {
    if (object->Z() >= tops_[i]) {
      layers_[static_cast<size_t>(i)].InsertObject(object);
      return;
    }
  }
  char text[96];
  std::snprintf(text, sizeof text, "Object type-%d with way to much altitude %g!", type, object->Z());
  LogError(text, __LINE__, kSource, kBuildDate);
}

void RViewPoint::RemoveObject(DrawableObject* object) {
  if (object == nullptr || object->ParentList() == nullptr) return;
  object->ParentList()->RemoveObject(object);
}

int RViewPoint::GetLayerOfZ(float z) const {
  for (int i = 0; i < layerCount_; ++i) {
    // The test is strict: z equal to a top gives the next layer up, while InsertObject puts such
    // an object in the layer itself.
    if (z > tops_[i]) return i;
  }
  LogError("Z way too big", __LINE__, kSource, kBuildDate);
  return -1;
}

void RViewPoint::ResetDrawCursors() {
  for (int i = 0; i < layerCount_; ++i) layers_[static_cast<size_t>(i)].ResetCursor();
  weather_.ResetCursor();
}

int RViewPoint::CloudLineOfSight(const Tpoint& from, const Tpoint& to) const {
  if (!grid_) return 1;
  const float a[3] = {from.x, from.y, from.z}, b[3] = {to.x, to.y, to.z};
  // Adding 0.5 before the cast rounds to the nearest integer: 0.4 gives 0 and 0.5 gives 1.
  return static_cast<int>(grid_->LineOfSight(a, b) + 0.5f);
}

void RViewPoint::LoadSunMoonTextures() {
  moonDirty_ = true;
  // Without a device (a viewpoint for queries only) there is nothing to draw them with.
  if (!Texture::IsSetup()) return;
  // The sky's images are palette indices: their textures keep the palette.
  constexpr uint32_t kIndexed = TextureFlags::palettised;
  if (sunTexture.LoadAndCreate("sun5.apl", kIndexed)) sunTexture.FreeImage();
  if (!nvgSunTexture.LoadImage("sun5.apl", kIndexed)) {
    ErrorExit("Failed to load sun texture(2): sun5.apl is missing or damaged (the log says why)", __LINE__, kSource,
              kBuildDate);
  }
  if (nvgSunTexture.palette != nullptr) {
    uint32_t* entries = nvgSunTexture.palette->MutableEntries();
    // Keeps alpha and green, clearing red and blue: 0xFF80C040 becomes 0xFF00C000. This precedes
    // CreateTexture so that the texture is made from the green palette.
    for (int i = 0; i < 256; ++i) entries[i] &= 0xFF00FF00u;
  }
  nvgSunTexture.chromaColour &= 0xFF00FF00u;
  nvgSunTexture.CreateTexture("sun5.apl");
  nvgSunTexture.FreeImage();

  if (!moonImage.LoadImage("moon.gif") || !moonPhase.LoadImage("moon.gif", kIndexed)) return;
  nvgMoonPhase.palette = moonPhase.palette;  // shared: loading takes its own reference
  nvgMoonPhase.LoadImage("moon.gif", kIndexed);
  CurrentOTWEnvironment().SetMoonImageSize(moonImage.size / 8, moonImage.size);
  if (moonPhase.palette != nullptr) {
    uint32_t* p = moonPhase.palette->MutableEntries();
    auto alpha = [&](int i) { return p[i] & 0xFFu; };
    // The low byte of each entry becomes the alpha of a white one: 0x00404040 turns into
    // 0x40FFFFFF. The next loop reads those new alphas and stores an eighth of them, here
    // 0x08FFFFFF. The last loop copies the alphas of the lower half onto green, so the three must
    // run in this order.
    for (int i = 0; i < 47; ++i) p[i] = 0x00FFFFFFu | (alpha(i) << 24);
    for (int i = 48; i < 48 + 47; ++i) p[i] = 0x00FFFFFFu | (((p[i - 48] >> 24) / 8) << 24);
    for (int i = 128; i < 256; ++i) p[i] = 0x0000FF00u | (p[i - 128] & 0xFF000000u);
    moonPhase.palette->Activate(p);
  }
  // Unlike the sun's, the moon's images stay in memory: UpdateMoon rewrites them and reloads the
  // texels.
  moonPhase.CreateTexture("moon.gif");
  nvgMoonPhase.CreateTexture("moon.gif");
  if (!moonRegistered_) {
    TheTimeManager.RegisterTimeUpdateCB(&RViewPoint::UpdateMoon, this);
    moonRegistered_ = true;
  }
}

void RViewPoint::UpdateMoon(void* self) { static_cast<RViewPoint*>(self)->UpdateMoon(); }

void RViewPoint::UpdateMoon() {
  const OTWEnvironment& environment = CurrentOTWEnvironment();
  if (environment.MoonPitch() < 1) {
    // Marks the phase stale while the moon is down, so it is redrawn once after the next rise and
    // not on every callback.
    moonDirty_ = true;
    return;
  }
  if (!moonDirty_ || !moonImage.HasImage() || !moonPhase.HasImage()) return;
  moonDirty_ = false;
  environment.DrawMoonPhase(moonImage.image.data(), moonPhase.image.data(), moonImage.size);
  nvgMoonPhase.image = moonPhase.image;
  for (uint8_t& pixel : nvgMoonPhase.image) {
    // Setting the top bit selects the green twin in the upper half of the palette: index 10
    // becomes 138. Index 0 is left alone.
    if (pixel != 0) pixel |= 0x80;
  }
  moonPhase.ReloadTexels();
  nvgMoonPhase.ReloadTexels();
}

void RViewPoint::ReleaseSunMoonTextures() {
  // The flag pairs one release with one registration, as both Cleanup and the destructor come
  // through here.
  if (moonRegistered_) {
    TheTimeManager.ReleaseTimeUpdateCB(&RViewPoint::UpdateMoon, this);
    moonRegistered_ = false;
  }
  for (Texture* t : {&sunTexture, &nvgSunTexture, &moonImage, &moonPhase, &nvgMoonPhase}) {
    t->FreeTexture();
    t->FreeImage();
  }
}

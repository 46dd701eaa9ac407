/*
 * Adapts the simulation's time of day, weather, star list and timing counters to the interface the
 * renderer reads. SimEnvironment forwards each question to the time of day it was built with, or
 * to the global weather and star catalogue, so answers follow their present state. Where there is
 * no weather object it answers with the interface's defaults. RegisterOTWEnvironment installs one
 * such adapter and ReleaseOTWEnvironment takes it away again.
 */
#include "sim/core/environment/OTWEnvironmentLink.h"

#include <memory>

#include "graphics/otw/OTWEnvironment.h"
#include "sim/core/base/SimLoopState.h"
#include "sim/core/environment/StarCatalog.h"
#include "sim/core/environment/Tod.h"
#include "sim/core/environment/WXCell.h"
#include "sim/core/environment/Weather.h"

namespace {

OTWColor Convert(const Tcolor& c) { return {c.r, c.g, c.b}; }

// Wraps a CloudGrid of its own behind the renderer's grid interface. The grid is set up in the
// constructor, so a caller can update and query it as soon as it exists.
class SimWeatherGrid : public OTWWeatherGrid {
 public:
  SimWeatherGrid(float radius, DrawableList* list) { grid_.Setup(radius, list); }
  void Update(float x, float y, float now) override { grid_.Update(x, y, now); }
  float LowestBase() const override { return grid_.LowestBase(); }
  float HighestTop() const override { return grid_.HighestTop(); }
  float CentreCloudBase() const override {
    const WeatherCell* cell = grid_.GetCell(0, 0);
    // GetCell can return null, and then the base is reported as 1; CentreLightning below reports
    // no lightning in the same case.
    return cell != nullptr ? cell->cloudBase : 1.0f;
  }
  float Precipitation() const override { return grid_.GetPrecipitation(); }
  float Visibility() const override { return grid_.GetVisibility(); }
  float LineOfSight(const float a[3], const float b[3]) const override {
    return static_cast<float>(grid_.LineOfSight(a, b));
  }
  bool CentreLightning() const override {
    const WeatherCell* cell = grid_.GetCell(0, 0);
    return cell != nullptr && cell->lightning != 0;
  }

 private:
  CloudGrid grid_;
};

// Holds a plain pointer to the time of day and does not own it. That object must therefore outlive
// the adapter or be released through ReleaseOTWEnvironment first.
class SimEnvironment : public OTWEnvironment {
 public:
  explicit SimEnvironment(TimeOfDayClass* tod) : tod_(tod) {}
  OTWColor Color(OTWColorName name) const override {
    switch (name) {
      case OTWColorName::kSky: return Convert(tod_->GetSkyColor());
      case OTWColorName::kHazeSky: return Convert(tod_->GetHazeSkyColor());
      case OTWColorName::kGround: return Convert(tod_->GetGroundColor());
      case OTWColorName::kHazeGround: return Convert(tod_->GetHazeGroundColor());
      case OTWColorName::kVisibility: return Convert(tod_->GetVisColor());
      case OTWColorName::kLightning: return Convert(tod_->GetLightningColor());
      case OTWColorName::kLight: return Convert(tod_->GetLightColor());
      case OTWColorName::kHorizon: return Convert(tod_->GetHorizonColor());
    }
    // The switch has no default case, so a name outside the listed ones ends here and gets a
    // value-initialized colour.
    return {};
  }
  float Ambient() const override { return tod_->GetAmbientValue(); }
  float Diffuse() const override { return tod_->GetDiffuseValue(); }
  void LightDirection(float out[3]) const override { tod_->GetLightDirection(out); }
  bool NightVision() const override { return tod_->GetNVGmode(); }
  int SunPitch() const override { return tod_->GetSunPitch(); }
  float SunGlare(int yaw, int pitch) const override { return tod_->GetSunGlare(yaw, pitch); }
  void SetSkyColor(const OTWColor& c) override { tod_->SetSkyColor(Tcolor{c.r, c.g, c.b}); }
  OTWHaze Haze() const override {
    OTWHaze haze;
    // Without weather the haze keeps the values OTWHaze is constructed with.
    if (TheWeather != nullptr) {
      haze.start = TheWeather->HazeStart();
      haze.end = TheWeather->HazeEnd();
      haze.ceiling = TheWeather->HazeTop();
    }
    return haze;
  }
  void CelestialVector(int which, float out[3]) const override { tod_->GetCelestialVector(which, out); }
  float MoonBrightness(float glare) const override { return tod_->GetMoonVisibility(glare); }
  float StarIntensity() const override { return tod_->GetStarIntensity(); }
  int VisibleStarCount() const override { return Stars().visibleCount; }
  bool VisibleStar(int index, float direction[3], int* brightness) const override {
    // The index must lie in 0 .. VisibleStarCount() - 1, as nothing checks it here. The leading ::
    // is needed because this method's name hides the struct of the same name.
    const ::VisibleStar& star = Stars().visible[static_cast<size_t>(index)];
    direction[0] = star.x;
    direction[1] = star.y;
    direction[2] = star.z;
    *brightness = star.intensity;
    // False marks a star that UpdateStars hid for standing close to the sun or the moon. It still
    // has its slot and its count, so a caller must go on to the next index instead of stopping.
    return (star.flags & ::VisibleStar::kHidden) == 0;
  }
  int MoonPitch() const override { return tod_->GetMoonPitch(); }
  void SetMoonImageSize(int rowBytes, int rows) override { tod_->SetMoonImageSize(rowBytes, rows); }
  void DrawMoonPhase(const uint8_t* image, uint8_t* out, int) const override {
    // The phase and rotation calls come before the mask is applied. The phase's return value is
    // not used here, nor is the unnamed last parameter.
    tod_->GetMoonPhase();
    tod_->ComputeMoonRotation();
    tod_->ApplyMoonMask(image, out);
  }
  float Temperature(float x, float y, float z) const override {
    return TheWeather != nullptr ? TheWeather->GetTemperature(x, y, z) : OTWEnvironment::Temperature(x, y, z);
  }
  uint32_t RainColor() const override { return tod_->GetRainColor(); }
  uint32_t SnowColor() const override { return tod_->GetSnowColor(); }
  float NowMs() const override { return static_cast<float>(gRealTimeMs.load()); }
  // The cycle time is counted in milliseconds: 20 becomes 0.02 seconds.
  float FrameSeconds() const override { return static_cast<float>(gDisplayCycleMs.load()) / 1000.0f; }
  OTWShadowWindow ShadowWindow() override {
    OTWShadowWindow window;
    // A shadow width of 0 counts as having no shadow map, and the caller gets the window as
    // constructed.
    if (TheWeather == nullptr || TheWeather->ShadowWidth() == 0) return window;
    window.cells = TheWeather->ShadowMap();
    window.width = TheWeather->ShadowWidth();
    window.height = TheWeather->ShadowHeight();
    window.cellSize = TheWeather->CellSize();
    window.driftX = TheWeather->DriftX();
    window.driftY = TheWeather->DriftY();
    return window;
  }
  float CloudBaseAt(int x, int y) const override {
    return TheWeather != nullptr ? TheWeather->GetCloudBase(x, y) : OTWEnvironment::CloudBaseAt(x, y);
  }
  float CloudTopAt(int x, int y) const override {
    return TheWeather != nullptr ? TheWeather->GetCloudTop(x, y) : OTWEnvironment::CloudTopAt(x, y);
  }
  OTWWeatherMapShape WeatherMapShape() const override {
    OTWWeatherMapShape shape;
    if (TheWeather == nullptr) return shape;
    // Rows come from the weather's height and columns from its width; swapping them would
    // transpose the map.
    shape.rows = TheWeather->Height();
    shape.columns = TheWeather->Width();
    shape.cellSize = TheWeather->CellSize();
    shape.driftX = TheWeather->DriftX();
    shape.driftY = TheWeather->DriftY();
    return shape;
  }
  std::unique_ptr<OTWWeatherGrid> MakeWeatherGrid(float radius, DrawableList* list) override {
    return std::make_unique<SimWeatherGrid>(radius, list);
  }
  // Lets the release check whose adapter is installed.
  const TimeOfDayClass* Source() const { return tod_; }

 private:
  TimeOfDayClass* tod_;
};

// Owns the installed adapter; the renderer's side is handed only the raw pointer.
std::unique_ptr<SimEnvironment> registered;

}  // namespace

void RegisterOTWEnvironment(TimeOfDayClass* source) {
  auto environment = std::make_unique<SimEnvironment>(source);
  // The new adapter is installed before the assignment below destroys the previous one, so the
  // pointer handed over last never refers to a destroyed object.
  SetOTWEnvironment(environment.get());
  registered = std::move(environment);
}

void ReleaseOTWEnvironment(const TimeOfDayClass* source) {
  // Only the time of day registered last can release. If A registers and then B does, A's clean-up
  // changes nothing and B's adapter stays.
  if (!registered || registered->Source() != source) return;
  // The pointer is withdrawn before the object behind it is destroyed.
  SetOTWEnvironment(nullptr);
  registered.reset();
}

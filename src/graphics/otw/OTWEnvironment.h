#pragma once
// What the out-the-window renderer reads of the world it draws: the time of day's colours, light
// and moon, and the weather cells around the viewer. Both belong to the simulation, which sits
// above the renderers: it registers its environment here (SetOTWEnvironment). Until it does, the
// renderers see a clear noon: fixed colours, the sun overhead, no moon and no weather grid.
#include <cstdint>
#include <memory>

class DrawableList;

struct OTWColor {
  float r = 0.0f, g = 0.0f, b = 0.0f;
};

// The named colours of the time of day.
enum class OTWColorName { kSky, kHazeSky, kGround, kHazeGround, kVisibility, kLightning, kLight, kHorizon };

// The weather's haze: start and end range (feet), ceiling altitude (feet) and percentage.
struct OTWHaze {
  float start = 104959.37f, end = 223038.66f, ceiling = 1000.0f, percent = 100.0f;
};

// The weather cells around a viewpoint; their cloud drawables go into the list it was made with.
class OTWWeatherGrid {
 public:
  virtual ~OTWWeatherGrid() = default;
  // The viewer at (x, y) feet; now is the sim's real-time clock in ms.
  virtual void Update(float x, float y, float now) = 0;
  // Lowest cloud base and highest cloud top z of the cells (z down).
  virtual float LowestBase() const = 0;
  virtual float HighestTop() const = 0;
  // The viewer's cell: its cloud base z (1 without a centre cell), precipitation and visibility.
  virtual float CentreCloudBase() const = 0;
  virtual float Precipitation() const = 0;
  virtual float Visibility() const = 0;
  // 1 when the line from a to b does not end inside a cloud layer.
  virtual float LineOfSight(const float a[3], const float b[3]) const = 0;
  // Whether the viewer's cell is a storm cell with lightning.
  virtual bool CentreLightning() const { return false; }
};

// The weather map's window of cloud-shadow cells (CloudShadowCell records, row by row), which the
// out-the-window renderer fills, and the map's cell size and drift that address it. No window:
// no cells, cell size 0.
struct OTWShadowWindow {
  uint8_t* cells = nullptr;
  int width = 0, height = 0;
  float cellSize = 0.0f;
  float driftX = 0.0f, driftY = 0.0f;
};

// The weather map's size in cells (rows along x, columns along y), its cell size and how far it
// has drifted (feet): cell (a, b) covers x from a s + driftX and y from b s + driftY.
struct OTWWeatherMapShape {
  int rows = 0, columns = 0;
  float cellSize = 26239.84f;
  float driftX = 0.0f, driftY = 0.0f;
};

class OTWEnvironment {
 public:
  virtual ~OTWEnvironment() = default;
  virtual OTWColor Color(OTWColorName name) const;
  virtual float Ambient() const { return 0.3f; }
  virtual float Diffuse() const { return 0.7f; }
  // Unit direction towards the light: the sun when it is up, else the moon, else straight up.
  virtual void LightDirection(float out[3]) const;
  virtual bool NightVision() const { return false; }
  // The sun's elevation in 16384ths of a circle, folded to 0..4096 above the horizon.
  virtual int SunPitch() const { return 4096; }
  // The sun's glare for a view yaw and pitch in 16384ths of a circle.
  virtual float SunGlare(int /*yaw*/, int /*pitch*/) const { return 0.0f; }
  // The current sky colour, as the sky drawing leaves it.
  virtual void SetSkyColor(const OTWColor& /*colour*/) {}
  virtual OTWHaze Haze() const { return {}; }
  // Unit vector towards the sun (0) or the moon (1), x north, y east, z down.
  virtual void CelestialVector(int which, float out[3]) const;
  // The moon's brightness (0..1) against a sky glare.
  virtual float MoonBrightness(float /*glare*/) const { return 1.0f; }
  // The stars: their intensity now (0 by day), and the visible ones, each a direction and a
  // brightness 0..255; false for one hidden next to the sun or the moon.
  virtual float StarIntensity() const { return 0.0f; }
  virtual int VisibleStarCount() const { return 0; }
  virtual bool VisibleStar(int /*index*/, float /*direction*/[3], int* /*brightness*/) const { return false; }
  // The moon's elevation in 16384ths of a circle (below 1: under the horizon).
  virtual int MoonPitch() const { return -1; }
  // The moon's image is `rowBytes` wide and `rows` high; the environment keeps its masks for it.
  virtual void SetMoonImageSize(int /*rowBytes*/, int /*rows*/) {}
  // Recomputes the moon and writes its current phase of `image` (size x size indices) into out.
  virtual void DrawMoonPhase(const uint8_t* image, uint8_t* out, int size) const;
  // The overcast roof: which of the five layer images to use (1..5; peers of a network game must
  // agree), the light its palettes are lit with, how far the weather map has drifted (feet, x
  // north, y east) and the player's cloud detail (the roof is drawn above 1).
  virtual int OvercastLayerNumber() const;
  virtual OTWColor TextureLighting() const { return {1.0f, 1.0f, 1.0f}; }
  virtual void WeatherDrift(float* x, float* y) const {
    *x = 0.0f;
    *y = 0.0f;
  }
  virtual int CloudDetail() const { return 2; }
  // The weather at a point (z down, feet): its temperature in degrees Celsius; the rain and snow
  // colours (red in the low byte, alpha in the high byte).
  virtual float Temperature(float /*x*/, float /*y*/, float /*z*/) const { return 15.0f; }
  virtual uint32_t RainColor() const { return 0x80B4B4B4u; }
  virtual uint32_t SnowColor() const { return 0xC0FFFFFFu; }
  // The sim loop's real-time clock (ms) and the length of the last sim frame (seconds).
  virtual float NowMs() const;
  virtual float FrameSeconds() const { return 1.0f / 60.0f; }
  // The cloud-shadow window and the weather map's cloud base and top z of a cell (clear and high
  // outside the map).
  virtual OTWShadowWindow ShadowWindow() { return {}; }
  virtual float CloudBaseAt(int /*x*/, int /*y*/) const { return 1.0f - 45000.0f; }
  virtual float CloudTopAt(int /*x*/, int /*y*/) const { return 1.0f - 45000.0f; }
  virtual OTWWeatherMapShape WeatherMapShape() const { return {}; }
  virtual std::unique_ptr<OTWWeatherGrid> MakeWeatherGrid(float /*radius*/, DrawableList* /*list*/) {
    return nullptr;
  }
};

// None puts the clear noon back. The environment must outlive the renderers using it.
void SetOTWEnvironment(OTWEnvironment* environment);
OTWEnvironment& CurrentOTWEnvironment();

#pragma once
// TimeOfDayClass (TheTimeOfDay): the look of the sky and the light for the game clock. It reads a
// theater's time-of-day table (entries at times of the day with the sky, haze, ground and
// lighting colours), interpolates between the two entries around the current time, places the
// sun and the moon for the date and time (SkyClock.h), darkens the night light by the moon,
// answers the light direction, the sun's glare and the moon's visibility, draws the moon's phase
// into a mask, switches the night-vision lighting and keeps the visible stars current
// (StarCatalog.h). The renderers read its state each frame; the texture palettes read its light
// through the reader it registers (graphics/device/TimeOfDayLight.h).
//
// It runs as a time callback of the display clock (TheTimeManager): UpdateState takes the clock's
// time and time of day. Everything runs on the display thread except the light reader, which may
// be called from any thread and reads a copy kept under a lock.
//
// The table (text, whitespace-separated, keywords in any case), for example:
//
//   TIME 06:00:00
//   SKYCOLOR 0.55 0.45 0.50   HAZESKYCOLOR 0.80 0.65 0.60
//   GROUNDCOLOR 0.30 0.28 0.22   HAZEGROUNDCOLOR 0.60 0.55 0.50
//   TEXTURELIGHTING 0.75 0.65 0.60   AMBIENT 0.30   DIFFUSE 0.40
//   HORIZONCOLOR 0.90 0.70 0.60   STAR
//   TIME 12:00:00
//   ...
//   ZZZZ
//
// Each TIME h:m:s starts an entry; RAINCOLOR, SNOWCOLOR and LIGHTNINGCOLOR default to white,
// VISCOLOR to the entry's haze sky colour (and a rain or snow colour starting with -1 to its haze
// ground colour), MINVISIBILITY to 0.1, the star intensity to 0 (STAR sets 1). SUNTILT and
// MOONTILT (degrees) set the object's tilts. Other words are logged and skipped. A table without
// entries is logged and the program goes on with one built-in noon entry.
//
// Angles of the sun and the moon are in 14-bit units: 16384 per turn, 4096 = 90 degrees.
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "graphics/device/TimeOfDayLight.h"

struct Tcolor {
  float r = 0.0f, g = 0.0f, b = 0.0f;
};

struct TODEntry {
  static constexpr uint32_t kStarsFlag = 0x04;
  uint32_t time = 0;  // ms of the day
  Tcolor sky, hazeSky, ground, hazeGround, textureLighting;
  float ambient = 0.0f, diffuse = 0.0f, starIntensity = 0.0f;
  uint32_t flags = 0;
  Tcolor rain{1.0f, 1.0f, 1.0f}, snow{1.0f, 1.0f, 1.0f}, lightning{1.0f, 1.0f, 1.0f};
  Tcolor visibility{-1.0f, -1.0f, -1.0f}, horizon;
  float minVisibility = 0.1f;
};

// A colour as 32 bits: 0xFF alpha, then blue, green and red bytes from the high end down.
uint32_t PackColor(const Tcolor& colour);
// Degrees to 14-bit units: rint(degrees x 45.511112 + 0.5).
int DegreesToAngle(float degrees);

// The table's entries read from its text; tilts go to the two given values (14-bit units), unknown
// words are logged. A tilt that is no number or lies beyond 90 degrees either way is refused (the
// problem names the file and line) and the value is left as it was. The entries' flags are not yet
// computed.
std::vector<TODEntry> ReadTodFile(const std::string& text, int* sunTilt, int* moonTilt, bool* ended = nullptr,
                                  const std::string& file = "tod.lst");
// The table's text, in the reader's keywords, for mkdata and tests.
std::string EncodeTodFile(const std::vector<TODEntry>& entries);

class TimeOfDayClass {
 public:
  static constexpr int kGlareAngle = 1024;  // 22.5 degrees
  static constexpr float kStarMagnitudeLimit = 11.0f;

  ~TimeOfDayClass();

  // Loads the table of the theater's weather folder (the chosen time-of-day list entry's file in
  // "tod", else "tod\tod.lst.default", else "tod.lst") and star.dat, sets the sky clock, updates
  // once and registers the time callback. Without a table file nothing is loaded.
  void Setup(const std::string& weatherFolder);
  // Takes a table directly (tests): as Setup from the read entries on, without a star file when
  // `starFile` is empty.
  void SetupFromEntries(std::vector<TODEntry> entries, const std::string& starFile);
  void Cleanup();
  bool IsLoaded() const { return !entries_.empty(); }

  // The time callback: the display clock's time and time of day.
  static void TimeUpdateCallback(void* self);
  void UpdateState();
  void UpdateState(uint32_t time, uint32_t timeOfDay);

  // The current state.
  const Tcolor& GetSkyColor() const { return state_.sky; }
  void SetSkyColor(const Tcolor& colour) { state_.sky = colour; }
  const Tcolor& GetHazeSkyColor() const { return state_.hazeSky; }
  const Tcolor& GetGroundColor() const { return state_.ground; }
  const Tcolor& GetHazeGroundColor() const { return state_.hazeGround; }
  const Tcolor& GetTextureLightingColor() const { return state_.textureLighting; }
  uint32_t GetRainColor() const { return state_.rainPacked; }
  uint32_t GetSnowColor() const { return state_.snowPacked; }
  const Tcolor& GetLightningColor() const { return state_.lightning; }
  const Tcolor& GetVisColor() const { return state_.visibility; }
  const Tcolor& GetHorizonColor() const { return state_.horizon; }
  float GetMinVisibility() const { return state_.minVisibility; }
  float GetAmbientValue() const { return state_.ambient; }
  float GetDiffuseValue() const { return state_.diffuse; }
  float GetLightLevel() const { return state_.ambient + state_.diffuse; }
  float GetStarIntensity() const { return state_.starIntensity; }
  uint32_t GetFlags() const { return state_.flags; }
  bool GetNVGmode() const { return nightVision_; }
  // The light colour the texture palettes are lit with.
  Tcolor GetLightColor() const { return state_.textureLighting; }

  // Sun and moon, 14-bit units.
  int GetSunPitch() const { return FoldedPitch(sunPitch_); }
  int GetSunYaw() const { return FoldedYaw(sunYaw_, sunPitch_); }
  int GetMoonPitch() const { return FoldedPitch(moonPitch_); }
  int GetMoonYaw() const { return FoldedYaw(moonYaw_, moonPitch_); }
  int GetSunTilt() const { return sunTilt_; }
  int GetMoonTilt() const { return moonTilt_; }
  bool IsSunUp() const { return sunPitch_ > 0; }
  // 0 the sun's unit vector, 1 the moon's (x north, y east, z down).
  void GetCelestialVector(int which, float out[3]) const;
  void GetSunHorizontal(float out[3]) const;
  // Toward the sun when it is up by at least one unit, else the moon likewise, else up.
  void GetLightDirection(float out[3]) const;
  // 0..1 for a view direction (14-bit yaw and pitch) inside the glare cone around the sun.
  float GetSunGlare(int yaw, int pitch) const;
  // The cosine of the glare cone's half angle.
  float GlareCosine() const { return cosGlare_; }
  void SetGlareAngle(int angle);
  // 1 when the moon is down; otherwise 1 - (its glare against the sun, plus the sun's height,
  // plus x), held to 0..1.
  float GetMoonVisibility(float x) const;
  // 0..128: 64 at new moon, 0 or 128 at full moon.
  int GetMoonPhase();

  // The night light's share while the sun is below 256 units: the moon's light by its height and
  // its phase (at least 0.45), brightened toward 1 as the sun nears 256 units.
  static float NightLightFactor(int sunPitch, double moonAltitude, int moonPhase);

  // Night vision: the object library's palettes relit green (or white again) and every time
  // callback run at once.
  void SetNVGMode(bool on);

  // The moon image: the renderer that owns the moon texture gives its size (a bit per texel, 8 to
  // a byte, most significant first); the phase mask, its rotation to the sun and its application.
  void SetMoonImageSize(int rowBytes, int rows);
  void MakeMoonMask(uint8_t* mask, int phase) const;
  void ComputeMoonRotation();
  void RotateMoonMask(int angle);
  // A texel under a clear mask bit that is not 0 is shaded: its value + 48.
  void ApplyMoonMask(const uint8_t* source, uint8_t* out) const;
  const std::vector<uint8_t>& MoonMask() const { return moonMask_; }
  const std::vector<uint8_t>& RotatedMoonMask() const { return rotatedMask_; }

  const std::vector<TODEntry>& Entries() const { return entries_; }
  // The light for the texture palettes.
  TimeOfDayLight CurrentLight() const;

 private:
  struct State {
    Tcolor sky, hazeSky, ground, hazeGround, textureLighting;
    uint32_t rainPacked = 0, snowPacked = 0;
    Tcolor lightning, visibility, horizon;
    float minVisibility = 0.1f;
    float ambient = 0.3f, diffuse = 0.7f;
    uint32_t flags = 0;
    float starIntensity = 0.0f;
  };

  static int FoldedPitch(int pitch) { return pitch <= 4096 ? pitch : 8192 - pitch; }
  static int FoldedYaw(int yaw, int pitch) { return (yaw + (pitch > 4096 ? 8192 : 0)) & 0x3FFF; }
  void ChooseTable(const std::string& folder, std::string* path, std::string* text) const;
  void ComputeEntryFlags();
  void CopyEntry(size_t i);
  void Interpolate(size_t i, size_t j, float t);
  void PlaceSunAndMoon();
  void ApplyNightLight();
  void PublishLight();

  int moonRowBytes_ = 0, moonRows_ = 0;
  float sunVector_[3] = {0.0f, 0.0f, -1.0f};
  float moonVector_[3] = {0.0f, 0.0f, 1.0f};
  int moonPhase_ = -1;
  uint32_t moonPhaseTime_ = 0;
  bool moonPhaseTimeKept_ = false;
  std::vector<TODEntry> entries_;
  State state_;
  int sunPitch_ = 0, moonPitch_ = 0, sunYaw_ = 4096, moonYaw_ = 4096;
  int sunTilt_ = 0, moonTilt_ = 0;
  float cosGlare_ = 0.0f, inverseGlare_ = 1.0f;
  double sunAzimuth_ = 0.0, sunAltitude_ = 0.0, moonAzimuth_ = 0.0, moonAltitude_ = 0.0;
  bool nightVision_ = false;
  std::vector<uint8_t> moonMask_, rotatedMask_;
  mutable std::mutex lightLock_;
  TimeOfDayLight light_;
};

extern TimeOfDayClass TheTimeOfDay;

/*
 * Turns the clock's time into the sky's colours, the light level and the places of the sun, moon
 * and stars. Setup picks a table and hands its entries to SetupFromEntries, which prepares the sky
 * clock and the stars, updates once and then registers with the time manager. From then on each
 * time callback ends in UpdateState, which rebuilds state_ from two neighbouring entries, darkens
 * it for the night and publishes a small copy of the light. That copy, under lightLock_, is what
 * the palette reader takes, while the other getters read the members directly. An empty entries_
 * means not loaded.
 */
#include "sim/core/environment/Tod.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>
#include <utility>

#include "app/log/LogFile.h"
#include "app/math/SinCos.h"
#include "campaign/TodWeatherLists.h"
#include "graphics/device/Palette.h"
#include "graphics/objects/PaletteBank.h"
#include "graphics/loader/TimeManager.h"
#include "sim/core/environment/EnvironmentText.h"
#include "sim/core/environment/OTWEnvironmentLink.h"
#include "sim/core/environment/SkyClock.h"
#include "sim/core/environment/StarCatalog.h"

TimeOfDayClass TheTimeOfDay;

namespace {

constexpr uint32_t kDayMs = 86400000;
constexpr double kUnitsPerRadian = 8192.0 / std::numbers::pi;
// The observer and the stars' fade band (5 to 20 degrees).
constexpr double kObserverLatitude = 38.0, kObserverLongitude = 0.0;
constexpr double kStarFadeStart = 0.08726647, kStarFadeWidth = 0.2617994;

Tcolor Mix(const Tcolor& a, const Tcolor& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Tcolor Scaled(const Tcolor& c, float k) { return {c.r * k, c.g * k, c.b * k}; }

float Mix(float a, float b, float t) { return a + (b - a) * t; }

// Rounds to the nearest unit and keeps the sign, so -0.1 radians gives -261.
int ToUnits(double radians) { return static_cast<int>(std::rint(radians * kUnitsPerRadian)); }

float Sine(int units) {
  float sine = 0.0f, cosine = 0.0f;
  // The cast of a negative angle keeps its place on the circle, because 2^32 is a whole number of
  // turns of 16384: -1 has the same low 14 bits as 16383.
  GetSinCos(&sine, &cosine, static_cast<uint32_t>(units));
  return sine;
}

float Cosine(int units) {
  float sine = 0.0f, cosine = 0.0f;
  GetSinCos(&sine, &cosine, static_cast<uint32_t>(units));
  return cosine;
}

// The z axis points down, hence the minus: yaw 0 and pitch 4096 give (0, 0, -1), straight up.
void UnitVector(int yaw, int pitch, float out[3]) {
  out[0] = Cosine(pitch) * Cosine(yaw);
  out[1] = Cosine(pitch) * Sine(yaw);
  out[2] = -Sine(pitch);
}

// What a table without entries gives: a clear noon.
TODEntry BuiltInNoon() {
  TODEntry noon;
  noon.time = 12 * 3600000;
  noon.sky = {0.40f, 0.55f, 0.85f};
  noon.hazeSky = {0.70f, 0.78f, 0.90f};
  noon.ground = {0.35f, 0.40f, 0.25f};
  noon.hazeGround = {0.65f, 0.70f, 0.75f};
  noon.textureLighting = {1.0f, 1.0f, 1.0f};
  noon.horizon = {0.80f, 0.85f, 0.92f};
  // Set by hand because an entry's visibility starts as -1 in each channel, which CopyEntry would
  // pass on unchanged.
  noon.visibility = noon.hazeSky;
  noon.ambient = 0.35f;
  noon.diffuse = 0.65f;
  return noon;
}

// The time of day whose light the palettes read: the one set up last.
std::atomic<const TimeOfDayClass*> gLightSource{nullptr};

TimeOfDayLight ReadTheLight() {
  const TimeOfDayClass* source = gLightSource.load();
  return source != nullptr ? source->CurrentLight() : TimeOfDayLight{};
}

// Clears the source only if it is still this object, so cleaning up an earlier one leaves the
// reader of a later one in place. The exchange overwrites its expected value on failure, hence the
// local copy.
void ReleaseLight(const TimeOfDayClass* source) {
  const TimeOfDayClass* expected = source;
  if (gLightSource.compare_exchange_strong(expected, nullptr)) SetTimeOfDayReader(nullptr);
}

// The date of the display clock's time 0: its day count and year now, less the whole days its
// time has run, so that the sky clock's time counts each day once.
void SetSkyDateOfClockStart() {
  int day = 0, month = 1, year = TheTimeManager.year;
  // The division drops the part of a day: at 216000000 ms, two and a half days, on day 120, the
  // count passed is 118.
  AddDays(&day, &month, &year, TheTimeManager.dayOfYear - static_cast<int>(TheTimeManager.currentTime / kDayMs));
  SetSkyDate(day, month, year);
}

}  // namespace

TimeOfDayClass::~TimeOfDayClass() { ReleaseLight(this); }

// Tries up to three files and takes the first that can be read, so a listed file that cannot be
// read falls through to the defaults. On success the path names the file taken, which Setup uses
// in its messages; an empty path means none was found.
void TimeOfDayClass::ChooseTable(const std::string& folder, std::string* path, std::string* text) const {
  TodListEntry entry;
  if (TodListEntryAt(TodChoice(), &entry)) {
    *path = folder + "\\tod\\" + ListedFileBaseName(entry.files[0]);
    if (ReadEnvironmentFile(*path, text)) return;
  }
  *path = folder + "\\tod\\tod.lst.default";
  if (ReadEnvironmentFile(*path, text)) return;
  *path = folder + "\\tod.lst";
  if (!ReadEnvironmentFile(*path, text)) path->clear();
}

void TimeOfDayClass::Setup(const std::string& weatherFolder) {
  Cleanup();
  std::string path, text;
  ChooseTable(weatherFolder, &path, &text);
  if (path.empty()) {
    LogPrint(LogCat::weather, LogLevel::notice, "TimeOfDay: no time-of-day table in %s\n", weatherFolder.c_str());
    return;
  }
  // Zeroed first because the reader leaves a tilt as it was when it refuses the value, and the
  // last theater's tilt would otherwise stay.
  sunTilt_ = moonTilt_ = 0;
  bool ended = false;
  std::vector<TODEntry> entries = ReadTodFile(text, &sunTilt_, &moonTilt_, &ended, path);
  if (entries.empty()) {
    LogDataFileProblem(LogCat::weather, true, "No data obtained from TOD file:  %s (a clear noon stands in)",
                       path.c_str());
    entries.push_back(BuiltInNoon());
  } else if (!ended) {
    // Every table ends with ZZZZ: one without it lost the times of day after the last it gives.
    LogDataFileProblem(LogCat::weather, true,
                       "%s: no ZZZZ ends the time-of-day table: the file is cut short after %zu times of day",
                       path.c_str(), entries.size());
  }
  SetupFromEntries(std::move(entries), weatherFolder + "\\star.dat");
}

// The order matters: the fade band, observer, date and entry flags must be in place before
// UpdateState uses them, and that first update publishes the light before the palette reader can
// ask for it.
void TimeOfDayClass::SetupFromEntries(std::vector<TODEntry> entries, const std::string& starFile) {
  if (entries.empty()) entries.push_back(BuiltInNoon());
  entries_ = std::move(entries);
  sunYaw_ = moonYaw_ = 4096;
  state_.flags = 0;
  CopyEntry(0);
  // The catalogue is emptied when no file is named or loading fails, so stars of an earlier
  // theater do not linger.
  if (starFile.empty() || LoadStarData(starFile, kStarMagnitudeLimit) != 0) FreeStarData();
  SetStarFade(kStarFadeStart, kStarFadeWidth);
  SetObserverLocation(kObserverLatitude, kObserverLongitude);
  SetSkyDateOfClockStart();
  // -1 marks the phase as unknown, which lets GetMoonPhase work it out on demand if it is asked
  // before an update has done so.
  moonPhase_ = -1;
  moonPhaseTimeKept_ = false;
  ComputeEntryFlags();
  state_.ambient = 0.3f;
  state_.diffuse = 0.7f;
  SetGlareAngle(kGlareAngle);
  nightVision_ = false;
  UpdateState();
  TheTimeManager.RegisterTimeUpdateCB(&TimeOfDayClass::TimeUpdateCallback, this);
  gLightSource.store(this);
  SetTimeOfDayReader(&ReadTheLight);
  RegisterOTWEnvironment(this);
}

void TimeOfDayClass::Cleanup() {
  if (!IsLoaded()) return;
  // Must name the same function and object as the registration in SetupFromEntries.
  TheTimeManager.ReleaseTimeUpdateCB(&TimeOfDayClass::TimeUpdateCallback, this);
  FreeStarData();
  entries_.clear();
  ReleaseLight(this);
  ReleaseOTWEnvironment(this);
}

void TimeOfDayClass::ComputeEntryFlags() {
  const size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    TODEntry& entry = entries_[i];
    const TODEntry& next = entries_[(i + 1) % n];
    // Keeps each of the two low bits only if the next entry has it too: flags 3 followed by 1
    // become 1. Higher bits are untouched.
    entry.flags &= ~(~next.flags & 0x3u);
    // Stars are flagged when either end has them, since the blended intensity is then above 0
    // between the two entries.
    if (entry.starIntensity > 0.0f || next.starIntensity > 0.0f) entry.flags |= TODEntry::kStarsFlag;
  }
}

void TimeOfDayClass::TimeUpdateCallback(void* self) { static_cast<TimeOfDayClass*>(self)->UpdateState(); }

void TimeOfDayClass::UpdateState() { UpdateState(TheTimeManager.currentTime, TheTimeManager.timeOfDay); }

void TimeOfDayClass::UpdateState(uint32_t time, uint32_t timeOfDay) {
  // Comes first because the moon's phase and the positions below are worked out for the sky
  // clock's time.
  SetSkyTime(time);
  // The phase is renewed on the first nonzero time, when the clock has gone back, or after more
  // than an hour. The test for going back stands before the subtraction, which would wrap round in
  // unsigned arithmetic.
  if (time != 0 && (!moonPhaseTimeKept_ || time < moonPhaseTime_ || time - moonPhaseTime_ > 3600000)) {
    moonPhase_ = static_cast<int>(std::rint(MoonPhase() * 128.0));
    moonPhaseTime_ = time;
    moonPhaseTimeKept_ = true;
    if (!moonMask_.empty()) {
      MakeMoonMask(moonMask_.data(), moonPhase_);
      // The rotated mask starts again from the unrotated one, so it does not show the old phase.
      rotatedMask_ = moonMask_;
    }
  }
  const size_t n = entries_.size();
  if (n == 0) return;
  // Before the first entry or after the last, the last entry holds and blends into the first
  // across midnight. Otherwise the loop takes the last entry in the table that is not later than
  // now, which relies on ascending times.
  size_t i = n - 1;
  if (timeOfDay >= entries_.front().time && timeOfDay <= entries_.back().time) {
    for (size_t k = 0; k < n; ++k) {
      if (entries_[k].time <= timeOfDay) i = k;
    }
  }
  const size_t j = (i + 1) % n;
  // A single entry is its own successor, so there is nothing to blend and only the light is
  // published.
  if (j == i) {
    PublishLight();
    return;
  }
  // Times past midnight are moved on by a day. Between entries at 22:00 and 06:00, 02:00 becomes
  // 26:00 and 06:00 becomes 30:00, so t is 4 h / 8 h = 0.5.
  const uint64_t from = entries_[i].time;
  uint64_t to = entries_[j].time, at = timeOfDay;
  if (at < from) at += kDayMs;
  if (to < from) to += kDayMs;
  // Two entries at the same time: the first one holds.
  const float t = to == from ? 0.0f : static_cast<float>(static_cast<double>(at - from) / static_cast<double>(to - from));
  // Each update starts from a fresh copy, because Interpolate blends state_ in place and
  // ApplyNightLight multiplies it; without the copy the night would grow darker with every call.
  // The sun and moon are placed before the night light and the stars, which depend on them.
  CopyEntry(i);
  Interpolate(i, j, t);
  PlaceSunAndMoon();
  ApplyNightLight();
  SetSunAndMoonHorizontal(sunAzimuth_, sunAltitude_, moonAzimuth_, moonAltitude_);
  UpdateStars();
  PublishLight();
}

void TimeOfDayClass::CopyEntry(size_t i) {
  const TODEntry& entry = entries_[i];
  state_.sky = entry.sky;
  state_.hazeSky = entry.hazeSky;
  state_.ground = entry.ground;
  state_.hazeGround = entry.hazeGround;
  state_.textureLighting = entry.textureLighting;
  state_.rainPacked = PackColor(entry.rain);
  state_.snowPacked = PackColor(entry.snow);
  state_.lightning = entry.lightning;
  state_.visibility = entry.visibility;
  state_.horizon = entry.horizon;
  state_.minVisibility = entry.minVisibility;
  state_.ambient = entry.ambient;
  state_.diffuse = entry.diffuse;
  state_.flags = entry.flags;
  state_.starIntensity = entry.starIntensity;
}

// Needs CopyEntry(i) to have run, as most values blend from state_. The flags are not blended:
// those of the earlier entry hold for the whole interval.
void TimeOfDayClass::Interpolate(size_t i, size_t j, float t) {
  const TODEntry& from = entries_[i];
  const TODEntry& to = entries_[j];
  state_.sky = Mix(state_.sky, to.sky, t);
  state_.hazeSky = Mix(state_.hazeSky, to.hazeSky, t);
  state_.ground = Mix(state_.ground, to.ground, t);
  state_.hazeGround = Mix(state_.hazeGround, to.hazeGround, t);
  state_.textureLighting = Mix(state_.textureLighting, to.textureLighting, t);
  state_.visibility = Mix(state_.visibility, to.visibility, t);
  state_.horizon = Mix(state_.horizon, to.horizon, t);
  state_.lightning = Mix(state_.lightning, to.lightning, t);
  state_.ambient = Mix(state_.ambient, to.ambient, t);
  state_.diffuse = Mix(state_.diffuse, to.diffuse, t);
  state_.minVisibility = Mix(state_.minVisibility, to.minVisibility, t);
  state_.starIntensity = Mix(state_.starIntensity, to.starIntensity, t);
  // Rain and snow blend from the entries, since state_ holds them already packed into bytes.
  state_.rainPacked = PackColor(Mix(from.rain, to.rain, t));
  state_.snowPacked = PackColor(Mix(from.snow, to.snow, t));
}

void TimeOfDayClass::PlaceSunAndMoon() {
  double ra = 0.0, dec = 0.0, vector[3];
  SunPosition(&ra, &dec);
  EquatorialToHorizontal(ra, dec, &sunAzimuth_, &sunAltitude_);
  EquatorialToVector(ra, dec, vector);
  for (int k = 0; k < 3; ++k) sunVector_[k] = static_cast<float>(vector[k]);
  sunYaw_ = ToUnits(sunAzimuth_);
  sunPitch_ = ToUnits(sunAltitude_);
  MoonPosition(&ra, &dec);
  EquatorialToHorizontal(ra, dec, &moonAzimuth_, &moonAltitude_);
  EquatorialToVector(ra, dec, vector);
  for (int k = 0; k < 3; ++k) moonVector_[k] = static_cast<float>(vector[k]);
  moonYaw_ = ToUnits(moonAzimuth_);
  moonPitch_ = ToUnits(moonAltitude_);
}

float TimeOfDayClass::NightLightFactor(int sunPitch, double moonAltitude, int moonPhase) {
  const float fromNew = static_cast<float>(std::abs(64 - moonPhase));
  const float moonLight = std::max((static_cast<float>(std::sin(moonAltitude)) * fromNew / 64.0f + 1.0f) / 2.0f, 0.45f);
  const float dusk = sunPitch > 0 ? sunPitch / 256.0f : 0.0f;
  return moonLight + (1.0f - moonLight) * dusk;
}

void TimeOfDayClass::ApplyNightLight() {
  // 256 units is 5.625 degrees, and 7936 is the same height counted over the zenith (8192 - 256).
  // The factor reaches 1 at 256, so the light does not jump where the darkening stops.
  if (sunPitch_ >= 256 && sunPitch_ <= 7936) return;
  const float factor = NightLightFactor(sunPitch_, moonAltitude_, GetMoonPhase());
  state_.hazeGround = Scaled(state_.hazeGround, factor);
  state_.textureLighting = Scaled(state_.textureLighting, factor);
  state_.ambient *= factor;
  state_.diffuse *= factor;
}

void TimeOfDayClass::GetCelestialVector(int which, float out[3]) const {
  const float* vector = which == 0 ? sunVector_ : moonVector_;
  std::copy(vector, vector + 3, out);
}

// The vector is not brought back to unit length: with the sun 60 degrees up its length is 0.5.
void TimeOfDayClass::GetSunHorizontal(float out[3]) const {
  out[0] = sunVector_[0];
  out[1] = sunVector_[1];
  out[2] = 0.0f;
}

void TimeOfDayClass::GetLightDirection(float out[3]) const {
  if (sunPitch_ >= 1) {
    UnitVector(sunYaw_, sunPitch_, out);
  } else if (moonPitch_ >= 1) {
    UnitVector(moonYaw_, moonPitch_, out);
  } else {
    out[0] = out[1] = 0.0f;
    out[2] = -1.0f;
  }
}

void TimeOfDayClass::SetGlareAngle(int angle) {
  cosGlare_ = Cosine(angle);
  // Scales the cosine range of the cone to 0..1; for 1024 units the cosine is about 0.924 and the
  // scale about 13.1. An angle of 0 would divide by zero and takes 1 instead.
  inverseGlare_ = cosGlare_ < 1.0f ? 1.0f / (1.0f - cosGlare_) : 1.0f;
}

float TimeOfDayClass::GetSunGlare(int yaw, int pitch) const {
  // The cosine of the angle between the view and the sun, by the spherical law of cosines. At the
  // sun's centre the result is 1, at the cone's edge 0, and halfway, 11.25 degrees off, about
  // 0.75.
  const float c = Cosine(yaw - sunYaw_) * Cosine(sunPitch_) * Cosine(pitch) + Sine(sunPitch_) * Sine(pitch);
  return std::clamp((c - cosGlare_) * inverseGlare_, 0.0f, 1.0f);
}

float TimeOfDayClass::GetMoonVisibility(float x) const {
  if (moonPitch_ < 0) return 1.0f;
  float against = 0.0f;
  // With the sun 30 degrees up, the moon outside the glare cone and x = 0.2, the sum is 0.5 + 0.2
  // and the visibility 0.3.
  if (sunPitch_ >= 0) against = GetSunGlare(moonYaw_, moonPitch_) + std::max(Sine(sunPitch_), 0.0f);
  return std::clamp(1.0f - std::clamp(against + x, 0.0f, 1.0f), 0.0f, 1.0f);
}

int TimeOfDayClass::GetMoonPhase() {
  if (moonPhase_ == -1) {
    RefreshSkyClock();
    // The time of this phase is not recorded, so the next update at a nonzero time may still
    // compute it afresh.
    moonPhase_ = static_cast<int>(std::rint(MoonPhase() * 128.0));
  }
  return moonPhase_;
}

void TimeOfDayClass::SetNVGMode(bool on) {
  nightVision_ = on;
  // Published before the callbacks run, so one that reads the light finds the new mode.
  PublishLight();
  const LightColor light = on ? LightColor{0.0f, 1.0f, 0.0f} : LightColor{1.0f, 1.0f, 1.0f};
  for (int bank = 0; bank < PaletteBankClass::PaletteCount(); ++bank) PaletteBankClass::LightPalette(bank, light);
  TheTimeManager.CallAll();
}

void TimeOfDayClass::PublishLight() {
  // The lock covers light_ alone; state_ is read here without it, so this must run on the thread
  // that updates state_.
  const std::lock_guard<std::mutex> hold(lightLock_);
  light_ = TimeOfDayLight{state_.textureLighting.r, state_.textureLighting.g, state_.textureLighting.b,
                          state_.ambient, state_.diffuse, nightVision_};
}

TimeOfDayLight TimeOfDayClass::CurrentLight() const {
  // Returns a copy made under the lock, so a reader on another thread cannot see a half-written
  // light.
  const std::lock_guard<std::mutex> hold(lightLock_);
  return light_;
}

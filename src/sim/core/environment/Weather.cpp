/*
 * Holds the conditions that apply across the whole theater, answers wind and temperature by
 * position, and gives access to the cloud cells by campaign grid position. Reset puts conditions
 * and map into the state that a load then builds on. The free functions and hook tables near the
 * end connect the campaign, the messages and the program's start-up to the one TheWeather object.
 * They look the pointer up on each call and test it for null, so the weather may be created or
 * freed while the hooks stay registered. The cloud model lists are separate shared state, filled
 * when the weather map is built.
 */
#include "sim/core/environment/Weather.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "app/ConfigVars.h"
#include "campaign/Campaign.h"
#include "campaign/core/CampaignSimHooks.h"
#include "campaign/core/CampaignTime.h"
#include "campaign/core/CampVersion.h"
#include "platform/Rand.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/base/SimMath.h"
#include "sim/core/base/SimLoopState.h"
#include "sim/core/environment/Tod.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/messages/game/WeatherMessages.h"

WeatherClass* TheWeather = nullptr;

namespace {

constexpr double kPi = std::numbers::pi;
constexpr float kDegree = static_cast<float>(kPi / 180.0);
constexpr int kCloudLists = 3;
constexpr int kModelsPerList = 10;

// A 0 marks a free slot, so a real model id must not be 0.
std::array<std::array<int, kModelsPerList>, kCloudLists> gCloudModels{};

float Clamp(float value, float low, float high) { return std::min(std::max(value, low), high); }

// An angle into -pi .. pi.
float WrapSigned(float angle) {
  while (angle > kPi) angle -= static_cast<float>(2 * kPi);
  while (angle < -kPi) angle += static_cast<float>(2 * kPi);
  return angle;
}

}  // namespace

// Two rounds of the generator make one draw: seed 1 becomes 58, then 235, and with n = 3 the
// result is 1. The seed moves on even when n is 0 or less, so the sequence does not depend on n.
int WeatherRandom(uint8_t* seed, int n) {
  const uint16_t first = static_cast<uint16_t>((57 * *seed + 1) % 256);
  *seed = static_cast<uint8_t>((first * 57 + 1) % 256);
  return n > 0 ? *seed % n : 0;
}

// Takes the first free slot. False means that the list number is out of range or its ten slots are
// full. The same id added twice takes two slots and so is picked more often.
bool AddCloudModel(int list, int modelId) {
  if (list < 0 || list >= kCloudLists) return false;
  for (int& slot : gCloudModels[static_cast<size_t>(list)]) {
    if (slot == 0) {
      slot = modelId;
      return true;
    }
  }
  return false;
}

// Picks in one pass without counting the models first: the k-th filled slot replaces the choice
// when its draw is divisible by k. The first one is always taken, since any number mod 1 is 0. The
// seed is a copy, so the caller's own seed does not move.
int PickCloudModel(int list, uint8_t seed) {
  if (list < 0 || list >= kCloudLists) return 0;
  int chosen = 0, filled = 0;
  for (int model : gCloudModels[static_cast<size_t>(list)]) {
    if (model == 0) continue;
    ++filled;
    if (WeatherRandom(&seed, filled) == 0) chosen = model;
  }
  return chosen;
}

void ClearCloudModels() { gCloudModels = {}; }

// Clearing first lets this run again for another theater without piling up old models.
void RegisterCloudModels() {
  ClearCloudModels();
  for (int subtype = 2; subtype <= 4; ++subtype) {
    for (int specific = 1; specific <= 254; ++specific) {
      const int index = FindClassIndex(2, 9, 1, static_cast<uint8_t>(subtype), static_cast<uint8_t>(specific), 0, 0, 0);
      const ClassTableEntry* entry = index > 0 ? GetClassEntry(index + 100) : nullptr;
      // The first missing number ends the sub-type, so the class table must number its clouds from
      // 1 without gaps.
      if (entry == nullptr) break;
      // Sub-types 2, 3 and 4 go to lists 0, 1 and 2; models beyond the tenth of a list are
      // dropped.
      AddCloudModel(subtype - 2, entry->visType[0]);
    }
  }
}

WeatherClass::WeatherClass() = default;
WeatherClass::~WeatherClass() = default;

// Takes the recursive lock itself, so Load can call it while already holding it.
void WeatherClass::Reset() {
  const WeatherMapLock hold(lock_);
  windHeading_ = 0.0f;
  windSpeed_ = 10.0f;
  temperature_ = 20.0f;
  cellsPerWeatherCell_ = kGridCellsPerCell;
  lastDay_ = -1;
  dayTemperature_ = static_cast<uint8_t>(16 + platform::Rand() % 8);
  dayWind_ = 0;
  dayBaseCode_ = 0;
  contrailLow_ = 30;
  contrailHigh_ = 36;
  lastMoveTime_ = lastChangeTime_ = GetCampaignTime();
  hazeStart_ = kDefaultHazeStart;
  hazeEnd_ = kDefaultHazeEnd;
  hazeTop_ = 1000.0f;
  morningHazeStart_ = kDefaultHazeStart;
  morningHazeEnd_ = -1.0f;
  morningHazeTop_ = 1000.0f;
  visibility_ = 100.0f;
  std::fill(std::begin(further_), std::end(further_), 0.0f);
  driftX_ = driftY_ = 0.0f;
  shiftX_ = shiftY_ = 0;
  // Rounds up to whole cells: a theater 1025 grid cells wide needs (1025 + 7) / 8 = 129 columns,
  // one of 1024 needs 128.
  const int width = (TheCampaign.TheaterSizeX + kGridCellsPerCell - 1) / kGridCellsPerCell;
  const int height = (TheCampaign.TheaterSizeY + kGridCellsPerCell - 1) / kGridCellsPerCell;
  // A map of the right size keeps its storage and is only cleared. The empty test forces a build
  // after the map was freed.
  if (width == width_ && height == height_ && !cells_.empty()) {
    ClearMap();
  } else {
    BuildMap();
  }
  chunkSize_ = kMaxMessagePayload - kChunkReserve;
}

// The end is raised to at least 8000 feet: an end of 5000 is stored as 8000.
void WeatherClass::SetHaze(float start, float end, float top) {
  hazeStart_ = start;
  hazeEnd_ = std::max(end, kMinimumHazeEnd);
  hazeTop_ = top;
}

void WeatherClass::SetMorningHaze(float start, float end, float top) {
  morningHazeStart_ = start;
  morningHazeEnd_ = morningHazeEnd_ <= 0.0f ? -1.0f : std::max(end, kMinimumHazeEnd);
  morningHazeTop_ = top;
}

void WeatherClass::SetWind(float heading, float speed) {
  windHeading_ = heading;
  windSpeed_ = speed;
}

// The altitude profile is piecewise linear in thousands of feet above z 0, not above the ground.
// Each second term cancels the slope begun by the one before it, so the speed rises from 1 to 4, 8
// to 12 and 32 to 36, falls from 18 to 22 and is level elsewhere. With a stored speed of 10 at
// 3000 feet, h1 is 4.96, e is 10 + 4.96 x 2 x 1.6878 = 26.75, and the result is 24.4. The terms
// add up, so changing one knee moves all speeds above it.
float WeatherClass::WindSpeed(float, float, float z) const {
  const float s = windSpeed_;
  if (!g_bEnableWindsAloft) return s * 0.9113f;
  const float a = -z / 1000.0f;
  const float h1 = s / 2.0f * 0.592474f + 2.0f, h2 = s / 10.0f * 0.592474f + 1.0f;
  float e = s;
  if (a > 1.0f) e += h1 * (a - 1.0f) * 1.687836f;
  if (a > 4.0f) e -= h1 * (a - 4.0f) * 1.687836f;
  if (a > 8.0f) e += (a - 8.0f) * 8.43918f;
  if (a > 12.0f) e -= (a - 12.0f) * 8.43918f;
  if (a > 18.0f) e -= h2 * (a - 18.0f) * 1.687836f;
  if (a > 22.0f) e += h2 * (a - 22.0f) * 1.687836f;
  if (a > 32.0f) e += (a - 32.0f) * 25.317541f;
  if (a > 36.0f) e -= (a - 36.0f) * 25.317541f;
  return e * 0.9113f;
}

// Adds up turns that each grow with altitude to a cap, and wraps after each step to stay within
// -pi .. pi.
float WeatherClass::WindHeading(float x, float y, float z) const {
  if (!g_bEnableWindsAloft) return windHeading_;
  const float a = -z / 1000.0f;
  const float ground = -simhook::GroundLevel(x, y) / 1000.0f;
  // Only this first turn is measured from the ground: 2000 feet above it the wind has turned 20
  // degrees, and from 3000 feet on the full 30.
  float heading = WrapSigned(windHeading_ + Clamp((a - ground) * 10.0f * kDegree, 0.0f, 30.0f * kDegree));
  if (a > 4.0f) heading = WrapSigned(heading - Clamp((a - 4.0f) * 4.0f * kDegree, 0.0f, 20.0f * kDegree));
  // The cap here depends on the wind speed: at 10 it is 0.31 radians, about 18 degrees, reached
  // some 900 feet above the 8000 foot knee.
  if (a > 8.0f) heading = WrapSigned(heading + Clamp((a - 8.0f) * 20.0f * kDegree, 0.0f, windSpeed_ * 0.031021861f));
  if (a > 16.0f) heading = WrapSigned(heading + Clamp((a - 16.0f) * 10.0f * kDegree, 0.0f, 30.0f * kDegree));
  if (a > 29.0f) heading = WrapSigned(heading + Clamp((a - 29.0f) * 10.0f * kDegree, 0.0f, 40.0f * kDegree));
  return heading;
}

// Falls 3 degrees per 1000 feet: 20 degrees at z 0 gives -10 at z -10000.
float WeatherClass::GetTemperature(float, float, float z) const { return temperature_ - 3.0f * (-z / 1000.0f); }

namespace {

// The cell of a campaign grid position: x east (the column), y north (the row), taken as 16-bit
// values; -1 outside the map.
long GridCellIndex(int x, int y, int cellsPerCell, int width, int height) {
  const int16_t gx = static_cast<int16_t>(x), gy = static_cast<int16_t>(y);
  // Grid position x 20, y 9 on a map 128 columns wide is row 1, column 2, so index 130.
  const long index = static_cast<long>(gy / cellsPerCell) * width + gx / cellsPerCell;
  return index < 0 || index >= static_cast<long>(width) * height ? -1 : index;
}

}  // namespace

int WeatherClass::GetCoverAt(int x, int y) const {
  const WeatherMapLock hold(lock_);
  const long i = GridCellIndex(x, y, cellsPerWeatherCell_, width_, height_);
  return i < 0 ? 0 : cells_[static_cast<size_t>(i)].cover;
}

// Outside the map this gives 0, while a clear cell inside it holds 255.
int WeatherClass::GetBaseCodeAt(int x, int y) const {
  const WeatherMapLock hold(lock_);
  const long i = GridCellIndex(x, y, cellsPerWeatherCell_, width_, height_);
  return i < 0 ? 0 : cells_[static_cast<size_t>(i)].baseCode;
}

// Changes the cover alone and keeps its low byte. Clearing a cell also takes a SetBaseCodeAt with
// 255.
void WeatherClass::SetCoverAt(int x, int y, int cover) {
  const WeatherMapLock hold(lock_);
  const long i = GridCellIndex(x, y, cellsPerWeatherCell_, width_, height_);
  if (i >= 0) cells_[static_cast<size_t>(i)].cover = static_cast<uint8_t>(cover);
}

void WeatherClass::SetBaseCodeAt(int x, int y, int code) {
  const WeatherMapLock hold(lock_);
  const long i = GridCellIndex(x, y, cellsPerWeatherCell_, width_, height_);
  if (i >= 0) cells_[static_cast<size_t>(i)].baseCode = static_cast<uint8_t>(code);
}

uint32_t WeatherClass::GetWeatherMapValue(int x, int y) const {
  const WeatherMapLock hold(lock_);
  const long i = GridCellIndex(x, y, cellsPerWeatherCell_, width_, height_);
  if (i < 0) return 0;
  const Cell& cell = cells_[static_cast<size_t>(i)];
  // Base code 12 with cover 5 gives 12 + 5 x 256 = 1292.
  return static_cast<uint32_t>(cell.baseCode) | static_cast<uint32_t>(cell.cover) << 8;
}

void CreateCampaignWeather() {
  if (TheWeather == nullptr) TheWeather = new WeatherClass();
}

// The pointer goes back to null because the other entries test it, and so that
// CreateCampaignWeather can make a new object.
void FreeCampaignWeather() {
  delete TheWeather;
  TheWeather = nullptr;
}

void TimeOfDaySetup(const char* weatherFolder) { TheTimeOfDay.Setup(weatherFolder != nullptr ? weatherFolder : ""); }

void TimeOfDayCleanup() { TheTimeOfDay.Cleanup(); }

void WeatherMapBuildMap() {
  RegisterCloudModels();
  if (TheWeather != nullptr) TheWeather->BuildMap();
}

void WeatherMapFreeMap() {
  if (TheWeather != nullptr) TheWeather->FreeMap();
}

void WeatherSendMap(VuSessionEntity* session) {
  if (TheWeather != nullptr) TheWeather->SendMap(session);
}

void AddWeatherCampaignSimHooks(CampaignSimHooks& campaign) {
  campaign.weatherCellValue = [](int16_t x, int16_t y) {
    return TheWeather != nullptr ? TheWeather->GetWeatherMapValue(x, y) : 0u;
  };
  campaign.weatherReport = [](int16_t x, int16_t y, CampaignWeatherReport* report) {
    // Without weather the report is left untouched, so the caller has to fill in its own defaults
    // beforehand.
    if (TheWeather == nullptr) return;
    // The cell queries take the row first, and the row comes from the northward y, so the two
    // coordinates swap places here.
    const int row = y / WeatherMapClass::kGridCellsPerCell, column = x / WeatherMapClass::kGridCellsPerCell;
    report->windHeading = TheWeather->GetWindHeading();
    report->windSpeed = TheWeather->GetWindSpeed();
    report->temperature = TheWeather->GetTemperature(0.0f, 0.0f, 0.0f);
    report->cloudCover = TheWeather->GetCloudCover(row, column);
    // Turns the z value into a height: base code 10 over the 2000 foot default is z -2500,
    // reported as 2500 feet. Outside the map it comes out as 44999.
    report->cloudBase = -TheWeather->GetCloudBase(row, column);
    report->contrailLayer = static_cast<float>(TheWeather->GetBandLow()) * 1000.0f;
    report->visibility[0] = TheWeather->HazeStart();
    report->visibility[1] = TheWeather->HazeEnd();
  };
  campaign.calibratedAirspeed = [](float knots, int feet) { return TrueToCalibratedAirspeed(knots, feet); };
  campaign.simFlying = [] { return gSimLoopState.load() == SimLoopState::flying; };
  campaign.freeWeather = &FreeCampaignWeather;
  campaign.updateWeather = [] {
    if (TheWeather != nullptr) TheWeather->UpdateWeather();
  };
  campaign.resetWeather = [] {
    if (TheWeather != nullptr) TheWeather->Reset();
  };
  campaign.loadWeather = [](const char* name, int value) {
    return TheWeather != nullptr ? TheWeather->Load(name, value) : 0;
  };
  // Having no weather counts as a successful save, whereas loadWeather answers 0 in that case.
  campaign.saveWeather = [](const char* name) { return TheWeather == nullptr || TheWeather->Save(name); };
  campaign.rawWeatherFault = [](const std::vector<uint8_t>& bytes) {
    return WeatherClass::LayoutFault(bytes, gCampReadVersion.load());
  };
}

void RegisterWeatherHooks() {
  WeatherMessageHooks messages;
  // Weather messages are taken only once the campaign's state has been read.
  messages.takesWeather = [] { return TheCampaign.HasFlags(CampFlag::stateRead); };
  messages.receiveWeather = [](const WeatherMsg& message) {
    return TheWeather != nullptr ? TheWeather->ReceiveData(message) : 0;
  };
  messages.windChange = [](const WindChangeMsg& message) {
    return TheWeather != nullptr ? TheWeather->ReceiveWindChange(message) : 0;
  };
  SetWeatherMessageHooks(messages);
}

// The weather in motion: drift with the wind, whole-cell shifts of the map with new cells grown
// at the vacated edge, and the conditions changing over the day.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/ConfigVars.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/Campaign.h"
#include "campaign/core/CampaignTime.h"
#include "platform/Rand.h"
#include "sim/core/environment/Weather.h"

namespace {

// One full turn, the period of windHeading_: ChangeConditions wraps the heading with it, so that
// the sine and cosine in UpdateWeather take an angle below a full circle.
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr float kHour = 3600000.0f;

// Directions 0..7 from +x round through +y: the steps of a column (y) and of a row (x).
constexpr int kColumnStep[8] = {0, 1, 1, 1, 0, -1, -1, -1};
constexpr int kRowStep[8] = {1, 1, 0, -1, -1, -1, 0, 1};

// With a draw that is not negative, the result runs from 0 to count - 1. A count of 0 would divide
// by zero.
int Random(int count) { return platform::Rand() % count; }

// The direction of a shift by (rows, columns), each -1, 0 or 1.
int DirectionOf(int rows, int columns) {
  // The two step tables are searched together, so (-1, 0) gives 4 and (0, 1) gives 2. No entry is
  // (0, 0); that pair would fall through to 0, the same answer as (1, 0), so ShiftMap marks a
  // missing part with -1 and does not ask.
  for (int d = 0; d < 8; ++d) {
    if (kRowStep[d] == rows && kColumnStep[d] == columns) return d;
  }
  return 0;
}

}  // namespace

// Drift runs on every machine, but conditions change and cells shift only where the game is owned;
// the others get both through ReceiveData and ReceiveWindChange. ShiftMap and ChangeConditions
// take the lock again on this thread, so it has to allow nesting.
void WeatherClass::UpdateWeather() {
  const WeatherMapLock hold(lock_);
  const uint32_t now = GetCampaignTime();
  // A clock that went back counts as the longest step, as a long pause does.
  const uint32_t elapsed = std::min(now - lastMoveTime_, kMaxMovementStep);
  lastMoveTime_ = now;
  if (elapsed == 0) return;
  // The 40 keeps the map moving in still air. A wind of 20 over 60000 ms gives 60 * 60000 /
  // 3600000 = 1 unit of drift.
  const float drift = (windSpeed_ + 40.0f) * static_cast<float>(elapsed) / kHour;
  driftX_ += std::cos(windHeading_) * drift;
  driftY_ += std::sin(windHeading_) * drift;
  HoldDrift();
  if (!OwnsTheGame()) return;
  if (now - lastChangeTime_ > 60000) {
    // The full time since the last change is passed on, not the clipped movement step;
    // ChangeConditions sets its own limit of half an hour.
    ChangeConditions(now - lastChangeTime_);
    lastChangeTime_ = now;
  }
  ShiftMap();
}

void WeatherClass::ShiftMap() {
  const WeatherMapLock hold(lock_);
  // One seed serves all shifts made by this call, and SendShift sends it along, so that the
  // receivers grow the same cells.
  const uint16_t seed = static_cast<uint16_t>(platform::Rand());
  const bool networked = TheCampaign.HasFlags(CampFlag::online);
  HoldDrift();
  // Drift of exactly one cell does not shift yet; it has to be beyond it in either sense.
  const auto step = [](float drift) { return drift > kDriftPerCell ? 1 : drift < -kDriftPerCell ? -1 : 0; };
  for (;;) {
    const int rows = step(driftX_), columns = step(driftY_);
    if (rows == 0 && columns == 0) break;
    // The counts and the drift are settled before anything is sent. Both messages of a diagonal
    // shift therefore carry the same final counts, which the receiver stores as they are.
    shiftX_ += rows;
    shiftY_ += columns;
    // Each pass takes one cell's worth off, so a drift of 2.5 cells shifts twice and leaves half a
    // cell for the next call.
    driftX_ -= static_cast<float>(kDriftPerCell * rows);
    driftY_ -= static_cast<float>(kDriftPerCell * columns);
    // A diagonal shift goes to the other machines as its row shift and then its column shift,
    // each growing its cells from the seed anew; every machine applies those two, so that their
    // maps stay the same.
    const int parts[2] = {rows != 0 ? DirectionOf(rows, 0) : -1, columns != 0 ? DirectionOf(0, columns) : -1};
    for (int direction : parts) {
      if (direction < 0) continue;
      ShiftCells(direction, seed);
      if (networked) SendShift(direction, seed);
    }
  }
}

// A positive bias favours new cloud in GenerateCell. Without haze, a temperature of 5 gives +50
// and 25 gives -50; full haze takes off another 50. The divisor lies just above the largest haze
// end that ChangeConditions can draw.
int WeatherClass::ShiftBias() const {
  const float haze = std::clamp(hazeEnd_ / 223038.65625f, 0.0f, 1.0f);
  return static_cast<int>(std::lround(-50.0f * haze + (15.0f - temperature_) * 5.0f));
}

void WeatherClass::ShiftCells(int direction, uint16_t seed) { ShiftCells(direction, seed, dayBaseCode_, ShiftBias()); }

// The day's base code is stored because GenerateCell reads it from the member; a receiver thereby
// takes over the owner's value. Cells pushed over the far edge are lost, and the vacated edge
// stays at Cell{} until it is grown below.
void WeatherClass::ShiftCells(int direction, uint16_t seed, uint8_t dayBaseCode, int bias) {
  const WeatherMapLock hold(lock_);
  if (cells_.empty() || direction < 0 || direction > 7) return;
  dayBaseCode_ = dayBaseCode;
  const int rows = kRowStep[direction], columns = kColumnStep[direction];
  // Every cell moves one step toward the direction.
  std::vector<Cell> moved(cells_.size(), Cell{});
  for (int x = 0; x < height_; ++x) {
    for (int y = 0; y < width_; ++y) {
      const int tx = x + rows, ty = y + columns;
      if (tx >= 0 && ty >= 0 && tx < height_ && ty < width_) moved[static_cast<size_t>(tx * width_ + ty)] = At(x, y);
    }
  }
  cells_.swap(moved);
  // Only the low byte of the seed is used. Its state goes by pointer through both loops, so the
  // order in which cells are visited is part of what the machines must share.
  uint8_t random = static_cast<uint8_t>(seed);
  if (rows != 0) {
    // Moving toward higher rows empties row 0, whose neighbours lie in direction 0; moving the
    // other way empties the last row, which looks back in direction 4.
    const int row = rows > 0 ? 0 : height_ - 1;
    for (int y = 0; y < width_; ++y) GenerateCell(y, row, 0, WeatherRandom(&random, 100), rows > 0 ? 0 : 4);
  }
  if (columns != 0) {
    const int column = columns > 0 ? 0 : width_ - 1;
    for (int x = 0; x < height_; ++x) {
      // The bias counts only when column 0 is the vacated edge; the other three edges grow with 0.
      GenerateCell(column, x, columns > 0 ? bias : 0, WeatherRandom(&random, 100), columns > 0 ? 2 : 6);
    }
  }
}

// The new cell follows the up to three neighbours on its inner side, then chance adds or removes
// cover and nudges the base code.
void WeatherClass::GenerateCell(int column, int row, int bias, int random, int edgeDirection) {
  const WeatherMapLock hold(lock_);
  if (!Inside(row, column)) return;
  int baseSum = 0, coverSum = 0, count = 0;
  for (int k : {(edgeDirection + 7) % 8, edgeDirection, (edgeDirection + 1) % 8}) {
    const int x = row + kRowStep[k], y = column + kColumnStep[k];
    // Clear neighbours are left out of the count as well as the sums, so a single clouded
    // neighbour sets the averages alone.
    if (!Inside(x, y) || At(x, y).baseCode >= kClearBase) continue;
    baseSum += At(x, y).baseCode;
    coverSum += At(x, y).cover;
    ++count;
  }
  int base = 255, cover = 0;
  if (count > 0) {
    // The added 0.33 rounds a fractional mean up and leaves a whole one: 10, 10, 11 gives 11,
    // while 10, 10, 10 stays 10. For cover, 0.75 lifts whole means too, so 4, 4, 4 gives 5.
    base = static_cast<int>(std::lround(static_cast<float>(baseSum) / count + 0.33f));
    cover = static_cast<int>(std::lround(static_cast<float>(coverSum) / count + 0.75f));
  }
  cover = std::min(cover, 80);
  const int chance = bias + random;
  // With NewCloudPercentage at 30, a chance above 70 adds cover: a bias of 50 and a draw of 30
  // make 80, which does. The test against 80 keeps the cap after the increment.
  const bool grew = 100 - gCampAIInputs.NewCloudPercentage < chance && cover < 80;
  if (grew) ++cover;
  const bool decayed = chance < gCampAIInputs.DeleteCloudPercentage && cover > 0;
  // Thick cover thins faster: 9 falls to 7, but 8 also falls to 7.
  if (decayed) cover = std::max(cover - (cover >= 9 ? 2 : 1), 0);
  const int day = dayBaseCode_;
  int code = 0;
  if (base == 255) {
    code = day;
  } else if (base + random - day > 29 || base > 253 || (grew && !decayed) || base >= day + 20) {
    // With day 100, base 110 and no growth or decay, a draw of 10 raises the code to 111, 50 keeps
    // 110 and 90 lowers it to 109. From day + 20 upward the code no longer rises.
    code = day - 20 < base && !decayed && base > 0 && base + random - day > 70 ? base - 1 : base;
  } else {
    code = base + 1;
  }
  At(row, column) = Cell{static_cast<uint8_t>(std::clamp(code, 0, 255)), static_cast<uint8_t>(cover)};
}

// A new campaign day draws that day's targets; each call then moves the current values a little
// toward them and sends the result.
void WeatherClass::ChangeConditions(uint32_t elapsed) {
  const WeatherMapLock hold(lock_);
  const int day = TheCampaign.GetCampaignDay();
  if (day != lastDay_) {
    lastDay_ = static_cast<int16_t>(day);
    const int r = Random(16), apart = r - dayTemperature_;
    // In effect the day's temperature heads for r + 10 by at most 7 a day: from 20 with r = 5 the
    // change is -5, giving 15.
    const int change = apart > -3 ? 7 : apart < -17 ? -7 : apart + 10;
    dayTemperature_ = static_cast<uint8_t>(std::clamp(dayTemperature_ + change, 10, 25));
    dayBaseCode_ = static_cast<uint8_t>(g_bEnableWeatherExtensions ? 1 + Random(200) : 32 + Random(200));
    dayWind_ = static_cast<uint8_t>(5 + Random(20));
    contrailLow_ = static_cast<uint8_t>(30 + Random(10));
    contrailHigh_ = static_cast<uint8_t>(contrailLow_ + 2 + Random(8));
    visibility_ = std::clamp(visibility_ + static_cast<float>(Random(10) - 5), 70.0f, 100.0f);
    // A haze end of 0 switches the morning haze off, both here and in the steps below. A drawn
    // value is at least 8000, so the haze stays on once it is set.
    if (morningHazeEnd_ > 0.0f) {
      morningHazeEnd_ = 8000.0f + Random(100) * 2150.3865625f;
      morningHazeStart_ = 0.2f * morningHazeEnd_;
      morningHazeTop_ = Random(100) * 100.0f;
    }
  }
  const float k = std::min(static_cast<float>(elapsed) / kHour, 0.5f);
  // Every step of temperature, wind speed and lifting haze is scaled by this one draw, which is
  // between 0 and 0.99 of the hours in k.
  const float h = Random(100) / 100.0f * k;
  switch (TheCampaign.GetCurrentDayBand()) {
    case DayBand::night:
      if (temperature_ > dayTemperature_ - 10) temperature_ -= 2 * h;
      if (windSpeed_ > 0) windSpeed_ -= 4 * h;
      break;
    case DayBand::dawn:
      if (temperature_ < dayTemperature_ - 2) temperature_ += 4 * h;
      if (windSpeed_ < dayWind_ - 5) windSpeed_ += h;
      break;
    case DayBand::dusk:
      if (temperature_ > dayTemperature_ - 10) temperature_ -= 4 * h;
      if (windSpeed_ > 5) windSpeed_ -= 4 * h;
      break;
    default:
      if (temperature_ < dayTemperature_) temperature_ += 2 * h;
      if (windSpeed_ < dayWind_) windSpeed_ += 4 * h;
      break;
  }
  if (morningHazeEnd_ > 0.0f) {
    const uint32_t timeOfDay = TheCampaign.GetTimeOfDay();
    if (timeOfDay > 35999999) {
      hazeTop_ = std::max(hazeTop_ - 500 * h, 0.0f);
      hazeStart_ += 100 * h;
      hazeEnd_ += 100 * h;
    } else {
      // The share of the way to the morning haze that this step covers: its length over what is
      // left until 10:00, at most all of it.
      const float share = std::min(k * kHour / static_cast<float>(36000000 - timeOfDay), 1.0f);
      hazeTop_ += (morningHazeTop_ - hazeTop_) * share;
      hazeStart_ += (morningHazeStart_ - hazeStart_) * share;
      hazeEnd_ += (morningHazeEnd_ - hazeEnd_) * share;
    }
  }
  const long q = std::lround((windHeading_ - std::numbers::pi / 2) * 3);
  // The heading is pulled back toward the region of pi / 2. There q is 0 and three draws of eight
  // turn it up; one radian higher q is 3 and none does; one radian lower q is -3 and six do.
  windHeading_ += q + 4 < Random(8) ? k / 3 : -k / 3;
  // A full turn is added first because fmod keeps the sign: -0.1 becomes about 6.18.
  windHeading_ = static_cast<float>(std::fmod(windHeading_ + kTwoPi, kTwoPi));
  SendWindChange();
}

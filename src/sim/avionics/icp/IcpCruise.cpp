// The CRUS page of the CNI family (page 5): the TOS, RNG, HOME and EDR faces, the fuel left at a
// point, the cruise option the HUD reads and the home point the airframe's bingo check reads.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/ConfigVars.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/map/WayPoint.h"
#include "graphics/loader/TimeManager.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/avionics/icp/ICPClass.h"
#include "sim/avionics/icp/IcpHooks.h"
#include "vu/base/VuTime.h"

namespace {

constexpr long kSecondsPerDay = 86400;
constexpr float kRequiredSpeedFactor = 1.1f, kHighestRequiredSpeed = 9999.0f;
const char kArrow[2] = {ICPClass::kArrowGlyph, '\0'};
const char kBracket[2] = {ICPClass::kBracketGlyph, '\0'};

// The game clock counts milliseconds; the division drops the fraction of a second.
long GameSeconds() { return static_cast<long>(vuxGameTime.load() / 1000); }

// Ignores altitude. A missing waypoint counts as distance 0, which makes the fuel at it equal the
// fuel on board now and its ETA equal the present time.
float HorizontalDistance(const SimBaseClass& from, WayPointClass* to) {
  if (to == nullptr) return 0.0f;
  float x = 0.0f, y = 0.0f, z = 0.0f;
  to->GetLocation(&x, &y, &z);
  return std::hypot(x - static_cast<float>(from.XPos()), y - static_cast<float>(from.YPos()));
}

// Internal and external fuel are added before the fraction is dropped, so two part pounds can
// still make a whole one. No airframe counts as no fuel.
int TotalFuel(const AirframeClass* af) { return af != nullptr ? static_cast<int>(af->fuel + af->externalFuel) : 0; }

// Rounds toward zero to a multiple of the configured precision: 4567 with a precision of 100 gives
// 4500. A precision of 0 means no rounding and must skip the remainder, which would divide by
// zero.
int RoundedFuel(int fuel) {
  const int precision = g_nDEDFuelPrecision;
  return precision != 0 ? fuel - fuel % precision : fuel;
}

// The airframe data's choice of the HOME estimate, which the airframe data do not carry yet.
bool HomeEstimateFlag() {
  NotBuiltYet("AirframeClass data flag 0x1");
  return false;
}

}  // namespace

float ICPClass::OptimumAltitude() {
  NotBuiltYet("AirframeClass::GetOptimumAltitude");
  return 0.0f;
}

float ICPClass::OptimumMach() {
  NotBuiltYet("AirframeClass::GetOptimumMach");
  return 0.0f;
}

int ICPClass::FuelAt(float distance) const {
  const AirframeClass* af = ownship_ != nullptr ? ownship_->theAirframe.get() : nullptr;
  if (af == nullptr) return 0;
  // The floor of 1 keeps the division below defined for an aircraft that stands still.
  const float speed = af->vt < 1.0f ? 1.0f : af->vt;
  // Distance over speed gives seconds, and 3600 turns the hourly flow into a flow per second:
  // 60000 at speed 600 takes 100 s, which at 3600 lb/h burns 100 lb.
  const float used = distance / speed * af->fuelFlow / 3600.0f;
  const int fuel = static_cast<int>(static_cast<float>(TotalFuel(af)) - used);
  // Fuel that would run out on the way shows as 0; the limit comes before the rounding, so the
  // remainder is taken of a value that is not negative.
  return RoundedFuel(std::max(fuel, 0));
}

int ICPClass::HomeFuel() const {
  if (ownship_ == nullptr) return 0;
  const float d = HorizontalDistance(*ownship_, ownship_->GetWaypoint(homePoint));
  if (!HomeEstimateFlag()) return FuelAt(d);
  const float k = d / 6000.0f;
  const float altitude = -static_cast<float>(ownship_->ZPos());
  const float used = 6.7f * k + (500.0f - altitude / 80.0f) * std::min(k / 80.0f, 1.0f);
  return RoundedFuel(static_cast<int>(static_cast<float>(TotalFuel(ownship_->theAirframe.get())) - used));
}

void ICPClass::DesiredTimeText(uint32_t arrivalMs, char* text, size_t size) {
  long t = static_cast<long>(arrivalMs / 1000);
  // Drops whole days, leaving the time of day: 90061000 ms is 90061 s, less 86400 is 3661, which
  // prints as "01 01:01".
  t -= kSecondsPerDay * (t / kSecondsPerDay);
  const long hours = std::max(t / 3600, 0L);
  const long rest = std::max(t - hours * 3600, 0L);
  const long minutes = rest / 60, seconds = rest - 60 * minutes;
  if (hours != 0) {
    std::snprintf(text, size, "%02d %02d:%02d", static_cast<int>(hours), static_cast<int>(minutes),
                  static_cast<int>(seconds));
  } else {
    // The three blanks replace the hour digits and their separator, so both forms are eight
    // characters wide and the minutes stay in their columns.
    std::snprintf(text, size, "   %02d:%02d", static_cast<int>(minutes), static_cast<int>(seconds));
  }
}

float ICPClass::RequiredGroundSpeed() {
  // Only the speed fetched without g_bRQDFix is scaled, so 400 becomes 440. The clamp that follows
  // rules out a negative speed and holds the number to four digits.
  const float speed = g_bRQDFix ? icphook::HudRequiredSpeed(true) : icphook::HudRequiredSpeed(false) * kRequiredSpeedFactor;
  return std::clamp(speed, 0.0f, kHighestRequiredSpeed);
}

// Below 10 knots the speed stands after three blanks, from 10 on after two; calm air (1 knot or
// less) shows 0.
void ICPClass::CruiseWindText(char* text, size_t size) {
  // The fraction is dropped before the test, so 1.9 knots still counts as calm. Calm air also
  // writes 0 back to windSpeed, so this method changes the member as well as formatting it.
  int knots = static_cast<int>(windSpeed);
  if (knots <= 1) {
    windSpeed = 0.0f;
    knots = 0;
  }
  std::snprintf(text, size, knots > 9 ? "%d*  %dKTS" : "%d*   %dKTS", windHeading, knots);
}

// Moves round the four faces and starts the recall count afresh. Only the step out of HOME sets
// ICP_STPT_ARROW; the other steps clear it.
void ICPClass::StepCruisePage() {
  ClearStrings();
  recallPresses = 0;
  const bool toEdr = cruiseFace == kCruiseHome;
  cruiseFace = (cruiseFace + 1) % 4;
  if (toEdr) {
    flags |= ICP_STPT_ARROW;
  } else {
    flags &= ~ICP_STPT_ARROW;
  }
}

void ICPClass::SelectCruiseOption() {
  // These numbers are what the draw methods compare with cruiseOption to show a title in inverse,
  // so the two sides must agree. Choosing the option that is already on turns it off, stored as
  // -1.
  const int option = cruiseFace == kCruiseTos ? 0 : cruiseFace == kCruiseRng ? 1 : cruiseFace == kCruiseHome ? 2 : 3;
  cruiseOption = cruiseOption == option ? -1 : option;
}

// Home points are numbered from 1 to the length of the waypoint list and wrap at both ends: with
// six waypoints, 6 steps on to 1 and 1 steps back to 6.
void ICPClass::StepHomePoint(int key) {
  if (ownship_ == nullptr) return;
  const WayPointClass* home = ownship_->GetWaypoint(homePoint);
  if (key == kNext) {
    // A home point that matches no waypoint also restarts at 1, while stepping back from one
    // leaves the number unchanged.
    homePoint = home != nullptr && home->GetNextWP() != nullptr ? homePoint + 1 : 1;
    return;
  }
  if (home == nullptr) return;
  if (home->GetPrevWP() != nullptr) {
    --homePoint;
    return;
  }
  // Reached when stepping back from the first waypoint. The length is found by walking the list,
  // and that count is the number of the last point.
  int last = 0;
  for (const WayPointClass* w = ownship_->firstWaypoint; w != nullptr; w = w->GetNextWP()) ++last;
  homePoint = last;
}

void ICPClass::CruiseStepKey(int key) {
  // On HOME the keys move the home point; the other faces share the steerpoint.
  if (cruiseFace == kCruiseHome) return StepHomePoint(key);
  StepSteerpoint(key);
}

void ICPClass::DrawCruise() {
  ClearStrings();
  // Runs before the faces are drawn, since CruiseWindText prints windSpeed and windHeading from
  // the members.
  ComputeWind();
  switch (cruiseFace) {
    case kCruiseRng: return DrawCruiseRng();
    case kCruiseHome: return DrawCruiseHome();
    case kCruiseEdr: return DrawCruiseEdr();
    default: return DrawCruiseTos();
  }
}

void ICPClass::DrawCruiseTos() {
  char text[40];
  WriteDED(0, 8, "CRUS");
  WriteDED(0, 15, kBracket, kInverse);
  WriteDED(0, 16, "TOS", cruiseOption == 0 ? kInverse : kNormal);
  WriteDED(0, 19, kBracket, kInverse);
  // steerpointNumber counts from 0 and the pages show it from 1, so a stored 4 appears as 5.
  std::snprintf(text, sizeof text, " %d", steerpointNumber + 1);
  WriteRight(0, 22, text);
  WriteDED(0, 23, kArrow);
  char system[16];
  if (hackRunning) {
    WriteDED(1, 5, "HK TIME");
    FormatTime(static_cast<long>(HackSeconds()), text, sizeof text);
    WriteDED(1, 16, text);
    // The ETA row prints this buffer when the aircraft is on the ground. With the hack clock shown
    // no system time is formatted, so the buffer must be emptied, and that row then stays blank.
    system[0] = '\0';
  } else {
    WriteDED(1, 8, "SYSTEM");
    FormatTime(GameSeconds(), system, sizeof system);
    WriteDED(1, 16, system);
  }
  WriteDED(2, 5, "DES TOS");
  WayPointClass* waypoint = ownship_ != nullptr ? ownship_->curWaypoint : nullptr;
  // Without a current waypoint the arrival time is 0, which prints as 00:00 after the blanks.
  DesiredTimeText(waypoint != nullptr ? waypoint->GetWPArrivalTime() : 0, text, sizeof text);
  WriteDED(2, 16, text);
  WriteDED(3, 9, "ETA");
  if (ownship_ != nullptr && !ownship_->OnGround()) {
    const AirframeClass* af = ownship_->theAirframe.get();
    const float speed = af != nullptr && af->vt >= 1.0f ? af->vt : 1.0f;
    // Time of day in seconds plus flying time at the present speed: 36000 with 60000 to go at
    // speed 600 gives 36100. A speed below 1, or no airframe, counts as 1.
    const long eta = static_cast<long>(TheTimeManager.timeOfDay / 1000) +
                     static_cast<long>(HorizontalDistance(*ownship_, waypoint) / speed);
    FormatTime(eta, text, sizeof text);
    WriteDED(3, 16, text);
  } else {
    WriteDED(3, 16, system);
  }
  WriteDED(4, 5, "RQD G/S");
  std::snprintf(text, sizeof text, "%3.0fKTS", static_cast<double>(RequiredGroundSpeed()));
  WriteDED(4, 16, text);
}

void ICPClass::DrawCruiseRng() {
  char text[40];
  WriteDED(0, 8, "CRUS");
  WriteDED(0, 13, kBracket, kInverse);
  WriteDED(0, 14, "RNG", cruiseOption == 1 ? kInverse : kNormal);
  WriteDED(0, 17, kBracket, kInverse);
  WriteDED(1, 8, "STPT");
  std::snprintf(text, sizeof text, "%d", steerpointNumber + 1);
  WriteDED(1, 15, text);
  WriteDED(1, 17, kArrow);
  WriteDED(2, 8, "FUEL");
  const float distance = ownship_ != nullptr ? HorizontalDistance(*ownship_, ownship_->curWaypoint) : 0.0f;
  std::snprintf(text, sizeof text, "%dLBS", FuelAt(distance));
  WriteDED(2, 13, text);
  WriteDED(4, 8, "WIND");
  CruiseWindText(text, sizeof text);
  WriteDED(4, 13, text);
}

void ICPClass::DrawCruiseHome() {
  char text[40];
  WriteDED(0, 8, "CRUS");
  WriteDED(0, 13, kBracket, kInverse);
  WriteDED(0, 14, "HOME", cruiseOption == 2 ? kInverse : kNormal);
  WriteDED(0, 18, kBracket, kInverse);
  WriteDED(1, 8, "HMPT");
  std::snprintf(text, sizeof text, "%d", homePoint);
  WriteDED(1, 16, text);
  WriteDED(1, 18, kArrow);
  WriteDED(2, 8, "FUEL");
  std::snprintf(text, sizeof text, "%dLBS", HomeFuel());
  WriteDED(2, 13, text);
  WriteDED(3, 5, "OPT ALT");
  const int altitude = static_cast<int>(OptimumAltitude());
  // From 1000 up the number is split for its comma, and the zero padding keeps the lower part
  // three digits wide: 25040 prints as 25,040FT.
  if (altitude < 1000) {
    std::snprintf(text, sizeof text, "%3dFT", altitude);
  } else {
    std::snprintf(text, sizeof text, "%2d,%03dFT", altitude / 1000, altitude % 1000);
  }
  WriteDED(3, 13, text);
  WriteDED(4, 8, "WIND");
  CruiseWindText(text, sizeof text);
  WriteRight(4, 23, text);
}

// Below 1 lb/h of fuel flow (the engine stopped) the endurance is left blank.
void ICPClass::DrawCruiseEdr() {
  char text[40];
  WriteDED(0, 8, "CRUS");
  WriteDED(0, 13, kBracket, kInverse);
  WriteDED(0, 14, "EDR", cruiseOption == 3 ? kInverse : kNormal);
  WriteDED(0, 17, kBracket, kInverse);
  WriteDED(1, 8, "STPT");
  std::snprintf(text, sizeof text, "%d", steerpointNumber + 1);
  WriteDED(1, 14, text);
  WriteDED(1, 16, kArrow);
  WriteDED(2, 5, "TO BNGO");
  const AirframeClass* af = ownship_ != nullptr ? ownship_->theAirframe.get() : nullptr;
  enduranceBingo = ownship_ != nullptr ? static_cast<int>(ownship_->bingoFuel) : 0;
  // The fraction is dropped first, so a flow of 0.9 becomes 0 and skips the division below. A
  // missing airframe also gives 0 and leaves the row blank.
  const int flow = af != nullptr ? static_cast<int>(af->fuelFlow) : 0;
  if (flow >= 1) {
    // Fuel above bingo over the hourly flow gives hours, and 3600 makes them seconds: 5000 on
    // board with bingo 2000 and a flow of 6000 is half an hour, or 1800 s.
    const long seconds = static_cast<long>(static_cast<float>(TotalFuel(af) - enduranceBingo) / static_cast<float>(flow) * 3600.0f);
    FormatDuration(seconds, text, sizeof text);
    WriteDED(2, 14, text);
  }
  WriteDED(3, 4, "OPT MACH");
  std::snprintf(text, sizeof text, "%2.2f", static_cast<double>(OptimumMach()));
  WriteDED(3, 14, text);
  WriteDED(4, 8, "WIND");
  CruiseWindText(text, sizeof text);
  WriteRight(4, 23, text);
}

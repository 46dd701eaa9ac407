/*
 * Turns the player vehicle's position and heading, with the navigation system's mode, station and
 * localizer, into the figures and flags the HSI shows. Execute picks one Exec method by mode; each
 * works out bearing, distance and heading through UpdateBeacon and leaves its results in values_
 * and flags_, where the getters read them. The order inside an Exec method matters: the deviation
 * is taken from the stored bearing, the to/from flag from the stored deviation, and the reception
 * test from the stored distance. An update that returns early leaves the last figures standing.
 */
#include "sim/cockpit/instruments/HsiData.h"

#include <cmath>
#include <strings.h>

#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "campaign/map/WayPoint.h"
#include "campaign/modes/TacticalMission.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/navigation/LatLong.h"
#include "sim/avionics/navigation/NavigationSystem.h"
#include "sim/cockpit/instruments/CockpitOwnship.h"
#include "sim/core/base/SimFaults.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/entities/GameRandom.h"

namespace {

constexpr int kHsiFault = SimFaults::tcn;
constexpr uint32_t kInsHeadingValid = 1u << 11;
// Turns feet into nautical miles: 60000 ft give 9.996.
constexpr float kNmPerFoot = 0.0001666f;
constexpr float kDegreesPerRadian = 57.29578f;
constexpr int kRangeTestMs = 5000;
// Degrees, shown as the bearing with a distance of 0 while the station is not received.
constexpr float kLostBearing = 90.0f;

int64_t SimClock() { return static_cast<int64_t>(gSimElapsedMs.load()); }

AircraftClass* PlayerAircraft() { return CockpitPlayerAircraft(); }

// False without an aircraft or its fault table, so only a reported fault freezes the display.
bool HsiFailed() {
  const AircraftClass* aircraft = PlayerAircraft();
  return aircraft != nullptr && aircraft->mFaults != nullptr && aircraft->mFaults->GetFault(kHsiFault) != 0;
}

// Needs the player vehicle to exist already: an HsiData built before it starts on course 0 even in
// this engagement. The name is compared without regard to case.
bool InstrumentLandingMission() {
  return IsTrainingMission() && CockpitPlayerVehicle() != nullptr &&
         strcasecmp(TEMissionName().c_str(), HsiData::kInstrumentLandingMission) == 0;
}

// The current waypoint's location, false without one.
bool WaypointLocation(SimVehicleClass* vehicle, float* x, float* y) {
  // On a location that is not finite the result is false but x and y have been overwritten, so a
  // caller that goes on must set them again.
  if (vehicle == nullptr || vehicle->curWaypoint == nullptr) return false;
  float z = 0.0f;
  vehicle->curWaypoint->GetLocation(x, y, &z);
  return std::isfinite(*x) && std::isfinite(*y);
}

}  // namespace

HsiData::HsiData() {
  values_[kDeviationLimit] = 10.0f;
  values_[kHalfDeviationLimit] = 5.0f;
  values_[kDesiredCourse] = InstrumentLandingMission() ? 340.0f : 0.0f;
}

float HsiData::GetValue(int n) const { return n >= 0 && n < kValues ? values_[n] : 0.0f; }
int HsiData::GetState(int n) const { return n >= 0 && n < kStates ? states_[n] : 0; }
int HsiData::GetFlag(int n) const { return n >= 0 && n < kFlags ? flags_[n] : 0; }
void HsiData::SetValue(int n, float value) {
  if (n >= 0 && n < kValues) values_[n] = value;
}
void HsiData::SetFlag(int n, int value) {
  if (n >= 0 && n < kFlags) flags_[n] = value;
}

void HsiData::SetReceptionSources(ClockFn clock, DiceFn dice) {
  clock_ = clock;
  dice_ = dice;
}

// The value and the picture counter wrap separately. From 355 a step up gives 0; from 360, which
// only DecState produces, it gives 365 and so 0 as well.
void HsiData::IncState(int k) {
  if (k != kCourseKnob && k != kHeadingKnob) return;
  float& value = values_[k == kCourseKnob ? kDesiredCourse : kDesiredHeading];
  value += kKnobDegrees;
  if (value >= 360.0f) value = 0.0f;
  states_[k] = states_[k] >= kKnobSteps - 1 ? 0 : states_[k] + 1;
}

void HsiData::DecState(int k) {
  if (k != kCourseKnob && k != kHeadingKnob) return;
  float& value = values_[k == kCourseKnob ? kDesiredCourse : kDesiredHeading];
  value -= kKnobDegrees;
  // 0 and 360 both occur as north: going down, 5 becomes 0, then 360, then 355.
  if (value < 0.0f) value = 360.0f;
  states_[k] = states_[k] <= 0 ? kKnobSteps - 1 : states_[k] - 1;
}

void HsiData::UpdateBeacon(float ownX, float ownY, float beaconX, float beaconY) {
  SimMoverClass* vehicle = CockpitPlayerVehicle();
  if (vehicle == nullptr) return;
  const float dx = beaconX - ownX, dy = beaconY - ownY;
  // x is north and y east, so atan2(dx, dy) is the angle from the east axis, which is then
  // converted to a bearing.
  values_[kBearingToBeacon] = MathAngleToBearing(std::atan2(dx, dy));
  float distance = std::sqrt(dx * dx + dy * dy) * kNmPerFoot;
  // Capped at 999; a fraction above one half goes up to the next whole mile, a smaller one is
  // kept: 12.7 becomes 13, 12.3 stays 12.3. InRange is given this adjusted figure.
  if (distance > 999.0f) {
    distance = 999.0f;
  } else if (distance - std::floor(distance) > 0.5f) {
    distance = std::ceil(distance);
  }
  values_[kDistanceToBeacon] = distance;
  float heading = vehicle->Yaw() * kDegreesPerRadian;
  const auto* aircraft = dynamic_cast<const AircraftClass*>(vehicle);
  // A vehicle that is not an AircraftClass has no INS flags and counts as having a valid heading.
  const bool headingValid = aircraft == nullptr || (aircraft->insFlags & kInsHeadingValid) != 0;
  if (headingValid) {
    // Stored only while valid, so that the display freezes on the last good heading when the INS
    // drops out. Without realistic avionics or g_bINS the live heading is shown regardless.
    heldHeading_ = heading;
  } else if (IsRealisticAvionics() && g_bINS) {
    heading = heldHeading_;
  }
  // Yaw may be negative, live or held: -0.5 rad is -28.6 degrees and shows as 331.4.
  if (heading < 0.0f) heading += 360.0f;
  values_[kCurrentHeading] = heading;
}

// Takes the short way round: course 350 with the beacon at 10 gives 340, wrapped to -20. One wrap
// is enough while both angles lie in 0..360.
void HsiData::UpdateCourseDeviation(float course) {
  float deviation = course - values_[kBearingToBeacon];
  if (deviation > 180.0f) deviation -= 360.0f;
  if (deviation < -180.0f) deviation += 360.0f;
  values_[kCourseDeviation] = deviation;
}

void HsiData::UpdateToFrom(bool noSignal) {
  if (noSignal) {
    flags_[kToFrom] = kNoToFrom;
  } else {
    // More than 90 degrees off the course means the beacon lies behind it; exactly 90 still counts
    // as "to".
    flags_[kToFrom] = std::fabs(values_[kCourseDeviation]) > 90.0f ? kFrom : kTo;
  }
}

bool HsiData::InRange(float distance, float range) {
  const int64_t now = clock_ != nullptr ? clock_() : SimClock();
  // Between tests the last answer stands, whatever distance and range are passed, so reception
  // does not flicker from update to update.
  if (now > nextRangeTest_) {
    nextRangeTest_ = now + kRangeTestMs;
    // A range of 0, which TunedRange gives when none is known, is taken as 1 nm and keeps the
    // division below valid.
    const float r = range == 0.0f ? 1.0f : range;
    // The chance falls from 1 at the station's range to 0 at one and a half times it: for 60 nm, a
    // beacon at 75 nm is received with p = 0.5, one at 90 nm not at all, and one under 60 nm
    // without a roll.
    const float p = 1.0f - (distance - r) * 2.0f / r;
    inRange_ = 0;
    if (p > 1.0f) {
      inRange_ = 1;
    } else if (p > 0.0f && (dice_ != nullptr ? dice_() : RandomUnitFloat()) < p) {
      inRange_ = 1;
    }
  }
  return inRange_ != 0;
}

void HsiData::Initialise(int mode) {
  // Runs once per mode: Execute clears kInitialised when the mode differs from the last one seen.
  // The warning and to/from flags set here are starting values that the mode's Exec method
  // overwrites in the same update if there is a vehicle.
  if (flags_[kInitialised] != 0) return;
  values_[kDeviationLimit] = 10.0f;
  values_[kHalfDeviationLimit] = 5.0f;
  flags_[kInitialised] = 1;
  switch (mode) {
    case NavigationSystem::TACAN:
      flags_[kRangeWarning] = 1;
      flags_[kToFrom] = kTo;
      break;
    case NavigationSystem::ILS_TACAN:
      flags_[kRangeWarning] = 0;
      flags_[kToFrom] = kNoToFrom;
      break;
    default:
      flags_[kToFrom] = kNoToFrom;
      break;
  }
}

void HsiData::Execute() {
  if (HsiFailed() || gNavigationSys == nullptr) return;
  NavigationSystem& nav = *gNavigationSys;
  const int mode = nav.GetInstrumentMode();
  if (mode != flags_[kLastMode]) flags_[kInitialised] = 0;
  flags_[kLastMode] = mode;
  Initialise(mode);
  auto* vehicle = dynamic_cast<SimVehicleClass*>(CockpitPlayerVehicle());
  if (vehicle == nullptr) return;
  switch (mode) {
    case NavigationSystem::NAV: ExecNav(vehicle); break;
    case NavigationSystem::TACAN: ExecTacan(vehicle, nav); break;
    case NavigationSystem::ILS_NAV: ExecIlsNav(vehicle, nav); break;
    case NavigationSystem::ILS_TACAN: ExecIlsTacan(vehicle, nav); break;
    default: break;
  }
}

float HsiData::TunedRange(NavigationSystem& nav) {
  float range = 0.0f;
  if (!nav.GetTacanValue(NavigationSystem::ItemRange, &range)) range = 0.0f;
  return range;
}

void HsiData::ExecNav(SimVehicleClass* vehicle) {
  const float ownX = static_cast<float>(vehicle->XPos()), ownY = static_cast<float>(vehicle->YPos());
  float x = ownX, y = ownY;
  if (WaypointLocation(vehicle, &x, &y)) {
    flags_[kCourseWarning] = 0;
  } else {
    flags_[kCourseWarning] = 1;
    // The aircraft's own position stands in for the missing waypoint, so the distance comes out as
    // 0.
    x = ownX, y = ownY;
  }
  UpdateBeacon(ownX, ownY, x, y);
  UpdateCourseDeviation(values_[kDesiredCourse]);
  UpdateToFrom(false);
}

void HsiData::ExecTacan(SimVehicleClass* vehicle, NavigationSystem& nav) {
  const float ownX = static_cast<float>(vehicle->XPos()), ownY = static_cast<float>(vehicle->YPos());
  float x = 0.0f, y = 0.0f, z = 0.0f;
  flags_[kCourseWarning] = nav.GetTacanPosition(&x, &y, &z) ? 0 : 1;
  const float range = TunedRange(nav);
  const bool special = nav.IsTunedTanker() || nav.IsTunedTaskForce() || nav.IsTunedAirbase();
  // A tuned tanker, task force or airbase clears the range warning even without a position; failed
  // reception below raises it again.
  flags_[kRangeWarning] = special ? 0 : flags_[kCourseWarning];
  UpdateBeacon(ownX, ownY, x, y);
  if (InRange(values_[kDistanceToBeacon], range)) {
    UpdateCourseDeviation(values_[kDesiredCourse]);
  } else {
    // The deviation is not recomputed here, so it and the to/from flag stay as last received.
    flags_[kRangeWarning] = 1;
    values_[kBearingToBeacon] = kLostBearing;
    flags_[kCourseWarning] = 1;
    values_[kDistanceToBeacon] = 0.0f;
  }
  UpdateToFrom(false);
}

void HsiData::ExecIlsNav(SimVehicleClass* vehicle, NavigationSystem& nav) {
  const float ownX = static_cast<float>(vehicle->XPos()), ownY = static_cast<float>(vehicle->YPos());
  float x = 0.0f, y = 0.0f;
  if (WaypointLocation(vehicle, &x, &y)) {
    UpdateBeacon(ownX, ownY, x, y);
    float localizer = 0.0f;
    const bool available = nav.GetILSValue(NavigationSystem::Localizer, &localizer);
    // The localizer angle is in radians and replaces the course knob as the source of the
    // deviation, with the sign turned: 0.05 becomes about -2.9 degrees.
    values_[kCourseDeviation] = -localizer * kDegreesPerRadian;
    flags_[kRangeWarning] = available ? 0 : 1;
    // The warning a missing waypoint raised goes once there is one again.
    flags_[kCourseWarning] = 0;
  } else {
    flags_[kCourseWarning] = 1;
    // Still called without a waypoint because it also refreshes the current heading.
    UpdateBeacon(ownX, ownY, 0.0f, 0.0f);
  }
  flags_[kToFrom] = kNoToFrom;
}

void HsiData::ExecIlsTacan(SimVehicleClass* vehicle, NavigationSystem& nav) {
  const float ownX = static_cast<float>(vehicle->XPos()), ownY = static_cast<float>(vehicle->YPos());
  float x = 0.0f, y = 0.0f, z = 0.0f;
  // The warning a lost station raised goes once the station is there again.
  flags_[kCourseWarning] = nav.GetTacanPosition(&x, &y, &z) ? 0 : 1;
  const float range = TunedRange(nav);
  float localizer = 0.0f;
  const bool available = nav.GetILSValue(NavigationSystem::Localizer, &localizer);
  flags_[kRangeWarning] = available ? 0 : 1;
  UpdateBeacon(ownX, ownY, x, y);
  if (InRange(values_[kDistanceToBeacon], range)) {
    values_[kCourseDeviation] = -localizer * kDegreesPerRadian;
  } else {
    // Comes after the localizer's own range warning and overrides it: without the station the
    // warning shows even if the localizer is available.
    flags_[kCourseWarning] = 1;
    values_[kDistanceToBeacon] = 0.0f;
    flags_[kRangeWarning] = 1;
    values_[kBearingToBeacon] = kLostBearing;
  }
  flags_[kToFrom] = kNoToFrom;
}

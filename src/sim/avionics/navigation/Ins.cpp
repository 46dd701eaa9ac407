/*
 * Keeps an aircraft's inertial navigation state, stored in AircraftClass, and moves it on by
 * elapsed time. The setters choose a knob position in insFlags and reset or start the timing;
 * ExecINS, called repeatedly with the seconds passed, does the rest. While aligning, gathered time
 * lowers insAlignStatus, from which the ready flag and then the indicator bits are derived, in
 * that order. In NAV the time since insAlignStart becomes a position drift, larger for a poorer
 * status. Typed positions and their summed errors live in InsEntryValues, which may be null.
 */
#include "sim/avionics/navigation/Ins.h"

#include <cmath>

#include "platform/Rand.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/avionics/navigation/LatLong.h"
#include "vu/base/VuTime.h"

namespace {

constexpr uint32_t kAlignmentPower = 8, kGpsPower = 16;
constexpr float kStillSpeed = 2.0f, kTaxiSpeed = 60.0f;  // feet per second
// In flight each second counts as eight, so the 480 seconds of a full alignment take 60.
constexpr float kConfirmationTime = 120.0f, kInFlightRate = 8.0f;
constexpr float kDirectionPeriod = 300.0f;
constexpr float kFeetPerNm = 6076.2109375f;
constexpr float kRadiansToDegrees = 57.29578f;

struct Threshold {
  float seconds;
  int status;
};
// The times must stay ascending, because AlignmentStep lets the last one reached win: 100 seconds
// passes 12, 60 and 90 and so gives 70.
constexpr Threshold kThresholds[] = {{12.0f, 90},  {60.0f, 79},  {90.0f, 70},  {155.0f, 60}, {220.0f, 50},
                                     {285.0f, 40}, {350.0f, 30}, {415.0f, 20}, {480.0f, 10}};

uint32_t Now() { return vuxGameTime.load(); }

// Clears the other positions before setting the new one, so just one knob bit is set at a time
// while the status bits stay.
void SetKnob(AircraftClass& a, uint32_t knob) { a.insFlags = (a.insFlags & ~ins::kKnob) | knob; }

bool Knob(const AircraftClass& a, uint32_t knob) { return (a.insFlags & knob) != 0; }

void StartAlignment(AircraftClass& a) {
  a.insAlignment = 0.0f;
  a.insAlignStart = Now();
  a.insNavMinutes = 0.0f;
  a.insAligning = 1;
  a.insReady = 0;
  a.insAlignStatus = ins::kNoStatus;
}

void AlignmentStep(AircraftClass& a, InsEntryValues* entry, float seconds) {
  // An entered position is used up here. One that comes at 150 seconds throws the alignment back
  // to zero, while one at 50 seconds keeps the time gained.
  if (a.insAwaitingPosition != 0 && entry != nullptr && entry->positionEntered != 0) {
    a.insAwaitingPosition = 0;
    entry->positionEntered = 0;
    if (a.insAlignment >= kConfirmationTime) a.insAlignment = 0.0f;
  }
  if (a.insAlignment >= kConfirmationTime) a.insAwaitingPosition = 1;
  // Without power the time stands still, but a position entry has already been handled above.
  if (!a.HasPower(kAlignmentPower)) return;
  a.insAlignment += seconds * (Knob(a, ins::kInFlight) ? kInFlightRate : 1.0f);
  for (const Threshold& t : kThresholds) {
    if (a.insAlignment >= t.seconds) a.insAlignStatus = t.status;
  }
}

void StatusBits(AircraftClass& a) {
  const int s = a.insAlignStatus;
  // This test reads insReady as the previous call left it, so it must stay ahead of the assignment
  // below. A status above 90 clears the bit only if the system was not ready before.
  if (s <= 90) {
    a.insFlags |= ins::kStatus90;
  } else if (a.insReady == 0) {
    a.insFlags &= ~ins::kStatus90;
  }
  if (s > 79) {
    a.insFlags &= ~ins::kStatus79;
  } else {
    a.insFlags |= ins::kStatus79;
  }
  // Ready comes at status 70, after 90 seconds of alignment; the aligned bit waits for status 10,
  // after 480.
  a.insReady = s <= 70 ? 1 : 0;
  if (s > 10) {
    a.insFlags &= ~ins::kAligned;
  } else {
    a.insFlags |= ins::kAligned;
  }
}

void IndicatorBits(AircraftClass& a) {
  const bool aligned = a.insReady != 0, nav = Knob(a, ins::kNav);
  if (Knob(a, ins::kOff) || (nav && !aligned)) a.insFlags &= ~(ins::kStatus90 | ins::kStatus79 | ins::kNavAligned);
  if (nav && aligned) a.insFlags |= ins::kPosition | ins::kAttitude | ins::kNavAligned;
  // This last test decides kNavAligned whatever was done above. It needs the insReady that
  // StatusBits has just set.
  if (Knob(a, ins::kOff) || Knob(a, ins::kNorm) || !aligned) {
    a.insFlags &= ~ins::kNavAligned;
  } else {
    a.insFlags |= ins::kNavAligned;
  }
}

void DriftStep(AircraftClass& a, float seconds) {
  a.insDirectionTimer -= seconds;
  if (a.insDirectionTimer <= 0.0f) {
    // Each axis gets its own sign, -1 in six of eleven cases. The drift is worked out anew from
    // the total time and not summed, so a changed sign mirrors the whole offset.
    for (int& direction : a.insDriftDirection) direction = platform::Rand() % 11 < 6 ? -1 : 1;
    a.insDirectionTimer = kDirectionPeriod;
  }
  a.insNavMinutes = static_cast<float>(Now() - a.insAlignStart) / 1000.0f / 60.0f;
  // With GPS power the clock restarts on every step, so the next step sees only the time since
  // this one and the drift stays small.
  if (a.HasPower(kGpsPower)) a.insAlignStart = Now();
  const int s = a.insAlignStatus;
  float distance;
  if (s > 10) {
    const float hours = a.insNavMinutes * 0.016666668f;
    // At status 70 the last term is 10 - 3 = 7, so half an hour gives 0.5 + 0.5 / 60 * 7 = 0.558
    // miles, about 3393 feet. The fully aligned rate below is one mile an hour, 3038 feet for the
    // same time.
    distance = (hours + hours / 60.0f * static_cast<float>(10 - (100 - s) / 10)) * kFeetPerNm;
  } else {
    distance = a.insNavMinutes * 101.27019f;
  }
  for (int i = 0; i < 2; ++i) a.insDrift[i] = static_cast<float>(a.insDriftDirection[i]) * distance;
}

void PowerReset(AircraftClass& a) {
  a.insAlignment = 0.0f;
  a.insAlignStart = Now();
  a.insNavMinutes = 0.0f;
  a.insAligning = 0;
  a.insAlignStatus = ins::kNoStatus;
  a.insAlignDisturbed = 0;
  a.insReady = 0;
  a.insAwaitingPosition = 1;
}

}  // namespace

void SetINSOff(AircraftClass& a) {
  // Assigns the whole word, so the status and indicator bits go too, unlike SetKnob.
  a.insFlags = ins::kOff;
  a.insAlignment = 0.0f;
  a.insAlignStart = Now();
  a.insAligning = a.insReady = a.insAlignDisturbed = 0;
  a.insNavMinutes = 0.0f;
  a.insAlignStatus = ins::kNoStatus;
  a.insAwaitingPosition = 1;
}

int SetINSNorm(AircraftClass& a) {
  // Only coming from OFF discards the gathered alignment; from another position it carries on.
  if (Knob(a, ins::kOff)) {
    a.insReady = 0;
    a.insAlignment = 0.0f;
  }
  SetKnob(a, ins::kNorm);
  a.insAlignStart = Now();
  a.insAligning = 1;
  return ins::kLatitudeRow;
}

int SetINSInFlt(AircraftClass& a) {
  // Refused on the ground with -1 and no change to the state.
  if (a.OnGround()) return -1;
  SetKnob(a, ins::kInFlight);
  StartAlignment(a);
  return ins::kHeadingRow;
}

void SetINSNav(AircraftClass& a, InsEntryValues* entry) {
  SetKnob(a, ins::kNav);
  float latitude = 0.0f, longitude = 0.0f;
  FeetToLatLong(static_cast<float>(a.XPos()), static_cast<float>(a.YPos()), &latitude, &longitude);
  latitude *= kRadiansToDegrees;
  longitude *= kRadiansToDegrees;
  if (entry != nullptr) {
    // Both positions are in degrees. The errors are summed as absolute values, so an error to the
    // north does not cancel an earlier one to the south.
    entry->accumulatedLatitudeError += std::fabs(entry->enteredLatitude - latitude);
    entry->accumulatedLongitudeError += std::fabs(entry->enteredLongitude - longitude);
    // The entered position is taken once: a later NAV with nothing new typed adds no error.
    entry->enteredLatitude = latitude;
    entry->enteredLongitude = longitude;
    // A degree of latitude is 60 miles: an error of 0.01 degrees gives about 3646 feet. The
    // longitude line scales with 90 minus the latitude, so at 50 degrees the same error gives
    // about 1621 feet.
    a.insPositionError[0] = entry->accumulatedLatitudeError * 60.0f * kFeetPerNm;
    a.insPositionError[1] =
        (90.0f - latitude) * 70777.0f * 6.2831855f * 3.281f / 360.0f * entry->accumulatedLongitudeError;
    a.insPositionError[2] = entry->altitudeError;
  }
  a.insAligning = 0;
  // From here on the same field marks the start of the drift time that DriftStep measures.
  a.insAlignStart = Now();
}

void ExecINS(AircraftClass& a, InsEntryValues* entry, float seconds) {
  const bool norm = Knob(a, ins::kNorm), inFlight = Knob(a, ins::kInFlight);
  const bool onGround = a.OnGround();
  const float speed = a.theAirframe != nullptr ? a.theAirframe->vt : 0.0f;
  if ((a.insAligning != 0 && norm) || inFlight) {
    // Alignment in NORM needs an aircraft at rest on the ground. Movement only stops the count;
    // the time gained is kept, and a later call takes it up again unless the alignment was
    // disturbed.
    if (inFlight || (onGround && speed <= kStillSpeed && a.insAlignDisturbed == 0)) {
      AlignmentStep(a, entry, seconds);
    } else {
      a.insAligning = 0;
    }
  } else if (norm && a.insAlignDisturbed == 0) {
    a.insAligning = 1;
  }
  StatusBits(a);
  IndicatorBits(a);
  if (Knob(a, ins::kNav)) {
    DriftStep(a, seconds);
  } else {
    a.insDrift[0] = a.insDrift[1] = 0.0f;
  }
  // Taxiing at 60 feet per second or more in NORM blocks further alignment there. SetINSOff and
  // PowerReset clear the mark; turning the knob to NORM again does not.
  if (onGround && norm && speed >= kTaxiSpeed) a.insAlignDisturbed = 1;
  // Comes last so that a loss of main power overrides whatever this step has gained. It leaves
  // insFlags alone, so the bits follow on the next call.
  if (a.mainPower == AircraftClass::kMainPowerOff) PowerReset(a);
}

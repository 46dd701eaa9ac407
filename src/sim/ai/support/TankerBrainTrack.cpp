// The tanker's flight while it serves a receiver: the racetrack of four points (or, without it, a
// course reversed at the front line's distances), the receiver's geometry from the boom tip, the
// altitude and speed of the receiver's refuelling, and the calls that go with them.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/ConfigVars.h"
#include "app/log/LogFile.h"
#include "sim/ai/support/TankerBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/AeroData.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/messages/controllers/ControllerMessages.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kTwoPi = 6.28318531f;
constexpr float kDegrees = 57.2957795f;
constexpr float kKnotsToFps = 1.687836f;
constexpr float kTwoKnots = 3.375672f;
constexpr float kSteeringReach = 1215242.25f;  // 200 nm
constexpr float kDefaultShortLeg = 25.0f, kDefaultLongLeg = 60.0f;
constexpr VU_TIME kHeadsUpMs = 20000, kNextTurnMs = 60000, kLostTurnMs = 300000;
constexpr VU_TIME kAdviceMs = 10000, kStabilityMs = 15000;
// The receptacle against the boom tip at contact, for a tanker with booms and one without.
constexpr float kBoomAdvice[3] = {39.639397f, 0.0f, -25.253082f};
constexpr float kHoseAdvice[3] = {35.9752f, 0.0f, -1.256381f};

VU_TIME Now() { return gSimElapsedMs.load(); }
// The signed difference keeps the test right when the millisecond clock wraps: with Now() at 5 and
// a time of 0xFFFFFFFB the difference is 10, so the time has passed. A time equal to Now() counts
// as passed.
bool Passed(VU_TIME time) { return static_cast<int32_t>(Now() - time) >= 0; }

float WrapTwoPi(float angle) {
  while (angle >= kTwoPi) angle -= kTwoPi;
  while (angle < 0.0f) angle += kTwoPi;
  return angle;
}

// Null when the aircraft, its airframe or its aero data is absent; callers then fall back to
// defaults of their own.
const AuxAeroData* AuxOf(const AircraftClass* aircraft) {
  return aircraft != nullptr && aircraft->theAirframe != nullptr ? aircraft->theAirframe->auxaeroData : nullptr;
}

// Which way the receiver should move, by the largest error of its receptacle.
int AdviceDirection(const float w[3]) {
  // Codes 0 and 1 stand for the x error, 2 and 3 for z, 4 and 5 for y. On equal errors x wins over
  // both others and y over z. With w = {3, -8, 5} the y error is largest and negative, so the
  // result is 4.
  const float ax = std::fabs(w[0]), ay = std::fabs(w[1]), az = std::fabs(w[2]);
  if (ax >= ay && ax >= az) return w[0] < 0.0f ? 0 : 1;
  if (az > ay) return w[2] < 0.0f ? 3 : 2;
  return w[1] > 0.0f ? 5 : 4;
}

}  // namespace

void TankerBrain::SelectTrackPoint(int index) {
  // The mask wraps both ways, so callers may pass the current index plus or minus one: 4 becomes 0
  // and -1 becomes 3.
  currentTrackPoint = index & 3;
  const TrackPoint& point = track[static_cast<size_t>(currentTrackPoint)];
  trackX = point.x, trackY = point.y;
}

// The steering point lies so far ahead that the bearing to it hardly changes as the tanker flies,
// which makes it a course rather than a place to reach.
void TankerBrain::SetTrackPoint(float heading) {
  trackX = static_cast<float>(self->XPos()) + kSteeringReach * std::cos(heading);
  trackY = static_cast<float>(self->YPos()) + kSteeringReach * std::sin(heading);
}

void TankerBrain::TakeTrackPoints(const float (&points)[12]) {
  for (size_t i = 0; i < track.size(); ++i) track[i] = {points[3 * i], points[3 * i + 1], points[3 * i + 2]};
  newTrackNeeded = false;
  // The index is kept, but trackX and trackY still hold the old point until it is selected again.
  SelectTrackPoint(currentTrackPoint);
}

// The racetrack: a short leg away from the front line, a long leg across, a short leg back.
void TankerBrain::BuildTrack() {
  newTrackNeeded = false, reverseTrack = false, headsUpGiven = false;
  turnArmed = true;
  const AuxAeroData* aux = AuxOf(tankee_);
  const float shortLeg = aux != nullptr ? aux->shortLeg : kDefaultShortLeg;
  const float longLeg = aux != nullptr ? aux->longLeg : kDefaultLongLeg;
  float d = 0.0f, bearing = 0.0f, minimum = 0.0f, maximum = 0.0f;
  FrontLine(self->XPos(), self->YPos(), &d, &bearing);
  TankerDistances(&minimum, &maximum);
  float startX = static_cast<float>(self->XPos()), startY = static_cast<float>(self->YPos());
  int start = 1;
  // Inside the band, widened by 5 at each end, the track starts at the tanker's own position, so
  // point 1 is the first to steer for. Outside it the track starts at the station, if there is
  // one, and point 0 comes first. Beyond the far end the points are also flown backwards: 0, 3, 2,
  // 1.
  if (d < minimum - 5.0f || d > maximum + 5.0f) {
    reverseTrack = d > maximum + 5.0f;
    float x = 0.0f, y = 0.0f;
    if (TankerStation(&x, &y)) startX = x, startY = y;
    start = 0;
  }
  // Asked again because the start may have moved to the station, where distance and bearing
  // differ.
  FrontLine(startX, startY, &d, &bearing);
  const float b = WrapTwoPi(bearing);
  const bool turnLeft = (b >= 0.0f && b < kPi / 2.0f) || (b > kPi && b < 3.0f * kPi / 2.0f);
  // The first leg runs opposite to the bearing. With b = 0 and the default legs, h is pi and the
  // turns are to the left, giving in nm from the start (0, 0), (-25, 0), (-25, 60) and (0, 60).
  // The long side from point 3 back to point 0 closes the track.
  float h = WrapTwoPi(b + kPi);
  const float turn = turnLeft ? -kPi / 2.0f : kPi / 2.0f;
  track[0] = {startX, startY, 0.0f};
  const float legs[3] = {shortLeg, longLeg, shortLeg};
  for (size_t i = 1; i < track.size(); ++i) {
    const float length = legs[i - 1] * kNm;
    track[i] = {track[i - 1].x + length * std::cos(h), track[i - 1].y + length * std::sin(h), 0.0f};
    h += turn;
  }
  LogPrint(LogCat::refuel, LogLevel::trace, "Set track1 %g,%g %g,%g %g,%g %g,%g", track[0].x, track[0].y, track[1].x,
           track[1].y, track[2].x, track[2].y, track[3].x, track[3].y);
  if (tankee_ != nullptr) {
    float points[12];
    for (size_t i = 0; i < track.size(); ++i) {
      // Same x, y, z order as TakeTrackPoints reads.
      points[3 * i] = track[i].x, points[3 * i + 1] = track[i].y, points[3 * i + 2] = track[i].z;
    }
    SendTanker(tankee_, TankerCode::boomPoints, -1.0f, points);
  }
  SelectTrackPoint(start);
}

void TankerBrain::CreateTankeeTarget() {
  ReleaseTankeeTarget();
  if (tankee_ == nullptr) return;
  tankeeTarget_ = new SimTargetEntry(tankee_);
  tankeeTarget_->Reference();
  if (g_bUseTankerTrack) return;
  float d = 0.0f, bearing = 0.0f;
  FrontLine(self->XPos(), self->YPos(), &d, &bearing);
  // With turnPending set here, FrontLineTurns reverses the course at its outer limits even if its
  // own call has not been made.
  if (d > 60.0f && d < 100.0f) turnPending = turnArmed = true;
}

// The receiver's geometry as seen from the boom tip (never above it).
void TankerBrain::UpdateTankeeGeometry() {
  float v[3];
  ReceptacleOffset(tankee_, v);
  SimTargetLocalData& g = *tankeeTarget_->LocalData();
  const float dt = gMajorFrameSec > 0.0f ? gMajorFrameSec : 1.0f;
  const float range = std::max(std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]), 0.01f);
  const float h = std::hypot(v[0], v[1]);
  // The absolute x folds the azimuth into -90 to 90 degrees off the fore-and-aft line; tankeeSide
  // keeps which side of the tip the receiver is on.
  const float az = std::atan2(v[1], std::fabs(v[0]));
  float el = 0.0f;
  if (h != 0.0f) {
    el = std::atan(-std::fabs(v[2]) / h);
  } else {
    el = v[2] < 0.0f ? -kPi / 2.0f : kPi / 2.0f;
  }
  // The rates need the previous frame's values, so they must be worked out before range, az and el
  // are overwritten below. A negative rangeLast means no range rate yet.
  g.rangeDot = g.rangeLast >= 0.0f ? (range - g.range) / dt : 0.0f;
  g.azFromDot = (az - g.az) / dt;
  g.elFromDot = (el - g.el) / dt;
  g.rangeLast = g.range;
  g.range = range, g.az = az, g.el = el;
  tankeeSide = v[0] > 0.0f ? -1.0f : 1.0f;
  tankeeHorizontal = h;
}

void TankerBrain::FlyTrack() {
  // A tankee that left the database (deleted meanwhile) is let go at once; the reference the
  // brain holds keeps its memory until then.
  if (tankee_ != nullptr && tankee_->VuState() != VU_MEM_ACTIVE) {
    RemoveFromQueue(tankee_);
    ReleaseTankeeTarget();
    tankerFlags &= ~(kBusy | kDoneRefueling);
  }
  // Also replaces the target when the receiver has changed, so the geometry never mixes two
  // aircraft.
  if (tankeeTarget_ == nullptr || tankeeTarget_->BaseData() != tankee_) CreateTankeeTarget();
  if (tankeeTarget_ == nullptr) {
    DoneRefueling();
    DriveBoom();
    return;
  }
  UpdateTankeeGeometry();
  // z points down, so an altitude is stored negated.
  trackZ = -tankeeRefuelAltitude;
  if ((tankerFlags & kDoneRefueling) != 0) {
    trackSpeed = tankeeSpeed;
  } else if (const AuxAeroData* aux = AuxOf(tankee_); aux != nullptr) {
    trackSpeed = aux->refuelSpeed * kKnotsToFps;
    // Kept for the time after refuelling, when the branch above flies it. A refuelSpeed of 300
    // gives about 506.4 ft/s now and 509.7 ft/s, two knots more, once done.
    tankeeSpeed = trackSpeed + kTwoKnots;
  } else {
    const float reference = airframe != nullptr && airframe->inputData != nullptr ? airframe->inputData[10] : 0.0f;
    trackSpeed = 0.8f * (airframe != nullptr ? airframe->CalcTrueAirspeedKnots(reference) : 0.0f) * kKnotsToFps;
  }
  if (g_bUseTankerTrack) {
    TrackTurns();
  } else {
    FrontLineTurns();
  }
  const float previous = rStick;
  SteerToTrackPoint(2, trackSpeed);
  // The roll stick may move by at most 0.05 per second whatever the frame length, so the tanker
  // rolls gently with a receiver behind it. The old value has to be saved before the steering
  // call.
  const float step = 0.05f * gMajorFrameSec;
  rStick = std::clamp(rStick, previous - step, previous + step);
  // Near wings level the stick is centred to hold the tanker steady. The wait for nextTurnTime
  // leaves a minute after each change of point in which it can roll into the turn.
  if (g_bUseTankerTrack && std::fabs(self->Roll()) * kDegrees < 1.0f && Passed(nextTurnTime)) rStick = 0.0f;
  if (boomType == kBoomA || (boomType == kBoomB && g_bLightsKC135)) SetDirectorLights();
  PrecontactCall();
  float v[3];
  ReceptacleOffset(tankee_, v);
  PositionAdvice(v);
  StabilityCall();
  DriveBoom();
}

void TankerBrain::TrackTurns() {
  const TrackPoint& point = track[static_cast<size_t>(currentTrackPoint)];
  const float dx = point.x - static_cast<float>(self->XPos()), dy = point.y - static_cast<float>(self->YPos());
  const float dist2 = dx * dx + dy * dy;
  const float off = std::fabs(CalcRelAzToPoint(self, trackX, trackY)) * kDegrees;
  const float headsUp = g_fTankerHeadsupDistance * kNm;
  // Catches a point that was missed: it lies behind the wing line more than five minutes after
  // nextTurnTime, that is over six minutes after the last change of point.
  const bool lostTurn = off > 90.0f && static_cast<int32_t>(Now() - nextTurnTime) > static_cast<int32_t>(kLostTurnMs);
  if (turnArmed && (dist2 < headsUp * headsUp || lostTurn)) {
    turnArmed = false;
    if (Passed(turnTime)) {
      // The turn is announced first and flown twenty seconds later, when the block below finds
      // turnTime passed. Clearing turnArmed keeps the announcement to one per point.
      turnTime = Now() + kHeadsUpMs;
      headsUpGiven = turnPending = true;
      if (LocalTanker()) SendTanker(tankee_, TankerCode::breakaway, 0.0f);
    }
  }
  if (Passed(turnTime) && turnPending) {
    nextTurnTime = Now() + kNextTurnMs;
    turnArmed = true;
    turnPending = false;
    SelectTrackPoint(currentTrackPoint + (reverseTrack ? -1 : 1));
  }
}

// Without the racetrack: the course reverses at the front line's distances (cells).
void TankerBrain::FrontLineTurns() {
  float d = 0.0f, bearing = 0.0f;
  FrontLine(self->XPos(), self->YPos(), &d, &bearing);
  if ((d > 45.0f && d < 140.0f) || d > 200.0f) turnArmed = true;
  // The call comes slightly before the turn. Closing in, d below 140 arms it, 36 sends the call
  // and anything under 35 reverses the course; going out, the steps are 149 and above 150.
  if (turnArmed && (d <= 36.0f || d >= 149.0f)) {
    turnArmed = false;
    turnPending = true;
    if (LocalTanker()) SendTanker(tankee_, TankerCode::breakaway, 0.0f);
  }
  if (turnPending && (d < 35.0f || d > 150.0f)) {
    turnPending = false;
    nextTurnTime = Now() + kNextTurnMs;
    const float toPoint = std::atan2(trackY - static_cast<float>(self->YPos()), trackX - static_cast<float>(self->XPos()));
    // Reverses the bearing to the present steering point, not the momentary heading, so a bank or
    // drift at this instant does not skew the new course.
    SetTrackPoint(toPoint + kPi);
  }
}

void TankerBrain::PrecontactCall() {
  const SimTargetLocalData& g = *tankeeTarget_->LocalData();
  // The flag limits this to one call until it is cleared elsewhere. The receiver must be close,
  // nearly matched in speed and within 35 degrees of the fore-and-aft line.
  if (tankeeHorizontal < 500.0f && (tankerFlags & kClearedToContact) == 0 && std::fabs(g.rangeDot) < 100.0f &&
      std::fabs(g.az) * kDegrees < 35.0f) {
    tankerFlags |= kClearedToContact;
    if (LocalTanker()) SendTanker(tankee_, TankerCode::precontact, 0.0f);
  }
}


void TankerBrain::PositionAdvice(const float v[3]) {
  if (tankee_ == nullptr || boomType == kBuiltInHoses || boomType == kDataHoses) return;
  if ((tankerFlags & (kDoneRefueling | kFuelFlowing)) != 0) return;
  if (tankeeHorizontal >= 200.0f || Now() - lastAdviceCall <= kAdviceMs) return;
  lastAdviceCall = Now();
  const AuxAeroData* aux = airframe != nullptr ? airframe->auxaeroData : nullptr;
  const float* add = aux != nullptr && aux->TankerNBooms != 0 ? kBoomAdvice : kHoseAdvice;
  // Zero when the receptacle is at the contact position. For a boom, v = {-60, 2, 30} gives about
  // {-20.4, 2, 4.7}; x is largest and negative, so direction 0 is sent as the message's value.
  const float w[3] = {v[0] + add[0], v[1] + add[1], v[2] + add[2]};
  if (LocalTanker()) SendTanker(tankee_, TankerCode::fuelCount, static_cast<float>(AdviceDirection(w)));
}

void TankerBrain::StabilityCall() {
  if ((tankerFlags & kFuelFlowing) == 0 || (tankerFlags & kDoneRefueling) != 0) return;
  if (Now() - lastStabilityCall <= kStabilityMs) return;
  const SimTargetLocalData& g = *tankeeTarget_->LocalData();
  const float limit = 10.0f / kDegrees;
  // Both angular rates must exceed 10 degrees per second, and the fifteen-second pause starts only
  // when a call is made.
  if (std::fabs(g.azFromDot) > limit && std::fabs(g.elFromDot) > limit) {
    lastStabilityCall = Now();
    if (LocalTanker()) SendTanker(tankee_, TankerCode::hold, 0.0f);
  }
}

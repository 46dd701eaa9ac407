// The taxi routines: the direction of the point-list walks, the next point, the taxi speed, the
// track point's offsets, the wait time at a taxi point, the position tests and the blockers.
#include <algorithm>
#include <cmath>

#include "campaign/objectives/ObjectivePoints.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/messages/controllers/ControllerMessages.h"

namespace {

// Steers the taxi by walking the airbase's linked points and turning them into a track point, a
// speed and a wait. The walks take their sense from TaxiDirection, which reads atcStatus, so the
// status has to be current before a next point is asked for. curTaxiPoint is the place on the
// route, while trackX and trackY hold the spot steered to; OffsetTrackPoint moves that spot, and
// AtTrackPoint and FindBlocker then measure against the moved one.
constexpr float kDegreesToRadians = 0.01745329f;
constexpr float kAtPoint = 50.0f;
constexpr VU_TIME kStopPointSpacing = 15000;

bool IsParking(int point) {
  const int type = GetPointType(point);
  return type == PointType::smallPark || type == PointType::largePark;
}

VU_TIME Now() { return gSimElapsedMs.load(); }

struct Vec {
  float x = 0.0f, y = 0.0f;
};
Vec Unit(float x, float y, Vec fallback) {
  const float l = std::hypot(x, y);
  return l > 0.0f ? Vec{x / l, y / l} : fallback;
}
// With x north and y east, Right turns north (1, 0) into (0, 1), which is east.
Vec Right(Vec v) { return {-v.y, v.x}; }
Vec Left(Vec v) { return {v.y, -v.x}; }

}  // namespace

int DigitalBrain::TaxiDirection() const {
  if (atcStatus == AtcStatus::noATC) return 0;
  // The range relies on the order of the status values: a status inserted between these two would
  // walk the list backwards as well.
  if ((atcStatus >= AtcStatus::lToStackPt && atcStatus <= AtcStatus::lCrashed) || atcStatus == AtcStatus::tTaxiBack) {
    return -1;
  }
  return 1;
}

// Steps past parking spots until it meets a point of another type or this aircraft's own
// parkingPoint. Returns 0 at the end of the list or after kMaxPointSteps steps, so a list that
// loops cannot hang the frame.
int DigitalBrain::NextPointBeyond(int point, bool towardsRunway) const {
  const int direction = TaxiDirection();
  int next = point;
  for (int steps = 0; steps < kMaxPointSteps; ++steps) {
    next = towardsRunway ? GetPrevPoint(next, direction) : GetNextPoint(next, direction);
    if (next == 0 || !IsParking(next) || next == parkingPoint) return next;
  }
  return 0;
}

void DigitalBrain::TrackCurrentPoint(float z) {
  float x = 0.0f, y = 0.0f;
  PointPosition(curTaxiPoint, &x, &y);
  SetTrackPoint(x, y, z);
}

// Speed needed to reach the next point in the given seconds: 300 ft away with 5 seconds gives 60,
// before the clamp. With no next point or zero seconds it falls back to the minimum. The result is
// also stored in desiredSpeed, so callers may ignore the return value.
float DigitalBrain::CalcTaxiSpeed(float seconds) {
  const bool departing = atcStatus >= AtcStatus::tReqTaxi && atcStatus <= AtcStatus::tTakeoff;
  const int next = NextPointBeyond(curTaxiPoint, departing);
  float speed = kMinTaxiSpeed;
  if (next != 0 && seconds != 0.0f) {
    float x = 0.0f, y = 0.0f;
    PointPosition(next, &x, &y);
    speed = std::hypot(x - static_cast<float>(self->XPos()), y - static_cast<float>(self->YPos())) / seconds;
  }
  desiredSpeed = std::clamp(speed, kMinTaxiSpeed, kMaxTaxiSpeed);
  return desiredSpeed;
}

// Kinds 2 to 4 turn the line from aircraft to track point right, back and left; 5 and 6 work from
// a neighbouring taxi point, 7 to 10 from the runway heading. Kind 11 sets the track point
// outright and ignores the distance. Lower kinds push along the line itself, higher ones north.
void DigitalBrain::OffsetTrackPoint(float distance, int kind) {
  const Vec north{1.0f, 0.0f};
  const Vec heading{std::cos(self->Yaw()), std::sin(self->Yaw())};
  // At the track point itself there is no direction to it: the aircraft's heading stands in.
  const Vec w = Unit(trackX - static_cast<float>(self->XPos()), trackY - static_cast<float>(self->YPos()), heading);
  const PointHeader* header = GetPointHeader(rwIndex);
  const float h = header != nullptr ? static_cast<float>(header->heading) * kDegreesToRadians : 0.0f;
  const Vec r{std::cos(h), std::sin(h)};
  const bool haveAirbase = LandingAirbase() != nullptr;
  Vec u = w;
  switch (kind) {
    case 2: u = Right(w); break;
    case 3: u = {-w.x, -w.y}; break;
    case 4: u = Left(w); break;
    case 5: {
      if (!haveAirbase) { u = north; break; }
      float x = 0.0f, y = 0.0f;
      PointPosition(GetPrevPoint(curTaxiPoint, TaxiDirection()), &x, &y);
      u = Left(Unit(x - trackX, y - trackY, north));
      break;
    }
    case 6: {
      if (!haveAirbase) { u = north; break; }
      const int other = IsParking(curTaxiPoint) ? GetPrevPoint(curTaxiPoint, TaxiDirection())
                                                : GetNextPoint(curTaxiPoint, TaxiDirection());
      float x = 0.0f, y = 0.0f;
      PointPosition(other, &x, &y);
      u = Right(Unit(x - trackX, y - trackY, north));
      break;
    }
    case 7: u = r; break;
    case 8: u = {-r.x, -r.y}; break;
    case 9: u = Right(r); break;
    case 10: u = Left(r); break;
    case 11: {
      // The point of the centre line level with the aircraft, kept between 50 ft inside the
      // runway's end and its centre.
      float px = 0.0f, py = 0.0f, ex = 0.0f, ey = 0.0f;
      const int first = GetPointHeaderFirstPoint(rwIndex);
      PointPosition(first, &px, &py);
      PointPosition(GetNextPoint(first, 0), &ex, &ey);
      VuEntity* base = LandingAirbase();
      const float cx = base != nullptr ? static_cast<float>(base->XPos()) : px;
      const float cy = base != nullptr ? static_cast<float>(base->YPos()) : py;
      // Signed distance along the runway heading, measured from the header's first point.
      const auto along = [&](float x, float y) { return (x - px) * r.x + (y - py) * r.y; };
      const float end = along(ex, ey), centre = along(cx, cy);
      // The end can lie on either side of the centre, so the limits are sorted before the clamp.
      // With end 6000 and centre 3000 they are 3000 and 5950: an aircraft at 7000 gets 5950, one
      // at 1000 gets 3000.
      const float lo = std::min(end + std::copysign(50.0f, centre - end), centre);
      const float hi = std::max(end + std::copysign(50.0f, centre - end), centre);
      const float t = std::clamp(along(static_cast<float>(self->XPos()), static_cast<float>(self->YPos())), lo, hi);
      trackX = px + r.x * t;
      trackY = py + r.y * t;
      return;
    }
    default: u = kind > 11 ? north : w; break;
  }
  trackX += u.x * distance;
  trackY += u.y * distance;
}

// Returns a moment on the simulation clock, not a duration, or kNoWaitMarker when no aircraft is
// found at the current point.
VU_TIME DigitalBrain::CalcWaitTime() {
  const int s = atcStatus;
  if (s >= AtcStatus::tReqTaxi && s <= AtcStatus::tReqTakeoff) return Now() + 15000;
  if (s == AtcStatus::tEmerStop) return Now() + 30000;
  if (s >= AtcStatus::tReqTakeRunway && s <= AtcStatus::tTakeoff) return Now() + 5000;
  // A landed aircraft keeps a wait that is still running. The difference is taken signed, since an
  // expired timer would wrap to a huge unsigned value.
  if (s == AtcStatus::lLanded && static_cast<int64_t>(waitTimer) - static_cast<int64_t>(Now()) > 0) return waitTimer;
  float x = 0.0f, y = 0.0f;
  PointPosition(curTaxiPoint, &x, &y);
  if (AircraftAtPoint(x, y, false) == nullptr) return kNoWaitMarker;
  // A negative stop number is raised to 0 before the cast, which would otherwise make it enormous.
  const auto n = static_cast<VU_TIME>(std::max(GetStopPointNumber(curTaxiPoint, rwIndex, TaxiDirection()), 0));
  VU_TIME t = 0;
  // Each stop point leaves 15 seconds earlier: with rwTime 100000 and stop number 2 the wait ends
  // at 70000. The test also keeps the unsigned subtraction from wrapping.
  if (n * kStopPointSpacing < rwTime) {
    t = rwTime - n * kStopPointSpacing;
  } else {
    t = Now() + (GetPointType(curTaxiPoint) < PointType::taxi ? 5000 : 15000);
  }
  if ((flightPosition == 1 || flightPosition == 3) && TowerPairTakeoff()) t += 15000;
  return t;
}

// Tests a square, not a circle: 49 ft off on both axes still counts, though that is about 69 ft
// away.
bool DigitalBrain::AtTrackPoint() const {
  return std::fabs(static_cast<float>(self->XPos()) - trackX) < kAtPoint &&
         std::fabs(static_cast<float>(self->YPos()) - trackY) < kAtPoint;
}

// Position comes from the track point but the type from curTaxiPoint, so the two must belong
// together.
bool DigitalBrain::AtParkingPoint() const {
  if (!AtTrackPoint()) return false;
  const PointData* data = GetPointData(curTaxiPoint);
  return IsParking(curTaxiPoint) || (data != nullptr && (data->flags & PointData::kLast) != 0);
}

SimBaseClass* DigitalBrain::FindBlockerAt(float x, float y) { return AircraftAtPoint(x, y, true); }

SimBaseClass* DigitalBrain::FindBlocker() { return FindBlockerAt(trackX, trackY); }

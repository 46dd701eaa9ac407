// The traffic pattern's geometry: where the stack, entry, base, final and go-around points lie,
// the altitude of each ATC status, the approach plan that uses up an aircraft's spare time, the
// departure heading and the take-off positions of a pair.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "app/log/LogFile.h"
#include "campaign/entities/CampBase.h"
#include "campaign/map/WayPoint.h"
#include "campaign/objectives/Objective.h"
#include "campaign/objectives/ObjectivePoints.h"
#include "campaign/units/base/Unit.h"
#include "sim/ai/atc/ATCBrain.h"
#include "sim/ai/atc/AtcPilot.h"
#include "sim/core/base/SimHooks.h"
#include "sim/core/objects/SimBase.h"
#include "sim/core/base/SimMath.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/messages/controllers/ControllerMessages.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuLinkedList.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kFinalFactor = 162.032265625f;     // 96 s at v, ft per kt
constexpr float kBaseFactor = 101.270164f;         // 60 s
constexpr float kToBaseAltFactor = 263.3024375f;   // 156 s
constexpr float kIngressAltFactor = 364.57259375f; // 216 s
constexpr float kGlideSlope = 0.05240778f;         // tan 3 degrees
constexpr float kStackCentre = 50635.078125f;
constexpr float kStackSide = 37976.31f;
constexpr float kAbortDistance = 48609.6875f;
constexpr float kOneNm = 6076.2109375f;
constexpr float kSixNm = 36457.265625f;
constexpr float kPairHalfWidth = 80.0f;
constexpr float kPartnerNear = 625.0f;
constexpr float kReachedPoint = 750.0f;
constexpr float kNearTakeRunway = 120.0f;
constexpr float kClimbOutRise = 1000.0f;
constexpr int kLastStatus = AtcStatus::tTaxiBack;
constexpr const char* kUndefinedState = "We are in an undefined state, we shouldn't be here";

float Radians(float degrees) { return degrees * kPi / 180.0f; }
float Degrees(float radians) { return radians * 180.0f / kPi; }
// std::fmod keeps the sign of its argument, so a negative remainder needs one more turn: -45
// becomes 315.
float Fold360(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  return d < 0.0f ? d + 360.0f : d;
}
// Takes off one turn per pass, so it suits angles that are at most a few turns out of range.
float FoldPi(float radians) {
  while (radians > kPi) radians -= 2.0f * kPi;
  while (radians < -kPi) radians += 2.0f * kPi;
  return radians;
}
// x runs north and y east, so atan2 with y first gives a compass bearing: a target due east gives
// 90.
float BearingDegrees(float fromX, float fromY, float toX, float toY) {
  return Fold360(Degrees(std::atan2(toY - fromY, toX - fromX)));
}

// The departure point of a leg: h (degrees) turned for legs 2 and 3 by the side of the bearing b
// to the route, 1 nm out for leg 1 and 6 nm for the others; aligned (leg 1) within 20 degrees.
void PlaceDeparturePoint(const VuEntity* aircraft, float h, float b, int leg, float* x, float* y, int* aligned) {
  // Legs 2 and 3 turn to opposite sides of the heading. With h = 90 and b = 100, leg 2 flies 135
  // and leg 3 flies 0.
  if (leg == 2) h = Fold360(b <= 180.0f ? h + 45.0f : h - 45.0f);
  if (leg == 3) h = Fold360(b <= 180.0f ? h - 90.0f : h + 90.0f);
  const float distance = leg == 1 ? kOneNm : kSixNm;
  *x = static_cast<float>(aircraft->XPos()) + distance * std::cos(Radians(h));
  *y = static_cast<float>(aircraft->YPos()) + distance * std::sin(Radians(h));
  // Other legs leave the flag untouched, so the caller has to give it a starting value. Folding
  // the difference makes a yaw of 355 against a heading of 5 count as 10 degrees, not 350.
  if (leg == 1 && aligned != nullptr) {
    const float off = std::fabs(FoldPi(aircraft->Yaw() - Radians(h)));
    *aligned = off < Radians(20.0f) ? 1 : 0;
  }
}

void UndefinedState() { LogPrint(LogCat::atc, LogLevel::warn, "atcBrain: %s\n", kUndefinedState); }

struct EndData {
  float dx = 0.0f, dy = 0.0f;
  int side = 0;
  int heading = 0;
};

// An end without a header yields a zero direction, so the points computed from it stay on their
// starting point instead of failing.
EndData EndOf(int runwayEnd) {
  EndData end;
  if (const PointHeader* h = GetPointHeader(runwayEnd)) {
    end.dx = h->directionX;
    end.dy = h->directionY;
    end.side = h->side;
    end.heading = h->heading;
  }
  return end;
}

// The side vectors of an end: (-dy, dx) for a positive pattern side, (dy, -dx) for a negative one.
void PositiveSide(const EndData& e, float* sx, float* sy) {
  *sx = -e.dy;
  *sy = e.dx;
}
void NegativeSide(const EndData& e, float* sx, float* sy) {
  *sx = e.dy;
  *sy = -e.dx;
}

// An end with no pattern side counts as positive here, whereas FindStackPt puts such an end on the
// negative side.
int SideSign(const EndData& e) { return e.side != 0 ? (e.side > 0 ? 1 : -1) : 1; }

}  // namespace

// Goes out from the runway's first point along the approach by 96 s at minimum speed: 150 kt gives
// about 24305 ft.
void ATCBrain::FindFinalPt(const AtcTraffic& aircraft, int runwayEnd, float* x, float* y) const {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  const EndData e = EndOf(runwayEnd);
  FirstPointOf(runwayEnd, x, y);
  const float d = aircraft.minSpeed * kFinalFactor;
  *x += d * e.dx;
  *y += d * e.dy;
}

// Steps sideways from the final point by 60 s at minimum speed, about 15190 ft at 150 kt, to the
// end's pattern side. The final point must therefore come from FindFinalPt for the same aircraft
// and end.
ATCStatus ATCBrain::FindBasePt(const AtcTraffic& aircraft, int runwayEnd, float finalX, float finalY, float* x,
                               float* y) const {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  const EndData e = EndOf(runwayEnd);
  float sx = 0, sy = 0;
  if (e.side > 0) {
    PositiveSide(e, &sx, &sy);
  } else {
    NegativeSide(e, &sx, &sy);
    // An end with no side uses the one the aircraft is on. With direction (1, 0) the negative side
    // is (0, -1); an aircraft 5000 ft towards positive y gives a product of 5000, so the positive
    // side is taken.
    if (e.side == 0 && (finalX - aircraft.x) * sx + (finalY - aircraft.y) * sy > 0.0f) PositiveSide(e, &sx, &sy);
  }
  const float d = aircraft.minSpeed * kBaseFactor;
  *x = finalX + d * sx;
  *y = finalY + d * sy;
  return AtcStatus::lToBase;
}

// The distance does not depend on speed, so every aircraft sent to the stack of one end shares the
// same entry point; only the level set by StackIt separates them in height.
void ATCBrain::FindEntryPt(const AtcTraffic&, int runwayEnd, float* x, float* y) const {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  const EndData e = EndOf(runwayEnd);
  FirstPointOf(runwayEnd, x, y);
  *x += kStackCentre * e.dx;
  *y += kStackCentre * e.dy;
}

// Offsets the entry point to the pattern side, with the negative side for an end that has none.
// StackIt stores the returned status in the queue entry.
ATCStatus ATCBrain::FindStackPt(const AtcTraffic&, int runwayEnd, float entryX, float entryY, float* x, float* y) const {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  const EndData e = EndOf(runwayEnd);
  float sx = 0, sy = 0;
  if (e.side < 1) {
    NegativeSide(e, &sx, &sy);
  } else {
    PositiveSide(e, &sx, &sy);
  }
  *x = entryX + kStackSide * sx;
  *y = entryY + kStackSide * sy;
  return AtcStatus::lToStackPt;
}

void ATCBrain::FindAbortPt(const AtcTraffic& aircraft, float* x, float* y, float* z) const {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  // A quarter turn to the right of the aircraft's heading, but measured from the airbase and not
  // from the aircraft.
  const float angle = aircraft.yaw + 1.5707961f;
  *x = static_cast<float>(airbase_ != nullptr ? airbase_->XPos() : 0.0) + kAbortDistance * std::cos(angle);
  *y = static_cast<float>(airbase_ != nullptr ? airbase_->YPos() : 0.0) + kAbortDistance * std::sin(angle);
  *z = GetPatternAltitude(aircraft, AtcStatus::lAborted);
}

// The field's elevation: the height of the airbase's first feature that is drawn, else the
// ground elevation the aircraft's airframe keeps, else the terrain at the airbase.
float ATCBrain::FieldElevation(const AtcTraffic& aircraft) const {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  if (airbase_ != nullptr && airbase_->GetComponentList() != nullptr) {
    VuListIterator components(airbase_->GetComponentList());
    for (VuEntity* e = components.GetFirst(); e != nullptr; e = components.GetNext()) {
      // Components that are not sim features, or that have no drawable yet, are passed over, so
      // the result can come from a later source until the field is drawn.
      const auto* feature = dynamic_cast<const SimBaseClass*>(e);
      if (feature != nullptr && feature->Drawable() != nullptr) return static_cast<float>(feature->ZPos());
    }
  }
  // Zero stands for an elevation that isn't known and passes the question on to the terrain.
  if (aircraft.groundZ != 0.0f) return aircraft.groundZ;
  if (airbase_ == nullptr) return 0.0f;
  return simhook::GroundLevel(static_cast<float>(airbase_->XPos()), static_cast<float>(airbase_->YPos()));
}

// z grows downwards, so subtracting from the field's elevation gives a height above it. The
// pattern heights follow a 3 degree slope over the seconds still to fly, so faster aircraft fly
// higher.
float ATCBrain::GetPatternAltitude(const AtcTraffic& aircraft, ATCStatus status) const {
  const float h = FieldElevation(aircraft);
  const float v = aircraft.minSpeed;
  switch (status) {
    case AtcStatus::noATC:
    case AtcStatus::lReqClearance:
    case AtcStatus::lAborted: return h - 4000.0f;
    case AtcStatus::lToStackPt:
    case AtcStatus::lAtStackPt: {
      const std::lock_guard<std::recursive_mutex> hold(lock_);
      const ATCQueueEntry* entry = FindQueueEntry(aircraft.id);
      // Level 1 flies 3000 ft above the field and each further level 1000 ft more. An aircraft
      // that isn't in the queue gets 2000 ft, below every numbered level.
      return entry != nullptr ? h - static_cast<float>(entry->stackLevel + 2) * 1000.0f : h - 2000.0f;
    }
    case AtcStatus::lIngressing:
    case AtcStatus::lTakingPosition:
    case AtcStatus::lEmerHold:
    // At 150 kt this is about 2866 ft above the field; base gives about 2070 ft and final about
    // 1274 ft, so the aircraft descends from leg to leg.
    case AtcStatus::lFirstLeg: return h - v * kIngressAltFactor * kGlideSlope;
    case AtcStatus::lToBase:
    case AtcStatus::lEmergencyToBase: return h - v * kToBaseAltFactor * kGlideSlope;
    case AtcStatus::lToFinal:
    case AtcStatus::lEmergencyToFinal: return h - v * kFinalFactor * kGlideSlope;
    case AtcStatus::lOnFinal:
    case AtcStatus::lEmergencyOnFinal: return h;
    case AtcStatus::lHolding: return 0.0f;
    default: return h - 5.0f;
  }
}

// Spare time is a signed difference: a slot already past makes it negative (late).
ATCStatus ATCBrain::PlanApproach(const AtcTraffic& aircraft, int runwayEnd, VU_TIME slotTime, float targetX,
                                 float targetY, bool viaBase, float* x, float* y) const {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  const float u = aircraft.minSpeed * kFeetPerSecondPerKnot;
  const float t = std::fabs(aircraft.vt - u) * 0.2f;
  const float d = std::hypot(targetX - aircraft.x, targetY - aircraft.y);
  // Time left until the target point has to be reached. A slot at 600 s with the clock at 300 s
  // leaves 120 s by way of base and 180 s straight to final. The cast to a signed type makes a
  // missed slot negative.
  const auto lead = static_cast<int32_t>(slotTime - 120000u - (viaBase ? 60000u : 0u) - Now());
  const float s = static_cast<float>(lead) / 1000.0f;
  const ATCStatus onward = viaBase ? AtcStatus::lToBase : AtcStatus::lToFinal;
  if (s < -10.0f) {
    // Between 10 and 60 s late, an aircraft bound for base keeps its target but goes on as
    // lToFinal. Without a base leg, or a full minute late, it is sent to the abort point.
    if (s <= -60.0f || !viaBase) {
      float z = 0;
      FindAbortPt(aircraft, x, y, &z);
      return AtcStatus::lAborted;
    }
    *x = targetX;
    *y = targetY;
    return AtcStatus::lToFinal;
  }
  // There isn't even time to slow to minimum speed, so it holds where it is. Lateness of up to 10
  // s ends here too.
  if (s < t) {
    *x = aircraft.x;
    *y = aircraft.y;
    return AtcStatus::lHolding;
  }
  // The distance flown by the slot time, first slowing and then at u. With vt = 350, u = 250 and s
  // = 120, t is 20 and need is 6000 + 25000 = 31000 ft.
  const float need = (u + aircraft.vt) / 2.0f * t + (s - t) * u;
  // The detour is two equal legs of need / 2 whose straight line is d, so the cosine of the turn
  // is d / need: 25000 over 31000 gives about 36 degrees. The test keeps acos within its range.
  const float a = need > d ? std::acos(d / need) : 0.0f;
  // Under 10 degrees of turn the detour isn't worth flying, and the aircraft goes straight to the
  // target.
  if (need <= d || a < 0.1745329f) {
    *x = targetX;
    *y = targetY;
    return onward;
  }
  // Above 70 degrees there is so much spare time that it holds instead. This also catches d = 0,
  // which gives 90 degrees, so the division by d below is never by zero.
  if (a > 1.2217304f) {
    *x = aircraft.x;
    *y = aircraft.y;
    return AtcStatus::lHolding;
  }
  const EndData e = EndOf(runwayEnd);
  const float ux = (targetX - aircraft.x) / d, uy = (targetY - aircraft.y) / d;
  float turn = a;
  if (e.side != 0) {
    turn = static_cast<float>(e.side) * a;
  } else if (uy * e.dx - ux * e.dy > 0.0f) {
    turn = -a;
  }
  const float bearing = std::atan2(uy, ux) + turn;
  *x = aircraft.x + need / 2.0f * std::cos(bearing);
  *y = aircraft.y + need / 2.0f * std::sin(bearing);
  return AtcStatus::lFirstLeg;
}

// Returns the cosine between the approach direction and the line from a reference point to the
// aircraft: 1 is straight out on the approach, 0 abeam, -1 on the far side. The status selects the
// reference point. An aircraft that doesn't exist counts as on the approach.
float ATCBrain::GetApproachSide(const AtcTraffic& aircraft, int runwayEnd, ATCStatus status) const {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  if (!aircraft.exists) return 1.0f;
  const EndData e = EndOf(runwayEnd);
  float rx = 0, ry = 0;
  // Statuses before final are measured from the aircraft's own final point, so the result tells
  // EstimateArrival whether to go by way of final or of base.
  if ((status >= AtcStatus::lToStackPt && status <= AtcStatus::lReqEmerClearance) ||
      (status >= AtcStatus::lIngressing && status <= AtcStatus::lToFinal) || status == AtcStatus::lEmergencyToBase ||
      status == AtcStatus::lEmergencyToFinal) {
    FindFinalPt(aircraft, runwayEnd, &rx, &ry);
  } else if (status == AtcStatus::lRequestInject || status == AtcStatus::lOnFinal ||
             status == AtcStatus::lClearToLand || status == AtcStatus::lEmergencyOnFinal) {
    FirstPointOf(runwayEnd, &rx, &ry);
    rx -= 500.0f;
    ry -= 500.0f;
  } else if (status <= kLastStatus) {
    const int first = GetPointHeaderFirstPoint(runwayEnd);
    PointPosition(GetNextPoint(first, GetTaxiDirection(status)), &rx, &ry);
  } else {
    UndefinedState();
  }
  const float vx = aircraft.x - rx, vy = aircraft.y - ry;
  const float length = std::hypot(vx, vy);
  // At the reference point itself there is no direction to compare: count it as on the approach.
  if (length == 0.0f) return 1.0f;
  return (vx * e.dx + vy * e.dy) / length;
}

// The sign is the direction for walking the taxi points: -1 for landing statuses and taxiing back,
// 1 for the other statuses and 0 for noATC. The ranges rest on the enumerators' order.
int ATCBrain::GetTaxiDirection(ATCStatus status) {
  if (status == AtcStatus::noATC) return 0;
  if ((status >= AtcStatus::lToStackPt && status <= AtcStatus::lCrashed) || status == AtcStatus::tTaxiBack) return -1;
  return 1;
}

// Returns the way to turn, -1 for none within 5 degrees, 1 for right and 0 for left, so the result
// must not be read as true or false. The heading itself comes back in degrees.
int ATCBrain::GetHeadingTo(const AtcTraffic& aircraft, float x, float y, float* heading) {
  const float b = std::fmod(std::atan2(y - aircraft.y, x - aircraft.x) + 2.0f * kPi, 2.0f * kPi);
  const float yaw = std::fmod(std::fmod(aircraft.yaw, 2.0f * kPi) + 2.0f * kPi, 2.0f * kPi);
  const float e = FoldPi(b - yaw);
  const int turn = std::fabs(e) < 0.08726645f ? -1 : (e >= 0.0f ? 1 : 0);
  if (std::fabs(e) < 0.34906584f) {
    *heading = Degrees(b);
    return turn;
  }
  // For a turn of 20 degrees or more the heading is taken from a point further along the present
  // course, since the aircraft travels on while turning. A 90 degree turn at a speed of 400 moves
  // that point about 7639 ft ahead.
  const float lead = std::fabs(e) * std::hypot(aircraft.dx, aircraft.dy) * 12.158542f;
  const float px = aircraft.x + lead * std::cos(aircraft.yaw), py = aircraft.y + lead * std::sin(aircraft.yaw);
  *heading = BearingDegrees(px, py, x, y);
  return turn;
}

float ATCBrain::DepartureHeadingFor(int runwayEnd, float b) const {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  const EndData e = EndOf(runwayEnd);
  float h = static_cast<float>(e.heading);
  if (h > 360.0f) h -= 360.0f;
  // Stays the runway heading for an end with no side at a field with two or more runways.
  float result = h;
  if (e.side < 0) {
    result = h - 45.0f;
  } else if (e.side > 0) {
    result = h + 45.0f;
  } else if (runwayCount_ < 2) {
    // This is 360 plus the route's bearing relative to the runway. For h = 90, a route at 120
    // gives 390 and is flown directly, while one at 200 gives 470 and is limited to a right turn
    // onto 180.
    const float m = 360.0f - h + b;
    if (m > 540.0f) {
      result = h - 90.0f;
    } else if (m > 450.0f) {
      result = h + 90.0f;
    } else if (m >= 270.0f) {
      result = b;
    } else {
      result = h - 90.0f;
    }
  }
  return Fold360(result);
}

namespace {

// The bearing (degrees) from the aircraft to its flight's second waypoint; false without one.
bool BearingToSecondWaypoint(const VuEntity* aircraft, float* bearing) {
  const auto* entity = dynamic_cast<const VortanEntity*>(aircraft);
  // Any missing link, from the campaign object to the second waypoint, ends in false with the
  // bearing untouched.
  const auto* flight = entity != nullptr ? dynamic_cast<const UnitClass*>(entity->GetCampaignObject()) : nullptr;
  WayPointClass* first = flight != nullptr ? flight->GetFirstUnitWP() : nullptr;
  WayPointClass* second = first != nullptr ? first->GetNextWP() : nullptr;
  if (second == nullptr) return false;
  float north = 0, east = 0, z = 0;
  // The waypoint's north and east serve as x and y, the axes BearingDegrees expects.
  second->GetLocation(&north, &east, &z);
  *bearing = BearingDegrees(static_cast<float>(aircraft->XPos()), static_cast<float>(aircraft->YPos()), north, east);
  return true;
}

}  // namespace

bool ATCBrain::GetDepartureHeading(const VuEntity* aircraft, int runwayEnd, float* heading) const {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  float b = 0;
  if (aircraft == nullptr || !BearingToSecondWaypoint(aircraft, &b)) return false;
  *heading = DepartureHeadingFor(runwayEnd, b);
  return true;
}

// On false neither the point nor the flag has been written; FindClimbOutPt relies on this and
// fills them in itself.
bool ATCBrain::FindDeparturePoint(const VuEntity* aircraft, int runwayEnd, float* x, float* y, int leg, int* aligned) const {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  float b = 0;
  if (aircraft == nullptr || !BearingToSecondWaypoint(aircraft, &b)) return false;
  PlaceDeparturePoint(aircraft, DepartureHeadingFor(runwayEnd, b), b, leg, x, y, aligned);
  return true;
}

// True means the caller needn't wait for alignment: leg 1 reports whether the aircraft is within
// 20 degrees of its heading, and the other legs always return true. A null aircraft also returns
// true, with the point left unset.
bool ATCBrain::FindClimbOutPt(const VuEntity* aircraft, int step, float* x, float* y, float* z) const {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  if (aircraft == nullptr) return true;
  const int leg = std::clamp(step, 1, 3);
  const AtcPilot* pilot = AtcPilotOf(aircraft);
  const int end = pilot != nullptr ? pilot->GetRunwayEnd() : 0;
  int aligned = 1;
  if (!FindDeparturePoint(aircraft, end, x, y, leg, &aligned)) {
    // Without a route to turn to, straight out along the runway (or the aircraft's own heading).
    const float h = Fold360(RunwayIndexOf(end) >= 0 ? static_cast<float>(EndOf(end).heading) : Degrees(aircraft->Yaw()));
    // The heading also stands in for the route's bearing, so the later legs still turn: h = 90
    // gives 135 on leg 2.
    PlaceDeparturePoint(aircraft, h, h, leg, x, y, &aligned);
  }
  *z = static_cast<float>(aircraft->ZPos()) - kClimbOutRise;
  return leg != 1 || aligned != 0;
}

int ATCBrain::IsPairTakeoff(CampBaseClass* flight, int runwayEnd) const {
  if (flight == nullptr) return 0;
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  const int r = RunwayIndexOf(runwayEnd);
  // A nonzero result therefore proves a valid runway and flight, and the callers index runways_
  // and use the flight without testing again.
  if (r < 0 || runways_[static_cast<size_t>(r)].halfWidth <= kPairHalfWidth) return 0;
  const int subtype = flight->ClassByte(VU_STYPE);
  if (subtype != 3 && subtype != 8 && subtype != 9) return 0;
  return flight->CountVehicles() > 1 ? 1 : 0;
}

int ATCBrain::FindTakeoffPt(CampBaseClass* flight, int member, int runwayEnd, float* x, float* y) const {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  const int point = GetNextPoint(GetPointHeaderFirstPoint(runwayEnd), 0);
  PointPosition(point, x, y);
  if (IsPairTakeoff(flight, runwayEnd) == 0) return point;
  // Members pair up as 0 with 1 and 2 with 3.
  const int partner = member % 2 == 1 ? member - 1 : member + 1;
  VortanEntity* self = flight->GetComponentBySlot(member);
  VortanEntity* other = flight->GetComponentBySlot(partner);
  // With no partner present, the aircraft takes the centre point rather than one side of the
  // runway.
  if (self != nullptr && other == nullptr) return point;
  if (self != nullptr && other != nullptr) {
    const double far = std::hypot(self->XPos() - other->XPos(), self->YPos() - other->YPos());
    // A partner more than 625 ft away and not yet on the runway isn't waited for; this aircraft
    // lines up as if alone.
    if (far > kPartnerNear && IsOnRunway(other) == 0) return point;
  }
  const EndData e = EndOf(runwayEnd);
  // Half the half width puts each aircraft midway between the centre line and the runway's edge.
  const float quarter = runways_[static_cast<size_t>(RunwayIndexOf(runwayEnd))].halfWidth / 2.0f;
  const bool even = member % 2 == 0;
  // Even and odd members go to opposite sides. At heading 90 with a positive side, the even one is
  // offset towards 0 and the odd one towards 180. FindRunwayPt uses the same rule, so a member
  // keeps its side between the two points.
  const float angle = Radians(static_cast<float>(e.heading) + (even ? -1.0f : 1.0f) * SideSign(e) * 90.0f);
  *x += quarter * std::cos(angle);
  *y += quarter * std::sin(angle);
  // Shifting the even member by 100 ft along the end's direction staggers the pair, so the two
  // don't stand abreast.
  if (even) {
    *x += 100.0f * e.dx;
    *y += 100.0f * e.dy;
  }
  return point;
}

// Offsets from the runway's first point as FindTakeoffPt does, but without looking at the
// partner's position and without the stagger. The returned index is that of the centre point,
// whichever side x and y lie on.
int ATCBrain::FindRunwayPt(CampBaseClass* flight, int member, int runwayEnd, float* x, float* y) const {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  const int point = GetPointHeaderFirstPoint(runwayEnd);
  PointPosition(point, x, y);
  if (IsPairTakeoff(flight, runwayEnd) == 0) return point;
  const EndData e = EndOf(runwayEnd);
  const float quarter = runways_[static_cast<size_t>(RunwayIndexOf(runwayEnd))].halfWidth / 2.0f;
  const bool odd = member % 2 == 1;
  const float angle = Radians(static_cast<float>(e.heading) + (odd ? 1.0f : -1.0f) * SideSign(e) * 90.0f);
  *x += quarter * std::cos(angle);
  *y += quarter * std::sin(angle);
  return point;
}

namespace {

// From the list's first point in the direction to the first point of the type; 0 when the walk
// ends on the list's last point first.
int WalkToType(int first, int direction, int type) {
  int point = first;
  // The step limit ends the walk on a list whose points form a loop.
  for (int steps = 0; steps < kMaxPointSteps && point != 0; ++steps) {
    if (GetPointType(point) == type) return point;
    const PointData* data = GetPointData(point);
    // Tested after the type, so a last point of the wanted type is still found.
    if (data == nullptr || (data->flags & PointData::kLast) != 0) return 0;
    point = GetNextPoint(point, direction);
  }
  return 0;
}

}  // namespace

int ATCBrain::IsAtPointOfType(const VuEntity* aircraft, int runwayEnd, ATCStatus status, int pointType) const {
  const std::lock_guard<std::recursive_mutex> hold(lock_);
  if (aircraft == nullptr) return 0;
  const int first = GetPointHeaderFirstPoint(runwayEnd);
  const int direction = GetTaxiDirection(status);
  int point = WalkToType(first, direction, pointType);
  // Falling back to a taxi point keeps the tReqTakeRunway check below within reach at a field
  // without takeRunway points.
  if (point == 0 && pointType == PointType::takeRunway) point = WalkToType(first, direction, PointType::taxi);
  if (point == 0) return 0;
  const float ax = static_cast<float>(aircraft->XPos()), ay = static_cast<float>(aircraft->YPos());
  // While asking for the runway, the pilot's current taxi point decides, provided it is a
  // takeRunway point or a taxi point just after a takeRunway or runway point. A current point on
  // the runway is enough by itself; otherwise the aircraft must be within 120 ft of it.
  if (status == AtcStatus::tReqTakeRunway) {
    const AtcPilot* pilot = AtcPilotOf(aircraft);
    const int current = pilot != nullptr ? pilot->GetCurrentTaxiPoint() : 0;
    const int type = GetPointType(current);
    const int before = GetPointType(GetPrevPoint(current, 0));
    if ((type == PointType::taxi && (before == PointType::takeRunway || before == PointType::runway)) ||
        type == PointType::takeRunway) {
      float px = 0, py = 0;
      PointPosition(current, &px, &py);
      return IsPointOnRunway(current) != 0 || std::hypot(ax - px, ay - py) < kNearTakeRunway ? 1 : 0;
    }
  }
  int steps = 0;
  // Checks the unbroken run of points of this type, so being within 750 ft of one of them is
  // enough. It stops at the first point of another type.
  for (int p = point; p != 0 && GetPointType(p) == pointType; p = GetNextPoint(p, direction)) {
    // A run that loops back on itself would never end, so it is logged and answered with 0.
    if (++steps > kMaxPointSteps) {
      LogPrint(LogCat::atc, LogLevel::warn, "ATCBrain: objective %u: the points of type %d loop: walk stopped\n",
               airbase_ != nullptr ? airbase_->GetCampID() : 0u, pointType);
      return 0;
    }
    float px = 0, py = 0;
    PointPosition(p, &px, &py);
    const float distance = std::hypot(ax - px, ay - py);
    LogPrint(LogCat::atc, LogLevel::debug, "Distance to TakeRunwayPt=%f\n", static_cast<double>(distance));
    // Only takeoff and takeRunway points can give 1 here; other types walk their run and return 0.
    if ((pointType == PointType::takeoff || pointType == PointType::takeRunway) && distance < kReachedPoint) return 1;
  }
  return 0;
}

// The pattern legs of the landing: to and around the stack, the first leg, base and the turn onto
// final, each handed on when the aircraft comes within the turn distance of its leg's point; and
// the emergency check the airbase may answer with an emergency status.
#include <cmath>

#include "campaign/objectives/ObjectivePoints.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "vortlib/classtable/ClassData.h"
#include "vortlib/messages/controllers/ControllerMessages.h"

namespace {

constexpr float kCaptureAhead = 18228.633f;  // 3 nm
// One nautical mile, negative because it lies on the other side of the track point.
constexpr float kCaptureBehind = -6076.211f;
constexpr float kDegreesToRadians = 0.01745329f;
constexpr float kEmergencyStrength = 0.4f;

struct AlongCross {
  float along = 0.0f, cross = 0.0f;
};

// Splits an offset along and across the unit vector (ux, uy). For heading 0, that is (1, 0), an
// offset of 5000 and 300 gives along 5000 and cross 300.
AlongCross Components(float dx, float dy, float ux, float uy) { return {dx * ux + dy * uy, dy * ux - dx * uy}; }

}  // namespace

void DigitalBrain::EmergencyCheck() {
  const float full = self->MaxStrength();
  // A maximum of zero counts as undamaged, which also avoids the division.
  const float fraction = full > 0.0f ? self->Strength() / full : 1.0f;
  if (fraction < kEmergencyStrength || (atcFlags & kForceEmergencyCheck) != 0) TowerCheckEmergency();
}

// The aircraft's offset from the track point along and across the runway's heading, or its own.
static AlongCross RunwayComponents(const DigitalBrain& brain, int runway) {
  const PointHeader* header = GetPointHeader(runway);
  // Without a header the heading falls back to 0.
  const float h = header != nullptr ? static_cast<float>(header->heading) * kDegreesToRadians : 0.0f;
  const AircraftClass* self = brain.Self();
  return Components(static_cast<float>(self->XPos()) - brain.trackX, static_cast<float>(self->YPos()) - brain.trackY,
                    std::cos(h), std::sin(h));
}

static AlongCross HeadingComponents(const DigitalBrain& brain) {
  const AircraftClass* self = brain.Self();
  const float yaw = self->Yaw();
  return Components(static_cast<float>(self->XPos()) - brain.trackX, static_cast<float>(self->YPos()) - brain.trackY,
                    std::cos(yaw), std::sin(yaw));
}

// The orbit point is asked for anew in each call. Once the status is lAtStackPt the aircraft only
// orbits; until then it flies in and tests for arrival.
void DigitalBrain::StackStatus(float gz, float sz) {
  EmergencyCheck();
  float x = 0.0f, y = 0.0f;
  TowerStackOrbitPt(rwIndex, &x, &y);
  SetTrackPoint(x, y, sz);
  if (atcStatus == AtcStatus::lAtStackPt) {
    OrbitStack();
    return;
  }
  KeepMinAltitude(gz, sz);
  const AlongCross c = RunwayComponents(*this, rwIndex);
  // along is positive when the aircraft is past the point in the runway's direction. It may be up
  // to 3 nm past or 1 nm short, but no further to the side than the turn distance.
  if (c.along < kCaptureAhead && c.along > kCaptureBehind && std::fabs(c.cross) < turnDistance) {
    atcStatus = AtcStatus::lAtStackPt;
    // Follows the change of status, because the tower's altitude depends on the status passed in.
    trackZ = TowerAltitude(atcStatus);
    SendATCMsg(atcStatus);
    CalcTurnDistance();
  }
  ApproachControl(Tas(Vmin() + 80.0f));
}

void DigitalBrain::FirstLegStatus(float gz, float sz) {
  EmergencyCheck();
  KeepMinAltitude(gz, sz);
  const AlongCross c = HeadingComponents(*this);
  // Measured along the aircraft's own heading, not the runway's. The band is three times wider
  // across than along, so a leg flown somewhat off its point is still handed on.
  if (std::fabs(c.along) < turnDistance && std::fabs(c.cross) < 3.0f * turnDistance) {
    float x = 0.0f, y = 0.0f;
    // Needed in both cases: it is the next point itself, or the point from which TowerBasePt works
    // out the base point.
    TowerFinalPt(rwIndex, &x, &y);
    if (runwayAlignment >= 0.0f) {
      atcStatus = AtcStatus::lToFinal;
    } else {
      atcStatus = AtcStatus::lToBase;
      TowerBasePt(rwIndex, x, y, &x, &y);
    }
    const float z = TowerAltitude(atcStatus);
    SetTrackPoint(x, y, z);
    SendATCMsg(atcStatus);
    CalcTurnDistance();
    // Repeated with the new leg's altitude, since the call above used that of the leg just left.
    KeepMinAltitude(gz, z);
  }
  ApproachControl(Tas(Vmin()));
}

void DigitalBrain::BaseStatus(float gz, float sz) {
  // Read before the status changes, so the emergency carries over to the final leg. An aircraft
  // already in an emergency is not checked again.
  const bool emergency = atcStatus == AtcStatus::lEmergencyToBase;
  if (!emergency) EmergencyCheck();
  KeepMinAltitude(gz, sz);
  const AlongCross c = HeadingComponents(*this);
  if (std::fabs(c.along) < turnDistance && std::fabs(c.cross) < 3.0f * turnDistance) {
    float x = 0.0f, y = 0.0f;
    TowerFinalPt(rwIndex, &x, &y);
    atcStatus = emergency ? AtcStatus::lEmergencyToFinal : AtcStatus::lToFinal;
    const float z = TowerAltitude(atcStatus);
    SetTrackPoint(x, y, z);
    KeepMinAltitude(gz, z);
    SendATCMsg(atcStatus);
    CalcTurnDistance();
  }
  // Taken after a possible hand-over, so on that frame the distance is already that to the new
  // point, and the speed is chosen to meet the runway time over it.
  const float d = std::hypot(trackX - static_cast<float>(self->XPos()), trackY - static_cast<float>(self->YPos()));
  ApproachControl(RunwayTimeSpeed(d, SecondsToRunwayTime(), 180.0f));
}

void DigitalBrain::ToFinalStatus(float gz, float sz) {
  const bool emergency = atcStatus == AtcStatus::lEmergencyToFinal;
  if (!emergency) EmergencyCheck();
  KeepMinAltitude(gz, sz);
  const AlongCross c = RunwayComponents(*this, rwIndex);
  // Uses the runway's heading again, since the turn onto final must end near the runway's line and
  // not just near the point.
  if (c.along < kCaptureAhead && c.along > kCaptureBehind && std::fabs(c.cross) < turnDistance) {
    // The taxi point becomes the runway's first point, and its position is the new track point, so
    // curTaxiPoint and the track agree from here on.
    curTaxiPoint = GetPointHeaderFirstPoint(rwIndex);
    float x = 0.0f, y = 0.0f;
    PointPosition(curTaxiPoint, &x, &y);
    atcStatus = emergency ? AtcStatus::lEmergencyOnFinal : AtcStatus::lOnFinal;
    SetTrackPoint(x, y, TowerAltitude(atcStatus));
    SendATCMsg(atcStatus);
    // The gear handle is set once, at the hand-over to final, for normal and emergency landings
    // alike.
    if (airframe != nullptr) airframe->gearHandle = 1.0f;
  }
  const float d = std::hypot(trackX - static_cast<float>(self->XPos()), trackY - static_cast<float>(self->YPos()));
  ApproachControl(RunwayTimeSpeed(d, SecondsToRunwayTime(), 120.0f));
}

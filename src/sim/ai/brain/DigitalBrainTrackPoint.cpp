// The track point seen from the aircraft, terrain-relative track altitudes and the two speed
// commands the maneuver code shares: closing on a range and flying a speed with a low-energy
// floor.
#include <cmath>

#include "sim/ai/brain/DigitalBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimMath.h"
#include "sim/core/objects/SimDriver.h"

namespace {

// The speed of 450 knots in feet per second: the cruise throttle's unit.
constexpr float kCruiseSpeed = 759.5262f;
// Knots of closure per nautical mile beyond the first.
constexpr float kClosurePerNm = 350.0f;
// Below this lift per degree of alpha the aircraft has too little energy to slow down further.
constexpr float kLowEnergyLift = 1.55f;
constexpr float kLowEnergyMargin = 5.0f;

}  // namespace

float CruiseThrottle(float speed) { return (speed - kCruiseSpeed) / kCruiseSpeed + 1.0f; }

DigitalBrain::BodyOffset DigitalBrain::TrackPointBodyOffset() const {
  BodyOffset o;
  o.dx = trackX - static_cast<float>(self->XPos());
  o.dy = trackY - static_cast<float>(self->YPos());
  o.dz = trackZ - static_cast<float>(self->ZPos());
  const float* m = self->Dmx();
  o.bx = m[0] * o.dx + m[1] * o.dy + m[2] * o.dz;
  o.by = m[3] * o.dx + m[4] * o.dy + m[5] * o.dz;
  o.bz = m[6] * o.dx + m[7] * o.dy + m[8] * o.dz;
  return o;
}

void DigitalBrain::TrackPointBodyOffset(float* dx, float* dy, float* dz, float* bx, float* by, float* bz) const {
  const BodyOffset o = TrackPointBodyOffset();
  *dx = o.dx, *dy = o.dy, *dz = o.dz;
  *bx = o.bx, *by = o.by, *bz = o.bz;
}

void DigitalBrain::TerrainFollow(float h) {
  float groundZ = 0.0f;
  float normal[3];
  TerrainUnder(self->XPos() + self->XDelta(), self->YPos() + self->YDelta(), &groundZ, normal);
  const float height = groundZ - static_cast<float>(self->ZPos());
  trackZ = groundZ - h;
  if (height < h) trackZ -= 2.0f * (h - height);
}

// The range-rate term needs a previous range and a frame that took time: on the first call and on
// a paused frame it is 0 rather than a huge closure.
float DigitalBrain::CloseOnRange(float range) {
  const float present = self->GetKias();
  float rate = 0.0f;
  if (previousRange_ >= 0.0f && gMajorFrameSec > 0.0f) rate = (range - previousRange_) / gMajorFrameSec;
  const float desired = present + (range * kClosurePerNm / kFeetPerNauticalMile - kClosurePerNm) + rate;
  previousRange_ = range;
  MachHold(desired, present, 0);
  return throtl;
}

float DigitalBrain::SetSpeed(float speed) {
  if (airframe != nullptr && airframe->qsom * airframe->cnalpha < kLowEnergyLift) {
    speed = std::fmax(speed, airframe->vt + kLowEnergyMargin);
  }
  MachHold(speed * kKnotsPerFootPerSecond, self->GetKias(), 0);
  return throtl;
}

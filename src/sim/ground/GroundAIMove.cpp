// The per-frame move: the desired point turned into heading, turn rate and velocity.
#include <algorithm>
#include <cmath>

#include "sim/core/objects/SimVehicle.h"
#include "sim/ground/GroundAI.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kTurnRate = kPi / 2.0f;        // radians per second
constexpr float kOffHeading = 0.08726645f;     // 5 degrees
constexpr float kTurningSpeed = 20.0f;         // feet per second while more than 5 degrees off

float Wrapped(float angle) {
  while (angle > kPi) angle -= 2.0f * kPi;
  while (angle < -kPi) angle += 2.0f * kPi;
  return angle;
}

}  // namespace

void GroundAIClass::Move(float frame) {
  if (vehicle == nullptr) return;
  const float vx = static_cast<float>(vehicle->XPos()), vy = static_cast<float>(vehicle->YPos());
  const GroundAIClass* lead = battalionLead != nullptr ? battalionLead : this;
  if (canMove == 0 || lead->canMove == 0) {
    // A record held only by its leader (the water stop, the radar's emission hold) keeps its own
    // value, so it drives on when the leader does.
    vehicle->SetDelta(0.0f, 0.0f, 0.0f);
    vehicle->SetRotationRates(0.0f, 0.0f, 0.0f);
    return;
  }
  distSq = (desiredX - vx) * (desiredX - vx) + (desiredY - vy) * (desiredY - vy);
  if (distSq == 0.0f) moveFlags |= kArrived;
  const bool stopped = distSq < kStopSq;
  if (!stopped) {
    desiredHeading = GroundBearing(vx, vy, desiredX, desiredY) + reverse;
  } else {
    desiredX = vx, desiredY = vy;
    if (formation == 1 && !IsLeader()) {
      moveFlags |= kArrived;
      Formation();
      return;
    }
    if (!IsLeader()) desiredHeading = lead->desiredHeading + reverse;
    distSq = 0.0f;
  }
  const float heading = Turn(frame);
  if (stopped) {
    // Standing: it only turns (in place) to the heading it took.
    vehicle->SetDelta(0.0f, 0.0f, 0.0f);
    return;
  }
  SetVelocity(Speed(heading), heading, vx, vy, frame);
}

float GroundAIClass::Turn(float frame) {
  float heading = vehicle->Yaw();
  const float error = Wrapped(desiredHeading - heading);
  float rate = 0.0f;
  if ((moveFlags & kHoldHeading) == 0) {
    if (std::fabs(error) < kPi * frame) {
      heading = Wrapped(desiredHeading);
    } else {
      rate = error > 0.0f ? kTurnRate : -kTurnRate;
      heading = Wrapped(heading + rate * frame);
    }
  }
  vehicle->SetYPR(heading, 0.0f, 0.0f);
  vehicle->SetRotationRates(rate, 0.0f, 0.0f);
  return heading;
}

float GroundAIClass::Speed(float heading) const {
  const GroundAIClass* lead = battalionLead != nullptr ? battalionLead : this;
  float speed = 0.0f;
  if (std::fabs(Wrapped(desiredHeading - heading)) > kOffHeading) {
    speed = std::min(kTurningSpeed, maxSpeed);
  } else if (IsLeader() || formation == 1) {
    speed = cruiseSpeed;
  } else if (lead->distSq > 0.0f) {
    speed = std::min(maxSpeed, maxSpeed * (distSq / lead->distSq));
  } else {
    speed = maxSpeed;  // the leader has arrived: no ratio to keep
  }
  return reverse != 0.0f ? -speed : speed;
}

// Velocity along the heading; no axis overshoots the point in one frame.
void GroundAIClass::SetVelocity(float speed, float heading, float vx, float vy, float frame) {
  float dx = speed * std::cos(heading), dy = speed * std::sin(heading);
  const float remainX = desiredX - vx, remainY = desiredY - vy;
  if (std::fabs(remainX) < std::fabs(dx * frame)) dx = frame > 0.0f ? remainX / frame : 0.0f;
  if (std::fabs(remainY) < std::fabs(dy * frame)) dy = frame > 0.0f ? remainY / frame : 0.0f;
  vehicle->SetDelta(dx, dy, 0.0f);
}

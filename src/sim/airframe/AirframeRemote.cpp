// AirframeClass::RemoteUpdate: the airframe of an aircraft another machine flies mirrors the
// entity's position, velocity and attitude, so that the avionics and the AI read sensible values.
#include <algorithm>
#include <cmath>

#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimBrain.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimMover.h"
#include "sim/core/objects/SimVehicle.h"
#include "vu/base/VuTime.h"

namespace {

constexpr float kStillSpeed = 506.35083f;   // ft/s (300 knots) for an aircraft without a heading
constexpr float kTaxiSpeed = 135.02689f;    // ft/s (80 knots): below it a grounded aircraft rests on its wheels
constexpr int32_t kGearDownStatus = 0x1000;
constexpr int kCanopyStatusBit = 18;
constexpr float kGearRate = 0.3f;

void SetSinCos(float* table, int sinEntry, int cosEntry, float angle) {
  table[sinEntry] = std::sin(angle);
  table[cosEntry] = std::cos(angle);
}

}  // namespace

void AirframeClass::RemoteUpdate() {
  if (platform == nullptr) return;
  SimMoverClass& entity = *platform;
  const VU_TIME now = vuxGameTime.load();
  const float elapsed = static_cast<float>(static_cast<int32_t>(now - entity.LastUpdateTime())) / 1000.0f;
  entity.SetUpdateTime(now);
  xdot = entity.XDelta(), ydot = entity.YDelta(), zdot = entity.ZDelta();
  x = entity.XPos() + elapsed * xdot;
  y = entity.YPos() + elapsed * ydot;
  z = entity.ZPos() + elapsed * zdot;
  xBase = static_cast<float>(x), yBase = static_cast<float>(y);
  xDelta = yDelta = 0.0f;
  const float frame = gMajorFrameSec > 0.0f ? gMajorFrameSec : 0.05f;
  const float horizontal = std::sqrt(xdot * xdot + ydot * ydot);
  FollowRemoteAttitude(frame, horizontal);
  vcas = TrueToCalibratedAirspeed(vt * kKnotsPerFootPerSecond, static_cast<int32_t>(std::lround(-z)));
  pstick = rstick = ypedal = 0.0f;
  // The aircraft publishes the speeds, and its brain looks at it again.
  entity.SetVt(vt);
  entity.SetKias(vcas);
  if (entity.IsVehicle()) {
    if (SimBrain* brain = static_cast<SimVehicleClass&>(entity).theBrain.get(); brain != nullptr) brain->RefreshFromVehicle();
  }
  if (entity.OnGround()) {
    flags &= ~InAir;
    if (vt < kTaxiSpeed) {
      flags |= WeightOnWheels;
    } else {
      flags &= ~WeightOnWheels;
    }
  } else {
    flags |= InAir;
    flags &= ~WeightOnWheels;
  }
  FollowRemoteSurfaces();
}

void AirframeClass::FollowRemoteAttitude(float frame, float horizontal) {
  const SimMoverClass& entity = *platform;
  float* table = AngleTable();
  theta = entity.Pitch();
  psi = entity.Yaw();
  SetSinCos(table, AngleEntry::sinTheta, AngleEntry::cosTheta, theta);
  SetSinCos(table, AngleEntry::sinPsi, AngleEntry::cosPsi, psi);
  const bool onGround = entity.OnGround();
  const float newSigma = horizontal == 0.0f || onGround ? psi : std::atan2(ydot, xdot);
  r = (sigma - newSigma) / frame;
  sigma = newSigma;
  TerrainUnder(x, y, &groundZ, groundNormal);
  // The entity's speed is the airframe's (the mirrored airframe integrates nothing itself).
  vt = std::sqrt(horizontal * horizontal + zdot * zdot);
  if (onGround) {
    TerrainSlope(&gmma, &mu);
    p = q = 0.0f;
    phi = mu;
  } else {
    p = (phi - entity.Roll()) / frame;
    phi = mu = entity.Roll();
    // Positive climbing, as everywhere else in the airframe (zdot is positive down).
    float newGamma = 0.0f;
    if (horizontal != 0.0f) {
      newGamma = std::atan(-zdot / horizontal);
    } else {
      vt = kStillSpeed;
    }
    q = (gmma - newGamma) / frame;
    gmma = newGamma;
  }
  SetSinCos(table, AngleEntry::sinMu, AngleEntry::cosMu, mu);
  SetSinCos(table, AngleEntry::sinPhi, AngleEntry::cosPhi, mu);
  SetSinCos(table, AngleEntry::sinGamma, AngleEntry::cosGamma, gmma);
  SetSinCos(table, AngleEntry::sinSigma, AngleEntry::cosSigma, sigma);
  if (onGround) GroundAttitudeStep();
  BuildRotationMatrix(psi, theta, phi, platform->DmxRows());
}

void AirframeClass::FollowRemoteSurfaces() {
  const int32_t status = platform->Status();
  canopyOpen = static_cast<uint8_t>((status >> kCanopyStatusBit) & 1);
  if ((status & kGearDownStatus) != 0) {
    gearHandle = 1.0f;
    gearPos += gMinorFrameSec * kGearRate;
  } else {
    gearHandle = -1.0f;
    gearPos -= gMinorFrameSec * kGearRate;
  }
  gearPos = std::clamp(gearPos, 0.0f, 1.0f);
}

// AircraftClass: the landing light's spot on the ground. At night an F-16-type aircraft with its
// gear down and its lamp working (and, flown by a player, its landing-light switch on) lights the
// terrain ahead: a flat light model placed where the lamp's beam, three degrees below the nose,
// meets the terrain under the aircraft. A beam at or above the horizon reaches no ground and the
// spot hides.
#include <cmath>

#include "graphics/device/TimeOfDayLight.h"
#include "graphics/drawables/DrawableBSP.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/aircraft/AircraftEffectHooks.h"
#include "sim/airframe/Airframe.h"
#include "sim/core/base/SimHooks.h"
#include "vortlib/classtable/ClassTable.h"

namespace {

constexpr int kLandingSpotVisual = 1332;
constexpr float kDark = 0.65f;            // ambient plus diffuse light below it
constexpr float kBeamDown = 0.0524f;      // the beam's slope below the body's x axis
constexpr int32_t kLandingLightOn = 0x10000;

Pmatrix YawMatrix(float yaw) {
  const float c = std::cos(yaw), s = std::sin(yaw);
  const float rows[9] = {c, -s, 0.0f, s, c, 0.0f, 0.0f, 0.0f, 1.0f};
  return Pmatrix::FromRows(rows);
}

}  // namespace

void AircraftClass::LandingLightStep() {
  if ((acFlags & kF16Type) == 0 || !theAirframe) return;
  const AirframeClass& af = *theAirframe;
  const bool dark = CurrentTimeOfDayLight().Level() < kDark;
  const bool gearDown = af.gearPos == 1.0f;
  const bool lampWorking = af.NumGear() == 0 || (af.gear[0].status & GearData::kBroken) == 0;
  const bool player = IsEntityFlagSet(LocalFlag::flownByPlayer);
  // A remote player's switch travels in the status bits.
  const bool switchOn = !player || (IsLocal() ? af.landingLight != 0 : (Status() & kLandingLightOn) != 0);
  if (landingSpot_ == nullptr) {
    if (!gearDown || !dark || !lampWorking || !switchOn) return;
    const Tpoint at{static_cast<float>(XPos()), static_cast<float>(YPos()), static_cast<float>(ZPos())};
    landingSpot_ = new DrawableBSP(MapVisId(kLandingSpotVisual), at, YawMatrix(Yaw()), 1.0f);
    landingLightHidden_ = true;
    landingSpot_->SetInhibitFlag(1);
    aircrafteffect::InsertDrawable(landingSpot_);
  } else if (!gearDown || !dark || (player && !switchOn)) {
    RemoveLandingLight();
    return;
  }
  ShowLandingSpot();
}

void AircraftClass::ShowLandingSpot() {
  const float (*m)[3] = DmxRows();
  const float beam[3] = {m[0][0] + kBeamDown * m[2][0], m[0][1] + kBeamDown * m[2][1], m[0][2] + kBeamDown * m[2][2]};
  if (beam[2] <= 0.0f) {
    landingLightHidden_ = true;
    landingSpot_->SetInhibitFlag(1);
    return;
  }
  const auto x = static_cast<float>(XPos()), y = static_cast<float>(YPos()), z = static_cast<float>(ZPos());
  const float ground = simhook::GroundLevel(x, y);
  const float t = -(z - ground) / beam[2];
  landingSpot_->Update(Tpoint{x + t * beam[0], y + t * beam[1], z + t * beam[2]}, YawMatrix(Yaw()));
  landingLightHidden_ = false;
  landingSpot_->SetInhibitFlag(0);
}

void AircraftClass::RemoveLandingLight() {
  if (landingSpot_ != nullptr) aircrafteffect::RemoveDrawable(landingSpot_);
  landingSpot_ = nullptr;
  landingLightHidden_ = true;
}

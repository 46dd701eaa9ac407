// OTWDriverClass: the helmet sight's cue drawn over the 3D cockpit. The missile's seeker follows
// the head until it has a target; the cue shows where the seeker looks against where the head
// looks, and the head's angle off the nose.
#include <cmath>
#include <cstdio>

#include "graphics/otw/RenderOTW.h"
#include "graphics/render/ClipVertex.h"
#include "sim/avionics/AvionicsHooks.h"
#include "sim/avionics/Hud.h"
#include "sim/avionics/ScopedFont.h"
#include "sim/cockpit/HeadRotation.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/core/base/SimLoopState.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/weapons/Missile.h"
#include "sim/core/base/SimStores.h"
#include "sim/weapons/WeaponStation.h"
#include "vortlib/classtable/ClassData.h"

namespace {

// This is the bit tested in the vehicle class's Flags2; without it CueMissile finds no missile and
// no cue is drawn.
constexpr uint8_t kHelmetSight = 0x20;
constexpr float kSixtyDegrees = 1.0471975f;
// In radians, about 2.9 degrees: closer than this the seeker counts as looking where the head
// looks.
constexpr float kOnTheHead = 0.05f;
constexpr float kRadToDeg = 57.29578f;
constexpr float kDiamondRange = 1000.0f;
constexpr uint32_t kBlinkBit = 0x100;
constexpr uint32_t kCueGreen = 0xff00ff00u;

// The missile the cue is for: an unfired air-to-air missile selected on a helmet-sighted vehicle.
MissileClass* CueMissile(SimBaseClass* ownship) {
  // A null ownship also ends here, because dynamic_cast of a null pointer gives null.
  const auto* vehicle = dynamic_cast<const SimVehicleClass*>(ownship);
  if (vehicle == nullptr) return nullptr;
  const VehicleClassData* data = vehicle->VehicleData();
  if (data == nullptr || (data->Flags2 & kHelmetSight) == 0) return nullptr;
  const SimStores* stores = vehicle->GetSMS();
  if (stores == nullptr || stores->GetCurrentWeaponType() != wtAim9) return nullptr;
  auto* missile = dynamic_cast<MissileClass*>(stores->CurrentWeaponObject());
  if (missile == nullptr || missile->launchState != MissileClass::Carried) return nullptr;
  return missile;
}

}  // namespace

bool OTWDriverClass::DrawHelmetCue(SimBaseClass* ownship) {
  // Cleared before any exit, so 0 means that neither circle nor line was drawn, including the dark
  // half of the circle's blink.
  lastHelmetCue = 0;
  MissileClass* missile = renderer != nullptr ? CueMissile(ownship) : nullptr;
  if (missile == nullptr) return false;
  const float headAz = eyePan, headEl = -eyeTilt;
  // Order matters: without a target the head's direction goes in before RunSeeker, and the
  // position is read back only afterwards, so the cue compares this frame's seeker with this
  // frame's head.
  if (missile->Target() == nullptr) {
    float az = headAz, el = headEl;
    missile->SetSeekerPos(&az, &el);
  }
  missile->RunSeeker();
  float seekerAz = 0.0f, seekerEl = 0.0f;
  missile->GetSeekerPos(&seekerAz, &seekerEl);

  float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
  renderer->GetViewport(&left, &top, &right, &bottom);
  const float widthPx = renderer->RightPx() - renderer->LeftPx();
  const float heightPx = renderer->BottomPx() - renderer->TopPx();
  const float aspect = heightPx > 0.0f ? widthPx / heightPx : 1.0f;
  // The symbol scale is the viewport's height at a 60-degree field of view and grows as the view
  // narrows: with a height of 2, s is 2 at 60 degrees and 4 at 30.
  const float s = (kSixtyDegrees / fieldOfView) * (top - bottom);
  const float cue = 0.05f * s, outer = 0.02f * s, inner = 0.005f * s;
  renderer->SetColor(TheHud != nullptr ? TheHud->GetHudColor() : kCueGreen);

  if (AngleBetweenDirections(headAz, headEl, seekerAz, seekerEl) < kOnTheHead) {
    // With a target the circle blinks, 256 ms on and 256 ms off; without one it is steady.
    if (missile->Target() == nullptr || (gRealTimeMs.load() & kBlinkBit) != 0) {
      renderer->Circle(0.0f, 0.0f, cue);
      lastHelmetCue = 1;
    }
  } else {
    // A bearing of 0 draws the line straight up; adding eyeRoll keeps it pointing at the seeker
    // when the head is rolled. The vertical part is multiplied by the aspect so that the line
    // keeps its length in pixels on a wide screen.
    const float bearing = DirectionClockAngle(headAz, headEl, seekerAz, seekerEl) + eyeRoll;
    renderer->Line(0.0f, 0.0f, -cue * std::sin(bearing), cue * std::cos(bearing) * aspect);
    lastHelmetCue = 2;
  }
  renderer->Line(inner, 0.0f, outer, 0.0f);
  renderer->Line(-inner, 0.0f, -outer, 0.0f);
  renderer->Line(0.0f, inner * aspect, 0.0f, outer * aspect);
  renderer->Line(0.0f, -inner * aspect, 0.0f, -outer * aspect);
  char angle[16];
  std::snprintf(angle, sizeof angle, " %2.0f", AngleBetweenDirections(headAz, headEl, 0.0f, 0.0f) * kRadToDeg);
  {
    const ScopedFont font(avionicshook::HudFont());
    renderer->TextTopCentre(0.0f, -outer * aspect, angle);
  }

  // The seeker's line of sight, 1000 ft out in the aircraft's axes (the cockpit's camera).
  const double sight[3] = {kDiamondRange * std::cos(seekerEl) * std::cos(seekerAz),
                           kDiamondRange * std::cos(seekerEl) * std::sin(seekerAz), -kDiamondRange * std::sin(seekerEl)};
  ClipVertex point;
  // Z points down in these axes, hence the minus on the elevation's sine: 0.5 radians up gives z
  // of about -479.
  renderer->TransformPoint(sight, &point);
  if (point.clipFlag == 0) {
    // Half the diamond's diagonal in pixels: a width of 1024 with s at 2 gives about 10.
    const float h = widthPx * 0.02f * s * 0.25f;
    renderer->PixelLine(point.x, point.y - h, point.x + h, point.y, 0.0f, 0.0f);
    renderer->PixelLine(point.x + h, point.y, point.x, point.y + h, 0.0f, 0.0f);
    renderer->PixelLine(point.x, point.y + h, point.x - h, point.y, 0.0f, 0.0f);
    renderer->PixelLine(point.x - h, point.y, point.x, point.y - h, 0.0f, 0.0f);
  }
  return true;
}

/*
 * Computes bearings and ranges between the bullseye, the steerpoint, the player, the radar cursor
 * and a tracked target, and writes them as text or draws them. The entry points take a fresh
 * snapshot of ownship and bullseye, reduce the positions to flat points in feet and pass them
 * through Bearing and RangeNm. The drawing functions then shift the renderer's origin to the lower
 * left, draw in coordinates relative to it and reset the transform last. Nothing is kept between
 * calls apart from the flag that selects the reference point.
 */
#include "sim/sensors/Bullseye.h"

#include <cmath>
#include <cstdio>

#include "app/ConfigVars.h"
#include "campaign/Campaign.h"
#include "campaign/map/WayPoint.h"
#include "graphics/render/Display2D.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/sensors/FireControlRadar.h"
#include "sim/sensors/Sensor.h"
#include "vu/core/VuEntity.h"

bool gBullseyeInfoOnMfd = false;

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kRadiansPerDegree = 0.01745329f;
constexpr float kNmPerFoot = 0.0001646f;
constexpr float kFeetPerNm = 6076.2109375f;
constexpr float kTwoPi = 6.2831853f;
// The INS word's bit that says its position may be used.
constexpr uint32_t kInsPositionUsable = 0x1000;

struct Point {
  float x = 0.0f, y = 0.0f;
};

struct Ownship {
  Point position;
  float heading = 0.0f;
};

// Null both when there is no player and when the player's entity is not an aircraft; the callers
// here have to allow for either.
AircraftClass* PlayerAircraft() { return dynamic_cast<AircraftClass*>(SimDriver.PlayerEntity()); }

// Without a player the result is the map origin with heading 0, so the readouts still format
// numbers instead of failing.
Ownship ReadOwnship() {
  Ownship own;
  if (const VuEntity* player = SimDriver.PlayerEntity()) {
    own.position = {static_cast<float>(player->XPos()), static_cast<float>(player->YPos())};
    own.heading = player->Yaw();
  }
  return own;
}

Point BullseyePoint() {
  Point p;
  TheCampaign.GetBullseyeFeet(&p.x, &p.y);
  return p;
}

// The radar cursor, (forward, right) nautical miles in the ownship's heading-up frame.
Point CursorPoint(const Ownship& own, float forward, float right) {
  // Rotates the heading-up offset into north (x) and east (y). Heading east, c is 0 and s is 1: 10
  // miles forward adds about 60762 feet to y, and 10 miles right subtracts the same from x, which
  // is south.
  const float c = std::cos(own.heading), s = std::sin(own.heading);
  return {own.position.x + forward * kFeetPerNm * c - right * kFeetPerNm * s,
          own.position.y + forward * kFeetPerNm * s + right * kFeetPerNm * c};
}

// With g_bINS the position readouts wait for the INS.
bool InsWithholds() {
  if (!g_bINS) return false;
  const AircraftClass* player = PlayerAircraft();
  // With no player aircraft there is no INS word to test, so nothing is withheld.
  return player != nullptr && (player->insFlags & kInsPositionUsable) == 0;
}

void DrawPointer(Display2D& renderer, float angle) {
  // The rotation stays in force after the triangle, so the callers draw the pointer last, just
  // before ResetTransform. Unrotated, its base touches the top of the 0.1 circle and its tip
  // points outward.
  renderer.AdjustRotationAboutOrigin(angle);
  renderer.Triangle(0.0f, 0.15f, -0.025f, 0.1f, 0.025f, 0.1f);
}

// The steerpoint of the player's aircraft, when it has one.
bool SteerpointPoint(Point* out) {
  AircraftClass* player = PlayerAircraft();
  if (player == nullptr || player->curWaypoint == nullptr) return false;
  float z = 0.0f;
  player->curWaypoint->GetLocation(&out->x, &out->y, &z);
  return true;
}

// The object of the radar's locked target while the radar holds it in single-target track.
bool TrackedTargetPoint(Point* out) {
  // The cast also turns a null sensor, or a radar of another class, into null, which counts as no
  // track. On failure the output point is left untouched and the caller falls back to the cursor.
  const auto* radar = dynamic_cast<FireControlRadarClass*>(FindSensor(PlayerAircraft(), SensorClass::kRadar));
  if (radar == nullptr || (radar->flags & FireControlRadarClass::kSingleTarget) == 0) return false;
  const SimTargetEntry* target = radar->CurrentTarget();
  const VuEntity* object = target != nullptr ? target->BaseData() : nullptr;
  if (object == nullptr) return false;
  *out = {static_cast<float>(object->XPos()), static_cast<float>(object->YPos())};
  return true;
}

}  // namespace

namespace bullseye {

float Bearing(float ax, float ay, float bx, float by) {
  // With north as the second argument the angle runs clockwise from north. A point due west gives
  // -90, which becomes 270; two identical points give 0.
  float degrees = std::atan2(by - ay, bx - ax) * kDegreesPerRadian;
  if (degrees < 0.0f) degrees += 360.0f;
  return degrees;
}

float RangeNm(float ax, float ay, float bx, float by) {
  return std::sqrt((bx - ax) * (bx - ax) + (by - ay) * (by - ay)) * kNmPerFoot;
}

float PointerAngle(float bearingFromBullseye, float heading) {
  // Adding 180 turns the bearing from the bullseye into the bearing back to it, and subtracting
  // the heading makes it relative to the nose. Due east of the bullseye (90) and heading north,
  // the result is 270 degrees, or 4.71 radians: the pointer shows left. The result is not wrapped
  // and can exceed a full turn.
  const float positiveHeading = heading < 0.0f ? heading + kTwoPi : heading;
  return (bearingFromBullseye + 180.0f) * kRadiansPerDegree - positiveHeading;
}

}  // namespace bullseye

void FormatBullseyeText(char* out, int size) {
  if (out == nullptr || size <= 0) return;
  const Ownship own = ReadOwnship();
  const Point bull = BullseyePoint();
  const float bearing = bullseye::Bearing(bull.x, bull.y, own.position.x, own.position.y);
  const float range = bullseye::RangeNm(bull.x, bull.y, own.position.x, own.position.y);
  const auto length = static_cast<size_t>(size);
  // Keeps the range field at three digits: bearing 45 at 1200 miles reads "045  999".
  if (range > 999.0f) {
    std::snprintf(out, length, "%03.0f  999", static_cast<double>(bearing));
  } else {
    std::snprintf(out, length, "%03.0f  %03.0f", static_cast<double>(bearing), static_cast<double>(range));
  }
}

void DrawBullseyeCursorSymbol(Display2D* renderer, float cursorForward, float cursorRight) {
  if (renderer == nullptr) return;
  const Ownship own = ReadOwnship();
  const Point bull = BullseyePoint();
  const Point cursor = CursorPoint(own, cursorForward, cursorRight);
  renderer->AdjustOriginInViewport(-0.75f, -0.62f);
  char text[40];
  // This text measures to the cursor, whereas the circle, its number and the pointer below
  // describe the ownship.
  std::snprintf(text, sizeof text, "%03.0f %02.0f", static_cast<double>(bullseye::Bearing(bull.x, bull.y, cursor.x, cursor.y)),
                static_cast<double>(bullseye::RangeNm(bull.x, bull.y, cursor.x, cursor.y)));
  renderer->TextTopLeft(-0.2f, 0.2f, text);
  const float bearing = bullseye::Bearing(bull.x, bull.y, own.position.x, own.position.y);
  renderer->Circle(0.0f, 0.0f, 0.1f);
  std::snprintf(text, sizeof text, "%.0f", static_cast<double>(bullseye::RangeNm(bull.x, bull.y, own.position.x, own.position.y)));
  renderer->TextMiddleCentre(0.0f, 0.0f, text);
  std::snprintf(text, sizeof text, "%03.0f", static_cast<double>(bearing));
  renderer->TextTopCentre(0.0f, -0.15f, text);
  DrawPointer(*renderer, bullseye::PointerAngle(bearing, own.heading));
  renderer->ResetTransform();
}

void DrawCursorBullseyeText(Display2D* renderer, float cursorForward, float cursorRight) {
  if (renderer == nullptr) return;
  const Ownship own = ReadOwnship();
  Point reference = BullseyePoint();
  if (!gBullseyeInfoOnMfd) {
    Point steerpoint;
    // Without a steerpoint the bullseye stays the reference even though the flag is clear.
    if (SteerpointPoint(&steerpoint)) reference = steerpoint;
  }
  Point aimed;
  // A radar track takes precedence over the cursor, so moving the cursor does not change the text
  // while the track holds.
  if (!TrackedTargetPoint(&aimed)) aimed = CursorPoint(own, cursorForward, cursorRight);
  char text[40];
  std::snprintf(text, sizeof text, "%03.0f %02.0f",
                static_cast<double>(bullseye::Bearing(reference.x, reference.y, aimed.x, aimed.y)),
                static_cast<double>(bullseye::RangeNm(reference.x, reference.y, aimed.x, aimed.y)));
  renderer->AdjustOriginInViewport(-0.75f, -0.62f);
  // Only the text depends on the INS; the reset below has to run either way because the origin has
  // already moved.
  if (!InsWithholds()) renderer->TextTopLeft(-0.2f, 0.17f, text);
  renderer->ResetTransform();
}

void DrawBullseyeSymbol(Display2D* renderer, float, float) {
  if (renderer == nullptr) return;
  const Ownship own = ReadOwnship();
  const Point bull = BullseyePoint();
  renderer->AdjustOriginInViewport(-0.85f, -0.7f);
  const float bearing = bullseye::Bearing(bull.x, bull.y, own.position.x, own.position.y);
  const float range = bullseye::RangeNm(bull.x, bull.y, own.position.x, own.position.y);
  renderer->Circle(0.0f, 0.0f, 0.1f);
  if (!InsWithholds()) {
    char text[40] = "";
    // The range is formatted only up to 99 miles; at 120 the bearing and the pointer are still
    // drawn.
    if (range <= 99.0f) std::snprintf(text, sizeof text, "%.0f", static_cast<double>(range));
    renderer->TextMiddleCentre(0.0f, 0.0f, text);
    std::snprintf(text, sizeof text, "%03.0f", static_cast<double>(bearing));
    renderer->TextTopCentre(0.0f, -0.1f, text);
    DrawPointer(*renderer, bullseye::PointerAngle(bearing, own.heading));
  }
  renderer->ResetTransform();
}

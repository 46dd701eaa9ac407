// The HARM targeting sensor's map: the frame both variants share, the colour display (each
// emitter coloured by its country's relation to the aircraft's) and the route display (green,
// ground emitters only, with the flight's route).
#include <cmath>
#include <cstdio>
#include <numbers>

#include "app/PlayerOptions.h"
#include "campaign/map/WayPoint.h"
#include "campaign/teams/TeamRelations.h"
#include "graphics/render/Display2D.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/core/base/SimLoopState.h"
#include "sim/core/base/SimStores.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/sensors/Hts.h"
#include "sim/sensors/RwrSymbol.h"

namespace {

constexpr uint32_t kDarkGreen = 0xFF004000u, kDimGreen = 0xFF008000u;  // green is the sensors' own
// Bit 9 of a millisecond clock: 512 ms set, then 512 ms clear, so a flash repeats about once a
// second.
constexpr uint32_t kFlashBit = 0x200;
constexpr float kMarkHalf = 0.04f, kDomeRadius = 0.08f, kLineEnd = 0.95f;
constexpr float kCursorHalf = 0.05f;
constexpr float kArrowHalfWidth = 0.0433f, kArrowHalfHeight = 0.0375f;
constexpr int kRangeUpButton = 19, kRangeDownButton = 18;
constexpr int kWeaponSOI = 2;
constexpr int kAgm88 = 3;  // the stores' weapon type of the anti-radiation missile
// The dashed footprint's arcs, degrees.
constexpr float kDashes[8][2] = {{20, 35},   {55, 70},   {110, 125}, {145, 160},
                                 {200, 215}, {235, 250}, {290, 305}, {325, 340}};
constexpr int kRelationWar = 5, kRelationAllied = 1;

// A record with none of these flags is still on the list but is drawn dimmed.
constexpr uint32_t kLit = HtsEmitter::kLaunch | HtsEmitter::kLocked | HtsEmitter::kDetected;

}  // namespace

// Both variants call this first, because it sets the display pointer and the flash bit that their
// own drawing uses.
void HtsClass::Display(Display2D* renderer) {
  // Stored before the null test, so the variants see a null display and stop instead of drawing to
  // an earlier one.
  display = renderer;
  if (renderer == nullptr || platform == nullptr) return;
  Display2D& d = *renderer;
  // Sampled once for the frame, so all launching emitters flash in step.
  flashBit = gRealTimeMs.load() & kFlashBit;
  d.SetColor(kGreen);
  d.Line(-kMarkHalf, kOwnShipY, kMarkHalf, kOwnShipY);
  d.Line(0.0f, kOwnShipY - kMarkHalf, 0.0f, kOwnShipY + 0.02f);
  d.SetColor(kDarkGreen);
  // The horizon line stops 0.08 short of the aircraft on either side, and the arc of the same
  // radius bridges the gap.
  d.Line(-kLineEnd, kOwnShipY, -kDomeRadius, kOwnShipY);
  d.Line(kDomeRadius, kOwnShipY, kLineEnd, kOwnShipY);
  d.Arc(0.0f, kOwnShipY, kDomeRadius, std::numbers::pi_v<float>, 0.0f);
  const auto* vehicle = dynamic_cast<const SimVehicleClass*>(platform);
  const SimStores* stores = vehicle != nullptr ? vehicle->GetSMS() : nullptr;
  if (stores != nullptr && stores->HasCurrentWeapon() && stores->GetCurrentWeaponType() == kAgm88) {
    DrawFootprint(*stores);
  }
  d.SetColor(kGreen);
  // The cursor is kept relative to the aircraft, so its screen height needs the aircraft's -0.3
  // added. At cursorY 0 it sits on the own-ship mark.
  const float cy = cursorY + kOwnShipY;
  d.Line(cursorX - kCursorHalf, cy - kCursorHalf, cursorX - kCursorHalf, cy + kCursorHalf);
  d.Line(cursorX + kCursorHalf, cy - kCursorHalf, cursorX + kCursorHalf, cy + kCursorHalf);
  float downX = 0.0f, downY = 0.0f, upX = 0.0f, upY = 0.0f;
  GetOsbPosition(kRangeDownButton, &downX, &downY);
  GetOsbPosition(kRangeUpButton, &upX, &upY);
  char text[16];
  std::snprintf(text, sizeof text, "%3d", static_cast<int>(displayRange));
  // The range figure stands midway between the two buttons that the arrows mark.
  d.TextMiddleLeft(downX, (downY + upY) * 0.5f, text);
  const float ux = upX + kArrowHalfWidth, uy = upY + kArrowHalfHeight * 0.5f;
  d.Triangle(ux, uy + kArrowHalfHeight, ux + kArrowHalfWidth, uy - kArrowHalfHeight, ux - kArrowHalfWidth,
             uy - kArrowHalfHeight);
  // Mirrors the up arrow: the half-height offset goes down from the button and the tip points
  // down.
  const float dx = downX + kArrowHalfWidth, dy = downY - kArrowHalfHeight * 0.5f;
  d.Triangle(dx, dy - kArrowHalfHeight, dx + kArrowHalfWidth, dy + kArrowHalfHeight, dx - kArrowHalfWidth,
             dy + kArrowHalfHeight);
  const auto* player = dynamic_cast<const SimVehicleClass*>(SimDriver.PlayerEntity());
  // The sensor of interest is read from the player's vehicle, not from this sensor's platform, and
  // no frame is drawn without a player.
  if (IsRealisticAvionics() && player != nullptr && player->sensorOfInterest == kWeaponSOI) DrawSoiFrame();
}

void HtsClass::DrawFootprint(const SimStores& stores) const {
  // Z is positive downward, so the sign is turned to get altitude.
  const float altitude = -static_cast<float>(platform->ZPos());
  const float speed = platform->GetVt();
  const float pi = std::numbers::pi_v<float>;
  // Reach in nautical miles at aspect 0, pi and pi / 2. The rear reach is made negative, so f - b
  // is the full length from front to back.
  const float f = stores.CurrentMissileRMax(altitude, speed, 0.0f) * kNmPerFoot;
  const float b = -stores.CurrentMissileRMax(altitude, speed, pi) * kNmPerFoot;
  const float a = stores.CurrentMissileRMax(altitude, speed, pi * 0.5f) * kNmPerFoot;
  // A missile without range data reaches nowhere: its aspect would divide by 0.
  if (!(f - b > 0.0f) || displayRange < 1) return;
  const auto range = static_cast<float>(displayRange);
  const float h = 0.8f * f;
  const float m = h / range;
  // With 20 nm ahead, 4 behind, 10 abeam and range 40: h is 16, m is 0.4, o is (16 - 3.2) / 80 =
  // 0.16 and t is 20 / 24 = 0.83. The oval is centred at y = -0.14, with 0.33 across and 0.4 up.
  float o = (h + 0.8f * b) / (2.0f * range);
  const float t = 2.0f * a / (f - b);
  display->SetColor(kDarkGreen);
  if (m <= 1.0f) {
    display->Oval(0.0f, kOwnShipY + o, m * t, m);
    return;
  }
  // Scales the offset by the same factor that brings the half height down to 1, which keeps the
  // shape's proportions. With the same missile at range 10, m is 1.6 and o goes from 0.64 to 0.4.
  o /= m;
  constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;
  for (const auto& dash : kDashes) {
    display->OvalArc(0.0f, kOwnShipY + o, t, 1.0f, dash[0] * kRadians, dash[1] * kRadians);
  }
}

// Compares the entities, not the target entries, and tests for null first so that an emptied
// record cannot match a lock without an entity.
bool HtsClass::IsLockedObject(const HtsEmitter& e) const {
  return lockedTarget != nullptr && e.object.Get() != nullptr && lockedTarget->BaseData() == e.object.Get();
}

// The caller sets the colour first. The reset before the move keeps an earlier origin from adding
// to this one, and the reset after it lets the caller draw the lock circle in plain display
// coordinates.
void HtsClass::DrawEmitter(const HtsEmitter& e, float x, float y, int flag) const {
  display->ResetTransform();
  display->AdjustOriginInViewport(x, y);
  DrawRwrSymbol(display, e.symbol, flag);
  display->ResetTransform();
}

void HtsColourClass::Display(Display2D* renderer) {
  HtsClass::Display(renderer);
  const std::list<HtsEmitter>* list = Emitters();
  // The base method can return early on a null renderer or platform. A null platform also yields
  // no list, so this one test covers both.
  if (display == nullptr || list == nullptr) return;
  for (const HtsEmitter& e : *list) {
    float x = 0.0f, y = 0.0f;
    const auto* object = dynamic_cast<const VortanEntity*>(e.object.Get());
    if (object == nullptr || !ScreenPoint(object, &x, &y)) continue;
    const uint32_t base = (e.flags & kLit) != 0 ? 0xFFFFFFu : 0x808080u;
    int flag = 0;
    if ((e.flags & HtsEmitter::kLaunch) != 0) {
      // A launch alternates between flags 2 and 0 with the flash bit, while a lock alone holds 2
      // steadily. Launch is tested first because a launch event sets the lock flag too.
      flag = flashBit != 0 ? 2 : 0;
    } else if ((e.flags & HtsEmitter::kLocked) != 0) {
      flag = 2;
    }
    const int relation = GetRelations(platform->GetCountry(), object->GetCountry());
    // The mask keeps one colour byte of the white or grey base: the low one at war, the high one
    // when allied, the middle one for any other relation. An unlit emitter at war gives 0x80, and
    // with the top byte filled, 0xFF000080.
    const uint32_t mask = relation == kRelationWar ? 0x0000FFu : relation == kRelationAllied ? 0xFF0000u : 0x00FF00u;
    display->SetColor((base & mask) | 0xFF000000u);
    DrawEmitter(e, x, y, flag);
    if (IsLockedObject(e)) {
      display->SetColor(kGreen);
      display->Circle(x, y, kDomeRadius);
    }
  }
}

void HtsRouteClass::Display(Display2D* renderer) {
  HtsClass::Display(renderer);
  const std::list<HtsEmitter>* list = Emitters();
  if (display == nullptr || list == nullptr) return;
  const auto* vehicle = dynamic_cast<const SimVehicleClass*>(platform);
  for (const HtsEmitter& e : *list) {
    float x = 0.0f, y = 0.0f;
    const auto* object = dynamic_cast<const VortanEntity*>(e.object.Get());
    if (object == nullptr || object->IsAirplane() || !ScreenPoint(object, &x, &y)) continue;
    // Below the aircraft on the heading-up map means behind it: at y = -0.45 the difference is
    // -0.15. Such emitters stay dim, steady and uncircled, whatever their flags.
    const bool behind = y - kOwnShipY < 0.0f;
    if (behind && IsLockedObject(e)) {
      // Tells the fire control computer that the locked emitter is behind. It is raised only for
      // emitters that passed ScreenPoint, so a lock off the display does not raise it.
      if (SimFireControl* fcc = vehicle != nullptr ? vehicle->GetFCC() : nullptr) fcc->htsTargetBehind = true;
    }
    uint32_t colour = kDimGreen;
    int flag = 0;
    if (!behind && (e.flags & HtsEmitter::kLaunch) != 0) {
      colour = kGreen;
      flag = flashBit != 0 ? 2 : 0;
    } else if (!behind && (e.flags & HtsEmitter::kLocked) != 0) {
      colour = kGreen;
      flag = 2;
    } else if (!behind && (e.flags & HtsEmitter::kDetected) != 0) {
      // Detection alone brightens the symbol but leaves its flag at 0.
      colour = kGreen;
    }
    display->SetColor(colour);
    DrawEmitter(e, x, y, flag);
    if (!behind && IsLockedObject(e)) {
      display->SetColor(kGreen);
      display->Circle(x, y, kDomeRadius);
    }
  }
  DrawRoute();
}

void HtsRouteClass::DrawRoute() const {
  const auto* vehicle = dynamic_cast<const SimVehicleClass*>(platform);
  if (vehicle == nullptr || displayRange < 1) return;
  // Display units per foot, the same scale as ScreenPoint, so the route lines up with the
  // emitters. At range 20, 60762 ft comes to about 0.325.
  const float k = kNmPerFoot / static_cast<float>(displayRange) * kUnitsPerRange;
  display->SetColor(kGreen);
  display->ResetTransform();
  display->AdjustOriginInViewport(0.0f, kOwnShipY);
  // The transform does the turning here, so mapPoint returns plain east and north offsets from the
  // aircraft. Rotating those as ScreenPoint does would turn the route twice.
  display->AdjustRotationAboutOrigin(-platform->Yaw());
  const auto mapPoint = [&](WayPointClass* w, float* e, float* n) {
    float north = 0.0f, east = 0.0f, z = 0.0f;
    w->GetLocation(&north, &east, &z);
    *n = (north - static_cast<float>(platform->XPos())) * k;
    *e = (east - static_cast<float>(platform->YPos())) * k;
  };
  // Draws one leg per pair of neighbours and stops at the last waypoint, so an empty or
  // single-point route draws nothing.
  for (WayPointClass* w = vehicle->firstWaypoint; w != nullptr && w->GetNextWP() != nullptr; w = w->GetNextWP()) {
    float e0 = 0.0f, n0 = 0.0f, e1 = 0.0f, n1 = 0.0f;
    mapPoint(w, &e0, &n0);
    mapPoint(w->GetNextWP(), &e1, &n1);
    display->Line(e0, n0, e1, n1);
  }
  // Leaves the origin and rotation neutral, so that later drawing is not shifted or turned with
  // the route.
  display->ResetTransform();
}

// FireControlComputer: the situation display's layers: range rings and the north marker, the route
// with the DLINK and MARK points, the threat rings of the emitter list, the bullseye and the front
// line, the radar's cursor and scan volume, its locked target and the wingmen with their targets.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/ConfigVars.h"
#include "app/NamedCriticalSection.h"
#include "campaign/Campaign.h"
#include "campaign/entities/CampOrderedList.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/entities/FindGeometry.h"
#include "campaign/entities/FrontLine.h"
#include "campaign/map/WayPoint.h"
#include "campaign/units/base/Unit.h"
#include "graphics/render/Display2D.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/EmitterEntry.h"
#include "sim/avionics/FireControlHsdView.h"
#include "sim/avionics/navigation/NavigationSystem.h"
#include "sim/core/base/SimFaults.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/sensors/Radar.h"
#include "sim/sensors/Sensor.h"
#include "vortlib/entities/VortanEntity.h"
#include "vu/base/VuTime.h"

namespace {

// Draws the situation display one layer per method, all from the same HsdView, so that the layers
// agree on the ownship's pose, the scale and the INS state. World points pass through HsdPoint,
// which gives (east, north) offsets in display units. The rings, route, threats and front line
// rely on a frame already turned heading-up, while DrawHsdRadar goes back to the unturned ownship
// frame, and the locked target and wingmen turn their points themselves with HeadingUp.
// DrawHsdRadar therefore has to come after the first group and before those two.
constexpr float kTickLength = 0.1f;
// The current steerpoint blinks with this bit of the real-time clock.
constexpr uint32_t kBlinkBit = 0x200;
// Waypoint flags: a triangle, a square, a hidden leg.
constexpr uint32_t kTriangleFlag = 0x1, kSquareFlag = 0x8, kHiddenLegFlag = 0x400;
// Relative headings of targets are shown in steps of this angle, sixteen to a full turn.
constexpr float kHeadingStep = 0.3926991f;  // 22.5 degrees
constexpr uint32_t kDarkGreen = 0xff008000u;
// The data link's power bit.
constexpr uint32_t kDataLinkPowerBit = 0x20;
// Stands in when the target's own speed is not read, as for one held by the wingman's second
// sensor.
constexpr float kWingmanTargetSpeed = 300.0f;
// About 179 degrees of arc. The scan arc below treats 3 pi / 2 as up the display, so this range is
// the upper half of a circle and the wingman's arc bulges towards its nose.
constexpr float kArcStart = 3.1415923f, kArcEnd = 6.2657313f;
constexpr float kThreePiOverTwo = 4.7123890f;

// Looks on the player's entity, not on owner_. The cast gives null when the sensor found is not a
// RadarClass, so callers have to test the result.
RadarClass* PlayerRadar() {
  return dynamic_cast<RadarClass*>(FindSensor(SimDriver.PlayerEntity(), SimSensor::kRadar));
}

// The triangle flag is tested first and wins when both flags are set; a point with neither gets a
// circle. Sizes are in display units, so symbols do not grow with the zoom.
void PointSymbol(Display2D& d, float x, float y, uint32_t flags) {
  constexpr float s = hsd::kSymbolSize;
  if ((flags & kTriangleFlag) != 0) {
    d.Line(x, y + s, x + s, y - s);
    d.Line(x + s, y - s, x - s, y - s);
    d.Line(x - s, y - s, x, y + s);
  } else if ((flags & kSquareFlag) != 0) {
    d.Line(x - s, y - s, x + s, y - s);
    d.Line(x + s, y - s, x + s, y + s);
    d.Line(x + s, y + s, x - s, y + s);
    d.Line(x - s, y + s, x - s, y - s);
  } else {
    d.Circle(x, y, s);
  }
}

// Compares by pointer, so whichever list holds the current steerpoint (route, DLINK or MARK), that
// one point blinks. Without an owner nothing blinks.
bool BlinkedOff(const WayPointClass* w, const SimVehicleClass* owner, bool blinkOff) {
  return blinkOff && owner != nullptr && w == owner->curWaypoint;
}

// Truncates towards zero, not to the nearest step: 0.7 rad is 1.78 steps and gives one step,
// 0.393, while anything between -0.39 and 0.39 gives 0 and is drawn straight ahead.
float HeadingStepOf(float relative) { return std::trunc(relative / kHeadingStep) * kHeadingStep; }

// A vehicle that is not an airplane, or an aircraft without a fault table, counts as having no
// fault. Callers that need an airplane have to test for that separately, as DrawHsdWingmen does.
bool HasDataLinkFault(const SimVehicleClass* vehicle) {
  if (vehicle == nullptr || !vehicle->IsAirplane()) return false;
  const auto* a = static_cast<const AircraftClass*>(vehicle);
  return a->mFaults != nullptr && a->mFaults->GetFault(SimFaults::dlnk) != 0;
}

// Outside the unit circle the position is pulled to it and marked by a triangle pointing at it.
bool EdgeTriangle(Display2D& d, float x, float y) {
  // A result of false means nothing was drawn and the caller must draw its own symbol. Past this
  // test r is above 1, so the divisions below cannot meet zero.
  const float r = std::sqrt(x * x + y * y);
  if (r <= 1.0f) return false;
  Display2D::Transform saved{};
  d.SaveTransform(&saved);
  d.AdjustOriginInViewport(x / r, y / r);
  // With x as the first argument the angle is measured from straight up towards the right. For (3,
  // 4) r is 5, the marker sits at (0.6, 0.8) and turns by atan2(3, 4) = 0.64 rad, so its tip lies
  // on the circle and its two strokes trail inward.
  d.AdjustRotationAboutOrigin(std::atan2(x, y));
  d.Line(-0.05f, -0.05f, 0.0f, 0.0f);
  d.Line(0.0f, 0.0f, 0.05f, -0.05f);
  d.RestoreTransform(&saved);
  return true;
}

}  // namespace

void FireControlComputer::DrawHsdRings(const HsdView& view) {
  // A set kHsdRings bit turns the rings off. The expanded page drops them too, but only with
  // realistic avionics.
  if ((hsdFlags & (kHsdRings | kHsdFreeze)) != 0 || (view.realistic && hsdExpand != 0)) return;
  display->SetColor(GetColor(hsd::kWhite));
  const int n = view.depressed ? 3 : 2;
  for (int i = 1; i <= n; ++i) {
    // The radii are even fractions of the unit circle: 1/3, 2/3 and 1 when depressed, 1/2 and 1
    // when centred. The four ticks straddle each ring on the axes of the turned frame, so they
    // mark the compass points.
    const float r = static_cast<float>(i) / static_cast<float>(n);
    display->Circle(0.0f, 0.0f, r);
    constexpr float h = kTickLength / 2.0f;
    display->Line(-h, r, h, r);
    display->Line(-h, -r, h, -r);
    display->Line(r, -h, r, h);
    display->Line(-r, -h, -r, h);
  }
  if (view.realistic && view.insUnaligned) return;
  // The north marker stands on the innermost ring: with three rings its base is at 0.333 and its
  // tip at 0.433. An unaligned INS hides it in realistic mode, but the rings stay because they
  // need no heading.
  const float top = 1.0f / static_cast<float>(n);
  display->Triangle(-0.05f, top, 0.05f, top, 0.0f, top + 0.1f);
}

void FireControlComputer::DrawHsdRoute(const HsdView& view) {
  // The bit flips every 512 counts of the clock, so the steerpoint is shown and hidden for equal
  // spans. It is read once here, so that every point drawn in this call uses the same phase.
  const bool blinkOff = (vuxRealTime.load() & kBlinkBit) == 0;
  const auto place = [&](WayPointClass& w, float* x, float* y) {
    float px = 0.0f, py = 0.0f, pz = 0.0f;
    w.GetLocation(&px, &py, &pz);
    HsdPoint(view, px, py, x, y);
  };
  // Walks the linked list and joins each point to the one before. No colour is set here, so the
  // route takes whatever the display holds; in realistic mode it must be drawn before the DLINK
  // and MARK points change that.
  const auto points = [&](WayPointClass* first, bool symbolOnFirst) {
    float lastX = 0.0f, lastY = 0.0f;
    bool haveLast = false;
    for (WayPointClass* w = first; w != nullptr; w = w->GetNextWP()) {
      float x = 0.0f, y = 0.0f;
      place(*w, &x, &y);
      // The flag belongs to the point where the leg ends, so it hides the line leading to this
      // point and not the one leaving it. The last position is still updated, so the next leg
      // starts in the right place.
      if (haveLast && (w->GetWPFlags() & kHiddenLegFlag) == 0) display->Line(lastX, lastY, x, y);
      // The first point gets no symbol unless the caller asks for it. Blinking takes away the
      // symbol while the leg stays.
      if ((haveLast || symbolOnFirst) && !BlinkedOff(w, owner_, blinkOff)) PointSymbol(*display, x, y, w->GetWPFlags());
      lastX = x;
      lastY = y;
      haveLast = true;
    }
  };
  const auto dlinkPoints = [&] {
    // An empty slot 0 means no data-link route, and the later slots are then not looked at.
    if (gNavigationSys == nullptr || gNavigationSys->GetDLinkWaypoint(0) == nullptr) return;
    display->SetColor(GetColor(hsd::kMagenta));
    for (int i = 0; i < NavigationSystem::kDLinkPoints; ++i) {
      WayPointClass* w = gNavigationSys->GetDLinkWaypoint(i);
      if (w == nullptr) continue;
      float x = 0.0f, y = 0.0f;
      place(*w, &x, &y);
      // The neighbour is looked up again by index rather than remembered, so an empty slot leaves
      // a gap in the line instead of being bridged: with slots 0, 1 and 3 filled, only 0 to 1 is
      // joined.
      if (WayPointClass* before = i > 0 ? gNavigationSys->GetDLinkWaypoint(i - 1) : nullptr) {
        float bx = 0.0f, by = 0.0f;
        place(*before, &bx, &by);
        display->Line(bx, by, x, y);
      }
      if (i > 0 && !BlinkedOff(w, owner_, blinkOff)) PointSymbol(*display, x, y, w->GetWPFlags());
    }
  };
  const auto markPoints = [&](bool symbols) {
    if (gNavigationSys == nullptr) return;
    display->SetColor(GetColor(hsd::kCyan));
    for (int i = 0; i < NavigationSystem::kMarkPoints; ++i) {
      WayPointClass* w = gNavigationSys->GetMarkWaypoint(i);
      // Mark points stand alone without legs, so a blinked-off one can be skipped whole.
      if (w == nullptr || BlinkedOff(w, owner_, blinkOff)) continue;
      float x = 0.0f, y = 0.0f;
      place(*w, &x, &y);
      if (symbols) {
        PointSymbol(*display, x, y, w->GetWPFlags());
      } else {
        constexpr float s = hsd::kSymbolSize;
        display->Line(x - s, y - s, x + s, y + s);
        display->Line(x - s, y + s, x + s, y - s);
      }
    }
  };
  WayPointClass* route = owner_ != nullptr ? owner_->firstWaypoint : nullptr;
  if (view.realistic) {
    if (view.insUnaligned) return;
    points(route, false);
    dlinkPoints();
    markPoints(false);
    return;
  }
  // Without realistic avionics one source is shown at a time, and the INS state is not consulted.
  switch (steerpointSource) {
    case 1: dlinkPoints(); break;
    case 2: markPoints(true); break;
    default: points(route, false); break;
  }
}

void FireControlComputer::DrawHsdThreats(const HsdView& view) {
  if (view.insUnaligned) return;
  // Brings the list up to date before the walk; entries whose entity no longer exists are passed
  // over below.
  UpdateEmitterList();
  const uint32_t inside = GetColor(hsd::kRed), outside = GetColor(hsd::kYellow);
  for (EmitterEntry* e = emitterList; e != nullptr; e = e->next) {
    const VuEntity* object = e->EntityExists() ? e->entity.Get() : nullptr;
    if (object == nullptr) continue;
    const auto x = static_cast<float>(object->XPos()), y = static_cast<float>(object->YPos());
    const float dx = x - view.ownX, dy = y - view.ownY, dz = static_cast<float>(object->ZPos()) - view.ownZ;
    const float d = std::sqrt(dx * dx + dy * dy + dz * dz) * hsd::kNmPerFoot;
    // Distance, range and scale are all in nautical miles here. With a scale of 15 and a range of
    // 20, a site 30 away is kept, since 35 is not below 30, and one 36 away is skipped. The
    // distance includes the height difference.
    if (e->range + view.scale < d) continue;
    // Red means the ownship is within the emitter's range; at exactly that range the ring is still
    // yellow.
    display->SetColor(e->range > d ? inside : outside);
    // The frame is heading-up already: the ring goes straight at the site's (east, north). The
    // warning receiver's threat symbols come with the receiver's display.
    float east = 0.0f, north = 0.0f;
    HsdPoint(view, x, y, &east, &north);
    if ((e->flags & EmitterEntry::kShowRing) != 0) display->Circle(east, north, e->range / view.scale * view.zoom);
  }
}

void FireControlComputer::DrawHsdBullseyeAndFront(const HsdView& view) {
  // The colour is put back at the end, so this layer does not change what the next one draws with.
  const uint32_t remembered = display->GetColor();
  // Kept as a lambda so that the same drawing can run with or without the lock.
  const auto body = [&] {
    float north = 0.0f, east = 0.0f, x = 0.0f, y = 0.0f;
    TheCampaign.GetBullseyeFeet(&north, &east);
    HsdPoint(view, north, east, &x, &y);
    display->SetColor(GetColor(hsd::kCyan));
    for (const float r : {0.07f, 0.04f, 0.01f}) display->Circle(x, y, r);
    if (FLOTList == nullptr) return;
    display->SetColor(g_bEnableColorMfd ? GetColor(hsd::kGrey) : kDarkGreen);
    const float limit = gFlot.drawDistance;
    // Compared squared, in grid units, to spare a root per point. A limit of 5 gives 25, so a step
    // of (4, 2), 20 squared, is joined and one of (3, 4), exactly 25, is not. A limit of 0 joins
    // every pair.
    const auto limitSq = static_cast<int64_t>(limit * limit);
    bool haveLast = false;
    GridIndex lastGx = 0, lastGy = 0;
    float lastX = 0.0f, lastY = 0.0f;
    for (const CampListNode* node = FLOTList->Head(); node != nullptr; node = node->next) {
      GridIndex gx = 0, gy = 0;
      UnpackGridXY(CampOrderedList::PointOf(node), &gx, &gy);
      float px = 0.0f, py = 0.0f;
      // The grid's y is passed first because HsdPoint takes north before east.
      HsdPoint(view, GridToFeet(gy), GridToFeet(gx), &px, &py);
      if (haveLast && (limit == 0.0f || GridDistanceSquared(lastGx, lastGy, gx, gy) < limitSq)) {
        display->Line(lastX, lastY, px, py);
      }
      // Updated even when no line was drawn, so a wide gap breaks the front line and the next
      // segment starts on its far side.
      lastGx = gx;
      lastGy = gy;
      lastX = px;
      lastY = py;
      haveLast = true;
    }
  };
  if (FLOTCritical != nullptr) {
    // Held for the whole walk, since the list could otherwise change under the node pointers. The
    // null test of FLOTList lies inside the lock for the same reason.
    const NamedLockGuard lock(FLOTCritical);
    body();
  } else {
    body();
  }
  display->SetColor(remembered);
}

void FireControlComputer::DrawHsdRadar(const HsdView& view) {
  // Back to the frame that is not turned heading-up, because the radar's values are already
  // relative to the nose. This comes before the test for a radar, so the layers that follow find
  // this frame even when there is none.
  display->RestoreTransform(&view.ownFrame);
  display->SetColor(GetColor(hsd::kWhite));
  RadarClass* radar = PlayerRadar();
  if (radar == nullptr) return;
  // Realistic mode shows the cursor on the unexpanded page while isSOI is false; otherwise it is
  // always wanted, and cursorHidden cannot be set either.
  const bool cursorShown = !view.realistic || (hsdExpand == 0 && !isSOI);
  const bool cursorHidden = view.realistic && (radar->GetRadarMode() == 1 || view.insUnaligned);
  if (cursorShown && !cursorHidden) {
    float forward = 0.0f, right = 0.0f;
    radar->GetCursorPosition(&forward, &right);
    const float cx = right / view.scale, cy = forward / view.scale;
    display->Line(cx - 0.05f, cy - 0.05f, cx - 0.05f, cy + 0.05f);
    display->Line(cx + 0.05f, cy - 0.05f, cx + 0.05f, cy + 0.05f);
  }
  display->SetColor(GetColor(hsd::kCyan));
  if (!radar->IsPowered()) return;
  const float a = radar->GetScanHalfAngle(), b = radar->GetRange() / view.scale;
  Display2D::Transform saved{};
  display->SaveTransform(&saved);
  display->AdjustRotationAboutOrigin(radar->SeekerAz());
  // The seeker's azimuth is now straight up, so the edges lie a to either side of it. For a half
  // angle of 30 degrees and b = 1 they end at (0.5, 0.866) and (-0.5, 0.866), and the arc around 3
  // pi / 2 joins those ends.
  display->Line(0.0f, 0.0f, b * std::sin(a), b * std::cos(a));
  display->Line(0.0f, 0.0f, -b * std::sin(a), b * std::cos(a));
  display->Arc(0.0f, 0.0f, b, kThreePiOverTwo - a, kThreePiOverTwo + a);
  display->RestoreTransform(&saved);
}

void FireControlComputer::DrawHsdLockedTarget(const HsdView& view) {
  if (view.insUnaligned) return;
  const RadarClass* radar = PlayerRadar();
  float tx = 0.0f, ty = 0.0f, heading = 0.0f, speed = 0.0f;
  if (radar == nullptr || radar->GetTargetPosition(&tx, &ty, &heading, &speed) == 0) return;
  float east = 0.0f, north = 0.0f, x = 0.0f, y = 0.0f;
  HsdPoint(view, tx, ty, &east, &north);
  // The current frame is unturned, so the offset is turned by hand. On a heading of 90 degrees the
  // cosine is 0 and the sine 1, and a target due east at (1, 0) comes out at (0, 1), dead ahead.
  hsd::HeadingUp(view.cosHeading, view.sinHeading, east, north, &x, &y);
  Display2D::Transform saved{};
  display->SaveTransform(&saved);
  display->AdjustOriginInViewport(x, y);
  display->AdjustRotationAboutOrigin(HeadingStepOf(heading - view.heading));
  display->Circle(0.0f, 0.0f, 0.05f);
  display->Triangle(0.0f, 0.05f, 0.0433f, -0.025f, -0.0433f, -0.025f);
  display->Line(0.0f, 0.05f, 0.0f, speed * 0.2f / 1600.0f + 0.05f);
  display->RestoreTransform(&saved);
}

void FireControlComputer::DrawHsdWingmen(const HsdView& view) {
  if (HasDataLinkFault(owner_) || view.insUnaligned) return;
  // The cast to AircraftClass is valid only because IsAirplane was tested just before it, so the
  // order of these conditions matters.
  if (owner_ == nullptr || !owner_->IsAirplane() || !static_cast<const AircraftClass*>(owner_)->HasPower(kDataLinkPowerBit)) {
    return;
  }
  const auto* flight = dynamic_cast<UnitClass*>(owner_->GetCampaignObject());
  if (flight == nullptr) return;
  Display2D::Transform saved{};
  display->SaveTransform(&saved);
  const auto place = [&](const VuEntity& object, float* x, float* y) {
    float east = 0.0f, north = 0.0f;
    HsdPoint(view, static_cast<float>(object.XPos()), static_cast<float>(object.YPos()), &east, &north);
    hsd::HeadingUp(view.cosHeading, view.sinHeading, east, north, x, y);
  };
  char text[16];
  const int slots = flight->CountFullStrength();
  for (int slot = 0; slot < slots; ++slot) {
    auto* wingman = dynamic_cast<SimVehicleClass*>(flight->FindComponentByNumber(slot));
    // A wingman with a failed data link is skipped before its target is looked at, so neither
    // appears.
    if (wingman == nullptr || wingman == owner_ || HasDataLinkFault(wingman)) continue;
    float x = 0.0f, y = 0.0f;
    place(*wingman, &x, &y);
    display->SetColor(GetColor(hsd::kWhite));
    if (!EdgeTriangle(*display, x, y)) {
      display->AdjustOriginInViewport(x, y);
      display->AdjustRotationAboutOrigin(wingman->Yaw() - view.heading);
      display->Arc(0.0f, -0.1f, 0.05f, kArcStart, kArcEnd);
      display->Line(0.0f, -0.05f, 0.0f, 0.0f);
      // Undoes the turn by the wingman's heading, then moves to the same place again, so that the
      // numbers stay upright.
      display->RestoreTransform(&saved);
      display->AdjustOriginInViewport(x, y);
      // Height is negative z, and the 500 rounds to the nearest thousand: z = -14600 gives 15100 /
      // 1000 = 15.
      std::snprintf(text, sizeof text, "%d", (500 - static_cast<int>(wingman->ZPos())) / 1000);
      display->TextMiddleCentre(0.0f, -0.09f, text);
      std::snprintf(text, sizeof text, "%d", slot + 1);
      display->TextMiddleCentre(0.0f, 0.05f, text);
      display->RestoreTransform(&saved);
    }

    // Its target: what its second sensor holds, else its radar's lock.
    const SimTargetEntry* target = nullptr;
    // Set afresh for each wingman, so the speed of one target does not carry over to the next.
    float speed = kWingmanTargetSpeed;
    if (wingman->SensorCount() > 1 && wingman->Sensor(1) != nullptr) target = wingman->Sensor(1)->LockedTarget();
    if (target == nullptr) {
      if (const SensorClass* radar = FindSensor(wingman, SimSensor::kRadar)) {
        target = radar->LockedTarget();
        const auto* held = target != nullptr ? dynamic_cast<const VortanEntity*>(target->BaseData()) : nullptr;
        if (held != nullptr) speed = held->GetSpeed();
      }
    }
    const VuEntity* object = target != nullptr ? target->BaseData() : nullptr;
    if (object == nullptr) continue;
    display->SetColor(GetColor(hsd::kYellow));
    place(*object, &x, &y);
    // The helper has already restored the frame, so moving on to the next slot leaves nothing to
    // undo.
    if (EdgeTriangle(*display, x, y)) continue;
    display->AdjustOriginInViewport(x, y);
    display->AdjustRotationAboutOrigin(HeadingStepOf(object->Yaw() - view.heading));
    display->Line(-0.05f, 0.0f, -0.05f, 0.02f);
    display->Line(-0.05f, 0.02f, 0.05f, 0.02f);
    display->Line(0.05f, 0.02f, 0.05f, 0.0f);
    display->Line(0.05f, 0.02f, 0.0f, speed * 0.2f / 1600.0f + 0.02f);
    display->RestoreTransform(&saved);
    display->AdjustOriginInViewport(x, y);
    // Cut to whole thousands without rounding, unlike the wingman's own height: z = -14600 gives
    // 14 here.
    std::snprintf(text, sizeof text, "%d", std::abs(static_cast<int>(object->ZPos())) / 1000);
    display->TextMiddleCentre(0.0f, -0.09f, text);
    std::snprintf(text, sizeof text, "%d", slot + 1);
    display->TextMiddleCentre(0.0f, 0.05f, text);
    display->RestoreTransform(&saved);
  }
}

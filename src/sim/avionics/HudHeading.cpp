// HudClass: the heading scale with its readout, the steering caret and the steerpoint diamond, the
// steering cue beside the flight path marker, the two bank scales, the offset aimpoints and
// reference points, the ILS deviation bars and command-steering cue, and the Nav mode's group.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/ConfigVars.h"
#include "campaign/map/WayPoint.h"
#include "graphics/render/Display2D.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/AvionicsHooks.h"
#include "sim/avionics/FireControlComputer.h"
#include "sim/avionics/Hud.h"
#include "sim/avionics/HudMath.h"
#include "sim/avionics/Icp.h"
#include "sim/avionics/navigation/NavigationSystem.h"

namespace {

using hudmath::kDegToRad;
using hudmath::kPi;
using hudmath::kRadToDeg;
using hudmath::Truncate;

constexpr float kScaleStep = 0.65f / 11.0f;  // one 5-degree step of the tape
// This is pi/2, or 90 degrees: marks at or beyond it lie abeam or behind.
constexpr float kHalfTurn = 1.5707963f;
// Just under 90 degrees, so a steerpoint behind is still projected far to the side it is on and
// can then be pulled in to the edge.
constexpr float kBehindAzimuth = 1.569f;
constexpr uint32_t kInsOff = 0x1, kInsAttitude = 0x400;
constexpr uint32_t kTargetSteerpoint = 0x1;
constexpr int kTopWindow = 41, kBottomWindow = 42;

// The navigation and air-to-ground modes; both the steerpoint diamond and the offset aimpoints are
// confined to them.
bool InAimpointModes(int mode) {
  return mode == FireControlComputer::Nav || mode == FireControlComputer::AirGroundBomb ||
         mode == FireControlComputer::AirGroundMissile || mode == FireControlComputer::AirGroundHARM ||
         mode == FireControlComputer::AirGroundLaser || mode == FireControlComputer::AirGroundCamera;
}

}  // namespace

// The baseline.

float HudClass::HeadingLowerLimit() const {
  // So far down that the limit hardly holds the tape, which may then follow the marker out of the
  // bottom of the display.
  if (g_bFallingHeadingTape) return -2.0f;
  const bool toggled = ownship->cockpitToggle != 0;
  if (display->XRes() == 1600) return toggled ? -0.79f : -0.81f;
  return toggled ? -0.7f : -0.74f;
}

// The tape's height has two regimes: the upper one for scale position 0 or a lowered gear, the
// lower one otherwise. In both, realistic avionics let it give way to the flight path marker,
// which stands at by - fpmY, unless the drift cutout is on.
float HudClass::HeadingScaleBaseline(float lowerLimit) const {
  const HudFlightData& f = frame_.flight;
  const bool realistic = frame_.realistic;
  const bool airborne = !f.onGround;
  const bool gearDown = f.gearPos > 0.5f;
  const float by = BoresightY();
  const HudWindow& top = windows[kTopWindow];
  const HudWindow& bottom = windows[kBottomWindow];
  if (headingScalePos == 0 || gearDown) {
    float y = top.y + top.height / 2.0f;
    const bool insGood = (frame_.ins & kInsOff) == 0 && (frame_.ins & kInsAttitude) != 0;
    if (realistic && airborne && insGood) y = bottom.y - 0.2f + 0.05f;
    if (realistic && driftCOSwitch == 0) {
      // In the air with the gear down the tape rides 0.4 above the marker, but not below the y
      // found so far: bottom.y - 0.15 with a good INS, the top window's middle without. A marker
      // at -0.1 asks for 0.3.
      y = gearDown && airborne ? std::max(y, by - fpmY + 0.4f) : top.y + top.height / 2.0f;
    } else if (driftCOSwitch != 0) {
      y = top.y + top.height / 2.0f;
    }
    return y;
  }
  float y = bottom.y + bottom.height / 2.0f;
  // The tape stays 0.12 below the marker, between the lower limit and the window's middle. With a
  // limit of -0.74, a marker at -0.5 asks for -0.62, while one at -0.7 asks for -0.82 and gets
  // -0.74. The window's middle wins if the two bounds conflict.
  if (realistic && driftCOSwitch == 0) y = std::min(y, std::max(by - fpmY - 0.12f, lowerLimit));
  // With a bad INS the marker is no guide, so the tape goes back to its fixed place.
  if (realistic && g_bINS && ((frame_.ins & kInsOff) != 0 || (frame_.ins & kInsAttitude) == 0)) {
    y = bottom.y + bottom.height / 2.0f;
  }
  return y;
}

// The scale.

void HudClass::DrawHeadingScale() {
  // Returning here also drops what is drawn at the end of this method: the steering marks and cue,
  // the bank scales and the offset aimpoints.
  if (scalesSwitch == kScalesOff || headingScalePos == 2 || frame_.masterMode == FireControlComputer::Dogfight) return;
  const bool realistic = frame_.realistic;
  const float y = HeadingScaleBaseline(HeadingLowerLimit());
  const float h = windows[kTopWindow].height;
  // Realistic avionics spread each 5-degree step over twice the width and show half as many ticks.
  const float s = realistic ? 2.0f * kScaleStep : kScaleStep;
  if (velocitySwitch == kGND) {
    display->Line(0.0f, y + 0.005f, 0.015f, y + 0.04f);
    display->Line(0.0125f, y + 0.04f, -0.015f, y + 0.04f);
    display->Line(0.0f, y + 0.005f, -0.015f, y + 0.04f);
  } else {
    display->Line(0.0f, y + 0.025f, 0.0f, y + 0.075f);
  }
  // Heading in tenths of a degree, negative west of north; d counts whole 5-degree steps, cut
  // towards zero. A heading of 93.7 degrees gives t = 937 and d = 18.
  const int t = Truncate(hudmath::WrapPi(frame_.flight.heading) * kRadToDeg * 10.0f);
  const int d = t / 50;
  char readout[16];
  if (InsAttitudeInvalid()) {
    std::snprintf(readout, sizeof readout, "   ");
  } else if (scalesSwitch == kScalesVVVAH || scalesSwitch == kScalesVAH) {
    // Rounds away from zero to a whole degree before making it positive: 937 gives 94, -902 gives
    // -90 and so 270, and -4 gives 000 and not 360.
    int degrees = (t >= 0 ? t + 5 : t - 5) / 10;
    if (degrees < 0) degrees += 360;
    std::snprintf(readout, sizeof readout, "%03d", degrees);
  } else {
    // Reads in tens of degrees: 937 gives 18 / 2 = 09, while 960 is past the half and gives 21 / 2
    // = 10. Zero or less gains a full turn of 72 steps, so north reads 36.
    int tens = t % 100 > 50 ? d + 2 : d;
    if (tens <= 0) tens += 72;
    std::snprintf(readout, sizeof readout, "%02d", tens / 2);
  }
  display->TextTopCentre(0.0f, y - 0.075f, readout, 1);
  const float readoutWidth = display->TextWidth(readout);
  // The tape slides left by the part of a step already passed, t % 50 being tenths of a degree out
  // of 50. For 93.7 degrees the 90-degree tick stands 37 * 0.02 = 0.74 of a step left of the
  // centre. The first tick is two whole steps further left in realistic avionics, four in the
  // simple one.
  float x = -static_cast<float>(t % 50) * s * 0.02f - (realistic ? 2.0f : 4.0f) * s;
  const int ticks = realistic ? 5 : 10;
  for (int i = 0, n = d - 4; i < ticks; ++i, ++n, x += s) {
    // Odd steps are the 5-degree marks, which are shorter and unlabelled.
    if (n % 2 != 0) {
      display->Line(x, y, x, y - h / 4.0f);
      continue;
    }
    display->Line(x, y, x, y - h / 2.0f);
    int label;
    if (realistic) {
      // The realistic tape starts at step d - 2 while n starts at d - 4, so 2 is added back. Step
      // 2 takes the wrapping branch and gives 37, which the next test turns into 01.
      const int k = n + 2;
      label = k > 2 ? k / 2 : (k + 72) / 2;
      if (label == 37) label = 1;
    } else {
      label = n < 1 ? (n + 72) / 2 : n / 2;
    }
    char text[16];
    std::snprintf(text, sizeof text, "%02d", label);
    // A label is left out when it would run into the central readout: with widths of 0.06 and 0.08
    // that is within 0.09 of the centre. A bad attitude hides the labels but keeps the ticks.
    if ((display->TextWidth(text) + 1.5f * readoutWidth) / 2.0f < std::fabs(x) && !InsAttitudeInvalid()) {
      display->TextTopCentre(x, y - 0.075f, text);
    }
  }
  DrawSteeringMarks();
  const ICPClass* icp = avionicshook::UpFrontControls();
  // Command steering in ILS takes the place of the ordinary cue, so the two never both come from
  // here.
  if (realistic && frame_.masterMode == FireControlComputer::ILS && icp != nullptr && icp->commandSteering) {
    DrawIlsSteeringCue();
  } else {
    DrawSteeringCue();
  }
  // The arc round the flight path marker has priority in air-to-ground modes or with the VVVAH
  // scales. The fixed scale is the fallback, and the simple avionics' sole choice.
  if (realistic && (frame_.group == FireControlComputer::AGGroup || (fpmSwitch == kFpmAttFpm && scalesSwitch == kScalesVVVAH))) {
    DrawBankArc();
  } else if (!realistic || (frame_.masterMode != FireControlComputer::Dogfight && dedSwitch == kDedOff &&
                            fpmSwitch == kFpmAttFpm)) {
    DrawBankScale();
  }
  if (realistic) DrawOffsetAimpoints();
}

// Steering.

void HudClass::DrawSteeringMarks() {
  // Without a valid waypoint, neither the caret nor the steerpoint diamond is drawn.
  if (InsAttitudeInvalid() || waypointValid == 0 || frame_.masterMode == FireControlComputer::Dogfight) return;
  if (headingScalePos != 2) {
    // Limited to five steps of 5 degrees: an error of 10 degrees puts the caret at 0.118, and one
    // of 40 pins it at 0.295.
    const float c = std::clamp(hudmath::Wrap180(bearingError * kRadToDeg), -25.0f, 25.0f);
    const float x = c / 5.0f * kScaleStep;
    const float y = HeadingScaleBaseline(g_bFallingHeadingTape ? -2.0f : -0.82f);
    if (!frame_.realistic) {
      for (const float side : {-0.005f, 0.005f}) {
        display->Line(x, y + 0.005f, x + side, y + 0.0325f);
        display->Line(x, y + 0.055f, x + side, y + 0.0325f);
      }
    } else if (frame_.masterMode == FireControlComputer::ILS && scalesSwitch != kScalesOff) {
      display->Line(x, y + 0.025f, x - 0.035f, y + 0.06f);
      display->Line(x, y + 0.025f, x + 0.035f, y + 0.06f);
    }
  }
  DrawSteerpointDiamond();
}

void HudClass::DrawSteerpointDiamond() {
  const int mode = frame_.masterMode;
  if (!InAimpointModes(mode)) return;
  const bool realistic = frame_.realistic;
  float az = waypointAz;
  if (std::fabs(az) >= kHalfTurn) {
    // Just the realistic Nav mode shows a steerpoint behind the aircraft, and there it is held at
    // the side it lies on.
    if (!(realistic && mode == FireControlComputer::Nav)) return;
    az = az < 0.0f ? -kBehindAzimuth : kBehindAzimuth;
  }
  if (realistic && frame_.group == FireControlComputer::AAGroup) return;
  const float by = BoresightY();
  float u = RadToHudUnits(az), v = RadToHudUnits(waypointEl);
  display->AdjustOriginInViewport(0.0f, by);
  const WayPointClass* steerpoint = ownship->curWaypoint;
  const bool target = steerpoint != nullptr && (steerpoint->GetWPFlags() & kTargetSteerpoint) != 0;
  // A target steerpoint gets a box with a dot in place of the diamond. CCIP is excepted and keeps
  // the diamond.
  if (realistic && target && frame_.group == FireControlComputer::AGGroup && frame_.subMode != FireControlComputer::CCIP) {
    display->Line(u - 0.04f, v + 0.04f, u + 0.04f, v + 0.04f);
    display->Line(u + 0.04f, v + 0.04f, u + 0.04f, v - 0.04f);
    display->Line(u + 0.04f, v - 0.04f, u - 0.04f, v - 0.04f);
    display->Line(u - 0.04f, v - 0.04f, u - 0.04f, v + 0.04f);
    display->Point(u, v);
    // This branch leaves early, so it has to undo the boresight shift itself.
    display->AdjustOriginInViewport(0.0f, -by);
    return;
  }
  if (realistic && mode == FireControlComputer::Nav) {
    // The limit is 0.96 from the display's centre on every side. The vertical bounds are moved by
    // the boresight's height because v is measured from there.
    const float horizontal = 0.96f, upper = 1.0f - by - 0.04f, lower = -by - 0.96f;
    bool limited = false;
    if (std::fabs(u) > horizontal) {
      // Scaling both coordinates keeps the true direction from the boresight: (1.92, 0.5) becomes
      // (0.96, 0.25).
      v *= horizontal / std::fabs(u);
      u = u < 0.0f ? -horizontal : horizontal;
      limited = true;
    }
    if (v > upper || v < lower) {
      const float bound = v > upper ? upper : lower;
      u *= bound / v;
      v = bound;
      limited = true;
    }
    if (limited) {
      // A cross through the diamond tells that it is held at the edge and no longer lies over the
      // steerpoint.
      display->Line(u - 0.04f, v + 0.04f, u + 0.04f, v - 0.04f);
      display->Line(u - 0.04f, v - 0.04f, u + 0.04f, v + 0.04f);
    }
  }
  display->Line(u - 0.04f, v, u, v + 0.04f);
  display->Line(u, v + 0.04f, u + 0.04f, v);
  display->Line(u + 0.04f, v, u, v - 0.04f);
  display->Line(u, v - 0.04f, u - 0.04f, v);
  display->AdjustOriginInViewport(0.0f, -by);
}

// Leaves the origin at the marker and the axes turned by the roll, so callers must save the
// transform before and restore it afterwards.
void HudClass::MoveToFlightPathMarker() {
  display->AdjustOriginInViewport(BoresightX() + fpmX, BoresightY() - fpmY);
  display->AdjustRotationAboutOrigin(-frame_.flight.roll);
}

// Realistic avionics need a usable INS and the attitude and marker switch position; the simple
// ones just need a valid waypoint outside Dogfight. Level 0 never shows the cue.
void HudClass::DrawSteeringCue() {
  if (frame_.level == 0) return;
  if (frame_.realistic && (InsOffOrAttitudeInvalid() || fpmSwitch != kFpmAttFpm)) return;
  if (waypointValid == 0 || frame_.masterMode == FireControlComputer::Dogfight) return;
  Display2D::Transform saved;
  display->SaveTransform(&saved);
  MoveToFlightPathMarker();
  // Full deflection comes at 10 degrees of error. Half of that, 5 degrees, puts the circle 0.1875
  // beside the marker, and the most is 0.375.
  const float e = std::clamp(bearingError / (10.0f * kDegToRad), -1.0f, 1.0f);
  const float x = e * 0.5f * 0.75f;
  display->Circle(x, 0.0f, 0.0194f);
  const float a = frame_.flight.roll + bearingError;
  // The tail's inner end: 0.1875 * 0.104 is 0.0195, just at the circle's edge, while 0.25 starts
  // it a little outside.
  const float k = frame_.realistic ? 0.1875f : 0.25f;
  display->Line(x + k * 0.104f * std::sin(a), k * 0.104f * std::cos(a), x + 0.104f * std::sin(a), 0.104f * std::cos(a));
  display->RestoreTransform(&saved);
}

// Turns the deviations into a steering point beside the flight path marker, to be flown onto by
// placing the marker over it.
void HudClass::DrawIlsSteeringCue() {
  if (gNavigationSys == nullptr) return;
  const HudFlightData& f = frame_.flight;
  const float l = gNavigationSys->localizerDeviation * kRadToDeg;
  const float g = gNavigationSys->glideSlopeDeviation * kRadToDeg;
  const float course = gNavigationSys->ilsCourse;
  const float drift = f.windDrift * kRadToDeg;
  // The present heading corrected for drift, sideslip and the share of alpha that banking turns
  // sideways, to compare with the course.
  const float headingSum = f.heading * kRadToDeg + (drift + f.betaDegrees) * std::cos(f.roll) +
                           f.alphaDegrees * std::sin(f.roll);
  // Each degree of localizer deviation asks for 9 degrees of correction: on course in heading but
  // 2 degrees off gives 18.
  float c = hudmath::Wrap180(course - headingSum + 9.0f * l);
  // Zero when descending at 3 degrees on the glide slope; level flight there gives -3, a point
  // below the marker. Each degree of deviation adds 3.
  float glide = hudmath::Wrap180(-f.gamma * kRadToDeg - 3.0f + 3.0f * g);
  const float magnitude = std::fabs(l);
  if (magnitude >= 5.0f) {
    // Far from the localizer a fixed 45-degree intercept is steered, without vertical guidance. It
    // joins the other law without a jump, since 9 * 5 is also 45.
    c = hudmath::Wrap180((l < 0.0f ? course - 45.0f : course + 45.0f) - headingSum);
    glide = 0.0f;
  } else if (magnitude > 4.5f) {
    // Fades the vertical guidance out before the intercept drops it: at 4.75 degrees half is left,
    // at 5 none.
    glide *= (5.0f - magnitude) / 0.5f;
  }
  Display2D::Transform saved;
  display->SaveTransform(&saved);
  MoveToFlightPathMarker();
  // In radians, so the limit of 0.375 is reached at about 21.5 degrees of demanded correction.
  const float x = std::clamp(c * kPi / 180.0f, -0.375f, 0.375f);
  const float y = std::clamp(glide * kPi / 180.0f, -0.375f, 0.375f);
  display->Circle(x, y, RadToHudUnits(0.003f));
  const float m = RadToHudUnits(0.016f);
  const float sinRoll = std::sin(f.roll), cosRoll = std::cos(f.roll);
  // The tail runs from 0.1875 * 16 = 3 mils, which is the circle's radius, out to 16 mils.
  display->Line(x + 0.1875f * m * sinRoll, y + 0.1875f * m * cosRoll, x + m * sinRoll, y + m * cosRoll);
  display->RestoreTransform(&saved);
}

// Bank scales.

void HudClass::DrawBankArc() {
  Display2D::Transform saved;
  display->SaveTransform(&saved);
  MoveToFlightPathMarker();
  constexpr float kAngles[5] = {0.0f, 10.0f, 20.0f, 30.0f, 60.0f};
  for (const float degrees : kAngles) {
    const float theta = degrees * kDegToRad;
    const float r = degrees == 10.0f || degrees == 20.0f ? 0.13f : 0.16f;
    const float sn = std::sin(theta), cs = std::cos(theta);
    display->Line(0.11f * sn, 0.11f * cs, r * sn, r * cs);
    display->Line(-0.11f * sn, 0.11f * cs, -r * sn, r * cs);
  }
  display->RestoreTransform(&saved);
}

// A fixed scale on the lower part of the display with a pointer that moves along it; unlike the
// arc it does not follow the flight path marker.
void HudClass::DrawBankScale() {
  Display2D::Transform saved;
  display->SaveTransform(&saved);
  const HudWindow& bottom = windows[kBottomWindow];
  display->AdjustOriginInViewport(0.0f, bottom.y + bottom.height / 2.0f - 0.075f);
  constexpr float kAngles[4] = {45.0f, 30.0f, 20.0f, 10.0f};
  for (const float degrees : kAngles) {
    const float r = degrees >= 30.0f ? 0.4f : 0.38f;
    for (const float side : {1.0f, -1.0f}) {
      const float theta = side * degrees * kDegToRad;
      const float sn = std::sin(theta), cs = std::cos(theta);
      display->Line(0.35f * sn, -0.35f * cs, r * sn, -r * cs);
    }
  }
  display->Line(0.0f, -0.35f, 0.0f, -0.4f);
  // The scale ends at 45 degrees, so beyond that the pointer goes. The rotation must follow the
  // fixed ticks, which would otherwise turn with it.
  if (std::fabs(frame_.flight.roll) <= 45.0f * kDegToRad) {
    display->AdjustRotationAboutOrigin(-frame_.flight.roll);
    if (!InsAttitudeInvalid()) {
      display->Line(0.0f, -0.4f, -0.025f, -0.45f);
      display->Line(-0.025f, -0.45f, 0.025f, -0.45f);
      display->Line(0.025f, -0.45f, 0.0f, -0.4f);
    }
  }
  display->RestoreTransform(&saved);
}

// Offset aimpoints and reference points.

void HudClass::DrawOffsetAimpoints() {
  // Offset aimpoints appear as triangles and reference points as circles, in the modes that
  // InAimpointModes accepts.
  if (InsAttitudeInvalid() || !InAimpointModes(frame_.masterMode)) return;
  const float by = BoresightY();
  display->AdjustOriginInViewport(0.0f, by);
  for (const Mark& mark : offsetAimpoint) {
    // Marks 90 degrees or more to the side are skipped, as they have no place in front of the
    // aircraft.
    if (mark.valid == 0 || std::fabs(mark.az) >= kHalfTurn) continue;
    const float u = RadToHudUnits(mark.az), v = RadToHudUnits(mark.el);
    display->Line(u - 0.02f, v - 0.0375f, u + 0.02f, v - 0.0375f);
    display->Line(u + 0.02f, v - 0.0375f, u, v + 0.0375f);
    display->Line(u, v + 0.0375f, u - 0.02f, v - 0.0375f);
  }
  for (const Mark& mark : referencePoint) {
    if (mark.valid == 0 || std::fabs(mark.az) >= kHalfTurn) continue;
    display->Circle(RadToHudUnits(mark.az) - 0.015f, RadToHudUnits(mark.el), 0.03f);
  }
  display->AdjustOriginInViewport(0.0f, -by);
}

// ILS.

void HudClass::DrawIlsBars() {
  // Decides between whole and broken bars. Without a navigation system the deviations are taken as
  // zero, so the broken bars stand centred.
  const bool valid = gNavigationSys != nullptr && gNavigationSys->HasIlsReceiver() && !avionicshook::IlsInvalid();
  const float localizer = gNavigationSys != nullptr ? gNavigationSys->localizerDeviation * kRadToDeg : 0.0f;
  const float glide = gNavigationSys != nullptr ? gNavigationSys->glideSlopeDeviation * kRadToDeg : 0.0f;
  // Full scale is 3.75 degrees for the localizer and 0.75 for the glide slope: 1.5 degrees of
  // localizer gives 0.4 and moves the bar by 0.072.
  const float l = std::clamp(localizer, -3.75f, 3.75f) / 3.75f;
  const float g = std::clamp(glide, -0.75f, 0.75f) / 0.75f;
  const bool realistic = frame_.realistic;
  Display2D::Transform saved;
  display->SaveTransform(&saved);
  // Moved to the marker but not rolled, so the bars stay upright on the display in a bank.
  display->AdjustOriginInViewport(BoresightX() + fpmX, BoresightY() - fpmY);
  const float x = 0.18f * l;
  if (valid) {
    display->Line(x, 0.18f, x, -0.18f);
  } else {
    // An invalid signal leaves just two short dashes of the bar, at the same deflection.
    display->Line(x, 0.15f, x, 0.09f);
    display->Line(x, -0.15f, x, -0.09f);
  }
  static constexpr float kRealisticMarks[4] = {0.09f, -0.09f, 0.18f, -0.18f};
  static constexpr float kMarks[7] = {0.0f, 0.06f, -0.06f, 0.12f, -0.12f, 0.18f, -0.18f};
  const float* marks = realistic ? kRealisticMarks : kMarks;
  // Must equal the length of the table chosen above, since the loops index it with this count.
  const int count = realistic ? 4 : 7;
  const float half = realistic ? 0.018f : 0.03f;
  // The ticks are centred on the bar and so travel with it.
  for (int i = 0; i < count; ++i) display->Line(x - half, marks[i], x + half, marks[i]);
  const float y = 0.18f * g;
  if (valid) {
    display->Line(0.18f, y, -0.18f, y);
  } else {
    display->Line(0.15f, y, 0.09f, y);
    display->Line(-0.15f, y, -0.09f, y);
  }
  for (int i = 0; i < count; ++i) display->Line(marks[i], y - half, marks[i], y + half);
  display->RestoreTransform(&saved);
}

// The target box does not need a waypoint; the time and distance do, so they are left out without
// a valid one.
void HudClass::DrawNavMode() {
  DrawTargetBoxLegacy();
  if (waypointValid == 0) return;
  DrawTimeToGo();
  DrawWaypointDistance();
}

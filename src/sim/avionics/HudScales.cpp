// HudClass: the airspeed scale on the left and the altitude scale on the right, their readouts,
// the commanded-speed and commanded-altitude carets and speed cues, the radar altitude box with
// the low-altitude (ALOW) setting, the radar-altitude bar scale and the vertical velocity scale.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/log/NotBuiltYet.h"
#include "graphics/render/Display2D.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/avionics/AirframeAvionics.h"
#include "sim/avionics/AvionicsHooks.h"
#include "sim/avionics/FireControlComputer.h"
#include "sim/avionics/Hud.h"
#include "sim/avionics/HudMath.h"
#include "sim/avionics/Icp.h"
#include "sim/core/SimFaults.h"
#include "sim/core/SimHooks.h"
#include "sound/Sfx.h"

namespace {

using hudmath::kFeetToNm;
using hudmath::kRadToDeg;
using hudmath::Truncate;

constexpr float kFpsToKnots = 0.592474f;
// Stands in for altDiff when the radar altimeter has failed. The height then works out near a
// million feet, above the altimeter's ceiling, so the reading is rejected without a separate test.
constexpr float kFailedAltDiff = -999999.875f;
// Indexes into windows[]; the carets use the same windows as the scales so that both share one
// midpoint and step.
constexpr int kAirspeedWindow = 39, kAltitudeWindow = 40;
// Heights (feet above the ground) where the automatic source changes.
constexpr float kLowAltitude = 1200.0f, kClimbingLowAltitude = 1500.0f;

}  // namespace

// The radar altimeter's limits.

namespace {

// The limit bank and pitch share above 5,000 ft, falling to 10 degrees at 50,000 ft; above that
// the altimeter reads nothing (a negative limit).
float UpperAltitudeLimit(float h) {
  // The three slopes meet at their ends: 30 degrees at 5,000 ft, 25 at 10,000, 15 at 25,000 and 10
  // at 50,000. A change to one slope needs its neighbours changed too, or the limit jumps.
  if (h <= 10000.0f) return 30.0f - (h - 5000.0f) / 1000.0f;
  if (h <= 25000.0f) return 25.0f - (h - 10000.0f) / 1500.0f;
  if (h <= 50000.0f) return 15.0f - (h - 25000.0f) / 5000.0f;
  return -1.0f;
}

}  // namespace

// Bank may reach 60 degrees up to 3,000 ft, then the limit falls steeply: at 4,000 ft it is 60 -
// 1000 / 66, about 44.8 degrees. A negative limit must be tested by itself, as it marks a height
// with no reading at any bank.
bool HudClass::RadarAltBankValid(float h, float rollDegrees) {
  const float limit = h <= 3000.0f ? 60.0f : h <= 5000.0f ? 60.0f - (h - 3000.0f) / 66.0f : UpperAltitudeLimit(h);
  return limit >= 0.0f && std::fabs(rollDegrees) <= limit;
}

// Pitch has a flat limit of 30 degrees up to 5,000 ft, where bank is allowed more; above that both
// use the shared curve.
bool HudClass::RadarAltPitchValid(float h, float pitchDegrees) {
  const float limit = h <= 5000.0f ? 30.0f : UpperAltitudeLimit(h);
  return limit >= 0.0f && std::fabs(pitchDegrees) <= limit;
}

// The attitude in frame_ is in radians and the two limit tests take degrees. A missing airframe or
// one without a radar altimeter gives false before any limit is tried.
bool HudClass::RadarAltitudeValid(float agl) const {
  const AirframeClass* af = ownship->theAirframe.get();
  if (af == nullptr || !airframeavionics::HasRadarAltimeter(*af)) return false;
  return RadarAltBankValid(agl, frame_.flight.roll * kRadToDeg) &&
         RadarAltPitchValid(agl, frame_.flight.pitch * kRadToDeg) && airframeavionics::RadarAltimeterWorks(*ownship);
}

// The texts.

void HudClass::FormatAirspeed(char* out, int size, int v, int level) {
  // The result is four characters wide for ordinary speeds, so the digits keep their columns: 45
  // gives two blanks and "45", 350 gives one blank and "350", and 1234 fills the field. At levels
  // 2 and 3 anything under 60 reads as zero.
  const size_t n = static_cast<size_t>(size);
  if ((level == 2 || level == 3) && v < 60) {
    std::snprintf(out, n, " 000");
    return;
  }
  v = std::clamp(v, -999, 9999);
  const int t = v / 1000, r = v % 1000;
  if (t >= 1) {
    std::snprintf(out, n, "%1d%03d", t, r);
  } else if (r < 100) {
    std::snprintf(out, n, "  %02d", r);
  } else {
    std::snprintf(out, n, " %03d", r);
  }
}

// The sign is dropped, which lets DrawRadarAltitude pass a negated height: -1230 gives "1,230"
// after a leading blank. Below 1,000 the thousands stay blank but the comma remains, as in ",850"
// after two blanks.
void HudClass::FormatAltitude(char* out, int size, int value) {
  const int v = std::min(std::abs(std::clamp(value, -999999, 999999)), 999999);
  if (v >= 1000) {
    std::snprintf(out, static_cast<size_t>(size), "%2d,%03d", v / 1000, v % 1000);
  } else {
    std::snprintf(out, static_cast<size_t>(size), "  ,%03d", v);
  }
}

// The airspeed scale.

void HudClass::DrawAirspeedScale() {
  const HudWindow& w = windows[kAirspeedWindow];
  const HudFlightData& f = frame_.flight;
  const bool realistic = frame_.realistic;
  const bool dogfight = frame_.masterMode == FireControlComputer::Dogfight;
  float value = f.kias;
  const char* letter = "C";
  // In realistic mode, gear down or dogfight overrides the velocity switch and keeps the
  // calibrated speed with its "C". In the other modes the switch decides.
  if (!(realistic && (f.gearPos > 0.5f || dogfight))) {
    if (velocitySwitch == kTAS) {
      value = f.vt * kFpsToKnots;
      letter = "T";
    } else if (velocitySwitch == kGND) {
      // Ground speed takes the two horizontal components only, so a vertical dive reads near zero.
      value = std::sqrt(f.xDot * f.xDot + f.yDot * f.yDot) * kFpsToKnots;
      letter = "G";
    }
  }
  if (frame_.level != 0) DrawWindowString(2, letter);
  const int v = Truncate(value, 99999);
  char readout[16];
  FormatAirspeed(readout, sizeof readout, v, frame_.level);
  const float xR = w.x + w.width;
  const float mid = w.y + w.height / 2.0f;
  const float readoutY = mid + display->TextHeight() / 2.0f;
  const float step = w.height / 10.0f;
  const bool gearUp = f.gearPos < 0.5f;
  const ICPClass* icp = avionicshook::UpFrontControls();
  // Navigation mode shows the cues whatever the speed cue mode. In other modes they need mode 0,
  // or no up-front controls at all.
  const bool cuesByMode = frame_.masterMode == FireControlComputer::Nav || icp == nullptr || icp->speedCueMode == 0;
  // Without a tape there is only the boxed number, plus the required speed as text or the cues.
  // Dogfight comes here whatever the scales switch says.
  if (!(scalesSwitch == kScalesVVVAH || scalesSwitch == kScalesVAH) || dogfight) {
    display->TextTopRight(xR - 0.03f, readoutY, readout, 8);
    if (!realistic && frame_.level != 0) {
      char text[16];
      std::snprintf(text, sizeof text, "%.0f", std::clamp(requiredSpeed, 0.0f, 9999.0f));
      DrawWindowString(35, text);
    } else if (realistic && gearUp && cuesByMode) {
      DrawSpeedCues();
    }
    return;
  }
  const bool readoutShown = realistic || scalesSwitch != kScalesVAH;
  if (realistic) {
    // The text is aligned by its right edge, so x must be at least its width to the right of -0.99
    // or the first digit would run off the HUD.
    const float x = std::max(xR - 0.06f, -0.99f + display->TextWidth(readout));
    display->TextTopRight(x, readoutY, readout, 8);
  } else if (readoutShown) {
    display->TextTopRight(xR - 0.03f, readoutY, readout, 8);
  }
  const float major = realistic ? 0.2f * w.width : 0.5f * w.width;
  const float minor = (realistic ? 0.6f : 0.5f) * major;
  const float x0 = 0.95f * xR;
  display->Line(x0, mid, x0 + w.width / 2.0f, mid);
  // Ticks are 10 knots apart and k counts tens of knots, beginning five below the current value.
  // At 347 knots k starts at 29 and y lies 0.7 step under the window's bottom, so 340 falls 0.7
  // step below the middle and 347 exactly on it.
  int k = v / 10 - 5;
  float y = w.y - static_cast<float>(v % 10) * step * 0.1f;
  for (int i = 0; i < 11; ++i, ++k, y += step) {
    const bool labelled = k % 5 == 0;
    const float offset = y - readoutY;
    // The band runs from three steps below the readout's top edge to one above it. Realistic mode
    // keeps the ticks there and drops only the labels; otherwise the ticks go as well.
    const bool nearReadout = readoutShown && offset >= -3.0f * step && offset <= step;
    const float length = labelled ? major : minor;
    if (!realistic && (k < 0 || nearReadout)) continue;
    display->Line(x0, y, x0 - length, y);
    if (labelled && k >= 0 && !nearReadout) {
      char label[16];
      // Labels are in tens of knots, so "35" means 350. Every fifth tick carries one.
      std::snprintf(label, sizeof label, "%02d", std::min(k, 99));
      display->TextMiddleRight(x0 - length - minor / 2.0f, y + 0.01f, label);
    }
  }
  if (!realistic) {
    DrawSpeedCaret(requiredSpeed);
  } else if (gearUp && cuesByMode) {
    DrawSpeedCues();
  }
}

// The caret sits one tape step from the middle for each 10 knots of difference: 30 knots above the
// current speed puts it three steps up. The difference is taken from kias even when the scale
// shows true or ground speed. The clamp keeps a far-off speed at the end of the window.
void HudClass::DrawSpeedCaret(float speed) {
  if (frame_.masterMode == FireControlComputer::Dogfight) return;
  const HudWindow& w = windows[kAirspeedWindow];
  const float mid = w.y + w.height / 2.0f;
  const float step = w.height / 10.0f;
  const float xR = w.x + w.width;
  const float y = std::clamp((speed - frame_.flight.kias) * 0.1f * step + mid, w.y, w.y + w.height - w.width / 4.0f);
  display->Line(xR, y, xR + w.width / 2.0f, y + w.width / 8.0f);
  display->Line(xR, y, xR + w.width / 2.0f, y - w.width / 8.0f);
}

void HudClass::DrawSpeedCues() {
  const ICPClass* icp = avionicshook::UpFrontControls();
  const AirframeClass* af = ownship->theAirframe.get();
  // Without up-front controls the mode is 0, so case 2 can use icp without its own null test.
  const int mode = icp != nullptr ? icp->speedCueMode : 0;
  switch (mode) {
    case 0: DrawSpeedCaret(requiredSpeed); break;
    case 1:
      if (af != nullptr) DrawSpeedCaret(airframeavionics::ReferenceSpeed(*af, 2));
      break;
    case 3:
      if (af != nullptr) DrawSpeedCaret(airframeavionics::ReferenceSpeed(*af, 1));
      break;
    case 2: {
      if (af == nullptr) break;
      const HudFlightData& f = frame_.flight;
      const float dx = icp->landingX - f.x, dy = icp->landingY - f.y;
      const float d = std::sqrt(dx * dx + dy * dy) * kFeetToNm;
      // The floor of 100 keeps the divisor below at 1 or more, so a small or zero weight figure
      // cannot blow up the distance.
      const float w = std::max(airframeavionics::WeightFigure(*af), 100.0f);
      const float alt = -f.z;
      // The switch-over distance in nautical miles grows with altitude and shrinks with weight. At
      // 20,000 ft with a figure of 200 it is (5000 + 16000) / 1000 / 2 = 10.5. Inside it only the
      // speed caret is drawn, with no altitude caret.
      if (d < (5000.0f + 0.8f * alt) / 1000.0f / (w / 100.0f)) {
        DrawSpeedCaret(airframeavionics::ReferenceSpeed(*af, 2));
        break;
      }
      const float reference = airframeavionics::ReferenceAltitude(*af);
      DrawAltitudeCaret(reference);
      const bool climbing = f.zDot < 0.0f;
      // Any of three cases counts as on profile: nearly level within 200 ft of the reference,
      // climbing within 1,000 ft of it, or above it. With a reference of 30,000 ft, an aircraft at
      // 29,300 qualifies while climbing but not in level flight, and then gets reference speed 0.
      // z points down, so a negative zDot is a climb.
      const bool onProfile = (std::fabs(alt - reference) < 200.0f && std::fabs(f.zDot) < 50.0f) ||
                             (std::fabs(alt - reference) < 1000.0f && climbing) || reference < alt;
      DrawSpeedCaret(airframeavionics::ReferenceSpeed(*af, onProfile ? 2 : 0));
      break;
    }
    default: break;
  }
}

// The altitude scale.

void HudClass::DrawAltitudeCaret(float altitude) {
  // The caret needs a current waypoint even though the altitude comes in as an argument.
  if (frame_.masterMode == FireControlComputer::Dogfight || ownship->curWaypoint == nullptr) return;
  const HudWindow& w = windows[kAltitudeWindow];
  const float mid = w.y + w.height / 2.0f;
  const float step = w.height / 10.0f;
  // z is negative above sea level, so adding it subtracts the aircraft's own altitude. A target
  // 400 ft higher gives 4 * 0.75 = 3 steps above the middle, and the clamp holds larger
  // differences inside the window.
  const float y = std::clamp((altitude + frame_.flight.z) * 0.01f * step * 0.75f + mid, w.y,
                             w.y + w.height - w.width / 4.0f);
  const float xb = (w.x - w.width / 2.0f) * 0.95f;
  display->Line(xb + w.width / 2.0f, y, xb, y + w.width / 8.0f);
  display->Line(xb + w.width / 2.0f, y, xb, y - w.width / 8.0f);
}

void HudClass::DrawAlowText() {
  const int mode = frame_.masterMode;
  if (mode == FireControlComputer::Dogfight || mode == FireControlComputer::MissileOverride) return;
  const HudWindow& w = windows[25];
  display->TextMiddleRight(w.x + w.width - 7.0f * display->CharWidth("0"), w.y, "AL");
  const AirframeClass* af = ownship->theAirframe.get();
  // The "AL" letters appear for any airframe, while the setting itself needs a display kind other
  // than 0.
  if (af != nullptr && airframeavionics::LowAltitudeDisplayKind(*af) != 0) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f", std::clamp(ownship->caraAlow, -99999.0f, 999999.0f));
    display->TextMiddleRight(w.x + w.width, w.y, text);
  }
}

void HudClass::DrawRadarAltBox(bool radarValid) {
  const int mode = frame_.masterMode;
  if (mode == FireControlComputer::Dogfight || mode == FireControlComputer::MissileOverride) return;
  const HudWindow& w = windows[26];
  const bool automatic = radarValid && altSwitch == kAltAuto;
  // The letters end seven or eight character widths left of the window's right edge, which leaves
  // room for the number that DrawRadarAltitude right-aligns in the same window.
  const float chars = automatic ? 7.0f : 8.0f;
  display->TextMiddleRight(w.x + w.width - chars * display->CharWidth("0"), w.y, automatic ? "AR" : "R");
  const SimFaults* faults = ownship->mFaults.get();
  const bool failed = faults != nullptr && faults->GetFault(SimFaults::ralt) != 0;
  // A failed altimeter makes this field flash, as it is drawn only in the on half of the slow
  // blink. The digits are a separate call and do not appear then.
  if (!(failed && !frame_.slowBlink)) display->TextMiddleRight(w.x + w.width, w.y, "      ", 1);
}

void HudClass::DrawRadarAltitude(float agl, bool radarValid) {
  const int mode = frame_.masterMode;
  if (mode == FireControlComputer::Dogfight || mode == FireControlComputer::MissileOverride ||
      ownship->rfSwitch == AircraftClass::kRFSilent) {
    return;
  }
  const AirframeClass* af = ownship->theAirframe.get();
  const int kind = af != nullptr ? airframeavionics::LowAltitudeDisplayKind(*af) : 0;
  // Below the low-altitude setting in flight, the text vanishes in the off half of the blink,
  // which makes it flash. Display kinds 0 and 1 are left steady, as is a reading that is not
  // valid.
  const bool blinkOff = agl < ownship->caraAlow && radarValid && !frame_.flight.onGround && kind != 0 && kind != 1 &&
                        !frame_.slowBlink;
  if (!blinkOff) DrawAlowText();
  if (!radarValid) return;
  // altDiff is the height negated, so 5 is subtracted to round to the nearest ten: -1236 becomes
  // -1241, then -1240, and FormatAltitude drops the sign. DrawAltitudeScale must have set altDiff
  // earlier in the same pass.
  const int n = (Truncate(altDiff, 999999) - 5) / 10 * 10;
  FormatAltitude(radarAltBuf, sizeof radarAltBuf, n);
  const HudWindow& w = windows[26];
  display->TextMiddleRight(w.x + w.width, w.y, radarAltBuf);
}

void HudClass::DrawLowAltitude(float agl, bool radarValid) {
  const HudFlightData& f = frame_.flight;
  if (!frame_.realistic) {
    // The simple form has no lasting text: the warning shows only with the gear up, below the
    // setting and in the on half of the blink. The sound is requested on each call in that half,
    // not once per descent.
    if (agl < ownship->caraAlow && frame_.slowBlink && f.gearPos < 0.5f) {
      char text[24];
      std::snprintf(text, sizeof text, "AL %.0f", std::clamp(agl, -99999.0f, 999999.0f));
      DrawWindowString(25, text);
      const AirframeClass* af = ownship->theAirframe.get();
      if (af != nullptr && airframeavionics::LowAltitudeSound(*af) >= 0) {
        PlaySfx(airframeavionics::LowAltitudeSound(*af), 0, 0.0f, 1.0f, 0.0f);
      }
    }
    return;
  }
  const AirframeClass* af = ownship->theAirframe.get();
  if (af == nullptr || !airframeavionics::HasRadarAltimeter(*af)) return;
  // When the main scale reads barometric altitude, the radar height needs its own box. Otherwise
  // the scale can carry the radar height and only the low-altitude setting is drawn.
  if (altSwitch == kAltBaro || (altSwitch == kAltAuto && agl >= kLowAltitude)) {
    DrawRadarAltBox(radarValid);
    DrawRadarAltitude(agl, radarValid);
    return;
  }
  const bool blinkOff = agl < ownship->caraAlow && radarValid && !f.onGround && !frame_.slowBlink;
  if (!blinkOff) DrawAlowText();
}

void HudClass::DrawAltitudeScale() {
  const HudWindow& w = windows[kAltitudeWindow];
  const HudFlightData& f = frame_.flight;
  const bool realistic = frame_.realistic;
  const SimFaults* faults = ownship->mFaults.get();
  // This member is written before DrawLowAltitude because DrawRadarAltitude reads it from there. z
  // points down, so the value is negative above the ground and agl is its opposite.
  altDiff = faults != nullptr && faults->GetFault(SimFaults::ralt) != 0 ? kFailedAltDiff
                                                                         : f.z - simhook::GroundLevel(f.x, f.y);
  const float agl = -altDiff;
  const bool radarValid = RadarAltitudeValid(agl);
  DrawLowAltitude(agl, radarValid);
  // The source of the value.
  const bool climbing = f.zDot < 0.0f;
  // In automatic the change of source depends on direction: at 1,300 ft a climbing aircraft still
  // uses radar height while a descending one uses barometric. This keeps the source from changing
  // back at once after a take-off through 1,200 ft.
  const bool baro = altSwitch == kAltBaro ||
                    (altSwitch == kAltAuto && agl >= kLowAltitude && !(climbing && agl < kClimbingLowAltitude));
  // Choosing radar is not enough: in realistic mode the reading must also be valid, or the value
  // falls back to -z. The simple modes ask only for a level other than 0.
  bool radarSource = !baro && (realistic ? radarValid : frame_.level != 0);
  int altitude = Truncate(radarSource ? agl : -f.z);
  if (radarSource) DrawWindowString(6, "R");
  // Rounds to the nearest ten: 1,234 shows as 1,230 and 1,235 as 1,240. The tape below is placed
  // from the rounded number too.
  if (realistic) altitude = (altitude + 5) / 10 * 10;
  char readout[16];
  FormatAltitude(readout, sizeof readout, altitude);
  const float mid = w.y + w.height / 2.0f;
  const float readoutY = mid + display->TextHeight() / 2.0f;
  const bool readoutShown = realistic || scalesSwitch != kScalesVAH;
  const bool tape = (scalesSwitch == kScalesVVVAH || scalesSwitch == kScalesVAH) &&
                    frame_.masterMode != FireControlComputer::Dogfight;
  if (!tape || readoutShown) {
    float x = w.x + 0.2f * w.width + display->CharWidth(readout) / 2.0f;
    // The text is aligned by its left edge, so a long number is pulled left until its right edge
    // is within 0.99.
    x = std::min(x, 0.99f - display->TextWidth(readout));
    display->TextTopLeft(x, readoutY, readout, 4);
  }
  if (!tape) return;
  const float major = realistic ? 0.03f : 0.075f;
  const float minor = (realistic ? 0.55f : 0.5f) * major;
  // This tests the displayed value, not agl, so with no radar source it looks at barometric
  // altitude. It picks the bar scale in automatic, and the finer 20 ft tape at other switch
  // positions.
  const bool low = static_cast<float>(altitude) < kLowAltitude ||
                   (static_cast<float>(altitude) < kClimbingLowAltitude && climbing) || f.onGround;
  float vvX = 0.95f * w.x - 2.0f * major;
  if (altSwitch == kAltAuto && low) {
    DrawRadarAltBarScale(static_cast<float>(altitude), major, minor);
    vvX = w.x - 2.0f * major;
  } else {
    DrawAltitudeTape(altitude, low, major, minor, readoutY, readoutShown);
  }
  if (frame_.masterMode == FireControlComputer::Nav && scalesSwitch == kScalesVVVAH) {
    DrawVerticalVelocityScale(vvX, major, minor);
  }
}

void HudClass::DrawRadarAltBarScale(float altitude, float major, float minor) {
  const HudWindow& w = windows[kAltitudeWindow];
  const float s = 0.75f * (w.height / 10.0f);
  // The scale has two slopes: 50 ft per step up to 1,000 ft, then 250 ft per step. So 500 ft is at
  // step 10, 1,000 at step 20, 1,250 at step 21 and 1,500 at step 22, the last tick. Bar and
  // low-altitude mark both use it and must agree with the tick labels below.
  auto height = [s](float h) { return h < 1000.0f ? s * h / 1000.0f * 20.0f : s * ((h - 1000.0f) / 500.0f * 2.0f + 20.0f); };
  display->Line(w.x, w.y, w.x + major, w.y);
  for (int count = 1; count <= 22; ++count) {
    const float y = w.y + static_cast<float>(count) * s;
    const float length = count % 2 == 1 ? minor : major;
    display->Line(w.x, y, w.x + length, y);
    char label[16] = {};
    // Labels are in hundreds of feet: step 4 is 200 ft and reads "2", step 20 reads "10". Step 22
    // lies past the change of slope, so its "15" is written separately.
    if (count % 4 == 0 && count <= 20) std::snprintf(label, sizeof label, "%d", count / 2);
    if (count == 22) std::snprintf(label, sizeof label, "15");
    if (label[0] != '\0') display->TextMiddleLeft(w.x + length + minor / 2.0f, y, label);
  }
  const float x = 0.95f * w.x;
  // A height below zero is drawn as an empty bar at the foot of the scale.
  const float top = w.y + height(std::max(altitude, 0.0f));
  display->Line(x - minor, w.y, x - minor, top);
  display->Line(x, w.y, x - minor, w.y);
  display->Line(x, top, x - minor, top);
  const float alow = w.y + height(std::max(ownship->caraAlow, 0.0f));
  display->Line(x - major, alow, x - minor, alow);
  display->Line(x - major, alow - minor, x - major, alow + minor);
}

void HudClass::DrawAltitudeTape(int altitude, bool low, float major, float minor, float readoutY, bool hideNearReadout) {
  const HudWindow& w = windows[kAltitudeWindow];
  const bool realistic = frame_.realistic;
  const float mid = w.y + w.height / 2.0f;
  const float step = w.height / 10.0f;
  const int tick = low ? 20 : 100;
  const int labelEvery = low ? 100 : 500;
  // Starts one label interval below the altitude, cut to a whole tick. At 12,340 with 100 ft ticks
  // that is 11,840, then 11,800, and y begins 5.4 steps below the middle. The remainder keeps the
  // sign of a negative number, so the start is still a multiple of the tick: 50 ft on the low tape
  // gives -40.
  int value = (altitude - labelEvery) - (altitude - labelEvery) % tick;
  float y = mid - static_cast<float>(altitude - value) / static_cast<float>(tick) * step;
  for (int i = 0; i < 11; ++i, value += tick, y += step) {
    const bool labelled = value % labelEvery == 0;
    const float offset = y - readoutY;
    const bool nearReadout = hideNearReadout && offset >= -3.0f * step && offset <= step;
    // As on the airspeed tape, the simple modes leave out ticks below zero and behind the readout,
    // while realistic mode leaves out only their labels.
    if (!realistic && (value < 0 || nearReadout)) continue;
    const float length = labelled ? major : minor;
    display->Line(w.x, y, w.x + length, y);
    if (labelled && value >= 0 && !nearReadout) {
      char label[16];
      if (low) {
        std::snprintf(label, sizeof label, "%d%02d", value / 100, value % 100);
      } else {
        // The high tape prints thousands and hundreds, so 12,500 reads "12,5" and 500 reads
        // "00,5". The low tape prints whole feet.
        std::snprintf(label, sizeof label, "%02d,%d", value / 1000, value % 1000 / 100);
      }
      display->TextMiddleLeft(w.x + length + minor / 2.0f, y + 0.01f, label);
    }
  }
  const float x0 = 0.95f * w.x;
  display->Line(x0, mid, realistic ? x0 - w.width / 2.0f : x0 - major, mid);
}

void HudClass::DrawVerticalVelocityScale(float x, float major, float minor) {
  const HudWindow& w = windows[kAltitudeWindow];
  const float mid = w.y + w.height / 2.0f;
  const float f = w.height / 9.0f;
  for (int count = 0; count < 14; ++count) {
    // The ticks start six spaces below the middle, which puts the seventh, count 6, at zero
    // vertical speed.
    const float y = mid - 6.0f * f + static_cast<float>(count) * f;
    display->Line(x, y, x + (count % 2 == 1 ? major : minor), y);
  }
  // One space is 500 ft per minute. A zDot of -25 ft per second is a climb of 1,500 ft per minute
  // and moves the pointer up three spaces; beyond 3,000 either way it stays at the limit.
  const float y = mid + std::clamp(-frame_.flight.zDot * 60.0f / 500.0f * f, -6.0f * f, 6.0f * f);
  display->Line(x, y, x - minor, y + minor);
  display->Line(x, y, x - minor, y - minor);
  display->Line(x - minor, y + minor, x - minor, y - minor);
}

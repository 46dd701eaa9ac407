// HudClass: the attitude symbols — the gun cross at the boresight with the radar's air-combat cues
// and "NO RAD", the pitch ladder centred on the flight path marker, the level-0 horizon line, the
// flight path marker and the angle-of-attack bracket.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/ConfigVars.h"
#include "graphics/render/Display2D.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/FireControlComputer.h"
#include "sim/avionics/Hud.h"
#include "sim/avionics/HudMath.h"
#include "sim/core/base/SimSensor.h"

namespace {

using hudmath::kDegToRad;
using hudmath::kRadToDeg;

constexpr float kCueDepression = 0.05235987f;  // 3 degrees
constexpr float kCueSlewRange = 1.0471975f;    // 60 degrees
// Largest sideways offset, in HUD units, at which the realistic marker is drawn; beyond it the
// marker stays at the limit and gains a cross.
constexpr float kRealisticMarkerLimit = 0.9155f;
// Bit of frame_.ins that must be set before the realistic marker is drawn while g_bINS is on.
constexpr uint32_t kInsMarker = 0x200;
constexpr int kLadderWindow = 44;
// Rungs are 5 degrees apart, so 30 of them cover 145 degrees, starting 20 degrees below the
// multiple of 5 nearest the flight path on the side of zero.
constexpr int kRungs = 30;

}  // namespace

// The boresight symbols.

void HudClass::DrawBoresight() {
  const float bx = BoresightX(), by = BoresightY();
  display->Line(bx + 0.025f, by, bx + 0.05f, by);
  display->Line(bx - 0.025f, by, bx - 0.05f, by);
  display->Line(bx, by + 0.025f, bx, by + 0.05f);
  display->Line(bx, by - 0.025f, bx, by - 0.05f);
  const SimSensor* radar = ownship->FindSensor(SimSensor::kRadar);
  // A missing radar gives no text; only a radar that exists and is not emitting does.
  if (radar != nullptr && !radar->IsEmitting()) {
    display->TextTopCentre(bx, by + (frame_.realistic ? 0.15f : 0.075f), "NO RAD");
  }
  // Either flag brings up the cue, and the slew flag alone decides whether it gets the dashed arms
  // and the moving circle.
  const bool acm = (cueFlags & (kCueBoresight | kCueSlew)) != 0;
  const float cy = by - RadToHudUnits(kCueDepression);
  if (acm) DrawRadarCue(bx, cy, (cueFlags & kCueSlew) != 0);
  if ((cueFlags & kCueVerticalScan) != 0) {
    // The scan line hangs from the depressed cue when one is drawn, otherwise from the gun cross.
    // Its 0.15 offset keeps it clear of the symbol above.
    const float y0 = acm ? cy : by;
    display->Line(bx, y0 - 0.15f, bx, y0 - 2.0f);
  }
}

void HudClass::DrawRadarCue(float bx, float cy, bool slew) {
  if (frame_.realistic) {
    display->Line(bx + 0.02f, cy, bx + 0.1f, cy);
    display->Line(bx - 0.02f, cy, bx - 0.1f, cy);
    if (slew) {
      // Three dashes of about 0.033 with gaps of 0.02 fill the same 0.02 to 0.16 span as the solid
      // arms used without slew.
      static constexpr float kDashes[3][2] = {{0.02f, 0.0533f}, {0.0733f, 0.1066f}, {0.1266f, 0.16f}};
      for (const auto& dash : kDashes) {
        display->Line(bx, cy + dash[0], bx, cy + dash[1]);
        display->Line(bx, cy - dash[0], bx, cy - dash[1]);
      }
    } else {
      display->Line(bx, cy + 0.02f, bx, cy + 0.16f);
      display->Line(bx, cy - 0.02f, bx, cy - 0.16f);
    }
  } else {
    display->Line(bx + 0.05f, cy, bx + 0.1f, cy);
    display->Line(bx - 0.05f, cy, bx - 0.1f, cy);
    display->Line(bx, cy + 0.05f, bx, cy + 0.15f);
    display->Line(bx, cy - 0.05f, bx, cy - 0.15f);
  }
  display->Point(bx, cy);
  // Slew angles are scaled so that 60 degrees reaches 0.1 sideways or 0.15 vertically; an azimuth
  // of 30 degrees puts the circle 0.05 to the right. Nothing is clamped here, so larger angles go
  // further out.
  if (slew) display->Circle(bx + cueAz / kCueSlewRange * 0.1f, cy + cueEl / kCueSlewRange * 0.15f, 0.025f);
}

// The ladder.

void HudClass::DrawPitchLadder() {
  // Returning before SaveTransform keeps the save and restore paired.
  if (frame_.realistic && (InsOffOrAttitudeInvalid() || StandbyManual())) return;
  const HudFlightData& f = frame_.flight;
  const float w = windows[kLadderWindow].width;
  Display2D::Transform saved;
  display->SaveTransform(&saved);
  // The origin goes to the boresight, then to the flight path marker, and only then is rotated, so
  // the rungs roll about the marker. Rotating first would swing the marker offset round with the
  // roll.
  display->AdjustOriginInViewport(BoresightX(), BoresightY());
  display->AdjustOriginInViewport(fpmX, -fpmY);
  display->AdjustRotationAboutOrigin(-f.roll);
  // Flight path angle in tenths of a degree. For 12.34 degrees, g is 123.4, n is 123, m is 23 and
  // off is -10. Rung i = 4 is then the 10 degree rung, at -22.34 + 20 = -2.34 degrees from the
  // marker. Truncation and % both go toward zero, so m takes the sign of n and climbs and dives
  // mirror each other.
  const float g = f.gamma * 572.9578f;
  const int n = hudmath::Truncate(g);
  const float fr = g - static_cast<float>(n);
  const int m = n % 50;
  const float wp = frame_.realistic ? w - 0.15f : w;
  const float x[6] = {0.25f * wp, 0.35f * wp, 0.45f * wp, 0.55f * wp, 0.65f * wp, 0.75f * wp};
  const int off = (n - m) / 10 - 20;
  // With the option on, the fraction of a tenth is kept and the ladder moves smoothly; without it
  // the ladder moves in steps of 0.1 degree.
  const float p = g_bNewPitchLadder ? static_cast<float>(m) + fr : static_cast<float>(m);
  const float y0 = -((p * 0.1f + 20.0f) * unitsPerDegree);
  const float step = 5.0f * unitsPerDegree;
  // With the gear more than half down, a dashed line without a label marks -2.5 degrees. The
  // limits on off keep it to flight paths where that angle lies within the ladder's span.
  if (f.gearPos > 0.5f && off > -52 && off < -2) {
    const float y = y0 - (static_cast<float>(off) + 2.5f) * unitsPerDegree;
    for (const float side : {1.0f, -1.0f}) {
      for (int dash = 0; dash < 6; dash += 2) display->Line(side * x[dash], y, side * x[dash + 1], y);
    }
  }
  for (int i = 0; i < kRungs; ++i) {
    const int pitch = off + 5 * i;
    // Skipped rungs still use up their index, because i also sets the height. At -87 degrees off
    // is -105, so the first three rungs are dropped and -90 is drawn at i = 3.
    if (pitch < -90 || pitch > 90) continue;
    DrawLadderRung(pitch, y0 + static_cast<float>(i) * step, w, x);
  }
  display->RestoreTransform(&saved);
}

// Draws both halves of one rung in the rotated frame set up by DrawPitchLadder. The x table holds
// dash ends in pairs, 0-1, 2-3 and 4-5; a solid rung runs from x[0] to x[5]. The width wp must be
// worked out as in the caller, or the labels drift from the rung ends.
void HudClass::DrawLadderRung(int pitch, float y, float w, const float x[6]) {
  const float wp = frame_.realistic ? w - 0.15f : w;
  for (const float side : {1.0f, -1.0f}) {
    if (pitch == 0) {
      display->Line(side * x[0], y, side * 2.0f * wp, y);
      continue;
    }
    if (pitch > 0) {
      display->Line(side * x[0], y, side * x[5], y);
      // The end ticks point to the horizon: down on climb rungs, up on dive rungs. In realistic
      // mode the label drops its sign, so the ticks and dashes tell the two apart.
      display->Line(side * x[5], y, side * x[5], y - 0.1f * w);
    } else {
      for (int dash = 0; dash < 6; dash += 2) display->Line(side * x[dash], y, side * x[dash + 1], y);
      display->Line(side * x[5], y, side * x[5], y + 0.1f * w);
    }
    char label[16];
    std::snprintf(label, sizeof label, "%d", frame_.realistic ? std::abs(pitch) : pitch);
    display->TextMiddleCentre(side * wp, y, label);
  }
}

void HudClass::DrawHorizonLine() {
  const HudFlightData& f = frame_.flight;
  const float w = windows[kLadderWindow].width;
  Display2D::Transform saved;
  display->SaveTransform(&saved);
  MoveToFlightPathMarker();
  const float y = -f.gamma * kRadToDeg * unitsPerDegree;
  display->Line(0.25f * w, y, 2.0f * w, y);
  display->Line(-0.25f * w, y, -2.0f * w, y);
  display->RestoreTransform(&saved);
}

// The flight path marker.

void HudClass::DrawFlightPathMarker() {
  if (frame_.realistic && StandbyManual()) return;
  float x = fpmX;
  const float y = BoresightY() - fpmY;
  if (frame_.realistic) {
    const float limited = std::clamp(x, -kRealisticMarkerLimit, kRealisticMarkerLimit);
    // The cross is drawn only when the limit has moved the marker, and does not depend on the INS
    // test below.
    if (limited != x) {
      x = limited;
      display->Line(x + 0.039f, y + 0.039f, x - 0.039f, y - 0.039f);
      display->Line(x - 0.039f, y + 0.039f, x + 0.039f, y - 0.039f);
    }
    if (!(g_bINS && (frame_.ins & kInsMarker) == 0)) {
      display->Circle(x, y, 0.029f);
      display->Line(x + 0.029f, y, x + 0.099f, y);
      display->Line(x - 0.029f, y, x - 0.099f, y);
      display->Line(x, y + 0.029f, x, y + 0.074f);
    }
  } else {
    const float points[8][2] = {{0.0075f, 0.015f},   {0.015f, 0.0075f},   {0.015f, -0.0075f}, {0.0075f, -0.015f},
                                {-0.0075f, -0.015f}, {-0.015f, -0.0075f}, {-0.015f, 0.0075f}, {-0.0075f, 0.015f}};
    // The index wraps from 7 to 0, which closes the eight-sided outline.
    for (int i = 0; i < 8; ++i) {
      const int j = (i + 1) % 8;
      display->Line(x + points[i][0], y + points[i][1], x + points[j][0], y + points[j][1]);
    }
    display->Line(x + 0.015f, y, x + 0.05f, y);
    display->Line(x - 0.015f, y, x - 0.05f, y);
    display->Line(x, y + 0.015f, x, y + 0.05f);
  }
  // Using the limited x keeps the bracket beside the marker as drawn.
  if (frame_.flight.gearPos > 0.5f) DrawAoaBracket(x, y);
}

void HudClass::DrawAoaBracket(float x, float y) {
  const HudFlightData& f = frame_.flight;
  const float alpha = f.alphaDegrees;
  // The bracket is 2 degrees tall and moves half a degree per degree of alpha. It is centred on
  // the marker at 13; at 11 its top meets the marker, at 15 its bottom does. The clamp holds the
  // shift to 4.5 degrees either way.
  float m = std::clamp(alpha - 13.0f, -9.0f, 9.0f) / 2.0f;
  // On the ground the shift fades out between alpha 4 and 2: at 3, -4.5 becomes -2.25. At or below
  // 2, or with vt no more than 3, the bracket stays centred.
  if (f.onGround && alpha < 4.0f) m = alpha > 2.0f && f.vt > 3.0f ? m * (alpha - 2.0f) / 2.0f : 0.0f;
  const float top = y + RadToHudUnits((m + 1.0f) * kDegToRad);
  const float bottom = y + RadToHudUnits((m - 1.0f) * kDegToRad);
  const float xb = x - 0.16f;
  display->Line(xb, top, xb, bottom);
  display->Line(xb, top, x - 0.13f, top);
  display->Line(xb, bottom, x - 0.13f, bottom);
}

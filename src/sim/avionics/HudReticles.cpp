// HudClass: the manual bombing reticle (primary and standby forms with the depression readout),
// its steps by the reticle keys, and the reconnaissance camera's reticle.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "graphics/render/Display2D.h"
#include "sim/avionics/FireControlComputer.h"
#include "sim/avionics/Hud.h"
#include "sim/avionics/HudMath.h"

namespace {

using hudmath::kDegToRad;

// Distances are in HUD units, in which -1 to 1 spans the viewport, so kOuterRadius is 18 percent
// of the viewport's width.
constexpr float kOuterRadius = 0.36f, kInnerRadius = 0.2f, kTickEnd = 0.4f, kCross = 0.02f;
constexpr float kReticleStep = 0.1f, kLowestReticle = -0.55f;
constexpr int kDeepestDepression = -12;
constexpr float kMilsPerStep = 11.666667f;
constexpr float kReconRadius = 0.1f, kReconTick = 0.15f;
// The standby reticle's dot angles (degrees): the outer ring, and the inner ring's.
constexpr float kOuterDots[] = {1, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80, 85, 90};
constexpr float kInnerDots[] = {-30, -25, -20, -15, -10, -5, 5, 10, 15, 20, 25, 30, 1, 0};
// The primary reticle's four arcs (degrees).
constexpr float kArcs[4][2] = {{330, 30}, {60, 120}, {150, 210}, {240, 300}};

}  // namespace

// delta counts steps of 0.1: SetManReticle(-3, false) puts the reticle at -0.3, while a relative
// call adds to the present position. From -0.5 a relative step of -1 gives -0.6, which the clamp
// holds at -0.55. The upper limit is the boresight, which must not lie below kLowestReticle,
// because std::clamp needs ordered bounds.
void HudClass::SetManReticle(float delta, bool relative) {
  manReticleY = std::clamp(delta * kReticleStep + (relative ? manReticleY : 0.0f), kLowestReticle, BoresightY());
}

// A negative direction lowers the reticle; zero counts as up. The position and the depression
// count have separate limits, so either can stop while the other still moves.
void HudClass::StepManReticle(int direction) {
  if (direction < 0) {
    SetManReticle(-1.0f, true);
    if (manReticleDepression > kDeepestDepression) --manReticleDepression;
  } else {
    SetManReticle(1.0f, true);
    if (manReticleDepression < 0) ++manReticleDepression;
  }
}

// Each step down is worth 11.67 mils and the branches pad to three digits: 0 gives "000", -1 gives
// "012", -6 gives "070" and -12 gives "140".
void HudClass::FormatDepression(char* out, int size, int depression) {
  const float mils = static_cast<float>(-depression) * kMilsPerStep;
  const auto n = static_cast<size_t>(size);
  if (mils < 10.0f) {
    std::snprintf(out, n, "00%1.0f", mils);
  } else if (mils < 100.0f) {
    std::snprintf(out, n, "0%2.0f", mils);
  } else {
    std::snprintf(out, n, "%3.0f", mils);
  }
}

void HudClass::DrawManualReticle() {
  headingScalePos = 0;
  // cy is kept so that the last line can undo exactly this shift. Everything between, the
  // depression text included, is drawn around the reticle's centre and moves with it. With
  // reticleSwitch in neither position only the text appears.
  const float cy = manReticleY;
  display->AdjustOriginInViewport(0.0f, cy);
  if (reticleSwitch == kReticlePrimary) {
    display->Circle(0.0f, 0.0f, kOuterRadius);
    for (const auto& arc : kArcs) display->Arc(0.0f, 0.0f, kInnerRadius, arc[0] * kDegToRad, arc[1] * kDegToRad);
    display->Point(0.0f, 0.0f);
  } else if (reticleSwitch == kReticleStandby) {
    display->Point(0.0f, kOuterRadius);
    display->Point(0.0f, -kOuterRadius);
    display->Point(kOuterRadius, 0.0f);
    display->Point(-kOuterRadius, 0.0f);
    for (const float degrees : kOuterDots) {
      // kOuterDots covers one quadrant and the sign changes mirror it into the other three. Zero
      // degrees is not in the list, so the four points above supply the dots on the axes.
      const float c = kOuterRadius * std::cos(degrees * kDegToRad), s = kOuterRadius * std::sin(degrees * kDegToRad);
      display->Point(c, s);
      display->Point(-c, s);
      display->Point(c, -s);
      display->Point(-c, -s);
    }
    for (const float degrees : kInnerDots) {
      // Each angle is repeated at quarter turns: 30 degrees also gives 120, 210 and 300. The list
      // from -30 to 30 so fills the same four arcs that kArcs draws for the primary form.
      const float c = kInnerRadius * std::cos(degrees * kDegToRad), s = kInnerRadius * std::sin(degrees * kDegToRad);
      display->Point(c, s);
      display->Point(-c, -s);
      display->Point(-s, c);
      display->Point(s, -c);
    }
    display->Line(-kCross, 0.0f, kCross, 0.0f);
    display->Line(0.0f, -kCross, 0.0f, kCross);
    display->Line(0.0f, kOuterRadius, 0.0f, kTickEnd);
    display->Line(0.0f, -kOuterRadius, 0.0f, -kTickEnd);
    display->Line(kOuterRadius, 0.0f, kTickEnd, 0.0f);
    display->Line(-kOuterRadius, 0.0f, -kTickEnd, 0.0f);
  }
  char text[16];
  FormatDepression(text, sizeof text, manReticleDepression);
  display->TextTopLeft(-0.7f, -0.05f, text);
  display->AdjustOriginInViewport(0.0f, -cy);
}

void HudClass::DrawReconCamera() {
  // The configured offset is in degrees and moves the reticle up from the boresight when positive.
  const float cx = BoresightX(), cy = BoresightY() + RadToHudUnits(g_fReconCameraOffset * kDegToRad);
  display->AdjustOriginInViewport(cx, cy);
  display->Circle(0.0f, 0.0f, kReconRadius);
  display->Point(0.0f, 0.0f);
  display->Line(0.0f, kReconRadius, 0.0f, kReconTick);
  display->Line(0.0f, -kReconRadius, 0.0f, -kReconTick);
  display->Line(kReconRadius, 0.0f, kReconTick, 0.0f);
  display->Line(-kReconRadius, 0.0f, -kReconTick, 0.0f);
  display->AdjustOriginInViewport(-cx, -cy);
  // The camera's view: the reticle's centre and radius in screen pixels.
  reconReticleX = (cx + 1.0f) / 2.0f * screenWidth;
  // HUD y grows upward and screen y downward, hence the 1 - cy: a centre at 0 lands at half the
  // height and one at 1 on the top row.
  reconReticleY = (1.0f - cy) / 2.0f * screenHeight;
  // The radius is scaled by the width alone: on a screen 800 pixels wide it is 0.05 * 800 = 40
  // pixels.
  reconReticleRadius = kReconRadius / 2.0f * screenWidth;
  if (frame_.realistic && waypointValid != 0) DrawSteerpointTexts(true);
}

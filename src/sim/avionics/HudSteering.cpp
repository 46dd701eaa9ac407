// HudClass: the release steering of CCRP, dive toss and the laser mode (the azimuth steering line,
// the solution cue, the loft's pull-up circle, the loft ranges on the launch-zone scale and the
// bottom data), and the LADD page.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/PlayerOptions.h"
#include "graphics/render/Display2D.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/FireControlComputer.h"
#include "sim/avionics/Hud.h"
#include "sim/avionics/HudMath.h"

namespace {

using hudmath::kFeetToNm;

constexpr float kSteeringScale = 0.3490658f;  // 20 degrees to the HUD's edge
// Half the width of the solution cue in HUD units.
constexpr float kCueHalf = 0.05f;
constexpr float kLoftCueTime = 10.0f, kDiveCueTime = 60.0f;
constexpr float kPullUpRadiusPixels = 60.0f;
constexpr float kPullUpDepression = -0.05235988f;  // 3 degrees
constexpr float kLoftScaleFeet = 60762.109f;
constexpr int kRangeWindow = 10, kLoftWindow = 12, kTimeWindow = 13, kSteeringWindow = 14;

}  // namespace

float HudClass::SteeringLineX() const {
  return std::clamp(fcc->steeringError / kSteeringScale + BoresightX(), -1.0f, 1.0f);
}

float HudClass::SlantRangeToTarget() const {
  if (ownship == nullptr) return 0.0f;
  const float dx = fcc->targetX - static_cast<float>(ownship->XPos());
  const float dy = fcc->targetY - static_cast<float>(ownship->YPos());
  const float dz = fcc->targetZ - static_cast<float>(ownship->ZPos());
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

void HudClass::FormatReleaseTime(char* out, int size, float seconds) {
  const int t = std::clamp(hudmath::Truncate(seconds), 0, 5999);
  std::snprintf(out, static_cast<size_t>(size), "%02d:%02d", t / 60, t % 60);
}

void HudClass::DrawSteering() {
  if (fcc == nullptr || !fcc->inRange) return;
  const float x = SteeringLineX();
  display->Line(x, 1.0f, x, -1.0f);
  const int phase = fcc->loftPhase;
  const float base = BoresightY() - kBottomMargin;
  if (phase >= 1 && phase <= 4) {
    const float span = phase >= 3 ? kDiveCueTime : kLoftCueTime;
    // The cue slides down the steering line as release nears. It waits at the top until the time
    // left is under the span, 10 seconds in phases 1 and 2 and 60 in phases 3 and 4, then reaches
    // base at zero. With 4 seconds of 10 left it is 0.4 of the way up from base.
    const float y = std::clamp(base + (1.0f - base) * std::min(fcc->timeToRelease / span, 1.0f), -1.0f, 1.0f);
    display->Line(x - kCueHalf, y, x + kCueHalf, y);
  }
  // The circle is steady in phase 2 and flashes in phase 3.
  if (phase == 2 || (phase == 3 && frame_.slowBlink)) {
    // Turns a fixed pixel radius into HUD units: on a screen 1,200 wide it is 120 / 1200 = 0.1.
    // Before the width is known the radius is zero, which avoids the division.
    const float radius = screenWidth > 0.0f ? kPullUpRadiusPixels * 2.0f / screenWidth : 0.0f;
    display->Circle(BoresightX(), BoresightY() + RadToHudUnits(kPullUpDepression), radius);
  }
  DrawLowCue(LowCueForm::kSteering, nullptr);
  char text[32];
  // A negative loftRange suppresses the whole range display. The distance here is along the
  // ground, unlike the slant range in the bottom data.
  if (fcc->loftRange >= 0.0f && ownship != nullptr) {
    const float distance = std::hypot(fcc->targetX - static_cast<float>(ownship->XPos()),
                                      fcc->targetY - static_cast<float>(ownship->YPos())) * kFeetToNm;
    std::snprintf(text, sizeof text, "%.0f", std::clamp(distance, 0.0f, 9999.0f));
    if (frame_.level > 0) {
      // The distance and both ranges are fractions of 10 nautical miles, since kLoftScaleFeet is
      // that length in feet. They must keep one unit to line up on the zone scale.
      DrawLaunchZone(distance / 10.0f, text, fcc->levelReleaseRange / kLoftScaleFeet, fcc->loftRange / kLoftScaleFeet,
                     0.0f, 0.0f, false, nullptr);
    } else {
      DrawWindowString(kLoftWindow, text);
    }
  }
  DrawSteeringData();
}

// The bottom data: slant range, time to release, steering and distance to the target.
void HudClass::DrawSteeringData() {
  char text[32];
  const bool realistic = frame_.realistic;
  if (frame_.level > 0) {
    if (realistic) {
      FormatBombRangeRealistic(text, sizeof text, SlantRangeToTarget());
      display->TextTopLeft(0.4f, -0.36f, text);
    } else {
      FormatBombRange(text, sizeof text, SlantRangeToTarget());
      DrawWindowString(kRangeWindow, text);
    }
  }
  // Time to release is shown at level 0 too; range and steering need a higher level.
  FormatReleaseTime(text, sizeof text, fcc->timeToRelease);
  if (realistic) {
    display->TextTopLeft(0.4f, -0.44f, text);
  } else {
    DrawWindowString(kTimeWindow, text);
  }
  if (frame_.level <= 0) return;
  // The steering is given in tens of degrees around the compass: an error of -30 degrees gives -3,
  // then 33. Errors under 10 degrees to either side both read 00.
  int tens = hudmath::Truncate(fcc->steeringError * hudmath::kRadToDeg / 10.0f, 99);
  if (tens < 0) tens += 36;
  const float nm = std::clamp(fcc->impactToTarget * kFeetToNm, 0.0f, 999.0f);
  if (realistic) {
    std::snprintf(text, sizeof text, "%02d %04.1f", tens, nm);
    display->TextTopLeft(0.4f, -0.52f, text);
  } else {
    std::snprintf(text, sizeof text, "%04.1f %02d", nm, tens);
    DrawWindowString(kSteeringWindow, text);
  }
}

void HudClass::DrawLADD() {
  headingScalePos = 0;
  DrawTargetBoxLegacy();
  DrawTargetMarker(1, fcc->targetAz, fcc->targetEl, fcc->targetRoll);
  // The target symbols above are drawn regardless; once the release time has run out, the line,
  // cue and data go.
  if (fcc->timeToRelease <= 0.0f) return;
  const float x = SteeringLineX();
  display->Line(x, 1.0f, x, -1.0f);
  DrawLowCue(LowCueForm::kSteering, nullptr);
  char text[32];
  if (frame_.realistic) {
    FormatBombRangeRealistic(text, sizeof text, SlantRangeToTarget());
  } else {
    FormatBombRange(text, sizeof text, SlantRangeToTarget());
  }
  DrawWindowString(kRangeWindow, text);
  FormatReleaseTime(text, sizeof text, fcc->timeToRelease);
  DrawWindowString(kTimeWindow, text);
  int tens = hudmath::Truncate(fcc->steeringError * hudmath::kRadToDeg / 10.0f, 99);
  if (tens < 0) tens += 36;
  std::snprintf(text, sizeof text, "%04.1f %02d", std::clamp(fcc->impactToTarget * kFeetToNm, 0.0f, 999.0f), tens);
  DrawWindowString(kSteeringWindow, text);
}

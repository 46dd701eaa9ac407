// HudClass: the air-to-ground page of the bomb, rocket and strafe sub modes and of the laser mode:
// the CCIP pipper with its bomb fall line and LOW cue, the CCRP and dive-toss target symbols, the
// rocket and strafe pippers with their range texts, and the laser's "L".
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/PlayerOptions.h"
#include "graphics/render/Display2D.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/FireControlComputer.h"
#include "sim/avionics/Hud.h"
#include "sim/avionics/HudMath.h"
#include "sim/sensors/LaserPod.h"
#include "sim/weapons/SMS.h"

namespace {

using hudmath::kFeetToNm;
using hudmath::kNmToFeet;

// Also the half length of the in-range bar on top of the pipper and of the bar that marks a
// limited CCIP pipper, so changing it resizes all three and moves the start of the fall line.
constexpr float kPipperRadius = 0.05f;
constexpr float kStrafeRange = 8000.0f, kRocketRange = 4000.0f;
constexpr float kRocketLimit = 0.9f;
constexpr int kRangeWindow = 10;
constexpr float kLowCueTime = 25.0f;
constexpr float kBracketHalf = 0.075f, kBracketTick = 0.025f;
constexpr float kLaserLetterX = -0.35f, kLaserLetterY = -0.12f;

}  // namespace

// Above one nautical mile the text is in miles, held to 100; at or below it, in hundreds of feet
// padded to three digits. So 4500 ft gives "F 045", and a negative range reads "F 000".
void HudClass::FormatBombRange(char* out, int size, float range) {
  const auto n = static_cast<size_t>(size);
  if (range > kNmToFeet) {
    std::snprintf(out, n, "F %4.1f", std::clamp(range * kFeetToNm, 0.0f, 100.0f));
  } else {
    std::snprintf(out, n, "F %03.0f", std::clamp(range * 0.01f, 0.0f, 10000.0f));
  }
}

// The literal zeros in the formats stand in for leading digits, so each threshold must match the
// digits its format leaves to the number: about 100 nm, 10 nm, 1 nm, then 1000 ft. 12.3 nm prints
// "F012.3", 4500 ft "F 045" and 500 ft "F 005".
void HudClass::FormatBombRangeRealistic(char* out, int size, float range) {
  const auto n = static_cast<size_t>(size);
  const float nm = std::clamp(range * kFeetToNm, 0.0f, 9999.0f);
  if (range >= 607621.125f) {
    std::snprintf(out, n, "F%3.1f", nm);
  } else if (range >= 60762.109f) {
    std::snprintf(out, n, "F0%2.1f", nm);
  } else if (range >= kNmToFeet) {
    std::snprintf(out, n, "F00%1.1f", nm);
  } else if (range * 0.01f >= 10.0f) {
    std::snprintf(out, n, "F 0%2.0f", range * 0.01f);
  } else {
    std::snprintf(out, n, "F 00%1.0f", std::max(range * 0.01f, 0.0f));
  }
}

// The steerpoint's time to go and distance, as the steerpoint solution left them. A pass without a
// valid steerpoint takes them from the fire control computer's target point and steerpoint number.
void HudClass::DrawBombSteerpointTexts() {
  // The results go into the shared steerpoint members and waypointValid stays 0, so the fallback
  // is worked out afresh on each call. A target 3000 ft and 4000 ft away along the two axes is
  // 5000 ft off, which at 500 ft/s is 10 s to go. With no ground speed the time is set to -1
  // rather than dividing by zero.
  if (waypointValid == 0 && fcc != nullptr && ownship != nullptr) {
    const float dx = fcc->targetX - static_cast<float>(ownship->XPos());
    const float dy = fcc->targetY - static_cast<float>(ownship->YPos());
    waypointRange = std::sqrt(dx * dx + dy * dy);
    const float groundSpeed = std::hypot(ownship->XDelta(), ownship->YDelta());
    timeToGo = groundSpeed > 0.0f ? waypointRange / groundSpeed : -1.0f;
    waypointNum = fcc->steerpointNumber;
  }
  DrawTimeToGo();
  DrawWaypointDistance();
}

// The sub mode drawers below use fcc without testing it, so this check has to come before them. A
// sub mode without a case draws nothing here.
void HudClass::DrawAirGround() {
  if (fcc == nullptr) return;
  switch (fcc->GetSubMode()) {
    case FireControlComputer::CCIP: DrawCCIP(); break;
    case FireControlComputer::CCRP: DrawCCRP(); break;
    case FireControlComputer::LADD: DrawLADD(); break;
    case FireControlComputer::DTOSS: DrawDTOS(); break;
    case FireControlComputer::RCKT: DrawRockets(); break;
    case FireControlComputer::STRAF: DrawStrafe(); break;
    case FireControlComputer::MAN: DrawManualReticle(); break;
    default: break;
  }
}

void HudClass::DrawStrafe() {
  if (!frame_.realistic) DrawTargetBoxLegacy();
  const float cy = BoresightY();
  // Only y is shifted, which is why BoresightX is added to x by hand. The shift has to be undone
  // before DrawWindowString, whose window table is laid out in the unshifted HUD frame.
  display->AdjustOriginInViewport(0.0f, cy);
  const float x = RadToHudUnits(fcc->pipperAz) + BoresightX(), y = RadToHudUnits(fcc->pipperEl);
  display->Circle(x, y, kPipperRadius);
  if (fcc->impactToTarget < kStrafeRange) display->Line(x - kPipperRadius, y + kPipperRadius, x + kPipperRadius, y + kPipperRadius);
  display->AdjustOriginInViewport(0.0f, -cy);
  char text[24];
  FormatBombRange(text, sizeof text, fcc->impactToTarget);
  DrawWindowString(kRangeWindow, text);
}

void HudClass::DrawRockets() {
  DrawTargetBoxLegacy();
  const float cy = BoresightY(), cx = BoresightX();
  display->AdjustOriginInViewport(0.0f, cy);
  const float x = RadToHudUnits(fcc->pipperAz) + cx, y = RadToHudUnits(fcc->pipperEl);
  // The limits are measured from the boresight, since the origin has been moved there. Beyond
  // them, or when the impact computation timed out, a bare circle at the boresight replaces the
  // pipper, without centre point or range bar.
  if (std::fabs(x) < kRocketLimit && std::fabs(y) < kRocketLimit && fcc->impactTimedOut == 0) {
    display->Circle(x, y, kPipperRadius);
    display->Point(x, y);
    if (fcc->impactToTarget < kRocketRange) {
      display->Line(x - kPipperRadius, y + kPipperRadius, x + kPipperRadius, y + kPipperRadius);
    }
  } else {
    display->Circle(cx, 0.0f, kPipperRadius);
  }
  display->AdjustOriginInViewport(0.0f, -cy);
  if (frame_.realistic) {
    DrawBombSteerpointTexts();
  } else {
    char text[24];
    FormatBombRange(text, sizeof text, fcc->impactToTarget);
    DrawWindowString(kRangeWindow, text);
  }
}

void HudClass::DrawCCIP() {
  if (!frame_.realistic) DrawTargetBoxLegacy();
  // While a release is still being counted down, the target marker and steering replace the
  // pipper, and the fall line and LOW cue are skipped with it.
  if (fcc->timeToRelease > 0.0f) {
    DrawTargetMarker(0, fcc->targetAz, fcc->targetEl, fcc->targetRoll);
    DrawSteering();
    return;
  }
  const float cy = BoresightY(), cx = BoresightX();
  display->AdjustOriginInViewport(0.0f, cy);
  const float az = fcc->pipperAz, el = fcc->pipperEl;
  const float x = RadToHudUnits(az) + cx, y = RadToHudUnits(el);
  display->Circle(x, y, kPipperRadius);
  display->Point(x, y);
  // The fall line, from just short of the pipper on its line from the HUD centre.
  const float distance = RadToHudUnits(std::acos(std::clamp(std::cos(az) * std::cos(el), -1.0f, 1.0f)));
  // Measured from straight up, positive to the right, hence sine for x and cosine for y below. A
  // pipper directly under the boresight gives pi, so the line starts at (cx, -reach).
  const float direction = std::atan2(std::sin(az), std::sin(el));
  // Stops at the rim of the pipper circle. Held at zero because a pipper closer than its own
  // radius would otherwise start the line on the opposite side of the boresight.
  const float reach = std::max(distance - kPipperRadius, 0.0f);
  const FallLine line{cx + reach * std::sin(direction), reach * std::cos(direction), cx, -kBottomMargin};
  display->Line(line.x0, line.y0, line.x1, line.y1);
  if (fcc->pipperInHud == 0) {
    // The limited pipper: a short bar across the line a fifth of the way along.
    const float bx = line.x0 + (line.x1 - line.x0) / 5.0f, by = line.y0 + (line.y1 - line.y0) / 5.0f;
    const float len = std::hypot(line.x1 - line.x0, line.y1 - line.y0);
    // The unit normal of the fall line; a line of no length gets a horizontal bar instead of a
    // division by zero.
    const float nx = len > 0.0f ? -(line.y1 - line.y0) / len : 1.0f, ny = len > 0.0f ? (line.x1 - line.x0) / len : 0.0f;
    display->Line(bx - nx * kPipperRadius, by - ny * kPipperRadius, bx + nx * kPipperRadius, by + ny * kPipperRadius);
  }
  // Must run before the origin is moved back: the kCcip heights are relative to the boresight,
  // while the kSteering form adds BoresightY itself.
  DrawLowCue(LowCueForm::kCcip, &line);
  display->AdjustOriginInViewport(0.0f, -cy);
  if (frame_.realistic) DrawBombSteerpointTexts();
}

// The LOW cue: where the bomb would release too low for its fuze to arm.
void HudClass::DrawLowCue(LowCueForm form, const FallLine* line) {
  const float t = fcc->impactTime;
  if (t >= kLowCueTime) return;
  float r = 0.0f, a = 0.0f;
  if (const auto* sms = ownship != nullptr ? dynamic_cast<const SMSClass*>(ownship->GetSMS()) : nullptr; sms != nullptr) {
    const float speed = ownship->GetVt();
    if (speed > 0.0f) {
      // The time the ripple takes to cover its length on the ground: count 3, spacing 200 ft and
      // 800 ft/s give 4 x 200 / 800 = 1 s, or 0.5 s with pair set. At zero speed it stays 0.
      r = static_cast<float>(sms->rippleCount + 1) * static_cast<float>(sms->rippleSpacing) / speed;
      if (sms->pair != 0) r /= 2.0f;
    }
    a = sms->armingDelay / 100.0f;
  }
  const float base = BoresightY() - kBottomMargin;
  float y = 0.0f;
  // True while the fall time less the ripple time exceeds the arming delay, which is stored in
  // hundredths of a second. Without a stores system the delay is 0 and the cue is untimed.
  const bool timed = a > 0.0f && a < t - r;
  if (timed) {
    // The ratio of time left to arming delay sets the height, and the bracket reaches the base as
    // the ratio falls to 1. With 3 s left and a 1.5 s delay the ratio is 2: about 0.34 below the
    // boresight for kCcip, 1.0 below the base for kSteering.
    y = form == LowCueForm::kCcip ? -kBottomMargin - ((t - r) / a / 3.0f - 0.33f) : base - (t - r) / a + 1.0f;
  } else {
    y = form == LowCueForm::kCcip ? -kBottomMargin - t / 4.0f : base - t / 3.0f;
  }
  float x = BoresightX();
  // Slides the bracket sideways onto the fall line at height y: a line from (0.2, -0.8) to (0, 0)
  // with y at -0.4 gives x 0.1. A level line has no single x for a height and would divide by
  // zero, so the boresight's x is kept.
  if (form == LowCueForm::kCcip && line != nullptr && !frame_.realistic && line->y0 != line->y1) {
    x = line->x1 + (y - line->y1) * (line->x0 - line->x1) / (line->y0 - line->y1);
  }
  display->Line(x - kBracketHalf, y, x + kBracketHalf, y);
  display->Line(x - kBracketHalf, y, x - kBracketHalf, y + kBracketTick);
  display->Line(x + kBracketHalf, y, x + kBracketHalf, y + kBracketTick);
  // Without an arming delay there is no time to judge the height by: the bracket only.
  if (!timed && a > 0.0f) display->TextTopLeft(BoresightX() + 0.1f, y, "LOW");
}

void HudClass::DrawCCRP() {
  DrawTargetMarker(1, fcc->targetAz, fcc->targetEl, fcc->targetRoll);
  DrawSteering();
}

void HudClass::DrawDTOS() {
  if (frame_.realistic) {
    DrawTargetBoxSmall();
    DrawTargetBox(fcc->targetAz, fcc->targetEl, fcc->targetRoll, 0.03f);
  } else {
    DrawTargetBoxLegacy();
    DrawTargetMarker(1, fcc->targetAz, fcc->targetEl, fcc->targetRoll);
  }
  // Steering lasts only until the release time runs out; after that the realistic form falls back
  // to the steerpoint texts.
  if (fcc->timeToRelease > 0.0f) {
    DrawSteering();
  } else if (frame_.realistic) {
    DrawBombSteerpointTexts();
  }
}

void HudClass::DrawLaserGuidedBomb() {
  if (fcc == nullptr) return;
  DrawTargetMarker(1, fcc->targetAz, fcc->targetEl, fcc->targetRoll);
  DrawSteering();
  if (!frame_.realistic || ownship == nullptr || FindLaserPod(ownship) == nullptr || fcc->laserArm == 0) return;
  // Steady while the laser fires, blinking while it is armed but not firing.
  if (fcc->laserFiring == 0 || frame_.slowBlink) display->TextTopLeft(kLaserLetterX, kLaserLetterY, "L");
}

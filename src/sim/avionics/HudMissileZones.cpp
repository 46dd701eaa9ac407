// HudClass: the dynamic launch zone scale and the missile zones built on it (radar missile,
// infrared missile, air-to-ground missile, HARM), the missile time texts, and the stroke-drawn
// SHOOT cue of the lowest avionics level.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/PlayerOptions.h"
#include "graphics/render/Display2D.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/avionics/FireControlComputer.h"
#include "sim/avionics/Hud.h"
#include "sim/core/base/SimStores.h"
#include "sim/core/base/SimTarget.h"
#include "vortlib/entities/VortanEntity.h"

namespace {

constexpr int kZoneWindow = 43;
constexpr float kKnotsPerFps = 0.592474f;

}  // namespace

// Takes range and limits as fractions of full scale, normally from ZoneFractions, and maps 0 to
// the bottom of the window and 1 to its top; 0.25 lands a quarter of the way up. A null or empty
// closureText and a null text2 draw nothing.
void HudClass::DrawLaunchZone(float range, const char* closureText, float rMin, float rMax, float rneMin, float rneMax,
                              bool showRne, const char* text2) {
  const HudWindow& w = Window(kZoneWindow);
  auto at = [&w](float f) { return w.y + f * w.height; };
  // Limits past full scale are held at the top edge. The range is not capped, so its caret can
  // rise above the scale.
  rMin = std::min(rMin, 1.0f);
  rMax = std::min(rMax, 1.0f);
  rneMin = std::min(rneMin, 1.0f);
  rneMax = std::min(rneMax, 1.0f);
  const int level = gPlayerOptions.AvionicsLevel;
  const float textHeight = display->TextHeight();
  if (level != 0 && fcc != nullptr) {
    char scale[16];
    // The factor turns feet into nautical miles: 60760 feet prints as "10".
    std::snprintf(scale, sizeof scale, "%.0f", fcc->missileMaxRange * 0.0001646f);
    display->TextTopCentre(w.x + w.width / 2.0f, w.y + w.height + 1.2f * textHeight, scale);
  }
  display->Line(w.x, at(rMin), w.x + w.width, at(rMin));
  display->Line(w.x, at(rMax), w.x + w.width, at(rMax));
  display->Line(w.x, at(rMin), w.x, at(rMax));
  const float y = at(range);
  // Two strokes form a caret whose tip touches the left edge at the target's range.
  display->Line(w.x, y, w.x - 0.03f, y + 0.03f);
  display->Line(w.x, y, w.x - 0.03f, y - 0.03f);
  if (closureText != nullptr && closureText[0] != '\0') {
    display->TextTopRight(w.x - 0.035f, IsRealisticAvionics() ? y + textHeight / 2.0f : y, closureText);
  }
  if (text2 != nullptr) display->TextTopRight(w.x - 0.035f, y - textHeight, text2);
  if (showRne) {
    display->Line(w.x, at(rneMin), w.x + w.width, at(rneMin));
    display->Line(w.x, at(rneMax), w.x + w.width, at(rneMax));
    display->Line(w.x + w.width, at(rneMin), w.x + w.width, at(rneMax));
  }
  // The Rne limits matter here even when showRne is false. As they are capped at 1, a range at or
  // beyond full scale never brings up the cue.
  if (level == 0 && frame_.slowBlink && range > rneMin && range < rneMax) DrawShootCue();
}

// Each letter is drawn around the origin, which steps through -0.3, -0.15, 0, 0.15 and 0.3. The
// shifts add up to zero, so the caller's origin is back in place at the end; adding or dropping a
// letter means changing the first and last shift.
void HudClass::DrawShootCue() {
  display->AdjustOriginInViewport(-0.3f, 0.0f);
  // Joins consecutive x, y pairs with lines; a closed shape must repeat its first point, as the O
  // does.
  auto poly = [this](std::initializer_list<float> v) {
    const float* p = v.begin();
    for (size_t i = 2; i + 1 < v.size(); i += 2) display->Line(p[i - 2], p[i - 1], p[i], p[i + 1]);
  };
  // S
  poly({0.05f, 0.1f, -0.05f, 0.1f, -0.05f, 0.0f, 0.05f, 0.0f, 0.05f, -0.1f, -0.05f, -0.1f});
  display->AdjustOriginInViewport(0.15f, 0.0f);
  // H
  display->Line(0.05f, 0.1f, 0.05f, -0.1f);
  display->Line(-0.05f, 0.0f, 0.05f, 0.0f);
  display->Line(-0.05f, 0.1f, -0.05f, -0.1f);
  // O, O
  for (int i = 0; i < 2; ++i) {
    display->AdjustOriginInViewport(0.15f, 0.0f);
    poly({0.05f, 0.1f, -0.05f, 0.1f, -0.05f, -0.1f, 0.05f, -0.1f, 0.05f, 0.1f});
  }
  // T
  display->AdjustOriginInViewport(0.15f, 0.0f);
  display->Line(0.05f, 0.1f, -0.05f, 0.1f);
  display->Line(0.0f, 0.1f, 0.0f, -0.1f);
  // Back from the fifth letter at +0.3.
  display->AdjustOriginInViewport(-0.3f, 0.0f);
}

// Fills out in the order range, rMin, rMax, rneMin, rneMax, the order DrawLaunchZone takes them.
// On false the array is left unwritten, so callers must test the result before reading it.
bool HudClass::ZoneFractions(float range, float divisor, float out[5]) const {
  // A scale without a full range draws nothing.
  if (!(divisor > 0.0f) || fcc == nullptr) return false;
  out[0] = range / divisor;
  out[1] = fcc->missileRMin / divisor;
  out[2] = fcc->missileRMax / divisor;
  out[3] = fcc->missileRneMin / divisor;
  out[4] = fcc->missileRneMax / divisor;
  return true;
}

// The scale depends on shootCue, but the LOSE and HOJ cues and the time texts do not, so they
// appear even when no scale is drawn.
void HudClass::DrawMissileZone() {
  if (fcc == nullptr || targetData == nullptr) return;
  const float range = targetData->range;
  const int level = gPlayerOptions.AvionicsLevel;
  float f[5];
  if (fcc->shootCue && ZoneFractions(range, fcc->missileMaxRange, f)) {
    char closure[16];
    // A closing target has a negative rangeDot, so the sign is flipped: -1000 feet per second
    // shows as 592 knots.
    std::snprintf(closure, sizeof closure, "%.0f", std::clamp(-targetData->rangeDot * kKnotsPerFps, -1500.0f, 1500.0f));
    DrawLaunchZone(f[0], closure, f[1], f[2], f[3], f[4], true, nullptr);
    if (level != 0) {
      const HudWindow& w = Window(43);
      // Dividing by missileMaxRange relies on ZoneFractions having just confirmed that it is above
      // zero.
      const float a = std::clamp(fcc->missileActiveRange / fcc->missileMaxRange, f[1], std::min(f[2], 1.0f));
      display->Circle(w.x, w.y + (0.8f * a + 0.1f) * w.height, 0.02f);
    }
  }
  // The cast gives null both for a missing entry and for an object of another type, and either one
  // rules out HOJ.
  const auto* object = dynamic_cast<const VortanEntity*>(targetEntry != nullptr ? targetEntry->BaseData() : nullptr);
  // LOSE takes the window only in the lit half of the blink. In the other half the HOJ test still
  // runs, so if both conditions hold the two words alternate.
  if (fcc->IsMissileActive() && frame_.slowBlink) {
    DrawWindowString(12, "LOSE");
  } else if (object != nullptr && object->IsECMOn() && fcc->timeToImpact > 0.0f) {
    DrawWindowString(12, "HOJ");
  }
  if (level == 0) return;
  char text[16];
  if (fcc->launchTOF > 0.0f) {
    // This is the prediction for a missile still to be launched. With an active time and
    // launchRange of 8, a launchTOF of 20 reads "A12" and one of 7 reads "T7".
    if (fcc->launchTOF >= fcc->missileActiveTime) {
      std::snprintf(text, sizeof text, "A%.0f", fcc->launchTOF - fcc->launchRange);
    } else {
      std::snprintf(text, sizeof text, "T%.0f", fcc->launchTOF);
    }
    DrawWindowString(32, text);
  }
  const float t = fcc->timeToImpact;
  if (t > 0.0f) {
    // An active missile is tested first, so its L text replaces both the A and T forms.
    if (fcc->IsMissileActive()) {
      std::snprintf(text, sizeof text, "L%.0f", t);
    } else if (t >= fcc->missileActiveTime) {
      std::snprintf(text, sizeof text, "A%.0f", t - fcc->launchRange);
    } else {
      std::snprintf(text, sizeof text, "T%.0f", t);
    }
    DrawWindowString(37, text);
  }
}

void HudClass::DrawSrmZone() {
  if (fcc == nullptr) return;
  const SimStores* stores = ownship->GetSMS();
  // In realistic mode a safe master arm, or no stores at all, hides the scale and both time texts.
  if (IsRealisticAvionics() && (stores == nullptr || stores->GetMasterArm() == SimStores::kSafe)) return;
  const int level = gPlayerOptions.AvionicsLevel;
  float f[5];
  if (fcc->shootCue && HudMissile() != nullptr && targetData != nullptr &&
      ZoneFractions(targetData->range, fcc->missileMaxRange, f)) {
    char closure[16];
    std::snprintf(closure, sizeof closure, "%.0f", std::clamp(-targetData->rangeDot * kKnotsPerFps, -1500.0f, 1500.0f));
    DrawLaunchZone(f[0], closure, f[1], f[2], f[3], f[4], true, nullptr);
    // Window 32 gets the predicted flight time, and only together with the scale; window 37 below
    // gets the time to impact whether or not the scale was drawn.
    if (level != 0) {
      char text[16];
      std::snprintf(text, sizeof text, "%.0f", fcc->missileTOF);
      DrawWindowString(32, text);
    }
  }
  if (level != 0 && fcc->timeToImpact > 0.0f) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f", fcc->timeToImpact);
    DrawWindowString(37, text);
  }
}

void HudClass::DrawAgmZone() {
  if (fcc == nullptr) return;
  char text[16];
  float f[5];
  if (fcc->shootCue) {
    // Slant range is worked out in three dimensions from the target coordinates, so the scale
    // needs no targetData.
    const float dx = fcc->targetX - static_cast<float>(ownship->XPos());
    const float dy = fcc->targetY - static_cast<float>(ownship->YPos());
    const float dz = fcc->targetZ - static_cast<float>(ownship->ZPos());
    if (ZoneFractions(std::sqrt(dx * dx + dy * dy + dz * dz), fcc->missileMaxRange, f)) {
      // No closure text and no Rne bracket are drawn, yet the Rne fractions are still passed for
      // the SHOOT cue at the lowest level.
      DrawLaunchZone(f[0], "", f[1], f[2], f[3], f[4], false, nullptr);
    }
    // The flight time is shown even when ZoneFractions fails and the scale is missing.
    if (gPlayerOptions.AvionicsLevel != 0) {
      std::snprintf(text, sizeof text, "%.0f", fcc->missileTOF);
      DrawWindowString(32, text);
    }
  }
  if (fcc->launchTOF > 0.0f) {
    std::snprintf(text, sizeof text, "%.0f", fcc->launchTOF);
    DrawWindowString(37, text);
  }
}

void HudClass::DrawHarmZone() {
  if (fcc == nullptr || targetData == nullptr) return;
  const float range = targetData->range;
  // Out of range the circle and reticle are steady; between the two limits they flash, shown while
  // slowBlink is off.
  if (range < fcc->missileRMin || range > fcc->missileRMax || frame_.slowBlink) {
    const float x = RadToHudUnits(fcc->missileTargetAz), y = RadToHudUnits(fcc->missileTargetEl);
    // The circle is drawn only when the target direction is less than 1 HUD unit from the
    // boresight on both axes.
    if (std::fabs(x) < 1.0f && std::fabs(y) < 1.0f) {
      const float bx = BoresightX(), by = BoresightY();
      display->AdjustOriginInViewport(bx, by);
      display->Circle(x, y, 0.05f);
      // The origin must be moved back before the reticle and scale are drawn, or they would be
      // shifted by the boresight offset.
      display->AdjustOriginInViewport(-bx, -by);
    }
    DrawMissileReticle(0.35f, false, false);
  }
  float f[5];
  // Full scale here is missileRMax, so the upper limit is passed as exactly 1. With a limit of
  // 80000, a target at 20000 puts the caret at 0.25.
  if (ZoneFractions(range, fcc->missileRMax, f)) DrawLaunchZone(f[0], "", f[1], 1.0f, f[3], f[4], false, nullptr);
  if (fcc->launchTOF > 0.0f) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f", fcc->launchTOF);
    if (IsRealisticAvionics()) {
      display->TextTopLeft(0.4f, -0.36f, text);
    } else {
      DrawWindowString(37, text);
    }
  }
}

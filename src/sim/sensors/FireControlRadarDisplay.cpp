// FireControlRadarClass::Display: the page by mode, and the frame every radar page shares: the
// display box, scale ticks, antenna carets, range scale and arrows, bar and azimuth labels, the
// horizon line, the air-to-air cursor with the altitudes it covers, the scan limits, the
// navigation symbols, the steering scale, the bottom row; and the simple pages (off and standby,
// AGR, lock-only).
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "graphics/render/Display2D.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/base/SimFaults.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/core/base/SimStores.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/sensors/Bullseye.h"
#include "sim/sensors/FireControlRadar.h"
#include "sim/sensors/MfdPageServices.h"
#include "sim/sensors/RadarPlanView.h"
#include "sim/sensors/RadarPageDrawing.h"
#include "campaign/Campaign.h"
#include "campaign/map/WayPoint.h"

namespace {

using radarpage::FilledRect;
using radarpage::Wrap;

constexpr float kAzScale = 0.95492977f;  // display units per radian: 1 at 60 degrees
// 120 degrees in radians: the full width or height of the display box stands for 60 degrees either
// side of centre.
constexpr float kCaretSpan = 2.094395f;
constexpr float kSixty = 1.0471975f;
// 45 degrees in radians. It limits the horizon's pitch and is also full deflection for waypoint
// steering.
constexpr float kPitchLimit = 0.78539807f;
constexpr int kFaultSubsystemFcr = 10;
// Five nautical miles in feet (5 times kFeetPerNm), the fixed range at which DrawSlewCursor works
// out its altitudes.
constexpr float kSlewCursorRange = 30381.0546875f;
constexpr int kWeaponNone = 12;

AircraftClass* PlayerAircraft() { return dynamic_cast<AircraftClass*>(SimDriver.PlayerEntity()); }

SimFireControl* PlayerComputer() {
  auto* player = dynamic_cast<SimVehicleClass*>(SimDriver.PlayerEntity());
  return player != nullptr ? player->GetFCC() : nullptr;
}

float OsbX(int button) {
  float x = 0.0f;
  DrawableClass::GetOsbPosition(button, &x, nullptr);
  return x;
}
float OsbY(int button) {
  float y = 0.0f;
  DrawableClass::GetOsbPosition(button, nullptr, &y);
  return y;
}

// The slew cursor's outline.
constexpr float kSlewOutline[12][2] = {{-0.04f, 0.06f},  {0.04f, 0.06f},   {0.02f, 0.02f},  {0.06f, 0.04f},
                                       {0.06f, -0.04f},  {0.02f, -0.02f},  {0.04f, -0.06f}, {-0.04f, -0.06f},
                                       {-0.02f, -0.02f}, {-0.06f, -0.04f}, {-0.06f, 0.04f}, {-0.02f, 0.02f}};

// Truncates rather than rounds, and the clamp keeps the result to two digits: 12900 feet gives 12,
// anything below zero gives 0 and anything above 99000 gives 99.
int ThousandsClamped(float feet) { return static_cast<int>(std::clamp(feet / 1000.0f, 0.0f, 99.0f)); }

}  // namespace

void FireControlRadarClass::Display(Display2D* renderer) {
  // The drawing helpers use this member without being handed the renderer, so it must be set
  // before any of them runs. It is cleared again at the end, so no pointer to the renderer is kept
  // between calls.
  display = renderer;
  if (display == nullptr) return;
  // The left edge leaves room beside button 18 for a two-digit range number. The right edge
  // mirrors it, so the box stays centred on zero.
  box.left = OsbX(18) + display->TextWidth("40");
  box.right = -box.left;
  box.top = 0.75f;
  box.bottom = -0.75f;
  // AGR is not in this list although IsGroundMode accepts it, so it gets the carets and ticks here
  // like the air modes.
  const bool groundScope = mode == GM || mode == GMT || mode == SEA;
  if (!groundScope) {
    DrawAntennaCarets();
    DrawTicks();
  }
  float vl = 0.0f, vt = 0.0f, vr = 0.0f, vb = 0.0f;
  // The viewport is saved here and put back before the border and the SOI text, which are placed
  // on the whole display rather than in whatever viewport a page left behind.
  display->GetViewport(&vl, &vt, &vr, &vb);
  bool finished = true;
  switch (mode) {
    case OFF:
    case STBY: DrawOffPage(); break;
    case RWS:
    case LRS:
    case TWS:
    case VS:
    case ACM_30x20:
    case ACM_SLEW:
    case ACM_BORE:
    case ACM_10x60:
    case STT:
    case ACM_LOCK: DrawAirPageFrame(mode); break;
    case GM:
    case GMT:
    case SEA: {
      const SimFireControl* fcc = PlayerComputer();
      const int sub = fcc != nullptr ? fcc->GetSubMode() : -1;
      if (IsRealisticAvionics() && (sub == SimFireControl::kCCIP || sub == SimFireControl::kDTOSS ||
                                    sub == SimFireControl::kRCKT || sub == SimFireControl::kSTRAF)) {
        // These delivery sub-modes call for AGR. The map is not drawn in this call and finished
        // skips the closing text and border; the AGR case takes over at the next Display.
        mode = AGR;
        finished = false;
        break;
      }
      const uint32_t colour = display->GetColor();
      DrawGMScope();
      DrawHorizon();
      display->SetColor(GetColor(4));
      if (IsRealisticAvionics()) {
        DrawSteeringScale();
      } else {
        DrawBullseyeCursorSymbol(display, 0.0f, 0.0f);
      }
      display->SetColor(colour);
      break;
    }
    case AGR: DrawAgrPage(); break;
    default: DrawLockOnlyPage(); break;
  }
  if (finished) {
    display->SetViewport(vl, vt, vr, vb);
    if (IsSOI()) {
      display->SetColor(GetColor(0));
      DrawBorder();
    } else {
      display->SetColor(GetColor(7));
      display->TextTopCentre(0.0f, 0.4f, "NOT SOI");
    }
    if (isEmitting == 0 && mode != OFF && !IsRealisticAvionics()) {
      display->SetColor(GetColor(7));
      display->TextTopCentre(0.0f, 0.0f, "NO RAD");
    }
  }
  display = nullptr;
}

// The target pages of modes 2-10 and 13 with the frame items around them.
void FireControlRadarClass::DrawAirPageFrame(int pageMode) {
  // RWS, LRS, TWS and VS are consecutive, 2 to 5. The dogfight modes and ACM_LOCK fall outside, so
  // they get no range arrows and no cursor from this function.
  const bool searchOrTrack = (pageMode >= RWS && pageMode <= VS) || pageMode == STT;
  DrawRangeTicks();
  // The declutter bits are tested against kAirDeclutterMask, 0x23E18. Bit 0x20000 is in it, so the
  // arrows disappear when decluttered; 0x10000 is not, so the range number stays.
  if (searchOrTrack && !IsAirDecluttered(0x20000)) DrawRangeArrows();
  if (!IsAirDecluttered(0x10000)) DrawRangeScale();
  if (searchOrTrack || pageMode == ACM_LOCK) DrawBarsAzimuth();
  DrawHorizon();
  const uint32_t colour = display->GetColor();
  display->SetColor(GetColor(4));
  DrawSteeringAids(true);
  display->SetColor(colour);
  switch (pageMode) {
    case RWS:
    case LRS: DrawRwsPage(); break;
    case TWS: DrawTwsPage(); break;
    case VS: DrawVsPage(); break;
    case STT: DrawSttPage(); break;
    case ACM_LOCK: DrawUnlabelledSttPage(); break;
    // The four dogfight modes, 6 to 9, arrive here.
    default: DrawAcmPage(); break;
  }
  if (searchOrTrack) DrawCursor();
  DrawNavSymbols();
  if (pageMode >= RWS && pageMode <= TWS) DrawScanLimits();
}

// The bullseye symbol or the steering scale, and (realistic, on the target pages) the cursor's
// bullseye readout; the simple readout without realistic avionics.
void FireControlRadarClass::DrawSteeringAids(bool withCursorReadout) {
  // Turns the cursor into a distance ahead and to the right of the aircraft, in the units of
  // displayRange. cursorY of -1 is the aircraft itself and 1 is full range; cursorX of 1 is 60
  // degrees right.
  const float r = (cursorY + 1.0f) / 2.0f * displayRange;
  const float a = cursorX * kSixty;
  const float forward = r * std::cos(a), right = r * std::sin(a);
  if (!IsRealisticAvionics()) {
    DrawBullseyeCursorSymbol(display, forward, right);
    return;
  }
  if (gBullseyeInfoOnMfd) {
    DrawBullseyeSymbol(display, forward, right);
  } else {
    DrawSteeringScale();
  }
  if (withCursorReadout) DrawCursorBullseyeText(display, forward, right);
}

void FireControlRadarClass::DrawTicks() {
  if (IsAirDecluttered(0x8000)) return;
  display->SetColor(GetColor(0));
  const float h = box.top - box.bottom, w = box.right - box.left;
  if (IsRealisticAvionics()) {
    display->Line(box.left + 0.05f, 0.0f, box.left - 0.04f, 0.0f);
    // The box spans 120 degrees, so a twelfth of it is 10 degrees and the seven ticks run from -30
    // to +30. The centre tick, drawn separately, is longer. The same spacing serves azimuth along
    // the bottom.
    for (int k = -3; k <= 3; ++k) {
      const float y = static_cast<float>(k) * h / 12.0f;
      display->Line(box.left + 0.01f, y, box.left - 0.04f, y);
    }
    display->Line(0.0f, box.bottom - 0.1f, 0.0f, box.bottom - 0.01f);
    for (int k = -3; k <= 3; ++k) {
      const float x = static_cast<float>(k) * w / 12.0f;
      display->Line(x, box.bottom - 0.1f, x, box.bottom - 0.05f);
    }
    return;
  }
  // The simple scale divides the whole box into sixths, 20 degrees each. The left side leaves out
  // the tick at k = 1, which would sit at y = -0.5.
  for (int k = 0; k <= 6; ++k) {
    if (k == 1) continue;
    const float y = box.bottom + static_cast<float>(k) * h / 6.0f;
    display->Line(box.left - 0.01f, y, box.left - 0.04f, y);
  }
  for (int k = 0; k <= 6; ++k) {
    const float x = box.left + static_cast<float>(k) * w / 6.0f;
    display->Line(x, box.bottom - 0.01f, x, box.bottom - 0.04f);
  }
}

void FireControlRadarClass::DrawRangeTicks() {
  display->SetColor(GetColor(4));
  // Zero range is at y = -1 and full range at y = 1, so these ticks mark a half, three quarters
  // and a quarter of the range.
  for (const float y : {0.0f, 0.5f, -0.5f}) display->Line(0.75f, y, 0.85f, y);
}

void FireControlRadarClass::DrawAntennaCarets() {
  if (IsAirDecluttered(0x8000)) return;
  display->SetColor(GetColor(4));
  const float cx = (box.left + box.right) / 2.0f, cy = (box.top + box.bottom) / 2.0f;
  // The beam's offset is added to the seeker's position, so the caret follows the beam through the
  // scan. Pointing 30 degrees right moves it a quarter of the box width from the centre: in a box
  // from -0.8 to 0.8 that is x = 0.4.
  const float x = cx + (SeekerAz() + beamAz) * (box.right - box.left) / kCaretSpan;
  const float y = cy + (SeekerEl() + beamEl) * (box.top - box.bottom) / kCaretSpan;
  if (IsRealisticAvionics()) {
    FilledRect(display, x - 0.04f, box.bottom - 0.07f, x + 0.04f, box.bottom - 0.09f);
    FilledRect(display, x - 0.01f, box.bottom - 0.08f, x + 0.01f, box.bottom - 0.15f);
    FilledRect(display, box.left - 0.04f, y + 0.01f, box.left - 0.11f, y - 0.01f);
    FilledRect(display, box.left - 0.03f, y + 0.04f, box.left - 0.05f, y - 0.04f);
  } else {
    display->Line(x, box.bottom - 0.04f, x, box.bottom - 0.07f);
    display->Line(x - 0.015f, box.bottom - 0.07f, x + 0.015f, box.bottom - 0.07f);
    display->Line(box.left - 0.04f, y, box.left - 0.07f, y);
    display->Line(box.left - 0.07f, y - 0.015f, box.left - 0.07f, y + 0.015f);
  }
  // While reacqFlag is positive, a small open arrowhead on the box's left edge marks
  // lockElevation, on the same scale as the elevation caret.
  if (reacqFlag > 0) {
    display->SetColor(GetColor(4));
    const planview::MovedOrigin at(display, box.left, cy + lockElevation * (box.top - box.bottom) / kCaretSpan);
    display->Line(0.03f, 0.03f, 0.0f, 0.0f);
    display->Line(0.03f, -0.03f, 0.0f, 0.0f);
  }
}

void FireControlRadarClass::DrawRangeScale() {
  // The menu and control pages put their own labels on the option buttons, so the range number,
  // the arrows and the bar and azimuth labels give way to them.
  if (IsMenuPageUp()) return;
  display->SetColor(GetColor(0));
  char text[16];
  std::snprintf(text, sizeof text, "%.0f", static_cast<double>(displayRange));
  display->TextMiddleLeft(OsbX(18), (OsbY(18) + OsbY(19)) / 2.0f, text);
}

void FireControlRadarClass::DrawRangeArrows() {
  if (IsMenuPageUp()) return;
  display->SetColor(GetColor(0));
  // The highest range index that can still be stepped up to. kRangeTable has five entries, so 4 is
  // its last; with realistic avionics GM stops at 3, and GMT and SEA at 2. The up arrow disappears
  // at the limit and the down arrow at 0.
  int limit = 4;
  if (IsRealisticAvionics()) {
    if (mode == GM) limit = 3;
    if (mode == GMT || mode == SEA) limit = 2;
  }
  if (curRangeIdx < limit) planview::FilledArrow(display, OsbX(19) + 0.0433f, OsbY(19) + 0.01875f, true);
  if (curRangeIdx > 0) planview::FilledArrow(display, OsbX(18) + 0.0433f, OsbY(18) - 0.01875f, false);
}

void FireControlRadarClass::DrawBarsAzimuth() {
  if (IsMenuPageUp() || IsAirDecluttered(0x8000)) return;
  display->SetColor(GetColor(0));
  char text[16];
  // bars can be negative, so the label shows its magnitude.
  std::snprintf(text, sizeof text, "%d", std::abs(bars));
  LabelButton(16, text, "B");
  // The factor is 57.29578 / 10, which turns radians into tens of degrees: a 60 degree half-width
  // reads A6 and a 30 degree one A3.
  std::snprintf(text, sizeof text, "%.0f", static_cast<double>(displayAzimuth * 5.729578f));
  LabelButton(17, "A", text);
}

void FireControlRadarClass::DrawHorizon() {
  if (platform == nullptr) return;
  display->SetColor(GetColor(0));
  // At the 45 degree limit the offset is 0.785 * 0.955 = 0.75, so the middle of the line never
  // leaves the span between the box's bottom and top however steep the climb or dive.
  const float pitch = std::clamp(platform->Pitch(), -kPitchLimit, kPitchLimit);
  // The line moves opposite to the nose, so pitching up lowers it, and it turns against the roll.
  // The origin is moved and turned once and the two halves are then drawn as if level, with their
  // end ticks pointing to the ground side.
  const planview::MovedOrigin at(display, 0.0f, -pitch * kAzScale, -platform->Roll());
  display->Line(0.4f, -0.04f, 0.4f, 0.0f);
  display->Line(0.4f, 0.0f, 0.08f, 0.0f);
  display->Line(-0.4f, -0.04f, -0.4f, 0.0f);
  display->Line(-0.4f, 0.0f, -0.08f, 0.0f);
}

void FireControlRadarClass::DrawScanLimits() {
  if (IsAirDecluttered(0x8000) || (flags & kSingleTarget) != 0) return;
  // The lines appear just when the scan plus the beam half-angle is narrower than 60 degrees; a
  // full-width scan has no limits worth marking.
  if (!(kSixty - beamWidth > displayAzimuth)) return;
  display->SetColor(GetColor(4));
  const float h = displayAzimuth + beamWidth;
  // With a 30 degree scan, a 2 degree beam half-angle and the seeker straight ahead, the lines
  // stand at 32 / 60, about 0.53 either side. With the seeker 40 degrees right, the right line
  // would fall at 1.2 and is held at 0.99.
  const float right = std::min((SeekerAz() + h) * kAzScale, 0.99f);
  const float left = std::max((SeekerAz() - h) * kAzScale, -0.99f);
  display->Line(right, 1.0f, right, -1.0f);
  display->Line(left, 1.0f, left, -1.0f);
}

void FireControlRadarClass::DrawCursor() {
  if (platform == nullptr) return;
  const bool realistic = IsRealisticAvionics();
  // cursorRange and cursorAltitude are updated below, so when this return is taken they keep their
  // previous values.
  if (realistic && (flags & kSingleTarget) != 0) return;
  const float k = realistic ? 0.06f : 0.03f, c = realistic ? 0.11f : 0.03f;
  cursorRange = (cursorY + 1.0f) / 2.0f * tdisplayRange;
  const float pitch = platform->Pitch(), roll = platform->Roll();
  const bool stabilised = (flags & kStabilised) != 0;
  float e = 0.0f;
  // Works out the elevation of the scan centre above the horizon. A stabilised scan already
  // measures SeekerEl from the horizon, so pitch matters just for the part beyond 60 degrees, and
  // not at all in TWS with a lock.
  if (stabilised) {
    e = SeekerEl();
    if (!(mode == TWS && lockedTarget != nullptr)) {
      if (pitch > kSixty) e += pitch - kSixty;
      if (pitch < -kSixty) e += pitch + kSixty;
    }
  } else {
    // An unstabilised scan is fixed to the airframe, so the seeker angles are turned by the roll
    // and added to the pitch. At 90 degrees of roll, 10 degrees of seeker azimuth become 10
    // degrees down.
    e = pitch + std::cos(roll) * SeekerEl() - std::sin(roll) * SeekerAz();
  }
  // ZPos grows downward, so subtracting it adds the aircraft's altitude. The stabilised case
  // treats the cursor range as distance over the ground (tangent), the other as distance along the
  // beam (sine).
  cursorAltitude = cursorRange * (stabilised ? std::tan(e) : std::sin(e)) - static_cast<float>(platform->ZPos());
  // Half the height the scan covers at the cursor: the gaps between the bars plus a beam
  // half-angle at the top and at the bottom. Four bars with a half-angle of 0.035 at 121524 feet
  // give about 11237 feet, so around a centre of 20000 the cursor reads 31 and 08.
  const float half = cursorRange * std::sin((barWidth * static_cast<float>(std::abs(bars) - 1) + 2.0f * beamWidth) / 2.0f);
  const int topK = ThousandsClamped(cursorAltitude + half), bottomK = ThousandsClamped(cursorAltitude - half);
  const uint32_t colour = display->GetColor();
  const planview::MovedOrigin at(display, cursorX, cursorY);
  display->SetColor(GetColor(1));
  display->Line(-k, k, -k, -k);
  display->Line(k, k, k, -k);
  if (mode != VS) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", topK);
    display->TextMiddleLeft(c, 2.0f * k, text);
    std::snprintf(text, sizeof text, "%02d", bottomK);
    display->TextMiddleLeft(c, -2.0f * k, text);
  }
  display->SetColor(colour);
}

void FireControlRadarClass::DrawSlewCursor() {
  if (platform == nullptr) return;
  // Adds pitch and seeker elevation without regard to roll. Since the range is fixed at five
  // miles, moving the cursor up or down does not itself change the altitudes shown.
  const float e = platform->Pitch() + SeekerEl();
  const float centre = kSlewCursorRange * std::sin(e) - static_cast<float>(platform->ZPos());
  const float half =
      kSlewCursorRange * std::sin((barWidth * static_cast<float>(std::abs(bars) - 1) + 2.0f * beamWidth) / 2.0f);
  display->SetColor(GetColor(1));
  const planview::MovedOrigin at(display, cursorX, cursorY);
  for (int i = 0; i < 12; ++i) {
    // The modulus joins the last point back to the first, closing the outline.
    const int j = (i + 1) % 12;
    display->Line(kSlewOutline[i][0], kSlewOutline[i][1], kSlewOutline[j][0], kSlewOutline[j][1]);
  }
  char text[8];
  std::snprintf(text, sizeof text, "%02d", ThousandsClamped(centre + half));
  display->TextTopLeft(0.04f, 0.15f, text);
  std::snprintf(text, sizeof text, "%02d", ThousandsClamped(centre - half));
  display->TextTopLeft(0.04f, -0.15f, text);
}

void FireControlRadarClass::DrawNavSymbols() {
  // tdisplayRange divides the distances below, so a zero range has to stop here.
  if (platform == nullptr || tdisplayRange <= 0.0f) return;
  // Places a ground point by relative bearing and horizontal distance; its height plays no part. A
  // point straight ahead at half of tdisplayRange lands at (0, 0), one at full range at y = 1.
  const auto place = [&](float px, float py, float* x, float* y) {
    const float dx = px - static_cast<float>(platform->XPos()), dy = py - static_cast<float>(platform->YPos());
    *x = CalcRelAzToPoint(platform, px, py) * kAzScale;
    *y = 2.0f * std::sqrt(dx * dx + dy * dy) / tdisplayRange - 1.0f;
  };
  float x = 0.0f, y = 0.0f;
  if (auto* vehicle = dynamic_cast<SimVehicleClass*>(platform); vehicle != nullptr && vehicle->curWaypoint != nullptr) {
    float wx = 0.0f, wy = 0.0f, wz = 0.0f;
    vehicle->curWaypoint->GetLocation(&wx, &wy, &wz);
    place(wx, wy, &x, &y);
    // Symbols that fall off the page are left out, not pinned to its edge.
    if (std::fabs(x) < 1.0f && std::fabs(y) < 1.0f) {
      display->SetColor(GetColor(1));
      FilledRect(display, x - 0.05f, y - 0.03f, x + 0.05f, y - 0.01f);
      FilledRect(display, x - 0.03f, y - 0.01f, x + 0.03f, y + 0.03f);
      FilledRect(display, x - 0.01f, y + 0.03f, x + 0.01f, y + 0.05f);
    }
  }
  float bx = 0.0f, by = 0.0f;
  TheCampaign.GetBullseyeFeet(&bx, &by);
  place(bx, by, &x, &y);
  if (std::fabs(x) < 1.0f && std::fabs(y) < 1.0f) {
    display->SetColor(GetColor(4));
    for (const float r : {0.07f, 0.04f, 0.01f}) display->Circle(x, y, r);
  }
}

void FireControlRadarClass::DrawSteeringScale() {
  // Pen moves from one point to the next. They add up to 0.185 across and 0 up or down, so the
  // scale ends level with its start; the marker formula at the end uses that same 0.185 and the
  // same left end, and must change with them.
  constexpr float kSteps[7][2] = {{0.05f, 0.0f},   {0.02f, -0.05f}, {0.02f, 0.05f}, {0.005f, 0.0f},
                                  {0.02f, -0.05f}, {0.02f, 0.05f},  {0.05f, 0.0f}};
  float x = -0.9f, y = -0.8f;
  for (const auto& step : kSteps) {
    display->Line(x, y, x + step[0], y + step[1]);
    x += step[0];
    y += step[1];
  }
  const AircraftClass* player = PlayerAircraft();
  // When g_bINS is on, the player's scale stays without a marker until the navigation system is
  // ready.
  if (g_bINS && player != nullptr && (player->insFlags & AircraftClass::kInsNavReady) == 0) return;
  const SimFireControl* fcc = PlayerComputer();
  if (fcc == nullptr || platform == nullptr) return;
  bool shown = false;
  // r is the marker's deflection, from -1 at the left end to 1 at the right. A case that has
  // nothing to steer to leaves shown false, and no marker is drawn.
  float r = 0.0f;
  const SimFireControl::RadarPageCues cues = fcc->GetRadarPageCues();
  switch (fcc->GetMasterMode()) {
    case SimFireControl::kGun:
    case SimFireControl::kDogfight:
    case SimFireControl::kMissileOverride:
      if (lockedTarget != nullptr && lockedTargetData != nullptr && fcc->GetMasterModeGroup() != 0) {
        VuEntity* target = lockedTarget->BaseData();
        float point[3] = {};
        float b = 0.0f;
        // With no intercept solution the bearing stays 0.
        if (CalcInterceptPoint(target, platform, point, 0.0f) != 0) b = Wrap(CalcRelAzToPoint(platform, point[0], point[1]));
        float x0 = 0.0f, y0 = 0.0f;
        GetHistoryPosition(*lockedTargetData, 0, tdisplayRange, &x0, &y0);
        const float a = CalcRelAzToPoint(platform, static_cast<float>(target->XPos()), static_cast<float>(target->YPos()));
        r = std::fabs(b) < kSixty ? b / kSixty + x0 - a : (b > 0.0f ? 1.0f : -1.0f);
        shown = true;
      }
      break;
    case SimFireControl::kAirGroundBomb:
    case SimFireControl::kAirGroundLaser:
    case SimFireControl::kAirGroundCamera:
      if (cues.hasDesignation) {
        // The divisor is 20 degrees in radians, so a designation 10 degrees to the right puts the
        // marker halfway to the right end.
        r = cues.designationAz / 0.3490658f;
        shown = true;
      }
      break;
    case SimFireControl::kAirGroundMissile:
      r = cues.steeringAz / 0.3490658f;
      shown = true;
      break;
    default:
      if (auto* vehicle = dynamic_cast<SimVehicleClass*>(platform); vehicle != nullptr && vehicle->curWaypoint != nullptr) {
        float wx = 0.0f, wy = 0.0f, wz = 0.0f;
        vehicle->curWaypoint->GetLocation(&wx, &wy, &wz);
        // Waypoint steering is coarser: full deflection is 45 degrees, so a waypoint 22.5 degrees
        // off gives 0.5.
        r = CalcRelAzToPoint(platform, wx, wy) / kPitchLimit;
        shown = true;
      }
      break;
  }
  if (!shown) return;
  // Anything beyond full deflection is held at the end of the scale, so the marker stays on it.
  r = std::clamp(r, -1.0f, 1.0f);
  // Maps -1, 0 and 1 to x = -0.9, -0.8075 and -0.715, the left end, middle and right end of the
  // scale.
  const float px = 0.185f * r / 2.0f + 0.185f / 2.0f - 0.9f;
  display->Line(px, -0.714f, px, -0.93f);
}

void FireControlRadarClass::DrawBottomRow() {
  if (!IsRealisticAvionics()) {
    LabelButton(10, "DCLT", nullptr, (flags & kAirDeclutter) != 0);
    LabelButton(11, "SMS");
    LabelButton(13, "MENU", nullptr, true);
    LabelButton(14, "SWAP");
    return;
  }
  // The bits 512 to 8192 are all in kAirDeclutterMask, so decluttering clears the labels of
  // buttons 10 to 14. The status text below has no declutter test and stays.
  if (!IsAirDecluttered(512)) LabelButton(10, "DCLT", nullptr, (flags & kAirDeclutter) != 0);
  constexpr int kButtons[4][2] = {{11, 1024}, {12, 2048}, {13, 4096}, {14, 8192}};
  for (const auto& b : kButtons) {
    if (!IsAirDecluttered(static_cast<uint32_t>(b[1]))) MfdCommonLabel(*this, b[0]);
  }
  const AircraftClass* player = PlayerAircraft();
  // A transmitter fault, or a player without a fault list, suppresses the status text.
  if (player == nullptr || player->mFaults == nullptr || player->mFaults->GetFault(kFaultSubsystemFcr) == kXmtrFault) return;
  // Later tests overwrite earlier ones, so their order is the priority: SILENT beats QUIET, and
  // both beat the arming state. Armed with no weapon selected leaves the text empty unless the RF
  // switch sets it.
  const char* status = nullptr;
  if (const SimStores* sms = player->GetSMS(); sms != nullptr) {
    if (sms->GetMasterArm() == SimStores::kSim) status = "SIM";
    const int weapon = sms->CurWeaponType();
    if (sms->GetMasterArm() == SimStores::kArm && weapon >= 0 && weapon != kWeaponNone) {
      status = sms->WeaponCheck() ? "RDY" : "MAL";
    }
  }
  if (player->rfSwitch == AircraftClass::kRFQuiet) status = "QUIET";
  if (player->rfSwitch == AircraftClass::kRFSilent) status = "SILENT";
  if (status != nullptr) display->TextTopCentre(OsbX(12), OsbY(12) + display->TextHeight(), status);
}

void FireControlRadarClass::DrawOffPage() {
  display->SetColor(GetColor(0));
  if (!IsRealisticAvionics()) {
    // These buttons must stay matched with kOffShortcuts in PushButton, which turns them into mode
    // requests when the radar is off.
    constexpr struct {
      int button;
      const char* label;
    } kShortcuts[] = {{5, "GM "}, {6, "GMT"}, {7, "SEA"}, {16, "ACM"}, {17, "VS "}, {18, "RWS"}, {19, "TWS"}};
    for (const auto& s : kShortcuts) LabelButton(s.button, s.label);
    DrawBottomRow();
    return;
  }
  LabelButton(0, mode == OFF ? "OFF" : "STBY");
  if (mode == STBY) {
    LabelButton(3, "OVRD");
    LabelButton(4, "CNTL", nullptr, (flags & kControlPage) != 0);
  }
  // The menu or control page takes over the option buttons, so the labels and scales after this
  // point are skipped.
  if (IsMenuPageUp()) {
    DrawMenuPage();
    return;
  }
  LabelButton(5, "BARO");
  LabelButton(8, "CZ");
  if (mode == STBY) {
    LabelButton(7, "SP");
    LabelButton(9, "STP");
  }
  DrawRangeScale();
  DrawRangeArrows();
  DrawBarsAzimuth();
  display->SetColor(GetColor(0));
  if (gBullseyeInfoOnMfd) {
    DrawBullseyeSymbol(display, 0.0f, 0.0f);
  } else {
    DrawSteeringScale();
  }
  DrawBottomRow();
}

void FireControlRadarClass::DrawGroundMarker(float x, float y) {
  const planview::MovedOrigin at(display, x, y);
  // Four thin triangles point inward from below, above, left and right. Each tip passes the centre
  // by 0.0075, so together they make a solid cross.
  display->Triangle(-0.015f, -0.045f, 0.015f, -0.045f, 0.0f, 0.0075f);
  display->Triangle(-0.015f, 0.045f, 0.015f, 0.045f, 0.0f, -0.0075f);
  display->Triangle(-0.045f, -0.015f, -0.045f, 0.015f, 0.0075f, 0.0f);
  display->Triangle(0.045f, -0.015f, 0.045f, 0.015f, -0.0075f, 0.0f);
}

void FireControlRadarClass::DrawAgrPage() {
  // This page does more than draw. It drops the ground lock first, even when there is no fire
  // control computer, and at its end it stops the scan and points the seeker at the ground cue.
  DropGroundLock();
  const SimFireControl* fcc = PlayerComputer();
  if (fcc == nullptr) return;
  const SimFireControl::RadarPageCues cues = fcc->GetRadarPageCues();
  display->SetColor(GetColor(0));
  LabelButton(0, "AGR");
  if (IsSOI()) {
    DrawBorder();
  } else {
    display->TextTopCentre(0.0f, 0.4f, "NOT SOI");
  }
  DrawHorizon();
  display->SetColor(GetColor(1));
  DrawGroundMarker(cues.groundP, cues.groundQ);
  display->SetColor(GetColor(0));
  LabelButton(3, "OVRD", nullptr, isEmitting == 0);
  LabelButton(4, "CNTL", nullptr, (flags & kControlPage) != 0);
  // With a menu page up the return comes before the seeker is set, so this function leaves the
  // antenna alone until the page closes.
  if (IsMenuPageUp()) {
    DrawMenuPage();
    return;
  }
  LabelButton(5, "BARO");
  LabelButton(8, "CZ");
  LabelButton(19, " ", "10");
  LabelButton(17, "A", "1");
  LabelButton(7, "SP");
  LabelButton(9, "STP");
  DrawTicks();
  DrawAntennaCarets();
  display->SetColor(GetColor(0));
  DrawBottomRow();
  scanDir = 0.0f;
  // Runs after the carets are drawn, so they show where the antenna was before this update.
  SetSeekerPos(cues.groundP, cues.groundQ);
  display->SetColor(GetColor(4));
  DrawSteeringScale();
}

// Modes without a case of their own in Display, such as BCN, end up here. Each entry must have
// local data, since it is read without a test; those whose radar state is 3 are drawn as squares.
void FireControlRadarClass::DrawLockOnlyPage() {
  if (platform == nullptr || tdisplayRange <= 0.0f) return;
  for (SimTargetEntry* e = platform->targetList; e != nullptr; e = e->next) {
    const SimTargetLocalData& ld = *e->LocalData();
    if (ld.sensorState[SimSensor::kRadar] != 3) continue;
    // The same layout as the other pages: 60 degrees of azimuth is x = 1, and range runs from y =
    // -1 at the aircraft to y = 1 at full range.
    const planview::MovedOrigin at(display, ld.az * kAzScale, 2.0f * ld.range / tdisplayRange - 1.0f);
    display->Line(-0.025f, -0.025f, 0.025f, -0.025f);
    display->Line(0.025f, -0.025f, 0.025f, 0.025f);
    display->Line(0.025f, 0.025f, -0.025f, 0.025f);
    display->Line(-0.025f, 0.025f, -0.025f, -0.025f);
  }
}

// Returns 0 without a lock and leaves the outputs untouched, so a caller must test the result
// before using them. Any output pointer may be null.
int FireControlRadarClass::GetTargetPosition(float* x, float* y, float* heading, float* speed) const {
  if (lockedTarget == nullptr || lockedTarget->BaseData() == nullptr) return 0;
  // The cast is unchecked: a locked object has to be a VortanEntity, which is where Yaw and
  // GetSpeed are read from.
  const auto* object = static_cast<const VortanEntity*>(lockedTarget->BaseData());
  if (x != nullptr) *x = static_cast<float>(object->XPos());
  if (y != nullptr) *y = static_cast<float>(object->YPos());
  // The heading is given relative to rdrX in history slot 0, not to north.
  if (heading != nullptr) *heading = object->Yaw() - lockedTarget->LocalData()->rdrX[0];
  if (speed != nullptr) *speed = object->GetSpeed();
  return 1;
}

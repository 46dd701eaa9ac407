// OTWDriverClass: the padlock's symbols over the scene: the box around the target (coloured by its
// label and faded with range) and the diamond on the next candidate; mode 5's magnified window and
// mode 4's readout and head-position diagram.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "graphics/drawables/DrawableBSP.h"
#include "graphics/otw/RenderOTW.h"
#include "graphics/render/ClipVertex.h"
#include "graphics/render/Matrix.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/airframe/Airframe.h"
#include "sim/avionics/ScopedFont.h"
#include "sim/cockpit/HeadRotation.h"
#include "sim/cockpit/OTWDriver.h"
#include "sim/cockpit/panels/CockpitManager.h"
#include "sim/core/base/SimTarget.h"
#include "sim/core/objects/RelGeom.h"
#include "sim/core/objects/SimBase.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimMover.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/LocalSession.h"

namespace {

// Marks the padlock target and candidate where they appear through the cockpit camera, or opens a
// window on the target when it lies too far off the nose. DrawPadlockInset chooses between the two
// from the target's angles and leaves the outcome in lastPadlockInset. Both paths draw with one
// shared renderer, so code that moves its viewport, camera or field of view puts them back
// afterwards. DrawPadlockOverlay is a separate path that fills two panels on the left of the
// screen from the player's aircraft and the eye angles.
constexpr uint32_t kFarBoxColour = 0xffc0c0c0u, kPlainBoxColour = 0xff0000ffu, kCandidateColour = 0xff27eaffu;
constexpr float kCandidateHalf = 4.0f;
constexpr float kPi = std::numbers::pi_v<float>;
// The magnified window: half size and centre in screen units, its symbols' colour, and the
// label display bit of the player's display options.
constexpr float kInsetHalf = 0.25f, kInsetCentreY = -0.75f;
constexpr uint32_t kInsetColour = 0xff00ff00u, kReadoutColour = 0xff00ff00u, kBlack = 0xff000000u;
constexpr uint32_t kLabelsOption = 0x40;

// The target's angles from the player: the player's target-list entry's, else computed.
struct PadlockAngles {
  float az = 0.0f, el = 0.0f, ata = 0.0f, ataFrom = 0.0f, droll = 0.0f;
};

// An entry without local data is passed over and the search goes on. CalcRelValues works the
// angles out when the list has no usable entry or the viewer is no mover.
PadlockAngles AnglesTo(VuEntity* viewer, VuEntity* target) {
  PadlockAngles a;
  if (const auto* mover = dynamic_cast<const SimMoverClass*>(viewer); mover != nullptr) {
    for (const SimTargetEntry* entry = mover->targetList; entry != nullptr; entry = entry->next) {
      const SimTargetLocalData* local = entry->LocalData();
      if (entry->BaseData() != target || local == nullptr) continue;
      return {local->az, local->el, local->ata, local->ataFrom, local->droll};
    }
  }
  CalcRelValues(viewer, target, &a.az, &a.el, &a.ata, &a.ataFrom, &a.droll);
  return a;
}

// The viewport, camera and field of view of the renderer, put back at the end of a scope (the
// field of view last: the viewport's change re-applies the current one).
class KeptView {
 public:
  // HalfFovH gives half the field while SetFOV takes the whole, so it is doubled here. The camera
  // is copied by value, so a later SetCamera cannot change what is put back.
  explicit KeptView(RenderOTW& renderer) : renderer_(renderer), fov_(2.0f * renderer.HalfFovH()) {
    renderer.GetViewport(&l_, &t_, &r_, &b_);
    for (int i = 0; i < 3; ++i) {
      position_[i] = renderer.CameraPosition()[i];
      for (int j = 0; j < 3; ++j) rotation_[i][j] = renderer.CameraRotation()[i][j];
    }
  }
  ~KeptView() {
    renderer_.SetViewport(l_, t_, r_, b_);
    renderer_.SetFOV(fov_);
    renderer_.SetCamera(position_, rotation_);
  }
  KeptView(const KeptView&) = delete;
  KeptView& operator=(const KeptView&) = delete;
  float Fov() const { return fov_; }

 private:
  RenderOTW& renderer_;
  float fov_;
  float l_ = 0.0f, t_ = 0.0f, r_ = 0.0f, b_ = 0.0f;
  double position_[3] = {};
  float rotation_[3][3] = {};
};

// The player's own drawable is hidden while the magnified scene draws.
class HiddenDrawable {
 public:
  explicit HiddenDrawable(VuEntity* object) {
    const auto* sim = dynamic_cast<const SimBaseClass*>(object);
    drawable_ = sim != nullptr ? dynamic_cast<DrawableBSP*>(sim->Drawable()) : nullptr;
    if (drawable_ == nullptr) return;
    // The old flag is kept rather than taken to be zero, so a drawable that was already hidden
    // stays hidden afterwards.
    was_ = drawable_->InhibitFlag();
    drawable_->SetInhibitFlag(1);
  }
  ~HiddenDrawable() {
    if (drawable_ != nullptr) drawable_->SetInhibitFlag(was_);
  }
  HiddenDrawable(const HiddenDrawable&) = delete;
  HiddenDrawable& operator=(const HiddenDrawable&) = delete;

 private:
  DrawableBSP* drawable_ = nullptr;
  int was_ = 0;
};

// The roll triangle at the window's top, turned about the window's centre by the roll angle
// (positive rolls it to the right).
void DrawRollTriangle(Display2D& display, float roll) {
  // At roll 0 the tip sits at (0, 1), the middle of the top edge. At a quarter turn c is 0 and s
  // is 1, so the tip moves to (1, 0), the middle of the right edge.
  const float c = std::cos(roll), s = std::sin(roll);
  const auto turned = [&](float x, float y, float* ox, float* oy) {
    *ox = x * c + y * s;
    *oy = -x * s + y * c;
  };
  float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f, x2 = 0.0f, y2 = 0.0f;
  turned(0.0f, 1.0f, &x0, &y0);
  turned(-0.1f, 0.9f, &x1, &y1);
  turned(0.1f, 0.9f, &x2, &y2);
  display.Triangle(x0, y0, x1, y1, x2, y2);
}

// The window's frame, the target's angle off the nose on the right (the tick at the edge of the
// normal view's centre part) and the angle off the target's nose on the left, in the window's
// own units.
void DrawInsetSymbols(Display2D& display, float ata, float ataFrom, float normalHalfFov) {
  constexpr float k = 0.99f;
  display.Line(-k, -k, k, -k);
  display.Line(k, -k, k, k);
  display.Line(k, k, -k, k);
  display.Line(-k, k, -k, -k);
  display.Line(0.9f, -1.0f, 0.9f, ata * 2.0f / kPi - 1.0f);
  // The tick uses the bar's scale, on which angles from 0 to pi run from -1 to 1. It marks the
  // limit that DrawPadlockInset applies at no roll: for a half field of pi/6 it lies at 0.75 *
  // pi/6 * 2/pi - 1 = -0.75.
  const float tick = 0.75f * normalHalfFov * 2.0f / kPi - 1.0f;
  display.Line(0.85f, tick, 0.95f, tick);
  display.Line(-0.9f, 1.0f - ataFrom * 2.0f / kPi, -0.9f, 1.0f);
}

// The screen point of an object seen from the cockpit (the camera at the eye offset, the point
// relative to the viewed object); false behind the eye.
bool CockpitScreenPoint(RenderOTW& renderer, const VuEntity& viewer, const VuEntity& object, const double offset[3],
                        const float rotation[3][3], float* x, float* y) {
  const double* was = renderer.CameraPosition();
  const double keptPosition[3] = {was[0], was[1], was[2]};
  float keptRotation[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) keptRotation[i][j] = renderer.CameraRotation()[i][j];
  }
  renderer.SetCamera(offset, rotation);
  const double relative[3] = {object.XPos() - viewer.XPos(), object.YPos() - viewer.YPos(), object.ZPos() - viewer.ZPos()};
  ClipVertex point;
  renderer.TransformPoint(relative, &point);
  renderer.SetCamera(keptPosition, keptRotation);
  *x = point.x;
  *y = point.y;
  // x and y are written even when the result is false, so callers must test the result before
  // using them.
  return point.csZ >= 1.0f;
}

}  // namespace

// Even modes give the plain colour. Odd modes darken the label's colour towards black as the range
// grows, then switch to grey past the limit. The 8 feet added keep the divisor above zero for a
// setting of 0.
uint32_t PadlockBoxColour(int padlockMode, float range, uint32_t labelColour, int nearLabelLimitNm) {
  if ((padlockMode & 1) == 0) return kPlainBoxColour;
  const float limit = static_cast<float>(nearLabelLimitNm) * 6076.0f + 8.0f;
  if (range > limit) return kFarBoxColour;
  // This equals range * 256 / limit. With a setting of 10 the limit is 60768 feet, so at 30384
  // feet the fade is 128 and a channel of 255 drops to 127.
  const auto fade = static_cast<uint32_t>(range / (limit / 8.0f) * 32.0f);
  uint32_t colour = labelColour & 0xff000000u;
  for (const int shift : {0, 8, 16}) {
    const uint32_t channel = (labelColour >> shift) & 0xffu;
    // The min stops a channel at 0, since a plain unsigned subtraction would wrap and spill into
    // other channels. A channel of 64 with a fade of 128 becomes 0.
    colour |= (channel - std::min(channel, fade)) << shift;
  }
  return colour;
}

void OTWDriverClass::DrawPadlockBoxes(int drawTarget) {
  if (glanceState != 0 || renderer == nullptr || viewObject == nullptr) return;
  const bool dogfight = LocalGameType() == GameType::dogfight;
  // At padlock level 0 the box needs no timer; at other levels it needs both a running boxTimer
  // and a dogfight game. drawTarget governs this box alone, not the candidate's diamond.
  if (padlockTarget != nullptr && drawTarget == 1 && (gPlayerOptions.PadlockLevel == 0 || (boxTimer > 0.0f && dogfight))) {
    DrawPadlockTargetBox();
  }
  const auto* candidate = dynamic_cast<const SimBaseClass*>(padlockCandidate);
  float x = 0.0f, y = 0.0f;
  if (candidate != nullptr && !candidate->IsDead() && !g_bNoPadlockBoxes &&
      CockpitScreenPoint(*renderer, *viewObject, *candidate, cameraOffset, cameraRot, &x, &y)) {
    renderer->SetColor(kCandidateColour);
    const float h = kCandidateHalf;
    renderer->PixelLine(x, y - h, x + h, y, 0.0f, 0.0f);
    renderer->PixelLine(x + h, y, x, y + h, 0.0f, 0.0f);
    renderer->PixelLine(x, y + h, x - h, y, 0.0f, 0.0f);
    renderer->PixelLine(x - h, y, x, y - h, 0.0f, 0.0f);
  }
}

// The caller must have checked renderer, viewObject and padlockTarget, which are used here without
// a null test.
void OTWDriverClass::DrawPadlockTargetBox() {
  float x = 0.0f, y = 0.0f;
  if (!CockpitScreenPoint(*renderer, *viewObject, *padlockTarget, cameraOffset, cameraRot, &x, &y)) return;
  const auto half = static_cast<float>(g_nPadlockBoxSize);
  // The box is drawn whole or not at all. If a side crosses the viewport's edge,
  // lastPadlockBoxColour also keeps its earlier value.
  if (x - half < renderer->LeftPx() || x + half > renderer->RightPx() || y - half < renderer->TopPx() ||
      y + half > renderer->BottomPx()) {
    return;
  }
  const auto* target = dynamic_cast<const SimBaseClass*>(padlockTarget);
  const auto* drawable = target != nullptr ? dynamic_cast<const DrawableBSP*>(target->Drawable()) : nullptr;
  if (drawable == nullptr) return;
  const double d[3] = {padlockTarget->XPos() - viewObject->XPos(), padlockTarget->YPos() - viewObject->YPos(),
                       padlockTarget->ZPos() - viewObject->ZPos()};
  const auto range = static_cast<float>(std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]));
  // The colour is stored before the switch for hidden boxes is tested, so it is kept up to date
  // even when that switch stops the drawing.
  lastPadlockBoxColour = PadlockBoxColour(g_nPadlockMode, range, drawable->LabelColour(), g_nNearLabelLimit);
  if (g_bNoPadlockBoxes) return;
  renderer->SetColor(lastPadlockBoxColour);
  renderer->PixelLine(x - half, y - half, x + half, y - half, 0.0f, 0.0f);
  renderer->PixelLine(x + half, y - half, x + half, y + half, 0.0f, 0.0f);
  renderer->PixelLine(x + half, y + half, x - half, y + half, 0.0f, 0.0f);
  renderer->PixelLine(x - half, y + half, x - half, y - half, 0.0f, 0.0f);
}

// lastPadlockInset ends as 0 without a renderer, viewed object or target, 1 for the boxes in the
// normal view and 2 for the window.
void OTWDriverClass::DrawPadlockInset() {
  lastPadlockInset = 0;
  if (renderer == nullptr || viewObject == nullptr) return;
  if (padlockStep != 0) FindPadlockTarget(0);
  if (padlockTarget == nullptr) return;
  const PadlockAngles a = AnglesTo(viewObject, padlockTarget);
  const float f = 2.0f * renderer->HalfFovH();
  const float e = 0.375f * f;
  // The limit is 0.375 of the field at no roll and widens to half the field at a droll of a
  // quarter turn. For a field of 60 degrees that is 22.5 and 30 degrees, so a target 25 degrees
  // off the nose gets the window at droll 0 but the normal view at droll 90.
  if (a.ata < e + std::sin(std::fabs(a.droll)) * (f / 2.0f - e)) {
    DrawPadlockBoxes(1);
    lastPadlockInset = 1;
    return;
  }
  // This comes before KeptView because the diamond must be projected with the normal viewport and
  // field of view. The 0 leaves out the target's box, as the window shows the target.
  if (gPlayerOptions.PadlockLevel == 1) DrawPadlockBoxes(0);
  {
    const KeptView kept(*renderer);
    renderer->SetViewport(-kInsetHalf, kInsetCentreY + kInsetHalf, kInsetHalf, kInsetCentreY - kInsetHalf);
    renderer->SetFOV(kept.Fov() / 4.0f);
    float head[3][3], rotation[3][3];
    HeadRotationMatrix(0, 1, a.az, -a.el, 0.0f, head);
    MatrixMult(viewObjectRot, head, rotation);
    {
      // The inner scope ends the hiding as soon as the scene is drawn. The alpha batch is flushed
      // inside it, while the window's viewport and field of view are still in force.
      const HiddenDrawable hidden(viewObject);
      renderer->Context().StartAlphaBatch();
      renderer->DrawScene(nullptr, rotation);
      renderer->Context().FlushAlphaBatch();
    }
    renderer->SetColor(kInsetColour);
    DrawRollTriangle(*renderer, a.droll);
    DrawInsetSymbols(*renderer, a.ata, a.ataFrom, kept.Fov() / 2.0f);
    const auto* target = dynamic_cast<const SimBaseClass*>(padlockTarget);
    const auto* drawable = target != nullptr ? dynamic_cast<const DrawableBSP*>(target->Drawable()) : nullptr;
    if ((gPlayerOptions.DisplayFlags & kLabelsOption) != 0 && drawable != nullptr) {
      if (drawable->Label() != nullptr && drawable->Label()[0] != '\0') {
        renderer->SetColor(drawable->LabelColour());
        renderer->TextTopCentre(0.0f, -0.2f, drawable->Label());
      }
      if (g_bActivateDebugStuff) {
        char id[16];
        std::snprintf(id, sizeof id, "%3d", static_cast<int>(padlockTarget->Id().num));
        renderer->TextTopCentre(0.0f, -0.45f, id);
      }
    }
  }
  lastPadlockInset = 2;
}

void OTWDriverClass::DrawPadlockOverlay() {
  if (renderer == nullptr) return;
  float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
  renderer->GetViewport(&left, &top, &right, &bottom);
  renderer->SetViewport(-1.0f, -0.37f, -0.59f, -1.0f);
  renderer->SetBackground(kBlack);
  renderer->ClearFrame(1);
  float brake = 0.0f, rpm = 0.0f;
  const auto* aircraft = dynamic_cast<const AircraftClass*>(SimDriver.PlayerEntity());
  if (aircraft != nullptr && aircraft->theAirframe != nullptr) {
    brake = aircraft->theAirframe->IsSet(AirframeClass::WheelBrakes) ? 1.0f : 0.0f;
    rpm = aircraft->theAirframe->rpm;
  }
  // Both fractions become percentages padded to three digits: brakes on and an rpm of 0.87 give
  // "Brake 100 : RPM 087". Without an aircraft both read 000.
  std::snprintf(padlockReadout, sizeof padlockReadout, "Brake %03.0f : RPM %03.0f", brake * 100.0f, rpm * 100.0f);
  {
    const ScopedFont font(padlockCockpit != nullptr ? padlockCockpit->SABoxFont() : -1);
    renderer->SetColor(kReadoutColour);
    renderer->TextMiddleCentre(0.0f, -1.0f + 1.5f * renderer->TextHeight(), padlockReadout);
  }
  renderer->SetViewport(-1.0f, 1.0f, -0.59f, -0.38f);
  renderer->SetBackground(Cockpit3DColor(kPadlockBg));
  renderer->ClearFrame(1);
  DrawPadlockIndicator(eyePan, eyeTilt, eyeRoll);
  renderer->SetViewport(left, top, right, bottom);
}

void OTWDriverClass::InitPadlockIndicator() { padlockIndicator.Init(padlockOutlineScale); }

// Draws into whatever viewport is set, so DrawPadlockOverlay sets and clears the panel before
// calling it.
void OTWDriverClass::DrawPadlockIndicator(float pan, float tilt, float roll) {
  if (renderer == nullptr) return;
  const PadlockIndicatorColours colours{Cockpit3DColor(kPadlockLiftLine), Cockpit3DColor(kPadlockVpSide),
                                        Cockpit3DColor(kPadlockVpTop), Cockpit3DColor(kPadlockTick)};
  padlockIndicator.Draw(*renderer, pan, tilt, roll, colours);
}

// The targeting pod's MFD picture: the TV view of the scene under master arm, then the cross, the
// track box or the realistic reticles, the sensor-of-interest frame and the seeker marker, in
// display units (-1 .. 1, y up).
#include <cmath>

#include "app/PlayerOptions.h"
#include "graphics/sensorviews/RenderSensorView.h"
#include "sim/core/base/SimFireControl.h"
#include "sim/core/base/SimStores.h"
#include "sim/core/objects/SimDriver.h"
#include "sim/core/objects/SimVehicle.h"
#include "sim/sensors/LaserPod.h"
#include "vu/base/VuTime.h"

namespace {

constexpr float kMarkerScale = 2.6179936f;  // 150 degrees is the edge of the display
constexpr uint32_t kTvColour = 0xFF00FF00u;

// Reads the fire control of the player's vehicle, not of the pod's platform; null when the
// player's entity is no vehicle.
const SimFireControl* PlayersFireControl() {
  const auto* vehicle = dynamic_cast<const SimVehicleClass*>(SimDriver.PlayerEntity());
  return vehicle != nullptr ? vehicle->GetFCC() : nullptr;
}

void Square(Display2D* d, float half) {
  d->Line(-half, half, half, half);
  d->Line(half, half, half, -half);
  d->Line(half, -half, -half, -half);
  d->Line(-half, -half, -half, half);
}

// 0.25 -> 0.5 -> 0.25 over 2048 ms of the display clock.
float PulsingHalfSize(uint32_t t) {
  // The low ten bits give the phase and the next bit the direction: t = 512 and t = 1536 both give
  // 0.375, the first growing and the second shrinking.
  const float phase = static_cast<float>(t & 0x3ffu) / 1024.0f;
  const float rise = (t & 0x400u) == 0 ? phase : 1.0f - phase;
  return 0.25f + 0.25f * rise;
}

}  // namespace

void LaserPodClass::DisplayInit(ImageBuffer* image) {
  // The old renderer is dropped before the checks below, so a failed start leaves the pod without
  // a TV view rather than with a stale one.
  DisplayExit();
  renderer_.reset();
  if (platform != nullptr) {
    // The look-at point starts at the platform itself until something moves it.
    lookAtX = static_cast<float>(platform->XPos());
    lookAtY = static_cast<float>(platform->YPos());
    lookAtZ = static_cast<float>(platform->ZPos());
  }
  // The TV view needs the out-the-window viewpoint the MFD hands its page.
  if (image == nullptr || viewPoint == nullptr) return;
  auto tv = std::make_unique<RenderSensorView>();
  tv->Setup(image, viewPoint);
  tv->SetColor(kTvColour);
  // A new renderer takes over the current zoom; later steps reach it through StepFOV.
  tv->SetFOV(fov);
  renderer_ = std::move(tv);
}

void LaserPodClass::RenderView() {
  if (platform == nullptr) return;
  // The angles are updated before the renderer check, so they follow the look-at point even
  // without a picture. When the pod is not the sensor of interest, the stored angles are used as
  // they stand.
  if (IsSOI()) {
    const float dx = lookAtX - static_cast<float>(platform->XPos());
    const float dy = lookAtY - static_cast<float>(platform->YPos());
    const float dz = lookAtZ - static_cast<float>(platform->ZPos());
    losAzimuth = std::atan2(dy, dx);
    // World z points down, hence the minus: a point 3000 ahead and 4000 below gives about -53
    // degrees. The 0.1 keeps the divisor above zero when looking straight down.
    losElevation = std::atan(-dz / std::sqrt(dx * dx + dy * dy + 0.1f));
    losRoll = 0.0f;
  }
  if (renderer_ == nullptr) return;
  const float ca = std::cos(losAzimuth), sa = std::sin(losAzimuth);
  const float ce = std::cos(losElevation), se = std::sin(losElevation);
  const float cr = std::cos(losRoll), sr = std::sin(losRoll);
  // The first column is the line of sight in world axes; the other two are its right and down
  // axes, turned by the roll.
  const float rotation[3][3] = {
      {ce * ca, ca * se * sr - sa * cr, ca * se * cr + sa * sr},
      {ce * sa, sa * se * sr + ca * cr, sa * se * cr - ca * sr},
      {-se, ce * sr, ce * cr},
  };
  const double camera[3] = {13.0, -3.0, 3.0};
  renderer_->StartFrame();
  renderer_->DrawScene(camera, rotation);
  renderer_->DrawFogOverlay();
  renderer_->FinishFrame();
}

void LaserPodClass::Display(Display2D* renderer) {
  display = renderer;
  if (display == nullptr) return;
  // Kept so that the symbols return to the caller's colour after the TV picture has been drawn.
  const uint32_t colour = display->GetColor();
  // Without its TV renderer yet the pod draws its reticles only.
  if (renderer_ != nullptr && displayState != 0) {
    // The TV view runs a frame of its own, so the display's frame is closed around it and opened
    // again for the symbols.
    display->FinishFrame();
    const auto* vehicle = dynamic_cast<const SimVehicleClass*>(platform);
    // A platform that is no airplane has no stores here, and so gets symbols without a TV picture.
    const SimStores* stores = vehicle != nullptr && vehicle->IsAirplane() ? vehicle->GetSMS() : nullptr;
    if (stores != nullptr && stores->GetMasterArm() != SimStores::kSafe) RenderView();
    display->StartFrame();
  }
  display->SetColor(colour);
  const bool realistic = IsRealisticAvionics();
  const SimFireControl* fcc = PlayersFireControl();
  const bool designating = fcc != nullptr && fcc->DesignateHeld();
  DrawCross();
  if (!realistic) {
    DrawTrackBox();
  } else {
    if (fov > kThreeDegrees) DrawAreaReticle();
    // AREA and POINT share one position; the tests on tracking keep them from overlapping.
    if (fcc != nullptr && !fcc->VisualDelivery() && tracking != 1) display->TextMiddleCentre(0.0f, -0.4f, "AREA");
  }
  if (IsSOI()) {
    display->SetColor(GetColor(0));
    DrawSoiFrame();
  } else if (realistic && declutter != 0) {
    if (designating || tracking == 1) DrawPointReticle();
    return;
  } else {
    display->SetColor(GetColor(0));
    if (!realistic) display->TextMiddleCentre(0.0f, 0.4f, "NOT SOI");
  }
  DrawSeekerMarker();
  if (realistic && (designating || tracking == 1)) DrawPointReticle();
}

void LaserPodClass::DrawCross() {
  if (!IsRealisticAvionics()) {
    // The arms stop 0.1 short of the centre to leave the aim point clear.
    display->Line(0.0f, -1.0f, 0.0f, -0.1f);
    display->Line(0.0f, 1.0f, 0.0f, 0.1f);
    display->Line(-1.0f, 0.0f, -0.1f, 0.0f);
    display->Line(1.0f, 0.0f, 0.1f, 0.0f);
    for (const float y : {-0.2f, -0.4f, -0.6f}) display->Line(-0.1f, y, 0.1f, y);
  } else if (declutter == 0) {
    display->Line(0.0f, -0.1f, 0.0f, -0.3f);
    display->Line(0.0f, 0.1f, 0.0f, 0.3f);
    display->Line(-0.1f, 0.0f, -0.3f, 0.0f);
    display->Line(0.1f, 0.0f, 0.3f, 0.0f);
  }
}

void LaserPodClass::DrawTrackBox() {
  if (tracking == 1) {
    Square(display, 0.25f);
  } else if (lockedTarget != nullptr) {
    // The pulse swings between the two steady sizes, 0.25 when tracking and 0.5 with no lock.
    Square(display, PulsingHalfSize(vuxRealTime.load()));
  } else {
    Square(display, 0.5f);
  }
}

void LaserPodClass::DrawAreaReticle() {
  if (declutter != 0) return;
  // The signs mirror one corner into four, each with two legs 0.07 long pointing inwards.
  for (const float sx : {-1.0f, 1.0f}) {
    for (const float sy : {-1.0f, 1.0f}) {
      display->Line(sx * 0.3f, sy * 0.3f, sx * 0.3f, sy * 0.23f);
      display->Line(sx * 0.3f, sy * 0.3f, sx * 0.23f, sy * 0.3f);
    }
  }
}

void LaserPodClass::DrawPointReticle() {
  if (declutter != 0) return;
  Square(display, 0.1f);
  // While designating without tracking, the square appears without the word.
  if (tracking == 1) display->TextMiddleCentre(0.0f, -0.4f, "POINT");
}

void LaserPodClass::DrawSeekerMarker() {
  // A seeker angle of 75 degrees moves the marker halfway to the edge, 0.5.
  const float dx = seekerAzCenter / kMarkerScale, dy = seekerElCenter / kMarkerScale;
  display->AdjustOriginInViewport(dx, dy);
  if (!IsRealisticAvionics()) {
    display->Line(0.0f, 0.2f, 0.0f, -0.2f);
    display->Line(0.2f, 0.0f, -0.2f, 0.0f);
  } else if (declutter == 0) {
    // Two triangles sharing a diagonal form a square 0.04 wide.
    display->Triangle(-0.02f, 0.02f, 0.02f, 0.02f, 0.02f, -0.02f);
    display->Triangle(-0.02f, 0.02f, 0.02f, -0.02f, -0.02f, -0.02f);
  }
  // Undoes the shift above; without it, whatever is drawn next would be displaced.
  display->AdjustOriginInViewport(-dx, -dy);
}

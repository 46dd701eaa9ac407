/*
 * Turns an orbit camera's heading, pitch and distance into an offset from its target, hands that
 * to a 3D view and writes the reconnaissance window's texts. Changes to a camera record show only
 * once ApplyCamera runs, which recomputes the offset, sets the view's camera and asks for a
 * redraw. The control callbacks work on the shared gUIViewer and do nothing to it while it is
 * null. Separately, one model type at a time can be kept referenced through gHeldModelType.
 */
#include "ui/screens/view3d/ViewCamera.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "campaign/Campaign.h"
#include "graphics/objects/ObjectParent.h"
#include "sim/avionics/navigation/LatLong.h"
#include "ui/controls/C_Text.h"
#include "ui/screens/view3d/UI3DView.h"
#include "ui/text/C_StringTable.h"
#include "ui/toolkit/C_Base.h"
#include "ui/toolkit/C_Window.h"

ViewCamera gReconCamera;
int gHeldModelType = -1;

namespace {

constexpr float kRadiansPerDegree = 0.01745329f;
constexpr float kNauticalMilesPerFoot = 0.0001646f;
constexpr int32_t kHeadingText = 18347, kDistanceText = 18009, kBearingText = 18010, kLatLongText = 18359;
constexpr int32_t kUnitString = 182;
constexpr int kCountdown = 5, kPeriod = 4;

void SetWindowText(C_Window* window, int32_t id, const char* text) {
  if (window == nullptr) return;
  // A control that is absent or is not a text is passed over silently, so a window may carry only
  // some of these texts.
  if (auto* control = dynamic_cast<C_Text*>(window->FindControl(id))) {
    control->SetText(text);
    control->Refresh();
  }
}

// "N 37 30.00'" style: hemisphere, whole degrees, minutes.
void FormatAngle(char* out, size_t size, float radians, const char* positive, const char* negative) {
  // The sign is dropped here and shown by the hemisphere letter, which is chosen from the radians.
  // Half a degree south thus gives "S 0 30.00'", although its whole degrees are 0.
  const double degrees = std::fabs(radians / kRadiansPerDegree);
  const int whole = static_cast<int>(degrees);
  std::snprintf(out, size, "%s %d %2.2f'", radians < 0 ? negative : positive, whole, (degrees - whole) * 60.0);
}

}  // namespace

// With pitch 30, heading 0 and distance 1000 the offset is about (-866, 0, -500): the camera
// stands south of the target and 500 feet above it, since x runs north and z runs down.
void ComputeCameraOffset(ViewCamera* camera) {
  if (camera == nullptr) return;
  const float pitch = camera->pitch * kRadiansPerDegree, heading = camera->heading * kRadiansPerDegree;
  camera->offsetX = -(std::cos(pitch) * camera->distance * std::cos(heading));
  camera->offsetY = -(std::cos(pitch) * camera->distance * std::sin(heading));
  camera->offsetZ = -(std::sin(pitch) * camera->distance);
}

void ApplyCamera(UI3DView* view, ViewCamera* camera, C_Window* window, int client) {
  if (view == nullptr || camera == nullptr || window == nullptr) return;
  ComputeCameraOffset(camera);
  // Compared by address: other screens' cameras pass through here too and must not write the
  // reconnaissance heading.
  if (camera == &gReconCamera) ShowHeading(window);
  view->SetCamera(camera->offsetX, camera->offsetY, camera->offsetZ, camera->heading, -camera->pitch, 0.0f);
  window->RefreshClient(client);
}

void ApplyCamera(ViewCamera* camera, C_Window* window, int client) { ApplyCamera(gUIViewer, camera, window, client); }

void ShowHeading(C_Window* window) {
  char text[32];
  std::snprintf(text, sizeof text, "%03ld", static_cast<long>(gReconCamera.heading));
  SetWindowText(window, kHeadingText, text);
}

void ShowDistance(C_Window* window) {
  char text[32];
  std::snprintf(text, sizeof text, "%1ld ft", static_cast<long>(gReconCamera.distance));
  SetWindowText(window, kDistanceText, text);
}

CameraPositionTexts FormatCameraPosition(float bullseyeX, float bullseyeY, float targetX, float targetY,
                                         const char* unit) {
  CameraPositionTexts texts;
  // The difference points from the target to the bullseye, and the 180 added below turns it round.
  // For a target 60760 feet due east, dx is 0 and dy is -60760, so atan2 gives -90, the bearing is
  // 090 and the range 10.
  const float dx = bullseyeX - targetX, dy = bullseyeY - targetY;
  // Rounded: a target due east reads 090, not the 089 a truncated float would give.
  int bearing = static_cast<int>(std::lround(std::atan2(dy, dx) / kRadiansPerDegree + 180.0f));
  // A target due north comes out as 360 and is folded to 000. A target on the bullseye itself
  // reads 180 with range 0.
  bearing = ((bearing % 360) + 360) % 360;
  const long range = std::lround(std::sqrt(dx * dx + dy * dy) * kNauticalMilesPerFoot);
  std::snprintf(texts.bearing, sizeof texts.bearing, "%03d  %1ld %s", bearing, range, unit != nullptr ? unit : "");
  float latitude = 0, longitude = 0;
  FeetToLatLong(targetX, targetY, &latitude, &longitude);
  char lat[28], lng[28];
  FormatAngle(lat, sizeof lat, latitude, "N", "S");
  FormatAngle(lng, sizeof lng, longitude, "E", "W");
  std::snprintf(texts.latLong, sizeof texts.latLong, "%s %s", lat, lng);
  return texts;
}

void ShowPosition(C_Window* window) {
  float north = 0, east = 0;
  TheCampaign.GetBullseyeFeet(&north, &east);
  // The unit is left blank while the string table is not loaded.
  const char* unit = MenuStringTableLoaded() ? MenuString(kUnitString) : nullptr;
  const CameraPositionTexts texts =
      FormatCameraPosition(north, east, gReconCamera.targetX, gReconCamera.targetY, unit != nullptr ? unit : "");
  SetWindowText(window, kBearingText, texts.bearing);
  SetWindowText(window, kLatLongText, texts.latLong);
}

// Runs on every timer tick but turns the camera only when the countdown runs out. With a period of
// 3, the counter goes 2, 1, 0 and the third tick makes the step.
void SpinCameraCB(int32_t, int16_t, C_Base* control) {
  if (control == nullptr) return;
  control->SetUserNumber(kCountdown, control->GetUserNumber(kCountdown) - 1);
  if (control->GetUserNumber(kCountdown) >= 1) return;
  if (gReconCamera.spin != 0) {
    gReconCamera.heading = std::fmod(gReconCamera.heading + gReconCamera.spin, 360.0f);
    // fmod keeps the sign of its argument, so heading 10 with spin -20 gives -10, which becomes
    // 350 here.
    if (gReconCamera.heading < 0) gReconCamera.heading += 360.0f;
    ApplyCamera(&gReconCamera, control->GetParent(), 0);
  }
  // Reloaded even when the camera is still, so the countdown keeps its rhythm until a spin is set.
  control->SetUserNumber(kCountdown, control->GetUserNumber(kPeriod));
}

void DrawSceneCB(int32_t, int16_t, C_Base*) {
  if (gUIViewer != nullptr) gUIViewer->DrawScene();
}

int gSelectedViewEntry = 0;

void DrawSelectedObjectCB(int32_t, int16_t, C_Base*) {
  // Entry 3 becomes ID 0x03000000. The cast comes before the shift so that entries from 128 up do
  // not shift into a sign bit.
  if (gUIViewer != nullptr) gUIViewer->DrawObject(static_cast<uint32_t>(gSelectedViewEntry) << 24);
}

void ViewportCB0(int32_t, int16_t, C_Base* control) {
  if (gUIViewer != nullptr && control != nullptr) gUIViewer->SetViewport(control->GetParent(), 0);
}

void ViewportCB2(int32_t, int16_t, C_Base* control) {
  if (gUIViewer != nullptr && control != nullptr) gUIViewer->SetViewport(control->GetParent(), 2);
}

// Drops the previous model first, so at most one is held. A negative ID just releases.
void HoldModel(int visualId) {
  ReleaseHeldModel();
  if (visualId < 0) return;
  if (ObjectParent* parent = ObjectParent::Get(visualId)) parent->Reference();
  gHeldModelType = visualId;
}

void ReleaseHeldModel() {
  if (gHeldModelType >= 0) {
    if (ObjectParent* parent = ObjectParent::Get(gHeldModelType)) parent->Release();
  }
  // Clearing the type makes a second call harmless: the reference is given back only once.
  gHeldModelType = -1;
}

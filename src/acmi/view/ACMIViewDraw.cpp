// The view's frame: the tape's step and the camera (Update), the scene with its target lines and
// head-up overlay (Draw), and the captured frames.
#include <cmath>
#include <cstdio>
#include <ctime>

#include "acmi/player/ACMITapePlayer.h"
#include "acmi/view/ACMIView.h"
#include "app/ConfigVars.h"
#include "app/GlobalSettings.h"
#include "app/log/LogFile.h"
#include "campaign/files/CampaignText.h"
#include "graphics/device/ImageBuffer.h"
#include "graphics/loader/TimeManager.h"
#include "graphics/otw/RViewPoint.h"
#include "graphics/otw/RenderOTW.h"
#include "platform/files/FileSystem.h"
#include "sim/core/base/SimMath.h"
#include "sim/core/objects/SimGeometry.h"
#include "ui/toolkit/C_Handler.h"

namespace {

constexpr int kHudFont = 2;
constexpr int kLabelLimitDuringScene = 1000000;
constexpr float kRadiansToDegrees = 57.29578f;
constexpr int kSpeedText = 253, kAltitudeText = 254, kHeadingText = 255;
constexpr float kTextX = 250, kTextY = 160, kTextStep = 10;

std::string StringText(int index) {
  char text[64];
  return ReadIndexedString(index, text, sizeof text);
}

// The renderer's rotation has the body's axes as columns; the view keeps them as rows.
void Transposed(const float rows[3][3], float columns[3][3]) {
  // The forward row becomes the first column: a forward of (0, 1, 0) puts its 1 in columns[1][0].
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) columns[i][j] = rows[j][i];
  }
}

}  // namespace

// The order carries the data: the tape steps first, the camera is placed from the entities' new
// states, the ground limit corrects the position, and the viewpoint then moves to the corrected
// place.
void ACMIView::Update() {
  if (!TapeLoaded() || ready_ == 0) return;
  tape_->Update(-1.0f);
  UpdateCamera();
  KeepAboveGround();
  if (viewpoint_ != nullptr) viewpoint_->Update(cameraPosition_[0], cameraPosition_[1], cameraPosition_[2]);
  // Set again on each update, so the scene's time of day does not follow the tape's clock.
  TheTimeManager.SetTime(kNoon);
}

// Takes the camera object's model out of the display list, or puts it back if the entity is in
// range at the current tape time. Both directions test the list first, so repeated calls change
// nothing. The caller must have a tape.
void ACMIView::ShowCameraObject(bool shown) {
  ACMIEntityData* e = tape_->GetEntityData(cameraObject_);
  if (e == nullptr || e->drawable == nullptr || viewpoint_ == nullptr) return;
  if (!shown && e->drawable->InDisplayList()) e->drawable->ParentList()->RemoveObject(e->drawable.get());
  if (shown && !e->drawable->InDisplayList() && tape_->IsEntityInRange(cameraObject_) != 0) {
    viewpoint_->InsertObject(e->drawable.get());
  }
}

// Copies the surface's pixels under the 3D area into the image before rendering. An empty or
// inverted area, such as the initial all-zero one, is skipped.
void ACMIView::TakeBackground() {
  const platform::Rect area{client_[0], client_[1], client_[2], client_[3]};
  if (surface_ == nullptr || image_ == nullptr || area.right <= area.left || area.bottom <= area.top) return;
  image_->Compose(surface_, area, area);
}

// The way back: the finished area goes from the image to the same pixels of the surface.
void ACMIView::GivePicture() {
  const platform::Rect area{client_[0], client_[1], client_[2], client_[3]};
  if (surface_ == nullptr || image_ == nullptr || area.right <= area.left || area.bottom <= area.top) return;
  surface_->Compose(image_.get(), area, area);
}

void ACMIView::Draw() {
  if (!TapeLoaded()) return;
  if (renderer_ != nullptr && drawing_ != 0) {
    // The menus' surface is unlocked while the view copies from it, draws and writes back, and
    // locked again at the end of this block.
    if (gMainHandler != nullptr) gMainHandler->UnlockSurface();
    // In cockpit mode the camera has no offset and sits at the object's own position, so that
    // object's model is left out of the scene and put back after the picture is done.
    if (cameraMode_ == kCockpit) ShowCameraObject(false);
    TakeBackground();
    renderer_->StartFrame();
    // The label limit and the font are global state shared with other drawing, so both are saved
    // here and restored after the scene.
    const int savedLimit = g_nNearLabelLimit;
    g_nNearLabelLimit = kLabelLimitDuringScene;
    const int savedFont = Display2D::SetFont(kHudFont);
    renderer_->Context().StartAlphaBatch();
    float rotation[3][3];
    Transposed(rotation_, rotation);
    // The offset is zero because Update has already moved the viewpoint to the camera position;
    // only the rotation is passed.
    const double none[3] = {0, 0, 0};
    renderer_->DrawScene(none, rotation);
    renderer_->Context().FlushAlphaBatch();
    Display2D::SetFont(savedFont);
    renderer_->DrawFogOverlay();
    g_nNearLabelLimit = savedLimit;
    DrawTargetLines();
    if (cameraMode_ == kCockpit) DrawHeadUp();
    renderer_->FinishFrame();
    GivePicture();
    if (cameraMode_ == kCockpit) ShowCameraObject(true);
    // Comes after GivePicture because SaveFrame reads the surface when there is one; earlier, the
    // new picture would not be on it.
    if (frameCapture_ != 0) SaveFrame();
    if (gMainHandler != nullptr) gMainHandler->LockSurface();
  }
  // Runs without a renderer too, so the entities keep following the tape when nothing is drawn.
  tape_->UpdateEntities();
}

void ACMIView::DrawTargetLines() {
  if (targetLines_ == 0) return;
  renderer_->SetColor(kTargetLineColour);
  for (int i = 0; i < tape_->EntityCount(); ++i) {
    ACMIEntityData* e = tape_->GetEntityData(i);
    // Chaff, flares, entities not in range at this moment and those without a model get no line.
    if ((e->flags & (kTapeChaff | kTapeFlare)) != 0 || tape_->IsEntityInRange(i) == 0 || e->drawable == nullptr) continue;
    const int target = tape_->GetRadarTarget(i);
    ACMIEntityData* t = tape_->GetEntityData(target);
    if (target == -1 || t == nullptr || t->drawable == nullptr) continue;
    float axes[3][3];
    // The line starts at the nose, one model radius along the forward axis: at x 1000 with radius
    // 30 and all angles zero it starts at x 1030.
    BuildRotationMatrix(e->yaw, e->pitch, e->roll, axes);
    const float r = e->drawable->Radius();
    const double nose[3] = {e->drawable->X() + axes[0][0] * r, e->drawable->Y() + axes[0][1] * r,
                            e->drawable->Z() + axes[0][2] * r};
    const double at[3] = {t->drawable->X(), t->drawable->Y(), t->drawable->Z()};
    renderer_->Render3DLine(nose, at);
  }
}

void ACMIView::DrawHeadUp() {
  ACMIEntityData* c = tape_->GetEntityData(cameraObject_);
  if (c == nullptr) return;
  // Yaw is in radians and may be negative: -1.5708 becomes -90 and then 270 degrees.
  float heading = c->yaw * kRadiansToDegrees;
  if (heading < 0) heading += 360.0f;
  // z points down, so z -5000 is an altitude of 5000.
  const float altitude = -c->z;
  const float speed = CalcKIAS(c->speed, altitude);
  const char* label = "";
  if (const ACMILabel* l = Label(cameraObject_)) label = l->name;
  if (headUp_ != 0) {
    renderer_->SetColor(kHudColour);
    // Four of the lines form a square from -0.5 to 0.5; the other two run outwards from its
    // corners at y -0.5.
    static constexpr float kLines[6][4] = {{-0.8f, -1.0f, -0.5f, -0.5f}, {-0.5f, -0.5f, 0.5f, -0.5f},
                                           {0.5f, -0.5f, 1.0f, -1.4f},   {-0.5f, -0.5f, -0.5f, 0.5f},
                                           {-0.5f, 0.5f, 0.5f, 0.5f},    {0.5f, 0.5f, 0.5f, -0.5f}};
    for (const auto& l : kLines) renderer_->Line(l[0], l[1], l[2], l[3]);
    char text[64];
    if (g_bNewAcmiHud) {
      const int savedFont = Display2D::SetFont(kHudFont);
      std::snprintf(text, sizeof text, "%0.0f", speed);
      // The texts are anchored just inside the square's sides: speed left, altitude right, heading
      // at y 0.48 and the label at -0.45.
      renderer_->TextMiddleLeft(-0.48f, 0.0f, text);
      std::snprintf(text, sizeof text, "%0.0f", altitude);
      renderer_->TextMiddleRight(0.48f, 0.0f, text);
      std::snprintf(text, sizeof text, "%0.0f", heading);
      renderer_->TextMiddleCentre(0.0f, 0.48f, text);
      renderer_->TextMiddleCentre(0.0f, -0.45f, label);
      Display2D::SetFont(savedFont);
    } else {
      renderer_->ScreenText(kTextX, kTextY, label);
      const struct {
        int text;
        float value;
      } lines[] = {{kSpeedText, speed}, {kAltitudeText, altitude}, {kHeadingText, heading}};
      // The label stands at 160, and y is raised before each line, so speed, altitude and heading
      // land at 170, 180 and 190.
      float y = kTextY;
      for (const auto& line : lines) {
        y += kTextStep;
        std::snprintf(text, sizeof text, "%s: %0.0f", StringText(line.text).c_str(), line.value);
        renderer_->ScreenText(kTextX, y, text);
      }
    }
  }
  // Set even when the overlay is off, so this colour is current after any call that found its
  // entity.
  renderer_->SetColor(kTextColour);
}

bool ACMIView::SaveFrame() {
  const std::time_t now = frameClock_ != nullptr ? static_cast<std::time_t>(frameClock_()) : std::time(nullptr);
  std::tm local{};
  char stamp[64];
  // strftime returns 0 when the stamp does not fit, and the frame is then not written.
  if (localtime_r(&now, &local) == nullptr || std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H_%M_%S", &local) == 0) {
    return false;
  }
  const std::string folder = gFolders.data + "\\UI";
  if (!platform::fs::DirectoryExists(folder)) platform::fs::CreateDirectory(folder);
  const std::string name = folder + "\\" + stamp;
  // With a surface the capture holds all of it, menus included, and not just the 3D area; the
  // image serves when there is no surface.
  ImageBuffer* picture = surface_ != nullptr ? surface_ : image_.get();
  if (picture == nullptr || !picture->ScreenDump(name.c_str())) return false;
  // ScreenDump gets the name without an extension, which is added here. A failed dump leaves the
  // previous name in place.
  lastFrame_ = name + ".bmp";
  return true;
}

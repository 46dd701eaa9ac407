/*
 * Builds and tears down what the tape view draws with, and loads the tape it plays. Setup makes
 * the viewpoint, then an image and renderer if the surface has a device, then the viewport;
 * InitACMIFile passes renderer and viewpoint to a new tape player, so Setup comes first. Cleanup
 * releases all of these but keeps the labels and the tape name, so a later Setup and InitACMIFile
 * with an empty name and keepLabels true loads the same tape again. Reset also drops the labels,
 * the name and the selected objects.
 */
#include "acmi/view/ACMIView.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "acmi/player/ACMITapePlayer.h"
#include "acmi/view/RenderWireOTW.h"
#include "app/PlayerOptions.h"
#include "app/log/LogFile.h"
#include "graphics/device/ImageBuffer.h"
#include "graphics/drawables/DrawableBSP.h"
#include "graphics/otw/RViewPoint.h"
#include "graphics/otw/RenderOTW.h"
#include "ui/toolkit/C_Handler.h"
#include "ui/toolkit/C_Window.h"

ACMIView* gACMIView = nullptr;
TapeDisplayOptions gTapeDisplayOptions = {true, {false, false, false, false, false, true}};

namespace {

// Equal to 20 terrain units of 3279.98 feet; it is also the range used when the player's view
// distance gives zero or less.
constexpr float kWireRange = 65599.6f;
constexpr float kFeetPerTerrainUnit = 3279.98f;
constexpr float kTerrainShare = 0.75f;
constexpr auto kDrawingStopWait = std::chrono::milliseconds(100);

ImageBuffer* MenuSurface() { return gMainHandler != nullptr ? gMainHandler->GetBackSurface() : nullptr; }

// The menus' surface is no render target: the view draws into an image of the same size that
// takes the surface's pixels under the 3D area first and gives the picture back.
std::unique_ptr<ImageBuffer> RenderImage(ImageBuffer* surface) {
  if (surface == nullptr || surface->Device() == nullptr) return nullptr;
  // In the surface's own pixel format, so the picture composes onto it as it is.
  ImageBuffer::SetupRecord record;
  record.device = surface->Device();
  record.width = surface->Width();
  record.height = surface->Height();
  record.kind = ImageBuffer::kSystemRender;
  record.format = &surface->Format();
  auto image = std::make_unique<ImageBuffer>();
  if (!image->Setup(record)) return nullptr;
  return image;
}

}  // namespace

ACMIView::ACMIView() = default;

ACMIView::~ACMIView() {
  // Reset runs while the members still exist, so the tape, renderer and viewpoint go in Cleanup's
  // order and not in the reverse order of their declaration.
  Reset();
  // Another view may have taken over the global by now, so it is cleared only when it still points
  // here.
  if (gACMIView == this) gACMIView = nullptr;
}

void ACMIView::Setup(C_Window* window) {
  const platform::Rect* area = window != nullptr ? window->ClientRect(0) : nullptr;
  if (area == nullptr) {
    Setup(nullptr, nullptr);
    return;
  }
  // The client rectangle is relative to the window and the surface is not: a window at x 100 with
  // a client left of 20 gives pixel 120.
  const int pixels[4] = {window->GetX() + area->left, window->GetY() + area->top, window->GetX() + area->right,
                         window->GetY() + area->bottom};
  Setup(MenuSurface(), pixels);
}

void ACMIView::Setup(ImageBuffer* surface, const int area[4]) {
  DrawableBSP::drawLabels = true;
  DrawableBSP::drawFarLabels = false;
  surface_ = surface;
  if (area != nullptr) std::copy(area, area + 4, client_);
  // The order matters: the renderer is given the viewpoint's address, and the viewport is set on
  // the renderer.
  SetupViewpoint();
  SetupRenderer();
  SetupViewport();
  ready_ = 1;
  drawing_ = 1;
  stopped_ = 0;
  frameCapture_ = 0;
}

void ACMIView::SetupViewpoint() {
  viewpoint_ = std::make_unique<RViewPoint>();
  if (wireFrame_ != 0) {
    viewpoint_->Setup(kWireRange, 0, 2, 0.0f, true);
    return;
  }
  // A view distance of 40 gives 40 * 0.75 * 3279.98, about 98399 feet.
  const float range = gPlayerOptions.ViewDistance * kTerrainShare * kFeetPerTerrainUnit;
  viewpoint_->Setup(range > 0 ? range : kWireRange, std::clamp(gPlayerOptions.TerrainLevelBias, 0, 4), 4, 0.0f, true);
}

void ACMIView::SetupRenderer() {
  if (surface_ == nullptr) return;
  image_ = RenderImage(surface_);
  // Without an image renderer_ stays unset; Draw then skips the picture, while the tape and camera
  // go on moving.
  if (image_ == nullptr) {
    LogPrint(LogCat::gui, LogLevel::notice, "Tape viewer: the menus have no display device to draw the tape with");
    return;
  }
  if (wireFrame_ != 0) {
    renderer_ = std::make_unique<RenderWireOTW>();
    renderer_->Setup(image_.get(), viewpoint_.get());
    renderer_->SetTerrainTextureLevel(-1);
    renderer_->hazing = 0;
  } else {
    renderer_ = std::make_unique<RenderOTW>();
    renderer_->Setup(image_.get(), viewpoint_.get());
    renderer_->SetTerrainTextureLevel(gPlayerOptions.TextureLevel);
    renderer_->hazing = 1;
    renderer_->smoothShading = 1;
    renderer_->SetObjectDetail(gPlayerOptions.ObjectDetail);
    renderer_->SetObjectTextureState((gPlayerOptions.TextureOption & 1) != 0);
  }
  renderer_->UpdateTerrainStates();
}

void ACMIView::SetupViewport() {
  if (surface_ == nullptr || renderer_ == nullptr) return;
  // Turns pixels into coordinates from -1 to 1 with y upwards. On a 1024 by 768 surface the area
  // 256, 192, 768, 576 gives left -0.5, top 0.5, right 0.5 and bottom -0.5.
  const float W = static_cast<float>(surface_->Width()), H = static_cast<float>(surface_->Height());
  const float left = static_cast<float>(client_[0]) / (W / 2) - 1;
  const float top = 1 - static_cast<float>(client_[1]) / (H / 2);
  const float right = 1 - (W - static_cast<float>(client_[2])) / (W / 2);
  const float bottom = (H - static_cast<float>(client_[3])) / (H / 2) - 1;
  renderer_->SetViewport(left, top, right, bottom);
}

void ACMIView::Cleanup() {
  // Draw tests drawing_ before it renders, so clearing it stops later calls from starting a
  // picture. The pause comes before anything a running Draw uses is destroyed.
  if (drawing_ != 0) {
    drawing_ = 0;
    std::this_thread::sleep_for(kDrawingStopWait);
  }
  ready_ = 0;
  // The tape's drawables live in the viewpoint's lists: they go first.
  if (tape_ != nullptr) tape_.reset();
  tapeLoaded_ = 0;
  // The renderer holds plain pointers to the viewpoint and the image, so it goes before both.
  if (renderer_ != nullptr) renderer_->Cleanup();
  renderer_.reset();
  if (viewpoint_ != nullptr) viewpoint_->Cleanup();
  viewpoint_.reset();
  image_.reset();
  surface_ = nullptr;
}

void ACMIView::Reset() {
  Cleanup();
  ReleaseTape(false);
  cameraObject_ = targetObject_ = 0;
  stopped_ = frameCapture_ = 0;
  ClearCameraInput();
  name_[0] = '\0';
}

int ACMIView::InitACMIFile(const char* name, bool keepLabels) {
  tapeLoaded_ = 0;
  // A null or empty name leaves name_ as it is, which is how the current tape is reloaded. Longer
  // names are cut to 39 characters.
  if (name != nullptr && name[0] != '\0') std::snprintf(name_, sizeof name_, "%s", name);
  if (name_[0] == '\0') return 0;
  tape_ = std::make_unique<ACMITapePlayer>(name_, renderer_.get(), viewpoint_.get());
  if (!tape_->IsLoaded()) {
    tape_.reset();
    LogPrint(LogCat::general, LogLevel::warn, "InitACMIFile() --> Could not load ACMI Tape: %s.\n", name_);
    return 0;
  }
  if (!keepLabels) {
    BuildLabels();
    cameraObject_ = targetObject_ = 0;
    ClearCameraInput();
  } else {
    // One entry per entity, so the index below stays in range; added entries have an empty name
    // and list id -1.
    labels_.resize(static_cast<size_t>(tape_->EntityCount()));
    for (int i = 0; i < tape_->EntityCount(); ++i) {
      auto* model = dynamic_cast<DrawableBSP*>(tape_->GetEntityData(i)->drawable.get());
      if (model != nullptr && labels_[static_cast<size_t>(i)].name[0] != '\0') {
        model->SetLabel(labels_[static_cast<size_t>(i)].name, model->LabelColour());
      }
    }
  }
  for (int i = 0; i < tape_->EntityCount(); ++i) {
    if (auto* model = dynamic_cast<DrawableTapeObject*>(tape_->GetEntityData(i)->drawable.get())) {
      // All models get the address of the same options, so a switch changed later needs no pass
      // over the entities.
      model->SetDisplayOptions(&gTapeDisplayOptions);
    }
  }
  // A kept selection can exceed the new tape's count: 7 on a tape of 5 entities becomes 4. The
  // inner max keeps the upper bound at 0 for an empty tape.
  cameraObject_ = std::clamp(cameraObject_, 0, std::max(0, tape_->EntityCount() - 1));
  targetObject_ = std::clamp(targetObject_, 0, std::max(0, tape_->EntityCount() - 1));
  tape_->SetSmallStepMode(frameCapture_ != 0);
  // Set last, so TapeLoaded() stays false until labels, options and selection fit the new tape.
  tapeLoaded_ = 1;
  return 1;
}

void ACMIView::ReleaseTape(bool keepLabels) {
  tapeLoaded_ = 0;
  tape_.reset();
  if (!keepLabels) labels_.clear();
}

void ACMIView::ToggleFrameCapture() {
  frameCapture_ = frameCapture_ != 0 ? 0 : 1;
  if (tape_ != nullptr) tape_->SetSmallStepMode(frameCapture_ != 0);
}

void ACMIView::SetLabels(bool on) { DrawableBSP::drawLabels = on; }

void ACMIView::SetDropLines(bool on) { gTapeDisplayOptions.pole = on; }

void ACMIView::SetDataLine(int kind, bool on) {
  // Kinds outside the array are ignored.
  if (kind >= 0 && kind < DrawableTapeObject::kLabelKinds) gTapeDisplayOptions.labels[kind] = on;
}

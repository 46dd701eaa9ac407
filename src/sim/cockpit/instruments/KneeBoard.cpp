// The kneeboard's set-up, pages, blit and display, and its aircraft symbol.
#include "sim/cockpit/instruments/KneeBoard.h"

#include <cmath>
#include <string>

#include "app/ConfigVars.h"
#include "app/PlayerOptions.h"
#include "app/Version.h"
#include "app/log/LogFile.h"
#include "datafile/ImageFile.h"
#include "graphics/device/DXContext.h"
#include "graphics/device/DisplayDevice.h"
#include "graphics/device/ImageBuffer.h"
#include "graphics/device/TimeOfDayLight.h"
#include "resmgr/CampFile.h"
#include "sim/core/objects/SimVehicle.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/LocalSession.h"
#include "vu/base/VuTime.h"

namespace {

constexpr float kEdge = 0.95f;
// The bit changes every 512 ms: at 1000 ms it is set and the symbol hidden, at 1100 ms it is clear
// and the symbol shown.
constexpr uint32_t kBlinkBit = 512;
constexpr float kSymbolSize = 0.06f, kSymbolRing = 0.09f;
constexpr uint32_t kSymbolColour = 0xFF80FF00u, kNvgGreen = 0xFF00FF00u;

struct SymbolPoint {
  float x, y;
};
// The aircraft with its nose towards +y: points 0 and 1 are the fuselage line, 2 to 4 the wing
// triangle, 5 and 6 the tail line.
constexpr SymbolPoint kSymbol[7] = {{0.0f, 1.0f},  {0.0f, -1.0f}, {-1.0f, -0.4f}, {1.0f, -0.4f},
                              {0.0f, 0.3f},  {-0.5f, -1.0f}, {0.5f, -1.0f}};

// Reads an 8-bit picture; false when it does not open or decode.
bool ReadPicture(const std::string& path, ImageFile& image) {
  image.SetType(ImageFileTypeFromName(path.c_str()));
  if (image.Open(path.c_str()) != 1) return false;
  // The pixels are used as palette indices, so a picture without a palette or with more than one
  // byte per pixel is refused.
  return image.ReadAll() == 1 && image.Decode() == ImageResult::ok && image.BytesPerPixel() == 1 && image.HasPalette();
}

bool Opens(const std::string& path) {
  ImageFile probe;
  probe.SetType(ImageFileTypeFromName(path.c_str()));
  return probe.Open(path.c_str()) == 1;
}

// Off the window the symbol sits on its edge, drawn only while the clock's blink bit is clear.
bool PinToEdge(float& value, uint32_t now) {
  if (std::fabs(value) <= kEdge) return true;
  if ((now & kBlinkBit) != 0) return false;
  // Keeps the side it left by: -1.7 becomes -0.95.
  value = std::copysign(kEdge, value);
  return true;
}

}  // namespace

KneeDeviceGuard::KneeDeviceGuard(DXContext* shared) : shared_(shared) {
  platform::video::Device3D* device = shared_ != nullptr ? shared_->Device() : nullptr;
  if (device == nullptr) return;
  hadViewport_ = device->GetViewport(&viewport_) == platform::video::Result::ok;
  // Holding the surface by shared pointer keeps it alive until it is put back.
  target_ = device->RenderTarget();
}

KneeDeviceGuard::~KneeDeviceGuard() {
  platform::video::Device3D* device = shared_ != nullptr ? shared_->Device() : nullptr;
  if (device == nullptr) return;
  // The viewport goes last, so the saved one holds whatever the change of target does to it.
  if (target_ != nullptr) shared_->SetRenderTarget(target_);
  if (hadViewport_) device->SetViewport(viewport_);
}

// Each axis is pinned by itself, so an aircraft off the map both ways sits in a corner. When
// hidden, h may be left unpinned; the caller then must not draw.
bool KneeSymbolPlace(float* v, float* h, uint32_t now) { return PinToEdge(*v, now) && PinToEdge(*h, now); }

bool IsInstantActionGame() { return LocalSessionHasGame() && LocalGameType() == GameType::instantAction; }
bool IsCampaignGame() { return LocalSessionHasGame() && LocalGameType() == GameType::campaign; }

KneeBoard::KneeBoard(std::function<int()> kneeFont) : kneeFont_(std::move(kneeFont)) {}

KneeBoard::~KneeBoard() { KneeBoard::Cleanup(); }

void KneeBoard::Setup(DisplayDevice* device, int top, int left, int bottom, int right) {
  rect_ = platform::Rect{left, top, right, bottom};
  page_ = kBriefingPage;
  // Read before the checks below, so the map is loaded even when there is no device or the
  // rectangle is empty.
  ReadMapImage();
  if (rect_.Empty() || device == nullptr) return;
  auto buffer = std::make_unique<ImageBuffer>();
  if (!buffer->Setup(device, rect_.Width(), rect_.Height(), ImageBuffer::kSystemRender)) {
    LogPrint(LogCat::cockpit, LogLevel::warn, "KneeBoard: no %d x %d image for the map page", rect_.Width(),
             rect_.Height());
    return;
  }
  // Kept only once its set-up succeeded, so a non-null ownBuffer_ is one that can be drawn into.
  // The renderer itself is set up later, by ReadyToDraw.
  ownBuffer_ = std::move(buffer);
}

bool KneeBoard::ReadyToDraw() {
  if (IsReady()) return true;
  if (ownBuffer_ == nullptr || ownBuffer_->Device() == nullptr || ownBuffer_->Device()->Context() == nullptr) return false;
  // Setting up the renderer moves the shared device's target and viewport; the guard restores them
  // on return.
  const KneeDeviceGuard guard(ownBuffer_->Device()->Context());
  Render2D::Setup(ownBuffer_.get());
  return IsReady();
}

void KneeBoard::Cleanup() {
  if (ownBuffer_ != nullptr) {
    // The renderer goes before the buffer it was set up on. A second call finds no buffer and no
    // map and does nothing, so the destructor may follow an explicit Cleanup.
    if (IsReady()) Render2D::Cleanup();
    ownBuffer_->Cleanup();
    ownBuffer_.reset();
  }
  if (mapLoaded_) {
    mapPixels_.clear();
    mapPalette_.clear();
    imageWidth_ = imageHeight_ = 0;
    mapLoaded_ = false;
  }
}

void KneeBoard::ReadMapImage() {
  char path[512];
  std::snprintf(path, sizeof path, "%s\\%s", CampFileFolder("gif").c_str(), kMapName);
  // The fallback depends only on whether the campaign's file opens: one that opens but does not
  // decode ends the program below.
  if (!Opens(path)) std::snprintf(path, sizeof path, "%sCommon\\%s", "art\\ckptart\\", kMapName);
  ImageFile image;
  if (!ReadPicture(path, image)) ErrorExit("Failed to read kneeboard image.", __LINE__, "KneeBoard", kBuildDate);
  const int width = image.Width(), height = image.Height();
  SetMapImage(width, height, image.TakePixels(), image.TakePalette());
}

bool KneeBoard::SetMapImage(int width, int height, std::vector<uint8_t> pixels, std::vector<uint32_t> palette) {
  mapLoaded_ = false;
  // Widened before multiplying, as 50000 x 50000 would overflow an int. A refused picture leaves
  // mapLoaded_ false even if an earlier one was loaded.
  if (width < 1 || height < 1 || pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height)) return false;
  imageWidth_ = width;
  imageHeight_ = height;
  mapPixels_ = std::move(pixels);
  mapPalette_ = std::move(palette);
  // With exactly 256 entries every 8-bit pixel is a valid index; entries the picture lacks are 0.
  mapPalette_.resize(256, 0u);
  mapLoaded_ = true;
  return true;
}

// A page number outside the three, which SetPage does not refuse, turns to the map.
void KneeBoard::TogglePage() { page_ = page_ == kMapPage ? kBriefingPage : page_ == kBriefingPage ? kSteerpointPage : kMapPage; }

void KneeBoard::Blit(ImageBuffer* panelImage) {
  if (page_ != kMapPage || g_bVoodoo12Compatible || panelImage == nullptr || ownBuffer_ == nullptr) return;
  panelImage->Compose(ownBuffer_.get(), platform::Rect{0, 0, rect_.Width(), rect_.Height()}, rect_);
}

void KneeBoard::Display(ImageBuffer* panelImage, Render2D* renderer, SimVehicleClass* ownship) {
  if (renderer == nullptr || panelImage == nullptr || panelImage->Width() <= 0 || panelImage->Height() <= 0) return;
  const float w = static_cast<float>(panelImage->Width()), h = static_cast<float>(panelImage->Height());
  float l = 0, t = 0, r = 0, b = 0;
  renderer->GetViewport(&l, &t, &r, &b);
  // Panel pixels become the renderer's -1..1 range, with y turned to point up: on an 800 x 600
  // panel, left 200 gives -0.5 and top 150 gives 0.5. The caller's viewport is put back at the
  // end.
  renderer->SetViewport(static_cast<float>(rect_.left) / w * 2.0f - 1.0f, 1.0f - static_cast<float>(rect_.top) / h * 2.0f,
                        static_cast<float>(rect_.right) / w * 2.0f - 1.0f,
                        1.0f - static_cast<float>(rect_.bottom) / h * 2.0f);
  if (page_ == kMapPage) {
    // At avionics levels 2 and 3 the map page shows no aircraft symbol.
    if (gPlayerOptions.AvionicsLevel != 2 && gPlayerOptions.AvionicsLevel != 3) DrawOwnship(renderer, ownship);
  } else {
    DrawTextPage(renderer);
  }
  renderer->SetViewport(l, t, r, b);
}

void KneeBoard::DrawOwnship(Render2D* renderer, SimVehicleClass* ownship) {
  if (g_bVoodoo12Compatible || renderer == nullptr || ownship == nullptr || Height() <= 0) return;
  // North runs up the page and east to the right, so x gives the vertical place and y the
  // horizontal one, each -1..1 across the map window.
  float v = (static_cast<float>(ownship->XPos()) - window_.centreX) / window_.halfX;
  float h = (static_cast<float>(ownship->YPos()) - window_.centreY) / window_.halfY;
  const uint32_t now = vuxRealTime.load();
  if (!KneeSymbolPlace(&v, &h, now)) return;
  Transform saved;
  renderer->SaveTransform(&saved);
  renderer->ResetTransform();
  renderer->AdjustOriginInViewport(h, v);
  const float s = std::sin(ownship->Yaw()) * kSymbolSize, k = std::cos(ownship->Yaw()) * kSymbolSize;
  const float aspect = static_cast<float>(Width()) / static_cast<float>(Height());
  SymbolPoint p[7];
  for (int i = 0; i < 7; ++i) {
    // Turns each point clockwise by the yaw: heading east, the nose (0, 1) lands at (0.06, 0). The
    // vertical part is scaled by width over height so that the symbol keeps its shape on a
    // rectangle that is not square.
    p[i] = SymbolPoint{s * kSymbol[i].y + k * kSymbol[i].x, (k * kSymbol[i].y - s * kSymbol[i].x) * aspect};
  }
  const uint32_t colour = renderer->GetColor();
  renderer->SetColor(CurrentTimeOfDayLight().nightVision ? kNvgGreen : kSymbolColour);
  renderer->Line(p[0].x, p[0].y, p[1].x, p[1].y);
  renderer->Line(p[5].x, p[5].y, p[6].x, p[6].y);
  renderer->Triangle(p[2].x, p[2].y, p[3].x, p[3].y, p[4].x, p[4].y);
  // The ring keeps this colour under night vision too; only the aircraft shape changes.
  renderer->SetColor(kSymbolColour);
  renderer->Circle(0.0f, 0.0f, kSymbolRing);
  // Colour and transform go back to the caller's, since this is the main renderer and not the
  // kneeboard's own.
  renderer->SetColor(colour);
  renderer->RestoreTransform(&saved);
}

/*
 * Creates the surfaces behind an image, gives access to their pixels and brings the back surface
 * to the screen. Setup picks the surface capabilities from the kind and buffering mode, then
 * caches the descriptions, the compose target and the colour shifts that the copying and colour
 * methods rely on. Kinds other than the display, and the kSingle display, use one surface as both
 * front and back. Lock and SwapBuffers work on the back surface and do nothing useful until Setup
 * has succeeded.
 */
#include "graphics/device/ImageBuffer.h"

#include "app/ConfigVars.h"
#include "app/log/LogFile.h"
#include "graphics/device/DXContext.h"
#include "graphics/device/DisplayDevice.h"
#include "platform/Time.h"
#include "platform/desktop/GameWindow.h"
#include "platform/video/VideoDisplay.h"

using platform::video::Result;
namespace Caps = platform::video::Caps;

ImageBuffer::ImageBuffer() = default;

ImageBuffer::~ImageBuffer() { Cleanup(); }

// The fields not given keep the record's defaults: no window, no clipper, the display's format,
// and composing into the front surface.
bool ImageBuffer::Setup(DisplayDevice* device, int width, int height, int kind) {
  SetupRecord record;
  record.device = device;
  record.width = width;
  record.height = height;
  record.kind = kind;
  return Setup(record);
}

Result ImageBuffer::CreateOne(uint32_t caps, const SetupRecord& record, bool evictAndRetry, int& step, int firstStep,
                              std::shared_ptr<platform::video::Surface>& made) {
  platform::video::SurfaceRequest request;
  request.caps = caps;
  request.width = record.width;
  request.height = record.height;
  // The primary surface is the screen itself, so a requested format is passed on only for other
  // surfaces.
  if ((caps & Caps::primarySurface) == 0) request.format = record.format;
  step = firstStep;
  Result result = directDraw_->CreateSurface(request, made);
  // Running out of video memory is the one failure worth a second try, after managed textures have
  // been evicted. The step tells the stages apart: for a first step of 140, eviction is 150 and
  // the retry 160.
  if (evictAndRetry && result == Result::outOfVideoMemory) {
    LogPrint(LogCat::graphics, LogLevel::warn, "ImageBuffer::Setup - EVICTING MANAGED TEXTURES !!\n");
    step = firstStep + 10;
    directDraw_->EvictManagedTextures();
    step = firstStep + 20;
    result = directDraw_->CreateSurface(request, made);
  }
  return result;
}

// The surfaces of each kind and buffering mode; the step numbers are those the error message
// reports.
Result ImageBuffer::CreateSurfaces(const SetupRecord& record, int& step) {
  const auto single = [&](uint32_t caps, bool evict, int firstStep) {
    const Result result = CreateOne(caps, record, evict, step, firstStep, front_);
    step = firstStep + (evict ? 30 : 10);
    // Both pointers share one surface, so what is composed into the front is also what Lock hands
    // out.
    back_ = front_;
    return result;
  };
  // The back buffer's step is 10 above the primary's: a kVideoBack display reports 30 when the
  // primary fails and 40 when the back buffer does.
  const auto primaryAndBack = [&](uint32_t backCaps, int firstStep) {
    if (const Result result = CreateOne(Caps::primarySurface, record, false, step, firstStep, front_); Failed(result)) {
      return result;
    }
    SetupRecord back = record;
    back.format = nullptr;  // the back buffer has the screen's format
    return CreateOne(backCaps, back, false, step, firstStep + 10, back_);
  };
  switch (record.kind) {
    case kSystemRender: return single(Caps::device3D | Caps::systemMemory, false, 120);
    case kVideoRender: return single(Caps::device3D | Caps::videoMemory, true, 140);
    case kOffscreen: return single(Caps::offscreenPlain, false, 220);
    case kLocalVideoOffscreen:
      return single(Caps::localVideoMemory | Caps::videoMemory | Caps::offscreenPlain, true, 180);
    case kLocalVideoRender: return single(Caps::localVideoMemory | Caps::videoMemory | Caps::device3D, true, 180);
    case kDisplay: break;
    default: return Result::invalidParams;
  }
  switch (record.buffering) {
    case kSystemBack: return primaryAndBack(Caps::device3D | Caps::systemMemory, 10);
    case kVideoBack: return primaryAndBack(Caps::device3D | Caps::videoMemory, 30);
    case kFlipChain: {
      // Flipping needs the full screen; in a window this mode gets the same surfaces as
      // kVideoBack, under steps 50 and 60.
      if (!record.fullScreen) return primaryAndBack(Caps::device3D | Caps::videoMemory, 50);
      step = 70;
      platform::video::SurfaceRequest request;
      request.caps = Caps::primarySurface | Caps::flip | Caps::complex | Caps::device3D;
      request.backBufferCount = 1;
      if (const Result result = directDraw_->CreateSurface(request, front_); Failed(result)) return result;
      step = 80;
      // The back buffer was created along with the chain, so it is fetched from the front surface
      // instead of being created.
      return front_->GetAttachedSurface(Caps::backBuffer, back_);
    }
    case kSingle: {
      const Result result = CreateOne(Caps::primarySurface | Caps::device3D, record, false, step, 90, front_);
      step = 100;
      back_ = front_;
      return result;
    }
    default: return Result::invalidParams;
  }
}

bool ImageBuffer::Setup(SetupRecord record) {
  // A buffer may be set up again; its old surfaces are released before new ones are requested.
  if (ready_) Cleanup();
  frontRect_ = platform::Rect{};
  device_ = record.device;
  width_ = record.width;
  height_ = record.height;
  if (device_ == nullptr || device_->Context() == nullptr || device_->Context()->DirectDraw() == nullptr) return false;
  directDraw_ = device_->Context()->DirectDraw();
  // The value 3 is a gap in Kind, so the range check alone would let it through. The buffering
  // mode matters only for the display.
  const bool knownKind = record.kind >= kSystemRender && record.kind <= kLocalVideoRender && record.kind != 3;
  const bool knownMode = record.kind != kDisplay || record.buffering == kSystemBack ||
                         record.buffering == kVideoBack || record.buffering == kFlipChain || record.buffering == kSingle;
  if (!knownKind || !knownMode) {
    directDraw_.reset();
    return false;
  }
  int step = 0;
  Result result = CreateSurfaces(record, step);
  if (!Failed(result) && record.kind == kDisplay && !record.fullScreen && record.window != nullptr) {
    // A windowed display covers only the window's client area, so its position on the screen is
    // kept for SwapBuffers and Compose to aim at.
    frontRect_ = record.window->ClientRectOnScreen();
    hasFrontRect_ = true;
  }
  if (!Failed(result) && record.clipper && front_ != nullptr) {
    step = 240;
    front_->SetClipper(record.window);
    step = 260;
  }
  if (Failed(result)) {
    LogPrint(LogCat::graphics, LogLevel::fatal, "ImageBuffer::Setup - Error %s, dbg=%d\n",
             platform::video::ResultText(result), step);
    front_.reset();
    back_.reset();
    // The display reference is held only while Setup runs, and each way out of it lets go.
    directDraw_.reset();
    return false;
  }
  step = 270;
  frontDesc_ = front_->Desc();
  step = 280;
  backDesc_ = back_->Desc();
  // This is a plain pointer into front_ or back_, valid only as long as they are; Cleanup clears
  // it together with them.
  composeTarget_ = record.drawIntoBack ? back_.get() : front_.get();
  step = 290;
  // Needs frontDesc_, whose colour masks the shifts are derived from.
  ComputeShifts();
  ready_ = true;
  directDraw_.reset();
  return true;
}

void ImageBuffer::Cleanup() {
  ready_ = false;
  // A lock still held must end while the surface is there.
  if (locked_ && back_ != nullptr) back_->Unlock();
  locked_ = false;
  back_.reset();
  front_.reset();
  composeTarget_ = nullptr;
}

// Tries at most twice: a lost surface is restored and locked again, while any other error gives up
// at once. A null result leaves locked_ false, so a following Unlock does nothing.
uint8_t* ImageBuffer::Lock(const platform::Rect*, bool) {
  if (back_ == nullptr) return nullptr;
  Result result = Result::ok;
  for (int attempt = 0; attempt < 2; ++attempt) {
    uint8_t* pixels = nullptr;
    result = back_->Lock(&pixels);
    locked_ = !Failed(result);
    if (locked_) return pixels;
    LogPrint(LogCat::graphics, LogLevel::warn, "ImageBuffer::Lock - Lock failed with %s\n",
             platform::video::ResultText(result));
    if (result != Result::surfaceLost || attempt > 0) break;
    RestoreAll();
  }
  LogPrint(LogCat::graphics, LogLevel::fatal, "ImageBuffer::Lock - Lock failed with %s - FATAL\n",
           platform::video::ResultText(result));
  return nullptr;
}

void ImageBuffer::Unlock() {
  if (!locked_) return;
  back_->Unlock();
  locked_ = false;
}

void ImageBuffer::SwapBuffers(bool forceBlit) {
  if (back_ == nullptr) return;
  if (g_bCheckBltStatusBeforeFlip) {
    while (back_->GetBltStatus() == Result::wasStillDrawing) platform::Sleep(0);
  }
  // Only a front surface created with the flip capability can flip. With forceBlit even a flip
  // chain is copied, which leaves the back buffer's image in place.
  if (!forceBlit && (front_->Desc().caps & Caps::flip) != 0) {
    front_->Flip();
    return;
  }
  const platform::Rect whole{0, 0, back_->Desc().width, back_->Desc().height};
  // With a front rectangle the copy fills that rectangle; without one, BltFast takes just a top
  // left corner and keeps the size.
  const Result result =
      hasFrontRect_ ? front_->Blt(&frontRect_, back_.get(), &whole, platform::video::BltFlags::wait)
                    : front_->BltFast(frontRect_.left, frontRect_.top, back_.get(), &whole,
                                      platform::video::BltFastFlags::wait);
  if (Failed(result)) {
    LogPrint(LogCat::graphics, LogLevel::warn, "ImageBuffer::SwapBuffers - Error %s\n",
             platform::video::ResultText(result));
  }
}

void ImageBuffer::SetFrontRect(const platform::Rect* rect) {
  if (rect == nullptr) {
    // Only the flag is cleared; frontRect_ keeps its corner, which the BltFast copies to the front
    // still add as an offset.
    hasFrontRect_ = false;
    return;
  }
  frontRect_ = *rect;
  // A rectangle whose left and right are both 0 counts as none; top and bottom are not looked at.
  hasFrontRect_ = rect->left != 0 || rect->right != 0;
}

/*
 * Opens a device context, finds or creates the output window, and builds the screen's surfaces in
 * the embedded image buffer, in that order, because the surfaces are created through the context
 * and clipped to the window. The image's back surface then becomes the context's render target,
 * and the movie player is told the size and pixel layout. Cleanup undoes this and also runs from
 * the destructor. The queries pass on what the context or the image knows.
 */
#include "graphics/device/DisplayDevice.h"

#include <cstdio>

#include "app/log/LogFile.h"
#include "app/Movie.h"
#include "app/Version.h"
#include "graphics/device/ContextStateTable.h"
#include "graphics/device/DXContext.h"
#include "graphics/device/DeviceManager.h"
#include "platform/Time.h"
#include "platform/desktop/GameWindow.h"
#include "platform/video/VideoDevice3D.h"

namespace {
constexpr const char* kSource = "Device";
}

DisplayDevice::DisplayDevice() = default;

DisplayDevice::~DisplayDevice() { Cleanup(); }

void DisplayDevice::Setup(int driver, int device, int width, int height, int depth, bool fullScreen, bool,
                          platform::Window* window, bool drawIntoBackBuffer) {
  driver_ = driver;
  int mode = 0;
  // Counts up through the device's modes until one matches exactly in width, height and depth; the
  // index reached is what CreateContext takes. GetMode returning false means the list has run out,
  // which ends the program.
  for (int w = 0, h = 0, d = 0;; ++mode) {
    if (!TheDeviceManager.GetMode(driver, device, mode, &w, &h, &d)) {
      char text[96];
      std::snprintf(text, sizeof text, "Requested resolution %0dx%0dx%0d not supported", width, height, depth);
      ErrorExit(text, __LINE__, kSource, kBuildDate);
    }
    if (w == width && h == height && d == depth) break;
  }

  context_ = TheDeviceManager.CreateContext(driver, device, mode, fullScreen, window);
  if (context_ == nullptr) {
    // A device that cannot be opened is replaced by device 0 of driver 0, and driver_ follows so
    // that DriverNumber reports the driver in use. If that fails too, Setup returns before any
    // window or surface exists.
    driver_ = 0;
    context_ = TheDeviceManager.CreateContext(0, 0, mode, fullScreen, window);
    if (context_ == nullptr) return;
  }

  if (window != nullptr) {
    window_ = window;
  } else {
    platform::WindowOptions options;
    options.title = kProductName;
    options.clientWidth = width;
    options.clientHeight = height;
    options.fullScreen = fullScreen;
    // ownWindow_ owns the window made here and window_ only points to it; a window passed in by
    // the caller is never owned.
    ownWindow_ = platform::Window::Create(options, &platform::DefWindowProc);
    if (ownWindow_ == nullptr) ErrorExit("Failed to construct main window", __LINE__, kSource, kBuildDate);
    window_ = ownWindow_.get();
  }

  while (context_->CheckCooperativeLevel() != 0) platform::Sleep(20);

  ImageBuffer::SetupRecord record;
  record.device = this;
  record.width = width;
  record.height = height;
  record.kind = ImageBuffer::kDisplay;
  // Full screen flips between two surfaces. In a window the back buffer is copied to the screen
  // instead, and lies in video memory for a hardware device or in system memory for a software
  // one.
  record.buffering = fullScreen ? ImageBuffer::kFlipChain
                                : (context_->DeviceKind() > DXContext::kSoftware ? ImageBuffer::kVideoBack
                                                                                  : ImageBuffer::kSystemBack);
  record.window = window_;
  record.clipper = !fullScreen;
  record.fullScreen = fullScreen;
  record.drawIntoBack = drawIntoBackBuffer;
  if (!image_.Setup(record) || image_.BackSurface() == nullptr) {
    char text[96];
    std::snprintf(text, sizeof text, "Unable to create render surface fs=%d dblBuffer=%d hw=%d", fullScreen ? 1 : 0,
                  fullScreen ? 1 : 0, context_->DeviceKind() > DXContext::kSoftware ? 1 : 0);
    ErrorExit(text, __LINE__, kSource, kBuildDate);
  }
  gContextStateTableCount = 0;
  context_->SetRenderTarget(image_.SharedBackSurface());
  // Movies decode straight into the display's pixel size; 8-bit and 555 displays take 565 frames.
  MovieSetSurface(width, height, image_.Format().BytesPerPixel() == 4 ? platform::MoviePixels::xrgb8888
                                                                      : platform::MoviePixels::rgb565);
  // The new display shows its empty back buffer until something is drawn.
  image_.SwapBuffers(true);
}

void DisplayDevice::Cleanup() {
  // Nothing was set up, or it has been cleaned up already, so a second call (the destructor after
  // an explicit Cleanup) does not release the movie surface again.
  if (context_ == nullptr && !image_.IsReady() && ownWindow_ == nullptr) return;
  if (context_ != nullptr) {
    // The context is counted, so this object gives up its reference instead of deleting it.
    context_->Release();
    context_ = nullptr;
  }
  // The surfaces go before the window, since a windowed display's front surface has that window as
  // its clipper.
  image_.Cleanup();
  gContextStateTableCount = 0;
  ownWindow_.reset();
  window_ = nullptr;
  MovieReleaseSurface();
}

uint32_t DisplayDevice::GetMaxTextureWidth() const {
  return context_ != nullptr && context_->m_pD3DHWDeviceDesc != nullptr ? context_->m_pD3DHWDeviceDesc->dwMaxTextureWidth
                                                                         : 0;
}

uint32_t DisplayDevice::GetMaxTextureHeight() const {
  return context_ != nullptr && context_->m_pD3DHWDeviceDesc != nullptr
             ? context_->m_pD3DHWDeviceDesc->dwMaxTextureHeight
             : 0;
}

// Asks once and returns at once; repeating the call is up to the caller. Without a context the
// answer is 0.
int DisplayDevice::WaitUntilUsable() { return context_ != nullptr ? context_->CheckCooperativeLevel() : 0; }

bool DisplayDevice::IsHardware() const { return context_ != nullptr && context_->DeviceKind() > DXContext::kSoftware; }

void DisplayDevice::GetColorMasks(uint32_t* red, uint32_t* green, uint32_t* blue) const {
  image_.GetMasks(red, green, blue);
}

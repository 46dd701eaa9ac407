/*
 * Opens a display, gives it a 3D device and takes both down again. Init creates the display, reads
 * what the driver says of itself and sets the cooperative level and mode. The first
 * SetRenderTarget after that creates the device, and later calls move the device to another
 * surface together with the depth buffer. CheckCooperativeLevel and AttachDepthBuffer use the
 * display without a null test, so they need an Init that got that far. The last Release undoes
 * everything and deletes the object.
 */
#include "graphics/device/DXContext.h"

#include <cstdio>

#include "app/ConfigVars.h"
#include "app/crash/CrashSituation.h"
#include "app/log/LogFile.h"
#include "graphics/device/DeviceManager.h"
#include "platform/DebugOutput.h"
#include "platform/Time.h"
#include "platform/video/VideoDevice3D.h"
#include "platform/video/VideoDisplay.h"
#include "platform/video/VideoSurface.h"

using platform::video::Result;

// Any identifier other than the two hardware ones, a null one included, counts as software.
int DeviceKindOf(const DeviceGuid& device) {
  if (device == IID_IDirect3DHALDevice) return DXContext::kHardware;
  if (device == IID_IDirect3DTnLHalDevice) return DXContext::kHardwareTnL;
  return DXContext::kSoftware;
}

DXContext::DXContext() = default;

DXContext::~DXContext() = default;

// guidDevice must be set before the call, because the device kind is derived from it at the end. A
// failure leaves the members set so far in place, and the caller's Release undoes them.
bool DXContext::Init(platform::Window* window, int width, int height, int depth, bool fullScreen) {
  LogPrint(LogCat::graphics, LogLevel::notice, "DXContext::Init(0x%X, %d, %d, %d, %d)\n",
           static_cast<unsigned>(reinterpret_cast<uintptr_t>(window)), width, height, depth, fullScreen ? 1 : 0);
  window_ = window;
  width_ = width;
  height_ = height;
  fullScreen_ = fullScreen;
  const auto fail = [](Result result) {
    LogPrint(LogCat::graphics, LogLevel::fatal, "DXContext::DD_Init - Error 0x%X\n", static_cast<unsigned>(result));
    return false;
  };

  directDraw_ = platform::video::Display::Create();
  const platform::video::AdapterInfo* adapter = directDraw_->Adapter();
  if (adapter == nullptr) return fail(Result::noDevice);
  driverCaps_ = DescribeOpenGLDriver(*adapter);
  identifier_ = IdentifyOpenGLDriver(*adapter);
  // Four 16-bit fields, the product in the highest: 0x0004000600000001 is logged as product 4,
  // version 6, subversion 0, build 1.
  const uint64_t version = identifier_.driverVersion;
  char driverInfo[512];
  std::snprintf(driverInfo, sizeof driverInfo,
                "DXContext::Init - DriverInfo - \"%s\" - \"%s\", Vendor: %d, Device: %d, SubSys: %d, Rev: %d, "
                "Product: %d, Version: %d, SubVersion: %d, Build: %d",
                identifier_.driver.c_str(), identifier_.description.c_str(), identifier_.vendorId, identifier_.deviceId,
                identifier_.subSysId, identifier_.revision, static_cast<int>((version >> 48) & 0xffff),
                static_cast<int>((version >> 32) & 0xffff), static_cast<int>((version >> 16) & 0xffff),
                static_cast<int>(version & 0xffff));
  LogPrint(LogCat::graphics, LogLevel::notice, "%s\n", driverInfo);
  gCrashSituation.SetCardDescription(driverInfo);  // a crash report's "Card:" line

  using namespace platform::video::CooperativeLevel;
  uint32_t level = fpuPreserve;
  if (g_bForceDXMultiThreadedCoopLevel) level |= multithreaded;
  level |= fullScreen ? (fullScreen | allowReboot | exclusive) : normal;
  if (const Result result = directDraw_->SetCooperativeLevel(window, level); Failed(result)) return fail(result);
  // In a window the display mode stays as it is, and the requested depth is used for nothing but
  // the log line.
  if (fullScreen) {
    if (const Result result = directDraw_->SetDisplayMode(width, height, depth); Failed(result)) return fail(result);
  }
  deviceKind_ = DeviceKindOf(guidDevice);
  return true;
}

// The waiting loop has no time limit and blocks the calling thread. With background processing on,
// 1 does not mean that the level is back, since that branch returns without testing again.
int DXContext::CheckCooperativeLevel() {
  if (!Failed(directDraw_->TestCooperativeLevel())) return 0;
  if (g_bBackgroundProcessing) {
    platform::Sleep(0);
    return 1;
  }
  do {
    platform::Sleep(100);
  } while (Failed(directDraw_->TestCooperativeLevel()));
  return 1;
}

// Without an open display, before Init or after Cleanup, the list is empty rather than an error.
std::vector<uint32_t> DXContext::EnumZBufferFormats() const {
  return directDraw_ != nullptr ? directDraw_->EnumZBufferDepths() : std::vector<uint32_t>{};
}

// Reports no result to the caller. CreateDevice therefore asks the surface for its depth buffer
// again afterwards to learn whether this worked.
void DXContext::AttachDepthBuffer(platform::video::Surface& surface) {
  if (!g_bZBuffer) return;
  const int wanted = directDraw_->GetDisplayMode().depth;
  const std::vector<uint32_t> formats = EnumZBufferFormats();
  if (formats.empty()) {
    platform::DebugOutput("DXContext::AttachDepthBuffer() - Warning: No Z-Buffer formats !!!\n");
    return;
  }
  uint32_t chosen = 0;
  // Only an exact match with the display's depth counts: on a 32-bit display the formats 16, 24
  // and 32 give 32, while 16 and 24 alone leave chosen at 0.
  for (const uint32_t depth : formats) {
    if (depth == 0 || depth != static_cast<uint32_t>(wanted)) continue;
    chosen = depth;
    if ((g_nZBufferTest & 4) == 0) break;
  }
  if (chosen == 0) {
    // No format of the display's depth (an 8-bit display): the target goes without depth.
    LogPrint(LogCat::graphics, LogLevel::notice, "DXContext::AttachDepthBuffer() - no %d-bit Z-Buffer format\n", wanted);
    return;
  }
  platform::video::SurfaceRequest request;
  request.caps = platform::video::Caps::zBuffer;
  if (deviceKind_ == kSoftware) request.caps |= platform::video::Caps::systemMemory;
  // The depth surface copies the target's size, so the two cover the same pixels.
  request.width = surface.Desc().width;
  request.height = surface.Desc().height;
  request.zBitDepth = chosen;
  std::shared_ptr<platform::video::Surface> depthSurface;
  if (Failed(directDraw_->CreateSurface(request, depthSurface))) return;
  surface.AddAttachedSurface(std::move(depthSurface));
}

// False covers two cases: the surface is already the target, which is no error, or the move
// failed, which is logged. The depth buffer travels with the target, so one buffer serves
// successive targets.
bool DXContext::MoveRenderTarget(const std::shared_ptr<platform::video::Surface>& surface) {
  const std::shared_ptr<platform::video::Surface> old = device_->RenderTarget();
  if (old == surface) return false;
  std::shared_ptr<platform::video::Surface> depth;
  if (old != nullptr && !Failed(old->GetAttachedSurface(platform::video::Caps::zBuffer, depth))) {
    // The local shared pointer keeps the depth surface alive while it is attached to neither
    // target.
    old->DeleteAttachedSurface(depth.get());
    if (const Result attached = surface->AddAttachedSurface(depth); Failed(attached)) {
      LogPrint(LogCat::graphics, LogLevel::warn, "DXContext::SetRenderTarget() AddAttachedSurface/Z-Buffer failure (%s)",
               platform::video::ResultText(attached));
      if (attached != Result::cannotAttachSurface) {
        LogPrint(LogCat::graphics, LogLevel::fatal, "DXContext::SetRenderTarget - Error %s\n",
                 platform::video::ResultText(attached));
        return false;
      }
      // Reached only for cannotAttachSurface: the old target gets its depth buffer back and the
      // move goes on without handing it over. Any other attach error has already ended the move.
      old->AddAttachedSurface(depth);
    }
  }
  if (const Result set = device_->SetRenderTarget(surface); Failed(set)) {
    LogPrint(LogCat::graphics, LogLevel::fatal, "DXContext::SetRenderTarget - Error %s\n",
             platform::video::ResultText(set));
    return false;
  }
  return true;
}

// Runs once per opened display, on the first render target. Display modes of 8 bits or less are
// refused before anything is attached or created.
bool DXContext::CreateDevice(const std::shared_ptr<platform::video::Surface>& surface) {
  const auto fail = [](Result result) {
    LogPrint(LogCat::graphics, LogLevel::fatal, "DXContext::SetRenderTarget - Error %s\n",
             platform::video::ResultText(result));
    return false;
  };
  if (directDraw_->GetDisplayMode().depth <= 8) return fail(Result::invalidMode);
  // Nothing in this block stops the device from being created: a missing depth buffer is only
  // logged.
  if (g_bZBuffer) {
    if ((driverCaps_.surfaceCaps & platform::video::Caps::zBuffer) != 0) {
      std::shared_ptr<platform::video::Surface> depth;
      const Result found = surface->GetAttachedSurface(platform::video::Caps::zBuffer, depth);
      // Only notFound means that the surface simply has no depth buffer yet. Other errors are
      // logged, and no attaching is tried.
      if (found == Result::notFound) {
        LogPrint(LogCat::graphics, LogLevel::notice, "DXContext::SetRenderTarget() Attaching depth buffer.");
        AttachDepthBuffer(*surface);
        if (const Result again = surface->GetAttachedSurface(platform::video::Caps::zBuffer, depth); Failed(again)) {
          LogPrint(LogCat::graphics, LogLevel::warn,
                   "DXContext::SetRenderTarget() Failed to AttachedDepthBuffer, GetAttachedSufrace returns %s",
                   platform::video::ResultText(again));
        }
      } else if (Failed(found)) {
        LogPrint(LogCat::graphics, LogLevel::warn, "DXContext::SetRenderTarget() Error GetAttachedSurface Failed (%s)",
                 platform::video::ResultText(found));
      }
    } else {
      LogPrint(LogCat::graphics, LogLevel::warn, "DXContext::SetRenderTarget() - No Z-Buffer support !!!\n");
    }
  }
  Result created = Result::ok;
  device_ = platform::video::Device3D::Create(directDraw_, surface, &created);
  // Create signals failure by a null device and leaves the reason in created.
  if (device_ == nullptr) return fail(created);
  m_pD3DHWDeviceDesc = std::make_unique<D3DDeviceDesc>(DescribeOpenGLDevice(guidDevice));
  device_->SetRenderState(platform::video::RenderState::zEnable, g_bZBuffer ? 1 : 0);
  return true;
}

// False without a surface or an open display. Whether a device exists decides between creating one
// and moving it.
bool DXContext::SetRenderTarget(const std::shared_ptr<platform::video::Surface>& surface) {
  if (surface == nullptr || directDraw_ == nullptr) return false;
  if (device_ != nullptr) return MoveRenderTarget(surface);
  return CreateDevice(surface);
}

// The count starts at 1 for the creator, who must release that reference too. It is copied to a
// local because the members are gone after the delete; once 0 is returned the pointer must not be
// used.
int DXContext::Release() {
  const int count = --refCount_;
  if (count == 0) {
    Cleanup();
    delete this;
  }
  return count;
}

// Also runs after a failed Init, when there is a display but no device yet, hence the separate
// null tests.
void DXContext::Cleanup() {
  if (directDraw_ != nullptr) directDraw_->SetCooperativeLevel(window_, platform::video::CooperativeLevel::normal);
  if (device_ != nullptr) {
    // Textures are unbound while the device still exists, and the device goes before the display
    // it was created on.
    for (const int stage : {0, 1, 3}) device_->SetTexture(stage, nullptr);
    device_.reset();
  }
  if (directDraw_ != nullptr) {
    // Init sets fullScreen_ before it changes the mode, so a full-screen Init that failed earlier
    // also passes through here.
    if (fullScreen_) {
      directDraw_->RestoreDisplayMode();
      directDraw_->FlipToGDISurface();
    }
    directDraw_.reset();
  }
  fullScreen_ = false;
  window_ = nullptr;
}

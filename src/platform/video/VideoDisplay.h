#pragma once
// The display object of the video layer: what stands in for the machine's display driver. It
// lists the display modes, holds the cooperative level (which window, full screen or in a
// window) and the display mode, makes surfaces, loses and restores them, and presents the
// primary surface through its OpenGL context (GlContext.h).
//
// The primary surface is the screen: in full screen the size of the display mode, in a window
// the size of the desktop, of which the window shows its client rectangle (so blits into it
// take screen coordinates). Windowed the desktop has 16-bit 5-6-5 pixels; full screen the mode's
// depth decides (16: 5-6-5, 32: x888, 8: palettised).
//
// Cost: a present uploads the primary's changed rectangles, draws one textured quad and swaps;
// with a window several writes within a few milliseconds share one present, and the main
// thread's message pump shows the last of them.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/video/GlContext.h"
#include "platform/video/VideoFormat.h"
#include "platform/video/VideoGpu.h"

namespace platform {
class Window;
}

namespace platform::video {

class Palette;
class Surface;

// Where a picture of `width` x `height` pixels is drawn on a screen at its own aspect, as large as
// it fits and centred (bars at the sides or at the top and bottom).
Rect Letterbox(const Rect& screen, int width, int height);

struct SurfaceRequest {
  uint32_t caps = 0;
  uint32_t caps2 = 0;
  int width = 0, height = 0;    // not for the primary surface
  const PixelFormat* format = nullptr;  // none: the display mode's format
  uint32_t zBitDepth = 0;       // Z-buffer surfaces
  int backBufferCount = 0;      // a flipping primary's back buffers (1)
  // A mip chain (caps mipMap | complex): its level count, the top included; 0 halves down to a
  // side of 1.
  int mipLevels = 0;
};

namespace CooperativeLevel {
enum : uint32_t {
  fullScreen = 0x1,
  allowReboot = 0x2,
  normal = 0x8,
  exclusive = 0x10,
  multithreaded = 0x400,
  fpuPreserve = 0x1000,
};
}

class Display : public std::enable_shared_from_this<Display> {
 public:
  static std::shared_ptr<Display> Create();
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // Null when this machine has no OpenGL 3.3.
  const AdapterInfo* Adapter() const { return QueryAdapter(); }
  // The window sizes a display can take (a fixed list, and the modes SDL reports on a display),
  // each in 8, 16 and 32 bits.
  std::vector<DisplayMode> EnumDisplayModes() const;
  std::vector<uint32_t> EnumZBufferDepths() const { return {16, 24, 32}; }

  // Makes the OpenGL context on the window (headless when it has no SDL window).
  Result SetCooperativeLevel(Window* window, uint32_t flags);
  Result TestCooperativeLevel() const;
  Result SetDisplayMode(int width, int height, int depth);
  Result RestoreDisplayMode();
  DisplayMode GetDisplayMode() const;
  Result FlipToGDISurface() { return Result::ok; }

  Result CreateSurface(const SurfaceRequest& request, std::shared_ptr<Surface>& made);
  // A device palette of 256 entries (PaletteCaps), red in the low byte; none: all zero.
  Result CreatePalette(uint32_t caps, const uint32_t* entries, std::shared_ptr<Palette>& made);
  Result RestoreAllSurfaces();
  // Every texture lives with its owner in CPU memory: nothing is cached here to evict. Counted,
  // so that what asks for it can be seen.
  void EvictManagedTextures() { ++evictions_; }
  int EvictionCount() const { return evictions_; }

  GlContext* Gl() const { return gl_.get(); }
  // Every use of the GL context (a present, a scene, a draw, a surface's upload or read-back)
  // takes the display's lock first and then the context: one order on every thread, so a scene
  // drawn on one thread and a present from the main thread's pump cannot wait on each other.
  // Needs a context (Gl() not null).
  class GlScope {
   public:
    explicit GlScope(Display& display) : lock_(display.mutex_), gl_(*display.gl_) {
      if (gl_.Current()) display.ReleaseDroppedImages();
    }
    bool Current() const { return gl_.Current(); }

   private:
    std::unique_lock<std::recursive_mutex> lock_;
    GlContext::Scope gl_;
  };
  bool FullScreen() const { return (level_ & CooperativeLevel::fullScreen) != 0; }
  Window* CooperativeWindow() const { return window_; }

  // Shows any write to the primary surface not yet presented.
  void PresentPending();
  // What the screen shows now (the window's client area, or the mode in full screen), as RGBA
  // bytes, rows top-down; false without a GL context or before the first present.
  bool ReadFrame(std::vector<uint8_t>& rgba, int& width, int& height);

  // Test hooks: every surface lost at once (as at a mode switch), the cooperative level lost
  // until given back, and the next surface creation failing with a given result.
  void LoseAllSurfaces();
  void SetCooperativeLevelLost(bool lost) { cooperativeLost_ = lost; }
  void FailNextCreate(Result result) { failNextCreate_ = result; }

 private:
  friend class Surface;
  Display() = default;
  void Register(Surface* surface);
  // The levels below a mip chain's top.
  void AttachMipLevels(Surface& top, int levels);
  void Unregister(Surface* surface);
  // A dropped surface's GPU image waits for the next use of the context: a surface may go on any
  // thread under any lock, and taking the context there could wait on a scene that waits on it.
  void DropImage(const gpu::Image& image);
  void ReleaseDroppedImages();
  // A primary surface was written; presents now or soon.
  void PrimaryWritten(Surface& primary, bool now);
  void PresentLocked(Surface& primary);
  Rect DesktopRect() const;
  Rect ScreenSize() const;

  std::unique_ptr<GlContext> gl_;
  std::unique_ptr<gpu::Presenter> presenter_;
  gpu::Image screen_;
  Window* window_ = nullptr;
  uint32_t level_ = 0;
  DisplayMode mode_{0, 0, 16};
  std::atomic<bool> cooperativeLost_{false};  // set by tests while drawing threads ask
  Result failNextCreate_ = Result::ok;
  int evictions_ = 0;
  int pumpHook_ = 0;

  // The primary's pixels against the present; taken before the GL context's.
  std::recursive_mutex mutex_;
  // The surface list alone, taken last: textures are made and dropped under their owners' locks,
  // which a scene (holding mutex_) takes too.
  std::mutex surfacesMutex_;
  std::vector<Surface*> surfaces_;
  std::vector<gpu::Image> droppedImages_;
  Surface* pendingPrimary_ = nullptr;
  bool presented_ = false;
  std::chrono::steady_clock::time_point lastPresent_{};
};

}  // namespace platform::video

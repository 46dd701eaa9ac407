#pragma once
// The OpenGL 3.3 core context that the video layer draws and presents with.
//
// On a display the context belongs to the window's SDL window and presenting swaps its buffers;
// headless (no display, SDL's dummy driver, or a window without an SDL window) it is an EGL
// context on Mesa's surfaceless platform, which renders into framebuffer objects only, on
// llvmpipe where no GPU exists. Either way the same code draws.
//
// A context is current on one thread at a time: every use is inside a Scope, which makes it
// current on the calling thread (other threads wait) and releases it at the end, so any thread
// may draw. Scopes nest. Making a context current costs a few microseconds, so callers take one
// scope around a whole operation (a present, a frame), not around each GL call.
//
// No GL header is included here: names and handles are plain integers.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace platform {
class Window;
}

namespace platform::video {

// What the machine's OpenGL offers.
struct AdapterInfo {
  std::string vendor, renderer, version;
  uint16_t versionParts[4] = {0, 0, 0, 0};  // from the version text, major first
  int maxTextureSize = 0;
  float maxAnisotropy = 1.0f;
  bool software = false;  // Mesa's llvmpipe, softpipe or swrast
};

// Probed once per process with a context of its own; null when no OpenGL 3.3 context can be made.
const AdapterInfo* QueryAdapter();

class GlContext {
 public:
  // On the window's SDL window when it has one, else headless; null with `error` set on failure.
  static std::unique_ptr<GlContext> Create(Window* window, std::string* error);
  ~GlContext();
  GlContext(const GlContext&) = delete;
  GlContext& operator=(const GlContext&) = delete;

  bool Headless() const { return sdlContext_ == nullptr; }
  Window* OutputWindow() const { return window_; }
  const AdapterInfo& Adapter() const { return adapter_; }

  class Scope {
   public:
    explicit Scope(GlContext& context);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    // False when the context could not be made current: draw nothing then.
    bool Current() const { return current_; }

   private:
    GlContext& context_;
    bool current_ = false;
  };
  // A scope only when no other thread holds the context now; Current() tells.
  bool TryAcquire();
  void ReleaseAcquired();

  // Inside a scope: the size of the window's drawable (headless: 0 x 0), and the swap.
  void DrawableSize(int& width, int& height) const;
  void SwapWindow();

 private:
  GlContext() = default;
  bool MakeCurrent();
  void MakeNoneCurrent();
  bool Enter();
  void Leave();

  Window* window_ = nullptr;
  void* sdlContext_ = nullptr;  // SDL_GLContext on a display
  void* eglContext_ = nullptr;  // EGLContext headless
  AdapterInfo adapter_;
  std::recursive_mutex mutex_;
  int depth_ = 0;
  bool current_ = false;
};

}  // namespace platform::video

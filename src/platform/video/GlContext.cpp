#include "platform/video/GlContext.h"

#include <SDL.h>
#include <epoxy/egl.h>
#include <epoxy/gl.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <cctype>
#include <cstring>
#include <mutex>

#include "platform/desktop/Display.h"
#include "platform/desktop/GameWindow.h"

#if defined(__SANITIZE_ADDRESS__)
// Mesa's drivers keep a few allocations for the life of the process (the driver configuration
// read through libxml2, LLVM's code generator), and so do D-Bus, which SDL uses on a desktop, and
// SDL itself (its video driver's state on X, kept until a quit the program leaves to the process's
// end); they are not ours to free.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libxml2.so\nleak:libLLVM\nleak:_dri.so\nleak:libgallium\nleak:libEGL_mesa\nleak:libglapi\nleak:libdbus\n"
         "leak:libSDL2-2.0.so\n";
}
#endif

#if defined(__SANITIZE_THREAD__)
// Mesa's software rasteriser runs a thread pool of its own, built without ThreadSanitizer: its
// locks and conditions, torn down when a context is released, look like races from outside.
extern "C" const char* __tsan_default_suppressions() {
  return "race:swrast_dri.so\nrace:libgallium\nrace:libLLVM\n";
}
#endif

namespace platform::video {
namespace {

// The software rasteriser writes each frame's commands and a copy of the pipeline state of every
// draw (some 33 KiB each) into heap blocks that it frees when the frame is cleared. glibc gives
// the top of the heap back to the kernel once more than 128 KiB of it is free, so every frame
// faulted all of that memory in afresh, and the page faults cost more than the draws. The heap
// keeps what a few frames use instead.
void KeepFrameHeap() {
#if defined(__GLIBC__)
  static std::once_flag once;
  std::call_once(once, [] { mallopt(M_TRIM_THRESHOLD, 64 << 20); });
#endif
}

// One EGL display for the process, initialised on first use and kept: terminating it would
// end every context made on it.
EGLDisplay SurfacelessDisplay() {
  static EGLDisplay display = EGL_NO_DISPLAY;
  static std::once_flag once;
  std::call_once(once, [] {
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) return;
    EGLDisplay candidate = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (candidate != EGL_NO_DISPLAY && eglInitialize(candidate, &major, &minor) == EGL_TRUE) display = candidate;
  });
  return display;
}

EGLContext CreateEglContext(std::string* error) {
  const EGLDisplay display = SurfacelessDisplay();
  if (display == EGL_NO_DISPLAY) {
    if (error != nullptr) *error = "no EGL surfaceless platform";
    return EGL_NO_CONTEXT;
  }
  eglBindAPI(EGL_OPENGL_API);
  const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                               EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
  const EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
  if (context == EGL_NO_CONTEXT && error != nullptr) {
    char text[64];
    std::snprintf(text, sizeof text, "eglCreateContext failed (0x%X)", static_cast<unsigned>(eglGetError()));
    *error = text;
  }
  return context;
}

std::string GlText(GLenum name) {
  const GLubyte* text = glGetString(name);
  return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

void ParseVersion(const std::string& text, uint16_t parts[4]) {
  int found = 0;
  for (size_t i = 0; i < text.size() && found < 4;) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
      ++i;
      continue;
    }
    unsigned value = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
      value = value * 10 + static_cast<unsigned>(text[i++] - '0');
      if (value > 0xffff) value = 0xffff;
    }
    parts[found++] = static_cast<uint16_t>(value);
  }
}

// Reads what the current context offers.
AdapterInfo ReadAdapter() {
  AdapterInfo info;
  info.vendor = GlText(GL_VENDOR);
  info.renderer = GlText(GL_RENDERER);
  info.version = GlText(GL_VERSION);
  ParseVersion(info.version, info.versionParts);
  GLint size = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
  info.maxTextureSize = size;
  if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic")) {
    GLfloat anisotropy = 1.0f;
    glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &anisotropy);
    info.maxAnisotropy = anisotropy;
  }
  for (const char* name : {"llvmpipe", "softpipe", "swrast"}) {
    if (info.renderer.find(name) != std::string::npos) info.software = true;
  }
  return info;
}

bool ProbeOnHiddenWindow(AdapterInfo& info) {
  if (!StartSdlVideo()) return false;
  PrepareSdlGlAttributes();
  SDL_Window* window = SDL_CreateWindow("probe", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (window == nullptr) return false;
  SDL_GLContext context = SDL_GL_CreateContext(window);
  const bool made = context != nullptr && SDL_GL_MakeCurrent(window, context) == 0;
  if (made) info = ReadAdapter();
  SDL_GL_MakeCurrent(window, nullptr);
  if (context != nullptr) SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  return made;
}

bool ProbeSurfaceless(AdapterInfo& info) {
  const EGLContext context = CreateEglContext(nullptr);
  if (context == EGL_NO_CONTEXT) return false;
  const EGLDisplay display = SurfacelessDisplay();
  const bool made = eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) == EGL_TRUE;
  if (made) info = ReadAdapter();
  eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  eglDestroyContext(display, context);
  return made;
}

}  // namespace

const AdapterInfo* QueryAdapter() {
  static AdapterInfo info;
  static bool found = false;
  static std::once_flag once;
  std::call_once(once, [] { found = HasDisplay() ? ProbeOnHiddenWindow(info) : ProbeSurfaceless(info); });
  return found ? &info : nullptr;
}

std::unique_ptr<GlContext> GlContext::Create(Window* window, std::string* error) {
  KeepFrameHeap();
  std::unique_ptr<GlContext> context(new GlContext());
  context->window_ = window;
  if (window != nullptr && window->HasSdlWindow()) {
    context->sdlContext_ = SDL_GL_CreateContext(window->SdlWindow());
    if (context->sdlContext_ == nullptr) {
      if (error != nullptr) *error = std::string("SDL_GL_CreateContext failed: ") + SDL_GetError();
      return nullptr;
    }
    // Presenting never waits for the monitor: frames are paced by the program.
    SDL_GL_SetSwapInterval(0);
    SDL_GL_MakeCurrent(window->SdlWindow(), nullptr);
  } else {
    context->eglContext_ = CreateEglContext(error);
    if (context->eglContext_ == EGL_NO_CONTEXT) return nullptr;
  }
  Scope scope(*context);
  if (!scope.Current()) {
    if (error != nullptr) *error = "the OpenGL context cannot be made current";
    return nullptr;
  }
  context->adapter_ = ReadAdapter();
  return context;
}

GlContext::~GlContext() {
  if (sdlContext_ != nullptr) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(sdlContext_));
  if (eglContext_ != nullptr) eglDestroyContext(SurfacelessDisplay(), static_cast<EGLContext>(eglContext_));
}

bool GlContext::MakeCurrent() {
  if (sdlContext_ != nullptr) {
    return SDL_GL_MakeCurrent(window_->SdlWindow(), static_cast<SDL_GLContext>(sdlContext_)) == 0;
  }
  return eglMakeCurrent(SurfacelessDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, static_cast<EGLContext>(eglContext_)) ==
         EGL_TRUE;
}

void GlContext::MakeNoneCurrent() {
  if (sdlContext_ != nullptr) {
    SDL_GL_MakeCurrent(window_->SdlWindow(), nullptr);
  } else {
    eglMakeCurrent(SurfacelessDisplay(), EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  }
}

bool GlContext::Enter() {
  if (depth_++ == 0) current_ = MakeCurrent();
  return current_;
}

void GlContext::Leave() {
  if (--depth_ == 0 && current_) {
    MakeNoneCurrent();
    current_ = false;
  }
}

GlContext::Scope::Scope(GlContext& context) : context_(context) {
  context_.mutex_.lock();
  current_ = context_.Enter();
}

GlContext::Scope::~Scope() {
  context_.Leave();
  context_.mutex_.unlock();
}

bool GlContext::TryAcquire() {
  if (!mutex_.try_lock()) return false;
  if (Enter()) return true;
  Leave();
  mutex_.unlock();
  return false;
}

void GlContext::ReleaseAcquired() {
  Leave();
  mutex_.unlock();
}

void GlContext::DrawableSize(int& width, int& height) const {
  width = height = 0;
  if (sdlContext_ != nullptr) SDL_GL_GetDrawableSize(window_->SdlWindow(), &width, &height);
}

void GlContext::SwapWindow() {
  if (sdlContext_ != nullptr) SDL_GL_SwapWindow(window_->SdlWindow());
}

}  // namespace platform::video

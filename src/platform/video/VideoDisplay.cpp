/*
 * Creates surfaces and palettes, keeps the display mode and the GL context, and brings the primary
 * surface to the window. PrimaryWritten presents a write at once or leaves it pending for the pump
 * hook; PresentLocked then draws the primary into the off-screen screen_ image and copies that to
 * the window. Presenting needs a successful SetCooperativeLevel with a window first. Where both
 * locks are held, mutex_ is taken before surfacesMutex_, which guards the list of surfaces and the
 * dropped images.
 */
#include "platform/video/VideoDisplay.h"

#include <SDL.h>

#include <algorithm>

#include "platform/desktop/Display.h"
#include "platform/desktop/GameWindow.h"
#include "platform/video/VideoPalette.h"
#include "platform/video/VideoSurface.h"

namespace platform::video {
namespace {

constexpr int kMaxSide = 16384;
// 512 MiB for one surface: 16384 by 16384 at 2 bytes a pixel just fits, at 4 bytes it is refused.
constexpr size_t kMaxBytes = size_t{512} << 20;
// Writes to the screen closer together than this share one present.
constexpr auto kPresentInterval = std::chrono::milliseconds(8);

// The window sizes offered on every machine (windows can take any of them).
constexpr DisplayMode kWindowSizes[] = {{640, 480, 0},   {800, 600, 0},   {1024, 768, 0}, {1152, 864, 0},
                                        {1280, 960, 0},  {1280, 1024, 0}, {1600, 1200, 0}};
// The desktop of a machine without a display.
constexpr int kHeadlessDesktopWidth = 1920, kHeadlessDesktopHeight = 1200;

// Rows are rounded up to a multiple of 4 bytes: 5 pixels of 2 bytes take 10 and get 12.
int32_t PitchOf(int width, const PixelFormat& format) {
  const int32_t bytes = width * static_cast<int32_t>(format.BytesPerPixel());
  return (bytes + 3) & ~3;
}

}  // namespace

// Finds the largest centred rectangle with the picture's proportions. For 640x480 on 1920x1200,
// 1200 * 640 / 480 = 1600 fits the width, so it spans x 160 to 1760. On 1024x1280 the width would
// be 1706, so the height is fitted instead: 768, from y 256 to 1024. An empty picture size gets
// the whole screen.
Rect Letterbox(const Rect& screen, int width, int height) {
  Rect target = screen;
  if (width <= 0 || height <= 0) return target;
  const int64_t scaledWidth = static_cast<int64_t>(screen.Height()) * width / height;
  if (scaledWidth <= screen.Width()) {
    target.left = screen.left + static_cast<int>((screen.Width() - scaledWidth) / 2);
    target.right = target.left + static_cast<int>(scaledWidth);
  } else {
    const int64_t scaledHeight = static_cast<int64_t>(screen.Width()) * height / width;
    target.top = screen.top + static_cast<int>((screen.Height() - scaledHeight) / 2);
    target.bottom = target.top + static_cast<int>(scaledHeight);
  }
  return target;
}

PixelFormat DisplayFormatOfDepth(uint32_t depth) {
  if (depth <= 8) return kFormatPalette8;
  if (depth <= 16) return kFormat565;
  return kFormatX888;
}

const char* ResultText(Result result) {
  switch (result) {
    case Result::ok: return "OK";
    case Result::generic: return "failure";
    case Result::invalidParams: return "invalid parameters";
    case Result::invalidRect: return "invalid rectangle";
    case Result::invalidMode: return "invalid display mode";
    case Result::outOfMemory: return "out of memory";
    case Result::outOfVideoMemory: return "out of video memory";
    case Result::surfaceLost: return "surface lost";
    case Result::surfaceBusy: return "surface busy";
    case Result::wasStillDrawing: return "was still drawing";
    case Result::notFound: return "not found";
    case Result::cannotAttachSurface: return "cannot attach surface";
    case Result::noCooperativeLevel: return "no cooperative level";
    case Result::unsupported: return "unsupported";
    case Result::noDevice: return "no 3D device";
    case Result::notLocked: return "not locked";
    case Result::inScene: return "in scene";
    case Result::notInScene: return "not in scene";
  }
  return "unknown result";
}

// A new display has a mode but no window or GL context; those come with SetCooperativeLevel, and
// until then Device3D::Create reports noCooperativeLevel.
std::shared_ptr<Display> Display::Create() {
  std::shared_ptr<Display> display(new Display());
  const Rect desktop = display->DesktopRect();
  display->mode_ = DisplayMode{desktop.Width(), desktop.Height(), 16};
  return display;
}

Display::~Display() {
  // The hook goes first, so the pump no longer calls for this display; the presenter and the
  // screen image are then released while their context is current.
  if (pumpHook_ != 0) RemovePumpHook(pumpHook_);
  if (gl_ != nullptr) {
    GlScope scope(*this);
    if (scope.Current()) {
      presenter_.reset();
      gpu::Release(screen_);
    }
  }
}

Rect Display::DesktopRect() const {
  SDL_DisplayMode desktop;
  if (HasDisplay() && SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
    return Rect{0, 0, desktop.w, desktop.h};
  }
  return Rect{0, 0, kHeadlessDesktopWidth, kHeadlessDesktopHeight};
}

std::vector<DisplayMode> Display::EnumDisplayModes() const {
  std::vector<DisplayMode> sizes(std::begin(kWindowSizes), std::end(kWindowSizes));
  if (HasDisplay() && SDL_WasInit(SDL_INIT_VIDEO) != 0) {
    for (int i = 0, count = SDL_GetNumDisplayModes(0); i < count; ++i) {
      SDL_DisplayMode mode;
      if (SDL_GetDisplayMode(0, i, &mode) == 0) sizes.push_back(DisplayMode{mode.w, mode.h, 0});
    }
  }
  // std::unique drops just neighbouring equals, so the sizes must be sorted first. SDL can list
  // one size several times with different refresh rates, and the fixed sizes may appear there too;
  // the depth of 0 in both sources lets them compare equal.
  std::sort(sizes.begin(), sizes.end(), [](const DisplayMode& a, const DisplayMode& b) {
    return a.width != b.width ? a.width < b.width : a.height < b.height;
  });
  sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
  std::vector<DisplayMode> modes;
  for (const DisplayMode& size : sizes) {
    for (const int depth : {8, 16, 32}) modes.push_back(DisplayMode{size.width, size.height, depth});
  }
  return modes;
}

Result Display::SetCooperativeLevel(Window* window, uint32_t flags) {
  std::lock_guard lock(mutex_);
  level_ = flags;
  // In a window the mouse's pixels are the window's own until a full-screen present says otherwise.
  if (window != nullptr && !FullScreen()) window->SetContentArea(Rect{}, 0, 0);
  // The same window with a living context changes just the flags. After a failed context creation
  // gl_ is null, so calling again with the same window tries once more.
  if (window != window_ || gl_ == nullptr) {
    if (gl_ != nullptr && window != window_) {
      // A context belongs to its window: the surfaces' GPU images go with it, released while it
      // is current; the scope ends before the context does.
      {
        GlScope scope(*this);
        std::lock_guard listed(surfacesMutex_);
        // Marked before the context test, because the GPU copies go with the old context even if
        // it cannot be made current; releasing the images needs it current.
        for (Surface* surface : surfaces_) surface->gpuValid_ = false;
        if (scope.Current()) {
          for (Surface* surface : surfaces_) gpu::Release(surface->gpu_);
          presenter_.reset();
          gpu::Release(screen_);
        }
      }
      // Images dropped from here on have no context to wait for.
      std::unique_ptr<GlContext> old;
      {
        std::lock_guard listed(surfacesMutex_);
        droppedImages_.clear();
        // Taken out under the lock that DropImage holds while testing gl_, so an image dropped at
        // the same time is either cleared with the list or not queued, and no image of the old
        // context is left waiting for the next one.
        old = std::move(gl_);
      }
      old.reset();
    }
    window_ = window;
    if (window == nullptr) return Result::ok;
    std::string error;
    gl_ = GlContext::Create(window, &error);
    if (gl_ == nullptr) return Result::noDevice;
    GlScope scope(*this);
    presenter_ = gpu::Presenter::Create(&error);
    if (presenter_ == nullptr) return Result::noDevice;
    if (!gl_->Headless() && pumpHook_ == 0) {
      // The hook holds a weak reference, since a strong one would keep the display alive and its
      // destructor, which removes the hook, would not run. The hook stays when the window changes,
      // so it is added once.
      std::weak_ptr<Display> self = weak_from_this();
      pumpHook_ = AddPumpHook([self] {
        if (const auto display = self.lock()) display->PresentPending();
      });
    }
  }
  return Result::ok;
}

Result Display::TestCooperativeLevel() const {
  if (cooperativeLost_) return Result::noCooperativeLevel;
  return Result::ok;
}

Result Display::SetDisplayMode(int width, int height, int depth) {
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return Result::invalidMode;
  if (depth != 8 && depth != 16 && depth != 32) return Result::invalidMode;
  std::lock_guard lock(mutex_);
  const DisplayMode wanted{width, height, depth};
  // Setting the current mode again keeps the surfaces; a real change marks them lost until
  // RestoreAllSurfaces. LoseAllSurfaces locks mutex_ again, so the mutex must let the same thread
  // re-enter.
  if (!(wanted == mode_)) {
    mode_ = wanted;
    LoseAllSurfaces();
  }
  return Result::ok;
}

Result Display::RestoreDisplayMode() {
  const Rect desktop = DesktopRect();
  std::lock_guard lock(mutex_);
  const DisplayMode wanted{desktop.Width(), desktop.Height(), 16};
  if (!(wanted == mode_)) {
    mode_ = wanted;
    LoseAllSurfaces();
  }
  return Result::ok;
}

DisplayMode Display::GetDisplayMode() const { return mode_; }

Result Display::CreateSurface(const SurfaceRequest& request, std::shared_ptr<Surface>& made) {
  made.reset();
  if (failNextCreate_ != Result::ok) {
    const Result failure = failNextCreate_;
    failNextCreate_ = Result::ok;
    return failure;
  }
  SurfaceDesc desc;
  desc.caps = request.caps;
  desc.caps2 = request.caps2;
  const bool primary = (request.caps & Caps::primarySurface) != 0;
  // The size requested for a primary is ignored: it covers the display mode in full screen and the
  // desktop in a window.
  if (primary) {
    if (window_ == nullptr) return Result::noCooperativeLevel;
    const Rect screen = FullScreen() ? Rect{0, 0, mode_.width, mode_.height} : DesktopRect();
    desc.width = screen.Width();
    desc.height = screen.Height();
  } else {
    desc.width = request.width;
    desc.height = request.height;
  }
  if (desc.width <= 0 || desc.height <= 0 || desc.width > kMaxSide || desc.height > kMaxSide) {
    return Result::invalidParams;
  }
  if ((request.caps & Caps::zBuffer) != 0) {
    if (request.zBitDepth != 16 && request.zBitDepth != 24 && request.zBitDepth != 32) return Result::invalidParams;
    desc.zBitDepth = request.zBitDepth;
    // A depth of 24 bits is stored in 32, since pixels of 3 bytes are refused below.
    desc.format = PixelFormat{request.zBitDepth == 16 ? 16u : 32u, 0, 0, 0, 0, false};
  } else {
    desc.format = request.format != nullptr ? *request.format : DisplayFormatOfDepth(static_cast<uint32_t>(mode_.depth));
  }
  if (desc.format.BytesPerPixel() == 0 || desc.format.BytesPerPixel() == 3) return Result::invalidParams;
  desc.pitch = PitchOf(desc.width, desc.format);
  if (static_cast<size_t>(desc.pitch) * static_cast<size_t>(desc.height) > kMaxBytes) return Result::outOfMemory;

  std::shared_ptr<Surface> surface(new Surface(shared_from_this(), desc));
  if (primary && (request.caps & Caps::flip) != 0) {
    if (request.backBufferCount != 1) return Result::invalidParams;
    SurfaceDesc backDesc = desc;
    // The back buffer must not count as a primary or as the head of a chain, so these flags are
    // taken out of its copy.
    backDesc.caps = (request.caps & ~(Caps::primarySurface | Caps::flip | Caps::complex)) | Caps::backBuffer;
    std::shared_ptr<Surface> back(new Surface(shared_from_this(), backDesc));
    surface->attached_.push_back(std::move(back));
  }
  const uint32_t chain = Caps::mipMap | Caps::complex;
  if ((request.caps & chain) == chain) {
    if (request.mipLevels < 0) return Result::invalidParams;
    AttachMipLevels(*surface, request.mipLevels);
  }
  made = std::move(surface);
  return Result::ok;
}

// Halves both sides from level to level, never below 1, and attaches each level to the one above
// it. A 256x64 top with levels 0 goes on through 128x32 down to 1x1, 8 levels below the top;
// levels 4 adds 3, since the top counts as the first.
void Display::AttachMipLevels(Surface& top, int levels) {
  Surface* above = &top;
  for (int level = 1; levels == 0 || level < levels; ++level) {
    const SurfaceDesc& upper = above->desc_;
    if (upper.width == 1 && upper.height == 1) return;
    SurfaceDesc desc = upper;
    desc.width = std::max(1, upper.width / 2);
    desc.height = std::max(1, upper.height / 2);
    desc.caps = upper.caps & ~Caps::complex;
    desc.pitch = PitchOf(desc.width, desc.format);
    std::shared_ptr<Surface> next(new Surface(shared_from_this(), desc));
    next->mipTop_ = &top;
    Surface* made = next.get();
    above->attached_.push_back(std::move(next));
    above = made;
  }
}

Result Display::CreatePalette(uint32_t caps, const uint32_t* entries, std::shared_ptr<Palette>& made) {
  made.reset();
  if ((caps & PaletteCaps::bits8) == 0) return Result::unsupported;
  made = std::make_shared<Palette>(entries);
  return Result::ok;
}

Result Display::RestoreAllSurfaces() {
  std::lock_guard lock(mutex_);
  // Without the cooperative level nothing can be restored yet.
  if (cooperativeLost_) return Result::noCooperativeLevel;
  std::lock_guard listed(surfacesMutex_);
  for (Surface* surface : surfaces_) surface->lost_ = false;
  return Result::ok;
}

void Display::LoseAllSurfaces() {
  std::lock_guard lock(mutex_);
  std::lock_guard listed(surfacesMutex_);
  for (Surface* surface : surfaces_) surface->lost_ = true;
}

void Display::Register(Surface* surface) {
  std::lock_guard listed(surfacesMutex_);
  surfaces_.push_back(surface);
}

void Display::Unregister(Surface* surface) {
  {
    // This lock is let go before mutex_ is taken, because elsewhere mutex_ comes first, and
    // holding both in the reverse order could deadlock two threads.
    std::lock_guard listed(surfacesMutex_);
    surfaces_.erase(std::remove(surfaces_.begin(), surfaces_.end(), surface), surfaces_.end());
  }
  // Only a primary surface is ever the pending one, and primaries come and go outside scenes.
  if (surface->IsPrimary()) {
    std::lock_guard lock(mutex_);
    if (pendingPrimary_ == surface) pendingPrimary_ = nullptr;
  }
}

void Display::DropImage(const gpu::Image& image) {
  std::lock_guard listed(surfacesMutex_);
  if (gl_ != nullptr) droppedImages_.push_back(image);
}

void Display::ReleaseDroppedImages() {
  std::vector<gpu::Image> dropped;
  {
    std::lock_guard listed(surfacesMutex_);
    // Swapped out under the lock, so the GL calls run without it and other threads can go on
    // dropping images.
    dropped.swap(droppedImages_);
  }
  for (gpu::Image& image : dropped) gpu::Release(image);
}

// Gathers close writes into one present. After a quiet spell a write is shown at once; another 3
// ms later is left pending, and one at 9 ms is shown together with it. A headless display does not
// count on the pump hook to finish a pending write, so there a write presents immediately.
void Display::PrimaryWritten(Surface& primary, bool now) {
  std::lock_guard lock(mutex_);
  pendingPrimary_ = &primary;
  const bool gathering = gl_ != nullptr && !gl_->Headless();
  if (now || !gathering || std::chrono::steady_clock::now() - lastPresent_ >= kPresentInterval) {
    PresentLocked(primary);
  }
}

void Display::PresentPending() {
  std::lock_guard lock(mutex_);
  if (pendingPrimary_ != nullptr) PresentLocked(*pendingPrimary_);
}

// gl_ must be set. An empty drawable size falls back to the display mode in full screen or without
// a window, and otherwise to the window's client area.
Rect Display::ScreenSize() const {
  int width = 0, height = 0;
  gl_->DrawableSize(width, height);
  if (width > 0 && height > 0) return Rect{0, 0, width, height};
  if (FullScreen() || window_ == nullptr) return Rect{0, 0, mode_.width, mode_.height};
  const Rect client = window_->ClientRect();
  return Rect{0, 0, client.Width(), client.Height()};
}

void Display::PresentLocked(Surface& primary) {
  // Cleared before the work, so a present that gives up below is not repeated by the pump; the
  // next write asks again.
  pendingPrimary_ = nullptr;
  lastPresent_ = std::chrono::steady_clock::now();
  if (gl_ == nullptr || presenter_ == nullptr) return;
  GlScope scope(*this);
  if (!scope.Current()) return;
  const gpu::Image* image = primary.SyncToGpu();
  const Rect screen = ScreenSize();
  if (image == nullptr || screen.Empty() || !gpu::Prepare(screen_, screen.Width(), screen.Height(), kFormatX888)) return;
  const uint32_t framebuffer = gpu::Framebuffer(screen_, false);
  if (framebuffer == 0) return;
  Rect source{0, 0, primary.Desc().width, primary.Desc().height};
  Rect target = screen;
  if (FullScreen()) {
    target = Letterbox(screen, source.Width(), source.Height());
    // The mouse meets the menus where this present draws them.
    if (window_ != nullptr) window_->SetContentArea(target, source.Width(), source.Height());
  } else if (window_ != nullptr) {
    // The window shows its client rectangle of the desktop.
    const Rect client = window_->ClientRectOnScreen();
    // With an 800x600 client area at 100,50, the source is 100,50 to 900,650 and the target 0,0 to
    // 800,600. With its left edge at -40, the source starts at 0 and the target at 40, so desktop
    // pixels keep their place and the strip outside the desktop stays as cleared.
    source = blit::Intersect(Rect{client.left, client.top, client.left + screen.Width(), client.top + screen.Height()},
                             source);
    target = Rect{source.left - client.left, source.top - client.top, source.right - client.left,
                  source.bottom - client.top};
  }
  gpu::ClearFramebuffer(framebuffer);
  presenter_->Draw(*image, source, framebuffer, screen.Height(), target);
  if (!gl_->Headless()) {
    gpu::CopyToWindow(framebuffer, screen.Width(), screen.Height());
    gl_->SwapWindow();
  }
  presented_ = true;
}

bool Display::ReadFrame(std::vector<uint8_t>& rgba, int& width, int& height) {
  // A pending write is presented first, so the frame read includes it. Until a present has
  // succeeded the function returns false and leaves its outputs untouched.
  PresentPending();
  std::lock_guard lock(mutex_);
  if (gl_ == nullptr || !presented_) return false;
  GlScope scope(*this);
  if (!scope.Current() || screen_.framebuffer == 0) return false;
  width = screen_.width;
  height = screen_.height;
  rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  gpu::ReadFramebuffer(screen_.framebuffer, width, height, rgba.data());
  return true;
}

}  // namespace platform::video

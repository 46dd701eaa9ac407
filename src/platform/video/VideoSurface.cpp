/*
 * Tracks which of a surface's two pixel copies is current, the CPU vector or the GPU image,
 * through cpuValid_, gpuValid_ and dirty_. Lock and the blits check that the surfaces are usable,
 * fetch GPU drawing with SyncToCpu and write into pixels_. Unlock and the blits then end in
 * CpuWritten, which widens dirty_ and tells the display when the surface is the primary. SyncToGpu
 * later uses up dirty_, the mip flag and the palette generation to upload what changed. Blits into
 * the primary and flips hold the display's mutex throughout, because the present reads the same
 * members.
 */
#include "platform/video/VideoSurface.h"

#include <algorithm>

#include "platform/video/VideoPalette.h"
#include "platform/video/GlContext.h"
#include "platform/video/VideoDisplay.h"

namespace platform::video {
namespace {

// Gives the bounding box, so pixels between two distant writes count as changed too: {10,10,20,20}
// and {30,5,40,15} give {10,5,40,20}. An empty operand is left out, since its coordinates would
// stretch the box.
Rect Union(const Rect& a, const Rect& b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

// Only reversed edges count; a rectangle of zero width or height passes and reaches the blit.
bool Inverted(const Rect& rect) { return rect.right < rect.left || rect.bottom < rect.top; }

}  // namespace

Surface::Surface(std::shared_ptr<Display> owner, const SurfaceDesc& desc) : owner_(std::move(owner)), desc_(desc) {
  // The product is taken in size_t so that a large pitch times height does not overflow int. The
  // zero fill gives the CPU copy defined content, which is why cpuValid_ can start out true.
  pixels_.assign(static_cast<size_t>(desc_.pitch) * static_cast<size_t>(desc_.height), 0);
  owner_->Register(this);
}

Surface::~Surface() {
  // Other owners may keep the levels alive after their top is gone. Clearing their raw mipTop_
  // stops a later CpuWritten on a level from following a dangling pointer.
  ForEachMipLevel([](Surface& level, int) { level.mipTop_ = nullptr; });
  owner_->Unregister(this);
  if (gpu_.texture != 0) owner_->DropImage(gpu_);
}

Result Surface::CheckUsable() const {
  if (lost_) return Result::surfaceLost;
  if (locked_) return Result::surfaceBusy;
  return Result::ok;
}

Result Surface::Lock(uint8_t** pixels) {
  *pixels = nullptr;
  if (const Result usable = CheckUsable(); Failed(usable)) return usable;
  // The caller may change only some pixels, so the others must already hold what the GPU drew.
  SyncToCpu();
  locked_ = true;
  *pixels = pixels_.data();
  return Result::ok;
}

Result Surface::Unlock() {
  if (!locked_) return Result::notLocked;
  locked_ = false;
  // Nothing records which bytes the caller touched, so the whole surface counts as changed.
  CpuWritten(Rect{0, 0, desc_.width, desc_.height});
  return Result::ok;
}

// Clipping keeps a later upload inside pixels_: on a 640x480 surface {600,400,700,500} becomes
// {600,400,640,480}. A mip level also flags its top, because the levels are uploaded as part of
// the top's texture.
void Surface::CpuWritten(const Rect& rect) {
  dirty_ = Union(dirty_, blit::Intersect(rect, Rect{0, 0, desc_.width, desc_.height}));
  if (mipTop_ != nullptr) mipTop_->mipLevelsDirty_ = true;
  if (IsPrimary()) owner_->PrimaryWritten(*this, false);
}

Result Surface::Blt(const Rect* target, Surface* source, const Rect* sourceRect, uint32_t flags, uint32_t fillPixel) {
  if (const Result usable = CheckUsable(); Failed(usable)) return usable;
  const Rect to = target != nullptr ? *target : Rect{0, 0, desc_.width, desc_.height};
  if (Inverted(to)) return Result::invalidRect;
  std::unique_lock<std::recursive_mutex> shown;
  // Held until return, so a present cannot read half-written pixels or a dirty_ that does not
  // match them. The mutex is recursive, so code called from here on this thread may take it again.
  if (IsPrimary()) shown = std::unique_lock(owner_->mutex_);
  // Tested before `source` is looked at, so a fill accepts a null source and ignores one that is
  // given.
  if ((flags & BltFlags::colorFill) != 0) {
    SyncToCpu();
    blit::Fill(View(), to, fillPixel);
    CpuWritten(to);
    return Result::ok;
  }
  if (source == nullptr) return Result::invalidParams;
  if (source != this) {
    if (const Result usable = source->CheckUsable(); Failed(usable)) return usable;
  }
  const Rect from = sourceRect != nullptr ? *sourceRect : Rect{0, 0, source->desc_.width, source->desc_.height};
  if (Inverted(from)) return Result::invalidRect;
  // Only the pixel size is compared.
  if (source->desc_.format.BytesPerPixel() != desc_.format.BytesPerPixel()) return Result::unsupported;
  source->SyncToCpu();
  // The target is fetched as well, since the blit may cover just a part of it, or leave pixels out
  // by the colour key.
  SyncToCpu();
  const ColorKey* key = (flags & BltFlags::keySrc) != 0 ? source->SourceColorKey() : nullptr;
  blit::Stretch(View(), to, source->View(), from, key);
  CpuWritten(to);
  return Result::ok;
}

// The size comes from the source alone and x or y may be negative: a 64x64 source at (-16, 8)
// reports {-16,8,48,72}, which CpuWritten clips to start at 0.
Result Surface::BltFast(int x, int y, Surface* source, const Rect* sourceRect, uint32_t flags) {
  if (source == nullptr) return Result::invalidParams;
  if (const Result usable = CheckUsable(); Failed(usable)) return usable;
  if (source != this) {
    if (const Result usable = source->CheckUsable(); Failed(usable)) return usable;
  }
  const Rect from = sourceRect != nullptr ? *sourceRect : Rect{0, 0, source->desc_.width, source->desc_.height};
  if (Inverted(from)) return Result::invalidRect;
  if (source->desc_.format.BytesPerPixel() != desc_.format.BytesPerPixel()) return Result::unsupported;
  std::unique_lock<std::recursive_mutex> shown;
  if (IsPrimary()) shown = std::unique_lock(owner_->mutex_);
  source->SyncToCpu();
  SyncToCpu();
  const ColorKey* key = (flags & BltFastFlags::srcColorKey) != 0 ? source->SourceColorKey() : nullptr;
  blit::Copy(View(), x, y, source->View(), from, key);
  CpuWritten(Rect{x, y, x + from.Width(), y + from.Height()});
  return Result::ok;
}

Result Surface::Flip() {
  if ((desc_.caps & Caps::flip) == 0) return Result::unsupported;
  std::shared_ptr<Surface> back;
  if (Failed(GetAttachedSurface(Caps::backBuffer, back))) return Result::notFound;
  if (const Result usable = CheckUsable(); Failed(usable)) return usable;
  if (const Result usable = back->CheckUsable(); Failed(usable)) return usable;
  std::lock_guard shown(owner_->mutex_);
  // The validity flags and the dirty rectangle describe the pixels and the image, so all five are
  // exchanged together. Swapping the vectors moves no pixels; a pointer obtained from an earlier
  // Lock now belongs to the other surface.
  std::swap(pixels_, back->pixels_);
  std::swap(gpu_, back->gpu_);
  std::swap(cpuValid_, back->cpuValid_);
  std::swap(gpuValid_, back->gpuValid_);
  std::swap(dirty_, back->dirty_);
  // The front's framebuffer now draws into the texture the back had, and the other way round;
  // each image keeps its own objects, so nothing needs rebinding.
  owner_->PrimaryWritten(*this, true);
  return Result::ok;
}

void Surface::SetColorKey(ColorKey key) {
  key_ = key;
  hasKey_ = true;
}

Result Surface::SetPalette(const uint32_t* entries) {
  if (!desc_.format.palettized) return Result::unsupported;
  // `entries` must point to at least 256 values, which are copied. While a device palette is held
  // it takes precedence over them, both in Palette and in SyncToGpu.
  palette_.assign(entries, entries + 256);
  hasPalette_ = true;
  gpuValid_ = false;  // the palette goes up with the next upload
  if (IsPrimary()) owner_->PrimaryWritten(*this, false);
  return Result::ok;
}

Result Surface::SetPalette(std::shared_ptr<video::Palette> palette) {
  if (!desc_.format.palettized) return Result::unsupported;
  devicePalette_ = std::move(palette);
  uploadedPaletteGeneration_ = 0;
  if (IsPrimary()) owner_->PrimaryWritten(*this, false);
  return Result::ok;
}

const uint32_t* Surface::Palette() const {
  if (devicePalette_ != nullptr) return devicePalette_->Entries();
  return hasPalette_ ? palette_.data() : nullptr;
}

// Losing a surface sets just a flag and keeps pixels_ allocated, so restoring has nothing to
// reallocate.
Result Surface::Restore() {
  lost_ = false;
  ForEachMipLevel([](Surface& level, int) { level.lost_ = false; });
  return Result::ok;
}

// Follows the attachments downwards, taking those whose mipTop_ is this surface; a depth or back
// buffer is passed over. A 64-pixel top with 32 and 16 below it visits them as numbers 1 and 2. A
// visitor may clear the visited level's mipTop_, as the destructor does, because the next step
// looks at that level's attachments.
void Surface::ForEachMipLevel(const std::function<void(Surface& level, int number)>& visit) const {
  int number = 1;
  for (const Surface* above = this;; ++number) {
    Surface* next = nullptr;
    for (const auto& attached : above->attached_) {
      if (attached->mipTop_ == this) next = attached.get();
    }
    if (next == nullptr) return;
    visit(*next, number);
    above = next;
  }
}

int Surface::MipLevelsBelow() const {
  int levels = 0;
  ForEachMipLevel([&](Surface&, int) { ++levels; });
  return levels;
}

Result Surface::AddAttachedSurface(std::shared_ptr<Surface> surface) {
  if (surface == nullptr || surface.get() == this) return Result::invalidParams;
  if (std::find(attached_.begin(), attached_.end(), surface) != attached_.end()) return Result::cannotAttachSurface;
  if ((surface->desc_.caps & Caps::zBuffer) != 0) {
    if (HasAttachedZBuffer()) return Result::cannotAttachSurface;
    // A depth buffer serves any target it covers (renderers of different sizes share one).
    if (surface->desc_.width < desc_.width || surface->desc_.height < desc_.height) return Result::cannotAttachSurface;
  }
  attached_.push_back(std::move(surface));
  return Result::ok;
}

Result Surface::DeleteAttachedSurface(const Surface* surface) {
  const auto found = std::find_if(attached_.begin(), attached_.end(),
                                  [&](const std::shared_ptr<Surface>& s) { return s.get() == surface; });
  if (found == attached_.end()) return Result::notFound;
  attached_.erase(found);
  return Result::ok;
}

Result Surface::GetAttachedSurface(uint32_t caps, std::shared_ptr<Surface>& found) const {
  for (const auto& surface : attached_) {
    // Every requested bit must be present; a request of 0 matches the first attachment.
    if ((surface->desc_.caps & caps) == caps) {
      found = surface;
      return Result::ok;
    }
  }
  found.reset();
  return Result::notFound;
}

void Surface::EnumAttachedSurfaces(const std::function<void(Surface&)>& visit) const {
  // Iterates over a copy, so the visitor may attach or detach surfaces, and each one stays alive
  // until the loop ends.
  const auto attached = attached_;
  for (const auto& surface : attached) visit(*surface);
}

bool Surface::HasAttachedZBuffer() const {
  return std::any_of(attached_.begin(), attached_.end(),
                     [](const std::shared_ptr<Surface>& s) { return (s->desc_.caps & Caps::zBuffer) != 0; });
}

const gpu::Image* Surface::SyncToGpu() {
  const int levels = 1 + MipLevelsBelow();
  // On failure the flags and dirty_ stay as they were, so the next call still knows what to
  // upload.
  if (!gpu::Prepare(gpu_, desc_.width, desc_.height, desc_.format, levels)) return nullptr;
  if (!gpuValid_) {
    gpu::Upload(gpu_, pixels_.data(), desc_.pitch, Rect{0, 0, desc_.width, desc_.height});
    if (hasPalette_ && devicePalette_ == nullptr) gpu::UploadPalette(gpu_, palette_.data());
    // Forgets the uploaded generation, so that a held device palette is compared afresh below.
    uploadedPaletteGeneration_ = 0;
    mipLevelsDirty_ = levels > 1;
    gpuValid_ = true;
  } else if (!dirty_.Empty()) {
    gpu::Upload(gpu_, pixels_.data(), desc_.pitch, dirty_);
  }
  dirty_ = Rect{};
  if (mipLevelsDirty_) UploadMipLevels();
  if (devicePalette_ != nullptr && devicePalette_->Generation() != uploadedPaletteGeneration_) {
    uploadedPaletteGeneration_ = devicePalette_->Generation();
    gpu::UploadPalette(gpu_, devicePalette_->Entries());
  }
  return &gpu_;
}

void Surface::UploadMipLevels() {
  mipLevelsDirty_ = false;
  // Each level's own pixels go into the top's image at its number. The flag does not say which
  // level changed, so all are sent whole.
  ForEachMipLevel([this](Surface& level, int number) {
    gpu::Upload(gpu_, level.pixels_.data(), level.desc_.pitch, Rect{0, 0, level.desc_.width, level.desc_.height},
                number);
  });
}

void Surface::MarkGpuWritten() {
  gpuValid_ = true;
  cpuValid_ = false;
  // A rectangle still pending here would later upload old CPU pixels over the GPU's drawing.
  dirty_ = Rect{};
}

void Surface::SyncToCpu() {
  if (cpuValid_) return;
  // Set before the read, so one GPU drawing causes one attempt; with no GL context the pixels stay
  // as they are.
  cpuValid_ = true;
  if (owner_->Gl() == nullptr) return;
  Display::GlScope scope(*owner_);
  if (scope.Current()) gpu::ReadBack(gpu_, pixels_.data(), desc_.pitch);
}

}  // namespace platform::video

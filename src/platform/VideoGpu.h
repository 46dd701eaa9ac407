#pragma once
// The GL side of surfaces (video layer internals; callers hold a GlContext::Scope).
//
// A surface's GPU image is a texture of its size in a format GL reads straight from the
// surface's memory (5-6-5, 1-5-5-5, 4-4-4-4 and 8-8-8-8 words as they are; 8-bit indices with a
// 256-entry palette texture; any other masks converted to 8-8-8-8 on the way), and a framebuffer
// over it once something renders into it (with a depth buffer when asked). Upload and read-back
// move a rectangle or the whole image between the two sides.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Rect.h"
#include "platform/VideoFormat.h"

namespace platform::video::gpu {

struct Image {
  uint32_t texture = 0, framebuffer = 0, depth = 0, palette = 0;
  int width = 0, height = 0;
  PixelFormat format;
};

// Makes (or remakes at a new size or format) the texture; false when GL refused.
bool Prepare(Image& image, int width, int height, const PixelFormat& format);
void Release(Image& image);
void Upload(Image& image, const uint8_t* pixels, int32_t pitch, const Rect& rect);
void UploadPalette(Image& image, const uint32_t* entries);  // 256 entries, red in the low byte
// The framebuffer over the texture; 0 when it cannot be made complete.
uint32_t Framebuffer(Image& image, bool withDepth);
void ReadBack(Image& image, uint8_t* pixels, int32_t pitch);

// Draws images into framebuffers: one small program that samples a rectangle of a texture (or
// looks its indices up in a palette) and writes it opaque into a viewport.
class Presenter {
 public:
  static std::unique_ptr<Presenter> Create(std::string* error);
  ~Presenter();
  // Draws `source` (pixels of the image) into `target` (pixels of the framebuffer, top-left origin,
  // of a framebuffer `framebufferHeight` rows high).
  void Draw(const Image& image, const Rect& source, uint32_t framebuffer, int framebufferHeight, const Rect& target);

 private:
  Presenter() = default;
  uint32_t program_ = 0, vertexArray_ = 0;
  int sourceLocation_ = -1, paletteFlagLocation_ = -1;
};

// Clears a framebuffer to opaque black.
void ClearFramebuffer(uint32_t framebuffer);
// Copies a framebuffer to the window's own (framebuffer 0), the same size.
void CopyToWindow(uint32_t framebuffer, int width, int height);
// Reads a framebuffer's pixels as RGBA bytes, rows top-down.
void ReadFramebuffer(uint32_t framebuffer, int width, int height, uint8_t* rgba);

}  // namespace platform::video::gpu

#pragma once
// The pixel copies behind surface blits: plain, colour-keyed and stretched rectangle copies and
// fills on CPU memory of 1, 2 or 4 bytes a pixel. Every rectangle is clipped to both images
// first, so nothing outside either is read or written; an empty result copies nothing. Source
// and destination may be the same memory.
//
// Cost: a plain copy is one memmove a row; a keyed copy one compare a pixel; a stretch one table
// lookup a pixel (the column table is built once a call).
#include <cstdint>

#include "platform/Rect.h"

namespace platform::video {

struct PixelView {
  uint8_t* pixels = nullptr;
  int32_t pitch = 0;  // bytes from one row to the next
  int width = 0, height = 0;
  uint32_t bytesPerPixel = 0;
  Rect Bounds() const { return Rect{0, 0, width, height}; }
};

// Pixels whose value lies in [low, high] are not copied.
struct ColorKey {
  uint32_t low = 0, high = 0;
};

namespace blit {

// Copies `source` (a rectangle of `src`) to (x, y) of `dst`.
void Copy(const PixelView& dst, int x, int y, const PixelView& src, Rect source, const ColorKey* key = nullptr);
// Copies `source` of `src` into `target` of `dst`, scaling by nearest pixel: destination pixel i
// of a row shows source pixel i × source width / target width.
void Stretch(const PixelView& dst, Rect target, const PixelView& src, Rect source, const ColorKey* key = nullptr);
void Fill(const PixelView& dst, Rect target, uint32_t pixel);

// The part of `rect` inside `bounds`.
Rect Intersect(const Rect& rect, const Rect& bounds);

}  // namespace blit
}  // namespace platform::video

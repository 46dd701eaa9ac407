// Rotated copies for the cockpit's turning instruments: every destination pixel is mapped back
// into the source in fixed point with 10 fraction bits, one add per pixel and per row.
#include <algorithm>
#include <cstring>

#include "app/math/SinCos.h"
#include "graphics/device/ImageBuffer.h"

namespace {

// 16,384 steps per turn.
constexpr float kAngleSteps = 2607.5945f;

struct Plane {
  uint8_t* pixels;
  int32_t pitch;
  int width, height;
};

struct Rotation {
  int startX, startY;        // the source pixel of destination offset (0, 0)
  int columnX, columnY;      // source step along a row, 1/1024 pixel
  int rowX, rowY;            // source step from one row to the next
};

Rotation RotationOf(const platform::Rect& source, int width, int height, float angle) {
  float sine = 0.0f, cosine = 1.0f;
  GetSinCos(&sine, &cosine, static_cast<uint32_t>(static_cast<int>(angle * kAngleSteps)));
  const int hw = width / 2, hh = height / 2;
  const int cx = (source.left + source.right) / 2, cy = (source.top + source.bottom) / 2;
  const float fw = static_cast<float>(hw), fh = static_cast<float>(hh);
  return Rotation{cx - static_cast<int>(fw * cosine + fh * sine), cy - static_cast<int>(fh * cosine - fw * sine),
                  static_cast<int>(1024.0f * cosine), static_cast<int>(-1024.0f * sine),
                  static_cast<int>(1024.0f * sine), static_cast<int>(1024.0f * cosine)};
}

// Copies `rows` rows of the rotated area; each sample lands on a `scale` x `scale` block at
// (left + scale x, top + scale y) of the destination. Samples outside the source and blocks
// outside the destination are skipped.
// The one-to-one case: a row outside the destination is skipped whole and the columns are
// clipped to it once, so the loop only maps, tests the source and copies.
template <typename Pixel>
void RotateRowsOneToOne(const Plane& dst, const Plane& src, const Rotation& r, int left, int top, int columns, int rows,
                        const ImageBuffer::Span* spans) {
  for (int y = 0; y < rows; ++y) {
    const int dy = top + y;
    if (static_cast<unsigned>(dy) >= static_cast<unsigned>(dst.height)) continue;
    int first = 0, end = columns;
    if (spans != nullptr) {
      first = spans[y].first;
      end = spans[y].end;
    }
    first = std::max(first, -left);
    end = std::min(end, dst.width - left);
    if (first >= end) continue;
    const int rowX = r.startX + ((y * r.rowX) >> 10);
    const int rowY = r.startY + ((y * r.rowY) >> 10);
    Pixel* const out = reinterpret_cast<Pixel*>(dst.pixels + static_cast<ptrdiff_t>(dy) * dst.pitch) + left;
    const uint8_t* const from = src.pixels;
    const ptrdiff_t pitch = src.pitch;
    const auto width = static_cast<unsigned>(src.width), height = static_cast<unsigned>(src.height);
    int accX = first * r.columnX, accY = first * r.columnY;
    for (int x = first; x < end; ++x, accX += r.columnX, accY += r.columnY) {
      const int sx = rowX + (accX >> 10), sy = rowY + (accY >> 10);
      if (static_cast<unsigned>(sx) >= width || static_cast<unsigned>(sy) >= height) continue;
      std::memcpy(out + x, from + sy * pitch + static_cast<ptrdiff_t>(sx) * ptrdiff_t{sizeof(Pixel)}, sizeof(Pixel));
    }
  }
}

template <typename Pixel>
void RotateRows(const Plane& dst, const Plane& src, const Rotation& r, int left, int top, int columns, int rows,
                int scale, const ImageBuffer::Span* spans) {
  for (int y = 0; y < rows; ++y) {
    int first = 0, end = columns;
    if (spans != nullptr) {
      first = spans[y].first;
      end = spans[y].end;
      if (first >= end) continue;
    }
    const int rowX = r.startX + ((y * r.rowX) >> 10);
    const int rowY = r.startY + ((y * r.rowY) >> 10);
    int accX = first * r.columnX, accY = first * r.columnY;
    for (int x = first; x < end; ++x, accX += r.columnX, accY += r.columnY) {
      const int sx = rowX + (accX >> 10), sy = rowY + (accY >> 10);
      if (static_cast<unsigned>(sx) >= static_cast<unsigned>(src.width) ||
          static_cast<unsigned>(sy) >= static_cast<unsigned>(src.height)) {
        continue;
      }
      Pixel value;
      std::memcpy(&value, src.pixels + static_cast<ptrdiff_t>(sy) * src.pitch + static_cast<ptrdiff_t>(sx) * sizeof(Pixel),
                  sizeof(Pixel));
      for (int by = 0; by < scale; ++by) {
        const int dy = top + scale * y + by;
        if (static_cast<unsigned>(dy) >= static_cast<unsigned>(dst.height)) continue;
        for (int bx = 0; bx < scale; ++bx) {
          const int dx = left + scale * x + bx;
          if (static_cast<unsigned>(dx) >= static_cast<unsigned>(dst.width)) continue;
          std::memcpy(dst.pixels + static_cast<ptrdiff_t>(dy) * dst.pitch + static_cast<ptrdiff_t>(dx) * sizeof(Pixel),
                      &value, sizeof(Pixel));
        }
      }
    }
  }
}

}  // namespace

void ImageBuffer::ComposeRotated(ImageBuffer* source, const platform::Rect& sourceRect, const platform::Rect& destRect,
                                 float angle, const Span* spans) {
  if (source == nullptr || source == this) return;
  const uint32_t bits = BitsPerPixel();
  if ((bits != 16 && bits != 32) || source->BitsPerPixel() != bits) return;
  uint8_t* from = source->Lock();
  if (from == nullptr) return;
  uint8_t* to = Lock();
  if (to == nullptr) {
    source->Unlock();
    return;
  }
  const Plane src{from, source->Pitch(), source->backDesc_.width, source->backDesc_.height};
  const Plane dst{to, Pitch(), backDesc_.width, backDesc_.height};
  // Equal widths copy pixel for pixel over the destination; otherwise each source pixel of the
  // source rectangle becomes a 2 x 2 block.
  const bool doubled = sourceRect.Width() != destRect.Width();
  const int columns = doubled ? sourceRect.Width() : destRect.Width();
  const int rows = doubled ? sourceRect.Height() : destRect.Height();
  const int scale = doubled ? 2 : 1;
  const Rotation rotation = RotationOf(sourceRect, columns, rows, angle);
  if (scale == 1 && bits == 16) {
    RotateRowsOneToOne<uint16_t>(dst, src, rotation, destRect.left, destRect.top, columns, rows, spans);
  } else if (scale == 1) {
    RotateRowsOneToOne<uint32_t>(dst, src, rotation, destRect.left, destRect.top, columns, rows, spans);
  } else if (bits == 16) {
    RotateRows<uint16_t>(dst, src, rotation, destRect.left, destRect.top, columns, rows, scale, spans);
  } else {
    RotateRows<uint32_t>(dst, src, rotation, destRect.left, destRect.top, columns, rows, scale, spans);
  }
  Unlock();
  source->Unlock();
}

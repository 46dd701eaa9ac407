/*
 * Copies, stretches and fills rectangles of pixels held in CPU memory, optionally leaving out a
 * range of colour values. Copy and Stretch first cut their rectangles down to what both images
 * hold, then choose a row loop by pixel size; those loops do no bounds checks of their own and
 * rely on that clipping. When source and destination are the same image, keyed copies and
 * stretches read from a temporary snapshot, while plain copies pick a safe row order instead. A
 * stretch that does not change the size is handed to Copy.
 */
#include "platform/video/VideoBlit.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

namespace platform::video::blit {
namespace {

// Goes through memcpy because a row address need not be aligned for Pixel. x must not be negative,
// since it is cast to an unsigned offset.
template <typename Pixel>
Pixel At(const uint8_t* row, int x) {
  Pixel value;
  std::memcpy(&value, row + static_cast<size_t>(x) * sizeof(Pixel), sizeof(Pixel));
  return value;
}

template <typename Pixel>
void Put(uint8_t* row, int x, Pixel value) {
  std::memcpy(row + static_cast<size_t>(x) * sizeof(Pixel), &value, sizeof(Pixel));
}

// Compares start addresses only, so two views of one image must share their pixels pointer to get
// the overlap handling below.
bool SameMemory(const PixelView& a, const PixelView& b) { return a.pixels == b.pixels; }

// A private copy of the rows of `rect`, for copies whose source and destination overlap.
struct RowCopy {
  std::vector<uint8_t> bytes;
  // Points into bytes, so it is usable only while this object lives; a copied RowCopy would still
  // view the first one's buffer.
  PixelView view;
  // Packs the rows without padding, so the view's pitch equals its row length. rect must already
  // lie inside src.
  RowCopy(const PixelView& src, const Rect& rect) {
    const size_t rowBytes = static_cast<size_t>(rect.Width()) * src.bytesPerPixel;
    bytes.resize(rowBytes * static_cast<size_t>(rect.Height()));
    for (int y = 0; y < rect.Height(); ++y) {
      std::memcpy(bytes.data() + rowBytes * static_cast<size_t>(y),
                  src.pixels + static_cast<ptrdiff_t>(rect.top + y) * src.pitch +
                      static_cast<ptrdiff_t>(rect.left) * src.bytesPerPixel,
                  rowBytes);
    }
    view = PixelView{bytes.data(), static_cast<int32_t>(rowBytes), rect.Width(), rect.Height(), src.bytesPerPixel};
  }
};

template <typename Pixel>
void CopyKeyedRows(const PixelView& dst, int x, int y, const PixelView& src, const Rect& source, ColorKey key) {
  const uint32_t span = key.high - key.low;
  for (int row = 0; row < source.Height(); ++row) {
    const uint8_t* from = src.pixels + static_cast<ptrdiff_t>(source.top + row) * src.pitch;
    uint8_t* to = dst.pixels + static_cast<ptrdiff_t>(y + row) * dst.pitch;
    for (int column = 0; column < source.Width(); ++column) {
      const Pixel value = At<Pixel>(from, source.left + column);
      // One unsigned compare tests both ends of the key, because values below low wrap to huge
      // numbers. With low 10 and high 12 the span is 2: 11 gives 1 and is skipped, 13 gives 3 and
      // is copied, 9 wraps and is copied.
      if (static_cast<uint32_t>(value) - key.low > span) Put<Pixel>(to, x + column, value);
    }
  }
}

// columns holds one source column for each destination column, starting at clipped.left. Rows are
// mapped from the unclipped target, so clipping does not shift or rescale the picture.
template <typename Pixel>
void StretchRows(const PixelView& dst, const Rect& clipped, const Rect& target, const PixelView& src,
                 const Rect& source, const std::vector<int>& columns, const ColorKey* key) {
  const uint32_t low = key != nullptr ? key->low : 0;
  const uint32_t span = key != nullptr ? key->high - key->low : 0;
  for (int y = clipped.top; y < clipped.bottom; ++y) {
    // The product is taken in 64 bits so that large sizes cannot overflow. Stretching 2 rows to 4
    // reads source rows 0, 0, 1, 1.
    const int64_t sourceRow =
        source.top + static_cast<int64_t>(y - target.top) * source.Height() / target.Height();
    const uint8_t* from = src.pixels + static_cast<ptrdiff_t>(sourceRow) * src.pitch;
    uint8_t* to = dst.pixels + static_cast<ptrdiff_t>(y) * dst.pitch;
    const int* column = columns.data();
    if (key == nullptr) {
      for (int x = clipped.left; x < clipped.right; ++x) Put<Pixel>(to, x, At<Pixel>(from, *column++));
    } else {
      for (int x = clipped.left; x < clipped.right; ++x) {
        const Pixel value = At<Pixel>(from, *column++);
        if (static_cast<uint32_t>(value) - low > span) Put<Pixel>(to, x, value);
      }
    }
  }
}

// Narrows the destination range [first, last) to the positions whose source lies in
// [0, sourceSize), given source = sourceStart + (d - targetStart) * sourceLength / targetLength.
void ClipMapped(int& first, int& last, int targetStart, int targetLength, int sourceStart, int sourceLength,
                int sourceSize) {
  // The mapping never decreases as d grows, so trimming from the two ends is enough. With source
  // start -2, length 4, target 0 to 8 and an image 1 wide, positions 4 and 5 remain: 3 maps to -1
  // and 6 maps to 1.
  const auto sourceOf = [&](int d) {
    return sourceStart + static_cast<int64_t>(d - targetStart) * sourceLength / targetLength;
  };
  while (first < last && sourceOf(first) < 0) ++first;
  while (first < last && sourceOf(last - 1) >= sourceSize) --last;
}

}  // namespace

Rect Intersect(const Rect& rect, const Rect& bounds) {
  Rect result{std::max(rect.left, bounds.left), std::max(rect.top, bounds.top), std::min(rect.right, bounds.right),
              std::min(rect.bottom, bounds.bottom)};
  // Rectangles that do not meet would give crossed edges, such as left 8 and right 5; callers get
  // a default Rect instead.
  if (result.Empty()) return Rect{};
  return result;
}

void Copy(const PixelView& dst, int x, int y, const PixelView& src, Rect source, const ColorKey* key) {
  if (dst.bytesPerPixel != src.bytesPerPixel || source.Empty()) return;
  // Clip the source to its image, moving the destination point with it, then the destination.
  Rect clipped = Intersect(source, src.Bounds());
  if (clipped.Empty()) return;
  // A source starting at -3 and drawn at x 10 loses three columns, so its first real pixel lands
  // at 13.
  x += clipped.left - source.left;
  y += clipped.top - source.top;
  const Rect placed = Intersect(Rect{x, y, x + clipped.Width(), y + clipped.Height()}, dst.Bounds());
  if (placed.Empty()) return;
  clipped.left += placed.left - x;
  clipped.top += placed.top - y;
  clipped.right = clipped.left + placed.Width();
  clipped.bottom = clipped.top + placed.Height();

  // Writing in place could overwrite pixels still to be read. The snapshot has its own buffer, so
  // the nested call does not come back here.
  if (SameMemory(dst, src) && key != nullptr) {
    const RowCopy copy(src, clipped);
    Copy(dst, placed.left, placed.top, copy.view, copy.view.Bounds(), key);
    return;
  }
  if (key != nullptr) {
    switch (dst.bytesPerPixel) {
      case 1: CopyKeyedRows<uint8_t>(dst, placed.left, placed.top, src, clipped, *key); return;
      case 2: CopyKeyedRows<uint16_t>(dst, placed.left, placed.top, src, clipped, *key); return;
      case 4: CopyKeyedRows<uint32_t>(dst, placed.left, placed.top, src, clipped, *key); return;
      default: return;
    }
  }
  const size_t rowBytes = static_cast<size_t>(clipped.Width()) * dst.bytesPerPixel;
  // When the destination lies lower in the same image, rows go bottom first: moving rows 0 to 2
  // down by one writes row 3 before row 2 is overwritten. Overlap within a row is left to memmove.
  const bool upward = SameMemory(dst, src) && placed.top > clipped.top;
  for (int i = 0; i < clipped.Height(); ++i) {
    const int row = upward ? clipped.Height() - 1 - i : i;
    std::memmove(dst.pixels + static_cast<ptrdiff_t>(placed.top + row) * dst.pitch +
                     static_cast<ptrdiff_t>(placed.left) * dst.bytesPerPixel,
                 src.pixels + static_cast<ptrdiff_t>(clipped.top + row) * src.pitch +
                     static_cast<ptrdiff_t>(clipped.left) * src.bytesPerPixel,
                 rowBytes);
  }
}

void Stretch(const PixelView& dst, Rect target, const PixelView& src, Rect source, const ColorKey* key) {
  if (dst.bytesPerPixel != src.bytesPerPixel || target.Empty() || source.Empty()) return;
  if (target.Width() == source.Width() && target.Height() == source.Height()) {
    Copy(dst, target.left, target.top, src, source, key);
    return;
  }
  if (SameMemory(dst, src)) {
    const Rect inside = Intersect(source, src.Bounds());
    if (inside.Empty()) return;
    // The copy keeps the mapping: the part of the source outside its image stays outside.
    const RowCopy copy(src, inside);
    // Source columns 2 to 10 of an image 6 wide are snapshotted as 2 to 6 and become 0 to 8 over a
    // copy 4 wide, so the scale is unchanged and ClipMapped drops what lies past the copy.
    const Rect moved{source.left - inside.left, source.top - inside.top, source.right - inside.left,
                     source.bottom - inside.top};
    Stretch(dst, target, copy.view, moved, key);
    return;
  }
  Rect clipped = Intersect(target, dst.Bounds());
  if (clipped.Empty()) return;
  // Must follow the clip to dst, which keeps positions at or after the target's start, and precede
  // the column table, whose entries are read unchecked.
  ClipMapped(clipped.left, clipped.right, target.left, target.Width(), source.left, source.Width(), src.width);
  ClipMapped(clipped.top, clipped.bottom, target.top, target.Height(), source.top, source.Height(), src.height);
  if (clipped.Empty()) return;
  std::vector<int> columns(static_cast<size_t>(clipped.Width()));
  for (int x = clipped.left; x < clipped.right; ++x) {
    columns[static_cast<size_t>(x - clipped.left)] =
        static_cast<int>(source.left + static_cast<int64_t>(x - target.left) * source.Width() / target.Width());
  }
  switch (dst.bytesPerPixel) {
    case 1: StretchRows<uint8_t>(dst, clipped, target, src, source, columns, key); return;
    case 2: StretchRows<uint16_t>(dst, clipped, target, src, source, columns, key); return;
    case 4: StretchRows<uint32_t>(dst, clipped, target, src, source, columns, key); return;
    default: return;
  }
}

// Only the low bytes of pixel that fit the pixel size are written; other pixel sizes leave dst
// untouched.
void Fill(const PixelView& dst, Rect target, uint32_t pixel) {
  const Rect clipped = Intersect(target, dst.Bounds());
  if (clipped.Empty()) return;
  for (int y = clipped.top; y < clipped.bottom; ++y) {
    uint8_t* row = dst.pixels + static_cast<ptrdiff_t>(y) * dst.pitch;
    switch (dst.bytesPerPixel) {
      case 1: std::memset(row + clipped.left, static_cast<int>(pixel & 0xff), static_cast<size_t>(clipped.Width())); break;
      case 2:
        for (int x = clipped.left; x < clipped.right; ++x) Put<uint16_t>(row, x, static_cast<uint16_t>(pixel));
        break;
      case 4:
        for (int x = clipped.left; x < clipped.right; ++x) Put<uint32_t>(row, x, pixel);
        break;
      default: return;
    }
  }
}

}  // namespace platform::video::blit

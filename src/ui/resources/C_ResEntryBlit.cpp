// The plain and the translucent blit of an image entry.
#include <algorithm>

#include "ui/resources/BlitKernels.h"
#include "ui/resources/C_ResEntry.h"
#include "ui/resources/C_ResFile.h"
#include "ui/resources/UISurface.h"

namespace {

// A rectangle of the image cut to the image and to the surface: where it comes from and goes to.
struct Placement {
  // Positions and sizes count pixels, not bytes. Place fills this only when it returns true, so a
  // caller must not read it after false.
  int32_t sourceX, sourceY, w, h, destX, destY;
  // The image and the rectangle are as wide as the surface's pitch: one run of w x h pixels.
  bool oneRun;
};

// Takes its numbers by value and writes out only on success. Example on one axis, with an image 20
// wide and a surface 100 wide: source -2, size 10, destination -3. The source cut of 2 gives 0, 8,
// -1; the destination cut of 1 then gives source 1, size 7, destination 0.
bool Place(const UISurface* surface, const ResRecord& image, int32_t sourceX, int32_t sourceY, int32_t w, int32_t h,
           int32_t destX, int32_t destY, Placement& out) {
  const int32_t imageW = image.width, imageH = image.height;
  if (sourceX >= imageW || sourceY >= imageH) return false;
  if (sourceX == 0 && sourceY == 0 && w >= imageW && h >= imageH) {
    w = imageW;
    h = imageH;
  }
  // Negative source positions and destinations off the surface move both corners together.
  const auto cutLeading = [](int32_t& source, int32_t& dest, int32_t& size, int32_t low) {
    // A position already at or above low gives a cut of 0. Both positions only ever rise, so a
    // later cut cannot make an earlier one negative again.
    const int32_t cut = std::max(low - source, 0);
    source += cut;
    dest += cut;
    size -= cut;
  };
  cutLeading(sourceX, destX, w, 0);
  cutLeading(sourceY, destY, h, 0);
  cutLeading(destX, sourceX, w, 0);
  cutLeading(destY, sourceY, h, 0);
  // The far edges are cut last because they depend on the final positions. The cuts above may have
  // pushed sourceX past the image or left destX beyond the surface; the size then comes out zero
  // or negative and the next test rejects it.
  w = std::min({w, imageW - sourceX, surface->width - destX});
  h = std::min({h, imageH - sourceY, surface->height - destY});
  if (w <= 0 || h <= 0) return false;
  // A width equal to imageW implies sourceX is 0, since w is at most imageW - sourceX. Equal to
  // the pitch as well, each row starts where the last one ended in both buffers.
  out = {sourceX, sourceY, w, h, destX, destY, w == imageW && w == surface->pitch};
  return true;
}

// Runs the row loop over a placement: once over the whole run when the rows are contiguous in
// both, else row by row.
template <class Source, class Row>
void ForEachRun(UISurface* surface, const Placement& p, const Source* pixels, int32_t imageW, Row row) {
  // The pitch counts 16-bit pixels, as mem is stepped in them. Widening before the multiplication
  // keeps the row offset out of 32-bit arithmetic.
  uint16_t* dest = surface->mem + static_cast<ptrdiff_t>(p.destY) * surface->pitch + p.destX;
  const Source* source = pixels + static_cast<ptrdiff_t>(p.sourceY) * imageW + p.sourceX;
  if (p.oneRun) {
    row(dest, source, static_cast<size_t>(p.w) * static_cast<size_t>(p.h));
    return;
  }
  for (int32_t y = 0; y < p.h; ++y) {
    row(dest, source, static_cast<size_t>(p.w));
    dest += surface->pitch;
    // The source steps by the full image width, not by p.w, because a cut rectangle still lies in
    // full-width rows.
    source += imageW;
  }
}

// Must be tested before Place, which is handed the dereferenced record. The null tests come first
// so that each later call has an object.
bool Drawable(const UISurface* surface, const C_ResFile* file, const ResRecord* record) {
  return surface != nullptr && surface->mem != nullptr && file != nullptr && file->GetData() != nullptr &&
         record != nullptr && record->IsImage();
}

blit::WidePalette PaletteOf(const C_ResEntry& entry) {
  return blit::WidePalette(entry.GetPalette(), entry.GetReadablePaletteCount());
}

// Calls f with the mix of the weights for the file's screen layout.
template <class F>
void WithMix(const C_ResFile& file, int32_t imageWeight, int32_t surfaceWeight, F f) {
  // Weights are percentages held to 0..200: -5 acts as 0 and 250 as 200.
  const int a = std::clamp(imageWeight, 0, 200), b = std::clamp(surfaceWeight, 0, 200);
  // Under these limits no sum can pass 31, so the result needs no upper cut: weights 60 and 40 on
  // two full components give 18 + 12 = 30. A weight of exactly 100 takes the other variant, even
  // beside 0.
  const bool fast = a < 100 && b < 100 && a + b <= 100;
  const int red = file.RedShift(), green = file.GreenShift(), blue = file.BlueShift();
  // The two common layouts, 5-6-5 here and 5-5-5 below, get their shifts as template arguments;
  // any other set of shifts is passed at run time.
  if (red == 11 && green == 6 && blue == 0) {
    if (fast) return f(blit::Mix<11, 6, 0, true>(a, b));
    return f(blit::Mix<11, 6, 0, false>(a, b));
  }
  if (red == 10 && green == 5 && blue == 0) {
    if (fast) return f(blit::Mix<10, 5, 0, true>(a, b));
    return f(blit::Mix<10, 5, 0, false>(a, b));
  }
  f(blit::AnyLayoutMix(a, b, red, green, blue));
}

}  // namespace

void C_ResEntry::Blit(UISurface* surface, int32_t sourceX, int32_t sourceY, int32_t w, int32_t h, int32_t destX,
                      int32_t destY) const {
  Placement p;
  // The order matters: Place runs only once Drawable has accepted the pointers, and p is set only
  // when both succeed.
  if (!Drawable(surface, file_, record_) || !Place(surface, *record_, sourceX, sourceY, w, h, destX, destY, p)) return;
  const bool keyed = record_->IsTransparent();
  const int32_t imageW = record_->width;
  if (record_->IsPaletteImage()) {
    const blit::WidePalette palette = PaletteOf(*this);
    // Transparency in a palette image goes by the index, so no key colour is passed here; the
    // 16-bit case below needs the file's colour.
    if (keyed) {
      ForEachRun(surface, p, GetPixels(), imageW,
                 [&](uint16_t* d, const uint8_t* s, size_t n) { blit::Copy8Keyed(d, s, n, palette); });
    } else {
      ForEachRun(surface, p, GetPixels(), imageW,
                 [&](uint16_t* d, const uint8_t* s, size_t n) { blit::Copy8(d, s, n, palette); });
    }
    return;
  }
  const auto* pixels = reinterpret_cast<const uint16_t*>(GetPixels());
  if (keyed) {
    const uint16_t key = file_->GetTransparentColor();
    ForEachRun(surface, p, pixels, imageW,
               [&](uint16_t* d, const uint16_t* s, size_t n) { blit::Copy16Keyed(d, s, n, key); });
  } else {
    ForEachRun(surface, p, pixels, imageW, [](uint16_t* d, const uint16_t* s, size_t n) { blit::Copy16(d, s, n); });
  }
}

void C_ResEntry::BlitTranslucent(UISurface* surface, int32_t sourceX, int32_t sourceY, int32_t w, int32_t h,
                                 int32_t destX, int32_t destY, int32_t imageWeight, int32_t surfaceWeight) const {
  Placement p;
  if (!Drawable(surface, file_, record_) || !Place(surface, *record_, sourceX, sourceY, w, h, destX, destY, p)) return;
  const bool keyed = record_->IsTransparent();
  const int32_t imageW = record_->width;
  // The lambda is generic because each mix is a different type, so the row loops are instantiated
  // for each one. The return inside it leaves only the lambda, which is called once per blit.
  WithMix(*file_, imageWeight, surfaceWeight, [&](const auto mix) {
    if (record_->IsPaletteImage()) {
      const blit::WidePalette palette = PaletteOf(*this);
      // The keyed choice is a template argument and must be a constant, hence two calls rather
      // than passing keyed along.
      if (keyed) {
        ForEachRun(surface, p, GetPixels(), imageW,
                   [&](uint16_t* d, const uint8_t* s, size_t n) { blit::Blend8<true>(d, s, n, palette, mix); });
      } else {
        ForEachRun(surface, p, GetPixels(), imageW,
                   [&](uint16_t* d, const uint8_t* s, size_t n) { blit::Blend8<false>(d, s, n, palette, mix); });
      }
      return;
    }
    const auto* pixels = reinterpret_cast<const uint16_t*>(GetPixels());
    if (keyed) {
      const uint16_t key = file_->GetTransparentColor();
      ForEachRun(surface, p, pixels, imageW,
                 [&](uint16_t* d, const uint16_t* s, size_t n) { blit::Blend16Keyed(d, s, n, key, mix); });
    } else {
      ForEachRun(surface, p, pixels, imageW,
                 [&](uint16_t* d, const uint16_t* s, size_t n) { blit::Blend16(d, s, n, mix); });
    }
  });
}

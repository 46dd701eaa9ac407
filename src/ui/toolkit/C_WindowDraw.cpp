// A window's fills and blends. Every primitive works on 5-bit components through the colour
// tables and writes only inside its client area (or the window) and the surface.
#include <algorithm>
#include <array>
#include <cmath>

#include "ui/resources/ColorTables.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/resources/UIRect.h"
#include "ui/resources/UISurface.h"
#include "ui/toolkit/C_Window.h"

using platform::Rect;

namespace {

// Calls f(pixel, x, y) for every pixel of a rectangle already clipped to the surface.
template <typename F>
void ForEachPixel(UISurface* surface, const Rect& rect, F&& f) {
  // The pitch counts 16-bit pixels, not bytes, because it is added to a uint16_t pointer. Nothing
  // here checks bounds, so a rectangle that leaves the surface would reach memory outside it.
  for (int y = rect.top; y < rect.bottom; ++y) {
    uint16_t* row = surface->mem + static_cast<ptrdiff_t>(y) * surface->pitch;
    for (int x = rect.left; x < rect.right; ++x) f(row[x], x, y);
  }
}

// Blends one 5-bit component: s, p and q are the blend's percentages.
int Blend(int s, int p, int q, int colour, int pixel) {
  // Colour and pixel are weighted separately, then their sum is scaled by s. All three steps go
  // through UIColor::Scale, so r, g and b follow the same rounding.
  return UIColor::Scale(s, UIColor::Scale(p, colour) + UIColor::Scale(q, pixel));
}

// The edge weights of the soft blend by distance from an edge.
constexpr std::array<int, 16> kEdgeWeight = {8, 8, 7, 7, 6, 6, 5, 5, 4, 4, 3, 3, 2, 2, 1, 1};

// Distance 0 gives 8, distance 7 gives 5, and from 16 on the weight is 0. Negative distances also
// give 0, so the table is never read out of range.
int EdgeWeight(int distance) {
  return distance >= 0 && distance < static_cast<int>(kEdgeWeight.size()) ? kEdgeWeight[static_cast<size_t>(distance)] : 0;
}

// The percentages of a translucent blend: p of the colour, q of the pixel, the sum s scaled back.
struct BlendWeights {
  int p, q, s;
};

// A negative percent becomes p 0, q 100, which leaves all the weight on the pixel. While p is at
// most 100 the sum s is 100; above that q stays 0 and s equals p.
BlendWeights WeightsOf(int32_t percent) {
  const int p = std::clamp<int>(percent, 0, UIColor::kMaxPercent);
  const int q = std::clamp(100 - p, 0, 100);
  return {p, q, p + q};
}

}  // namespace

// Result in window coordinates. An absolute rectangle ignores n; any other is moved by the
// client's origin and cut to its area. With origin (10, 30) and area {10, 30, 40, 100}, the
// rectangle {0, 0, 50, 20} becomes {10, 30, 60, 50} and then {10, 30, 40, 50}. False means there
// is nothing to draw: an invalid client or an empty result.
bool C_Window::ToWindowRect(const Rect& rect, uint32_t flags, int32_t n, Rect& out) const {
  const Rect window{0, 0, w_, h_};
  if ((flags & C_BIT_ABSOLUTE) != 0) {
    out = UIRect::Intersect(rect, window);
  } else {
    if (!ValidClient(n)) return false;
    const ClientArea& area = clients_[static_cast<size_t>(n)];
    out = UIRect::Intersect(UIRect::Intersect(UIRect::Offset(rect, area.originX, area.originY), area.rect), window);
  }
  return !out.Empty();
}

// Adds the window's position and cuts to the surface, so a window partly off the surface keeps
// only its visible part. The null checks here also cover the callers, which go on to write pixels
// without testing the surface again.
bool C_Window::ToSurfaceRect(const UISurface* surface, const Rect& windowRect, Rect& out) const {
  if (surface == nullptr || surface->mem == nullptr) return false;
  out = UIRect::Intersect(UIRect::Offset(windowRect, x_, y_), {0, 0, surface->width, surface->height});
  return !out.Empty();
}

// Takes surface coordinates and a finished 16-bit value. It clips again itself, so it does not
// depend on the caller having gone through ToSurfaceRect.
void C_Window::FillSurfaceRect(UISurface* surface, uint16_t value, const Rect& rect) {
  if (surface == nullptr || surface->mem == nullptr) return;
  const Rect clipped = UIRect::Intersect(rect, {0, 0, surface->width, surface->height});
  if (clipped.Empty()) return;
  ForEachPixel(surface, clipped, [value](uint16_t& pixel, int, int) { pixel = value; });
}

void C_Window::BlitFill(UISurface* surface, uint32_t colour, const Rect& rect, uint32_t flags, int32_t n) {
  Rect inWindow, onSurface;
  if (!ToWindowRect(rect, flags, n, inWindow) || !ToSurfaceRect(surface, inWindow, onSurface)) return;
  FillSurfaceRect(surface, UI_RGBTo16(colour), onSurface);
}

// The far edges are exclusive: x 5 with w 3 fills columns 5, 6 and 7, and a width of 0 fills
// nothing.
void C_Window::FillRect(UISurface* surface, uint32_t colour, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t flags,
                        int32_t n, const Rect* clip) {
  Rect inWindow, onSurface;
  if (!ToWindowRect({x, y, x + w, y + h}, flags, n, inWindow)) return;
  // The clip is in window coordinates even when the rectangle is relative to a client, so it has
  // to be applied after the client offset and before the move to the surface.
  if (clip != nullptr) inWindow = UIRect::Intersect(inWindow, *clip);
  if (inWindow.Empty() || !ToSurfaceRect(surface, inWindow, onSurface)) return;
  FillSurfaceRect(surface, UI_RGBTo16(colour), onSurface);
}

// A fill one pixel high, so it shares FillRect's clipping and covers x to x + length - 1.
void C_Window::DrawHLine(UISurface* surface, uint32_t colour, int32_t x, int32_t y, int32_t length, uint32_t flags,
                         int32_t n, const Rect* clip) {
  FillRect(surface, colour, x, y, length, 1, flags, n, clip);
}

void C_Window::DrawVLine(UISurface* surface, uint32_t colour, int32_t x, int32_t y, int32_t length, uint32_t flags,
                         int32_t n, const Rect* clip) {
  FillRect(surface, colour, x, y, 1, length, flags, n, clip);
}

// Scales the colour itself and never reads the surface, so one value is worked out up front and
// serves every pixel.
void C_Window::BlitShadedFill(UISurface* surface, uint32_t colour, int32_t percent, const Rect& rect, uint32_t flags,
                              int32_t n) {
  Rect inWindow, onSurface;
  if (!ToWindowRect(rect, flags, n, inWindow) || !ToSurfaceRect(surface, inWindow, onSurface)) return;
  const uint16_t base = UI_RGBTo16(colour);
  const uint16_t value =
      UIColor::Pixel(UIColor::Scale(percent, UIColor::RedOf(base)), UIColor::Scale(percent, UIColor::GreenOf(base)),
                     UIColor::Scale(percent, UIColor::BlueOf(base)));
  FillSurfaceRect(surface, value, onSurface);
}

// Unlike the shaded fill this reads each pixel back, so drawing the same area twice blends twice.
// Weights and colour components are the same for all pixels and are taken once before the loop.
void C_Window::BlitTranslucent(UISurface* surface, uint32_t colour, int32_t percent, const Rect& rect, uint32_t flags,
                               int32_t n) {
  Rect inWindow, onSurface;
  if (!ToWindowRect(rect, flags, n, inWindow) || !ToSurfaceRect(surface, inWindow, onSurface)) return;
  const BlendWeights w = WeightsOf(percent);
  const int r = UIColor::RedOfColour(colour), g = UIColor::GreenOfColour(colour), b = UIColor::BlueOfColour(colour);
  ForEachPixel(surface, onSurface, [&](uint16_t& pixel, int, int) {
    pixel = UIColor::Pixel(Blend(w.s, w.p, w.q, r, UIColor::RedOf(pixel)), Blend(w.s, w.p, w.q, g, UIColor::GreenOf(pixel)),
                           Blend(w.s, w.p, w.q, b, UIColor::BlueOf(pixel)));
  });
}

void C_Window::BlitTranslucentSoft(UISurface* surface, uint32_t colour, int32_t percent, const Rect& rect,
                                   uint32_t flags, int32_t n) {
  Rect inWindow, onSurface;
  if (!ToWindowRect(rect, flags, n, inWindow) || !ToSurfaceRect(surface, inWindow, onSurface)) return;
  // Distances count from the edges of the rectangle as asked, before any clipping.
  Rect whole = rect;
  // The loop hands out surface coordinates, so the asked rectangle is moved there too, by the
  // client origin and then the window position. Measured from the clipped rectangle instead, the
  // soft border would appear along the clip edge.
  if ((flags & C_BIT_ABSOLUTE) == 0) whole = UIRect::Offset(rect, ClientOriginX(n), ClientOriginY(n));
  whole = UIRect::Offset(whole, x_, y_);
  const BlendWeights w = WeightsOf(percent);
  const int r = UIColor::RedOfColour(colour), g = UIColor::GreenOfColour(colour), b = UIColor::BlueOfColour(colour);
  ForEachPixel(surface, onSurface, [&](uint16_t& pixel, int x, int y) {
    // Both opposite edges count, which matters for small rectangles: with a height of 4, the first
    // row gets 8 for distance 0 plus 7 for distance 3, so 15.
    const int rows = EdgeWeight(y - whole.top) + EdgeWeight(whole.bottom - 1 - y);
    int k = EdgeWeight(x - whole.left) + EdgeWeight(whole.right - 1 - x);
    // Near a corner both sums are non-zero and combine as a diagonal: 8 and 8 give 11 after
    // truncation. Along a straight edge one of them is 0 and the other is used as it is.
    k = rows != 0 && k != 0 ? static_cast<int>(std::sqrt(static_cast<float>(k * k + rows * rows))) : k + rows;
    const int level = k <= 15 ? 2 * k : 32;
    // From k 9 on the level is at least 18 and the pixel stays untouched, which rounds off the
    // corners. The outermost pixels of a long edge have k 8, level 16, and are still blended.
    if (level >= 17) return;
    // What the colour loses the pixel gains, so p + q still equals w.s: 50 and 50 at level 16
    // become 34 and 66. In the interior the level is 0 and this is the plain translucent blend.
    const int p = w.p - level, q = w.q + level;
    pixel = UIColor::Pixel(Blend(w.s, p, q, r, UIColor::RedOf(pixel)), Blend(w.s, p, q, g, UIColor::GreenOf(pixel)),
                           Blend(w.s, p, q, b, UIColor::BlueOf(pixel)));
  });
}

// Adds a signed offset from the pattern to the shaded colour, the same offset for all three
// components. The surface's old content is replaced, not blended.
void C_Window::BlitPatternFill(UISurface* surface, uint32_t colour, int32_t percent, int32_t size, const int8_t* pattern,
                               const Rect& rect, uint32_t flags, int32_t n) {
  // Row and column are taken with the mask size - 1, which stays inside the size x size pattern
  // for any size (a size that is no power of 2 tiles with gaps).
  if (pattern == nullptr || size <= 0) return;
  Rect inWindow, onSurface;
  if (!ToWindowRect(rect, flags, n, inWindow) || !ToSurfaceRect(surface, inWindow, onSurface)) return;
  const uint16_t base = UI_RGBTo16(colour);
  const int r = UIColor::Scale(percent, UIColor::RedOf(base));
  const int g = UIColor::Scale(percent, UIColor::GreenOf(base));
  const int b = UIColor::Scale(percent, UIColor::BlueOf(base));
  const int mask = size - 1;
  ForEachPixel(surface, onSurface, [&](uint16_t& pixel, int x, int y) {
    // The pattern is anchored at the window's corner, so it moves with the window and neighbouring
    // fills line up. With size 8, window column 10 and row 9 read pattern column 2 and row 1,
    // index 10.
    const int offset = pattern[((y - y_) & mask) * size + ((x - x_) & mask)];
    // The offset can push a component out of its 5 bits, so it is clamped: 28 + 5 is stored as 31
    // and 2 - 4 as 0.
    pixel = UIColor::Pixel(std::clamp(r + offset, 0, 31), std::clamp(g + offset, 0, 31), std::clamp(b + offset, 0, 31));
  });
}

// A window's lines and circles, and the clipping of lines and copies.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "ui/resources/ColorTables.h"
#include "ui/resources/ToolkitSymbols.h"
#include "ui/resources/UIMath.h"
#include "ui/resources/UIRect.h"
#include "ui/resources/UISurface.h"
#include "ui/toolkit/C_Window.h"

using platform::Rect;

namespace {

enum OutCode : int { kLeft = 1, kRight = 2, kAbove = 4, kBelow = 8 };

// The box's inside runs from left to right - 1 and from top to bottom - 1.
int OutCodeOf(int32_t x, int32_t y, const Rect& box) {
  return (x < box.left ? kLeft : 0) | (x > box.right - 1 ? kRight : 0) | (y < box.top ? kAbove : 0) |
         (y > box.bottom - 1 ? kBelow : 0);
}

int32_t RoundToInt(float value) { return static_cast<int32_t>(std::lround(value)); }

// Moves the end (x, y) along the line towards (ox, oy) onto the first edge its code violates;
// false when the line is parallel to that edge.
bool MoveOntoEdge(int32_t& x, int32_t& y, int32_t ox, int32_t oy, int code, const Rect& box) {
  const float dx = static_cast<float>(ox - x), dy = static_cast<float>(oy - y);
  if ((code & (kLeft | kRight)) != 0) {
    if (ox == x) return false;
    const int32_t edge = (code & kLeft) != 0 ? box.left : box.right - 1;
    y = RoundToInt(static_cast<float>(y) + static_cast<float>(edge - x) * dy / dx);
    x = edge;
  } else {
    if (oy == y) return false;
    const int32_t edge = (code & kAbove) != 0 ? box.top : box.bottom - 1;
    x = RoundToInt(static_cast<float>(x) + static_cast<float>(edge - y) * dx / dy);
    y = edge;
  }
  return true;
}

// The circle's first octant: (sin, cos) at 0, 11.25, 22.5, 33.75 and 45 degrees.
constexpr std::array<float, 5> kSin = {0.0f, 0.19509032f, 0.38268343f, 0.55557024f, 0.70710677f};
constexpr std::array<float, 5> kCos = {1.0f, 0.98078525f, 0.9238795f, 0.8314696f, 0.70710677f};
constexpr int kCirclePoints = 32;

}  // namespace

bool ClipToArea(Rect* source, Rect* destination, const Rect& clip) {
  if (destination->left < clip.left) {
    source->left += clip.left - destination->left;
    destination->left = clip.left;
  }
  if (destination->top < clip.top) {
    source->top += clip.top - destination->top;
    destination->top = clip.top;
  }
  if (destination->right > clip.right) {
    source->right -= destination->right - clip.right;
    destination->right = clip.right;
  }
  if (destination->bottom > clip.bottom) {
    source->bottom -= destination->bottom - clip.bottom;
    destination->bottom = clip.bottom;
  }
  return !destination->Empty();
}

bool UI_ClipLine(int32_t* x1, int32_t* y1, int32_t* x2, int32_t* y2, const Rect& rect) {
  if (rect.Empty()) return false;
  const int code1 = OutCodeOf(*x1, *y1, rect), code2 = OutCodeOf(*x2, *y2, rect);
  if ((code1 | code2) == 0) return true;
  if ((code1 & code2) != 0) return false;
  if (*x1 == *x2) {
    *y1 = std::clamp(*y1, rect.top, rect.bottom - 1);
    *y2 = std::clamp(*y2, rect.top, rect.bottom - 1);
    return true;
  }
  if (code1 != 0 && !MoveOntoEdge(*x1, *y1, *x2, *y2, code1, rect)) return false;
  if (code2 != 0 && !MoveOntoEdge(*x2, *y2, *x1, *y1, code2, rect)) return false;
  return OutCodeOf(*x1, *y1, rect) == 0 && OutCodeOf(*x2, *y2, rect) == 0;
}

bool C_Window::LineBoxTest(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const Rect& box) {
  const int code1 = OutCodeOf(x1, y1, box), code2 = OutCodeOf(x2, y2, box);
  return (code1 & code2) == 0;
}

void C_Window::DrawRawLine(UISurface* surface, int32_t x1, int32_t y1, int32_t x2, int32_t y2, const Rect& clip,
                           uint16_t value) {
  if (surface == nullptr || surface->mem == nullptr) return;
  const Rect box = UIRect::Intersect(clip, {0, 0, surface->width, surface->height});
  // One pass may leave an end outside when it crossed two edges; a second pass settles it.
  if (!UI_ClipLine(&x1, &y1, &x2, &y2, box) && !UI_ClipLine(&x1, &y1, &x2, &y2, box)) return;
  // Both ends lie inside the box, so every point between them does too.
  const int32_t dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  const int32_t sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int32_t error = dx + dy;
  for (;;) {
    surface->mem[static_cast<ptrdiff_t>(y1) * surface->pitch + x1] = value;
    if (x1 == x2 && y1 == y2) break;
    const int32_t twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x1 += sx;
    }
    if (twice <= dx) {
      error += dx;
      y1 += sy;
    }
  }
}

// The clip of a line or circle in surface coordinates: the given clip (window coordinates, the
// whole window without one) within the window, the client area unless absolute, and the surface.
bool C_Window::LineClip(const UISurface* surface, uint32_t flags, int32_t n, const Rect* clip, Rect& out) const {
  Rect inWindow = UIRect::Intersect(clip != nullptr ? *clip : Rect{0, 0, w_, h_}, {0, 0, w_, h_});
  if ((flags & C_BIT_ABSOLUTE) == 0) {
    if (!ValidClient(n)) return false;
    inWindow = UIRect::Intersect(inWindow, clients_[static_cast<size_t>(n)].rect);
  }
  return !inWindow.Empty() && ToSurfaceRect(surface, inWindow, out);
}

void C_Window::DrawLine(UISurface* surface, uint32_t colour, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                        uint32_t flags, int32_t n, const Rect* clip) {
  Rect box;
  if (!LineClip(surface, flags, n, clip, box)) return;
  int32_t dx = x_, dy = y_;
  if ((flags & C_BIT_ABSOLUTE) == 0) {
    dx += ClientOriginX(n);
    dy += ClientOriginY(n);
  }
  const uint16_t value = UI_RGBTo16(colour);
  DrawRawLine(surface, x1 + dx, y1 + dy, x2 + dx, y2 + dy, box, value);
  if ((flags & C_BIT_USEOUTLINE) == 0) return;
  float degrees = UI_atan2(static_cast<float>(y2 - y1), static_cast<float>(x2 - x1)) * 180.0f / 3.14159265f;
  if (degrees < 0.0f) degrees += 360.0f;
  // The outline lies beside the line: left and right of a steep line, above and below a flat one.
  const bool steep = (degrees > 45.0f && degrees <= 135.0f) || (degrees > 225.0f && degrees <= 315.0f);
  for (const int side : {1, -1}) {
    const int32_t ox = steep ? side : 0, oy = steep ? 0 : side;
    DrawRawLine(surface, x1 + dx + ox, y1 + dy + oy, x2 + dx + ox, y2 + dy + oy, box, value);
  }
}

void C_Window::DrawCircle(UISurface* surface, uint32_t colour, int32_t x, int32_t y, float radius, uint32_t flags,
                          int32_t n, const Rect* clip) {
  Rect box;
  if (!LineClip(surface, flags, n, clip, box)) return;
  int32_t cx = x + x_, cy = y + y_;
  if ((flags & C_BIT_ABSOLUTE) == 0) {
    cx += ClientOriginX(n);
    cy += ClientOriginY(n);
  }
  const auto r = static_cast<int32_t>(radius);
  if (!LineBoxTest(cx - r, cy - r, cx + r, cy + r, box)) return;
  // The octant's points, truncated, mirrored into all eight octants in order around the circle.
  std::array<int32_t, kCirclePoints> px{}, py{};
  for (int k = 0; k < kCirclePoints; ++k) {
    const int quadrant = k / 8, step = k % 8;
    const float a = step <= 4 ? kCos[static_cast<size_t>(step)] : kSin[static_cast<size_t>(8 - step)];
    const float b = step <= 4 ? kSin[static_cast<size_t>(step)] : kCos[static_cast<size_t>(8 - step)];
    const auto ia = static_cast<int32_t>(radius * a), ib = static_cast<int32_t>(radius * b);
    const int32_t ax[4] = {ia, -ib, -ia, ib}, ay[4] = {ib, ia, -ib, -ia};
    px[static_cast<size_t>(k)] = cx + ax[quadrant];
    py[static_cast<size_t>(k)] = cy + ay[quadrant];
  }
  const uint16_t value = UI_RGBTo16(colour);
  for (int k = 0; k < kCirclePoints; ++k) {
    const int next = (k + 1) % kCirclePoints;
    DrawRawLine(surface, px[static_cast<size_t>(k)], py[static_cast<size_t>(k)], px[static_cast<size_t>(next)],
                py[static_cast<size_t>(next)], box, value);
  }
}

// Display2D's viewport, transform and shapes: points, clipped lines, dashes, ovals and arcs.
#include "graphics/render/Display2D.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "graphics/render/FontTable.h"

namespace {

// Takes shapes given in viewport units through the rotation, origin and scale to pixels, and hands
// the result to the pixel primitives of the concrete class. SetViewport derives the scales and
// shifts that later conversions read, so it has to run before drawing; Setup does that. Dashes,
// ovals and arcs are cut into chords that go through Line, where clipping happens, while Triangle
// goes unclipped to PixelTriangle. Viewport, origin and rotation persist from one call to the next
// until changed.
constexpr int kCircleEntries = 91;             // 0, 4, ..., 360 degrees
constexpr float kArcStep = 0.06981317f;        // 4 degrees
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Both 0 and 360 degrees are stored, so a walk to index 90 closes the figure without wrapping the
// index. The sine is negated so that adding it to y moves down as the angle grows.
struct CircleTables {
  float cosines[kCircleEntries];
  float negSines[kCircleEntries];
  CircleTables() { Build(); }
  void Build() {
    for (int i = 0; i < kCircleEntries; ++i) {
      const double angle = i * 4.0 * std::numbers::pi / 180.0;
      cosines[i] = static_cast<float>(std::cos(angle));
      negSines[i] = static_cast<float>(-std::sin(angle));
    }
  }
};

// Built on first use, so the lookups work even before a Setup; a later rebuild writes the same
// numbers again.
CircleTables& Circles() {
  static CircleTables tables;
  return tables;
}

// Which sides of the -1..1 square a point lies beyond: 1 left, 2 right, 4 above, 8 below.
int SidesOf(float x, float y) {
  // Points exactly on an edge count as inside. A bit set for both ends means the whole line lies
  // beyond that side, which is how Line rejects it.
  int sides = 0;
  if (x < -1.0f) {
    sides |= 1;
  } else if (x > 1.0f) {
    sides |= 2;
  }
  if (y > 1.0f) {
    sides |= 4;
  } else if (y < -1.0f) {
    sides |= 8;
  }
  return sides;
}

// Moves (x, y) along the line towards (ox, oy) onto the first side it lies beyond, x before y.
void MoveOntoSide(int sides, float& x, float& y, float ox, float oy) {
  // The other end must not lie beyond the same side, or the divisor could be zero; Line rejects
  // such lines first. The crossing is computed before the clipped coordinate is overwritten, since
  // it needs the old value. From (-3, 0) towards (1, 0.8), y becomes 0.8 x 2 / 4 = 0.4 and the end
  // (-1, 0.4).
  if ((sides & 3) != 0) {
    const float edge = (sides & 1) != 0 ? -1.0f : 1.0f;
    y += (oy - y) * (edge - x) / (ox - x);
    x = edge;
  } else {
    const float edge = (sides & 8) != 0 ? -1.0f : 1.0f;
    x += (ox - x) * (edge - y) / (oy - y);
    y = edge;
  }
}

}  // namespace

// Indexes outside 0 to 90 are clamped, not wrapped.
float CircleCos(int i) { return Circles().cosines[std::clamp(i, 0, kCircleEntries - 1)]; }
float CircleNegSin(int i) { return Circles().negSines[std::clamp(i, 0, kCircleEntries - 1)]; }

void Display2D::Setup() {
  // xRes and yRes must already hold the surface size, because the pixel values are computed from
  // them.
  SetViewport(-1.0f, 1.0f, 1.0f, -1.0f);
  ResetTransform();
  Circles().Build();
  // The scale sits in the shared font table, so setting up one display resets it for the others
  // too.
  gFontTable.textScale = 1.0f;
  ready = 1;
}

void Display2D::SetViewport(float l, float t, float r, float b) {
  left = l;
  top = t;
  right = r;
  bottom = b;
  const auto x = static_cast<float>(xRes), y = static_cast<float>(yRes);
  // With xRes 640 and the full width, scaleX is 640 x 2 / 4 - 0.01 = 319.99 and shiftX 320, so x'
  // = 1 lands at 639.99, still inside the last column. An empty or reversed viewport gets scale 0,
  // never a negative one.
  scaleX = std::max(x * (r - l) / 4.0f - 0.01f, 0.0f);
  shiftX = x * (l + (r - l) / 2.0f + 1.0f) / 2.0f;
  scaleY = std::max(y * (t - b) / 4.0f - 0.01f, 0.0f);
  shiftY = y - y * (b + (t - b) / 2.0f + 1.0f) / 2.0f;
  topPx = shiftY - scaleY;
  bottomPx = shiftY + scaleY;
  leftPx = shiftX - scaleX;
  rightPx = shiftX + scaleX;
}

void Display2D::SetViewportRelative(float a, float b, float c, float d) {
  const float width = right - left, height = top - bottom;
  // The arguments are computed from the old edges before SetViewport replaces them, so repeated
  // calls nest. In a viewport from 0 to 1 across, a = -1 and c = 0 give 0 to 0.5.
  SetViewport(left + (a + 1.0f) / 2.0f * width, top - (1.0f - b) / 2.0f * height, right - width * (1.0f - c) / 2.0f,
              bottom + height * (d + 1.0f) / 2.0f);
}

void Display2D::GetViewport(float* l, float* t, float* r, float* b) const {
  *l = left;
  *t = top;
  *r = right;
  *b = bottom;
}

void Display2D::AdjustOriginInViewport(float dx, float dy) {
  // The origin is added after the rotation, so the shift follows the viewport's axes whatever the
  // current angle.
  originX += dx;
  originY += dy;
}

void Display2D::AdjustRotationAboutOrigin(float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  // The old terms are copied because each new one mixes two of them. The new turn acts on a point
  // before the earlier rotation, and a positive angle is clockwise: a quarter turn from identity
  // takes (1, 0) to (0, -1).
  const float a00 = r00, a01 = r01, a10 = r10, a11 = r11;
  r00 = a00 * c - s * a01;
  r01 = s * a00 + c * a01;
  r10 = c * a10 - s * a11;
  r11 = s * a10 + c * a11;
}

void Display2D::SaveTransform(Transform* out) const { *out = Transform{originX, originY, r00, r01, r10, r11}; }

void Display2D::RestoreTransform(const Transform* in) {
  originX = in->originX;
  originY = in->originY;
  r00 = in->r00;
  r01 = in->r01;
  r10 = in->r10;
  r11 = in->r11;
}

void Display2D::ResetTransform() {
  originX = originY = 0.0f;
  r00 = r11 = 1.0f;
  r01 = r10 = 0.0f;
}

void Display2D::ToPixels(float x, float y, float* px, float* py) const {
  const float tx = x * r00 + y * r01 + originX, ty = x * r10 + y * r11 + originY;
  *px = tx * scaleX + shiftX;
  *py = shiftY - ty * scaleY;
}

void Display2D::Point(float x, float y) {
  const float tx = x * r00 + y * r01 + originX, ty = x * r10 + y * r11 + originY;
  if (tx < -1.0f || tx > 1.0f || ty < -1.0f || ty > 1.0f) return;
  PixelPoint(tx * scaleX + shiftX, shiftY - ty * scaleY, 0.0f);
}

void Display2D::Line(float x0, float y0, float x1, float y1) {
  float ax = x0 * r00 + y0 * r01 + originX, ay = x0 * r10 + y0 * r11 + originY;
  float bx = x1 * r00 + y1 * r01 + originX, by = x1 * r10 + y1 * r11 + originY;
  // Each pass moves one end onto one side, until both ends lie in the square or the line misses
  // it; four passes do, unless rounding leaves an end a hair outside, which the last step holds.
  for (int pass = 0; pass < 8; ++pass) {
    const int a = SidesOf(ax, ay), b = SidesOf(bx, by);
    if ((a | b) == 0) break;
    if ((a & b) != 0) return;
    if (a != 0) {
      MoveOntoSide(a, ax, ay, bx, by);
    } else {
      MoveOntoSide(b, bx, by, ax, ay);
    }
  }
  for (float* v : {&ax, &ay, &bx, &by}) *v = std::clamp(*v, -1.0f, 1.0f);
  PixelLine(ax * scaleX + shiftX, shiftY - ay * scaleY, bx * scaleX + shiftX, shiftY - by * scaleY, 0.0f, 0.0f);
}

int Display2D::DashedLine(float x0, float y0, float x1, float y1, float dash, float gap) {
  const float dx = x1 - x0, dy = y1 - y0;
  const float length = std::sqrt(dx * dx + dy * dy);
  // The negated comparisons also turn away NaN, and a zero length never reaches the divisions
  // below.
  if (!(dash > 0.0f) || !(gap > 0.0f) || !(length > 0.0f)) return 0;
  const float step = (dash + gap) / length, fraction = dash / length;
  for (float t = 0.0f; t < 1.0f; t += step) {
    // A last dash that would overshoot is cut at the line's end: dash 2 and gap 1 on a length of 7
    // draw 0 to 2, 3 to 5 and 6 to 7.
    if (t + fraction < 1.0f) {
      Line(x0 + dx * t, y0 + dy * t, x0 + dx * (t + fraction), y0 + dy * (t + fraction));
    } else {
      Line(x0 + dx * t, y0 + dy * t, x1, y1);
    }
  }
  return 1;
}

void Display2D::Triangle(float x0, float y0, float x1, float y1, float x2, float y2) {
  float p[6];
  ToPixels(x0, y0, &p[0], &p[1]);
  ToPixels(x1, y1, &p[2], &p[3]);
  ToPixels(x2, y2, &p[4], &p[5]);
  PixelTriangle(p[0], p[1], p[2], p[3], p[4], p[5], 0.0f, 0.0f, 0.0f);
}

void Display2D::PixelTriangle(float px0, float py0, float px1, float py1, float px2, float py2, float, float, float) {
  PixelLine(px0, py0, px1, py1, 0.0f, 0.0f);
  PixelLine(px1, py1, px2, py2, 0.0f, 0.0f);
  PixelLine(px2, py2, px0, py0, 0.0f, 0.0f);
}

void Display2D::PixelBox(float l, float t, float r, float b) {
  PixelLine(l, t, r, t, 0.0f, 0.0f);
  PixelLine(r, t, r, b, 0.0f, 0.0f);
  PixelLine(r, b, l, b, 0.0f, 0.0f);
  PixelLine(l, b, l, t, 0.0f, 0.0f);
}

void Display2D::Oval(float x, float y, float rx, float ry) {
  // Fewer table steps for small ovals: about 3 pixels a chord, from 4 to 36 degrees.
  const float steps = 91.0f / (3.0f * std::max(rx * scaleX, ry * scaleY));
  // The negated test also catches a zero radius, where steps is infinite and cannot be cast to
  // int. A radius of 10 pixels gives 91 / 30 = 3.03, so 3 entries or 12 degrees a chord.
  const int step = !(steps < 9.0f) ? 9 : std::max(1, static_cast<int>(steps));
  const auto px = [&](int i) { return x + rx * CircleCos(i); };
  const auto py = [&](int i) { return y + ry * CircleNegSin(i); };
  Line(px(0), py(0), px(1), py(1));
  int at = 1;
  for (; at + step <= kCircleEntries - 1; at += step) Line(px(at), py(at), px(at + step), py(at + step));
  // Closes what the step does not divide evenly: with step 3 the loop stops at 88, leaving 88 to
  // 90.
  if (at != kCircleEntries - 1) Line(px(at), py(at), px(kCircleEntries - 1), py(kCircleEntries - 1));
}

void Display2D::OvalArc(float x, float y, float rx, float ry, float start, float end) {
  start = std::fmod(start, kTwoPi);
  end = std::fmod(end, kTwoPi);
  // An end before the start means the arc passes three o'clock: 5.5 to 0.5 becomes 5.5 to 6.78.
  if (end < start) end += kTwoPi;
  const auto px = [&](float a) { return x + rx * std::cos(a); };
  const auto py = [&](float a) { return y - ry * std::sin(a); };
  float a = start;
  for (; a + kArcStep <= end; a += kArcStep) Line(px(a), py(a), px(a + kArcStep), py(a + kArcStep));
  // The remainder, shorter than one step, makes the arc stop exactly at its end angle.
  if (end > a) Line(px(a), py(a), px(end), py(end));
}

void Display2D::Circle(float x, float y, float r) {
  if (scaleY <= 0.0f) return;
  // The radius counts in x units; ry is chosen so that both radii cover equal pixels. With scales
  // 320 and 240, r = 0.3 gives ry = 0.4, and both are 96 pixels.
  Oval(x, y, r, r * scaleX / scaleY);
}

void Display2D::Arc(float x, float y, float r, float start, float end) {
  if (scaleY <= 0.0f) return;
  OvalArc(x, y, r, r * scaleX / scaleY, start, end);
}

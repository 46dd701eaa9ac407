// The moon's phase mask: a bit per texel of the moon image (8 to a byte, most significant first),
// set where the disc is lit. Its rotation turns the lit side toward the sun as the observer sees
// it.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "sim/core/environment/Tod.h"

namespace {

bool MaskBit(const std::vector<uint8_t>& mask, int rowBytes, int x, int y) {
  return (mask[static_cast<size_t>(y * rowBytes + x / 8)] & (0x80u >> (x % 8))) != 0;
}

void SetMaskBit(uint8_t* mask, int rowBytes, int x, int y) {
  mask[static_cast<size_t>(y * rowBytes + x / 8)] |= static_cast<uint8_t>(0x80u >> (x % 8));
}

void Cross(const float a[3], const float b[3], double out[3]) {
  out[0] = static_cast<double>(a[1]) * b[2] - static_cast<double>(a[2]) * b[1];
  out[1] = static_cast<double>(a[2]) * b[0] - static_cast<double>(a[0]) * b[2];
  out[2] = static_cast<double>(a[0]) * b[1] - static_cast<double>(a[1]) * b[0];
}

bool Normalise(double v[3]) {
  const double length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  if (length < 1e-12) return false;
  for (int k = 0; k < 3; ++k) v[k] /= length;
  return true;
}

}  // namespace

void TimeOfDayClass::SetMoonImageSize(int rowBytes, int rows) {
  moonRowBytes_ = std::max(rowBytes, 0);
  moonRows_ = std::max(rows, 0);
  moonMask_.assign(static_cast<size_t>(moonRowBytes_) * static_cast<size_t>(moonRows_), 0);
  rotatedMask_ = moonMask_;
  if (moonPhase_ >= 0 && !moonMask_.empty()) {
    MakeMoonMask(moonMask_.data(), moonPhase_);
    rotatedMask_ = moonMask_;
  }
}

// Row by row, the lit span of the disc runs from the terminator to the disc's edge on the lit
// side: the left while the moon wanes (phase up to 64), the right while it waxes. The terminator
// is the half ellipse with the disc's vertical radius and a horizontal semi-axis of |c| / 32 of
// it, c = 32 - phase waning and 96 - phase waxing, standing at x = c / 32 of the row's half width
// (so c = 32 waning and c = -32 waxing light the whole disc, c = 0 half of it). Each span takes the
// texels whose centres lie inside it.
void TimeOfDayClass::MakeMoonMask(uint8_t* mask, int phase) const {
  const int width = moonRowBytes_ * 8, rows = moonRows_;
  std::fill(mask, mask + static_cast<size_t>(moonRowBytes_) * static_cast<size_t>(rows), uint8_t{0});
  if (phase == 64 || width == 0 || rows == 0) return;
  const bool waning = phase <= 64;
  const double c = waning ? 32 - phase : 96 - phase;
  const double radius = rows / 2.0, centreX = width / 2.0, centreY = rows / 2.0;
  for (int y = 0; y < rows; ++y) {
    const double dy = y + 0.5 - centreY;
    if (std::fabs(dy) > radius) continue;
    const double edge = std::sqrt(radius * radius - dy * dy);
    const double terminator = c / 32.0 * edge;
    const double from = waning ? -edge : terminator;
    const double to = waning ? terminator : edge;
    for (int x = 0; x < width; ++x) {
      const double dx = x + 0.5 - centreX;
      if (dx >= from && dx <= to) SetMaskBit(mask, moonRowBytes_, x, y);
    }
  }
}

void TimeOfDayClass::ComputeMoonRotation() {
  constexpr float kUp[3] = {0.0f, 0.0f, -1.0f};
  double toSun[3], vertical[3];
  Cross(moonVector_, sunVector_, toSun);
  Cross(moonVector_, kUp, vertical);
  double angle = 0.0;
  if (Normalise(toSun) && Normalise(vertical)) {
    const double dot = std::clamp(toSun[0] * vertical[0] + toSun[1] * vertical[1] + toSun[2] * vertical[2], -1.0, 1.0);
    angle = std::acos(dot);
    // The sign: which way the sun's plane lies from the vertical one, seen along the moon.
    const double across[3] = {toSun[1] * vertical[2] - toSun[2] * vertical[1],
                              toSun[2] * vertical[0] - toSun[0] * vertical[2],
                              toSun[0] * vertical[1] - toSun[1] * vertical[0]};
    if (across[0] * moonVector_[0] + across[1] * moonVector_[1] + across[2] * moonVector_[2] < 0.0) angle = -angle;
  }
  if (GetMoonPhase() <= 64) angle += std::numbers::pi;
  RotateMoonMask(static_cast<int>(std::rint(angle * 8192.0 / std::numbers::pi)));
}

// Each texel of the rotated mask takes the nearest texel of the mask turned back by the angle,
// stepped across a row in 16.16 fixed point; texels from outside the mask are clear.
void TimeOfDayClass::RotateMoonMask(int angle) {
  const int width = moonRowBytes_ * 8, rows = moonRows_;
  rotatedMask_.assign(moonMask_.size(), 0);
  if (width == 0 || rows == 0) return;
  const double radians = (angle & 0x3FFF) * std::numbers::pi / 8192.0;
  const auto fixed = [](double value) { return static_cast<int64_t>(std::llround(value * 65536.0)); };
  const int64_t cosA = fixed(std::cos(radians)), sinA = fixed(std::sin(radians));
  const int64_t centreX = fixed(width / 2.0), centreY = fixed(rows / 2.0);
  for (int y = 0; y < rows; ++y) {
    const int64_t dy = fixed(y + 0.5) - centreY;
    // The source point of this row's first texel centre, and its step along the row.
    const int64_t dx0 = fixed(0.5) - centreX;
    int64_t sx = centreX + ((dx0 * cosA + dy * sinA) >> 16);
    int64_t sy = centreY + ((-dx0 * sinA + dy * cosA) >> 16);
    for (int x = 0; x < width; ++x, sx += cosA, sy -= sinA) {
      const int64_t ix = sx >> 16, iy = sy >> 16;
      if (ix < 0 || iy < 0 || ix >= width || iy >= rows) continue;
      if (MaskBit(moonMask_, moonRowBytes_, static_cast<int>(ix), static_cast<int>(iy))) {
        SetMaskBit(rotatedMask_.data(), moonRowBytes_, x, y);
      }
    }
  }
}

void TimeOfDayClass::ApplyMoonMask(const uint8_t* source, uint8_t* out) const {
  const int width = moonRowBytes_ * 8;
  for (int y = 0; y < moonRows_; ++y) {
    for (int x = 0; x < width; ++x) {
      const size_t texel = static_cast<size_t>(y * width + x);
      const bool lit = MaskBit(rotatedMask_, moonRowBytes_, x, y);
      out[texel] = !lit && source[texel] != 0 ? static_cast<uint8_t>(source[texel] + 48) : source[texel];
    }
  }
}

/*
 * Draws range rings and spokes around a world position, converting feet to screen units with the
 * current scale. SetWorldPos and SetScale both recompute the centre, so they may come in either
 * order. The size is set in SetScale alone, and Refresh depends on it to cover the whole figure.
 * Draw works out its radii and end points afresh from scale_.
 */
#include "ui/controls/map/C_BullsEye.h"

#include <algorithm>
#include <cmath>

#include "ui/resources/ToolkitSymbols.h"
#include "ui/toolkit/C_Window.h"

namespace {

// The spokes' end points in feet: (x1, y1)-(x2, y2).
constexpr float kSpokes[6][4] = {
    {0.0f, -1154480.125f, 0.0f, 1154480.125f},
    {577240.0625f, -999809.125f, -577240.0625f, 999809.125f},
    {999809.125f, -577240.0625f, -999809.125f, 577240.0625f},
    {1154480.125f, 0.0f, -1154480.125f, 0.0f},
    {999809.125f, 577240.0625f, -999809.125f, -577240.0625f},
    {577240.0625f, 999809.125f, -577240.0625f, -999809.125f},
};

// feet x scale, truncated toward zero and held within 16 bits.
int32_t Scaled16(float feet, float scale) {
  // At scale 0.01 a spoke end of 1154480.125 feet gives 11544; at 0.05 it would give 57724 and is
  // held at 32767.
  const double value = std::trunc(static_cast<double>(feet) * scale);
  return static_cast<int32_t>(std::clamp(value, -32768.0, 32767.0));
}

int32_t Truncate32(float value) {
  // Held within range before the cast, because converting a floating-point value that does not fit
  // the integer type is undefined.
  return static_cast<int32_t>(std::clamp(static_cast<double>(value), -2147483648.0, 2147483647.0));
}

}  // namespace

C_BullsEye::C_BullsEye() {
  SetClassCode(kClassCode);
  SetDefaultFlags(C_BIT_ENABLED);
  SetFlags(C_BIT_ENABLED);
}

void C_BullsEye::Setup(int32_t id, int16_t type) { SetupSimple(id, type); }

// Testing the parent here lets Refresh and Draw use GetParent without a null check of their own.
bool C_BullsEye::Hidden() const { return (GetFlags() & C_BIT_INVISIBLE) != 0 || GetParent() == nullptr; }

void C_BullsEye::PlaceCentre() { SetXY(Truncate32(worldX_ * scale_), Truncate32(worldY_ * scale_)); }

void C_BullsEye::SetWorldPos(float x, float y) {
  worldX_ = x;
  worldY_ = y;
  PlaceCentre();
}

void C_BullsEye::SetScale(float scale) {
  scale_ = scale;
  PlaceCentre();
  // Doubled after the limit is applied, so the size can reach 65534.
  const int32_t size = 2 * Scaled16(kSpokeFeet, scale_);
  SetWH(size, size);
}

void C_BullsEye::Refresh() {
  if (Hidden()) return;
  // The position is the centre, so half the size is taken off each way: x 100 and width 40 give 80
  // to 121.
  GetParent()->SetUpdateRect(GetX() - GetW() / 2, GetY() - GetH() / 2, GetX() + GetW() / 2 + 1,
                             GetY() + GetH() / 2 + 1, GetFlags(), GetClient());
}

void C_BullsEye::Draw(UISurface* surface, const platform::Rect* clip) {
  if (Hidden()) return;
  C_Window* window = GetParent();
  for (const float feet : kRingFeet) {
    window->DrawCircle(surface, colour_, GetX(), GetY(), feet * scale_, GetFlags(), GetClient(), clip);
  }
  for (const auto& spoke : kSpokes) {
    window->DrawLine(surface, colour_, GetX() + Scaled16(spoke[0], scale_), GetY() + Scaled16(spoke[1], scale_),
                     GetX() + Scaled16(spoke[2], scale_), GetY() + Scaled16(spoke[3], scale_), GetFlags(),
                     GetClient(), clip);
  }
}

#pragma once
// What the fire-control radar's pages share in drawing: angles folded into -pi..pi and filled
// rectangles out of two triangles.
#include "graphics/render/Display2D.h"

namespace radarpage {

inline float Wrap(float a) {
  constexpr float kPi = 3.1415927f;
  while (a > kPi) a -= 2.0f * kPi;
  while (a < -kPi) a += 2.0f * kPi;
  return a;
}

inline void FilledRect(Display2D* d, float x0, float y0, float x1, float y1) {
  d->Triangle(x0, y0, x1, y0, x1, y1);
  d->Triangle(x0, y0, x1, y1, x0, y1);
}

}  // namespace radarpage

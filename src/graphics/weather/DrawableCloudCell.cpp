/*
 * Gathers the cloud heights at a cell's four corners and derives its bounds, base and position.
 * The constructor reads the corners with indices capped at the map's last row and column and
 * leaves the bounds to the derived class or SetCell. SetCell wraps the indices instead and adds
 * the map's drift to the bounds.
 */
#include "graphics/weather/DrawableCloudCell.h"

#include <algorithm>

namespace {

// A map index wrapped around a side of n cells (as the cloud-shadow cells are).
int Wrapped(int i, int n) { return n > 0 ? ((i % n) + n) % n : i; }

}  // namespace

DrawableCloudCell::DrawableCloudCell(int a, int b, float scale) : CloudFogDrawable(scale) {
  const OTWEnvironment& environment = CurrentOTWEnvironment();
  const OTWWeatherMapShape shape = environment.WeatherMapShape();
  const int x0 = std::min(a, shape.rows - 1), x1 = std::min(a + 1, shape.rows - 1);
  const int y0 = std::min(b, shape.columns - 1), y1 = std::min(b + 1, shape.columns - 1);
  const int xs[4] = {x0, x0, x1, x1}, ys[4] = {y0, y1, y0, y1};
  for (int k = 0; k < 4; ++k) {
    tops_[k] = environment.CloudTopAt(xs[k], ys[k]);
    bases_[k] = environment.CloudBaseAt(xs[k], ys[k]);
  }
  // With z negative up, the greatest base is the lowest and the least top the highest, so the pair
  // spans all four corners.
  baseZ_ = *std::max_element(bases_, bases_ + 4);
  topZ_ = *std::min_element(tops_, tops_ + 4);
}

void DrawableCloudCell::SetBounds(float xMin, float xMax, float yMin, float yMax) {
  xMin_ = xMin;
  xMax_ = xMax;
  yMin_ = yMin;
  yMax_ = yMax;
}

void DrawableCloudCell::SetCell(int a, int b) {
  const OTWEnvironment& environment = CurrentOTWEnvironment();
  const OTWWeatherMapShape shape = environment.WeatherMapShape();
  const float s = shape.cellSize;
  // The bounds use the unwrapped indices, so a cell past the map's edge lies at its own place
  // while its heights repeat from the other side.
  SetBounds(static_cast<float>(a) * s + shape.driftX, static_cast<float>(a + 1) * s + shape.driftX,
            static_cast<float>(b) * s + shape.driftY, static_cast<float>(b + 1) * s + shape.driftY);
  for (int k = 0; k < 4; ++k) {
    // k / 2 steps x and k % 2 steps y, giving the corner order of the header: k = 1 is (a, b + 1).
    const int x = Wrapped(a + k / 2, shape.rows), y = Wrapped(b + k % 2, shape.columns);
    bases_[k] = environment.CloudBaseAt(x, y);
  }
  baseZ_ = AverageBase();
  SetPosition(0.5 * (static_cast<double>(xMin_) + xMax_), 0.5 * (static_cast<double>(yMin_) + yMax_), baseZ_);
}

float DrawableCloudCell::GetLocalFog(const Tpoint& viewer, OTWColor* colour) const {
  GetFogColor(viewer, colour);
  return GetFogAmount(viewer);
}

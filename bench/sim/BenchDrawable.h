#pragma once
// A model for the benchmarks' objects: a sphere of the given radius and box height at the origin
// that no segment touches, without label or animation.
#include <cstdint>

#include "sim/core/base/SimDrawable.h"

class BenchDrawable : public InertSimDrawable {
 public:
  BenchDrawable(float radius, float boxHeight) : radius_(radius), boxHeight_(boxHeight) {}
  float Radius() const override { return radius_; }
  float BoxHeight() const override { return boxHeight_; }

 private:
  float radius_, boxHeight_;
};

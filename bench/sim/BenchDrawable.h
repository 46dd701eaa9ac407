#pragma once
// A model for the benchmarks' objects: a sphere of the given radius and box height at the origin
// that no segment touches, without label or animation.
#include <cstdint>

#include "sim/core/base/SimDrawable.h"

class BenchDrawable : public SimDrawable {
 public:
  BenchDrawable(float radius, float boxHeight) : radius_(radius), boxHeight_(boxHeight) {}
  void SetSwitchMask(int, uint32_t) override {}
  void SetDOFangle(int, float) override {}
  void SetDOFoffset(int, float) override {}
  void SetVertexDOF(int, float) override {}
  float Radius() const override { return radius_; }
  double X() const override { return 0.0; }
  double Y() const override { return 0.0; }
  float BoxHeight() const override { return boxHeight_; }
  bool SegmentHits(float, float, float, float, float, float) const override { return false; }
  float GroundHeight() const override { return 0.0f; }
  void SetGroundHeight(float, uint32_t) override {}
  uint32_t GroundHeightRefreshTime() const override { return 0; }
  const char* Label() const override { return ""; }
  void SetLabel(const char*) override {}
  void SetTargeted(bool) override {}

 private:
  float radius_, boxHeight_;
};

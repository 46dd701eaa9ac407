#pragma once
// A 1024 x 768 2D display that draws nothing: the benchmarks time the pages' own work.
#include "graphics/render/Display2D.h"

class NullDisplay : public Display2D {
 public:
  NullDisplay() {
    xRes = 1024;
    yRes = 768;
    Setup();
  }
  void StartFrame() override {}
  void ClearFrame(int) override {}
  void FinishFrame() override {}
  void PixelPoint(float, float, float) override {}
  void PixelLine(float, float, float, float, float, float) override {}
};

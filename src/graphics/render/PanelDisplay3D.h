#pragma once
// PanelDisplay3D: a Display2D whose surface is a flat panel of the 3D cockpit, drawn through the
// out-the-window renderer it targets. The panel is given by three corners (the two along its top
// edge and the one below the first) in cockpit feet and moves with its platform each frame.
//
// Drawing onto the panel comes with the 3D cockpit: until then the panel keeps its corners,
// placement and target and draws nothing (the first frame reports it as not built yet).
class ImageBuffer;

#include "graphics/render/Display2D.h"

class PanelDisplay3D : public Display2D {
 public:
  using Display2D::Setup;
  void Setup(ImageBuffer* image);
  void SetPanelCorners(const float corners[3][3]);
  void Update(const float position[3], const float rotation[3][3]);
  void SetRenderer(Display2D* renderer) { target_ = renderer; }
  Display2D* Renderer() const { return target_; }
  const float (&Corners() const)[3][3] { return corners_; }

  void StartFrame() override;
  void ClearFrame(int) override {}
  void FinishFrame() override {}
  void PixelPoint(float, float, float) override {}
  void PixelLine(float, float, float, float, float, float) override {}
  // The colour calls go on to the renderer the panel draws through.
  uint32_t GetColor() override { return target_ != nullptr ? target_->GetColor() : 0; }
  void SetColor(uint32_t colour) override {
    if (target_ != nullptr) target_->SetColor(colour);
  }
  void SetBackground(uint32_t colour) override {
    if (target_ != nullptr) target_->SetBackground(colour);
  }

 private:
  ImageBuffer* image_ = nullptr;
  Display2D* target_ = nullptr;
  float corners_[3][3] = {};
  float position_[3] = {};
  float rotation_[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
};

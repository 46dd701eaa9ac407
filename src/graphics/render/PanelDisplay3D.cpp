#include "graphics/render/PanelDisplay3D.h"

#include <cstring>

#include "app/log/NotBuiltYet.h"

void PanelDisplay3D::Setup(ImageBuffer* image) {
  Display2D::Setup();
  image_ = image;
}

void PanelDisplay3D::SetPanelCorners(const float corners[3][3]) { std::memcpy(corners_, corners, sizeof corners_); }

void PanelDisplay3D::Update(const float position[3], const float rotation[3][3]) {
  std::memcpy(position_, position, sizeof position_);
  std::memcpy(rotation_, rotation, sizeof rotation_);
}

void PanelDisplay3D::StartFrame() { NotBuiltYet("PanelDisplay3D drawing"); }

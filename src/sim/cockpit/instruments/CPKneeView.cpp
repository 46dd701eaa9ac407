#include "sim/cockpit/instruments/CPKneeView.h"

#include "graphics/device/ImageBuffer.h"
#include "sim/cockpit/instruments/KneeBoard.h"

CPKneeView::CPKneeView(const CPObjectInit& init, KneeBoard* kneeBoard, std::function<Render2D*()> renderer)
    : CPObject(init), kneeBoard_(kneeBoard), renderer_(std::move(renderer)) {
  // Without a display device (a cockpit file read on its own) there is nothing to show it on, and
  // its map is not read.
  DisplayDevice* device = panelImage != nullptr ? panelImage->Device() : nullptr;
  if (kneeBoard_ == nullptr || device == nullptr) return;
  kneeBoard_->Setup(device, destRect.top, destRect.left, destRect.bottom, destRect.right);
}

CPKneeView::~CPKneeView() {
  if (kneeBoard_ != nullptr) kneeBoard_->Cleanup();
}

void CPKneeView::Exec(SimVehicleClass* vehicle) {
  ownship = vehicle;
  if (kneeBoard_ != nullptr) kneeBoard_->Update(vehicle);
}

void CPKneeView::DisplayBlit() {
  if (kneeBoard_ != nullptr) kneeBoard_->Blit(panelImage);
}

void CPKneeView::DisplayDraw() {
  if (kneeBoard_ != nullptr) kneeBoard_->Display(panelImage, renderer_ ? renderer_() : nullptr, ownship);
}

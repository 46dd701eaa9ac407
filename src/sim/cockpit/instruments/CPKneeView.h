#pragma once
// The cockpit object that places the kneeboard (KneeBoard.h) on a panel: record kind 12 of the
// cockpit file. It sets the manager's kneeboard up on its rectangle, updates it when it runs,
// blits the map page onto the panel and draws the text pages and the aircraft symbol with the
// main renderer. It has no lit textures: through the 3D device it draws nothing of its own.
#include <functional>

#include "sim/cockpit/instruments/CPObject.h"

class KneeBoard;
class Render2D;

class CPKneeView : public CPObject {
 public:
  // `kneeBoard` is the manager's (not owned); `renderer` answers the main renderer of the drawing pass.
  CPKneeView(const CPObjectInit& init, KneeBoard* kneeBoard, std::function<Render2D*()> renderer);
  ~CPKneeView() override;

  void Exec(SimVehicleClass* vehicle) override;
  void DisplayBlit() override;
  void DisplayDraw() override;

  KneeBoard* Board() const { return kneeBoard_; }

 private:
  KneeBoard* kneeBoard_ = nullptr;
  std::function<Render2D*()> renderer_;
};

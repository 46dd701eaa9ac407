#pragma once
// A ground figure with eight facings: it shows the facing that matches the direction from which
// the camera looks at it, walks through four frames (a new one every 256 ms of the time
// manager's clock) while its owner says it is moving, and is drawn as a squad of 1 to 9 copies in
// a fixed formation around its position, the first carrying the label.
//
// The model's switch 0 holds the 32 walking frames (bit 4 x facing + frame), switch 1 the eight
// standing frames (bit facing).
#include "graphics/drawables/DrawableGroundVehicle.h"

class DrawableInfantry : public DrawableGroundVehicle {
 public:
  static constexpr int kMaxSquad = 9;
  // Formation offsets (feet) of the figures; figure 0 stands at the drawable's position.
  static constexpr float kFormation[kMaxSquad][2] = {{0, 0},    {-5, 5}, {5, 12},  {8, -5}, {-6, -10},
                                                     {0, 20},   {20, 0}, {0, -20}, {-20, 0}};

  DrawableInfantry(int id, const Tpoint& position, float heading, int squadSize, float scale);

  void Draw(RenderOTW* renderer, int terrainLevel) override;
  using DrawableGroundVehicle::Draw;

  void SetMoving(int moving) { moving_ = moving; }
  int Moving() const { return moving_; }
  int SquadSize() const { return squadSize_; }

  // The facing (0..7) of a figure of `heading` seen by a camera of `cameraYaw`.
  static int Facing(float heading, float cameraYaw);
  // Switches 0 and 1 for the facing, walking or standing, at the time manager's `timeMs`.
  void ShowFacing(int facing, uint32_t timeMs);

 private:
  void DrawSquad(RenderOTW* renderer, int terrainLevel);

  int moving_ = 0;
  int squadSize_ = 1;
};

#pragma once
// A model that follows the ground: its owner gives it x, y and a heading; the drawable finds z
// and tilts the model to the terrain's normal, or to the deck of the bridge it is on. The ground
// is sampled when the terrain level changes, every 2 s on levels 0 and 1, and after every move
// by SetPosition or between display lists.
#include "graphics/drawables/DrawableBSP.h"

class DrawableBridge;

class DrawableGroundVehicle : public DrawableBSP {
 public:
  DrawableGroundVehicle(int id, const Tpoint& position, float heading, float scale);

  void SetPosition(const Tpoint& position, float heading);
  void SetPosition(double x, double y, double z, float heading);
  void SetParentList(DrawableList* list) override;
  void Draw(RenderOTW* renderer, int terrainLevel) override;
  using DrawableBSP::Draw;

  float Heading() const { return heading_; }
  DrawableBridge* Bridge() const { return bridge; }
  // The orientation on ground of normal n (z down; not normalised): the model's down axis along
  // -n, its forward axis the heading's direction in that plane. The plain heading rotation where
  // the normal leaves no such plane (a horizontal normal).
  void TiltToNormal(const Tpoint& n);

  // -1: sample the ground at the next draw. The bridge that takes the vehicle sets both.
  int lastTerrainLevel = -1;
  DrawableBridge* bridge = nullptr;

 protected:
  void SampleGround(RenderOTW* renderer, int terrainLevel);

 private:
  void HeadingRotation();

  float heading_ = 0.0f;
  float cosHeading_ = 1.0f, sinHeading_ = 0.0f;
};

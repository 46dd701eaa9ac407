#pragma once
// The segments of one bridge, standing in a display list as one object, and the ground vehicles
// on its deck: after each range update the bridge takes the vehicles of its display list that
// stand on its footprint and gives them the deck height, and hands back those that left it (and
// all of them when it leaves the list or is destroyed).
#include "graphics/drawables/DrawableContainer.h"

class DrawableBridgeSegment;

class DrawableBridge : public DrawableContainer {
 public:
  explicit DrawableBridge(float scale);

  void AddSegment(DrawableBridgeSegment* segment);
  bool IsOnBridge(const DrawableObject* object) const;
  // The deck's z at (x, y) from the first segment covering it, with its normal; else the
  // bridge's own z and the flat normal (0, 0, -1).
  float GetBridgeHeight(float x, float y, Tpoint* normal) const;

  void Draw(RenderOTW* renderer, int terrainLevel) override;
  void Draw(RenderOTW* renderer) override;

  DrawableList& SegmentList() { return segments_; }
  DrawableList& VehicleList() { return guests_; }

  static void UpdateCallback(void* self, int layer, const Tpoint* viewer, LayerMigrationTable* table);
  static void SortCallback(void* self);

 private:
  void SampleGround(RenderOTW* renderer, int terrainLevel);
  void TakeVehiclesOnDeck();
  void TakeVehicle(DrawableObject* object);

  int lastTerrainLevel_ = -1;
  DrawableList segments_;
};

#pragma once
// The features of one grouped objective, standing in a display list as one object. Flat members
// (runways, roads) are drawn first in list order; the other members are drawn in range order
// merged with the objects of the group's display list that stand inside the group's footprint,
// which the group adopts after each sort and hands back when they leave it (or when the group
// leaves the list or is destroyed).
#include "graphics/drawables/DrawableContainer.h"

class DrawableFeatureGroup : public DrawableContainer {
 public:
  explicit DrawableFeatureGroup(float scale);

  void InsertFlatObject(DrawableObject* member);
  void InsertObject(DrawableObject* member);
  bool IsInside(const DrawableObject* object) const;

  void Draw(RenderOTW* renderer, int terrainLevel) override;
  void Draw(RenderOTW* renderer) override;

  DrawableList& FlatList() { return flat_; }
  DrawableList& MemberList() { return members_; }
  DrawableList& AdoptedList() { return guests_; }

  static void UpdateCallback(void* self, int layer, const Tpoint* viewer, LayerMigrationTable* table);
  static void SortCallback(void* self);

 private:
  void AdoptInsiders();

  DrawableList flat_, members_;
  bool positioned_ = false;
};

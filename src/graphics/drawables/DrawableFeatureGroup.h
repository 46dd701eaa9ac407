#pragma once
// The features of one grouped objective, standing in a display list as one object. Flat members
// (runways, roads) are drawn first in list order; the other members are drawn in range order
// merged with the objects of the group's display list that stand inside the group's footprint,
// which the group adopts after each sort and hands back when they leave it (or when the group
// leaves the list or is destroyed).
#include "graphics/drawables/DrawableFootprint.h"
#include "graphics/otw/DrawableList.h"

class DrawableFeatureGroup : public DrawableObject {
 public:
  explicit DrawableFeatureGroup(float scale);
  ~DrawableFeatureGroup() override;

  void InsertFlatObject(DrawableObject* member);
  void InsertObject(DrawableObject* member);
  bool IsInside(const DrawableObject* object) const;

  void Draw(RenderOTW* renderer, int terrainLevel) override;
  void Draw(RenderOTW* renderer) override;
  void SetParentList(DrawableList* list) override;

  float AreaRadiusSquared() const { return areaRadiusSquared_; }
  const DrawableFootprint& Footprint() const { return footprint_; }
  DrawableList& FlatList() { return flat_; }
  DrawableList& MemberList() { return members_; }
  DrawableList& AdoptedList() { return adopted_; }

  static void UpdateCallback(void* self, int layer, const Tpoint* viewer, LayerMigrationTable* table);
  static void SortCallback(void* self);

 private:
  // Unregisters from the old display list and hands the adopted objects back to it.
  void LeaveList(DrawableList* old);
  void ReleaseOutsiders();
  void AdoptInsiders();

  float areaRadiusSquared_ = 0.0f;
  DrawableFootprint footprint_;
  DrawableList flat_, members_, adopted_;
  DrawableList::UpdateCallback updateRecord_;
  DrawableList::SortCallback sortRecord_;
  bool positioned_ = false;
};

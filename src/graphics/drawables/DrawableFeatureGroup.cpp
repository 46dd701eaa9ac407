/*
 * Draws a cluster of objects as one entry of a display list, merging its own members by range with
 * guests borrowed from that list. The list's update callback refreshes ranges and hands back
 * guests that have left the footprint, and its sort callback orders both lists and then takes in
 * new guests. Flat members alone shape the footprint.
 */
#include "graphics/drawables/DrawableFeatureGroup.h"

#include <cmath>

DrawableFeatureGroup::DrawableFeatureGroup(float s)
    : DrawableContainer(s, kFeatureGroup, &DrawableFeatureGroup::UpdateCallback, &DrawableFeatureGroup::SortCallback) {}

void DrawableFeatureGroup::InsertFlatObject(DrawableObject* member) {
  GrowBy(*member);
  // Once a flat member has set the centre, a later ordinary member no longer moves it.
  positioned_ = true;
  flat_.InsertObject(member);
}

void DrawableFeatureGroup::InsertObject(DrawableObject* member) {
  // A group without flat members stands where its first member does.
  if (!positioned_) {
    DrawableObject::SetPosition(member->X(), member->Y(), positionZ);
    positioned_ = true;
  }
  members_.InsertObject(member);
}

bool DrawableFeatureGroup::IsInside(const DrawableObject* object) const {
  const float dx = object->X() - X(), dy = object->Y() - Y();
  return dy * dy + dx * dx - object->Radius() < AreaRadiusSquared();
}

void DrawableFeatureGroup::Draw(RenderOTW* renderer, int terrainLevel) {
  for (DrawableObject* o = flat_.Head(); o != nullptr; o = o->Next()) o->Draw(renderer, terrainLevel);
  members_.ResetCursor();
  guests_.ResetCursor();
  float limit = 0.0f;
  do {
    // The next guest's range is the limit for both lists, so members beyond that guest are drawn
    // before it. The pass with limit -1 still draws from both lists before the loop ends.
    limit = guests_.CursorRange();
    members_.DrawBeyond(limit, terrainLevel, renderer);
    guests_.DrawBeyond(limit, terrainLevel, renderer);
  } while (limit != -1.0f);
}

void DrawableFeatureGroup::Draw(RenderOTW* renderer) {
  for (DrawableObject* o = flat_.Head(); o != nullptr; o = o->Next()) o->Draw(renderer);
  members_.ResetCursor();
  guests_.ResetCursor();
  float limit = 0.0f;
  do {
    limit = guests_.CursorRange();
    members_.DrawBeyondDirect(limit, renderer);
    guests_.DrawBeyondDirect(limit, renderer);
  } while (limit != -1.0f);
}

void DrawableFeatureGroup::UpdateCallback(void* self, int layer, const Tpoint* viewer, LayerMigrationTable* table) {
  auto* group = static_cast<DrawableFeatureGroup*>(self);
  group->members_.UpdateMetrics2D(viewer);
  group->guests_.UpdateMetricsLayered(layer, viewer, table);
  group->ReleaseGuests([group](const DrawableObject* o) { return group->IsInside(o); });
}

void DrawableFeatureGroup::SortCallback(void* self) {
  auto* group = static_cast<DrawableFeatureGroup*>(self);
  group->members_.SortByRange();
  group->guests_.SortByRange();
  group->AdoptInsiders();
}

void DrawableFeatureGroup::AdoptInsiders() {
  DrawableList* home = ParentList();
  if (home == nullptr || ListsFrozen()) return;
  // With a range of 5000 and a radius of 300 the walk goes on while objects are nearer than 5600.
  // It stops at the first one that is not, so it relies on the list being in range order.
  const float reach = Range() + 2.0f * radius;
  DrawableObject* o = Previous();
  while (o != nullptr && o->Range() < reach) {
    // The neighbour is read first because TakeGuest moves the object into another list.
    DrawableObject* previous = o->Previous();
    if (IsInside(o)) TakeGuest(o);
    o = previous;
  }
}

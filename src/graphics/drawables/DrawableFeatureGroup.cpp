#include "graphics/drawables/DrawableFeatureGroup.h"

#include <cmath>

void MoveAllObjects(DrawableList& from, DrawableList* to) {
  if (ListsFrozen()) return;
  while (DrawableObject* object = from.Head()) {
    from.RemoveObject(object);
    if (to != nullptr) to->InsertObject(object);
  }
}

void ReplaceInParentList(DrawableObject* old, DrawableObject* replacement) {
  DrawableList* list = old->ParentList();
  if (list == nullptr) return;
  if (replacement != nullptr) list->InsertObject(replacement);
  list->RemoveObject(old);
}

DrawableFeatureGroup::DrawableFeatureGroup(float s) : DrawableObject(s) {
  type = kFeatureGroup;
  updateRecord_.function = &DrawableFeatureGroup::UpdateCallback;
  updateRecord_.context = this;
  sortRecord_.function = &DrawableFeatureGroup::SortCallback;
  sortRecord_.context = this;
}

DrawableFeatureGroup::~DrawableFeatureGroup() {
  // The adopted objects belong to the display list: they go back to it rather than vanish with
  // the group (the members are their owners' to delete).
  // The lists themselves let go of their objects as they are destroyed.
  LeaveList(ParentList());
}

void DrawableFeatureGroup::InsertFlatObject(DrawableObject* member) {
  footprint_.Grow(*member);
  DrawableObject::SetPosition(footprint_.CentreX(), footprint_.CentreY(), positionZ);
  areaRadiusSquared_ = footprint_.AreaRadiusSquared();
  radius = std::sqrt(areaRadiusSquared_);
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
  return dy * dy + dx * dx - object->Radius() < areaRadiusSquared_;
}

void DrawableFeatureGroup::Draw(RenderOTW* renderer, int terrainLevel) {
  for (DrawableObject* o = flat_.Head(); o != nullptr; o = o->Next()) o->Draw(renderer, terrainLevel);
  members_.ResetCursor();
  adopted_.ResetCursor();
  float limit = 0.0f;
  do {
    limit = adopted_.CursorRange();
    members_.DrawBeyond(limit, terrainLevel, renderer);
    adopted_.DrawBeyond(limit, terrainLevel, renderer);
  } while (limit != -1.0f);
}

void DrawableFeatureGroup::Draw(RenderOTW* renderer) {
  for (DrawableObject* o = flat_.Head(); o != nullptr; o = o->Next()) o->Draw(renderer);
  members_.ResetCursor();
  adopted_.ResetCursor();
  float limit = 0.0f;
  do {
    limit = adopted_.CursorRange();
    members_.DrawBeyondDirect(limit, renderer);
    adopted_.DrawBeyondDirect(limit, renderer);
  } while (limit != -1.0f);
}

void DrawableFeatureGroup::SetParentList(DrawableList* list) {
  LeaveList(ParentList());
  DrawableObject::SetParentList(list);
  if (list != nullptr) list->RegisterCallbacks(&updateRecord_, &sortRecord_);
}

void DrawableFeatureGroup::LeaveList(DrawableList* old) {
  if (old == nullptr) return;
  old->UnregisterCallbacks(&updateRecord_, &sortRecord_);
  MoveAllObjects(adopted_, old);
}

void DrawableFeatureGroup::UpdateCallback(void* self, int layer, const Tpoint* viewer, LayerMigrationTable* table) {
  auto* group = static_cast<DrawableFeatureGroup*>(self);
  group->members_.UpdateMetrics2D(viewer);
  group->adopted_.UpdateMetricsLayered(layer, viewer, table);
  group->ReleaseOutsiders();
}

void DrawableFeatureGroup::SortCallback(void* self) {
  auto* group = static_cast<DrawableFeatureGroup*>(self);
  group->members_.SortByRange();
  group->adopted_.SortByRange();
  group->AdoptInsiders();
}

void DrawableFeatureGroup::ReleaseOutsiders() {
  DrawableList* home = ParentList();
  if (home == nullptr || ListsFrozen()) return;
  DrawableObject* o = adopted_.Head();
  while (o != nullptr) {
    DrawableObject* next = o->Next();
    if (!IsInside(o)) {
      adopted_.RemoveObject(o);
      home->InsertObject(o);
    }
    o = next;
  }
}

void DrawableFeatureGroup::AdoptInsiders() {
  DrawableList* home = ParentList();
  if (home == nullptr || ListsFrozen()) return;
  const float reach = Range() + 2.0f * radius;
  DrawableObject* o = Previous();
  while (o != nullptr && o->Range() < reach) {
    DrawableObject* previous = o->Previous();
    if (IsInside(o)) {
      home->RemoveObject(o);
      adopted_.InsertObject(o);
    }
    o = previous;
  }
}

#include "graphics/drawables/DrawableContainer.h"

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

DrawableContainer::DrawableContainer(float s, int32_t kind, DrawableList::UpdateFunction update,
                                     DrawableList::SortFunction sort)
    : DrawableObject(s) {
  type = kind;
  updateRecord_.function = update;
  updateRecord_.context = this;
  sortRecord_.function = sort;
  sortRecord_.context = this;
}

DrawableContainer::~DrawableContainer() {
  // The guests belong to the display list: they go back to it rather than vanish with the
  // container (the members are their owners' to delete; the lists let go of them as they die).
  LeaveList(ParentList());
}

void DrawableContainer::SetParentList(DrawableList* list) {
  LeaveList(ParentList());
  DrawableObject::SetParentList(list);
  if (list != nullptr) list->RegisterCallbacks(&updateRecord_, &sortRecord_);
}

void DrawableContainer::LeaveList(DrawableList* old) {
  if (old == nullptr) return;
  old->UnregisterCallbacks(&updateRecord_, &sortRecord_);
  MoveAllObjects(guests_, old);
}

void DrawableContainer::GrowBy(const DrawableObject& member) {
  footprint_.Grow(member);
  DrawableObject::SetPosition(footprint_.CentreX(), footprint_.CentreY(), positionZ);
  areaRadiusSquared_ = footprint_.AreaRadiusSquared();
  radius = std::sqrt(areaRadiusSquared_);
}

void DrawableContainer::TakeGuest(DrawableObject* object) {
  ParentList()->RemoveObject(object);
  guests_.InsertObject(object);
}

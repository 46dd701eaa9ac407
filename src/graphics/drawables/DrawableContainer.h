#pragma once
// What a feature group and a bridge share: a ground footprint grown by their members, and a
// guest list of objects taken from their own display list (adopted objects, vehicles on the
// deck) that goes back to that list whenever the container leaves it, moves to another, or is
// destroyed. The container takes part in its display list's range update and sort through the
// two callback records it registers there.
#include "graphics/drawables/DrawableFootprint.h"
#include "graphics/otw/DrawableList.h"

// Every object of `from` into `to`, in order (none while the lists are frozen: a removal then
// waits for the thaw and the object must stay where it is).
void MoveAllObjects(DrawableList& from, DrawableList* to);
// Inserts `replacement` (when not null) into `old`'s display list, then takes `old` out of it.
void ReplaceInParentList(DrawableObject* old, DrawableObject* replacement);

class DrawableContainer : public DrawableObject {
 public:
  ~DrawableContainer() override;

  void SetParentList(DrawableList* list) override;

  float AreaRadiusSquared() const { return areaRadiusSquared_; }
  const DrawableFootprint& Footprint() const { return footprint_; }

 protected:
  DrawableContainer(float scale, int32_t kind, DrawableList::UpdateFunction update, DrawableList::SortFunction sort);

  // The footprint grown by the member; the centre, area radius and radius follow it.
  void GrowBy(const DrawableObject& member);
  // Every guest for which `stays` is false goes back to the display list.
  template <class Stays>
  void ReleaseGuests(Stays stays) {
    DrawableList* home = ParentList();
    if (home == nullptr || ListsFrozen()) return;
    DrawableObject* o = guests_.Head();
    while (o != nullptr) {
      DrawableObject* next = o->Next();
      if (!stays(o)) {
        guests_.RemoveObject(o);
        home->InsertObject(o);
      }
      o = next;
    }
  }
  // From the display list into the guest list.
  void TakeGuest(DrawableObject* object);

  DrawableList guests_;

 private:
  void LeaveList(DrawableList* old);

  float areaRadiusSquared_ = 0.0f;
  DrawableFootprint footprint_;
  DrawableList::UpdateCallback updateRecord_;
  DrawableList::SortCallback sortRecord_;
};

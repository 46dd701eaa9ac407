/*
 * Keeps drawable objects in a doubly linked list that is drawn from farthest to nearest. The
 * UpdateMetrics methods set each object's range, SortByRange orders the list by it, and the
 * DrawBeyond methods then advance a shared cursor, so drawing can be done in slices between other
 * work. Objects that change layer are parked in a LayerMigrationTable for another list to pick up.
 * One global freeze holds all lists still: insertions are ignored, and removals are marked and
 * carried out on thawing.
 */
#include "graphics/otw/DrawableList.h"

#include <cmath>

#include "graphics/otw/DrawableObject.h"

namespace {

bool frozen = false;
// The lists holding removals asked for while frozen.
DrawableList* thawChain = nullptr;

}  // namespace

bool ListsFrozen() { return frozen; }

void SetListsFrozen(bool value) {
  // The flag is cleared before the chain is worked off. Each ApplyPendingRemovals takes its list
  // out of the chain, which is what ends the loop.
  frozen = value;
  if (frozen) return;
  while (thawChain != nullptr) thawChain->ApplyPendingRemovals();
}

// Parked objects are linked through next alone and come out last in, first out. The object
// returned belongs to no list until it is inserted.
DrawableObject* LayerMigrationTable::PopPending(int layer) {
  DrawableObject* object = pending[layer];
  if (object != nullptr) {
    pending[layer] = object->Next();
    object->next = nullptr;
  }
  return object;
}

DrawableList::~DrawableList() {
  // Destroying a list always empties it, frozen or not: its objects must not point at it.
  while (head_ != nullptr) Unlink(head_);
  // Unlinking the last marked object already leaves the chain; this call then does nothing.
  LeaveThawChain();
}

// The object must not be in a list, because its links are overwritten. It goes to the head
// whatever its range, and SortByRange places it later.
void DrawableList::InsertObject(DrawableObject* object) {
  if (frozen) return;
  object->previous = nullptr;
  object->next = head_;
  object->SetParentList(this);
  if (head_ != nullptr) head_->previous = object; else tail_ = object;
  head_ = object;
}

void DrawableList::RemoveObject(DrawableObject* object) {
  // An object of another list, or of none, is ignored, so removing twice does no harm.
  if (object->parentList != this) return;
  if (frozen) {
    // The mark keeps a repeated request from being counted twice. The first one in a list also
    // puts the list on the thaw chain.
    if (!object->removalPending) {
      object->removalPending = true;
      if (pendingRemovals_++ == 0) AddToThawChain();
    }
    return;
  }
  Unlink(object);
}

void DrawableList::RemoveAll() {
  if (frozen) {
    // While frozen, RemoveObject only marks, so o->next still holds for the next step.
    for (DrawableObject* o = head_; o != nullptr; o = o->next) RemoveObject(o);
    return;
  }
  while (head_ != nullptr) Unlink(head_);
}

void DrawableList::Unlink(DrawableObject* object) {
  if (object->removalPending) {
    object->removalPending = false;
    if (--pendingRemovals_ == 0) LeaveThawChain();
  }
  // A removal during drawing moves the cursor on, so that DrawBeyond does not go on from an
  // unlinked object.
  if (cursor_ == object) cursor_ = object->next;
  if (object->previous == nullptr) head_ = object->next; else object->previous->next = object->next;
  if (object->next == nullptr) tail_ = object->previous; else object->next->previous = object->previous;
  object->previous = nullptr;
  object->next = nullptr;
  object->SetParentList(nullptr);
  // A derived SetParentList may keep its own record; the list's own link is gone either way.
  object->parentList = nullptr;
}

void DrawableList::ApplyPendingRemovals() {
  DrawableObject* object = head_;
  while (object != nullptr && pendingRemovals_ > 0) {
    // Unlink clears the object's links, so the successor is saved first.
    DrawableObject* next = object->next;
    if (object->removalPending) Unlink(object);
    object = next;
  }
  LeaveThawChain();
}

void DrawableList::AddToThawChain() {
  thawPrevious_ = nullptr;
  thawNext_ = thawChain;
  if (thawChain != nullptr) thawChain->thawPrevious_ = this;
  thawChain = this;
}

void DrawableList::LeaveThawChain() {
  // The first list in the chain also has no previous one; comparing with thawChain tells it from a
  // list outside the chain.
  if (thawPrevious_ == nullptr && thawChain != this) return;  // not in the chain
  if (thawPrevious_ != nullptr) thawPrevious_->thawNext_ = thawNext_; else thawChain = thawNext_;
  if (thawNext_ != nullptr) thawNext_->thawPrevious_ = thawPrevious_;
  thawPrevious_ = thawNext_ = nullptr;
}

// Range is the largest axis distance less the radius, not below 0. Offsets of 300 and 400 with
// radius 50 give 350; with radius 500 they give 0, as does a distance that is not a number.
void DrawableList::UpdateRanges(const Tpoint* viewer, bool threeAxes) {
  for (DrawableObject* o = head_; o != nullptr; o = o->next) {
    float d = std::fmax(std::fabs(viewer->x - o->position.x), std::fabs(viewer->y - o->position.y));
    if (threeAxes) d = std::fmax(d, std::fabs(viewer->z - o->position.z));
    o->range = (!std::isnan(d) && d > o->radius) ? d - o->radius : 0.0f;
    // The added distance sorts overcast tiles ahead of nearer objects, so they are drawn earlier.
    if (threeAxes && o->type == DrawableObject::kOvercast) o->range += 50000.0f;
  }
}

void DrawableList::UpdateMetrics3D(const Tpoint* viewer) { UpdateRanges(viewer, true); }

void DrawableList::UpdateMetrics2D(const Tpoint* viewer) { UpdateRanges(viewer, false); }

void DrawableList::UpdateMetricsLayered(int layer, const Tpoint* viewer, LayerMigrationTable* table) {
  UpdateRanges(viewer, false);
  if (table != nullptr) {
    constexpr int kTop = LayerMigrationTable::kLayers - 1;
    DrawableObject* o = head_;
    while (o != nullptr) {
      DrawableObject* next = o->next;
      const float z = o->position.z;
      int to = layer;
      // An object may cross several layers at once. From layer 2 with z -700, lowerBound[2] -1000
      // and lowerBound[1] -500, it passes the first bound but not the second and ends in layer 1.
      if (z >= table->lowerBound[layer] && layer > 0) {
        to = layer - 1;
        while (to > 0 && z >= table->lowerBound[to]) --to;
      } else if (z < table->upperBound[layer] && layer < kTop) {
        to = layer + 1;
        while (to < kTop && z < table->upperBound[to]) ++to;
      }
      if (to != layer && !frozen) {
        Unlink(o);
        // Unlink has cleared both links, so next is free to chain the object into the table.
        o->next = table->pending[to];
        table->pending[to] = o;
      }
      o = next;
    }
  }
  for (UpdateCallback* c = updateCallbacks_; c != nullptr; c = c->next) c->function(c->context, layer, viewer, table);
}

// An insertion sort, farthest first, which is cheap when the order has hardly changed. Ranges 10,
// 30, 20 become 30, 10, 20 and then 30, 20, 10; equal ranges keep their order.
void DrawableList::SortByRange() {
  DrawableObject* q = head_ != nullptr ? head_->next : nullptr;
  while (q != nullptr) {
    DrawableObject* p = nullptr;
    for (DrawableObject* s = q->previous; s != nullptr && s->range < q->range; s = s->previous) p = s;
    if (p == nullptr) {
      q = q->next;
      continue;
    }
    // Unlink q (it has a previous: p or one behind it).
    q->previous->next = q->next;
    if (q->next != nullptr) q->next->previous = q->previous; else tail_ = q->previous;
    // Relink in front of p.
    q->previous = p->previous;
    q->next = p;
    if (p->previous != nullptr) p->previous->next = q; else head_ = q;
    p->previous = q;
    q = p;
  }
  for (SortCallback* c = sortCallbacks_; c != nullptr; c = c->next) c->function(c->context);
}

// UpdateRanges gives no range below 0, so -1 can only mean that the cursor has run out.
float DrawableList::CursorRange() const { return cursor_ != nullptr ? cursor_->range : -1.0f; }

// Needs the list sorted. With ranges 900, 500, 200 and the cursor at the first, limit 400 draws
// two objects and leaves the third for a call with a lower limit.
void DrawableList::DrawBeyond(float limit, int terrainLevel, RenderOTW* renderer) {
  while (cursor_ != nullptr && cursor_->range >= limit) {
    DrawableObject* object = cursor_;
    object->Draw(renderer, terrainLevel);
    // A draw may remove the object, which moves the cursor on already.
    if (cursor_ == object) cursor_ = object->next;
  }
}

void DrawableList::DrawBeyondDirect(float limit, RenderOTW* renderer) {
  while (cursor_ != nullptr && cursor_->range >= limit) {
    DrawableObject* object = cursor_;
    object->Draw(renderer);
    if (cursor_ == object) cursor_ = object->next;
  }
}

// The records are linked in place rather than copied, so they must outlive their registration. The
// newest runs first.
void DrawableList::RegisterCallbacks(UpdateCallback* update, SortCallback* sort) {
  update->previous = nullptr;
  update->next = updateCallbacks_;
  if (updateCallbacks_ != nullptr) updateCallbacks_->previous = update;
  updateCallbacks_ = update;
  sort->previous = nullptr;
  sort->next = sortCallbacks_;
  if (sortCallbacks_ != nullptr) sortCallbacks_->previous = sort;
  sortCallbacks_ = sort;
}

// Both records must be registered with this list: one without a previous record is taken for the
// head, which is then overwritten.
void DrawableList::UnregisterCallbacks(UpdateCallback* update, SortCallback* sort) {
  if (update->previous != nullptr) update->previous->next = update->next; else updateCallbacks_ = update->next;
  if (update->next != nullptr) update->next->previous = update->previous;
  update->previous = update->next = nullptr;
  if (sort->previous != nullptr) sort->previous->next = sort->next; else sortCallbacks_ = sort->next;
  if (sort->next != nullptr) sort->next->previous = sort->previous;
  sort->previous = sort->next = nullptr;
}

/*
 * Entries count their own references atomically, and one entry holds a single reference on its
 * object however often it is itself referenced.
 */
#include "sim/core/base/SimTarget.h"

SimTargetEntry::SimTargetEntry(VuEntity* object) : object_(object), localData_(std::make_unique<SimTargetLocalData>()) {}

void SimTargetEntry::Reference() {
  if (refCount_.fetch_add(1) == 0) VuReferenceEntity(object_);
}

void SimTargetEntry::Release() {
  if (refCount_.fetch_sub(1) > 1) return;
  // Saved first, because the member is gone after the delete.
  VuEntity* object = object_;
  delete this;
  VuDeReferenceEntity(object);
}

SimTargetEntry* SimTargetEntry::Copy() const {
  auto* copy = new SimTargetEntry(object_);
  *copy->localData_ = *localData_;
  return copy;
}

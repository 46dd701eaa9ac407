/*
 * Filtered lists that insert at a fixed end. The tail list remembers its last node, which the
 * link, unlink and purge hooks keep current, so appending needs no walk. The referenced variant
 * extends the same hooks to hold a reference on each member while it is linked.
 */
#include "vortlib/entities/TailInsertList.h"

#include "vu/base/VuLock.h"
#include "vu/core/VuEntity.h"
#include "vu/core/VuIterator.h"

TailInsertList::TailInsertList(const char* name, VuFilter* filter) : VuFilteredList(name, filter) {}

TailInsertList::~TailInsertList() { UnregisterOnDestruction(); }

int TailInsertList::LooseInsert(VuEntity* entity) {
  if (entity == nullptr) return 0;
  const VuScopedLock lock;
  LinkAfter(last_, entity);
  return count_;
}

void TailInsertList::NodeLinked(VuLinkNode* node) {
  if (node->next == &vuTailNode) last_ = node;
}

void TailInsertList::NodeUnlinked(VuLinkNode* node, VuLinkNode* predecessor) {
  // Without this step last_ would point to a removed node and the next insert would link behind
  // it.
  if (node == last_) last_ = predecessor;
}

void TailInsertList::Purged() {
  // A partial purge keeps some members: the last of them is the tail again.
  last_ = nullptr;
  for (VuLinkNode* node = head_; node != &vuTailNode; node = node->next) last_ = node;
}

ReferencedTailInsertList::ReferencedTailInsertList(const char* name, VuFilter* filter) : TailInsertList(name, filter) {}

ReferencedTailInsertList::~ReferencedTailInsertList() {
  UnregisterOnDestruction();
  // The purge has to run here: once this destructor ends, virtual calls no longer reach this
  // class's NodeUnlinked, and the references would stay held.
  ReferencedTailInsertList::Purge(true);
}

void ReferencedTailInsertList::NodeLinked(VuLinkNode* node) {
  TailInsertList::NodeLinked(node);
  VuReferenceEntity(node->entity);
}

// Ignores its argument and removes members singly from the front, with a new iterator each time
// because the previous first node is gone. A Remove that does not return 1 ends the loop, which
// could otherwise repeat forever.
int ReferencedTailInsertList::Purge(bool) {
  const VuScopedLock lock;
  int removed = 0;
  for (;;) {
    VuListIterator walk(this);
    VuEntity* first = walk.GetFirst();
    if (first == nullptr || VuLinkedList::Remove(first) != 1) break;
    ++removed;
  }
  return removed;
}

void ReferencedTailInsertList::NodeUnlinked(VuLinkNode* node, VuLinkNode* predecessor) {
  TailInsertList::NodeUnlinked(node, predecessor);
  // The reference goes last, since it may be the one keeping the entity alive.
  VuDeReferenceEntity(node->entity);
}

HeadInsertList::HeadInsertList(const char* name, VuFilter* filter) : VuFilteredList(name, filter) {}

HeadInsertList::~HeadInsertList() { UnregisterOnDestruction(); }

int HeadInsertList::LooseInsert(VuEntity* entity) {
  if (entity == nullptr) return 0;
  const VuScopedLock lock;
  // A null predecessor puts the entity at the front.
  LinkAfter(nullptr, entity);
  return 1;
}

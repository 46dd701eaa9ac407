/*
 * Walks collections node by node while other threads may change them. A walker stands on a node in
 * curr_, and since a removed node still leads onward, a step follows the chain and passes over
 * removed nodes until it meets a live one or vuTailNode. The list walkers follow a single chain,
 * and the editing one also remembers the node it came from in prev_ so that it can link and unlink
 * at its place. The hash walker adds the cell of the current chain, from which it finds the next
 * occupied bucket. GetFirst must come before GetNext, because a fresh or reset walker stands at
 * the end.
 */
#include "vu/core/VuIterator.h"

#include "vu/base/VuLock.h"
#include "vu/core/VuCollectionManager.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuFilter.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuLibraryState.h"
#include "vu/core/VuLinkedList.h"

namespace {

// The end marker is exempt, so a loop that skips nodes stops there.
bool Skipped(const VuLinkNode* node) { return node != &vuTailNode && (node->entity == nullptr || node->IsRemoved()); }

// A null next counts as the end, so callers compare with vuTailNode alone.
VuLinkNode* Following(const VuLinkNode* node) {
  VuLinkNode* next = node->next;
  return next != nullptr ? next : &vuTailNode;
}

// The next node still in its collection (or the end marker). From a removed node the chain may
// lead through nodes removed after it; those are passed over.
VuLinkNode* NextLive(const VuLinkNode* node) {
  VuLinkNode* next = Following(node);
  while (Skipped(next)) next = Following(next);
  return next;
}

}  // namespace

VuIterator::VuIterator(VuCollection* collection) : collection_(collection), curr_(&vuTailNode) {
  // Without a manager the iterator works unregistered, and a node it stands on has no protection:
  // unlinking then deletes the node at once.
  if (vuCollectionManager != nullptr) vuCollectionManager->RegisterIterator(this);
}

VuIterator::~VuIterator() {
  if (vuCollectionManager != nullptr) vuCollectionManager->DeregisterIterator(this);
}

VuEntity* VuIterator::CurrEnt() {
  VuScopedLock lock;
  return curr_->entity;
}

bool VuIterator::IsReferenced(VuEntity* entity) {
  VuScopedLock lock;
  return entity != nullptr && curr_->entity == entity;
}

int VuIterator::Reset() {
  VuScopedLock lock;
  curr_ = &vuTailNode;
  prev_ = nullptr;
  return 1;
}

VuListIterator::VuListIterator(VuLinkedList* list) : VuIterator(list) {}

// The cast holds because the constructor accepts nothing but a VuLinkedList; a null list stays
// null, which callers test.
VuLinkedList* VuListIterator::List() const { return static_cast<VuLinkedList*>(collection_); }

VuEntity* VuListIterator::GetFirst() {
  VuScopedLock lock;
  VuLinkedList* list = List();
  curr_ = list != nullptr ? list->head_.Load() : &vuTailNode;
  if (Skipped(curr_)) curr_ = NextLive(curr_);
  return curr_->entity;
}

VuEntity* VuListIterator::GetNext() {
  VuScopedLock lock;
  if (curr_ == &vuTailNode) return nullptr;
  curr_ = NextLive(curr_);
  return curr_->entity;
}

VuListEditIterator::VuListEditIterator(VuLinkedList* list) : VuListIterator(list) {}

VuEntity* VuListEditIterator::GetFirst() {
  VuScopedLock lock;
  prev_ = nullptr;
  return VuListIterator::GetFirst();
}

VuEntity* VuListEditIterator::GetNext() {
  // The base GetNext takes the lock again, so the lock must be recursive. Holding it across both
  // steps keeps prev_ and curr_ a matching pair.
  VuScopedLock lock;
  if (curr_ == &vuTailNode) return nullptr;
  prev_ = curr_;
  return VuListIterator::GetNext();
}

bool VuListEditIterator::IsReferenced(VuEntity* entity) {
  VuScopedLock lock;
  if (entity == nullptr) return false;
  return curr_->entity == entity || (prev_ != nullptr && prev_->entity == entity);
}

// May move curr_, so callers must read curr_ after this call. With A B C, prev_ on A and curr_ on
// B, removing B elsewhere makes A lead to C: curr_ becomes C and A is returned. If A is gone too,
// the position falls back to the head.
VuLinkNode* VuListEditIterator::LivePredecessor() {
  VuLinkedList* list = List();
  if (curr_->IsRemoved()) {
    // The current node left the list: continue behind the node before it, when that is still in.
    if (prev_ != nullptr && !prev_->IsRemoved()) {
      curr_ = prev_->next;
      return prev_;
    }
    curr_ = list->head_;
    return nullptr;
  }
  if (curr_ == list->head_) return nullptr;
  if (curr_ != &vuTailNode) return curr_->prev;
  // At the end: the last node.
  VuLinkNode* predecessor = nullptr;
  // The end marker is shared by the lists and has no usable prev, so the last node is found by
  // walking. An empty list gives null.
  for (VuLinkNode* node = list->head_; node != curr_ && node != &vuTailNode; node = node->next) predecessor = node;
  return predecessor;
}

// curr_ stays on its node while prev_ becomes the new one, so repeated calls keep their order: at
// C, inserting X and then Y gives X Y C. At the end the entity is appended.
void VuListEditIterator::InsertCurrent(VuEntity* entity) {
  VuLinkedList* list = List();
  if (list == nullptr || entity == nullptr) return;
  VuScopedLock lock;
  if (curr_ == list->head_) {
    list->LinkAfter(nullptr, entity);
    prev_ = list->head_;
    return;
  }
  VuLinkNode* predecessor = LivePredecessor();
  list->LinkAfter(predecessor, entity);
  prev_ = predecessor != nullptr ? predecessor->next : list->head_;
}

void VuListEditIterator::RemoveCurrent() {
  VuLinkedList* list = List();
  if (list == nullptr) return;
  VuScopedLock lock;
  if (curr_ == &vuTailNode || curr_->IsRemoved()) return;
  VuLinkNode* predecessor = LivePredecessor();
  VuLinkNode* removed = curr_;
  // Step off the node before Unlink, which may free it. The position is already on the follower,
  // so a loop goes on with CurrEnt; GetNext would pass over that follower.
  curr_ = removed->next;
  list->Unlink(removed);
  prev_ = predecessor;
}

namespace {

VuLinkedList* SessionList(VuGameEntity* game) {
  if (game == nullptr) game = VuLocalGame();
  return game != nullptr ? game->SessionCollection() : nullptr;
}

}  // namespace

// A null list is accepted here: GetFirst then goes straight to the end.
VuSessionsIterator::VuSessionsIterator(VuGameEntity* game) : VuListIterator(SessionList(game)) {}

VuHashIterator::VuHashIterator(VuHashTable* table) : VuIterator(table) {}

VuHashTable* VuHashIterator::Table() const { return static_cast<VuHashTable*>(collection_); }

VuEntity* VuHashIterator::FirstFromCell(VuLink* cell) {
  const VuHashTable* table = Table();
  VuLink* const first = table->table_.get();
  for (auto bucket = static_cast<unsigned int>(cell - first);; ++bucket) {
    bucket = table->NextOccupied(bucket);
    cell = first + bucket;
    // With four buckets and only bucket 2 filled, a search from 0 stops at 2 and the next one,
    // from 3, arrives at 4. currCell_ then points at index 4, which GetNext reads, so the table
    // needs one cell beyond its buckets.
    if (bucket == table->bucketCount_) break;
    VuLinkNode* node = *cell;
    if (Skipped(node)) node = NextLive(node);
    if (node != &vuTailNode) {
      currCell_ = cell;
      curr_ = node;
      return node->entity;
    }
  }
  currCell_ = cell;
  curr_ = &vuTailNode;
  return nullptr;
}

VuEntity* VuHashIterator::GetFirst() {
  VuScopedLock lock;
  VuHashTable* table = Table();
  if (table == nullptr) {
    curr_ = &vuTailNode;
    currCell_ = nullptr;
    return nullptr;
  }
  return FirstFromCell(&table->table_[0]);
}

VuEntity* VuHashIterator::GetNext() {
  VuScopedLock lock;
  // A null currCell_ means GetFirst has not run or Reset was called.
  if (currCell_ == nullptr || *currCell_ == nullptr) return nullptr;
  if (curr_ != &vuTailNode) {
    VuLinkNode* next = NextLive(curr_);
    if (next != &vuTailNode) {
      curr_ = next;
      return next->entity;
    }
  }
  // The chain is used up. Nodes do not tell their bucket, so the search resumes from the
  // remembered cell.
  return FirstFromCell(currCell_ + 1);
}

// A null filter accepts everything. The lock is taken per step and is not held by this method
// during Test.
VuEntity* VuHashIterator::GetFirst(VuFilter* filter) {
  VuEntity* entity = GetFirst();
  while (entity != nullptr && filter != nullptr && !filter->Test(entity)) entity = GetNext();
  return entity;
}

VuEntity* VuHashIterator::GetNext(VuFilter* filter) {
  VuEntity* entity = GetNext();
  while (entity != nullptr && filter != nullptr && !filter->Test(entity)) entity = GetNext();
  return entity;
}

int VuHashIterator::Reset() {
  VuScopedLock lock;
  currCell_ = nullptr;
  return VuIterator::Reset();
}

VuDatabaseIterator::VuDatabaseIterator() : VuHashIterator(vuDatabase) {}

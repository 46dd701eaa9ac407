/*
 * Keeps entities in doubly linked chains ended by the shared vuTailNode, with an index from entity
 * to node beside each chain. Single insertions and removals go through LinkAfter and Unlink, which
 * keep links, count and index in step and then call the hooks NodeLinked and NodeUnlinked; Purge
 * rebuilds the chain itself and calls Purged. The derived lists decide by their filter what may
 * enter or leave, and where it goes. The linking functions expect the caller to hold the library
 * lock.
 */
#include "vu/core/VuLinkedList.h"

#include "vu/base/VuLock.h"
#include "vu/core/VuCollectionManager.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuEntity.h"
#include "vu/core/VuFilter.h"

namespace {

// Without a manager the node is gone on return, so callers read what they need from it first.
// Unlink passes false for cut, Purge true.
void QueueListNode(VuLinkNode* node, bool cut) {
  if (vuCollectionManager != nullptr) {
    vuCollectionManager->KillListNode(node, cut);
  } else {
    delete node;
  }
}

bool InDatabase(const VuEntity* entity) { return entity != nullptr && entity->VuState() == VU_MEM_ACTIVE; }

}  // namespace

VuLinkedList::VuLinkedList(const char* name) : VuCollection(name) {
  SetRemovalIndex(&members_, RemovalKey::entity);
}

VuLinkedList::~VuLinkedList() {
  // Leave the registration before the nodes go, so that the list is not reached while it is being
  // emptied.
  UnregisterOnDestruction();
  VuLinkedList::Purge(true);
}

// Inserting A twice first stores its node, then replaces it with null, since one node can no
// longer stand for both. A node without an entity is not indexed.
void VuLinkedList::NoteMember(VuLinkNode* node) {
  if (node->entity == nullptr) return;
  const uint64_t key = VuNodeIndex::EntityKey(node->entity);
  if (members_.Holds(key)) {
    members_.SetNode(key, nullptr);  // held more than once: its removals search from the head
  } else {
    members_.Add(key, node->entity, node);
  }
}

// Runs after the node has left the chain, or the walk below would count it too. Of three copies,
// removing one leaves two and the index stays null; removing another leaves one, whose node is
// stored again, so its removal needs no search.
void VuLinkedList::ForgetMember(const VuLinkNode* node) {
  if (node->entity == nullptr) return;
  const uint64_t key = VuNodeIndex::EntityKey(node->entity);
  VuLinkNode* indexed = nullptr;
  if (!members_.Holds(key, &indexed)) return;
  if (indexed == node) {
    members_.Erase(key);
    return;
  }
  // The entity was held more than once: see what is left of it.
  VuLinkNode* only = nullptr;
  int left = 0;
  for (VuLinkNode* walk = head_; walk != &vuTailNode; walk = walk->next) {
    if (walk->entity == node->entity) {
      only = walk;
      ++left;
    }
  }
  if (left == 0) {
    members_.Erase(key);
  } else if (left == 1) {
    members_.SetNode(key, only);
  }
}

void VuLinkedList::LinkAfter(VuLinkNode* predecessor, VuEntity* entity) {
  // The link to change is either the predecessor's next or head_, so one path serves both. Putting
  // X after A in A C gives X the next C, then sets C's prev and A's next to X.
  VuLink& link = predecessor != nullptr ? predecessor->next : head_;
  VuLinkNode* node = VuNewLinkNode(entity, link);
  node->prev = predecessor;
  // The end marker belongs to all lists, so its prev is not written.
  if (node->next != &vuTailNode) node->next->prev = node;
  link = node;
  NoteMember(node);
  if (++count_ > maxCount_) maxCount_ = count_;
  NodeLinked(node);
}

// The node must be live and in this list, as count_ drops without a check. Its own next is left
// alone, which lets an iterator standing on it go on.
void VuLinkedList::Unlink(VuLinkNode* node) {
  VuLinkNode* const predecessor = node->prev;
  VuLinkNode* const next = node->next;
  if (predecessor != nullptr) {
    predecessor->next = next;
  } else {
    head_ = next;
  }
  if (next != &vuTailNode) next->prev = predecessor;
  --count_;
  ForgetMember(node);
  NodeUnlinked(node, predecessor);
  // Last, because the node may be deleted here and the steps above still read it.
  QueueListNode(node, false);
}

VuLinkNode* VuLinkedList::NodeOf(VuEntity* entity) {
  VuLinkNode* node = nullptr;
  if (!members_.Holds(VuNodeIndex::EntityKey(entity), &node)) {
    NoteSearched(0);
    return nullptr;
  }
  if (node != nullptr) {
    NoteSearched(1);
    return node;
  }
  uint32_t searched = 0;
  // The entity is held more than once: take the copy nearest the head.
  for (node = head_; node != &vuTailNode; node = node->next) {
    ++searched;
    if (node->entity == entity) break;
  }
  NoteSearched(searched);
  return node != &vuTailNode ? node : nullptr;
}

int VuLinkedList::Insert(VuEntity* entity) {
  if (!InDatabase(entity)) return -1;
  VuScopedLock lock;
  LinkAfter(nullptr, entity);
  return 1;
}

int VuLinkedList::Remove(VuEntity* entity) {
  if (entity == nullptr) return 0;
  VuScopedLock lock;
  VuLinkNode* node = NodeOf(entity);
  if (node == nullptr) return 0;
  Unlink(node);
  return 1;
}

// Compares the id stored in the node and removes the first match. The index is keyed by entity, so
// it cannot help here.
int VuLinkedList::Remove(VU_ID entityId) {
  VuScopedLock lock;
  uint32_t searched = 0;
  for (VuLinkNode* node = head_; node != &vuTailNode; node = node->next) {
    ++searched;
    if (node->id.Load() == entityId) {
      NoteSearched(searched);
      Unlink(node);
      return 1;
    }
  }
  NoteSearched(searched);
  return 0;
}

int VuLinkedList::Purge(bool all) {
  VuScopedLock lock;
  int removed = 0;
  // Emptied first and refilled by NoteMember from the kept nodes, so duplicates are judged by what
  // remains.
  members_.Clear();
  // Points at the link that the next kept node goes into. If only B of A B C is kept, head_
  // becomes B, B gets a null prev and the end marker as next, and the result is 2.
  VuLink* link = &head_;
  VuLinkNode* node = head_;
  VuLinkNode* kept = nullptr;
  while (node != &vuTailNode) {
    // Read before the node is queued, since it may be deleted there.
    VuLinkNode* const next = node->next;
    if (!all && node->entity != nullptr && KeptByPartialPurge(node->entity)) {
      *link = node;
      node->prev = kept;
      kept = node;
      link = &node->next;
      NoteMember(node);
    } else {
      QueueListNode(node, true);
      --count_;
      ++removed;
    }
    node = next;
  }
  *link = &vuTailNode;
  Purged();
  return removed;
}

int VuLinkedList::Count() {
  VuScopedLock lock;
  return count_;
}

int VuLinkedList::MaxCount() const {
  VuScopedLock lock;
  return maxCount_;
}

bool VuLinkedList::IsEmpty() {
  VuScopedLock lock;
  return head_ == &vuTailNode;
}

void VuLinkedList::Visit(const std::function<void(VuEntity*)>& visit) {
  VuScopedLock lock;
  for (const VuLinkNode* node = head_; node != &vuTailNode; node = node->next) visit(node->entity);
}

VuEntity* VuLinkedList::Find(VuEntity* entity) { return entity != nullptr ? Find(entity->Id()) : nullptr; }

VuEntity* VuLinkedList::Find(VU_ID entityId) {
  VuScopedLock lock;
  for (const VuLinkNode* node = head_; node != &vuTailNode; node = node->next) {
    if (node->id.Load() == entityId) return node->entity;
  }
  return nullptr;
}

VuFilteredList::VuFilteredList(const char* name, VuFilter* filter)
    : VuLinkedList(name), filter_(filter != nullptr ? filter->Copy() : nullptr) {}

// Unregisters while filter_ still exists. The base destructor calls it again, so a second call
// must do no harm.
VuFilteredList::~VuFilteredList() { UnregisterOnDestruction(); }

int VuFilteredList::Handle(VuMessage* message) { return RetestMembership(filter_.get(), message); }

// Gives -1 for an entity that is not active in the database, 0 when the filter refuses it and 1
// when it was linked.
int VuFilteredList::Insert(VuEntity* entity) {
  if (!InDatabase(entity)) return -1;
  if (!filter_ || !filter_->Test(entity)) return 0;
  return VuLinkedList::Insert(entity);
}

int VuFilteredList::LooseInsert(VuEntity* entity) {
  if (!InDatabase(entity)) return -1;
  if (!filter_ || !filter_->RemoveTest(entity)) return 0;
  return VuLinkedList::Insert(entity);
}

// A refusal by RemoveTest ends the removal even if the list holds the entity, so RemoveTest has to
// accept what Test let in.
int VuFilteredList::Remove(VuEntity* entity) {
  if (entity == nullptr || !filter_ || !filter_->RemoveTest(entity)) return 0;
  return VuLinkedList::Remove(entity);
}

int VuFilteredList::Remove(VU_ID entityId) {
  VuScopedReference held;
  {
    VuScopedLock lock;
    // The reference is taken under the lock, so the entity stays valid after the lock is released
    // and until Remove is done.
    held.Reset(vuDatabase != nullptr ? vuDatabase->Find(entityId) : nullptr);
  }
  if (held.Get() != nullptr) return Remove(held.Get());
  // The database no longer knows the id, but a node may still carry it; the filter is not asked on
  // this path.
  return VuLinkedList::Remove(entityId);
}

VuOrderedList::VuOrderedList(const char* name, VuFilter* filter) : VuFilteredList(name, filter) {}

int VuOrderedList::Insert(VuEntity* entity) {
  if (!InDatabase(entity)) return -1;
  if (!filter_ || !filter_->Test(entity)) return 0;
  return LooseInsert(entity);
}

int VuOrderedList::LooseInsert(VuEntity* entity) {
  if (!InDatabase(entity)) return -1;
  if (!filter_ || !filter_->RemoveTest(entity)) return 0;
  VuScopedLock lock;
  VuLinkNode* predecessor = nullptr;
  for (VuLinkNode* node = head_; node != &vuTailNode; predecessor = node, node = node->next) {
    // Equal elements stop the walk too, so a new 20 in 10 20 30 lands right behind 10, before the
    // older 20. A stop at the first node leaves predecessor null, which means the head.
    if (filter_->Compare(node->entity, entity) >= 0) break;
  }
  LinkAfter(predecessor, entity);
  return 1;
}

VuFifoQueue::VuFifoQueue(const char* name, VuFilter* filter) : VuFilteredList(name, filter) {}

int VuFifoQueue::Append(VuEntity* entity) {
  VuScopedLock lock;
  // In an empty queue last_ is null and the node goes to the head, which is also the end.
  // NodeLinked then moves last_.
  LinkAfter(last_, entity);
  return 1;
}

int VuFifoQueue::Insert(VuEntity* entity) {
  if (!InDatabase(entity)) return -1;
  if (!filter_ || !filter_->Test(entity)) return 0;
  return Append(entity);
}

int VuFifoQueue::LooseInsert(VuEntity* entity) {
  if (!InDatabase(entity)) return -1;
  if (!filter_ || !filter_->RemoveTest(entity)) return 0;
  return Append(entity);
}

int VuFifoQueue::Remove(VU_ID entityId) {
  VuScopedReference held;
  {
    VuScopedLock lock;
    held.Reset(vuDatabase != nullptr ? vuDatabase->Find(entityId) : nullptr);
  }
  return held.Get() != nullptr ? Remove(held.Get()) : 0;
}

// Tests the position instead of trusting the caller, so a node put in the middle by an edit
// iterator leaves last_ alone.
void VuFifoQueue::NodeLinked(VuLinkNode* node) {
  if (node->next == &vuTailNode) last_ = node;
}

void VuFifoQueue::NodeUnlinked(VuLinkNode* node, VuLinkNode* predecessor) {
  // Removing B from A B makes A the last; removing the sole node makes last_ null.
  if (node == last_) last_ = predecessor;
}

// Purge relinks nodes without the single-node hooks, so the last one is found anew by walking what
// was kept.
void VuFifoQueue::Purged() {
  last_ = nullptr;
  for (VuLinkNode* node = head_; node != &vuTailNode; node = node->next) last_ = node;
}

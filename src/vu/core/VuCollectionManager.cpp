/*
 * Keeps registered collections, grids and iterators on intrusive singly linked lists and walks
 * them under VuScopedLock to pass on insertions, removals, messages and moves. Removed nodes go
 * round a cycle: the kill functions queue them, GarbageCollect moves those no iterator needs to
 * the free lists, and NewListNode and NewTreeNode hand them out again. Entity references held by
 * queued list nodes are dropped after the collecting function has left its own lock scope. Some
 * methods call others that take the lock again, so the lock has to be re-entrant.
 */
#include "vu/core/VuCollectionManager.h"

#include <algorithm>
#include <array>
#include <vector>

#include "app/log/LogFile.h"
#include "vu/base/VuLock.h"
#include "vu/core/VuCollection.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuEntity.h"
#include "vu/core/VuFilter.h"
#include "vu/core/VuGridTree.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuNodeIndex.h"
#include "vu/core/VuRedBlackTree.h"
#include "vu/core/VuTreeIterator.h"

namespace {

// Unlinks an element from an intrusive singly linked list whose link member is given.
template <typename T, typename Link>
void UnlinkFrom(T*& head, T* element, Link link) {
  // Walks the links rather than the elements, so the head needs no case of its own. With A, B, C
  // and B to go, walk ends on A's link and C is written there. An element not on the list, or
  // null, changes nothing.
  for (T** walk = &head; *walk != nullptr; walk = &((*walk)->*link)) {
    if (*walk == element) {
      *walk = element->*link;
      // An element taken out this way ends any walk that reads its link afterwards, which is why
      // the broadcasts below fetch the next element before they call out.
      element->*link = nullptr;
      return;
    }
  }
}

template <typename T, typename Link>
bool Contains(T* head, const T* element, Link link) {
  for (T* walk = head; walk != nullptr; walk = walk->*link) {
    if (walk == element) return true;
  }
  return false;
}

}  // namespace

VuCollectionManager::VuCollectionManager() : sentinel_(std::make_unique<VuRBNode>()) {
  sentinel_->color = VU_RB_BLACK;
}

// The collection pass drops what no iterator needs; the second call then deletes nodes that were
// kept and both free lists. Both passes call through chainOwner, so the collections named by
// queued nodes must still exist here.
VuCollectionManager::~VuCollectionManager() {
  GarbageCollect();
  FreeAllQueued();
}

void VuCollectionManager::Register(VuCollection* collection) {
  if (collection == nullptr) return;
  VuScopedLock lock;
  // Pushing the head a second time would link it to itself, and every walk over the list would
  // then run for ever.
  if (Contains(collections_, collection, &VuCollection::nextCollection_)) return;
  collection->nextCollection_ = collections_;
  collections_ = collection;
}

void VuCollectionManager::Deregister(VuCollection* collection) {
  VuScopedLock lock;
  UnlinkFrom(collections_, collection, &VuCollection::nextCollection_);
}

void VuCollectionManager::RegisterGrid(VuGridTree* grid) {
  if (grid == nullptr) return;
  VuScopedLock lock;
  if (Contains(grids_, grid, &VuGridTree::nextGrid_)) return;
  grid->nextGrid_ = grids_;
  grids_ = grid;
}

void VuCollectionManager::DeregisterGrid(VuGridTree* grid) {
  VuScopedLock lock;
  UnlinkFrom(grids_, grid, &VuGridTree::nextGrid_);
}

// Precondition: the iterator is not null and not yet on the list, as neither is tested here. While
// it is listed, garbage collection reads its position, so it must deregister before it dies.
void VuCollectionManager::RegisterIterator(VuIterator* iterator) {
  VuScopedLock lock;
  iterator->nextIterator_ = iterators_;
  iterators_ = iterator;
}

void VuCollectionManager::DeregisterIterator(VuIterator* iterator) {
  VuScopedLock lock;
  UnlinkFrom(iterators_, iterator, &VuIterator::nextIterator_);
}

void VuCollectionManager::RegisterTreeIterator(VuRBIterator* iterator) {
  VuScopedLock lock;
  iterator->nextTreeIterator_ = treeIterators_;
  treeIterators_ = iterator;
}

void VuCollectionManager::DeregisterTreeIterator(VuRBIterator* iterator) {
  VuScopedLock lock;
  UnlinkFrom(treeIterators_, iterator, &VuRBIterator::nextTreeIterator_);
}

int VuCollectionManager::Add(VuEntity* entity) {
  VuScopedLock lock;
  int taken = 0;
  for (VuCollection* collection = collections_; collection != nullptr;) {
    // Fetched before the call, so the walk goes on even when Insert makes this collection
    // deregister itself.
    VuCollection* const next = collection->nextCollection_;
    if (collection->Insert(entity) == 1) ++taken;
    collection = next;
  }
  return taken;
}

int VuCollectionManager::Remove(VuEntity* entity) {
  VuScopedLock lock;
  int held = 0;
  uint32_t visited = 0;
  uint32_t searched = 0;
  for (VuCollection* collection = collections_; collection != nullptr;) {
    VuCollection* const next = collection->nextCollection_;
    // lastSearch_ is a mailbox: a collection's removal may report its count through NoteSearched.
    // Without the reset, a collection that reports nothing would be charged with its predecessor's
    // count. If three collections report 40, nothing and 150, visited is 3, searched is 190, and
    // just the last one is logged.
    lastSearch_.store(0, std::memory_order_relaxed);
    if (collection->Remove(entity) == 1) ++held;
    const uint32_t entries = lastSearch_.load(std::memory_order_relaxed);
    ++visited;
    searched += entries;
    if (entries > 100) {
      LogPrint(LogCat::vu, LogLevel::trace, "Searched %d entries to remove from %s type %s\n", static_cast<int>(entries),
               collection->Name(), collection->ClassName());
    }
    collection = next;
  }
  lastRemoveCollections_.store(visited, std::memory_order_relaxed);
  lastRemoveSearched_.store(searched, std::memory_order_relaxed);
  return held;
}

// Each collection's removal reads its index slot first; asking for every collection's slot before
// the first removal reads one lets the processor fetch them side by side. Nothing deeper is asked
// for: reading a slot for the node it names would wait for the slot, and hold up every fetch
// behind it.
void VuCollectionManager::PrefetchRemoval(VuEntity* entity, VuCollection* first) {
  const uint64_t entityKey = VuNodeIndex::EntityKey(entity);
  const uint64_t idKey = VuNodeIndex::IdKey(entity->Id());
  const auto fetch = [&](const VuCollection* collection) {
    // A collection without a removal index has no slot to fetch.
    if (collection->removalIndex_ == nullptr) return;
    collection->removalIndex_->Prefetch(collection->removalKey_ == VuCollection::RemovalKey::id ? idKey : entityKey);
  };
  VuScopedLock lock;
  if (first != nullptr) fetch(first);
  for (const VuCollection* collection = collections_; collection != nullptr; collection = collection->nextCollection_) {
    fetch(collection);
  }
}

bool VuCollectionManager::HandleMessage(VuMessage* message) {
  VuScopedLock lock;
  bool handled = false;
  for (VuCollection* collection = collections_; collection != nullptr;) {
    VuCollection* const next = collection->nextCollection_;
    // An answer of 1 does not stop the walk: the collections further on still get the message.
    if (collection->Handle(message) == 1) handled = true;
    collection = next;
  }
  return handled;
}

void VuCollectionManager::Move(VuEntity* entity, double newY, double newX) {
  VuScopedLock lock;
  for (VuGridTree* grid = grids_; grid != nullptr; grid = grid->nextGrid_) {
    // A suspended grid keeps the entity where it has it and is told that it missed a move.
    if (grid->IsSuspended()) {
      grid->NoteSkippedMove();
    } else {
      grid->Move(entity, newY, newX);
    }
  }
}

void VuCollectionManager::ReevaluateMembership(VuEntity* entity, uint32_t* flagWord, uint32_t bit) {
  Reevaluate(entity, flagWord, bit);
}

void VuCollectionManager::ReevaluateMembership(VuEntity* entity, std::atomic<uint32_t>* flagWord, uint32_t bit) {
  Reevaluate(entity, flagWord, bit);
}

// Word is a plain or an atomic uint32_t. The body only reads and assigns the word, which both
// support, so one template serves the two overloads.
template <typename Word>
void VuCollectionManager::Reevaluate(VuEntity* entity, Word* flagWord, uint32_t bit) {
  if (entity == nullptr || flagWord == nullptr) return;
  // An entity not yet in the database is in no collection, and none takes it before it is.
  if (entity->VuState() == VU_CREATED_STATE) return;
  VuScopedLock lock;
  const uint32_t oldValue = *flagWord;
  // The exclusive or flips the bit either way: with bit 4, a word of 5 becomes 1 and a word of 1
  // becomes 5.
  const uint32_t newValue = oldValue ^ bit;
  for (VuCollection* collection = collections_; collection != nullptr;) {
    VuCollection* const next = collection->nextCollection_;
    // Without a filter, membership cannot depend on the flag, so such a collection is passed over.
    // For the others the new value is put in the word just while the filter is asked, and taken
    // back before the next collection.
    if (VuFilter* filter = collection->Filter(); filter != nullptr) {
      *flagWord = newValue;
      if (collection->Find(entity->Id()) != nullptr) {
        // A filter that keeps its members never loses one here, though it can still gain one in
        // the branch below. The old word is restored ahead of the removal, so Remove sees the
        // entity as it was.
        if (!filter->KeepsMembers() && !filter->Test(entity)) {
          *flagWord = oldValue;
          collection->Remove(entity);
        }
      } else if (filter->Test(entity)) {
        // Runs with the new value still in place, so an Insert that asks the filter itself gets
        // the same answer as the test above.
        collection->Insert(entity);
      }
      *flagWord = oldValue;
    }
    collection = next;
  }
}

bool VuCollectionManager::IsReferenced(VuEntity* entity) {
  if (entity == nullptr) return false;
  VuScopedLock lock;
  for (const VuIterator* iterator = iterators_; iterator != nullptr; iterator = iterator->nextIterator_) {
    // A registered list iterator must have a node in curr_ here, while prev_ may be null. Tree
    // iterators are not consulted.
    if (iterator->curr_->entity == entity) return true;
    if (iterator->prev_ != nullptr && iterator->prev_->entity == entity) return true;
  }
  return false;
}

VuLinkNode* VuCollectionManager::NewListNode(VuEntity* entity, VuLinkNode* next, VU_ID id) {
  VuScopedLock lock;
  if (freeListNodes_.empty()) return new VuLinkNode(entity, next, id);
  VuLinkNode* node = freeListNodes_.back();
  freeListNodes_.pop_back();
  // A recycled node still carries the state of its last use, so a field added to VuLinkNode needs
  // a reset here as well. With removed left true, KillListNode would take the node for one already
  // queued and never queue it.
  node->removed = false;
  node->holdsReference = false;
  node->prev = nullptr;
  node->holder = nullptr;
  node->chainOwner = nullptr;
  node->entity = entity;
  node->id = id;
  node->next = next;
  return node;
}

VuRBNode* VuCollectionManager::NewTreeNode() {
  VuScopedLock lock;
  if (freeTreeNodes_.empty()) return new VuRBNode;
  VuRBNode* node = freeTreeNodes_.back();
  freeTreeNodes_.pop_back();
  *node = VuRBNode{};
  return node;
}

void VuCollectionManager::RecycleTreeNode(VuRBNode* node) {
  if (node == nullptr) return;
  VuScopedLock lock;
  // Goes past the kill queue, since no iterator can stand on a node that was never in a tree. A
  // node that has been in one must go through KillTreeNode.
  freeTreeNodes_.push_back(node);
}

void VuCollectionManager::KillListNode(VuLinkNode* node, bool cut) {
  // The end marker is shared by the lists and must never be queued, or it would be handed out as a
  // fresh node.
  if (node == nullptr || node == &vuTailNode) return;
  VuScopedLock lock;
  // Done before the test for removal, so a node queued earlier without a cut can still be cut now.
  // An iterator standing on it then steps to the end marker.
  if (cut) node->next = &vuTailNode;
  // A node queued twice would reach the free list twice and be given to two owners.
  if (node->IsRemoved()) return;  // queued already
  node->removed = true;
  listKillQueue_.push_back(node);
}

// The caller vouches that the node is neither null nor queued already, as no test is made.
void VuCollectionManager::QueueRemovedNode(VuLinkNode* node) {
  VuScopedLock lock;
  node->removed = true;
  listKillQueue_.push_back(node);
}

void VuCollectionManager::UnlinkRemovedNodes() {
  VuScopedLock lock;
  for (VuLinkNode* node : listKillQueue_) {
    // A null chainOwner means that no collection still has the node in its chain. The nodes stay
    // in the queue; only their chains change.
    if (node->chainOwner != nullptr) node->chainOwner->UnlinkRemoved(node);
  }
  DeleteEmptiedGridNodes();
}

// Takes no lock itself: the callers hold it. It has to follow the unlinking, because until then a
// grid's tree node may still have removed entries in its chain.
void VuCollectionManager::DeleteEmptiedGridNodes() {
  for (VuGridTree* grid = grids_; grid != nullptr; grid = grid->nextGrid_) grid->DeleteEmptiedNodes();
}

void VuCollectionManager::KillTreeNode(VuRBNode* node, bool cut) {
  if (node == nullptr) return;
  VuScopedLock lock;
  // Without a cut the successor link stays, so that an iterator on the removed node can still step
  // onwards. The other three links are cleared below in either case.
  if (cut) node->next = nullptr;
  if (node->removed) return;
  node->removed = true;
  node->left = node->right = node->parent = nullptr;
  treeKillQueue_.push_back(node);
}

namespace {

// How far ahead a walk over queued nodes asks for the nodes it reaches next.
constexpr size_t kLookAhead = 8;

// Walks a kill queue newest first, showing each node to `visit`, then freeing each node `kept`
// does not keep; kept nodes stay in the queue in their order. The number freed.
template <typename Node, typename Kept, typename Free, typename Visit>
int Collect(std::vector<Node*>& queue, Kept kept, Free free, Visit visit) {
  // Kept nodes are packed towards the back. With A, B, C, D and B and D kept, D stays in slot 3, C
  // is freed, B moves to slot 2 and A is freed; write ends at 2, the first two slots are erased,
  // and B, D remain. Slots below i are untouched until reached, so visit may look ahead there.
  size_t write = queue.size();
  int freed = 0;
  for (size_t i = queue.size(); i-- > 0;) {
    visit(queue, i);
    Node* node = queue[i];
    if (kept(node)) {
      queue[--write] = node;
      continue;
    }
    free(node);
    ++freed;
  }
  queue.erase(queue.begin(), queue.begin() + static_cast<long>(write));
  return freed;
}

}  // namespace

// Works in three steps: find what iterators pin, sort both queues into kept and reusable nodes,
// then drop the entity references. The result counts nodes moved to the free lists; their memory
// is not returned to the heap.
int VuCollectionManager::GarbageCollect() {
  std::vector<VuEntity*> released;
  int freed = 0;
  {
    VuScopedLock lock;
    // Nodes an iterator stands on, the removed nodes it would walk through from there, and the
    // entities it stands on.
    std::vector<const VuLinkNode*> pinned;
    // Matching by entity keeps every queued node of an entity an iterator stands on, whichever
    // collection it came from, so a reference such a node holds is not dropped under the iterator.
    std::vector<const VuEntity*> standing;
    for (const VuIterator* iterator = iterators_; iterator != nullptr; iterator = iterator->nextIterator_) {
      for (const VuLinkNode* node : {iterator->curr_, iterator->prev_}) {
        if (node != nullptr && node->entity != nullptr) standing.push_back(node->entity);
        // With an iterator on removed A, followed by removed B and live C, this pins A and B and
        // stops at C, which is not queued.
        while (node != nullptr && node != &vuTailNode && node->IsRemoved()) {
          pinned.push_back(node);
          node = node->next;
        }
      }
    }
    // Spares the two linear searches per node when no iterator stands anywhere.
    const bool anyKept = !pinned.empty() || !standing.empty();
    const auto keptListNode = [&](const VuLinkNode* node) {
      return anyKept && (std::find(pinned.begin(), pinned.end(), node) != pinned.end() ||
                         (node->entity != nullptr && std::find(standing.begin(), standing.end(), node->entity) != standing.end()));
    };
    // A node its collection left in its chain leaves it first, kept or not; the nodes ahead and their
    // neighbours are asked for early, so that the unlinking of many nodes overlaps.
    const auto unlink = [](const std::vector<VuLinkNode*>& queue, size_t i) {
      // The walk runs downwards, so ahead means a lower index. At i = 20, node 4 is fetched, node
      // 12 gets stage 0, node 16 gets stage 1, and node 20 is unlinked. The chainOwner read at
      // distance 8 thus finds a node asked for eight steps earlier.
      if (i >= 2 * kLookAhead) __builtin_prefetch(queue[i - 2 * kLookAhead]);
      for (const int stage : {0, 1}) {
        const size_t distance = kLookAhead >> stage;
        if (i < distance) continue;
        const VuLinkNode* ahead = queue[i - distance];
        if (ahead->chainOwner != nullptr) ahead->chainOwner->PrefetchUnlink(ahead, stage);
      }
      VuLinkNode* node = queue[i];
      if (node->chainOwner != nullptr) node->chainOwner->UnlinkRemoved(node);
    };
    const int listFreed = Collect(
        listKillQueue_, keptListNode,
        [&](VuLinkNode* node) {
          // Only noted here, because dropping the reference can run a destructor. The pointer has
          // to be saved before the node's entity is cleared.
          if (node->holdsReference && node->entity != nullptr) released.push_back(node->entity);
          // Kept for reuse: a look-up running beside a writer may still step on it (VuHashTable.h).
          node->entity = nullptr;
          node->holdsReference = false;
          freeListNodes_.push_back(node);
        },
        unlink);
    DeleteEmptiedGridNodes();
    if (listFreed > 0) LogPrint(LogCat::vu, LogLevel::trace, "Removed %d items from the llkillqueue", listFreed);

    std::vector<const VuRBNode*> pinnedTree;
    for (const VuRBIterator* iterator = treeIterators_; iterator != nullptr;
         iterator = iterator->nextTreeIterator_) {
      // As with list nodes, the removed run from the iterator's node up to the first live one is
      // kept. A cut node has no successor and ends the run.
      for (const VuRBNode* node = iterator->currNode_; node != nullptr && node->removed; node = node->next) {
        pinnedTree.push_back(node);
      }
    }
    const int treeFreed = Collect(
        treeKillQueue_,
        [&](const VuRBNode* node) {
          return !pinnedTree.empty() && std::find(pinnedTree.begin(), pinnedTree.end(), node) != pinnedTree.end();
        },
        [&](VuRBNode* node) { freeTreeNodes_.push_back(node); },
        [](const std::vector<VuRBNode*>& queue, size_t i) {
          if (i >= kLookAhead) __builtin_prefetch(queue[i - kLookAhead]);
        });
    if (treeFreed > 0) LogPrint(LogCat::vu, LogLevel::trace, "Removed %d items from the rbkillqueue", treeFreed);
    freed = listFreed + treeFreed;
  }
  // The database's references go outside the lock: a last one runs the entity's destructor, which
  // reads the entity and, freeing it, the heap's record just past it.
  for (size_t i = 0; i < released.size(); ++i) {
    if (i + kLookAhead < released.size()) {
      const auto* ahead = reinterpret_cast<const char*>(released[i + kLookAhead]);
      for (size_t offset = 0; offset < sizeof(VuEntity) + 16; offset += 64) __builtin_prefetch(ahead + offset);
    }
    // An entity can be listed several times, once per node that held a reference. Later entries
    // stay valid, as each still has its own reference to drop.
    VuDeReferenceEntity(released[i]);
  }
  return freed;
}

void VuCollectionManager::Shutdown(bool all) {
  VuScopedLock lock;
  // Must precede the cut: overwriting the next link of a node still in a chain would lose the rest
  // of that chain.
  UnlinkRemovedNodes();
  // Iterators standing on removed nodes now come to the end instead of walking on into collections
  // that are about to be purged.
  for (VuLinkNode* node : listKillQueue_) node->next = &vuTailNode;
  for (VuRBNode* node : treeKillQueue_) node->next = nullptr;
  for (VuCollection* collection = collections_; collection != nullptr;) {
    VuCollection* const next = collection->nextCollection_;
    collection->Purge(all);
    collection = next;
  }
  if (vuDatabase != nullptr) vuDatabase->Shutdown(all);
}

// Pays no heed to iterators, so none may still stand on a queued node. This suits the destructor,
// its one caller.
void VuCollectionManager::FreeAllQueued() {
  std::vector<VuEntity*> released;
  {
    VuScopedLock lock;
    UnlinkRemovedNodes();
    for (auto node = listKillQueue_.rbegin(); node != listKillQueue_.rend(); ++node) {
      if ((*node)->holdsReference && (*node)->entity != nullptr) released.push_back((*node)->entity);
      delete *node;
    }
    listKillQueue_.clear();
    // These nodes hold no reference: collection cleared their entity before putting them here.
    for (VuLinkNode* node : freeListNodes_) delete node;
    freeListNodes_.clear();
    for (VuRBNode* node : treeKillQueue_) delete node;
    treeKillQueue_.clear();
    for (VuRBNode* node : freeTreeNodes_) delete node;
    freeTreeNodes_.clear();
  }
  for (VuEntity* entity : released) VuDeReferenceEntity(entity);
}

// Counts nodes kept for iterators too, so the length need not be 0 after a collection.
int VuCollectionManager::ListKillQueueLength() const {
  VuScopedLock lock;
  return static_cast<int>(listKillQueue_.size());
}

int VuCollectionManager::TreeKillQueueLength() const {
  VuScopedLock lock;
  return static_cast<int>(treeKillQueue_.size());
}

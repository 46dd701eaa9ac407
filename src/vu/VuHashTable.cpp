/*
 * Keeps entities in chained buckets by id, with changes made under the library's lock and look-ups
 * by id tried first without it. A change brackets its chain stores with a ChainChange; Find
 * compares the counter before and after its walk and takes the lock when its attempts fail.
 * Removal has two stages: a node is unlinked from its chain, then handed to QueueNode, since an
 * iterator may still stand on it. The filtered table puts its filter's tests in front of the same
 * operations.
 */
#include "vu/VuHashTable.h"

#include "vu/VuCollectionManager.h"
#include "vu/VuEntity.h"
#include "vu/VuFilter.h"
#include "vu/VuLock.h"

namespace {

// A walk longer than this met nodes being recycled under it; it gives up and asks again.
constexpr uint32_t kLongestOptimisticWalk = 1u << 20;
constexpr int kOptimisticAttempts = 2;

}  // namespace

// The counter goes odd before the chain stores and even after them; the chain stores release,
// so no reader sees one of them without the odd count before it.
VuHashTable::ChainChange::ChainChange(VuHashTable* table) : table_(table) {
  // A separate load and store are enough because changers hold the lock; a second change begun
  // inside the first would turn the counter even in mid-change.
  table_->changes_.store(table_->changes_.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
}

VuHashTable::ChainChange::~ChainChange() {
  table_->changes_.store(table_->changes_.load(std::memory_order_relaxed) + 1, std::memory_order_release);
}

VuHashTable::VuHashTable(const char* name, unsigned int bucketCount, unsigned int keyMultiplier)
    : VuCollection(name),
      bucketCount_(bucketCount > 0 ? bucketCount : 1),
      keyMultiplier_(keyMultiplier),
      table_(new VuLink[bucketCount_ + 1]) {
  for (unsigned int i = 0; i < bucketCount_; ++i) table_[i] = &vuTailNode;
  table_[bucketCount_] = nullptr;
}

VuHashTable::~VuHashTable() {
  UnregisterOnDestruction();
  VuHashTable::Purge(true);
}

void VuHashTable::QueueNode(VuLinkNode* node, bool cut) {
  if (vuCollectionManager != nullptr) {
    vuCollectionManager->KillListNode(node, cut);
  } else {
    delete node;  // without a manager there are no iterators to protect
  }
}

int VuHashTable::HashInsert(VuEntity* entity, bool holdsReference) {
  const VU_ID id = entity->Id();
  // The duplicate test compares ids, not pointers, so a different entity with the same id is
  // refused too.
  VuLink& head = table_[Bucket(id)];
  uint32_t searched = 0;
  for (const VuLinkNode* node = head; node != &vuTailNode; node = node->next) {
    ++searched;
    if (node->id.Load() == id) {
      NoteSearched(searched);
      return 0;
    }
  }
  NoteSearched(searched);
  // The node is filled in completely before the store to head lets readers reach it.
  VuLinkNode* node = VuNewLinkNode(entity, head);
  node->holdsReference = holdsReference;
  {
    ChainChange change(this);
    head = node;
  }
  if (++count_ > maxCount_) maxCount_ = count_;
  return 1;
}

// Matches the pointer: another entity that carries the same id stays in. The removed node's own
// link is left alone here, so a walk standing on it can go on down the chain.
VuLinkNode* VuHashTable::HashUnlink(VuEntity* entity) {
  VuLink* link = &table_[Bucket(entity->Id())];
  uint32_t searched = 0;
  for (VuLinkNode* node = *link; node != &vuTailNode; link = &node->next, node = node->next) {
    ++searched;
    if (node->entity == entity) {
      {
        ChainChange change(this);
        *link = node->next;
      }
      --count_;
      NoteSearched(searched);
      return node;
    }
  }
  NoteSearched(searched);
  return nullptr;
}

VuLinkNode* VuHashTable::HashUnlink(VU_ID id) {
  VuLink* link = &table_[Bucket(id)];
  uint32_t searched = 0;
  for (VuLinkNode* node = *link; node != &vuTailNode; link = &node->next, node = node->next) {
    ++searched;
    if (node->id.Load() == id) {
      {
        ChainChange change(this);
        *link = node->next;
      }
      --count_;
      NoteSearched(searched);
      return node;
    }
  }
  NoteSearched(searched);
  return nullptr;
}

VuEntity* VuHashTable::HashFind(VU_ID id) const {
  for (const VuLinkNode* node = table_[Bucket(id)]; node != &vuTailNode; node = node->next) {
    if (node->id.Load() == id) return node->entity;
  }
  return nullptr;
}

void VuHashTable::UnlinkForPurge(bool all, std::vector<VuLinkNode*>& removed) {
  // One change covers the whole table, so a look-up that starts during the purge finds the counter
  // odd and waits for the lock.
  ChainChange change(this);
  for (unsigned int bucket = 0; bucket < bucketCount_; ++bucket) {
    VuLink* link = &table_[bucket];
    VuLinkNode* node = *link;
    // With A, B, C in a chain and only B kept, A goes to removed, the bucket is pointed at B, C
    // goes to removed, and B's link is closed with the tail node. A node without an entity goes
    // even in a partial purge.
    while (node != &vuTailNode) {
      VuLinkNode* const next = node->next;
      if (!all && node->entity != nullptr && KeptByPartialPurge(node->entity)) {
        *link = node;
        link = &node->next;
      } else {
        removed.push_back(node);
        --count_;
      }
      node = next;
    }
    *link = &vuTailNode;
  }
}

int VuHashTable::Insert(VuEntity* entity) {
  if (entity == nullptr || entity->VuState() != VU_MEM_ACTIVE) return -1;
  VuScopedLock lock;
  return HashInsert(entity, false);
}

int VuHashTable::Remove(VuEntity* entity) {
  if (entity == nullptr) return 0;
  VuScopedLock lock;
  VuLinkNode* node = HashUnlink(entity);
  if (node == nullptr) return 0;
  QueueNode(node, false);
  return 1;
}

// Unlinks by id alone, so a filtered table's RemoveTest is not asked on this path.
int VuHashTable::Remove(VU_ID entityId) {
  VuScopedLock lock;
  VuLinkNode* node = HashUnlink(entityId);
  if (node == nullptr) return 0;
  QueueNode(node, false);
  return 1;
}

int VuHashTable::RemoveFoundEntity(VU_ID entityId) {
  // The reference outlives the lock's scope and holds the entity until the virtual Remove has run,
  // which lets a derived table apply its own test. If another thread removes the entity in
  // between, Remove finds nothing and returns 0.
  VuScopedReference hold;
  {
    VuScopedLock lock;
    VuEntity* entity = HashFind(entityId);
    if (entity == nullptr) return 0;
    hold.Reset(entity);
  }
  return Remove(hold.Get());
}

int VuHashTable::Purge(bool all) {
  VuScopedLock lock;
  std::vector<VuLinkNode*> removed;
  UnlinkForPurge(all, removed);
  for (VuLinkNode* node : removed) QueueNode(node, true);
  return static_cast<int>(removed.size());
}

int VuHashTable::Count() {
  VuScopedLock lock;
  return count_;
}

int VuHashTable::MaxCount() const {
  VuScopedLock lock;
  return maxCount_;
}

bool VuHashTable::IsEmpty() { return Count() == 0; }

VuEntity* VuHashTable::Find(VuEntity* entity) { return entity != nullptr ? Find(entity->Id()) : nullptr; }

// Each attempt reads the counter, walks the chain and reads the counter again. An odd first
// reading uses up an attempt as well.
VuEntity* VuHashTable::Find(VU_ID entityId) {
  const VuLink& head = table_[Bucket(entityId)];
  for (int attempt = 0; attempt < kOptimisticAttempts; ++attempt) {
    const uint32_t before = changes_.load(std::memory_order_acquire);
    if ((before & 1) != 0) continue;  // a change is under way
    // Acquire loads: the counter is read again only after everything the walk read.
    VuEntity* found = nullptr;
    const VuLinkNode* node = head.LoadAcquire();
    uint32_t steps = 0;
    for (; node != &vuTailNode && node != nullptr && steps < kLongestOptimisticWalk; ++steps) {
      if (node->id.LoadAcquire() == entityId) {
        found = node->entity.LoadAcquire();
        break;
      }
      node = node->next.LoadAcquire();
    }
    // A miss needs this check as much as a hit. If the counter was 6 and an insertion took it
    // through 7 to 8, the result is dropped, whatever the walk found.
    if (steps < kLongestOptimisticWalk && changes_.load(std::memory_order_relaxed) == before) return found;
  }
  // Under the lock no change can be under way, so this answer needs no second look.
  VuScopedLock lock;
  return HashFind(entityId);
}

VuFilteredHashTable::VuFilteredHashTable(const char* name, VuFilter* filter, unsigned int bucketCount,
                                         unsigned int keyMultiplier)
    : VuHashTable(name, bucketCount, keyMultiplier), filter_(filter != nullptr ? filter->Copy() : nullptr) {}

// Unregisters while the filter and this class's Handle still exist; by the time the base
// destructor does the same, both are gone.
VuFilteredHashTable::~VuFilteredHashTable() { UnregisterOnDestruction(); }

int VuFilteredHashTable::Insert(VuEntity* entity) {
  if (entity == nullptr || entity->VuState() != VU_MEM_ACTIVE) return -1;
  // A refusal by the filter returns 0, the same as a duplicate id, so callers cannot tell the two
  // apart.
  if (!filter_ || !filter_->Test(entity)) return 0;
  return VuHashTable::Insert(entity);
}

int VuFilteredHashTable::LooseInsert(VuEntity* entity) {
  if (entity == nullptr || entity->VuState() != VU_MEM_ACTIVE) return -1;
  if (!filter_ || !filter_->RemoveTest(entity)) return 0;
  return VuHashTable::Insert(entity);
}

int VuFilteredHashTable::Remove(VuEntity* entity) {
  if (entity == nullptr || !filter_ || !filter_->RemoveTest(entity)) return 0;
  return VuHashTable::Remove(entity);
}

int VuFilteredHashTable::Handle(VuMessage* message) { return RetestMembership(filter_.get(), message); }

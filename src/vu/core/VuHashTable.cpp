/*
 * Keeps entities in two structures at once: an index by id that answers look-ups, and bucket
 * chains that iteration walks. The public operations that change the table take the library lock
 * and leave the work to helpers that expect it held; these bracket their changes with a counter,
 * which lets Find answer without the lock. With a collection manager, a removed entity leaves the
 * index at once, while its node is queued and leaves the chain later through UnlinkRemoved. A
 * purge instead unlinks in one pass and queues the nodes afterwards. The filtered table puts a
 * filter's test in front of the same operations.
 */
#include "vu/core/VuHashTable.h"

#include <algorithm>
#include <bit>

#include "vu/base/VuLock.h"
#include "vu/core/VuCollectionManager.h"
#include "vu/core/VuEntity.h"
#include "vu/core/VuFilter.h"

namespace {

// Bounds the tries without the lock, so a look-up under steady changes ends up waiting for the
// lock instead of repeating forever.
constexpr int kOptimisticAttempts = 2;

}  // namespace

// The counter goes odd before the chain stores and even after them; the chain stores release,
// so no reader sees one of them without the odd count before it.
VuHashTable::ChainChange::ChainChange(VuHashTable* table) : table_(table) {
  // A plain load and store are enough because writers hold the lock. Brackets must not nest: from
  // 4 the outer one makes 5, an inner one would make 6, and a reader would take the unfinished
  // change for a finished one.
  table_->changes_.store(table_->changes_.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
}

VuHashTable::ChainChange::~ChainChange() {
  // The release pairs with the acquire in Find: a reader that sees this even count also sees the
  // whole change before it.
  table_->changes_.store(table_->changes_.load(std::memory_order_relaxed) + 1, std::memory_order_release);
}

// A count of zero becomes 1, since Bucket divides by it. The bitmap is rounded up to whole words:
// 130 buckets take (130 + 63) / 64 = 3 words.
VuHashTable::VuHashTable(const char* name, unsigned int bucketCount, unsigned int keyMultiplier)
    : VuCollection(name),
      bucketCount_(bucketCount > 0 ? bucketCount : 1),
      keyMultiplier_(keyMultiplier),
      table_(new VuLink[bucketCount_ + 1]),
      occupied_((bucketCount_ + 63) / 64, 0) {
  for (unsigned int i = 0; i < bucketCount_; ++i) table_[i] = &vuTailNode;
  table_[bucketCount_] = nullptr;
  SetRemovalIndex(&index_, RemovalKey::id);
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
  const uint64_t key = VuNodeIndex::IdKey(id);
  uint32_t searched = 0;
  const bool held = index_.Holds(key, nullptr, &searched);
  NoteSearched(searched);
  if (held) return 0;
  const unsigned int bucket = Bucket(id);
  VuLink& head = table_[bucket];
  VuLinkNode* const first = head;
  VuLinkNode* node = VuNewLinkNode(entity, first);
  node->holdsReference = holdsReference;
  {
    ChainChange change(this);
    // The tail node is shared by all chains, so its prev is never written.
    if (first != &vuTailNode) first->prev = node;
    head = node;
    MarkOccupied(bucket);
    index_.Add(key, entity, node);
  }
  chainsEmptied_ = false;
  if (++count_ > maxCount_) maxCount_ = count_;
  return 1;
}

// A node without a predecessor is the head, and its bucket is worked out from the id kept in the
// node. The node's own next is left alone, so a walk standing on it can still move on.
void VuHashTable::UnlinkFromChain(VuLinkNode* node) {
  VuLinkNode* const next = node->next;
  if (node->prev != nullptr) {
    node->prev->next = next;
  } else {
    const unsigned int bucket = Bucket(node->id);
    table_[bucket] = next;
    if (next == &vuTailNode) MarkEmpty(bucket);
  }
  if (next != &vuTailNode) next->prev = node->prev;
}

// Emptying every chain costs a store per bucket; unlinking a node reads its two neighbours.
void VuHashTable::UnlinkRemoved(VuLinkNode* node) {
  node->chainOwner = nullptr;
  --removedInChains_;
  if (chainsEmptied_) return;
  ChainChange change(this);
  // The 1 added back is the node just counted off. With 1024 buckets and no live entity, 64
  // waiting nodes give 64 * 16 = 1024 and the chains are emptied at once; 63 give 1008 and this
  // node is unlinked singly.
  if (count_ == 0 && (removedInChains_ + 1) * 16 >= bucketCount_) {
    for (unsigned int bucket = 0; bucket < bucketCount_; ++bucket) table_[bucket] = &vuTailNode;
    std::fill(occupied_.begin(), occupied_.end(), 0);
    chainsEmptied_ = removedInChains_ > 0;
    return;
  }
  UnlinkFromChain(node);
}

unsigned int VuHashTable::NextOccupied(unsigned int bucket) const {
  if (bucket >= bucketCount_) return bucketCount_;
  size_t word = bucket / 64;
  // Masks off the buckets before the start. For bucket 70 the search begins in word 1 without its
  // lowest 6 bits; if bit 9 is the first one set, the result is 64 + 9 = 73.
  uint64_t bits = occupied_[word] & (~uint64_t{0} << (bucket % 64));
  while (bits == 0) {
    if (++word == occupied_.size()) return bucketCount_;
    bits = occupied_[word];
  }
  return static_cast<unsigned int>(word * 64 + static_cast<size_t>(std::countr_zero(bits)));
}

// Fetches the two neighbours that UnlinkFromChain will write to; the tail is left out because it
// is not written.
void VuHashTable::PrefetchUnlink(const VuLinkNode* node, int stage) const {
  if (stage != 0) return;
  if (node->prev != nullptr) __builtin_prefetch(node->prev);
  if (node->next != &vuTailNode) __builtin_prefetch(node->next.Load());
}

bool VuHashTable::HashRemove(VU_ID id, const VuEntity* entity) {
  const uint64_t key = VuNodeIndex::IdKey(id);
  VuLinkNode* node = nullptr;
  uint32_t searched = 0;
  VuEntity* held = index_.HeldEntity(key, &node, &searched);
  NoteSearched(searched);
  // When an entity is given, a different object held under the same id stays in the table.
  if (node == nullptr || (entity != nullptr && held != entity)) return false;
  ChainChange change(this);
  index_.Erase(key);
  --count_;
  if (vuCollectionManager != nullptr) {
    // The owner is set before the node is queued, so that the collection can find the table whose
    // chain still holds it. The count has already dropped, although the node is still linked.
    node->chainOwner = this;
    ++removedInChains_;
    vuCollectionManager->QueueRemovedNode(node);
  } else {
    UnlinkFromChain(node);
    delete node;  // without a manager there are no iterators to protect
  }
  return true;
}

void VuHashTable::UnlinkForPurge(bool all, std::vector<VuLinkNode*>& removed) {
  // The index is empty for a while and refilled only with the kept nodes. The bracket makes a Find
  // that overlaps this repeat, so it does not report a kept entity as absent.
  ChainChange change(this);
  index_.Clear();
  for (unsigned int bucket = 0; bucket < bucketCount_; ++bucket) {
    VuLink* link = &table_[bucket];
    // The link trails behind as the place where the next kept node is attached. A chain of A kept,
    // B removed earlier, C purged and D kept becomes A, D; only C goes into the removed list and
    // lowers the count.
    VuLinkNode* node = *link;
    VuLinkNode* kept = nullptr;
    while (node != &vuTailNode) {
      VuLinkNode* const next = node->next;
      if (node->IsRemoved()) {
        node->chainOwner = nullptr;  // removed earlier and queued already: it just leaves the chain
      } else if (!all && node->entity != nullptr && KeptByPartialPurge(node->entity)) {
        *link = node;
        node->prev = kept;
        kept = node;
        link = &node->next;
        index_.Add(VuNodeIndex::IdKey(node->id), node->entity, node);
      } else {
        removed.push_back(node);
        --count_;
      }
      node = next;
    }
    *link = &vuTailNode;
    if (kept == nullptr) MarkEmpty(bucket);
  }
  removedInChains_ = 0;
  chainsEmptied_ = false;
}

int VuHashTable::Insert(VuEntity* entity) {
  if (entity == nullptr || entity->VuState() != VU_MEM_ACTIVE) return -1;
  VuScopedLock lock;
  return HashInsert(entity, false);
}

int VuHashTable::Remove(VuEntity* entity) {
  if (entity == nullptr) return 0;
  VuScopedLock lock;
  return HashRemove(entity->Id(), entity) ? 1 : 0;
}

int VuHashTable::Remove(VU_ID entityId) {
  VuScopedLock lock;
  return HashRemove(entityId, nullptr) ? 1 : 0;
}

// The reference keeps the entity alive between releasing the lock and the virtual Remove, which
// lets a derived table's own removal run.
int VuHashTable::RemoveFoundEntity(VU_ID entityId) {
  VuScopedReference hold;
  {
    VuScopedLock lock;
    VuEntity* entity = HashFind(entityId);
    if (entity == nullptr) return 0;
    hold.Reset(entity);
  }
  return Remove(hold.Get());
}

// Nodes are queued only after the change bracket has closed, but still under the lock. The result
// leaves out nodes that had been removed earlier.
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

VuEntity* VuHashTable::Find(VU_ID entityId) {
  const uint64_t key = VuNodeIndex::IdKey(entityId);
  for (int attempt = 0; attempt < kOptimisticAttempts; ++attempt) {
    const uint32_t before = changes_.load(std::memory_order_acquire);
    if ((before & 1) != 0) continue;  // a change is under way
    // The index's loads acquire: the counter is read again only after everything they read.
    VuEntity* found = index_.Lookup(key);
    // A null result is checked in the same way. If the count was 6 and a change has since made it
    // 8, the answer is discarded and the look-up repeated.
    if (changes_.load(std::memory_order_relaxed) == before) return found;
  }
  VuScopedLock lock;
  return HashFind(entityId);
}

VuFilteredHashTable::VuFilteredHashTable(const char* name, VuFilter* filter, unsigned int bucketCount,
                                         unsigned int keyMultiplier)
    : VuHashTable(name, bucketCount, keyMultiplier), filter_(filter != nullptr ? filter->Copy() : nullptr) {}

// The filter is destroyed before the base destructor runs, so the table has to be unregistered
// here, while the filter still exists.
VuFilteredHashTable::~VuFilteredHashTable() { UnregisterOnDestruction(); }

// A result of -1 means the entity is not active; 0 means that the filter turned it down or the id
// is already held.
int VuFilteredHashTable::Insert(VuEntity* entity) {
  if (entity == nullptr || entity->VuState() != VU_MEM_ACTIVE) return -1;
  if (!filter_ || !filter_->Test(entity)) return 0;
  return VuHashTable::Insert(entity);
}

int VuFilteredHashTable::LooseInsert(VuEntity* entity) {
  if (entity == nullptr || entity->VuState() != VU_MEM_ACTIVE) return -1;
  if (!filter_ || !filter_->RemoveTest(entity)) return 0;
  return VuHashTable::Insert(entity);
}

// An entity that fails RemoveTest is not even looked up. Removal by id comes from the base class
// and does not ask the filter.
int VuFilteredHashTable::Remove(VuEntity* entity) {
  if (entity == nullptr || !filter_ || !filter_->RemoveTest(entity)) return 0;
  return VuHashTable::Remove(entity);
}

int VuFilteredHashTable::Handle(VuMessage* message) { return RetestMembership(filter_.get(), message); }

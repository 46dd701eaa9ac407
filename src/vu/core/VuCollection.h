#pragma once
// VuCollection: the base of every list of entities (hash tables, the database and anti-database,
// linked, filtered and ordered lists, FIFO queues, red-black trees and grid trees).
//
// Results: Insert answers 1 inserted, 0 refused (by the filter, or already held by a hash
// table), -1 invalid (the entity is not in the database); Remove answers 1 removed, 0 not found.
// Every change runs under the library lock "Vu", and so do Find, Count and the iterators' steps.
//
// A registered collection follows the database: every insertion into vuDatabase is offered to it,
// every removal removes the entity from it, and messages are shown to it so that a filtered
// collection can re-test membership. Collections are not registered by construction; the owner
// calls Register and, before deleting, Unregister (a destructor unregisters a collection that is
// still registered).
//
// Removed nodes are not freed at once: the collection manager queues them and frees them when no
// iterator stands on them, so any thread may remove while others iterate. A collection may even
// leave a removed node in its chain (hash tables do): marked, it is passed over by every walk, and
// the garbage collection has the collection unlink it with the other removed nodes
// (UnlinkRemoved), so that a removal does not wait for the nodes around it to be read.
#include <atomic>
#include <cstdint>

#include "vu/base/VU_ID.h"
#include "vu/base/VuNodePool.h"
#include "vu/core/VuCollectionManager.h"

class VuEntity;
class VuFilter;
class VuMessage;
class VuNodeIndex;
struct VuRBNode;

// Type codes answered by Type().
enum VuCollectionType : int {
  VU_HASH_TABLE_COLLECTION = 0x101,
  VU_FILTERED_HASH_TABLE_COLLECTION = 0x102,
  VU_DATABASE_COLLECTION = 0x103,
  VU_ANTI_DATABASE_COLLECTION = 0x104,
  VU_LINKED_LIST_COLLECTION = 0x201,
  VU_FILTERED_LIST_COLLECTION = 0x202,
  VU_ORDERED_LIST_COLLECTION = 0x203,
  VU_FIFO_QUEUE_COLLECTION = 0x205,
  VU_RED_BLACK_TREE_COLLECTION = 0x401,
  VU_GRID_TREE_COLLECTION = 0x801,
};

namespace platform {

// A value that one thread may read while another, holding the lock, writes it. Stores release
// (what was written before is seen by whoever sees the new value), loads are relaxed unless the
// reader asks for acquire; on the machines we build for all of them are plain moves.
template <typename T>
class SharedValue {
 public:
  constexpr SharedValue(T value = T{}) : value_(value) {}
  SharedValue(const SharedValue& other) : value_(other.Load()) {}
  SharedValue& operator=(const SharedValue& other) {
    Store(other.Load());
    return *this;
  }
  SharedValue& operator=(T value) {
    Store(value);
    return *this;
  }
  operator T() const { return Load(); }
  T operator->() const { return Load(); }
  T Load() const { return value_.load(std::memory_order_relaxed); }
  T LoadAcquire() const { return value_.load(std::memory_order_acquire); }
  void Store(T value) { value_.store(value, std::memory_order_release); }

 private:
  std::atomic<T> value_;
};

}  // namespace platform

// A node of the linked lists, the hash buckets and the red-black trees' entries. Every chain ends
// in the shared end marker vuTailNode, whose entity is null. Nodes are made by VuNewLinkNode and
// recycled by the collection manager, never handed back to the heap while it lives: a hash
// look-up that runs beside a writer may step on a node that was just removed (VuHashTable.h).
struct VuLinkNode {
  constexpr VuLinkNode() = default;
  VuLinkNode(VuEntity* nodeEntity, VuLinkNode* nextNode, VU_ID entityId)
      : entity(nodeEntity), next(nextNode), id(entityId) {}

  platform::SharedValue<VuEntity*> entity{nullptr};
  platform::SharedValue<VuLinkNode*> next{nullptr};
  platform::SharedValue<VU_ID> id;  // the entity's id, kept beside it so that searches by id stay in the node
  // The node before this one in its list or bucket chain (null for the first), so that a node is
  // unlinked without a walk. Only writers, under the lock, use it; it means nothing once the node
  // left its chain, and the red-black trees' entries do not keep it.
  VuLinkNode* prev = nullptr;
  // A red-black tree's entry: the tree node that holds it (VuRedBlackTree.h).
  VuRBNode* holder = nullptr;
  // A node removed from its collection but still in its chain (a hash bucket), passed over as
  // removed until the garbage collection has that collection unlink it (VuCollection::UnlinkRemoved).
  VuCollection* chainOwner = nullptr;
  // The node carries the database's reference on its entity, dropped when the node is freed.
  bool holdsReference = false;
  // Set when the node leaves its collection: it waits on the collection manager's kill queue, then
  // among its free nodes.
  bool removed = false;

  bool IsRemoved() const { return removed; }

  VU_POOLED_NODE(VuNodePool::ForListNodes)
};

using VuLink = platform::SharedValue<VuLinkNode*>;

extern VuLinkNode vuTailNode;

// A node for the entity, ahead of next: recycled from the collection manager when there is one.
// The caller holds the lock.
VuLinkNode* VuNewLinkNode(VuEntity* entity, VuLinkNode* next);

class VuCollection {
 public:
  static constexpr int kNameSize = 20;

  explicit VuCollection(const char* name);
  virtual ~VuCollection();
  VuCollection(const VuCollection&) = delete;
  VuCollection& operator=(const VuCollection&) = delete;

  virtual void Register();
  virtual void Unregister();
  virtual int Handle(VuMessage* message);
  virtual int Insert(VuEntity* entity) = 0;
  virtual int Remove(VU_ID entityId) = 0;
  virtual int Remove(VuEntity* entity) = 0;
  // The number of entities removed; with all false, global entities and private persistent
  // entities stay.
  virtual int Purge(bool all = true) = 0;
  virtual int Count() = 0;
  virtual VuEntity* Find(VuEntity* entity) = 0;
  virtual VuEntity* Find(VU_ID entityId) = 0;
  virtual int Type() const = 0;
  virtual const char* ClassName() const = 0;
  const char* Name() const { return name_; }
  // For the collection manager's garbage collection: takes a node that this collection removed
  // but left in its chain (its chainOwner) out of that chain, and clears its chainOwner.
  virtual void UnlinkRemoved(VuLinkNode* node);
  // A hint a few nodes ahead of UnlinkRemoved (node already asked for): stage 0 asks for what
  // the node links to, stage 1 (later, once that may have arrived) for what those link to.
  // Changes nothing.
  virtual void PrefetchUnlink(const VuLinkNode* node, int stage) const;
  // The highest count reached (hash tables and lists; 0 for trees).
  virtual int MaxCount() const { return 0; }
  virtual bool IsEmpty() = 0;
  // The collection's filter; null for unfiltered classes.
  virtual VuFilter* Filter() const { return nullptr; }

  bool IsRegistered() const { return registered_; }

 protected:
  // What Purge (false) keeps.
  static bool KeptByPartialPurge(const VuEntity* entity);
  void SetRegistered(bool registered) { registered_ = registered; }
  // Destructors call this first, so that no broadcast reaches a collection being destroyed.
  void UnregisterOnDestruction();
  // The Handle of the filtered collections: when the filter notices the message and its entity
  // passes RemoveTest, the entity is removed when Test now refuses it and inserted when Test now
  // accepts it; 1 then, else 0.
  int RetestMembership(VuFilter* filter, VuMessage* message);
  // Tells the manager how many entries the last search compared.
  static void NoteSearched(uint32_t entries) {
    if (vuCollectionManager != nullptr) vuCollectionManager->NoteSearched(entries);
  }

  // The index a removal from this collection reads first, set by the collections that keep one:
  // the collection manager fetches its slot ahead of a removal (VuCollectionManager::PrefetchRemoval).
  enum class RemovalKey : uint8_t { id, entity };
  void SetRemovalIndex(const VuNodeIndex* index, RemovalKey key) {
    removalIndex_ = index;
    removalKey_ = key;
  }

 private:
  friend class VuCollectionManager;
  char name_[kNameSize];
  VuCollection* nextCollection_ = nullptr;
  bool registered_ = false;
  RemovalKey removalKey_ = RemovalKey::id;
  const VuNodeIndex* removalIndex_ = nullptr;  // null: nothing to fetch
};

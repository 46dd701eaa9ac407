#pragma once
// VuCollectionManager: the registry of collections, grid trees and iterators, and the keeper of
// the kill queues. Removed list and tree nodes wait on the queues until GarbageCollect finds that
// no registered iterator stands on them (nor on a removed node that leads to them), so code may
// remove entities while other code iterates.
//
// Costs: every insertion into and removal from the database visits every registered collection
// (Add, Remove); every message processed is shown to every registered collection (HandleMessage);
// every SetPosition visits every grid tree (Move). GarbageCollect walks both queues and the
// iterator lists, and has the collections that left removed nodes in their chains (hash tables)
// unlink them; the main-thread update runs it once per pass. Collected nodes are kept for reuse while the manager lives.
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "vu/base/VU_ID.h"

class VuCollection;
class VuEntity;
class VuGridTree;
class VuIterator;
class VuMessage;
class VuRBIterator;
struct VuLinkNode;
struct VuRBNode;

class VuCollectionManager {
 public:
  VuCollectionManager();
  // Collects, then frees whatever is still queued, and the trees' sentinel.
  ~VuCollectionManager();
  VuCollectionManager(const VuCollectionManager&) = delete;
  VuCollectionManager& operator=(const VuCollectionManager&) = delete;

  void Register(VuCollection* collection);
  void Deregister(VuCollection* collection);
  void RegisterGrid(VuGridTree* grid);
  void DeregisterGrid(VuGridTree* grid);
  void RegisterIterator(VuIterator* iterator);
  void DeregisterIterator(VuIterator* iterator);
  void RegisterTreeIterator(VuRBIterator* iterator);
  void DeregisterTreeIterator(VuRBIterator* iterator);

  // Insert into every registered collection; the number that took it.
  int Add(VuEntity* entity);
  // Remove from every registered collection; the number that held it.
  int Remove(VuEntity* entity);
  // A hint ahead of the entity's removal from the given collection (the database, say) and every
  // registered one: asks the processor for the index slot each removal reads first
  // (VuCollection.h). Changes nothing.
  void PrefetchRemoval(VuEntity* entity, VuCollection* first);
  // Handle on every registered collection; true when any answered 1.
  bool HandleMessage(VuMessage* message);
  // Moves the entity in every grid tree that is not suspended, before its position changes.
  void Move(VuEntity* entity, double newY, double newX);
  // For a caller about to flip a flag bit that filters look at: each filtered collection is
  // brought in line with the bit's new value (the bit itself is left as it was).
  void ReevaluateMembership(VuEntity* entity, uint32_t* flagWord, uint32_t bit);
  // The same for a flag word that other threads set and read while the lists are walked.
  void ReevaluateMembership(VuEntity* entity, std::atomic<uint32_t>* flagWord, uint32_t bit);
  // Whether a registered iterator stands on the entity.
  bool IsReferenced(VuEntity* entity);

  // A node for an entity, recycled when one is free; the caller holds the lock.
  VuLinkNode* NewListNode(VuEntity* entity, VuLinkNode* next, VU_ID id);
  // A cleared tree node, recycled when one is free; the caller holds the lock.
  VuRBNode* NewTreeNode();
  // Takes back a tree node that never entered a tree.
  void RecycleTreeNode(VuRBNode* node);
  // Queues a removed node; with cut, a list node's next becomes the end marker and a tree node's
  // successor link null.
  void KillListNode(VuLinkNode* node, bool cut);
  void KillTreeNode(VuRBNode* node, bool cut);
  // Queues a node its collection just removed but left in its chain (chainOwner set), without
  // reading it: the garbage collection has the collection unlink it.
  void QueueRemovedNode(VuLinkNode* node);
  // Frees the queued nodes no iterator needs any more; the number freed.
  int GarbageCollect();
  // Cuts every queued node, purges every registered collection, then shuts the database down.
  void Shutdown(bool all);

  // The black node that stands in for missing children while a tree repairs a deletion.
  VuRBNode* Sentinel() const { return sentinel_.get(); }

  // Search statistics of removals: entries compared by the last search, collections visited by
  // the last removal broadcast and the entries compared in it.
  void NoteSearched(uint32_t entries) { lastSearch_.store(entries, std::memory_order_relaxed); }
  uint32_t LastSearchCount() const { return lastSearch_.load(std::memory_order_relaxed); }
  uint32_t LastRemoveCollections() const { return lastRemoveCollections_.load(std::memory_order_relaxed); }
  uint32_t LastRemoveSearched() const { return lastRemoveSearched_.load(std::memory_order_relaxed); }

  // Queue lengths, for tests and statistics.
  int ListKillQueueLength() const;
  int TreeKillQueueLength() const;

 private:
  template <typename Word>
  void Reevaluate(VuEntity* entity, Word* flagWord, uint32_t bit);
  int CollectListNodes();
  int CollectTreeNodes();
  void FreeAllQueued();
  // Takes every queued node that is still in a hash table's chain out of it.
  void UnlinkRemovedNodes();
  // After unlinking: the grids delete the tree nodes left empty.
  void DeleteEmptiedGridNodes();

  VuCollection* collections_ = nullptr;
  VuGridTree* grids_ = nullptr;
  VuIterator* iterators_ = nullptr;
  VuRBIterator* treeIterators_ = nullptr;
  // The queues in the order nodes were removed, and the collected nodes waiting to be used again.
  // Arrays rather than chains through the nodes: a collection walks them without waiting for one
  // node to be read before it knows the next.
  std::vector<VuLinkNode*> listKillQueue_;
  std::vector<VuLinkNode*> freeListNodes_;
  std::vector<VuRBNode*> treeKillQueue_;
  std::vector<VuRBNode*> freeTreeNodes_;
  std::unique_ptr<VuRBNode> sentinel_;
  std::atomic<uint32_t> lastSearch_{0};
  std::atomic<uint32_t> lastRemoveCollections_{0};
  std::atomic<uint32_t> lastRemoveSearched_{0};
};

// Null until the library starts.
extern VuCollectionManager*& vuCollectionManager;

#pragma once
// Hash tables of entities keyed by id: VuHashTable and VuFilteredHashTable (the database and the
// anti-database derive from VuHashTable, VuDatabase.h).
//
// The key of an id is VU_ID::Key() with the high half of the number added to the creator half, so
// that numbers 65536 apart do not share a key (below 65536 it is VU_ID::Key() itself); its bucket
// is (key x multiplier, 32 bits) modulo the bucket count. A bucket is a chain of nodes ending in
// vuTailNode; the bucket array has one more cell, null, that ends the hash iterator's walk.
// Insertion is at the head of the chain. Beside the chains an index by id (VuNodeIndex.h) holds
// every entity and its node: duplicate checks, look-ups and removals read it instead of walking
// a chain, so each is constant time whatever the bucket count; the chains keep the order of the
// iteration. A removal takes the node out of the index and queues it without reading it: the
// node stays in its chain, passed over as removed by every walk, until the collection manager's
// garbage collection unlinks it together with the other removed nodes (without a manager it is
// unlinked and freed at once). A table left without live nodes and with many removed ones has its
// chains emptied at once instead, bucket by bucket, without reading the nodes around each.
//
// Find runs without the lock: it reads the index, then checks the table's change counter, which
// every change of a chain or of the index moves on while it holds the lock; a look-up that
// overlapped a change is repeated, and after a second clash made under the lock. Nodes a walk may
// still step on are only recycled, never freed (VuCollection.h), and the index keeps the arrays
// a look-up may still read, so neither touches freed memory.
#include <atomic>
#include <memory>
#include <vector>

#include "vu/core/VuCollection.h"
#include "vu/core/VuNodeIndex.h"

class VuHashTable : public VuCollection {
 public:
  VuHashTable(const char* name, unsigned int bucketCount, unsigned int keyMultiplier = 59);
  ~VuHashTable() override;

  // -1 unless the entity is in the database; 0 when the table already holds its id.
  int Insert(VuEntity* entity) override;
  int Remove(VU_ID entityId) override;
  int Remove(VuEntity* entity) override;
  int Purge(bool all = true) override;
  int Count() override;
  VuEntity* Find(VuEntity* entity) override;
  VuEntity* Find(VU_ID entityId) override;
  int Type() const override { return VU_HASH_TABLE_COLLECTION; }
  const char* ClassName() const override { return "VuHashTable"; }
  int MaxCount() const override;
  bool IsEmpty() override;

  unsigned int BucketCount() const { return bucketCount_; }
  void UnlinkRemoved(VuLinkNode* node) override;
  void PrefetchUnlink(const VuLinkNode* node, int stage) const override;

 protected:
  friend class VuHashIterator;

  static VU_KEY HashKey(VU_ID id) { return id.Key() + (id.num & 0xFFFF0000u); }
  unsigned int Bucket(VU_ID id) const { return (HashKey(id) * keyMultiplier_) % bucketCount_; }
  // Brackets every change of a chain (under the lock): the counter is odd while it lasts.
  class ChainChange {
   public:
    explicit ChainChange(VuHashTable* table);
    ~ChainChange();
    ChainChange(const ChainChange&) = delete;
    ChainChange& operator=(const ChainChange&) = delete;

   private:
    VuHashTable* table_;
  };

  // The table operations without state checks; the caller holds the lock.
  int HashInsert(VuEntity* entity, bool holdsReference);
  // Removes the entity of the id (only when it is `entity`, unless that is null) and queues its
  // node; false when the table does not hold it.
  bool HashRemove(VU_ID id, const VuEntity* entity);
  VuEntity* HashFind(VU_ID id) const { return index_.Lookup(VuNodeIndex::IdKey(id)); }
  // Unlinks what a purge removes (kept nodes are relinked in order) into removed, without
  // queueing them; the caller hands each to QueueNode.
  void UnlinkForPurge(bool all, std::vector<VuLinkNode*>& removed);
  // Hands a removed node to the collection manager's kill queue.
  static void QueueNode(VuLinkNode* node, bool cut);
  // Finds the entity under the lock and removes it through Remove(VuEntity*), holding a
  // reference meanwhile; 0 when the table does not hold it.
  int RemoveFoundEntity(VU_ID entityId);

  int count_ = 0;
  int maxCount_ = 0;
  unsigned int bucketCount_;
  unsigned int keyMultiplier_;
  std::unique_ptr<VuLink[]> table_;
  // A bit per bucket whose chain holds a node (removed ones too), so that a walk over a sparse
  // table skips the empty buckets 64 at a time.
  std::vector<uint64_t> occupied_;
  void MarkOccupied(unsigned int bucket) { occupied_[bucket / 64] |= uint64_t{1} << (bucket % 64); }
  void MarkEmpty(unsigned int bucket) { occupied_[bucket / 64] &= ~(uint64_t{1} << (bucket % 64)); }
  // The first bucket at or after `bucket` whose chain holds a node; the bucket count when none.
  unsigned int NextOccupied(unsigned int bucket) const;
  VuNodeIndex index_;
  std::atomic<uint32_t> changes_{0};

 private:
  // Takes a node out of its chain (inside a change bracket).
  void UnlinkFromChain(VuLinkNode* node);

  // Removed nodes still in the chains.
  unsigned int removedInChains_ = 0;
  // Set when the chains were emptied while removed nodes were still waiting to be unlinked: the
  // garbage collection's pass, which unlinks every one of them, then only lets them go. Cleared
  // by the next insertion, which the pass never meets.
  bool chainsEmptied_ = false;
};

class VuFilteredHashTable : public VuHashTable {
 public:
  // Keeps a copy of the filter; without one nothing enters.
  VuFilteredHashTable(const char* name, VuFilter* filter, unsigned int bucketCount, unsigned int keyMultiplier = 59);
  ~VuFilteredHashTable() override;

  using VuHashTable::Remove;
  int Handle(VuMessage* message) override;
  // With the filter's Test.
  int Insert(VuEntity* entity) override;
  // With the filter's RemoveTest.
  virtual int LooseInsert(VuEntity* entity);
  int Remove(VuEntity* entity) override;
  int Type() const override { return VU_FILTERED_HASH_TABLE_COLLECTION; }
  const char* ClassName() const override { return "VuFilteredHashTable"; }
  VuFilter* Filter() const override { return filter_.get(); }

 private:
  std::unique_ptr<VuFilter> filter_;
};

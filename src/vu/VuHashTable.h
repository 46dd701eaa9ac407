#pragma once
// Hash tables of entities keyed by id: VuHashTable and VuFilteredHashTable (the database and the
// anti-database derive from VuHashTable, VuDatabase.h).
//
// The key of an id is VU_ID::Key(); its bucket is (key x multiplier, 32 bits) modulo the bucket
// count. A bucket is a chain of nodes ending in vuTailNode; the bucket array has one more cell,
// null, that ends the hash iterator's walk. Insertion is at the head of the chain (constant time
// after the duplicate check of its bucket); look-ups and removals walk one chain.
#include <memory>
#include <vector>

#include "vu/VuCollection.h"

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

 protected:
  friend class VuHashIterator;

  unsigned int Bucket(VU_ID id) const { return (id.Key() * keyMultiplier_) % bucketCount_; }
  // The table operations without state checks; the caller holds the lock.
  int HashInsert(VuEntity* entity, bool holdsReference);
  VuLinkNode* HashUnlink(VuEntity* entity);
  VuLinkNode* HashUnlink(VU_ID id);
  VuEntity* HashFind(VU_ID id) const;
  // Unlinks what a purge removes (kept nodes are relinked in order) into removed, without
  // queueing them; the caller hands each to QueueNode.
  void UnlinkForPurge(bool all, std::vector<VuLinkNode*>& removed);
  // Hands a removed node to the collection manager's kill queue.
  static void QueueNode(VuLinkNode* node, bool cut);

  int count_ = 0;
  int maxCount_ = 0;
  unsigned int bucketCount_;
  unsigned int keyMultiplier_;
  std::unique_ptr<VuLinkNode*[]> table_;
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

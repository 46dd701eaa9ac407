#pragma once
// VuGridTree: which entities lie near a point. The plane is cut into rows by the coarse key of an
// entity's y; each row is a red-black tree ordered by the fine key of its x, both keys from the
// grid's VuBiKeyFilter. VuEntity::SetPosition moves an entity between rows and nodes (through the
// collection manager's Move) before its position changes. Radius queries are VuGridIterator's.
//
// Costs: insertion and Move are logarithmic in the keys of one row; removal finds the entity's
// entry through an index of the members (VuNodeIndex.h) and, with a collection manager, only marks
// it: the entry stays in its node, passed over by every walk, until the manager's garbage
// collection unlinks it (UnlinkRemoved) and deletes the nodes left empty from their rows
// (DeleteEmptiedNodes: a row that loses every node is emptied at once), so that a removal waits
// neither for the row's nodes nor for its rebalancing. A radius query visits only the
// rows of its coarse range and, in each, the nodes of its fine range.
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

#include "vu/core/VuCollection.h"
#include "vu/core/VuNodeIndex.h"

class VuBiKeyFilter;
class VuRedBlackTree;
struct VuRBNode;

class VuGridTree : public VuCollection {
 public:
  // The keys run from CoarseKey (centre) - CoarseSpan (halfSize) to CoarseKey (centre) +
  // CoarseSpan (halfSize), cut into rowCount rows; with wraps the rows form a torus, otherwise
  // keys outside land in the first or last row. The grid enters the manager's grid list; it is a
  // registered collection only once its owner calls Register.
  VuGridTree(const char* name, VuBiKeyFilter* filter, int rowCount, float centre, float halfSize, bool wraps);
  ~VuGridTree() override;

  int Insert(VuEntity* entity) override;
  virtual int LooseInsert(VuEntity* entity);
  int Remove(VU_ID entityId) override;
  int Remove(VuEntity* entity) override;
  int Purge(bool all = true) override;
  int Count() override;
  VuEntity* Find(VuEntity* entity) override;
  VuEntity* Find(VU_ID entityId) override;
  virtual VuEntity* Find(VU_KEY coarseKey, VU_KEY fineKey);
  // Moves the entity to the row and node of its new position (before it is stored); 1 done, 0
  // when the grid does not hold the entity.
  virtual int Move(VuEntity* entity, double newY, double newX);
  int Type() const override { return VU_GRID_TREE_COLLECTION; }
  const char* ClassName() const override { return "VuGridTree"; }
  bool IsEmpty() override;
  VuFilter* Filter() const override;
  void UnlinkRemoved(VuLinkNode* entry) override;
  void PrefetchUnlink(const VuLinkNode* entry, int stage) const override;

  // The row that holds a coarse key.
  VuRedBlackTree* RowFor(VU_KEY coarseKey);
  int RowIndexFor(VU_KEY coarseKey) const;
  int RowCount() const { return rowCount_; }
  VuRedBlackTree* Row(int index) const { return &rows_[index]; }
  VU_KEY LowestKey() const { return lowestKey_; }
  VU_KEY HighestKey() const { return highestKey_; }
  VU_KEY KeysPerRow() const { return keysPerRow_; }
  bool Wraps() const { return wraps_; }
  VuBiKeyFilter* KeyFilter() const { return filter_.get(); }

  // While suspended, moves are not applied; resuming files every entity that moved meanwhile
  // under the keys of its position again.
  void SuspendUpdates();
  void ResumeUpdates();
  bool IsSuspended() const;

  // Changes whenever the grid's members or their places may have changed, to a value no grid has
  // had before in this process (never 0): what is derived from the grid's contents holds while the
  // stamp it was derived under is the grid's. Any thread may read it.
  uint64_t ChangeStamp() const { return changeStamp_.load(std::memory_order_acquire); }

 private:
  friend class VuCollectionManager;
  // Called by the manager when it skipped a move because the grid was suspended: keys may then
  // be stale, and until the grid resumes, removal searches the whole grid when the entity is not
  // where its keys say.
  void NoteSkippedMove() {
    keysMayBeStale_ = true;
    NoteChange();
  }
  // After the garbage collection's UnlinkRemoved calls: deletes the nodes they left empty from
  // their rows and queues them.
  void DeleteEmptiedNodes();
  void RefileMovedEntities();
  int MoveSharedEntry(VuEntity* entity, VuRBNode* node, VuLinkNode* predecessor, VuLinkNode* entry,
                      VuRedBlackTree* newRow, VU_KEY newColumn);
  int MoveWholeNode(VuEntity* entity, VuRedBlackTree* oldRow, VuRBNode* node, VuRedBlackTree* newRow,
                    VU_KEY newColumn);
  // Enters a new entry of the entity into the index of members.
  void FileEntry(VuEntity* entity, VuLinkNode* entry);
  // After an entry of the entity left the grid: drops it from the index of members, or, for an
  // entity held more than once, notes what is left of it.
  void ForgetEntry(VuEntity* entity);
  void ReindexMembers();

  std::unique_ptr<VuBiKeyFilter> filter_;
  int rowCount_;
  VU_KEY lowestKey_;
  VU_KEY highestKey_;
  VU_KEY keysPerRow_;
  bool wraps_;
  bool suspended_ = false;
  bool keysMayBeStale_ = false;
  std::atomic<uint64_t> changeStamp_;
  void NoteChange();
  VuGridTree* nextGrid_ = nullptr;
  std::unique_ptr<VuRedBlackTree[]> rows_;
  // Every entity the grid holds, with its entry; the entry is null while the entity is held more
  // than once.
  VuNodeIndex members_;
  // Nodes UnlinkRemoved left empty, still in their rows until DeleteEmptiedNodes.
  std::vector<VuRBNode*> emptied_;
};

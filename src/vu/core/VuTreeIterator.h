#pragma once
// Iterators over the trees: VuRBIterator (a red-black tree in key order), VuGridIterator (the
// entities of a grid tree near a point) and VuGridWalkIterator (every entity of a grid, row by
// row). They register in the manager's iterator list and its tree-iterator list; a removed tree
// node they stand on is kept until they move on.
#include <cstdint>

#include "vu/core/VuIterator.h"

class VuGridTree;
class VuRedBlackTree;
struct VuRBNode;

class VuRBIterator : public VuIterator {
 public:
  explicit VuRBIterator(VuRedBlackTree* tree);
  ~VuRBIterator() override;

  VuEntity* GetFirst();
  VuEntity* GetNext();
  int Reset() override;

 protected:
  friend class VuCollectionManager;

  // For the grid iterators, which walk rows of their own.
  explicit VuRBIterator(VuGridTree* grid);
  // Stands on the first entry of the node, or of the first node after it that has one; null (at
  // the end) when there is none.
  VuEntity* StandOn(VuRBNode* node);
  // Stands on the node's first entry when it has one; otherwise null and the position unchanged.
  VuEntity* StandOnNode(VuRBNode* node);
  // The next entry of the current node, else null (the caller moves to another node).
  VuEntity* NextEntry();

  VuRedBlackTree* tree_ = nullptr;
  VuRBNode* currNode_ = nullptr;

 private:
  VuRBIterator* nextTreeIterator_ = nullptr;
};

// The entities whose grid cells lie within the radius of a point: every entity within the radius
// is returned, with others from the same cells (callers test the distance themselves). The row
// coordinate is the y the filter's coarse key takes, the column coordinate the x of its fine key.
class VuGridIterator : public VuRBIterator {
 public:
  VuGridIterator(VuGridTree* grid, float rowCoordinate, float columnCoordinate, float radius);

  VuEntity* GetFirst();
  VuEntity* GetNext();

 private:
  // From the current row on, the first node of the fine range.
  VuEntity* FirstFromRow();

  VuGridTree* grid_;
  VU_KEY fineStart_ = 0;
  VU_KEY fineEnd_ = 0;
  int firstRow_ = 0;
  int rowCountToVisit_ = 0;
  int currRow_ = 0;
  int rowsLeft_ = 0;
};

class VuGridWalkIterator : public VuRBIterator {
 public:
  explicit VuGridWalkIterator(VuGridTree* grid);

  VuEntity* GetFirst();
  VuEntity* GetNext();

 private:
  VuEntity* FirstFromRow();

  VuGridTree* grid_;
  int currRow_ = 0;
};

/*
 * Walks the entries of red-black trees and grid trees, passing over entries and nodes that are
 * removed while a walk is under way. A position is the pair currNode_ and curr_: a walk first uses
 * up the entries of its node, then follows the node's next link, and the grid walks then go on to
 * another row. GetFirst has to come before GetNext, which returns null while currNode_ is null.
 * Each step takes the library lock, which the iterator does not hold between steps.
 */
#include "vu/core/VuTreeIterator.h"

#include <cmath>

#include "vu/base/VuLock.h"
#include "vu/core/VuCollectionManager.h"
#include "vu/core/VuFilter.h"
#include "vu/core/VuGridTree.h"
#include "vu/core/VuRedBlackTree.h"

namespace {

// The end marker is never skipped, which is what stops the loops that pass over removed entries.
bool Skipped(const VuLinkNode* entry) {
  return entry != &vuTailNode && (entry->entity == nullptr || entry->IsRemoved());
}

VuLinkNode* Following(const VuLinkNode* entry) {
  VuLinkNode* next = entry->next;
  return next != nullptr ? next : &vuTailNode;
}

// The next entry still in its node (or the end marker), passing over entries removed meanwhile.
VuLinkNode* NextEntryAfter(const VuLinkNode* entry) {
  VuLinkNode* next = Following(entry);
  while (Skipped(next)) next = Following(next);
  return next;
}

// Unsigned overflow shows as a sum below a: 0xFFFFFFFE + 3 wraps to 1, and 0xFFFFFFFF is returned
// instead, so the upper end of a range does not fall below its centre.
VU_KEY AddClamped(VU_KEY a, VU_KEY b) { return a + b < a ? 0xFFFFFFFFu : a + b; }

}  // namespace

VuRBIterator::VuRBIterator(VuRedBlackTree* tree) : VuIterator(tree), tree_(tree) {
  if (vuCollectionManager != nullptr) vuCollectionManager->RegisterTreeIterator(this);
}

VuRBIterator::VuRBIterator(VuGridTree* grid) : VuIterator(grid) {
  if (vuCollectionManager != nullptr) vuCollectionManager->RegisterTreeIterator(this);
}

VuRBIterator::~VuRBIterator() {
  if (vuCollectionManager != nullptr) vuCollectionManager->DeregisterTreeIterator(this);
}

VuEntity* VuRBIterator::StandOnNode(VuRBNode* node) {
  if (node->removed) return nullptr;  // left its tree while the walk stood elsewhere
  VuLinkNode* entry = node->head;
  if (Skipped(entry)) entry = NextEntryAfter(entry);
  if (entry == &vuTailNode) return nullptr;
  currNode_ = node;
  curr_ = entry;
  return entry->entity;
}

VuEntity* VuRBIterator::StandOn(VuRBNode* node) {
  for (; node != nullptr; node = node->next) {
    if (VuEntity* entity = StandOnNode(node); entity != nullptr) return entity;
  }
  currNode_ = nullptr;
  curr_ = &vuTailNode;
  return nullptr;
}

VuEntity* VuRBIterator::NextEntry() {
  if (curr_ == &vuTailNode) return nullptr;
  VuLinkNode* next = NextEntryAfter(curr_);
  // The position stays on the last entry, so the caller can still go on from currNode_->next.
  if (next == &vuTailNode) return nullptr;
  curr_ = next;
  return next->entity;
}

VuEntity* VuRBIterator::GetFirst() {
  VuScopedLock lock;
  return StandOn(tree_ != nullptr ? tree_->First() : nullptr);
}

VuEntity* VuRBIterator::GetNext() {
  VuScopedLock lock;
  if (currNode_ == nullptr) return nullptr;
  if (VuEntity* entity = NextEntry(); entity != nullptr) return entity;
  return StandOn(currNode_->next);
}

int VuRBIterator::Reset() {
  VuScopedLock lock;
  currNode_ = nullptr;
  return VuIterator::Reset();
}

VuGridIterator::VuGridIterator(VuGridTree* grid, float rowCoordinate, float columnCoordinate, float radius)
    : VuRBIterator(grid), grid_(grid) {
  VuBiKeyFilter* filter = grid_ != nullptr ? grid_->KeyFilter() : nullptr;
  // Without a filter the number of rows to visit stays 0, and GetFirst returns null.
  if (filter == nullptr) return;
  if (!(radius > 0.0f)) radius = 0.0f;  // also for NaN
  VuScopedLock lock;
  // Centre keys and spans, widened by one key on each side: a point within the radius may lie
  // one key beyond centre +/- span after truncation.
  const VU_KEY rowKey = filter->CoarseKey(rowCoordinate);
  const VU_KEY columnKey = filter->FineKey(columnCoordinate);
  const VU_KEY rowSpan = AddClamped(filter->CoarseSpan(radius), 1);
  const VU_KEY columnSpan = AddClamped(filter->FineSpan(radius), 1);
  // Keys are unsigned, so the lower end is clamped: centre 5 with span 8 gives 0, not a huge key.
  fineStart_ = columnSpan < columnKey ? columnKey - columnSpan : 0;
  fineEnd_ = AddClamped(columnKey, columnSpan);

  const int rows = grid_->RowCount();
  const VU_KEY lowest = grid_->LowestKey();
  const VU_KEY highest = grid_->HighestKey();
  if (grid_->Wraps() && highest > lowest) {
    // Offsets from the lowest key, taken around the torus.
    const int64_t range = static_cast<int64_t>(highest) - lowest;
    const int64_t startOffset = static_cast<int64_t>(rowKey) - lowest - rowSpan;
    const int64_t endOffset = static_cast<int64_t>(rowKey) - lowest + rowSpan;
    // In C++ the remainder of a negative offset is not positive, so the range is added and the
    // remainder taken again: with a range of 100, offset -3 becomes 97.
    const auto around = [range](int64_t offset) { return ((offset % range) + range) % range; };
    firstRow_ = grid_->RowIndexFor(static_cast<VU_KEY>(lowest + around(startOffset)));
    const int endRow = grid_->RowIndexFor(static_cast<VU_KEY>(lowest + around(endOffset)));
    // The rows may run past the last one to the first: with 8 rows, first row 6 and end row 1, (1
    // - 6 + 8) % 8 + 1 gives 4, for rows 6, 7, 0 and 1. An interval at least as long as the range
    // takes every row once.
    rowCountToVisit_ = endOffset - startOffset >= range ? rows : ((endRow - firstRow_ + rows) % rows) + 1;
  } else {
    VU_KEY coarseStart = rowSpan < rowKey ? rowKey - rowSpan : 0;
    VU_KEY coarseEnd = AddClamped(rowKey, rowSpan);
    // A grid that does not wrap has its interval cut to its own lowest and highest keys.
    if (coarseStart < lowest) coarseStart = lowest;
    if (coarseEnd > highest) coarseEnd = highest;
    firstRow_ = grid_->RowIndexFor(coarseStart);
    const int endRow = grid_->RowIndexFor(coarseEnd);
    rowCountToVisit_ = endRow >= firstRow_ ? endRow - firstRow_ + 1 : 1;
  }
}

VuEntity* VuGridIterator::FirstFromRow() {
  const int rows = grid_->RowCount();
  while (rowsLeft_ > 0) {
    VuRBNode* node = grid_->Row(currRow_)->LowerBound(fineStart_);
    for (; node != nullptr && node->key <= fineEnd_; node = node->next) {
      // StandOnNode tries this node alone. StandOn would run on past fineEnd_ to the end of the
      // row.
      if (VuEntity* entity = StandOnNode(node); entity != nullptr) return entity;
    }
    --rowsLeft_;
    currRow_ = (currRow_ + 1) % rows;
  }
  currNode_ = nullptr;
  curr_ = &vuTailNode;
  return nullptr;
}

VuEntity* VuGridIterator::GetFirst() {
  VuScopedLock lock;
  currRow_ = firstRow_;
  rowsLeft_ = rowCountToVisit_;
  if (grid_ == nullptr || grid_->KeyFilter() == nullptr) return nullptr;
  return FirstFromRow();
}

VuEntity* VuGridIterator::GetNext() {
  VuScopedLock lock;
  if (currNode_ == nullptr) return nullptr;
  if (VuEntity* entity = NextEntry(); entity != nullptr) return entity;
  for (VuRBNode* node = currNode_->next; node != nullptr && node->key <= fineEnd_; node = node->next) {
    if (VuEntity* entity = StandOnNode(node); entity != nullptr) return entity;
  }
  // The current row is used up, and FirstFromRow expects currRow_ and rowsLeft_ to have moved on
  // already.
  --rowsLeft_;
  currRow_ = (currRow_ + 1) % grid_->RowCount();
  return FirstFromRow();
}

VuGridWalkIterator::VuGridWalkIterator(VuGridTree* grid) : VuRBIterator(grid), grid_(grid) {}

VuEntity* VuGridWalkIterator::FirstFromRow() {
  for (; currRow_ < grid_->RowCount(); ++currRow_) {
    if (VuEntity* entity = StandOn(grid_->Row(currRow_)->First()); entity != nullptr) return entity;
  }
  currNode_ = nullptr;
  curr_ = &vuTailNode;
  return nullptr;
}

VuEntity* VuGridWalkIterator::GetFirst() {
  VuScopedLock lock;
  currRow_ = 0;
  if (grid_ == nullptr) return nullptr;
  return FirstFromRow();
}

VuEntity* VuGridWalkIterator::GetNext() {
  VuScopedLock lock;
  if (currNode_ == nullptr) return nullptr;
  if (VuEntity* entity = NextEntry(); entity != nullptr) return entity;
  if (VuEntity* entity = StandOn(currNode_->next); entity != nullptr) return entity;
  // The failed StandOn has cleared currNode_, so currRow_ alone tells where the walk is. Once it
  // is past the last row, currNode_ stays null and further calls return null.
  ++currRow_;
  return FirstFromRow();
}

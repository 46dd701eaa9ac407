/*
 * Files entities by position, with y choosing a row and x a node in that row's tree, and keeps an
 * index from each entity to its entry so that removal seldom has to search. Insert, Remove, Find
 * and Move hold the lock while they touch the rows, and whatever may change the contents takes a
 * new change stamp. With a collection manager a removal has three steps in fixed order: Remove
 * queues the entry, UnlinkRemoved later takes it out of its node, and DeleteEmptiedNodes then
 * deletes the nodes left empty.
 */
#include "vu/core/VuGridTree.h"

#include <utility>
#include <vector>

#include "app/log/LogFile.h"
#include "vu/base/VuLock.h"
#include "vu/core/VuCollectionManager.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuEntity.h"
#include "vu/core/VuFilter.h"
#include "vu/core/VuRedBlackTree.h"

namespace {

bool InDatabase(const VuEntity* entity) { return entity != nullptr && entity->VuState() == VU_MEM_ACTIVE; }

// The last change stamp handed to a grid; each change takes the next.
std::atomic<uint64_t> gLastChangeStamp{0};

// Asks for the nodes a deletion of the node reads first.
void PrefetchNeighbours(const VuRBNode* node) {
  for (const VuRBNode* near : {node->previous, node->next, node->parent, node->left, node->right}) {
    if (near != nullptr) __builtin_prefetch(near);
  }
}

// The entry before the given one in its node's chain (null for the first).
VuLinkNode* PredecessorOf(const VuRBNode* node, const VuLinkNode* entry) {
  VuLinkNode* predecessor = nullptr;
  for (VuLinkNode* walk = node->head; walk != entry; walk = walk->next) predecessor = walk;
  return predecessor;
}

}  // namespace

// Members are initialised in the order the header declares them, so rowCount_ has to stay ahead of
// rows_, whose size it gives.
VuGridTree::VuGridTree(const char* name, VuBiKeyFilter* filter, int rowCount, float centre, float halfSize,
                       bool wraps)
    : VuCollection(name),
      filter_(filter != nullptr ? static_cast<VuBiKeyFilter*>(filter->Copy()) : nullptr),
      rowCount_(rowCount > 0 ? rowCount : 1),
      wraps_(wraps),
      rows_(new VuRedBlackTree[rowCount_]) {
  if (!filter_) {
    LogPrint(LogCat::vu, LogLevel::warn, "VuGridTree %s built without a filter: it takes no entities", Name());
    lowestKey_ = highestKey_ = 0;
    keysPerRow_ = 1;
  } else {
    const VU_KEY centreKey = filter_->CoarseKey(centre);
    const VU_KEY span = filter_->CoarseSpan(halfSize);
    lowestKey_ = centreKey - span;
    highestKey_ = centreKey + span;
    // With centre key 1000, span 400 and 7 rows the keys run from 600 to 1400 at 800 / 7 = 114 a
    // row. The division drops a remainder, so key 1398 works out as row 7 and RowIndexFor caps it
    // at 6.
    keysPerRow_ = (2 * span) / static_cast<VU_KEY>(rowCount_);
    // More rows than keys would give 0 here and a division by zero in RowIndexFor.
    if (keysPerRow_ == 0) keysPerRow_ = 1;
    for (int i = 0; i < rowCount_; ++i) rows_[i].SetFilter(filter_.get());
  }
  SetRemovalIndex(&members_, RemovalKey::entity);
  // The stamp has no initial value in the header; it gets one before RegisterGrid makes the grid
  // reachable to others.
  NoteChange();
  if (vuCollectionManager != nullptr) vuCollectionManager->RegisterGrid(this);
}

VuGridTree::~VuGridTree() {
  UnregisterOnDestruction();
  if (vuCollectionManager != nullptr) vuCollectionManager->DeregisterGrid(this);
  VuGridTree::Purge(true);
}

VuFilter* VuGridTree::Filter() const { return filter_.get(); }

void VuGridTree::NoteChange() {
  // fetch_add returns the old count, so the first stamp is 1, not 0. Relaxed order is enough for a
  // unique number; the release store pairs with the acquire load in ChangeStamp.
  changeStamp_.store(gLastChangeStamp.fetch_add(1, std::memory_order_relaxed) + 1, std::memory_order_release);
}

int VuGridTree::RowIndexFor(VU_KEY coarseKey) const {
  VU_KEY key = coarseKey;
  if (wraps_ && highestKey_ > lowestKey_) {
    const VU_KEY range = highestKey_ - lowestKey_;
    // For keys from 600 to 1400, 1450 wraps to 650 and 550 to 1350. The two sides are handled
    // apart because the keys are unsigned and a negative difference would wrap.
    key = key < lowestKey_ ? highestKey_ - ((lowestKey_ - key) % range) : lowestKey_ + ((key - lowestKey_) % range);
  }
  // Catches keys below the range before the unsigned subtraction could turn them into huge ones
  // and file them in the last row.
  if (key <= lowestKey_) return 0;
  const VU_KEY row = (key - lowestKey_) / keysPerRow_;
  return row >= static_cast<VU_KEY>(rowCount_) ? rowCount_ - 1 : static_cast<int>(row);
}

VuRedBlackTree* VuGridTree::RowFor(VU_KEY coarseKey) { return &rows_[RowIndexFor(coarseKey)]; }

void VuGridTree::SuspendUpdates() {
  VuScopedLock lock;
  suspended_ = true;
}

void VuGridTree::ResumeUpdates() {
  VuScopedLock lock;
  suspended_ = false;
  NoteChange();
  if (keysMayBeStale_) RefileMovedEntities();
  keysMayBeStale_ = false;
}

bool VuGridTree::IsSuspended() const {
  VuScopedLock lock;
  return suspended_;
}

void VuGridTree::RefileMovedEntities() {
  if (!filter_) return;
  // Entries are gathered first and moved afterwards: moving them during the walk would change the
  // chains being walked and could meet an entity again in its new row.
  std::vector<std::pair<int, VuEntity*>> moved;
  for (int row = 0; row < rowCount_; ++row) {
    for (const VuRBNode* node = rows_[row].First(); node != nullptr; node = node->next) {
      for (const VuLinkNode* entry = node->head; entry != &vuTailNode; entry = entry->next) {
        if (entry->IsRemoved()) continue;
        VuEntity* entity = entry->entity;
        if (RowIndexFor(filter_->Key1(entity)) != row || filter_->Key2(entity) != node->key) {
          moved.emplace_back(row, entity);
        }
      }
    }
  }
  for (const auto& [row, entity] : moved) {
    // The keys now come from the new position and no longer lead to the old node, so the old row
    // is scanned.
    rows_[row].RemoveByScan(entity);
    VuLinkNode* entry = VuNewLinkNode(entity, &vuTailNode);
    RowFor(filter_->Key1(entity))->InsertEntry(entry, filter_->Key2(entity), false);
    const uint64_t key = VuNodeIndex::EntityKey(entity);
    VuLinkNode* indexed = nullptr;
    // The old entry has left its row, so the index must name the new one; a null, for an entity
    // held more than once, stays null.
    if (members_.Holds(key, &indexed) && indexed != nullptr) members_.SetNode(key, entry);
  }
}

void VuGridTree::FileEntry(VuEntity* entity, VuLinkNode* entry) {
  const uint64_t key = VuNodeIndex::EntityKey(entity);
  if (members_.Holds(key)) {
    members_.SetNode(key, nullptr);  // held more than once: its removals search by its keys
  } else {
    members_.Add(key, entity, entry);
  }
}

// Call it after the entry has left its row, since for an entity held more than once it counts what
// the rows still hold. Once a single entry is left the index names it again, and the next Remove
// finds it directly.
void VuGridTree::ForgetEntry(VuEntity* entity) {
  const uint64_t key = VuNodeIndex::EntityKey(entity);
  VuLinkNode* indexed = nullptr;
  if (!members_.Holds(key, &indexed)) return;
  if (indexed != nullptr) {
    members_.Erase(key);
    return;
  }
  // The entity was held more than once: see what is left of it.
  VuLinkNode* only = nullptr;
  int left = 0;
  for (int row = 0; row < rowCount_; ++row) {
    for (VuRBNode* node = rows_[row].First(); node != nullptr; node = node->next) {
      for (VuLinkNode* entry = node->head; entry != &vuTailNode; entry = entry->next) {
        if (entry->entity != entity || entry->IsRemoved()) continue;
        only = entry;
        ++left;
      }
    }
  }
  if (left == 0) {
    members_.Erase(key);
  } else if (left == 1) {
    members_.SetNode(key, only);
  }
}

void VuGridTree::ReindexMembers() {
  members_.Clear();
  for (int row = 0; row < rowCount_; ++row) {
    for (VuRBNode* node = rows_[row].First(); node != nullptr; node = node->next) {
      for (VuLinkNode* entry = node->head; entry != &vuTailNode; entry = entry->next) {
        if (!entry->IsRemoved()) FileEntry(entry->entity, entry);
      }
    }
  }
}

// Gives -1 for null or an entity not active in the database, 0 if the filter turns it away, and
// otherwise the row's own result. Only a result of 1 reaches the index.
int VuGridTree::Insert(VuEntity* entity) {
  if (!InDatabase(entity)) return -1;
  if (!filter_ || !filter_->Test(entity)) return 0;
  VuScopedLock lock;
  VuLinkNode* entry = nullptr;
  const int result = RowFor(filter_->Key1(entity))->Enter(entity, true, &entry);
  NoteChange();
  if (result == 1) FileEntry(entity, entry);
  return result;
}

int VuGridTree::LooseInsert(VuEntity* entity) {
  if (!InDatabase(entity)) return -1;
  if (!filter_ || !filter_->RemoveTest(entity)) return 0;
  VuScopedLock lock;
  VuLinkNode* entry = nullptr;
  const int result = RowFor(filter_->Key1(entity))->Enter(entity, false, &entry);
  NoteChange();
  if (result == 1) FileEntry(entity, entry);
  return result;
}

// An entity held once is removed through its entry: marked and queued, it leaves its node at the
// next garbage collection (at once without a manager). One held more than once is searched for by
// its keys (and, while keys may be stale, in every row).
int VuGridTree::Remove(VuEntity* entity) {
  if (entity == nullptr || !filter_ || !filter_->RemoveTest(entity)) return 0;
  VuScopedLock lock;
  NoteChange();
  const uint64_t key = VuNodeIndex::EntityKey(entity);
  VuLinkNode* entry = nullptr;
  if (!members_.Holds(key, &entry)) {
    NoteSearched(0);
    return 0;
  }
  if (entry != nullptr) {
    NoteSearched(1);
    // Out of the index at once, so a second Remove before the garbage collection finds nothing and
    // does not queue the entry again.
    members_.Erase(key);
    if (vuCollectionManager != nullptr) {
      entry->chainOwner = this;
      vuCollectionManager->QueueRemovedNode(entry);
    } else {
      VuRBNode* node = entry->holder;
      node->tree->RemoveEntry(node, PredecessorOf(node, entry), entry, false);
    }
    return 1;
  }
  if (RowFor(filter_->Key1(entity))->Remove(entity) == 1) {
    ForgetEntry(entity);
    return 1;
  }
  // While no move has been skipped the keys used above are right and a miss is final; otherwise
  // the entity may sit in another row.
  if (!keysMayBeStale_) return 0;
  for (int i = 0; i < rowCount_; ++i) {
    if (rows_[i].RemoveByScan(entity) == 1) {
      ForgetEntry(entity);
      return 1;
    }
  }
  return 0;
}

// The entry keeps its next link, so that an iterator standing on it walks on; a node it leaves
// empty waits for DeleteEmptiedNodes.
void VuGridTree::UnlinkRemoved(VuLinkNode* entry) {
  entry->chainOwner = nullptr;
  VuRBNode* node = entry->holder;
  VuLinkNode* predecessor = nullptr;
  VuLinkNode* walk = node->head;
  for (; walk != entry && walk != &vuTailNode; walk = walk->next) predecessor = walk;
  if (walk != entry) return;
  if (predecessor != nullptr) {
    predecessor->next = entry->next;
  } else {
    node->head = entry->next;
  }
  // A node is noted when its last entry goes; a repeated call for that entry would return above,
  // so the node is listed once, as the counts in DeleteEmptiedNodes need.
  if (node->head == &vuTailNode) emptied_.push_back(node);
}

void VuGridTree::DeleteEmptiedNodes() {
  if (emptied_.empty()) return;
  const auto rowOf = [this](const VuRBNode* node) { return static_cast<size_t>(node->tree - rows_.get()); };
  // Per row, the nodes emptied; then -1 for a row that lost every node, 0 for the others.
  std::vector<int> emptiedInRow(static_cast<size_t>(rowCount_), 0);
  for (const VuRBNode* node : emptied_) ++emptiedInRow[rowOf(node)];
  for (int row = 0; row < rowCount_; ++row) {
    int& emptied = emptiedInRow[static_cast<size_t>(row)];
    // A row of 5 nodes with all 5 emptied is dropped whole, and its nodes are only unhooked below;
    // with 3 of 5 emptied, each is deleted from the tree singly.
    const bool whole = emptied > 0 && emptied == rows_[row].NodeCount();
    if (whole) rows_[row].DropAllNodes();
    emptied = whole ? -1 : 0;
  }
  // Each node is asked for well ahead, and the nodes its deletion reads once it may have arrived.
  constexpr size_t kLookAhead = 8;
  for (size_t i = 0; i < emptied_.size(); ++i) {
    if (i + 2 * kLookAhead < emptied_.size()) __builtin_prefetch(emptied_[i + 2 * kLookAhead], 1);
    if (i + kLookAhead < emptied_.size()) {
      const VuRBNode* ahead = emptied_[i + kLookAhead];
      if (emptiedInRow[rowOf(ahead)] == 0) PrefetchNeighbours(ahead);
    }
    VuRBNode* node = emptied_[i];
    if (emptiedInRow[rowOf(node)] < 0) {
      VuRedBlackTree::Unhook(node);
    } else {
      node->tree->DeleteNode(node);
    }
    if (vuCollectionManager != nullptr) vuCollectionManager->KillTreeNode(node, false);
  }
  emptied_.clear();
}

// Stage 0 asks for the entry's node; stage 1 for the first entry of the node, where the walk to
// the entry's predecessor starts.
void VuGridTree::PrefetchUnlink(const VuLinkNode* entry, int stage) const {
  const VuRBNode* node = entry->holder;
  if (stage == 0) {
    __builtin_prefetch(node);
  } else if (node->head != entry) {
    __builtin_prefetch(node->head);
  }
}

int VuGridTree::Remove(VU_ID entityId) {
  VuScopedReference held;
  {
    VuScopedLock lock;
    // The reference keeps the entity alive between this lock and the one Remove takes for itself.
    held.Reset(vuDatabase != nullptr ? vuDatabase->Find(entityId) : nullptr);
  }
  return held.Get() != nullptr ? Remove(held.Get()) : 0;
}

int VuGridTree::Purge(bool all) {
  VuScopedLock lock;
  NoteChange();
  int removed = 0;
  for (int i = 0; i < rowCount_; ++i) removed += rows_[i].Purge(all);
  if (all) keysMayBeStale_ = false;
  ReindexMembers();
  return removed;
}

int VuGridTree::Count() {
  VuScopedLock lock;
  int count = 0;
  for (int i = 0; i < rowCount_; ++i) count += rows_[i].Count();
  return count;
}

bool VuGridTree::IsEmpty() {
  VuScopedLock lock;
  for (int i = 0; i < rowCount_; ++i) {
    if (!rows_[i].IsEmpty()) return false;
  }
  return true;
}

VuEntity* VuGridTree::Find(VuEntity* entity) {
  if (entity == nullptr || !filter_) return nullptr;
  VuScopedLock lock;
  return RowFor(filter_->Key1(entity))->Find(entity);
}

VuEntity* VuGridTree::Find(VU_ID entityId) {
  // Held across the lookup and the Find it calls, which takes the lock again, so the lock has to
  // be re-entrant.
  VuScopedLock lock;
  VuEntity* entity = vuDatabase != nullptr ? vuDatabase->Find(entityId) : nullptr;
  return entity != nullptr ? Find(entity) : nullptr;
}

VuEntity* VuGridTree::Find(VU_KEY coarseKey, VU_KEY fineKey) {
  VuScopedLock lock;
  return RowFor(coarseKey)->Find(fineKey);
}

int VuGridTree::Move(VuEntity* entity, double newY, double newX) {
  if (entity == nullptr || !filter_) return 0;
  VuScopedLock lock;
  if (!filter_->RemoveTest(entity)) return 0;
  // The entity's place changes, whether or not its entry does.
  NoteChange();
  // These keys come from the position the entity still has; were the new one stored first, the
  // entry would be looked for in the wrong node.
  const VU_KEY oldRowKey = filter_->Key1(entity);
  const VU_KEY oldColumn = filter_->Key2(entity);
  VuRedBlackTree* oldRow = RowFor(oldRowKey);
  VuRBNode* node = oldRow->root_ != nullptr ? oldRow->FindNode(oldColumn) : nullptr;
  if (node == nullptr) return 0;
  VuLinkNode* predecessor = nullptr;
  VuLinkNode* entry = node->head;
  while (entry != &vuTailNode && (entry->entity != entity || entry->IsRemoved())) {
    predecessor = entry;
    entry = entry->next;
  }
  if (entry == &vuTailNode) return 0;

  const VU_KEY newRowKey = filter_->CoarseKey(static_cast<float>(newY));
  const VU_KEY newColumn = filter_->FineKey(static_cast<float>(newX));
  if (newRowKey == oldRowKey && newColumn == oldColumn) return 1;
  VuRedBlackTree* newRow = RowFor(newRowKey);
  // Different coarse keys can fall in one row: with 80 keys a row from 600, keys 610 and 670 are
  // both in row 0, and the entry can stay.
  if (newRow == oldRow && newColumn == oldColumn) return 1;

  // Entries marked as removed but not yet unlinked count as company too, so the node stays behind
  // for them. Only a node holding nothing but this entry is moved whole.
  const bool shared = node->head != entry || entry->next != &vuTailNode;
  if (shared) return MoveSharedEntry(entity, node, predecessor, entry, newRow, newColumn);
  return MoveWholeNode(entity, oldRow, node, newRow, newColumn);
}

int VuGridTree::MoveSharedEntry(VuEntity* entity, VuRBNode* node, VuLinkNode* predecessor, VuLinkNode* entry,
                                VuRedBlackTree* newRow, VU_KEY newColumn) {
  if (predecessor != nullptr) {
    predecessor->next = entry->next;
  } else {
    node->head = entry->next;
  }
  if (newRow->filter_ && !newRow->filter_->Test(entity)) {
    if (vuCollectionManager != nullptr) {
      vuCollectionManager->KillListNode(entry, false);
    } else {
      delete entry;
    }
    ForgetEntry(entity);
    return 1;
  }
  // The same entry object is filed again, so the pointer to it in members_ needs no change.
  newRow->InsertEntry(entry, newColumn, true);
  return 1;
}

int VuGridTree::MoveWholeNode(VuEntity* entity, VuRedBlackTree* oldRow, VuRBNode* node, VuRedBlackTree* newRow,
                              VU_KEY newColumn) {
  oldRow->DeleteNode(node);
  // Changed only after DeleteNode, because the tree is ordered by this key.
  node->key = newColumn;
  if (newRow->filter_ && !newRow->filter_->Test(entity)) {
    // The entity leaves the grid; its node and entry wait for the garbage collection.
    VuLinkNode* entry = node->head;
    node->head = &vuTailNode;
    if (vuCollectionManager != nullptr) {
      vuCollectionManager->KillListNode(entry, false);
      vuCollectionManager->KillTreeNode(node, false);
    } else {
      delete entry;
      delete node;
    }
    ForgetEntry(entity);
    return 1;
  }
  newRow->InsertNode(node);
  return 1;
}

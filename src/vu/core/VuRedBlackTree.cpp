/*
 * Keeps entities sorted by key in a linked red-black tree, with a chain of entries on each node
 * for those that share a key. An insertion descends from the root, then either hangs a new leaf
 * and rebalances or extends the chain of the node found. A removal unlinks the entry first, and
 * takes the node out of the tree only when its chain has become empty. Nodes and entries that
 * leave go to the collection manager's kill queues, or are deleted at once when there is no
 * manager. Public operations that change or search the tree take the lock themselves, while the
 * node-level helpers expect their caller to hold it.
 */
#include "vu/core/VuRedBlackTree.h"

#include <vector>

#include "app/log/LogFile.h"
#include "vu/base/VuLock.h"
#include "vu/core/VuCollectionManager.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuEntity.h"
#include "vu/core/VuFilter.h"

namespace {

// A missing child counts as black, so the repair loops can ask for the colour of an uncle or
// nephew without testing for null first.
uint8_t ColorOf(const VuRBNode* node) { return node != nullptr ? node->color : static_cast<uint8_t>(VU_RB_BLACK); }

VuRBNode* Minimum(VuRBNode* node) {
  while (node->left != nullptr) node = node->left;
  return node;
}

// Without a manager the entry is gone when this returns, so a caller must have read entry->next
// beforehand.
void QueueEntry(VuLinkNode* entry, bool cut) {
  if (vuCollectionManager != nullptr) {
    vuCollectionManager->KillListNode(entry, cut);
  } else {
    delete entry;
  }
}

void QueueTreeNode(VuRBNode* node, bool cut) {
  if (vuCollectionManager != nullptr) {
    vuCollectionManager->KillTreeNode(node, cut);
  } else {
    delete node;
  }
}

// Judged by the entity's own memory state; the database itself is not searched.
bool InDatabase(const VuEntity* entity) { return entity != nullptr && entity->VuState() == VU_MEM_ACTIVE; }

// An entry that left its collection but waits in its node for the garbage collection (VuGridTree.h).
bool Left(const VuLinkNode* entry) { return entry->IsRemoved(); }

// The node's first entry still in the tree, or the end marker.
VuLinkNode* FirstHeld(const VuRBNode* node) {
  VuLinkNode* entry = node->head;
  while (entry != &vuTailNode && Left(entry)) entry = entry->next;
  return entry;
}

// Stands in for a missing child while a deletion is repaired when there is no manager.
VuRBNode* FallbackSentinel() {
  thread_local VuRBNode sentinel;
  return &sentinel;
}

}  // namespace

VuRedBlackTree::VuRedBlackTree() : VuCollection("row") {}

VuRedBlackTree::~VuRedBlackTree() {
  // Unregistering comes before the purge, so the collection is no longer registered while its
  // nodes are being taken apart.
  UnregisterOnDestruction();
  VuRedBlackTree::Purge(true);
}

// Nodes already in the tree keep the keys they were entered under. A filter that computes other
// keys therefore has to be set while the tree is empty, or later lookups will search in the wrong
// place.
void VuRedBlackTree::SetFilter(VuKeyFilter* filter) {
  VuScopedLock lock;
  filter_.reset(filter != nullptr ? static_cast<VuKeyFilter*>(filter->Copy()) : nullptr);
}

VuFilter* VuRedBlackTree::Filter() const { return filter_.get(); }

// Computed afresh on every call, not read from the tree. If the entity's key has changed since it
// was entered, the result no longer leads to its node.
VU_KEY VuRedBlackTree::KeyOf(VuEntity* entity) {
  return filter_ ? filter_->Key(entity) : entity->Id().Key();
}

VuRBNode* VuRedBlackTree::First() const { return root_ != nullptr ? Minimum(root_) : nullptr; }

VuRBNode* VuRedBlackTree::FindNode(VU_KEY key) const {
  uint32_t searched = 0;
  VuRBNode* node = root_;
  while (node != nullptr) {
    ++searched;
    if (key < node->key) {
      node = node->left;
    } else if (key > node->key) {
      node = node->right;
    } else {
      break;
    }
  }
  NoteSearched(searched);
  return node;
}

// Remembers the last node at which the search turned left, which is the smallest key seen so far
// above the wanted one. With keys 10, 20 and 30 and 20 at the root, a search for 15 turns left at
// 20 and right at 10, then returns 20; a search for 35 never turns left and returns null.
VuRBNode* VuRedBlackTree::LowerBound(VU_KEY key) const {
  VuRBNode* lastLeft = nullptr;
  VuRBNode* node = root_;
  while (node != nullptr) {
    if (key < node->key) {
      lastLeft = node;
      node = node->left;
    } else if (key > node->key) {
      node = node->right;
    } else {
      return node;
    }
  }
  return lastLeft;
}

namespace {

// The child on one side; `right` false is the left child. The mirrored cases of rotation and
// rebalancing are written once with the side as a parameter.
VuRBNode*& Child(VuRBNode* node, bool right) { return right ? node->right : node->left; }

}  // namespace

// A rotation to the left (toLeft) lifts the right child into the node's place; to the right, the
// left child.
void VuRedBlackTree::Rotate(VuRBNode* node, bool toLeft) {
  // The pivot must exist. Rotating 10 to the left, with right child 20 whose left child is 15,
  // puts 20 on top, 10 at its left and 15 at the right of 10. The ascending order stays the same,
  // so next and previous need no change.
  VuRBNode* pivot = Child(node, toLeft);
  Child(node, toLeft) = Child(pivot, !toLeft);
  if (Child(pivot, !toLeft) != nullptr) Child(pivot, !toLeft)->parent = node;
  pivot->parent = node->parent;
  if (node->parent == nullptr) {
    root_ = pivot;
  } else {
    Child(node->parent, node == node->parent->right) = pivot;
  }
  Child(pivot, !toLeft) = node;
  node->parent = pivot;
}

void VuRedBlackTree::InsertFixup(VuRBNode* node) {
  // Only a red node under a red parent needs repair. The root is black, so a red parent is not the
  // root and the grandparent exists.
  while (node != root_ && ColorOf(node->parent) == VU_RB_RED) {
    VuRBNode* parent = node->parent;
    VuRBNode* grandparent = parent->parent;
    const bool parentIsLeft = parent == grandparent->left;
    VuRBNode* uncle = Child(grandparent, parentIsLeft);
    // A red uncle allows recolouring alone: the black count of each path stays the same, but the
    // grandparent is now red and may clash with its own parent, so the loop goes on from there.
    if (ColorOf(uncle) == VU_RB_RED) {
      parent->color = VU_RB_BLACK;
      uncle->color = VU_RB_BLACK;
      grandparent->color = VU_RB_RED;
      node = grandparent;
      continue;
    }
    // The node is an inner grandchild, as when 20 arrives under 30, the right child of 10.
    // Rotating the parent first makes the three nodes a straight line, 10, 20, 30, which the
    // rotation below can balance with 20 on top.
    if (node == Child(parent, parentIsLeft)) {
      node = parent;
      Rotate(node, parentIsLeft);
      parent = node->parent;
    }
    parent->color = VU_RB_BLACK;
    grandparent->color = VU_RB_RED;
    Rotate(grandparent, !parentIsLeft);
  }
  // Recolouring may have carried red up to the root. Blackening it adds one black node to every
  // path alike, so the balance holds.
  root_->color = VU_RB_BLACK;
}

// Attaches a node with a key not yet in the tree as a red leaf (or the black root) with its
// successor links, and rebalances; returns the node that holds the key when it is there already.
VuRBNode* VuRedBlackTree::AttachLeaf(VuRBNode* node) {
  node->left = node->right = nullptr;
  node->removed = false;
  if (root_ == nullptr) {
    node->parent = nullptr;
    node->next = node->previous = nullptr;
    node->color = VU_RB_BLACK;
    node->tree = this;
    root_ = node;
    nodeCount_ = 1;
    return node;
  }
  uint32_t searched = 0;
  VuRBNode* parent = nullptr;
  VuRBNode* lastLeft = nullptr;   // the successor of the new node
  VuRBNode* lastRight = nullptr;  // its predecessor
  // The last turns to either side give the neighbours in key order. Adding 25 to 10, 20 and 30
  // with 20 at the root passes 20 to the right and 30 to the left, so its predecessor is 20 and
  // its successor 30.
  for (VuRBNode* walk = root_; walk != nullptr;) {
    ++searched;
    if (node->key == walk->key) {
      NoteSearched(searched);
      return walk;
    }
    parent = walk;
    if (node->key < walk->key) {
      lastLeft = walk;
      walk = walk->left;
    } else {
      lastRight = walk;
      walk = walk->right;
    }
  }
  NoteSearched(searched);
  node->parent = parent;
  node->tree = this;
  if (node->key < parent->key) {
    parent->left = node;
  } else {
    parent->right = node;
  }
  node->next = lastLeft;
  node->previous = lastRight;
  if (lastRight != nullptr) lastRight->next = node;
  if (lastLeft != nullptr) lastLeft->previous = node;
  node->color = VU_RB_RED;
  ++nodeCount_;
  InsertFixup(node);
  return node;
}

void VuRedBlackTree::AppendEntries(VuRBNode* node, VuLinkNode* entries) {
  // Each entry must name its new node before the chains are joined, since entries may come from
  // another node. Finding the end takes a walk along the chain, so the cost grows with the number
  // of entities sharing the key.
  for (VuLinkNode* entry = entries; entry != &vuTailNode; entry = entry->next) entry->holder = node;
  if (node->head == &vuTailNode) {
    node->head = entries;
    return;
  }
  VuLinkNode* last = node->head;
  while (last->next != &vuTailNode) last = last->next;
  last->next = entries;
}

void VuRedBlackTree::InsertEntry(VuLinkNode* entry, VU_KEY key, bool atHead) {
  // A node is obtained before it is known whether the key is new, which lets one descent both
  // search and attach. If the key exists, the unused node goes back without having been linked
  // anywhere.
  VuRBNode* fresh = vuCollectionManager != nullptr ? vuCollectionManager->NewTreeNode() : new VuRBNode;
  fresh->key = key;
  VuRBNode* holder = AttachLeaf(fresh);
  if (holder != fresh) {
    if (vuCollectionManager != nullptr) {
      vuCollectionManager->RecycleTreeNode(fresh);
    } else {
      delete fresh;
    }
    if (atHead) {
      entry->next = holder->head;
      entry->holder = holder;
      holder->head = entry;
    } else {
      entry->next = &vuTailNode;
      AppendEntries(holder, entry);
    }
    return;
  }
  entry->next = &vuTailNode;
  entry->holder = fresh;
  fresh->head = entry;
}

void VuRedBlackTree::InsertNode(VuRBNode* node) {
  VuRBNode* holder = AttachLeaf(node);
  if (holder == node) return;
  // Same key: the existing node takes the entries, the emptied one is queued.
  AppendEntries(holder, node->head);
  // The entries now belong to the other node, so the chain is detached before the node is queued.
  node->head = &vuTailNode;
  QueueTreeNode(node, false);
}

void VuRedBlackTree::Transplant(VuRBNode* target, VuRBNode* replacement) {
  if (target->parent == nullptr) {
    root_ = replacement;
  } else if (target == target->parent->left) {
    target->parent->left = replacement;
  } else {
    target->parent->right = replacement;
  }
  if (replacement != nullptr) replacement->parent = target->parent;
}

// The given node's subtree is one black node short. Each pass either fixes this by rotation or
// moves the shortage up to the parent; reaching a red node ends it, because blackening that node
// supplies the missing one.
void VuRedBlackTree::DeleteFixup(VuRBNode* node) {
  while (node != root_ && ColorOf(node) == VU_RB_BLACK) {
    VuRBNode* parent = node->parent;
    const bool nodeIsLeft = node == parent->left;
    VuRBNode* sibling = Child(parent, nodeIsLeft);
    if (sibling == nullptr) {
      node = parent;
      continue;
    }
    // A red sibling is rotated above the parent, so that the new sibling is black and one of the
    // cases below applies.
    if (sibling->color == VU_RB_RED) {
      sibling->color = VU_RB_BLACK;
      parent->color = VU_RB_RED;
      Rotate(parent, nodeIsLeft);
      sibling = Child(parent, nodeIsLeft);
    }
    // With two black nephews the sibling can turn red. Both sides are then equally short, and the
    // shortage passes to the parent.
    if (ColorOf(sibling->left) == VU_RB_BLACK && ColorOf(sibling->right) == VU_RB_BLACK) {
      sibling->color = VU_RB_RED;
      node = parent;
      continue;
    }
    // Only the near nephew is red. Rotating it into the sibling's place puts a red node on the far
    // side, which the last step needs.
    if (ColorOf(Child(sibling, nodeIsLeft)) == VU_RB_BLACK) {
      Child(sibling, !nodeIsLeft)->color = VU_RB_BLACK;
      sibling->color = VU_RB_RED;
      Rotate(sibling, !nodeIsLeft);
      sibling = Child(parent, nodeIsLeft);
    }
    sibling->color = parent->color;
    parent->color = VU_RB_BLACK;
    Child(sibling, nodeIsLeft)->color = VU_RB_BLACK;
    Rotate(parent, nodeIsLeft);
    // The shortage is settled; moving to the root ends the loop.
    node = root_;
  }
  node->color = VU_RB_BLACK;
}

void VuRedBlackTree::DeleteNode(VuRBNode* node) {
  // The neighbours are joined around the node, but its own next stays set: it is used below to
  // find the replacement, and a walk standing on the node can still go on.
  if (node->previous != nullptr) node->previous->next = node->next;
  if (node->next != nullptr) node->next->previous = node->previous;

  VuRBNode* sentinel = vuCollectionManager != nullptr ? vuCollectionManager->Sentinel() : FallbackSentinel();
  *sentinel = VuRBNode{};
  sentinel->color = VU_RB_BLACK;

  VuRBNode* moved = node;  // the node that leaves its place
  uint8_t removedColor = moved->color;
  VuRBNode* child;
  if (node->left == nullptr) {
    child = node->right != nullptr ? node->right : sentinel;
    Transplant(node, child);
  } else if (node->right == nullptr) {
    child = node->left;
    Transplant(node, child);
  } else {
    // The successor node itself is moved into the gap and takes over its colour, instead of having
    // its key and entries copied. Pointers to the other nodes, including those held by entries,
    // therefore stay valid.
    moved = node->next;  // the leftmost node of the right subtree
    removedColor = moved->color;
    child = moved->right != nullptr ? moved->right : sentinel;
    if (moved->parent == node) {
      // Transplant is not called for the child in this case, so its parent is set by hand; for the
      // sentinel this is what lets the repair climb from it.
      child->parent = moved;
      moved->right = child;
    } else {
      Transplant(moved, child);
      moved->right = node->right;
      moved->right->parent = moved;
    }
    Transplant(node, moved);
    moved->left = node->left;
    moved->left->parent = moved;
    moved->color = node->color;
  }
  // Taking out a red node changes no path's black count, so only a black one calls for repair.
  if (removedColor == VU_RB_BLACK) DeleteFixup(child);

  // Unhook the sentinel wherever the repair left it.
  if (root_ == sentinel) {
    root_ = nullptr;
  } else if (VuRBNode* parent = sentinel->parent; parent != nullptr) {
    if (parent->left == sentinel) parent->left = nullptr;
    if (parent->right == sentinel) parent->right = nullptr;
  }
  if (root_ != nullptr) root_->parent = nullptr;
  *sentinel = VuRBNode{};
  --nodeCount_;
  Unhook(node);
}

void VuRedBlackTree::Unhook(VuRBNode* node) {
  // The next link, the key and the chain head are left as they were.
  node->parent = node->left = node->right = node->previous = nullptr;
  node->tree = nullptr;
}

void VuRedBlackTree::DropAllNodes() {
  root_ = nullptr;
  nodeCount_ = 0;
}

void VuRedBlackTree::RemoveEntry(VuRBNode* node, VuLinkNode* predecessor, VuLinkNode* entry, bool cut) {
  if (predecessor != nullptr) {
    predecessor->next = entry->next;
  } else {
    node->head = entry->next;
  }
  // A node in the tree holds at least one entry, so an emptied one leaves immediately. Without a
  // manager it is also deleted here, and the caller must not touch it again.
  if (node->head == &vuTailNode) {
    DeleteNode(node);
    QueueTreeNode(node, cut);
  }
  QueueEntry(entry, cut);
}

int VuRedBlackTree::Insert(VuEntity* entity) {
  VuLinkNode* entry = nullptr;
  return Enter(entity, true, &entry);
}

int VuRedBlackTree::LooseInsert(VuEntity* entity) {
  VuLinkNode* entry = nullptr;
  return Enter(entity, false, &entry);
}

int VuRedBlackTree::Enter(VuEntity* entity, bool tested, VuLinkNode** entry) {
  if (!InDatabase(entity)) return -1;
  if (tested && filter_ && !filter_->Test(entity)) return 0;
  // Remove asks the same test before it searches. An entity that fails it could be entered but not
  // taken out that way, so it is refused here.
  if (filter_ && !filter_->RemoveTest(entity)) return 0;
  VuScopedLock lock;
  *entry = VuNewLinkNode(entity, &vuTailNode);
  // No search is made for an earlier entry of the same entity: entering it twice makes two
  // entries, and each Remove takes out one.
  InsertEntry(*entry, KeyOf(entity), false);
  return 1;
}

int VuRedBlackTree::Remove(VuEntity* entity) { return Remove(entity, false); }

int VuRedBlackTree::Remove(VuEntity* entity, bool cut) {
  if (entity == nullptr) return 0;
  VuScopedLock lock;
  if (root_ == nullptr || (filter_ && !filter_->RemoveTest(entity))) return 0;
  // Looks only under the entity's present key. An entity whose key changed after it was entered is
  // not found here and needs RemoveByScan.
  VuRBNode* node = FindNode(KeyOf(entity));
  if (node == nullptr) return 0;
  if (node->head == &vuTailNode) return -1;
  uint32_t searched = 0;
  VuLinkNode* predecessor = nullptr;
  for (VuLinkNode* entry = node->head; entry != &vuTailNode; predecessor = entry, entry = entry->next) {
    ++searched;
    if (entry->entity == entity && !Left(entry)) {
      NoteSearched(searched);
      RemoveEntry(node, predecessor, entry, cut);
      return 1;
    }
  }
  NoteSearched(searched);
  return 0;
}

int VuRedBlackTree::RemoveByScan(VuEntity* entity) {
  if (entity == nullptr) return 0;
  VuScopedLock lock;
  for (VuRBNode* node = First(); node != nullptr; node = node->next) {
    VuLinkNode* predecessor = nullptr;
    for (VuLinkNode* entry = node->head; entry != &vuTailNode; predecessor = entry, entry = entry->next) {
      if (entry->entity == entity && !Left(entry)) {
        RemoveEntry(node, predecessor, entry, false);
        return 1;
      }
    }
  }
  return 0;
}

int VuRedBlackTree::Remove(VU_ID entityId) {
  // A filter's key can be computed only from the entity, so the id must first be resolved through
  // the database. Without a filter the key comes from the id itself, and the entry can be found
  // even when the database no longer knows the entity.
  if (filter_) {
    VuScopedReference held;
    {
      VuScopedLock lock;
      held.Reset(vuDatabase != nullptr ? vuDatabase->Find(entityId) : nullptr);
    }
    return held.Get() != nullptr ? Remove(held.Get()) : 0;
  }
  VuScopedLock lock;
  VuRBNode* node = root_ != nullptr ? FindNode(entityId.Key()) : nullptr;
  if (node == nullptr) return 0;
  VuLinkNode* predecessor = nullptr;
  for (VuLinkNode* entry = node->head; entry != &vuTailNode; predecessor = entry, entry = entry->next) {
    if (entry->id.Load() == entityId && !Left(entry)) {
      RemoveEntry(node, predecessor, entry, false);
      return 1;
    }
  }
  return 0;
}

int VuRedBlackTree::Purge(bool all) {
  VuScopedLock lock;
  int removed = 0;
  // An entry that left the tree earlier only leaves its node's chain, without being counted; its
  // garbage collection then has nothing left to unlink.
  if (all) {
    // Takes the first entry of whatever node is at the root. Each pass removes one entry, and the
    // root changes as nodes empty, until none is left.
    while (root_ != nullptr) {
      VuLinkNode* entry = root_->head;
      const bool left = Left(entry);
      if (left) entry->chainOwner = nullptr;
      RemoveEntry(root_, nullptr, entry, true);
      if (!left) ++removed;
    }
    return removed;
  }
  // Fetch the next node before acting: removing may delete the current one.
  for (VuRBNode* node = First(); node != nullptr;) {
    // Still valid after the current node has been deleted, because a deletion relinks the
    // remaining nodes and does not replace them.
    VuRBNode* const nextNode = node->next;
    VuLinkNode* predecessor = nullptr;
    for (VuLinkNode* entry = node->head; entry != &vuTailNode;) {
      VuLinkNode* const nextEntry = entry->next;
      const bool left = Left(entry);
      if (!left && entry->entity != nullptr && KeptByPartialPurge(entry->entity)) {
        // Only a kept entry becomes the predecessor; after a removal the previous kept one stays,
        // since the chain now runs from it to the next entry.
        predecessor = entry;
      } else {
        if (left) entry->chainOwner = nullptr;
        const bool lastOfNode = predecessor == nullptr && nextEntry == &vuTailNode;
        RemoveEntry(node, predecessor, entry, true);
        if (!left) ++removed;
        if (lastOfNode) break;
      }
      entry = nextEntry;
    }
    node = nextNode;
  }
  return removed;
}

int VuRedBlackTree::Count() {
  VuScopedLock lock;
  int count = 0;
  for (const VuRBNode* node = First(); node != nullptr; node = node->next) {
    // Counts entries, not nodes: three entities sharing one key add three.
    for (const VuLinkNode* entry = node->head; entry != &vuTailNode; entry = entry->next) count += Left(entry) ? 0 : 1;
  }
  return count;
}

VuEntity* VuRedBlackTree::Find(VuEntity* entity) {
  if (entity == nullptr) return nullptr;
  VuScopedLock lock;
  const VuRBNode* node = root_ != nullptr ? FindNode(KeyOf(entity)) : nullptr;
  if (node == nullptr) return nullptr;
  const VU_ID id = entity->Id();
  for (const VuLinkNode* entry = node->head; entry != &vuTailNode; entry = entry->next) {
    // Compares ids, not pointers, so the entity returned may be another object than the one passed
    // in, if both carry the same id.
    if (entry->id.Load() == id && !Left(entry)) return entry->entity;
  }
  return nullptr;
}

VuEntity* VuRedBlackTree::Find(VU_ID entityId) {
  VuScopedLock lock;
  VuEntity* entity = vuDatabase != nullptr ? vuDatabase->Find(entityId) : nullptr;
  // The lock is taken again inside this call, so it has to allow nesting on one thread.
  return entity != nullptr ? Find(entity) : nullptr;
}

VuEntity* VuRedBlackTree::Find(VU_KEY key) {
  VuScopedLock lock;
  const VuRBNode* node = root_ != nullptr ? FindNode(key) : nullptr;
  return node != nullptr ? FirstHeld(node)->entity.Load() : nullptr;
}

// A node whose entries all left waits for the garbage collection: the tree is empty without it.
bool VuRedBlackTree::IsEmpty() {
  VuScopedLock lock;
  for (const VuRBNode* node = First(); node != nullptr; node = node->next) {
    if (FirstHeld(node) != &vuTailNode) return false;
  }
  return true;
}

int VuRedBlackTree::CheckSubtree(const VuRBNode* node) const {
  // An empty subtree counts as one black level. A black root with two red children thus gives 2:
  // one from below each child, nothing for the red nodes, and one for the root.
  if (node == nullptr) return 1;
  if (node->color == VU_RB_RED && (ColorOf(node->left) == VU_RB_RED || ColorOf(node->right) == VU_RB_RED)) return -1;
  if (node->left != nullptr && (node->left->parent != node || node->left->key >= node->key)) return -1;
  if (node->right != nullptr && (node->right->parent != node || node->right->key <= node->key)) return -1;
  const int left = CheckSubtree(node->left);
  const int right = CheckSubtree(node->right);
  if (left < 0 || right < 0 || left != right) return -1;
  return left + (node->color == VU_RB_BLACK ? 1 : 0);
}

int VuRedBlackTree::CheckedBlackHeight() const {
  VuScopedLock lock;
  if (root_ == nullptr) return nodeCount_ == 0 ? 0 : -1;
  if (root_->color != VU_RB_BLACK || root_->parent != nullptr) return -1;
  // The successor links must visit the in-order sequence.
  std::vector<const VuRBNode*> inOrder;
  std::vector<const VuRBNode*> stack;
  // Walks by child links with its own stack, independent of next and previous, so that those links
  // can be checked against the result.
  for (const VuRBNode* node = root_; node != nullptr || !stack.empty();) {
    while (node != nullptr) {
      stack.push_back(node);
      node = node->left;
    }
    node = stack.back();
    stack.pop_back();
    inOrder.push_back(node);
    node = node->right;
  }
  if (inOrder.size() != static_cast<size_t>(nodeCount_)) return -1;
  for (size_t i = 0; i < inOrder.size(); ++i) {
    const VuRBNode* expected = i + 1 < inOrder.size() ? inOrder[i + 1] : nullptr;
    if (inOrder[i]->next != expected) return -1;
    if (inOrder[i]->previous != (i > 0 ? inOrder[i - 1] : nullptr)) return -1;
    for (const VuLinkNode* entry = inOrder[i]->head; entry != &vuTailNode; entry = entry->next) {
      if (entry->holder != inOrder[i]) return -1;
    }
  }
  return CheckSubtree(root_);
}
static_assert(sizeof(VuRBNode) <= VuNodePool::kStride, "a tree node fills one line of its pool");

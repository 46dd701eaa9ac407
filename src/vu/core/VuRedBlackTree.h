#pragma once
// VuRedBlackTree: entities ordered by a 32-bit key (the filter's Key, else the id key); each node
// holds every entity with its key, in insertion order. Used as the rows of a grid tree.
//
// Search, insertion and deletion are logarithmic in the number of distinct keys; every node
// keeps links to its successor and its predecessor, so an in-order walk is constant time per step
// and never climbs the tree, and a deletion finds both neighbours at once. Deletion keeps node
// identities (no keys or entries are copied between nodes), so an iterator's node never changes
// its key under it. Every entry knows the node that holds it.
#include <cstdint>
#include <memory>

#include "vu/core/VuCollection.h"

class VuKeyFilter;
class VuRedBlackTree;

enum VuRBColor : uint8_t { VU_RB_RED = 1, VU_RB_BLACK = 2 };

struct VuRBNode {
  VuRBNode* parent = nullptr;  // the tree-node kill queue reuses it as its link
  VuRBNode* left = nullptr;
  VuRBNode* right = nullptr;
  VuRBNode* next = nullptr;  // successor in ascending key order
  VuRBNode* previous = nullptr;  // predecessor, kept for deletions (iterators never read it)
  VuRedBlackTree* tree = nullptr;  // the tree the node is in; null once it left
  VuLinkNode* head = &vuTailNode;  // the entries, ending in vuTailNode
  VU_KEY key = 0;
  uint8_t color = VU_RB_RED;
  bool removed = false;  // on the kill queue

  VU_POOLED_NODE(VuNodePool::ForTreeNodes)
};

class VuRedBlackTree : public VuCollection {
 public:
  // Named "row", without a filter.
  VuRedBlackTree();
  ~VuRedBlackTree() override;

  // The tree keeps a copy of the filter.
  void SetFilter(VuKeyFilter* filter);

  // With the filter's Test, then as LooseInsert.
  int Insert(VuEntity* entity) override;
  // -1 unless the entity is in the database; 0 when the filter's RemoveTest refuses.
  virtual int LooseInsert(VuEntity* entity);
  int Remove(VU_ID entityId) override;
  int Remove(VuEntity* entity) override;
  // With cut, a removed entry's next and an emptied node's successor are cleared.
  int Remove(VuEntity* entity, bool cut);
  // Finds the entity anywhere in the tree by pointer (for entities whose key changed unseen).
  int RemoveByScan(VuEntity* entity);
  int Purge(bool all = true) override;
  int Count() override;
  VuEntity* Find(VuEntity* entity) override;
  VuEntity* Find(VU_ID entityId) override;
  // The first entity of the node with the key.
  virtual VuEntity* Find(VU_KEY key);
  int Type() const override { return VU_RED_BLACK_TREE_COLLECTION; }
  const char* ClassName() const override { return "VuRedBlackTree"; }
  bool IsEmpty() override;
  VuFilter* Filter() const override;

  // The key of an entity in this tree.
  VU_KEY KeyOf(VuEntity* entity);
  // For a caller that holds the lock: the leftmost node, and the node with the smallest key not
  // below the given one (null when there is none).
  VuRBNode* First() const;
  VuRBNode* LowerBound(VU_KEY key) const;
  // For tests: the number of black nodes on every root-to-leaf path, or -1 when the tree breaks
  // a red-black rule, its successor or predecessor links or an entry's link to its node.
  int CheckedBlackHeight() const;

 protected:
  friend class VuGridTree;

  VuRBNode* FindNode(VU_KEY key) const;
  // Insert (tested) or LooseInsert, giving the entry made.
  int Enter(VuEntity* entity, bool tested, VuLinkNode** entry);
  // Puts an entry under its key: at the end of an existing node's entries, or at the head.
  void InsertEntry(VuLinkNode* entry, VU_KEY key, bool atHead);
  // Puts a whole node (with its entries) into the tree under its key; a node with the same key
  // takes over its entries and the emptied node goes to the kill queue.
  void InsertNode(VuRBNode* node);
  // Takes a node out of the tree, keeping the successor links of the others.
  void DeleteNode(VuRBNode* node);
  // The nodes in the tree.
  int NodeCount() const { return nodeCount_; }
  // Empties the tree at once, for a caller that deletes every node: the nodes keep their
  // successor links (for an iterator standing on one), the rest of their links are cleared.
  void DropAllNodes();
  static void Unhook(VuRBNode* node);
  // Unlinks the entry from the node and queues it; deletes and queues a node left empty.
  void RemoveEntry(VuRBNode* node, VuLinkNode* predecessor, VuLinkNode* entry, bool cut);

 private:
  VuRBNode* AttachLeaf(VuRBNode* node);
  // Puts a chain of entries (ending in vuTailNode) behind the node's own.
  static void AppendEntries(VuRBNode* node, VuLinkNode* entries);
  // toLeft: the right child takes the node's place; otherwise the left child does.
  void Rotate(VuRBNode* node, bool toLeft);
  void Transplant(VuRBNode* target, VuRBNode* replacement);
  void InsertFixup(VuRBNode* node);
  void DeleteFixup(VuRBNode* node);
  int CheckSubtree(const VuRBNode* node) const;

  VuRBNode* root_ = nullptr;
  int nodeCount_ = 0;
  std::unique_ptr<VuKeyFilter> filter_;
};

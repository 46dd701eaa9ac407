/*
 * Keeps a doubly linked list of keyed nodes, either sorted by rising key or in the order the calls
 * give. Insertions end in LinkBefore and removals go through RemoveElement, and these two keep
 * head_, tail_ and the neighbours' links in step. Nodes are allocated here, and DeleteNode frees
 * them.
 */
#include "campaign/entities/CampOrderedList.h"

int CampOrderedList::Count() const {
  int count = 0;
  for (const CampListNode* node = head_; node != nullptr; node = node->next) ++count;
  return count;
}

// In an unsorted list the node goes to the front, whereas AddElement puts it at the back.
CampListNode* CampOrderedList::InsertNewElement(int32_t key, void* data, uint16_t nodeFlags) {
  auto* node = new CampListNode{data, key, nodeFlags, nullptr, nullptr};
  if (IsSorted()) return InsertSorted(node);
  LinkBefore(node, head_);
  return node;
}

CampListNode* CampOrderedList::AddElement(int32_t key, void* data, uint16_t nodeFlags) {
  if (IsSorted()) return InsertNewElement(key, data, nodeFlags);
  auto* node = new CampListNode{data, key, nodeFlags, nullptr, nullptr};
  LinkBefore(node, nullptr);
  return node;
}

CampListNode* CampOrderedList::InsertSorted(CampListNode* node) {
  // Covers the empty list and spares the walk when keys arrive in rising order. A key equal to the
  // tail's goes after it, while one equal to a middle key goes before its equals: in 1, 3, 3, 5 a
  // new 3 becomes the second node.
  if (tail_ == nullptr || node->key >= tail_->key) {
    LinkBefore(node, nullptr);
    return node;
  }
  CampListNode* before = head_;
  while (before != nullptr && before->key < node->key) before = before->next;
  LinkBefore(node, before);
  return node;
}

// A null before means the end of the list.
void CampOrderedList::LinkBefore(CampListNode* node, CampListNode* before) {
  node->next = before;
  node->prev = before != nullptr ? before->prev : tail_;
  if (node->prev != nullptr) {
    node->prev->next = node;
  } else {
    head_ = node;
  }
  if (before != nullptr) {
    before->prev = node;
  } else {
    tail_ = node;
  }
}

// Only unlinks; the node still has to be deleted by whoever holds it. It must be in this list: a
// node with both links null counts as the sole one, and head_ and tail_ become null.
void CampOrderedList::RemoveElement(CampListNode* node) {
  if (node == nullptr) return;
  if (node->prev != nullptr) {
    node->prev->next = node->next;
  } else {
    head_ = node->next;
  }
  if (node->next != nullptr) {
    node->next->prev = node->prev;
  } else {
    tail_ = node->prev;
  }
  node->prev = node->next = nullptr;
}

void CampOrderedList::RemoveAndDeleteElement(CampListNode* node) {
  RemoveElement(node);
  DeleteNode(node);
}

void CampOrderedList::Purge() {
  while (head_ != nullptr) RemoveAndDeleteElement(head_);
}

void CampOrderedList::DeleteNode(CampListNode* node) {
  if (node == nullptr) return;
  // Without the flag or a deleter the data outlives its node and stays with the caller.
  if ((node->flags & CampListNode::kOwnsData) != 0 && deleter_ != nullptr) deleter_(node->data);
  delete node;
}

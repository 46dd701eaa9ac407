/*
 * Builds and edits linked lists through their first node. Functions that may change that node
 * return it, so callers must store the result.
 */
#include "app/List.h"

namespace {

ListNode* LastNode(ListNode* list) {
  while (list->next != nullptr) list = list->next;
  return list;
}

}  // namespace

ListNode* ListPrepend(ListNode* list, void* value) { return new ListNode{value, list}; }

ListNode* ListAppend(ListNode* list, void* value) {
  ListNode* node = new ListNode{value, nullptr};
  if (list == nullptr) return node;
  LastNode(list)->next = node;
  return list;
}

ListNode* ListCatenate(ListNode* a, ListNode* b) {
  if (a == nullptr) return b;
  // The nodes are linked, not copied: b becomes part of a and must not be destroyed separately,
  // nor be the same list.
  LastNode(a)->next = b;
  return a;
}

void ListDestroy(ListNode* list, void (*destroyValue)(void* value)) {
  while (list != nullptr) {
    // Read before the node is deleted.
    ListNode* next = list->next;
    if (destroyValue != nullptr) destroyValue(list->value);
    delete list;
    list = next;
  }
}

ListNode* ListRemove(ListNode* list, const void* value) {
  ListNode* previous = nullptr;
  for (ListNode* node = list; node != nullptr; previous = node, node = node->next) {
    if (node->value != value) continue;
    if (previous == nullptr) {
      list = node->next;
    } else {
      previous->next = node->next;
    }
    delete node;
    break;
  }
  return list;
}

#pragma once
// Singly linked lists of pointer-sized values. A list is its first node; the empty list is null.
// Prepend is constant time; append, catenate, remove and destroy walk the list. Nodes are owned
// by the list: ListDestroy and ListRemove free them (not the values they hold).
struct ListNode {
  void* value;
  ListNode* next;
};

// A new list whose first node holds the value, followed by the old list.
ListNode* ListPrepend(ListNode* list, void* value);
// The list with a new last node holding the value.
ListNode* ListAppend(ListNode* list, void* value);
// a followed by b; either may be empty.
ListNode* ListCatenate(ListNode* a, ListNode* b);
// Frees every node, first calling destroyValue on each value when it is given.
void ListDestroy(ListNode* list, void (*destroyValue)(void* value) = nullptr);
// The list without the first node that holds the value (that node is freed); unchanged when absent.
ListNode* ListRemove(ListNode* list, const void* value);

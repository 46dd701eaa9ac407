/*
 * Flattens each list into a vector of its value pointers and compares that with the expected
 * addresses, so order and identity are both checked. Calls that may change the head have their
 * result stored back into the variable, as the old head may no longer be the first node.
 */
#include "app/List.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

int a = 1, b = 2, c = 3;

std::vector<void*> Values(const ListNode* list) {
  std::vector<void*> values;
  for (; list != nullptr; list = list->next) values.push_back(list->value);
  return values;
}

TEST(List, PrependPutsFirstAndAppendPutsLast) {
  ListNode* list = ListAppend(nullptr, &b);
  list = ListPrepend(list, &a);
  list = ListAppend(list, &c);
  EXPECT_EQ(Values(list), (std::vector<void*>{&a, &b, &c}));
  ListDestroy(list);
}

TEST(List, CatenateWithEitherSideEmpty) {
  ListNode* second = ListPrepend(nullptr, &b);
  EXPECT_EQ(ListCatenate(nullptr, second), second);
  ListNode* first = ListPrepend(nullptr, &a);
  EXPECT_EQ(ListCatenate(first, nullptr), first);
  // The calls above each had an empty side, so the two lists are still separate here. After the
  // join, both owns the nodes of first and second and is the one list to destroy.
  ListNode* both = ListCatenate(first, second);
  EXPECT_EQ(Values(both), (std::vector<void*>{&a, &b}));
  EXPECT_EQ(ListCatenate(nullptr, nullptr), nullptr);
  ListDestroy(both);
}

TEST(List, RemoveTakesOnlyTheFirstMatch) {
  ListNode* list = nullptr;
  for (void* value : {&a, &b, &a, &c}) list = ListAppend(list, value);
  list = ListRemove(list, &a);
  EXPECT_EQ(Values(list), (std::vector<void*>{&b, &a, &c}));
  list = ListRemove(list, &a);
  EXPECT_EQ(Values(list), (std::vector<void*>{&b, &c}));
  list = ListRemove(list, &a);  // absent: unchanged
  EXPECT_EQ(Values(list), (std::vector<void*>{&b, &c}));
  list = ListRemove(list, &c);
  list = ListRemove(list, &b);
  EXPECT_EQ(list, nullptr);
}

int destroyed = 0;
void CountAndFree(void* value) {
  ++destroyed;
  delete static_cast<int*>(value);
}

TEST(List, DestroyCallsTheFunctionOnEveryValue) {
  ListNode* list = nullptr;
  for (int i = 0; i < 5; ++i) list = ListPrepend(list, new int(i));
  destroyed = 0;
  // The values come from new, so the callback has to free them as well as count them.
  ListDestroy(list, CountAndFree);
  EXPECT_EQ(destroyed, 5);
  ListDestroy(nullptr, CountAndFree);
  EXPECT_EQ(destroyed, 5);
}

}  // namespace

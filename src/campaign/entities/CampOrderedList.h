#pragma once
// CampOrderedList: the campaign's small doubly linked list of keyed elements, sorted by key or
// kept in insertion order. The FLOT holds its points in one (sorted), the ground tasking manager
// its primary-objective records in another (unsorted); the air tasking manager collects patrol
// points in one.
//
// An element carries a data pointer, or a packed grid point in its place (AddPoint, PointOf).
// With kOwnsData the list frees the data with the element, through the list's deleter.
//
// Costs: sorted insertion walks to its place (appending behind the tail is immediate); removal
// of a known node is immediate. Not locked: the owner of a list guards it ("FLOTCritical" for the
// FLOT).
#include <cstdint>

struct CampListNode {
  static constexpr uint16_t kOwnsData = 0x2;
  void* data = nullptr;
  // Keys are signed and wider than the 16 bits the lists' users need, so that a projection or a
  // distance never wraps into the wrong order.
  int32_t key = 0;
  uint16_t flags = 0;
  CampListNode* prev = nullptr;
  CampListNode* next = nullptr;
};

class CampOrderedList {
 public:
  static constexpr uint16_t kSorted = 0x1;
  using DataDeleter = void (*)(void* data);

  explicit CampOrderedList(uint16_t flags, DataDeleter deleter = nullptr) : flags_(flags), deleter_(deleter) {}
  ~CampOrderedList() { Purge(); }
  CampOrderedList(const CampOrderedList&) = delete;
  CampOrderedList& operator=(const CampOrderedList&) = delete;

  bool IsSorted() const { return (flags_ & kSorted) != 0; }
  CampListNode* Head() const { return head_; }
  CampListNode* Tail() const { return tail_; }
  bool IsEmpty() const { return head_ == nullptr; }
  int Count() const;

  // Sorted: before the first node whose key is not smaller, or behind the tail when the key is not
  // smaller than the tail's. Unsorted: at the head.
  CampListNode* InsertNewElement(int32_t key, void* data, uint16_t nodeFlags);
  // Sorted: as InsertNewElement. Unsorted: at the tail.
  CampListNode* AddElement(int32_t key, void* data, uint16_t nodeFlags);
  // A packed grid point (FindGeometry.h) as an element's data.
  CampListNode* AddPoint(int32_t key, uint32_t packedPoint) { return AddElement(key, PointData(packedPoint), 0); }
  static uint32_t PointOf(const CampListNode* node) {
    return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(node->data));
  }
  static void* PointData(uint32_t packedPoint) { return reinterpret_cast<void*>(static_cast<uintptr_t>(packedPoint)); }

  // Unlinks the node; the caller owns it then.
  void RemoveElement(CampListNode* node);
  // Unlinks and deletes it (with its data when the node owns it).
  void RemoveAndDeleteElement(CampListNode* node);
  // Deletes every node; the list is empty.
  void Purge();

 private:
  void LinkBefore(CampListNode* node, CampListNode* before);  // null before: at the tail
  void DeleteNode(CampListNode* node);
  CampListNode* InsertSorted(CampListNode* node);

  uint16_t flags_;
  DataDeleter deleter_;
  CampListNode* head_ = nullptr;
  CampListNode* tail_ = nullptr;
};

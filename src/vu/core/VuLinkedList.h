#pragma once
// Linked lists of entities: VuLinkedList (newest first), VuFilteredList, VuOrderedList (ascending
// by the filter's Compare) and VuFifoQueue (oldest first). Every list ends in vuTailNode.
//
// Insertion at the head or the tail is constant time, ordered insertion walks to its place. Every
// list keeps an index of the entities it holds (VuNodeIndex.h) and its nodes know their
// predecessors, so removing an entity is constant time, and so is learning that the list does not
// hold it (only an entity that a list holds more than once is searched for from the head).
// Find and removal by id walk from the head.
#include <functional>
#include <memory>

#include "vu/base/VuLock.h"
#include "vu/core/VuCollection.h"
#include "vu/core/VuNodeIndex.h"

class VuLinkedList : public VuCollection {
 public:
  explicit VuLinkedList(const char* name);
  ~VuLinkedList() override;

  // At the head; -1 unless the entity is in the database.
  int Insert(VuEntity* entity) override;
  int Remove(VU_ID entityId) override;
  int Remove(VuEntity* entity) override;
  int Purge(bool all = true) override;
  int Count() override;
  VuEntity* Find(VuEntity* entity) override;
  VuEntity* Find(VU_ID entityId) override;
  int Type() const override { return VU_LINKED_LIST_COLLECTION; }
  const char* ClassName() const override { return "VuLinkedList"; }
  int MaxCount() const override;
  bool IsEmpty() override;
  // Shows every entity, head first, to the visitor under the library lock, without an iterator:
  // the visitor must not change the list.
  void Visit(const std::function<void(VuEntity*)>& visit);
  // The same for a visitor the compiler sees, for walks made once per entity of a pass.
  template <class Visitor>
  void VisitEach(Visitor&& visit) {
    VuScopedLock lock;
    for (const VuLinkNode* node = head_; node != &vuTailNode; node = node->next) visit(node->entity);
  }

 protected:
  friend class VuListIterator;
  friend class VuListEditIterator;

  // The list operations for a caller that holds the lock.
  void LinkAfter(VuLinkNode* predecessor, VuEntity* entity);  // null predecessor: at the head
  // Unlinks a live node of this list and queues it.
  void Unlink(VuLinkNode* node);
  // The first node of the entity from the head, or null when the list does not hold it; counts
  // searched entries.
  VuLinkNode* NodeOf(VuEntity* entity);
  // Told after a node entered or left the list (the FIFO queue keeps its last node with them).
  virtual void NodeLinked(VuLinkNode*) {}
  virtual void NodeUnlinked(VuLinkNode* /*node*/, VuLinkNode* /*predecessor*/) {}
  virtual void Purged() {}

  VuLink head_{&vuTailNode};
  int count_ = 0;
  int maxCount_ = 0;

 private:
  // Keep the index of members in step with a node linked or about to be unlinked.
  void NoteMember(VuLinkNode* node);
  void ForgetMember(const VuLinkNode* node);

  // Every entity held, with its node; the node is null while the entity is held more than once.
  VuNodeIndex members_;
};

class VuFilteredList : public VuLinkedList {
 public:
  // Keeps a copy of the filter; without one nothing enters.
  VuFilteredList(const char* name, VuFilter* filter);
  ~VuFilteredList() override;

  int Handle(VuMessage* message) override;
  // With the filter's Test.
  int Insert(VuEntity* entity) override;
  // With the filter's RemoveTest.
  virtual int LooseInsert(VuEntity* entity);
  // With the filter's RemoveTest.
  int Remove(VuEntity* entity) override;
  // The database's entity of that id through Remove (entity), else by id.
  int Remove(VU_ID entityId) override;
  int Type() const override { return VU_FILTERED_LIST_COLLECTION; }
  const char* ClassName() const override { return "VuFilteredList"; }
  VuFilter* Filter() const override { return filter_.get(); }

 protected:
  std::unique_ptr<VuFilter> filter_;
};

class VuOrderedList : public VuFilteredList {
 public:
  VuOrderedList(const char* name, VuFilter* filter);

  // Test, then in order.
  int Insert(VuEntity* entity) override;
  // In order, before the first element not less than the entity (RemoveTest).
  int LooseInsert(VuEntity* entity) override;
  int Type() const override { return VU_ORDERED_LIST_COLLECTION; }
  const char* ClassName() const override { return "VuOrderedList"; }
};

class VuFifoQueue : public VuFilteredList {
 public:
  VuFifoQueue(const char* name, VuFilter* filter);

  using VuFilteredList::Remove;
  // Test, then at the end.
  int Insert(VuEntity* entity) override;
  // RemoveTest, then at the end.
  int LooseInsert(VuEntity* entity) override;
  // The database's entity of that id; 0 when the database does not hold it.
  int Remove(VU_ID entityId) override;
  int Type() const override { return VU_FIFO_QUEUE_COLLECTION; }
  const char* ClassName() const override { return "VuFifoQueue"; }

 private:
  int Append(VuEntity* entity);
  void NodeLinked(VuLinkNode* node) override;
  void NodeUnlinked(VuLinkNode* node, VuLinkNode* predecessor) override;
  void Purged() override;

  VuLinkNode* last_ = nullptr;
};

#pragma once
// Lists the game fills at one end without asking their filter (LooseInsert, the unfiltered
// insert): TailInsertList appends, ReferencedTailInsertList appends and holds a reference on each
// member (the nine dirty buckets, DirtyBuckets.h), HeadInsertList prepends. Each keeps its member
// count and the highest count it reached (Count, MaxCount).
//
// Appending is constant time: the list keeps its last node. Removal is constant time too (the
// library's lists find a member's node through their index of members), Find walks from the
// head; a walk with a VuListEditIterator removes at its position (RemoveCurrent), and the
// referenced list drops its reference there too.
#include "vu/core/VuLinkedList.h"

class TailInsertList : public VuFilteredList {
 public:
  TailInsertList(const char* name, VuFilter* filter);
  ~TailInsertList() override;

  // At the tail, under the library lock: the new member's position, 1 for the first; 0 for a
  // null entity.
  int LooseInsert(VuEntity* entity) override;
  const char* ClassName() const override { return "TailInsertList"; }

 protected:
  void NodeLinked(VuLinkNode* node) override;
  void NodeUnlinked(VuLinkNode* node, VuLinkNode* predecessor) override;
  void Purged() override;

 private:
  VuLinkNode* last_ = nullptr;
};

class ReferencedTailInsertList : public TailInsertList {
 public:
  ReferencedTailInsertList(const char* name, VuFilter* filter);
  // Drops the references of the members left.
  ~ReferencedTailInsertList() override;

  // Removes every member, one by one through Remove (entity); how many. Whatever the argument,
  // the list ends empty: it holds nothing it may keep.
  int Purge(bool all = true) override;
  const char* ClassName() const override { return "ReferencedTailInsertList"; }

 protected:
  // Every member that enters (by either insert, or an edit walk's InsertCurrent) is referenced;
  // every member that leaves (Remove, RemoveCurrent, Purge) gives its reference back.
  void NodeLinked(VuLinkNode* node) override;
  void NodeUnlinked(VuLinkNode* node, VuLinkNode* predecessor) override;
};

class HeadInsertList : public VuFilteredList {
 public:
  HeadInsertList(const char* name, VuFilter* filter);
  ~HeadInsertList() override;

  // At the head, under the library lock: 1; 0 for a null entity.
  int LooseInsert(VuEntity* entity) override;
  const char* ClassName() const override { return "HeadInsertList"; }
};

#pragma once
// Iterators over collections. Every iterator registers with the collection manager for its
// lifetime; the manager frees a removed node only when no iterator stands on it (or on a removed
// node that leads to it), so an iterator standing on an entity that someone removes simply goes
// on to what followed it. Each step takes the library lock "Vu" for its duration, so walking from
// one thread while another inserts and removes is safe. Iteration allocates nothing.
//
// Use on the stack: construct, GetFirst, GetNext until null, destroy. An iterator must not
// outlive its collection.
#include "vu/base/VU_ID.h"

class VuCollection;
class VuDatabase;
class VuEntity;
class VuFilter;
class VuGameEntity;
class VuHashTable;
class VuLinkedList;
struct VuLinkNode;
namespace platform {
template <typename T>
class SharedValue;
}
using VuLink = platform::SharedValue<VuLinkNode*>;

class VuIterator {
 public:
  explicit VuIterator(VuCollection* collection);
  virtual ~VuIterator();
  VuIterator(const VuIterator&) = delete;
  VuIterator& operator=(const VuIterator&) = delete;

  // The entity at the current position, null at the end.
  virtual VuEntity* CurrEnt();
  // Whether the entity is not null and stands at the current position.
  virtual bool IsReferenced(VuEntity* entity);
  // Forgets the position; 1.
  virtual int Reset();

 protected:
  friend class VuCollectionManager;

  VuCollection* collection_;
  // The positions the manager must keep alive; written under the lock.
  VuLinkNode* curr_;
  VuLinkNode* prev_ = nullptr;

 private:
  VuIterator* nextIterator_ = nullptr;
};

class VuListIterator : public VuIterator {
 public:
  explicit VuListIterator(VuLinkedList* list);

  VuEntity* GetFirst();
  VuEntity* GetNext();

 protected:
  VuLinkedList* List() const;
};

// Walks a list and can insert before and remove at its position.
class VuListEditIterator : public VuListIterator {
 public:
  explicit VuListEditIterator(VuLinkedList* list);

  VuEntity* GetFirst();
  VuEntity* GetNext();
  bool IsReferenced(VuEntity* entity) override;
  // Puts the entity before the current position (at the head when the position is the head).
  virtual void InsertCurrent(VuEntity* entity);
  // Removes the entity at the position and moves on to the one that followed it.
  virtual void RemoveCurrent();

 private:
  // The live node before the current one (null at the head); finds it when unknown or stale.
  VuLinkNode* LivePredecessor();
};

// The sessions of a game (without one, of the local session's game); nothing without a game.
class VuSessionsIterator : public VuListIterator {
 public:
  explicit VuSessionsIterator(VuGameEntity* game = nullptr);
};

class VuHashIterator : public VuIterator {
 public:
  explicit VuHashIterator(VuHashTable* table);

  VuEntity* GetFirst();
  VuEntity* GetNext();
  // The same, skipping entities that the filter's Test refuses.
  VuEntity* GetFirst(VuFilter* filter);
  VuEntity* GetNext(VuFilter* filter);
  int Reset() override;

 protected:
  VuHashTable* Table() const;
  // From the cell, the first live chain's first entity; null after the last cell.
  VuEntity* FirstFromCell(VuLink* cell);

  VuLink* currCell_ = nullptr;
};

// The entity database.
class VuDatabaseIterator : public VuHashIterator {
 public:
  VuDatabaseIterator();
};

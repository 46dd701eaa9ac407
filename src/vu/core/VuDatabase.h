#pragma once
// The entity database vuDatabase ("globDB"), every live entity by id, and the anti-database
// vuAntiDB ("AntiDB"), the entities this machine removed, parked so that late messages about
// them find an entity known to be gone.
//
// Inserting into the database sets the entity's state to 2, takes the database's reference,
// offers the entity to every registered collection and, for a local entity that is not private,
// announces it to the other machines. Removing sets state 4, removes it from every registered
// collection and posts a delete event (or, for another session's or a private entity, a local
// release event); the database's reference is dropped when the removed node is collected, so the
// entity stays readable until the next garbage collection at least.
#include "vu/core/VuHashTable.h"

class VuDatabase : public VuHashTable {
 public:
  VuDatabase(const char* name, unsigned int bucketCount, unsigned int keyMultiplier = 59);
  ~VuDatabase() override;

  using VuHashTable::Find;
  // The database is never entered into the manager's list.
  void Register() override;
  void Unregister() override;
  // Shows the message to every registered collection; 1.
  int Handle(VuMessage* message) override;
  // 1 inserted and announced; -1 when the database already holds the id.
  int Insert(VuEntity* entity) override;
  // As Insert, the announcement sent at once.
  virtual int QuickInsert(VuEntity* entity);
  // As Insert without announcement (entities received from other machines).
  virtual int SilentInsert(VuEntity* entity);
  // 1 removed and told; 0 when not held or not in state 2.
  int Remove(VuEntity* entity) override;
  int Remove(VU_ID entityId) override;
  // As Remove, the delete event only to the local session.
  virtual int RemoveLocally(VuEntity* entity);
  // As Remove without any event (used by the delete and release events).
  int RemoveWithoutEvent(VuEntity* entity);
  // Removes from every registered collection too and drops the database's references.
  int Purge(bool all = true) override;
  // Parks every entity the purge rule does not keep in the anti-database.
  virtual int Shutdown(bool all);
  int Type() const override { return VU_DATABASE_COLLECTION; }
  const char* ClassName() const override { return "VuDatabase"; }

 private:
  enum class Announce { normal, now, none };
  enum class Tell { normal, localOnly, none };
  int CommonInsert(VuEntity* entity, Announce announce);
  int CommonRemove(VuEntity* entity, Tell tell);
};

class VuAntiDatabase : public VuHashTable {
 public:
  VuAntiDatabase(const char* name, unsigned int bucketCount, unsigned int keyMultiplier = 59);
  ~VuAntiDatabase() override;

  using VuHashTable::Find;
  // 0 when the database holds the id (or the table already does); parks the entity in state 3
  // with a reference of its own.
  int Insert(VuEntity* entity) override;
  // 1 removed and its reference dropped (state 4 unless the database holds the id); 0 not held.
  int Remove(VuEntity* entity) override;
  int Remove(VU_ID entityId) override;
  int Purge(bool all = true) override;
  int Type() const override { return VU_ANTI_DATABASE_COLLECTION; }
  const char* ClassName() const override { return "VuAntiDatabase"; }
};

// Null until the library starts.
extern VuDatabase*& vuDatabase;
extern VuAntiDatabase*& vuAntiDB;

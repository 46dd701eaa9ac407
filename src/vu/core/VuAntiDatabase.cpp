/*
 * Holds entities that the database does not have in a hash table of its own, with one reference on
 * each. An id that the database holds is refused on insertion, but it may enter the database
 * later; an entity that leaves here is therefore marked removed only if the database does not hold
 * its id at that moment. References are dropped last and outside the lock, since the entity is
 * still used until then.
 */
#include "vu/core/VuDatabase.h"

#include <vector>

#include "vu/base/VuLock.h"
#include "vu/core/VuEntity.h"

VuAntiDatabase::VuAntiDatabase(const char* name, unsigned int bucketCount, unsigned int keyMultiplier)
    : VuHashTable(name, bucketCount, keyMultiplier) {}

VuAntiDatabase::~VuAntiDatabase() {
  UnregisterOnDestruction();
  VuAntiDatabase::Purge(true);
}

int VuAntiDatabase::Insert(VuEntity* entity) {
  if (entity == nullptr) return 0;
  VuScopedLock lock;
  if (vuDatabase != nullptr && vuDatabase->Find(entity->Id()) != nullptr) return 0;
  // A refused insertion returns before the state and the reference change, so references keep
  // matching entries.
  if (HashInsert(entity, false) == 0) return 0;
  entity->SetVuState(VU_MEM_PARKED);
  VuReferenceEntity(entity);
  return 1;
}

int VuAntiDatabase::Remove(VuEntity* entity) {
  if (entity == nullptr) return 0;
  {
    VuScopedLock lock;
    if (!HashRemove(entity->Id(), entity)) return 0;
    if (vuDatabase == nullptr || vuDatabase->Find(entity->Id()) == nullptr) entity->SetVuState(VU_MEM_REMOVED);
  }
  VuDeReferenceEntity(entity);
  return 1;
}

int VuAntiDatabase::Remove(VU_ID entityId) {
  return RemoveFoundEntity(entityId);
}

int VuAntiDatabase::Purge(bool all) {
  std::vector<VuEntity*> released;
  {
    VuScopedLock lock;
    std::vector<VuLinkNode*> removed;
    UnlinkForPurge(all, removed);
    for (VuLinkNode* node : removed) {
      // Collected before the node is emptied and queued, because the states and references are
      // settled from this list afterwards.
      if (node->entity != nullptr) released.push_back(node->entity);
      node->entity = nullptr;
      QueueNode(node, true);
    }
    for (VuEntity* entity : released) {
      if (vuDatabase == nullptr || vuDatabase->Find(entity->Id()) == nullptr) entity->SetVuState(VU_MEM_REMOVED);
    }
  }
  for (VuEntity* entity : released) VuDeReferenceEntity(entity);
  return static_cast<int>(released.size());
}

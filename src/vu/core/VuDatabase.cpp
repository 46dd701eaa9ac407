/*
 * Keeps the id table, each entity's life-cycle state and the registered collections in step under
 * one lock. The insert variants share one path and the remove variants another, while Purge and
 * Shutdown take nodes out in bulk. Entity callbacks, events and the bulk reference drops wait
 * until the lock scope has ended, so the two single-entity paths hold a reference of their own
 * until they return.
 */
#include "vu/core/VuDatabase.h"

#include <vector>

#include "app/log/LogFile.h"
#include "vu/base/VuLock.h"
#include "vu/core/VuCollectionManager.h"
#include "vu/core/VuEntity.h"
#include "vu/core/VuEvents.h"

namespace {

void PostReliable(VuMessage* message) {
  message->RequestReliableTransmit();
  PostVuMessage(message);
}

}  // namespace

VuDatabase::VuDatabase(const char* name, unsigned int bucketCount, unsigned int keyMultiplier)
    : VuHashTable(name, bucketCount, keyMultiplier) {}

VuDatabase::~VuDatabase() {
  UnregisterOnDestruction();
  // A virtual call from the base destructor would no longer reach this override, so the entities
  // are released here.
  VuDatabase::Purge(true);
}

void VuDatabase::Register() { SetRegistered(true); }

void VuDatabase::Unregister() { VuCollection::Unregister(); }

int VuDatabase::Handle(VuMessage* message) {
  if (vuCollectionManager != nullptr) vuCollectionManager->HandleMessage(message);
  return 1;
}

int VuDatabase::Insert(VuEntity* entity) { return CommonInsert(entity, Announce::normal); }

int VuDatabase::QuickInsert(VuEntity* entity) { return CommonInsert(entity, Announce::now); }

int VuDatabase::SilentInsert(VuEntity* entity) { return CommonInsert(entity, Announce::none); }

int VuDatabase::CommonInsert(VuEntity* entity, Announce announce) {
  if (entity == nullptr) return -1;
  VuScopedReference hold;  // keeps the entity alive through the callbacks below
  {
    VuScopedLock lock;
    // The search and the insertion share one lock, so two threads cannot both insert the same id.
    // A refused entity keeps its state and count.
    if (HashFind(entity->Id()) != nullptr) return -1;
    entity->SetVuState(VU_MEM_ACTIVE);
    HashInsert(entity, true);
    VuReferenceEntity(entity);
    // A new entity with no other references stands at 2 here: one for the table, one for this
    // call. If another thread removes it after the lock is gone, the second keeps it alive.
    hold.Reset(entity);
    if (vuCollectionManager != nullptr) vuCollectionManager->Add(entity);
  }
  if (announce != Announce::none && entity->IsLocal() && !entity->IsPrivate()) {
    auto* event = new VuCreateEvent(entity, entity->EventTarget());
    if (announce == Announce::now) event->RequestOutOfBandTransmit();
    PostReliable(event);
  }
  entity->InsertionCallback();
  return 1;
}

int VuDatabase::Remove(VuEntity* entity) { return CommonRemove(entity, Tell::normal); }

int VuDatabase::RemoveLocally(VuEntity* entity) { return CommonRemove(entity, Tell::localOnly); }

int VuDatabase::RemoveWithoutEvent(VuEntity* entity) { return CommonRemove(entity, Tell::none); }

int VuDatabase::Remove(VU_ID entityId) {
  return RemoveFoundEntity(entityId);
}

int VuDatabase::CommonRemove(VuEntity* entity, Tell tell) {
  if (entity == nullptr) return 0;
  VuScopedReference hold;  // the database's own reference goes when the node is collected
  {
    VuScopedLock lock;
    // A repeated removal finds state 4 and stops here, before the callback and the events.
    if (entity->VuState() != VU_MEM_ACTIVE) return 0;
    if (vuCollectionManager != nullptr) vuCollectionManager->PrefetchRemoval(entity, this);
    // State 2 does not prove that this very object is held under its id, so the pointers are
    // compared before unlinking.
    if (HashFind(entity->Id()) != entity) return 0;
    // Taken before the removal writes the nodes: the reference's atomic operation would otherwise
    // wait for those writes.
    hold.Reset(entity);
    HashRemove(entity->Id(), entity);
    entity->SetVuState(VU_MEM_REMOVED);
    if (vuCollectionManager != nullptr) vuCollectionManager->Remove(entity);
  }
  entity->RemovalCallback();
  if (tell == Tell::localOnly) {
    PostReliable(new VuDeleteEvent(entity, true));
  } else if (tell == Tell::normal) {
    if (!entity->IsLocal() || entity->IsPrivate()) {
      PostReliable(new VuReleaseEvent(entity));
    } else {
      PostReliable(new VuDeleteEvent(entity, false));
    }
  }
  return 1;
}

int VuDatabase::Purge(bool all) {
  std::vector<VuEntity*> released;
  {
    VuScopedLock lock;
    std::vector<VuLinkNode*> removed;
    UnlinkForPurge(all, removed);
    for (VuLinkNode* node : removed) {
      if (node->entity != nullptr && node->holdsReference) released.push_back(node->entity);
      // The queued node no longer leads to the entity. The reference it stood for is dropped
      // below, outside the lock, because a last drop runs the entity's destructor.
      node->entity = nullptr;
      QueueNode(node, true);
    }
    for (VuEntity* entity : released) {
      entity->SetVuState(VU_MEM_REMOVED);
      if (vuCollectionManager != nullptr) vuCollectionManager->Remove(entity);
    }
  }
  for (VuEntity* entity : released) VuDeReferenceEntity(entity);
  return static_cast<int>(released.size());
}

int VuDatabase::Shutdown(bool all) {
  std::vector<VuEntity*> parked;
  {
    VuScopedLock lock;
    std::vector<VuLinkNode*> removed;
    // The ids leave the table first, because the anti-database refuses an id that the database
    // still holds.
    UnlinkForPurge(all, removed);
    for (VuLinkNode* node : removed) {
      if (node->entity != nullptr && node->holdsReference) parked.push_back(node->entity);
      node->entity = nullptr;
      QueueNode(node, true);
    }
  }
  for (VuEntity* entity : parked) {
    entity->RemovalCallback();
    if (vuAntiDB != nullptr) vuAntiDB->Insert(entity);
    // Parking took a reference of its own, so a count of 1 went to 2 and now returns to 1.
    VuDeReferenceEntity(entity);
  }
  return static_cast<int>(parked.size());
}

/*
 * Supplies what the entity collections share: making nodes, registering with the collection
 * manager and re-testing membership against a filter. Registration and membership changes run
 * under the library lock. Without a manager, nodes come from new and registering only sets the
 * flag.
 */
#include "vu/core/VuCollection.h"

#include <cstring>

#include "app/log/LogFile.h"
#include "vu/base/VuLock.h"
#include "vu/core/VuCollectionManager.h"
#include "vu/core/VuEntity.h"
#include "vu/core/VuFilter.h"
#include "vu/core/VuMessage.h"

VuLinkNode vuTailNode;

VuLinkNode* VuNewLinkNode(VuEntity* entity, VuLinkNode* next) {
  // A node without an entity carries the null id.
  const VU_ID id = entity != nullptr ? entity->Id() : vuNullId;
  if (vuCollectionManager != nullptr) return vuCollectionManager->NewListNode(entity, next, id);
  return new VuLinkNode(entity, next, id);
}

VuCollection::VuCollection(const char* name) {
  std::memset(name_, 0, sizeof name_);
  // Copies at most 19 characters; the zeroed last byte keeps a longer name terminated.
  if (name != nullptr) std::strncpy(name_, name, kNameSize - 1);
}

VuCollection::~VuCollection() { UnregisterOnDestruction(); }

void VuCollection::Register() {
  VuScopedLock lock;
  registered_ = true;
  if (vuCollectionManager != nullptr) vuCollectionManager->Register(this);
}

void VuCollection::Unregister() {
  {
    VuScopedLock lock;
    if (vuCollectionManager != nullptr) vuCollectionManager->Deregister(this);
    registered_ = false;
  }
  if (TheLogFile.Passes(LogCat::vu, LogLevel::trace)) {
    LogPrint(LogCat::vu, LogLevel::trace, "-+-Collection %s type %s (%d) - maxoc %d\n", ClassName(), Name(), Type(),
             MaxCount());
  }
}

int VuCollection::Handle(VuMessage*) { return 0; }

// Only clears the mark; a collection that leaves removed nodes in its chain must override this to
// unlink them.
void VuCollection::UnlinkRemoved(VuLinkNode* node) { node->chainOwner = nullptr; }

void VuCollection::PrefetchUnlink(const VuLinkNode*, int) const {}

bool VuCollection::KeptByPartialPurge(const VuEntity* entity) {
  return entity->IsGlobal() || (entity->IsPrivate() && entity->IsPersistent());
}

// Clearing the flag makes a repeat harmless: a derived destructor calls this first, and the base
// destructor's call then finds nothing to deregister.
void VuCollection::UnregisterOnDestruction() {
  VuScopedLock lock;
  if (registered_ && vuCollectionManager != nullptr) vuCollectionManager->Deregister(this);
  registered_ = false;
}

int VuCollection::RetestMembership(VuFilter* filter, VuMessage* message) {
  if (filter == nullptr || message == nullptr || !filter->Notice(message)) return 0;
  VuEntity* entity = message->Entity();
  if (entity == nullptr || !filter->RemoveTest(entity)) return 0;
  VuScopedLock lock;
  // The lock spans the look-up and the change, so no other writer can alter membership between
  // them.
  const bool held = Find(entity->Id()) != nullptr;
  if (held && !filter->Test(entity)) {
    Remove(entity);
  } else if (!held && filter->Test(entity)) {
    Insert(entity);
  }
  // Answers 1 even when nothing changed, for example when a held entity still passes Test.
  return 1;
}
static_assert(sizeof(VuLinkNode) <= VuNodePool::kStride, "a list node fills one line of its pool");

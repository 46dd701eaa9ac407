// Ownership: taking ownership locally, the push and pull requests of other sessions, and
// re-numbering a private entity that clashes with an arriving one.
#include "vu/base/VuLock.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuEntity.h"
#include "vu/core/VuEntityNumbers.h"
#include "vu/core/VuEvents.h"
#include "vu/core/VuLibraryState.h"
#include "vu/core/VuMessageQueue.h"
#include "vu/core/VuTargetEntity.h"

namespace {

// Gives the requester as an address for answers. The IsTarget check is what makes the downcast
// valid. On null, both request handlers return -1 without posting an error, having nobody to send
// it to.
VuTargetEntity* RequestingTarget(VuRequestMessage* request) {
  if (request == nullptr || vuDatabase == nullptr) return nullptr;
  VuEntity* requester = vuDatabase->Find(request->RequesterId());
  return requester != nullptr && requester->IsTarget() ? static_cast<VuTargetEntity*>(requester) : nullptr;
}

// Whether an associated entity exists and is owned by someone other than the given session.
bool AssociationOwnedElsewhere(VU_ID association, VU_ID session) {
  if (association == vuNullId || vuDatabase == nullptr) return false;
  VuEntity* associated = vuDatabase->Find(association);
  return associated != nullptr && associated->OwnerId() != session;
}

}  // namespace

void VuEntity::SetOwnerId(VU_ID owner) {
  if (owner == vuLocalSession && owner != ownerId_) {
    // Stored before the event is built, because the event copies the entity's current owner. It
    // also ends the recursion: Handle(event) calls SetOwnerId again with the same owner, which now
    // skips this branch.
    ownerId_ = owner;
    auto* event = new VuTransferEvent(this, EventTarget());
    // Our own reference keeps the event alive for the two Handle calls after it has been posted.
    event->Ref();
    event->RequestReliableTransmit();
    PostVuMessage(event);
    Handle(event);
    if (vuDatabase != nullptr) vuDatabase->Handle(event);
    event->Unref();
  }
  ownerId_ = owner;
}

int VuEntity::Handle(VuTransferEvent* event) {
  if (event == nullptr) return 0;
  SetOwnerId(event->NewOwnerId());
  return 1;
}

void VuEntity::PostOwnershipError(VuTargetEntity* requester, uint16_t code) const {
  auto* error = new VuErrorMessage(code, requester->Id(), Id(), requester);
  error->RequestReliableTransmit();
  PostVuMessage(error);
}

int VuEntity::Handle(VuPushRequest* request) {
  VuTargetEntity* requester = RequestingTarget(request);
  if (requester == nullptr) return -1;
  const uint32_t domainMask = VuLocalDomainMask();
  if (!IsTransferable()) {
    PostOwnershipError(requester, VU_NOT_TRANSFERABLE_ERROR);
  } else if ((domainMask & (1u << domain_)) == 0) {
    PostOwnershipError(requester, VU_DOMAIN_REFUSED_ERROR);
  } else if (AssociationOwnedElsewhere(assocId_, vuLocalSession)) {
    PostOwnershipError(requester, VU_ASSOCIATION_OWNED_ELSEWHERE_ERROR);
  } else {
    SetOwnerId(vuLocalSession);
  }
  return 1;
}

int VuEntity::Handle(VuPullRequest* request) {
  VuTargetEntity* requester = RequestingTarget(request);
  if (requester == nullptr) return -1;
  if (!IsTransferable()) {
    PostOwnershipError(requester, VU_NOT_TRANSFERABLE_ERROR);
  } else if (!IsLocal()) {
    // Only the present owner can give the entity away. The association is then compared with the
    // requester, not with this session, since the requester is about to become the owner.
    PostOwnershipError(requester, VU_NOT_OWNER_ERROR);
  } else if (AssociationOwnedElsewhere(assocId_, request->RequesterId())) {
    PostOwnershipError(requester, VU_ASSOCIATION_OWNED_ELSEWHERE_ERROR);
  } else {
    // For another session's id, SetOwnerId only stores it and posts nothing, so the transfer is
    // announced here, after the store, to carry the new owner.
    SetOwnerId(request->RequesterId());
    auto* event = new VuTransferEvent(this, EventTarget());
    event->RequestReliableTransmit();
    PostVuMessage(event);
  }
  return 1;
}

// Removal comes before the number changes because the database files entities under their id. The
// reference keeps the entity alive while it is out of the database.
int VuEntity::ChangeId(VuEntity* other) {
  VuScopedLock lock;
  DispatchAllQueues();
  VuScopedReference hold(this);
  if (vuDatabase != nullptr) vuDatabase->Remove(this);
  DispatchAllQueues();
  // The other entity's id is passed as one to avoid, since it may not be in the database yet and
  // the search would then miss it. The creator half stays.
  id_.num = VuNextEntityNumber(id_.creator, other != nullptr ? other->Id() : vuNullId);
  vuState_ = VU_MEM_ACTIVE;
  return vuDatabase != nullptr ? vuDatabase->Insert(this) : 0;
}

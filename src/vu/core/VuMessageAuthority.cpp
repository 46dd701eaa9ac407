/*
 * Decides whether the sender of a received message may act on an entity, and logs each refusal.
 * The checks share a pattern: a message without the remote flag, or one with no entity to judge,
 * passes at once; then the sender's address is compared with an owner, a session or the local
 * game's owner. An address here is the creator half of an id. The checks only answer, so the
 * caller must stop on false.
 */
#include "vu/core/VuMessageAuthority.h"

#include "app/log/LogFile.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuEntity.h"
#include "vu/core/VuEvents.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuLibraryState.h"
#include "vu/core/VuSessionEntity.h"

namespace {

constexpr uint32_t kAddresslessSessionNumber = 0xFFFFFFFFu;

// Returns false in every case, so a check can log and refuse in one statement. The entity's own id
// is logged when there is one, else the id the message carries.
bool Refuse(const VuMessage* message, const VuEntity* entity, const char* reason) {
  const VU_ID id = entity != nullptr ? entity->Id() : message->EntityId();
  LogPrint(LogCat::vu, LogLevel::warn, "Message type %u about %08x:%08x from %08x refused: %s", message->Type(), id.num,
           id.creator, message->Sender().creator, reason);
  return false;
}

bool FromKnownSession(const VuMessage* message) {
  return VuFindSessionByAddress(message->Sender().creator) != nullptr;
}

bool FromOwner(const VuMessage* message, const VuEntity* entity) {
  return entity->OwnerId().creator == message->Sender().creator;
}

}  // namespace

VuSessionEntity* VuFindSessionByAddress(uint32_t address) {
  if (vuDatabase == nullptr) return nullptr;
  // The ordinary session number is tried first. IsSession guards the cast, since an id match alone
  // does not prove the type.
  for (const uint32_t number : {VU_SESSION_ENTITY_ID, kAddresslessSessionNumber}) {
    VuEntity* found = vuDatabase->Find(VU_ID{number, address});
    if (found != nullptr && found->IsSession()) return static_cast<VuSessionEntity*>(found);
  }
  return nullptr;
}

bool VuSenderMayCreate(const VuMessage* message, const VuEntity* built) {
  if (!message->IsRemote() || built == nullptr) return true;
  if (built->IsSession()) {
    // For example, sender A may announce session A while still unknown here, but its record of
    // session B passes only if A is already a known session.
    if (built->Id().creator == message->Sender().creator || FromKnownSession(message)) return true;
    return Refuse(message, built, "a session's record from an unknown other session");
  }
  if (!FromKnownSession(message)) return Refuse(message, built, "the sender is not a known session");
  if (!FromOwner(message, built)) return Refuse(message, built, "the sender does not own the entity");
  return true;
}

bool VuSenderMayDelete(const VuMessage* message, const VuEntity* entity) {
  if (!message->IsRemote() || entity == nullptr) return true;
  if (!FromOwner(message, entity)) return Refuse(message, entity, "the sender does not own the entity");
  return true;
}

bool VuSenderMayTransfer(const VuTransferEvent* event, const VuEntity* entity) {
  if (!event->IsRemote() || entity == nullptr) return true;
  // The owner passes before IsTransferable is asked, so that test limits only a sender taking the
  // entity.
  if (FromOwner(event, entity)) return true;
  // With owner A and sender B, a new owner C is refused here, while a new owner B goes on to the
  // next two tests.
  if (event->NewOwnerId().creator != event->Sender().creator) {
    return Refuse(event, entity, "the sender neither owns nor takes the entity");
  }
  if (!entity->IsTransferable()) return Refuse(event, entity, "the entity is not transferable");
  if (!FromKnownSession(event)) return Refuse(event, entity, "the sender is not a known session");
  return true;
}

bool VuSenderMaySpeakFor(const VuMessage* message, const VuEntity* subject) {
  if (!message->IsRemote() || subject == nullptr) return true;
  if (subject->IsSession()) {
    if (subject->Id().creator == message->Sender().creator) return true;
    return Refuse(message, subject, "a session speaks only for itself");
  }
  if (!FromKnownSession(message)) return Refuse(message, subject, "the sender is not a known session");
  return true;
}

bool VuSenderMayUpdate(const VuMessage* message, const VuEntity* existing) {
  // Judges by the owner already held, not by the one a new record names. Entities that are not
  // groups pass this check.
  if (!message->IsRemote() || existing == nullptr || !existing->IsGroup()) return true;
  if (FromOwner(message, existing)) return true;
  return Refuse(message, existing, "only its owner updates a group or game");
}

bool VuSenderMayPush(const VuPushRequest* request, const VuEntity* entity) {
  if (!request->IsRemote() || entity == nullptr) return true;
  if (FromOwner(request, entity)) return true;
  const VuGameEntity* game = VuLocalGame();
  // Without a local game, only the entity's owner passes.
  if (game != nullptr && game->OwnerId().creator == request->Sender().creator) return true;
  return Refuse(request, entity, "the sender neither owns the entity nor hosts the game");
}

bool VuSenderMayPull(const VuPullRequest* request, const VuEntity* entity) {
  if (!request->IsRemote() || entity == nullptr) return true;
  if (request->RequesterId().creator == request->Sender().creator) return true;
  return Refuse(request, entity, "a session pulls only for itself");
}

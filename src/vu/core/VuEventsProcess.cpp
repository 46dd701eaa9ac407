// Processing of the library's message types on the receiving side (and, with loopback, on the
// sending one): requests, errors, timers and the events that end in an entity's handler. The
// create, manage and full-update events are in VuCreateEvent.cpp.
#include <iterator>

#include "app/log/LogFile.h"
#include "vu/base/VuxHooks.h"
#include "vu/core/VuCollectionManager.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuEntity.h"
#include "vu/core/VuEvents.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuLibraryState.h"
#include "vu/core/VuMessageAuthority.h"
#include "vu/core/VuMessageStats.h"
#include "vu/core/VuSessionEntity.h"

namespace {

// Reliability is requested before the post, because posting hands the message over for sending.
// The callers pass freshly allocated messages and keep no pointer to them.
void PostTo(VuMessage* message, bool reliable) {
  if (reliable) message->RequestReliableTransmit();
  PostVuMessage(message);
}

// The requester's id travels as badId_ and the missing entity's id as the message's entity id.
// Both are VU_ID, so the compiler would not notice if they were swapped.
void PostNoSuchEntity(VU_ID requester, VU_ID entityId, VuTargetEntity* target) {
  PostTo(new VuErrorMessage(VU_NO_SUCH_ENTITY_ERROR, requester, entityId, target), true);
}

// The IsSession test must precede the cast. Without a local game, or without a target, the answer
// is false.
bool InLocalGame(VuTargetEntity* target) {
  VuGameEntity* game = VuLocalGame();
  return game != nullptr && target != nullptr && target->IsSession() &&
         game->IsMember(static_cast<VuSessionEntity*>(target));
}

// The entity's handler of the message's own type: 1, or 0 without an entity.
template <class Message>
int HandledByEntity(Message* message, VuEntity* entity) {
  // Message keeps its concrete type here, so the Handle overload for that type is chosen, unlike
  // in HandleAsEvent, which passes a VuEvent.
  if (entity == nullptr) return 0;
  entity->Handle(message);
  return 1;
}

}  // namespace

int VuUnknownMessage::Process(bool) {
  VuCountMessage(type_);
  return 0;
}

int VuErrorMessage::Process(bool) {
  VuCountMessage(type_);
  if (entity_ == nullptr) return 0;
  entity_->Handle(this);
  return 1;
}

// Looks the requester up again on each call. The result is null when there is no database, when
// the id is not in it, or when the entity found cannot be addressed as a target.
VuTargetEntity* VuRequestMessage::RequesterTarget() const {
  if (vuDatabase == nullptr) return nullptr;
  VuEntity* requester = vuDatabase->Find(requesterId_);
  return requester != nullptr && requester->IsTarget() ? static_cast<VuTargetEntity*>(requester) : nullptr;
}

// A request sent by this session is not answered. The database check here also covers the helpers
// below, which walk or search vuDatabase without testing it. A requester that is a target gets its
// answers directly; otherwise the more restricted path is taken.
int VuGetRequest::Process(bool flush) {
  VuCountMessage(type_);
  if (IsLocal() || vuDatabase == nullptr) return 0;
  VuEntity* requester = vuDatabase->Find(requesterId_);
  if (requester != nullptr && requester->IsTarget()) {
    return AnswerKnownRequester(static_cast<VuTargetEntity*>(requester), flush);
  }
  return AnswerUnknownRequester(requester);
}

int VuGetRequest::AnswerKnownRequester(VuTargetEntity* requester, bool flush) {
  // A flushed request is not looked into further: the requester is told reliably that it was
  // dropped, whatever it asked for.
  if (flush) {
    PostTo(new VuErrorMessage(VU_FLUSHED_REQUEST_ERROR, requesterId_, entityId_, requester), true);
    return 1;
  }
  // A null entity id asks for a whole set of entities, and the target id tells which: the global
  // group or this session means the global entities, the local game's id means the game's
  // entities.
  if (entityId_ == vuNullId) {
    const bool toGlobal = (vuGlobalGroup != nullptr && targetId_ == vuGlobalGroup->Id()) || targetId_ == vuLocalSession;
    if (toGlobal) {
      AnswerGlobalEntities(requester, requester, true);
      return 1;
    }
    if (vuLocalSessionEntity != nullptr && vuLocalSessionEntity->GameId() != vuNullId &&
        targetId_ == vuLocalSessionEntity->GameId()) {
      // One request makes an answer of every entity of the game: only for its own members.
      if (SenderInLocalGame() == nullptr || !InLocalGame(requester)) {
        LogPrint(LogCat::vu, LogLevel::warn, "Get request for the game's entities from %08x, not in the game: refused",
                 senderId_.creator);
        // A refusal counts as processed, so the result is 1 although no answer goes out.
        return 1;
      }
      AnswerGameEntities(requester);
      return 1;
    }
    return 0;
  }
  // Only the owner answers for a single entity. A session that merely holds a copy falls through
  // to the checks below.
  if (entity_ != nullptr && entity_->OwnerId() == vuLocalSession) {
    PostTo(new VuFullUpdateEvent(entity_, requester), true);
    return 1;
  }
  // The request was addressed to this session alone, so nobody else will answer and the requester
  // must hear that the entity is not owned here. With a wider target the result is 0 and no error
  // is sent, since another session may own the entity.
  if (targetId_ == vuLocalSession) {
    PostNoSuchEntity(requesterId_, entityId_, requester);
    return 1;
  }
  return 0;
}

int VuGetRequest::AnswerUnknownRequester(VuEntity* requester) {
  if (entityId_ == vuNullId) {
    if (requester == nullptr) return 1;
    // The requester cannot be addressed: the session the request came from gets the answers,
    // unreliably, when it is in our game and no such walk went out lately (one request here
    // makes an answer of every global entity).
    VuSessionEntity* asker = SenderInLocalGame();
    // The order matters: UnaddressedWalkDue records an answer when it returns true, so it must not
    // be asked for a sender that is turned away anyway.
    if (asker == nullptr || !UnaddressedWalkDue()) return 1;
    AnswerGlobalEntities(asker, requester, false);
    return 1;
  }
  if (entity_ != nullptr && entity_->IsLocal()) {
    VuTargetEntity* to = requester != nullptr && requester->IsTarget() ? static_cast<VuTargetEntity*>(requester)
                                                                        : vuGlobalGroup;
    // The requester is no target on this path, so the update goes to the global group, and
    // unreliably.
    PostTo(new VuFullUpdateEvent(entity_, to), false);
    return 1;
  }
  return 0;
}

// Goes by the sender of the message, not by the requester id carried in it. The local session
// itself does not qualify, and without a local game nobody does. The caller must have made sure
// that vuDatabase is set.
VuSessionEntity* VuGetRequest::SenderInLocalGame() const {
  VuEntity* sender = vuDatabase->Find(senderId_);
  VuGameEntity* game = VuLocalGame();
  if (sender == nullptr || !sender->IsSession() || sender == vuLocalSessionEntity || game == nullptr) return nullptr;
  auto* session = static_cast<VuSessionEntity*>(sender);
  return game->IsMember(session) ? session : nullptr;
}

// Not a plain query: returning true starts a new interval, returning false leaves the running one
// as it is. The time is kept in vuLibrary and shared by all senders, so an answer to one session
// also holds back the next session's request.
bool VuGetRequest::UnaddressedWalkDue() {
  const VU_TIME now = vuxRealTime.load();
  // The flag lets the first request through whatever the clock reads, as no earlier answer exists
  // to measure from.
  if (vuLibrary.unaddressedAnswered && now - vuLibrary.lastUnaddressedAnswer < kVuUnaddressedAnswerInterval) {
    LogPrint(LogCat::vu, LogLevel::debug, "Get request for all entities from %08x for %08x:%08x: answered %u ms ago",
             senderId_.creator, requesterId_.num, requesterId_.creator, now - vuLibrary.lastUnaddressedAnswer);
    return false;
  }
  vuLibrary.unaddressedAnswered = true;
  vuLibrary.lastUnaddressedAnswer = now;
  return true;
}

int VuGetRequest::AnswerGlobalEntities(VuTargetEntity* requester, VuEntity* skip, bool reliable) {
  int answers = 0;
  VuDatabaseIterator walk;
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    // The requester is not told about itself. skip is separate because the answers may go to the
    // sender's session while the request was made for another entity.
    if (entity->IsPrivate() || !entity->IsGlobal() || entity == skip || entity == requester) continue;
    if (entity->IsLocal()) {
      PostTo(new VuFullUpdateEvent(entity, requester), reliable);
    } else {
      // Tells the requester to ask the owner.
      PostTo(new VuBroadcastGlobalEvent(entity, requester), reliable);
    }
    ++answers;
  }
  return answers;
}

int VuGetRequest::AnswerGameEntities(VuTargetEntity* requester) {
  int answers = 0;
  VuDatabaseIterator walk;
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    // Each session answers for its own local entities. Global ones are left out, as the request
    // for global entities covers them.
    if (entity->IsPrivate() || !entity->IsLocal() || entity->IsGlobal() || entity == requester) continue;
    PostTo(new VuFullUpdateEvent(entity, requester), true);
    ++answers;
  }
  return answers;
}

namespace {

// Push and pull: addressed to this session, handled by the entity, or answered with "no such
// entity" when it is not held here.
template <typename Request>
int ProcessOwnershipRequest(Request* request, VuEntity* entity, VuTargetEntity* requester,
                            bool (*allowed)(const Request*, const VuEntity*)) {
  // A copy looped back to its sender, or a request addressed to another session or a group, is
  // left alone.
  if (request->IsLocal() || request->Destination() != vuLocalSession) return 0;
  // A request that the allowed check rejects gives 0, and no error message is sent. "No such
  // entity" is kept for entities that are really absent, and needs a requester that can be
  // addressed.
  if (entity != nullptr) return allowed(request, entity) ? entity->Handle(request) : 0;
  if (requester == nullptr) return 0;
  PostNoSuchEntity(request->RequesterId(), request->EntityId(), requester);
  return 1;
}

}  // namespace

int VuPushRequest::Process(bool) {
  VuCountMessage(type_);
  return ProcessOwnershipRequest(this, entity_, RequesterTarget(), &VuSenderMayPush);
}

int VuPullRequest::Process(bool) {
  VuCountMessage(type_);
  return ProcessOwnershipRequest(this, entity_, RequesterTarget(), &VuSenderMayPull);
}

int VuEvent::Activate(VuEntity* entity) {
  SetEntity(entity);
  // An event sent from here is stamped with the entity's last update time in place of the game
  // time set at construction. A received event keeps the time it came with.
  if (entity != nullptr && IsLocal()) eventTime_ = entity->LastUpdateTime();
  return 1;
}

// Passes itself as a plain VuEvent, so the entity's general event handler is chosen.
int VuEvent::HandleAsEvent() {
  if (entity_ == nullptr) return 0;
  entity_->Handle(this);
  return 1;
}

// The result counts what was done: 0 for nothing, 1 for a posted message or a handled event, 2 for
// both.
int VuTimerEvent::Process(bool) {
  VuCountMessage(type_);
  int result = 0;
  if (carried_ != nullptr) {
    VuMessage* carried = carried_;
    // Cleared before the post, so that neither a second Process nor the destructor touches the
    // message again. The reference taken in the constructor is given back only after the post.
    carried_ = nullptr;
    PostVuMessage(carried);
    carried->Unref();
    result = 1;
  }
  if (entityId_ != vuNullId && entity_ != nullptr) {
    entity_->Handle(static_cast<VuEvent*>(this));
    ++result;
  }
  return result;
}

int VuReleaseEvent::Activate(VuEntity* entity) {
  SetEntity(entity);
  if (entity == nullptr || entity->VuState() != VU_MEM_ACTIVE) return 1;
  // Keeps the entity alive between its removal from the database and its parking in vuAntiDB, and
  // for the owner change after that.
  VuScopedReference hold(entity);
  if (vuDatabase != nullptr) vuDatabase->RemoveWithoutEvent(entity);
  // An entity created here stays known as gone, so that late messages about it find it parked.
  if (entity->Id().creator == vuLocalSession.creator && vuAntiDB != nullptr) vuAntiDB->Insert(entity);
  entity->SetOwnerId(vuNullId);
  return 1;
}

int VuReleaseEvent::Process(bool) {
  VuCountMessage(type_);
  return HandleAsEvent();
}

// Handles three states: active in the database, parked in vuAntiDB, or in neither. The sender's
// right is checked first, against the parked entity if no live one was given, so a refused event
// changes nothing. 1 means that the entity was taken out of one of the two stores.
int VuDeleteEvent::Activate(VuEntity* entity) {
  VuEntity* parked = entity == nullptr && vuAntiDB != nullptr ? vuAntiDB->Find(entityId_) : nullptr;
  if (!VuSenderMayDelete(this, entity != nullptr ? entity : parked)) {
    // Detaching the entity makes HandleAsEvent return 0, so a refused delete does not reach the
    // handler either.
    SetEntity(nullptr);
    return 0;
  }
  SetEntity(entity);
  if (entity == nullptr) {
    if (parked == nullptr) return 0;
    // The parked entity is dropped without being attached to the event, so its handler is not
    // called.
    vuAntiDB->Remove(entityId_);
    return 1;
  }
  if (entity->VuState() == VU_MEM_ACTIVE) {
    if (vuDatabase != nullptr) vuDatabase->RemoveWithoutEvent(entity);
    return 1;
  }
  if (vuAntiDB != nullptr && vuAntiDB->Find(entity->Id()) != nullptr) {
    vuAntiDB->Remove(entity->Id());
    return 1;
  }
  // The entity is in neither store. A remote one is detached and so gets no handler call; a local
  // one stays attached and can still receive the event, although the result is 0.
  if (!entity->IsLocal()) SetEntity(nullptr);
  return 0;
}

int VuDeleteEvent::Process(bool) {
  VuCountMessage(type_);
  return HandleAsEvent();
}

int VuUnmanageEvent::Process(bool) {
  VuCountMessage(type_);
  return HandleAsEvent();
}

int VuGroundCollisionEvent::Process(bool) {
  VuCountMessage(type_);
  return HandleAsEvent();
}

int VuSessionEvent::Process(bool) {
  VuCountMessage(type_);
  // The sender must be entitled to speak for this entity; otherwise the event is counted and
  // dropped.
  if (entity_ == nullptr || !VuSenderMaySpeakFor(this, entity_)) return 0;
  entity_->Handle(this);
  return 1;
}

int VuTransferEvent::Process(bool) {
  VuCountMessage(type_);
  // Ownership changes in the entity's handler, so the sender's right to transfer is checked before
  // it is called.
  if (entity_ == nullptr || !VuSenderMayTransfer(this, entity_)) return 0;
  entity_->Handle(this);
  return 1;
}

// A connection handshake step about the local session must not attach the local session's entity.
// The range test relies on the handshake kinds being consecutive in their enum.
bool VuBroadcastGlobalEvent::TakesEntity(const VuEntity* entity) const {
  const bool handshakeStep = subType_ >= VU_REQUEST_CONNECTION_DETAILS && subType_ <= VU_SERVER_KNOWS_HIS_IP;
  return !(handshakeStep && entity == vuLocalSessionEntity);
}

// The table is indexed by the kind's value, so its order must follow the enum. It has 12 names:
// kind 11 gives "ClientDisconnect", kind 12 or more gives "Unknown".
const char* VuBroadcastGlobalKindName(uint32_t kind) {
  static constexpr const char* kNames[] = {
      "NoConnectionMessage", "RequestConnectionDetails", "ConnectionDetails", "ValidatePassword",
      "PasswordCheckResult", "ServerIPAddress",          "ServerKnowsHisIP",  "ServerBroadcast",
      "LanQuery",            "WanQuery",                 "WanServerBroadcast", "ClientDisconnect",
  };
  return kind < std::size(kNames) ? kNames[kind] : "Unknown";
}

int VuBroadcastGlobalEvent::Process(bool flush) {
  VuCountMessage(type_);
  if (flush) return 0;
  LogPrint(LogCat::mp, LogLevel::notice, "VU Broadcast Global for entity %08x (Owner: %08x Sender: %08x) with type %s",
           entityId_.num, entityId_.creator, senderId_.creator, VuBroadcastGlobalKindName(subType_));
  const bool aboutSession = entityId_.num == VU_SESSION_ENTITY_ID || entityId_.num == 0xFFFFFFFFu;
  // These three kinds skip the session lookup below, so they add no dangling session for their
  // sender. They still reach the lobby handler.
  const bool fromAnyone = subType_ == VU_SERVER_BROADCAST || subType_ == VU_LAN_QUERY || subType_ == VU_CLIENT_DISCONNECT;
  if (aboutSession && !fromAnyone) {
    uint32_t address = 0;
    if (entity_ != nullptr) {
      address = entity_->Id().creator;
    } else {
      // Set when a session other than the sender is described under the all-ones number. With
      // creator A sent by B and number 0xFFFFFFFF it is true; with VU_SESSION_ENTITY_ID as the
      // number it is false.
      const bool forward = entityId_.creator != senderId_.creator && entityId_.num == 0xFFFFFFFFu;
      VuSessionEntity* dangling = VuxAddDanglingSession(entityId_.creator, senderId_.creator, forward);
      if (dangling != nullptr) address = dangling->Id().creator;
    }
    LogPrint(LogCat::mp, LogLevel::notice, "SenderSession has IP: %08x", address);
  }
  return VuxLobbyEvent(this);
}

int VuPositionUpdateEvent::Process(bool) {
  VuCountMessage(type_);
  return HandledByEntity(this, entity_);
}

int VuDoublePositionUpdateEvent::Process(bool) {
  VuCountMessage(type_);
  return HandledByEntity(this, entity_);
}

int VuEntityCollisionEvent::Process(bool) {
  VuCountMessage(type_);
  return HandledByEntity(this, entity_);
}

int VuShutdownEvent::Process(bool) {
  VuCountMessage(type_);
  // done_ makes the shutdown run once, even if the event is processed again.
  if (done_) return 0;
  done_ = true;
  if (vuCollectionManager != nullptr) vuCollectionManager->Shutdown(all_);
  return 1;
}

VuShutdownEvent::~VuShutdownEvent() {
  // The parked entities are purged when the event is destroyed, not in Process, so they outlast
  // the collection manager's shutdown.
  if (vuAntiDB != nullptr) vuAntiDB->Purge(true);
}

int VuTimingMessage::Process(bool) {
  VuCountMessage(type_);
  return 0;
}

void VuTimingMessage::Decoded() {
  if (vuDatabase == nullptr) return;
  VuEntity* entity = vuDatabase->Find(entityId_);
  if (entity == nullptr || !entity->IsSession()) return;
  auto* session = static_cast<VuSessionEntity*>(entity);
  // Half the round trip by the local real-time clock: echoed 1000 and now 1100 give a latency of
  // 50.
  session->SetLatency((vuxRealTime.load() - echoedRealTime_) / 2);
  // The offset is the midpoint of the two local game times minus the sender's time. It is computed
  // doubled and unsigned, then read as signed, so a sender that is ahead gives a negative value:
  // now 1100, echoed 1000 and sender 1550 make -1000, so the offset is -500.
  const uint32_t twice = vuxGameTime.load() + echoedGameTime_ - 2 * senderGameTime_;
  session->SetClockOffset(static_cast<int32_t>(twice) / 2);
}

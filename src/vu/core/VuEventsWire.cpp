// Construction of the library's message types (their bodies are their field lists, VuEvents.h). A
// sending constructor given an entity attaches it, so that the message reaches it even once the
// database has let it go.
#include <cmath>

#include "vu/core/VuEntity.h"
#include "vu/core/VuEvents.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuLibraryState.h"
#include "vu/core/VuSessionEntity.h"

namespace {

// With localOnly the delete stays in this session; otherwise the entity names its own audience.
// The entity must not be null when localOnly is false.
VuTargetEntity* DeleteEventTarget(const VuEntity* entity, bool localOnly) {
  if (localOnly) return VuLocalSessionTarget();
  return entity->EventTarget();
}

// An explicit target wins over the kind. The kind itself is not stored in the request: the
// receiver tells a request for global entities from one for the game's entities by the target id,
// so the default chosen here decides what is answered.
VuTargetEntity* GetRequestTarget(VuGetRequestKind kind, VuTargetEntity* target) {
  if (target != nullptr) return target;
  if (kind == VU_GET_GLOBAL_ENTS) return VuGlobalGroupTarget();
  return VuLocalGameTarget();
}

constexpr double kAngleScale = 10430.378;  // 32768 / pi

}  // namespace

// Converts radians to a 16-bit turn, cutting the fraction toward zero. 1.0 gives 10430.378 and so
// 10430. 4.0 gives 41721, which wraps to 41721 - 65536 = -23815, and VuAngleFromWire reads that as
// about -2.283, the same direction as 4.0.
int16_t VuAngleToWire(float radians) {
  const double scaled = static_cast<double>(radians) * kAngleScale;
  // NaN and infinity become 0 here. The clamp below would not do: fmin ignores a NaN and would
  // return the upper limit instead.
  if (!std::isfinite(scaled)) return 0;
  // Out-of-range angles wrap like the 16-bit value they become; the conversion itself stays
  // within the 32-bit range.
  const double clamped = std::fmax(std::fmin(scaled, 2147483647.0), -2147483648.0);
  const auto whole = static_cast<int32_t>(clamped);
  // Masking as unsigned keeps the low 16 bits of negative values too, so -1 becomes 0xFFFF and
  // then -1 again.
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(whole) & 0xFFFFu));
}

// The result lies between about -pi and pi, whatever angle was sent, so a caller that needs whole
// turns cannot get them back.
float VuAngleFromWire(int16_t value) { return static_cast<float>(value / kAngleScale); }

// 0 ------------------------------------------------------------------------------------------
VuUnknownMessage::VuUnknownMessage() : VuMessage(VU_UNKNOWN_MESSAGE, vuNullId, vuLocalSessionEntity, true) {}

// No body in either direction: both calls report 0 bytes and leave the stream untouched.
int VuUnknownMessage::Encode(platform::ByteWriter&) { return 0; }
int VuUnknownMessage::Decode(platform::ByteReader&, int) { return 0; }

// 1 ------------------------------------------------------------------------------------------
VuErrorMessage::VuErrorMessage(uint16_t errorCode, VU_ID badId, VU_ID entityId, VuTargetEntity* target)
    : VuFieldsMessage(VU_ERROR_MESSAGE, entityId, target, false), badId_(badId), errorCode_(errorCode) {}

// The receiving form sets just the addressing; the bad id and the error code are left to decoding.
VuErrorMessage::VuErrorMessage(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(VU_ERROR_MESSAGE, senderId, targetId) {}

// 2, 3, 4 ------------------------------------------------------------------------------------
VuRequestMessage::VuRequestMessage(uint8_t type, VU_ID entityId, VuTargetEntity* target)
    : VuFieldsMessage(type, entityId, target, false), requesterId_(vuLocalSession) {}

// The sending form names the local session as requester. This one leaves requesterId_ to decoding,
// as the requester may differ from the sender.
VuRequestMessage::VuRequestMessage(uint8_t type, VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(type, senderId, targetId) {}

// The null entity id marks a request for a set of entities, which VuGetRequest::Process answers by
// target.
VuGetRequest::VuGetRequest(VuGetRequestKind kind, VuTargetEntity* target)
    : VuRequestMessage(VU_GET_REQUEST_MESSAGE, vuNullId, GetRequestTarget(kind, target)) {}

// Asks for one entity. The target is passed on as given, without the defaults that the other form
// applies.
VuGetRequest::VuGetRequest(VU_ID entityId, VuTargetEntity* target)
    : VuRequestMessage(VU_GET_REQUEST_MESSAGE, entityId, target) {}

VuGetRequest::VuGetRequest(VU_ID senderId, VU_ID targetId)
    : VuRequestMessage(VU_GET_REQUEST_MESSAGE, senderId, targetId) {}

VuPushRequest::VuPushRequest(VU_ID entityId, VuTargetEntity* target)
    : VuRequestMessage(VU_PUSH_REQUEST_MESSAGE, entityId, target) {}

VuPushRequest::VuPushRequest(VU_ID senderId, VU_ID targetId)
    : VuRequestMessage(VU_PUSH_REQUEST_MESSAGE, senderId, targetId) {}

VuPullRequest::VuPullRequest(VU_ID entityId, VuTargetEntity* target)
    : VuRequestMessage(VU_PULL_REQUEST_MESSAGE, entityId, target) {}

VuPullRequest::VuPullRequest(VU_ID senderId, VU_ID targetId)
    : VuRequestMessage(VU_PULL_REQUEST_MESSAGE, senderId, targetId) {}

// Events: the event head --------------------------------------------------------------------
VuEvent::VuEvent(uint8_t type, VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(type, entityId, target, loopback), eventTime_(vuxGameTime.load()) {}

// Does not set the event time from the local clock as the sending form does, since a received
// event brings its own.
VuEvent::VuEvent(uint8_t type, VU_ID senderId, VU_ID targetId) : VuFieldsMessage(type, senderId, targetId) {}

// 5, 6, 19: local only, no body --------------------------------------------------------------
VuTimerEvent::VuTimerEvent(VuEntity* entity, VU_TIME fireTime, uint16_t timerKind, VuMessage* message)
    : VuEvent(VU_TIMER_EVENT, entity != nullptr ? entity->Id() : vuNullId, vuLocalSessionEntity, true),
      fireTime_(fireTime),
      timerKind_(timerKind),
      carried_(message) {
  SetEntity(entity);
  // The timer holds its own reference to the carried message until it fires. Process gives it back
  // after posting, the destructor if the timer was not processed.
  if (carried_ != nullptr) carried_->Ref();
}

VuTimerEvent::~VuTimerEvent() {
  // Process clears carried_, so the reference is released here only if the message has not been
  // posted.
  if (carried_ != nullptr) carried_->Unref();
}

// Overridden so that not even the event head, which VuEvent would otherwise contribute, is written
// for a message that stays in this session.
int VuTimerEvent::Encode(platform::ByteWriter&) { return 0; }
int VuTimerEvent::Decode(platform::ByteReader&, int) { return 0; }

VuReleaseEvent::VuReleaseEvent(VuEntity* entity)
    : VuEvent(VU_RELEASE_EVENT, entity->Id(), vuLocalSessionEntity, true) {
  // The entity must not be null, as its id was already read for the base class. Activate does the
  // actual removal from the database.
  SetEntity(entity);
}

// As with the timer, the override keeps the event head out as well.
int VuReleaseEvent::Encode(platform::ByteWriter&) { return 0; }
int VuReleaseEvent::Decode(platform::ByteReader&, int) { return 0; }

// Concerns no entity, so the id is null. The flag is just kept here and passed to the collection
// manager in Process.
VuShutdownEvent::VuShutdownEvent(bool all)
    : VuEvent(VU_SHUTDOWN_EVENT, vuNullId, vuLocalSessionEntity, true), all_(all) {}

int VuShutdownEvent::Encode(platform::ByteWriter&) { return 0; }
int VuShutdownEvent::Decode(platform::ByteReader&, int) { return 0; }

// 7, 18: the event head only -----------------------------------------------------------------
VuDeleteEvent::VuDeleteEvent(VuEntity* entity, bool localOnly)
    : VuEvent(VU_DELETE_EVENT, entity->Id(), DeleteEventTarget(entity, localOnly), true) {
  // Loopback is fixed to true, so the sending session goes through the same event as the
  // receivers. localOnly changes the target and nothing else.
  SetEntity(entity);
}

VuDeleteEvent::VuDeleteEvent(VU_ID senderId, VU_ID targetId) : VuEvent(VU_DELETE_EVENT, senderId, targetId) {}

VuGroundCollisionEvent::VuGroundCollisionEvent(VU_ID senderId, VU_ID targetId)
    : VuEvent(VU_GROUND_COLLISION_EVENT, senderId, targetId) {}

// 8 ------------------------------------------------------------------------------------------
VuUnmanageEvent::VuUnmanageEvent(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(VU_UNMANAGE_EVENT, senderId, targetId) {}

// 9, 10, 15 ----------------------------------------------------------------------------------
VuCreateEvent::VuCreateEvent(VuEntity* entity, VuTargetEntity* target, bool loopback)
    : VuCreateEvent(VU_CREATE_EVENT, entity, target, loopback) {}

// The shared sending constructor: each kind of create event passes its own type code. The entity
// must not be null, as its id and type are read here.
VuCreateEvent::VuCreateEvent(uint8_t type, VuEntity* entity, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(type, entity->Id(), target, loopback), entityType_(entity->Type()) {
  // Only the entity is attached at this point. Its record is taken in Encode, so changes made
  // between construction and encoding are sent too.
  SetEntity(entity);
}

VuCreateEvent::VuCreateEvent(VU_ID senderId, VU_ID targetId) : VuCreateEvent(VU_CREATE_EVENT, senderId, targetId) {}

// No entity is attached on the receiving side, so Size and Encode work with whatever record_
// holds.
VuCreateEvent::VuCreateEvent(uint8_t type, VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(type, senderId, targetId) {}

VuManageEvent::VuManageEvent(VU_ID senderId, VU_ID targetId) : VuCreateEvent(VU_MANAGE_EVENT, senderId, targetId) {}

VuFullUpdateEvent::VuFullUpdateEvent(VuEntity* entity, VuTargetEntity* target, bool loopback)
    : VuCreateEvent(VU_FULL_UPDATE_EVENT, entity, target, loopback) {
  // The receiver gets the time of the entity's last update, not the time at which this message was
  // built.
  eventTime_ = entity->LastUpdateTime();
}

VuFullUpdateEvent::VuFullUpdateEvent(VU_ID senderId, VU_ID targetId)
    : VuCreateEvent(VU_FULL_UPDATE_EVENT, senderId, targetId) {}

// The field list counts record_ as it stands, which may be empty or left from an earlier encoding.
// With an entity attached, that part is replaced by the size of a fresh record: 60 bytes of fields
// including a 20-byte record, with a SaveSize of 50, make 90.
int VuCreateEvent::Size() const {
  const int fields = VuFieldsMessage::Size();
  if (entity_ == nullptr) return fields;
  return fields - static_cast<int>(record_.size()) + entity_->SaveSize();
}

// Saves the entity's current state into record_. The head is everything but the record, and both
// together must fit into kVuMaxMessageBody. False means that the record is unusable and must not
// be sent.
bool VuCreateEvent::TakeEntityRecord() {
  const int size = entity_->SaveSize();
  const int head = VuFieldsMessage::Size() - static_cast<int>(record_.size());
  if (size < 0 || size > kVuMaxMessageBody - head) return false;
  // The buffer gets its final size before the writer takes its address; resizing it afterwards
  // would leave the writer with a dangling pointer.
  record_.assign(static_cast<size_t>(size), 0);
  platform::ByteWriter record(record_.data(), record_.size());
  // Save must write exactly what SaveSize announced, because Size has already counted on that
  // number.
  return entity_->Save(record) == size;
}

// The record is refreshed on each call, so a repeated encoding carries the state of that moment.
// If it cannot be taken, the writer is marked as failed, so that the 0 is not mistaken for an
// empty body.
int VuCreateEvent::Encode(platform::ByteWriter& out) {
  if (entity_ != nullptr && !TakeEntityRecord()) {
    out.MarkFailed();
    return 0;
  }
  return VuFieldsMessage::Encode(out);
}

// 11 (no common head) ------------------------------------------------------------------------
VuSessionEvent::VuSessionEvent(VuEntity* entity, uint16_t kind, VuTargetEntity* target, bool loopback)
    : VuSessionEvent(entity, kind,
                     entity != nullptr && entity->IsSession() ? static_cast<VuSessionEntity*>(entity)->GameId()
                                                              : vuNullId,
                     target, loopback) {}

// Takes the group id from the caller, where the shorter form uses the session's current game. The
// entity may be null: the event then has a null id and the placeholder name.
VuSessionEvent::VuSessionEvent(VuEntity* entity, uint16_t kind, VU_ID groupId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(VU_SESSION_EVENT, entity != nullptr ? entity->Id() : vuNullId, target, loopback),
      groupId_(groupId),
      kind_(kind) {
  SetEntity(entity);
  if (entity != nullptr && entity->IsSession()) {
    // The type test must come before each cast. Sessions and groups supply their name through
    // different methods, and anything else gets the placeholder.
    name_ = static_cast<VuSessionEntity*>(entity)->Name();
  } else if (entity != nullptr && entity->IsGroup()) {
    name_ = static_cast<VuGroupEntity*>(entity)->EventName();
  } else {
    name_ = "bad session";
  }
  // A longer name is cut without an error, so receivers may see just its first kMaxName
  // characters.
  if (name_.size() > kMaxName) name_.resize(kMaxName);
  // Session events ask for reliable transmission themselves, so the caller need not.
  RequestReliableTransmit();
}

VuSessionEvent::VuSessionEvent(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(VU_SESSION_EVENT, senderId, targetId) {}

// 12 -----------------------------------------------------------------------------------------
VuTransferEvent::VuTransferEvent(VuEntity* entity, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(VU_TRANSFER_EVENT, entity->Id(), target, loopback), newOwnerId_(entity->OwnerId()) {
  // The new owner is the entity's owner at the time of construction, so the owner must be changed
  // before the event is built.
  SetEntity(entity);
}

VuTransferEvent::VuTransferEvent(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(VU_TRANSFER_EVENT, senderId, targetId) {}

// 13 -----------------------------------------------------------------------------------------
VuBroadcastGlobalEvent::VuBroadcastGlobalEvent(VuEntity* entity, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(VU_BROADCAST_GLOBAL_EVENT, entity->Id(), target, loopback), entityType_(entity->Type()) {
  SetEntity(entity);
  // Like a full update, it carries the entity's last update time, but of the entity's description
  // just the id and type.
  eventTime_ = entity->LastUpdateTime();
}

VuBroadcastGlobalEvent::VuBroadcastGlobalEvent(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(VU_BROADCAST_GLOBAL_EVENT, senderId, targetId) {}

// Replaces the data as a whole. Null with size 0 is accepted and empties it. Too large a size, or
// null with a size above 0, also empties it and returns false, so the earlier data is gone after a
// failure.
bool VuBroadcastGlobalEvent::SetData(const VU_BYTE* data, size_t size) {
  if (size > kMaxData || (size > 0 && data == nullptr)) {
    data_.clear();
    return false;
  }
  data_.assign(data, data + size);
  return true;
}

// 14, 21 ------------------------------------------------------------------------------------
template <class XY>
VuPositionUpdate<XY>::VuPositionUpdate(uint8_t type, VuEntity* entity, VuTargetEntity* target, bool loopback)
    : VuPositionUpdate::VuFieldsMessage(type, entity->Id(), target, loopback),
      x_(static_cast<XY>(entity->XPos())),
      y_(static_cast<XY>(entity->YPos())),
      z_(static_cast<float>(entity->ZPos())),
      dx_(entity->XDelta()),
      dy_(entity->YDelta()),
      dz_(entity->ZDelta()),
      yaw_(entity->Yaw()),
      pitch_(entity->Pitch()),
      roll_(entity->Roll()) {
  // Position, movement and angles were copied above, so unlike a create event this message sends
  // the state at construction. The this-> is needed because the base class depends on the template
  // parameter.
  this->SetEntity(entity);
  this->eventTime_ = entity->LastUpdateTime();
}

template <class XY>
VuPositionUpdate<XY>::VuPositionUpdate(uint8_t type, VU_ID senderId, VU_ID targetId)
    : VuPositionUpdate::VuFieldsMessage(type, senderId, targetId) {}

// The template's constructors are defined in this source file, so the two variants in use must be
// instantiated here for other files to link. They differ in the type of x and y; z is a float in
// both.
template class VuPositionUpdate<float>;
template class VuPositionUpdate<double>;

// Sends x and y as float, which loses precision at large coordinates; the double variant below
// keeps it.
VuPositionUpdateEvent::VuPositionUpdateEvent(VuEntity* entity, VuTargetEntity* target, bool loopback)
    : VuPositionUpdate(VU_POSITION_UPDATE_EVENT, entity, target, loopback) {}

VuPositionUpdateEvent::VuPositionUpdateEvent(VU_ID senderId, VU_ID targetId)
    : VuPositionUpdate(VU_POSITION_UPDATE_EVENT, senderId, targetId) {}

VuDoublePositionUpdateEvent::VuDoublePositionUpdateEvent(VuEntity* entity, VuTargetEntity* target, bool loopback)
    : VuPositionUpdate(VU_DOUBLE_POSITION_UPDATE_EVENT, entity, target, loopback) {}

VuDoublePositionUpdateEvent::VuDoublePositionUpdateEvent(VU_ID senderId, VU_ID targetId)
    : VuPositionUpdate(VU_DOUBLE_POSITION_UPDATE_EVENT, senderId, targetId) {}

// 17 -----------------------------------------------------------------------------------------
VuEntityCollisionEvent::VuEntityCollisionEvent(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(VU_ENTITY_COLLISION_EVENT, senderId, targetId) {}

// 20 -----------------------------------------------------------------------------------------
VuTimingMessage::VuTimingMessage(VU_ID entityId, VuTargetEntity* target)
    : VuFieldsMessage(VU_TIMING_MESSAGE, entityId, target, false) {}

// The times are left to decoding, after which Decoded works out latency and clock offset from
// them.
VuTimingMessage::VuTimingMessage(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(VU_TIMING_MESSAGE, senderId, targetId) {}

// The echoed times must be readings of the addressee's clocks, because its Decoded compares them
// with its own current times. senderGameTime is this side's game time, from which the addressee
// derives the clock offset.
void VuTimingMessage::SetTimes(VU_TIME echoedRealTime, VU_TIME echoedGameTime, VU_TIME senderGameTime) {
  echoedRealTime_ = echoedRealTime;
  echoedGameTime_ = echoedGameTime;
  senderGameTime_ = senderGameTime;
}

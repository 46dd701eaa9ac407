// Construction and the wire bodies of the library's message types. Offsets are from the start
// of the body; every value is little-endian. "Raw" ids are written number first, then creator;
// the common head (VuMessage.cpp) writes the entity id creator first. A sending constructor
// given an entity attaches it, so that the message reaches it even once the database has let
// it go.
#include <cmath>

#include "vu/VuEntity.h"
#include "vu/VuEvents.h"
#include "vu/VuGroupEntity.h"
#include "vu/VuSessionEntity.h"

namespace {

// A local-only deletion stays with the local session; otherwise the entity itself names the
// target, so classes can differ in who is told.
VuTargetEntity* DeleteEventTarget(const VuEntity* entity, bool localOnly) {
  if (localOnly) return vuLocalSessionEntity;
  return entity->EventTarget();
}

// An explicit target wins. Without one, a request for global entities goes to the global group and
// the other kinds go to the local session's game, or to null when there is no local session.
VuTargetEntity* GetRequestTarget(VuGetRequestKind kind, VuTargetEntity* target) {
  if (target != nullptr) return target;
  if (kind == VU_GET_GLOBAL_ENTS) return vuGlobalGroup;
  return vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Game() : nullptr;
}

// The bytes a fixed-size decoder handled: all of them, or 0 when the reader ran short.
int Handled(const platform::ByteReader& in, int size) { return in.Failed() ? 0 : size; }
// The writing counterpart of Handled. The size is the caller's own sum and is not measured, so it
// must be kept in step with the fields written.
int Written(const platform::ByteWriter& out, int size) { return out.Failed() ? 0 : size; }

// Maps half a turn to just under 32768. A float pi scales to about 32767.9998 and is cut to 32767,
// so it does not wrap to the negative end.
constexpr double kAngleScale = 10430.378;  // 32768 / pi

}  // namespace

// Turns radians into a signed 16-bit fraction of a turn. For example 4.0 scales to 41721.5, is cut
// to 41721 and wraps to -23815, which reads back as about -2.2832, the same heading less one full
// turn.
int16_t VuAngleToWire(float radians) {
  const double scaled = static_cast<double>(radians) * kAngleScale;
  // NaN and infinity have no integer value and converting them would be undefined, so they are
  // sent as angle 0.
  if (!std::isfinite(scaled)) return 0;
  // Out-of-range angles wrap like the 16-bit value they become; the conversion itself stays
  // within the 32-bit range.
  const double clamped = std::fmax(std::fmin(scaled, 2147483647.0), -2147483648.0);
  // The conversion drops the fraction towards zero: 1.0 radian scales to 10430.378 and becomes
  // 10430.
  const auto whole = static_cast<int32_t>(clamped);
  // The low 16 bits are taken in unsigned arithmetic, where wrapping is well defined, and then
  // reinterpreted as signed.
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(whole) & 0xFFFFu));
}

// One step is about 0.0000959 radians, so an angle already within half a turn comes back with an
// error of less than about one step. Results lie between about -pi and pi whatever range the
// sender used.
float VuAngleFromWire(int16_t value) { return static_cast<float>(value / kAngleScale); }

// 0 ------------------------------------------------------------------------------------------
VuUnknownMessage::VuUnknownMessage() : VuMessage(VU_UNKNOWN_MESSAGE, vuNullId, vuLocalSessionEntity, true) {}

// Neither direction touches the stream, and the 0 returned here is not accompanied by a failure
// mark.
int VuUnknownMessage::Encode(platform::ByteWriter&) { return 0; }
int VuUnknownMessage::Decode(platform::ByteReader&, int) { return 0; }

// 1 ------------------------------------------------------------------------------------------
// Offset  Size  Field
//      0     8  head
//      8     8  bad id, raw
//     16     2  error code
VuErrorMessage::VuErrorMessage(uint16_t errorCode, VU_ID badId, VU_ID entityId, VuTargetEntity* target)
    : VuMessage(VU_ERROR_MESSAGE, entityId, target, false), badId_(badId), errorCode_(errorCode) {}

// The receiving form, as with the other constructors here that take a sender id and a target id:
// it sets up the head, and Decode fills in the body fields afterwards.
VuErrorMessage::VuErrorMessage(VU_ID senderId, VU_ID targetId) : VuMessage(VU_ERROR_MESSAGE, senderId, targetId) {}

// 8 bytes of head, 8 of id and 2 of code make the 18 reported.
int VuErrorMessage::Encode(platform::ByteWriter& out) {
  VuMessage::Encode(out);
  WriteRawId(out, badId_);
  out.U16(errorCode_);
  return Written(out, 18);
}

// The reads follow each other without separate checks; Handled looks at the reader once at the
// end. After a result of 0 the fields may be partly filled and must not be used.
int VuErrorMessage::Decode(platform::ByteReader& in, int length) {
  VuMessage::Decode(in, length);
  badId_ = ReadRawId(in);
  errorCode_ = in.U16();
  return Handled(in, 18);
}

// 2, 3, 4 ------------------------------------------------------------------------------------
// Offset  Size  Field
//      0     8  head
//      8     8  requester session id, raw
VuRequestMessage::VuRequestMessage(uint8_t type, VU_ID entityId, VuTargetEntity* target)
    : VuMessage(type, entityId, target, false), requesterId_(vuLocalSession) {}

VuRequestMessage::VuRequestMessage(uint8_t type, VU_ID senderId, VU_ID targetId)
    : VuMessage(type, senderId, targetId) {}

// The get, push and pull requests share this body: 8 bytes of head and 8 of requester id give 16.
// What tells them apart is the type code given to the constructor.
int VuRequestMessage::Encode(platform::ByteWriter& out) {
  VuMessage::Encode(out);
  WriteRawId(out, requesterId_);
  return Written(out, 16);
}

// Replaces the requester id with the one from the wire; the receiving constructor does not set it
// to the local session.
int VuRequestMessage::Decode(platform::ByteReader& in, int length) {
  VuMessage::Decode(in, length);
  requesterId_ = ReadRawId(in);
  return Handled(in, 16);
}

// Asks for a whole kind of entity, so the entity id is null. The kind serves to choose the default
// target and is not stored or sent; with an explicit target it has no effect.
VuGetRequest::VuGetRequest(VuGetRequestKind kind, VuTargetEntity* target)
    : VuRequestMessage(VU_GET_REQUEST_MESSAGE, vuNullId, GetRequestTarget(kind, target)) {}

// Asks for one entity by id. The target is used as given, with no default as in the form that
// takes a kind.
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
// Offset  Size  Field
//      0     8  head
//      8     4  event time, ms
VuEvent::VuEvent(uint8_t type, VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuMessage(type, entityId, target, loopback), eventTime_(vuxGameTime.load()) {}

VuEvent::VuEvent(uint8_t type, VU_ID senderId, VU_ID targetId) : VuMessage(type, senderId, targetId) {}

// The time written is the one stored in the event, not the time of sending, so a delayed event
// still carries its original time. Derived encoders call this first and add their fields from
// offset 12.
int VuEvent::Encode(platform::ByteWriter& out) {
  VuMessage::Encode(out);
  out.U32(eventTime_);
  return Written(out, 12);
}

int VuEvent::Decode(platform::ByteReader& in, int length) {
  VuMessage::Decode(in, length);
  eventTime_ = in.U32();
  return Handled(in, 12);
}

// 5, 6, 19: local only, no body --------------------------------------------------------------
VuTimerEvent::VuTimerEvent(VuEntity* entity, VU_TIME fireTime, uint16_t timerKind, VuMessage* message)
    : VuEvent(VU_TIMER_EVENT, entity != nullptr ? entity->Id() : vuNullId, vuLocalSessionEntity, true),
      fireTime_(fireTime),
      timerKind_(timerKind),
      carried_(message) {
  // The entity may be null for a timer that concerns no entity; the id is then the null id.
  SetEntity(entity);
  // The event shares ownership of the carried message, so the message stays alive until the timer
  // event is destroyed.
  if (carried_ != nullptr) carried_->Ref();
}

// Gives back the reference taken in the constructor; the two must stay paired.
VuTimerEvent::~VuTimerEvent() {
  if (carried_ != nullptr) carried_->Unref();
}

int VuTimerEvent::Encode(platform::ByteWriter&) { return 0; }
int VuTimerEvent::Decode(platform::ByteReader&, int) { return 0; }

VuReleaseEvent::VuReleaseEvent(VuEntity* entity)
    : VuEvent(VU_RELEASE_EVENT, entity->Id(), vuLocalSessionEntity, true) {
  // Attaching the entity lets the release be handled after the database has dropped it, when a
  // lookup by id could no longer find it.
  SetEntity(entity);
}

int VuReleaseEvent::Encode(platform::ByteWriter&) { return 0; }
int VuReleaseEvent::Decode(platform::ByteReader&, int) { return 0; }

// The flag stays inside this process, as the event has no wire body to carry it.
VuShutdownEvent::VuShutdownEvent(bool all)
    : VuEvent(VU_SHUTDOWN_EVENT, vuNullId, vuLocalSessionEntity, true), all_(all) {}

int VuShutdownEvent::Encode(platform::ByteWriter&) { return 0; }
int VuShutdownEvent::Decode(platform::ByteReader&, int) { return 0; }

// 7, 18: the event head only -----------------------------------------------------------------
VuDeleteEvent::VuDeleteEvent(VuEntity* entity, bool localOnly)
    : VuEvent(VU_DELETE_EVENT, entity->Id(), DeleteEventTarget(entity, localOnly), true) {
  // The target was worked out in the initialiser above from the entity's state at this moment;
  // changing the entity later does not redirect the event.
  SetEntity(entity);
}

VuDeleteEvent::VuDeleteEvent(VU_ID senderId, VU_ID targetId) : VuEvent(VU_DELETE_EVENT, senderId, targetId) {}

VuGroundCollisionEvent::VuGroundCollisionEvent(VU_ID senderId, VU_ID targetId)
    : VuEvent(VU_GROUND_COLLISION_EVENT, senderId, targetId) {}

// 8 ------------------------------------------------------------------------------------------
// Offset  Size  Field
//      0    12  event head
//     12     4  value
VuUnmanageEvent::VuUnmanageEvent(VU_ID senderId, VU_ID targetId) : VuEvent(VU_UNMANAGE_EVENT, senderId, targetId) {}

// 12 bytes of event head plus the 4-byte value give 16.
int VuUnmanageEvent::Encode(platform::ByteWriter& out) {
  VuEvent::Encode(out);
  out.U32(value_);
  return Written(out, 16);
}

int VuUnmanageEvent::Decode(platform::ByteReader& in, int length) {
  VuEvent::Decode(in, length);
  value_ = in.U32();
  return Handled(in, 16);
}

// 9, 10, 15 ----------------------------------------------------------------------------------
// Offset  Size  Field
//      0    12  event head
//     12     2  entity type
//     14     2  record length n
//     16     n  the entity's record (its Save)
VuCreateEvent::VuCreateEvent(VuEntity* entity, VuTargetEntity* target, bool loopback)
    : VuCreateEvent(VU_CREATE_EVENT, entity, target, loopback) {}

// The sending constructors of create and full update both end up here and differ in the type code.
// The type is copied at construction, while the record itself is taken later, in Encode.
VuCreateEvent::VuCreateEvent(uint8_t type, VuEntity* entity, VuTargetEntity* target, bool loopback)
    : VuEvent(type, entity->Id(), target, loopback), entityType_(entity->Type()) {
  SetEntity(entity);
}

VuCreateEvent::VuCreateEvent(VU_ID senderId, VU_ID targetId) : VuCreateEvent(VU_CREATE_EVENT, senderId, targetId) {}

VuCreateEvent::VuCreateEvent(uint8_t type, VU_ID senderId, VU_ID targetId) : VuEvent(type, senderId, targetId) {}

// Has the same body as a create event; the type code is the difference.
VuManageEvent::VuManageEvent(VU_ID senderId, VU_ID targetId) : VuCreateEvent(VU_MANAGE_EVENT, senderId, targetId) {}

VuFullUpdateEvent::VuFullUpdateEvent(VuEntity* entity, VuTargetEntity* target, bool loopback)
    : VuCreateEvent(VU_FULL_UPDATE_EVENT, entity, target, loopback) {
  // The record describes the entity as of its last update, so that time replaces the construction
  // time set by VuEvent.
  eventTime_ = entity->LastUpdateTime();
}

VuFullUpdateEvent::VuFullUpdateEvent(VU_ID senderId, VU_ID targetId)
    : VuCreateEvent(VU_FULL_UPDATE_EVENT, senderId, targetId) {}

// With an entity attached the size is asked of it afresh; otherwise it is that of the stored
// record, as after a Decode. An entity saving just the basic 90-byte record gives 106. The answer
// can change between calls if the entity's save size changes.
int VuCreateEvent::Size() const {
  const int record = entity_ != nullptr ? entity_->SaveSize() : static_cast<int>(record_.size());
  return 16 + record;
}

int VuCreateEvent::Encode(platform::ByteWriter& out) {
  // The record is taken from the attached entity now, so the receiver gets its state at encoding
  // time, not at construction. Without an entity the bytes already in record_ are sent again as
  // they are.
  if (entity_ != nullptr) {
    const int size = entity_->SaveSize();
    // Tested before the cast to size_t below, where a negative size would become a huge
    // allocation. The 16 leaves room for the event head, the type and the record length.
    if (size < 0 || size > kVuMaxMessageBody - 16) {
      out.MarkFailed();
      return 0;
    }
    record_.assign(static_cast<size_t>(size), 0);
    platform::ByteWriter record(record_.data(), record_.size());
    // The entity must write exactly the size it announced; a mismatch would send a record whose
    // stated length does not fit its contents.
    if (entity_->Save(record) != size) {
      out.MarkFailed();
      return 0;
    }
  }
  // Writing to the output starts here, once the record is complete, so the failures above leave
  // none of this message's bytes in it.
  VuEvent::Encode(out);
  out.U16(entityType_);
  out.U16(static_cast<uint16_t>(record_.size()));
  out.Bytes(record_.data(), record_.size());
  return Written(out, 16 + static_cast<int>(record_.size()));
}

int VuCreateEvent::Decode(platform::ByteReader& in, int length) {
  VuEvent::Decode(in, length);
  entityType_ = in.U16();
  const uint16_t size = in.U16();
  // The stated record length must agree with the message length: a 106-byte body must announce 90.
  // Checking what is left in the reader also guards the pointer range used for the copy below.
  if (in.Failed() || size != length - 16 || in.Left() < size) {
    in.MarkFailed();
    return 0;
  }
  // The bytes are copied, so they outlive the receive buffer. No entity is built at this point.
  // Reading through Position does not move the reader, hence the Skip that follows.
  record_.assign(in.Position(), in.Position() + size);
  in.Skip(size);
  return Handled(in, 16 + size);
}

// 11 (no common head) ------------------------------------------------------------------------
// Offset  Size  Field
//      0     8  sender id, raw (the receiver takes it as the message's sender)
//      8     8  entity id, raw: the session or group the event is about
//     16     8  group id, raw: the game or group named (the session's game by default)
//     24     2  kind, 1 to 7
//     26     1  name length m
//     27     m  name, no terminator
//   27+m     1  0
//   28+m     4  event time, ms
VuSessionEvent::VuSessionEvent(VuEntity* entity, uint16_t kind, VuTargetEntity* target, bool loopback)
    : VuSessionEvent(entity, kind,
                     entity != nullptr && entity->IsSession() ? static_cast<VuSessionEntity*>(entity)->GameId()
                                                              : vuNullId,
                     target, loopback) {}

// Takes the group id explicitly; the shorter constructor supplies the session's game, or the null
// id for something that is not a session. A null entity is accepted and gives a null entity id.
VuSessionEvent::VuSessionEvent(VuEntity* entity, uint16_t kind, VU_ID groupId, VuTargetEntity* target, bool loopback)
    : VuEvent(VU_SESSION_EVENT, entity != nullptr ? entity->Id() : vuNullId, target, loopback),
      groupId_(groupId),
      kind_(kind) {
  SetEntity(entity);
  // The name depends on what the entity is: a session gives its own name, a group its event name,
  // and a null or other entity the fixed fallback text. The casts rely on the tests made just
  // before them.
  if (entity != nullptr && entity->IsSession()) {
    name_ = static_cast<VuSessionEntity*>(entity)->Name();
  } else if (entity != nullptr && entity->IsGroup()) {
    name_ = static_cast<VuGroupEntity*>(entity)->EventName();
  } else {
    name_ = "bad session";
  }
  // The length is sent in a single byte, so the name is cut here, before Size and Encode use it.
  if (name_.size() > kMaxName) name_.resize(kMaxName);
  RequestReliableTransmit();
}

VuSessionEvent::VuSessionEvent(VU_ID senderId, VU_ID targetId) : VuEvent(VU_SESSION_EVENT, senderId, targetId) {}

// Does not call the base encoder, because this body has its own layout with the sender first. The
// fixed fields add up to 32 bytes, so a 5-character name gives 37.
int VuSessionEvent::Encode(platform::ByteWriter& out) {
  WriteRawId(out, senderId_);
  WriteRawId(out, entityId_);
  WriteRawId(out, groupId_);
  out.U16(kind_);
  out.U8(static_cast<uint8_t>(name_.size()));
  out.Bytes(name_.data(), name_.size());
  out.U8(0);
  out.U32(eventTime_);
  return Written(out, Size());
}

int VuSessionEvent::Decode(platform::ByteReader& in, int length) {
  // Overwrites the sender id given to the constructor with the one in the body.
  senderId_ = ReadRawId(in);
  entityId_ = ReadRawId(in);
  groupId_ = ReadRawId(in);
  kind_ = in.U16();
  const uint8_t size = in.U8();
  // The length must be exactly 32 plus the name length. The remaining-bytes test covers the name
  // alone; if the terminator or the time after it is short, Handled reports 0.
  if (in.Failed() || 32 + size != length || in.Left() < size) {
    in.MarkFailed();
    return 0;
  }
  name_.assign(reinterpret_cast<const char*>(in.Position()), size);
  in.Skip(size);
  // Steps over the terminator; its value is not checked, since the length byte already bounds the
  // name.
  in.U8();
  eventTime_ = in.U32();
  return Handled(in, 32 + size);
}

// 12 -----------------------------------------------------------------------------------------
// Offset  Size  Field
//      0    12  event head
//     12     8  new owner id, raw
VuTransferEvent::VuTransferEvent(VuEntity* entity, VuTargetEntity* target, bool loopback)
    : VuEvent(VU_TRANSFER_EVENT, entity->Id(), target, loopback), newOwnerId_(entity->OwnerId()) {
  // The new owner was read from the entity in the initialiser, so ownership has to be changed on
  // the entity before this event is built.
  SetEntity(entity);
}

VuTransferEvent::VuTransferEvent(VU_ID senderId, VU_ID targetId) : VuEvent(VU_TRANSFER_EVENT, senderId, targetId) {}

// 12 bytes of event head and an 8-byte id give 20.
int VuTransferEvent::Encode(platform::ByteWriter& out) {
  VuEvent::Encode(out);
  WriteRawId(out, newOwnerId_);
  return Written(out, 20);
}

int VuTransferEvent::Decode(platform::ByteReader& in, int length) {
  VuEvent::Decode(in, length);
  newOwnerId_ = ReadRawId(in);
  return Handled(in, 20);
}

// 13 -----------------------------------------------------------------------------------------
// Offset  Size  Field
//      0    12  event head
//     12     4  sub-type
//     16     2  data length d
//     18     d  data (kept only for sub-types other than 0)
VuBroadcastGlobalEvent::VuBroadcastGlobalEvent(VuEntity* entity, VuTargetEntity* target, bool loopback)
    : VuEvent(VU_BROADCAST_GLOBAL_EVENT, entity->Id(), target, loopback), entityType_(entity->Type()) {
  // The entity type copied above stays in the event object: Encode does not write it, and the
  // receiver has to learn the type by other means.
  SetEntity(entity);
  eventTime_ = entity->LastUpdateTime();
}

VuBroadcastGlobalEvent::VuBroadcastGlobalEvent(VU_ID senderId, VU_ID targetId)
    : VuEvent(VU_BROADCAST_GLOBAL_EVENT, senderId, targetId) {}

// Replaces the payload. Oversized data, or a null pointer with a non-zero size, is refused and
// also clears the earlier payload, so a false result leaves the event empty. Null with size 0 is
// accepted as no data.
bool VuBroadcastGlobalEvent::SetData(const VU_BYTE* data, size_t size) {
  if (size > kMaxData || (size > 0 && data == nullptr)) {
    data_.clear();
    return false;
  }
  data_.assign(data, data + size);
  return true;
}

int VuBroadcastGlobalEvent::Encode(platform::ByteWriter& out) {
  VuEvent::Encode(out);
  out.U32(subType_);
  // SetData has bounded the size by kMaxData, and the length has to fit these 16 bits.
  out.U16(static_cast<uint16_t>(data_.size()));
  out.Bytes(data_.data(), data_.size());
  return Written(out, Size());
}

int VuBroadcastGlobalEvent::Decode(platform::ByteReader& in, int length) {
  VuEvent::Decode(in, length);
  subType_ = in.U32();
  const uint16_t size = in.U16();
  // 18 is the event head, the sub-type and the data length: 12 + 4 + 2. A body of 28 bytes must
  // therefore announce 10 bytes of data.
  if (in.Failed() || 18 + size != length || in.Left() < size) {
    in.MarkFailed();
    return 0;
  }
  data_.clear();
  // The payload is dropped for this one sub-type, but the reader still skips it and the result
  // still counts it, so the next message starts at the right place.
  if (subType_ != VU_NO_CONNECTION_MESSAGE && size != 0) data_.assign(in.Position(), in.Position() + size);
  in.Skip(size);
  return Handled(in, 18 + size);
}

// 14 -----------------------------------------------------------------------------------------
// Offset  Size  Field
//      0    12  event head (the event time is the entity's last update time)
//     12    12  x, y, z (32-bit floats, feet)
//     24    12  dx, dy, dz (32-bit floats, feet per second)
//     36     6  yaw, pitch, roll (signed 16-bit, VuAngleToWire)
VuPositionUpdateEvent::VuPositionUpdateEvent(VuEntity* entity, VuTargetEntity* target, bool loopback)
    : VuEvent(VU_POSITION_UPDATE_EVENT, entity->Id(), target, loopback),
      x_(static_cast<float>(entity->XPos())),
      y_(static_cast<float>(entity->YPos())),
      z_(static_cast<float>(entity->ZPos())),
      dx_(entity->XDelta()),
      dy_(entity->YDelta()),
      dz_(entity->ZDelta()),
      yaw_(entity->Yaw()),
      pitch_(entity->Pitch()),
      roll_(entity->Roll()) {
  // The position, speed and angles were copied in the initialisers, so this event carries the
  // entity's state at construction even if it is sent later. Create events differ here, as they
  // save the entity while encoding.
  SetEntity(entity);
  eventTime_ = entity->LastUpdateTime();
}

VuPositionUpdateEvent::VuPositionUpdateEvent(VU_ID senderId, VU_ID targetId)
    : VuEvent(VU_POSITION_UPDATE_EVENT, senderId, targetId) {}

// 12 bytes of head, six floats and three 16-bit angles give 42. The angles are converted here, so
// a looped-back event keeps the full float values.
int VuPositionUpdateEvent::Encode(platform::ByteWriter& out) {
  VuEvent::Encode(out);
  out.F32(x_);
  out.F32(y_);
  out.F32(z_);
  out.F32(dx_);
  out.F32(dy_);
  out.F32(dz_);
  out.S16(VuAngleToWire(yaw_));
  out.S16(VuAngleToWire(pitch_));
  out.S16(VuAngleToWire(roll_));
  return Written(out, 42);
}

// Must read in the order Encode writes. The angles come back reduced to one turn, so they may
// differ from the sender's by whole turns.
int VuPositionUpdateEvent::Decode(platform::ByteReader& in, int length) {
  VuEvent::Decode(in, length);
  x_ = in.F32();
  y_ = in.F32();
  z_ = in.F32();
  dx_ = in.F32();
  dy_ = in.F32();
  dz_ = in.F32();
  yaw_ = VuAngleFromWire(in.S16());
  pitch_ = VuAngleFromWire(in.S16());
  roll_ = VuAngleFromWire(in.S16());
  return Handled(in, 42);
}

// 21 -----------------------------------------------------------------------------------------
// Offset  Size  Field
//      0    12  event head (the event time is the entity's last update time)
//     12    16  x, y (64-bit floats, feet)
//     28     4  z (32-bit float)
//     32    12  dx, dy, dz (32-bit floats)
//     44     6  yaw, pitch, roll (signed 16-bit, VuAngleToWire)
VuDoublePositionUpdateEvent::VuDoublePositionUpdateEvent(VuEntity* entity, VuTargetEntity* target, bool loopback)
    : VuEvent(VU_DOUBLE_POSITION_UPDATE_EVENT, entity->Id(), target, loopback),
      x_(entity->XPos()),
      y_(entity->YPos()),
      z_(static_cast<float>(entity->ZPos())),
      dx_(entity->XDelta()),
      dy_(entity->YDelta()),
      dz_(entity->ZDelta()),
      yaw_(entity->Yaw()),
      pitch_(entity->Pitch()),
      roll_(entity->Roll()) {
  // Keeps the entity reachable through the event, while the values sent are the copies made above.
  SetEntity(entity);
  eventTime_ = entity->LastUpdateTime();
}

VuDoublePositionUpdateEvent::VuDoublePositionUpdateEvent(VU_ID senderId, VU_ID targetId)
    : VuEvent(VU_DOUBLE_POSITION_UPDATE_EVENT, senderId, targetId) {}

// Widening x and y to 64 bits adds 8 bytes to the single-precision layout, giving 50 instead of
// 42.
int VuDoublePositionUpdateEvent::Encode(platform::ByteWriter& out) {
  VuEvent::Encode(out);
  out.F64(x_);
  out.F64(y_);
  out.F32(z_);
  out.F32(dx_);
  out.F32(dy_);
  out.F32(dz_);
  out.S16(VuAngleToWire(yaw_));
  out.S16(VuAngleToWire(pitch_));
  out.S16(VuAngleToWire(roll_));
  return Written(out, 50);
}

// x and y must be read as 64-bit values and z as a 32-bit one; mixing the widths would shift the
// fields that follow.
int VuDoublePositionUpdateEvent::Decode(platform::ByteReader& in, int length) {
  VuEvent::Decode(in, length);
  x_ = in.F64();
  y_ = in.F64();
  z_ = in.F32();
  dx_ = in.F32();
  dy_ = in.F32();
  dz_ = in.F32();
  yaw_ = VuAngleFromWire(in.S16());
  pitch_ = VuAngleFromWire(in.S16());
  roll_ = VuAngleFromWire(in.S16());
  return Handled(in, 50);
}

// 17 -----------------------------------------------------------------------------------------
// Offset  Size  Field
//      0    12  event head
//     12     8  other entity id, raw
//     20     4  first value
//     24     4  second value
VuEntityCollisionEvent::VuEntityCollisionEvent(VU_ID senderId, VU_ID targetId)
    : VuEvent(VU_ENTITY_COLLISION_EVENT, senderId, targetId) {}

// The head of 12, the other entity's 8-byte id and two 4-byte values give 28. The values pass
// through as plain 32-bit integers with no conversion.
int VuEntityCollisionEvent::Encode(platform::ByteWriter& out) {
  VuEvent::Encode(out);
  WriteRawId(out, otherId_);
  out.U32(value1_);
  out.U32(value2_);
  return Written(out, 28);
}

int VuEntityCollisionEvent::Decode(platform::ByteReader& in, int length) {
  VuEvent::Decode(in, length);
  otherId_ = ReadRawId(in);
  value1_ = in.U32();
  value2_ = in.U32();
  return Handled(in, 28);
}

// 20 -----------------------------------------------------------------------------------------
// Offset  Size  Field
//      0     8  head (the replying session)
//      8     4  echoed real time, ms
//     12     4  echoed game time, ms
//     16     4  the sender's game time, ms
VuTimingMessage::VuTimingMessage(VU_ID entityId, VuTargetEntity* target)
    : VuMessage(VU_TIMING_MESSAGE, entityId, target, false) {}

VuTimingMessage::VuTimingMessage(VU_ID senderId, VU_ID targetId) : VuMessage(VU_TIMING_MESSAGE, senderId, targetId) {}

// Call this before the message is encoded: the constructors do not take the times, and Encode
// writes the stored ones without reading a clock.
void VuTimingMessage::SetTimes(VU_TIME echoedRealTime, VU_TIME echoedGameTime, VU_TIME senderGameTime) {
  echoedRealTime_ = echoedRealTime;
  echoedGameTime_ = echoedGameTime;
  senderGameTime_ = senderGameTime;
}

// Built on the plain message head and not on the event head, so there is no event time: 8 bytes
// plus three times give 20.
int VuTimingMessage::Encode(platform::ByteWriter& out) {
  VuMessage::Encode(out);
  out.U32(echoedRealTime_);
  out.U32(echoedGameTime_);
  out.U32(senderGameTime_);
  return Written(out, 20);
}

// The three times must be read in the order written; they have the same width, so a swap would go
// unnoticed by the length check in Handled.
int VuTimingMessage::Decode(platform::ByteReader& in, int length) {
  VuMessage::Decode(in, length);
  echoedRealTime_ = in.U32();
  echoedGameTime_ = in.U32();
  senderGameTime_ = in.U32();
  return Handled(in, 20);
}

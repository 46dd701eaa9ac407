#pragma once
// The entity library's own message types, 0 to 21 (the game's start at 22). They announce
// entities to the other machines, carry their full and position updates, move ownership,
// request entities, report errors, tell about sessions joining and leaving, measure latency and
// clock offset, run timers locally and carry the lobby handshake (type 13).
//
// Each type has a receive constructor (sender id, target id), used only by the message factory
// (VuMessageWire.h), and, where the library sends it, a sending constructor. Each body is the
// type's field list below, with its byte table; offsets are from the start of the body, every
// value little-endian, "raw" ids number first. Construction is in VuEventsWire.cpp; processing in
// VuEventsProcess.cpp (requests, errors and the smaller events) and VuCreateEvent.cpp (create,
// manage and full update). Every Process first counts the message (VuMessageStats.h).
//
// Received messages that claim to create, transfer or delete an entity are checked against
// the sender's authority first (VuMessageAuthority.h).
#include <cstdint>
#include <string>
#include <vector>

#include "vu/core/VuMessage.h"

class VuSessionEntity;
class VuTimedMessageQueue;

// 0: the placeholder that replaces an invalidated queued message; never sent.
class VuUnknownMessage : public VuMessage {
 public:
  VuUnknownMessage();
  int Size() const override { return 0; }
  bool DoSend() override { return false; }
  int Process(bool flush) override;
  int Encode(platform::ByteWriter& out) override;
  int Decode(platform::ByteReader& in, int length) override;
};

// 1: an answer to a request that could not be met.
// Offset  Size  Field
//      0     8  head
//      8     8  bad id, raw
//     16     2  error code
class VuErrorMessage : public VuFieldsMessage<VuErrorMessage, VuMessage> {
 public:
  VuErrorMessage(uint16_t errorCode, VU_ID badId, VU_ID entityId, VuTargetEntity* target);
  VuErrorMessage(VU_ID senderId, VU_ID targetId);
  uint16_t ErrorCode() const { return errorCode_; }
  VU_ID BadId() const { return badId_; }
  int Process(bool flush) override;

  template <class Io>
  void Fields(Io& io) {
    VuMessage::Fields(io);
    RawIdField(io, badId_);
    io.U16(errorCode_);
  }

 protected:
  VU_ID badId_;
  uint16_t errorCode_ = 0;
};

// Error code of an answer to a get request that met a flush.
inline constexpr uint16_t VU_FLUSHED_REQUEST_ERROR = 6;

// 2, 3, 4: a request carries the requesting session's id.
// Offset  Size  Field
//      0     8  head
//      8     8  requester session id, raw
class VuRequestMessage : public VuFieldsMessage<VuRequestMessage, VuMessage> {
 public:
  VU_ID RequesterId() const { return requesterId_; }

  template <class Io>
  void Fields(Io& io) {
    VuMessage::Fields(io);
    RawIdField(io, requesterId_);
  }

 protected:
  VuRequestMessage(uint8_t type, VU_ID entityId, VuTargetEntity* target);
  VuRequestMessage(uint8_t type, VU_ID senderId, VU_ID targetId);
  // The database's target entity of the requester; null when unknown or not a target.
  VuTargetEntity* RequesterTarget() const;
  VU_ID requesterId_;
};

// What a get request for all entities asks for.
enum VuGetRequestKind : int {
  VU_GET_GLOBAL_ENTS = 1,  // to the global group: every global entity
  VU_GET_GAME_ENTS = 2,    // to a game: its members' non-global entities
};

// A request for all entities whose requester id names an entity that is no target is answered
// to the session it came from, at most once in this many ms (real time) for all such requests.
inline constexpr VU_TIME kVuUnaddressedAnswerInterval = 5000;

class VuGetRequest : public VuRequestMessage {
 public:
  // All entities: a null target becomes the global group for kind 1, else the local game.
  VuGetRequest(VuGetRequestKind kind, VuTargetEntity* target);
  // One entity.
  VuGetRequest(VU_ID entityId, VuTargetEntity* target);
  VuGetRequest(VU_ID senderId, VU_ID targetId);
  int Process(bool flush) override;

 private:
  int AnswerKnownRequester(VuTargetEntity* requester, bool flush);
  int AnswerUnknownRequester(VuEntity* requester);
  // The session the request came from, when it is a member of the local session's game.
  VuSessionEntity* SenderInLocalGame() const;
  // Whether the next walk for an unaddressable requester may go out now (and notes it).
  bool UnaddressedWalkDue();
  // The walks of a request for all entities; the number of answers posted. Neither the entity to
  // skip nor the one the answers go to is among them.
  int AnswerGlobalEntities(VuTargetEntity* requester, VuEntity* skip, bool reliable);
  int AnswerGameEntities(VuTargetEntity* requester);
};

class VuPushRequest : public VuRequestMessage {
 public:
  VuPushRequest(VU_ID entityId, VuTargetEntity* target);
  VuPushRequest(VU_ID senderId, VU_ID targetId);
  int Process(bool flush) override;
};

class VuPullRequest : public VuRequestMessage {
 public:
  VuPullRequest(VU_ID entityId, VuTargetEntity* target);
  VuPullRequest(VU_ID senderId, VU_ID targetId);
  int Process(bool flush) override;
};

// An event carries its time: vuxGameTime at construction; activating a message of the local
// session takes the entity's last update time instead (not for position updates). Types 7 and 18
// send this head only.
// Offset  Size  Field
//      0     8  head
//      8     4  event time, ms
class VuEvent : public VuFieldsMessage<VuEvent, VuMessage> {
 public:
  VU_TIME EventTime() const { return eventTime_; }
  int Activate(VuEntity* entity) override;

  template <class Io>
  void Fields(Io& io) {
    VuMessage::Fields(io);
    io.U32(eventTime_);
  }

 protected:
  VuEvent(uint8_t type, VU_ID entityId, VuTargetEntity* target, bool loopback);
  VuEvent(uint8_t type, VU_ID senderId, VU_ID targetId);
  // The entity's Handle(VuEvent): 1, or 0 without an entity.
  int HandleAsEvent();
  VU_TIME eventTime_ = 0;
};

// 5: posts the message it carries at its fire time (real time, ms); local only, kept by the main
// thread's timed queue.
class VuTimerEvent : public VuEvent {
 public:
  // Holds a reference on the carried message until it fires or is deleted.
  VuTimerEvent(VuEntity* entity, VU_TIME fireTime, uint16_t timerKind, VuMessage* message);
  ~VuTimerEvent() override;
  VU_TIME FireTime() const { return fireTime_; }
  uint16_t TimerKind() const { return timerKind_; }
  int Size() const override { return 0; }
  bool DoSend() override { return false; }
  int Process(bool flush) override;
  int Encode(platform::ByteWriter& out) override;
  int Decode(platform::ByteReader& in, int length) override;

 private:
  friend class VuTimedMessageQueue;
  VU_TIME fireTime_;
  uint16_t timerKind_;
  VuMessage* carried_;
  VuTimerEvent* next_ = nullptr;
};

// 6: an entity of another session, or a private one, leaves this machine; local only.
class VuReleaseEvent : public VuEvent {
 public:
  explicit VuReleaseEvent(VuEntity* entity);
  int Size() const override { return 0; }
  bool DoSend() override { return false; }
  int Activate(VuEntity* entity) override;
  int Process(bool flush) override;
  int Encode(platform::ByteWriter& out) override;
  int Decode(platform::ByteReader& in, int length) override;
};

// 7: an entity is deleted.
class VuDeleteEvent : public VuEvent {
 public:
  // To the local session only, or to the entity's event target.
  VuDeleteEvent(VuEntity* entity, bool localOnly);
  VuDeleteEvent(VU_ID senderId, VU_ID targetId);
  int Activate(VuEntity* entity) override;
  int Process(bool flush) override;
};

// 8: received only; its value is carried, not interpreted.
// Offset  Size  Field
//      0    12  event head
//     12     4  value
class VuUnmanageEvent : public VuFieldsMessage<VuUnmanageEvent, VuEvent> {
 public:
  VuUnmanageEvent(VU_ID senderId, VU_ID targetId);
  uint32_t Value() const { return value_; }
  int Process(bool flush) override;

  template <class Io>
  void Fields(Io& io) {
    VuEvent::Fields(io);
    io.U32(value_);
  }

 private:
  uint32_t value_ = 0;
};

// 10, with 9 (manage) and 15 (full update): an entity's record. Sent, the record is the attached
// entity's, written at encoding; received, the event builds an entity from it when processed.
// Offset  Size  Field
//      0    12  event head
//     12     2  entity type
//     14     2  record length n
//     16     n  the entity's record (its Save)
class VuCreateEvent : public VuFieldsMessage<VuCreateEvent, VuEvent> {
 public:
  VuCreateEvent(VuEntity* entity, VuTargetEntity* target, bool loopback = false);
  VuCreateEvent(VU_ID senderId, VU_ID targetId);
  ~VuCreateEvent() override;
  uint16_t EntityType() const { return entityType_; }
  // The entity built from a received record; null for a sent event and before processing.
  VuEntity* ExpandedData() const { return expandedData_; }
  const std::vector<VU_BYTE>& Record() const { return record_; }
  // With an entity attached, the record is the entity's as Encode will write it.
  int Size() const override;
  // Only while the attached entity is in the database.
  bool DoSend() override;
  int Activate(VuEntity* entity) override;
  int Process(bool flush) override;
  // Takes the attached entity's record first.
  int Encode(platform::ByteWriter& out) override;

  template <class Io>
  void Fields(Io& io) {
    VuEvent::Fields(io);
    io.U16(entityType_);
    io.Bytes16(record_);
  }

 protected:
  VuCreateEvent(uint8_t type, VuEntity* entity, VuTargetEntity* target, bool loopback);
  VuCreateEvent(uint8_t type, VU_ID senderId, VU_ID targetId);
  // Holds a reference on the built entity.
  void SetExpandedData(VuEntity* copy);

 private:
  // What settling a clash with the attached entity of the same id left: the existing entity
  // kept (the built one dropped), ownership transferred to the built one's owner (the built one
  // dropped), or the existing entity out of the way (the event goes on as if none were there).
  enum class Conflict { kept, transferred, replaced };

  bool TakeEntityRecord();
  VuEntity* BuildEntity();
  Conflict ResolveConflict(VuEntity* built);
  int AttachAndInsert(VuEntity* built);

  uint16_t entityType_ = 0;
  std::vector<VU_BYTE> record_;
  VuEntity* expandedData_ = nullptr;
};

class VuManageEvent : public VuCreateEvent {
 public:
  VuManageEvent(VU_ID senderId, VU_ID targetId);
};

class VuFullUpdateEvent : public VuCreateEvent {
 public:
  VuFullUpdateEvent(VuEntity* entity, VuTargetEntity* target, bool loopback = false);
  VuFullUpdateEvent(VU_ID senderId, VU_ID targetId);
};

// Kinds of a session event.
enum VuSessionEventKind : uint16_t {
  VU_SESSION_CLOSE = 1,
  VU_SESSION_JOIN_GAME = 2,
  VU_SESSION_CHANGE_GAME = 3,
  VU_SESSION_JOIN_GROUP = 4,
  VU_SESSION_LEAVE_GROUP = 5,
  VU_SESSION_CHANGE_NAME = 6,
  VU_SESSION_DISTRIBUTE_ENTITIES = 7,
};

// 11: a session joins or leaves a game or group, changes its name, or a group is asked to
// redistribute. Always reliable. It has no common head:
// Offset  Size  Field
//      0     8  sender id, raw (the receiver takes it as the message's sender)
//      8     8  entity id, raw: the session or group the event is about
//     16     8  group id, raw: the game or group named (the session's game by default)
//     24     2  kind, 1 to 7
//     26     1  name length m
//     27     m  name, no terminator
//   27+m     1  0
//   28+m     4  event time, ms
class VuSessionEvent : public VuFieldsMessage<VuSessionEvent, VuEvent> {
 public:
  static constexpr size_t kMaxName = 255;

  // The name is the session's or the group's (a game's own name for a game; "bad session" for
  // any other entity); the group id is the session's game unless given.
  VuSessionEvent(VuEntity* entity, uint16_t kind, VuTargetEntity* target, bool loopback = false);
  VuSessionEvent(VuEntity* entity, uint16_t kind, VU_ID groupId, VuTargetEntity* target, bool loopback = false);
  VuSessionEvent(VU_ID senderId, VU_ID targetId);
  uint16_t Kind() const { return kind_; }
  // The game or group the event names.
  VU_ID GroupId() const { return groupId_; }
  const std::string& Name() const { return name_; }
  int Process(bool flush) override;

  template <class Io>
  void Fields(Io& io) {
    RawIdField(io, senderId_);
    RawIdField(io, entityId_);
    RawIdField(io, groupId_);
    io.U16(kind_);
    io.String8(name_);
    io.Reserved(1);
    io.U32(eventTime_);
  }

 private:
  VU_ID groupId_;
  uint16_t kind_ = 0;
  std::string name_;
};

// 12: an entity has a new owner.
// Offset  Size  Field
//      0    12  event head
//     12     8  new owner id, raw
class VuTransferEvent : public VuFieldsMessage<VuTransferEvent, VuEvent> {
 public:
  // The new owner is the entity's current owner.
  VuTransferEvent(VuEntity* entity, VuTargetEntity* target, bool loopback = false);
  VuTransferEvent(VU_ID senderId, VU_ID targetId);
  VU_ID NewOwnerId() const { return newOwnerId_; }
  int Process(bool flush) override;

  template <class Io>
  void Fields(Io& io) {
    VuEvent::Fields(io);
    RawIdField(io, newOwnerId_);
  }

 protected:
  VU_ID newOwnerId_;
};

// Sub-types of the lobby handshake.
enum VuBroadcastGlobalKind : uint32_t {
  VU_NO_CONNECTION_MESSAGE = 0,
  VU_REQUEST_CONNECTION_DETAILS = 1,
  VU_CONNECTION_DETAILS = 2,
  VU_VALIDATE_PASSWORD = 3,
  VU_PASSWORD_CHECK_RESULT = 4,
  VU_SERVER_IP_ADDRESS = 5,
  VU_SERVER_KNOWS_HIS_IP = 6,
  VU_SERVER_BROADCAST = 7,
  VU_LAN_QUERY = 8,
  VU_WAN_QUERY = 9,
  VU_WAN_SERVER_BROADCAST = 10,
  VU_CLIENT_DISCONNECT = 11,
};
// The sub-type's name as the log prints it ("NoConnectionMessage" ... "ClientDisconnect"), or
// "Unknown" beyond 11.
const char* VuBroadcastGlobalKindName(uint32_t kind);

// 13: the lobby handshake (sub-type and a data block). Processing (not during a flush) logs the
// event, registers a machine that is no session here as a dangling session (for sub-types other
// than 7, 8 and 11 about a session), then hands the event to the game's handshake
// (VuxLobbyEvent), whose result it returns.
// Offset  Size  Field
//      0    12  event head
//     12     4  sub-type
//     16     2  data length d
//     18     d  data (kept only for sub-types other than 0)
class VuBroadcastGlobalEvent : public VuFieldsMessage<VuBroadcastGlobalEvent, VuEvent> {
 public:
  // The longest data block a message can carry.
  static constexpr size_t kMaxData = kVuMaxMessageBody - 18;

  VuBroadcastGlobalEvent(VuEntity* entity, VuTargetEntity* target, bool loopback = false);
  VuBroadcastGlobalEvent(VU_ID senderId, VU_ID targetId);
  uint32_t SubType() const { return subType_; }
  void SetSubType(uint32_t subType) { subType_ = subType; }
  // The entity's type at construction (not sent).
  uint16_t EntityType() const { return entityType_; }
  const std::vector<VU_BYTE>& Data() const { return data_; }
  // Replaces the data; false (and no data) for a block longer than kMaxData.
  bool SetData(const VU_BYTE* data, size_t size);
  int Process(bool flush) override;

  template <class Io>
  void Fields(Io& io) {
    VuEvent::Fields(io);
    io.U32(subType_);
    io.Bytes16(data_);
    if constexpr (Io::kDecoding) {
      if (subType_ == VU_NO_CONNECTION_MESSAGE) data_.clear();
    }
  }

 protected:
  bool TakesEntity(const VuEntity* entity) const override;

 private:
  uint32_t subType_ = VU_NO_CONNECTION_MESSAGE;
  uint16_t entityType_ = 0;
  std::vector<VU_BYTE> data_;
};

// Angles travel as signed 16-bit integers: radians times 32768 / pi, truncated toward zero.
int16_t VuAngleToWire(float radians);
float VuAngleFromWire(int16_t value);

// The orientation in a position update, through VuAngleToWire and VuAngleFromWire.
inline constexpr auto AngleField = [](auto& io, float& radians) { io.Via(radians, VuAngleToWire, VuAngleFromWire); };

// 14 and 21: position, velocity and orientation of a moving entity, built from the entity by the
// drivers. x and y travel as XY: 32-bit floats in type 14, 64-bit in type 21. The event time is
// the entity's last update time, and activation leaves it so.
// Offset (14)  Offset (21)  Size   Field
//           0            0    12   event head
//          12           12   4/8   x, feet
//          16           20   4/8   y, feet
//          20           28     4   z, feet (32-bit float)
//          24           32    12   dx, dy, dz (32-bit floats, feet per second)
//          36           44     6   yaw, pitch, roll (signed 16-bit, VuAngleToWire)
template <class XY>
class VuPositionUpdate : public VuFieldsMessage<VuPositionUpdate<XY>, VuEvent> {
 public:
  XY X() const { return x_; }
  XY Y() const { return y_; }
  float Z() const { return z_; }
  float Dx() const { return dx_; }
  float Dy() const { return dy_; }
  float Dz() const { return dz_; }
  float Yaw() const { return yaw_; }
  float Pitch() const { return pitch_; }
  float Roll() const { return roll_; }
  int Activate(VuEntity* entity) override {
    this->SetEntity(entity);
    return 1;
  }

  template <class Io>
  void Fields(Io& io) {
    VuEvent::Fields(io);
    io.Value(x_);
    io.Value(y_);
    io.F32(z_);
    io.F32(dx_);
    io.F32(dy_);
    io.F32(dz_);
    AngleField(io, yaw_);
    AngleField(io, pitch_);
    AngleField(io, roll_);
  }

 protected:
  // Copies the entity's position (x and y as XY), velocity (its XDelta, YDelta, ZDelta) and
  // orientation.
  VuPositionUpdate(uint8_t type, VuEntity* entity, VuTargetEntity* target, bool loopback);
  VuPositionUpdate(uint8_t type, VU_ID senderId, VU_ID targetId);

  XY x_ = 0, y_ = 0;
  float z_ = 0, dx_ = 0, dy_ = 0, dz_ = 0, yaw_ = 0, pitch_ = 0, roll_ = 0;
};

extern template class VuPositionUpdate<float>;
extern template class VuPositionUpdate<double>;

class VuPositionUpdateEvent : public VuPositionUpdate<float> {
 public:
  VuPositionUpdateEvent(VuEntity* entity, VuTargetEntity* target, bool loopback = false);
  VuPositionUpdateEvent(VU_ID senderId, VU_ID targetId);
  int Process(bool flush) override;
};

class VuDoublePositionUpdateEvent : public VuPositionUpdate<double> {
 public:
  VuDoublePositionUpdateEvent(VuEntity* entity, VuTargetEntity* target, bool loopback = false);
  VuDoublePositionUpdateEvent(VU_ID senderId, VU_ID targetId);
  int Process(bool flush) override;
};

// 17: received only; the other entity's id and two values are carried, not interpreted.
// Offset  Size  Field
//      0    12  event head
//     12     8  other entity id, raw
//     20     4  first value
//     24     4  second value
class VuEntityCollisionEvent : public VuFieldsMessage<VuEntityCollisionEvent, VuEvent> {
 public:
  VuEntityCollisionEvent(VU_ID senderId, VU_ID targetId);
  VU_ID OtherId() const { return otherId_; }
  uint32_t Value1() const { return value1_; }
  uint32_t Value2() const { return value2_; }
  int Process(bool flush) override;

  template <class Io>
  void Fields(Io& io) {
    VuEvent::Fields(io);
    RawIdField(io, otherId_);
    io.U32(value1_);
    io.U32(value2_);
  }

 private:
  VU_ID otherId_;
  uint32_t value1_ = 0;
  uint32_t value2_ = 0;
};

// 18: received only.
class VuGroundCollisionEvent : public VuEvent {
 public:
  VuGroundCollisionEvent(VU_ID senderId, VU_ID targetId);
  int Process(bool flush) override;
};

// 19: shuts every collection down once; local only. Its deletion empties the anti-database.
class VuShutdownEvent : public VuEvent {
 public:
  explicit VuShutdownEvent(bool all);
  ~VuShutdownEvent() override;
  bool All() const { return all_; }
  int Size() const override { return 0; }
  bool DoSend() override { return false; }
  int Process(bool flush) override;
  int Encode(platform::ByteWriter& out) override;
  int Decode(platform::ByteReader& in, int length) override;

 private:
  bool all_;
  bool done_ = false;
};

// 20: measures latency and clock offset. The sender fills the three values; on receipt the
// replying session (the entity) takes the results.
// Offset  Size  Field
//      0     8  head (the replying session)
//      8     4  echoed real time, ms
//     12     4  echoed game time, ms
//     16     4  the sender's game time, ms
class VuTimingMessage : public VuFieldsMessage<VuTimingMessage, VuMessage> {
 public:
  VuTimingMessage(VU_ID entityId, VuTargetEntity* target);
  VuTimingMessage(VU_ID senderId, VU_ID targetId);
  void SetTimes(VU_TIME echoedRealTime, VU_TIME echoedGameTime, VU_TIME senderGameTime);
  VU_TIME EchoedRealTime() const { return echoedRealTime_; }
  VU_TIME EchoedGameTime() const { return echoedGameTime_; }
  VU_TIME SenderGameTime() const { return senderGameTime_; }
  int Process(bool flush) override;

  template <class Io>
  void Fields(Io& io) {
    VuMessage::Fields(io);
    io.U32(echoedRealTime_);
    io.U32(echoedGameTime_);
    io.U32(senderGameTime_);
  }

 protected:
  void Decoded() override;

 private:
  VU_TIME echoedRealTime_ = 0;
  VU_TIME echoedGameTime_ = 0;
  VU_TIME senderGameTime_ = 0;
};

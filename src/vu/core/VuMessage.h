#pragma once
// VuMessage: the base of everything the library and the game exchange between threads and
// machines (library types 0 to 21, VuEvents.h; game types from 22). A message is built by its
// sender and handed once to PostVuMessage (VuPostMessage.cpp), which delivers it to every local
// queue whose filter accepts it (VuMessageQueue.h) and hands it to its target's send path; it
// lives while it is referenced (queues, the poster, a timer event that carries it).
//
// On the wire a message is its type byte, its body length and its body (VuMessageWire.h). The
// body is the message's field list (platform/ByteFields.h): every type names its fields once, its
// base's first, and derives from VuFieldsMessage, which walks that list to size, encode and decode
// it. A received body is turned back into a message only through VuBuildReceivedMessage
// (VuMessageWire.h), which checks the type and every length.
//
// A new message type, for example one that tells an entity's fuel (the game's types derive from
// VortanMessage in the same way):
//
//   // Offset  Size  Field
//   //      0    12  event head
//   //     12     4  fuel, pounds (32-bit float)
//   class FuelEvent : public VuFieldsMessage<FuelEvent, VuEvent> {
//    public:
//     FuelEvent(VU_ID senderId, VU_ID targetId) : VuFieldsMessage(kFuelEvent, senderId, targetId) {}
//     template <class Io>
//     void Fields(Io& io) {
//       VuEvent::Fields(io);
//       io.F32(fuel_);
//     }
//     int Process(bool flush) override;
//
//    private:
//     float fuel_ = 0.0f;
//   };
//
// Results follow the library's rule: 1 done, 0 refused or nothing to do, -1 invalid.
#include <atomic>
#include <cstdint>

#include "vu/base/VU_ID.h"
#include "vu/base/VuByteCursor.h"
#include "vu/base/VuTime.h"

class VuEntity;
class VuTargetEntity;

enum VuMessageType : uint8_t {
  VU_UNKNOWN_MESSAGE = 0,
  VU_ERROR_MESSAGE = 1,
  VU_GET_REQUEST_MESSAGE = 2,
  VU_PUSH_REQUEST_MESSAGE = 3,
  VU_PULL_REQUEST_MESSAGE = 4,
  VU_TIMER_EVENT = 5,
  VU_RELEASE_EVENT = 6,
  VU_DELETE_EVENT = 7,
  VU_UNMANAGE_EVENT = 8,
  VU_MANAGE_EVENT = 9,
  VU_CREATE_EVENT = 10,
  VU_SESSION_EVENT = 11,
  VU_TRANSFER_EVENT = 12,
  VU_BROADCAST_GLOBAL_EVENT = 13,
  VU_POSITION_UPDATE_EVENT = 14,
  VU_FULL_UPDATE_EVENT = 15,
  VU_RESERVED_UPDATE_EVENT = 16,  // no class: received ones go to the game's factory
  VU_ENTITY_COLLISION_EVENT = 17,
  VU_GROUND_COLLISION_EVENT = 18,
  VU_SHUTDOWN_EVENT = 19,
  VU_TIMING_MESSAGE = 20,
  VU_DOUBLE_POSITION_UPDATE_EVENT = 21,
  VU_LAST_EVENT = 22,  // the game's types start here
};

// The game's two timing types, which the pending-send queues treat apart.
inline constexpr uint8_t VU_GAME_TIME_SYNC_MESSAGE = 31;
inline constexpr uint8_t VU_GAME_SESSION_LATENCY_MESSAGE = 95;

enum VuMessageFlag : uint8_t {
  VU_NORMAL_PRIORITY_MSG_FLAG = 0x01,
  VU_OUT_OF_BAND_MSG_FLAG = 0x02,
  VU_RELIABLE_MSG_FLAG = 0x08,
  VU_LOOPBACK_MSG_FLAG = 0x10,
  VU_REMOTE_MSG_FLAG = 0x20,
  VU_SEND_FAILED_MSG_FLAG = 0x40,
  VU_PROCESSED_MSG_FLAG = 0x80,
};

// The largest body the two-byte length field can express.
inline constexpr int kVuMaxMessageBody = 0x7FFF;

class VuMessage {
 public:
  virtual ~VuMessage();
  VuMessage(const VuMessage&) = delete;
  VuMessage& operator=(const VuMessage&) = delete;

  uint8_t Type() const { return type_; }
  uint8_t Flags() const { return flags_; }
  VU_ID Sender() const { return senderId_; }
  VU_ID Destination() const { return targetId_; }
  VU_ID EntityId() const { return entityId_; }
  VuTargetEntity* Target() const { return target_; }
  VU_TIME PostTime() const { return postTime_; }
  void SetPostTime(VU_TIME time) { postTime_ = time; }
  VuEntity* Entity() const { return entity_; }
  int RefCount() const { return refCount_.load(std::memory_order_relaxed); }
  // From the local session (the sender's creator half is the local session's).
  bool IsLocal() const;
  bool IsRemote() const { return (flags_ & VU_REMOTE_MSG_FLAG) != 0; }
  bool IsReliable() const { return (flags_ & VU_RELIABLE_MSG_FLAG) != 0; }
  bool IsLoopback() const { return (flags_ & VU_LOOPBACK_MSG_FLAG) != 0; }
  bool IsNormalPriority() const { return (flags_ & VU_NORMAL_PRIORITY_MSG_FLAG) != 0; }

  // The message deletes itself when its count drops from 1 to 0.
  int Ref();
  int Unref();
  // References the new entity before releasing the old one; null clears.
  void SetEntity(VuEntity* entity);

  // Used between construction and PostVuMessage.
  void RequestReliableTransmit() { flags_ |= VU_RELIABLE_MSG_FLAG; }
  void RequestLoopback() { flags_ |= VU_LOOPBACK_MSG_FLAG; }
  void RequestOutOfBandTransmit() { flags_ |= VU_OUT_OF_BAND_MSG_FLAG; }
  void RequestLowPriorityTransmit() { flags_ &= static_cast<uint8_t>(~VU_NORMAL_PRIORITY_MSG_FLAG); }
  void ClearTransmitFlags() { flags_ &= static_cast<uint8_t>(~0x0Fu); }

  // Decodes a received body of exactly `length` bytes; returns length, or 0 when the body is
  // short, long or malformed (nothing is changed and a line goes to the log, category vu). The
  // reference count is 0 and no entity is attached afterwards.
  int Read(const VU_BYTE* body, int length);
  // Writes the body; the bytes written, 0 when the room is too small.
  int Write(platform::ByteWriter& out);
  // Sends towards the target: -1 without a target or for the local session; else the target's
  // answer (bytes written, 0 when a reliable message must wait, or a negative error). A result
  // below 1 sets the send-failed flag.
  int Send();
  // Processes a message taken from a queue: the Process result; 0 for a message of the local
  // session without loopback; -1 without a database.
  int Dispatch(bool flush);

  // The encoded body's length in bytes.
  virtual int Size() const;
  // Whether the type may go over the wire.
  virtual bool DoSend() { return true; }
  virtual int Activate(VuEntity* entity);
  // The type's work. `flush` is set when the message is processed outside the ordinary dispatch
  // from a queue: at posting when no queue took it, and while a queue is flushed.
  virtual int Process(bool flush) = 0;
  // The body: the base writes and reads the common head. Both return the bytes handled, 0 on
  // failure.
  virtual int Encode(platform::ByteWriter& out);
  virtual int Decode(platform::ByteReader& in, int length);

  // The common head of every body but the session event's:
  //
  // Offset  Size  Field
  //      0     4  entity id creator
  //      4     4  entity id number
  template <class Io>
  void Fields(Io& io) {
    RecordIdField(io, entityId_);
  }

 protected:
  // Sending: from the local session to the target (none: the global group, else the local
  // session), loopback when the target is the local session or asked for.
  VuMessage(uint8_t type, VU_ID entityId, VuTargetEntity* target, bool loopback);
  // Receiving: from another machine.
  VuMessage(uint8_t type, VU_ID senderId, VU_ID targetId);

  // Called by Read once the whole body has decoded and checked: a type whose decoding acts
  // (the timing message) acts here, so that a rejected body changes nothing.
  virtual void Decoded() {}
  // Whether posting and dispatching attach the entity found by the entity id (the lobby
  // handshake keeps the local session unattached for some of its steps).
  virtual bool TakesEntity(const VuEntity*) const { return true; }
  friend int PostVuMessage(VuMessage* message);

  std::atomic<int> refCount_{0};
  uint8_t type_;
  uint8_t flags_;
  VU_ID senderId_;
  VU_ID targetId_;
  VU_ID entityId_;
  VuTargetEntity* target_ = nullptr;
  VU_TIME postTime_ = 0;
  VuEntity* entity_ = nullptr;
};

// The bytes a record's field list wrote or read; 0 when it failed.
template <class Record>
int VuWriteFields(Record& record, platform::ByteWriter& out) {
  const size_t room = out.Left();
  return platform::EncodeFields(record, out) ? static_cast<int>(room - out.Left()) : 0;
}

template <class Record>
int VuReadFields(Record& record, platform::ByteReader& in) {
  const size_t left = in.Left();
  return platform::DecodeFields(record, in) ? static_cast<int>(left - in.Left()) : 0;
}

// A message type whose body is its field list: Derived names its fields in a public
//   template <class Io> void Fields(Io& io)
// (its base's first) and gets Size, Encode and Decode from it. The base's constructors are
// reachable as VuFieldsMessage(...).
template <class Derived, class Base>
class VuFieldsMessage : public Base {
 public:
  int Size() const override { return static_cast<int>(platform::FieldsSize(static_cast<const Derived&>(*this))); }
  int Encode(platform::ByteWriter& out) override { return VuWriteFields(static_cast<Derived&>(*this), out); }
  int Decode(platform::ByteReader& in, int) override { return VuReadFields(static_cast<Derived&>(*this), in); }

 protected:
  using Base::Base;
};

// Delivers a message to the local queues and sends it to its target (VuPostMessage.cpp).
// Returns 1 when it had no remote leg, else the immediate send's result, or 0 when it waits in a
// pending-send queue or was suppressed. A message that nobody else references is deleted before
// it returns.
int PostVuMessage(VuMessage* message);

#pragma once
// VuMessage: the base of everything the library and the game exchange between threads and
// machines (library types 0 to 21, game types from 22). A message is built by its sender and
// handed once to PostVuMessage; it lives while it is referenced.
//
// So far this holds the fields and the reference counting the entities and collections use;
// posting, the queues and the wire form come with the message layer.
#include <atomic>
#include <cstdint>

#include "vu/VU_ID.h"
#include "vu/VuByteCursor.h"
#include "vu/VuTime.h"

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
  VU_ENTITY_COLLISION_EVENT = 17,
  VU_GROUND_COLLISION_EVENT = 18,
  VU_SHUTDOWN_EVENT = 19,
  VU_TIMING_MESSAGE = 20,
  VU_DOUBLE_POSITION_UPDATE_EVENT = 21,
  VU_LAST_EVENT = 22,  // the game's types start here
};

enum VuMessageFlag : uint8_t {
  VU_NORMAL_PRIORITY_MSG_FLAG = 0x01,
  VU_OUT_OF_BAND_MSG_FLAG = 0x02,
  VU_RELIABLE_MSG_FLAG = 0x08,
  VU_LOOPBACK_MSG_FLAG = 0x10,
  VU_REMOTE_MSG_FLAG = 0x20,
  VU_SEND_FAILED_MSG_FLAG = 0x40,
  VU_PROCESSED_MSG_FLAG = 0x80,
};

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
  VuEntity* Entity() const { return entity_; }
  // From the local session.
  bool IsLocal() const;

  // The message deletes itself when its count drops from 1 to 0.
  int Ref();
  int Unref();
  // References the new entity before releasing the old one; null clears.
  void SetEntity(VuEntity* entity);

  void RequestReliableTransmit() { flags_ |= VU_RELIABLE_MSG_FLAG; }
  void RequestLoopback() { flags_ |= VU_LOOPBACK_MSG_FLAG; }
  void RequestOutOfBandTransmit() { flags_ |= VU_OUT_OF_BAND_MSG_FLAG; }
  void RequestLowPriorityTransmit() { flags_ &= static_cast<uint8_t>(~VU_NORMAL_PRIORITY_MSG_FLAG); }
  void ClearTransmitFlags() { flags_ &= static_cast<uint8_t>(~0x0Fu); }

  virtual int Size() const { return 8; }
  virtual bool DoSend() { return true; }
  virtual int Activate(VuEntity* entity);
  virtual int Process(bool flush) = 0;
  // The common head: the entity id, creator first.
  virtual int Encode(platform::ByteWriter& out);
  virtual int Decode(platform::ByteReader& in, int length);

 protected:
  // Sending: from the local session to the target (none: the global group, else the local
  // session), loopback when the target is the local session or asked for.
  VuMessage(uint8_t type, VU_ID entityId, VuTargetEntity* target, bool loopback);
  // Receiving: from another machine.
  VuMessage(uint8_t type, VU_ID senderId, VU_ID targetId);

  std::atomic<uint8_t> refCount_{0};
  uint8_t type_;
  uint8_t flags_;
  VU_ID senderId_;
  VU_ID targetId_;
  VU_ID entityId_;
  VuTargetEntity* target_ = nullptr;
  VU_TIME postTime_ = 0;
  VuEntity* entity_ = nullptr;
};

// Delivers a message to the local queues and sends it to its target; a message that nobody else
// references is deleted before it returns.
int PostVuMessage(VuMessage* message);

#pragma once
// VuTargetEntity: an entity to which messages can be addressed, a session (VuSessionEntity.h)
// or a group of sessions (VuGroupEntity.h). Besides its entity fields it carries the three send
// contexts through which messages reach it (best effort, position updates, reliable), a dirty
// mark that makes the main-thread update send the local session's full update early, the relay
// address of a session known through another machine, and a bandwidth record of its own.
//
// SendMessage is the hand-over to the send path: posting's remote leg calls it; the send
// contexts, batching and flushing fill it in.
#include <cstdint>

#include "comms/BandwidthControl.h"
#include "vu/VuEntity.h"

class VuMessage;
struct ComHandle;

// A send context's state as the library reads it: its channel, its status (2 active, 3 dead,
// 0 detached) and its kind. The send path adds the batches.
struct VuCommsContext {
  ComHandle* channel = nullptr;
  int status = 0;
  bool reliable = false;
  bool position = false;
};

enum VuCommsStatus : int { VU_CONTEXT_DETACHED = 0, VU_CONTEXT_ACTIVE = 2, VU_CONTEXT_DEAD = 3 };

class VuTargetEntity : public VuEntity {
 public:
  explicit VuTargetEntity(uint16_t typeId);
  // Reads the 14-byte target header; the relay address starts as the id's creator half.
  explicit VuTargetEntity(platform::ByteReader& record);
  // Invalidates what the pending-send queues still hold for this target.
  ~VuTargetEntity() override;

  bool IsTarget() const override { return true; }
  int SaveSize() const override { return kTargetHeaderSize; }
  int Save(platform::ByteWriter& out) const override;
  int Save(FILE* file) const override;

  // Whether the id is this target or reaches it.
  virtual bool HasTarget(VU_ID id) = 0;
  // Whether a packet addressed to the id is meant for this target.
  virtual bool InTarget(VU_ID id) = 0;
  // Where a message goes when this target has no channel of its own.
  virtual VuTargetEntity* ForwardingTarget() = 0;

  // Sends one message towards this target (posting's remote leg): the bytes written (above 0),
  // 0 when the channel cannot take a reliable message now, or a negative error.
  virtual int SendMessage(VuMessage* message);

  VuCommsContext& BestEffortContext() { return bestEffort_; }
  VuCommsContext& PositionContext() { return position_; }
  VuCommsContext& ReliableContext() { return reliable_; }
  // Closes both channels and detaches the three contexts.
  void CloseComms();

  void SetDirty() { dirty_ = 1; }
  void ClearDirty() { dirty_ = 0; }
  bool IsDirty() const { return dirty_ != 0; }

  // For a session that arrived through another machine: that machine's address; 0 otherwise.
  uint32_t RelayAddress() const { return relayAddress_; }
  void SetRelayAddress(uint32_t address) { relayAddress_ = address; }

  BandwidthControl& Bandwidth() const { return bandwidth_; }

 protected:
  VuCommsContext bestEffort_;
  VuCommsContext position_;
  VuCommsContext reliable_;
  int32_t dirty_ = 0;
  uint32_t relayAddress_ = 0;
  // Writing a record counts against it.
  mutable BandwidthControl bandwidth_;
};

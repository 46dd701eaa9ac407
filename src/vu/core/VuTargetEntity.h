#pragma once
// VuTargetEntity: an entity to which messages can be addressed, a session (VuSessionEntity.h)
// or a group of sessions (VuGroupEntity.h). Besides its entity fields it carries the three send
// contexts through which messages reach it (best effort, position updates, reliable), a dirty
// mark that makes the main-thread update send the local session's full update early, the relay
// address of a session known through another machine, and a bandwidth record of its own.
//
// Sending: posting's remote leg calls SendMessage, which picks the context (reliable flag: the
// reliable one; position updates: the position one; else best effort), follows ForwardingTarget
// while the chosen context has no channel, and appends the message to a batch (VuCommsContext.h)
// or, for a send-now message, sends a packet of its own. The main-thread update flushes the
// batches once per pass (FlushOutboundMessageBuffer) and reads every channel (GetMessages), which
// splits each packet into its messages, checks every length and posts what it rebuilds. A send
// is one buffer copy; a flush one channel call per batch. Batches, flushes and set-up run under
// the library lock.
#include <atomic>
#include <cstdint>

#include "comms/BandwidthControl.h"
#include "vu/core/VuCommsContext.h"
#include "vu/core/VuEntity.h"

class VuMessage;
struct ComHandle;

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
  // 0 when nothing was sent or the channel cannot take a reliable message now, or a negative
  // VuSendResult.
  virtual int SendMessage(VuMessage* message);

  // The best-effort and position contexts take the channel (VuCommsContext::Setup); the
  // reliable context likewise. A null channel detaches.
  void SetCommsHandle(ComHandle* channel, int maximumMessage = 0, int batchLimit = 0);
  void SetReliableCommsHandle(ComHandle* channel, int maximumMessage = 0, int batchLimit = 0);
  // The status of the best-effort context (which stands for the position context too) and of
  // the reliable one.
  void SetCommsStatus(int status) { bestEffort_.status = status; }
  void SetReliableCommsStatus(int status) { reliable_.status = status; }
  // Sends the pending normal-priority and position batches; the last send result, -1 when no
  // context was active.
  int FlushOutboundMessageBuffer();
  // Reads and posts every waiting packet of the reliable and best-effort channels and checks the
  // reliable link: the messages posted, or -1, -2 or -5 when the reliable channel failed (the
  // three contexts are then dead).
  int GetMessages();
  // Offers an empty send to a reliable channel; a reset one makes the local session announce
  // itself again. The channel's positive result, else 0.
  int CheckReliableChannel();

  VuCommsContext& BestEffortContext() { return bestEffort_; }
  VuCommsContext& PositionContext() { return position_; }
  VuCommsContext& ReliableContext() { return reliable_; }
  // Closes both channels and detaches the three contexts.
  void CloseComms();
  // Releases the contexts' buffers without closing the channels.
  void DetachComms();

  void SetDirty() { dirty_ = 1; }
  void ClearDirty() { dirty_ = 0; }
  bool IsDirty() const { return dirty_ != 0; }

  // For a session that arrived through another machine: that machine's address; 0 otherwise.
  uint32_t RelayAddress() const { return relayAddress_; }
  void SetRelayAddress(uint32_t address) { relayAddress_ = address; }

  BandwidthControl& Bandwidth() const { return bandwidth_; }

 protected:
  // The context the message leaves through, and its traffic class.
  VuCommsContext& ContextFor(const VuMessage* message);
  int SendNow(VuCommsContext& context, VuMessage* message);
  int AppendToBatch(VuCommsContext& context, VuBatch& batch, VuMessage* message);
  int FlushBatch(VuCommsContext& context, VuBatch& batch);
  void MarkCommsDead();

  VuCommsContext bestEffort_;
  VuCommsContext position_;
  VuCommsContext reliable_;
  // Marked by setters on any thread, checked and cleared by the main thread's pass.
  std::atomic<int32_t> dirty_{0};
  uint32_t relayAddress_ = 0;
  // Writing a record counts against it.
  mutable BandwidthControl bandwidth_;
};

// Posts a full update of the local session to every other session of the global group.
void VuPostLocalSessionToAllSessions(bool reliable);

// A target's way out: context set-up, the choice of context, batching and flushing.
#include <algorithm>

#include "app/log/LogFile.h"
#include "comms/ComAPI.h"
#include "platform/Time.h"
#include "vu/base/VuLock.h"
#include "vu/core/VuLibraryState.h"
#include "vu/core/VuMessage.h"
#include "vu/core/VuMessageWire.h"
#include "vu/core/VuSessionEntity.h"
#include "vu/core/VuTargetEntity.h"

namespace {

// session -> game -> global group is the longest forwarding chain; a longer one is a cycle.
constexpr int kMaxForwardingHops = 4;

bool IsPositionType(uint8_t type) { return type == VU_POSITION_UPDATE_EVENT || type == VU_DOUBLE_POSITION_UPDATE_EVENT; }

bool IsTimingType(uint8_t type) { return type == VU_GAME_TIME_SYNC_MESSAGE || type == VU_GAME_SESSION_LATENCY_MESSAGE; }

int BandwidthCredit() {
  ComAPILockGuard lock;
  return ComAPIBandwidth().Credit();
}

bool BandwidthGrants(int bytes, int trafficClass) {
  ComAPILockGuard lock;
  return ComAPIBandwidth().Request(bytes, trafficClass, platform::GetTickCount());
}

// Whether a datagram of `bytes` would go now to every member of the group `channel`. Each datagram
// member counts its refusal as a packet sent, so a group's best-effort batch asks first, or it
// would be emptied unsent.
bool GroupBandwidthAllows(ComHandle* channel, int bytes, int trafficClass) {
  ComAPILockGuard lock;
  const int members = static_cast<int>(ComAPIQuery(channel, CAPI_QUERY_SENDING_MEMBERS));
  const int datagram = bytes + static_cast<int>(kComPacketHeader);
  return ComAPIBandwidth().Allows(datagram, members, trafficClass, platform::GetTickCount());
}

// Whether a packet of `size` bytes fits the channel's send buffer.
bool FitsChannel(ComHandle* channel, size_t size) {
  return size <= static_cast<size_t>(ComAPIQuery(channel, CAPI_QUERY_MAX_MESSAGE));
}

void CountSent(int offered, int result) {
  vuTraffic.bytesOffered += static_cast<uint32_t>(offered);
  if (result > 0) vuTraffic.bytesSent += static_cast<uint32_t>(result);
}

}  // namespace

void VuTargetEntity::SetCommsHandle(ComHandle* channel, int maximumMessage, int batchLimit) {
  VuScopedLock lock;
  // Both contexts take the same channel but keep batches of their own, so batched position updates
  // do not share a packet with other best-effort messages.
  bestEffort_.Setup(channel, maximumMessage, batchLimit);
  position_.Setup(channel, maximumMessage, batchLimit);
}

void VuTargetEntity::SetReliableCommsHandle(ComHandle* channel, int maximumMessage, int batchLimit) {
  VuScopedLock lock;
  reliable_.Setup(channel, maximumMessage, batchLimit);
}

void VuTargetEntity::DetachComms() {
  VuScopedLock lock;
  for (VuCommsContext* context : {&bestEffort_, &position_, &reliable_}) {
    context->Detach();
    context->status = VU_CONTEXT_DETACHED;
  }
}

VuCommsContext& VuTargetEntity::ContextFor(const VuMessage* message) {
  // Tested first, so a reliable position update leaves through the reliable context and not the
  // position one.
  if (message->IsReliable()) return reliable_;
  if (IsPositionType(message->Type())) return position_;
  return bestEffort_;
}

int VuTargetEntity::SendMessage(VuMessage* message) {
  if (message == nullptr) return 0;
  VuTargetEntity* target = this;
  // Each hop chooses the context again, since the channel that counts is the next target's own.
  // Four hops are allowed: when hop is 4 and there is still no channel, 0 is returned, which ends
  // a forwarding cycle. A null target, or one that forwards to itself, ends the search sooner.
  for (int hop = 0; target->ContextFor(message).channel == nullptr; ++hop) {
    VuTargetEntity* next = target->ForwardingTarget();
    if (next == nullptr || next == target || hop == kMaxForwardingHops) return 0;
    target = next;
  }
  VuCommsContext& context = target->ContextFor(message);
  target->bandwidth_.Update(platform::GetTickCount());

  const uint8_t type = message->Type();
  int result;
  // Out-of-band messages skip the batches in every case. The two timing types do so only while
  // there is bandwidth credit; otherwise they are batched by priority like the rest.
  if ((message->Flags() & VU_OUT_OF_BAND_MSG_FLAG) != 0 || (IsTimingType(type) && BandwidthCredit() != 0)) {
    result = target->SendNow(context, message);
  } else if (IsPositionType(type)) {
    result = target->AppendToBatch(context, context.positionBatch, message);
  } else if (message->IsNormalPriority()) {
    result = target->AppendToBatch(context, context.normal, message);
  } else {
    result = target->AppendToBatch(context, context.low, message);
  }
  // A reliable message that cannot go now waits in a pending-send queue (a 0 result); a normal
  // batch that could not be emptied is such a case too, or the message would be lost.
  if (message->IsReliable() && (result == VU_SEND_RETRY_LATER || result == VU_SEND_CHANNEL_ERROR ||
                                result == VU_SEND_NORMAL_BATCH_FULL)) {
    return 0;
  }
  return result;
}

int VuTargetEntity::SendNow(VuCommsContext& context, VuMessage* message) {
  const int size = message->Size();
  if (size < 1) return 0;
  {
    ComAPILockGuard lock;
    // The answer is not used, so a refusal does not stop a send-now message at this point.
    ComAPIBandwidth().Request(size, context.TrafficClass(), platform::GetTickCount());
  }
  // The send buffer belongs to the channel and FlushBatch fills it too, so the lock is held from
  // before the buffer is fetched until ComAPISend has returned.
  VuScopedLock lock;
  const size_t need = static_cast<size_t>(size) + kVuPacketOverhead;
  uint8_t* buffer = ComAPISendBuffer(context.channel);
  if (buffer == nullptr || static_cast<int>(need) > context.maxMessageSize || !FitsChannel(context.channel, need)) {
    return VU_SEND_TOO_LONG;
  }
  VuWriteDestinationId(buffer, need, message->Destination());
  const int encoded = VuEncodeMessage(message, buffer + kVuDestinationIdSize, need - kVuDestinationIdSize);
  if (encoded == 0) return 0;
  const int length = kVuDestinationIdSize + encoded;
  const int result = ComAPISend(context.channel, length, 0);
  CountSent(length, result);
  return result;
}

int VuTargetEntity::AppendToBatch(VuCommsContext& context, VuBatch& batch, VuMessage* message) {
  VuScopedLock lock;
  const int size = message->Size();
  const int need = size + kVuPacketOverhead;
  if (size < 0 || need > context.maxMessageSize) return VU_SEND_TOO_LONG;
  const VU_ID destination = message->Destination();
  for (;;) {
    // An empty batch takes the message without a look at batchLimit, so a message above that limit
    // but within maxMessageSize can still start a packet.
    if (batch.Empty()) break;
    // With a limit of 500, 480 bytes used and a need of 30, the sum of 510 is over the limit and
    // the batch is flushed first.
    const bool full = batch.used + static_cast<size_t>(need) > static_cast<size_t>(context.batchLimit);
    // A packet holds one destination id, and the receiver gives all its messages the same sender,
    // so a change of either needs a new packet.
    const bool elsewhere = message->Sender().creator != batch.sender.creator || destination != batch.destination;
    if (!full && !elsewhere) break;
    const int flushed = FlushBatch(context, batch);
    // After a flush that sent the batch, the loop runs again and leaves through the empty test.
    // After any other outcome the new message is not added, and the code returned tells the caller
    // which kind of batch was in the way.
    if (flushed > 0 && batch.Empty()) continue;
    return &batch == &context.normal ? VU_SEND_NORMAL_BATCH_FULL : VU_SEND_RETRY_LATER;
  }
  // Taken before the destination id is written, so undoing a failed encode in an empty batch
  // removes the id as well and the batch counts as empty again.
  const size_t start = batch.used;
  if (batch.Empty()) batch.used += VuWriteDestinationId(batch.buffer.data(), batch.buffer.size(), destination);
  const int encoded = VuEncodeMessage(message, batch.buffer.data() + batch.used, batch.buffer.size() - batch.used);
  if (encoded == 0) {
    // Nothing of a message that does not encode stays in the packet.
    batch.used = start;
    return 0;
  }
  batch.used += static_cast<size_t>(encoded);
  batch.sender = message->Sender();
  batch.destination = destination;
  return encoded;
}

int VuTargetEntity::FlushBatch(VuCommsContext& context, VuBatch& batch) {
  VuScopedLock lock;
  if (batch.Empty() || context.channel == nullptr) return 0;
  const int trafficClass = context.TrafficClass();
  const int size = static_cast<int>(batch.used);
  // The local session goes without asking, and any other session must be granted the bytes. A
  // reliable group context is not asked either, while a best-effort one needs room for all its
  // members at once. A refusal returns 0 and keeps the batch for a later flush.
  const bool mayGo = IsSession() ? this == vuLocalSessionEntity || BandwidthGrants(size, trafficClass)
                                 : context.reliable || GroupBandwidthAllows(context.channel, size, trafficClass);
  if (!mayGo) return 0;
  uint8_t* buffer = ComAPISendBuffer(context.channel);
  if (buffer == nullptr || !FitsChannel(context.channel, batch.used)) {
    LogPrint(LogCat::mp, LogLevel::warn, "A packet of %d bytes does not fit its channel: dropped", size);
    batch.Clear();
    return VU_SEND_TOO_LONG;
  }
  std::copy(batch.buffer.begin(), batch.buffer.begin() + static_cast<std::ptrdiff_t>(batch.used), buffer);
  const int result = ComAPISendLimited(context.channel, size, &batch == &context.positionBatch ? 1 : 0);
  CountSent(size, result);
  // Only a retry result keeps the bytes for the next flush. Any other result, an error included,
  // empties the batch, or the same packet would be offered again at each flush.
  if (result != VU_SEND_RETRY_LATER) batch.Clear();
  return result;
}

namespace {

int Counted(int result) {
  if (result > 0) vuTraffic.bytesFlushed += static_cast<uint32_t>(result);
  return result;
}

}  // namespace

// Every batch that left is counted, not only the last one.
int VuTargetEntity::FlushOutboundMessageBuffer() {
  VuScopedLock lock;
  int result = -1;
  // The reliable batch goes first. When its channel asks for a retry, the other two batches wait
  // for the next call.
  if (reliable_.Active() && reliable_.channel != nullptr) {
    result = Counted(FlushBatch(reliable_, reliable_.normal));
    if (result == VU_SEND_RETRY_LATER) return result;
  }
  // The status tested is that of bestEffort_, because SetCommsStatus does not set one on
  // position_.
  if (bestEffort_.Active() && position_.channel != nullptr) {
    result = Counted(FlushBatch(position_, position_.positionBatch));
  }
  // A retry on the position batch also holds back the normal batch, since SetCommsHandle gives
  // both contexts the same channel.
  if (result != VU_SEND_RETRY_LATER && bestEffort_.Active() && bestEffort_.channel != nullptr) {
    result = Counted(FlushBatch(bestEffort_, bestEffort_.normal));
  }
  return result;
}

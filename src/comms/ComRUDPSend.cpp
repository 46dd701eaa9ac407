// The reliable-UDP channel's way out: queueing a message as fragments, the resend pass that
// transmits one due fragment per call, and the transmission of every packet.
#include <algorithm>
#include <cstring>

#include "app/ConfigVars.h"
#include "app/log/LogFile.h"
#include "comms/BandwidthControl.h"
#include "comms/ComAPI.h"
#include "comms/ComCompress.h"
#include "comms/ComLayer.h"
#include "comms/ComRUDP.h"
#include "comms/ComRUDPPacket.h"
#include "comms/ComStats.h"
#include "platform/net/Socket.h"

namespace {

constexpr uint8_t kRelayFromReliable = 0x80;
// The retry count is also the number of the waiting list a fragment goes to, so this ceiling keeps
// a stream at 256 lists or fewer.
constexpr uint8_t kMaxRetries = 255;

ComRUDP* AsRudp(ComHandle* handle) { return static_cast<ComRUDP*>(handle); }

// Cuts the message that lies in channel.sendData into fragments at the back of the stream's queue;
// nothing is transmitted here. The length must be at least 1. Sequences run on without gaps within
// a stream, which is what lets Queued find a fragment by subtraction.
void Queue(ComRUDP& channel, int length, uint8_t streamId) {
  const int unit = channel.PayloadUnit();
  // Rounds up: with a unit of 500, a length of 1000 gives 999 / 500 + 1 = 2 fragments and 1001
  // gives 3.
  const int count = (length - 1) / unit + 1;
  // Message number 0 marks a message that fits in one fragment, so the counter steps over 0 when
  // it wraps. Single fragments use up no number.
  if (count > 1 && ++channel.messageNumber == 0) channel.messageNumber = 1;
  ComRUDPStream& stream = channel.streams[streamId];
  for (int index = 0; index < count; ++index) {
    ComRUDPFragment fragment;
    fragment.stream = streamId;
    fragment.sequence = ++stream.nextSequence;
    fragment.messageNumber = count > 1 ? channel.messageNumber : 0;
    fragment.index = static_cast<uint8_t>(index);
    fragment.count = static_cast<uint8_t>(count);
    // The last fragment takes what is left: 1200 bytes with a unit of 500 become 500, 500 and 200.
    fragment.size = static_cast<uint16_t>(std::min(unit, length - index * unit));
    const uint8_t* slice = channel.sendData + static_cast<ptrdiff_t>(index) * unit;
    // The fragment keeps its own copy of the bytes for resends, so sendData can be filled with the
    // next message at once.
    fragment.data.assign(slice, slice + fragment.size);
    stream.sendQueue.push_back(std::move(fragment));
  }
  channel.everQueued = true;
}

// The queued fragment with the sequence, or null when it has been acknowledged and freed.
ComRUDPFragment* Queued(ComRUDPStream& stream, uint16_t sequence) {
  if (stream.sendQueue.empty()) return nullptr;
  // The 16-bit difference to the front's sequence is the position, also across the wrap: front
  // 65534 and sequence 1 give 3. A sequence already freed, say 8 with 10 in front, gives 65534 and
  // fails the size check.
  const size_t at = static_cast<uint16_t>(sequence - stream.sendQueue.front().sequence);
  if (at >= stream.sendQueue.size() || stream.sendQueue[at].sequence != sequence) return nullptr;
  return &stream.sendQueue[at];
}

// A fragment due for a resend: sent `resend` x (resends + 1) ms ago or more; the one of them that
// has waited longest past its time. Null when none is due; *level says which list holds it.
ComRUDPFragment* DueResend(ComRUDPStream& stream, uint32_t resend, uint32_t now, size_t* level) {
  ComRUDPFragment* due = nullptr;
  uint32_t longestOver = 0;
  for (size_t l = 0; l < stream.waiting.size(); ++l) {
    std::deque<uint16_t>& list = stream.waiting[l];
    // Sequences whose fragments are gone are dropped here, when they reach the front, and not at
    // the time of the acknowledgement. The fragment found stays in its list; SendDue removes it
    // after a successful transmission.
    ComRUDPFragment* head = nullptr;
    while (!list.empty() && (head = Queued(stream, list.front())) == nullptr) list.pop_front();
    if (head == nullptr) continue;
    // Each list has a longer wait than the one before: with a resend of 100 ms, list 0 waits 100
    // ms and list 2 waits 300 ms. Looking at the head is enough, as fragments are appended when
    // sent and the head is the oldest.
    const uint32_t wait = resend * static_cast<uint32_t>(l + 1);
    const uint32_t waited = now - head->sentTime;
    // A head exactly at its wait is not yet due. With a resend of 100, a list 0 head sent 150 ms
    // ago is 50 over and a list 1 head sent 280 ms ago is 80 over, so the second is chosen.
    if (waited > wait && (due == nullptr || waited - wait > longestOver)) {
      due = head;
      longestOver = waited - wait;
      *level = l;
    }
  }
  return due;
}

void Waiting(ComRUDPStream& stream, size_t level, uint16_t sequence) {
  if (stream.waiting.size() <= level) stream.waiting.resize(level + 1);
  stream.waiting[level].push_back(sequence);
}

// Transmits the stream's due resend, else its first fragment never sent: the transmission's
// result, or 0 when nothing is due. A resend counts against the fragment when `countResend`.
int SendDue(ComRUDP& channel, ComRUDPStream& stream, uint32_t resend, bool countResend, int messageClass,
            uint32_t now) {
  size_t level = 0;
  if (ComRUDPFragment* fragment = DueResend(stream, resend, now, &level)) {
    const int result = ComRUDPTransmit(channel, fragment, messageClass, now);
    // A failed transmission leaves the lists and firstUnsent as they were, so the same fragment
    // comes up again on a later pass.
    if (result <= 0) return result;
    stream.waiting[level].pop_front();
    if (countResend && fragment->retries < kMaxRetries) ++fragment->retries;
    // The fragment joins the back of the list for its new count, so a counted resend lengthens the
    // next wait. An uncounted one returns to the same list.
    Waiting(stream, fragment->retries, fragment->sequence);
    return result;
  }
  // firstUnsent is an index into sendQueue: the fragments before it have been transmitted at least
  // once.
  if (stream.firstUnsent >= stream.sendQueue.size()) return 0;
  ComRUDPFragment& fragment = stream.sendQueue[stream.firstUnsent];
  const int result = ComRUDPTransmit(channel, &fragment, messageClass, now);
  if (result <= 0) return result;
  // Set once, at the first transmission, while sentTime is renewed by ComRUDPTransmit on every
  // one.
  fragment.firstSentTime = now;
  ++stream.firstUnsent;
  Waiting(stream, fragment.retries, fragment.sequence);
  return result;
}

// True when the stream has a fragment to send now.
bool HasDue(ComRUDPStream& stream, uint32_t resend, uint32_t now) {
  size_t level = 0;
  return DueResend(stream, resend, now, &level) != nullptr || stream.firstUnsent < stream.sendQueue.size();
}

// Sends at most one fragment. The ordinary stream gets its turn only when the urgent one has
// nothing due; a failed urgent transmission is returned as it is, without trying the ordinary
// stream instead.
int ResendPass(ComRUDP& channel, int messageClass) {
  if (channel.state != kRUDPConnected) {
    ++channel.packetsSent;
    return 0;
  }
  const uint32_t now = ComTickCount();
  ComRUDPStream& urgent = channel.streams[kRUDPUrgentStream];
  if (HasDue(urgent, kComRUDPUrgentResend, now)) {
    // With the low bit of g_nNewMPChanges clear, urgent resends are not counted, so their wait
    // stays the same instead of growing.
    return SendDue(channel, urgent, kComRUDPUrgentResend, (g_nNewMPChanges & 1) != 0, messageClass, now);
  }
  return SendDue(channel, channel.streams[kRUDPOrdinaryStream], kComRUDPOrdinaryResend, true, messageClass, now);
}

// The control packet of the state, or nothing when one went out too recently. A request is the
// plain form, which every peer takes; an accept tells this channel's link number; a confirm and a
// close carry the link tail once the peer has told its own.
bool BuildControl(ComRUDP& channel, ComRUDPPacket* packet, uint32_t now) {
  uint32_t& lastOrdinary = channel.streams[kRUDPOrdinaryStream].lastSend;
  switch (channel.state) {
    case kRUDPAsking:
    case kRUDPAsked:
      if (now - lastOrdinary <= kComRUDPControlRepeat) return false;
      // The ordinary stream's lastSend doubles as the timer for control packets. It is set here
      // because ComRUDPTransmit updates it only when given a fragment.
      lastOrdinary = now;
      *packet = ComRUDPPacket::Control(channel.state == kRUDPAsking ? kRUDPRequest : kRUDPAccept);
      break;
    case kRUDPAccepted:
      lastOrdinary = now;
      *packet = ComRUDPPacket::Control(kRUDPConfirm);
      break;
    case kRUDPKeepingAlive:
      *packet = ComRUDPPacket::Control(kRUDPKeepAlive);
      packet->tick = now;
      // Returns before the link fields are filled, so a keep-alive carries the tick and no link
      // tail.
      return true;
    case kRUDPClosed: *packet = ComRUDPPacket::Control(kRUDPClose); break;
    case kRUDPClosedUnused: *packet = ComRUDPPacket::Control(kRUDPCloseUnused); break;
    default: return false;
  }
  const uint8_t type = packet->ControlType();
  packet->linked = type == kRUDPAccept || (type != kRUDPRequest && channel.peerLink != 0);
  if (packet->linked) {
    packet->link = channel.ownLink;
    packet->heardLink = channel.peerLink;
  }
  return true;
}

// A connected channel's packet: the acknowledgements that changed, and the fragment.
void BuildData(ComRUDP& channel, const ComRUDPFragment* fragment, ComRUDPPacket* packet) {
  // Both arrays are indexed by stream number, ordinary at 0 and urgent at 1, and must keep the
  // order of channel.streams.
  const uint8_t ackFlags[2] = {kRUDPOrdinaryAck, kRUDPUrgentAck};
  uint32_t* ackFields[2] = {&packet->ordinaryAck, &packet->urgentAck};
  for (int id = 0; id < 2; ++id) {
    ComRUDPStream& stream = channel.streams[id];
    if (stream.ackSent == static_cast<int32_t>(stream.ReceivedMark16())) continue;
    packet->flags |= ackFlags[id];
    *ackFields[id] = stream.ReceivedMark16();
    stream.ackDue = false;
    stream.ackSent = stream.ReceivedMark16();
  }
  // Without a fragment the packet carries acknowledgements alone; if none changed either, the
  // flags stay 0 and ComRUDPTransmit sends nothing.
  if (fragment == nullptr) return;
  packet->flags |= kRUDPData;
  packet->sequence = fragment->sequence;
  if (fragment->stream == kRUDPUrgentStream) packet->flags |= kRUDPUrgent;
  if (fragment->count > 1) {
    packet->flags |= kRUDPFragmented;
    packet->messageNumber = fragment->messageNumber;
    packet->fragmentIndex = fragment->index;
    packet->fragmentCount = fragment->count;
  }
  // Points into the fragment's own bytes, so the fragment must stay in place until the packet has
  // been encoded.
  packet->payload = fragment->data.data();
  packet->payloadSize = fragment->size;
}

}  // namespace

// A positive length queues the message already written to sendData, and the length returned means
// accepted, not transmitted. Length 0 runs a resend pass, which is what puts queued fragments on
// the wire.
int ComRUDPSend(ComHandle* handle, int length, int outOfBand, int messageClass) {
  if (handle == nullptr || length < 0) return 0;
  ComRUDP& channel = *AsRudp(handle);
  if (length > channel.bufferSize - 4) return kComTooLong;
  if (length == 0) return ResendPass(channel, messageClass);
  // Tested before the message is cut up, so one message can carry the queue past the limit. Resend
  // passes have already returned above and still drain a full queue.
  if (channel.QueuedFragments() > static_cast<size_t>(kComRUDPMaxQueued)) return kComRetryLater;
  Queue(channel, length, outOfBand != 0 ? kRUDPUrgentStream : kRUDPOrdinaryStream);
  ++channel.packetsSent;
  return length;
}

// Transmits the never-sent fragments of both streams in one go, urgent first; a failure ends that
// stream's turn only. Unlike SendDue, it enters nothing in the waiting lists.
void ComRUDPSendUnsent(ComRUDP& channel) {
  const uint32_t now = ComTickCount();
  for (const uint8_t id : {kRUDPUrgentStream, kRUDPOrdinaryStream}) {
    ComRUDPStream& stream = channel.streams[id];
    while (stream.firstUnsent < stream.sendQueue.size()) {
      ComRUDPFragment& fragment = stream.sendQueue[stream.firstUnsent];
      if (ComRUDPTransmit(channel, &fragment, 0, now) <= 0) break;
      fragment.firstSentTime = now;
      ++stream.firstUnsent;
    }
  }
}

int ComRUDPTransmit(ComRUDP& channel, ComRUDPFragment* fragment, int messageClass, uint32_t now) {
  const int trafficClass = messageClass <= 0 ? BandwidthControl::kReliable : BandwidthControl::kPosition;
  ComRUDPPacket packet;
  const bool control = channel.state != kRUDPConnected;
  if (control) {
    if (!BuildControl(channel, &packet, now)) return 0;
  } else {
    BuildData(channel, fragment, &packet);
    if (packet.flags == 0) return 0;
  }
  const int length =
      ComRUDPEncode(channel.tag.data(), packet, channel.packetData.data(), static_cast<int>(channel.packetData.size()));
  if (length < 0) return 0;

  const int compressed = ComCompressPacket(channel.packetData.data(), length, channel.packData.data());
  const bool ordinary = fragment == nullptr || fragment->stream == kRUDPOrdinaryStream;
  const bool granted = ComAPIBandwidth().Request(compressed + 2, trafficClass);
  const bool ackAndData = (packet.flags & (kRUDPOrdinaryAck | kRUDPUrgentAck)) != 0 && packet.HasData();
  if (!granted && ordinary && (packet.flags & 0x03) == 0 && ackAndData) return kComRetryLater;

  // Compression must save at least one byte after the two extra ones: for a length of 100, a
  // result of 97 is sent compressed as 99 bytes, while 98 goes out plain.
  const bool sendCompressed = compressed + 2 < length;
  const uint8_t* bytes = sendCompressed ? channel.packData.data() : channel.packetData.data();
  const int wireLength = sendCompressed ? compressed + 2 : length;
  if (ComTransmitDatagram(channel, bytes, wireLength, kRelayFromReliable) < 0) {
    if (platform::net::LastError() == platform::net::SocketError::kWouldBlock) {
      ++channel.sendWouldBlock;
      return kComRetryLater;
    }
    return 0;
  }
  channel.lastSendTime = now;
  channel.sentAny = true;
  // Times are recorded only after the socket took the datagram. DueResend measures a fragment's
  // wait from this sentTime.
  if (fragment != nullptr) {
    channel.streams[fragment->stream].lastSend = now;
    fragment->sentTime = now;
    fragment->sent = true;
  }
  ComAPIStats().CountSent(ordinary ? ComStats::kReliable : ComStats::kReliableUrgent, wireLength);
  ComAPIBandwidth().Consume(wireLength, trafficClass);
  if (control) {
    channel.sentControl = true;
    return kComRUDPConnecting;
  }
  return wireLength;
}

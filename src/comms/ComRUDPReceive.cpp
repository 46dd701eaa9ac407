// The reliable-UDP channel's way in: draining the shared socket, the handshake, taking fragments
// into their streams, delivering whole messages in order, and the acknowledgements.
#include <algorithm>
#include <array>
#include <cstring>

#include "app/log/LogFile.h"
#include "comms/ComAPI.h"
#include "comms/ComCompress.h"
#include "comms/ComHandleList.h"
#include "comms/ComLayer.h"
#include "comms/ComRUDP.h"
#include "comms/ComRUDPPacket.h"
#include "comms/ComStats.h"
#include "platform/net/Socket.h"

namespace {

using platform::net::SocketAddress;

// A flood cannot keep one receive call draining for ever.
constexpr int kDrainLimit = 1024;
constexpr uint32_t kLongAgo = 0x80000000u;

ComRUDP* AsRudp(ComHandle* handle) { return static_cast<ComRUDP*>(handle); }

// a is before b in 16-bit serial order.
bool Before(uint16_t a, uint16_t b) { return (static_cast<uint16_t>(a - b) & 0x8000u) != 0; }

// Makes the next control packet go out at once.
void ClearLastSends(ComRUDP& channel, uint32_t now) {
  for (ComRUDPStream& stream : channel.streams) stream.lastSend = now - kLongAgo;
}

// Counts a packet of the peer's address that the channel does not take (the log hears of such
// packets at most once a second, so a stream of them cannot fill it).
void Ignore(ComRUDP& channel, const char* why, int length) {
  ++channel.ignoredPackets;
  ComDropDatagram(channel.RudpOwner(), "ComRUDPRecv", why, channel.destination.address, length, ComTickCount());
}

bool Closed(const ComRUDP& channel) {
  return channel.state == kRUDPClosed || channel.state == kRUDPClosedUnused;
}

// A link set up with a peer that told its link number: only a packet with the link tail of both
// numbers restarts, confirms or closes it, so that a stranger cannot. A peer that speaks the plain
// form alone never tells a number, and its link follows the plain form.
bool Guarded(const ComRUDP& channel) {
  return channel.peerLink != 0 && channel.state != kRUDPAsking && !Closed(channel);
}

// The packet carries the link's own numbers: the peer's, and ours as heard by the peer (or none,
// when `heardMayBeNone`: an accept sent before the peer heard our number).
bool CarriesTheLink(const ComRUDP& channel, const ComRUDPPacket& packet, bool heardMayBeNone) {
  return packet.linked && packet.link == channel.peerLink &&
         (packet.heardLink == channel.ownLink || (heardMayBeNone && packet.heardLink == 0));
}

// Whether the packet may change the link's state: on a guarded link only with its numbers; on
// another in the plain form, or with a tail that names this channel as the one heard.
bool MayChange(const ComRUDP& channel, const ComRUDPPacket& packet, bool heardMayBeNone = false) {
  if (Guarded(channel)) return CarriesTheLink(channel, packet, heardMayBeNone);
  return !packet.linked || packet.heardLink == channel.ownLink || (heardMayBeNone && packet.heardLink == 0);
}

// The peer has not been heard for longer than a live one ever stays silent (it keeps the link
// alive every 2.5 s): it went away without its close arriving.
bool PeerGone(const ComRUDP& channel, uint32_t now) { return now - channel.lastReceiveTime > kComRUDPDeadPeer; }

// A request that opens a new link of the peer's: to a closed channel (but for the same link asking
// again), or to one whose peer is gone.
bool StartsANewLink(const ComRUDP& channel, const ComRUDPPacket& packet, uint32_t now) {
  if (channel.state == kRUDPAsking) return false;
  if (packet.linked && channel.peerLink != 0 && packet.link == channel.peerLink) return false;
  return Closed(channel) || PeerGone(channel, now);
}

// Takes the peer's link number from a tail that tells one; a channel that knew another starts
// the new link from the beginning.
void LearnLink(ComRUDP& channel, const ComRUDPPacket& packet) {
  if (!packet.linked || packet.link == 0 || packet.link == channel.peerLink) return;
  if (channel.peerLink != 0) ComRUDPResetStreams(channel);
  channel.peerLink = packet.link;
}

// A request: back through the handshake (state 1); a new link of the peer's starts both streams
// from the beginning (the peer counts from 0 again).
bool TakeRequest(ComRUDP& channel, const ComRUDPPacket& packet, uint32_t now) {
  const bool fresh = StartsANewLink(channel, packet, now);
  if (!fresh && !MayChange(channel, packet)) return false;
  if (fresh) {
    ComRUDPResetStreams(channel);
    channel.peerLink = 0;
  }
  LearnLink(channel, packet);
  channel.state = kRUDPAsked;
  ClearLastSends(channel, now);
  ComRUDPTransmit(channel, nullptr, 0, now);
  return true;
}

// Handles a control packet; false when it was ignored.
bool ProcessControl(ComRUDP& channel, const ComRUDPPacket& packet, uint32_t now) {
  switch (packet.ControlType()) {
    case kRUDPRequest: return TakeRequest(channel, packet, now);
    case kRUDPAccept:
      if (!MayChange(channel, packet, true)) return false;
      LearnLink(channel, packet);
      channel.state = kRUDPAccepted;
      ClearLastSends(channel, now);
      ComRUDPTransmit(channel, nullptr, 0, now);
      channel.state = kRUDPConnected;
      return true;
    case kRUDPConfirm:
      if (!MayChange(channel, packet)) return false;
      LearnLink(channel, packet);
      channel.state = kRUDPConnected;
      return true;
    case kRUDPKeepAlive:
      return channel.state == kRUDPConnected;
    case kRUDPClose:
      if (!MayChange(channel, packet)) return false;
      channel.state = kRUDPClosed;
      ClearLastSends(channel, now);
      return true;
    case kRUDPCloseUnused:
      if (!MayChange(channel, packet)) return false;
      if (channel.state == kRUDPConnected) channel.state = kRUDPClosedUnused;
      return true;
    default:
      return false;
  }
}

// The peer's acknowledgement moves forward only, and never past what was queued.
void TakeAck(ComRUDPStream& stream, uint16_t ack) {
  if (Before(stream.peerAck, ack) && !Before(stream.nextSequence, ack)) stream.peerAck = ack;
}

// A fragment whose place in its message lies inside the receive buffer, and which leaves no gap.
bool FitsTheBuffer(const ComRUDP& channel, const ComRUDPPacket& packet) {
  const int unit = channel.PayloadUnit();
  const int64_t size = packet.payloadSize;
  const uint32_t index = packet.fragmentIndex;
  const uint32_t count = packet.fragmentCount;
  if (size < 1 || size > unit || count < 1 || index >= count) return false;
  if (index + 1 < count && size != unit) return false;
  return static_cast<int64_t>(index) * unit + size <= channel.bufferSize - 4;
}

void TakeFragment(ComRUDP& channel, const ComRUDPPacket& packet) {
  const uint8_t id = packet.Urgent() ? kRUDPUrgentStream : kRUDPOrdinaryStream;
  ComRUDPStream& stream = channel.streams[id];
  if (!FitsTheBuffer(channel, packet)) {
    Ignore(channel, "misfit fragment", packet.payloadSize);
    return;
  }
  const auto ahead = static_cast<int16_t>(static_cast<uint16_t>(packet.sequence) - stream.ReceivedMark16());
  if (ahead <= 0) {
    // Sent again: the peer missed our acknowledgement.
    stream.ackSent = -1;
    stream.ackDue = true;
    return;
  }
  if (ahead > kComRUDPReceiveWindow) {
    Ignore(channel, "out-of-window", packet.payloadSize);
    return;
  }
  const uint64_t key = stream.receivedMark + static_cast<uint64_t>(ahead);
  stream.ackDue = true;
  if (stream.received.count(key) != 0) {
    stream.ackSent = -1;
    return;
  }
  ComRUDPFragment& fragment = stream.received[key];
  fragment.sequence = static_cast<uint16_t>(packet.sequence);
  fragment.stream = id;
  fragment.messageNumber = static_cast<uint16_t>(packet.messageNumber);
  fragment.index = static_cast<uint8_t>(packet.fragmentIndex);
  fragment.count = static_cast<uint8_t>(packet.fragmentCount);
  fragment.size = static_cast<uint16_t>(packet.payloadSize);
  fragment.data.assign(packet.payload, packet.payload + packet.payloadSize);
  ComTimeSourceValue(&fragment.arrival);
  ++channel.packetsReceived;
  while (stream.received.count(stream.receivedMark + 1) != 0) ++stream.receivedMark;
}

// The channel of the parent's socket whose peer sent the datagram.
ComRUDP* Route(ComRUDP& parent, uint32_t source) {
  ComHandle* found = GlobalListHead().Find([&parent, source](ComHandle& handle) {
    if (handle.protocol != CAPI_RUDP) return false;
    auto& channel = static_cast<ComRUDP&>(handle);
    return &channel.RudpOwner() == &parent && channel.destination.address == source && !channel.forwarding &&
           !(channel.parent == nullptr && channel.parentClosed);
  });
  return static_cast<ComRUDP*>(found);
}

// Handles one datagram taken from the shared socket.
void TakeDatagram(ComRUDP& parent, const platform::net::Socket::Datagram& datagram) {
  const uint32_t now = ComTickCount();
  const int received = static_cast<int>(datagram.length);
  const uint32_t from = datagram.from.address;
  ComAPIStats().CountReceived(ComStats::kReliable, received, now);
  if (datagram.truncated) {
    ComDropDatagram(parent, "ComRUDPRecv", "oversized", from, received, now);
    return;
  }
  const int length =
      ComUnpackPacket(datagram.data, received, parent.plainData.data(), static_cast<int>(parent.plainData.size()));
  if (length < 0) {
    ComDropDatagram(parent, "ComRUDPRecv", "malformed", from, received, now);
    return;
  }
  if (from == parent.localAddress) return;
  if (std::memcmp(parent.plainData.data(), parent.tag.data(), parent.tag.size()) != 0) return;
  if (ComRUDP* channel = Route(parent, from)) {
    ComRUDPProcessPacket(*channel, parent.plainData.data() + 4, length - 4, now);
  } else {
    ComDropDatagram(parent, "ComRUDPRecv", "unrouted", from, received, now);
  }
}

// Takes what waits on the shared socket, a batch per call to the kernel; a batch that comes back
// short found the socket empty.
void Drain(ComRUDP& caller) {
  ComRUDP& parent = caller.RudpOwner();
  std::array<platform::net::Socket::Datagram, kComRUDPReceiveBatch> batch{};
  for (int taken = 0; taken < kDrainLimit;) {
    const size_t want = std::min<size_t>(batch.size(), static_cast<size_t>(kDrainLimit - taken));
    for (size_t i = 0; i < want; ++i) {
      batch[i].data = parent.workData.data() + i * parent.datagramCapacity;
      batch[i].capacity = parent.datagramCapacity;
    }
    const int received = parent.receiveSocket.ReceiveMany(batch.data(), want);
    if (received <= 0) {
      if (received < 0 && ComIsCountedReceiveError(platform::net::LastError())) ++caller.receiveErrors;
      return;
    }
    for (int i = 0; i < received; ++i) TakeDatagram(parent, batch[static_cast<size_t>(i)]);
    taken += received;
    if (static_cast<size_t>(received) < want) return;
  }
}

// Drops a broken run at the head of the stream (fragments that cannot make a message: only a
// faulty or foreign sender produces them), so that what follows is not held up for ever.
void DropBrokenRun(ComRUDP& channel, ComRUDPStream& stream, uint64_t end) {
  LogPrint(LogCat::mp, LogLevel::warn, "RUDP CH:\"%s\" dropped %u fragments that make no message",
           channel.name.c_str(), static_cast<unsigned>(end - stream.deliveredMark));
  for (uint64_t key = stream.deliveredMark + 1; key <= end; ++key) stream.received.erase(key);
  stream.deliveredMark = end;
  ++channel.receiveErrors;
}

// Hands over the next message of the stream when all its fragments are there: its length, else 0.
int Deliver(ComRUDP& channel, ComRUDPStream& stream) {
  const uint64_t first = stream.deliveredMark + 1;
  if (first > stream.receivedMark) return 0;
  const ComRUDPFragment& head = stream.received.at(first);
  if (head.index != 0) {
    DropBrokenRun(channel, stream, first);
    return 0;
  }
  const uint64_t last = first + head.count - 1;
  if (last > stream.receivedMark) return 0;
  for (uint64_t key = first + 1; key <= last; ++key) {
    const ComRUDPFragment& piece = stream.received.at(key);
    if (piece.messageNumber != head.messageNumber || piece.count != head.count || piece.index != key - first) {
      DropBrokenRun(channel, stream, key - 1);
      return 0;
    }
  }
  int length = 0;
  uint32_t arrival = head.arrival;
  for (uint64_t key = first; key <= last; ++key) {
    auto node = stream.received.find(key);
    const ComRUDPFragment& piece = node->second;
    std::memcpy(channel.receiveData.data() + static_cast<size_t>(piece.index) * channel.PayloadUnit(),
                piece.data.data(), piece.size);
    length += piece.size;
    if (static_cast<int32_t>(piece.arrival - arrival) > 0) arrival = piece.arrival;
    stream.received.erase(node);
  }
  stream.deliveredMark = last;
  channel.arrivalStamp = arrival;
  return length;
}

// Frees what the peer has acknowledged.
void FreeAcknowledged(ComRUDPStream& stream) {
  const auto next = static_cast<uint16_t>(stream.peerAck + 1);
  while (!stream.sendQueue.empty() && Before(stream.sendQueue.front().sequence, next)) {
    stream.sendQueue.pop_front();
    if (stream.firstUnsent > 0) --stream.firstUnsent;
  }
}

void Acknowledge(ComRUDP& channel, uint32_t now) {
  ComRUDPStream& ordinary = channel.streams[kRUDPOrdinaryStream];
  ComRUDPStream& urgent = channel.streams[kRUDPUrgentStream];
  bool forced = false;
  if (ordinary.ackDue && now - ordinary.lastSend > kComRUDPOrdinaryAckDelay) {
    ordinary.ackSent = -1;
    forced = true;
  }
  if (urgent.ackDue && now - urgent.lastSend > kComRUDPUrgentAckDelay) {
    urgent.ackSent = -1;
    forced = true;
  }
  if (forced) ComRUDPTransmit(channel, nullptr, 0, now);
  if (ordinary.ackDue && now - ordinary.lastSend > kComRUDPOrdinaryAckDelay) {
    ordinary.ackDue = false;
    ComRUDPTransmit(channel, nullptr, 0, now);
  }
  if (urgent.ackDue && now - urgent.lastSend > kComRUDPOrdinaryAckDelay) {
    urgent.ackDue = false;
    ComRUDPTransmit(channel, nullptr, 0, now);
  }
}

// A connected channel keeps the link alive, hands over a message and acknowledges; a closed one
// still hands over the messages that arrived whole before the close.
int HandOver(ComRUDP& channel, uint32_t now) {
  const bool connected = channel.state == kRUDPConnected;
  if (!connected && !Closed(channel)) return 0;
  if (connected && now - channel.lastSendTime >= kComRUDPKeepAlive) {
    channel.state = kRUDPKeepingAlive;
    ComRUDPTransmit(channel, nullptr, 0, now);
    channel.state = kRUDPConnected;
  }
  int length = Deliver(channel, channel.streams[kRUDPOrdinaryStream]);
  if (length == 0) length = Deliver(channel, channel.streams[kRUDPUrgentStream]);
  if (!connected) return length;
  for (ComRUDPStream& stream : channel.streams) FreeAcknowledged(stream);
  Acknowledge(channel, now);
  return length;
}

}  // namespace

void ComRUDPProcessPacket(ComRUDP& channel, const uint8_t* bytes, int length, uint32_t now) {
  ComRUDPPacket packet;
  if (!ComRUDPDecode(bytes, length, &packet)) {
    Ignore(channel, "truncated", length);
    return;
  }
  if (packet.IsControl()) {
    if (!ProcessControl(channel, packet, now)) {
      Ignore(channel, "stray control", length);
      return;
    }
    channel.lastReceiveTime = now;
    return;
  }
  if (channel.state != kRUDPConnected) return;
  channel.lastReceiveTime = now;
  if ((packet.flags & kRUDPOrdinaryAck) != 0) {
    TakeAck(channel.streams[kRUDPOrdinaryStream], static_cast<uint16_t>(packet.ordinaryAck));
  }
  if ((packet.flags & kRUDPUrgentAck) != 0) {
    TakeAck(channel.streams[kRUDPUrgentStream], static_cast<uint16_t>(packet.urgentAck));
  }
  if (packet.HasData()) TakeFragment(channel, packet);
}

int ComRUDPReceive(ComHandle* handle) {
  if (handle == nullptr) return 0;
  ComRUDP& channel = *AsRudp(handle);
  uint32_t now = ComTickCount();
  if (channel.state != kRUDPConnected && now - channel.streams[kRUDPOrdinaryStream].lastSend > kComRUDPConnectRetry) {
    ComRUDPTransmit(channel, nullptr, 0, now);
  }
  Drain(channel);
  now = ComTickCount();
  const int length = HandOver(channel, now);
  const bool control = channel.sentControl;
  const bool any = channel.sentAny;
  channel.sentControl = false;
  channel.sentAny = false;
  if (length > 0) return length;
  if (channel.state != kRUDPConnected && control) return kComRUDPConnecting;
  return any ? kComRUDPSignalled : 0;
}

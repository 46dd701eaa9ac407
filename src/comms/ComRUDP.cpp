// The reliable-UDP channel's life: open, clone, close, and its answers to queries.
#include "comms/ComRUDP.h"

#include <algorithm>
#include <cstring>
#include <random>

#include "app/log/LogFile.h"
#include "app/log/MonoPrint.h"
#include "comms/ComAPI.h"
#include "comms/ComCompress.h"
#include "comms/ComHandleList.h"
#include "comms/ComLayer.h"
#include "comms/ComRUDPPacket.h"
#include "platform/Time.h"

namespace {

// Opens reliable channels, either as the parent that owns a port's sockets or as a clone that
// shares them, and closes and queries them. Both ways of opening list the handle, size its buffers
// and start the link as asking; the receive call then transmits the requests of the handshake. A
// close flushes what was never sent, repeats its notice and clears the pointers other channels
// hold to it before the handle is released. Open, clone and close hold the API lock throughout.
constexpr int kLargestFragments = 255;  // the fragment count is one byte
// The closing side waits for no answer, so the notice is repeated in case one is lost; the two
// pauses between three notices make a close block for at least 200 ms.
constexpr uint32_t kCloseRepeats = 3;
constexpr uint32_t kClosePause = 100;
constexpr uint32_t kUnackedAge = 3000;

const ComCloseLines kRudpCloseLines = {"RUDP Close CH:\"%s\"", "RUDP Close Parent CH:\"%s\"\n",
                                       "RUDP Close RefParent %d CH:\"%s\"\n"};

// Unchecked cast: the handle must already be known to be a reliable channel.
ComRUDP* AsRudp(ComHandle* handle) { return static_cast<ComRUDP*>(handle); }

uint8_t* SendBufferOperation(ComHandle* handle) { return AsRudp(handle)->sendData; }
// The message delivered last stays here until the next delivery overwrites it.
uint8_t* ReceiveBufferOperation(ComHandle* handle) { return AsRudp(handle)->receiveData.data(); }
uint32_t TimeStampOperation(ComHandle* handle) { return AsRudp(handle)->arrivalStamp; }

// The out-of-band argument is 0, so the message goes on the ordinary stream; the excepted channel
// reports 0 and queues nothing.
int SendExceptOperation(ComHandle* handle, int length, ComHandle* except) {
  if (handle == except) return 0;
  return ComRUDPSend(handle, length, 0, 0);
}

void InstallOperations(ComRUDP& channel) {
  channel.protocol = CAPI_RUDP;
  channel.send = ComRUDPSend;
  channel.receive = ComRUDPReceive;
  channel.sendBuffer = SendBufferOperation;
  channel.receiveBuffer = ReceiveBufferOperation;
  channel.address = GetLocalAddress;
  channel.close = ComRUDPClose;
  channel.query = ComRUDPQuery;
  channel.sendExcept = SendExceptOperation;
  channel.timeStamp = TimeStampOperation;
}

// A link number of the channel's own, never 0, that a stranger cannot guess.
uint32_t DrawLinkNumber() {
  static std::mt19937 numbers{std::random_device{}()};
  // 0 is kept free because it means "no number known" in a link tail, and LearnLink skips it.
  uint32_t number = 0;
  while (number == 0) number = numbers();
  return number;
}

bool ValidSizes(int maximumMessage, int fragmentUnit) {
  // The first test also keeps the divisor below positive. The 64 is the headroom MakeParentBuffers
  // adds to each datagram place.
  if (fragmentUnit <= kComRUDPOverhead || fragmentUnit + 64 > kComLargestDatagram) return false;
  if (maximumMessage < 1 || maximumMessage > kComLargestDatagram) return false;
  // Fragments needed, rounded up. With a unit of 113 the payload is 100, so 25500 bytes make 255
  // fragments and pass, while 25501 make 256 and fail.
  return (maximumMessage - 1) / (fragmentUnit - kComRUDPOverhead) + 1 <= kLargestFragments;
}

// The buffers of a channel: its messages (the send buffer and the receive buffer, buffer size
// bytes each) and the packet it builds, with room for the packet's compressed form.
void MakeBuffers(ComRUDP& channel, int fragmentUnit) {
  channel.fragmentUnit = fragmentUnit;
  channel.ownSendData.assign(static_cast<size_t>(channel.bufferSize), 0);
  // Must follow the assign, which may move the storage.
  channel.sendData = channel.ownSendData.data();
  channel.receiveData.assign(static_cast<size_t>(channel.bufferSize), 0);
  // A unit of 500 gives 15 + 487 = 502 bytes. The floor of 16 also holds the longest control
  // packet, 5 bytes and a link tail of 8.
  const int packet = std::max(kRUDPLargestHeader + channel.PayloadUnit(), 16);
  channel.packetData.assign(static_cast<size_t>(packet), 0);
  // The tag is copied once here, so channel.tag has to be set before this call.
  std::memcpy(channel.packetData.data(), channel.tag.data(), channel.tag.size());
  channel.packData.assign(static_cast<size_t>(2 + ComCompressBound(packet)), 0);
}

// A parent also owns the buffers the shared socket is drained into.
void MakeParentBuffers(ComRUDP& parent) {
  // Needs the fragment unit MakeBuffers stored. Clones take over their parent's unit, so one place
  // size serves the whole port.
  const size_t datagram = static_cast<size_t>(parent.fragmentUnit + 64);
  parent.datagramCapacity = datagram;
  parent.workData.assign(datagram * kComRUDPReceiveBatch, 0);
  parent.plainData.assign(datagram, 0);
}

void StartLink(ComRUDP& channel, uint16_t port, uint32_t address, ComHandle* linkedUdp) {
  channel.destination = platform::net::SocketAddress{address, port};
  channel.forwarding = false;
  channel.forwardAddress = address;
  channel.state = kRUDPAsking;
  // A new number at each open lets a peer that knew the old one notice the reopened channel and
  // reset its streams.
  channel.ownLink = DrawLinkNumber();
  // Counts the silence from the opening; left at 0, the peer would look long gone at once.
  channel.lastReceiveTime = ComTickCount();
  if (linkedUdp != nullptr && linkedUdp->protocol == CAPI_UDP && ComHandleIsOpen(linkedUdp)) {
    // A plain pointer, which ForgetLinks has to clear before this channel goes away.
    static_cast<ComUDP*>(linkedUdp)->linkedReliable = &channel;
  }
}

// Undoes a failed open: the handle leaves the list before it is freed, and the use of the socket
// library is given back.
void Discard(ComRUDP* channel) {
  ComForgetHandle(channel);
  delete channel;
  ComAPIReleaseSocketLibrary();
}

void ForgetLinks(const ComHandle* closing) {
  GlobalListHead().ForEach([closing](ComHandle& handle) {
    if (handle.protocol == CAPI_UDP && static_cast<ComUDP&>(handle).linkedReliable == closing) {
      static_cast<ComUDP&>(handle).linkedReliable = nullptr;
    }
  });
}

// The bytes of fragments first sent long ago and still not acknowledged.
uint32_t UnackedBytes(const ComRUDP& channel, uint32_t now) {
  if (now - channel.lastReceiveTime > kComRUDPDeadPeer) return 0;
  uint32_t bytes = 0;
  for (const ComRUDPStream& stream : channel.streams) {
    for (const ComRUDPFragment& fragment : stream.sendQueue) {
      // Age runs from the first sending, so resends do not make a fragment young again. Unsigned
      // subtraction survives the wrap of the tick count: sent at 0xFFFFF000 and asked at 5, the
      // age is 4101. Acknowledged fragments still count until a receive call frees them.
      if (fragment.sent && now - fragment.firstSentTime > kUnackedAge) bytes += fragment.size;
    }
  }
  return bytes;
}

// Looks at all reliable channels, not just the one queried, and counts fragments, including those
// sent but not yet freed.
uint32_t LongestOrdinaryQueue() {
  size_t longest = 0;
  GlobalListHead().ForEach([&longest](const ComHandle& handle) {
    if (handle.protocol == CAPI_RUDP) {
      longest = std::max(longest, static_cast<const ComRUDP&>(handle).streams[0].sendQueue.size());
    }
  });
  return static_cast<uint32_t>(longest);
}

int32_t LinkState(const ComRUDP& channel, uint32_t now) {
  if (channel.state == kRUDPClosed) return kComLinkClosed;
  if (channel.state == kRUDPClosedUnused) return kComLinkNeverUsed;
  return static_cast<int32_t>(now - channel.lastReceiveTime);
}

}  // namespace

ComHandle* ComRUDPOpen(const char* name, int maximumMessage, const char* tag, uint16_t port, uint32_t address,
                       int fragmentUnit, ComHandle* linkedUdp) {
  ComAPILockGuard lock;
  if (!ValidSizes(maximumMessage, fragmentUnit)) {
    LogPrint(LogCat::mp, LogLevel::warn, "ComRUDPOpen: maximum message %d in fragments of %d cannot be carried",
             maximumMessage, fragmentUnit);
    return nullptr;
  }
  if (!ComAPILoadSocketLibrary()) return nullptr;
  if (ComUDP* parent = ComFindUdpParent(CAPI_RUDP, port)) {
    ComAPIReleaseSocketLibrary();  // the clone takes its own use
    // The fragment unit asked for is not passed on, since a clone uses its parent's. The clone
    // call takes the API lock again, so the lock must be re-entrant.
    return ComRUDPOpenSendClone(name, parent, maximumMessage, tag, port, address, linkedUdp);
  }

  auto* channel = new ComRUDP();
  ComListNewHandle(channel, name, "ComRUDPOpen GlobalListHead CAPIListAppend IP%08x\n", address);
  InstallOperations(*channel);
  // FitsTheBuffer takes the 4 off again: for a maximum of 1000 the buffer has 1004 bytes, and no
  // fragment may end past byte 1000.
  channel->bufferSize = maximumMessage + 4;
  channel->localAddress = ComLocalAddress();
  channel->tag = ComTagFrom(tag);
  MakeBuffers(*channel, fragmentUnit);
  MakeParentBuffers(*channel);
  channel->destination.port = port;  // the parent's port, for the look-up of later opens
  if (!ComOpenDatagramSockets(*channel, port, "ComRUDPOpen")) {
    Discard(channel);
    return nullptr;
  }
  // Only after the sockets are open: Discard does not clear a linked UDP channel's pointer, so
  // linking earlier would leave it pointing at a deleted channel.
  StartLink(*channel, port, address, linkedUdp);
  LogPrint(LogCat::mp, LogLevel::debug, "RUDP Appended New CH:\"%s\" IP%08x", channel->name.c_str(), address);
  MonoPrint("RUDP Appended New CH:\"%s\" IP%08x", channel->name.c_str(), address);
  return channel;
}

ComHandle* ComRUDPOpenSendClone(const char* name, ComHandle* parentHandle, int maximumMessage, const char* tag,
                                uint16_t port, uint32_t address, ComHandle* linkedUdp) {
  ComAPILockGuard lock;
  if (parentHandle == nullptr || parentHandle->protocol != CAPI_RUDP || !ComHandleIsOpen(parentHandle)) return nullptr;
  // The handle given may itself be a clone; the new one is always attached to the owner of the
  // sockets.
  ComRUDP& parent = AsRudp(parentHandle)->RudpOwner();
  if (!ValidSizes(maximumMessage, parent.fragmentUnit)) return nullptr;
  if (!ComAPILoadSocketLibrary()) return nullptr;

  auto* clone = new ComRUDP();
  ComListNewHandle(clone, name, "ComRUDPOpenSendClone CAPIListAppend GlobalListHead IP%08x\n", address);
  // Overwrites the clone's handle part with the parent's, so the clone's own name, parent,
  // references and buffers are set after this line.
  static_cast<ComHandle&>(*clone) = static_cast<const ComHandle&>(parent);
  clone->name = name != nullptr ? name : "";
  clone->parent = &parent;
  ++parent.references;
  clone->references = 1;
  // Both ends take messages of the size they were opened with: a clone never announces more than
  // its peer, opened with the same size, can put together.
  clone->bufferSize = std::max(parent.bufferSize, maximumMessage + 4);
  clone->localAddress = parent.localAddress;
  clone->tag = ComTagFrom(tag);
  MakeBuffers(*clone, parent.fragmentUnit);
  StartLink(*clone, port, address, linkedUdp);
  LogPrint(LogCat::mp, LogLevel::debug, "ComRUDPOpenSendClone Appended CLH%08x CH:\"%s\" IP%08x\n",
           static_cast<unsigned>(reinterpret_cast<uintptr_t>(&parent)), clone->name.c_str(), address);
  return clone;
}

void ComRUDPClose(ComHandle* handle) {
  ComAPILockGuard lock;
  if (handle == nullptr || !ComHandleIsOpen(handle)) return;
  ComRUDP* channel = AsRudp(handle);
  // A parent can outlive its own close while clones use its sockets; closing it again does
  // nothing.
  if (channel->parent == nullptr && channel->parentClosed) return;
  // What was queued and never went out leaves once before the notice (the last messages of a
  // machine that shuts down, its own close among them, are not lost on the way out).
  if (channel->state == kRUDPConnected) ComRUDPSendUnsent(*channel);
  // ComRUDPTransmit builds the packet from the state, so this turns the empty sends below into
  // close notices. It has to come after the flush, which needs the connected state to send data.
  channel->state = channel->everQueued ? kRUDPClosed : kRUDPClosedUnused;
  for (uint32_t i = 0; i < kCloseRepeats; ++i) {
    if (i > 0) platform::Sleep(kClosePause);
    ComRUDPTransmit(*channel, nullptr, 0, ComTickCount());
  }
  // Before the release, which may free the channel.
  ForgetLinks(channel);
  ComReleaseDatagramChannel(channel, kRudpCloseLines);
}

uint32_t ComRUDPQuery(ComHandle* handle, int code) {
  if (handle == nullptr) return 0;
  ComRUDP& channel = *AsRudp(handle);
  const uint32_t now = ComTickCount();
  switch (code) {
    case CAPI_QUERY_PACKETS:
    case CAPI_QUERY_RECV_ERRORS:
    case CAPI_QUERY_SEND_WOULDBLOCK:
    case CAPI_QUERY_RECV_SOCKET:
    case CAPI_QUERY_SEND_SOCKET:
    case CAPI_QUERY_PACKETS_RECEIVED:
    case CAPI_QUERY_PACKETS_SENT:
    case CAPI_QUERY_MAX_MESSAGE:
    case CAPI_QUERY_PROTOCOL:
    case CAPI_QUERY_STATUS: return ComUDPQuery(handle, code);
    case CAPI_QUERY_DEST_ADDRESS:
    case CAPI_QUERY_PEER_ADDRESS: return channel.destination.address;
    case CAPI_QUERY_MAX_QUEUE: return LongestOrdinaryQueue();
    case CAPI_QUERY_RUDP_HEADER: return kComReliableHeader;
    // The signed state travels as unsigned; a caller converts it back to int32_t to compare it
    // with the kComLink values.
    case CAPI_QUERY_LINK_STATE: return static_cast<uint32_t>(LinkState(channel, now));
    case CAPI_QUERY_UNACKED_BYTES: return UnackedBytes(channel, now);
    default: return 0;
  }
}

// Messages queued but unacknowledged, and those received but not delivered, are lost. The link
// state and peerLink are left to the caller, as in TakeRequest, which clears peerLink itself.
void ComRUDPResetStreams(ComRUDP& channel) {
  for (ComRUDPStream& stream : channel.streams) stream = ComRUDPStream();
  LogPrint(LogCat::mp, LogLevel::notice, "RUDP CH:\"%s\" starts a new link with %s", channel.name.c_str(),
           platform::net::AddressText(channel.destination.address).c_str());
}

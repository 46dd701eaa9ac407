/*
 * Carries tagged messages in UDP datagrams, compressed where that makes them shorter. The first
 * open on a port makes a parent handle that owns the socket pair and the receive buffers; a later
 * open on the same port and local address makes a clone with its own destination, tag and send
 * buffer that works through the parent's sockets. A send goes from the handle's buffer through
 * compression and the bandwidth check to the owner's socket or to a relay. A receive drains the
 * shared socket until a datagram passes the size, format, sender and tag checks. The parent counts
 * references, so its sockets outlive its own close while clones still use them.
 */
#include "comms/ComUDP.h"

#include <algorithm>
#include <cstring>

#include "app/log/LogFile.h"
#include "app/log/MonoPrint.h"
#include "comms/BandwidthControl.h"
#include "comms/ComAPI.h"
#include "comms/ComCompress.h"
#include "comms/ComFUDP.h"
#include "comms/ComHandleList.h"
#include "comms/ComLayer.h"
#include "comms/ComStats.h"
#include "platform/net/Socket.h"

namespace {

using platform::net::Socket;
using platform::net::SocketAddress;
namespace SocketError = platform::net::SocketError;

constexpr int kSendBufferBytes = 1024;
constexpr int kReceiveBufferBytes = 65536;
constexpr uint8_t kRelayFromUdp = 0x40;
constexpr uint32_t kDropReportMs = 1000;
// The largest UDP payload less the tag.
constexpr int kLargestMessage = kComLargestDatagram - 4;

const ComCloseLines kUdpCloseLines = {"ComUDPClose CH:\"%s\"\n", "ComUDPClose Parent CH:\"%s\"\n", nullptr};

ComUDP* AsUdp(ComHandle* handle) { return static_cast<ComUDP*>(handle); }

// The message is written behind the four tag bytes, which MakeSendBuffer set once and which
// therefore stay valid for send after send.
uint8_t* SendBufferOperation(ComHandle* handle) { return AsUdp(handle)->sendData + 4; }
// The buffer belongs to the parent, so a received message lasts only until the next receive on the
// parent or on any of its clones.
uint8_t* ReceiveBufferOperation(ComHandle* handle) { return AsUdp(handle)->Owner().receiveData.data() + 4; }
uint32_t TimeStampOperation(ComHandle* handle) { return AsUdp(handle)->arrivalStamp; }

int SendExceptOperation(ComHandle* handle, int length, ComHandle* except) {
  if (handle == except) return 0;
  return ComUDPSend(handle, length, 0, 0);
}

void InstallOperations(ComUDP& udp) {
  udp.protocol = CAPI_UDP;
  udp.send = ComUDPSend;
  udp.receive = ComUDPReceive;
  udp.sendBuffer = SendBufferOperation;
  udp.receiveBuffer = ReceiveBufferOperation;
  udp.address = GetLocalAddress;
  udp.close = ComUDPClose;
  udp.query = ComUDPQuery;
  udp.sendExcept = SendExceptOperation;
  udp.timeStamp = TimeStampOperation;
}

// The cap can only lower the size, and zero or less means no cap: 504 with a cap of 400 gives 400,
// with a cap of 0 it stays 504.
int CappedBufferSize(int size, int cap) { return cap > 0 && cap < size ? cap : size; }

// A send buffer of the handle's buffer size with the tag in bytes 0-3, and room for the
// compressed form of a full packet.
void MakeSendBuffer(ComUDP& udp) {
  udp.ownSendData.assign(static_cast<size_t>(udp.bufferSize), 0);
  udp.sendData = udp.ownSendData.data();
  std::memcpy(udp.sendData, udp.tag.data(), udp.tag.size());
  // The two bytes above the compression bound match the two that ComUDPSend adds to the compressed
  // length.
  udp.packData.assign(static_cast<size_t>(2 + ComCompressBound(udp.bufferSize)), 0);
}

// Destination: 0 broadcasts, 0xffffffff is this machine.
void SetDestination(ComUDP& udp, uint16_t port, uint32_t address) {
  // The wish to broadcast is kept per handle because the socket option belongs to a socket that
  // several handles share; ComUDPSend brings the two into line. The value 0xffffffff isn't
  // translated here: both openers replace it with the local address first.
  udp.broadcastWanted = address == 0;
  udp.destination = SocketAddress{address == 0 ? platform::net::kBroadcastAddress : address, port};
}

// Undoes a failed open. The library use is given back last, because deleting the record closes
// whatever sockets were already open.
void Discard(ComUDP* udp) {
  ComForgetHandle(udp);
  delete udp;
  ComAPIReleaseSocketLibrary();
}

void DestroyParent(ComUDP* parent, const ComCloseLines& lines) {
  ComForgetHandle(parent);
  LogPrint(LogCat::mp, LogLevel::debug, lines.parent, parent->name.c_str());
  GlobalListHead().Log();
  delete parent;  // closes both sockets
  ComAPIReleaseSocketLibrary();
}

// Each clone adds a reference when it opens and gives it back when it closes, and the parent's own
// close gives one back too. Whichever call brings the count to zero destroys the parent, so the
// pointer must not be used after this returns.
void ReleaseParentReference(ComUDP* parent, const ComCloseLines& lines) {
  if (--parent->references <= 0) {
    DestroyParent(parent, lines);
  } else if (lines.parentKept != nullptr) {
    LogPrint(LogCat::mp, LogLevel::debug, lines.parentKept, parent->references, parent->name.c_str());
  }
}

}  // namespace

// Cut or zero-padded to four bytes: "AB" gives 41 42 00 00, "ABCDE" gives 41 42 43 44, and a null
// text gives four zeros. The terminator isn't needed, as the tag is compared as raw bytes.
std::array<uint8_t, 4> ComTagFrom(const char* text) {
  std::array<uint8_t, 4> tag{};
  for (size_t i = 0; text != nullptr && i < tag.size() && text[i] != '\0'; ++i) tag[i] = static_cast<uint8_t>(text[i]);
  return tag;
}

// Non-blocking mode is essential: ComUDPReceive reads until the socket has nothing left, and on a
// blocking socket that last read would hold up its caller.
bool ComConfigureDatagramSocket(Socket& socket) {
  return socket.SetSendBufferSize(kSendBufferBytes) && socket.SetReceiveBufferSize(kReceiveBufferBytes) &&
         socket.SetNonBlocking(true);
}

// On failure a socket that was already opened stays in the record, so the caller has to discard
// the record to close it.
bool ComOpenDatagramSockets(ComUDP& udp, uint16_t port, const char* who) {
  // With a loopback local address both sockets are tied to that address. Otherwise the receive
  // socket listens on all interfaces, which lets broadcasts in as well.
  const bool loopback = platform::net::IsLoopbackAddress(udp.localAddress);
  udp.receiveSocket = Socket::OpenUdp();
  if (!udp.receiveSocket.Valid() || !ComConfigureDatagramSocket(udp.receiveSocket) ||
      !udp.receiveSocket.Bind(SocketAddress{loopback ? udp.localAddress : platform::net::kAnyAddress, port})) {
    LogPrint(LogCat::mp, LogLevel::warn, "%s: cannot bind the receive socket to port %u (error %d)", who, port,
             platform::net::LastError());
    return false;
  }
  // Port 0 lets the system pick a free port, so this bind fixes only the source address and can't
  // clash with the receive socket.
  udp.sendSocket = Socket::OpenUdp();
  if (!udp.sendSocket.Valid() || !ComConfigureDatagramSocket(udp.sendSocket) ||
      (loopback && !udp.sendSocket.Bind(SocketAddress{udp.localAddress, 0}))) {
    LogPrint(LogCat::mp, LogLevel::warn, "%s: cannot make the send socket (error %d)", who,
             platform::net::LastError());
    return false;
  }
  return true;
}

ComUDP* ComFindUdpParent(int32_t protocol, uint16_t port) {
  const uint32_t local = ComLocalAddress();
  ComHandle* found = GlobalListHead().Find([protocol, port, local](const ComHandle& handle) {
    // The protocol has to be compared before the cast, since the list also holds handles of other
    // record types.
    if (handle.protocol != protocol) return false;
    const auto& udp = static_cast<const ComUDP&>(handle);
    // Clones are passed over because they own no sockets; a match must be a record that others can
    // hang on to.
    return udp.parent == nullptr && udp.send != nullptr && udp.receiveSocket.Valid() && udp.destination.port == port &&
           udp.localAddress == local;
  });
  return static_cast<ComUDP*>(found);
}

// The destination is the handle's own even when the socket is the parent's, which is how clones
// reach different peers through one socket. A negative result means failure.
int ComTransmitDatagram(ComUDP& udp, const uint8_t* bytes, int length, uint8_t relayFlags) {
  if (udp.forwarding) return ComFUDPSendRelayed(&udp, bytes, length, relayFlags);
  return udp.Owner().sendSocket.SendTo(bytes, static_cast<size_t>(length), udp.destination);
}

void ComDropDatagram(ComUDP& owner, const char* who, const char* why, uint32_t from, int length, uint32_t now) {
  ++owner.droppedPackets;
  // Every drop is counted, but the log gets at most one line per second for each owner, so a flood
  // of bad packets can't fill it. If the first drops come at 5000, 5400 and 6000 ms, the first and
  // third are logged, and the third line says 3 in all. The dropReported flag lets the very first
  // one through whatever the clock reads.
  if (owner.dropReported && now - owner.lastDropReport < kDropReportMs) return;
  LogPrint(LogCat::mp, LogLevel::warn, "%s: dropped %s packet of %d bytes from %s (%u dropped in all)", who, why,
           length, platform::net::AddressText(from).c_str(), owner.droppedPackets);
  owner.dropReported = true;
  owner.lastDropReport = now;
}

// The text in line is used as a format string with the address as its single argument, so it must
// hold exactly one conversion for a 32-bit value.
void ComListNewHandle(ComHandle* handle, const char* name, const char* line, uint32_t address) {
  handle->name = name != nullptr ? name : "";
  GlobalListHead().Append(handle);
  LogPrint(LogCat::mp, LogLevel::debug, line, address);
  MonoPrint(line, address);
  GlobalListHead().Log();
}

void ComReleaseDatagramChannel(ComUDP* udp, const ComCloseLines& lines) {
  if (udp->parent == nullptr) {
    // A second close of the parent must not give back a reference again, as that would take the
    // sockets away from clones still using them.
    if (udp->parentClosed) return;
    udp->parentClosed = true;
    ComLeaveGroups(udp);  // its clones still use its sockets, but it sends no more
    ReleaseParentReference(udp, lines);
    return;
  }
  // Saved before the clone is deleted. The parent's reference is released last, since that may
  // destroy the parent and its sockets.
  ComUDP* parent = udp->parent;
  ComForgetHandle(udp);
  LogPrint(LogCat::mp, LogLevel::debug, lines.clone, udp->name.c_str());
  GlobalListHead().Log();
  delete udp;
  ComAPIReleaseSocketLibrary();
  ReleaseParentReference(parent, lines);
}

// Decides only whether receiveErrors goes up; ComUDPReceive returns 0 either way. Would-block is
// among the counted ones, so polling an empty socket raises the counter too.
bool ComIsCountedReceiveError(int error) {
  switch (error) {
    case SocketError::kInterrupted:
    case SocketError::kFault:
    case SocketError::kWouldBlock:
    case SocketError::kInProgress:
    case SocketError::kNotSocket:
    case SocketError::kOperationNotSupported:
    case SocketError::kNetworkDown:
    case SocketError::kNetworkReset:
    case SocketError::kNotConnected:
    case SocketError::kShutDown:
    case SocketError::kNotInitialised:
      return true;
    default:
      return false;
  }
}

// Returns null on failure, with the record and the library use given back. The layer's lock is
// held throughout, also across ComUDPOpenSendClone, which takes it again on the same thread.
ComHandle* ComUDPOpen(const char* name, int maximumMessage, const char* tag, uint16_t port, uint32_t address) {
  ComAPILockGuard lock;
  if (maximumMessage < 0 || maximumMessage > kLargestMessage) {
    LogPrint(LogCat::mp, LogLevel::warn, "ComUDPOpen: maximum message %d is out of range", maximumMessage);
    return nullptr;
  }
  if (!ComAPILoadSocketLibrary()) return nullptr;
  if (ComUDP* parent = ComFindUdpParent(CAPI_UDP, port)) {
    ComAPIReleaseSocketLibrary();  // the clone takes its own use
    return ComUDPOpenSendClone(name, parent, maximumMessage, tag, port, address);
  }

  auto* udp = new ComUDP();
  ComListNewHandle(udp, name, "ComUDPOpen CAPIListAppend GlobalListHead IP%08x\n", address);
  InstallOperations(*udp);

  // The four extra bytes hold the tag: a maximum message of 500 needs a buffer of 504, unless the
  // cap is lower.
  udp->bufferSize = CappedBufferSize(maximumMessage + 4, udp->bufferSizeCap);
  udp->receiveData.assign(static_cast<size_t>(udp->bufferSize), 0);
  udp->workData.assign(static_cast<size_t>(udp->bufferSize), 0);
  udp->localAddress = ComLocalAddress();
  if (address == 0xffffffffu) address = udp->localAddress;
  udp->tag = ComTagFrom(tag);
  MakeSendBuffer(*udp);
  SetDestination(*udp, port, address);

  // The handle is already in the global list by now, so it has to go through Discard rather than a
  // plain delete.
  if (!ComOpenDatagramSockets(*udp, port, "ComUDPOpen")) {
    Discard(udp);
    return nullptr;
  }
  // broadcastSet records what the socket really has, so a refused option is tried again at the
  // next send.
  if (udp->broadcastWanted) udp->broadcastSet = udp->sendSocket.SetBroadcast(true);
  udp->forwarding = false;
  udp->forwardAddress = address;
  udp->lastReceiveTime = ComTickCount();
  LogPrint(LogCat::mp, LogLevel::debug, "ComUDPOpen NewComHandle CH:\"%s\" IP%08x\n", udp->name.c_str(), address);
  MonoPrint("ComUDPOpen NewComHandle CH:\"%s\" IP%08x\n", udp->name.c_str(), address);
  return udp;
}

ComHandle* ComUDPOpenSendClone(const char* name, ComHandle* parentHandle, int maximumMessage, const char* tag,
                               uint16_t port, uint32_t address) {
  ComAPILockGuard lock;
  if (parentHandle == nullptr || parentHandle->protocol != CAPI_UDP || !ComHandleIsOpen(parentHandle) ||
      maximumMessage < 0 || maximumMessage > kLargestMessage) {
    return nullptr;
  }
  // Opening from a clone attaches the new handle to the same parent, so clones never form chains.
  ComUDP& parent = AsUdp(parentHandle)->Owner();
  if (!ComAPILoadSocketLibrary()) return nullptr;

  auto* clone = new ComUDP();
  ComListNewHandle(clone, name, "ComUDPOpenSendClone CAPIListAppend GlobalListHead IP%08x\n", address);

  // The clone starts as a copy of the parent's head and counters; the sockets and the receive
  // buffer stay the parent's.
  static_cast<ComHandle&>(*clone) = static_cast<const ComHandle&>(parent);
  // Set a second time because copying the parent's head has just overwritten it. That copy also
  // brings over the operation pointers, so they needn't be installed again.
  clone->name = name != nullptr ? name : "";
  clone->packetsReceived = parent.packetsReceived;
  clone->packetsSent = parent.packetsSent;
  clone->receiveErrors = parent.receiveErrors;
  clone->sendWouldBlock = parent.sendWouldBlock;
  clone->parent = &parent;
  ++parent.references;
  clone->references = 1;
  // At least as large as the parent's buffer before the cap: with a parent size of 504, a maximum
  // message of 200 still gives 504.
  clone->bufferSize = CappedBufferSize(std::max(parent.bufferSize, maximumMessage + 4), clone->bufferSizeCap);
  clone->localAddress = ComLocalAddress();
  if (address == 0xffffffffu) address = clone->localAddress;
  clone->tag = ComTagFrom(tag);
  MakeSendBuffer(*clone);
  SetDestination(*clone, port, address);
  clone->forwarding = false;
  clone->forwardAddress = address;
  LogPrint(LogCat::mp, LogLevel::debug, "ComUDPOpenSendClone Appended CLH%08x CH:\"%s\" IP%08x\n",
           static_cast<unsigned>(reinterpret_cast<uintptr_t>(&parent)), clone->name.c_str(), address);
  MonoPrint("ComUDPOpenSendClone Appended CLH%08x CH:\"%s\" IP%08x\n",
            static_cast<unsigned>(reinterpret_cast<uintptr_t>(&parent)), clone->name.c_str(), address);
  return clone;
}

void ComUDPClose(ComHandle* handle) {
  ComAPILockGuard lock;
  if (handle == nullptr || !ComHandleIsOpen(handle)) return;
  ComReleaseDatagramChannel(AsUdp(handle), kUdpCloseLines);
}

// Returns the message length without the tag when the datagram went out. kComRetryLater asks for
// the same message again later; 0 stands for a null handle, a negative length or a socket error.
int ComUDPSend(ComHandle* handle, int length, int outOfBand, int messageClass) {
  if (handle == nullptr || length < 0) return 0;
  ComUDP& udp = *AsUdp(handle);
  if (length > udp.bufferSize - 4) return kComTooLong;
  if (udp.parent != nullptr && !ComHandleIsOpen(udp.parent)) return kComBadHandle;
  ComUDP& owner = udp.Owner();
  udp.sendLength = length + 4;

  // A broadcasting parent and a clone with a single peer share one socket, so the option may have
  // to change between two sends. Comparing first saves the system call when it already fits.
  if (owner.broadcastSet != udp.broadcastWanted && owner.sendSocket.SetBroadcast(udp.broadcastWanted)) {
    owner.broadcastSet = udp.broadcastWanted;
  }
  const int trafficClass = messageClass > 0 ? BandwidthControl::kPosition : BandwidthControl::kUnreliable;

  const int compressed = ComCompressPacket(udp.sendData, udp.sendLength, udp.packData.data());
  const bool granted = ComAPIBandwidth().Request(compressed + 2, trafficClass);
  // Out-of-band messages go out even when the bandwidth request is refused; they are still booked
  // by Consume below.
  if (outOfBand == 0 && !granted) return kComRetryLater;

  // The compressed form, with its two extra bytes, is used only if it is really shorter. For 104
  // bytes with the tag, a compressed length of 60 sends 62 bytes, while 103 would make 105, so the
  // plain 104 go out.
  const bool sendCompressed = compressed + 2 < udp.sendLength;
  const uint8_t* bytes = sendCompressed ? udp.packData.data() : udp.sendData;
  const int wireLength = sendCompressed ? compressed + 2 : udp.sendLength;
  if (ComTransmitDatagram(udp, bytes, wireLength, kRelayFromUdp) < 0) {
    if (platform::net::LastError() == SocketError::kWouldBlock) {
      ++udp.sendWouldBlock;
      return kComRetryLater;
    }
    LogPrint(LogCat::mp, LogLevel::debug, "ComUDPSend CH:\"%s\" failed (error %d)", udp.name.c_str(),
             platform::net::LastError());
    return 0;
  }
  ComAPIStats().CountSent(outOfBand != 0 ? ComStats::kUdpOutOfBand : ComStats::kUdp, wireLength);
  ComAPIBandwidth().Consume(wireLength, trafficClass);
  udp.lastSendTime = ComTickCount();
  ++udp.packetsSent;
  return length;
}

// Returns the length of one message without its tag, or 0 when the socket has nothing more or
// fails. Rejected datagrams don't end the call; the loop goes straight on to the next.
int ComUDPReceive(ComHandle* handle) {
  if (handle == nullptr) return 0;
  ComUDP& udp = *AsUdp(handle);
  ComUDP& owner = udp.Owner();
  for (;;) {
    SocketAddress from;
    bool truncated = false;
    const int received =
        owner.receiveSocket.ReceiveFrom(owner.workData.data(), owner.workData.size(), &from, &truncated);
    if (received < 0) {
      if (ComIsCountedReceiveError(platform::net::LastError())) ++udp.receiveErrors;
      return 0;
    }
    if (received == 0) return 0;
    const uint32_t now = ComTickCount();
    ComAPIStats().CountReceived(ComStats::kUdp, received, now);

    if (truncated) {
      ComDropDatagram(owner, "ComUDPRecv", "oversized", from.address, received, now);
      continue;
    }
    // Unpacked from workData into receiveData because the plain form can be longer than what came
    // in. The buffer size bounds the output.
    const int length = ComUnpackPacket(owner.workData.data(), received, owner.receiveData.data(), owner.bufferSize);
    if (length < 0) {
      ComDropDatagram(owner, "ComUDPRecv", "malformed", from.address, received, now);
      continue;
    }
    if (from.address == udp.localAddress) continue;  // our own broadcast
    // The tag of the handle that is receiving decides. A datagram with another tag has already
    // left the shared socket, so it is lost to the other handles, and it isn't counted as dropped.
    if (std::memcmp(owner.receiveData.data(), udp.tag.data(), udp.tag.size()) != 0) continue;

    owner.receiveLength = length;
    owner.lastSender = from.address;
    ++udp.packetsReceived;
    // If the time source gives no value, the previous stamp is kept.
    if (uint32_t stamp = 0; ComTimeSourceValue(&stamp)) udp.arrivalStamp = stamp;
    udp.lastReceiveTime = now;
    return length - 4;
  }
}

uint32_t ComUDPQuery(ComHandle* handle, int code) {
  if (handle == nullptr) return 0;
  ComUDP& udp = *AsUdp(handle);
  ComUDP& owner = udp.Owner();
  switch (code) {
    case CAPI_QUERY_PACKETS: return udp.packetsSent + udp.packetsReceived;
    case CAPI_QUERY_RECV_ERRORS: return udp.receiveErrors;
    case CAPI_QUERY_SEND_WOULDBLOCK: return udp.sendWouldBlock;
    // While forwarding is on this is the relay's address, not the final one.
    case CAPI_QUERY_DEST_ADDRESS: return udp.destination.address;
    case CAPI_QUERY_RECV_SOCKET: return static_cast<uint32_t>(owner.receiveSocket.Descriptor());
    case CAPI_QUERY_SEND_SOCKET: return static_cast<uint32_t>(owner.sendSocket.Descriptor());
    case CAPI_QUERY_PACKETS_RECEIVED: return udp.packetsReceived;
    case CAPI_QUERY_PACKETS_SENT: return udp.packetsSent;
    case CAPI_QUERY_MAX_MESSAGE: return static_cast<uint32_t>(udp.bufferSize - 4);
    case CAPI_QUERY_PROTOCOL: return static_cast<uint32_t>(udp.protocol);
    case CAPI_QUERY_STATUS: return 1;
    // Kept by the owner, so a clone reports the sender of the last message accepted on the shared
    // socket, whichever handle received it.
    case CAPI_QUERY_PEER_ADDRESS: return owner.lastSender;
    default: return 0;
  }
}

bool ComAPISetForwarding(ComHandle* handle, uint32_t finalAddress) {
  ComAPILockGuard lock;
  // The protocol test also guards the cast below, which is right only for records of the ComUDP
  // type.
  if (handle == nullptr || !ComHandleIsOpen(handle) || handle->send == nullptr ||
      (handle->protocol != CAPI_UDP && handle->protocol != CAPI_RUDP)) {
    return false;
  }
  ComUDP& udp = *AsUdp(handle);
  // An address of 0 turns forwarding off. The destination itself doesn't change: it becomes the
  // next hop, and forwardAddress names the final receiver.
  udp.forwarding = finalAddress != 0;
  udp.forwardAddress = finalAddress != 0 ? finalAddress : udp.destination.address;
  LogPrint(LogCat::mp, LogLevel::debug, "CH:\"%s\" forwards through %s to %s", udp.name.c_str(),
           platform::net::AddressText(udp.destination.address).c_str(),
           platform::net::AddressText(udp.forwardAddress).c_str());
  return true;
}

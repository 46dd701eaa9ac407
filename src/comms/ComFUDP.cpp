#include "comms/ComFUDP.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "app/log/LogFile.h"
#include "app/log/MonoPrint.h"
#include "comms/ComAPI.h"
#include "comms/ComHandleList.h"
#include "comms/ComLayer.h"
#include "platform/ByteOrder.h"
#include "platform/DebugOutput.h"
#include "platform/net/Socket.h"

namespace {

using platform::net::Socket;
using platform::net::SocketAddress;

constexpr int kLargestWrapped = 2048;
constexpr uint16_t kIdentification = 0xD431;
constexpr uint8_t kTimeToLive = 255;
constexpr uint8_t kUdpProtocol = 17;

const ComCloseLines kRelayCloseLines = {"ComFUDPClose CH:\"%s\"\n", "ComFUDPClose CH:\"%s\"\n", nullptr};

ComFUDP* AsRelay(ComHandle* handle) { return static_cast<ComFUDP*>(handle); }

// The admitted machines, under the layer's lock.
std::set<uint32_t>& Admitted() {
  static auto* admitted = new std::set<uint32_t>();
  return *admitted;
}

void StoreU16BE(uint8_t* p, uint16_t value) {
  p[0] = static_cast<uint8_t>(value >> 8);
  p[1] = static_cast<uint8_t>(value);
}

// The sum of the pseudo-header of RFC 768 for a UDP length.
uint32_t PseudoHeaderSum(uint32_t source, uint32_t destination, uint16_t udpLength) {
  return (source >> 16) + (source & 0xffff) + (destination >> 16) + (destination & 0xffff) + kUdpProtocol +
         udpLength;
}

// The relay's lack of raw sockets is said once in the log (the debugger hears it every time).
void ReportNoRawSockets(int error) {
  static bool reported = false;
  if (reported) return;
  reported = true;
  LogPrint(LogCat::mp, LogLevel::warn,
           "The forwarding relay cannot open raw sockets (error %d): it forwards nothing on this machine", error);
}

// Opens one of the relay's raw sockets; without one the relay forwards nothing that way.
Socket OpenRaw(uint16_t port) {
  Socket raw = Socket::OpenRawUdp();
  if (!raw.Valid()) {
    platform::DebugOutput("We don't support Raw Sockets??  Bad news\n");
    ReportNoRawSockets(platform::net::LastError());
    return Socket();
  }
  raw.SetNonBlocking(true);
  if (!raw.SetHeaderIncluded(true)) {
    platform::DebugOutput("Cannot set HDRINCL!\n");
    ReportNoRawSockets(platform::net::LastError());
    return Socket();
  }
  raw.Bind(SocketAddress{platform::net::kAnyAddress, port});
  return raw;
}

void Refuse(ComFUDP& relay, const char* why, uint32_t from, int length) {
  ++relay.refused;
  ComDropDatagram(relay, "ComFUDPRecv", why, from, length, ComTickCount());
}

// Forwards one wrapped packet, if one is waiting.
int RelayReceive(ComHandle* handle) {
  if (handle == nullptr) return 0;
  ComFUDP& relay = *AsRelay(handle);
  SocketAddress from;
  bool truncated = false;
  const int received = relay.receiveSocket.ReceiveFrom(relay.workData.data(), relay.workData.size(), &from, &truncated);
  if (received < 0) {
    if (ComIsCountedReceiveError(platform::net::LastError())) ++relay.receiveErrors;
    return 0;
  }
  ComRelayWrapped wrapped;
  if (truncated || !ComFUDPUnwrap(relay.workData.data(), received, &wrapped)) {
    Refuse(relay, "short or oversized", from.address, received);
    return 0;
  }
  const bool reliable = (wrapped.flags & kComRelayToReliable) != 0;
  if (!reliable && (wrapped.flags & kComRelayToGame) == 0) {
    platform::DebugOutput("No flags to tell me which port to forward on\n");
    Refuse(relay, "unflagged", from.address, received);
    return 0;
  }
  if (Admitted().count(from.address) == 0 || Admitted().count(wrapped.destination) == 0) {
    Refuse(relay, "unadmitted", from.address, received);
    return 0;
  }
  Socket& raw = reliable ? relay.rawToReliable : relay.rawToGame;
  if (!raw.Valid()) {
    ++relay.refused;
    return 0;
  }
  const uint16_t port = reliable ? kComReliablePort : kComGamePort;
  const uint16_t sourcePort = reliable ? kComRelaySourceToReliable : kComRelaySourceToGame;
  std::vector<uint8_t> datagram(static_cast<size_t>(kComRelayDatagramHeader + wrapped.length));
  ComFUDPBuildDatagram(wrapped.packet, wrapped.length, from.address, wrapped.destination, sourcePort, port,
                       datagram.data(), static_cast<int>(datagram.size()));
  if (raw.SendTo(datagram.data(), datagram.size(), SocketAddress{wrapped.destination, port}) < 0) {
    if (platform::net::LastError() == platform::net::SocketError::kWouldBlock) ++relay.receiveErrors;
    return 0;
  }
  ++relay.forwarded;
  return 0;
}

void RelayClose(ComHandle* handle) {
  ComAPILockGuard lock;
  if (handle == nullptr || !ComHandleIsOpen(handle)) return;
  ComReleaseDatagramChannel(AsRelay(handle), kRelayCloseLines);
}

}  // namespace

ComHandle* ComFUDPOpen(const char* name, int maximumMessage, const char* tag, uint16_t port, uint32_t address) {
  ComAPILockGuard lock;
  if (maximumMessage < 0 || maximumMessage > kComLargestDatagram - 4 || !ComAPILoadSocketLibrary()) return nullptr;
  auto* relay = new ComFUDP();
  ComListNewHandle(relay, name, "ComFUDPOpen CAPIListAppend GlobalListHead IP%08x\n", address);
  relay->protocol = CAPI_UDP;
  relay->receive = RelayReceive;
  relay->address = GetLocalAddress;
  relay->close = RelayClose;
  relay->bufferSize = maximumMessage + 4;
  relay->workData.assign(static_cast<size_t>(std::max(relay->bufferSize, kLargestWrapped)), 0);
  relay->tag = ComTagFrom(tag);
  relay->localAddress = ComLocalAddress();
  relay->destination = SocketAddress{address, port};
  if (!ComOpenDatagramSockets(*relay, port, "ComFUDPOpen")) {
    ComForgetHandle(relay);
    delete relay;
    ComAPIReleaseSocketLibrary();
    return nullptr;
  }
  relay->rawToGame = OpenRaw(kComRelaySourceToGame);
  relay->rawToReliable = OpenRaw(kComRelaySourceToReliable);
  return relay;
}

int ComFUDPSendRelayed(ComUDP* channel, const uint8_t* packet, int length, uint8_t flags) {
  std::vector<uint8_t> wrapped(static_cast<size_t>(kComRelayWrapHeader + std::max(length, 0)));
  const int size = static_cast<int>(wrapped.size());
  if (ComFUDPWrap(flags, channel->forwardAddress, packet, length, wrapped.data(), size) < 0) {
    platform::net::SetLastError(platform::net::SocketError::kMessageSize);
    return -1;
  }
  if (!channel->relaySocket.Valid()) {
    Socket socket = Socket::OpenUdp();
    const uint32_t local = channel->localAddress;
    if (!socket.Valid() || !ComConfigureDatagramSocket(socket) ||
        (platform::net::IsLoopbackAddress(local) && !socket.Bind(SocketAddress{local, 0}))) {
      return -1;
    }
    channel->relaySocket = std::move(socket);
  }
  return channel->relaySocket.SendTo(wrapped.data(), wrapped.size(),
                                     SocketAddress{channel->destination.address, kComRelayPort});
}

void ComFUDPAdmit(uint32_t address) {
  ComAPILockGuard lock;
  Admitted().insert(address);
}

void ComFUDPWithdraw(uint32_t address) {
  ComAPILockGuard lock;
  Admitted().erase(address);
}

void ComFUDPWithdrawAll() {
  ComAPILockGuard lock;
  Admitted().clear();
}

bool ComFUDPUnwrap(const uint8_t* bytes, int length, ComRelayWrapped* wrapped) {
  if (length < kComRelayWrapHeader) return false;
  wrapped->flags = bytes[0];
  wrapped->destination = platform::LoadU32LE(bytes + 1);
  wrapped->packet = bytes + kComRelayWrapHeader;
  wrapped->length = length - kComRelayWrapHeader;
  return true;
}

int ComFUDPWrap(uint8_t flags, uint32_t destination, const uint8_t* packet, int length, uint8_t* out, int capacity) {
  if (length < 0 || kComRelayWrapHeader + length > capacity) return -1;
  out[0] = flags;
  platform::StoreU32LE(out + 1, destination);
  if (length > 0) std::memcpy(out + kComRelayWrapHeader, packet, static_cast<size_t>(length));
  return kComRelayWrapHeader + length;
}

uint16_t ComInternetChecksum(const uint8_t* bytes, int length, uint32_t partial) {
  uint64_t sum = partial;
  for (int i = 0; i + 1 < length; i += 2) sum += static_cast<uint32_t>(bytes[i] << 8 | bytes[i + 1]);
  if (length % 2 != 0) sum += static_cast<uint32_t>(bytes[length - 1]) << 8;
  while ((sum >> 16) != 0) sum = (sum & 0xffff) + (sum >> 16);
  return static_cast<uint16_t>(~sum);
}

int ComFUDPBuildDatagram(const uint8_t* payload, int length, uint32_t source, uint32_t destination,
                         uint16_t sourcePort, uint16_t destinationPort, uint8_t* out, int capacity) {
  const int total = kComRelayDatagramHeader + length;
  if (length < 0 || total > capacity || total > 0xffff) return -1;
  std::memset(out, 0, kComRelayDatagramHeader);
  out[0] = 0x45;
  StoreU16BE(out + 2, static_cast<uint16_t>(total));
  StoreU16BE(out + 4, kIdentification);
  out[8] = kTimeToLive;
  out[9] = kUdpProtocol;
  ComWriteNetworkAddress(source, out + 12);
  ComWriteNetworkAddress(destination, out + 16);
  StoreU16BE(out + 10, ComInternetChecksum(out, 20));

  uint8_t* udp = out + 20;
  const auto udpLength = static_cast<uint16_t>(length + 8);
  StoreU16BE(udp, sourcePort);
  StoreU16BE(udp + 2, destinationPort);
  StoreU16BE(udp + 4, udpLength);
  if (length > 0) std::memcpy(udp + 8, payload, static_cast<size_t>(length));
  uint16_t checksum = ComInternetChecksum(udp, udpLength, PseudoHeaderSum(source, destination, udpLength));
  if (checksum == 0) checksum = 0xffff;  // 0 would mean "no checksum"
  StoreU16BE(udp + 6, checksum);
  return total;
}

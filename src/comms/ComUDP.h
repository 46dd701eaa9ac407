#pragma once
// The UDP channel record. One parent handle per port owns a receiving socket bound to the port
// and a separate sending socket; every further channel opened on the port is a send clone that
// shares the parent's sockets and receive buffer and has its own destination and send buffer.
// Each packet is the 4-byte tag and the message, compressed on the wire when that makes it
// smaller (ComCompress.h). The reliable and forwarding kinds extend this record.
//
// Addresses: the receiving socket binds the port on every interface, so LAN broadcasts arrive.
// When the local address is a loopback address (several instances on one machine, each given
// its own 127.0.0.x with "-ip"), both sockets bind that address instead, so that each instance
// receives only its own traffic and its packets carry its own address as their source.
#include <array>
#include <cstdint>
#include <vector>

#include "comms/ComHandle.h"
#include "platform/net/Socket.h"

struct ComUDP : ComHandle {
  int32_t sendLength = 0;  // bytes of the packet being sent, tag included
  // Where the packet being built lies: the handle's own buffer, or a group's buffer lent for one
  // send. Bytes 0-3 hold the tag, the message follows.
  uint8_t* sendData = nullptr;
  std::vector<uint8_t> ownSendData;  // buffer size bytes
  std::vector<uint8_t> packData;     // the compressed form of the packet being sent
  int32_t receiveLength = 0;         // length of the last packet, tag included
  std::vector<uint8_t> receiveData;  // parent only; clones use the parent's
  std::vector<uint8_t> workData;     // parent only; scratch (received datagrams)

  std::array<uint8_t, 4> tag{};
  platform::net::SocketAddress destination;
  platform::net::Socket sendSocket;     // parent only; clones send through the parent's
  platform::net::Socket receiveSocket;  // parent only

  uint32_t packetsReceived = 0;
  uint32_t packetsSent = 0;
  uint32_t receiveErrors = 0;
  uint32_t sendWouldBlock = 0;
  uint32_t droppedPackets = 0;  // parent: malformed or oversized datagrams
  bool dropReported = false;     // parent: the log has heard of a drop
  uint32_t lastDropReport = 0;  // parent: tick count of the last report

  ComUDP* parent = nullptr;  // null for a parent
  int32_t references = 1;    // parent: 1 + open clones; clone: 1
  bool parentClosed = false; // parent: its own reference is gone
  bool broadcastSet = false;     // parent: SO_BROADCAST is on for the send socket
  bool broadcastWanted = false;  // the destination is the broadcast address

  bool forwarding = false;      // packets go through a forwarding relay
  uint32_t forwardAddress = 0;  // host order: the address given at open; the final destination
  platform::net::Socket relaySocket;

  uint32_t localAddress = 0;  // host order
  uint32_t lastSender = 0;    // host order: source of the last accepted packet (parent)
  uint32_t arrivalStamp = 0;  // the time source's value when the last packet was accepted
  uint32_t lastSendTime = 0;
  uint32_t lastReceiveTime = 0;
  ComHandle* linkedReliable = nullptr;

  ComUDP& Owner() { return parent != nullptr ? *parent : *this; }
};

// The operations of the UDP table, for the kinds that reuse them.
int ComUDPSend(ComHandle* handle, int length, int outOfBand, int messageClass);
int ComUDPReceive(ComHandle* handle);
uint32_t ComUDPQuery(ComHandle* handle, int code);

// The Windows socket errors that a failed receive counts as a receive error.
bool ComIsCountedReceiveError(int error);

// What the UDP kinds (plain, reliable, forwarding) share.
constexpr int kComLargestDatagram = 65507;  // the largest UDP payload
// The tag: the first four characters of the text, padded with zero bytes.
std::array<uint8_t, 4> ComTagFrom(const char* text);
// 1 KB to send, 64 KB to receive, non-blocking.
bool ComConfigureDatagramSocket(platform::net::Socket& socket);
// The parent of the kind on the port for this machine's current address, or null. (The address
// is fixed for a run of the program; tests give each endpoint an address of its own.)
ComUDP* ComFindUdpParent(int32_t protocol, uint16_t port);
// The receiving socket bound to the port (on every interface, or on the local address when that
// is a loopback address) and the sending socket; false, with a log line naming `who`, when either
// cannot be made.
bool ComOpenDatagramSockets(ComUDP& udp, uint16_t port, const char* who);
// Sends a packet as it goes on the wire: to the destination, or wrapped for the relay with the
// flags (0x40 from a UDP channel, 0x80 from a reliable one) when the channel forwards.
int ComTransmitDatagram(ComUDP& udp, const uint8_t* bytes, int length, uint8_t relayFlags);
// Counts a datagram that cannot be a packet and logs it, at most once a second, so that a stream
// of junk cannot fill the log.
void ComDropDatagram(ComUDP& owner, const char* who, const char* why, uint32_t from, int length, uint32_t now);

// Names a new handle, puts it at the head of GlobalListHead and says so: the open's line (given
// the address argument) to the log and the debugger output, then the whole list.
void ComListNewHandle(ComHandle* handle, const char* name, const char* line, uint32_t address);

// How a channel of a UDP kind leaves: a clone at once (its parent loses a reference), a parent
// when its own reference and every clone's are gone (its sockets close). The log lines name the
// kind; `parentKept` (with the references left and the name) may be null.
struct ComCloseLines {
  const char* clone;
  const char* parent;
  const char* parentKept;
};
void ComReleaseDatagramChannel(ComUDP* udp, const ComCloseLines& lines);

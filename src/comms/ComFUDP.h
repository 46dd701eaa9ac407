#pragma once
// The forwarding relay. A machine that cannot reach a peer directly sends its packets, wrapped,
// to a relay's port 2938; the relay rebuilds each as a whole IPv4/UDP datagram whose source is
// the first sender and sends it through a raw socket, so that the destination receives it as if
// it came straight from the sender.
//
// Wrapped packet (the UDP payload sent to the relay):
//
// Offset  Size  Field
//      0     1  flags: bit 7 forward to port 2935, else bit 6 to port 2934 (a reliable channel
//               sets 0x80, a UDP channel 0x40)
//      1     4  the final destination's IPv4 address as a host-order number, least significant
//               byte first (the last octet of the dotted form comes first)
//      5     n  the packet exactly as the channel would have sent it directly
//
// Datagram the relay sends (28 + n bytes; numbers in network order):
//
// Offset  Size  Field
//      0     1  0x45: version 4, header of 5 words
//      1     1  0
//      2     2  total length n + 28
//      4     2  identification 0xD431
//      6     2  0: flags and fragment offset
//      8     1  time to live 255
//      9     1  17: UDP
//     10     2  header checksum (RFC 791, over bytes 0-19)
//     12     4  source: the wrapped packet's sender as the relay saw it
//     16     4  destination: the final destination
//     20     2  UDP source port: 5932 towards 2935, 4932 towards 2934
//     22     2  UDP destination port: 2935 or 2934
//     24     2  UDP length n + 8
//     26     2  UDP checksum (RFC 768, over the pseudo-header, the UDP header and the payload)
//     28     n  the carried packet
//
// The relay is no open relay: it forwards only when both the sender and the final destination
// are machines this one admitted (ComFUDPAdmit, by the connection code as it admits sessions);
// everything else is dropped and counted. Raw sockets need the raw-network privilege; without it
// the relay says so once, opens all the same and forwards nothing.
#include <cstdint>

#include "comms/ComUDP.h"

inline constexpr uint16_t kComRelayPort = 2938;
inline constexpr uint16_t kComGamePort = 2934;
inline constexpr uint16_t kComReliablePort = 2935;
inline constexpr uint16_t kComRelaySourceToGame = 4932;
inline constexpr uint16_t kComRelaySourceToReliable = 5932;
inline constexpr uint8_t kComRelayToReliable = 0x80;
inline constexpr uint8_t kComRelayToGame = 0x40;
inline constexpr int kComRelayWrapHeader = 5;
inline constexpr int kComRelayDatagramHeader = 28;

struct ComFUDP : ComUDP {
  platform::net::Socket rawToGame;      // datagrams to port 2934
  platform::net::Socket rawToReliable;  // datagrams to port 2935
  uint32_t forwarded = 0;
  uint32_t refused = 0;  // not admitted, no flags, too short, or no raw socket
};

// Sends the packet wrapped for the relay at the channel's destination, towards the channel's
// final address: the bytes sent, or -1 with the socket error recorded.
int ComFUDPSendRelayed(ComUDP* channel, const uint8_t* packet, int length, uint8_t flags);

// A wrapped packet's parts; false for fewer than 5 bytes.
struct ComRelayWrapped {
  uint8_t flags = 0;
  uint32_t destination = 0;  // host order
  const uint8_t* packet = nullptr;
  int length = 0;
};
bool ComFUDPUnwrap(const uint8_t* bytes, int length, ComRelayWrapped* wrapped);
// Writes the wrapped form into `out`: its length, or -1 when it does not fit.
int ComFUDPWrap(uint8_t flags, uint32_t destination, const uint8_t* packet, int length, uint8_t* out, int capacity);

// Writes the datagram into `out` (28 + length bytes): its length, or -1 when it does not fit.
int ComFUDPBuildDatagram(const uint8_t* payload, int length, uint32_t source, uint32_t destination,
                         uint16_t sourcePort, uint16_t destinationPort, uint8_t* out, int capacity);

// The Internet checksum (RFC 1071) of the bytes, starting from a partial sum.
uint16_t ComInternetChecksum(const uint8_t* bytes, int length, uint32_t partial = 0);

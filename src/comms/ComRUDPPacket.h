#pragma once
// The reliable-UDP channel's packet, as it lies inside a UDP payload before the packet coder of
// ComCompress.h (which treats it as any other packet):
//
// Offset  Size  Field
//      0     4  tag
//      4     1  flags
//      5     .  the fields the flags select, in the order of the tables below; every number is
//               least significant byte first
//
// Data packets (flags bit 0x80 clear):
//   flag  size  field
//   0x10     2  acknowledgement of the ordinary stream (the sender's received mark)
//   0x08     2  acknowledgement of the urgent stream
//   0x20     2  sequence number of the fragment
//   0x40     0  (no field) the fragment belongs to the urgent stream
//   0x04     2  message number  } only for messages of more than one fragment
//            1  fragment index  }
//            1  fragment count  }
//   0x20     .  payload: the rest of the packet
// A packet with flags 0 is never sent.
//
// Control packets (flags bit 0x80 set, the type in bits 0-3):
//   type                           size  field
//   3 keep-alive                      4  the sender's tick count
//   0 request, 1 accept, 2 confirm,   .  nothing, or the link tail:
//   6 close, 7 close before use       4    the sender's link number
//                                     4    the link number the sender knows for the receiver (0: none)
// The plain form (the flags byte alone) is what every peer speaks. The link tail ties the
// handshake and the close to one link: each channel draws its own number when it opens and tells
// it in its accept and confirm, so a link set up with a peer that tells its number restarts or
// closes only for packets that carry both numbers (ComRUDPReceive.cpp).
#include <cstdint>

inline constexpr uint8_t kRUDPControl = 0x80;
inline constexpr uint8_t kRUDPUrgent = 0x40;
inline constexpr uint8_t kRUDPData = 0x20;
inline constexpr uint8_t kRUDPOrdinaryAck = 0x10;
inline constexpr uint8_t kRUDPUrgentAck = 0x08;
inline constexpr uint8_t kRUDPFragmented = 0x04;

enum ComRUDPControlType : uint8_t {
  kRUDPRequest = 0,
  kRUDPAccept = 1,
  kRUDPConfirm = 2,
  kRUDPKeepAlive = 3,
  kRUDPClose = 6,
  kRUDPCloseUnused = 7,
};

// The tag, the flags and the largest set of data fields.
inline constexpr int kRUDPLargestHeader = 4 + 1 + 2 + 2 + 2 + 4;

// One packet's fields. Numbers are held in 32 bits whatever their size on the wire.
struct ComRUDPPacket {
  uint8_t flags = 0;
  uint32_t ordinaryAck = 0;
  uint32_t urgentAck = 0;
  uint32_t sequence = 0;
  uint32_t messageNumber = 0;
  uint32_t fragmentIndex = 0;
  uint32_t fragmentCount = 1;
  bool linked = false;     // control: the link tail follows the type
  uint32_t link = 0;       // the tail: the sender's link number
  uint32_t heardLink = 0;  // the tail: the receiver's link number as the sender knows it
  uint32_t tick = 0;       // keep-alive
  const uint8_t* payload = nullptr;
  int payloadSize = 0;

  bool IsControl() const { return (flags & kRUDPControl) != 0; }
  uint8_t ControlType() const { return flags & 0x0f; }
  bool HasData() const { return !IsControl() && (flags & kRUDPData) != 0; }
  bool Urgent() const { return (flags & kRUDPUrgent) != 0; }
  // A control packet of the type, carrying what that type carries.
  static ComRUDPPacket Control(uint8_t type);
};

// The bytes of the fields (not the tag, not the payload) that the packet's flags select.
int ComRUDPFieldsSize(const ComRUDPPacket& packet);

// Writes the tag, the flags, the fields and the payload into `out`; the packet's length, or -1
// when it does not fit in `capacity`.
int ComRUDPEncode(const uint8_t tag[4], const ComRUDPPacket& packet, uint8_t* out, int capacity);

// Reads a packet from its flags byte on (`length` bytes, the tag already checked). False when the
// bytes are fewer than the flags announce (a control packet with a part of a link tail among
// them); the payload then points into `bytes`.
bool ComRUDPDecode(const uint8_t* bytes, int length, ComRUDPPacket* packet);

#pragma once
// A packet of the library: the destination id of its messages, then the messages one after the
// other, each its header (VuMessageWire.h) and body. Little-endian.
//
// Offset  Size    Field
//      0     4    destination id creator
//      4     4    destination id number
//   then per message:
//     +0     1    type
//     +1     1|2  body length L (one byte below 128; else two, high byte first, top bit set)
//   +2|3     L    body
//
// A received packet is checked whole before any of its messages is used: the destination id must
// be there and every header and body must lie inside the packet, the last ending at its end.
#include <cstddef>
#include <cstdint>

#include "vu/base/VU_ID.h"
#include "vu/base/VuByteCursor.h"

// The destination id and one three-byte header.
inline constexpr int kVuPacketOverhead = 11;
inline constexpr int kVuDestinationIdSize = 8;

// Writes the destination id; 8, or 0 when the room is too small.
int VuWriteDestinationId(VU_BYTE* buffer, size_t size, VU_ID id);

struct VuPacketMessage {
  uint8_t type = 0;
  const VU_BYTE* body = nullptr;
  int length = 0;
};

// Walks a received packet. Check() first; Next() then yields each message in order.
class VuPacketReader {
 public:
  VuPacketReader(const VU_BYTE* data, size_t size) : data_(data), size_(data != nullptr ? size : 0) {}

  // Whether the packet is well formed; when not, `why` names the fault and `offset` its place.
  bool Check(const char** why, size_t* offset) const;
  VU_ID Destination() const;
  // The next message; false at the end (or past a fault).
  bool Next(VuPacketMessage* message);

 private:
  const VU_BYTE* data_;
  size_t size_;
  size_t position_ = kVuDestinationIdSize;
};

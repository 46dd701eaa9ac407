#include "comms/ComRUDPPacket.h"

#include <cstring>

namespace {

// A field: present when the packet's flags (data) or type (control) select it.
struct Field {
  uint32_t select;  // data: the flag bits; control: a bit per type
  int size;
  uint32_t ComRUDPPacket::*member;
};

constexpr uint32_t TypeBit(uint8_t type) { return 1u << type; }
constexpr uint32_t kLinkTypes = TypeBit(kRUDPRequest) | TypeBit(kRUDPAccept) | TypeBit(kRUDPConfirm) |
                                TypeBit(kRUDPClose) | TypeBit(kRUDPCloseUnused);

// The data fields in their order on the wire; the payload follows when 0x20 is set.
constexpr Field kDataFields[] = {
    {kRUDPOrdinaryAck, 2, &ComRUDPPacket::ordinaryAck},  {kRUDPUrgentAck, 2, &ComRUDPPacket::urgentAck},
    {kRUDPData, 2, &ComRUDPPacket::sequence},            {kRUDPFragmented, 2, &ComRUDPPacket::messageNumber},
    {kRUDPFragmented, 1, &ComRUDPPacket::fragmentIndex}, {kRUDPFragmented, 1, &ComRUDPPacket::fragmentCount},
};

// The control fields; those of the link types only with the link tail.
constexpr Field kControlFields[] = {
    {kLinkTypes, 4, &ComRUDPPacket::link},
    {kLinkTypes, 4, &ComRUDPPacket::heardLink},
    {TypeBit(kRUDPKeepAlive), 4, &ComRUDPPacket::tick},
};

constexpr int kLinkTail = 8;

bool LinkType(const ComRUDPPacket& packet) { return (kLinkTypes & TypeBit(packet.ControlType())) != 0; }

bool Selected(const Field& field, const ComRUDPPacket& packet) {
  if (packet.IsControl()) {
    if ((field.select & TypeBit(packet.ControlType())) == 0) return false;
    return field.select != kLinkTypes || packet.linked;
  }
  return (packet.flags & field.select) != 0;
}

template <class Walk>
void ForEachField(const ComRUDPPacket& packet, Walk walk) {
  if (packet.IsControl()) {
    for (const Field& field : kControlFields) {
      if (Selected(field, packet)) walk(field);
    }
    return;
  }
  for (const Field& field : kDataFields) {
    if (Selected(field, packet)) walk(field);
  }
}

}  // namespace

ComRUDPPacket ComRUDPPacket::Control(uint8_t type) {
  ComRUDPPacket packet;
  packet.flags = static_cast<uint8_t>(kRUDPControl | (type & 0x0f));
  return packet;
}

int ComRUDPFieldsSize(const ComRUDPPacket& packet) {
  int size = 0;
  ForEachField(packet, [&size](const Field& field) { size += field.size; });
  return size;
}

int ComRUDPEncode(const uint8_t tag[4], const ComRUDPPacket& packet, uint8_t* out, int capacity) {
  const int payload = packet.HasData() ? packet.payloadSize : 0;
  const int length = 5 + ComRUDPFieldsSize(packet) + payload;
  if (length > capacity || payload < 0) return -1;
  std::memcpy(out, tag, 4);
  out[4] = packet.flags;
  uint8_t* at = out + 5;
  ForEachField(packet, [&at, &packet](const Field& field) {
    const uint32_t value = packet.*field.member;
    for (int i = 0; i < field.size; ++i) *at++ = static_cast<uint8_t>(value >> (8 * i));
  });
  if (payload > 0) std::memcpy(at, packet.payload, static_cast<size_t>(payload));
  return length;
}

bool ComRUDPDecode(const uint8_t* bytes, int length, ComRUDPPacket* packet) {
  if (length < 1) return false;
  *packet = ComRUDPPacket();
  packet->flags = bytes[0];
  // A link tail is there when its bytes are; a part of one is a packet cut short.
  if (packet->IsControl() && LinkType(*packet) && length > 1) {
    if (length < 1 + kLinkTail) return false;
    packet->linked = true;
  }
  const int fields = ComRUDPFieldsSize(*packet);
  if (length < 1 + fields) return false;
  const uint8_t* at = bytes + 1;
  ForEachField(*packet, [&at, packet](const Field& field) {
    uint32_t value = 0;
    for (int i = 0; i < field.size; ++i) value |= static_cast<uint32_t>(at[i]) << (8 * i);
    packet->*field.member = value;
    at += field.size;
  });
  if (packet->HasData()) {
    packet->payload = at;
    packet->payloadSize = length - 1 - fields;
  }
  return true;
}

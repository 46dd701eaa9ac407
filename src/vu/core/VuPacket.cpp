/*
 * Writes the destination id that opens a packet and walks the messages behind it. Check and Next
 * step by the same header and length rules, but Check keeps its own position, so it does not
 * disturb the walk. Bodies are handed out as pointers into the packet's buffer, which must outlive
 * their use.
 */
#include "vu/core/VuPacket.h"

#include "vu/core/VuMessageWire.h"

int VuWriteDestinationId(VU_BYTE* buffer, size_t size, VU_ID id) {
  platform::ByteWriter out(buffer, size);
  WriteRecordId(out, id);
  return out.Failed() ? 0 : kVuDestinationIdSize;
}

bool VuPacketReader::Check(const char** why, size_t* offset) const {
  auto fault = [&](const char* text, size_t at) {
    if (why != nullptr) *why = text;
    if (offset != nullptr) *offset = at;
    return false;
  };
  if (size_ < kVuDestinationIdSize) return fault("no destination id", 0);
  if (size_ == kVuDestinationIdSize) return fault("no message", size_);
  size_t at = kVuDestinationIdSize;
  while (at < size_) {
    VuMessageHeader header;
    if (!VuReadMessageHeader(data_ + at, size_ - at, &header)) return fault("a header cut short", at);
    const size_t body = at + static_cast<size_t>(header.headerSize);
    // `body` is at most `size_`, since the header was read from within the packet, so the
    // subtraction cannot wrap.
    if (header.length > static_cast<int>(size_ - body)) return fault("a body longer than the packet", at);
    at = body + static_cast<size_t>(header.length);
  }
  return true;
}

VU_ID VuPacketReader::Destination() const {
  platform::ByteReader in(data_, size_);
  return ReadRecordId(in);
}

bool VuPacketReader::Next(VuPacketMessage* message) {
  if (position_ >= size_) return false;
  VuMessageHeader header;
  if (!VuReadMessageHeader(data_ + position_, size_ - position_, &header)) {
    // Jumping to the end makes later calls return false too, instead of reading the faulty header
    // again.
    position_ = size_;
    return false;
  }
  const size_t body = position_ + static_cast<size_t>(header.headerSize);
  if (header.length > static_cast<int>(size_ - body)) {
    position_ = size_;
    return false;
  }
  message->type = header.type;
  message->body = data_ + body;
  message->length = header.length;
  position_ = body + static_cast<size_t>(header.length);
  return true;
}

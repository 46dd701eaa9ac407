/*
 * Carries class fields as plain bytes, with the catalogue row deciding their length and whether
 * the 12-byte head goes before or after them. Encode and Decode follow the same row, so what was
 * received can be written out again unchanged.
 */
#include "vortlib/messages/base/CatalogueMessage.h"

#include <cstdlib>

namespace {

const GameMessageInfo& InfoOf(uint8_t type) {
  const GameMessageInfo* info = GameMessageInfoOf(type);
  if (info == nullptr) std::abort();  // only the classes of the catalogue derive from this base
  return *info;
}

// The value of a length field, or -1 when it is negative.
long LengthAt(const GameMessageLengthField& field, const VU_BYTE* bytes) {
  platform::ByteReader in(bytes + field.offset, field.width);
  switch (field.width) {
    case 1: return in.U8();
    // A negative signed value is returned as it is, so callers test for below zero.
    case 2: return field.isSigned ? static_cast<long>(in.S16()) : static_cast<long>(in.U16());
    default: {
      const uint32_t value = in.U32();
      return field.isSigned && static_cast<int32_t>(value) < 0 ? -1 : static_cast<long>(value);
    }
  }
}

}  // namespace

// The base needs InfoOf again because info_ is not set yet; classBytes_ can use info_ only because
// it is declared after it.
CatalogueMessage::CatalogueMessage(uint8_t type, VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VortanMessage(type, InfoOf(type).family, entityId, target, loopback),
      info_(InfoOf(type)),
      classBytes_(info_.fixedBytes, 0) {}

CatalogueMessage::CatalogueMessage(uint8_t type, VU_ID senderId, VU_ID targetId)
    : VortanMessage(type, InfoOf(type).family, senderId, targetId), info_(InfoOf(type)) {}

// For type 68, a count of 3 at offset 16 gives 17 + 3 x 2 = 23 bytes.
int CatalogueMessage::ClassBytesLength(const GameMessageInfo& info, const VU_BYTE* bytes, size_t available) {
  if (available < info.fixedBytes) return -1;
  // In 64 bits a large length times its multiplier cannot wrap to a small sum and pass the final
  // test.
  uint64_t length = info.fixedBytes;
  for (const GameMessageLengthField* field : {&info.length, &info.secondLength}) {
    if (field->width == 0) continue;
    const long value = LengthAt(*field, bytes);
    if (value < 0) return -1;
    length += static_cast<uint64_t>(value) * field->multiplier;
  }
  return length <= available ? static_cast<int>(length) : -1;
}

int CatalogueMessage::Encode(platform::ByteWriter& out) {
  if (info_.headLast) out.Bytes(classBytes_.data(), classBytes_.size());
  if (out.Failed() || VortanMessage::Encode(out) == 0) return 0;
  if (!info_.headLast) out.Bytes(classBytes_.data(), classBytes_.size());
  return out.Failed() ? 0 : Size();
}

// The bytes are copied before Skip, which moves Position past them.
bool CatalogueMessage::DecodeClassBytes(platform::ByteReader& in, size_t room) {
  const int length = ClassBytesLength(info_, in.Position(), room);
  if (length < 0) return false;
  classBytes_.assign(in.Position(), in.Position() + length);
  in.Skip(static_cast<size_t>(length));
  return !in.Failed();
}

int CatalogueMessage::Decode(platform::ByteReader& in, int length) {
  // Left is tested first because the unsigned subtraction would otherwise wrap to a huge room.
  if (info_.headLast) {
    // The class fields lead; the 12-byte head must still follow them.
    if (in.Left() < static_cast<size_t>(kHeadSize) || !DecodeClassBytes(in, in.Left() - kHeadSize)) return 0;
    if (VortanMessage::Decode(in, length) == 0) return 0;
  } else {
    if (VortanMessage::Decode(in, length) == 0 || !DecodeClassBytes(in, in.Left())) return 0;
  }
  return Size();
}

#pragma once
// The form every game message type has until its own body and processing are written: the class
// fields are carried as bytes, exactly as many as the catalogue's sizes say (the
// fixed bytes plus the variable part its length fields give), so a received message is checked,
// kept and can be passed on unchanged; processing does nothing. A sending constructor gives the
// fixed class bytes, all zero.
//
// Each type's class derives from UnbuiltGameMessage<type>; when a type's body is written, its class
// gets its own fields and its Process in place of this base.
#include <cstdint>
#include <vector>

#include "vortlib/messages/base/GameMessageCatalogue.h"
#include "vortlib/messages/base/VortanMessage.h"

class CatalogueMessage : public VortanMessage {
 public:
  const GameMessageInfo& Info() const { return info_; }
  const std::vector<VU_BYTE>& ClassBytes() const { return classBytes_; }

  int Size() const override { return kHeadSize + static_cast<int>(classBytes_.size()); }
  int Process(bool) override { return 0; }
  int Encode(platform::ByteWriter& out) override;
  int Decode(platform::ByteReader& in, int length) override;

  // The length of the class fields that begin with these bytes (at least the fixed part), or -1
  // when they are too few, or a length field is negative or reaches past `available`.
  static int ClassBytesLength(const GameMessageInfo& info, const VU_BYTE* bytes, size_t available);

 protected:
  CatalogueMessage(uint8_t type, VU_ID entityId, VuTargetEntity* target, bool loopback);
  CatalogueMessage(uint8_t type, VU_ID senderId, VU_ID targetId);

 private:
  bool DecodeClassBytes(platform::ByteReader& in, size_t room);

  const GameMessageInfo& info_;
  std::vector<VU_BYTE> classBytes_;
};

template <uint8_t TypeNumber>
class UnbuiltGameMessage : public CatalogueMessage {
 public:
  static constexpr uint8_t kType = TypeNumber;
  UnbuiltGameMessage(VU_ID entityId, VuTargetEntity* target, bool loopback)
      : CatalogueMessage(TypeNumber, entityId, target, loopback) {}
  UnbuiltGameMessage(VU_ID senderId, VU_ID targetId) : CatalogueMessage(TypeNumber, senderId, targetId) {}
};

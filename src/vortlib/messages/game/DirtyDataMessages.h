#pragma once
// The changed parts of one entity, from its owner to the game: Sim Dirty Data (type 79, sim
// family) and Camp Dirty Data (type 80, campaign family). Only the dirty-data senders build them
// (DirtyDataSenders.h), without loopback: the owner does not read its own record. On every other
// machine of the game the sim loop (type 79) or the campaign thread (type 80) decodes the record
// into its copy of the entity (VortanEntity::DecodeDirty).
//
// Class fields (behind the 12-byte head; the message's entity is the record's):
// Offset  Size  Field
//      0     2  n, the record's length (2 to 1024)
//      2     n  the dirty record: 16-bit dirty bits, then the blocks (VortanEntity.h)
//
// Processing drops a record for an entity this machine does not have (yet), a record for one of
// its own entities, and one that does not come from the entity's owner; a record the entity
// refuses changes nothing. Type 79 counts every message it processes ("SimDirtyData"), type 80
// only those about an entity it has, outside a flush ("CampDirtyData").
#include <cstdint>
#include <vector>

#include "vortlib/entities/VortanEntity.h"
#include "vortlib/messages/base/VortanMessage.h"

class DirtyDataMsg : public VuFieldsMessage<DirtyDataMsg, VortanMessage> {
 public:
  // The record, as the sender copies it in.
  std::vector<uint8_t> data;

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    io.Bytes16(data);
    io.Check(data.size() >= 2 && data.size() <= VortanEntity::kMaxDirtyRecord);
  }

 protected:
  using VuFieldsMessage::VuFieldsMessage;
  // Decodes the record into the entity when it is another machine's and this message comes
  // from its owner.
  void DecodeInto(VuEntity* entity) const;
};

class SimDirtyDataMsg : public DirtyDataMsg {
 public:
  static constexpr uint8_t kType = 79;
  SimDirtyDataMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  SimDirtyDataMsg(VU_ID senderId, VU_ID targetId);
  int Process(bool flush) override;
};

class CampDirtyDataMsg : public DirtyDataMsg {
 public:
  static constexpr uint8_t kType = 80;
  CampDirtyDataMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  CampDirtyDataMsg(VU_ID senderId, VU_ID targetId);
  int Process(bool flush) override;
};

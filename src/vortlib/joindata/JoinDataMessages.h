#pragma once
// The campaign data a joining machine asks its host for, and the host's answers (campaign
// family). The joining machine asks first for the preload (the scenario information), then for
// everything else in one request; the host's campaign thread answers in its next pass
// (SendRequestedData, DataSenders.h), the large parts in numbered blocks (JoinDataBlocks.h).
// Each part that arrives clears its bit of the campaign's join flags and posts 1039 (wParam the
// bit, lParam the block index or 0) to the game window while the menus run; the campaign starts
// the game once no bit is left (1040). What the bytes of each part mean is the campaign's
// (JoinDataHooks.h).
//
// Every body below follows the 12-byte game message head (VortanMessage.h); ids are 8 bytes,
// number first, then creator.
#include <cstdint>
#include <vector>

#include "vortlib/joindata/JoinDataHooks.h"
#include "vortlib/messages/JoinDataBits.h"
#include "vortlib/messages/VortanMessage.h"

// The campaign flag set once the preload arrived.
inline constexpr uint32_t kPreloadReceivedFlag = 0x100;

// RequestCampaignDataMsg (type 61).
// Offset  Size  Field
//      0     8  id of the requesting session (in a refusal: the host's session)
//      8     4  data bits (or a refusal bit)
//     12     1  n, length of the block bit sets: 0 or 80
//     13     n  40 bytes of received objective blocks, then 40 of received unit blocks
class RequestCampaignDataMsg : public VuFieldsMessage<RequestCampaignDataMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 61;
  static constexpr int kBlockBitsSize = 40;

  RequestCampaignDataMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  RequestCampaignDataMsg(VU_ID senderId, VU_ID targetId);

  // Refusals post 1072 or 1074; a request is queued for SendRequestedData while the campaign runs
  // (1), else dropped (-1).
  int Process(bool) override;

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    RawIdField(io, requester);
    io.U32(dataNeeded);
    uint8_t length = hasBlockSets ? 2 * kBlockBitsSize : 0;
    io.U8(length);
    io.Check(length == 0 || length == 2 * kBlockBitsSize);
    if constexpr (Io::kDecoding) hasBlockSets = length != 0;
    if (length != 0) {
      io.Bytes(objectiveBlocks, sizeof objectiveBlocks);
      io.Bytes(unitBlocks, sizeof unitBlocks);
    }
  }

  VU_ID requester;
  uint32_t dataNeeded = 0;
  bool hasBlockSets = false;
  uint8_t objectiveBlocks[kBlockBitsSize] = {};
  uint8_t unitBlocks[kBlockBitsSize] = {};
};

// SendCampaignMsg (type 30): the preload.
// Offset  Size  Field
//      0     4  campaign time, ms
//      4     8  id of the sending session
//     12     2  size m
//     14     4  unused (zero)
//     18     m  scenario information
class SendCampaignMsg : public VuFieldsMessage<SendCampaignMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 30;

  SendCampaignMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  SendCampaignMsg(VU_ID senderId, VU_ID targetId);

  int Process(bool) override;

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    io.U32(campaignTime);
    RawIdField(io, from);
    uint16_t size = static_cast<uint16_t>(data.size());
    io.Check(data.size() <= UINT16_MAX);
    io.U16(size);
    io.Reserved(4);
    io.SizedBytes(data, size);
  }

  uint32_t campaignTime = 0;
  VU_ID from;
  std::vector<uint8_t> data;
};

// SendPersistantListMsg (type 58).
// Offset  Size  Field
//      0     2  size m
//      2     m  persistent objects
class SendPersistantListMsg : public VuFieldsMessage<SendPersistantListMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 58;

  SendPersistantListMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  SendPersistantListMsg(VU_ID senderId, VU_ID targetId);

  int Process(bool) override;

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    io.Bytes16(data);
  }

  std::vector<uint8_t> data;
};

// One block of objective deltas (SendObjDataMsg, type 59) or unit deltas (SendUnitDataMsg, 60).
// Offset  Size  Field
//      0     8  id of the sending session
//      8     2  set number (never 0)
//     10     2  size of this block
//     12     4  total size of the encoded part
//     16     1  index of this block, from 0
//     17     1  number of blocks
//     18     4  unused (zero)
//     22  size  the block's bytes
template <class Self, uint8_t Type>
class JoinBlockMsg : public VuFieldsMessage<Self, VortanMessage> {
 public:
  static constexpr uint8_t kType = Type;

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    RawIdField(io, from);
    io.U16(set);
    uint16_t size = static_cast<uint16_t>(data.size());
    io.Check(data.size() <= UINT16_MAX);
    io.U16(size);
    io.U32(total);
    io.U8(index);
    io.U8(blocks);
    io.Reserved(4);
    io.SizedBytes(data, size);
  }

  VU_ID from;
  uint16_t set = 0;
  uint32_t total = 0;
  uint8_t index = 0;
  uint8_t blocks = 0;
  std::vector<uint8_t> data;

 protected:
  using Fielded = VuFieldsMessage<Self, VortanMessage>;
  JoinBlockMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  JoinBlockMsg(VU_ID senderId, VU_ID targetId);
};

class SendObjDataMsg : public JoinBlockMsg<SendObjDataMsg, 59> {
 public:
  SendObjDataMsg(VU_ID entityId, VuTargetEntity* target, bool loopback) : JoinBlockMsg(entityId, target, loopback) {}
  SendObjDataMsg(VU_ID senderId, VU_ID targetId) : JoinBlockMsg(senderId, targetId) {}
  int Process(bool) override;
};

// Its work is done while it is decoded; processing does nothing.
class SendUnitDataMsg : public JoinBlockMsg<SendUnitDataMsg, 60> {
 public:
  SendUnitDataMsg(VU_ID entityId, VuTargetEntity* target, bool loopback) : JoinBlockMsg(entityId, target, loopback) {}
  SendUnitDataMsg(VU_ID senderId, VU_ID targetId) : JoinBlockMsg(senderId, targetId) {}
  int Process(bool) override { return 0; }

 protected:
  void Decoded() override;
};

// CampDataMsg (type 66).
// Offset  Size  Field
//      0     4  kind: 0 an objective's new deaggregation owner (from the objective's owner; the
//               message's entity is the objective), 1 priorities, 2 a ground unit's order, 3
//               persistent objects cleaned up
//      4     2  size m
//      6     m  the kind's bytes (kind 2: CampUnitOrder; kind 3: none)
class CampDataMsg : public VuFieldsMessage<CampDataMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 66;
  enum Kind : uint32_t { ownership = 0, priorities = 1, unitOrder = 2, cleanUpPersistent = 3 };

  CampDataMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  CampDataMsg(VU_ID senderId, VU_ID targetId);

  int Process(bool) override;

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    io.U32(kind);
    io.Bytes16(data);
  }

  uint32_t kind = 0;
  std::vector<uint8_t> data;
};

// The order of a ground unit another machine owns (CampDataMsg kind 2, whose entity is the unit):
// its owner orders it to the target.
// Offset  Size  Field
//      0     8  the target's VU_ID (number first, as every id in a message body)
//      8     2  the target's grid x
//     10     2  the target's grid y
struct CampUnitOrder {
  VU_ID target;
  int16_t x = 0;
  int16_t y = 0;
  template <class Io>
  void Fields(Io& io) {
    RawIdField(io, target);
    io.S16(x);
    io.S16(y);
  }
};

// SendVCMsg (type 82).
// Offset  Size  Field
//      0     2  size m: 0 without a victory-condition list, else 4 + 44k
//      2     m  the tactical mission's value (4), k records of 42 bytes (VictoryConditionRecord),
//               then 2k zero bytes
class SendVCMsg : public VuFieldsMessage<SendVCMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 82;

  SendVCMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  SendVCMsg(VU_ID senderId, VU_ID targetId);

  int Process(bool) override;

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    io.Bytes16(data);
  }

  // The body's bytes for the conditions, and the conditions back from them (floor((m - 4) / 44)
  // records; false for a body shorter than 4 bytes).
  static std::vector<uint8_t> EncodeConditions(const VictoryConditions& conditions);
  static bool DecodeConditions(const std::vector<uint8_t>& bytes, VictoryConditions* out);

  std::vector<uint8_t> data;
};

// SendVoicesMsg (type 93).
// Offset  Size  Field
//      0     2  size m
//      2     m  m / 12 records of ControllerVoice (airbase id, voice)
class SendVoicesMsg : public VuFieldsMessage<SendVoicesMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 93;

  SendVoicesMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  SendVoicesMsg(VU_ID senderId, VU_ID targetId);

  int Process(bool) override;

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    io.Bytes16(data);
  }

  static std::vector<uint8_t> EncodeVoices(const std::vector<ControllerVoice>& voices);
  static std::vector<ControllerVoice> DecodeVoices(const std::vector<uint8_t>& bytes);

  std::vector<uint8_t> data;
};

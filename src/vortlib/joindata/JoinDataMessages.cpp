/*
 * Handles the messages of a campaign join on arrival: the joining machine's request goes into a
 * queue, and the answers are handed to the campaign through joinhooks. The campaign's join flags
 * are the shared state that sets the order. The preload must come first, because the persistent
 * list and the objective and unit blocks are dropped until its flag is set. An accepted part is
 * decoded, its bit is cleared and progress goes to the window. Blocks collect in the sending
 * session's receive state and are decoded only when their set is whole. Conditions and voices also
 * have their body encoders and decoders here.
 */
#include "vortlib/joindata/JoinDataMessages.h"

#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "app/NamedCriticalSection.h"
#include "app/log/LogFile.h"
#include "app/log/MonoPrint.h"
#include "platform/ByteFields.h"
#include "platform/Time.h"
#include "platform/desktop/GameWindow.h"
#include "vortlib/entities/GameHooks.h"
#include "vortlib/entities/GameThreads.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/joindata/DataSenders.h"
#include "vortlib/joindata/JoinDataBlocks.h"
#include "vortlib/messages/base/GameMessageCatalogue.h"
#include "vortlib/messages/base/MessageChecks.h"
#include "vortlib/messages/game/MessageHooks.h"
#include "vu/core/VuDatabase.h"

namespace {

// Progress is only for the menus' window; when they are not running the post is skipped, and the
// join flags still change as usual.
void PostJoinProgress(uint32_t bit, int index) {
  if (HookMenusRunning()) platform::PostMessage(GameWindowHandle(), GameFlow::kJoinProgress, bit, index);
}

// Null covers four cases: no database yet, an unknown id, an entity that is not a session, and a
// session of another class. Callers that need the sender's receive state must therefore test the
// result.
VortanSessionEntity* KnownSession(VU_ID id) {
  if (vuDatabase == nullptr) return nullptr;
  VuEntity* entity = vuDatabase->Find(id);
  return entity != nullptr && entity->IsSession() ? dynamic_cast<VortanSessionEntity*>(entity) : nullptr;
}

bool PreloadArrived() { return (joinhooks::JoinFlags() & kPreloadReceivedFlag) != 0; }

// What differs between the two block parts as they are received.
struct BlockPart {
  // The join flag that stays set until the whole part has arrived; single blocks leave it alone.
  uint32_t bit;
  // Used directly as a format string with three ints, in the order index, number of blocks, total
  // size, so a new text must keep three matching %d.
  const char* gotBlock;
  const char* gotAll;
  // Reaches the receive state through the sending session, so blocks from two senders never mix in
  // one buffer.
  CampaignDataReceive& (VortanSessionEntity::*receiver)();
  void (*decode)(VuSessionEntity* sender, const JoinBytes& bytes);
};

// The objectives are the theater's, whoever sent them.
void DecodeObjectiveBlocks(VuSessionEntity*, const JoinBytes& bytes) { joinhooks::DecodeObjectiveDeltas(bytes); }

constexpr BlockPart kObjectives{JoinData::objectives, "Got Obj Block #%d total %d tsize %d\n",
                                "Received all OBJ DELTA blocks", &VortanSessionEntity::ObjectiveDataReceive,
                                &DecodeObjectiveBlocks};
constexpr BlockPart kUnits{JoinData::units, "Got Unit Block #%d total %d tsize %d\n", "Got all Unit Blocks",
                           &VortanSessionEntity::UnitDataReceive, &joinhooks::DecodeUnitDeltas};

// Takes one block into the sender's set of the part; decodes the part once it is whole. The
// index to report with 1039, or -1 when the block was refused or a duplicate.
template <class Message>
int TakeBlock(const BlockPart& part, VortanSessionEntity& sender, const Message& message) {
  // A reference into the session, not a copy: what Accept stores here must still be there when the
  // next block of the set arrives.
  CampaignDataReceive& receiver = (sender.*part.receiver)();
  // The block only points at the message's bytes, so the message has to stay alive and unchanged
  // during Accept.
  const joinblocks::Block block{message.set,   message.total, message.index, message.blocks,
                                message.data.data(), static_cast<uint32_t>(message.data.size())};
  const joinblocks::Verdict verdict = joinblocks::Accept(receiver, block, platform::GetTickCount());
  if (verdict.taken == joinblocks::Taken::refused) {
    LogPrint(LogCat::mp, LogLevel::mpjoin, "Refused block %d of %d (set %d, total %u) from 0x%08x: %s",
             block.index, block.blocks, block.set, block.total, sender.Id().creator, verdict.reason);
    return -1;
  }
  if (verdict.taken == joinblocks::Taken::duplicate) return -1;
  if (verdict.startedNewSet) MonoPrint("Tossing old Set, starting a new one\n");
  LogPrint(LogCat::mp, LogLevel::mpjoin, part.gotBlock, block.index, block.blocks, static_cast<int>(block.total));
  // An accepted block that does not finish the set ends here with its own index: block 2 of 5
  // returns 2, and the part's join bit stays set.
  if (verdict.taken != joinblocks::Taken::complete) return block.index;
  joinhooks::ClearJoinFlags(part.bit);
  {
    // The lock covers the decode alone; it is released before the buffer is cleared and the result
    // is logged.
    const NamedLockGuard campaign(campCritical);
    part.decode(&sender, receiver.buffer);
  }
  // Must follow the decode, which reads the part straight out of this buffer.
  receiver.Clear();
  LogPrint(LogCat::mp, LogLevel::mpjoin, "%s", part.gotAll);
  return 0;
}

}  // namespace

// --- RequestCampaignDataMsg ---

RequestCampaignDataMsg::RequestCampaignDataMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::campaign, entityId, target, loopback) {}

RequestCampaignDataMsg::RequestCampaignDataMsg(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(kType, GameMessageFamily::campaign, senderId, targetId) {}

// The refusal bits and the data bits share one word and are tested separately. A word holding only
// a refusal bit posts its window message and then returns -1; one with data bits is queued if the
// campaign runs here.
int RequestCampaignDataMsg::Process(bool) {
  MonoPrint("Process %08x\n", dataNeeded);
  if ((dataNeeded & JoinData::gameFull) != 0) {
    MonoPrint("Bang Crash Whollop\n");
    if (HookMenusRunning()) platform::PostMessage(GameWindowHandle(), GameFlow::kGameFull);
  }
  if ((dataNeeded & JoinData::matchPlay) != 0) {
    MonoPrint("Whollop Crash Bang\n");
    if (HookMenusRunning()) platform::PostMessage(GameWindowHandle(), GameFlow::kMatchPlay);
  }
  // A refusal asks for nothing: answering it would send the host a refusal of its own.
  if ((dataNeeded & JoinData::all) == 0 || !joinhooks::CampaignRunning()) return -1;
  QueueCampaignDataRequest(this);
  return 1;
}

// --- SendCampaignMsg ---

SendCampaignMsg::SendCampaignMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::campaign, entityId, target, loopback) {}

SendCampaignMsg::SendCampaignMsg(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(kType, GameMessageFamily::campaign, senderId, targetId) {}

int SendCampaignMsg::Process(bool) {
  // The bit is cleared after the first preload, so a repeated one returns 0 and cannot overwrite
  // the scenario already in place.
  if (!joinhooks::Needs(JoinData::preload)) return 0;
  {
    const NamedLockGuard campaign(campCritical);
    joinhooks::DecodeScenarioInfo(campaignTime, data);
  }
  joinhooks::ClearJoinFlags(JoinData::preload);
  // Set only after the decode, since this flag opens the way for the persistent list and the delta
  // blocks, which would otherwise be applied before the scenario information exists.
  joinhooks::SetJoinFlags(kPreloadReceivedFlag);
  LogPrint(LogCat::mp, LogLevel::mpjoin, "Received preload");
  PostJoinProgress(JoinData::preload, 0);
  return 1;
}

// --- SendPersistantListMsg ---

SendPersistantListMsg::SendPersistantListMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::campaign, entityId, target, loopback) {}

SendPersistantListMsg::SendPersistantListMsg(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(kType, GameMessageFamily::campaign, senderId, targetId) {}

int SendPersistantListMsg::Process(bool) {
  // Too early is -1 and no longer needed is 0; neither touches the campaign nor notes an arrival
  // time.
  if (!PreloadArrived()) return -1;
  if (!joinhooks::Needs(JoinData::persistent)) return 0;
  joinhooks::NoteJoinDataTime();
  joinhooks::DecodePersistentObjects(data);
  joinhooks::ClearJoinFlags(JoinData::persistent);
  LogPrint(LogCat::mp, LogLevel::mpjoin, "Got persistant list, datablock size %d\n", static_cast<int>(data.size()));
  PostJoinProgress(JoinData::persistent, 0);
  joinhooks::CheckJoinData();
  return 1;
}

// --- the block messages ---

template <class Self, uint8_t Type>
JoinBlockMsg<Self, Type>::JoinBlockMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : Fielded(Type, GameMessageFamily::campaign, entityId, target, loopback) {}

template <class Self, uint8_t Type>
JoinBlockMsg<Self, Type>::JoinBlockMsg(VU_ID senderId, VU_ID targetId)
    : Fielded(Type, GameMessageFamily::campaign, senderId, targetId) {}

// The constructors are defined in this source file, so these instantiations provide them to other
// files that build the messages. Without them the inline constructors in the header would not
// link. The numbers must match the base classes named there.
template class JoinBlockMsg<SendObjDataMsg, 59>;
template class JoinBlockMsg<SendUnitDataMsg, 60>;

int SendObjDataMsg::Process(bool) {
  if (IsLocal() || !PreloadArrived()) return -1;
  VortanSessionEntity* sender = KnownSession(from);
  if (sender == nullptr) return -1;
  if (!joinhooks::Needs(JoinData::objectives)) {
    LogPrint(LogCat::mp, LogLevel::mpjoin, "**** Re-received OBJ DELTAS");
    MonoPrint("**** Re-received OBJ DELTAS\n");
    return 0;
  }
  // Noted before the block is judged, so even a duplicate or refused block counts as an arrival
  // for the join time-out.
  joinhooks::NoteJoinDataTime();
  if (TakeBlock(kObjectives, *sender, *this) < 0) return -1;
  PostJoinProgress(JoinData::objectives, index);
  return 1;
}

// Runs as part of decoding and has no result to return, so an unwanted block is simply left alone.
// The trace line comes before the checks and therefore shows dropped blocks too.
void SendUnitDataMsg::Decoded() {
  MonoPrint("RecvUnitData %08x:%08x %d %d %d\n", from.creator, set, index, static_cast<int>(data.size()), blocks);
  if (IsLocal() || !PreloadArrived() || !joinhooks::Needs(JoinData::units)) return;
  VortanSessionEntity* sender = KnownSession(from);
  if (sender == nullptr) return;
  joinhooks::NoteJoinDataTime();
  const int reported = TakeBlock(kUnits, *sender, *this);
  // The block that completes the set is reported as 0, the earlier ones by their own index; -1
  // posts nothing.
  if (reported >= 0) PostJoinProgress(JoinData::units, reported);
}

// --- CampDataMsg ---

CampDataMsg::CampDataMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::campaign, entityId, target, loopback) {}

CampDataMsg::CampDataMsg(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(kType, GameMessageFamily::campaign, senderId, targetId) {}

namespace {

// The encoded size of CampUnitOrder: 8 bytes of id and two 16-bit coordinates, 8 + 2 + 2 = 12. It
// must change together with that struct's Fields.
constexpr size_t kUnitOrderSize = 12;

// Why a unit order from another machine is turned away (null: it is not).
const char* UnitOrderProblem(const CampDataMsg& message, CampUnitOrder* order) {
  // The sender is checked before the body is read. The size must match exactly, so 11 and 13 bytes
  // are both turned away, and the order is complete only when null is returned.
  if (!SenderInGame(message)) return "a unit order comes only from a session of this game";
  platform::ByteReader in(message.data.data(), message.data.size());
  if (message.data.size() != kUnitOrderSize || !platform::DecodeFields(*order, in)) {
    return "a unit order's body is exactly 12 bytes";
  }
  return nullptr;
}

}  // namespace

int CampDataMsg::Process(bool) {
  switch (kind) {
    case ownership: {
      VuEntity* entity = vuDatabase != nullptr ? vuDatabase->Find(EntityId()) : nullptr;
      // Only the entity's owner may announce this; an unknown entity or another sender changes
      // nothing.
      if (entity == nullptr || !SenderOwns(*this, entity)) return -1;
      const NamedLockGuard lock(campCritical);
      msghook::OwnershipNotice(entity, data);
      return 1;
    }
    case priorities:
      joinhooks::DecodePriorities(KnownSession(Sender()), data);
      joinhooks::ClearJoinFlags(JoinData::priorities);
      LogPrint(LogCat::mp, LogLevel::mpjoin, "Received PO priorities");
      PostJoinProgress(JoinData::priorities, 0);
      joinhooks::CheckJoinData();
      return 1;
    case unitOrder: {
      CampUnitOrder order;
      // UnitOrderProblem also fills the order as it checks, so its fields may be used only after
      // Admit has let the message through.
      if (!Admit(*this, UnitOrderProblem(*this, &order))) return -1;
      joinhooks::OrderGroundUnit(Sender(), EntityId(), order.target, order.x, order.y);
      return 1;
    }
    case cleanUpPersistent:
      joinhooks::CleanUpPersistentObjects();
      return 1;
    default:
      return -1;
  }
}

// --- SendVCMsg ---

SendVCMsg::SendVCMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::campaign, entityId, target, loopback) {}

SendVCMsg::SendVCMsg(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(kType, GameMessageFamily::campaign, senderId, targetId) {}

namespace {

// Each record is followed, after all of them, by two zero bytes of its own.
constexpr size_t kVCRecordStride = VictoryConditionRecord::kSize + 2;

}  // namespace

std::vector<uint8_t> SendVCMsg::EncodeConditions(const VictoryConditions& conditions) {
  const size_t count = conditions.records.size();
  // Zero-filled at full size because the writer stops short of the end. With 3 records the body is
  // 4 + 44 * 3 = 136 bytes, of which 4 + 42 * 3 = 130 are written, leaving the 6 zero bytes that
  // close it.
  std::vector<uint8_t> bytes(4 + kVCRecordStride * count, 0);
  platform::ByteWriter out(bytes.data(), bytes.size());
  out.U32(conditions.missionValue);
  // Copies each record because Fields takes its members by non-const reference, for reading and
  // writing alike.
  for (VictoryConditionRecord record : conditions.records) platform::EncodeFields(record, out);
  return bytes;
}

bool SendVCMsg::DecodeConditions(const std::vector<uint8_t>& bytes, VictoryConditions* out) {
  if (bytes.size() < 4) return false;
  platform::ByteReader in(bytes.data(), bytes.size());
  out->missionValue = in.U32();
  // The count comes from the 44-byte stride although records are read 42 bytes apart. A 100-byte
  // body gives 96 / 44 = 2 records, read from bytes 4 to 87, and the rest is ignored.
  out->records.assign((bytes.size() - 4) / kVCRecordStride, VictoryConditionRecord{});
  for (VictoryConditionRecord& record : out->records) {
    if (!platform::DecodeFields(record, in)) return false;
  }
  return true;
}

int SendVCMsg::Process(bool) {
  LogPrint(LogCat::mp, LogLevel::mpjoin, "Got VC Block size %d", static_cast<int>(data.size()));
  if (IsLocal() || !joinhooks::Needs(JoinData::victoryConditions)) return 0;
  VictoryConditions current;
  VictoryConditions received;
  // Conditions are replaced only if this campaign has a list and the body is not empty. Otherwise
  // the bit is still cleared below, so the join does not wait for a part with no content. A body
  // that fails to decode leaves both the list and the bit as they were.
  if (joinhooks::GetVictoryConditions(&current) && !data.empty()) {
    if (!DecodeConditions(data, &received)) return -1;
    joinhooks::ReplaceVictoryConditions(received);
  }
  joinhooks::ClearJoinFlags(JoinData::victoryConditions);
  LogPrint(LogCat::mp, LogLevel::mpjoin, "Received VC data");
  PostJoinProgress(JoinData::victoryConditions, 0);
  return 1;
}

// --- SendVoicesMsg ---

SendVoicesMsg::SendVoicesMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::campaign, entityId, target, loopback) {}

SendVoicesMsg::SendVoicesMsg(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(kType, GameMessageFamily::campaign, senderId, targetId) {}

std::vector<uint8_t> SendVoicesMsg::EncodeVoices(const std::vector<ControllerVoice>& voices) {
  std::vector<uint8_t> bytes(voices.size() * ControllerVoice::kSize);
  platform::ByteWriter out(bytes.data(), bytes.size());
  for (ControllerVoice voice : voices) platform::EncodeFields(voice, out);
  return bytes;
}

std::vector<ControllerVoice> SendVoicesMsg::DecodeVoices(const std::vector<uint8_t>& bytes) {
  // Whole records only: 30 bytes give 2 voices and the last 6 bytes are not read. An empty body
  // gives an empty list.
  std::vector<ControllerVoice> voices(bytes.size() / ControllerVoice::kSize);
  platform::ByteReader in(bytes.data(), bytes.size());
  for (ControllerVoice& voice : voices) platform::DecodeFields(voice, in);
  return voices;
}

int SendVoicesMsg::Process(bool) {
  LogPrint(LogCat::mp, LogLevel::mpjoin, "Got VC Block size %d", static_cast<int>(data.size()));
  if (IsLocal() || !joinhooks::Needs(JoinData::voices)) return 0;
  for (const ControllerVoice& voice : DecodeVoices(data)) {
    // Only the low byte is the voice, so 0x0103 sets voice 3.
    joinhooks::SetControllerVoice(voice.airbase, static_cast<uint8_t>(voice.voice & 0xFF));
  }
  joinhooks::ClearJoinFlags(JoinData::voices);
  LogPrint(LogCat::mp, LogLevel::mpjoin, "Received Voices data");
  PostJoinProgress(JoinData::voices, 0);
  return 1;
}

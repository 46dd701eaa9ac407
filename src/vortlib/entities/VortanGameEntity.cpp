// The game: construction, its full-update form, the rules and the password.
#include "vortlib/entities/VortanGameEntity.h"

#include <cstring>

#include "vortlib/classtable/ClassTable.h"
#include "vu/core/VuEvents.h"
#include "vu/core/VuSessionEntity.h"

namespace {

constexpr size_t kPasswordField = RulesClass::kPasswordSize;

}  // namespace

VortanGameEntity::VortanGameEntity(uint32_t word, const char* name) : VuGameEntity(word, name) {
  static const uint8_t kZeroRules[kRulesSize] = {};
  rules_.Decode(kZeroRules);
  if (Id().creator == 0) {
    SetId(VU_ID(Id().num, 1));
    RebuildSessionCollection(Id());
  }
  if (!gClassTables.entries.empty()) {
    SetEntityType(static_cast<uint16_t>(gClassTables.cache.gameClass + VU_LAST_ENTITY_TYPE));
  }
}

// After the 14-byte head (n members, a name of L bytes):
//
// Offset   Size  Field
//     14      4  owner id: creator
//     18      4  owner id: number
//     22      4  association id: creator
//     26      4  association id: number
//     30      2  member limit
//     32      2  member count n
//     34     8n  member session ids, number then creator, in list order
//   34+8n     4  game word
//   38+8n     4  game type: 0 none, 1 instant action, 2 dogfight, 3 tactical engagement, 4 campaign
//   42+8n     4  editor flag: 1 while a tactical engagement is being edited
//   46+8n   124  the rules (app/Rules.h), with bytes 0-19 the password field: byte 0 is 1 when the
//                game has a password, 0 when not, bytes 1-19 zero
//  170+8n     1  name length L
//  171+8n     L  name, no terminator
//
// Read, the members are noted (JoinRecordedMembers adds those the database holds), with the local
// session's place among them.
template <class Io>
void VortanGameEntity::RecordFields(Io& io) {
  VU_ID owner = OwnerId();
  VU_ID association = AssociationId();
  std::vector<VU_ID> members;
  uint8_t rules[kRulesSize] = {};
  int32_t gameType = gameType_.load();
  if constexpr (!Io::kDecoding) {
    for (const VuSessionEntity* member : Members()) members.push_back(member->Id());
    RulesToWire(rules);
  }
  RecordIdField(io, owner);
  RecordIdField(io, association);
  io.U16(maxSessions_);
  io.List16(members, RawIdField);
  io.U32(gameValue_);
  io.S32(gameType);
  io.S32(editMode_);
  io.Bytes(rules, sizeof rules);
  io.String8(gameName_);
  if constexpr (Io::kDecoding) {
    gameType_.store(gameType);
    SetOwnerIdQuietly(owner);
    SetAssociation(association);
    RulesFromWire(rules);
    for (size_t i = 0; i < members.size() && localIndex_ < 0; ++i) {
      if (members[i] == vuLocalSession) localIndex_ = static_cast<int32_t>(i);
    }
    receivedMembers_ = members;
    recordedMembers_ = std::move(members);
  }
}

VortanGameEntity::VortanGameEntity(platform::ByteReader& record) : VuGameEntity(record, HeadOnly{}) {
  platform::FieldDecoder io(record);
  RecordFields(io);
}

void VortanGameEntity::RulesToWire(uint8_t* bytes) const {
  rules_.Encode(bytes);
  std::memset(bytes, 0, kPasswordField);
  bytes[0] = hasPassword_ ? 1 : 0;
}

void VortanGameEntity::RulesFromWire(const uint8_t* bytes) {
  hasPassword_ = bytes[0] != 0;
  rules_.Decode(bytes);
  std::memset(rules_.Password, 0, sizeof rules_.Password);
}

int VortanGameEntity::GetGameType(VuGameEntity* game) {
  if (game == nullptr || game == vuPlayerpoolGroup || game->Id() == vuPlayerPoolId) return GameType::none;
  const auto* ours = dynamic_cast<const VortanGameEntity*>(game);
  return ours != nullptr ? ours->gameType_.load() : GameType::none;
}

int VortanGameEntity::GetEditMode(VuGameEntity* game) {
  const auto* ours = dynamic_cast<const VortanGameEntity*>(game);
  return ours != nullptr ? ours->editMode_ : 0;
}

void VortanGameEntity::SetEditMode(int value) {
  editMode_ = value;
  SendGameUpdate();
}

void VortanGameEntity::SetRules(const RulesClass* rules) {
  if (rules == nullptr) return;
  rules_.CopyFrom(rules);
  char password[kPasswordField + 1] = {};
  std::memcpy(password, rules_.Password, kPasswordField);
  password_.Set(password);
  hasPassword_ = password_.IsSet();
  std::memset(password, 0, sizeof password);
  std::memset(rules_.Password, 0, sizeof rules_.Password);
  if (VuState() == VU_MEM_ACTIVE) SendGameUpdate();
}

int VortanGameEntity::CheckPassword(const char* text) const {
  if (IsLocal()) return password_.Matches(text) ? 1 : 0;
  // Another machine's game: its password is known only to its host.
  return !hasPassword_ && (text == nullptr || text[0] == '\0') ? 1 : 0;
}

void VortanGameEntity::SendGameUpdate() {
  // Only a game in the database is sent (and the event's reference must not be its last).
  if (vuGlobalGroup == nullptr || VuState() != VU_MEM_ACTIVE) return;
  PostVuMessage(new VuFullUpdateEvent(this, vuGlobalGroup));
}

int VortanGameEntity::SaveSize() const {
  platform::FieldSizer sizer;
  auto* self = const_cast<VortanGameEntity*>(this);
  self->HeadFields(sizer);
  self->RecordFields(sizer);
  return static_cast<int>(sizer.Size());
}

int VortanGameEntity::Save(platform::ByteWriter& out) const {
  const int size = SaveSize();
  if (out.Left() < static_cast<size_t>(size)) {
    out.MarkFailed();
    return 0;
  }
  platform::FieldEncoder io(out);
  auto* self = const_cast<VortanGameEntity*>(this);
  self->HeadFields(io);
  self->RecordFields(io);
  return out.Failed() ? 0 : size;
}

int VortanGameEntity::Save(FILE* file) const {
  if (file == nullptr) return 0;
  std::vector<uint8_t> record(GameRecordSize() + 4 + kRulesSize);
  platform::ByteWriter out(record.data(), record.size());
  if (!WriteGameRecord(out)) return 0;
  out.S32(gameType_.load());
  uint8_t rules[kRulesSize];
  RulesToWire(rules);
  out.Bytes(rules, sizeof rules);
  if (out.Failed()) return 0;
  return static_cast<int>(std::fwrite(record.data(), 1, record.size(), file));
}

// Groups: construction, the record, membership of a plain group, session events, the
// callbacks of entering and leaving the database, and the factory of the library's types.
#include "vu/core/VuGroupEntity.h"

#include "app/log/LogFile.h"
#include "vu/base/VuLock.h"
#include "vu/base/VuVersion.h"
#include "vu/base/VuxHooks.h"
#include "vu/core/VuCollectionManager.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuEvents.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuLinkedList.h"
#include "vu/core/VuSessionEntity.h"
#include "vu/core/VuSessionFilter.h"

namespace {

constexpr uint16_t kGlobalGroupMaxSessions = 1024;

// Registration is paired with the Unregister calls in the destructor and in
// RebuildSessionCollection. The latter passes a filter that lives on its own stack, so the list
// must not depend on the pointer after construction.
std::unique_ptr<VuOrderedList> NewSessionCollection(VuFilter* filter) {
  auto collection = std::make_unique<VuOrderedList>("sessionColl", filter);
  collection->Register();
  return collection;
}

}  // namespace

VuGroupEntity::VuGroupEntity(uint16_t typeId, const char* name, VuFilter* filter) : VuTargetEntity(typeId) {
  SetGroupName(name);
  if (filter != nullptr) {
    sessionCollection_ = NewSessionCollection(filter);
  } else {
    // The filter is bound to the id the group has now. Code that changes the id later has to
    // rebuild the list, or the filter goes on testing for the old id.
    RebuildSessionCollection(Id());
  }
}

// Members are not added here: AddSession is virtual, and during construction it would not reach a
// subclass's version. The ids wait in recordedMembers_ for JoinRecordedMembers.
VuGroupEntity::VuGroupEntity(platform::ByteReader& record) : VuTargetEntity(record) {
  ReadGroupRecord(record);
  RebuildSessionCollection(Id());
}

VuGroupEntity::VuGroupEntity(platform::ByteReader& record, HeadOnly) : VuTargetEntity(record) {
  RebuildSessionCollection(Id());
}

VuGroupEntity::~VuGroupEntity() {
  if (sessionCollection_) {
    sessionCollection_->Unregister();
    sessionCollection_->Purge(true);
  }
}

// The old members go without RemoveSession, so the game layer is not told about them.
void VuGroupEntity::RebuildSessionCollection(VU_ID groupId) {
  if (sessionCollection_) {
    sessionCollection_->Unregister();
    sessionCollection_->Purge(true);
  }
  VuSessionFilter filter(groupId);
  sessionCollection_ = NewSessionCollection(&filter);
}

// Null becomes an empty name. The cut to 255 keeps the length within the single byte the record
// has for it: a name of 300 characters keeps its first 255.
void VuGroupEntity::SetGroupName(const char* name) {
  groupName_ = name != nullptr ? name : "";
  if (groupName_.size() > kMaxName) groupName_.resize(kMaxName);
}

void VuGroupEntity::SetName(const char* name) {
  SetGroupName(name);
  // A name change that arrives as an event also comes through here, by way of Handle. A group that
  // is not local takes the name without posting an event in its turn.
  if (IsLocal()) PostVuMessage(new VuSessionEvent(this, VU_SESSION_CHANGE_NAME, vuGlobalGroup));
}

// After the 14-byte head (a name of L bytes, n members):
//
// Offset   Size  Field
//     14      4  owner creator
//     18      4  owner number
//     22      4  association creator
//     26      4  association number
//     30      1  name length L
//     31      L  name, no terminator
//   31+L      2  maximum sessions
//   33+L      2  member count n
//   35+L     8n  member session ids, raw, in list order
//
// Read, the members are only noted (JoinRecordedMembers adds those the database holds), with the
// local session's place among them.
template <class Io>
void VuGroupEntity::GroupFields(Io& io) {
  // One field list serves sizing, writing and reading, so the three cannot disagree on the layout.
  // The ids pass through locals because decoding has to store them through the setters.
  VU_ID owner = OwnerId();
  VU_ID association = AssociationId();
  std::vector<VU_ID> members;
  if constexpr (!Io::kDecoding) {
    for (const VuSessionEntity* member : Members()) members.push_back(member->Id());
  }
  RecordIdField(io, owner);
  RecordIdField(io, association);
  io.String8(groupName_);
  io.U16(maxSessions_);
  io.List16(members, RawIdField);
  if constexpr (Io::kDecoding) {
    SetOwnerIdQuietly(owner);
    SetAssociation(association);
    // The walk ends at the first match: with the local session third in the record the index
    // becomes 2, and with no match it stays -1.
    for (size_t i = 0; i < members.size() && localIndex_ < 0; ++i) {
      if (members[i] == vuLocalSession) localIndex_ = static_cast<int32_t>(i);
    }
    recordedMembers_ = std::move(members);
  }
}

// The casts are needed because the field functions also decode and so are not const; sizing leaves
// the group's fields unchanged. A name of 5 bytes and 3 members give 35 + 5 + 24 = 64 bytes.
size_t VuGroupEntity::GroupRecordSize() const {
  platform::FieldSizer sizer;
  auto* self = const_cast<VuGroupEntity*>(this);
  self->HeadFields(sizer);
  self->GroupFields(sizer);
  return sizer.Size();
}

bool VuGroupEntity::WriteGroupRecord(platform::ByteWriter& out) const {
  platform::FieldEncoder io(out);
  auto* self = const_cast<VuGroupEntity*>(this);
  self->HeadFields(io);
  self->GroupFields(io);
  return !out.Failed();
}

// The head is not read here: the base constructor has already taken it from the same reader, which
// now stands at the owner id.
void VuGroupEntity::ReadGroupRecord(platform::ByteReader& in) {
  platform::FieldDecoder io(in);
  GroupFields(io);
}

int VuGroupEntity::SaveSize() const { return static_cast<int>(GroupRecordSize()); }

// The list is moved out first, so a second call adds nothing. Ids that are unknown or do not
// belong to a session are dropped, not kept for later.
void VuGroupEntity::JoinRecordedMembers() {
  const std::vector<VU_ID> members = std::move(recordedMembers_);
  recordedMembers_.clear();
  for (const VU_ID& id : members) {
    VuEntity* member = vuDatabase != nullptr ? vuDatabase->Find(id) : nullptr;
    if (member != nullptr && member->IsSession()) AddSession(static_cast<VuSessionEntity*>(member));
  }
}

// The room is checked before the first byte, so a buffer that is too short is marked failed with
// no part of the record in it.
int VuGroupEntity::Save(platform::ByteWriter& out) const {
  const int size = SaveSize();
  if (out.Left() < static_cast<size_t>(size)) {
    out.MarkFailed();
    return 0;
  }
  return WriteGroupRecord(out) ? size : 0;
}

// SaveSize and the inner Save are virtual, so the buffer fits the record of the actual type. The
// result is the number of bytes fwrite accepted, which can be less than the record.
int VuGroupEntity::Save(FILE* file) const {
  if (file == nullptr) return 0;
  std::vector<VU_BYTE> record(static_cast<size_t>(SaveSize()));
  platform::ByteWriter out(record.data(), record.size());
  if (Save(out) == 0) return 0;
  return static_cast<int>(std::fwrite(record.data(), 1, record.size(), file));
}

int VuGroupEntity::SessionCount() const { return sessionCollection_ ? sessionCollection_->Count() : 0; }

// The pointers are compared as well as the ids: another object carrying a member's id does not
// count as that member.
bool VuGroupEntity::IsMember(VuSessionEntity* session) const {
  return session != nullptr && sessionCollection_ && sessionCollection_->Find(session->Id()) == session;
}

// The result is a copy, so a caller may change the membership while going through it, as
// RemovalCallback does.
std::vector<VuSessionEntity*> VuGroupEntity::Members() const {
  std::vector<VuSessionEntity*> members;
  ForEachMember([&members](VuSessionEntity* member) { members.push_back(member); });
  return members;
}

void VuGroupEntity::ForEachMember(const std::function<void(VuSessionEntity*)>& visit) const {
  if (!sessionCollection_) return;
  sessionCollection_->Visit([&visit](VuEntity* entity) {
    if (entity->IsSession()) visit(static_cast<VuSessionEntity*>(entity));
  });
}

// With the default limit of 6, a call at five members goes on, and one at six returns -1 before
// the hook runs. The hook comes ahead of the membership test because InsertionCallback adds
// existing members again just to have it called.
int VuGroupEntity::PlainAddSession(VuSessionEntity* session) {
  if (session == nullptr) return -1;
  if (SessionCount() >= maxSessions_) return -1;
  VuxGroupAddSession(this, session);
  if (IsMember(session)) return 0;
  return sessionCollection_->Insert(session);
}

int VuGroupEntity::PlainRemoveSession(VuSessionEntity* session) {
  if (session == nullptr) return 0;
  VuxGroupRemoveSession(this, session);
  return sessionCollection_->Remove(session);
}

int VuGroupEntity::AddSession(VuSessionEntity* session) { return PlainAddSession(session); }

int VuGroupEntity::RemoveSession(VuSessionEntity* session) { return PlainRemoveSession(session); }

// Goes through the virtual AddSession, so a game's own handling applies to sessions added by id
// too.
int VuGroupEntity::AddSessionById(VU_ID id) {
  VuEntity* entity = vuDatabase != nullptr ? vuDatabase->Find(id) : nullptr;
  if (entity == nullptr || !entity->IsSession()) return -1;
  return AddSession(static_cast<VuSessionEntity*>(entity));
}

int VuGroupEntity::Distribute(VuSessionEntity*) { return 0; }

int VuGroupEntity::Handle(VuSessionEvent* event) {
  if (event == nullptr) return 0;
  switch (event->Kind()) {
    case VU_SESSION_CHANGE_NAME:
      SetName(event->Name().c_str());
      return 1;
    case VU_SESSION_DISTRIBUTE_ENTITIES:
      return Distribute(nullptr);
    default:
      return 0;
  }
}

int VuGroupEntity::InsertionCallback() {
  // The group is announced before its members; RemovalCallback takes the reverse order. The
  // members are in the list already, so adding them again inserts nothing.
  VuxGroupConnect(this);
  // A game connects its members as it adds them.
  for (VuSessionEntity* member : Members()) AddSession(member);
  return 1;
}

int VuGroupEntity::RemovalCallback() {
  for (VuSessionEntity* member : Members()) RemoveSession(member);
  VuxGroupDisconnect(this);
  return 1;
}

// The group's own id matches without a look-up. Any other id must be that of a session in the
// database, which is checked before the cast.
bool VuGroupEntity::HasTarget(VU_ID id) {
  if (id == Id()) return true;
  VuEntity* entity = vuDatabase != nullptr ? vuDatabase->Find(id) : nullptr;
  return entity != nullptr && entity->IsSession() && IsMember(static_cast<VuSessionEntity*>(entity));
}

bool VuGroupEntity::InTarget(VU_ID id) { return id == Id() || id == vuGlobalGroupId; }

VuTargetEntity* VuGroupEntity::ForwardingTarget() { return vuGlobalGroup; }

// The id can be set after the base constructor because the filter passed in replaces the one that
// would be built on the id. The limit is raised from the default 6 to 1024.
VuGlobalGroup::VuGlobalGroup() : VuGroupEntity(VU_GLOBAL_GROUP_ENTITY_TYPE, VuVersionText(), &vuSessionFilter) {
  SetId(vuGlobalGroupId);
  SetOwnerIdQuietly(vuNullId);
  maxSessions_ = kGlobalGroupMaxSessions;
}

VuEntity* VuCreateLibraryEntity(uint16_t type, platform::ByteReader& record) {
  VuEntity* entity = nullptr;
  switch (type) {
    case VU_SESSION_ENTITY_TYPE:
      entity = new VuSessionEntity(record);
      break;
    case VU_GROUP_ENTITY_TYPE:
      entity = new VuGroupEntity(record);
      break;
    case VU_GAME_ENTITY_TYPE:
      entity = new VuGameEntity(record);
      break;
    default:
      return nullptr;
  }
  // The object was chosen by the type argument, but the record carries a type of its own; a
  // mismatch is dropped like a record that ran short.
  if (record.Failed() || entity->Type() != type) {
    LogPrint(LogCat::vu, LogLevel::warn, "Record of a type %u entity does not read: dropped", type);
    // Taking a reference and giving it back leaves the disposal to the reference count instead of
    // a direct delete.
    VuReferenceEntity(entity);
    VuDeReferenceEntity(entity);
    return nullptr;
  }
  // By now the constructor has finished, so AddSession reaches the game's override, and a record
  // that failed to read has added no members.
  if (entity->IsGroup()) static_cast<VuGroupEntity*>(entity)->JoinRecordedMembers();
  return entity;
}

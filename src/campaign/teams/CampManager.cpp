/*
 * Creates, stores and restores the tasking managers of teams, and keeps each team's three slots in
 * step with the entity database. Network records, the teams file and new teams all reach a
 * concrete manager through one table of maker functions per domain, so makers have to be
 * registered before any of those paths can produce one. Inserting a manager into the database
 * fills its team's slot through InsertionCallback, and removing it empties the slot through
 * RemovalCallback. The maker paths therefore never write a slot themselves.
 */
#include "campaign/teams/CampManager.h"

#include <array>
#include <cstdio>

#include "app/NamedCriticalSection.h"
#include "app/log/LogFile.h"
#include "app/log/NotBuiltYet.h"
#include "campaign/teams/Team.h"
#include "vortlib/classtable/ClassTable.h"
#include "vortlib/entities/GameThreads.h"
#include "vortlib/entities/LocalSession.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuSessionEntity.h"

namespace {

constexpr int kAirDomain = 2, kNavalDomain = 4;
constexpr uint8_t kManagerClass = 3;

// Indexed by domain minus 2, so air is 0 and naval is 2. A null function pointer means that this
// way of making a manager is not registered.
std::array<CampManagerMakers, 3> gMakers{};

const CampManagerMakers* MakersFor(int domain) {
  return domain >= kAirDomain && domain <= kNavalDomain ? &gMakers[static_cast<size_t>(domain - kAirDomain)] : nullptr;
}

// The default case covers naval, so callers pass only domains that MakersFor has accepted.
const char* ManagerName(int domain) {
  switch (domain) {
    case 2: return "AirTaskingManagerClass";
    case 3: return "GroundTaskingManagerClass";
    default: return "NavalTaskingManagerClass";
  }
}

// An unknown entity type gives 0, which neither MakersFor nor TeamSlot accepts, so it ends as a
// null result there.
int DomainOf(uint16_t entityType) {
  const ClassTableEntry* entry = GetClassEntry(entityType);
  return entry != nullptr ? entry->Key(VU_DOMAIN) : 0;
}

// The common fields, in the order both forms give them after the ids.
struct ManagerHeader {
  VU_ID id, ownerId;
  uint16_t type = 0, flags = 0;
  uint8_t owner = 0;
  // Decides whether the 8-byte owner id sits between the id and the type: 21 bytes with it, 13
  // without.
  bool stream = true;

  template <class Io>
  void Fields(Io& io) {
    RawIdField(io, id);
    if (stream) RawIdField(io, ownerId);
    io.U16(type);
    io.U16(flags);
    io.U8(owner);
  }
};

ManagerHeader ReadHeader(platform::ByteReader& in, bool stream) {
  ManagerHeader header;
  // Must be set before decoding, because Fields branches on it while it reads.
  header.stream = stream;
  platform::DecodeFields(header, in);
  return header;
}

}  // namespace

CampManagerClass::CampManagerClass(uint16_t entityType, uint8_t team) : VortanEntity(entityType), owner(team) {
  JoinGame();
}

CampManagerClass::CampManagerClass(platform::ByteReader& stream) : VortanEntity(0) {
  const ManagerHeader header = ReadHeader(stream, true);
  SetId(header.id);
  SetOwnerIdQuietly(header.ownerId);
  SetEntityType(header.type);
  managerFlags = header.flags;
  owner = header.owner;
  JoinGame();
}

CampManagerClass::CampManagerClass(platform::ByteReader& file, FromFile) : VortanEntity(0) {
  // These reads follow the file order (id 8, type 2, flags 2, team 1, 13 bytes in all). The
  // ownership step below consumes nothing, so the cursor ends where the subclass's fields begin.
  const VU_ID id = ReadRawId(file);
  const uint16_t type = file.U16();
  SetId(id);
  SetEntityType(type);
  if (LocalSessionHasGame() && !LocalGameIsLocal() && vuLocalSessionEntity != nullptr &&
      vuLocalSessionEntity->Game() != nullptr) {
    SetOwnerId(vuLocalSessionEntity->Game()->OwnerId());
  }
  managerFlags = file.U16();
  owner = file.U8();
  JoinGame();
}

void CampManagerClass::JoinGame() {
  if (vuLocalSessionEntity != nullptr && vuLocalSessionEntity->Game() != nullptr) {
    SetAssociation(vuLocalSessionEntity->Game()->Id());
  }
}

CampManagerClass::~CampManagerClass() {
  // Searches every team rather than trusting owner, and compares pointers, so a manager deleted
  // without passing through RemovalCallback leaves no dangling slot and a successor's slot is
  // untouched.
  for (TeamClass* team : TeamInfo) {
    if (team == nullptr) continue;
    for (VortanEntity** slot : {&team->AirManager, &team->GroundManager, &team->NavalManager}) {
      if (*slot == this) *slot = nullptr;
    }
  }
}

int CampManagerClass::Save(platform::ByteWriter& out) const {
  ManagerHeader header{Id(), OwnerId(), Type(), managerFlags, owner, true};
  return platform::EncodeFields(header, out) ? kStreamHeaderSize : 0;
}

void CampManagerClass::AppendFileBlock(std::vector<uint8_t>& out) const {
  ManagerHeader header{Id(), OwnerId(), Type(), managerFlags, owner, false};
  platform::AppendFields(header, out);
}

int CampManagerClass::Save(FILE* file) const {
  // The block comes from the virtual AppendFileBlock, so a subclass's fields are written as well.
  // A null file or a short write returns 0.
  std::vector<uint8_t> block;
  AppendFileBlock(block);
  return file != nullptr && std::fwrite(block.data(), 1, block.size(), file) == block.size()
             ? static_cast<int>(block.size())
             : 0;
}

VortanEntity** CampManagerClass::TeamSlot(TeamClass* team, int domain) {
  if (team == nullptr) return nullptr;
  switch (domain) {
    case 2: return &team->AirManager;
    case 3: return &team->GroundManager;
    case 4: return &team->NavalManager;
    default: return nullptr;
  }
}

int CampManagerClass::InsertionCallback() {
  // Taken before the slot lookup, so a manager whose team does not exist holds a reference too,
  // and RemovalCallback gives it back in either case.
  VuReferenceEntity(this);
  holdsReference_ = true;
  VortanEntity** slot = TeamSlot(GetTeamObject(owner), DomainOf(Type()));
  if (slot == nullptr) return 0;
  auto* previous = static_cast<CampManagerClass*>(*slot);
  *slot = this;
  // The slot already names the new manager here, so if this release destroys the old one, its
  // destructor finds nothing of its own to clear. Its flag is dropped first so that its later
  // RemovalCallback does not release the same reference again.
  if (previous != nullptr && previous != this && previous->holdsReference_) {
    previous->holdsReference_ = false;
    VuDeReferenceEntity(previous);
  }
  return 0;
}

int CampManagerClass::RemovalCallback() {
  VortanEntity::RemovalCallback();
  VortanEntity** slot = TeamSlot(GetTeamObject(owner), DomainOf(Type()));
  // A manager another replaced leaves its successor in the slot.
  if (slot != nullptr && *slot == this) *slot = nullptr;
  // Kept last, since the release may destroy this object: no member is touched after it.
  if (holdsReference_) {
    holdsReference_ = false;
    VuDeReferenceEntity(this);
  }
  return 0;
}

void SetCampManagerMakers(int domain, const CampManagerMakers& makers) {
  if (domain >= kAirDomain && domain <= kNavalDomain) gMakers[static_cast<size_t>(domain - kAirDomain)] = makers;
}

VuEntity* NewCampManager(uint16_t entityType, platform::ByteReader& stream) {
  const NamedLockGuard lock(campCritical);
  const int domain = DomainOf(entityType);
  VuEntity* made = nullptr;
  if (domain == 1) {
    made = new TeamClass(stream);
  } else if (const CampManagerMakers* makers = MakersFor(domain)) {
    if (makers->fromStream == nullptr) {
      NotBuiltYet(ManagerName(domain));
      return nullptr;
    }
    made = makers->fromStream(entityType, stream);
  }
  // A constructor cannot return failure, so a short record shows only in the cursor afterwards.
  // The half-read object is discarded here, for teams and managers alike.
  if (made != nullptr && stream.Failed()) {
    delete made;
    return nullptr;
  }
  return made;
}

VuEntity* CreateCampManagerFromRecord(uint16_t entityType, uint16_t size, const VU_BYTE* data) {
  platform::ByteReader record(data, size);
  VuEntity* made = NewCampManager(entityType, record);
  // Leftover bytes mean the record and the maker disagree on the layout. If a maker reads 58 bytes
  // of a 60-byte record, Left() is 2 and the entity is dropped.
  if (made == nullptr || record.Left() == 0) return made;
  LogPrint(LogCat::campaign, LogLevel::warn, "Record of manager type %u (%u bytes) does not read back: dropped\n",
           entityType, size);
  delete made;
  return nullptr;
}

void NewTeamManagers(TeamClass* team) {
  if (team == nullptr) return;
  for (int domain = kAirDomain; domain <= kNavalDomain; ++domain) {
    const CampManagerMakers* makers = MakersFor(domain);
    if (makers->forTeam == nullptr) {
      NotBuiltYet(ManagerName(domain));
      continue;
    }
    // The key is domain, class 3, type 1; index 0 is taken as not found, and that domain is
    // skipped while the others go on.
    const int index = FindClassIndex(static_cast<uint8_t>(domain), 3, 1, 0, 0, 0, 0, 0);
    if (index == 0) {
      LogPrint(LogCat::campaign, LogLevel::warn, "The class table has no %s: team %d plans without it\n",
               ManagerName(domain), team->GetTeamNumber());
      continue;
    }
    CampManagerClass* manager =
        makers->forTeam(static_cast<uint16_t>(index + VU_LAST_ENTITY_TYPE), team->GetTeamNumber());
    // A manager the database did not take still belongs to this function, so it is deleted here.
    // One that was taken is already in the team's slot.
    if (manager != nullptr && (vuDatabase == nullptr || vuDatabase->Insert(manager) <= 0)) delete manager;
  }
}

void RemoveTeamManagers(TeamClass* team) {
  if (team == nullptr || vuDatabase == nullptr) return;
  // The list copies the three pointers before the first removal, so RemovalCallback may clear the
  // slots without disturbing the loop.
  for (VortanEntity* manager : {team->AirManager, team->GroundManager, team->NavalManager}) {
    if (manager != nullptr) vuDatabase->Remove(manager);
  }
}

void WriteTeamManagerBlocks(const TeamClass* team, std::vector<uint8_t>& out) {
  if (team == nullptr) return;
  // The order matters: ReadTeamManagerBlocks accepts only rising domains. An empty slot writes
  // nothing, and the reader copes with the gap.
  for (VortanEntity* manager : {team->AirManager, team->GroundManager, team->NavalManager}) {
    if (manager != nullptr) static_cast<const CampManagerClass*>(manager)->AppendFileBlock(out);
  }
}

bool ReadTeamManagerBlocks(TeamClass*, platform::ByteReader& in, int version) {
  // Starting at 1 lets the first block be of domain 2 and keeps a team record, domain 1, from
  // being taken for a manager.
  int lastDomain = 1;
  while (in.Left() >= static_cast<size_t>(CampManagerClass::kFileHeaderSize)) {
    // A block names its type after the id, as the next team's record does: the domain tells them
    // apart and gives the block's maker.
    platform::ByteReader peek = in;
    // Steps over the entity id on a copy, so the real cursor stays at the start of the block, for
    // the maker or for whoever reads what follows.
    peek.Skip(8);
    const uint16_t type = peek.U16();
    const ClassTableEntry* entry = GetClassEntry(type);
    const int domain = entry != nullptr ? entry->Key(VU_DOMAIN) : 0;
    // After a ground block (3) only a naval one (4) is accepted; another 2 or 3 ends this team's
    // run. That is the normal end, hence true.
    if (entry == nullptr || entry->Key(VU_CLASS) != kManagerClass || domain <= lastDomain || domain > kNavalDomain) {
      return true;
    }
    const CampManagerMakers* makers = MakersFor(domain);
    if (makers->fromFile == nullptr) {
      NotBuiltYet(ManagerName(domain));
      return false;
    }
    CampManagerClass* manager = makers->fromFile(in, version);
    if (manager == nullptr || in.Failed()) {
      delete manager;
      return false;
    }
    // A refused insertion does not fail the read: the cursor is already past the block, so the
    // following ones can still be read.
    if (vuDatabase == nullptr || vuDatabase->Insert(manager) <= 0) delete manager;
    lastDomain = domain;
  }
  return true;
}

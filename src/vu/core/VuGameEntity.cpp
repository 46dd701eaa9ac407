// Games and the player pool: the game record, membership with connections and client counting,
// the ownership distribution, and what a game leaving the database does to its members.
#include "app/log/LogFile.h"
#include "comms/ComAPI.h"
#include "vu/base/VuLock.h"
#include "vu/base/VuVersion.h"
#include "vu/base/VuxHooks.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuEvents.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuIterator.h"
#include "vu/core/VuLibraryState.h"
#include "vu/core/VuLinkedList.h"
#include "vu/core/VuSessionEntity.h"

namespace {

constexpr uint16_t kPlayerPoolMaxSessions = 255;
// One slot for each bit that 1u << d can reach; an entity's Domain() indexes the arrays in
// Distribute and must stay below this.
constexpr int kDomains = 32;

// Null counts as neither, even while the two globals are themselves null.
bool IsPoolOrGlobal(const VuEntity* game) {
  return game != nullptr && (game == vuPlayerpoolGroup || game == vuGlobalGroup);
}

bool OwnedBy(const VuEntity* entity, const VuSessionEntity* session) {
  return entity->OwnerId().creator == session->SessionId();
}

bool InDatabase(const VuEntity* entity) { return entity->VuState() == VU_MEM_ACTIVE; }

// The entities the walk looks at, with a reference each so that removing them is safe.
std::vector<VuScopedReference> DatabaseEntities(bool gamesOnly) {
  // Callers remove entities and change owners while going through this list, so it is filled
  // completely before they start and no iterator is open by then.
  std::vector<VuScopedReference> entities;
  if (vuDatabase == nullptr) return entities;
  VuDatabaseIterator walk;
  for (VuEntity* entity = walk.GetFirst(); entity != nullptr; entity = walk.GetNext()) {
    if (gamesOnly && !entity->IsGame()) continue;
    entities.emplace_back(entity);
  }
  return entities;
}

}  // namespace

VuGameEntity::VuGameEntity(uint32_t gameValue, const char* gameName)
    : VuGameEntity(VU_GAME_ENTITY_TYPE, "Vu2 Game", gameValue, gameName) {}

VuGameEntity::VuGameEntity(uint16_t typeId, const char* groupName, uint32_t gameValue, const char* gameName)
    : VuGroupEntity(typeId, groupName), gameValue_(gameValue), gameName_(gameName != nullptr ? gameName : "") {
  if (gameName_.size() > kMaxName) gameName_.resize(kMaxName);
}

// After the group's fields:
//
// Offset      Size  Field
//   35+L+8n      4  game value
//   39+L+8n      1  game-name length G
//   40+L+8n      G  game name, no terminator
template <class Io>
void VuGameEntity::GameFields(Io& io) {
  // Decoding, sizing and encoding all run through these calls, so their order is the record's
  // layout and a field added here changes all three together.
  io.U32(gameValue_);
  io.String8(gameName_);
}

// GameFields is not run here, so the value and name are not taken from the record.
VuGameEntity::VuGameEntity(platform::ByteReader& record, HeadOnly) : VuGroupEntity(record, HeadOnly{}) {
  SetGroupName("Vu2 Game");
}

VuGameEntity::VuGameEntity(platform::ByteReader& record) : VuGroupEntity(record) {
  platform::FieldDecoder io(record);
  GameFields(io);
}

size_t VuGameEntity::GameRecordSize() const {
  platform::FieldSizer sizer;
  const_cast<VuGameEntity*>(this)->GameFields(sizer);
  return GroupRecordSize() + sizer.Size();
}

bool VuGameEntity::WriteGameRecord(platform::ByteWriter& out) const {
  if (!WriteGroupRecord(out)) return false;
  platform::FieldEncoder io(out);
  const_cast<VuGameEntity*>(this)->GameFields(io);
  return !out.Failed();
}

int VuGameEntity::SaveSize() const { return static_cast<int>(GameRecordSize()); }

int VuGameEntity::Save(platform::ByteWriter& out) const {
  const size_t size = GameRecordSize();
  // Checked before the first byte, so a buffer that is too short gets a failed mark and no partial
  // record.
  if (out.Left() < size) {
    out.MarkFailed();
    return 0;
  }
  return WriteGameRecord(out) ? static_cast<int>(size) : 0;
}

void VuGameEntity::SetName(const char* name) {
  gameName_ = name != nullptr ? name : "";
  if (gameName_.size() > kMaxName) gameName_.resize(kMaxName);
  if (IsLocal()) PostVuMessage(new VuSessionEvent(this, VU_SESSION_CHANGE_NAME, vuGlobalGroup));
}

bool VuGameEntity::IsLocalSessionsGame() const {
  return vuLocalSessionEntity != nullptr && vuLocalSessionEntity->Game() == this;
}

// Gives -1 for null or a full game before any hook has run, and 0 for a session that is a member
// already. If the local session joins, the connect hook runs for the members already there; for
// another session it runs only if this is the local session's game.
int VuGameEntity::AddSession(VuSessionEntity* session) {
  if (session == nullptr) return -1;
  if (SessionCount() >= maxSessions_) return -1;
  if (session == vuLocalSessionEntity) {
    for (VuSessionEntity* member : Members()) {
      if (member != vuLocalSessionEntity) VuxSessionConnect(member);
    }
  } else if (IsLocalSessionsGame()) {
    VuxSessionConnect(session);
    // Membership is asked before the insertion below, so adding a member again does not count its
    // client twice.
    if (!IsPoolOrGlobal(this) && !IsMember(session)) ComAPIAddClient();
  }
  VuxGroupAddSession(this, session);
  if (IsMember(session)) return 0;
  return sessionCollection_->Insert(session);
}

int VuGameEntity::RemoveSession(VuSessionEntity* session) {
  if (session == nullptr) return 0;
  if (session == vuLocalSessionEntity) {
    for (VuSessionEntity* member : Members()) VuxSessionDisconnect(member);
  } else {
    if (session->Action() == VU_SESSION_LEAVING && vuLocalSessionEntity != nullptr) {
      VuGameEntity* localGame = VuLocalGame();
      if (localGame != nullptr && localGame->OwnerId() == session->Id()) {
        VuxPostChatLine("Lost connection to host\n");
      } else {
        char line[VuSessionEntity::kMaxName + 32];
        std::snprintf(line, sizeof line, "%s disconnected\n", session->PlayerName());
        VuxPostChatLine(line);
      }
    }
    VuxSessionDisconnect(session);
    VuGameEntity* localGame = VuLocalGame();
    // IsMember must be asked before the session is taken out below, or it would be false and the
    // client would stay counted. Without a player pool or a local game the client is dropped with
    // no such check.
    if (vuPlayerpoolGroup == nullptr || localGame == nullptr ||
        (localGame == this && !IsPoolOrGlobal(this) && IsMember(session))) {
      ComAPIDeleteClient();
    }
  }
  VuxGroupRemoveSession(this, session);
  return sessionCollection_->Remove(session);
}

// Whether the session has left the database is settled once, before any removal, and handed to the
// predicate with each entity the session owns. With no database the list is empty, so vuDatabase
// needs no check here.
void VuGameEntity::RemoveEntitiesOf(VuSessionEntity* session, bool (*picked)(const VuEntity*, bool sessionGone)) {
  const bool gone = !InDatabase(session);
  for (const VuScopedReference& held : DatabaseEntities(false)) {
    VuEntity* entity = held.Get();
    if (entity == session || !OwnedBy(entity, session) || !picked(entity, gone)) continue;
    vuDatabase->Remove(entity);
  }
}

// Lays the members' loads end to end per domain and gives the local session the entities whose id
// number, modulo the total, falls in its stretch. With loads 2, 3 and 5 and the local session
// second, the total is 10 and its stretch is 2 to 4: number 23 leaves 3 and is taken, number 27
// leaves 7 and is not. With a leaving session only that session's entities are dealt out and its
// load is left out; with null the owner does not matter.
int VuGameEntity::Distribute(VuSessionEntity* leaving) {
  if (leaving != nullptr && leaving->GameId() != Id()) return 1;
  VuSessionEntity* local = vuLocalSessionEntity;
  if (local == nullptr) return 0;
  int64_t total[kDomains] = {};
  int64_t low[kDomains] = {};
  int64_t high[kDomains];
  // low is still 0, so a load of 0 makes the stretch empty and nothing is taken.
  for (int64_t& h : high) h = static_cast<int64_t>(local->Load()) - 1;

  const std::vector<VuSessionEntity*> members = Members();
  bool counted = false;
  for (const VuSessionEntity* member : members) {
    if (member == leaving) continue;
    for (int d = 0; d < kDomains; ++d) {
      if ((member->DomainMask() & (1u << d)) == 0) continue;
      total[d] += member->Load();
      counted = true;
    }
  }
  if (!counted) return 0;
  bool localIsMember = false;
  for (const VuSessionEntity* member : members) {
    if (member == local) {
      localIsMember = true;
      // Only loads listed before the local session shift its stretch, so the result depends on the
      // order of Members().
      break;
    }
    if (member == leaving) continue;
    for (int d = 0; d < kDomains; ++d) {
      if ((member->DomainMask() & (1u << d)) == 0) continue;
      low[d] += member->Load();
      high[d] += member->Load();
    }
  }

  // An outsider takes nothing over; it only clears away what the leaving session owned.
  if (!localIsMember) {
    if (leaving == nullptr) return -1;
    RemoveEntitiesOf(leaving, [](const VuEntity* entity, bool gone) {
      return gone || (entity->IsTransferable() && !entity->IsGlobal());
    });
    return 1;
  }

  const bool gameListWalk = local->GameId() != Id();
  const bool leavingGone = leaving != nullptr && !InDatabase(leaving);
  for (const VuScopedReference& held : DatabaseEntities(gameListWalk)) {
    VuEntity* entity = held.Get();
    if (leaving != nullptr) {
      if (!OwnedBy(entity, leaving)) continue;
      if (!entity->IsTransferable()) {
        if (leavingGone && vuDatabase != nullptr) vuDatabase->Remove(entity);
        continue;
      }
    }
    if ((local->DomainMask() & (1u << entity->Domain())) == 0) continue;
    // An associated entity lends its id and domain, so that the two get the same remainder against
    // the same total.
    const VuEntity* reference = entity;
    if (entity->AssociationId() != vuNullId && vuDatabase != nullptr) {
      VuEntity* associated = vuDatabase->Find(entity->AssociationId());
      if (associated != nullptr) reference = associated;
    }
    const int domain = reference->Domain();
    // No load in the domain: the modulo below would divide by zero.
    if (total[domain] == 0) continue;
    const int64_t k = reference->Id().num % static_cast<uint64_t>(total[domain]);
    if (k < low[domain] || k > high[domain] || !entity->IsTransferable() || entity->IsGlobal()) continue;
    if (gameListWalk && leavingGone) continue;
    entity->SetOwnerId(vuLocalSession);
  }
  return 1;
}

int VuGameEntity::RemovalCallback() {
  // Its members land in the player pool, in list order, until one that has moved on already.
  for (VuSessionEntity* member : Members()) {
    if (member->GameId() != Id()) break;
    if (vuPlayerpoolGroup != nullptr) member->JoinGame(vuPlayerpoolGroup);
  }
  VuxGroupDisconnect(this);
  return 1;
}

VuPlayerPoolGroup::VuPlayerPoolGroup(uint32_t gameValue)
    : VuGameEntity(VU_PLAYER_POOL_GROUP_ENTITY_TYPE, VuVersionText(), gameValue, "Player Pool") {
  SetId(vuPlayerPoolId);
  SetOwnerIdQuietly(vuNullId);
  maxSessions_ = kPlayerPoolMaxSessions;
  RebuildSessionCollection(vuPlayerPoolId);
}

// Unlike a game, the pool hands nothing over: it only removes what the leaving session owned, and
// persistent entities stay even when that session has left the database.
int VuPlayerPoolGroup::Distribute(VuSessionEntity* leaving) {
  if (leaving == nullptr || leaving->GameId() != Id()) return 1;
  RemoveEntitiesOf(leaving, [](const VuEntity* entity, bool gone) {
    return !entity->IsPersistent() && (gone || (entity->IsTransferable() && !entity->IsGlobal()));
  });
  return 1;
}

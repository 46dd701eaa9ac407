/*
 * Applies received dirty records to this machine's copies of entities. Both Process methods look
 * the entity up, hold a reference to it for the whole call and leave the ownership checks and the
 * decoding to the shared DecodeInto. They differ in the message family and in when they count.
 */
#include "vortlib/messages/game/DirtyDataMessages.h"

#include "app/log/LogFile.h"
#include "vortlib/messages/base/GameMessageCatalogue.h"
#include "vu/core/VuDatabase.h"

namespace {

// The database's entity of the id, referenced while the message works on it.
VuScopedReference FindEntity(VU_ID id) {
  // Stays empty without a database, so callers test Get() before they use it.
  VuScopedReference found;
  if (vuDatabase != nullptr) found.Reset(vuDatabase->Find(id));
  return found;
}

}  // namespace

void DirtyDataMsg::DecodeInto(VuEntity* entity) const {
  // A record for a local entity ends here without a log line; the warning below is for records
  // that are refused.
  if (entity->IsLocal()) return;
  auto* game = dynamic_cast<VortanEntity*>(entity);
  // The null test comes first and also picks the logged reason, so an entity of the wrong class is
  // reported as that even when the sender is wrong too.
  if (game == nullptr || Sender() != entity->OwnerId()) {
    LogPrint(LogCat::mp, LogLevel::warn, "Dirty data for %08x:%08x from %08x:%08x dropped: %s", entity->Id().creator,
             entity->Id().num, Sender().creator, Sender().num,
             game == nullptr ? "not a game entity" : "the sender does not own it");
    return;
  }
  game->DecodeDirty(data.data(), data.size());
}

SimDirtyDataMsg::SimDirtyDataMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : DirtyDataMsg(kType, GameMessageFamily::sim, entityId, target, loopback) {}

SimDirtyDataMsg::SimDirtyDataMsg(VU_ID senderId, VU_ID targetId)
    : DirtyDataMsg(kType, GameMessageFamily::sim, senderId, targetId) {}

int SimDirtyDataMsg::Process(bool flush) {
  const VuScopedReference entity = FindEntity(EntityId());
  CountProcessedMessage(kType);
  if (entity.Get() != nullptr && !flush) DecodeInto(entity.Get());
  return 0;
}

CampDirtyDataMsg::CampDirtyDataMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : DirtyDataMsg(kType, GameMessageFamily::campaign, entityId, target, loopback) {}

CampDirtyDataMsg::CampDirtyDataMsg(VU_ID senderId, VU_ID targetId)
    : DirtyDataMsg(kType, GameMessageFamily::campaign, senderId, targetId) {}

int CampDirtyDataMsg::Process(bool flush) {
  const VuScopedReference entity = FindEntity(EntityId());
  if (entity.Get() == nullptr || flush) return 0;
  CountProcessedMessage(kType);
  DecodeInto(entity.Get());
  return 0;
}

/*
 * Compares a message's sender with the session that owns or takes part in something, so handlers
 * can refuse what others may not send. Each sender test passes a message that is not remote at
 * once, then looks up the entity, game or session and answers false when the lookup finds nothing.
 * Admit takes the outcome as a reason string, where null means accept.
 */
#include "vortlib/messages/base/MessageChecks.h"

#include "app/log/LogFile.h"
#include "vortlib/messages/base/GameMessageCatalogue.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuMessage.h"
#include "vu/core/VuSessionEntity.h"

bool SenderOwns(const VuMessage& message, const VuEntity* entity) {
  if (!message.IsRemote()) return true;
  return entity != nullptr && entity->OwnerId() == message.Sender();
}

bool SenderOwns(const VuMessage& message, VU_ID entity) {
  if (!message.IsRemote()) return true;
  return SenderOwns(message, vuDatabase != nullptr ? vuDatabase->Find(entity) : nullptr);
}

bool SenderOwnsGame(const VuMessage& message) {
  if (!message.IsRemote()) return true;
  const VuGameEntity* game = vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Game() : nullptr;
  return game != nullptr && game->OwnerId() == message.Sender();
}

bool SenderIs(const VuMessage& message, VU_ID session) { return !message.IsRemote() || message.Sender() == session; }

bool SenderInGame(const VuMessage& message) {
  if (!message.IsRemote()) return true;
  VuGameEntity* game = vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Game() : nullptr;
  VuEntity* sender = vuDatabase != nullptr ? vuDatabase->Find(message.Sender()) : nullptr;
  // The kind is tested before the cast below, so an id that resolves to another kind of entity is
  // refused and never treated as a session.
  if (game == nullptr || sender == nullptr || !sender->IsSession()) return false;
  auto* session = static_cast<VuSessionEntity*>(sender);
  // Either side may hold the link: the game's member list, or the game id the session itself
  // carries.
  return game->IsMember(session) || session->GameId() == game->Id();
}

bool Admit(const VuMessage& message, const char* why) {
  if (why == nullptr) return true;
  const GameMessageInfo* info = GameMessageInfoOf(message.Type());
  const VU_ID from = message.Sender();
  LogPrint(LogCat::mp, LogLevel::warn, "%s from %08x:%08x refused: %s", info != nullptr ? info->className : "message",
           from.num, from.creator, why);
  return false;
}

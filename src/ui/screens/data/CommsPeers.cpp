/*
 * Sends chat lines and logbook requests from the local session to another one, and looks up team
 * names. Both sends do nothing without a local session. Chat goes through a replaceable function
 * pointer, while logbook requests are sent directly.
 */
#include "ui/screens/data/CommsPeers.h"

#include <atomic>
#include <iterator>

#include "app/log/NotBuiltYet.h"
#include "campaign/teams/Team.h"
#include "vortlib/messages/base/MessageTargets.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/MenuMessages.h"
#include "vu/core/VuSessionEntity.h"

// The team-name table the dogfight screen fills from the menus' texts when it loads.
const char* DogfightTeamName(int team) {
  // The bound comes from the table itself, so a negative or too large team never indexes it.
  return team >= 0 && team < static_cast<int>(std::size(DefaultTeamNames)) ? DefaultTeamNames[team] : "";
}

namespace {

void SendChatToSession(VuSessionEntity* target, const char* text) {
  if (target == nullptr || text == nullptr || vuLocalSessionEntity == nullptr) return;
  auto* message = new UI_SendChatMsg(target->Id(), target, false);
  message->fromId = vuLocalSessionEntity->Id();
  message->text = text;
  VortanSendMessage(message, true);
}

std::atomic<ChatSender> gChatSender{SendChatToSession};

}  // namespace

void RequestPlayerLogbook(VU_ID session) {
  if (vuLocalSessionEntity == nullptr || session == vuLocalSessionEntity->Id()) return;
  VuTargetEntity* target = SessionTarget(session);
  if (target == nullptr) return;
  auto* request = new RequestLogbookMsg(session, target, false);
  request->requesterId = vuLocalSessionEntity->Id();
  VortanSendMessage(request, true);
}

void SendChatMessage(VuSessionEntity* target, const char* text) { gChatSender.load()(target, text); }

// Null puts the standard sender back, so the pointer is never null and SendChatMessage can call it
// unchecked. Passing the returned sender in again undoes a replacement.
ChatSender SetChatSender(ChatSender sender) { return gChatSender.exchange(sender != nullptr ? sender : SendChatToSession); }

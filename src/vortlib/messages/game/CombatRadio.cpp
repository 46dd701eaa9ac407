/*
 * Turns a filled CombatCall into one heap-allocated radio chatter message and hands it to the
 * shared send path, unreliably.
 */
#include "vortlib/messages/game/CombatRadio.h"

#include <algorithm>
#include <iterator>

#include "vortlib/messages/base/VortanSendMessage.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuSessionEntity.h"

namespace {

// The value of the audience byte for a call to everybody.
constexpr uint8_t kEveryone = 0;

}  // namespace

void SendCombatCall(const CombatCall& call) {
  // Without a local session the target is null; the message is still built and passed on with it.
  VuTargetEntity* game = vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Game() : nullptr;
  auto* message = new RadioChatterMsg(call.addressee, game, true);
  message->speakerId = call.speaker;
  message->audience = kEveryone;
  message->voiceId = call.voice;
  message->messageNumber = call.number;
  std::copy(std::begin(call.words), std::end(call.words), message->words);
  VortanSendMessage(message, false);
}

/*
 * Builds the two radio message types with their type number and family, and works out how many
 * call words RadioChatterMsg sends.
 */
#include "vortlib/messages/RadioMessages.h"

#include "vortlib/messages/GameMessageCatalogue.h"

RadioChatterMsg::RadioChatterMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::sim, entityId, target, loopback) {}

RadioChatterMsg::RadioChatterMsg(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(kType, GameMessageFamily::sim, senderId, targetId) {}

// Only trailing zeros are dropped: words 5, 0, 7 followed by zeros give 3, keeping the inner zero
// in place.
uint8_t RadioChatterMsg::WordsInUse() const {
  uint8_t used = kWords;
  while (used > 0 && words[used - 1] == 0) --used;
  return used;
}

VoiceDataMsg::VoiceDataMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::voice, entityId, target, loopback) {}

VoiceDataMsg::VoiceDataMsg(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(kType, GameMessageFamily::voice, senderId, targetId) {}

#pragma once
// The game's message factory, through which the entity library's receive path (CreateGameMessage,
// vu/VuxHooks.h) builds a received game message by its type: a new message of the type's class in its receive form (sender and
// target ids; the family is the class's own until the body is decoded), for types 22 to 84, 87,
// 88 and 90 to 95. Types 85, 86 and 89, and every other value, give null: the receive path drops
// such a message.
#include <cstdint>

#include "vu/base/VU_ID.h"

class VortanMessage;
class VuMessage;

VortanMessage* NewGameMessage(uint8_t type, VU_ID sender, VU_ID target);
// The same in the form of the library's message hook (VuxGameHooks::createGameMessage).
VuMessage* CreateReceivedGameMessage(uint8_t type, VU_ID sender, VU_ID target);


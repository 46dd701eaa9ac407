#pragma once
// The game's answers to the entity library. The library sits below the game, so the game
// registers these when it starts the library; until then the library runs on its own types.
//
// - the class-entry look-up: for an entity type of 100 or more, the type record at the head of
//   the class-table entry of index type - 100, or null when the table has no such entry;
// - the entity factory: turns an entity received from another machine (its type, the length of
//   its record and the record) into a game object, or null when it cannot.
#include <cstdint>

#include "vu/VuByteCursor.h"

class VuEntity;
struct VuEntityType;

using VuxClassEntryHook = const VuEntityType* (*)(uint16_t type);
using VuxCreateEntityHook = VuEntity* (*)(uint16_t type, uint16_t size, const VU_BYTE* data);

void VuxSetClassEntryHook(VuxClassEntryHook hook);
void VuxSetCreateEntityHook(VuxCreateEntityHook hook);

// The class table's type record for a type of 100 or more; null without a hook or entry.
const VuEntityType* VuxClassEntry(uint16_t type);
// The game's object for a received entity; null without a hook, or when the game refuses.
VuEntity* VuxCreateEntity(uint16_t type, uint16_t size, const VU_BYTE* data);

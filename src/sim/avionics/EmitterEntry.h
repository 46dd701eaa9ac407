#pragma once
// One known hostile ground emitter of a fire control computer's list: the situation display draws
// its threat ring, the HARM targeting sensor adds the emitters it hears. The list is singly linked
// from the computer's emitterList; each entry holds a counted reference on its entity.
#include <cstdint>

#include "vu/core/VuEntity.h"

struct EmitterEntry {
  // The ring is shown (set when the entry is made); the entry came from the data-link rebuild.
  static constexpr int kShowRing = 0x2, kDataLinked = 0x1;

  EmitterEntry* next = nullptr;
  int flags = kShowRing;
  // The warning receiver's symbol of the emitter's radar.
  int symbol = 0;
  // The ring's radius (nautical miles): the weapon range against air targets.
  float range = 0.0f;
  // Sim time of the entry's making (ms).
  uint32_t created = 0;
  VuScopedReference entity;

  // A new entry on the entity: its radar's symbol, its weapon range against air targets.
  explicit EmitterEntry(VuEntity* object);
  // A campaign entity that has come into the sim stands for its lead component from now on.
  void RefreshEntity();
  // The entity is still in the world.
  bool EntityExists() const;
};

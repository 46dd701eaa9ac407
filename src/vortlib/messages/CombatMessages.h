#pragma once
// Combat messages: damage, weapon fire, missile endgame, death and ejection (sim family), and the
// campaign's weapon fire between units (campaign family; its class fields come first and the
// 12-byte head after them).
//
// Their bodies and processing are not built yet: until they are, each carries its
// class fields as bytes, sized by the catalogue (CatalogueMessage.h), and processes as nothing.
#include "vortlib/messages/CatalogueMessage.h"

class DamageMsg : public UnbuiltGameMessage<22> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

class WeaponFireMsg : public UnbuiltGameMessage<23> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

class MissileEndMsg : public UnbuiltGameMessage<43> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

class DeathMsg : public UnbuiltGameMessage<47> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

class EjectMsg : public UnbuiltGameMessage<64> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

class CampWeaponFireMsg : public UnbuiltGameMessage<24> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

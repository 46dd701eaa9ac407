#pragma once
// Aircraft slots and dogfight settings (sim family).
//
// Their bodies and processing are not built yet: until they are, each carries its
// class fields as bytes, sized by the catalogue (CatalogueMessage.h), and processes as nothing.
#include "vortlib/messages/CatalogueMessage.h"

class UI_RequestDogfightInfoMsg : public UnbuiltGameMessage<52> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

class UI_SendDogfightInfoMsg : public UnbuiltGameMessage<53> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

class UI_RequestAircraftSlotMsg : public UnbuiltGameMessage<54> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

class UI_SendAircraftSlotMsg : public UnbuiltGameMessage<55> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

class RegenerationMsg : public UnbuiltGameMessage<74> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

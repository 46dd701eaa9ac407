#pragma once
// Wingman commands, AI mode changes (sim family) and diverts (campaign family).
//
// Their bodies and processing are not built yet: until they are, each carries its
// class fields as bytes, sized by the catalogue (CatalogueMessage.h), and processes as nothing.
#include "vortlib/messages/CatalogueMessage.h"

class WingmanMsg : public UnbuiltGameMessage<37> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

class AirAIModeMsg : public UnbuiltGameMessage<38> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

class DivertMsg : public UnbuiltGameMessage<40> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

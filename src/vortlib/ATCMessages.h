#pragma once
// Air traffic control requests and the tower's commands (sim family).
//
// Their bodies and processing are not built yet: until they are, each carries its
// class fields as bytes, sized by the catalogue (CatalogueMessage.h), and processes as nothing.
#include "vortlib/CatalogueMessage.h"

class ATCMsg : public UnbuiltGameMessage<46> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

class ATCCmd : public UnbuiltGameMessage<71> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

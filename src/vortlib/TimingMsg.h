#pragma once
// The host's game time and compression for the machines of its game (campaign family).
//
// Its body and processing are not built yet: until they are, it carries its
// class fields as bytes, sized by the catalogue (CatalogueMessage.h), and processes as nothing.
#include "vortlib/CatalogueMessage.h"

class TimingMsg : public UnbuiltGameMessage<31> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

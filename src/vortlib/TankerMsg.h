#pragma once
// Requests to a tanker and its answers (sim family).
//
// Its body and processing are not built yet: until they are, it carries its
// class fields as bytes, sized by the catalogue (CatalogueMessage.h), and processes as nothing.
#include "vortlib/CatalogueMessage.h"

class TankerMsg : public UnbuiltGameMessage<63> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

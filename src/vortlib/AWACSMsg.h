#pragma once
// Requests to the AWACS controller (sim family).
//
// Its body and processing are not built yet: until they are, it carries its
// class fields as bytes, sized by the catalogue (CatalogueMessage.h), and processes as nothing.
#include "vortlib/CatalogueMessage.h"

class AWACSMsg : public UnbuiltGameMessage<44> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

#pragma once
// The deaggregation and reaggregation requests between the machines of a game (sim family).
//
// Its body and processing are not built yet: until they are, it carries its
// class fields as bytes, sized by the catalogue (CatalogueMessage.h), and processes as nothing.
#include "vortlib/CatalogueMessage.h"

class SimCampMsg : public UnbuiltGameMessage<26> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

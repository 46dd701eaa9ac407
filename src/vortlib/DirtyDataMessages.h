#pragma once
// The changed parts of one entity, from its owner to the game: sim dirty data (sim family) and
// campaign dirty data (campaign family).
//
// Their bodies and processing are not built yet: until they are, each carries its
// class fields as bytes, sized by the catalogue (CatalogueMessage.h), and processes as nothing.
#include "vortlib/CatalogueMessage.h"

class SimDirtyDataMsg : public UnbuiltGameMessage<79> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

class CampDirtyDataMsg : public UnbuiltGameMessage<80> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

#pragma once
// The mission evaluation's exchange of pilot records (sim family).
//
// Its body and processing are not built yet: until they are, it carries its
// class fields as bytes, sized by the catalogue (CatalogueMessage.h), and processes as nothing.
#include "vortlib/CatalogueMessage.h"

class SendEvalMsg : public UnbuiltGameMessage<84> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

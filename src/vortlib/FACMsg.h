#pragma once
// Forward air controller requests and answers (sim family).
//
// Its body and processing are not built yet: until they are, it carries its
// class fields as bytes, sized by the catalogue (CatalogueMessage.h), and processes as nothing.
#include "vortlib/CatalogueMessage.h"

class FACMsg : public UnbuiltGameMessage<45> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

#pragma once
// The campaign's weapon fire between units (campaign family); its class fields come first
// and the 12-byte head after them.
//
// Its body and processing are not built yet: until they are, it carries its
// class fields as bytes, sized by the catalogue (CatalogueMessage.h), and processes as nothing.
#include "vortlib/CatalogueMessage.h"

class CampWeaponFireMsg : public UnbuiltGameMessage<24> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

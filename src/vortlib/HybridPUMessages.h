#pragma once
// The host-only position-update state and the position-update cap (sim family).
//
// Their bodies and processing are not built yet: until they are, each carries its
// class fields as bytes, sized by the catalogue (CatalogueMessage.h), and processes as nothing.
#include "vortlib/CatalogueMessage.h"

class HostOnlyPUMsg : public UnbuiltGameMessage<91> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

class QueryHostOnlyPUMsg : public UnbuiltGameMessage<92> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

class AdjustPUCapMsg : public UnbuiltGameMessage<94> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

#pragma once
// Tasking, mission request and flight plan messages (campaign family).
//
// Their bodies and processing are not built yet: until they are, each carries its
// class fields as bytes, sized by the catalogue (CatalogueMessage.h), and processes as nothing.
#include "vortlib/messages/CatalogueMessage.h"

class CampTaskingMsg : public UnbuiltGameMessage<32> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

class AirTaskingMsg : public UnbuiltGameMessage<33> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

class GndTaskingMsg : public UnbuiltGameMessage<34> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

class NavalTaskingMsg : public UnbuiltGameMessage<35> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

class MissionRequestMsg : public UnbuiltGameMessage<39> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

class FlightPlanMsg : public UnbuiltGameMessage<78> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

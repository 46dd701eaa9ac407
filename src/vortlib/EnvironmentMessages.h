#pragma once
// Environment, track and effect messages: wind, weather, landings, control surfaces, on-screen
// text, persistent effects, radar tracks, laser designation, data link and ATC violations.
//
// The wind and weather bodies are built (WeatherMessages.h); the others' bodies and processing
// are not built yet: until they are, each carries its class fields as bytes, sized by the
// catalogue (CatalogueMessage.h), and processes as nothing.
#include "vortlib/CatalogueMessage.h"
#include "vortlib/WeatherMessages.h"

class LandingMsg : public UnbuiltGameMessage<49> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

class ControlSurfaceMsg : public UnbuiltGameMessage<50> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

class GraphicsTextDisplayMsg : public UnbuiltGameMessage<56> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

class AddSFXMsg : public UnbuiltGameMessage<57> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

class TrackMsg : public UnbuiltGameMessage<65> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

class LaserDesignateMsg : public UnbuiltGameMessage<70> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

class DLinkMsg : public UnbuiltGameMessage<72> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

class ATCViolationMsg : public UnbuiltGameMessage<87> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

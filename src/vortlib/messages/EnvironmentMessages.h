#pragma once
// Environment, track and effect messages: wind, weather, landings, control surfaces, on-screen
// text, persistent effects, radar tracks, laser designation, data link and ATC violations.
//
// The wind and weather bodies are built (WeatherMessages.h); the others' bodies and processing
// are not built yet (but the Radar Track body): until they are, each carries its class fields as
// bytes, sized by the catalogue (CatalogueMessage.h), and processes as nothing.
#include "vortlib/messages/CatalogueMessage.h"
#include "vortlib/messages/VortanMessage.h"
#include "vortlib/messages/WeatherMessages.h"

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

// Radar Track (65): the message's entity is the tracking platform. Class fields behind the head:
// Offset  Size  Field
//      0     2  track event kind
//      2     2  value
//      4     8  the tracked entity (number, then creator)
// Its processing is not built yet.
class TrackMsg : public VuFieldsMessage<TrackMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 65;

  TrackMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  TrackMsg(VU_ID senderId, VU_ID targetId);

  int Process(bool flush) override;

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    io.U16(trackType);
    io.U16(value);
    RawIdField(io, trackedId);
  }

  uint16_t trackType = 0;
  uint16_t value = 0;
  VU_ID trackedId;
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

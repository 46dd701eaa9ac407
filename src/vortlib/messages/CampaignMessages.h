#pragma once
// Campaign and unit messages: campaign, unit, objective, unit assignment, team, campaign event,
// unit order and session latency. The deaggregation and reaggregation requests between the
// machines of a game are SimCampMsg.h.
//
// Their bodies and processing are not built yet: until they are, each carries its
// class fields as bytes, sized by the catalogue (CatalogueMessage.h), and processes as nothing.
#include <cstdint>

#include "vortlib/messages/CatalogueMessage.h"
#include "vu/VU_ID.h"

class VuSessionEntity;

class CampMsg : public UnbuiltGameMessage<25> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

class UnitMsg : public UnbuiltGameMessage<27> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

class ObjectiveMsg : public UnbuiltGameMessage<28> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

class UnitAssignmentMsg : public UnbuiltGameMessage<29> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

class TeamMsg : public UnbuiltGameMessage<36> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

class CampEventMsg : public UnbuiltGameMessage<48> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

class DontPlanMsg : public UnbuiltGameMessage<88> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

class SessionLatencyMsg : public UnbuiltGameMessage<95> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

// Asks the owner of the local game for a round trip of a SessionLatencyMsg (the timing step of a
// joining machine): the send time is noted in the owner's session, the request goes reliably.
void SendSessionLatencyRequest(VuSessionEntity* owner);

// Sends the Camp Message of code 6 (the bullseye is at cell x, y) to the game, reliably, naming
// the local session.
void SendCampBullseye(int16_t x, int16_t y);

// What a campaign event message (48) tells every machine: an event of a kind (5 a unit broke, 6 a
// unit was killed) for a team at a cell, by a country, about an entity, with the text's number and
// a further value.
struct CampEventData {
  int kind = 0;
  int team = 0;
  int16_t x = 0, y = 0;
  int country = 0;
  VU_ID entity;
  int eventNumber = 0;
  int value = 0;
};
// Posts the event to the game.
void SendCampEvent(const CampEventData& event);
// Sends a unit message (27) about the unit to a target with its code and five data words; 0 when
// nothing was sent.
int SendUnitMsg(VU_ID unit, VU_ID target, int message, const int (&data)[5]);
// Sends a flight's new loadouts to its owner (a flight plan message of kind 1: a 4-byte word, the
// count byte and the 48-byte loadouts).
struct LoadoutStruct;
void SendFlightLoadout(VU_ID flight, VU_ID owner, const LoadoutStruct* loadouts, int count);
// The flight's radio call about its target, with the argument (-2: the target is cleared).
void SendFlightTargetCall(VU_ID flight, int argument);

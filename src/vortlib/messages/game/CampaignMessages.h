#pragma once
// Campaign and unit messages (campaign family but the hold, which is of the sim family): a
// campaign-wide change (the bullseye), orders and bookkeeping about one unit or one objective, the
// assignment of a ground unit, a change of team relations, a campaign event for the news list, the
// player's hold on a battalion, and a latency probe between sessions. The deaggregation and
// reaggregation requests between the machines of a game are SimCampMsg.h.
//
// Each class checks what it carries before it acts (indices, teams, its sender, MessageChecks.h)
// and hands the rest to the campaign (CampaignMessageHooks.h), which applies it to its units,
// objectives, teams and event lists. The latency probe is the game layer's own.
//
// Every body follows the 12-byte head; ids in a body are written number first.
//
// Also here: the deaggregation and reaggregation requests between the machines of a game (sim
// family), whose body is not built yet (CatalogueMessage.h).
#include <cstdint>

#include "vortlib/messages/base/CatalogueMessage.h"
#include "vortlib/messages/base/VortanMessage.h"
#include "vu/base/VU_ID.h"

class VuSessionEntity;

// 25, "Camp Message": a campaign-wide change; only code 6, the bullseye, has a meaning.
// Offset  Size  Field
//      0     8  id (zero when built)
//      8     4  code
//     12     2  bullseye cell x
//     14     2  bullseye cell y
//     16     4  not set
// Taken only from the game's owner.
class CampMsg : public VuFieldsMessage<CampMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 25;
  static constexpr uint32_t kSetBullseye = 6;

  CampMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  CampMsg(VU_ID senderId, VU_ID targetId);
  int Process(bool flush) override;

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    RawIdField(io, id);
    io.U32(code);
    io.U16(x);
    io.U16(y);
    io.Reserved(4);
  }

  VU_ID id;
  uint32_t code = 0;
  uint16_t x = 0, y = 0;
};

// Unit message codes (what the unit's owner does with the message, CampaignMessageHooks.h).
namespace UnitMsgCode {
enum : uint16_t {
  supply = 1, requestAnswer = 3, aircraftSchedule = 4, pilotStatus = 5, slotVehicles = 6, cargo = 7, engage = 8,
  sorties = 10, alertIntercept = 11, currentWaypoint = 12,
};
}  // namespace UnitMsgCode

// 27, "Unit Message": about the message's unit, mostly to its owner.
// Offset  Size  Field
//      0     8  id of a second entity (zero when unused)
//      8     2  code (UnitMsgCode)
//     10     2  data 0 (signed)
//     12     2  data 1 (signed)
//     14     2  data 2 (signed)
//     16     4  data 3
//     20     4  data 4
//     24     4  data 5
//     28     4  data 6
// Refused when data that a code uses as an index indexes nothing: code 4's aircraft (data 0,
// 0..15), code 5's pilot (data 0, 0..47), code 6's slot (data 0, 0..15 or 255 for losses).
class UnitMsg : public VuFieldsMessage<UnitMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 27;
  static constexpr int kSlots = 16;
  static constexpr int kPilots = 48;
  static constexpr int16_t kRandomLosses = 255;

  UnitMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  UnitMsg(VU_ID senderId, VU_ID targetId);
  int Process(bool flush) override;
  // Why the data cannot be applied; null when they can.
  const char* Problem() const;

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    RawIdField(io, id);
    io.U16(code);
    for (int16_t& value : data) io.S16(value);
    for (uint32_t& value : extra) io.U32(value);
  }

  VU_ID id;
  uint16_t code = 0;
  int16_t data[3] = {};   // data 0..2
  uint32_t extra[4] = {};  // data 3..6
};

// Objective message codes.
namespace ObjectiveMsgCode {
enum : uint32_t { capture = 0, status = 1, scheduleRequest = 2, scheduleAnswer = 3, scheduleTime = 4, thirdStatus = 5 };
}  // namespace ObjectiveMsgCode

// 28, "Objective Message": about the message's objective.
// Offset  Size  Field
//      0     8  id of the sending side (the objective's own, or the requester's)
//      8     8  zero
//     16     4  code (ObjectiveMsgCode; sign-extended from 16 bits by the sender)
//     20     2  data 0 (signed; its low byte a country or a value)
//     22     2  data 1 (signed)
//     24     2  data 2 (signed)
//     26     4  data 3 (a schedule value)
//     30     8  id of the aircraft or flight concerned
// A capture is taken from the owner of the objective or of the unit named at 0, and names a
// country 0..7.
class ObjectiveMsg : public VuFieldsMessage<ObjectiveMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 28;
  static constexpr int kCountries = 8;

  ObjectiveMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  ObjectiveMsg(VU_ID senderId, VU_ID targetId);
  int Process(bool flush) override;

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    RawIdField(io, from);
    io.Reserved(8);
    io.U32(code);
    for (int16_t& value : data) io.S16(value);
    io.U32(schedule);
    RawIdField(io, aircraft);
  }

  VU_ID from;
  uint32_t code = 0;
  int16_t data[3] = {};
  uint32_t schedule = 0;
  VU_ID aircraft;
};

// 29, "Unit Assignment": a battalion's new orders, from its owner to the game.
// Offset  Size  Field
//      0     2  orders (signed; below 0: none)
//      2     8  objective id
class UnitAssignmentMsg : public VuFieldsMessage<UnitAssignmentMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 29;

  UnitAssignmentMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  UnitAssignmentMsg(VU_ID senderId, VU_ID targetId);
  int Process(bool flush) override;

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    io.S16(orders);
    RawIdField(io, objective);
  }

  int16_t orders = -1;
  VU_ID objective;
};

// 36, "Team Message": a change of a team's relations. Nothing sends it; one is taken only from
// the game's owner and for a team and index 0..7.
// Offset  Size  Field
//      0     8  id (zero)
//      8     1  team
//      9     4  kind: 0 relation, 1 the byte beside the relations
//     13     1  index (the other team)
//     14     2  value (signed)
//     16     2  not set
class TeamMsg : public VuFieldsMessage<TeamMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 36;
  static constexpr int kTeams = 8;

  TeamMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  TeamMsg(VU_ID senderId, VU_ID targetId);
  int Process(bool flush) override;

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    RawIdField(io, id);
    io.U8(team);
    io.U32(kind);
    io.U8(index);
    io.S16(value);
    io.Reserved(2);
  }

  VU_ID id;
  uint8_t team = 0;
  uint32_t kind = 0;
  uint8_t index = 0;
  int16_t value = 0;
};

// The text record of a campaign event, which the event text builder reads.
// Offset  Size  Field
//      0     2  text id in the campaign string table
//      2     2  cell x (signed)
//      4     2  cell y (signed)
//      6     2  zero
//      8     8  entity 0
//     16     8  entity 1
//     24     2  country 0 (signed)
//     26     2  country 1 (signed)
//     28    16  items 0..7 (signed): a negative value is minus a class-table index, else a string id;
//               62736 (as unsigned) a party kept hidden from the news
struct CampEventText {
  static constexpr int kSize = 44;
  static constexpr int kItems = 8;
  static constexpr int16_t kHiddenItem = static_cast<int16_t>(62736);
  uint16_t textId = 0;
  int16_t x = 0, y = 0;
  VU_ID entity[2];
  int16_t country[2] = {};
  int16_t items[kItems] = {};

  template <class Io>
  constexpr void Fields(Io& io) {
    io.U16(textId);
    io.S16(x);
    io.S16(y);
    io.Reserved(2);
    for (VU_ID& each : entity) RawIdField(io, each);
    for (int16_t& each : country) io.S16(each);
    for (int16_t& each : items) io.S16(each);
  }
  bool operator==(const CampEventText&) const = default;
};

// 48, "Campaign Event Message": an event for every machine's news list.
// Offset  Size  Field
//      0     4  event kind 0..7 (kind 4 may add a visual effect)
//      4     1  flags: 0x01 the priority event list
//      5     1  team 0..7
//      6     2  zero
//      8    44  the event's text record (CampEventText)
// Refused for a team or an item's class index that names nothing.
class CampEventMsg : public VuFieldsMessage<CampEventMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 48;
  static constexpr uint8_t kPriorityList = 0x01;

  CampEventMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  CampEventMsg(VU_ID senderId, VU_ID targetId);
  int Process(bool flush) override;
  const char* Problem() const;

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    io.U32(kind);
    io.U8(flags);
    io.U8(team);
    io.Reserved(2);
    text.Fields(io);
  }

  uint32_t kind = 0;
  uint8_t flags = 0;
  uint8_t team = 0;
  CampEventText text;
};

// The hold codes of DontPlanMsg.
namespace DontPlanCode {
enum : uint32_t { hold = 1, release = 2, setSecondHold = 3, clearSecondHold = 4 };
}  // namespace DontPlanCode

// 88 (sim family): the player holds a battalion where he dropped it, or releases it. The message's
// entity is the sending session, and only that session's messages are taken.
// Offset  Size  Field
//      0     2  the battalion's campaign id
//      2     2  cell x (signed)
//      4     2  cell y (signed)
//      6     4  code (DontPlanCode)
class DontPlanMsg : public VuFieldsMessage<DontPlanMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 88;

  DontPlanMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  DontPlanMsg(VU_ID senderId, VU_ID targetId);
  int Process(bool flush) override;

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    io.U16(campId);
    io.S16(x);
    io.S16(y);
    io.U32(code);
  }

  uint16_t campId = 0;
  int16_t x = 0, y = 0;
  uint32_t code = 0;
};

// 95: a latency probe. 1 asks the receiving session for a reply, 0 is the reply.
// Offset  Size  Field
//      0     1  1 request, 0 reply
// A request is answered with a reply to its sender; a reply counts only when this machine asked
// that session and has had no reply since: the half round trip then goes into the session's
// smoothed latency (0.8 old + 0.2 new, whole ms), "Avg half session latency is now %dms" (vu,
// trace). Processed whether or not the queue is flushed.
class SessionLatencyMsg : public VuFieldsMessage<SessionLatencyMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 95;

  SessionLatencyMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  SessionLatencyMsg(VU_ID senderId, VU_ID targetId);
  int Process(bool flush) override;

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    io.U8(request);
  }

  uint8_t request = 0;
};

// Asks the session for a round trip: the send time is noted in the session, the request goes
// reliably.
void SendSessionLatencyRequest(VuSessionEntity* owner);
// The smoothed half round trip after a reply arriving `half` ms after half its trip: 0.8 x old +
// 0.2 x half, truncated.
uint32_t SmoothedLatency(uint32_t old, uint32_t half);

// Sends the bullseye (CampMsg code 6 at cell x, y) to the game, reliably, naming the local session.
void SendCampBullseye(int16_t x, int16_t y);

// What a campaign event tells every machine: an event of a kind (4 an aircraft shot down by a
// unit, 5 a unit broke, 6 a unit was killed, 7 reinforcements) for a team at a cell, by a country,
// about an entity, with the text's number and its first item.
struct CampEventData {
  int kind = 0;
  int team = 0;
  int16_t x = 0, y = 0;
  int country = 0;
  VU_ID entity;
  int eventNumber = 0;
  int value = 0;
};
// Posts the event to the local session's game, not reliably.
void SendCampEvent(const CampEventData& event);
// The flight's radio call about its target, with the argument (-2: the target is cleared).
void SendFlightTargetCall(VU_ID flight, int argument);
// Sends the campaign messages queued during a campaign pass (once per cycle).
void SendPendingCampaignMessages();

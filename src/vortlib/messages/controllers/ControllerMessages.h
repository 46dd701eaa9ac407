#pragma once
// The controllers' messages (sim family): an aircraft's requests to air traffic control and the
// tower's commands back, requests to the AWACS controller, the forward air controller's dialogue
// and the refuelling dialogue with a tanker. Each machine voices what it receives (radio calls,
// RadioCalls.h) and the machine that owns the party concerned updates its brain (ControllerHooks.h).
// Bodies follow the 12-byte head; ids are written number first.
#include <cstdint>

#include "vortlib/messages/base/VortanMessage.h"

// An aircraft's place in the landing and take-off sequence.
namespace AtcStatus {
enum : int {
  noATC = 0, lToStackPt = 1, lAtStackPt = 2, lReqClearance = 3, lReqEmerClearance = 4, lRequestInject = 5,
  lIngressing = 6, lTakingPosition = 7, lAborted = 8, lEmerHold = 9, lHolding = 10, lFirstLeg = 11, lToBase = 12,
  lToFinal = 13, lOnFinal = 14, lClearToLand = 15, lLanded = 16, lTaxiOff = 17, lEmergencyToBase = 18,
  lEmergencyToFinal = 19, lEmergencyOnFinal = 20, lCrashed = 21, tReqTaxi = 22, tGiveWayToTaxiing = 23,
  tGiveWayToParked = 24, tGiveWayAtJunction = 25, tReqTakeoff = 26, tEmerStop = 27, tTaxi = 28,
  tReqTakeRunway = 29, tHoldShort = 30, tTakeRunway = 31, tTakeoff = 32, tFlyOut = 33, tTaxiBack = 34,
  mAmINext = 35, mYouAreNext = 36, mAnyReqTakeRunway = 37, mNoReqTakeRunway = 38, mWaitForLanding = 39,
  mNoWaitForLanding = 40,
};
constexpr int kCount = 41;
// The name debug output shows ("" outside 0..40).
const char* Name(int status);
}  // namespace AtcStatus

// The requests of ATCMsg.
namespace AtcRequest {
enum : uint32_t {
  landing = 0, emergencyLanding = 1, landing2 = 2, takeoff = 3, taxi = 4, statusChange = 5, request6 = 6,
  request7 = 7, amINext = 8, anyoneForRunway = 9, inject = 10, request11 = 11,
};
constexpr uint32_t kCount = 12;
}  // namespace AtcRequest

// 46, "ATCMsg": an aircraft's request to an airbase (the message's entity).
// Offset  Size  Field
//      0     8  the aircraft
//      8     4  request (AtcRequest, 0..11)
//     12     2  the aircraft's ATC status (request 5 only, 0..40)
// Taken from the aircraft's owner; a request or status outside its range is logged and dropped.
class ATCMsg : public VuFieldsMessage<ATCMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 46;
  ATCMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  ATCMsg(VU_ID senderId, VU_ID targetId);
  int Process(bool flush) override;

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    RawIdField(io, aircraft);
    io.U32(request);
    io.U16(status);
  }
  VU_ID aircraft;
  uint32_t request = 0;
  uint16_t status = 0;
};

// 71, "ATC Command": the airbase's next instruction to an aircraft (the message's entity).
// Offset  Size  Field
//      0     8  the airbase
//      8     4  command (0..32)
//     12     4  runway of the aircraft's queue entry (0 for command 24)
//     16     2  point of the entry: a runway header or taxi point (signed; 0 for command 24)
//     18     8  zero
// Taken from the airbase's owner, for a runway and point the airbase has.
class ATCCmd : public VuFieldsMessage<ATCCmd, VortanMessage> {
 public:
  static constexpr uint8_t kType = 71;
  static constexpr uint32_t kCommands = 33;
  static constexpr uint32_t kGoElsewhere = 23;
  static constexpr uint32_t kRelease = 24;
  static constexpr uint32_t kEndFlight = 32;
  ATCCmd(VU_ID entityId, VuTargetEntity* target, bool loopback);
  ATCCmd(VU_ID senderId, VU_ID targetId);
  int Process(bool flush) override;

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    RawIdField(io, airbase);
    io.U32(command);
    io.U32(runway);
    io.S16(point);
    io.Reserved(8);
  }
  VU_ID airbase;
  uint32_t command = 0;
  uint32_t runway = 0;
  int16_t point = 0;
};

// The request an AI pilot's ATC status asks for (DigitalBrain::SendATCMsg): -1 for a status that
// is no request (15, 36 and above 37).
int AtcRequestForStatus(int status);
// The command that tells an aircraft its queue entry's status (ATCBrain::SendATCCmd): -1 for a
// status without one.
int AtcCommandForStatus(int entryStatus);
// An AI pilot's request to its airbase, reliably: with "MPFix" to the airbase's owner, else to the
// game. False (logged) for a status that is no request.
bool SendATCMsg(VuEntity* aircraft, VuEntity* airbase, int status);
// The airbase's command for the aircraft's entry status, reliably: with "MPFix5" to the aircraft's
// owner, else to the game. The command sent, or -1 (logged) for a status without one. Commands 9,
// 10 and 11 stamp their entry 30000 ms ahead (AtcCommandDelay).
int SendATCCmd(VuEntity* aircraft, VuEntity* airbase, int entryStatus, uint32_t runway, int16_t point);
uint32_t AtcCommandDelay(int command);
// A command by its code (23: no runway here), as SendATCCmd sends it.
void SendATCCommandCode(VuEntity* aircraft, VuEntity* airbase, uint32_t command, uint32_t runway, int16_t point);
// The approach check-in of a flight (its lead asks) or of a single aircraft.
void ApproachCheckIn(VuEntity* airbase, VuEntity* flight, VuEntity* lead);
void ApproachCheckInSingle(VuEntity* airbase, VuEntity* aircraft);

// 44, "AWACSMsg": a request to the AWACS controller from an aircraft (the message's entity).
// Offset  Size  Field
//      0     8  a contact (request 31), else zero
//      8     4  request code
// Taken from the aircraft's owner.
class AWACSMsg : public VuFieldsMessage<AWACSMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 44;
  AWACSMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  AWACSMsg(VU_ID senderId, VU_ID targetId);
  int Process(bool flush) override;

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    RawIdField(io, contact);
    io.U32(code);
  }
  VU_ID contact;
  uint32_t code = 0;
};

// The AWACS requests.
namespace AwacsRequest {
enum : uint32_t {
  acceptDivert = 0, declineDivert = 1, toggleCalls = 2, threatCalls = 3, help = 4, missionStatus = 5,
  clearOverride = 6, rescue = 7, onStation = 8, leavingStation = 9, vectorToLanding = 10, vectorToNearest = 11,
  vectorToTanker = 12, packagePosition = 13, picture = 14, targetInfo = 15, threatCall = 16, declare = 31,
  nearestCarrier = 32,
};
}  // namespace AwacsRequest

// The player's spoken form of an AWACS request; -1 for a code without one.
int AwacsRequestCall(uint32_t code, bool weaponsLeft);

// 45, "FAC Message": one step of a forward air controller's dialogue, to the party R (the
// message's entity) from the party Q named in the body.
// Offset  Size  Field
//      0     8  Q, the party that sends this step
//      8     4  code
//     12     8  a target (codes 17, 30)
//     20     4  time to live of the spoken call, ms (float)
//     24    16  values 0..3 (float)
// Taken from the owner of Q.
class FACMsg : public VuFieldsMessage<FACMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 45;
  FACMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  FACMsg(VU_ID senderId, VU_ID targetId);
  int Process(bool flush) override;

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    RawIdField(io, from);
    io.U32(code);
    RawIdField(io, target);
    io.F32(timeToLive);
    for (float& value : values) io.F32(value);
  }
  VU_ID from;
  uint32_t code = 0;
  VU_ID target;
  float timeToLive = 0.0f;
  float values[4] = {};
};

// The FAC dialogue's codes.
namespace FacCode {
enum : uint32_t {
  checkIn = 0, accepted = 1, checkOut = 2, released = 3, turnedAway = 4, acknowledge = 6, noTarget = 7,
  onStation = 9, offStation = 10, requestTarget = 12, ready = 13, targetLost = 16, targetDescribed = 17,
  attack = 22, correction = 23, markTarget = 30,
};
}  // namespace FacCode

// Sends a step of the dialogue from Q about R to the game, not reliably.
void SendFACMessage(VuEntity* r, VuEntity* q, uint32_t code, VU_ID target, float timeToLive,
                    const float (&values)[4]);

// 63, "TankerMsg": one step of refuelling, about the tanker T (the message's entity) and the
// receiver A named in the body.
// Offset  Size  Field
//      0     8  the receiving aircraft A
//      8     4  code
//     12     4  value (float: a count, a queue position or a sub-code)
//     16     4  zero
//     20    48  four refuelling positions of three floats each (code 11)
// Taken from the owner of the tanker or of the receiver.
class TankerMsg : public VuFieldsMessage<TankerMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 63;
  TankerMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  TankerMsg(VU_ID senderId, VU_ID targetId);
  int Process(bool flush) override;

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    RawIdField(io, receiver);
    io.U32(code);
    io.F32(value);
    io.Reserved(4);
    for (float& each : positions) io.F32(each);
  }
  VU_ID receiver;
  uint32_t code = 0;
  float value = 0.0f;
  float positions[12] = {};
};

// The refuelling steps.
namespace TankerCode {
enum : uint32_t {
  request = 0, request2 = 1, done = 2, contact = 3, disconnect = 4, clearedToContact = 5, precontact = 6,
  hold = 7, fuelCount = 8, doorClosed = 9, breakaway = 10, boomPoints = 11, queuePosition = 12,
};
}  // namespace TankerCode

// Sends a step from the tanker about the receiver to the game, not reliably.
void SendTankerMessage(VuEntity* tanker, VuEntity* receiver, uint32_t code, float value);

#pragma once
// Wingman commands and AI mode changes (sim family) and diverts (campaign family).
//
// A flight's members may live on several machines: a wingman order travels from the one who gives
// it to the members it is meant for, wherever they are simulated, and each member's brain takes
// it (ControllerHooks.h). A divert offers a flight a new mission the air tasking manager picked for
// it; the campaign gives it to an AI flight at once and offers it to the player's flight on the
// radio (CampaignMessageHooks.h, the campaign's divert).
//
// Bodies follow the 12-byte head; ids are written number first.
#include <cstdint>
#include <set>

#include "vortlib/messages/base/VortanMessage.h"

// How far a wingman order reaches.
namespace WingmanExtent {
enum : int16_t { wingman = 0, element = 1, flight = 2, package = 3, leader = 4, allButSender = 5, noExtent = 6 };
}  // namespace WingmanExtent

// 37, "WingmanMsg": one radio order (entity: the flight of the one who gives it).
// Offset  Size  Field
//      0     8  the sender's aircraft
//      8     2  extent (WingmanExtent, 0..6)
//     10     4  command (0..145, WingmanCommandName)
//     14     8  the command's argument: a target (zero when unused)
// Refused for an extent or command outside its range, or from a machine that does not own the
// aircraft named.
class WingmanMsg : public VuFieldsMessage<WingmanMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 37;
  static constexpr uint32_t kCommands = 146;
  static constexpr uint32_t kSleep = 120;

  WingmanMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  WingmanMsg(VU_ID senderId, VU_ID targetId);
  int Process(bool flush) override;

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    RawIdField(io, from);
    io.S16(extent);
    io.U32(command);
    RawIdField(io, argument);
  }

  VU_ID from;
  int16_t extent = WingmanExtent::noExtent;
  uint32_t command = 0;
  VU_ID argument;
};

// The slots a wingman order from slot s (0 lead, 1 wingman, 2 element lead, 3 element wingman)
// with the extent reaches: first slot f and count g (slots f - 1 .. f + g - 2); g 0 for nobody.
struct WingmanReach {
  int first = 0;
  int count = 0;
};
WingmanReach WingmanReachOf(int senderSlot, int extent);
// The command's name as debug output shows it ("WMSpread" ...; "" for 66..69 and outside).
const char* WingmanCommandName(uint32_t command);

// Where an order goes under "MPFix2", from the members it reaches other than the sender: two or
// more remote owning sessions, the game; one, that session; none, the local session alone. The
// local-delivery count is the local members + 1 when there are any (0 otherwise) in the first two
// cases and 1 in the last; the message is delivered here too when it is not 0 (to one owning
// session as a second message to the local session, since a message to another machine's session
// is not looped back).
struct WingmanAddress {
  enum Kind : int { toGame = 0, toOwner = 1, toLocalSession = 2 };
  Kind kind = toGame;
  VU_ID owner;
  int localDelivery = 0;
};
WingmanAddress WingmanAddressOf(int localMembers, const std::set<VU_ID>& remoteOwners);

// Sends an order from the aircraft to the members of its flight the extent selects, reliably:
// with "MPFix2" as WingmanAddressOf says, without it to the game, looped back. A WMSleep from a
// member that is not local is not sent.
void SendWingmanMessage(VuEntity* aircraft, int extent, uint32_t command, VU_ID target);

// 38: a type with a body and no behaviour; nothing sends it.
// Offset  Size  Field
//      0     8  id (zero)
//      8     4  value
class AirAIModeMsg : public VuFieldsMessage<AirAIModeMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 38;
  AirAIModeMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  AirAIModeMsg(VU_ID senderId, VU_ID targetId);
  int Process(bool) override { return 0; }

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    RawIdField(io, id);
    io.U32(value);
  }
  VU_ID id;
  uint32_t value = 0;
};

// The divert body, as the pending divert keeps it too.
// Offset  Size  Field
//      0     4  the request's time on target, campaign ms
//      4     4  request flags (0x04: answer the requester when taken)
//      8     8  target
//     16     8  requesting unit
//     24     2  target cell x (signed)
//     26     2  target cell y (signed)
//     28     1  mission type (0 none available, 255 show the flight on the campaign screen)
//     29     1  priority
struct DivertBody {
  static constexpr uint8_t kNoMission = 0;
  static constexpr uint8_t kShowFlight = 255;
  uint32_t timeOnTarget = 0;
  uint32_t flags = 0;
  VU_ID target;
  VU_ID requester;
  int16_t x = 0, y = 0;
  uint8_t mission = 0;
  uint8_t priority = 0;

  template <class Io>
  void Fields(Io& io) {
    io.U32(timeOnTarget);
    io.U32(flags);
    RawIdField(io, target);
    RawIdField(io, requester);
    io.S16(x);
    io.S16(y);
    io.U8(mission);
    io.U8(priority);
  }
  bool operator==(const DivertBody&) const = default;
};

// 40, "Divert Message": a new mission for the message's flight. Taken from the owner of the air
// tasking manager of the flight's team or of the game.
class DivertMsg : public VuFieldsMessage<DivertMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 40;
  DivertMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  DivertMsg(VU_ID senderId, VU_ID targetId);
  int Process(bool flush) override;

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    body.Fields(io);
  }
  DivertBody body;
};

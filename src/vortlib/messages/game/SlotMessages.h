#pragma once
// Aircraft slots and dogfight settings (sim family): a player asks the game's owner for a seat in
// a flight (54), the owner answers the game (55); the same request carries the owner-side edits
// of a flight. A joining dogfight player asks for the settings (52) and gets them (53); 74 brings
// a destroyed dogfight aircraft back.
//
// Only the game's owner carries out a request, and only for the session that sent it (a request
// naming another session is refused), with aircraft slots 0..3 and teams 0..7. The owner carries
// out the requests it sends its own game: every request of an offline dogfight is one.
//
// What the requests change lives above the game layer (the campaign's flights, the dogfight, the
// sim): SlotMessageHooks, registered by those layers at start-up.
#include <cstddef>
#include <cstdint>

#include "vortlib/messages/base/VortanMessage.h"
#include "vu/base/VuByteCursor.h"

class VuEntity;
class VuSessionEntity;

// The request kinds of UI_RequestAircraftSlotMsg.
namespace SlotRequest {
enum : uint8_t {
  take = 1,          // a slot for the player
  addComputer = 2,   // a computer-flown aircraft (dogfight)
  emptySlot = 3,
  deleteFlight = 4,
  resetCallsign = 5,
  changeSkill = 6,
  changeTeam = 7,
  changeType = 8,
  refresh = 9,       // the owner to itself, a second after a request
};
}  // namespace SlotRequest

// One aircraft slot of a flight as the slot requests see it.
struct FlightSlotBytes {
  static constexpr uint8_t kAircraft = 4;  // status: an aircraft is in the slot
  static constexpr uint8_t kEmpty = 0;
  static constexpr uint8_t kNone = 255;
  uint8_t flag = 0;             // the per-slot flag byte that precedes the skills
  uint8_t skill = kNone;
  uint8_t status = kEmpty;
  uint8_t player = kNone;       // the player's pilot slot, 255 no player
  bool operator==(const FlightSlotBytes&) const = default;
};

struct SlotMessageHooks {
  // The campaign's flights. Whether the entity is a flight; one slot (0..3) read and written;
  // a slot's vehicle count; the flight's aircraft count; the next player pilot number of the
  // flight's counter (taken); marked changed (its data travel by the dirty-data path).
  bool (*isFlight)(VuEntity* entity) = nullptr;
  FlightSlotBytes (*slot)(VuEntity* flight, int slot) = nullptr;
  void (*setSlot)(VuEntity* flight, int slot, const FlightSlotBytes& bytes) = nullptr;
  void (*setSlotVehicles)(VuEntity* flight, int slot, int count) = nullptr;
  int (*aircraft)(VuEntity* flight) = nullptr;
  uint8_t (*newPilotSlot)(VuEntity* flight) = nullptr;
  void (*markChanged)(VuEntity* flight) = nullptr;
  // The owner's edits: the flight removed from the campaign and the database; callsign id and
  // number 0; the team (its callsign released and a new one taken, the team data refreshed);
  // the entity type with its class data.
  void (*deleteFlight)(VuEntity* flight) = nullptr;
  void (*resetCallsign)(VuEntity* flight) = nullptr;
  void (*changeTeam)(VuEntity* flight, int team) = nullptr;
  void (*changeType)(VuEntity* flight, uint16_t type) = nullptr;
  // A new dogfight flight of the type and team (no waypoints, status 4, its four slots cleared),
  // not yet in the database; inserted into it (nothing when it is there).
  VuEntity* (*newDogfightFlight)(uint16_t type, int team) = nullptr;
  void (*insertFlight)(VuEntity* flight) = nullptr;
  // The dogfight: its list of flights refreshed; its settings sent to a session; received
  // settings (76 bytes) taken.
  void (*refreshDogfightList)() = nullptr;
  void (*sendDogfightSettings)(VuSessionEntity* to) = nullptr;
  void (*takeDogfightSettings)(const uint8_t* settings, size_t size) = nullptr;
  // The mission evaluation: the local player's new flight.
  void (*playerFlightChanged)(VuEntity* flight) = nullptr;
  // The sim: whether a vehicle is ready to be regenerated; whether it is flagged for it, and
  // flagging it; regenerating it with the message's values.
  bool (*regenerationReady)(VuEntity* vehicle) = nullptr;
  bool (*regenerationFlagged)(VuEntity* vehicle) = nullptr;
  void (*flagForRegeneration)(VuEntity* vehicle) = nullptr;
  void (*regenerate)(VuEntity* vehicle, float x, float y, float z, float heading) = nullptr;
  // The menus redraw their flight and player lists (PostGameScreenRefresh).
  void (*refreshMenus)() = nullptr;
};

// Copies the table; an empty table clears every hook.
void SetSlotMessageHooks(const SlotMessageHooks& hooks);
SlotMessageHooks CurrentSlotMessageHooks();

// 52: a joining dogfight player asks the owner for the settings.
// Offset  Size  Field
//      0     8  the requesting session (number first)
class UI_RequestDogfightInfoMsg : public VuFieldsMessage<UI_RequestDogfightInfoMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 52;
  UI_RequestDogfightInfoMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  UI_RequestDogfightInfoMsg(VU_ID senderId, VU_ID targetId);
  int Process(bool flush) override;

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    RawIdField(io, requesterId);
  }

  VU_ID requesterId;
};

// 53: the owner's dogfight settings for one session.
// Offset  Size  Field
//      0     8  the receiving session
//      8     8  the game
//     16    76  the dogfight settings record
class UI_SendDogfightInfoMsg : public VuFieldsMessage<UI_SendDogfightInfoMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 53;
  static constexpr size_t kSettingsBytes = 76;
  UI_SendDogfightInfoMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  UI_SendDogfightInfoMsg(VU_ID senderId, VU_ID targetId);
  int Process(bool flush) override;

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    RawIdField(io, toId);
    RawIdField(io, gameId);
    io.Bytes(settings, sizeof settings);
  }

  VU_ID toId;
  VU_ID gameId;
  uint8_t settings[kSettingsBytes] = {};
};

// 54: a request to the game's owner; its entity is the flight (the null id for a new dogfight
// flight).
// Offset  Size  Field
//      0     8  the requesting session
//      8     1  request kind (SlotRequest)
//      9     1  game type of the requester's game
//     10     1  team (the flight's, or the one asked for)
//     11     1  pilot slot: the requester's own when it asks again for its own flight, else 255
//     12     1  aircraft slot (0..3)
//     13     1  skill
//     14     2  aircraft type id (class index + 100)
class UI_RequestAircraftSlotMsg : public VuFieldsMessage<UI_RequestAircraftSlotMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 54;
  static constexpr uint8_t kSlots = 4;
  static constexpr uint8_t kTeams = 8;
  static constexpr uint8_t kNone = 255;
  static constexpr VU_TIME kRefreshDelay = 1000;
  UI_RequestAircraftSlotMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  UI_RequestAircraftSlotMsg(VU_ID senderId, VU_ID targetId);
  int Process(bool flush) override;

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    RawIdField(io, requesterId);
    io.U8(requestType);
    io.U8(gameType);
    io.U8(team);
    io.U8(pilotSlot);
    io.U8(aircraftSlot);
    io.U8(skill);
    io.U16(typeId);
  }

  VU_ID requesterId;
  uint8_t requestType = 0;
  uint8_t gameType = 0;
  uint8_t team = 0;
  uint8_t pilotSlot = kNone;
  uint8_t aircraftSlot = 0;
  uint8_t skill = 0;
  uint16_t typeId = 0;
};

// 55: the owner's answer to the game; its entity is the flight.
// Offset  Size  Field
//      0     8  the player's session
//      8     8  the game
//     16     8  the owner's session
//     24     1  result: 1 granted, 2 refused
//     25     1  game type
//     26     1  the flight's team
//     27     1  aircraft slot (255 refused)
//     28     1  pilot slot (255 refused)
//     29     1  skill for the slot (always 0)
class UI_SendAircraftSlotMsg : public VuFieldsMessage<UI_SendAircraftSlotMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 55;
  static constexpr uint8_t kGranted = 1;
  static constexpr uint8_t kRefused = 2;
  static constexpr VU_TIME kRetryDelay = 100;
  static constexpr VU_TIME kRetryLimit = 1000;
  UI_SendAircraftSlotMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  UI_SendAircraftSlotMsg(VU_ID senderId, VU_ID targetId);
  int Process(bool flush) override;

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    RawIdField(io, playerId);
    RawIdField(io, gameId);
    RawIdField(io, hostId);
    io.U8(result);
    io.U8(gameType);
    io.U8(team);
    io.U8(aircraftSlot);
    io.U8(pilotSlot);
    io.U8(skill);
  }

  VU_ID playerId;
  VU_ID gameId;
  VU_ID hostId;
  uint8_t result = 0;
  uint8_t gameType = 0;
  uint8_t team = 0;
  uint8_t aircraftSlot = 255;
  uint8_t pilotSlot = 255;
  uint8_t skill = 0;
  // When this machine first took it (real time, ms; 0 not yet); kept by the retried copies.
  VU_TIME firstDelivery = 0;

 private:
  void DeliverAgainLater(VU_TIME now);
};

// 74: a destroyed dogfight aircraft comes back; its entity is the vehicle.
// Offset  Size  Field
//      0     4  x (float)
//      4     4  y
//      8     4  z
//     12     4  heading
class RegenerationMsg : public VuFieldsMessage<RegenerationMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 74;
  static constexpr VU_TIME kDelay = 1000;
  RegenerationMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  RegenerationMsg(VU_ID senderId, VU_ID targetId);
  int Process(bool flush) override;

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    io.F32(x);
    io.F32(y);
    io.F32(z);
    io.F32(heading);
  }

  float x = 0.0f, y = 0.0f, z = 0.0f, heading = 0.0f;
};

// The owner's side of a request (kinds 0..2 and the flight edits). The flight may be null (a new
// dogfight flight).
void SlotJoin(UI_RequestAircraftSlotMsg& request, VuEntity* flight);
void EmptyFlightSlot(const UI_RequestAircraftSlotMsg& request, VuEntity* flight);
void ResetCallsign(const UI_RequestAircraftSlotMsg& request, VuEntity* flight);
void ChangeSkill(const UI_RequestAircraftSlotMsg& request, VuEntity* flight);
void ChangeTeam(const UI_RequestAircraftSlotMsg& request, VuEntity* flight);
void ChangeType(const UI_RequestAircraftSlotMsg& request, VuEntity* flight);

// The senders of the screens: each addresses the session that owns the local session's game,
// reliably. RequestAircraftSlot takes a seat (take) or adds a computer-flown aircraft; it returns 1.
// The others send nothing without a flight.
int RequestAircraftSlot(VuEntity* flight, int team, int slot, int skill, uint16_t type, bool take);
void ReleaseAircraftSlot(VuEntity* flight, int slot);
void RequestFlightDelete(VuEntity* flight);
void RequestTeamChange(VuEntity* flight, int team);
void RequestTypeChange(VuEntity* flight, uint16_t type);
void RequestSkillChange(VuEntity* flight, int slot, int skill);
// The dogfight's senders: the settings asked of the game's owner; the settings sent to a session
// (76 bytes; to null: the whole game, this machine included); a regeneration of a vehicle sent
// to the game.
void RequestDogfightInfo();
void SendDogfightInfo(VuSessionEntity* to, const uint8_t* settings, size_t size);
void SendRegeneration(VuEntity* vehicle, float x, float y, float z, float heading);

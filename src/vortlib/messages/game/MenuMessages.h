#pragma once
// Chat, logbooks, player status and the other messages of the menus, and the mission
// evaluation's exchange of pilot records (sim family; 81 campaign family).
//
// Texts that arrive are terminated before use and never used as a format; a chat body whose
// length field disagrees with its bytes does not decode; a received logbook is terminated and its
// password field zeroed before anything keeps it. What the messages change in the menus, the
// campaign, the sim and the comms manager is reached through MenuMessageHooks, registered by
// those layers.
#include <cstdint>
#include <string>

#include <vector>

#include "vortlib/messages/base/GameMessageCatalogue.h"
#include "vortlib/messages/base/VortanMessage.h"
#include "vortlib/messages/game/CampaignMessageHooks.h"
#include "vu/base/VuByteCursor.h"

class VuEntity;
class UISendMsg;

// The logbook record the players exchange (376 bytes); its password field is never sent.
struct LogbookRecordBytes {
  static constexpr size_t kSize = 376;
  static constexpr size_t kPasswordOffset = 34;
  static constexpr size_t kPasswordBytes = 11;
  uint8_t bytes[kSize] = {};
  // Zeroes the password field.
  void ClearPassword();
};

struct MenuMessageHooks {
  // The menus' chat: a line of a session (AddChatLine). The cockpit's text receiver of an entity
  // shows an in-flight text (false: the entity has none); the player's aircraft takes the sender
  // as its current target.
  void (*addChatLine)(VU_ID sender, const char* text) = nullptr;
  bool (*showCockpitText)(VuEntity* entity, const char* text) = nullptr;
  bool (*flownByLocalPlayer)(VuEntity* entity) = nullptr;
  void (*targetSender)(VuEntity* playerAircraft, VuEntity* sender) = nullptr;
  // The comms manager (UIComms): the local logbook sent to a session; a received logbook kept
  // under the sender's address; the pilot record saved and its third key set.
  void (*sendLogbook)(VU_ID session) = nullptr;
  void (*storeLogbook)(uint32_t address, const LogbookRecordBytes& record) = nullptr;
  void (*savePilotRecordAndSetKey3)(int32_t key3) = nullptr;
  // The game the player is joining (UIComms::SetTargetGame by id).
  void (*setTargetGame)(VU_ID game) = nullptr;
  // The tactical engagement: a victory condition's status (it then re-evaluates unless over);
  // the engagement over and evaluated. Both name the sending session, whom the engagement checks.
  void (*setVictoryConditionStatus)(VU_ID sender, int condition, int status) = nullptr;
  void (*endTacticalEngagement)(VU_ID sender) = nullptr;
  // The entity the local screens edit (null id when none); window 16000's shared tables and its
  // edits; the mission evaluation prepares the player's flight.
  VU_ID (*editedEntity)() = nullptr;
  void (*sharedTableValue)(VU_ID sender, int a, int b, int c, int d) = nullptr;
  void (*takeMenuEdit)(const UISendMsg& message) = nullptr;
  void (*prepareFlight)(VU_ID flight) = nullptr;
  // The campaign: an event's "happened" flag; the end flag (the campaign's side of it); the
  // menus show an event text (1060 + n) while the player is there.
  void (*setCampaignEvent)(int event, bool happened) = nullptr;
  void (*endCampaign)(uint8_t flag) = nullptr;
  void (*showCampaignEventText)(int text) = nullptr;
  // The sim: an entity's toggle counter grows.
  void (*addDataToggle)(VuEntity* entity, uint32_t value) = nullptr;
};

// Copies the table; an empty table clears every hook.
void SetMenuMessageHooks(const MenuMessageHooks& hooks);
MenuMessageHooks CurrentMenuMessageHooks();

// 51: a sim data toggle; taken only from this machine's own address.
// Offset  Size  Field
//      0     8  the session that sends it
//      8     4  value added to the entity's toggle counter
class SimDataToggleMsg : public VuFieldsMessage<SimDataToggleMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 51;
  SimDataToggleMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  SimDataToggleMsg(VU_ID senderId, VU_ID targetId);
  int Process(bool flush) override;

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    RawIdField(io, fromId);
    io.U32(value);
  }

  VU_ID fromId;
  uint32_t value = 0;
};

// 62: a chat line.
// Offset  Size  Field
//      0     8  the sender (a session, or an entity for in-flight texts)
//      8     2  n, the text's length
//     10     n  text (no terminator)
//   10+n     8  the addressed entity (in-flight texts)
//   18+n     4  kind: 1 in-flight text to an aircraft, anything else menu chat
class UI_SendChatMsg : public VuFieldsMessage<UI_SendChatMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 62;
  static constexpr uint32_t kInFlight = 1;
  UI_SendChatMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  UI_SendChatMsg(VU_ID senderId, VU_ID targetId);
  int Process(bool flush) override;

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    RawIdField(io, fromId);
    io.String16(text);
    RawIdField(io, toId);
    io.U32(kind);
  }

  VU_ID fromId;
  std::string text;
  VU_ID toId;
  uint32_t kind = 0;
};

// The kinds of PlayerStatusMsg.
namespace PlayerStatus {
enum : uint32_t { entered = 2, left = 4, changedVehicle = 5 };
}  // namespace PlayerStatus

// 69: a player entered the sim, left it or changed vehicle. Its entity is the player's session.
// Offset  Size  Field
//      0     8  the player's vehicle
//      8     8  the previous vehicle (kind 5)
//     16    20  the player's callsign, zero-terminated
//     36     2  campaign id of the vehicle's campaign entity (0 none)
//     38     1  aircraft slot
//     39     1  pilot slot
//     40     1  country
//     41     4  kind (PlayerStatus)
// Always sent reliably. A machine ignores its own. For a vehicle that has not arrived yet (kinds
// other than 4) a copy is delivered again a second later, until 15 s have passed since the first
// delivery; then it is dropped. The sim's game manager does the rest (SimMessageHooks
// playerStatus).
class PlayerStatusMsg : public VuFieldsMessage<PlayerStatusMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 69;
  static constexpr size_t kCallsignBytes = 20;
  static constexpr VU_TIME kRetryDelay = 1000;
  static constexpr VU_TIME kRetryLimit = 15000;

  PlayerStatusMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  PlayerStatusMsg(VU_ID senderId, VU_ID targetId);
  int Process(bool flush) override;

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    RawIdField(io, vehicleId);
    RawIdField(io, previousVehicleId);
    io.Text(callsign, sizeof callsign);
    io.U16(campaignId);
    io.U8(aircraftSlot);
    io.U8(pilotSlot);
    io.U8(country);
    io.U32(kind);
  }

  VU_ID vehicleId;
  VU_ID previousVehicleId;
  char callsign[kCallsignBytes] = {};
  uint16_t campaignId = 0;
  uint8_t aircraftSlot = 0;
  uint8_t pilotSlot = 0;
  uint8_t country = 0;
  uint32_t kind = 0;
  // When this machine first took it (real time, ms; 0 not yet); kept by the retried copies.
  VU_TIME firstDelivery = 0;

 private:
  void DeliverAgainLater(VU_TIME now);
};

// 73: a full update of an object asked of its owner; the message's entity is the object.
// Offset  Size  Field
//      0     8  the requesting session
class RequestObjectMsg : public VuFieldsMessage<RequestObjectMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 73;
  RequestObjectMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  RequestObjectMsg(VU_ID senderId, VU_ID targetId);
  int Process(bool flush) override;

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    RawIdField(io, requesterId);
  }

  VU_ID requesterId;
};

// 75: a session asks for the local logbook.
// Offset  Size  Field
//      0     8  the requesting session
class RequestLogbookMsg : public VuFieldsMessage<RequestLogbookMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 75;
  RequestLogbookMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  RequestLogbookMsg(VU_ID senderId, VU_ID targetId);
  int Process(bool flush) override;

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    RawIdField(io, requesterId);
  }

  VU_ID requesterId;
};

// 76: a player's logbook.
// Offset  Size  Field
//      0     8  the sending session
//      8   376  the logbook record; its password field (11 bytes at record offset 34) zero
//    384     4  unused
class UI_SendLogbookMsg : public VuFieldsMessage<UI_SendLogbookMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 76;
  UI_SendLogbookMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  UI_SendLogbookMsg(VU_ID senderId, VU_ID targetId);
  int Decode(platform::ByteReader& in, int length) override;
  int Process(bool flush) override;

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    RawIdField(io, fromId);
    io.Bytes(record.bytes, sizeof record.bytes);
    io.Reserved(4);
  }

  VU_ID fromId;
  LogbookRecordBytes record;
};

// 77: an image; the program neither sends it nor acts on it.
// Offset  Size  Field
//      0     8  id
//      8     1  kind
//      9     2  a 16-bit value
//     11     2  n, the image bytes
//     13     8  two 32-bit values
//     21     n  the image bytes
class SendImageMsg : public VuFieldsMessage<SendImageMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 77;
  SendImageMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  SendImageMsg(VU_ID senderId, VU_ID targetId);
  int Process(bool flush) override;

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    RawIdField(io, fromId);
    io.U8(kind);
    io.U16(value);
    uint16_t n = static_cast<uint16_t>(image.size());
    io.U16(n);
    io.U32(first);
    io.U32(second);
    io.SizedBytes(image, n);
  }

  VU_ID fromId;
  uint8_t kind = 0;
  uint16_t value = 0;
  uint32_t first = 0, second = 0;
  std::vector<uint8_t> image;
};

// The kinds of CampEventDataMsg.
namespace CampEventDataKind {
enum : uint32_t { happened = 0, campaignEnd = 2, eventText = 3 };
}  // namespace CampEventDataKind

// 81, campaign family: a campaign event notice.
// Offset  Size  Field
//      0     4  kind (CampEventDataKind)
//      4     2  a 16-bit value (event number, end flag, text number)
//      6     1  an 8-bit value
class CampEventDataMsg : public VuFieldsMessage<CampEventDataMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 81;
  static constexpr int kFirstEventText = 1060;
  CampEventDataMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  CampEventDataMsg(VU_ID senderId, VU_ID targetId);
  int Process(bool flush) override;

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    io.U32(kind);
    io.U16(value16);
    io.U8(value8);
  }

  uint32_t kind = 0;
  uint16_t value16 = 0;
  uint8_t value8 = 0;
};

// The kinds of UISendMsg.
namespace UISendKind {
enum : uint8_t {
  victoryCondition = 1,
  endEngagement = 2,
  pilotRecordKey = 3,
  sharedTable = 4,
  prepareFlight = 5,
  menuEdit = 6,
  menusEvent = 7,
};
}  // namespace UISendKind

// 83: an event of the menus shared by the players.
// Offset  Size  Field
//      0     8  the sending session
//      8     1  kind (UISendKind)
//      9    16  four 32-bit values A, B, C, D
//     25     8  an entity (the subject)
class UISendMsg : public VuFieldsMessage<UISendMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 83;
  static constexpr uint32_t kMenusEventMessage = 1082;
  UISendMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  UISendMsg(VU_ID senderId, VU_ID targetId);
  int Process(bool flush) override;

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    RawIdField(io, fromId);
    io.U8(kind);
    io.S32(a);
    io.S32(b);
    io.S32(c);
    io.S32(d);
    RawIdField(io, subjectId);
  }

  VU_ID fromId;
  uint8_t kind = 0;
  int32_t a = 0, b = 0, c = 0, d = 0;
  VU_ID subjectId;
};

// A UISendMsg of the kind from the local session to the session that owns the local session's
// game, reliably (a joined player's menus asking the owner, e.g. kind 7 for its save). Nothing
// outside a game, or when the owner is this machine or not known here as a session.
void SendUIMessageToGameOwner(int kind);

// 90, sim family: one server of the lobby's list, built on this machine from a server's
// announcement (LobbyHandshake.h) and posted to the local queues only. It never travels: one that
// arrives from another machine does not decode. Processing counts it; one from a LAN broadcast
// (source 1) goes to the lobby's list with its texts cut to 20 characters, one from the
// game-list server (source 2) ends there.
class UIServerMsg : public VuFieldsMessage<UIServerMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 90;
  static constexpr uint8_t kFromLanBroadcast = 1;
  static constexpr uint8_t kFromGameListServer = 2;
  static constexpr size_t kShownCharacters = 20;

  uint32_t serverAddress = 0;
  uint8_t source = 0;
  std::string name;
  uint8_t gameType = 0;
  uint16_t players = 0;
  uint16_t maxPlayers = 0;
  std::string theater;
  uint8_t hasPassword = 0;

  UIServerMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  UIServerMsg(VU_ID senderId, VU_ID targetId);
  bool DoSend() override { return false; }
  int Decode(platform::ByteReader& in, int length) override;
  int Process(bool flush) override;

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    io.U32(serverAddress);
    io.U8(source);
    io.String8(name);
    io.U8(gameType);
    io.U16(players);
    io.U16(maxPlayers);
    io.String8(theater);
    io.U8(hasPassword);
  }
};

// The kinds of SendEvalMsg.
namespace EvalKind {
enum : uint32_t { request = 0, dogfightPilot = 1, pilot = 3 };
}  // namespace EvalKind

// 84: the mission evaluations of a network game exchange each pilot's counts so that every
// debriefing agrees. The message's entity is the sending session, and only its own messages are
// taken; a machine never applies its own.
// Offset  Size  Field
//      0     4  kind: 0 request (n = 0), 1 a dogfight pilot record (n = 15), 3 a pilot record (n = 14)
//      4     2  n, the data bytes that follow
//      6     n  data:
//                 kind 1: flight's campaign id (16-bit), pilot slot 0..3, score, counts A, B, C
//                         (signed 16-bit), the five team bytes
//                 kind 3: flight's campaign id, pilot slot, score, the record's second, fourth and
//                         third bytes, counts A, B, C, the record's last byte
// Kind 1 raises what is held to what arrives; kind 3 overwrites it and is taken only from the
// game's owner or the machine that flies the pilot. A kind 1 whose record is missing here asks
// for a resend a second later.
class SendEvalMsg : public VuFieldsMessage<SendEvalMsg, VortanMessage> {
 public:
  static constexpr uint8_t kType = 84;
  static constexpr uint16_t kDogfightBytes = 15;
  static constexpr uint16_t kPilotBytes = 14;
  static constexpr uint8_t kSlots = 4;

  SendEvalMsg(VU_ID entityId, VuTargetEntity* target, bool loopback);
  SendEvalMsg(VU_ID senderId, VU_ID targetId);
  int Process(bool flush) override;

  template <class Io>
  void Fields(Io& io) {
    VortanMessage::Fields(io);
    io.U32(kind);
    uint16_t n = DataSize();
    io.U16(n);
    switch (kind) {
      case EvalKind::request: io.Check(n == 0); break;
      case EvalKind::dogfightPilot:
        io.Check(n == kDogfightBytes);
        PilotHead(io);
        for (int16_t& count : counts.counts) io.S16(count);
        for (uint8_t& score : counts.teamScores) io.U8(score);
        break;
      case EvalKind::pilot:
        io.Check(n == kPilotBytes);
        PilotHead(io);
        for (uint8_t& byte : counts.recordBytes) io.U8(byte);
        for (int16_t& count : counts.counts) io.S16(count);
        io.U8(counts.lastByte);
        break;
      default: io.SizedBytes(data, n); break;
    }
  }

  uint16_t DataSize() const;

  uint32_t kind = EvalKind::request;
  uint16_t flight = 0;
  uint8_t slot = 0;
  EvalPilotCounts counts;
  std::vector<uint8_t> data;  // other kinds

 private:
  template <class Io>
  void PilotHead(Io& io) {
    io.U16(flight);
    io.U8(slot);
    io.U8(counts.score);
  }
  void RaiseHeld(EvalPilotCounts held);
};

// The held counts raised to the received where those are larger (score, counts A-C and, for a
// dogfight, the five team bytes).
EvalPilotCounts RaisedEvalCounts(const EvalPilotCounts& held, const EvalPilotCounts& received);
// Asks every machine of the game for its evaluation records (kind 0 from the local session).
void RequestEvalData();
// Shares one pilot's counts with the game: kind 1 in a dogfight, else kind 3; only in a game.
void SendPilotEvalData(uint16_t flight, uint8_t slot, const EvalPilotCounts& counts);

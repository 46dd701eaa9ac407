#pragma once
// Chat, logbooks, player status and the other messages of the menus, and the mission
// evaluation's exchange of pilot records (sim family).
//
// The server list entry (90) and the evaluation exchange (84) have their bodies; the others'
// bodies and processing are not built yet: until they are, each carries its class fields as
// bytes, sized by the catalogue (CatalogueMessage.h), and processes as nothing.
#include <cstdint>
#include <string>

#include <vector>

#include "vortlib/messages/CampaignMessageHooks.h"
#include "vortlib/messages/CatalogueMessage.h"
#include "vortlib/messages/VortanMessage.h"

class SimDataToggleMsg : public UnbuiltGameMessage<51> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

class UI_SendChatMsg : public UnbuiltGameMessage<62> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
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

class RequestObjectMsg : public UnbuiltGameMessage<73> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

class RequestLogbookMsg : public UnbuiltGameMessage<75> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

class UI_SendLogbookMsg : public UnbuiltGameMessage<76> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

class SendImageMsg : public UnbuiltGameMessage<77> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

class CampEventDataMsg : public UnbuiltGameMessage<81> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

class UISendMsg : public UnbuiltGameMessage<83> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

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

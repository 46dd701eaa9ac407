#pragma once
// Chat, logbooks, player status and the other messages of the menus, and the mission
// evaluation's exchange of pilot records (sim family).
//
// The server list entry (90) has its body; the others' bodies and processing are not built yet:
// until they are, each carries its class fields as bytes, sized by the catalogue
// (CatalogueMessage.h), and processes as nothing.
#include <cstdint>
#include <string>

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

class PlayerStatusMsg : public UnbuiltGameMessage<69> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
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

class SendEvalMsg : public UnbuiltGameMessage<84> {
 public:
  using UnbuiltGameMessage::UnbuiltGameMessage;
};

/*
 * Turns a server list entry posted on this machine into a LobbyServerEntry for the lobby's hook,
 * and refuses one that arrives as bytes.
 */
#include "app/LogFile.h"
#include "vortlib/entities/GameHooks.h"
#include "vortlib/messages/GameMessageCatalogue.h"
#include "vortlib/messages/MenuMessages.h"

UIServerMsg::UIServerMsg(VU_ID entityId, VuTargetEntity* target, bool loopback)
    : VuFieldsMessage(kType, GameMessageFamily::sim, entityId, target, loopback) {}

UIServerMsg::UIServerMsg(VU_ID senderId, VU_ID targetId)
    : VuFieldsMessage(kType, GameMessageFamily::sim, senderId, targetId) {}

// Returns 0 with the reader untouched, so no field is filled from bytes.
int UIServerMsg::Decode(platform::ByteReader&, int) {
  LogPrint(LogCat::mp, LogLevel::warn, "A server list entry from %08x dropped: it is built here only", Sender().creator);
  return 0;
}

int UIServerMsg::Process(bool) {
  // Counted ahead of the source check, so entries that go no further are counted too.
  CountProcessedMessage(kType);
  if (IsRemote() || source != kFromLanBroadcast) return 0;
  LobbyServerEntry entry;
  entry.address = serverAddress;
  // A 25-character name keeps its first 20; a shorter or empty one passes whole.
  entry.name = name.substr(0, kShownCharacters);
  entry.theater = theater.substr(0, kShownCharacters);
  entry.gameType = gameType;
  entry.players = players;
  entry.maxPlayers = maxPlayers;
  entry.hasPassword = hasPassword != 0;
  LogPrint(LogCat::mp, LogLevel::notice,
           "Received a UI Server msg that has serverName: %s gameType: %d players: %d maxplayers: %d and IP: %08x",
           entry.name.c_str(), entry.gameType, entry.players, entry.maxPlayers, entry.address);
  HookServerListEntry(entry);
  return 1;
}

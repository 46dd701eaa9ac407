/*
 * Gives groups and sessions their communication channels when the entity library connects them,
 * and undoes this when they leave. The configured protocol and topology decide whether an entity
 * gets channels of its own, relies on the shared global ones or stays detached. A connecting
 * session first gets its channels, then joins the global group, and then exchanges entity data
 * with this machine. On departure, the code that needs the player's flight and slot runs before
 * the session's player fields are cleared. Game changes are also reported as comms events.
 */
#include "vortlib/connection/SessionChannelHooks.h"

#include <cstdio>
#include <string>

#include "app/log/LogFile.h"
#include "app/log/MonoPrint.h"
#include "comms/ComAPI.h"
#include "vortlib/connection/CommsConnection.h"
#include "vortlib/connection/DanglingSessions.h"
#include "vortlib/connection/HostAdmission.h"
#include "vortlib/connection/UIComms.h"
#include "vortlib/entities/GameHooks.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/messages/base/VortanSendMessage.h"
#include "vortlib/messages/game/MenuMessages.h"
#include "vortlib/messages/game/MessageHooks.h"
#include "vu/base/VuLock.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuEvents.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuSessionEntity.h"

namespace {

constexpr int kFragmentUnit = PacketLimits::kDatagram;
constexpr int kTcpConnectParameter = 15;
// Whether a host tells the game that a player who lost the connection left the sim.
constexpr bool kDisconnectCleanup = true;

// Comms events of the comms screens.
enum CommsEventKind : int { kSessionJoinedGame = 1, kSessionLeftGroup = 2, kGameConnected = 4, kGameDisconnected = 5 };

const char* Tag() { return VortanGameName() != nullptr ? VortanGameName() : kVortanGameName; }
const PacketLimits& Limits() { return gConnection.limits; }
uint32_t Protocol() { return gConnection.ProtocolMask.load(); }
uint32_t Topology() { return gConnection.TopologyMask.load(); }
bool Has(uint32_t mask, uint32_t flags) { return (mask & flags) != 0; }

// The channel name is the owner's name and the kind, so "Alpha" gets "Alpha UDP" and "Alpha RUDP".
std::string ChannelName(const std::string& owner, const char* kind) { return owner + " " + kind; }

// The address a session's channels go to: the address it was seen from, else its id's.
uint32_t SessionAddress(const VuSessionEntity* session) {
  return session->RelayAddress() != 0 ? session->RelayAddress() : session->Id().creator;
}

// The global channels are shared by many groups and sessions, so closing a single group must leave
// them open. A null channel does not count as global, even while the global handles are null.
bool IsGlobalChannel(const ComHandle* channel) {
  return channel != nullptr && (channel == gConnection.globalUdp || channel == gConnection.globalReliable);
}

// Through the relay the group is marked active but gets no handle of its own, so a null channel
// does not mean that the group is cut off. Outside the peer topology, and without a global channel
// to rely on, it is detached.
void ConnectGroupUdp(VuGroupEntity* group, const std::string& name) {
  if (Topology() == kTopologyRelay && gConnection.globalUdp != nullptr) {
    group->SetCommsStatus(VU_CONTEXT_ACTIVE);
    return;
  }
  if (Topology() != kTopologyPeer) {
    group->SetCommsStatus(VU_CONTEXT_DETACHED);
    return;
  }
  const std::string channelName = ChannelName(name, "UDP");
  MonoPrint("CreateGroup %s\n", channelName.c_str());
  ComHandle* channel = ComAPICreateGroup(channelName.c_str(), Limits().udpPacket);
  group->SetCommsHandle(channel, Limits().udpPacket, Limits().udpPacket);
  group->SetCommsStatus(channel != nullptr ? VU_CONTEXT_ACTIVE : VU_CONTEXT_DETACHED);
}

// Follows the same three cases as ConnectGroupUdp, but the handle is registered with two different
// sizes: the largest whole message and the smaller packet it is sent in.
void ConnectGroupReliable(VuGroupEntity* group, const std::string& name) {
  if (Topology() == kTopologyRelay && gConnection.globalReliable != nullptr) {
    group->SetReliableCommsStatus(VU_CONTEXT_ACTIVE);
    return;
  }
  if (Topology() != kTopologyPeer) {
    group->SetReliableCommsStatus(VU_CONTEXT_DETACHED);
    return;
  }
  const std::string channelName = ChannelName(name, "RUDP");
  ComHandle* channel = ComAPICreateGroup(channelName.c_str(), Limits().reliableMessage);
  group->SetReliableCommsHandle(channel, Limits().reliableMessage, Limits().reliablePacket);
  group->SetReliableCommsStatus(channel != nullptr ? VU_CONTEXT_ACTIVE : VU_CONTEXT_DETACHED);
}

// The reliable request has to be set before posting, because the message is handed over to the
// library there.
void PostReliable(VuMessage* message) {
  message->RequestReliableTransmit();
  PostVuMessage(message);
}

void AskForEverything(VuSessionEntity* session) { PostReliable(new VuGetRequest(VU_GET_GLOBAL_ENTS, session)); }

// The player pool is a game to the library, but nobody hosts it in the sense meant here, so it
// never counts as owned.
bool LocalOwnsLocalGame() {
  VuGameEntity* game = vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Game() : nullptr;
  return game != nullptr && game != vuPlayerpoolGroup && game->OwnerId() == vuLocalSessionEntity->Id();
}

// Sets handedOver only in the peer topology; the caller must start it as false. It tells
// ConnectSessionReliable whether a dangling session was taken over.
void ConnectSessionUdp(VuSessionEntity* session, bool* handedOver) {
  if (session->BestEffortContext().channel != nullptr || !Has(Protocol(), kProtocolUdp | kProtocolEither)) return;
  if (Topology() == kTopologyRelay && gConnection.globalUdp != nullptr) {
    session->SetCommsStatus(VU_CONTEXT_ACTIVE);
    return;
  }
  if (Topology() != kTopologyPeer) return;
  *handedOver = RemoveDanglingSession(session) == 1;
  // Taking over a dangling session may have given this session its channel, and opening a second
  // one would replace that handle.
  if (session->BestEffortContext().channel != nullptr) return;
  const std::string name = ChannelName(session->Name(), "UDP");
  ComHandle* channel = ComUDPOpen(name.c_str(), Limits().udpPacket, Tag(), GamePort(), SessionAddress(session));
  session->SetCommsHandle(channel, Limits().udpPacket, Limits().udpPacket);
  session->SetCommsStatus(channel != nullptr ? VU_CONTEXT_ACTIVE : VU_CONTEXT_DETACHED);
}

void OpenTcpToSession(VuSessionEntity* session, ComTCPCallback callback) {
  ComTCPOpenConnect("TCP Open Connect", Limits().reliableMessage, Tag(), kReliablePort, SessionAddress(session),
                    callback, kTcpConnectParameter);
}

// Reliable UDP is tried first and wins when several protocol bits are set. It is opened with the
// session's UDP channel as an argument, so ConnectSessionUdp has to run before this.
void ConnectSessionReliable(VuSessionEntity* session, bool handedOver) {
  if (session->ReliableContext().channel != nullptr) return;
  if (Has(Protocol(), kProtocolReliableUdp)) {
    const std::string name = ChannelName(session->Name(), "RUDP");
    ComHandle* channel = ComRUDPOpen(name.c_str(), Limits().reliableMessage, Tag(), kReliablePort,
                                     SessionAddress(session), kFragmentUnit, session->BestEffortContext().channel);
    session->SetReliableCommsHandle(channel, Limits().reliableMessage, Limits().reliablePacket);
    session->SetReliableCommsStatus(channel != nullptr ? VU_CONTEXT_ACTIVE : VU_CONTEXT_DETACHED);
    return;
  }
  if (!Has(Protocol(), kProtocolTcp | kProtocolEither)) return;
  if (Topology() == kTopologyRelay && gConnection.globalReliable != nullptr) {
    session->SetReliableCommsStatus(VU_CONTEXT_ACTIVE);
    return;
  }
  if (Topology() != kTopologyPeer) return;
  // No handle exists yet for a TCP connection, so the session counts as detached until the
  // connection is made.
  session->SetReliableCommsStatus(VU_CONTEXT_DETACHED);
  // The machine of the lower address calls; the other waits to be called.
  if (vuLocalSessionEntity != nullptr && vuLocalSessionEntity->Id().creator < session->Id().creator) {
    // Comparing the ids makes the two machines choose opposite roles: between creators 5 and 9,
    // machine 5 connects with the callback and machine 9 takes one of the branches below.
    OpenTcpToSession(session, TcpConnectCallback);
  } else if (handedOver) {
    AskForEverything(session);
  } else {
    OpenTcpToSession(session, nullptr);
  }
}

// The sim and the campaign learn that the player of a session that lost its connection left.
void PlayerLostConnection(VortanSessionEntity* session) {
  // The game learns that the player left the sim; this machine's game manager releases him now.
  if (VuGameEntity* game = session->Game()) {
    auto* message = new PlayerStatusMsg(session->Id(), game, false);
    message->vehicleId = session->PlayerEntityId();
    message->kind = PlayerStatus::left;
    message->RequestReliableTransmit();
    // The local handler gets the message directly, before it is sent to the others, and needs the
    // vehicle still found in the database.
    msghook::PlayerStatus(*message, session, vuDatabase->Find(message->vehicleId));
    VortanSendMessage(message, true);
  }
  session->SetFlyState(0);
  // Reads the host flight and slot, so this has to come before ClearPlayerPlace resets them.
  HookPlayerLeftVehicle(session->HostFlight(), session->HostAircraftSlot());
}

// Resets both the player's own choices and the place the host assigned. Whoever has to release the
// aircraft slot must do it first, since the flight and slot number are gone afterwards.
void ClearPlayerPlace(VortanSessionEntity* session) {
  session->SetPlayerSquadron(nullptr);
  session->SetPlayerFlight(nullptr);
  session->SetPlayerEntity(nullptr);
  session->SetCountry(VortanSessionEntity::kNone);
  session->SetAircraftSlot(VortanSessionEntity::kNone);
  session->SetPilotSlot(VortanSessionEntity::kNone);
  session->SetHostAircraftSlot(VortanSessionEntity::kNone);
  session->SetHostPilotSlot(VortanSessionEntity::kNone);
  session->SetHostFlight(nullptr);
}

}  // namespace

// Fills in only the channels that are missing, so a repeated call does not replace an open one.
// UDP and reliable channels are decided separately, and a game is reported as connected whether or
// not its channels could be made.
void GameGroupConnect(VuGroupEntity* group) {
  if (group == nullptr) return;
  const std::string& name = group->EventName();
  MonoPrint(group->IsGame() ? "Connecting to game: %s\n" : "Connecting to group: %s\n", name.c_str());
  if (group->BestEffortContext().channel == nullptr && Has(Protocol(), kProtocolUdp | kProtocolEither)) {
    ConnectGroupUdp(group, name);
  }
  if (group->ReliableContext().channel == nullptr &&
      Has(Protocol(), kProtocolTcp | kProtocolEither | kProtocolReliableUdp)) {
    ConnectGroupReliable(group, name);
  }
  // The event concerns the game as a whole, hence the null session id.
  if (group->IsGame()) HookCommsEvent(kGameConnected, vuNullId, group->Id());
}

void GameGroupDisconnect(VuGroupEntity* group) {
  if (group == nullptr) return;
  MonoPrint(group->IsGame() ? "Disconnecting to game: %s\n" : "Disconnecting to group: %s\n",
            group->EventName().c_str());
  // Both handles are read before DetachComms because they are still needed afterwards, to close
  // the channels that belong to this group alone.
  ComHandle* unreliable = group->BestEffortContext().channel;
  ComHandle* reliable = group->ReliableContext().channel;
  group->DetachComms();
  for (ComHandle* channel : {unreliable, reliable}) {
    if (channel != nullptr && !IsGlobalChannel(channel)) ComAPIClose(channel);
  }
  if (group->IsGame()) HookCommsEvent(kGameDisconnected, vuNullId, group->Id());
}

void GameGroupAddSession(VuGroupEntity* group, VuSessionEntity* session) {
  if (group == nullptr || session == nullptr) return;
  MonoPrint(group->IsGame() ? "Adding %s to game: %s\n" : "Adding %s to group: %s\n", session->Name().c_str(),
            group->EventName().c_str());
  ComHandle* groupUdp = group->BestEffortContext().channel;
  ComHandle* sessionUdp = session->BestEffortContext().channel;
  // Joining needs a channel on both sides. A session relying on the global channels has no handle
  // and is skipped here, as is the local session, which GameSessionConnect leaves without
  // channels.
  if (groupUdp != nullptr && sessionUdp != nullptr && groupUdp != sessionUdp) ComAPIAddToGroup(groupUdp, sessionUdp);
  ComHandle* groupReliable = group->ReliableContext().channel;
  ComHandle* sessionReliable = session->ReliableContext().channel;
  if (groupReliable != nullptr && sessionReliable != nullptr && groupReliable != sessionReliable) {
    ComAPIAddToGroup(groupReliable, sessionReliable);
  }
  if (!group->IsGame()) return;
  if (session == vuLocalSessionEntity) NoteLocalGameForCrashReport();
  HookCommsEvent(kSessionJoinedGame, session->Id(), group->Id());
  // A newcomer to the local player's own game is sent this machine's session state, reliably.
  // Sessions joining other games, and the local session itself, need none.
  if (vuLocalSessionEntity != nullptr && vuLocalSessionEntity->Game() == group && session != vuLocalSessionEntity) {
    PostReliable(new VuFullUpdateEvent(vuLocalSessionEntity, session));
  }
}

void GameGroupRemoveSession(VuGroupEntity* group, VuSessionEntity* session) {
  if (group == nullptr || session == nullptr) return;
  MonoPrint(group->IsGame() ? "Removing %s from game: %s\n" : "Removing %s from group: %s\n", session->Name().c_str(),
            group->EventName().c_str());
  ComHandle* groupUdp = group->BestEffortContext().channel;
  ComHandle* groupReliable = group->ReliableContext().channel;
  if (groupUdp != nullptr) ComAPIDeleteFromGroup(groupUdp, session->BestEffortContext().channel);
  if (groupReliable != nullptr) ComAPIDeleteFromGroup(groupReliable, session->ReliableContext().channel);
  // Unlike joining, leaving is reported for plain groups too, so the removal from vuGlobalGroup in
  // GameSessionDisconnect also raises this event.
  HookCommsEvent(kSessionLeftGroup, session->Id(), group->Id());
  // The group is passed along because the session may still name it as its game at this point; the
  // crash note then treats the player as already out.
  if (session == vuLocalSessionEntity && group->IsGame()) NoteLocalGameForCrashReport(group);
  auto* leaving = dynamic_cast<VortanSessionEntity*>(session);
  // The local session's choices are its own player's.
  if (leaving == nullptr || session == vuLocalSessionEntity) return;
  // Only the owner of the game being left gives the slot back; other machines just clear their
  // copy of the player's place.
  const bool hostsThisGame = vuLocalSessionEntity != nullptr && vuLocalSessionEntity->Game() == group &&
                             LocalOwnsLocalGame();
  if (hostsThisGame && leaving->HostFlight() != nullptr) {
    HookReleaseAircraftSlot(leaving->HostFlight(), leaving->HostAircraftSlot());
  }
  ClearPlayerPlace(leaving);
}

void GameSessionConnect(VuSessionEntity* session) {
  if (session == nullptr) return;
  // One open channel is enough to count as connected. Sessions active on the global channels hold
  // no handles and so pass this test again.
  if (session->BestEffortContext().channel != nullptr || session->ReliableContext().channel != nullptr) return;
  LogPrint(LogCat::mp, LogLevel::notice, "Connecting to session: %08x %s", session->Id().creator,
           session->Name().c_str());
  // The local machine needs no channel to itself, so its session stays detached.
  if (session == vuLocalSessionEntity) {
    session->SetCommsStatus(VU_CONTEXT_DETACHED);
    session->SetReliableCommsStatus(VU_CONTEXT_DETACHED);
    return;
  }
  // Held to the end of the function, so that opening channels and joining the group appear as one
  // step to other users of the library lock.
  const VuScopedLock lock;
  bool handedOver = false;
  ConnectSessionUdp(session, &handedOver);
  ConnectSessionReliable(session, handedOver);
  // With a relay address SessionAddress opened the channels to that address and not to the
  // creator's, so the creator is set on them for forwarding.
  if (session->Id().num == 0xFFFFFFFFu && session->RelayAddress() != 0) {
    ComAPISetForwarding(session->BestEffortContext().channel, session->Id().creator);
    ComAPISetForwarding(session->ReliableContext().channel, session->Id().creator);
  }
  // Comes after the channels are opened, because GameGroupAddSession links only those that already
  // exist.
  GameGroupAddSession(vuGlobalGroup, session);
  // Both directions are covered: the other side's global entities are requested reliably, and the
  // local session is sent in return by an ordinary update.
  AskForEverything(session);
  if (vuLocalSessionEntity != nullptr) PostVuMessage(new VuFullUpdateEvent(vuLocalSessionEntity, session));
}

void GameSessionDisconnect(VuSessionEntity* session) {
  // Only a session marked as leaving is handled; the local session is never disconnected here.
  if (session == nullptr || session == vuLocalSessionEntity || session->Action() != VU_SESSION_LEAVING) return;
  auto* ours = dynamic_cast<VortanSessionEntity*>(session);
  if (ours != nullptr && ours->HostFlight() != nullptr) {
    if (kDisconnectCleanup && LocalOwnsLocalGame()) PlayerLostConnection(ours);
    // Done here because the removal below concerns vuGlobalGroup, and GameGroupRemoveSession frees
    // a slot only for the local session's own game. It also has to precede that removal, which
    // clears the host flight.
    HookReleaseAircraftSlot(ours->HostFlight(), ours->HostAircraftSlot());
  }
  GameGroupRemoveSession(vuGlobalGroup, session);
  if (session->BestEffortContext().channel != nullptr || session->ReliableContext().channel != nullptr) {
    MonoPrint("Disconnecting to session: %s\n", session->Name().c_str());
  }
  // A machine that comes back goes through the handshake again.
  WithdrawMachine(session->Id().creator);
}

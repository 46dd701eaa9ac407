// Bringing the communications up and down. What each kind of connection record opens:
//
//   kind             role             channels
//   1, 2, 7          host             the global UDP group; the own UDP channel on 2934 ("WAN My
//                                     UDP", a dangling session of address 0xFFFFFFFF, in the
//                                     group); the global reliable group ("WAN RUDP GROUP"); the
//                                     forwarding relay "WAN FUDP" on 2938
//   1, 2, 7          joining machine  the global UDP group; a UDP channel to the host on 2934
//                                     ("WAN KnownIP UDP", the host's dangling session, in the
//                                     group); the global reliable group; "WAN FUDP" on 2938
//   3                LAN query        the global UDP group; "LAN Query My UDP" (broadcast, a
//                                     dangling session, in the group); "LAN Query RUDP GROUP"
//   4                game-list query  the global UDP group; "Open TCP WAN Query" to the game-list
//                                     server (MasterServerName) on 28900; "WAN Query RUDP GROUP"
//   5, 6             relay server     TCP listen on 2935; UDP to the server on 2934; TCP to the
//                                     server on 2935 ("Server ..." or "TEN ..." names)
#include <cstdio>
#include <string>

#include "app/CommandLine.h"
#include "app/ConfigVars.h"
#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "app/log/LogFile.h"
#include "app/log/MonoPrint.h"
#include "comms/ComAPI.h"
#include "comms/ComLayer.h"
#include "platform/net/Socket.h"
#include "vortlib/connection/CommsConnection.h"
#include "vortlib/connection/DanglingSessions.h"
#include "vortlib/connection/HostAdmission.h"
#include "vortlib/connection/LanAnnouncements.h"
#include "vortlib/connection/UIComms.h"
#include "vortlib/entities/LocalSession.h"
#include "vu/VuMainThread.h"
#include "vu/base/VuLock.h"
#include "vu/core/VuGroupEntity.h"
#include "vu/core/VuSessionEntity.h"

namespace {

constexpr uint32_t kOwnAddress = 0xFFFFFFFFu;
constexpr uint32_t kBroadcastAddress = 0;
constexpr int kPendingQueueCapacity = 2000;
constexpr int kTcpConnectTimeoutSeconds = 15;
constexpr int32_t kLanBandwidth = 0xFFFF;

// The game name while the library runs (SetVortanGameName).
std::string gGameName;
// Tells a name that was never set, or was cleared, from an empty one, which gGameName alone can't.
bool gNamed = false;

const char* Tag() { return VortanGameName() != nullptr ? VortanGameName() : kVortanGameName; }

const PacketLimits& Limits() { return gConnection.limits; }

// 1061 (2 for games and relays, 3 for queries) with the progress, while the comms screen shows it.
void Progress(int kind, intptr_t value) {
  if (gCommsMgr == nullptr || !gCommsMgr->ProgressDisplay()) return;
  const uintptr_t code = kind == kConnectLanQuery || kind == kConnectGameListQuery ? 3 : 2;
  platform::PostMessage(GameWindowHandle(), GameFlow::kConnectionStatus, code, value);
}

// For log lines only: the pointer is cut to 32 bits, so on a 64-bit build two handles can show the
// same number.
uint32_t HandleNumber(const ComHandle* handle) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(handle)); }

void AddToGlobalUdpGroup(ComHandle* channel) {
  MonoPrint("ComAPIAddToGroup VortanGlobalUDPHandle %08x CH%08x\n", HandleNumber(gConnection.globalUdp),
            HandleNumber(channel));
  ComAPIAddToGroup(gConnection.globalUdp, channel);
}

// Another program on this machine holds the game's port: only one program an address can
// receive on it, and the other machines send to no other.
void NotePortInUse(uint16_t port) {
  gConnection.portInUse = port;
  LogPrint(LogCat::mp, LogLevel::warn,
           "The game's port %u is in use by another program on this machine: close it, give this program an address "
           "of its own (-ip), or set GamePort on every machine of the game",
           port);
}

// A UDP channel kept as a dangling session and a member of the global UDP group.
bool OpenDanglingUdp(const char* name, uint32_t destination, uint32_t danglingAddress) {
  // The handle goes straight into gConnection, so a failure further down needs no clean-up here:
  // the caller's CommsReady with a negative result has ResetComms close what was opened.
  gConnection.hostUdp = ComUDPOpen(name, Limits().udpPacket, Tag(), GamePort(), destination);
  if (gConnection.hostUdp == nullptr) {
    // Asked directly after the open, before another socket call can replace the error.
    if (platform::net::LastError() == platform::net::SocketError::kAddressInUse) NotePortInUse(GamePort());
    return false;
  }
  gConnection.globalUdp = ComAPICreateGroup("WAN UDP GROUP", Limits().udpPacket, {gConnection.hostUdp});
  if (gConnection.globalUdp == nullptr) return false;
  AddDanglingSession(gConnection.hostUdp, nullptr, danglingAddress, false);
  AddToGlobalUdpGroup(gConnection.hostUdp);
  return true;
}

bool OpenReliableGroup(const char* name) {
  gConnection.globalReliable = ComAPICreateGroup(name, Limits().reliableMessage);
  return gConnection.globalReliable != nullptr;
}

// The host relays for the machines it admitted.
void OpenForwarding(bool host) {
  gConnection.forwarding = ComFUDPOpen("WAN FUDP", Limits().udpPacket, Tag(), kForwardingPort, kOwnAddress);
  // A second pointer to the same channel, which ResetComms clears before it closes the channel.
  if (host) vuRelayChannel = gConnection.forwarding;
}

void SetMasks(uint32_t protocol, uint32_t topology) {
  gConnection.ProtocolMask = protocol;
  gConnection.TopologyMask = topology;
}

// Opens the channels in steps, each failure leaving through CommsReady with its own code: -2 for
// the UDP channel or its group, -3 for the reliable group. CommsReady(1) comes last because it
// hands the finished groups to the main thread and tells the comms manager; by then the masks and
// the connection state are set.
int HostOrJoin(const ComConnectionRecord& record) {
  const bool host = CommsIsHost();
  const bool opened = host ? OpenDanglingUdp("WAN My UDP", kOwnAddress, kOwnAddress)
                           : OpenDanglingUdp("WAN KnownIP UDP", record.address, record.address);
  if (!opened) return CommsReady(-2);
  Progress(record.kind, 25);
  if (!OpenReliableGroup("WAN RUDP GROUP")) return CommsReady(-3);
  Progress(record.kind, 30);
  OpenForwarding(host);
  if (host && CommsIsLan()) OpenLanAnnouncements(Tag());
  if (host) {
    SetMasks(kProtocolUdp | kProtocolReliableUdp, kTopologyPeer);
    SetConnectionState(ZkCONN_CONNECTED);
  } else {
    // Stored only now because InitCommsStuff zeroes it through ForgetConnectionAttempt before it
    // calls this method.
    gConnection.dialedAddress = record.address;
    SetMasks(kProtocolUdp, kTopologyPeer);
    SetConnectionState(ZkCONN_INIT);
  }
  Progress(record.kind, 45);
  return CommsReady(1);
}

int LanQuery(const ComConnectionRecord& record) {
  if (!OpenDanglingUdp("LAN Query My UDP", kBroadcastAddress, kOwnAddress)) return CommsReady(-2);
  if (!OpenReliableGroup("LAN Query RUDP GROUP")) return CommsReady(-3);
  Progress(record.kind, 45);
  SetMasks(kProtocolUdp, kTopologyPeer);
  SetConnectionState(ZkCONN_LAN_QUERYING);
  return CommsReady(1);
}

int GameListQuery(const ComConnectionRecord& record) {
  uint32_t server = 0;
  // Only the address is taken from the lookup; the port to connect to is kGameListPort below.
  if (!platform::net::ResolveAddress(g_sMasterServerName, "2934", &server)) {
    MonoPrint("getaddrinfo() failed.\n");
    return CommsReady(-2);
  }
  // The group starts empty because this query opens no UDP channel; TcpConnectCallback adds the
  // TCP channel when no session has its address.
  gConnection.globalUdp = ComAPICreateGroup("WAN UDP GROUP", Limits().udpPacket);
  if (gConnection.globalUdp == nullptr) return CommsReady(-2);
  if (!OpenReliableGroup("WAN Query RUDP GROUP")) return CommsReady(-3);
  SetMasks(kProtocolUdp, kTopologyPeer);
  SetConnectionState(ZkCONN_WAN_QUERYING);
  // Must be set before the open: TcpConnectCallback brings the communications up only when it
  // finds this status, so a callback during the open would otherwise be lost.
  gConnection.CommsStatus = kCommsWaitingForTcp;
  Progress(record.kind, 45);
  gConnection.tcpConnect = ComTCPOpenConnect("Open TCP WAN Query", Limits().reliableMessage, Tag(), kGameListPort,
                                             server, TcpConnectCallback, kTcpConnectTimeoutSeconds);
  if (gConnection.tcpConnect == nullptr) return CommsReady(-2);
  return gConnection.CommsStatus.load();
}

// The reliable channel is the TCP connection itself, so globalReliable stays null until
// TcpConnectCallback stores it. TcpState follows that connection: 1 while it is awaited, 2 once
// made, 0 when cleared. The relay topology has to be set before the open, because the callback
// chooses its path by it.
int RelayServer(const ComConnectionRecord& record) {
  const bool ten = record.kind == kConnectRelayServerTen;
  gConnection.TcpState = 1;
  SetMasks(kProtocolUdp | kProtocolTcp, kTopologyRelay);
  gConnection.tcpListen = ComTCPOpenListen(ten ? "TEN TCP Open Listen" : "Server TCP Open Listen",
                                           Limits().reliableMessage, Tag(), kReliablePort, nullptr);
  if (gConnection.tcpListen == nullptr) return CommsReady(-1);
  gConnection.hostUdp = ComUDPOpen(ten ? "TEN" : "Server", Limits().udpPacket, Tag(), GamePort(), record.address);
  if (gConnection.hostUdp == nullptr) return CommsReady(-1);
  gConnection.globalUdp = ComAPICreateGroup("WAN UDP GROUP", Limits().udpPacket, {gConnection.hostUdp});
  if (gConnection.globalUdp == nullptr || ComAPIAddToGroup(gConnection.globalUdp, gConnection.hostUdp) != 0) {
    return CommsReady(-1);
  }
  Progress(record.kind, 50);
  gConnection.CommsStatus = kCommsWaitingForTcp;
  gConnection.tcpConnect = ComTCPOpenConnect(ten ? "TEN TCP Open Connect" : "Server TCP Open Connect",
                                             Limits().reliableMessage, Tag(), kReliablePort, record.address,
                                             TcpConnectCallback, kTcpConnectTimeoutSeconds);
  if (gConnection.tcpConnect == nullptr) return CommsReady(-1);
  return gConnection.CommsStatus.load();
}

// Drops the pointers without closing anything; a channel still open would be lost, so ResetComms
// closes them first and InitCommsStuff runs EndComms first.
void ClearChannels() {
  gConnection.globalUdp = nullptr;
  gConnection.globalReliable = nullptr;
  gConnection.hostUdp = nullptr;
  gConnection.tcpListen = nullptr;
  gConnection.tcpConnect = nullptr;
  gConnection.forwarding = nullptr;
  gConnection.TcpState = 0;
}

uint32_t VortanRealTime() { return vuxRealTime.load(); }

}  // namespace

uint16_t GamePort() {
  const int port = g_nGamePort;
  // A configured port outside 1 to 65535, such as 0 or 70000, falls back to kGamePort instead of
  // being cut to 16 bits, where 70000 would become 4464.
  return port > 0 && port <= 0xFFFF ? static_cast<uint16_t>(port) : kGamePort;
}

// Run both before a new connection and on teardown, so that these values of one attempt don't
// reach the next. portInUse is left alone: it has to outlive the teardown of a failed open for the
// reason to be still readable.
void ForgetConnectionAttempt() {
  gConnection.timesStarted = false;
  gConnection.disconnectsSent = 0;
  gConnection.passwordAttempts = 0;
  gConnection.listRequested = false;
  gConnection.hostLearnedAddress = false;
  gConnection.gMultiplayerServerIP = 0;
  gConnection.dialedAddress = 0;
  gConnection.host = HostDetails{};
  gConnection.challenge.clear();
  gConnection.hostWantsPassword = false;
  gConnection.passwordEntered = false;
  gConnection.typingSeen = false;
  gConnection.challengeAsked = false;
  gConnection.proofSent = false;
  gConnection.staleProofs = 0;
}

void SetPacketLimits() {
  PacketLimits& limits = gConnection.limits;
  // Back to the defaults first, so the body sizes are derived from the same packet sizes however
  // often this runs.
  limits = PacketLimits{};
  const int head = PacketLimits::kDestinationHead;
  limits.largestReliableBody = limits.reliableMessage - head - 3;
  limits.largestUdpBody = limits.udpPacket - head - 3;
  limits.largestReliablePacketBody = limits.reliablePacket - head - 3;
}

int InitCommsStuff(const ComConnectionRecord& record) {
  MonoPrint("InitCommsStuff\n");
  platform::SendMessage(GameWindowHandle(), GameFlow::kEndGame);
  // Channels still open belong to the connection before: closed, not forgotten.
  if (gConnection.CommsStatus.load() != kCommsDown) EndComms();
  // The local address is chosen once ("-ip" first) before the forced address starts over.
  ComLocalAddress();

  // Held to the end, and it must be re-entrant: CommsReady, reached from the cases below, can call
  // ResetComms, which takes it again.
  const VuScopedLock lock;
  gConnection.addressText = platform::net::AddressText(record.address);
  force_ip_address = 0;
  ClearChannels();
  ForgetConnectionAttempt();
  gConnection.portInUse = 0;
  gConnection.CommsStatus = kCommsStarting;
  gConnection.ConnectionKind = record.kind;
  SetPacketLimits();
  Progress(record.kind, 0);
  SetLocalBandwidth(0, 0);
  Progress(record.kind, 15);
  int status;
  switch (record.kind) {
    case kConnectLanGame:
    case kConnectInternetGame:
    case kConnectGame: status = HostOrJoin(record); break;
    case kConnectLanQuery: status = LanQuery(record); break;
    case kConnectGameListQuery: status = GameListQuery(record); break;
    case kConnectRelayServer:
    case kConnectRelayServerTen: status = RelayServer(record); break;
    // An unknown kind opens nothing but still goes through CommsReady, so the status returns to
    // down and the manager hears of the failure.
    default:
      SetMasks(0, 0);
      status = CommsReady(-2);
      break;
  }
  // A host's connection is complete here and has said so (CommsUp's 100 %), and a failure has
  // said why: a later 75 % would leave the status window showing "Connecting...".
  if (status >= 0 && !(CommsIsHost() && gConnection.CommsStatus.load() == kCommsUp)) Progress(record.kind, 75);
  ComAPISetTimeStampFunction(&VortanRealTime);
  return status < 0 ? status : gConnection.CommsStatus.load();
}

// Settles a connection attempt: 1 hands the channels to the main thread, any other value tears
// everything down. Callers return this result instead of their own, since a 1 turns into -2 when
// the main thread is absent or its InitializeComms fails. The status is settled before CommsUp is
// called, so the manager sees the final one.
int CommsReady(int result) {
  if (result == 1) {
    // Without a reliable channel the UDP group serves both roles, and its message and packet sizes
    // are then the reliable ones, so both uses of that one group agree.
    ComHandle* reliable = gConnection.globalReliable != nullptr ? gConnection.globalReliable : gConnection.globalUdp;
    const bool ownReliable = gConnection.globalReliable != nullptr;
    const int udpMessage = ownReliable ? Limits().udpPacket : Limits().reliableMessage;
    const int udpPacket = ownReliable ? Limits().udpPacket : Limits().reliablePacket;
    const int up = gMainThread != nullptr
                       ? gMainThread->InitializeComms(gConnection.globalUdp, udpMessage, udpPacket, reliable,
                                                      Limits().reliableMessage, Limits().reliablePacket,
                                                      kPendingQueueCapacity)
                       : -1;
    if (up < 0) {
      MonoPrint("Failed to init Comms!\n");
      ResetComms();
      result = -2;
    } else {
      gConnection.CommsStatus = kCommsUp;
    }
  } else {
    ResetComms();
  }
  if (gCommsMgr != nullptr) gCommsMgr->CommsUp(result);
  return result;
}

// Works from a half-open connection, since null channels are skipped, and a second run finds no
// channels left to close because ClearChannels nulls the pointers.
void ResetComms() {
  const VuScopedLock lock;
  gConnection.CommsStatus = kCommsDown;
  SetConnectionState(ZkCONN_NONE);
  // The dangling sessions go while the channels they were made for are still open.
  DeleteDanglingSessions();
  CloseLanAnnouncements();
  // Only this connection's relay channel is cleared; the comparison leaves another one in place,
  // and it must come before ClearChannels nulls forwarding.
  if (vuRelayChannel == gConnection.forwarding) vuRelayChannel = nullptr;
  for (ComHandle* channel : {gConnection.hostUdp, gConnection.tcpConnect, gConnection.globalUdp,
                             gConnection.globalReliable, gConnection.tcpListen, gConnection.forwarding}) {
    if (channel != nullptr) ComAPIClose(channel);
  }
  ClearChannels();
  ForgetAdmissions();
  ForgetConnectionAttempt();
}

int EndComms() {
  const VuScopedLock lock;
  if (vuLocalSessionEntity != nullptr) {
    VuGameEntity* game = vuLocalSessionEntity->Game();
    // Leaving the game comes first, while the channels are still open; the player pool doesn't
    // count as a game to leave.
    if (game != nullptr && game != vuPlayerpoolGroup) VuLocalJoinGame(nullptr);
  }
  // The main thread was given the channels only if the status reached up, and it has to let go of
  // them before ResetComms closes them.
  if (gConnection.CommsStatus.load() == kCommsUp && gMainThread != nullptr) gMainThread->DeinitializeComms();
  ResetComms();
  return 1;
}

void TcpConnectCallback(ComHandle* channel, int error) {
  const uint32_t peer = ComAPIQuery(channel, CAPI_QUERY_PEER_ADDRESS);
  MonoPrint("Calling TcpConnectCallback.\n");
  gConnection.listRequested = false;
  // A failed attempt leaves the status and the channels unchanged, so a later callback can still
  // complete the connection.
  if (error != 0) {
    MonoPrint("RequestConnection failed %d, will retry\n", error);
    return;
  }
  const VuScopedLock lock;
  if (gConnection.TopologyMask.load() == kTopologyRelay) {
    if (channel == nullptr) {
      gConnection.TcpState = 0;
      CommsReady(-5);
      return;
    }
    // Stored before CommsReady, which would otherwise take the UDP group as the reliable channel.
    gConnection.globalReliable = channel;
    gConnection.TcpState = 2;
    if (gConnection.CommsStatus.load() == kCommsWaitingForTcp) CommsReady(1);
    return;
  }
  VuSessionEntity* known = nullptr;
  if (vuGlobalGroup != nullptr) {
    for (VuSessionEntity* member : vuGlobalGroup->Members()) {
      // The creator part of a session's id is compared with the peer's address; with several
      // matches the last one counts.
      if (member != vuLocalSessionEntity && member->Id().creator == peer) known = member;
    }
  }
  if (known != nullptr) {
    RemoveDanglingSession(known);
    if (known->BestEffortContext().channel == channel) known->SetCommsStatus(VU_CONTEXT_ACTIVE);
    if (known->ReliableContext().channel == channel) known->SetReliableCommsStatus(VU_CONTEXT_ACTIVE);
    if (gConnection.CommsStatus.load() == kCommsWaitingForTcp) CommsReady(1);
    return;
  }
  if (gConnection.CommsStatus.load() == kCommsWaitingForTcp) CommsReady(1);
  AddDanglingSession(channel, nullptr, peer, false);
  AddToGlobalUdpGroup(channel);
}

// The pointer goes into gGameName's own buffer and holds only until the next SetVortanGameName.
const char* VortanGameName() { return gNamed ? gGameName.c_str() : nullptr; }

void SetVortanGameName(const char* name) {
  gNamed = name != nullptr;
  gGameName = name != nullptr ? name : "";
}

// A 0 leaves that rate as configured: 512 and 0 change the upload rate alone. On a LAN both
// figures applied are 65535, but the configured rates are kept for later connections. The session
// is marked dirty and the recalculation forced only when a rate was given, so the call from
// InitCommsStuff with two zeros does neither.
void SetLocalBandwidth(int32_t upload, int32_t download) {
  if (upload != 0) g_nUploadRate = upload;
  if (download != 0) g_nDownloadRate = download;
  const bool lan = CommsIsLan();
  const int32_t up = lan ? kLanBandwidth : g_nUploadRate;
  const int32_t down = lan ? kLanBandwidth : g_nDownloadRate;
  ComAPISetBandwidth(up);
  ComAPISetReceiveBandwidth(down);
  if (vuLocalSessionEntity != nullptr) {
    vuLocalSessionEntity->Bandwidth().SetCapacity(up);
    vuLocalSessionEntity->Bandwidth().SetReceiveFigure(down);
    if (upload != 0 || download != 0) vuLocalSessionEntity->SetDirty();
  }
  if ((upload != 0 || download != 0) && gMainThread != nullptr) gMainThread->ForceBandwidthRecalculation();
}

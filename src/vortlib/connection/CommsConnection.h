#pragma once
// The program's one network connection: bringing the communications up for a game session and
// down again, and the joining machine's way into a host's game.
//
// - InitCommsStuff(record) opens the channels a connection record asks for (host, join or query
//   over a LAN or the Internet, or a relay server; table in CommsConnect.cpp), hands the global
//   channels to the entity library (CommsReady) and returns CommsStatus. EndComms brings
//   everything down; ResetComms closes what InitCommsStuff opened.
// - TickConnection(now) is the joining machine's state machine (ZkCONN_*, vu/VuMainThread.h),
//   which the library's update ticks every 500 ms while the state is above 1 (not while LAN
//   querying), and at every pass while disconnecting. The lobby handshake (LobbyHandshake.h)
//   moves it on as the host answers:
//
//     INIT --RequestConnectionDetails--> SENT_INITIAL_CONNECTION (resent every 2001 ms)
//       <--ConnectionDetails-- (build and theater checked: VERSION/THEATER_MISMATCH)
//     RECEIVED_INITIAL_RESPONSE --ServerIPAddress--> SENT_SERVER_IP (resent every 2001 ms)
//       <--ServerKnowsHisIP-- (empty, or a password challenge)
//     SERVER_KNOWS_IP --> WAITING_FOR_PASSWORD (a challenge, not LAN: 1061 (11, 0) opens the
//       dialog; once the player has typed, the proof goes out as ValidatePassword and the host
//       answers PasswordCheckResult) --> SERVER_ACCEPTED_PASSWORD --> CONNECTED (the local
//       session takes the address the host saw and introduces itself with NoConnectionMessage)
//
//   Time-outs: 60 s for the whole attempt, 30 s without a change of state (none while the
//   player types the password); each ends in DISCONNECT_CLIENT, which sends five
//   ClientDisconnect messages 101 ms or more apart and then posts 1076 (leave the game).
//   Progress and failures reach the game window as user message 1061 (wParam code, lParam
//   value): (2, 60) (2, 75) (2, 85) asking, (11, 0) password wanted, (22, 0) password refused,
//   (1, 100) connected, 25/24/21 time-outs, 20/26 theater/version mismatch.
//
// The password never travels: the host checks a keyed hash of it (GamePassword.h) and decides;
// it admits a machine (HostAdmission.h) only once the password was right.
//
// Concurrency: InitCommsStuff and EndComms run on the main thread (the menus), TickConnection and
// the handshake on the thread that runs the library's update. The connection's fields are read
// and changed under the library lock (VuLock); the numbers the update reads without it are
// atomics.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "vu/VuMainThread.h"
#include "vu/base/VuTime.h"

// The name the game opens its channels under.
inline constexpr const char* kVortanGameName = "QRV1";
// The game name while the entity library runs (InitVU sets it, ExitVU clears it with null); null
// before and after.
const char* VortanGameName();
void SetVortanGameName(const char* name);

struct ComHandle;
enum class PasswordVerdict : uint8_t;

// What a connection record asks for.
enum ConnectionKindValue : int32_t {
  kConnectLanGame = 1,       // host, or join the record's address
  kConnectInternetGame = 2,  // host, or join the record's address
  kConnectLanQuery = 3,
  kConnectGameListQuery = 4,
  kConnectRelayServer = 5,
  kConnectRelayServerTen = 6,
  kConnectGame = 7,          // as 1 and 2
};

// The record the comms screens build (held in memory only).
struct ComConnectionRecord {
  int32_t kind = 0;
  uint8_t lanRole = 0;       // kind 1: 9 host, 8 join (the screens' own)
  uint8_t internetRole = 0;  // kind 2: 6 host, 5 join (the screens' own)
  uint32_t address = 0;      // the host or server, host order; 0 when hosting or querying
};

// CommsStatus.
enum CommsStatusValue : int {
  kCommsStarting = -2,
  kCommsDown = 0,
  kCommsUp = 1,
  kCommsWaitingForTcp = 2,
};

// ProtocolMask flags and TopologyMask values.
enum : uint32_t {
  kProtocolUdp = 0x01,
  kProtocolTcp = 0x02,
  kProtocolEither = 0x04,
  kProtocolReliableUdp = 0x10,
  kTopologyPeer = 1,   // a channel per peer session
  kTopologyRelay = 4,  // everything through the relay server's channels
};

inline constexpr uint16_t kGamePort = 2934;
// The game's UDP port: the GamePort setting, kGamePort when it names no port.
uint16_t GamePort();
inline constexpr uint16_t kReliablePort = 2935;
inline constexpr uint16_t kForwardingPort = 2938;
inline constexpr uint16_t kGameListPort = 28900;

// The sizes every channel is opened with (SetPacketLimits). Our packets always begin with the
// 8-byte destination id.
struct PacketLimits {
  static constexpr int kDatagram = 500;
  static constexpr int kDestinationHead = 8;
  int udpPacket = kDatagram - 12;            // 488, also the UDP message size
  int reliablePacket = kDatagram - 40;       // 460
  int reliableMessage = (kDatagram - 40) * 64;  // 29440
  int largestReliableBody = 0;
  int largestUdpBody = 0;
  int largestReliablePacketBody = 0;
};

// What ConnectionDetails told the joining machine about its host.
struct HostDetails {
  std::string theater;
  uint32_t build = 0;
  std::string version;
  std::string pilotName;
  std::string callsign;
};

struct VortanConnection {
  std::atomic<int> ConnectionState{ZkCONN_NONE};
  std::atomic<int> CommsStatus{kCommsDown};
  int32_t ConnectionKind = 0;
  std::atomic<uint32_t> ProtocolMask{0};
  std::atomic<uint32_t> TopologyMask{0};
  // 0 none, 1 listening, 2 connected to the relay server.
  std::atomic<int> TcpState{0};
  // The host's external address: on a joining machine the sender of ConnectionDetails, on the
  // host its own, taken from the first ServerIPAddress.
  std::atomic<uint32_t> gMultiplayerServerIP{0};
  bool hostLearnedAddress = false;
  // The game port another program holds when the last attempt could not open its UDP channel;
  // 0 when it failed otherwise or did not fail.
  uint16_t portInUse = 0;

  ComHandle* globalUdp = nullptr;       // the global UDP group
  ComHandle* globalReliable = nullptr;  // the global reliable group
  ComHandle* hostUdp = nullptr;         // the own UDP channel, or the one to the host or server
  ComHandle* tcpListen = nullptr;
  ComHandle* tcpConnect = nullptr;
  ComHandle* forwarding = nullptr;
  std::string addressText;  // the record's address, dotted
  // The host a joining machine dialled (0 when hosting or querying): only it may answer the
  // handshake's first step.
  uint32_t dialedAddress = 0;

  // The state machine's clocks: the last send, the start of the attempt, the last change.
  bool timesStarted = false;
  VU_TIME lastSend = 0;
  VU_TIME attemptStart = 0;
  VU_TIME lastChange = 0;
  int disconnectsSent = 0;
  int passwordAttempts = 0;
  bool listRequested = false;

  HostDetails host;
  // The password step of a joining machine: the host's challenge (empty: none held), whether
  // the player has typed (set by the password dialog), and where the exchange stands.
  std::vector<uint8_t> challenge;
  VU_TIME challengeTime = 0;
  bool hostWantsPassword = false;
  std::atomic<bool> passwordEntered{false};
  bool typingSeen = false;
  bool challengeAsked = false;
  bool proofSent = false;
  int staleProofs = 0;  // proofs the host no longer had the challenge of

  PacketLimits limits;
};

extern VortanConnection gConnection;

// The state names as the logs print them ("ZkCONN_CONNECTED"); "ZkCONN_UNKNOWN" for others.
const char* ConnectionStateName(int state);
int CurrentConnectionState();
// Moves the state machine (the time of the change is noted by the tick).
void SetConnectionState(int state);

// The steps (CommsConnect.cpp).
int InitCommsStuff(const ComConnectionRecord& record);
int CommsReady(int result);
void ResetComms();
// Forgets where the last attempt to join stood (its clocks, counters, host and password step).
void ForgetConnectionAttempt();
int EndComms();
void SetPacketLimits();
void TcpConnectCallback(ComHandle* channel, int error);

// The state machine (ConnectionTick.cpp).
void TickConnection(VU_TIME now);
// The password dialog: the player typed (UIComms::SetPassword holds the text).
void SetConnectionPasswordEntered();
// The host's verdict on the proof sent, and the host's refusal to ask at all (the handshake).
void JoinerHearsVerdict(PasswordVerdict verdict);
void JoinerRefused();
// The player asks to leave while connecting or connected (the comms screen): DISCONNECT_CLIENT.
void DisconnectClient();

// Whether the local machine hosts the game and whether it is a LAN game (the comms manager's
// flags; false without one).
// Applies upload and download speeds (bytes per second) to the communications layer and the local
// session; a non-zero argument replaces g_nUploadRate / g_nDownloadRate, a LAN game uses 0xFFFF.
void SetLocalBandwidth(int32_t upload, int32_t download);
bool CommsIsHost();
bool CommsIsLan();

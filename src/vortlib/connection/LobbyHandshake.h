#pragma once
// The lobby handshake carried by the library's broadcast-global event (type 13, vu/core/VuEvents.h):
// the data blocks of its sub-types and what a machine does when one arrives.
//
//   joining machine                                   host
//   RequestConnectionDetails (1)            ---->     ConnectionDetails (2): the address the
//                                                       host sees, theater, build, version, names
//   ServerIPAddress (5): the host's address ---->     ServerKnowsHisIP (6): no data, or a
//                                                       password challenge (GamePassword.h)
//   ValidatePassword (3): the proof         ---->     PasswordCheckResult (4): the verdict
//   NoConnectionMessage (0) about itself    ---->     a full update of the host's session
//   ClientDisconnect (11) when leaving      ---->     the dangling entry closes
//
// Servers announce themselves (ServerBroadcast 7 on the LAN, WanServerBroadcast 10 from the
// game-list server) to machines that query (LanQuery 8, WanQuery 9); a NoConnectionMessage about
// an entity that is not a session makes the receiver ask for that entity.
//
// Every reply is a new broadcast-global event about the local session to the global group, sent
// at once (out of band). Which sub-types a machine acts on depends on its connection state
// (CommsConnection.h); anything else is ignored. A host acts on NoConnectionMessage and
// ClientDisconnect only from machines it admitted (HostAdmission.h).
//
// Strings are a length byte and that many bytes, no terminator; a text longer than 255 bytes
// travels cut to 255 (a length byte can say no more). Numbers little-endian.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class VuBroadcastGlobalEvent;

// Sub-type 2.
// Offset  Size  Field
//      0     1  4, the length of the address
//      1     4  the requesting machine's address as the host saw it (host order number)
//      5     1  t, the length of the host's theater name
//      6     t  theater name
//    6+t     4  the host program's build number
//   10+t     1  v, the length of the host program's version text
//   11+t     v  version text ("1.010")
//      .     1  a, the length of the host player's name; a bytes
//      .     1  b, the length of the host player's callsign; b bytes
struct ConnectionDetails {
  std::string clientAddress;  // the 4 address bytes as the wire has them
  std::string theater;
  uint32_t build = 0;
  std::string version;
  std::string pilotName;
  std::string callsign;

  template <class Io>
  void Fields(Io& io) {
    io.String8(clientAddress);
    io.String8(theater);
    io.U32(build);
    io.String8(version);
    io.String8(pilotName);
    io.String8(callsign);
  }

  // The address field read as far as it goes (at most its first 4 bytes).
  uint32_t ClientAddress() const;
  void SetClientAddress(uint32_t address);
};

// Sub-types 7 and 10.
// Offset  Size  Field
//      0     1  n, the length of the server's name
//      1     n  server name (the local session's name, "Default Server" without one)
//    1+n     1  game type: 1 dogfight, 2 tactical engagement, 3 campaign, 4 lobby
//    2+n     2  sessions in the game
//    4+n     2  the game's most players (0 for the player pool)
//    6+n     1  t, the length of the theater name; t bytes
//      .     1  p, the length of the password mark; p bytes: "*" when the game has a password,
//               nothing when it has none (the password itself never travels)
struct ServerAnnouncement {
  std::string name;
  uint8_t gameType = 0;
  uint16_t players = 0;
  uint16_t maxPlayers = 0;
  std::string theater;
  std::string passwordMark;

  template <class Io>
  void Fields(Io& io) {
    io.String8(name);
    io.U8(gameType);
    io.U16(players);
    io.U16(maxPlayers);
    io.String8(theater);
    io.String8(passwordMark);
  }
};

inline constexpr char kVersionNumberText[] = "1.010";
inline constexpr char kDefaultServerName[] = "Default Server";
inline constexpr char kPasswordMark[] = "*";

// Sub-type 9's text.
inline constexpr char kGameListRequest[] = "\\list\\\\gamename\\Vortan4\\";

// The data blocks. A text longer than 255 bytes is cut to 255.
std::vector<uint8_t> EncodeConnectionDetails(ConnectionDetails details);
std::optional<ConnectionDetails> DecodeConnectionDetails(const std::vector<uint8_t>& data);
std::vector<uint8_t> EncodeServerAnnouncement(ServerAnnouncement announcement);
std::optional<ServerAnnouncement> DecodeServerAnnouncement(const std::vector<uint8_t>& data);

// The connection details for a machine that asked from the address.
ConnectionDetails BuildConnectionDetails(uint32_t requester);
// The local session's announcement; none for a game whose kind is above 4.
std::optional<ServerAnnouncement> BuildServerAnnouncement();
// The library's hook: the announcement written at data (at most capacity bytes); its length, 0
// when none is built or it does not fit.
size_t WriteServerAnnouncement(uint8_t* data, size_t capacity);
// Reads sub-type 2's data on the joining machine: 1, or -1 after setting the mismatch state
// (another build, another theater) or for data that is no connection details.
int ReadConnectionDetails(const VuBroadcastGlobalEvent& event);

// Sends a lobby event from the local session to the global group at once.
void SendLobbyEvent(uint32_t subType, const std::vector<uint8_t>& data = {});
// The library's hook: the game's part of a lobby event's processing.
int ProcessLobbyEvent(VuBroadcastGlobalEvent* event);

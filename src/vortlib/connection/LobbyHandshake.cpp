/*
 * Turns arriving lobby events into the steps of a join, for the host and the joining machine
 * alike, and builds and reads their data blocks. ProcessLobbyEvent takes the library lock and
 * picks a handler by sub-type. The handler checks role or connection state before it acts, then
 * updates gConnection, admits a machine or answers with a new event. On the joining machine the
 * connection details have to come first, because they record the host's address against which
 * later verdicts and challenges are checked. An ignored event returns 1 like a handled one.
 */
#include "vortlib/connection/LobbyHandshake.h"

#include <cstdarg>
#include <algorithm>

#include "app/CommandLine.h"
#include "app/GlobalSettings.h"
#include "app/Version.h"
#include "app/log/LogFile.h"
#include "app/log/LogPrintV.h"
#include "platform/ByteFields.h"
#include "platform/files/FileSystem.h"
#include "vortlib/connection/CommsConnection.h"
#include "vortlib/connection/DanglingSessions.h"
#include "vortlib/connection/HostAdmission.h"
#include "vortlib/connection/UIComms.h"
#include "vortlib/entities/GamePassword.h"
#include "vortlib/entities/VortanGameEntity.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/messages/game/MenuMessages.h"
#include "vu/VuMainThread.h"
#include "vu/base/VuLock.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuEvents.h"
#include "vu/core/VuGroupEntity.h"

namespace {

constexpr size_t kLongestString = 255;
constexpr uint32_t kAddresslessSession = 0xFFFFFFFFu;

__attribute__((format(printf, 1, 2))) void Log(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  LogPrintV(LogCat::mp, LogLevel::notice, format, arguments);
  va_end(arguments);
}

void Cut(std::string& text) {
  if (text.size() > kLongestString) text.resize(kLongestString);
}

// Accepts a block only when every field reads and no byte is left over. An announcement with three
// empty texts takes 8 bytes (1+1+2+2+1+1); with 7 or 9 bytes it gives nothing.
template <class Record>
std::optional<Record> Decoded(const std::vector<uint8_t>& data) {
  Record record;
  platform::ByteReader in(data.data(), data.size());
  if (!platform::DecodeFields(record, in) || in.Left() != 0) return std::nullopt;
  return record;
}

// Little-endian like the other numbers: 0x11223344 becomes the bytes 44 33 22 11.
std::vector<uint8_t> AddressBytes(uint32_t address) {
  std::vector<uint8_t> bytes(4);
  platform::ByteWriter out(bytes.data(), bytes.size());
  out.U32(address);
  return bytes;
}

// Needs 4 bytes and ignores what follows them, unlike Decoded, which turns down a block with bytes
// left over.
std::optional<uint32_t> AddressFrom(const std::vector<uint8_t>& data) {
  if (data.size() < 4) return std::nullopt;
  platform::ByteReader in(data.data(), 4);
  return in.U32();
}

// Only the number decides; the creator plays no part. NoConnection treats an id with another
// number as an entity to ask for.
bool IsSessionId(VU_ID id) { return id.num == VU_SESSION_ENTITY_ID || id.num == kAddresslessSession; }

int State() { return gConnection.ConnectionState.load(); }

// The cast is valid only after IsSession, as an id can name another kind of entity. That case
// gives null, and so does a missing database.
VuSessionEntity* DatabaseSession(VU_ID id) {
  VuEntity* found = vuDatabase != nullptr ? vuDatabase->Find(id) : nullptr;
  return found != nullptr && found->IsSession() ? static_cast<VuSessionEntity*>(found) : nullptr;
}

// The session the event is about: the database's, else a dangling one.
VuSessionEntity* FindTargetSession(VU_ID id) {
  if (VuSessionEntity* known = DatabaseSession(id)) {
    Log("Found target session in our vuDatabase");
    return known;
  }
  Log("Searched targetSession in dangling list by EntityId");
  return FindDanglingSession(id.num, id.creator);
}

// Sends (not posts) a message that lives only for the send.
void SendOnce(VuMessage* message) {
  // The reference keeps the message alive through Send. After Unref it may be gone, so callers
  // must not touch the pointer again.
  message->Ref();
  message->Send();
  message->Unref();
}

void LogWhoIsThere() {
  // Checked first so that neither the dangling list nor the group is walked for lines the log
  // would drop.
  if (!TheLogFile.Passes(LogCat::mp, LogLevel::notice)) return;
  Log("************** targetSession not found in dangling list !! Contents of dangling list: *********");
  LogDanglingSessions();
  Log("************** list of sessions in vuGlobalGroup: ************");
  if (vuGlobalGroup == nullptr) return;
  int number = 0;
  for (VuSessionEntity* member : vuGlobalGroup->Members()) {
    Log("Session #%d has IP %08x", ++number, member->Id().creator);
    if (member == vuLocalSessionEntity) Log("      Local Session Entity");
  }
}

// 0: a machine introduces its session (the host answers with its own), or names an entity the
// receiver should ask for.
int NoConnection(const VuBroadcastGlobalEvent& event) {
  if (State() != ZkCONN_CONNECTED || vuLocalSessionEntity == nullptr) return 1;
  const VU_ID about = event.EntityId();
  if (!IsSessionId(about)) {
    auto* request = new VuGetRequest(about, vuGlobalGroup);
    request->RequestOutOfBandTransmit();
    SendOnce(request);
    return 1;
  }
  const uint32_t sender = event.Sender().creator;
  // HostAdmitsMessage lets lobby events through from everyone, so a machine without admission has
  // to be stopped here, before the host's session is sent to it.
  if (CommsIsHost() && !IsMachineAdmitted(sender)) {
    Log("Session %08x introduces itself without being admitted: ignored", sender);
    return 1;
  }
  vuLocalSessionEntity->SetDirty();
  Log("Sending Full Update about vuLocalSessionEntity, Sender: %08x EntityId: %08x", sender, about.creator);
  VuSessionEntity* target = FindTargetSession(about);
  if (target == nullptr) {
    LogWhoIsThere();
    return 1;
  }
  Log("Sending VuFullUpdateEvent on local session entity (%08x) to: %08x", vuLocalSessionEntity->Id().creator,
      target->Id().creator);
  auto* update = new VuFullUpdateEvent(vuLocalSessionEntity, target);
  // The reliable channel is used only when it exists and is active. The entry of a machine that
  // knocked has a UDP channel at most, so its update goes out of band.
  if (target->ReliableContext().channel != nullptr && target->ReliableContext().Active()) {
    update->RequestReliableTransmit();
  } else {
    update->RequestOutOfBandTransmit();
  }
  SendOnce(update);
  return 1;
}

// 1: the host tells a joining machine about itself.
int RequestDetails(const VuBroadcastGlobalEvent& event) {
  if (!CommsIsHost()) return 1;
  Log("Received a request for Connection Details from Id %08x Sender %08x", event.EntityId().creator,
      event.Sender().creator);
  // The address sent back is the event's sender, not the entity id the event names, because the
  // joining machine is to learn how its packets appear from here.
  SendLobbyEvent(VU_CONNECTION_DETAILS, EncodeConnectionDetails(BuildConnectionDetails(event.Sender().creator)));
  return 1;
}

// 2: the joining machine learns its address as the host sees it and checks build and theater.
int Details(const VuBroadcastGlobalEvent& event) {
  // ReadConnectionDetails moves the state on, so a repeated copy of the details is ignored here.
  if (State() != ZkCONN_SENT_INITIAL_CONNECTION) return 1;
  const uint32_t sender = event.Sender().creator;
  if (gConnection.dialedAddress != 0 && sender != gConnection.dialedAddress) {
    Log("Connection details from %08x, not the host %08x: ignored", sender, gConnection.dialedAddress);
    return 1;
  }
  if (ReadConnectionDetails(event) < 0) return -1;
  // From now on FromHost knows the host by this address. It is set only after the details passed,
  // so a host with another build or theater is not recorded.
  gConnection.gMultiplayerServerIP = sender;
  SendLobbyEvent(VU_SERVER_IP_ADDRESS, AddressBytes(sender));
  Log("Received my Connection Details with my external IP of %08x", force_ip_address);
  Log("and sent back the external IP of the host %08x", sender);
  return 1;
}

// 3: the host judges a joining machine's proof; the right password admits it.
int ValidatePassword(const VuBroadcastGlobalEvent& event) {
  if (!CommsIsHost()) return 1;
  const uint32_t joiner = event.Sender().creator;
  const PasswordReply reply = HostPasswordVerdict(HostGamePassword(), joiner, event.Data(), vuxRealTime.load());
  const PasswordVerdict verdict = ReadPasswordVerdict(reply.data);
  Log("Password proof of %08x: %s", joiner,
      verdict == PasswordVerdict::accepted ? "accepted" : (verdict == PasswordVerdict::wrong ? "wrong" : "refused"));
  // Admission comes before the reply, so that a joiner that hears "accepted" and at once
  // introduces its session is not turned away by NoConnection.
  if (verdict == PasswordVerdict::accepted) AdmitMachine(joiner);
  SendLobbyEvent(reply.subType, reply.data);
  return 1;
}

// An address of 0 means no host is recorded yet, and then no sender counts as the host.
bool FromHost(const VuBroadcastGlobalEvent& event) {
  const uint32_t host = gConnection.gMultiplayerServerIP.load();
  return host != 0 && event.Sender().creator == host;
}

// 4: the joining machine hears the host's verdict.
int PasswordCheck(const VuBroadcastGlobalEvent& event) {
  if (CommsIsHost() || !FromHost(event)) return 1;
  const PasswordVerdict verdict = ReadPasswordVerdict(event.Data());
  // Read once, so that both branches below judge the same state.
  const int state = State();
  // A verdict of any kind is taken only while a proof is out. Without one only a refusal counts,
  // and only while a challenge is awaited: after the host's address was sent, or after a further
  // challenge was asked for.
  if (state == ZkCONN_WAITING_FOR_PASSWORD && gConnection.proofSent) {
    JoinerHearsVerdict(verdict);
  } else if (verdict == PasswordVerdict::refused &&
             (state == ZkCONN_SENT_SERVER_IP || (state == ZkCONN_WAITING_FOR_PASSWORD && gConnection.challengeAsked))) {
    // Asked for a challenge, the host gives none: too many wrong passwords from here just now.
    JoinerRefused();
  }
  return 1;
}

// A machine of several addresses took the first for its session; the joining machines see it at
// the one they dialled, and a session is known by the address its packets come from. The host's
// session (and whatever it owns) moves to the address the first joining machine saw.
void TakeExternalAddress(uint32_t address) {
  // Neither 0 nor 0xFFFFFFFF can be the address of one machine, so the session keeps the one it
  // has.
  if (vuLocalSessionEntity == nullptr || address == 0 || address == kAddresslessSession) return;
  const uint32_t own = vuLocalSessionEntity->Id().creator;
  if (own == address) return;
  Log("The host's session moves from %08x to %08x, the address the joining machine sees", own, address);
  vuLocalSessionEntity->ChangeAddress(address);
}

// 5: the host learns its address as the joining machine sees it, and asks for the password.
int ServerAddress(const VuBroadcastGlobalEvent& event) {
  if (!CommsIsHost()) return 1;
  const std::optional<uint32_t> address = AddressFrom(event.Data());
  if (!address) {
    Log("ServerIPAddress of %u bytes from %08x carries no address: ignored", static_cast<unsigned>(event.Data().size()),
        event.Sender().creator);
    return 1;
  }
  // Only the first joiner's answer sets the host's address. A later joiner that dialled the host
  // at another address leaves it alone, so the session does not move away from machines that
  // already know it.
  if (!gConnection.hostLearnedAddress) {
    gConnection.hostLearnedAddress = true;
    gConnection.gMultiplayerServerIP = *address;
    TakeExternalAddress(*address);
    Log("Host received his external IP of %08x and has set vuLocalSessionEntity accordingly - telling client to send "
        "his vuLocalSessionEntity",
        *address);
  }
  const uint32_t joiner = event.Sender().creator;
  // Without a password the joiner is admitted at once and sub-type 6 travels empty, which
  // ServerKnows reads as "no password". Otherwise admission waits for ValidatePassword, and the
  // reply itself says which sub-type carries it.
  if (!HostWantsPassword()) {
    AdmitMachine(joiner);
    SendLobbyEvent(VU_SERVER_KNOWS_HIS_IP);
    return 1;
  }
  const PasswordReply reply = HostPasswordChallenge(HostGamePassword(), joiner, vuxRealTime.load());
  SendLobbyEvent(reply.subType, reply.data);
  return 1;
}

// 6: the joining machine hears that the host knows its address; the data is the host's password
// challenge, or nothing.
int ServerKnows(const VuBroadcastGlobalEvent& event) {
  if (CommsIsHost() || !FromHost(event)) return 1;
  if (State() == ZkCONN_SENT_SERVER_IP) {
    Log("Client received the message that server knows his IP now");
    // The challenge and the password flag are stored before the state changes, so whoever acts on
    // the new state finds them in place.
    gConnection.challenge = event.Data();
    gConnection.hostWantsPassword = !event.Data().empty();
    SetConnectionState(ZkCONN_SERVER_KNOWS_IP);
  } else if (State() == ZkCONN_WAITING_FOR_PASSWORD && gConnection.challengeAsked) {
    // A further challenge replaces the old one and leaves the state as it is. Clearing
    // challengeAsked makes a second copy of the answer fall through unused.
    gConnection.challenge = event.Data();
    gConnection.challengeTime = vuxRealTime.load();
    gConnection.challengeAsked = false;
  }
  return 1;
}

// 7 and 10: a server's announcement becomes an entry of the lobby's list.
int Announcement(const VuBroadcastGlobalEvent& event, uint32_t address, uint8_t source) {
  const std::optional<ServerAnnouncement> read = DecodeServerAnnouncement(event.Data());
  if (!read || vuLocalSessionEntity == nullptr) {
    Log("Server announcement of %u bytes from %08x is none: ignored", static_cast<unsigned>(event.Data().size()), address);
    return 1;
  }
  auto* entry = new UIServerMsg(vuLocalSessionEntity->Id(), vuLocalSessionEntity, true);
  // The caller chooses the address: the sender for a LAN announcement, the event's entity id for
  // one from the game-list server.
  entry->serverAddress = address;
  entry->source = source;
  entry->name = read->name;
  entry->gameType = read->gameType;
  entry->players = read->players;
  entry->maxPlayers = read->maxPlayers;
  entry->theater = read->theater;
  // Only the presence of a mark counts, not its text: "*" gives 1, an empty mark 0.
  entry->hasPassword = read->passwordMark.empty() ? 0 : 1;
  PostVuMessage(entry);
  return 1;
}

int ServerBroadcast(const VuBroadcastGlobalEvent& event) {
  // Announcements that arrive while this machine is not querying the LAN make no entry in the
  // list.
  if (State() != ZkCONN_LAN_QUERYING) return 1;
  Log("Received ServerBroadcast from Id %08x Sender %08x", event.EntityId().creator, event.Sender().creator);
  return Announcement(event, event.Sender().creator, UIServerMsg::kFromLanBroadcast);
}

int WanServerBroadcast(const VuBroadcastGlobalEvent& event) {
  Log("Received a WanServerBroadcast packet.  Yippee!\n");
  if (State() != ZkCONN_WAN_QUERYING) return 1;
  // The packet comes from the game-list server, so its sender is not the game's host; the entity
  // id names that.
  return Announcement(event, event.EntityId().creator, UIServerMsg::kFromGameListServer);
}

// 8: a LAN host announces itself at once, then every second for six announcements.
int LanQuery(const VuBroadcastGlobalEvent& event) {
  if (State() != ZkCONN_CONNECTED) return 1;
  Log("Received a LAN query packet from Id %08x Sender %08x", event.EntityId().creator, event.Sender().creator);
  // Nothing is sent from here. The library's heartbeat makes the announcement, and without a main
  // thread the query has no effect.
  if (gMainThread != nullptr) gMainThread->QuickenHeartbeat();
  return 1;
}

// 11: the host lets go of a machine that leaves.
int ClientDisconnect(const VuBroadcastGlobalEvent& event) {
  Log("Received a ClientDisconnect packet. Remove him from our dangling sessions list!");
  if (!CommsIsHost()) return 1;
  const VU_ID about = event.EntityId();
  if (about.creator != event.Sender().creator) {
    Log("ClientDisconnect about %08x from %08x: a machine speaks only for itself", about.creator, event.Sender().creator);
    return 1;
  }
  VuSessionEntity* leaving = FindTargetSession(about);
  if (leaving == nullptr) {
    Log("Can't find ClientDisconnect session in dangling list - probably already removed");
    return 1;
  }
  Log("Sending back ConfirmDisconnect message to %08x", leaving->Id().creator);
  // FindTargetSession looks in the database first, so this may be a full session. Such a session
  // and its admission are left as they are here; only a dangling entry is closed.
  if (IsDanglingSession(leaving)) {
    CloseDanglingSession(leaving);
    // The entry may be gone after the close, so the address comes from the event's id and not from
    // the session.
    WithdrawMachine(about.creator);
  }
  return 1;
}

const char* CurrentTheater() { return gGlobalSettings.curTheater; }

}  // namespace

// Missing bytes count as zero: a field holding only the bytes 34 12 reads as 0x00001234, and an
// empty one as 0.
uint32_t ConnectionDetails::ClientAddress() const {
  uint8_t bytes[4] = {};
  std::copy_n(clientAddress.begin(), std::min<size_t>(clientAddress.size(), 4), bytes);
  platform::ByteReader in(bytes, sizeof bytes);
  return in.U32();
}

void ConnectionDetails::SetClientAddress(uint32_t address) {
  const std::vector<uint8_t> bytes = AddressBytes(address);
  // Assigned by range because an address may contain zero bytes, at which a C string would end.
  clientAddress.assign(bytes.begin(), bytes.end());
}

// Takes the details by value, so the cut shortens a copy: a theater name of 300 bytes travels as
// its first 255 while the caller's text stays whole.
std::vector<uint8_t> EncodeConnectionDetails(ConnectionDetails details) {
  for (std::string* text : {&details.clientAddress, &details.theater, &details.version, &details.pilotName,
                            &details.callsign}) {
    Cut(*text);
  }
  std::vector<uint8_t> data;
  platform::AppendFields(details, data);
  return data;
}

std::optional<ConnectionDetails> DecodeConnectionDetails(const std::vector<uint8_t>& data) {
  return Decoded<ConnectionDetails>(data);
}

std::vector<uint8_t> EncodeServerAnnouncement(ServerAnnouncement announcement) {
  for (std::string* text : {&announcement.name, &announcement.theater, &announcement.passwordMark}) Cut(*text);
  std::vector<uint8_t> data;
  platform::AppendFields(announcement, data);
  return data;
}

std::optional<ServerAnnouncement> DecodeServerAnnouncement(const std::vector<uint8_t>& data) {
  return Decoded<ServerAnnouncement>(data);
}

// Without a local session the two names stay empty, and the block is still valid.
ConnectionDetails BuildConnectionDetails(uint32_t requester) {
  ConnectionDetails details;
  details.SetClientAddress(requester);
  details.theater = CurrentTheater();
  details.build = static_cast<uint32_t>(kVersionBuild);
  details.version = kVersionNumberText;
  if (const VortanSessionEntity* local = LocalSession()) {
    details.pilotName = local->PlayerName();
    details.callsign = local->Callsign();
  }
  return details;
}

std::optional<ServerAnnouncement> BuildServerAnnouncement() {
  ServerAnnouncement announcement;
  announcement.name = vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Name() : kDefaultServerName;
  VuGameEntity* game = vuLocalSessionEntity != nullptr ? vuLocalSessionEntity->Game() : nullptr;
  // Either the group itself or the name "Player Pool" makes it the pool. The pool gets kind 0
  // without GetGameType being asked.
  const bool pool = game != nullptr && (game == vuPlayerpoolGroup || game->GameName() == "Player Pool");
  const int kind = pool ? 0 : VortanGameEntity::GetGameType(game);
  if (kind > GameType::campaign) return std::nullopt;
  // The wire's number is one below the kind, so a campaign, kind 4, travels as 3. Kinds up to
  // instantAction, the pool's 0 among them, travel as 4, the lobby.
  announcement.gameType = static_cast<uint8_t>(kind <= GameType::instantAction ? 4 : kind - 1);
  announcement.players = static_cast<uint16_t>(game != nullptr ? game->SessionCount() : 0);
  announcement.maxPlayers = static_cast<uint16_t>(game != nullptr && !pool ? game->MaxSessions() : 0);
  announcement.theater = CurrentTheater();
  if (HostWantsPassword()) announcement.passwordMark = kPasswordMark;
  return announcement;
}

size_t WriteServerAnnouncement(uint8_t* data, size_t capacity) {
  const std::optional<ServerAnnouncement> announcement = BuildServerAnnouncement();
  if (!announcement || data == nullptr) return 0;
  const std::vector<uint8_t> block = EncodeServerAnnouncement(*announcement);
  // The size is checked before the copy, so a block that does not fit leaves the buffer untouched
  // instead of half written.
  if (block.size() > capacity) return 0;
  std::copy(block.begin(), block.end(), data);
  return block.size();
}

int ReadConnectionDetails(const VuBroadcastGlobalEvent& event) {
  const std::optional<ConnectionDetails> details = DecodeConnectionDetails(event.Data());
  // Unreadable data returns before the state changes, so proper details that arrive later are
  // still accepted.
  if (!details) {
    Log("Connection details of %u bytes from %08x do not read: ignored", static_cast<unsigned>(event.Data().size()),
        event.Sender().creator);
    return -1;
  }
  // Set before the checks, so that a mismatch state found below replaces it and is the one that
  // stays.
  SetConnectionState(ZkCONN_RECEIVED_INITIAL_RESPONSE);
  force_ip_address = details->ClientAddress();
  // Stored before the comparisons, so the host's build, version and theater are on record after a
  // mismatch too.
  gConnection.host = HostDetails{details->theater, details->build, details->version, details->pilotName,
                                 details->callsign};
  // The build is compared first: when build and theater both differ, the version mismatch is the
  // one reported.
  if (details->build != static_cast<uint32_t>(kVersionBuild)) {
    SetConnectionState(ZkCONN_VERSION_MISMATCH);
    return -1;
  }
  // Letter case does not matter, so two spellings of one theater name that differ only in case
  // still match.
  if (!platform::fs::EqualsIgnoreCase(details->theater, CurrentTheater())) {
    SetConnectionState(ZkCONN_THEATER_MISMATCH);
    return -1;
  }
  return 1;
}

void SendLobbyEvent(uint32_t subType, const std::vector<uint8_t>& data) {
  // Without a local session or a global group nothing is sent and the caller is not told; whatever
  // state it changed beforehand stays changed.
  if (vuLocalSessionEntity == nullptr || vuGlobalGroup == nullptr) return;
  auto* event = new VuBroadcastGlobalEvent(vuLocalSessionEntity, vuGlobalGroup);
  event->SetSubType(subType);
  event->SetData(data.data(), data.size());
  event->RequestOutOfBandTransmit();
  PostVuMessage(event);
}

int ProcessLobbyEvent(VuBroadcastGlobalEvent* event) {
  if (event == nullptr) return 0;
  // Held for the whole event, because the handlers use plain pointers found in the database or the
  // dangling list, and an entry must not go between the search and its use.
  const VuScopedLock lock;
  switch (event->SubType()) {
    case VU_NO_CONNECTION_MESSAGE: return NoConnection(*event);
    case VU_REQUEST_CONNECTION_DETAILS: return RequestDetails(*event);
    case VU_CONNECTION_DETAILS: return Details(*event);
    case VU_VALIDATE_PASSWORD: return ValidatePassword(*event);
    case VU_PASSWORD_CHECK_RESULT: return PasswordCheck(*event);
    case VU_SERVER_IP_ADDRESS: return ServerAddress(*event);
    case VU_SERVER_KNOWS_HIS_IP: return ServerKnows(*event);
    case VU_SERVER_BROADCAST: return ServerBroadcast(*event);
    case VU_LAN_QUERY: return LanQuery(*event);
    case VU_WAN_SERVER_BROADCAST: return WanServerBroadcast(*event);
    case VU_CLIENT_DISCONNECT: return ClientDisconnect(*event);
    // A sub-type without a case, such as WanQuery, counts as processed.
    default: return 1;
  }
}

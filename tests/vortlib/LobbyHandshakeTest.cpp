// The lobby handshake: its data blocks against hand-written bytes (every cut refused), and what
// a host and a querying machine do with each sub-type.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "ConnectionFixture.h"
#include "LogCapture.h"
#include "app/Version.h"
#include "vortlib/entities/GameHooks.h"
#include "vortlib/entities/GamePassword.h"
#include "vortlib/messages/game/MenuMessages.h"
#include "vu/core/VuMessageQueue.h"

namespace {

using namespace gamelayer;

// Addresses travel low byte first, so 0x0A000002 stands in kDetails as 02 00 00 0A, behind a
// length byte of 4.
constexpr uint32_t kJoiner = 0x0A000002;

// 10.0.0.2 as the host saw it, theater "Korea", build 70224, "1.010", "Ann", "Viper".
const Bytes kDetails = {
    0x04, 0x02, 0x00, 0x00, 0x0A,                    // address
    0x05, 'K',  'o',  'r',  'e',  'a',               // theater
    0x50, 0x12, 0x01, 0x00,                          // build
    0x05, '1',  '.',  '0',  '1',  '0',               // version
    0x03, 'A',  'n',  'n',                           // pilot name
    0x05, 'V',  'i',  'p',  'e',  'r',               // callsign
};

// "Dawn", a dogfight of 2 players out of 6, theater "Korea", with a password.
const Bytes kAnnouncement = {
    0x04, 'D', 'a', 'w', 'n', 0x01, 0x02, 0x00, 0x06, 0x00, 0x05, 'K', 'o', 'r', 'e', 'a', 0x01, '*',
};

// Adds a host role to the connection fixture. Tests that leave Host() uncalled run as a machine
// that is not hosting, which is how they show what such a machine ignores.
class LobbyTest : public ConnectionTest {
 protected:
  // Makes this machine a connected host outside LAN mode. An empty password means that joining
  // machines are admitted without a proof. The second argument of SetRole is the LAN flag, which
  // later tests turn on to show that a LAN host neither marks nor asks for a password.
  void Host(const char* password) {
    gCommsMgr->SetPassword(password);
    gCommsMgr->SetRole(true, false);
    SetConnectionState(ZkCONN_CONNECTED);
  }
};

}  // namespace

TEST(LobbyBlocksTest, ConnectionDetailsReadAndWriteAsTheBytesSay) {
  const std::optional<ConnectionDetails> details = DecodeConnectionDetails(kDetails);
  ASSERT_TRUE(details);
  EXPECT_EQ(details->ClientAddress(), kJoiner);
  EXPECT_EQ(details->theater, "Korea");
  // The build is four bytes, low byte first: 50 12 01 00 is 0x00011250, which is 70224.
  EXPECT_EQ(details->build, 70224u);
  EXPECT_EQ(details->version, "1.010");
  EXPECT_EQ(details->pilotName, "Ann");
  EXPECT_EQ(details->callsign, "Viper");
  EXPECT_EQ(EncodeConnectionDetails(*details), kDetails);
  // Cuts run from the empty block to one byte short of the full one, so a length byte that
  // promises more than is left must be refused wherever the block ends.
  for (size_t cut = 0; cut < kDetails.size(); ++cut) {
    EXPECT_FALSE(DecodeConnectionDetails(Bytes(kDetails.begin(), kDetails.begin() + cut))) << cut;
  }
  // A block must be used up exactly: one byte behind the callsign is refused as well.
  Bytes longer = kDetails;
  longer.push_back(0);
  EXPECT_FALSE(DecodeConnectionDetails(longer));
  // A shorter address field gives what it has.
  ConnectionDetails shortAddress = *details;
  // The explicit length of 2 makes a two-byte address field. Its bytes 07 01 are read low byte
  // first and the absent high bytes count as zero, giving 0x0107.
  shortAddress.clientAddress = std::string("\x07\x01", 2);
  EXPECT_EQ(shortAddress.ClientAddress(), 0x0107u);
}

TEST(LobbyBlocksTest, ServerAnnouncementsReadAndWriteAsTheBytesSay) {
  const std::optional<ServerAnnouncement> read = DecodeServerAnnouncement(kAnnouncement);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->name, "Dawn");
  // The kind is one byte, while both player counts take two, low byte first: 02 00 is 2 and 06 00
  // is 6.
  EXPECT_EQ(read->gameType, 1);
  EXPECT_EQ(read->players, 2);
  EXPECT_EQ(read->maxPlayers, 6);
  EXPECT_EQ(read->theater, "Korea");
  EXPECT_EQ(read->passwordMark, "*");
  // Writing back must give the same bytes, so reader and writer cannot drift apart in field order
  // or widths without failing here.
  EXPECT_EQ(EncodeServerAnnouncement(*read), kAnnouncement);
  for (size_t cut = 0; cut < kAnnouncement.size(); ++cut) {
    EXPECT_FALSE(DecodeServerAnnouncement(Bytes(kAnnouncement.begin(), kAnnouncement.begin() + cut))) << cut;
  }
}

TEST(LobbyBlocksTest, TextsLongerThanALengthByteTravelCutTo255) {
  ServerAnnouncement announcement;
  announcement.name = std::string(300, 'n');
  announcement.theater = std::string(255, 't');
  const Bytes block = EncodeServerAnnouncement(announcement);
  // The sum follows the layout: a length byte and 255 characters of name, 5 bytes for kind and
  // counts (1 + 2 + 2), a length byte and 255 of theater, and the length byte of the empty
  // password mark, 518 in all.
  EXPECT_EQ(block.size(), 1u + 255 + 5 + 1 + 255 + 1);
  const std::optional<ServerAnnouncement> read = DecodeServerAnnouncement(block);
  ASSERT_TRUE(read);
  // The 300-character name loses its last 45 characters, while the theater of exactly 255 comes
  // back whole. The cut name must not disturb the fields behind it.
  EXPECT_EQ(read->name, std::string(255, 'n'));
  EXPECT_EQ(read->theater, std::string(255, 't'));
}

TEST_F(LobbyTest, TheHostsDetailsNameTheAskingMachineTheTheaterTheBuildAndThePlayer) {
  local_->SetPlayerName("Ann");
  local_->SetPlayerCallsign("Viper");
  // Just the asking machine's address is passed in; the rest comes from this machine's own state.
  // Comparing with kDetails therefore also pins the build and version, so a change of either needs
  // new bytes there.
  const ConnectionDetails details = BuildConnectionDetails(kJoiner);
  EXPECT_EQ(EncodeConnectionDetails(details), kDetails);
}

TEST_F(LobbyTest, TheAnnouncementSaysTheGameKindAndOnlyWhetherThereIsAPassword) {
  Host("Swordfish");
  // No game has been joined yet, so the pool's code 4 is announced, with a maximum of 0 players.
  EXPECT_EQ(BuildServerAnnouncement()->gameType, 4);  // in the player pool
  EXPECT_EQ(BuildServerAnnouncement()->maxPlayers, 0);
  auto* game = new VortanGameEntity(0, "Dawn");
  ASSERT_EQ(vuDatabase->Insert(game), 1);
  // From here the announcement describes this game, and the local session that has just joined is
  // the one player counted below.
  ASSERT_GE(VuLocalJoinGame(game), 0);
  // The wire code differs from the game's own kind: none and instantAction both travel as 4, and a
  // kind without a code, such as 5, yields no announcement.
  struct Case {
    int kind;
    int code;  // -1: none built
  } const cases[] = {{GameType::none, 4}, {GameType::instantAction, 4}, {GameType::dogfight, 1},
                     {GameType::tacticalEngagement, 2}, {GameType::campaign, 3}, {5, -1}};
  for (const Case& c : cases) {
    game->SetGameType(c.kind);
    const std::optional<ServerAnnouncement> announcement = BuildServerAnnouncement();
    EXPECT_EQ(announcement.has_value(), c.code >= 0) << c.kind;
    // For kind 5 there is no value to look into, so the field checks are skipped.
    if (!announcement) continue;
    EXPECT_EQ(announcement->gameType, c.code) << c.kind;
    EXPECT_EQ(announcement->players, 1);
    EXPECT_EQ(announcement->maxPlayers, game->MaxSessions());
    EXPECT_EQ(announcement->theater, "Korea");
    EXPECT_EQ(announcement->passwordMark, "*");
  }
  // The loop ended on kind 5, for which nothing is built, so a kind with an announcement must be
  // set before writing one.
  game->SetGameType(GameType::dogfight);
  uint8_t data[600];
  const size_t length = WriteServerAnnouncement(data, sizeof data);
  EXPECT_GT(length, 0u);
  const std::string_view name = "Swordfish";
  // std::search returns the end of the range when it finds nothing, so equality means that the
  // password's text is nowhere in the written bytes.
  EXPECT_EQ(std::search(data, data + length, name.begin(), name.end()), data + length);
  EXPECT_EQ(WriteServerAnnouncement(data, 5), 0u);  // it does not fit
  // Without a password, or in a LAN game: no mark.
  gCommsMgr->SetRole(true, true);
  // The password "Swordfish" is still set; the LAN flag alone removes the mark.
  EXPECT_EQ(BuildServerAnnouncement()->passwordMark, "");
}

TEST_F(LobbyTest, AHostAnswersTheQuestionForDetailsAndNobodyElseDoes) {
  // The event counts as handled (1) although this machine is no host and sends nothing back.
  EXPECT_EQ(Arrive(VU_REQUEST_CONNECTION_DETAILS, {}, kJoiner), 1);
  EXPECT_TRUE(Sent().empty());
  Host("");
  Arrive(VU_REQUEST_CONNECTION_DETAILS, {}, kJoiner);
  // Sent() hands over what went out since it was last called, so each call looks at one exchange
  // alone.
  const std::vector<SentLobbyEvent> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].subType, static_cast<uint32_t>(VU_CONNECTION_DETAILS));
  EXPECT_EQ(DecodeConnectionDetails(sent[0].data)->ClientAddress(), kJoiner);
}

TEST_F(LobbyTest, WithoutAPasswordTheHostAdmitsAMachineThatGivesItsAddress) {
  Host("");
  // Before admission a full update is held back, but broadcast global events pass. The handshake
  // itself travels as such events, so refusing them would leave no way to become admitted.
  EXPECT_FALSE(HostAdmitsMessage(kJoiner, VU_FULL_UPDATE_EVENT));
  EXPECT_TRUE(HostAdmitsMessage(kJoiner, VU_BROADCAST_GLOBAL_EVENT));
  // An address cut short is no answer at all.
  Bytes cut = AddressBytes(0x0A000077);
  // Three of the four address bytes remain, which neither earns a reply nor admits the sender.
  cut.pop_back();
  Arrive(VU_SERVER_IP_ADDRESS, cut, kJoiner);
  EXPECT_TRUE(Sent().empty());
  EXPECT_FALSE(IsMachineAdmitted(kJoiner));
  Arrive(VU_SERVER_IP_ADDRESS, AddressBytes(0x0A000077), kJoiner);
  // The reply carries no data because there is no challenge to answer, and the machine is admitted
  // at once.
  EXPECT_EQ(Sent(), (std::vector<SentLobbyEvent>{{VU_SERVER_KNOWS_HIS_IP, {}, vuGlobalGroup->Id()}}));
  EXPECT_TRUE(HostAdmitsMessage(kJoiner, VU_FULL_UPDATE_EVENT));
  EXPECT_EQ(gConnection.gMultiplayerServerIP.load(), 0x0A000077u);
  // The host's session is known by the address the joining machine sees it at.
  EXPECT_EQ(vuLocalSessionEntity->Id(), VuSessionId(0x0A000077));
  // Only the first machine's word on the host's address counts.
  Arrive(VU_SERVER_IP_ADDRESS, AddressBytes(0x0A000088), 0x0A000003);
  // The second machine named 0x0A000088, yet both the stored address and the session id derived
  // from it stay at the first value. Changing them would rename a session that the first machine
  // already knows.
  EXPECT_EQ(gConnection.gMultiplayerServerIP.load(), 0x0A000077u);
  EXPECT_EQ(vuLocalSessionEntity->Id(), VuSessionId(0x0A000077));
}

TEST_F(LobbyTest, WithAPasswordTheHostAdmitsOnlyAMachineThatProvesIt) {
  Host("Swordfish");
  Arrive(VU_SERVER_IP_ADDRESS, AddressBytes(kHostAddress), kJoiner);
  std::vector<SentLobbyEvent> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].subType, static_cast<uint32_t>(VU_SERVER_KNOWS_HIS_IP));
  // With a password set, the same reply carries a challenge, and admission waits for the proof.
  EXPECT_EQ(sent[0].data.size(), PasswordChallenge::kSize);
  EXPECT_FALSE(IsMachineAdmitted(kJoiner));

  // The proof is computed from the password and the challenge just received, so the bytes of the
  // first reply have to be kept until here.
  Arrive(VU_VALIDATE_PASSWORD, *JoinerPasswordProof("Marlin", sent[0].data), kJoiner);
  sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(ReadPasswordVerdict(sent[0].data), PasswordVerdict::wrong);
  EXPECT_FALSE(HostAdmitsMessage(kJoiner, VU_CREATE_EVENT));

  // After a wrong proof the machine starts over by giving its address again, and the next proof is
  // made from the challenge in that new reply.
  Arrive(VU_SERVER_IP_ADDRESS, AddressBytes(kHostAddress), kJoiner);
  const Bytes challenge = Sent()[0].data;
  // Letter case does not count: "swordFISH" proves the password "Swordfish".
  Arrive(VU_VALIDATE_PASSWORD, *JoinerPasswordProof("swordFISH", challenge), kJoiner);
  sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].subType, static_cast<uint32_t>(VU_PASSWORD_CHECK_RESULT));
  EXPECT_EQ(ReadPasswordVerdict(sent[0].data), PasswordVerdict::accepted);
  EXPECT_TRUE(HostAdmitsMessage(kJoiner, VU_CREATE_EVENT));
  // A LAN host asks for no password.
  gCommsMgr->SetRole(true, true);
  Arrive(VU_SERVER_IP_ADDRESS, AddressBytes(kHostAddress), 0x0A000003);
  // An empty reply stands for no challenge, even though the password is still set on this host.
  EXPECT_EQ(Sent()[0].data, Bytes{});
  EXPECT_TRUE(IsMachineAdmitted(0x0A000003));
}

TEST_F(LobbyTest, AnIntroductionIsAnsweredWithTheHostsSessionOnlyForAnAdmittedMachine) {
  Host("");
  TestChannel* toJoiner = TestChannel::Open(4096, kTestProtocol, kLocalMachine);
  // The dangling session ties the joiner's address to its own channel, where the test can look for
  // the host's answer.
  AddDanglingSession(toJoiner, nullptr, kJoiner, false);
  Arrive(VU_NO_CONNECTION_MESSAGE, {}, kJoiner);
  EXPECT_TRUE(MessageTypes(toJoiner).empty());
  AdmitMachine(kJoiner);
  Arrive(VU_NO_CONNECTION_MESSAGE, {}, kJoiner);
  // The answer is a full update of the host's session, sent to the joiner's channel, and it also
  // leaves the local session marked dirty.
  EXPECT_EQ(MessageTypes(toJoiner), std::vector<uint8_t>{VU_FULL_UPDATE_EVENT});
  EXPECT_TRUE(local_->IsDirty());
  // About another entity: it is asked for.
  Arrive(VU_NO_CONNECTION_MESSAGE, {}, kJoiner, VU_ID{70000, kJoiner});
  // The request for the unknown entity goes out on the fixture's channel, not on the one opened
  // for the joiner.
  EXPECT_EQ(MessageTypes(channel_), std::vector<uint8_t>{VU_GET_REQUEST_MESSAGE});
  // Not while connecting.
  SetConnectionState(ZkCONN_SENT_SERVER_IP);
  Arrive(VU_NO_CONNECTION_MESSAGE, {}, kJoiner, VU_ID{70000, kJoiner});
  EXPECT_TRUE(MessageTypes(channel_).empty());
}

TEST_F(LobbyTest, ALanQueryQuickensTheHostsAnnouncementsOnlyWhenConnected) {
  SetConnectionState(ZkCONN_LAN_QUERYING);
  // The interval is compared with its earlier value, since a querying machine must leave it as it
  // was.
  const VU_TIME before = gMainThread->HeartbeatInterval();
  Arrive(VU_LAN_QUERY, {}, kJoiner);
  EXPECT_EQ(gMainThread->HeartbeatInterval(), before);
  SetConnectionState(ZkCONN_CONNECTED);
  Arrive(VU_LAN_QUERY, {}, kJoiner);
  EXPECT_EQ(gMainThread->HeartbeatInterval(), 1000u);
}

TEST_F(LobbyTest, AServersAnnouncementBecomesAnEntryOfTheLobbysListWhileQuerying) {
  // Static, so that the hook's lambda can fill it without a capture; it is cleared because it
  // outlives a single run of the test.
  static std::vector<LobbyServerEntry> entries;
  entries.clear();
  VortanGameHooks hooks;
  hooks.serverListEntry = [](const LobbyServerEntry& entry) { entries.push_back(entry); };
  SetVortanGameHooks(hooks);
  ServerAnnouncement announcement = *DecodeServerAnnouncement(kAnnouncement);
  announcement.name = "A server with a long long name";
  const Bytes data = EncodeServerAnnouncement(announcement);

  Arrive(VU_SERVER_BROADCAST, data, kHostAddress);  // not querying
  SetConnectionState(ZkCONN_LAN_QUERYING);
  Arrive(VU_SERVER_BROADCAST, data, kHostAddress);
  // These bytes read as a name of one character and a kind of 3, then end before the player
  // counts, so no announcement comes out of them.
  Arrive(VU_SERVER_BROADCAST, {1, 2, 3}, kHostAddress);  // no announcement
  SetConnectionState(ZkCONN_WAN_QUERYING);
  Arrive(VU_WAN_SERVER_BROADCAST, data, kHostAddress);  // from the game-list server: counted, not listed
  // The main thread's queue is run before counting, so that whatever the four arrivals queued has
  // reached the hook. Just the second of them may produce an entry.
  gMainThread->Queue()->DispatchMessages(false);
  ASSERT_EQ(entries.size(), 1u);
  // The list keeps the first 20 characters of the 30-character name.
  EXPECT_EQ(entries[0].name, "A server with a long");
  EXPECT_EQ(entries[0].address, kHostAddress);
  EXPECT_EQ(entries[0].gameType, 1);
  EXPECT_EQ(entries[0].players, 2);
  EXPECT_EQ(entries[0].maxPlayers, 6);
  EXPECT_TRUE(entries[0].hasPassword);
}

TEST_F(LobbyTest, AClientDisconnectClosesTheMachinesDanglingSessionOnTheHost) {
  const LogCapture log("mp");
  TheLogFile.Configure("mp all");
  Host("");
  TestChannel* toJoiner = TestChannel::Open(4096, kTestProtocol, kLocalMachine);
  AddDanglingSession(toJoiner, nullptr, kJoiner, false);
  AdmitMachine(kJoiner);
  Arrive(VU_CLIENT_DISCONNECT, {}, 0x0A000003, VuSessionId(kJoiner));  // not for another machine
  EXPECT_EQ(DanglingSessionCount(), 1u);
  Arrive(VU_CLIENT_DISCONNECT, {}, kJoiner);
  EXPECT_EQ(DanglingSessionCount(), 0u);
  // The goodbye also withdraws the admission, so a machine that returns has to go through the
  // handshake again.
  EXPECT_FALSE(IsMachineAdmitted(kJoiner));
  EXPECT_EQ(log.Count("Sending back ConfirmDisconnect message to 0a000002"), 1);
  // A repeated goodbye finds no session and does no more than log that.
  Arrive(VU_CLIENT_DISCONNECT, {}, kJoiner);
  EXPECT_EQ(log.Count("Can't find ClientDisconnect session in dangling list - probably already removed"), 1);
}

TEST_F(LobbyTest, AnEventFromAnUnknownMachineMakesOneDanglingSessionAndAFlushedOneNothing) {
  const LogCapture log("mp");
  TheLogFile.Configure("mp all");
  // The first event from an unknown address creates the dangling session; the second finds it by
  // id and adds none, even though its address data is empty.
  Arrive(VU_REQUEST_CONNECTION_DETAILS, {}, kJoiner);
  Arrive(VU_SERVER_IP_ADDRESS, {}, kJoiner);
  EXPECT_EQ(DanglingSessionCount(), 1u);
  EXPECT_EQ(log.Count("Don't add another dangling session, found it by id"), 1);
  EXPECT_EQ(log.Count("VU Broadcast Global for entity 00000003 (Owner: 0a000002 Sender: 0a000002) with type "
                      "ServerIPAddress"),
            1);
  // Announcements, LAN queries and goodbyes make none.
  for (const uint32_t kind : {VU_SERVER_BROADCAST, VU_LAN_QUERY, VU_CLIENT_DISCONNECT}) Arrive(kind, {}, 0x0A000003);
  EXPECT_EQ(DanglingSessionCount(), 1u);

  auto* event = new VuBroadcastGlobalEvent(local_, vuGlobalGroup);
  // The reference keeps the event alive across Process, and Unref lets it go. With true as the
  // argument, Process does nothing and returns 0.
  event->Ref();
  EXPECT_EQ(event->Process(true), 0);
  event->Unref();
  EXPECT_EQ(VuBroadcastGlobalKindName(VU_CLIENT_DISCONNECT), std::string("ClientDisconnect"));
  EXPECT_EQ(VuBroadcastGlobalKindName(12), std::string("Unknown"));
}

// The joining machine's state machine as a table: from a state, a few ticks and arrivals from
// the host lead to a state, with the lobby events sent and the 1061 messages posted on the way.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ConnectionFixture.h"
#include "app/CommandLine.h"
#include "app/Version.h"
#include "vortlib/entities/GamePassword.h"

namespace {

using namespace gamelayer;

// The steps' times are added to this. It is large enough that the set-ups can go back from it, as
// far as 100000 - 60001 = 39999, without passing below zero.
constexpr VU_TIME kStart = 100000;

// A tick uses only its time; an arrival uses the sub type, the data and the sender, and leaves the
// time at 0 because it does not move the clock.
struct Step {
  enum Kind { tick, arrive } kind = tick;
  VU_TIME at = 0;  // after kStart, for a tick
  uint32_t subType = 0;
  Bytes data;
  uint32_t from = kHostAddress;
};

Step Tick(VU_TIME at) { return {Step::tick, at, 0, {}, kHostAddress}; }
Step From(uint32_t subType, Bytes data = {}, uint32_t from = kHostAddress) {
  return {Step::arrive, 0, subType, std::move(data), from};
}

// The sent list holds lobby sub types in the order they went out, and the posted list holds pairs
// of a 1061 code and its value. The goodbye row's pair {-1, 1076} is the leave message instead.
// The default set-up is an empty lambda, not an empty std::function, which would throw when the
// loop calls it.
struct Row {
  const char* name;
  int from;
  std::vector<Step> steps;
  int to;
  std::vector<uint32_t> sent;
  std::vector<std::pair<int, int>> posted;
  std::function<void()> setUp = [] {};
};

// The defaults describe a host this machine can join, so a row that changes one argument tests
// that check alone.
Bytes Details(uint32_t build = kVersionBuild, const char* theater = "Korea") {
  ConnectionDetails details;
  details.SetClientAddress(kLocalMachine);
  details.theater = theater;
  details.build = build;
  details.version = "1.010";
  details.pilotName = "Ann";
  details.callsign = "Viper";
  return EncodeConnectionDetails(details);
}

// Built once, on first use, and shared: the challenge and the verdict on its proof must come from
// the same password object.
GamePassword& HostPassword() {
  static GamePassword password = [] {
    GamePassword made;
    made.Set("Swordfish");
    return made;
  }();
  return password;
}

Bytes Challenge() { return HostPasswordChallenge(HostPassword(), kLocalMachine, 1).data; }

// Packs a verdict into the bytes that a sub type 4 arrival carries.
Bytes Verdict(PasswordVerdict verdict) {
  PasswordResult result;
  result.verdict = static_cast<uint8_t>(verdict);
  Bytes data;
  platform::AppendFields(result, data);
  return data;
}

// Stores the text before it reports the typing as done. Nothing is expected to go out until the
// next tick, which sends the proof, or asks for a new challenge when there is no fresh one.
void Typed(const char* password) {
  gCommsMgr->SetPassword(password);
  SetConnectionPasswordEntered();
}

// Puts the flags where they stand once a proof has gone out, so that a row can begin with the
// host's verdict. Without them an accepting verdict is ignored, as the row with the verdict nobody
// asked for shows.
void ProofOut() {
  gConnection.passwordEntered = true;
  gConnection.typingSeen = true;
  gConnection.proofSent = true;
}

class StateMachineTest : public ConnectionTest {};

}  // namespace

TEST_F(StateMachineTest, StatesMoveAsTheTableSays) {
  // Time limits are tested just past the edge: after Tick(0) starts the wait, Tick(2000) sends
  // nothing and Tick(2001) sends the one expected question. In the goodbye row Tick(150) adds no
  // message, being 49 ms after Tick(101).
  const std::vector<Row> rows = {
      {"the first tick asks the host", ZkCONN_INIT, {Tick(0)}, ZkCONN_SENT_INITIAL_CONNECTION, {1}, {{2, 60}}},
      {"the question is asked again after 2001 ms", ZkCONN_SENT_INITIAL_CONNECTION, {Tick(0), Tick(2000), Tick(2001)},
       ZkCONN_SENT_INITIAL_CONNECTION, {1}, {}},
      {"the host's details are answered with its address", ZkCONN_SENT_INITIAL_CONNECTION, {From(2, Details())},
       ZkCONN_RECEIVED_INITIAL_RESPONSE, {5}, {}},
      {"another build number", ZkCONN_SENT_INITIAL_CONNECTION, {From(2, Details(kVersionBuild + 1))},
       ZkCONN_VERSION_MISMATCH, {}, {}},
      {"another theater", ZkCONN_SENT_INITIAL_CONNECTION, {From(2, Details(kVersionBuild, "Balkans"))},
       ZkCONN_THEATER_MISMATCH, {}, {}},
      {"the theater's letter case does not count", ZkCONN_SENT_INITIAL_CONNECTION,
       {From(2, Details(kVersionBuild, "KOREA"))}, ZkCONN_RECEIVED_INITIAL_RESPONSE, {5}, {}},
      {"details from a machine not dialled", ZkCONN_SENT_INITIAL_CONNECTION, {From(2, Details(), 0x0A000009)},
       ZkCONN_SENT_INITIAL_CONNECTION, {}, {}},
      {"details that do not read", ZkCONN_SENT_INITIAL_CONNECTION, {From(2, {4, 1, 2})}, ZkCONN_SENT_INITIAL_CONNECTION,
       {}, {}},
      {"the next tick sends the host's address", ZkCONN_RECEIVED_INITIAL_RESPONSE, {Tick(0)}, ZkCONN_SENT_SERVER_IP,
       {5}, {{2, 75}}},
      {"the address is sent again after 2001 ms", ZkCONN_SENT_SERVER_IP, {Tick(0), Tick(2001)}, ZkCONN_SENT_SERVER_IP,
       {5}, {}},
      {"the host knows its address", ZkCONN_SENT_SERVER_IP, {From(6)}, ZkCONN_SERVER_KNOWS_IP, {}, {}},
      {"from another machine that means nothing", ZkCONN_SENT_SERVER_IP, {From(6, {}, 0x0A000009)},
       ZkCONN_SENT_SERVER_IP, {}, {}},
      {"a host that gives no challenge shuts this machine out", ZkCONN_SENT_SERVER_IP,
       {From(4, Verdict(PasswordVerdict::refused))}, ZkCONN_DISCONNECT_CLIENT, {}, {{22, 0}}},
      {"no password: accepted", ZkCONN_SERVER_KNOWS_IP, {Tick(0)}, ZkCONN_SERVER_ACCEPTED_PASSWORD, {}, {{2, 85}}},
      {"a challenge opens the password dialog", ZkCONN_SERVER_KNOWS_IP, {Tick(0)}, ZkCONN_WAITING_FOR_PASSWORD, {},
       {{2, 85}, {11, 0}}, [] {
         // The no-password row has the same state and tick without these two fields, and there the
         // machine counts as accepted at once.
         gConnection.challenge = Challenge();
         gConnection.hostWantsPassword = true;
       }},
      {"a LAN game never asks for a password", ZkCONN_SERVER_KNOWS_IP, {Tick(0)}, ZkCONN_SERVER_ACCEPTED_PASSWORD, {},
       {{2, 85}}, [] {
         gConnection.challenge = Challenge();
         gConnection.hostWantsPassword = true;
         // The second argument marks a LAN game. The challenge is set as in the row before, so the
         // role alone makes the difference.
         gCommsMgr->SetRole(false, true);
       }},
      {"no time-out while the player types", ZkCONN_WAITING_FOR_PASSWORD, {Tick(0), Tick(100000)},
       ZkCONN_WAITING_FOR_PASSWORD, {}, {}},
      {"the typed password's proof goes to the host", ZkCONN_WAITING_FOR_PASSWORD, {Tick(0)},
       ZkCONN_WAITING_FOR_PASSWORD, {3}, {}, [] {
         gConnection.challenge = Challenge();
         // The challenge is 0 ms old at Tick(0), so it is answered with the proof (3) and no new
         // one is asked for (5).
         gConnection.challengeTime = kStart;
         Typed("Swordfish");
       }},
      {"without a fresh challenge one is asked for", ZkCONN_WAITING_FOR_PASSWORD, {Tick(0)},
       ZkCONN_WAITING_FOR_PASSWORD, {5}, {}, [] { Typed("Swordfish"); }},
      {"an old challenge is not answered", ZkCONN_WAITING_FOR_PASSWORD, {Tick(0)}, ZkCONN_WAITING_FOR_PASSWORD, {5},
       {}, [] {
         gConnection.challenge = Challenge();
         // At Tick(0) the challenge is 50001 ms old, so the typed password leads to a request for
         // a new one and no proof goes out.
         gConnection.challengeTime = kStart - 50001;
         Typed("Swordfish");
       }},
      {"the host accepts", ZkCONN_WAITING_FOR_PASSWORD, {From(4, Verdict(PasswordVerdict::accepted))},
       ZkCONN_SERVER_ACCEPTED_PASSWORD, {}, {}, ProofOut},
      {"the host finds it wrong", ZkCONN_WAITING_FOR_PASSWORD, {From(4, Verdict(PasswordVerdict::wrong))},
       ZkCONN_WAITING_FOR_PASSWORD, {}, {{22, 0}}, ProofOut},
      {"the fifth wrong password ends the attempt", ZkCONN_WAITING_FOR_PASSWORD,
       {From(4, Verdict(PasswordVerdict::wrong))}, ZkCONN_DISCONNECT_CLIENT, {}, {{22, 0}}, [] {
         ProofOut();
         // Four wrong passwords are already counted, so this verdict makes the fifth. With a count
         // of zero the same verdict leaves the machine waiting for another try, as in the row
         // before.
         gConnection.passwordAttempts = 4;
       }},
      {"a proof of a challenge the host replaced answers a fresh one", ZkCONN_WAITING_FOR_PASSWORD,
       {From(4, Verdict(PasswordVerdict::refused))}, ZkCONN_WAITING_FOR_PASSWORD, {5}, {}, ProofOut},
      {"a verdict nobody asked for means nothing", ZkCONN_WAITING_FOR_PASSWORD,
       {From(4, Verdict(PasswordVerdict::accepted))}, ZkCONN_WAITING_FOR_PASSWORD, {}, {}},
      {"accepted: connected, and the host is told who we are", ZkCONN_SERVER_ACCEPTED_PASSWORD, {Tick(0)},
       ZkCONN_CONNECTED, {0}, {{1, 100}}},
      {"five goodbyes 101 ms apart, then the game is left", ZkCONN_DISCONNECT_CLIENT,
       {Tick(0), Tick(101), Tick(150), Tick(202), Tick(303), Tick(404), Tick(505), Tick(606)}, ZkCONN_NONE,
       {11, 11, 11, 11, 11}, {{-1, 1076}}},
      {"another theater is reported", ZkCONN_THEATER_MISMATCH, {Tick(0)}, ZkCONN_DISCONNECT_CLIENT, {}, {{20, 0}}},
      {"another version is reported", ZkCONN_VERSION_MISMATCH, {Tick(0)}, ZkCONN_DISCONNECT_CLIENT, {}, {{26, 0}}},
      {"30 s without an answer to the first question", ZkCONN_SENT_INITIAL_CONNECTION, {Tick(0), Tick(30001)},
       ZkCONN_DISCONNECT_CLIENT, {11}, {{25, 0}}},
      {"30 s without an answer to the address", ZkCONN_SENT_SERVER_IP, {Tick(0), Tick(30001)},
       ZkCONN_DISCONNECT_CLIENT, {11}, {{24, 0}}},
      {"60 s in all", ZkCONN_RECEIVED_INITIAL_RESPONSE, {Tick(0)}, ZkCONN_DISCONNECT_CLIENT, {11}, {{21, 0}}, [] {
         // Sets up an attempt that is already running: it began 60001 ms before the tick, but its
         // state changed just now. The 30 s limit on a single state therefore can't be what ends
         // it, and code 21 must come from the limit on the whole attempt.
         gConnection.timesStarted = true;
         gConnection.attemptStart = kStart - 60001;
         gConnection.lastChange = kStart;
         gConnection.lastSend = kStart - 1000;
       }},
      {"-alive keeps the attempt going", ZkCONN_SENT_INITIAL_CONNECTION, {Tick(0), Tick(70000)},
       ZkCONN_SENT_INITIAL_CONNECTION, {1}, {}, [] { gCommandLine.sessionTimeoutSeconds = 30; }},
      {"the game list is asked for once", ZkCONN_WAN_QUERYING, {Tick(0), Tick(600)}, ZkCONN_WAN_QUERYING, {9}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The connection, the role, the password and the command line are globals, so each row sets
    // them again; otherwise a LAN role or a typed password would carry over into the next row.
    ResetConnection();
    DeleteDanglingSessions();
    gConnection.CommsStatus = kCommsUp;
    // Arrivals are checked against the host's address. Rows that send from 0x0A000009 rely on it
    // being a different machine.
    gConnection.dialedAddress = kHostAddress;
    gConnection.gMultiplayerServerIP = kHostAddress;
    gCommsMgr->SetRole(false, false);
    gCommsMgr->SetPassword("");
    gCommandLine.sessionTimeoutSeconds = 0;
    SetConnectionState(row.from);
    // Runs after the defaults and the starting state, so that what a row sets is not overwritten.
    row.setUp();
    // Both calls hand over what has gathered and empty it. The results are dropped here so that
    // the checks below see only what the steps caused.
    Sent();
    Statuses();
    for (const Step& step : row.steps) {
      if (step.kind == Step::tick) {
        // The global clock and the tick's argument must agree, since code that reads the clock
        // itself would otherwise see another time. A later arrival happens at the time of the last
        // tick.
        vuxRealTime = kStart + step.at;
        TickConnection(kStart + step.at);
      } else {
        Arrive(step.subType, step.data, step.from);
      }
    }
    // Compares names instead of numbers so that a failure prints readable states. These are
    // EXPECTs, so a failing row does not stop the rows after it.
    EXPECT_STREQ(ConnectionStateName(CurrentConnectionState()), ConnectionStateName(row.to));
    EXPECT_EQ(SentKinds(), row.sent);
    EXPECT_EQ(Statuses(), row.posted);
  }
  // The time-out is global and would otherwise keep attempts alive in later tests if the -alive
  // row were moved to the end.
  gCommandLine.sessionTimeoutSeconds = 0;
}

TEST_F(StateMachineTest, WhatTheJoiningMachineSendsCarriesTheRightData) {
  SetConnectionState(ZkCONN_SENT_INITIAL_CONNECTION);
  gConnection.dialedAddress = kHostAddress;
  Arrive(VU_CONNECTION_DETAILS, Details(), kHostAddress);
  // Its address as the host saw it, and the host's sender address back.
  EXPECT_EQ(force_ip_address, kLocalMachine);
  EXPECT_EQ(gConnection.gMultiplayerServerIP.load(), kHostAddress);
  EXPECT_EQ(gConnection.host.callsign, "Viper");
  std::vector<SentLobbyEvent> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].data, AddressBytes(kHostAddress));
  EXPECT_EQ(sent[0].destination, vuGlobalGroup->Id());

  // The proof answers the host's challenge for the typed text; the host accepts it.
  SetConnectionState(ZkCONN_WAITING_FOR_PASSWORD);
  gConnection.challenge = Challenge();
  // A challenge with no age counts as fresh at the tick below, which passes the same time. With an
  // old one the tick would send sub type 5 and the check for the proof would fail.
  gConnection.challengeTime = vuxRealTime;
  Typed("SWORDFISH");
  TickConnection(vuxRealTime);
  sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].subType, static_cast<uint32_t>(VU_VALIDATE_PASSWORD));
  // The host's own code judges the proof, so the test need not know its bytes. Password and
  // machine must be those the challenge was made for. The host's password was set as "Swordfish",
  // so accepting "SWORDFISH" also shows that letter case does not count.
  const PasswordReply verdict = HostPasswordVerdict(HostPassword(), kLocalMachine, sent[0].data, 2);
  EXPECT_EQ(ReadPasswordVerdict(verdict.data), PasswordVerdict::accepted);
  // The details' arrival set this global; clearing it keeps the address out of later tests.
  force_ip_address = 0;
}

TEST_F(StateMachineTest, TheAcceptedMachineTakesTheAddressTheHostSawAndIntroducesItselfThroughTheHostsChannel) {
  TestChannel* toHost = TestChannel::Open(4096, kTestProtocol, kLocalMachine);
  // Registers the channel under the host's address, which is how the introduction finds its way to
  // it.
  AddDanglingSession(toHost, nullptr, kHostAddress, false);
  gConnection.gMultiplayerServerIP = kHostAddress;
  force_ip_address = 0x0A000055;
  SetConnectionState(ZkCONN_SERVER_ACCEPTED_PASSWORD);
  TickConnection(vuxRealTime);
  EXPECT_EQ(CurrentConnectionState(), ZkCONN_CONNECTED);
  EXPECT_EQ(vuLocalSession, VuSessionId(0x0A000055));
  // The local session must be found under its new id as the same entity, not as a second one.
  EXPECT_EQ(vuDatabase->Find(VuSessionId(0x0A000055)), vuLocalSessionEntity);
  EXPECT_EQ(gConnection.ProtocolMask.load(), kProtocolUdp | kProtocolReliableUdp);
  const std::vector<SentLobbyEvent> introduced = LobbyEventsOf(toHost);
  ASSERT_EQ(introduced.size(), 1u);
  EXPECT_EQ(introduced[0].subType, static_cast<uint32_t>(VU_NO_CONNECTION_MESSAGE));
  EXPECT_EQ(introduced[0].destination, VuSessionId(kHostAddress));
  // The introduction went through the host's channel, so nothing may show up among the ordinarily
  // sent events.
  EXPECT_TRUE(Sent().empty());
  force_ip_address = 0;
}

namespace {

struct RememberedHost {
  std::string name, theater, address;
  uint32_t host = 0;
  int calls = 0;
};
RememberedHost gRemembered;

// Copies the texts into strings, so the checks don't depend on the caller's pointers staying
// valid. The count goes up by one per call, which would reveal a join remembered twice.
void RememberHostInTest(const char* name, const char* theater, const char* address, uint32_t host) {
  gRemembered = {name, theater, address, host, gRemembered.calls + 1};
}

}  // namespace

// An Internet join that is accepted hands the history the host's two names joined as "'s Server"
// (cut to 39 characters), its theater and address; a LAN join adds nothing.
TEST_F(StateMachineTest, AnAcceptedInternetJoinIsRememberedAndALanJoinIsNot) {
  // Starts from the hooks already in place and replaces one, so the others keep working during the
  // test.
  VortanGameHooks hooks = CurrentGameHooks();
  hooks.addCommsHistory = RememberHostInTest;
  SetVortanGameHooks(hooks);
  // The first name fits: 5 + 1 + 3 + 9 = 18 characters. The second would take 18 + 1 + 20 + 9 =
  // 48, so the cut at 39 removes exactly "'s Server". A null expectation means that the hook must
  // not be called.
  const struct {
    bool lan;
    const char *callsign, *pilot, *expected;
  } rows[] = {
      {false, "Viper", "Joe", "Viper-Joe's Server"},
      {false, "Thunderbolt Leader", "Jonathan Q. Smithers", "Thunderbolt Leader-Jonathan Q. Smithers"},
      {true, "Viper", "Joe", nullptr},
  };
  for (const auto& row : rows) {
    // Clears the count so that the checks below apply to this row's join alone.
    gRemembered = {};
    gCommsMgr->SetRole(false, row.lan);
    gConnection.host.callsign = row.callsign;
    gConnection.host.pilotName = row.pilot;
    gConnection.host.theater = "Korea";
    gConnection.addressText = "host.example";
    gConnection.gMultiplayerServerIP = kHostAddress;
    // The tick moves the machine on to connected, so every row has to put it back in the accepted
    // state.
    SetConnectionState(ZkCONN_SERVER_ACCEPTED_PASSWORD);
    TickConnection(vuxRealTime);
    if (row.expected == nullptr) {
      EXPECT_EQ(gRemembered.calls, 0) << "a LAN join";
      continue;
    }
    ASSERT_EQ(gRemembered.calls, 1) << row.expected;
    EXPECT_EQ(gRemembered.name, row.expected);
    EXPECT_LE(gRemembered.name.size(), 39u);
    EXPECT_EQ(gRemembered.theater, "Korea");
    EXPECT_EQ(gRemembered.address, "host.example");
    EXPECT_EQ(gRemembered.host, kHostAddress);
  }
}

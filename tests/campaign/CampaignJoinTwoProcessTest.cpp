// Joining the sample campaign between two processes, each on its own loopback address
// (CampaignJoinPeer.cpp): the host starts "Save0" in a hosted game, the other machine joins it.
// The joining machine asks for the campaign state first, then for the data, and starts the game
// with the host's units and objectives; a host that stops answering ends the join with a time-out,
// and a scenario name from the host that is not a plain file name fails the join. The joined
// machine holds the host's teams with their tasking managers, which only the host plans with; a
// ground unit the host owns, ordered on the joined machine, is ordered by the host. A fight between
// the host's battalion and a flight of the other side leaves both machines with the same losses,
// morale, pilots' fates and marks on the ground. A joiner that enters the sim has its aircraft
// attached on the host once the aircraft is there, and released when it leaves.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "PeerProcess.h"
#include "TempFolder.h"
#include "WaitFor.h"

namespace {

using namespace std::chrono_literals;

std::string Address(uint32_t host) {
  char text[24];
  std::snprintf(text, sizeof text, "127.%u.%u.%u", (static_cast<unsigned>(getpid()) >> 8) & 0xff,
                static_cast<unsigned>(getpid()) & 0xff, host);
  return text;
}

class CampaignJoinTwoProcessTest : public testing::Test {
 protected:
  void SetUp() override {
    host_ = std::make_unique<PeerProcess>(CAMPAIGN_JOIN_PEER,
                                          std::vector<std::string>{Address(2), CALIX_SAMPLE_DATA, folder_ / "host"});
    ASSERT_TRUE(host_->WaitForLine("ready", 30s).has_value());
    ASSERT_TRUE(host_->WriteLine(HostCommand()));
    ASSERT_TRUE(host_->WaitForLine("started 0", 60s).has_value()) << "the host's campaign did not start";
    joiner_ = std::make_unique<PeerProcess>(CAMPAIGN_JOIN_PEER,
                                            std::vector<std::string>{Address(3), CALIX_SAMPLE_DATA, folder_ / "joiner"});
    ASSERT_TRUE(joiner_->WaitForLine("ready", 30s).has_value());
    if (HostCommand() == "hostte") { ASSERT_TRUE(joiner_->WriteLine("newte")); }
    ASSERT_TRUE(joiner_->WriteLine("join " + Address(2)));
    ASSERT_TRUE(joiner_->WaitForLine("joined", 20s).has_value());
    const std::optional<std::string> member = host_->WaitForLine("member ", 20s);
    ASSERT_TRUE(member.has_value()) << "the host never saw the joiner in its game";
    joinerSession_ = member->substr(7);
  }
  // What the host starts: the sample campaign, or the sample engagement.
  virtual std::string HostCommand() const { return "host"; }
  void TearDown() override {
    for (PeerProcess* peer : {joiner_.get(), host_.get()}) {
      if (peer == nullptr) continue;
      ::kill(peer->Pid(), SIGCONT);
      peer->WriteLine("quit");
      peer->WaitForLine("bye", 20s);
    }
  }
  // The joiner's window messages of the join, until one that starts with `last` (or nothing more).
  std::vector<std::string> JoinerMessagesUntil(const std::string& last, std::chrono::seconds limit) {
    std::vector<std::string> messages;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
      const std::optional<std::string> line = joiner_->ReadLine(1000ms);
      if (line && line->rfind("failed ", 0) == 0) failures_.push_back(*line);
      if (!line || line->rfind("window ", 0) != 0) continue;
      messages.push_back(line->substr(7));
      if (messages.back().rfind(last, 0) == 0) break;
    }
    return messages;
  }
  std::string Fire(PeerProcess& peer, const std::string& shooter, const std::string& target, const std::string& weapon) {
    EXPECT_TRUE(peer.WriteLine("fire " + shooter + " " + target + " " + weapon));
    return peer.WaitForLine("fired ", 10s).value_or("no answer");
  }
  std::string Combat(PeerProcess& peer, const std::string& battalion, const std::string& flight) {
    EXPECT_TRUE(peer.WriteLine("combat " + battalion + " " + flight));
    return peer.WaitForLine("combat ", 10s).value_or("no answer");
  }
  std::string Ask(PeerProcess& peer, const std::string& kind) {
    EXPECT_TRUE(peer.WriteLine(kind));
    return peer.WaitForLine(kind + " ", 10s).value_or("no answer");
  }
  // The answer to a command with arguments: the first line that starts with `answer` or "error".
  std::string Tell(PeerProcess& peer, const std::string& command, const std::string& answer) {
    EXPECT_TRUE(peer.WriteLine(command));
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < deadline) {
      const std::optional<std::string> line = peer.ReadLine(1000ms);
      if (line && (line->rfind(answer, 0) == 0 || line->rfind("error", 0) == 0)) return *line;
      if (line && &peer == joiner_.get() && line->rfind("window ", 0) == 0) passedWindow_.push_back(line->substr(7));
    }
    return "no answer";
  }
  // The joiner's line about the objective, asked again every 100 ms until it is `wanted`.
  std::string ObjectiveUntil(const std::string& id, const std::string& wanted, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::string answer = Tell(*joiner_, "objective " + id, "objective ");
    while (answer != wanted && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(100ms);
      answer = Tell(*joiner_, "objective " + id, "objective ");
    }
    return answer;
  }

  // Asks again every 100 ms until the answer is `wanted` or the time is up; the last answer.
  std::string AskUntil(PeerProcess& peer, const std::string& kind, const std::string& wanted,
                       std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    std::string answer = Ask(peer, kind);
    while (answer != wanted && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(100ms);
      answer = Ask(peer, kind);
    }
    return answer;
  }

  TempFolder folder_;
  std::string joinerSession_;  // the joiner's session creator, as the host names it
  std::unique_ptr<PeerProcess> host_;
  std::unique_ptr<PeerProcess> joiner_;
  std::vector<std::string> failures_;  // the joiner's "failed" reports: its join state at 1041
  std::vector<std::string> passedWindow_;  // the joiner's window messages read past by Tell
};

TEST_F(CampaignJoinTwoProcessTest, TheJoinerTakesTheStateThenTheDataThenStartsWithTheHostsWorld) {
  ASSERT_TRUE(joiner_->WriteLine("start"));
  const std::vector<std::string> messages = JoinerMessagesUntil("1040", 60s);
  ASSERT_FALSE(messages.empty());
  // 1036 with 2 asks for the state; its arrival (1039, 0x1000000) leads to 1036 with 3 for the data.
  ASSERT_GE(messages.size(), 4u) << testing::PrintToString(messages);
  EXPECT_EQ(messages[0], "1036 00000002 4");
  EXPECT_EQ(messages[1], "1039 01000000 0");
  EXPECT_EQ(messages[2], "1036 00000003 4");
  EXPECT_EQ(messages.back(), "1040 00000001 0") << "a remote game starts with wParam 1";
  // Every kind of a campaign's data arrives before the start, each at least once.
  std::set<std::string> kinds;
  for (size_t i = 3; i + 1 < messages.size(); ++i) {
    EXPECT_EQ(messages[i].rfind("1039 ", 0), 0u) << messages[i];
    kinds.insert(messages[i].substr(5, 8));
  }
  EXPECT_EQ(kinds, (std::set<std::string>{"00200000", "00400000", "00800000", "02000000", "04000000", "08000000",
                                          "10000000", "20000000"}));
  ASSERT_TRUE(joiner_->WaitForLine("started 1", 10s).has_value());
  // The pilots come from the scenario's own pilots entry, as the host's did.
  for (const char* kind : {"units", "objectives", "pilots"}) {
    const std::string there = Ask(*host_, kind);
    const std::string here = Ask(*joiner_, kind);
    EXPECT_EQ(here, there) << kind;
    EXPECT_EQ(there.find(std::string(kind) + " 0 "), std::string::npos) << "the sample has " << kind;
  }
}

// The squadron the player picked on the campaign screen is his once the joined campaign starts,
// and the front line is drawn out to 50 cells.
TEST_F(CampaignJoinTwoProcessTest, AJoinedCampaignStartsWithThePlayersSquadronAndTheFrontsDrawDistance) {
  const std::string squadron = Ask(*host_, "squadron");
  ASSERT_NE(squadron, "squadron none");
  const std::string id = squadron.substr(squadron.find(' ') + 1);
  ASSERT_TRUE(joiner_->WriteLine("choose " + id));
  ASSERT_TRUE(joiner_->WriteLine("draw 10"));
  EXPECT_NE(Ask(*joiner_, "player").find("player " + id), 0u) << "nobody's squadron before the start";
  ASSERT_TRUE(joiner_->WriteLine("start"));
  ASSERT_FALSE(JoinerMessagesUntil("1040", 60s).empty());
  ASSERT_TRUE(joiner_->WaitForLine("started 1", 10s).has_value());
  EXPECT_EQ(Ask(*joiner_, "player"), "player " + id + " 50");
}

// A capture on the host is taken whole on the joiner: the capturing side's country owns the
// primary objective, its state bytes 0 and 2 and its arrival flag are cleared, and the primary
// objective's capture time is noted.
TEST_F(CampaignJoinTwoProcessTest, ACaptureOnTheHostIsTakenWholeOnTheJoiner) {
  ASSERT_TRUE(joiner_->WriteLine("start"));
  ASSERT_FALSE(JoinerMessagesUntil("1040", 60s).empty());
  ASSERT_TRUE(joiner_->WaitForLine("started 1", 10s).has_value());
  const std::string primary = Tell(*host_, "primary 1", "primary ");
  ASSERT_EQ(primary.rfind("primary ", 0), 0u) << primary;
  ASSERT_NE(primary, "primary none");
  const std::string id = primary.substr(primary.find(' ') + 1);
  EXPECT_EQ(Tell(*joiner_, "mark " + id, "marked "), "marked " + id);
  EXPECT_EQ(Tell(*joiner_, "objective " + id, "objective "), "objective 1 7 7 1 0")
      << "the west's, marked, never captured";
  EXPECT_EQ(Tell(*host_, "capture " + id + " 2", "capturing "), "capturing " + id);
  EXPECT_EQ(ObjectiveUntil(id, "objective 2 0 0 0 1", 10s), "objective 2 0 0 0 1");
}

// Captures on the host redraw the joiner's ownership map around the objective each time, and
// every sixth capture the joiner's game window rebuilds the whole map (1068).
TEST_F(CampaignJoinTwoProcessTest, CapturesRedrawTheOwnershipMapOnTheJoinerAndEverySixthRebuildsIt) {
  ASSERT_TRUE(joiner_->WriteLine("start"));
  ASSERT_FALSE(JoinerMessagesUntil("1040", 60s).empty());
  ASSERT_TRUE(joiner_->WaitForLine("started 1", 10s).has_value());
  const std::string primary = Tell(*host_, "primary 1", "primary ");
  ASSERT_NE(primary, "primary none");
  const std::string id = primary.substr(primary.find(' ') + 1);
  std::string last;
  for (int capture = 1; capture <= 6; ++capture) {
    SCOPED_TRACE(capture);
    const int country = capture % 2 == 1 ? 2 : 1;
    const std::string owner = "objective " + std::to_string(country);
    EXPECT_EQ(Tell(*host_, "capture " + id + " " + std::to_string(country), "capturing "), "capturing " + id);
    const auto taken = [&] { return Tell(*joiner_, "objective " + id, "objective ").rfind(owner, 0) == 0; };
    ASSERT_TRUE(WaitFor(taken, 10s)) << "the joiner sees the new owner";
    const auto redrawn = [&] {
      last = Tell(*joiner_, "ownership " + id, "ownership ");
      return last.rfind("ownership drawn ", 0) == 0;
    };
    EXPECT_TRUE(WaitFor(redrawn, 10s)) << "the joiner's map is redrawn: " << last;
    EXPECT_NE(last, "ownership drawn 0") << "the objective's blocks went to its new side";
  }
  std::vector<std::string> messages = passedWindow_;
  for (const std::string& more : JoinerMessagesUntil("1068", 5s)) messages.push_back(more);
  const auto rebuilds = std::count_if(messages.begin(), messages.end(),
                                      [](const std::string& m) { return m.rfind("1068", 0) == 0; });
  EXPECT_EQ(rebuilds, 1) << testing::PrintToString(messages);
}

TEST_F(CampaignJoinTwoProcessTest, AHostThatStopsAnsweringEndsTheJoinWithATimeOut) {
  ASSERT_EQ(::kill(host_->Pid(), SIGSTOP), 0);
  ASSERT_TRUE(joiner_->WriteLine("start quick"));
  const std::vector<std::string> messages = JoinerMessagesUntil("1042", 60s);
  ::kill(host_->Pid(), SIGCONT);
  ASSERT_GE(messages.size(), 2u) << testing::PrintToString(messages);
  EXPECT_EQ(messages.front(), "1036 00000002 4");
  EXPECT_EQ(messages[messages.size() - 2], "1041 00000000 0");
  EXPECT_EQ(messages.back(), "1042 00000000 4") << "the failed join ends the game";
  for (const std::string& message : messages) EXPECT_NE(message.rfind("1040", 0), 0u);
  // The time-out failed it: more than 600 ticks without progress (the join is over since).
  EXPECT_EQ(failures_, std::vector<std::string>{"failed state 0 counter 601"});
}

TEST_F(CampaignJoinTwoProcessTest, AScenarioNameThatIsNoPlainFileNameFailsTheJoin) {
  // A host's state that names a scenario outside the scenario folder (the name table of
  // CampaignJoinTest.cpp holds the other forms).
  ASSERT_TRUE(host_->WriteLine("name ..\\Save0"));
  ASSERT_TRUE(joiner_->WriteLine("start"));
  const std::vector<std::string> messages = JoinerMessagesUntil("1042", 60s);
  ASSERT_GE(messages.size(), 3u) << testing::PrintToString(messages);
  EXPECT_EQ(messages[1], "1039 01000000 0");
  EXPECT_EQ(messages[2], "1036 00000003 4");
  EXPECT_NE(std::find(messages.begin(), messages.end(), "1041 00000000 0"), messages.end());
  for (const std::string& message : messages) EXPECT_NE(message.rfind("1040", 0), 0u);
  // The data request itself failed (state 3, no time-out counted).
  EXPECT_EQ(failures_, std::vector<std::string>{"failed state 3 counter 0"});
}

// The teams arrive with their managers, owned by the host: the joined machine's planning pass
// counts nothing, the host's counts its squadrons at their airbases.
TEST_F(CampaignJoinTwoProcessTest, TheJoinerHoldsTheHostsManagersAndOnlyTheHostPlans) {
  ASSERT_TRUE(joiner_->WriteLine("start"));
  ASSERT_TRUE(joiner_->WaitForLine("started 1", 60s).has_value());
  const std::string there = Ask(*host_, "managers");
  const std::string here = Ask(*joiner_, "managers");
  ASSERT_NE(there.find(":LLL"), std::string::npos) << there;
  EXPECT_EQ(there.find(":R"), std::string::npos) << there;
  std::string expected = there;
  for (size_t at = expected.find(":LLL"); at != std::string::npos; at = expected.find(":LLL", at)) {
    expected.replace(at, 4, ":RRR");
  }
  EXPECT_EQ(here, expected) << "the same managers and airbase records, another machine's";

  const std::string plannedThere = Ask(*host_, "plan");
  const std::string plannedHere = Ask(*joiner_, "plan");
  EXPECT_NE(plannedThere.find(" 1:L4"), std::string::npos)
      << "team 1's two fighter squadrons and its tanker and helicopter squadrons counted: " << plannedThere;
  EXPECT_EQ(plannedHere.find(":L"), std::string::npos) << plannedHere;
  std::string none = plannedThere;
  for (size_t at = none.find(":L"); at != std::string::npos; at = none.find(":L", at)) {
    size_t end = at + 2;
    while (end < none.size() && std::isdigit(static_cast<unsigned char>(none[end]))) ++end;
    none.replace(at, end - at, ":R0");
  }
  EXPECT_EQ(plannedHere, none) << "nothing planned on the joined machine";
}

// The bullseye the host's campaign chooses reaches the joined machine's campaign.
TEST_F(CampaignJoinTwoProcessTest, TheBullseyeTheHostChoosesReachesTheJoinedCampaign) {
  ASSERT_TRUE(joiner_->WriteLine("start"));
  ASSERT_TRUE(joiner_->WaitForLine("started 1", 60s).has_value());
  const std::string before = Ask(*joiner_, "bullseye");
  ASSERT_TRUE(host_->WriteLine("choose"));
  const std::string chosen = host_->WaitForLine("bullseye ", 10s).value_or("no answer");
  ASSERT_NE(chosen, before) << "the host chose a new bullseye";
  EXPECT_EQ(AskUntil(*joiner_, "bullseye", chosen, 15s), chosen);
}

// A ground unit of the host's ordered on the joined machine: the order goes to the host, which
// gives it; the joined machine sees the new objective with the unit's data.
TEST_F(CampaignJoinTwoProcessTest, AGroundUnitTheHostOwnsIsOrderedByTheHost) {
  ASSERT_TRUE(joiner_->WriteLine("start"));
  ASSERT_TRUE(joiner_->WaitForLine("started 1", 60s).has_value());
  char unit[16] = {}, target[16] = {}, owner[4] = {};
  int result = -2;
  const std::string order = Ask(*joiner_, "order");
  ASSERT_EQ(std::sscanf(order.c_str(), "order %15s %15s %3s %d", unit, target, owner, &result), 4) << order;
  EXPECT_STREQ(owner, "R") << "the host's unit";
  EXPECT_EQ(result, 0) << "sent";
  std::string orders;
  const auto deadline = std::chrono::steady_clock::now() + 15s;
  while (std::chrono::steady_clock::now() < deadline) {
    EXPECT_TRUE(host_->WriteLine(std::string("orders ") + unit));
    orders = host_->WaitForLine("orders ", 10s).value_or("no answer");
    if (orders.find(target) != std::string::npos) break;
    std::this_thread::sleep_for(200ms);
  }
  EXPECT_NE(orders.find(target), std::string::npos) << "the host ordered its unit: " << orders;
}

// A fight between the host's battalion and a flight of the other side over it. Every campaign unit
// belongs to the game's owner, so the host applies both attacks and sends each result to the game;
// the joiner, which owns neither unit, can start no attack of its own. Both machines end with the
// same rosters, morale, aircraft statuses and craters.
TEST_F(CampaignJoinTwoProcessTest, AFightBetweenTheHostsUnitsEndsTheSameOnBothMachines) {
  ASSERT_TRUE(joiner_->WriteLine("start"));
  JoinerMessagesUntil("1040", 60s);
  ASSERT_TRUE(joiner_->WaitForLine("started 1", 10s).has_value());
  const std::string battalion = Ask(*host_, "battalion").substr(10);
  ASSERT_NE(battalion, "none") << "the sample has battalions";
  ASSERT_TRUE(host_->WriteLine("fly " + battalion));
  const std::string flight = host_->WaitForLine("flight ", 10s).value_or("flight none").substr(7);
  ASSERT_NE(flight, "none");
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  std::string before = Combat(*host_, battalion, flight), seen;
  while (std::chrono::steady_clock::now() < deadline && (seen = Combat(*joiner_, battalion, flight)) != before) {
    std::this_thread::sleep_for(100ms);
  }
  ASSERT_EQ(seen, before) << "the flight reaches the joiner";

  // Weapon records of the sample (classes.txt): 11 the bomb, 10 the heat missile. The joiner's
  // attack with a unit it does not own is refused.
  ASSERT_EQ(Fire(*joiner_, flight, battalion, "11 12"), "fired " + battalion);
  std::this_thread::sleep_for(1s);
  EXPECT_EQ(Combat(*host_, battalion, flight), before) << "an attack from a machine that owns no shooter";
  ASSERT_EQ(Fire(*host_, flight, battalion, "11 12"), "fired " + battalion);
  ASSERT_EQ(Fire(*host_, battalion, flight, "10 8"), "fired " + flight);
  std::string there, here;
  while (std::chrono::steady_clock::now() < deadline + 20s) {
    there = Combat(*host_, battalion, flight);
    here = Combat(*joiner_, battalion, flight);
    if (there == here && there != before) break;
    std::this_thread::sleep_for(200ms);
  }
  EXPECT_EQ(here, there);
  // combat ROSTER MORALE LOSSES FLIGHT_ROSTER S0 S1 S2 S3 MARKS
  std::istringstream after(there), start(before);
  std::string word, roster, startRoster, flightRoster, startFlightRoster;
  int morale = 0, startMorale = 0, losses = 0, startLosses = 0;
  after >> word >> roster >> morale >> losses >> flightRoster;
  start >> word >> startRoster >> startMorale >> startLosses >> startFlightRoster;
  EXPECT_GT(losses, startLosses) << "the bombs destroyed vehicles: " << there;
  EXPECT_NE(roster, startRoster);
  EXPECT_LT(morale, startMorale) << "losses cost morale";
  EXPECT_NE(flightRoster, startFlightRoster) << "the missiles took aircraft: " << there;
  int lostAircraft = 0;
  for (int slot = 0; slot < 4; ++slot) {
    int status = 0;
    after >> status;
    if (status != 4) ++lostAircraft;
  }
  EXPECT_GT(lostAircraft, 0) << there;
}

// The joiner's player enters the sim before the host has made his aircraft: the host takes the
// player status message again every second until the aircraft is there, then attaches it to the
// joiner's session, flown by a player (flag 4) and held (1, 16, 32) until its release; the
// joiner's leaving (status 4) releases it there, the hold flags 1 and 16 staying for the next
// player.
TEST_F(CampaignJoinTwoProcessTest, TheHostAttachesTheJoinersAircraftAfterTheRetryAndStatusFourReleasesIt) {
  const std::string attached = "flags 35 " + joinerSession_;
  ASSERT_TRUE(joiner_->WriteLine("vehicle"));
  ASSERT_TRUE(joiner_->WaitForLine("vehicle made", 10s).has_value());
  ASSERT_TRUE(joiner_->WriteLine("enter"));
  ASSERT_TRUE(joiner_->WaitForLine("entered", 10s).has_value());
  EXPECT_EQ(Ask(*joiner_, "flags").substr(0, 9), "flags 35 ") << "the joiner holds its own player's aircraft";

  // The message came first: taken once and once more a second later, the aircraft still missing.
  EXPECT_EQ(AskUntil(*host_, "statuses", "statuses 2", 10s), "statuses 2");
  EXPECT_EQ(Ask(*host_, "flags"), "flags missing");
  ASSERT_TRUE(host_->WriteLine("vehicle"));
  ASSERT_TRUE(host_->WaitForLine("vehicle made", 10s).has_value());
  EXPECT_EQ(AskUntil(*host_, "flags", attached, 5s), attached) << "attached at the next retry";

  ASSERT_TRUE(joiner_->WriteLine("leave"));
  ASSERT_TRUE(joiner_->WaitForLine("left", 10s).has_value());
  EXPECT_EQ(AskUntil(*host_, "flags", "flags 11 none", 10s), "flags 11 none");
  EXPECT_EQ(Ask(*joiner_, "flags"), "flags 11 none");
}

// The sample engagement hosted and joined: the joiner's own list gives way to the host's points
// and conditions, and a condition the host sees achieved is achieved on the joiner too.
class EngagementJoinTwoProcessTest : public CampaignJoinTwoProcessTest {
 protected:
  std::string HostCommand() const override { return "hostte"; }
};

TEST_F(EngagementJoinTwoProcessTest, TheJoinerTakesTheHostsConditionsAndTheirAchievement) {
  EXPECT_EQ(Ask(*host_, "conditions"), "conditions 15 3 000");
  EXPECT_EQ(Ask(*joiner_, "conditions"), "conditions 0 0 ");
  ASSERT_TRUE(joiner_->WriteLine("start"));
  const std::vector<std::string> messages = JoinerMessagesUntil("1040", 60s);
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.back(), "1040 00000001 0") << testing::PrintToString(messages);
  EXPECT_EQ(Ask(*joiner_, "conditions"), "conditions 15 3 000");
  EXPECT_EQ(Tell(*host_, "tecapture", "conditions "), "conditions 15 3 100");
  EXPECT_EQ(AskUntil(*joiner_, "conditions", "conditions 15 3 100", 10s), "conditions 15 3 100");
}

}  // namespace

// Wingman orders between three machines on one host, each on its own loopback address: this one
// (127.0.0.2) hosts the game and flies the flight's lead as its player, the first peer program
// (127.0.0.3) owns the three wingmen, the second (127.0.0.4) owns nothing. All three are set up
// by the program's own start-up (WingmanLoopbackNode.h), with "MPFix2" on. The flight records
// of the four brains converge; the player's command reaches only the wingmen's machine, whose
// brains carry it out and answer it with radio calls. What crossed the wire is read back by an
// outside decoder (wingman_wire.py).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "PeerPasses.h"
#include "PeerProcess.h"
#include "WingmanLoopbackNode.h"
#include "comms/CommsTestSupport.h"
#include "platform/net/Socket.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/ai/brain/WingmanRadioCalls.h"
#include "sim/aircraft/Aircraft.h"
#include "sim/core/objects/SimDriver.h"
#include "vortlib/entities/LocalSession.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/messages/base/GameMessageCatalogue.h"
#include "vortlib/messages/base/RadioMessages.h"
#include "vortlib/messages/controllers/WingmanMessages.h"

namespace {

using namespace std::chrono_literals;

constexpr uint32_t kPlevel2a = 75;  // WMPlevel2a: the profile of level 4
constexpr int kLevel2aProfile = 4;

class WingmanTwoProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    self_ = commstest::TestAddress(2);
    owner_ = commstest::TestAddress(3);
    bystander_ = commstest::TestAddress(4);
    ASSERT_TRUE(node_.Start(self_, {owner_, bystander_}, CALIX_SAMPLE_DATA));
    ASSERT_NE(node_.HostGame("wingmen"), nullptr);
    owning_ = Launch(owner_, self_, bystander_);
    other_ = Launch(bystander_, self_, owner_);
    for (PeerProcess* peer : {owning_.get(), other_.get()}) {
      ASSERT_TRUE(peer->Started());
      ASSERT_TRUE(Line(*peer, "ready ", 5000ms).has_value());
      ASSERT_TRUE(Line(*peer, "joined ", 5000ms).has_value());
    }
    ASSERT_TRUE(Until([&] { return node_.FindSession(owner_) && node_.FindSession(bystander_); }, 5000ms));
    ASSERT_TRUE(Eventually(*owning_, "knows " + Text(bystander_), "knows " + Text(bystander_) + " yes", 5000ms));
    ASSERT_TRUE(Eventually(*other_, "knows " + Text(owner_), "knows " + Text(owner_) + " yes", 5000ms));
    decoder_ = std::make_unique<PeerProcess>(SYSTEM_PYTHON, std::vector<std::string>{WINGMAN_WIRE});
    ASSERT_TRUE(decoder_->Started());
  }

  void TearDown() override {
    for (std::unique_ptr<PeerProcess>* peer : {&owning_, &other_}) {
      if (*peer && (*peer)->Started()) (*peer)->WriteLine("quit");
    }
    owning_.reset();
    other_.reset();
    decoder_.reset();
    node_.Stop();
  }

  static std::string Text(uint32_t address) { return platform::net::AddressText(address); }

  std::unique_ptr<PeerProcess> Launch(uint32_t local, uint32_t first, uint32_t second) {
    return std::make_unique<PeerProcess>(
        WINGMAN_PEER, std::vector<std::string>{Text(local), Text(first), Text(second), CALIX_SAMPLE_DATA});
  }

  bool Until(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    return ::PassUntil([this] { Pass(); }, condition, limit);
  }
  // The peer's next line with the prefix; the peer's lines of received messages are kept.
  std::optional<std::string> Line(PeerProcess& peer, const std::string& prefix, std::chrono::milliseconds limit) {
    std::optional<std::string> found;
    Until(
        [&] {
          std::optional<std::string> line;
          while ((line = peer.ReadLine(0ms))) {
            if (line->rfind("error", 0) == 0) ADD_FAILURE() << "peer: " << *line;
            if (line->rfind("received ", 0) == 0) received_[&peer].push_back(line->substr(9));
            if (line->rfind(prefix, 0) == 0) {
              found = line;
              return true;
            }
          }
          return false;
        },
        limit);
    return found;
  }
  std::string Ask(PeerProcess& peer, const std::string& command, const std::string& prefix) {
    EXPECT_TRUE(peer.WriteLine(command));
    return Line(peer, prefix, 5000ms).value_or("");
  }
  // Asks until the answer is the one expected.
  bool Eventually(PeerProcess& peer, const std::string& command, const std::string& answer,
                  std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + kPatience * limit;
    while (std::chrono::steady_clock::now() < end) {
      if (Ask(peer, command, command.substr(0, command.find(' '))) == answer) return true;
      Until([] { return false; }, 100ms);
    }
    return false;
  }
  // This machine's pass, keeping the messages it read.
  void Pass() {
    node_.Pass();
    for (wingloop::Received& message : node_.TakeReceived()) {
      received_[nullptr].push_back(std::to_string(message.type) + " " + wingloop::Hex(message.bytes));
    }
  }
  std::string Decode(const std::string& typeAndHex) {
    EXPECT_TRUE(decoder_->WriteLine(typeAndHex));
    const std::optional<std::string> line = decoder_->ReadLine(5000ms);
    EXPECT_TRUE(line.has_value());
    EXPECT_NE(line.value_or("error").rfind("error", 0), 0u) << *line;
    return line.value_or("");
  }
  std::vector<std::string> Decoded(PeerProcess* peer, const char* type) {
    std::vector<std::string> lines;
    for (const std::string& message : received_[peer]) {
      if (message.rfind(type, 0) == 0) lines.push_back(Decode(message));
    }
    return lines;
  }

  void Fly();
  void FlyAndCommand();
  // The answers heard on this machine, by speaker id: "number=N words=...".
  std::map<std::string, std::string> AnswersHere() {
    std::map<std::string, std::string> answers;
    for (const std::string& line : Decoded(nullptr, "68 ")) {
      const size_t speaker = line.find("speaker=");
      const size_t number = line.find("number=");
      if (speaker == std::string::npos || number == std::string::npos) continue;
      answers[line.substr(speaker + 8, 17)] = line.substr(number);
    }
    return answers;
  }
  // The radio calls processed on the peer's machine.
  int Calls(PeerProcess& peer) {
    unsigned orders = 0, calls = 0;
    const std::string line = Ask(peer, "counts", "counts ");
    return std::sscanf(line.c_str(), "counts %u %u", &orders, &calls) == 2 ? static_cast<int>(calls) : -1;
  }

  // The wingman orders processed on the peer's machine.
  int Processed(PeerProcess& peer) {
    unsigned orders = 0, calls = 0;
    const std::string line = Ask(peer, "counts", "counts ");
    return std::sscanf(line.c_str(), "counts %u %u", &orders, &calls) == 2 ? static_cast<int>(orders) : -1;
  }
  // The id as the refusals write it: "NUM:CREATOR", each in 8 hex digits.
  static std::string IdWords(VU_ID id) {
    char text[24];
    std::snprintf(text, sizeof text, "%08x:%08x", id.num, id.creator);
    return text;
  }

  bool RecordsComplete() const {
    const DigitalBrain* lead = node_.BrainOf(0);
    if (lead == nullptr) return false;
    for (const DigitalBrain::FlightRecord& record : lead->flightRecord) {
      if (record.curMode == NoMode) return false;
    }
    return true;
  }

  wingloop::Node node_;
  uint32_t self_ = 0, owner_ = 0, bystander_ = 0;
  std::unique_ptr<PeerProcess> owning_, other_, decoder_;
  std::map<PeerProcess*, std::vector<std::string>> received_;
  int callsThere_ = 0;
  uint32_t callsHere_ = 0;
};

// The flight is made everywhere, the lead becomes this machine's player, the records converge.
void WingmanTwoProcessTest::Fly() {
  const std::string flight = "flight " + Text(self_) + " " + Text(self_) + " " + Text(owner_);
  ASSERT_TRUE(node_.MakeFlight(self_, self_, owner_));
  for (PeerProcess* peer : {owning_.get(), other_.get()}) ASSERT_EQ(Ask(*peer, flight, "flight "), "flight made");
  AircraftClass* lead = node_.Member(0);
  ASSERT_NE(lead, nullptr);
  ASSERT_TRUE(lead->IsLocal());
  ASSERT_FALSE(node_.Member(1)->IsLocal());
  lead->SetEntityFlag(LocalFlag::flownByPlayer);
  lead->isDigital = 0;
  SimDriver.SetPlayerEntity(lead);
  ASSERT_NE(LocalSession(), nullptr);
  LocalSession()->SetPlayerEntity(lead);

  // Every brain's record of every member agrees within 10 s: the lead's here, the wingmen's there.
  std::string leadRecords;
  const bool converged = Until(
      [&] {
        if (!RecordsComplete()) return false;
        leadRecords = node_.Records(0);
        for (int slot = 1; slot < wingloop::kMembers; ++slot) {
          const std::string asked = "records " + std::to_string(slot);
          if (Ask(*owning_, asked, "records ") != asked + " " + leadRecords) return false;
        }
        return true;
      },
      10000ms);
  ASSERT_TRUE(converged) << leadRecords << "\n" << Ask(*owning_, "records 1", "records ");
  ASSERT_TRUE(Eventually(*owning_, "player " + Text(self_), "player " + Text(self_) + " " + vuloop::IdText(lead->Id()),
                         5000ms));
  received_.clear();
  callsThere_ = Calls(*owning_);
  callsHere_ = ProcessedMessageCount(RadioChatterMsg::kType);
}

// Then the player commands the flight to profile level 2a with argument 3.
void WingmanTwoProcessTest::FlyAndCommand() {
  ASSERT_NO_FATAL_FAILURE(Fly());
  AiSendPlayerCommand(kPlevel2a, WingmanExtent::flight, VU_ID{3, 0});
}

TEST_F(WingmanTwoProcessTest, CommandsReachOnlyTheOwningMachineWhoseBrainsCarryThemOut) {
  ASSERT_NO_FATAL_FAILURE(FlyAndCommand());
  AircraftClass* lead = node_.Member(0);
  for (int slot = 1; slot < wingloop::kMembers; ++slot) {
    const std::string asked = "profile " + std::to_string(slot);
    EXPECT_TRUE(Eventually(*owning_, asked, asked + " " + std::to_string(kLevel2aProfile) + " 3", 5000ms)) << slot;
  }
  // The order as it came off the wire there, read by the outside decoder.
  const std::string order = "wingman entity=" + vuloop::IdText(lead->GetCampaignObject()->Id()) +
                            " family=" + std::to_string(GameMessageFamily::sim) + " from=" +
                            vuloop::IdText(lead->Id()) + " extent=2 command=75 argument=00000003:00000000";
  int orders = 0;
  std::string seen;
  for (const std::string& line : Decoded(owning_.get(), "37 ")) {
    orders += line == order;
    seen += line + "\n";
  }
  EXPECT_EQ(orders, 1) << order << "\n" << seen;
  // The bystander never got an order, neither the command nor the flight data.
  EXPECT_EQ(Ask(*other_, "counts", "counts ").substr(0, 9), "counts 0 ");
  EXPECT_TRUE(Decoded(other_.get(), "37 ").empty());
  // The three wingmen answered: slot 1's full acknowledgement and the others' short ones, each
  // heard on their own machine.
  EXPECT_TRUE(Until([&] { return Calls(*owning_) >= callsThere_ + 3; }, 5000ms));
}

// The answers cross to the lead's machine: slot 1 speaks for the flight (179: its slot, 1, then
// unused words); 2 and 3 answer short (79). The three calls leave the wingmen's machine as one
// best-effort batch of the global group, which waits until the send allocator lets it reach both
// other machines (the positions use most of its credit).
TEST_F(WingmanTwoProcessTest, TheWingmensAnswersArriveAtTheLeadsMachine) {
  ASSERT_NO_FATAL_FAILURE(FlyAndCommand());
  EXPECT_TRUE(Until([&] { return ProcessedMessageCount(RadioChatterMsg::kType) >= callsHere_ + 3; }, 5000ms));
  std::map<std::string, std::string> answers = AnswersHere();
  const std::string minus = ",-1,-1,-1,-1,-1,-1,-1,-1";
  EXPECT_EQ(answers[vuloop::IdText(node_.Member(1)->Id())], "number=179 words=1,1" + minus);
  EXPECT_EQ(answers[vuloop::IdText(node_.Member(2)->Id())], "number=79 words=2,-1" + minus);
  EXPECT_EQ(answers[vuloop::IdText(node_.Member(3)->Id())], "number=79 words=3,-1" + minus);
}

// The player's kick-out reaches the wingmen's machine, whose brains double their formation
// spacing; slot 1 answers for the flight with 78 (its slot, 2) and the element answers short.
// A command outside the table reaches no handler there: no answer, no change, and one log line
// however often the same sender sends it.
TEST_F(WingmanTwoProcessTest, AWingmansOrderStateChangesOnItsOwnMachineAndACommandOutsideTheTableIsRefused) {
  ASSERT_NO_FATAL_FAILURE(Fly());
  const std::string log = (std::filesystem::temp_directory_path() /
                           ("wingman_orders_" + std::to_string(::getpid()) + ".log")).string();
  ASSERT_EQ(Ask(*owning_, "logto " + log, "logto "), "logto " + log);
  AiSendPlayerCommand(27, WingmanExtent::flight, VU_ID{});
  for (int slot = 1; slot < wingloop::kMembers; ++slot) {
    const std::string asked = "orders " + std::to_string(slot);
    EXPECT_TRUE(Eventually(*owning_, asked, asked + " 2 1 0 1 57 1", 5000ms)) << Ask(*owning_, asked, "orders ");
  }
  EXPECT_TRUE(Until([&] { return ProcessedMessageCount(RadioChatterMsg::kType) >= callsHere_ + 3; }, 5000ms));
  std::map<std::string, std::string> answers = AnswersHere();
  const std::string minus = ",-1,-1,-1,-1,-1,-1,-1,-1";
  EXPECT_EQ(answers[vuloop::IdText(node_.Member(1)->Id())], "number=78 words=1,2" + minus);
  EXPECT_EQ(answers[vuloop::IdText(node_.Member(2)->Id())], "number=79 words=2,-1" + minus);
  EXPECT_EQ(answers[vuloop::IdText(node_.Member(3)->Id())], "number=79 words=3,-1" + minus);

  const int callsThere = Calls(*owning_);
  const int ordersThere = Processed(*owning_);
  const uint32_t callsHere = ProcessedMessageCount(RadioChatterMsg::kType);
  SendWingmanMessage(node_.Member(0), WingmanExtent::flight, 200, VU_ID{});
  SendWingmanMessage(node_.Member(0), WingmanExtent::flight, 200, VU_ID{});
  const std::string refusal = "logged WingmanMsg from " + IdWords(vuLocalSession) + " refused: its command";
  EXPECT_TRUE(Eventually(*owning_, refusal, "logged 1", 5000ms)) << Ask(*owning_, refusal, "logged ");
  // Both orders have arrived by now (the counts say so); a while longer and still nobody answered.
  EXPECT_TRUE(Until([&] { return Processed(*owning_) >= ordersThere + 2; }, 5000ms));
  Until([] { return false; }, 300ms);
  EXPECT_EQ(Ask(*owning_, refusal, "logged "), "logged 1");
  EXPECT_EQ(Calls(*owning_), callsThere);
  EXPECT_EQ(ProcessedMessageCount(RadioChatterMsg::kType), callsHere);
  EXPECT_EQ(Ask(*owning_, "orders 1", "orders "), "orders 1 2 1 0 1 57 1");
  std::filesystem::remove(log);
}

}  // namespace

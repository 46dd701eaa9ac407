// A flight's beyond-visual-range profile between two machines on one host: this one (127.0.0.2)
// hosts the game and owns the flight's AI lead, the peer program (127.0.0.3) owns its element and
// the other wingman; a third address is never started. Both are set up by the program's own
// start-up (WingmanLoopbackNode.h). The lead's brain broadcasts its profile and state word as its
// engagement does; the words cross the wire (read back by the outside decoder, wingman_wire.py),
// and every brain there runs the lead's profile with the lead's state word, a changed profile
// included.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PeerPasses.h"
#include "PeerProcess.h"
#include "WingmanLoopbackNode.h"
#include "comms/CommsTestSupport.h"
#include "platform/net/Socket.h"
#include "sim/ai/brain/BvrStateWord.h"
#include "sim/ai/brain/DigitalBrain.h"
#include "sim/aircraft/Aircraft.h"
#include "vortlib/messages/base/GameMessageCatalogue.h"
#include "vortlib/messages/controllers/WingmanMessages.h"

namespace {

using namespace std::chrono_literals;

constexpr int kChainsaw = 13;   // the AI profile command 107
constexpr int kDefensive = 18;  // the AI profile command 112

class BvrTwoProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    self_ = commstest::TestAddress(2);
    owner_ = commstest::TestAddress(3);
    const uint32_t silent = commstest::TestAddress(4);
    ASSERT_TRUE(node_.Start(self_, {owner_, silent}, CALIX_SAMPLE_DATA));
    ASSERT_NE(node_.HostGame("bvr"), nullptr);
    peer_ = std::make_unique<PeerProcess>(
        WINGMAN_PEER, std::vector<std::string>{Text(owner_), Text(self_), Text(silent), CALIX_SAMPLE_DATA});
    ASSERT_TRUE(peer_->Started());
    ASSERT_TRUE(Line("ready ", 5000ms).has_value());
    ASSERT_TRUE(Line("joined ", 5000ms).has_value());
    ASSERT_TRUE(Until([&] { return node_.FindSession(owner_) != nullptr; }, 5000ms));
    decoder_ = std::make_unique<PeerProcess>(SYSTEM_PYTHON, std::vector<std::string>{WINGMAN_WIRE});
    ASSERT_TRUE(decoder_->Started());
    ASSERT_TRUE(node_.MakeFlight(self_, self_, owner_));
    const std::string flight = "flight " + Text(self_) + " " + Text(self_) + " " + Text(owner_);
    ASSERT_EQ(Ask(flight, "flight "), "flight made");
    lead_ = node_.BrainOf(0);
    ASSERT_NE(lead_, nullptr);
    ASSERT_TRUE(node_.Member(0)->IsLocal());
    ASSERT_FALSE(node_.Member(1)->IsLocal());
    ASSERT_TRUE(Until([&] { return lead_->numMembers == wingloop::kMembers; }, 5000ms));
  }

  void TearDown() override {
    if (peer_ && peer_->Started()) peer_->WriteLine("quit");
    peer_.reset();
    decoder_.reset();
    node_.Stop();
  }

  static std::string Text(uint32_t address) { return platform::net::AddressText(address); }

  // This machine's passes; the lead's brain broadcasts on each, as its engagement does.
  bool Until(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    return ::PassUntil(
        [this] {
          node_.Pass();
          if (broadcasting_) lead_->BvrBroadcast();
        },
        condition, limit);
  }
  std::optional<std::string> Line(const std::string& prefix, std::chrono::milliseconds limit) {
    std::optional<std::string> found;
    Until(
        [&] {
          std::optional<std::string> line;
          while ((line = peer_->ReadLine(0ms))) {
            if (line->rfind("error", 0) == 0) ADD_FAILURE() << "peer: " << *line;
            if (line->rfind("received 37 ", 0) == 0) orders_.push_back(line->substr(9));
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
  std::string Ask(const std::string& command, const std::string& prefix) {
    EXPECT_TRUE(peer_->WriteLine(command));
    return Line(prefix, 5000ms).value_or("");
  }
  // Asks every wingman's brain until each runs the profile with the word.
  bool AllRun(int profile, uint32_t word) {
    const auto end = std::chrono::steady_clock::now() + kPatience * 5000ms;
    while (std::chrono::steady_clock::now() < end) {
      int agreeing = 0;
      for (int slot = 1; slot < wingloop::kMembers; ++slot) {
        const std::string asked = "lead " + std::to_string(slot);
        agreeing += Ask(asked, "lead ") == asked + " " + std::to_string(profile) + " " + std::to_string(word);
      }
      if (agreeing == wingloop::kMembers - 1) return true;
      Until([] { return false; }, 100ms);
    }
    return false;
  }
  // The profile words that came off the wire there, as the outside decoder reads them.
  std::vector<std::string> DecodedOrders() {
    std::vector<std::string> lines;
    for (const std::string& order : orders_) {
      EXPECT_TRUE(decoder_->WriteLine(order));
      lines.push_back(decoder_->ReadLine(5000ms).value_or("error no answer"));
    }
    return lines;
  }
  std::string Order(uint32_t command, uint32_t word) const {
    char argument[32];
    std::snprintf(argument, sizeof argument, "%08x:00000000", word);
    return "wingman entity=" + vuloop::IdText(node_.Member(0)->GetCampaignObject()->Id()) +
           " family=" + std::to_string(GameMessageFamily::sim) + " from=" + vuloop::IdText(node_.Member(0)->Id()) +
           " extent=" + std::to_string(WingmanExtent::allButSender) + " command=" + std::to_string(command) +
           " argument=" + argument;
  }
  int Count(const std::vector<std::string>& lines, const std::string& line) const {
    int count = 0;
    for (const std::string& each : lines) count += each == line;
    return count;
  }

  wingloop::Node node_;
  uint32_t self_ = 0, owner_ = 0;
  std::unique_ptr<PeerProcess> peer_, decoder_;
  DigitalBrain* lead_ = nullptr;
  bool broadcasting_ = false;
  std::vector<std::string> orders_;
};

TEST_F(BvrTwoProcessTest, TheLeadsProfileAndStateWordReachTheElementWhichRunsThem) {
  BvrStateFields fields;
  fields.step = 2;
  fields.side = 1;
  fields.tactic = 7;
  fields.spikeSeconds = 9;
  fields.spiked = true;
  lead_->bvrCurrProfile = kChainsaw;
  lead_->bvrStep = fields.step;
  lead_->bvrSide = fields.side;
  lead_->bvrTactic = fields.tactic;
  lead_->spikeTime = fields.spikeSeconds;
  lead_->bvrSpiked = true;
  const uint32_t first = PackBvrState(fields);
  ASSERT_EQ(lead_->BvrStateWord(), first);
  broadcasting_ = true;
  ASSERT_TRUE(AllRun(kChainsaw, first));

  // The lead changes to the defensive profile and a new step: the wingmen follow.
  lead_->bvrCurrProfile = kDefensive;
  lead_->bvrStep = 0;
  fields.step = 0;
  const uint32_t second = PackBvrState(fields);
  ASSERT_TRUE(AllRun(kDefensive, second));
  broadcasting_ = false;

  // One broadcast of each reached the peer's machine, as the lead sent it: the AI profile command
  // (94 + profile) to all but the sender, the state word in the argument's number.
  const std::vector<std::string> orders = DecodedOrders();
  std::string seen;
  for (const std::string& line : orders) seen += line + "\n";
  EXPECT_EQ(Count(orders, Order(94 + kChainsaw, first)), 1) << seen;
  EXPECT_EQ(Count(orders, Order(94 + kDefensive, second)), 1) << seen;
}

}  // namespace

// Refuelling between two processes on one machine, each on its own loopback address: this one
// (the address ending in 2) owns the tanker and its brain; the receiver's machine
// (RefuelWirePeer.cpp, the address ending in 3) speaks the receiver's side. The receiver asks for
// fuel (code 0), the tanker's queue clears the head to contact (5) and tells the next one to queue
// its place (12), the tanker's brain reports pre-contact (6), contact (3) and the closed door (9), and the
// receiver reports itself done (2). Every step is read off the wire on the machine it reached and
// decoded by an outside decoder (tanker_wire.py) from the message's byte table.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AircraftLoopbackNode.h"
#include "PeerPasses.h"
#include "PeerProcess.h"
#include "TankerWireCapture.h"
#include "comms/CommsTestSupport.h"
#include "platform/net/Socket.h"
#include "sim/ai/support/TankerBrain.h"
#include "sim/core/objects/SimBase.h"
#include "vortlib/messages/controllers/ControllerMessages.h"
#include "vu/core/VuDatabase.h"

namespace {

using namespace std::chrono_literals;

// The tanker's brain with its own send path open to the test for the boom's steps.
class WireTanker : public TankerBrain {
 public:
  using TankerBrain::SendTanker;
  using TankerBrain::TankerBrain;
  // The queued aircraft stand in this machine's database: there is no ownership to hand over.
  bool InGame() const override { return false; }
};

class RefuelTwoProcessTest : public PeerPassTest<aircraftloop::Node> {
 protected:
  void SetUp() override {
    self_ = commstest::TestAddress(2);
    receiverMachine_ = commstest::TestAddress(3);
    ASSERT_TRUE(node_.Start(self_, receiverMachine_, tankerwire::CreateMessage));
    ASSERT_NE(node_.HostGame("refuel"), nullptr);
    peer_ = std::make_unique<PeerProcess>(
        REFUEL_WIRE_PEER,
        std::vector<std::string>{platform::net::AddressText(receiverMachine_), platform::net::AddressText(self_)});
    ASSERT_TRUE(peer_->Started());
    ASSERT_TRUE(PassUntilLine("ready ", 5000ms).has_value());
    ASSERT_TRUE(PassUntilLine("joined ", 5000ms).has_value());
    ASSERT_TRUE(PassUntil([&] { return node_.FindSession(receiverMachine_) != nullptr; }, 3000ms));
    decoder_ = std::make_unique<PeerProcess>(SYSTEM_PYTHON, std::vector<std::string>{TANKER_WIRE});
    ASSERT_TRUE(decoder_->Started());
    tankerwire::TakeArrived();
  }
  void TearDown() override {
    if (peer_ && peer_->Started()) peer_->WriteLine("quit");
    decoder_.reset();
    PeerPassTest<aircraftloop::Node>::TearDown();
  }

  AircraftClass* Airborne() {
    AircraftClass* aircraft = node_.CreateAircraft(nullptr);
    if (aircraft != nullptr) aircraft->UnSetFlagNoDirty(SimFlag::onGround);
    return aircraft;
  }
  // The receiver's step, sent by its machine once both aircraft have reached it; the bytes this
  // machine read.
  std::string FromReceiver(VU_ID tanker, VU_ID receiver, uint32_t code, float value) {
    const std::string command = "send " + vuloop::IdText(tanker) + " " + vuloop::IdText(receiver) + " " +
                                std::to_string(code) + " " + std::to_string(value);
    std::optional<std::string> answer;
    for (int tries = 0; tries < 100 && answer != "sent"; ++tries) {
      EXPECT_TRUE(peer_->WriteLine(command));
      answer = Answer();
      if (answer == "unknown") PassUntil([] { return false; }, 50ms);
    }
    EXPECT_EQ(answer, "sent");
    std::vector<std::string> arrived;
    PassUntil(
        [&] {
          for (std::string& hex : tankerwire::TakeArrived()) arrived.push_back(std::move(hex));
          return !arrived.empty();
        },
        3000ms);
    EXPECT_EQ(arrived.size(), 1u);
    return arrived.empty() ? std::string() : arrived.front();
  }
  // The peer's answer to a send: "sent" or "unknown".
  std::optional<std::string> Answer() {
    std::optional<std::string> answer;
    PassUntil(
        [&] {
          while (std::optional<std::string> line = peer_->ReadLine(0ms)) {
            if (*line == "sent" || *line == "unknown") answer = line;
            if (line->rfind("error", 0) == 0) ADD_FAILURE() << "peer: " << *line;
            if (line->rfind("wire ", 0) == 0) ADD_FAILURE() << "unexpected at the receiver: " << *line;
            if (answer) return true;
          }
          return false;
        },
        3000ms);
    return answer;
  }
  // The next tanker message the receiver's machine read.
  std::string AtReceiver() {
    const std::optional<std::string> line = PassUntilLine("wire ", 3000ms);
    EXPECT_TRUE(line.has_value());
    return line ? line->substr(5) : std::string();
  }
  std::string Decode(const std::string& hex) {
    EXPECT_TRUE(decoder_->WriteLine(hex));
    const std::optional<std::string> line = decoder_->ReadLine(5000ms);
    EXPECT_TRUE(line.has_value());
    return line.value_or("error no answer");
  }

  uint32_t self_ = 0, receiverMachine_ = 0;
  std::unique_ptr<PeerProcess> decoder_;
};

TEST_F(RefuelTwoProcessTest, TheStepsOfOneRefuellingCrossTheWireInOrderAndDecodeOutside) {
  AircraftClass* tanker = Airborne();
  AircraftClass* first = Airborne();
  AircraftClass* second = Airborne();
  ASSERT_TRUE(tanker != nullptr && first != nullptr && second != nullptr);
  const VuScopedReference heldTanker(tanker), heldFirst(first), heldSecond(second);
  auto brain = std::make_unique<WireTanker>(tanker, tanker->theAirframe.get());

  std::vector<std::string> wire;
  wire.push_back(FromReceiver(tanker->Id(), first->Id(), TankerCode::request, 1.0f));
  // The head is cleared to contact; the next one to queue is told its place.
  brain->AddToQueue(first);
  brain->CallNext();
  wire.push_back(AtReceiver());
  brain->AddToQueue(second);
  ASSERT_EQ(brain->QueuePosition(second), 1);
  wire.push_back(AtReceiver());
  for (const uint32_t code : {TankerCode::precontact, TankerCode::contact, TankerCode::doorClosed}) {
    brain->SendTanker(first, code, 0.0f);
    wire.push_back(AtReceiver());
  }
  wire.push_back(FromReceiver(tanker->Id(), first->Id(), TankerCode::done, 2.0f));

  const std::string head = "tanker entity=" + vuloop::IdText(tanker->Id()) + " family=";
  const std::string zeros = " positions=0,0,0,0,0,0,0,0,0,0,0,0";
  struct Step {
    AircraftClass* receiver;
    uint32_t code;
    const char* value;
  } const steps[] = {{first, 0, "1"}, {first, 5, "0"}, {second, 12, "1"}, {first, 6, "0"},
                     {first, 3, "0"}, {first, 9, "0"}, {first, 2, "2"}};
  ASSERT_EQ(wire.size(), std::size(steps));
  for (size_t i = 0; i < wire.size(); ++i) {
    const std::string decoded = Decode(wire[i]);
    const Step& step = steps[i];
    EXPECT_EQ(decoded.rfind(head, 0), 0u) << decoded;
    const std::string body = " receiver=" + vuloop::IdText(step.receiver->Id()) + " code=" + std::to_string(step.code) +
                             " value=" + step.value + zeros;
    EXPECT_NE(decoded.find(body), std::string::npos) << i << ": " << decoded;
  }
  // A message cut short or with a foreign reserved word is no refuelling step to the decoder.
  EXPECT_EQ(Decode(wire[0].substr(0, wire[0].size() - 2)).rfind("error", 0), 0u);
  std::string reserved = wire[0];
  reserved[2 * (12 + 16)] = '1';
  EXPECT_EQ(Decode(reserved).rfind("error", 0), 0u);
  brain.reset();
}

}  // namespace

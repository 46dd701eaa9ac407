// The game password between two processes on their own loopback addresses: this test is the
// host of a game with a password, the peer program (GamePasswordPeer.cpp) a machine that joins.
// A right password is accepted, in any letter case, a wrong one is not and five wrong ones shut
// the machine out; a game without a password asks for none. Every byte that went over the wire
// either way, the game's full update included, is searched for the password.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <string>
#include <vector>

#include "GameLayerFixture.h"
#include "PeerProcess.h"
#include "platform/net/Socket.h"
#include "vortlib/entities/GamePassword.h"
#include "vu/core/VuEvents.h"
#include "vu/core/VuMessageWire.h"

namespace {

using namespace std::chrono_literals;
using namespace gamelayer;
namespace net = platform::net;
using Bytes = std::vector<uint8_t>;

constexpr char kPassword[] = "Swordfish";

// 127.x.y.host with x.y from the process id, so that parallel runs do not meet.
uint32_t TestAddress(uint32_t host) { return (127u << 24) | ((static_cast<uint32_t>(getpid()) & 0xffffu) << 8) | host; }

class PasswordHostTest : public GameLayerTest {
 protected:
  void SetUp() override {
    GameLayerTest::SetUp();
    net::Startup();
    socket_ = net::Socket::OpenUdp();
    ASSERT_TRUE(socket_.Bind({TestAddress(2), 0}));
    net::SocketAddress bound;
    ASSERT_TRUE(socket_.LocalName(&bound));
    game_ = new VortanGameEntity(7, "Dawn");
    game_->SetGameType(GameType::dogfight);
    vuDatabase->SilentInsert(game_);
    peer_ = std::make_unique<PeerProcess>(
        GAME_PASSWORD_PEER, std::vector<std::string>{net::AddressText(TestAddress(3)), net::AddressText(TestAddress(2)),
                                                     std::to_string(bound.port)});
    ASSERT_TRUE(peer_->Started());
    ASSERT_EQ(peer_->ReadLine(10s), "ready");
  }
  void TearDown() override {
    if (peer_) peer_->WriteLine("quit");
    peer_.reset();
    socket_ = net::Socket();
    net::Cleanup();
    GameLayerTest::TearDown();
  }

  void UsePassword(const char* password) {
    RulesClass rules;
    rules.SetPassword(password);
    game_->SetRules(&rules);
  }

  void SendDatagram(const Bytes& datagram) {
    wire_.push_back(datagram);
    ASSERT_EQ(socket_.SendTo(datagram.data(), datagram.size(), peerAddress_), static_cast<int>(datagram.size()));
  }

  void Send(VuMessage* message) {
    message->Ref();
    Bytes datagram(static_cast<size_t>(message->Size()) + 3);
    datagram.resize(static_cast<size_t>(VuEncodeMessage(message, datagram.data(), datagram.size())));
    message->Unref();
    SendDatagram(datagram);
  }

  // Answers one lobby event of the joining machine; false when none came.
  bool ServeOne() {
    const net::WakeSignal never;
    if (net::WaitOnSocket(socket_, net::WaitFor::kReading, never, 5000) != net::WaitResult::kReady) return false;
    Bytes datagram(65536);
    const int got = socket_.ReceiveFrom(datagram.data(), datagram.size(), &peerAddress_);
    if (got <= 0) return false;
    datagram.resize(static_cast<size_t>(got));
    wire_.push_back(datagram);
    VuMessageHeader header;
    if (!VuReadMessageHeader(datagram.data(), datagram.size(), &header)) return false;
    VuMessage* message = VuBuildReceivedMessage(header.type, VuSessionId(peerAddress_.address), vuLocalSession,
                                                datagram.data() + header.headerSize, static_cast<size_t>(header.length));
    if (message == nullptr || message->Type() != VU_BROADCAST_GLOBAL_EVENT) return false;
    message->Ref();
    const auto* asked = static_cast<VuBroadcastGlobalEvent*>(message);
    const uint32_t joiner = peerAddress_.address;
    const uint32_t now = ++clock_;
    PasswordReply reply;
    if (asked->SubType() == VU_SERVER_IP_ADDRESS) reply = HostPasswordChallenge(game_->Password(), joiner, now);
    if (asked->SubType() == VU_VALIDATE_PASSWORD) reply = HostPasswordVerdict(game_->Password(), joiner, asked->Data(), now);
    message->Unref();
    auto* answer = new VuBroadcastGlobalEvent(local_, vuGlobalGroup);
    answer->SetSubType(reply.subType);
    answer->SetData(reply.data.data(), reply.data.size());
    Send(answer);
    // A challenge is answered with a proof.
    return reply.subType != VU_SERVER_KNOWS_HIS_IP || reply.data.empty() || ServeOne();
  }

  // The peer joins with the text; what it was told.
  std::string Join(const std::string& typed) {
    peer_->WriteLine("join " + typed);
    EXPECT_TRUE(ServeOne()) << typed;
    return peer_->ReadLine(10s).value_or("no answer");
  }

  // Whether any byte sequence of the wire spells the text, in any letter case.
  bool WireHolds(std::string text) const {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    for (Bytes datagram : wire_) {
      std::transform(datagram.begin(), datagram.end(), datagram.begin(), [](uint8_t c) { return std::tolower(c); });
      if (std::search(datagram.begin(), datagram.end(), text.begin(), text.end()) != datagram.end()) return true;
    }
    return false;
  }

  net::Socket socket_;
  net::SocketAddress peerAddress_;
  std::unique_ptr<PeerProcess> peer_;
  VortanGameEntity* game_ = nullptr;
  std::vector<Bytes> wire_;
  uint32_t clock_ = 1000;
};

}  // namespace

TEST_F(PasswordHostTest, TheRightPasswordIsAcceptedAndTheWrongOneNotWithoutEitherOnTheWire) {
  UsePassword(kPassword);
  EXPECT_EQ(Join(kPassword), "verdict 1");
  EXPECT_EQ(Join("Marlin"), "verdict 0");
  EXPECT_EQ(Join("SWORDFISH"), "verdict 1");
  EXPECT_EQ(Join(""), "verdict 0");
  // The game, rules and all, goes to the joining machine as its full update.
  Send(new VuFullUpdateEvent(game_, vuGlobalGroup));
  peer_->WriteLine("receive");
  EXPECT_EQ(peer_->ReadLine(10s), "got 15 " + std::to_string(wire_.back().size() - 3));
  ASSERT_GE(wire_.size(), 13u);
  EXPECT_TRUE(WireHolds("Dawn"));  // the search finds what is there: the game's name
  EXPECT_FALSE(WireHolds(kPassword));
  EXPECT_FALSE(WireHolds("Marlin"));
}

TEST_F(PasswordHostTest, FiveWrongPasswordsShutTheMachineOut) {
  UsePassword(kPassword);
  for (int i = 0; i < GamePassword::kMaxWrongAnswers; ++i) EXPECT_EQ(Join("guess"), "verdict 0") << i;
  EXPECT_EQ(Join(kPassword), "verdict 2");
  EXPECT_FALSE(WireHolds(kPassword));
}

TEST_F(PasswordHostTest, AGameWithoutAPasswordAsksForNone) {
  UsePassword("");
  EXPECT_EQ(Join("anything"), "verdict open");
}

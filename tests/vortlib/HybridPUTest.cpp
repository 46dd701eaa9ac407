// The position-update mode messages: their bodies against hand-written bytes, the answer to a
// query in a game of three, the state a session takes, and the host's cap halved only at the
// asking of a session of its own game.
#include <gtest/gtest.h>

#include <vector>

#include "ConnectionFixture.h"
#include "vortlib/connection/SessionChannelHooks.h"
#include "vortlib/messages/game/HybridPUMessages.h"
#include "vu/VuMainThread.h"

namespace {

using namespace gamelayer;

constexpr uint32_t kFirst = 0x0A000002;
constexpr uint32_t kSecond = 0x0A000003;

class OwnedGame : public VortanGameEntity {
 public:
  using VortanGameEntity::VortanGameEntity;
  void OwnedBy(VU_ID owner) { SetOwnerIdQuietly(owner); }
};

struct Peer {
  RemoteSession* session = nullptr;
  TestChannel* reliable = nullptr;
};

class HybridPUTest : public ConnectionTest {
 protected:
  void SetUp() override {
    ConnectionTest::SetUp();
    gConnection.ProtocolMask = kProtocolUdp | kProtocolReliableUdp;
    gConnection.TopologyMask = kTopologyPeer;
    VortanGameHooks hooks;
    hooks.commsEvent = [](int, VU_ID, VU_ID) {};
    SetVortanGameHooks(hooks);
    game_ = new OwnedGame(0, "Dawn");
    ASSERT_EQ(vuDatabase->SilentInsert(game_), 1);
    ASSERT_GE(VuLocalJoinGame(game_), 0);
    // What goes to the whole game is read from a recording channel of its own.
    whole_.reliable = TestChannel::Open(30000, kTestProtocol, kLocalMachine);
    game_->SetReliableCommsHandle(whole_.reliable, 29440, 460);
    first_ = AddPeer(kFirst);
    second_ = AddPeer(kSecond);
    first_.session->SetPlayerCallsign("Viper");
    second_.session->SetPlayerCallsign("Cobra");
    Sent(first_);
    Sent(second_);
    gPUCap = 10;
  }
  void TearDown() override {
    first_.session->CloseComms();
    second_.session->CloseComms();
    ConnectionTest::TearDown();
  }

  Peer AddPeer(uint32_t address) {
    Peer peer;
    TestChannel* udp = TestChannel::Open(4096, kTestProtocol, kLocalMachine);
    peer.reliable = TestChannel::Open(30000, kTestProtocol, kLocalMachine);
    peer.session = InsertRemote(address, game_->Id());
    peer.session->SetCommsHandle(udp, 488, 488);
    peer.session->SetCommsStatus(VU_CONTEXT_ACTIVE);
    peer.session->SetReliableCommsHandle(peer.reliable, 29440, 460);
    peer.session->SetReliableCommsStatus(VU_CONTEXT_ACTIVE);
    GameGroupAddSession(game_, peer.session);
    return peer;
  }

  // The game messages the peer's reliable channel carried since the last call: (type, body).
  std::vector<std::pair<uint8_t, Bytes>> Sent(const Peer& peer) {
    gMainThread->FlushAll();
    // The flush stops at the first target with nothing to send; the game's own batch goes too.
    if (game_ != nullptr) game_->FlushOutboundMessageBuffer();
    std::vector<std::pair<uint8_t, Bytes>> sent;
    for (const TestChannel::Packet& packet : peer.reliable->sent) {
      VuPacketReader reader(packet.bytes.data(), packet.bytes.size());
      VuPacketMessage message;
      while (reader.Next(&message)) {
        if (message.type >= 22) sent.emplace_back(message.type, Bytes(message.body, message.body + message.length));
      }
    }
    peer.reliable->sent.clear();
    return sent;
  }

  // A message of the type from the machine at `from`, decoded from the body bytes and processed.
  static int Arrives(uint8_t type, const Bytes& classFields, uint32_t from) {
    Bytes body(12);
    platform::ByteWriter out(body.data(), body.size());
    out.U32(from);
    out.U32(1);
    out.U32(1);
    body.insert(body.end(), classFields.begin(), classFields.end());
    VuMessage* message = CreateGameMessage(type, VuSessionId(from), vuLocalSession);
    if (message == nullptr || message->Read(body.data(), static_cast<int>(body.size())) == 0) {
      delete message;
      return -100;
    }
    message->Ref();
    const int result = message->Process(false);
    message->Unref();
    return result;
  }
  // An id's 8 bytes: number, then creator.
  static Bytes IdBytes(VU_ID id) {
    Bytes bytes(8);
    platform::ByteWriter out(bytes.data(), bytes.size());
    out.U32(id.num);
    out.U32(id.creator);
    return bytes;
  }

  OwnedGame* game_ = nullptr;
  Peer first_;
  Peer second_;
  Peer whole_;
};

TEST_F(HybridPUTest, AStateMessageSetsTheNamedSessionsState) {
  Bytes body = IdBytes(VuSessionId(kFirst));
  body.push_back(1);
  EXPECT_EQ(Arrives(HostOnlyPUMsg::kType, body, kSecond), 1);
  EXPECT_EQ(first_.session->PositionUpdateState(), 1);
  // Taking it sends nothing: the session is not the local one.
  EXPECT_TRUE(Sent(first_).empty());
  EXPECT_TRUE(Sent(second_).empty());
  // The local session, or an unknown one, is never set from outside.
  Bytes local = IdBytes(vuLocalSession);
  local.push_back(1);
  EXPECT_EQ(Arrives(HostOnlyPUMsg::kType, local, kSecond), 0);
  EXPECT_EQ(local_->PositionUpdateState(), 0);
  Bytes unknown = IdBytes(VuSessionId(0x0A0000EE));
  unknown.push_back(1);
  EXPECT_EQ(Arrives(HostOnlyPUMsg::kType, unknown, kSecond), 0);
  // A body of 8 bytes is short.
  EXPECT_EQ(Arrives(HostOnlyPUMsg::kType, IdBytes(VuSessionId(kFirst)), kSecond), -100);
}

TEST_F(HybridPUTest, AQueryInAGameOfThreeIsAnsweredWithTheThirdSessionsState) {
  second_.session->SetPositionUpdateState(1);
  EXPECT_EQ(Arrives(QueryHostOnlyPUMsg::kType, IdBytes(VuSessionId(kFirst)), kFirst), 1);
  const auto sent = Sent(first_);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].first, HostOnlyPUMsg::kType);
  Bytes expected = IdBytes(VuSessionId(kSecond));
  expected.push_back(1);
  EXPECT_EQ(Bytes(sent[0].second.begin() + 12, sent[0].second.end()), expected);
}

TEST_F(HybridPUTest, TheLocalStateIsAnnouncedOnlyWhenItChanges) {
  local_->SetPositionUpdateState(0);
  EXPECT_TRUE(Sent(whole_).empty());
  local_->SetPositionUpdateState(1);
  const auto sent = Sent(whole_);
  ASSERT_EQ(sent.size(), 1u);
  Bytes expected = IdBytes(vuLocalSession);
  expected.push_back(1);
  EXPECT_EQ(Bytes(sent[0].second.begin() + 12, sent[0].second.end()), expected);
  local_->SetPositionUpdateState(1);
  EXPECT_TRUE(Sent(whole_).empty());
}

TEST_F(HybridPUTest, TheHostHalvesItsCapOnlyForASessionOfItsGameSpeakingForItself) {
  EXPECT_EQ(Arrives(AdjustPUCapMsg::kType, IdBytes(VuSessionId(kFirst)), kFirst), 1);
  EXPECT_EQ(Arrives(AdjustPUCapMsg::kType, IdBytes(VuSessionId(kSecond)), kSecond), 1);
  EXPECT_EQ(gPUCap, 2);  // two in a row quarter it
  // One machine speaking for another, a session outside the game, the local session: ignored.
  EXPECT_EQ(Arrives(AdjustPUCapMsg::kType, IdBytes(VuSessionId(kFirst)), kSecond), 0);
  RemoteSession* outsider = InsertRemote(0x0A000009);
  EXPECT_EQ(Arrives(AdjustPUCapMsg::kType, IdBytes(outsider->Id()), 0x0A000009), 0);
  EXPECT_EQ(Arrives(AdjustPUCapMsg::kType, IdBytes(vuLocalSession), kFirst), 0);
  EXPECT_EQ(gPUCap, 2);
  // A machine that does not host the game takes none.
  game_->OwnedBy(VuSessionId(kSecond));
  EXPECT_EQ(Arrives(AdjustPUCapMsg::kType, IdBytes(VuSessionId(kFirst)), kFirst), 0);
  EXPECT_EQ(gPUCap, 2);
  game_->OwnedBy(vuLocalSession);
}

}  // namespace

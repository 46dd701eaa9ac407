// The campaign data of a join: the request and answer bodies against hand-written bytes, the
// host's answers as they leave on a session's reliable channel, and the joining machine's
// reassembly with its window messages, over a campaign that hands out byte payloads.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <tuple>
#include <vector>

#include "ConnectionFixture.h"
#include "LogCapture.h"
#include "platform/Time.h"
#include "vortlib/connection/SessionChannelHooks.h"
#include "vortlib/joindata/DataSenders.h"
#include "vortlib/joindata/JoinDataBlocks.h"
#include "vortlib/joindata/JoinDataMessages.h"
#include "vu/core/VuMessageWire.h"

namespace {

using namespace gamelayer;

// The peer's address, which serves as the creator half of its ids. In a body it travels low byte
// first, as 02 00 00 0A, and in the log it reads 0x0a000002.
constexpr uint32_t kPeer = 0x0A000002;

// The campaign, as the join sees it: a flags word and byte payloads.
struct FakeCampaign {
  bool running = true;
  uint32_t flags = 0;
  // The encode hooks hand these out as they are, so a test picks a payload's size to choose how
  // many blocks the host must cut.
  Bytes scenario, persistent, objectives, units, priorities;
  // Decode hooks append here instead of overwriting, so a test can tell a part decoded once from
  // one decoded twice, as well as compare its bytes.
  std::vector<Bytes> decodedObjectives, decodedUnits, decodedScenario, decodedPersistent;
  VU_ID unitsSender;
  int checks = 0;
  int weatherSent = 0, teamsSent = 0, deaggregations = 0;
  bool matchPlay = false;
  bool hasConditions = true;
  // Handed out only while hasConditions is true; otherwise the hook returns false and leaves the
  // caller's object as it was.
  VictoryConditions conditions;
  std::vector<VictoryConditions> replaced;
  std::vector<std::pair<VU_ID, uint8_t>> voicesSet;
  // One call of orderGroundUnit. The cell is signed: the bytes FE FF must arrive as -2, not as
  // 65534.
  struct Order {
    VU_ID sender, unit, target;
    int16_t x, y;
  };
  std::vector<Order> orders;
};
// The hooks are lambdas without captures, so what they work on must be reachable without a
// pointer. The one static object outlives a test, which is why RegisterFakeCampaign resets it.
FakeCampaign& Campaign() {
  static FakeCampaign campaign;
  return campaign;
}

void RegisterFakeCampaign() {
  // Without this reset, payloads and counters of the previous test would still be there, because
  // the object is static.
  Campaign() = FakeCampaign{};
  JoinDataHooks hooks;
  hooks.campaignRunning = [] { return Campaign().running; };
  hooks.joinFlags = [] { return Campaign().flags; };
  // Clearing and setting touch just the bits passed in, so the preload-received flag and the bits
  // of the needed parts can share one word.
  hooks.clearJoinFlags = [](uint32_t bits) { Campaign().flags &= ~bits; };
  hooks.setJoinFlags = [](uint32_t bits) { Campaign().flags |= bits; };
  hooks.setOnline = [] {};
  hooks.campaignTime = [] { return VU_TIME{123456}; };
  hooks.noteJoinDataTime = [] {};
  hooks.checkJoinData = [] { ++Campaign().checks; };
  hooks.matchPlayInProgress = [] { return Campaign().matchPlay; };
  hooks.encodeScenarioInfo = [] { return Campaign().scenario; };
  hooks.decodeScenarioInfo = [](VU_TIME, const JoinBytes& bytes) { Campaign().decodedScenario.push_back(bytes); };
  // The size argument is ignored: a test's payload goes out whole, whatever is passed.
  hooks.encodePersistentObjects = [](size_t) { return Campaign().persistent; };
  hooks.decodePersistentObjects = [](const JoinBytes& bytes) { Campaign().decodedPersistent.push_back(bytes); };
  hooks.encodeObjectiveDeltas = [] { return Campaign().objectives; };
  hooks.decodeObjectiveDeltas = [](const JoinBytes& bytes) { Campaign().decodedObjectives.push_back(bytes); };
  hooks.encodeUnitDeltas = [](VuSessionEntity*) { return Campaign().units; };
  // The sender is dereferenced here without a check, so the caller must pass a session that
  // exists. Its id is kept to show whose units these become.
  hooks.decodeUnitDeltas = [](VuSessionEntity* sender, const JoinBytes& bytes) {
    Campaign().decodedUnits.push_back(bytes);
    Campaign().unitsSender = sender->Id();
  };
  hooks.sendDeaggregationData = [](VuSessionEntity*) { ++Campaign().deaggregations; };
  hooks.encodePriorities = [] { return Campaign().priorities; };
  hooks.decodePriorities = [](VuSessionEntity*, const JoinBytes&) {};
  hooks.victoryConditions = [](VictoryConditions* out) {
    if (Campaign().hasConditions) *out = Campaign().conditions;
    return Campaign().hasConditions;
  };
  hooks.replaceVictoryConditions = [](const VictoryConditions& c) { Campaign().replaced.push_back(c); };
  hooks.controllerVoices = [] { return std::vector<ControllerVoice>{{VU_ID{3, 4}, 0x105}}; };
  // The voice is eight bits wide here although ControllerVoice holds a wider value, so 0x0203 from
  // a message is recorded as 3.
  hooks.setControllerVoice = [](VU_ID airbase, uint8_t voice) { Campaign().voicesSet.emplace_back(airbase, voice); };
  hooks.sendWeather = [](VuSessionEntity*) { ++Campaign().weatherSent; };
  hooks.sendTeams = [](VuSessionEntity*) { ++Campaign().teamsSent; };
  hooks.evalRequestTime = [] { return VU_TIME{0}; };
  hooks.clearEvalRequestTime = [] {};
  hooks.requestEvalData = [] {};
  hooks.orderGroundUnit = [](VU_ID sender, VU_ID unit, VU_ID target, int16_t x, int16_t y) {
    Campaign().orders.push_back({sender, unit, target, x, y});
  };
  SetJoinDataHooks(hooks);
}

// Byte i holds i modulo 256, so a block copied to the wrong offset shows up in a comparison unless
// the error is a multiple of 256. Byte 29395, for example, is 211.
Bytes Ramp(size_t size) {
  Bytes bytes(size);
  std::iota(bytes.begin(), bytes.end(), uint8_t{0});
  return bytes;
}

// The game message head: entity id (creator, number) and the family.
void WriteHead(platform::ByteWriter& out, VU_ID entity, uint32_t family) {
  // The head puts the creator before the number, while ids inside a body have the number first.
  // The three words make the 12 bytes that the tests skip with "12 +".
  out.U32(entity.creator);
  out.U32(entity.num);
  out.U32(family);
}

// A game whose owner a test chooses.
class OwnedGame : public VortanGameEntity {
 public:
  using VortanGameEntity::VortanGameEntity;
  void OwnedBy(VU_ID owner) { SetOwnerIdQuietly(owner); }
};

// The body is a copy, so it stays valid after the channel's list of packets has been cleared.
struct SentGameMessage {
  uint8_t type = 0;
  Bytes body;
};

// A local session with one remote peer whose channels record what is sent. A test feeds in
// messages through FromPeer or AsFromPeer, lets the host answer with SendRequestedData, and reads
// the outcome from SentToPeer, Posted and the fake campaign.
class JoinDataTest : public ConnectionTest {
 protected:
  void SetUp() override {
    ConnectionTest::SetUp();
    // Set after the base SetUp and before a test adds its peer, so both the plain and the reliable
    // protocol are enabled when the channels are attached.
    gConnection.ProtocolMask = kProtocolUdp | kProtocolReliableUdp;
    gConnection.TopologyMask = kTopologyPeer;
    RegisterFakeCampaign();
    VortanGameHooks hooks;
    hooks.commsEvent = [](int, VU_ID, VU_ID) {};
    hooks.menusRunning = [] { return true; };
    SetVortanGameHooks(hooks);
  }
  void TearDown() override {
    // Requests still queued are dropped first, then the hooks, and the peer's channels are closed
    // before the base class takes down the session layer they belong to.
    ClearCampaignDataRequests();
    SetJoinDataHooks({});
    if (peer_ != nullptr) peer_->CloseComms();
    ConnectionTest::TearDown();
  }

  // The local session hosts a game; the peer is in it, reachable over recording channels.
  void HostWithPeer() {
    // The game has to be in the database and joined by the local session before AddPeer runs,
    // because AddPeer takes its id and puts the peer in its session group.
    game_ = new VortanGameEntity(0, "Dawn");
    ASSERT_EQ(vuDatabase->SilentInsert(game_), 1);
    ASSERT_GE(VuLocalJoinGame(game_), 0);
    // What goes to the whole game is read from a recording channel of its own.
    gameReliable_ = TestChannel::Open(30000, kTestProtocol, kLocalMachine);
    game_->SetReliableCommsHandle(gameReliable_, 29440, 460);
    AddPeer(game_->Id());
  }
  // The peer hosts the game the local session has joined.
  void JoinPeersGame() {
    // The peer comes first, since the game's owner is set to its id. No game exists yet, so it is
    // added with the null id and AddPeer skips the group; the peer enters the game in the last
    // step.
    AddPeer(vuNullId);
    // Held as the derived type just long enough to set the owner, which must happen before the
    // insert and the local join so that both see a game of the peer.
    auto* game = new OwnedGame(0, "Far");
    game->OwnedBy(peer_->Id());
    game_ = game;
    ASSERT_EQ(vuDatabase->SilentInsert(game_), 1);
    ASSERT_GE(VuLocalJoinGame(game_), 0);
    peer_->EnterGameQuietly(game_->Id());
  }
  void AddPeer(VU_ID game) {
    udp_ = TestChannel::Open(4096, kTestProtocol, kLocalMachine);
    reliable_ = TestChannel::Open(30000, kTestProtocol, kLocalMachine);
    // The peer starts out with the id of its game, but belonging to the game's session group is
    // separate: GameGroupAddSession below does that part. A test that takes the peer out has to
    // undo both.
    peer_ = InsertRemote(kPeer, game);
    peer_->SetCommsHandle(udp_, 488, 488);
    peer_->SetCommsStatus(VU_CONTEXT_ACTIVE);
    peer_->SetReliableCommsHandle(reliable_, 29440, 460);
    // Both channels are marked active by hand, as no connection is negotiated here.
    peer_->SetReliableCommsStatus(VU_CONTEXT_ACTIVE);
    if (game != vuNullId) GameGroupAddSession(game_, peer_);
  }

  // The game messages that left for the peer (and for the whole game), reliably, since the last
  // call.
  std::vector<SentGameMessage> SentToPeer() {
    // Messages wait in outbound buffers until flushed, so without this a test would read an empty
    // channel.
    gMainThread->FlushAll();
    // The flush stops at the first target with nothing to send; the game's own batch goes too.
    if (game_ != nullptr) game_->FlushOutboundMessageBuffer();
    std::vector<SentGameMessage> sent = GameMessagesOf(reliable_);
    if (gameReliable_ != nullptr) {
      // Messages to the whole game come after those to the peer, whatever order they were sent in.
      // Tests can therefore index the peer's own messages from 0 even when timing messages were
      // sent as well.
      for (SentGameMessage& message : GameMessagesOf(gameReliable_)) sent.push_back(std::move(message));
    }
    return sent;
  }
  static std::vector<SentGameMessage> GameMessagesOf(TestChannel* channel) {
    std::vector<SentGameMessage> sent;
    for (const TestChannel::Packet& packet : channel->sent) {
      // One packet can hold several messages, so each is read to its end; a packet does not stand
      // for one message.
      VuPacketReader reader(packet.bytes.data(), packet.bytes.size());
      VuPacketMessage message;
      while (reader.Next(&message)) {
        // Types below 22 do not count as game messages here and are skipped, so they cannot upset
        // the exact lists the tests compare.
        if (message.type < 22) continue;
        sent.push_back({message.type, Bytes(message.body, message.body + message.length)});
      }
    }
    // Emptying the list is what makes a call return just what was sent since the last one. Tests
    // also call SentToPeer and ignore the result, to discard what their setup sent.
    channel->sent.clear();
    return sent;
  }
  // Their types, but for the timing messages that answered requests go with (to the game).
  static std::vector<uint8_t> Types(const std::vector<SentGameMessage>& sent) {
    std::vector<uint8_t> types;
    for (const SentGameMessage& message : sent) {
      if (message.type != 31) types.push_back(message.type);
    }
    return types;
  }
  static int Timing(const std::vector<SentGameMessage>& sent) {
    int count = 0;
    for (const SentGameMessage& message : sent) count += message.type == 31 ? 1 : 0;
    return count;
  }

  // A message of the type from the peer, decoded from its body bytes.
  template <class Message>
  Message* FromPeer(const Bytes& body, VU_ID sender = VuSessionId(kPeer)) {
    // Goes through the same creation by type number that an arriving message would, addressed to
    // the local session.
    VuMessage* message = CreateGameMessage(Message::kType, sender, vuLocalSession);
    EXPECT_NE(message, nullptr);
    if (message == nullptr) return nullptr;
    // Read must consume exactly the body's length. Anything else gives null, and the tests for
    // malformed bodies expect that null.
    if (message->Read(body.data(), static_cast<int>(body.size())) != static_cast<int>(body.size())) {
      delete message;
      return nullptr;
    }
    // The reference keeps the message alive after Process, so a test can go on reading its fields
    // until ReleaseHeld.
    message->Ref();
    held_.push_back(message);
    return static_cast<Message*>(message);
  }
  // Encodes a sending form and decodes it as the peer's.
  template <class Message>
  Message* AsFromPeer(Message& sent, VU_ID sender = VuSessionId(kPeer)) {
    // The round trip also checks that Size and Encode agree: the buffer is cut to Size, and Encode
    // must report having filled all of it.
    Bytes body(static_cast<size_t>(sent.Size()));
    platform::ByteWriter out(body.data(), body.size());
    EXPECT_EQ(sent.Encode(out), static_cast<int>(body.size()));
    return FromPeer<Message>(body, sender);
  }
  // Gives back the references taken in FromPeer. Pointers it returned must not be used after this,
  // so tests call it as their last step.
  void ReleaseHeld() {
    for (VuMessage* message : held_) message->Unref();
    held_.clear();
  }

  // The request the peer sends for the bits.
  int PeerRequests(uint32_t bits, const Bytes& objectiveBits = {}, const Bytes& unitBits = {}) {
    RequestCampaignDataMsg request(vuLocalSession, nullptr, false);
    request.requester = VuSessionId(kPeer);
    request.dataNeeded = bits;
    // The message carries either both bit sets or neither, and the objective set decides. Passing
    // unit bits alone would send none; passing objective bits alone would leave the unit set as
    // the message initialised it.
    if (!objectiveBits.empty()) {
      request.hasBlockSets = true;
      std::copy(objectiveBits.begin(), objectiveBits.end(), request.objectiveBlocks);
      std::copy(unitBits.begin(), unitBits.end(), request.unitBlocks);
    }
    RequestCampaignDataMsg* received = AsFromPeer(request);
    // Process answers 1, 0 or -1 in these tests, so -100 tells a body that failed to decode from
    // one that was refused.
    return received != nullptr ? received->Process(false) : -100;
  }

  // The 1039 messages posted since the last call, as (bit, index).
  static std::vector<std::pair<uint32_t, int>> Progress() {
    std::vector<std::pair<uint32_t, int>> progress;
    // Posted gives what was posted since its last call, so window messages of other kinds are used
    // up here too. A test that wants those must read Posted itself.
    for (const auto& [message, bit, index] : Posted()) {
      if (message == GameFlow::kJoinProgress) progress.emplace_back(static_cast<uint32_t>(bit), static_cast<int>(index));
    }
    return progress;
  }

  // Owned elsewhere or null: peer_ is null until AddPeer, and gameReliable_ stays null when the
  // peer hosts, so TearDown and SentToPeer test them before use.
  VortanGameEntity* game_ = nullptr;
  RemoteSession* peer_ = nullptr;
  TestChannel* udp_ = nullptr;
  TestChannel* reliable_ = nullptr;
  TestChannel* gameReliable_ = nullptr;
  std::vector<VuMessage*> held_;
};

// --- bodies against hand-written bytes ---

TEST_F(JoinDataTest, ARequestCarriesItsBitsAndOptionallyBothBlockBitSets) {
  // 12 bytes of head, then 13 of body: 8 for the requester's id, 4 for the bits and 1 for the
  // length of the bit sets.
  Bytes plain(12 + 13);
  platform::ByteWriter out(plain.data(), plain.size());
  WriteHead(out, VU_ID{1, 2}, 2);
  out.U32(5);        // requester number
  out.U32(kPeer);    // requester creator
  out.U32(0x3EE00000);
  out.U8(0);
  const RequestCampaignDataMsg* request = FromPeer<RequestCampaignDataMsg>(plain);
  ASSERT_NE(request, nullptr);
  EXPECT_EQ(request->requester, (VU_ID{5, kPeer}));
  EXPECT_EQ(request->dataNeeded, 0x3EE00000u);
  EXPECT_FALSE(request->hasBlockSets);

  Bytes withSets = plain;
  // Offset 24 is the length byte, the last one of the plain body. 80 stands for two sets of 40
  // bytes.
  withSets[12 + 12] = 80;
  for (int i = 0; i < 80; ++i) withSets.push_back(static_cast<uint8_t>(i));
  const RequestCampaignDataMsg* resend = FromPeer<RequestCampaignDataMsg>(withSets);
  ASSERT_NE(resend, nullptr);
  EXPECT_TRUE(resend->hasBlockSets);
  // The 80 bytes count up from 0, so the objective set ends with 39 and the unit set begins with
  // 40; swapped or shifted sets would show.
  EXPECT_EQ(resend->objectiveBlocks[39], 39);
  EXPECT_EQ(resend->unitBlocks[0], 40);
  EXPECT_EQ(resend->Size(), static_cast<int>(withSets.size()));

  // Any other length of the bit sets is refused.
  Bytes odd = plain;
  odd[12 + 12] = 3;
  // The three bytes announced really are there, so the refusal comes from the length itself and
  // not from a body that is cut short.
  odd.insert(odd.end(), {1, 2, 3});
  EXPECT_EQ(FromPeer<RequestCampaignDataMsg>(odd), nullptr);
  ReleaseHeld();
}

TEST_F(JoinDataTest, ThePreloadAndABlockHaveTheirLayouts) {
  SendCampaignMsg preload(VU_ID{1, 2}, nullptr, false);
  preload.campaignTime = 0x01020304;
  preload.from = VU_ID{6, 0x0A000009};
  preload.data = {0xAA, 0xBB};
  Bytes body(static_cast<size_t>(preload.Size()));
  platform::ByteWriter out(body.data(), body.size());
  // The 20 bytes are 4 of time, 8 of id, 6 that hold the data length 2 followed by zeros, and the
  // 2 data bytes.
  ASSERT_EQ(preload.Encode(out), 12 + 20);
  const Bytes expected{0x04, 0x03, 0x02, 0x01, 6, 0, 0, 0, 0x09, 0, 0, 0x0A, 2, 0, 0, 0, 0, 0, 0xAA, 0xBB};
  EXPECT_EQ(Bytes(body.begin() + 12, body.end()), expected);

  SendObjDataMsg block(VU_ID{1, 2}, nullptr, false);
  block.from = VU_ID{6, 0x0A000009};
  block.set = 0x1234;
  // 70000 does not fit in 16 bits, so the test proves that the total is written in four bytes:
  // 0x00011170 goes out as 70 11 01 00.
  block.total = 70000;
  block.index = 2;
  block.blocks = 3;
  block.data = {7, 8, 9};
  // An empty block is 34 bytes: 12 of head and 22 of fixed fields. The data adds its own length to
  // that.
  EXPECT_EQ(SendObjDataMsg(VU_ID{1, 2}, nullptr, false).Size(), 34);
  Bytes blockBody(static_cast<size_t>(block.Size()));
  platform::ByteWriter blockOut(blockBody.data(), blockBody.size());
  ASSERT_EQ(block.Encode(blockOut), 34 + 3);
  // In order: the sender's id, the set, the length 3 in two bytes, the total in four, the index,
  // the block count, four zero bytes and then the data. The length therefore sits at offset 10
  // after the head.
  const Bytes blockExpected{6, 0, 0, 0, 0x09, 0, 0, 0x0A, 0x34, 0x12, 3, 0, 0x70, 0x11, 1, 0, 2, 3, 0, 0, 0, 0, 7, 8, 9};
  EXPECT_EQ(Bytes(blockBody.begin() + 12, blockBody.end()), blockExpected);
  // A size that claims more bytes than arrived is refused.
  blockBody[12 + 10] = 4;
  EXPECT_EQ(FromPeer<SendObjDataMsg>(blockBody), nullptr);
}

TEST_F(JoinDataTest, VictoryConditionsAreFortyFourBytesEachBehindTheMissionValue) {
  VictoryConditions conditions;
  conditions.missionValue = 0x11223344;
  for (uint32_t i = 0; i < 3; ++i) {
    VictoryConditionRecord record;
    record.team = i;
    record.type = 10 + i;
    record.value = static_cast<uint16_t>(0x100 + i);
    record.flags = 0xF0;
    record.target = VU_ID{40 + i, 0x0A000009};
    // Only the last value is set, and differently in each record, so a reader that takes too few
    // values would lose it.
    record.values[3] = i + 1;
    record.status = 2;
    conditions.records.push_back(record);
  }
  const Bytes body = SendVCMsg::EncodeConditions(conditions);
  // The size allows 44 bytes for each record, but the records are packed at 42. The two spare
  // bytes of each collect at the end, 3 x 2 = 6, and a reader must step by 42.
  ASSERT_EQ(body.size(), 136u);  // 4 + 3 x 42 + 6 zero bytes
  const Bytes firstRecord{0, 0, 0, 0, 10, 0, 0, 0, 0x00, 0x01, 0xF0, 0, 0, 0, 40, 0, 0, 0, 0x09, 0, 0, 0x0A,
                          0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0};
  // Skips the 4 bytes of the mission value; the first record then ends at 4 + 42 = 46.
  EXPECT_EQ(Bytes(body.begin() + 4, body.begin() + 46), firstRecord);
  EXPECT_EQ(Bytes(body.end() - 6, body.end()), Bytes(6, 0));
  VictoryConditions back;
  ASSERT_TRUE(SendVCMsg::DecodeConditions(body, &back));
  EXPECT_EQ(back.missionValue, conditions.missionValue);
  EXPECT_EQ(back.records, conditions.records);
  // Two bytes cannot even hold the mission value, so decoding reports failure.
  EXPECT_FALSE(SendVCMsg::DecodeConditions(Bytes{1, 2}, &back));
}

TEST_F(JoinDataTest, ControllerVoicesAreTwelveByteRecords) {
  const std::vector<ControllerVoice> voices{{VU_ID{3, 0x0A000009}, 0x0102}, {VU_ID{2, 1}, 7}};
  const Bytes bytes = SendVoicesMsg::EncodeVoices(voices);
  // Number, creator and voice take four bytes each, low byte first; the voice 0x0102 goes out as
  // 02 01 00 00.
  EXPECT_EQ(bytes, (Bytes{3, 0, 0, 0, 0x09, 0, 0, 0x0A, 0x02, 0x01, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 7, 0, 0, 0}));
  EXPECT_EQ(SendVoicesMsg::DecodeVoices(bytes), voices);
  Bytes ragged = bytes;
  ragged.push_back(9);  // a partial record is left out
  EXPECT_EQ(SendVoicesMsg::DecodeVoices(ragged), voices);
}

// --- the host ---

TEST_F(JoinDataTest, TheHostAnswersThePreloadAndThenTheRestInTheOrderOfTheBits) {
  HostWithPeer();
  Campaign().scenario = {1, 2, 3};
  Campaign().persistent = Ramp(40);
  // One byte more than a full objective block of 29395, the smallest payload that needs a second
  // block.
  Campaign().objectives = Ramp(29396);
  Campaign().units = Ramp(100);
  Campaign().priorities = {5};
  Campaign().conditions.missionValue = 9;
  SentToPeer();

  EXPECT_EQ(PeerRequests(JoinData::preload), 1);
  // Process has only queued the request. The answers are built here, which is why a test calls
  // this before it looks at the channels.
  SendRequestedData();
  std::vector<SentGameMessage> sent = SentToPeer();
  ASSERT_EQ(Types(sent), (std::vector<uint8_t>{SendCampaignMsg::kType}));
  EXPECT_EQ(Timing(sent), 1);
  const SendCampaignMsg* preload = FromPeer<SendCampaignMsg>(sent[0].body);
  ASSERT_NE(preload, nullptr);
  EXPECT_EQ(preload->campaignTime, 123456u);
  EXPECT_EQ(preload->from, vuLocalSession);
  EXPECT_EQ(preload->data, Campaign().scenario);

  // Asked for right after the preload without a wait: the limit on repeated answers holds for each
  // part separately, and none of these parts has been sent yet.
  EXPECT_EQ(PeerRequests(JoinData::restOfCampaignJoin), 1);
  SendRequestedData();
  sent = SentToPeer();
  // Persistent objects, two objective blocks (29395 + 1 bytes), one unit block, VC, priorities,
  // voices; weather and teams send themselves.
  EXPECT_EQ(Types(sent), (std::vector<uint8_t>{58, 59, 59, 60, 82, 66, 93}));
  EXPECT_EQ(Campaign().weatherSent, 1);
  EXPECT_EQ(Campaign().teamsSent, 1);
  EXPECT_EQ(Campaign().deaggregations, 1);
  // Index 2 is the second objective block, after the persistent objects and the first block. The
  // timing messages do not shift it, since they come at the end of the list.
  const SendObjDataMsg* second = FromPeer<SendObjDataMsg>(sent[2].body);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->index, 1);
  EXPECT_EQ(second->blocks, 2);
  EXPECT_EQ(second->total, 29396u);
  EXPECT_EQ(second->data, Bytes{static_cast<uint8_t>(29395 % 256)});
  // The set number is chosen by the host, so the test does not fix its value and checks only that
  // it is not zero.
  EXPECT_NE(second->set, 0);
  ReleaseHeld();
}

TEST_F(JoinDataTest, AFullGameOrAMatchInPlayGetsOnlyTheRefusal) {
  HostWithPeer();
  // The local session and the peer are both in the game already, so a limit of one makes it full.
  game_->SetMaxSessions(1);
  SentToPeer();
  PeerRequests(JoinData::restOfQuickJoin);
  SendRequestedData();
  std::vector<SentGameMessage> sent = SentToPeer();
  ASSERT_EQ(Types(sent), (std::vector<uint8_t>{61}));
  // A refusal is the request message itself travelling the other way, with the host as requester
  // and a refusal bit in place of the wanted parts.
  const RequestCampaignDataMsg* refusal = FromPeer<RequestCampaignDataMsg>(sent[0].body);
  EXPECT_EQ(refusal->dataNeeded, JoinData::gameFull);
  EXPECT_EQ(refusal->requester, vuLocalSession);
  EXPECT_EQ(Campaign().weatherSent, 0);

  // With room again, the full-game refusal no longer applies, and what comes back can only be due
  // to the match in play.
  game_->SetMaxSessions(6);
  game_->SetGameType(GameType::dogfight);
  Campaign().matchPlay = true;
  PeerRequests(JoinData::restOfQuickJoin);
  SendRequestedData();
  sent = SentToPeer();
  ASSERT_EQ(Types(sent), (std::vector<uint8_t>{61}));
  EXPECT_EQ(FromPeer<RequestCampaignDataMsg>(sent[0].body)->dataNeeded, JoinData::matchPlay);
  // The preload alone is never refused.
  PeerRequests(JoinData::preload);
  SendRequestedData();
  EXPECT_EQ(Types(SentToPeer()), (std::vector<uint8_t>{30}));
  ReleaseHeld();
}

TEST_F(JoinDataTest, ARefusalPostsItsWindowMessageAndIsNotQueued) {
  HostWithPeer();
  // Discards what the setup posted, so that the list below holds the two refusals alone.
  Posted();
  EXPECT_EQ(PeerRequests(JoinData::gameFull), -1);
  EXPECT_EQ(PeerRequests(JoinData::matchPlay), -1);
  std::vector<uint32_t> messages;
  for (const auto& [message, w, l] : Posted()) messages.push_back(message);
  EXPECT_EQ(messages, (std::vector<uint32_t>{GameFlow::kGameFull, GameFlow::kMatchPlay}));
  SentToPeer();
  SendRequestedData();
  EXPECT_TRUE(SentToPeer().empty());
  // Nor is anything queued while the campaign does not run.
  Campaign().running = false;
  EXPECT_EQ(PeerRequests(JoinData::preload), -1);
  ReleaseHeld();
}

TEST_F(JoinDataTest, OnlyASessionInTheGameIsAnsweredAndEachPartAtMostFourTimesASecond) {
  HostWithPeer();
  Campaign().scenario = {1};
  SentToPeer();
  // A session of the database that is not in the game.
  peer_->EnterGameQuietly(vuNullId);
  GameGroupRemoveSession(game_, peer_);
  const LogCapture log;
  // The lines counted below need this log setting; it is turned off again at the end so that later
  // tests run without it.
  TheLogFile.Configure("mp all");
  PeerRequests(JoinData::preload);
  SendRequestedData();
  EXPECT_TRUE(SentToPeer().empty());
  EXPECT_EQ(log.Count("which is not in the game"), 1) << log.Text();

  peer_->EnterGameQuietly(game_->Id());
  GameGroupAddSession(game_, peer_);
  // All five arrive within one interval: the first is answered and the other four are logged as
  // too soon. The request dropped above, while the peer was outside the game, does not count
  // towards the interval.
  for (int i = 0; i < 5; ++i) PeerRequests(JoinData::preload);
  SendRequestedData();
  EXPECT_EQ(Types(SentToPeer()), (std::vector<uint8_t>{30}));
  EXPECT_EQ(log.Count("came too soon"), 4) << log.Text();
  TheLogFile.Configure("mp none");
  ReleaseHeld();
}

TEST_F(JoinDataTest, BlocksAskedForAgainComeFromTheSameSetAndOnlyThoseMissing) {
  HostWithPeer();
  // Three full blocks to the byte, which must not produce an empty fourth one.
  Campaign().objectives = Ramp(3 * 29395);
  SentToPeer();
  PeerRequests(JoinData::objectives);
  SendRequestedData();
  std::vector<SentGameMessage> first = SentToPeer();
  ASSERT_EQ(Types(first), (std::vector<uint8_t>{59, 59, 59}));
  const uint16_t set = FromPeer<SendObjDataMsg>(first[0].body)->set;

  // A second request for the same part inside the interval would be dropped as too soon, so the
  // test waits it out with a little to spare.
  platform::Sleep(kMinAnswerInterval + 20);
  Bytes received(40, 0);
  // A set bit means the block has arrived, with block 0 in the lowest bit: 0x05 is 1 + 4. Of the
  // three blocks only number 1 is missing.
  received[0] = 0x05;  // blocks 0 and 2 arrived
  // The empty unit set is passed because the two sets travel together. It causes no unit blocks to
  // be sent, as the units bit is not requested.
  PeerRequests(JoinData::objectives, received, Bytes(40, 0));
  SendRequestedData();
  const std::vector<SentGameMessage> again = SentToPeer();
  ASSERT_EQ(Types(again), (std::vector<uint8_t>{59}));
  const SendObjDataMsg* resent = FromPeer<SendObjDataMsg>(again[0].body);
  // The number must be unchanged, since the receiver uses it to put the block together with those
  // it already holds.
  EXPECT_EQ(resent->set, set);
  EXPECT_EQ(resent->index, 1);
  ReleaseHeld();
}

// A block's message carries the block count in one byte: a part that needs more than 255 blocks
// is not sent, and the host's log says which part and for whom.
TEST_F(JoinDataTest, APartOfMoreThan255BlocksIsNotSentAndTheLogNamesIt) {
  HostWithPeer();
  const size_t block = static_cast<size_t>(joinblocks::UnitBlockSize());
  // 255 full blocks and one byte more, so 256 blocks, the first count that no longer fits in a
  // byte.
  Campaign().units = Ramp(255 * block + 1);
  SentToPeer();
  LogCapture log("mp");
  PeerRequests(JoinData::units);
  SendRequestedData();
  // Types leaves out timing messages, so this says only that no part of the data was sent.
  EXPECT_TRUE(Types(SentToPeer()).empty());
  const std::string line = "The unit data for 0x0a000002 (" + std::to_string(255 * block + 1) +
                           " bytes) needs more than 255 blocks of " + std::to_string(block) + ": not sent";
  EXPECT_EQ(log.Count(line), 1) << log.Text();
  ReleaseHeld();
}

// --- the joining machine ---

class JoiningTest : public JoinDataTest {
 protected:
  void SetUp() override {
    JoinDataTest::SetUp();
    JoinPeersGame();
    // Must follow the base SetUp, which resets the fake campaign. Every part is marked as needed
    // and the preload as received, the state in which blocks are accepted.
    Campaign().flags = JoinData::all | kPreloadReceivedFlag;
    Posted();
  }
  // Block i of the part as the peer's host cuts it.
  template <class Message>
  int Block(const Bytes& part, int index, int blockSize, uint16_t set = 9) {
    // Small block sizes keep the parts readable. With 250 bytes in blocks of 100 there are three
    // blocks, and index 2 starts at offset 200 with 50 bytes.
    Message block(peer_->Id(), nullptr, false);
    block.from = peer_->Id();
    block.set = set;
    block.total = static_cast<uint32_t>(part.size());
    block.index = static_cast<uint8_t>(index);
    block.blocks = static_cast<uint8_t>(joinblocks::BlockCount(block.total, blockSize));
    const uint32_t offset = joinblocks::BlockOffset(index, blockSize);
    block.data.assign(part.begin() + offset, part.begin() + offset + joinblocks::BlockLength(block.total, index, blockSize));
    Message* received = AsFromPeer(block);
    return received != nullptr ? received->Process(false) : -100;
  }
};

TEST_F(JoiningTest, ObjectiveBlocksOutOfOrderMakeOnePartWithAWindowMessageEach) {
  const Bytes part = Ramp(250);
  // The short last block comes first. The message has no field for the block size, so the receiver
  // must place these 50 bytes before it has seen a full block.
  EXPECT_EQ(Block<SendObjDataMsg>(part, 2, 100), 1);
  EXPECT_EQ(Block<SendObjDataMsg>(part, 0, 100), 1);
  EXPECT_EQ(Block<SendObjDataMsg>(part, 0, 100), -1);  // a duplicate changes nothing
  EXPECT_TRUE(Campaign().decodedObjectives.empty());
  EXPECT_EQ(Block<SendObjDataMsg>(part, 1, 100), 1);
  ASSERT_EQ(Campaign().decodedObjectives.size(), 1u);
  EXPECT_EQ(Campaign().decodedObjectives[0], part);
  EXPECT_EQ(Campaign().flags & JoinData::objectives, 0u);
  // One message for each accepted block, in order of arrival. The duplicate of block 0 posts none.
  EXPECT_EQ(Progress(), (std::vector<std::pair<uint32_t, int>>{
                            {JoinData::objectives, 2}, {JoinData::objectives, 0}, {JoinData::objectives, 1}}));
  // Once it is there, more blocks of it are re-received and ignored.
  EXPECT_EQ(Block<SendObjDataMsg>(part, 1, 100, 10), 0);
  EXPECT_EQ(Campaign().decodedObjectives.size(), 1u);
  ReleaseHeld();
}

TEST_F(JoiningTest, UnitBlocksDoTheirWorkAsTheyAreDecoded) {
  const Bytes part = Ramp(250);
  // Decoding the message has already stored the block and posted its progress, so Process returns
  // 0. For objective blocks the same work happens in Process, which returns 1.
  EXPECT_EQ(Block<SendUnitDataMsg>(part, 1, 100), 0);  // nothing left for processing
  EXPECT_EQ(Block<SendUnitDataMsg>(part, 2, 100), 0);
  EXPECT_EQ(Block<SendUnitDataMsg>(part, 0, 100), 0);
  ASSERT_EQ(Campaign().decodedUnits.size(), 1u);
  EXPECT_EQ(Campaign().decodedUnits[0], part);
  EXPECT_EQ(Campaign().unitsSender, peer_->Id());  // the units become the sender's
  EXPECT_EQ(Progress(), (std::vector<std::pair<uint32_t, int>>{
                            {JoinData::units, 1}, {JoinData::units, 2}, {JoinData::units, 0}}));
  ReleaseHeld();
}

TEST_F(JoiningTest, PartsBeforeThePreloadOrFromUnknownSessionsAreDropped) {
  Campaign().flags = JoinData::all;  // the preload has not arrived
  const Bytes part = Ramp(50);
  EXPECT_EQ(Block<SendObjDataMsg>(part, 0, 100), -1);
  SendPersistantListMsg list(peer_->Id(), nullptr, false);
  list.data = {1, 2};
  EXPECT_EQ(AsFromPeer(list)->Process(false), -1);
  EXPECT_TRUE(Campaign().decodedPersistent.empty());

  // With the preload flag back on, the unknown session is the one reason left for the refusal
  // below.
  Campaign().flags |= kPreloadReceivedFlag;
  SendObjDataMsg stranger(peer_->Id(), nullptr, false);
  // The message still arrives from the peer, so the refusal rests on the id in the body, not on
  // the message's sender.
  stranger.from = VU_ID{1, 0x0A0000EE};
  stranger.set = 1;
  stranger.total = 1;
  stranger.blocks = 1;
  stranger.data = {1};
  EXPECT_EQ(AsFromPeer(stranger)->Process(false), -1);
  EXPECT_TRUE(Progress().empty());
  ReleaseHeld();
}

TEST_F(JoiningTest, ThePreloadIsTakenOnlyWhileItIsNeeded) {
  SendCampaignMsg preload(peer_->Id(), nullptr, false);
  preload.campaignTime = 77;
  preload.from = peer_->Id();
  preload.data = {4, 5};
  // Only the preload is needed and nothing has been received, the state at the start of a join.
  Campaign().flags = JoinData::preload;
  EXPECT_EQ(AsFromPeer(preload)->Process(false), 1);
  // One step clears the preload bit and sets the received flag, which later parts depend on.
  EXPECT_EQ(Campaign().flags, kPreloadReceivedFlag);
  EXPECT_EQ(Campaign().decodedScenario, std::vector<Bytes>{preload.data});
  EXPECT_EQ(Progress(), (std::vector<std::pair<uint32_t, int>>{{JoinData::preload, 0}}));
  // Again, when it is not needed: nothing changes.
  EXPECT_EQ(AsFromPeer(preload)->Process(false), 0);
  EXPECT_EQ(Campaign().decodedScenario.size(), 1u);
  EXPECT_TRUE(Progress().empty());
  ReleaseHeld();
}

TEST_F(JoiningTest, TheSinglePartsClearTheirBitsAndPostTheirProgress) {
  SendPersistantListMsg list(peer_->Id(), nullptr, false);
  list.data = {1, 2, 3};
  EXPECT_EQ(AsFromPeer(list)->Process(false), 1);

  SendVCMsg vc(peer_->Id(), nullptr, false);
  VictoryConditions conditions;
  conditions.missionValue = 3;
  conditions.records.resize(2);
  conditions.records[1].status = 4;
  vc.data = SendVCMsg::EncodeConditions(conditions);
  EXPECT_EQ(AsFromPeer(vc)->Process(false), 1);
  ASSERT_EQ(Campaign().replaced.size(), 1u);
  EXPECT_EQ(Campaign().replaced[0].records, conditions.records);

  SendVoicesMsg voices(peer_->Id(), nullptr, false);
  // The voice 0x0203 travels whole, and its low byte 3 is what reaches the campaign.
  voices.data = SendVoicesMsg::EncodeVoices({{VU_ID{5, 6}, 0x0203}});
  EXPECT_EQ(AsFromPeer(voices)->Process(false), 1);
  EXPECT_EQ(Campaign().voicesSet, (std::vector<std::pair<VU_ID, uint8_t>>{{VU_ID{5, 6}, 3}}));

  CampDataMsg priorities(peer_->Id(), nullptr, false);
  priorities.kind = CampDataMsg::priorities;
  priorities.data = {1};
  EXPECT_EQ(AsFromPeer(priorities)->Process(false), 1);
  const uint32_t arrived = JoinData::persistent | JoinData::victoryConditions | JoinData::voices | JoinData::priorities;
  // Just the bits of the four parts that came are cleared. The others stay set, so the join is
  // still waiting for them, and the preload flag is untouched.
  EXPECT_EQ(Campaign().flags, (JoinData::all & ~arrived) | kPreloadReceivedFlag);
  EXPECT_EQ(Campaign().checks, 2);  // after the persistent objects and the priorities
  EXPECT_EQ(Progress(), (std::vector<std::pair<uint32_t, int>>{{JoinData::persistent, 0},
                                                               {JoinData::victoryConditions, 0},
                                                               {JoinData::voices, 0},
                                                               {JoinData::priorities, 0}}));
  // A unit order must be exactly its 12 bytes.
  CampDataMsg order(peer_->Id(), nullptr, false);
  order.kind = CampDataMsg::unitOrder;
  order.data = Bytes(11, 0);
  EXPECT_EQ(AsFromPeer(order)->Process(false), -1);
  EXPECT_TRUE(Campaign().orders.empty());
  // The unit is the message's entity; the data names the target (number first, as every id in a
  // message body) and its cell.
  CampDataMsg unitOrder(VU_ID{0x51, 0x0A000002}, nullptr, false);
  unitOrder.kind = CampDataMsg::unitOrder;
  // Eight bytes of target id, then x as 14 00 = 20 and y as FE FF = -2, each a signed 16-bit
  // number with its low byte first.
  unitOrder.data = {0x61, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x0A, 0x14, 0x00, 0xFE, 0xFF};
  EXPECT_EQ(AsFromPeer(unitOrder)->Process(false), 1);
  ASSERT_EQ(Campaign().orders.size(), 1u);
  EXPECT_EQ(Campaign().orders[0].unit, (VU_ID{0x51, 0x0A000002}));
  EXPECT_EQ(Campaign().orders[0].target, (VU_ID{0x61, 0x0A000002}));
  EXPECT_EQ(Campaign().orders[0].x, 20);
  EXPECT_EQ(Campaign().orders[0].y, -2);
  ReleaseHeld();
}

// A unit order reaches the campaign only from a session of the game and with exactly its 12
// bytes; anything else is refused with a line naming the sender.
TEST_F(JoiningTest, AUnitOrderIsTakenOnlyFromASessionOfTheGameWithItsTwelveBytes) {
  constexpr uint32_t kStranger = 0x0A000009;
  const struct {
    // The sender is varied in one case and the size in two others, so each refusal has a single
    // cause.
    uint32_t sender;
    size_t size;
    const char* refusal;  // null: taken
  } kCases[] = {
      {kPeer, 12, nullptr},
      {kPeer, 11, "a unit order's body is exactly 12 bytes"},
      {kPeer, 13, "a unit order's body is exactly 12 bytes"},
      {kStranger, 12, "a unit order comes only from a session of this game"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.size);
    // The cases share one campaign, so an order taken in the first must not be counted in the
    // next.
    Campaign().orders.clear();
    CampDataMsg order(VU_ID{0x51, kPeer}, nullptr, false);
    order.kind = CampDataMsg::unitOrder;
    order.data = Bytes(c.size, 0);
    // A new capture for each case, so the count of one refusal line does not include lines from an
    // earlier case.
    LogCapture log("mp");
    // The sender here is the one given to the message on arrival; the entity in the head stays the
    // peer's unit even when a stranger sends it.
    const int answer = AsFromPeer(order, VuSessionId(c.sender))->Process(false);
    if (c.refusal == nullptr) {
      EXPECT_EQ(answer, 1);
      ASSERT_EQ(Campaign().orders.size(), 1u);
      EXPECT_EQ(Campaign().orders[0].sender, VuSessionId(kPeer));
      continue;
    }
    EXPECT_EQ(answer, -1);
    EXPECT_TRUE(Campaign().orders.empty());
    char from[48];
    std::snprintf(from, sizeof from, "from %08x:%08x refused: ", VuSessionId(c.sender).num, c.sender);
    EXPECT_EQ(log.Count(std::string("CampDataMsg ") + from + c.refusal), 1) << log.Text();
  }
  ReleaseHeld();
}

TEST_F(JoiningTest, ASetLeftWaitingAsksTheHostAgainForWhatIsMissing) {
  // 437 bytes in blocks of 100 make five blocks; with 0 and 3 delivered, blocks 1, 2 and 4 are
  // missing.
  const Bytes part = Ramp(437);
  Block<SendUnitDataMsg>(part, 0, 100);
  Block<SendUnitDataMsg>(part, 3, 100);
  SentToPeer();
  // The time is passed in, so the test can move ahead by adding to it and need not sleep. It is
  // read after the blocks arrived, so the wait has already begun.
  const uint32_t now = platform::GetTickCount();
  EXPECT_EQ(AskForMissingBlocks(now), 0u);  // not yet
  // Returns the bits of the parts asked for again, and 0 when nothing was due.
  EXPECT_EQ(AskForMissingBlocks(now + kAskAgainInterval + 10), JoinData::units);
  const std::vector<SentGameMessage> sent = SentToPeer();
  ASSERT_EQ(Types(sent), std::vector<uint8_t>{61});
  const RequestCampaignDataMsg* request = FromPeer<RequestCampaignDataMsg>(sent[0].body);
  EXPECT_EQ(request->dataNeeded, JoinData::units);
  EXPECT_TRUE(request->hasBlockSets);
  // Bits of blocks that arrived, not of those missing: 0x09 is 1 + 8. The host works out what to
  // send from the gaps.
  EXPECT_EQ(request->unitBlocks[0], 0x09);  // blocks 0 and 3
  EXPECT_EQ(request->requester, vuLocalSession);
  // Asked once per interval.
  EXPECT_EQ(AskForMissingBlocks(now + kAskAgainInterval + 20), 0u);
  ReleaseHeld();
}

}  // namespace

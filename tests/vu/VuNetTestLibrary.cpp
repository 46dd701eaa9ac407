/*
 * Sets up a connected main thread over a test channel, answers the library's hooks from one shared
 * table, and converts between messages and packet bytes. SetUp must finish before EnterGame, which
 * adds the game and the remote session. Both end by flushing and then emptying the channel's
 * record, so SentPieces and SentPositionUpdates show only what the test itself caused.
 */
#include "VuNetTestLibrary.h"

#include "vu/base/VuxHooks.h"
#include "vu/core/VuEvents.h"
#include "vu/core/VuMessageWire.h"

TestGameState& TestGameState::Get() {
  static TestGameState state;
  return state;
}

namespace {

// Looks up with find rather than operator[], so asking about an unknown session adds no entry to
// the table.
template <typename Map>
int Lookup(const Map& map, const VuSessionEntity* session, int fallback) {
  const auto found = map.find(session);
  return found != map.end() ? found->second : fallback;
}

VuxNetHooks TestHooks() {
  VuxNetHooks hooks;
  hooks.connectionState = [] { return TestGameState::Get().connection; };
  hooks.tickConnection = [](VU_TIME) { ++TestGameState::Get().ticks; };
  hooks.isHost = [] { return TestGameState::Get().host; };
  hooks.isLanGame = [] { return TestGameState::Get().lan; };
  hooks.commsModeFlag = [] { return TestGameState::Get().modeFlag; };
  hooks.flyState = [](VuSessionEntity* s) { return Lookup(TestGameState::Get().flyState, s, 0); };
  hooks.isRecording = [](VuSessionEntity* s) { return TestGameState::Get().recording.count(s) != 0; };
  hooks.positionUpdateState = [](VuSessionEntity* s) { return Lookup(TestGameState::Get().positionUpdateState, s, 0); };
  hooks.setPositionUpdateState = [](VuSessionEntity* s, int state) { TestGameState::Get().positionUpdateState[s] = state; };
  hooks.setLocalBandwidth = [](int32_t, int32_t) {};
  // Keeps only the owner's id and drops the number passed with it; repeated requests stay in the
  // list, in call order.
  hooks.sendAdjustPUCap = [](VuSessionEntity* owner, int) { TestGameState::Get().adjustRequests.push_back(owner->Id()); };
  hooks.buildServerAnnouncement = [](VU_BYTE*, size_t) -> size_t { return 0; };
  // Stops storing at the capacity: with three weapons and room for two, it fills out[0] and out[1]
  // and returns 2.
  hooks.remoteWeapons = [](VuEntity** out, int capacity) {
    int n = 0;
    for (VuEntity* weapon : TestGameState::Get().weapons) {
      if (n < capacity) out[n++] = weapon;
    }
    return n;
  };
  return hooks;
}

VuMessage* TestGameMessage(uint8_t, VU_ID, VU_ID) { return nullptr; }

}  // namespace

// A packet that fails Check gives an empty list, the same result as a packet without messages.
std::vector<SentPiece> SplitPacket(const std::vector<uint8_t>& packet) {
  std::vector<SentPiece> pieces;
  VuPacketReader reader(packet.data(), packet.size());
  if (!reader.Check(nullptr, nullptr)) return pieces;
  VuPacketMessage message;
  while (reader.Next(&message)) {
    pieces.push_back({reader.Destination(), message.type,
                      std::vector<uint8_t>(message.body, message.body + message.length)});
  }
  return pieces;
}

std::vector<uint8_t> BuildPacket(VU_ID destination, const std::vector<VuMessage*>& messages) {
  // The destination id fills the front of the packet before any message is appended behind it.
  std::vector<uint8_t> packet(kVuDestinationIdSize);
  VuWriteDestinationId(packet.data(), packet.size(), destination);
  for (VuMessage* message : messages) {
    message->Ref();
    // The buffer has three bytes to spare beyond Size(), but only the length that encoding reports
    // is appended.
    std::vector<uint8_t> wire(static_cast<size_t>(message->Size()) + 3);
    const int length = VuEncodeMessage(message, wire.data(), wire.size());
    packet.insert(packet.end(), wire.begin(), wire.begin() + length);
    message->Unref();
  }
  return packet;
}

void VuNetTest::SetUp() {
  // The table outlives each test, so it is reset before any hook can read it.
  TestGameState::Get() = TestGameState{};
  VuxSetClassEntryHook(TestClassEntry);
  VuxSetCreateEntityHook(TestCreateEntity);
  VuxGameHooks game;
  game.createGameMessage = TestGameMessage;
  SetVuxGameHooks(game);
  const VuxNetHooks hooks = TestHooks();
  SetVuxNetHooks(hooks);
  vuxRealTime = 100000;
  vuxGameTime = 100000;
  main_ = new VuMainThread(1031);
  ASSERT_EQ(gMainThread, main_);
  vuxDriverSettings = new VuDriverSettings(200, 200, 200, 0.1f, 0.1f, 0.1f, 1.0f, 0.1f, 2000);
  channel_ = TestChannel::Open(1024, CAPI_RUDP, kLocalAddress);
  ASSERT_GE(main_->InitializeComms(channel_, 0, 0, nullptr, 0, 0, 100), 0);
  ASSERT_EQ(vuLocalSession, VuSessionId(kLocalAddress));
  // Flushing comes first, so that messages still waiting from startup reach the record and are
  // cleared with it.
  main_->FlushAll();
  channel_->sent.clear();
}

void VuNetTest::TearDown() {
  // Comms shut down while the settings, the main thread and the channel still exist; the channel
  // is closed only after the main thread using it is gone.
  if (gMainThread != nullptr) main_->ShutdownComms();
  delete vuxDriverSettings;
  vuxDriverSettings = nullptr;
  delete main_;
  ComAPIClose(channel_);
  SetVuxNetHooks({});
  SetVuxGameHooks({});
  VuxSetCreateEntityHook(nullptr);
  VuxSetClassEntryHook(nullptr);
}

void VuNetTest::EnterGame(bool host) {
  remote_ = new TestSession(kRemoteAddress, 0xFFFFFFFF, "remote");
  ASSERT_EQ(vuDatabase->SilentInsert(remote_), 1);
  game_ = new VuGameEntity(0, "game");
  // The owner is set before the insert, so a remote game is never in the database under another
  // owner.
  if (!host) {
    VU_ID owner = remote_->Id();
    game_->SetOwnerId(owner);
  }
  ASSERT_EQ(vuDatabase->Insert(game_), 1);
  VuLocalJoinGame(game_);
  remote_->EnterGameQuietly(game_);
  ASSERT_EQ(game_->AddSession(remote_), 1);
  // Until here the isHost hook answers false, unless the test changed it, even when the game is
  // hosted here.
  TestGameState::Get().host = host;
  main_->FlushAll();
  channel_->sent.clear();
}

std::vector<SentPiece> VuNetTest::SentPieces() {
  std::vector<SentPiece> pieces;
  // The record is read but not cleared, so a second call returns the same pieces again, plus any
  // sent since.
  for (const TestChannel::Packet& packet : channel_->sent) {
    for (SentPiece& piece : SplitPacket(packet.bytes)) pieces.push_back(std::move(piece));
  }
  return pieces;
}

std::vector<VU_ID> VuNetTest::SentPositionUpdates() {
  std::vector<VU_ID> ids;
  for (const SentPiece& piece : SentPieces()) {
    if (piece.type != VU_POSITION_UPDATE_EVENT && piece.type != VU_DOUBLE_POSITION_UPDATE_EVENT) continue;
    platform::ByteReader in(piece.body.data(), piece.body.size());
    ids.push_back(ReadRecordId(in));
  }
  return ids;
}

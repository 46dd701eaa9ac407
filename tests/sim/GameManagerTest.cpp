// The game manager: the fly states of a game's sessions, what players fly, holding and releasing a
// player's vehicle, the player status message with its retry, the refusal of sim objects sent by
// other machines, and the nearest friend of a list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogCapture.h"
#include "SimCoreFixture.h"
#include "app/ConfigVars.h"
#include "campaign/entities/CampBase.h"
#include "platform/ByteCursor.h"
#include "sim/core/SimLoop.h"
#include "sim/core/objects/GameManager.h"
#include "vortlib/EntityLibraryGlue.h"
#include "vortlib/GameMessageFactory.h"
#include "vortlib/entities/VortanGameEntity.h"
#include "vortlib/messages/game/MenuMessages.h"
#include "vortlib/messages/game/MessageHooks.h"
#include "vu/VuMainThread.h"
#include "vu/base/VuByteCursor.h"
#include "vu/core/VuLinkedList.h"
#include "vu/core/VuMessageQueue.h"
#include "vu/core/VuMessageWire.h"

namespace simtest {
namespace {

// Comparing the masked flags with the whole mask demands all three bits; a test for non-zero would
// pass with just one of them set.
constexpr uint8_t kHoldFlags = LocalFlag::held | LocalFlag::releaseHold | LocalFlag::invulnerable;

// One game joined by a local and a remote session, which is the least that can tell "all players"
// from "other players". The hooks and the `SimDriver` player are global, so they are reset around
// each test.
class GameManagerTest : public SimCoreTest {
 protected:
  void SetUp() override {
    SimCoreTest::SetUp();
    // Saved before they are replaced by empty hooks, so that `TearDown` can put back what was
    // installed before the test.
    saved_ = CurrentGameManagerHooks();
    SetGameManagerHooks({});
    game_ = new VortanGameEntity(7, "Dawn");
    // The game has to be in the database before the sessions join it. If the insert fails, the
    // assertion leaves `SetUp` early and `remote_` stays null.
    ASSERT_EQ(vuDatabase->SilentInsert(game_), 1);
    local_->JoinGame(game_);
    remote_ = InsertRemote(kRemote, game_->Id());
    remote_->JoinGame(game_);
  }
  void TearDown() override {
    SetGameManagerHooks(saved_);
    // Cleared before the base class tears down, so `SimDriver` is not left pointing at a vehicle
    // of the finished test.
    SimDriver.SetPlayerEntity(nullptr);
    SimCoreTest::TearDown();
  }

  GameManagerHooks saved_;
  VortanGameEntity* game_ = nullptr;
  gamelayer::RemoteSession* remote_ = nullptr;
};

TEST_F(GameManagerTest, FlyStatesOfTheGame) {
  struct Case {
    int local, remote;
    bool ready, none, noOthers;
  };
  // Ready needs both sessions in state 2 or 3: the pair 2,3 passes, while 2,4 and 0,2 do not. A
  // session counts as in the sim with any state but 0, so 3,1 has another player there.
  // `NoOtherPlayersInSim` leaves the local state out, hence true for 3,0.
  const Case cases[] = {
      {0, 0, false, true, true},  {2, 3, true, false, false}, {3, 3, true, false, false},
      {3, 0, false, false, true}, {3, 1, false, false, false}, {2, 4, false, false, false},
      {0, 2, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.local) + "," + std::to_string(c.remote));
    local_->SetFlyState(static_cast<uint8_t>(c.local));
    remote_->SetFlyState(static_cast<uint8_t>(c.remote));
    EXPECT_EQ(GameManager.AllPlayersReady(game_), c.ready);
    EXPECT_EQ(GameManager.NoPlayersInSim(game_), c.none);
    EXPECT_EQ(GameManager.NoOtherPlayersInSim(game_), c.noOthers);
  }
  local_->SetFlyState(0);
}

TEST_F(GameManagerTest, CheckPlayerEntityFollowsTheSessionsLinks) {
  TestMover* flown = NewMover(TypeOf(fighter));
  TestMover* other = NewMover(TypeOf(fighter));
  other->SetEntityFlag(LocalFlag::flownByPlayer);  // stale
  remote_->SetPlayerEntity(flown);
  // The check also writes: it brings the vehicle's flag into line with the session links, setting
  // it here and removing the stale one from `other` below.
  EXPECT_TRUE(GameManager.CheckPlayerEntity(flown));
  EXPECT_TRUE(flown->IsEntityFlagSet(LocalFlag::flownByPlayer));
  EXPECT_FALSE(GameManager.CheckPlayerEntity(other));
  EXPECT_FALSE(other->IsEntityFlagSet(LocalFlag::flownByPlayer));
  EXPECT_FALSE(GameManager.CheckPlayerEntity(nullptr));
  // Only the link is cut here. The flag set by the earlier check is still on the vehicle until the
  // next check removes it.
  remote_->SetPlayerEntity(nullptr);
  EXPECT_FALSE(GameManager.CheckPlayerEntity(flown));
  EXPECT_FALSE(flown->IsEntityFlagSet(LocalFlag::flownByPlayer));
}

TEST_F(GameManagerTest, AttachHoldsAndReleaseFreesTheVehicle) {
  struct Case {
    const char* name;
    bool invincible;
    uint8_t left;  // hold flags left after the release
  };
  const Case cases[] = {{"vulnerable", false, 0}, {"invincible", true, LocalFlag::invulnerable}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameManagerHooks hooks;
    // The unary plus turns each lambda into a plain function pointer, which gives both branches of
    // the conditional the same type.
    hooks.invincible = c.invincible ? +[] { return true; } : +[] { return false; };
    SetGameManagerHooks(hooks);
    TestMover* vehicle = NewMover(TypeOf(fighter));
    vehicle->airplane = true;
    GameManager.AttachPlayerEntity(local_, vehicle, 1);
    EXPECT_EQ(local_->PlayerEntity(), vehicle);
    EXPECT_EQ(SimDriver.PlayerEntity(), vehicle);
    EXPECT_EQ(vehicle->LocalFlags() & kHoldFlags, kHoldFlags);
    EXPECT_TRUE(vehicle->IsEntityFlagSet(LocalFlag::flownByPlayer));
    EXPECT_EQ(vehicle->PilotSlotCopy(), 1);
    // Reads 1 in both rounds of the loop, so the second attach does not bring the request up to 2.
    EXPECT_EQ(gBubbleRebuildRequest.load(), 1);
    // Letting go takes two steps. This one lifts the hold and puts the session in fly state 3,
    // keeping only invulnerability if the hook says so; `ReleasePlayerEntity` then takes the
    // vehicle away from the session and from `SimDriver`.
    GameManager.ReleasePlayer(local_);
    EXPECT_EQ(vehicle->LocalFlags() & kHoldFlags, c.left);
    EXPECT_EQ(local_->GetFlyState(), 3);
    GameManager.ReleasePlayerEntity(local_, vehicle);
    EXPECT_EQ(local_->PlayerEntity(), nullptr);
    EXPECT_EQ(SimDriver.PlayerEntity(), nullptr);
    EXPECT_FALSE(vehicle->IsEntityFlagSet(LocalFlag::flownByPlayer | LocalFlag::invulnerable));
  }
  local_->SetFlyState(0);
}

TEST_F(GameManagerTest, LockWithoutAVehicleOnlyLogs) {
  LogCapture log("mp");
  // The remote session was given no vehicle in this test, so the call has nothing to hold and must
  // return normally after its log line.
  GameManager.LockPlayer(remote_);
  EXPECT_EQ(log.Count("Not locking hounds - no sim entity"), 1);
}

TEST_F(GameManagerTest, FindPlayerEntityBySlotAmongTheComponents) {
  class Flight : public CampBaseClass {
   public:
    explicit Flight(uint16_t type) : CampBaseClass(type) {}
  };
  auto* flight = new Flight(TypeOf(gamelayer::flight));
  ASSERT_EQ(vuDatabase->SilentInsert(flight), 1);
  {
    // The flight has no component list at all at this point, which is a case of its own: null and
    // a log line. The block ends this capture before the list is attached.
    LogCapture log;
    EXPECT_EQ(GameManager.FindPlayerEntity(flight, 0), nullptr);
    EXPECT_EQ(log.Count("No Components"), 1);
  }
  flight->SetComponentList(new VuLinkedList("components"));
  TestMover* lead = NewMover(TypeOf(fighter));
  TestMover* wing = NewMover(TypeOf(fighter));
  lead->SetPilotSlot(0);
  wing->SetPilotSlot(1);
  flight->GetComponentList()->Insert(lead);
  flight->GetComponentList()->Insert(wing);
  // Slot 1 is asked for first, although `lead` was inserted first; a search that returned the
  // first component without comparing slots would fail here.
  EXPECT_EQ(GameManager.FindPlayerEntity(flight, 1), wing);
  EXPECT_EQ(GameManager.FindPlayerEntity(flight, 0), lead);
}

TEST_F(GameManagerTest, SimObjectsFromAStreamAreRefused) {
  struct Case {
    const char* name;
    // The list does not own its values. They live as long as `cases` does, so a copy of a `Case`
    // may not be used after the array is gone.
    std::initializer_list<uint8_t> key;
    const char* logged;     // in automatic mode
    const char* notBuilt;   // reported as not built yet
  };
  const Case cases[] = {
      {"aircraft", {2, 7, 1}, "Should never make an A/C this way", nullptr},
      {"helicopter", {2, 7, 5}, "Should never make an Helo this way", nullptr},
      {"bomb", {2, 7, 2, 1, 1}, nullptr, "BombClass from a stream"},
      {"missile", {2, 7, 6}, nullptr, "MissileClass from a stream"},
      {"missile 8", {2, 7, 8}, nullptr, "MissileClass from a stream"},
      {"ejected pilot", {2, 7, 9}, nullptr, "EjectedPilotClass from a stream"},
      {"truck", {3, 7, 1}, "Should never make an Truck this way", nullptr},
      {"ship", {4, 7, 1}, "Should never make an Ship this way", nullptr},
      {"other", {5, 7, 1}, nullptr, nullptr},
  };
  const uint8_t record[8] = {};
  const int saved = g_nAutoSIM;
  // With the value 1 the aircraft, helicopter, truck and ship refusals are logged; with 0, set
  // after the loop, the same refusal is silent.
  g_nAutoSIM = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Taken before the entry is appended, so it is the position the new entry will have, and
    // `TypeOf(index)` names exactly that entry.
    const int index = static_cast<int>(gClassTables.entries.size());
    gClassTables.entries.push_back(gamelayer::MakeEntry(index, c.key));
    LogCapture log;
    // Empties the trace, because the one taken after the call is compared as a whole and a
    // leftover line would fail the case.
    TakeNotBuiltYetTrace();
    // The result is null for every kind of object; the cases differ only in what is logged or
    // traced.
    EXPECT_EQ(CreateSimObjectFromStream(TypeOf(index), sizeof record, record), nullptr);
    if (c.logged != nullptr) {
      EXPECT_EQ(log.Count(c.logged), 1) << log.Text();
    }
    const std::vector<std::string> trace = TakeNotBuiltYetTrace();
    if (c.notBuilt != nullptr) {
      EXPECT_EQ(trace, std::vector<std::string>{c.notBuilt});
    } else {
      EXPECT_TRUE(trace.empty());
    }
  }
  g_nAutoSIM = 0;
  LogCapture quiet;
  // The fighter type stands for an aircraft here. It is still refused, but no "Should never make"
  // text may appear.
  EXPECT_EQ(CreateSimObjectFromStream(TypeOf(fighter), sizeof record, record), nullptr);
  EXPECT_EQ(quiet.Count("Should never make"), 0);
  g_nAutoSIM = saved;
}

TEST_F(GameManagerTest, NearestFriendWithinTheLimit) {
  TestMover* reference = NewMover(TypeOf(fighter));
  reference->SetPosition(0, 0, -1000);
  TestMover* near = NewMover(TypeOf(fighter));
  near->SetPosition(300, 400, -1000);  // 500 ft
  TestMover* far = NewMover(TypeOf(fighter));
  far->SetPosition(0, 0, -3000);       // 2000 ft
  VuLinkedList list("friends");
  // The farther one goes in first, so taking the first entry within the limit would give the wrong
  // answer.
  list.Insert(far);
  list.Insert(near);
  // The limit is a squared distance. `near` is at 300² + 400² = 250000 and `far` at 2000² =
  // 4000000, so both are below 1e7 and the nearer must win. The comparison is strict: a limit of
  // 250000 finds nothing, 250001 finds `near`.
  EXPECT_EQ(FindNearestFriendlyInList(reference, &list, 1e7f), near);
  EXPECT_EQ(FindNearestFriendlyInList(reference, &list, 250000.0f), nullptr);  // 500 ft is not below 500 ft
  EXPECT_EQ(FindNearestFriendlyInList(reference, &list, 250001.0f), near);
  EXPECT_EQ(FindNearestFriendlyInList(nullptr, &list, 1e7f), nullptr);
}

// The message as another machine sends it: the body from its byte table.
std::vector<VU_BYTE> StatusBody(VU_ID session, VU_ID vehicle, uint32_t kind, uint8_t pilotSlot) {
  // 12 bytes hold the session id and the message family, 45 the rest. Of those 45, the callsign
  // takes 20, the campaign id 2, the three single bytes 3 and the kind 4, which leaves 16 for the
  // two raw ids.
  std::vector<VU_BYTE> bytes(12 + 45);
  platform::ByteWriter out(bytes.data(), bytes.size());
  WriteRecordId(out, session);
  out.U32(GameMessageFamily::sim);
  WriteRawId(out, vehicle);
  WriteRawId(out, vuNullId);
  // The initializer fills the array with zeros after the name, and all 20 bytes are written. The
  // padding is therefore fixed, which the byte-for-byte comparison of the re-encoded message
  // relies on.
  const char callsign[20] = "Viper";
  out.Bytes(callsign, sizeof callsign);
  out.U16(77);
  out.U8(2);
  out.U8(pilotSlot);
  out.U8(3);
  out.U32(kind);
  // An expectation and not an assertion, because a fatal assertion returns without a value and
  // cannot be used in a function that returns one.
  EXPECT_FALSE(out.Failed());
  return bytes;
}

// Adds the message side to the game: with the library and game manager hooks installed, a byte
// body can be built into a message and processed as if it had arrived from the remote session.
class PlayerStatusTest : public GameManagerTest {
 protected:
  void SetUp() override {
    GameManagerTest::SetUp();
    RegisterEntityLibraryHooks();
    SimMessageHooks messages;
    AddGameManagerMessageHooks(messages);
    SetSimMessageHooks(messages);
  }
  void TearDown() override {
    SetSimMessageHooks({});
    GameManagerTest::TearDown();
  }
  // The message received from the remote machine and processed here.
  int Deliver(VU_ID vehicle, uint32_t kind, VU_TIME firstDelivery = 0) {
    const std::vector<VU_BYTE> body = StatusBody(remote_->Id(), vehicle, kind, 2);
    VuMessage* message = VuBuildReceivedMessage(PlayerStatusMsg::kType, remote_->Id(), vuLocalSession, body.data(), body.size());
    EXPECT_NE(message, nullptr);
    // -1 is distinct from the two results the tests expect, 0 for a vehicle not found and 1 for a
    // message carried out.
    if (message == nullptr) return -1;
    auto* status = static_cast<PlayerStatusMsg*>(message);
    // Set by hand to give the message an age, since the body does not carry this time. The default
    // 0 stands for a first arrival and not for a very old message: it is still retried.
    status->firstDelivery = firstDelivery;
    // The reference keeps the message alive while it is processed. After the matching `Unref`
    // neither `message` nor `status` may be used, so the result is copied out first.
    message->Ref();
    const int result = message->Process(false);
    message->Unref();
    return result;
  }
  int Timers() { return gMainThread->TimedQueue()->TimerCount(); }
};

TEST_F(PlayerStatusTest, TheBodyIsItsByteTable) {
  const std::vector<VU_BYTE> body = StatusBody(remote_->Id(), VU_ID(70001, kRemote), PlayerStatus::entered, 2);
  VuMessage* message =
      VuBuildReceivedMessage(PlayerStatusMsg::kType, remote_->Id(), vuLocalSession, body.data(), body.size());
  ASSERT_NE(message, nullptr);
  message->Ref();
  auto* status = static_cast<PlayerStatusMsg*>(message);
  EXPECT_EQ(status->vehicleId, VU_ID(70001, kRemote));
  EXPECT_STREQ(status->callsign, "Viper");
  EXPECT_EQ(status->campaignId, 77);
  EXPECT_EQ(status->aircraftSlot, 2);
  EXPECT_EQ(status->pilotSlot, 2);
  EXPECT_EQ(status->country, 3);
  EXPECT_EQ(status->kind, PlayerStatus::entered);
  // Sized by the message itself, so the comparison below also fails if `Size` disagrees with the
  // 57 bytes of the body.
  std::vector<VU_BYTE> encoded(static_cast<size_t>(message->Size()));
  platform::ByteWriter out(encoded.data(), encoded.size());
  EXPECT_EQ(message->Write(out), static_cast<int>(body.size()));
  EXPECT_EQ(encoded, body);
  message->Unref();
  // One byte short is enough for a refusal: no message is built, not even one with its last field
  // missing.
  std::vector<VU_BYTE> shorter(body.begin(), body.end() - 1);
  EXPECT_EQ(VuBuildReceivedMessage(PlayerStatusMsg::kType, remote_->Id(), vuLocalSession, shorter.data(), shorter.size()),
            nullptr);
}

TEST_F(PlayerStatusTest, AnEntryAttachesTheRemotePlayerAndALeaveReleasesHim) {
  TestMover* vehicle = NewMover(TypeOf(fighter), false);
  EXPECT_EQ(Deliver(vehicle->Id(), PlayerStatus::entered), 1);
  EXPECT_EQ(remote_->PlayerEntity(), vehicle);
  EXPECT_EQ(vehicle->LocalFlags() & kHoldFlags, kHoldFlags);
  EXPECT_TRUE(vehicle->IsEntityFlagSet(LocalFlag::flownByPlayer));
  // The 2 is the pilot slot `Deliver` writes into the body, so the slot has travelled from the
  // message to the vehicle.
  EXPECT_EQ(vehicle->PilotSlotCopy(), 2);
  EXPECT_EQ(SimDriver.PlayerEntity(), nullptr);  // a remote player is not this machine's
  EXPECT_EQ(Deliver(vehicle->Id(), PlayerStatus::left), 1);
  EXPECT_EQ(remote_->PlayerEntity(), nullptr);
  EXPECT_FALSE(vehicle->IsEntityFlagSet(LocalFlag::flownByPlayer | LocalFlag::invulnerable));
}

TEST_F(PlayerStatusTest, AVehicleNotHereYetIsRetriedFor15Seconds) {
  const VU_ID missing(70999, kRemote);
  // Timers are compared with this starting count, so any that are already queued do not matter.
  const int before = Timers();
  EXPECT_EQ(Deliver(missing, PlayerStatus::entered), 0);
  EXPECT_EQ(Timers(), before + 1);  // a copy a second later
  // The ages are counted back from one reading of the clock. At 14000 ms the message is still
  // inside the 15000 ms and gets another timer; at exactly 15000 it is dropped. Time passing
  // between the calls only makes the messages older, which leaves the first case about a second of
  // slack.
  const VU_TIME now = vuxRealTime.load();
  EXPECT_EQ(Deliver(missing, PlayerStatus::entered, now - 14000), 0);
  EXPECT_EQ(Timers(), before + 2);
  EXPECT_EQ(Deliver(missing, PlayerStatus::entered, now - 15000), 0);  // too old: dropped
  EXPECT_EQ(Timers(), before + 2);
  EXPECT_EQ(Deliver(missing, PlayerStatus::left), 1);  // a leave is never retried
  EXPECT_EQ(Timers(), before + 2);
}

}  // namespace
}  // namespace simtest

// The main thread object: what it builds, bringing the communications up once, the list filters,
// and the update's position updates by priority under a bandwidth cap, the host's cap for
// recording clients and the client's position-update mode.
#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "VuNetTestLibrary.h"
#include "comms/BandwidthControl.h"
#include "comms/ComAPI.h"
#include "comms/ComStats.h"
#include "platform/Time.h"
#include "vu/VuListFilters.h"
#include "vu/core/VuLinkedList.h"
#include "vu/drivers/VuMaster.h"
#include "vu/drivers/VuSlave.h"

namespace {

class StillMaster : public VuMaster {
 public:
  using VuMaster::VuMaster;
  bool ExecModel(VU_TIME) override { return true; }
};

using VuMainThreadTest = VuNetTest;

// The session flies, with one camera of its own at the position.
void FlyWithACameraAt(TestSession* session, double x, double y, double z) {
  TestGameState::Get().flyState[session] = 3;
  auto* camera = new ProbeEntity(kMoverType);
  camera->SetOwnerIdQuietly(session->Id());
  camera->SetPosition(x, y, z);
  ASSERT_EQ(vuDatabase->SilentInsert(camera), 1);
  session->AddCamera(camera->Id(), 0);
}

TEST_F(VuMainThreadTest, BuildsTheLibraryAndBringsTheCommunicationsUpOnce) {
  EXPECT_NE(vuGlobalGroup, nullptr);
  EXPECT_NE(vuPlayerpoolGroup, nullptr);
  EXPECT_NE(TargetList->Find(vuGlobalGroup->Id()), nullptr);
  EXPECT_NE(TargetList->Find(vuLocalSession), nullptr);
  EXPECT_NE(GameList->Find(vuPlayerpoolGroup->Id()), nullptr);
  EXPECT_EQ(GameList->Find(vuGlobalGroup->Id()), nullptr);
  EXPECT_EQ(vuLocalSessionEntity->Game(), vuPlayerpoolGroup);
  EXPECT_EQ(main_->InitializeComms(channel_, 0, 0, nullptr, 0, 0, 100), -1);
  EXPECT_EQ(main_->DeinitializeComms(), 1);
  EXPECT_EQ(vuPlayerpoolGroup, nullptr);
  EXPECT_EQ(vuNormalPendingQueue, nullptr);
  EXPECT_FALSE(vuGlobalGroup->Connected());
  EXPECT_EQ(main_->InitializeComms(nullptr, 0, 0, nullptr, 0, 0, 100), -1);
}

TEST_F(VuMainThreadTest, ListFiltersOrderByTheLowHalvesOfTheIds) {
  struct Case {
    VU_ID a, b;
    int order;
  };
  const Case cases[] = {
      {{5, 3}, {4, 3}, 1},
      {{4, 3}, {5, 3}, -1},
      {{0x10005, 3}, {0x20005, 3}, 0},
      {{5, 0x10003}, {5, 0x20003}, 0},
  };
  VuTargetFilter filter;
  for (const Case& c : cases) {
    TestSession a(c.a.creator, 0), b(c.b.creator, 0);
    a.SetId(c.a);
    b.SetId(c.b);
    EXPECT_EQ(filter.Compare(&a, &b), c.order);
  }
}

TEST_F(VuMainThreadTest, PositionUpdatesGoByPriorityWithinTheBandwidthCap) {
  EnterGame(true);
  FlyWithACameraAt(remote_, 0.0, 0.0, -1000.0);

  // Eight masters at one distance from the camera; the further each drifted, the more urgent.
  std::vector<VU_ID> byPriority;
  for (int i = 0; i < 8; ++i) {
    auto* entity = new ProbeEntity(kMoverType);
    entity->SetPosition(2000.0, 0.0, -1000.0);
    ASSERT_EQ(vuDatabase->SilentInsert(entity), 1);
    auto* master = new StillMaster(entity);
    entity->SetDriver(master);
    const int order[8] = {3, 7, 1, 5, 0, 6, 2, 4};
    entity->SetPosition(2000.0, 100.0 * (1 + order[i]), -1000.0);
    master->SetQueued(true);
    VuQueueForPositionUpdate(entity);
    byPriority.push_back(entity->Id());
  }
  std::vector<VU_ID> expected(8);
  const int order[8] = {3, 7, 1, 5, 0, 6, 2, 4};
  for (int i = 0; i < 8; ++i) expected[7 - order[i]] = byPriority[static_cast<size_t>(i)];

  // A cap that lets only a few updates of 48 bytes through in a pass.
  ComAPISetBandwidth(250);
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  main_->Update();
  const std::vector<VU_ID> sent = SentPositionUpdates();
  ComAPISetBandwidth(BandwidthControl::kInitialCapacity);
  ASSERT_GE(sent.size(), 1u);
  ASSERT_LT(sent.size(), 8u);
  EXPECT_EQ(sent, std::vector<VU_ID>(expected.begin(), expected.begin() + static_cast<long>(sent.size())));
  EXPECT_EQ(vuxDriverSettings->RoughUpdateQueue()->Count(), static_cast<int>(8 - sent.size()));
}

// Priorities over many magnitudes, with ties among them: the pass sends greatest first, equal
// ones in the order they were queued, as far as the bandwidth goes.
TEST_F(VuMainThreadTest, PositionUpdatesGoGreatestPriorityFirstAndEqualOnesInQueueOrder) {
  EnterGame(true);
  FlyWithACameraAt(remote_, 0.0, 0.0, -1000.0);
  // Far from the camera, so that drifting along y leaves the camera's distance as it is.
  constexpr double kAway = 400000.0;
  const double drifts[] = {3.0, 250000.0, 40.0, 3.0, 7000.0, 250000.0, 0.5, 40.0, 123456.0, 7000.0, 3.0, 90.0};
  struct Queued {
    double drift;
    VU_ID id;
  };
  std::vector<Queued> queued;
  for (int round = 0; round < 6; ++round) {
    for (const double drift : drifts) {
      auto* entity = new ProbeEntity(kMoverType);
      entity->SetPosition(kAway, 0.0, -1000.0);
      ASSERT_EQ(vuDatabase->SilentInsert(entity), 1);
      auto* master = new StillMaster(entity);
      entity->SetDriver(master);
      entity->SetPosition(kAway, drift * (1.0 + 0.25 * (round % 2)), -1000.0);
      master->SetQueued(true);
      VuQueueForPositionUpdate(entity);
      queued.push_back({drift * (1.0 + 0.25 * (round % 2)), entity->Id()});
    }
  }
  std::vector<Queued> expected = queued;
  std::stable_sort(expected.begin(), expected.end(), [](const Queued& a, const Queued& b) { return a.drift > b.drift; });

  // A full second's credit at the LAN capacity.
  const uint32_t now = platform::GetTickCount();
  BandwidthControl full(now - 1000);
  full.SetCapacity(0xFFFF);
  full.Update(now);
  BandwidthControl before;
  {
    ComAPILockGuard lock;
    before = ComAPIBandwidth();
    ComAPIBandwidth() = full;
  }
  main_->Update();
  const std::vector<VU_ID> sent = SentPositionUpdates();
  {
    ComAPILockGuard lock;
    ComAPIBandwidth() = before;
  }
  std::vector<VU_ID> expectedIds;
  for (const Queued& entry : expected) expectedIds.push_back(entry.id);
  // The bandwidth lets the first few dozen through.
  ASSERT_GE(sent.size(), 24u);
  ASSERT_LE(sent.size(), expectedIds.size());
  for (size_t i = 0; i < sent.size(); ++i) EXPECT_EQ(sent[i], expectedIds[i]) << "update " << i << " of drift " << expected[i].drift;
}

TEST_F(VuMainThreadTest, HostRaisesTheCapForARecordingClientOncePerMinuteUpToTheBudget) {
  EnterGame(true);
  std::array<int32_t, VuMainThread::kFairShareSlots> counters{};
  gPUCap = 3;
  main_->UpdatePUCap(20, counters);
  EXPECT_EQ(gPUCap, 10);  // nobody flying
  TestGameState::Get().flyState[remote_] = 3;
  TestGameState::Get().recording.insert(remote_);
  main_->UpdatePUCap(20, counters);
  EXPECT_EQ(gPUCap, 11);
  main_->UpdatePUCap(20, counters);
  EXPECT_EQ(gPUCap, 11);  // within the minute
  vuxRealTime += 60001;
  main_->UpdatePUCap(11, counters);
  EXPECT_EQ(gPUCap, 11);  // held to the budget
  const std::vector<VuSessionEntity*> members = game_->Members();
  for (size_t i = 0; i < members.size(); ++i) EXPECT_EQ(counters[i], members[i] == remote_ ? 11 : 0);
}

TEST_F(VuMainThreadTest, ClientSwitchesItsPositionUpdateModeWithItsIncomingTraffic) {
  EnterGame(false);
  TestGameState::Get().flyState[vuLocalSessionEntity] = 3;
  vuLocalSessionEntity->Bandwidth().SetReceiveFigure(0);  // any traffic is above 0.9 of it
  {
    ComAPILockGuard lock;
    ComAPIStats().CountReceived(ComStats::kUdp, 100000, 0);
    ComAPIStats().Update(1);
    ComAPIStats().CountReceived(ComStats::kUdp, 100000, 0);
    ComAPIStats().Update(1001);
  }
  const VU_TIME next = main_->CheckPUMode(0);
  EXPECT_EQ(TestGameState::Get().positionUpdateState[vuLocalSessionEntity], 1);
  EXPECT_EQ(next, vuxGameTime + 60000);
  EXPECT_EQ(main_->CheckPUMode(next), next);  // held until then
  vuLocalSessionEntity->Bandwidth().SetReceiveFigure(100000000);
  vuxGameTime += 60001;
  EXPECT_EQ(main_->CheckPUMode(next), vuxGameTime + 15000);
  EXPECT_EQ(TestGameState::Get().positionUpdateState[vuLocalSessionEntity], 0);
}

// The host serves a session by the nearest of its cameras and of the world's remote weapons; a
// peer-to-peer client takes nothing of 12152 feet or less for an entity the host does not
// simulate (it hears of those from their owners). Below 6076 feet the update is a double one.
TEST_F(VuMainThreadTest, HostServesBySessionCamerasAndTheNearestWeaponTheSessionMayTake) {
  EnterGame(true);
  FlyWithACameraAt(remote_, 600000.0, 0.0, -1000.0);  // beyond any update by itself

  constexpr uint8_t kNone = 0;
  struct Case {
    const char* what;
    int sessionMode;  // 0 peer-to-peer, 1 client/server
    bool master;
    std::vector<double> weapons;  // distances along x, feet
    uint8_t update;
  };
  const Case cases[] = {
      {"no weapons", 1, true, {}, kNone},
      {"a weapon too far", 1, true, {486080.0}, kNone},
      {"client/server, the nearest weapon", 1, false, {30000.0, 5000.0, 9000.0}, VU_DOUBLE_POSITION_UPDATE_EVENT},
      {"client/server, a middle weapon", 1, false, {30000.0, 9000.0}, VU_POSITION_UPDATE_EVENT},
      {"peer-to-peer, own entity, a near weapon", 0, true, {5000.0, 20000.0}, VU_DOUBLE_POSITION_UPDATE_EVENT},
      {"peer-to-peer, other entity, the near weapon passed over", 0, false, {5000.0, 20000.0}, VU_POSITION_UPDATE_EVENT},
      {"peer-to-peer, other entity, only near weapons", 0, false, {5000.0, 12152.0}, kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestGameState::Get().positionUpdateState[remote_] = c.sessionMode;
    TestGameState::Get().weapons.clear();
    for (const double distance : c.weapons) {
      auto* weapon = new ProbeEntity(kMoverType);
      weapon->SetOwnerIdQuietly(remote_->Id());
      weapon->SetPosition(distance, 0.0, -1000.0);
      ASSERT_EQ(vuDatabase->SilentInsert(weapon), 1);
      TestGameState::Get().weapons.push_back(weapon);
    }
    auto* entity = new ProbeEntity(kMoverType);
    entity->SetPosition(0.0, 0.0, -1000.0);
    ASSERT_EQ(vuDatabase->SilentInsert(entity), 1);
    if (c.master) {
      entity->SetDriver(new StillMaster(entity));
    } else {
      entity->SetDriver(new VuSlave(entity));
    }
    channel_->sent.clear();
    std::array<int32_t, VuMainThread::kFairShareSlots> counters{};
    main_->SendServerPUs(entity, 10, counters);
    main_->FlushAll();
    std::vector<uint8_t> updates;
    for (const SentPiece& piece : SentPieces()) {
      if (piece.type == VU_POSITION_UPDATE_EVENT || piece.type == VU_DOUBLE_POSITION_UPDATE_EVENT) {
        updates.push_back(piece.type);
      }
    }
    EXPECT_EQ(updates, c.update == kNone ? std::vector<uint8_t>{} : std::vector<uint8_t>{c.update});
  }
}

// With throttling on (the default), an entity 20000 feet from a session goes to it at most once
// every 20000 / 20 = 1000 ms of game time; a few hundred entities keep their own times.
TEST_F(VuMainThreadTest, HostSendsAFarEntityToASessionOncePerItsDistanceOverTheRate) {
  EnterGame(true);
  TestGameState::Get().positionUpdateState[remote_] = 1;
  FlyWithACameraAt(remote_, 0.0, 0.0, -1000.0);
  std::vector<VuEntity*> entities;
  for (int i = 0; i < 300; ++i) {
    auto* entity = new ProbeEntity(kMoverType);
    entity->SetPosition(20000.0, i * 10.0, -1000.0);
    ASSERT_EQ(vuDatabase->SilentInsert(entity), 1);
    entity->SetDriver(new StillMaster(entity));
    entities.push_back(entity);
  }
  const VU_TIME start = vuxGameTime;
  struct Step {
    VU_TIME after;
    int sent;
  };
  for (const Step& step : {Step{0, 300}, Step{500, 0}, Step{1000, 0}, Step{1001, 300}, Step{1500, 0}}) {
    SCOPED_TRACE(step.after);
    vuxGameTime = start + step.after;
    std::array<int32_t, VuMainThread::kFairShareSlots> counters{};
    int sent = 0;
    for (VuEntity* entity : entities) sent += main_->SendServerPUs(entity, 10, counters);
    EXPECT_EQ(sent, step.sent);
  }
}

TEST_F(VuMainThreadTest, HeartbeatsComeQuickAfterASessionSpeaksThenSlowAgain) {
  EnterGame(true);
  main_->QuickenHeartbeat();
  EXPECT_EQ(main_->HeartbeatInterval(), 1000u);
  for (int i = 0; i < 7; ++i) main_->Heartbeat();
  EXPECT_EQ(main_->HeartbeatInterval(), 5000u);
}


TEST_F(VuMainThreadTest, ALanQuerySendsTwoQueriesHalfASecondApartAndANewQueryStartsOver) {
  EnterGame(false);
  const auto queries = [&] {
    int count = 0;
    for (const SentPiece& piece : SentPieces()) {
      // The sub-type follows the event head (entity id and time).
      count += piece.type == VU_BROADCAST_GLOBAL_EVENT && piece.body.size() >= 16 && piece.body[12] == VU_LAN_QUERY;
    }
    channel_->sent.clear();
    return count;
  };
  const auto passFor = [&](VU_TIME ms) {
    for (VU_TIME t = 0; t <= ms; t += 100) {
      vuxRealTime = vuxRealTime + 100;
      main_->Update();
    }
  };
  channel_->sent.clear();
  TestGameState::Get().connection = ZkCONN_LAN_QUERYING;
  passFor(3000);
  EXPECT_EQ(queries(), 2);
  TestGameState::Get().connection = ZkCONN_NONE;
  passFor(200);
  TestGameState::Get().connection = ZkCONN_LAN_QUERYING;
  passFor(3000);
  EXPECT_EQ(queries(), 2);
  TestGameState::Get().connection = ZkCONN_CONNECTED;
}


// A machine that takes its communications down closes the other sessions only for itself: what
// they own may fall to it here, but that is no news for them. Its own close still goes out.
TEST_F(VuMainThreadTest, CommunicationsComingDownTellTheOthersOnlyThatThisSessionCloses) {
  EnterGame(false);
  ASSERT_EQ(game_->OwnerId(), remote_->Id());
  // The walk of the sessions meets the remote one first (later arrivals come first).
  VuListIterator walk(TargetList);
  VuEntity* first = walk.GetFirst();
  while (first != nullptr && !first->IsSession()) first = walk.GetNext();
  ASSERT_EQ(first, remote_);

  EXPECT_EQ(main_->DeinitializeComms(), 1);
  std::vector<uint8_t> types;
  for (const SentPiece& piece : SentPieces()) types.push_back(piece.type);
  EXPECT_EQ(std::count(types.begin(), types.end(), VU_TRANSFER_EVENT), 0);
  EXPECT_EQ(std::count(types.begin(), types.end(), VU_SESSION_EVENT), 1);
}

}  // namespace

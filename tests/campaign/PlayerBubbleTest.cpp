// The player bubble: which sim objects wake and sleep around a viewpoint, which entities count as
// inside a session's bubble and what happens to them, the second viewpoint, and when an
// aggregated flight at its airbase is due to take off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UnitWorld.h"
#include "VuTestLibrary.h"
#include "app/ConfigVars.h"
#include "campaign/Campaign.h"
#include "campaign/CampaignSimServices.h"
#include "campaign/Countdown.h"
#include "campaign/PlayerBubble.h"
#include "campaign/entities/CampaignLists.h"
#include "campaign/files/CampAIInputs.h"
#include "campaign/map/Persistents.h"
#include "campaign/units/air/Flight.h"
#include "vortlib/entities/GameHooks.h"
#include "vortlib/entities/VortanLists.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/messages/game/SimCampMsg.h"
#include "vu/core/VuDatabase.h"
#include "vu/core/VuMessageQueue.h"

namespace {

// Stands in for this machine's session by taking the local session's id as both its id and its
// owner. Join sets the game pointer and the game id together, directly, and a null game clears
// both.
class PlayerSession : public VortanSessionEntity {
 public:
  explicit PlayerSession(VU_ID local) : VortanSessionEntity(0xFFFFFFFFu, "player") {
    SetId(local);
    SetOwnerIdQuietly(local);
  }
  using VortanSessionEntity::SetPlayerFlight;
  void Join(VuGameEntity* game) {
    game_ = game;
    gameId_ = game != nullptr ? game->Id() : vuNullId;
  }
};

// Lives outside the tests so that hook lambdas without captures can write to it. SetUp clears it,
// and tests that check several steps clear it between them.
std::vector<std::string> gCalls;

// Takes every message delivered on this machine and notes the Sim Camp requests among them:
// "code entity-number requester-creator".
class SimCampRequests : public VuMessageQueue {
 public:
  SimCampRequests() : VuMessageQueue(16) {}
  // Keeps text and not the message pointer, so nothing depends on how long a message lives. The
  // base is not called, so messages are noted but not queued.
  int AddMessage(VuMessage* message) override {
    if (const auto* request = dynamic_cast<const SimCampMsg*>(message); request != nullptr) {
      sent.push_back(std::to_string(request->code) + " " + std::to_string(request->EntityId().num) + " " +
                     std::to_string(request->requesterId.creator));
    }
    return 1;
  }
  std::vector<std::string> sent;
};

class PlayerBubbleTest : public UnitWorldTest {
 public:
  void SetUp() override {
    UnitWorldTest::SetUp();
    previous_ = SetUnitBuilder(UnitKind::flight, FlightBuilder());
    savedLocal_ = vuLocalSessionEntity;
    player_ = new PlayerSession(vuLocalSession);
    // The player is not put in the database, so the fixture holds this reference until TearDown
    // gives it up.
    VuReferenceEntity(player_);
    vuLocalSessionEntity = player_;
    // The first viewpoint sits at the origin, so an entity's x in the tests is also its distance
    // from the viewer.
    camera_ = Add(kTownObjective, 0, 0);
    player_->AddCamera(camera_->Id(), 0);
    savedInputs_ = gCampAIInputs;
    gCampAIInputs.ReaggregationRatio = 1.5f;
    gCampAIInputs.SimBubbleSize = 1.0f;
    VortanGameHooks game;
    game.bubbleDistance = [](VuEntity*) { return 1000.0f; };
    SetVortanGameHooks(game);
    gCalls.clear();
    ResetCountdown();
  }
  // The hooks go first, as they read the tests' own statics. The old local session is put back
  // before the player's reference is dropped, so the global pointer does not outlast the object it
  // points to.
  void TearDown() override {
    SetBubbleSimHooks({});
    SetVortanGameHooks({});
    gCampAIInputs = savedInputs_;
    ResetCountdown();
    vuLocalSessionEntity = savedLocal_;
    VuDeReferenceEntity(player_);
    SetUnitBuilder(UnitKind::flight, previous_);
    UnitWorldTest::TearDown();
  }
  TestCampEntity* Add(uint16_t type, float x, float y) {
    auto* entity = new TestCampEntity(type);
    entity->SetPosition(x, y, 0);
    EXPECT_EQ(vuDatabase->SilentInsert(entity), 1);
    return entity;
  }

  PlayerSession* player_ = nullptr;
  TestCampEntity* camera_ = nullptr;

 private:
  UnitBuilder previous_;
  VuSessionEntity* savedLocal_ = nullptr;
  CampAIInputs savedInputs_;
};

TEST_F(PlayerBubbleTest, SimObjectsWakeWithinRangeAndSleepBeyondATwelfthMore) {
  static std::vector<BubbleSimObject> objects;
  VuEntity* names[8];
  // These are made-up addresses that serve as labels and must not be dereferenced. The hooks
  // subtract 0x1000 to get the number back.
  for (int i = 0; i < 8; ++i) names[i] = reinterpret_cast<VuEntity*>(static_cast<intptr_t>(0x1000 + i));
  // With a range of 1000, a remote object wakes inside 1000 and sleeps beyond 1200. At 1100 it
  // keeps its state, so an object near the edge does not switch back and forth. Distance does not
  // matter for objects owned here.
  objects = {
      {names[0], false, false, false, false, 900, 0},   // remote, asleep, near: woken
      {names[1], false, true, false, false, 1100, 0},   // remote, awake, between: as it is
      {names[2], false, true, false, false, 1300, 0},   // remote, awake, beyond 1.2: asleep
      {names[3], false, false, true, false, 10, 0},     // remote, dead: left asleep
      {names[4], true, false, false, false, 90000, 0},  // owned here, asleep: woken anywhere
      {names[5], true, true, false, false, 90000, 0},   // owned here, awake: as it is
  };
  BubbleSimHooks hooks;
  hooks.forEachSimObject = [](const std::function<void(const BubbleSimObject&)>& visit) {
    for (const BubbleSimObject& object : objects) visit(object);
  };
  hooks.wake = [](VuEntity* o) { gCalls.push_back("wake " + std::to_string(reinterpret_cast<intptr_t>(o) - 0x1000)); };
  hooks.sleep = [](VuEntity* o) { gCalls.push_back("sleep " + std::to_string(reinterpret_cast<intptr_t>(o) - 0x1000)); };
  hooks.setDead = [](VuEntity* o) { gCalls.push_back("dead " + std::to_string(reinterpret_cast<intptr_t>(o) - 0x1000)); };
  SetBubbleSimHooks(hooks);
  UpdateSimObjectWake(0, 0, 1000);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"wake 0", "sleep 2", "wake 4"}));
  // Range 0: everything owned here sleeps (nobody connected), and a missile with nobody flying dies.
  objects = {{names[6], true, true, false, true, 0, 0}, {names[7], true, true, false, false, 0, 0}};
  gCalls.clear();
  // Even an object at distance 0 is put to sleep at range 0. Number 6 has the missile flag and is
  // also set dead, after its sleep call; number 7 lacks the flag and just sleeps.
  UpdateSimObjectWake(0, 0, 0);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"sleep 6", "dead 6", "sleep 7"}));
}

TEST_F(PlayerBubbleTest, WhatIsInsideASessionsBubble) {
  static bool leaving;
  BubbleSimHooks hooks;
  hooks.simLeaving = [] { return leaving; };
  SetBubbleSimHooks(hooks);
  struct Case {
    const char* what;
    uint16_t type;
    float distance;
    bool aggregate, awake, leavingSim;
    int inside;
    bool awakeAfter;
  };
  // The hook's distance of 1000 and the ratio of 1.5 give two limits: an aggregated entity comes
  // in within 1000, a deaggregated one stays in up to 1500. At 1200 the objective that is already
  // deaggregated is therefore inside, while the aggregated one is not. An aggregated entity that
  // is inside stays asleep here, since it has only been asked for. Beyond 1500 the objective is
  // put to sleep but the unit is not.
  const Case cases[] = {
      {"objective inside the bubble", kTownObjective, 500, false, true, false, 1, true},
      {"objective between the ratio and the bubble", kTownObjective, 1200, false, true, false, 1, true},
      {"objective beyond both: asleep", kTownObjective, 2000, false, true, false, 0, false},
      {"asleep objective inside at the ratio: woken", kTownObjective, 1400, false, false, false, 1, true},
      {"unit beyond both stays awake", kArmorBattalion, 2000, false, true, false, 0, true},
      {"the sim leaving puts even a near unit to sleep", kArmorBattalion, 500, false, true, true, 1, false},
      {"aggregated inside the full bubble: asked for", kTownObjective, 900, true, false, false, 1, false},
      {"aggregated between ratio and bubble: not yet", kTownObjective, 1200, true, false, false, 0, false},
      {"aggregated while the sim leaves: not asked", kTownObjective, 500, true, false, true, 0, false},
  };
  for (const Case& c : cases) {
    TestCampEntity* entity = Add(c.type, c.distance, 0);
    entity->SetAggregate(c.aggregate);
    entity->SetAwake(c.awake);
    // Must be set before the check, because the hook reads it when it is called.
    leaving = c.leavingSim;
    EXPECT_EQ(CheckEntityBubble(entity, player_), c.inside) << c.what;
    EXPECT_EQ(entity->InBubble(), c.inside == 1) << c.what;
    EXPECT_EQ(entity->IsAwake(), c.awakeAfter) << c.what;
  }
}

TEST_F(PlayerBubbleTest, AWingmanViewpointBeyondANauticalMileGetsItsOwnBubble) {
  struct Case {
    float nauticalMiles;
    uint32_t cameraState;
    int centres;
  };
  // A second centre needs both conditions, more than one nautical mile and camera state 2. The
  // last two cases each fail one of them.
  const Case cases[] = {{1.5f, 2, 2}, {0.9f, 2, 1}, {1.5f, 1, 1}};
  for (const Case& c : cases) {
    player_->ClearCameras();
    player_->AddCamera(camera_->Id(), 0);
    // Positions are in feet, 6076.1 to the nautical mile, so 1.5 is about 9114.
    TestCampEntity* view = Add(kTownObjective, c.nauticalMiles * 6076.1f, 0);
    player_->AddCamera(view->Id(), c.cameraState);
    EXPECT_EQ(CountBubbleCentres(player_), c.centres) << c.nauticalMiles << " " << c.cameraState;
  }
  player_->ClearCameras();
  player_->AddCamera(camera_->Id(), 0);
  player_->AddCamera(Add(kTownObjective, 1.5f * 6076.1f, 0)->Id(), 2);
  ASSERT_EQ(CountBubbleCentres(player_), 2);
  // The ASSERT stands before the change and the EXPECT does not stop the test, so the saved
  // setting is put back even when the count is wrong.
  const int32_t saved = g_nLimitViewCamera;
  g_nLimitViewCamera = 0;
  EXPECT_EQ(CountBubbleCentres(player_), 1);
  g_nLimitViewCamera = saved;
}

TEST_F(PlayerBubbleTest, AnAggregatedFlightTakesOffWhenItsAirbaseIsReady) {
  constexpr VU_TIME kTakeoff = 5000000;
  TestCampEntity* airbase = Add(kAirbaseObjective, 0, 0);
  FlightClass* flight = NewFlight(kFlightUnit, nullptr, nullptr);
  ASSERT_EQ(vuDatabase->SilentInsert(flight), 1);
  WayPointClass* point = flight->AddUnitWP(0, 0, 0, 300.0f, kTakeoff, 0, 1);
  point->SetWPTarget(airbase->Id());
  // Static so that the hook lambdas can read them without captures; the loop sets them before each
  // call.
  static bool control, queued;
  static VU_TIME startOffset;
  BubbleSimHooks hooks;
  hooks.hasControl = [](CampBaseClass*) { return control; };
  hooks.inTakeoffQueue = [](CampBaseClass*, FlightClass*) { return queued; };
  hooks.proposeTakeoff = [](CampBaseClass*, FlightClass*, VU_TIME* slot, VU_TIME* offset, VU_TIME* lead) {
    *slot = 5000000;
    *offset = startOffset;
    *lead = 0;
    return true;
  };
  hooks.assignTakeoffSlots = [](CampBaseClass*, FlightClass*, VU_TIME spacing) {
    gCalls.push_back("slots " + std::to_string(spacing));
  };
  // No case expects this call, so it would make the comparison of the calls fail.
  hooks.airbaseLost = [](FlightClass*) { gCalls.emplace_back("airbase lost"); };
  SetBubbleSimHooks(hooks);
  const VU_TIME deag = static_cast<VU_TIME>(g_nDeagTimer) * 60000;
  struct Case {
    const char* what;
    bool control, queued;
    VU_TIME offset, now;
    bool due;
    std::vector<std::string> calls;
  };
  // Without control the waypoint's time alone decides. With control, a queued flight is due at
  // once and asks for no slots. Otherwise it is due from slot - offset - timer: with a timer of 2
  // minutes, say, that is 5000000 - 120000 = 4880000, and 4820000 with the offset of 60000. Slots
  // are assigned just when the flight is due. The times hold as long as the timer and the offset
  // together stay below kTakeoff.
  const Case cases[] = {
      {"no control: not before take-off", false, false, 0, kTakeoff - 1, false, {}},
      {"no control: at take-off", false, false, 0, kTakeoff, true, {}},
      {"in the queue", true, true, 0, 0, true, {}},
      {"a slot DeagTimer minutes ahead", true, false, 0, kTakeoff - deag, true, {"slots 15000"}},
      {"too early for a slot", true, false, 0, kTakeoff - deag - 1, false, {}},
      {"the start offset comes first", true, false, 60000, kTakeoff - deag - 60000, true, {"slots 15000"}},
  };
  for (const Case& c : cases) {
    control = c.control;
    queued = c.queued;
    startOffset = c.offset;
    gCalls.clear();
    EXPECT_EQ(TakeoffDue(flight, c.now), c.due) << c.what;
    EXPECT_EQ(gCalls, c.calls) << c.what;
  }
}

TEST_F(PlayerBubbleTest, AfterAFlushRequestTheNextFullRebuildLeavesEverythingAsleepAndHidden) {
  auto* game = new Recording<VuGameEntity>(0, "game");
  ASSERT_EQ(vuDatabase->SilentInsert(game), 1);
  player_->Join(game);
  ASSERT_NE(DeaggregateList, nullptr);
  TestCampEntity* near = Add(kTownObjective, 500, 0);
  near->SetAggregate(false);
  near->SetAwake(true);
  ASSERT_EQ(DeaggregateList->LooseInsert(near), 1);
  static int hidden;
  // The static keeps its value between runs in one process, so it is reset here.
  hidden = 0;
  PersistentDisplayHooks display;
  // Any non-null handle will do, as the test's hide hook does not look at it.
  display.show = [](int, float, float) -> void* { return reinterpret_cast<void*>(1); };
  display.hide = [](void*) { ++hidden; };
  SetPersistentDisplayHooks(display);
  InitPersistents();
  // The end time lies 100000 ahead of the campaign clock, so the object does not run out during
  // the test and is hidden by the flush alone.
  AddTimedPersistent(10, GetCampaignTime() + 100000, 100, 0);
  // The bubble is made so large that distance cannot put anything to sleep. What sleeps after the
  // second rebuild does so because of the flush request.
  gCampAIInputs.SimBubbleSize = 100000.0f;
  RebuildBubble(false);
  EXPECT_TRUE(near->IsAwake()) << "inside the bubble";
  EXPECT_TRUE(near->InBubble());
  ASSERT_EQ(PersistentsInUse().size(), 1u);
  EXPECT_TRUE(PersistentsInUse()[0].Shown());
  RequestBubbleFlush();
  EXPECT_TRUE(BubbleFlushPending());
  RebuildBubble(false);
  EXPECT_FALSE(near->IsAwake());
  EXPECT_FALSE(PersistentsInUse()[0].Shown());
  EXPECT_EQ(hidden, 1);
  EXPECT_FALSE(BubbleFlushPending()) << "served";
  // The list outlives this test's entities, so the entry is taken out by hand. The display hooks
  // are removed before FreePersistents, so freeing does not call the test's hide.
  DeaggregateList->Remove(near);
  player_->Join(nullptr);
  SetPersistentDisplayHooks({});
  FreePersistents();
}

// The bubble's requests to the machines of the game, by their Sim Camp codes: an aggregated
// unit inside the bubble is asked to deaggregate (1) for the player; on the game's owner a
// deaggregated unit outside every bubble is reaggregated (0) by this machine.
TEST_F(PlayerBubbleTest, TheBubblesRequestsCarryTheirSimCampCodes) {
  auto* game = new Recording<VuGameEntity>(0, "game");
  ASSERT_EQ(vuDatabase->SilentInsert(game), 1);
  player_->Join(game);
  ASSERT_NE(DeaggregateList, nullptr);
  camera_->SetAggregate(false);
  const std::string player = std::to_string(player_->Id().creator);
  // Has to exist before the first check, since it notes messages as they are delivered.
  SimCampRequests requests;

  TestCampEntity* aggregated = Add(kArmorBattalion, 500, 0);
  aggregated->SetAggregate(true);
  EXPECT_EQ(CheckEntityBubble(aggregated, player_), 1);
  EXPECT_EQ(requests.sent, std::vector<std::string>{"1 " + std::to_string(aggregated->Id().num) + " " + player});
  // Taken out so that the rebuild below cannot ask for it again, which would add a second entry to
  // a list compared as a whole.
  vuDatabase->Remove(aggregated);

  requests.sent.clear();
  TestCampEntity* far = Add(kArmorBattalion, 50000, 0);
  far->SetAggregate(false);
  // Names the player's session as the one that had the unit deaggregated. At 50000 the unit is far
  // beyond the 1500 limit, so the rebuild has to send it back.
  far->SetDeagOwner(player_->Id());
  ASSERT_EQ(DeaggregateList->LooseInsert(far), 1);
  RebuildBubble(false);
  const std::string number = std::to_string(far->Id().num);
  EXPECT_EQ(requests.sent, std::vector<std::string>{"0 " + number + " " + player});
  DeaggregateList->Remove(far);
  player_->Join(nullptr);
}

}  // namespace

// Entering and leaving the sim on the real SimLoop and StartLoop threads, headless: a flight made
// through the sim object factory, the loop's states, the player's fly states and his aircraft's
// flags as entering moves on, the loader paused and resumed, the menus posted; a flight that never
// deaggregates; and the placing of objects on the ground at entry.
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "AircraftTestSupport.h"
#include "LogCapture.h"
#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "app/NamedCriticalSection.h"
#include "campaign/entities/CampBase.h"
#include "campaign/map/WayPoint.h"
#include "graphics/loader/Loader.h"
#include "platform/desktop/GameWindow.h"
#include "sim/aircraft/AircraftFactory.h"
#include "sim/core/SimLoop.h"
#include "sim/core/SimObjectFactory.h"
#include "sim/core/SimStartLoop.h"
#include "vortlib/entities/GameThreads.h"
#include "vortlib/entities/GameTypes.h"
#include "vortlib/entities/VortanGameEntity.h"
#include "vu/core/VuLinkedList.h"

namespace simtest {
namespace {

using namespace std::chrono_literals;
using namespace SimLoopState;

// What the display and the rest were told while entering and leaving, in order.
struct EntryLog {
  // The hooks write from the loop threads while the test thread reads, so the lists are guarded by
  // this lock.
  std::mutex lock;
  std::vector<int> walk;
  std::vector<std::string> steps;
  // Runs in step with steps: entry i is the fly state at the time of step i.
  std::vector<int> flyStates;
  // Filled only while aircraft is set. MakeFlight sets it before the threads start, so here too
  // entry i belongs to step i.
  std::vector<uint8_t> aircraftFlags;
  int framesWithLoaderPaused = 0;
  SimBaseClass* aircraft = nullptr;
  // What the display heard of the flight running (it takes effects only then), with the loop's
  // state at the time.
  std::vector<std::pair<bool, int>> running;
  // Records the step together with the fly state and the aircraft's flags under one lock, so the
  // three lists stay aligned.
  void Note(const std::string& step) {
    const std::lock_guard<std::mutex> hold(lock);
    steps.push_back(step);
    flyStates.push_back(LocalFlyState());
    if (aircraft != nullptr) aircraftFlags.push_back(aircraft->LocalFlags());
  }
} gEntry;

// Adds no behaviour: it is a campaign entity whose aggregate state the tests switch by hand, in
// place of the campaign.
class TestFlight : public CampBaseClass {
 public:
  explicit TestFlight(uint16_t type) : CampBaseClass(type) {}
};

// Runs the real loop threads against a hidden window, with hooks and a state observer that write
// to gEntry. A test makes a flight, starts the threads, asks to enter or leave, and stops the
// threads before it reads the whole log. States that last are awaited; the ones passed through
// quickly are checked afterwards in gEntry.walk.
class SimStartLoopTest : public AircraftTest {
 protected:
  void SetUp() override {
    AircraftTest::SetUp();
    savedFactories_ = CurrentSimVehicleFactories();
    RegisterAircraftFactory();
    // TearDown sets 100 ms again. At 5 ms a wait counted in steps passes twenty times faster: 600
    // steps take about 3 s instead of a minute.
    SetSimStartLoopStepMs(5);
    if (campCritical == nullptr) {
      campCritical = CreateNamedCriticalSection("campCritical");
      // Remembers that the lock was made here, so TearDown destroys it only then and leaves alone
      // one that already existed.
      ownCampCritical_ = true;
    }
    SimDriver.Exit();  // StartSimLoopThreads readies the sim driver itself
    {
      const std::lock_guard<std::mutex> hold(gEntry.lock);
      gEntry.walk.clear();
      gEntry.steps.clear();
      gEntry.flyStates.clear();
      gEntry.aircraftFlags.clear();
      gEntry.framesWithLoaderPaused = 0;
      gEntry.aircraft = nullptr;
      gEntry.running.clear();
    }
    // Set before any thread starts, so the walk also holds the first arrival at the menus.
    gSimLoopStateObserver = [](int state) {
      const std::lock_guard<std::mutex> hold(gEntry.lock);
      gEntry.walk.push_back(state);
    };
    SimHooks hooks = CurrentSimHooks();
    hooks.displayEnter = [] { gEntry.Note("enter"); };
    hooks.startFrame = [] {
      // Counts frames drawn while the loader is paused, to show that the first frames of an entry
      // come before it resumes.
      if (TheLoader.Paused()) ++gEntry.framesWithLoaderPaused;
      gEntry.Note("frame");
    };
    hooks.noteFlightStart = [] { gEntry.Note("start"); };
    hooks.endSplash = [] { gEntry.Note("splash end"); };
    hooks.leaveScreen = [](int, int) { gEntry.Note("leave screen"); };
    // Flat ground at 0, far below the flight at z -10000, so placing objects on the ground at
    // entry does not move the aircraft.
    hooks.groundLevel = [](float, float) { return 0.0f; };
    hooks.setSimRunning = [](bool running) {
      const std::lock_guard<std::mutex> hold(gEntry.lock);
      // Stores the loop's state with the call, because the test checks when the display is told as
      // well as what.
      gEntry.running.emplace_back(running, gSimLoopState.load());
    };
    SetSimHooks(hooks);
    game_ = new VortanGameEntity(7, "Dawn");
    game_->SetGameType(GameType::instantAction);
    ASSERT_EQ(vuDatabase->SilentInsert(game_), 1);
    local_->JoinGame(game_);
    // Named as the main thread before the window is made, since this thread creates the window and
    // later reads its messages.
    platform::SetMainThread();
    platform::WindowOptions options;
    options.visible = false;
    gDisplayConfig.TakeWindow(platform::Window::Create(options, [](platform::WindowHandle, uint32_t, uintptr_t, intptr_t) -> intptr_t { return 0; }));
    ASSERT_NE(GameWindowHandle(), nullptr);
    // Drops the messages that making the window caused, so PostedMenus() sees what the test itself
    // brings about.
    platform::FlushMessages();
  }
  void TearDown() override {
    // A failed ASSERT leaves the test with the threads still running. They have to end before the
    // observer, the window and the lock they use are taken away.
    if (gSimLoopState.load() != stopped) StopSimLoopThreads();
    gSimLoopStateObserver = nullptr;
    SetSimStartLoopStepMs(100);
    local_->SetPlayerFlight(nullptr);
    local_->SetPlayerEntity(nullptr);
    // SetUp closed the sim driver; it is readied again before the base class tears down.
    SimDriver.Init();
    SetSimVehicleFactories(savedFactories_);
    // Messages a test did not read are dropped while the window still exists, so none reach the
    // next test.
    platform::FlushMessages();
    gDisplayConfig.TakeWindow(nullptr);
    if (ownCampCritical_) {
      DestroyNamedCriticalSection(campCritical);
      campCritical = nullptr;
    }
    AircraftTest::TearDown();
  }

  // The flight (de)aggregated while the loops run, under the campaign's lock as the campaign
  // thread's bubble does it.
  static void SetAggregate(TestFlight* flight, bool aggregate) {
    const NamedLockGuard hold(campCritical);
    flight->SetAggregate(aggregate);
  }

  // The player's flight with one fighter in pilot slot 0, made as deaggregation makes it.
  TestFlight* MakeFlight(bool deaggregated) {
    auto* flight = new TestFlight(TypeOf(gamelayer::flight));
    EXPECT_EQ(vuDatabase->SilentInsert(flight), 1);
    flight->SetPosition(1000.0, 2000.0, -10000.0);
    // The list must be there before the aircraft is inserted into it below; the player's vehicle
    // is found among these components by its pilot slot.
    flight->SetComponentList(new VuLinkedList("components"));
    SimInitData data = StartData(1000.0f, 2000.0f, -10000.0f);
    data.campaignUnit = flight;
    data.pilotSlot = 0;
    data.flagCopySlot = 0;
    data.flags = SimInitData::kQuietInsert;
    SimBaseClass* aircraft = CreateSimObject(&data);
    EXPECT_NE(aircraft, nullptr);
    flight->GetComponentList()->Insert(aircraft);
    // With false the flight stays aggregated although it has an aircraft, which is what makes an
    // entry wait until it times out.
    flight->SetAggregate(!deaggregated);
    local_->SetPlayerFlight(flight);
    // Matches the pilot slot 0 given to the fighter above.
    local_->SetAircraftSlot(0);
    gEntry.aircraft = aircraft;
    return flight;
  }
  // The menus messages posted to the game window.
  static std::vector<uint32_t> PostedMenus() {
    std::vector<uint32_t> posted;
    platform::WindowMessage message;
    // Peeking removes each message, so the loop ends and a later call sees new ones only. That
    // lets each round of a test expect exactly one menus message. Messages of other kinds are
    // dropped.
    while (platform::PeekMessage(message)) {
      if (message.message == GameFlow::kStartMenus || message.message == GameFlow::kRestartGame) {
        posted.push_back(message.message);
      }
    }
    return posted;
  }
  // Polls every 2 ms and gives up after the limit, so a loop that hangs fails the test instead of
  // blocking it. A state that lasts less than a poll can be missed; use it for states the loop
  // stays in.
  static bool WaitForState(int state, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (gSimLoopState.load() != state) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(2ms);
    }
    return true;
  }

  SimVehicleFactories savedFactories_;
  bool ownCampCritical_ = false;
  VortanGameEntity* game_ = nullptr;
};

TEST_F(SimStartLoopTest, AFlightIsEnteredAndLeftTwiceInARow) {
  TestFlight* flight = MakeFlight(true);
  auto* aircraft = static_cast<SimBaseClass*>(gEntry.aircraft);
  StartSimLoopThreads();
  ASSERT_TRUE(WaitForState(menus, 5s));
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // Changes nothing in the first round, but in the second it undoes the reaggregation at the end
    // of the first; without it the entry would time out.
    SetAggregate(flight, false);
    RequestEnterSim();
    ASSERT_TRUE(WaitForState(flying, 20s)) << "state " << gSimLoopState.load();
    EXPECT_EQ(LocalFlyState(), 3);
    EXPECT_EQ(local_->PlayerEntity(), aircraft);
    EXPECT_EQ(SimDriver.PlayerEntity(), aircraft);
    EXPECT_TRUE(aircraft->IsEntityFlagSet(LocalFlag::flownByPlayer));
    EXPECT_FALSE(aircraft->IsEntityFlagSet(LocalFlag::held | LocalFlag::releaseHold | LocalFlag::driverHeld));
    EXPECT_FALSE(TheLoader.Paused());
    RequestLeaveSim();
    // The loop stays in this state until the flight is aggregated again, so the test cannot miss
    // it and can then play the campaign's part.
    ASSERT_TRUE(WaitForState(leaving, 10s)) << "state " << gSimLoopState.load();
    SetAggregate(flight, true);  // the bubble's reaggregation
    ASSERT_TRUE(WaitForState(menus, 20s)) << "state " << gSimLoopState.load();
    EXPECT_EQ(LocalFlyState(), 0);
    EXPECT_EQ(local_->PlayerEntity(), nullptr);
    EXPECT_EQ(SimDriver.PlayerEntity(), nullptr);
    // The aircraft outlives the flight and is flown again in the next round, so the marks of being
    // flown must be gone.
    EXPECT_FALSE(aircraft->IsEntityFlagSet(LocalFlag::flownByPlayer | LocalFlag::invulnerable));
    EXPECT_EQ(local_->CameraCount(), 0);
    EXPECT_EQ(PostedMenus(), std::vector<uint32_t>{GameFlow::kStartMenus});
  }
  // The threads are stopped before the lock is taken: the hooks and the observer take the same
  // lock, and holding it while waiting for those threads could block both sides.
  StopSimLoopThreads();
  const std::lock_guard<std::mutex> hold(gEntry.lock);
  // The states of one round. With the first menus and the closing quit and stopped, the whole walk
  // has 1 + 2 * 7 + 2 = 17 entries.
  const std::vector<int> once = {enterRequested, entering, firstFrame, flying, leaveRequested, leaving, menus};
  std::vector<int> expected = {menus};
  for (int round = 0; round < 2; ++round) expected.insert(expected.end(), once.begin(), once.end());
  expected.insert(expected.end(), {quit, stopped});
  EXPECT_EQ(gEntry.walk, expected);
  // Per round: the display entered, the first frame under the terrain and again at the aircraft,
  // the start noted (attached: 2, the vehicle held and invulnerable), the splash ended, the frame
  // after the release (3, the hold gone), and the leave screen after the detach.
  const std::vector<std::string> steps = {"enter", "frame", "frame", "start", "splash end", "frame", "leave screen"};
  std::string seen;
  for (const std::string& step : gEntry.steps) seen += step + ", ";
  // ASSERT, because the loops below index by round and step and need all 14 entries.
  ASSERT_EQ(gEntry.steps.size(), 2 * steps.size()) << seen;
  for (size_t i = 0; i < gEntry.steps.size(); ++i) EXPECT_EQ(gEntry.steps[i], steps[i % steps.size()]) << i;
  constexpr uint8_t kHold = LocalFlag::held | LocalFlag::releaseHold | LocalFlag::invulnerable;
  for (int round = 0; round < 2; ++round) {
    // The index of the round's first step, 0 or 7. Adding 3 gives the noted start and adding 5 the
    // frame after the release, so the second round reads entries 10 and 12.
    const size_t at = static_cast<size_t>(round) * steps.size();
    EXPECT_EQ(gEntry.flyStates[at + 3], 2);
    // At the start all three flags must be set together; two steps later none of them may be left,
    // nor the driver's own hold.
    EXPECT_EQ(gEntry.aircraftFlags[at + 3] & kHold, kHold);
    EXPECT_EQ(gEntry.flyStates[at + 5], 3);
    EXPECT_EQ(gEntry.aircraftFlags[at + 5] & (kHold | LocalFlag::driverHeld), 0);
  }
  EXPECT_EQ(gEntry.framesWithLoaderPaused, 4);  // the two first frames of each entry
  // Each entry tells the display the flight stopped when it is asked for, and that it runs at its
  // first frame.
  const std::vector<std::pair<bool, int>> running = {
      {false, enterRequested}, {true, firstFrame}, {false, enterRequested}, {true, firstFrame}};
  EXPECT_EQ(gEntry.running, running);
}

// The program closed during a flight: the flight ends as the exit menu ends it (the leave screen,
// the detach, the menus posted) before the loop is told to quit, never forced out of state 6.
TEST_F(SimStartLoopTest, ClosingDuringAFlightEndsTheFlightBeforeTheLoopStops) {
  TestFlight* flight = MakeFlight(true);
  LogCapture log;
  TheLogFile.Configure("general notice");
  StartSimLoopThreads();
  ASSERT_TRUE(WaitForState(menus, 5s));
  SetAggregate(flight, false);
  RequestEnterSim();
  ASSERT_TRUE(WaitForState(flying, 20s)) << "state " << gSimLoopState.load();
  // LeaveSimBeforeExit() keeps this thread until the flight has ended, so the reaggregation that
  // leaving waits for must come from another one. No ASSERT stands between here and the join, as
  // returning with an unjoined thread would end the program.
  std::thread reaggregation([&] {
    WaitForState(leaving, 10s);
    SetAggregate(flight, true);
  });
  LeaveSimBeforeExit();
  reaggregation.join();
  // Read before the threads are stopped: the loop must already be back at the menus when the call
  // returns.
  EXPECT_EQ(gSimLoopState.load(), menus);
  StopSimLoopThreads();
  EXPECT_EQ(log.Count("LeaveSimBeforeExit: ending the flight before the program closes"), 1);
  // This text would mean that the wait ran out and the loop was stopped in mid-flight.
  EXPECT_EQ(log.Count("stopping it anyway"), 0);
  EXPECT_EQ(local_->PlayerEntity(), nullptr);
  EXPECT_EQ(PostedMenus(), std::vector<uint32_t>{GameFlow::kStartMenus});
  const std::lock_guard<std::mutex> hold(gEntry.lock);
  ASSERT_FALSE(gEntry.steps.empty());
  EXPECT_EQ(gEntry.steps.back(), "leave screen");
  // The last five states show the order: the flight is left and the menus reached before the loop
  // quits.
  EXPECT_EQ(std::vector<int>(gEntry.walk.end() - 5, gEntry.walk.end()),
            (std::vector<int>{leaveRequested, leaving, menus, quit, stopped}));
}

// With no flight under way there is nothing to end.
TEST_F(SimStartLoopTest, ClosingAtTheMenusLeavesNothing) {
  StartSimLoopThreads();
  ASSERT_TRUE(WaitForState(menus, 5s));
  LogCapture log;
  // The same log setting as in the test above, where the message does appear, so a count of 0 here
  // means that it was not written.
  TheLogFile.Configure("general notice");
  LeaveSimBeforeExit();
  StopSimLoopThreads();
  EXPECT_EQ(log.Count("LeaveSimBeforeExit"), 0);
  EXPECT_TRUE(PostedMenus().empty());
}

TEST_F(SimStartLoopTest, AFlightThatNeverDeaggregatesFailsBackToTheMenus) {
  // The flight stays aggregated and nothing in this test changes that.
  MakeFlight(false);
  LogCapture log;
  StartSimLoopThreads();
  ASSERT_TRUE(WaitForState(menus, 5s));
  RequestEnterSim();
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  // Waiting for the menus state would succeed at once, as the loop may not have left it yet. Four
  // entries in the walk (menus, enter requested, entering, menus) prove that the entry was tried
  // and given up.
  for (;;) {
    {
      // Held for the check alone; the observer needs the lock to add the next state while this
      // thread sleeps.
      const std::lock_guard<std::mutex> hold(gEntry.lock);
      if (gEntry.walk.size() >= 4) break;
    }
    ASSERT_LT(std::chrono::steady_clock::now(), deadline);
    std::this_thread::sleep_for(5ms);
  }
  StopSimLoopThreads();
  EXPECT_EQ(log.Count("Flight didn't deaggregate before timeout."), 1);
  EXPECT_EQ(log.Count("Failed to fly"), 1);
  EXPECT_EQ(LocalFlyState(), 0);
  EXPECT_EQ(local_->PlayerEntity(), nullptr);
  EXPECT_EQ(PostedMenus(), std::vector<uint32_t>{GameFlow::kStartMenus});
  const std::lock_guard<std::mutex> hold(gEntry.lock);
  // The entry goes from entering straight back to the menus, with no first frame.
  EXPECT_EQ(gEntry.walk, (std::vector<int>{menus, enterRequested, entering, menus, quit, stopped}));
}

TEST_F(SimStartLoopTest, AVehicleTheSimDriverNeverTakesFailsTheEntryAfterItsWait) {
  TestFlight* flight = MakeFlight(true);
  // A truck in the player's slot: the sim driver takes only aircraft and ejected pilots.
  auto* truck = new KindVehicle(TypeOf(tank), Kind::ground);
  ASSERT_EQ(vuDatabase->SilentInsert(truck), 1);
  flight->GetComponentList()->Remove(gEntry.aircraft);
  // The fighter is out of the components and off slot 0, so the truck is the one vehicle that
  // matches the player's slot.
  static_cast<SimMoverClass*>(gEntry.aircraft)->SetPilotSlot(5);
  truck->SetPilotSlot(0);
  flight->GetComponentList()->Insert(truck);
  LogCapture log;
  StartSimLoopThreads();
  ASSERT_TRUE(WaitForState(menus, 5s));
  RequestEnterSim();
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  for (;;) {
    {
      const std::lock_guard<std::mutex> hold(gEntry.lock);
      if (gEntry.walk.size() >= 4) break;
    }
    ASSERT_LT(std::chrono::steady_clock::now(), deadline);
    std::this_thread::sleep_for(5ms);
  }
  StopSimLoopThreads();
  // The flight is deaggregated, so the entry gets past that wait and fails at the next one, for
  // the player's vehicle; the message tells the two timeouts apart.
  EXPECT_EQ(log.Count("Player vehicle didn't arrive before timeout."), 1);
  EXPECT_EQ(log.Count("Failed to fly"), 1);
  EXPECT_EQ(local_->PlayerEntity(), nullptr);
  // A failed entry must not leave the vehicle marked as flown by the player.
  EXPECT_FALSE(truck->IsEntityFlagSet(LocalFlag::flownByPlayer));
  EXPECT_EQ(PostedMenus(), std::vector<uint32_t>{GameFlow::kStartMenus});
}

TEST_F(SimStartLoopTest, LeavingGoesOnWhenTheReaggregationNeverEnds) {
  MakeFlight(true);
  LogCapture log;
  StartSimLoopThreads();
  ASSERT_TRUE(WaitForState(menus, 5s));
  RequestEnterSim();
  ASSERT_TRUE(WaitForState(flying, 20s)) << "state " << gSimLoopState.load();
  RequestLeaveSim();
  // Nothing aggregates the flight here, so leaving uses up its 600 steps, about 3 s at 5 ms each,
  // well within the 30 s allowed.
  ASSERT_TRUE(WaitForState(menus, 30s)) << "state " << gSimLoopState.load();
  StopSimLoopThreads();
  EXPECT_EQ(log.Count("Full reaggregation not done after 600 steps; leaving anyway"), 1);
  EXPECT_EQ(LocalFlyState(), 0);
  EXPECT_EQ(PostedMenus(), std::vector<uint32_t>{GameFlow::kStartMenus});
}

// A vehicle whose kind, speed, gear and waypoint the test sets.
class GroundedVehicle : public SimVehicleClass {
 public:
  GroundedVehicle(uint16_t type, bool airplane, bool helicopter) : SimVehicleClass(type), airplane_(airplane), helicopter_(helicopter) {}
  bool IsAirplane() const override { return airplane_; }
  bool IsHelicopter() const override { return helicopter_; }
  float GetVt() const override { return vt; }
  // The height an airplane stands above the terrain on its gear: with the terrain at -100 it is
  // placed at -105, while a truck or helicopter is placed at -100.
  float GroundClearance() const override { return airplane_ ? 5.0f : 0.0f; }
  float vt = 0.0f;

 private:
  bool airplane_, helicopter_;
};

TEST_F(SimStartLoopTest, ObjectsArePlacedOnTheGroundAtEntry) {
  // SetUp closed the sim driver and this test starts no loop threads to ready it, so the movers'
  // list is opened by hand.
  SimDriver.Init();
  SimHooks hooks = CurrentSimHooks();
  hooks.groundLevel = [](float, float) { return -100.0f; };  // the terrain 100 ft up
  SetSimHooks(hooks);
  struct Case {
    const char* name;
    bool airplane, helicopter;
    float vt, z;
    bool takeoff;
    float expectedZ;
  };
  // Up is negative, so -50 is below the terrain at -100 and -300 is above it. An object below is
  // raised unless it moves too fast: 60 is still placed for an airplane and 61 is not, while a
  // helicopter at 1 stays and one at 0.5 is placed. A take-off waypoint also brings down an object
  // that is above the ground, from -300 to -105 or -100.
  const Case cases[] = {
      {"truck below the terrain", false, false, 0, -50, false, -100},
      {"truck above it stays", false, false, 0, -300, false, -300},
      {"aircraft below it, on its gear", true, false, 0, -50, false, -105},
      {"fast aircraft below it stays", true, false, 61, -50, false, -50},
      {"aircraft at 60 ft/s is placed", true, false, 60, -50, false, -105},
      {"aircraft on its take-off waypoint above it", true, false, 0, -300, true, -105},
      {"aircraft above it without take-off stays", true, false, 0, -300, false, -300},
      {"moving helicopter stays", false, true, 1, -50, false, -50},
      {"helicopter at rest on take-off", false, true, 0.5f, -300, true, -100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The type is the same in each case; what the placing sees as airplane or helicopter comes
    // from the overrides.
    auto* vehicle = new GroundedVehicle(TypeOf(fighter), c.airplane, c.helicopter);
    vehicle->vt = c.vt;
    vehicle->SetPosition(10.0, 20.0, c.z);
    if (c.takeoff) vehicle->SetWaypoints(Waypoint(10, 20, 0, 0, 0, 1));
    ASSERT_EQ(vuDatabase->SilentInsert(vehicle), 1);
    SimDriver.AddMover(vehicle);
    // Cleared for each case, so the check below shows that this call set it, even when the object
    // was not moved.
    gWakePlayersPending = false;
    PlaceObjectsOnGround();
    EXPECT_FLOAT_EQ(static_cast<float>(vehicle->ZPos()), c.expectedZ);
    EXPECT_TRUE(gWakePlayersPending.load());
    // Taken out again so that the next case places its own vehicle and not this one too.
    SimDriver.RemoveMover(vehicle);
  }
  gWakePlayersPending = false;
  // Leaves the driver closed, as SetUp did; TearDown readies it again.
  SimDriver.Exit();
}

}  // namespace
}  // namespace simtest

// The sim loop: the state walk as a table and between the real threads, the game clock on the
// game's owner and on a client following the host, the start hold, and the sim frame that follows
// from the clock.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "SimCoreFixture.h"
#include "campaign/CampaignSimServices.h"
#include "sim/core/SimGameClock.h"
#include "sim/core/SimLoop.h"
#include "vortlib/joindata/GameClock.h"

namespace simtest {
namespace {

using namespace SimLoopState;

TEST(SimLoopStates, EveryTransitionOfTheWalk) {
  const std::map<std::pair<int, SimLoopEvent>, int> allowed = {
      {{stopped, SimLoopEvent::loopStarted}, menus},
      {{menus, SimLoopEvent::enterRequested}, enterRequested},
      {{enterRequested, SimLoopEvent::enterSignalled}, entering},
      {{entering, SimLoopEvent::entered}, firstFrame},
      {{entering, SimLoopEvent::entryFailed}, menus},
      {{firstFrame, SimLoopEvent::flyingPass}, flying},
      {{firstFrame, SimLoopEvent::leaveRequested}, leaveRequested},
      {{flying, SimLoopEvent::leaveRequested}, leaveRequested},
      {{leaveRequested, SimLoopEvent::leaveSignalled}, leaving},
      {{leaving, SimLoopEvent::left}, menus},
      {{menus, SimLoopEvent::quitRequested}, quit},
      {{quit, SimLoopEvent::loopEnded}, stopped},
  };
  const SimLoopEvent events[] = {
      SimLoopEvent::loopStarted, SimLoopEvent::enterRequested, SimLoopEvent::enterSignalled, SimLoopEvent::entered,
      SimLoopEvent::entryFailed, SimLoopEvent::flyingPass,     SimLoopEvent::leaveRequested, SimLoopEvent::leaveSignalled,
      SimLoopEvent::left,        SimLoopEvent::quitRequested,  SimLoopEvent::loopEnded,
  };
  for (int state = 0; state <= quit; ++state) {
    for (SimLoopEvent event : events) {
      const auto found = allowed.find({state, event});
      EXPECT_EQ(SimLoopTransition(state, event), found != allowed.end() ? found->second : -1)
          << "state " << state << " event " << static_cast<int>(event);
    }
  }
}

class SimGameClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clock_.Reset();
    vuxGameTime = 100000;
    gLastPassRealTimeMs = 50000;
    gTimeCompression = 1;
    gLastTimingMessageTime = 0;
    PlayerStartTime = 0;
    PlayerStartLimit = 0;
  }
  void TearDown() override {
    gTimeCompression = 0;
    PlayerStartTime = 0;
    PlayerStartLimit = 0;
  }
  // A step of `delta` ms of real time.
  void Step(uint32_t delta, const SimClockSituation& situation) {
    clock_.Step(gLastPassRealTimeMs.load() + delta, situation);
  }
  SimGameClock clock_;
};

TEST_F(SimGameClockTest, OutsideAGameTheClockStays) {
  gLastTimingMessageTime = 1234;
  Step(100, SimClockSituation{});
  EXPECT_EQ(vuxGameTime.load(), 100000u);
  EXPECT_EQ(gLastTimingMessageTime.load(), 0u);
  EXPECT_EQ(gLastPassRealTimeMs.load(), 50100u);
}

// The library's real clock runs in the menus too: a joining machine's handshake resends and
// times out on it before it has any game but the player pool.
TEST_F(SimGameClockTest, TheLibrarysRealClockAdvancesInAndOutOfAGame) {
  const VU_TIME saved = vuxRealTime.load();
  vuxRealTime = 0;
  Step(100, SimClockSituation{});
  EXPECT_EQ(vuxRealTime.load(), 50100u);
  SimClockSituation owner;
  owner.inGame = true;
  Step(250, owner);
  EXPECT_EQ(vuxRealTime.load(), 50350u);
  vuxRealTime = saved;
}

TEST_F(SimGameClockTest, TheOwnersClockRunsByTheCompressionAndTheFrameFollows) {
  struct Case {
    int compression;
    uint32_t realDelta;
    uint32_t gameDelta;
    float major;
    int minorCount;
  };
  for (const Case& c : {Case{1, 100, 100, 0.1f, 2}, Case{4, 100, 400, 0.4f, 8}, Case{64, 100, 6400, 6.4f, 100}}) {
    vuxGameTime = 100000;
    gTimeCompression = c.compression;
    SimClockSituation owner;
    owner.inGame = true;
    Step(c.realDelta, owner);
    EXPECT_EQ(vuxGameTime.load(), 100000u + c.gameDelta) << c.compression;
    const SimFrameTiming frame = FrameTimingFor(vuxGameTime.load() - 100000u);
    EXPECT_FLOAT_EQ(frame.majorSec, c.major) << c.compression;
    EXPECT_EQ(frame.minorCount, c.minorCount) << c.compression;
  }
  // Players flying online hold the compression at real time.
  gTimeCompression = 64;
  SimClockSituation online;
  online.inGame = true;
  online.playersFlyOnline = true;
  Step(100, online);
  EXPECT_EQ(gTimeCompression.load(), 1);
}

TEST_F(SimGameClockTest, AClientFollowsTheHostsTimingMessages) {
  struct Case {
    int32_t y;            // the lead of the host's target over the client's game time
    uint32_t gameDelta;   // in a step of 100 ms
    int compression;
  };
  const Case cases[] = {
      {-100, 0, 0},       // ahead of the host: stop
      {1000, 90, 1},      // just behind: slower by (2000 - y) / 100 %
      {1990, 99, 1},      // at least 1 % slower
      {2000, 100, 1},
      {5000, 200, 2},     // far behind: catch up at 2, 4 or y / 2000
      {10000, 400, 4},
      {20000, 1000, 10},
  };
  SimClockSituation client;
  client.inGame = true;
  client.followsHost = true;
  for (const Case& c : cases) {
    vuxGameTime = 100000;
    targetGameCompressionRatio = 1;
    vuxTargetGameTime = static_cast<VU_TIME>(100000 - 2000 + c.y);
    gTargetTimeValidUntil = gLastPassRealTimeMs.load() + 60000;
    const VU_TIME target = vuxTargetGameTime.load();
    Step(100, client);
    EXPECT_EQ(vuxGameTime.load(), 100000u + c.gameDelta) << c.y;
    EXPECT_EQ(gTimeCompression.load(), c.compression) << c.y;
    // The host's target runs on at its own compression.
    EXPECT_EQ(vuxTargetGameTime.load(), target + 100u) << c.y;
  }
  // No timing message for 60 s stops the client's clock.
  vuxGameTime = 100000;
  vuxTargetGameTime = 100000;
  gTargetTimeValidUntil = gLastPassRealTimeMs.load() - 1;
  Step(100, client);
  EXPECT_EQ(vuxGameTime.load(), 100000u);
  EXPECT_EQ(gTimeCompression.load(), 0);
}

TEST_F(SimGameClockTest, WaitingForTheFlightsStartHoldsTheClock) {
  SimClockSituation waiting;
  waiting.inGame = true;
  PlayerStartTime = 50000;
  PlayerStartLimit = 60000;
  vuxGameTime = 61000;
  Step(1000, waiting);
  EXPECT_EQ(vuxGameTime.load(), 61000u);
  vuxGameTime = 40000;
  gTimeCompression = 64;
  Step(1000, waiting);
  EXPECT_EQ(vuxGameTime.load(), 50000u);
  waiting.flyState = 3;
  Step(10, waiting);
  EXPECT_EQ(vuxGameTime.load(), 50640u);
}

// The states every party wrote, in order.
std::mutex gWalkLock;
std::vector<int> gWalk;

void Observe(int state) {
  const std::lock_guard<std::mutex> hold(gWalkLock);
  gWalk.push_back(state);
}

bool WaitForState(int state, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (gSimLoopState.load() != state) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

class SimLoopThreadsTest : public SimCoreTest {
 protected:
  void SetUp() override {
    SimCoreTest::SetUp();
    SimDriver.Exit();  // StartSimLoopThreads readies the sim driver itself
    gWalk.clear();
    gSimLoopStateObserver = &Observe;
  }
  void TearDown() override {
    if (gSimLoopState.load() != stopped) StopSimLoopThreads();
    gSimLoopStateObserver = nullptr;
    SimDriver.Init();
    SimCoreTest::TearDown();
  }
};

// Without a flight for the player the entry fails at once and the menus come back; the whole
// entry and leave of a flight is in SimStartLoopTest.
TEST_F(SimLoopThreadsTest, AnEntryWithoutAFlightWalksBackToTheMenus) {
  using namespace std::chrono_literals;
  StartSimLoopThreads();
  ASSERT_TRUE(WaitForState(menus, 5s));
  const uint32_t passes = gSimLoopPasses.load();
  RequestEnterSim();
  ASSERT_TRUE(WaitForState(menus, 15s)) << "state " << gSimLoopState.load();
  EXPECT_GT(gSimLoopPasses.load(), passes);
  // The failed entry had the sim driver leave the sim and release the display in its cycles.
  EXPECT_EQ(SimDriver.exitSimRequest.load(), 0);
  EXPECT_EQ(SimDriver.exitDisplayRequest.load(), 0);
  StopSimLoopThreads();
  EXPECT_EQ(gSimLoopState.load(), stopped);
  const std::lock_guard<std::mutex> hold(gWalkLock);
  EXPECT_EQ(gWalk, (std::vector<int>{menus, enterRequested, entering, menus, quit, stopped}));
}

TEST_F(SimLoopThreadsTest, TheSimStepHoldsWhenAskedAndAnEnterWithoutALoopIsRefused) {
  using namespace std::chrono_literals;
  RequestEnterSim();
  EXPECT_EQ(gSimLoopState.load(), stopped);
  StartSimLoopThreads();
  ASSERT_TRUE(WaitForState(menus, 5s));
  SetSimLoopStopRequest(1);
  for (int wait = 0; wait < 200 && SimLoopStopRequest() != 2; ++wait) std::this_thread::sleep_for(10ms);
  EXPECT_EQ(SimLoopStopRequest(), 2);
  SetSimLoopStopRequest(0);
  StopSimLoopThreads();
}

}  // namespace
}  // namespace simtest

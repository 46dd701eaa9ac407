// Time compression and the game clocks.
#include <gtest/gtest.h>

#include "app/ConfigVars.h"
#include "app/log/NotBuiltYet.h"
#include "vortlib/EntityLibraryGlue.h"
#include "vortlib/VortanLibrary.h"
#include "vortlib/connection/UIComms.h"
#include "vortlib/entities/VortanGameEntity.h"
#include "vortlib/entities/VortanSessionEntity.h"
#include "vortlib/joindata/GameClock.h"
#include "vu/core/VuDatabase.h"

namespace {

// What the clock's hooks were called with: counts for the voices and the buttons, and the last
// time handed to the campaign and to the sim library.
struct Seen {
  int resumed = 0, silenced = 0, buttons = 0;
  // The one value that goes the other way: a test sets it, and the networkedPlay hook returns it
  // to the clock code.
  bool networked = false;
  VU_TIME campaignTime = 0, simTime = 0;
};
Seen gSeen;

class GameClockTest : public testing::Test {
 protected:
  void SetUp() override {
    // The record is global so that the hooks can reach it without captures, and it therefore has
    // to be reset before each test.
    gSeen = Seen{};
    GameClockHooks hooks;
    hooks.resumeRadioVoices = [] { ++gSeen.resumed; };
    hooks.silenceRadioVoices = [] { ++gSeen.silenced; };
    hooks.resetTimeCompressionButtons = [] { ++gSeen.buttons; };
    hooks.networkedPlay = [] { return gSeen.networked; };
    hooks.setCampaignTime = [](VU_TIME time) { gSeen.campaignTime = time; };
    hooks.setSimLibraryTime = [](VU_TIME time) { gSeen.simTime = time; };
    SetGameClockHooks(hooks);
    // The fly state and the request are the local session's.
    RegisterEntityLibraryHooks();
    InitVU();
    SetLocalFlyState(0);
    // The clocks and compressions are globals that outlive a test. Starting from zero matters
    // because several tests check what happens when a stopped clock starts.
    gTimeCompression = 0;
    gRequestedTimeCompression = 0;
    vuxGameTime = 0;
    vuxRealTime = 0;
  }
  void TearDown() override {
    SetGameClockHooks(GameClockHooks{});
    ExitVU();
    // The first test changes this maximum to 16 and 2000; putting 64 back keeps later tests
    // independent of it.
    g_nMaxSimTimeAcceleration = 64;
  }
};

TEST_F(GameClockTest, RequestsAreClampedToTheRangeAndTheConfiguredMaximum) {
  // Two ceilings apply and the lower one wins. Asking 20 with a maximum of 16 gives 16, while
  // asking 5000 with a maximum of 2000 gives 1024, the end of the fixed range. A negative request
  // becomes 0.
  const struct {
    int asked, maximum, expected;
  } cases[] = {{2000, 64, 64}, {-5, 64, 0}, {4, 64, 4}, {20, 16, 16}, {1024, 2000, 1024}, {5000, 2000, 1024}};
  for (const auto& c : cases) {
    g_nMaxSimTimeAcceleration = c.maximum;
    EXPECT_EQ(SetTimeCompression(c.asked), c.expected) << c.asked;
    EXPECT_EQ(gTimeCompression.load(), c.expected) << c.asked;
    EXPECT_EQ(gRequestedTimeCompression.load(), c.expected) << c.asked;
  }
}

TEST_F(GameClockTest, ANetworkedPlayerWhoIsNotFlyingRequestsZero) {
  gSeen.networked = true;
  EXPECT_EQ(SetTimeCompression(8), 0);
  SetLocalFlyState(3);
  EXPECT_EQ(SetTimeCompression(8), 8);
  // Stopping a running clock in networked play resets the menus' buttons.
  SetLocalFlyState(0);
  // Fly state 0 turns the request for 8 into 0, which stops the clock that was running at 8 and
  // resets the buttons once. The same request again finds the clock already stopped, so the count
  // stays at 1.
  EXPECT_EQ(SetTimeCompression(8), 0);
  EXPECT_EQ(gSeen.buttons, 1);
  EXPECT_EQ(SetTimeCompression(8), 0);
  EXPECT_EQ(gSeen.buttons, 1);
}

// Every game has its game entity and the menus' comms manager names it; offline it is this
// machine's alone, and the compression asked for is the one the clock runs at.
TEST_F(GameClockTest, AnOfflineGameRunsAtTheCompressionAskedFor) {
  UIComms comms;
  UIComms* const saved = gCommsMgr;
  // The global manager is pointed at an object on this test's stack, so the old pointer is kept
  // and restored at the end, after the target game has been cleared.
  gCommsMgr = &comms;
  auto* game = new VortanGameEntity(0, "Instant");
  ASSERT_EQ(vuDatabase->SilentInsert(game), 1);
  ASSERT_GE(VuLocalJoinGame(game), 0);
  comms.SetTargetGame(game);
  ASSERT_TRUE(comms.HasTargetGame());
  EXPECT_EQ(SetTimeCompression(1), 1);
  EXPECT_EQ(gTimeCompression.load(), 1);
  EXPECT_EQ(gRequestedTimeCompression.load(), 1) << "the campaign's clock follows the request";
  comms.SetTargetGame(nullptr);
  gCommsMgr = saved;
}

TEST_F(GameClockTest, TheRequestGoesToTheLocalSession) {
  SetTimeCompression(2);
  ASSERT_NE(LocalSession(), nullptr);
  // The session must carry the same value as the global request, since it is the session's field
  // that is read here.
  EXPECT_EQ(LocalSession()->TimeCompression(), 2);
}

// The start time is noted only when the clock goes from 0 to running, at game time 5000. Going
// from 2 to 4 at game time 9000 leaves it alone, but the real time of the last change moves from
// 100 to 300.
TEST_F(GameClockTest, StartingTheClockNotesWhenAndChangingItNotesTheRealTime) {
  vuxGameTime = 5000;
  vuxRealTime = 100;
  SetTimeCompression(2);
  EXPECT_EQ(gCompressionStartTime.load(), 5000u);
  EXPECT_EQ(gLastCompressionChange.load(), 100u);
  vuxGameTime = 9000;
  vuxRealTime = 300;
  SetTimeCompression(4);
  EXPECT_EQ(gCompressionStartTime.load(), 5000u);
  EXPECT_EQ(gLastCompressionChange.load(), 300u);
}

// While flying, the sim loop's request is cut to 4; otherwise the limit is 128, so 500 becomes
// 128. The voices follow only the change between stopped and running: 4 to 2 resumes nothing, and
// 2 to 0 silences once. The second start and stop bring both counts to 2.
TEST_F(GameClockTest, TheSimLoopsCompressionIsLimitedWhileFlyingAndDrivesTheVoices) {
  SetLocalFlyState(3);
  SetSimTimeCompression(10);
  EXPECT_EQ(gTimeCompression.load(), 4);
  EXPECT_EQ(gRequestedTimeCompression.load(), 4);
  EXPECT_EQ(gSeen.resumed, 1);
  SetSimTimeCompression(2);
  EXPECT_EQ(gSeen.resumed, 1);
  SetSimTimeCompression(0);
  EXPECT_EQ(gSeen.silenced, 1);
  SetLocalFlyState(0);
  SetSimTimeCompression(10);
  EXPECT_EQ(gTimeCompression.load(), 10);
  SetSimTimeCompression(500);
  EXPECT_EQ(gTimeCompression.load(), 128);
  SetSimTimeCompression(-3);
  EXPECT_EQ(gTimeCompression.load(), 0);
  EXPECT_EQ(gSeen.resumed, 2);
  EXPECT_EQ(gSeen.silenced, 2);
}

TEST_F(GameClockTest, TheCampaignsCompressionLeavesTheRequestAlone) {
  // A value unlike both the 2000 asked for and the 1024 it is cut to, so any write to the request
  // would show.
  gRequestedTimeCompression = 3;
  vuxGameTime = 700;
  SetCampaignTimeCompression(2000);
  EXPECT_EQ(gTimeCompression.load(), 1024);
  EXPECT_EQ(gRequestedTimeCompression.load(), 3);
  EXPECT_EQ(gCompressionStartTime.load(), 700u);
}

TEST_F(GameClockTest, InitGameTimeSetsEveryClock) {
  // The step and its remainder start out nonzero, so the zeros below prove that InitGameTime
  // cleared them.
  gGameTimeStep = 12;
  gGameTimeStepRemainder = 3;
  vuxRealTime = 4321;
  InitGameTime(3600000);
  EXPECT_EQ(vuxGameTime.load(), 3600000u);
  EXPECT_EQ(vuxTargetGameTime.load(), 3600000u);
  EXPECT_EQ(gSeen.campaignTime, 3600000u);
  EXPECT_EQ(gSeen.simTime, 3600000u);
  EXPECT_EQ(gCompressionStartTime.load(), 3600000u);
  EXPECT_EQ(gGameTimeStep.load(), 0u);
  EXPECT_EQ(gGameTimeStepRemainder.load(), 0u);
  // The real-time clock is not set by the call; its present value is noted as the moment of the
  // last compression change.
  EXPECT_EQ(gLastCompressionChange.load(), 4321u);
}

}  // namespace

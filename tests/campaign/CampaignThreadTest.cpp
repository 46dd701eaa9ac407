// The campaign system's start and end, the pause handshake between the campaign thread and the
// threads that pause it, and what one pass of the campaign thread does in each state.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "LogCapture.h"
#include "QueuedCampaignNote.h"
#include "app/ConfigVars.h"
#include "app/DisplayConfig.h"
#include "app/GameFlowMessages.h"
#include "app/NamedCriticalSection.h"
#include "app/log/NotBuiltYet.h"
#include "app/ProgramState.h"
#include "campaign/Campaign.h"
#include "campaign/CampaignLoop.h"
#include "campaign/Countdown.h"
#include "campaign/CampaignThread.h"
#include "campaign/entities/CampaignLists.h"
#include "platform/Thread.h"
#include "platform/desktop/GameWindow.h"
#include "vu/VuMainThread.h"
#include "vu/core/VuMessageQueue.h"
#include "vortlib/joindata/GameClock.h"

namespace {

bool Has(const std::vector<std::string>& calls, const std::string& call) {
  return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// The campaign system as start-up leaves it: the thread running, paused, in the menus.
class CampaignSystemTest : public testing::Test {
 protected:
  void SetUp() override {
    Program().menusRunning = true;
    InitCampaignSystem(1);
  }
  void TearDown() override {
    ExitCampaignSystem();
    Program().menusRunning = false;
    TheCampaign.Flags.store(0);
  }
};

TEST_F(CampaignSystemTest, StartUpLeavesTheThreadRunningAndPaused) {
  EXPECT_NE(gCampaignThreadRecord.id.load(), 0u);
  EXPECT_TRUE(CampaignThreadShouldRun());
  EXPECT_TRUE(TheCampaign.HasFlags(CampFlag::paused));
  EXPECT_FALSE(TheCampaign.HasFlags(CampFlag::pauseRequested));
  EXPECT_EQ(TheCampaign.Ended.load(), 1);
  EXPECT_EQ(TheCampaign.Mode, 1);
  ASSERT_NE(campCritical, nullptr);
  EXPECT_EQ(campCritical->name, "campCritical");
  ASSERT_NE(FLOTCritical, nullptr);
  EXPECT_EQ(FLOTCritical->name, "FLOTCritical");
  EXPECT_NE(TheCampaign.ThreadObject, nullptr);
  EXPECT_EQ(platform::GetThreadPriority(gCampaignThreadRecord.id), platform::kThreadPriorityIdle);
  EXPECT_EQ(gTimeCompression.load(), 0);
}

TEST_F(CampaignSystemTest, ShutDownEndsTheThread) {
  TheCampaign.ResumeCampaign();
  ExitCampaignSystem();
  EXPECT_EQ(gCampaignThreadRecord.id.load(), 0u);
  EXPECT_FALSE(CampaignThreadShouldRun());
  EXPECT_FALSE(TheCampaign.HasFlags(CampFlag::threadRunning));
  EXPECT_EQ(campCritical, nullptr);
  EXPECT_EQ(TheCampaign.ThreadObject, nullptr);
  InitCampaignSystem(1);
}

TEST_F(CampaignSystemTest, TwoThreadsPauseAndResumeTheCampaign) {
  TheCampaign.ResumeCampaign();
  EXPECT_EQ(platform::GetThreadPriority(gCampaignThreadRecord.id), platform::kThreadPriorityNormal);
  const auto pauseAndResume = [] {
    for (int i = 0; i < 15; ++i) {
      EXPECT_TRUE(TheCampaign.SuspendCampaign());
      TheCampaign.ResumeCampaign();
    }
  };
  std::thread first(pauseAndResume), second(pauseAndResume);
  first.join();
  second.join();
  EXPECT_TRUE(TheCampaign.SuspendCampaign());
  EXPECT_TRUE(TheCampaign.HasFlags(CampFlag::paused));
  // Paused already: at once, without touching the priority.
  platform::SetThreadPriority(gCampaignThreadRecord.id, platform::kThreadPriorityLowest);
  EXPECT_TRUE(TheCampaign.SuspendCampaign());
  EXPECT_EQ(platform::GetThreadPriority(gCampaignThreadRecord.id), platform::kThreadPriorityLowest);
}

TEST_F(CampaignSystemTest, PausingWhileHoldingTheCampaignLockIsRefused) {
  TheCampaign.ResumeCampaign();
  const LogCapture log("campaign");
  EnterNamedCriticalSection(campCritical);
  EXPECT_FALSE(TheCampaign.SuspendCampaign());
  LeaveNamedCriticalSection(campCritical);
  EXPECT_FALSE(TheCampaign.HasFlags(CampFlag::pauseRequested | CampFlag::paused));
  EXPECT_EQ(log.Count("SuspendCampaign refused: thread"), 1) << log.Text();
  EXPECT_TRUE(TheCampaign.SuspendCampaign());
}

// The sim loop wakes the campaign thread on each of its passes and sleeps until the campaign
// wakes it back. Here the test's thread is that loop, waking at once whenever it is woken: the
// campaign's rest between passes (50 ms at least while paused) still holds, so the two never spin.
TEST_F(CampaignSystemTest, TheSimLoopsWakesDoNotCutTheCampaignsRestShort) {
  ASSERT_TRUE(gSimThreadRecord.event && gCampaignThreadRecord.event);
  int woken = 0;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  while (std::chrono::steady_clock::now() < until) {
    WakeCampaignThread();
    if (SimThreadSleep(10)) ++woken;
  }
  EXPECT_GE(woken, 2) << "the campaign thread still passes and wakes the sim loop";
  EXPECT_LE(woken, 25) << "a pass at most every 50 ms";
}

TEST(CampaignPauseTest, WithoutACampaignThreadThePausingThreadTakesThePause) {
  TheCampaign.Flags.store(0);
  EXPECT_TRUE(TheCampaign.SuspendCampaign());
  EXPECT_EQ(TheCampaign.GetFlags(), CampFlag::paused);
  TheCampaign.ResumeCampaign();
  EXPECT_EQ(TheCampaign.GetFlags(), 0u);
  // The campaign thread asking for its own pause (its debug save) goes on at once.
  std::thread campaign([] {
    gCampaignThreadRecord.id = platform::CurrentThreadId();
    EXPECT_TRUE(TheCampaign.SuspendCampaign());
    gCampaignThreadRecord.id = 0;
  });
  campaign.join();
  EXPECT_EQ(TheCampaign.GetFlags(), 0u);
}

TEST(CampaignPauseTest, AnAutoSaveFromTheCampaignThreadIsPostedToTheGameWindow) {
  platform::SetMainThread();
  gDisplayConfig.Setup([](platform::WindowHandle, uint32_t, uintptr_t, intptr_t) -> intptr_t { return 0; });
  platform::FlushMessages();
  std::thread campaign([] { RequestCampaignAutoSave(); });
  campaign.join();
  platform::WindowMessage message;
  ASSERT_TRUE(platform::PeekMessage(message));
  EXPECT_EQ(message.window, GameWindowHandle());
  EXPECT_EQ(message.message, GameFlow::kSaveGame);
  EXPECT_EQ(message.lParam, 4);
  gDisplayConfig.Cleanup();
  platform::FlushMessages();
}

TEST(CampaignPauseTest, ABoostMarksTheNextAdvancingPassAsTheFirst) {
  EXPECT_FALSE(TakeCampaignBoostRequest());
  BoostCampaignThread();
  EXPECT_TRUE(TakeCampaignBoostRequest());
  EXPECT_FALSE(TakeCampaignBoostRequest());
}

// An ended campaign leaves the run flag set (the thread paces until the next load). Without a
// campaign thread to drain the queue, as where a run drives the passes itself, ending the next
// campaign returns at once with its messages still queued.
TEST(CampaignEndTest, EndingAgainWithoutACampaignThreadReturnsWithMessagesQueued) {
  TheCampaign.Flags.store(0);
  MakeCampaignMessageQueue();
  for (int end = 0; end < 2; ++end) {
    ASSERT_EQ(TheCampaign.ThreadObject->Queue()->AddMessage(new QueuedCampaignNote), 1);
    ASSERT_TRUE(EndCampaignWithin(std::chrono::seconds(30))) << "ending " << end + 1 << " hangs";
    EXPECT_TRUE(TheCampaign.HasFlags(CampFlag::threadRunning));
  }
  EXPECT_EQ(TheCampaign.ThreadObject->Queue()->Count(), 2);
  TheCampaign.ThreadObject.reset();
  TheCampaign.Flags.store(0);
}

// One pass at a time on the test's thread, with the calls into what is not built yet traced.
class CampaignPassTest : public testing::Test {
 protected:
  void SetUp() override {
    TheCampaign.Reset();
    TheCampaign.Flags.store(0);
    Program().menusRunning = true;
    SetNotBuiltYetTrace(true);
  }
  void TearDown() override {
    SetNotBuiltYetTrace(false);
    TheCampaign.Flags.store(0);
    TheCampaign.Reset();
    gTimeCompression = gRequestedTimeCompression = 0;
    vuxGameTime = 0;
    Program().menusRunning = false;
    SetCampaignScreenHooks({});
    SetCampaignTimingReportInterval(0);
  }
  std::vector<std::string> Pass() {
    TakeNotBuiltYetTrace();
    // The countdown step, when it runs, asks whether its start window is shown.
    static bool countdownRan;
    countdownRan = false;
    CountdownScreenHooks hooks;
    hooks.startWindowShown = [] { return countdownRan = true, false; };
    SetCountdownScreenHooks(hooks);
    CampaignThreadPass(false);
    SetCountdownScreenHooks({});
    std::vector<std::string> calls = TakeNotBuiltYetTrace();
    if (countdownRan) calls.emplace_back("CountdownStep");
    return calls;
  }
};

TEST_F(CampaignPassTest, APausedPassSendsDataButRunsNoTime) {
  TheCampaign.SetFlags(CampFlag::paused | CampFlag::loaded);
  TheCampaign.SetCurrentTime(1000);
  vuxGameTime = 50000;
  const std::vector<std::string> calls = Pass();
  // The data senders ran: their last step asks the campaign's join hooks, unset here.
  EXPECT_TRUE(Has(calls, "evalRequestTime"));
  EXPECT_FALSE(Has(calls, "CountdownStep"));
  EXPECT_EQ(GetCampaignTime(), 1000u);
  // So does a pass held by the engagement screens.
  TheCampaign.Flags.store(CampFlag::teHold | CampFlag::loaded);
  EXPECT_FALSE(Has(Pass(), "CountdownStep"));
  EXPECT_EQ(GetCampaignTime(), 1000u);
}

TEST_F(CampaignPassTest, APassAcknowledgesAPauseRequest) {
  TheCampaign.SetFlags(CampFlag::pauseRequested);
  const std::vector<std::string> calls = Pass();
  EXPECT_EQ(TheCampaign.GetFlags(), CampFlag::paused);
  EXPECT_FALSE(Has(calls, "CountdownStep"));
}

TEST_F(CampaignPassTest, WithoutTimePassingOnlyTheCountdownAndPacingRun) {
  const LogCapture log("airtasking");
  TheCampaign.SetFlags(CampFlag::loaded);
  TheCampaign.SetCurrentTime(7000);
  vuxGameTime = 7000;
  const std::vector<std::string> calls = Pass();
  EXPECT_TRUE(Has(calls, "CountdownStep"));
  EXPECT_EQ(log.Count("Team air lists for schedule cycle"), 0);
  EXPECT_FALSE(Has(calls, "SendPendingCampaignMessages")) << "no cycle";
  EXPECT_EQ(GetCampaignTime(), 7000u);
}

TEST_F(CampaignPassTest, AJoinedMachineAdvancesTimeAndRebuildsItsAirListsOnly) {
  const LogCapture log("airtasking");
  const auto airLists = [&log] { return log.Count("Team air lists for schedule cycle"); };
  TheCampaign.SetFlags(CampFlag::loaded);
  TheCampaign.SetCurrentTime(kCampaignDay + 1000);
  vuxGameTime = kCampaignDay + 1000 + 90000;
  gTimeCompression = gRequestedTimeCompression = 4;
  std::vector<std::string> calls = Pass();
  EXPECT_EQ(GetCampaignTime(), kCampaignDay + 61000);
  EXPECT_EQ(TheCampaign.GetTimeOfDay(), 61000u);
  EXPECT_EQ(gTimeCompression.load(), 2);
  EXPECT_EQ(airLists(), 1);
  EXPECT_FALSE(Has(calls, "SendPendingCampaignMessages")) << "no cycle";
  EXPECT_FALSE(Has(calls, "AllRealList"));
  // The next pass catches up and doubles the compression back.
  calls = Pass();
  EXPECT_EQ(GetCampaignTime(), vuxGameTime.load());
  EXPECT_EQ(gTimeCompression.load(), 4);
  const int32_t fix = g_nManualATMMPFix;
  g_nManualATMMPFix = 0;
  vuxGameTime = vuxGameTime + 1000;
  const int before = airLists();
  Pass();
  EXPECT_EQ(airLists(), before);
  g_nManualATMMPFix = fix;
}

TEST_F(CampaignPassTest, ACompressionChangeIsShownAndTheReportGoesToTheChat) {
  static int shown;
  static std::string chat;
  shown = 0;
  chat.clear();
  CampaignScreenHooks hooks;
  hooks.updateTimeCompressionDisplay = [] { ++shown; };
  hooks.addChatLine = [](const char* text) { chat = text; };
  SetCampaignScreenHooks(hooks);
  SetCampaignTimingReportInterval(1);
  gRequestedTimeCompression = 2;
  Pass();
  EXPECT_EQ(gTimeCompression.load(), 1);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(chat.rfind("CampT=", 0), 0u) << chat;
  EXPECT_NE(chat.find(" SimT="), std::string::npos) << chat;
}

}  // namespace

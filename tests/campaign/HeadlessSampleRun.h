#pragma once
// The sample campaign run headless within a test's process, as tests/campaign/CampaignRun.cpp
// runs it: passes with the game clock stepped 100 ms at compression 1024 and the removed
// entities' nodes freed after each, as the main thread's update does; no campaign thread.
#include <gtest/gtest.h>

#include <algorithm>

#include "SampleCampaign.h"
#include "TempFolder.h"
#include "app/ConfigVars.h"
#include "app/ProgramState.h"
#include "campaign/CampaignLoop.h"
#include "vortlib/joindata/GameClock.h"
#include "vu/base/VuTime.h"
#include "vu/core/VuCollectionManager.h"

// Passes until the campaign is the hours further on.
inline void RunHeadlessHours(double hours) {
  constexpr int kCompression = 1024;
  const auto end = static_cast<CampaignTime>(TheCampaign.CurrentTime.load() + hours * kCampaignHour);
  InitGameTime(TheCampaign.CurrentTime.load());
  g_nMaxSimTimeAcceleration = std::max(kCompression, static_cast<int>(g_nMaxSimTimeAcceleration));
  SetTimeCompression(kCompression);
  Program().menusRunning = true;
  while (TheCampaign.CurrentTime.load() < end) {
    vuxGameTime = vuxGameTime + static_cast<VU_TIME>(100 * kCompression);
    CampaignThreadPass(false);
    vuCollectionManager->GarbageCollect();
  }
  Program().menusRunning = false;
  SetTimeCompression(0);
}

// The sample copied into a folder of the test's own, with what the program's start-up gives the
// planners, on a machine that owns the games it loads.
class HeadlessSampleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sample_.Ready()) << sample_.Problem();
    RegisterCampaignAnswers();
    ASSERT_TRUE(LoadCampaignPlanningData());
    session_.Make();
  }

  TempFolder save_;
  CampaignMachineSession session_;  // outlives the sample's campaign, whose game holds it
  SampleCampaign sample_{CALIX_SAMPLE_DATA, save_.Path(), true};
  CampaignMessageQueue queue_;
};
